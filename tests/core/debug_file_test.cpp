#include "core/file_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
