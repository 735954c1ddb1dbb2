#pragma once
// The text of a recovery file, made once at an ending and written from there to each of its
// places (app/recovery_file.h), where the ending cannot stream it to a place's writer as it makes
// it (app/recovery_places.cpp). It is held in pieces, each filled once and never moved: a text of
// tens of megabytes costs its making and its writing, not copies of what was made so far, and the
// memory it takes is its own size. The first pieces, small, come from the allocator (the ending's
// memory in an ending, app/ending_memory.h, whose first room is the memory set aside for a
// program out of memory); past them, each piece is mapped on its own by system calls, on the
// boundary of a huge page, and its memory asked of the system whole at once rather than a page
// at a time as its bytes first reach it: on a virtual machine, a fault for each page of a text
// of 60 MB costs more than the making of the text. A mapped piece that the system refuses is
// taken from the allocator, while it has memory.
//
//     RecoveryText text;
//     if (!text.Append(data, size)) ...             // memory refused: the text is not whole
//     WriteTextTo(text.Pieces(), ...);              // model/writer.h

#include <cstddef>
#include <string_view>
#include <vector>

namespace app {

class RecoveryText {
public:
    // The bytes of a piece from the allocator, and of the text that such pieces hold before the
    // pieces are mapped; the bytes of a mapped piece: the size of a huge page.
    static constexpr std::size_t kSmallPieceBytes = std::size_t{60} << 10;
    static constexpr std::size_t kSmallPiecesBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMappedPieceBytes = std::size_t{2} << 20;

    RecoveryText() = default;
    ~RecoveryText();
    RecoveryText(RecoveryText&& other) noexcept;
    RecoveryText& operator=(RecoveryText&& other) noexcept;
    RecoveryText(const RecoveryText&) = delete;
    RecoveryText& operator=(const RecoveryText&) = delete;

    // Adds the bytes at the end. False when memory for a piece was refused: the text is then not
    // whole, and takes nothing more.
    bool Append(const char* data, std::size_t size);
    bool Whole() const { return whole_; }
    std::size_t Size() const { return size_; }
    // The text, piece by piece in order: every piece full but the last.
    std::vector<std::string_view> Pieces() const;

private:
    struct s_Piece {
        char* bytes;
        std::size_t capacity;
        std::size_t size;
        bool mapped;
    };
    // A new piece at the end: false when memory was refused.
    bool AddPiece();

    std::vector<s_Piece> pieces_;
    std::size_t size_ = 0;
    bool whole_ = true;
};

// How many bytes the recovery texts of this process took so far, all together: it grows while a
// text is made, which the watchdog of a fatal ending counts as progress (app/fatal_ending.h).
// Only atomics.
std::size_t RecoveryTextBytesMade();
// Counts bytes of a recovery text made without a RecoveryText (streamed as they are made).
void CountRecoveryTextBytes(std::size_t bytes);

}  // namespace app
