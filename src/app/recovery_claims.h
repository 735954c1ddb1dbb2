#pragma once
// The recovery files this run offered (app/recovery_file.h), each held open with an exclusive
// lock, so that another instance of the program never offers the same one, with the state the
// file had when it was taken, so that this run writes over it or removes it only while the name
// still holds that very file.
//
//     if (claims.Claim(recovery)) ...                    // ask
//     if (claims.StillHeld(file).same == e_Same::TheFile) ...  // still the very file taken

#include "app/recovery_listing.h"
#include "core/file_proof.h"
#include "platform/file_identity.h"

#include <filesystem>
#include <map>
#include <string>

namespace app::recovery {

class RecoveryClaims {
public:
    RecoveryClaims() = default;
    ~RecoveryClaims() { ReleaseAll(); }
    RecoveryClaims(const RecoveryClaims&) = delete;
    RecoveryClaims& operator=(const RecoveryClaims&) = delete;

    // Whether this run may offer the recovery: no other instance offers it (this one takes an
    // exclusive lock on its file and keeps it) and it is still listed (another instance may have
    // declined it or saved its problem just before). A file system that refuses the lock for want
    // of support (an NFS mount without its lock service, a descriptor it will not lock) is no
    // other instance: the recovery is offered without it, and the debug file says so. A lock
    // refused with EACCES is told by a trial lock on a file of the program's own beside it, which
    // nobody holds: where that is refused too, the file system refuses locks (offered without
    // it); where it is taken, another instance holds the recovery's (the kernel's CIFS client
    // words a held lock so), and it is not offered; where no trial file can be made, nothing
    // tells, and it stays listed for a later start.
    bool Claim(const s_Recovery& recovery);

    // A claim in two steps, for a start that looks at a recovery's place from a thread of its own
    // (the place may never answer): Take does what a claim does on the file (the open, the lock,
    // the read), touching nothing of any claims and saying its words through Debug; Adopt, in the
    // thread of the claims, checks that the recovery is still listed and holds what was taken.
    // Whether the claims hold the file already (offered in this run): then it is not taken again.
    struct s_Taken {
        bool mayOffer = false;  // false: another instance offers it, or nothing tells
        int fd = -1;            // held open and locked; -1: nothing to hold
        FileIdentity state;
    };
    static s_Taken Take(const s_Recovery& recovery);
    bool Adopt(const s_Recovery& recovery, const s_Taken& taken);
    bool Holds(const std::filesystem::path& file) const { return claims_.count(file) != 0; }

    // The claimed file as it was taken, with the digest of its bytes then (taken), and whether the
    // name and the descriptor held still hold those bytes (same, as CompareWithNoted answers,
    // e_Proof::HintsThenBytes): where their device, inode, size or time (not the change time) are
    // as taken, without a read; where a client's cache or a remount changed them, by the bytes,
    // which are not known where they could not be had whole (why says how). Another when another
    // writer put a file there, changed it in place, or removed it, and for a file not claimed.
    struct s_Held {
        e_Same same = e_Same::Another;
        FileIdentity taken;
        std::string why;
        // False where the file did not answer in time (StillHeldInTime): not known.
        bool answered = true;
    };
    s_Held StillHeld(const std::filesystem::path& file) const;
    // StillHeld, asked from a helper of the ending (app/ending_helpers.h), so that a share that
    // does not answer holds that thread and not the caller: NotKnown, not answered, with why "it
    // did not answer within N seconds", when no answer came within milliseconds.
    s_Held StillHeldInTime(const std::filesystem::path& file, int milliseconds) const;
    // What StillHeld answers of file, held by the descriptor fd and taken as taken.
    static s_Held HeldAs(const std::filesystem::path& file, int fd, const FileIdentity& taken);

    // The descriptor that holds the claimed file; -1 when it is not claimed.
    int HeldDescriptor(const std::filesystem::path& file) const;

    // Lets the file go: its descriptor is closed, and its lock with it.
    void Release(const std::filesystem::path& file);
    void ReleaseAll();

private:
    struct s_Claim {
        int fd = -1;
        FileIdentity state;
    };
    // Held until the run ends, or until the recovered problem is saved and its file removed.
    std::map<std::filesystem::path, s_Claim> claims_;
};

}  // namespace app::recovery
