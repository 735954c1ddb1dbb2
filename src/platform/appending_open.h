#pragma once
// Opening a file for appending without asking its file system for an appending open. smbnetfs
// cannot open a file of a share with O_APPEND: its client library refuses the flag (ENXIO), and
// smbnetfs takes the refusal for a lost connection, drops its connection to the server, tries
// again for some seconds and then answers EIO, to that open and to every call on the share made
// meanwhile (a home folder on the share: the start's look at the document there failed so). The
// file is opened for writing and only then made to append (fcntl F_SETFL), which the kernel keeps
// for itself: every write still goes to the file's end in one piece, as with the flag at the
// open. A file the system lets be opened only for appending (chattr +a refuses another write
// open with EPERM) is opened with the flag.
//
//     const int fd = platform::OpenForAppending(path, O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);

#include <filesystem>

#include <cerrno>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

// A descriptor open for writing at the file's end (O_WRONLY, O_APPEND) with the other flags
// (O_CREAT, O_NOFOLLOW, O_NONBLOCK, O_CLOEXEC, ...), or -1 with errno as open or fcntl left it.
inline int OpenForAppending(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    const int others = flags & ~(O_ACCMODE | O_APPEND);
    int fd = ::open(path.c_str(), O_WRONLY | others, mode);
    if (fd < 0 && errno == EPERM) return ::open(path.c_str(), O_WRONLY | O_APPEND | others, mode);
    if (fd < 0) return -1;
    const int status = ::fcntl(fd, F_GETFL);
    if (status == -1 || ::fcntl(fd, F_SETFL, status | O_APPEND) == -1) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace platform
