/*
 * Passes a stream's bytes to a file descriptor and digests them on the way. The stream is either
 * lent by the platform, which shows the bytes to a callback, or a cookie stream with its own
 * buffer, whose write function both writes and digests. Closing flushes what is still buffered, so
 * success is known only then.
 */
#include "core/digesting_stream.h"

#include "platform/ending_state.h"
#include "platform/ending_streams.h"
#include "platform/whole_write.h"

#include <cerrno>
#include <cstring>

#include <stdio.h>  // fopencookie
#include <unistd.h>

Cpp_DigestingStream::Cpp_DigestingStream(int fd, bool atTheEnding) : fd_(fd) {
    if (atTheEnding) {
        lent_ = platform::LendStream(fd, Seen, this);
        file_ = platform::LentStream(lent_);
        // None of those free: a stream of its own, unless an ending began.
        if (file_ != nullptr || platform::EndingBegun()) return;
    }
    cookie_io_functions_t functions{};
    functions.write = Write;
    file_ = fopencookie(this, "w", functions);
    if (file_ == nullptr) return;
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferSize);
}

bool Cpp_DigestingStream::Close() {
    if (file_ == nullptr) return false;
    bool closed = true;
    if (lent_ >= 0) {
        if (const int error = platform::FlushLentStream(lent_); error != 0) {
            closed = false;
            // The first error is kept; a negative result is no errno value, so it is reported as
            // EIO.
            if (error_ == 0) error_ = error > 0 ? error : EIO;
        }
        platform::GiveBackStream(lent_);
        lent_ = -1;
    } else {
        // fclose sends the last buffered bytes through Write, so error_ is read only after it.
        closed = std::fclose(file_) == 0;
    }
    file_ = nullptr;
    return closed && error_ == 0;
}

std::string Cpp_DigestingStream::FailureReason() const {
    return error_ != 0 ? std::strerror(error_) : "";
}

void Cpp_DigestingStream::Seen(void* cookie, const char* data, std::size_t size) {
    static_cast<Cpp_DigestingStream*>(cookie)->digest_.Add(data, size);
}

ssize_t Cpp_DigestingStream::Write(void* cookie, const char* data, std::size_t size) {
    auto* self = static_cast<Cpp_DigestingStream*>(cookie);
    // A write that takes nothing leaves errno as it was: EIO then.
    errno = 0;
    if (!platform::WriteWhole(self->fd_, data, size)) {
        self->error_ = errno != 0 ? errno : EIO;
        errno = self->error_;
        return -1;
    }
    // Reached only when the whole piece was written, so a failed piece never enters the digest.
    self->digest_.Add(data, size);
    return static_cast<ssize_t>(size);
}
