#pragma once
// The mouse tools of the fixed search grid (the circle tool in its fixed-grid mode): the corners
// entered one by one (cursor mode 38: clicks or points typed in the circle bar, each side drawn
// as it comes, a grey band from the last corner to the cursor) or as a rectangle dragged with
// the button held (39), and one corner moved (99) with a band from its two neighbours around
// the perimeter. A grid that is a line takes two end points. One tool runs at a time.
//
//     FixedSearchGridTool& tool = context.Tool<FixedSearchGridTool>();
//     tool.StartEntry(context, grid, px, py, x, y, false, false);  // corner 1
//     tool.EnterCornersClick(context, grid, px, py, x, y, false);  // false: more
//     ...                                                                    // true: stored
//
// The bands are drawn on the view of the context (or the view) an operation is given and the
// bar read is the context's circle bar; after a full paint of the view the tool draws its
// feedback again.

#include "core/cursor_mode.h"
#include "core/point_xy.h"
#include "platform/device_context.h"

class Cpp_FixedSearchGrid;
class RenderContext;
class ToolContext;
class ViewInputHost;

// A corner or rectangle entry of a fixed search grid or a corner being moved (one at a time).
struct s_SearchGridStep {
    enum class e_Kind { None, Corners, Rectangle, Move };
    e_Kind tool = e_Kind::None;
    bool line = false;
    int entered = 0;  // corners entered so far
    int corner = 0;   // the corner being moved
    s_tagTypePointXY corners[4];
    s_PixelPoint band;  // the cursor end of the band
    s_PixelPoint raw;   // the last mouse pixel
    s_tagTypePointXY world;
};

// The corner entry and move of a fixed search grid; the circle tool is one, and a tool step finds
// it through its context (context.Tool<FixedSearchGridTool>()).
class FixedSearchGridTool {
public:
    s_SearchGridStep searchGrid;

    // The first corner: the bar's X, Y (fromToolBar) or the point; nothing unless the circle
    // bar is in the fixed-grid mode. rectangle: a drag with the button held (cursor mode 39),
    // else corner by corner (38). True when an entry started.
    bool StartEntry(const ToolContext& context, Cpp_FixedSearchGrid& grid, int px, int py, double x,
                    double y, bool rectangle, bool fromToolBar);
    // A further corner; true when the grid is complete (or nothing was done), false while
    // corners are still expected.
    bool EnterCornersClick(const ToolContext& context, Cpp_FixedSearchGrid& grid, int px, int py,
                           double x, double y, bool fromToolBar);
    // The band follows the cursor; the raw pixel is remembered for a repaint after a zoom.
    bool ToolMouseMove(ViewInputHost* view, int rawPx, int rawPy, int px, int py, double x,
                       double y, bool rectangle);
    // The button released: the rectangle from the first corner to (x, y) becomes the grid,
    // corner 1 at its lower left, counter-clockwise; counts below 1 become 7. True when a
    // rectangle entry was under way.
    bool FinishRectangleEntry(const ToolContext& context, Cpp_FixedSearchGrid& grid, double x,
                              double y);
    // Escape: the grid is unchanged.
    void EscapeEntry(const ToolContext& context);

    // Moving corner k (1..4; end point 1 or 2 of a line), grabbed at pixel (px, py), in the
    // context's cursor mode (99) and on its view.
    bool MovePointTool(const ToolContext& context, const Cpp_FixedSearchGrid& grid, int px, int py,
                       int corner);
    void DragMove(ViewInputHost* view, int px, int py, double x, double y);
    // Sets the corner at the last point, or (fromToolBar) at the circle bar's point (false,
    // nothing changed, when the bar holds none).
    bool DragEnd(const ToolContext& context, Cpp_FixedSearchGrid& grid, bool fromToolBar);
    void CancelTool(const ToolContext& context);

    bool IsEntering() const;
    int EnteredCorners() const;

    // After a full paint of the view: the sides entered and the band again.
    void RepaintSearchGrid(const RenderContext& rc);

    FixedSearchGridTool() = default;
    virtual ~FixedSearchGridTool() = default;
    FixedSearchGridTool(const FixedSearchGridTool&) = delete;
    FixedSearchGridTool& operator=(const FixedSearchGridTool&) = delete;
};

// Registers the redraw of the program's grid entry with the view's painting (start-up).
void RegisterFixedSearchGridDrawing();
