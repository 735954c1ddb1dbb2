#pragma once
// The tool buttons of the main tool bar: the edit mode each one sets and the order in which
// their buttons are shown pressed or released (the buttons the tools give, Tool::Buttons, in the
// tool table's order).

#include "core/command_ids.h"
#include "editing/base/edit_modes.h"

#include <span>

namespace app {

class MainFrame;

// The mode a tool command sets; EditModeNone for any other command.
int EditModeForCommand(int command);

// The tool commands, one per tool button, in the order their buttons are pressed and released.
std::span<const int> ToolCommandIds();

// The status line says again what the frame's active tool does: its prompt.
void ShowActiveToolStatus(MainFrame& frame);

}  // namespace app
