#include "app/recovery_listing.h"

#include "app/ending_home.h"
#include "app/recovery_names.h"
#include "app/recovery_real_folder.h"
#include "core/file_io.h"
#include "core/safe_output_file.h"
#include "platform/regular_file.h"
#include "platform/services.h"
#include "platform/user_folders.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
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
// The mount the recovery's folder was under ("ID ROOT POINT SOURCE", MountText).
constexpr const char* kMountKey = "Mount";
// The folder the recovery was written into, every link resolved (app/recovery_real_folder.h).
constexpr const char* kRealFolderKey = "RealFolder";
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

// The number a whole word writes in hexadecimal (digits and small letters); false for any other
// word, or one out of range.
template <typename Number>
bool HexNumber(const std::string& word, Number& number) {
    const char* end = word.data() + word.size();
    Number read = 0;
    const auto [at, error] = std::from_chars(word.data(), end, read, 16);
    if (word.empty() || error != std::errc() || at != end ||
        word.find_first_not_of("0123456789abcdef") != std::string::npos)
        return false;
    number = read;
    return true;
}

// A mount's text in a listing: "ID ROOT POINT SOURCE", each path one word (MountInfoEscaped), or
// an older listing's "ID POINT", its point as it was, spaces and all; the id "-" where statx gave
// none. Nothing for a text of neither form: an id that is no number or one out of range, or
// fields missing.
std::optional<platform::s_Mount> MountFrom(const std::string& text) {
    const std::size_t space = text.find(' ');
    if (space == std::string::npos || space == 0) return std::nullopt;
    platform::s_Mount mount;
    if (const std::string id = text.substr(0, space); id != "-") {
        unsigned long long number = 0;
        const char* end = id.data() + id.size();
        const auto [at, error] = std::from_chars(id.data(), end, number);
        if (error != std::errc() || at != end) return std::nullopt;
        mount.id = number;
    }
    const std::string rest = text.substr(space + 1);
    if (!rest.starts_with('/')) return std::nullopt;
    std::vector<std::string> words;
    for (std::size_t at = 0; at <= rest.size();) {
        const std::size_t next = std::min(rest.find(' ', at), rest.size());
        words.push_back(rest.substr(at, next - at));
        at = next + 1;
    }
    if (words.size() == 3 && words[1].starts_with('/')) {
        mount.root = platform::MountInfoUnescaped(words[0]);
        mount.point = platform::MountInfoUnescaped(words[1]);
        mount.source = platform::MountInfoUnescaped(words[2]).string();
    } else {
        mount.point = rest;
    }
    return mount;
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
    if (!recovery.realFolder.empty()) text += EntryLine(kRealFolderKey, recovery.realFolder);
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

// The modification time of a file in nanoseconds; the earliest when it cannot be looked at (or
// none is named).
std::int64_t ModifiedAt(const fs::path& file) {
    struct stat st {};
    if (file.empty() || ::stat(file.c_str(), &st) != 0) return INT64_MIN;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// A listing whose mount's text is damaged (a number out of range, fields missing) is kept, its
// mount not known (nothing then proves its file gone), and said once a run on stderr, where a user
// looks, and in the debug file (said holds what was said: the listing's name and the line).
void SayDamagedMount(const s_Recovery& recovery, const std::string& listing, const fs::path& name,
                     std::set<fs::path>& said) {
    if (!DamagedMount(recovery.mount) ||
        !said.insert(name.string() + " " + kMountKey + "=" + recovery.mount).second)
        return;
    const std::string text = listing + " holds a damaged line " + kMountKey + "=" + recovery.mount +
                             "; the listing is kept, and the mount it notes proves nothing.";
    std::fprintf(stderr, "dravonet: %s\n", text.c_str());
    Debug(text);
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
        // Not on a share, which may stop answering while the ending waits for it (nor asked
        // there: app/ending_home.h).
        if (const fs::path data = Cpp_FileIO::ProgramDataFolder();
            !data.empty() && LocalForTheEnding(data) && listIn(data))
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
        recovery.realFolder = LastValue(lines, kRealFolderKey);
        recovery.listing = LastValue(lines, kEchoKey);
        recovery.replaced = LastValue(lines, kReplacedKey).string();
        recovery.writtenSince = LastValue(lines, kWrittenSinceKey).string();
        recovery.fileState = IdentityFrom(LastValue(lines, kFileStateKey).string());
        recovery.listingState = IdentityFrom(LastValue(lines, kEchoStateKey).string());
        recovery.store = this;
        if (recovery.file.empty()) return std::nullopt;
        SayDamagedMount(recovery, "The recovery listing " + entry.string(), entry, unreadableSaid);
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
        SetSettingsPath(profile, kRealFolderKey, recovery.realFolder);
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
            SetSettingsPath(profile, kRealFolderKey, {});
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

    void Listed(std::vector<s_Recovery>& list, std::set<fs::path>& said) const override {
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
                recovery.realFolder = SettingsPath(profile, kRealFolderKey).value_or("");
                recovery.replaced = SettingsPath(profile, kReplacedKey).value_or("").string();
                recovery.writtenSince =
                    SettingsPath(profile, kWrittenSinceKey).value_or("").string();
                recovery.fileState =
                    IdentityFrom(profile.GetString(kSection, kFileStateKey).value_or(""));
                recovery.store = this;
                SayDamagedMount(recovery, "The recovery listing in the settings", "[Recovery]",
                                said);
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

namespace {

thread_local std::vector<std::string>* collectedDebugWords = nullptr;

}  // namespace

void CollectDebugWords(std::vector<std::string>* words) { collectedDebugWords = words; }

void Debug(const std::string& text) {
    if (collectedDebugWords != nullptr) {
        collectedDebugWords->push_back(text);
        return;
    }
    // Until the ending's recovery is listed, the debug file (in the data folder, on a home that
    // may not answer) is not written.
    if (HeldForTheEnding(text)) return;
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
        if (std::uint64_t digest = 0; HexNumber(text.substr(at + 1), digest))
            identity.bytes = digest;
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
    std::optional<std::vector<std::string>> lines = platform::ReadLinesAndClose(fd);
    if (!lines) why = std::strerror(errno);
    return lines;
}

std::string FileSystemText(const platform::s_FileSystem& fileSystem) {
    char text[96];
    std::snprintf(text, sizeof text, "%llx %u:%u %016llx", fileSystem.kind,
                  ::major(fileSystem.device), ::minor(fileSystem.device), fileSystem.identity);
    return fileSystem.disk.empty() ? std::string(text) : text + (" " + fileSystem.disk);
}

std::string MountText(const platform::s_FileSystem& fileSystem) {
    const platform::s_Mount& mount = fileSystem.mount;
    if (mount.point.empty()) return {};
    return (mount.id ? std::to_string(*mount.id) : std::string("-")) + " " +
           platform::MountInfoEscaped(mount.root) + " " + platform::MountInfoEscaped(mount.point) +
           " " + platform::MountInfoEscaped(mount.source);
}

std::optional<platform::s_FileSystem> FileSystemFrom(const std::string& text,
                                                     const std::string& mount) {
    unsigned long long kind = 0;
    unsigned major = 0;
    unsigned minor = 0;
    int end = 0;
    if (std::sscanf(text.c_str(), "%llx %u:%u%n", &kind, &major, &minor, &end) != 3)
        return std::nullopt;
    platform::s_FileSystem fileSystem;
    fileSystem.kind = kind;
    fileSystem.device = ::makedev(major, minor);
    const std::string rest = text.substr(static_cast<std::size_t>(end));
    if (rest.empty()) return fileSystem;  // an older listing's: no identity
    if (rest.size() < 17 || rest[0] != ' ' || !HexNumber(rest.substr(1, 16), fileSystem.identity))
        return std::nullopt;
    if (rest.size() > 17) {
        // The UUID of its disk: one word.
        if (rest[17] != ' ' || rest.size() == 18 ||
            rest.find_first_of(" \t", 18) != std::string::npos)
            return std::nullopt;
        fileSystem.disk = rest.substr(18);
    }
    if (std::optional<platform::s_Mount> read = MountFrom(mount)) fileSystem.mount = *read;
    return fileSystem;
}

bool DamagedMount(const std::string& mount) { return !mount.empty() && !MountFrom(mount); }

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

void NoteFileSystem(s_Recovery& recovery) {
    recovery.realFolder = ResolvedFolder(recovery.file.parent_path());
    if (const std::optional<platform::s_FileSystem> fileSystem =
            platform::FileSystemAt(recovery.file.parent_path())) {
        recovery.fileSystem = FileSystemText(*fileSystem);
        recovery.mount = MountText(*fileSystem);
    } else {
        recovery.fileSystem.clear();
        recovery.mount.clear();
    }
}

bool List(const s_Recovery& written, std::string& tried) {
    s_Recovery recovery = written;
    NoteFileSystem(recovery);
    return ListAsNoted(recovery, tried);
}

bool ListAsNoted(const s_Recovery& recovery, std::string& tried) {
    for (const RecoveryStore* store : g_recoveryStores)
        if (store->List(recovery, tried)) return true;
    return false;
}

fs::path MarkFolder() {
    if (const fs::path data = Cpp_FileIO::ProgramDataFolder();
        !data.empty() && LocalForTheEnding(data))
        return data / kEntryFolder;
    for (const fs::path& folder : platform::RecoveryLastFolders())
        if (LocalForTheEnding(folder) && platform::MakePrivateFolder(folder))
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
    std::map<fs::path, std::size_t> sizes;
    for (const s_Recovery& recovery : list) ++sizes[recovery.document];
    std::vector<std::pair<s_Order, s_Recovery>> ordered;
    for (s_Recovery& recovery : list) {
        const std::size_t group = groups.emplace(recovery.document, groups.size()).first->second;
        // Ordered by what their listings note, never by a look at the files: a file on a share that
        // stopped answering would hold the start (app/recovery_file.h). The file as it was put in
        // place, else (an older listing) the listing's own time, written just after it.
        const std::int64_t modified = sizes[recovery.document] < 2 ? 0
                                      : recovery.fileState.known   ? recovery.fileState.modified
                                                                   : ModifiedAt(recovery.entry);
        ordered.emplace_back(s_Order{group, modified, RecoveryNumber(recovery.file)},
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
