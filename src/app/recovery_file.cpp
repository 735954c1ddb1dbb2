#include "app/recovery_file.h"

#include "app/document.h"
#include "app/ending_memory.h"
#include "app/main_frame.h"
#include "app/palette_bar.h"
#include "core/file_io.h"
#include "core/message_boxes.h"
#include "core/safe_output_file.h"
#include "platform/ending_state.h"
#include "platform/files_in_progress.h"
#include "platform/services.h"
#include "platform/state_reset.h"
#include "platform/user_folders.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace app {

namespace {

// The settings keys that list a recovery when the data folder cannot (and that older runs
// wrote).
constexpr const char* kSection = "Recovery";
constexpr const char* kFileKey = "File";
constexpr const char* kDocumentKey = "Document";
// The document's file as the ended run last opened or saved it ("DEVICE INODE SIZE MODIFIED"),
// the file system the recovery was written to ("TYPE DEVICE" of its folder), that a newer
// recovery or a save holds its changes and it only waits to be removed (what holds them), and
// the echo listing of its read that goes with it.
constexpr const char* kDocumentStateKey = "DocumentState";
constexpr const char* kFileSystemKey = "FileSystem";
constexpr const char* kReplacedKey = "Replaced";
constexpr const char* kEchoKey = "Listing";
// A path that holds a line end is kept under its key's escaped form, with each backslash doubled
// and each line end written as backslash and n: "EscapedFile=", or "Escaped File" in the
// settings.
constexpr const char* kEscaped = "Escaped";
constexpr const char* kEntryExtension = ".recovery-entry";
constexpr const char* kRecoveryPart = ".recovery";
// A name beside the document leaves this much room under the file system's 255 bytes for the
// save's temporary name around it.
constexpr std::size_t kLongestNameBeside = 255 - 64;
// The part of a document's name kept in a shortened recovery name, in bytes.
constexpr std::size_t kShortenedStem = 100;

// One recovery left by an ended run: the problem's file, its document (empty: untitled) and
// the file that lists them (empty when the settings list it); once opened, the echo listing
// its read wrote. The document's file as the ended run last opened or saved it, and the file
// system the recovery was written to ("TYPE DEVICE"; empty: not known). Replaced: a newer
// recovery or a save holds its changes (the text says which), and the file only waits to be
// removed.
struct s_Recovery {
    fs::path file;
    fs::path document;
    fs::path entry;
    fs::path listing;
    FileIdentity documentState;
    std::string fileSystem;
    std::string replaced;
};

// The recovery opened in this run, until its problem is saved or replaced.
s_Recovery accepted;

// The recovery files this run offered, each open with an exclusive lock on it, so that another
// instance of the program never offers the same one, and the state the file had when it was
// taken, so that this run writes over it or removes it only while the name still holds that very
// file; held until the run ends, or until the recovered problem is saved and its file removed.
struct s_Claim {
    int fd = -1;
    std::optional<Cpp_SafeOutputFile::s_FileState> state;
};
std::map<fs::path, s_Claim> claims;

void Release(const fs::path& file) {
    if (const auto it = claims.find(file); it != claims.end()) {
        ::close(it->second.fd);
        claims.erase(it);
    }
}

// The state of the claimed file, when the name still holds it as it was taken; nothing when
// another writer put a file there, changed it in place, or removed it.
std::optional<Cpp_SafeOutputFile::s_FileState> StillHeld(const fs::path& file) {
    const auto it = claims.find(file);
    if (it == claims.end() || !it->second.state) return std::nullopt;
    if (Cpp_SafeOutputFile::StateOf(file) != it->second.state ||
        Cpp_SafeOutputFile::StateOf(it->second.fd) != it->second.state)
        return std::nullopt;
    return it->second.state;
}

void ResetRecoveryState() {
    accepted = {};
    while (!claims.empty()) Release(claims.begin()->first);
}
const platform::StateReset g_recoveryFileReset(platform::ResetPhase::Editing, &ResetRecoveryState);

void Debug(const std::string& text) {
    if (std::FILE* debug = Cpp_FileIO::DebugOutputFile()) {
        std::fprintf(debug, "%s\n", text.c_str());
        std::fflush(debug);
    }
}

// A 64-bit FNV-1a code of the text, as 16 hexadecimal digits: the same text always gives the
// same code.
std::string Code(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

// The document's name without the document extension.
std::string StemOf(const fs::path& document) {
    fs::path name = document.filename();
    if (name.extension() == kDocumentExtension) name.replace_extension();
    return name.string();
}

// The recovery name in a folder of the program's own (the data folder, or the last private
// one) for a document whose own folder cannot take it; empty without a folder.
fs::path ShortenedRecoveryFileFor(const fs::path& document, const fs::path& folder) {
    if (folder.empty()) return {};
    if (document.empty())
        return folder / (std::string("untitled") + kRecoveryPart + kDocumentExtension);
    std::string stem = StemOf(document);
    if (stem.size() > kShortenedStem) {
        std::size_t cut = kShortenedStem;
        // Not inside a character of several bytes.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return folder / (stem + "-" + Code(document.lexically_normal().string()) + kRecoveryPart +
                     kDocumentExtension);
}

// A name's stem without the number a recovery's may end with: "NAME.recovery-2" becomes
// "NAME.recovery".
void DropRecoveryNumber(std::string& stem) {
    if (const std::size_t dash = stem.rfind('-');
        dash != std::string::npos && dash + 1 < stem.size() &&
        stem.find_first_not_of("0123456789", dash + 1) == std::string::npos)
        stem.resize(dash);
}

// The name a recovery takes, numbered n (2, 3, ...), when the name it wants holds another one
// (a recovery not offered yet, one the user was told stays, another instance's written at the
// same moment): NAME.recovery-N.preinput-kliven, also where the name wanted is numbered itself
// (the recovery opened in this run, written again). Empty for a name of another form, and past
// the last number tried.
fs::path NumberedRecoveryName(const fs::path& wanted, int n) {
    constexpr int kLastNumber = 100000;
    std::string stem = wanted.filename().string();
    if (n > kLastNumber || !stem.ends_with(kDocumentExtension)) return {};
    stem.resize(stem.size() - std::strlen(kDocumentExtension));
    DropRecoveryNumber(stem);
    if (!stem.ends_with(kRecoveryPart) || stem.size() == std::strlen(kRecoveryPart)) return {};
    stem.resize(stem.size() - std::strlen(kRecoveryPart));
    return wanted.parent_path() /
           (stem + kRecoveryPart + "-" + std::to_string(n) + kDocumentExtension);
}

constexpr const char* kEntryFolder = "recovery";

// The folders that may hold listings: the data folder's, then those of the last private folders
// that are there and the user's own (never made here).
std::vector<fs::path> EntryFolders() {
    std::vector<fs::path> folders;
    if (const fs::path data = Cpp_FileIO::ProgramDataFolder(); !data.empty())
        folders.push_back(data / kEntryFolder);
    for (const fs::path& folder : platform::LastPrivateFolders())
        if (platform::IsPrivateFolder(folder) &&
            std::find(folders.begin(), folders.end(), folder / kEntryFolder) == folders.end())
            folders.push_back(folder / kEntryFolder);
    return folders;
}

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

// One line of a listing: "KEY=PATH", or "EscapedKEY=..." for a path that holds a line end.
std::string EntryLine(const std::string& key, const fs::path& path) {
    if (HoldsLineEnd(path)) return kEscaped + key + "=" + Escape(path) + "\n";
    return key + "=" + path.string() + "\n";
}

// The values of the lines of key in a listing or a mark, in order (a line's escaped form
// included).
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

// The last value of key, or empty.
fs::path LastValue(const std::vector<std::string>& lines, const std::string& key) {
    const std::vector<fs::path> values = MarkValues(lines, key);
    return values.empty() ? fs::path() : values.back();
}

// A file's identity as a listing keeps it, "DEVICE INODE SIZE MODIFIED", then the digest of its
// bytes in 16 hex digits when known; and back, where a text of the four numbers alone (an older
// build's) is an identity without a digest. An identity not known is no text.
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

// The file system of a folder as a listing keeps it: its type and device, "TYPE MAJOR:MINOR";
// empty when the folder cannot be looked at.
std::string FileSystemOf(const fs::path& folder) {
    struct statfs system {};
    struct stat st {};
    if (::statfs(folder.c_str(), &system) != 0 || ::stat(folder.c_str(), &st) != 0) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%llx %u:%u", static_cast<unsigned long long>(system.f_type),
                  ::major(st.st_dev), ::minor(st.st_dev));
    return text;
}

// Whether a folder on the file system now is where a recovery written on the file system then
// went: the same device, or a network or FUSE mount of the same type mounted again (such a mount
// takes a new device number each time). A mount point without its share, the folder beneath it
// empty, is on another. Not known, either: taken as the same.
bool SameFileSystem(const std::string& then, const std::string& now) {
    if (then.empty() || now.empty() || then == now) return true;
    unsigned long long typeThen = 0;
    unsigned long long typeNow = 0;
    unsigned majorThen = 0;
    unsigned majorNow = 0;
    unsigned minor = 0;
    if (std::sscanf(then.c_str(), "%llx %u:%u", &typeThen, &majorThen, &minor) != 3 ||
        std::sscanf(now.c_str(), "%llx %u:%u", &typeNow, &majorNow, &minor) != 3)
        return true;
    return typeThen == typeNow && majorThen == 0 && majorNow == 0;
}

// The text of a listing: the file's and the document's lines, then what else is known of it.
std::string EntryText(const s_Recovery& recovery) {
    std::string text =
        EntryLine(kFileKey, recovery.file) + EntryLine(kDocumentKey, recovery.document);
    if (recovery.documentState.known)
        text += std::string(kDocumentStateKey) + "=" + IdentityText(recovery.documentState) + "\n";
    if (!recovery.fileSystem.empty())
        text += std::string(kFileSystemKey) + "=" + recovery.fileSystem + "\n";
    if (!recovery.listing.empty()) text += EntryLine(kEchoKey, recovery.listing);
    if (!recovery.replaced.empty()) text += EntryLine(kReplacedKey, recovery.replaced);
    return text;
}

// The listing, written whole or not at all, and on the disk before it is in place, as the
// recovery file is.
bool WriteEntry(const s_Recovery& recovery) {
    std::error_code ec;
    fs::create_directories(recovery.entry.parent_path(), ec);
    Cpp_SafeOutputFile out;
    if (!out.Open(recovery.entry, {}, Cpp_SafeOutputFile::e_Writer::Ending)) return false;
    const std::string text = EntryText(recovery);
    return std::fwrite(text.data(), 1, text.size(), out.File()) == text.size() && out.Commit();
}

// While a process writes a recovery file and until it is listed, "PID@MACHINE.recovery-writing"
// in the data folder's listing folder (MACHINE as a file in progress names it,
// platform/files_in_progress.h) names the document, the folders it writes into and the names it may
// take there, and then the file put in place ("Document=", "Folder=", "Place=" and "File=" lines,
// escaped as a listing's). The next start, finding the mark of a writer that has ended, removes
// the temporary files a write cut short left in those folders and lists the recovery file that a
// write put in place but did not live to list.
constexpr const char* kWritingExtension = ".recovery-writing";
constexpr const char* kFolderKey = "Folder";
constexpr const char* kPlaceKey = "Place";

// Whether a file named name is a recovery file: NAME.recovery.preinput-kliven or
// NAME.recovery-N.preinput-kliven.
bool IsRecoveryName(const std::string& name) {
    const std::string extension = kDocumentExtension;
    if (!name.ends_with(extension)) return false;
    std::string stem = name.substr(0, name.size() - extension.size());
    DropRecoveryNumber(stem);
    return stem.ends_with(kRecoveryPart) && stem.size() > std::strlen(kRecoveryPart);
}

// Whether file is named as the echo listing of a recovery file's read:
// NAME.recovery.preoutput-kliven or NAME.recovery-N.preoutput-kliven.
bool IsRecoveryEchoName(const fs::path& file) {
    constexpr const char* kEchoExtension = ".preoutput-kliven";
    std::string name = file.filename().string();
    if (!name.ends_with(kEchoExtension)) return false;
    name.resize(name.size() - std::strlen(kEchoExtension));
    return IsRecoveryName(name + kDocumentExtension);
}

// Removes the temporary files of recovery files in folder that writes cut short left (those of
// a process that has ended).
void RemoveLeftoversIn(const fs::path& folder) {
    if (!folder.empty()) platform::RemoveStaleTemporaryFilesIn(folder, IsRecoveryName);
}

// A recovery write's mark: besides the document, the folders and places, the state of the
// document's file as the run last opened or saved it, and the recovery file that the one written
// is to replace (the one this run opened, when the file system may not exchange the two) with
// the echo listing of its read.
constexpr const char* kReplacesKey = "Replaces";
constexpr const char* kReplacesEchoKey = "ReplacesListing";

// Names the document, the places and their folders for the next start while this process writes
// into them, with the state of the document's file and the recovery that the write replaces;
// the file's path, or empty when the listing folder cannot take it. Written without a temporary
// file of its own: a line cut short names no folder.
fs::path MarkWriting(const std::vector<fs::path>& places, const fs::path& document,
                     const FileIdentity& documentState, const s_Recovery* replaces) {
    const fs::path data = Cpp_FileIO::ProgramDataFolder();
    if (data.empty()) return {};
    fs::path mark =
        data / kEntryFolder /
        (std::to_string(::getpid()) + "@" + platform::MachineCode() + kWritingExtension);
    std::error_code ec;
    fs::create_directories(mark.parent_path(), ec);
    std::string text = EntryLine(kDocumentKey, document);
    if (documentState.known)
        text += std::string(kDocumentStateKey) + "=" + IdentityText(documentState) + "\n";
    if (replaces != nullptr) {
        text += EntryLine(kReplacesKey, replaces->file);
        if (!replaces->listing.empty()) text += EntryLine(kReplacesEchoKey, replaces->listing);
    }
    for (const fs::path& place : places)
        text += EntryLine(kFolderKey, place.parent_path()) + EntryLine(kPlaceKey, place);
    const int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return {};
    const bool whole = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (whole) return mark;
    ::unlink(mark.c_str());
    return {};
}

// Notes in the mark the recovery file now in place, before it is listed.
void MarkWritten(const fs::path& mark, const fs::path& written) {
    if (mark.empty() || written.empty()) return;
    const std::string line = EntryLine(kFileKey, written);
    const int fd = ::open(mark.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
    ::close(fd);
}

// Whether a mark may name file: a mark is a claim to check, so a start acts only on a file of the
// recovery's name form in one of the folders the mark names.
bool MarkMayName(const std::vector<std::string>& lines, const fs::path& file) {
    if (file.empty() || !file.is_absolute() || !IsRecoveryName(file.filename().string()))
        return false;
    const std::vector<fs::path> folders = MarkValues(lines, kFolderKey);
    return std::find(folders.begin(), folders.end(), file.parent_path()) != folders.end();
}

// The recovery file that the writer of the mark put in place: the one it noted, else (ended
// between the rename and the note) a file under one of its places' names, plain or numbered,
// written since the mark. Empty when there is none.
fs::path WrittenByTheMark(const std::vector<std::string>& lines, const fs::path& mark) {
    for (const fs::path& file : MarkValues(lines, kFileKey)) {
        std::error_code ec;
        if (MarkMayName(lines, file) && fs::is_regular_file(file, ec)) return file;
    }
    struct stat marked {};
    if (::stat(mark.c_str(), &marked) != 0) return {};
    const auto since = [&marked](const struct stat& st) {
        return st.st_mtim.tv_sec > marked.st_mtim.tv_sec ||
               (st.st_mtim.tv_sec == marked.st_mtim.tv_sec &&
                st.st_mtim.tv_nsec >= marked.st_mtim.tv_nsec);
    };
    for (const fs::path& place : MarkValues(lines, kPlaceKey)) {
        if (!MarkMayName(lines, place)) continue;
        std::error_code ec;
        for (fs::directory_iterator it(place.parent_path(), ec), end; !ec && it != end;
             it.increment(ec)) {
            const fs::path& file = it->path();
            fs::path plain = file;
            if (const std::string name = file.filename().string(); IsRecoveryName(name)) {
                const std::string ending = kDocumentExtension;
                std::string stem = name.substr(0, name.size() - ending.size());
                if (const std::size_t dash = stem.rfind('-');
                    dash != std::string::npos && !stem.ends_with(kRecoveryPart))
                    stem.resize(dash);
                plain = file.parent_path() / (stem + ending);
            }
            struct stat st {};
            if (plain == place && ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                since(st))
                return file;
        }
    }
    return {};
}

// A path the settings keep under key (or its escaped form).
std::optional<fs::path> SettingsPath(const platform::ProfileService& profile, const char* key) {
    if (auto escaped = profile.GetString(kSection, std::string(kEscaped) + " " + key))
        return Unescape(*escaped);
    if (auto plain = profile.GetString(kSection, key)) return fs::path(*plain);
    return std::nullopt;
}

void SetSettingsPath(platform::ProfileService& profile, const char* key, const fs::path& path) {
    const std::string escapedKey = std::string(kEscaped) + " " + key;
    const bool escaped = HoldsLineEnd(path);
    profile.SetString(kSection, key, escaped ? "" : path.string());
    if (escaped || profile.GetString(kSection, escapedKey))
        profile.SetString(kSection, escapedKey, escaped ? Escape(path) : "");
}

// Lists the recovery (its file, document and the document's state) in the data folder, else in
// the first of the last private folders that can be had, else in the settings, with the file
// system it was written to. False when none of them kept it; tried then names them.
bool List(const s_Recovery& written, std::string& tried) {
    s_Recovery recovery = written;
    recovery.fileSystem = FileSystemOf(written.file.parent_path());
    const auto listIn = [&](const fs::path& folder) {
        recovery.entry = EntryFor(folder / kEntryFolder, recovery.file);
        if (WriteEntry(recovery)) return true;
        tried += recovery.entry.parent_path().string() + ", ";
        return false;
    };
    if (const fs::path data = Cpp_FileIO::ProgramDataFolder(); !data.empty() && listIn(data))
        return true;
    for (const fs::path& folder : platform::LastPrivateFolders()) {
        if (!platform::MakePrivateFolder(folder)) {
            tried += folder.string() + ", ";
            continue;
        }
        if (listIn(folder)) return true;
    }
    platform::ProfileService& profile = platform::Services().Profile();
    SetSettingsPath(profile, kFileKey, recovery.file);
    SetSettingsPath(profile, kDocumentKey, recovery.document);
    profile.SetString(kSection, kDocumentStateKey, IdentityText(recovery.documentState));
    profile.SetString(kSection, kFileSystemKey, recovery.fileSystem);
    SetSettingsPath(profile, kReplacedKey, {});
    if (profile.Flush()) return true;
    tried += "the settings";
    return false;
}

// A listing as it is on the disk; nothing when it cannot be read or names no file (it stays).
std::optional<s_Recovery> ReadEntry(const fs::path& entry) {
    std::ifstream in(entry, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (in.bad()) return std::nullopt;
    s_Recovery recovery;
    recovery.entry = entry;
    recovery.file = LastValue(lines, kFileKey);
    recovery.document = LastValue(lines, kDocumentKey);
    recovery.documentState = IdentityFrom(LastValue(lines, kDocumentStateKey).string());
    recovery.fileSystem = LastValue(lines, kFileSystemKey).string();
    recovery.listing = LastValue(lines, kEchoKey);
    recovery.replaced = LastValue(lines, kReplacedKey).string();
    if (recovery.file.empty()) return std::nullopt;
    return recovery;
}

// The number a recovery's name ends with: 1 for NAME.recovery, N for NAME.recovery-N.
long RecoveryNumber(const fs::path& file) {
    std::string stem = file.filename().string();
    if (stem.ends_with(kDocumentExtension))
        stem.resize(stem.size() - std::strlen(kDocumentExtension));
    const std::size_t dash = stem.rfind('-');
    if (dash == std::string::npos ||
        !std::string_view(stem).substr(0, dash).ends_with(kRecoveryPart))
        return 1;
    return std::strtol(stem.c_str() + dash + 1, nullptr, 10);
}

// The modification time of a file in nanoseconds; the earliest when it cannot be looked at.
std::int64_t ModifiedAt(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return INT64_MIN;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Every listed recovery: the data folder's listings in the order of their files' names, then
// the one the settings hold; where several are listed for one document, they stand together
// where its first stood, the newest first (the last written, or of two written at one moment,
// the higher number). A listing that cannot be read now is left out, not dropped.
std::vector<s_Recovery> ListedRecoveries() {
    std::vector<s_Recovery> list;
    std::vector<fs::path> entries;
    for (const fs::path& folder : EntryFolders()) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == kEntryExtension) entries.push_back(it->path());
    }
    for (const fs::path& entry : entries)
        if (auto recovery = ReadEntry(entry)) list.push_back(*recovery);
    std::sort(list.begin(), list.end(),
              [](const s_Recovery& a, const s_Recovery& b) { return a.file < b.file; });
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
            recovery.replaced = SettingsPath(profile, kReplacedKey).value_or("").string();
            list.push_back(recovery);
        }
    }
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

// Why a removal failed in the system's words; empty when the file is gone.
std::string RemoveFile(const fs::path& file) {
    if (::unlink(file.c_str()) == 0 || errno == ENOENT) return {};
    return std::strerror(errno);
}

// Takes the listing away; why it could not be, or empty.
std::string Unlist(const s_Recovery& recovery) {
    std::string failure;
    if (!recovery.entry.empty()) failure = RemoveFile(recovery.entry);
    platform::ProfileService& profile = platform::Services().Profile();
    if (SettingsPath(profile, kFileKey) == recovery.file) {
        SetSettingsPath(profile, kFileKey, {});
        SetSettingsPath(profile, kDocumentKey, {});
        profile.SetString(kSection, kDocumentStateKey, "");
        profile.SetString(kSection, kFileSystemKey, "");
        SetSettingsPath(profile, kReplacedKey, {});
    }
    return failure;
}

// Notes in the listing that holder (a newer recovery, or the saved document) holds the changes
// of the recovery, which only waits to be removed: it is never offered again. False when the
// note could not be made.
bool ListAsReplaced(s_Recovery recovery, const fs::path& holder) {
    recovery.replaced = holder.string();
    if (!recovery.entry.empty()) return WriteEntry(recovery);
    platform::ProfileService& profile = platform::Services().Profile();
    if (SettingsPath(profile, kFileKey) != recovery.file) return false;
    SetSettingsPath(profile, kReplacedKey, holder);
    return profile.Flush();
}

// Removes a recovery whose changes holder holds, the echo listing of its read and its listing,
// noting first that it is replaced, so that nothing offers it while it waits. Why it could not
// be removed (a file system that keeps an open file, a share away), or empty when it is gone.
std::string RemoveReplaced(const s_Recovery& recovery, const fs::path& holder) {
    const bool noted = !recovery.replaced.empty() || ListAsReplaced(recovery, holder);
    if (const std::string failure = RemoveFile(recovery.file); !failure.empty())
        return noted ? failure : failure + "; it stays listed";
    if (IsRecoveryEchoName(recovery.listing)) RemoveFile(recovery.listing);
    Unlist(recovery);
    return {};
}

// At the start: the leftovers of the recovery writes of processes that have ended, in the
// folders their marks name, in the program's own folders and among the listings; a recovery file
// that such a write put in place but did not list is listed, and the recovery it was to replace
// (the one its run opened) is removed once the new one is listed.
void RemoveLeftoversOfCutWrites() {
    std::vector<fs::path> folders;
    const auto add = [&folders](const fs::path& folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    };
    std::vector<fs::path> marks;
    for (const fs::path& entries : EntryFolders()) {
        add(entries.parent_path());
        // The listings' own, left by a write cut short as it listed its file.
        platform::RemoveStaleTemporaryFilesIn(
            entries, [](const std::string& name) { return name.ends_with(kEntryExtension); });
        std::error_code ec;
        for (fs::directory_iterator it(entries, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& mark = it->path();
            // Another machine's writer (a home shared over the network) is looked into there:
            // its mark stays unless nothing has touched it for a day.
            if (mark.extension() == kWritingExtension &&
                platform::WriterHasEnded(mark.stem().string(), mark))
                marks.push_back(mark);
        }
    }
    for (const fs::path& mark : marks) {
        std::vector<std::string> lines;
        std::ifstream in(mark, std::ios::binary);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (!in.is_open() || in.bad()) continue;  // not read now: it stays for a later start
        in.close();
        for (const fs::path& folder : MarkValues(lines, kFolderKey)) add(folder);
        if (const fs::path written = WrittenByTheMark(lines, mark); !written.empty()) {
            const std::vector<s_Recovery> listed = ListedRecoveries();
            const auto listing = [&listed](const fs::path& file) {
                return std::find_if(listed.begin(), listed.end(),
                                    [&file](const s_Recovery& r) { return r.file == file; });
            };
            bool isListed = listing(written) != listed.end();
            if (!isListed) {
                s_Recovery recovery;
                recovery.file = written;
                recovery.document = LastValue(lines, kDocumentKey);
                recovery.documentState = IdentityFrom(LastValue(lines, kDocumentStateKey).string());
                std::string tried;
                isListed = List(recovery, tried);
                if (isListed)
                    Debug("The recovery file " + written.string() +
                          ", put in place by a run that ended before it listed it, was listed.");
            }
            // The run ended between putting its file in place and removing the recovery it
            // opened: that one, while still listed, goes now.
            const fs::path replaces = LastValue(lines, kReplacesKey);
            if (const auto old = listing(replaces); isListed && replaces != written &&
                                                    MarkMayName(lines, replaces) &&
                                                    old != listed.end()) {
                s_Recovery replaced = *old;
                if (replaced.listing.empty()) replaced.listing = LastValue(lines, kReplacesEchoKey);
                if (const std::string failure = RemoveReplaced(replaced, written); failure.empty())
                    Debug("The recovery file " + replaces.string() + ", replaced by " +
                          written.string() + ", was removed.");
                else
                    Debug("The recovery file " + replaces.string() + ", replaced by " +
                          written.string() + ", could not be removed (" + failure +
                          "): it is not offered again, and a later start removes it.");
            }
        }
        std::error_code removeError;
        fs::remove(mark, removeError);
    }
    for (const fs::path& folder : folders) RemoveLeftoversIn(folder);
}

// The file held open for the claim: for writing where the file allows it, since a file system
// that lends flock a byte-range lock (NFS) takes an exclusive one only on such a descriptor; else
// for reading. -1 when it cannot be opened.
int OpenToClaim(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || errno == ENOENT) return fd;
    return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

// Whether this run may offer the recovery: no other instance offers it (this one takes an
// exclusive lock on its file and keeps it) and it is still listed (another instance may have
// declined it or saved its problem just before). A file system that refuses the lock for want of
// support (an NFS mount without its lock service, a descriptor it will not lock) is no other
// instance: the recovery is offered without it, and the debug file says so.
bool Claim(const s_Recovery& recovery) {
    if (claims.count(recovery.file) != 0) return false;  // offered in this run already
    const int fd = OpenToClaim(recovery.file);
    if (fd < 0) return true;  // nothing to lock: the open will tell what is wrong
    int locked = 0;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    // A conflict: another instance holds the lock (CIFS answers EACCES where others answer
    // EWOULDBLOCK).
    if (locked != 0 && (errno == EWOULDBLOCK || errno == EACCES)) {
        ::close(fd);
        return false;
    }
    if (locked != 0)
        Debug("The recovery file " + recovery.file.string() + " could not be locked (" +
              std::strerror(errno) +
              "); it is offered without the lock that keeps it to one instance.");
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0 || ::stat(recovery.file.c_str(), &named) != 0 ||
        held.st_ino != named.st_ino || held.st_dev != named.st_dev ||
        (!recovery.entry.empty() && ::access(recovery.entry.c_str(), F_OK) != 0)) {
        ::close(fd);
        return false;
    }
    claims[recovery.file] = {fd, Cpp_SafeOutputFile::StateOf(fd)};
    return true;
}

// The recovered problem was saved: its recovery file, and the echo listing of its read, have
// served. Where the name no longer holds the very file this run opened (another instance saved
// into it, or took the name after it was removed), that file and its listing are another's and
// stay. The hold is let go before the removal (a file system may keep a file open from removal);
// a file that cannot be removed yet stays listed as replaced by the save, never offered, and a
// later start removes it.
void ForgetAcceptedAfterSave(const fs::path& saved) {
    if (accepted.file.empty()) return;
    if (StillHeld(accepted.file)) {
        Release(accepted.file);
        if (const std::string failure = RemoveReplaced(accepted, saved); failure.empty())
            Debug("The recovered problem was saved; the recovery file " + accepted.file.string() +
                  " was removed.");
        else
            Debug("The recovered problem was saved; the recovery file " + accepted.file.string() +
                  " could not be removed (" + failure +
                  "): it is not offered again, and a later start removes it.");
    } else {
        Debug("The recovered problem was saved; " + accepted.file.string() +
              " no longer holds the recovery file that was opened, and stays.");
    }
    Release(accepted.file);
    accepted = {};
}

// The problem opened from a recovery file was written to a name of its own, listed, while the
// file it opened still is that very file: the file system would not exchange the two (NFS, CIFS
// and most FUSE mounts refuse it). The file opened, and its listing, go now, so that one ended
// run leaves one listed recovery (the echo listing of its read goes with it); one that another
// instance saved into or took since stays. One that cannot be removed yet stays listed as
// replaced, never offered, and a later start or save removes it.
void ReplaceAcceptedBy(const fs::path& written) {
    if (!StillHeld(accepted.file)) return;
    Release(accepted.file);
    if (const std::string failure = RemoveReplaced(accepted, written); failure.empty())
        Debug("The recovery file " + accepted.file.string() + " that was opened was replaced by " +
              written.string() + ".");
    else
        Debug("The recovery file " + accepted.file.string() + " that was opened was replaced by " +
              written.string() + " but could not be removed (" + failure +
              "): it is not offered again, and a later start removes it.");
    accepted.file.clear();
}

// The thread that writes a recovery file now (0: none), what its loss would be said with, and
// the debug file's descriptor, for a fault in the writing.
std::atomic<pid_t> recoveryWriter{0};
char lossLead[4096];
std::atomic<int> debugDescriptor{-1};

// Only write(2): usable in a signal handler.
void WriteAll(int fd, const char* text) {
    for (std::size_t left = std::strlen(text); fd >= 0 && left > 0;) {
        const ssize_t n = ::write(fd, text, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

// The writing of a recovery file in the calling thread, from its start to its end.
class s_WritingHere {
public:
    s_WritingHere(const std::string& reason, const fs::path& document) {
        std::snprintf(lossLead, sizeof lossLead,
                      "%s with unsaved changes to %s; they could not "
                      "be kept: ",
                      reason.c_str(),
                      document.empty() ? kNewDocumentName : document.string().c_str());
        debugDescriptor = Cpp_FileIO::DebugFileDescriptor();
        recoveryWriter = static_cast<pid_t>(::gettid());
    }
    ~s_WritingHere() { recoveryWriter = 0; }
    s_WritingHere(const s_WritingHere&) = delete;
    s_WritingHere& operator=(const s_WritingHere&) = delete;
};

// The state of the document's file that a recovery keeps: as the run last opened or saved it
// (for a recovered problem not saved since, as the run that ended before it did).
FileIdentity DocumentStateToKeep(const CDravonetDoc& doc) {
    return doc.PathName().empty() ? FileIdentity{} : doc.OnDisk();
}

// What a start finds of a listed recovery's file: there, known to be gone, or not to be reached
// now (why), when the system answers anything but "no such file" in a folder that is there on
// the file system the recovery was written to (a share away answers ENOTCONN, EIO or ESTALE, or
// leaves its mount point empty).
struct s_Reach {
    bool there = false;
    bool gone = false;
    std::string why;
};

s_Reach ReachOf(const s_Recovery& recovery) {
    struct stat st {};
    if (::stat(recovery.file.c_str(), &st) == 0) {
        // Something else under its name (a folder, a pipe) is not the recovery: it is gone.
        if (!S_ISREG(st.st_mode)) return {false, true, {}};
        return {true, false, {}};
    }
    if (errno != ENOENT) return {false, false, std::strerror(errno)};
    const fs::path folder = recovery.file.parent_path();
    struct stat there {};
    if (::stat(folder.c_str(), &there) != 0)
        return {false, false,
                "its folder " + folder.string() + " cannot be reached: " + std::strerror(errno)};
    if (!S_ISDIR(there.st_mode))
        return {false, false, "its folder " + folder.string() + " is not a folder now"};
    if (!SameFileSystem(recovery.fileSystem, FileSystemOf(folder)))
        return {false, false,
                "its folder " + folder.string() +
                    " is not on the file system the recovery was written to; is its share "
                    "mounted?"};
    return {false, true, {}};
}

// A start finishes the removal of a recovery that a newer one or a save replaced.
void FinishReplacement(const s_Recovery& recovery) {
    if (const std::string failure = RemoveReplaced(recovery, recovery.replaced); failure.empty())
        Debug("The recovery file " + recovery.file.string() + ", replaced by " + recovery.replaced +
              ", was removed.");
    else
        Debug("The recovery file " + recovery.file.string() + ", replaced by " + recovery.replaced +
              ", could not be removed yet (" + failure + "); a later start removes it.");
}

}  // namespace

fs::path RecoveryFileFor(const fs::path& document) {
    const std::string name = StemOf(document) + kRecoveryPart + kDocumentExtension;
    if (document.empty() || name.size() > kLongestNameBeside)
        return ShortenedRecoveryFileFor(document, Cpp_FileIO::ProgramDataFolder());
    return document.parent_path() / name;
}

fs::path WriteRecoveryFile(const CDravonetDoc& doc, const std::string& reason, bool* listed) {
    if (listed != nullptr) *listed = false;
    ReleaseRecoveryReserve();
    if (!doc.IsModified()) {
        Debug(reason + " without unsaved changes.");
        return {};
    }
    const fs::path& document = doc.PathName();
    const s_WritingHere writingHere(reason, document);
    // The problem opened from a recovery file goes back to that file, while it is the one this
    // run holds.
    const bool backToAccepted = !accepted.file.empty() && accepted.document == document;
    const fs::path wanted = backToAccepted ? accepted.file : RecoveryFileFor(document);
    const std::optional<Cpp_SafeOutputFile::s_FileState> held =
        backToAccepted ? StillHeld(accepted.file) : std::nullopt;
    // Where it may go, in turn: its place (beside the document), the data folder, the last
    // private folders.
    const fs::path data = Cpp_FileIO::ProgramDataFolder();
    const std::vector<fs::path> privateFolders = platform::LastPrivateFolders();
    std::vector<fs::path> places;
    const auto add = [&places](const fs::path& place) {
        if (!place.empty() && std::find(places.begin(), places.end(), place) == places.end())
            places.push_back(place);
    };
    add(wanted);
    add(ShortenedRecoveryFileFor(document, data));
    for (const fs::path& folder : privateFolders) add(ShortenedRecoveryFileFor(document, folder));
    fs::path written;
    std::string tried;
    // Where the file opened may not be exchanged with the new one, the mark names it, so that a
    // start after a run killed before it removed that file finishes the replacement.
    const fs::path mark =
        MarkWriting(places, document, DocumentStateToKeep(doc), held ? &accepted : nullptr);
    for (const fs::path& place : places) {
        if (!written.empty()) break;
        const fs::path folder = place.parent_path();
        RemoveLeftoversIn(folder);
        std::error_code ec;
        if (std::find(privateFolders.begin(), privateFolders.end(), folder) !=
            privateFolders.end()) {
            if (!platform::MakePrivateFolder(folder)) {
                tried += (tried.empty() ? "" : ", ") + folder.string();
                continue;
            }
        } else if (folder == data) {
            fs::create_directories(folder, ec);
        }
        // The problem opened from a recovery file goes back over it while this run still holds
        // it; any other name is taken only where it is free, so that nothing another instance
        // wrote, at the same moment or before, is written over. A copy of the document: no more
        // readable than it.
        const std::function<fs::path(int)> newName = [&place](int n) {
            return NumberedRecoveryName(place, n);
        };
        if (!WriteRecoveryProblemFile(place, newName, written, document,
                                      place == wanted ? held : std::nullopt))
            tried += (tried.empty() ? "" : ", ") + place.string();
    }
    // The mark stays until the file is listed: a run ended before that (a SIGKILL after the
    // grace of a logout) leaves the next start to list it.
    MarkWritten(mark, written);
    const auto unmark = [&mark] {
        if (!mark.empty()) ::unlink(mark.c_str());
    };
    if (written.empty()) {
        unmark();
        const std::string text =
            reason + " with unsaved changes to " +
            (document.empty() ? std::string(kNewDocumentName) : document.string()) +
            "; they could not be kept: no place would take a recovery file (tried " + tried + ").";
        std::fprintf(stderr, "dravonet: %s\n", text.c_str());
        Debug(text);
        return {};
    }
    std::string listTried;
    s_Recovery recovery;
    recovery.file = written;
    recovery.document = document;
    recovery.documentState = DocumentStateToKeep(doc);
    const bool isListed = List(recovery, listTried);
    if (!isListed) {
        unmark();
        const std::string text =
            reason + " with unsaved changes; the problem was written to the recovery file " +
            written.string() +
            ", but the next start cannot offer it: no place would take its listing (tried " +
            listTried + ").";
        std::fprintf(stderr, "dravonet: %s\n", text.c_str());
        Debug(text);
        return written;
    }
    Debug(reason + " with unsaved changes; the problem was written to the recovery file " +
          written.string() + ".");
    if (held && written != accepted.file) ReplaceAcceptedBy(written);
    unmark();
    if (listed != nullptr) *listed = true;
    return written;
}

bool WritingRecoveryInThisThread() {
    const pid_t writer = recoveryWriter.load();
    return writer != 0 && writer == static_cast<pid_t>(::gettid());
}

void SayRecoveryLost(const char* cause) {
    if (!WritingRecoveryInThisThread()) return;
    // The line is made whole on the stack and goes to each file by one write(2), so that another
    // instance's line appended to the debug file meanwhile cannot land inside it. Only copies:
    // no memory is taken in a signal handler.
    static constexpr char kName[] = "dravonet: ";
    static constexpr char kTail[] = " ended the writing of the recovery file.\n";
    char line[sizeof kName + sizeof lossLead + 256 + sizeof kTail];
    std::size_t length = 0;
    const auto add = [&line, &length](const char* text) {
        for (; *text != '\0' && length < sizeof line - sizeof kTail; ++text) line[length++] = *text;
    };
    add(kName);
    add(lossLead);
    add(cause);
    for (const char c : kTail) line[length++] = c;  // its '\0' too
    const char* const withoutName = line + sizeof kName - 1;
    WriteAll(STDERR_FILENO, line);
    WriteAll(debugDescriptor.load(), withoutName);
}

bool OfferRecoveryFile(MainFrame& frame) {
    RemoveLeftoversOfCutWrites();
    // First what only waits: a listing is a claim to check, and only a file of a recovery's
    // name form is offered or removed; a recovery that a newer one or a save replaced goes.
    for (const s_Recovery& recovery : ListedRecoveries()) {
        if (recovery.file == accepted.file) continue;
        if (!recovery.file.is_absolute() || !IsRecoveryName(recovery.file.filename().string())) {
            Unlist(recovery);
            Debug("A listing named " + recovery.file.string() +
                  ", which is not a recovery file; it was dropped, and the file left as it is.");
        } else if (!recovery.replaced.empty()) {
            FinishReplacement(recovery);
        }
    }
    for (s_Recovery recovery : ListedRecoveries()) {
        if (recovery.file == accepted.file) continue;  // opened in this run already
        if (!recovery.replaced.empty() || !IsRecoveryName(recovery.file.filename().string()) ||
            !recovery.file.is_absolute())
            continue;
        const std::string name =
            recovery.document.empty() ? std::string(kNewDocumentName) : recovery.document.string();
        const s_Reach reach = ReachOf(recovery);
        if (reach.gone) {
            Unlist(recovery);
            continue;
        }
        if (!reach.there) {
            const std::string text = "The recovery of " + name + " in " + recovery.file.string() +
                                     " could not be reached (" + reach.why +
                                     "); it stays listed, and a later start offers it.";
            std::fprintf(stderr, "dravonet: %s\n", text.c_str());
            Debug(text);
            continue;
        }
        // A save of the document that the end cut short left its temporary file beside it.
        if (!recovery.document.empty()) platform::RemoveStaleTemporaryFiles(recovery.document);
        if (!Claim(recovery)) continue;  // another instance offers it
        const bool open =
            AskYesNo(&frame, "dravonet4",
                     "The program was ended with unsaved changes to " + name +
                         ".  They were written to " + recovery.file.string() + ".  Open them now?");
        // Ended while asking: the answer is not acted on, and the next start asks again.
        if (platform::EndingBySignal()) return false;
        if (!open) {
            const std::string failure = Unlist(recovery);
            ShowMessageByKind(
                "dravonet4",
                "The unsaved changes to " + name + " stay in " + recovery.file.string() +
                    (failure.empty() ? std::string(".  They will not be offered again.")
                                     : ".  Their listing " + recovery.entry.string() +
                                           " could not be removed (" + failure +
                                           "), so they are offered again at the next start."),
                6);
            continue;
        }
        // Kept listed until the recovered problem is saved.
        if (!frame.SaveModified()) return false;
        CDravonetDoc& doc = frame.Doc();
        {
            // Read through the descriptor that holds the lock: a file system of mandatory locks
            // (CIFS) refuses a read through any other.
            const auto claim = claims.find(recovery.file);
            std::optional<Cpp_FileIO::ReadThroughHeld> through;
            if (claim != claims.end()) through.emplace(recovery.file, claim->second.fd);
            if (!doc.OnOpenDocument(recovery.file)) return false;
        }
        // The echo listing of that read, named after the recovery file, goes with it.
        if (const fs::path listing = Cpp_FileIO::GetOutputFilePath();
            !listing.empty() && listing.stem() == recovery.file.stem())
            recovery.listing = listing;
        // A save asks before it writes over a document changed since the ended run last opened or
        // saved it (another instance may have saved it meanwhile).
        doc.SetPathName(recovery.document, recovery.documentState);
        Cpp_FileIO::SetInputFileName(recovery.document);
        if (!recovery.document.empty())
            SetInputFileNames(recovery.document, kDocumentExtension);
        else
            Cpp_FileIO::SetComputationInputFileName({});
        doc.MarkUnsaved();
        accepted = recovery;
        doc.onSaved = [&doc] { ForgetAcceptedAfterSave(doc.PathName()); };
        // Another problem in its place: the recovery file stays listed for the next start, and
        // another instance may offer it.
        doc.onReset = [previous = doc.onReset] {
            Release(accepted.file);
            accepted = {};
            if (previous) previous();
        };
        frame.PaletteBar()->RefreshFromDataSet();
        frame.Redraw();
        return true;
    }
    return false;
}

}  // namespace app
