/*
 * Carries a move of points over several steps, from the command through the picks to the new
 * coordinates. Distance moves run StartPendingMove, then the reference line where the mode needs
 * one, PerformPendingMove for the distance and ApplyPendingMoveToPoint. Moves to a line run
 * StartPendingMoveToLine, StartPickReferenceLine and MovePointToTargetLine. Both paths share one
 * s_PendingMove, so starting one takes over the state of the other. Reference lines and points are
 * kept as plain pointers and have to outlive the step.
 */
#include "editing/input/pending_moves.h"

#include "core/cursor_mode.h"
#include "core/geometry.h"
#include "core/message_boxes.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/base/line_editing_dialogs.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_input.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_selection.h"
#include "graphics/line.h"
#include "graphics/prompts.h"

#include <cmath>
#include <limits>

namespace {

void PromptWithTip(int id) {
    ShowPromptResource(id);
    SetToolTipFromId(id);
}

}  // namespace

bool AskMoveDistance(int mode, double& distance) { return RunMoveDistanceDialog(mode, distance); }

bool PendingMoves::StartPendingMove(const ToolContext& context, int mode) {
    s_PendingMove& m = move_;
    m.mode = mode;
    m.referenceLine = nullptr;
    m.referencePoint = nullptr;
    // Modes 1 and 2 need no pick, so they fall to the default and leave the cursor mode and prompt
    // as they are.
    switch (mode) {
    case 3:
        context.SetCursorMode(CursorModeMoveDistanceStraight);
        ShowPromptResource(1338);
        break;
    case 4:
        context.SetCursorMode(CursorModeMoveDistanceStraight);
        ShowPromptResource(1339);
        break;
    case 5:
    case 6:
        context.SetCursorMode(CursorModeMoveDistanceFromPoint);
        PromptWithTip(1343);
        break;
    case 7:
    case 8:
    case 9:
        context.SetCursorMode(CursorModeMoveDistanceFromLine);
        PromptWithTip(1337);
        break;
    default: break;
    }
    return true;
}

bool PendingMoves::SetPendingMoveReferenceLine(const Cpp_Line* line, const Cpp_PointXY* point) {
    s_PendingMove& m = move_;
    m.referenceLine = line;
    m.referencePoint = point;
    return m.mode >= 7 && m.mode <= 9;
}

bool PendingMoves::SetPendingMoveTarget(long first, long second) {
    s_PendingMove& m = move_;
    if (m.mode != 9) return false;
    m.target1 = first;
    m.target2 = second;
    return true;
}

bool PendingMoves::PerformPendingMove() {
    s_PendingMove& m = move_;
    if (!AskMoveDistance(m.mode, m.distance)) return false;
    // The normal is the segment's direction turned by a right angle: (0, 0) to (10, 0) gives (0,
    // -10). ApplyPendingMoveToPoint relies on it in mode 9, so this must run first.
    if (m.mode == 9 && m.referencePoint && m.referencePoint->Next()) {
        const s_tagTypePointXY a = m.referencePoint->XY(), b = m.referencePoint->Next()->XY();
        m.nx = b.y - a.y;
        m.ny = a.x - b.x;
    }
    return true;
}

bool ApplyPendingMoveToPoint(const s_PendingMove& m, s_tagTypePointXY& point) {
    const double d = m.distance;
    switch (m.mode) {
    case 1: point.x += d; return true;
    case 2: point.y += d; return true;
    case 7:
    case 8: {
        if (!m.referenceLine) return false;
        double distance = 0;
        Cpp_PointXY found;
        const bool ok = m.mode == 7
                            ? m.referenceLine->SnapHorizontally(point.x, point.y, m.referencePoint,
                                                                distance, found)
                            : m.referenceLine->SnapVertically(point.x, point.y, m.referencePoint,
                                                              distance, found);
        if (!ok) return false;
        // The distance counts from the line, not from the point's old place: with found at x = 10
        // and a distance of 2, x becomes 12 and y stays.
        if (m.mode == 7)
            point.x = found.X() + d;
        else
            point.y = found.Y() + d;
        return true;
    }
    case 9: {
        if (!m.referencePoint || !m.referencePoint->Next()) return false;
        const Cpp_PointXY& a = *m.referencePoint;
        const Cpp_PointXY& b = *m.referencePoint->Next();
        Cpp_PointXY foot;
        // The foot is where the normal through the point meets the reference: for the segment (0,
        // 0) to (10, 0) and the point (4, 3) it is (4, 0).
        if (!LinesIntersectionPoint(Cpp_PointXY(point.x, point.y),
                                    Cpp_PointXY(point.x + m.nx, point.y + m.ny), a, b, 0.0, foot))
            return false;
        const double x1 = a.X(), y1 = a.Y(), x2 = b.X(), y2 = b.Y();
        if (x1 == x2) {
            point = {foot.X() + d, foot.Y()};
            return true;
        }
        // theta is the angle of the normal; a horizontal segment is handled apart because the
        // quotient would divide by zero. The sign makes a positive distance go toward larger y
        // whichever way the segment runs: from the foot (4, 0) with distance 2, theta is -90
        // degrees, sign is -1 and the point lands on (4, 2).
        const double theta =
            y2 == y1 ? (x1 - x2 > 0 ? M_PI / 2 : -M_PI / 2) : std::atan((x1 - x2) / (y2 - y1));
        const double sign = theta >= 0 ? 1.0 : -1.0;
        point = {foot.X() + sign * d * std::cos(theta), foot.Y() + sign * d * std::sin(theta)};
        return true;
    }
    default: return false;
    }
}

void EndPendingStep(const ToolContext& context) {
    context.SetCursorMode(CursorModeNone);
    ShowPromptAtRest(context);  // in select mode the moved item as it now is
}

bool PendingMoves::StartPendingMoveToLine(const ToolContext& context, bool parallel,
                                          bool reinforcement) {
    (void)reinforcement;
    s_PendingMove& m = move_;
    m.parallel = parallel;
    m.referenceLine = nullptr;
    PromptWithTip(1333);
    context.SetCursorMode(CursorModeMoveToLineTarget);
    return true;
}

bool PendingMoves::StartPickReferenceLine(const ToolContext& context, const Cpp_Line* target) {
    s_PendingMove& m = move_;
    // In a move to a line referenceLine holds the target line; the segment that gives the
    // direction comes later as referenceFirst.
    m.referenceLine = target;
    context.SetCursorMode(CursorModeMoveToLineReference);
    PromptWithTip(m.parallel ? 1334 : 1335);
    return true;
}

bool PendingMoves::MovePointToTargetLine(const ToolContext& context, s_tagTypePointXY& point,
                                         const Cpp_PointXY* referenceFirst) const {
    const s_PendingMove& m = move_;
    if (!m.referenceLine || !referenceFirst || !referenceFirst->Next()) return false;
    const double a = referenceFirst->X() - referenceFirst->Next()->X();
    const double b = referenceFirst->Y() - referenceFirst->Next()->Y();
    const Cpp_PointXY from(0, point.x, point.y);
    // With a reference from (0, 0) to (4, 0), a is -4 and b is 0: parallel aims along (-4, 0),
    // perpendicular along (0, 4).
    const Cpp_PointXY toward =
        m.parallel ? Cpp_PointXY(point.x + a, point.y + b) : Cpp_PointXY(point.x + b, point.y - a);
    bool found = false;
    double nearest = std::numeric_limits<double>::max();
    s_tagTypePointXY best{};
    for (const Cpp_PointXY* p = m.referenceLine->FirstPoint(); p && p->Next(); p = p->Next()) {
        Cpp_PointXY crossing;
        if (!LineCrossesSegment(from, toward, *p, *p->Next(), 0.0, crossing)) continue;
        // Distances are taken from the original point, which stays unchanged until the whole line
        // is walked.
        const double d = std::hypot(crossing.X() - point.x, crossing.Y() - point.y);
        if (d < nearest) {
            nearest = d;
            best = crossing.XY();
            found = true;
        }
    }
    if (found) {
        point = best;
        EndPendingStep(context);
        return true;
    }
    if (AskOkCancel(nullptr, "Data Entry Notice",
                    "Extension of the selected point does not intersect the designated line.  "
                    "Try to designate a line to intersect again?"))
        return false;
    // Here true says that the step is over, not that the point moved.
    EndPendingStep(context);
    return true;
}
