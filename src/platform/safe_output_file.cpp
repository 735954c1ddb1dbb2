#include "platform/safe_output_file.h"

#include "platform/ending_state.h"
#include "platform/state_reset.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporarySuffix = ".dravonet-save";
// A folder entry holds at most 255 bytes; a name longer than this is shortened in the temporary
// file's name, leaving room for the dots, the process number, a second number, the machine's code
// and the suffix (39 bytes).
constexpr std::size_t kLongestName = 216;
// The same before the names held the machine: a file of that form is still known.
constexpr std::size_t kLongestOlderName = 222;
// A file in progress of another machine's, or of the older form, whose writer cannot be looked
// into from here, is taken as abandoned once nothing has touched it for this long.
constexpr std::int64_t kAbandonedAfterSeconds = 24 * 60 * 60;
constexpr int kMostLinks = 40;

std::function<int(int)>& SyncFunction() {
    static std::function<int(int)> sync = [](int fd) { return ::fsync(fd); };
    return sync;
}

// The temporary files this process is writing now (device and inode): a clean-up leaves them
// alone, whatever path names them. A fixed table used with atomics only, never allocating and
// never destroyed: the main thread, a thread that writes a recovery file at an ending and a
// signal handler that interrupted either in the middle of a change all use it at once, and a
// file in progress held by an object of static storage leaves it when that object goes at the
// program's end, whatever the order of the destructions.
using FileId = std::pair<std::uint64_t, std::uint64_t>;

struct FileInProgressSlot {
    std::atomic<int> state{0};
    std::atomic<std::uint64_t> device{0};
    std::atomic<std::uint64_t> inode{0};
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

// A slot is free, claimed for a file about to be made (whose device and inode are not known
// yet), or holds a file.
constexpr int kSlotFree = 0;
constexpr int kSlotClaimed = 1;
constexpr int kSlotUsed = 2;
constexpr int kMostFilesInProgress = 256;
constinit FileInProgressSlot g_filesInProgress[kMostFilesInProgress];
// How many files this process has begun: a clean-up that saw it change while it looked at a
// file of this process's leaves the file.
constinit std::atomic<std::uint64_t> g_filesBegun{0};

// Claims a free slot: its number, or -1 when every slot is taken.
int ClaimFileInProgressSlot() {
    g_filesBegun.fetch_add(1);
    for (int i = 0; i < kMostFilesInProgress; ++i) {
        int expected = kSlotFree;
        if (g_filesInProgress[i].state.compare_exchange_strong(expected, kSlotClaimed)) return i;
    }
    return -1;
}

// The claimed slot holds the file from now on.
void FillFileInProgressSlot(int slot, FileId file) {
    g_filesInProgress[slot].device.store(file.first, std::memory_order_relaxed);
    g_filesInProgress[slot].inode.store(file.second, std::memory_order_relaxed);
    g_filesInProgress[slot].state.store(kSlotUsed, std::memory_order_release);
}

void FreeFileInProgressSlot(int slot) {
    if (slot >= 0) g_filesInProgress[slot].state.store(kSlotFree, std::memory_order_release);
}

// Whether the file may be one this process is writing: a slot holds it, or a slot is claimed for
// a file being made (which may be this one, already on the disk). A slot freed and claimed again
// while it is read may give a mix of two files' numbers: that can only keep a file longer, since
// the slot of a file in progress does not change while the file is there.
bool MayBeInProgress(FileId file) {
    for (const FileInProgressSlot& slot : g_filesInProgress) {
        const int state = slot.state.load(std::memory_order_acquire);
        if (state == kSlotClaimed) return true;
        if (state == kSlotUsed && slot.device.load(std::memory_order_relaxed) == file.first &&
            slot.inode.load(std::memory_order_relaxed) == file.second)
            return true;
    }
    return false;
}

FileId IdOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

const platform::StateReset g_reset(platform::ResetPhase::Services,
                                   [] { SyncFunction() = [](int fd) { return ::fsync(fd); }; });

std::string SystemWords(int error) { return std::strerror(error); }

// The file a path names after following every symbolic link; empty (with the reason) for a
// loop of links.
fs::path FinalTarget(fs::path path, std::string& reason) {
    for (int i = 0; i < kMostLinks; ++i) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::error_code ec;
        const fs::path to = fs::read_symlink(path, ec);
        if (ec) return path;
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    reason = SystemWords(ELOOP);
    return {};
}

fs::path FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// A 32-bit FNV-1a code of the text.
std::uint32_t Hash(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

std::string ShortName(const std::string& name, std::size_t longest = kLongestName) {
    if (name.size() <= longest) return name;
    const std::uint32_t hash = Hash(name);
    std::size_t keep = longest - 9;
    // Not in the middle of a character.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    return name.substr(0, keep) + "~" + hex;
}

// The program a process runs, by the name of its file, without the mark of a replaced file.
std::string ProgramOf(const std::string& process) {
    std::error_code ec;
    std::string exe = fs::read_symlink("/proc/" + process + "/exe", ec).filename().string();
    if (ec) return {};
    const std::string replaced = " (deleted)";
    if (exe.ends_with(replaced)) exe.resize(exe.size() - replaced.size());
    return exe;
}

// The first line of a small file; empty when it cannot be read.
std::string FirstLineOf(const char* file) {
    char text[256];
    const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const ssize_t n = ::read(fd, text, sizeof text);
    ::close(fd);
    if (n <= 0) return {};
    const std::string line(text, static_cast<std::size_t>(n));
    return line.substr(0, line.find('\n'));
}

// A writer as a file in progress names it: "PID", "PID-N" (the process's second file of the same
// name at once), each followed by "@MACHINE" where the name holds the machine (empty in the older
// form). False for a name of another form.
bool ParseWriter(const std::string& text, long& pid, std::string& machine) {
    const std::size_t at = text.find('@');
    machine = at == std::string::npos ? std::string() : text.substr(at + 1);
    if (at != std::string::npos &&
        (machine.empty() || machine.size() > 16 ||
         machine.find_first_not_of("0123456789abcdef") != std::string::npos))
        return false;
    const std::string number = text.substr(0, at);
    const std::size_t dash = number.find('-');
    const std::string process = number.substr(0, dash);
    const auto allDigits = [](const std::string& digits) {
        return !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!allDigits(process) || process.size() > 10 ||
        (dash != std::string::npos && !allDigits(number.substr(dash + 1))))
        return false;
    pid = std::stol(process);
    return true;
}

// Whether nothing has touched the file for a day.
bool LooksAbandoned(const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return false;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) - static_cast<std::int64_t>(st.st_mtim.tv_sec) >
           kAbandonedAfterSeconds;
}

// Whether the temporary file written by pid is no longer being written: its process has ended,
// or the number now belongs to another program. A process this one may not look into counts as
// still writing.
bool IsStale(long pid, const fs::path& file) {
    if (pid == static_cast<long>(::getpid())) {
        // One of this process's is stale where no file of its own in progress is: the name is
        // looked at before and after the table, and no file may be begun meanwhile, so that a
        // file that left the name and another begun under it are never taken for each other.
        const std::uint64_t begun = g_filesBegun.load();
        struct stat before {};
        struct stat after {};
        return ::lstat(file.c_str(), &before) == 0 && !MayBeInProgress(IdOf(before)) &&
               ::lstat(file.c_str(), &after) == 0 && IdOf(after) == IdOf(before) &&
               g_filesBegun.load() == begun;
    }
    if (pid <= 0 || pid > INT32_MAX) return true;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
    const std::string theirs = ProgramOf(std::to_string(pid));
    return !theirs.empty() && theirs != ProgramOf("self");
}

int Sync(int fd) {
    if (SyncFunction()(fd) == 0) return 0;
    return errno == 0 ? EIO : errno;
}

}  // namespace

Cpp_SafeOutputFile::~Cpp_SafeOutputFile() { Discard(); }

std::string Cpp_SafeOutputFile::TemporaryFileName(const std::string& name, long pid, int number) {
    std::string text = "." + ShortName(name) + "." + std::to_string(pid);
    if (number > 1) text += "-" + std::to_string(number);
    return text + "@" + MachineCode() + kTemporarySuffix;
}

std::string Cpp_SafeOutputFile::MachineCode() {
    // Looked up each time: a child may be in a pid namespace of its own (a container's).
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    std::string machine = FirstLineOf("/etc/machine-id");
    if (machine.empty()) machine = FirstLineOf("/var/lib/dbus/machine-id");
    struct stat ns {};
    ::stat("/proc/self/ns/pid", &ns);
    char code[9];
    std::snprintf(
        code, sizeof code, "%08x",
        static_cast<unsigned>(Hash(std::string(host) + "\n" + machine + "\n" +
                                   std::to_string(ns.st_dev) + ":" + std::to_string(ns.st_ino))));
    return code;
}

bool Cpp_SafeOutputFile::WriterHasEnded(const std::string& writer, const fs::path& file) {
    long pid = 0;
    std::string machine;
    if (!ParseWriter(writer, pid, machine)) return false;
    if (machine != MachineCode()) return LooksAbandoned(file);
    return pid != static_cast<long>(::getpid()) && IsStale(pid, {});
}

namespace {

// Whether the temporary file, whose writer its name gives as writer, is no longer written.
bool IsLeftBehind(const std::string& writer, const fs::path& file, const std::string& machine) {
    long pid = 0;
    std::string itsMachine;
    if (!ParseWriter(writer, pid, itsMachine)) return false;
    if (itsMachine != machine) return LooksAbandoned(file);
    return IsStale(pid, file);
}

}  // namespace

int Cpp_SafeOutputFile::RemoveStaleTemporaryFiles(const fs::path& file) {
    std::error_code ec;
    fs::path path = fs::absolute(file, ec);
    if (ec) path = file;
    std::string reason;
    path = FinalTarget(path, reason);
    if (path.empty()) return 0;
    // A long name is shortened as the file's own machine's build named it.
    const std::string prefixes[] = {"." + ShortName(path.filename().string()) + ".",
                                    "." + ShortName(path.filename().string(), kLongestOlderName) +
                                        "."};
    const std::string suffix = kTemporarySuffix;
    const std::string machine = MachineCode();
    int removed = 0;
    for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const std::string& prefix : prefixes) {
            if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
                !name.ends_with(suffix))
                continue;
            const std::string writer =
                name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
            std::error_code removeError;
            if (IsLeftBehind(writer, it->path(), machine) && fs::remove(it->path(), removeError))
                ++removed;
            break;
        }
    }
    return removed;
}

int Cpp_SafeOutputFile::RemoveStaleTemporaryFilesIn(
    const fs::path& folder, const std::function<bool(const std::string&)>& of) {
    const std::string suffix = kTemporarySuffix;
    const std::string machine = MachineCode();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= 1 + suffix.size() || name[0] != '.' || !name.ends_with(suffix)) continue;
        // ".NAME.PID@MACHINE.dravonet-save" or ".NAME.PID-N@MACHINE.dravonet-save" (without
        // "@MACHINE" in the older form).
        const std::string inner = name.substr(1, name.size() - 1 - suffix.size());
        const std::size_t dot = inner.rfind('.');
        if (dot == std::string::npos || dot == 0) continue;
        if (!of(inner.substr(0, dot)) || !IsLeftBehind(inner.substr(dot + 1), it->path(), machine))
            continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

void Cpp_SafeOutputFile::SetSyncFunction(std::function<int(int)> sync) {
    if (sync)
        SyncFunction() = std::move(sync);
    else
        SyncFunction() = [](int fd) { return ::fsync(fd); };
}

namespace {

Cpp_SafeOutputFile::s_FileState StateFrom(const struct stat& st) {
    constexpr std::int64_t kNanoseconds = 1000000000;
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * kNanoseconds + st.st_mtim.tv_nsec,
            static_cast<std::int64_t>(st.st_ctim.tv_sec) * kNanoseconds + st.st_ctim.tv_nsec};
}

}  // namespace

std::optional<Cpp_SafeOutputFile::s_FileState> Cpp_SafeOutputFile::StateOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return StateFrom(st);
}

std::optional<Cpp_SafeOutputFile::s_FileState> Cpp_SafeOutputFile::StateOf(const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return std::nullopt;
    return StateFrom(st);
}

bool Cpp_SafeOutputFile::Open(const fs::path& target, const fs::path& modeOf, e_Writer writer) {
    return OpenFile(target, true, modeOf, writer);
}

bool Cpp_SafeOutputFile::OpenScratch(const fs::path& target, const fs::path& modeOf,
                                     e_Writer writer) {
    return OpenFile(target, false, modeOf, writer);
}

bool Cpp_SafeOutputFile::OpenFile(const fs::path& requested, bool durable, const fs::path& modeOf,
                                  e_Writer writer) {
    Discard();
    reason_.clear();
    // Absolute, so that a change of the current folder while the file is open does not matter.
    std::error_code ec;
    fs::path target = fs::absolute(requested, ec);
    if (ec) target = requested;
    const fs::path real = FinalTarget(target, reason_);
    if (real.empty()) return false;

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
    RemoveStaleTemporaryFiles(real);
    // Made before the temporary file: a buffer the memory cannot hold leaves no file behind.
    // Not cleared: the stream writes every byte before it sends one.
    constexpr std::size_t kBufferSize = 1 << 20;
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    // In the table before the file is made, so that a clean-up in another thread never takes it
    // for one a killed save left; a full table leaves no file behind either.
    const int slot = ClaimFileInProgressSlot();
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
        temp = folder / TemporaryFileName(name, static_cast<long>(::getpid()), number);
        // A new file gets the usual mode; the mode of a file replaced is set below, before
        // anything is written, so a private file's text is never readable by others.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    replacing ? 0600 : 0666 & ~withheld);
        if (fd < 0 && (errno != EEXIST || number >= 100)) {
            reason_ = SystemWords(errno);
            FreeFileInProgressSlot(slot);
            return false;
        }
    }
    if (replacing) {
        // Owner and group only where the process may (the owner needs privilege, the group
        // membership); else the file becomes the user's.
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
            ::fchown(fd, old.st_uid, old.st_gid) != 0 &&
            ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Neither may be given: the file becomes the user's.
        }
        ::fchmod(fd, old.st_mode & 07777 & ~withheld);
    }
    struct stat made {};
    ::fstat(fd, &made);
    FillFileInProgressSlot(slot, IdOf(made));
    file_ = ::fdopen(fd, "w");
    if (file_ == nullptr) {
        reason_ = SystemWords(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        FreeFileInProgressSlot(slot);
        return false;
    }
    std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferSize);
    // Discard removes the file from here on, should the memory run out below.
    temp_ = std::move(temp);
    tempId_ = IdOf(made);
    slot_ = slot;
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
bool NameHolds(const char* name, FileId file) {
    struct stat st {};
    return ::lstat(name, &st) == 0 && IdOf(st) == file;
}

// Whether the file was moved from `from` to `to` although the system answered otherwise (a reply
// lost on NFS, the call sent again): from is gone and `to` holds it.
bool WasMoved(const char* from, const char* to, FileId file) {
    struct stat st {};
    if (::lstat(from, &st) == 0 || errno != ENOENT) return false;
    return NameHolds(to, file);
}

// Makes the empty file that holds a name for the text, only where no name is: its identity, or
// the system's error (EEXIST when a name is there). Made by mknod, which opens no descriptor: a
// file system that writes a file out when its last descriptor is let go (a mount of rclone without
// its cache does so after close returns) would otherwise write the empty file over the text
// renamed onto it meanwhile. Where mknod is refused, by an exclusive create.
int MakePlaceholder(const char* to, std::optional<FileId>& made) {
    made.reset();
    struct stat placeholder {};
    if (::mknod(to, S_IFREG | 0600, 0) == 0) {
        if (::lstat(to, &placeholder) == 0 && S_ISREG(placeholder.st_mode) &&
            placeholder.st_size == 0)
            made = IdOf(placeholder);
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    if (::fstat(fd, &placeholder) == 0) made = IdOf(placeholder);
    ::close(fd);
    return 0;
}

// The name taken by an empty file of this writer's, made only where no name is, and the text
// renamed over it: where neither a rename that never replaces nor a hard link may be made.
int TakeWithPlaceholder(const char* from, const char* to, FileId file) {
    std::optional<FileId> placeholder;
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
int RenameWithoutReplacing(const char* from, const char* to, FileId file) {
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
bool IsHeldFile(const std::optional<Cpp_SafeOutputFile::s_FileState>& file,
                const Cpp_SafeOutputFile::s_FileState& held) {
    return file && file->device == held.device && file->inode == held.inode &&
           file->size == held.size && file->modified == held.modified;
}

}  // namespace

bool Cpp_SafeOutputFile::Commit() { return Finish(nullptr, nullptr); }

bool Cpp_SafeOutputFile::CommitAsNew(const NewName& newName) { return Finish(&newName, nullptr); }

bool Cpp_SafeOutputFile::CommitOver(const s_FileState& held, const NewName& newName) {
    return Finish(&newName, &held);
}

bool Cpp_SafeOutputFile::RefusedAtTheEnding() {
    if (writer_ != e_Writer::Work || !platform::EndingWritingTaken()) return false;
    reason_ = "the program is ending";
    return true;
}

bool Cpp_SafeOutputFile::CloseStream(bool check) {
    errno = 0;
    bool ok = !check || (std::fflush(file_) == 0 && !std::ferror(file_));
    if (!ok) reason_ = errno ? SystemWords(errno) : "the text could not be written";
    // On the disk before it takes the target's place: a power cut never leaves a short file.
    if (const int error = ok && check && durable_ ? Sync(::fileno(file_)) : 0; error != 0) {
        reason_ = SystemWords(error);
        ok = false;
    }
    errno = 0;
    if (std::fclose(file_) != 0 && ok && check) {
        reason_ = errno ? SystemWords(errno) : "the file could not be closed";
        ok = false;
    }
    file_ = nullptr;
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

bool Cpp_SafeOutputFile::TakeHeldPlace(const s_FileState& held, const NewName& newName,
                                       fs::path& taken) {
    taken = requested_;
    const std::optional<s_FileState> there = StateOf(target_);
    // Nothing there: the name is free to take, as for a new file.
    if (!there) return TakeFirstFree(newName, 2, target_, taken);
    if (*there == held && ExchangeFiles(temp_, target_) == 0) {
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
        error = RenameWithoutReplacing(temp_.c_str(), AbsolutePath(name).c_str(), IdOf(theirs));
    }
    if (error == 0) return true;
    // No name takes it: it stays under the temporary name, kept from every clean-up while this
    // process runs, and the failure names it.
    g_filesInProgress[slot_].state.store(kSlotClaimed, std::memory_order_relaxed);
    FillFileInProgressSlot(slot_, IdOf(theirs));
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

bool Cpp_SafeOutputFile::Finish(const NewName* newName, const s_FileState* held) {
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
    FreeFileInProgressSlot(slot_);
    slot_ = -1;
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
    if (file_ != nullptr) {
        if (made) std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        if (made) ::unlink(temp_.c_str());
        temp_.clear();
    }
    if (made) FreeFileInProgressSlot(slot_);
    slot_ = -1;
}
