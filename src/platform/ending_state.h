#pragma once
// Where the program stands in an ending (an ending signal, a fatal fault, an exit() of a
// library), in one place: who began it (which thread, by what: a signal or an exit status), who
// writes its recovery file, and whether the signal ending wrote it. From the moment an ending
// begins no more input is taken; from the moment the writing of its recovery file is taken, no
// file is written but the ending's own (the recovery file, its listing, the settings), so that
// nothing interrupted by the ending (a save whose question was up, say) goes on to write what the
// user never asked for; and when a thread other than the main one took that writing, the main
// thread does nothing more once it comes back to its event loop. Only atomics: usable in a signal
// handler, from any thread.
//
//     platform::BeginEnding();                        // the signal arrived
//     if (platform::EndingBegun()) ...                // an input event is dropped
//     if (platform::ClaimEnding(SIGSEGV) == ...)      // the first end, or another after it
//     if (platform::TakeEndingWriting(inMain)) ...    // the one thread that writes the recovery
//     if (platform::EndingWritingTaken()) ...         // a save's commit is refused

#include <csignal>

namespace platform {

// An ending began: from now on no input is taken.
void BeginEnding();
bool EndingBegun();

// Who claims an end: the first, the thread that claimed it before (an end inside its own), or
// another thread while the first one's goes on.
enum class e_EndingClaim { First, Again, Other };

// The end claimed by the calling thread, with the signal or the exit status (not -1) that the
// program ends by. Begins the ending too.
e_EndingClaim ClaimEnding(int signal, int status = -1);
// What the first end ends the program by: its signal (SIGABRT before one), and the status of its
// exit() or quick_exit(), -1 when a signal ended it.
int EndingSignal();
int EndingStatus();

// The writing of the ending's recovery file is taken, by the main thread (inMainThread) or by
// another: from now on only the ending's own files are written. Begins the ending too. True for
// the one call that took it.
bool TakeEndingWriting(bool inMainThread);
bool EndingWritingTaken();

// Whether a thread other than the main one took the writing: the main thread then waits in its
// event loop until the program ends.
bool EndingWrittenByAnotherThread();

// The signal ending (SIGTERM, SIGHUP, SIGINT) is taken, by the main thread or the thread that
// handles the signals: true for the one call that took it. No more is taken until the signal
// ending is set up again (ResetSignalEnding).
bool TakeSignalEnding();
bool SignalEndingTaken();
void ResetSignalEnding();
// The main thread ends the program on a signal: what is under way stops without acting on
// answers, and nothing new starts.
void BeginEndingBySignal();
bool EndingBySignal();
// The signal ending took the writing of the recovery file: an exit() that comes after writes none.
void NoteWrittenOnSignal();
bool WrittenOnSignal();

// No ending: at the set-up of the ending handlers, when they go, and in the program-wide reset.
void ResetEnding();

}  // namespace platform
