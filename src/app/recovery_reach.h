#pragma once
// Whether a listed recovery's file is still there, proved gone, or out of reach now
// (app/recovery_file.h): a start's look at its place asks this from a thread of its own.
//
//     const s_Reach reach = ReachOf(recovery);   // may wait on a share: not in the main thread

#include "app/recovery_listing.h"

#include <string>

namespace app::recovery {

// What a start finds of a listed recovery's file: there, proved gone, or not to be reached now
// (why). Gone only when the system answers "no such file" and the nearest folder that is there
// (its own, when it is) is proved to be under the very mount, showing the very folder of the very
// file system, the recovery was written to (platform::ProveGone): a disk or a share away leaves
// its mount point empty, or removed, on another file system or on the one of a bind mount's
// source, another folder of the disk may be bound there since, and a listing that proves nothing
// (an older one's, a damaged one's, or one on a file system that gives no identity of its own) is
// never taken as gone. Where the listing notes the folder it was written into, links resolved,
// that folder is what proves it (app/recovery_real_folder.h).
enum class e_Reach { There, Gone, NotReached };
struct s_Reach {
    e_Reach reach = e_Reach::NotReached;
    std::string why;
};

s_Reach ReachOf(const s_Recovery& recovery);

}  // namespace app::recovery
