// The view's steps of the construction tool: a click or Enter starts a line or a circle, the
// entry steps add points or finish, Shift with a move writes the cursor point into the bar.

#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
#include "editing/base/display_bounds.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/tool.h"
#include "editing/tools/construction_tool.h"
#include "editing/tools/view_tool_steps.h"

namespace view_tool_steps {

namespace {

// A construction item was added: the document holds it (CON block).
void ItemAdded(s_InputCall& c) {
    // The flags are only set here; the caller of the step reads them from the input call after the
    // step returns.
    c.modified = true;
    c.redraw = true;
    c.view.DataChanged(0);
}

// Takes the rounded cursor point, whereas the clicks below pass the snapped one. The bar is
// written only while Shift is held, so a plain move leaves typed values alone.
void ShiftToBar(s_InputCall& c) {
    if (c.in.shift) c.context.Bars().construction.SetPoint(c.rounded.x, c.rounded.y);
}

}  // namespace

// The result is dropped: this first click marks nothing as modified. The last argument tells a
// click (false) from Enter (true).
void ConstructionClick(s_InputCall& c) {
    ConstructionToolClick(c.context, c.in.device.x, c.in.device.y, c.snapped.x, c.snapped.y, false);
}

void ConstructionEnter(s_InputCall& c) {
    // Read before the call, so that the test below uses the box as it stood when Enter was
    // pressed, whatever the call does to the bar.
    const bool circle = c.context.Bars().construction.IsCircleChecked();
    // Enter has no cursor point, so zeros go with the true. Only a circle counts as an added item
    // here; a line started this way leaves the document unmarked.
    if (ConstructionToolClick(c.context, 0, 0, 0.0, 0.0, true) && circle) ItemAdded(c);
}

void ConstructionMove(s_InputCall& c) { ShiftToBar(c); }

void CircleEntryClick(s_InputCall& c) {
    if (ConstructionCircleClick(c.context, c.in.device.x, c.in.device.y, c.snapped.x, c.snapped.y,
                                false))
        ItemAdded(c);
}

void CircleEntryEnter(s_InputCall& c) {
    if (ConstructionCircleClick(c.context, 0, 0, 0.0, 0.0, true)) ItemAdded(c);
}

void CircleEntryMove(s_InputCall& c) {
    // In circle entry Shift goes through UpdateCircleFromPoint instead of SetPoint, so ShiftToBar
    // is not used.
    if (c.in.shift) c.context.Bars().construction.UpdateCircleFromPoint(c.rounded.x, c.rounded.y);
    c.context.Tool<ConstructionTool>().MoveCircleBand(c.in.device.x, c.in.device.y);
    view_input_ops::CoordinateToolTip(c);
}

void CircleEntryEscape(s_InputCall& c) {
    c.context.Tool<ConstructionTool>().CancelCircleEntry(c.context);
}

void LineEntryClick(s_InputCall& c) {
    // A false result covers the points that do not complete an item; the document is then neither
    // marked nor redrawn.
    if (EnterConstructionLinePoint(c.context, c.in.device.x, c.in.device.y, c.snapped.x,
                                   c.snapped.y, false))
        ItemAdded(c);
}

void LineEntryEnter(s_InputCall& c) {
    if (EnterConstructionLinePoint(c.context, 0, 0, 0.0, 0.0, true)) ItemAdded(c);
}

void LineEntryMove(s_InputCall& c) {
    ShiftToBar(c);
    c.context.Tool<ConstructionTool>().EnterPointsMouseMove(
        c.pickDevice.x, c.pickDevice.y, c.in.device.x, c.in.device.y, c.snapped.x, c.snapped.y);
    view_input_ops::CoordinateToolTip(c);
}

void LineEntryUndo(s_InputCall& c) {
    // Without a running entry the pointer is null and the key does nothing.
    if (LineEntry* entry = RunningLineEntry(c.context)) entry->UndoLastEnteredPoint();
}

void LineEntryEscape(s_InputCall& c) {
    LineEntry* entry = RunningLineEntry(c.context);
    if (!entry) return;
    // Shift+Escape takes back one point and keeps the entry going; Escape alone gives up the
    // entry.
    if (c.in.shift)
        entry->UndoLastEnteredPoint();
    else
        entry->CancelEnterPoints();
}

void LineEntryFinish(s_InputCall& c) {
    if (!AddConstructionLineFromToolBar(c.context)) return;
    // The display bounds are brought up to date before the view is told of the change, so that
    // whatever follows the notice meets bounds that include the new line.
    UpdateDisplayBoundsFromGeometry();
    ItemAdded(c);
}

}  // namespace view_tool_steps
