/*
 * Holds one program-wide integer, which starts at 2 and returns to 2 in the reset's DataSetGlobals
 * phase.
 */
#include "core/data_entry_style.h"
#include "platform/state_reset.h"

namespace {
int g_style = 2;
const platform::StateReset g_dataEntryStyleReset(platform::ResetPhase::DataSetGlobals,
                                                 [] { g_style = 2; });
}  // namespace

int DataEntryStyle() { return g_style; }
void SetDataEntryStyle(int style) { g_style = style; }
