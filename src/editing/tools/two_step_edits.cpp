/*
 * Completes edits that need a second pick in the view. A start function checks the first selected
 * item and leaves a pending move, a snap direction or a running line tool behind; the later click
 * picks an item into the shared pick list and applies the edit to the selection. Moves of several
 * items go through one loop that reports the change once and redraws. State between the two steps
 * lives in the context's tools and input state, so a click function relies on its start function
 * having run. The functions at the end pass the view's unsnapped click position on.
 */
#include "editing/tools/two_step_edits.h"

#include "editing/input/view_dispatch.h"
#include "editing/input/view_input_state.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/radius_definition.h"
#include "core/cursor_mode.h"
#include "core/dialog_slot.h"
#include "core/geometry.h"
#include "core/message_boxes.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/display_bounds.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/pending_moves.h"
#include "editing/input/selection_edit_commands.h"
#include "editing/input/selection_refresh.h"
#include "editing/input/tool.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/profile_tool.h"
#include "editing/tools/selected_item_edits.h"
#include "graphics/line.h"
#include "graphics/prompts.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/derived_data.h"
#include "platform/services.h"
#include "porepressure/piezometric_drawing.h"
#include "profile/crack.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace selection_edit;

namespace {

bool In(int kind, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool Has(int kind, unsigned flag) { return SelectionKindHas(kind, flag); }

// The direction of the snap under way (1 horizontally, 2 vertically), in the view input's
// state.
struct s_SnapStep {
    // Horizontal until a snap command stores its own direction.
    int direction = 1;
};
// Returns a reference into the input state, so the start command can assign through it and the
// later click reads the same value.
int& SnapDirection(const ToolContext& context) {
    return context.InputState().Part<s_SnapStep>().direction;
}

// The line and the point (segment start) of a line item; false for other kinds.
bool TargetLineOf(const Cpp_Selection& item, Cpp_Line*& line, Cpp_PointXY*& point) {
    // Both outputs are written even when the result is false, so callers must test the result
    // before using them.
    line = LineOf(item);
    point = PointOf(item);
    return line && point && item.TargetExists();
}

// The first candidate of a point pick at (x, y) into the emptied pick list, or null.
// The candidates come from the context's data set.
const Cpp_Selection* PickAt(const ToolContext& context, double x, double y, bool pointsOnly,
                            bool segmentsOnly) {
    // The pick list is shared and emptied on each call. The returned pointer refers to an entry in
    // it, so a caller that needs the item beyond another pick has to copy it.
    Cpp_SelectionList& picks = GetPickList();
    picks.Clear();
    picks.SetAddMode(false);
    picks.SelectPointAtPoint(context.Mapping().Conversions(), context.DataSet(), x, y, true,
                             pointsOnly, segmentsOnly, false);
    return picks.GetNth(1);
}

// Gives null both for an empty selection and for a first entry that is no longer live, so callers
// need just one test.
const Cpp_Selection* FirstCurrent(const ToolContext& context) {
    Cpp_SelectionList& list = context.Selection();
    const Cpp_Selection* first = list.GetNth(1);
    return first && list.IsLive(first) ? first : nullptr;
}

// Every live selected item, with the kind of the first for the change report.
template <class Each>
bool ForEachSelected(const ToolContext& context, Each each) {
    // The context must have a view here, since it is dereferenced without a test.
    ViewInputHost& view = *context.View();
    Cpp_SelectionList& list = context.Selection();
    const Cpp_Selection* first = list.GetNth(1);
    // The kind is read before the loop because the edits may alter the items; 0 stands for an
    // empty selection.
    const int kind = first ? first->GetType() : 0;
    bool moved = false;
    // Items count from 1 and the loop ends at the first null. The call to each stands left of the
    // ||, so it still runs for later items after one has moved; the other way round, the first
    // success would skip the rest.
    for (int n = 1; Cpp_Selection* s = list.GetNth(n); ++n)
        if (list.IsLive(s) && s->TargetExists()) moved = each(*s) || moved;
    if (moved) {
        view.DataChanged(DataChangeKindOf(kind));
        if (first) first->UpdateToolBars(context.Bars());
    }
    // Redrawn even when nothing moved; only the change report and the bar update depend on a move.
    view.InvalidateView();
    return moved;
}

// The answer is ignored, as there is nothing to choose.
void ShowNotice(const char* text) { AskOkCancel(nullptr, "Data Entry Notice", text); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The moves of one item

namespace selected_item {

// Moves one point item to the target line held by the pending move. Segments and items whose
// target is gone are refused before the pending move is asked.
bool MoveToLine(Cpp_Selection& item, const ToolContext& context,
                const Cpp_PointXY* referenceFirst) {
    if (Cpp_Selection::IsSegmentKind(item.GetType())) return false;
    if (!item.TargetExists()) return false;
    s_tagTypePointXY p = item.GetItemPosition();
    context.Tool<PendingMoves>().MovePointToTargetLine(context, p, referenceFirst);
    // The kind's own operation gets the position and, if it returns a value, settles the result
    // and skips the refresh below. With no operation, or an empty result, the item is refreshed
    // and the move counts as done.
    if (const auto op = SelectionKindOps(item.GetType()).moveToLine)
        if (const std::optional<bool> done = op(item, p)) return *done;
    RefreshSelectedItem(item, context.Bars());
    return true;
}

// Slides the item along a horizontal (direction 1) or vertical line until it meets the line
// through a and b. The item stays put if the two are parallel, if no intersection is found or if
// the item rejects the new position.
bool Snap(Cpp_Selection& item, ToolDialogBars& bars, int direction, const s_tagTypePointXY& a,
          const s_tagTypePointXY& b) {
    const s_tagTypePointXY p = item.GetItemPosition();
    s_tagTypePointXY z = p;
    if (direction == 1) {
        if (a.y == b.y) {
            ShowErrorMessage("Error", "Cannot snap point horizontally to a horizontal line.");
            return false;
        }
        // A second point z at the item's height is needed to define the horizontal line, and the
        // end farther away in x supplies it. With p = (2, 5), a = (0, 0) and b = (10, 10) the
        // distances are 2 and 8, so z = (10, 5) and the lines meet at (5, 5).
        z.x = std::fabs(a.x - p.x) >= std::fabs(b.x - p.x) ? a.x : b.x;
        // Both ends share the item's x only when the segment is vertical and in line with it. Then
        // z would equal p and give no direction, so it is shifted by 1: for x = 4 throughout, z.x
        // becomes 5.
        if (z.x == p.x) z.x = p.x + 1.0;
    } else {
        if (a.x == b.x) {
            ShowErrorMessage("Error", "Cannot snap point vertically to a vertical line.");
            return false;
        }
        // The same choice with x and y exchanged.
        z.y = std::fabs(a.y - p.y) >= std::fabs(b.y - p.y) ? a.y : b.y;
        if (z.y == p.y) z.y = p.y + 1.0;
    }
    Cpp_PointXY at;
    if (!LinesIntersectionPoint(Cpp_PointXY(p), Cpp_PointXY(z), Cpp_PointXY(a), Cpp_PointXY(b), 0.0,
                                at))
        return false;
    if (!item.SnapToPickedItem(at.XY())) return false;
    RefreshSelectedItem(item, bars);
    return true;
}

}  // namespace selected_item

// ---------------------------------------------------------------------------------------------
// Move Point a Distance

bool StartMovePointDistance(const ToolContext& context, int mode) {
    // The pending move is set up first in every mode, because the immediate modes 1 and 2 read it
    // straight away. The other modes return here and wait for a click.
    context.Tool<PendingMoves>().StartPendingMove(context, mode);
    if (mode == 1 || mode == 2) return MoveSelectedPointsByDistance(context);
    return true;
}

bool MoveSelectedPointsByDistance(const ToolContext& context) {
    PendingMoves& moves = context.Tool<PendingMoves>();
    // Without a go-ahead from the pending move nothing is moved and the step is not ended.
    if (!moves.PerformPendingMove()) return false;
    ForEachSelected(context, [&](Cpp_Selection& s) {
        // The repaint answer is dropped because the loop redraws the view in any case.
        bool repaint = false;
        return s.MoveByDistance(moves.PendingMove(), repaint);
    });
    EndPendingStep(context);
    return true;
}

// The result tells whether a usable point was picked, not whether anything moved: cancelling the
// distance question also returns true.
bool MoveDistanceFromPointClick(const ToolContext& context, double x, double y) {
    const Cpp_Selection* picked = PickAt(context, x, y, true, false);
    if (!picked) return false;
    s_tagTypePointXY reference;
    if (!picked->GetPointXY(reference)) {
        ShowNotice("Error - You have not selected a valid point or line to move within a "
                   "distance of.");
        return false;
    }
    // A picked kind that cannot serve as a distance reference changes nothing, and the cursor mode
    // stays for another click.
    if (Has(picked->GetType(), selection_flags::kDistanceReference)) {
        s_PendingMove& move = context.Tool<PendingMoves>().PendingMove();
        const int mode = move.mode;
        // The distance starts at 1.0 and is stored in the pending move only after the question was
        // confirmed.
        double distance = 1.0;
        if (AskMoveDistance(mode, distance)) {
            move.distance = distance;
            ForEachSelected(context, [&](Cpp_Selection& s) {
                return s.MoveFromReferencePoint(reference, distance, mode);
            });
        }
        // Reached after a cancelled question too, so the step ends either way.
        context.SetCursorMode(CursorModeNone);
        ClearPromptBar();
    }
    return true;
}

bool MoveDistanceFromLineClick(const ToolContext& context, double x, double y) {
    const Cpp_Selection* picked = PickAt(context, x, y, false, true);
    if (!picked) return false;
    Cpp_Line* line = nullptr;
    Cpp_PointXY* point = nullptr;
    if (!TargetLineOf(*picked, line, point)) {
        ShowNotice("Error - You have not selected a valid point or line to move within a "
                   "distance of.");
        return false;
    }
    // A line item that is not a segment falls through with true and moves nothing. For a segment,
    // the move goes on only if the pending move accepts the line as its reference.
    if (Cpp_Selection::IsSegmentKind(picked->GetType()) &&
        context.Tool<PendingMoves>().SetPendingMoveReferenceLine(line, point))
        MoveSelectedPointsByDistance(context);
    return true;
}

bool MoveDistanceModeThreeFourClick(const ToolContext& context, double x, double y) {
    const Cpp_Selection* picked = PickAt(context, x, y, false, true);
    if (!picked || !Cpp_Selection::IsSegmentKind(picked->GetType())) return false;
    Cpp_Line* line = nullptr;
    Cpp_PointXY* point = nullptr;
    if (!TargetLineOf(*picked, line, point)) return false;
    // The move depends on the pending move accepting the picked kind as target. The result is
    // false even after a move, so callers cannot learn the outcome from it.
    if (context.Tool<PendingMoves>().SetPendingMoveTarget(picked->GetType(), 0))
        MoveSelectedPointsByDistance(context);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Move to Line

bool StartMoveToLine(const ToolContext& context, bool parallel) {
    const Cpp_Selection* first = FirstCurrent(context);
    if (!first) return false;
    const int kind = first->GetType();
    if (!Has(kind, selection_flags::kMovesToLine)) return false;
    // The pending move is also told whether the item is a reinforcement, judged by its kind's
    // family.
    return context.Tool<PendingMoves>().StartPendingMoveToLine(
        context, parallel, FindSelectionKind(kind)->family == e_SelectionFamily::Reinforcement);
}

// Looks up the selected item again instead of relying on the start command, so a selection emptied
// or no longer live by now is refused. The picked line is handed on as the target and the
// reference pick follows.
bool MoveToLineFirstClick(const ToolContext& context, double x, double y) {
    const Cpp_Selection* picked = PickAt(context, x, y, false, true);
    const Cpp_Selection* first = FirstCurrent(context);
    Cpp_Line* line = nullptr;
    Cpp_PointXY* point = nullptr;
    if (!picked || !first || !TargetLineOf(*picked, line, point) ||
        !Has(first->GetType(), selection_flags::kMovable))
        return false;
    return context.Tool<PendingMoves>().StartPickReferenceLine(context, line);
}

bool MoveToLineSecondClick(const ToolContext& context, double x, double y) {
    const Cpp_Selection* picked = PickAt(context, x, y, false, true);
    if (!picked) return false;
    // A pick that is no segment counts as handled but moves nothing.
    if (!Cpp_Selection::IsSegmentKind(picked->GetType())) return true;
    Cpp_Line* line = nullptr;
    Cpp_PointXY* point = nullptr;
    Cpp_Selection* first = context.Selection().GetNth(1);
    if (!TargetLineOf(*picked, line, point) || !first ||
        !Has(first->GetType(), selection_flags::kMovable))
        return false;
    // Only the first selected item is moved, unlike the distance moves. Its kind is kept for the
    // report before the move can alter the item.
    const int kind = first->GetType();
    if (selected_item::MoveToLine(*first, context, point)) {
        context.View()->DataChanged(DataChangeKindOf(kind));
        context.View()->InvalidateView();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Make parallel

bool MakeParallelOrPerpendicular(const ToolContext& context, bool parallel) {
    // The line tool works on a single segment, so a larger selection is refused before anything
    // starts.
    if (context.Selection().Count() > 1) {
        ShowNotice("Error - Cannot make multiple segments paralel at one time.  You must select "
                   "segments one at a time.");
        return false;
    }
    const Cpp_Selection* first = FirstCurrent(context);
    return first && selected_item::StartMakeParallel(*first, context, parallel);
}

bool PickParallelReferenceLine(const ToolContext& context, double x, double y) {
    const Cpp_Selection* picked = PickAt(context, x, y, false, true);
    Cpp_Line* line = nullptr;
    Cpp_PointXY* point = nullptr;
    if (!picked || !Cpp_Selection::IsSegmentKind(picked->GetType()) ||
        !TargetLineOf(*picked, line, point))
        return false;
    // The picked segment is passed to whichever line tool is running; with none running the click
    // has no effect and returns false.
    LineTool* running = RunningLineTool(context);
    return running && running->StartAdjustEnd(line, point);
}

// ---------------------------------------------------------------------------------------------
// Extend, change length or slope, split

bool ExtendToLine(const ToolContext& context, bool toSegment) {
    // Only points of a line can be extended; for other kinds, or with nothing selected, no step
    // starts.
    const Cpp_Selection* first = FirstCurrent(context);
    return first && Has(first->GetType(), selection_flags::kLinePoint) &&
           selected_item::StartExtendToLine(*first, context, toSegment);
}

bool ExtendToSelectedLineClick(const ToolContext& context, double x, double y) {
    const Cpp_Selection* picked = PickAt(context, x, y, false, true);
    Cpp_Line* line = nullptr;
    Cpp_PointXY* point = nullptr;
    if (!picked || !TargetLineOf(*picked, line, point)) return false;
    const Cpp_Selection* first = FirstCurrent(context);
    // Read before the line tool changes the line; 0 if the selection is empty.
    const int kind = first ? first->GetType() : 0;
    LineTool* running = RunningLineTool(context);
    if (running && running->ExtendChooseDirection(line, point)) {
        context.View()->DataChanged(DataChangeKindOf(kind));
        context.View()->InvalidateView();
    }
    // True says that a line was picked; the change is reported only when the line tool completed
    // the extension.
    return true;
}

bool StartChangeSegmentLength(const ToolContext& context) {
    const Cpp_Selection* first = FirstCurrent(context);
    // With nothing selected no step starts, yet the command still counts as handled.
    if (first) selected_item::StartChangeSegmentLength(*first, context);
    return true;
}

bool StartChangeSegmentSlope(const ToolContext& context) {
    const Cpp_Selection* first = FirstCurrent(context);
    if (first) selected_item::StartChangeSegmentSlope(*first, context);
    return true;
}

bool SplitLineAtPoint(const ToolContext& context) {
    ViewInputHost& view = *context.View();
    const Cpp_Selection* first = FirstCurrent(context);
    // Other kinds are passed over with true, so the command counts as handled without a change.
    if (!first || !In(first->GetType(), {SEL_PIEZOMETRIC_POINT, SEL_PROFILE_POINT})) return true;
    const int kind = first->GetType();
    const Cpp_Line* line = LineOf(*first);
    // The split's outcome is found by comparing the number of lines in the list before and after
    // it: 3 lines becoming 4 means it happened, an equal count means it did not.
    const int before = LineListOf(*first) ? LineListOf(*first)->Count() : 0;
    selected_item::SplitLineAtPoint(*first, context);
    if (LineListOf(*first) && LineListOf(*first)->Count() != before) {
        // Clearing empties the list that first points into, so first must not be used from here
        // on; the kind needed for the report was copied earlier.
        context.Selection().Clear();
        Cpp_SelectionList::NoteModelChange();
        view.HideCurrentToolBar();
        view.DataChanged(DataChangeKindOf(kind));
    }
    (void)line;
    view.InvalidateView();
    return true;
}

bool SplitLineAtSegment(const ToolContext& context, bool splitter) {
    const Cpp_Selection* first = FirstCurrent(context);
    if (!first || !first->TargetExists()) return true;
    // Kinds without a split operation are ignored, and the result is true all the same.
    if (const auto op = SelectionKindOps(first->GetType()).startSplitLine)
        op(*first, context, splitter);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Snapping

bool StartSnapSelection(const ToolContext& context, int direction) {
    const Cpp_Selection* first = FirstCurrent(context);
    if (!first || !Has(first->GetType(), selection_flags::kSnaps)) {
        // A refused start also resets the cursor mode, so an earlier step's clicks no longer
        // apply.
        context.SetCursorMode(CursorModeNone);
        return false;
    }
    // Kept in the input state because the snap itself only runs at the later click.
    SnapDirection(context) = direction;
    ShowPromptResource(1350);
    SetToolTipFromId(1350);
    context.SetCursorMode(CursorModeSnapHorizontalOrVertical);
    return true;
}

bool SnapSelectedPointsToPickedLine(const ToolContext& context, const Cpp_Selection& picked) {
    Cpp_Line* line = nullptr;
    Cpp_PointXY* segment = nullptr;
    // The segment runs from the picked point to the next one, so a point without a successor gives
    // no line to snap to.
    if (!Cpp_Selection::IsSegmentKind(picked.GetType()) || !TargetLineOf(picked, line, segment) ||
        !segment->Next())
        return false;
    // The ends are copied before the loop because they may themselves be among the selected
    // points. Reading them afresh would let the line shift while the items are being snapped to
    // it.
    const s_tagTypePointXY a = segment->XY(), b = segment->Next()->XY();
    bool success = true;
    ForEachSelected(context, [&](Cpp_Selection& s) {
        const bool moved = selected_item::Snap(s, context.Bars(), SnapDirection(context), a, b);
        // Tangent points and items that are not line points leave success alone, so a failed snap
        // of one of those does not keep the step open.
        if (Has(s.GetType(), selection_flags::kLinePoint) && s.GetType() != SEL_TANGENT_POINT)
            success = moved;
        return moved;
    });
    if (const Cpp_Selection* first = FirstCurrent(context))
        RefreshSelectedItem(*first, context.Bars());
    // After a failure the step stays active and another segment can be picked.
    if (success) EndPendingStep(context);
    return success;
}

bool SnapClick(const ToolContext& context, double x, double y) {
    const Cpp_Selection* picked = PickAt(context, x, y, false, true);
    if (!picked) return false;
    // Copied out of the shared pick list so that the snap does not depend on that list staying
    // unchanged.
    const Cpp_Selection copy = *picked;
    return SnapSelectedPointsToPickedLine(context, copy);
}

bool StartSnapToPoint(const ToolContext& context) {
    ShowPromptResource(1351);
    SetToolTipFromId(1351);
    context.SetCursorMode(CursorModeSnapToPoint);
    return true;
}

// Each selected item goes to the same picked point. The step ends with true even if an item
// rejects the position, while a click that finds no point returns false and leaves the step
// running.
bool SnapToPointClick(const ToolContext& context, double x, double y) {
    const Cpp_Selection* picked = PickAt(context, x, y, true, false);
    s_tagTypePointXY point;
    if (!picked || !picked->GetPointXY(point)) return false;
    ForEachSelected(context, [&](Cpp_Selection& s) {
        if (!s.SnapToPickedItem(point)) return false;
        RefreshSelectedItem(s, context.Bars());
        return true;
    });
    context.SetCursorMode(CursorModeNone);
    ClearPromptBar();
    EndPendingStep(context);
    // Comes last because the snapped points may have changed the extent of the geometry.
    UpdateDisplayBoundsFromGeometry();
    return true;
}

bool CancelSelectionTool(const ToolContext& context) {
    EndPendingStep(context);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The view's steps

namespace view_edit_steps {

// The results of the click functions are not used here, as those functions report changes to the
// view themselves. Picking takes the raw position, so it tests where the mouse really was and not
// a snapped point.
void MoveFromPointClick(s_InputCall& call) {
    MoveDistanceFromPointClick(call.context, call.raw.x, call.raw.y);
}
void MoveFromLineClick(s_InputCall& call) {
    MoveDistanceFromLineClick(call.context, call.raw.x, call.raw.y);
}
void MoveModeThreeFourClick(s_InputCall& call) {
    MoveDistanceModeThreeFourClick(call.context, call.raw.x, call.raw.y);
}
void MoveToLineTargetClick(s_InputCall& call) {
    MoveToLineFirstClick(call.context, call.raw.x, call.raw.y);
}
void MoveToLineReferenceClick(s_InputCall& call) {
    MoveToLineSecondClick(call.context, call.raw.x, call.raw.y);
}
void SnapLineClick(s_InputCall& call) { SnapClick(call.context, call.raw.x, call.raw.y); }
void SnapPointClick(s_InputCall& call) { SnapToPointClick(call.context, call.raw.x, call.raw.y); }
void EndStep(s_InputCall& call) { CancelSelectionTool(call.context); }
void ParallelReferenceClick(s_InputCall& call) {
    PickParallelReferenceLine(call.context, call.raw.x, call.raw.y);
}
void ExtendTargetClick(s_InputCall& call) {
    if (ExtendToSelectedLineClick(call.context, call.raw.x, call.raw.y)) call.modified = true;
}

}  // namespace view_edit_steps
