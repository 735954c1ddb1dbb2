#include "app/recovery_removal.h"

#include "app/recovery_names.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace app::recovery {

namespace {

// Removes the echo listing of a recovery's read while it is the very file that read left, beside
// the recovery file and named after it: its bytes decide, digested as the read wrote them, for a
// mount may number the listing afresh once it is written out (rclone without its cache, after
// the rename that put it in place). A listing noted without its bytes (by an older run) is told
// by its device and inode alone, which such a mount may change, and is then left.
void RemoveEchoListing(const s_Recovery& recovery) {
    if (recovery.listing.empty() || !IsRecoveryEchoName(recovery.listing) ||
        recovery.listing.stem() != recovery.file.stem())
        return;
    FileIdentity noted = recovery.listingState;
    if (const FileIdentity now = IdentityOfName(recovery.listing, e_Links::Name);
        noted.known && now.known && !noted.bytes) {
        noted.size = now.size;
        noted.modified = now.modified;
    }
    RemoveTheVeryFile(recovery.listing, noted, {recovery.file.parent_path()});
}

}  // namespace

s_Removal RemoveTheVeryFile(const fs::path& file, const FileIdentity& noted,
                            const std::vector<fs::path>& folders, e_Proof proof) {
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
    // Opened without waiting, and held to the size its descriptor gives; a file that cannot be
    // opened is proved by its hints alone where they decide.
    const s_Compared compared = CompareNamedWithNoted(file, e_Links::Name, noted, proof);
    switch (compared.same) {
    case e_Same::TheFile: break;
    case e_Same::Another: return {e_Removal::NotTheFile, compared.why};
    case e_Same::NotKnown:
        return {e_Removal::Refused, "its bytes could not be compared: " + compared.why};
    }
    if (::unlink(file.c_str()) == 0) return {e_Removal::Removed, {}};
    if (errno == ENOENT) return {e_Removal::Gone, {}};
    return {e_Removal::Refused, std::strerror(errno)};
}

s_Removal RemoveReplaced(const s_Recovery& recovery, const fs::path& holder, e_Proof proof) {
    const bool noted = NoteReplaced(recovery, holder);
    const s_Removal removal = RemoveReplacedFiles(recovery, proof);
    return ListAfterRemoval(removal, recovery, holder, noted);
}

bool NoteReplaced(const s_Recovery& recovery, const fs::path& holder) {
    return !recovery.replaced.empty() || ListAsReplaced(recovery, holder);
}

s_Removal RemoveReplacedFiles(const s_Recovery& recovery, e_Proof proof) {
    s_Removal removal =
        RemoveTheVeryFile(recovery.file, recovery.fileState, {recovery.file.parent_path()}, proof);
    if (removal.result == e_Removal::Removed || removal.result == e_Removal::Gone)
        RemoveEchoListing(recovery);
    return removal;
}

s_Removal ListAfterRemoval(s_Removal removal, const s_Recovery& recovery, const fs::path& holder,
                           bool noted) {
    switch (removal.result) {
    case e_Removal::Refused:
        if (!noted) removal.why += "; it stays listed";
        break;
    case e_Removal::NotTheFile: {
        // The note taken back: the listing stays, and is offered for what it is now, a file
        // written since its changes went to holder.
        s_Recovery kept = recovery;
        kept.replaced.clear();
        kept.writtenSince = holder.string();
        ListAsReplaced(kept, {});
        break;
    }
    case e_Removal::Removed:
    case e_Removal::Gone: Unlist(recovery); break;
    }
    return removal;
}

std::string RemovalWords(const s_Removal& removal, const s_Recovery& recovery,
                         const std::string& holder, const std::string& lead) {
    switch (removal.result) {
    case e_Removal::Removed:
    case e_Removal::Gone: return lead + " was removed.";
    case e_Removal::Refused:
        return lead + " could not be removed (" + removal.why +
               "): it is not offered again, and a later start removes it.";
    case e_Removal::NotTheFile: break;
    }
    return LeftAsItIs(recovery, holder, removal);
}

std::string LeftAsItIs(const s_Recovery& recovery, const std::string& holder,
                       const s_Removal& removal) {
    return "The recovery file " + recovery.file.string() + " was noted as replaced by " + holder +
           ", but it was left as it is (" + removal.why +
           "): it stays listed, and is offered for what it holds.";
}

}  // namespace app::recovery
