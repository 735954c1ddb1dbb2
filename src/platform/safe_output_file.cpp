#include "platform/safe_output_file.h"

#include "platform/state_reset.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporarySuffix = ".dravonet-save";
// A folder entry holds at most 255 bytes; a name longer than this is shortened in the temporary
// file's name, leaving room for the dot, the process number, a second number and the suffix.
constexpr std::size_t kLongestName = 222;
constexpr int kMostLinks = 40;

std::function<int(int)>& SyncFunction() {
    static std::function<int(int)> sync = [](int fd) { return ::fsync(fd); };
    return sync;
}

// The temporary files this process is writing now (device and inode): a clean-up leaves them
// alone, whatever path names them.
using FileId = std::pair<std::uint64_t, std::uint64_t>;
// Never destroyed: a file in progress held by an object of static storage (the message
// listing an open left behind, say) leaves the set when that object goes at the program's end,
// whatever the order of the two destructions.
std::set<FileId>& FilesInProgress() {
    static auto* files = new std::set<FileId>;  // NOLINT(cppcoreguidelines-owning-memory)
    return *files;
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

std::string ShortName(const std::string& name) {
    if (name.size() <= kLongestName) return name;
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    std::size_t keep = kLongestName - 9;
    // Not in the middle of a character.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    return name.substr(0, keep) + "~" + hex;
}

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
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

// Whether the temporary file written by pid is no longer being written: its process has ended,
// or the number now belongs to another program. A process this one may not look into counts as
// still writing.
bool IsStale(long pid, const fs::path& file) {
    if (pid == static_cast<long>(::getpid())) {
        struct stat st {};
        return ::stat(file.c_str(), &st) != 0 || FilesInProgress().count(IdOf(st)) == 0;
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
    return text + kTemporarySuffix;
}

int Cpp_SafeOutputFile::RemoveStaleTemporaryFiles(const fs::path& file) {
    std::error_code ec;
    fs::path path = fs::absolute(file, ec);
    if (ec) path = file;
    std::string reason;
    path = FinalTarget(path, reason);
    if (path.empty()) return 0;
    const std::string prefix = "." + ShortName(path.filename().string()) + ".";
    const std::string suffix = kTemporarySuffix;
    int removed = 0;
    for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
            !name.ends_with(suffix))
            continue;
        const std::string middle =
            name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        const std::size_t dash = middle.find('-');
        const std::string pid = middle.substr(0, dash);
        if (!AllDigits(pid) || (dash != std::string::npos && !AllDigits(middle.substr(dash + 1))))
            continue;
        if (pid.size() > 10 || !IsStale(std::stol(pid), it->path())) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

int Cpp_SafeOutputFile::RemoveStaleTemporaryFilesIn(
    const fs::path& folder, const std::function<bool(const std::string&)>& of) {
    const std::string suffix = kTemporarySuffix;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= 1 + suffix.size() || name[0] != '.' || !name.ends_with(suffix)) continue;
        // ".NAME.PID.dravonet-save" or ".NAME.PID-N.dravonet-save".
        const std::string inner = name.substr(1, name.size() - 1 - suffix.size());
        const std::size_t dot = inner.rfind('.');
        if (dot == std::string::npos || dot == 0) continue;
        const std::string number = inner.substr(dot + 1);
        const std::size_t dash = number.find('-');
        const std::string pid = number.substr(0, dash);
        if (!AllDigits(pid) || (dash != std::string::npos && !AllDigits(number.substr(dash + 1))))
            continue;
        if (pid.size() > 10 || !of(inner.substr(0, dot)) || !IsStale(std::stol(pid), it->path()))
            continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

bool Cpp_SafeOutputFile::ProcessHasEnded(long pid) {
    return pid != static_cast<long>(::getpid()) && IsStale(pid, {});
}

void Cpp_SafeOutputFile::SetSyncFunction(std::function<int(int)> sync) {
    if (sync)
        SyncFunction() = std::move(sync);
    else
        SyncFunction() = [](int fd) { return ::fsync(fd); };
}

bool Cpp_SafeOutputFile::Open(const fs::path& target, const fs::path& modeOf) {
    return OpenFile(target, true, modeOf);
}

bool Cpp_SafeOutputFile::OpenScratch(const fs::path& target, const fs::path& modeOf) {
    return OpenFile(target, false, modeOf);
}

bool Cpp_SafeOutputFile::OpenFile(const fs::path& requested, bool durable, const fs::path& modeOf) {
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
    constexpr std::size_t kBufferSize = 1 << 20;
    if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);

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
    file_ = ::fdopen(fd, "w");
    if (file_ == nullptr) {
        reason_ = SystemWords(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferSize);
    // Discard removes the file from here on, should the memory run out below.
    temp_ = std::move(temp);
    tempId_ = IdOf(made);
    durable_ = durable;
    FilesInProgress().insert(tempId_);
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

// Renames from to `to` unless a name is there: 0, or the system's error (EEXIST when one is).
int RenameWithoutReplacing(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that cannot: a hard link is made only where no name is.
    if (::link(from, to) != 0) return errno;
    ::unlink(from);
    return 0;
}

}  // namespace

bool Cpp_SafeOutputFile::Commit() { return Finish(nullptr); }

bool Cpp_SafeOutputFile::CommitAsNew(const std::function<fs::path(int)>& newName) {
    return Finish(&newName);
}

bool Cpp_SafeOutputFile::Finish(const std::function<fs::path(int)>* newName) {
    committed_.clear();
    if (file_ == nullptr) {
        if (reason_.empty()) reason_ = "the file is not open";
        return false;
    }
    errno = 0;
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    if (!ok) reason_ = errno ? SystemWords(errno) : "the text could not be written";
    // On the disk before it takes the target's place: a power cut never leaves a short file.
    if (const int error = ok && durable_ ? Sync(::fileno(file_)) : 0; error != 0) {
        reason_ = SystemWords(error);
        ok = false;
    }
    errno = 0;
    if (std::fclose(file_) != 0 && ok) {
        reason_ = errno ? SystemWords(errno) : "the file could not be closed";
        ok = false;
    }
    file_ = nullptr;
    fs::path taken = requested_;
    if (ok && newName == nullptr) {
        if (::rename(temp_.c_str(), final_.c_str()) != 0) {
            reason_ = SystemWords(errno);
            ok = false;
        }
    } else if (ok) {
        fs::path name = target_;
        for (int number = 2; ok; ++number) {
            const int error = RenameWithoutReplacing(temp_.c_str(), name.c_str());
            if (error == 0) {
                final_ = name;
                break;
            }
            taken = *newName ? (*newName)(number) : fs::path();
            if (error != EEXIST || taken.empty()) {
                reason_ = SystemWords(error);
                ok = false;
                break;
            }
            std::error_code ec;
            name = fs::absolute(taken, ec);
            if (ec) name = taken;
        }
    }
    if (!ok) ::unlink(temp_.c_str());
    FilesInProgress().erase(tempId_);
    temp_.clear();
    if (!ok) return false;
    committed_ = taken;
    if (!durable_) return true;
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

void Cpp_SafeOutputFile::Discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        FilesInProgress().erase(tempId_);
        temp_.clear();
    }
}
