#include "app/recovery_state.h"

#include "app/main_frame.h"
#include "platform/state_reset.h"

namespace app {

namespace {

// The tests start many frames in one process: each start finds the state as a start would.
void ResetRecoveryState() {
    if (MainFrame* frame = TheMainFrame()) frame->Recovery().Reset();
}
const platform::StateReset g_recoveryFileReset(platform::ResetPhase::Editing, &ResetRecoveryState);

}  // namespace

void RecoveryState::Reset() {
    accepted = {};
    unreadableSaid.clear();
    claims.ReleaseAll();
}

}  // namespace app
