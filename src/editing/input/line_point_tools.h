#pragma once
// The point tools of any polyline (construction, profile, piezometric, slope lines and the
// like): add a point at an end, insert a point on a segment, drag a point, drag a segment,
// delete a point or a segment and erase a whole line. Each tool of a line kind is a line tool
// (it inherits LineTool: the construction, profile, piezometric, slope, reinforcement,
// noncircular and radius tools) and runs one step at a time on its lines; the selection's edit
// commands or the kind's own code start it through their context, the view's input
// (view_dispatch.cpp) delivers moves, clicks and keys by cursor mode to the one running
// (RunningLineTool), and after a full paint of the view the running tool draws its rubber band
// again.
//
// Feedback is drawn straight on the view of the context that started the step: rubber bands in
// XOR (green for adding and inserting, grey for dragging; drawn twice they are gone), changed
// segments and point symbols with the editing attributes of the kind, erasure in the background
// colour. Every tool ends with cursor mode 0 (of that context).
//
//     LineTool& tool = LineToolOf(context, LINEKIND_PROFILE);   // the profile tool
//     tool.StartAddPointAtEnd(context, line, line->LastPoint(), LINEKIND_PROFILE,
//                             ProfileTool::GetDisplayAttributes());             // mode 82
//     tool.AddPointAtEndMouseMove(px, py, x, y);
//     tool.AddPointAtEnd(x, y);                                                 // mode 0
//
// Kinds (e_LineKind): 1 construction, 2 profile, 3 piezometric, 4 slope, 5 reinforcement,
// 6 slip surface, 7 tangent line.

#include "core/point_xy.h"
#include "editing/input/line_tool_state.h"
#include "editing/input/tool.h"
#include "graphics/drawing_attributes.h"
#include "platform/device_context.h"

#include <functional>
#include <initializer_list>

class Cpp_Line;

class LineTool {
public:
    // The tool of the line kind (e_LineKind).
    explicit LineTool(int lineKind) : lineKind_(lineKind) {}
    virtual ~LineTool() = default;
    LineTool(const LineTool&) = delete;
    LineTool& operator=(const LineTool&) = delete;
    int LineKind() const { return lineKind_; }

    // Add a point at an end. The new point goes before the end point when that is the line's
    // first point, else after it. Cursor mode 81, 82, 83, 84, 87 or 88 for kinds 1 to 4, 6, 7
    // (kind 5 leaves the mode as it is).
    bool StartAddPointAtEnd(const ToolContext& context, Cpp_Line* line, Cpp_PointXY* endPoint,
                            int kind, const s_DrawAttributesType& attributes);
    bool AddPointAtEndMouseMove(int bandX, int bandY, double x, double y);
    // Links the point, draws the new segment, renumbers the line and ends the tool.
    bool AddPointAtEnd(double x, double y);
    void CancelAddPointAtEnd();
    void RedrawAddPointRubberBand(platform::DeviceContext& dc);

    // Insert a point on the segment that starts at segmentStart. Cursor mode 112, 114, 115,
    // 117, 118 or 119 for kinds 1 to 4, 6, 7; kind 5 is refused (false).
    bool StartInsertPointOnSegment(const ToolContext& context, Cpp_Line* line,
                                   Cpp_PointXY* segmentStart, int kind,
                                   const s_DrawAttributesType& attributes);
    bool InsertMouseMove(int bandX, int bandY, double x, double y);
    // With link a new point (x, y) is linked into the segment and the line renumbered; without,
    // the caller puts its own point there. The segments through (x, y) are drawn either way.
    bool CompleteInsertOnSegment(double x, double y, bool link);
    // Escape or Backspace while inserting.
    void EndEditRubberBand();
    void RedrawEditRubberBand(platform::DeviceContext& dc);

    // Drag a point grabbed at pixel (px, py). Cursor mode 89 or 92 to 97 for kinds 1 to 7;
    // other kinds false.
    bool StartDragPoint(const ToolContext& context, Cpp_Line* line, int kind, int px, int py,
                        Cpp_PointXY* point, const s_DrawAttributesType& attributes);
    bool SetDragPosition(int mouseX, int mouseY, int bandX, int bandY, double x, double y);
    // Moves the point to (x, y) with useGiven, else to where the band is.
    bool DropDraggedPoint(double x, double y, bool useGiven);
    bool CancelDragPoint();
    void RedrawDragRubberBand(platform::DeviceContext& dc);

    // Drag a segment grabbed at pixel (px, py): cursor mode 102.
    bool StartDragSegment(const ToolContext& context, Cpp_Line* line, int px, int py,
                          Cpp_PointXY* segmentStart, const s_DrawAttributesType& attributes);
    bool DragSegmentMouseMove(int px, int py);
    bool DropDraggedSegment();
    bool CancelDragSegment();

    // Deletes one point (the joining segment drawn in its place, on the view given, none
    // without one, with the attributes); the line is not renumbered. Whether a point or the
    // whole line goes is Cpp_LineList::DeletePoint's choice. No step runs for these.
    static bool DeletePoint(ViewInputHost* view, const s_DrawAttributesType& attributes,
                            Cpp_Line* line, Cpp_PointXY* point);
    // Deletes both end points of the segment.
    static bool DeleteSegment(ViewInputHost* view, const s_DrawAttributesType& attributes,
                              Cpp_Line* line, Cpp_PointXY* segmentStart);
    // Erases the line on the view and frees its points and description.
    static bool EraseInWindow(ViewInputHost* view, const s_DrawAttributesType& attributes,
                              Cpp_Line* line);

    // -----------------------------------------------------------------------------------------
    // Editing tools: exact changes of a segment or a point, started by the selection's edit
    // commands; each ends with cursor mode 0.

    // Change a segment's length: "Enter length of line" preset with the length now; OK ->
    // "Choose end point to move." and cursor mode 139; Cancel -> false.
    bool StartChangeLength(const ToolContext& context, Cpp_Line* line, Cpp_PointXY* segmentStart,
                           const s_DrawAttributesType& attributes);
    // The end nearer the click (the first on a tie) moves along the segment's direction.
    bool ChangeLengthClick(double x, double y);
    // Change a segment's slope: "Choose end point to move.", cursor mode 140. redrawAll: the
    // whole view is drawn again after the change.
    bool StartChangeSlope(const ToolContext& context, Cpp_Line* line, Cpp_PointXY* segmentStart,
                          const s_DrawAttributesType& attributes, bool redrawAll);
    // The click picks the moving end and asks "Enter slope of line". False on Cancel (tool
    // ended) and when the slope asked cannot be made (tool kept: the next click asks again).
    bool ChangeSlopeClick(double x, double y);
    // Escape while changing the slope.
    void CancelEditTool();

    // Extend a point to a line (or, targetIsSegment, to the infinite line of a segment):
    // "Choose line to extend to", cursor mode 110.
    bool StartExtendToLine(const ToolContext& context, bool targetIsSegment, Cpp_Line* line,
                           Cpp_PointXY* point, const s_DrawAttributesType& attributes);
    // The target picked. An end point is extended at once (true); a point with two neighbours
    // asks for the segment giving the direction (cursor mode 111, false).
    bool ExtendChooseDirection(Cpp_Line* target, Cpp_PointXY* targetSegmentStart);
    // The click on the segment giving the direction (false when it is not one of the point's).
    bool ExtendToLineClick(double x, double y);
    // Moves point along the line from directionPoint through it onto the target. When it
    // misses, asks whether to designate another target: Cancel ends the tool (true), OK keeps
    // it waiting for a target (false, cursor mode 110).
    bool ExtendToLine(Cpp_PointXY* point, Cpp_PointXY* directionPoint);
    void EndExtendTool();

    // Make a segment parallel (or perpendicular) to another: "Choose line to be parallel to",
    // cursor mode 122; the target picked: "Choose end to adjust", cursor mode 123; the click
    // picks the end that moves, the length stays.
    bool StartMakeParallel(const ToolContext& context, bool parallel, Cpp_Line* line,
                           Cpp_PointXY* segmentStart, const s_DrawAttributesType& attributes,
                           bool redrawAll);
    bool StartAdjustEnd(Cpp_Line* target, Cpp_PointXY* targetSegmentStart);
    bool AdjustEndClick(double x, double y);
    // Escape while choosing the line.
    void ClearEditPrompt();

    // Split a segment: the tool finds the position (with splitter, on the segment under a line
    // across the view perpendicular to it); the caller sets its cursor mode (132 to 135) and
    // cuts its line there.
    bool StartSplitLine(const ToolContext& context, const s_DrawAttributesType& attributes,
                        Cpp_Line* line, Cpp_PointXY* segmentStart, bool splitter);
    bool SplitMouseMove(int bandX, int bandY, double x, double y, s_tagTypePointXY& position);
    // position: in the point typed (used with useGiven, unless in splitter mode), out the
    // split position.
    bool CompleteSplit(s_tagTypePointXY& position, bool useGiven);
    void CancelSplit();
    bool RedrawSplitRubberBand(platform::DeviceContext& dc) const;
    bool SplitterLineMode() const { return edit_.splitter; }

    // Point moves. Snap horizontally (direction 1) or vertically (2) onto the infinite line of
    // the target segment; a target along the direction is refused with an "Error" box.
    bool SnapPointHorizontalOrVertical(const ToolContext& context, int direction,
                                       const s_DrawAttributesType& attributes, Cpp_Line* line,
                                       Cpp_PointXY* point, Cpp_PointXY* targetSegmentStart);
    bool MovePointToSnapPosition(const ToolContext& context, Cpp_Line* line, Cpp_PointXY* point,
                                 const s_tagTypePointXY& position,
                                 const s_DrawAttributesType& attributes);
    // applyPendingMove moves a copy of the point by the pending distance move (false: it could
    // not, and nothing changes).
    bool MovePointByDistance(const ToolContext& context, Cpp_Line* line, Cpp_PointXY* point,
                             const s_DrawAttributesType& attributes,
                             const std::function<bool(Cpp_PointXY&)>& applyPendingMove);
    bool MovePointTo(const ToolContext& context, Cpp_Line* line, double x, double y,
                     Cpp_PointXY* point, bool toggleMarker, const s_DrawAttributesType& attributes);
    // Moves the point between its neighbours on the view: marker off, symbol and segments
    // erased, moved, drawn again, marker on.
    void RedrawAfterEdit(Cpp_Line* line, Cpp_PointXY* before, Cpp_PointXY* point,
                         Cpp_PointXY* after, const s_tagTypePointXY& position);

    // The line and point of the running tool (null when none runs).
    Cpp_Line* EditedLine() const { return state_.line; }
    Cpp_PointXY* EditedPoint() const { return state_.point; }
    // The segment being inserted into or split (its first point; null when none).
    Cpp_PointXY* EditedSegmentStart() const;
    // Whether a point or editing tool runs.
    bool StepRuns() const { return state_.tool != line_tool::e_Tool::None; }

    // Ends whichever point or editing tool runs, its band erased (another tool was chosen).
    void CancelTool();
    // Before Zoom Window starts: the band erased and the step remembered; the view's next
    // paint brings the step back with its band.
    void EraseBandBeforeZoom();

    // run is called once when the next tool that ends is a tool on line (after its change, with
    // cursor mode 0); a tool on another line ending first drops it.
    void WhenToolEnds(const Cpp_Line* line, std::function<void()> run);

    // After a full paint of the view: the band of the running step again (a step paused by a
    // zoom comes back).
    void DrawStepFigures(const RenderContext& rc);
    // Nothing runs, nothing is kept (the program-wide reset).
    void ClearLineTool();

private:
    using e_Tool = line_tool::e_Tool;
    using s_State = line_tool::s_State;

    // A tool that only draws, on the view given with the attributes.
    void DrawOn(ViewInputHost* view, const s_DrawAttributesType& attributes);
    bool DeleteDrawnPoint(Cpp_Line* line, Cpp_PointXY* point);
    bool DeleteDrawnSegment(Cpp_Line* line, Cpp_PointXY* segmentStart);
    bool EraseDrawnLine(Cpp_Line* line);
    // A new step on the context's view, mapping, cursor mode and selection.
    void BeginStep(const ToolContext& context);
    void SetStepMode(int mode) const;
    int StepMode() const;

    s_PixelPoint EditPixel(const Cpp_PointXY* p) const;
    s_PixelPoint EditPixel(double x, double y) const;
    s_tagTypePointXY EditWorld(int px, int py) const;
    // Draws on the step's view (nothing without one); touched are the pixels the figure lies
    // near, none: the whole view. The drawing gets a context of the overlay on the view's
    // mapping.
    void DrawEdit(std::initializer_list<s_PixelPoint> touched,
                  const std::function<void(const RenderContext&)>& draw) const;
    void DrawEditWhole(const std::function<void(const RenderContext&)>& draw) const;
    // XOR lines with the tool pen: p1 to the pixel and the pixel to p2 (each only when the point
    // exists); twice at the same place it is gone.
    void XorEditBand(platform::DeviceContext& dc, const Cpp_PointXY* p1, s_PixelPoint pixel,
                     const Cpp_PointXY* p2) const;
    void XorEditSegmentBand(platform::DeviceContext& dc, const Cpp_PointXY* p1, s_PixelPoint a,
                            s_PixelPoint b, const Cpp_PointXY* p2) const;
    void XorEditSegment(platform::DeviceContext& dc, s_PixelPoint a, s_PixelPoint b) const;
    // Solid lines with the editing pen (or, erasing, in the background colour) between the
    // consecutive given pixels that exist.
    void DrawEditSegment(platform::DeviceContext& dc, s_PixelPoint a, s_PixelPoint b,
                         bool erase = false) const;
    void DrawEditSegments(platform::DeviceContext& dc,
                          std::initializer_list<const Cpp_PointXY*> points,
                          bool erase = false) const;
    void DrawEditSymbol(const RenderContext& rc, double x, double y, bool erase = false) const;
    // Cursor mode 0, the step's line and points dropped, the end hook run.
    void EndLineTool();
    // The view of the context that started the step at rest (ShowPromptAtRest).
    void RestoreLineToolPrompts() const;

    void PointToolBandOn(platform::DeviceContext& dc) const;
    void PointToolBand() const;
    void RedrawPointBand(platform::DeviceContext& dc);
    void MoveDrawn(Cpp_Line* line, Cpp_PointXY* before, Cpp_PointXY* point, Cpp_PointXY* after,
                   double x, double y, bool marker);
    struct s_SegmentEnd;
    s_SegmentEnd ChooseEnd(double x, double y);
    bool TakeSegment(const ToolContext& context, Cpp_Line* line, Cpp_PointXY* segmentStart,
                     const s_DrawAttributesType& attributes, e_Tool tool);
    // An editing tool's end: EndLineTool, its target dropped, RestoreLineToolPrompts.
    void EndEditTool();
    void SplitterOn(platform::DeviceContext& dc) const;
    void SplitFigureOn(platform::DeviceContext& dc) const;
    void SplitFigure() const;

    int lineKind_;
    line_tool::s_State state_;
    line_tool::s_EditState edit_;
    line_tool::s_EndHook endHook_;
};

// The line tool of the kind among the context's tools (a context without one is a fault of the
// program: it throws), and the one whose step runs (null when none).
LineTool& LineToolOf(const ToolContext& context, int kind);
LineTool* RunningLineTool(const ToolContext& context);
// Ends the running steps of the context's line tools, their bands erased; true when one ran.
bool CancelLineTools(const ToolContext& context);

// Adds the band redraws of the program's line tools to the view's painting (once).
void RegisterLineToolDrawing();

// Ends the split tool and gives the split position: the tool's, or with fromBar the bar's X and
// Y. False (the tool going on) when the bar holds no point or the splitter line is in use.
template <class Bar>
bool CompleteSplitFromBar(LineTool& tool, Bar& bar, bool fromBar, s_tagTypePointXY& position) {
    if (fromBar && (tool.SplitterLineMode() || !bar.GetPoint(position.x, position.y))) return false;
    return tool.CompleteSplit(position, fromBar);
}
