#pragma once
// What the families of the lines held as line and point node share (the construction, profile,
// piezometric and slope lines): the point tools a selected point or segment starts, each in the
// line kind and look its family gives, and the deletion of a point.

#include "editing/selection/selection_kinds.h"
#include "editing/tools/line_numbers.h"
#include "graphics/line.h"

#include <optional>
#include <string>

class Cpp_Selection;
class ToolContext;
struct s_PendingMove;
namespace platform {
class DeviceContext;
}

namespace line_items {

// The drag of the selected point, or of the selected segment, with the line.
bool DragPoint(const Cpp_Selection& item, const ToolContext& context, int x, int y,
               SelectionLineLookOp look);
bool DragSegment(const Cpp_Selection& item, const ToolContext& context, int x, int y,
                 SelectionLineLookOp look);
// A segment of a line that does not drag as a whole: the drag is taken, nothing moves.
bool HoldSegment(const Cpp_Selection& item, const ToolContext& /*context*/, int x, int y);
// "Insert Point" on the selected segment; false for a point (nothing started).
bool InsertOnSegment(const Cpp_Selection& item, const ToolContext& context,
                     SelectionLineLookOp look);
// Deletes the selected point of its line (a line left behind is numbered again).
bool DeletePoint(const Cpp_Selection& item);
// Deletes the selected segment, or the whole line, from its list.
bool DeleteSegment(const Cpp_Selection& item);
bool DeleteEntireLine(const Cpp_Selection& item, bool& repaint);

// The selected point to (x, y): typed in, its node set, by the pending distance, to the point
// on a picked line, to a picked item.
bool MoveToXY(const Cpp_Selection& item, double x, double y);
void SetPointXY(const Cpp_Selection& item, double x, double y);
bool MoveByDistance(Cpp_Selection& item, const s_PendingMove& move, bool& repaint);
std::optional<bool> MoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p);
bool SnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);

// Label frames: small inverted squares at the stored frame's corners (screen only).
void LabelFrameHighlight(platform::DeviceContext& dc, const Cpp_Line* line,
                         const s_LabelFrameType& f, int style);

// The description of a line; empty for none.
const std::string& LineDescription(const Cpp_Line& line);

// The line data typed in a profile or piezometric bar (number, the family's value, description)
// go to the line; a number another line of the list has is refused with its message and the
// bar shows the line's own data again (false). Nothing typed: true, nothing changed.
template <class Value, class Bar, class Line, class Get, class Set>
bool ApplyLineData(Bar* bar, const Cpp_LineList& list, Line* line, const char* family, Get get,
                   Set set, bool& modified) {
    int number = 0;
    Value value{};
    std::string description;
    if (!bar || !bar->GetLineData(number, value, description)) return true;
    // A segment gets the same check as a point: two lines never share a number.
    if (line_numbers::NumberTakenByOther(list, line, number)) {
        line_numbers::ShowDuplicateNumber(family, number);
        bar->SetLineData(line->GetNumber(), get(*line), LineDescription(*line));
        return false;
    }
    modified = modified || number != line->GetNumber() || value != get(*line) ||
               description != LineDescription(*line);
    line->SetNumber(number);
    set(*line, value);
    line->SetDescription(description);
    return true;
}

}  // namespace line_items
