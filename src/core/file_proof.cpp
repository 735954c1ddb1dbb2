#include "core/file_proof.h"

#include "core/digest.h"

#include <cerrno>
#include <memory>
#include <unistd.h>

std::optional<std::uint64_t> DigestOfDescriptor(int fd, std::uint64_t* count) {
    constexpr std::size_t kChunk = std::size_t{1} << 16;
    const auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
    Cpp_Digest digest;
    off_t at = 0;
    for (int interrupted = 0;;) {
        const ssize_t n = ::pread(fd, chunk.get(), kChunk, at);
        if (n == 0) break;
        if (n < 0 && errno == EINTR && ++interrupted < 100) continue;
        if (n < 0) return std::nullopt;
        interrupted = 0;
        digest.Add(chunk.get(), static_cast<std::size_t>(n));
        at += n;
    }
    if (count != nullptr) *count = static_cast<std::uint64_t>(at);
    return digest.Value();
}

bool IsTheNotedFile(int fd, const FileIdentity& now, const FileIdentity& noted, e_Proof proof) {
    if (fd < 0 || !now.known || !noted.known) return false;
    if (!noted.bytes || (proof == e_Proof::HintsThenBytes && SameHints(now, noted)))
        return SameHints(now, noted);
    if (now.size != noted.size) return false;
    std::uint64_t count = 0;
    const std::optional<std::uint64_t> bytes = DigestOfDescriptor(fd, &count);
    return bytes && count == noted.size && *bytes == *noted.bytes;
}

bool IsTheNotedFile(int fd, const FileIdentity& noted, e_Proof proof) {
    return IsTheNotedFile(fd, IdentityOfDescriptor(fd), noted, proof);
}
