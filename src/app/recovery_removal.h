#pragma once
// The proof of a recovery file's identity and the removals of recovery files
// (app/recovery_file.h): a start or a save removes a file only while it is provably the very file
// noted, by its bytes where they were noted.
//
//     const s_Removal removal = recovery::RemoveReplaced(recovery, saved);
//     recovery::Debug(recovery::RemovalWords(removal, recovery, saved.string(), lead));

#include "app/recovery_listing.h"
#include "core/file_proof.h"

#include <filesystem>
#include <string>
#include <vector>

namespace app::recovery {

// What became of a file that a start or a save may remove.
enum class e_Removal {
    Removed,     // it was the file noted, and is gone now
    Gone,        // nothing is under its name
    NotTheFile,  // another file, or no file noted to prove it, or outside the folders named: left
    // The system refused the look or the removal, or the bytes could not be compared (why says
    // so): it stays, for a later try.
    Refused
};
struct s_Removal {
    e_Removal result;
    std::string why;
};

// Every removal of a file that the recovery does not hold open goes through here: file goes only
// while it is provably the very file noted (a regular file whose bytes are the noted ones; where
// no digest was noted, of the noted device, inode, size and modification time) in one of the
// folders named, as CompareWithNoted (core/file_proof.h) answers. A name, a guess or a note alone
// is never a reason to remove it, and a file whose bytes differ is never removed, whatever else
// matches; one whose bytes could not be had whole (a read refused, or one that brought fewer bytes
// than the file holds, as a share's cache mounted again answers) is Refused. A file this run held
// until now
// (e_Proof::HintsThenBytes) is proved by its hints where they agree, without a read: its inode
// could not be another file's while it was held, and a file system of mandatory locks (CIFS)
// may refuse its reads for a moment after the hold is let go.
s_Removal RemoveTheVeryFile(const std::filesystem::path& file, const FileIdentity& noted,
                            const std::vector<std::filesystem::path>& folders,
                            e_Proof proof = e_Proof::Bytes);

// Removes a recovery whose changes holder holds, the echo listing of its read and its listing,
// noting first that it is replaced (and which file that is), so that nothing offers it while it
// waits. Only the very file replaced goes (recovery.fileState proves it, RemoveTheVeryFile):
// another file under its name is left, and so is the listing then, without the note.
// Refused: why it could not be removed (a file system that keeps an open file, a share away, bytes
// that could not be compared), and it stays listed as replaced. proof as for RemoveTheVeryFile.
s_Removal RemoveReplaced(const s_Recovery& recovery, const std::filesystem::path& holder,
                         e_Proof proof = e_Proof::Bytes);

// RemoveReplaced in its three steps, for a start that does the file work where a share that does
// not answer cannot hold it (app/recovery_look.h): the note in the listing (true when it is
// noted), the removal of the file and of the echo listing of its read (only file work: no listing
// nor the settings is touched, so it may run in a thread of its own), and what the listing becomes
// after it (the removal as RemoveReplaced answers it).
bool NoteReplaced(const s_Recovery& recovery, const std::filesystem::path& holder);
s_Removal RemoveReplacedFiles(const s_Recovery& recovery, e_Proof proof = e_Proof::Bytes);
s_Removal ListAfterRemoval(s_Removal removal, const s_Recovery& recovery,
                           const std::filesystem::path& holder, bool noted);

// The debug file's words for what became of the removal of a recovery that holder replaced,
// after lead ("The recovery file PATH, replaced by HOLDER,"): removed, not removed yet (it stays
// listed as replaced, and a later start removes it), or left as it is (LeftAsItIs).
std::string RemovalWords(const s_Removal& removal, const s_Recovery& recovery,
                         const std::string& holder, const std::string& lead);

// The words of a debug line for a file noted as replaced that was left as it is.
std::string LeftAsItIs(const s_Recovery& recovery, const std::string& holder,
                       const s_Removal& removal);

}  // namespace app::recovery
