#pragma once
// What the ending does with the home (the data folder, its debug file and the settings), so that a
// home on a share that stops answering holds nothing until the recovery is written and listed on
// a local disk:
// - whether the data folder and the private folders lie on a local disk is asked as the ending's
//   handlers are set up, from a helper's thread (app/ending_helpers.h), and kept; a folder not
//   asked then is asked from a helper when it is needed, and one that has not answered within
//   2 seconds counts as a share;
// - from the start of the writing of the recovery until it is listed, the debug file's lines
//   (app/recovery_listing.h, Debug) are held in memory, from any thread;
// - after it, the lines held go to the debug file and the settings are written, each from a
//   helper, 4 seconds at the most; what was not written by then is said on stderr.
//
//     KnowTheEndingsFolders();                       // at the set-up of the handlers
//     if (LocalForTheEnding(folder)) ...             // the mark, the listing, a place
//     HoldDebugLines();                              // the writing of the recovery begins
//     ... the recovery written and listed ...
//     WriteTheHomeAfterTheEnding(true);              // the debug lines, then the settings

#include <filesystem>
#include <string>

namespace app {

// How long a folder's file system is waited for, from when it was asked.
inline constexpr int kLocalityMilliseconds = 2000;
// How long the ending waits for the debug file's lines and the settings after the recovery.
inline constexpr int kHomeMilliseconds = 4000;

// Asks, without waiting, whether the data folder (core/file_io.h, ProgramDataFolder) and the
// last places of a recovery (platform::RecoveryLastFolders) lie on a local disk; the answers are
// kept for the ending. Makes the helpers of this process first.
void KnowTheEndingsFolders();

// Whether folder lies on a local disk (platform::OnLocalFileSystem): as known, else asked from a
// helper; false where no answer came within kLocalityMilliseconds of the asking (a share that does
// not answer), or within atMost milliseconds of this call, or no helper could be had. Never waits
// on the folder itself.
bool LocalForTheEnding(const std::filesystem::path& folder, int atMost = kLocalityMilliseconds);

// From now on, until WriteTheHomeAfterTheEnding, the debug file's lines are held in memory
// (without allocating: a fault's ending has only its own memory).
void HoldDebugLines();

// Whether the line was held for the ending (Debug calls it first).
bool HeldForTheEnding(const std::string& text);

// The lines held go to the debug file, and with settings the settings are written (their failure
// and the note of their lock said as the program's close says them), each from a helper; the
// ending waits kHomeMilliseconds for both at the most, and says on stderr what was not written by
// then. The lines are held no more.
void WriteTheHomeAfterTheEnding(bool settings);

}  // namespace app
