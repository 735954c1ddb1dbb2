/*
 * Connects clicks, keys and mouse moves to the tools for distributed loads, line loads and
 * reinforcement lines. A click gives the tool the snapped point, a move gives it the rounded one,
 * and Enter mostly passes zeros with a flag that marks the input as typed. Distributed and line
 * loads are fetched for the current stage first, and a stage without them makes the step do
 * nothing. When a tool reports a stored change, the step marks the document, refreshes the display
 * bounds where needed and notifies the view. Tool tips take a detour: a tool leaves its text in
 * the prompts, and the step then moves it to the view.
 */
#include "editing/tools/view_load_steps.h"

#include "core/cursor_mode.h"
#include "core/units.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/display_bounds.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/distributed_load_tool.h"
#include "editing/tools/line_load_tool.h"
#include "editing/tools/reinforcement_tool.h"
#include "graphics/graphics.h"
#include "graphics/prompts.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/data_sets.h"

namespace view_load_ops {

namespace {

// The pointer can be null, which is why the steps below test it before they call the tool.
Cpp_DistributedLoadData* StageLoads(const s_InputCall& c) {
    return c.context.DataSetMade().DistributedLoads(c.context.Stage());
}

// The stage's loads changed: the document is modified and drawn again.
void LoadsChanged(s_InputCall& c, bool bounds) {
    c.modified = true;
    c.redraw = true;
    // Callers pass false when no geometry was added, as when an entry is started. If the bounds do
    // change, they are refreshed before the view is told.
    if (bounds) UpdateDisplayBoundsFromGeometry();
    c.view.DataChanged(0);
}

// The tool tip a tool left in the prompts goes to the view's tool tip of this move.
void MoveToolTip(s_InputCall& c) {
    // Must run after the tool's mouse move, since that call is what leaves the text to be fetched.
    std::string text;
    if (GetToolTipText(text)) view_input_ops::SetMoveToolTip(c.context, text);
}

// Shift or Ctrl alone: the cursor point to the bar's X and Y.
void PointToBar(const s_InputCall& c) {
    // Equal flags mean neither key or both. With neither, the bar stays as it is; with both,
    // WaterPressureToBar takes over, so the two helpers never write the bar in the same move.
    if (c.in.shift == c.in.control) return;
    if (CmDialogBarDistributedLoad* bar = ActiveDistributedLoadBar(c.context.Bars()))
        bar->SetPoint(c.rounded.x, c.rounded.y);
}

// Shift and Ctrl together: the water pressure of the bar's piezometric line at the cursor
// becomes the bar's normal stress; its point and shear stress stay.
void WaterPressureToBar(const s_InputCall& c) {
    if (!c.in.shift || !c.in.control) return;
    CmDialogBarDistributedLoad* bar = ActiveDistributedLoadBar(c.context.Bars());
    const Cpp_Kliven4DataSet* dataSet = &c.context.DataSetMade();
    double x = 0, y = 0, normal = 0, shear = 0, pressure = 0;
    // The bar's values are read first because SetLoadData writes all four at once. If they cannot
    // be read, nothing is written.
    if (!bar || !dataSet || !bar->GetLoadData(x, y, normal, shear)) return;
    // The pressure is taken at the cursor, but the load point stays that of the bar. With 10, 5,
    // 100, 20 in the bar and a pressure of 49, the bar ends up with 10, 5, 49, 20.
    if (WaterPressureForDistributedLoad(*bar, *dataSet, c.context.Stage(), c.rounded.x, c.rounded.y,
                                        pressure))
        bar->SetLoadData(x, y, pressure, shear);
}

}  // namespace

// Shift alone puts the cursor into the bar; with Ctrl the bar takes the water pressure there.
void DistributedLoadToolMove(s_InputCall& c) {
    // Unlike PointToBar, which also accepts Ctrl alone, the idle tool reacts to Shift alone. Shift
    // with Ctrl falls through to the water pressure.
    if (c.in.shift && !c.in.control)
        if (CmDialogBarDistributedLoad* bar = ActiveDistributedLoadBar(c.context.Bars()))
            bar->SetPoint(c.rounded.x, c.rounded.y);
    WaterPressureToBar(c);
}

// Starting the entry with "Use piez. line:" ticked switches the stage to that line at once.
void DistributedLoadFirstClick(s_InputCall& c) {
    Cpp_DistributedLoadData* loads = StageLoads(c);
    // The order of the tests matters: the cursor mode is looked at only after the tool has had the
    // chance to change it. Success with the entry mode set means that point entry has begun and
    // nothing is stored yet; success without that mode means the stage itself was changed, and
    // only this is reported.
    if (loads &&
        c.context.Tool<DistributedLoadTool>().EnterPointsTool(c.context, *loads, c.snapped.x,
                                                              c.snapped.y, false) &&
        c.context.CursorMode() != CursorModeDistributedLoadEntry)
        LoadsChanged(c, false);
}
void DistributedLoadFirstEnter(s_InputCall& c) {
    Cpp_DistributedLoadData* loads = StageLoads(c);
    // The same test as for the click, with the typed flag in place of a cursor point.
    if (loads &&
        c.context.Tool<DistributedLoadTool>().EnterPointsTool(c.context, *loads, 0, 0, true) &&
        c.context.CursorMode() != CursorModeDistributedLoadEntry)
        LoadsChanged(c, false);
}
void DistributedLoadClick(s_InputCall& c) {
    if (Cpp_DistributedLoadData* loads = StageLoads(c))
        if (c.context.Tool<DistributedLoadTool>().EntryToolClick(c.context, *loads, c.snapped.x,
                                                                 c.snapped.y, false))
            LoadsChanged(c, true);
}
void DistributedLoadEnter(s_InputCall& c) {
    if (Cpp_DistributedLoadData* loads = StageLoads(c))
        if (c.context.Tool<DistributedLoadTool>().EntryToolClick(c.context, *loads, 0, 0, true))
            LoadsChanged(c, true);
}
void DistributedLoadMove(s_InputCall& c) {
    PointToBar(c);
    WaterPressureToBar(c);
    // The bar is filled above before the tool is handed the bars, so the preview works with the
    // values of this very move.
    if (Cpp_DistributedLoadData* loads = StageLoads(c))
        c.context.Tool<DistributedLoadTool>().EntryToolMouseMove(
            c.context.Bars(), *loads, c.in.device.x, c.in.device.y, c.rounded.x, c.rounded.y);
    MoveToolTip(c);
}
void DistributedLoadUndo(s_InputCall& c) {
    c.context.Tool<DistributedLoadTool>().UndoLastEnteredPoint(c.context);
}
void DistributedLoadEscape(s_InputCall& c) {
    // Shift+Escape equals Backspace and removes one point; Escape alone ends the entry.
    if (c.in.shift)
        DistributedLoadUndo(c);
    else
        c.context.Tool<DistributedLoadTool>().EndEntryTool(c.context);
}
void DistributedLoadFinish(s_InputCall& c) {
    if (Cpp_DistributedLoadData* loads = StageLoads(c))
        if (c.context.Tool<DistributedLoadTool>().FinishPointEntry(c.context, *loads))
            LoadsChanged(c, true);
}

void DistributedLoadAddEndClick(s_InputCall& c) {
    if (Cpp_DistributedLoadData* loads = StageLoads(c))
        if (c.context.Tool<DistributedLoadTool>().AddPointAtEnd(c.context, *loads, c.snapped.x,
                                                                c.snapped.y, false))
            LoadsChanged(c, true);
}
void DistributedLoadAddEndEnter(s_InputCall& c) {
    if (Cpp_DistributedLoadData* loads = StageLoads(c))
        if (c.context.Tool<DistributedLoadTool>().AddPointAtEnd(c.context, *loads, 0, 0, true))
            LoadsChanged(c, true);
}
void DistributedLoadAddEndMove(s_InputCall& c) {
    // Only the point can be copied to the bar in this step; Shift with Ctrl has no effect on the
    // bar here.
    PointToBar(c);
    if (Cpp_DistributedLoadData* loads = StageLoads(c))
        c.context.Tool<DistributedLoadTool>().AddEndToolMouseMove(
            c.context.Bars(), *loads, c.in.device.x, c.in.device.y, c.rounded.x, c.rounded.y);
    MoveToolTip(c);
}
void DistributedLoadAddEndEscape(s_InputCall& c) {
    if (Cpp_DistributedLoadData* loads = StageLoads(c))
        c.context.Tool<DistributedLoadTool>().CancelEntryTool(c.context, *loads);
}

void DistributedLoadDragDrop(s_InputCall& c) {
    if (Cpp_DistributedLoadData* loads = StageLoads(c)) {
        // DragEnd takes no position, so the drag is first moved to the snapped point. Without this
        // step the load would stay at the rounded point of the last mouse move.
        c.context.Tool<DistributedLoadTool>().DragMove(*loads, c.in.device.x, c.in.device.y,
                                                       c.snapped.x, c.snapped.y);
        if (c.context.Tool<DistributedLoadTool>().DragEnd(c.context, *loads)) LoadsChanged(c, true);
    }
}
void DistributedLoadDragEnter(s_InputCall& c) {
    if (Cpp_DistributedLoadData* loads = StageLoads(c)) {
        CmDialogBarDistributedLoad* bar = ActiveDistributedLoadBar(c.context.Bars());
        double x = 0, y = 0, normal = 0, shear = 0;
        // All four values come in one call, though only x and y are used. If there is no bar or
        // its values cannot be read, the step returns with the drag still running.
        if (!bar || !bar->GetLoadData(x, y, normal, shear)) return;
        // The typed point is turned into pixels as well, because DragMove expects both forms of
        // the same position. Then the drag ends as if the mouse had been released there.
        c.context.Tool<DistributedLoadTool>().DragMove(*loads, c.context.Mapping().XToPixel(x),
                                                       c.context.Mapping().YToPixel(y), x, y);
        if (c.context.Tool<DistributedLoadTool>().DragEnd(c.context, *loads)) LoadsChanged(c, true);
    }
}
void DistributedLoadDragMove(s_InputCall& c) {
    // Dragging follows the rounded point and, unlike the entry steps, handles no Shift or Ctrl
    // here.
    if (Cpp_DistributedLoadData* loads = StageLoads(c))
        c.context.Tool<DistributedLoadTool>().DragMove(*loads, c.in.device.x, c.in.device.y,
                                                       c.rounded.x, c.rounded.y);
}
void DistributedLoadDragEscape(s_InputCall& c) {
    // Escape works without the stage's loads, so it needs no null test.
    c.context.Tool<DistributedLoadTool>().EraseToolPreview(c.context);
}

void DistributedLoadInsertClick(s_InputCall& c) {
    if (Cpp_DistributedLoadData* loads = StageLoads(c))
        if (c.context.Tool<DistributedLoadTool>().InsertToolClick(c.context, *loads, c.snapped.x,
                                                                  c.snapped.y, false))
            LoadsChanged(c, true);
}
void DistributedLoadInsertEnter(s_InputCall& c) {
    if (Cpp_DistributedLoadData* loads = StageLoads(c))
        if (c.context.Tool<DistributedLoadTool>().InsertToolClick(c.context, *loads, 0, 0, true))
            LoadsChanged(c, true);
}
void DistributedLoadInsertMove(s_InputCall& c) {
    // The bar is written before the preview is drawn, as in the other move steps of this tool.
    PointToBar(c);
    if (Cpp_DistributedLoadData* loads = StageLoads(c))
        c.context.Tool<DistributedLoadTool>().InsertToolMouseMove(
            c.context.Bars(), *loads, c.in.device.x, c.in.device.y, c.rounded.x, c.rounded.y);
    MoveToolTip(c);
}
void DistributedLoadInsertEscape(s_InputCall& c) {
    c.context.Tool<DistributedLoadTool>().CancelInsertTool(c.context);
}

namespace {
// Like StageLoads, this may give null for the current stage.
Cpp_LineLoadList* StageLineLoads(const s_InputCall& c) {
    return c.context.DataSetMade().LineLoads(c.context.Stage());
}
// Click and Enter meet here; for a typed load x and y are zeros and only the flag counts.
void LineLoadAt(s_InputCall& c, double x, double y, bool typed) {
    bool redraw = false;
    // The list lives only within this if; the null test comes first, so the tool is not called
    // without a list.
    if (Cpp_LineLoadList* loads = StageLineLoads(c);
        loads && c.context.Tool<LineLoadTool>().EnterLoad(c.context, *loads, x, y, typed, redraw)) {
        c.modified = true;
        // The tool decides through its out parameter whether a full redraw is needed, where
        // LoadsChanged would always ask for one. The value replaces whatever the flag held before.
        c.redraw = redraw;
        UpdateDisplayBoundsFromGeometry();
        c.view.DataChanged(0);
    }
}
}  // namespace

void LineLoadClick(s_InputCall& c) { LineLoadAt(c, c.snapped.x, c.snapped.y, false); }
void LineLoadEnter(s_InputCall& c) { LineLoadAt(c, 0, 0, true); }
void LineLoadMove(s_InputCall& c) {
    // Shift is not looked at here; the tool gets the whole context and can reach the bars through
    // it.
    c.context.Tool<LineLoadTool>().ToolMouseMove(c.context, c.in.device.x, c.in.device.y,
                                                 c.rounded.x, c.rounded.y);
    MoveToolTip(c);
}
void LineLoadDragDrop(s_InputCall& c) {
    if (Cpp_LineLoadList* loads = StageLineLoads(c)) {
        // The last move goes to the snapped point, since DragEnd itself receives no position.
        c.context.Tool<LineLoadTool>().DragMove(c.context.Bars(), *loads, c.in.device.x,
                                                c.in.device.y, c.snapped.x, c.snapped.y);
        if (c.context.Tool<LineLoadTool>().DragEnd(c.context, *loads)) LoadsChanged(c, true);
    }
}
void LineLoadDragEnter(s_InputCall& c) {
    // Enter ends the drag without another DragMove, so the cursor position at the time of the key
    // is not passed on.
    if (Cpp_LineLoadList* loads = StageLineLoads(c))
        if (c.context.Tool<LineLoadTool>().DragEnd(c.context, *loads)) LoadsChanged(c, true);
}
void LineLoadDragMove(s_InputCall& c) {
    if (Cpp_LineLoadList* loads = StageLineLoads(c))
        c.context.Tool<LineLoadTool>().DragMove(c.context.Bars(), *loads, c.in.device.x,
                                                c.in.device.y, c.rounded.x, c.rounded.y);
}
void LineLoadDragEscape(s_InputCall& c) {
    c.context.Tool<LineLoadTool>().CancelDrag(c.context);
    // Comes after the cancel, so the prompt shown is the one for the state without a drag.
    ShowPromptAtRest(c.context);
}

namespace {
// A reinforcement line added: the largest force over the data sets sets the scale.
void ReinforcementAdded(s_InputCall& c) {
    // The force must be set before the scale is computed, because ComputeForceScale receives only
    // the unit system. Both values belong to the list class and not to one list, so a single new
    // line can change the drawn scale of the others.
    Cpp_ReinforcementLineList::SetLargestForce(Cpp_Kliven4Data::MaximumReinforcementForce());
    Cpp_ReinforcementLineList::ComputeForceScale(GetUnitSystem());
    LoadsChanged(c, true);
}
void ReinforcementPointToBar(const s_InputCall& c) {
    // Ctrl plays no part for reinforcement: Shift with Ctrl fills the bar just as Shift alone
    // does.
    if (!c.in.shift) return;
    if (CmDialogBarReinforcementTool* bar = ActiveReinforcementBar(c.context.Bars()))
        bar->SetPoint(c.rounded.x, c.rounded.y);
}
}  // namespace

void ReinforcementFirstClick(s_InputCall& c) {
    // The result is not used: the first point only starts the entry, so there is no change to
    // report.
    c.context.Tool<ReinforcementTool>().EnterPointsClick(c.context, c.snapped.x, c.snapped.y,
                                                         false);
}
void ReinforcementFirstEnter(s_InputCall& c) {
    c.context.Tool<ReinforcementTool>().EnterPointsClick(c.context, 0, 0, true);
}
void ReinforcementClick(s_InputCall& c) {
    // True stands for a line that was added. Points before that leave the document and the force
    // scale untouched.
    if (c.context.Tool<ReinforcementTool>().EnterPointsTool(c.context, c.snapped.x, c.snapped.y,
                                                            false))
        ReinforcementAdded(c);
}
void ReinforcementEnter(s_InputCall& c) {
    if (c.context.Tool<ReinforcementTool>().EnterPointsTool(c.context, 0, 0, true))
        ReinforcementAdded(c);
}
void ReinforcementMove(s_InputCall& c) {
    ReinforcementPointToBar(c);
    // Drawing the preview also leaves the tool tip text that the last line of this step fetches.
    c.context.Tool<ReinforcementTool>().ToolMouseMove(c.context, c.in.device.x, c.in.device.y,
                                                      c.rounded.x, c.rounded.y);
    MoveToolTip(c);
}
void ReinforcementIdleMove(s_InputCall& c) {
    // No entry is running, so there is no preview to draw and the tool tip shows plain
    // coordinates.
    ReinforcementPointToBar(c);
    view_input_ops::CoordinateToolTip(c);
}
void ReinforcementEscape(s_InputCall& c) {
    // With Shift the key acts like Backspace below; alone it goes to the tool's own Escape
    // handling.
    if (c.in.shift)
        c.context.Tool<ReinforcementTool>().DeleteKeyInTool(c.context);
    else
        c.context.Tool<ReinforcementTool>().EscapeInEntryTool(c.context);
}
void ReinforcementBackspace(s_InputCall& c) {
    c.context.Tool<ReinforcementTool>().DeleteKeyInTool(c.context);
}
void ReinforcementFinish(s_InputCall& c) {
    // The force scale is recomputed only if the tool really added a line from the points collected
    // so far.
    if (c.context.Tool<ReinforcementTool>().AddLine(c.context)) ReinforcementAdded(c);
}

namespace {
void ReinforcementAddedAt(s_InputCall& c, bool added) {
    if (!added) return;
    // The bar is refreshed from the last selected item so that it shows the line with its new end.
    // An empty selection gives null and is skipped.
    if (Cpp_Selection* last = c.context.Selection().GetLast())
        last->UpdateToolBars(c.context.Bars());
    ReinforcementAdded(c);
}
void ReinforcementInserted(s_InputCall& c, bool inserted) {
    // Selection and bar are cleared even when nothing was inserted; the flag decides only whether
    // a change is reported.
    c.context.Selection().Clear();
    c.view.HideCurrentToolBar();
    if (inserted) ReinforcementAdded(c);
}
void ReinforcementDropped(s_InputCall& c, bool moved) {
    // The drag's tool tip is removed first, so it also disappears when the drop moved nothing.
    c.view.SetToolTip({});
    if (!moved) return;
    // Here the first selected item is shown in the bar, where adding an end point uses the last
    // one.
    if (Cpp_Selection* first = c.context.Selection().GetNth(1))
        first->UpdateToolBars(c.context.Bars());
    ReinforcementAdded(c);
}
}  // namespace

void ReinforcementAddEndClick(s_InputCall& c) {
    // The tool runs before the helper's body, as it is an argument of the call; the helper
    // therefore sees the selection as the tool left it.
    ReinforcementAddedAt(c, c.context.Tool<ReinforcementTool>().AddPointAtEnd(
                                c.context, c.snapped.x, c.snapped.y, false));
}
void ReinforcementAddEndEnter(s_InputCall& c) {
    ReinforcementAddedAt(c,
                         c.context.Tool<ReinforcementTool>().AddPointAtEnd(c.context, 0, 0, true));
}
void ReinforcementAddEndMove(s_InputCall& c) {
    ReinforcementPointToBar(c);
    // The preview comes after the bar update and before the tool tip is fetched; changing this
    // order would show values of the previous move.
    c.context.Tool<ReinforcementTool>().AddPointAtEndMouseMove(
        c.context, c.in.device.x, c.in.device.y, c.rounded.x, c.rounded.y);
    MoveToolTip(c);
}
void ReinforcementAddEndEscape(s_InputCall& c) {
    c.context.Tool<ReinforcementTool>().CancelAddPointAtEnd(c.context);
}
void ReinforcementDragDrop(s_InputCall& c) {
    // Brings the dragged point from the rounded position of the last move to the snapped one
    // before the drag ends.
    c.context.Tool<ReinforcementTool>().DragMove(c.context, c.in.device.x, c.in.device.y,
                                                 c.snapped.x, c.snapped.y);
    ReinforcementDropped(c, c.context.Tool<ReinforcementTool>().DragEnd(c.context, false));
}
void ReinforcementDragEnter(s_InputCall& c) {
    // No DragMove comes first; the true tells the tool that the drag was ended with Enter and not
    // by a drop.
    ReinforcementDropped(c, c.context.Tool<ReinforcementTool>().DragEnd(c.context, true));
}
void ReinforcementDragMove(s_InputCall& c) {
    ReinforcementPointToBar(c);
    c.context.Tool<ReinforcementTool>().DragMove(c.context, c.in.device.x, c.in.device.y,
                                                 c.rounded.x, c.rounded.y);
    MoveToolTip(c);
}
void ReinforcementDragEscape(s_InputCall& c) {
    c.context.Tool<ReinforcementTool>().CancelDrag(c.context);
}
void ReinforcementInsertClick(s_InputCall& c) {
    // The insertion is finished when the helper clears the selection, so the tool can still rely
    // on the selected line.
    ReinforcementInserted(c, c.context.Tool<ReinforcementTool>().InsertPointClick(
                                 c.context, c.snapped.x, c.snapped.y, false));
}
void ReinforcementInsertEnter(s_InputCall& c) {
    ReinforcementInserted(
        c, c.context.Tool<ReinforcementTool>().InsertPointClick(c.context, 0, 0, true));
}
void ReinforcementInsertMove(s_InputCall& c) {
    // Shift still copies the cursor point to the bar while the place for the new point is being
    // chosen.
    ReinforcementPointToBar(c);
    c.context.Tool<ReinforcementTool>().InsertToolMouseMove(c.context, c.in.device.x, c.in.device.y,
                                                            c.rounded.x, c.rounded.y);
    MoveToolTip(c);
}
void ReinforcementInsertEscape(s_InputCall& c) {
    c.context.Tool<ReinforcementTool>().CancelInsertTool(c.context);
}

// "Split Line at Segment" on a reinforcement interval splits nothing: a click or Enter ends
// the step and empties the selection, Escape ends it.
void ReinforcementSplitClick(s_InputCall& c) {
    c.context.SetCursorMode(CursorModeNone);
    // No redraw or change is reported, since the line itself stays untouched.
    c.context.Selection().Clear();
}
void ReinforcementSplitEscape(s_InputCall& c) { c.context.SetCursorMode(CursorModeNone); }

bool DistributedLoadWheel(const ToolContext& context, int cursorMode, int delta, bool shift,
                          bool control) {
    // During point entry the wheel counts as used whatever the tool does with it, and Shift is
    // ignored. In other modes the tool's own answer is returned, so an unused turn can be passed
    // on by the caller.
    if (cursorMode == CursorModeDistributedLoadEntry) {
        context.Tool<DistributedLoadTool>().WheelEditEntry(context.Bars(), delta, control);
        return true;
    }
    // Ctrl counts only without Shift: Ctrl alone gives true, while Shift+Ctrl gives the same false
    // as no key.
    return context.Tool<DistributedLoadTool>().WheelEditTool(context.Bars(), delta,
                                                             control && !shift);
}

}  // namespace view_load_ops
