#pragma once
// The calls that put a file in place under a name (renameat2, link, rename), that lock it (flock),
// that open and close it (open, close), look at it (stat, lstat) and its file system (statfs),
// remove it (unlink), write to it (write) and read it (read, pread, and the stream reads fread,
// fgets and fgets_unlocked, which the C library makes without a call that can be interposed),
// interposed in the test programs: each passes through to the C library's unless a test has set
// what it answers, so that a test can play a file system or a filter of system calls that refuses
// a call, an NFS reply lost after the call was made, another writer that acts between a look at a
// name and a rename, the locks of a network file system, a share that is away, a disk attached
// again, or a file that cannot be read. The definitions live in the test program, so they stand in
// for the C library's in all the program's code linked into it (and in the shared libraries that
// call them); the linker takes them in only in a test program that uses this class, and there they
// pass through until a test sets an answer. The pass-through uses atomics only, so it is
// async-signal-safe, and a forked child of a test, which inherits the answers set, may call it.
//
//     testsupport::InterposedFileCalls calls;            // every call passes through again
//     calls.RefuseRenameat2(EPERM, RENAME_NOREPLACE);    // when the object goes
//     calls.RefuseLink(EOPNOTSUPP);
//     ... the code under test ...
//     EXPECT_EQ(calls.LinkCalls(), 1);
//
// One object at a time.

#include <filesystem>
#include <functional>

namespace testsupport {

class InterposedFileCalls {
public:
    // Every flags value of renameat2.
    static constexpr unsigned kAnyFlags = ~0u;

    // The calls pass through, and their counts start from nothing.
    InterposedFileCalls();
    // The calls pass through again.
    ~InterposedFileCalls();
    InterposedFileCalls(const InterposedFileCalls&) = delete;
    InterposedFileCalls& operator=(const InterposedFileCalls&) = delete;

    // A renameat2 with these flags (RENAME_NOREPLACE, RENAME_EXCHANGE, 0, or any) does nothing
    // and fails with error; the first letThrough of them pass through.
    void RefuseRenameat2(int error, unsigned flags = kAnyFlags, int letThrough = 0);
    // A renameat2 with these flags is made, then answers EEXIST, as when the reply was lost and
    // the call sent again found the name taken.
    void Renameat2MadeButAnswersExists(unsigned flags = kAnyFlags);
    // action runs once, just before the next renameat2 with these flags goes on (another writer
    // acting between a look at a name and the rename).
    void BeforeNextRenameat2(unsigned flags, std::function<void()> action);
    // action runs once, just before the next open that makes a file (O_CREAT) goes on (another
    // program acting between a look at the names on a file's way and the making of the file).
    void BeforeNextCreate(std::function<void()> action);
    // A link does nothing and fails with error.
    void RefuseLink(int error);
    // A link is made, then answers EEXIST; one that fails answers its own error.
    void LinkMadeButAnswersExists();
    // A rename does nothing and fails with error.
    void RefuseRename(int error);

    // An exclusive flock on a descriptor not open for writing fails with EBADF, as on NFS, which
    // lends flock an exclusive byte-range lock.
    void LockAsNfs();
    // Every flock does nothing and fails with error (ENOLCK: an NFS mount without its lock
    // service); times, when not -1: only the next times flocks, the later ones pass through.
    void RefuseFlock(int error, int times = -1);
    // A flock refused because another descriptor holds the lock answers error instead of
    // EWOULDBLOCK, as the kernel's CIFS client answers EACCES.
    void AnswerHeldLocksWith(int error);
    // A file locked by flock is opened through no other descriptor (EACCES), as a file system of
    // mandatory locks (CIFS) refuses reads of it through any but the one that holds the lock.
    void LocksAsMandatory();
    // An unlink does nothing and fails with error (EBUSY: a file system that keeps a file open
    // from removal, as smbnetfs does); onlyWhileOpen: only while this process holds the file
    // open; only, when given: of that path alone.
    void RefuseUnlink(int error, bool onlyWhileOpen, const std::filesystem::path& only = {});
    // An open that would make a file (O_CREAT) in folder, or below it, fails with error (EROFS:
    // a share mounted read-only); 0: it passes through again.
    void RefuseCreatingIn(const std::filesystem::path& folder, int error);
    // stat, lstat, statfs and open of a path in folder (or of the folder) fail with error, as calls
    // on a share whose connection is lost (ENOTCONN, EIO, ESTALE); 0: they pass through again.
    void AnswerUnder(const std::filesystem::path& folder, int error);
    // stat and lstat of a path in folder (or of the folder) answer a change time olderBy
    // nanoseconds older than the file's, as the attribute cache of a FUSE mount (bindfs) can for
    // a second after a write, and, where device is not 0, that device number, as for a disk
    // attached again or a share mounted again under another, and where identity is not 0, statfs
    // answers that identity of the file system (f_fsid, its first word the higher); an empty
    // folder: they answer as the file is again.
    void ShowUnder(const std::filesystem::path& folder, long long olderBy,
                   unsigned long long device = 0, unsigned long long identity = 0);
    // The file that the path names now shows 0 bytes, to every stat (stat, lstat, fstat) and
    // every read (read, pread; nothing comes, as at its end), as a network client's cache made
    // afresh shows a file for a moment (rclone's full cache mounted again within its write-back);
    // an empty path: it shows as it is again.
    void ShowEmpty(const std::filesystem::path& file);
    // An open of /dev/disk/by-uuid opens folder instead, whose links name the disks by the UUIDs
    // of their file systems as udev names them, on a machine without udev; an empty folder: it
    // opens that folder again.
    void NameDisksIn(const std::filesystem::path& folder);
    // An open for appending (O_APPEND) does nothing and fails with error (EIO: smbnetfs, whose
    // client library refuses the flag).
    void RefuseAppendOpens(int error);
    // The write(2) calls to fd are counted from now on (WriteCalls), those of this process and of
    // its forked children each in its own count.
    void CountWritesTo(int fd);
    // A read of a regular file through a descriptor open for writing (O_RDWR or O_WRONLY) does
    // nothing and fails with error (EPERM: rclone's mounts without their cache), a stream's read
    // so too, with the stream's error flag set, as the C library's own read would leave it.
    void RefuseReadsWhereWritable(int error);
    // A read of a regular file through a descriptor open for writing takes nothing, as at the
    // file's end, a stream's read so too, with the stream's end flag set: a share's cache mounted
    // again answers so through a descriptor opened before (which a claim open for writing is).
    void EmptyReadsWhereWritable();
    // The next opens descriptors opened on the file that the path names (by open) read otherwise
    // than it holds, every read through them (read, pread) until they are closed: nothing, as at
    // the file's end (empty), or what they took with its first byte changed, as a client's cache
    // that lost the file's bytes may answer.
    void MisreadThroughNextOpens(const std::filesystem::path& file, int opens, bool empty);
    // The same, their reads (read, pread) ending at byte cutAt as at the file's end, whatever the
    // file holds past it and its size says: a client's cache that had only part of the file.
    void CutReadsThroughNextOpens(const std::filesystem::path& file, int opens, long cutAt);
    // action runs before each read of the file that the path names at the time of the read (any
    // descriptor, any stream), until the object goes: another program acting while the file is
    // read (a client that gives the file another time as it reads it).
    void BeforeEachReadOf(const std::filesystem::path& file, std::function<void()> action);
    // A file made by an exclusive create (open with O_CREAT and O_EXCL) and let go empty (closed
    // without a byte in it) is written out empty once more after the next rename onto its name,
    // over what that rename put there: a mount of rclone without its cache writes a file out once
    // its last descriptor is let go, after close has returned.
    void WriteOutWhenLetGo();
    // Every read of the file that the path names at the time of the read (any descriptor, any
    // stream) does nothing and fails with error (EIO: a disk's bad sector, a share's lost reply);
    // 0: they pass through again. From a byte on: only the reads that start there or further on
    // (at the descriptor's offset, pread's offset, or the stream's position), as where a disk's
    // bad sector lies part way through the file.
    void RefuseReadsOf(const std::filesystem::path& file, int error, long from = 0);
    // The next times reads of the file that the path names at the time of the read (any
    // descriptor, any stream), from byte from on as RefuseReadsOf counts it, are interrupted by a
    // signal (EINTR), as a mount's reads may be (NFS, FUSE): read and pread take nothing; a
    // stream's read (fread, fgets) takes part of what it was asked for first (half the items, or
    // half the room of a line but never its end) and then fails with the stream's error flag set,
    // as the C library's own does when the system's read that refills the stream's buffer is
    // interrupted after the buffer's bytes were taken.
    void InterruptReadsOf(const std::filesystem::path& file, int times, long from = 0);
    // A write(2) to fd does nothing and fails with error (ENOSPC: a full disk; ESPIPE: a mount of
    // rclone without its cache, which refuses appends); -1: writes pass through again.
    void RefuseWritesTo(int fd, int error);

    // The calls made since the object was made, whatever they answered.
    int Renameat2Calls(unsigned flags = kAnyFlags) const;
    int LinkCalls() const;
    int RenameCalls() const;
    // Those to the descriptor of CountWritesTo, since it was called.
    int WriteCalls() const;
    // The reads refused since the object was made (each call, of a descriptor or a stream).
    int RefusedReads() const;
    // The reads interrupted since the object was made (each call, of a descriptor or a stream).
    int InterruptedReads() const;

private:
    std::function<void()> before_;
    std::function<void()> beforeCreate_;
    std::function<void()> beforeReads_;
};

}  // namespace testsupport
