#include "support/loop_disk.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace testsupport {

namespace {

bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

LoopDisk::LoopDisk(const std::filesystem::path& image, const std::filesystem::path& mount)
    : image_(image), mount_(mount) {}

bool LoopDisk::Possible() {
    return ::geteuid() == 0 && std::filesystem::exists("/dev/loop-control") &&
           std::system("command -v mkfs.ext4 losetup >/dev/null 2>&1") == 0;
}

bool LoopDisk::Make() {
    return Run("truncate -s 8M '" + image_.string() + "' && mkfs.ext4 -q -F '" + image_.string() +
               "'");
}

bool LoopDisk::Attach() {
    const std::string before = device_;
    if (!before.empty()) Run("umount '" + mount_.string() + "'");
    std::error_code ec;
    std::filesystem::create_directories(mount_, ec);
    const std::string attach = "losetup -f --show '" + image_.string() + "' 2>/dev/null";
    FILE* answer = ::popen(attach.c_str(), "r");
    if (answer == nullptr) return false;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, answer) != nullptr;
    const bool attached = ::pclose(answer) == 0 && read;
    if (!before.empty()) Run("losetup -d '" + before + "'");
    device_ = attached ? std::string(line, std::strcspn(line, "\n")) : std::string();
    if (!attached) return false;
    if (!Run("mount '" + device_ + "' '" + mount_.string() + "'")) {
        Detach();
        return false;
    }
    return true;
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

}  // namespace testsupport
