#include "support/loop_disk.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Unmounted, lazily where something still holds it (the program's hold of a recovery it
// offered): a mount left under the next one would keep its loop device attached after the run.
void UnmountAt(const std::filesystem::path& mount) {
    if (!Run("umount '" + mount.string() + "'")) Run("umount -l '" + mount.string() + "'");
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
    if (!before.empty()) UnmountAt(mount_);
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
    if (!device_.empty()) UnmountAt(mount_);
}

void LoopDisk::Detach() {
    if (device_.empty()) return;
    UnmountAt(mount_);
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
    UnmountAt(mount_);
    mounted_ = false;
}

namespace {

// The words of findmnt's raw output for the mount that folder is under, each unescaped (findmnt
// writes a space as \x20).
std::vector<std::string> MountWordsOf(const std::filesystem::path& folder,
                                      const std::string& columns) {
    std::string line;
    if (!FirstLine("findmnt -n -r -v -o " + columns + " --target '" + folder.string() + "'", line))
        return {};
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ') {
            words.emplace_back();
        } else if (line.compare(i, 2, "\\x") == 0 && i + 3 < line.size()) {
            words.back() += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            words.back() += line[i];
        }
    }
    return words;
}

// A path as one word, as mountinfo writes it.
std::string OneWord(const std::string& path) {
    std::string word;
    for (const char c : path) {
        char octal[8];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
            std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
            word += octal;
        } else {
            word += c;
        }
    }
    return word;
}

}  // namespace

std::string MountLineOf(const std::filesystem::path& folder) {
    const std::vector<std::string> words = MountWordsOf(folder, "ID,FSROOT,TARGET,SOURCE");
    if (words.size() != 4) return {};
    return words[0] + " " + OneWord(words[1]) + " " + OneWord(words[2]) + " " + OneWord(words[3]);
}

std::filesystem::path MountPointOf(const std::filesystem::path& folder) {
    const std::vector<std::string> words = MountWordsOf(folder, "TARGET");
    return words.size() == 1 ? std::filesystem::path(words[0]) : std::filesystem::path();
}

}  // namespace testsupport
