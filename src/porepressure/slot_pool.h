#pragma once
// Storage for the many small objects of a triangulation (vertices, triangles): slots of one size
// handed out from large chunks, without the bookkeeping bytes that the heap adds to every single
// allocation. A freed slot is handed out again first. When the last slot in use is freed (as
// when a document is closed, or a triangulation is made again) the chunks go back, unless they
// are few: up to kKeptBytes stay for the next use, so that triangulating a small or middling set
// again after every edit reuses memory that is already mapped.
//
// Every slot has a 32-bit number, so that the objects can link to each other in 4 bytes instead
// of 8: chunk c holds the slots c * kSlots + 1 ... c * kSlots + kSlots - 1, and its place 0 holds
// c itself. Number 0 is thus never a slot and stands for "none". A chunk starts at a multiple of
// kAlign, so the chunk of a slot, and from it the slot's number, is found from the slot's
// address alone. Chunks are small enough for the heap to hand out and take back without
// mapping fresh pages each time (a triangulation is made again after every edit).
//
// Not for use from several threads at once (the triangulation is single-threaded).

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
            if (used_ == kSlots || current_ == 0) {
                if (!NextChunk()) return nullptr;
            }
            slot = chunks_[current_ - 1] + Size * used_++;
        }
        ++live_;
        return slot;
    }

    void Put(void* slot) {
        if (!slot) return;
        std::memcpy(slot, &free_, sizeof free_);
        free_ = slot;
        if (--live_ == 0) {
            if (count_ * kChunkBytes <= kKeptBytes)
                ForgetSlots();
            else
                ReleaseChunks();
        }
    }

    std::size_t Live() const { return live_; }

    // The slot of a number other than 0.
    void* At(std::uint32_t number) const {
        return chunks_[number / kSlots] + Size * (number % kSlots);
    }

    // The number of a slot handed out by Get (0 for null).
    static std::uint32_t NumberOf(const void* slot) {
        if (!slot) return 0;
        const char* p = static_cast<const char*>(slot);
        // The chunk's start by pointer steps, so the pointer keeps its origin.
        const char* chunk = p - reinterpret_cast<std::uintptr_t>(p) % kAlign;
        std::uint32_t index = 0;
        std::memcpy(&index, chunk, sizeof index);
        return index * kSlots +
               static_cast<std::uint32_t>(static_cast<std::size_t>(p - chunk) / Size);
    }

private:
    // A chunk leaves a little of its aligned room to the heap's own bookkeeping, so that
    // chunks made one after the other lie close together.
    static constexpr std::size_t kAlign = std::size_t{1} << 15;
    static constexpr auto kSlots = static_cast<std::uint32_t>((kAlign - 64) / Size);
    static constexpr std::size_t kChunkBytes = Size * kSlots;
    static constexpr std::size_t kMaxChunks = (std::size_t{1} << 32) / kSlots - 1;
    static_assert(kSlots >= 2);
    static constexpr std::size_t kKeptBytes = std::size_t{8} << 20;

    // The next chunk kept from before, else a new one.
    bool NextChunk() {
        if (current_ < count_) {
            ++current_;
            used_ = 1;
            return true;
        }
        if (!AddChunk()) return false;
        current_ = count_;
        return true;
    }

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

    // Every slot free again, the chunks kept and handed out from the first.
    void ForgetSlots() {
        free_ = nullptr;
        current_ = 0;
        used_ = 0;
    }

    void ReleaseChunks() {
        for (std::size_t i = 0; i < count_; ++i) std::free(chunks_[i]);
        std::free(static_cast<void*>(chunks_));
        chunks_ = nullptr;
        count_ = capacity_ = 0;
        ForgetSlots();
    }

    char** chunks_ = nullptr;
    std::size_t count_ = 0, capacity_ = 0;
    std::size_t current_ = 0;  // 1 + the chunk slots are handed out from (0: none yet)
    std::uint32_t used_ = 0;   // slots of that chunk handed out or reserved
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
