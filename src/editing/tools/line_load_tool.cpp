// The line-load tools of the current stage: a load placed with the mouse or the line-load bar,
// the preview arrow following the cursor in green XOR, the drag of a load or of its tail, the
// bar's values given to a selected load, the wheel on the bar's forces, and the tool options.

#include "editing/base/edit_modes.h"
#include "editing/input/tool_table.h"
#include "editing/tools/two_step_edits.h"
#include "editing/tools/view_load_steps.h"
#include "editing/tools/view_slip_surface_steps.h"
#include "editing/tools/view_tool_steps.h"
#include "graphics/render_context.h"
#include "loads/line_load.h"

#include "core/cursor_mode.h"
#include "core/message_boxes.h"
#include "core/tool_option_dialogs.h"
#include "core/units.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_overlay.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/line_load_tool.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "graphics/prompts.h"
#include "graphics/vector_arrow.h"
#include "loads/load_drawing_support.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/program_state.h"
#include "profile/slope_geometry.h"
#include "registry/view_preparations.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

using namespace view_overlay;

// The margin of 30 leaves room for the arrowhead, which spreads sideways beyond the line between
// the two ends.
platform::DeviceRect AroundWide(s_PixelPoint a, s_PixelPoint b) { return Around(a, b, 30); }

// Both pens draw in XOR, so the colour on screen depends on what lies beneath: green over white
// (255, 255, 255) shows as (255, 0, 255).
constexpr platform::ColorRef kGreenPen = platform::MakeRgb(0, 255, 0);
constexpr platform::ColorRef kGreyPen = platform::MakeRgb(160, 160, 160);
const s_ColorType kLoadColour(27, 7);
constexpr double kHeadInches = 0.25;

// An arrow in pixels. `shown` must agree with the screen, since an XOR arrow is removed by drawing
// it once more: with a wrong flag, erasing would draw an arrow instead.
struct s_Arrow {
    bool shown = false;
    s_PixelPoint head, tail;
};

// The values of a load: the point, the option and its two values.
struct s_LoadValues {
    double x = 0, y = 0;
    int option = Cpp_LineLoad::ByComponents;
    // Horizontal and vertical force for ByComponents; resultant and inclination in degrees for
    // ByResultant.
    double first = 0, second = 0;
};

// What the tool keeps between mouse events. The list and the load are borrowed pointers, set by
// DragForceTool and cleared by EndDrag.
struct s_ToolState {
    platform::ColorRef pen = kGreenPen;
    s_Arrow preview;
    // The drag.
    Cpp_LineLoadList* list = nullptr;
    // Non-null exactly while a drag runs; the drag methods test it before doing anything.
    Cpp_LineLoad* load = nullptr;
    bool moving = false;           // the load moved, else its force set by the tail
    // World coordinates, unlike the preview's pixels. The load keeps its own point and forces
    // until DragEnd stores these.
    s_tagTypePointXY point, tail;  // of the dragged arrow
    // The last cursor pixel of the drag, from which DrawToolFeedback finds the world point again
    // when the view is painted.
    s_PixelPoint cursor;
    Canvas canvas;  // the view and mapping the arrow is drawn on: those of its step's context
};

// A snap of 0 leaves points where they are; any other value is handed to the slope geometry. The
// force step serves both components and the resultant, the inclination step is in degrees.
struct s_Options {
    int snap = 0;
    double forceStep = 100.0;
    double inclinationStep = 1.0;
};
}  // namespace

// The tool's state, held by its object in the tool table.
struct LineLoadTool::s_State {
    // Kept apart from the options so that Reset can replace this part alone.
    s_ToolState tool;
    s_Options options;
};

namespace {

// The program's own tool starts each test and each new program state afresh.
void ResetProgramLineLoadTool() {
    LineLoadTool::s_State& state = FindTool<LineLoadTool>(AllTools()).State();
    state.tool = s_ToolState{};
    state.options = s_Options{};
}
// The comma expression registers the reset during static initialisation; the bool exists only to
// give that call a place to run.
const bool g_lineLoadToolResetAdded = (AddProgramStateReset(&ResetProgramLineLoadTool), true);

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Drawing the same ends with the same pen a second time restores the pixels, provided nothing was
// painted there in between. The device's previous raster mode is put back for whoever draws next.
void ArrowOn(platform::DeviceContext& dc, const s_Arrow& a, platform::ColorRef colour) {
    const platform::Pen pen{platform::PenStyle::Solid, 1, colour};
    const platform::RasterOp old = dc.SetRop2(platform::RasterOp::XorPen);
    Cpp_Vector::DrawRubberBand(a.tail.x, a.tail.y, a.head.x, a.head.y, dc, pen, pen,
                               platform::Brush{});
    dc.SetRop2(old);
}
// The tool's arrow (its preview, or the dragged load) toggled in its pen.
void Toggle(s_ToolState& t) {
    // Draws on the stored canvas, so the arrow must be erased before `canvas`, `pen` or the ends
    // are replaced; otherwise the second drawing would not meet the first.
    t.canvas.On(AroundWide(t.preview.head, t.preview.tail),
                [&](platform::DeviceContext& dc) { ArrowOn(dc, t.preview, t.pen); });
    t.preview.shown = !t.preview.shown;
}
void Erase(s_ToolState& t) {
    if (t.preview.shown) Toggle(t);
}
// The old arrow goes while its ends are still stored, then the new ends are taken and drawn.
void Show(s_ToolState& t, s_PixelPoint head, s_PixelPoint tail) {
    Erase(t);
    t.preview.head = head;
    t.preview.tail = tail;
    Toggle(t);
}

// H and V of an option's two values.
void Components(int option, double first, double second, double& h, double& v) {
    // The inclination is measured from the horizontal, so a resultant of 1000 at 30 degrees gives
    // H = 866 and V = 500, and one at -90 degrees points straight down.
    if (option == Cpp_LineLoad::ByResultant) {
        h = first * std::cos(Radians(second));
        v = first * std::sin(Radians(second));
    } else {
        h = first;
        v = second;
    }
}

// A resultant of 0 is no force whatever its inclination, whereas by components a single non-zero
// value is enough.
bool ZeroForce(const s_LoadValues& v) {
    return v.option == Cpp_LineLoad::ByResultant ? v.first == 0.0
                                                 : v.first == 0.0 && v.second == 0.0;
}

// The bar's values; false when it is not in use or does not read.
bool ReadBar(ToolDialogBars& bars, s_LoadValues& v) {
    CmDialogBarLineLoadTool* bar = ActiveLineLoadBar(bars);
    return bar && bar->GetLineLoadData(v.x, v.y, v.first, v.second, v.option);
}

// A load drawn in the stage colour, or erased in the background colour.
void DrawLoad(const Canvas& canvas, const Cpp_LineLoadList& list, const Cpp_LineLoad& load,
              bool erase) {
    // Uses the tail stored in the load, so SetTail must have run for the current scale and forces.
    // Erasing works only while the load still holds the values it was drawn with.
    const s_PixelPoint head = canvas.ToPixel(load.X(), load.Y());
    const s_PixelPoint tail = canvas.ToPixel(load.tailX, load.tailY);
    canvas.On(AroundWide(head, tail), [&](const RenderContext& rc) {
        // Never thinner than one device pixel, however small the scale of the device.
        const int w = std::max(1, s_LineWidthType(static_cast<short>(1)).DeviceWidth(rc.Dc()));
        const s_ColorType colour = erase ? s_ColorType::FromRGB(rc.Dc().GetBkColor()) : kLoadColour;
        // The attributes are shared by the class, not held by the arrow: they are set before Draw,
        // and the drawing objects are released after it.
        Cpp_Vector::SetDrawingAttributes(rc, kHeadInches, 0, true, true, w, w, 0, colour,
                                         list.Stage() == 2 ? "Line_Loads_2" : "Line_Loads_1");
        Cpp_Vector(load.X(), load.Y(), load.tailX, load.tailY).Draw(rc);
        Cpp_Vector::DeleteDrawingObjects();
    });
}

// The tail lies against the direction of the force, so the arrow points at the load's point. With
// scale 0.01, a load at (10, 20) with H = 0 and V = -1000 gets its tail at (10, 30), above the
// point.
void SetTail(Cpp_LineLoad& load) {
    const double s = Cpp_LineLoadList::ForceScale();
    load.tailX = load.X() - s * load.horizontal;
    load.tailY = load.Y() - s * load.vertical;
}

// The load drawn again with new values.
void Redraw(const Canvas& canvas, const Cpp_LineLoadList& list, Cpp_LineLoad& load,
            const s_LoadValues& v) {
    // The order matters: the old arrow is erased while the load still has its old point and tail,
    // and only then are the values changed.
    DrawLoad(canvas, list, load, true);
    load.Set(v.x, v.y);
    load.option = v.option;
    if (v.option == Cpp_LineLoad::ByResultant) {
        // Only the pair of the chosen option is stored here; the other pair is left to
        // UpdateDerivedValues.
        load.resultant = v.first;
        load.inclination = v.second;
    } else {
        load.horizontal = v.first;
        load.vertical = v.second;
    }
    // Must come before SetTail, which reads the horizontal and vertical force even when the load
    // was given by its resultant.
    load.UpdateDerivedValues();
    SetTail(load);
    DrawLoad(canvas, list, load, false);
}

// The view of the callers that hold no context (the selection's edits): the registered one.
ViewInputHost* RegisteredView() { return GetViewWindow(); }

// Starts from the components and replaces them when the load is kept by resultant, so the pair
// always matches the option.
s_LoadValues ValuesOf(const Cpp_LineLoad& load) {
    s_LoadValues v{load.X(), load.Y(), load.option, load.horizontal, load.vertical};
    if (load.option == Cpp_LineLoad::ByResultant)
        v.first = load.resultant, v.second = load.inclination;
    return v;
}

// The point snapped to the data set's slope with the tool's snap option, within the pick
// tolerance of the view's mapping.
bool SnapToSlope(const s_Options& options, Cpp_Kliven4DataSet& dataSet, const ToolMapping& mapping,
                 double& x, double& y) {
    // x and y are changed in place by a snap. The callers take false as a refusal and leave the
    // load as it was.
    if (options.snap == 0) return true;
    bool warned = false, snapped = false;
    return dataSet.SlopeGeometry().SnapToSlope(nullptr, options.snap, x, y, warned, 0.0, snapped,
                                               mapping.PickTolerance());
}

// One wheel click on an option's two values.
void WheelValues(const s_Options& options, s_LoadValues& v, int delta, bool shift) {
    // A delta of 0 counts as up. With the default steps, a resultant of 1000 at 30 degrees becomes
    // 900 on a click down, or turns to 29 degrees with Shift; by components Shift steps the second
    // force by the force step.
    const double sign = delta >= 0 ? 1.0 : -1.0;
    if (v.option == Cpp_LineLoad::ByResultant && shift)
        v.second += sign * options.inclinationStep;
    else if (shift)
        v.second += sign * options.forceStep;
    else
        v.first += sign * options.forceStep;
}

// Fills gaps: with loads 1, 2 and 4 the answer is 3, and an empty list gives 1.
int FirstUnusedNumber(const Cpp_LineLoadList& list) {
    int number = 1;
    while (list.FindLoad(number)) ++number;
    return number;
}

// The painting of the view, a callback the program registers: its own tool's arrow.
void DrawLineLoadFeedback(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    // A plain callback holds no tool or context, so both are found through the program's view.
    // During a drag the arrow is worked out again from the cursor; otherwise the preview is
    // repainted at its stored pixels.
    platform::DeviceContext& dc = rc.Dc();
    const ToolContext context(GetViewWindow());
    LineLoadTool& tool = context.Tool<LineLoadTool>();
    if (context.CursorMode() == CursorModeDragLineLoadTail)
        tool.DrawToolFeedback(context, dc);
    else
        tool.RepaintToolPreview(dc);
}

// The dragged arrow at the cursor.
void DragTo(s_ToolState& t, double x, double y) {
    // Moving shifts the tail by the same amount as the point, which keeps the force: from point
    // (10, 20) and tail (10, 30), a cursor at (12, 21) gives tail (12, 31). Otherwise the point
    // stays and the tail follows the cursor.
    if (t.moving) {
        const double dx = x - t.point.x, dy = y - t.point.y;
        t.point = {x, y};
        t.tail = {t.tail.x + dx, t.tail.y + dy};
    } else {
        t.tail = {x, y};
    }
    Show(t, t.canvas.ToPixel(t.point.x, t.point.y), t.canvas.ToPixel(t.tail.x, t.tail.y));
}

// The values the dragged arrow stands for.
s_LoadValues DraggedValues(const s_ToolState& t) {
    // The load's stored values supply whatever the drag does not change: the forces in a move, the
    // point and the option in a tail drag.
    s_LoadValues v = ValuesOf(*t.load);
    if (t.moving) {
        v.x = t.point.x, v.y = t.point.y;
        return v;
    }
    // The reverse of SetTail. With scale 0.01, point (10, 20) and tail (10, 35) give H = 0 and V =
    // -1500, or a resultant of 1500 at -90 degrees. A scale of 0 gives zero forces instead of a
    // division by zero.
    const double s = Cpp_LineLoadList::ForceScale();
    const double h = s != 0.0 ? (t.point.x - t.tail.x) / s : 0.0;
    const double vv = s != 0.0 ? (t.point.y - t.tail.y) / s : 0.0;
    if (v.option == Cpp_LineLoad::ByResultant) {
        v.first = std::hypot(h, vv);
        v.second = Degrees(std::atan2(vv, h));
    } else {
        v.first = h, v.second = vv;
    }
    return v;
}

void ShowDraggedInBar(const s_ToolState& t, ToolDialogBars& bars) {
    CmDialogBarLineLoadTool* bar = ActiveLineLoadBar(bars);
    if (!bar) return;
    const s_LoadValues v = DraggedValues(t);
    // Only the pair being dragged is written, so the bar's other fields stay as they are.
    if (t.moving)
        bar->SetPoint(v.x, v.y);
    else
        bar->SetForces(v.first, v.second);
}

// Forgets the arrow without erasing it, so callers erase it first. They must also be done with the
// load pointer, which is cleared here.
void EndDrag(s_ToolState& t, const ToolContext& context) {
    t.load = nullptr;
    t.list = nullptr;
    t.pen = kGreenPen;
    t.preview = s_Arrow{};
    context.SetCursorMode(CursorModeNone);
    ClearPromptBar();
}

}  // namespace

void LineLoadTool::RegisterDrawing() const {
    // Removed before being added, so that repeated calls do not leave the callback registered
    // twice.
    UnregisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawLineLoadFeedback);
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawLineLoadFeedback);
}

void LineLoadTool::StartEntryTool() {
    s_ToolState& t = state_->tool;
    loads::s_ArrowScaleState& scale = loads::LineLoadScale();
    // The preview needs a scale before any load exists, so 10000 serves as the largest force until
    // EnterLoad puts the list's real maximum in its place.
    if (!scale.largestSet || !(scale.largest > 0.0)) Cpp_LineLoadList::SetLargestForce(10000.0);
    Cpp_LineLoadList::ComputeForceScale(GetUnitSystem());
    t.preview = s_Arrow{};
    t.pen = kGreenPen;
}

void LineLoadTool::ToolMouseMove(const ToolContext& context, int px, int py, double x, double y) {
    s_ToolState& t = state_->tool;
    s_LoadValues v;
    if (!ReadBar(context.Bars(), v) || ZeroForce(v)) return;
    double h = 0, vv = 0;
    Components(v.option, v.first, v.second, h, vv);
    const double s = Cpp_LineLoadList::ForceScale();
    t.pen = kGreenPen;
    // The old arrow is removed on the canvas it was drawn on, before that canvas is replaced by
    // the one of this event.
    Erase(t);
    t.canvas = Canvas::Of(context);
    // The head sits on the cursor's own pixel, while the tail is found in world coordinates, by
    // the same rule as SetTail.
    Show(t, {px, py}, t.canvas.ToPixel(x - s * h, y - s * vv));
    // The tooltip takes both forms of the force, so the missing one is computed: H = 300 and V =
    // 400 give 500 at 53.13 degrees.
    Cpp_LineLoadList::TooltipText(
        x, y, v.option, h, vv, std::hypot(h, vv),
        v.option == Cpp_LineLoad::ByResultant ? v.second : Degrees(std::atan2(vv, h)));
}

void LineLoadTool::RepaintToolPreview(platform::DeviceContext& dc) const {
    s_ToolState& t = state_->tool;
    // Draws without Toggle: the painting has replaced the picture the arrow stood on, so it needs
    // drawing once more while `shown` stays true.
    if (!t.preview.shown) return;
    ArrowOn(dc, t.preview, t.pen);
}

bool LineLoadTool::EnterLoad(const ToolContext& context, Cpp_LineLoadList& loads, double x,
                             double y, bool typed, bool& redraw) {
    const s_Options& options = state_->options;
    s_ToolState& t = state_->tool;
    redraw = false;
    // The preview goes before the load is painted; XOR over pixels changed meanwhile would not
    // restore them.
    Erase(t);
    s_LoadValues v;
    if (!ReadBar(context.Bars(), v)) return false;
    if (ZeroForce(v)) {
        ShowErrorMessage("ERROR", "Cannot enter zero-force line load.");
        return false;
    }
    // Enter takes the point from the bar; a click keeps the point passed in and uses only the
    // bar's forces.
    if (typed) x = v.x, y = v.y;
    if (!SnapToSlope(options, context.DataSetMade(), context.Mapping(), x, y)) return false;
    const int number = FirstUnusedNumber(loads);
    Cpp_LineLoad* load = v.option == Cpp_LineLoad::ByResultant
                             ? loads.AddByMagnitude(number, x, y, v.first, v.second)
                             : loads.AddByComponents(number, x, y, v.first, v.second);
    // The bar gets the point after snapping, where the load really is. The bar exists here, since
    // ReadBar succeeded.
    if (!typed) ActiveLineLoadBar(context.Bars())->SetPoint(x, y);
    // Remembered because the new load may raise the largest force and so change the scale, and
    // with it the length of the arrows already drawn. Then `redraw` asks the caller for a whole
    // new picture and the load is not drawn here. A first load has no others to correct and is
    // drawn directly.
    const bool wasSet = Cpp_LineLoadList::ForceScaleSet();
    const double before = Cpp_LineLoadList::ForceScale();
    Cpp_LineLoadList::SetLargestForce(loads.GetMaxForce());
    Cpp_LineLoadList::ComputeForceScale(GetUnitSystem());
    SetTail(*load);
    if ((!wasSet || Cpp_LineLoadList::ForceScale() != before) && loads.Count() > 1)
        redraw = true;
    else
        DrawLoad(Canvas::Of(context), loads, *load, false);
    return true;
}

// Changes the bar alone; the preview takes up the new force at the next mouse move, which reads
// the bar again.
bool LineLoadTool::WheelEditTool(ToolDialogBars& bars, bool shift, int delta) const {
    const s_Options& options = state_->options;
    CmDialogBarLineLoadTool* bar = ActiveLineLoadBar(bars);
    s_LoadValues v;
    if (!bar || !ReadBar(bars, v)) return false;
    WheelValues(options, v, delta, shift);
    return bar->SetForces(v.first, v.second);
}

bool LineLoadTool::DragForceTool(const ToolContext& context, Cpp_LineLoadList& loads,
                                 Cpp_LineLoad* load, int px, int py, bool move) {
    s_ToolState& t = state_->tool;
    // The pointer is only compared with the list's loads, and is not used until it has been found
    // among them.
    if (!load || std::none_of(loads.Loads().begin(), loads.Loads().end(),
                              [&](const auto& l) { return l.get() == load; }))
        return false;
    // Comes before the pen and the canvas change, so that a green preview is removed in green.
    Erase(t);
    SetTail(*load);
    t.canvas = Canvas::Of(context);
    t.list = &loads;
    t.load = load;
    t.moving = move;
    t.pen = kGreyPen;
    t.point = {load->X(), load->Y()};
    t.tail = {load->tailX, load->tailY};
    t.cursor = {px, py};
    // A load being moved disappears from its old place; in a tail drag the old arrow stays visible
    // beside the grey one until the drag ends.
    if (move) DrawLoad(t.canvas, loads, *load, true);
    // The bar shows the dragged values in the load's own form.
    if (CmDialogBarLineLoadTool* bar = ActiveLineLoadBar(context.Bars()))
        bar->SetFromLineLoad(*load);
    Show(t, t.canvas.ToPixel(t.point.x, t.point.y), t.canvas.ToPixel(t.tail.x, t.tail.y));
    context.SetCursorMode(CursorModeDragLineLoadTail);
    ShowPrompt("Drag line load tail to set new force - Press Shift key to display values of "
               "force.");
    return true;
}

void LineLoadTool::DragMove(ToolDialogBars& bars, const Cpp_LineLoadList& loads, int px, int py,
                            double x, double y) {
    s_ToolState& t = state_->tool;
    // Moves meant for another list than the one being dragged from are ignored.
    if (t.list != &loads || !t.load) return;
    t.cursor = {px, py};
    DragTo(t, x, y);
    ShowDraggedInBar(t, bars);
}

bool LineLoadTool::DragEnd(const ToolContext& context, const Cpp_LineLoadList& loads) {
    const s_Options& options = state_->options;
    s_ToolState& t = state_->tool;
    if (t.list != &loads || !t.load) return false;
    Erase(t);
    Cpp_LineLoad& load = *t.load;
    // Read before EndDrag, which clears the load these values start from.
    s_LoadValues v = DraggedValues(t);
    bool changed = false;
    if (t.moving) {
        // Only a move is snapped, since a tail drag leaves the load's point alone. When the snap
        // refuses, the load keeps its old values and is painted again, because DragForceTool had
        // erased it.
        if (SnapToSlope(options, context.DataSetMade(), context.Mapping(), v.x, v.y)) {
            Redraw(t.canvas, loads, load, v);
            changed = true;
        } else {
            DrawLoad(t.canvas, loads, load, false);
        }
    } else {
        Redraw(t.canvas, loads, load, v);
        changed = true;
    }
    // Shows what the load now holds, which may be the snapped point or, after a refused snap, the
    // old one.
    if (CmDialogBarLineLoadTool* bar = ActiveLineLoadBar(context.Bars()))
        bar->SetFromLineLoad(load);
    EndDrag(t, context);
    return changed;
}

void LineLoadTool::CancelDrag(const ToolContext& context) {
    s_ToolState& t = state_->tool;
    // The load's forces and point were not touched during the drag, so cancelling only has to
    // bring back the picture of a load being moved.
    if (!t.load) return;
    Erase(t);
    if (t.moving && t.list) DrawLoad(t.canvas, *t.list, *t.load, false);
    EndDrag(t, context);
}

void LineLoadTool::DrawToolFeedback(const ToolContext& context, platform::DeviceContext& dc) {
    s_ToolState& t = state_->tool;
    if (!t.load) return;
    s_tagTypePointXY at;
    // The mapping may have changed under a resting cursor, for instance after a scroll or zoom, so
    // the stored pixel is converted again and the arrow's end is brought to the world point now
    // beneath it.
    context.Mapping().Conversions().PixelToWorldPoint(t.cursor.x, t.cursor.y, at.x, at.y);
    if (Cpp_GraphicGrid::SnapOn()) Cpp_GraphicGrid::SnapToGrid(at.x, at.y, true);
    const s_tagTypePointXY& end = t.moving ? t.point : t.tail;
    if (at.x != end.x || at.y != end.y) {
        if (t.moving) {
            // `end` refers to t.point itself here, so the tail must be shifted first: once the
            // point is assigned, the differences would be zero.
            t.tail = {t.tail.x + at.x - end.x, t.tail.y + at.y - end.y};
            t.point = at;
        } else {
            t.tail = at;
        }
    }
    t.preview.head = ToPixel(context.Mapping(), t.point.x, t.point.y);
    t.preview.tail = ToPixel(context.Mapping(), t.tail.x, t.tail.y);
    // The arrow is now on the freshly painted picture, so the next Toggle has to remove it.
    t.preview.shown = true;
    ArrowOn(dc, t.preview, t.pen);
}

bool LineLoadTool::AssignFromBar(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet,
                                 const Cpp_LineLoadList& loads, Cpp_LineLoad* load) const {
    return AssignFromBar(bars, dataSet, loads, load, RegisteredView());
}

bool LineLoadTool::AssignFromBar(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet,
                                 const Cpp_LineLoadList& loads, Cpp_LineLoad* load,
                                 ViewInputHost* view) const {
    const s_Options& options = state_->options;
    s_LoadValues v;
    if (!load || !ReadBar(bars, v)) return false;
    // The point is snapped only when it was edited, so a change of force alone neither moves the
    // load nor fails on the slope.
    if ((v.x != load->X() || v.y != load->Y()) &&
        !SnapToSlope(options, dataSet, ToolMapping::Of(view), v.x, v.y))
        return false;
    const s_LoadValues old = ValuesOf(*load);
    // An exact comparison: applying unchanged values redraws nothing and returns false.
    if (v.x == old.x && v.y == old.y && v.option == old.option && v.first == old.first &&
        v.second == old.second)
        return false;
    Redraw(Canvas::Of(view), loads, *load, v);
    return true;
}

// Takes the point as given, without the snap option; the forces and the option stay.
bool LineLoadTool::MoveLoadTo(const Cpp_LineLoadList& loads, Cpp_LineLoad* load, double x,
                              double y) {
    if (!load) return false;
    s_LoadValues v = ValuesOf(*load);
    v.x = x, v.y = y;
    Redraw(Canvas::Of(RegisteredView()), loads, *load, v);
    return true;
}

bool LineLoadTool::WheelEditSelected(const ToolContext& context, const Cpp_LineLoadList& loads,
                                     Cpp_LineLoad* load, int delta, bool shift) const {
    ToolDialogBars& bars = context.Bars();
    const s_Options& options = state_->options;
    CmDialogBarLineLoadTool* bar = ActiveLineLoadBar(bars);
    s_LoadValues v;
    if (!load || !bar || !ReadBar(bars, v)) return false;
    // Starts from the bar, not from the load, so the bar must be showing this load: its point and
    // option are stored along with the stepped force.
    WheelValues(options, v, delta, shift);
    bar->SetForces(v.first, v.second);
    Redraw(Canvas::Of(context), loads, *load, v);
    return true;
}

bool LineLoadTool::EditToolOptions() {
    s_Options& own = state_->options;
    s_LineLoadToolOptions options;
    // The window works on a copy, so Cancel leaves the tool's options and the scale as they were.
    options.snap = own.snap;
    options.forceStep = own.forceStep;
    options.inclinationStep = own.inclinationStep;
    loads::s_ArrowScaleState& scale = loads::LineLoadScale();
    const int units = GetUnitSystem();
    options.scalingAvailable = scale.NeedsLargest(units);
    // 0 stands for no maximum yet, and is also not accepted back after OK.
    options.maximumLoad = options.scalingAvailable && scale.largestSet ? scale.largest : 0.0;
    if (!ToolOptionDialogsSlot().Get().LineLoad(options)) return false;
    own.snap = options.snap;
    if (options.scalingAvailable && options.maximumLoad > 0.0)
        Cpp_LineLoadList::SetLargestForce(options.maximumLoad);
    own.forceStep = options.forceStep;
    own.inclinationStep = options.inclinationStep;
    // Comes last, because the scale depends on the largest force that may just have been set.
    Cpp_LineLoadList::ComputeForceScale(units);
    return true;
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
const s_CursorModeRow kLineLoadToolSteps[] = {
    {91,
     91,
     "Move (\"Drag\") Item",
     {R(LineLoadDragDrop), R(LineLoadDragMove), R(LineLoadDragEnter), R(LineLoadDragEscape), N, H}},
};

}  // namespace

// The button on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kLineLoadToolButton[] = {
    {ID_ENTER_LINE_LOADS, EditModeLineLoads, 120, "LL", "Line loads",
     "Enter line loads\nLine loads", ID_LINE_LOADS_STAGE1, ID_LINE_LOADS_STAGE2},
};

LineLoadTool::LineLoadTool()
    : Tool(EditModeLineLoads, EditModeLineLoads, "Line Loads", kLineLoadToolButton),
      state_(std::make_unique<s_State>()) {}
// Defined here because s_State is complete only in this file, and the unique_ptr needs the full
// type to delete it.
LineLoadTool::~LineLoadTool() = default;

s_ToolInputs LineLoadTool::Inputs(int) const {
    return {R(LineLoadClick), R(LineLoadEnter), R(LineLoadMove), R(ShowViewMenu)};
}

std::span<const s_CursorModeRow> LineLoadTool::Steps() const { return kLineLoadToolSteps; }

void LineLoadTool::Reset(ToolContext& context) {
    // A load being dragged and the arrow shown at the cursor are dropped; the options stay.
    const bool underWay = state_->tool.load || state_->tool.preview.shown;
    // Clears the drag without Erase: the view is painted again instead, which removes the arrow
    // and brings back a load that was hidden while being moved.
    state_->tool = s_ToolState{};
    if (!underWay) return;
    ClearPromptBar();
    if (context.View()) context.View()->InvalidateView();
}

std::optional<bool> LineLoadTool::Wheel(ToolContext& context, int cursorMode, int delta, bool shift,
                                        bool) {
    // While a drag or another cursor mode runs, the wheel is left unanswered. Otherwise it counts
    // as handled even when the bar could not be read.
    if (cursorMode != CursorModeNone) return std::nullopt;
    LineLoadTool::WheelEditTool(context.Bars(), shift, delta);
    return true;
}

void LineLoadTool::Prompt(const s_ToolPrompt& prompt) const {
    SetStatusText(prompt.view, "Left-click to enter line load point; Enter for X and Y of the bar; "
                               "Wheel for first force value; Shift-wheel for second.");
}

int LineLoadTool::Bar(int) const { return BarLineLoad; }

void LineLoadTool::Chosen(ToolContext& context, int editMode) {
    // Sets the force scale before the first mouse move needs it for the preview.
    LineLoadTool::StartEntryTool();
    ShowToolPrompt(context, editMode);
}
