#include "core/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/interposed_file_calls.h"
#include "support/run_as_user.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

class DebugFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_DATA_HOME", dir_.Path().c_str(), 1);
        fs::create_directories(File().parent_path());
    }
    void TearDown() override {
        Cpp_FileIO::CloseDebugFile();
        unsetenv("XDG_DATA_HOME");
    }
    fs::path File() const { return dir_.Path() / "dravonet" / "debug.out"; }
    testsupport::TempDir dir_;
};

constexpr std::size_t kBound = std::size_t{1} << 20;

// What body returns, run in a child process as a start of the program is; "did not end within N
// s" when it does not end by then (it is killed), so that a start that waits fails the test
// instead of holding it.
std::string InAChildWithin(int seconds, const std::function<std::string()>& body) {
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "no child";
    if (pid == 0) {
        ::close(ends[0]);
        const std::string text = body();
        const bool written =
            ::write(ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ::close(ends[0]);
            return "did not end within " + std::to_string(seconds) + " s";
        }
        ::usleep(10000);
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child ended with status " + std::to_string(status);
    return text;
}

// A start that writes one line: "written", or why the debug file was not opened.
std::string StartAndWriteALine() {
    if (!Cpp_FileIO::OpenDebugFile()) return "not opened: " + Cpp_FileIO::DebugFileFailure();
    std::fprintf(Cpp_FileIO::DebugOutputFile(), "This start's line.\n");
    Cpp_FileIO::CloseDebugFile();
    return "written";
}

// One start of the program: opens the debug file and writes a line for each byte that commands
// hands it, answering with the byte once the line is out, until it reads 'q'.
pid_t StartWriting(int commands, int answers, const std::string& name) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (!Cpp_FileIO::OpenDebugFile()) ::_exit(2);
    for (char step = 0; ::read(commands, &step, 1) == 1 && step != 'q';) {
        std::fprintf(Cpp_FileIO::DebugOutputFile(), "%s line %c\n", name.c_str(), step);
        if (::write(answers, &step, 1) != 1) ::_exit(3);
    }
    ::_exit(0);
}

// Two instances with one data folder, started one after the other and writing in turn: every
// line of both is there, whole and in the order written; the first one's ending line among them
// is not lost to the second one's start.
TEST_F(DebugFileTest, InstancesSharingTheDataFolderKeepEachOthersLines) {
    testsupport::WriteFile(File(), "An earlier run's line.\n");
    int toA[2], toB[2], done[2];
    ASSERT_EQ(::pipe(toA), 0);
    ASSERT_EQ(::pipe(toB), 0);
    ASSERT_EQ(::pipe(done), 0);
    const auto step = [&](int to, char what) {
        char answer = 0;
        ASSERT_EQ(::write(to, &what, 1), 1);
        ASSERT_EQ(::read(done[0], &answer, 1), 1);
        EXPECT_EQ(answer, what);
    };
    const pid_t a = StartWriting(toA[0], done[1], "Instance A's");
    step(toA[1], '1');
    const pid_t b = StartWriting(toB[0], done[1], "Instance B's");
    step(toB[1], '1');
    step(toA[1], '2');
    step(toB[1], '2');
    step(toA[1], 'E');
    for (const int to : {toA[1], toB[1]}) EXPECT_EQ(::write(to, "q", 1), 1);
    for (const int fd : {toA[0], toA[1], toB[0], toB[1], done[0], done[1]}) ::close(fd);
    for (const pid_t child : {a, b}) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(testsupport::ReadFile(File()), "An earlier run's line.\n"
                                             "Instance A's line 1\n"
                                             "Instance B's line 1\n"
                                             "Instance A's line 2\n"
                                             "Instance B's line 2\n"
                                             "Instance A's line E\n");
}

// The file is bounded: one past 1 MiB at a start is moved aside whole to debug.out.old (over the
// older one there), and the start writes a new one; one at the bound is appended to.
TEST_F(DebugFileTest, AFileGrownPastItsBoundIsMovedAsideAtAStart) {
    constexpr std::size_t kBound = std::size_t{1} << 20;
    struct s_Case {
        std::size_t size;
        bool movedAside;
    };
    for (const s_Case c : {s_Case{kBound, false}, s_Case{kBound + 1, true}}) {
        SCOPED_TRACE(c.size);
        const std::string before = std::string(c.size - 1, 'x') + "\n";
        testsupport::WriteFile(File(), before);
        testsupport::WriteFile(File().string() + ".old", "The older lines.\n");
        ASSERT_TRUE(Cpp_FileIO::OpenDebugFile());
        std::fprintf(Cpp_FileIO::DebugOutputFile(), "This start's line.\n");
        Cpp_FileIO::CloseDebugFile();
        EXPECT_EQ(testsupport::ReadFile(File()),
                  (c.movedAside ? std::string() : before) + "This start's line.\n");
        EXPECT_EQ(testsupport::ReadFile(File().string() + ".old"),
                  c.movedAside ? before : "The older lines.\n");
    }
}

// Regression: on a home that refuses flock (NFS without its lock service: ENOLCK) a debug file
// past its bound kept every start from opening it, and a lock held by another instance would
// hold a start for as long. The move aside is given up within a moment, and the start appends
// its lines to the file as it is.
TEST_F(DebugFileTest, AStartThatCannotLockTheMoveAsideAppendsToTheFileAsItIs) {
    const std::string before = std::string(kBound, 'x') + "\n";
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "flock refused" : "lock held by another instance");
        testsupport::WriteFile(File(), before);
        fs::remove(File().string() + ".old");
        testsupport::InterposedFileCalls calls;
        if (refused) calls.RefuseFlock(ENOLCK);
        const int holder = ::open(File().c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        if (!refused) {
            ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        }
        // A moment, on busy cores under the sanitizers too; a wait for the lock is for ever.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(InAChildWithin(30, StartAndWriteALine), "written");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        ::close(holder);
        EXPECT_EQ(testsupport::ReadFile(File()), before + "This start's line.\n");
        EXPECT_FALSE(fs::exists(File().string() + ".old"));
    }
}

// A read-only file past its bound, in a folder the user may write to, is moved aside as any other
// (the rename is the folder's), and the start's lines go to the new one. As the unprivileged user
// when the tests run as root, to whom a read-only file is no obstacle.
TEST_F(DebugFileTest, AReadOnlyFilePastItsBoundIsMovedAside) {
    const testsupport::UserFolder home;
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    const fs::path file = home.Path() / "dravonet" / "debug.out";
    fs::create_directories(file.parent_path());
    const std::string before = std::string(kBound, 'x') + "\n";
    testsupport::WriteFile(file, before);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    testsupport::GiveToUser(home.Path());
    const std::optional<std::string> result = testsupport::RunAsUser(StartAndWriteALine);
    if (!result) GTEST_SKIP() << "the rights of uid 65534 could not be taken";
    EXPECT_EQ(*result, "written");
    EXPECT_EQ(testsupport::ReadFile(file), "This start's line.\n");
    EXPECT_EQ(testsupport::ReadFile(file.string() + ".old"), before);
}

// Regression: on a file system that refuses an open for appending (smbnetfs answers EIO, and
// fails the share's other calls for seconds after it) the debug file stayed empty, and the start's
// look at a document on the share failed. The file is opened for writing and made to append once
// open, which the file system is not asked: the start's line goes after the lines there.
TEST_F(DebugFileTest, AFileSystemThatRefusesAppendingOpensStillTakesTheLines) {
    for (const int error : {EIO, EOPNOTSUPP}) {
        SCOPED_TRACE(error);
        testsupport::WriteFile(File(), "An earlier run's line.\n");
        testsupport::InterposedFileCalls calls;
        calls.RefuseAppendOpens(error);
        EXPECT_EQ(InAChildWithin(30, StartAndWriteALine), "written");
        EXPECT_EQ(testsupport::ReadFile(File()), "An earlier run's line.\nThis start's line.\n");
    }
}

// Regression: a debug.out that was a named pipe held the start in open() for good; one that was
// a symbolic link had the lines appended to the file it named, a file of the user's. None is
// opened, the start goes on at once, what is said says why, and the user's file stays as it was.
TEST_F(DebugFileTest, AFileThatCannotBeAppendedToIsNotOpenedAndTheStartSaysWhy) {
    const fs::path users = dir_.Path() / "users-own.txt";
    const struct {
        const char* name;
        void (*make)(const fs::path& file, testsupport::InterposedFileCalls& calls);
        const char* reason;
    } cases[] = {
        {"named pipe",
         [](const fs::path& file, testsupport::InterposedFileCalls&) {
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         "it is a named pipe (FIFO), not a regular file"},
        {"symbolic link to a file of the user's",
         [](const fs::path& file, testsupport::InterposedFileCalls&) {
             fs::create_symlink(file.parent_path().parent_path() / "users-own.txt", file);
         },
         "it is a symbolic link, not a regular file"},
        {"symbolic link to no file yet",
         [](const fs::path& file, testsupport::InterposedFileCalls&) {
             fs::create_symlink(file.parent_path().parent_path() / "nothing-yet.txt", file);
         },
         "it is a symbolic link, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(File());
        testsupport::WriteFile(users, "The user's own line.\n");
        testsupport::InterposedFileCalls calls;
        c.make(File(), calls);
        EXPECT_EQ(InAChildWithin(30, StartAndWriteALine),
                  "not opened: the debug file " + File().string() +
                      " could not be opened for appending (" + c.reason +
                      "); its lines are not kept.");
        EXPECT_EQ(testsupport::ReadFile(users), "The user's own line.\n");
        EXPECT_FALSE(fs::exists(dir_.Path() / "nothing-yet.txt"));
    }
}

// Regression: where the data folder is full (ENOSPC) or the file system refuses appends to the
// file once open (ESPIPE: rclone without its cache), every line of the debug file was lost and
// nothing said so. The first refused line of a run says on stderr that the file's lines are not
// kept, and why, in the words of a refused opening; once only, however many lines follow, in
// this file or the next one the run opens.
TEST_F(DebugFileTest, AFileThatRefusesItsLinesSaysSoOnStderrOnce) {
    const struct {
        int error;
        const char* reason;
    } cases[] = {{ENOSPC, "No space left on device"}, {ESPIPE, "Illegal seek"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        fs::remove(File());
        const fs::path said = dir_.Path() / "stderr";
        const std::string stderrText = InAChildWithin(30, [&]() -> std::string {
            const int out = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (out < 0 || ::dup2(out, STDERR_FILENO) < 0) return "no stderr";
            testsupport::InterposedFileCalls calls;
            for (int opening = 1; opening <= 2; ++opening) {
                if (!Cpp_FileIO::OpenDebugFile()) return "not opened";
                calls.RefuseWritesTo(Cpp_FileIO::DebugFileDescriptor(), c.error);
                std::FILE* debug = Cpp_FileIO::DebugOutputFile();
                std::fprintf(debug, "Opening %d's first line.\n", opening);
                std::fprintf(debug, "Opening %d's line %s.\n", opening,
                             std::string(70000, 'z').c_str());
                std::fflush(debug);
                std::fprintf(debug, "Opening %d's line that never ends.", opening);
                Cpp_FileIO::CloseDebugFile();
            }
            return testsupport::ReadFile(said);
        });
        EXPECT_EQ(stderrText, "dravonet: the debug file " + File().string() + " refused a line (" +
                                  c.reason + "); its lines are not kept.\n");
        EXPECT_EQ(testsupport::ReadFile(File()), "");
    }
}

// Regression: a line longer than the stream's buffer went out in several writes, and another
// instance's line could land inside it. Instances writing long lines together each keep every
// line whole.
TEST_F(DebugFileTest, LongLinesOfInstancesWritingTogetherStayWhole) {
    constexpr int kInstances = 6;
    constexpr int kLines = 60;
    constexpr std::size_t kLength = 100000;  // longer than the stream's buffer
    // Every instance has opened the file before any writes (a start after the others wrote past
    // the bound would move their lines aside).
    int go[2];
    int ready[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(ready), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kInstances; ++i) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(go[1]);
            ::close(ready[0]);
            if (!Cpp_FileIO::OpenDebugFile()) ::_exit(2);
            if (::write(ready[1], "r", 1) != 1) ::_exit(4);
            ::close(ready[1]);
            char started = 0;
            if (::read(go[0], &started, 1) != 0) ::_exit(3);  // all together, when it closes
            const std::string text(kLength, static_cast<char>('a' + i));
            for (int line = 0; line < kLines; ++line)
                std::fprintf(Cpp_FileIO::DebugOutputFile(), "%d %s\n", line, text.c_str());
            Cpp_FileIO::CloseDebugFile();
            ::_exit(0);
        }
        children.push_back(pid);
    }
    ::close(go[0]);
    ::close(ready[1]);
    char opened = 0;
    for (int i = 0; i < kInstances; ++i)
        if (::read(ready[0], &opened, 1) != 1) break;
    ::close(ready[0]);
    ::close(go[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    std::set<std::string> expected;
    for (int i = 0; i < kInstances; ++i)
        for (int line = 0; line < kLines; ++line)
            expected.insert(std::to_string(line) + " " +
                            std::string(kLength, static_cast<char>('a' + i)));
    std::istringstream written(testsupport::ReadFile(File()));
    std::set<std::string> found;
    int cut = 0;
    for (std::string line; std::getline(written, line);) {
        if (expected.count(line) == 1)
            found.insert(line);
        else
            ++cut;
    }
    EXPECT_EQ(cut, 0);
    EXPECT_EQ(found.size(), expected.size());
}

}  // namespace
