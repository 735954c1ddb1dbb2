// The one comparison that proves a file missing from the file system and mount noted gone, as a
// table of what was noted and what is there now; and the lines of /proc/self/mountinfo as the
// kernel writes them, and as it does not.

#include "platform/mounts.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/sysmacros.h>

namespace {

using platform::e_Gone;
using platform::s_FileSystem;
using platform::s_Mount;

constexpr unsigned long long kExt4 = 0xef53;
constexpr unsigned long long kFuse = 0x65735546;
constexpr unsigned long long kIdentity = 0x1234567800abcdefULL;
constexpr unsigned long long kOther = 0x0badcafe00012345ULL;

s_FileSystem FileSystem(unsigned long long kind, dev_t device, unsigned long long identity,
                        const s_Mount& mount, const std::string& disk = {},
                        bool atMountRoot = false) {
    s_FileSystem fileSystem;
    fileSystem.kind = kind;
    fileSystem.device = device;
    fileSystem.identity = identity;
    fileSystem.disk = disk;
    fileSystem.mount = mount;
    fileSystem.atMountRoot = atMountRoot;
    return fileSystem;
}

// Regression: the proof compared the mount point alone, so that another folder of the same disk
// bound at the point since (an fstab line that binds another project folder there) proved a
// recovery written under the first gone. Each pair of what was noted and what is there now gets
// one of three answers, with what is unproved said.
TEST(ProveGone, EachPairOfNotedAndNowGetsOneOfThreeAnswers) {
    const dev_t disk = makedev(8, 17);
    const dev_t other = makedev(8, 33);
    const dev_t loop = makedev(7, 3);
    const dev_t anonymous = makedev(0, 77);
    const s_Mount wholeDisk{12, "/", "/media/disk", "/dev/sdb1"};
    const s_Mount remounted{57, "/", "/media/disk", "/dev/sdc1"};
    const s_Mount projectA{31, "/projects/a", "/home/u/work", "/dev/sdb1"};
    const s_Mount projectB{32, "/projects/b", "/home/u/work", "/dev/sdb1"};
    const s_Mount above{1, "/", "/", "/dev/vda"};
    const s_Mount older{12, {}, "/media/disk", {}};
    const s_Mount none{};
    const s_Mount view{40, "/", "/run/user/0/net", "bindfs"};
    const std::string nearest = "/media/disk";
    const struct {
        const char* name;
        s_FileSystem then;
        s_FileSystem now;
        bool folderMissing;
        e_Gone answer;
        std::string why;
    } cases[] = {
        {"the-very-mount", FileSystem(kExt4, disk, kIdentity, wholeDisk),
         FileSystem(kExt4, disk, kIdentity, wholeDisk), false, e_Gone::Proved, ""},
        {"attached-again-as-another-device", FileSystem(kExt4, disk, kIdentity, wholeDisk),
         FileSystem(kExt4, other, kIdentity, remounted), true, e_Gone::Proved, ""},
        {"the-same-disk-by-its-uuid", FileSystem(kExt4, loop, 0x703ULL << 32, wholeDisk, "ab-12"),
         FileSystem(kExt4, loop, 0x703ULL << 32, wholeDisk, "ab-12"), false, e_Gone::Proved, ""},
        {"the-very-folder-bound-again", FileSystem(kExt4, disk, kIdentity, projectA),
         FileSystem(kExt4, disk, kIdentity, projectA), true, e_Gone::Proved, ""},
        {"another-kind", FileSystem(kExt4, disk, kIdentity, wholeDisk),
         FileSystem(kFuse, anonymous, 0, wholeDisk), false, e_Gone::Apart, ""},
        {"another-identity", FileSystem(kExt4, disk, kIdentity, wholeDisk),
         FileSystem(kExt4, disk, kOther, wholeDisk), false, e_Gone::Apart, ""},
        {"another-disk-by-its-uuid", FileSystem(kExt4, loop, 0, wholeDisk, "ab-12"),
         FileSystem(kExt4, loop, 0, wholeDisk, "cd-34"), false, e_Gone::Apart, ""},
        {"another-device-without-identity", FileSystem(kExt4, other, 0, wholeDisk),
         FileSystem(kExt4, disk, kIdentity, wholeDisk), false, e_Gone::NotProved,
         "it was written to device 8:33, and /media/disk is on device 8:17 now, with no identity "
         "of its own nor UUID of its disk to prove that one the same disk attached again"},
        {"no-mount-noted", FileSystem(kExt4, disk, kIdentity, none),
         FileSystem(kExt4, disk, kIdentity, wholeDisk), false, e_Gone::NotProved,
         "its listing notes not the mount it was written under"},
        {"older-mount-without-its-folder", FileSystem(kExt4, disk, kIdentity, older),
         FileSystem(kExt4, disk, kIdentity, wholeDisk), false, e_Gone::NotProved,
         "its listing notes not which folder of its file system the mount at /media/disk "
         "showed"},
        {"mount-not-found-now", FileSystem(kExt4, disk, kIdentity, wholeDisk),
         FileSystem(kExt4, disk, kIdentity, none), false, e_Gone::NotProved,
         "the mount that /media/disk is under cannot be found"},
        {"mount-point-no-longer-one", FileSystem(kExt4, disk, kIdentity, wholeDisk),
         FileSystem(kExt4, disk, kIdentity, above), false, e_Gone::NotProved,
         "it was written under the mount at /media/disk, and /media/disk is under the mount at / "
         "now; is that one mounted?"},
        {"another-folder-bound-at-the-point", FileSystem(kExt4, disk, kIdentity, projectA),
         FileSystem(kExt4, disk, kIdentity, projectB), true, e_Gone::NotProved,
         "it was written under the mount at /home/u/work, which showed the folder /projects/a of "
         "/dev/sdb1, and that mount shows the folder /projects/b of /dev/sdb1 now; is that one "
         "mounted?"},
        {"folder-missing-at-a-fuse-root", FileSystem(kFuse, anonymous, 0, view),
         FileSystem(kFuse, anonymous, 0, view, {}, true), true, e_Gone::NotProved,
         "/media/disk is the root of a FUSE mount (device 0:77), which may show a share as a "
         "folder only while it is connected"},
        {"anonymous-without-identity", FileSystem(kFuse, anonymous, 0, view),
         FileSystem(kFuse, anonymous, 0, view), false, e_Gone::NotProved,
         "the file system it was written to (device 0:77) gave no identity of its own"},
        {"identity-made-of-the-device", FileSystem(kExt4, loop, 0x703ULL << 32, wholeDisk),
         FileSystem(kExt4, loop, 0x703ULL << 32, wholeDisk), false, e_Gone::NotProved,
         "the file system it was written to (device 7:3) gave no identity but its device number, "
         "and the system names no UUID of its disk"},
        {"no-uuid-now", FileSystem(kExt4, loop, 0, wholeDisk, "ab-12"),
         FileSystem(kExt4, loop, 0x703ULL << 32, wholeDisk), false, e_Gone::NotProved,
         "the file system at /media/disk (device 7:3) gives no identity but its device number, "
         "and the system names no UUID of its disk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::s_GoneProof proof =
            platform::ProveGone(c.then, c.now, nearest, c.folderMissing);
        EXPECT_EQ(proof.answer, c.answer);
        EXPECT_EQ(proof.why, c.why);
    }
}

// Regression: a line of /proc/self/mountinfo with fewer fields than the kernel writes was read
// past its end, which threw and stopped the start. Such a line is skipped (nothing), and one the
// kernel writes is read with its paths unescaped, whatever tags it carries.
TEST(MountInfoLine, AShortLineIsSkippedAndAWholeOneRead) {
    const struct {
        const char* name;
        std::string line;
        bool read;
        s_Mount mount;
    } cases[] = {
        {"whole",
         "31 1 8:17 /projects/a /home/u/work rw,relatime shared:1 - ext4 /dev/sdb1 rw",
         true,
         {31, "/projects/a", "/home/u/work", "/dev/sdb1"}},
        {"no-tags",
         "31 1 8:17 / /media/disk rw - ext4 /dev/sdb1 rw",
         true,
         {31, "/", "/media/disk", "/dev/sdb1"}},
        {"two-tags",
         "31 1 8:17 / /media/disk rw shared:1 master:2 - ext4 /dev/sdb1 rw",
         true,
         {31, "/", "/media/disk", "/dev/sdb1"}},
        {"escaped",
         "31 1 8:17 /my\\040projects /media/my\\040disk rw - ext4 /dev/sdb1 rw",
         true,
         {31, "/my projects", "/media/my disk", "/dev/sdb1"}},
        {"empty", "", false, {}},
        {"id-alone", "31", false, {}},
        {"five-fields", "31 1 8:17 / /media/disk", false, {}},
        {"no-separator", "31 1 8:17 / /media/disk rw shared:1 ext4 /dev/sdb1 rw", false, {}},
        {"nothing-after-the-separator",
         "31 1 8:17 / /media/disk rw shared:1 shared:2 -",
         false,
         {}},
        {"id-out-of-range",
         "99999999999999999999999 1 8:17 / /media/disk rw - ext4 /dev/sdb1 rw",
         false,
         {}},
        {"id-no-number", "x1 1 8:17 / /media/disk rw - ext4 /dev/sdb1 rw", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<s_Mount> mount;
        ASSERT_NO_THROW(mount = platform::MountInfoLine(c.line));
        ASSERT_EQ(mount.has_value(), c.read);
        if (!mount) continue;
        EXPECT_EQ(mount->id, c.mount.id);
        EXPECT_EQ(mount->root, c.mount.root);
        EXPECT_EQ(mount->point, c.mount.point);
        EXPECT_EQ(mount->source, c.mount.source);
    }
}

// A path with a space, tab, line end or backslash is one word, and reads back exactly.
TEST(MountInfoEscaped, APathIsOneWordAndReadsBackExactly) {
    for (const std::string path :
         {"/plain", "/a b", "/tab\there", "/line\nend", "/back\\slash", "/\\040 looks escaped"}) {
        SCOPED_TRACE(path);
        const std::string word = platform::MountInfoEscaped(path);
        EXPECT_EQ(word.find_first_of(" \t\n"), std::string::npos) << word;
        EXPECT_EQ(platform::MountInfoUnescaped(word), path);
    }
    EXPECT_EQ(platform::MountInfoEscaped("/a b\\c"), "/a\\040b\\134c");
}

// The mount of the root folder is found, by its id and without one.
TEST(MountOf, TheRootFolderIsUnderAMount) {
    const std::optional<s_Mount> mount = platform::MountOf("/", std::nullopt);
    ASSERT_TRUE(mount.has_value());
    EXPECT_EQ(mount->point, "/");
    EXPECT_FALSE(mount->root.empty());
    const std::optional<s_FileSystem> fileSystem = platform::FileSystemAt("/");
    ASSERT_TRUE(fileSystem.has_value());
    EXPECT_EQ(fileSystem->mount.point, "/");
    EXPECT_TRUE(fileSystem->atMountRoot);
}

}  // namespace
