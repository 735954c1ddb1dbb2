#include "support/interposed_file_calls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace {

using Renameat2Call = int (*)(int, const char*, int, const char*, unsigned);
using LinkCall = int (*)(const char*, const char*);
using RenameCall = int (*)(const char*, const char*);
using FlockCall = int (*)(int, int);
using OpenCall = int (*)(const char*, int, ...);
using UnlinkCall = int (*)(const char*);
using StatCall = int (*)(const char*, struct stat*);
using FstatCall = int (*)(int, struct stat*);
using StatfsCall = int (*)(const char*, struct statfs*);
using WriteCall = ssize_t (*)(int, const void*, size_t);
using CloseCall = int (*)(int);
using ReadCall = ssize_t (*)(int, void*, size_t);
using PreadCall = ssize_t (*)(int, void*, size_t, off_t);
using FreadCall = size_t (*)(void*, size_t, size_t, FILE*);
using FgetsCall = char* (*)(char*, int, FILE*);

constinit std::atomic<Renameat2Call> g_libraryRenameat2{nullptr};
constinit std::atomic<LinkCall> g_libraryLink{nullptr};
constinit std::atomic<RenameCall> g_libraryRename{nullptr};
constinit std::atomic<FlockCall> g_libraryFlock{nullptr};
constinit std::atomic<OpenCall> g_libraryOpen{nullptr};
constinit std::atomic<UnlinkCall> g_libraryUnlink{nullptr};
constinit std::atomic<StatCall> g_libraryStat{nullptr};
constinit std::atomic<StatCall> g_libraryLstat{nullptr};
constinit std::atomic<FstatCall> g_libraryFstat{nullptr};
constinit std::atomic<StatfsCall> g_libraryStatfs{nullptr};
constinit std::atomic<WriteCall> g_libraryWrite{nullptr};
constinit std::atomic<CloseCall> g_libraryClose{nullptr};
constinit std::atomic<ReadCall> g_libraryRead{nullptr};
constinit std::atomic<PreadCall> g_libraryPread{nullptr};
constinit std::atomic<PreadCall> g_libraryPread64{nullptr};
constinit std::atomic<FreadCall> g_libraryFread{nullptr};
constinit std::atomic<FreadCall> g_libraryFreadUnlocked{nullptr};
constinit std::atomic<FgetsCall> g_libraryFgets{nullptr};
constinit std::atomic<FgetsCall> g_libraryFgetsUnlocked{nullptr};

// The C library's function of that name, looked up once.
template <typename Call>
Call Library(std::atomic<Call>& kept, const char* name) {
    Call call = kept.load(std::memory_order_acquire);
    if (call == nullptr) {
        call = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
        kept.store(call, std::memory_order_release);
    }
    return call;
}

// Looked up as the program starts, so that no call made later (in a signal handler, in a forked
// child) looks up a name.
const bool g_interposedCallsFound = [] {
    return Library(g_libraryRenameat2, "renameat2") != nullptr &&
           Library(g_libraryLink, "link") != nullptr &&
           Library(g_libraryRename, "rename") != nullptr &&
           Library(g_libraryFlock, "flock") != nullptr &&
           Library(g_libraryOpen, "open") != nullptr &&
           Library(g_libraryUnlink, "unlink") != nullptr &&
           Library(g_libraryStat, "stat") != nullptr &&
           Library(g_libraryLstat, "lstat") != nullptr &&
           Library(g_libraryFstat, "fstat") != nullptr &&
           Library(g_libraryStatfs, "statfs") != nullptr &&
           Library(g_libraryWrite, "write") != nullptr &&
           Library(g_libraryClose, "close") != nullptr &&
           Library(g_libraryRead, "read") != nullptr &&
           Library(g_libraryPread, "pread") != nullptr &&
           Library(g_libraryPread64, "pread64") != nullptr &&
           Library(g_libraryFread, "fread") != nullptr &&
           Library(g_libraryFreadUnlocked, "fread_unlocked") != nullptr &&
           Library(g_libraryFgets, "fgets") != nullptr &&
           Library(g_libraryFgetsUnlocked, "fgets_unlocked") != nullptr;
}();

constexpr unsigned kAny = testsupport::InterposedFileCalls::kAnyFlags;
// The flags values counted one by one: RENAME_NOREPLACE, RENAME_EXCHANGE, RENAME_WHITEOUT and
// their mixes.
constexpr unsigned kCountedFlags = 8;

constinit std::atomic<int> g_renameat2Error{0};
constinit std::atomic<unsigned> g_renameat2ErrorFlags{kAny};
constinit std::atomic<int> g_renameat2LetThrough{0};
constinit std::atomic<bool> g_renameat2MadeButExists{false};
constinit std::atomic<unsigned> g_renameat2MadeButExistsFlags{kAny};
constinit std::atomic<std::function<void()>*> g_beforeRenameat2{nullptr};
constinit std::atomic<unsigned> g_beforeRenameat2Flags{kAny};
// What runs before the next open that makes a file (none: null).
constinit std::atomic<std::function<void()>*> g_beforeCreate{nullptr};
constinit std::atomic<int> g_linkError{0};
constinit std::atomic<bool> g_linkMadeButExists{false};
constinit std::atomic<int> g_renameError{0};
constinit std::atomic<bool> g_lockAsNfs{false};
constinit std::atomic<int> g_flockError{0};
// The flocks still to be refused with g_flockError (INT_MAX: every one).
constinit std::atomic<int> g_flockRefusalsLeft{INT_MAX};
constinit std::atomic<bool> g_locksMandatory{false};
// What a flock refused for a lock another holds answers (0: EWOULDBLOCK, as it is).
constinit std::atomic<int> g_heldLockError{0};
constinit std::atomic<int> g_appendOpenError{0};
// The descriptor whose writes are counted (none: -1).
constinit std::atomic<int> g_countedWrites{-1};
// What a read through a descriptor open for writing answers, and what every read of the file
// named g_unreadableFile answers (0: they pass through).
constinit std::atomic<int> g_writableReadError{0};
constinit std::atomic<int> g_unreadableError{0};
constinit std::atomic<long> g_unreadableFrom{0};
constinit char g_unreadableFile[4096]{};
// The reads still to be interrupted of the file named g_interruptedFile, from the byte
// g_interruptedFrom on.
constinit std::atomic<int> g_interruptionsLeft{0};
constinit std::atomic<long> g_interruptedFrom{0};
constinit char g_interruptedFile[4096]{};
// Whether a read through a descriptor open for writing takes nothing.
constinit std::atomic<bool> g_writableReadsEmpty{false};
// The opens of the file named g_misreadFile still to give descriptors that read otherwise than it
// holds, how they read (nothing, or other bytes), and those descriptors (free: -1).
constinit std::atomic<int> g_misreadOpensLeft{0};
constinit std::atomic<bool> g_misreadsEmpty{false};
// Where those descriptors' reads end short of the file's end, its bytes from there on never read
// (none: -1).
constinit std::atomic<long> g_misreadsCutAt{-1};
constinit char g_misreadFile[4096]{};
constinit std::atomic<int> g_misreadFds[16]{-1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, -1, -1, -1, -1, -1, -1, -1};
// What runs before each read of the file named g_watchedFile (none: null).
constinit std::atomic<std::function<void()>*> g_beforeReads{nullptr};
constinit char g_watchedFile[4096]{};
// The descriptor whose writes are refused (none: -1), and with what.
constinit std::atomic<int> g_refusedWrites{-1};
constinit std::atomic<int> g_writeError{0};
// The files made by an exclusive create while a test plays a file system that writes a file out
// once it is let go: free, being noted, open (their descriptor) or let go empty, with their path.
constexpr int kLateFileFree = 0;
constexpr int kLateFileNoted = 1;
constexpr int kLateFileOpen = 2;
constexpr int kLateFileLetGo = 3;
struct LateFile {
    std::atomic<int> state{kLateFileFree};
    std::atomic<int> fd{-1};
    char path[4096]{};
};
constinit std::atomic<bool> g_writeOutWhenLetGo{false};
constinit LateFile g_lateFiles[16];
// The file that a flock holds while locks are mandatory (device and inode; none: 0 and 0).
constinit std::atomic<std::uint64_t> g_lockedDevice{0};
constinit std::atomic<std::uint64_t> g_lockedInode{0};
constinit std::atomic<int> g_unlinkError{0};
constinit std::atomic<bool> g_unlinkOnlyWhileOpen{false};
// The one path whose unlink is refused (empty: every path).
constinit char g_unlinkOnly[4096]{};
// The folder under which stat and open answer g_unreachableError (none: empty).
constinit std::atomic<int> g_unreachableError{0};
constinit char g_unreachableFolder[4096]{};
// The folder in which a new file is made by no open (O_CREAT) but with g_createError (none: 0).
constinit std::atomic<int> g_createError{0};
constinit char g_createFolder[4096]{};
// The folder under which stat and lstat answer an older change time and another device, and
// statfs another identity of the file system (none: g_shown false).
constinit std::atomic<bool> g_shown{false};
constinit std::atomic<long long> g_shownOlderBy{0};
constinit std::atomic<unsigned long long> g_shownDevice{0};
constinit std::atomic<unsigned long long> g_shownIdentity{0};
constinit char g_shownFolder[4096]{};
// The file (its device and inode) shown as empty: 0 bytes by every stat, nothing by every read
// (none: inode 0).
constinit std::atomic<std::uint64_t> g_emptyDevice{0};
constinit std::atomic<std::uint64_t> g_emptyInode{0};
// The folder that an open of /dev/disk/by-uuid opens instead (none: g_disksNamed false).
constinit std::atomic<bool> g_disksNamed{false};
constinit char g_disksFolder[4096]{};

constinit std::atomic<int> g_renameat2Calls[kCountedFlags + 1]{};  // the last: all
constinit std::atomic<int> g_linkCalls{0};
constinit std::atomic<int> g_renameCalls{0};
constinit std::atomic<int> g_writeCalls{0};
constinit std::atomic<int> g_refusedReads{0};
constinit std::atomic<int> g_interruptedReads{0};

bool FlagsMatch(const std::atomic<unsigned>& set, unsigned flags) {
    const unsigned wanted = set.load();
    return wanted == kAny || wanted == flags;
}

void PassEveryCallThrough() {
    g_renameat2Error = 0;
    g_renameat2ErrorFlags = kAny;
    g_renameat2LetThrough = 0;
    g_renameat2MadeButExists = false;
    g_renameat2MadeButExistsFlags = kAny;
    g_beforeRenameat2 = nullptr;
    g_beforeRenameat2Flags = kAny;
    g_beforeCreate = nullptr;
    g_linkError = 0;
    g_linkMadeButExists = false;
    g_renameError = 0;
    g_lockAsNfs = false;
    g_flockError = 0;
    g_flockRefusalsLeft = INT_MAX;
    g_locksMandatory = false;
    g_heldLockError = 0;
    g_lockedDevice = 0;
    g_lockedInode = 0;
    g_unlinkError = 0;
    g_unlinkOnlyWhileOpen = false;
    g_unreachableError = 0;
    g_createError = 0;
    g_shown = false;
    g_emptyInode = 0;
    g_disksNamed = false;
    g_appendOpenError = 0;
    g_countedWrites = -1;
    g_writableReadError = 0;
    g_unreadableError = 0;
    g_unreadableFrom = 0;
    g_interruptionsLeft = 0;
    g_interruptedFrom = 0;
    g_refusedWrites = -1;
    g_writeError = 0;
    g_writeOutWhenLetGo = false;
    g_writableReadsEmpty = false;
    g_misreadOpensLeft = 0;
    g_misreadsCutAt = -1;
    for (std::atomic<int>& fd : g_misreadFds) fd = -1;
    g_beforeReads = nullptr;
    for (LateFile& late : g_lateFiles) late.state = kLateFileFree;
}

// Whether this process holds the file at path open (a descriptor below 1024 on it).
bool HeldOpen(const char* path) {
    struct stat named {};
    if (Library(g_libraryStat, "stat")(path, &named) != 0) return false;
    for (int fd = 0; fd < 1024; ++fd) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_dev == named.st_dev && st.st_ino == named.st_ino)
            return true;
    }
    return false;
}

// Whether path is folder or a path in it.
bool Under(const char* path, const char* folder) {
    const std::size_t length = std::strlen(folder);
    return std::strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

// The error that a call on path answers while the folder set is away, or 0.
int UnreachableError(const char* path) {
    const int error = g_unreachableError.load();
    if (error == 0 || path == nullptr) return 0;
    return Under(path, g_unreachableFolder) ? error : 0;
}

// A stat's answer for path as the folder set shows it; result passes through.
int Shown(int result, const char* path, struct stat* buffer) {
    if (result != 0 || path == nullptr || !g_shown.load() || !Under(path, g_shownFolder))
        return result;
    constexpr long long kSecond = 1000000000;
    long long changed =
        static_cast<long long>(buffer->st_ctim.tv_sec) * kSecond + buffer->st_ctim.tv_nsec;
    changed -= g_shownOlderBy.load();
    buffer->st_ctim.tv_sec = static_cast<time_t>(changed / kSecond);
    buffer->st_ctim.tv_nsec = static_cast<long>(changed % kSecond);
    if (const unsigned long long device = g_shownDevice.load(); device != 0)
        buffer->st_dev = static_cast<dev_t>(device);
    return result;
}

// A stat's answer for the file shown as empty: 0 bytes; result passes through.
int ShownEmpty(int result, struct stat* buffer) {
    if (result == 0 && g_emptyInode.load() != 0 &&
        static_cast<std::uint64_t>(buffer->st_ino) == g_emptyInode.load() &&
        static_cast<std::uint64_t>(buffer->st_dev) == g_emptyDevice.load() &&
        S_ISREG(buffer->st_mode))
        buffer->st_size = 0;
    return result;
}

int Failed(int error) {
    errno = error;
    return -1;
}

// Whether fd is open on the file that path names now.
bool OnFile(int fd, const char* path) {
    struct stat named {};
    struct stat opened {};
    return Library(g_libraryStat, "stat")(path, &named) == 0 && ::fstat(fd, &opened) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// The position a read through fd starts at: the descriptor's offset (0 where it has none).
long DescriptorPosition(int fd) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    return at < 0 ? 0 : static_cast<long>(at);
}

// The position a stream's read starts at (0 where it has none).
long StreamPosition(FILE* stream) {
    const off_t at = ::ftello(stream);
    return at < 0 ? 0 : static_cast<long>(at);
}

// The error that a read through fd answers as a test set it, or 0 (it passes through); at(), the
// position the read starts at. Counted.
template <typename Position>
int RefusedRead(int fd, const Position& at) {
    if (fd < 0) return 0;
    int error = 0;
    if (const int writable = g_writableReadError.load(); writable != 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        struct stat opened {};
        if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && ::fstat(fd, &opened) == 0 &&
            S_ISREG(opened.st_mode))
            error = writable;
    }
    if (const int unreadable = g_unreadableError.load(); error == 0 && unreadable != 0 &&
                                                         OnFile(fd, g_unreadableFile) &&
                                                         at() >= g_unreadableFrom.load())
        error = unreadable;
    if (error != 0) g_refusedReads.fetch_add(1);
    return error;
}

// Whether a read through fd is to be interrupted as a test set it; at(), the position the read
// starts at. Counted.
template <typename Position>
bool InterruptedRead(int fd, const Position& at) {
    if (fd < 0 || g_interruptionsLeft.load() <= 0 || !OnFile(fd, g_interruptedFile) ||
        at() < g_interruptedFrom.load() || g_interruptionsLeft.fetch_sub(1) <= 0)
        return false;
    g_interruptedReads.fetch_add(1);
    return true;
}

// How a read through fd answers otherwise than the file holds, as a test set it.
enum class e_Misread { None, Nothing, OtherBytes, CutShort };

e_Misread MisreadOf(int fd) {
    if (fd < 0) return e_Misread::None;
    if (g_writableReadsEmpty.load()) {
        const int flags = ::fcntl(fd, F_GETFL);
        struct stat opened {};
        if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && ::fstat(fd, &opened) == 0 &&
            S_ISREG(opened.st_mode))
            return e_Misread::Nothing;
    }
    // Its number, and still that file (a stream's close passes by close).
    for (const std::atomic<int>& misread : g_misreadFds)
        if (misread.load() == fd && OnFile(fd, g_misreadFile))
            return g_misreadsCutAt.load() >= 0 ? e_Misread::CutShort
                   : g_misreadsEmpty.load()    ? e_Misread::Nothing
                                               : e_Misread::OtherBytes;
    return e_Misread::None;
}

// What a read took, its first byte changed.
void ChangeFirstByte(void* data) {
    char& first = *static_cast<char*>(data);
    first = first == 'x' ? 'y' : 'x';
}

// The action set for reads of the watched file, run before a read through fd of it.
void BeforeRead(int fd) {
    std::function<void()>* action = g_beforeReads.load();
    if (action != nullptr && fd >= 0 && OnFile(fd, g_watchedFile)) (*action)();
}

// The error flag of a stream whose read failed with error set, as a failed read(2) of the C
// library's own sets it, so that ferror tells.
void FailStream(FILE* stream, int error) {
    stream->_flags |= _IO_ERR_SEEN;
    errno = error;
}

// A stream's read refused (its error flag set): the error, or 0.
int RefusedStreamRead(FILE* stream) {
    const int error = stream != nullptr ? RefusedRead(::fileno(stream),
                                                      [stream] { return StreamPosition(stream); })
                                        : 0;
    if (error != 0) FailStream(stream, error);
    return error;
}

// A stream's read that takes nothing, as at the file's end (its end flag set), as misread says;
// true when it is so.
bool StreamReadsNothing(e_Misread misread, FILE* stream) {
    if (misread != e_Misread::Nothing) return false;
    stream->_flags |= _IO_EOF_SEEN;
    return true;
}

// Whether a stream's read is to be interrupted.
bool InterruptedStreamRead(FILE* stream) {
    return stream != nullptr &&
           InterruptedRead(::fileno(stream), [stream] { return StreamPosition(stream); });
}

// An interrupted fgets: it takes part of the line into text (half its room at most, never the
// line's end) and fails.
char* InterruptedFgets(char* text, int size, FILE* stream) {
    for (int taken = 0; taken < (size - 1) / 2; ++taken) {
        const int c = getc_unlocked(stream);
        if (c == EOF) break;
        if (c == '\n') {
            ::ungetc(c, stream);
            break;
        }
        text[taken] = static_cast<char>(c);
    }
    FailStream(stream, EINTR);
    return nullptr;
}

// An interrupted fread: it takes half the items by the C library's own and fails.
size_t InterruptedFread(FreadCall library, void* data, size_t size, size_t count, FILE* stream) {
    const size_t taken = count / 2 > 0 ? library(data, size, count / 2, stream) : 0;
    FailStream(stream, EINTR);
    return taken;
}

}  // namespace

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned flags) noexcept {
    g_renameat2Calls[kCountedFlags].fetch_add(1);
    if (flags < kCountedFlags) g_renameat2Calls[flags].fetch_add(1);
    if (FlagsMatch(g_beforeRenameat2Flags, flags)) {
        if (std::function<void()>* action = g_beforeRenameat2.exchange(nullptr)) (*action)();
    }
    if (const int error = g_renameat2Error.load(); error != 0 &&
                                                   FlagsMatch(g_renameat2ErrorFlags, flags) &&
                                                   g_renameat2LetThrough.fetch_sub(1) <= 0)
        return Failed(error);
    const int result =
        Library(g_libraryRenameat2, "renameat2")(fromFolder, from, toFolder, to, flags);
    if (result == 0 && g_renameat2MadeButExists.load() &&
        FlagsMatch(g_renameat2MadeButExistsFlags, flags))
        return Failed(EEXIST);
    return result;
}

extern "C" int link(const char* from, const char* to) noexcept {
    g_linkCalls.fetch_add(1);
    if (const int error = g_linkError.load(); error != 0) return Failed(error);
    const int result = Library(g_libraryLink, "link")(from, to);
    if (result == 0 && g_linkMadeButExists.load()) return Failed(EEXIST);
    return result;
}

extern "C" int rename(const char* from, const char* to) noexcept {
    g_renameCalls.fetch_add(1);
    if (const int error = g_renameError.load(); error != 0) return Failed(error);
    const int result = Library(g_libraryRename, "rename")(from, to);
    // The empty file let go under that name is written out now, over what the rename put there.
    if (result == 0 && g_writeOutWhenLetGo.load())
        for (LateFile& late : g_lateFiles)
            if (late.state.load() == kLateFileLetGo && std::strcmp(late.path, to) == 0) {
                ::truncate(to, 0);
                late.state = kLateFileFree;
            }
    return result;
}

extern "C" int flock(int fd, int operation) noexcept {
    if (const int error = g_flockError.load(); error != 0 && g_flockRefusalsLeft.fetch_sub(1) > 0)
        return Failed(error);
    if (g_lockAsNfs.load() && (operation & LOCK_EX) != 0 &&
        (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY)
        return Failed(EBADF);
    const int result = Library(g_libraryFlock, "flock")(fd, operation);
    if (const int held = g_heldLockError.load(); result != 0 && errno == EWOULDBLOCK && held != 0)
        return Failed(held);
    struct stat st {};
    if (result == 0 && g_locksMandatory.load() && ::fstat(fd, &st) == 0) {
        const bool locks = (operation & LOCK_UN) == 0;
        g_lockedDevice = locks ? static_cast<std::uint64_t>(st.st_dev) : 0;
        g_lockedInode = locks ? static_cast<std::uint64_t>(st.st_ino) : 0;
    }
    return result;
}

extern "C" int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    if ((flags & O_CREAT) != 0)
        if (std::function<void()>* action = g_beforeCreate.exchange(nullptr)) (*action)();
    if (const int error = UnreachableError(path); error != 0) return Failed(error);
    if (const int error = g_appendOpenError.load(); error != 0 && (flags & O_APPEND) != 0)
        return Failed(error);
    if (const int error = g_createError.load();
        error != 0 && (flags & O_CREAT) != 0 && Under(path, g_createFolder))
        return Failed(error);
    struct stat st {};
    if (g_locksMandatory.load() && g_lockedInode.load() != 0 && ::stat(path, &st) == 0 &&
        static_cast<std::uint64_t>(st.st_dev) == g_lockedDevice.load() &&
        static_cast<std::uint64_t>(st.st_ino) == g_lockedInode.load())
        return Failed(EACCES);
    // The disks' names of a test in place of the system's.
    const bool disks = g_disksNamed.load() && std::strcmp(path, "/dev/disk/by-uuid") == 0;
    const int fd = Library(g_libraryOpen, "open")(disks ? g_disksFolder : path, flags, mode);
    if (fd >= 0 && g_misreadOpensLeft.load() > 0 && OnFile(fd, g_misreadFile) &&
        g_misreadOpensLeft.fetch_sub(1) > 0)
        for (std::atomic<int>& misread : g_misreadFds) {
            int free = -1;
            if (misread.compare_exchange_strong(free, fd)) break;
        }
    if (fd >= 0 && g_writeOutWhenLetGo.load() && (flags & O_CREAT) != 0 && (flags & O_EXCL) != 0)
        for (LateFile& late : g_lateFiles) {
            int free = kLateFileFree;
            if (!late.state.compare_exchange_strong(free, kLateFileNoted)) continue;
            std::strncpy(late.path, path, sizeof late.path - 1);
            late.fd = fd;
            late.state = kLateFileOpen;
            break;
        }
    return fd;
}

extern "C" int close(int fd) {
    for (std::atomic<int>& misread : g_misreadFds) {
        int open = fd;
        if (fd >= 0) misread.compare_exchange_strong(open, -1);
    }
    if (fd >= 0 && g_writeOutWhenLetGo.load())
        for (LateFile& late : g_lateFiles) {
            struct stat st {};
            if (late.state.load() != kLateFileOpen || late.fd.load() != fd) continue;
            late.state = ::fstat(fd, &st) == 0 && st.st_size == 0 ? kLateFileLetGo : kLateFileFree;
        }
    return Library(g_libraryClose, "close")(fd);
}

extern "C" int unlink(const char* path) noexcept {
    if (const int error = g_unlinkError.load();
        error != 0 && (g_unlinkOnly[0] == '\0' || std::strcmp(path, g_unlinkOnly) == 0) &&
        (!g_unlinkOnlyWhileOpen.load() || HeldOpen(path)))
        return Failed(error);
    return Library(g_libraryUnlink, "unlink")(path);
}

extern "C" int stat(const char* __restrict path, struct stat* __restrict buffer) noexcept {
    if (const int error = UnreachableError(path); error != 0) return Failed(error);
    return ShownEmpty(Shown(Library(g_libraryStat, "stat")(path, buffer), path, buffer), buffer);
}

extern "C" int lstat(const char* __restrict path, struct stat* __restrict buffer) noexcept {
    if (const int error = UnreachableError(path); error != 0) return Failed(error);
    return ShownEmpty(Shown(Library(g_libraryLstat, "lstat")(path, buffer), path, buffer), buffer);
}

extern "C" int fstat(int fd, struct stat* buffer) noexcept {
    return ShownEmpty(Library(g_libraryFstat, "fstat")(fd, buffer), buffer);
}

extern "C" int statfs(const char* path, struct statfs* buffer) noexcept {
    if (const int error = UnreachableError(path); error != 0) return Failed(error);
    const int result = Library(g_libraryStatfs, "statfs")(path, buffer);
    if (result == 0 && g_shown.load() && Under(path, g_shownFolder))
        if (const unsigned long long identity = g_shownIdentity.load(); identity != 0) {
            buffer->f_fsid.__val[0] = static_cast<int>(static_cast<std::uint32_t>(identity >> 32));
            buffer->f_fsid.__val[1] = static_cast<int>(static_cast<std::uint32_t>(identity));
        }
    return result;
}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    if (fd >= 0 && fd == g_countedWrites.load()) g_writeCalls.fetch_add(1);
    if (const int error = g_writeError.load();
        error != 0 && fd >= 0 && fd == g_refusedWrites.load())
        return Failed(error);
    return Library(g_libraryWrite, "write")(fd, data, size);
}

// A read through fd as the test set it: read() makes the C library's own.
template <typename Read>
ssize_t ReadAsSet(int fd, void* data, const Read& read, const auto& at) {
    BeforeRead(fd);
    if (const int error = RefusedRead(fd, at); error != 0) return Failed(error);
    if (InterruptedRead(fd, at)) return Failed(EINTR);
    const e_Misread misread = MisreadOf(fd);
    if (misread == e_Misread::Nothing) return 0;
    if (struct stat opened{}; g_emptyInode.load() != 0 && ::fstat(fd, &opened) == 0 &&
                              static_cast<std::uint64_t>(opened.st_ino) == g_emptyInode.load() &&
                              static_cast<std::uint64_t>(opened.st_dev) == g_emptyDevice.load())
        return 0;
    const long from = misread == e_Misread::CutShort ? at() : 0;
    const long cut = g_misreadsCutAt.load();
    if (misread == e_Misread::CutShort && from >= cut) return 0;
    ssize_t n = read();
    if (misread == e_Misread::OtherBytes && n > 0) ChangeFirstByte(data);
    // Those past the cut were never read: a read(2) moved the descriptor's offset over them.
    if (misread == e_Misread::CutShort && n > cut - from) {
        if (from + n == DescriptorPosition(fd)) ::lseek(fd, cut, SEEK_SET);
        n = cut - from;
    }
    return n;
}

extern "C" ssize_t read(int fd, void* data, size_t size) {
    return ReadAsSet(
        fd, data, [&] { return Library(g_libraryRead, "read")(fd, data, size); },
        [fd] { return DescriptorPosition(fd); });
}

extern "C" ssize_t pread(int fd, void* data, size_t size, off_t offset) {
    return ReadAsSet(
        fd, data, [&] { return Library(g_libraryPread, "pread")(fd, data, size, offset); },
        [offset] { return static_cast<long>(offset); });
}

extern "C" ssize_t pread64(int fd, void* data, size_t size, off64_t offset) {
    return ReadAsSet(
        fd, data, [&] { return Library(g_libraryPread64, "pread64")(fd, data, size, offset); },
        [offset] { return static_cast<long>(offset); });
}

extern "C" size_t fread(void* __restrict data, size_t size, size_t count, FILE* __restrict stream) {
    if (stream != nullptr) BeforeRead(::fileno(stream));
    if (RefusedStreamRead(stream) != 0) return 0;
    if (stream != nullptr && StreamReadsNothing(MisreadOf(::fileno(stream)), stream)) return 0;
    if (InterruptedStreamRead(stream))
        return InterruptedFread(Library(g_libraryFread, "fread"), data, size, count, stream);
    return Library(g_libraryFread, "fread")(data, size, count, stream);
}

extern "C" size_t fread_unlocked(void* __restrict data, size_t size, size_t count,
                                 FILE* __restrict stream) {
    if (stream != nullptr) BeforeRead(::fileno(stream));
    if (RefusedStreamRead(stream) != 0) return 0;
    if (stream != nullptr && StreamReadsNothing(MisreadOf(::fileno(stream)), stream)) return 0;
    if (InterruptedStreamRead(stream))
        return InterruptedFread(Library(g_libraryFreadUnlocked, "fread_unlocked"), data, size,
                                count, stream);
    return Library(g_libraryFreadUnlocked, "fread_unlocked")(data, size, count, stream);
}

extern "C" char* fgets(char* __restrict text, int size, FILE* __restrict stream) {
    if (stream != nullptr) BeforeRead(::fileno(stream));
    if (RefusedStreamRead(stream) != 0) return nullptr;
    if (stream != nullptr && StreamReadsNothing(MisreadOf(::fileno(stream)), stream))
        return nullptr;
    if (InterruptedStreamRead(stream)) return InterruptedFgets(text, size, stream);
    return Library(g_libraryFgets, "fgets")(text, size, stream);
}

extern "C" char* fgets_unlocked(char* __restrict text, int size, FILE* __restrict stream) {
    if (stream != nullptr) BeforeRead(::fileno(stream));
    if (RefusedStreamRead(stream) != 0) return nullptr;
    if (stream != nullptr && StreamReadsNothing(MisreadOf(::fileno(stream)), stream))
        return nullptr;
    if (InterruptedStreamRead(stream)) return InterruptedFgets(text, size, stream);
    return Library(g_libraryFgetsUnlocked, "fgets_unlocked")(text, size, stream);
}

namespace testsupport {

InterposedFileCalls::InterposedFileCalls() {
    PassEveryCallThrough();
    for (std::atomic<int>& count : g_renameat2Calls) count = 0;
    g_linkCalls = 0;
    g_renameCalls = 0;
    g_writeCalls = 0;
    g_refusedReads = 0;
    g_interruptedReads = 0;
}

InterposedFileCalls::~InterposedFileCalls() { PassEveryCallThrough(); }

void InterposedFileCalls::RefuseRenameat2(int error, unsigned flags, int letThrough) {
    g_renameat2Error = 0;
    g_renameat2ErrorFlags = flags;
    g_renameat2LetThrough = letThrough;
    g_renameat2Error = error;
}

void InterposedFileCalls::Renameat2MadeButAnswersExists(unsigned flags) {
    g_renameat2MadeButExistsFlags = flags;
    g_renameat2MadeButExists = true;
}

void InterposedFileCalls::BeforeNextRenameat2(unsigned flags, std::function<void()> action) {
    g_beforeRenameat2 = nullptr;
    before_ = std::move(action);
    g_beforeRenameat2Flags = flags;
    g_beforeRenameat2 = &before_;
}

void InterposedFileCalls::BeforeNextCreate(std::function<void()> action) {
    g_beforeCreate = nullptr;
    beforeCreate_ = std::move(action);
    g_beforeCreate = &beforeCreate_;
}

void InterposedFileCalls::RefuseLink(int error) { g_linkError = error; }

void InterposedFileCalls::LinkMadeButAnswersExists() { g_linkMadeButExists = true; }

void InterposedFileCalls::RefuseRename(int error) { g_renameError = error; }

void InterposedFileCalls::LockAsNfs() { g_lockAsNfs = true; }

void InterposedFileCalls::RefuseFlock(int error, int times) {
    g_flockError = 0;
    g_flockRefusalsLeft = times < 0 ? INT_MAX : times;
    g_flockError = error;
}

void InterposedFileCalls::AnswerHeldLocksWith(int error) { g_heldLockError = error; }

void InterposedFileCalls::LocksAsMandatory() { g_locksMandatory = true; }

// Copies a path into a fixed buffer that the interposed calls read.
static void KeepPath(const std::filesystem::path& path, char (&kept)[4096]) {
    const std::string text = path.string();
    const std::size_t length = std::min(text.size(), sizeof kept - 1);
    std::memcpy(kept, text.data(), length);
    kept[length] = '\0';
}

void InterposedFileCalls::RefuseUnlink(int error, bool onlyWhileOpen,
                                       const std::filesystem::path& only) {
    g_unlinkError = 0;
    KeepPath(only, g_unlinkOnly);
    g_unlinkOnlyWhileOpen = onlyWhileOpen;
    g_unlinkError = error;
}

void InterposedFileCalls::AnswerUnder(const std::filesystem::path& folder, int error) {
    g_unreachableError = 0;
    if (error == 0) return;
    KeepPath(folder, g_unreachableFolder);
    g_unreachableError = error;
}

void InterposedFileCalls::RefuseCreatingIn(const std::filesystem::path& folder, int error) {
    g_createError = 0;
    if (error == 0) return;
    KeepPath(folder, g_createFolder);
    g_createError = error;
}

void InterposedFileCalls::ShowUnder(const std::filesystem::path& folder, long long olderBy,
                                    unsigned long long device, unsigned long long identity) {
    g_shown = false;
    if (folder.empty()) return;
    KeepPath(folder, g_shownFolder);
    g_shownOlderBy = olderBy;
    g_shownDevice = device;
    g_shownIdentity = identity;
    g_shown = true;
}

void InterposedFileCalls::ShowEmpty(const std::filesystem::path& file) {
    g_emptyInode = 0;
    struct stat st {};
    if (file.empty() || Library(g_libraryStat, "stat")(file.c_str(), &st) != 0) return;
    g_emptyDevice = static_cast<std::uint64_t>(st.st_dev);
    g_emptyInode = static_cast<std::uint64_t>(st.st_ino);
}

void InterposedFileCalls::NameDisksIn(const std::filesystem::path& folder) {
    g_disksNamed = false;
    if (folder.empty()) return;
    KeepPath(folder, g_disksFolder);
    g_disksNamed = true;
}

void InterposedFileCalls::RefuseAppendOpens(int error) { g_appendOpenError = error; }

void InterposedFileCalls::CountWritesTo(int fd) {
    g_countedWrites = fd;
    g_writeCalls = 0;
}

void InterposedFileCalls::WriteOutWhenLetGo() { g_writeOutWhenLetGo = true; }

void InterposedFileCalls::RefuseReadsWhereWritable(int error) { g_writableReadError = error; }

void InterposedFileCalls::EmptyReadsWhereWritable() { g_writableReadsEmpty = true; }

void InterposedFileCalls::MisreadThroughNextOpens(const std::filesystem::path& file, int opens,
                                                  bool empty) {
    g_misreadOpensLeft = 0;
    KeepPath(file, g_misreadFile);
    g_misreadsEmpty = empty;
    g_misreadsCutAt = -1;
    g_misreadOpensLeft = opens;
}

void InterposedFileCalls::CutReadsThroughNextOpens(const std::filesystem::path& file, int opens,
                                                   long cutAt) {
    g_misreadOpensLeft = 0;
    KeepPath(file, g_misreadFile);
    g_misreadsCutAt = cutAt;
    g_misreadOpensLeft = opens;
}

void InterposedFileCalls::BeforeEachReadOf(const std::filesystem::path& file,
                                           std::function<void()> action) {
    g_beforeReads = nullptr;
    KeepPath(file, g_watchedFile);
    beforeReads_ = std::move(action);
    g_beforeReads = &beforeReads_;
}

void InterposedFileCalls::RefuseReadsOf(const std::filesystem::path& file, int error, long from) {
    g_unreadableError = 0;
    if (error == 0) return;
    KeepPath(file, g_unreadableFile);
    g_unreadableFrom = from;
    g_unreadableError = error;
}

void InterposedFileCalls::InterruptReadsOf(const std::filesystem::path& file, int times,
                                           long from) {
    g_interruptionsLeft = 0;
    KeepPath(file, g_interruptedFile);
    g_interruptedFrom = from;
    g_interruptionsLeft = times;
}

void InterposedFileCalls::RefuseWritesTo(int fd, int error) {
    g_writeError = 0;
    g_refusedWrites = fd;
    g_writeError = fd >= 0 ? error : 0;
}

int InterposedFileCalls::Renameat2Calls(unsigned flags) const {
    if (flags == kAnyFlags) return g_renameat2Calls[kCountedFlags];
    return flags < kCountedFlags ? g_renameat2Calls[flags].load() : 0;
}

int InterposedFileCalls::LinkCalls() const { return g_linkCalls; }

int InterposedFileCalls::RenameCalls() const { return g_renameCalls; }

int InterposedFileCalls::WriteCalls() const { return g_writeCalls; }

int InterposedFileCalls::RefusedReads() const { return g_refusedReads; }

int InterposedFileCalls::InterruptedReads() const { return g_interruptedReads; }

}  // namespace testsupport
