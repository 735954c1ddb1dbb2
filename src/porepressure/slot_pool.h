#pragma once
// Storage for the many small objects of a triangulation (vertices, triangles): slots of one size
// handed out from large chunks, without the bookkeeping bytes that the heap adds to every single
// allocation. A freed slot is handed out again first; the chunks go back when the last slot in
// use is freed (as when a document is closed).
//
// Every slot has a 32-bit number, so that the objects can link to each other in 4 bytes instead
// of 8: chunk c holds the slots c * kSlots + 1 ... c * kSlots + kSlots - 1, and its place 0 holds
// c itself. Number 0 is thus never a slot and stands for "none". A chunk starts at a multiple of
// its size rounded up to a power of two, so the chunk of a slot, and from it the slot's number,
// is found from the slot's address alone.
//
// Not for use from several threads at once (the triangulation is single-threaded).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

template <std::size_t Size>
class SlotPool {
    static_assert(Size >= sizeof(void*));

public:
    constexpr SlotPool() = default;
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;
    // Trivially destructible on purpose: the pool outlives every static object whose slots
    // still come back to it at the end of the program. What is still in use then is left to
    // the system.

    // Null when no memory can be had.
    void* Get() {
        void* slot = free_;
        if (slot) {
            std::memcpy(&free_, slot, sizeof free_);
        } else {
            if (used_ == kSlots || count_ == 0) {
                if (!AddChunk()) return nullptr;
            }
            slot = chunks_[count_ - 1] + Size * used_++;
        }
        ++live_;
        return slot;
    }

    void Put(void* slot) {
        if (!slot) return;
        std::memcpy(slot, &free_, sizeof free_);
        free_ = slot;
        if (--live_ == 0) ReleaseChunks();
    }

    std::size_t Live() const { return live_; }

    // The slot of a number other than 0.
    void* At(std::uint32_t number) const {
        return chunks_[number >> kShift] + Size * (number & (kSlots - 1));
    }

    // The number of a slot handed out by Get (0 for null).
    static std::uint32_t NumberOf(const void* slot) {
        if (!slot) return 0;
        const char* p = static_cast<const char*>(slot);
        // The chunk's start by pointer steps, so the pointer keeps its origin.
        const char* chunk = p - reinterpret_cast<std::uintptr_t>(p) % kAlign;
        std::uint32_t index = 0;
        std::memcpy(&index, chunk, sizeof index);
        return (index << kShift) |
               static_cast<std::uint32_t>(static_cast<std::size_t>(p - chunk) / Size);
    }

private:
    static constexpr unsigned kShift = 12;
    static constexpr std::uint32_t kSlots = std::uint32_t{1} << kShift;
    static constexpr std::size_t kChunkBytes = Size * kSlots;
    static constexpr std::size_t kAlign = std::bit_ceil(kChunkBytes);
    static constexpr std::size_t kMaxChunks = std::size_t{1} << (32 - kShift);

    bool AddChunk() {
        if (count_ == kMaxChunks) return false;
        if (count_ == capacity_) {
            const std::size_t capacity = capacity_ ? 2 * capacity_ : 64;
            void* table = std::realloc(static_cast<void*>(chunks_), capacity * sizeof(char*));
            if (!table) return false;
            chunks_ = static_cast<char**>(table);
            capacity_ = capacity;
        }
        void* chunk = nullptr;
        if (posix_memalign(&chunk, kAlign, kChunkBytes) != 0) return false;
        const auto index = static_cast<std::uint32_t>(count_);
        std::memcpy(chunk, &index, sizeof index);
        chunks_[count_++] = static_cast<char*>(chunk);
        used_ = 1;
        return true;
    }

    void ReleaseChunks() {
        for (std::size_t i = 0; i < count_; ++i) std::free(chunks_[i]);
        std::free(static_cast<void*>(chunks_));
        chunks_ = nullptr;
        count_ = capacity_ = 0;
        free_ = nullptr;
        used_ = 0;
    }

    char** chunks_ = nullptr;
    std::size_t count_ = 0, capacity_ = 0;
    std::uint32_t used_ = 0;  // slots of the last chunk handed out or reserved
    void* free_ = nullptr;
    std::size_t live_ = 0;
};

// The one pool of the objects of class T, allocated one by one through T's operator new.
// Constant-initialised and never destroyed, so it is there before and after every other static
// object.
template <class T>
struct PoolOfType {
    static constinit inline SlotPool<sizeof(T)> pool{};
};

template <class T>
SlotPool<sizeof(T)>& PoolOf() {
    return PoolOfType<T>::pool;
}

// A slot of T's pool, or std::bad_alloc.
template <class T>
void* SlotOf() {
    void* p = PoolOf<T>().Get();
    if (!p) throw std::bad_alloc();
    return p;
}
