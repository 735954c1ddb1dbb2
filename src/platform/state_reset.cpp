#include "platform/state_reset.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

struct s_Reset {
    ResetPhase phase;
    void (*reset)();
};

// Made on first use: the registration objects of other files may run before this file's
// own start-up.
std::vector<s_Reset>& Resets() {
    static std::vector<s_Reset> resets;
    return resets;
}

}  // namespace

StateReset::StateReset(ResetPhase phase, void (*reset)()) { AddStateReset(phase, reset); }

void AddStateReset(ResetPhase phase, void (*reset)()) {
    std::vector<s_Reset>& resets = Resets();
    // After the last of its phase and before the first of a later one.
    const auto at =
        std::upper_bound(resets.begin(), resets.end(), phase, [](ResetPhase p, const s_Reset& r) {
            return static_cast<int>(p) < static_cast<int>(r.phase);
        });
    resets.insert(at, {phase, reset});
}

void RunStateResets() {
    // State made while the resets run is at its start already: its reset, registered then,
    // waits for the next run.
    const std::vector<s_Reset> resets = Resets();
    for (const s_Reset& r : resets) r.reset();
}

}  // namespace platform
