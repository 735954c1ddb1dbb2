#include "app/recovery_text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace app {

namespace {

std::atomic<std::size_t> recoveryTextBytes{0};

// A mapped piece of the text, on a boundary of its size, its memory taken at once; null when the
// system refused it.
char* MapRecoveryPiece() {
    constexpr std::size_t size = RecoveryText::kMappedPieceBytes;
    // Twice the size, of which the piece on the boundary stays.
    void* const mapped =
        ::mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const std::size_t before = (size - reinterpret_cast<std::uintptr_t>(mapped) % size) % size;
    char* const bytes = static_cast<char*>(mapped) + before;
    if (before > 0) ::munmap(mapped, before);
    ::munmap(bytes + size, size - before);
    // Where the system has no huge pages, or cannot take the memory at once (an older kernel), the
    // pages come as the bytes reach them; memory it refuses is refused now rather than at a fault.
    ::madvise(bytes, size, MADV_HUGEPAGE);
    if (::madvise(bytes, size, MADV_POPULATE_WRITE) != 0 && errno == ENOMEM) {
        ::munmap(bytes, size);
        return nullptr;
    }
    return bytes;
}

}  // namespace

RecoveryText::~RecoveryText() {
    for (const s_Piece& piece : pieces_) {
        if (piece.mapped)
            ::munmap(piece.bytes, piece.capacity);
        else
            ::operator delete(piece.bytes);
    }
}

RecoveryText::RecoveryText(RecoveryText&& other) noexcept
    : pieces_(std::move(other.pieces_)), size_(other.size_), whole_(other.whole_) {
    other.pieces_.clear();
    other.size_ = 0;
}

RecoveryText& RecoveryText::operator=(RecoveryText&& other) noexcept {
    if (this != &other) {
        RecoveryText gone(std::move(*this));
        pieces_ = std::move(other.pieces_);
        size_ = other.size_;
        whole_ = other.whole_;
        other.pieces_.clear();
        other.size_ = 0;
    }
    return *this;
}

bool RecoveryText::AddPiece() {
    // The list grows first, so that a piece it could not take is never lost.
    try {
        if (pieces_.size() == pieces_.capacity())
            pieces_.reserve(std::max<std::size_t>(64, 2 * pieces_.capacity()));
    } catch (...) {
        return false;
    }
    if (size_ >= kSmallPiecesBytes)
        if (char* const bytes = MapRecoveryPiece()) {
            pieces_.push_back({bytes, kMappedPieceBytes, 0, true});
            return true;
        }
    auto* const bytes = static_cast<char*>(::operator new(kSmallPieceBytes, std::nothrow));
    if (bytes == nullptr) return false;
    pieces_.push_back({bytes, kSmallPieceBytes, 0, false});
    return true;
}

bool RecoveryText::Append(const char* data, std::size_t size) {
    while (whole_ && size > 0) {
        if ((pieces_.empty() || pieces_.back().size == pieces_.back().capacity) && !AddPiece()) {
            whole_ = false;
            break;
        }
        s_Piece& piece = pieces_.back();
        const std::size_t taken = std::min(size, piece.capacity - piece.size);
        std::memcpy(piece.bytes + piece.size, data, taken);
        piece.size += taken;
        data += taken;
        size -= taken;
        size_ += taken;
        recoveryTextBytes.fetch_add(taken, std::memory_order_relaxed);
    }
    return whole_;
}

std::vector<std::string_view> RecoveryText::Pieces() const {
    std::vector<std::string_view> pieces;
    pieces.reserve(pieces_.size());
    for (const s_Piece& piece : pieces_) pieces.emplace_back(piece.bytes, piece.size);
    return pieces;
}

std::size_t RecoveryTextBytesMade() { return recoveryTextBytes.load(std::memory_order_relaxed); }

void CountRecoveryTextBytes(std::size_t bytes) {
    recoveryTextBytes.fetch_add(bytes, std::memory_order_relaxed);
}

}  // namespace app
