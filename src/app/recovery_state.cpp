#include "app/recovery_state.h"

#include "platform/state_reset.h"

#include <atomic>

namespace app {

namespace {

std::atomic<RecoveryState*> currentRecoveryState{nullptr};

// The tests start many frames in one process: each start finds the state as a start would.
void ResetRecoveryState() {
    if (RecoveryState* state = currentRecoveryState.load()) state->Reset();
}
const platform::StateReset g_recoveryFileReset(platform::ResetPhase::Editing, &ResetRecoveryState);

}  // namespace

RecoveryState::RecoveryState() { currentRecoveryState = this; }

RecoveryState::~RecoveryState() {
    RecoveryState* self = this;
    currentRecoveryState.compare_exchange_strong(self, nullptr);
}

RecoveryState* RecoveryState::Current() { return currentRecoveryState.load(); }

void RecoveryState::Reset() {
    accepted = {};
    unreadableSaid.clear();
    claims.ReleaseAll();
}

}  // namespace app
