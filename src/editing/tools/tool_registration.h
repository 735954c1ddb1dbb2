#pragma once
// The tools' part of the program's start: the tool table of the view's input
// (editing/input/tool_table.h) is filled from here, with every tool and the view's own steps.
// The bars get their hooks from here too (s_ToolBarHooks). The program calls RegisterTools
// before its frame is built, and every test program's main before its tests; a second call
// changes nothing.

#include "editing/bars/tool_dialog_bars.h"
#include "editing/input/view_dispatch.h"

#include <span>

void RegisterTools();

// The view's own steps (zoom, pan, the generic line entry, the selection band, ...), by cursor
// mode; the tools' steps are added to them in the table.
std::span<const s_CursorModeRow> ViewOwnSteps();

// What the bars' hooks run.
// The program's owner of its bars: the current selection and the view window.
s_ToolBarsOwner ProgramToolBarsOwner();
// "Head" of the bars' interpolation bar ticked or cleared: with a pore-pressure point first in
// the bars' selection (entry option 2) its data set switches between heads and pressures and the
// bar shows the point's value in the new form; the bars' view is drawn again.
void InterpolationHeadChecked(ToolDialogBars& bars, bool head);
// The options window of each placing tool, whose snap option it edits. True after OK.
bool EditNailToolOptions();
bool EditGeogridToolOptions();
