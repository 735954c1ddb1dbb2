// The writers of the ending's places: a job handed over runs in a process forked for it (or in
// the writer's thread, where it asks so), and the ring through which the ending streams a text
// to it.

#include "app/place_writers.h"
#include "app/stream_ring.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include <poll.h>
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

// The byte at of a streamed test text: no period that a part's length or the ring's size shares.
char TextByte(long long at) { return static_cast<char>((at * 7 + at / 4099) & 0xff); }

// The streamed text's length, and where a job tells what it took (a pipe's end).
long long g_textBytes = 0;
int g_tell = -1;

// The job: takes the stream whole, byte by byte as made: 1 where it was whole and the same.
void TakeTheText(void* /*context*/, app::s_PlaceReport& report) {
    const TextParts parts = app::RingParts(report);
    long long at = 0;
    bool same = true;
    std::string_view part;
    bool whole = false;
    while ((whole = parts(part)) && !part.empty())
        for (const char byte : part) same = same && byte == TextByte(at++);
    report.state = whole && same && at == g_textBytes ? 1 : 2;
    app::TellTheEnding(report);
}

// Streams the test text of bytes through the ring of report, in pieces of piece bytes.
void SendTheText(app::RingSender& sender, long long bytes, std::size_t piece) {
    std::string part;
    for (long long at = 0; at < bytes;) {
        part.clear();
        for (std::size_t i = 0; i < piece && at + static_cast<long long>(i) < bytes; ++i)
            part += TextByte(at + static_cast<long long>(i));
        for (std::size_t from = 0; from < part.size();) {
            const std::size_t put = sender.Put(part.data() + from, part.size() - from);
            from += put;
            if (put == 0) sender.WaitForRoom(20);
        }
        at += static_cast<long long>(part.size());
    }
}

// A text three and a half times the ring, in pieces of odd sizes, reaches the writer whole and in
// order, whether it writes in its thread (a local disk) or from a process of its own (a share):
// the ending waits for room as the ring fills, and the writer, asleep on an empty ring, is woken.
TEST(StreamRing, ATextBiggerThanTheRingReachesItsWriterWholeInAThreadOrAProcess) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        app::MakePlaceWriters();
        g_textBytes = static_cast<long long>(app::kStreamRingBytes) * 7 / 2;
        int failed = 0;
        for (const bool inThread : {true, false}) {
            for (const std::size_t piece : {std::size_t{65521}, std::size_t{1} << 21}) {
                app::s_PlaceReport* report =
                    app::HandToAPlaceWriter({TakeTheText, nullptr, -1, false, inThread});
                if (report == nullptr) ::_exit(3);
                app::RingSender sender(*report);
                SendTheText(sender, g_textBytes, piece);
                sender.End(true);
                for (int waited = 0; report->state.load() == 0 && waited < 10000; waited += 100)
                    app::WaitForTheReport(*report, 100);
                failed = failed * 4 + report->state.load();
                app::WaitForTheWritersEnd(report, 5000);
            }
        }
        app::StopPlaceWriters();
        ::_exit(failed == 0b01010101 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << status << " (1: a text did not reach its writer whole; 3: no writer)";
}

// The job: tells its process's number, then 'w' where it took the stream whole, 'c' where cut.
void TellHowTheStreamEnded(void* /*context*/, app::s_PlaceReport& report) {
    const pid_t self = ::getpid();
    if (::write(g_tell, &self, sizeof self) != sizeof self) return;
    const TextParts parts = app::RingParts(report);
    std::string_view part;
    bool whole = false;
    while ((whole = parts(part)) && !part.empty()) {}
    const char said = whole ? 'w' : 'c';
    if (::write(g_tell, &said, 1) != 1) return;
    report.state = 1;
    app::TellTheEnding(report);
}

// A writer's process takes its stream as whole only where the ending ended it whole: where the
// ending cut it short, and where the program ended before it ended the stream (a SIGKILL at a
// logout's end), the text is cut (its file removed) and the process ends. A writer that waited
// for the rest of a text whose program had ended stayed for good.
TEST(StreamRing, AWriterTakesItsTextAsCutWhereTheEndingOrItsProgramEndedItShort) {
    const struct {
        const char* name;
        int end;  // 0: the stream ended whole, 1: cut short by the ending, 2: the program ended
        char said;
    } cases[] = {{"whole", 0, 'w'}, {"cut by the ending", 1, 'c'}, {"the program ended", 2, 'c'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int tell[2];
        ASSERT_EQ(::pipe(tell), 0);
        const pid_t program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            ::close(tell[0]);
            g_tell = tell[1];
            app::MakePlaceWriters();
            app::s_PlaceReport* report =
                app::HandToAPlaceWriter({TellHowTheStreamEnded, nullptr, tell[1], false, false});
            if (report == nullptr) ::_exit(3);
            app::RingSender sender(*report);
            SendTheText(sender, static_cast<long long>(app::kStreamRingBytes) / 2 + 12345, 4096);
            if (c.end == 2) ::_exit(0);
            sender.End(c.end == 0);
            for (int waited = 0; report->state.load() == 0 && waited < 10000; waited += 100)
                app::WaitForTheReport(*report, 100);
            app::WaitForTheWritersEnd(report, 5000);
            ::_exit(0);
        }
        ::close(tell[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(program, &status, 0), program);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // Its process's number, then what it said, each within seconds.
        const auto readWithin = [fd = tell[0]](void* into, std::size_t size) {
            pollfd in{fd, POLLIN, 0};
            return ::poll(&in, 1, 5000) == 1 &&
                   ::read(fd, into, size) == static_cast<ssize_t>(size);
        };
        pid_t writer = 0;
        char said = 0;
        if (readWithin(&writer, sizeof writer) && !readWithin(&said, 1)) said = 0;
        EXPECT_EQ(said, c.said);
        // A writer that waits for good is not left behind.
        if (said == 0 && writer > 0) ::kill(writer, SIGKILL);
        ::close(tell[0]);
    }
}

}  // namespace
