#pragma once
// The line tools and moves that one selected item starts or makes, for the edit commands
// (two_step_edits.h): they run the tools of its line, so they live with the tools.
//
//     if (Cpp_Selection* first = context.Selection().GetNth(1))
//         selected_item::StartChangeSegmentLength(*first, context);   // the length tool

#include "core/point_xy.h"

class Cpp_Selection;
class ToolContext;
struct ToolDialogBars;

namespace selected_item {

// The editing tools of the item's line (a slip surface or tangent line: on the working copy of the
// context's tool). Change length and slope: false when the item has no target line; the tool
// starts for segments of lines held as line and point node. Extend and make parallel: false for
// kinds that cannot start them. Split at point: profile and piezometric points; always true.
bool StartChangeSegmentLength(const Cpp_Selection& item, const ToolContext& context);
bool StartChangeSegmentSlope(const Cpp_Selection& item, const ToolContext& context);
bool StartExtendToLine(const Cpp_Selection& item, const ToolContext& context, bool toSegment);
bool StartMakeParallel(const Cpp_Selection& item, const ToolContext& context, bool parallel);
bool SplitLineAtPoint(const Cpp_Selection& item, const ToolContext& context);

// Onto the pending target line along the reference segment that starts at the point; the step
// ends on the context's view. The moves onto a line refresh the item's windows and its bar
// among the given bars.
bool MoveToLine(Cpp_Selection& item, const ToolContext& context, const Cpp_PointXY* referenceFirst);
// Onto the line of the segment a-b, horizontally (direction 1) or vertically (2); a segment
// parallel to the direction is refused with its message. True when it moved.
bool Snap(Cpp_Selection& item, ToolDialogBars& bars, int direction, const s_tagTypePointXY& a,
          const s_tagTypePointXY& b);

}  // namespace selected_item
