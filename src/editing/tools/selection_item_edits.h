#pragma once
// The moves of a selected item's point and the arrow-key step that the point kinds of the line
// families share (selection_item_edits.cpp).

#include "core/point_xy.h"

#include <optional>

class Cpp_Kliven4DataSet;
class Cpp_Selection;
struct ToolDialogBars;

namespace selection_family {

// Moves the item's point by (dx, dy); none when the point was moved to "to" by the move's refresh.
std::optional<bool> LinePointNudge(Cpp_Selection& item, ToolDialogBars& bars, double dx, double dy,
                                   bool& repaint, s_tagTypePointXY& to);

}  // namespace selection_family

namespace selection_edit {

// Deletes the point at `at` of the item's interpolation data set, the triangulation repaired
// around it; false when no point is there.
bool DeleteInterpolationPointAt(const Cpp_Selection& item, const s_tagTypePointXY& at);
// Moves of one kind's point; false when the entity refused or is gone.
bool MoveInterpolationPoint(const Cpp_Selection& item, double x, double y);
bool MoveLoadPoint(const Cpp_Selection& item, double x, double y);
bool MoveLineLoad(const Cpp_Selection& item, double x, double y);
// The crack point to (x, value); true when the crack bottom (or water levels) changed.
bool MoveCrackPoint(const Cpp_Selection& item, double x, double value);
// Line points held as line and point node, noncircular and tangent-line points.
bool MoveLinePoint(const Cpp_Selection& item, double x, double y);
// The circle centre of the analysis mode (1 the given centre, 3 the start centre); the
// circles' end points follow.
void RecomputeCircle(Cpp_Kliven4DataSet* ds);
void SetCentre(Cpp_Kliven4DataSet& ds, double x, double y);

}  // namespace selection_edit
