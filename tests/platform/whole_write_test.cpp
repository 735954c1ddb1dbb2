#include "platform/whole_write.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace {

class s_Pipe {
public:
    s_Pipe() { EXPECT_EQ(::pipe2(ends_, O_CLOEXEC), 0); }
    ~s_Pipe() {
        CloseReader();
        CloseWriter();
    }
    s_Pipe(const s_Pipe&) = delete;
    s_Pipe& operator=(const s_Pipe&) = delete;
    int Reader() const { return ends_[0]; }
    int Writer() const { return ends_[1]; }
    void CloseReader() { Close(ends_[0]); }
    void CloseWriter() { Close(ends_[1]); }

    // Fills the pipe up (without waiting): the next write waits for a reader. What it wrote.
    std::size_t Fill() {
        const int flags = ::fcntl(Writer(), F_GETFL);
        ::fcntl(Writer(), F_SETFL, flags | O_NONBLOCK);
        std::size_t filled = 0;
        const char chunk[4096] = {};
        for (ssize_t n = 0; (n = ::write(Writer(), chunk, sizeof chunk)) > 0;)
            filled += static_cast<std::size_t>(n);
        ::fcntl(Writer(), F_SETFL, flags);
        return filled;
    }

    // Reads count bytes, or what there is until the writer's end is closed.
    std::string Read(std::size_t count) {
        std::string text;
        char chunk[4096];
        while (text.size() < count) {
            const std::size_t want = std::min(sizeof chunk, count - text.size());
            const ssize_t n = ::read(Reader(), chunk, want);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            text.append(chunk, static_cast<std::size_t>(n));
        }
        return text;
    }

private:
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int ends_[2] = {-1, -1};
};

// A signal's action for the life of the object, restored after.
class s_SignalAction {
public:
    s_SignalAction(int signal, void (*handler)(int), int flags) : signal_(signal) {
        struct sigaction action {};
        action.sa_handler = handler;
        action.sa_flags = flags;
        sigemptyset(&action.sa_mask);
        sigaction(signal_, &action, &previous_);
    }
    ~s_SignalAction() { sigaction(signal_, &previous_, nullptr); }
    s_SignalAction(const s_SignalAction&) = delete;
    s_SignalAction& operator=(const s_SignalAction&) = delete;

private:
    int signal_;
    struct sigaction previous_ {};
};

std::atomic<int> g_interruptions{0};
void CountInterruption(int) { g_interruptions.fetch_add(1); }

// Whether the thread sleeps (in the kernel: a write to a full pipe), as /proc tells.
bool Sleeps(pid_t thread) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", static_cast<int>(thread));
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) return false;
    char text[512] = {};
    const std::size_t got = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    const std::string stat(text, got);
    const std::size_t end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] == 'S';
}

// Until the condition holds; however busy the cores, a minute at most.
template <typename Condition>
bool WaitUntil(Condition condition) {
    for (int i = 0; i < 6000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(WholeWrite, WritesAllAndNothingMore) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"a line", "dravonet: a line.\n"},
        {"larger than the pipe", std::string(300000, 'x') + "end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_Pipe pipe;
        std::string got;
        std::thread reader([&] { got = pipe.Read(~std::size_t{0}); });
        EXPECT_TRUE(platform::WriteWhole(pipe.Writer(), c.text.data(), c.text.size()));
        pipe.CloseWriter();
        reader.join();
        EXPECT_EQ(got, c.text);
    }
}

TEST(WholeWrite, WritesTheTextUpToItsEnd) {
    s_Pipe pipe;
    const char text[] = "dravonet: the text\0and not this";
    EXPECT_TRUE(platform::WriteWhole(pipe.Writer(), text));
    pipe.CloseWriter();
    EXPECT_EQ(pipe.Read(~std::size_t{0}), "dravonet: the text");
}

// A signal that interrupts the write before it wrote anything (EINTR) and one that interrupts
// it after it wrote a part (a short write) both leave the rest to be written: all of it arrives,
// in order. The signal's action has no SA_RESTART, so that the write returns to the loop. Each
// step waits for the writer to wait in the full pipe, and for the signal's handler to have run.
TEST(WholeWrite, GoesOnAfterAnInterruptionAndAShortWrite) {
    const s_SignalAction counted(SIGUSR2, CountInterruption, 0);
    s_Pipe pipe;
    const std::size_t filled = pipe.Fill();
    ASSERT_GT(filled, 0U);
    std::string text(256 * 1024, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    std::atomic<pid_t> writerId{0};
    std::atomic<bool> done{false};
    bool whole = false;
    // Closes its end when done, so that the reads below end whatever became of the write.
    std::thread writer([&] {
        writerId = static_cast<pid_t>(::gettid());
        whole = platform::WriteWhole(pipe.Writer(), text.data(), text.size());
        done = true;
        pipe.CloseWriter();
    });
    while (writerId.load() == 0) std::this_thread::yield();
    const pthread_t writerThread = writer.native_handle();
    const auto waits = [&] { return done.load() || Sleeps(writerId); };
    const int before = g_interruptions.load();
    const auto interrupt = [&](int count) {
        EXPECT_FALSE(done.load()) << "the write ended before signal " << count;
        if (done.load()) return;
        pthread_kill(writerThread, SIGUSR2);
        EXPECT_TRUE(WaitUntil([&] { return g_interruptions.load() - before == count; }));
    };
    // The pipe is full: the writer waits, having written nothing, when the first signal comes.
    EXPECT_TRUE(WaitUntil(waits));
    interrupt(1);
    // A page read lets it write a part, and wait again with the rest, when the second comes.
    EXPECT_TRUE(WaitUntil(waits));
    std::string got = pipe.Read(4096);
    EXPECT_TRUE(WaitUntil(waits));
    interrupt(2);
    got += pipe.Read(~std::size_t{0});
    writer.join();
    EXPECT_TRUE(whole);
    ASSERT_EQ(got.size(), filled + text.size());
    EXPECT_EQ(got.substr(filled), text);
}

// A write that fails for any reason but an interruption ends the loop with false: the reader is
// gone (EPIPE, with SIGPIPE ignored as the program does), or the descriptor is none.
TEST(WholeWrite, RefusedWritesEndInFalse) {
    const s_SignalAction ignorePipe(SIGPIPE, SIG_IGN, 0);
    s_Pipe pipe;
    pipe.CloseReader();
    errno = 0;
    EXPECT_FALSE(platform::WriteWhole(pipe.Writer(), "lost\n"));
    EXPECT_EQ(errno, EPIPE);
    EXPECT_FALSE(platform::WriteWhole(-1, "nowhere\n"));
    // Nothing refused when there is nothing to write.
    EXPECT_TRUE(platform::WriteWhole(pipe.Writer(), ""));
}

}  // namespace
