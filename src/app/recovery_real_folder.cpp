#include "app/recovery_real_folder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace app::recovery {

fs::path ResolvedFolder(const fs::path& folder) {
    // Opened for its path alone: the file system opens nothing, and the path the system keeps for
    // the descriptor is read without asking it anything more.
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    char resolved[PATH_MAX];
    const std::string named = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(named.c_str(), resolved, sizeof resolved - 1);
    ::close(fd);
    if (n > 0 && resolved[0] == '/') return std::string(resolved, static_cast<std::size_t>(n));
    // Without /proc, as the C library resolves it, a part at a time.
    if (::realpath(folder.c_str(), resolved) != nullptr) return resolved;
    return {};
}

s_ProofPlace PlaceToProve(const s_Recovery& recovery) {
    const fs::path& written = recovery.realFolder;
    if (written.empty() || !written.is_absolute()) return {recovery.file, {}};
    const fs::path folder = recovery.file.parent_path();
    const fs::path leads = ResolvedFolder(folder);
    const int leadsError = errno;
    // A folder that does not answer now (a share away, an I/O error) is looked at as before: its
    // recovery is out of reach, whatever its path leads to.
    if (leads == written || (leads.empty() && leadsError != ENOENT && leadsError != ENOTDIR))
        return {recovery.file, {}};
    // The very file written, found through its listed path (its folder moved, and the link made
    // to follow it).
    struct stat st {};
    if (recovery.fileState.known && ::lstat(recovery.file.c_str(), &st) == 0 &&
        S_ISREG(st.st_mode) && st.st_dev == recovery.fileState.device &&
        st.st_ino == recovery.fileState.inode)
        return {recovery.file, {}};
    const std::string through =
        leads.empty()
            ? "its folder " + folder.string() + " cannot be reached (" + std::strerror(leadsError) +
                  "), and it was written into " + written.string()
            : "its folder " + folder.string() + " leads to " + leads.string() + " now, not to " +
                  written.string() + ", which it was written into";
    // The folder written into, or the nearest one above it that is there, reached as it was: a
    // link put in its path since leads elsewhere, and proves nothing of it.
    fs::path nearest = written;
    fs::path resolved;
    for (;; nearest = nearest.parent_path()) {
        resolved = ResolvedFolder(nearest);
        if (!resolved.empty()) break;
        const int error = errno;
        if ((error != ENOENT && error != ENOTDIR) || nearest == nearest.parent_path())
            return {{},
                    through + "; " + nearest.string() +
                        " cannot be reached: " + std::strerror(error)};
    }
    if (resolved != nearest)
        return {{}, through + "; " + nearest.string() + " leads to " + resolved.string() + " now"};
    const fs::path file = written / recovery.file.filename();
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return {{}, through + "; it is still there"};
    return {file, {}};
}

}  // namespace app::recovery
