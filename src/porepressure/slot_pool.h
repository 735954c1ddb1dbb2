#pragma once
// Storage for the many small objects of a triangulation (vertices, triangles): slots of one size
// handed out from large chunks, without the bookkeeping bytes that the heap adds to every single
// allocation.
//
// Every slot has a 32-bit number, so that the objects can link to each other in 4 bytes instead
// of 8: chunk c holds the slots c * kSlots + 1 ... c * kSlots + kSlots - 1, and its place 0 holds
// c itself and the store the chunk belongs to. Number 0 is thus never a slot and stands for
// "none". A chunk starts at a multiple of kAlign, so the chunk of a slot, and from it the slot's
// number and store, is found from the slot's address alone. Chunks are small enough for the heap
// to hand out and take back without mapping fresh pages each time (a triangulation is made
// again after every edit).
//
// The chunks are grouped in stores: store 0 is shared by everything that asks for no store of
// its own; a list of a big triangulation has one of its own (NewStore), so that when the list
// holds every slot still in use in it, the whole store goes back at once (FreeStore) instead of
// slot by slot. A store hands out its freed slots again first. When its last slot in use is
// freed, its chunks go back to the pool, which keeps up to kKeptBytes of them for the next use
// (so that triangulating a small or middling set again after every edit reuses memory that is
// already mapped) and gives the rest back to the heap.
//
// Not for use from several threads at once (the triangulation is single-threaded).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace slot_pool_detail {

// A growing array of plain values, trivially destructible (see SlotPool).
template <class T>
class PlainArray {
public:
    constexpr PlainArray() = default;
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& Back() { return data_[size_ - 1]; }
    // False when no memory can be had.
    bool Push(const T& value) {
        if (size_ == capacity_) {
            const std::size_t capacity = capacity_ ? 2 * capacity_ : 16;
            void* data = std::realloc(static_cast<void*>(data_), capacity * sizeof(T));
            if (!data) return false;
            data_ = static_cast<T*>(data);
            capacity_ = capacity;
        }
        data_[size_++] = value;
        return true;
    }
    T Pop() { return data_[--size_]; }
    void Clear() { size_ = 0; }
    // Empty, and its memory given back.
    void Reset() {
        std::free(static_cast<void*>(data_));
        data_ = nullptr;
        size_ = capacity_ = 0;
    }

private:
    T* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
};

}  // namespace slot_pool_detail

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

    // A new store, held once (Release lets go of it); 0 when no memory can be had, and the
    // shared store is used instead.
    std::uint32_t NewStore() {
        std::uint32_t id = 0;
        if (!freeStores_.Empty()) {
            id = freeStores_.Pop();
        } else {
            Shared();
            if (!stores_.Push(Store{})) return 0;
            id = static_cast<std::uint32_t>(stores_.Size() - 1);
        }
        stores_[id] = Store{};
        stores_[id].holders = 1;
        return id;
    }
    // One more holder of a store, which then stays while it is held or has slots in use.
    void Hold(std::uint32_t store) {
        if (store) ++stores_[store].holders;
    }
    void Release(std::uint32_t store) {
        if (!store) return;
        Store& s = stores_[store];
        if (--s.holders == 0 && s.live == 0) Retire(store);
    }

    // A slot of the store; null when no memory can be had.
    void* Get(std::uint32_t store = 0) {
        if (store == 0) Shared();
        if (stores_.Empty()) return nullptr;
        Store& s = stores_[store];
        void* slot = s.free;
        if (slot) {
            std::memcpy(&s.free, slot, sizeof s.free);
        } else {
            if (s.chunks.Empty() || s.used == kSlots) {
                if (!TakeChunk(s, store)) return nullptr;
            }
            slot = chunks_[s.chunks.Back()] + Size * s.used++;
        }
        ++s.live;
        ++live_;
        return slot;
    }

    void Put(void* slot) {
        if (!slot) return;
        const std::uint32_t store = StoreOf(slot);
        Store& s = stores_[store];
        std::memcpy(slot, &s.free, sizeof s.free);
        s.free = slot;
        --live_;
        if (--s.live == 0) Empty(store);
    }

    // Every slot of the store freed at once: none of them is used or put back afterwards.
    void FreeStore(std::uint32_t store) {
        Store& s = stores_[store];
        if (s.live == 0) return;
        live_ -= s.live;
        s.live = 0;
        Empty(store);
    }

    // Slots in use, in all stores or in one.
    std::size_t Live() const { return live_; }
    std::size_t Live(std::uint32_t store) const {
        return store < stores_.Size() ? stores_[store].live : 0;
    }

    // The slot of a number other than 0.
    void* At(std::uint32_t number) const {
        return chunks_[number / kSlots] + Size * (number % kSlots);
    }

    // The number of a slot handed out by Get (0 for null).
    static std::uint32_t NumberOf(const void* slot) {
        if (!slot) return 0;
        const char* p = static_cast<const char*>(slot);
        const char* chunk = ChunkOf(p);
        std::uint32_t index = 0;
        std::memcpy(&index, chunk, sizeof index);
        return index * kSlots +
               static_cast<std::uint32_t>(static_cast<std::size_t>(p - chunk) / Size);
    }
    // The store of a slot handed out by Get.
    static std::uint32_t StoreOf(const void* slot) {
        std::uint32_t store = 0;
        std::memcpy(&store, ChunkOf(static_cast<const char*>(slot)) + sizeof store, sizeof store);
        return store;
    }

private:
    // A chunk leaves a little of its aligned room to the heap's own bookkeeping, so that
    // chunks made one after the other lie close together.
    static constexpr std::size_t kAlign = std::size_t{1} << 15;
    static constexpr auto kSlots = static_cast<std::uint32_t>((kAlign - 64) / Size);
    static constexpr std::size_t kChunkBytes = Size * kSlots;
    static constexpr std::size_t kMaxChunks = (std::size_t{1} << 32) / kSlots - 1;
    static_assert(kSlots >= 2);
    static_assert(Size >= 2 * sizeof(std::uint32_t));
    static constexpr std::size_t kKeptBytes = std::size_t{8} << 20;

    struct Store {
        slot_pool_detail::PlainArray<std::uint32_t> chunks;  // handed out from the last
        std::uint32_t used = 0;  // slots of the last chunk handed out or reserved
        void* free = nullptr;
        std::size_t live = 0;
        std::uint32_t holders = 0;
    };

    // The chunk's start by pointer steps, so the pointer keeps its origin.
    static const char* ChunkOf(const char* p) {
        return p - reinterpret_cast<std::uintptr_t>(p) % kAlign;
    }

    // The shared store, made at the first use.
    void Shared() {
        if (stores_.Empty()) {
            if (stores_.Push(Store{})) stores_[0].holders = 1;
        }
    }

    // A chunk kept from before, else a new one, for the store.
    bool TakeChunk(Store& s, std::uint32_t store) {
        if (!s.chunks.Push(0)) return false;
        std::uint32_t index = 0;
        if (!spare_.Empty()) {
            index = spare_.Pop();
        } else if (!NewChunk(index)) {
            s.chunks.Pop();
            return false;
        }
        std::memcpy(chunks_[index] + sizeof index, &store, sizeof store);
        s.chunks.Back() = index;
        s.used = 1;
        return true;
    }

    bool NewChunk(std::uint32_t& index) {
        if (holes_.Empty() && count_ == kMaxChunks) return false;
        if (holes_.Empty() && count_ == capacity_) {
            const std::size_t capacity = capacity_ ? 2 * capacity_ : 64;
            void* table = std::realloc(static_cast<void*>(chunks_), capacity * sizeof(char*));
            if (!table) return false;
            chunks_ = static_cast<char**>(table);
            capacity_ = capacity;
        }
        void* chunk = nullptr;
        if (posix_memalign(&chunk, kAlign, kChunkBytes) != 0) return false;
        index = holes_.Empty() ? static_cast<std::uint32_t>(count_++) : holes_.Pop();
        std::memcpy(chunk, &index, sizeof index);
        chunks_[index] = static_cast<char*>(chunk);
        return true;
    }

    // The store's chunks back to the pool; the store goes when nobody holds it.
    void Empty(std::uint32_t store) {
        Store& s = stores_[store];
        for (std::size_t i = 0; i < s.chunks.Size(); ++i) GiveBack(s.chunks[i]);
        s.chunks.Clear();
        s.used = 0;
        s.free = nullptr;
        if (s.holders == 0) Retire(store);
    }

    void GiveBack(std::uint32_t index) {
        if ((spare_.Size() + 1) * kChunkBytes <= kKeptBytes && spare_.Push(index)) return;
        std::free(chunks_[index]);
        chunks_[index] = nullptr;
        // A hole that cannot be noted is never used again.
        (void)holes_.Push(index);
    }

    // A store emptied and let go of: its number may be given out again.
    void Retire(std::uint32_t store) {
        Store& s = stores_[store];
        for (std::size_t i = 0; i < s.chunks.Size(); ++i) GiveBack(s.chunks[i]);
        s.chunks.Reset();
        s = Store{};
        // A number that cannot be noted is never given out again.
        (void)freeStores_.Push(store);
    }

    char** chunks_ = nullptr;  // by index; null for an index given back
    std::size_t count_ = 0, capacity_ = 0;
    slot_pool_detail::PlainArray<std::uint32_t> spare_;  // chunks in no store
    slot_pool_detail::PlainArray<std::uint32_t> holes_;  // indices without a chunk
    slot_pool_detail::PlainArray<Store> stores_;
    slot_pool_detail::PlainArray<std::uint32_t> freeStores_;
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

// A slot of T's pool (of the store given), or std::bad_alloc.
template <class T>
void* SlotOf(std::uint32_t store = 0) {
    void* p = PoolOf<T>().Get(store);
    if (!p) throw std::bad_alloc();
    return p;
}
