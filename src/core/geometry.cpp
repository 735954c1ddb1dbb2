/*
 * Computes distances, intersections and overlaps for points, lines, segments and circles, with a
 * few rounding helpers. Results go out through reference parameters, and a bool return tells
 * whether a solution exists, so callers test it before using them. Versions taking points mostly
 * unpack them and hand over to versions on bare coordinates. The intersection functions for two
 * lines or segments share one parallel test, which runs before any division by the determinant.
 * Nothing is kept between calls except the constants.
 */
#include "core/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

const double kPi = 4.0 * std::atan(1.0);
const double kDegreesToRadians = std::atan(1.0) / 45.0;
const double kRadiansToDegrees = 45.0 / std::atan(1.0);

// True when the two directions count as parallel: det is 0, or smaller than the tolerance
// scaled by the largest magnitude of the direction components.
bool IsParallel(double det, double tolerance, double a, double b, double c, double d) {
    // The determinant is a product of two lengths while the limit grows with one, so the same
    // angle counts as parallel sooner for short directions. With tolerance 0.001, (100,0) and
    // (100,1) give 100 against a limit of 0.1.
    const double m = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
    // The separate test for 0 is needed because the strict comparison fails when the tolerance or
    // all components are 0, and callers divide by det after a false result.
    return det == 0.0 || tolerance * m > std::fabs(det);
}

// Repeated squaring: each set bit of |n| multiplies in the matching power. For n = 5 (binary 101)
// p takes 10 and then 10000, giving 100000. A negative n returns the reciprocal, so -2 gives
// 1/100.
double PowerOfTen(int n) {
    double p = 1.0;
    double base = 10.0;
    for (int e = std::abs(n); e > 0; e >>= 1) {
        if (e & 1) p *= base;
        base *= base;
    }
    return n < 0 ? 1.0 / p : p;
}

}  // namespace

double GetPi() { return kPi; }
double DegreesToRadians(double degrees) { return degrees * kDegreesToRadians; }
double RadiansToDegrees(double radians) { return radians * kRadiansToDegrees; }

double Ceiling(double x) {
    double whole = 0.0;
    // modf gives the fraction the sign of x, so a negative x never passes the test below: 2.1
    // becomes 3, -2.7 becomes -2.
    const double fraction = std::modf(x, &whole);
    return fraction > 0.0 ? whole + 1.0 : whole;
}

double RoundHalfUp(double x) {
    double whole = 0.0;
    const double fraction = std::modf(x, &whole);
    return fraction >= 0.5 ? whole + 1.0 : whole;
}

double RoundToDecimals(double x, int n) {
    const double p = PowerOfTen(n);
    double whole = 0.0;
    // The fraction carries the sign of x, hence the two mirrored tests below. With n = 1, -1.25
    // scales to -12.5 and ends as -1.3; with n = -2, 1234 scales to 12.34 and ends as 1200.
    const double fraction = std::modf(x * p, &whole);
    if (fraction >= 0.5)
        whole += 1.0;
    else if (fraction <= -0.5)
        whole -= 1.0;
    return whole / p;
}

double RoundThroughText(double x, int n) {
    const int decimals = std::max(n, 0);
    // With a null buffer and size 0, snprintf only reports the length the text needs; the string
    // then gets one character more for the terminating zero.
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals, std::fabs(x));
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, std::fabs(x));
    const double value = std::strtod(text.c_str(), nullptr);
    // The text was made from the magnitude, so the sign is put back here. A negative x that rounds
    // to nothing comes back as negative zero.
    return x < 0.0 ? -value : value;
}

double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }
double DistanceSquared(double x1, double y1, double x2, double y2) {
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

bool HorizontalDistanceToLine(double px, double py, double x1, double y1, double x2, double y2,
                              double& d) {
    d = 0.0;
    if (y1 == y2) return false;
    // Signed: positive when the line lies to the right of the point. For the line (0,0)-(10,5) and
    // the point (2,2), the line is at x = 4, so d = 2. The line is extended past both points.
    d = x1 + (py - y1) * (x2 - x1) / (y2 - y1) - px;
    return true;
}

bool VerticalDistanceToLine(double px, double py, double x1, double y1, double x2, double y2,
                            double& d) {
    d = 0.0;
    if (x1 == x2) return false;
    // Positive when the line is above the point. The line (0,0)-(10,5) is at y = 1 for the point
    // (2,2), so d = -1.
    d = y1 + (px - x1) * (y2 - y1) / (x2 - x1) - py;
    return true;
}

bool PerpendicularDistanceAndFoot(double px, double py, double x1, double y1, double x2, double y2,
                                  double& d, double& footX, double& footY) {
    d = 0.0;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double l2 = dx * dx + dy * dy;
    // Coinciding points give no direction to project on; footX and footY keep the caller's values.
    if (l2 == 0.0) return false;
    // Projection as a fraction of the way from the first line point to the second. For (3,4) and
    // the line (0,0)-(10,0), f = 0.3, the foot is (3,0) and d = 4.
    const double f = ((px - x1) * dx + (py - y1) * dy) / l2;
    footX = x1 + f * dx;
    footY = y1 + f * dy;
    // The cross product over the length gives the distance without using the rounded foot; fabs
    // drops the side of the line.
    d = std::fabs((px - x1) * dy - (py - y1) * dx) / std::sqrt(l2);
    return true;
}

bool PerpendicularDistance(double px, double py, double x1, double y1, double x2, double y2,
                           double& d) {
    double fx = 0.0, fy = 0.0;
    return PerpendicularDistanceAndFoot(px, py, x1, y1, x2, y2, d, fx, fy);
}

bool PerpendicularDistanceToPoint(const Cpp_PointXY& p, const Cpp_PointXY& p1,
                                  const Cpp_PointXY& p2, double& d) {
    return PerpendicularDistance(p.X(), p.Y(), p1.X(), p1.Y(), p2.X(), p2.Y(), d);
}

double DistancePointSegment(const Cpp_PointXY& p, const Cpp_PointXY& p1, const Cpp_PointXY& p2,
                            Cpp_PointXY& nearest) {
    const double dx = p2.X() - p1.X();
    const double dy = p2.Y() - p1.Y();
    const double length = std::sqrt(dx * dx + dy * dy);
    // Must come before the division by the squared length below.
    if (length <= 0.0) return p.Distance(p1);
    const double f = ((p.X() - p1.X()) * dx + (p.Y() - p1.Y()) * dy) / (length * length);
    // The foot lies on the segment. Only the coordinates of nearest are set here, whereas the end
    // cases below assign the whole point.
    if (f >= 0.0 && f <= 1.0) {
        nearest.SetX(p1.X() + f * dx);
        nearest.SetY(p1.Y() + f * dy);
        return std::fabs((p.X() - p1.X()) * dy - (p.Y() - p1.Y()) * dx) / length;
    }
    const double d1 = p.Distance(p1);
    const double d2 = p.Distance(p2);
    if (d1 < d2) {
        nearest = p1;
        return d1;
    }
    nearest = p2;
    return d2;
}

double PointSegmentDistance(double px, double py, const Cpp_PointXY& p1, const Cpp_PointXY& p2) {
    return PointSegmentDistanceCoords(px, py, p1.X(), p1.Y(), p2.X(), p2.Y());
}

double PointSegmentDistanceCopy(double px, double py, const Cpp_PointXY& p1,
                                const Cpp_PointXY& p2) {
    return PointSegmentDistance(px, py, p1, p2);
}

// DistancePointSegment's arithmetic step for step (the same distance to the last bit), on bare
// coordinates: no point records made and dropped, no nearest point worked out.
double PointSegmentDistanceCoords(double px, double py, double x1, double y1, double x2,
                                  double y2) {
    // To keep the two results identical, a change to the order of operations here has to be made
    // in DistancePointSegment as well.
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.0) return std::hypot(x1 - px, y1 - py);
    const double f = ((px - x1) * dx + (py - y1) * dy) / (length * length);
    if (f >= 0.0 && f <= 1.0) return std::fabs((px - x1) * dy - (py - y1) * dx) / length;
    const double d1 = std::hypot(x1 - px, y1 - py);
    const double d2 = std::hypot(x2 - px, y2 - py);
    return d1 < d2 ? d1 : d2;
}

bool LineIntersection(const Cpp_PointXY& p1, const Cpp_PointXY& p2, const Cpp_PointXY& q1,
                      const Cpp_PointXY& q2, double tolerance, Cpp_PointXY& point, double& t,
                      double& u) {
    const double dx1 = p2.X() - p1.X();
    const double dy1 = p2.Y() - p1.Y();
    const double dx2 = q2.X() - q1.X();
    const double dy2 = q2.Y() - q1.Y();
    // Solves P1 + t * d1 = Q1 + u * d2 by cross products. For (0,0)-(4,4) and (0,2)-(2,0), det =
    // 16, t = 4/16 = 0.25 and u = 8/16 = 0.5, so the point is (1,1).
    const double det = dx2 * dy1 - dy2 * dx1;
    // On this return point, t and u are untouched.
    if (IsParallel(det, tolerance, dx1, dy1, dx2, dy2)) return false;
    t = ((q1.Y() - p1.Y()) * dx2 - (q1.X() - p1.X()) * dy2) / det;
    u = ((q1.Y() - p1.Y()) * dx1 - (q1.X() - p1.X()) * dy1) / det;
    point.SetX(p1.X() + t * dx1);
    point.SetY(p1.Y() + t * dy1);
    return true;
}

bool LineCrossesSegment(const Cpp_PointXY& p1, const Cpp_PointXY& p2, const Cpp_PointXY& q1,
                        const Cpp_PointXY& q2, double tolerance, Cpp_PointXY& point) {
    double t = 0.0, u = 0.0;
    if (!LineIntersection(p1, p2, q1, q2, tolerance, point, t, u)) return false;
    // Only u is tested, since P1P2 counts as an endless line. The tolerance is a fraction of the
    // segment's length: 0.001 allows 0.05 beyond the end of a segment 50 long. By now point is
    // already written, even when the result is false.
    return u >= -tolerance && u <= 1.0 + tolerance;
}

bool SegmentsIntersectCoords(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, double tolerance, s_tagTypePointXY& point) {
    const double dx1 = x2 - x1;
    const double dy1 = y2 - y1;
    const double dx2 = x4 - x3;
    const double dy2 = y4 - y3;
    const double det = dy2 * dx1 - dx2 * dy1;
    if (IsParallel(det, tolerance, dx1, dy1, dx2, dy2)) return false;
    const double t = ((y1 - y3) * dx2 + (x3 - x1) * dy2) / det;
    if (t < tolerance || t > 1.0 - tolerance) return false;
    double u = 0.0;
    // Divides by the larger component of the second direction, which cannot be 0 here: a zero
    // direction makes det 0 and has already returned.
    if (std::fabs(dx2) > std::fabs(dy2))
        u = (x1 + t * dx1 - x3) / dx2;
    else
        u = (y1 + t * dy1 - y3) / dy2;
    if (u < tolerance || u > 1.0 - tolerance) return false;
    // Written only after both range tests, so a failed call leaves point alone.
    point.x = x3 + u * dx2;
    point.y = y3 + u * dy2;
    return true;
}

bool SegmentsIntersect(const Cpp_PointXY& p1, const Cpp_PointXY& p2, const Cpp_PointXY& q1,
                       const Cpp_PointXY& q2, double tolerance, Cpp_PointXY& point) {
    s_tagTypePointXY pair;
    if (!SegmentsIntersectCoords(p1.X(), p1.Y(), p2.X(), p2.Y(), q1.X(), q1.Y(), q2.X(), q2.Y(),
                                 tolerance, pair))
        return false;
    // Sets the coordinates only, and only on success.
    point.SetX(pair.x);
    point.SetY(pair.y);
    return true;
}

bool LinesIntersectionPoint(const Cpp_PointXY& p1, const Cpp_PointXY& p2, const Cpp_PointXY& q1,
                            const Cpp_PointXY& q2, double tolerance, Cpp_PointXY& point) {
    const double dx1 = p2.X() - p1.X();
    const double dy1 = p2.Y() - p1.Y();
    const double dx2 = q2.X() - q1.X();
    const double dy2 = q2.Y() - q1.Y();
    // Each line is written as a * x + b * y + c = 0, and Cramer's rule solves the pair. For
    // (0,0)-(4,4) and (0,2)-(2,0), r = -16 and the point is (1,1). No parameters are worked out,
    // so the point may lie outside both segments.
    const double a1 = dy1, b1 = -dx1, c1 = -(p1.X() * dy1) - p1.Y() * (-dx1);
    const double a2 = dy2, b2 = -dx2, c2 = -(q1.X() * dy2) - q1.Y() * (-dx2);
    const double r = b2 * a1 - a2 * b1;
    if (IsParallel(r, tolerance, dy1, -dx1, dy2, -dx2)) return false;
    point.SetX((c2 * b1 - c1 * b2) / r);
    point.SetY(-(c2 * a1 - c1 * a2) / r);
    return true;
}

bool SegmentsCollinear(const Cpp_PointXY& p1, const Cpp_PointXY& p2, const Cpp_PointXY& q1,
                       const Cpp_PointXY& q2, double tolerance, double& t1, double& t2) {
    const double dx1 = p2.X() - p1.X();
    const double dy1 = p2.Y() - p1.Y();
    const double dx2 = q2.X() - q1.X();
    const double dy2 = q2.Y() - q1.Y();
    const double limit =
        tolerance * std::max({std::fabs(dy1), std::fabs(dx1), std::fabs(dy2), std::fabs(dx2)});
    // The comparison is strict, so a tolerance of 0 makes the function return false even for
    // exactly parallel directions.
    if (!(std::fabs(dy2 * dx1 - dx2 * dy1) < limit)) return false;
    const double offset = (dx2 * q1.Y() - q1.X() * dy2) * dy1 - dy2 * (dx1 * p1.Y() - p1.X() * dy1);
    if (!(std::fabs(offset) < limit)) return false;
    // Measures along the larger component of Q1Q2 to divide by the larger number. The parameters
    // are not clamped: for Q (0,0)-(10,5) and P (4,2)-(12,6), t1 = 0.4 and t2 = 1.2, so P2 lies
    // beyond Q2.
    if (std::fabs(dx2) > std::fabs(dy2)) {
        t1 = (p1.X() - q1.X()) / dx2;
        t2 = (p2.X() - q1.X()) / dx2;
    } else {
        t1 = (p1.Y() - q1.Y()) / dy2;
        t2 = (p2.Y() - q1.Y()) / dy2;
    }
    return true;
}

bool SegmentsOverlap(const Cpp_PointXY& p1, const Cpp_PointXY& p2, const Cpp_PointXY& q1,
                     const Cpp_PointXY& q2, s_tagTypePointXY& first, s_tagTypePointXY& second) {
    const double dx1 = p2.X() - p1.X();
    const double dy1 = p2.Y() - p1.Y();
    const double dx2 = q2.X() - q1.X();
    const double dy2 = q2.Y() - q1.Y();
    // A vertical segment has no slope, so it is handled by comparing y ranges, and x must match
    // exactly. This relies on each segment running upwards: 0 to 5 and 3 to 8 share 3 to 5, while
    // 0 to 5 and 5 to 8 only touch and return false.
    if (dx1 == 0.0) {
        if (q1.X() != p1.X() || q2.X() != p1.X()) return false;
        const double low = std::max(p1.Y(), q1.Y());
        const double high = std::min(p2.Y(), q2.Y());
        if (!(high > low)) return false;
        first = {p1.X(), low};
        second = {p1.X(), high};
        return true;
    }
    if (dx2 == 0.0) return false;
    const double s1 = dy1 / dx1;
    const double s2 = dy2 / dx2;
    // The slope limit is relative: near slope 2 it is about 2e-6. Two horizontal segments pass, as
    // 0 is not above 0.
    if (std::fabs(s1 - s2) > 1e-6 * std::fabs(std::max(s1, s2))) return false;
    const double b1 = p1.Y() - s1 * p1.X();
    const double b2 = q1.Y() - s2 * q1.X();
    // Compares the heights of both lines at x = 0, with a limit that follows the longer segment:
    // 0.001 for a length of 100.
    if (std::fabs(b1 - b2) > 1e-5 * std::max(p1.Distance(p2), q1.Distance(q2))) return false;
    // Needs each segment to run towards larger x. Sharing a single x is not enough.
    if (!(std::min(p2.X(), q2.X()) > std::max(p1.X(), q1.X()))) return false;

    // Positions are compared along the axis on which P1P2 extends further, which keeps steep
    // segments well resolved.
    const bool alongX = std::fabs(dx1) > std::fabs(dy1);
    auto coord = [alongX](const Cpp_PointXY& p) { return alongX ? p.X() : p.Y(); };
    s_tagTypePointXY candidates[4];
    int count = 0;
    if ((p1 == q1 && p2 == q2) || (p1 == q2 && p2 == q1)) {
        candidates[count++] = p1.XY();
        candidates[count++] = p2.XY();
    } else {
        // Ends count as inside, so a shared end can enter twice; four slots cover the case where
        // every test succeeds.
        auto onSegment = [&](const Cpp_PointXY& p, const Cpp_PointXY& a, const Cpp_PointXY& b) {
            const double span = coord(b) - coord(a);
            if (span == 0.0) return false;
            const double f = (coord(p) - coord(a)) / span;
            return f >= 0.0 && f <= 1.0;
        };
        if (onSegment(q1, p1, p2)) candidates[count++] = q1.XY();
        if (onSegment(q2, p1, p2)) candidates[count++] = q2.XY();
        if (onSegment(p1, q1, q2)) candidates[count++] = p1.XY();
        if (onSegment(p2, q1, q2)) candidates[count++] = p2.XY();
    }
    if (count < 2) return false;
    auto value = [alongX](const s_tagTypePointXY& p) { return alongX ? p.x : p.y; };
    // The outermost candidates bound the shared stretch. With P from 0 to 10 and Q from 4 to 15
    // along x, the candidates are 4 and 10. The result is ordered along the chosen axis, so for a
    // steep falling segment first has the lower y and the larger x.
    int low = 0, high = 0;
    for (int i = 1; i < count; ++i) {
        if (value(candidates[i]) < value(candidates[low])) low = i;
        if (value(candidates[i]) > value(candidates[high])) high = i;
    }
    first = candidates[low];
    second = candidates[high];
    return true;
}

int IntersectCircleWithSegment(double cx, double cy, double r, const Cpp_PointXY& p1,
                               const Cpp_PointXY& p2, Cpp_PointXY points[2], double e) {
    double d = 0.0;
    PerpendicularDistanceToPoint(Cpp_PointXY(cx, cy), p1, p2, d);
    if (d > r) return 0;
    // Half the chord length: r = 5 and d = 3 give 4. The return above keeps the root's argument
    // from going negative. A tangent line gives h = 0, so both candidates coincide and the same
    // point can be stored twice.
    const double h = std::sqrt(r * r - d * d);
    const double x1 = p1.X(), y1 = p1.Y(), x2 = p2.X(), y2 = p2.Y();
    int count = 0;
    // Each path tries two candidates and keeps each at most once, so the caller's array of two is
    // enough. Candidates are tried in the direction from p1 to p2, and the stored points follow
    // that order.
    auto keep = [&](double x, double y) { points[count++].Set(x, y); };
    // Candidates along x: snapped to the end points for a segment running to the right, kept
    // within the widened range otherwise.
    auto byX = [&](double xa, double ya, double xb, double yb) {
        if (x2 > x1) {
            for (auto [x, y] : {std::pair{xa, ya}, std::pair{xb, yb}}) {
                // Here e is a length in coordinate units, not a fraction of the segment. The start
                // is tested first, so it wins when both ends are within e.
                if (std::fabs(x - x1) <= e)
                    keep(x1, y1);
                else if (std::fabs(x - x2) <= e)
                    keep(x2, y2);
                else if (x1 <= x && x <= x2)
                    keep(x, y);
            }
        } else {
            for (auto [x, y] : {std::pair{xb, yb}, std::pair{xa, ya}})
                if (x2 - e <= x && x <= x1 + e) keep(x, y);
        }
    };
    if (x1 != x2 && y1 != y2) {
        const double s = (y2 - y1) / (x2 - x1);
        // Foot of the perpendicular from the centre, where the line meets the one of slope -1/s.
        // Dividing by s is why horizontal segments have their own branch.
        const double fx = (cy + cx / s - y1 + s * x1) / (s + 1.0 / s);
        const double fy = y1 + s * (fx - x1);
        // Splits the half chord into x and y parts. For centre (0,0), r = 5 and the segment
        // (0,0)-(8,6), s = 0.75, hx = 4 and hy = 3; of (-4,-3) and (4,3) only the second lies on
        // the segment.
        const double hx = h / std::sqrt(s * s + 1.0);
        const double hy = hx * s;
        byX(fx - hx, fy - hy, fx + hx, fy + hy);
    } else if (y1 == y2 && x1 != x2) {
        byX(cx - h, y1, cx + h, y1);
    } else {
        // On a vertical segment the chord runs along y, so the range test uses y and x is taken
        // from the segment.
        if (y2 > y1) {
            for (double y : {cy - h, cy + h})
                if (y1 - e <= y && y <= y2 + e) keep(x1, y);
        } else {
            for (double y : {cy + h, cy - h})
                if (y2 - e <= y && y <= y1 + e) keep(x1, y);
        }
    }
    return count;
}
