#pragma once
// A read under way when the program is ended by a signal: it must not be left half done, since
// the half-read file is no problem to write to a recovery file. The read is stopped at its next
// line (the problem open before then comes back) and the boxes and file dialogs it opened are
// closed as by Escape, so that a question nobody answers does not hold the ending up.
//
//     if (StopReadForEnding()) { /* wait a little, then ask again */ }

namespace app {

// True while a file is being read (the ending must wait); the read under way has been asked to
// stop and its boxes are closed. The quiet read that puts the previous problem back is waited
// for, never stopped.
bool StopReadForEnding();

}  // namespace app
