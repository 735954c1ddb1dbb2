#pragma once
// An ext4 disk image in a file, attached as a loop device and mounted at a folder, as a data or
// USB disk is: a test unmounts it, removes its mount point or keeps it empty, and attaches it
// again as another loop device (another device number, the same file system). Whatever the test
// leaves, the object unmounts and lets go when it goes. Only root can, where the machine has loop
// devices and mkfs.ext4:
//
//     if (!testsupport::LoopDisk::Possible()) GTEST_SKIP() << ...;
//     testsupport::LoopDisk disk(dir / "disk.img", dir / "disk");
//     if (!disk.Make() || !disk.Attach()) GTEST_SKIP() << ...;
//     disk.Unmount();                  // away, its loop device kept
//     ASSERT_TRUE(disk.Attach());      // back as another loop device

#include <filesystem>
#include <string>

namespace testsupport {

class LoopDisk {
public:
    LoopDisk(const std::filesystem::path& image, const std::filesystem::path& mount);
    ~LoopDisk() { Detach(); }
    LoopDisk(const LoopDisk&) = delete;
    LoopDisk& operator=(const LoopDisk&) = delete;
    // Whether the machine lets a test make one (root, /dev/loop-control, mkfs.ext4, losetup).
    static bool Possible();
    // A new empty disk in the image.
    bool Make();
    // Attached as a loop device that is free, and mounted (its mount point made where it is not
    // there). While attached, unmounted and attached again as another loop device (the one it
    // was on is let go only then, so that it cannot be the one taken, whatever else attaches
    // meanwhile), and mounted.
    bool Attach();
    // Unmounted, its loop device kept, so that the next Attach takes another.
    void Unmount();
    // Unmounted (lazily, where something still holds it) and its loop device let go.
    void Detach();
    // The loop device it is attached as ("/dev/loopN"); empty when it is not.
    const std::string& Device() const { return device_; }

private:
    std::filesystem::path image_;
    std::filesystem::path mount_;
    std::string device_;
};

}  // namespace testsupport
