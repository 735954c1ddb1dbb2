// The recovery on the file systems it meets: its name is claimed where renameat2's flags, hard
// links or any call are refused (a filter of system calls, NFS, CIFS, smbnetfs, FUSE, rclone
// without its cache), and each ended run leaves one recovery, offered once and replaced once its
// problem is saved, walked over file systems played by the interposed calls and over real FUSE
// mounts (bindfs, rclone) where the machine has them.

#include "recovery_test_fixture.h"

#include "app/document.h"
#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "core/file_io.h"
#include "core/safe_output_file.h"
#include "support/fake_services.h"
#include "support/interposed_file_calls.h"
#include "support/test_support.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace recoverytest {
namespace {

// Regression: the recovery file's name was claimed by a rename that replaces nothing, with a
// hard link where the system did not know that rename; a refusal of it for any other reason (a
// sandbox's filter of system calls answers EPERM) lost the changes in every place ("no place
// would take a recovery file"), a file system without hard links sent the recovery to the data
// folder, and a link made whose reply was lost (EEXIST, on NFS) left it under two names. Any
// refusal but EEXIST falls back to a hard link, and where links are refused too, to an exclusive
// create of the name and a rename over it; a name taken is taken once. The recovery file lands
// beside the document under one name, or the next number where the name is taken. Where a file
// is written out once it is let go, after close has returned (rclone's mounts without their
// cache), that empty file, made by an open, was written out over the recovery renamed onto it.
TEST_F(RecoveryTest, ARecoveryNameIsClaimedOnEveryFileSystemAndBehindEveryFilter) {
    StartedProgram started;
    testsupport::FakeServices& fakes = started.fakes;
    app::MainFrame& frame = started.frame;
    const struct {
        const char* name;
        void (*fileSystem)(testsupport::InterposedFileCalls& calls);
    } cases[] = {
        {"filtered", [](testsupport::InterposedFileCalls& c) { c.RefuseRenameat2(EPERM); }},
        {"without-links",
         [](testsupport::InterposedFileCalls& c) {
             c.RefuseRenameat2(EINVAL);
             c.RefuseLink(EPERM);
         }},
        {"filtered-without-links",
         [](testsupport::InterposedFileCalls& c) {
             c.RefuseRenameat2(EPERM);
             c.RefuseLink(EOPNOTSUPP);
         }},
        {"link-reply-lost",
         [](testsupport::InterposedFileCalls& c) {
             c.RefuseRenameat2(EINVAL);
             c.LinkMadeButAnswersExists();
         }},
        {"rename-reply-lost",
         [](testsupport::InterposedFileCalls& c) {
             c.Renameat2MadeButAnswersExists(RENAME_NOREPLACE);
         }},
        // Without the rename or links, and a file written out once it is let go, after close has
        // returned (rclone without its cache): the empty file that takes the name is made
        // without a descriptor, so that nothing writes it out over the recovery.
        {"written-out-when-let-go",
         [](testsupport::InterposedFileCalls& c) {
             c.RefuseRenameat2(EINVAL);
             c.RefuseLink(EIO);
             c.WriteOutWhenLetGo();
         }},
    };
    for (const auto& c : cases)
        for (const bool taken : {false, true}) {
            const std::string name = std::string(c.name) + (taken ? "-taken" : "");
            SCOPED_TRACE(name);
            const fs::path document = work.Path() / (name + ".preinput-kliven");
            const fs::path first = work.Path() / (name + ".recovery.preinput-kliven");
            const fs::path file =
                taken ? work.Path() / (name + ".recovery-2.preinput-kliven") : first;
            if (taken) testsupport::WriteFile(first, "another recovery\n");
            MakeChangedProblem(frame, document);
            const std::string saved = app::SavedDocumentText();
            const fs::path log = work.Path() / (name + ".stderr");
            const int status = EndInAChild(
                frame, log, [fileSystem = c.fileSystem] { EndTheChangeBySigterm(fileSystem); });
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_EQ(testsupport::ReadFile(log), EndedBySignalText(SIGTERM, file));
            EXPECT_EQ(testsupport::ReadFile(file), saved);
            if (taken) {
                EXPECT_EQ(testsupport::ReadFile(first), "another recovery\n");
            }
            // Under that one name: nothing else of it here, in the data folder or left over.
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(work.Path()))
                if (entry.path().filename().string().find(name + ".recovery") != std::string::npos)
                    names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            std::vector<std::string> expected = {file.filename().string()};
            if (taken) expected.push_back(first.filename().string());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(names, expected);
            for (const auto& entry : fs::directory_iterator(Data()))
                EXPECT_EQ(entry.path().filename().string().find(name), std::string::npos)
                    << entry.path();
            fakes.messageBoxes.requests.clear();
            ExpectTheNextStartOffers(frame, fakes, {{document, file}});
            fakes.messageBoxes.requests.clear();
        }
}

// Regression: on NFS the claim that lets one instance offer a recovery took an exclusive flock on
// a descriptor open for reading, which NFS refuses (EBADF), and the refusal was taken for another
// instance: the recovery was written and listed, but no start ever offered it. Where the system
// cannot exchange two files (NFS, CIFS and most FUSE mounts refuse renameat2's flags), the problem
// opened from a recovery wrote its ending under a new name and the recovery it opened stayed
// listed, to be offered again, older than the saved work, after the save. The claim locks a
// descriptor open for writing, a lock refused for want of support is no other instance (the
// recovery is offered, and the debug file says it could not be locked), the recovery is read
// through the descriptor that holds the lock (CIFS refuses reads through any other), and a
// recovery written under a new name replaces the one opened while it is still that very file:
// each ended run leaves one listed recovery, and none is offered once its problem was saved.
TEST_F(RecoveryTest, ARecoveryIsOfferedOnceAndReplacedOnNetworkFileSystems) {
    StartedProgram started;
    const struct {
        const char* name;
        void (*fileSystem)(testsupport::InterposedFileCalls& calls);
        bool exchanges;
        const char* lockRefused;  // what the debug file says of the lock, if anything
    } cases[] = {
        {"local", nullptr, true, nullptr},
        {"nfs",
         [](testsupport::InterposedFileCalls& c) {
             c.LockAsNfs();
             c.RefuseRenameat2(EINVAL);
         },
         false, nullptr},
        {"nfs-without-its-lock-service",
         [](testsupport::InterposedFileCalls& c) {
             c.RefuseFlock(ENOLCK);
             c.RefuseRenameat2(EINVAL);
         },
         false, "No locks available"},
        {"cifs",
         [](testsupport::InterposedFileCalls& c) {
             c.LocksAsMandatory();
             c.RefuseRenameat2(EINVAL, RENAME_EXCHANGE);
         },
         false, nullptr},
        // A file that is open cannot be removed (EBUSY), nor two files exchanged.
        {"smbnetfs",
         [](testsupport::InterposedFileCalls& c) {
             c.RefuseUnlink(EBUSY, true);
             c.RefuseRenameat2(EINVAL);
         },
         false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t said = testsupport::ReadFile(Data() / "debug.out").size();
        WalkOfRecoveries(started.frame, started.fakes, work.Path(), c.name, c.exchanges,
                         c.fileSystem);
        const std::string debug = testsupport::ReadFile(Data() / "debug.out").substr(said);
        // Said at the starts that opened a recovery, the last of them the one of the run before.
        const std::string refusal =
            c.lockRefused == nullptr
                ? std::string("could not be locked")
                : "The recovery file " + (work.Path() / c.name).string() +
                      (c.exchanges ? ".recovery" : ".recovery-3") +
                      ".preinput-kliven could not be locked (" + c.lockRefused +
                      "); it is offered without the lock that keeps it to one instance.\n";
        EXPECT_EQ(debug.find(refusal) != std::string::npos, c.lockRefused != nullptr) << debug;
    }
}

// The same walk on a real FUSE mount (bindfs, which refuses renameat2's flags), where the machine
// has FUSE and bindfs.
TEST_F(RecoveryTest, ARecoveryIsOfferedOnceAndReplacedOnAFuseMount) {
    if (!BindfsMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and bindfs are needed)";
    const fs::path mount = work.Path() / "mount";
    BindfsMount share(work.Path() / "below", mount);
    if (!share.Mount()) GTEST_SKIP() << "bindfs could not mount a folder here";
    StartedProgram started;
    WalkOfRecoveries(started.frame, started.fakes, mount, "fuse", false);
}

// Regression: on a FUSE mount (bindfs), with each start soon after the ending before it, the
// mount's attribute cache showed the recovery a run had opened with an older change time than it
// had when opened; the run took it for another file, wrote its ending beside it, and after the
// save the older one was offered again as unsaved changes. The same walk, with stat answering a
// change time a second older than the file's, as that cache does.
TEST_F(RecoveryTest, ARecoveryIsOfferedOnceAndReplacedWhereAMountShowsAnOlderChangeTime) {
    const fs::path folder = work.Path() / "cached";
    fs::create_directories(folder);
    StartedProgram started;
    WalkOfRecoveries(started.frame, started.fakes, folder, "cached", false,
                     [folder](testsupport::InterposedFileCalls& c) {
                         c.RefuseRenameat2(EINVAL);
                         c.ShowUnder(folder, 1000000000);
                     });
}

// The same on a real share: a bindfs mount unmounted between two starts leaves its mount point
// empty; the recovery written there is kept and offered once the share is mounted again.
TEST_F(RecoveryTest, ARecoveryOnAShareUnmountedBetweenTwoStartsIsOfferedOnceItIsMountedAgain) {
    if (!BindfsMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and bindfs are needed)";
    const fs::path mount = work.Path() / "share";
    BindfsMount share(work.Path() / "below", mount);
    if (!share.Mount()) GTEST_SKIP() << "bindfs could not mount a folder here";
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    const fs::path document = mount / "slope.preinput-kliven";
    const fs::path file = mount / "slope.recovery.preinput-kliven";
    MakeChangedProblem(frame, document);
    const int status =
        EndInAChild(frame, work.Path() / "ended.stderr", [] { EndTheChangeBySigterm({}); });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_TRUE(fs::is_regular_file(file));
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());

    share.Unmount();
    ASSERT_FALSE(fs::exists(file));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "dravonet: " +
                  UnreachedText(document, file,
                                "its folder " + mount.string() +
                                    " is not on the file system the recovery was written to; is "
                                    "its share mounted?") +
                  "\n");
    EXPECT_TRUE(started.fakes.messageBoxes.requests.empty());
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});

    ASSERT_TRUE(share.Mount());
    ExpectTheNextStartOffers(frame, started.fakes, {{document, file}});
}

// OpenTheRecoveryChangeItAndEndBySigterm, killed at the flush of a listing numbered
// killAtListingFlush (0: none).
void OpenTheRecoveryChangeItAndEndBySigtermKilledAtAListingsFlush(
    const FileSystemAnswers& fileSystem, int run, const fs::path& changes, int killAtListingFlush) {
    Cpp_SafeOutputFile::SetSyncFunction([killAtListingFlush, listingFlushes = 0](int fd) mutable {
        const std::string name =
            fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).filename().string();
        if (name.find(".recovery-entry.") != std::string::npos &&
            ++listingFlushes == killAtListingFlush)
            ::raise(SIGKILL);
        return ::fsync(fd);
    });
    OpenTheRecoveryChangeItAndEndBySigterm(fileSystem, run, changes);
}

// Regression: where the file system keeps an open file from removal (smbnetfs answers EBUSY),
// the recovery opened was removed while still held, failed, and stayed listed beside the newer
// one, and the save's debug line said that it was removed; a start offered the older first (names
// sort "-2" before "-3"). A run killed between putting the newer in place and removing the older
// left both listed, the older offered after the newer was saved. The hold is let go before the
// removal; a file that cannot be removed yet stays listed as replaced, is never offered, and a
// later start removes it; a start after a kill finishes the replacement the write's mark names;
// the newest recovery of a document is offered first.
TEST_F(RecoveryTest, OneEndedRunLeavesOneOfferedRecoveryWhateverTheFileSystemRefuses) {
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    testsupport::FakeServices& fakes = started.fakes;
    Cpp_FileIO::OpenDebugFile();
    const struct {
        const char* name;
        FileSystemAnswers fileSystem;
        int killAtListingFlush;  // the second run killed at that flush of a listing (0: ended)
        const char* left;        // what the debug file says of the recovery opened
    } cases[] = {
        {"removal-refused",
         [folder = work.Path()](testsupport::InterposedFileCalls& c) {
             c.RefuseRenameat2(EINVAL);
             c.RefuseUnlink(EBUSY, false, folder / "removal-refused.recovery.preinput-kliven");
         },
         0,
         " but could not be removed (Device or resource busy): it is not offered again, and a "
         "later start removes it.\n"},
        {"killed-before-the-new-one-is-listed",
         [](testsupport::InterposedFileCalls& c) { c.RefuseRenameat2(EINVAL); }, 1, nullptr},
        {"killed-before-the-old-one-is-removed",
         [](testsupport::InterposedFileCalls& c) { c.RefuseRenameat2(EINVAL); }, 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path document = work.Path() / (std::string(c.name) + ".preinput-kliven");
        const fs::path first = work.Path() / (std::string(c.name) + ".recovery.preinput-kliven");
        const fs::path second = work.Path() / (std::string(c.name) + ".recovery-2.preinput-kliven");
        const fs::path log = work.Path() / (std::string(c.name) + ".stderr");
        MakeChangedProblem(frame, document);
        int status = EndInAChild(frame, log, [&c] { EndTheChangeBySigterm(c.fileSystem); });
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileNew());

        // The next run opens it, changes it and is ended (or killed while it lists).
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        const std::size_t said = testsupport::ReadFile(Data() / "debug.out").size();
        status = EndInAChild(frame, log, [&c, changes = work.Path() / "changes"] {
            OpenTheRecoveryChangeItAndEndBySigtermKilledAtAListingsFlush(c.fileSystem, 2, changes,
                                                                         c.killAtListingFlush);
        });
        if (c.killAtListingFlush != 0)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const std::string changes = testsupport::ReadFile(work.Path() / "changes");
        EXPECT_EQ(testsupport::ReadFile(second), changes);
        if (c.left != nullptr) {
            EXPECT_NE(testsupport::ReadFile(Data() / "debug.out")
                          .substr(said)
                          .find("The recovery file " + first.string() +
                                " that was opened was replaced by " + second.string() + c.left),
                      std::string::npos);
            EXPECT_TRUE(fs::exists(first));
        }

        // The next start offers the newer alone, with every change; the older goes.
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        ASSERT_TRUE(app::OfferRecoveryFile(frame));
        EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(document, second)});
        EXPECT_EQ(app::SavedDocumentText(), changes);
        EXPECT_FALSE(fs::exists(first));
        EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{second});
        EXPECT_TRUE(frame.FileSave());
        EXPECT_EQ(testsupport::ReadFile(document), changes);
        fakes.messageBoxes.requests.clear();
        EXPECT_FALSE(app::OfferRecoveryFile(frame));
        EXPECT_TRUE(fakes.messageBoxes.requests.empty());
        EXPECT_EQ(RecoveryNamesIn({work.Path(), Data()}), std::vector<std::string>{});
    }

    // A save whose recovery cannot be removed yet says so, and the next start removes it without
    // offering it.
    MakeChangedProblem(frame, work.Path() / "busy.preinput-kliven");
    const fs::path busy = app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM");
    frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame.FileNew());
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    ASSERT_TRUE(app::OfferRecoveryFile(frame));
    const std::size_t said = testsupport::ReadFile(Data() / "debug.out").size();
    {
        testsupport::InterposedFileCalls calls;
        calls.RefuseUnlink(EBUSY, false, busy);
        EXPECT_TRUE(frame.FileSave());
    }
    EXPECT_EQ(testsupport::ReadFile(Data() / "debug.out").substr(said),
              "The recovered problem was saved; the recovery file " + busy.string() +
                  " could not be removed (Device or resource busy): it is not offered again, and "
                  "a later start removes it.\n");
    EXPECT_TRUE(fs::exists(busy));
    fakes.messageBoxes.requests.clear();
    EXPECT_FALSE(app::OfferRecoveryFile(frame));
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
    EXPECT_FALSE(fs::exists(busy));
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
}

// The walk of recoveries on a real mount of rclone without its cache, where the machine has FUSE
// and rclone: every recovery is offered, opens, and is replaced once its problem is saved.
TEST_F(RecoveryTest, ARecoveryIsOfferedOpenedAndReplacedOnAnRcloneMount) {
    if (!RcloneMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and rclone are needed)";
    const fs::path mount = work.Path() / "share";
    RcloneMount share(work.Path() / "below", mount, work.Path() / "rclone.log");
    if (!share.Mount()) GTEST_SKIP() << "rclone could not mount a folder here";
    StartedProgram started;
    WalkOfRecoveries(started.frame, started.fakes, mount, "rclone", false);
}

// Regression: on a mount of rclone with its cache, a start within the cache's write-back delay of
// an ending saw the recovery it opened under other times than the run that wrote it noted (the
// cache's, then the remote's): the recovery opened was neither written over nor removed when that
// run ended, two or three were listed for one ended run, and after the save the older was offered
// as unsaved changes. The very bytes prove the very file: one ended run leaves one listed
// recovery, and nothing is offered after the save.
TEST_F(RecoveryTest, ARecoveryIsOfferedOpenedAndReplacedOnAnRcloneMountWithItsCache) {
    if (!RcloneMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and rclone are needed)";
    for (const char* mode : {"writes", "full"}) {
        SCOPED_TRACE(mode);
        const fs::path mount = work.Path() / (std::string("share-") + mode);
        RcloneMount share(work.Path() / (std::string("below-") + mode), mount,
                          work.Path() / (std::string("rclone-") + mode + ".log"),
                          {"--vfs-cache-mode", mode, "--vfs-write-back", "3s"});
        if (!share.Mount()) GTEST_SKIP() << "rclone could not mount a folder here";
        StartedProgram started;
        WalkOfRecoveries(started.frame, started.fakes, mount, std::string("rclone-") + mode, false);
    }
}

// Regression: on a mount of rclone without its cache, which refuses renameat2's flags and hard
// links, a recovery took its name through an empty file made by an exclusive create and renamed
// over it; rclone writes a file out once its last descriptor is let go, after close has returned,
// and the empty file, written out after the rename, now and then replaced the recovery: the
// changes were lost. Every recovery put in place there keeps its text, whatever its number.
TEST_F(RecoveryTest, EveryRecoveryPutInPlaceOnAnRcloneMountKeepsItsText) {
    if (!RcloneMount::Possible()) GTEST_SKIP() << "no FUSE here (/dev/fuse and rclone are needed)";
    const fs::path below = work.Path() / "below";
    const fs::path mount = work.Path() / "share";
    RcloneMount share(below, mount, work.Path() / "rclone.log");
    if (!share.Mount()) GTEST_SKIP() << "rclone could not mount a folder here";
    StartedProgram started;
    app::MainFrame& frame = started.frame;
    MakeChangedProblem(frame, mount / "slope.preinput-kliven");
    const std::string saved = app::SavedDocumentText();
    constexpr int kRecoveries = 24;
    std::vector<std::string> names;
    for (int n = 1; n <= kRecoveries; ++n) {
        const std::string name = n == 1
                                     ? std::string("slope.recovery.preinput-kliven")
                                     : "slope.recovery-" + std::to_string(n) + ".preinput-kliven";
        ASSERT_EQ(app::WriteRecoveryFile(frame.Doc(), "Ended by SIGTERM"), mount / name);
        names.push_back(name);
    }
    frame.Doc().SetModifiedFlag(false);
    // What rclone writes out after close has returned is written within moments; the unmount
    // waits until rclone has ended.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    share.Unmount();
    for (const std::string& name : names)
        EXPECT_EQ(testsupport::ReadFile(below / name), saved) << name;
}

}  // namespace
}  // namespace recoverytest
