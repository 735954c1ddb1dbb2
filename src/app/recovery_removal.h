#pragma once
// The proof of a file's identity and the removals of recovery files (app/recovery_file.h): a
// start or a save removes a file only while it is provably the very file noted.
//
//     const s_Removal removal = recovery::RemoveReplaced(recovery, saved);
//     if (removal.result == recovery::e_Removal::Refused) ... removal.why

#include "app/document.h"
#include "app/recovery_listing.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app::recovery {

// Whether a file as it is now is the very file noted: the same inode, size and modification time
// (not the change time, which a FUSE mount's attribute cache shows older for a second), on the
// same device, or on anonymous devices both (a FUSE or network mount takes a new device number
// each time it is mounted; its file keeps the inode the share gives it).
bool IsTheVeryFile(const FileIdentity& now, const FileIdentity& noted);

// The lines of a listing or a mark, read only from a regular file (lstat: not through a link)
// and without waiting (a named pipe under its name would wait for a writer for ever); nothing
// when it cannot be read now, with why.
std::optional<std::vector<std::string>> ReadRegularLines(const std::filesystem::path& file,
                                                         std::string& why);

// What became of a file that a start or a save may remove.
enum class e_Removal {
    Removed,     // it was the file noted, and is gone now
    Gone,        // nothing is under its name
    NotTheFile,  // another file, or no file noted to prove it, or outside the folders named: left
    Refused      // the system refused the look or the removal (why says so): it stays
};
struct s_Removal {
    e_Removal result;
    std::string why;
};

// Every removal of a file that the recovery does not hold open goes through here: file goes only
// while it is provably the very file noted (a regular file of that identity, IsTheVeryFile) in
// one of the folders named. A name, a guess or a note alone is never a reason to remove it.
s_Removal RemoveTheVeryFile(const std::filesystem::path& file, const FileIdentity& noted,
                            const std::vector<std::filesystem::path>& folders);

// Removes a recovery whose changes holder holds, the echo listing of its read and its listing,
// noting first that it is replaced (and which file that is), so that nothing offers it while it
// waits. Only the very file replaced goes (recovery.fileState proves it, RemoveTheVeryFile):
// another file under its name is left, and so is the listing then, without the note.
// Refused: why it could not be removed (a file system that keeps an open file, a share away),
// and it stays listed as replaced.
s_Removal RemoveReplaced(const s_Recovery& recovery, const std::filesystem::path& holder);

// The words of a debug line for a file noted as replaced that was left as it is.
std::string LeftAsItIs(const s_Recovery& recovery, const std::string& holder,
                       const s_Removal& removal);

}  // namespace app::recovery
