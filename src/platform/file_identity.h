#pragma once
// What tells a file on disk from another: quick hints (its device, inode, size and modification
// time) and, where its bytes were read or written here, the digest of those bytes. The hints are
// only hints: a disk attached again, a share mounted again or a client's cache changes them with
// nothing written, and a copy made with its time (cp -p) onto an inode number used again can
// match them all. Where they agree nothing needs reading; where they disagree, or where a file is
// to be removed or written over, the bytes decide (core/file_proof.h).
//
//     const FileIdentity noted = IdentityOfDescriptor(fd);    // as it was taken
//     ...
//     if (SameHints(IdentityOfName(file), noted)) ...         // nothing to read

#include <cstdint>
#include <filesystem>
#include <optional>

#include <sys/stat.h>
#include <sys/sysmacros.h>

struct FileIdentity {
    // False: the file could not be looked at (or nothing was noted), and nothing else is set.
    bool known = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    // The digest of the file's bytes (a Cpp_Digest of them as one run), taken as they were read
    // or written here; empty when they were not.
    std::optional<std::uint64_t> bytes;
    // Every field alike, the digest too: the same identity, not the same file
    // (SameHints, and CompareWithNoted of core/file_proof.h, tell that).
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file a stat describes, without its bytes.
inline FileIdentity IdentityOfStat(const struct stat& st) {
    return {true,
            static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            std::nullopt};
}

// The identity of an open file, without its bytes; not known when it cannot be looked at.
inline FileIdentity IdentityOfDescriptor(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    return IdentityOfStat(st);
}

// How a name is looked at: through a last symbolic link to its file, or the name itself.
enum class e_Links { Follow, Name };

// The identity of the file a path names, without its bytes; not known when it cannot be looked at.
inline FileIdentity IdentityOfName(const std::filesystem::path& file,
                                   e_Links links = e_Links::Follow) {
    struct stat st {};
    if ((links == e_Links::Follow ? ::stat(file.c_str(), &st) : ::lstat(file.c_str(), &st)) != 0)
        return {};
    return IdentityOfStat(st);
}

// Whether the hints of two known identities agree: the same inode, size and modification time
// (not the change time, which a rename changes and a FUSE mount's attribute cache shows older for
// a second), on the same device, or on anonymous devices both (a FUSE or network mount takes a
// new device number each time it is mounted; its file keeps the inode the share gives it). The
// digest is not looked at.
inline bool SameHints(const FileIdentity& a, const FileIdentity& b) {
    if (!a.known || !b.known) return false;
    const auto anonymous = [](std::uint64_t device) {
        return ::major(static_cast<dev_t>(device)) == 0;
    };
    const bool sameDevice = a.device == b.device || (anonymous(a.device) && anonymous(b.device));
    return sameDevice && a.inode == b.inode && a.size == b.size && a.modified == b.modified;
}
