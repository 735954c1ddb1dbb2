// The reinforcement-line tools. Entry: points clicked or typed in the reinforcement bar with the
// bar's two forces at each, a grey XOR band in the shape of the force diagram from the last
// point to the cursor, finished by a right click, the bar's "Finish Line" or the last point
// again with unchanged forces; the line takes the bar's number (a number in use is settled in
// the duplicate-number window), the tool options' force option and rotation, and the entered
// forces. Point steps on a selected line: adding a point at an end, inserting one into a
// segment (green bands), dragging a point (grey bands); typed values and the wheel on a
// selected point.

#include "editing/base/edit_modes.h"
#include "editing/tools/two_step_edits.h"
#include "editing/tools/view_load_steps.h"
#include "editing/tools/view_slip_surface_steps.h"
#include "editing/tools/view_tool_steps.h"
#include "graphics/render_context.h"
#include "loads/reinforcement_line.h"

#include "core/cursor_mode.h"
#include "core/message_boxes.h"
#include "core/selection_marks.h"
#include "core/tool_option_dialogs.h"
#include "core/units.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_input.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_overlay.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/reinforcement_tool.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "graphics/point_symbols.h"
#include "graphics/prompts.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/program_state.h"
#include "profile/slope_geometry.h"
#include "registry/view_preparations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace view_overlay;

using Point = s_ReinforcementLinePtType;

constexpr platform::ColorRef kGreyPen = platform::MakeRgb(160, 160, 160);
constexpr platform::ColorRef kGreenPen = platform::MakeRgb(0, 255, 0);

// A band in XOR with a tool pen: drawn twice it is gone.
struct s_Band {
    // This flag must agree with what is on the view. Erasing is just drawing again in XOR, so a
    // wrong flag would make Erase put a band on the view instead of taking it off.
    bool shown = false;
    // Kept in pixels as last drawn, so that erasing retraces the same outline even when the
    // points, forces or cursor have changed since.
    Corners corners{};
    platform::ColorRef pen = kGreyPen;
};

// The entry of a new line. While entering is true, points holds at least one point, and the
// callers of points.back() rely on that. EndEntry clears only the flag, so the points of a
// finished line stay here until the next first click replaces the whole struct.
struct s_ToolState {
    bool entering = false;
    std::vector<Point> points;
    s_Band band;
    // The pixel is kept beside the world point because a zoom changes the mapping. A repaint works
    // out the world point again from this pixel.
    s_PixelPoint cursor;
    s_tagTypePointXY cursorPoint;
};

// The point step that runs on a selected line (cursor modes 85, 95, 116).
struct s_PointStep {
    // A line that is not null is the sign that a step runs. This and the point pointers below
    // refer to objects of the model and own nothing; Contains tells whether a point still belongs
    // to its line.
    Cpp_ReinforcementLine* line = nullptr;
    Cpp_ReinforcementPoint* point = nullptr;   // dragged, or the end point added to
    Cpp_ReinforcementPoint* before = nullptr;  // the neighbours of the new or moved point
    Cpp_ReinforcementPoint* after = nullptr;
    bool addBefore = false;  // adding at an end: before the first point
    s_Band band1, band2;
    Point cursor{};  // the place and forces last shown at the cursor
    s_PixelPoint cursorPixel;
};

// These values outlive an entry or a point step. They return to the defaults here only when the
// whole tool state is replaced on a program state reset.
struct s_Options {
    double maximumRotation = 0.0;
    // Either 1 or 2, as handed to the line; the options window counts the same choice as 0 and 1,
    // and EditToolOptions converts both ways.
    int forceOption = 1;
    double step = 1.0;
    // With 0 the ends of a new line are not snapped to the slope; another value is passed on to
    // SnapToSlope.
    int snap = 0;
    double tolerance = 1.0;
    int displayedForce = 0;
    bool shown = false;  // the options window was shown on the tool's first use
};
}  // namespace

// The tool's state, held by its object in the tool table.
struct ReinforcementTool::s_State {
    // Kept as three parts because they end at different times: a first click replaces tool, the
    // start or end of a step replaces step, and options stay through both.
    s_ToolState tool;
    s_PointStep step;
    s_Options options;
};

namespace {

// The program's own tool starts each test and each new program state afresh.
void ResetProgramReinforcementTool() {
    // The options go too, so the options window is shown again on the next use of the tool.
    FindTool<ReinforcementTool>(AllTools()).State() = ReinforcementTool::s_State{};
}
// The variable exists for its initialiser: the comma expression registers the reset while the
// program's globals are set up, then yields true.
const bool g_reinforcementToolResetAdded =
    (AddProgramStateReset(&ResetProgramReinforcementTool), true);

// The result may be null when the bars offer no active reinforcement bar, so the callers test it
// before use.
CmDialogBarReinforcementTool* ReinforcementBarOf(const ToolContext& context) {
    return ActiveReinforcementBar(context.Bars());
}

// The outline of a band; one without force is the bare segment.
void ReinforcementBandOn(platform::DeviceContext& dc, const s_Band& band) {
    DrawXorOutline(dc, band.corners, band.pen);
}
// Drawing and flag change together here. Code that drew a band in another way without setting the
// flag would leave the next Erase working the wrong way round.
void Toggle(ViewInputHost* view, s_Band& band) {
    OnView(view, Around(band.corners),
           [&](platform::DeviceContext& dc) { ReinforcementBandOn(dc, band); });
    band.shown = !band.shown;
}
// Calling this for a band that is not shown does nothing, so the ways out of an entry or a step
// can call it without testing first.
void Erase(ViewInputHost* view, s_Band& band) {
    if (band.shown) Toggle(view, band);
}
// Moves a band to a new place. The erase has to come before the corners are replaced, because it
// needs the old ones to retrace what is on the view.
void Show(ViewInputHost* view, s_Band& band, const Point& a, const Point& b, bool longitudinal) {
    Erase(view, band);
    band.corners =
        Canvas::Of(view).ToPixels(Cpp_ReinforcementLineList::DiagramCorners(a, b, longitudinal));
    Toggle(view, band);
}
// On a fresh paint: the band drawn once, without erasing what the paint replaced.
void Redraw(const RenderContext& conversions, platform::DeviceContext& dc, s_Band& band,
            const Point& a, const Point& b) {
    // The flag is set outright instead of being flipped: whatever it said before the paint, one
    // band is on the fresh picture now. The caller's device context is used, as the paint is
    // already under way.
    band.corners = ToPixels(conversions, Cpp_ReinforcementLineList::DiagramCorners(a, b, true));
    ReinforcementBandOn(dc, band);
    band.shown = true;
}

s_DrawAttributesType Look() {
    s_DrawAttributesType a;
    Cpp_ReinforcementLineList::GetDisplayAttributes(a);
    return a;
}
// Erasing takes the same pen width, size and style as drawing, so that it covers the same shape.
void SymbolOn(const RenderContext& rc, const Point& p, bool erase) {
    const s_DrawAttributesType a = Look();
    if (erase)
        EraseSymbol(rc, p.x, p.y, a.pointPenWidth, a.markerSize, a.symbolStyle);
    else
        DrawWithAttributes(rc, p.x, p.y, a.pointPenWidth, a.pointColour, a.markerSize,
                           a.symbolStyle);
}
// A segment's diagram in colour (outline and fill) or erased in the background colour.
void Segment(ViewInputHost* view, const Point& a, const Point& b, bool erase,
             bool longitudinal = true) {
    // The pixel corners serve only to tell OnView which area is touched; the diagram itself is
    // drawn from the world points.
    const Corners c =
        Canvas::Of(view).ToPixels(Cpp_ReinforcementLineList::DiagramCorners(a, b, longitudinal));
    OnView(view, Around(c), [&](const RenderContext& rc) {
        Cpp_ReinforcementLineList::DrawDiagramSegment(rc, a, b, longitudinal, true, true, erase);
    });
}
void Symbol(ViewInputHost* view, const Point& p, bool erase) {
    const s_PixelPoint at = Canvas::Of(view).ToPixel(p.x, p.y);
    OnView(view, Around(at, at), [&](const RenderContext& rc) { SymbolOn(rc, p, erase); });
}
// The add and insert steps call this for their points at the start and again when they end or are
// cancelled. A new way out of those steps needs the second call as well.
void Marker(ViewInputHost* view, const Cpp_ReinforcementPoint* p) {
    if (!p) return;
    const s_PixelPoint at = Canvas::Of(view).ToPixel(p->X(), p->Y());
    OnView(view, SelectionMarkerBounds(at.x, at.y),
           [&](platform::DeviceContext& dc) { DrawSelectionMarker(at.x, at.y, &dc); });
}

// A copy of the values, in the order x, y, longitudinal, transverse. Later changes to the model
// point do not reach it, so to erase an old diagram the record must be taken before the point is
// changed.
Point Record(const Cpp_ReinforcementPoint* p) {
    return {p->X(), p->Y(), p->longitudinalForce, p->transverseForce};
}

// Display option 0 shows the longitudinal force in the diagram; another value shows the transverse
// one.
bool DisplayLongitudinal(ReinforcementTool::s_State& st) { return st.options.displayedForce == 0; }

std::string EntryPrompt(ReinforcementTool::s_State& st) {
    return NumberedText("Left-click or Enter key to enter points (%d pts. entered); Shift-Esc = "
                        "undo; Right-click = finish; Esc = cancel.",
                        static_cast<int>(st.tool.points.size()));
}

// The common end of an entry, for a finished line as well as for undo and Escape. The points are
// left alone: callers that drop them clear the list themselves.
void EndEntry(ReinforcementTool::s_State& st, const ToolContext& context) {
    Erase(context.View(), st.tool.band);
    st.tool.entering = false;
    if (CmDialogBarReinforcementTool* bar = ReinforcementBarOf(context))
        bar->EnableFinishButton(false);
    // A saved entry mode left here could be taken up again by a later repaint, so it is cleared
    // along with the cursor mode.
    context.Cursor().SetSaved(0);
    context.SetCursorMode(CursorModeNone);
    ShowPromptAtRest(context);
}

// The context's data set is made only when snapping needs its slope.
bool Snap(ReinforcementTool::s_State& st, const ToolContext& context, double& x, double& y) {
    // With snapping off this succeeds and leaves x and y as they are. Otherwise x and y are handed
    // to the slope geometry, which may change them, and its result is returned.
    if (st.options.snap == 0) return true;
    bool warned = false, snapped = false;
    return context.DataSetMade().SlopeGeometry().SnapToSlope(nullptr, st.options.snap, x, y, warned,
                                                             st.options.tolerance, snapped,
                                                             context.Mapping().PickTolerance());
}

// True for an equal value or one within a relative 1e-10 of the last. For last = 1000 the limit is
// 1e-7: 1000.00000005 repeats it, 1000.000001 does not. The equality test is needed for last = 0,
// where the limit is 0 and the strict comparison could not succeed.
bool Repeats(double last, double value) {
    return value == last || std::fabs(value - last) < 1e-10 * std::fabs(last);
}

// The painting of the program's view: its tool works on the program's bars.
void DrawReinforcementFeedback(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    platform::DeviceContext& dc = rc.Dc();
    const ToolContext context(GetViewWindow());
    ReinforcementTool& tool = context.Tool<ReinforcementTool>();
    const int mode = context.CursorMode();
    switch (mode) {
    case CursorModeAddPointReinforcementLine: tool.DrawToolFeedbackA(context, dc); return;
    case CursorModeDragReinforcementPoint: tool.DrawToolFeedbackB(context, dc); return;
    case CursorModeInsertReinforcementPoint: tool.DrawToolFeedbackC(context, dc); return;
    default: break;
    }
    // Points being entered are not yet in the data set, so a full paint must draw them from the
    // tool. That includes the time when a zoom has taken over the cursor and the entry mode is
    // only saved.
    if (tool.IsEnteringPoints() &&
        (mode == CursorModeReinforcementLineEntry ||
         (context.Cursor().Saved() == CursorModeReinforcementLineEntry &&
          (mode == CursorModeNone || mode == CursorModeZoomWindow || mode == CursorModeZoomBox))))
        tool.RepaintEnteredPoints(context, rc);
}

// The cursor's place with the bar's forces, for the bands of moves and repaints (no message
// for a field without a number there: the click reports it).
Point CursorWithBar(ToolDialogBars& bars, double x, double y) {
    // The forces start at 0, which is what remains when there is no active bar.
    Point p{x, y, 0.0, 0.0};
    if (CmDialogBarReinforcementTool* bar = ActiveReinforcementBar(bars))
        bar->PeekForces(p.longitudinalForce, p.transverseForce);
    return p;
}

// Only the sign of delta counts: with a step of 5, a delta of 120 and one of 240 both add 5, and
// -120 takes 5 away. Zero counts as upward.
double Step(ReinforcementTool::s_State& st, int delta) {
    return delta >= 0 ? st.options.step : -st.options.step;
}

// The bar's force changed by one wheel step; the bar's values after it.
Point ChangeBarForce(ReinforcementTool::s_State& st, ToolDialogBars& bars, int delta,
                     bool transverse) {
    // Reads the whole bar, changes one of the two forces and writes both back. Without a bar, or
    // when a field does not read, the bar stays as it is and a point of zeros is returned.
    CmDialogBarReinforcementTool* bar = ActiveReinforcementBar(bars);
    Point p{};
    if (!bar || !bar->GetPointData(p.x, p.y, p.longitudinalForce, p.transverseForce)) return p;
    (transverse ? p.transverseForce : p.longitudinalForce) += Step(st, delta);
    bar->SetForces(p.longitudinalForce, p.transverseForce);
    return p;
}

}  // namespace

void ReinforcementTool::RegisterDrawing() const {
    // Taking the drawing off first keeps a repeated call from registering it twice. Two runs in
    // one paint would draw each XOR band twice, and it would vanish.
    UnregisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawReinforcementFeedback);
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawReinforcementFeedback);
}

bool ReinforcementTool::IsEnteringPoints() {
    s_State& st = *state_;
    return st.tool.entering;
}
// The reference shows the live list, which further clicks, undo and Escape change; copy it to keep
// a fixed set of points.
const std::vector<s_ReinforcementLinePtType>& ReinforcementTool::EnteredPoints() {
    return state_->tool.points;
}

// Prepares the bar and the force scale when the tool is chosen. The entry itself begins with the
// first click or Enter, in EnterPointsClick.
void ReinforcementTool::StartEntryTool(const ToolContext& context) {
    s_State& st = *state_;
    // The options window the first time the tool is used; it asks for the largest force
    // ("Max. force (for scaling)"), so no second box asks for it then.
    const bool optionsShown = !st.options.shown;
    if (optionsShown) {
        // Set before the window opens, so a cancelled window also counts as shown and does not
        // come back at the next choice of the tool.
        st.options.shown = true;
        EditToolOptions();
    }
    const int units = GetUnitSystem();
    // Later uses ask for the largest force only when the unit system needs one and no positive
    // value is set. Written as a negated comparison, the test also catches a value that is not a
    // number. Declining the box leaves the tool's start here, before the bar gets a line number.
    if (!optionsShown && Cpp_ReinforcementLineList::NeedsLargestForce(units) &&
        !(Cpp_ReinforcementLineList::LargestForce() > 0.0)) {
        double value = 1000.0;
        if (!Cpp_Graphics::GetLargestValueForScaling(4, value)) return;
        Cpp_ReinforcementLineList::SetLargestForce(value);
    }
    Cpp_ReinforcementLineList::ComputeForceScale(units);
    Cpp_ReinforcementLineList* lines = context.DataSetMade().ReinforcementLines();
    CmDialogBarReinforcementTool* bar = ReinforcementBarOf(context);
    if (!bar) return;
    bar->SetLineNumber(lines->FirstUnusedNumber());
    bar->FocusBarFirstEdit();
}

// Takes the first point of a line and begins the entry. The bar is read for a click too, since the
// forces come from it: a click on fields that do not read gets zero forces, while a typed point is
// refused.
bool ReinforcementTool::EnterPointsClick(const ToolContext& context, double x, double y,
                                         bool typed) {
    s_State& st = *state_;
    CmDialogBarReinforcementTool* bar = ReinforcementBarOf(context);
    if (!bar) return false;
    double bx = 0, by = 0, longitudinal = 0, transverse = 0;
    const bool read = bar->GetPointData(bx, by, longitudinal, transverse);
    if (typed) {
        if (!read) return false;
        x = bx, y = by;
    }
    // Nothing has been changed up to here, so a refused snap leaves the tool, the bar and the view
    // as they were.
    if (!Snap(st, context, x, y)) return false;
    if (!read) longitudinal = transverse = 0.0;
    if (typed)
        bar->FocusBarSecondEdit();
    else
        bar->SetPoint(x, y);
    bar->EnableFinishButton(true);
    // Replacing the whole struct also drops the points a finished line left behind and the state
    // of its band.
    st.tool = s_ToolState{};
    st.tool.entering = true;
    st.tool.points = {{x, y, longitudinal, transverse}};
    // The cursor starts at the first point, so a repaint or a wheel step before the first mouse
    // move has an end for the band.
    st.tool.cursor = ToPixel(context.Mapping(), x, y);
    st.tool.cursorPoint = {x, y};
    Symbol(context.View(), st.tool.points.back(), false);
    context.SetCursorMode(CursorModeReinforcementLineEntry);
    ShowPrompt(EntryPrompt(st));
    return true;
}

void ReinforcementTool::ToolMouseMove(const ToolContext& context, int px, int py, double x,
                                      double y) {
    s_State& st = *state_;
    if (!st.tool.entering) return;
    st.tool.cursor = {px, py};
    st.tool.cursorPoint = {x, y};
    // The forces are read afresh at each move, so a value just typed in the bar shows in the band
    // at the next move.
    const Point at = CursorWithBar(context.Bars(), x, y);
    Show(context.View(), st.tool.band, st.tool.points.back(), at, DisplayLongitudinal(st));
    Cpp_ReinforcementLineList::TooltipText(x, y, at.longitudinalForce, at.transverseForce);
}

// Takes each further point. The result is true only when this call stored the finished line; a
// point that was merely added returns false, as does a refused one.
bool ReinforcementTool::EnterPointsTool(const ToolContext& context, double x, double y,
                                        bool typed) {
    s_State& st = *state_;
    CmDialogBarReinforcementTool* bar = ReinforcementBarOf(context);
    if (!st.tool.entering || !bar) return false;
    double bx = 0, by = 0, longitudinal = 0, transverse = 0;
    // Unlike the first click, a further click also needs a bar that reads. This return comes
    // before the band is erased, so the entry goes on unchanged.
    if (!bar->GetPointData(bx, by, longitudinal, transverse)) return false;
    ViewInputHost* view = context.View();
    Erase(view, st.tool.band);
    if (typed) x = bx, y = by;
    // Copied on purpose: the push_back below may move the vector's storage, and this point is
    // still needed afterwards to draw the segment.
    const s_ReinforcementLinePtType last = st.tool.points.back();
    // The forces must match exactly as well as the place. After a point (10, 5) with forces 100
    // and 0, the same point with 100 and 0 finishes the line, while with 150 and 0 it becomes
    // another point at (10, 5), so a force can jump at one place.
    if (Repeats(last.x, x) && Repeats(last.y, y) && longitudinal == last.longitudinalForce &&
        transverse == last.transverseForce)
        return AddLine(context);
    const s_ReinforcementLinePtType p{x, y, longitudinal, transverse};
    st.tool.points.push_back(p);
    Segment(view, last, p, false, DisplayLongitudinal(st));
    // The symbol of the last point is drawn again because the new segment's diagram starts on it
    // and may cover it.
    Symbol(view, last, false);
    Symbol(view, p, false);
    if (!typed) bar->SetPoint(x, y);
    ShowPrompt(EntryPrompt(st));
    return false;
}

// Turns the entered points into a line of the data set. Its order matters: check the count, end
// the entry, settle the number, and only then make the line, so that a refusal leaves no empty
// line in the list.
bool ReinforcementTool::AddLine(const ToolContext& context) {
    s_State& st = *state_;
    Cpp_ReinforcementLineList* lines = context.DataSetMade().ReinforcementLines();
    if (!st.tool.entering) return false;
    // With a single point the message is shown and the entry stays open, so more points can
    // follow.
    if (st.tool.points.size() < 2) {
        ShowErrorMessage("ERROR",
                         "Not enough points for reinforcement line.  Must enter at least 2 "
                         "points.");
        return false;
    }
    CmDialogBarReinforcementTool* bar = ReinforcementBarOf(context);
    // A copy, so that snapping the end below does not alter the tool's own list.
    std::vector<s_ReinforcementLinePtType> points = st.tool.points;
    EndEntry(st, context);
    s_ReinforcementLinePtType& end = points.back();
    // Only the last point is snapped here; the first was snapped at its own click and those
    // between stay as entered. The result is not tested: the line is made with whatever
    // coordinates come back.
    Snap(st, context, end.x, end.y);
    int number = 0;
    // The bar's number is used when it reads and is at least 1. For 0, a negative number or a
    // missing bar the first unused number is taken.
    if (!bar || !bar->GetLineNumber(number) || number < 1) number = lines->FirstUnusedNumber();
    // A number in use is settled before the line is made: no two lines share a number.
    if (!SettleNewLineNumber(*lines, 5, number)) {
        // The entry has already ended, so its points are not stored, and the repaint removes their
        // drawing from the view.
        InvalidateViewWindow();
        return false;
    }
    Cpp_ReinforcementLine* line = lines->AddEmptyLine();
    line->SetNumber(number);
    line->SetDescription(NumberedText("Reinforcement Line No. %1d", number));
    line->SetForceOption(st.options.forceOption);
    line->SetAngle(st.options.maximumRotation);
    for (const s_ReinforcementLinePtType& p : points)
        line->AddPoint(p.x, p.y, p.longitudinalForce, p.transverseForce);
    // Comes after the last point has been added; the steps that insert a point number the line
    // again for the same reason.
    line->NumberPoints();
    if (bar) {
        // Asked again once the new line is in the list with its number, so that number no longer
        // counts as unused.
        bar->SetLineNumber(lines->FirstUnusedNumber());
        bar->FocusBarFirstEdit();
    }
    InvalidateViewWindow();
    return true;
}

// Takes back the last entered point. When it is the only one the entry ends too, because an open
// entry must have a point from which the band starts.
void ReinforcementTool::DeleteKeyInTool(const ToolContext& context) {
    s_State& st = *state_;
    if (!st.tool.entering) return;
    ViewInputHost* view = context.View();
    Erase(view, st.tool.band);
    if (st.tool.points.size() < 2) {
        // The symbol is erased before the list is cleared, as its place is read from the list.
        Symbol(view, st.tool.points.front(), true);
        st.tool.points.clear();
        EndEntry(st, context);
        return;
    }
    const s_ReinforcementLinePtType last = st.tool.points.back();
    st.tool.points.pop_back();
    // Taken after pop_back, so it refers to the new last point. It stays valid because the list
    // does not change again in this method.
    const s_ReinforcementLinePtType& before = st.tool.points.back();
    Segment(view, before, last, true);
    Symbol(view, last, true);
    // Erasing the segment in the background colour also cuts into the symbol at its start, so that
    // one is drawn again.
    Symbol(view, before, false);
    Show(view, st.tool.band, before, {st.tool.cursorPoint.x, st.tool.cursorPoint.y, 0.0, 0.0},
         true);
    ShowPrompt(EntryPrompt(st));
}

// The finish button goes off in each case. The rest runs only while the entry mode itself is on,
// and it takes the segments and symbols off the view one by one rather than repainting all.
void ReinforcementTool::EscapeInEntryTool(const ToolContext& context) {
    s_State& st = *state_;
    if (CmDialogBarReinforcementTool* bar = ReinforcementBarOf(context))
        bar->EnableFinishButton(false);
    if (!st.tool.entering || context.CursorMode() != CursorModeReinforcementLineEntry) return;
    ViewInputHost* view = context.View();
    Erase(view, st.tool.band);
    const std::vector<s_ReinforcementLinePtType> points = st.tool.points;
    for (std::size_t i = 1; i < points.size(); ++i) Segment(view, points[i - 1], points[i], true);
    for (const s_ReinforcementLinePtType& p : points) Symbol(view, p, true);
    st.tool.points.clear();
    EndEntry(st, context);
}

// Takes only the band off the view. The points and the entry stay as they are, and
// RepaintEnteredPoints draws them again on the next paint.
void ReinforcementTool::SaveToolModeForZoom(ViewInputHost* view) {
    s_State& st = *state_;
    if (!st.tool.entering) return;
    Erase(view, st.tool.band);
}

void ReinforcementTool::RepaintEnteredPoints(const ToolContext& context, const RenderContext& rc) {
    s_State& st = *state_;
    platform::DeviceContext& dc = rc.Dc();
    if (!st.tool.entering) return;
    CursorModeState& modes = context.Cursor();
    // After a zoom the cursor mode is none and the entry mode is still saved: it is taken up again
    // here. Clearing the saved mode makes this happen once.
    if (modes.Mode() == CursorModeNone && modes.Saved() != 0) {
        modes.Set(modes.Saved());
        modes.SetSaved(0);
    }
    const std::vector<s_ReinforcementLinePtType>& points = st.tool.points;
    for (std::size_t i = 1; i < points.size(); ++i)
        Cpp_ReinforcementLineList::DrawDiagramSegment(rc, points[i - 1], points[i], true, true,
                                                      true, false);
    for (const s_ReinforcementLinePtType& p : points) SymbolOn(rc, p, false);
    // The paint has wiped the band, so the flag is cleared before the return below. Left set, it
    // would make the next Erase draw the old outline.
    st.tool.band.shown = false;
    // While a zoom still owns the cursor the points are painted but no band is.
    if (modes.Mode() != CursorModeReinforcementLineEntry) return;
    s_tagTypePointXY at;
    // The place is worked out from the pixel, since the same pixel may mean another world point
    // after a zoom. The result is stored, so undo and the wheel use the same place until the mouse
    // moves.
    rc.PixelToWorldPoint(st.tool.cursor.x, st.tool.cursor.y, at.x, at.y);
    if (Cpp_GraphicGrid::SnapOn()) Cpp_GraphicGrid::SnapToGrid(at.x, at.y, true);
    st.tool.cursorPoint = at;
    Redraw(rc, dc, st.tool.band, points.back(), {at.x, at.y, 0.0, 0.0});
}

// The mouse has not moved, so the band is shown again at the remembered cursor place with the
// changed force.
void ReinforcementTool::WheelChangeForceA(const ToolContext& context, int delta, bool transverse) {
    s_State& st = *state_;
    if (!st.tool.entering) return;
    const Point at = ChangeBarForce(st, context.Bars(), delta, transverse);
    Show(context.View(), st.tool.band, st.tool.points.back(),
         {st.tool.cursorPoint.x, st.tool.cursorPoint.y, at.longitudinalForce, at.transverseForce},
         true);
}

// For a wheel step with no entry or point step on the view: only the bar's value changes and
// nothing is drawn.
void ReinforcementTool::WheelChangeForceC(ToolDialogBars& bars, int delta, bool transverse) {
    s_State& st = *state_;
    ChangeBarForce(st, bars, delta, transverse);
}

// The window edits a copy of the options. When it is cancelled nothing has been changed, neither
// here nor in the line list.
bool ReinforcementTool::EditToolOptions() {
    s_State& st = *state_;
    s_ReinforcementToolOptions options;
    // Force option 2 becomes choice 1 and anything else choice 0. On the way back choice 1 becomes
    // 2 and anything else 1.
    options.forceApplication = st.options.forceOption == 2 ? 1 : 0;
    options.maximumRotation = st.options.maximumRotation;
    options.maximumForce = Cpp_ReinforcementLineList::LargestForce();
    options.step = st.options.step;
    options.snap = st.options.snap;
    options.tolerance = st.options.tolerance;
    options.displayedForce = st.options.displayedForce;
    if (!ToolOptionDialogsSlot().Get().Reinforcement(options)) return false;
    st.options.forceOption = options.forceApplication == 1 ? 2 : 1;
    st.options.maximumRotation = options.maximumRotation;
    st.options.step = options.step;
    st.options.snap = options.snap;
    st.options.tolerance = options.tolerance;
    st.options.displayedForce = options.displayedForce;
    // The largest force belongs to the line list, not to this tool's options. The scale is
    // computed after it is set, so that it follows the new value.
    Cpp_ReinforcementLineList::SetLargestForce(options.maximumForce);
    Cpp_ReinforcementLineList::ComputeForceScale(GetUnitSystem());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Point steps on a selected line

namespace {

// The world point under the remembered cursor pixel, snapped to the snap grid when it is on.
// The last cursor pixel as a world point, on the snap grid when snapping is on or, with
// altForcesSnap (the drag and insert steps), while Alt is held.
s_tagTypePointXY CursorWorld(ReinforcementTool::s_State& st, const ToolContext& context,
                             bool altForcesSnap = false) {
    s_tagTypePointXY at;
    context.Mapping().Conversions().PixelToWorldPoint(st.step.cursorPixel.x, st.step.cursorPixel.y,
                                                      at.x, at.y);
    if (Cpp_GraphicGrid::SnapOn() || (altForcesSnap && IsAltDown(context)))
        Cpp_GraphicGrid::SnapToGrid(at.x, at.y, true);
    return at;
}

// The bands from the point before to p and from p to the point after (either may be absent).
void ShowNeighbourBands(ReinforcementTool::s_State& st, ViewInputHost* view, const Point& p) {
    // An end point has one neighbour, so only one band is shown for it. The missing side is erased
    // rather than skipped, so no older band can stay on the view.
    if (st.step.before)
        Show(view, st.step.band1, Record(st.step.before), p, true);
    else
        Erase(view, st.step.band1);
    if (st.step.after)
        Show(view, st.step.band2, p, Record(st.step.after), true);
    else
        Erase(view, st.step.band2);
}
void RepaintNeighbourBands(ReinforcementTool::s_State& st, const RenderContext& conversions,
                           platform::DeviceContext& dc, const Point& p) {
    // Both flags are cleared first because the paint has wiped both bands; Redraw then sets the
    // flag only for a neighbour that exists.
    st.step.band1.shown = st.step.band2.shown = false;
    if (st.step.before) Redraw(conversions, dc, st.step.band1, Record(st.step.before), p);
    if (st.step.after) Redraw(conversions, dc, st.step.band2, p, Record(st.step.after));
    // Remembering the place shown means that a drop without another mouse move lands where the
    // bands point.
    st.step.cursor = p;
}

// Clears the whole step, so a caller sets its points, direction and cursor after this call, not
// before.
void StartStep(ReinforcementTool::s_State& st, Cpp_ReinforcementLine* line,
               platform::ColorRef pen) {
    st.step = s_PointStep{};
    st.step.line = line;
    st.step.band1.pen = st.step.band2.pen = pen;
}

// The bands are erased while their corners are still known; the next assignment drops them. It
// also drops the line and the points, so callers copy what they still need beforehand.
void EndStep(ReinforcementTool::s_State& st, const ToolContext& context) {
    ViewInputHost* view = context.View();
    Erase(view, st.step.band1);
    Erase(view, st.step.band2);
    st.step = s_PointStep{};
    context.SetCursorMode(CursorModeNone);
    ShowPromptAtRest(context);
}

// Both conditions are needed: a step may exist while another cursor mode is on, and its handlers
// must then do nothing.
bool Running(ReinforcementTool::s_State& st, const ToolContext& context, int mode) {
    return st.step.line && context.CursorMode() == mode;
}

// A null line or point counts as not contained, so callers can pass a selection without testing it
// first.
bool Contains(const Cpp_ReinforcementLine* line, const Cpp_ReinforcementPoint* point) {
    return line && point && line->ContainsPoint(point);
}

}  // namespace

bool ReinforcementTool::IsPointStepRunning() {
    s_State& st = *state_;
    return st.step.line != nullptr;
}

// In a line A-B-C, A starts a step that adds before it and C one that adds after it; B is refused,
// because it is neither the first point nor without a next one. The only point of a line counts as
// the first.
bool ReinforcementTool::StartAddPointAtEnd(const ToolContext& context, Cpp_ReinforcementLine* line,
                                           Cpp_ReinforcementPoint* end) {
    s_State& st = *state_;
    if (!Contains(line, end)) return false;
    const bool first = end == line->FirstReinforcementPoint();
    if (!first && end->NextPoint()) return false;
    StartStep(st, line, kGreenPen);
    st.step.point = end;
    st.step.addBefore = first;
    st.step.cursor = Record(end);
    Marker(context.View(), end);
    context.SetCursorMode(CursorModeAddPointReinforcementLine);
    ShowPrompt("Place cursor at point being inserted and left-click or type coordinates and "
               "press enter key; Escape to cancel");
    return true;
}

void ReinforcementTool::AddPointAtEndMouseMove(const ToolContext& context, int px, int py, double x,
                                               double y) {
    s_State& st = *state_;
    if (!Running(st, context, CursorModeAddPointReinforcementLine)) return;
    st.step.cursorPixel = {px, py};
    st.step.cursor = CursorWithBar(context.Bars(), x, y);
    const Point end = Record(st.step.point);
    // The band runs in the direction of the line, from the earlier point to the later, just as the
    // stored segment will.
    if (st.step.addBefore)
        Show(context.View(), st.step.band1, st.step.cursor, end, true);
    else
        Show(context.View(), st.step.band1, end, st.step.cursor, true);
    Cpp_ReinforcementLineList::TooltipText(x, y, st.step.cursor.longitudinalForce,
                                           st.step.cursor.transverseForce);
}

bool ReinforcementTool::AddPointAtEnd(const ToolContext& context, double x, double y, bool typed) {
    s_State& st = *state_;
    if (!Running(st, context, CursorModeAddPointReinforcementLine)) return false;
    ViewInputHost* view = context.View();
    Erase(view, st.step.band1);
    Point p{x, y, 0.0, 0.0};
    double bx = 0, by = 0;
    CmDialogBarReinforcementTool* bar = ReinforcementBarOf(context);
    const bool read = bar && bar->GetPointData(bx, by, p.longitudinalForce, p.transverseForce);
    // A click still adds a point when the bar does not read; it then has zero forces, whatever the
    // failed read left in them.
    if (!read) p.longitudinalForce = p.transverseForce = 0.0;
    if (typed) {
        if (!read) return false;  // no typed point to take: the step goes on
        p.x = bx, p.y = by;
    }
    Cpp_ReinforcementLine* line = st.step.line;
    Cpp_ReinforcementPoint* end = st.step.point;
    Marker(view, end);
    if (st.step.addBefore) {
        // A null predecessor puts the new point ahead of the first one; otherwise it follows the
        // end point.
        line->InsertPoint(nullptr, p.x, p.y, p.longitudinalForce, p.transverseForce);
        Segment(view, p, Record(end), false);
    } else {
        line->InsertPoint(end, p.x, p.y, p.longitudinalForce, p.transverseForce);
        Segment(view, Record(end), p, false);
    }
    line->NumberPoints();
    Symbol(view, p, false);
    // Comes last, since it clears the step and takes the bands away.
    EndStep(st, context);
    return true;
}

void ReinforcementTool::CancelAddPointAtEnd(const ToolContext& context) {
    s_State& st = *state_;
    if (!Running(st, context, CursorModeAddPointReinforcementLine)) return;
    Marker(context.View(), st.step.point);
    EndStep(st, context);
}

void ReinforcementTool::DrawToolFeedbackA(const ToolContext& context, platform::DeviceContext& dc) {
    s_State& st = *state_;
    if (!Running(st, context, CursorModeAddPointReinforcementLine)) return;
    // Called without the Alt option, so here the place is snapped only when the snap grid is on,
    // unlike in the drag and insert steps.
    const s_tagTypePointXY at = CursorWorld(st, context);
    const Point p = CursorWithBar(context.Bars(), at.x, at.y);
    const Point end = Record(st.step.point);
    st.step.band1.shown = false;
    if (st.step.addBefore)
        Redraw(context.Mapping().Conversions(), dc, st.step.band1, p, end);
    else
        Redraw(context.Mapping().Conversions(), dc, st.step.band1, end, p);
    st.step.cursor = p;
}

bool ReinforcementTool::StartInsertPoint(const ToolContext& context, Cpp_ReinforcementLine* line,
                                         Cpp_ReinforcementPoint* segmentStart) {
    s_State& st = *state_;
    // The last point starts no segment, so it is refused.
    if (!Contains(line, segmentStart) || !segmentStart->NextPoint()) return false;
    Cpp_ReinforcementPoint* next = segmentStart->NextPoint();
    StartStep(st, line, kGreenPen);
    st.step.before = segmentStart;
    st.step.after = next;
    st.step.cursor = Record(segmentStart);
    if (CmDialogBarReinforcementTool* bar = ActiveReinforcementBar(context.Bars())) {
        bar->SetEntryOption(4);
        // The new point is offered the mean of its neighbours' forces, wherever in the segment it
        // will lie: 100 and 300 give 200. The user can change it in the bar or with the wheel.
        bar->SetForces((segmentStart->longitudinalForce + next->longitudinalForce) / 2.0,
                       (segmentStart->transverseForce + next->transverseForce) / 2.0);
    }
    Marker(context.View(), segmentStart);
    Marker(context.View(), next);
    context.SetCursorMode(CursorModeInsertReinforcementPoint);
    ShowPrompt("Place cursor at point being inserted and left-click.");
    return true;
}

void ReinforcementTool::InsertToolMouseMove(const ToolContext& context, int px, int py, double x,
                                            double y) {
    s_State& st = *state_;
    if (!Running(st, context, CursorModeInsertReinforcementPoint)) return;
    st.step.cursorPixel = {px, py};
    st.step.cursor = CursorWithBar(context.Bars(), x, y);
    ShowNeighbourBands(st, context.View(), st.step.cursor);
    Cpp_ReinforcementLineList::TooltipText(x, y, st.step.cursor.longitudinalForce,
                                           st.step.cursor.transverseForce);
}

// The step ends whether or not a point was inserted, and the result tells which. Bands and markers
// therefore go before the bar is read.
bool ReinforcementTool::InsertPointClick(const ToolContext& context, double x, double y,
                                         bool typed) {
    s_State& st = *state_;
    if (!Running(st, context, CursorModeInsertReinforcementPoint)) return false;
    ViewInputHost* view = context.View();
    Cpp_ReinforcementLine* line = st.step.line;
    Cpp_ReinforcementPoint *a = st.step.before, *b = st.step.after;
    Erase(view, st.step.band1);
    Erase(view, st.step.band2);
    Marker(view, a);
    Marker(view, b);
    Point p{x, y, 0.0, 0.0};
    double bx = 0, by = 0;
    CmDialogBarReinforcementTool* bar = ReinforcementBarOf(context);
    // The bar's place is read into bx and by, so a click keeps its own x and y and takes only the
    // forces from the bar.
    const bool read = bar && bar->GetPointData(bx, by, p.longitudinalForce, p.transverseForce);
    // The segment may have changed since the step started: insert only while a still leads to b.
    const bool inserted = read && Contains(line, a) && a->NextPoint() == b;
    if (inserted) {
        if (typed) p.x = bx, p.y = by;
        // The old segment is erased before the new point goes in. The symbols come last because
        // erasing and filling the segments may have covered those of both neighbours.
        Segment(view, Record(a), Record(b), true);
        line->InsertPoint(a, p.x, p.y, p.longitudinalForce, p.transverseForce);
        line->NumberPoints();
        Segment(view, Record(a), p, false);
        Segment(view, p, Record(b), false);
        Symbol(view, Record(a), false);
        Symbol(view, p, false);
        Symbol(view, Record(b), false);
    }
    EndStep(st, context);
    return inserted;
}

void ReinforcementTool::CancelInsertTool(const ToolContext& context) {
    s_State& st = *state_;
    if (!Running(st, context, CursorModeInsertReinforcementPoint)) return;
    Marker(context.View(), st.step.before);
    Marker(context.View(), st.step.after);
    EndStep(st, context);
}

void ReinforcementTool::DrawToolFeedbackC(const ToolContext& context, platform::DeviceContext& dc) {
    s_State& st = *state_;
    if (!Running(st, context, CursorModeInsertReinforcementPoint)) return;
    const s_tagTypePointXY at = CursorWorld(st, context, true);
    RepaintNeighbourBands(st, context.Mapping().Conversions(), dc,
                          CursorWithBar(context.Bars(), at.x, at.y));
}

// The bar's force changes even when no insert step runs; the bands follow only while one does.
void ReinforcementTool::WheelChangeForceB(const ToolContext& context, int delta, bool transverse) {
    s_State& st = *state_;
    const Point bar = ChangeBarForce(st, context.Bars(), delta, transverse);
    if (!Running(st, context, CursorModeInsertReinforcementPoint)) return;
    st.step.cursor.longitudinalForce = bar.longitudinalForce;
    st.step.cursor.transverseForce = bar.transverseForce;
    ShowNeighbourBands(st, context.View(), st.step.cursor);
}

// Either neighbour may be null: an end point gets one band, the only point of a line none.
bool ReinforcementTool::StartDragPoint(const ToolContext& context, Cpp_ReinforcementLine* line,
                                       Cpp_ReinforcementPoint* point, int px, int py) {
    s_State& st = *state_;
    if (!Contains(line, point)) return false;
    StartStep(st, line, kGreyPen);
    st.step.point = point;
    st.step.before = line->GetPreviousPoint(point);
    st.step.after = point->NextPoint();
    st.step.cursorPixel = {px, py};
    // Starts at the point's own place, so a drop without any mouse move finds equal coordinates
    // and changes nothing.
    st.step.cursor = Record(point);
    context.SetCursorMode(CursorModeDragReinforcementPoint);
    ShowPrompt("\"Drag\" point to new location and left-click.");
    return true;
}

void ReinforcementTool::DragMove(const ToolContext& context, int px, int py, double x, double y) {
    s_State& st = *state_;
    if (!Running(st, context, CursorModeDragReinforcementPoint)) return;
    st.step.cursorPixel = {px, py};
    // The forces come from the point and not from the bar, because dragging changes only the
    // place.
    Point p = Record(st.step.point);
    p.x = x, p.y = y;
    st.step.cursor = p;
    ShowNeighbourBands(st, context.View(), p);
    Cpp_ReinforcementLineList::TooltipText(x, y, p.longitudinalForce, p.transverseForce);
}

// Drops the point at the place last shown, or at the bar's place when typed. A typed place that
// does not read leaves the step running; otherwise the step ends, and the result is true only when
// the point was moved.
bool ReinforcementTool::DragEnd(const ToolContext& context, bool typed) {
    s_State& st = *state_;
    if (!Running(st, context, CursorModeDragReinforcementPoint)) return false;
    double x = st.step.cursor.x, y = st.step.cursor.y;
    if (typed) {
        double l = 0, t = 0;
        CmDialogBarReinforcementTool* bar = ReinforcementBarOf(context);
        // The two forces are read only because the bar hands out all four values together; the
        // point keeps its own.
        if (!bar || !bar->GetPointData(x, y, l, t)) return false;
    }
    ViewInputHost* view = context.View();
    Erase(view, st.step.band1);
    Erase(view, st.step.band2);
    Cpp_ReinforcementLine* line = st.step.line;
    Cpp_ReinforcementPoint* point = st.step.point;
    const bool moved = (x != point->X() || y != point->Y()) && Contains(line, point) &&
                       MovePointAndRedraw(view, line, point, x, y);
    EndStep(st, context);
    return moved;
}

void ReinforcementTool::CancelDrag(const ToolContext& context) {
    s_State& st = *state_;
    if (!Running(st, context, CursorModeDragReinforcementPoint)) return;
    EndStep(st, context);
}

void ReinforcementTool::DrawToolFeedbackB(const ToolContext& context, platform::DeviceContext& dc) {
    s_State& st = *state_;
    if (!Running(st, context, CursorModeDragReinforcementPoint)) return;
    const s_tagTypePointXY at = CursorWorld(st, context, true);
    Point p = Record(st.step.point);
    p.x = at.x, p.y = at.y;
    RepaintNeighbourBands(st, context.Mapping().Conversions(), dc, p);
}

// ---------------------------------------------------------------------------------------------
// Single-point edits

bool ReinforcementTool::MovePointAndRedraw(ViewInputHost* view, Cpp_ReinforcementLine* line,
                                           Cpp_ReinforcementPoint* point, double x, double y) {
    s_State& st = *state_;
    if (!point) return false;
    // Without a line there is nothing to ask for the previous point, so the one remembered by the
    // running step is taken.
    Cpp_ReinforcementPoint* before = line ? line->GetPreviousPoint(point) : st.step.before;
    Cpp_ReinforcementPoint* after = point->NextPoint();
    Symbol(view, Record(point), true);
    if (before) Segment(view, Record(before), Record(point), true);
    if (after) Segment(view, Record(point), Record(after), true);
    // Everything above erases with the old place and everything below draws with the new one.
    // Setting the point earlier would erase the wrong pixels and leave the old segments on the
    // view.
    point->Set(x, y);
    if (before) Segment(view, Record(before), Record(point), false);
    if (after) Segment(view, Record(point), Record(after), false);
    Symbol(view, Record(point), false);
    return true;
}

// Two results are given. With only x changed from 10 to 12 the point is redrawn here, changed is
// true and false is returned. With a force changed from 100 to 120 both are true and nothing is
// drawn here.
bool ReinforcementTool::AssignPointValues(ToolDialogBars& bars, ViewInputHost* view,
                                          Cpp_ReinforcementLine* line,
                                          Cpp_ReinforcementPoint* point, bool& changed) {
    changed = false;
    CmDialogBarReinforcementTool* bar = ActiveReinforcementBar(bars);
    int number = 0;
    double x = 0, y = 0, longitudinal = 0, transverse = 0;
    // All the fields are read before anything is assigned, so one that does not read leaves the
    // line and the point as they were.
    if (!Contains(line, point) || !bar || !bar->GetLineNumber(number) ||
        !bar->GetPointData(x, y, longitudinal, transverse))
        return false;
    if (number != line->GetNumber()) {
        line->SetNumber(number);
        changed = true;
    }
    if (longitudinal == point->longitudinalForce && transverse == point->transverseForce) {
        if (x != point->X() || y != point->Y()) {
            MovePointAndRedraw(view, line, point, x, y);
            changed = true;
        }
        return false;
    }
    point->Set(x, y);
    point->longitudinalForce = longitudinal;
    point->transverseForce = transverse;
    changed = true;
    return true;
}

bool ReinforcementTool::WheelChangeSelectedForce(ToolDialogBars& bars, ViewInputHost* view,
                                                 Cpp_ReinforcementLine* line,
                                                 Cpp_ReinforcementPoint* point, int delta,
                                                 bool transverse) {
    s_State& st = *state_;
    if (!Contains(line, point)) return false;
    // The diagram drawn is that of the force being changed, whatever the display option says.
    const bool longitudinal = !transverse;
    Cpp_ReinforcementPoint* before = line->GetPreviousPoint(point);
    Cpp_ReinforcementPoint* after = point->NextPoint();
    // The segments on both sides depend on this point's force, so they are erased before the value
    // changes and drawn again after it.
    if (before) Segment(view, Record(before), Record(point), true, longitudinal);
    if (after) Segment(view, Record(point), Record(after), true, longitudinal);
    (transverse ? point->transverseForce : point->longitudinalForce) += Step(st, delta);
    // The bar gets the point's new values, so that it shows what the model now holds.
    if (CmDialogBarReinforcementTool* bar = ActiveReinforcementBar(bars))
        bar->SetForces(point->longitudinalForce, point->transverseForce);
    if (before) Segment(view, Record(before), Record(point), false, longitudinal);
    if (after) Segment(view, Record(point), Record(after), false, longitudinal);
    Symbol(view, Record(point), false);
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
const s_CursorModeRow kReinforcementToolSteps[] = {
    {36,
     36,
     "Reinforcement line entry",
     {R(ReinforcementClick), R(ReinforcementMove), R(ReinforcementEnter), R(ReinforcementEscape),
      R(ReinforcementBackspace), R(ReinforcementFinish)}},
    {85,
     85,
     "Add Point at End",
     {R(ReinforcementAddEndClick), R(ReinforcementAddEndMove), R(ReinforcementAddEndEnter),
      R(ReinforcementAddEndEscape), R(ReinforcementAddEndEscape), H}},
    {95,
     95,
     "Move (\"Drag\") Item",
     {R(ReinforcementDragDrop), R(ReinforcementDragMove), R(ReinforcementDragEnter),
      R(ReinforcementDragEscape), R(ReinforcementDragEscape), H}},
    {116,
     116,
     "Insert Point",
     {R(ReinforcementInsertClick), R(ReinforcementInsertMove), R(ReinforcementInsertEnter),
      R(ReinforcementInsertEscape), R(ReinforcementInsertEscape), H}},
    {135,
     135,
     "Split Line",
     {R(ReinforcementSplitClick), N, R(ReinforcementSplitClick), R(ReinforcementSplitEscape), H,
      H}},
};

}  // namespace

// The button on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kReinforcementToolButton[] = {
    {ID_ENTER_REINFORCEMENT_LINES, EditModeReinforcement, 130, "Re", "Reinforcement lines",
     "Enter reinforcement lines\nReinforcement lines", ID_REINFORCEMENT, 0},
};

ReinforcementTool::ReinforcementTool()
    : Tool(EditModeReinforcement, EditModeReinforcement, "Reinforcement", kReinforcementToolButton),
      LineTool(LINEKIND_REINFORCEMENT), state_(std::make_unique<s_State>()) {}
// Defined here, where s_State is a complete type; std::unique_ptr needs that to delete it.
ReinforcementTool::~ReinforcementTool() = default;

s_ToolInputs ReinforcementTool::Inputs(int) const {
    return {R(ReinforcementFirstClick), R(ReinforcementFirstEnter), R(ReinforcementIdleMove),
            R(ShowViewMenu)};
}

std::span<const s_CursorModeRow> ReinforcementTool::Steps() const {
    return kReinforcementToolSteps;
}

void ReinforcementTool::Reset(ToolContext& context) {
    // A reinforcement line being entered is dropped.
    if (ReinforcementTool::IsEnteringPoints()) {
        ReinforcementTool::EscapeInEntryTool(context);
        InvalidateViewWindow();
    }
    // So is a point step on a selected line; the options stay.
    const bool stepping = state_->step.line != nullptr;
    // The bands are not erased one by one: when a step was running the whole view is repainted
    // below, so the state can simply be replaced. Whether one ran has to be noted before this
    // line.
    state_->step = s_PointStep{};
    if (!stepping) return;
    ClearPromptBar();
    if (context.View()) context.View()->InvalidateView();
}

// Shift chooses the transverse force, otherwise the longitudinal one changes. An empty result says
// that this tool did not take the wheel step.
std::optional<bool> ReinforcementTool::Wheel(ToolContext& context, int cursorMode, int delta,
                                             bool shift, bool) {
    switch (cursorMode) {
    case CursorModeNone:
        ReinforcementTool::WheelChangeForceC(context.Bars(), delta, shift);
        return true;
    case CursorModeReinforcementLineEntry:
        // During an entry the wheel changes a force only while the view has wheel editing on;
        // otherwise the step is left to others.
        if (!context.View() || !context.View()->WheelEditingOn()) return std::nullopt;
        ReinforcementTool::WheelChangeForceA(context, delta, shift);
        return true;
    case CursorModeInsertReinforcementPoint:
        if (!context.View() || !context.View()->WheelEditingOn()) return std::nullopt;
        ReinforcementTool::WheelChangeForceB(context, delta, shift);
        return true;
    default: return std::nullopt;
    }
}

std::optional<bool> ReinforcementTool::Delete(ToolContext& context, int cursorMode) {
    // An empty result leaves the key to others; in the entry mode it takes back the last point
    // instead.
    if (cursorMode != CursorModeReinforcementLineEntry) return std::nullopt;
    ReinforcementTool::DeleteKeyInTool(context);
    return true;
}

void ReinforcementTool::EntryPointToBar(ToolContext& context, const s_tagTypePointXY& point) {
    context.Bars().reinforcement.SetPoint(point.x, point.y);
}

// Enter makes the reinforcement line of the tool's own entry; the right button does nothing.
void ReinforcementTool::EntryEnter(s_InputCall& call) { ReinforcementFinish(call); }

bool ReinforcementTool::PauseForZoom(ToolContext& context, int cursorMode) {
    if (cursorMode != CursorModeReinforcementLineEntry) return false;
    // A line entry that runs beside the tool may have a rubber band of its own, so both are taken
    // off before the zoom.
    if (LineEntry* entry = RunningLineEntry(context)) entry->EraseEnterRubberBand();
    ReinforcementTool::SaveToolModeForZoom(context.View());
    return true;
}

void ReinforcementTool::Prompt(const s_ToolPrompt& prompt) const {
    SetStatusTextFromId(prompt.view, 1320);
}

int ReinforcementTool::Bar(int) const { return BarReinforcement; }

void ReinforcementTool::Chosen(ToolContext& context, int editMode) {
    // The prompt follows even when the start gave up early, for example after the box for the
    // largest force was declined.
    ReinforcementTool::StartEntryTool(context);
    ShowToolPrompt(context, editMode);
}
