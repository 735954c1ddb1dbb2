#pragma once
// What the circle definition, radius definition and irregular tangent families share: the radius
// bar of the circles' radius rule, and the points and segments of an irregular tangent line (the
// circle's own, or a radius definition's), edited through the tangent line tools.

class Cpp_Line;
class Cpp_PointXY;
class Cpp_Selection;
struct s_DrawAttributesType;

namespace circle_items {

// Shows the radius bar with the circles' radius rule (an individual circle or a floating-grid
// search); a point of the irregular tangent line shows its own (x, y).
bool RadiusToolBar(const Cpp_Selection& item);
// The radius bar's values: the radius rule of the circles (index -1), or the values of the
// circle's irregular tangent line at its point index.
bool RadiusBarApply(Cpp_Selection& item, int index, bool& repaint, bool& modified);

// The tangent line tools on the item's tangent line: "Add Point at End" beyond its point,
// "Insert Point" in its segment (a point has none), a drag of its point (false for a segment),
// and the working copy of the line the polyline tools run on.
bool TangentLineStartAddPointAtEnd(const Cpp_Selection& item);
void TangentLineStartInsertPoint(const Cpp_Selection& item);
bool TangentLineStartLineDrag(const Cpp_Selection& item, int x, int y);
bool TangentLineWorkingLine(const Cpp_Selection& item, Cpp_Line*& line, Cpp_PointXY*& point,
                            s_DrawAttributesType& attributes);

}  // namespace circle_items
