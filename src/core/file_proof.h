#pragma once
// Whether a file as it is now is a file noted before (platform/file_identity.h): one comparison,
// told which fields decide, that answers the very file, another file, or not known. Of the family,
// SameHints (platform/file_identity.h) never reads; CompareWithNoted and CompareNamedWithNoted read
// the bytes where they decide; IdentityReadWhole reads them always.
//
//     const int fd = platform::OpenRegularFileDescriptor(file);
//     const s_Compared compared = CompareWithNoted(fd, noted, e_Proof::Bytes);
//     if (compared.same == e_Same::TheFile) ...       // the very bytes noted: remove it
//     if (compared.same == e_Same::NotKnown) ...      // compared.why: "0 bytes came of 4630"

#include "platform/file_identity.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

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

// What a comparison found.
enum class e_Same {
    TheFile,  // the very file noted
    Another,  // another file: other hints where they decide, another size, other bytes
    // The bytes were to decide and could not be had whole: a read refused, one that brought
    // fewer (or more) bytes than the file's size (a share's cache mounted again answers reads with
    // none for a while), or a file that shows 0 bytes where bytes were noted (such a cache shows
    // its files so for a moment: "0 bytes came of 4630"). Nothing is proved either way; a later
    // look may tell.
    NotKnown
};
struct s_Compared {
    e_Same same = e_Same::NotKnown;
    // Why, as a reason to put in parentheses: for another file, "it is not the file noted" or "it
    // does not hold the bytes noted"; for one not known, what the read brought ("0 bytes came of
    // 4630") or the system's words ("Input/output error").
    std::string why;
};

// The file open as fd, whose identity fstat gives now as now, compared with the file noted, proof
// deciding how. The bytes are read through fd from its start (its offset is left as it was), whole:
// as many as now.size, and only where they decide. fd may be -1 (a name that could not be opened,
// now then the name's): what needs the bytes is then not known.
s_Compared CompareWithNoted(int fd, const FileIdentity& now, const FileIdentity& noted,
                            e_Proof proof);
// The same for fd as fstat gives it now.
s_Compared CompareWithNoted(int fd, const FileIdentity& noted, e_Proof proof);
// The same for the regular file under the name (through a last symbolic link, or the name
// itself), opened for it without waiting (a pipe put under the name is not waited on): one that
// cannot be opened is compared by the hints of the name where they decide, else not known.
s_Compared CompareNamedWithNoted(const std::filesystem::path& file, e_Links links,
                                 const FileIdentity& noted, e_Proof proof);

// How many bytes a read brought of how many the file holds, as the reason of a read not whole:
// "0 bytes came of 4630", "1 byte came of 2".
std::string CameOf(std::uint64_t came, std::uint64_t size);

// The file open as fd as it is now (fstat), with the digest of its bytes read whole from its start
// (pread, the offset left as it was): where a read is refused, or the reads bring another count
// than fstat's size, without the digest, and why (when given) says so as CompareWithNoted does.
// Not known where fstat fails. Usable at an ending: no stdio, and the one buffer comes from the
// allocator the ending keeps.
FileIdentity IdentityReadWhole(int fd, std::string* why = nullptr);

// From now on, IdentityReadWhole in the calling thread adds the bytes each of its reads brings to
// counter (nullptr: counts nothing, the default), and reads in small pieces without the system's
// read-ahead, so that the bytes of a slow share come in steps that another thread can watch (a
// read-ahead of a share held to 15 kB/s brings nothing for seconds, then 128 KiB at once). The
// counter counted before.
std::atomic<std::uint64_t>* CountBytesReadInThisThread(std::atomic<std::uint64_t>* counter);
