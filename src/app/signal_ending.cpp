#include "app/signal_ending.h"

#include "app/display_connection.h"
#include "app/document.h"
#include "app/ending_home.h"
#include "app/ending_input_guard.h"
#include "app/ending_memory.h"
#include "app/fatal_ending.h"
#include "app/main_frame.h"
#include "app/main_thread_hand_over.h"
#include "app/place_writers.h"
#include "app/read_ending.h"
#include "app/recovery_file.h"
#include "platform/ending_state.h"
#include "platform/ending_streams.h"
#include "platform/whole_write.h"

#include <QCoreApplication>
#include <QTimer>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace app {

namespace {

// The handler writes the signal's number into signalPipe[1]; the thread that handles the signals
// reads it at signalPipe[0] and hands it over to the main thread, which answers that it took the
// ending. Without that thread the handler hands it over itself, without waiting.
int signalPipe[2] = {-1, -1};
MainThreadHandOver signalHandOver;
std::atomic<int> handlerTarget{-1};
pthread_t handlingThread{};
bool handlingThreadRuns = false;
// The stack of the handling thread, which may write the recovery file.
constexpr std::size_t kHandlingThreadStack = std::size_t{1} << 20;
std::array<struct sigaction, kEndingSignals.size()> previousEndingActions{};
// Whether the handler was set for each: not for one ignored when the SignalEnding was made.
std::array<bool, kEndingSignals.size()> handled{};

// The process that set the handler up: a child that a library forks inherits the handler and
// the pipe, but its signal is its own.
std::atomic<pid_t> handlerProcess{0};
// What the main thread does once it has written the recovery file.
std::atomic<e_AfterSignalEnding> afterEnding{e_AfterSignalEnding::EndTheProcess};

// Once the main thread took an ending, how long the program may still run: longer than the
// half minute the watchdog lets the writing of the recovery file take in all, and the stop of
// an open before it.
constexpr int kTakenEndingSeconds = 45;

// Only async-signal-safe work here: the ending begins (no more input is taken) and the number
// goes down the pipe. In a forked child the signal takes its action from before once the handler
// returns (by default it ends the child), and the running program never hears of it.
void OnEndingSignal(int signal) {
    const int saved = errno;
    if (::getpid() != handlerProcess.load()) {
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
            if (kEndingSignals[i] == signal) sigaction(signal, &previousEndingActions[i], nullptr);
        ::raise(signal);
        errno = saved;
        return;
    }
    platform::BeginEnding();
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] auto n = ::write(handlerTarget.load(), &byte, 1);
    errno = saved;
}

const char* SignalName(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    default: return "a signal";
    }
}

// "Ended by SIGTERM", for the recovery file's listing and stderr. Nothing allocated.
void EndedBy(int signal, char (&reason)[32]) {
    std::strcpy(reason, "Ended by ");
    std::strncat(reason, SignalName(signal), sizeof reason - std::strlen(reason) - 1);
}

void EndOnSignal(int signal) {
    platform::BeginEndingBySignal();
    // A file being read has only half made the problem: the read is stopped, which puts the
    // problem open before back, and the ending waits for it.
    if (StopReadForEnding()) {
        QTimer::singleShot(50, [signal] { EndOnSignal(signal); });
        return;
    }
    // With unsaved changes stderr says what ended the program and where they went, as the other
    // endings do; a recovery that no place took says so itself. Unless another thread took the
    // writing (a fatal end's, which ends the program), the program ends once it is written.
    const bool endTheProcess = afterEnding.load() == e_AfterSignalEnding::EndTheProcess;
    if (TakeRecoveryWritingOnSignal()) {
        char reason[32];
        EndedBy(signal, reason);
        WriteRecoveryOnSignal(signal, reason, endTheProcess);
    } else if (endTheProcess) {
        // That thread ends the program once it has written (its watchdog ends a writing that
        // hangs): the main thread runs nothing of the program's end meanwhile.
        for (;;) ::pause();
    }
    // Every event loop ends, a dialog's included, and no new one starts.
    QCoreApplication::exit(0);
}

long long NowMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The ending that the main thread took did not end the program in time (it waits for something
// that never comes): the program ends by the signal, by its default action.
[[noreturn]] void EndByTheSignalAfterAll(int signal) {
    char text[128] = "dravonet: the ending on ";
    std::strncat(text, SignalName(signal), sizeof text - std::strlen(text) - 1);
    std::strncat(text, " did not end the program in time; it ends now.\n",
                 sizeof text - std::strlen(text) - 1);
    platform::WriteWhole(STDERR_FILENO, text);
    ShutDownDisplayConnection();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

// In the main thread, from its event loop: a signal handed over, taken unless the handling
// thread took it.
void TakeEndingSignal(char signal) {
    if (!platform::TakeSignalEnding()) return;
    signalHandOver.Answer();
    EndOnSignal(signal);
}

// The thread that handles the signals: each one goes to the main thread, which owns the problem
// and ends the program from its event loop (a dialog's included). When the main thread does not
// take it within the hand-over time (it is held: in a wait, say), this thread writes the
// recovery file itself and ends the program. A zero byte stops the thread.
void* HandleEndingSignals(void*) {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : kEndingSignals) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    // Once the main thread took an ending: the time by which the program has ended, and by what.
    long long deadline = 0;
    int taken = 0;
    for (;;) {
        if (deadline != 0) {
            const long long left = deadline - NowMilliseconds();
            pollfd in{signalPipe[0], POLLIN, 0};
            const int ready = left > 0 ? ::poll(&in, 1, static_cast<int>(left)) : 0;
            if (ready == 0) EndByTheSignalAfterAll(taken);
            if (ready < 0) continue;
        }
        char byte = 0;
        const ssize_t n = ::read(signalPipe[0], &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || byte == 0) return nullptr;
        // A second signal while the first one's ending waits for an open adds nothing.
        if (platform::SignalEndingTaken()) continue;
        if (HandOverToTheMainThread(signalHandOver, byte)) {
            if (afterEnding.load() == e_AfterSignalEnding::EndTheProcess) {
                deadline = NowMilliseconds() + kTakenEndingSeconds * 1000LL;
                taken = static_cast<unsigned char>(byte);
            }
            continue;
        }
        if (platform::TakeSignalEnding()) {
            char reason[32];
            EndedBy(byte, reason);
            EndBySignalInThisThread(byte, reason);
        }
    }
}

}  // namespace

SignalEnding::SignalEnding(QObject* parent, e_AfterSignalEnding after)
    : inputGuard_(EndingInputGuard::Shared()) {
    afterEnding = after;
    platform::ResetEnding();
    platform::ResetSignalEnding();
    SetAsideRecoveryReserve();
    // The streams that the ending writes its files through, made now: once it begins it opens
    // none.
    platform::MakeEndingStreams();
    // The folders it may write to, asked now whether they lie on a local disk (app/ending_home.h).
    KnowTheEndingsFolders();
    // The writers of the recovery's places, made before any ending (app/place_writers.h).
    MakePlaceWriters();
    handlerProcess = ::getpid();
    if (!signalHandOver.Open(parent, TakeEndingSignal)) return;
    handlerTarget = signalHandOver.HandingEnd();
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, kHandlingThreadStack);
        handlingThreadRuns =
            pthread_create(&handlingThread, &attributes, HandleEndingSignals, nullptr) == 0;
        pthread_attr_destroy(&attributes);
        if (handlingThreadRuns) {
            handlerTarget = signalPipe[1];
        } else {
            ::close(signalPipe[0]);
            ::close(signalPipe[1]);
            signalPipe[0] = signalPipe[1] = -1;
        }
    }
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        // One ignored when the program started stays so, in the program and in its children.
        sigaction(kEndingSignals[i], nullptr, &previousEndingActions[i]);
        handled[i] = (previousEndingActions[i].sa_flags & SA_SIGINFO) != 0 ||
                     previousEndingActions[i].sa_handler != SIG_IGN;
        if (handled[i]) sigaction(kEndingSignals[i], &action, nullptr);
    }
}

SignalEnding::~SignalEnding() {
    platform::ResetEnding();
    StopPlaceWriters();
    ReleaseRecoveryReserve();
    if (!signalHandOver.IsOpen()) return;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
        if (handled[i]) sigaction(kEndingSignals[i], &previousEndingActions[i], nullptr);
    if (handlingThreadRuns) {
        const char stop = 0;
        [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &stop, 1);
        pthread_join(handlingThread, nullptr);
        handlingThreadRuns = false;
        for (int& end : signalPipe) {
            ::close(end);
            end = -1;
        }
    }
    handlerTarget = -1;
    signalHandOver.Close();
}

}  // namespace app
