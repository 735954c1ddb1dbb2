#pragma once
// The one rule for a recovery's temporary file that a write of a run that has ended left
// (".NAME.recovery.preinput-kliven.PID@MACHINE.dravonet-save", app/recovery_marks.h): what it
// holds decides what becomes of it, wherever it is met, by the ending that writes beside it
// (its safe output, platform/files_in_progress.h, and its look at the folder) or by a start.
//
//   - Whole: it holds a whole problem (the run ended after its last byte, before its rename). A
//     start puts it in place and offers it; nothing else removes it.
//   - Cut: it was read whole (or, by an ending, its last bytes were) and is not a whole problem.
//     It goes.
//   - NotKnown: it shows no bytes (a network client's cache made afresh shows a file so until it
//     has fetched it), or its read was refused or brought fewer bytes than it holds. It stays for
//     a later start.
//
//     const s_LeftoverRead read = recovery::ReadLeftover(file, e_LeftoverRead::Whole);
//     if (recovery::JudgeLeftover(read) == e_Leftover::Cut) ::unlink(file.c_str());

#include "platform/files_in_progress.h"

#include <filesystem>
#include <optional>
#include <string>

namespace app::recovery {

using platform::e_Leftover;

// How much of a leftover is read: all of it (a start, which may offer it), or its last bytes,
// enough for the closing line of a data set (an ending, which only removes one cut short, and
// holds no more memory than that for it).
enum class e_LeftoverRead { Whole, End };

// What was read of a leftover: its bytes (all of them, or its last ones), nothing where the read
// was refused, brought fewer bytes than the file holds, or met anything but a regular file.
struct s_LeftoverRead {
    std::optional<std::string> bytes;
    bool all = false;
};

// Reads the leftover (not through a link, without waiting on a pipe) as how says.
s_LeftoverRead ReadLeftover(const std::filesystem::path& file, e_LeftoverRead how);

// The rule. A text read whole that ends with the closing line of a data set is told whole or cut
// by the reader (model/reader.h), which only the main thread uses: a start judges there what its
// looks read. Of a leftover whose last bytes alone were read, one that ends so is NotKnown (a
// start reads it whole); one that does not is Cut.
e_Leftover JudgeLeftover(const s_LeftoverRead& read);

// The rule as the ending applies it to a leftover it meets (its last bytes read): in any thread,
// without the reader. The safe output's rule for the recovery's names (platform::SetLeftoverRule)
// from the program's start.
e_Leftover JudgeLeftoverAtTheEnding(const std::filesystem::path& file);

}  // namespace app::recovery
