#pragma once
// Threads that do for the ending what may wait on a share (a look at a folder's file system, at
// the recovery file that was opened, the writing of the debug file's lines and of the settings),
// so that a share that stops answering holds one of them and never the ending. They are made as
// the ending's handlers are set up, as the watchdog is (app/fatal_ending.h): a fault's ending
// cannot make a thread (the code that failed may hold what a new thread needs), and sleep until
// the ending hands them a job. The ending waits for a job a bounded time, then goes on without
// it; the job is left to its thread, which may still finish it.
//
//     MakeEndingHelpers();                              // at the set-up of the handlers
//     auto* job = new s_MyJob;                          // an s_EndingJob
//     if (RunInTime(job, 2000)) { /* done: its results */ delete job; }
//     // else: left to its thread, never freed

#include <atomic>

namespace app {

// A job for a helper: Run does it, with the memory the thread that handed it over had (the
// ending's, app/ending_memory.h, in an ending). All it uses must stay while it may run: a job not
// done in time is never freed.
class s_EndingJob {
public:
    virtual ~s_EndingJob() = default;
    virtual void Run() = 0;

    // Waiting for a helper, being done, done, or given up before a helper took it.
    static constexpr int kWaiting = 0;
    static constexpr int kRunning = 1;
    static constexpr int kDone = 2;
    static constexpr int kGivenUp = 3;
    std::atomic<int> state{kWaiting};
    bool endingMemory = false;
};

// Makes the helpers of this process, unless they are there. At the set-up of the ending's
// handlers; in a process that has none (a test's, a forked child), the first job makes them.
void MakeEndingHelpers();

// Hands the job to a helper; true once it is done, false when it was not done within
// milliseconds (or no helper could be had): then it is left to its helper, which may do it later,
// or to none. The caller waits meanwhile, and the watchdog counts the wait as progress.
bool RunInTime(s_EndingJob* job, int milliseconds);

// Hands the job to a helper without waiting for it: a question asked before the ending (a
// folder's file system), whose answer the job keeps. False when no helper could be had.
bool StartJob(s_EndingJob* job);

// Whether the calling thread waits for a helper's job now (or any thread does): the watchdog
// counts it as progress, as it counts the wait for a place's thread.
bool WaitingForAnEndingHelper();

// Milliseconds of the monotonic clock.
long long EndingClockMilliseconds();

// Waits until done() or until the monotonic clock reaches deadline (milliseconds), looking as
// each job of a helper is done, and every 10 ms; whether done() came. Counted as a wait for a
// helper.
template <typename Done>
bool WaitForHelper(const Done& done, long long deadline);

namespace ending_helpers_detail {
void NoteWaiting(bool waits);
// The count of the jobs done so far, and a pause until it is no longer jobsDoneBefore (10 ms at
// the most).
int JobsDone();
void PauseALittle(int jobsDoneBefore);
}  // namespace ending_helpers_detail

template <typename Done>
bool WaitForHelper(const Done& done, long long deadline) {
    ending_helpers_detail::NoteWaiting(true);
    bool came = false;
    for (;;) {
        // The count first: a job done after the look ends the pause at once.
        const int jobsDone = ending_helpers_detail::JobsDone();
        came = done();
        if (came || EndingClockMilliseconds() >= deadline) break;
        ending_helpers_detail::PauseALittle(jobsDone);
    }
    ending_helpers_detail::NoteWaiting(false);
    return came;
}

}  // namespace app
