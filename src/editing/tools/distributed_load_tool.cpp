// The distributed-load tools of the current stage: a new list of load points entered with the
// mouse or the distributed-load bar, a point added at an end or inserted into a segment, a point
// dragged, moved, replaced or deleted, the stresses changed with the wheel, and the tool options.
// The outlines of the normal-stress diagrams being made are drawn in XOR on the view, so drawing
// one twice removes it.

#include "editing/base/edit_modes.h"
#include "editing/tools/two_step_edits.h"
#include "editing/tools/view_load_steps.h"
#include "editing/tools/view_slip_surface_steps.h"
#include "editing/tools/view_tool_steps.h"
#include "graphics/render_context.h"
#include "loads/distributed_load_data.h"

#include "core/cursor_mode.h"
#include "core/format_text.h"
#include "core/message_boxes.h"
#include "core/selection_marks.h"
#include "core/tool_option_dialogs.h"
#include "core/units.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_input.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_overlay.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/distributed_load_tool.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "graphics/prompts.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/derived_data.h"
#include "model/program_state.h"
#include "porepressure/piezometric_line.h"
#include "profile/slope_geometry.h"
#include "registry/view_preparations.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

using namespace view_overlay;

constexpr platform::ColorRef kGreyPen = platform::MakeRgb(160, 160, 160);
constexpr platform::ColorRef kGreenPen = platform::MakeRgb(0, 255, 0);
// The amount one wheel call adds to or takes from a stress until the options set another: a normal
// stress of 100 becomes 125 or 75.
constexpr double kDefaultStep = 25.0;
const char* const kLocatePrompt = "Locate new point - left-click to finish; Escape to cancel.";

// An outline drawn in XOR, with the corners it was drawn at. The same corners must be drawn again
// to remove it, and shown tells whether a further draw would remove the outline or put it on.
struct s_Band {
    bool shown = false;
    Corners corners{};
};

// One state serves four operations, told apart by the fields in use: entering with the entered
// list, moving alone for a point added at an end, previous and next without moving for an
// insertion, and moving with its neighbours for a drag. A start replaces the whole struct, so
// nothing is left from the step before. The node pointers are borrowed from the list in data and
// are good only while those nodes exist.
struct s_ToolState {
    // The list the step works on, not owned. The mouse and click methods compare it with the list
    // they are given and do nothing when the two differ.
    Cpp_DistributedLoadData* data = nullptr;
    // Points collected during entry. The load list itself stays unchanged until FinishPointEntry
    // copies them over. While entering is true there is at least one point here, which the calls
    // to back() rely on.
    std::vector<s_DistributedLoadPoint> entered;
    bool entering = false;
    Cpp_DistributedLoadPoint* moving = nullptr;  // the dragged point, or the end point added to
    Cpp_DistributedLoadPoint* previous = nullptr;
    Cpp_DistributedLoadPoint* next = nullptr;
    bool addBefore = false;  // adding at the end: before the first point
    platform::ColorRef pen = kGreyPen;
    s_Band band1, band2;
    s_DistributedLoadPoint cursor;  // the point and stresses last shown at the cursor
    s_PixelPoint cursorPixel;
    Canvas canvas;  // the view and mapping of the context that started the step
};

// Kept apart from s_ToolState because a starting step assigns a fresh s_ToolState, which would
// otherwise lose the chosen snap and wheel step.
struct s_Options {
    // Zero leaves points where they were clicked or typed; another value is handed to SnapToSlope
    // by SnapEnteredPoint.
    int snap = 0;
    double step = kDefaultStep;
};
}  // namespace

// The tool's state, held by its object in the tool table.
struct DistributedLoadTool::s_State {
    s_ToolState tool;
    s_Options options;
};

namespace {

// The program's own tool starts each test and each new program state afresh.
void ResetProgramDistributedLoadTool() {
    DistributedLoadTool::s_State& st = FindTool<DistributedLoadTool>(AllTools()).State();
    st.tool = s_ToolState{};
    // The options go back to their defaults here too, unlike in DistributedLoadTool::Reset, which
    // keeps them.
    st.options = s_Options{};
}
// The variable exists for its initializer: the reset is registered during static initialization,
// and the comma expression then yields true as the value to store.
const bool g_distributedLoadToolResetAdded =
    (AddProgramStateReset(&ResetProgramDistributedLoadTool), true);

// The view of the callers that hold no context (the selection's edits): the registered one.
ViewInputHost* RegisteredView() { return GetViewWindow(); }

platform::DeviceRect AroundPoint(const Canvas& canvas, double x, double y) {
    const s_PixelPoint p = canvas.ToPixel(x, y);
    return Around(p, p);
}

// A band in XOR with the tool pen.
void LoadBandOn(DistributedLoadTool::s_State& st, platform::DeviceContext& dc, const Corners& c) {
    DrawXorOutline(dc, c, st.tool.pen);
}
// Draws the band and flips its flag. The same call shows and removes it, so neither the corners
// nor the pen may change between the two draws.
void Toggle(DistributedLoadTool::s_State& st, s_Band& band) {
    st.tool.canvas.On(Around(band.corners),
                      [&](platform::DeviceContext& dc) { LoadBandOn(st, dc, band.corners); });
    band.shown = !band.shown;
}
void Erase(DistributedLoadTool::s_State& st, s_Band& band) {
    // Without the test, erasing a hidden band would draw it, since one XOR draw alone puts the
    // outline on the view.
    if (band.shown) Toggle(st, band);
}
// The outline of a segment's normal-stress diagram on the view, in pixels.
Corners RubberBand(const Canvas& canvas, const s_DistributedLoadPoint& a,
                   const s_DistributedLoadPoint& b) {
    return canvas.ToPixels(Cpp_DistributedLoadData::DiagramOutline(a, b));
}

void Show(DistributedLoadTool::s_State& st, s_Band& band, const s_DistributedLoadPoint& a,
          const s_DistributedLoadPoint& b) {
    // The old outline has to go before the corners are overwritten; afterwards its position is
    // lost and it would stay on the view.
    Erase(st, band);
    band.corners = RubberBand(st.tool.canvas, a, b);
    Toggle(st, band);
}
void EraseBands(DistributedLoadTool::s_State& st) {
    Erase(st, st.tool.band1);
    Erase(st, st.tool.band2);
}

int Stage(const Cpp_DistributedLoadData& data) { return data.Stage(); }

// Draws a finished figure on the view in its own colours: the view's overlay draws in XOR.
template <typename Draw>
void InColours(const Canvas& canvas, const platform::DeviceRect& touched, Draw&& draw) {
    canvas.On(touched, [&](const RenderContext& rc) {
        // A finished figure must replace the pixels under it, so the raster operation is switched
        // to copying for the draw and then put back for later XOR drawing on the same device
        // context.
        const platform::RasterOp old = rc.Dc().SetRop2(platform::RasterOp::CopyPen);
        draw(rc);
        rc.Dc().SetRop2(old);
    });
}
// A finished segment's normal (resultant) diagram in the load colour, or erased.
void Segment(const Canvas& canvas, const Cpp_DistributedLoadData& data,
             const s_DistributedLoadPoint& a, const s_DistributedLoadPoint& b, bool colour) {
    // The outline's corners serve only to find the area touched; the diagram itself is drawn from
    // the two points. With colour false the same diagram is erased.
    Corners c = RubberBand(canvas, a, b);
    InColours(canvas, Around(c), [&](const RenderContext& rc) {
        Cpp_DistributedLoadData::DrawSegmentDiagram(rc, a, b, Stage(data), true, true, colour);
    });
}
void Symbol(const Canvas& canvas, const Cpp_DistributedLoadData& data, double x, double y,
            bool erase) {
    InColours(canvas, AroundPoint(canvas, x, y), [&](const RenderContext& rc) {
        Cpp_DistributedLoadData::DrawPointSymbol(rc, x, y, Stage(data), erase);
    });
}
// The add and insert steps call this once when they start and once more when they end, so that the
// second draw takes the mark off again in the overlay's XOR. The calls must therefore stay paired.
// A null node is ignored.
void Marker(const Canvas& canvas, const Cpp_DistributedLoadPoint* node) {
    if (!node) return;
    const s_PixelPoint p = canvas.ToPixel(node->X(), node->Y());
    canvas.On(SelectionMarkerBounds(p.x, p.y),
              [&](platform::DeviceContext& dc) { DrawSelectionMarker(p.x, p.y, &dc); });
}

// A copy of the node's place and stresses, so a caller can go on drawing with the old values after
// the node has changed.
s_DistributedLoadPoint Record(const Cpp_DistributedLoadPoint* node) {
    return node->GetPointRecord();
}

// The bar's stresses at a point; false when the bar cannot be read.
bool BarStresses(ToolDialogBars& bars, double& normal, double& shear) {
    // The shear is asked for only when the normal stress was read. The callers set both to zero
    // beforehand, so a stress that was not asked for stays zero.
    CmDialogBarDistributedLoad* bar = ActiveDistributedLoadBar(bars);
    return bar && bar->GetStress(normal, true) && bar->GetStress(shear, false);
}

// Common end of the steps. Bands must be erased before this call, because the pen returns to grey
// and a green outline drawn again in grey would not cancel out. Clearing the node pointers makes
// later add, insert and drag moves do nothing. The entering flag is not touched, so an entry has
// to clear it itself.
void EndStep(DistributedLoadTool::s_State& st, const ToolContext& context) {
    st.tool.pen = kGreyPen;
    st.tool.moving = st.tool.previous = st.tool.next = nullptr;
    context.SetCursorMode(CursorModeNone);
}

// The result of BarStresses is ignored on purpose of display: with no readable bar the band is
// still shown at the cursor, with the stresses that were not read left at zero.
s_DistributedLoadPoint CursorWithBar(ToolDialogBars& bars, double x, double y) {
    double normal = 0.0, shear = 0.0;
    BarStresses(bars, normal, shear);
    return {x, y, normal, shear};
}

void ShowValues(const s_DistributedLoadPoint& p) {
    Cpp_DistributedLoadData::ShowValuesToolTip(p.x, p.y, p.normal, p.shear);
}

// The world point under the remembered cursor pixel, snapped to the snap grid.
s_tagTypePointXY CursorWorld(DistributedLoadTool::s_State& st, const RenderContext& conversions,
                             bool snap) {
    // The point is worked out from the pixel and not from the last world coordinates, so after a
    // zoom or scroll the band ends where the cursor stands on the screen.
    s_tagTypePointXY at;
    conversions.PixelToWorldPoint(st.tool.cursorPixel.x, st.tool.cursorPixel.y, at.x, at.y);
    // Snapping needs both the caller's consent and the grid's own snap switched on.
    if (snap && Cpp_GraphicGrid::SnapOn()) Cpp_GraphicGrid::SnapToGrid(at.x, at.y, true);
    return at;
}

// The bands of the point between previous and next (either may be absent) at p.
void ShowNeighbourBands(DistributedLoadTool::s_State& st, const s_DistributedLoadPoint& p) {
    // Band 1 runs from the point before to p and band 2 from p to the point after, both in list
    // order. Dragging the first point of a list therefore shows band 2 alone, and dragging the
    // last shows band 1 alone.
    if (st.tool.previous)
        Show(st, st.tool.band1, Record(st.tool.previous), p);
    else
        Erase(st, st.tool.band1);
    if (st.tool.next)
        Show(st, st.tool.band2, p, Record(st.tool.next));
    else
        Erase(st, st.tool.band2);
}

// The painting of the program's view: its tool works on the program's bars.
void DrawLoadFeedback(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    // Called on a paint of the view, after the data. The cursor mode decides which operation has
    // feedback to draw again, because the paint has wiped the bands and the unfinished points.
    platform::DeviceContext& dc = rc.Dc();
    const ToolContext context(GetViewWindow());
    DistributedLoadTool& tool = context.Tool<DistributedLoadTool>();
    switch (context.CursorMode()) {
    case CursorModeNone:
    case CursorModeZoomWindow:
    case CursorModeZoomBox:
        // During a zoom the entry's cursor mode is parked as the saved mode. The points entered so
        // far are still drawn then, but a saved mode of some other tool must not bring them up.
        if (tool.IsEnteringPoints() && context.Cursor().Saved() == CursorModeDistributedLoadEntry)
            tool.RepaintEnteredPoints(context, rc);
        break;
    case CursorModeDistributedLoadEntry: tool.RepaintEnteredPoints(context, rc); break;
    case CursorModeAddPointDistributedLoad: tool.DrawToolFeedbackA(context, dc); break;
    case CursorModeChangeDistributedLoadPoint: tool.DrawToolFeedbackB(context, dc); break;
    case CursorModeInsertDistributedLoadPoint: tool.DrawToolFeedbackC(context, dc); break;
    default: break;
    }
}

// The bands drawn again on a fresh paint at the cursor, with the stresses given.
void RepaintBands(DistributedLoadTool::s_State& st, const Canvas& canvas,
                  platform::DeviceContext& dc, const s_DistributedLoadPoint* a,
                  const s_DistributedLoadPoint& at, const s_DistributedLoadPoint* b) {
    // The fresh paint has already removed the old bands, so the flags are cleared without erasing;
    // an XOR erase here would draw stray outlines. The corners are then computed anew, since the
    // scale may have changed, and drawn directly on the paint's device context.
    st.tool.band1.shown = st.tool.band2.shown = false;
    if (a) {
        st.tool.band1.corners = RubberBand(canvas, *a, at);
        LoadBandOn(st, dc, st.tool.band1.corners);
        st.tool.band1.shown = true;
    }
    if (b) {
        st.tool.band2.corners = RubberBand(canvas, at, *b);
        LoadBandOn(st, dc, st.tool.band2.corners);
        st.tool.band2.shown = true;
    }
    st.tool.cursor = at;
    ShowValues(at);
}

// Only the sign of the wheel delta counts, not its size, and zero counts as up. With a step of 25,
// deltas of 120 and 0 both give +25 and -120 gives -25.
double Step(DistributedLoadTool::s_State& st, int delta) {
    return delta >= 0 ? st.options.step : -st.options.step;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Options and supporting operations

void DistributedLoadTool::RegisterDrawing() const {
    // Taking the function off first keeps it from being registered twice when this is called
    // again, which would draw the XOR bands twice and so remove them.
    UnregisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawLoadFeedback);
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawLoadFeedback);
}

// The dialog works on a copy of the options. They are written back only when it returns true, so a
// cancelled dialog changes neither the options nor the load scale.
bool DistributedLoadTool::EditToolOptions() {
    s_State& st = *state_;
    s_DistributedLoadToolOptions options;
    options.snap = st.options.snap;
    options.step = st.options.step;
    const int units = GetUnitSystem();
    // The largest stress matters only where the scale for the current units depends on it;
    // otherwise the dialog gets zero and the value is not stored afterwards.
    options.scalingAvailable = Cpp_DistributedLoadData::ScaleNeedsLargestValue(units);
    options.maximumStress =
        options.scalingAvailable ? Cpp_DistributedLoadData::LargestValue() : 0.0;
    if (!ToolOptionDialogsSlot().Get().DistributedLoad(options)) return false;
    st.options.snap = options.snap;
    st.options.step = options.step;
    // A maximum of zero or less is ignored and the earlier largest value stays. The scale is
    // computed after this, so that it takes in a new maximum.
    if (options.scalingAvailable && options.maximumStress > 0.0)
        Cpp_DistributedLoadData::SetLargestValue(options.maximumStress);
    Cpp_DistributedLoadData::ComputeLoadScale(units);
    return true;
}

bool DistributedLoadTool::SnapEnteredPoint(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet,
                                           const ToolMapping& mapping, double& x, double& y,
                                           bool typed) {
    // x and y go in and out: a typed point replaces them with the bar's values, and snapping may
    // then move them. Without a bar, with an unreadable bar or when SnapToSlope refuses, the
    // result is false and the caller must not use the point.
    s_State& st = *state_;
    CmDialogBarDistributedLoad* bar = ActiveDistributedLoadBar(bars);
    if (!bar) return false;
    if (typed) {
        // The bar gives place and stresses in one read. The stresses are dropped here, and callers
        // that need them get them through BarStresses.
        double normal = 0.0, shear = 0.0;
        if (!bar->GetLoadData(x, y, normal, shear)) return false;
    }
    // With snapping off the point is accepted as it stands and the slope is not consulted.
    if (st.options.snap == 0) return true;
    bool warned = false, snapped = false;
    return dataSet.SlopeGeometry().SnapToSlope(nullptr, st.options.snap, x, y, warned, 0.0, snapped,
                                               mapping.PickTolerance());
}

// ---------------------------------------------------------------------------------------------
// Point entry

bool DistributedLoadTool::EnterPointsTool(const ToolContext& context,
                                          Cpp_DistributedLoadData& loads, double x, double y,
                                          bool typed) {
    // The first click or Enter has two outcomes. If the bar is set to a piezometric line, its
    // number is handed to the loads and no entry begins. Otherwise the point becomes the first of
    // a new list and the cursor mode changes to point entry.
    s_State& st = *state_;
    CmDialogBarDistributedLoad* bar = ActiveDistributedLoadBar(context.Bars());
    if (!bar) return false;
    if (bar->IsUsingPiezometricLine()) {
        int number = 0;
        if (!bar->GetPiezometricLineNumber(number)) return false;
        return loads.SetPiezometricLine(number);
    }
    // Whatever can refuse the point comes before the state is replaced, so a refused point leaves
    // the tool as it was.
    if (!SnapEnteredPoint(context.Bars(), context.DataSetMade(), context.Mapping(), x, y, typed))
        return false;
    double normal = 0.0, shear = 0.0;
    if (!BarStresses(context.Bars(), normal, shear)) return false;
    // After a typed point the focus returns to the X field for the next one. After a click the bar
    // is filled with the coordinates as snapped, which may differ from the place clicked.
    if (typed)
        bar->FocusXEdit();
    else
        bar->SetPoint(x, y);
    // The stage keeps its piezometric line until the entry is finished: Escape leaves the
    // loads as they were.
    st.tool = s_ToolState{};
    st.tool.data = &loads;
    st.tool.entering = true;
    st.tool.entered = {{x, y, normal, shear}};
    st.tool.cursor = st.tool.entered.back();
    st.tool.canvas = Canvas::Of(context);
    // Set from the point itself, so that a paint before the first mouse move has a sensible pixel
    // to draw the band to.
    st.tool.cursorPixel = ToPixel(context.Mapping(), x, y);
    Symbol(st.tool.canvas, loads, x, y, false);
    context.SetCursorMode(CursorModeDistributedLoadEntry);
    ShowPrompt("Left-click to enter distributed load points; Right-click to finish; Escape to "
               "abandon.");
    return true;
}

void DistributedLoadTool::EntryToolMouseMove(ToolDialogBars& bars, Cpp_DistributedLoadData& loads,
                                             int px, int py, double x, double y) {
    s_State& st = *state_;
    // The list check keeps a move meant for another stage's loads from changing this entry.
    if (!st.tool.entering || st.tool.data != &loads) return;
    st.tool.cursorPixel = {px, py};
    st.tool.cursor = CursorWithBar(bars, x, y);
    Show(st, st.tool.band1, st.tool.entered.back(), st.tool.cursor);
    ShowValues(st.tool.cursor);
}

// Returns true only when the click finished the entry and the points were stored. A further point
// that was accepted gives false as well, just like a refused one.
bool DistributedLoadTool::EntryToolClick(const ToolContext& context, Cpp_DistributedLoadData& loads,
                                         double x, double y, bool typed) {
    s_State& st = *state_;
    if (!st.tool.entering || st.tool.data != &loads) return false;
    if (!SnapEnteredPoint(context.Bars(), context.DataSetMade(), context.Mapping(), x, y, typed))
        return false;
    double normal = 0.0, shear = 0.0;
    if (!BarStresses(context.Bars(), normal, shear)) return false;
    // Erased after the checks, so a refused point keeps its band, but before the finished segment
    // is drawn: an XOR erase after that would damage the new diagram.
    Erase(st, st.tool.band1);
    const s_DistributedLoadPoint p{x, y, normal, shear};
    const s_DistributedLoadPoint last = st.tool.entered.back();
    // Place and both stresses must repeat exactly to finish. After (10, 5) with normal stress 100,
    // the same place with 200 is a further point and makes a step in the load; the same place with
    // 100 again ends the entry. The comparison uses the snapped coordinates.
    if (p.x == last.x && p.y == last.y && p.normal == last.normal && p.shear == last.shear)
        return FinishPointEntry(context, loads);
    st.tool.entered.push_back(p);
    if (!typed) ActiveDistributedLoadBar(context.Bars())->SetPoint(x, y);
    // The diagram goes first and the symbols after it, so the symbol of the previous point is
    // drawn again on top.
    Segment(st.tool.canvas, loads, last, p, true);
    Symbol(st.tool.canvas, loads, last.x, last.y, false);
    Symbol(st.tool.canvas, loads, x, y, false);
    st.tool.cursor = p;
    return false;
}

// Replaces the stage's loads with the entered points, in the order they were entered. Until this
// call the old loads are still in place, which is why Escape can leave them as they were.
bool DistributedLoadTool::FinishPointEntry(const ToolContext& context,
                                           Cpp_DistributedLoadData& loads) {
    s_State& st = *state_;
    if (!st.tool.entering || st.tool.data != &loads) return false;
    // One point makes no segment. The entry is ended with a message and the stage's old loads
    // stay.
    if (st.tool.entered.size() < 2) {
        ShowErrorMessage("Error", "Less than two point were entered - input was ignored.");
        EndEntryTool(context);
        return false;
    }
    Erase(st, st.tool.band1);
    // Old points and the piezometric-line setting both go before the new points are added, so the
    // list holds the entered points alone.
    loads.DeleteAllPoints();
    loads.ClearPiezometricLine();
    for (const s_DistributedLoadPoint& p : st.tool.entered)
        loads.AddPoint(p.x, p.y, p.normal, p.shear);
    st.tool.entering = false;
    // A mode saved for a zoom would otherwise outlive the entry and could be taken up again later.
    context.Cursor().SetSaved(0);
    EndStep(st, context);
    ShowPromptAtRest(context);
    InvalidateViewWindow();
    return true;
}

// Abandons the entry without touching the loads. Exit calls it whether or not an entry is under
// way, so it must do nothing when the tool is idle.
void DistributedLoadTool::EndEntryTool(const ToolContext& context) {
    s_State& st = *state_;
    if (!st.tool.entering) return;
    Erase(st, st.tool.band1);
    st.tool.entering = false;
    context.Cursor().SetSaved(0);
    EndStep(st, context);
    ShowPromptAtRest(context);
    InvalidateViewWindow();
}

// Takes back the newest point and lets the band start from the one before it. With A, B and C
// entered, C and the diagram B-C go, and the band then runs from B to the cursor.
void DistributedLoadTool::UndoLastEnteredPoint(const ToolContext& context) {
    s_State& st = *state_;
    if (!st.tool.entering || !st.tool.data) return;
    const Cpp_DistributedLoadData& loads = *st.tool.data;
    Erase(st, st.tool.band1);
    // A copy, because the element is removed below and its values are still needed to erase its
    // diagram and symbol.
    const s_DistributedLoadPoint last = st.tool.entered.back();
    // The only point is not popped; the entry ends instead, so the list is not left empty while
    // entering is true.
    if (st.tool.entered.size() < 2) {
        Symbol(st.tool.canvas, loads, last.x, last.y, true);
        EndEntryTool(context);
        return;
    }
    st.tool.entered.pop_back();
    const s_DistributedLoadPoint& before = st.tool.entered.back();
    Segment(st.tool.canvas, loads, before, last, false);
    Symbol(st.tool.canvas, loads, last.x, last.y, true);
    // Erasing the diagram may have wiped part of this symbol, which stands at the segment's other
    // end, so it is drawn again.
    Symbol(st.tool.canvas, loads, before.x, before.y, false);
    Show(st, st.tool.band1, before, st.tool.cursor);
    // What the erased diagram covered comes back with the next paint.
    if (st.tool.canvas.view) st.tool.canvas.view->InvalidateView();
}

const std::vector<s_DistributedLoadPoint>& DistributedLoadTool::EnteredPoints() const {
    return state_->tool.entered;
}

// Only the band is removed. The entered points and the entering flag stay, so RepaintEnteredPoints
// can resume the entry after the zoom.
void DistributedLoadTool::EraseEntryBandForZoom() {
    s_State& st = *state_;
    if (!st.tool.entering) return;
    Erase(st, st.tool.band1);
}

bool DistributedLoadTool::IsEnteringPoints() const {
    s_State& st = *state_;
    return st.tool.entering;
}

void DistributedLoadTool::RepaintEnteredPoints(const ToolContext& context,
                                               const RenderContext& rc) {
    s_State& st = *state_;
    platform::DeviceContext& dc = rc.Dc();
    if (!st.tool.entering || !st.tool.data) return;
    CursorModeState& modes = context.Cursor();
    // No cursor mode but a saved one means the zoom is over, so the entry's mode is put back here,
    // in the first paint after it. This must come before the mode is tested further down.
    if (modes.Mode() == CursorModeNone && modes.Saved() != 0) {
        modes.Set(modes.Saved());
        modes.SetSaved(0);
    }
    const int stage = st.tool.data->Stage();
    const std::vector<s_DistributedLoadPoint>& points = st.tool.entered;
    // Starts at 1 because each segment needs the point before it; a single entered point has a
    // symbol but no diagram. The symbols follow in a second loop so that they lie on top of the
    // diagrams.
    for (std::size_t i = 1; i < points.size(); ++i)
        Cpp_DistributedLoadData::DrawSegmentDiagram(rc, points[i - 1], points[i], stage, true, true,
                                                    true);
    for (const s_DistributedLoadPoint& p : points)
        Cpp_DistributedLoadData::DrawPointSymbol(rc, p.x, p.y, stage, false);
    // The zoom is still going on. The paint has wiped the band, so it is marked hidden; a later
    // Erase would otherwise draw it.
    if (modes.Mode() != CursorModeDistributedLoadEntry) {
        st.tool.band1.shown = false;
        return;
    }
    // Only the place is worked out again. The stresses are the ones last shown at the cursor, so
    // the band keeps its size through the paint.
    const s_tagTypePointXY at = CursorWorld(st, rc, true);
    RepaintBands(st, Canvas::Of(context), dc, &points.back(),
                 {at.x, at.y, st.tool.cursor.normal, st.tool.cursor.shear}, nullptr);
}

// Ctrl changes the shear stress, otherwise the normal stress. The bar, the remembered cursor
// values and the band are brought to the same new value, so a paint or click that follows agrees
// with what is shown.
void DistributedLoadTool::WheelEditEntry(ToolDialogBars& bars, int delta, bool control) {
    s_State& st = *state_;
    if (!st.tool.entering) return;
    CmDialogBarDistributedLoad* bar = ActiveDistributedLoadBar(bars);
    double value = 0.0;
    if (!bar || !bar->GetStress(value, !control)) return;
    value += Step(st, delta);
    bar->SetStress(value, !control);
    (control ? st.tool.cursor.shear : st.tool.cursor.normal) = value;
    Show(st, st.tool.band1, st.tool.entered.back(), st.tool.cursor);
    ShowValues(st.tool.cursor);
}

// The wheel with no entry under way: just the bar's stress changes, ready for the next point, and
// no load is touched. False means there was no bar or no readable value.
bool DistributedLoadTool::WheelEditTool(ToolDialogBars& bars, int delta, bool shear) {
    s_State& st = *state_;
    CmDialogBarDistributedLoad* bar = ActiveDistributedLoadBar(bars);
    double value = 0.0;
    if (!bar || !bar->GetStress(value, !shear)) return false;
    bar->SetStress(value + Step(st, delta), !shear);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Adding a point at an end

bool DistributedLoadTool::StartAddPointAtEnd(const ToolContext& context,
                                             Cpp_DistributedLoadData& loads,
                                             Cpp_DistributedLoadPoint* end) {
    s_State& st = *state_;
    Cpp_DistributedLoadPoint *previous = nullptr, *next = nullptr;
    if (!end || !loads.FindNeighbours(end, previous, next)) return false;
    // Points inside the list are refused. In a list A, B, C the new point can go before A or after
    // C, but not at B.
    if (end != loads.GetFirstListItem() && next) return false;
    st.tool = s_ToolState{};
    st.tool.data = &loads;
    st.tool.pen = kGreenPen;
    st.tool.moving = end;
    // A lone point is both first and last; it counts as the first, so the new point goes before
    // it.
    st.tool.addBefore = end == loads.GetFirstListItem();
    st.tool.cursor = Record(end);
    st.tool.canvas = Canvas::Of(context);
    Marker(st.tool.canvas, end);
    ShowPrompt(kLocatePrompt);
    context.SetCursorMode(CursorModeAddPointDistributedLoad);
    return true;
}

void DistributedLoadTool::AddEndToolMouseMove(ToolDialogBars& bars, Cpp_DistributedLoadData& loads,
                                              int px, int py, double x, double y) {
    s_State& st = *state_;
    if (st.tool.data != &loads || !st.tool.moving) return;
    st.tool.cursorPixel = {px, py};
    st.tool.cursor = CursorWithBar(bars, x, y);
    // The ends are passed in list order, so the outline is that of the segment as it will be once
    // the point is linked in.
    if (st.tool.addBefore)
        Show(st, st.tool.band1, st.tool.cursor, Record(st.tool.moving));
    else
        Show(st, st.tool.band1, Record(st.tool.moving), st.tool.cursor);
    ShowValues(st.tool.cursor);
}

bool DistributedLoadTool::AddPointAtEnd(const ToolContext& context, Cpp_DistributedLoadData& loads,
                                        double x, double y, bool typed) {
    s_State& st = *state_;
    if (st.tool.data != &loads || !st.tool.moving) return false;
    Erase(st, st.tool.band1);
    s_DistributedLoadPoint p{x, y, 0.0, 0.0};
    CmDialogBarDistributedLoad* bar = ActiveDistributedLoadBar(context.Bars());
    double bx = 0.0, by = 0.0;
    // The bar's place is read into bx and by and not used for a click. If the bar cannot be read,
    // the point is still added, with zero stresses, whereas InsertToolClick inserts nothing in
    // that case.
    if (!bar || !bar->GetLoadData(bx, by, p.normal, p.shear)) p.normal = p.shear = 0.0;
    // A typed point takes its place from the bar as well. If that fails, the x and y passed in are
    // used.
    if (typed && bar && bar->GetLoadData(bx, by, p.normal, p.shear)) p.x = bx, p.y = by;
    Cpp_DistributedLoadPoint* end = st.tool.moving;
    if (st.tool.addBefore) {
        // A null predecessor links the point in front of the list; the other branch links it after
        // the current last node.
        loads.LinkPoint(nullptr, p);
        Segment(st.tool.canvas, loads, p, Record(end), true);
    } else {
        loads.LinkPoint(loads.GetLastListItem(), p);
        Segment(st.tool.canvas, loads, Record(end), p, true);
    }
    Symbol(st.tool.canvas, loads, p.x, p.y, false);
    // Takes off the mark that StartAddPointAtEnd put on the end point.
    Marker(st.tool.canvas, end);
    EndStep(st, context);
    ShowPromptAtRest(context);
    return true;
}

void DistributedLoadTool::CancelEntryTool(const ToolContext& context,
                                          const Cpp_DistributedLoadData& loads) {
    s_State& st = *state_;
    if (st.tool.data != &loads) return;
    Erase(st, st.tool.band1);
    // The mark was set by the add step alone, so in another mode this draw would put one on. The
    // mode has to be read before EndStep, which resets it.
    if (context.CursorMode() == CursorModeAddPointDistributedLoad)
        Marker(st.tool.canvas, st.tool.moving);
    EndStep(st, context);
    ShowPromptAtRest(context);
}

void DistributedLoadTool::DrawToolFeedbackA(const ToolContext& context,
                                            platform::DeviceContext& dc) {
    s_State& st = *state_;
    if (!st.tool.data || !st.tool.moving) return;
    const s_tagTypePointXY at = CursorWorld(st, context.Mapping().Conversions(), true);
    const s_DistributedLoadPoint end = Record(st.tool.moving);
    const s_DistributedLoadPoint p = CursorWithBar(context.Bars(), at.x, at.y);
    // This runs on a fresh paint, so the flags are set directly instead of erasing first. Band 2
    // is not used when adding at an end.
    st.tool.band2.shown = false;
    st.tool.band1.shown = true;
    const Canvas canvas = Canvas::Of(context);
    st.tool.band1.corners =
        st.tool.addBefore ? RubberBand(canvas, p, end) : RubberBand(canvas, end, p);
    LoadBandOn(st, dc, st.tool.band1.corners);
    st.tool.cursor = p;
    ShowValues(p);
}

// ---------------------------------------------------------------------------------------------
// Inserting a point

bool DistributedLoadTool::StartInsertPoint(const ToolContext& context,
                                           Cpp_DistributedLoadData& loads,
                                           Cpp_DistributedLoadPoint* segmentStart) {
    s_State& st = *state_;
    Cpp_DistributedLoadPoint *previous = nullptr, *next = nullptr;
    // A segment needs a point at each end, so the last point of the list cannot start one.
    if (!segmentStart || !loads.FindNeighbours(segmentStart, previous, next) || !next) return false;
    st.tool = s_ToolState{};
    st.tool.data = &loads;
    st.tool.pen = kGreenPen;
    // From here until EndStep both pointers are set; the insert methods test previous alone and
    // then use next without a check.
    st.tool.previous = segmentStart;
    st.tool.next = next;
    st.tool.canvas = Canvas::Of(context);
    Marker(st.tool.canvas, st.tool.previous);
    Marker(st.tool.canvas, st.tool.next);
    context.SetCursorMode(CursorModeInsertDistributedLoadPoint);
    ShowPrompt(kLocatePrompt);
    SetToolTipText("Locate new point");
    return true;
}

void DistributedLoadTool::InsertToolMouseMove(ToolDialogBars& bars, Cpp_DistributedLoadData& loads,
                                              int px, int py, double x, double y) {
    s_State& st = *state_;
    if (st.tool.data != &loads || !st.tool.previous) return;
    st.tool.cursorPixel = {px, py};
    st.tool.cursor = CursorWithBar(bars, x, y);
    ShowNeighbourBands(st, st.tool.cursor);
    ShowValues(st.tool.cursor);
}

bool DistributedLoadTool::InsertToolClick(const ToolContext& context,
                                          Cpp_DistributedLoadData& loads, double x, double y,
                                          bool typed) {
    // A click ends the step whether or not a point goes in. The result tells which: false after a
    // refused snap, an unreadable bar or a segment that has changed.
    s_State& st = *state_;
    if (st.tool.data != &loads || !st.tool.previous) return false;
    const bool snapped =
        SnapEnteredPoint(context.Bars(), context.DataSetMade(), context.Mapping(), x, y, typed);
    double normal = 0.0, shear = 0.0;
    const bool read = snapped && BarStresses(context.Bars(), normal, shear);
    // Bands and marks come off before the final diagrams are drawn in copy mode; removed later,
    // they would leave traces in them.
    EraseBands(st);
    Marker(st.tool.canvas, st.tool.previous);
    Marker(st.tool.canvas, st.tool.next);
    bool inserted = false;
    if (read) {
        const s_DistributedLoadPoint p{x, y, normal, shear};
        // The segment may have changed since the step started: link after the previous node
        // only while it still leads to the next one.
        Cpp_DistributedLoadPoint *before = nullptr, *after = nullptr;
        if (loads.FindNeighbours(st.tool.previous, before, after) && after == st.tool.next) {
            // Erased while the two nodes are still neighbours on the view; the new point then
            // splits the diagram in two, previous to p and p to next.
            Segment(st.tool.canvas, loads, Record(st.tool.previous), Record(st.tool.next), false);
            loads.LinkPoint(st.tool.previous, p);
            Segment(st.tool.canvas, loads, Record(st.tool.previous), p, true);
            Segment(st.tool.canvas, loads, p, Record(st.tool.next), true);
            Symbol(st.tool.canvas, loads, p.x, p.y, false);
            inserted = true;
        }
    } else {
        // Nothing was inserted, so the segment is drawn again in the load colour to mend what the
        // bands and marks drew across it.
        Segment(st.tool.canvas, loads, Record(st.tool.previous), Record(st.tool.next), true);
    }
    EndStep(st, context);
    ClearPromptBar();
    ClearToolTip();
    InvalidateViewWindow();
    return inserted;
}

void DistributedLoadTool::CancelInsertTool(const ToolContext& context) {
    s_State& st = *state_;
    if (!st.tool.data || !st.tool.previous) return;
    EraseBands(st);
    Marker(st.tool.canvas, st.tool.previous);
    Marker(st.tool.canvas, st.tool.next);
    // Drawn again because the bands and marks crossed it; the loads themselves were not changed
    // during the step.
    Segment(st.tool.canvas, *st.tool.data, Record(st.tool.previous), Record(st.tool.next), true);
    EndStep(st, context);
    ClearPromptBar();
    ClearToolTip();
}

void DistributedLoadTool::DrawToolFeedbackC(const ToolContext& context,
                                            platform::DeviceContext& dc) {
    s_State& st = *state_;
    if (!st.tool.data || !st.tool.previous) return;
    // Alt held keeps the inserted point off the snap grid.
    const s_tagTypePointXY at =
        CursorWorld(st, context.Mapping().Conversions(), !IsAltDown(context));
    const s_DistributedLoadPoint p = CursorWithBar(context.Bars(), at.x, at.y);
    // Both neighbours exist throughout an insertion, so both bands are drawn, unlike in a drag
    // where one may be missing.
    const s_DistributedLoadPoint a = Record(st.tool.previous), b = Record(st.tool.next);
    RepaintBands(st, Canvas::Of(context), dc, &a, p, &b);
}

// ---------------------------------------------------------------------------------------------
// Dragging a point

bool DistributedLoadTool::StartDragPoint(const ToolContext& context, Cpp_DistributedLoadData& loads,
                                         int px, int py, Cpp_DistributedLoadPoint* node) {
    s_State& st = *state_;
    Cpp_DistributedLoadPoint *previous = nullptr, *next = nullptr;
    // Either neighbour may be null, for a point at an end of the list; the drag then shows a
    // single band.
    if (!node || !loads.FindNeighbours(node, previous, next)) return false;
    st.tool = s_ToolState{};
    st.tool.data = &loads;
    st.tool.moving = node;
    st.tool.previous = previous;
    st.tool.next = next;
    st.tool.cursorPixel = {px, py};
    // Starts at the point's own place, so a drop without any mouse move takes that place as its
    // target and not the origin.
    st.tool.cursor = Record(node);
    st.tool.canvas = Canvas::Of(context);
    const platform::DevicePoint at{px, py};
    st.tool.band1.corners = st.tool.band2.corners = Corners{{at, at, at, at}};
    context.SetCursorMode(CursorModeChangeDistributedLoadPoint);
    return true;
}

void DistributedLoadTool::DragMove(Cpp_DistributedLoadData& loads, int px, int py, double x,
                                   double y) {
    s_State& st = *state_;
    if (st.tool.data != &loads || !st.tool.moving) return;
    st.tool.cursorPixel = {px, py};
    // The copy keeps the point's own stresses and changes the place alone. The node is not written
    // during the drag, so Escape has nothing to restore.
    s_DistributedLoadPoint p = Record(st.tool.moving);
    p.x = x, p.y = y;
    st.tool.cursor = p;
    ShowNeighbourBands(st, p);
}

bool DistributedLoadTool::DragEnd(const ToolContext& context, Cpp_DistributedLoadData& loads) {
    s_State& st = *state_;
    if (st.tool.data != &loads || !st.tool.moving) return false;
    EraseBands(st);
    // The drop uses the place remembered by the last DragMove, not a position of its own. It may
    // then be moved by the snap to the slope.
    double x = st.tool.cursor.x, y = st.tool.cursor.y;
    Cpp_DistributedLoadPoint* node = st.tool.moving;
    // A refused snap stops before MovePoint and leaves the point where it was. The step ends in
    // either case.
    const bool moved =
        SnapEnteredPoint(context.Bars(), context.DataSetMade(), context.Mapping(), x, y, false) &&
        MovePoint(loads, node, x, y, st.tool.canvas.view);
    EndStep(st, context);
    ClearPromptBar();
    return moved;
}

// Abandons a drag. The bands come off while the pen and corners are still those they were drawn
// with.
void DistributedLoadTool::EraseToolPreview(const ToolContext& context) {
    s_State& st = *state_;
    if (!st.tool.data) return;
    EraseBands(st);
    EndStep(st, context);
    ClearPromptBar();
}

void DistributedLoadTool::DrawToolFeedbackB(const ToolContext& context,
                                            platform::DeviceContext& dc) {
    s_State& st = *state_;
    if (!st.tool.data || !st.tool.moving) return;
    const s_tagTypePointXY at = CursorWorld(st, context.Mapping().Conversions(), true);
    s_DistributedLoadPoint p = Record(st.tool.moving);
    p.x = at.x, p.y = at.y;
    // Records for neighbours that exist; a null pointer passed to RepaintBands stands for a
    // missing one and leaves out that band.
    s_DistributedLoadPoint a{}, b{};
    if (st.tool.previous) a = Record(st.tool.previous);
    if (st.tool.next) b = Record(st.tool.next);
    RepaintBands(st, Canvas::Of(context), dc, st.tool.previous ? &a : nullptr, p,
                 st.tool.next ? &b : nullptr);
}

// ---------------------------------------------------------------------------------------------
// Single-point edits

bool DistributedLoadTool::ReplacePointAndRedraw(Cpp_DistributedLoadData& loads,
                                                Cpp_DistributedLoadPoint* node, double x, double y,
                                                double normal, double shear) {
    return ReplacePointAndRedraw(loads, node, x, y, normal, shear, RegisteredView());
}

bool DistributedLoadTool::ReplacePointAndRedraw(Cpp_DistributedLoadData& loads,
                                                Cpp_DistributedLoadPoint* node, double x, double y,
                                                double normal, double shear, ViewInputHost* view) {
    const Canvas canvas = Canvas::Of(view);
    Cpp_DistributedLoadPoint *previous = nullptr, *next = nullptr;
    if (!node || !loads.FindNeighbours(node, previous, next)) return false;
    // The old figures must be erased while the node still holds its old values, because their
    // place and size are computed from them. After SetValues they could no longer be found.
    Symbol(canvas, loads, node->X(), node->Y(), true);
    if (previous) Segment(canvas, loads, Record(previous), Record(node), false);
    if (next) Segment(canvas, loads, Record(node), Record(next), false);
    node->SetValues(x, y, normal, shear);
    if (previous) Segment(canvas, loads, Record(previous), Record(node), true);
    if (next) Segment(canvas, loads, Record(node), Record(next), true);
    // Drawn last so that the symbol lies on top of both diagrams.
    Symbol(canvas, loads, x, y, false);
    return true;
}

bool DistributedLoadTool::MovePoint(Cpp_DistributedLoadData& loads, Cpp_DistributedLoadPoint* node,
                                    double x, double y) {
    return MovePoint(loads, node, x, y, RegisteredView());
}

bool DistributedLoadTool::MovePoint(Cpp_DistributedLoadData& loads, Cpp_DistributedLoadPoint* node,
                                    double x, double y, ViewInputHost* view) {
    if (!node) return false;
    // The point's own stresses are passed back in, so only its place changes.
    return ReplacePointAndRedraw(loads, node, x, y, node->normalStress, node->shearStress, view);
}

bool DistributedLoadTool::DeletePoint(Cpp_DistributedLoadData& loads,
                                      Cpp_DistributedLoadPoint* node) {
    return DeletePoint(loads, node, RegisteredView());
}

bool DistributedLoadTool::DeletePoint(Cpp_DistributedLoadData& loads,
                                      Cpp_DistributedLoadPoint* node, ViewInputHost* view) {
    const Canvas canvas = Canvas::Of(view);
    Cpp_DistributedLoadPoint *previous = nullptr, *next = nullptr;
    // The only point of a list cannot be deleted this way, and a node that is not in the list is
    // refused.
    if (loads.Count() < 2 || !node || !loads.FindNeighbours(node, previous, next)) return false;
    if (previous) Segment(canvas, loads, Record(previous), Record(node), false);
    if (next) Segment(canvas, loads, Record(node), Record(next), false);
    Symbol(canvas, loads, node->X(), node->Y(), true);
    // With both neighbours present they become one segment. Deleting B from A, B, C erases A-B and
    // B-C and draws A-C; deleting A only erases A-B.
    if (previous && next) Segment(canvas, loads, Record(previous), Record(next), true);
    // The node is removed last, since the erasing above still reads its place and stresses.
    return loads.RemovePoint(node);
}

namespace {

// Loads of the data set that have just been set to come from a piezometric line are made from it
// at once, so that they are drawn before the file is saved and opened again.
void GenerateWaterLoadsNow(Cpp_Kliven4DataSet* dataSet, const Cpp_DistributedLoadData& loads) {
    // The addresses are compared, so water loads are made only when this list is the data set's
    // own for its stage and not for a separate copy.
    if (dataSet && dataSet->DistributedLoads(loads.Stage()) == &loads)
        GenerateWaterLoads(*dataSet, loads.Stage(), nullptr);
}

}  // namespace

bool DistributedLoadTool::ApplyBarToSelectedPoint(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet,
                                                  Cpp_DistributedLoadData& loads,
                                                  Cpp_DistributedLoadPoint*& selected,
                                                  bool switchOnly) {
    return ApplyBarToSelectedPoint(bars, dataSet, loads, selected, switchOnly, RegisteredView());
}

bool DistributedLoadTool::ApplyBarToSelectedPoint(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet,
                                                  Cpp_DistributedLoadData& loads,
                                                  Cpp_DistributedLoadPoint*& selected,
                                                  bool switchOnly, ViewInputHost* view) {
    CmDialogBarDistributedLoad* bar = ActiveDistributedLoadBar(bars);
    if (!bar) return false;
    if (bar->IsUsingPiezometricLine()) {
        // The question is asked only when there are points that did not come from a piezometric
        // line. Answering no leaves the loads unchanged.
        if (!loads.UsesPiezometricLine() && loads.Count() > 0 &&
            !AskYesNoOnMainWindow("Notice",
                                  "Using piezometric line to compute distributed loads will "
                                  "delete all existing data for distributed load points.  Do "
                                  "you want to delete existing points?"))
            return false;
        // The number is checked before anything is deleted: a refused number leaves the stage
        // as it was.
        int number = 0;
        if (!bar->GetPiezometricLineNumber(number)) return false;
        if (number < 1) return loads.SetPiezometricLine(number);
        loads.UsePiezometricLine(number);
        // The old points are gone with the switch to the piezometric line, so the caller's pointer
        // to one of them must not be used again.
        selected = nullptr;
        GenerateWaterLoadsNow(&dataSet, loads);
        return true;
    }
    // The bar is set to points, so the link to a piezometric line is dropped before any point is
    // edited. With switchOnly that is the whole job.
    loads.ClearPiezometricLine();
    if (switchOnly) return true;
    double x = 0.0, y = 0.0, normal = 0.0, shear = 0.0;
    if (!selected || !bar->GetLoadData(x, y, normal, shear)) return false;
    // A point is snapped only when its place was changed in the bar. Raising the stress from 100
    // to 150 at an unsnapped point therefore does not shift it.
    if (x != selected->X() || y != selected->Y()) {
        if (!SnapEnteredPoint(bars, dataSet, ToolMapping::Of(view), x, y, false)) return false;
    }
    // Compared again after the snap, which may have brought the point back to its old place.
    // Nothing is redrawn then, and the call still counts as successful.
    if (x == selected->X() && y == selected->Y() && normal == selected->normalStress &&
        shear == selected->shearStress)
        return true;
    return ReplacePointAndRedraw(loads, selected, x, y, normal, shear, view);
}

void DistributedLoadTool::WheelEditSelected(const ToolContext& context,
                                            Cpp_DistributedLoadData& loads,
                                            Cpp_DistributedLoadPoint* node, int delta,
                                            bool control) {
    s_State& st = *state_;
    const Canvas canvas = Canvas::Of(context);
    Cpp_DistributedLoadPoint *previous = nullptr, *next = nullptr;
    if (!node || !loads.FindNeighbours(node, previous, next)) return;
    // A reference into the node, so the assignment further down changes the point itself.
    double& value = control ? node->shearStress : node->normalStress;
    const double changed = value + Step(st, delta);
    // The bar shows the new value if there is one; the point is changed either way.
    if (CmDialogBarDistributedLoad* bar = ActiveDistributedLoadBar(context.Bars()))
        bar->SetStress(changed, !control);
    if (previous) Segment(canvas, loads, Record(previous), Record(node), false);
    if (next) Segment(canvas, loads, Record(node), Record(next), false);
    // Written between the erasing and the drawing: the diagrams above need the old stress and
    // those below the new one. The place is unchanged, so the symbol is left alone.
    value = changed;
    if (previous) Segment(canvas, loads, Record(previous), Record(node), true);
    if (next) Segment(canvas, loads, Record(node), Record(next), true);
}

bool DistributedLoadTool::SetPiezometricLineFromBar(ToolDialogBars& bars,
                                                    Cpp_Kliven4DataSet& dataSet,
                                                    Cpp_DistributedLoadData& loads) {
    CmDialogBarDistributedLoad* bar = ActiveDistributedLoadBar(bars);
    int number = 0;
    if (bar && bar->IsUsingPiezometricLine() && bar->GetPiezometricLineNumber(number)) {
        // Already generated from this line: nothing to ask or change.
        if (loads.UsesPiezometricLine() && loads.PiezometricLineNumber() == number) return true;
        // A refused number gives false, which Exit passes on so that the tool is not left.
        if (!loads.SetPiezometricLine(number)) return false;
        GenerateWaterLoadsNow(&dataSet, loads);
        return true;
    }
    loads.ClearPiezometricLine();
    return true;
}

bool WaterPressureForDistributedLoad(CmDialogBarDistributedLoad& bar,
                                     const Cpp_Kliven4DataSet& dataSet, int stage, double x,
                                     double y, double& pressure) {
    // Set first, so that a caller finds zero when the number cannot be read, the line does not
    // exist or x lies beyond its ends.
    pressure = 0.0;
    int number = 0;
    if (!bar.GetPiezometricLineNumber(number)) return false;
    // A stage may have no list of lines; this is treated like a number that is not in the list and
    // gives the same notice.
    const Cpp_PiezometricLineList* lines = dataSet.PiezometricLines(stage);
    const Cpp_PiezometricLine* line = lines ? lines->FindLine(number) : nullptr;
    if (!line) {
        ShowMessageByKind("Notice",
                          FormatText("Piezometric line number %1d does not exist for computing "
                                     "distributed loads.",
                                     number),
                          3);
        return false;
    }
    // Beyond the line's ends there is no pressure; the cursor passes there often, so the line is
    // not asked (which would note a data error each time).
    bool spans = false;
    // Looks for a segment whose X range holds x, ends included, and skips vertical ones. For a
    // line with X values 0, 50, 50 and 100, x = 50 is found in the first segment, while x = 120 is
    // found in none and gives false.
    for (const Cpp_PointXY* p = line->FirstPoint(); p && p->Next() && !spans; p = p->Next())
        spans = !p->IsVerticalToNext() && p->X() <= x && x <= p->Next()->X();
    return spans && line->PressureAt(x, y, pressure);
}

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
const s_CursorModeRow kDistributedLoadToolSteps[] = {
    {14,
     14,
     "Distributed-load point entry",
     {R(DistributedLoadClick), R(DistributedLoadMove), R(DistributedLoadEnter),
      R(DistributedLoadEscape), R(DistributedLoadUndo), R(DistributedLoadFinish)}},
    {86,
     86,
     "Add Point at End",
     {R(DistributedLoadAddEndClick), R(DistributedLoadAddEndMove), R(DistributedLoadAddEndEnter),
      R(DistributedLoadAddEndEscape), R(DistributedLoadAddEndEscape), H}},
    {90,
     90,
     "Move (\"Drag\") Item",
     {R(DistributedLoadDragDrop), R(DistributedLoadDragMove), R(DistributedLoadDragEnter),
      R(DistributedLoadDragEscape), R(DistributedLoadDragEscape), H}},
    {113,
     113,
     "Insert Point",
     {R(DistributedLoadInsertClick), R(DistributedLoadInsertMove), R(DistributedLoadInsertEnter),
      R(DistributedLoadInsertEscape), N, H}},
};

}  // namespace

// The button on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kDistributedLoadToolButton[] = {
    {ID_ENTER_DISTRIBUTED_LOADS, EditModeDistributedLoads, 110, "DL", "Distributed loads",
     "Enter distributed loads\nDistributed loads", ID_DISTRIBUTED_LOADS_STAGE1,
     ID_DISTRIBUTED_LOADS_STAGE2},
};

DistributedLoadTool::DistributedLoadTool()
    : Tool(EditModeDistributedLoads, EditModeDistributedLoads, "Distributed Loads",
           kDistributedLoadToolButton),
      state_(std::make_unique<s_State>()) {}
// Defined here, where s_State is complete: the unique_ptr needs the full type to destroy it.
DistributedLoadTool::~DistributedLoadTool() = default;

s_ToolInputs DistributedLoadTool::Inputs(int) const {
    return {R(DistributedLoadFirstClick), R(DistributedLoadFirstEnter), R(DistributedLoadToolMove),
            R(ShowViewMenu)};
}

std::span<const s_CursorModeRow> DistributedLoadTool::Steps() const {
    return kDistributedLoadToolSteps;
}

void DistributedLoadTool::Reset(ToolContext& context) {
    // A load being entered and a point being moved, added or inserted are dropped; the options
    // stay.
    const s_ToolState& step = state_->tool;
    // step refers to the very state that is replaced on the next line, so this has to be worked
    // out first.
    const bool underWay = step.entering || step.data || step.moving || step.previous || step.next;
    state_->tool = s_ToolState{};
    if (!underWay) return;
    ClearPromptBar();
    // The bands are not erased one by one; the repaint removes them along with the unfinished
    // points.
    if (context.View()) context.View()->InvalidateView();
}

bool DistributedLoadTool::Exit(ToolContext& context, int) {
    // Leaving takes over the bar's piezometric-line choice; a choice refused keeps the tool,
    // its bar and its button.
    Cpp_Kliven4DataSet* dataSet = context.DataSet();
    // Without a data set, or without loads for the stage, there is nothing to take over and
    // leaving is allowed. The test on loads also guards the use of dataSet in the return below.
    Cpp_DistributedLoadData* loads = dataSet ? dataSet->DistributedLoads(context.Stage()) : nullptr;
    // An unfinished entry is dropped before the bar's choice is applied, so its points do not
    // reach the loads even if leaving is then refused.
    DistributedLoadTool::EndEntryTool(context);
    return !loads ||
           DistributedLoadTool::SetPiezometricLineFromBar(context.Bars(), *dataSet, *loads);
}

std::optional<bool> DistributedLoadTool::Wheel(ToolContext& context, int cursorMode, int delta,
                                               bool shift, bool control) {
    // During an entry the wheel counts as used only when the view has wheel editing on and the
    // change was made.
    if (cursorMode == CursorModeDistributedLoadEntry)
        return context.View() && context.View()->WheelEditingOn() &&
               DistributedLoadWheel(context, cursorMode, delta, shift, control);
    // The other cursor modes get no answer from this tool, which is different from false.
    if (cursorMode != CursorModeNone) return std::nullopt;
    // With the tool idle the wheel counts as used even when the bar had no value to change, so the
    // result is not looked at.
    DistributedLoadWheel(context, cursorMode, delta, shift, control);
    return true;
}

bool DistributedLoadTool::PauseForZoom(ToolContext&, int cursorMode) {
    // Point entry is the one step of this tool that can be paused for a zoom; its band is taken
    // off first, while the view still has the scale it was drawn at.
    if (cursorMode != CursorModeDistributedLoadEntry) return false;
    DistributedLoadTool::EraseEntryBandForZoom();
    return true;
}

s_ToolPromptContext DistributedLoadTool::PromptContext(ToolContext& context, int) const {
    s_ToolPromptContext prompt;
    CmDialogBarDistributedLoad* bar = ActiveDistributedLoadBar(context.Bars());
    // Carries the bar's choice to Prompt, which has no access to the bars and picks its text by
    // this flag.
    prompt.alternative = bar && bar->IsUsingPiezometricLine();
    return prompt;
}

void DistributedLoadTool::Prompt(const s_ToolPrompt& prompt) const {
    if (prompt.context.alternative)
        SetStatusText(prompt.view,
                      "Left-click to take the distributed loads from the piezometric line given "
                      "in the bar.");
    else
        SetStatusTextFromId(prompt.view, 1317);
}

int DistributedLoadTool::Bar(int) const { return BarDistributedLoad; }

bool DistributedLoadTool::Action(ToolContext&) { return Cpp_DistributedLoadData::ScaleDialog(); }

void DistributedLoadTool::Chosen(ToolContext& context, int editMode) {
    // The slope made when there is none and the loads' display scale made sure.
    context.DataSetMade().StartDistributedLoadEntry(context.Stage());
    ShowToolPrompt(context, editMode);
}
