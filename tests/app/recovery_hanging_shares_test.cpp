// The ending never waits on a place that does not answer: a share whose server stopped, a share
// that takes the bytes slowly, a flush to the disk that never returns. The recovery goes to the
// next place on a local disk, a folder of the user's own in /var/tmp before the runtime folder
// (which a logout removes), and is listed there; what the first place was given stays for the
// next start.

#include "recovery_test_fixture.h"

#include "app/document.h"
#include "app/main_frame.h"
#include "app/recovery_names.h"
#include "core/file_io.h"
#include "core/safe_output_file.h"
#include "editing/base/construction_items.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace recoverytest {
namespace {

// The files of folder whose names hold ".recovery" (temporary ones included), sorted.
std::vector<std::string> RecoveryNamesHere(const fs::path& folder) {
    return RecoveryNamesIn({folder});
}

// The seconds that stderr says a place was waited for (NoAnswerText); 0 when it says none.
int WaitedSeconds(const std::string& said) {
    const std::string within = " did not take the recovery file within ";
    const std::size_t at = said.find(within);
    return at == std::string::npos ? 0 : std::atoi(said.c_str() + at + within.size());
}

// Regression: a document on a share whose server stopped answering (bindfs stopped, as a dropped
// connection or a hard NFS mount behaves) held the ending in its write beside the document: the
// program ended at 45 s with nothing kept anywhere and no word of the loss (an alarm delivered to
// a writer that waits killably in the kernel never runs). The ending waits some seconds for that
// place, then writes the recovery to the data folder, on a local disk, lists it there and says so
// within seconds; the next start offers it.
TEST_F(RecoveryTest, AShareThatStopsAnsweringDoesNotHoldTheEnding) {
    if (!BindfsMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and bindfs are needed)";
    const fs::path mount = work.Path() / "share";
    const fs::path below = work.Path() / "below";
    fs::create_directories(below);
    ServedShare share(mount, {"bindfs", "-f", below.string(), mount.string()});
    if (!share.Mount()) GTEST_SKIP() << "bindfs could not mount a folder here";
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path document = mount / "slope.preinput-kliven";
    MakeChangedProblem(frame, document);
    const std::string saved = app::SavedDocumentText();
    const fs::path log = work.Path() / "stopped.stderr";
    const fs::path file = app::recovery::ShortenedRecoveryFileFor(document, Data());
    const std::string said =
        "dravonet: Ended by SIGTERM.\n" + NoAnswerText(mount) + WrittenText(file);
    share.Stop();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = StartEndInAChild(frame, log, [] { EndTheChangeBySigterm({}); });
    ASSERT_GT(child, 0);
    const double seconds = SaidWithin(log, said, start, 15.0);
    // A request that the server took before it stopped holds the end of the process until it
    // is answered or the mount is gone (the ending has kept what it keeps by then).
    share.Unmount();
    const int status = ChildStatus(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_LT(seconds, 15.0);
    EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)), said);
    EXPECT_EQ(testsupport::ReadFile(file), saved);
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});
    ExpectTheNextStartOffers(frame, started.fakes, {{document, file}});
}

// Regression: with the document on a share whose server stopped, a fault or the loss of the
// display ended the program after 6 s with "the writing of the recovery file made no progress for
// 4 seconds": the place beside the document was written in the ending's own thread, which the
// share held, and nothing was kept anywhere. The place is written by a writer made at the set-up,
// given up in time as at SIGTERM, and the change goes to the data folder, on a local disk; the
// program then ends as the fault or the loss ends it.
TEST_F(RecoveryTest, AFaultOrTheDisplaysLossDoesNotWaitOnAStoppedShare) {
    if (!BindfsMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and bindfs are needed)";
    const fs::path mount = work.Path() / "stopped";
    const fs::path below = work.Path() / "stopped-below";
    fs::create_directories(below);
    ServedShare share(mount, {"bindfs", "-f", below.string(), mount.string()});
    if (!share.Mount()) GTEST_SKIP() << "bindfs could not mount a folder here";
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const struct {
        const char* name;
        void (*end)();
        int signal;  // that ends the program; 0: it exits with status 1
        const char* first;
        const char* lead;
    } cases[] = {
        {"fault", [] { ::raise(SIGSEGV); }, SIGSEGV,
         "dravonet: Ended by SIGSEGV (a bad memory access).\n", "dravonet: "},
        {"display",
         [] {
             qWarning("The X11 connection broke (error 1). Did the X11 server die?");
             std::exit(1);
         },
         0, "The X11 connection broke (error 1). Did the X11 server die?\n",
         "dravonet: The connection to the display was lost; "},
    };
    share.Stop();
    std::vector<fs::path> listed;
    std::vector<std::pair<fs::path, fs::path>> kept;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = mount / (std::string(c.name) + ".preinput-kliven");
        MakeChangedProblem(frame, document);
        const std::string saved = app::SavedDocumentText();
        const fs::path log = work.Path() / (std::string(c.name) + ".stderr");
        const fs::path file = app::recovery::ShortenedRecoveryFileFor(document, Data());
        const auto start = std::chrono::steady_clock::now();
        const int status = EndInAChild(frame, log, c.end);
        EXPECT_LT(SecondsSince(start), 15.0);
        if (c.signal != 0)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        const std::string written = WrittenText(file);
        EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)),
                  c.first + NoAnswerText(mount) + c.lead +
                      written.substr(std::string("dravonet: ").size()));
        EXPECT_EQ(testsupport::ReadFile(file), saved);
        listed.push_back(file);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(ListedRecoveryFiles(Data()), listed);
        kept.emplace_back(document, file);
    }
    // Offered once the share's place can be looked at: a start does not wait on it either.
    share.Unmount();
    ExpectTheNextStartOffers(frame, started.fakes, kept);
}

// Regression: a document opened from a share at full speed that then turns slow (rclone held to
// 15 kB/s by its remote control) kept the process, and its window, on the screen for as long as
// the share took the whole recovery (28 s for 600 kB), though the change was kept locally within
// seconds: the place's thread waited in a request that the share answers only once the whole file
// is up, and the process cannot end before that. The place is written from a process of its own:
// once the change is kept and listed locally, the program ends within seconds.
TEST_F(RecoveryTest, ASlowShareDoesNotHoldTheEndOnceTheChangeIsKept) {
    if (!RcloneMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and rclone are needed)";
    const fs::path mount = work.Path() / "turns-slow";
    const fs::path below = work.Path() / "turns-slow-below";
    fs::create_directories(below);
    // A port of this test program's own: tests of other programs may run at the same time.
    const std::string port = std::to_string(20000 + ::getpid() % 20000);
    ServedShare share(mount, {"rclone", "mount", below.string(), mount.string(), "--cache-dir",
                              (work.Path() / "rclone-cache").string(), "--vfs-cache-mode", "off",
                              "--rc", "--rc-addr", "127.0.0.1:" + port, "--rc-no-auth"});
    if (!share.Mount()) GTEST_SKIP() << "rclone could not mount a folder here";
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path document = mount / "large.preinput-kliven";
    MakeChangedProblem(frame, document);
    // Some 600 kB: 40 s at 15 kB/s.
    for (int i = 0; i < 20000; ++i) GetConstructionLineList().NewLine()->AddPoint(1.5 * i, 2.5 * i);
    const std::string saved = app::SavedDocumentText();
    ASSERT_GT(saved.size(), std::size_t{500000});
    // The document is there, written at full speed; the share turns slow after.
    testsupport::WriteFile(document, saved);
    ASSERT_EQ(std::system(("rclone rc --url http://127.0.0.1:" + port +
                           "/ core/bwlimit rate=15k >/dev/null 2>&1")
                              .c_str()),
              0);
    const fs::path log = work.Path() / "turns-slow.stderr";
    const fs::path file = app::recovery::ShortenedRecoveryFileFor(document, Data());
    const auto said = [&file, &log, &mount] {
        const int waited = WaitedSeconds(testsupport::ReadFile(log));
        return "dravonet: Ended by SIGTERM.\n" + NoAnswerText(mount, waited) + WrittenText(file);
    };
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = StartEndInAChild(frame, log, [] { EndTheChangeBySigterm({}); });
    ASSERT_GT(child, 0);
    double kept = 0;
    while ((kept = SecondsSince(start)) < 20.0 &&
           ProgramsWords(testsupport::ReadFile(log)) != said())
        ::usleep(50000);
    // Gone within seconds of keeping the change, long before the share has taken the file.
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && SecondsSince(start) < kept + 5.0)
        ::usleep(50000);
    const double gone = SecondsSince(start);
    share.Unmount();
    if (ended != child) status = ChildStatus(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_LT(kept, 20.0);
    EXPECT_LT(gone, kept + 5.0);
    EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)), said());
    EXPECT_EQ(testsupport::ReadFile(file), saved);
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});
    ExpectTheNextStartOffers(frame, started.fakes, {{document, file}});
}

// Regression: a document on a share that takes its bytes slowly (rclone without its cache, its
// bandwidth limited) had its ending cut at 30 s, with nothing kept anywhere (the build before kept
// it whole at 68 s, past a logout's grace). The ending waits some seconds for that place, a
// little longer while its bytes go on, then writes the recovery whole to the data folder, lists
// it and ends; nothing whole is removed. The system still holds the process's end until the share
// answers the close of the file it was given (a request its server took is waited out), which the
// unmount here cuts short, as a logout's kill does not need to: what is kept is on the disk.
TEST_F(RecoveryTest, AShareThatTakesTheBytesSlowlyDoesNotHoldTheEnding) {
    if (!RcloneMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and rclone are needed)";
    const fs::path mount = work.Path() / "slow";
    const fs::path below = work.Path() / "slow-below";
    fs::create_directories(below);
    ServedShare share(mount, {"rclone", "mount", below.string(), mount.string(), "--cache-dir",
                              (work.Path() / "rclone-cache").string(), "--vfs-cache-mode", "off",
                              "--bwlimit", "15k"});
    if (!share.Mount()) GTEST_SKIP() << "rclone could not mount a folder here";
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path document = mount / "large.preinput-kliven";
    MakeChangedProblem(frame, document);
    // Some 600 kB: 40 s at the share's 15 kB/s.
    for (int i = 0; i < 20000; ++i) GetConstructionLineList().NewLine()->AddPoint(1.5 * i, 2.5 * i);
    const std::string saved = app::SavedDocumentText();
    ASSERT_GT(saved.size(), std::size_t{500000});
    const fs::path log = work.Path() / "slow.stderr";
    const fs::path file = app::recovery::ShortenedRecoveryFileFor(document, Data());
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = StartEndInAChild(frame, log, [] { EndTheChangeBySigterm({}); });
    ASSERT_GT(child, 0);
    // Waited 4 seconds, and a second more each time its bytes went on in the last one: the time
    // waited is said.
    const auto said = [&file, &log, &mount] {
        const int waited = WaitedSeconds(testsupport::ReadFile(log));
        return "dravonet: Ended by SIGTERM.\n" + NoAnswerText(mount, waited) + WrittenText(file);
    };
    double seconds = 0;
    while ((seconds = SecondsSince(start)) < 20.0 &&
           ProgramsWords(testsupport::ReadFile(log)) != said())
        ::usleep(100000);
    share.Unmount();
    const int status = ChildStatus(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_LT(seconds, 20.0);
    EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)), said());
    const int waited = WaitedSeconds(testsupport::ReadFile(log));
    EXPECT_TRUE(waited >= 4 && waited <= 7) << waited;
    EXPECT_EQ(testsupport::ReadFile(file), saved);
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});
    ExpectTheNextStartOffers(frame, started.fakes, {{document, file}});
}

// Regression: a flush to the disk that never returned (a share's fsync, a disk that hangs) ended
// the program after 4 seconds without progress, with nothing kept, though the recovery's bytes
// were whole. The place is given up in time, the recovery goes to the data folder, and the whole
// file that the place was given stays: the ending removes and cuts nothing. Its bytes all reached
// it within the first 4 seconds, which earned it one more: stderr says it was waited 5 (it said
// 4).
TEST_F(RecoveryTest, AFlushThatNeverReturnsDoesNotLoseTheChanges) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path folder = work.Path() / "hangs";
    fs::create_directories(folder);
    const fs::path document = folder / "slope.preinput-kliven";
    MakeChangedProblem(frame, document);
    const std::string saved = app::SavedDocumentText();
    const fs::path log = work.Path() / "flush.stderr";
    const auto start = std::chrono::steady_clock::now();
    const int status = EndInAChild(frame, log, [folder] {
        // A flush of anything in that folder, or of the folder itself, never returns.
        Cpp_SafeOutputFile::SetSyncFunction([folder](int fd) {
            const std::string name = std::string("/proc/self/fd/") + std::to_string(fd);
            char target[4096];
            const ssize_t n = ::readlink(name.c_str(), target, sizeof target - 1);
            if (n > 0 &&
                std::string(target, static_cast<std::size_t>(n)).starts_with(folder.string()))
                StallWhileTheProgramLives();
            return ::fsync(fd);
        });
        EndTheChangeBySigterm({});
    });
    const double seconds = SecondsSince(start);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_LT(seconds, 15.0);
    const fs::path file = app::recovery::ShortenedRecoveryFileFor(document, Data());
    EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)),
              "dravonet: Ended by SIGTERM.\n" + NoAnswerText(folder, 5) + WrittenText(file));
    EXPECT_EQ(testsupport::ReadFile(file), saved);
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});
    // The file the place was given is whole, under its temporary name: nothing cut it.
    int whole = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path() != document && testsupport::ReadFile(entry.path()) == saved) ++whole;
    EXPECT_EQ(whole, 1) << ::testing::PrintToString(RecoveryNamesHere(folder));
}

// Regression: once the recovery was listed, a hang that the watchdog ended (the debug file on a
// home that stopped answering; here a full pipe that nobody reads) said "the program ends without
// it", though the change was kept. The debug file's lines are written after the listing, within a
// bound: the words say where the change was kept and that the lines were not written, the program
// ends as a signal ending does, and the next start offers the change.
TEST_F(RecoveryTest, AHangAfterTheRecoveryIsListedSaysWhereTheChangeWasKept) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path document = work.Path() / "listed.preinput-kliven";
    MakeChangedProblem(frame, document);
    const std::string saved = app::SavedDocumentText();
    const fs::path log = work.Path() / "listed.stderr";
    const fs::path file = work.Path() / "listed.recovery.preinput-kliven";
    const int status = EndInAChild(frame, log, [] {
        HangTheDebugFile();
        ::raise(SIGTERM);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)),
              "dravonet: Ended by SIGTERM.\ndravonet: the unsaved changes were written to the "
              "recovery file " +
                  file.string() +
                  "; the next start offers them.\ndravonet: the debug file did not take the "
                  "ending's lines within 4 seconds (a share that does not answer, or a slow one); "
                  "the program ends without them.\n");
    EXPECT_EQ(testsupport::ReadFile(file), saved);
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});
    ExpectTheNextStartOffers(frame, started.fakes, {{document, file}});
}

// Regression: a hang of the ending's own that the watchdog ended before the recovery was listed
// (here the listing's flush to the disk) said on stderr that the program ended without it, and
// the debug file said nothing. The debug file says the loss too, as the ending's other losses.
TEST_F(RecoveryTest, AHangBeforeTheRecoveryIsListedIsSaidInTheDebugFileToo) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path document = work.Path() / "unlisted.preinput-kliven";
    MakeChangedProblem(frame, document);
    const fs::path log = work.Path() / "unlisted.stderr";
    const std::size_t debugBefore = testsupport::ReadFile(Data() / "debug.out").size();
    const int status = EndInAChild(frame, log, [] {
        Cpp_SafeOutputFile::SetSyncFunction([](int fd) {
            if (FileNameOf(fd).find(".recovery-entry") != std::string::npos)
                StallWhileTheProgramLives();
            return ::fsync(fd);
        });
        ::raise(SIGTERM);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)),
              "dravonet: Ended by SIGTERM.\ndravonet: the writing of the recovery file made no "
              "progress for 4 seconds; the program ends without it.\n");
    // Written by a process of its own, which the ending did not wait for.
    const std::string lost = "Ended by SIGTERM with unsaved changes to " + document.string() +
                             "; they could not be kept: the writing of the recovery file made no "
                             "progress for 4 seconds.\n";
    const std::string debug = DebugLinesSince(debugBefore, lost);
    EXPECT_TRUE(debug.ends_with(lost)) << debug;
}

// Regression: with the data folder on a share (a home on smbnetfs), an ending whose document's
// folder refused the recovery wrote it only to the runtime folder, which a logout removes, and
// left a temporary recovery and a mark on the share. The recovery and its listing go to a folder
// of the user's own in /var/tmp, which a logout leaves, and nothing goes to the share; where that
// folder and the temporary folder are another's, to the runtime folder, and stderr says that a
// logout removes it.
TEST_F(RecoveryTest, WithTheDataFolderOnAShareTheRecoveryGoesToALocalFolderThatALogoutLeaves) {
    if (!BindfsMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and bindfs are needed)";
    const fs::path mount = work.Path() / "home";
    BindfsMount share(work.Path() / "home-below", mount);
    if (!share.Mount()) GTEST_SKIP() << "bindfs could not mount a folder here";
    ScopedFolderVariable localRoot{"DRAVONET_LOCAL_ROOT"};
    ScopedFolderVariable runtime{"XDG_RUNTIME_DIR"};
    ScopedFolderVariable temporary{"TMPDIR"};
    const std::string own = "dravonet-" + std::to_string(::geteuid());
    setenv("XDG_DATA_HOME", mount.c_str(), 1);
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    // Its folder is not there: the document's place refuses the recovery at once.
    const fs::path document = work.Path() / "gone" / "slope.preinput-kliven";
    const struct {
        const char* name;
        bool localTaken;  // the folders in /var/tmp and the temporary folder are another's
        fs::path folder;
        const char* words;
    } cases[] = {
        {"local", false, localRoot.Path() / own, "; the next start offers them.\n"},
        {"runtime", true, runtime.Path() / "dravonet",
         ", in the runtime folder, which a logout removes; the next start offers them if it "
         "comes before that.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.localTaken) {
            fs::remove_all(localRoot.Path() / own);
            testsupport::WriteFile(localRoot.Path() / own, "");
            testsupport::WriteFile(temporary.Path() / own, "");
        }
        MakeChangedProblem(frame, document);
        const std::string saved = app::SavedDocumentText();
        const fs::path log = work.Path() / (std::string(c.name) + ".stderr");
        const int status = EndInAChild(frame, log, [] { EndTheChangeBySigterm({}); });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const fs::path file = app::recovery::ShortenedRecoveryFileFor(document, c.folder);
        EXPECT_EQ(ProgramsWords(testsupport::ReadFile(log)),
                  "dravonet: Ended by SIGTERM.\n"
                  "dravonet: the unsaved changes were written to the recovery file " +
                      file.string() + c.words);
        EXPECT_EQ(testsupport::ReadFile(file), saved);
        EXPECT_EQ(ListedRecoveryFiles(c.folder), std::vector<fs::path>{file});
        // Nothing of it on the share: no recovery, no listing, no mark.
        std::vector<fs::path> onTheShare;
        for (const auto& entry : fs::recursive_directory_iterator(mount))
            if (entry.path().string().find("recovery") != std::string::npos)
                onTheShare.push_back(entry.path());
        EXPECT_EQ(onTheShare, std::vector<fs::path>{}) << c.name;
        ExpectTheNextStartOffers(frame, started.fakes, {{document, file}});
        started.fakes.messageBoxes.requests.clear();
    }
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
}

}  // namespace
}  // namespace recoverytest
