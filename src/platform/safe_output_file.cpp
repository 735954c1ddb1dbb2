#include "platform/safe_output_file.h"

#include "platform/ending_state.h"
#include "platform/ending_streams.h"
#include "platform/files_in_progress.h"
#include "platform/link_walk.h"
#include "platform/regular_file.h"
#include "platform/state_reset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Cpp_SafeOutputFile::NameFilesAs.
std::atomic<long> namingProcess{0};

std::function<int(int)>& SyncFunction() {
    static std::function<int(int)> sync = [](int fd) { return ::fsync(fd); };
    return sync;
}

const platform::StateReset g_reset(platform::ResetPhase::Services,
                                   [] { SyncFunction() = [](int fd) { return ::fsync(fd); }; });

std::string SystemWords(int error) { return std::strerror(error); }

fs::path FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

int Sync(int fd) {
    if (SyncFunction()(fd) == 0) return 0;
    return errno == 0 ? EIO : errno;
}

// Gives the new file that replaces old its owner, group and mode, but the bits withheld. Owner
// and group only where the process may (the owner needs privilege, the group membership); else
// the file becomes the user's.
void TakeOwnerAndMode(int fd, const struct stat& old, mode_t withheld) {
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither may be given: the file becomes the user's.
    }
    ::fchmod(fd, old.st_mode & 07777 & ~withheld);
}

}  // namespace

Cpp_SafeOutputFile::~Cpp_SafeOutputFile() { Discard(); }

void Cpp_SafeOutputFile::NameFilesAs(long pid) { namingProcess = pid; }

void Cpp_SafeOutputFile::SetSyncFunction(std::function<int(int)> sync) {
    if (sync)
        SyncFunction() = std::move(sync);
    else
        SyncFunction() = [](int fd) { return ::fsync(fd); };
}

std::optional<FileIdentity> Cpp_SafeOutputFile::StateOf(int fd) {
    if (FileIdentity state = IdentityOfDescriptor(fd); state.known) return state;
    return std::nullopt;
}

std::optional<FileIdentity> Cpp_SafeOutputFile::StateOf(const fs::path& file) {
    if (FileIdentity state = IdentityOfName(file, e_Links::Name); state.known) return state;
    return std::nullopt;
}

bool Cpp_SafeOutputFile::Open(const fs::path& target, const fs::path& modeOf, e_Writer writer,
                              e_Name name) {
    return OpenFile(target, true, modeOf, writer, name);
}

bool Cpp_SafeOutputFile::OpenScratch(const fs::path& target, const fs::path& modeOf,
                                     e_Writer writer, e_Name name) {
    return OpenFile(target, false, modeOf, writer, name);
}

bool Cpp_SafeOutputFile::OpenFile(const fs::path& requested, bool durable, const fs::path& modeOf,
                                  e_Writer writer, e_Name whose) {
    Discard();
    const bool opened = OpenHere(requested, durable, modeOf, writer, whose);
    if (!opened) LetGoOfFolder();
    return opened;
}

void Cpp_SafeOutputFile::LetGoOfFolder() {
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
}

bool Cpp_SafeOutputFile::OpenHere(const fs::path& requested, bool durable, const fs::path& modeOf,
                                  e_Writer writer, e_Name whose) {
    reason_.clear();
    refusedLink_.clear();
    // Nothing of the user's work is begun once the ending writes: its file could not be put in
    // place, and its stream would be one more opened in the ending.
    if (writer == e_Writer::Work && platform::EndingWritingTaken()) {
        reason_ = "the program is ending";
        return false;
    }
    // Absolute, so that a change of the current folder while the file is open does not matter.
    std::error_code ec;
    fs::path target = fs::absolute(requested, ec);
    if (ec) target = requested;
    // A name of the program's own is never followed: anything but a regular file there is left
    // as it is.
    fs::path real = target;
    if (struct stat there{}; whose == e_Name::Own) {
        if (::lstat(target.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
            reason_ = platform::NotRegularWords(there.st_mode);
            return false;
        }
    } else {
        // A name made after the document is followed only through the user's own links, every
        // one on the way looked at once. The file is then made and put in place through the
        // very folder the walk ended in (its descriptor held while the file is open), so that a
        // link put under a name on the way since is not followed.
        platform::LinkWalk walk(target, whose == e_Name::Derived
                                            ? platform::e_LinksFollowed::UsersOwn
                                            : platform::e_LinksFollowed::Anyones);
        if (!walk.Refused().empty()) {
            reason_ = "it is a symbolic link that another user made";
            refusedLink_ = walk.Refused();
            return false;
        }
        if (walk.Error() == ELOOP) {
            reason_ = SystemWords(ELOOP);
            return false;
        }
        real = walk.Path();
        if (whose == e_Name::Derived) {
            if (walk.Folder() < 0) {
                reason_ = SystemWords(walk.Error());
                return false;
            }
            folder_ = walk.TakeFolder();
            real = platform::FolderThroughDescriptor(folder_, walk.FolderNamed()) / walk.Name();
        }
    }

    struct stat old {};
    const bool replacing = ::lstat(real.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // Writing in place would be refused: so is the save.
    if (replacing && ::faccessat(AT_FDCWD, real.c_str(), W_OK, AT_EACCESS) != 0) {
        reason_ = SystemWords(errno);
        return false;
    }
    const fs::path folder = FolderOf(real);
    const std::string name = real.filename().string();
    // A name the folder cannot hold is refused now, not at the rename after the whole write.
    const long longestName = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (name.size() > static_cast<std::size_t>(longestName > 0 ? longestName : 255)) {
        reason_ = SystemWords(ENAMETOOLONG);
        return false;
    }
    platform::RemoveStaleTemporaryFiles(real);
    // Made before the temporary file: a buffer the memory cannot hold leaves no file behind.
    // Not cleared: the stream writes every byte before it sends one. The ending's own files go
    // through a stream made before the ending, with a buffer of its own.
    constexpr std::size_t kBufferSize = 1 << 20;
    if (writer == e_Writer::Work && !buffer_)
        buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    // In the table before the file is made, so that a clean-up in another thread never takes it
    // for one a killed save left; a full table leaves no file behind either.
    const int slot = platform::ClaimFileInProgress();
    if (slot < 0) {
        reason_ = SystemWords(EMFILE);
        return false;
    }

    // The read and write bits the document lacks are never given.
    mode_t withheld = 0;
    if (struct stat source{}; !modeOf.empty() && ::stat(modeOf.c_str(), &source) == 0)
        withheld = 0666 & ~source.st_mode;
    fs::path temp;
    int fd = -1;
    for (int number = 1; fd < 0; ++number) {
        const long named = namingProcess.load();
        temp = folder / platform::TemporaryFileName(
                            name, named != 0 ? named : static_cast<long>(::getpid()), number);
        // A new file gets the usual mode; the mode of a file replaced is set below, before
        // anything is written, so a private file's text is never readable by others. Made only
        // where no name is: a link or a pipe under the name is neither followed nor waited on,
        // and the next name is taken.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    replacing ? 0600 : 0666 & ~withheld);
        if (fd < 0 && (errno != EEXIST || number >= 100)) {
            reason_ = SystemWords(errno);
            platform::FreeFileInProgress(slot);
            return false;
        }
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (replacing) TakeOwnerAndMode(fd, old, withheld);
    struct stat made {};
    ::fstat(fd, &made);
    platform::HoldFileInProgress(slot, platform::FileIdOf(made));
    // A file of the user's work is removed by the ending, which puts none in place.
    const int workSlot = writer == e_Writer::Work
                             ? platform::HoldWorkFile(temp.c_str(), platform::FileIdOf(made))
                             : -1;
    // The ending's own file goes through a stream made before the ending; a file of the work, or
    // one where none of those is free before an ending (with the stream's own buffer), through
    // one of its own.
    const int lent = writer == e_Writer::Ending ? platform::LendStream(fd) : -1;
    file_ = platform::LentStream(lent);
    if (file_ == nullptr && (writer == e_Writer::Work || !platform::EndingBegun())) {
        file_ = ::fdopen(fd, "w");
        if (file_ == nullptr) reason_ = SystemWords(errno);
        if (file_ != nullptr && buffer_) std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferSize);
    } else if (file_ == nullptr) {
        reason_ = "no stream made before the ending is free";
    }
    if (file_ == nullptr) {
        ::close(fd);
        ::unlink(temp.c_str());
        platform::FreeFileInProgress(slot);
        platform::FreeWorkFile(workSlot);
        return false;
    }
    fd_ = fd;
    lent_ = lent;
    // Discard removes the file from here on, should the memory run out below.
    temp_ = std::move(temp);
    tempId_ = platform::FileIdOf(made);
    slot_ = slot;
    workSlot_ = workSlot;
    owner_ = static_cast<long>(::getpid());
    writer_ = writer;
    durable_ = durable;
    requested_ = requested;
    target_ = target;
    final_ = real;
    return true;
}

std::string Cpp_SafeOutputFile::WriteFailureReason() {
    if (file_ == nullptr || !std::ferror(file_)) return {};
    // A lent stream keeps the reason of the first write it refused.
    if (lent_ >= 0) {
        const int error = platform::FlushLentStream(lent_);
        return error > 0 ? SystemWords(error) : std::string();
    }
    // The stream keeps only that a write failed, not why, and the errno of that moment is gone;
    // the text written since is still in its buffer and fails the same way.
    errno = 0;
    std::fflush(file_);
    return errno ? SystemWords(errno) : std::string();
}

namespace {

fs::path AbsolutePath(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute;
}

// Whether name holds the file (not following a last link).
bool NameHolds(const char* name, platform::FileId file) {
    struct stat st {};
    return ::lstat(name, &st) == 0 && platform::FileIdOf(st) == file;
}

// Whether the file was moved from `from` to `to` although the system answered otherwise (a reply
// lost on NFS, the call sent again): from is gone and `to` holds it.
bool WasMoved(const char* from, const char* to, platform::FileId file) {
    struct stat st {};
    if (::lstat(from, &st) == 0 || errno != ENOENT) return false;
    return NameHolds(to, file);
}

// Makes the empty file that holds a name for the text, only where no name is: its identity, or
// the system's error (EEXIST when a name is there). Made by mknod, which opens no descriptor: a
// file system that writes a file out when its last descriptor is let go (a mount of rclone without
// its cache does so after close returns) would otherwise write the empty file over the text
// renamed onto it meanwhile. Where mknod is refused, by an exclusive create.
int MakePlaceholder(const char* to, std::optional<platform::FileId>& made) {
    made.reset();
    struct stat placeholder {};
    if (::mknod(to, S_IFREG | 0600, 0) == 0) {
        if (::lstat(to, &placeholder) == 0 && S_ISREG(placeholder.st_mode) &&
            placeholder.st_size == 0)
            made = platform::FileIdOf(placeholder);
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    const int fd =
        ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    if (::fstat(fd, &placeholder) == 0) made = platform::FileIdOf(placeholder);
    ::close(fd);
    return 0;
}

// The name taken by an empty file of this writer's, made only where no name is, and the text
// renamed over it: where neither a rename that never replaces nor a hard link may be made.
int TakeWithPlaceholder(const char* from, const char* to, platform::FileId file) {
    std::optional<platform::FileId> placeholder;
    if (const int error = MakePlaceholder(to, placeholder); error != 0) {
        // A link made by the step before, whose reply said otherwise.
        if (error == EEXIST && NameHolds(to, file)) {
            ::unlink(from);
            return 0;
        }
        return error;
    }
    if (::rename(from, to) == 0) return 0;
    const int error = errno;
    if (WasMoved(from, to, file)) return 0;
    // Only the placeholder goes: a name that holds another file by now is not this writer's.
    if (placeholder && NameHolds(to, *placeholder)) ::unlink(to);
    return error;
}

// Moves the file from `from` to `to` unless a name is there: 0, or the system's error (EEXIST
// when one is). The name is taken once, and the text is left under that name alone: a move or a
// link that was made although the system answered EEXIST is known by the file that `to` holds.
int RenameWithoutReplacing(const char* from, const char* to, platform::FileId file) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno == EEXIST) return WasMoved(from, to, file) ? 0 : EEXIST;
    // Refused for another reason (a file system without the flag, a kernel without the call, a
    // filter of system calls): a hard link is made only where no name is.
    int error = ::link(from, to) == 0 ? 0 : errno;
    if (error == EEXIST && NameHolds(to, file)) error = 0;
    if (error == 0) {
        ::unlink(from);
        return 0;
    }
    if (error == EEXIST) return EEXIST;
    // Links refused too.
    return TakeWithPlaceholder(from, to, file);
}

// Exchanges the files of two names at once: 0, or the system's error.
int ExchangeFiles(const fs::path& a, const fs::path& b) {
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0 ? 0 : errno;
}

// Whether a file is the one held, its change time aside: a rename, which an exchange is, changes
// that on most file systems.
bool IsHeldFile(const std::optional<FileIdentity>& file, const FileIdentity& held) {
    return file && Cpp_SafeOutputFile::SameFile(*file, held);
}

}  // namespace

// The folder a walk ended in is let go once the file is in place, or not.
bool Cpp_SafeOutputFile::Commit() {
    const bool committed = Finish(nullptr, nullptr);
    LetGoOfFolder();
    return committed;
}

bool Cpp_SafeOutputFile::CommitAsNew(const NewName& newName) {
    const bool committed = Finish(&newName, nullptr);
    LetGoOfFolder();
    return committed;
}

bool Cpp_SafeOutputFile::CommitOver(const FileIdentity& held, const NewName& newName) {
    const bool committed = Finish(&newName, &held);
    LetGoOfFolder();
    return committed;
}

bool Cpp_SafeOutputFile::RefusedAtTheEnding() {
    if (writer_ != e_Writer::Work || !platform::EndingWritingTaken()) return false;
    reason_ = "the program is ending";
    return true;
}

bool Cpp_SafeOutputFile::CloseStream(bool check) {
    errno = 0;
    bool ok = true;
    if (check && lent_ >= 0) {
        if (const int error = platform::FlushLentStream(lent_); error != 0) {
            reason_ = error > 0 ? SystemWords(error) : "the text could not be written";
            ok = false;
        }
    } else if (check) {
        ok = std::fflush(file_) == 0 && !std::ferror(file_);
        if (!ok) reason_ = errno ? SystemWords(errno) : "the text could not be written";
    }
    // On the disk before it takes the target's place: a power cut never leaves a short file.
    if (const int error = ok && check && durable_ ? Sync(fd_) : 0; error != 0) {
        reason_ = SystemWords(error);
        ok = false;
    }
    errno = 0;
    // A lent stream is given back, never closed: only its descriptor is.
    if (lent_ >= 0) platform::GiveBackStream(lent_);
    if ((lent_ >= 0 ? ::close(fd_) : std::fclose(file_)) != 0 && ok && check) {
        reason_ = errno ? SystemWords(errno) : "the file could not be closed";
        ok = false;
    }
    file_ = nullptr;
    fd_ = -1;
    lent_ = -1;
    return ok;
}

bool Cpp_SafeOutputFile::TakeFirstFree(const NewName& newName, int number, fs::path name,
                                       fs::path& taken) {
    for (;; ++number) {
        if (taken.empty()) {
            reason_ = SystemWords(EEXIST);
            return false;
        }
        const int error = RenameWithoutReplacing(temp_.c_str(), name.c_str(), tempId_);
        if (error == 0) {
            final_ = std::move(name);
            return true;
        }
        if (error != EEXIST) {
            reason_ = SystemWords(error);
            return false;
        }
        taken = newName ? newName(number) : fs::path();
        name = AbsolutePath(taken);
    }
}

bool Cpp_SafeOutputFile::TakeHeldPlace(const FileIdentity& held, const NewName& newName,
                                       fs::path& taken) {
    taken = requested_;
    const std::optional<FileIdentity> there = StateOf(target_);
    // Nothing there: the name is free to take, as for a new file.
    if (!there) return TakeFirstFree(newName, 2, target_, taken);
    if (IsHeldFile(there, held) && ExchangeFiles(temp_, target_) == 0) {
        if (IsHeldFile(StateOf(temp_), held)) {
            ::unlink(temp_.c_str());
            final_ = target_;
            return true;
        }
        // Another writer put its file there between the look and the exchange: it goes back.
        if (ExchangeFiles(temp_, target_) != 0) return MoveAsideAfterExchange(newName);
    }
    // The target is not the file held, or may not be exchanged: it is never written over.
    taken = newName ? newName(2) : fs::path();
    return TakeFirstFree(newName, 3, AbsolutePath(taken), taken);
}

bool Cpp_SafeOutputFile::MoveAsideAfterExchange(const NewName& newName) {
    final_ = target_;
    struct stat theirs {};
    if (::lstat(temp_.c_str(), &theirs) != 0) return true;
    int error = EEXIST;
    for (int number = 2; error == EEXIST; ++number) {
        const fs::path name = newName ? newName(number) : fs::path();
        if (name.empty()) break;
        error = RenameWithoutReplacing(temp_.c_str(), AbsolutePath(name).c_str(),
                                       platform::FileIdOf(theirs));
    }
    if (error == 0) return true;
    // No name takes it: it stays under the temporary name, kept from every clean-up while this
    // process runs, and the failure names it.
    platform::HoldFileInProgress(slot_, platform::FileIdOf(theirs));
    reason_ = "another writer's file is left at " + temp_.string() + ": " + SystemWords(error);
    temp_.clear();
    slot_ = -1;
    return false;
}

bool Cpp_SafeOutputFile::SyncFolder() {
    // The rename itself is on the disk once the folder is. A folder the user may not read
    // cannot be asked to flush, and a file system that cannot flush a folder says EINVAL: there
    // is nothing more to do there.
    const int folder = ::open(FolderOf(final_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return true;
    const int error = Sync(folder);
    ::close(folder);
    if (error != 0 && error != EINVAL) {
        reason_ = "the folder could not be flushed to the disk: " + SystemWords(error);
        return false;
    }
    return true;
}

bool Cpp_SafeOutputFile::Finish(const NewName* newName, const FileIdentity* held) {
    committed_.clear();
    if (file_ == nullptr) {
        if (reason_.empty()) reason_ = "the file is not open";
        return false;
    }
    if (owner_ != static_cast<long>(::getpid())) {
        Discard();
        reason_ = "the file was opened by another process";
        return false;
    }
    // Asked again once the text is on the disk, which may take long: the ending may begin then.
    bool ok = !RefusedAtTheEnding();
    ok = CloseStream(ok) && ok && !RefusedAtTheEnding();
    if (ok && beforePlacing_)
        if (std::optional<FileIdentity> state = StateOf(temp_)) {
            state->bytes = bytes_;
            beforePlacing_(*state);
        }
    fs::path taken = requested_;
    if (ok && newName == nullptr) {
        if (::rename(temp_.c_str(), final_.c_str()) != 0) {
            reason_ = SystemWords(errno);
            ok = false;
        }
    } else if (ok && held == nullptr) {
        ok = TakeFirstFree(*newName, 2, target_, taken);
    } else if (ok) {
        ok = TakeHeldPlace(*held, *newName, taken);
    }
    if (!ok && !temp_.empty()) ::unlink(temp_.c_str());
    platform::FreeFileInProgress(slot_);
    platform::FreeWorkFile(workSlot_);
    slot_ = -1;
    workSlot_ = -1;
    temp_.clear();
    if (!ok) return false;
    committed_ = taken;
    return !durable_ || SyncFolder();
}

void Cpp_SafeOutputFile::Discard() {
    // A child that a library forked holds a copy of this object, whose stream shares the file
    // with this process's and whose buffer holds a copy of the text: the child neither sends the
    // copy (fclose would), nor removes the file, nor frees the slot (which a child that shares the
    // memory would free for the parent); it only forgets the file.
    const bool made = owner_ == static_cast<long>(::getpid());
    if (file_ != nullptr && made && lent_ >= 0) {
        platform::GiveBackStream(lent_);
        ::close(fd_);
    } else if (file_ != nullptr && made) {
        std::fclose(file_);
    }
    file_ = nullptr;
    fd_ = -1;
    lent_ = -1;
    if (!temp_.empty()) {
        if (made) ::unlink(temp_.c_str());
        temp_.clear();
    }
    LetGoOfFolder();
    if (made) platform::FreeFileInProgress(slot_);
    if (made) platform::FreeWorkFile(workSlot_);
    slot_ = -1;
    workSlot_ = -1;
}

namespace platform {

fs::path LinkOfAnotherUser(const fs::path& name) {
    return LinkWalk(name, e_LinksFollowed::UsersOwn).Refused();
}

std::string AnotherUsersLinkWords(const fs::path& name, const fs::path& link) {
    if (link == name || link == AbsolutePath(name))
        return name.string() + " is a symbolic link that another user made";
    return name.string() + " leads through " + link.string() +
           ", a symbolic link that another user made";
}

}  // namespace platform
