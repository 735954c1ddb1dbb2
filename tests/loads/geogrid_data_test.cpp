// Geogrids: the GEO block and the reinforcement generated for a small reinforced wall.

#include <gtest/gtest.h>

#include "core/units.h"
#include "graphics/line.h"
#include "loads/geogrid_data.h"
#include "loads/reinforcement_line.h"
#include "loads_test_support.h"
#include "support/fake_services.h"

namespace {

// A vertical face 10 high at x = 0 with the fill behind it, facing left.
Cpp_Line Wall() {
    Cpp_Line slope;
    slope.AddPoint(-20, 0);
    slope.AddPoint(0, 0);
    slope.AddPoint(0, 10);
    slope.AddPoint(40, 10);
    return slope;
}

// Unit weight 100 under the surface.
bool Overburden(double, double y, double surface, double& stress) {
    // x plays no part, as the ground behind the face is level. At y = 5 under the surface at 10
    // the stress is 100 * 5 = 500.
    stress = 100.0 * (surface - y);
    return true;
}

// F* = 0.5 and alpha 1: p = 2 * 0.5 * 500 = 500 per unit length at depth 5; Ta 2000 lb/ft.
Cpp_GeogridProperties GridType() {
    Cpp_GeogridProperties p;
    p.name = "Grid A";
    p.allowableStrength = {2000, 0};
    p.fStar = 0.5;
    return p;
}

// A layout in feet with n layers. The first layer is at ylow with length low, and the length grows
// evenly to high at the last layer. With a single layer the spacing s has no effect.
Cpp_GeogridLayout Layout(double ylow, double s, double low, double high, int n) {
    Cpp_GeogridLayout l;
    l.lowestElevation = {ylow, LengthFeet};
    l.verticalSpacing = {s, LengthFeet};
    l.lowestLength = {low, LengthFeet};
    l.highestLength = {high, LengthFeet};
    l.numberOfLayers = n;
    return l;
}

// Runs Cpp_GeogridData directly with the wall and the overburden above, without a data set. The
// expected forces follow from 500 per unit length at y = 5: the force at distance x along a grid
// of length L is the least of 500 * x, 500 * (L - x) and the allowable 2000.
class GeogridData : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUnits();
        data.Properties().push_back(GridType());
        dialogs.geogridOptions.numberOfIncrements = 10;
    }
    // Adds the generated lines to list, which may already hold lines of the user, and returns
    // false when generation is refused.
    bool Generate() {
        return data.GenerateReinforcementLines(list, Overburden, Wall(), 1e-8, nullptr);
    }
    std::vector<s_ReinforcementLinePtType> Points(int i) const {
        std::vector<s_ReinforcementLinePtType> pts;
        list.ReinforcementLineAt(i)->CopyPointsToArray(pts);
        return pts;
    }
    void ExpectPoints(int i, const std::vector<std::pair<double, double>>& expected) const {
        const auto pts = Points(i);
        // A wrong count ends this helper before the loop can index past the shorter vector.
        ASSERT_EQ(pts.size(), expected.size()) << "line " << i;
        for (size_t k = 0; k < pts.size(); ++k) {
            EXPECT_NEAR(pts[k].x, expected[k].first, 1e-9) << "line " << i << " point " << k;
            EXPECT_NEAR(pts[k].longitudinalForce, expected[k].second, 1e-6)
                << "line " << i << " point " << k;
        }
    }

    testsupport::FakeServices fakes;
    ScriptedGenerationDialogs dialogs;
    Cpp_GeogridData data;
    Cpp_ReinforcementLineList list;
};

TEST_F(GeogridData, OneLayerRisesToAllowableHoldsItAndFallsToTheEnd) {
    data.Layouts().push_back(Layout(5, 0, 10, 10, 1));
    ASSERT_TRUE(Generate());
    EXPECT_TRUE(fakes.messageBoxes.Texts().empty());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ReinforcementLineAt(0)->Description(), "Goegrid number 1");
    // 2000 / 500 = 4, so the force is full from 4 to 10 - 4 = 6.
    ExpectPoints(0, {{0, 0}, {4, 2000}, {6, 2000}, {10, 0}});
    EXPECT_EQ(Points(0)[2].y, 5.0);
}

TEST_F(GeogridData, LayoutLayersTakeTheirElevationsAndLengths) {
    data.Layouts().push_back(Layout(2, 2, 10, 14, 3));
    ASSERT_TRUE(Generate());
    ASSERT_EQ(list.Count(), 3);
    // Layer k is at 2 + 2 * k, and the lengths go from 10 to 14 in two equal steps.
    const double ys[] = {2, 4, 6}, lengths[] = {10, 12, 14};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Points(i).front().y, ys[i]);
        EXPECT_NEAR(Points(i).back().x, lengths[i], 1e-9);
        EXPECT_EQ(list.ReinforcementLineAt(i)->GetNumber(), i + 1);
    }
}

// Regression: Ta entered in kN/m is compared in the generation's N/m.
TEST_F(GeogridData, AllowableForceIsConvertedToTheGenerationUnits) {
    SetUnitSystem(UnitSystemSI);
    // 2 kN/m are 2000 N/m, the same number as in the other tests. Without the conversion the grid
    // would be cut off at a force of 2.
    data.Properties()[0].allowableStrength = {2, 12};  // kN/m
    data.Layouts().push_back(Layout(5, 0, 10, 10, 1));
    // Layout() fills in feet, so the lengths that matter are entered again in metres. The spacing
    // can stay as it is, being 0 with a single layer.
    data.Layouts()[0].lowestElevation = {5, LengthMeters};
    data.Layouts()[0].lowestLength = {10, LengthMeters};
    data.Layouts()[0].highestLength = {10, LengthMeters};
    ASSERT_TRUE(Generate());
    EXPECT_EQ(dialogs.seenGeogridOptions.lengthUnit, LengthMeters);
    EXPECT_EQ(dialogs.seenGeogridOptions.forceUnit, ForceNewtons);
    ExpectPoints(0, {{0, 0}, {4, 2000}, {6, 2000}, {10, 0}});
    // The unit system is global, so it is set back for the tests of other fixtures.
    ResetUnits();
}

TEST_F(GeogridData, ShortGridPeaksAtTheCrossingUnlessStopped) {
    data.Layouts().push_back(Layout(5, 0, 3, 3, 1));
    dialogs.geogridOptions.stopIfNotDeveloped = false;
    ASSERT_TRUE(Generate());
    // Length 3 is too short to reach 2000: the rise from the face and the fall to the end meet in
    // the middle, at 1.5 with 500 * 1.5 = 750.
    ExpectPoints(0, {{0, 0}, {1.5, 750}, {3, 0}});

    list.DeleteAllLines();
    // A line of the user's own, to show that a refused generation does not touch the list.
    list.AddNewLine(1, "mine", 0, 1)->AddPoint(0, 0, 1, 0);
    dialogs.geogridOptions.stopIfNotDeveloped = true;
    EXPECT_FALSE(Generate());
    EXPECT_EQ(fakes.messageBoxes.Texts().back(),
              "Insufficient pullout resistance to develop allowable force in geogrid.  Cannot "
              "generate reinforcement lines.");
    // The list is changed when all grids have been worked out, so stopping on the way costs the
    // user nothing.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ReinforcementLineAt(0)->Description(), "mine");
}

TEST_F(GeogridData, StopsWithAMessageAndKeepsTheLines) {
    list.AddNewLine(3, "mine", 0, 1)->AddPoint(0, 0, 1, 0);
    // The second layer is at 5 + 10 = 15, above the crest at 10. The first layer alone would have
    // worked, yet no line is added for it either.
    data.Layouts().push_back(Layout(5, 10, 10, 10, 2));  // the second layer above the crest
    EXPECT_FALSE(Generate());
    EXPECT_EQ(fakes.messageBoxes.Texts().back(),
              "Geogrid layout number 1, layer number 2 at y = 15.000 (1.500000e+01) does not "
              "intersect the slope face.  Unable to generate the reinforcement lines.");
    EXPECT_EQ(list.Count(), 1);

    // A number of increments below 1 is refused.
    data.Layouts()[0].numberOfLayers = 1;
    dialogs.geogridOptions.numberOfIncrements = 0;
    EXPECT_FALSE(Generate());
    EXPECT_NE(fakes.messageBoxes.Texts().back().find("at least 1"), std::string::npos);
    EXPECT_EQ(list.Count(), 1);
}

// Regression: a geogrid length of -20 was refused at Generate with a message that blamed the
// number of increments. A length not above 0 is named as the fault, by layouts and individual
// grids alike.
TEST_F(GeogridData, ALengthNotAboveZeroIsNamedAtGenerate) {
    struct Case {
        bool individual;
        double length;
        const char* message;
    } cases[] = {
        {false, -20,
         "Geogrid number 1: length = -20.000 - the length must be greater than 0.  Unable to "
         "generate the reinforcement lines."},
        {true, 0,
         "Geogrid number 1: length = 0.000 - the length must be greater than 0.  Unable to "
         "generate the reinforcement lines."},
    };
    for (const Case& c : cases) {
        // Both sources of grids are emptied, so the faulty grid is number 1 in each case.
        data.Layouts().clear();
        data.GetIndividualGeogridList().DeleteAllGeogrids();
        if (c.individual)
            data.GetIndividualGeogridList().AddGeogrid(5, c.length, 0, 1);
        else
            data.Layouts().push_back(Layout(5, 0, c.length, c.length, 1));
        EXPECT_FALSE(Generate()) << c.length;
        EXPECT_EQ(fakes.messageBoxes.Texts().back(), c.message);
    }
}

// Regression: the geogrid transfer asks before deleting the user's lines.
TEST_F(GeogridData, TransferAsksAndNoKeepsTheUsersLines) {
    list.AddNewLine(1, "mine", 0, 1)->AddPoint(0, 0, 1, 0);
    data.GetIndividualGeogridList().AddGeogrid(5, 10, 0, 1);
    // No means keep the lines and add to them. It does not cancel: the call still returns true.
    fakes.messageBoxes.answers.push_back(platform::BoxResult::No);
    ASSERT_TRUE(Generate());
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Notice");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.FindLine(1)->Description(), "mine");
    // The number continues after the user's line, while the description counts the geogrids from
    // 1.
    EXPECT_EQ(list.FindLine(2)->Description(), "Goegrid number 1");
    ExpectPoints(1, {{0, 0}, {4, 2000}, {6, 2000}, {10, 0}});
}

TEST_F(GeogridData, IncrementDistanceAndPropertyValues) {
    dialogs.geogridOptions.incrementOption = s_GeogridGenerationOptions::IncrementDistance;
    dialogs.geogridOptions.incrementDistance = 0.5;
    data.Layouts().push_back(Layout(5, 0, 10, 10, 1));
    ASSERT_TRUE(Generate());
    // 20 steps of 0.5 give the same points as 10 steps of 1, as the bends at 4 and 6 fall on a
    // step either way.
    ExpectPoints(0, {{0, 0}, {4, 2000}, {6, 2000}, {10, 0}});

    Cpp_GeogridProperties p;
    p.strengthOption = Cpp_GeogridProperties::FromUltimateAndFactors;
    // With separate factors the ultimate strength is divided by their product, 1.1 * 1.5 * 1.0 *
    // 1.2 * 1.0 = 1.98, which leaves about 50.5.
    p.oneFactorOfSafety = false;
    p.ultimateStrength = {100, 0};
    p.fsInstallationDamage = 1.1;
    p.fsCreep = 1.5;
    p.fsChemical = 1.0;
    p.fsBiological = 1.2;
    p.fsJoints = 1.0;
    EXPECT_NEAR(p.AllowableStrength().value, 100 / 1.98, 1e-12);
    p.interactionOption = Cpp_GeogridProperties::InteractionFromEquation;
    p.rho = 30;
    p.alphaBeta = 0.5;
    p.fq = 2;
    // fq * alphaBeta + tan(rho) with rho in degrees: 2 * 0.5 + 0.57735 = 1.57735.
    EXPECT_NEAR(p.InteractionFactor(), 1.5773502691896257, 1e-12);
}

TEST_F(GeogridData, BlockWritesAndReadsBack) {
    data.layoutFacing = 2;
    data.Layouts().push_back(Layout(2, 2, 10, 14, 3));
    data.GetIndividualGeogridList().AddGeogrid(5, 10, 0, 2)->SetGeometry(1, 5, -9);
    const std::string text = WrittenText([&](std::FILE* f) { data.WriteKLIVEN4InputDataFile(f); });
    // rfind from position 0 matches at the very start or not at all, so this tests how the block
    // begins.
    EXPECT_EQ(text.rfind("GEOgrid data data follow -\n"
                         "              1              1     2\n"
                         "Grid A\n"
                         "  0  0\n",
                         0),
              0u);
    // One blank fewer before the last three factors.
    EXPECT_NE(text.find("\n      1     1.00000     1.00000     1.00000    1.00000    1.00000"
                        "    1.00000\n"),
              std::string::npos);
    // The grid's line holds the property index counted from 0, then 2 and the length; its geometry
    // follows on the next line.
    EXPECT_NE(text.find("     1 = Number of individual geogrids.\n"
                        "                   0         2              10.000\n"
                        "               1.000000000e+00     5.000000000e+00    -9.000000000e+00\n"),
              std::string::npos);

    Cpp_GeogridData back;
    // ReadInput expects the text after the keyword line, so the first line is cut off.
    TextInput in(text.substr(text.find('\n') + 1));
    ASSERT_TRUE(back.ReadInput(in.File(), nullptr));
    EXPECT_TRUE(fakes.messageBoxes.Texts().empty());
    EXPECT_EQ(back.layoutFacing, 2);
    ASSERT_EQ(back.Layouts().size(), 1u);
    EXPECT_EQ(back.Layouts()[0].highestLength.value, 14);
    EXPECT_EQ(back.Properties()[0].allowableStrength.value, 2000);
    ASSERT_EQ(back.GetIndividualGeogridList().Count(), 1);
    // From x = 1 the grid of length 10 runs to the left, so its end is at 1 - 10 = -9.
    EXPECT_EQ(back.GetIndividualGeogridList().Geogrids()[0]->endX, -9);

    // A geogrid type outside the property sets is the block's error; the grid is dropped.
    std::string bad = text.substr(text.find('\n') + 1);
    // Index 4 with a single property set is out of range. The new text has the same 30 characters,
    // so the columns stay in place, and replace would throw if the pattern were not found.
    bad.replace(bad.find("                   0         2"), 30, "                   4         2");
    Cpp_GeogridData refused;
    TextInput badIn(bad);
    EXPECT_FALSE(refused.ReadInput(badIn.File(), nullptr));
    EXPECT_EQ(refused.GetIndividualGeogridList().Count(), 0);
    EXPECT_EQ(fakes.messageBoxes.Texts().back(), "Error in reading data for geogrids");
}

}  // namespace
