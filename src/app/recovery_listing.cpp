#include "app/recovery_listing.h"

#include "app/recovery_names.h"
#include "core/file_io.h"
#include "core/safe_output_file.h"
#include "platform/regular_file.h"
#include "platform/services.h"
#include "platform/user_folders.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace app::recovery {

namespace {

// The settings keys that list a recovery when the data folder cannot (and that older runs
// wrote).
constexpr const char* kSection = "Recovery";
// The file system the recovery was written to ("TYPE DEVICE" of its folder), that a newer
// recovery or a save holds its changes and it only waits to be removed (what holds them), and
// the echo listing of its read that goes with it.
constexpr const char* kFileSystemKey = "FileSystem";
// The mount the recovery's folder was under ("ID POINT", MountText), a path kept as one.
constexpr const char* kMountKey = "Mount";
constexpr const char* kReplacedKey = "Replaced";
// A file noted as replaced that held other bytes when it was to be removed: what had held the
// changes it was written with.
constexpr const char* kWrittenSinceKey = "ReplacedThenWritten";
constexpr const char* kEchoKey = "Listing";
// What proves a file to be the very one listed ("DEVICE INODE SIZE MODIFIED", as the document's
// state): the recovery file as it was written or as the run that opened it held it, and the echo
// listing of its read as that read left it. A start removes a file only while it still is that
// file.
constexpr const char* kFileStateKey = "FileState";
constexpr const char* kEchoStateKey = "ListingState";
// A path that holds a line end is kept under its key's escaped form, with each backslash doubled
// and each line end written as backslash and n: "EscapedFile=", or "Escaped File" in the
// settings.
constexpr const char* kEscaped = "Escaped";

fs::path EntryFor(const fs::path& folder, const fs::path& file) {
    return folder / (Code(file.lexically_normal().string()) + kEntryExtension);
}

bool HoldsLineEnd(const fs::path& path) { return path.string().find('\n') != std::string::npos; }

std::string Escape(const fs::path& path) {
    std::string text;
    for (const char c : path.string()) {
        if (c == '\\')
            text += "\\\\";
        else if (c == '\n')
            text += "\\n";
        else
            text += c;
    }
    return text;
}

fs::path Unescape(const std::string& text) {
    std::string path;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            path += text[i] == 'n' ? '\n' : text[i];
        } else {
            path += text[i];
        }
    }
    return path;
}

// The kind of file system of a FUSE mount (statfs f_type).
constexpr unsigned long long kFuseKind = 0x65735546;

// A path of /proc/self/mountinfo, whose space, tab, line end and backslash are written as a
// backslash and three octal digits.
fs::path MountInfoPath(const std::string& field) {
    const auto octal = [&field](std::size_t at) {
        return at < field.size() && field[at] >= '0' && field[at] <= '7';
    };
    std::string path;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            path += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                      (field[i + 3] - '0'));
            i += 3;
        } else {
            path += field[i];
        }
    }
    return path;
}

// Whether path is folder or lies below it.
bool LiesUnder(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (p == path.end() || (*p != *f && !f->empty())) return false;
    return true;
}

// The folder that the mount of folder is mounted at, from /proc/self/mountinfo: the mount of the
// id given, or where statx gives none (before Linux 5.8), the last listed (the one on top) of
// those whose point the folder's real path lies under, the deepest. Empty when it cannot be told.
fs::path MountPointOf(const fs::path& folder, const std::optional<unsigned long long>& id) {
    // Read with read(2) alone: the ending's writing opens no stream of the C library.
    std::string unread;
    const std::optional<std::vector<std::string>> info =
        ReadRegularLines("/proc/self/mountinfo", unread);
    if (!info) return {};
    fs::path real;
    if (!id) {
        char resolved[PATH_MAX];
        if (::realpath(folder.c_str(), resolved) == nullptr) return {};
        real = resolved;
    }
    fs::path found;
    std::size_t foundDepth = 0;
    // "ID PARENT MAJOR:MINOR ROOT POINT ...".
    for (const std::string& line : *info) {
        std::string fields[5];
        std::size_t at = 0;
        for (std::string& field : fields) {
            const std::size_t next = std::min(line.find(' ', at), line.size());
            field = line.substr(at, next - at);
            at = next + 1;
        }
        if (fields[4].empty() || fields[0].find_first_not_of("0123456789") != std::string::npos)
            continue;
        fs::path point = MountInfoPath(fields[4]);
        if (id) {
            if (fields[0] == std::to_string(*id)) return point;
            continue;
        }
        const auto depth = static_cast<std::size_t>(std::distance(point.begin(), point.end()));
        if (LiesUnder(real, point) && depth >= foundDepth) {
            found = point;
            foundDepth = depth;
        }
    }
    return found;
}

// The UUID by which the system names the disk of the device number (its link in
// /dev/disk/by-uuid, where udev makes them); empty where it names none.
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

// The text of a listing: the file's and the document's lines, then what else is known of it.
std::string EntryText(const s_Recovery& recovery) {
    std::string text =
        EntryLine(kFileKey, recovery.file) + EntryLine(kDocumentKey, recovery.document);
    if (recovery.documentState.known)
        text += std::string(kDocumentStateKey) + "=" + IdentityText(recovery.documentState) + "\n";
    if (!recovery.fileSystem.empty())
        text += std::string(kFileSystemKey) + "=" + recovery.fileSystem + "\n";
    if (!recovery.mount.empty()) text += EntryLine(kMountKey, recovery.mount);
    if (recovery.fileState.known)
        text += std::string(kFileStateKey) + "=" + IdentityText(recovery.fileState) + "\n";
    if (!recovery.listing.empty()) text += EntryLine(kEchoKey, recovery.listing);
    if (recovery.listingState.known)
        text += std::string(kEchoStateKey) + "=" + IdentityText(recovery.listingState) + "\n";
    if (!recovery.replaced.empty()) text += EntryLine(kReplacedKey, recovery.replaced);
    if (!recovery.writtenSince.empty()) text += EntryLine(kWrittenSinceKey, recovery.writtenSince);
    return text;
}

// The listing, written whole or not at all, and on the disk before it is in place, as the
// recovery file is. Its name is the program's own: a link or a pipe there is left as it is
// (refused, with why it was refused in refused), never written through nor waited on.
bool WriteEntry(const s_Recovery& recovery, std::string* refused = nullptr) {
    std::error_code ec;
    fs::create_directories(recovery.entry.parent_path(), ec);
    Cpp_SafeOutputFile out;
    if (!out.Open(recovery.entry, {}, Cpp_SafeOutputFile::e_Writer::Ending,
                  Cpp_SafeOutputFile::e_Name::Own)) {
        struct stat there {};
        if (refused != nullptr && ::lstat(recovery.entry.c_str(), &there) == 0 &&
            !S_ISREG(there.st_mode))
            *refused = out.FailureReason();
        return false;
    }
    const std::string text = EntryText(recovery);
    return std::fwrite(text.data(), 1, text.size(), out.File()) == text.size() && out.Commit();
}

// Why a removal of the program's own bookkeeping (a listing) failed in the system's words; empty
// when the file is gone.
std::string RemoveFile(const fs::path& file) {
    if (::unlink(file.c_str()) == 0 || errno == ENOENT) return {};
    return std::strerror(errno);
}

// The modification time of a file in nanoseconds; the earliest when it cannot be looked at.
std::int64_t ModifiedAt(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return INT64_MIN;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// The listing files: NAME.recovery-entry in the "recovery" folder of the data folder, else of
// the first of the last private folders that can be had.
class ListingFolders final : public RecoveryStore {
public:
    bool List(const s_Recovery& written, std::string& tried) const override {
        s_Recovery recovery = written;
        const auto listIn = [&](const fs::path& folder) {
            recovery.entry = EntryFor(folder / kEntryFolder, recovery.file);
            std::string refused;
            if (WriteEntry(recovery, &refused)) return true;
            if (!refused.empty())
                Debug("The recovery listing " + recovery.entry.string() +
                      " could not be written (" + refused +
                      "); it is left as it is, and the listing goes to the next folder.");
            tried += recovery.entry.parent_path().string() + ", ";
            return false;
        };
        // Not on a share, which may stop answering while the ending waits for it.
        if (const fs::path data = Cpp_FileIO::ProgramDataFolder();
            !data.empty() && platform::OnLocalFileSystem(data) && listIn(data))
            return true;
        for (const fs::path& folder : platform::RecoveryLastFolders()) {
            if (!platform::MakePrivateFolder(folder)) {
                tried += folder.string() + ", ";
                continue;
            }
            if (listIn(folder)) return true;
        }
        return false;
    }

    std::string Unlist(const s_Recovery& recovery) const override {
        if (recovery.entry.empty()) return {};
        return RemoveFile(recovery.entry);
    }

    bool ListAsReplaced(const s_Recovery& listed, const fs::path& holder) const override {
        s_Recovery recovery = listed;
        recovery.replaced = holder.string();
        return WriteEntry(recovery);
    }

    bool StillListed(const s_Recovery& recovery) const override {
        return ::access(recovery.entry.c_str(), F_OK) == 0;
    }

    void Listed(std::vector<s_Recovery>& list, std::set<fs::path>& unreadableSaid) const override {
        std::vector<fs::path> entries;
        for (const fs::path& folder : EntryFolders()) {
            std::error_code ec;
            for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
                if (it->path().extension() == kEntryExtension) entries.push_back(it->path());
        }
        const std::size_t first = list.size();
        for (const fs::path& entry : entries)
            if (auto recovery = ReadEntry(entry, unreadableSaid)) list.push_back(*recovery);
        std::sort(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(),
                  [](const s_Recovery& a, const s_Recovery& b) { return a.file < b.file; });
    }

private:
    // A listing as it is on the disk; nothing when it cannot be read or names no file (it
    // stays). Only a regular file is read, without waiting: anything else under a listing's name
    // is left as it is, and said.
    std::optional<s_Recovery> ReadEntry(const fs::path& entry,
                                        std::set<fs::path>& unreadableSaid) const {
        std::string why;
        const std::optional<std::vector<std::string>> read = ReadRegularLines(entry, why);
        if (!read) {
            if (unreadableSaid.insert(entry).second)
                Debug("The recovery listing " + entry.string() + " could not be read (" + why +
                      "); it is left as it is.");
            return std::nullopt;
        }
        const std::vector<std::string>& lines = *read;
        s_Recovery recovery;
        recovery.entry = entry;
        recovery.file = LastValue(lines, kFileKey);
        recovery.document = LastValue(lines, kDocumentKey);
        recovery.documentState = IdentityFrom(LastValue(lines, kDocumentStateKey).string());
        recovery.fileSystem = LastValue(lines, kFileSystemKey).string();
        recovery.mount = LastValue(lines, kMountKey).string();
        recovery.listing = LastValue(lines, kEchoKey);
        recovery.replaced = LastValue(lines, kReplacedKey).string();
        recovery.writtenSince = LastValue(lines, kWrittenSinceKey).string();
        recovery.fileState = IdentityFrom(LastValue(lines, kFileStateKey).string());
        recovery.listingState = IdentityFrom(LastValue(lines, kEchoStateKey).string());
        recovery.store = this;
        if (recovery.file.empty()) return std::nullopt;
        return recovery;
    }
};

// The settings, section "Recovery": one recovery, listed there when no folder would take its
// listing.
class SettingsListing final : public RecoveryStore {
public:
    bool List(const s_Recovery& recovery, std::string& tried) const override {
        platform::ProfileService& profile = platform::Services().Profile();
        SetSettingsPath(profile, kFileKey, recovery.file);
        SetSettingsPath(profile, kDocumentKey, recovery.document);
        profile.SetString(kSection, kDocumentStateKey, IdentityText(recovery.documentState));
        profile.SetString(kSection, kFileSystemKey, recovery.fileSystem);
        SetSettingsPath(profile, kMountKey, recovery.mount);
        profile.SetString(kSection, kFileStateKey, IdentityText(recovery.fileState));
        SetSettingsPath(profile, kReplacedKey, {});
        SetSettingsPath(profile, kWrittenSinceKey, {});
        if (profile.Flush()) return true;
        tried += "the settings";
        return false;
    }

    std::string Unlist(const s_Recovery& recovery) const override {
        platform::ProfileService& profile = platform::Services().Profile();
        if (SettingsPath(profile, kFileKey) == recovery.file) {
            SetSettingsPath(profile, kFileKey, {});
            SetSettingsPath(profile, kDocumentKey, {});
            profile.SetString(kSection, kDocumentStateKey, "");
            profile.SetString(kSection, kFileSystemKey, "");
            SetSettingsPath(profile, kMountKey, {});
            profile.SetString(kSection, kFileStateKey, "");
            SetSettingsPath(profile, kReplacedKey, {});
            SetSettingsPath(profile, kWrittenSinceKey, {});
        }
        return {};
    }

    bool ListAsReplaced(const s_Recovery& recovery, const fs::path& holder) const override {
        platform::ProfileService& profile = platform::Services().Profile();
        if (SettingsPath(profile, kFileKey) != recovery.file) return false;
        SetSettingsPath(profile, kReplacedKey, holder);
        SetSettingsPath(profile, kWrittenSinceKey, recovery.writtenSince);
        profile.SetString(kSection, kFileStateKey, IdentityText(recovery.fileState));
        return profile.Flush();
    }

    // The settings are not looked at again before an offer.
    bool StillListed(const s_Recovery&) const override { return true; }

    void Listed(std::vector<s_Recovery>& list, std::set<fs::path>&) const override {
        const platform::ProfileService& profile = platform::Services().Profile();
        if (auto file = SettingsPath(profile, kFileKey); file && !file->empty()) {
            const bool listed = std::any_of(list.begin(), list.end(),
                                            [&](const s_Recovery& r) { return r.file == *file; });
            if (!listed) {
                s_Recovery recovery;
                recovery.file = *file;
                recovery.document = SettingsPath(profile, kDocumentKey).value_or("");
                recovery.documentState =
                    IdentityFrom(profile.GetString(kSection, kDocumentStateKey).value_or(""));
                recovery.fileSystem = profile.GetString(kSection, kFileSystemKey).value_or("");
                recovery.mount = SettingsPath(profile, kMountKey).value_or("").string();
                recovery.replaced = SettingsPath(profile, kReplacedKey).value_or("").string();
                recovery.writtenSince =
                    SettingsPath(profile, kWrittenSinceKey).value_or("").string();
                recovery.fileState =
                    IdentityFrom(profile.GetString(kSection, kFileStateKey).value_or(""));
                recovery.store = this;
                list.push_back(recovery);
            }
        }
    }

private:
    // A path the settings keep under key (or its escaped form).
    static std::optional<fs::path> SettingsPath(const platform::ProfileService& profile,
                                                const char* key) {
        if (auto escaped = profile.GetString(kSection, std::string(kEscaped) + " " + key))
            return Unescape(*escaped);
        if (auto plain = profile.GetString(kSection, key)) return fs::path(*plain);
        return std::nullopt;
    }

    static void SetSettingsPath(platform::ProfileService& profile, const char* key,
                                const fs::path& path) {
        const std::string escapedKey = std::string(kEscaped) + " " + key;
        const bool escaped = HoldsLineEnd(path);
        profile.SetString(kSection, key, escaped ? "" : path.string());
        if (escaped || profile.GetString(kSection, escapedKey))
            profile.SetString(kSection, escapedKey, escaped ? Escape(path) : "");
    }
};

const ListingFolders g_listingFolders;
const SettingsListing g_settingsListing;
// The stores in the order they are tried and read.
const RecoveryStore* const g_recoveryStores[] = {&g_listingFolders, &g_settingsListing};

}  // namespace

void Debug(const std::string& text) {
    if (std::FILE* debug = Cpp_FileIO::DebugOutputFile()) {
        std::fprintf(debug, "%s\n", text.c_str());
        std::fflush(debug);
    }
}

std::string IdentityText(const FileIdentity& identity) {
    if (!identity.known) return {};
    std::string text = std::to_string(identity.device) + " " + std::to_string(identity.inode) +
                       " " + std::to_string(identity.size) + " " +
                       std::to_string(identity.modified);
    if (identity.bytes) {
        char digest[24];
        std::snprintf(digest, sizeof digest, " %016llx",
                      static_cast<unsigned long long>(*identity.bytes));
        text += digest;
    }
    return text;
}

FileIdentity IdentityFrom(const std::string& text) {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    unsigned long long size = 0;
    long long modified = 0;
    int end = 0;
    if (std::sscanf(text.c_str(), "%llu %llu %llu %lld%n", &device, &inode, &size, &modified,
                    &end) != 4)
        return {};
    FileIdentity identity{true, device, inode, size, modified, std::nullopt};
    const auto at = static_cast<std::size_t>(end);
    if (text.size() == at + 17 && text[at] == ' ' &&
        text.find_first_not_of("0123456789abcdef", at + 1) == std::string::npos)
        identity.bytes = std::stoull(text.substr(at + 1), nullptr, 16);
    return identity;
}

std::optional<std::vector<std::string>> ReadRegularLines(const fs::path& file, std::string& why) {
    const int fd = platform::OpenRegularFileDescriptor(file, &why, e_Links::Name);
    if (fd < 0) {
        // In the words of a listing's debug line.
        if (why.empty())
            why = std::strerror(errno);
        else
            why = why.starts_with("It is a symbolic link")
                      ? "it is a symbolic link, not a regular file"
                      : "it is not a regular file";
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (int interrupted = 0;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR && ++interrupted < 100) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        interrupted = 0;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::optional<s_FileSystem> FileSystemAt(const fs::path& folder) {
    struct statfs system {};
    struct stat st {};
    if (::statfs(folder.c_str(), &system) != 0 || ::stat(folder.c_str(), &st) != 0)
        return std::nullopt;
    // The identity's two words as the kernel gives them, the first the higher.
    const auto word = [&system](int i) {
        return static_cast<unsigned long long>(static_cast<std::uint32_t>(system.f_fsid.__val[i]));
    };
    s_FileSystem fileSystem{static_cast<unsigned long long>(system.f_type),
                            st.st_dev,
                            word(0) << 32 | word(1),
                            DiskNamed(st.st_dev),
                            {},
                            std::nullopt,
                            false};
    struct statx mount {};
    const bool looked = ::statx(AT_FDCWD, folder.c_str(), 0, STATX_MNT_ID, &mount) == 0;
    if (looked && (mount.stx_mask & STATX_MNT_ID) != 0) fileSystem.mountId = mount.stx_mnt_id;
    fileSystem.mountPoint = MountPointOf(folder, fileSystem.mountId);
    if (looked && (mount.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
        fileSystem.mountRoot = (mount.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    } else if (char real[PATH_MAX]; ::realpath(folder.c_str(), real) != nullptr) {
        fileSystem.mountRoot = !fileSystem.mountPoint.empty() && fileSystem.mountPoint == real;
    }
    return fileSystem;
}

std::string FileSystemText(const s_FileSystem& fileSystem) {
    char text[96];
    std::snprintf(text, sizeof text, "%llx %u:%u %016llx", fileSystem.kind,
                  ::major(fileSystem.device), ::minor(fileSystem.device), fileSystem.identity);
    return fileSystem.disk.empty() ? std::string(text) : text + (" " + fileSystem.disk);
}

std::string MountText(const s_FileSystem& fileSystem) {
    if (fileSystem.mountPoint.empty()) return {};
    return (fileSystem.mountId ? std::to_string(*fileSystem.mountId) : std::string("-")) + " " +
           fileSystem.mountPoint.string();
}

std::optional<s_FileSystem> FileSystemFrom(const std::string& text, const std::string& mount) {
    unsigned long long kind = 0;
    unsigned major = 0;
    unsigned minor = 0;
    int end = 0;
    if (std::sscanf(text.c_str(), "%llx %u:%u%n", &kind, &major, &minor, &end) != 3)
        return std::nullopt;
    s_FileSystem fileSystem{kind, ::makedev(major, minor), 0, {}, {}, std::nullopt, false};
    const std::string rest = text.substr(static_cast<std::size_t>(end));
    if (rest.empty()) return fileSystem;  // an older listing's: no identity
    if (rest.size() < 17 || rest[0] != ' ' || rest.find_first_not_of("0123456789abcdef", 1) < 17)
        return std::nullopt;
    fileSystem.identity = std::stoull(rest.substr(1, 16), nullptr, 16);
    if (rest.size() > 17) {
        // The UUID of its disk: one word.
        if (rest[17] != ' ' || rest.size() == 18 ||
            rest.find_first_of(" \t", 18) != std::string::npos)
            return std::nullopt;
        fileSystem.disk = rest.substr(18);
    }
    // "ID POINT", the id "-" where statx gave none; a mount's text of no such form is no mount
    // known.
    if (const std::size_t space = mount.find(' '); space != std::string::npos && space > 0 &&
                                                   mount.size() > space + 1 &&
                                                   mount[space + 1] == '/') {
        const std::string id = mount.substr(0, space);
        if (id == "-" || id.find_first_not_of("0123456789") == std::string::npos) {
            fileSystem.mountPoint = mount.substr(space + 1);
            if (id != "-") fileSystem.mountId = std::stoull(id);
        }
    }
    return fileSystem;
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

bool SameFileSystem(const s_FileSystem& then, const s_FileSystem& now) {
    if (!then.disk.empty() && !now.disk.empty()) return then.disk == now.disk;
    // Two identities known tell two file systems apart even where a device number was taken
    // again (another disk attached as the one that was away, and mounted where it was).
    const unsigned long long thenIdentity = OwnIdentity(then);
    const unsigned long long nowIdentity = OwnIdentity(now);
    if (thenIdentity != 0 && nowIdentity != 0) return thenIdentity == nowIdentity;
    return then.device == now.device;
}

bool KnownApart(const s_FileSystem& then, const s_FileSystem& now) {
    if (then.kind != now.kind) return true;
    if (!then.disk.empty() && !now.disk.empty() && then.disk != now.disk) return true;
    const unsigned long long thenIdentity = OwnIdentity(then);
    const unsigned long long nowIdentity = OwnIdentity(now);
    return thenIdentity != 0 && nowIdentity != 0 && thenIdentity != nowIdentity;
}

std::string UnprovedGone(const s_FileSystem& then, const s_FileSystem& now, const fs::path& nearest,
                         bool folderMissing) {
    // An older listing notes no mount. Nothing else tells a folder removed from the empty mount
    // point of a bind mount away, which is on the very device, of the very identity, as the
    // folder bound: it is never taken as gone, and stays listed (said at each start) until its
    // file is back or the listing is removed.
    if (then.mountPoint.empty()) return "its listing notes not the mount it was written under";
    if (now.mountPoint.empty())
        return "the mount that " + nearest.string() + " is under cannot be found";
    // The mount point, not the mount's id, tells the mount: a disk attached again is mounted anew
    // under another id, and an id let go is taken again by the next mount.
    if (now.mountPoint != then.mountPoint)
        return "it was written under the mount at " + then.mountPoint.string() + ", and " +
               nearest.string() + " is under the mount at " + now.mountPoint.string() +
               " now; is that one mounted?";
    const auto device = [](const s_FileSystem& fileSystem) {
        return std::to_string(::major(fileSystem.device)) + ":" +
               std::to_string(::minor(fileSystem.device));
    };
    if (folderMissing && now.mountRoot && ::major(now.device) == 0 && now.kind == kFuseKind)
        return nearest.string() + " is the root of a FUSE mount (device " + device(now) +
               "), which may show a share as a folder only while it is connected";
    if (!then.disk.empty() && then.disk == now.disk) return {};
    const unsigned long long identity = OwnIdentity(then);
    if (identity != 0 && identity == OwnIdentity(now)) return {};
    // What the file system gave, then or now, that proves nothing.
    const bool givenThen = identity == 0 && then.disk.empty();
    const s_FileSystem& without = givenThen ? then : now;
    const std::string gave =
        givenThen ? "the file system it was written to (device " + device(then) + ") gave "
                  : "the file system at " + now.mountPoint.string() + " (device " + device(now) +
                        ") gives ";
    if (::major(without.device) == 0 && OwnIdentity(without) == 0)
        return gave + "no identity of its own";
    if (OwnIdentity(without) == 0)
        return gave + "no identity but its device number, and the system names no UUID of its disk";
    return gave + "no UUID of its disk as the system names it";
}

std::string EntryLine(const std::string& key, const fs::path& path) {
    if (HoldsLineEnd(path)) return kEscaped + key + "=" + Escape(path) + "\n";
    return key + "=" + path.string() + "\n";
}

std::vector<fs::path> MarkValues(const std::vector<std::string>& lines, const std::string& key) {
    std::vector<fs::path> values;
    const std::string plain = key + "=";
    const std::string escaped = kEscaped + plain;
    for (const std::string& line : lines) {
        if (line.starts_with(plain)) values.push_back(line.substr(plain.size()));
        if (line.starts_with(escaped)) values.push_back(Unescape(line.substr(escaped.size())));
    }
    return values;
}

fs::path LastValue(const std::vector<std::string>& lines, const std::string& key) {
    const std::vector<fs::path> values = MarkValues(lines, key);
    return values.empty() ? fs::path() : values.back();
}

std::vector<fs::path> EntryFolders() {
    std::vector<fs::path> folders;
    if (const fs::path data = Cpp_FileIO::ProgramDataFolder(); !data.empty())
        folders.push_back(data / kEntryFolder);
    for (const fs::path& folder : platform::RecoveryLastFolders())
        if (platform::IsPrivateFolder(folder) &&
            std::find(folders.begin(), folders.end(), folder / kEntryFolder) == folders.end())
            folders.push_back(folder / kEntryFolder);
    return folders;
}

bool List(const s_Recovery& written, std::string& tried) {
    s_Recovery recovery = written;
    if (const std::optional<s_FileSystem> fileSystem = FileSystemAt(written.file.parent_path())) {
        recovery.fileSystem = FileSystemText(*fileSystem);
        recovery.mount = MountText(*fileSystem);
    } else {
        recovery.fileSystem.clear();
        recovery.mount.clear();
    }
    for (const RecoveryStore* store : g_recoveryStores)
        if (store->List(recovery, tried)) return true;
    return false;
}

fs::path MarkFolder() {
    if (const fs::path data = Cpp_FileIO::ProgramDataFolder();
        !data.empty() && platform::OnLocalFileSystem(data))
        return data / kEntryFolder;
    for (const fs::path& folder : platform::RecoveryLastFolders())
        if (platform::OnLocalFileSystem(folder) && platform::MakePrivateFolder(folder))
            return folder / kEntryFolder;
    return {};
}

std::string Unlist(const s_Recovery& recovery) {
    std::string failure;
    for (const RecoveryStore* store : g_recoveryStores)
        if (std::string why = store->Unlist(recovery); failure.empty()) failure = std::move(why);
    return failure;
}

bool ListAsReplaced(const s_Recovery& recovery, const fs::path& holder) {
    return recovery.store != nullptr && recovery.store->ListAsReplaced(recovery, holder);
}

bool StillListed(const s_Recovery& recovery) {
    return recovery.store == nullptr || recovery.store->StillListed(recovery);
}

std::vector<s_Recovery> ListedRecoveries(std::set<fs::path>& unreadableSaid) {
    std::vector<s_Recovery> list;
    for (const RecoveryStore* store : g_recoveryStores) store->Listed(list, unreadableSaid);
    struct s_Order {
        std::size_t group;
        std::int64_t modified;
        long number;
    };
    std::map<fs::path, std::size_t> groups;
    std::vector<std::pair<s_Order, s_Recovery>> ordered;
    for (s_Recovery& recovery : list) {
        const std::size_t group = groups.emplace(recovery.document, groups.size()).first->second;
        ordered.emplace_back(
            s_Order{group, ModifiedAt(recovery.file), RecoveryNumber(recovery.file)},
            std::move(recovery));
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (a.first.group != b.first.group) return a.first.group < b.first.group;
        if (a.first.modified != b.first.modified) return a.first.modified > b.first.modified;
        return a.first.number > b.first.number;
    });
    list.clear();
    for (auto& [order, recovery] : ordered) list.push_back(std::move(recovery));
    return list;
}

}  // namespace app::recovery
