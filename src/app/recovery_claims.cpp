#include "app/recovery_claims.h"

#include "app/ending_helpers.h"
#include "app/recovery_removal.h"
#include "core/file_proof.h"
#include "platform/files_in_progress.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace app::recovery {

namespace {

// How often more a lock refused with EACCES is tried where the file system locks, and how long
// apart.
constexpr int kLockTries = 4;
constexpr std::chrono::milliseconds kLockRetry{10};

// The file held open for the claim: for writing where the file allows it, since a file system
// that lends flock a byte-range lock (NFS) takes an exclusive one only on such a descriptor; else
// for reading. -1 when it cannot be opened.
int OpenToClaim(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || errno == ENOENT) return fd;
    return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
}

// The file read whole through a descriptor opened afresh on it; not known where it cannot be
// opened.
FileIdentity ReadAfresh(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    const FileIdentity read = IdentityReadWhole(fd);
    ::close(fd);
    return read;
}

// The claimed file as it is taken, with the digest of its bytes read whole (as many as it holds):
// read through the descriptor held, else through one opened afresh on the very file (a descriptor
// held for writing on a mount of rclone without its cache refuses reads, and a share's cache
// mounted again answers it with none), else the one noted as it was written while it still has the
// hints noted then.
FileIdentity TakenState(const s_Recovery& recovery, int fd) {
    FileIdentity state = IdentityReadWhole(fd);
    if (!state.known) return state;
    // Shown as 0 bytes where bytes were written: a network client's cache made afresh shows a
    // file so for a moment. That proves nothing; the descriptor opened afresh may bring the
    // bytes, else the file is taken as it was noted as written, and the comparisons after it
    // read it by its bytes.
    if (state.size == 0 && recovery.fileState.size > 0) {
        if (const FileIdentity read = ReadAfresh(recovery.file); read.bytes && read.size > 0)
            return read;
        return recovery.fileState;
    }
    if (!state.bytes) {
        if (const FileIdentity read = ReadAfresh(recovery.file);
            read.bytes && SameHints(read, state))
            state.bytes = read.bytes;
    }
    if (!state.bytes && SameHints(state, recovery.fileState))
        state.bytes = recovery.fileState.bytes;
    return state;
}

// An exclusive lock on fd, not waited for: 0, or the error that refused it.
int LockExclusive(int fd) {
    int locked = 0;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    return locked == 0 ? 0 : errno;
}

// What a lock of the program's own on a file that nobody else holds does in a folder.
enum class e_TrialLock {
    Taken,    // the file system locks
    Refused,  // the file system refuses locks
    NotMade   // no trial file could be made there (why says so): nothing is told
};

// A lock tried on a file of the program's own made beside file for it alone, and removed at once:
// a temporary file of file's name and this process (platform/files_in_progress.h), so that one
// left by a run killed meanwhile goes as such leftovers go.
e_TrialLock TrialLockBeside(const fs::path& file, std::string& why) {
    const int slot = platform::ClaimFileInProgress();
    if (slot < 0) {
        why = std::strerror(EMFILE);
        return e_TrialLock::NotMade;
    }
    fs::path trial;
    int fd = -1;
    for (int number = 1; fd < 0; ++number) {
        trial =
            file.parent_path() / platform::TemporaryFileName(file.filename().string(),
                                                             static_cast<long>(::getpid()), number);
        fd = ::open(trial.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    0600);
        if (fd < 0 && (errno != EEXIST || number >= 100)) {
            why = std::strerror(errno);
            platform::FreeFileInProgress(slot);
            return e_TrialLock::NotMade;
        }
    }
    struct stat made {};
    if (::fstat(fd, &made) == 0) platform::HoldFileInProgress(slot, platform::FileIdOf(made));
    const int error = LockExclusive(fd);
    ::unlink(trial.c_str());
    ::close(fd);
    platform::FreeFileInProgress(slot);
    return error == 0 ? e_TrialLock::Taken : e_TrialLock::Refused;
}

}  // namespace

bool RecoveryClaims::Claim(const s_Recovery& recovery) {
    if (Holds(recovery.file)) return false;  // offered in this run already
    return Adopt(recovery, Take(recovery));
}

bool RecoveryClaims::Adopt(const s_Recovery& recovery, const s_Taken& taken) {
    if (taken.fd < 0) return taken.mayOffer;
    if (!taken.mayOffer || Holds(recovery.file) || !StillListed(recovery)) {
        ::close(taken.fd);
        return false;
    }
    claims_[recovery.file] = {taken.fd, taken.state};
    return true;
}

RecoveryClaims::s_Taken RecoveryClaims::Take(const s_Recovery& recovery) {
    const int fd = OpenToClaim(recovery.file);
    if (fd < 0) return {true, -1, {}};  // nothing to lock: the open will tell what is wrong
    // Another instance that holds the lock makes flock answer EWOULDBLOCK, or EACCES on a file
    // system that words it so (the kernel's CIFS client); EACCES is also the answer of a file
    // system that refuses locks itself. The error's name does not tell the two apart: a lock of
    // the program's own on a trial file beside the recovery, which nobody else holds, does.
    // Taken, the file system locks, and the refusal was a holder's, unless the recovery's own
    // lock is taken at a few more tries (the holder let go); refused, the recovery is offered
    // without its lock, as where the file system has no locks; not to be made, nothing tells,
    // and the recovery is left listed for a later start.
    int error = LockExclusive(fd);
    if (error == EACCES) {
        std::string why;
        switch (TrialLockBeside(recovery.file, why)) {
        case e_TrialLock::Refused: break;
        case e_TrialLock::Taken:
            for (int tries = 1; error == EACCES && tries <= kLockTries; ++tries) {
                std::this_thread::sleep_for(kLockRetry);
                error = LockExclusive(fd);
            }
            if (error == EACCES) error = EWOULDBLOCK;
            break;
        case e_TrialLock::NotMade:
            Debug("The recovery file " + recovery.file.string() +
                  " is not offered now: its lock was refused (" + std::strerror(error) +
                  "), and a trial lock beside it, which would tell whether another instance "
                  "holds it or the file system refuses locks, could not be made (" +
                  why + "); it stays listed.");
            ::close(fd);
            return {};
        }
    }
    if (error == EWOULDBLOCK) {
        Debug("The recovery file " + recovery.file.string() +
              " is not offered here: another instance of the program holds its lock and offers "
              "it.");
        ::close(fd);
        return {};
    }
    if (error == EACCES)
        Debug("The recovery file " + recovery.file.string() +
              " is offered without the lock that keeps it to one instance: the file system "
              "refused the lock (" +
              std::strerror(error) + ").");
    else if (error != 0)
        Debug("The recovery file " + recovery.file.string() + " could not be locked (" +
              std::strerror(error) +
              "); it is offered without the lock that keeps it to one instance.");
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) ||
        ::lstat(recovery.file.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
        held.st_dev != named.st_dev) {
        ::close(fd);
        return {};
    }
    return {true, fd, TakenState(recovery, fd)};
}

RecoveryClaims::s_Held RecoveryClaims::StillHeld(const fs::path& file) const {
    const auto it = claims_.find(file);
    if (it == claims_.end() || !it->second.state.known) return {};
    return HeldAs(file, it->second.fd, it->second.state);
}

namespace {

// The look of StillHeld at a claim's copy, in a helper's thread.
class s_HeldLook final : public s_EndingJob {
public:
    void Run() override { held = RecoveryClaims::HeldAs(file, fd, taken); }

    fs::path file;
    int fd = -1;
    FileIdentity taken;
    RecoveryClaims::s_Held held;
};

}  // namespace

RecoveryClaims::s_Held RecoveryClaims::StillHeldInTime(const fs::path& file,
                                                       int milliseconds) const {
    const auto it = claims_.find(file);
    if (it == claims_.end() || !it->second.state.known) return {};
    auto* look = new s_HeldLook;
    look->file = file;
    look->fd = it->second.fd;
    look->taken = it->second.state;
    if (!RunInTime(look, milliseconds)) {
        // Left to its helper, with what it looks at.
        s_Held unknown{e_Same::NotKnown, it->second.state,
                       "it did not answer within " + std::to_string(milliseconds / 1000) +
                           " seconds"};
        unknown.answered = false;
        return unknown;
    }
    s_Held held = look->held;
    delete look;
    return held;
}

RecoveryClaims::s_Held RecoveryClaims::HeldAs(const fs::path& file, int fd,
                                              const FileIdentity& taken) {
    // The name is read only where its hints differ: a file system of mandatory locks (CIFS)
    // refuses every descriptor but the one held.
    const FileIdentity named = IdentityOfName(file, e_Links::Name);
    if (!named.known) return {e_Same::Another, taken, "it is gone"};
    s_Compared compared{e_Same::TheFile, {}};
    if (!SameHints(named, taken))
        compared = CompareNamedWithNoted(file, e_Links::Name, taken, e_Proof::HintsThenBytes);
    if (compared.same == e_Same::Another) return {e_Same::Another, taken, compared.why};
    // Changed in place through another descriptor: the one held tells it. One that refuses reads
    // (held for writing on a mount that serves no reads through it) proves by its hints alone.
    if (const FileIdentity held = IdentityOfDescriptor(fd); !SameHints(held, taken)) {
        const s_Compared through = CompareWithNoted(fd, held, taken, e_Proof::HintsThenBytes);
        if (through.same != e_Same::TheFile) compared = through;
    }
    return {compared.same, taken, compared.why};
}

int RecoveryClaims::HeldDescriptor(const fs::path& file) const {
    const auto it = claims_.find(file);
    return it == claims_.end() ? -1 : it->second.fd;
}

void RecoveryClaims::Release(const fs::path& file) {
    if (const auto it = claims_.find(file); it != claims_.end()) {
        ::close(it->second.fd);
        claims_.erase(it);
    }
}

void RecoveryClaims::ReleaseAll() {
    while (!claims_.empty()) Release(claims_.begin()->first);
}

}  // namespace app::recovery
