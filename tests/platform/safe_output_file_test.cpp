// The safe output file: where its text goes through links, what the replaced file keeps, when
// the text is on the disk, and the temporary files that killed saves leave.

#include "platform/safe_output_file.h"
#include "support/run_as_user.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

std::string Temp(const std::string& name, long pid, int number = 1) {
    return Cpp_SafeOutputFile::TemporaryFileName(name, pid, number);
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A process that waits until it is ended, ended at the latest when the object goes.
struct WaitingProcess {
    WaitingProcess() : pid(fork()) {
        if (pid == 0) {
            pause();
            _exit(0);
        }
    }
    ~WaitingProcess() { End(); }
    void End() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    pid_t pid;
};

bool Write(const fs::path& target, const char* text) {
    Cpp_SafeOutputFile out;
    if (!out.Open(target)) return false;
    std::fputs(text, out.File());
    return out.Commit();
}

// A file still in progress when the program ends (held by an object of static storage, as the
// listing of an open that ran out of memory is) is discarded at the end like any other, the
// program ending cleanly: whatever the order in which the program's static objects go.
TEST(SafeOutputFile, AFileInProgressAtTheProgramsEndIsDiscardedCleanly) {
    testsupport::TempDir dir;
    const fs::path target = dir.Path() / "listing.txt";
    const pid_t child = fork();
    if (child == 0) {
        // Made before the first file of the process is opened, so it goes after what the
        // opening made.
        static Cpp_SafeOutputFile held;
        if (!held.OpenScratch(target)) _exit(2);
        std::fputs("half a listing\n", held.File());
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{});
}

TEST(SafeOutputFile, TemporaryFilesOfKilledSavesAreRemovedAtTheNextSave) {
    EXPECT_EQ(Temp("slope.preinput-kliven", 4321), ".slope.preinput-kliven.4321.dravonet-save");
    EXPECT_EQ(Temp("slope.preinput-kliven", 4321, 2),
              ".slope.preinput-kliven.4321-2.dravonet-save");
    testsupport::TempDir dir;
    const std::string name = "slope.preinput-kliven";
    // The longest name a folder takes with the document's extension after it.
    const std::string longName = std::string(239, 'x') + ".preinput-kliven";
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    WaitingProcess waiting;
    const pid_t live = waiting.pid;
    const std::vector<std::string> stale = {Temp(name, dead), Temp(name, dead, 3),
                                            Temp(longName, dead)};
    std::vector<std::string> kept = {Temp(name, live), Temp("other.preinput-kliven", dead),
                                     "." + name + ".12x.dravonet-save",
                                     "." + name + "..dravonet-save", "." + name + ".a1b2c3"};
    for (const auto& file : stale) WriteFile(dir.Path() / file, "part of a save\n");
    for (const auto& file : kept) WriteFile(dir.Path() / file, "part of a save\n");

    // A save of the document removes what ended processes left; the save in progress keeps its
    // own file.
    Cpp_SafeOutputFile out;
    ASSERT_TRUE(out.Open(dir.Path() / name));
    EXPECT_TRUE(fs::exists(dir.Path() / Temp(name, getpid())));
    EXPECT_EQ(Cpp_SafeOutputFile::RemoveStaleTemporaryFiles(dir.Path() / name), 0);
    std::fputs("text\n", out.File());
    ASSERT_TRUE(out.Commit());
    ASSERT_TRUE(Write(dir.Path() / longName, "text\n"));
    kept.push_back(name);
    kept.push_back(longName);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(dir.Path()), kept);

    // Once the process that writes a file has ended, the file goes too, also when the document
    // is named through a link.
    waiting.End();
    fs::create_directory(dir.Path() / "elsewhere");
    fs::create_symlink(dir.Path() / name, dir.Path() / "elsewhere" / "link");
    EXPECT_EQ(Cpp_SafeOutputFile::RemoveStaleTemporaryFiles(dir.Path() / "elsewhere" / "link"), 1);
    EXPECT_FALSE(fs::exists(dir.Path() / Temp(name, live)));
}

// The text reaches the disk before it takes the target's place, and the folder's new entry
// after; a failure of either is a failed save.
TEST(SafeOutputFile, TheFileIsOnTheDiskBeforeTheRenameAndTheFolderAfterIt) {
    struct Case {
        std::size_t failing;  // which flush fails (1 the file's, 2 the folder's), 0 none
        bool committed;
        const char* reason;
        const char* text;
        std::vector<std::string> flushes;
    } cases[] = {
        {0, true, "", "new\n", {"file, target old\n", "folder, target new\n"}},
        {1, false, "Input/output error", "old\n", {"file, target old\n"}},
        {2,
         false,
         "the folder could not be flushed to the disk: Input/output error",
         "new\n",
         {"file, target old\n", "folder, target new\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        testsupport::TempDir dir;
        const fs::path target = dir.Path() / "slope.preinput-kliven";
        WriteFile(target, "old\n");
        std::vector<std::string> flushes;
        Cpp_SafeOutputFile::SetSyncFunction([&](int fd) {
            struct stat st {};
            fstat(fd, &st);
            flushes.push_back(std::string(S_ISDIR(st.st_mode) ? "folder" : "file") + ", target " +
                              ReadFile(target));
            if (flushes.size() != c.failing) return 0;
            errno = EIO;
            return -1;
        });
        Cpp_SafeOutputFile out;
        ASSERT_TRUE(out.Open(target));
        std::fputs("new\n", out.File());
        EXPECT_EQ(out.Commit(), c.committed);
        EXPECT_EQ(out.FailureReason(), c.reason);
        EXPECT_EQ(ReadFile(target), c.text);
        EXPECT_EQ(flushes, c.flushes);
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"slope.preinput-kliven"});
        Cpp_SafeOutputFile::SetSyncFunction(nullptr);
    }
}

// A disk that fills while the stream's buffer goes out (the temporary file made the full
// device): the write that failed is told in the system's words, and the target stays as it was.
TEST(SafeOutputFile, AWriteThatFailsIsToldInTheSystemsWords) {
    testsupport::TempDir dir;
    const fs::path target = dir.Path() / "slope.preinput-kliven";
    WriteFile(target, "old\n");
    Cpp_SafeOutputFile out;
    ASSERT_TRUE(out.Open(target));
    EXPECT_EQ(out.WriteFailureReason(), "");
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    ::dup2(full, ::fileno(out.File()));
    ::close(full);
    // Lines, as the writers write them, more than the stream's buffer holds.
    for (int i = 0; i < 40000; ++i)
        std::fputs("     12.500000      7.250000          3.5         0\n", out.File());
    EXPECT_TRUE(std::ferror(out.File()));
    errno = EINVAL;  // what the program did after the write does not change the reason
    EXPECT_EQ(out.WriteFailureReason(), "No space left on device");
    out.Discard();
    EXPECT_EQ(ReadFile(target), "old\n");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"slope.preinput-kliven"});
}

// A link is written through to the file it finally names, which is replaced in its own folder;
// a new file gets the mode the umask leaves.
TEST(SafeOutputFile, ALinkIsWrittenThroughToItsTargetAndANewFileFollowsTheUmask) {
    struct Case {
        const char* name;
        mode_t mask;
        std::vector<std::pair<const char*, const char*>> links;  // name -> what it names
        const char* opened;
        const char* written;
        unsigned mode;
    } cases[] = {
        {"a chain of relative and absolute links",
         022,
         {{"a", "b"}, {"b", "ABS/sub/file"}},
         "a",
         "sub/file",
         0640},
        {"a link to a file not there yet", 022, {{"a", "sub/new"}}, "a", "sub/new", 0644},
        {"a new file", 002, {}, "sub/new", "sub/new", 0664},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        fs::create_directory(dir.Path() / "sub");
        WriteFile(dir.Path() / "sub" / "file", "old\n");
        fs::permissions(dir.Path() / "sub" / "file", static_cast<fs::perms>(0640));
        for (const auto& [from, to] : c.links) {
            std::string where = to;
            if (where.starts_with("ABS/")) where = (dir.Path() / where.substr(4)).string();
            fs::create_symlink(where, dir.Path() / from);
        }
        const mode_t previous = umask(c.mask);
        const bool written = Write(dir.Path() / c.opened, "new\n");
        umask(previous);
        ASSERT_TRUE(written);
        EXPECT_EQ(ReadFile(dir.Path() / c.written), "new\n");
        EXPECT_EQ(static_cast<unsigned>(fs::status(dir.Path() / c.written).permissions()), c.mode);
        for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(dir.Path() / link.first));
        for (const auto& folder : {dir.Path(), dir.Path() / "sub"})
            for (const auto& n : Names(folder)) EXPECT_NE(n[0], '.') << n;
    }
}

TEST(SafeOutputFile, AFileOfAnotherUserKeepsItsOwnerWhenTheProcessMayGiveIt) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
    testsupport::TempDir dir;
    const fs::path target = dir.Path() / "theirs.preinput-kliven";
    WriteFile(target, "old\n");
    ASSERT_EQ(chown(target.c_str(), testsupport::kUnprivilegedId, testsupport::kUnprivilegedId), 0);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(Write(target, "new\n"));
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, testsupport::kUnprivilegedId);
    EXPECT_EQ(st.st_gid, testsupport::kUnprivilegedId);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(target), "new\n");
}

}  // namespace

// A file that replaces none takes the first name that is free when it is put in place, not when
// it was opened: a file (or a link) that came there meanwhile, another writer's say, is left as
// it is and the text takes the next name; where no name is free the write fails with the
// system's words and leaves nothing behind.
TEST(SafeOutputFile, AFileThatReplacesNoneTakesTheFirstNameFreeWhenItIsPutInPlace) {
    testsupport::TempDir dir;
    const fs::path wanted = dir.Path() / "a.txt";
    const auto numbered = [&](int n) {
        return n <= 3 ? dir.Path() / ("a-" + std::to_string(n) + ".txt") : fs::path();
    };
    const struct {
        const char* name;
        std::vector<std::string> takenMeanwhile;  // by a file, or "link:" a link
        const char* expected;                     // the name taken; null: none
    } cases[] = {
        {"free", {}, "a.txt"},
        {"taken meanwhile", {"a.txt"}, "a-2.txt"},
        {"a link there", {"link:a.txt", "a-2.txt"}, "a-3.txt"},
        {"none free", {"a.txt", "a-2.txt", "a-3.txt"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
        Cpp_SafeOutputFile out;
        ASSERT_TRUE(out.Open(wanted));
        std::fputs("the text\n", out.File());
        std::vector<std::string> before;
        for (const std::string& name : c.takenMeanwhile) {
            if (name.starts_with("link:")) {
                fs::create_symlink(dir.Path() / "elsewhere.txt", dir.Path() / name.substr(5));
                before.push_back(name.substr(5));
                continue;
            }
            WriteFile(dir.Path() / name, "another's\n");
            before.push_back(name);
        }
        const bool committed = out.CommitAsNew(numbered);
        if (c.expected == nullptr) {
            EXPECT_FALSE(committed);
            EXPECT_EQ(out.FailureReason(), "File exists");
            std::sort(before.begin(), before.end());
            EXPECT_EQ(Names(dir.Path()), before);
        } else {
            ASSERT_TRUE(committed);
            EXPECT_EQ(out.Committed(), dir.Path() / c.expected);
            EXPECT_EQ(ReadFile(dir.Path() / c.expected), "the text\n");
        }
        for (const std::string& name : before) {
            if (!fs::is_symlink(dir.Path() / name)) {
                EXPECT_EQ(ReadFile(dir.Path() / name), "another's\n");
            }
        }
        EXPECT_FALSE(fs::exists(dir.Path() / "elsewhere.txt"));
    }
}
