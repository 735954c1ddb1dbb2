// The temporary files of saves in a home shared by several machines: each names the machine that
// writes it, and only that machine judges whether its writer has ended; another machine's, or one
// of the older form without the machine, stays unless nothing has touched it for a day.

#include "platform/files_in_progress.h"
#include "platform/safe_output_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool SaveText(const fs::path& target, const char* text) {
    Cpp_SafeOutputFile out;
    if (!out.Open(target)) return false;
    std::fputs(text, out.File());
    return out.Commit();
}

// A save of target by another machine: a process in a pid namespace of its own (as the same
// host name and machine id seen from another machine's side of a shared home), held in the flush
// of its text to the disk until Release. Its process number there is pid where it may be chosen
// (a number that no process has here, as another machine's usually), else 2. Its writer's status
// is its exit status: 0 when its save succeeded.
class OtherMachineSave {
public:
    OtherMachineSave(const fs::path& target, pid_t pid) {
        if (::pipe(held_) != 0 || ::pipe(release_) != 0) return;
        pid_ = ::fork();
        if (pid_ != 0) {
            ::close(held_[1]);
            ::close(release_[0]);
            char answer = 0;
            if (::read(held_[0], &answer, 1) == 1 && answer == 'h') started_ = true;
            if (!started_) refusal_ = answer == 'n' ? "unshare(CLONE_NEWPID) refused" : "no save";
            return;
        }
        // Nothing it relies on comes from the test's process: the default actions, no signal
        // blocked.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE})
            ::signal(signal, SIG_DFL);
        ::close(held_[0]);
        ::close(release_[1]);
        if (::unshare(CLONE_NEWPID) != 0) {
            [[maybe_unused]] auto n = ::write(held_[1], "n", 1);
            ::_exit(3);
        }
        const pid_t init = ::fork();
        if (init != 0) {
            int status = 0;
            if (init < 0 || ::waitpid(init, &status, 0) != init) ::_exit(4);
            ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 5);
        }
        // The first process of the namespace: it chooses the next number.
        if (const int fd = ::open("/proc/sys/kernel/ns_last_pid", O_WRONLY | O_CLOEXEC); fd >= 0) {
            const std::string last = std::to_string(pid - 1);
            [[maybe_unused]] auto n = ::write(fd, last.data(), last.size());
            ::close(fd);
        }
        const pid_t writer = ::fork();
        if (writer == 0) {
            Cpp_SafeOutputFile::SetSyncFunction([this](int fd) {
                struct stat st {};
                if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
                    char byte = 0;
                    [[maybe_unused]] auto n = ::write(held_[1], "h", 1);
                    [[maybe_unused]] auto m = ::read(release_[0], &byte, 1);
                }
                return ::fsync(fd);
            });
            ::_exit(SaveText(target, "their text\n") ? 0 : 1);
        }
        int status = 0;
        if (writer < 0 || ::waitpid(writer, &status, 0) != writer) ::_exit(4);
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 5);
    }
    ~OtherMachineSave() { Release(); }
    OtherMachineSave(const OtherMachineSave&) = delete;
    OtherMachineSave& operator=(const OtherMachineSave&) = delete;

    // Whether its save is held now; when not, why.
    bool Started() const { return started_; }
    const std::string& Refusal() const { return refusal_; }
    // Lets the save go on, and its exit status once it ends.
    int Release() {
        if (pid_ <= 0) return -1;
        ::close(release_[1]);
        ::close(held_[0]);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    int held_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool started_ = false;
    std::string refusal_;
};

// Regression: instance B's save (and open) of a document removed the temporary file of instance
// A's save in progress on another machine, which then failed ("No such file or directory"). A
// file in progress of another machine stays through this machine's save of the same document and
// every clean-up, and its save completes.
TEST(FilesInProgress, AnotherMachinesSaveHoldsThroughThisMachinesSaveAndCleanUps) {
    testsupport::TempDir dir;
    const fs::path document = dir.Path() / "slope.preinput-kliven";
    testsupport::WriteFile(document, "the first text\n");
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    OtherMachineSave other(document, ended);
    if (!other.Started()) GTEST_SKIP() << "no pid namespace of its own: " << other.Refusal();
    const std::vector<std::string> theirs = FolderNames(dir.Path());
    ASSERT_EQ(theirs.size(), 2u);
    // Of another machine: not the name this machine would give the same process number.
    ASSERT_NE(theirs[0], platform::TemporaryFileName(document.filename().string(), ended));
    ASSERT_NE(theirs[0], document.filename().string());

    ASSERT_TRUE(SaveText(document, "our text\n"));
    EXPECT_EQ(platform::RemoveStaleTemporaryFiles(document), 0);
    EXPECT_EQ(
        platform::RemoveStaleTemporaryFilesIn(dir.Path(), [](const std::string&) { return true; }),
        0);
    EXPECT_EQ(FolderNames(dir.Path()), theirs);
    EXPECT_EQ(testsupport::ReadFile(document), "our text\n");

    EXPECT_EQ(other.Release(), 0);
    EXPECT_EQ(testsupport::ReadFile(document), "their text\n");
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{document.filename().string()});
}

// Which temporary files a clean-up removes: this machine's of a writer that has ended; another
// machine's and those of the older form (no machine) only once untouched for a day, whatever
// their process number means here. Both clean-ups, of one file's and of a folder's, judge alike.
TEST(FilesInProgress, OnlyThisMachinesEndedWritersAndDayOldFilesAreRemoved) {
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string machine = platform::MachineCode();
    ASSERT_EQ(machine.size(), 8u);
    ASSERT_EQ(machine.find_first_not_of("0123456789abcdef"), std::string::npos) << machine;
    const std::string other = machine == "0badc0de" ? "0badc0df" : "0badc0de";
    const std::string doc = "slope.preinput-kliven";
    const pid_t waiting = ::fork();
    if (waiting == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(waiting, 0);
    struct s_End {
        pid_t pid;
        ~s_End() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } endWaiting{waiting};
    // The older form shortened a long name to 222 bytes, a code of the whole name at its end.
    const std::string longDoc = std::string(239, 'x') + ".preinput-kliven";
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : longDoc) hash = (hash ^ c) * 16777619u;
    char code[9];
    std::snprintf(code, sizeof code, "%08x", static_cast<unsigned>(hash));
    const std::string olderLong = longDoc.substr(0, 213) + "~" + code;
    const std::string dead = std::to_string(ended);
    const std::string live = std::to_string(waiting);
    using std::chrono::hours;
    struct s_Case {
        std::string name;
        hours age;
        bool removed;
    };
    const s_Case cases[] = {
        {platform::TemporaryFileName(doc, ended), hours(0), true},
        {platform::TemporaryFileName(doc, ended, 2), hours(0), true},
        {platform::TemporaryFileName(doc, waiting), hours(30), false},
        {"." + doc + "." + dead + "@" + other + ".dravonet-save", hours(0), false},
        {"." + doc + "." + dead + "-2@" + other + ".dravonet-save", hours(23), false},
        {"." + doc + "." + live + "-3@" + other + ".dravonet-save", hours(25), true},
        {"." + doc + "." + dead + ".dravonet-save", hours(0), false},
        {"." + doc + "." + live + "-2.dravonet-save", hours(25), true},
        {"." + doc + "." + dead + "@" + other + "x.dravonet-save", hours(48), false},
    };
    for (const bool ofTheFolder : {false, true}) {
        SCOPED_TRACE(ofTheFolder ? "the folder's clean-up" : "the file's clean-up");
        testsupport::TempDir dir;
        std::vector<std::string> kept;
        int removed = 0;
        const auto make = [&](const std::string& name, hours age, bool goes) {
            testsupport::WriteFile(dir.Path() / name, "part of a save\n");
            fs::last_write_time(dir.Path() / name, fs::file_time_type::clock::now() - age);
            if (goes)
                ++removed;
            else
                kept.push_back(name);
        };
        for (const s_Case& c : cases) make(c.name, c.age, c.removed);
        if (!ofTheFolder) make("." + olderLong + "." + dead + ".dravonet-save", hours(25), true);
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(ofTheFolder
                      ? platform::RemoveStaleTemporaryFilesIn(
                            dir.Path(), [&](const std::string& name) { return name == doc; })
                      : platform::RemoveStaleTemporaryFiles(dir.Path() / doc) +
                            platform::RemoveStaleTemporaryFiles(dir.Path() / longDoc),
                  removed);
        EXPECT_EQ(FolderNames(dir.Path()), kept);
    }
}

}  // namespace
