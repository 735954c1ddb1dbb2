#include "app/place_writers.h"

#include "app/ending_helpers.h"
#include "app/ending_memory.h"
#include "core/safe_output_file.h"
#include "platform/detached_thread.h"
#include "platform/futex_word.h"
#include "platform/whole_write.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace app {

// A namespace of its own: the unity build joins this file with others.
namespace place_writers {
namespace {

// Enough for the places of one ending (the document's, the data folder, the last private
// folders) with one or two left behind by an ending before (a test's that went on).
constexpr int kWriters = 4;
constexpr std::size_t kWriterStack = std::size_t{256} << 10;
// How long a hand-over waits for the writer's fork at the most.
constexpr long long kForkMilliseconds = 1000;
// The reports lie in memory shared with the writers' processes, each with its ring after it.
constexpr auto kShared = platform::e_WordScope::Shared;
constexpr std::size_t kReportBytes = (sizeof(s_PlaceReport) + 4095) / 4096 * 4096;
constexpr std::size_t kReportAndRingBytes = kReportBytes + kStreamRingBytes;

// One writer: its thread sleeps on its pipe until a job is handed to it. busy from the hand-over
// until its process ended and was waited for.
struct s_Writer {
    int wake[2] = {-1, -1};
    std::atomic<bool> busy{false};
    // Whether its thread runs (in the process of slotsProcess).
    std::atomic<bool> running{false};
    // Its process while it runs (0: none), and the ending's signals to it under way: the process
    // is waited for only once none is, so that its number is never another's when one is sent.
    std::atomic<pid_t> process{0};
    std::atomic<int> signalling{0};
    s_PlaceJob job;
    s_PlaceReport* report = nullptr;
};

s_Writer writers[kWriters];
// The process whose threads the writers are: a forked child has none until it makes them; and
// the one whose threads the slots' running tells of.
std::atomic<pid_t> writersProcess{0};
std::atomic<pid_t> slotsProcess{0};
// The writer's process of this process's (0: this is none), the program it writes for, and its
// report.
std::atomic<pid_t> writerProcess{0};
pid_t writersProgram = 0;
s_PlaceReport* writerReport = nullptr;
// The writers of the places the ending left to them.
std::atomic<s_Writer*> left[kWriters] = {};

void CopyText(char* to, std::size_t size, const char* from) {
    std::size_t n = 0;
    for (; from[n] != '\0' && n + 1 < size; ++n) to[n] = from[n];
    to[n] = '\0';
}

// In the writer's process: only the descriptors it needs stay open (the job's, and the end of
// the pipe that tells its thread when the process is gone), above all not the connection to the
// display, which would keep the program's window up for as long as the process writes; its
// standard ones go to /dev/null. Only system calls.
void KeepOnly(int keepA, int keepB) {
    int kept[2] = {keepA, keepB};
    std::sort(std::begin(kept), std::end(kept));
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int fd = 0; fd <= 2; ++fd)
        if (null >= 0 && std::find(std::begin(kept), std::end(kept), fd) == std::end(kept))
            ::dup2(null, fd);
    unsigned from = 3;
    for (const int fd : kept) {
        if (fd < static_cast<int>(from)) continue;
        if (static_cast<unsigned>(fd) > from) ::close_range(from, static_cast<unsigned>(fd) - 1, 0);
        from = static_cast<unsigned>(fd) + 1;
    }
    if (::close_range(from, ~0U, 0) != 0)
        for (int fd = static_cast<int>(from); fd < 65536; ++fd) ::close(fd);
}

// In the writer's process: a session of its own, out of reach of the terminal's signals (a
// second Ctrl+C, a closed terminal): the program it writes for has already ended on one. A kill
// of the process itself ends it by its handlers' actions from before; faults end it through the
// program's handlers, which note the loss (NoteTheWritersLoss).
[[noreturn]] void RunInTheWritersProcess(s_Writer& writer, int gone, pid_t program) {
    writerProcess = ::getpid();
    writersProgram = program;
    // Its files are the program's: a start tells what it leaves by the program's mark.
    Cpp_SafeOutputFile::NameFilesAs(program);
    writerReport = writer.report;
    KeepOnly(writer.job.keep, gone);
    ::setsid();
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&ending, signal);
    pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
    // The ending's memory, whatever the thread used: the allocator's locks may have been held by
    // another thread at the fork.
    UseEndingMemoryInThisThread(nullptr, 0);
    writer.job.run(writer.job.context, *writer.report);
    ::_exit(0);
}

// Tells the hand-over (HandToAPlaceWriter) that the writer's process was forked, or that the
// writer writes in its thread.
void TellTheHandOver(s_PlaceReport& report) {
    report.forked = 1;
    platform::WakeWordWaiters(report.forked, kShared);
}

// The job of a writer, from a process of its own, waited for until it ended (the end of a pipe
// that only it holds tells that, whatever the action of SIGCHLD); in this thread where the job
// asks it, or no process can be had.
void RunTheJob(s_Writer& writer) {
    if (writer.job.inThread) {
        TellTheHandOver(*writer.report);
        writer.job.run(writer.job.context, *writer.report);
        return;
    }
    int gone[2] = {-1, -1};
    const pid_t program = ::getpid();
    const bool piped = ::pipe2(gone, O_CLOEXEC) == 0;
    const pid_t child = piped ? ForkWithTheEndingMemoryWhole() : -1;
    if (child == 0) {
        ::close(gone[0]);
        RunInTheWritersProcess(writer, gone[1], program);
    }
    TellTheHandOver(*writer.report);
    if (child < 0) {
        if (piped) ::close(gone[0]), ::close(gone[1]);
        writer.job.run(writer.job.context, *writer.report);
        return;
    }
    writer.process = child;
    ::close(gone[1]);
    char byte = 0;
    while (::read(gone[0], &byte, 1) != 0 && errno == EINTR) {}
    ::close(gone[0]);
    writer.process = 0;
    while (writer.signalling.load() != 0) {}
    int status = 0;
    pid_t waited = -1;
    while ((waited = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {}
    s_PlaceReport& report = *writer.report;
    if (report.state.load() != 0) return;
    // Ended before it said how the place went (killed from outside): the place did not take it.
    char words[64] = "its writer ended";
    if (waited == child && WIFSIGNALED(status))
        std::snprintf(words, sizeof words, "its writer was ended by signal %d", WTERMSIG(status));
    CopyText(report.failure, sizeof report.failure, words);
    report.state = 2;
    TellTheEnding(report);
}

// The thread of a writer: signals go to the program's other threads (here one would cut a system
// call short); a fault of its own ends it as in the ending's thread.
void* Writer(void* argument) {
    s_Writer& writer = *static_cast<s_Writer*>(argument);
    sigset_t all;
    sigfillset(&all);
    for (const int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS})
        sigdelset(&all, fault);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    for (;;) {
        char byte = 0;
        const ssize_t n = ::read(writer.wake[0], &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Stopped (StopPlaceWriters).
            ::close(writer.wake[0]);
            writer.running = false;
            return nullptr;
        }
        if (writer.job.endingMemory) UseEndingMemoryInThisThread(nullptr, 0);
        RunTheJob(writer);
        if (writer.job.endingMemory) StopUsingEndingMemoryInThisThread();
        writer.busy = false;
    }
}

}  // namespace
}  // namespace place_writers

void MakePlaceWriters() {
    using namespace place_writers;
    if (writersProcess.load() == ::getpid()) return;
    const bool ours = slotsProcess.load() == ::getpid();
    for (s_Writer& writer : writers) {
        // A thread of the writers stopped before that still writes keeps its slot. A forked
        // child's copies are its parent's: none of their threads is here.
        if (ours && writer.running.load()) continue;
        writer.running = false;
        writer.wake[0] = writer.wake[1] = -1;
        writer.busy = true;
        // A report of its own: one a forked child inherited is shared with its parent.
        if (writer.report != nullptr) ::munmap(writer.report, kReportAndRingBytes);
        writer.report = nullptr;
        void* page = ::mmap(nullptr, kReportAndRingBytes, PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED) continue;
        writer.report = new (page) s_PlaceReport;
        if (::pipe2(writer.wake, O_CLOEXEC) != 0) continue;
        writer.running = true;
        if (platform::StartDetachedThread(Writer, &writer, kWriterStack)) {
            writer.busy = false;
        } else {
            writer.running = false;
            ::close(writer.wake[0]);
            ::close(writer.wake[1]);
            writer.wake[0] = writer.wake[1] = -1;
        }
    }
    for (auto& report : left) report = nullptr;
    slotsProcess = ::getpid();
    writersProcess = ::getpid();
}

void StopPlaceWriters() {
    using namespace place_writers;
    if (writersProcess.load() != ::getpid()) return;
    writersProcess = 0;
    // Each thread ends once it has nothing more to do.
    for (s_Writer& writer : writers) {
        if (writer.wake[1] >= 0) ::close(writer.wake[1]);
        writer.wake[1] = -1;
    }
}

bool HasPlaceWriters() { return place_writers::writersProcess.load() == ::getpid(); }

s_PlaceReport* HandToAPlaceWriter(const s_PlaceJob& job) {
    using namespace place_writers;
    if (!HasPlaceWriters()) return nullptr;
    for (s_Writer& writer : writers) {
        bool free = false;
        if (!writer.busy.compare_exchange_strong(free, true)) continue;
        s_PlaceReport& report = *writer.report;
        report.bytes = 0;
        report.textBytes = -1;
        report.streamPut = report.streamTaken = 0;
        report.streamEnded = report.writerWaits = report.endingWaits = 0;
        report.state = 0;
        report.keeper = 0;
        report.forked = 0;
        report.folderRefused = false;
        report.placed = {};
        report.written[0] = report.failure[0] = report.lostCause[0] = '\0';
        report.lostSignal = report.lostStatus = 0;
        writer.job = job;
        const char byte = 1;
        if (::write(writer.wake[1], &byte, 1) == 1) {
            const long long until = EndingClockMilliseconds() + kForkMilliseconds;
            for (long long now = EndingClockMilliseconds();
                 report.forked.load() == 0 && now < until; now = EndingClockMilliseconds())
                platform::WaitWhileWordIs(report.forked, 0, static_cast<int>(until - now), kShared);
            return writer.report;
        }
        writer.busy = false;
    }
    return nullptr;
}

void TellTheEnding(s_PlaceReport& report) {
    platform::WakeWordWaiters(report.state, place_writers::kShared);
}

void WaitForTheReport(const s_PlaceReport& report, int milliseconds) {
    platform::WaitWhileWordIs(report.state, 0, milliseconds, place_writers::kShared);
}

void WaitForTheWritersEnd(const s_PlaceReport* report, int milliseconds) {
    using namespace place_writers;
    for (s_Writer& writer : writers) {
        if (writer.report != report) continue;
        const timespec pause{0, 10 * 1000000L};
        for (int waited = 0; writer.process.load() != 0 && waited < milliseconds; waited += 10)
            ::nanosleep(&pause, nullptr);
    }
}

void LeavePlaceToItsWriter(s_PlaceReport* report) {
    using namespace place_writers;
    for (s_Writer& writer : writers) {
        if (writer.report != report) continue;
        for (auto& place : left) {
            s_Writer* none = nullptr;
            if (place.compare_exchange_strong(none, &writer)) return;
        }
    }
}

void NoteKeptElsewhere() {
    using namespace place_writers;
    for (auto& place : left) {
        s_Writer* writer = place.exchange(nullptr);
        if (writer == nullptr) continue;
        // A writer that has not put its file in place yet has nothing more to do: its process
        // ends now, wherever it waits (a request that a share's server took ends it once
        // answered), and what it leaves is the next start's (app/recovery_marks.h).
        int undecided = 0;
        if (!writer->report->keeper.compare_exchange_strong(undecided, 2)) continue;
        ++writer->signalling;
        if (const pid_t process = writer->process.load(); process > 0) ::kill(process, SIGKILL);
        --writer->signalling;
    }
}

char* StreamRingOf(const s_PlaceReport& report) {
    return const_cast<char*>(reinterpret_cast<const char*>(&report)) + place_writers::kReportBytes;
}

bool TheWritersProgramEnded() {
    return InAPlaceWriterProcess() && ::getppid() != place_writers::writersProgram;
}

bool InAPlaceWriterProcess() {
    const pid_t writer = place_writers::writerProcess.load();
    return writer != 0 && writer == ::getpid();
}

void NoteTheWritersLoss(const char* cause, int signal, int status) {
    using namespace place_writers;
    if (!InAPlaceWriterProcess() || writerReport == nullptr) return;
    s_PlaceReport& report = *writerReport;
    int writing = 0;
    if (report.state.load() != 0) return;
    CopyText(report.lostCause, sizeof report.lostCause, cause);
    report.lostSignal = signal;
    report.lostStatus = status;
    report.state.compare_exchange_strong(writing, 3);
    TellTheEnding(report);
}

void EndThePlaceWriterOnExit(const char* call, int status) {
    char cause[64];
    std::snprintf(cause, sizeof cause, "%s(%d) in a library", call, status);
    NoteTheWritersLoss(cause, 0, status != 0 ? status : 1);
    ::_exit(status);
}

void WriteFromAProcessOfItsOwn(int fd, const char* text) {
    if (fd < 0) return;
    const pid_t child = ::_Fork();
    if (child != 0) return;
    place_writers::KeepOnly(fd, fd);
    platform::WriteWhole(fd, text);
    ::_exit(0);
}

}  // namespace app
