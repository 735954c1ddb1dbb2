#pragma once
// A text file written safely: the text goes to a temporary file in the target's folder, and
// Commit() checks the stream, flushes it to the disk, closes it, renames it over the target and
// flushes the folder, so a failed write is reported and never destroys the previous file.
// Without Commit() (or after a failed one) the temporary file is removed and the target stays
// as it was.
//
//     Cpp_SafeOutputFile out;
//     if (!out.Open(path)) { /* report */ }
//     std::fprintf(out.File(), "HEAding follows -\n");
//     if (!out.Commit()) { /* report: the old file is intact */ }
//
// The replaced file stays what it was: a symbolic link stays a link and its final target gets
// the text (the temporary file lies in the target's folder); the file's mode is kept, and its
// owner and group where the process may give them. A file the user may not write is refused at
// Open ("Permission denied"), as the system would refuse writing into it. A new file gets the
// mode 0666 less the umask, or less what the document it is written from lacks.
//
// The temporary file is named ".NAME.PID@MACHINE.dravonet-save" (platform/files_in_progress.h:
// PID the writing process's, MACHINE the code of the machine it runs on), so that one left by a
// save that was killed is known and removed at the next save or open of that file on the same
// machine (for a name that a rule covers, a recovery's, only one that the rule finds cut). One of
// another machine (a home shared over the network), or of the older form without the machine, is
// left alone unless nothing has touched it for a day. Only the process that made it removes it: a
// child that a library forks inherits the objects of static storage, and its Discard (or
// destructor) only forgets the file, leaving it and its text to the parent. A process writes at
// most 256 files at once; one more is refused at Open ("Too many open files") and leaves nothing
// behind.
//
// A file that the program names for itself (a listing, the echo listing of a recovery's read) is
// opened with e_Name::Own: what stands under its name is never followed nor replaced unless it is
// a regular file. A symbolic link there (to a file of the user's, say) or a named pipe is left as
// it is, and Open refuses the target, saying what it is ("it is a symbolic link, not a regular
// file"), so that the caller writes to its next place. The temporary files are made only where no
// name is, never through a link nor waiting on a pipe; a link or a pipe under a temporary file's
// name is left as it is, and the file takes a name of its own.
//
// A file that the program names after the user's document, beside it (the echo listing, the error
// log, the computation input), is opened with e_Name::Derived: a symbolic link there is followed
// only where the user made it, as the system follows links in a folder that others may write
// (protected links). The folder of a team's project may hold a link that another user made under
// such a name, to a file of the user's; writing through it would empty or replace that file. Open
// refuses such a name ("it is a symbolic link that another user made"), leaves the link and the
// file it names as they are, and RefusedLink() names the link, so that the caller writes to the
// file's next place and says why. Every link on the way is looked at (a folder link inside a
// link's target too), by one walk through descriptors (platform/link_walk.h), and the temporary
// file is made and put in place through the folder that walk ended in: a link put on the way
// after the walk is never followed.

#include "platform/file_identity.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class Cpp_SafeOutputFile {
public:
    Cpp_SafeOutputFile() = default;
    ~Cpp_SafeOutputFile();
    Cpp_SafeOutputFile(const Cpp_SafeOutputFile&) = delete;
    Cpp_SafeOutputFile& operator=(const Cpp_SafeOutputFile&) = delete;

    // Who a file is written for: the user's work, whose files are no longer put in place once
    // an ending writes its recovery file (platform/ending_state.h: a save interrupted by the
    // ending never goes on to write what the user did not ask for), or the ending itself (the
    // recovery file, its listing, the settings that may list it). From the moment the ending's
    // writing is taken, a Work file is refused at Open and a commit of one opened before fails
    // ("the program is ending"): its temporary file is removed and the target is untouched. An
    // Ending file is never refused for that, and is written through a stream made before any
    // ending (platform/ending_streams.h): once an ending begins, its writing opens and closes no
    // stream of the C library, whose list lock a fork() in another thread may hold.
    enum class e_Writer { Work, Ending };
    // Whose name the target is: the user's (a document, a file the user named: a symbolic link
    // there is followed to its final target, which the text replaces) or the program's own (a
    // listing: nothing but a regular file under the name is written over; see above), or one the
    // program makes from the user's document, beside it (a symbolic link there is followed only
    // where the user made it; see above).
    enum class e_Name { Users, Own, Derived };

    // Opens a temporary file next to the target (the final target of a link; for a name of the
    // program's own, the name itself); false when the target may not be written (or, for a name
    // of the program's own, holds anything but a regular file) or the temporary file cannot be
    // created. A file written from a document's contents names the document as modeOf: it is no
    // more open than the document (a new file gets the document's read and write bits less the
    // umask, a file replaced loses the bits the document lacks).
    bool Open(const std::filesystem::path& target, const std::filesystem::path& modeOf = {},
              e_Writer writer = e_Writer::Work, e_Name name = e_Name::Users);
    // The same for a file the program makes again at will (a listing, an error log): not
    // durable, Commit leaves the flush to the system, so a power cut may lose it but never
    // leaves it half written in place.
    bool OpenScratch(const std::filesystem::path& target, const std::filesystem::path& modeOf = {},
                     e_Writer writer = e_Writer::Work, e_Name name = e_Name::Users);
    std::FILE* File() const { return file_; }
    // The descriptor of the temporary file (-1 while none is open), for a writer that sends the
    // text through a stream of its own: File() then stays empty.
    int Descriptor() const { return file_ != nullptr ? fd_ : -1; }
    bool IsOpen() const { return file_ != nullptr; }
    // The path asked for, made absolute.
    const std::filesystem::path& Target() const { return target_; }
    // Flushes, checks, syncs, closes and renames over the target, then syncs the folder; true
    // when the target now holds the text on the disk. Nothing to commit (not open) is false.
    bool Commit();
    // The same for a file that replaces none: the text takes the first of the target and
    // newName(2), newName(3), ... (up to the first empty name) that no file holds (a link
    // included), by a rename that never replaces, so that of several writers at the same moment
    // each takes a name of its own. Where the system refuses such a rename (a file system
    // without it, a filter of system calls), a hard link takes the name, and where links are
    // refused too, an empty file of this writer's made only where no name is, which the text
    // then replaces (made without a descriptor where the system allows, so that a file system
    // that writes a file out once its last descriptor is let go, as a mount of rclone without its
    // cache does after close returns, never writes the empty file over the text). The text is
    // left under one name only, even where the system answered that the name was taken although
    // the call took it (a reply lost on NFS). Where none is free, the reason is "File exists".
    bool CommitAsNew(const std::function<std::filesystem::path(int)>& newName);
    // What a file on disk is: its FileIdentity (platform/file_identity.h). A file put in its
    // place has another device or inode, one written in place another size or modification time;
    // SameFile tells whether two states are of the very same file by those hints (not the change
    // time: a rename changes it, and the attribute cache of a FUSE mount can show an older one for
    // a second).
    static bool SameFile(const FileIdentity& a, const FileIdentity& b) { return SameHints(a, b); }
    // Called with the state of the file written, once its text is on the disk and just before it
    // takes its name (a rename keeps that state), with the digest of its bytes when NoteBytes was
    // told it, so that a caller can note which file it puts in place: a later start then tells it
    // from any other under the name, by its bytes where its device, inode or time changed.
    void BeforePlacing(std::function<void(const FileIdentity&)> note) {
        beforePlacing_ = std::move(note);
    }
    // The digest of the bytes written into the file (taken as they went to it), for the state
    // that BeforePlacing tells.
    void NoteBytes(std::optional<std::uint64_t> bytes) { bytes_ = bytes; }
    // The state of an open file, and of the file a path names (not following a last link);
    // nothing when it cannot be looked at.
    static std::optional<FileIdentity> StateOf(int fd);
    static std::optional<FileIdentity> StateOf(const std::filesystem::path& file);
    // The same as CommitAsNew, but where the target still is the file held (the very file, in the
    // state it had when it was taken: one this run holds open), the text takes its place
    // atomically instead, by an exchange of the two files after which the file held is removed.
    // A target that is not the file held (another file, or the file changed in place) is never
    // written over, nor is one where the system refuses the exchange: the text takes
    // newName(2), newName(3), ...; a target that is missing is taken as CommitAsNew would. Should
    // another writer put a file there between the look and the exchange, the exchange is undone:
    // that file stays and the text takes a new name. Committed() says which name the text took.
    bool CommitOver(const FileIdentity& held,
                    const std::function<std::filesystem::path(int)>& newName);
    // The name the text took at the last Commit, CommitAsNew or CommitOver that succeeded: the
    // target as asked for, or the new name taken.
    const std::filesystem::path& Committed() const { return committed_; }
    // Closes and removes the temporary file; the target is untouched. In a process other than
    // the one that opened it, only forgets it.
    void Discard();
    // Why the last Open or Commit failed, in the system's words ("Permission denied"); empty
    // after a success.
    const std::string& FailureReason() const { return reason_; }
    // The symbolic link that another user made that the last Open refused to follow (the name
    // itself, or a link that a link of the user's names), for e_Name::Derived; empty otherwise.
    const std::filesystem::path& RefusedLink() const { return refusedLink_; }
    // Why the text written into File() did not reach the file, in the system's words ("No space
    // left on device": the disk filled while the stream's buffer went out), found by sending
    // the text still held once more; empty when the stream has failed no write, or the system
    // gives no reason. The file stays open, to be discarded.
    std::string WriteFailureReason();

    // The process whose number names this process's temporary files (0: this one): a process
    // that writes a file for another (the writer of an ending's place, app/place_writers.h) names
    // its files as that process does, so that what it leaves is told as that process's.
    static void NameFilesAs(long pid);

    // The flush to disk of a file or folder descriptor (fsync by default); tests put a failing
    // one in its place. The program-wide reset puts fsync back.
    static void SetSyncFunction(std::function<int(int)> sync);

private:
    using NewName = std::function<std::filesystem::path(int)>;

    bool OpenFile(const std::filesystem::path& target, bool durable,
                  const std::filesystem::path& modeOf, e_Writer writer, e_Name name);
    bool OpenHere(const std::filesystem::path& target, bool durable,
                  const std::filesystem::path& modeOf, e_Writer writer, e_Name name);
    // Closes the descriptor of the folder that a walk to a name of e_Name::Derived ended in.
    void LetGoOfFolder();
    // Commit (no newName), CommitAsNew (no file held) and CommitOver.
    bool Finish(const NewName* newName, const FileIdentity* held);
    // Whether the file may no longer be put in place, the writing of an ending taken (the reason
    // says so).
    bool RefusedAtTheEnding();
    // Flushes the stream, to the disk for a durable file, and closes it; false (with the reason)
    // when the text may not have reached the file. Without check it is only closed.
    bool CloseStream(bool check);
    // Puts the text under the first free one of name (asked for as taken), newName(number),
    // newName(number + 1), ... up to the first empty one; taken becomes the name as asked for.
    bool TakeFirstFree(const NewName& newName, int number, std::filesystem::path name,
                       std::filesystem::path& taken);
    bool TakeHeldPlace(const FileIdentity& held, const NewName& newName,
                       std::filesystem::path& taken);
    // After an exchange that could not be undone: the text stays at the target, and the file
    // that another writer had put there, now at the temporary name, goes to the first numbered
    // name free; never removed, it stays where it is when no name is free, and the commit fails
    // naming it.
    bool MoveAsideAfterExchange(const NewName& newName);
    bool SyncFolder();

    std::string reason_;
    std::filesystem::path refusedLink_;
    std::FILE* file_ = nullptr;
    int fd_ = -1;
    // The number of the stream lent for an Ending file (platform/ending_streams.h); -1 for one of
    // its own.
    int lent_ = -1;
    std::filesystem::path requested_;
    std::filesystem::path target_;
    std::filesystem::path final_;
    std::filesystem::path committed_;
    std::filesystem::path temp_;
    // For a name of e_Name::Derived, the folder the walk to its final name ended in, held while
    // the file is open: the temporary file is made, and put in place, through it (temp_ and
    // final_ name it through its descriptor), never by a second walk of the names; -1 otherwise.
    int folder_ = -1;
    std::pair<std::uint64_t, std::uint64_t> tempId_{};
    // The slot of the temporary file in the table of the files in progress.
    int slot_ = -1;
    // Its name among the files of the user's work that the ending removes (-1: none).
    int workSlot_ = -1;
    // The process that made the temporary file: only that one removes it.
    long owner_ = 0;
    e_Writer writer_ = e_Writer::Work;
    bool durable_ = true;
    // The stream's buffer: big enough that a listing or document of many megabytes goes to the
    // system in few writes.
    std::unique_ptr<char[]> buffer_;
    std::function<void(const FileIdentity&)> beforePlacing_;
    std::optional<std::uint64_t> bytes_;
};

namespace platform {

// The first symbolic link on the way from name to the file it finally names that another user
// made (its owner is not the process's effective user); empty where every link on the way is the
// user's, or name is no link. Such a link is not followed for a file the program names after the
// user's document (Cpp_SafeOutputFile::e_Name::Derived).
std::filesystem::path LinkOfAnotherUser(const std::filesystem::path& name);

// What is said of such a name, to stand in a sentence after what the file is ("The echo listing
// "): "/w/a.preoutput-kliven is a symbolic link that another user made", or, where a link of the
// user's leads to the other user's, "/w/a.preoutput-kliven leads through /w/b, a symbolic link
// that another user made".
std::string AnotherUsersLinkWords(const std::filesystem::path& name,
                                  const std::filesystem::path& link);

}  // namespace platform
