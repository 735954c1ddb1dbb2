#include "app/fatal_ending.h"

#include "app/display_connection.h"
#include "app/document.h"
#include "app/ending_helpers.h"
#include "app/ending_home.h"
#include "app/ending_input_guard.h"
#include "app/ending_memory.h"
#include "app/exit_hooks.h"
#include "app/main_frame.h"
#include "app/main_thread_hand_over.h"
#include "app/place_writers.h"
#include "app/read_ending.h"
#include "app/recovery_file.h"
#include "app/recovery_places.h"
#include "app/recovery_text.h"
#include "app/signal_ending.h"
#include "platform/detached_thread.h"
#include "platform/ending_state.h"
#include "platform/ending_streams.h"
#include "platform/files_in_progress.h"
#include "platform/user_folders.h"
#include "platform/whole_write.h"

#include <QGuiApplication>
#include <QTimer>
#include <QtGlobal>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <typeinfo>
#include <unistd.h>

namespace app {

namespace {

// How long the writing of the recovery file may go without progress, and how long it may take
// in all.
constexpr int kStallSeconds = 4;
constexpr int kWatchdogSeconds = 30;

std::array<struct sigaction, kFatalSignals.size()> previousFatalActions{};
// Whether each was ignored when the handlers were set up: one sent by another process stays so.
std::array<bool, kFatalSignals.size()> ignoredAtStart{};
std::terminate_handler previousTerminate = nullptr;
QtMessageHandler messageHandlerBeforeEnding = nullptr;
// Read by whichever thread calls exit().
std::atomic<bool> installed{false};
// The process that set the handlers up. A child that a library forks inherits them (and the
// hand-over's socket, and this state): there each does what it would have done without them, and
// the running program never hears of the child's end. getpid() is asked each time (the C library
// keeps no copy), so a child made by clone() or vfork(), which runs no fork handlers, is told
// apart too.
std::atomic<pid_t> ownProcess{0};
pthread_t mainThread{};
// The ending thread hands the writing over to the main thread, which answers once it wrote the
// recovery file.
MainThreadHandOver fatalHandOver;
std::atomic<int> handOverMilliseconds{kHandOverMilliseconds};

// Who began the ending, who writes its recovery file and what the program ends by (the fatal
// signal, SIGABRT for an exception, or the status of an exit()) are platform::ending_state's: a
// second end in the thread that began it (in the writing) ends the program at once, one in
// another thread waits for the first to end it.
// What ended the program, for the main thread to write the recovery file with.
char handedReason[512];
// Set when Qt said that the connection to the display broke: the exit() that follows is
// the display's loss.
std::atomic<bool> displayLost{false};
// The watchdog's count of the writing's seconds, and of those without progress; the thread that
// writes. Only the watchdog's thread counts.
int watchedSeconds = 0;
int stalledSeconds = 0;
unsigned long servedAtLastLook = 0;
std::size_t textAtLastLook = 0;
unsigned long writerTicksAtLastLook = 0;
std::atomic<pid_t> writerThread{0};
// What the watchdog watches the writing of: the recovery file, or, after it, the settings.
std::atomic<bool> watchingSettings{false};
// Whether the watchdog watches a writing now, and since when it counts (bumped at each start).
std::atomic<bool> watching{false};
std::atomic<unsigned> watchStarts{0};
// The watchdog's thread, made as the handlers are set up (in the process that made it: a forked
// child has none until it sets them up), and the pipe that wakes it.
std::atomic<pid_t> watchdogProcess{0};
int watchdogPipe[2] = {-1, -1};
// Once the recovery file is listed, what the watchdog says of it should the ending hang after
// that: "the unsaved changes were written to the recovery file ...".
char keptWords[4608];
std::atomic<bool> recoveryKept{false};

// Whether the calling process is the one that set the handlers up. Only a system call.
bool InOwnProcess() { return ::getpid() == ownProcess.load(); }

bool InMainThread() { return pthread_equal(pthread_self(), mainThread) != 0; }

// Only write(2): usable in a signal handler and without memory.
void Say(const char* text) { platform::WriteWhole(STDERR_FILENO, text); }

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
// earlier action comes back and the signal is raised again. One ignored when the program started
// that the program took (its own fault or raise()) ends it by the signal's default action: the
// ignored action would let it go on without input, with nothing left to do. In a forked child
// the earlier action comes back whatever it was.
void EndAs(int signal) {
    ShutDownDisplayConnection();
    bool restored = false;
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        if (kFatalSignals[i] == signal && installed && (!ignoredAtStart[i] || !InOwnProcess())) {
            sigaction(signal, &previousFatalActions[i], nullptr);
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

// Ends the program as the first end decided: with the status of its exit(), else by its signal.
[[noreturn]] void EndNow() {
    ShutDownDisplayConnection();
    if (const int status = platform::EndingStatus(); status >= 0) ::_exit(status);
    const int signal = platform::EndingSignal();
    EndAs(signal);
    ::_exit(128 + signal);
}

// How long a thread waits for an end under way in another thread to end the program: the
// hand-over's time and the longest the watchdog lets a writing take, and some seconds more.
int FirstEndMilliseconds() { return handOverMilliseconds.load() + (kWatchdogSeconds + 10) * 1000; }

// Sleeps for the milliseconds, signals that come meanwhile included. Only system calls.
void SleepFor(int milliseconds) {
    timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {}
}

// A second end while another thread's end goes on: that one ends the program. Should it not
// within the time its hand-over and writing may take (it waits for something that never comes),
// this thread ends it as the first end decided. Only system calls.
[[noreturn]] void WaitForTheFirstEnd() {
    SleepFor(FirstEndMilliseconds());
    Say("dravonet: the ending under way did not end the program in time; it ends now.\n");
    EndNow();
}

// What the system tells of the thread that writes: whether it waits for the disk, and the
// processor time it has used (in clock ticks). False when it cannot tell. Only system calls.
bool LookAtWriter(bool& waitsForTheDisk, unsigned long& ticks) {
    char path[48] = "/proc/self/task/";
    char digits[12];
    int n = 0;
    for (pid_t tid = writerThread.load(); tid > 0 && n < 11; tid /= 10)
        digits[n++] = static_cast<char>('0' + tid % 10);
    if (n == 0) return false;
    std::size_t at = std::strlen(path);
    while (n > 0) path[at++] = digits[--n];
    std::memcpy(path + at, "/stat", 6);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[512];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return false;
    text[got] = '\0';
    // "TID (NAME) STATE PPID ... UTIME STIME ...": the name may hold anything, the last ')' ends
    // it; the times are the 12th and 13th fields after it.
    const char* field = std::strrchr(text, ')');
    if (field == nullptr || field[1] != ' ') return false;
    field += 2;
    waitsForTheDisk = *field == 'D';
    ticks = 0;
    for (int i = 0; i < 13 && *field != '\0'; ++i) {
        unsigned long value = 0;
        for (; *field >= '0' && *field <= '9'; ++field)
            value = value * 10 + static_cast<unsigned long>(*field - '0');
        if (i >= 11) ticks += value;
        while (*field != '\0' && *field != ' ') ++field;
        if (*field == ' ') ++field;
    }
    return true;
}

// A writing that hangs (a lock held by the code that failed, a disk that does not answer) ends
// the program all the same, by the signal that ended it: when it has made no progress for a few
// seconds (the ending's memory served nothing, the recovery's text grew by nothing, the thread
// that writes used no processor time and did not wait for the disk, and waited for no place's
// thread, which the writing bounds itself: app/recovery_file.h), else after half a minute. What
// it says tells where the changes were kept once the recovery is listed (NoteRecoveryListed), and
// that they were lost before, on stderr and in the debug file. Looked at once a second by the
// watchdog's thread.
void LookAtTheWriting() {
    const unsigned long served = EndingMemoryServed();
    const std::size_t text = RecoveryTextBytesMade();
    bool waitsForTheDisk = false;
    unsigned long ticks = 0;
    const bool looked = LookAtWriter(waitsForTheDisk, ticks);
    const bool progress = served != servedAtLastLook || text != textAtLastLook ||
                          WaitingForARecoveryPlace() || WaitingForAnEndingHelper() ||
                          (looked && (waitsForTheDisk || ticks >= writerTicksAtLastLook + 1));
    stalledSeconds = progress ? 0 : stalledSeconds + 1;
    servedAtLastLook = served;
    textAtLastLook = text;
    writerTicksAtLastLook = ticks;
    const bool settings = watchingSettings.load();
    if (!watching.load()) return;
    const bool tooLong = ++watchedSeconds >= kWatchdogSeconds;
    if (!tooLong && stalledSeconds < kStallSeconds) return;
    if (settings) {
        Say(tooLong ? "dravonet: the settings took too long to write; the program ends without "
                      "them.\n"
                    : "dravonet: the writing of the settings made no progress for 4 seconds; the "
                      "program ends without them.\n");
    } else if (recoveryKept.load()) {
        // What hangs comes after the recovery was kept: it is said where.
        Say(tooLong ? "dravonet: the ending took too long after the recovery file was listed; "
                    : "dravonet: the ending made no progress for 4 seconds after the recovery file "
                      "was listed; ");
        Say(keptWords);
    } else {
        Say(tooLong ? "dravonet: the recovery file took too long to write; the program ends "
                      "without it.\n"
                    : "dravonet: the writing of the recovery file made no progress for 4 seconds; "
                      "the program ends without it.\n");
        SayRecoveryLostInTheDebugFile(tooLong ? "the recovery file took too long to write"
                                              : "the writing of the recovery file made no progress "
                                                "for 4 seconds");
    }
    EndNow();
}

// The watchdog's thread: asleep on its pipe until a writing begins, then awake once a second
// while it goes on. A thread of its own, made before any ending: an alarm delivered to a writer
// that waits killably in the kernel (a FUSE or NFS request) never runs, and a thread made at
// the ending might wait for a lock that the code that failed holds.
void* Watchdog(void*) {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    unsigned counted = watchStarts.load();
    for (;;) {
        pollfd in{watchdogPipe[0], POLLIN, 0};
        const int ready = ::poll(&in, 1, watching.load() ? 1000 : -1);
        if (ready < 0) continue;
        if (ready > 0) {
            char byte = 0;
            if (::read(watchdogPipe[0], &byte, 1) <= 0) return nullptr;
        }
        if (!watching.load()) continue;
        if (const unsigned starts = watchStarts.load(); starts != counted) {
            // A writing began since: its seconds count from now.
            counted = starts;
            continue;
        }
        if (ready == 0) LookAtTheWriting();
    }
}

// Makes the watchdog's thread of this process, unless it is there. Only at the set-up of the
// handlers, or, in a process that has none, at the writing.
void MakeWatchdog() {
    if (watchdogProcess.load() == ::getpid()) return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    watchdogPipe[0] = ends[0];
    watchdogPipe[1] = ends[1];
    if (platform::StartDetachedThread(Watchdog, nullptr, std::size_t{256} << 10)) {
        watchdogProcess = ::getpid();
    } else {
        ::close(ends[0]);
        ::close(ends[1]);
    }
}

void WakeWatchdog() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(watchdogPipe[1], &byte, 1);
}

// Watches the writing, in the calling thread, from now on.
void StartWatchdog() {
    MakeWatchdog();
    recoveryKept = false;
    watching = false;
    writerThread = static_cast<pid_t>(::gettid());
    watchedSeconds = 0;
    stalledSeconds = 0;
    servedAtLastLook = EndingMemoryServed();
    textAtLastLook = RecoveryTextBytesMade();
    bool waitsForTheDisk = false;
    LookAtWriter(waitsForTheDisk, writerTicksAtLastLook);
    ++watchStarts;
    watching = true;
    WakeWatchdog();
}

// The writing is over: the watchdog sleeps again.
void StopWatchdog() {
    watching = false;
    WakeWatchdog();
}

// The calling thread allocates from the ending's memory from now on, the memory set aside at
// the start its first room: the interrupted code may hold the allocator's lock, and the program
// may have run out of memory.
void UseEndingMemory() {
    std::size_t bytes = 0;
    void* reserve = TakeRecoveryReserve(bytes);
    UseEndingMemoryInThisThread(reserve, bytes);
}

using e_Claim = platform::e_EndingClaim;

// Starts the line that says what became of the unsaved changes: after "dravonet: " when the
// reason had a line of its own (a fatal end), after the reason when an exit() ended the program,
// whose one line says both.
void SayLead(const char* reason) {
    Say("dravonet: ");
    if (platform::EndingStatus() < 0) return;
    Say(reason);
    Say("; ");
}

// What the ending held back from the home until the recovery was listed (the debug file's lines)
// and, with settings, the settings this run changed (the recent files, say), written as the
// program's close writes them, each from a helper that the home cannot hold (app/ending_home.h),
// watched as the recovery file is. Settings only for an ending whose main thread ends the program,
// which a logout's SIGTERM is: nothing else changes them meanwhile.
void WriteTheHome(bool settings) {
    watchingSettings = settings;
    StartWatchdog();
    WriteTheHomeAfterTheEnding(settings);
    watchingSettings = false;
}

// What is said of the unsaved changes written to the recovery file written, and listed. The
// runtime folder, the last place, goes at the logout.
std::string WrittenWords(const std::filesystem::path& written) {
    return "the unsaved changes were written to the recovery file " + written.string() +
           (platform::InRuntimeFolder(written)
                ? ", in the runtime folder, which a logout removes; the next start offers them if "
                  "it comes before that.\n"
                : "; the next start offers them.\n");
}

// The problem is written unless a file is being opened: its half-read problem is none to keep,
// and the one open before was saved or given up when the open began. With keepSettings, the
// settings are kept after it (WriteTheHome). Each place of the recovery is written by a writer
// made at the set-up (app/place_writers.h), so that a share that does not answer cannot hold the
// ending; the ending of a fault makes no thread of its own: the failed code may hold what a new
// thread needs.
void WriteRecovery(const char* reason, bool keepSettings = false, bool signalEnding = false) {
    if (ReadUnderWay()) {
        SayLead(reason);
        Say("a file was being opened; no recovery file is written.\n");
        return;
    }
    MainFrame* frame = TheMainFrame();
    const bool modified = frame != nullptr && frame->Doc().IsModified();
    if (!modified && platform::EndingStatus() >= 0) {
        SayLead(reason);
        Say("there were no unsaved changes.\n");
    }
    if (frame == nullptr) return;
    UseEndingMemory();
    StartWatchdog();
    // A second ending signal (a second `kill`, a logout after a Ctrl+C) goes to another thread
    // meanwhile, where it adds nothing: here it would cut short a system call of the writing that
    // a signal interrupts (a flush to a FUSE or NFS mount fails with EINTR).
    sigset_t ending;
    sigset_t before;
    sigemptyset(&ending);
    for (const int signal : kEndingSignals) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    // Nothing goes to the home (the debug file in the data folder) until the recovery is listed.
    HoldDebugLines();
    try {
        bool listed = false;
        WritePlacesFromThreads(signalEnding);
        const std::filesystem::path written = WriteRecoveryFile(frame->Doc(), reason, &listed);
        WritePlacesFromThreads(true);
        // Nothing to keep, no place took it, or none would list it (WriteRecoveryFile said so).
        if (!written.empty() && listed) {
            SayLead(reason);
            Say(WrittenWords(written).c_str());
        }
    } catch (...) {
        SayLead(reason);
        Say("the unsaved changes could not be kept: writing the recovery file failed.\n");
    }
    // The temporary file of a save that the ending cut short goes once the recovery is kept: it
    // lies beside the document, on a share that may not answer, and the save puts nothing in place
    // now.
    platform::RemoveWorkFilesInProgress();
    WriteTheHome(keepSettings);
    // Written: the program ends now, and the watchdog has nothing more to watch.
    StopWatchdog();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// Whether there is something to write: a problem with unsaved changes, no open under way.
// Read from any thread: the main thread may be held.
bool NothingToWrite() {
    if (ReadUnderWay()) return true;
    MainFrame* frame = TheMainFrame();
    return frame == nullptr || !frame->Doc().IsModified();
}

// The main thread owns the problem: an end in another thread has it written there (in the
// event loop, a dialog's included), unless it does not answer. Nothing to write ends at once.
// Written once: the signal ending may have written it before.
void WriteRecoveryFromAnyThread(const char* reason) {
    if (InMainThread() || !fatalHandOver.IsOpen() || NothingToWrite()) {
        if (platform::TakeEndingWriting(InMainThread())) WriteRecovery(reason);
        return;
    }
    std::strncpy(handedReason, reason, sizeof handedReason - 1);
    if (HandOverToTheMainThread(fatalHandOver, 1)) return;
    // The main thread is held (by this thread, say) or gone: this one writes it.
    if (platform::TakeEndingWriting(false)) {
        Say("dravonet: the main thread did not take the writing of the recovery file within 2 "
            "seconds; the thread that ended writes it.\n");
        WriteRecovery(reason);
        return;
    }
    // The main thread writes it now (the signal ending's writing, say), or waits for an open to
    // stop; the watchdog ends a writing that hangs, and a main thread that never answers is
    // waited for only as long as a writing may take.
    if (!fatalHandOver.WaitForAnswer(FirstEndMilliseconds()))
        Say("dravonet: the main thread did not end its writing of the recovery file in time; the "
            "program ends without waiting for it.\n");
}

void WriteRecoveryAndSay(const char* reason) {
    if (platform::EndingStatus() < 0) {
        Say("dravonet: ");
        Say(reason);
        Say(".\n");
    }
    WriteRecoveryFromAnyThread(reason);
}

// In the main thread, from the event loop: the recovery file of an end in another thread.
void OnHandOver() {
    // An open under way is stopped first, which puts the problem open before back.
    if (StopReadForEnding()) {
        QTimer::singleShot(50, [] { OnHandOver(); });
        return;
    }
    if (platform::TakeEndingWriting(true)) WriteRecovery(handedReason);
    fatalHandOver.Answer();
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
    // In a forked child: what the terminate handler before would have done. In a place's writer,
    // the ending that waits for it says so first.
    if (!InOwnProcess()) {
        NoteTheWritersLoss("an exception that nothing caught", SIGABRT, 0);
        if (previousTerminate != nullptr && previousTerminate != OnTerminate) previousTerminate();
        std::abort();
    }
    if (WritingRecoveryInThisThread()) {
        SayRecoveryLost("an exception that nothing caught");
        AbortAfterAll();
    }
    switch (platform::ClaimEnding(SIGABRT)) {
    case e_Claim::Other: WaitForTheFirstEnd();
    case e_Claim::Again: AbortAfterAll();
    case e_Claim::First: break;
    }
    UseEndingMemory();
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

// The reason without its "Ended by ".
const char* SignalCause(int signal) { return SignalReason(signal) + std::strlen("Ended by "); }

// Ends the program by the signal whatever its action before.
[[noreturn]] void DieBy(int signal) {
    EndAs(signal);
    SetDefaultAction(signal);
    Unblock(signal);
    ::raise(signal);
    ::_exit(128 + signal);
}

bool IgnoredAtStart(int signal) {
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        if (kFatalSignals[i] == signal) return ignoredAtStart[i];
    return false;
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    // In a forked child: the signal's action before, raised again; in a place's writer, once the
    // ending that waits for it has the cause.
    if (!InOwnProcess()) {
        // Another thread of a place's writer (one its writing made): a second end, which the
        // writing's own end ends.
        if (InAPlaceWriterProcess() && ::gettid() != ::getpid())
            for (;;) SleepFor(1000000);
        NoteTheWritersLoss(SignalCause(signal), signal, 0);
        EndAs(signal);
        return;
    }
    // Ignored when the program started and sent by another process (kill): it stays ignored. A
    // fault, or abort() of the program's own, cannot be.
    if (IgnoredAtStart(signal) && info != nullptr && info->si_code <= 0 &&
        info->si_pid != ::getpid())
        return;
    // A fault in the writing of the recovery file itself: the changes are lost, and said so.
    if (WritingRecoveryInThisThread()) {
        SayRecoveryLost(SignalCause(signal));
        DieBy(signal);
    }
    switch (platform::ClaimEnding(signal)) {
    case e_Claim::Other: WaitForTheFirstEnd();
    case e_Claim::Again: EndAs(signal); return;
    case e_Claim::First: break;
    }
    UseEndingMemory();
    WriteRecoveryAndSay(SignalReason(signal));
    EndAs(signal);
}

// Whether the connection to the X server is broken (the platform is xcb, whose library is
// loaded then): Xlib's handler of the lost connection calls exit() without a word through Qt.
bool XConnectionBroken() {
#if QT_CONFIG(xcb)
    if (qGuiApp == nullptr) return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return false;
    void* library = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return false;
    using HasError = int (*)(xcb_connection_t*);
    const auto hasError = reinterpret_cast<HasError>(::dlsym(library, "xcb_connection_has_error"));
    const bool broken = hasError != nullptr && hasError(connection) != 0;
    ::dlclose(library);
    return broken;
#else
    return false;
#endif
}

// Qt says that the connection to the display broke just before it calls exit(): "The X11
// connection broke (error 1). Did the X11 server die?", "The Wayland connection broke. ...".
void NoteDisplayLoss(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (InOwnProcess() && (text.startsWith(QLatin1String("The X11 connection broke")) ||
                           text.startsWith(QLatin1String("The Wayland connection broke"))))
        displayLost = true;
    if (messageHandlerBeforeEnding != nullptr) messageHandlerBeforeEnding(type, context, text);
}

}  // namespace

// exit() or quick_exit() while the program's windows live: called by a library (the program's
// own code never calls them; a quit returns from the event loop), Qt's when the connection to the
// display broke, say. exit() would run the handlers registered with atexit() and the destructors
// of the static objects, Qt's and the libraries' among them, under windows that are still there,
// and crash on the way out with the unsaved changes: they go to the recovery file instead, one
// line on stderr says why the program ends and where they went, and the program ends at once
// with the status asked for (1 for 0: it did not end as the user asked). call is "exit(1)".
// Nothing in a child forked by a library (a helper that failed to start): its exit() is the C
// library's, and the running program's changes are not its to write.
void EndOnExit(const char* call, int status) {
    if (!installed.load() || !InOwnProcess()) return;
    const int endStatus = status != 0 ? status : 1;
    if (WritingRecoveryInThisThread()) {
        char cause[64];
        std::snprintf(cause, sizeof cause, "%s in a library", call);
        SayRecoveryLost(cause);
        ShutDownDisplayConnection();
        ::_exit(endStatus);
    }
    switch (platform::ClaimEnding(SIGABRT, endStatus)) {
    case e_Claim::Other: WaitForTheFirstEnd();
    case e_Claim::Again: EndNow();
    case e_Claim::First: break;
    }
    char reason[128];
    if (displayLost.load() || XConnectionBroken())
        std::snprintf(reason, sizeof reason, "The connection to the display was lost");
    else
        std::snprintf(reason, sizeof reason, "Ended by %s in a library", call);
    if (platform::WrittenOnSignal()) {
        SayLead(reason);
        Say("the program was ending on a signal, which wrote the recovery file.\n");
    } else {
        WriteRecoveryAndSay(reason);
    }
    EndNow();
}

namespace {

// exit() from within the C library (error(), err()), which does not call it through its name:
// run among the exit handlers, after those registered later (the static objects of a library
// loaded since, say), but before Qt's and the program's own. In a forked child, the child ends
// here with its status: the handlers and static objects that would follow are the parent's.
void OnExitHandlers(int status, void*) {
    if (installed.load() && !InOwnProcess()) {
        NoteTheWritersLoss("exit() in a library", 0, 1);
        ::_exit(status);
    }
    EndOnExit("exit()", 1);
}

}  // namespace

bool TakeRecoveryWritingOnSignal() {
    if (!installed.load()) {
        platform::TakeEndingWriting(true);
        return true;
    }
    if (!platform::TakeEndingWriting(true)) return false;
    platform::NoteWrittenOnSignal();
    return true;
}

void SetHandOverMilliseconds(int milliseconds) { handOverMilliseconds.store(milliseconds); }

bool HandOverToTheMainThread(const MainThreadHandOver& handOver, char byte) {
    // A save under way in the main thread (held in its flush to a busy disk, say) is not waited
    // for: it cannot put its file in place once the ending writes, and a logout kills a program
    // that takes longer than seconds to end.
    return handOver.Hand(byte, handOverMilliseconds.load());
}

void NoteRecoveryListed(const std::filesystem::path& file) {
    std::snprintf(keptWords, sizeof keptWords, "%s", WrittenWords(file).c_str());
    recoveryKept = true;
}

void EndForAFaultInTheWriting(int signal, int status) {
    if (signal == 0) ::_exit(status);
    if (signal == SIGABRT) AbortAfterAll();
    DieBy(signal);
}

bool FatalEndingInThisProcess() { return installed.load() && InOwnProcess(); }

bool EndsAsAForkedChild() { return installed.load() && !InOwnProcess(); }

void EndBySignalInThisThread(int signal, const char* reason) {
    // A fatal end under way in another thread ends the program.
    if (platform::ClaimEnding(signal) != e_Claim::First) WaitForTheFirstEnd();
    UseEndingMemory();
    Say("dravonet: ");
    Say(reason);
    Say(".\n");
    if (platform::TakeEndingWriting(false)) {
        Say("dravonet: the main thread did not take the writing of the recovery file within 2 "
            "seconds; the thread that handles the signals writes it.\n");
        WriteRecovery(reason, false, true);
    }
    EndNow();
}

void WriteRecoveryOnSignal(int signal, const char* reason, bool endTheProcess) {
    const e_Claim claim = platform::ClaimEnding(signal);
    if (MainFrame* frame = TheMainFrame(); frame != nullptr && frame->Doc().IsModified()) {
        Say("dravonet: ");
        Say(reason);
        Say(".\n");
    }
    // The program's close, which a signal ending stands in for, keeps the settings too; in a
    // program that goes on (a test's), its close still comes.
    WriteRecovery(reason, endTheProcess, true);
    if (!endTheProcess) {
        StopUsingEndingMemoryInThisThread();
        return;
    }
    // What is kept is written and flushed to the disk: nothing more is closed, flushed or
    // destroyed (a library thread may hold the list of streams or the allocator's lock for good).
    if (claim != e_Claim::Other) {
        ShutDownDisplayConnection();
        ::_exit(0);
    }
    EndNow();
}

FatalEnding::FatalEnding(QObject* parent) : inputGuard_(EndingInputGuard::Shared()) {
    ResolveLibraryExits();
    // The streams that the ending writes its files through, made now: once it begins it opens
    // none.
    platform::MakeEndingStreams();
    ownProcess = ::getpid();
    mainThread = pthread_self();
    MakeWatchdog();
    // Whether the data folder and the last places lie on a local disk, asked now, from the
    // threads that do for the ending what may wait on a share: the ending asks no folder itself.
    KnowTheEndingsFolders();
    MakePlaceWriters();
    platform::ResetEnding();
    displayLost = false;
    // Among the last handlers registered: run before the most of them.
    ::on_exit(OnExitHandlers, nullptr);
    SetUpTheForkedChildsEnd();
    messageHandlerBeforeEnding = qInstallMessageHandler(NoteDisplayLoss);
    fatalHandOver.Open(parent, [](char) { OnHandOver(); });
    previousTerminate = std::set_terminate(OnTerminate);
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        sigaction(kFatalSignals[i], &action, &previousFatalActions[i]);
        ignoredAtStart[i] = (previousFatalActions[i].sa_flags & SA_SIGINFO) == 0 &&
                            previousFatalActions[i].sa_handler == SIG_IGN;
    }
    installed = true;
}

FatalEnding::~FatalEnding() {
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &previousFatalActions[i], nullptr);
    installed = false;
    std::set_terminate(previousTerminate);
    // Put back unless another handler came since (which then keeps calling this one's, harmless).
    if (const QtMessageHandler current = qInstallMessageHandler(messageHandlerBeforeEnding);
        current != NoteDisplayLoss)
        qInstallMessageHandler(current);
    fatalHandOver.Close();
    StopPlaceWriters();
    platform::ResetEnding();
}

}  // namespace app
