#include "platform/posix_processes.h"
#include "support/test_support.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace {

bool WaitUntilEnded(platform::PosixProcesses& processes, int handle) {
    for (int i = 0; i < 500; ++i) {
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

// The program ignores the file-size signal so that its own writes report "File too large"; a
// program it starts must not inherit that: a write past the limit ends it as from a shell.
TEST(PosixProcesses, AStartedProgramHasTheUsualFileSizeSignal) {
    testsupport::TempDir dir;
    platform::PosixProcesses processes;
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previous);
    const int handle = processes.Start(
        "/bin/sh", {"-c", "ulimit -f 1; head -c 65536 /dev/zero > big; echo $? > status"},
        dir.Path());
    sigaction(SIGXFSZ, &previous, nullptr);
    ASSERT_GT(handle, 0);
    ASSERT_TRUE(WaitUntilEnded(processes, handle));
    EXPECT_EQ(testsupport::ReadFile(dir.Path() / "status"), std::to_string(128 + SIGXFSZ) + "\n");
    processes.Release(handle);
}

TEST(PosixProcesses, RunsUntilTerminatedAndRefusesMissingPrograms) {
    platform::PosixProcesses processes;
    const int handle = processes.Start("sleep", {"30"}, {});
    ASSERT_GT(handle, 0);
    EXPECT_TRUE(processes.IsRunning(handle));
    processes.Terminate(handle);
    EXPECT_TRUE(WaitUntilEnded(processes, handle));
    processes.Release(handle);
    EXPECT_EQ(processes.Start("/nonexistent/kliven4", {}, {}), 0);
    EXPECT_EQ(processes.Start("sleep", {"1"}, "/nonexistent-folder"), 0);
}

}  // namespace
