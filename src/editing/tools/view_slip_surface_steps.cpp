// The view's steps of the circle tool and of the fixed search grid's tools. A stored circle is
// followed by its end points on the slope; every stored change marks the document modified.

#include "editing/tools/view_slip_surface_steps.h"

#include "analysis/analysis_computation_data.h"
#include "core/cursor_mode.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/display_bounds.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/shift_direction_tool.h"
#include "editing/input/tool.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/circle_tool.h"
#include "editing/tools/noncircular_tool.h"
#include "editing/tools/radius_tool.h"
#include "editing/tools/search_grid_tool.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "model/circle_end_points.h"
#include "model/data_set.h"
#include "model/data_sets.h"

namespace view_slip_surface_steps {

namespace {

// The three accessors chain: the data set gives the analysis data, and that gives the search grid.
// They return references, so what a tool changes through them is the document's own data.
Cpp_Kliven4DataSet& DataSet(const ToolContext& context) { return context.DataSetMade(); }
Cpp_AnalysisComputationData& Analysis(const ToolContext& context) {
    // The pointer is dereferenced without a test, so the data set must already hold its analysis
    // data whenever a step of this file runs.
    return *DataSet(context).AnalysisComputationData();
}
Cpp_FixedSearchGrid& Grid(const ToolContext& context) {
    return Analysis(context).GetFixedSearchGrid();
}

// Called only once a tool has reported a stored change. The two flags are left in the call record
// for whoever dispatched it, while the view is told of the new data at once.
void Changed(s_InputCall& c) {
    c.modified = true;
    c.redraw = true;
    c.view.DataChanged(0);
}

// A circle stored: its end points on the slope, then the document.
void CircleStored(s_InputCall& c) {
    // The end points come first because Changed notifies the view immediately, and the circle and
    // its end points should agree by then.
    UpdateCircleEndPoints(DataSet(c.context));
    Changed(c);
}

// The world point of a pixel, snapped to the grid when snapping is on.
s_tagTypePointXY SnappedWorld(const ToolContext& context, s_PixelPoint pixel) {
    s_tagTypePointXY p = context.Mapping().ToWorld(pixel);
    // The snap works on p in place; with snapping off the exact world point is returned.
    if (Cpp_GraphicGrid::SnapOn()) Cpp_GraphicGrid::SnapToGrid(p.x, p.y, false);
    return p;
}

}  // namespace

// A true result here only uses up the press and marks no change, whereas a true result in
// CircleEnter means that a circle was stored.
void CircleClick(s_InputCall& c) {
    if (c.context.Tool<CircleTool>().CircleToolClick(c.context, Analysis(c.context), c.in.device.x,
                                                     c.in.device.y, c.snapped.x, c.snapped.y))
        view_input_ops::ConsumePress(c.context, true);
}

void CircleEnter(s_InputCall& c) {
    if (c.context.Tool<CircleTool>().CircleToolEnter(c.context, Analysis(c.context)))
        CircleStored(c);
}

// Shift and Control are tested separately, so with both held the bar gets both updates in one
// move. The drag test below runs whatever keys are down.
void CircleMove(s_InputCall& c) {
    if (c.in.shift) c.context.Bars().circle.SetCenter(c.rounded.x, c.rounded.y);
    if (c.in.control) CircleToolMouseMove(c.context.Bars().circle, c.rounded.x, c.rounded.y);
    // A press held and moved drags a grid rectangle from the press point.
    const s_PressRecord& press = GetPressRecord(c.context);
    if (!press.buttonDown || !press.armed) return;
    // A press held for exactly the delay still counts as a click; the drag needs at least one
    // millisecond more.
    if (c.view.Milliseconds() - press.time <= kDragDelayMilliseconds) return;
    // However long the button is held, a pointer still on the press pixel starts no rectangle.
    if (c.in.device.x == press.press.x && c.in.device.y == press.press.y) return;
    // The rectangle starts where the button went down, not where the cursor is now. With a press
    // at pixel (100, 80) and the cursor at (112, 95) when the delay has passed, the first corner
    // comes from (100, 80).
    const s_tagTypePointXY at = SnappedWorld(c.context, press.press);
    c.context.Tool<FixedSearchGridTool>().StartEntry(c.context, Grid(c.context), press.press.x,
                                                     press.press.y, at.x, at.y, true, false);
}

// There is no call record here to carry the redraw flag, so the repaint is asked of the view
// directly.
void CircleButtonUp(ViewInputHost& view, const ToolContext& context, const s_ViewInput& in) {
    const s_tagTypePointXY at = SnappedWorld(context, in.device);
    if (context.CursorMode() == CursorModeSearchGridDrag) {
        if (context.Tool<CircleTool>().CircleToolButtonUp(context, Analysis(context), at.x, at.y)) {
            view.DataChanged(0);
            view.InvalidateView();
        }
        // Leaves whether or not the tool accepted the rectangle, so the release that ends a drag
        // can't also start a corner entry below.
        return;
    }
    // The pixel is worked back from the snapped world point so that both describe the same place.
    // If snapping takes x from 4.3 to 4.0, the pixel passed is that of 4.0, not the one under the
    // cursor.
    context.Tool<FixedSearchGridTool>().StartEntry(
        context, Grid(context), context.Mapping().XToPixel(at.x), context.Mapping().YToPixel(at.y),
        at.x, at.y, false, false);
}

// A refused point returns before the press is consumed and before anything is marked as changed.
void CircleRadiusClick(s_InputCall& c) {
    if (!c.context.Tool<CircleTool>().FinishCircleTool(c.context, Analysis(c.context), c.snapped.x,
                                                       c.snapped.y, false))
        return;
    CircleStored(c);
    view_input_ops::ConsumePress(c.context, true);
}

void CircleRadiusEnter(s_InputCall& c) {
    // Enter has no cursor point to offer: the zeros only fill the places, and the final true tells
    // the tool that the finish doesn't come from a click.
    if (c.context.Tool<CircleTool>().FinishCircleTool(c.context, Analysis(c.context), 0.0, 0.0,
                                                      true))
        CircleStored(c);
}

void CircleRadiusMove(s_InputCall& c) {
    // The tool's move returns the text of the tooltip, so one call both follows the cursor and
    // supplies what is shown beside it.
    view_input_ops::SetMoveToolTip(
        c.context,
        c.context.Tool<CircleTool>().CircleToolRadiusMouseMove(
            c.context, c.in.device.x, c.in.device.y, c.rounded.x, c.rounded.y, c.in.shift));
}

void CircleRadiusCancel(s_InputCall& c) {
    c.context.Tool<CircleTool>().CancelCircleToolRadius(c.context);
}

// Moving the centre moves the places where the circle meets the slope, so an accepted click goes
// through CircleStored and not just Changed.
void CentreClick(s_InputCall& c) {
    if (c.context.Tool<CircleTool>().CenterToolClick(c.context, Analysis(c.context), c.snapped.x,
                                                     c.snapped.y))
        CircleStored(c);
}

void CentreMove(s_InputCall& c) {
    c.context.Tool<CircleTool>().CenterToolMouseMove(c.context, Analysis(c.context), c.in.device.x,
                                                     c.in.device.y);
}

void CentreCancel(s_InputCall& c) { c.context.Tool<CircleTool>().CancelCenterTool(c.context); }

// A new radius shifts the end points too, hence CircleStored here as well.
void RadiusRuleClick(s_InputCall& c) {
    if (c.context.Tool<CircleTool>().RadiusRuleDragClick(c.context, Analysis(c.context),
                                                         c.snapped.x, c.snapped.y))
        CircleStored(c);
}

void RadiusRuleMove(s_InputCall& c) {
    if (c.in.shift) c.context.Bars().radius.UpdateFromPoint(c.snapped.x, c.snapped.y, true);
    view_input_ops::SetMoveToolTip(
        c.context, c.context.Tool<CircleTool>().RadiusRuleDragMouseMove(
                       c.context.View(), c.in.device.x, c.in.device.y, c.snapped.x, c.snapped.y));
}

void RadiusRuleCancel(s_InputCall& c) {
    c.context.Tool<CircleTool>().CancelRadiusRuleDrag(c.context);
}

namespace {
// Shared by click and Enter. The result of GridCornerClick doesn't say whether the grid is
// complete, so completion is read from the entry state before and after it. A corner that leaves
// the entry running goes from true to true and marks nothing; the one that ends it goes from true
// to false and marks the change.
void GridCorner(s_InputCall& c, bool fromBar) {
    // Must be read before the click is handled, since that call may end the entry.
    const bool entering = c.context.Tool<FixedSearchGridTool>().IsEntering();
    if (!c.context.Tool<CircleTool>().GridCornerClick(c.context, Analysis(c.context), c.in.device.x,
                                                      c.in.device.y, c.snapped.x, c.snapped.y,
                                                      fromBar))
        return;
    // Enter involves no mouse press, so there is none to consume.
    if (!fromBar) view_input_ops::ConsumePress(c.context, false);
    if (entering && !c.context.Tool<FixedSearchGridTool>().IsEntering()) Changed(c);
}
}  // namespace

void GridCornerClick(s_InputCall& c) { GridCorner(c, false); }
void GridCornerEnter(s_InputCall& c) { GridCorner(c, true); }

void GridCornerMove(s_InputCall& c) {
    c.context.Tool<FixedSearchGridTool>().ToolMouseMove(
        c.context.View(), c.pickDevice.x, c.pickDevice.y, c.in.device.x, c.in.device.y, c.snapped.x,
        c.snapped.y, false);
}

// Differs from GridCornerMove only in the last flag, which is true for a rectangle and false for
// single corners.
void GridRectangleMove(s_InputCall& c) {
    c.context.Tool<FixedSearchGridTool>().ToolMouseMove(
        c.context.View(), c.pickDevice.x, c.pickDevice.y, c.in.device.x, c.in.device.y, c.snapped.x,
        c.snapped.y, true);
}

void GridEntryEscape(s_InputCall& c) {
    c.context.Tool<FixedSearchGridTool>().EscapeEntry(c.context);
}

namespace {
// A selected item dropped (a grid corner, a radius definition): the change, and the item's bar
// shows its new values.
void SelectedItemDropped(s_InputCall& c) {
    Changed(c);
    Cpp_SelectionList& list = c.context.Selection();
    const Cpp_Selection* first = list.GetNth(1);
    // The null test covers an empty selection, and the live test keeps the bars from being filled
    // from an item that no longer stands for anything.
    if (first && list.IsLive(first)) first->UpdateToolBars(c.context.Bars());
}
}  // namespace

// The last argument tells DragEnd where the final position comes from: false for the cursor, true
// for the bar, as in GridCornerDropFromBar.
void GridCornerDrop(s_InputCall& c) {
    if (c.context.Tool<FixedSearchGridTool>().DragEnd(c.context, Grid(c.context), false))
        SelectedItemDropped(c);
}

void GridCornerDropFromBar(s_InputCall& c) {
    if (c.context.Tool<FixedSearchGridTool>().DragEnd(c.context, Grid(c.context), true))
        SelectedItemDropped(c);
}

void GridCornerDragMove(s_InputCall& c) {
    // The bar receives the rounded point, while the corner being dragged follows the snapped one.
    if (c.in.shift) c.context.Bars().circle.SetCenter(c.rounded.x, c.rounded.y);
    c.context.Tool<FixedSearchGridTool>().DragMove(c.context.View(), c.in.device.x, c.in.device.y,
                                                   c.snapped.x, c.snapped.y);
}

void GridCornerMoveCancel(s_InputCall& c) {
    c.context.Tool<FixedSearchGridTool>().CancelTool(c.context);
}

void RadiusClick(s_InputCall& c) {
    c.context.Tool<RadiusTool>().RadiusToolClick(c.context, Analysis(c.context), c.in.device.x,
                                                 c.in.device.y, c.snapped.x, c.snapped.y, false);
    // The cursor mode serves as the result: none after the click means that no further step is
    // pending and the definition is done. Another mode means that the tool has gone on to a step
    // such as the tangent line, which reports its own change when stored.
    if (c.context.CursorMode() == CursorModeNone) Changed(c);
}

void RadiusEnter(s_InputCall& c) {
    // The zeros are placeholders, as the true flag marks the input as coming from the bar.
    c.context.Tool<RadiusTool>().RadiusToolClick(c.context, Analysis(c.context), 0, 0, 0.0, 0.0,
                                                 true);
    if (c.context.CursorMode() == CursorModeNone) Changed(c);
}

void RadiusMove(s_InputCall& c) {
    if (c.in.shift) c.context.Bars().radius.UpdateFromPoint(c.snapped.x, c.snapped.y, true);
}

namespace {
void TangentStored(s_InputCall& c) {
    // The new line may reach beyond the earlier extent of the drawing, so the bounds are renewed
    // before the view is told.
    UpdateDisplayBoundsFromGeometry();
    Changed(c);
}
// Click and Enter share this path. The tool sets stored only when a point completes the line; for
// the other points it stays false and the document is left unmarked.
void TangentPoint(s_InputCall& c, bool fromBar) {
    bool stored = false;
    c.context.Tool<RadiusTool>().RadiusToolEnterTypedPoint(
        c.context, Analysis(c.context), c.in.device.x, c.in.device.y, c.rounded.x, c.rounded.y,
        fromBar, stored);
    if (stored) TangentStored(c);
}
}  // namespace

void TangentPointClick(s_InputCall& c) { TangentPoint(c, false); }
void TangentPointEnter(s_InputCall& c) { TangentPoint(c, true); }

void TangentPointMove(s_InputCall& c) {
    c.context.Tool<RadiusTool>().EnterPointsMouseMove(c.pickDevice.x, c.pickDevice.y, c.in.device.x,
                                                      c.in.device.y, c.rounded.x, c.rounded.y);
    view_input_ops::CoordinateToolTip(c);
}

void TangentUndo(s_InputCall& c) {
    RadiusTool& tool = c.context.Tool<RadiusTool>();
    tool.UndoLastEnteredPoint();
    // Taking back the only remaining point ends the entry. Without this reset the cursor mode
    // would keep sending input to the tangent steps with no line in progress.
    if (!tool.IsActive()) c.context.SetCursorMode(CursorModeNone);
}

void TangentEscape(s_InputCall& c) {
    if (c.in.shift)
        TangentUndo(c);
    else
        c.context.Tool<RadiusTool>().CancelTangentLine(c.context);
}

// A false result leaves the document unmarked, with neither bounds nor view updated.
void TangentFinish(s_InputCall& c) {
    if (c.context.Tool<RadiusTool>().RadiusToolFinishTangentLine(c.context, Analysis(c.context)))
        TangentStored(c);
}

// The circle belongs to a selected radius definition, so an accepted click also refreshes that
// item's bar through SelectedItemDropped.
void RubberBandClick(s_InputCall& c) {
    if (c.context.Tool<RadiusTool>().ClickRubberBand(c.context, c.snapped.x, c.snapped.y, false))
        SelectedItemDropped(c);
}

void RubberBandEnter(s_InputCall& c) {
    if (c.context.Tool<RadiusTool>().ClickRubberBand(c.context, 0.0, 0.0, true))
        SelectedItemDropped(c);
}

void RubberBandMove(s_InputCall& c) {
    if (c.in.shift) c.context.Bars().radius.UpdateFromPoint(c.snapped.x, c.snapped.y, true);
    c.context.Tool<RadiusTool>().RubberBandMouseMove(c.context.View(), c.pickDevice.x,
                                                     c.pickDevice.y, c.in.device.x, c.in.device.y,
                                                     c.snapped.x, c.snapped.y);
    view_input_ops::SetMoveToolTip(
        c.context, c.context.Tool<RadiusTool>().RubberBandTooltipText(c.snapped.x, c.snapped.y));
}

void RubberBandCancel(s_InputCall& c) { c.context.Tool<RadiusTool>().CancelRubberBand(c.context); }

// Starting the entry stores nothing in the document, so no change is marked; that waits for
// NoncircularPoint or NoncircularFinish.
void NoncircularClick(s_InputCall& c) {
    c.context.Tool<NoncircularTool>().StartNoncircularEntry(c.context, c.in.device.x, c.in.device.y,
                                                            c.rounded.x, c.rounded.y, false,
                                                            DataSet(c.context).SlopeGeometry());
}

void NoncircularEnter(s_InputCall& c) {
    c.context.Tool<NoncircularTool>().StartNoncircularEntry(c.context, 0, 0, 0.0, 0.0, true,
                                                            DataSet(c.context).SlopeGeometry());
}

void NoncircularMove(s_InputCall& c) {
    if (c.in.shift) c.context.Bars().noncircular.SetPoint(c.rounded.x, c.rounded.y);
}

namespace {
void NoncircularStored(s_InputCall& c) {
    UpdateDisplayBoundsFromGeometry();
    Changed(c);
}
// Works like TangentPoint: stored starts as false and the document is marked only if the tool sets
// it. The slope geometry is passed along with each point.
void NoncircularPoint(s_InputCall& c, bool fromBar) {
    bool stored = false;
    c.context.Tool<NoncircularTool>().NoncircularToolNextPoint(
        c.context, Analysis(c.context), c.in.device.x, c.in.device.y, c.rounded.x, c.rounded.y,
        fromBar, DataSet(c.context).SlopeGeometry(), stored);
    if (stored) NoncircularStored(c);
}
}  // namespace

void NoncircularPointClick(s_InputCall& c) { NoncircularPoint(c, false); }
void NoncircularPointEnter(s_InputCall& c) { NoncircularPoint(c, true); }

void NoncircularPointMove(s_InputCall& c) {
    // Reuses the move of the idle tool, so Shift keeps filling the bar's point during the entry as
    // well.
    NoncircularMove(c);
    c.context.Tool<NoncircularTool>().NoncircularEntryMouseMove(c.in.device.x, c.in.device.y,
                                                                c.rounded.x, c.rounded.y);
    view_input_ops::CoordinateToolTip(c);
}

void NoncircularUndo(s_InputCall& c) {
    // The tool receives the context here, so unlike TangentUndo this step does not touch the
    // cursor mode itself.
    c.context.Tool<NoncircularTool>().UndoLastEnteredPoint(c.context);
}

void NoncircularEscape(s_InputCall& c) {
    if (c.in.shift)
        NoncircularUndo(c);
    else
        c.context.Tool<NoncircularTool>().CancelNoncircularEntry(c.context);
}

void NoncircularFinish(s_InputCall& c) {
    if (c.context.Tool<NoncircularTool>().FinishNoncircularEntry(
            c.context, Analysis(c.context), DataSet(c.context).SlopeGeometry()))
        NoncircularStored(c);
}

void ShiftDirectionClick(s_InputCall& c) {
    if (c.context.Tool<ShiftDirectionTool>().DirectionToolClick(c.snapped.x, c.snapped.y))
        Changed(c);
}

void ShiftDirectionMove(s_InputCall& c) {
    c.context.Tool<ShiftDirectionTool>().ShiftToolMouseMove(c.in.device.x, c.in.device.y);
}

void ShiftDirectionCancel(s_InputCall& c) {
    c.context.Tool<ShiftDirectionTool>().CancelDirectionTool();
}

// Picks with a list of its own, leaving the user's selection alone. Adding is switched off and old
// picks are cleared first, so the count below reflects this click only. The raw point is used
// because a snapped one could lie off the line under the cursor.
void ShiftParallelPick(s_InputCall& c) {
    Cpp_SelectionList& picks = GetPickList();
    picks.Clear();
    picks.SetAddMode(false);
    picks.SelectItemAtPoint(c.context.Mapping().Conversions(), c.context.DataSet(), c.raw.x,
                            c.raw.y, true, false, true);
    // Several items under the cursor are ambiguous, so a menu is shown and the picks are kept.
    // Exactly one is used at once. With none, GetNth gives null and the click does nothing.
    if (picks.Count() >= 2) {
        ShowSelectionMenu(c.context, c.pickDevice);
    } else if (const Cpp_Selection* picked = picks.GetNth(1)) {
        // The picked pointer refers to an entry of the list, so the item is copied before Clear
        // removes what it points to.
        const Cpp_Selection copy = *picked;
        picks.Clear();
        if (c.context.Tool<ShiftDirectionTool>().SetMoveDirectionFromPickedSegment(copy))
            Changed(c);
    }
}

void ShiftParallelCancel(s_InputCall& c) { c.context.Tool<ShiftDirectionTool>().CancelShiftTool(); }

}  // namespace view_slip_surface_steps
