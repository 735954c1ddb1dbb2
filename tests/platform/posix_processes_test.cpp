#include "platform/posix_processes.h"
#include "support/test_support.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// However busy the cores, a minute at most.
bool WaitUntilEnded(platform::PosixProcesses& processes, int handle) {
    for (int i = 0; i < 6000; ++i) {
        if (!processes.IsRunning(handle)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(PosixProcesses, StartsWithArgumentsInTheWorkingFolder) {
    testsupport::TempDir dir;
    platform::PosixProcesses processes;
    const int handle = processes.Start(
        "/bin/sh", {"-c", "printf '%s|%s' \"$1\" \"$(pwd)\" > out.txt", "sh", "two words"},
        dir.Path());
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(WaitUntilEnded(processes, handle));
    EXPECT_EQ(testsupport::ReadFile(dir.Path() / "out.txt"),
              "two words|" + std::filesystem::canonical(dir.Path()).string());
    processes.Release(handle);
    EXPECT_FALSE(processes.IsRunning(handle));
}

// The program ignores the file-size and broken-pipe signals so that its own writes report "File
// too large" and "Broken pipe"; a program it starts must not inherit that: a write past the limit
// or into a closed pipe ends it as from a shell. The shell's own messages (its word on how the
// command ended) go nowhere, and the limit is only the command's: a standard error that is a
// file already past the limit (the test's output sent to a log) must not end the shell first.
TEST(PosixProcesses, AStartedProgramHasTheUsualFileSizeAndPipeSignals) {
    const struct {
        int signal;
        const char* script;
    } cases[] = {
        {SIGXFSZ, "exec 2>/dev/null; (ulimit -f 1; exec head -c 65536 /dev/zero > big); "
                  "echo $? > status"},
        {SIGPIPE, "exec 2>/dev/null; (yes; echo $? > status) | head -c 1 > /dev/null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        testsupport::TempDir dir;
        platform::PosixProcesses processes;
        struct sigaction ignore {};
        struct sigaction previous {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(c.signal, &ignore, &previous);
        // The started shell's standard error: a file longer than the limit.
        testsupport::WriteFile(dir.Path() / "log", std::string(4096, 'x'));
        const int log = ::open((dir.Path() / "log").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        const int standardError = ::dup(2);
        ::dup2(log, 2);
        const int handle = processes.Start("/bin/sh", {"-c", c.script}, dir.Path());
        ::dup2(standardError, 2);
        ::close(standardError);
        ::close(log);
        sigaction(c.signal, &previous, nullptr);
        ASSERT_GT(handle, 0);
        ASSERT_TRUE(WaitUntilEnded(processes, handle));
        EXPECT_EQ(testsupport::ReadFile(dir.Path() / "status"),
                  std::to_string(128 + c.signal) + "\n");
        processes.Release(handle);
    }
}

// The program sleeps far longer than WaitUntilEnded waits: only its termination ends it in time.
TEST(PosixProcesses, RunsUntilTerminatedAndRefusesMissingPrograms) {
    platform::PosixProcesses processes;
    const int handle = processes.Start("sleep", {"300"}, {});
    ASSERT_GT(handle, 0);
    EXPECT_TRUE(processes.IsRunning(handle));
    processes.Terminate(handle);
    EXPECT_TRUE(WaitUntilEnded(processes, handle));
    processes.Release(handle);
    EXPECT_EQ(processes.Start("/nonexistent/kliven4", {}, {}), 0);
    EXPECT_EQ(processes.Start("sleep", {"1"}, "/nonexistent-folder"), 0);
}

}  // namespace
