/*
 * Keeps the mouse handling's current step and calls the installed hooks when a change of step
 * affects the prompt or the cursor. The free functions forward to one shared CursorModeState,
 * which the Core phase of the program-wide reset clears.
 */
#include "core/cursor_mode.h"
#include "platform/state_reset.h"

#include <utility>

void CursorModeState::Set(int mode) {
    // Tested before mode_ is overwritten, since it depends on the mode being left.
    if ((mode_ == 6 || mode_ == 7) && mode == 0) hooks_.setArrowCursor();
    mode_ = mode;
    switch (mode) {
    case 0: hooks_.restorePromptText(); break;
    case 2:
    case 3:
    case 6:
    case 7: {
        const int id = mode == 2 ? 510 : mode == 3 ? 511 : mode == 6 ? 512 : 513;
        // Mode 3 follows the first corner, whose prompt is already showing; saving again would
        // replace the earlier text that mode 0 must bring back.
        hooks_.loadPromptText(id, mode != 3);
        break;
    }
    default: break;
    }
}

void CursorModeState::Reset() {
    hooks_.restorePromptText();
    mode_ = 0;
}

// Calling an empty std::function throws, so each empty hook is replaced by the default that does
// nothing.
void CursorModeState::SetHooks(s_CursorModeHooks hooks) {
    const s_CursorModeHooks none;
    if (!hooks.loadPromptText) hooks.loadPromptText = none.loadPromptText;
    if (!hooks.restorePromptText) hooks.restorePromptText = none.restorePromptText;
    if (!hooks.setArrowCursor) hooks.setArrowCursor = none.setArrowCursor;
    hooks_ = std::move(hooks);
}

void CursorModeState::Clear() {
    mode_ = saved_ = 0;
    start_ = end_ = {};
    // The default hooks do nothing, so the owners must install theirs again afterwards.
    hooks_ = {};
}

CursorModeState& ProgramCursorModes() {
    static CursorModeState modes;
    return modes;
}

int GetCursorMode() { return ProgramCursorModes().Mode(); }
void SetCursorMode(int mode) { ProgramCursorModes().Set(mode); }
void ResetCursorMode() { ProgramCursorModes().Reset(); }
int GetSavedCursorMode() { return ProgramCursorModes().Saved(); }
void SetSavedCursorMode(int mode) { ProgramCursorModes().SetSaved(mode); }
s_PixelPoint GetRubberBandStart() { return ProgramCursorModes().BandStart(); }
void SetRubberBandStart(int x, int y) { ProgramCursorModes().SetBandStart(x, y); }
s_PixelPoint GetRubberBandEnd() { return ProgramCursorModes().BandEnd(); }
void SetRubberBandEnd(int x, int y) { ProgramCursorModes().SetBandEnd(x, y); }
void SetCursorModeHooks(s_CursorModeHooks hooks) {
    ProgramCursorModes().SetHooks(std::move(hooks));
}
void ResetCursorModeState() { ProgramCursorModes().Clear(); }
const platform::StateReset g_cursorModeReset(platform::ResetPhase::Core, &ResetCursorModeState);
