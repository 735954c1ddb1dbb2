/*
 * Builds a noncircular slip surface from clicks or values typed in the bar, and edits the points
 * of one already stored. During entry the points gather in entry.points and are drawn straight on
 * the view; FinishNoncircularEntry alone writes them to the analysis data, after checking their
 * number and order. Edits of a stored surface run on a plain copy of its coordinates: Begin makes
 * the copy, the LineTool steps change it, and a callback puts the result back with the shift data.
 * The band to the cursor is an XOR line, so it must be erased before entry.last or entry.cursor
 * changes and drawn again afterwards. The rest ties these steps to cursor modes, the bar and the
 * tool table.
 */
#include "editing/tools/noncircular_tool.h"
#include "editing/tools/two_step_edits.h"
#include "editing/tools/view_load_steps.h"
#include "editing/tools/view_slip_surface_steps.h"
#include "editing/tools/view_tool_steps.h"
#include "model/data_set.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_drawing.h"
#include "analysis/analysis_drawing_attributes.h"
#include "core/cursor_mode.h"
#include "core/message_boxes.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_overlay.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/working_line.h"
#include "graphics/graphics.h"
#include "graphics/line.h"
#include "graphics/line_drawing.h"
#include "graphics/point_symbols.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "model/program_state.h"
#include "profile/slope_geometry.h"
#include "registry/view_preparations.h"

#include <algorithm>
#include <cmath>

namespace {

using view_overlay::ToPixel;

// Draws on the view of the entry.
template <typename Draw>
void OnSurfaceView(NoncircularTool& tool, Draw&& draw) {
    // The view is the one stored when the entry started, so all feedback of one entry goes to the
    // same view.
    view_overlay::OnWholeView(tool.entry.view, std::forward<Draw>(draw));
}

// Drawing the same XOR line twice restores the pixels, so one call shows the band and the next
// with the same ends removes it. A band of no length is skipped both times, which keeps the pairs
// in step.
void SurfaceBandOn(NoncircularTool& tool, platform::DeviceContext& dc) {
    const s_PixelPoint a = tool.entry.last, b = tool.entry.cursor;
    if (a.x == b.x && a.y == b.y) return;
    const platform::Pen old =
        dc.SetPen(platform::Pen{platform::PenStyle::Solid, 1, kEntryBandColor});
    const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::XorPen);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
    dc.SetRop2(oldOp);
    dc.SetPen(old);
}
void SurfaceBand(NoncircularTool& tool) {
    // Nothing is drawn once the entry is inactive, so whoever ends an entry must erase the band
    // before clearing the flag.
    if (tool.entry.active)
        OnSurfaceView(tool, [&](platform::DeviceContext& dc) { SurfaceBandOn(tool, dc); });
}

// A segment with the slip-surface line (erase: in the background colour).
void SegmentOn(platform::DeviceContext& dc, s_PixelPoint a, s_PixelPoint b, bool erase = false) {
    // Erasing paints over the segment in the background colour, which also wipes whatever lay
    // under it. UndoLastEnteredPoint therefore asks for a repaint afterwards.
    const s_LinePenType& look = analysis_look::SlipSurfaceLinePen();
    const platform::Pen old =
        dc.SetPen(platform::Pen{platform::PenStyle::Solid, look.width.DeviceWidth(dc),
                                erase ? dc.GetBkColor() : look.colour.RGBColor()});
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
    dc.SetPen(old);
}
void SymbolOn(const RenderContext& rc, const Cpp_NoncircularShearSurfacePoint& p,
              bool erase = false) {
    platform::DeviceContext& dc = rc.Dc();
    s_SymbolAttributesType look = analysis_look::SlipSurfacePointSymbol();
    if (erase) look.colour = s_ColorType::FromRGB(dc.GetBkColor());
    // When the pens cannot be set up the symbol is left out, and there are no pens to delete.
    if (!SetupPointPens(rc, look)) return;
    DrawSymbol(rc, p.X(), p.Y());
    DeletePointPens();
}

// Shift markers of the entry in a search: every point between two others, and an end point
// that is fixed or has its direction given (a computed direction waits for the next point).
bool MarkerShown(const std::vector<Cpp_NoncircularShearSurfacePoint>& points, std::size_t i) {
    // With three points, index 1 is inner (1 > 0 and 2 < 3), while 0 and 2 are ends. The same
    // point can change from end to inner when the next one is added, and back when that one is
    // undone.
    const bool inner = i > 0 && i + 1 < points.size();
    return inner || !points[i].IsMoveable() || !points[i].IsShiftDirectionComputed();
}
// The entry's bar is set to a search.
bool Search(NoncircularTool& tool) {
    // The mode is read from the bar each time, not from the analysis data, which takes it over
    // only in SetNoncircularToolEditMode. Without a bar, as after a reset, the answer is false.
    return tool.entry.bar && tool.entry.bar->GetMode() == Cpp_AnalysisComputationData::kSearchType1;
}
void MarkerOn(const RenderContext& rc, const std::vector<Cpp_NoncircularShearSurfacePoint>& points,
              std::size_t i, bool erase = false) {
    // DrawShiftMarker works on a whole surface, so the entered points are copied into a temporary
    // one and the marker is named by its index there.
    Cpp_NoncircularShearSurface surface;
    surface.Points() = points;
    DrawShiftMarker(rc, surface, static_cast<int>(i), analysis_look::SearchPointWidth(),
                    analysis_look::SearchPointColour(), !erase);
}

// Snaps a point to the slope line with the tool's snap option and tolerance, and the pick
// tolerance of the context's view.
bool SnapPoint(const ToolContext& context, const Cpp_SlopeGeometry& slope, double& x, double& y,
               bool& snapped) {
    // The two results differ: a false return means the snap failed and the point must not be used,
    // while true with snapped false means the point is accepted where it is. x and y are changed
    // in place.
    bool warned = false;
    return slope.SnapToSlope(nullptr, Cpp_AnalysisComputationData::NoncircularToolSnapOption(), x,
                             y, warned, Cpp_AnalysisComputationData::NoncircularToolSnapTolerance(),
                             snapped, context.Mapping().PickTolerance());
}

// The tolerance is relative: for a last value of 100 it is 1e-8. For a last value of 0 it shrinks
// to 0 and the strict comparison fails, so the equality test is what recognises a repeated 0.
bool Repeats(double last, double value) {
    return value == last || std::fabs(last - value) < std::fabs(last) * 1e-10;
}

// The order is strict, so two points with the same X fail: 1, 2, 2 gives false. Lists of no or one
// point pass, which is why the caller checks the count first.
bool LeftToRight(const std::vector<Cpp_NoncircularShearSurfacePoint>& points) {
    for (std::size_t i = 1; i < points.size(); ++i)
        if (!(points[i].X() > points[i - 1].X())) return false;
    return true;
}

// The band is erased first because SurfaceBand needs the entry still active. The points are left
// alone: the caller moves them out or clears them.
void EndEntry(NoncircularTool& tool, const ToolContext& context) {
    SurfaceBand(tool);
    tool.entry.active = false;
    context.SetCursorMode(CursorModeNone);
    ClearPromptBar();
}

// The painting of the program's view.
void DrawSurfaceFeedback(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    FindTool<NoncircularTool>(AllTools()).Repaint(rc);
}

// The program's own tool starts each test and each new program state afresh.
void ResetProgramNoncircularTool() {
    // The reset and painting callbacks receive no tool context, so they work on the tool found in
    // the program's table.
    NoncircularTool& tool = FindTool<NoncircularTool>(AllTools());
    tool.entry = NoncircularTool::s_Entry{};
    tool.newPoint = Cpp_NoncircularShearSurfacePoint{};
    tool.workingLine.Reset();
}
// The flag exists only so that its initialiser registers the reset at program start; the comma
// expression gives it a value.
const bool g_noncircularToolResetAdded = (AddProgramStateReset(&ResetProgramNoncircularTool), true);

}  // namespace

// Prepares the bar when the tool is chosen. Slot 2 of the tool flags remembers that the options
// were already offered, so they come up by themselves only while it is unset.
void NoncircularTool::NoncircularToolUpdateBar(CmDialogBarNoncircularTool& bar,
                                               Cpp_AnalysisComputationData& analysis) {
    auto& shown = Cpp_AnalysisComputationData::ToolFlags();
    if (!shown[2]) {
        analysis.EditNoncircularToolOptions();
        shown[2] = true;
    }
    // Only the individual surface and the first search type suit this bar, so another mode is
    // replaced by the search before the bar is filled.
    if (analysis.GetMode() != Cpp_AnalysisComputationData::kIndividual &&
        analysis.GetMode() != Cpp_AnalysisComputationData::kSearchType1)
        analysis.SetMode(Cpp_AnalysisComputationData::kSearchType1);
    bar.SetPointData(analysis.GetMode(), 0.0, 0.0, true, true, 0.0);
    bar.FocusXEdit();
}

bool NoncircularTool::SetNoncircularToolEditMode(CmDialogBarNoncircularTool& bar,
                                                 Cpp_AnalysisComputationData& analysis) {
    // Circular data keeps its own mode; the bar's mode is taken over only when the data is already
    // noncircular.
    if (analysis.IsCircular()) return false;
    analysis.SetMode(bar.GetMode());
    return true;
}

// Reads the bar and snaps the point before touching the entry, so a false return leaves the entry
// as it was. Even for a click the shift angle and the two flags come from the bar; only the
// coordinates come from the mouse.
bool NoncircularTool::StartNoncircularEntry(const ToolContext& context, int px, int py, double x,
                                            double y, bool fromBar,
                                            const Cpp_SlopeGeometry& slope) {
    CmDialogBarNoncircularTool& bar = context.Bars().noncircular;
    double bx = 0, by = 0, angle = 0;
    bool moveable = true, computed = true;
    if (!bar.GetPointData(bx, by, moveable, computed, angle)) return false;
    if (fromBar) {
        x = bx;
        y = by;
    }
    bool snapped = false;
    if (!SnapPoint(context, slope, x, y, snapped)) return false;
    // A typed or snapped point no longer lies at the clicked pixel, so the pixel is worked out
    // again; otherwise the band would start beside the symbol.
    if (fromBar || snapped) {
        px = context.Mapping().XToPixel(x);
        py = context.Mapping().YToPixel(y);
        bar.FocusXEdit();
    }
    entry = NoncircularTool::s_Entry{};
    // The bar and view are kept as pointers for the later steps, so both must outlive the entry.
    entry.bar = &bar;
    entry.view = context.View();
    entry.points.emplace_back(1, x, y, angle, moveable, computed);
    if (!fromBar) bar.SetPoint(x, y);
    entry.active = true;
    // With both ends at the same pixel the band has no length, so the first mouse move has nothing
    // to erase.
    entry.last = entry.cursor = {px, py};
    // A lone point is an end, so it gets a marker at once only when it is fixed or its direction
    // was typed.
    const bool marker = Search(*this) && MarkerShown(entry.points, 0);
    OnSurfaceView(*this, [this, marker](const RenderContext& rc) {
        SymbolOn(rc, entry.points.back());
        if (marker) MarkerOn(rc, entry.points, 0);
    });
    SetStatusTextFromId(true, 1356);
    ShowPromptResource(1356);
    context.SetCursorMode(CursorModeNoncircularEntry);
    return true;
}

// Adds a point, or ends the entry when the point repeats the last one. Every path returns true;
// stored tells whether a surface was written, and it can become true only through a repeated
// point.
bool NoncircularTool::NoncircularToolNextPoint(const ToolContext& context,
                                               Cpp_AnalysisComputationData& analysis, int px,
                                               int py, double x, double y, bool fromBar,
                                               const Cpp_SlopeGeometry& slope, bool& stored) {
    stored = false;
    if (!entry.active) return true;
    CmDialogBarNoncircularTool& bar = *entry.bar;
    double bx = 0, by = 0, angle = 0;
    bool moveable = true, computed = true;
    if (!bar.GetPointData(bx, by, moveable, computed, angle)) return true;
    if (fromBar) {
        x = bx;
        y = by;
        px = context.Mapping().XToPixel(x);
        py = context.Mapping().YToPixel(y);
        bar.FocusXEdit();
    }
    // This reference points into entry.points and may dangle once a point is appended below, so it
    // serves only the comparison before that.
    const Cpp_NoncircularShearSurfacePoint& last = entry.points.back();
    // Both coordinates must repeat: a point straight above the last one, with the same X, is still
    // added here and is only judged by the order check at the end.
    if (Repeats(last.X(), x) && Repeats(last.Y(), y)) {
        stored = FinishNoncircularEntry(context, analysis, slope);
        return true;
    }
    entry.points.emplace_back(static_cast<int>(entry.points.size()) + 1, x, y, angle, moveable,
                              computed);
    if (!fromBar) bar.SetPoint(x, y);
    // The band goes before the fixed segment is drawn, while entry.last still holds the pixel it
    // started from.
    SurfaceBand(*this);
    const s_PixelPoint from = entry.last, to{px, py};
    const std::vector<Cpp_NoncircularShearSurfacePoint>& points = entry.points;
    // With three points added is 2: point 1 was an end until now, so a marker it did not have yet
    // is drawn. With two points, point 0 is still an end, hence the test for at least 2 below.
    const std::size_t added = points.size() - 1;
    const bool search = Search(*this);
    OnSurfaceView(*this, [&](const RenderContext& rc) {
        platform::DeviceContext& dc = rc.Dc();
        SegmentOn(dc, from, to);
        SymbolOn(rc, points.back());
        if (!search) return;
        // The point before now has both neighbours: a computed direction can be drawn.
        if (added >= 2 && !MarkerShown({points.begin(), points.end() - 1}, added - 1))
            MarkerOn(rc, points, added - 1);
        if (MarkerShown(points, added)) MarkerOn(rc, points, added);
    });
    entry.last = entry.cursor = to;
    return true;
}

void NoncircularTool::NoncircularEntryMouseMove(int px, int py, double x, double y) {
    if (!entry.active) return;
    // Erase at the old cursor, move, draw at the new one; changing the order would leave stray
    // lines on the view.
    SurfaceBand(*this);
    entry.cursor = {px, py};
    SurfaceBand(*this);
    SetCoordinateToolTip(x, y);
}

// Ends the entry whatever the outcome: after a false return the entered points are gone and the
// analysis data is unchanged. True means the surface was replaced.
bool NoncircularTool::FinishNoncircularEntry(const ToolContext& context,
                                             Cpp_AnalysisComputationData& analysis,
                                             const Cpp_SlopeGeometry& slope) {
    if (!entry.active) return false;
    // The entry is inactive before a message box can open, so a repaint while one is up no longer
    // draws it.
    EndEntry(*this, context);
    // The entry's own prompt went to the status line too: the tool's prompt replaces it, stored
    // or not, as after Escape.
    ShowPromptAtRest(context);
    // The points are moved to a local list, and the member is then cleared because a moved-from
    // vector has no promised content.
    std::vector<Cpp_NoncircularShearSurfacePoint> points = std::move(entry.points);
    entry.points.clear();
    if (points.size() < 2) {
        ShowErrorMessage("ERROR", "Not enough points to define noncircular slip surface.");
        return false;
    }
    // The first point was snapped when the entry started; the last one can be known only now. If
    // its snap fails or changes nothing, it stays where it was entered.
    double x = points.back().X(), y = points.back().Y();
    bool snapped = false;
    if (SnapPoint(context, slope, x, y, snapped) && snapped) points.back().SetXY(x, y);
    if (!LeftToRight(points)) {
        if (!AskYesNoOnMainWindow("Notice",
                                  "Points on noncircular slip surface are not ordered in "
                                  "left-to-right sequence.  Do you want to reverse the order of "
                                  "the points?"))
            return false;
        // X values 30, 20, 10 become 10, 20, 30 and pass. Values 10, 30, 20 become 20, 30, 10 and
        // still fail, as do two equal X values, so the order is checked again.
        std::reverse(points.begin(), points.end());
        if (!LeftToRight(points)) {
            ShowErrorMessage("ERROR",
                             "Cannot reverse order of points and obtain left-to-right sequence");
            return false;
        }
    }
    // The data is changed only after all checks have passed, so a refused or declined entry also
    // leaves a circular analysis circular.
    if (analysis.IsCircular()) analysis.SetCircular(false);
    analysis.SetDataDefined(true);
    Cpp_NoncircularShearSurface& surface = analysis.GetNoncircularPointList();
    surface.DeleteAllPoints();
    for (const Cpp_NoncircularShearSurfacePoint& p : points)
        surface.AddPoint(p.X(), p.Y(), p.GetShiftAngleDegrees(), p.IsMoveable(),
                         p.IsShiftDirectionComputed());
    return true;
}

void NoncircularTool::CancelNoncircularEntry(const ToolContext& context) {
    if (!entry.active) return;
    EndEntry(*this, context);
    entry.points.clear();
    ShowPromptAtRest(context);
    // Symbols and segments were drawn straight on the view, so a repaint is needed to remove them.
    if (ViewInputHost* view = context.View()) view->InvalidateView();
}

void NoncircularTool::UndoLastEnteredPoint(const ToolContext& context) {
    if (!entry.active || entry.points.empty()) return;
    SurfaceBand(*this);  // erased
    std::vector<Cpp_NoncircularShearSurfacePoint>& points = entry.points;
    const bool search = Search(*this);
    // Undoing the only point ends the whole entry, as Escape does, because the band needs a point
    // to start from.
    if (points.size() < 2) {
        OnSurfaceView(*this, [&](const RenderContext& rc) {
            if (search && MarkerShown(points, 0)) MarkerOn(rc, points, 0, true);
            SymbolOn(rc, points[0], true);
        });
        EndEntry(*this, context);
        points.clear();
        ShowPromptAtRest(context);
        return;
    }
    const std::size_t last = points.size() - 1;
    const ToolMapping& mapping = context.Mapping();
    // Only the last point's pixel is stored, so both ends of the segment are worked out again from
    // world coordinates with the current mapping.
    const s_PixelPoint from = ToPixel(mapping, points[last - 1].X(), points[last - 1].Y());
    const s_PixelPoint to = ToPixel(mapping, points[last].X(), points[last].Y());
    OnSurfaceView(*this, [&](const RenderContext& rc) {
        platform::DeviceContext& dc = rc.Dc();
        // The markers are erased while the list still has its old length, so that they are
        // computed as they were when drawn. With points 0, 1 and 2, point 1 had a marker as an
        // inner point; as the new end it loses it if its direction is computed.
        if (search) {
            if (MarkerShown(points, last)) MarkerOn(rc, points, last, true);
            // The point before becomes the end: a computed direction is not drawn there.
            const std::vector<Cpp_NoncircularShearSurfacePoint> shorter(points.begin(),
                                                                        points.end() - 1);
            if (MarkerShown(points, last - 1) && !MarkerShown(shorter, last - 1))
                MarkerOn(rc, points, last - 1, true);
        }
        // The erased segment reached the symbol of the point before, so that symbol is drawn again
        // after the last point is removed.
        SegmentOn(dc, from, to, true);
        SymbolOn(rc, points[last], true);
        points.pop_back();
        SymbolOn(rc, points.back());
    });
    // The band now starts at the point before and still ends at the unchanged cursor.
    entry.last = from;
    SurfaceBand(*this);
    // What the erased segment covered (regions, lines) comes back with the next paint.
    if (entry.view) entry.view->InvalidateView();
}

// ---------------------------------------------------------------------------------------------
// Point editing of a stored surface.

namespace {

// If the bar cannot be read, the point falls back to moveable with a computed direction. Its
// number 0 and its position are provisional: the callback in Begin sets the position and renumbers
// the surface.
Cpp_NoncircularShearSurfacePoint NewPointFromBar(CmDialogBarNoncircularTool& bar) {
    double x = 0, y = 0, angle = 0;
    bool moveable = true, computed = true;
    if (!bar.GetPointData(x, y, moveable, computed, angle)) {
        moveable = computed = true;
        angle = 0;
    }
    return Cpp_NoncircularShearSurfacePoint(0, x, y, angle, moveable, computed);
}

std::vector<s_tagTypePointXY> XYOf(const Cpp_NoncircularShearSurface& surface) {
    std::vector<s_tagTypePointXY> out;
    for (const Cpp_NoncircularShearSurfacePoint& p : surface.Points()) out.push_back(p.XY());
    return out;
}

// The working copy of the surface's points: when a tool on it ends with a change, each point
// goes back with the shift data of the point it was made from (a new one with the tool's new
// point's), the points numbered again, and the view of the context that started the tool drawn
// again for the markers. That context's selection holds points by their place in the surface:
// when points moved up, it is emptied.
Cpp_Line* Begin(NoncircularTool& tool, const ToolContext& context,
                Cpp_NoncircularShearSurface* surface) {
    // A null or empty surface gives no working copy, and the starting methods then return false.
    if (!surface || !surface->HasPoints()) return nullptr;
    // Clears what an earlier edit left, so that a new point cannot inherit old shift data.
    tool.newPoint = Cpp_NoncircularShearSurfacePoint{};
    Cpp_SelectionList* selection = &context.Selection();
    ViewInputHost* view = context.View();
    // The callback runs after this call has returned, so it captures pointers rather than the
    // context. The surface, the selection and the view must live until the edit ends.
    return tool.workingLine.Begin(
        tool, XYOf(*surface),
        [surface, &tool, selection, view](const std::vector<s_WorkingPoint>& edited) {
            // This must be a copy, since the surface's own list is cleared just below and the old
            // shift data is still needed.
            const std::vector<Cpp_NoncircularShearSurfacePoint> old = surface->Points();
            std::vector<Cpp_NoncircularShearSurfacePoint>& points = surface->Points();
            points.clear();
            bool moved = false;
            for (const s_WorkingPoint& e : edited) {
                const bool known = e.from >= 0 && e.from < static_cast<int>(old.size());
                Cpp_NoncircularShearSurfacePoint p =
                    known ? old[static_cast<std::size_t>(e.from)] : tool.newPoint;
                // The size before the push is the point's new index. Inserting after point 0 gives
                // sources 0, new, 1, 2: old point 1 arrives at index 2, so moved is set. A point
                // added after the last leaves all old indexes alone and the selection survives.
                moved = moved || (known && e.from != static_cast<int>(points.size()));
                p.SetXY(e.x, e.y);
                points.push_back(p);
            }
            surface->NumberPoints();
            if (moved) selection->Clear();
            if (view) view->InvalidateView();
        });
}

}  // namespace

bool NoncircularTool::StartAddPointAtEnd(const ToolContext& context,
                                         Cpp_NoncircularShearSurface* surface, bool atFirst) {
    Cpp_Line* copy = Begin(*this, context, surface);
    if (!copy) return false;
    // The end is taken from the copy, not the surface, because the line tool edits the copy.
    Cpp_PointXY* end = atFirst ? copy->FirstPoint() : copy->LastPoint();
    context.Bars().noncircular.SetEntryOption(4);
    return LineTool::StartAddPointAtEnd(context, copy, end, LINEKIND_NONCIRCULAR,
                                        analysis_look::SlipSurfaceDisplayAttributes());
}

bool NoncircularTool::AddPointAtEnd(CmDialogBarNoncircularTool& bar, double x, double y,
                                    bool fromBar) {
    if (fromBar && !bar.GetPoint(x, y)) return false;
    // The shift data must be ready before the line tool runs, since ending the edit may call back
    // into Begin's callback, which reads newPoint.
    newPoint = NewPointFromBar(bar);
    return LineTool::AddPointAtEnd(x, y);
}

bool NoncircularTool::StartDragPoint(const ToolContext& context,
                                     Cpp_NoncircularShearSurface* surface, int index, int px,
                                     int py) {
    Cpp_Line* copy = Begin(*this, context, surface);
    // The index counts in the stored surface; the copy is made in the same order, so it finds the
    // same point.
    if (!copy || !workingLine.PointAt(index)) return false;
    return LineTool::StartDragPoint(context, copy, LINEKIND_NONCIRCULAR, px, py,
                                    workingLine.PointAt(index),
                                    analysis_look::SlipSurfaceDisplayAttributes());
}

bool NoncircularTool::DropDraggedPoint(CmDialogBarNoncircularTool& bar, bool fromBar) {
    double x = 0, y = 0;
    // Only a typed drop carries a position here; a mouse drop passes 0, 0 with fromBar false.
    if (fromBar && !bar.GetPoint(x, y)) return false;
    return LineTool::DropDraggedPoint(x, y, fromBar);
}

bool NoncircularTool::StartInsertPoint(const ToolContext& context,
                                       Cpp_NoncircularShearSurface* surface, int index) {
    Cpp_Line* copy = Begin(*this, context, surface);
    // The index names the segment's first point, so the following one must exist: a surface of
    // four points accepts 0 to 2.
    if (!copy || !workingLine.PointAt(index + 1)) return false;
    return LineTool::StartInsertPointOnSegment(context, copy, workingLine.PointAt(index),
                                               LINEKIND_NONCIRCULAR,
                                               analysis_look::SlipSurfaceDisplayAttributes());
}

bool NoncircularTool::InsertPointClick(CmDialogBarNoncircularTool& bar, double x, double y,
                                       bool fromBar) {
    // The bar's shift data (and, typed, its point) are read before anything is drawn: a bar that
    // cannot be read leaves the tool running.
    double bx = 0, by = 0, angle = 0;
    bool moveable = true, computed = true;
    if (!bar.GetPointData(bx, by, moveable, computed, angle)) return false;
    if (fromBar) {
        x = bx;
        y = by;
    }
    // Set before the insert completes, because the callback gives the inserted point this shift
    // data. The position is taken from the working line there.
    newPoint = Cpp_NoncircularShearSurfacePoint(0, x, y, angle, moveable, computed);
    return LineTool::CompleteInsertOnSegment(x, y, true);
}

// Deletes one point, or the whole surface when it has two points or fewer, since a single point
// makes no line. From three points one deletion leaves two; the next leaves none.
bool DeleteNoncircularPoint(ViewInputHost* view, Cpp_NoncircularShearSurface* surface, int index) {
    if (!surface || index < 0 || index >= surface->NumberOfPoints()) return false;
    const s_DrawAttributesType look = analysis_look::SlipSurfaceDisplayAttributes();
    // The delete and erase steps work on a line, so a temporary one is built; nodes maps a surface
    // index to its point on that line.
    Cpp_Line drawn;
    std::vector<Cpp_PointXY*> nodes;
    for (const Cpp_NoncircularShearSurfacePoint& p : surface->Points())
        nodes.push_back(drawn.AddPoint(p.X(), p.Y()));
    bool done = false;
    if (surface->NumberOfPoints() > 2) {
        done = LineTool::DeletePoint(view, look, &drawn, nodes[static_cast<std::size_t>(index)]);
        // The stored point goes only after the deletion on the view has succeeded, so the two stay
        // alike.
        if (done) surface->RemovePoint(index);
    } else {
        done = LineTool::EraseInWindow(view, look, &drawn);
        surface->DeleteAllPoints();
    }
    surface->NumberPoints();
    return done;
}

// Gives the working copy and its point together or neither: for a bad index both the result and
// point are null.
Cpp_Line* NoncircularTool::EditLine(const ToolContext& context,
                                    Cpp_NoncircularShearSurface* surface, int index,
                                    Cpp_PointXY*& point) {
    Cpp_Line* copy = Begin(*this, context, surface);
    point = copy ? workingLine.PointAt(index) : nullptr;
    return point ? copy : nullptr;
}

bool NoncircularTool::IsEntering() { return entry.active; }

// This is the live list, which changes with each click or undo and is emptied when the entry ends;
// copy it to keep it.
const std::vector<Cpp_NoncircularShearSurfacePoint>& NoncircularTool::EnteredPoints() {
    return entry.points;
}

void NoncircularTool::Repaint(const RenderContext& rc) {
    platform::DeviceContext& dc = rc.Dc();
    if (!entry.active || entry.points.empty()) return;
    s_PixelPoint previous = ToPixel(rc, entry.points[0].X(), entry.points[0].Y());
    SymbolOn(rc, entry.points[0]);
    for (std::size_t i = 1; i < entry.points.size(); ++i) {
        const s_PixelPoint p = ToPixel(rc, entry.points[i].X(), entry.points[i].Y());
        SegmentOn(dc, previous, p);
        SymbolOn(rc, entry.points[i]);
        previous = p;
    }
    // Markers come in a second pass so that later segments and symbols do not cover them.
    if (Search(*this))
        for (std::size_t i = 0; i < entry.points.size(); ++i)
            if (MarkerShown(entry.points, i)) MarkerOn(rc, entry.points, i);
    // Scrolling or zooming moves the last point to another pixel, so the band's start is taken
    // afresh from the world coordinates. The band is then drawn once, ready for the next mouse
    // move to erase.
    entry.last = previous;
    SurfaceBandOn(*this, dc);
}

void RegisterNoncircularEntryDrawing() {
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawSurfaceFeedback);
}

namespace view_slip_surface_steps {

namespace {
// Shared ending of the editing steps: a refused step leaves the data unmarked and asks for no
// redraw.
void SurfaceChanged(s_InputCall& c, bool done) {
    if (!done) return;
    c.modified = true;
    c.redraw = true;
    c.view.DataChanged(9);
}
void CursorToBar(s_InputCall& c) {
    // While Shift is held the bar follows the mouse with the rounded coordinates; the clicks below
    // use the snapped ones.
    if (c.in.shift) c.context.Bars().noncircular.SetPoint(c.rounded.x, c.rounded.y);
}
void BarOfLastSelected(const s_InputCall& c) {
    Cpp_SelectionList& list = c.context.Selection();
    // GetNth counts from 1, so the count itself names the last item. With nothing selected the
    // result is tested for null.
    if (Cpp_Selection* last = list.GetNth(list.Count())) last->UpdateToolBars(c.context.Bars());
}
void InsertInput(s_InputCall& c, bool typed) {
    if (!c.context.Tool<NoncircularTool>().InsertPointClick(c.context.Bars().noncircular,
                                                            c.snapped.x, c.snapped.y, typed))
        return;
    // An inserted point shifts the places of those after it, and selected points are held by
    // place.
    c.context.Selection().Clear();
    if (typed) {
        c.view.HideCurrentToolBar();
        ShowPromptAtRest(c.context);
    }
    SurfaceChanged(c, true);
}
}  // namespace

void NoncircularAddAtEndClick(s_InputCall& c) {
    // The bar is refreshed only after a click; for Enter it already holds the point that was
    // typed.
    const bool done = c.context.Tool<NoncircularTool>().AddPointAtEnd(
        c.context.Bars().noncircular, c.snapped.x, c.snapped.y, false);
    if (done) BarOfLastSelected(c);
    SurfaceChanged(c, done);
}
void NoncircularAddAtEndEnter(s_InputCall& c) {
    // The zeros are placeholders: with fromBar true, AddPointAtEnd reads the point from the bar.
    SurfaceChanged(c, c.context.Tool<NoncircularTool>().AddPointAtEnd(c.context.Bars().noncircular,
                                                                      0.0, 0.0, true));
}
void NoncircularAddAtEndMove(s_InputCall& c) {
    CursorToBar(c);
    view_input_ops::AddAtEndMove(c);
}
// After a drop the bar shows the dragged point where it is now.
void BarOfFirstSelected(const s_InputCall& c) {
    if (Cpp_Selection* first = c.context.Selection().GetNth(1))
        first->UpdateToolBars(c.context.Bars());
}
void NoncircularDrop(s_InputCall& c) {
    const bool done =
        c.context.Tool<NoncircularTool>().DropDraggedPoint(c.context.Bars().noncircular, false);
    if (done) {
        c.view.SetToolTip({});
        BarOfFirstSelected(c);
    }
    SurfaceChanged(c, done);
}
void NoncircularDropFromBar(s_InputCall& c) {
    const bool done =
        c.context.Tool<NoncircularTool>().DropDraggedPoint(c.context.Bars().noncircular, true);
    if (done) BarOfFirstSelected(c);
    SurfaceChanged(c, done);
}
void NoncircularDragMove(s_InputCall& c) {
    CursorToBar(c);
    view_input_ops::DragPointMove(c);
}
void NoncircularInsertClick(s_InputCall& c) { InsertInput(c, false); }
void NoncircularInsertEnter(s_InputCall& c) { InsertInput(c, true); }
void NoncircularInsertMove(s_InputCall& c) {
    CursorToBar(c);
    view_input_ops::InsertMove(c);
}

}  // namespace view_slip_surface_steps

// ---------------------------------------------------------------------------------------------
// The tool object.

namespace {

using namespace tool_cells;
using namespace view_input_ops;
using namespace view_tool_steps;
using namespace view_slip_surface_steps;
using namespace view_load_ops;
using namespace view_edit_steps;

//                                 Left  Move  Enter Esc   Bksp  Right
const s_CursorModeRow kNoncircularToolSteps[] = {
    {40,
     40,
     "Noncircular surface entry",
     {R(NoncircularPointClick), R(NoncircularPointMove), R(NoncircularPointEnter),
      R(NoncircularEscape), R(NoncircularUndo), R(NoncircularFinish)}},
    {87,
     87,
     "Add Point at End",
     {R(NoncircularAddAtEndClick), R(NoncircularAddAtEndMove), R(NoncircularAddAtEndEnter),
      R(AddAtEndCancel), N, H}},
    {96,
     96,
     "Move (\"Drag\") Item",
     {R(NoncircularDrop), R(NoncircularDragMove), R(NoncircularDropFromBar), R(DragPointCancel), N,
      H}},
    {118,
     118,
     "Insert Point",
     {R(NoncircularInsertClick), R(NoncircularInsertMove), R(NoncircularInsertEnter),
      R(InsertCancel), R(InsertCancel), H}},
    {130,
     130,
     "Shift direction",
     {R(ShiftDirectionClick), R(ShiftDirectionMove), D, R(ShiftDirectionCancel),
      R(ShiftDirectionCancel), H}},
    {131, 131, "Shift direction", {R(ShiftParallelPick), D, D, R(ShiftParallelCancel), N, H}},
};

}  // namespace

// The button on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kNoncircularToolButton[] = {
    {ID_ENTER_NONCIRCULAR_SLIP_SURFACE, EditModeNoncircular, 150, "Nc", "Noncircular slip surface",
     "Enter noncircular slip surface\nNoncircular slip surface", ID_ANALYSIS_COMPUTATION,
     ID_OPTIONAL_ANALYSIS_DATA},
};

// Two bases share the work: Tool carries the edit mode and the button, LineTool the point editing
// for this kind of line.
NoncircularTool::NoncircularTool()
    : Tool(EditModeNoncircular, EditModeNoncircular, "Noncircular Surface", kNoncircularToolButton),
      LineTool(LINEKIND_NONCIRCULAR) {}

s_ToolInputs NoncircularTool::Inputs(int) const {
    return {R(NoncircularClick), R(NoncircularEnter), R(NoncircularMove), R(ShowViewMenu)};
}

std::span<const s_CursorModeRow> NoncircularTool::Steps() const { return kNoncircularToolSteps; }

void NoncircularTool::Reset(ToolContext& context) {
    // A surface being entered is dropped.
    const bool underWay = entry.active;
    // Whether an entry was running is noted beforehand, since this assignment clears the flag. The
    // band needs no separate erasing because the view is drawn again.
    entry = s_Entry{};
    if (!underWay) return;
    ClearPromptBar();
    if (context.View()) context.View()->InvalidateView();
}

bool NoncircularTool::Exit(ToolContext& context, int) {
    // A surface being entered is dropped; the bar's mode stays with the data.
    if (Cpp_Kliven4DataSet* dataSet = context.DataSet())
        if (Cpp_AnalysisComputationData* analysis = dataSet->AnalysisComputationData()) {
            // The entry is dropped before the bar's mode is stored. The result for circular data
            // is ignored, so leaving the tool never fails.
            CancelNoncircularEntry(context);
            SetNoncircularToolEditMode(context.Bars().noncircular, *analysis);
        }
    return true;
}

// Takes back the last point during entry and does nothing in other cursor modes; no result is
// reported in either case.
std::optional<bool> NoncircularTool::Delete(ToolContext& context, int cursorMode) {
    if (cursorMode == CursorModeNoncircularEntry) UndoLastEnteredPoint(context);
    return std::nullopt;
}

void NoncircularTool::Prompt(const s_ToolPrompt& prompt) const {
    SetStatusTextFromId(prompt.view, 1322);
}

int NoncircularTool::Bar(int) const { return BarNoncircular; }

void NoncircularTool::Chosen(ToolContext& context, int editMode) {
    // The bar is filled before the prompt appears, and without analysis data the prompt is still
    // shown.
    if (Cpp_Kliven4DataSet* dataSet = context.DataSet())
        if (Cpp_AnalysisComputationData* analysis = dataSet->AnalysisComputationData())
            NoncircularToolUpdateBar(context.Bars().noncircular, *analysis);
    ShowToolPrompt(context, editMode);
}
