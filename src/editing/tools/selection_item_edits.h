#pragma once
// The arrow-key step that the point kinds of the line families share (selection_item_edits.cpp).

#include "core/point_xy.h"

#include <optional>

class Cpp_Selection;
struct ToolDialogBars;

namespace selection_family {

// Moves the item's point by (dx, dy); none when the point was moved to "to" by the move's refresh.
std::optional<bool> LinePointNudge(Cpp_Selection& item, ToolDialogBars& bars, double dx, double dy,
                                   bool& repaint, s_tagTypePointXY& to);

}  // namespace selection_family
