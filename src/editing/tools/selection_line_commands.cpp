// The line commands on a selected item that start a point tool of its line: adding a point at
// an end, inserting a point on a segment and dragging a point or a segment, and the line
// commands that start an editing tool (change length or slope, extend, make parallel). The tool
// then runs through the view's input by its cursor mode.

#include "editing/tools/selected_item_edits.h"

#include "analysis/analysis_drawing_attributes.h"
#include "core/dialog_slot.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
#include "editing/input/line_point_tools.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_kinds.h"
#include "editing/tools/crack_tool.h"
#include "editing/tools/distributed_load_tool.h"
#include "editing/tools/noncircular_tool.h"
#include "editing/tools/piezometric_tool.h"
#include "editing/tools/profile_tool.h"
#include "editing/tools/reinforcement_tool.h"
#include "editing/tools/slope_tool.h"
#include "editing/tools/tangent_line_tools.h"
#include "graphics/line.h"
#include "loads/distributed_load_data.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "platform/services.h"
#include "porepressure/piezometric_drawing.h"
#include "profile/crack.h"
#include "profile/slope_drawing.h"

using namespace selection_edit;

namespace {

// The line kind and display attributes of the line items held as line and point node; false
// for the other kinds.
bool LineKindOf(const Cpp_Selection& item, int& kind, s_DrawAttributesType& attributes) {
    const s_SelectionKindRow* row = FindSelectionKind(item.GetType());
    if (!row || !(row->flags & selection_flags::kLineRef)) return false;
    const auto look = SelectionKindOps(item.GetType()).lineLook;
    return look && look(item, kind, attributes);
}

// The noncircular surface and tangent lines keep their points in lists of their own: their
// polyline tools run on a working copy (working_line.h) of the context's tool, made here, with
// the copy's point made from the item's point. False for the other kinds and for an item that is
// gone.
bool WorkingLineOf(const Cpp_Selection& item, const ToolContext& context, Cpp_Line*& line,
                   Cpp_PointXY*& point, s_DrawAttributesType& attributes) {
    line = nullptr;
    if (!SelectionKindHas(item.GetType(), selection_flags::kOwnPoints)) return false;
    const auto working = SelectionKindOps(item.GetType()).workingLine;
    return working && working(item, context, line, point, attributes);
}

}  // namespace

namespace {

bool KeepsOwnPoints(int kind) { return SelectionKindHas(kind, selection_flags::kOwnPoints); }

// The segments whose slope change redraws the whole view (the surface's shift markers follow
// its segments).
bool RedrawsAll(int kind) { return SelectionKindHas(kind, selection_flags::kRedrawsView); }

s_DrawAttributesType ReinforcementAttributes() {
    s_DrawAttributesType attributes;
    Cpp_ReinforcementLineList::GetDisplayAttributes(attributes);
    return attributes;
}

// The line the editing tools (length, slope, extend, parallel) work on for a live item: the
// item's own line and point, or the working copy of a slip surface or tangent line; with its
// display attributes and whether a change redraws the whole view (the reinforcement diagrams
// and the surface's shift markers follow their lines). False for other kinds and a gone item.
struct s_EditTarget {
    int kind = 0;  // e_LineKind: whose line tool edits it
    Cpp_Line* line = nullptr;
    Cpp_PointXY* point = nullptr;
    s_DrawAttributesType attributes;
    bool redrawAll = false;
};
bool EditTargetOf(const Cpp_Selection& item, const ToolContext& context, s_EditTarget& target) {
    target = s_EditTarget{};
    if (!item.TargetExists()) return false;
    const int type = item.GetType();
    int kind = 0;
    // The reinforcement's points and intervals, held as line and point node.
    const bool reinforcement = SelectionKindHas(type, selection_flags::kLineRef) &&
                               FindSelectionKind(type)->family == e_SelectionFamily::Reinforcement;
    if (LineKindOf(item, kind, target.attributes) || reinforcement) {
        target.kind = kind;
        target.line = LineOf(item);
        target.point = PointOf(item);
        if (reinforcement) {
            target.kind = LINEKIND_REINFORCEMENT;
            target.attributes = ReinforcementAttributes();
            target.redrawAll = true;
        }
        return true;
    }
    target.redrawAll = RedrawsAll(type);
    // The working copies are the noncircular tool's and the radius tool's.
    target.kind = FindSelectionKind(type)->family == e_SelectionFamily::SlipSurface
                      ? LINEKIND_NONCIRCULAR
                      : LINEKIND_TANGENT;
    return WorkingLineOf(item, context, target.line, target.point, target.attributes);
}

// A segment edit of the item: false when it is no line item or is gone; else true, with the
// target when the item is a segment.
bool SegmentEditTarget(const Cpp_Selection& item, const ToolContext& context,
                       s_EditTarget& target) {
    target = s_EditTarget{};
    if (!KeepsOwnPoints(item.GetType()) && !LineOf(item)) return false;
    if (!item.TargetExists()) return false;
    if (Cpp_Selection::IsSegmentKind(item.GetType())) EditTargetOf(item, context, target);
    return true;
}

}  // namespace

namespace selected_item {

bool StartChangeSegmentLength(const Cpp_Selection& item, const ToolContext& context) {
    s_EditTarget target;
    if (!SegmentEditTarget(item, context, target)) return false;
    if (target.line)
        LineToolOf(context, target.kind)
            .StartChangeLength(context, target.line, target.point, target.attributes);
    return true;
}

bool StartChangeSegmentSlope(const Cpp_Selection& item, const ToolContext& context) {
    s_EditTarget target;
    if (!SegmentEditTarget(item, context, target)) return false;
    if (target.line)
        LineToolOf(context, target.kind)
            .StartChangeSlope(context, target.line, target.point, target.attributes,
                              target.redrawAll);
    return true;
}

bool StartExtendToLine(const Cpp_Selection& item, const ToolContext& context, bool toSegment) {
    if (!SelectionKindHas(item.GetType(), selection_flags::kLinePoint)) return false;
    // A gone surface or tangent point ends the command quietly.
    s_EditTarget target;
    if (!EditTargetOf(item, context, target)) return KeepsOwnPoints(item.GetType());
    LineToolOf(context, target.kind)
        .StartExtendToLine(context, toSegment, target.line, target.point, target.attributes);
    return true;
}

bool StartMakeParallel(const Cpp_Selection& item, const ToolContext& context, bool parallel) {
    if (!SelectionKindHas(item.GetType(), selection_flags::kLineSegment)) return false;
    s_EditTarget target;
    if (!EditTargetOf(item, context, target)) return KeepsOwnPoints(item.GetType());
    LineToolOf(context, target.kind)
        .StartMakeParallel(context, parallel, target.line, target.point, target.attributes,
                           target.redrawAll);
    return true;
}

bool SplitLineAtPoint(const Cpp_Selection& item, const ToolContext& context) {
    if (!item.TargetExists()) return true;
    Cpp_Kliven4DataSet* dataSet = item.GetDataSet();
    if (item.GetType() == SEL_PIEZOMETRIC_POINT)
        PiezometricTool::SplitLineAtPoint(context.View(),
                                          *dataSet->PiezometricLines(item.GetStage()), LineOf(item),
                                          PointOf(item));
    else if (item.GetType() == SEL_PROFILE_POINT)
        ProfileTool::SplitLineAtPoint(context.View(), dataSet->ProfileLines(), LineOf(item),
                                      PointOf(item));
    return true;
}

}  // namespace selected_item
