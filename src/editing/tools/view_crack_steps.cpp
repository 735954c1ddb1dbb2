// The view's steps of the crack and crack-water tools: a click or Enter with the tool idle
// (edit modes 17, 18) and the point entry (cursor modes 42, 43). After a stored change the crack
// bottom or the crack-water levels of the data set are computed again.

#include "analysis/analysis_computation_data.h"
#include "core/cursor_mode.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/display_bounds.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/crack_tool.h"
#include "editing/tools/view_tool_steps.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/derived_data.h"
#include "profile/slope_geometry.h"

#include <utility>
#include <vector>

namespace view_tool_steps {

namespace {

Cpp_Kliven4DataSet& DataSet(const ToolContext& context) { return context.DataSetMade(); }
// Returns a reference into the data set's computation data, so the tool edits the stored crack
// itself and not a copy.
Cpp_Crack& Crack(const ToolContext& context) {
    return DataSet(context).AnalysisComputationData()->GetCrack();
}

// Every edit mode other than crack water counts as crack, so this is meaningful only in steps that
// run in one of the two crack modes. The cursor-mode test below works the same way.
bool CrackModeOfEditMode(const s_InputCall& c) { return c.view.EditMode() != EditModeCrackWater; }
bool CrackModeOfCursorMode(const s_InputCall& c) {
    return c.context.CursorMode() != CursorModeCrackWaterEntry;
}

// The crack bottom (crack) or the water levels (water) after a change.
bool Recompute(const ToolContext& context, bool crackMode) {
    // In crack mode only the bottom is computed; a caller that also needs the water levels must
    // call again with false, as Dropped does. The result tells whether the computation succeeded.
    Cpp_Kliven4DataSet& dataSet = DataSet(context);
    return crackMode ? ComputeCrackBottom(dataSet, nullptr) : ComputeCrackWaterLevels(dataSet);
}

void Changed(s_InputCall& c) {
    c.modified = true;
    c.redraw = true;
    c.view.DataChanged(0);
}

std::vector<std::pair<double, double>> PointsOf(const Cpp_Line& line) {
    // Coordinates are copied by value, so the list keeps the old shape even after the computation
    // has rewritten the line. An empty line gives an empty vector.
    std::vector<std::pair<double, double>> points;
    for (const Cpp_PointXY* p = line.FirstPoint(); p; p = p->Next())
        points.emplace_back(p->X(), p->Y());
    return points;
}

// A dropped point: the crack bottom and the water levels over it (a crack point), or the water
// levels (a water point), computed again. Only when a line changed are the display bounds set
// again and the whole view drawn again; the point and its segments the move drew itself.
void Dropped(s_InputCall& c, bool crackMode) {
    // A reference, not a copy: the lines fetched through it after the computation are the new
    // ones, while the two vectors below hold the old ones.
    const Cpp_SlopeGeometry& geometry = DataSet(c.context).SlopeGeometry();
    const auto bottom = PointsOf(geometry.GetCrackBottomLine());
    const auto water = PointsOf(geometry.GetCrackWaterLine());
    // The bottom comes first because the water levels stand over it. A dropped crack point runs
    // both computations, a dropped water point only the second.
    if (crackMode) Recompute(c.context, true);
    Recompute(c.context, false);
    // The comparison is exact and covers the number of points as well: a line going from 3 to 4
    // points counts as changed, and so does a shift of one coordinate in its last digit.
    const bool changed = PointsOf(geometry.GetCrackBottomLine()) != bottom ||
                         PointsOf(geometry.GetCrackWaterLine()) != water;
    // Set before the test for changed lines, since the dropped point itself has moved even when
    // both computed lines stay the same.
    c.modified = true;
    c.view.DataChanged(0);
    if (!changed) return;
    UpdateDisplayBoundsFromGeometry();
    c.redraw = true;
}

}  // namespace

void CrackToolClick(s_InputCall& c) {
    // Nothing is computed or marked after a click with the tool idle; only Enter below can report
    // a stored change.
    c.context.Tool<CrackTool>().OnToolInput(c.context, Crack(c.context), c.in.device.x,
                                            c.in.device.y, c.snapped.x, c.snapped.y,
                                            CrackModeOfEditMode(c), false);
}

void CrackToolEnter(s_InputCall& c) {
    // Kept in a variable so that the tool and the computation work on the same kind of line, even
    // if the key changes the edit mode.
    const bool crackMode = CrackModeOfEditMode(c);
    if (!c.context.Tool<CrackTool>().OnEnterKey(c.context, Crack(c.context), crackMode)) return;
    Recompute(c.context, crackMode);
    Changed(c);
}

void CrackToolMove(s_InputCall& c) {
    if (c.in.shift) c.context.Bars().crack.SetPoint(c.rounded.x, c.rounded.y);
}

namespace {
// Shared by click and Enter. Both pass the cursor position of the call, and the typed flag alone
// tells the tool which of the two it was.
void EnterPoint(s_InputCall& c, bool typed) {
    const bool crackMode = CrackModeOfCursorMode(c);
    // Set by the tool through the reference. While it stays false, points are still being
    // collected, and there is nothing to compute or to mark.
    bool finished = false;
    c.context.Tool<CrackTool>().EnterPoints(c.context, Crack(c.context), c.in.device.x,
                                            c.in.device.y, c.snapped.x, c.snapped.y, crackMode,
                                            typed, finished);
    if (!finished) return;
    Recompute(c.context, crackMode);
    Changed(c);
}
}  // namespace

void CrackEntryClick(s_InputCall& c) { EnterPoint(c, false); }
void CrackEntryEnter(s_InputCall& c) { EnterPoint(c, true); }

void CrackEntryMove(s_InputCall& c) {
    // Shift has the same meaning as with the idle tool, so that step is reused before the entry
    // draws its own preview.
    CrackToolMove(c);
    c.context.Tool<CrackTool>().EntryMouseMove(c.in.device.x, c.in.device.y, c.snapped.x,
                                               c.snapped.y);
    view_input_ops::CoordinateToolTip(c);
}

void CrackEntryUndo(s_InputCall& c) { c.context.Tool<CrackTool>().UndoLastEnteredPoint(c.context); }

void CrackEntryEscape(s_InputCall& c) {
    if (c.in.shift)
        CrackEntryUndo(c);
    else
        c.context.Tool<CrackTool>().CancelEntry(c.context);
}

void CrackEntryFinish(s_InputCall& c) {
    // Taken before FinishEntry, because the test reads the cursor mode, and ending an entry can
    // change that mode.
    const bool crackMode = CrackModeOfCursorMode(c);
    if (!c.context.Tool<CrackTool>().FinishEntry(c.context, Crack(c.context), crackMode)) return;
    // Only a successful computation marks the data as defined and refreshes the bounds. The change
    // is reported either way, since the entered line is stored by then.
    if (Recompute(c.context, crackMode)) {
        DataSet(c.context).AnalysisComputationData()->SetDataDefined(true);
        UpdateDisplayBoundsFromGeometry();
    }
    Changed(c);
}

void CrackDragDrop(s_InputCall& c) {
    // Asked before EndDragPoint, so the answer is that of the running drag and does not depend on
    // what the tool keeps after it ends.
    const bool crackMode = c.context.Tool<CrackTool>().EditedCrackMode();
    if (c.context.Tool<CrackTool>().EndDragPoint(c.context, false)) Dropped(c, crackMode);
}

void CrackDragDropFromBar(s_InputCall& c) {
    const bool crackMode = c.context.Tool<CrackTool>().EditedCrackMode();
    // The true makes the drag end with the point from the bar, where the drop above passes false
    // for the cursor's point.
    if (c.context.Tool<CrackTool>().EndDragPoint(c.context, true)) Dropped(c, crackMode);
}

void CrackDragMove(s_InputCall& c) {
    CrackToolMove(c);
    c.context.Tool<CrackTool>().DragPointMouseMove(c.context, c.in.device.x, c.in.device.y,
                                                   c.snapped.x, c.snapped.y);
}

void CrackDragEscape(s_InputCall& c) { c.context.Tool<CrackTool>().CancelDrag(c.context); }

void CrackInsertClick(s_InputCall& c) {
    // The cursor mode tells which line gets the point. It is read first, so a mode change during
    // the insertion cannot switch the computation to the other line.
    const bool crackMode = c.context.CursorMode() == CursorModeInsertCrackDepthPoint;
    if (!c.context.Tool<CrackTool>().InsertPointAtCursor(c.context, c.snapped.x, c.snapped.y))
        return;
    // Reached only after a successful insertion; a click that inserts nothing keeps the selection.
    c.context.Selection().ClearAndErase();
    // A failed computation leaves the bounds as they were, but the inserted point is still
    // reported as a change.
    if (Recompute(c.context, crackMode)) UpdateDisplayBoundsFromGeometry();
    Changed(c);
}

void CrackInsertMove(s_InputCall& c) {
    CrackToolMove(c);
    c.context.Tool<CrackTool>().InsertMouseMove(c.context, c.in.device.x, c.in.device.y,
                                                c.snapped.x, c.snapped.y);
    view_input_ops::CoordinateToolTip(c);
}

void CrackInsertEscape(s_InputCall& c) { c.context.Tool<CrackTool>().CancelInsert(c.context); }

}  // namespace view_tool_steps
