#include "app/recovery_removal.h"

#include "app/recovery_names.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace app::recovery {

namespace {

// Removes the echo listing of a recovery's read while it is the very file that read left, beside
// the recovery file and named after it.
void RemoveEchoListing(const s_Recovery& recovery) {
    if (recovery.listing.empty() || !IsRecoveryEchoName(recovery.listing) ||
        recovery.listing.stem() != recovery.file.stem())
        return;
    RemoveTheVeryFile(recovery.listing, recovery.listingState, {recovery.file.parent_path()});
}

}  // namespace

bool IsTheVeryFile(const FileIdentity& now, const FileIdentity& noted) {
    if (!now.known || !noted.known) return false;
    const auto anonymous = [](std::uint64_t device) {
        return ::major(static_cast<dev_t>(device)) == 0;
    };
    const bool sameDevice =
        now.device == noted.device || (anonymous(now.device) && anonymous(noted.device));
    return sameDevice && now.inode == noted.inode && now.size == noted.size &&
           now.modified == noted.modified;
}

std::optional<std::vector<std::string>> ReadRegularLines(const fs::path& file, std::string& why) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISLNK(st.st_mode) ? "it is a symbolic link, not a regular file"
                                  : "it is not a regular file";
        return std::nullopt;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buffer[4096];
    while (regular) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!regular) {
        why = "it is not a regular file";
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

s_Removal RemoveTheVeryFile(const fs::path& file, const FileIdentity& noted,
                            const std::vector<fs::path>& folders) {
    if (file.empty() || !file.is_absolute() ||
        std::find(folders.begin(), folders.end(), file.parent_path()) == folders.end())
        return {e_Removal::NotTheFile, "it is not in a folder its note names"};
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return {e_Removal::Gone, {}};
        return {e_Removal::Refused, std::strerror(errno)};
    }
    if (!S_ISREG(st.st_mode)) return {e_Removal::NotTheFile, "it is not a regular file"};
    if (!noted.known) return {e_Removal::NotTheFile, "nothing was noted to tell it by"};
    if (!IsTheVeryFile(IdentityOfStat(st), noted))
        return {e_Removal::NotTheFile, "it is not the file noted"};
    if (::unlink(file.c_str()) == 0) return {e_Removal::Removed, {}};
    if (errno == ENOENT) return {e_Removal::Gone, {}};
    return {e_Removal::Refused, std::strerror(errno)};
}

s_Removal RemoveReplaced(const s_Recovery& recovery, const fs::path& holder) {
    const bool noted = !recovery.replaced.empty() || ListAsReplaced(recovery, holder);
    s_Removal removal =
        RemoveTheVeryFile(recovery.file, recovery.fileState, {recovery.file.parent_path()});
    switch (removal.result) {
    case e_Removal::Refused:
        if (!noted) removal.why += "; it stays listed";
        break;
    case e_Removal::NotTheFile: {
        // The note taken back: the listing stays as any other.
        s_Recovery kept = recovery;
        kept.replaced.clear();
        ListAsReplaced(kept, {});
        break;
    }
    case e_Removal::Removed:
    case e_Removal::Gone:
        RemoveEchoListing(recovery);
        Unlist(recovery);
        break;
    }
    return removal;
}

std::string LeftAsItIs(const s_Recovery& recovery, const std::string& holder,
                       const s_Removal& removal) {
    return "The recovery file " + recovery.file.string() + " was noted as replaced by " + holder +
           ", but it was left as it is (" + removal.why +
           "): it stays listed, and is offered as any other.";
}

}  // namespace app::recovery
