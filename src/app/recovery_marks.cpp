#include "app/recovery_marks.h"

#include "app/recovery_names.h"
#include "app/recovery_removal.h"
#include "core/file_io.h"
#include "platform/files_in_progress.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace app::recovery {

namespace {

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

// A recovery write's mark: besides the document, the folders and places, the state of the
// document's file as the run last opened or saved it, and the recovery file that the one written
// is to replace (the one this run opened, when the file system may not exchange the two) with
// the echo listing of its read.
constexpr const char* kReplacesKey = "Replaces";
constexpr const char* kReplacesEchoKey = "ReplacesListing";
// What proves the recovery replaced and the echo listing of its read to be the very files (as the
// run held them), and, for each file this write puts in place, what it was just before its
// rename ("DEVICE INODE SIZE MODIFIED").
constexpr const char* kReplacesStateKey = "ReplacesState";
constexpr const char* kReplacesEchoStateKey = "ReplacesListingState";
constexpr const char* kPlacingKey = "Placing";

// Adds a line to the mark, while its name holds a regular file.
void AddToMark(const fs::path& mark, const std::string& line) {
    if (mark.empty()) return;
    const int fd = ::open(mark.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    if (struct stat st{}; ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
    }
    ::close(fd);
}

// The most names a mark tries: PID@MACHINE, then PID-2@MACHINE, PID-3@MACHINE, ...
constexpr int kMarkNames = 100;

// The mark's name, numbered (from 2) where the first is held.
fs::path MarkName(const fs::path& folder, int number) {
    std::string writer = std::to_string(::getpid());
    if (number > 1) writer += "-" + std::to_string(number);
    return folder / (writer + "@" + platform::MachineCode() + kWritingExtension);
}

// Whether a mark may name file: a mark is a claim to check, so a start acts only on a file of the
// recovery's name form in one of the folders the mark names.
bool MarkMayName(const std::vector<std::string>& lines, const fs::path& file) {
    if (file.empty() || !file.is_absolute() || !IsRecoveryName(file.filename().string()))
        return false;
    const std::vector<fs::path> folders = MarkValues(lines, kFolderKey);
    return std::find(folders.begin(), folders.end(), file.parent_path()) != folders.end();
}

// The recovery file that the writer of the mark put in place, and whether that is proven: a
// file under one of the names it noted (File=, once it was in place) or under one of its places'
// names, plain or numbered, that is the very file it noted as it put it in place (Placing=,
// before the rename, which keeps what tells it). Else, by a guess, a file under one of its
// places' names written since the mark (another writer's, maybe): it may be listed, but it is
// never a reason to remove another. Only regular files; empty when there is none.
struct s_MarkedFile {
    fs::path file;
    bool proven = false;
};

s_MarkedFile WrittenByTheMark(const std::vector<std::string>& lines, const fs::path& mark) {
    std::vector<FileIdentity> placed;
    for (const fs::path& text : MarkValues(lines, kPlacingKey))
        if (const FileIdentity identity = IdentityFrom(text.string()); identity.known)
            placed.push_back(identity);
    const auto identityOf = [](const fs::path& file) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return FileIdentity{};
        return IdentityOfStat(st);
    };
    // The bytes decide where they were noted: a file copied under the name with the noted time,
    // or a numbered inode taken again, is not the file put in place.
    const auto isPlaced = [&placed](const fs::path& file) {
        return std::any_of(placed.begin(), placed.end(), [&file](const FileIdentity& p) {
            return CompareNamedWithNoted(file, e_Links::Name, p, e_Proof::Bytes).same ==
                   e_Same::TheFile;
        });
    };
    s_MarkedFile guess;
    for (const fs::path& file : MarkValues(lines, kFileKey)) {
        if (!MarkMayName(lines, file)) continue;
        if (const FileIdentity identity = identityOf(file); identity.known) {
            if (isPlaced(file)) return {file, true};
            if (guess.file.empty()) guess.file = file;
        }
    }
    struct stat marked {};
    const bool markSeen = ::lstat(mark.c_str(), &marked) == 0;
    const auto since = [&marked](const FileIdentity& identity) {
        return identity.modified >= static_cast<std::int64_t>(marked.st_mtim.tv_sec) * 1000000000 +
                                        marked.st_mtim.tv_nsec;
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
            if (plain != place) continue;
            const FileIdentity identity = identityOf(file);
            if (!identity.known) continue;
            if (isPlaced(file)) return {file, true};
            if (guess.file.empty() && markSeen && since(identity)) guess.file = file;
        }
    }
    return guess;
}

// What a start lists of a file the mark proves it put in place: the file as it is now, with the
// digest of the bytes noted as it was placed.
FileIdentity PlacedState(const std::vector<std::string>& lines, const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return {};
    FileIdentity state = IdentityOfStat(st);
    for (const fs::path& text : MarkValues(lines, kPlacingKey))
        if (const FileIdentity placed = IdentityFrom(text.string());
            placed.bytes &&
            CompareNamedWithNoted(file, e_Links::Name, placed, e_Proof::Bytes).same ==
                e_Same::TheFile) {
            state.bytes = placed.bytes;
            break;
        }
    return state;
}

}  // namespace

fs::path MarkWriting(const std::vector<fs::path>& places, const fs::path& document,
                     const FileIdentity& documentState, const s_Recovery* replaces) {
    const fs::path folder = MarkFolder();
    if (folder.empty()) return {};
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string text = EntryLine(kDocumentKey, document);
    if (documentState.known)
        text += std::string(kDocumentStateKey) + "=" + IdentityText(documentState) + "\n";
    if (replaces != nullptr) {
        text += EntryLine(kReplacesKey, replaces->file);
        if (replaces->fileState.known)
            text += std::string(kReplacesStateKey) + "=" + IdentityText(replaces->fileState) + "\n";
        if (!replaces->listing.empty()) text += EntryLine(kReplacesEchoKey, replaces->listing);
        if (replaces->listingState.known)
            text += std::string(kReplacesEchoStateKey) + "=" +
                    IdentityText(replaces->listingState) + "\n";
    }
    for (const fs::path& place : places)
        text += EntryLine(kFolderKey, place.parent_path()) + EntryLine(kPlaceKey, place);
    // Made only where no name is: a link or a pipe under the name is neither written through nor
    // waited on, but left as it is and said, and the mark takes a name of its own.
    fs::path mark;
    int fd = -1;
    for (int number = 1; fd < 0 && number <= kMarkNames; ++number) {
        mark = MarkName(folder, number);
        fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    0600);
        if (fd < 0 && errno != EEXIST) return {};
        if (struct stat there{};
            fd < 0 && ::lstat(mark.c_str(), &there) == 0 && !S_ISREG(there.st_mode))
            Debug("The mark of a recovery write " + mark.string() + " could not be made (" +
                  platform::NotRegularWords(there.st_mode) +
                  "); it is left as it is, and the mark takes a name of its own.");
    }
    if (fd < 0) return {};
    const bool whole = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (whole) return mark;
    ::unlink(mark.c_str());
    return {};
}

void MarkPlacing(const fs::path& mark, const FileIdentity& placed) {
    AddToMark(mark, std::string(kPlacingKey) + "=" + IdentityText(placed) + "\n");
}

void MarkWritten(const fs::path& mark, const fs::path& written) {
    if (!written.empty()) AddToMark(mark, EntryLine(kFileKey, written));
}

void RemoveLeftoversIn(const fs::path& folder) {
    if (!folder.empty()) platform::RemoveStaleTemporaryFilesIn(folder, IsRecoveryName);
}

void RemoveLeftoversOfCutWrites(std::set<fs::path>& unreadableSaid) {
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
        std::string why;
        const std::optional<std::vector<std::string>> read = ReadRegularLines(mark, why);
        if (!read) {  // not read now: it stays for a later start
            if (unreadableSaid.insert(mark).second)
                Debug("The mark of a recovery write " + mark.string() + " could not be read (" +
                      why + "); it is left as it is.");
            continue;
        }
        const std::vector<std::string>& lines = *read;
        for (const fs::path& folder : MarkValues(lines, kFolderKey)) add(folder);
        if (const s_MarkedFile written = WrittenByTheMark(lines, mark); !written.file.empty()) {
            const std::vector<s_Recovery> listed = ListedRecoveries(unreadableSaid);
            const auto listing = [&listed](const fs::path& file) {
                return std::find_if(listed.begin(), listed.end(),
                                    [&file](const s_Recovery& r) { return r.file == file; });
            };
            bool isListed = listing(written.file) != listed.end();
            if (!isListed) {
                s_Recovery recovery;
                recovery.file = written.file;
                recovery.document = LastValue(lines, kDocumentKey);
                recovery.documentState = IdentityFrom(LastValue(lines, kDocumentStateKey).string());
                if (written.proven) recovery.fileState = PlacedState(lines, written.file);
                std::string tried;
                isListed = List(recovery, tried);
                if (isListed)
                    Debug("The recovery file " + written.file.string() +
                          ", put in place by a run that ended before it listed it, was listed.");
            }
            // The run ended between putting its file in place and removing the recovery it
            // opened: that one, while still listed and still the very file it opened, goes now,
            // but only when the file found is proven to be the one the run put in place.
            const fs::path replaces = LastValue(lines, kReplacesKey);
            // A listing that notes its own replacement keeps its own proof: the mark's, made
            // before, never takes it back.
            if (const auto old = listing(replaces);
                written.proven && isListed && replaces != written.file &&
                MarkMayName(lines, replaces) && old != listed.end() && old->replaced.empty()) {
                s_Recovery replaced = *old;
                replaced.fileState = IdentityFrom(LastValue(lines, kReplacesStateKey).string());
                if (replaced.listing.empty()) {
                    replaced.listing = LastValue(lines, kReplacesEchoKey);
                    replaced.listingState =
                        IdentityFrom(LastValue(lines, kReplacesEchoStateKey).string());
                }
                const s_Removal removal = RemoveReplaced(replaced, written.file);
                Debug(RemovalWords(removal, replaced, written.file.string(),
                                   "The recovery file " + replaces.string() + ", replaced by " +
                                       written.file.string() + ","));
            }
        }
        std::error_code removeError;
        fs::remove(mark, removeError);
    }
    for (const fs::path& folder : folders) RemoveLeftoversIn(folder);
}

}  // namespace app::recovery
