#pragma once
// The file system a folder is on and the mount it is under (statfs, statx, /proc/self/mountinfo
// and the names of /dev/disk/by-uuid), and the one comparison that tells whether a folder looked
// at now is proved to be where a file was written then. The ending looks here too: nothing opens a
// stream of the C library.
//
//     const std::optional<s_FileSystem> now = platform::FileSystemAt(nearest);
//     const s_GoneProof proof = platform::ProveGone(then, *now, nearest, nearest != folder);
//     if (proof.answer == e_Gone::Proved) ...     // the very mount of the very file system
//     if (proof.answer == e_Gone::NotProved) ...  // proof.why: what is unproved

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

// A mount, as /proc/self/mountinfo gives it: its id (none where statx gave none), the folder of its
// file system that it shows (its root: "/" for a disk mounted whole, the folder bound for a bind
// mount; empty where it is not known, as in an older listing), the folder it is mounted at, and
// its source (the device or share mounted; noted for the words, not compared: a disk attached again
// is another loop device).
struct s_Mount {
    std::optional<unsigned long long> id;
    std::filesystem::path root;
    std::filesystem::path point;
    std::string source;
};

// The file system a folder is on: its kind (the statfs type), its device number and the file
// system's own identity (the statfs f_fsid, which ext4 and btrfs take from their UUID, so that a
// disk attached again under another device number keeps it; 0 where the kernel gives none, as on
// FUSE mounts; XFS, FAT and exFAT make it of the device number, which is no identity:
// OwnIdentity); the UUID of its disk as the system names it (a link of /dev/disk/by-uuid; empty
// where the system names none, as without udev); the mount the folder is under (its point empty:
// not known); and whether the folder looked at is that mount's root. The kind tells nothing of
// which file system it is: many are of one kind.
struct s_FileSystem {
    unsigned long long kind = 0;
    dev_t device = 0;
    unsigned long long identity = 0;
    std::string disk;
    s_Mount mount;
    bool atMountRoot = false;
};

// The file system of the folder now; nothing when it cannot be looked at (errno then says why).
std::optional<s_FileSystem> FileSystemAt(const std::filesystem::path& folder);

// One line of /proc/self/mountinfo, "ID PARENT MAJOR:MINOR ROOT POINT OPTIONS [TAGS...] - TYPE
// SOURCE OPTIONS", its paths unescaped; nothing for a line of fewer fields than the kernel writes,
// or whose id is no number.
std::optional<s_Mount> MountInfoLine(const std::string& line);
// The mount that folder is under: the mount of the id given, or where statx gives none (before
// Linux 5.8), the last listed (the one on top) of those whose point the folder's real path lies
// under, the deepest. Nothing when it cannot be told.
std::optional<s_Mount> MountOf(const std::filesystem::path& folder,
                               const std::optional<unsigned long long>& id);

// A path as mountinfo writes it, each space, tab, line end and backslash as a backslash and three
// octal digits, so that it is one word; and back.
std::string MountInfoEscaped(const std::filesystem::path& path);
std::filesystem::path MountInfoUnescaped(const std::string& word);

// The UUID by which the system names the disk of the device number (its link in
// /dev/disk/by-uuid, where udev makes them); empty where it names none.
std::string DiskNamed(dev_t device);

// The file system's identity where it is its own: 0 where the kernel gives none or makes it of the
// device number (in either word order), as XFS, FAT and exFAT do.
unsigned long long OwnIdentity(const s_FileSystem& fileSystem);

// What the comparison of a file system noted then with the one a folder is on now proves of a
// file missing there.
enum class e_Gone {
    // The very file system, under the very mount, showing the very folder of it: the file is gone.
    Proved,
    // Surely another file system (of another kind, or of another identity of its own or another
    // disk's UUID where both are known): the one written to is not mounted there.
    Apart,
    // Nothing proves it either way; why says what is unproved.
    NotProved
};
struct s_GoneProof {
    e_Gone answer = e_Gone::NotProved;
    std::string why;
};

// Whether a folder missing from the file system then was, or a file missing from it, is proved
// gone, nearest being the nearest folder that is there (its own, or one above it when
// folderMissing) and now its file system. Proved only where nearest lies under the very mount
// the file was written under (the same mount point, still one, showing the same folder of its file
// system) and that file system is the very one: the same identity of its own, or the same disk's
// UUID. The mount's id is not compared: a disk attached again is mounted anew under another id,
// and an id let go is taken again by the next mount. Nothing proves: another device number without
// an identity of its own or a UUID to prove it the same disk attached again, a mount point that is
// no longer one (a bind mount or a disk away leaves its folder on the file system above, often of
// the same device and identity), another folder of the same file system bound at that point, a
// folder missing at the root of a FUSE mount (a view that shows each share as a folder while it is
// connected), a file system of an anonymous device without an identity (another FUSE share mounted
// at the same point takes the same device number) or of a device number alone (another XFS or FAT
// disk in the same slot), nor a mount noted without the folder it showed (an older listing), nor
// none.
s_GoneProof ProveGone(const s_FileSystem& then, const s_FileSystem& now,
                      const std::filesystem::path& nearest, bool folderMissing);

}  // namespace platform
