/*
 * Empties the run's recovery state in place, since it cannot be copied.
 */
#include "app/recovery_state.h"

namespace app {

void RecoveryState::Reset() {
    accepted = {};
    // Lets a new start say them again.
    unreadableSaid.clear();
    claims.ReleaseAll();
}

}  // namespace app
