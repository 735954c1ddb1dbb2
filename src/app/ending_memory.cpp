#include "app/ending_memory.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace app {

namespace {

// Enough for the writing of the recovery file of a problem of 1e5 points (a quarter of it is),
// also by the fatal ending's memory, whose blocks are rounded up to powers of two.
constexpr std::size_t kReserveBytes = std::size_t{4} << 20;
void* recoveryReserve = MAP_FAILED;

}  // namespace

void SetAsideRecoveryReserve() {
    // Address space only: nothing is touched.
    recoveryReserve = ::mmap(nullptr, kReserveBytes, PROT_NONE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
}

void ReleaseRecoveryReserve() {
    if (recoveryReserve == MAP_FAILED) return;
    ::munmap(recoveryReserve, kReserveBytes);
    recoveryReserve = MAP_FAILED;
}

void* TakeRecoveryReserve(std::size_t& bytes) {
    bytes = kReserveBytes;
    void* taken = recoveryReserve == MAP_FAILED ? nullptr : recoveryReserve;
    recoveryReserve = MAP_FAILED;
    return taken;
}

}  // namespace app

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DRAVONET_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
#define DRAVONET_SANITIZED_ALLOCATOR 1
#endif
#endif

namespace app {

#if defined(DRAVONET_SANITIZED_ALLOCATOR)

void UseEndingMemoryInThisThread(void* reserve, std::size_t bytes) {
    if (reserve != nullptr) ::munmap(reserve, bytes);
}

void StopUsingEndingMemoryInThisThread() {}

unsigned long EndingMemoryServed() { return 0; }

bool UsesEndingMemoryInThisThread() { return false; }

bool EndingMemoryReplacesTheAllocator() { return false; }

int ForkWithTheEndingMemoryWhole() { return ::_Fork(); }

}  // namespace app

#else

// The allocator below stands in for the C library's by its names (malloc, free, ...) and calls it
// by the names glibc keeps for a replacement (__libc_malloc, ...): glibc's alone.
#if !defined(__GLIBC__)
#error "The ending's memory replaces the C library's allocator as glibc allows: glibc only."
#endif

// A namespace of its own: the unity build joins this file with others.
namespace ending_memory {
namespace {

// Every block starts 16 bytes before the address handed out, with a mark and what the block
// is: a room of its class, or a mapping of its own (its length).
struct s_Head {
    std::uint64_t mark;
    std::uint64_t what;
};
static_assert(sizeof(s_Head) == 16);
constexpr std::uint64_t kMark = 0x6472617665e0e7d1ULL;
constexpr std::uint64_t kWhatKey = 0x5bd1e9955bd1e995ULL;
constexpr std::uint64_t kOwnMapping = std::uint64_t{1} << 62;
constexpr std::size_t kPage = 4096;
// Class k holds blocks of 32 << k bytes, head included: up to 64 MB.
constexpr int kClasses = 22;
// A new room is at least this big.
constexpr std::size_t kRoomBytes = std::size_t{8} << 20;

// Set once a thread is given the ending's memory; the threads that use it.
std::atomic<bool> inUse{false};
// The thread of the ending, the threads that write its places (app/recovery_file.h) and its
// helpers (app/ending_helpers.h).
std::atomic<pthread_t> users[16] = {};
std::atomic<unsigned long> served{0};
// The rooms and lists are one thread's at a time.
std::atomic_flag busy = ATOMIC_FLAG_INIT;
char* room = nullptr;
char* roomEnd = nullptr;
void* freeBlocks[kClasses] = {};

bool ThisThreadUsesIt() {
    if (!inUse.load(std::memory_order_acquire)) return false;
    const pthread_t self = pthread_self();
    for (const auto& user : users)
        if (pthread_equal(user.load(std::memory_order_relaxed), self) != 0) return true;
    return false;
}

s_Head* HeadOf(void* p) { return static_cast<s_Head*>(p) - 1; }

// The mapping of a block of its own: it starts on the page of the block's head.
char* MappingOf(void* p) {
    char* head = reinterpret_cast<char*>(HeadOf(p));
    return head - (reinterpret_cast<std::uintptr_t>(head) & (kPage - 1));
}

bool IsEndingBlock(void* p) {
    const s_Head* head = HeadOf(p);
    if (head->mark != kMark) return false;
    const std::uint64_t what = head->what ^ kWhatKey;
    return what < kClasses || ((what & kOwnMapping) != 0 && (what & (kPage - 1)) == 0);
}

class s_Busy {
public:
    s_Busy() {
        while (busy.test_and_set(std::memory_order_acquire)) {}
    }
    ~s_Busy() { busy.clear(std::memory_order_release); }
    s_Busy(const s_Busy&) = delete;
    s_Busy& operator=(const s_Busy&) = delete;
};

void* Map(std::size_t bytes) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// A block of its own mapping, the address handed out aligned to align (at most a page).
void* OwnMapping(std::size_t n, std::size_t align) {
    const std::size_t offset = align <= sizeof(s_Head) ? sizeof(s_Head) : kPage;
    if (n > (std::size_t{1} << 46)) return nullptr;
    const std::size_t length = RoundUp(n + offset, kPage);
    char* base = static_cast<char*>(Map(length));
    if (base == nullptr) return nullptr;
    void* p = base + offset;
    *HeadOf(p) = {kMark, (length | kOwnMapping) ^ kWhatKey};
    return p;
}

void* Allocate(std::size_t n, std::size_t align = sizeof(s_Head)) {
    served.fetch_add(1, std::memory_order_relaxed);
    if (align > kPage) return nullptr;
    if (align > sizeof(s_Head)) return OwnMapping(n, align);
    int k = 0;
    while (k < kClasses && (std::size_t{32} << k) - sizeof(s_Head) < n) ++k;
    if (k == kClasses) return OwnMapping(n, align);
    const s_Busy lock;
    if (void* p = freeBlocks[k]) {
        freeBlocks[k] = *static_cast<void**>(p);
        return p;
    }
    const std::size_t size = std::size_t{32} << k;
    if (room == nullptr || static_cast<std::size_t>(roomEnd - room) < size) {
        std::size_t length = size > kRoomBytes ? size : kRoomBytes;
        char* fresh = static_cast<char*>(Map(length));
        if (fresh == nullptr) fresh = static_cast<char*>(Map(length = size));
        if (fresh == nullptr) return nullptr;
        room = fresh;
        roomEnd = fresh + length;
    }
    void* p = room + sizeof(s_Head);
    room += size;
    *HeadOf(p) = {kMark, static_cast<std::uint64_t>(k) ^ kWhatKey};
    return p;
}

void Free(void* p) {
    served.fetch_add(1, std::memory_order_relaxed);
    const std::uint64_t what = HeadOf(p)->what ^ kWhatKey;
    if ((what & kOwnMapping) != 0) {
        ::munmap(MappingOf(p), what & ~kOwnMapping);
        return;
    }
    const s_Busy lock;
    *static_cast<void**>(p) = freeBlocks[what];
    freeBlocks[what] = p;
}

std::size_t SizeOf(void* p) {
    const std::uint64_t what = HeadOf(p)->what ^ kWhatKey;
    if ((what & kOwnMapping) != 0)
        return (what & ~kOwnMapping) -
               static_cast<std::size_t>(static_cast<char*>(p) - MappingOf(p));
    return (std::size_t{32} << what) - sizeof(s_Head);
}

}  // namespace
}  // namespace ending_memory

void UseEndingMemoryInThisThread(void* reserve, std::size_t bytes) {
    using namespace ending_memory;
    {
        const s_Busy lock;
        if (reserve != nullptr && room == nullptr &&
            ::mprotect(reserve, bytes, PROT_READ | PROT_WRITE) == 0) {
            room = static_cast<char*>(reserve);
            roomEnd = room + bytes;
        } else if (reserve != nullptr) {
            ::munmap(reserve, bytes);
        }
    }
    const pthread_t self = pthread_self();
    for (auto& user : users) {
        if (pthread_equal(user.load(), self) != 0) break;
        pthread_t none{};
        if (user.compare_exchange_strong(none, self)) break;
    }
    inUse.store(true, std::memory_order_release);
}

void StopUsingEndingMemoryInThisThread() {
    using namespace ending_memory;
    const pthread_t self = pthread_self();
    for (auto& user : users)
        if (pthread_equal(user.load(), self) != 0) user.store(pthread_t{});
}

unsigned long EndingMemoryServed() { return ending_memory::served.load(std::memory_order_relaxed); }

bool UsesEndingMemoryInThisThread() { return ending_memory::ThisThreadUsesIt(); }

bool EndingMemoryReplacesTheAllocator() { return true; }

int ForkWithTheEndingMemoryWhole() {
    const ending_memory::s_Busy lock;
    const int pid = ::_Fork();
    return pid;
}

}  // namespace app

// The C library's own allocator, under the names it keeps for a replacement to call.
extern "C" {
void* __libc_malloc(std::size_t size);                       // NOLINT(bugprone-reserved-identifier)
void __libc_free(void* p);                                   // NOLINT(bugprone-reserved-identifier)
void* __libc_calloc(std::size_t count, std::size_t size);    // NOLINT(bugprone-reserved-identifier)
void* __libc_realloc(void* p, std::size_t size);             // NOLINT(bugprone-reserved-identifier)
void* __libc_memalign(std::size_t align, std::size_t size);  // NOLINT(bugprone-reserved-identifier)
}

namespace app::ending_memory {
namespace {
// A block of the C library's allocator freed by a thread of the ending stays as it is: its
// arena's lock may be held.
void FreeAny(void* p) {
    if (IsEndingBlock(p)) {
        // One freed by another thread stays: the lists are the ending thread's.
        if (ThisThreadUsesIt()) Free(p);
        return;
    }
    if (!ThisThreadUsesIt()) __libc_free(p);
}
}  // namespace
}  // namespace app::ending_memory

extern "C" {

namespace em = app::ending_memory;

void* malloc(std::size_t size) noexcept {
    if (em::ThisThreadUsesIt()) {
        void* p = em::Allocate(size);
        if (p == nullptr) errno = ENOMEM;
        return p;
    }
    return __libc_malloc(size);
}

void free(void* p) noexcept {
    if (p == nullptr) return;
    if (!em::inUse.load(std::memory_order_acquire)) {
        __libc_free(p);
        return;
    }
    em::FreeAny(p);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    if (!em::ThisThreadUsesIt()) return __libc_calloc(count, size);
    if (size != 0 && count > static_cast<std::size_t>(-1) / size) {
        errno = ENOMEM;
        return nullptr;
    }
    void* p = em::Allocate(count * size);
    if (p == nullptr)
        errno = ENOMEM;
    else
        std::memset(p, 0, count * size);
    return p;
}

void* realloc(void* p, std::size_t size) noexcept {
    if (!em::ThisThreadUsesIt()) {
        if (p != nullptr && em::inUse.load(std::memory_order_acquire) && em::IsEndingBlock(p)) {
            // A block of the ending's grown by another thread: a copy of the allocator's.
            void* grown = __libc_malloc(size);
            if (grown != nullptr) {
                const std::size_t old = em::SizeOf(p);
                std::memcpy(grown, p, old < size ? old : size);
            }
            return grown;
        }
        return __libc_realloc(p, size);
    }
    if (p == nullptr) return malloc(size);
    const bool ours = em::IsEndingBlock(p);
    const std::size_t old = ours ? em::SizeOf(p) : ::malloc_usable_size(p);
    if (ours && old >= size && size != 0) return p;
    void* grown = em::Allocate(size);
    if (grown == nullptr) {
        errno = ENOMEM;
        return nullptr;
    }
    std::memcpy(grown, p, old < size ? old : size);
    em::FreeAny(p);
    return grown;
}

void* memalign(std::size_t align, std::size_t size) noexcept {
    if (!em::ThisThreadUsesIt()) return __libc_memalign(align, size);
    void* p = em::Allocate(size, align);
    if (p == nullptr) errno = ENOMEM;
    return p;
}

void* aligned_alloc(std::size_t align, std::size_t size) noexcept { return memalign(align, size); }

int posix_memalign(void** out, std::size_t align, std::size_t size) noexcept {
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return EINVAL;
    const int saved = errno;
    void* p = memalign(align, size);
    errno = saved;
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"

#endif

#undef DRAVONET_SANITIZED_ALLOCATOR
