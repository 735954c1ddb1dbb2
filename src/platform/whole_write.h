#pragma once
// Writing all of a text to a file descriptor by write(2) alone: again after a signal interrupted
// it, on from where a short write stopped. Nothing but system calls (no memory, no lock, no
// stdio): usable in a signal handler, in a forked child before its exec, and once the allocator's
// lock may be held by the code that failed.
//
//     platform::WriteWhole(STDERR_FILENO, "dravonet: ...\n");
//     if (!platform::WriteWhole(fd, data, size)) ...    // the file refused the rest

#include <cstddef>

namespace platform {

// Writes the size bytes at data to fd, in as many write(2) calls as it takes. False when a write
// fails for any reason but an interruption (errno says why) or writes nothing, the bytes before
// it written; false for a negative fd (none) too, with no system call.
bool WriteWhole(int fd, const char* data, std::size_t size);

// The text up to its terminating '\0'.
bool WriteWhole(int fd, const char* text);

}  // namespace platform
