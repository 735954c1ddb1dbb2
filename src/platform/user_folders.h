#pragma once
// The user's own folders: the home folder, and the private folders the program makes when the
// usual places cannot be had. A folder the program makes for itself outside the home folder is
// the user's own and only the user may enter it (mode 0700); one that someone else owns, or a
// link in its place, is refused, so that no other user can read what goes there or deny it.
//
//     const fs::path home = platform::HomeFolder();          // $HOME, or the password database's
//     for (const fs::path& folder : platform::LastPrivateFolders())
//         if (platform::MakePrivateFolder(folder)) { /* write there */ }

#include <filesystem>
#include <vector>

namespace platform {

// $HOME, or, when it is unset or empty, the home folder the password database gives the user;
// empty when neither names one.
std::filesystem::path HomeFolder();

// The last places for what must not be lost when the home and data folders cannot take it, in
// the order tried: "dravonet" in the runtime folder ($XDG_RUNTIME_DIR, when set to an absolute
// path), then "dravonet-UID" (UID the user's number) in the system's temporary folder.
std::vector<std::filesystem::path> LastPrivateFolders();

// Makes folder (its parent must exist) with mode 0700, or takes the one there when it is a
// folder of the user's own (giving it mode 0700 when it had more). False for a folder someone
// else owns, a link or another kind of file in its place, or one that cannot be made.
bool MakePrivateFolder(const std::filesystem::path& folder);

// Whether folder is there, a folder of the user's own with mode 0700 (checked, never made).
bool IsPrivateFolder(const std::filesystem::path& folder);

// The places for a recovery and its listing after the data folder, in the order tried: first
// "dravonet-UID" in /var/tmp (a local folder that neither a logout nor a restart clears;
// $DRAVONET_LOCAL_ROOT in its place, for tests, none where it is set empty), then the last private
// folders with the runtime folder last: a logout removes it.
std::vector<std::filesystem::path> RecoveryLastFolders();

// Whether path is in the runtime folder ($XDG_RUNTIME_DIR), which a logout removes.
bool InRuntimeFolder(const std::filesystem::path& path);

// Whether the folder (or, when it is not there yet, the nearest folder above it that is) lies on
// a file system of a local disk or of memory: false for a share (NFS, CIFS/SMB, FUSE, 9p, Ceph,
// AFS and their like), whose server may stop answering, and where the system cannot tell.
bool OnLocalFileSystem(const std::filesystem::path& folder);
// The same for a folder's path as text, without allocating (a fault's ending has only its own
// memory).
bool OnLocalFileSystemAt(const char* folder);

// The first of LastPrivateFolders that MakePrivateFolder takes; empty when none.
std::filesystem::path MakeLastPrivateFolder();

}  // namespace platform
