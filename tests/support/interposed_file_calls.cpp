#include "support/interposed_file_calls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <utility>

namespace {

using Renameat2Call = int (*)(int, const char*, int, const char*, unsigned);
using LinkCall = int (*)(const char*, const char*);
using RenameCall = int (*)(const char*, const char*);
using FlockCall = int (*)(int, int);
using OpenCall = int (*)(const char*, int, ...);
using WriteCall = ssize_t (*)(int, const void*, size_t);

constinit std::atomic<Renameat2Call> g_libraryRenameat2{nullptr};
constinit std::atomic<LinkCall> g_libraryLink{nullptr};
constinit std::atomic<RenameCall> g_libraryRename{nullptr};
constinit std::atomic<FlockCall> g_libraryFlock{nullptr};
constinit std::atomic<OpenCall> g_libraryOpen{nullptr};
constinit std::atomic<WriteCall> g_libraryWrite{nullptr};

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
           Library(g_libraryOpen, "open") != nullptr && Library(g_libraryWrite, "write") != nullptr;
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
constinit std::atomic<int> g_linkError{0};
constinit std::atomic<bool> g_linkMadeButExists{false};
constinit std::atomic<int> g_renameError{0};
constinit std::atomic<bool> g_lockAsNfs{false};
constinit std::atomic<int> g_flockError{0};
constinit std::atomic<bool> g_locksMandatory{false};
constinit std::atomic<int> g_appendOpenError{0};
// The descriptor whose writes are counted (none: -1).
constinit std::atomic<int> g_countedWrites{-1};
// The file that a flock holds while locks are mandatory (device and inode; none: 0 and 0).
constinit std::atomic<std::uint64_t> g_lockedDevice{0};
constinit std::atomic<std::uint64_t> g_lockedInode{0};

constinit std::atomic<int> g_renameat2Calls[kCountedFlags + 1]{};  // the last: all
constinit std::atomic<int> g_linkCalls{0};
constinit std::atomic<int> g_renameCalls{0};
constinit std::atomic<int> g_writeCalls{0};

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
    g_linkError = 0;
    g_linkMadeButExists = false;
    g_renameError = 0;
    g_lockAsNfs = false;
    g_flockError = 0;
    g_locksMandatory = false;
    g_lockedDevice = 0;
    g_lockedInode = 0;
    g_appendOpenError = 0;
    g_countedWrites = -1;
}

int Failed(int error) {
    errno = error;
    return -1;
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
    return Library(g_libraryRename, "rename")(from, to);
}

extern "C" int flock(int fd, int operation) noexcept {
    if (const int error = g_flockError.load(); error != 0) return Failed(error);
    if (g_lockAsNfs.load() && (operation & LOCK_EX) != 0 &&
        (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY)
        return Failed(EBADF);
    const int result = Library(g_libraryFlock, "flock")(fd, operation);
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
    if (const int error = g_appendOpenError.load(); error != 0 && (flags & O_APPEND) != 0)
        return Failed(error);
    struct stat st {};
    if (g_locksMandatory.load() && g_lockedInode.load() != 0 && ::stat(path, &st) == 0 &&
        static_cast<std::uint64_t>(st.st_dev) == g_lockedDevice.load() &&
        static_cast<std::uint64_t>(st.st_ino) == g_lockedInode.load())
        return Failed(EACCES);
    return Library(g_libraryOpen, "open")(path, flags, mode);
}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    if (fd >= 0 && fd == g_countedWrites.load()) g_writeCalls.fetch_add(1);
    return Library(g_libraryWrite, "write")(fd, data, size);
}

namespace testsupport {

InterposedFileCalls::InterposedFileCalls() {
    PassEveryCallThrough();
    for (std::atomic<int>& count : g_renameat2Calls) count = 0;
    g_linkCalls = 0;
    g_renameCalls = 0;
    g_writeCalls = 0;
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

void InterposedFileCalls::RefuseLink(int error) { g_linkError = error; }

void InterposedFileCalls::LinkMadeButAnswersExists() { g_linkMadeButExists = true; }

void InterposedFileCalls::RefuseRename(int error) { g_renameError = error; }

void InterposedFileCalls::LockAsNfs() { g_lockAsNfs = true; }

void InterposedFileCalls::RefuseFlock(int error) { g_flockError = error; }

void InterposedFileCalls::LocksAsMandatory() { g_locksMandatory = true; }

void InterposedFileCalls::RefuseAppendOpens(int error) { g_appendOpenError = error; }

void InterposedFileCalls::CountWritesTo(int fd) {
    g_countedWrites = fd;
    g_writeCalls = 0;
}

int InterposedFileCalls::Renameat2Calls(unsigned flags) const {
    if (flags == kAnyFlags) return g_renameat2Calls[kCountedFlags];
    return flags < kCountedFlags ? g_renameat2Calls[flags].load() : 0;
}

int InterposedFileCalls::LinkCalls() const { return g_linkCalls; }

int InterposedFileCalls::RenameCalls() const { return g_renameCalls; }

int InterposedFileCalls::WriteCalls() const { return g_writeCalls; }

}  // namespace testsupport
