// A recovery written to a disk of its own (an ext4 data or USB disk on an ext4 system) that is
// away at a start, unmounted with its mount point removed, as a desktop's removable-disk service
// leaves it, or kept empty, stays listed, is said at every start, and is offered once the disk is
// back, attached again as another loop device; a project folder removed from the disk takes its
// listing with it, said once. On real loop-mounted ext4 disks, where the machine has them.

#include "recovery_test_fixture.h"

#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "core/file_io.h"
#include "support/fake_services.h"
#include "support/interposed_file_calls.h"
#include "support/loop_disk.h"
#include "support/test_support.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace recoverytest {
namespace {

// The device number of the file system a path is on; 0 where it cannot be looked at.
dev_t DiskDeviceOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_dev : 0;
}

// What the debug file holds.
std::string DebugSaid(const fs::path& data) { return testsupport::ReadFile(data / "debug.out"); }

// A start that asks nothing: what it said on stderr, and what it added to the debug file in
// data.
struct s_Said {
    std::string onStderr;
    std::string inTheDebugFile;
};
s_Said StartAskingNothing(StartedProgram& started, const fs::path& data) {
    const std::size_t before = DebugSaid(data).size();
    started.fakes.messageBoxes.requests.clear();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app::OfferRecoveryFile(started.frame));
    s_Said said{testing::internal::GetCapturedStderr(), DebugSaid(data).substr(before)};
    EXPECT_TRUE(started.fakes.messageBoxes.requests.empty());
    return said;
}

constexpr const char* kNoLoopDevices =
    "no loop devices here (root, /dev/loop-control, mkfs.ext4 and losetup are needed)";
constexpr const char* kNotAttached = "a loop device could not be attached and mounted here";

// A started program, its debug file open, and a disk of its own mounted at mount; skipped where
// the machine cannot attach one.
class RecoveryOnADisk : public RecoveryTest {
protected:
    void SetUp() override {
        if (!testsupport::LoopDisk::Possible()) GTEST_SKIP() << kNoLoopDevices;
        if (!disk.Make() || !disk.Attach()) GTEST_SKIP() << kNotAttached;
        Cpp_FileIO::OpenDebugFile();
    }

    const fs::path mount = work.Path() / "disk";
    testsupport::LoopDisk disk{work.Path() / "disk.img", mount};
    // The program goes before the disk, and its hold of a recovery it offered with it.
    StartedProgram started;
};

// Regression: the listing of a recovery whose folder was missing went wherever the nearest folder
// that was there was on the kind of file system the recovery was written to. An ext4 disk away
// from an ext4 system, unmounted and its mount point removed, or its mount point kept empty, lost
// the listing of the recovery on it (at the disk's top without a word even in the debug file),
// and once the disk was back the recovery was never offered. It stays listed and is said on
// stderr and in the debug file at every start while the disk is away, and offered once it is
// back, under another device number.
TEST_F(RecoveryTest, ARecoveryOnADiskAwayIsKeptSaidAndOfferedOnceTheDiskIsBack) {
    if (!testsupport::LoopDisk::Possible()) GTEST_SKIP() << kNoLoopDevices;
    testsupport::LoopDisk system(work.Path() / "system.img", work.Path() / "system");
    if (!system.Make() || !system.Attach()) GTEST_SKIP() << kNotAttached;
    const fs::path mount = work.Path() / "system" / "media" / "DISK";
    const struct {
        const char* name;
        bool inAFolder;       // the document in a folder of the disk, not at its top
        bool mountPointKept;  // left empty; else removed
    } cases[] = {
        {"top-mount-point-removed", false, false},
        {"folder-mount-point-removed", true, false},
        {"top-mount-point-kept", false, true},
        {"folder-mount-point-kept", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LoopDisk disk(work.Path() / (std::string(c.name) + ".img"), mount);
        ASSERT_TRUE(disk.Make());
        ASSERT_TRUE(disk.Attach());
        // The program goes before the disk, and its hold of the recovery it offered with it.
        StartedProgram started;
        Cpp_FileIO::OpenDebugFile();
        const fs::path folder = c.inAFolder ? mount / "project" : mount;
        fs::create_directories(folder);
        const fs::path document = folder / "slope.preinput-kliven";
        MakeChangedProblem(started.frame, document);
        const fs::path file = app::WriteRecoveryFile(started.frame.Doc(), "Ended by SIGTERM");
        ASSERT_EQ(file, folder / "slope.recovery.preinput-kliven");
        const dev_t device = DiskDeviceOf(file);
        started.frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(started.frame.FileNew());

        disk.Unmount();
        ASSERT_FALSE(fs::exists(file));
        if (!c.mountPointKept) {
            ASSERT_TRUE(fs::remove(mount));
        }
        const std::string why =
            c.mountPointKept && !c.inAFolder
                ? "its folder " + folder.string() +
                      " is not on the file system the recovery was written to; is its share "
                      "mounted?"
                : "its folder " + folder.string() + " cannot be reached: No such file or directory";
        const std::string said = UnreachedText(document, file, why);
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            const s_Said now = StartAskingNothing(started, Data());
            EXPECT_EQ(now.onStderr, "dravonet: " + said + "\n");
            EXPECT_EQ(now.inTheDebugFile, said + "\n");
            EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});
        }

        ASSERT_TRUE(disk.Attach());
        EXPECT_NE(DiskDeviceOf(file), device);
        ExpectTheNextStartOffers(started.frame, started.fakes, {{document, file}});
    }
}

// A recovery whose project folder was removed from the disk (rm -r), or whose file was removed
// from the disk's top, is gone: its listing goes, and that is said once, naming the file, on
// stderr and in the debug file. The disk was attached again as another loop device meanwhile, so
// that only the file system's own identity proves the folder that is there to be on the disk the
// recovery was written to.
TEST_F(RecoveryOnADisk, ARecoveryRemovedFromADiskAttachedAgainIsDroppedAndSaidOnce) {
    const struct {
        const char* name;
        fs::path folder;   // the document's
        fs::path removed;  // what rm -r takes
        std::string why;
    } cases[] = {
        {"project-folder-removed", mount / "project", mount / "project",
         "its folder " + (mount / "project").string() + " is gone"},
        {"file-removed-at-the-top", mount, mount / "slope.recovery.preinput-kliven",
         "its folder " + mount.string() + " no longer holds it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(c.folder);
        const fs::path document = c.folder / "slope.preinput-kliven";
        MakeChangedProblem(started.frame, document);
        const fs::path file = app::WriteRecoveryFile(started.frame.Doc(), "Ended by SIGTERM");
        ASSERT_EQ(file, c.folder / "slope.recovery.preinput-kliven");
        const dev_t device = DiskDeviceOf(mount);
        started.frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(started.frame.FileNew());

        ASSERT_TRUE(disk.Attach());
        ASSERT_NE(DiskDeviceOf(mount), device);
        ASSERT_TRUE(fs::exists(file));
        fs::remove_all(c.removed);
        const std::string said = "The recovery of " + document.string() + " in " + file.string() +
                                 " is gone (" + c.why + "); its listing was dropped.";
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            const s_Said now = StartAskingNothing(started, Data());
            EXPECT_EQ(now.onStderr, start == 1 ? "dravonet: " + said + "\n" : "");
            EXPECT_EQ(now.inTheDebugFile, start == 1 ? said + "\n" : "");
            EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
        }
    }
}

// Regression: a recovery listed as replaced (its removal refused at the save, as a file system
// that keeps an open file refuses it) whose disk came back as another loop device was no longer
// taken for the very file replaced, its device number being another: the next start offered it as
// unsaved changes, and Yes then Yes to the save's question wrote the older state over the save.
// Its bytes, noted as it was written, prove it: the next start removes it and offers nothing.
TEST_F(RecoveryOnADisk, AReplacedRecoveryOnADiskAttachedAgainIsRemovedByItsBytes) {
    const fs::path document = mount / "slope.preinput-kliven";
    const fs::path busy = SavedWhileItsRecoveryStays(started.frame, started.fakes, document);
    const std::string saved = testsupport::ReadFile(document);
    ASSERT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{busy});
    const dev_t device = DiskDeviceOf(mount);
    started.frame.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(started.frame.FileNew());

    ASSERT_TRUE(disk.Attach());
    ASSERT_NE(DiskDeviceOf(mount), device);
    started.fakes.messageBoxes.answers = {platform::BoxResult::Yes, platform::BoxResult::Yes};
    StartAskingNothing(started, Data());
    EXPECT_FALSE(fs::exists(busy));
    EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
    EXPECT_EQ(testsupport::ReadFile(document), saved);
}

}  // namespace
}  // namespace recoverytest
