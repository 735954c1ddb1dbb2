#pragma once
// A disk image in a file (ext4, or XFS or FAT, which make their file system's identity of the
// device number), attached as a loop device and mounted at a folder, as a data or USB disk is: a
// test unmounts it, removes its mount point or keeps it empty, attaches it again as another loop
// device (another device number, the same file system), or lets it go and attaches another disk
// as the very loop device it was on (two disks used in turn in one slot). Whatever the test
// leaves, the object unmounts and lets go when it goes. Only root can, where the machine has loop
// devices, the kind's mkfs and the kernel's file system of that kind:
//
//     if (!testsupport::LoopDisk::Possible()) GTEST_SKIP() << ...;
//     testsupport::LoopDisk disk(dir / "disk.img", dir / "disk");
//     if (!disk.Make() || !disk.Attach()) GTEST_SKIP() << ...;
//     disk.Unmount();                  // away, its loop device kept
//     ASSERT_TRUE(disk.Attach());      // back as another loop device
//
// A bind mount of a folder (BindMount), and the mount a folder is under (MountLineOf), are here
// too.

#include <filesystem>
#include <string>

namespace testsupport {

class LoopDisk {
public:
    // The kind of file system made on the disk.
    enum class e_Kind { Ext4, Xfs, Fat };
    LoopDisk(const std::filesystem::path& image, const std::filesystem::path& mount,
             e_Kind kind = e_Kind::Ext4);
    ~LoopDisk() { Detach(); }
    LoopDisk(const LoopDisk&) = delete;
    LoopDisk& operator=(const LoopDisk&) = delete;
    // Whether the machine lets a test make one of the kind (root, /dev/loop-control, the kind's
    // mkfs, losetup, and the kernel's file system of the kind).
    static bool Possible(e_Kind kind = e_Kind::Ext4);
    // The kind's name, as mount and /proc/filesystems name it ("ext4", "xfs", "vfat").
    static const char* KindName(e_Kind kind);
    // A new empty disk in the image.
    bool Make();
    // Attached as a loop device that is free, and mounted (its mount point made where it is not
    // there). While attached, unmounted and attached again as another loop device (the one it
    // was on is let go only then, so that it cannot be the one taken, whatever else attaches
    // meanwhile), and mounted.
    bool Attach();
    // Attached as the loop device named ("/dev/loopN", let go by the disk that was on it), and
    // mounted; false where it is taken (another process attached something there meanwhile).
    bool AttachAs(const std::string& device);
    // Unmounted, its loop device kept, so that the next Attach takes another.
    void Unmount();
    // Unmounted (lazily, where something still holds it) and its loop device let go.
    void Detach();
    // The UUID of its file system, as blkid reads it in the image; empty where it cannot.
    std::string Uuid() const;
    // The loop device it is attached as ("/dev/loopN"); empty when it is not.
    const std::string& Device() const { return device_; }

private:
    // Mounts the loop device attached; false (and lets it go) where it cannot.
    bool MountAttached();

    std::filesystem::path image_;
    std::filesystem::path mount_;
    e_Kind kind_;
    std::string device_;
};

// A folder bound at another with mount --bind for the object's lifetime (unmounted lazily, so
// that a failure leaves no mount behind). Only root can.
class BindMount {
public:
    BindMount(const std::filesystem::path& folder, const std::filesystem::path& mount);
    ~BindMount() { Unmount(); }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    // True once the mount is there (its mount point made where it is not there).
    bool Mount();
    void Unmount();

private:
    std::filesystem::path folder_;
    std::filesystem::path mount_;
    bool mounted_ = false;
};

// "ID ROOT POINT SOURCE" of the mount that folder is under, as findmnt tells it and a listing
// notes it (its mount id, the folder of its file system it shows, the folder it is mounted at and
// what is mounted, each path one word: a space, tab, line end or backslash written as a backslash
// and three octal digits); empty where it cannot be told.
std::string MountLineOf(const std::filesystem::path& folder);
// The folder that the mount folder is under is mounted at, as findmnt tells it; empty where it
// cannot be told.
std::filesystem::path MountPointOf(const std::filesystem::path& folder);

}  // namespace testsupport
