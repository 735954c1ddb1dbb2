// The writers of the ending's places: a job handed over runs in a process forked for it.

#include "app/place_writers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A lock that the job takes, as a writer's process takes the allocator's or the C library's.
std::timed_mutex g_lock;

// The job: 1 where it could take the lock, 2 where the lock stayed held in its process.
void TakeTheLock(void* /*context*/, app::s_PlaceReport& report) {
    const bool taken = g_lock.try_lock_for(std::chrono::seconds(3));
    if (taken) g_lock.unlock();
    report.state = taken ? 1 : 2;
    app::TellTheEnding(report);
}

// The ending takes locks as soon as it has handed a place over (it makes the text to stream
// there, and allocates): the writer's process is forked before, so none of them is held in it
// for good. Forked while the ending held the allocator's lock, a writer's process waited for
// that lock for good, and the place was given up after seconds as a share that does not answer.
TEST(PlaceWriters, ALockTheEndingTakesAfterTheHandOverIsNotHeldInTheWritersProcess) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The writers are made in this process, whose threads are its own.
        app::MakePlaceWriters();
        // A few hand-overs: the fork and the lock race, and without the wait the lock wins most.
        int state = 1;
        for (int round = 0; round < 3 && state == 1; ++round) {
            app::s_PlaceReport* report = app::HandToAPlaceWriter({TakeTheLock, nullptr});
            if (report == nullptr) ::_exit(3);
            {
                const std::lock_guard held(g_lock);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
            for (int waited = 0; report->state.load() == 0 && waited < 10000; waited += 100)
                app::WaitForTheReport(*report, 100);
            state = report->state.load();
            // The writer is free again once its process ended.
            app::WaitForTheWritersEnd(report, 5000);
        }
        app::StopPlaceWriters();
        ::_exit(state);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1) << "1: the job took the lock; 2: the lock stayed held in "
                                         "the writer's process; 3: no writer; 0: no answer";
}

}  // namespace
