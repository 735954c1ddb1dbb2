// The data check of the analysis data and of a noncircular surface against the slope.

#include <functional>
#include <sstream>
#include <vector>

#include "block_fixture.h"
#include "profile/slope_geometry.h"

namespace {

// Exact substring search in written input text: spaces and line breaks in the part count, so
// column widths are tested along with the numbers.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

using A = Cpp_AnalysisComputationData;

// Runs a check and keeps what it printed in listing_. The next Check call overwrites that text, so
// expectations on messages have to stand between the check they belong to and the following one.
class AnalysisCheckTest : public AnalysisBlockTest {
protected:
    // The listing goes to a temporary file. Both output pointers are reset before the file is
    // closed, so neither is left holding a closed FILE*, and the text is read before fclose
    // because closing a tmpfile deletes it. With the default empty slope lines the surface has no
    // slope to be compared with.
    bool Check(A& a, const s_SlopeLinesType& lines = {}) {
        std::FILE* out = std::tmpfile();
        const bool ok = a.Check(nullptr, lines, 1e-6, out);
        SetOutputFile(nullptr);
        Cpp_DataErrorOutput::SetErrorFile(nullptr);
        listing_ = FileText(out);
        std::fclose(out);
        return ok;
    }
};

// Valid starting point for the circle cases: as it stands it passes without a message. A case
// calls it first and then spoils one setting, since calling it afterwards would put the good
// values back.
void IndividualCircle(A& a) {
    a.SetDataDefined(true);
    a.SetMode(1);
    a.SetCircleCenter(10, 20);
    a.SetRadius(5);
}

// Valid starting point for the grid cases. The corners run round the rectangle in order, (0,10),
// (10,10), (10,20), (0,20); the crossed case depends on that order.
void GoodGrid(A& a) {
    a.SetDataDefined(true);
    a.SetMode(4);
    auto& g = a.GetFixedSearchGrid();
    g.SetCounts(3, 3);
    g.SetCorner(1, 0, 10);
    g.SetCorner(2, 10, 10);
    g.SetCorner(3, 10, 20);
    g.SetCorner(4, 0, 20);
    // The list is filled completely before it is handed over, so the increment control and the one
    // given radius arrive together.
    Cpp_RadiusDefinitionList list;
    list.SetIncrementControl(5, 0.5);
    list.AddGivenRadius(10);
    a.SetRadiusDefinitionList(list);
}

// Valid starting point for the noncircular cases: a V of three points falling 5 over the first 10
// units and rising 5 over the next 10. The middle point has index 1 and the right end index 2,
// which the constraints case below relies on.
void NoncircularSearch(A& a) {
    a.SetDataDefined(true);
    a.SetCircular(false);
    a.SetMode(3);
    a.GetNoncircularPointList().AddPoint(0, 5, 0, true, true);
    a.GetNoncircularPointList().AddPoint(10, 0, 0, true, true);
    a.GetNoncircularPointList().AddPoint(20, 5, 0, true, true);
}

// One row of the table: how to build the data, the result the check must return and the message
// numbers that must be printed. The result and the messages are separate, because a warning prints
// a number while the check still passes.
struct CheckCase {
    const char* name;
    std::function<void(A&)> build;
    bool passes;
    // Numbers that must appear, in no particular order; further messages do not fail the case. An
    // empty list is stricter: the listing may then hold no KLIVEN message.
    std::vector<int> messages;
};

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<CheckCase>& Cases() {
    static const std::vector<CheckCase> cases = {
        {"no data", [](A&) {}, false, {7250}},
        {"block of NONE", [](A& a) { a.SetDataDefined(true); }, false, {7210}},
        {"interactive circles",
         [](A& a) {
             a.SetDataDefined(true);
             a.SetMode(5);
         },
         false,
         {7040}},
        {"good individual circle", IndividualCircle, true, {}},
        {"zero radius",
         [](A& a) {
             IndividualCircle(a);
             a.SetRadius(0);
         },
         false,
         {7050}},
        {"tangent line without option",
         [](A& a) {
             // Option 2 takes the radius from the tangent line, and a fresh tangent line has no
             // option of its own, so the radius of 5 set by the builder does not help.
             IndividualCircle(a);
             a.SetRadiusOption(2);
         },
         false,
         {7050}},
        {"irregular tangent line of one point",
         [](A& a) {
             // The irregular line has its option this time, but a single point gives no segment to
             // be tangent to.
             IndividualCircle(a);
             a.SetRadiusOption(2);
             a.GetTangentLine()->ChangeOption(1);
             a.GetTangentLine()->AddPoint(1, 1);
         },
         false,
         {7050}},
        {"search 1 faults",
         [](A& a) {
             // Several faults in one block: the start centre at y = 10 is below the lowest centre
             // of 12, and the grid spacing and the radius are both 0. Three numbers are expected,
             // so the check must go on after the first fault.
             a.SetDataDefined(true);
             a.SetMode(3);
             a.SetStartCenter(0, 10);
             a.SetMinimumGridSpacing(0);
             a.SetLowestCenter(true, 12);
             a.SetRadius(0);
         },
         false,
         {7060, 7090, 7030}},
        {"good grid", GoodGrid, true, {}},
        {"grid never entered and no radius definitions",
         [](A& a) {
             a.SetDataDefined(true);
             a.SetMode(4);
         },
         false,
         {7210, 7120, 7140, 7130}},
        {"crossed grid",
         [](A& a) {
             // Swapping corners 3 and 4 makes the side from (10,10) to (0,20) cross the side from
             // (10,20) to (0,10) at (5,15).
             GoodGrid(a);
             a.GetFixedSearchGrid().SetCorner(3, 0, 20);
             a.GetFixedSearchGrid().SetCorner(4, 10, 20);
         },
         false,
         {7110}},
        {"26 radius subdivisions",
         [](A& a) {
             GoodGrid(a);
             a.GetRadiusDefinitionList().SetIncrementControl(26, 0.5);
         },
         false,
         {7140}},
        {"radius definition by a tangent line of one point",
         [](A& a) {
             // The good given radius stays in the list beside the faulty entry, so one bad
             // definition is enough to refuse the data. AddTangentLine returns the entry inside
             // the list, which is then edited in place.
             GoodGrid(a);
             auto* d = a.GetRadiusDefinitionList().AddTangentLine();
             d->GetTangentLine()->ChangeOption(1);
             d->GetTangentLine()->AddPoint(1, 1);
         },
         false,
         {7210}},
        {"no slice subdivision",
         [](A& a) {
             IndividualCircle(a);
             a.SetSliceSubdivision(0, 0);
         },
         false,
         {7260}},
        {"steep toe is a warning only",
         [](A& a) {
             // The only case in the table that passes and still expects a number: 7180 must not
             // turn the result to false.
             NoncircularSearch(a);
             a.SetMaximumSteepness(40);
         },
         true,
         {7180}},
        {"shift distances and steepness",
         [](A& a) {
             // A steepness of 95 is past the vertical. It is combined with a zero shift distance
             // to show that the separate faults are reported together.
             NoncircularSearch(a);
             a.SetShiftDistances(0, 0.5);
             a.SetMaximumSteepness(95);
         },
         false,
         {7070, 7160, 7170}},
        {"Bishop for noncircular surfaces",
         [](A& a) {
             // Bishop's procedure is meant for circles, so the points may be good and the choice
             // of procedure alone refuses the data.
             NoncircularSearch(a);
             a.SetProcedure(A::kBishop);
         },
         false,
         {7150}},
        {"moment fraction of one",
         [](A& a) {
             IndividualCircle(a);
             a.SetMomentImbalance(1, 1.0);
         },
         false,
         {7490}},
        {"force imbalance too large for the minimum weight",
         [](A& a) {
             // An imbalance of 1.0 is 0.002 of the minimum weight of 500; the two values are
             // judged against each other, not one by one.
             IndividualCircle(a);
             a.SetForceImbalance(0, 1.0);
             a.SetMinimumWeight(500);
         },
         false,
         {7200}},
        {"no minimum weight for a fraction",
         [](A& a) {
             IndividualCircle(a);
             a.SetMinimumWeight(0);
         },
         false,
         {7470}},
        {"restrictions out of order",
         [](A& a) {
             // The three restrictions have their limits the wrong way round, 50 before 10. The
             // test asks for 7000 to appear, not for how many times it does.
             IndividualCircle(a);
             a.SetRestriction('A', 'E', 50, 10);
             a.SetRestriction('A', 'S', 50, 10);
             a.SetRestriction('R', 'E', 50, 10);
         },
         false,
         {7000}},
        {"custom f(x) not from zero",
         [](A& a) {
             // The custom points begin at x = 0.1, which leaves the stretch from 0 to 0.1 without
             // a value.
             IndividualCircle(a);
             a.SetProcedure(A::kChenMorgenstern);
             auto& f = a.GetSideForceFunctions();
             f.SetChenFOption(3);
             f.SetChenGOption(0);
             f.AddCustomPoint(0.1, 0);
             f.AddCustomPoint(1, 0);
         },
         false,
         {7010}},
        {"Morgenstern-Price without f(x)",
         [](A& a) {
             IndividualCircle(a);
             a.SetProcedure(A::kMorgensternPrice);
         },
         false,
         {7210}},
    };
    return cases;
}

// Each case gets a fresh object, so nothing carries over from the one before. EXPECT is used
// throughout, so one failing case does not hide the others, and the case name and listing are
// printed with the failure.
TEST_F(AnalysisCheckTest, EveryMessageWithItsResult) {
    for (const CheckCase& c : Cases()) {
        A a;
        c.build(a);
        EXPECT_EQ(Check(a), c.passes) << c.name << "\n" << listing_;
        for (int number : c.messages) {
            EXPECT_TRUE(Message(number)) << c.name << " " << number << "\n" << listing_;
        }
        if (c.messages.empty()) {
            EXPECT_EQ(listing_.find("KLIVEN"), std::string::npos) << c.name << listing_;
        }
    }
}

// Slope rising to the right: toe at y = 0 up to x = 10, crest at y = 10 from x = 20.
s_SlopeLinesType Slope(bool crack) {
    s_SlopeLinesType lines;
    lines.slope = {{0, 0}, {10, 0}, {20, 10}, {40, 10}};
    // The crack bottom lies 3 below the crest and starts at its edge, x = 20. Without a crack the
    // line stays empty, and the right end of a surface is moved to the slope itself.
    if (crack) lines.crackBottom = {{20, 7}, {40, 7}};
    return lines;
}

// Builds an individual noncircular surface from the given points in the order given. Order,
// repeats and positions are left as they are, since those are what the check is tested on.
void Individual(A& a, std::vector<s_tagTypePointXY> points) {
    a.SetDataDefined(true);
    a.SetCircular(false);
    a.SetMode(1);
    for (const auto& p : points) a.GetNoncircularPointList().AddPoint(p.x, p.y, 0, true, true);
}

// Regression: interactive circles were refused with "mode could not be recognized"; the
// message says that they are not computed.
TEST_F(AnalysisCheckTest, InteractiveCirclesAreSaidNotToBeComputed) {
    A a;
    a.SetDataDefined(true);
    a.SetMode(5);
    EXPECT_FALSE(Check(a));
    // The message is compared as one string with its line breaks, so a change of wording or
    // wrapping fails here.
    EXPECT_TRUE(Listed("KLIVEN ERROR NUMBER 7040\n"
                       "ERROR IN ANALYSIS/COMPUTATION INPUT DATA.\n"
                       "Interactive circles (mode of computations 5) are not computed.\n"
                       "An individual shear surface or a search must be chosen for the "
                       "computations.\n"))
        << listing_;
    EXPECT_FALSE(Listed("could not be recognized")) << listing_;
}

// The computation gets the end points moved onto the slope and the crack bottom; the stored
// surface keeps the user's ends. Regression: the check moved the stored points, so every check,
// save and open moved FIXED ends again and the document changed on each save.
TEST_F(AnalysisCheckTest, EndPointsMoveOntoSlopeAndCrackBottom) {
    A a;
    // The left segment falls 5 over 9 and meets y = 0 at x = 3 + 2 * 9/5 = 6.6. The right one
    // rises 0.4 per unit from (25,5) and reaches the crack bottom y = 7 at x = 30.
    Individual(a, {{3, 2}, {12, -3}, {25, 5}, {35, 9}});
    EXPECT_TRUE(Check(a, Slope(true))) << listing_;
    const auto& p = a.GetNoncircularPointList().PointsForComputation();
    EXPECT_NEAR(p.front().X(), 6.6, 1e-9);
    EXPECT_NEAR(p.front().Y(), 0.0, 1e-9);
    EXPECT_NEAR(p.back().X(), 30.0, 1e-9);
    EXPECT_NEAR(p.back().Y(), 7.0, 1e-9);
    EXPECT_TRUE(Listed("Adjustment was made to put end point at bottom of crack.\n"));
    EXPECT_TRUE(Listed("Noncircular Shear Surface Points After End Point Adjustment\n"));
    const auto& stored = a.GetNoncircularPointList().Points();
    EXPECT_EQ(stored.front().X(), 3.0);
    EXPECT_EQ(stored.front().Y(), 2.0);
    EXPECT_EQ(stored.back().X(), 35.0);
    std::ostringstream document, input;
    // The second argument chooses the points: true writes the document with the points entered,
    // false writes the computation input with the moved ends.
    ASSERT_TRUE(a.WriteKLIVEN4InputDataFile(document, true));
    ASSERT_TRUE(a.WriteKLIVEN4InputDataFile(input, false));
    EXPECT_TRUE(Has(document.str(), "                 3.000000            2.000000\n"))
        << document.str();
    EXPECT_TRUE(Has(input.str(), "                 6.600000            0.000000\n")) << input.str();
    // A second check adjusts the same way, and an edit of the stored points is what counts.
    const std::string once = input.str();
    EXPECT_TRUE(Check(a, Slope(true))) << listing_;
    std::ostringstream again;
    ASSERT_TRUE(a.WriteKLIVEN4InputDataFile(again, false));
    EXPECT_EQ(again.str(), once);
    // Editing a stored point drops the moved ends at once: the computation list starts at the new
    // x = 4, not at 6.6, until the next check moves it again.
    a.GetNoncircularPointList().Points()[0].SetXY(4, 2);
    EXPECT_EQ(a.GetNoncircularPointList().PointsForComputation().front().X(), 4.0);

    A noCrack;
    Individual(noCrack, {{3, 2}, {12, -3}, {25, 5}, {35, 9}});
    EXPECT_TRUE(Check(noCrack, Slope(false))) << listing_;
    // Without a crack the end (35,9) lies below the crest, so the last segment is extended: the
    // missing height of 1 at 0.4 per unit gives x = 35 + 2.5 = 37.5.
    EXPECT_NEAR(noCrack.GetNoncircularPointList().PointsForComputation().back().X(), 37.5, 1e-9);

    // Already on the slope: nothing is adjusted or echoed.
    A on;
    Individual(on, {{5, 0}, {12, -3}, {30, 10}});
    EXPECT_TRUE(Check(on, Slope(false))) << listing_;
    EXPECT_FALSE(Listed("adjusted to:"));
}

// Regression: the computation input got a search surface's end moved to the bottom of the crack
// while the table and the document kept the point entered, and nothing said so. The move is the
// check's, and a notice names the point, the point entered and the point written (or that it is
// not written, where it moved onto its neighbour).
TEST_F(AnalysisCheckTest, AMovedEndIsToldWithThePointEnteredAndThePointWritten) {
    s_SlopeLinesType crest;  // a crest at 135 behind an 8-ft constant crack
    crest.slope = {{60, 100}, {110, 100}, {140, 135}, {200, 135}};
    crest.crackBottom = {{60, 92}, {110, 92}, {140, 127}, {200, 127}};
    A search;
    NoncircularSearch(search);
    auto& points = search.GetNoncircularPointList().Points();
    // The V of the builder is replaced, while its search mode stays: the end of a search surface
    // has to be moved like that of an individual one.
    points.clear();
    for (const s_tagTypePointXY& p :
         std::vector<s_tagTypePointXY>{{80, 100}, {115, 90}, {133, 100}, {153, 135}})
        search.GetNoncircularPointList().AddPoint(p.x, p.y, 0, true, true);
    // The last segment runs from (133,100) to (153,135), 1.75 per unit. It reaches the crack
    // bottom y = 127 at x = 133 + 27/1.75 = 148.428571. The left end (80,100) is on the slope
    // already and stays.
    EXPECT_TRUE(Check(search, crest)) << listing_;
    EXPECT_TRUE(Listed("\nKLIVEN NOTICE NUMBER 7440\n"
                       "Right end point (number 4) of the noncircular shear surface is moved\n"
                       "to the bottom of the crack in the computation input file;\n"
                       "the point entered is kept in the data.\n"
                       "Entered: X: 153.000000, Y: 135.000000\n"
                       "Written: X: 148.42857142857142, Y: 127.000000\n"))
        << listing_;
    // The second search begins one character after the first hit, so this proves a single notice:
    // the left end, which did not move, must not get one.
    EXPECT_EQ(listing_.find("NUMBER 7440", listing_.find("NUMBER 7440") + 1), std::string::npos);
    std::ostringstream document, input;
    ASSERT_TRUE(search.WriteKLIVEN4InputDataFile(document, true));
    ASSERT_TRUE(search.WriteKLIVEN4InputDataFile(input, false));
    EXPECT_TRUE(Has(document.str(), "\n               153.000000       135.000000\n\n"))
        << document.str();
    EXPECT_TRUE(Has(input.str(), "\n          148.42857142857142       127.000000\n\n"))
        << input.str();

    A onNeighbour;
    // The last segment falls from (35,9) at 0.4 per unit and meets y = 7 at x = 30, which is point
    // 3 itself. The moved end is then left out and three points go to the computation.
    Individual(onNeighbour, {{5, 0}, {15, -2}, {30, 7}, {35, 9}});
    EXPECT_TRUE(Check(onNeighbour, Slope(true))) << listing_;
    EXPECT_TRUE(Listed("\nKLIVEN NOTICE NUMBER 7440\n"
                       "Right end point (number 4) of the noncircular shear surface is moved\n"
                       "to the bottom of the crack in the computation input file;\n"
                       "the point entered is kept in the data.\n"
                       "Entered: X: 35.000000, Y: 9.000000\n"
                       "Written: none - moved, it is the same as point number 3.\n"))
        << listing_;
    EXPECT_EQ(onNeighbour.GetNoncircularPointList().PointsForComputation().size(), 3u);

    A toe;
    // No crack here, so the notice must say that the end moves onto the slope, and it names the
    // left end.
    Individual(toe, {{3, 2}, {12, -3}, {30, 10}});
    EXPECT_TRUE(Check(toe, Slope(false))) << listing_;
    EXPECT_TRUE(Listed("Left end point (number 1) of the noncircular shear surface is moved\n"
                       "onto the slope in the computation input file;\n"))
        << listing_;
}

TEST_F(AnalysisCheckTest, SurfaceIsTrimmedReversedOrRefused) {
    A reversed;
    // The x values fall from point to point. The stored points themselves are turned round, unlike
    // an end move, which leaves them as entered.
    Individual(reversed, {{30, 10}, {12, -3}, {5, 0}});
    EXPECT_TRUE(Check(reversed, Slope(false))) << listing_;
    EXPECT_TRUE(Message(7430));
    EXPECT_TRUE(Listed("Noncircular Shear Surface Points After Reversal of Order\n"));
    EXPECT_EQ(reversed.GetNoncircularPointList().Points().front().X(), 5.0);

    A duplicate;
    // Points 2 and 3 are the same with the same constraints, so one is removed from the stored
    // surface and the check still passes.
    Individual(duplicate, {{5, 0}, {12, -3}, {12, -3}, {30, 10}});
    EXPECT_TRUE(Check(duplicate, Slope(false))) << listing_;
    EXPECT_TRUE(Message(7320));
    EXPECT_EQ(duplicate.GetNoncircularPointList().NumberOfPoints(), 3);

    A constraints;
    NoncircularSearch(constraints);
    // Point 3 is put on point 2 but made fixed while point 2 is moveable. With differing
    // constraints neither can stand for both, so the check refuses instead of trimming.
    constraints.GetNoncircularPointList().Points()[2].SetXY(10, 0);
    constraints.GetNoncircularPointList().Points()[2].SetMoveable(false);
    EXPECT_FALSE(Check(constraints, {}));
    EXPECT_TRUE(Message(7330)) << listing_;

    A vertical;
    // Two points at x = 12 with different y make a vertical segment. The surface is refused before
    // an end is moved, although both ends are on the slope anyway.
    Individual(vertical, {{5, 0}, {12, -3}, {12, 4}, {30, 10}});
    EXPECT_FALSE(Check(vertical, Slope(false)));
    EXPECT_TRUE(Message(7400));
    EXPECT_FALSE(Listed("adjusted to:"));

    A mixed;
    // x goes 5, 12, 8, 30, neither rising nor falling throughout, so turning the order round
    // cannot help as it does above.
    Individual(mixed, {{5, 0}, {12, -3}, {8, -2}, {30, 10}});
    EXPECT_FALSE(Check(mixed, Slope(false)));
    EXPECT_TRUE(Message(7420));

    A outside;
    // The slope line starts at x = 0, so a point at x = -5 has no ground above it.
    Individual(outside, {{-5, 0}, {12, -3}, {30, 10}});
    EXPECT_FALSE(Check(outside, Slope(false)));
    EXPECT_TRUE(Message(7350));

    A one;
    Individual(one, {{5, 0}});
    EXPECT_FALSE(Check(one, Slope(false)));
    EXPECT_TRUE(Message(7390));
}

}  // namespace

namespace {

// Uses the other Check, which takes the slope geometry, so the listing is read here by hand before
// the messages are looked up.
TEST_F(AnalysisCheckTest, CrackChecksWithTheSlope) {
    Cpp_SlopeGeometry slope;
    slope.GetSlopeLine().AddPoint(0, 0);
    slope.GetSlopeLine().AddPoint(10, 0);
    slope.GetSlopeLine().AddPoint(20, 10);
    slope.GetSlopeLine().AddPoint(40, 10);
    A a;
    IndividualCircle(a);
    a.GetCrack().SetCrackOption(4);
    a.GetCrack().CrackPointList().AddPoint(15, 2);
    // At x = 30 the slope is at y = 10, so this crack point is 2 above the ground, while the one
    // at (15,2) is 3 below it. The water settings add two more faults to the same check.
    a.GetCrack().CrackPointList().AddPoint(30, 12);
    a.GetCrack().SetWaterOption(1);
    a.GetCrack().SetWaterConstant(-1);
    a.GetCrack().SetUnitWeightOfWater(-9.81);
    std::FILE* out = std::tmpfile();
    EXPECT_FALSE(a.Check(slope, 1e-6, out));
    listing_ = FileText(out);
    std::fclose(out);
    for (int n : {7100, 7230, 7240}) EXPECT_TRUE(Message(n)) << n << listing_;

    // A second object keeps the faults above out of this listing; its single fault is the negative
    // constant crack depth.
    A depth;
    IndividualCircle(depth);
    depth.GetCrack().SetCrackOption(1);
    depth.GetCrack().SetCrackConstant(-2);
    std::FILE* out2 = std::tmpfile();
    EXPECT_FALSE(depth.Check(slope, 1e-6, out2));
    listing_ = FileText(out2);
    std::fclose(out2);
    EXPECT_TRUE(Message(7220));
}

}  // namespace
