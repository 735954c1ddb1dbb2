// The point tools and the point deletion of the lines held as line and point node.

#include "editing/kinds/line_items.h"

#include "editing/input/line_point_tools.h"
#include "editing/input/pending_moves.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/tools/selection_item_edits.h"
#include "graphics/drawing_attributes.h"
#include "graphics/line.h"
#include "graphics/line_drawing.h"
#include "graphics/line_list.h"
#include "platform/device_context.h"

namespace line_items {

using selection_edit::LineListOf;
using selection_edit::LineOf;
using selection_edit::PointOf;

bool DragPoint(const Cpp_Selection& item, const ToolContext& context, int x, int y,
               SelectionLineLookOp look) {
    int kind = 0;
    s_DrawAttributesType attributes;
    // The look must come first: it fills in the kind by which LineToolOf chooses the tool, and the
    // attributes the drag is drawn with.
    look(item, kind, attributes);
    LineToolOf(context, kind)
        .StartDragPoint(context, LineOf(item), kind, x, y, PointOf(item), attributes);
    return true;
}

// Works like DragPoint, but the kind serves only to choose the tool and is not passed on to the
// drag. The segment is named by the node PointOf gives.
bool DragSegment(const Cpp_Selection& item, const ToolContext& context, int x, int y,
                 SelectionLineLookOp look) {
    int kind = 0;
    s_DrawAttributesType attributes;
    look(item, kind, attributes);
    LineToolOf(context, kind)
        .StartDragSegment(context, LineOf(item), x, y, PointOf(item), attributes);
    return true;
}

bool HoldSegment(const Cpp_Selection&, const ToolContext& /*context*/, int, int) { return true; }

bool InsertOnSegment(const Cpp_Selection& item, const ToolContext& context,
                     SelectionLineLookOp look) {
    if (!Cpp_Selection::IsSegmentKind(item.GetType())) return false;
    int kind = 0;
    s_DrawAttributesType attributes;
    look(item, kind, attributes);
    LineToolOf(context, kind)
        .StartInsertPointOnSegment(context, LineOf(item), PointOf(item), kind, attributes);
    return true;
}

bool DeletePoint(const Cpp_Selection& item) {
    Cpp_Line* line = LineOf(item);
    const bool done = LineListOf(item)->DeletePoint(line, PointOf(item));
    // Deleting a point can take the whole line out of the list, so the line is looked up again
    // before it is used. The result was stored beforehand and tells of the delete, not of the
    // numbering.
    if (LineListOf(item)->IndexOf(line) >= 0) line->NumberPoints();
    return done;
}

bool DeleteSegment(const Cpp_Selection& item) {
    return LineListOf(item)->DeleteSegment(LineOf(item), PointOf(item));
}

bool DeleteEntireLine(const Cpp_Selection& item, bool& /*repaint*/) {
    return LineListOf(item)->RemoveLine(LineOf(item));
}

bool MoveToXY(const Cpp_Selection& item, double x, double y) {
    return selection_edit::MoveLinePoint(item, x, y);
}

// Writes straight to the node instead of going through MoveLinePoint as the other moves do; an
// item without a node is left alone.
void SetPointXY(const Cpp_Selection& item, double x, double y) {
    if (Cpp_PointXY* point = PointOf(item)) point->Set(x, y);
}

bool MoveByDistance(Cpp_Selection& item, const s_PendingMove& move, bool& /*repaint*/) {
    s_tagTypePointXY p = item.GetItemPosition();
    // The pending move changes the local copy p. If it cannot be applied, the function leaves
    // before the line is touched.
    if (!ApplyPendingMoveToPoint(move, p)) return false;
    return selection_edit::MoveLinePoint(item, p.x, p.y);
}

// The result of the move is dropped and no value is returned, which leaves the caller without a
// yes or no from here.
std::optional<bool> MoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p) {
    selection_edit::MoveLinePoint(item, p.x, p.y);
    return std::nullopt;
}

bool SnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point) {
    return selection_edit::MoveLinePoint(item, point.x, point.y);
}

void LabelFrameHighlight(platform::DeviceContext& dc, const Cpp_Line* line,
                         const s_LabelFrameType& f, int style) {
    // The line serves only as a condition: without one no frame is drawn, and the corners come
    // from f alone.
    if (!line) return;
    DrawLabelFrame(dc, f.top, f.left, f.bottom, f.right, style);
}

const std::string& LineDescription(const Cpp_Line& line) {
    // The function returns a reference, so the empty text has to outlive the call; a local string
    // would leave the reference dangling.
    static const std::string none;
    return line.HasDescription() ? line.Description() : none;
}

}  // namespace line_items
