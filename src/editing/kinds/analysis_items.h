#pragma once
// What the circle definition, radius definition, irregular tangent and slip surface families
// share: the radius bar of the circles' radius rule, the points and segments of an irregular
// tangent line (the circle's own, or a radius definition's) edited through the tangent line
// tools, and the moves of a point of a line that keeps its own points.

#include "core/point_xy.h"

#include <optional>

class Cpp_Line;
class Cpp_PointXY;
class Cpp_Selection;
class ToolContext;
struct s_DrawAttributesType;
struct s_PendingMove;
struct ToolDialogBars;
class ViewInputHost;

namespace analysis_items {

// Shows the radius bar with the circles' radius rule (an individual circle or a floating-grid
// search); a point of the irregular tangent line shows its own (x, y).
bool RadiusToolBar(const Cpp_Selection& item, ToolDialogBars& bars);
// The radius bar's values: the radius rule of the circles (index -1), or the values of the
// circle's irregular tangent line at its point index.
bool RadiusBarApply(Cpp_Selection& item, ToolDialogBars& bars, int index, bool& repaint,
                    bool& modified);

// The tangent line tools on the item's tangent line: "Add Point at End" beyond its point,
// "Insert Point" in its segment (a point has none), a drag of its point (false for a segment),
// and the working copy of the line the polyline tools run on.
bool TangentLineStartAddPointAtEnd(const Cpp_Selection& item, const ToolContext& context);
void TangentLineStartInsertPoint(const Cpp_Selection& item, const ToolContext& context);
bool TangentLineStartLineDrag(const Cpp_Selection& item, const ToolContext& /*context*/, int x,
                              int y);
bool TangentLineWorkingLine(const Cpp_Selection& item, const ToolContext& context, Cpp_Line*& line,
                            Cpp_PointXY*& point, s_DrawAttributesType& attributes);

// The point of a line that keeps its points in a list of its own (a tangent line's, the slip
// surface's), moved to (x, y), by the pending distance, onto a picked item, onto a line.
bool OwnPointMoveToXY(const Cpp_Selection& item, double x, double y);
bool OwnPointMoveByDistance(Cpp_Selection& item, const s_PendingMove& move, bool& repaint);
bool OwnPointSnapToPickedItem(Cpp_Selection& item, const s_tagTypePointXY& point);
std::optional<bool> OwnPointMoveToLine(Cpp_Selection& item, const s_tagTypePointXY& p);

}  // namespace analysis_items
