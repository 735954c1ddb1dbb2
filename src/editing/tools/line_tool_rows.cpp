// The view's inputs while a point tool of a polyline runs (adding at an end, inserting,
// dragging a point or a segment): the operations of their cursor-mode rows (view_dispatch.cpp).

#include "core/cursor_mode.h"
#include "core/preferences.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/tool.h"
#include "editing/input/view_dispatch.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/construction_tool.h"
#include "editing/tools/piezometric_tool.h"
#include "editing/tools/profile_tool.h"
#include "editing/tools/slope_tool.h"
#include "editing/tools/working_line.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "porepressure/piezometric_line.h"
#include "profile/profile_line.h"
#include "profile/slope_geometry.h"

namespace {

// What a changed line means for the document: the profile and piezometric lines carry derived
// data (DataChanged kinds 2 and 4); a changed slope counts as entered and its crack lines follow.
void LineChanged(s_InputCall& c, const Cpp_Line* line) {
    // Set before the data set is asked for, so the document counts as modified even when the
    // context has no data set and the function returns on the next lines.
    c.modified = true;
    Cpp_Kliven4DataSet* dataSet = c.context.DataSet();
    if (!dataSet) return;
    // The owners are tried in turn and the first that holds the line decides; a negative IndexOf
    // means the list does not have it. The order matters only for which DataChanged kind is sent,
    // so a new kind of line needs its own test before the last else.
    if (dataSet->ProfileLines().IndexOf(line) >= 0) {
        c.view.DataChanged(2);
    } else if (dataSet->PiezometricLines(c.context.Stage())->IndexOf(line) >= 0) {
        c.view.DataChanged(4);
    } else if (line == &dataSet->SlopeGeometry().GetSlopeLine()) {
        // The slope's dependent data is brought up to date first, so that the view is told of the
        // change and redrawn with the slope already settled.
        SlopeChanged(*dataSet);
        c.view.DataChanged(0);
        c.redraw = true;
    } else if (HoldsWorkingLine(c.context, line)) {
        c.view.DataChanged(9);  // the slip surface or a tangent line
    } else if (dataSet->ReinforcementLines()->IndexOf(line) >= 0) {
        // The force diagrams follow the moved points: drawn again whole.
        c.view.DataChanged(0);
        c.redraw = true;
    } else {
        // A line that none of the tests above claims gets the general kind 0, without the full
        // redraw asked for in the slope and reinforcement cases.
        c.view.DataChanged(0);
    }
}

// Shift during a move: the cursor point goes to the bar of the line being edited.
void CursorToBar(s_InputCall& c, int mode) {
    // Without Shift the bar keeps what the user typed. The bar receives the rounded point, while
    // the move handlers below give the tool the snapped one, so the two may differ.
    if (!c.in.shift) return;
    ToolDialogBars& bars = c.context.Bars();
    const double x = c.rounded.x, y = c.rounded.y;
    switch (mode) {
    case CursorModeAddPointConstructionLine:
    case CursorModeDragConstructionPoint:
    case CursorModeInsertConstructionPoint: bars.construction.SetPoint(x, y); break;
    case CursorModeAddPointProfileLine:
    case CursorModeDragProfilePoint:
    case CursorModeInsertProfilePoint: bars.profile.SetPoint(x, y); break;
    case CursorModeAddPointPiezometricLine:
    case CursorModeDragPiezometricPoint:
    case CursorModeInsertPiezometricPoint: bars.piezometric.SetPoint(x, y); break;
    case CursorModeInsertSlopePoint: bars.slope.SetPoint(x, y); break;
    default: break;
    }
}

// The point typed in the bar of the line a step adds to, inserts into or drags a point of
// (the construction, profile, piezometric or slope bar); false when the bar holds none.
bool TypedPoint(ToolDialogBars& bars, int mode, double& x, double& y) {
    // x and y are written by the bar's GetPoint; a mode not listed returns false and leaves them
    // as they came. The drag of a slope point is not listed because Drop handles it without typed
    // values.
    switch (mode) {
    case CursorModeAddPointConstructionLine:
    case CursorModeDragConstructionPoint:
    case CursorModeInsertConstructionPoint: return bars.construction.GetPoint(x, y);
    case CursorModeAddPointProfileLine:
    case CursorModeDragProfilePoint:
    case CursorModeInsertProfilePoint: return bars.profile.GetPoint(x, y);
    case CursorModeAddPointPiezometricLine:
    case CursorModeDragPiezometricPoint:
    case CursorModeInsertPiezometricPoint: return bars.piezometric.GetPoint(x, y);
    case CursorModeAddPointSlopeLine:
    case CursorModeInsertSlopePoint: return bars.slope.GetPoint(x, y);
    default: return false;
    }
}

// The addition at an end, from the click or (typed) from the bar of the line's kind.
bool AddAtEnd(LineTool& tool, ToolDialogBars& bars, int mode, double x, double y, bool typed) {
    // x and y are the function's own copies, so a typed point replaces the click's here without
    // touching the caller's. A bar without a point returns false before the tool is called, and
    // the line stays as it was.
    switch (mode) {
    case CursorModeAddPointConstructionLine:
    case CursorModeAddPointProfileLine:
    case CursorModeAddPointPiezometricLine:
    case CursorModeAddPointSlopeLine:
        if (typed && !TypedPoint(bars, mode, x, y)) return false;
        return tool.AddPointAtEnd(x, y);
    default: return false;
    }
}

// The insertion into the segment being edited, at the click or (typed) at the point of the line's
// bar. It follows the pattern of AddAtEnd: a bar without a point, or a mode that is not an
// insertion, returns false before the tool changes anything.
bool Insert(LineTool& tool, ToolDialogBars& bars, int mode, double x, double y, bool typed) {
    switch (mode) {
    case CursorModeInsertConstructionPoint:
    case CursorModeInsertProfilePoint:
    case CursorModeInsertPiezometricPoint:
    case CursorModeInsertSlopePoint:
        if (typed && !TypedPoint(bars, mode, x, y)) return false;
        return tool.CompleteInsertOnSegment(x, y, true);
    default: return false;
    }
}

// The drop of a dragged point; a slope point always drops where the band is.
bool Drop(LineTool& tool, ToolDialogBars& bars, int mode, bool typed) {
    // With the mouse, x and y stay 0 and go to the tool together with typed as false: the cursor's
    // position is not passed at the drop, it reached the tool earlier through DragPointMove. Typed
    // values replace the zeros and are flagged as such.
    double x = 0, y = 0;
    switch (mode) {
    case CursorModeDragConstructionPoint:
    case CursorModeDragProfilePoint:
    case CursorModeDragPiezometricPoint:
        if (typed && !TypedPoint(bars, mode, x, y)) return false;
        return tool.DropDraggedPoint(x, y, typed);
    // The flag is false here even for Enter, so Enter and a click drop a slope point in the same
    // way and the slope bar is not read.
    case CursorModeDragSlopePoint: return tool.DropDraggedPoint(0, 0, false);
    default: return false;
    }
}

// The edited line is fetched before the point is added, so that LineChanged still has it whatever
// the tool keeps afterwards. When no line tool runs, or the addition fails, the document is not
// marked as modified.
void AddAtEndInput(s_InputCall& c, bool typed) {
    LineTool* tool = RunningLineTool(c.context);
    if (!tool) return;
    Cpp_Line* line = tool->EditedLine();
    if (AddAtEnd(*tool, c.context.Bars(), c.context.CursorMode(), c.snapped.x, c.snapped.y, typed))
        LineChanged(c, line);
}

// Common path of a click and of Enter for an insertion. A failed insertion returns early, with the
// selection, the bar and the document's modified state left alone.
void InsertInput(s_InputCall& c, bool typed) {
    LineTool* tool = RunningLineTool(c.context);
    if (!tool) return;
    Cpp_Line* line = tool->EditedLine();
    const int mode = c.context.CursorMode();
    if (!Insert(*tool, c.context.Bars(), mode, c.snapped.x, c.snapped.y, typed)) return;
    c.context.Selection().Clear();
    // After Enter the bar has served its purpose and is hidden; an insertion by a click leaves it
    // as it is.
    if (typed) c.view.HideCurrentToolBar();
    LineChanged(c, line);
}

// Common path of the mouse drop and of Enter. The tool tip with the coordinates is cleared only
// after a successful drop, so an Enter with no point in the bar changes nothing on the view.
void DropInput(s_InputCall& c, bool typed) {
    LineTool* tool = RunningLineTool(c.context);
    if (!tool) return;
    Cpp_Line* line = tool->EditedLine();
    if (!Drop(*tool, c.context.Bars(), c.context.CursorMode(), typed)) return;
    c.view.SetToolTip({});
    LineChanged(c, line);
}

}  // namespace

namespace view_input_ops {

void AddAtEndClick(s_InputCall& c) { AddAtEndInput(c, false); }
void AddAtEndEnter(s_InputCall& c) { AddAtEndInput(c, true); }
// Order of a move: the bar first when Shift is down, then the tool's band, then the tool tip. The
// tool gets the device position together with the snapped model point.
void AddAtEndMove(s_InputCall& c) {
    CursorToBar(c, c.context.CursorMode());
    if (LineTool* tool = RunningLineTool(c.context))
        tool->AddPointAtEndMouseMove(c.in.device.x, c.in.device.y, c.snapped.x, c.snapped.y);
    CoordinateToolTip(c);
}
// Cancelling does not go through LineChanged, so points added by earlier clicks keep their effect
// and the cancel itself does not mark the document.
void AddAtEndCancel(s_InputCall& c) {
    if (LineTool* tool = RunningLineTool(c.context)) tool->CancelAddPointAtEnd();
}

void InsertClick(s_InputCall& c) { InsertInput(c, false); }
void InsertEnter(s_InputCall& c) { InsertInput(c, true); }
void InsertMove(s_InputCall& c) {
    CursorToBar(c, c.context.CursorMode());
    if (LineTool* tool = RunningLineTool(c.context))
        tool->InsertMouseMove(c.in.device.x, c.in.device.y, c.snapped.x, c.snapped.y);
    CoordinateToolTip(c);
}
// An insertion changes the line only when it completes, so ending the rubber band is enough here.
void InsertCancel(s_InputCall& c) {
    if (LineTool* tool = RunningLineTool(c.context)) tool->EndEditRubberBand();
}

void DragPointDrop(s_InputCall& c) { DropInput(c, false); }
void DragPointEnter(s_InputCall& c) { DropInput(c, true); }
void DragPointMove(s_InputCall& c) {
    CursorToBar(c, c.context.CursorMode());
    // Three positions go to the tool: the device point of the pick, the present device point and
    // the snapped model point. The drop relies on them, as it passes no cursor position of its
    // own.
    if (LineTool* tool = RunningLineTool(c.context))
        tool->SetDragPosition(c.pickDevice.x, c.pickDevice.y, c.in.device.x, c.in.device.y,
                              c.snapped.x, c.snapped.y);
    CoordinateToolTip(c);
}
void DragPointCancel(s_InputCall& c) {
    if (LineTool* tool = RunningLineTool(c.context)) tool->CancelDragPoint();
}

// No coordinates are passed: the segment drops where the last DragSegmentMove left it. A refused
// drop returns false and the document stays unmarked.
void DragSegmentDrop(s_InputCall& c) {
    LineTool* tool = RunningLineTool(c.context);
    if (!tool) return;
    Cpp_Line* line = tool->EditedLine();
    if (tool->DropDraggedSegment()) LineChanged(c, line);
}
// A segment has no single point to show, so neither a bar nor the coordinate tool tip is updated;
// the tool works from device coordinates.
void DragSegmentMove(s_InputCall& c) {
    if (LineTool* tool = RunningLineTool(c.context))
        tool->DragSegmentMouseMove(c.in.device.x, c.in.device.y);
}
void DragSegmentCancel(s_InputCall& c) {
    if (LineTool* tool = RunningLineTool(c.context)) tool->CancelDragSegment();
}

namespace {
// A click of an editing tool: the document changes when the tool did its work.
template <typename Click>
void EditClick(s_InputCall& c, Click&& click) {
    // Three things must hold before the change is reported: the click returned true, a line was
    // under edit before it, and the tool has let go of that line after it. A first click that
    // picks the line starts with none and reports nothing; the click that completes the work
    // starts with the line and ends with nullptr, and reports it.
    LineTool* tool = RunningLineTool(c.context);
    if (!tool) return;
    Cpp_Line* line = tool->EditedLine();
    if (click(*tool) && line && tool->EditedLine() == nullptr) LineChanged(c, line);
}
}  // namespace

void ChangeLengthClick(s_InputCall& c) {
    // The raw point is used, not the snapped one that adding and inserting take.
    EditClick(c, [&](LineTool& tool) { return tool.ChangeLengthClick(c.raw.x, c.raw.y); });
}
void ChangeSlopeClick(s_InputCall& c) {
    EditClick(c, [&](LineTool& tool) { return tool.ChangeSlopeClick(c.raw.x, c.raw.y); });
}
void EditStepEscape(s_InputCall& c) {
    if (LineTool* tool = RunningLineTool(c.context)) tool->CancelEditTool();
}
void ExtendDirectionClick(s_InputCall& c) {
    LineTool* tool = RunningLineTool(c.context);
    if (!tool) return;
    Cpp_Line* line = tool->EditedLine();
    const Cpp_PointXY* point = tool->EditedPoint();
    if (!line || !point) return;
    // A copy of the coordinates, because point refers to the live point that the extension moves.
    // A point going from (10, 5) to (12, 5) differs from the copy and is reported; one still at
    // (10, 5) is not, even if the tool returned true.
    const s_tagTypePointXY was = point->XY();
    // The extension may also end without a move (its question cancelled).
    if (tool->ExtendToLineClick(c.raw.x, c.raw.y) && (point->X() != was.x || point->Y() != was.y))
        LineChanged(c, line);
}
void ExtendEscape(s_InputCall& c) {
    if (LineTool* tool = RunningLineTool(c.context)) tool->EndExtendTool();
}
void AdjustEndClick(s_InputCall& c) {
    EditClick(c, [&](LineTool& tool) { return tool.AdjustEndClick(c.raw.x, c.raw.y); });
}
void ParallelEscape(s_InputCall& c) {
    if (LineTool* tool = RunningLineTool(c.context)) tool->ClearEditPrompt();
}

namespace {
// Common path of a click and of Enter for a split. With no tool running, line and segment are null
// and split is false, but the view is still redrawn at the end.
void SplitInput(s_InputCall& c, bool typed) {
    LineTool* tool = RunningLineTool(c.context);
    Cpp_Line* line = tool ? tool->EditedLine() : nullptr;
    Cpp_PointXY* segment = tool ? tool->EditedSegmentStart() : nullptr;
    const int mode = c.context.CursorMode();
    if (!typed && tool) {
        // The split goes where the click is, as a move there would show it.
        s_tagTypePointXY at;
        tool->SplitMouseMove(c.in.device.x, c.in.device.y, c.snapped.x, c.snapped.y, at);
    }
    // The cursor mode picks the owner of the split: profile, then construction, and the
    // piezometric tool for what remains. A new kind of line that can be split needs its own test
    // before that last branch.
    const bool split =
        !tool ? false
        : mode == CursorModeSplitProfileLine
            ? c.context.Tool<ProfileTool>().SplitLineAtSegment(c.context, line, segment, typed)
        : mode == CursorModeSplitConstructionLine
            ? SplitConstructionLineAtSegment(*tool, c.context.Bars().construction, line, segment,
                                             typed)
            : c.context.Tool<PiezometricTool>().SplitLineAtSegment(c.context, line, segment, typed);
    // A click clears the selection whether or not it split the line; an Enter that failed leaves
    // it, so the user can correct the bar and try again.
    if (!typed || split) c.context.Selection().Clear();
    if (split) LineChanged(c, line);
    c.redraw = true;
}
}  // namespace

void SplitClick(s_InputCall& c) { SplitInput(c, false); }
void SplitEnter(s_InputCall& c) { SplitInput(c, true); }
void SplitMove(s_InputCall& c) {
    LineTool* tool = RunningLineTool(c.context);
    if (!tool) return;
    s_tagTypePointXY at;
    tool->SplitMouseMove(c.in.device.x, c.in.device.y, c.snapped.x, c.snapped.y, at);
    // Shift copies the point to the profile bar alone, and it is the point the tool returned in
    // at, rounded, not the cursor's own position.
    if (c.in.shift && c.context.CursorMode() == CursorModeSplitProfileLine) {
        const s_tagTypePointXY rounded = Cpp_KlivenSettings::RoundPair(at.x, at.y);
        c.context.Bars().profile.SetPoint(rounded.x, rounded.y);
    }
}
void SplitEscape(s_InputCall& c) {
    if (LineTool* tool = RunningLineTool(c.context)) tool->CancelSplit();
}

}  // namespace view_input_ops
