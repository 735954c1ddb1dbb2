/*
 * Runs the entry of a fixed search grid's corners and the move of one corner, with the whole step
 * held in searchGrid. StartEntry or MovePointTool fills that state and draws an XOR band; each
 * mouse move draws the old band again to erase it, changes its end and draws the new one. The
 * finishing calls erase the band, write the corners to the grid and set the step to None. The
 * state a band was drawn from must therefore stay unchanged until the band is erased.
 */
#include "editing/tools/search_grid_tool.h"

#include "analysis/fixed_search_grid.h"
#include "core/cursor_mode.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_overlay.h"
#include "editing/input/view_selection.h"
#include "editing/tools/circle_tool.h"
#include "graphics/drawing_attributes.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/program_state.h"
#include "registry/view_preparations.h"

#include <algorithm>

namespace {

using e_GridTool = s_SearchGridStep::e_Kind;

s_PixelPoint ToPixel(const RenderContext& rc, const s_tagTypePointXY& p) {
    return {rc.XToPixel(p.x), rc.YToPixel(p.y)};
}

// XOR lets a second call with the same end points remove the line. The pen and raster operation
// are put back afterwards, so later drawing on the same device context is not affected.
void XorLine(platform::DeviceContext& dc, s_PixelPoint a, s_PixelPoint b) {
    const platform::Pen oldPen =
        dc.SetPen(platform::Pen{platform::PenStyle::Solid, 1, kCircleBandColor});
    const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::XorPen);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
    dc.SetRop2(oldOp);
    dc.SetPen(oldPen);
}

// The corners before and after corner k around the perimeter; a line's other end point for both.
void Neighbours(FixedSearchGridTool& tool, int k, s_tagTypePointXY& previous,
                s_tagTypePointXY& next) {
    // k counts from 1 while corners counts from 0. For a line, end 1 gets corners[1] and end 2
    // gets corners[0], as both previous and next.
    if (tool.searchGrid.line) {
        previous = next = tool.searchGrid.corners[k == 1 ? 1 : 0];
        return;
    }
    // Corner 1 gives corners[3] and corners[1]; corner 4 gives corners[2] and corners[0], so the
    // perimeter closes at both ends.
    previous = tool.searchGrid.corners[(k + 2) % 4];
    next = tool.searchGrid.corners[k % 4];
}

void GridBandOn(FixedSearchGridTool& tool, const RenderContext& rc) {
    platform::DeviceContext& dc = rc.Dc();
    switch (tool.searchGrid.tool) {
    case e_GridTool::Corners:
        // entered is at least 1 while the kind is Corners, because StartEntry stores the first
        // corner before the band is drawn, so the index stays in range.
        XorLine(dc, ToPixel(rc, tool.searchGrid.corners[tool.searchGrid.entered - 1]),
                tool.searchGrid.band);
        break;
    case e_GridTool::Rectangle: {
        const s_PixelPoint a = ToPixel(rc, tool.searchGrid.corners[0]), b = tool.searchGrid.band;
        XorLine(dc, a, {b.x, a.y});
        XorLine(dc, {b.x, a.y}, b);
        XorLine(dc, b, {a.x, b.y});
        XorLine(dc, {a.x, b.y}, a);
        break;
    }
    case e_GridTool::Move: {
        s_tagTypePointXY previous, next;
        Neighbours(tool, tool.searchGrid.corner, previous, next);
        XorLine(dc, ToPixel(rc, previous), tool.searchGrid.band);
        // A line has the same neighbour on both sides, and a second XOR line over the first would
        // wipe it out.
        if (!tool.searchGrid.line) XorLine(dc, tool.searchGrid.band, ToPixel(rc, next));
        break;
    }
    case e_GridTool::None: break;
    }
}
void GridBand(FixedSearchGridTool& tool, ViewInputHost* view) {
    // With no step running this draws nothing, so callers such as EscapeEntry need no test of
    // their own.
    if (tool.searchGrid.tool != e_GridTool::None)
        view_overlay::OnWholeView(view, [&](const RenderContext& rc) { GridBandOn(tool, rc); });
}

// The sides entered so far, solid (palette colour 3).
void SideOn(FixedSearchGridTool& tool, const RenderContext& rc, int from, int to) {
    // from and to are indices from 0 into corners. The copy operation makes a repeated draw
    // harmless, unlike the band, where it would erase.
    platform::DeviceContext& dc = rc.Dc();
    const platform::Pen oldPen =
        dc.SetPen(platform::Pen{platform::PenStyle::Solid, 1, s_ColorType(3, 3).RGBColor()});
    const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::CopyPen);
    const s_PixelPoint a = ToPixel(rc, tool.searchGrid.corners[from]),
                       b = ToPixel(rc, tool.searchGrid.corners[to]);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
    dc.SetRop2(oldOp);
    dc.SetPen(oldPen);
}

// Call this after the band has been erased: once the kind is None, GridBand draws nothing and an
// old band would stay on the view. The corners and the entered count are kept until the next
// start.
void EndTool(FixedSearchGridTool& tool, CursorModeState& modes) {
    tool.searchGrid.tool = e_GridTool::None;
    modes.Set(CursorModeNone);
    ClearPromptBar();
}

// The painting of the program's view.
void DrawGridFeedback(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    FindTool<FixedSearchGridTool>(AllTools()).RepaintSearchGrid(rc);
}

// The program's own tool starts each test and each new program state afresh.
void ResetProgramSearchGridTool() {
    // Only the state is replaced; the view and the cursor mode are not touched.
    FindTool<FixedSearchGridTool>(AllTools()).searchGrid = s_SearchGridStep{};
}
const bool g_searchGridToolResetAdded = (AddProgramStateReset(&ResetProgramSearchGridTool), true);

}  // namespace

bool FixedSearchGridTool::StartEntry(const ToolContext& context, Cpp_FixedSearchGrid& grid, int px,
                                     int py, double x, double y, bool rectangle, bool fromToolBar) {
    CmDialogBarCircleTool& bar = context.Bars().circle;
    int mode = 0, kind = 0;
    bool irregular = false;
    double bx = 0, by = 0, first = 0, second = 0;
    // The test comes before searchGrid is replaced, so a refused start leaves the current state as
    // it was.
    if (!bar.GetCircleData(mode, bx, by, kind, irregular, first, second) || mode != 4) return false;
    searchGrid = s_SearchGridStep{};
    searchGrid.line = grid.IsLine();
    if (fromToolBar) {
        // A corner typed in the bar starts the corner-by-corner entry even if the caller asked for
        // a rectangle, and the band starts with no length at that corner's own pixel.
        rectangle = false;
        searchGrid.corners[0] = {bx, by};
        searchGrid.band = ToPixel(context.Mapping().Conversions(), searchGrid.corners[0]);
        bar.FocusXEdit();
    } else {
        searchGrid.corners[0] = {x, y};
        searchGrid.band = {px, py};
    }
    // raw gets a value here because RepaintSearchGrid converts it to a world point, and a repaint
    // may come before the first mouse move.
    searchGrid.raw = searchGrid.band;
    searchGrid.world = searchGrid.corners[0];
    searchGrid.entered = 1;
    searchGrid.tool = rectangle ? e_GridTool::Rectangle : e_GridTool::Corners;
    context.SetCursorMode(rectangle ? CursorModeSearchGridDrag : CursorModeSearchGridCorners);
    ShowPrompt(searchGrid.line ? "Enter opposite end point of line"
               : rectangle     ? "Enter opposite corner point grid"
                               : "Enter second corner point of grid");
    // Drawn last, since the band's shape depends on the kind, the first corner and the entered
    // count set above.
    GridBand(*this, context.View());
    return true;
}

bool FixedSearchGridTool::EnterCornersClick(const ToolContext& context, Cpp_FixedSearchGrid& grid,
                                            int px, int py, double x, double y, bool fromToolBar) {
    (void)px;
    (void)py;
    if (searchGrid.tool != e_GridTool::Corners) return true;
    CmDialogBarCircleTool& bar = context.Bars().circle;
    ViewInputHost* view = context.View();
    double bx = 0, by = 0;
    // Returning before the band is erased keeps the screen in step with the unchanged state.
    if (!bar.GetCenter(bx, by)) return true;
    // The old band must go before entered is raised, because its start is corners[entered - 1].
    GridBand(*this, view);
    s_tagTypePointXY corner{x, y};
    if (fromToolBar) {
        corner = {bx, by};
        bar.FocusXEdit();
    } else {
        bar.SetCenter(x, y);
    }
    // A line is complete with its second point. Both ends are written together, so the grid keeps
    // its old ends until this moment.
    if (searchGrid.line) {
        grid.SetCorner(1, searchGrid.corners[0].x, searchGrid.corners[0].y);
        grid.SetCorner(2, corner.x, corner.y);
        EndTool(*this, context.Cursor());
        return true;
    }
    // index is the count before the increase: the second corner goes to corners[1] and entered
    // becomes 2, and the side drawn runs from 0 to 1.
    const int index = searchGrid.entered++;
    searchGrid.corners[index] = corner;
    view_overlay::OnWholeView(
        view, [this, index](const RenderContext& rc) { SideOn(*this, rc, index - 1, index); });
    if (searchGrid.entered < 4) {
        ShowPrompt(searchGrid.entered == 2 ? "Enter third corner point of grid"
                                           : "Enter fourth corner point of grid");
        // The next band starts with no length at the new corner and grows with the first mouse
        // move.
        searchGrid.band = ToPixel(context.Mapping().Conversions(), corner);
        GridBand(*this, view);
        return false;
    }
    // The fourth corner has already drawn side 2 to 3; this one closes the perimeter back to the
    // first corner.
    view_overlay::OnWholeView(view, [this](const RenderContext& rc) { SideOn(*this, rc, 3, 0); });
    for (int i = 0; i < 4; ++i)
        grid.SetCorner(i + 1, searchGrid.corners[i].x, searchGrid.corners[i].y);
    EndTool(*this, context.Cursor());
    return true;
}

bool FixedSearchGridTool::ToolMouseMove(ViewInputHost* view, int rawPx, int rawPy, int px, int py,
                                        double x, double y, bool rectangle) {
    (void)rectangle;
    if (searchGrid.tool == e_GridTool::None) return true;
    // Erase, change, redraw: changing band before the first call would leave the old lines on the
    // view. px, py place the band, while the raw pixel is kept apart for RepaintSearchGrid.
    GridBand(*this, view);
    searchGrid.band = {px, py};
    searchGrid.raw = {rawPx, rawPy};
    searchGrid.world = {x, y};
    GridBand(*this, view);
    SetCoordinateToolTip(x, y);
    return true;
}

bool FixedSearchGridTool::FinishRectangleEntry(const ToolContext& context,
                                               Cpp_FixedSearchGrid& grid, double x, double y) {
    if (searchGrid.tool != e_GridTool::Rectangle) return false;
    GridBand(*this, context.View());
    const s_tagTypePointXY first = searchGrid.corners[0];
    // Sorting the coordinates makes the result independent of the drag direction: from (10, 5) to
    // (4, 9) the corners are (4, 5), (10, 5), (10, 9) and (4, 9).
    const double xMin = std::min(x, first.x), xMax = std::max(x, first.x);
    const double yMin = std::min(y, first.y), yMax = std::max(y, first.y);
    grid.SetCorner(1, xMin, yMin);
    grid.SetCorner(2, xMax, yMin);
    grid.SetCorner(3, xMax, yMax);
    grid.SetCorner(4, xMin, yMax);
    grid.SetDefaultCounts();
    EndTool(*this, context.Cursor());
    return true;
}

void FixedSearchGridTool::EscapeEntry(const ToolContext& context) {
    // Nothing has to be undone in the grid, as the corners entered so far exist only in
    // searchGrid.
    GridBand(*this, context.View());
    EndTool(*this, context.Cursor());
    ShowPromptAtRest(context);
}

bool FixedSearchGridTool::MovePointTool(const ToolContext& context, const Cpp_FixedSearchGrid& grid,
                                        int px, int py, int corner) {
    if (corner < 1 || corner > 4) return false;
    searchGrid = s_SearchGridStep{};
    searchGrid.line = grid.IsLine();
    if (searchGrid.line && corner > 2) return false;
    // The band needs the neighbours of the moved corner, so the corners are copied here and the
    // band does not read the grid during the move.
    for (int i = 0; i < 4; ++i) searchGrid.corners[i] = grid.Corner(i + 1);
    searchGrid.corner = corner;
    searchGrid.band = searchGrid.raw = {px, py};
    // Starting from the stored corner means a drop without any mouse move puts the corner back at
    // its old place, not at the grabbed pixel.
    searchGrid.world = grid.Corner(corner);
    searchGrid.tool = e_GridTool::Move;
    GridBand(*this, context.View());
    ShowPrompt(searchGrid.line ? "Move grid end point - click to finish move; Esc to cancel"
                               : "Move grid corner point - click to finish move; Esc to cancel");
    context.SetCursorMode(CursorModeMoveSearchGridCorner);
    return true;
}

void FixedSearchGridTool::DragMove(ViewInputHost* view, int px, int py, double x, double y) {
    if (searchGrid.tool != e_GridTool::Move) return;
    GridBand(*this, view);
    // This move gets a single pixel position, so the band's end and the raw pixel are the same.
    searchGrid.band = searchGrid.raw = {px, py};
    searchGrid.world = {x, y};
    GridBand(*this, view);
    SetCoordinateToolTip(x, y);
}

bool FixedSearchGridTool::DragEnd(const ToolContext& context, Cpp_FixedSearchGrid& grid,
                                  bool fromToolBar) {
    if (searchGrid.tool != e_GridTool::Move) return false;
    s_tagTypePointXY at = searchGrid.world;
    // A bar without a point returns before the band is erased, so the move goes on and can be
    // finished or cancelled later.
    if (fromToolBar && !context.Bars().circle.GetCenter(at.x, at.y)) return false;
    GridBand(*this, context.View());
    grid.SetCorner(searchGrid.corner, at.x, at.y);
    EndTool(*this, context.Cursor());
    return true;
}

// DragEnd is the only place where a move writes to the grid, so cancelling just removes the band
// and ends the step.
void FixedSearchGridTool::CancelTool(const ToolContext& context) {
    GridBand(*this, context.View());
    EndTool(*this, context.Cursor());
    ShowPromptAtRest(context);
}

// A corner being moved does not count as an entry.
bool FixedSearchGridTool::IsEntering() const {
    return searchGrid.tool == e_GridTool::Corners || searchGrid.tool == e_GridTool::Rectangle;
}

int FixedSearchGridTool::EnteredCorners() const { return searchGrid.entered; }

// The band is drawn once without erasing first, since a full paint has already removed it. With
// three corners entered, the loop draws sides 0 to 1 and 1 to 2; a rectangle or a move has only
// its band.
void FixedSearchGridTool::RepaintSearchGrid(const RenderContext& rc) {
    if (searchGrid.tool == e_GridTool::None) return;
    if (searchGrid.tool == e_GridTool::Corners)
        for (int i = 1; i < searchGrid.entered; ++i) SideOn(*this, rc, i - 1, i);
    // After a zoom the band's end follows the last mouse pixel at the new scale.
    s_tagTypePointXY at;
    rc.PixelToWorldPoint(searchGrid.raw.x, searchGrid.raw.y, at.x, at.y);
    if (Cpp_GraphicGrid::SnapOn()) Cpp_GraphicGrid::SnapToGrid(at.x, at.y, true);
    // The band's end is recomputed only when the world point differs, so a repaint at the same
    // scale and point keeps the pixel set by the last move.
    if (at.x != searchGrid.world.x || at.y != searchGrid.world.y) {
        searchGrid.world = at;
        searchGrid.band = ToPixel(rc, at);
    }
    GridBandOn(*this, rc);
}

void RegisterFixedSearchGridDrawing() {
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawGridFeedback);
}
