// A recovery written to a disk of its own (an ext4 data or USB disk on an ext4 system) that is
// away at a start, unmounted with its mount point removed, as a desktop's removable-disk service
// leaves it, or kept empty, stays listed, is said at every start, and is offered once the disk is
// back, attached again as another loop device; a project folder removed from the disk takes its
// listing with it, said once. So too under a bind mount of a project folder of the same disk that
// is away, on one FUSE mount that shows every share as a folder while its share is not connected,
// and on an XFS or FAT disk while another is used in its slot. On real loop-mounted disks, bind
// mounts and FUSE mounts, where the machine has them.

#include "recovery_test_fixture.h"

#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "core/file_io.h"
#include "support/fake_services.h"
#include "support/interposed_file_calls.h"
#include "support/loop_disk.h"
#include "support/test_support.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <thread>
#include <unistd.h>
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
        const fs::path document = folder / "slope.preinput-kliven";
        fs::path file;
        ASSERT_NO_FATAL_FAILURE(EndedIntoItsRecoveryBesideIt(started.frame, document, file));
        const dev_t device = DiskDeviceOf(file);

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
        const fs::path document = c.folder / "slope.preinput-kliven";
        fs::path file;
        ASSERT_NO_FATAL_FAILURE(EndedIntoItsRecoveryBesideIt(started.frame, document, file));
        const dev_t device = DiskDeviceOf(mount);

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

// The image a loop device is attached to ("/dev/loopN"), as the kernel names it; empty where it is
// attached to none.
std::string BackingFileOf(const std::string& device) {
    const std::string sys =
        "/sys/block/" + fs::path(device).filename().string() + "/loop/backing_file";
    std::error_code ec;
    return fs::exists(sys, ec) ? testsupport::ReadFile(sys) : std::string();
}

// Regression: a disk attached again while the program still held a file on it (the recovery it
// had opened) could not be unmounted; the new loop device was mounted over it, and the disk's
// first mount, with its loop device, stayed after the run (an 8 MB image, deleted, attached for
// ever). The held mount is unmounted lazily: once the file is let go and the disk goes, neither
// loop device is attached to its image.
TEST_F(RecoveryTest, ADiskAttachedAgainWhileAFileOnItIsHeldLeavesNoLoopDeviceAttached) {
    if (!testsupport::LoopDisk::Possible()) GTEST_SKIP() << kNoLoopDevices;
    const fs::path image = work.Path() / "held.img";
    const fs::path mount = work.Path() / "held";
    std::vector<std::string> devices;
    {
        testsupport::LoopDisk disk(image, mount);
        if (!disk.Make() || !disk.Attach()) GTEST_SKIP() << kNotAttached;
        devices.push_back(disk.Device());
        testsupport::WriteFile(mount / "held.txt", "held");
        const int held = ::open((mount / "held.txt").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        const bool attached = disk.Attach();
        devices.push_back(disk.Device());
        ::close(held);
        ASSERT_TRUE(attached);
    }
    for (const std::string& device : devices) {
        SCOPED_TRACE(device);
        bool letGo = false;
        for (int i = 0; i < 100 && !letGo; ++i) {
            letGo = !BackingFileOf(device).starts_with(image.string());
            if (!letGo) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(letGo) << BackingFileOf(device);
    }
    EXPECT_NE(testsupport::MountPointOf(mount), mount);
    // Where it failed, what was left goes, so that the failure leaves nothing attached either.
    for (int i = 0; i < 4 && testsupport::MountPointOf(mount) == mount; ++i)
        std::system(("umount -l '" + mount.string() + "' >/dev/null 2>&1").c_str());
    for (const std::string& device : devices)
        if (BackingFileOf(device).starts_with(image.string()))
            std::system(("losetup -d '" + device + "' >/dev/null 2>&1").c_str());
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

// "MAJOR:MINOR" of the device a path is on.
std::string DeviceText(const fs::path& path) {
    const dev_t device = DiskDeviceOf(path);
    return std::to_string(major(device)) + ":" + std::to_string(minor(device));
}

// The folder that the mount a folder is under is mounted at.
std::string MountPointOf(const fs::path& folder) {
    const fs::path point = testsupport::MountPointOf(folder);
    EXPECT_FALSE(point.empty()) << folder;
    return point.string();
}

// Whether the folder is there (shown) or not within ten seconds, as a FUSE mount's cache of a
// folder lapses.
bool ShownWithin(const fs::path& folder, bool shown) {
    for (int i = 0; i < 200; ++i) {
        struct stat st {};
        if ((::stat(folder.c_str(), &st) == 0) == shown) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// What a start says of a recovery that is not in its folder (or whose folder is missing), where
// nothing proves it gone (why).
std::string NotProvedText(const fs::path& document, const fs::path& file, const std::string& why) {
    const fs::path folder = file.parent_path();
    return UnreachedText(document, file,
                         fs::exists(folder) ? "it is not in its folder " + folder.string() +
                                                  ", but nothing proves it gone: " + why
                                            : "its folder " + folder.string() +
                                                  " cannot be reached: No such file or "
                                                  "directory, and nothing proves it gone: " +
                                                  why);
}

// Regression: a project folder bound at another folder of the same disk (an fstab line of a bind
// mount), unmounted at a start, leaves its empty mount point, or the folder above it once that is
// removed, on the very device of the very identity the recovery was written to: its listing was
// dropped as that of a recovery removed, and the recovery was never offered once the bind mount
// was back. The listing notes the mount the recovery was written under; a mount point that is no
// longer one proves nothing: the listing stays, is said at every start, and the recovery is offered
// once the bind mount is back. A project folder removed under the bind mount that is there (rm -r)
// is gone.
TEST_F(RecoveryTest, ARecoveryUnderABindMountAwayIsKeptAndOfferedOnceItIsBack) {
    if (!testsupport::LoopDisk::Possible()) GTEST_SKIP() << kNoLoopDevices;
    const fs::path mount = work.Path() / "disk";
    testsupport::LoopDisk disk(work.Path() / "disk.img", mount);
    if (!disk.Make() || !disk.Attach()) GTEST_SKIP() << kNotAttached;
    const fs::path bound = mount / "bound";
    const struct {
        const char* name;
        bool inAFolder;          // the document in a folder of the bound one, not at its top
        bool mountPointKept;     // left empty; else removed
        bool removedWhileThere;  // the document's folder removed, the bind mount there
    } cases[] = {
        {"top-mount-point-kept", false, true, false},
        {"folder-mount-point-kept", true, true, false},
        {"top-mount-point-removed", false, false, false},
        {"folder-removed-under-the-bind-mount", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::BindMount bind(mount / "projects" / c.name, bound);
        fs::create_directories(mount / "projects" / c.name);
        ASSERT_TRUE(bind.Mount());
        // The program goes before the bind mount, and its hold of the recovery it offered with
        // it.
        StartedProgram started;
        Cpp_FileIO::OpenDebugFile();
        const fs::path folder = c.inAFolder ? bound / "project" : bound;
        const fs::path document = folder / "slope.preinput-kliven";
        fs::path file;
        ASSERT_NO_FATAL_FAILURE(EndedIntoItsRecoveryBesideIt(started.frame, document, file));

        if (c.removedWhileThere) {
            fs::remove_all(folder);
            const std::string said = "The recovery of " + document.string() + " in " +
                                     file.string() + " is gone (its folder " + folder.string() +
                                     " is gone); its listing was dropped.";
            for (int start = 1; start <= 2; ++start) {
                SCOPED_TRACE("start " + std::to_string(start));
                const s_Said now = StartAskingNothing(started, Data());
                EXPECT_EQ(now.onStderr, start == 1 ? "dravonet: " + said + "\n" : "");
                EXPECT_EQ(now.inTheDebugFile, start == 1 ? said + "\n" : "");
                EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{});
            }
            continue;
        }
        const std::string written = MountPointOf(bound);
        bind.Unmount();
        if (!c.mountPointKept) {
            ASSERT_TRUE(fs::remove(bound));
        }
        const fs::path nearest = c.mountPointKept ? bound : mount;
        const std::string said = NotProvedText(
            document, file,
            "it was written under the mount at " + written + ", and " + nearest.string() +
                " is under the mount at " + MountPointOf(nearest) + " now; is that one mounted?");
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            const s_Said now = StartAskingNothing(started, Data());
            EXPECT_EQ(now.onStderr, "dravonet: " + said + "\n");
            EXPECT_EQ(now.inTheDebugFile, said + "\n");
            EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});
        }

        ASSERT_TRUE(bind.Mount());
        ExpectTheNextStartOffers(started.frame, started.fakes, {{document, file}});
    }
}

// Regression: the listing noted the mount point alone. Project folder a of a disk bound at a
// folder (an fstab line of a bind mount), a recovery written there, then folder b of the same disk
// bound at that folder in its place: the recovery's folder was missing under the very mount point,
// on the very device of the very identity, and its listing was dropped as that of a recovery
// removed, although the recovery was there in folder a. The listing notes which folder of the file
// system the mount showed: another folder bound there proves nothing, the listing stays and is
// said at every start, and the recovery is offered once folder a is bound there again.
TEST_F(RecoveryOnADisk, AnotherFolderBoundWhereTheRecoveryWasWrittenKeepsItsListing) {
    const fs::path point = work.Path() / "work";
    const struct {
        const char* name;
        bool inAFolder;  // the document in a folder of the bound one, not at its top
    } cases[] = {{"top", false}, {"folder", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path a = mount / c.name / "a";
        const fs::path b = mount / c.name / "b";
        fs::create_directories(a);
        fs::create_directories(b);
        std::optional<testsupport::BindMount> bound(std::in_place, a, point);
        ASSERT_TRUE(bound->Mount());
        const fs::path folder = c.inAFolder ? point / "project" : point;
        const fs::path document = folder / "slope.preinput-kliven";
        fs::path file;
        ASSERT_NO_FATAL_FAILURE(EndedIntoItsRecoveryBesideIt(started.frame, document, file));
        const std::string source =
            testsupport::MountLineOf(point).substr(testsupport::MountLineOf(point).rfind(' ') + 1);

        bound.reset();
        bound.emplace(b, point);
        ASSERT_TRUE(bound->Mount());
        ASSERT_FALSE(fs::exists(file));
        ASSERT_TRUE(fs::exists(a / (c.inAFolder ? "project/" : "") / file.filename()));
        const std::string said = NotProvedText(
            document, file,
            "it was written under the mount at " + point.string() + ", which showed the folder /" +
                c.name + "/a of " + source + ", and that mount shows the folder /" + c.name +
                "/b of " + source + " now; is that one mounted?");
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            const s_Said now = StartAskingNothing(started, Data());
            EXPECT_EQ(now.onStderr, "dravonet: " + said + "\n");
            EXPECT_EQ(now.inTheDebugFile, said + "\n");
            EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});
        }

        bound.reset();
        bound.emplace(a, point);
        ASSERT_TRUE(bound->Mount());
        ExpectTheNextStartOffers(started.frame, started.fakes, {{document, file}});
    }
}

// Regression: one FUSE mount that shows every network share as a folder (a desktop's view of the
// network under the user's runtime folder; bindfs over a folder of share folders stands in) was
// mounted again at a start with the share not connected: the share's folder was missing, and the
// folder that was there, the mount's root, answered the device the recovery was written to (an
// anonymous device, without an identity of the file system): the listing was dropped, and the
// recovery never offered once the share was back. A folder missing at the root of a FUSE mount
// proves nothing: the listing stays, is said at every start, and the recovery is offered once the
// share is connected again.
TEST_F(RecoveryTest, ARecoveryOnAShareNotConnectedInAShareViewIsKeptAndOfferedOnceItIsBack) {
    if (!BindfsMount::Possible()) GTEST_SKIP() << "no FUSE or no bindfs here";
    const fs::path shares = work.Path() / "shares";
    const fs::path view = work.Path() / "network";
    const fs::path away = work.Path() / "not-connected";
    fs::create_directories(away);
    BindfsMount mounted(shares, view);
    if (!mounted.Mount()) GTEST_SKIP() << "bindfs could not mount here";
    const struct {
        const char* name;
        bool inAFolder;  // the document in a folder of the share, not at its top
    } cases[] = {{"office", false}, {"projects", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(shares / c.name);
        StartedProgram started;
        Cpp_FileIO::OpenDebugFile();
        const fs::path folder = c.inAFolder ? view / c.name / "dam" : view / c.name;
        const fs::path document = folder / "slope.preinput-kliven";
        fs::path file;
        ASSERT_NO_FATAL_FAILURE(EndedIntoItsRecoveryBesideIt(started.frame, document, file));

        // The share is not connected: the view shows no folder of it (once the mount's cache of
        // the folder has lapsed, a second).
        fs::rename(shares / c.name, away / c.name);
        ASSERT_TRUE(ShownWithin(view / c.name, false));
        const std::string said = NotProvedText(
            document, file,
            view.string() + " is the root of a FUSE mount (device " + DeviceText(view) +
                "), which may show a share as a folder only while it is connected");
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            const s_Said now = StartAskingNothing(started, Data());
            EXPECT_EQ(now.onStderr, "dravonet: " + said + "\n");
            EXPECT_EQ(now.inTheDebugFile, said + "\n");
            EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});
        }

        fs::rename(away / c.name, shares / c.name);
        ASSERT_TRUE(ShownWithin(view / c.name, true));
        ExpectTheNextStartOffers(started.frame, started.fakes, {{document, file}});
    }
}

// Two disks used in turn in one slot (a card reader's), mounted at one place: an XFS, FAT or exFAT
// file system makes its identity of the device number, which the other disk takes. Regression: the
// listing of a recovery on the first disk was dropped at a start with the other disk there, and
// the recovery never offered once the first was back. An identity made of the device number proves
// nothing: the listing stays, is said at every start, and the recovery is offered once the first
// disk is back; a project folder removed from the first proves nothing either. Where the system
// names each disk by the UUID of its file system (udev's /dev/disk/by-uuid, played where the
// machine has none), that name tells the disks apart: the other disk is said to be another file
// system, and a project folder removed from the first is gone, said once.
class RecoveryOnDisksInTurn : public RecoveryTest {
protected:
    // named: whether the system names the disks by their UUIDs.
    void InTurnInOneSlot(testsupport::LoopDisk::e_Kind kind, bool named) {
        const std::string kindName = testsupport::LoopDisk::KindName(kind);
        if (!testsupport::LoopDisk::Possible(kind))
            GTEST_SKIP() << "no " << kindName
                         << " disks here (root, /dev/loop-control, losetup, its mkfs and the "
                            "kernel's "
                         << kindName << " are needed)";
        const fs::path slot = work.Path() / "slot";
        testsupport::LoopDisk first(work.Path() / "first.img", slot, kind);
        testsupport::LoopDisk other(work.Path() / "other.img", slot, kind);
        if (!first.Make() || !other.Make() || !first.Attach()) GTEST_SKIP() << kNotAttached;
        // The names the system gives the disk in the slot: its UUID, a link to its device.
        const fs::path names = work.Path() / "by-uuid";
        testsupport::InterposedFileCalls calls;
        if (named) {
            ASSERT_FALSE(first.Uuid().empty());
            ASSERT_NE(first.Uuid(), other.Uuid());
            calls.NameDisksIn(names);
        }
        const auto nameTheDiskIn = [&](const testsupport::LoopDisk& disk) {
            fs::remove_all(names);
            fs::create_directories(names);
            if (named) fs::create_symlink(disk.Device(), names / disk.Uuid());
        };
        nameTheDiskIn(first);
        const struct {
            const char* name;
            bool inAFolder;  // the document in a folder of the disk, not at its top
            bool removed;    // its folder removed from the first disk, there (rm -r)
        } cases[] = {{"top", false, false}, {"folder", true, false}, {"removed", true, true}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // The program goes before the disks, and its hold of the recovery it offered with
            // them.
            StartedProgram started;
            Cpp_FileIO::OpenDebugFile();
            const fs::path folder = c.inAFolder ? slot / c.name : slot;
            const fs::path document = folder / (std::string(c.name) + ".preinput-kliven");
            fs::path file;
            ASSERT_NO_FATAL_FAILURE(EndedIntoItsRecoveryBesideIt(started.frame, document, file));
            const std::string device = DeviceText(slot);
            // What is said where the disks are not named, once the folder is removed or the
            // other disk is in the slot.
            const auto unnamed = [&] {
                return NotProvedText(
                    document, file,
                    "the file system it was written to (device " + device +
                        ") gave no identity but its device number, and the system names no UUID of "
                        "its disk");
            };

            if (c.removed) {
                fs::remove_all(folder);
                const std::string said = named ? "The recovery of " + document.string() + " in " +
                                                     file.string() + " is gone (its folder " +
                                                     folder.string() +
                                                     " is gone); its listing was dropped."
                                               : unnamed();
                for (int start = 1; start <= 2; ++start) {
                    SCOPED_TRACE("start " + std::to_string(start));
                    const s_Said now = StartAskingNothing(started, Data());
                    const bool says = !named || start == 1;
                    EXPECT_EQ(now.onStderr, says ? "dravonet: " + said + "\n" : "");
                    EXPECT_EQ(now.inTheDebugFile, says ? said + "\n" : "");
                    EXPECT_EQ(ListedRecoveryFiles(Data()),
                              named ? std::vector<fs::path>{} : std::vector<fs::path>{file});
                }
                continue;
            }

            // The other disk in the slot: the very loop device, mounted at the same place.
            const std::string loop = first.Device();
            first.Detach();
            if (!other.AttachAs(loop))
                GTEST_SKIP() << loop << " was taken by another process meanwhile";
            nameTheDiskIn(other);
            ASSERT_EQ(DeviceText(slot), device);
            const std::string said =
                !named ? unnamed()
                : c.inAFolder
                    ? UnreachedText(document, file,
                                    "its folder " + folder.string() +
                                        " cannot be reached: No such file or directory")
                    : UnreachedText(document, file,
                                    "its folder " + folder.string() +
                                        " is not on the file system the recovery was written "
                                        "to; is its share mounted?");
            for (int start = 1; start <= 2; ++start) {
                SCOPED_TRACE("start " + std::to_string(start));
                const s_Said now = StartAskingNothing(started, Data());
                EXPECT_EQ(now.onStderr, "dravonet: " + said + "\n");
                EXPECT_EQ(now.inTheDebugFile, said + "\n");
                EXPECT_EQ(ListedRecoveryFiles(Data()), std::vector<fs::path>{file});
            }

            other.Detach();
            ASSERT_TRUE(first.Attach());
            nameTheDiskIn(first);
            ExpectTheNextStartOffers(started.frame, started.fakes, {{document, file}});
        }
    }
};

TEST_F(RecoveryOnDisksInTurn, TheOtherXfsDiskInTheSlotKeepsTheListingOfTheFirst) {
    InTurnInOneSlot(testsupport::LoopDisk::e_Kind::Xfs, false);
}

TEST_F(RecoveryOnDisksInTurn, TheOtherXfsDiskNamedByItsUuidKeepsTheListingOfTheFirst) {
    InTurnInOneSlot(testsupport::LoopDisk::e_Kind::Xfs, true);
}

TEST_F(RecoveryOnDisksInTurn, TheOtherFatDiskInTheSlotKeepsTheListingOfTheFirst) {
    InTurnInOneSlot(testsupport::LoopDisk::e_Kind::Fat, false);
}

TEST_F(RecoveryOnDisksInTurn, TheOtherFatDiskNamedByItsUuidKeepsTheListingOfTheFirst) {
    InTurnInOneSlot(testsupport::LoopDisk::e_Kind::Fat, true);
}

}  // namespace
}  // namespace recoverytest
