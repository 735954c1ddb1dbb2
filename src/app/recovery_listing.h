#pragma once
// The listing of recovery files (app/recovery_file.h): one record of a recovery left by an ended
// run, its text and the identities it keeps, and the stores that list it for the next start (a
// listing file in a "recovery" folder of the program's own, or the settings), behind one
// interface.
//
//     std::string tried;
//     if (!recovery::List(recovery, tried)) ...                // the first store that keeps it
//     for (const s_Recovery& r : recovery::ListedRecoveries(said)) recovery::Unlist(r);

#include "platform/file_identity.h"
#include "platform/mounts.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app::recovery {

class RecoveryStore;

// The keys of the file and the document of a recovery, in a listing, a mark and the settings.
inline constexpr const char* kFileKey = "File";
inline constexpr const char* kDocumentKey = "Document";
// The document's file as the ended run last opened or saved it ("DEVICE INODE SIZE MODIFIED").
inline constexpr const char* kDocumentStateKey = "DocumentState";
// The folder that holds the listings and the marks, in the data folder or a private folder, and
// the extension of a listing.
inline constexpr const char* kEntryFolder = "recovery";
inline constexpr const char* kEntryExtension = ".recovery-entry";

// One recovery left by an ended run: the problem's file, its document (empty: untitled) and
// the file that lists them (empty when the settings list it); once opened, the echo listing
// its read wrote. The document's file as the ended run last opened or saved it, and the file
// system the recovery was written to and its mount (FileSystemText, MountText; empty: not
// known), and the folder it was written into with every link resolved (app/recovery_real_folder.h;
// empty: not known, as in an older listing). Replaced: a newer
// recovery or a save holds its changes (the text says which), and the file only waits to be
// removed. Written since: it was so noted, but its file then held other bytes (another program or
// instance wrote it), so it stays and is offered for what it is; the text names what had held its
// changes. The store that lists it (null: not listed yet).
struct s_Recovery {
    std::filesystem::path file;
    std::filesystem::path document;
    std::filesystem::path entry;
    std::filesystem::path listing;
    FileIdentity documentState;
    std::string fileSystem;
    std::string mount;
    std::filesystem::path realFolder;
    std::string replaced;
    std::string writtenSince;
    FileIdentity fileState;
    FileIdentity listingState;
    const RecoveryStore* store = nullptr;
};

// A place that lists recoveries for the next start: the listing folders, or the settings.
class RecoveryStore {
public:
    virtual ~RecoveryStore() = default;
    // Lists the recovery here; false when this store could not keep it, tried then names where
    // it tried ("PLACE, " each).
    virtual bool List(const s_Recovery& recovery, std::string& tried) const = 0;
    // Takes away what lists the recovery's file here, if anything; why it could not be, or empty.
    virtual std::string Unlist(const s_Recovery& recovery) const = 0;
    // Notes in the listing of a recovery this store lists that holder holds its changes (empty:
    // that nothing does), with what proves its file (recovery.fileState). False when the note
    // could not be made.
    virtual bool ListAsReplaced(const s_Recovery& recovery,
                                const std::filesystem::path& holder) const = 0;
    // Whether a recovery this store listed is listed still (another instance may have declined
    // it or saved its problem just before).
    virtual bool StillListed(const s_Recovery& recovery) const = 0;
    // Adds to list the recoveries listed here that list does not hold yet; a listing that cannot
    // be read now is left out, and one whose mount's text is damaged is kept without its mount,
    // each said once (unreadableSaid holds the listings said).
    virtual void Listed(std::vector<s_Recovery>& list,
                        std::set<std::filesystem::path>& unreadableSaid) const = 0;
};

// Says the text in the debug file; in a thread that collects its words (CollectDebugWords), keeps
// it there instead.
void Debug(const std::string& text);
// For the calling thread: Debug keeps its words in words from now on (null: writes them again). A
// thread that looks at a recovery's place for a start may outlive the stream of the debug file, and
// must hold none of its locks: the thread that waits for it says its words.
void CollectDebugWords(std::vector<std::string>* words);

// A file's identity as a listing keeps it, "DEVICE INODE SIZE MODIFIED", then the digest of its
// bytes in 16 hex digits when known; and back, where a text of the four numbers alone (an older
// build's) is an identity without a digest. An identity not known is no text.
std::string IdentityText(const FileIdentity& identity);
FileIdentity IdentityFrom(const std::string& text);

// The lines of a listing or a mark, read only from a regular file (not through a link) and
// without waiting (a named pipe under its name would wait for a writer for ever); nothing when it
// cannot be read now, with why.
std::optional<std::vector<std::string>> ReadRegularLines(const std::filesystem::path& file,
                                                         std::string& why);

// One line of a listing: "KEY=PATH", or "EscapedKEY=..." for a path that holds a line end.
std::string EntryLine(const std::string& key, const std::filesystem::path& path);
// The values of the lines of key in a listing or a mark, in order (a line's escaped form
// included).
std::vector<std::filesystem::path> MarkValues(const std::vector<std::string>& lines,
                                              const std::string& key);
// The last value of key, or empty.
std::filesystem::path LastValue(const std::vector<std::string>& lines, const std::string& key);

// The folders that may hold listings: the data folder's, then those of the last private folders
// that are there and the user's own (never made here).
std::vector<std::filesystem::path> EntryFolders();

// The file system a recovery was written to and its mount (platform/mounts.h), in a listing's
// text: "TYPE MAJOR:MINOR IDENTITY [UUID]" (hexadecimal kind and identity, the UUID where the
// system names one), and the mount's "ID ROOT POINT SOURCE" (the id "-" where statx gave none,
// each path one word as mountinfo writes it, MountInfoEscaped; empty where the mount is not
// known). Back from the two: an older listing's "TYPE MAJOR:MINOR" reads without an identity, an
// older mount's "ID POINT" without the folder it showed and its source, and a listing without a
// mount's text, or with a damaged one (DamagedMount), without a mount. Nothing for a file
// system's text of neither form.
std::string FileSystemText(const platform::s_FileSystem& fileSystem);
std::string MountText(const platform::s_FileSystem& fileSystem);
std::optional<platform::s_FileSystem> FileSystemFrom(const std::string& text,
                                                     const std::string& mount = {});
// Whether a mount's text is of neither form (a number out of range, fields missing): a listing
// that holds one is kept, its mount not known, and said once.
bool DamagedMount(const std::string& mount);

// Lists the recovery (its file, document and the document's state) in the data folder, else in
// the first of the last private folders that can be had, else in the settings, with the file
// system it was written to and its mount. False when none of them kept it; tried then names them.
bool List(const s_Recovery& written, std::string& tried);

// List in two steps, for a start that looks at the file's folder where a share that does not
// answer cannot hold it (app/recovery_look.h): the file system and mount of the recovery's folder,
// and that folder with every link resolved, noted in recovery (empty: not known; only a look at
// the folder, no listing touched), and the listing with what recovery notes.
void NoteFileSystem(s_Recovery& recovery);
bool ListAsNoted(const s_Recovery& recovery, std::string& tried);

// The folder for the mark of a recovery write (app/recovery_marks.h), which the ending must not
// wait on: the data folder's when it is on a local disk, else that of the first of the last
// private folders on one that can be had (made); empty when none can.
std::filesystem::path MarkFolder();

// Takes the listing away; why it could not be, or empty.
std::string Unlist(const s_Recovery& recovery);

// Notes in the listing that holder (a newer recovery, or the saved document) holds the changes
// of the recovery, which only waits to be removed: it is never offered again; the listing keeps
// what proves the file to be the one replaced (recovery.fileState). An empty holder takes the
// note back. False when the note could not be made.
bool ListAsReplaced(const s_Recovery& recovery, const std::filesystem::path& holder);

// Whether the recovery is listed still where it was found.
bool StillListed(const s_Recovery& recovery);

// Every listed recovery: the data folder's listings in the order of their files' names, then
// the one the settings hold; where several are listed for one document, they stand together
// where its first stood, the newest first (the last written as the listing notes the file put in
// place, else as the listing's own time tells; of two written at one moment, the higher number).
// The recovery files are never looked at here. A listing that cannot be read now is left out, not
// dropped, and said once (unreadableSaid holds what was said).
std::vector<s_Recovery> ListedRecoveries(std::set<std::filesystem::path>& unreadableSaid);

}  // namespace app::recovery
