// The safe output file: where its text goes through links, what the replaced file keeps, when
// the text is on the disk, the temporary files that killed saves leave, which name a new file
// takes whatever the system refuses, when a file held is replaced, and who may put a file in
// place at an ending.

#include "platform/ending_state.h"
#include "platform/ending_streams.h"
#include "platform/files_in_progress.h"
#include "platform/safe_output_file.h"
#include "support/interposed_file_calls.h"
#include "support/run_as_user.h"
#include "support/stream_list_hold.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

std::string Temp(const std::string& name, long pid, int number = 1) {
    return platform::TemporaryFileName(name, pid, number);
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
    const std::string machine = platform::MachineCode();
    EXPECT_EQ(Temp("slope.preinput-kliven", 4321),
              ".slope.preinput-kliven.4321@" + machine + ".dravonet-save");
    EXPECT_EQ(Temp("slope.preinput-kliven", 4321, 2),
              ".slope.preinput-kliven.4321-2@" + machine + ".dravonet-save");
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
    EXPECT_EQ(platform::RemoveStaleTemporaryFiles(dir.Path() / name), 0);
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
    EXPECT_EQ(platform::RemoveStaleTemporaryFiles(dir.Path() / "elsewhere" / "link"), 1);
    EXPECT_FALSE(fs::exists(dir.Path() / Temp(name, live)));
}

// What a stale file of a name that a rule covers holds, as the rule of the test tells it: by the
// first line the file holds.
platform::e_Leftover LeftoverByItsText(const fs::path& file) {
    const std::string text = ReadFile(file);
    if (text.starts_with("whole")) return platform::e_Leftover::Whole;
    if (text.starts_with("cut")) return platform::e_Leftover::Cut;
    return platform::e_Leftover::NotKnown;
}

// The rule of the test, for the names that end with ".kept", while the object lives.
struct LeftoverRuleOfTheTest {
    LeftoverRuleOfTheTest() {
        platform::SetLeftoverRule([](const std::string& name) { return name.ends_with(".kept"); },
                                  LeftoverByItsText);
    }
    ~LeftoverRuleOfTheTest() { platform::SetLeftoverRule(nullptr, nullptr); }
    LeftoverRuleOfTheTest(const LeftoverRuleOfTheTest&) = delete;
    LeftoverRuleOfTheTest& operator=(const LeftoverRuleOfTheTest&) = delete;
};

// Regression: a write removed every stale temporary file of its name unseen, also one whose text
// a later start would have offered (another instance's whole recovery, killed just before its
// rename). For a name that a rule covers, a write removes only what the rule finds cut; whole
// ones and those it cannot tell stay, and the write's own file takes a name of its own beside
// them. Names that no rule covers go unseen, as before.
TEST(SafeOutputFile, AWriteRemovesOnlyTheStaleFilesThatTheRuleForTheirNameFindsCut) {
    testsupport::TempDir dir;
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const LeftoverRuleOfTheTest rule;
    const struct {
        const char* name;
        const char* text;
        bool stays;
    } cases[] = {
        {"a.kept", "whole text\n", true}, {"b.kept", "cut text\n", false},    {"c.kept", "", true},
        {"d.kept", "unreadable\n", true}, {"e.other", "whole text\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path stale = dir.Path() / Temp(c.name, dead);
        WriteFile(stale, c.text);
        ASSERT_TRUE(Write(dir.Path() / c.name, "new\n"));
        EXPECT_EQ(fs::exists(stale), c.stays);
        if (c.stays) {
            EXPECT_EQ(ReadFile(stale), c.text);
        }
        EXPECT_EQ(ReadFile(dir.Path() / c.name), "new\n");
        EXPECT_EQ(platform::RemoveStaleTemporaryFiles(dir.Path() / c.name), 0);
    }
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

namespace {

// The text of a file, or what the folder holds under each name, for a comparison whole.
std::vector<std::pair<std::string, std::string>> NamesAndTexts(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : Names(folder))
        files.emplace_back(name, fs::is_symlink(folder / name) ? std::string("link")
                                                               : ReadFile(folder / name));
    return files;
}

// The ending's writing taken while the object lives.
struct EndingWritingTakenForTheTest {
    EndingWritingTakenForTheTest() { platform::TakeEndingWriting(false); }
    ~EndingWritingTakenForTheTest() { platform::ResetEnding(); }
    EndingWritingTakenForTheTest(const EndingWritingTakenForTheTest&) = delete;
    EndingWritingTakenForTheTest& operator=(const EndingWritingTakenForTheTest&) = delete;
};

}  // namespace

// Where the system refuses a rename that never replaces (a filter of system calls, a file
// system without it), the new file still takes the first free name, by a hard link, or, where
// links are refused too, by an empty file of its own that the text replaces; and where the
// system answers that the name was taken although the call took it (a reply lost on NFS), the
// text is known there and left under that one name.
TEST(SafeOutputFile, ANewFileTakesOneFreeNameWhateverTheSystemRefuses) {
    using testsupport::InterposedFileCalls;
    const struct {
        const char* name;
        int renameError;  // of renameat2 with RENAME_NOREPLACE; 0 none
        bool renameMadeButExists;
        int linkError;
        bool linkMadeButExists;
        int plainRenameError;
        const char* reason;  // null: committed
    } cases[] = {
        {"the rename filtered out, a link made", EPERM, false, 0, false, 0, nullptr},
        {"the rename not known, links refused", EINVAL, false, EPERM, false, 0, nullptr},
        {"the rename filtered out, links not known", EPERM, false, EOPNOTSUPP, false, 0, nullptr},
        {"the rename not in the kernel, too many links", ENOSYS, false, EMLINK, false, 0, nullptr},
        {"a link made, its reply lost", EPERM, false, 0, true, 0, nullptr},
        {"a rename made, its reply lost", 0, true, 0, false, 0, nullptr},
        {"nothing may be renamed", EINVAL, false, EPERM, false, EACCES, "Permission denied"},
    };
    for (const auto& c : cases) {
        for (const bool taken : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (taken ? ", the name taken" : ", the name free"));
            testsupport::TempDir dir;
            if (taken) WriteFile(dir.Path() / "a.txt", "another's\n");
            Cpp_SafeOutputFile out;
            ASSERT_TRUE(out.Open(dir.Path() / "a.txt"));
            std::fputs("the text\n", out.File());
            InterposedFileCalls calls;
            if (c.renameError != 0) calls.RefuseRenameat2(c.renameError, RENAME_NOREPLACE);
            if (c.renameMadeButExists) calls.Renameat2MadeButAnswersExists(RENAME_NOREPLACE);
            if (c.linkError != 0) calls.RefuseLink(c.linkError);
            if (c.linkMadeButExists) calls.LinkMadeButAnswersExists();
            if (c.plainRenameError != 0) calls.RefuseRename(c.plainRenameError);
            const bool committed = out.CommitAsNew([&](int n) {
                return n <= 3 ? dir.Path() / ("a-" + std::to_string(n) + ".txt") : fs::path();
            });
            EXPECT_GE(calls.Renameat2Calls(RENAME_NOREPLACE), 1);
            std::vector<std::pair<std::string, std::string>> expected;
            if (taken) expected.emplace_back("a.txt", "another's\n");
            if (c.reason == nullptr) {
                ASSERT_TRUE(committed) << out.FailureReason();
                const std::string name = taken ? "a-2.txt" : "a.txt";
                EXPECT_EQ(out.Committed(), dir.Path() / name);
                expected.emplace_back(name, "the text\n");
                std::sort(expected.begin(), expected.end());
            } else {
                EXPECT_FALSE(committed);
                EXPECT_EQ(out.FailureReason(), c.reason);
            }
            EXPECT_EQ(NamesAndTexts(dir.Path()), expected);
        }
    }
}

// Once the ending writes its recovery file, no file of the user's work is put in place (a save
// whose question was up when the ending came never goes on), also where the ending comes while
// the text goes to the disk; the ending's own files are still written.
TEST(SafeOutputFile, AFileOfTheWorkIsNotPutInPlaceOnceTheEndingWrites) {
    using Writer = Cpp_SafeOutputFile::e_Writer;
    const struct {
        const char* name;
        Writer writer;
        bool endingDuringTheFlush;  // else from before the commit
        bool committed;
    } cases[] = {
        {"the work's", Writer::Work, false, false},
        {"the work's, the ending during the flush", Writer::Work, true, false},
        {"the ending's", Writer::Ending, false, true},
        {"the ending's, the ending during the flush", Writer::Ending, true, true},
    };
    const struct {
        const char* name;
        std::function<bool(Cpp_SafeOutputFile&, const fs::path&)> commit;
        const char* takes;  // the name taken when committed
    } commits[] = {
        {"Commit", [](Cpp_SafeOutputFile& out, const fs::path&) { return out.Commit(); }, "a.txt"},
        {"CommitAsNew",
         [](Cpp_SafeOutputFile& out, const fs::path& folder) {
             return out.CommitAsNew(
                 [&](int n) { return folder / ("a-" + std::to_string(n) + ".txt"); });
         },
         "a-2.txt"},
        {"CommitOver",
         [](Cpp_SafeOutputFile& out, const fs::path& folder) {
             const auto held = Cpp_SafeOutputFile::StateOf(folder / "a.txt");
             return held && out.CommitOver(*held, [&](int n) {
                 return folder / ("a-" + std::to_string(n) + ".txt");
             });
         },
         "a.txt"},
    };
    for (const auto& c : cases) {
        for (const auto& commit : commits) {
            SCOPED_TRACE(std::string(c.name) + ", " + commit.name);
            testsupport::TempDir dir;
            WriteFile(dir.Path() / "a.txt", "old\n");
            Cpp_SafeOutputFile out;
            ASSERT_TRUE(out.Open(dir.Path() / "a.txt", {}, c.writer));
            std::fputs("new\n", out.File());
            std::optional<EndingWritingTakenForTheTest> ending;
            if (c.endingDuringTheFlush) {
                Cpp_SafeOutputFile::SetSyncFunction([&](int fd) {
                    if (!ending) ending.emplace();
                    return ::fsync(fd);
                });
            } else {
                ending.emplace();
            }
            const bool committed = commit.commit(out, dir.Path());
            Cpp_SafeOutputFile::SetSyncFunction(nullptr);
            ASSERT_TRUE(ending.has_value());
            ending.reset();
            std::vector<std::pair<std::string, std::string>> expected{{"a.txt", "old\n"}};
            if (c.committed) {
                EXPECT_TRUE(committed) << out.FailureReason();
                EXPECT_EQ(out.Committed(), dir.Path() / commit.takes);
                expected = {{commit.takes, "new\n"}};
                if (commit.takes != std::string("a.txt"))
                    expected.insert(expected.begin(), {"a.txt", "old\n"});
                std::sort(expected.begin(), expected.end());
            } else {
                EXPECT_FALSE(committed);
                EXPECT_EQ(out.FailureReason(), "the program is ending");
                EXPECT_EQ(out.Committed(), fs::path());
            }
            EXPECT_EQ(NamesAndTexts(dir.Path()), expected);
        }
    }
}

// Regression: a listing, whose name the program makes for itself, was written through a symbolic
// link under its name over the file the link named (the user's document), and over a named pipe
// there. A name of the program's own (e_Name::Own) is written over only where it holds a regular
// file or nothing: a link (to a file of the user's, or to none) or a pipe is refused at Open,
// saying what it is, and left as it is with the file it names; nothing else is left behind.
TEST(SafeOutputFile, ANameOfTheProgramsOwnIsWrittenOnlyOverARegularFile) {
    using Name = Cpp_SafeOutputFile::e_Name;
    using Texts = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* name;
        void (*make)(const fs::path& target);
        const char* refused;  // why; null: written
    } cases[] = {
        {"nothing there", [](const fs::path&) {}, nullptr},
        {"a regular file", [](const fs::path& target) { WriteFile(target, "old\n"); }, nullptr},
        {"a link to a file of the user's",
         [](const fs::path& target) { fs::create_symlink("users.txt", target); },
         "it is a symbolic link, not a regular file"},
        {"a link to no file yet",
         [](const fs::path& target) { fs::create_symlink("nothing-yet.txt", target); },
         "it is a symbolic link, not a regular file"},
        {"a named pipe",
         [](const fs::path& target) { ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); },
         "it is a named pipe (FIFO), not a regular file"},
    };
    for (const auto& c : cases) {
        for (const bool scratch : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (scratch ? ", scratch" : ", durable"));
            testsupport::TempDir dir;
            WriteFile(dir.Path() / "users.txt", "the user's own\n");
            const fs::path target = dir.Path() / "listing.txt";
            c.make(target);
            Cpp_SafeOutputFile out;
            const bool opened =
                scratch ? out.OpenScratch(target, {}, Cpp_SafeOutputFile::e_Writer::Work, Name::Own)
                        : out.Open(target, {}, Cpp_SafeOutputFile::e_Writer::Ending, Name::Own);
            if (c.refused == nullptr) {
                ASSERT_TRUE(opened) << out.FailureReason();
                std::fputs("the listing\n", out.File());
                ASSERT_TRUE(out.Commit()) << out.FailureReason();
                EXPECT_EQ(NamesAndTexts(dir.Path()), (Texts{{"listing.txt", "the listing\n"},
                                                            {"users.txt", "the user's own\n"}}));
                continue;
            }
            EXPECT_FALSE(opened);
            EXPECT_EQ(out.FailureReason(), c.refused);
            EXPECT_TRUE(fs::is_symlink(target) || fs::is_fifo(target));
            EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"listing.txt", "users.txt"}));
            EXPECT_EQ(ReadFile(dir.Path() / "users.txt"), "the user's own\n");
        }
    }
}

// Regression: a file made after the document (the listing, the error log, the computation input)
// was written through whatever link stood under its name, also one that another user made in a
// folder that others may write. With e_Name::Derived a link is followed only where every link on
// the way is the user's (its owner the process's effective user): one that another user made, the
// name itself or one that a link of the user's names, is refused at Open and named, left as it
// is with the user's file; the words name it. A document (e_Name::Users) is written through as
// before.
TEST(SafeOutputFile, ANameMadeAfterTheDocumentIsFollowedOnlyThroughTheUsersLinks) {
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user is made by root only";
    using Name = Cpp_SafeOutputFile::e_Name;
    const uid_t other = testsupport::kUnprivilegedId;
    const uid_t user = ::geteuid();
    const struct {
        const char* name;
        uid_t first;   // the owner of the link under the name
        uid_t second;  // of a second link that the first names; the user: none
        Name whose;
        bool written;
    } cases[] = {
        {"the user's link", user, user, Name::Derived, true},
        {"another user's link", other, user, Name::Derived, false},
        {"the user's link to another user's", user, other, Name::Derived, false},
        {"another user's link, for a document", other, other, Name::Users, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path users = dir.Path() / "notes.txt";
        WriteFile(users, "the user's own\n");
        const fs::path target = dir.Path() / "slope.input-kliven";
        const fs::path between = dir.Path() / "between";
        if (c.second != user) {
            fs::create_symlink(users, between);
            ASSERT_EQ(::lchown(between.c_str(), c.second, c.second), 0);
            fs::create_symlink("between", target);
        } else {
            fs::create_symlink("notes.txt", target);
        }
        ASSERT_EQ(::lchown(target.c_str(), c.first, c.first), 0);
        Cpp_SafeOutputFile out;
        const bool opened =
            out.OpenScratch(target, {}, Cpp_SafeOutputFile::e_Writer::Work, c.whose);
        if (c.written) {
            ASSERT_TRUE(opened) << out.FailureReason();
            EXPECT_TRUE(out.RefusedLink().empty());
            std::fputs("the data\n", out.File());
            ASSERT_TRUE(out.Commit()) << out.FailureReason();
            EXPECT_EQ(ReadFile(users), "the data\n");
            EXPECT_TRUE(fs::is_symlink(target));
            EXPECT_TRUE(platform::LinkOfAnotherUser(target).empty() || c.whose == Name::Users);
            continue;
        }
        EXPECT_FALSE(opened);
        EXPECT_EQ(out.FailureReason(), "it is a symbolic link that another user made");
        const fs::path refused = c.first != user ? target : between;
        EXPECT_EQ(out.RefusedLink(), refused);
        EXPECT_EQ(platform::LinkOfAnotherUser(target), refused);
        EXPECT_EQ(platform::AnotherUsersLinkWords(target, refused),
                  c.first != user ? target.string() + " is a symbolic link that another user made"
                                  : target.string() + " leads through " + between.string() +
                                        ", a symbolic link that another user made");
        EXPECT_EQ(ReadFile(users), "the user's own\n");
        EXPECT_TRUE(fs::is_symlink(target));
        EXPECT_EQ(Names(dir.Path()).size(), c.second != user ? 3u : 2u);
    }
}

// Regression: only the links from a name made after the document to its final target were looked
// at, not a folder link inside a link's target: a link of the user's to "shared/notes.txt", where
// shared is a folder link that another user made, was written through, and the file in that
// other folder emptied. Every link on the way is looked at, folder links inside targets named
// relatively or absolutely, and a folder link inside a folder link's folder too.
TEST(SafeOutputFile, EveryLinkOnTheWayOfANameMadeAfterTheDocumentIsTheUsers) {
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user is made by root only";
    const uid_t other = testsupport::kUnprivilegedId;
    const uid_t user = ::geteuid();
    const struct {
        const char* name;
        const char* to;  // the target of the user's link under the name ("/" : from the folder)
        uid_t shared;    // the owner of the folder link "shared" (to the folder "real")
        uid_t inner;     // of the folder link "real/inner" (to the folder "deep")
        const char* refused;  // the link refused, in the folder; empty: written
    } cases[] = {
        {"another user's folder link, named relatively", "shared/notes.txt", other, user, "shared"},
        {"another user's folder link, named absolutely", "/shared/notes.txt", other, user,
         "shared"},
        // Named where it lies, the user's folder link followed.
        {"another user's folder link in the user's", "shared/inner/notes.txt", user, other,
         "real/inner"},
        {"the user's folder links", "shared/inner/notes.txt", user, user, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        fs::create_directories(dir.Path() / "real");
        fs::create_directories(dir.Path() / "deep");
        WriteFile(dir.Path() / "real" / "notes.txt", "the user's own\n");
        WriteFile(dir.Path() / "deep" / "notes.txt", "the user's own\n");
        const fs::path shared = dir.Path() / "shared";
        const fs::path inner = dir.Path() / "real" / "inner";
        fs::create_directory_symlink("real", shared);
        fs::create_directory_symlink("../deep", inner);
        ASSERT_EQ(::lchown(shared.c_str(), c.shared, c.shared), 0);
        ASSERT_EQ(::lchown(inner.c_str(), c.inner, c.inner), 0);
        const std::string to = c.to[0] == '/' ? (dir.Path().string() + c.to) : c.to;
        const fs::path target = dir.Path() / "slope.input-kliven";
        fs::create_symlink(to, target);
        const fs::path reached =
            dir.Path() / (std::string(c.to).find("inner") != std::string::npos ? "deep/notes.txt"
                                                                               : "real/notes.txt");
        Cpp_SafeOutputFile out;
        const bool opened = out.OpenScratch(target, {}, Cpp_SafeOutputFile::e_Writer::Work,
                                            Cpp_SafeOutputFile::e_Name::Derived);
        if (std::string(c.refused).empty()) {
            ASSERT_TRUE(opened) << out.FailureReason();
            std::fputs("the data\n", out.File());
            ASSERT_TRUE(out.Commit()) << out.FailureReason();
            EXPECT_EQ(ReadFile(reached), "the data\n");
            EXPECT_TRUE(fs::is_symlink(target));
            EXPECT_TRUE(platform::LinkOfAnotherUser(target).empty());
            continue;
        }
        const fs::path refused = dir.Path() / c.refused;
        EXPECT_FALSE(opened);
        EXPECT_EQ(out.FailureReason(), "it is a symbolic link that another user made");
        EXPECT_EQ(out.RefusedLink(), refused);
        EXPECT_EQ(platform::LinkOfAnotherUser(target), refused);
        EXPECT_EQ(platform::AnotherUsersLinkWords(target, refused),
                  target.string() + " leads through " + refused.string() +
                      ", a symbolic link that another user made");
        EXPECT_EQ(ReadFile(dir.Path() / "real" / "notes.txt"), "the user's own\n");
        EXPECT_EQ(ReadFile(dir.Path() / "deep" / "notes.txt"), "the user's own\n");
        EXPECT_EQ(Names(dir.Path() / "real"), (std::vector<std::string>{"inner", "notes.txt"}));
        EXPECT_EQ(Names(dir.Path() / "deep"), std::vector<std::string>{"notes.txt"});
    }
}

// Regression: the links on the way of a name made after the document were looked at, and then the
// way was walked again by name to make and place the file: a link put on the way in between (here
// in place of the folder that the user's link leads into, to a folder of another's, as another
// user's program may) was followed, and the file of the same name there replaced. The file is
// made and put in place through the very folder that the one walk checked.
TEST(SafeOutputFile, ALinkPutOnTheWayAfterTheWalkIsNotFollowed) {
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "work");
    fs::create_directories(dir.Path() / "theirs");
    WriteFile(dir.Path() / "work" / "notes.txt", "the user's own\n");
    WriteFile(dir.Path() / "theirs" / "notes.txt", "another's\n");
    const fs::path target = dir.Path() / "slope.input-kliven";
    fs::create_symlink("work/notes.txt", target);
    const fs::path work = dir.Path() / "work";
    testsupport::InterposedFileCalls calls;
    calls.BeforeNextCreate([&] {
        fs::rename(work, dir.Path() / "work-moved");
        fs::create_directory_symlink("theirs", work);
        if (::geteuid() == 0)
            ::lchown(work.c_str(), testsupport::kUnprivilegedId, testsupport::kUnprivilegedId);
    });
    Cpp_SafeOutputFile out;
    ASSERT_TRUE(out.OpenScratch(target, {}, Cpp_SafeOutputFile::e_Writer::Work,
                                Cpp_SafeOutputFile::e_Name::Derived))
        << out.FailureReason();
    std::fputs("the data\n", out.File());
    ASSERT_TRUE(out.Commit()) << out.FailureReason();
    EXPECT_TRUE(fs::is_symlink(work));
    EXPECT_EQ(ReadFile(dir.Path() / "theirs" / "notes.txt"), "another's\n");
    EXPECT_EQ(Names(dir.Path() / "theirs"), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(ReadFile(dir.Path() / "work-moved" / "notes.txt"), "the data\n");
    EXPECT_EQ(Names(dir.Path() / "work-moved"), std::vector<std::string>{"notes.txt"});
}

// Regression: a symbolic link or a named pipe under the name of a temporary file of this process
// (or of one that has ended) was taken for a file a killed save left and removed. Only regular
// files are leftovers: a link or a pipe there is left as it is (with the file a link names), and
// the text takes a temporary name of its own and is put in place, for a document and for a name
// of the program's own alike.
TEST(SafeOutputFile, ALinkOrAPipeUnderATemporaryFilesNameIsLeftAsItIs) {
    using Name = Cpp_SafeOutputFile::e_Name;
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const struct {
        const char* name;
        bool pipe;
        long writer;
    } cases[] = {
        {"a link, of this process", false, static_cast<long>(getpid())},
        {"a pipe, of this process", true, static_cast<long>(getpid())},
        {"a link, of one that has ended", false, static_cast<long>(ended)},
        {"a pipe, of one that has ended", true, static_cast<long>(ended)},
    };
    for (const auto& c : cases) {
        for (const Name whose : {Name::Users, Name::Own}) {
            SCOPED_TRACE(std::string(c.name) + (whose == Name::Own ? ", own name" : ", document"));
            testsupport::TempDir dir;
            WriteFile(dir.Path() / "users.txt", "the user's own\n");
            const std::string left = Temp("a.txt", c.writer);
            if (c.pipe)
                ASSERT_EQ(::mkfifo((dir.Path() / left).c_str(), 0600), 0);
            else
                fs::create_symlink("users.txt", dir.Path() / left);
            Cpp_SafeOutputFile out;
            ASSERT_TRUE(
                out.Open(dir.Path() / "a.txt", {}, Cpp_SafeOutputFile::e_Writer::Work, whose))
                << out.FailureReason();
            std::fputs("the text\n", out.File());
            ASSERT_TRUE(out.Commit()) << out.FailureReason();
            EXPECT_EQ(platform::RemoveStaleTemporaryFiles(dir.Path() / "a.txt"), 0);
            std::vector<std::string> names = {"a.txt", left, "users.txt"};
            std::sort(names.begin(), names.end());
            EXPECT_EQ(Names(dir.Path()), names);
            EXPECT_EQ(ReadFile(dir.Path() / "a.txt"), "the text\n");
            EXPECT_EQ(ReadFile(dir.Path() / "users.txt"), "the user's own\n");
            EXPECT_TRUE(c.pipe ? fs::is_fifo(dir.Path() / left)
                               : fs::is_symlink(dir.Path() / left));
        }
    }
}

// Regression: a fatal signal that landed in a library thread inside fork(), which holds the C
// library's list of streams across the system call, left the ending's fdopen of the recovery file
// waiting for that list, and the changes were lost. The ending's own files (Ending) are written,
// put in place and written again under a new name through streams made before (as the program
// makes them as it starts) without waiting for the list; and once the ending writes, a file of
// the user's work is refused at Open, opening no stream and leaving nothing behind.
TEST(SafeOutputFile, TheEndingsFilesOpenNoStreamAndTheWorksAreRefusedOnceItWrites) {
    using Writer = Cpp_SafeOutputFile::e_Writer;
    ASSERT_TRUE(platform::MakeEndingStreams());
    testsupport::TempDir dir;
    WriteFile(dir.Path() / "listing.txt", "old\n");
    bool written = false;
    bool writtenAsNew = false;
    bool workOpened = true;
    std::string workRefused;
    std::string asNew;
    {
        testsupport::StreamListHold hold;
        for (const bool endingWrites : {false, true}) {
            std::optional<EndingWritingTakenForTheTest> ending;
            if (endingWrites) ending.emplace();
            Cpp_SafeOutputFile out;
            if (!out.Open(dir.Path() / "listing.txt", {}, Writer::Ending)) break;
            std::fputs(endingWrites ? "written at the ending\n" : "written before\n", out.File());
            if (!endingWrites) {
                written = out.Commit();
                continue;
            }
            writtenAsNew = out.CommitAsNew(
                [&](int n) { return dir.Path() / ("listing-" + std::to_string(n) + ".txt"); });
            asNew = out.Committed().filename().string();
            Cpp_SafeOutputFile work;
            workOpened = work.Open(dir.Path() / "document.txt", {}, Writer::Work);
            workRefused = work.FailureReason();
        }
        hold.Release();
        EXPECT_FALSE(hold.Waited()) << "the writes waited for the list of streams";
    }
    EXPECT_TRUE(written);
    EXPECT_TRUE(writtenAsNew);
    EXPECT_EQ(asNew, "listing-2.txt");
    EXPECT_FALSE(workOpened);
    EXPECT_EQ(workRefused, "the program is ending");
    EXPECT_EQ(NamesAndTexts(dir.Path()), (std::vector<std::pair<std::string, std::string>>{
                                             {"listing-2.txt", "written at the ending\n"},
                                             {"listing.txt", "written before\n"}}));
}

// A file held by this run is replaced by the text in one step while the target still is that
// file, unchanged; any other file there, whenever it came, is never written over and the text
// takes a new name, and so where the system refuses the exchange.
TEST(SafeOutputFile, TheTextTakesTheHeldFilesPlaceOnlyWhileTheTargetIsThatFile) {
    using testsupport::InterposedFileCalls;
    using Texts = std::vector<std::pair<std::string, std::string>>;
    {
        testsupport::TempDir probe;
        WriteFile(probe.Path() / "a", "");
        WriteFile(probe.Path() / "b", "");
        if (renameat2(AT_FDCWD, (probe.Path() / "a").c_str(), AT_FDCWD,
                      (probe.Path() / "b").c_str(), RENAME_EXCHANGE) != 0)
            GTEST_SKIP() << "the file system of the temporary folder cannot exchange two files: "
                         << std::strerror(errno);
    }
    const auto putThere = [](const fs::path& folder) {
        WriteFile(folder / "b.txt", "another's\n");
        fs::rename(folder / "b.txt", folder / "a.txt");
    };
    const struct {
        const char* name;
        std::function<void(const fs::path&, InterposedFileCalls&)> meanwhile;
        const char* takes;
        Texts left;
    } cases[] = {
        {"the file held, unchanged",
         [](const fs::path&, InterposedFileCalls&) {},
         "a.txt",
         {{"a.txt", "the text\n"}}},
        {"another file put there",
         [&](const fs::path& folder, InterposedFileCalls&) { putThere(folder); },
         "a-2.txt",
         {{"a-2.txt", "the text\n"}, {"a.txt", "another's\n"}}},
        {"the file held, written in place",
         [](const fs::path& folder, InterposedFileCalls&) {
             std::FILE* f = std::fopen((folder / "a.txt").c_str(), "a");
             std::fputs("more\n", f);
             std::fclose(f);
         },
         "a-2.txt",
         {{"a-2.txt", "the text\n"}, {"a.txt", "held\nmore\n"}}},
        {"the file held, another modification time",
         [](const fs::path& folder, InterposedFileCalls&) {
             const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
             ASSERT_EQ(utimensat(AT_FDCWD, (folder / "a.txt").c_str(), times, 0), 0);
         },
         "a-2.txt",
         {{"a-2.txt", "the text\n"}, {"a.txt", "held\n"}}},
        {"the file held, removed",
         [](const fs::path& folder, InterposedFileCalls&) { fs::remove(folder / "a.txt"); },
         "a.txt",
         {{"a.txt", "the text\n"}}},
        {"the exchange refused",
         [](const fs::path&, InterposedFileCalls& calls) {
             calls.RefuseRenameat2(EPERM, RENAME_EXCHANGE);
         },
         "a-2.txt",
         {{"a-2.txt", "the text\n"}, {"a.txt", "held\n"}}},
        {"another file put there between the look and the exchange",
         [&](const fs::path& folder, InterposedFileCalls& calls) {
             calls.BeforeNextRenameat2(RENAME_EXCHANGE, [&, folder] { putThere(folder); });
         },
         "a-2.txt",
         {{"a-2.txt", "the text\n"}, {"a.txt", "another's\n"}}},
        {"the same, and the next name taken too",
         [&](const fs::path& folder, InterposedFileCalls& calls) {
             WriteFile(folder / "a-2.txt", "a third's\n");
             calls.BeforeNextRenameat2(RENAME_EXCHANGE, [&, folder] { putThere(folder); });
         },
         "a-3.txt",
         {{"a-2.txt", "a third's\n"}, {"a-3.txt", "the text\n"}, {"a.txt", "another's\n"}}},
        // The exchange cannot be undone: the other writer's file is kept under a new name.
        {"the same, the exchange back refused",
         [&](const fs::path& folder, InterposedFileCalls& calls) {
             calls.BeforeNextRenameat2(RENAME_EXCHANGE, [&, folder] { putThere(folder); });
             calls.RefuseRenameat2(EIO, RENAME_EXCHANGE, 1);
         },
         "a.txt",
         {{"a-2.txt", "another's\n"}, {"a.txt", "the text\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path target = dir.Path() / "a.txt";
        WriteFile(target, "held\n");
        const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const auto held = Cpp_SafeOutputFile::StateOf(fd);
        ASSERT_TRUE(held);
        EXPECT_EQ(Cpp_SafeOutputFile::StateOf(target), held);
        Cpp_SafeOutputFile out;
        ASSERT_TRUE(out.Open(target));
        std::fputs("the text\n", out.File());
        InterposedFileCalls calls;
        c.meanwhile(dir.Path(), calls);
        const bool committed = out.CommitOver(*held, [&](int n) {
            return n <= 3 ? dir.Path() / ("a-" + std::to_string(n) + ".txt") : fs::path();
        });
        EXPECT_TRUE(committed) << out.FailureReason();
        EXPECT_EQ(out.Committed(), dir.Path() / c.takes);
        EXPECT_EQ(NamesAndTexts(dir.Path()), c.left);
        // The file held is still whole for this run, wherever it went.
        char text[16] = {};
        EXPECT_EQ(::pread(fd, text, sizeof text - 1, 0) >= 5 ? std::string(text, 5) : "", "held\n");
        ::close(fd);
    }
}

// Regression: a mount's attribute cache (bindfs) showed an older change time of the held file for a
// second after it was written, and the text took a name of its own beside it, the file held then
// being offered again after the save. The held file is told by device, inode, size and
// modification time: its identity keeps no change time to compare. The file put in place is
// noted, as it is, just before it takes its name.
TEST(SafeOutputFile, TheHeldFileIsToldWithoutItsChangeTimeAndThePlacedFileIsNoted) {
    testsupport::TempDir dir;
    const fs::path target = dir.Path() / "a.txt";
    WriteFile(target, "held\n");
    auto held = Cpp_SafeOutputFile::StateOf(target);
    ASSERT_TRUE(held);
    Cpp_SafeOutputFile out;
    ASSERT_TRUE(out.Open(target));
    std::fputs("the text\n", out.File());
    std::optional<FileIdentity> noted;
    std::string thereWhenNoted;
    out.BeforePlacing([&](const FileIdentity& state) {
        noted = state;
        thereWhenNoted = ReadFile(target);
    });
    ASSERT_TRUE(out.CommitOver(*held, [&](int n) {
        return dir.Path() / ("a-" + std::to_string(n) + ".txt");
    })) << out.FailureReason();
    EXPECT_EQ(out.Committed(), target);
    EXPECT_EQ(NamesAndTexts(dir.Path()),
              (std::vector<std::pair<std::string, std::string>>{{"a.txt", "the text\n"}}));
    EXPECT_EQ(thereWhenNoted, "held\n");
    const auto placed = Cpp_SafeOutputFile::StateOf(target);
    ASSERT_TRUE(noted && placed);
    EXPECT_TRUE(Cpp_SafeOutputFile::SameFile(*noted, *placed));
}

// A child that a library forks while a file is open inherits the object: what it does with it
// neither removes the parent's temporary file nor sends the text that the parent's stream still
// holds (which would then be in the file twice).
TEST(SafeOutputFile, AChildThatALibraryForksLeavesTheParentsFileWhole) {
    const struct {
        const char* name;
        std::function<void(Cpp_SafeOutputFile&)> inTheChild;
    } cases[] = {
        {"discarded", [](Cpp_SafeOutputFile& out) { out.Discard(); }},
        {"destroyed", [](Cpp_SafeOutputFile& out) { out.~Cpp_SafeOutputFile(); }},
        {"committed", [](Cpp_SafeOutputFile& out) { out.Commit(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path target = dir.Path() / "slope.preinput-kliven";
        Cpp_SafeOutputFile out;
        ASSERT_TRUE(out.Open(target));
        std::fputs("the text\n", out.File());
        const pid_t child = fork();
        if (child == 0) {
            c.inTheChild(out);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(Names(dir.Path()),
                  std::vector<std::string>{Temp(target.filename().string(), getpid())});
        ASSERT_TRUE(out.Commit()) << out.FailureReason();
        EXPECT_EQ(NamesAndTexts(dir.Path()), (std::vector<std::pair<std::string, std::string>>{
                                                 {target.filename().string(), "the text\n"}}));
    }
}

// Files opened and committed by many threads at once all reach their names, while a clean-up in
// another thread, again and again, never takes one of them for a killed save's; what this
// process left of a write it no longer does is removed.
TEST(SafeOutputFile, FilesWrittenByManyThreadsAtOnceAreNeverTakenForLeftovers) {
    testsupport::TempDir dir;
    const std::string leftover = Temp("left.txt", getpid());
    WriteFile(dir.Path() / leftover, "part of a write\n");
    constexpr int kThreads = 8;
    constexpr int kFiles = 25;
    std::atomic<int> writing{kThreads};
    std::atomic<int> failures{0};
    std::atomic<int> removed{0};
    std::thread cleaner([&] {
        const auto any = [](const std::string&) { return true; };
        while (writing.load() > 0) {
            removed += platform::RemoveStaleTemporaryFilesIn(dir.Path(), any);
            removed += platform::RemoveStaleTemporaryFiles(dir.Path() / "t0-0.txt");
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < kFiles; ++i) {
                const std::string name = "t" + std::to_string(t) + "-" + std::to_string(i % 3);
                Cpp_SafeOutputFile out;
                bool ok = out.OpenScratch(dir.Path() / (name + ".txt"));
                if (ok) {
                    std::fprintf(out.File(), "%d %d\n", t, i);
                    std::this_thread::yield();
                    ok = i % 2 == 0 ? out.Commit() : out.CommitAsNew([&](int n) {
                        return dir.Path() /
                               (name + "-" + std::to_string(i) + "-" + std::to_string(n) + ".txt");
                    });
                }
                if (!ok) ++failures;
            }
            --writing;
        });
    }
    for (std::thread& writer : writers) writer.join();
    cleaner.join();
    EXPECT_EQ(failures.load(), 0);
    removed +=
        platform::RemoveStaleTemporaryFilesIn(dir.Path(), [](const std::string&) { return true; });
    EXPECT_EQ(removed.load(), 1);
    for (int t = 0; t < kThreads; ++t) {
        for (int i = kFiles - 3; i < kFiles; ++i) {
            if (i % 2 != 0) continue;
            const std::string name = "t" + std::to_string(t) + "-" + std::to_string(i % 3);
            EXPECT_EQ(ReadFile(dir.Path() / (name + ".txt")),
                      std::to_string(t) + " " + std::to_string(i) + "\n");
        }
    }
    for (const std::string& name : Names(dir.Path())) EXPECT_NE(name[0], '.') << name;
}

// A process writes a bounded number of files at once: one more is refused with the system's
// words and leaves nothing behind, and a file that ends makes room for another.
TEST(SafeOutputFile, AFileBeyondTheMostAtOnceIsRefusedAndLeavesNothingBehind) {
    testsupport::TempDir dir;
    std::vector<std::unique_ptr<Cpp_SafeOutputFile>> open;
    Cpp_SafeOutputFile refused;
    for (int i = 0; i < 300; ++i) {
        auto out = std::make_unique<Cpp_SafeOutputFile>();
        if (!out->OpenScratch(dir.Path() / (std::to_string(i) + ".txt"))) break;
        open.push_back(std::move(out));
    }
    EXPECT_EQ(open.size(), 256u);
    EXPECT_FALSE(refused.OpenScratch(dir.Path() / "more.txt"));
    EXPECT_EQ(refused.FailureReason(), "Too many open files");
    EXPECT_EQ(Names(dir.Path()).size(), open.size());
    open.front()->Discard();
    ASSERT_TRUE(refused.OpenScratch(dir.Path() / "more.txt"));
    std::fputs("more\n", refused.File());
    EXPECT_TRUE(refused.Commit());
    open.clear();
    EXPECT_EQ(NamesAndTexts(dir.Path()),
              (std::vector<std::pair<std::string, std::string>>{{"more.txt", "more\n"}}));
}

// Regression: a save cut short by the ending (its question up) left its temporary file beside the
// name it saved to. The ending removes the temporary files of the user's work that this process
// holds, and only those: not the ending's own, not one that a file put under the name since, nor,
// in a forked child, those of its parent.
TEST(SafeOutputFile, TheEndingRemovesTheWorksFilesInProgressOfThisProcessOnly) {
    testsupport::TempDir dir;
    const auto temporaryOf = [&dir](const std::string& name) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            if (entry.path().filename().string().starts_with("." + name + "."))
                found.push_back(entry.path());
        return found;
    };
    const struct {
        const char* name;
        Cpp_SafeOutputFile::e_Writer writer;
        bool inAChild;       // the ending is a forked child's
        bool putThereSince;  // another file took the temporary name
        bool removed;
    } cases[] = {
        {"work", Cpp_SafeOutputFile::e_Writer::Work, false, false, true},
        {"ending", Cpp_SafeOutputFile::e_Writer::Ending, false, false, false},
        {"parents", Cpp_SafeOutputFile::e_Writer::Work, true, false, false},
        {"another", Cpp_SafeOutputFile::e_Writer::Work, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cpp_SafeOutputFile out;
        ASSERT_TRUE(out.Open(dir.Path() / c.name, {}, c.writer));
        const std::vector<fs::path> temporary = temporaryOf(c.name);
        ASSERT_EQ(temporary.size(), 1u);
        if (c.putThereSince) {
            fs::rename(temporary[0], dir.Path() / "moved");
            testsupport::WriteFile(temporary[0], "another file\n");
        }
        if (c.inAChild) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                platform::RemoveWorkFilesInProgress();
                ::_exit(0);
            }
            ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
        } else {
            platform::RemoveWorkFilesInProgress();
        }
        EXPECT_EQ(fs::exists(temporary[0]), !c.removed);
        out.Discard();
        std::error_code ec;
        fs::remove(temporary[0], ec);
        fs::remove(dir.Path() / "moved", ec);
    }
}
