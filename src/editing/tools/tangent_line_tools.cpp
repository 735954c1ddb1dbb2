/*
 * Runs point edits on an irregular tangent line by handing a temporary polyline copy of its points
 * to the general line tool. A start method makes the copy and picks the point or segment in it. A
 * completing method takes the coordinates from the mouse or from the radius bar, and the finished
 * edit goes back to the tangent line through the callback given when the copy was made. The step
 * functions at the end connect this to the view's input and flag the change only when a step
 * succeeded.
 */
#include "editing/tools/tangent_line_tools.h"
#include "editing/tools/radius_tool.h"

#include "analysis/analysis_drawing_attributes.h"
#include "analysis/tangent_line.h"
#include "core/cursor_mode.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/tool.h"
#include "editing/input/view_navigation.h"
#include "editing/tools/view_tool_steps.h"
#include "editing/tools/working_line.h"
#include "graphics/line.h"

#include <vector>

namespace {

// The working copy of the tangent line's points; each completed step writes them back and
// draws the view of the context that started it again.
Cpp_Line* Begin(RadiusTool& tool, const ToolContext& context, Cpp_TangentLine* owner) {
    // Only the irregular option has points of its own to edit; a null line or another option is
    // refused before a working copy is made.
    if (!owner || owner->GetOption() != Cpp_TangentLine::kIrregular) return nullptr;
    // The callback keeps the owner and view pointers, not the context, so both objects must live
    // until the edit is completed or dropped.
    ViewInputHost* view = context.View();
    return tool.workingLine.Begin(
        tool, owner->Points(), [owner, view](const std::vector<s_WorkingPoint>& edited) {
            std::vector<s_tagTypePointXY> points;
            for (const s_WorkingPoint& p : edited) points.push_back({p.x, p.y});
            owner->SetIrregularPoints(points.data(), static_cast<int>(points.size()));
            if (view) view->InvalidateView();
        });
}

// Leaves x and y as they were when the bar yields no point.
bool BarPoint(ToolDialogBars& bars, double& x, double& y) {
    s_tagTypePointXY p;
    if (!bars.radius.GetRadiusPoint(p)) return false;
    x = p.x;
    y = p.y;
    return true;
}

}  // namespace

bool RadiusTool::StartAddPointAtEnd(const ToolContext& context, Cpp_TangentLine* line,
                                    bool atFirst) {
    Cpp_Line* copy = Begin(*this, context, line);
    if (!copy) return false;
    // The end point must come from the copy, because the line tool edits that polyline and not the
    // tangent line's own points.
    Cpp_PointXY* end = atFirst ? copy->FirstPoint() : copy->LastPoint();
    context.Bars().radius.SetEntryOption(2);
    return LineTool::StartAddPointAtEnd(context, copy, end, LINEKIND_TANGENT,
                                        analysis_look::TangentLineDisplayAttributes());
}

bool RadiusTool::AddPointAtEnd(ToolDialogBars& bars, double x, double y, bool fromBar) {
    // A bar without a usable point stops here, before the line tool is called, so the step under
    // way is not advanced.
    if (fromBar && !BarPoint(bars, x, y)) return false;
    return LineTool::AddPointAtEnd(x, y);
}

bool RadiusTool::StartDragPoint(const ToolContext& context, Cpp_TangentLine* line, int index,
                                int px, int py) {
    Cpp_Line* copy = Begin(*this, context, line);
    if (!copy || !workingLine.PointAt(index)) return false;
    return LineTool::StartDragPoint(context, copy, LINEKIND_TANGENT, px, py,
                                    workingLine.PointAt(index),
                                    analysis_look::TangentLineDisplayAttributes());
}

bool RadiusTool::DropDraggedPoint(ToolDialogBars& bars, double x, double y, bool fromBar) {
    if (fromBar && !BarPoint(bars, x, y)) return false;
    return LineTool::DropDraggedPoint(x, y, true);
}

bool RadiusTool::StartInsertPoint(const ToolContext& context, Cpp_TangentLine* line, int index) {
    Cpp_Line* copy = Begin(*this, context, line);
    // The index names the start of the segment, so the point after it must exist too; the last
    // point starts no segment and is refused.
    if (!copy || !workingLine.PointAt(index + 1)) return false;
    return LineTool::StartInsertPointOnSegment(context, copy, workingLine.PointAt(index),
                                               LINEKIND_TANGENT,
                                               analysis_look::TangentLineDisplayAttributes());
}

bool RadiusTool::InsertPointEnter(ToolDialogBars& bars, double x, double y, bool fromBar) {
    if (fromBar && !BarPoint(bars, x, y)) return false;
    return LineTool::CompleteInsertOnSegment(x, y, true);
}

// Gives back the copy and the point together or neither: an unknown index sets point to null and
// returns null as well.
Cpp_Line* RadiusTool::EditLine(const ToolContext& context, Cpp_TangentLine* line, int index,
                               Cpp_PointXY*& point) {
    Cpp_Line* copy = Begin(*this, context, line);
    point = copy ? workingLine.PointAt(index) : nullptr;
    return point ? copy : nullptr;
}

namespace view_slip_surface_steps {

namespace {
// A refused step leaves the call's flags alone, so it neither marks the document modified nor asks
// for a redraw.
void Changed(s_InputCall& c, bool done) {
    if (!done) return;
    c.modified = true;
    c.redraw = true;
    c.view.DataChanged(9);  // the circles' end points follow
}
// The bar follows the mouse only while Shift is held, and shows the rounded position, whereas a
// click hands over the snapped one.
void RadiusBarFollows(s_InputCall& c) {
    if (c.in.shift) c.context.Bars().radius.UpdateFromPoint(c.rounded.x, c.rounded.y, false);
}
}  // namespace

// The zeros are placeholders: with fromBar true they are replaced by the bar's point, or the call
// fails before they are used.
void TangentAddAtEndEnter(s_InputCall& c) {
    Changed(c, c.context.Tool<RadiusTool>().AddPointAtEnd(c.context.Bars(), 0.0, 0.0, true));
}
void TangentDrop(s_InputCall& c) {
    Changed(c, c.context.Tool<RadiusTool>().DropDraggedPoint(c.context.Bars(), c.snapped.x,
                                                             c.snapped.y, false));
}
void TangentDropFromBar(s_InputCall& c) {
    Changed(c, c.context.Tool<RadiusTool>().DropDraggedPoint(c.context.Bars(), 0.0, 0.0, true));
}
void TangentDragMove(s_InputCall& c) {
    RadiusBarFollows(c);
    view_input_ops::DragPointMove(c);
}
void TangentInsertClick(s_InputCall& c) {
    Changed(c, c.context.Tool<RadiusTool>().InsertPointEnter(c.context.Bars(), c.snapped.x,
                                                             c.snapped.y, false));
}
void TangentInsertEnter(s_InputCall& c) {
    Changed(c, c.context.Tool<RadiusTool>().InsertPointEnter(c.context.Bars(), 0.0, 0.0, true));
}
void TangentInsertMove(s_InputCall& c) {
    RadiusBarFollows(c);
    view_input_ops::InsertMove(c);
}

}  // namespace view_slip_surface_steps
