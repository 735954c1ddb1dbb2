#include "support/loop_disk.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace testsupport {

namespace {

bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The first line a command writes, without its line end; nothing when it fails.
bool FirstLine(const std::string& command, std::string& line) {
    FILE* answer = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (answer == nullptr) return false;
    char text[4096] = {};
    const bool read = std::fgets(text, sizeof text, answer) != nullptr;
    const bool done = ::pclose(answer) == 0 && read;
    line = done ? std::string(text, std::strcspn(text, "\n")) : std::string();
    return done;
}

// The command that makes an empty file system of the kind in image, and the size of the image
// (XFS takes no less than 300 MiB; the file is sparse).
struct s_Maker {
    const char* tool;
    const char* size;
    const char* make;
};
s_Maker MakerOf(LoopDisk::e_Kind kind) {
    switch (kind) {
    case LoopDisk::e_Kind::Xfs: return {"mkfs.xfs", "320M", "mkfs.xfs -q -f"};
    case LoopDisk::e_Kind::Fat: return {"mkfs.vfat", "8M", "mkfs.vfat"};
    case LoopDisk::e_Kind::Ext4: break;
    }
    return {"mkfs.ext4", "8M", "mkfs.ext4 -q -F"};
}

}  // namespace

LoopDisk::LoopDisk(const std::filesystem::path& image, const std::filesystem::path& mount,
                   e_Kind kind)
    : image_(image), mount_(mount), kind_(kind) {}

const char* LoopDisk::KindName(e_Kind kind) {
    switch (kind) {
    case e_Kind::Xfs: return "xfs";
    case e_Kind::Fat: return "vfat";
    case e_Kind::Ext4: break;
    }
    return "ext4";
}

bool LoopDisk::Possible(e_Kind kind) {
    if (::geteuid() != 0 || !std::filesystem::exists("/dev/loop-control") ||
        std::system(("command -v " + std::string(MakerOf(kind).tool) + " losetup >/dev/null 2>&1")
                        .c_str()) != 0)
        return false;
    // The kernel's file systems, "[nodev]\tNAME" a line (a module not loaded yet is not there).
    std::ifstream systems("/proc/filesystems");
    for (std::string line; std::getline(systems, line);)
        if (line.substr(line.find('\t') + 1) == KindName(kind)) return true;
    return kind == e_Kind::Ext4;
}

bool LoopDisk::Make() {
    const s_Maker maker = MakerOf(kind_);
    return Run("truncate -s " + std::string(maker.size) + " '" + image_.string() + "' && " +
               maker.make + " '" + image_.string() + "'");
}

bool LoopDisk::Attach() {
    const std::string before = device_;
    if (!before.empty()) Run("umount '" + mount_.string() + "'");
    const bool attached = FirstLine("losetup -f --show '" + image_.string() + "'", device_);
    if (!before.empty()) Run("losetup -d '" + before + "'");
    if (!attached) return false;
    return MountAttached();
}

bool LoopDisk::AttachAs(const std::string& device) {
    Detach();
    if (!Run("losetup '" + device + "' '" + image_.string() + "'")) return false;
    device_ = device;
    return MountAttached();
}

bool LoopDisk::MountAttached() {
    std::error_code ec;
    std::filesystem::create_directories(mount_, ec);
    if (!Run("mount -t " + std::string(KindName(kind_)) + " '" + device_ + "' '" + mount_.string() +
             "'")) {
        Detach();
        return false;
    }
    return true;
}

std::string LoopDisk::Uuid() const {
    std::string uuid;
    FirstLine("blkid -o value -s UUID '" + image_.string() + "'", uuid);
    return uuid;
}

void LoopDisk::Unmount() {
    if (!device_.empty()) Run("umount '" + mount_.string() + "'");
}

void LoopDisk::Detach() {
    if (device_.empty()) return;
    if (!Run("umount '" + mount_.string() + "'")) Run("umount -l '" + mount_.string() + "'");
    Run("losetup -d '" + device_ + "'");
    device_.clear();
}

BindMount::BindMount(const std::filesystem::path& folder, const std::filesystem::path& mount)
    : folder_(folder), mount_(mount) {}

bool BindMount::Mount() {
    std::error_code ec;
    std::filesystem::create_directories(mount_, ec);
    mounted_ = Run("mount --bind '" + folder_.string() + "' '" + mount_.string() + "'");
    return mounted_;
}

void BindMount::Unmount() {
    if (!mounted_) return;
    if (!Run("umount '" + mount_.string() + "'")) Run("umount -l '" + mount_.string() + "'");
    mounted_ = false;
}

std::string MountLineOf(const std::filesystem::path& folder) {
    std::string line;
    if (!FirstLine("findmnt -n -o ID,TARGET --target '" + folder.string() + "'", line)) return {};
    // findmnt pads the id to the column's width.
    const std::size_t id = line.find_first_not_of(' ');
    const std::size_t space = line.find(' ', id);
    const std::size_t point = line.find_first_not_of(' ', space);
    if (id == std::string::npos || space == std::string::npos || point == std::string::npos)
        return {};
    return line.substr(id, space - id) + " " + line.substr(point);
}

}  // namespace testsupport
