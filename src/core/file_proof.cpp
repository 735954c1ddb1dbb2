/*
 * Tells whether a file is the one noted earlier, by its identity alone where that decides and
 * otherwise by a digest of its bytes. CompareNamedWithNoted opens the name and hands the
 * descriptor to CompareWithNoted, which has the bytes read by IdentityReadWhole only after every
 * cheaper answer has been ruled out. The thread's counter pointer is the one state kept between
 * calls; while it is set, it changes how IdentityReadWhole reads.
 */
#include "core/file_proof.h"

#include "core/digest.h"
#include "platform/regular_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <utility>

namespace {

// The counter of the calling thread's reads (CountBytesReadInThisThread).
thread_local std::atomic<std::uint64_t>* t_bytesRead = nullptr;

// The piece a counted read takes: 8 KiB come within about half a second at 15 kB/s.
constexpr std::size_t kCountedChunk = std::size_t{1} << 13;

}  // namespace

// Only the pointer is kept, so the counter must outlive the reads made while it is set. Passing
// the returned pointer back in afterwards lets such uses nest.
std::atomic<std::uint64_t>* CountBytesReadInThisThread(std::atomic<std::uint64_t>* counter) {
    return std::exchange(t_bytesRead, counter);
}

std::string CameOf(std::uint64_t came, std::uint64_t size) {
    return std::to_string(came) + (came == 1 ? " byte came of " : " bytes came of ") +
           std::to_string(size);
}

// The digest is set only on the last path, after a whole read, so a caller tests identity.bytes,
// not identity.known, to learn whether the bytes were had.
FileIdentity IdentityReadWhole(int fd, std::string* why) {
    FileIdentity identity = IdentityOfDescriptor(fd);
    if (!identity.known) {
        if (why != nullptr) *why = std::strerror(errno);
        return identity;
    }
    std::atomic<std::uint64_t>* const counted = t_bytesRead;
    const std::size_t kChunk = counted != nullptr ? kCountedChunk : std::size_t{1} << 16;
    // Each piece asked of the file system alone: a read-ahead would ask for many more at once.
    if (counted != nullptr) ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    const auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
    Cpp_Digest digest;
    off_t at = 0;
    int refused = 0;
    // Counts interruptions in a row: 99 are retried and the hundredth is taken as a refusal, so a
    // stream of signals cannot hold the loop for ever.
    for (int interrupted = 0;;) {
        const ssize_t n = ::pread(fd, chunk.get(), kChunk, at);
        if (n == 0) break;
        if (n < 0 && errno == EINTR && ++interrupted < 100) continue;
        if (n < 0) {
            refused = errno;
            break;
        }
        interrupted = 0;
        digest.Add(chunk.get(), static_cast<std::size_t>(n));
        // A short read is no end: the next one goes on from the byte after it, and only a read of
        // 0 bytes stops the loop.
        at += n;
        if (counted != nullptr) counted->fetch_add(static_cast<std::uint64_t>(n));
    }
    if (counted != nullptr) ::posix_fadvise(fd, 0, 0, POSIX_FADV_NORMAL);
    if (refused != 0) {
        if (why != nullptr) *why = std::strerror(refused);
        return identity;
    }
    const auto came = static_cast<std::uint64_t>(at);
    // A file that grew is refused like one cut short: 5000 bytes read where fstat said 4096 give
    // no digest.
    if (came != identity.size) {
        if (why != nullptr) *why = CameOf(came, identity.size);
        return identity;
    }
    identity.bytes = digest.Value();
    return identity;
}

s_Compared CompareWithNoted(int fd, const FileIdentity& now, const FileIdentity& noted,
                            e_Proof proof) {
    if (!noted.known) return {e_Same::Another, "nothing was noted to tell it by"};
    if (!now.known) return {e_Same::NotKnown, "it could not be looked at"};
    // Empty where bytes were noted: a network client's cache made afresh (a share mounted again
    // within its write-back) shows a file as 0 bytes for a moment. That proves nothing either way.
    if (now.size == 0 && noted.size > 0) return {e_Same::NotKnown, CameOf(0, noted.size)};
    const bool sameHints = SameHints(now, noted);
    // Without a noted digest the hints are all there is, so they decide even under e_Proof::Bytes.
    if (!noted.bytes || (proof == e_Proof::HintsThenBytes && sameHints)) {
        if (sameHints) return {e_Same::TheFile, {}};
        return {e_Same::Another, "it is not the file noted"};
    }
    if (now.size != noted.size) return {e_Same::Another, "it is not the file noted"};
    if (fd < 0) return {e_Same::NotKnown, "it could not be opened"};
    std::string why;
    const FileIdentity read = IdentityReadWhole(fd, &why);
    if (!read.bytes) return {e_Same::NotKnown, why};
    // The size fstat gives now, where it changed since now was taken.
    if (read.size == 0) return {e_Same::NotKnown, CameOf(0, noted.size)};
    // The file may have changed size between now and this read, so the size is compared again.
    if (read.size != noted.size) return {e_Same::Another, "it is not the file noted"};
    if (*read.bytes != *noted.bytes) return {e_Same::Another, "it does not hold the bytes noted"};
    return {e_Same::TheFile, {}};
}

s_Compared CompareWithNoted(int fd, const FileIdentity& noted, e_Proof proof) {
    return CompareWithNoted(fd, IdentityOfDescriptor(fd), noted, proof);
}

s_Compared CompareNamedWithNoted(const std::filesystem::path& file, e_Links links,
                                 const FileIdentity& noted, e_Proof proof) {
    std::string notRegular;
    const int fd = platform::OpenRegularFileDescriptor(file, &notRegular, links);
    if (fd < 0) {
        // Saved at once, since looking up the name's identity may change errno.
        const int error = errno;
        s_Compared compared = CompareWithNoted(-1, IdentityOfName(file, links), noted, proof);
        // Only an undecided answer takes the reason the opening failed; where the hints decided,
        // their own reason stands.
        if (compared.same == e_Same::NotKnown)
            compared.why = !notRegular.empty() ? "it is not a regular file"
                           : error != 0        ? std::strerror(error)
                                               : compared.why;
        return compared;
    }
    s_Compared compared = CompareWithNoted(fd, noted, proof);
    ::close(fd);
    return compared;
}
