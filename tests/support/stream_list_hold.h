#pragma once
// The C library's list of streams held by a thread of the test's, as the C library's fork() holds
// it across the system call: while it is held, every fopen, fdopen, fopencookie, tmpfile,
// open_memstream and fclose of another thread waits. The thread lets it go when the test says so,
// or once the seconds given have passed, so that code under test that waited for it goes on and
// the test can tell that it waited.
//
//     testsupport::StreamListHold hold;   // returns once the list is held
//     ... the code under test ...
//     hold.Release();
//     EXPECT_FALSE(hold.Waited());         // let go by the test, not by the time
//
// Nothing the test does while the list is held may open or close a stream either (a
// std::ifstream does: testsupport::ReadFile waits until the list is let go).

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

extern "C" {
// The C library's own (glibc exports them): the lock of the list of streams.
void _IO_list_lock() noexcept;
void _IO_list_unlock() noexcept;
}

namespace testsupport {

class StreamListHold {
public:
    explicit StreamListHold(int seconds = 30) {
        thread_ = std::thread([this, seconds] {
            _IO_list_lock();
            std::unique_lock<std::mutex> lock(mutex_);
            held_ = true;
            changed_.notify_all();
            waited_ = !changed_.wait_for(lock, std::chrono::seconds(seconds),
                                         [this] { return released_; });
            _IO_list_unlock();
        });
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    ~StreamListHold() { Release(); }
    StreamListHold(const StreamListHold&) = delete;
    StreamListHold& operator=(const StreamListHold&) = delete;

    // Lets the list go (once the thread has, this returns).
    void Release() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    // Whether the thread let the list go because its time ran out, not because the test said so.
    bool Waited() const { return waited_; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
    bool waited_ = false;
    std::thread thread_;
};

}  // namespace testsupport
