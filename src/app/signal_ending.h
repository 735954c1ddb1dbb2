#pragma once
// Ending the program by a signal (SIGTERM at a logout or from `kill`, SIGHUP when the terminal
// goes, SIGINT from Ctrl+C) without a question that nobody can answer: unsaved changes are
// written to a recovery file first (app/recovery_file.h), and the next start offers to open it.
//
//     SignalEnding ending(&application);   // for the life of the event loop

#include <array>
#include <csignal>
#include <memory>

class QObject;

namespace app {

class EndingInputGuard;

// The signals that end the program this way.
inline constexpr std::array<int, 3> kEndingSignals = {SIGTERM, SIGHUP, SIGINT};

// What the main thread does once it has written the recovery file on a signal: ends the program
// at once (the program), or leaves the event loop, which returns 0 (a test that goes on after
// the ending).
enum class e_AfterSignalEnding { EndTheProcess, LeaveTheEventLoop };

// Catches the ending signals for its lifetime. The handler only writes the signal's number to a
// pipe, which a thread of its own reads and hands to the main thread; the event loop then writes
// the recovery file of the main frame's document and ends the program without asking, whether
// the writing succeeded or not; with unsaved changes stderr says what ended the program and where
// they went ("dravonet: Ended by SIGTERM." and the recovery file), as the other endings do. The
// writing allocates from the ending's memory and is watched, as a fatal end's is, and a second
// ending signal meanwhile does not cut it short; once it is written the program ends at once with
// status 0 (_exit): no stream is closed, no exit handler, destructor or handler of the event
// loop's end runs, any of which may wait for a lock that a library thread holds for good (the
// list of streams, held by a thread in fflush(NULL) on a full pipe or in fork()). Once the main
// thread took an ending, the thread that handles the signals ends the program by the signal
// should it still run after the longest a writing may take. When
// the main thread does not take it within two seconds (it is held), that thread writes the recovery
// file itself and ends the program by the signal (app/fatal_ending.h), so that a signal ends the
// program within seconds whatever the main thread waits for. The previous handlers come back when
// it is destroyed. It sets some address space aside, given back when a recovery file is written, so
// that the writing finds memory when the program ran out of it. An ending signal that was ignored
// when it was made (`nohup dravonet`, a shell's background job) stays ignored, in the program and
// in the children that libraries fork. The handler acts only in the process that made the
// SignalEnding: in a child that a library forks, an ending signal takes its action from before (it
// ends the child by default), and the running program never hears of it.
class SignalEnding {
public:
    explicit SignalEnding(QObject* parent,
                          e_AfterSignalEnding after = e_AfterSignalEnding::EndTheProcess);
    ~SignalEnding();
    SignalEnding(const SignalEnding&) = delete;
    SignalEnding& operator=(const SignalEnding&) = delete;

private:
    std::shared_ptr<EndingInputGuard> inputGuard_;
};

}  // namespace app
