#pragma once
// What the recovery (app/recovery_file.h) keeps for the whole run: the recovery opened in it, the
// recovery files it claimed and what it said once. The main frame owns it, and resets it for a new
// start; WriteRecoveryFile, at an ending, reaches the one of the running frame through the frame
// (TheMainFrame).
//
//     RecoveryState& state = frame.Recovery();

#include "app/recovery_claims.h"
#include "app/recovery_listing.h"

#include <filesystem>
#include <set>

namespace app {

class RecoveryState {
public:
    RecoveryState() = default;
    RecoveryState(const RecoveryState&) = delete;
    RecoveryState& operator=(const RecoveryState&) = delete;

    // As the start found it: nothing opened, claimed or said.
    void Reset();

    // The recovery opened in this run, until its problem is saved or replaced.
    recovery::s_Recovery accepted;
    // The recovery files this run offered, each open with an exclusive lock on it.
    recovery::RecoveryClaims claims;
    // The listings and marks this run found it could not read, said once a run.
    std::set<std::filesystem::path> unreadableSaid;
};

}  // namespace app
