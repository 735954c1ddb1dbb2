// The editing tools of a polyline: change a segment's length or slope, extend a point to a
// line, make a segment parallel or perpendicular to another, split a segment, snap or move a
// point. They share the tool state and drawing steps of the point tools (line_tool_state.h).

#include "core/cursor_mode.h"
#include "core/geometry.h"
#include "core/message_boxes.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/line_editing_dialogs.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/line_tool_state.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection_list.h"
#include "graphics/graphics.h"
#include "graphics/line.h"
#include "graphics/prompts.h"
#include "model/program_state.h"

#include <cmath>
#include <limits>
#include <numbers>

using namespace line_tool;

namespace {

// Works alike on model coordinates and on lengths; hypot gives 0 for coinciding points, so callers
// need no special case for them.
double EndDistance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

// The segment's end nearer the click (the first on a tie).
bool FirstEndNearer(const Cpp_PointXY* p1, const Cpp_PointXY* p2, double x, double y) {
    // Compares in model coordinates. Callers pass a segment that has both ends, as neither pointer
    // is checked.
    return EndDistance(x, y, p1->X(), p1->Y()) <= EndDistance(x, y, p2->X(), p2->Y());
}

}  // namespace

// Moves the point on the view: its symbol and its segments to the neighbours erased, the point
// set, segments and symbol drawn again; with marker its selection marker is taken off first and
// put back after.
void LineTool::MoveDrawn(Cpp_Line* line, Cpp_PointXY* before, Cpp_PointXY* point,
                         Cpp_PointXY* after, double x, double y, bool marker) {
    // Both pixel places are worked out before the point changes, because the old one can't be had
    // from it afterwards. A missing neighbour falls back to the old place, so an end point of the
    // line needs no separate path.
    const s_PixelPoint from = EditPixel(point), to = EditPixel(x, y);
    const s_PixelPoint b = before ? EditPixel(before) : from, a = after ? EditPixel(after) : from;
    DrawEdit({from, to, b, a}, [&](const RenderContext& rc) {
        // The marker is toggled, so it has to come off at the old coordinates; the same call at
        // the end of the second drawing puts it on at the new ones. Dropping one of the pair
        // leaves a stray marker.
        if (marker) ToggleEditMarker(rc, point);
        DrawEditSymbol(rc, point->X(), point->Y(), true);
        DrawEditSegments(rc.Dc(), {before, point, after}, true);
    });
    // The coordinates change between the two drawings and nowhere else: the erasing needs the old
    // ones and the redrawing the new ones.
    point->SetX(x);
    point->SetY(y);
    if (line) line->ClearSlopeCache();
    DrawEdit({from, to, b, a}, [&](const RenderContext& rc) {
        DrawEditSegments(rc.Dc(), {before, point, after});
        // The neighbours' symbols are drawn again because the erased segments ended on them.
        if (before) DrawEditSymbol(rc, before->X(), before->Y());
        if (after) DrawEditSymbol(rc, after->X(), after->Y());
        DrawEditSymbol(rc, point->X(), point->Y());
        if (marker) ToggleEditMarker(rc, point);
    });
}

// The moving end of the edited segment and its neighbours on the line.
struct LineTool::s_SegmentEnd {
    // This point gets new coordinates; the other end, in fixed, keeps its own. One of the two
    // neighbours below is therefore the fixed end itself.
    Cpp_PointXY* moving = nullptr;
    Cpp_PointXY* fixed = nullptr;
    Cpp_PointXY* before = nullptr;  // neighbours of the moving end
    Cpp_PointXY* after = nullptr;
    bool first = false;  // the moving end is the segment's first point
};
// Relies on TakeSegment having stored a segment, since the next point is used unchecked. On a line
// A-B-C-D with the segment B-C, a click nearer B gives moving B, fixed C, neighbours A and C; a
// click nearer C gives moving C, fixed B, neighbours B and D.
LineTool::s_SegmentEnd LineTool::ChooseEnd(double x, double y) {
    s_SegmentEnd end;
    Cpp_PointXY* p1 = state_.point;
    Cpp_PointXY* p2 = p1->Next();
    end.first = FirstEndNearer(p1, p2, x, y);
    if (end.first) {
        end.moving = p1;
        end.fixed = p2;
        // The stored neighbours belong to the segment as a whole: state_.before precedes its first
        // point and state_.after follows its second. Either may be null at an end of the line,
        // which MoveDrawn accepts.
        end.before = state_.before;
        end.after = p2;
    } else {
        end.moving = p2;
        end.fixed = p1;
        end.before = p1;
        end.after = state_.after;
    }
    return end;
}

// Stores the edited segment: false when the point starts none.
bool LineTool::TakeSegment(const ToolContext& context, Cpp_Line* line, Cpp_PointXY* segmentStart,
                           const s_DrawAttributesType& attributes, e_Tool tool) {
    if (!line || !segmentStart) return false;
    Cpp_PointXY* before = nullptr;
    Cpp_PointXY* after = nullptr;
    // The neighbours go into locals first, so that a refused start leaves the state of a running
    // tool as it was.
    if (!FindNeighboursOfSegment(*line, segmentStart, before, after)) return false;
    s_State& s = state_;
    // The reset comes before BeginStep and the fields follow it, or they would be wiped. Only
    // state_ is reset; edit_ keeps its values, so each Start method has to set the edit_ fields
    // its own tool depends on.
    s = s_State{};
    BeginStep(context);
    s.attributes = attributes;
    s.line = line;
    s.point = segmentStart;
    s.before = before;
    s.after = after;
    // The click methods test this value first and return false for another tool, which keeps a
    // late click from acting on the wrong state.
    s.tool = tool;
    return true;
}

namespace {

void Prompt(const char* text) {
    ShowPrompt(text);
    SetToolTipText(text);
}

void ClearPrompts() {
    ClearPromptBar();
    ClearToolTip();
}

// The new place of the moving end for a slope; false when the format and rule cannot make it.
bool SlopePosition(int format, int rule, double value, const Cpp_PointXY& fixed, double dx,
                   double dy, double length, double& x, double& y) {
    // dx and dy run from the fixed end to the moving one. Format 0 takes the value as degrees, 1
    // as dx/dy, 2 as dy/dx. Rule 0 keeps the length, rule 1 keeps dy and rule 2 keeps dx.
    const double xF = fixed.X(), yF = fixed.Y();
    // Starting from the old place lets rules 1 and 2 write one coordinate only. When false is
    // returned, x and y still hold this old place.
    x = xF + dx;
    y = yF + dy;
    const double m = value;
    if (format == 0) {
        const double angle = value * std::numbers::pi / 180.0;
        switch (rule) {
        case 0:
            // The angle alone gives the direction, so the old sides of dx and dy play no part:
            // length 10 at 30 degrees gives an offset of about (8.66, 5), and at 150 degrees
            // (-8.66, 5).
            x = xF + length * std::cos(angle);
            y = yF + length * std::sin(angle);
            return true;
        case 1: {
            const double t = std::tan(angle);
            // A horizontal segment can't keep a dy, and the division below would fail.
            if (t == 0.0) return false;
            // With dx = -4 and dy = 3 the angle is about 143.13 degrees and its tangent -0.75, so
            // 3 / -0.75 gives -4 again.
            x = xF + dy / t;  // signed: the angle shown keeps the segment as it is
            return true;
        }
        case 2: y = yF + std::tan(angle) * dx; return true;
        default: return false;
        }
    }
    if (format == 1) {  // m = dx/dy
        switch (rule) {
        case 0:
            if (m != 0.0) {
                // k shares the length out between the axes: dy is length / k and dx is |m| times
                // that. For m = 0.75 and length 10, k is 1.25, dy 8 and dx 6.
                const double k = std::sqrt(m * m + 1.0);
                if (dx != 0.0) {
                    // The end stays on its old side in x, and the sign of m then decides the side
                    // in y: m = -0.75 with length 10 and dx > 0 gives the offset (6, -8).
                    x = xF + (dx > 0 ? 1.0 : -1.0) * std::fabs(m) * length / k;
                    y = yF + (x - xF) / m;
                } else {
                    // A vertical segment has no side in x to keep, so the side in y is kept
                    // instead and x follows from m.
                    y = yF + (dy > 0 ? 1.0 : -1.0) * length / k;
                    x = xF + (y - yF) * m;
                }
            } else {
                // dx/dy of 0 means a vertical segment: the whole length goes into y, on the old
                // side.
                x = xF;
                y = yF + (dy > 0 ? length : -length);
            }
            return true;
        case 1: x = xF + m * dy; return true;
        case 2:
            // A vertical segment can't keep a dx, so ratio 0 has no answer here, just as dy/dx of
            // 0 has none under rule 1 below.
            if (m == 0.0) return false;
            y = yF + dx / m;
            return true;
        default: return false;
        }
    }
    if (format == 2) {  // m = dy/dx
        switch (rule) {
        case 0:
            if (m != 0.0) {
                // The same sharing with the axes exchanged: for m = 0.75 and length 10, k is 1.25,
                // dx 8 and dy 6.
                const double k = std::sqrt(m * m + 1.0);
                x = xF + (dx > 0 ? length / k : -length / k);
                y = yF + (x - xF) * m;
            } else {
                // dy/dx of 0 means a horizontal segment, so the whole length goes into x.
                y = yF;
                x = xF + (dx > 0 ? length : -length);
            }
            return true;
        case 1:
            if (m == 0.0) return false;
            x = xF + dy / m;
            return true;
        case 2: y = yF + m * dx; return true;
        default: return false;
        }
    }
    return false;
}

}  // namespace

// Ends the shared tool state and drops the target pointers, so that no later click can use a
// target from a finished edit. The other edit_ fields stay, which is how the slope dialog opens
// with the last format and rule.
void LineTool::EndEditTool() {
    EndLineTool();
    edit_.target = nullptr;
    edit_.targetSegment = nullptr;
    RestoreLineToolPrompts();
}

// The splitter line across the drawing area at the split position, in XOR.
void LineTool::SplitterOn(platform::DeviceContext& dc) const {
    // The line reaches one diagonal of the client area to each side of the split position, enough
    // to cross the view from any place in it: an area of 800 by 600 gives 1000 pixels each way.
    // Without a view the line shrinks to a point.
    const platform::DeviceRect r =
        state_.view ? state_.view->ClientRect() : platform::DeviceRect{0, 0, 0, 0};
    const double diagonal = std::hypot(r.right - r.left, r.bottom - r.top);
    const s_PixelPoint p = edit_.splitPixel;
    // The y part has the opposite sign to the x part because pixel y runs down while model y runs
    // up.
    const s_PixelPoint a{static_cast<int>(std::lround(p.x - edit_.normalX * diagonal)),
                         static_cast<int>(std::lround(p.y + edit_.normalY * diagonal))};
    const s_PixelPoint b{static_cast<int>(std::lround(p.x + edit_.normalX * diagonal)),
                         static_cast<int>(std::lround(p.y - edit_.normalY * diagonal))};
    XorEditSegment(dc, a, b);
}

// The band or splitter line of the split tool (XOR: drawn again it is gone).
void LineTool::SplitFigureOn(platform::DeviceContext& dc) const {
    // To erase, this must run with the same splitPixel or bandEnd as when it drew. Callers
    // therefore erase first and change those values after.
    if (edit_.splitter) {
        SplitterOn(dc);
    } else {
        XorEditBand(dc, state_.before, state_.bandEnd, state_.after);
    }
}
void LineTool::SplitFigure() const {
    DrawEditWhole([this](const RenderContext& rc) { SplitFigureOn(rc.Dc()); });
}

// ---------------------------------------------------------------------------------------------
// Change length.

bool LineTool::StartChangeLength(const ToolContext& context, Cpp_Line* line,
                                 Cpp_PointXY* segmentStart,
                                 const s_DrawAttributesType& attributes) {
    if (!TakeSegment(context, line, segmentStart, attributes, e_Tool::ChangeLength)) return false;
    const Cpp_PointXY* p2 = segmentStart->Next();
    // The present length is what the dialog starts from; it is replaced by the one entered.
    double length = EndDistance(segmentStart->X(), segmentStart->Y(), p2->X(), p2->Y());
    // TakeSegment has already made the tool current, so a cancelled dialog has to end it again.
    if (!LineEditingDialogsSlot().Get().EnterLength(length)) {
        EndEditTool();
        return false;
    }
    edit_.length = length;
    Prompt("Choose end point to move.");
    SetStepMode(CursorModeChangeSegmentLength);
    return true;
}

bool LineTool::ChangeLengthClick(double x, double y) {
    if (state_.tool != e_Tool::ChangeLength) return false;
    const s_SegmentEnd end = ChooseEnd(x, y);
    const Cpp_PointXY* p1 = state_.point;
    const Cpp_PointXY* p2 = p1->Next();
    // The direction is always taken from the first point to the second, whichever end moves, so
    // the segment stays on its own line. For (0,0)-(3,4) and length 10, moving the second point
    // gives (6,8) and moving the first gives (-3,-4). Coinciding points give angle 0, and the end
    // moves along x.
    const double angle = std::atan2(p2->Y() - p1->Y(), p2->X() - p1->X());
    const double L = edit_.length;
    const double nx = end.first ? p2->X() - L * std::cos(angle) : p1->X() + L * std::cos(angle);
    const double ny = end.first ? p2->Y() - L * std::sin(angle) : p1->Y() + L * std::sin(angle);
    MoveDrawn(state_.line, end.before, end.moving, end.after, nx, ny, false);
    EndEditTool();
    ClearPromptBar();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Change slope.

bool LineTool::StartChangeSlope(const ToolContext& context, Cpp_Line* line,
                                Cpp_PointXY* segmentStart, const s_DrawAttributesType& attributes,
                                bool redrawAll) {
    // Here the dialog waits for the click, unlike the length tool, because the values it shows are
    // measured from the end that stays.
    if (!TakeSegment(context, line, segmentStart, attributes, e_Tool::ChangeSlope)) return false;
    edit_.redrawAll = redrawAll;
    Prompt("Choose end point to move.");
    SetStepMode(CursorModeChangeSegmentSlope);
    return true;
}

bool LineTool::ChangeSlopeClick(double x, double y) {
    if (state_.tool != e_Tool::ChangeSlope) return false;
    state_.line->ClearSlopeCache();
    const s_SegmentEnd end = ChooseEnd(x, y);
    // Measured from the fixed end, so the angle depends on the click: for (0,0)-(3,4) it is about
    // 53.13 degrees when the second point moves and about -126.87 when the first does.
    const double dx = end.moving->X() - end.fixed->X();
    const double dy = end.moving->Y() - end.fixed->Y();
    int format = edit_.slopeFormat;
    int rule = edit_.slopeRule;
    double value = 0.0;
    switch (format) {
    case 0: value = std::atan2(dy, dx) * 180.0 / std::numbers::pi; break;
    // A ratio with a zero divisor has no value, so 0 is offered in its place, here and in the next
    // case.
    case 1: value = dy == 0.0 ? 0.0 : dx / dy; break;
    default: value = dx == 0.0 ? 0.0 : dy / dx; break;
    }
    if (!LineEditingDialogsSlot().Get().EnterSlope(format, value, rule)) {
        EndEditTool();
        ClearPrompts();
        return false;
    }
    // Remembered for the next use of the tool, also when the position below can't be made. A
    // cancelled dialog leaves the earlier choice, as format and rule are still locals then.
    edit_.slopeFormat = format;
    edit_.slopeRule = rule;
    if (format == 0) {
        edit_.slopeAngle = value * std::numbers::pi / 180.0;
    } else {
        edit_.slopeRatio = value;
    }
    double nx = 0, ny = 0;
    if (!SlopePosition(format, rule, value, *end.fixed, dx, dy, std::hypot(dx, dy), nx, ny))
        return false;  // the tool waits: the next click asks again
    // With redrawAll the coordinates are set directly and the whole view is painted anew;
    // otherwise only the segments at the moving point are erased and drawn.
    if (edit_.redrawAll) {
        end.moving->SetX(nx);
        end.moving->SetY(ny);
        state_.line->ClearSlopeCache();
        if (state_.view) state_.view->InvalidateView();
    } else {
        MoveDrawn(state_.line, end.before, end.moving, end.after, nx, ny, false);
    }
    EndEditTool();
    ClearPrompts();
    return true;
}

// The length and slope tools change coordinates only once their click has gone through, so
// cancelling has nothing to put back.
void LineTool::CancelEditTool() {
    EndEditTool();
    ClearPromptBar();
}

// ---------------------------------------------------------------------------------------------
// Extend.

bool LineTool::StartExtendToLine(const ToolContext& context, bool targetIsSegment, Cpp_Line* line,
                                 Cpp_PointXY* point, const s_DrawAttributesType& attributes) {
    if (!line || !point) return false;
    Cpp_PointXY* before = nullptr;
    Cpp_PointXY* after = nullptr;
    // The single-point counterpart of TakeSegment: before and after are the point's own
    // neighbours, and a null one tells ExtendChooseDirection that the point is an end of the line.
    if (!FindNeighboursOfPoint(*line, point, before, after)) return false;
    s_State& s = state_;
    s = s_State{};
    BeginStep(context);
    s.attributes = attributes;
    s.line = line;
    s.point = point;
    s.before = before;
    s.after = after;
    s.tool = e_Tool::Extend;
    // Decides how ExtendToLine searches: against the one designated segment, or against each
    // segment of the designated line.
    edit_.targetIsSegment = targetIsSegment;
    edit_.target = nullptr;
    edit_.targetSegment = nullptr;
    Prompt("Choose line to extend to");
    SetStepMode(CursorModeExtendChooseTarget);
    return true;
}

bool LineTool::ExtendChooseDirection(Cpp_Line* target, Cpp_PointXY* targetSegmentStart) {
    if (state_.tool != e_Tool::Extend) return false;
    edit_.target = target;
    edit_.targetSegment = targetSegmentStart;
    Cpp_PointXY* before = state_.before;
    Cpp_PointXY* after = state_.after;
    // An inner point lies on two segments, and either could give the direction, so the move waits
    // for ExtendToLineClick and false is returned. An end point has one segment only and is moved
    // at once.
    if (before && after) {
        SetStepMode(CursorModeExtendChooseDirection);
        ShowPrompt("Choose which segment (left or right) defines direction of movement.");
        SetToolTipText("Choose segment defining movement direction.");
        return false;
    }
    if (!before && !after) return false;  // a point alone has no direction
    ExtendToLine(state_.point, before ? before : after);
    return true;
}

bool LineTool::ExtendToLineClick(double x, double y) {
    if (state_.tool != e_Tool::Extend) return false;
    // The segment of the edited line nearest the click, at any distance.
    const Cpp_PointXY* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const Cpp_PointXY* p = state_.line->FirstPoint(); p && p->Next(); p = p->Next()) {
        const double d = PointSegmentDistance(x, y, *p, *p->Next());
        // The strict comparison keeps the earlier segment on a tie, for instance when the click is
        // nearest to the point the two segments share.
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    Cpp_PointXY* point = state_.point;
    Cpp_PointXY* direction = nullptr;
    // nearest is the start of the segment found. For B on A-B-C, a start at B means the segment
    // B-C and the direction point C; a start at A means A-B and the direction point A.
    if (nearest == point) {
        direction = point->Next();
    } else if (nearest && nearest->Next() == point) {
        direction = state_.before;
    } else {
        return false;  // the tool waits for one of the point's segments
    }
    ExtendToLine(point, direction);
    return true;
}

bool LineTool::ExtendToLine(Cpp_PointXY* point, Cpp_PointXY* directionPoint) {
    ClearPromptBar();
    if (!point || !directionPoint) return false;
    bool found = false;
    Cpp_PointXY at;
    // The line through the direction point and the moved point is what gets extended, so the
    // edited segment keeps its slope.
    if (edit_.targetIsSegment) {
        const Cpp_PointXY* t1 = edit_.targetSegment;
        if (t1 && t1->Next())
            found = LinesIntersectionPoint(*directionPoint, *point, *t1, *t1->Next(), 0.0, at);
    } else if (edit_.target) {
        // A polyline can be crossed several times, and the crossing closest to the point wins: of
        // crossings 5 and 12 units away, the one at 5 is used.
        double best = std::numeric_limits<double>::infinity();
        for (const Cpp_PointXY* q = edit_.target->FirstPoint(); q && q->Next(); q = q->Next()) {
            Cpp_PointXY crossing;
            if (!LineCrossesSegment(*directionPoint, *point, *q, *q->Next(), 0.0, crossing))
                continue;
            const double d = EndDistance(point->X(), point->Y(), crossing.X(), crossing.Y());
            if (d < best) {
                best = d;
                at = crossing;
                found = true;
            }
        }
    }
    if (found) {
        // Uses state_ for the line and neighbours, so it has to precede EndEditTool.
        RedrawAfterEdit(state_.line, state_.before, point, state_.after, {at.X(), at.Y()});
        EndEditTool();
        return true;
    }
    // Cancel returns true although the point hasn't moved, since the tool is over. OK returns
    // false and leaves state_ alone, so the same point is tried with the next target.
    if (!AskOkCancel(nullptr, "Data Entry Notice",
                     "Extension of the selected point does not intersect the designated line.  "
                     "Try to designate a line to intersect again?")) {
        EndEditTool();
        return true;
    }
    // Another target is designated as the first was.
    SetStepMode(CursorModeExtendChooseTarget);
    return false;
}

void LineTool::EndExtendTool() {
    EndEditTool();
    ClearPromptBar();
}

// ---------------------------------------------------------------------------------------------
// Parallel or perpendicular.

bool LineTool::StartMakeParallel(const ToolContext& context, bool parallel, Cpp_Line* line,
                                 Cpp_PointXY* segmentStart, const s_DrawAttributesType& attributes,
                                 bool redrawAll) {
    // The first of three steps: StartAdjustEnd then takes the target segment, and AdjustEndClick
    // takes the end to move and changes the line.
    if (!TakeSegment(context, line, segmentStart, attributes, e_Tool::Parallel)) return false;
    edit_.parallel = parallel;
    edit_.redrawAll = redrawAll;
    Prompt(parallel ? "Choose line to be parallel to" : "Choose line to be perpendicular to");
    SetStepMode(CursorModeMakeParallelChooseLine);
    return true;
}

bool LineTool::StartAdjustEnd(Cpp_Line* target, Cpp_PointXY* targetSegmentStart) {
    // The check on the next point matters later: AdjustEndClick reads both ends of the target
    // without testing them.
    if (state_.tool != e_Tool::Parallel || !targetSegmentStart || !targetSegmentStart->Next())
        return false;
    edit_.target = target;
    edit_.targetSegment = targetSegmentStart;
    SetStepMode(CursorModeAdjustChooseEnd);
    Prompt("Choose end to adjust");
    return true;
}

bool LineTool::AdjustEndClick(double x, double y) {
    if (state_.tool != e_Tool::Parallel || !edit_.targetSegment) return false;
    const s_SegmentEnd end = ChooseEnd(x, y);
    const double xF = end.fixed->X(), yF = end.fixed->Y();
    const double dx = end.moving->X() - xF, dy = end.moving->Y() - yF;
    // The segment's length is kept; only its direction changes, about the fixed end.
    const double L = std::hypot(dx, dy);
    const Cpp_PointXY* t1 = edit_.targetSegment;
    const Cpp_PointXY* t2 = t1->Next();
    // Starting from the fixed end leaves nx right for the vertical cases, which set ny alone.
    double nx = xF, ny = yF;
    if (edit_.parallel) {
        if (t1->X() != t2->X()) {
            // With k as in SlopePosition, a target slope of 0.75 and a length of 10 give an offset
            // of 8 in x and 6 in y.
            const double m = (t2->Y() - t1->Y()) / (t2->X() - t1->X());
            const double k = std::sqrt(m * m + 1.0);
            // A vertical segment has no side in x to keep. Its second point then goes right and
            // its first goes left, so either way the segment runs from left to right.
            const bool plus = dx > 0 || (dx == 0 && !end.first);
            nx = plus ? xF + L / k : xF - L / k;
            ny = yF + (nx - xF) * m;
        } else {
            ny = dy > 0 ? yF + L : yF - L;
        }
    } else {
        if (t1->Y() != t2->Y()) {
            // The negative reciprocal of the target's slope. For a target (0,0)-(4,3), m is -4/3
            // and k is 5/3, so a length of 10 to the right gives the offset (6, -8). A vertical
            // target gives m = 0, a horizontal segment.
            const double m = -(t2->X() - t1->X()) / (t2->Y() - t1->Y());
            const double k = std::sqrt(m * m + 1.0);
            nx = dx > 0 ? xF + L / k : xF - L / k;
            ny = yF + (nx - xF) * m;
        } else {
            // A horizontal target has no finite perpendicular slope, so the length goes into y
            // alone, on the old side.
            ny = dy > 0 ? yF + L : yF - L;
        }
    }
    // Both ends' markers off while the segment changes, then on again.
    DrawEdit({EditPixel(end.fixed)},
             [&](const RenderContext& rc) { ToggleEditMarker(rc, end.fixed); });
    // The last argument makes MoveDrawn handle the moving end's marker only, hence the separate
    // toggles for the fixed end around it.
    MoveDrawn(state_.line, end.before, end.moving, end.after, nx, ny, true);
    DrawEdit({EditPixel(end.fixed)},
             [&](const RenderContext& rc) { ToggleEditMarker(rc, end.fixed); });
    EndEditTool();
    ClearPrompts();
    if (edit_.redrawAll && state_.view) state_.view->InvalidateView();
    return true;
}

// Ends the tool as well as clearing the prompts, so the edit can't be carried on after this call.
void LineTool::ClearEditPrompt() {
    ClearPrompts();
    EndEditTool();
}

// ---------------------------------------------------------------------------------------------
// Split.

bool LineTool::StartSplitLine(const ToolContext& context, const s_DrawAttributesType& attributes,
                              Cpp_Line* line, Cpp_PointXY* segmentStart, bool splitter) {
    if (!line || !segmentStart || !line->ContainsPoint(segmentStart) || !segmentStart->Next())
        return false;
    s_State& s = state_;
    s = s_State{};
    BeginStep(context);
    s.attributes = attributes;
    s.pen = kGreyBand;
    s.line = line;
    // In this tool before and after are the two ends of the segment itself, and no edited point is
    // stored.
    s.before = segmentStart;
    s.after = segmentStart->Next();
    s.tool = e_Tool::Split;
    // Nothing is on the view yet, so the first mouse move must draw without erasing; an XOR erase
    // then would leave a figure behind.
    s.bandNotDrawn = true;
    edit_.splitter = splitter;
    const double x1 = s.before->X(), y1 = s.before->Y(), x2 = s.after->X(), y2 = s.after->Y();
    // Until the mouse moves, the split position is the segment's first point, so splitAt holds a
    // defined value even then.
    edit_.splitAt = {x1, y1};
    edit_.splitPixel = EditPixel(x1, y1);
    if (splitter) {
        // A vector at right angles to the segment: (0,0)-(4,3) gives (3,-4), and divided by the
        // length 5 the normal (0.6,-0.8). The mouse move uses the vector in model coordinates,
        // SplitterOn the unit normal in pixels.
        edit_.directionX = y2 - y1;
        edit_.directionY = x1 - x2;
        const double length = std::hypot(x2 - x1, y2 - y1);
        edit_.normalX = edit_.directionX / length;
        edit_.normalY = edit_.directionY / length;
    }
    DrawEdit({EditPixel(s.before), EditPixel(s.after)}, [&](const RenderContext& rc) {
        ToggleEditMarker(rc, s.before);
        ToggleEditMarker(rc, s.after);
    });
    if (splitter) {
        ShowPrompt("Use \"splitter\" line to set where segment is to be split.");
        SetStatusText(true, "Locate where line is to be split");
    } else {
        ShowPrompt("Place cursor at new point where line segment is to be split & left click");
    }
    return true;
}

bool LineTool::SplitMouseMove(int bandX, int bandY, double x, double y,
                              s_tagTypePointXY& position) {
    s_State& s = state_;
    if (s.tool != e_Tool::Split) return false;
    if (!edit_.splitter) {
        if (s.bandNotDrawn) {
            s.bandNotDrawn = false;
        } else {
            // The old band goes first, while bandEnd still holds the place it was drawn at.
            SplitFigure();
        }
        s.bandEnd = {bandX, bandY};
        SplitFigure();
        // The band follows the cursor freely, so this position need not lie on the segment.
        edit_.splitAt = {x, y};
        edit_.splitPixel = {bandX, bandY};
        SetCoordinateToolTip(x, y);
    } else {
        const Cpp_PointXY cursor(x, y);
        const Cpp_PointXY along(x + edit_.directionX, y + edit_.directionY);
        Cpp_PointXY crossing;
        // The split position is where the perpendicular through the cursor meets the segment. For
        // (0,0)-(10,0), a cursor at (4,7) gives (4,0). A cursor at (12,3) misses the segment, and
        // the last splitter line and position stay.
        if (LineCrossesSegment(cursor, along, *s.before, *s.after, 0.0, crossing)) {
            if (s.bandNotDrawn) {
                s.bandNotDrawn = false;
            } else {
                SplitFigure();
            }
            edit_.splitAt = {crossing.X(), crossing.Y()};
            edit_.splitPixel = EditPixel(crossing.X(), crossing.Y());
            SplitFigure();
            SetCoordinateToolTip(crossing.X(), crossing.Y());
        }
    }
    position = edit_.splitAt;
    return true;
}

bool LineTool::CompleteSplit(s_tagTypePointXY& position, bool useGiven) {
    s_State& s = state_;
    if (s.tool != e_Tool::Split) return false;
    // A given position counts only for the band; the splitter puts its own in place of it. The
    // caller gets the result through position, and the line itself gains no point here.
    if (edit_.splitter || !useGiven) position = edit_.splitAt;
    if (!s.bandNotDrawn) SplitFigure();  // removed
    Cpp_PointXY* before = s.before;
    Cpp_PointXY* after = s.after;
    const s_PixelPoint at = EditPixel(position.x, position.y);
    DrawEdit({EditPixel(before), EditPixel(after), at}, [&](const RenderContext& rc) {
        // The splitter's position lies on the segment, so its drawing still holds. A band position
        // may lie off it, so the straight segment is erased and two new ones drawn.
        if (!edit_.splitter) {
            DrawEditSegments(rc.Dc(), {before, after}, true);
            DrawEditSegment(rc.Dc(), EditPixel(before), at);
            DrawEditSegment(rc.Dc(), at, EditPixel(after));
        }
        DrawEditSymbol(rc, position.x, position.y);
    });
    EndEditTool();
    return true;
}

void LineTool::CancelSplit() {
    s_State& s = state_;
    if (s.tool != e_Tool::Split) return;
    if (!s.bandNotDrawn) SplitFigure();  // removed
    EndEditTool();
}

bool LineTool::RedrawSplitRubberBand(platform::DeviceContext& dc) const {
    if (state_.tool != e_Tool::Split || state_.bandNotDrawn) return true;
    // Meant for a paint that has wiped the figure: it is drawn once into the given context with
    // unchanged values, so the next mouse move can still erase it.
    SplitFigureOn(dc);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Point moves.

bool LineTool::SnapPointHorizontalOrVertical(const ToolContext& context, int direction,
                                             const s_DrawAttributesType& attributes, Cpp_Line* line,
                                             Cpp_PointXY* point, Cpp_PointXY* targetSegmentStart) {
    if (!line || !point || !targetSegmentStart || !targetSegmentStart->Next()) return false;
    const Cpp_PointXY& t1 = *targetSegmentStart;
    const Cpp_PointXY& t2 = *targetSegmentStart->Next();
    Cpp_PointXY along;
    if (direction == 1) {
        // Parallel lines don't meet, so this case gets its own message before the crossing is
        // sought.
        if (t1.Y() == t2.Y()) {
            ShowErrorMessage("Error", "Cannot snap point horizontally to a horizontal line.");
            return false;
        }
        // The second point only fixes the direction; its distance of 1 doesn't matter. A point
        // (2,5) moved horizontally to a target (0,0)-(10,10) lands at (5,5).
        along = Cpp_PointXY(point->X() + 1.0, point->Y());
    } else {
        if (t1.X() == t2.X()) {
            ShowErrorMessage("Error", "Cannot snap point vertically to a vertical line.");
            return false;
        }
        along = Cpp_PointXY(point->X(), point->Y() + 1.0);
    }
    Cpp_PointXY at;
    if (!LinesIntersectionPoint(*point, along, t1, t2, 0.0, at)) return false;
    BeginStep(context);
    state_.attributes = attributes;
    Cpp_PointXY* before = nullptr;
    Cpp_PointXY* after = nullptr;
    if (!FindNeighboursOfPoint(*line, point, before, after)) return false;
    RedrawAfterEdit(line, before, point, after, {at.X(), at.Y()});
    EndEditTool();
    return true;
}

bool LineTool::MovePointToSnapPosition(const ToolContext& context, Cpp_Line* line,
                                       Cpp_PointXY* point, const s_tagTypePointXY& position,
                                       const s_DrawAttributesType& attributes) {
    Cpp_PointXY* before = nullptr;
    Cpp_PointXY* after = nullptr;
    if (!line || !FindNeighboursOfPoint(*line, point, before, after)) return false;
    BeginStep(context);
    state_.attributes = attributes;
    RedrawAfterEdit(line, before, point, after, position);
    EndEditTool();
    return true;
}

bool LineTool::MovePointByDistance(const ToolContext& context, Cpp_Line* line, Cpp_PointXY* point,
                                   const s_DrawAttributesType& attributes,
                                   const std::function<bool(Cpp_PointXY&)>& applyPendingMove) {
    Cpp_PointXY* before = nullptr;
    Cpp_PointXY* after = nullptr;
    if (!line || !FindNeighboursOfPoint(*line, point, before, after)) return false;
    // The callback changes a copy, so the point keeps its old coordinates until MoveDrawn has
    // erased it there. An empty callback, or one that returns false, leaves everything as it was.
    Cpp_PointXY moved(*point);
    if (!applyPendingMove || !applyPendingMove(moved)) return false;
    BeginStep(context);
    state_.attributes = attributes;
    MoveDrawn(line, before, point, after, moved.X(), moved.Y(), true);
    return true;
}

bool LineTool::MovePointTo(const ToolContext& context, Cpp_Line* line, double x, double y,
                           Cpp_PointXY* point, bool toggleMarker,
                           const s_DrawAttributesType& attributes) {
    Cpp_PointXY* before = nullptr;
    Cpp_PointXY* after = nullptr;
    if (!line || !FindNeighboursOfPoint(*line, point, before, after)) return false;
    BeginStep(context);
    state_.attributes = attributes;
    line->ClearSlopeCache();
    // The caller says whether the point carries a marker: toggling one that isn't shown would draw
    // it instead of removing it.
    MoveDrawn(line, before, point, after, x, y, toggleMarker);
    return true;
}

void LineTool::RedrawAfterEdit(Cpp_Line* line, Cpp_PointXY* before, Cpp_PointXY* point,
                               Cpp_PointXY* after, const s_tagTypePointXY& position) {
    if (!point) return;
    // Passes marker as true, so callers must have the point's selection marker on the view.
    MoveDrawn(line, before, point, after, position.x, position.y, true);
}
