#pragma once
// Opening a file for reading only when it is a regular file. A folder, a device, a named pipe or a
// socket is refused without waiting on it (a pipe would wait for a writer, a device such as
// /dev/zero may never end).
//
//     std::string why;
//     const int fd = platform::OpenRegularFileDescriptor(path, &why);
//     if (fd < 0) { /* why: "It is a named pipe (FIFO), not a regular file.", or empty */ }

#include "platform/file_identity.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace regular_file_detail {

inline const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "It is a symbolic link, not a regular file.";
    if (S_ISDIR(mode)) return "It is a folder, not a regular file.";
    if (S_ISFIFO(mode)) return "It is a named pipe (FIFO), not a regular file.";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "It is a device, not a regular file.";
    if (S_ISSOCK(mode)) return "It is a socket, not a regular file.";
    return "It is not a regular file.";
}

}  // namespace regular_file_detail

// What stands under a name instead of a regular file, to stand in a sentence: "it is a symbolic
// link, not a regular file".
inline std::string NotRegularWords(mode_t mode) {
    std::string words = regular_file_detail::KindOf(mode);
    words[0] = static_cast<char>(words[0] - 'A' + 'a');
    words.pop_back();
    return words;
}

// A descriptor open for reading (blocking, closed on exec), or -1. When the name is not a regular
// file, why (when given) says what it is; a file that is missing or cannot be opened leaves why
// empty, and errno says why. With e_Links::Name, the name itself is looked at and opened, not a
// file a symbolic link there names: a link is refused as not a regular file. The caller closes
// the descriptor.
inline int OpenRegularFileDescriptor(const std::filesystem::path& path, std::string* why = nullptr,
                                     e_Links links = e_Links::Follow) {
    if (why) why->clear();
    const bool follow = links == e_Links::Follow;
    struct stat status {};
    if ((follow ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status)) != 0) return -1;
    if (!S_ISREG(status.st_mode)) {
        if (why) *why = regular_file_detail::KindOf(status.st_mode);
        return -1;
    }
    // Not blocking, in case the name was replaced by a pipe since: the kind is checked again on
    // what was opened.
    const int fd =
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        if (why && errno == ELOOP && !follow) *why = regular_file_detail::KindOf(S_IFLNK);
        return -1;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (why) *why = regular_file_detail::KindOf(status.st_mode);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// The lines of what the descriptor reads to its end, with read(2) alone (the ending reads so, and
// opens no stream of the C library): a last line without its line end too. The descriptor is
// closed. Nothing when a read is refused, errno then saying why.
inline std::optional<std::vector<std::string>> ReadLinesAndClose(int fd) {
    std::string text;
    char buffer[4096];
    for (int interrupted = 0;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR && ++interrupted < 100) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return std::nullopt;
        }
        if (n == 0) break;
        interrupted = 0;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace platform
