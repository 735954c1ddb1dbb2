/*
 * Finds the user's home folder and private fallback folders, and tells local file systems from
 * shared ones. LastPrivateFolders and RecoveryLastFolders only name candidates in order;
 * MakePrivateFolder creates or adopts one, and IsPrivateFolder checks without changing anything.
 * Both work on the descriptor from OpenOwnFolder, so owner and mode are those of the folder
 * opened, even if its path is renamed meanwhile. The environment is read again at each call.
 */
#include "platform/user_folders.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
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
    // O_NOFOLLOW refuses a link only as the last part of the path; links further up are followed.
    // The effective user is compared because a folder made by mkdir belongs to that user.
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
    // getpwuid_r returns its error instead of setting errno, and ERANGE means the buffer is too
    // small. The strings of entry lie in buffer, so the result must be copied out before buffer
    // goes.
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
    // EEXIST is no failure yet: the folder may be left from an earlier run, and OpenOwnFolder
    // decides whether it will do.
    if (::mkdir(folder.c_str(), kPrivateMode) != 0 && errno != EEXIST) return false;
    const int fd = OpenOwnFolder(folder);
    if (fd < 0) return false;
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0;
    // The umask can take bits from mkdir's mode and a set-group-ID parent can add its own, so even
    // a new folder may need this. The mask 07777 keeps the special bits in the comparison: 02700
    // differs from 0700.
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

std::vector<fs::path> RecoveryLastFolders() {
    // $DRAVONET_LOCAL_ROOT stands in for /var/tmp (set empty: there is none), for tests.
    const char* root = std::getenv("DRAVONET_LOCAL_ROOT");
    std::vector<fs::path> folders;
    if (root == nullptr || fs::path(root).is_absolute())
        folders.push_back(fs::path(root != nullptr ? root : "/var/tmp") /
                          ("dravonet-" + std::to_string(::geteuid())));
    std::vector<fs::path> runtime;
    for (fs::path& folder : LastPrivateFolders()) {
        // With TMPDIR=/var/tmp the temporary folder yields the same path as the first entry, which
        // is then listed once.
        if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
        (InRuntimeFolder(folder) ? runtime : folders).push_back(std::move(folder));
    }
    folders.insert(folders.end(), runtime.begin(), runtime.end());
    return folders;
}

bool InRuntimeFolder(const fs::path& path) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || !fs::path(runtime).is_absolute()) return false;
    const fs::path folder = fs::path(runtime).lexically_normal();
    // Works on the text alone: against /run/user/1000, the path /run/user/1000/dravonet gives
    // "dravonet" and is inside, while /run/user/10001 gives "../10001" and is not. A relative path
    // gives an empty result, hence false.
    const fs::path relative = path.lexically_normal().lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

bool OnLocalFileSystem(const fs::path& folder) { return OnLocalFileSystemAt(folder.c_str()); }

bool OnLocalFileSystemAt(const char* folder) {
    // The kinds of file system (statfs f_type) whose files are another machine's or a user-space
    // server's.
    constexpr unsigned long kShares[] = {
        0x6969,      // NFS
        0xFF534D42,  // CIFS
        0xFE534D42,  // SMB2
        0x517B,      // SMB
        0x65735546,  // FUSE
        0x01021997,  // 9p
        0x00C36400,  // Ceph
        0x5346414F,  // AFS
        0x6B414653,  // kAFS
        0x47504653,  // GPFS
        0x0BD00BD0,  // Lustre
        0x73757245,  // Coda
        0x564C,      // NCP
        0x7461636F,  // OCFS2
        0x01161970,  // GFS2
    };
    // The folder, then each one above it while the one asked is not there: on the stack, and
    // nothing allocated.
    char at[PATH_MAX];
    const std::size_t length = std::strlen(folder);
    if (length >= sizeof at) return false;
    std::memcpy(at, folder, length + 1);
    struct statfs status {};
    while (::statfs(at, &status) != 0) {
        char* last = std::strrchr(at, '/');
        // Only a missing name sends the search upwards; any other error, or a missing relative
        // name without a slash, ends it with false.
        if (errno != ENOENT || last == nullptr || (last == at && at[1] == '\0')) return false;
        // "/a" goes to "/", "a/b" to "a", and "/a/" to "/a".
        if (last == at)
            at[1] = '\0';
        else
            *last = '\0';
    }
    const auto kind = static_cast<unsigned long>(status.f_type);
    return std::find(std::begin(kShares), std::end(kShares), kind) == std::end(kShares);
}

fs::path MakeLastPrivateFolder() {
    for (const fs::path& folder : LastPrivateFolders())
        if (MakePrivateFolder(folder)) return folder;
    return {};
}

}  // namespace platform
