/*
 * Sorts a listed recovery file into there, gone or not reached, with a reason for the last two.
 * The checks run outwards: the file's own name, its folder, the folders above, and last the file
 * system recorded for the recovery against the one found now. A missing name alone never counts as
 * gone, since an unmounted share looks the same; platform::ProveGone has to confirm it. Errors and
 * doubts end as not reached.
 */
#include "app/recovery_reach.h"

#include "app/recovery_real_folder.h"
#include "platform/mounts.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace app::recovery {

s_Reach ReachOf(const s_Recovery& listed) {
    // Proved where it was written, not through a link that leads elsewhere now.
    const s_ProofPlace place = PlaceToProve(listed);
    if (place.file.empty()) return {e_Reach::NotReached, place.why};
    s_Recovery recovery = listed;
    recovery.file = place.file;
    struct stat st {};
    // lstat looks at the name itself, so a link is seen as a link even where it leads to a regular
    // file.
    if (::lstat(recovery.file.c_str(), &st) == 0) {
        // Something else under its name (a folder, a pipe, a link) is not the recovery: it is
        // gone, and the name is left as it is.
        if (!S_ISREG(st.st_mode))
            return {e_Reach::Gone, S_ISLNK(st.st_mode)
                                       ? "its name holds a symbolic link, not a regular file"
                                       : "its name holds something other than a regular file"};
        return {e_Reach::There, {}};
    }
    // Only ENOENT says that the name is absent; a refused permission or an I/O error leaves the
    // question open.
    if (errno != ENOENT) return {e_Reach::NotReached, std::strerror(errno)};
    const fs::path folder = recovery.file.parent_path();
    // The nearest folder that is there: the recovery's own, or one above it.
    fs::path nearest = folder;
    std::string unreached;
    struct stat there {};
    if (::stat(folder.c_str(), &there) != 0) {
        // Kept at once, as building the text below may change errno.
        const int error = errno;
        unreached = "its folder " + folder.string() + " cannot be reached: " + std::strerror(error);
        if (error != ENOENT && error != ENOTDIR) return {e_Reach::NotReached, unreached};
        // With /mnt/a/b/x lost and /mnt/a missing too, this tries /mnt/a, then stops at /mnt.
        for (nearest = folder.parent_path();; nearest = nearest.parent_path()) {
            if (::stat(nearest.c_str(), &there) == 0) {
                if (S_ISDIR(there.st_mode)) break;
                return {e_Reach::NotReached, unreached};
            }
            // The root is its own parent, so the climb ends there at the latest.
            if ((errno != ENOENT && errno != ENOTDIR) || nearest == nearest.parent_path())
                return {e_Reach::NotReached, unreached};
        }
    } else if (!S_ISDIR(there.st_mode)) {
        return {e_Reach::NotReached, "its folder " + folder.string() + " is not a folder now"};
    }
    const std::optional<platform::s_FileSystem> then =
        FileSystemFrom(recovery.fileSystem, recovery.mount);
    if (!then)
        return {e_Reach::NotReached,
                nearest == folder ? "nothing proves its folder " + folder.string() +
                                        " to be on the file system the recovery was written to"
                                  : unreached};
    // Asked of the nearest folder, since a missing one has no file system to look at.
    const std::optional<platform::s_FileSystem> now = platform::FileSystemAt(nearest);
    if (!now)
        return {e_Reach::NotReached, "the file system of " + nearest.string() +
                                         " cannot be looked at: " + std::strerror(errno)};
    const platform::s_GoneProof proof =
        platform::ProveGone(*then, *now, nearest, nearest != folder);
    switch (proof.answer) {
    case platform::e_Gone::Proved:
        if (nearest != folder) return {e_Reach::Gone, "its folder " + folder.string() + " is gone"};
        return {e_Reach::Gone, "its folder " + folder.string() + " no longer holds it"};
    // A missing folder keeps the reason found above; one that exists may be the bare mount point.
    case platform::e_Gone::Apart:
        if (nearest != folder) return {e_Reach::NotReached, unreached};
        return {e_Reach::NotReached,
                "its folder " + folder.string() +
                    " is not on the file system the recovery was written to; is its share "
                    "mounted?"};
    case platform::e_Gone::NotProved: break;
    }
    return {e_Reach::NotReached,
            (nearest == folder ? "it is not in its folder " + folder.string() + ", but"
                               : unreached + ", and") +
                " nothing proves it gone: " + proof.why};
}
}  // namespace app::recovery
