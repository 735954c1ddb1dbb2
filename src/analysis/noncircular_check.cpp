// Check, end-point adjustment and echo of a noncircular slip surface.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "analysis/analysis_messages.h"
#include "analysis/analysis_settings.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/number_text.h"
#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/geometry.h"

using E = Cpp_AnalysisDataErrors;
using Line = std::vector<s_tagTypePointXY>;

namespace {

Cpp_PointXY AsPoint(const s_tagTypePointXY& p) { return Cpp_PointXY(p); }

// y of the line at x, the lowest y at a vertical segment; false outside the line.
bool YAt(const Line& line, double x, double& y) {
    bool found = false;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const auto& a = line[i];
        const auto& b = line[i + 1];
        const double lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        // Both ends of a segment count as inside, so an x exactly at the first or last vertex of
        // the line is still found.
        if (x < lo || x > hi) continue;
        double yi;
        if (a.x == b.x)
            yi = std::min(a.y, b.y);
        else
            yi = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        // Every segment that contains x offers a y and the lowest wins. With a vertical step from
        // (10, 5) to (10, 15), x = 10 gives 5, although the segment after the step gives 15 there.
        if (!found || yi < y) y = yi;
        found = true;
    }
    return found;
}

double Dist(const s_tagTypePointXY& a, const s_tagTypePointXY& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The point of line T that end E moves to, by the crossing of E-N with T or else by extending
// the line through E and N; nullopt when there is none or it lies beyond N.
std::optional<s_tagTypePointXY> MoveEnd(const s_tagTypePointXY& e, const s_tagTypePointXY& n,
                                        const Line& t, bool twoPoint) {
    std::optional<s_tagTypePointXY> best;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        Cpp_PointXY x;
        if (SegmentsIntersect(AsPoint(e), AsPoint(n), AsPoint(t[i]), AsPoint(t[i + 1]), 0.0, x)) {
            const s_tagTypePointXY c = x.XY();
            // With more than two points, the first crossing in the order of the target line is
            // taken. A two-point surface is a single segment that can cross the target near both
            // of its ends, so there the crossing nearest to E is needed.
            if (!twoPoint) return c;
            if (!best || Dist(c, e) < Dist(*best, e)) best = c;
        }
    }
    // Extension is tried only when the segment E-N does not meet the target, that is, when the end
    // stops short of it.
    if (!best) {
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            Cpp_PointXY x;
            double tt = 0, u = 0;
            if (!LineIntersection(AsPoint(e), AsPoint(n), AsPoint(t[i]), AsPoint(t[i + 1]), 0.0, x,
                                  tt, u))
                continue;
            // The crossing has to lie within the target segment, while tt is left untested so that
            // the line through E and N may run past either point.
            if (u < 0.0 || u > 1.0) continue;
            const s_tagTypePointXY c = x.XY();
            if (!best || Dist(c, e) < Dist(*best, e)) best = c;
        }
    }
    if (!best) return std::nullopt;
    // An end must not pass its neighbour, or the order of x would turn round. With E at x = 0 and
    // N at x = 10, a crossing at x = 8 or x = -3 is accepted and one at x = 12 is refused.
    if (e.x <= n.x ? best->x > n.x : best->x < n.x) return std::nullopt;
    return best;
}

}  // namespace

// Prints the heading only; the rows come from PrintIndividualPoint, called once per point
// afterwards with the same file.
void Cpp_NoncircularShearSurface::PrintIndividualSurface(std::FILE* file) {
    SetOutputFileOnly(file);
    PrintIndent();
    PrintText("Coordinates of points on individual slip surface.", true);
    PrintNewLine();
    PrintIndent();
    PrintText("Point         X              Y", true);
    PrintNewLine();
}

void Cpp_NoncircularShearSurface::PrintIndividualPoint(long number, double x, double y,
                                                       std::FILE* file) {
    SetOutputFileOnly(file);
    const int d = analysis_settings::CoordinateDecimals();
    PrintIndent();
    PrintInteger(number, 4);
    PrintDouble(x, 15, d);
    PrintDouble(y, 15, d, true);
}

void Cpp_NoncircularShearSurface::PrintShiftPoints(std::FILE* file) {
    SetOutputFileOnly(file);
    PrintIndent();
    PrintText("Coordinates of points on shear surface which are to be shifted", true);
    PrintNewLine();
    PrintIndent();
    PrintText("Point         X              Y      Shift Angle", true);
    PrintNewLine();
}

void Cpp_NoncircularShearSurface::PrintShiftPoint(long number, double x, double y,
                                                  double angleDegrees, bool moveable, bool computed,
                                                  std::FILE* file) {
    SetOutputFileOnly(file);
    const int d = analysis_settings::CoordinateDecimals();
    PrintIndent();
    PrintInteger(number, 4);
    PrintDouble(x, 15, d);
    PrintDouble(y, 15, d);
    // The computed flag matters only for a moveable point; a fixed point shows neither an angle
    // nor that flag.
    if (moveable && computed) {
        PrintText("   angle to be computed - moveable", true);
    } else if (moveable) {
        PrintDouble(angleDegrees, 10, analysis_settings::AngleDecimals());
        // The angle's width of 10 and these 14 blanks make 24 columns, the same as the text before
        // "- moveable" above and the blanks before "- fixed" below, so the three endings line up.
        PrintSpaces(14);
        PrintText("- moveable", true);
    } else {
        PrintSpaces(24);
        PrintText("- fixed", true);
    }
}

bool Cpp_NoncircularShearSurface::AdjustEndPoints(const s_SlopeLinesType& lines, double tol,
                                                  bool& adjusted, std::FILE* file) {
    Cpp_DataErrorOutput::SetErrorFile(file);
    SetOutputFile(file);
    adjusted = false;
    // With no usable slope line or fewer than two points there is nothing to adjust to, and this
    // counts as success with adjusted false.
    if (lines.slope.size() < 2 || points_.size() < 2) return true;
    double yL = 0, yR = 0;
    const bool leftIn = YAt(lines.slope, points_.front().X(), yL);
    const bool rightIn = YAt(lines.slope, points_.back().X(), yR);
    if (!leftIn || !rightIn) {
        E::Error7340(!leftIn, !rightIn);
        return false;
    }
    // The heights of the slope at the two ends decide which end is the lower one; equal heights
    // count as rising to the right.
    const bool rises = yR >= yL;
    const bool hasCrack = lines.crackBottom.size() >= 2;
    // Only the upper end may go to the bottom of a crack; without a crack it goes to the slope
    // like the other end.
    const Line& crest = hasCrack ? lines.crackBottom : lines.slope;
    bool ok = true;
    bool endAdjusted[2] = {false, false};
    // What each end was and became, for the notices once the ends are settled.
    struct Moved {
        long number;
        bool crackBottom;
        s_tagTypePointXY entered, written;
        long leftOutFor = 0;
    };
    // Notices wait until both ends are settled, because dropping an end further down adds to what
    // they report.
    std::vector<Moved> notices;
    for (int end = 0; end < 2; ++end) {
        const bool left = end == 0;
        // The lower end goes to the slope and the upper one to the crest line. With yL = 0 and yR
        // = 20, the left end moves to the slope and the right end to the crack bottom, if there is
        // one.
        const bool onSlope = left ? rises : !rises;
        const Line& target = onSlope ? lines.slope : crest;
        const bool atCrackBottom = !onSlope && hasCrack;
        const size_t ei = left ? 0 : points_.size() - 1;
        const size_t ni = left ? 1 : points_.size() - 2;
        const long number = left ? 1 : static_cast<long>(points_.size());
        const s_tagTypePointXY e = points_[ei].XY();
        // The neighbour is read afresh for each end, so on a two-point surface the right end is
        // worked out from the left end as already moved.
        const auto moved = MoveEnd(e, points_[ni].XY(), target, points_.size() == 2);
        if (!moved) {
            E::Error7290(number);
            ok = false;
            // The other end is still processed, so that one call can report trouble at both.
            continue;
        }
        // An end already within tol of its target keeps the coordinates entered and produces no
        // message.
        if (Dist(*moved, e) <= tol) continue;
        points_[ei].SetXY(moved->x, moved->y);
        // Crossings on the crack bottom line are held to the x range of the slope too, not to that
        // of the crack.
        if (moved->x < lines.slope.front().x || moved->x > lines.slope.back().x) {
            E::Error7270(number);
            ok = false;
        }
        const int d = analysis_settings::CoordinateDecimals();
        PrintNewLine();
        PrintIndent();
        PrintText(left ? "Left end point on noncircular shear surface adjusted to:"
                       : "Right end point on noncircular shear surface adjusted to:",
                  true);
        PrintText("X: " + analysis_text::Fixed(moved->x, 1, d) +
                      ", Y: " + analysis_text::Fixed(moved->y, 1, d),
                  true);
        PrintText(atCrackBottom ? "Adjustment was made to put end point at bottom of crack."
                                : "Adjustment was made to put end point on the slope.",
                  true);
        endAdjusted[end] = true;
        notices.push_back({number, atCrackBottom, e, *moved});
    }
    // The size test keeps at least two points. When endAdjusted[0] is set, the left end was the
    // first notice added, so front() is its entry.
    if (endAdjusted[0] && points_.size() > 2 && points_[0].DistanceTo(points_[1]) < tol) {
        notices.front().leftOutFor = 2;
        points_.erase(points_.begin());
        PrintText("Left end point deleted after adjustment because it was same as adjacent point.",
                  true);
    }
    // The size is tested again because the left end may just have gone: if three points have
    // become two, the right end stays.
    if (endAdjusted[1] && points_.size() > 2 &&
        points_.back().DistanceTo(points_[points_.size() - 2]) < tol) {
        // The number was fixed before any removal, so this names the neighbour as entered: 4 for a
        // surface of five points, even if the left end was dropped.
        notices.back().leftOutFor = notices.back().number - 1;
        points_.pop_back();
        PrintText("Right end point deleted after adjustment because it was same as adjacent point.",
                  true);
    }
    // The data keep the points entered: the computation input's differ, and the user is told.
    for (const Moved& m : notices)
        E::Notice7440(m.number, m.number == 1, m.crackBottom, m.entered, m.written, m.leftOutFor);
    // Follows the removals so that the numbering fits the points left; the notices above use the
    // numbers from before them.
    NumberPoints();
    adjusted = endAdjusted[0] || endAdjusted[1];
    return ok;
}

// Dropping duplicates and reversing the order change the stored points for good, while the end
// adjustment goes only into adjusted_. The stages build on one another: the order test needs
// neighbours with different x, and the adjustment needs points running from left to right.
bool Cpp_NoncircularShearSurface::Check(const s_SlopeLinesType& lines, bool search, double tol,
                                        std::FILE* errorFile) {
    Cpp_DataErrorOutput::SetErrorFile(errorFile);
    // Cleared first so that a check that stops early does not leave the result of a previous one
    // behind.
    adjusted_.clear();
    if (points_.empty()) return E::Error7380(), false;
    if (points_.size() == 1) return E::Error7390(), false;

    // Duplicates: positions in the messages are those before the check.
    SetOption(kDuplicatesDeleted, false);
    bool ok = true;
    {
        std::vector<Cpp_NoncircularShearSurfacePoint> kept;
        kept.push_back(points_[0]);
        size_t p = 0;  // index in kept of the current p
        // The original number of each point in kept. For points A, A, B, kept is A, B and position
        // is 1, 3.
        std::vector<long> position{1};
        for (size_t j = 1; j < points_.size(); ++j) {
            const auto& q = points_[j];
            // This reference points into kept and must not be used after a push_back, which may
            // move the elements.
            const auto& pp = kept[p];
            if (!q.IsAt(pp)) {
                kept.push_back(q);
                position.push_back(static_cast<long>(j + 1));
                p = kept.size() - 1;
                continue;
            }
            // Two points at one place can be merged only if a search would treat them alike.
            // Without a search the shift settings do not matter and the later point is simply
            // dropped.
            if (search && (q.IsShiftDirectionComputed() != pp.IsShiftDirectionComputed() ||
                           q.IsMoveable() != pp.IsMoveable() ||
                           q.GetShiftAngleRadians() != pp.GetShiftAngleRadians())) {
                E::Error7330(position[p], pp.X(), pp.Y(), static_cast<long>(j + 1), q.X(), q.Y());
                ok = false;
                // The conflicting point is kept but p does not advance, so points that follow at
                // the same place are still compared with the first one.
                kept.push_back(q);
                position.push_back(static_cast<long>(j + 1));
                continue;
            }
            E::Error7310(true, position[p], pp.X(), pp.Y(), static_cast<long>(j + 1), q.X(), q.Y());
            SetOption(kDuplicatesDeleted, true);
        }
        points_ = std::move(kept);
        NumberPoints();
    }
    // Tested only after the loop, so that all conflicting pairs have been reported.
    if (!ok) return false;

    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        // Must come before the order test, which would count a pair with equal x as increasing.
        if (points_[i].X() == points_[i + 1].X()) {
            E::Error7400(static_cast<long>(i + 1), points_[i].X(), points_[i].Y(),
                         points_[i + 1].X(), points_[i + 1].Y());
            return false;
        }
    }

    // Order: all decreasing is reversed with a warning; mixed is an error.
    SetOption(kReversed, false);
    // Index of the first pair that runs backwards, or -1. For x = 0, 5, 3 it is 1 and an
    // increasing pair exists, so pair 2 is reported as an error; for x = 10, 6, 2 it is 0 with no
    // increasing pair, so the points are reversed.
    int firstDecreasing = -1;
    bool anyIncreasing = false;
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        if (points_[i + 1].X() < points_[i].X()) {
            if (firstDecreasing < 0) firstDecreasing = static_cast<int>(i);
        } else {
            anyIncreasing = true;
        }
    }
    if (firstDecreasing >= 0) {
        const auto& a = points_[firstDecreasing];
        const auto& b = points_[firstDecreasing + 1];
        if (anyIncreasing) {
            E::Error7420(firstDecreasing + 1, a.X(), a.Y(), b.X(), b.Y());
            return false;
        }
        E::Warning7430(firstDecreasing + 1, a.X(), a.Y(), b.X(), b.Y());
        ReversePoints();
        NumberPoints();
        SetOption(kReversed, true);
    }

    // From here on the check works on the copy whose end points are adjusted; the stored points
    // come back when it ends, whatever the outcome.
    checked_ = points_;
    // A destructor does the restoring so that each return below, failing or not, passes through
    // it.
    struct RestoreStored {
        Cpp_NoncircularShearSurface& s;
        ~RestoreStored() {
            // The order matters: the adjusted points must be moved out before the stored ones
            // overwrite them.
            s.adjusted_ = std::move(s.points_);
            s.points_ = s.checked_;
        }
    } restore{*this};
    bool adjusted = false;
    if (!AdjustEndPoints(lines, tol, adjusted, errorFile)) return false;

    const bool reversed = OptionBit(kReversed);
    // The table is printed only when the points in use differ in order or end position from those
    // entered.
    if (reversed || adjusted) {
        SetOutputFileOnly(errorFile);
        PrintNewLine();
        PrintText(
            reversed && adjusted
                ? "Noncircular Shear Surface Points After Reversal of Order and End Point Adjustment"
            : reversed ? "Noncircular Shear Surface Points After Reversal of Order"
                       : "Noncircular Shear Surface Points After End Point Adjustment",
            true);
        // The heading and the rows below must follow the same choice, since the search table has
        // an extra column for the shift angle.
        if (search)
            PrintShiftPoints(errorFile);
        else
            PrintIndividualSurface(errorFile);
        // Numbers here count the working copy, so they can differ from those entered if an end was
        // dropped.
        long n = 1;
        for (const auto& p : points_) {
            if (search)
                PrintShiftPoint(n++, p.X(), p.Y(), p.GetShiftAngleDegrees(), p.IsMoveable(),
                                p.IsShiftDirectionComputed(), errorFile);
            else
                PrintIndividualPoint(n++, p.X(), p.Y(), errorFile);
        }
    }

    if (lines.slope.size() >= 2) {
        // AdjustEndPoints tested the ends as entered; this and the test at the end look at them as
        // adjusted.
        if (lines.slope.front().x > points_.front().X()) {
            E::Error7340(true, false);
            ok = false;
        }
        // Every pair of surface and slope segments is tested and the crossings are collected, so
        // that one message can list them together.
        std::vector<s_tagTypePointXY> crossings;
        for (size_t i = 0; i + 1 < points_.size(); ++i) {
            for (size_t k = 0; k + 1 < lines.slope.size(); ++k) {
                Cpp_PointXY x;
                if (SegmentsIntersect(Cpp_PointXY(points_[i].XY()),
                                      Cpp_PointXY(points_[i + 1].XY()), AsPoint(lines.slope[k]),
                                      AsPoint(lines.slope[k + 1]), std::max(tol, 1e-9), x))
                    crossings.push_back(x.XY());
            }
        }
        if (!crossings.empty()) {
            E::Error7370(crossings);
            ok = false;
        }
        if (points_.back().X() > lines.slope.back().x) {
            E::Error7340(false, true);
            return false;
        }
    }
    return ok;
}
