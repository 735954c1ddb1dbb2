#pragma once
// A stream whose bytes go to a file's descriptor, and into a digest as they pass: the digest of a
// file taken as it is written, without reading it again. The bytes go straight to the
// descriptor, through this stream's buffer alone (as big as a safe output file's); the stream
// of the safe output file stays empty. Closed (its last bytes written) before that file is
// committed. A recovery, written at an ending, borrows a stream made before any ending
// (platform/ending_streams.h), with its small buffer: the ending opens and closes no stream, and
// has little memory to take from.
//
//     Cpp_SafeOutputFile out;
//     out.Open(target);
//     Cpp_DigestingStream digesting(out.Descriptor(), false);
//     std::fputs(text, digesting.File());
//     if (digesting.Close()) out.NoteBytes(digesting.Digest()), out.Commit();

#include "core/digest.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <sys/types.h>

class Cpp_DigestingStream {
public:
    Cpp_DigestingStream(int fd, bool atTheEnding);
    ~Cpp_DigestingStream() { Close(); }
    Cpp_DigestingStream(const Cpp_DigestingStream&) = delete;
    Cpp_DigestingStream& operator=(const Cpp_DigestingStream&) = delete;
    // Null when the system gives no such stream.
    std::FILE* File() const { return file_; }
    // Writes what the stream holds; false when a write failed.
    bool Close();
    std::uint64_t Digest() const { return digest_.Value(); }
    // Why a write failed, in the system's words; empty when none did.
    std::string FailureReason() const;

private:
    static constexpr std::size_t kBufferSize = std::size_t{1} << 20;
    // The bytes a lent stream wrote to the descriptor.
    static void Seen(void* cookie, const char* data, std::size_t size);
    static ssize_t Write(void* cookie, const char* data, std::size_t size);
    int fd_;
    int error_ = 0;
    int lent_ = -1;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    Cpp_Digest digest_;
};
