/*
 * Checks how a list of profile lines is turned into material regions: the strip under a line,
 * bounded below by the highest other line strictly beneath it or by a floor. PlainOutline works
 * such a strip out by brute force, and ExpectSameOutline compares it with the list's own result on
 * generated profiles. The other tests use small profiles whose answers can be found by hand, and
 * go on to polygons, vertical queries, overburden stress, usage texts and label positions. Some
 * tests change lines between two calls on one list, because results kept from the first call must
 * not outlive the change.
 */
#include "profile/profile_line.h"
#include "profile/profile_sweep.h"
#include "profile_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using profiletest::AddLine;

// The region outline exactly as the plain algorithm builds it: every interval of the sorted x
// values, every line scanned for its first covering segment.
s_RegionOutline PlainOutline(const Cpp_ProfileLineList& list, const Cpp_ProfileLine* line,
                             double floor) {
    // The breakpoints come from all lines, the measured one included. Removing duplicates matters:
    // two equal neighbours would form an interval of zero width with its midpoint on a breakpoint.
    std::vector<double> xs;
    for (int i = 0; i < list.Count(); ++i)
        for (const Cpp_PointXY* p = list.LineAt(i)->FirstPoint(); p; p = p->Next())
            xs.push_back(p->X());
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    // Gives the heights of a line at both ends of an interval, using the first segment that covers
    // the midpoint m. Because every point's x is a breakpoint, that segment spans the whole
    // interval, so one slope serves both ends. Testing the midpoint rather than an end keeps
    // neighbouring segments from both claiming the interval. On false, ya and yb keep their former
    // values.
    auto at = [](const Cpp_Line* l, double m, double xa, double xb, double& ya, double& yb) {
        for (const Cpp_PointXY* p = l->FirstPoint(); p && p->Next(); p = p->Next()) {
            const Cpp_PointXY* q = p->Next();
            if (p->X() <= m && m <= q->X()) {
                const double s = (q->Y() - p->Y()) / (q->X() - p->X());
                ya = p->Y() + s * (xa - p->X());
                yb = p->Y() + s * (xb - p->X());
                return true;
            }
        }
        return false;
    };
    s_RegionOutline o;
    // i0 becomes the first interval whose midpoint is not left of the line's start, i1 the last
    // whose midpoint is not right of its end. With breakpoints 0, 5, 10, 20 and a line from 5 to
    // 10, the midpoints are 2.5, 7.5 and 15, so both become 1.
    int i0 = -1, i1 = -1;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const double m = (xs[i] + xs[i + 1]) * 0.5;
        if (i0 < 0 && m >= line->FirstPoint()->X()) i0 = static_cast<int>(i);
        if (m <= line->LastPoint()->X()) i1 = static_cast<int>(i);
    }
    // A line that covers no interval yields an outline with all vectors empty.
    if (i0 < 0 || i1 < i0) return o;
    for (int i = i0; i <= i1; ++i) {
        const double m = (xs[i] + xs[i + 1]) * 0.5;
        double tl = floor, tr = floor;
        at(line, m, xs[i], xs[i + 1], tl, tr);
        const double top = (tl + tr) * 0.5;
        // The bottom starts at the floor, so a line at or below the floor cannot replace it.
        double bl = floor, br = floor, best = floor;
        for (int k = 0; k < list.Count(); ++k) {
            if (list.LineAt(k) == line) continue;
            double a, b;
            if (!at(list.LineAt(k), m, xs[i], xs[i + 1], a, b)) continue;
            const double n = (a + b) * 0.5;
            // Heights are compared at the midpoint, and both comparisons are strict. A line level
            // with the top there is no bottom, and of two lines at equal height the earlier in the
            // list is kept.
            if (best < n && n < top) {
                bl = a;
                br = b;
                best = n;
            }
        }
        o.x.push_back(xs[i]);
        o.topLeft.push_back(tl);
        o.topRight.push_back(tr);
        o.bottomLeft.push_back(bl);
        o.bottomRight.push_back(br);
    }
    // Closes the last interval, so x holds one value more than each of the four height vectors.
    o.x.push_back(xs[i1 + 1]);
    return o;
}

// Compares doubles exactly, so the list's own computation has to round just as the plain one does.
// The assertion on x comes first because the heights are indexed by those intervals; once they
// differ, the other comparisons say nothing.
void ExpectSameOutline(const s_RegionOutline& a, const s_RegionOutline& b) {
    ASSERT_EQ(a.x, b.x);
    EXPECT_EQ(a.topLeft, b.topLeft);
    EXPECT_EQ(a.topRight, b.topRight);
    EXPECT_EQ(a.bottomLeft, b.bottomLeft);
    EXPECT_EQ(a.bottomRight, b.bottomRight);
}

TEST(MaterialRegions, OutlinesAgreeWithThePlainAlgorithm) {
    for (unsigned seed : {1u, 2u, 3u}) {
        for (bool cross : {false, true}) {
            Cpp_ProfileLineList list;
            profiletest::RandomProfile(list, 6, 12, seed, cross);
            // A short line inside the others and one that crosses them all.
            AddLine(list, 20, 2, {{200, 95}, {400, 20}, {600, 70}});
            for (int i = 0; i < list.Count(); ++i) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " line " << i);
                s_RegionOutline fast;
                // The same list serves all its lines in turn, so the outlines after the first also
                // show that one call leaves nothing behind that disturbs the next.
                list.RegionOutline(list.ProfileLineAt(i), -50.0, fast);
                ExpectSameOutline(fast, PlainOutline(list, list.ProfileLineAt(i), -50.0));
            }
        }
    }
}

TEST(MaterialRegions, SingleLineRunsDownToTheFloorAndPolygonCloses) {
    Cpp_ProfileLineList list;
    Cpp_ProfileLine* line = AddLine(list, 1, 1, {{0, 10}, {10, 12}, {20, 10}});
    // The lowest point of the line is at 10, and both results equal the smaller of that and the
    // argument: 5 stays 5, while 20 comes down to 10.
    EXPECT_EQ(list.RegionFloor(5.0), 5.0);
    EXPECT_EQ(list.RegionFloor(20.0), 10.0);
    s_RegionOutline o;
    // The return value matches the number of x values, not of intervals: 0, 10 and 20 give 3, and
    // the bottoms have two entries.
    ASSERT_EQ(list.RegionOutline(line, 0.0, o), 3);
    EXPECT_EQ(o.bottomLeft, (std::vector<double>{0, 0}));
    std::vector<s_tagTypePointXY> polygon;
    ASSERT_TRUE(list.RegionPolygon(line, 0.0, polygon));
    std::vector<std::pair<double, double>> points;
    for (auto p : polygon) points.emplace_back(p.x, p.y);
    // The polygon runs along the bottom from left to right, returns along the top from right to
    // left and repeats its first point: 3 + 3 + 1 = 7 points.
    EXPECT_EQ(points, (std::vector<std::pair<double, double>>{
                          {0, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 12}, {0, 10}, {0, 0}}));
}

TEST(MaterialRegions, CrossingLinesBoundEachOtherOnlyWhereStrictlyBelow) {
    Cpp_ProfileLineList list;
    Cpp_ProfileLine* a = AddLine(list, 1, 1, {{0, 10}, {10, 0}});
    AddLine(list, 2, 2, {{0, 0}, {10, 10}});
    s_RegionOutline o;
    ASSERT_EQ(list.RegionOutline(a, -5.0, o), 2);  // one interval: midpoints equal, no bottom
    EXPECT_EQ(o.bottomLeft[0], -5.0);
    AddLine(list, 3, 3, {{0, 5}, {5, 5}, {10, 5}});
    ASSERT_EQ(list.RegionOutline(a, -5.0, o), 3);
    EXPECT_EQ(o.bottomLeft[0], 5.0);   // left half: line 3 is the highest one below
    EXPECT_EQ(o.bottomLeft[1], -5.0);  // right half: nothing lies below line 1
}

TEST(MaterialRegions, CachedSweepFollowsChangesOfTheLines) {
    Cpp_ProfileLineList list;
    Cpp_ProfileLine* top = AddLine(list, 1, 1, {{0, 10}, {10, 10}});
    Cpp_ProfileLine* low = AddLine(list, 2, 2, {{0, 5}, {10, 5}});
    s_RegionOutline o;
    list.RegionOutline(top, 0.0, o);
    EXPECT_EQ(o.bottomLeft[0], 5.0);
    // The point is changed directly, without a call on the list, so the list has to notice the new
    // height by itself at the next outline.
    low->FirstPoint()->SetY(4.0);
    list.RegionOutline(top, 0.0, o);
    EXPECT_EQ(o.bottomLeft[0], 4.0);
    low->AddPoint(20, 4);
    top->AddPoint(20, 10);
    EXPECT_EQ(list.RegionOutline(top, 0.0, o), 3);
}

// Regression: levels that overflow to NaN never compared equal, and the sweep looped for ever.
TEST(MaterialRegions, TheSweepEndsOnCoordinatesWhoseArithmeticOverflows) {
    Cpp_ProfileLineList list;
    // The drop from 1e308 to -1e308 exceeds the range of a double, so a slope formed as in
    // PlainOutline becomes minus infinity, and multiplying that by a zero distance gives NaN.
    Cpp_ProfileLine* top = AddLine(list, 1, 1, {{0, 1e308}, {1e308, -1e308}});
    AddLine(list, 2, 2, {{-1e308, 5}, {10, 5}});
    AddLine(list, 3, 3, {{0, 2}, {10, 2}});
    s_RegionOutline o;
    list.RegionOutline(top, 0.0, o);
    // What counts is that the call returns and leaves breakpoints behind; the heights have no
    // meaningful value to compare.
    EXPECT_FALSE(list.GetSweep().x.empty());
}

TEST(MaterialRegions, LineAbovePointAndVerticalIntersections) {
    Cpp_ProfileLineList list;
    AddLine(list, 1, 1, {{0, 10}, {10, 10}});
    AddLine(list, 2, 0, {{0, 5}, {10, 5}});
    AddLine(list, 3, 3, {{0, 2}, {10, 2}});
    EXPECT_EQ(list.FindLineAbovePoint(5, 6)->GetNumber(), 1);
    EXPECT_EQ(list.FindLineAbovePoint(5, 3), nullptr);         // material 0 defines nothing
    EXPECT_EQ(list.FindLineAbovePoint(5, 5)->GetNumber(), 1);  // on a line: the next one up
    EXPECT_EQ(list.FindLineAbovePoint(5, 10), nullptr);
    EXPECT_EQ(list.FindLineAbovePoint(15, 0), nullptr);
    std::vector<s_VerticalIntersection> records;
    ASSERT_EQ(list.VerticalIntersections(5, 3, records), 2);
    EXPECT_EQ(records[0].elevation, 10.0);
    EXPECT_EQ(records[1].line->GetNumber(), 2);
}

TEST(MaterialRegions, OverburdenSumsTheLayersAboveThePoint) {
    Cpp_ProfileLineList list;
    AddLine(list, 1, 1, {{0, 10}, {10, 10}});
    AddLine(list, 2, 2, {{0, 6}, {10, 6}});
    AddLine(list, 3, 7, {{0, 2}, {10, 2}});  // material 7 has no unit weight
    // Returning false leaves w untouched, so the caller must not use the weight in that case.
    const UnitWeightLookup weights = [](int material, int, double, double& w) {
        if (material == 7) return false;
        w = material == 1 ? 100.0 : 120.0;
        return true;
    };
    double stress = 0;
    ASSERT_TRUE(list.OverburdenStress(5, 8, 10, 1, 1e-8, weights, stress));
    EXPECT_DOUBLE_EQ(stress, 200.0);  // top layer: (S - y) * 100
    // From the surface at 10 down to 6 there are 4 of material 1, then 2 of material 2 down to y =
    // 4: 400 + 240 = 640.
    ASSERT_TRUE(list.OverburdenStress(5, 4, 10, 1, 1e-8, weights, stress));
    EXPECT_DOUBLE_EQ(stress, 4 * 100.0 + 2 * 120.0);
    ASSERT_TRUE(list.OverburdenStress(5, 4, 9, 1, 1e-8, weights, stress));  // surface inside
    EXPECT_DOUBLE_EQ(stress, 3 * 100.0 + 2 * 120.0);
    ASSERT_TRUE(list.OverburdenStress(5, 0, 10, 1, 1e-8, weights, stress));
    EXPECT_DOUBLE_EQ(stress, 4 * 100.0 + 4 * 120.0);  // the layer without weight adds nothing
    EXPECT_FALSE(list.OverburdenStress(5, 4, 11, 1, 1e-8, weights, stress));  // above all lines
    // At x = 50 there are no lines at all, which also makes the call fail.
    EXPECT_FALSE(list.OverburdenStress(50, 4, 10, 1, 1e-8, weights, stress));
}

TEST(MaterialRegions, UsageTextsAndTables) {
    bool more = false;
    EXPECT_EQ(Cpp_ProfileLineList::MaterialUsage(3, {}, more),
              "Material is not used by current profile lines");
    EXPECT_EQ(Cpp_ProfileLineList::MaterialUsage(3, {{4, 3}, {5, 2}}, more),
              "Material used by profile line number 4.");
    EXPECT_EQ(Cpp_ProfileLineList::MaterialUsage(3, {{4, 3}, {5, 3}, {9, 3}}, more),
              "Material used by profile line numbers: 4, 5, 9.");
    std::vector<std::pair<int, int>> eleven;
    for (int i = 1; i <= 11; ++i) eleven.emplace_back(i, 3);
    EXPECT_EQ(Cpp_ProfileLineList::MaterialUsage(3, eleven, more),
              "Material used by more than 10 Profile Lines.");
    EXPECT_TRUE(more);
    EXPECT_EQ(Cpp_ProfileLineList::ColourTableIndex(11), Cpp_ProfileLineList::ColourTableIndex(1));
    EXPECT_EQ(Cpp_ProfileLineList::ColourTableIndex(1), 40);
    EXPECT_EQ(Cpp_ProfileLineList::PatternTableNumber(13),
              Cpp_ProfileLineList::PatternTableNumber(1));
    EXPECT_EQ(Cpp_ProfileLineList::PatternTableNumber(12), 33);
}

TEST(MaterialRegions, LabelsArePlacedInsideTheVisibleRegionAndClearedOutOfView) {
    Cpp_ProfileLineList list;
    Cpp_ProfileLine* top = AddLine(list, 1, 1, {{0, 10}, {100, 10}});
    Cpp_ProfileLine* low = AddLine(list, 2, 2, {{0, 0}, {100, 0}});
    list.PlaceMaterialLabels(-10, 110, -20, 20);
    ASSERT_TRUE(top->IsMaterialLabelPlaced());
    // The label sits at the middle of the visible part of the line, and halfway between it and the
    // boundary below: x from 0 to 100 gives 50, heights 10 and 0 give 5.
    EXPECT_DOUBLE_EQ(top->MaterialLabelX(), 50.0);
    EXPECT_DOUBLE_EQ(top->MaterialLabelY(), 5.0);
    ASSERT_TRUE(low->IsMaterialLabelPlaced());
    EXPECT_DOUBLE_EQ(low->MaterialLabelY(), -10.0);  // halfway to the visible floor
    // Only the right part visible: the label moves into it.
    list.PlaceMaterialLabels(80, 110, -20, 20);
    // The window from 80 cuts the line to 80..100, whose middle is 90.
    EXPECT_DOUBLE_EQ(top->MaterialLabelX(), 90.0);
    list.PlaceMaterialLabels(200, 300, -20, 20);
    EXPECT_FALSE(top->IsMaterialLabelPlaced());
}

// Labels placed again on unchanged data and window come to the same points; a changed point, a
// new line or another window places them again, and a window seen before gives its labels back.
TEST(MaterialRegions, LabelsFollowEveryChangeOfTheDataAndTheWindow) {
    struct Label {
        bool placed;
        double x, y;
    };
    const auto labelsOf = [](const Cpp_ProfileLineList& list) {
        std::vector<Label> labels;
        for (int i = 0; i < list.Count(); ++i) {
            const Cpp_ProfileLine* line = list.ProfileLineAt(i);
            labels.push_back(
                {line->IsMaterialLabelPlaced(), line->MaterialLabelX(), line->MaterialLabelY()});
        }
        return labels;
    };
    const auto expectLabels = [](const std::vector<Label>& got, const std::vector<Label>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "line " << i);
            EXPECT_EQ(got[i].placed, want[i].placed);
            // Coordinates count only for a placed label, so the zeros in the rows for unplaced
            // ones are mere fillers.
            if (!want[i].placed) continue;
            EXPECT_DOUBLE_EQ(got[i].x, want[i].x);
            EXPECT_DOUBLE_EQ(got[i].y, want[i].y);
        }
    };
    Cpp_ProfileLineList list;
    Cpp_ProfileLine* top = AddLine(list, 1, 1, {{0, 10}, {100, 10}});
    AddLine(list, 2, 2, {{0, 0}, {100, 0}});
    list.PlaceMaterialLabels(-10, 110, -20, 20);
    const std::vector<Label> whole = labelsOf(list);
    expectLabels(whole, {{true, 50, 5}, {true, 50, -10}});

    struct Step {
        const char* what;
        std::function<void()> change;
        double xMin, xMax, yMin, yMax;
        std::vector<Label> want;
    };
    // The steps share one list and their changes add up, so their order matters: once the top line
    // is raised to 30, it stays there for the rows that follow.
    const std::vector<Step> steps = {
        {"same data, same window", [] {}, -10, 110, -20, 20, whole},
        {"labels cleared by hand, same window",
         [&] {
             // Clearing changes neither points nor window, so a placement that merely saw equal
             // inputs and did nothing would leave the labels missing.
             for (int i = 0; i < list.Count(); ++i) list.ProfileLineAt(i)->ClearMaterialLabel();
         },
         -10, 110, -20, 20, whole},
        {"right part of the window", [] {}, 80, 110, -20, 20, {{true, 90, 5}, {true, 90, -10}}},
        {"the whole window again", [] {}, -10, 110, -20, 20, whole},
        {"lower floor of the window", [] {}, -10, 110, -40, 20, {{true, 50, 5}, {true, 50, -20}}},
        {"top line raised",
         [&] {
             // With the top at 30 and the lower line at 0, the first label moves to 15, while the
             // second keeps -10.
             top->FirstPoint()->SetY(30);
             top->LastPoint()->SetY(30);
         },
         -10,
         110,
         -20,
         20,
         {{true, 50, 15}, {true, 50, -10}}},
        {"a line added below",
         [&] {
             AddLine(list, 3, 3, {{0, -10}, {100, -10}});
         },
         -10,
         110,
         -20,
         20,
         {{true, 50, 15}, {true, 50, -5}, {true, 50, -15}}},
        {"window off the profile",
         [] {},
         200,
         300,
         -20,
         20,
         {{false, 0, 0}, {false, 0, 0}, {false, 0, 0}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The change has to come before the placement, as the expected labels describe the list
        // after it.
        step.change();
        list.PlaceMaterialLabels(step.xMin, step.xMax, step.yMin, step.yMax);
        expectLabels(labelsOf(list), step.want);
    }
}

}  // namespace
