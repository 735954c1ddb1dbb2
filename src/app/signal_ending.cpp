#include "app/signal_ending.h"

#include "app/document.h"
#include "app/ending_input_guard.h"
#include "app/ending_memory.h"
#include "app/fatal_ending.h"
#include "app/main_frame.h"
#include "app/main_thread_hand_over.h"
#include "app/read_ending.h"
#include "app/recovery_file.h"
#include "platform/ending_state.h"
#include "platform/ending_streams.h"

#include <QCoreApplication>
#include <QTimer>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

void EndOnSignal(int signal) {
    platform::BeginEndingBySignal();
    // A file being read has only half made the problem: the read is stopped, which puts the
    // problem open before back, and the ending waits for it.
    if (StopReadForEnding()) {
        QTimer::singleShot(50, [signal] { EndOnSignal(signal); });
        return;
    }
    // With unsaved changes stderr says what ended the program and where they went, as the other
    // endings do; a recovery that no place took says so itself.
    if (MainFrame* frame = TheMainFrame(); frame != nullptr && TakeRecoveryWritingOnSignal()) {
        if (frame->Doc().IsModified())
            std::fprintf(stderr, "dravonet: Ended by %s.\n", SignalName(signal));
        try {
            bool listed = false;
            const std::filesystem::path written = WriteRecoveryFile(
                frame->Doc(), std::string("Ended by ") + SignalName(signal), &listed);
            if (!written.empty() && listed)
                std::fprintf(stderr,
                             "dravonet: the unsaved changes were written to the recovery file "
                             "%s; the next start offers them.\n",
                             written.c_str());
        } catch (...) {
            std::fprintf(stderr, "dravonet: the unsaved changes could not be kept: writing the "
                                 "recovery file failed.\n");
        }
    }
    // Every event loop ends, a dialog's included, and no new one starts.
    QCoreApplication::exit(0);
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
    for (;;) {
        char byte = 0;
        const ssize_t n = ::read(signalPipe[0], &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || byte == 0) return nullptr;
        // A second signal while the first one's ending waits for an open adds nothing.
        if (platform::SignalEndingTaken()) continue;
        if (HandOverToTheMainThread(signalHandOver, byte)) continue;
        if (platform::TakeSignalEnding()) {
            char reason[32] = "Ended by ";
            std::strncat(reason, SignalName(byte), sizeof reason - std::strlen(reason) - 1);
            EndBySignalInThisThread(byte, reason);
        }
    }
}

}  // namespace

SignalEnding::SignalEnding(QObject* parent) : inputGuard_(EndingInputGuard::Shared()) {
    platform::ResetEnding();
    platform::ResetSignalEnding();
    SetAsideRecoveryReserve();
    // The streams that the ending writes its files through, made now: once it begins it opens
    // none.
    platform::MakeEndingStreams();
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
