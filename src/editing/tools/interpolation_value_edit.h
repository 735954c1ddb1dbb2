#pragma once
// Two commands of the edit menu on a selected interpolation point: "Edit Values" (the point's
// value, or its total head when its data set holds heads, in the "Edit Value" window) and
// "Display / Edit Heads" (a pressure data set shows and takes total heads, or pressures again).
//
//     if (EditSelectedValues(context.Selection(), context.Bars(), placement)) redraw;

#include "editing/base/line_editing_dialogs.h"

class Cpp_SelectionList;
class ToolContext;
struct ToolDialogBars;

// The first item of the list, when it is a live interpolation point: its value in the window,
// stored on OK (the contours go; they are traced again), then shown in the point's bar among
// bars, the summary and the information window. True after OK with a changed value.
bool EditSelectedValues(Cpp_SelectionList& list, ToolDialogBars& bars,
                        const s_EditValuePlacement& placement);
// The first item of the list, when it is a live interpolation item of a pressure data set:
// heads on or off for that data set, shown in the point's bar among bars and the information
// window. True when it changed.
bool ToggleHeadsOfSelection(Cpp_SelectionList& list, ToolDialogBars& bars);
// The view's interpolation display message: the context's data set's value labels of the stage
// of its interpolation tool on or off; the caller draws the view again.
void RedrawInterpolationDisplay(const ToolContext& context, bool showValues);
