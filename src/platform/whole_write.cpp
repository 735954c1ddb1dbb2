/*
 * Repeats write(2) until all bytes are out; the overload for text measures it and uses the same
 * loop.
 */
#include "platform/whole_write.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform {

bool WriteWhole(int fd, const char* data, std::size_t size) {
    if (fd < 0) return false;
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        // Nothing was written here, so data and size stay as they are.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteWhole(int fd, const char* text) { return WriteWhole(fd, text, std::strlen(text)); }

}  // namespace platform
