#include "platform/user_folders.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr mode_t kPrivateMode = 0700;

// The folder open without following a link; -1 when it is not a folder of the user's own.
int OpenOwnFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    struct passwd entry {};
    struct passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (found == nullptr || found->pw_dir == nullptr || *found->pw_dir == '\0') return {};
    return found->pw_dir;
}

std::vector<fs::path> LastPrivateFolders() {
    std::vector<fs::path> folders;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && fs::path(runtime).is_absolute())
        folders.push_back(fs::path(runtime) / "dravonet");
    std::error_code ec;
    const fs::path temporary = fs::temp_directory_path(ec);
    if (!ec) folders.push_back(temporary / ("dravonet-" + std::to_string(::geteuid())));
    return folders;
}

bool MakePrivateFolder(const fs::path& folder) {
    if (folder.empty()) return false;
    if (::mkdir(folder.c_str(), kPrivateMode) != 0 && errno != EEXIST) return false;
    const int fd = OpenOwnFolder(folder);
    if (fd < 0) return false;
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0;
    if (ok && (status.st_mode & 07777) != kPrivateMode) ok = ::fchmod(fd, kPrivateMode) == 0;
    ::close(fd);
    return ok;
}

bool IsPrivateFolder(const fs::path& folder) {
    const int fd = OpenOwnFolder(folder);
    if (fd < 0) return false;
    struct stat status {};
    const bool ok = ::fstat(fd, &status) == 0 && (status.st_mode & 07777) == kPrivateMode;
    ::close(fd);
    return ok;
}

fs::path MakeLastPrivateFolder() {
    for (const fs::path& folder : LastPrivateFolders())
        if (MakePrivateFolder(folder)) return folder;
    return {};
}

}  // namespace platform
