/*
 * Checks plane geometry with figures small enough to work out by hand: slopes between linked
 * points, intersections, overlaps, distances, circle cuts, polygon containment, rounding and a
 * list of points. Many routines hand results back through reference arguments, so where one
 * reports success or a count, that is checked before the outputs are read. A point built from two
 * arguments takes its coordinates; with three, a number comes first. The tests share no state, but
 * within a test the order counts wherever a slope cache, a link or a search record carries over
 * from one call to the next.
 */
#include "core/geometry.h"
#include "core/point_xy.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

namespace {

using P = Cpp_PointXY;

TEST(PointXY, SlopeCacheIsClearedByEverySetterAndVerticalOrLastNodesThrow) {
    P a(0, 0), b(2, 4), c(2, 8);
    a.SetNext(&b);
    b.SetNext(&c);
    EXPECT_DOUBLE_EQ(a.SlopeToNext(), 2.0);
    // The cached slope belongs to the point the segment starts from, so whoever moves a successor
    // must clear the cache of the point before it. Here 2 stays until the clear, then (0 - 0) / 2
    // gives 0.
    b.SetY(0);  // moving the successor does not clear a's cache
    EXPECT_DOUBLE_EQ(a.SlopeToNext(), 2.0);
    a.ClearSlopeCache();
    EXPECT_DOUBLE_EQ(a.SlopeToNext(), 0.0);
    // Changing a's own coordinate needs no explicit clear: the slope is worked out afresh as (0 -
    // (-2)) / 2 = 1.
    a.SetY(-2);
    EXPECT_DOUBLE_EQ(a.SlopeToNext(), 1.0);
    EXPECT_THROW(b.SlopeToNext(), P::Exc_AttempToUseVerticalSlope);
    EXPECT_THROW(c.SlopeToNext(), P::Exc_AttemptToUseSlopeBeyondSegment);
    EXPECT_THROW(c.DeltaXToNext(), P::Exc_AttemptToUseSlopeBeyondSegment);
    bool vertical = false;
    // The checked form returns 0 instead of throwing, both for a vertical segment and for a last
    // node. Only the flag tells them apart, and it is reset to false for the last node, so a stale
    // true does not survive.
    EXPECT_EQ(b.SlopeToNextChecked(vertical), 0.0);
    EXPECT_TRUE(vertical);
    EXPECT_EQ(c.SlopeToNextChecked(vertical), 0.0);
    EXPECT_FALSE(vertical);
    EXPECT_DOUBLE_EQ(a.AngleToNext(), 45.0);
}

TEST(PointXY, CopyIsFreeStandingAndAssignmentKeepsTheLink) {
    P a(1, 0, 0), b(2, 5, 5);
    a.SetNext(&b);
    // A copy that kept the link would point into a chain it is no part of; it takes the number and
    // coordinates only.
    P copy(a);
    EXPECT_EQ(copy.Next(), nullptr);
    EXPECT_EQ(copy.Number(), 1);
    P target(0, 9, 9);
    P other(0, 0, 0);
    target.SetNext(&other);
    // Assignment replaces the values of a node in place, so the chain that target belongs to must
    // stay whole.
    target = b;
    EXPECT_EQ(target.Next(), &other);
    EXPECT_EQ(target.X(), 5.0);
}

// Parameter tolerance rules of the line and segment intersections.
TEST(Geometry, IntersectionToleranceTable) {
    struct Case {
        const char* name;
        P q1, q2;  // crossed by the vertical line/segment x = 1, y from -1 to 1
        bool lineMeets;
        bool segmentsCross;
    };
    // The segment Q runs from x = 1 - 1/u ... so that the crossing lies at parameter u.
    auto at = [](double u) { return std::pair{P(1 - u * 1.0, 0), P(1 + (1 - u), 0)}; };
    // Q has length 1 and runs from (1 - u, 0) to (2 - u, 0), so x = 1 is met at exactly u. With a
    // tolerance of 0.01 the line test accepts a little beyond the ends (1.005 but not 1.02), while
    // the segment test refuses even a crossing inside Q that is too near an end (0.995).
    const std::vector<Case> cases = {
        {"u=1.005 beyond end, within tolerance", at(1.005).first, at(1.005).second, true, false},
        {"u=1.02 beyond tolerance", at(1.02).first, at(1.02).second, false, false},
        {"u=0.995 too near the end", at(0.995).first, at(0.995).second, true, false},
        {"u=0.5 inside", at(0.5).first, at(0.5).second, true, true},
        {"u=-0.005 before start", at(-0.005).first, at(-0.005).second, true, false},
    };
    const P p1(1, -1), p2(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P point;
        EXPECT_EQ(LineCrossesSegment(p1, p2, c.q1, c.q2, 0.01, point), c.lineMeets);
        EXPECT_EQ(SegmentsIntersect(p1, p2, c.q1, c.q2, 0.01, point), c.segmentsCross);
        // The point is compared only where the segments cross; nothing is expected of it after a
        // refusal.
        if (c.segmentsCross) {
            EXPECT_NEAR(point.X(), 1.0, 1e-12);
            EXPECT_NEAR(point.Y(), 0.0, 1e-12);
        }
    }
}

TEST(Geometry, LineIntersectionGivesParametersAlongBothLines) {
    P point;
    double t = 0, u = 0;
    // The diagonals of a square of side 4 meet at (2, 2), halfway along each, hence t = u = 2 / 4.
    // The parameters are fractions of each pair's length, not distances.
    ASSERT_TRUE(LineIntersection(P(0, 0), P(4, 4), P(0, 4), P(4, 0), 1e-9, point, t, u));
    EXPECT_DOUBLE_EQ(point.X(), 2.0);
    EXPECT_DOUBLE_EQ(point.Y(), 2.0);
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_DOUBLE_EQ(u, 0.5);
    ASSERT_TRUE(LinesIntersectionPoint(P(0, 0), P(4, 4), P(0, 4), P(4, 0), 1e-9, point));
    EXPECT_DOUBLE_EQ(point.X(), 2.0);
    EXPECT_DOUBLE_EQ(point.Y(), 2.0);
    // Both directions are (1, 1), so the determinant is 0 and there is no crossing to report.
    EXPECT_FALSE(LineIntersection(P(0, 0), P(1, 1), P(0, 1), P(1, 2), 1e-9, point, t, u));
}

// Regression: nearly parallel directions pointing down-left were only rejected when the
// determinant was exactly 0, because the tolerance was scaled by a signed (negative) maximum.
TEST(Geometry, NearlyParallelDownLeftDirectionsAreParallel) {
    // The directions are (-1, -1) and (-1, -1.0000001). Their determinant is about 1e-7: not 0,
    // yet far below the tolerance of 0.01, so only a tolerance scaled by magnitudes rejects the
    // pair.
    const P p1(0, 0), p2(-1, -1), q1(0, 1), q2(-1, -1.0000001 + 1);
    P point;
    double t = 0, u = 0;
    EXPECT_FALSE(LineIntersection(p1, p2, q1, q2, 0.01, point, t, u));
    EXPECT_FALSE(LinesIntersectionPoint(p1, p2, q1, q2, 0.01, point));
    EXPECT_FALSE(SegmentsIntersect(p1, p2, q1, q2, 0.01, point));
    // The same pair pointing up-right is parallel too.
    EXPECT_FALSE(LineIntersection(P(0, 0), P(1, 1), P(0, 1), P(1, 2.0000001), 0.01, point, t, u));
}

TEST(Geometry, CollinearAndOverlap) {
    double t1 = 0, t2 = 0;
    // t1 and t2 place the first segment's ends along the second: (1, 1) lies at 1/4 and (2, 2) at
    // 2/4 of the way to (4, 4).
    EXPECT_TRUE(SegmentsCollinear(P(1, 1), P(2, 2), P(0, 0), P(4, 4), 1e-6, t1, t2));
    EXPECT_DOUBLE_EQ(t1, 0.25);
    EXPECT_DOUBLE_EQ(t2, 0.5);
    // Raised by 0.1 the segment is still parallel, but it lies about 0.07 off the line, far more
    // than 1e-6.
    EXPECT_FALSE(SegmentsCollinear(P(1, 1.1), P(2, 2.1), P(0, 0), P(4, 4), 1e-6, t1, t2));

    s_tagTypePointXY a, b;
    // The common part runs from the later start (1, 1) to the earlier end (2, 2). A single shared
    // point does not count as an overlap.
    ASSERT_TRUE(SegmentsOverlap(P(0, 0), P(2, 2), P(1, 1), P(3, 3), a, b));
    EXPECT_DOUBLE_EQ(a.x, 1.0);
    EXPECT_DOUBLE_EQ(a.y, 1.0);
    EXPECT_DOUBLE_EQ(b.x, 2.0);
    EXPECT_DOUBLE_EQ(b.y, 2.0);
    EXPECT_FALSE(SegmentsOverlap(P(0, 0), P(1, 1), P(1, 1), P(2, 2), a, b));  // ranges touch
    EXPECT_FALSE(SegmentsOverlap(P(0, 0), P(2, 2), P(0, 1), P(2, 3), a, b));  // offset
    ASSERT_TRUE(SegmentsOverlap(P(0, 0), P(3, 3), P(0, 0), P(3, 3), a, b));   // identical
    EXPECT_DOUBLE_EQ(b.x, 3.0);
    // All x are equal here, so the common part has to be found from y: 0 to 4 and 2 to 9 share 2
    // to 4.
    ASSERT_TRUE(SegmentsOverlap(P(5, 0), P(5, 4), P(5, 2), P(5, 9), a, b));  // vertical
    EXPECT_DOUBLE_EQ(a.y, 2.0);
    EXPECT_DOUBLE_EQ(b.y, 4.0);
    // These two cross at (1, 1) but run in different directions, so they share no stretch.
    EXPECT_FALSE(SegmentsOverlap(P(0, 0), P(2, 2), P(1, 0), P(1, 4), a, b));
}

TEST(Geometry, DistanceToSegmentCopiesTheNearerEnd) {
    P start(7, 0, 0), end(8, 10, 0);
    P nearest;
    // The foot (5, 0) falls inside the segment, so nearest is that foot and the distance is the
    // height, 5.
    EXPECT_DOUBLE_EQ(DistancePointSegment(P(5, 5), start, end, nearest), 5.0);
    EXPECT_DOUBLE_EQ(nearest.X(), 5.0);
    EXPECT_DOUBLE_EQ(nearest.Y(), 0.0);
    // The foot would lie before the start, so the start itself is nearest, at sqrt(3*3 + 4*4) = 5.
    // Its number 7 comes along with its coordinates, which tells the caller which node was hit.
    EXPECT_DOUBLE_EQ(DistancePointSegment(P(-3, 4), start, end, nearest), 5.0);
    EXPECT_EQ(nearest.Number(), 7);
    EXPECT_DOUBLE_EQ(nearest.X(), 0.0);
    EXPECT_DOUBLE_EQ(PointSegmentDistanceCoords(13, 4, 0, 0, 10, 0), 5.0);
    // A segment of no length is measured as a point, without a division by its zero length.
    EXPECT_DOUBLE_EQ(PointSegmentDistanceCoords(3, 4, 0, 0, 0, 0), 5.0);

    double d = 0, fx = 0, fy = 0;
    // Two equal points define no line, so there is no perpendicular: the answer is false and the
    // distance reads 0.
    EXPECT_FALSE(PerpendicularDistanceAndFoot(1, 1, 2, 2, 2, 2, d, fx, fy));
    EXPECT_EQ(d, 0.0);
    ASSERT_TRUE(PerpendicularDistanceAndFoot(20, 3, 0, 0, 10, 0, d, fx, fy));
    EXPECT_DOUBLE_EQ(d, 3.0);
    EXPECT_DOUBLE_EQ(fx, 20.0);  // not clamped
    // A horizontal ray never meets a horizontal line at another height, so no distance exists; the
    // vertical routine refuses a vertical line likewise.
    EXPECT_FALSE(HorizontalDistanceToLine(0, 0, 0, 1, 5, 1, d));
    // At y = 5 the line y = x has x = 5, which is 5 - 1 = 4 away from the point (1, 5).
    ASSERT_TRUE(HorizontalDistanceToLine(1, 5, 0, 0, 10, 10, d));
    EXPECT_DOUBLE_EQ(d, 4.0);
    EXPECT_FALSE(VerticalDistanceToLine(0, 0, 1, 0, 1, 5, d));
    ASSERT_TRUE(VerticalDistanceToLine(5, 1, 0, 0, 10, 10, d));
    EXPECT_DOUBLE_EQ(d, 4.0);
}

// The distance from bare coordinates is the point routine's to the last bit, in every branch
// (a point of the segment, a foot inside it, beyond either end, values that round).
TEST(Geometry, PointSegmentDistanceFromCoordinatesIsThePointRoutines) {
    struct Case {
        const char* name;
        double px, py, x1, y1, x2, y2;
    };
    const Case cases[] = {
        {"degenerate segment", 3, 4, 0, 0, 0, 0},
        {"foot inside", 0.3, 7.1, -2.7, 1.9, 11.3, 5.7},
        {"foot at the start", 0, 5, 0, 0, 10, 0},
        {"foot at the end", 10, -5, 0, 0, 10, 0},
        {"beyond the start", -3.3, 4.1, 0.1, 0.2, 10.7, 0.3},
        {"beyond the end", 13.9, -4.4, 0.1, 0.2, 10.7, 0.3},
        {"vertical", 1e-3, 2.5, 0, 0, 0, 1e-7},
        {"rounding", 0.1, 0.7, 0.3, 1.0 / 3.0, 2.0 / 7.0, 1e10},
        {"far and small", 1e8, -1e8, 1e-9, 2e-9, 3e-9, -1e-9},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // And many more of no particular kind, the same each run.
    std::mt19937 gen(7);
    // The fixed seed repeats the same draws on each run, though another standard library may map
    // the engine's numbers to other coordinates.
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    for (int k = 0; k < 2000; ++k) {
        Case c{"drawn", 0, 0, 0, 0, 0, 0};
        for (double* v : {&c.px, &c.py, &c.x1, &c.y1, &c.x2, &c.y2}) *v = coordinate(gen);
        all.push_back(c);
    }
    for (const Case& c : all) {
        P nearest;
        const double expected =
            DistancePointSegment(P(c.px, c.py), P(c.x1, c.y1), P(c.x2, c.y2), nearest);
        // EXPECT_EQ rather than EXPECT_DOUBLE_EQ, which would let a difference of a few last bits
        // pass. A change to the arithmetic of one routine therefore has to be made in the others
        // too.
        EXPECT_EQ(PointSegmentDistanceCoords(c.px, c.py, c.x1, c.y1, c.x2, c.y2), expected)
            << c.name << " " << c.px << " " << c.py << " " << c.x1 << " " << c.y1 << " " << c.x2
            << " " << c.y2;
        EXPECT_EQ(PointSegmentDistance(c.px, c.py, P(c.x1, c.y1), P(c.x2, c.y2)), expected)
            << c.name;
    }
}

TEST(Geometry, CircleAndSegmentTable) {
    struct Case {
        const char* name;
        P a, b;
        double tolerance;
        std::vector<std::pair<double, double>> expected;
    };
    // The circle has radius 5 about the origin, so y = 3 cuts it at x = -4 and 4, and the diagonal
    // at 5 / sqrt(2) = 3.5355339059. Points come in the order met from a to b, so reversing the
    // segment reverses them. A crossing within the tolerance of the start is replaced by the start
    // itself (-4.0001), and a tangent counts as two equal points.
    const std::vector<Case> cases = {
        {"horizontal to the right", P(-10, 3), P(10, 3), 1e-6, {{-4, 3}, {4, 3}}},
        {"horizontal reversed", P(10, 3), P(-10, 3), 1e-6, {{4, 3}, {-4, 3}}},
        {"snapped to the start", P(-4.0001, 3), P(10, 3), 0.001, {{-4.0001, 3}, {4, 3}}},
        {"outside", P(-10, 6), P(10, 6), 1e-6, {}},
        {"one end inside", P(0, 3), P(10, 3), 1e-6, {{4, 3}}},
        {"vertical upward", P(3, -10), P(3, 10), 1e-6, {{3, -4}, {3, 4}}},
        {"vertical downward", P(3, 10), P(3, -10), 1e-6, {{3, 4}, {3, -4}}},
        {"oblique",
         P(-10, -10),
         P(10, 10),
         1e-9,
         {{-3.5355339059, -3.5355339059}, {3.5355339059, 3.5355339059}}},
        {"oblique reversed",
         P(10, 10),
         P(-10, -10),
         1e-9,
         {{3.5355339059, 3.5355339059}, {-3.5355339059, -3.5355339059}}},
        {"tangent", P(-10, 5), P(10, 5), 1e-6, {{0, 5}, {0, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P points[2];
        const int n = IntersectCircleWithSegment(0, 0, 5, c.a, c.b, points, c.tolerance);
        // Has to stop the test on a mismatch, as the loop below indexes expected by n.
        ASSERT_EQ(n, static_cast<int>(c.expected.size()));
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(points[i].X(), c.expected[i].first, 1e-9);
            EXPECT_NEAR(points[i].Y(), c.expected[i].second, 1e-9);
        }
    }
}

TEST(Geometry, PointInPolygon) {
    // The ring is closed by repeating its first node. The answer is 1 inside, 0 on an edge and -1
    // outside.
    const std::vector<P> square = {P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)};
    EXPECT_EQ(P(5, 5).IsInsidePolygon(square, 1e-6), 1);
    EXPECT_EQ(P(15, 5).IsInsidePolygon(square, 1e-6), -1);
    EXPECT_EQ(P(-1, 5).IsInsidePolygon(square, 1e-6), -1);
    EXPECT_EQ(P(5, 0).IsInsidePolygon(square, 1e-6), 0);
    EXPECT_EQ(P(10, 5).IsInsidePolygon(square, 1e-6), 0);
    // Three nodes are fewer than a closed triangle needs, so the answer is outside, even for the
    // point that was inside the whole ring.
    EXPECT_EQ(P(5, 5).IsInsidePolygon(std::span(square).first(3), 1e-6), -1);
    // A concave ring: the notch is outside.
    const std::vector<P> notch = {P(0, 0), P(10, 0), P(10, 10), P(5, 2), P(0, 10), P(0, 0)};
    // The notch reaches down to (5, 2), so (5, 6) lies above it, in the open, though within the
    // ring's bounding box.
    EXPECT_EQ(P(5, 6).IsInsidePolygon(notch, 1e-6), -1);
    EXPECT_EQ(P(2, 3).IsInsidePolygon(notch, 1e-6), 1);
}

TEST(Geometry, RoundingHelpers) {
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // Halves go away from zero on both sides, and negative decimals round left of the point: with
    // -2, 1250 becomes 1300, where rounding half to even would give 1200.
    for (const Case& c : std::vector<Case>{{2.345, 2, 2.35},
                                           {-2.345, 2, -2.35},
                                           {1234, -2, 1200},
                                           {1250, -2, 1300},
                                           {0.5, 0, 1}}) {
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.value, c.decimals), c.expected) << c.value;
    }
    // Negative values go another way than in RoundToDecimals: -1.7 gives -1, as -1.7 + 0.5 = -1.2
    // cut toward zero does.
    EXPECT_EQ(RoundHalfUp(-1.7), -1.0);
    EXPECT_EQ(RoundHalfUp(1.5), 2.0);
    EXPECT_EQ(Ceiling(-1.5), -1.0);
    EXPECT_EQ(Ceiling(2.0), 2.0);
    EXPECT_EQ(Ceiling(2.1), 3.0);
    EXPECT_DOUBLE_EQ(RoundThroughText(-3.14159, 2), -3.14);
    EXPECT_DOUBLE_EQ(RoundThroughText(2.5, 0), 2.0);  // the C library rounds half to even
    EXPECT_DOUBLE_EQ(RadiansToDegrees(GetPi()), 180.0);
    EXPECT_DOUBLE_EQ(DegreesToRadians(90.0), GetPi() / 2);
    EXPECT_EQ(MaxDouble(1.0, 1.0), 1.0);
    EXPECT_EQ(Max4(1, 4, 3, 2), 4.0);
    EXPECT_EQ(Min4(3, 1, 4, 2), 1.0);
}

TEST(PointList, ReverseNeighboursAndNearestPoint) {
    Cpp_PointList list;
    list.Append(P(0, 0));
    // Append returns the stored node, and mid is still used after two more appends, so nodes must
    // keep their address while the list grows.
    P* mid = list.Append(P(10, 0));
    list.Append(P(10, 0));  // coincident with mid
    list.Append(P(10, 10));
    EXPECT_EQ(list.Count(), 4);
    P* previous = nullptr;
    P* next = nullptr;
    ASSERT_TRUE(list.FindNeighbours(mid, previous, next));
    EXPECT_EQ(previous, list.Head());
    // A point that is not a node of the list is told by its address, and the search answers false.
    P stranger;
    EXPECT_FALSE(list.FindNeighbours(&stranger, previous, next));

    // Near the vertical segment: the second of the two coincident points wins the tie.
    s_NearestPointSearchType s{10.5, 1.0, 2.0};
    P* found = list.FindPointNear(s);
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, mid);
    EXPECT_EQ(found->Number(), 3);
    // Near the horizontal segment: the first one.
    s = {9.0, 0.5, 2.0};
    found = list.FindPointNear(s);
    // Both coincident nodes are sqrt(1 + 0.25), about 1.118, away; the segment nearer to the
    // searched place decides between them.
    EXPECT_EQ(found, mid);
    EXPECT_EQ(found->Number(), 2);
    // A later list must beat the distance carried over.
    Cpp_PointList other;
    other.Append(P(7.0, 0.5));
    // Its only point lies 2.0 from (9, 0.5), farther than the 1.118 already found, so nothing is
    // returned.
    EXPECT_EQ(other.FindPointNear(s), nullptr);

    list.Reverse();
    EXPECT_EQ(list.Head()->Y(), 10.0);
    EXPECT_EQ(list.Count(), 4);
    Cpp_PointList empty;
    empty.Reverse();
    EXPECT_EQ(empty.Count(), 0);
}

}  // namespace
