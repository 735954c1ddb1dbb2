/*
 * Edits the points of an existing line: adding at an end, inserting on a segment, dragging a point
 * or segment, and deleting. A Start method checks its input, resets state_, takes the context
 * through BeginStep and sets the running tool; mouse moves then shift only an XOR band, and the
 * line changes on completion. Steps finish or cancel through EndLineTool, which clears the tool
 * and may run a hook. Old figures are erased before coordinates change and new ones drawn
 * afterwards. Painting, zooming and cancelling dispatch on the running tool, while deletions use a
 * temporary LineTool and leave a running step alone.
 */
#include "editing/input/line_point_tools.h"

#include "core/cursor_mode.h"
#include "core/geometry.h"
#include "core/selection_marks.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/line_tool_state.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_selection.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "graphics/line.h"
#include "graphics/point_symbols.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "model/program_state.h"
#include "registry/view_preparations.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace line_tool {

// Walks from the first point, remembering the one just passed. In A, B, C, asking for B gives A
// and C, and asking for A gives null and B. A null or foreign point matches nothing: the result is
// false and both neighbours are null.
bool FindNeighboursOfPoint(const Cpp_Line& line, const Cpp_PointXY* point, Cpp_PointXY*& before,
                           Cpp_PointXY*& after) {
    before = after = nullptr;
    Cpp_PointXY* previous = nullptr;
    for (Cpp_PointXY* p = line.FirstPoint(); p; p = p->Next()) {
        if (p == point) {
            before = previous;
            after = p->Next();
            return true;
        }
        previous = p;
    }
    return false;
}

bool FindNeighboursOfSegment(const Cpp_Line& line, const Cpp_PointXY* start, Cpp_PointXY*& before,
                             Cpp_PointXY*& after) {
    Cpp_PointXY* next = nullptr;
    // The last point starts no segment, so it fails like a point outside the line. In A, B, C, D a
    // segment starting at B has the neighbours A and D.
    if (!FindNeighboursOfPoint(line, start, before, next) || !next) {
        before = after = nullptr;
        return false;
    }
    after = next->Next();
    return true;
}

// Used in pairs: a step marks a point with one call and unmarks it with a second at the same
// coordinates, so the point must not move in between. A null point is ignored.
void ToggleEditMarker(const RenderContext& rc, const Cpp_PointXY* p) {
    if (p) DrawPointMark(rc, p->X(), p->Y());
}

}  // namespace line_tool

using namespace line_tool;

namespace {

constexpr int kMargin = 24;  // room around a figure for pens and symbols

// Runs the draw with a one-pixel XOR pen of the colour, the previous pen and mode restored after.
template <typename Draw>
void WithXorPen(platform::DeviceContext& dc, platform::ColorRef colour, Draw&& draw) {
    const platform::Pen old = dc.SetPen(platform::Pen{platform::PenStyle::Solid, 1, colour});
    const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::XorPen);
    draw();
    dc.SetRop2(oldOp);
    dc.SetPen(old);
}
void Line(platform::DeviceContext& dc, s_PixelPoint a, s_PixelPoint b) {
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
}

// Indexed by kind minus 1, so the order must follow the line kinds. The -1 stands where kDragModes
// has the reinforcement mode: there is no such step for that kind, and StartAddPointAtEnd tests
// for it.
constexpr int kAddAtEndModes[] = {CursorModeAddPointConstructionLine,
                                  CursorModeAddPointProfileLine,
                                  CursorModeAddPointPiezometricLine,
                                  CursorModeAddPointSlopeLine,
                                  -1,
                                  CursorModeAddPointNoncircular,
                                  CursorModeAddPointTangentLine};
constexpr int kDragModes[] = {CursorModeDragConstructionPoint,  CursorModeDragProfilePoint,
                              CursorModeDragPiezometricPoint,   CursorModeDragSlopePoint,
                              CursorModeDragReinforcementPoint, CursorModeDragNoncircularPoint,
                              CursorModeDragTangentPoint};
// Same order as the tables above. The -1 is not reached, since StartInsertPointOnSegment turns
// reinforcement lines away first.
constexpr int kInsertModes[] = {CursorModeInsertConstructionPoint,
                                CursorModeInsertProfilePoint,
                                CursorModeInsertPiezometricPoint,
                                CursorModeInsertSlopePoint,
                                -1,
                                CursorModeInsertNoncircularPoint,
                                CursorModeInsertTangentPoint};
// Runs parallel to kDragModes; StartDragPoint reads both with the same index.
constexpr const char* kDragPrompts[] = {
    "Drag construction line point to new location and left-click; Escape to cancel.",
    "Drag profile line point to new location and left-click; Escape to cancel.",
    "Drag piezometric point to new location and left-click; Escape to cancel.",
    "Drag slope point to new location and left-click; Escape to cancel.",
    "Drag reinforcement point to new location and left-click; Escape to cancel.",
    "Drag slip surface point to new location and left-click; Escape to cancel.",
    "Drag tangent line point to new location and left-click; Escape to cancel.",
};

// Guards the lookups in the tables above: kind 1 reads index 0 and kind 7 reads index 6.
bool KnownKind(int kind) { return kind >= 1 && kind <= 7; }

// The line tools of the program, for the view's painting and the program-wide reset.
template <typename Each>
void ForEachProgramLineTool(Each&& each) {
    for (Tool* tool : AllTools())
        if (auto* lines = dynamic_cast<LineTool*>(tool)) each(*lines);
}

void DrawLineToolFigures(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    ForEachProgramLineTool([&](LineTool& tool) { tool.DrawStepFigures(rc); });
}

void ClearProgramLineTools() {
    ForEachProgramLineTool([](LineTool& tool) { tool.ClearLineTool(); });
}

// Registers the program-wide reset during static initialisation; nothing needs the value.
const bool g_linePointToolsResetAdded = (AddProgramStateReset(&ClearProgramLineTools), true);

}  // namespace

// ---------------------------------------------------------------------------------------------
// The step's context and its drawing.

void LineTool::BeginStep(const ToolContext& context) {
    // Must come after state_ has been reset, or the reset would wipe these pointers. The objects
    // behind them have to outlive the step; only the context is copied.
    state_.view = context.View();
    state_.mapping = &context.Mapping().View();
    state_.cursor = &context.Cursor();
    state_.selection = &context.Selection();
    state_.context = std::make_shared<const ToolContext>(context);
}

void LineTool::SetStepMode(int mode) const {
    // The temporary tools that delete points have no cursor, so a missing one is simply passed
    // over.
    if (state_.cursor) state_.cursor->Set(mode);
}

int LineTool::StepMode() const { return state_.cursor ? state_.cursor->Mode() : CursorModeNone; }

s_PixelPoint LineTool::EditPixel(double x, double y) const {
    if (!state_.mapping) return {};
    return ToolMapping(*state_.mapping).ToDevice({x, y});
}
s_PixelPoint LineTool::EditPixel(const Cpp_PointXY* p) const { return EditPixel(p->X(), p->Y()); }

s_tagTypePointXY LineTool::EditWorld(int px, int py) const {
    if (!state_.mapping) return {};
    return ToolMapping(*state_.mapping).ToWorld({px, py});
}

// The touched pixels must take in everything the draw function paints, since they decide the area
// handed to the overlay. An empty list means the whole client area. Without a view nothing is
// drawn, and the callers still change the line.
void LineTool::DrawEdit(std::initializer_list<s_PixelPoint> touched,
                        const std::function<void(const RenderContext&)>& draw) const {
    ViewInputHost* view = state_.view;
    if (!view) return;
    if (touched.size() == 0) {
        DrawOnOverlay(*view, view->ClientRect(), draw);
        return;
    }
    // Starts from a real point so that the minimum and maximum need no artificial limits. Pixels
    // (100,50) and (140,90) give the rectangle 76, 26, 165, 115 with the margin and the extra
    // pixel.
    platform::DeviceRect r{touched.begin()->x, touched.begin()->y, touched.begin()->x,
                           touched.begin()->y};
    for (const s_PixelPoint& p : touched) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    DrawOnOverlay(
        *view, {r.left - kMargin, r.top - kMargin, r.right + kMargin + 1, r.bottom + kMargin + 1},
        draw);
}

void LineTool::DrawEditWhole(const std::function<void(const RenderContext&)>& draw) const {
    DrawEdit({}, draw);
}

void LineTool::XorEditBand(platform::DeviceContext& dc, const Cpp_PointXY* p1, s_PixelPoint pixel,
                           const Cpp_PointXY* p2) const {
    WithXorPen(dc, state_.pen, [&] {
        // A null neighbour leaves out its leg, so an end point of the line gets a band with one
        // leg only.
        if (p1) Line(dc, EditPixel(p1), pixel);
        if (p2) Line(dc, pixel, EditPixel(p2));
    });
}

void LineTool::XorEditSegmentBand(platform::DeviceContext& dc, const Cpp_PointXY* p1,
                                  s_PixelPoint a, s_PixelPoint b, const Cpp_PointXY* p2) const {
    WithXorPen(dc, state_.pen, [&] {
        if (p1) Line(dc, EditPixel(p1), a);
        Line(dc, a, b);
        if (p2) Line(dc, b, EditPixel(p2));
    });
}

void LineTool::XorEditSegment(platform::DeviceContext& dc, s_PixelPoint a, s_PixelPoint b) const {
    WithXorPen(dc, state_.pen, [&] { Line(dc, a, b); });
}

void LineTool::DrawEditSegment(platform::DeviceContext& dc, s_PixelPoint a, s_PixelPoint b,
                               bool erase) const {
    const s_DrawAttributesType& at = state_.attributes;
    const platform::ColorRef colour = erase ? dc.GetBkColor() : at.lineColour.RGBColor();
    const platform::Pen old =
        dc.SetPen(platform::Pen{platform::PenStyle::Solid, at.lineWidth.DeviceWidth(dc), colour});
    // Set explicitly so that the segment replaces the pixels below it whatever mode the device
    // context was in; both mode and pen are put back.
    const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::CopyPen);
    Line(dc, a, b);
    dc.SetRop2(oldOp);
    dc.SetPen(old);
}

void LineTool::DrawEditSegments(platform::DeviceContext& dc,
                                std::initializer_list<const Cpp_PointXY*> points,
                                bool erase) const {
    const Cpp_PointXY* previous = nullptr;
    bool first = true;
    for (const Cpp_PointXY* p : points) {
        // A null entry breaks the chain. With null, B, C only B-C is drawn, which lets callers
        // pass the neighbours of an end point unchecked.
        if (!first && previous && p) DrawEditSegment(dc, EditPixel(previous), EditPixel(p), erase);
        previous = p;
        first = false;
    }
}

void LineTool::DrawEditSymbol(const RenderContext& rc, double x, double y, bool erase) const {
    const s_DrawAttributesType& a = state_.attributes;
    if (erase) {
        EraseSymbol(rc, x, y, a.pointPenWidth, a.markerSize, a.symbolStyle);
    } else {
        DrawWithAttributes(rc, x, y, a.pointPenWidth, a.pointColour, a.markerSize, a.symbolStyle);
    }
}

void LineTool::RestoreLineToolPrompts() const {
    // Relies on EndLineTool leaving the context in place, as the callers end the tool first and
    // then come here.
    if (state_.context) {
        ShowPromptAtRest(*state_.context);
    } else {
        ClearPromptBar();
        ClearToolTip();
    }
}

void LineTool::EndLineTool() {
    // Kept for the hook test below, since the state is cleared before the hook runs.
    const Cpp_Line* line = state_.line;
    state_.tool = e_Tool::None;
    state_.line = nullptr;
    state_.point = state_.before = state_.after = state_.endPoint = nullptr;
    state_.kind = 0;
    SetStepMode(CursorModeNone);
    // The hook is taken out before it runs, so it fires at most once and may itself register
    // another or start a new step. A hook for a different line is dropped without running.
    const s_EndHook hook = std::exchange(endHook_, s_EndHook{});
    if (hook.run && line && hook.line == line) hook.run();
}

// The band of the running tool, in XOR (drawn again it is gone).
void LineTool::PointToolBandOn(platform::DeviceContext& dc) const {
    const s_State& s = state_;
    switch (s.tool) {
    case e_Tool::AddAtEnd: XorEditBand(dc, s.endPoint, s.bandEnd, nullptr); break;
    case e_Tool::Insert:
    case e_Tool::DragPoint: XorEditBand(dc, s.before, s.bandEnd, s.after); break;
    case e_Tool::DragSegment: XorEditSegmentBand(dc, s.before, s.end1, s.end2, s.after); break;
    default: break;
    }
}
void LineTool::PointToolBand() const {
    const s_State& s = state_;
    // A missing neighbour stands in as the band end, a pixel already within the area, so it does
    // not stretch the rectangle towards some unrelated place.
    const s_PixelPoint none = s.bandEnd;
    const s_PixelPoint b = s.before ? EditPixel(s.before) : none;
    const s_PixelPoint a = s.after ? EditPixel(s.after) : none;
    const s_PixelPoint e = s.endPoint ? EditPixel(s.endPoint) : none;
    const auto band = [this](const RenderContext& rc) { PointToolBandOn(rc.Dc()); };
    if (s.tool == e_Tool::DragSegment) {
        DrawEdit({b, a, s.end1, s.end2}, band);
    } else {
        DrawEdit({b, a, e, s.bandEnd}, band);
    }
}

Cpp_PointXY* LineTool::EditedSegmentStart() const {
    // In these two steps the point before is the start of the edited segment. In the drag steps it
    // is merely a neighbour, hence null.
    return state_.tool == e_Tool::Insert || state_.tool == e_Tool::Split ? state_.before : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Add a point at an end.

bool LineTool::StartAddPointAtEnd(const ToolContext& context, Cpp_Line* line, Cpp_PointXY* endPoint,
                                  int kind, const s_DrawAttributesType& attributes) {
    // Checked before the state is reset, so a refused start changes nothing.
    if (!line || !endPoint || !line->ContainsPoint(endPoint)) return false;
    s_State& s = state_;
    s = s_State{};
    BeginStep(context);
    s.attributes = attributes;
    s.pen = kGreenBand;
    // Decides on which side of the end the new point goes. In a line of one point that point is
    // also the first, so the new one goes in front.
    s.addBefore = endPoint == line->FirstPoint();
    s.endPoint = endPoint;
    s.line = line;
    s.kind = kind;
    s.tool = e_Tool::AddAtEnd;
    // The band starts at the cursor where it is now.
    int cx = 0, cy = 0;
    GetZoomAnchor(context, cx, cy);
    s.bandEnd = s.mouse = {cx, cy};
    s.bandWorld = EditWorld(cx, cy);
    const s_PixelPoint end = EditPixel(endPoint);
    // The mark and the first band appear together; AddPointAtEnd or CancelAddPointAtEnd takes both
    // off again.
    DrawEdit({end, s.bandEnd}, [&](const RenderContext& rc) {
        ToggleEditMarker(rc, endPoint);
        PointToolBandOn(rc.Dc());
    });
    // A kind without its own mode leaves the cursor mode as it was.
    if (KnownKind(kind) && kAddAtEndModes[kind - 1] > 0) SetStepMode(kAddAtEndModes[kind - 1]);
    ShowPrompt("Place cursor at point being inserted and left-click /or/ type coordinates and "
               "press enter key; Escape to cancel");
    SetStatusText(true, "Left-click to add new point at end of line.");
    return true;
}

bool LineTool::AddPointAtEndMouseMove(int bandX, int bandY, double x, double y) {
    if (state_.tool != e_Tool::AddAtEnd) return false;
    // Erases at the old end; the band end may change only between this call and the next.
    PointToolBand();
    state_.bandEnd = {bandX, bandY};
    state_.bandWorld = {x, y};
    PointToolBand();
    SetCoordinateToolTip(x, y);
    return true;
}

bool LineTool::AddPointAtEnd(double x, double y) {
    s_State& s = state_;
    if (s.tool != e_Tool::AddAtEnd) return false;
    PointToolBand();  // erased
    Cpp_Line* line = s.line;
    Cpp_PointXY* end = s.endPoint;
    Cpp_PointXY* added =
        s.addBefore ? line->InsertPointAfter(nullptr, x, y) : line->InsertPointAfter(end, x, y);
    line->ClearSlopeCache();
    DrawEdit({EditPixel(end), EditPixel(added)}, [&](const RenderContext& rc) {
        DrawEditSegments(rc.Dc(), {end, added});
        DrawEditSymbol(rc, x, y);
        // The second toggle takes off the mark set when the step started.
        ToggleEditMarker(rc, end);
    });
    // Renumbers the whole line, because a point put in front shifts the number of every point
    // behind it.
    line->NumberPoints();
    EndLineTool();
    RestoreLineToolPrompts();
    return true;
}

void LineTool::CancelAddPointAtEnd() {
    s_State& s = state_;
    if (s.tool != e_Tool::AddAtEnd) return;
    Cpp_PointXY* end = s.endPoint;
    // Band and mark are both still on the view, so drawing each once more removes them; the line
    // itself was not touched.
    DrawEdit({EditPixel(end), s.bandEnd}, [&](const RenderContext& rc) {
        PointToolBandOn(rc.Dc());
        ToggleEditMarker(rc, end);
    });
    EndLineTool();
    RestoreLineToolPrompts();
}

void LineTool::RedrawAddPointRubberBand(platform::DeviceContext& dc) {
    // Meant for a freshly painted surface, where the band is gone and one XOR pass brings it back.
    if (state_.tool == e_Tool::AddAtEnd) PointToolBandOn(dc);
}

// ---------------------------------------------------------------------------------------------
// Insert a point on a segment.

bool LineTool::StartInsertPointOnSegment(const ToolContext& context, Cpp_Line* line,
                                         Cpp_PointXY* segmentStart, int kind,
                                         const s_DrawAttributesType& attributes) {
    if (kind == LINEKIND_REINFORCEMENT) return false;
    // The start must have a follower, since the new point goes between the two.
    if (!line || !segmentStart || !line->ContainsPoint(segmentStart) || !segmentStart->Next())
        return false;
    s_State& s = state_;
    s = s_State{};
    BeginStep(context);
    s.attributes = attributes;
    s.pen = kGreenBand;
    s.before = segmentStart;
    s.after = segmentStart->Next();
    s.line = line;
    s.kind = kind;
    s.tool = e_Tool::Insert;
    // No cursor position is known yet, so there is no band. The flag keeps the first mouse move,
    // or an early end, from erasing a band that was not drawn, which in XOR would draw it.
    s.bandNotDrawn = true;
    DrawEdit({EditPixel(s.before), EditPixel(s.after)}, [&](const RenderContext& rc) {
        ToggleEditMarker(rc, s.before);
        ToggleEditMarker(rc, s.after);
    });
    if (KnownKind(kind)) SetStepMode(kInsertModes[kind - 1]);
    ShowPrompt("Place cursor at point being inserted and left-click.");
    return true;
}

bool LineTool::InsertMouseMove(int bandX, int bandY, double x, double y) {
    s_State& s = state_;
    if (s.tool != e_Tool::Insert) return false;
    // The first move only clears the flag; later ones erase the previous band first.
    if (s.bandNotDrawn) {
        s.bandNotDrawn = false;
    } else {
        PointToolBand();
    }
    s.bandEnd = {bandX, bandY};
    s.bandWorld = {x, y};
    PointToolBand();
    SetCoordinateToolTip(x, y);
    return true;
}

bool LineTool::CompleteInsertOnSegment(double x, double y, bool link) {
    s_State& s = state_;
    if (s.tool != e_Tool::Insert) return false;
    if (!s.bandNotDrawn) PointToolBand();  // erased
    Cpp_PointXY* before = s.before;
    Cpp_PointXY* after = s.after;
    const s_PixelPoint at = EditPixel(x, y);
    // The old segment is painted out before the two new ones are drawn, otherwise it would remain
    // visible wherever the new point lies off it.
    DrawEdit({EditPixel(before), EditPixel(after), at}, [&](const RenderContext& rc) {
        DrawEditSegments(rc.Dc(), {before, after}, true);
    });
    // Without link the view shows the new point but the line keeps its points.
    if (link) {
        s.line->InsertPointAfter(before, x, y);
        s.line->ClearSlopeCache();
        s.line->NumberPoints();
    }
    DrawEdit({EditPixel(before), EditPixel(after), at}, [&](const RenderContext& rc) {
        DrawEditSegment(rc.Dc(), EditPixel(before), at);
        DrawEditSegment(rc.Dc(), at, EditPixel(after));
        // Symbols come after the segments so that the lines do not run across them.
        DrawEditSymbol(rc, before->X(), before->Y());
        DrawEditSymbol(rc, after->X(), after->Y());
        DrawEditSymbol(rc, x, y);
    });
    EndLineTool();
    ClearPromptBar();
    ClearToolTip();
    return true;
}

void LineTool::EndEditRubberBand() {
    s_State& s = state_;
    if (s.tool != e_Tool::Insert) return;
    Cpp_PointXY* before = s.before;
    Cpp_PointXY* after = s.after;
    DrawEdit({EditPixel(before), EditPixel(after), s.bandEnd}, [&](const RenderContext& rc) {
        // Only the band needs erasing, and only if a mouse move has drawn it; the segment stayed
        // on the view throughout.
        if (!s.bandNotDrawn) PointToolBandOn(rc.Dc());
    });
    EndLineTool();
    RestoreLineToolPrompts();
}

void LineTool::RedrawEditRubberBand(platform::DeviceContext& dc) {
    if (state_.tool == e_Tool::Insert && !state_.bandNotDrawn) PointToolBandOn(dc);
}

// ---------------------------------------------------------------------------------------------
// Drag a point.

bool LineTool::StartDragPoint(const ToolContext& context, Cpp_Line* line, int kind, int px, int py,
                              Cpp_PointXY* point, const s_DrawAttributesType& attributes) {
    // The kind must be known because it indexes the mode and prompt tables below without a further
    // test.
    if (!KnownKind(kind) || !line || !point) return false;
    s_State& s = state_;
    s = s_State{};
    BeginStep(context);
    if (!FindNeighboursOfPoint(*line, point, s.before, s.after)) return false;
    s.attributes = attributes;
    s.pen = kGreyBand;
    s.point = point;
    s.line = line;
    s.kind = kind;
    s.tool = e_Tool::DragPoint;
    line->ClearSlopeCache();
    s.bandEnd = s.mouse = {px, py};
    s.bandWorld = EditWorld(px, py);
    // The band runs from the neighbours to the pressed pixel. The point keeps its coordinates, and
    // its old segments stay on the view, until the drop.
    PointToolBand();
    SetStepMode(kDragModes[kind - 1]);
    ShowPrompt(kDragPrompts[kind - 1]);
    return true;
}

bool LineTool::SetDragPosition(int mouseX, int mouseY, int bandX, int bandY, double x, double y) {
    s_State& s = state_;
    if (s.tool != e_Tool::DragPoint) return false;
    PointToolBand();
    s.bandEnd = {bandX, bandY};
    PointToolBand();
    SetCoordinateToolTip(x, y);
    // The mouse pixel is kept beside the band position so that a repaint can work out the position
    // again.
    s.mouse = {mouseX, mouseY};
    s.bandWorld = {x, y};
    return true;
}

bool LineTool::DropDraggedPoint(double x, double y, bool useGiven) {
    s_State& s = state_;
    if (s.tool != e_Tool::DragPoint) return false;
    PointToolBand();  // erased
    Cpp_PointXY* point = s.point;
    Cpp_PointXY* before = s.before;
    Cpp_PointXY* after = s.after;
    // With useGiven the caller's coordinates count; otherwise the point goes to the world position
    // of the last band.
    const s_tagTypePointXY to = useGiven ? s_tagTypePointXY{x, y} : s.bandWorld;
    const s_PixelPoint from = EditPixel(point);
    // Must run while the point still has its old coordinates, since both the area and the erasing
    // are worked out from them. A missing neighbour stands in as the point itself.
    DrawEdit({from, before ? EditPixel(before) : from, after ? EditPixel(after) : from},
             [&](const RenderContext& rc) {
                 DrawEditSymbol(rc, point->X(), point->Y(), true);
                 DrawEditSegments(rc.Dc(), {before, point, after}, true);
             });
    point->SetX(to.x);
    point->SetY(to.y);
    s.line->ClearSlopeCache();
    const s_PixelPoint moved = EditPixel(point);
    DrawEdit({moved, before ? EditPixel(before) : moved, after ? EditPixel(after) : moved},
             [&](const RenderContext& rc) {
                 DrawEditSegments(rc.Dc(), {before, point, after});
                 // Painting out the old segments also cut into the neighbours' symbols, so these
                 // are drawn again.
                 if (before) DrawEditSymbol(rc, before->X(), before->Y());
                 if (after) DrawEditSymbol(rc, after->X(), after->Y());
                 DrawEditSymbol(rc, point->X(), point->Y());
             });
    EndLineTool();
    ClearPromptBar();
    ClearToolTip();
    return true;
}

bool LineTool::CancelDragPoint() {
    s_State& s = state_;
    if (s.tool != e_Tool::DragPoint) return false;
    Cpp_PointXY* point = s.point;
    // The point has not moved, so there are no coordinates to put back.
    PointToolBand();  // erased
    DrawEdit({EditPixel(point)}, [&](const RenderContext& rc) { ToggleEditMarker(rc, point); });
    EndLineTool();
    RestoreLineToolPrompts();
    return true;
}

void LineTool::RedrawDragRubberBand(platform::DeviceContext& dc) {
    s_State& s = state_;
    if (s.tool != e_Tool::DragPoint) return;
    // The same mouse pixel may mean another world point after a change of scale. It is converted
    // and snapped again, and band and tool tip follow only if the result differs.
    s_tagTypePointXY at = EditWorld(s.mouse.x, s.mouse.y);
    if (s.mapping) ToolSnapper(ToolMapping(*s.mapping)).SnapMove(at, false);
    if (at.x != s.bandWorld.x || at.y != s.bandWorld.y) {
        s.bandEnd = EditPixel(at.x, at.y);
        s.bandWorld = at;
        SetCoordinateToolTip(at.x, at.y);
    }
    PointToolBandOn(dc);
}

// ---------------------------------------------------------------------------------------------
// Drag a segment.

bool LineTool::StartDragSegment(const ToolContext& context, Cpp_Line* line, int px, int py,
                                Cpp_PointXY* segmentStart, const s_DrawAttributesType& attributes) {
    if (!line || !segmentStart) return false;
    s_State& s = state_;
    s = s_State{};
    BeginStep(context);
    if (!FindNeighboursOfSegment(*line, segmentStart, s.before, s.after)) return false;
    s.attributes = attributes;
    s.pen = kGreyBand;
    // Only the start is stored; drop and cancel find the other end with Next, so the two points
    // must stay adjacent while the step runs.
    s.point = segmentStart;
    s.line = line;
    s.tool = e_Tool::DragSegment;
    SetStepMode(CursorModeDragSegment);
    Cpp_PointXY* p1 = segmentStart;
    Cpp_PointXY* p2 = segmentStart->Next();
    DrawEdit({EditPixel(p1), EditPixel(p2)}, [&](const RenderContext& rc) {
        ToggleEditMarker(rc, p1);
        ToggleEditMarker(rc, p2);
    });
    // The segment is shifted to pass through the grab point: both ends move by the offset of
    // the grab point from its foot on the segment.
    const s_tagTypePointXY grab = EditWorld(px, py);
    const double dx = p2->X() - p1->X(), dy = p2->Y() - p1->Y();
    const double length2 = dx * dx + dy * dy;
    // With ends (0,0) and (10,0) and a grab at (4,1), t is 40/100 = 0.4, the foot is (4,0) and the
    // ends move to (0,1) and (10,1). Two coinciding ends would divide by zero, so t is then 0.
    double t = length2 > 0 ? ((grab.x - p1->X()) * dx + (grab.y - p1->Y()) * dy) / length2 : 0;
    // Keeps the foot on the segment. For a grab at (12,0) in the same example t drops from 1.2 to
    // 1, and the ends become (2,0) and (12,0).
    t = std::clamp(t, 0.0, 1.0);
    const double fx = p1->X() + t * dx, fy = p1->Y() + t * dy;
    const s_PixelPoint e1 = EditPixel(grab.x + p1->X() - fx, grab.y + p1->Y() - fy);
    const s_PixelPoint e2 = EditPixel(grab.x + p2->X() - fx, grab.y + p2->Y() - fy);
    s.end1 = e1;
    s.end2 = e2;
    // Fixed pixel offsets from the cursor keep the segment's length and direction during the drag.
    // An end at (60,70) with the cursor at (100,80) has the offset (-40,-10); with the cursor at
    // (110,85) it lies at (70,75).
    s.offset1 = {e1.x - px, e1.y - py};
    s.offset2 = {e2.x - px, e2.y - py};
    s.bandEnd = {px, py};
    PointToolBand();
    return true;
}

bool LineTool::DragSegmentMouseMove(int px, int py) {
    s_State& s = state_;
    if (s.tool != e_Tool::DragSegment) return false;
    PointToolBand();
    s.end1 = {px + s.offset1.x, py + s.offset1.y};
    s.end2 = {px + s.offset2.x, py + s.offset2.y};
    // The band's legs do not use this pixel, but PointToolBand falls back on it when a neighbour
    // is missing.
    s.bandEnd = {px, py};
    PointToolBand();
    return true;
}

bool LineTool::DropDraggedSegment() {
    s_State& s = state_;
    if (s.tool != e_Tool::DragSegment) return false;
    PointToolBand();  // erased
    Cpp_PointXY* p1 = s.point;
    Cpp_PointXY* p2 = p1->Next();
    Cpp_PointXY* before = s.before;
    Cpp_PointXY* after = s.after;
    const s_PixelPoint old1 = EditPixel(p1), old2 = EditPixel(p2);
    // Erases the segment and its adjoining legs from the old coordinates, before the ends are
    // moved below.
    DrawEdit({old1, old2, before ? EditPixel(before) : old1, after ? EditPixel(after) : old2},
             [&](const RenderContext& rc) {
                 DrawEditSymbol(rc, p1->X(), p1->Y(), true);
                 DrawEditSymbol(rc, p2->X(), p2->Y(), true);
                 DrawEditSegments(rc.Dc(), {before, p1, p2, after}, true);
             });
    // The ends are read back from the band's pixels, so their new coordinates are as fine as one
    // pixel at the current scale.
    const s_tagTypePointXY to1 = EditWorld(s.end1.x, s.end1.y);
    const s_tagTypePointXY to2 = EditWorld(s.end2.x, s.end2.y);
    p1->SetX(to1.x);
    p1->SetY(to1.y);
    p2->SetX(to2.x);
    p2->SetY(to2.y);
    s.line->ClearSlopeCache();
    // Computed again after the move, so that the redraw covers the new place.
    const s_PixelPoint new1 = EditPixel(p1), new2 = EditPixel(p2);
    DrawEdit({new1, new2, before ? EditPixel(before) : new1, after ? EditPixel(after) : new2},
             [&](const RenderContext& rc) {
                 DrawEditSegments(rc.Dc(), {before, p1, p2, after});
                 if (before) DrawEditSymbol(rc, before->X(), before->Y());
                 if (after) DrawEditSymbol(rc, after->X(), after->Y());
                 DrawEditSymbol(rc, p1->X(), p1->Y());
                 DrawEditSymbol(rc, p2->X(), p2->Y());
                 ToggleEditMarker(rc, p1);
                 ToggleEditMarker(rc, p2);
             });
    EndLineTool();
    return true;
}

bool LineTool::CancelDragSegment() {
    s_State& s = state_;
    if (s.tool != e_Tool::DragSegment) return false;
    PointToolBand();  // erased
    Cpp_PointXY* p1 = s.point;
    Cpp_PointXY* p2 = p1->Next();
    // The ends still have their starting coordinates, so this second toggle falls exactly on the
    // marks from StartDragSegment.
    DrawEdit({EditPixel(p1), EditPixel(p2)}, [&](const RenderContext& rc) {
        ToggleEditMarker(rc, p1);
        ToggleEditMarker(rc, p2);
    });
    EndLineTool();
    RestoreLineToolPrompts();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Deleting.

void LineTool::DrawOn(ViewInputHost* view, const s_DrawAttributesType& attributes) {
    // Sets only what drawing needs. There is no cursor or context, so such a tool cannot run a
    // step.
    state_.view = view;
    state_.mapping = view ? &view->Mapping() : nullptr;
    state_.attributes = attributes;
}

bool LineTool::DeletePoint(ViewInputHost* view, const s_DrawAttributesType& attributes,
                           Cpp_Line* line, Cpp_PointXY* point) {
    // A local tool carries the drawing state, so a step running in one of the program's own tools
    // is not disturbed.
    LineTool tool(0);
    tool.DrawOn(view, attributes);
    return tool.DeleteDrawnPoint(line, point);
}

bool LineTool::DeleteSegment(ViewInputHost* view, const s_DrawAttributesType& attributes,
                             Cpp_Line* line, Cpp_PointXY* segmentStart) {
    LineTool tool(0);
    tool.DrawOn(view, attributes);
    return tool.DeleteDrawnSegment(line, segmentStart);
}

bool LineTool::EraseInWindow(ViewInputHost* view, const s_DrawAttributesType& attributes,
                             Cpp_Line* line) {
    LineTool tool(0);
    tool.DrawOn(view, attributes);
    return tool.EraseDrawnLine(line);
}

bool LineTool::DeleteDrawnPoint(Cpp_Line* line, Cpp_PointXY* point) {
    Cpp_PointXY* before = nullptr;
    Cpp_PointXY* after = nullptr;
    if (!line || !FindNeighboursOfPoint(*line, point, before, after)) return false;
    const s_PixelPoint at = EditPixel(point);
    // Drawn before the removal, since the figures are worked out from the point itself. Deleting B
    // from A, B, C erases A-B and B-C, then draws A-C and the symbols of A and C.
    DrawEdit({at, before ? EditPixel(before) : at, after ? EditPixel(after) : at},
             [&](const RenderContext& rc) {
                 ToggleEditMarker(rc, point);
                 DrawEditSymbol(rc, point->X(), point->Y(), true);
                 DrawEditSegments(rc.Dc(), {before, point, after}, true);
                 // An end point has one neighbour at most, so nothing is joined.
                 if (before && after) DrawEditSegments(rc.Dc(), {before, after});
                 if (before) DrawEditSymbol(rc, before->X(), before->Y());
                 if (after) DrawEditSymbol(rc, after->X(), after->Y());
             });
    line->RemovePoint(point);
    line->ClearSlopeCache();
    return true;
}

bool LineTool::DeleteDrawnSegment(Cpp_Line* line, Cpp_PointXY* segmentStart) {
    Cpp_PointXY* before = nullptr;
    Cpp_PointXY* after = nullptr;
    if (!line || !FindNeighboursOfSegment(*line, segmentStart, before, after)) return false;
    Cpp_PointXY* p1 = segmentStart;
    Cpp_PointXY* p2 = segmentStart->Next();
    const s_PixelPoint a = EditPixel(p1), b = EditPixel(p2);
    DrawEdit({a, b, before ? EditPixel(before) : a, after ? EditPixel(after) : b},
             [&](const RenderContext& rc) {
                 ToggleEditMarker(rc, p1);
                 ToggleEditMarker(rc, p2);
                 DrawEditSymbol(rc, p1->X(), p1->Y(), true);
                 DrawEditSymbol(rc, p2->X(), p2->Y(), true);
                 DrawEditSegments(rc.Dc(), {before, p1, p2, after}, true);
                 // The outer neighbours become adjacent: deleting B-C from A, B, C, D leaves A-D.
                 // In a line of two points both go and the line is left empty.
                 if (before && after) DrawEditSegments(rc.Dc(), {before, after});
                 if (before) DrawEditSymbol(rc, before->X(), before->Y());
                 if (after) DrawEditSymbol(rc, after->X(), after->Y());
             });
    // Both pointers were fetched beforehand, so the removals do not depend on following the chain.
    line->RemovePoint(p2);
    line->RemovePoint(p1);
    line->ClearSlopeCache();
    return true;
}

bool LineTool::EraseDrawnLine(Cpp_Line* line) {
    if (!line) return false;
    // A line may reach across the view, so the whole client area is used instead of a rectangle
    // around it. The points are deleted only afterwards, because the drawing walks them.
    DrawEditWhole([&](const RenderContext& rc) {
        for (const Cpp_PointXY* p = line->FirstPoint(); p; p = p->Next()) {
            DrawEditSymbol(rc, p->X(), p->Y(), true);
            if (p->Next()) DrawEditSegment(rc.Dc(), EditPixel(p), EditPixel(p->Next()), true);
        }
    });
    line->DeleteDescriptionAndPoints();
    return true;
}

// ---------------------------------------------------------------------------------------------

void LineTool::DrawStepFigures(const RenderContext& rc) {
    platform::DeviceContext& dc = rc.Dc();
    // Idle tools leave before the saved mode is looked at, so only a tool with a step under way
    // can take it up.
    if (state_.tool == e_Tool::None) return;
    // After a zoom the step comes back.
    if (CursorModeState* cursor = state_.cursor;
        cursor && cursor->Mode() == CursorModeNone && cursor->Saved() != 0) {
        cursor->Set(cursor->Saved());
        // Cleared so that later paints do not switch the mode again.
        cursor->SetSaved(0);
    }
    switch (state_.tool) {
    case e_Tool::AddAtEnd: RedrawAddPointRubberBand(dc); break;
    case e_Tool::Insert: RedrawEditRubberBand(dc); break;
    case e_Tool::DragPoint: RedrawDragRubberBand(dc); break;
    case e_Tool::DragSegment: PointToolBandOn(dc); break;
    case e_Tool::Split: RedrawSplitRubberBand(dc); break;
    default: break;
    }
}

// Each branch has to end its step, because CancelLineTools repeats until no tool has one running.
void LineTool::CancelTool() {
    switch (state_.tool) {
    case e_Tool::AddAtEnd: CancelAddPointAtEnd(); break;
    case e_Tool::Insert: EndEditRubberBand(); break;
    case e_Tool::DragPoint: CancelDragPoint(); break;
    case e_Tool::DragSegment: CancelDragSegment(); break;
    case e_Tool::Split: CancelSplit(); break;
    case e_Tool::ChangeLength:
    case e_Tool::ChangeSlope:
    case e_Tool::Parallel: CancelEditTool(); break;
    case e_Tool::Extend: EndExtendTool(); break;
    case e_Tool::None: break;
    }
}

void LineTool::EraseBandBeforeZoom() {
    if (state_.tool == e_Tool::None) return;
    // DrawStepFigures restores this mode at the first paint that finds the cursor mode at none.
    if (state_.cursor) state_.cursor->SetSaved(StepMode());
    switch (state_.tool) {
    case e_Tool::AddAtEnd:
    case e_Tool::DragPoint:
    case e_Tool::DragSegment: PointToolBand(); break;
    case e_Tool::Insert:
        // A band not yet drawn must be skipped, as an XOR pass would make it appear instead of
        // vanish.
        if (!state_.bandNotDrawn) PointToolBand();
        break;
    case e_Tool::Split: {
        // Drawn again it is gone.
        DrawEditWhole([this](const RenderContext& rc) { RedrawSplitRubberBand(rc.Dc()); });
        break;
    }
    default: break;
    }
}

void LineTool::WhenToolEnds(const Cpp_Line* line, std::function<void()> run) {
    // There is room for one hook, and a new one replaces the old. The line serves only for
    // comparison in EndLineTool, which runs the hook after a completed step and a cancelled one
    // alike.
    endHook_ = {line, std::move(run)};
}

// Forgets everything at once: nothing is erased from the view, the cursor mode stays, and a
// waiting hook does not run.
void LineTool::ClearLineTool() {
    state_ = s_State{};
    edit_ = s_EditState{};
    endHook_ = {};
}

LineTool& LineToolOf(const ToolContext& context, int kind) {
    for (Tool* tool : context.Tools())
        if (auto* lines = dynamic_cast<LineTool*>(tool); lines && lines->LineKind() == kind)
            return *lines;
    // A missing kind is an error here and not a null result, so callers can use the reference
    // directly.
    ThrowMissingTool("LineTool");
}

LineTool* RunningLineTool(const ToolContext& context) {
    for (Tool* tool : context.Tools())
        if (auto* lines = dynamic_cast<LineTool*>(tool); lines && lines->StepRuns()) return lines;
    return nullptr;
}

bool CancelLineTools(const ToolContext& context) {
    bool ran = false;
    // Searches afresh after each cancel, so a step started by an end hook is cancelled as well.
    while (LineTool* running = RunningLineTool(context)) {
        running->CancelTool();
        ran = true;
    }
    return ran;
}

void RegisterLineToolDrawing() {
    // Removing the entry first leaves a single registration however often this is called. With
    // two, each paint would draw the XOR bands twice and they would vanish.
    UnregisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawLineToolFigures);
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawLineToolFigures);
}
