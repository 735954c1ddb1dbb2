#pragma once
// The point tools of an irregular tangent line (add a point at an end, drag a point, insert a
// point on a segment), run by the polyline point tools (line_point_tools.h) on a working copy of
// the tangent line's points (working_line.h); each completed step writes the points back and
// draws the view of the context that started it again. Typed values come from the radius bar of
// the bars given.
//
//     RadiusTool& tool = context.Tool<RadiusTool>();        // the radius tool runs them
//     tool.StartDragPoint(context, &tangent, 1, px, py);    // cursor mode 97
//     tool.DropDraggedPoint(bars, x, y, false);             // the tangent line changed

#include "editing/input/view_dispatch.h"

namespace view_slip_surface_steps {
// The rows of cursor modes 88, 97 and 119.
void TangentAddAtEndEnter(s_InputCall& call);
void TangentDrop(s_InputCall& call);
void TangentDropFromBar(s_InputCall& call);
void TangentDragMove(s_InputCall& call);
void TangentInsertClick(s_InputCall& call);
void TangentInsertEnter(s_InputCall& call);
void TangentInsertMove(s_InputCall& call);
}  // namespace view_slip_surface_steps
