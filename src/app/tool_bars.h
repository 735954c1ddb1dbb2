#pragma once
// The tool dialog bars of the main frame: each tool command of the main tool bar sets one edit
// mode (editing/base/edit_modes.h, app/commands/tool_commands.h) and shows the bar of that mode.
// The bars themselves, their order and which one is shown are in editing/bars/tool_dialog_bars.h.

#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool_table.h"

namespace app {

using ::e_ToolBar;
using enum ::e_ToolBar;
using ::ToolBarCaption;
using ::ToolBarForMode;

}  // namespace app
