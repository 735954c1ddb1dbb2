#pragma once
// The marks of recovery writes (app/recovery_file.h): while a process writes a recovery file and
// until it is listed, a mark in the listing folder names what it writes, so that the next start
// can clear up after a write cut short and list the file that a write put in place.
//
//     const fs::path mark = recovery::MarkWriting(places, document, state, nullptr);
//     ...                                              // the file written
//     recovery::MarkWritten(mark, written);

#include "app/document.h"
#include "app/recovery_listing.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace app::recovery {

// Names the document, the places and their folders for the next start while this process writes
// into them, with the state of the document's file and the recovery that the write replaces;
// the file's path, or empty when the listing folder cannot take it. Written without a temporary
// file of its own: a line cut short names no folder. Made only where no name is: a link or a
// pipe under its name (PID@MACHINE.recovery-writing) is left as it is and said in the debug file,
// and the mark takes a name of its own (PID-2@MACHINE..., PID-3@MACHINE...).
std::filesystem::path MarkWriting(const std::vector<std::filesystem::path>& places,
                                  const std::filesystem::path& document,
                                  const FileIdentity& documentState, const s_Recovery* replaces);

// Notes in the mark what the file about to take its name is, just before its rename.
void MarkPlacing(const std::filesystem::path& mark, const FileIdentity& placed);

// Notes in the mark the recovery file now in place, before it is listed.
void MarkWritten(const std::filesystem::path& mark, const std::filesystem::path& written);

// Removes the temporary files of recovery files in folder that writes cut short left (those of
// a process that has ended), as the ending judges them (app/recovery_leftovers.h): only one found
// cut goes; a whole one, and one that cannot be read now, stay for the next start.
void RemoveLeftoversIn(const std::filesystem::path& folder);

// At the start: the leftovers of the recovery writes of processes that have ended, in the
// folders their marks name, in the program's own folders and among the listings; a recovery file
// that such a write put in place but did not list is listed, and the recovery it was to replace
// (the one its run opened) is removed once the new one is listed. A temporary file is judged by
// the rule of app/recovery_leftovers.h, read whole: one that holds a whole problem is never
// removed unseen: unless its write listed a file of its own, it is put in place under its
// recovery name and listed (with the document its mark names, or, without a mark, the one its
// name tells beside it), so that the start offers it; one cut short goes; one not known stays.
// One ending leaves one recovery: a whole copy of the same bytes that its write left in another of
// its places (the ending had moved on from it) goes once the first is put in place and listed. A
// mark that cannot be read now stays, and is said once (unreadableSaid holds what was said). The
// folders are looked into from threads of their own (app/recovery_look.h), the listing done here:
// a mark whose folders do not answer within 2 seconds stays with what its write left, and so does
// what another folder that does not answer holds, for a later start, each said once in the debug
// file. The mark of a write that left a temporary file not known stays too.
void RemoveLeftoversOfCutWrites(std::set<std::filesystem::path>& unreadableSaid);

}  // namespace app::recovery
