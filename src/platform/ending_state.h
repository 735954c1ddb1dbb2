#pragma once
// Where the program stands in an ending (an ending signal, a fatal fault, an exit() of a
// library). From the moment an ending begins no more input is taken; from the moment the writing
// of its recovery file is taken, no file is written but the ending's own (the recovery file, its
// listing, the settings), so that nothing interrupted by the ending (a save whose question was
// up, say) goes on to write what the user never asked for; and when a thread other than the main
// one took that writing, the main thread does nothing more once it comes back to its event loop.
// Only atomics: usable in a signal handler, from any thread.
//
//     platform::BeginEnding();                  // the signal arrived
//     if (platform::EndingBegun()) ...          // an input event is dropped
//     platform::TakeEndingWriting(inMain);      // the thread that writes the recovery file
//     if (platform::EndingWritingTaken()) ...   // a save's commit is refused

namespace platform {

// An ending began: from now on no input is taken.
void BeginEnding();
bool EndingBegun();

// The writing of the ending's recovery file was taken, by the main thread (inMainThread) or by
// another: from now on only the ending's own files are written. Begins the ending too.
void TakeEndingWriting(bool inMainThread);
bool EndingWritingTaken();

// Whether a thread other than the main one took the writing: the main thread then waits in its
// event loop until the program ends.
bool EndingWrittenByAnotherThread();

// No ending: at the set-up of the ending handlers, and in the program-wide reset.
void ResetEnding();

}  // namespace platform
