#include "app/recovery_marks.h"

#include "app/recovery_leftovers.h"
#include "app/recovery_look.h"
#include "app/recovery_names.h"
#include "app/recovery_removal.h"
#include "core/digest.h"
#include "core/file_io.h"
#include "platform/appending_open.h"
#include "platform/ending_state.h"
#include "platform/files_in_progress.h"
#include "platform/regular_file.h"
#include "platform/user_folders.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string_view>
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
// write put in place but did not live to list; a temporary file that holds the whole problem (the
// run ended after its last byte, before its rename) is put in place and listed as the write
// would have, unless the write listed another file of its own (a first place given up).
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
    const int fd = platform::OpenForAppending(mark, O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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

// A writer as a file in progress names it, without the number of its second file: "PID@MACHINE"
// of "PID-N@MACHINE".
std::string WriterOf(const std::string& name) {
    const std::size_t at = name.find('@');
    const std::size_t dash = name.substr(0, at).find('-');
    if (dash == std::string::npos) return name;
    return name.substr(0, dash) + (at == std::string::npos ? std::string() : name.substr(at));
}

// What a start knows of a recovery write whose process has ended, from its mark: its writer, the
// places it may have written to, its document, and whether it listed a recovery file of its own
// (its temporary files are then only leftovers).
struct s_EndedWrite {
    fs::path mark;
    std::string writer;
    std::vector<fs::path> places;
    fs::path document;
    FileIdentity documentState;
    bool listedItsFile = false;
};

// Puts a whole recovery left under its temporary name in place, under place or the first of its
// numbered names that no file holds, never over another file (as the write would have); the name
// it took, or empty.
fs::path PutInPlace(const fs::path& temporary, const fs::path& place) {
    for (int number = 1;; ++number) {
        fs::path name = number == 1 ? place : NumberedRecoveryName(place, number);
        if (name.empty()) return {};
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
            return name;
        if (errno == EEXIST) continue;
        // A file system without the flag: a hard link takes the name only where none is.
        if (::link(temporary.c_str(), name.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return name;
        }
        if (errno != EEXIST) return {};
    }
}

// The document a recovery's name tells, where no mark names it: beside it, NAME.preinput-kliven
// for NAME.recovery.preinput-kliven; in a folder of the program's own, whose names are shortened,
// none (an untitled problem's, or a document not known).
fs::path DocumentByName(const fs::path& folder, const std::string& name,
                        const std::vector<fs::path>& ownFolders) {
    if (std::find(ownFolders.begin(), ownFolders.end(), folder) != ownFolders.end()) return {};
    std::string stem = name.substr(0, name.size() - std::string_view(kDocumentExtension).size());
    stem.resize(stem.rfind(kRecoveryPart));
    return folder / (stem + kDocumentExtension);
}

// What a start's looks at a folder found of the temporary recovery files that writes of processes
// that have ended left there: each read whole, then judged by the thread that waited
// (JudgeLeftover, whose reader is that thread's alone), and then each whole one put in place (its
// file system noted), to be listed by the thread that waited (the listings and the settings are
// that thread's alone too). Given up: the thread that waited no longer does, and the look changes
// nothing more.
struct s_Ending {
    fs::path file;
    fs::path place;
    FileIdentity found;
    s_LeftoverRead read;
    e_Leftover leftover = e_Leftover::NotKnown;
    // The digest of a whole one's bytes.
    std::uint64_t digest = 0;
    // A whole one that is a copy of what this start put in place and listed for the same write
    // already (another of its places, which the ending had moved on from): that file.
    fs::path copyOf;
    std::string writer;
    bool marked = false;
    fs::path document;
    FileIdentity documentState;
};
struct s_PutInPlace {
    fs::path temporary;
    s_Recovery recovery;
    std::string writer;
    bool marked = false;
};
struct s_FolderLook {
    std::vector<s_Ending> endings;
    std::vector<s_PutInPlace> placed;
    std::atomic<bool> givenUp{false};
};

// A recovery that a start put in place from a write's temporary file and listed: the write's
// other whole copies of the same bytes (one ending writes one text to each place it tries) are
// that recovery again, not another to offer.
struct s_ListedCopy {
    std::string writer;
    fs::path document;
    std::uint64_t digest = 0;
    fs::path file;
};

// The temporary recovery files in folder that writes of processes that have ended left (but those
// of the writers still waited for, whose marks stay for a later start): one that its write does
// not need (it listed a file of its own) goes; the others are read whole into found, to be judged
// (JudgeLeftover) by the thread that waits. Only file work, in the folder: run where a share that
// does not answer cannot hold the start (LookInTime).
void FindLeftoversAtTheStart(const fs::path& folder, const std::vector<s_EndedWrite>& writes,
                             const std::vector<fs::path>& ownFolders,
                             const std::vector<std::string>& waitedFor, s_FolderLook& found) {
    platform::ForEachStaleTemporaryFileIn(
        folder, IsRecoveryName, [&](const platform::s_LeftBehind& left) {
            if (found.givenUp.load()) return;
            if (std::find(waitedFor.begin(), waitedFor.end(), WriterOf(left.writer)) !=
                waitedFor.end())
                return;
            const fs::path place = folder / left.name;
            const auto write =
                std::find_if(writes.begin(), writes.end(), [&](const s_EndedWrite& w) {
                    return w.writer == WriterOf(left.writer) &&
                           std::find(w.places.begin(), w.places.end(), place) != w.places.end();
                });
            const bool marked = write != writes.end();
            std::error_code ec;
            if (marked && write->listedItsFile) {
                fs::remove(left.file, ec);
                return;
            }
            s_LeftoverRead read = ReadLeftover(left.file, e_LeftoverRead::Whole);
            if (found.givenUp.load()) return;
            s_Ending& ending = found.endings.emplace_back();
            ending.file = left.file;
            ending.place = place;
            ending.found = IdentityOfName(left.file, e_Links::Name);
            ending.read = std::move(read);
            ending.writer = WriterOf(left.writer);
            ending.marked = marked;
            ending.document =
                marked ? write->document : DocumentByName(folder, left.name, ownFolders);
            if (marked) ending.documentState = write->documentState;
        });
}

// Judges what a look at a folder read (in the thread that waits: the reader is its alone): a
// whole one of a write that this start put in place and listed already, of the same bytes, is
// that recovery's copy. One not known is said, and stays, and so does the mark of its write
// (notKnown notes its writer), which brings a later start back to it.
void JudgeLeftoversAtTheStart(s_FolderLook& found, const std::vector<s_ListedCopy>& listed,
                              std::set<std::string>& notKnown) {
    for (s_Ending& ending : found.endings) {
        ending.leftover = JudgeLeftover(ending.read);
        if (ending.leftover == e_Leftover::NotKnown) {
            notKnown.insert(ending.writer);
            Debug("The temporary recovery file " + ending.file.string() +
                  ", left by a write whose run ended, could not be read whole (it showed no "
                  "bytes, or its read was refused or short); it is left as it is for a later "
                  "start.");
            continue;
        }
        if (ending.leftover != e_Leftover::Whole) continue;
        Cpp_Digest digest;
        digest.Add(ending.read.bytes->data(), ending.read.bytes->size());
        ending.digest = digest.Value();
        const auto same = std::find_if(listed.begin(), listed.end(), [&](const s_ListedCopy& c) {
            return c.writer == ending.writer && c.document == ending.document &&
                   c.digest == ending.digest;
        });
        if (same != listed.end()) ending.copyOf = same->file;
    }
}

// The temporary files found (FindLeftoversAtTheStart), judged since: one that holds a whole
// problem is put in place under its recovery name, to be listed (found.placed), so that the start
// offers it, unless it is a copy of a recovery of its write listed already; one cut short goes,
// and so does such a copy; one not known stays. One that is no longer the file found is left as
// it is. Only file work, as FindLeftoversAtTheStart.
void PlaceLeftoversAtTheStart(s_FolderLook& found) {
    for (const s_Ending& ending : found.endings) {
        if (found.givenUp.load()) return;
        if (ending.leftover == e_Leftover::NotKnown || !ending.found.known ||
            IdentityOfName(ending.file, e_Links::Name) != ending.found)
            continue;
        std::error_code ec;
        if (ending.leftover == e_Leftover::Cut) {
            fs::remove(ending.file, ec);
            continue;
        }
        if (!ending.copyOf.empty()) {
            if (fs::remove(ending.file, ec))
                Debug("The temporary recovery file " + ending.file.string() +
                      " holds the same whole problem as " + ending.copyOf.string() +
                      ", which the same ending wrote to another place and which was listed; "
                      "it was removed.");
            continue;
        }
        s_PutInPlace put;
        put.temporary = ending.file;
        put.writer = ending.writer;
        put.marked = ending.marked;
        s_Recovery& recovery = put.recovery;
        recovery.document = ending.document;
        recovery.documentState = ending.documentState;
        recovery.file = PutInPlace(ending.file, ending.place);
        if (recovery.file.empty()) {
            Debug("The temporary recovery file " + ending.file.string() +
                  " holds a whole problem, left by a write whose run ended before it put it in "
                  "place, but no name beside it would take it; it is left as it is.");
            continue;
        }
        if (struct stat st{}; ::lstat(recovery.file.c_str(), &st) == 0) {
            recovery.fileState = IdentityOfStat(st);
            recovery.fileState.bytes = ending.digest;
        }
        NoteFileSystem(recovery);
        found.placed.push_back(std::move(put));
    }
}

// Lists what a look at a folder put in place (PlaceLeftoversAtTheStart), says so, and notes in
// listed each one listed.
void ListPutInPlace(const std::vector<s_PutInPlace>& placed, std::vector<s_ListedCopy>& listed) {
    for (const s_PutInPlace& put : placed) {
        std::string tried;
        const bool isListed = ListAsNoted(put.recovery, tried);
        Debug("The temporary recovery file " + put.temporary.string() +
              " holds a whole problem, left by a write whose run ended before it put it in "
              "place" +
              (put.marked ? std::string() : " (no mark of the write names it)") +
              "; it was put in place as " + put.recovery.file.string() +
              (isListed ? " and listed" : " but could not be listed (tried " + tried + ")") + ".");
        if (isListed && put.recovery.fileState.bytes)
            listed.push_back({put.writer, put.recovery.document, *put.recovery.fileState.bytes,
                              put.recovery.file});
    }
}

// What a start's look at the folders a mark names found of the file its write put in place: the
// file (WrittenByTheMark), as the mark proves it to be (PlacedState) and with its file system
// noted (NoteFileSystem).
struct s_MarkLook {
    s_MarkedFile written;
    s_Recovery recovery;
};

// The words of the debug file for a folder that a start left for a later one, as it did not
// answer in time.
constexpr char kFolderSilent[] = "did not answer within 2 seconds";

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
    if (folder.empty()) return;
    // A whole recovery that a run ended before it put in place stays for the next start, which
    // offers it, and so does one that cannot be read now.
    platform::ForEachStaleTemporaryFileIn(
        folder, IsRecoveryName, [](const platform::s_LeftBehind& left) {
            if (JudgeLeftoverAtTheEnding(left.file) == e_Leftover::Cut) ::unlink(left.file.c_str());
        });
}

// The file that the writer of a mark put in place, listed where its run ended before it listed
// it (ended notes whether it was its own, listed), and the recovery that it replaced removed where
// the mark proves the replacement and the place answers in time.
void ListWhatTheMarkPutInPlace(const std::vector<std::string>& lines, const s_MarkLook& found,
                               s_EndedWrite& ended, std::set<fs::path>& unreadableSaid) {
    const s_MarkedFile& written = found.written;
    if (written.file.empty()) return;
    const std::vector<s_Recovery> listed = ListedRecoveries(unreadableSaid);
    const auto listing = [&listed](const fs::path& file) {
        return std::find_if(listed.begin(), listed.end(),
                            [&file](const s_Recovery& r) { return r.file == file; });
    };
    bool isListed = listing(written.file) != listed.end();
    if (!isListed) {
        std::string tried;
        isListed = ListAsNoted(found.recovery, tried);
        if (isListed)
            Debug("The recovery file " + written.file.string() +
                  ", put in place by a run that ended before it listed it, was listed.");
    }
    // A file the mark proves or names as its own, listed: what its write left under a
    // temporary name elsewhere (a first place given up) is a leftover.
    const std::vector<fs::path> named = MarkValues(lines, kFileKey);
    ended.listedItsFile = isListed && (written.proven || std::find(named.begin(), named.end(),
                                                                   written.file) != named.end());
    // The run ended between putting its file in place and removing the recovery it
    // opened: that one, while still listed and still the very file it opened, goes now,
    // but only when the file found is proven to be the one the run put in place.
    const fs::path replaces = LastValue(lines, kReplacesKey);
    // A listing that notes its own replacement keeps its own proof: the mark's, made
    // before, never takes it back.
    if (const auto old = listing(replaces);
        written.proven && isListed && replaces != written.file && MarkMayName(lines, replaces) &&
        old != listed.end() && old->replaced.empty()) {
        s_Recovery replaced = *old;
        replaced.fileState = IdentityFrom(LastValue(lines, kReplacesStateKey).string());
        if (replaced.listing.empty()) {
            replaced.listing = LastValue(lines, kReplacesEchoKey);
            replaced.listingState = IdentityFrom(LastValue(lines, kReplacesEchoStateKey).string());
        }
        // Noted as replaced first, so that nothing offers it while it waits; its file
        // goes where its place answers in time, else a later start removes it.
        const bool noted = NoteReplaced(replaced, written.file);
        const auto removed = std::make_shared<s_Removal>(
            s_Removal{e_Removal::Refused, std::string("its place ") + kFolderSilent});
        auto removal = *removed;
        if (LookInTime([removed, replaced] { *removed = RemoveReplacedFiles(replaced); }))
            removal = *removed;
        removal = ListAfterRemoval(removal, replaced, written.file, noted);
        Debug(RemovalWords(removal, replaced, written.file.string(),
                           "The recovery file " + replaces.string() + ", replaced by " +
                               written.file.string() + ","));
    }
}

void RemoveLeftoversOfCutWrites(std::set<fs::path>& unreadableSaid) {
    std::vector<fs::path> folders;
    std::vector<s_EndedWrite> writes;
    const auto add = [&folders](const fs::path& folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    };
    std::vector<fs::path> marks;
    std::vector<fs::path> ownFolders;
    for (const fs::path& entries : EntryFolders()) {
        add(entries.parent_path());
        ownFolders.push_back(entries.parent_path());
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
    // The writers of marks whose folders did not answer, and those folders: their marks and what
    // their writes left stay for a later start.
    std::vector<std::string> waitedFor;
    std::vector<fs::path> silentFolders;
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
        // The folders it names are looked at in a thread of its own: a share that does not
        // answer would hold the start.
        const auto found = std::make_shared<s_MarkLook>();
        if (!LookInTime([found, lines, mark] {
                found->written = WrittenByTheMark(lines, mark);
                if (found->written.file.empty()) return;
                s_Recovery& recovery = found->recovery;
                recovery.file = found->written.file;
                recovery.document = LastValue(lines, kDocumentKey);
                recovery.documentState = IdentityFrom(LastValue(lines, kDocumentStateKey).string());
                if (found->written.proven) recovery.fileState = PlacedState(lines, recovery.file);
                NoteFileSystem(recovery);
            })) {
            if (platform::EndingBySignal()) return;
            waitedFor.push_back(WriterOf(mark.stem().string()));
            std::string named;
            for (const fs::path& folder : MarkValues(lines, kFolderKey)) {
                if (std::find(silentFolders.begin(), silentFolders.end(), folder) ==
                    silentFolders.end())
                    silentFolders.push_back(folder);
                named += (named.empty() ? "" : ", ") + folder.string();
            }
            if (unreadableSaid.insert(mark).second)
                Debug("The folders that the mark of a recovery write " + mark.string() +
                      " names (" + named + ") " + kFolderSilent +
                      "; the mark, and what its write left there, stay for a later start.");
            continue;
        }
        for (const fs::path& folder : MarkValues(lines, kFolderKey)) add(folder);
        s_EndedWrite& ended = writes.emplace_back();
        ended.writer = WriterOf(mark.stem().string());
        for (const fs::path& place : MarkValues(lines, kPlaceKey))
            if (MarkMayName(lines, place)) ended.places.push_back(place);
        ended.document = LastValue(lines, kDocumentKey);
        ended.documentState = IdentityFrom(LastValue(lines, kDocumentStateKey).string());
        ended.mark = mark;
        ListWhatTheMarkPutInPlace(lines, *found, ended, unreadableSaid);
    }
    for (const fs::path& folder : platform::LastPrivateFolders())
        if (std::find(ownFolders.begin(), ownFolders.end(), folder) == ownFolders.end())
            ownFolders.push_back(folder);
    // What this start listed of each write's whole copies, across the folders, and the writers
    // of what it could not judge.
    std::vector<s_ListedCopy> listedCopies;
    std::set<std::string> notKnown;
    // Each folder is looked into from a thread of its own, as the marks' were; one that does not
    // answer in time is left for a later start, and said once. The program's own folders are
    // looked into even where a mark's did not answer; the other folders of such a mark wait with
    // it.
    for (const fs::path& folder : folders) {
        if (std::find(ownFolders.begin(), ownFolders.end(), folder) == ownFolders.end() &&
            std::find(silentFolders.begin(), silentFolders.end(), folder) != silentFolders.end())
            continue;
        const auto found = std::make_shared<s_FolderLook>();
        bool answered = LookInTime([found, folder, writes, ownFolders, waitedFor] {
            FindLeftoversAtTheStart(folder, writes, ownFolders, waitedFor, *found);
        });
        if (answered && !found->endings.empty()) {
            JudgeLeftoversAtTheStart(*found, listedCopies, notKnown);
            answered = LookInTime([found] { PlaceLeftoversAtTheStart(*found); });
        }
        if (answered) {
            ListPutInPlace(found->placed, listedCopies);
            continue;
        }
        found->givenUp = true;
        if (platform::EndingBySignal()) return;
        if (unreadableSaid.insert(folder).second)
            Debug("The folder " + folder.string() +
                  ", where writes of runs that ended may have left temporary recovery files, " +
                  kFolderSilent + "; what is there is left for a later start.");
    }
    // The marks of the writes looked at go, but those of writes that left what could not be
    // judged now.
    for (const s_EndedWrite& ended : writes)
        if (!notKnown.contains(ended.writer)) {
            std::error_code removeError;
            fs::remove(ended.mark, removeError);
        }
}

}  // namespace app::recovery
