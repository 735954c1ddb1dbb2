#pragma once
// The view's steps of the tools, as operations of the dispatch tables (view_dispatch.cpp and the
// tools' own rows).

#include "editing/input/view_dispatch.h"

namespace view_tool_steps {

// Construction tool: edit mode 2 at cursor mode 0, circle entry (16), line entry (17).
void ConstructionClick(s_InputCall& call);
void ConstructionEnter(s_InputCall& call);
void ConstructionMove(s_InputCall& call);
void CircleEntryClick(s_InputCall& call);
void CircleEntryEnter(s_InputCall& call);
void CircleEntryMove(s_InputCall& call);
void CircleEntryEscape(s_InputCall& call);
void LineEntryClick(s_InputCall& call);
void LineEntryEnter(s_InputCall& call);
void LineEntryMove(s_InputCall& call);
// Backspace (and Shift+Escape) takes the last point back; Escape drops the line.
void LineEntryUndo(s_InputCall& call);
void LineEntryEscape(s_InputCall& call);
void LineEntryFinish(s_InputCall& call);

// Crack and crack-water tools: edit modes 17, 18 at cursor mode 0; point entry (42, 43).
void CrackToolClick(s_InputCall& call);
void CrackToolEnter(s_InputCall& call);
void CrackToolMove(s_InputCall& call);
void CrackEntryClick(s_InputCall& call);
void CrackEntryEnter(s_InputCall& call);
void CrackEntryMove(s_InputCall& call);
// Backspace (and Shift+Escape) takes the last point back; Escape drops the entry.
void CrackEntryUndo(s_InputCall& call);
void CrackEntryEscape(s_InputCall& call);
void CrackEntryFinish(s_InputCall& call);
// Dragging a crack point (98) and inserting one (120, 121).
void CrackDragDrop(s_InputCall& call);
void CrackDragDropFromBar(s_InputCall& call);
void CrackDragMove(s_InputCall& call);
void CrackDragEscape(s_InputCall& call);
void CrackInsertClick(s_InputCall& call);
void CrackInsertMove(s_InputCall& call);
void CrackInsertEscape(s_InputCall& call);

// Interpolation-point tools: edit modes 8 to 10 at cursor mode 0.
void InterpolationClick(s_InputCall& call);
void InterpolationEnter(s_InputCall& call);
void InterpolationMove(s_InputCall& call);
void InterpolationMenu(s_InputCall& call);

}  // namespace view_tool_steps

// The steps of the distance, nail, geogrid and line tools, with the point entry of the lines.
namespace view_input_ops {
// "Edit/Compute Distance" (cursor mode 80): the click picks the item to measure to; Escape
// ends the step.
void DistancePick(s_InputCall& call);
void DistanceEscape(s_InputCall& call);
// The nail and geogrid tools: the first click and Enter of edit modes 19 and 20, the placing
// steps (cursor modes 47, 48) and the drop and Escape of a drag (108, 109).
void NailToolClick(s_InputCall& call);
void GeogridToolClick(s_InputCall& call);
void NailToolEnter(s_InputCall& call);
void NailToolMove(s_InputCall& call);
void GeogridToolEnter(s_InputCall& call);
void PlacementBandMove(s_InputCall& call);
void PlacementClick(s_InputCall& call);
void PlacementEnter(s_InputCall& call);
void PlacementEscape(s_InputCall& call);
void DragBandMove(s_InputCall& call);
void DragDrop(s_InputCall& call);
void DragEscape(s_InputCall& call);
// The point tools of a polyline (line_tool_rows.cpp): adding a point at an end (cursor modes
// 81 to 84), dragging a point (89, 92 to 94), dragging a segment (102), inserting a point on a
// segment (112, 114, 115, 117). A completion marks the document modified.
void AddAtEndClick(s_InputCall& call);
void AddAtEndEnter(s_InputCall& call);
void AddAtEndMove(s_InputCall& call);
void AddAtEndCancel(s_InputCall& call);
void InsertClick(s_InputCall& call);
void InsertEnter(s_InputCall& call);
void InsertMove(s_InputCall& call);
void InsertCancel(s_InputCall& call);
void DragPointDrop(s_InputCall& call);
void DragPointEnter(s_InputCall& call);
void DragPointMove(s_InputCall& call);
void DragPointCancel(s_InputCall& call);
void DragSegmentDrop(s_InputCall& call);
void DragSegmentMove(s_InputCall& call);
void DragSegmentCancel(s_InputCall& call);
// The editing tools' clicks and Escapes: change length (139) and slope (140), the direction of
// an extension (111; Escape also in 110), the end to adjust (123; Escape while choosing the
// line, 122). EditStepEscape ends the step of a change of length or slope or of the end to
// adjust.
void ChangeLengthClick(s_InputCall& call);
void ChangeSlopeClick(s_InputCall& call);
void EditStepEscape(s_InputCall& call);
void ExtendDirectionClick(s_InputCall& call);
void ExtendEscape(s_InputCall& call);
void AdjustEndClick(s_InputCall& call);
void ParallelEscape(s_InputCall& call);
// Splitting a profile (cursor mode 133) or piezometric (134) line on a segment.
void SplitClick(s_InputCall& call);
void SplitEnter(s_InputCall& call);
void SplitMove(s_InputCall& call);
void SplitEscape(s_InputCall& call);
// The point entry of the line kinds: a line of `kind` (as ViewInputHost::DataChanged) was
// added; the band to the cursor follows a move.
void LineKindAdded(s_InputCall& call, int kind);
void LineEntryPointMove(s_InputCall& call);
}  // namespace view_input_ops
