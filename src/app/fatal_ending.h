#pragma once
// Ending the program where no handler of its own runs: an exception that nothing catches, in
// any thread (one of Qt's own included: std::terminate), abort() (SIGABRT) and a bad memory
// access (SIGSEGV, SIGBUS). Unsaved changes are written to a recovery file first, as on SIGTERM
// (app/recovery_file.h), so that the next start offers them; stderr says what ended the
// program and where the changes went; the program then ends as it would have (an exception
// with SIGABRT).
//
//     FatalEnding fatal(&application);   // for the life of the event loop
//
// A thread other than the main one hands the writing to the main thread's event loop, which
// owns the problem, and waits for it; when the main thread does not take it within two seconds
// (it waits for that thread, say) the thread writes it itself. An end in the main thread writes
// it at once, and so does an end with nothing to write (no unsaved changes, or a file being
// opened, whose half-read problem is none to keep). The thread that writes allocates from
// memory of the ending's own (app/ending_memory.h), the memory SignalEnding set aside its first
// room, never from the allocator's arenas, whose lock the code that failed may hold; the ending
// signals are blocked in it meanwhile, so that a second `kill` cuts nothing short. A second
// end during the writing ends the program without more, and so does a writing that makes no
// progress for a few seconds, or that takes half a minute; every end is by the signal that
// ended the program, and stderr says why. A thread that waits for an end under way in another
// (a second end, a hand-over that the main thread took) waits as long as its hand-over and
// writing may take and no longer, then ends the program as the first end decided.
//
// So does exit() or quick_exit() called while it is there, in any thread: by a library, by Qt
// when the connection to the display broke (the X server ended, a remote session dropped, a
// logout that takes the display first). exit() would run the static objects' destructors under
// windows that are still there and crash on the way out: the unsaved changes are written to the
// recovery file instead, one line on stderr says why the program ends and where they went
// ("dravonet: The connection to the display was lost; the unsaved changes were written to the
// recovery file ...; the next start offers them."), and the program ends at once with the status
// asked for (1 for 0), running no exit handler and no destructor. An exit() from within the C
// library (error(), which does not call it by its name) is caught among the exit handlers.
// qFatal() ends by abort(): SIGABRT, above. A quit (the event loop returns) is no end of these.
//
// A fault inside the writing of the recovery file itself (a second end in the thread that writes
// it) ends the program at once, and stderr and the debug file say that the unsaved changes could
// not be kept, and why.
//
// Once an end began, the program takes no more input (platform/ending_state.h); once the writing
// of its recovery file is taken, nothing interrupted by it (a save whose question was up) writes a
// file, and a main thread that comes back to its event loop while another thread writes it waits
// there until the program ends.
//
// The handlers act in the process that set them up only. A child that a library forks (a helper
// that fails to start between fork() and exec(), from any thread, or by clone() or vfork())
// inherits them, and there each does what it would have done without them, as a child of a
// program of several threads may: exit() and quick_exit() end it at once with their status
// (_exit: the program's exit handlers and static objects belong to the parent), and so does an
// exit from within the C library (error(), err(), a return from a forked main) before any exit
// handler runs, one registered after the handlers were set up included (a fork handler registers
// the child's end in the parent just before the fork, last and so first to run, so that nothing
// between the fork and the exec takes a lock), a fatal signal
// takes its action from before and is raised again, std::terminate calls the handler from before
// (else abort()), and the hand-over to the main thread (app/main_thread_hand_over.h) refuses. The
// child writes no recovery file, removes none of the program's files and says nothing; the
// running program never hears of its end. A fatal signal that was ignored when the program
// started and is sent by another process stays ignored (a fault, abort() or raise() of the
// program's own cannot be ignored: it ends the program as above, by the signal's default action
// once the recovery file is written).

#include <array>
#include <csignal>
#include <filesystem>
#include <memory>

class QObject;

namespace app {

class EndingInputGuard;
class MainThreadHandOver;

// The signals of a fault that end the program this way.
inline constexpr std::array<int, 3> kFatalSignals = {SIGABRT, SIGSEGV, SIGBUS};

// How long a thread that ends the program waits for the main thread to take the writing of the
// recovery file before it writes it itself.
inline constexpr int kHandOverMilliseconds = 2000;

// Sets how long the hand-over waits: kHandOverMilliseconds unless set otherwise. Tests whose
// children run on cores busy many times over under the sanitizers give the main thread longer;
// a forked child keeps what its parent had set. What is said of a hand-over not taken names
// kHandOverMilliseconds.
void SetHandOverMilliseconds(int milliseconds);

// An end by signal (app/signal_ending.h) that the main thread did not take within
// kHandOverMilliseconds (it is held): the calling thread writes the recovery file as a fatal
// end in another thread does, from the ending's memory and watched, says so, and ends the
// program by the signal. Reason is "Ended by SIGTERM", say.
[[noreturn]] void EndBySignalInThisThread(int signal, const char* reason);

// The signal ending in the main thread, before it writes the recovery file: true when it is
// the first to write it (always without a FatalEnding); an exit() that comes after then writes
// none.
bool TakeRecoveryWritingOnSignal();

// The signal ending in the main thread, once it took the writing (TakeRecoveryWritingOnSignal):
// the end is claimed by the signal, and the recovery file written as a fatal end writes it, from
// the ending's memory (never waiting for the allocator's lock, which a fork() in another thread
// holds across its system call), watched, with the ending signals blocked meanwhile; stderr says
// so with write(2) alone ("dravonet: Ended by SIGTERM." with unsaved changes, then where they
// went). Then, with endTheProcess, the program ends at once with status 0 (or as an end of
// another thread claimed before decided), closing no stream and running no exit handler or
// destructor, any of which may wait for a lock that a library thread holds for good; without it
// (a test that goes on), the calling thread allocates as before and the caller goes on.
void WriteRecoveryOnSignal(int signal, const char* reason, bool endTheProcess);

// In a thread other than the main one: hands the ending over to the main thread's event loop and
// waits the set time (kHandOverMilliseconds) for it to take it, also while a save of the problem is
// under way there (its file is not put in place once the ending writes). True when the main thread
// took it.
bool HandOverToTheMainThread(const MainThreadHandOver& handOver, char byte);

// The ending's recovery file was written and listed at file (app/recovery_places.cpp): should
// the ending make no progress from now on, the watchdog says that the changes were kept there.
void NoteRecoveryListed(const std::filesystem::path& file);

// A fault ended the writing of the recovery file in the process of a place's writer
// (app/place_writers.h), whose ending says so (SayRecoveryLost): the program ends as that fault
// would have ended it in the ending's own thread, by the signal, or, when it is 0, with the status.
[[noreturn]] void EndForAFaultInTheWriting(int signal, int status);

class FatalEnding {
public:
    explicit FatalEnding(QObject* parent);
    ~FatalEnding();
    FatalEnding(const FatalEnding&) = delete;
    FatalEnding& operator=(const FatalEnding&) = delete;

private:
    std::shared_ptr<EndingInputGuard> inputGuard_;
};

}  // namespace app
