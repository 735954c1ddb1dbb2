#pragma once
// Whether a file as it is now is a file noted before (platform/file_identity.h): one comparison,
// told which fields decide.
//
//     const int fd = platform::OpenRegularFileDescriptor(file);
//     if (IsTheNotedFile(fd, noted, e_Proof::Bytes)) ...   // the very bytes noted: remove it

#include "platform/file_identity.h"

#include <cstdint>
#include <optional>

// Which fields decide.
enum class e_Proof {
    // The hints, where they agree: nothing is read. Where they disagree, the bytes decide when a
    // digest was noted (another size never holds them); without one, it is another file. For a
    // question that costs the user nothing when wrong the other way (a save that asks whether to
    // write over a file another program changed), and for a file this run holds open (its inode
    // cannot be taken by another file while it is held).
    HintsThenBytes,
    // The bytes, whenever a digest was noted: a file whose bytes are the noted ones is the very
    // file whatever its device, inode or time now, and one whose bytes differ is never it, whatever
    // else matches. Without a digest noted, the hints. For a file about to be removed or written
    // over.
    Bytes
};

// Whether the file open as fd, whose identity is now now, is the file noted, proof deciding how.
// The bytes are read through fd from its start (its offset is left as it was); a file that
// cannot be read is not the file noted.
bool IsTheNotedFile(int fd, const FileIdentity& now, const FileIdentity& noted, e_Proof proof);
// The same for fd as it is now.
bool IsTheNotedFile(int fd, const FileIdentity& noted, e_Proof proof);

// The digest of the bytes of the open file from its start to its end (read with pread, the offset
// left as it was), and, when given, how many there were; empty when a read failed. Usable at an
// ending: no stdio, and the one buffer comes from the allocator the ending keeps.
std::optional<std::uint64_t> DigestOfDescriptor(int fd, std::uint64_t* count = nullptr);
