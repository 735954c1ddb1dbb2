#pragma once
// The noncircular tool (edit mode 15): the user clicks (or types in the noncircular bar and
// presses Enter) the points of a noncircular slip surface from left to right, each with the
// bar's shift data; a green band runs from the last point to the cursor (cursor mode 40). A
// right click or the last point again finishes: fewer than two points are refused, points in
// the wrong order may be reversed, the first and last points are snapped to the slope line,
// and the points replace the surface of the analysis data.
//
//     NoncircularTool& tool = context.Tool<NoncircularTool>();
//     tool.StartNoncircularEntry(context, px, py, x, y, false, slope);
//     tool.NoncircularToolNextPoint(context, analysis, px2, py2, x2, y2, false, slope, stored);
//     tool.FinishNoncircularEntry(context, analysis, slope);   // true: stored
//
// The entry is drawn on the view of the context it started in; after a full paint it is drawn
// again.
//
// The points of the stored surface are edited by the polyline point tools on a working copy
// (working_line.h): add a point at an end (cursor mode 87), drag a point (96), insert a point on
// a segment (118), and the line commands (extend, make parallel, change length or slope). Every
// point keeps its shift data; a new point takes the noncircular bar's. A change written back
// empties the selection of the context that started the tool when points moved up, and draws
// its view again.
//
//     tool.StartDragPoint(context, &surface, 1, px, py);   // cursor mode 96
//     tool.DropDraggedPoint(bar, false);          // the surface changed

#include "analysis/noncircular_shear_surface.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/shift_direction_tool.h"
#include "editing/input/tool.h"
#include "editing/input/view_dispatch.h"
#include "editing/tools/working_line.h"
#include "graphics/render_context.h"
#include "platform/device_context.h"

#include <vector>

class CmDialogBarNoncircularTool;
class Cpp_AnalysisComputationData;
class Cpp_Line;
class Cpp_PointXY;
class Cpp_SlopeGeometry;

// A point of a stored surface deleted: more than two points, the point goes and its neighbours
// are joined; two or fewer, the whole surface is erased and emptied. The points are numbered
// again.
bool DeleteNoncircularPoint(ViewInputHost* view, Cpp_NoncircularShearSurface* surface, int index);

// Registers the redraw of the program's entry with the view's painting (start-up).
void RegisterNoncircularEntryDrawing();

namespace view_slip_surface_steps {
// The rows of cursor modes 87, 96 and 118.
void NoncircularAddAtEndClick(s_InputCall& call);
void NoncircularAddAtEndEnter(s_InputCall& call);
void NoncircularAddAtEndMove(s_InputCall& call);
void NoncircularDrop(s_InputCall& call);
void NoncircularDropFromBar(s_InputCall& call);
void NoncircularDragMove(s_InputCall& call);
void NoncircularInsertClick(s_InputCall& call);
void NoncircularInsertEnter(s_InputCall& call);
void NoncircularInsertMove(s_InputCall& call);
}  // namespace view_slip_surface_steps

// The tool of edit mode 15: a noncircular surface entered point by point (cursor mode 40),
// the point tools of a selected surface and the shift direction of its points (cursor modes 130
// and 131).
class NoncircularTool final : public Tool, public ShiftDirectionTool, public LineTool {
public:
    // A surface entered point by point (cursor mode 40).
    struct s_Entry {
        bool active = false;
        std::vector<Cpp_NoncircularShearSurfacePoint> points;
        s_PixelPoint last, cursor;
        // The bar and view of the context the entry started in: their mode and drawing.
        CmDialogBarNoncircularTool* bar = nullptr;
        ViewInputHost* view = nullptr;
    };
    s_Entry entry;
    // The shift data a point new in an edited surface takes: the bar's, else moveable with a
    // computed direction.
    Cpp_NoncircularShearSurfacePoint newPoint;
    // The copy of a stored surface's points that the polyline tools edit.
    WorkingLine workingLine;

    // Entering the tool: the options window the first time, a mode other than 1 or 3 becomes 3,
    // the bar gets the mode and default point data (the origin, moveable, direction computed).
    void NoncircularToolUpdateBar(CmDialogBarNoncircularTool& bar,
                                  Cpp_AnalysisComputationData& analysis);
    // Leaving it: the analysis mode becomes the bar's (1 individual, 3 search).
    bool SetNoncircularToolEditMode(CmDialogBarNoncircularTool& bar,
                                    Cpp_AnalysisComputationData& analysis);

    // The first point (snapped to the slope by the tool's snap option): cursor mode 40. The
    // entry reads the noncircular bar of the context and draws on its view until it ends.
    bool StartNoncircularEntry(const ToolContext& context, int px, int py, double x, double y,
                               bool fromBar, const Cpp_SlopeGeometry& slope);
    // A further point; the last point again finishes the entry (finished: its result).
    bool NoncircularToolNextPoint(const ToolContext& context, Cpp_AnalysisComputationData& analysis,
                                  int px, int py, double x, double y, bool fromBar,
                                  const Cpp_SlopeGeometry& slope, bool& stored);
    void NoncircularEntryMouseMove(int px, int py, double x, double y);
    // True when the points were stored.
    bool FinishNoncircularEntry(const ToolContext& context, Cpp_AnalysisComputationData& analysis,
                                const Cpp_SlopeGeometry& slope);
    void CancelNoncircularEntry(const ToolContext& context);

    // Removes the last entered point and its segment (Backspace, Shift+Escape or the Delete
    // key); with one point left the entry ends.
    void UndoLastEnteredPoint(const ToolContext& context);

    // Point editing of a stored surface, started from the context; index is the point's (the
    // segment's first point's). atFirst: before the first point, else after the last; the
    // context's bar gets entry option 4.
    bool StartAddPointAtEnd(const ToolContext& context, Cpp_NoncircularShearSurface* surface,
                            bool atFirst);
    // With fromBar the bar's point (false when it has none); the new point takes the bar's
    // shift data.
    bool AddPointAtEnd(CmDialogBarNoncircularTool& bar, double x, double y, bool fromBar);
    bool StartDragPoint(const ToolContext& context, Cpp_NoncircularShearSurface* surface, int index,
                        int px, int py);
    // Where the drag shows the point, or with fromBar the bar's point (false when it has none).
    bool DropDraggedPoint(CmDialogBarNoncircularTool& bar, bool fromBar);
    bool StartInsertPoint(const ToolContext& context, Cpp_NoncircularShearSurface* surface,
                          int index);
    // The new point at (x, y) or with fromBar at the bar's point, with the bar's shift data;
    // false (the tool going on) when the bar cannot be read.
    bool InsertPointClick(CmDialogBarNoncircularTool& bar, double x, double y, bool fromBar);
    // The working copy for another polyline tool and its point made from index.
    Cpp_Line* EditLine(const ToolContext& context, Cpp_NoncircularShearSurface* surface, int index,
                       Cpp_PointXY*& point);

    bool IsEntering();
    const std::vector<Cpp_NoncircularShearSurfacePoint>& EnteredPoints();
    void Repaint(const RenderContext& rc);

    NoncircularTool();
    void Reset(ToolContext& context) override;
    s_ToolInputs Inputs(int editMode) const override;
    std::span<const s_CursorModeRow> Steps() const override;
    bool Exit(ToolContext& context, int editMode) override;
    std::optional<bool> Delete(ToolContext& context, int cursorMode) override;
    void Prompt(const s_ToolPrompt& prompt) const override;
    int Bar(int editMode) const override;
    void Chosen(ToolContext& context, int editMode) override;
};
