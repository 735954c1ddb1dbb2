#include "platform/mounts.h"

#include "platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

// The kind of file system of a FUSE mount (statfs f_type).
constexpr unsigned long long kFuseKind = 0x65735546;

// The lines of /proc/self/mountinfo, read with read(2) alone (the ending looks here, and opens no
// stream of the C library); nothing when it cannot be read.
std::optional<std::vector<std::string>> MountInfoLines() {
    const int fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return ReadLinesAndClose(fd);
}

// The number a whole word writes in decimal; nothing for any other word, or one out of range.
std::optional<unsigned long long> NumberOf(const std::string& word) {
    unsigned long long number = 0;
    const char* end = word.data() + word.size();
    const auto [at, error] = std::from_chars(word.data(), end, number);
    if (word.empty() || error != std::errc() || at != end) return std::nullopt;
    return number;
}

// Whether path is folder or lies below it.
bool LiesUnder(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (p == path.end() || (*p != *f && !f->empty())) return false;
    return true;
}

// "MAJOR:MINOR" of a device number.
std::string DeviceText(dev_t device) {
    return std::to_string(::major(device)) + ":" + std::to_string(::minor(device));
}

// Whether now may be the very file system then was: the same disk's UUID where both are known,
// else the same identity where both have one of their own (a disk attached again as another
// device keeps it; another disk that took the device number does not), else the same device
// number. The same kind proves nothing.
bool MayBeTheSame(const s_FileSystem& then, const s_FileSystem& now) {
    if (!then.disk.empty() && !now.disk.empty()) return then.disk == now.disk;
    const unsigned long long thenIdentity = OwnIdentity(then);
    const unsigned long long nowIdentity = OwnIdentity(now);
    if (thenIdentity != 0 && nowIdentity != 0) return thenIdentity == nowIdentity;
    return then.device == now.device;
}

// Whether now is surely another file system than then: of another kind, or of another identity of
// its own, or another disk's UUID, where both are known.
bool SurelyAnother(const s_FileSystem& then, const s_FileSystem& now) {
    if (then.kind != now.kind) return true;
    if (!then.disk.empty() && !now.disk.empty() && then.disk != now.disk) return true;
    const unsigned long long thenIdentity = OwnIdentity(then);
    const unsigned long long nowIdentity = OwnIdentity(now);
    return thenIdentity != 0 && nowIdentity != 0 && thenIdentity != nowIdentity;
}

// "the folder ROOT of SOURCE" that a mount shows, as the words say it.
std::string Shown(const s_Mount& mount) {
    return "the folder " + mount.root.string() + " of " +
           (mount.source.empty() ? std::string("its file system") : mount.source);
}

}  // namespace

std::optional<s_FileSystem> FileSystemAt(const fs::path& folder) {
    struct statfs system {};
    struct stat st {};
    if (::statfs(folder.c_str(), &system) != 0 || ::stat(folder.c_str(), &st) != 0)
        return std::nullopt;
    // The identity's two words as the kernel gives them, the first the higher.
    const auto word = [&system](int i) {
        return static_cast<unsigned long long>(static_cast<std::uint32_t>(system.f_fsid.__val[i]));
    };
    s_FileSystem fileSystem;
    fileSystem.kind = static_cast<unsigned long long>(system.f_type);
    fileSystem.device = st.st_dev;
    fileSystem.identity = word(0) << 32 | word(1);
    fileSystem.disk = DiskNamed(st.st_dev);
    struct statx mount {};
    const bool looked = ::statx(AT_FDCWD, folder.c_str(), 0, STATX_MNT_ID, &mount) == 0;
    std::optional<unsigned long long> id;
    if (looked && (mount.stx_mask & STATX_MNT_ID) != 0) id = mount.stx_mnt_id;
    if (std::optional<s_Mount> under = MountOf(folder, id)) fileSystem.mount = std::move(*under);
    if (looked && (mount.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
        fileSystem.atMountRoot = (mount.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    } else if (char real[PATH_MAX]; ::realpath(folder.c_str(), real) != nullptr) {
        fileSystem.atMountRoot = !fileSystem.mount.point.empty() && fileSystem.mount.point == real;
    }
    return fileSystem;
}

std::optional<s_Mount> MountInfoLine(const std::string& line) {
    std::vector<std::string> fields;
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t next = std::min(line.find(' ', at), line.size());
        fields.push_back(line.substr(at, next - at));
        at = next + 1;
    }
    // Six fields, the tags (none or more), "-", then the kind, the source and the options.
    const auto separator = std::find(
        fields.begin() + std::min<std::ptrdiff_t>(6, std::ssize(fields)), fields.end(), "-");
    if (fields.size() < 10 || separator == fields.end() || fields.end() - separator < 4)
        return std::nullopt;
    const std::optional<unsigned long long> id = NumberOf(fields[0]);
    if (!id || fields[3].empty() || fields[4].empty()) return std::nullopt;
    return s_Mount{id, MountInfoUnescaped(fields[3]), MountInfoUnescaped(fields[4]),
                   MountInfoUnescaped(*(separator + 2)).string()};
}

std::optional<s_Mount> MountOf(const fs::path& folder,
                               const std::optional<unsigned long long>& id) {
    const std::optional<std::vector<std::string>> info = MountInfoLines();
    if (!info) return std::nullopt;
    fs::path real;
    if (!id) {
        char resolved[PATH_MAX];
        if (::realpath(folder.c_str(), resolved) == nullptr) return std::nullopt;
        real = resolved;
    }
    std::optional<s_Mount> found;
    std::size_t foundDepth = 0;
    for (const std::string& line : *info) {
        std::optional<s_Mount> mount = MountInfoLine(line);
        if (!mount) continue;
        if (id) {
            if (mount->id == id) return mount;
            continue;
        }
        const auto depth =
            static_cast<std::size_t>(std::distance(mount->point.begin(), mount->point.end()));
        if (LiesUnder(real, mount->point) && depth >= foundDepth) {
            foundDepth = depth;
            found = std::move(mount);
        }
    }
    return found;
}

std::string MountInfoEscaped(const fs::path& path) {
    std::string word;
    for (const char c : path.string()) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
            const auto code = static_cast<unsigned char>(c);
            word += '\\';
            word += static_cast<char>('0' + (code >> 6));
            word += static_cast<char>('0' + ((code >> 3) & 7));
            word += static_cast<char>('0' + (code & 7));
        } else {
            word += c;
        }
    }
    return word;
}

fs::path MountInfoUnescaped(const std::string& word) {
    const auto octal = [&word](std::size_t at) {
        return at < word.size() && word[at] >= '0' && word[at] <= '7';
    };
    std::string path;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            path += static_cast<char>((word[i + 1] - '0') * 64 + (word[i + 2] - '0') * 8 +
                                      (word[i + 3] - '0'));
            i += 3;
        } else {
            path += word[i];
        }
    }
    return path;
}

std::string DiskNamed(dev_t device) {
    if (::major(device) == 0) return {};
    const int folder = ::open("/dev/disk/by-uuid", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return {};
    std::string name;
    alignas(struct dirent64) char buffer[8192];
    for (ssize_t n; name.empty() && (n = ::getdents64(folder, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
            at += entry->d_reclen;
            struct stat st {};
            if (entry->d_name[0] != '.' && ::fstatat(folder, entry->d_name, &st, 0) == 0 &&
                S_ISBLK(st.st_mode) && st.st_rdev == device) {
                name = entry->d_name;
                break;
            }
        }
    }
    ::close(folder);
    return name;
}

unsigned long long OwnIdentity(const s_FileSystem& fileSystem) {
    // The device number as the kernel encodes it for user space (huge_encode_dev, as XFS, FAT and
    // exFAT give it), and as it keeps it (MKDEV), each in either word.
    const unsigned long long major = ::major(fileSystem.device);
    const unsigned long long minor = ::minor(fileSystem.device);
    const unsigned long long encoded = (minor & 0xff) | (major << 8) | ((minor & ~0xffULL) << 12);
    const unsigned long long kept = (major << 20) | minor;
    for (const unsigned long long device : {encoded, kept})
        if (fileSystem.identity == device || fileSystem.identity == device << 32) return 0;
    return fileSystem.identity;
}

s_GoneProof ProveGone(const s_FileSystem& then, const s_FileSystem& now, const fs::path& nearest,
                      bool folderMissing) {
    if (!MayBeTheSame(then, now)) {
        // Another kind, identity or disk is surely another file system (a mount point without
        // its disk or share); another device number alone may be the same disk attached again.
        if (SurelyAnother(then, now)) return {e_Gone::Apart, {}};
        return {e_Gone::NotProved, "it was written to device " + DeviceText(then.device) +
                                       ", and " + nearest.string() + " is on device " +
                                       DeviceText(now.device) +
                                       " now, with no identity of its own nor UUID of its disk to "
                                       "prove that one the same disk attached again"};
    }
    // A listing that notes no mount, or not the folder it showed: nothing else tells a folder
    // removed from the empty mount point of a bind mount away (on the very device, of the very
    // identity, as the folder bound), or one of another folder bound there since.
    if (then.mount.point.empty())
        return {e_Gone::NotProved, "its listing notes not the mount it was written under"};
    if (then.mount.root.empty())
        return {e_Gone::NotProved, "its listing notes not which folder of its file system the "
                                   "mount at " +
                                       then.mount.point.string() + " showed"};
    if (now.mount.point.empty())
        return {e_Gone::NotProved,
                "the mount that " + nearest.string() + " is under cannot be found"};
    // The mount point, not the mount's id, tells the mount: a disk attached again is mounted anew
    // under another id, and an id let go is taken again by the next mount.
    if (now.mount.point != then.mount.point)
        return {e_Gone::NotProved, "it was written under the mount at " +
                                       then.mount.point.string() + ", and " + nearest.string() +
                                       " is under the mount at " + now.mount.point.string() +
                                       " now; is that one mounted?"};
    // Another folder of the file system bound at the same point (an fstab line that binds another
    // project folder of the same disk) is on the very device, of the very identity.
    if (now.mount.root != then.mount.root)
        return {e_Gone::NotProved, "it was written under the mount at " +
                                       then.mount.point.string() + ", which showed " +
                                       Shown(then.mount) + ", and that mount shows " +
                                       Shown(now.mount) + " now; is that one mounted?"};
    if (folderMissing && now.atMountRoot && ::major(now.device) == 0 && now.kind == kFuseKind)
        return {e_Gone::NotProved,
                nearest.string() + " is the root of a FUSE mount (device " +
                    DeviceText(now.device) +
                    "), which may show a share as a folder only while it is connected"};
    if (!then.disk.empty() && then.disk == now.disk) return {e_Gone::Proved, {}};
    const unsigned long long identity = OwnIdentity(then);
    if (identity != 0 && identity == OwnIdentity(now)) return {e_Gone::Proved, {}};
    // What the file system gave, then or now, that proves nothing.
    const bool givenThen = identity == 0 && then.disk.empty();
    const s_FileSystem& without = givenThen ? then : now;
    const std::string gave = givenThen ? "the file system it was written to (device " +
                                             DeviceText(then.device) + ") gave "
                                       : "the file system at " + now.mount.point.string() +
                                             " (device " + DeviceText(now.device) + ") gives ";
    if (::major(without.device) == 0 && OwnIdentity(without) == 0)
        return {e_Gone::NotProved, gave + "no identity of its own"};
    if (OwnIdentity(without) == 0)
        return {e_Gone::NotProved,
                gave + "no identity but its device number, and the system names no UUID of its "
                       "disk"};
    return {e_Gone::NotProved, gave + "no UUID of its disk as the system names it"};
}

}  // namespace platform
