// What the circle definition, radius definition, irregular tangent and slip surface families
// share.

#include "editing/kinds/analysis_items.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_drawing_attributes.h"
#include "analysis/tangent_line.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/input/pending_moves.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_kinds.h"
#include "editing/tools/radius_tool.h"
#include "editing/tools/selection_item_edits.h"
#include "editing/tools/tangent_line_tools.h"
#include "model/data_set.h"

namespace analysis_items {

using namespace selection_edit;

namespace {

// A selected radius item of an individual circle or a floating-grid search (the radius tip, the
// fixed point, the horizontal tangent, and the irregular tangent's point at (x, y)).
bool RadiusToolUpdateBar(const Cpp_AnalysisComputationData& a, ToolDialogBars& bars, double x,
                         double y) {
    // For other searches the bar is not shown, yet the result is still true, the same as after
    // showing it.
    if (!a.IsCircular() || (a.GetMode() != 1 && a.GetMode() != 3)) return true;
    CmDialogBarRadiusTool& bar = bars.radius;
    bars.Show(BarRadius, true, 2);
    bar.ArrangeControls();
    const Cpp_TangentLine* tangent = a.GetTangentLine();
    const bool irregular = tangent && tangent->GetOption() == Cpp_TangentLine::kIrregular;
    // The radius rule decides what the two fields mean: 0 shows the radius, 1 the point the
    // circles pass through, 2 the tangent. Any other rule leaves the fields unset.
    switch (a.GetRadiusOption()) {
    case 0:
        bar.SetValueFields(0, false, false);
        bar.SetRadiusData(0, false, a.GetRadius(), 0);
        break;
    case 1:
        bar.SetValueFields(1, false, false);
        bar.SetRadiusData(1, false, a.GetThroughPointX(), a.GetThroughPointY());
        break;
    case 2:
        // An irregular tangent has no single elevation, so the selected point's x and y are shown.
        // A horizontal one shows its elevation, or 0 when there is no tangent line yet.
        bar.SetValueFields(2, irregular, false);
        if (irregular)
            bar.SetRadiusData(2, true, x, y);
        else
            bar.SetRadiusData(2, false, tangent ? tangent->GetElevation() : 0, 0);
        break;
    default: break;
    }
    return true;
}

}  // namespace

bool RadiusToolBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* analysis = ds ? ds->AnalysisComputationData() : nullptr;
    // The item's x and y matter only for an irregular tangent; the other rules read their values
    // from the analysis.
    return analysis ? RadiusToolUpdateBar(*analysis, bars, r.x, r.y) : true;
}

bool RadiusBarApply(Cpp_Selection& item, ToolDialogBars& bars, int index, bool& repaint,
                    bool& modified) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    // Needs an item with a data set and analysis data. If the tool applies nothing, both flags
    // keep the caller's values, so the data are not marked as changed.
    if (!RadiusToolApplyBarValues(bars.radius, *ds->AnalysisComputationData(), index)) return true;
    // The circle depends on the radius rule, so it is recomputed before the caller repaints.
    RecomputeCircle(ds);
    modified = repaint = true;
    return true;
}

bool TangentLineStartAddPointAtEnd(const Cpp_Selection& item, const ToolContext& context) {
    int index = 0;
    // The last argument tells the tool whether the item is the line's first point: on a line of
    // four points it is true for index 0 and false for index 3.
    if (Cpp_TangentLine* tangent = TangentLineOf(item, index))
        context.Tool<RadiusTool>().StartAddPointAtEnd(context, tangent, index == 0);
    return true;
}

void TangentLineStartInsertPoint(const Cpp_Selection& item, const ToolContext& context) {
    if (!SelectionKindHas(item.GetType(), selection_flags::kLineSegment)) return;
    int index = 0;
    Cpp_TangentLine* tangent = TangentLineOf(item, index);
    // Segment n joins points n and n + 1, so the second must exist: four points give segments 0 to
    // 2, and index 3 is turned away.
    if (tangent && index + 1 < tangent->NumberOfPoints())
        context.Tool<RadiusTool>().StartInsertPoint(context, tangent, index);
}

bool TangentLineStartLineDrag(const Cpp_Selection& item, const ToolContext& context, int x, int y) {
    // False means the item is not a point of a line. For a point the result is true even when no
    // tangent line was found and no drag began.
    if (!SelectionKindHas(item.GetType(), selection_flags::kLinePoint)) return false;
    int index = 0;
    if (Cpp_TangentLine* tangent = TangentLineOf(item, index))
        context.Tool<RadiusTool>().StartDragPoint(context, tangent, index, x, y);
    return true;
}

bool TangentLineWorkingLine(const Cpp_Selection& item, const ToolContext& context, Cpp_Line*& line,
                            Cpp_PointXY*& point, s_DrawAttributesType& attributes) {
    int index = 0;
    Cpp_TangentLine* tangent = TangentLineOf(item, index);
    // EditLine supplies both the line and, through point, the point being worked on. The
    // attributes are filled in either way, so callers must go by the result, which is false when
    // there is no line.
    line = context.Tool<RadiusTool>().EditLine(context, tangent, index, point);
    attributes = analysis_look::TangentLineDisplayAttributes();
    return line != nullptr;
}

bool OwnPointMoveToXY(const Cpp_Selection& item, double x, double y) {
    return MoveLinePoint(item, x, y);
}

bool OwnPointMoveByDistance(Cpp_Selection& item, const s_PendingMove& move, bool& /*repaint*/) {
    // The move is worked out on a copy of the position, so the item stays where it is when the
    // pending move cannot be applied.
    s_tagTypePointXY p = item.GetItemPosition();
    if (!ApplyPendingMoveToPoint(move, p)) return false;
    return MoveLinePoint(item, p.x, p.y);
}

bool OwnPointSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point) {
    return MoveLinePoint(item, point.x, point.y);
}

std::optional<bool> OwnPointMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p) {
    // The outcome of the move is not passed on: the caller gets an empty optional, neither true
    // nor false, in each case.
    MoveLinePoint(item, p.x, p.y);
    return std::nullopt;
}

}  // namespace analysis_items
