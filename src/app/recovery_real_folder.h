#pragma once
// The folder a recovery was really written into (app/recovery_file.h): its path with every
// symbolic link resolved, which its listing notes beside the path it was listed under, and where
// a start proves a listed recovery there or gone. A path through a link (a "current project" link
// to the document's folder) is not the folder it named then: once the link leads elsewhere, only
// the folder written into tells whether the recovery is gone.
//
//     recovery.realFolder = recovery::ResolvedFolder(recovery.file.parent_path());  // the ending
//     const s_ProofPlace place = recovery::PlaceToProve(recovery);                  // a start
//     if (place.file.empty()) ...                          // not to be reached now: place.why

#include "app/recovery_listing.h"

#include <filesystem>
#include <string>

namespace app::recovery {

// The folder's path with every link resolved, as the system keeps it for a descriptor opened at
// the folder: the file system is asked only the look-up of each part of the path that a stat of
// the folder asks too, never the attributes of each part. Empty when the folder cannot be opened
// so now.
std::filesystem::path ResolvedFolder(const std::filesystem::path& folder);

// Where a start looks for a listed recovery to prove it there or gone: its listed file, where its
// listing notes no real folder (an older listing), where the listed folder still leads to the one
// it was written into or does not answer (an error other than its absence), or where the listed
// file is the very one written (its device and inode); else the file of its name in the folder it
// was written into, reached by the resolved path, while that folder (or the nearest one above it
// that is there) leads to itself and no longer holds it. Otherwise nothing (file empty): the
// recovery is still where it was written while its listed path leads elsewhere, or the folder
// written into is reached through a link now; why says which, and the recovery stays listed until
// its path leads there again.
struct s_ProofPlace {
    std::filesystem::path file;
    std::string why;
};
s_ProofPlace PlaceToProve(const s_Recovery& recovery);

}  // namespace app::recovery
