#include "app/ending_helpers.h"

#include "app/ending_memory.h"
#include "platform/detached_thread.h"
#include "platform/futex_word.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace app {

namespace {

// Three: one may be held by the home, one by the recovery that was opened, and a third is left.
constexpr int kHelpers = 3;
constexpr std::size_t kHelperStack = std::size_t{1} << 20;

// The process whose helpers these are (a forked child has none of its parent's threads), the pipe
// that hands them the jobs, and whether this process tried to make them.
std::atomic<pid_t> helpersProcess{0};
std::atomic<pid_t> triedInProcess{0};
int jobPipe[2] = {-1, -1};
std::atomic<int> helperWaits{0};
// Counts the jobs done: a wait for a helper (WaitForHelper) wakes as it changes.
std::atomic<int> jobsDone{0};

// A helper's thread: asleep on the pipe until a job comes. Signals go to the program's other
// threads (here one would cut a system call short); a fault of its own ends it as any thread's.
void* HelperThread(void*) {
    sigset_t all;
    sigfillset(&all);
    for (const int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS})
        sigdelset(&all, fault);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    const int in = jobPipe[0];
    for (;;) {
        char word[sizeof(void*)];
        const ssize_t n = ::read(in, word, sizeof word);
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(sizeof word)) return nullptr;
        s_EndingJob* job = nullptr;
        std::memcpy(static_cast<void*>(&job), word, sizeof word);
        if (job == nullptr) return nullptr;
        int expected = s_EndingJob::kWaiting;
        if (!job->state.compare_exchange_strong(expected, s_EndingJob::kRunning))
            continue;  // given up
        const bool endingMemory = job->endingMemory;
        if (endingMemory) UseEndingMemoryInThisThread(nullptr, 0);
        try {
            job->Run();
        } catch (...) {}
        if (endingMemory) StopUsingEndingMemoryInThisThread();
        // The job may be gone the moment it is marked done.
        job->state.store(s_EndingJob::kDone);
        jobsDone.fetch_add(1);
        platform::WakeWordWaiters(jobsDone, platform::e_WordScope::Process);
    }
}

// Whether this process has its helpers, made now where it never tried.
bool HaveHelpers() {
    if (helpersProcess.load() == ::getpid()) return true;
    if (triedInProcess.load() == ::getpid()) return false;
    MakeEndingHelpers();
    return helpersProcess.load() == ::getpid();
}

bool HandToAHelper(s_EndingJob* job) {
    if (!HaveHelpers()) return false;
    job->endingMemory = UsesEndingMemoryInThisThread();
    // The job's address, by one write (atomic on a pipe).
    char word[sizeof(void*)];
    std::memcpy(word, static_cast<const void*>(&job), sizeof word);
    ssize_t n = 0;
    while ((n = ::write(jobPipe[1], word, sizeof word)) < 0 && errno == EINTR) {}
    return n == static_cast<ssize_t>(sizeof word);
}

}  // namespace

namespace ending_helpers_detail {

void NoteWaiting(bool waits) { helperWaits.fetch_add(waits ? 1 : -1); }

int JobsDone() { return jobsDone.load(); }

void PauseALittle(int jobsDoneBefore) {
    platform::WaitWhileWordIs(jobsDone, jobsDoneBefore, 10, platform::e_WordScope::Process);
}

}  // namespace ending_helpers_detail

long long EndingClockMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void MakeEndingHelpers() {
    const pid_t self = ::getpid();
    if (helpersProcess.load() == self) return;
    triedInProcess = self;
    // A pipe of this process's own: one inherited from a parent would hand its jobs to the
    // parent's helpers.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    jobPipe[0] = ends[0];
    jobPipe[1] = ends[1];
    int made = 0;
    for (int i = 0; i < kHelpers; ++i)
        if (platform::StartDetachedThread(HelperThread, nullptr, kHelperStack)) ++made;
    if (made > 0) {
        helpersProcess = self;
    } else {
        ::close(ends[0]);
        ::close(ends[1]);
        jobPipe[0] = jobPipe[1] = -1;
    }
}

bool StartJob(s_EndingJob* job) { return HandToAHelper(job); }

bool RunInTime(s_EndingJob* job, int milliseconds) {
    const long long deadline = EndingClockMilliseconds() + milliseconds;
    if (!HandToAHelper(job)) return false;
    const auto done = [job] { return job->state.load() == s_EndingJob::kDone; };
    if (WaitForHelper(done, deadline)) return true;
    // Not taken yet: no helper takes it any more. Taken: left to its helper.
    int expected = s_EndingJob::kWaiting;
    job->state.compare_exchange_strong(expected, s_EndingJob::kGivenUp);
    return done();
}

bool WaitingForAnEndingHelper() { return helperWaits.load() > 0; }

}  // namespace app
