#include "app/fatal_ending.h"

#include "app/main_frame.h"
#include "app/read_ending.h"
#include "app/recovery_file.h"

#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <filesystem>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <typeinfo>
#include <unistd.h>

namespace app {

namespace {

constexpr std::array<int, 3> kFatalSignals = {SIGABRT, SIGSEGV, SIGBUS};
// How long a thread that ends waits for the main thread to write the recovery file before it
// writes it itself, and how long the whole ending may take.
constexpr int kHandOverMilliseconds = 10000;
constexpr unsigned kWatchdogSeconds = 30;

std::array<struct sigaction, kFatalSignals.size()> previousActions{};
std::terminate_handler previousTerminate = nullptr;
bool installed = false;
pthread_t mainThread{};
// The ending thread writes a byte to end 1 and waits there; the main thread reads it on end 0,
// writes the recovery file and answers on end 0.
int handOver[2] = {-1, -1};

// Set by the first end; a second end in the same thread (in the writing) ends the program at
// once, one in another thread waits for the first to end it.
std::atomic<bool> ending{false};
std::atomic<pthread_t> endingThread{};
// Set by whichever thread writes the recovery file, so that only one does.
std::atomic<bool> writingClaimed{false};
// What ended the program, for the main thread to write the recovery file with.
char handedReason[512];

// Only write(2): usable in a signal handler and without memory.
void Say(const char* text) {
    for (std::size_t left = std::strlen(text); left > 0;) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

void Unblock(int signal) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void SetDefaultAction(int signal) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
}

// Ends the program by the signal as it would have ended without this ending: the signal's
// earlier action comes back and the signal is raised again.
void EndAs(int signal) {
    bool restored = false;
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        if (kFatalSignals[i] == signal && installed) {
            sigaction(signal, &previousActions[i], nullptr);
            restored = true;
        }
    if (!restored) SetDefaultAction(signal);
    Unblock(signal);
    ::raise(signal);
}

[[noreturn]] void AbortAfterAll() {
    EndAs(SIGABRT);
    std::abort();
}

// A writing that hangs (a lock held by the code that failed, a disk that does not answer) ends
// the program all the same.
void OnWatchdog(int) {
    Say("dravonet: the recovery file took too long to write; the program ends without it.\n");
    SetDefaultAction(SIGABRT);
    Unblock(SIGABRT);
    ::raise(SIGABRT);
    ::_exit(134);
}

enum class e_Claim { First, Again, Other };

e_Claim Claim() {
    if (!ending.exchange(true)) {
        endingThread.store(pthread_self());
        return e_Claim::First;
    }
    return pthread_equal(endingThread.load(), pthread_self()) != 0 ? e_Claim::Again
                                                                   : e_Claim::Other;
}

// The problem is written unless a file is being opened: its half-read problem is none to keep,
// and the one open before was saved or given up when the open began.
void WriteRecovery(const char* reason) {
    if (ReadUnderWay()) {
        Say("dravonet: a file was being opened; no recovery file is written.\n");
        return;
    }
    MainFrame* frame = TheMainFrame();
    if (frame == nullptr) return;
    try {
        const std::filesystem::path written = WriteRecoveryFile(frame->Doc(), reason);
        if (written.empty()) return;
        const std::string text =
            "dravonet: the unsaved changes were written to the recovery file " + written.string() +
            "; the next start offers them.\n";
        Say(text.c_str());
    } catch (...) {
        Say("dravonet: the unsaved changes could not be kept: writing the recovery file failed.\n");
    }
}

// The main thread owns the problem: an end in another thread has it written there (in the
// event loop, a dialog's included), unless it does not answer.
void WriteRecoveryFromAnyThread(const char* reason) {
    if (pthread_equal(pthread_self(), mainThread) != 0 || handOver[1] < 0) {
        writingClaimed = true;
        WriteRecovery(reason);
        return;
    }
    std::strncpy(handedReason, reason, sizeof handedReason - 1);
    const char byte = 1;
    pollfd answer{handOver[1], POLLIN, 0};
    if (::write(handOver[1], &byte, 1) == 1 && ::poll(&answer, 1, kHandOverMilliseconds) > 0)
        return;
    // The main thread is held (by this thread, say) or gone: this one writes it.
    if (!ReadUnderWay() && !writingClaimed.exchange(true)) {
        WriteRecovery(reason);
        return;
    }
    // The main thread writes it now, or waits for an open to stop; the watchdog ends a writing
    // that hangs.
    ::poll(&answer, 1, -1);
}

void WriteRecoveryAndSay(const char* reason) {
    struct sigaction watchdog {};
    watchdog.sa_handler = OnWatchdog;
    sigemptyset(&watchdog.sa_mask);
    sigaction(SIGALRM, &watchdog, nullptr);
    ::alarm(kWatchdogSeconds);
    Say("dravonet: ");
    Say(reason);
    Say(".\n");
    WriteRecoveryFromAnyThread(reason);
}

// In the main thread, from the event loop: the recovery file of an end in another thread.
void OnHandOver() {
    // An open under way is stopped first, which puts the problem open before back.
    if (StopReadForEnding()) {
        QTimer::singleShot(50, [] { OnHandOver(); });
        return;
    }
    if (!writingClaimed.exchange(true)) WriteRecovery(handedReason);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(handOver[0], &byte, 1);
}

// "Ended by an exception that nothing caught (std::bad_alloc: std::bad_alloc)": its type, and
// what it says when it is a std::exception.
std::string UncaughtExceptionReason() {
    const std::exception_ptr current = std::current_exception();
    if (!current) return "Ended by std::terminate without an exception";
    const std::type_info* type = abi::__cxa_current_exception_type();
    std::string name = type != nullptr ? type->name() : "an unknown type";
    int status = 0;
    if (char* readable = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status)) {
        name = readable;
        std::free(readable);
    }
    std::string text = "Ended by an exception that nothing caught (" + name;
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        text += std::string(": ") + e.what();
    } catch (...) {}
    return text + ")";
}

[[noreturn]] void OnTerminate() {
    switch (Claim()) {
    case e_Claim::Other:
        for (;;) ::pause();
    case e_Claim::Again: AbortAfterAll();
    case e_Claim::First: break;
    }
    ReleaseRecoveryReserve();
    std::string reason;
    try {
        reason = UncaughtExceptionReason();
    } catch (...) {
        reason.clear();
    }
    WriteRecoveryAndSay(reason.empty() ? "Ended by an exception that nothing caught"
                                       : reason.c_str());
    AbortAfterAll();
}

const char* SignalReason(int signal) {
    switch (signal) {
    case SIGABRT: return "Ended by SIGABRT (abort)";
    case SIGSEGV: return "Ended by SIGSEGV (a bad memory access)";
    case SIGBUS: return "Ended by SIGBUS (a bad memory access)";
    default: return "Ended by a signal";
    }
}

void OnFatalSignal(int signal) {
    switch (Claim()) {
    case e_Claim::Other:
        for (;;) ::pause();
    case e_Claim::Again: EndAs(signal); return;
    case e_Claim::First: break;
    }
    ReleaseRecoveryReserve();
    WriteRecoveryAndSay(SignalReason(signal));
    EndAs(signal);
}

}  // namespace

FatalEnding::FatalEnding(QObject* parent) {
    mainThread = pthread_self();
    ending = false;
    writingClaimed = false;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, handOver) == 0) {
        notifier_ = new QSocketNotifier(handOver[0], QSocketNotifier::Read, parent);
        QObject::connect(notifier_, &QSocketNotifier::activated, [] {
            char byte = 0;
            if (::read(handOver[0], &byte, 1) == 1) OnHandOver();
        });
    } else {
        handOver[0] = handOver[1] = -1;
    }
    previousTerminate = std::set_terminate(OnTerminate);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &action, &previousActions[i]);
    installed = true;
}

FatalEnding::~FatalEnding() {
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &previousActions[i], nullptr);
    installed = false;
    std::set_terminate(previousTerminate);
    delete notifier_;
    for (int& end : handOver) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

}  // namespace app
