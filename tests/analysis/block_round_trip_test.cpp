// A block written by the program reads back into the same data, for every mode and every
// sub-command the writer writes.

#include <cctype>
#include <functional>
#include <numbers>
#include <set>
#include <sstream>

#include "analysis/analysis_optional_fields.h"
#include "analysis/optional_data_sheet.h"
#include "block_fixture.h"

namespace {

using A = Cpp_AnalysisComputationData;
// The side force inclination, its negative limit and the exit angle are set in radians, so the
// cases below multiply degrees by this. The Corps inclination and the steepness are set as plain
// numbers.
constexpr double kDegree = std::numbers::pi / 180.0;

// The build function receives a default object and sets only what its case is about; the name
// labels failures and also becomes part of the test name.
struct RoundTripCase {
    const char* name;
    std::function<void(A&)> build;
};

// Sets only shape and mode. A case that gives nothing else, such as "none", sends the defaults
// through the round trip.
void Circle(A& a, int mode) {
    a.SetDataDefined(true);
    a.SetCircular(true);
    a.SetMode(mode);
}

void Noncircular(A& a, int mode) {
    a.SetDataDefined(true);
    a.SetCircular(false);
    a.SetMode(mode);
}

// Puts one definition of each kind into the list: a fixed point, a horizontal and an irregular
// tangent line, and a given radius. Numbers such as 10.123456789 and 7.0000001 have more digits
// than six decimals can hold, which matters where the lists are compared after reading back.
void FillRadiusDefinitions(A& a) {
    Cpp_RadiusDefinitionList list;
    list.SetIncrementControl(12, 0.0125);
    list.AddFixedPoint(10.123456789, -3.5);
    auto* h = list.AddTangentLine();
    h->GetTangentLine()->ChangeOption(0);
    h->GetTangentLine()->SetElevation(7.0000001);
    auto* t = list.AddTangentLine();
    t->GetTangentLine()->ChangeOption(1);
    t->GetTangentLine()->AddPoint(0, 1);
    t->GetTangentLine()->AddPoint(20, 2.25);
    t->GetTangentLine()->AddPoint(40, 1.5);
    list.AddGivenRadius(12.3456);
    // This hands over a whole list, so a setting of the list itself, such as sorting, has to be
    // made after this function has run.
    a.SetRadiusDefinitionList(list);
}

// Fills parameters, amplitude, slope parameters and custom points whatever the option is. That
// does no harm to the comparison, because it is made on the written text and a value that the
// option leaves unwritten does not appear on either side.
void MorgensternPrice(A& a, int option) {
    Circle(a, 1);
    a.SetCircleCenter(10, 20);
    a.SetRadius(15);
    a.SetProcedure(A::kMorgensternPrice);
    auto& f = a.GetSideForceFunctions();
    // The procedure and the kind of side force function are set separately, so both have to be
    // given.
    f.SetKind(Cpp_SideForceFunctions::kMorgensternPrice);
    f.SetPriceFOption(option);
    f.SetParameter(1, 0.25);
    f.SetParameter(2, 0.75);
    f.SetParameter(3, 0.2);
    f.SetParameter(4, 0.8);
    f.SetAmplitude(0.3333333);
    f.SetSlopeParameter(1, 0.5);
    f.SetSlopeParameter(2, 12.5);
    f.AddCustomPoint(0, 0);
    f.AddCustomPoint(0.4, 0.9);
    f.AddCustomPoint(1, 0.1);
}

// The order matters: ValuesReadBackAsThemselves picks cases 8, 9 and 13 by index, so new cases
// belong at the end. The names must stay different after every character other than a letter or
// digit has become an underscore. Together the cases must also make every optional row that has a
// writer write something at least once.
const RoundTripCase kCases[] = {
    {"none", [](A& a) { Circle(a, 0); }},
    {"circle with radius",
     [](A& a) {
         Circle(a, 1);
         a.SetCircleCenter(10.123456789, 20.5);
         a.SetRadius(5.0000001);
     }},
    {"circle through point",
     [](A& a) {
         Circle(a, 1);
         a.SetCircleCenter(10, 20);
         a.SetRadiusOption(1);
         a.SetThroughPoint(13.3333333333, 16);
     }},
    {"circle tangent to horizontal line",
     [](A& a) {
         Circle(a, 1);
         a.SetCircleCenter(10, 20);
         a.SetRadiusOption(2);
         // Option 0 goes with a single elevation, option 1 with a list of points.
         a.GetTangentLine()->ChangeOption(0);
         a.GetTangentLine()->SetElevation(3.25);
         // This matches the tangent line: the centre's height of 20 less the elevation 3.25 is
         // 16.75.
         a.SetRadius(16.75);
     }},
    {"circle tangent to irregular line",
     [](A& a) {
         Circle(a, 1);
         a.SetCircleCenter(10, 20);
         a.SetRadiusOption(2);
         a.GetTangentLine()->ChangeOption(1);
         a.GetTangentLine()->AddPoint(0, 0);
         a.GetTangentLine()->AddPoint(10, 1);
         a.GetTangentLine()->AddPoint(30, -2.0000001);
     }},
    {"search 1 with radius and limits",
     [](A& a) {
         Circle(a, 3);
         a.SetStartCenter(15.5, 40.25);
         a.SetMinimumGridSpacing(0.0005);
         a.SetLowestSlipSurfaceElevation(-10);
         a.SetLowestCenter(true, 22.125);
         a.SetNoInvertedCircles(true);
         a.SetRadius(30.000001);
         a.SetMaximumTrialGrids(20);
         a.SetContinueToCritical(false);
     }},
    {"search 1 through point",
     [](A& a) {
         Circle(a, 3);
         a.SetStartCenter(15, 40);
         a.SetRadiusOption(1);
         a.SetThroughPoint(0.1234567891, 5);
     }},
    {"search 1 tangent line",
     [](A& a) {
         Circle(a, 3);
         a.SetStartCenter(15, 40);
         a.SetRadiusOption(2);
         a.GetTangentLine()->ChangeOption(1);
         a.GetTangentLine()->AddPoint(-5, 2);
         a.GetTangentLine()->AddPoint(50, 3);
     }},
    {"search 2 quadrilateral",
     [](A& a) {
         Circle(a, 4);
         auto& g = a.GetFixedSearchGrid();
         g.SetCounts(5, 9);
         g.SetCorner(1, 0, 10);
         g.SetCorner(2, 20.0000001, 10);
         g.SetCorner(3, 20, 30);
         // The fourth corner is half a unit higher than the third, so the grid is no rectangle and
         // no corner can be worked out from the others.
         g.SetCorner(4, 0, 30.5);
         FillRadiusDefinitions(a);
         // Has to follow FillRadiusDefinitions, whose new list would bring its own sort setting
         // and undo this one.
         a.GetRadiusDefinitionList().SetSortRadii(false);
     }},
    {"search 2 line",
     [](A& a) {
         Circle(a, 4);
         auto& g = a.GetFixedSearchGrid();
         // A line has only two end points, so corners 3 and 4 are left alone, and both counts hold
         // the same number.
         g.SetLine(true);
         g.SetCounts(11, 11);
         g.SetCorner(1, 0, 10);
         g.SetCorner(2, 20, 30.123);
         FillRadiusDefinitions(a);
     }},
    {"interactive",
     [](A& a) {
         Circle(a, 5);
         FillRadiusDefinitions(a);
     }},
    {"individual noncircular",
     [](A& a) {
         Noncircular(a, 1);
         auto& s = a.GetNoncircularPointList();
         // The points run from (0, 10) to (38.5, 6.3333337); the heights have seven decimals, so
         // they are not round numbers in the block.
         for (int i = 0; i < 12; ++i) s.AddPoint(i * 3.5, 10 - i * 0.3333333, 0, true, true);
         // One of the two arguments is 0 and the other gives the subdivision. Here it is the
         // second, the base length; the search case below uses the first.
         a.SetNoncircularSubdivision(0, 2.5);
     }},
    {"noncircular search",
     [](A& a) {
         Noncircular(a, 3);
         auto& s = a.GetNoncircularPointList();
         // The four points cover each kind: fixed ends, a computed direction and a given angle
         // with many digits.
         s.AddPoint(0, 10, 0, false, false);
         s.AddPoint(10, 5, 0, true, true);
         s.AddPoint(20, 3, -33.3333333, true, false);
         s.AddPoint(30, 10, 0, false, false);
         a.SetShiftDistances(2.5, 0.05);
         a.SetMaximumSteepness(55.5);
         a.SetMaximumPasses(80);
         a.SetNoncircularSubdivision(45, 0);
     }},
    {"solution controls and search options",
     [](A& a) {
         Circle(a, 3);
         a.SetStartCenter(15, 40);
         a.SetRadius(30);
         a.SetProcedure(A::kCorps);
         a.SetCorpsSideForceInclination(12.5);
         a.SetSeismic(0.15, 2);
         a.SetStages(true, false);
         a.SetOppositeSignConvention(true);
         a.SetFace(1);
         a.SetMinimumWeight(0.0005);
         a.SetSliceSubdivision(2.5, 0);
         a.SetTrialFactorOfSafety(1.23456);
         a.SetSideForceInclination(10 * kDegree);
         a.SetIterationLimit(150);
         a.SetNegativeSideForceLimit(-5 * kDegree);
         // The force and the moment imbalance get different options, 0 and 1, so that a mix-up of
         // the two on reading would show.
         a.SetForceImbalance(0, 0.25);
         a.SetMomentImbalance(1, 2.5e-7);
         a.SetExitAngle(true, 30 * kDegree);
         a.SetSaveCount(5);
         // All four pairs of A or R with E or S are set, each with its own limits and some of them
         // negative, so limits that end up at the wrong pair change the written text.
         a.SetRestriction('A', 'E', 0, 100.5);
         a.SetRestriction('A', 'S', 10, 40);
         a.SetRestriction('R', 'E', -50, 50);
         a.SetRestriction('R', 'S', -5.125, 5);
         a.SetChangeTrialF(true);
         a.SetTotalShearForce(true);
         a.SetSaveSearchSequence(true, 3);
         a.SetShortOutput(true);
         // The refinement data is changed in place through this reference, so no setter call
         // follows.
         auto& r = a.GetSearchRefinement();
         r.on = true;
         r.refinements = 2;
         r.subdivisionsPerRefinement = 3;
         r.initialShift = 4.5;
         r.finalShift = 0.25;
         r.maximumToeSteepness = 45;
         r.subdivisionOption = 1;
         r.subtendedAngle = 2.5;
         a.SetPropertyLines(true, -20.5, {1.5, 30, 60.25});
     }},
    {"crack and water by points",
     [](A& a) {
         Circle(a, 1);
         a.SetCircleCenter(10, 20);
         a.SetRadius(15);
         Cpp_Crack& c = a.GetCrack();
         c.SetCrackOption(1);
         c.SetCrackConstant(3.5);
         // Water option 4 goes with points, as does option 3 in the next case, which also pairs it
         // with the other crack option.
         c.SetWaterOption(4);
         c.WaterPointList().AddPoint(0, 12.5);
         c.WaterPointList().AddPoint(30, 13.0000001);
         c.SetUnitWeightOfWater(9.81);
         a.SetStages(false, true);
     }},
    {"crack elevation and water depth by points",
     [](A& a) {
         Noncircular(a, 1);
         a.GetNoncircularPointList().AddPoint(0, 1, 0, true, true);
         a.GetNoncircularPointList().AddPoint(5, 0, 0, true, true);
         Cpp_Crack& c = a.GetCrack();
         c.SetCrackOption(2);
         // With option 2 the crack is given by an elevation, which may be negative.
         c.SetCrackConstant(-3.5);
         c.SetWaterOption(3);
         c.WaterPointList().AddPoint(0, 1);
         c.WaterPointList().AddPoint(30, 2);
         a.SetFace(2);
         a.SetSaveFactorRange(1.1, 1.5);
     }},
    {"Chen and Morgenstern with custom f(x) and given ends",
     [](A& a) {
         Circle(a, 1);
         a.SetCircleCenter(10, 20);
         a.SetRadius(15);
         a.SetProcedure(A::kChenMorgenstern);
         auto& f = a.GetSideForceFunctions();
         f.SetKind(Cpp_SideForceFunctions::kChenMorgenstern);
         // Option 3 takes f(x) from the custom points, which run from x = 0 to 1, and option 0 for
         // g(x) goes with the two given end values.
         f.SetChenFOption(3);
         f.AddCustomPoint(0, 0);
         f.AddCustomPoint(0.5, 1.0000001);
         f.AddCustomPoint(1, 0);
         f.SetChenGOption(0);
         f.SetLeftEnd(true, 0.5);
         f.SetRightEnd(true, 0.8);
         a.SetLambda(1, 0.25, -0.5, 0.75, 0.05);
     }},
    {"Chen and Morgenstern half-sine",
     [](A& a) {
         Circle(a, 1);
         a.SetCircleCenter(10, 20);
         a.SetRadius(15);
         a.SetProcedure(A::kChenMorgenstern);
         auto& f = a.GetSideForceFunctions();
         f.SetKind(Cpp_SideForceFunctions::kChenMorgenstern);
         // With option 0 the function f(x) needs no points, only an amplitude, and g(x) has an
         // amplitude of its own.
         f.SetChenFOption(0);
         f.SetAmplitude(1.25);
         f.SetChenGOption(2);
         f.SetGAmplitude(0.333333);
     }},
    {"Morgenstern and Price linear", [](A& a) { MorgensternPrice(a, 1); }},
    {"Morgenstern and Price trapezoid", [](A& a) { MorgensternPrice(a, 2); }},
    {"Morgenstern and Price trapezoid and half sine", [](A& a) { MorgensternPrice(a, 7); }},
    {"Morgenstern and Price custom", [](A& a) { MorgensternPrice(a, 10); }},
    {"Morgenstern and Price slope change", [](A& a) { MorgensternPrice(a, 11); }},
    {"Morgenstern and Price half sine", [](A& a) { MorgensternPrice(a, 3); }},
    {"noncircular base length and older steepness",
     [](A& a) {
         Noncircular(a, 3);
         a.GetNoncircularPointList().AddPoint(0, 10, 0, true, true);
         a.GetNoncircularPointList().AddPoint(10, 5, 0, true, true);
         // No shift distances, steepness or passes are set for this search, so their defaults have
         // to survive the round trip too.
         a.SetNoncircularSubdivision(0, 1.75);
         a.SetProcedure(A::kLoweKarafiath);
     }},
    {"arc length and Bishop",
     [](A& a) {
         Circle(a, 1);
         a.SetCircleCenter(1, 2);
         a.SetRadius(3);
         // The arc length is the second argument and the subtended angle the first; the solution
         // control case gives the angle instead.
         a.SetSliceSubdivision(0, 4.125);
         a.SetProcedure(A::kBishop);
     }},
    {"search 1 grid limit, stop and unsorted radii",
     [](A& a) {
         Circle(a, 3);
         a.SetStartCenter(15, 40);
         a.SetRadius(30);
         a.SetMaximumTrialGrids(20);
         a.SetContinueToCritical(false);
         // Sorting is switched off on a list without any definitions, in a search that has no
         // fixed grid.
         a.GetRadiusDefinitionList().SetSortRadii(false);
     }},
};

// Combines Read, Write and the listing of the block fixture with one case of the table as
// parameter.
class BlockRoundTrip : public AnalysisBlockTest,
                       public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(BlockRoundTrip, WrittenBlockReadsBackIntoEqualData) {
    A original;
    GetParam().build(original);
    // The first text is the reference. Comparing it with a second writing covers everything the
    // writer puts out without a comparison of the whole objects.
    const std::string written = Write(original);
    A back;
    ASSERT_TRUE(Read(back, Body(written))) << written << listing_;
    // Equal texts show that nothing written is lost or changed on the way. A number cut short by
    // the writer would look the same in both texts, so single values are compared separately in
    // ValuesReadBackAsThemselves.
    EXPECT_EQ(Write(back), written) << listing_;
    EXPECT_EQ(back.GetMode(), original.GetMode());
    EXPECT_EQ(back.IsCircular(), original.IsCircular());
}

INSTANTIATE_TEST_SUITE_P(EveryMode, BlockRoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // Test names in GoogleTest may hold only letters, digits and
                             // underscores, so "circle with radius" becomes "circle_with_radius".
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(AnalysisBlockTest, ValuesReadBackAsThemselves) {
    A a;
    kCases[13].build(a);  // solution controls
    A b;
    ASSERT_TRUE(Read(b, Body(Write(a)))) << listing_;
    int fo, mo;
    double f, m, w;
    b.GetImbalance(fo, f, mo, m, w);
    EXPECT_EQ(fo, 0);
    // These comparisons are exact, without a tolerance: the written text must carry enough digits
    // to give back the same double.
    EXPECT_EQ(f, 0.25);
    EXPECT_EQ(mo, 1);
    EXPECT_EQ(m, 2.5e-7);
    // The fifth value is the minimum weight, set through SetMinimumWeight and not together with
    // the imbalances.
    EXPECT_EQ(w, 0.0005);
    // The angle was set as 10 * kDegree, goes through text and must still come back as the
    // identical double, not just a close one.
    EXPECT_EQ(b.GetSideForceInclination(), a.GetSideForceInclination());
    EXPECT_EQ(b.GetNegativeSideForceLimit(), a.GetNegativeSideForceLimit());
    EXPECT_EQ(b.GetCorpsSideForceInclination(), a.GetCorpsSideForceInclination());
    EXPECT_EQ(b.GetProcedure(), A::kCorps);
    EXPECT_EQ(b.GetTrialFactorOfSafety(), 1.23456);
    EXPECT_TRUE(b.GetChangeTrialF());
    EXPECT_TRUE(b.GetTotalShearForce());
    EXPECT_TRUE(b.GetShortOutput());
    int interval = 0;
    EXPECT_TRUE(b.GetSaveSearchSequence(interval));
    EXPECT_EQ(interval, 3);
    EXPECT_TRUE(b.GetSearchRefinement().on);
    EXPECT_EQ(b.GetPropertyLineX().size(), 3u);

    A grid;
    // Case 8 is the quadrilateral grid with all kinds of radius definitions and sorting switched
    // off.
    kCases[8].build(grid);
    A gridBack;
    ASSERT_TRUE(Read(gridBack, Body(Write(grid)))) << listing_;
    EXPECT_TRUE(gridBack.GetRadiusDefinitionList() == grid.GetRadiusDefinitionList());
    EXPECT_TRUE(gridBack.GetFixedSearchGrid() == grid.GetFixedSearchGrid());
    EXPECT_FALSE(gridBack.GetRadiusDefinitionList().GetSortRadii());

    A line;
    // Case 9 is the grid reduced to a line; the whole grid is compared, including its counts and
    // the line flag.
    kCases[9].build(line);
    A lineBack;
    ASSERT_TRUE(Read(lineBack, Body(Write(line)))) << listing_;
    EXPECT_TRUE(lineBack.GetFixedSearchGrid().IsLine());
    EXPECT_TRUE(lineBack.GetFixedSearchGrid() == line.GetFixedSearchGrid());
}

// The word the reader takes from a sub-command line: the first three letters, upper case.
std::string SubCommandWord(const std::string& text) {
    std::string word;
    // The text must hold something other than spaces: otherwise find_first_not_of gives npos and
    // substr throws, which is why the caller skips rows that wrote nothing. A line such as "
    // Force" gives FOR.
    for (char c : text.substr(text.find_first_not_of(' '), 3))
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

// Every optional row the writer writes is selected on reading by the word it wrote and sets its
// group; across the cases every row with a writer is written at least once.
TEST_F(AnalysisBlockTest, EveryWrittenOptionalRowIsReadBackByItsOwnRow) {
    // Rows are told apart by address, which relies on Rows() giving out the same table on every
    // call.
    std::set<const s_AnalysisOptionalField*> written;
    for (const RoundTripCase& c : kCases) {
        A original;
        c.build(original);
        A back;
        ASSERT_TRUE(Read(back, Body(Write(original)))) << c.name << listing_;
        for (const s_AnalysisOptionalField& row : AnalysisOptionalFields::Rows()) {
            if (!row.write) continue;
            std::ostringstream out;
            // A row reports success also when the case does not use it; it then leaves the stream
            // empty and is skipped below.
            ASSERT_TRUE(row.write(original, out)) << c.name;
            if (out.str().empty()) continue;
            const std::string word = SubCommandWord(out.str());
            // Looks the row up by word, as reading does, so a word that leads to a different row
            // with a writer is noticed.
            const s_AnalysisOptionalField* read = AnalysisOptionalFields::Find(word);
            ASSERT_NE(read, nullptr) << c.name << ": " << out.str();
            // The crack row also writes the water and its unit weight, rows without a writer.
            EXPECT_TRUE(read == &row || !read->write) << c.name << ": " << word;
            EXPECT_TRUE(back.IsGiven(read->group)) << c.name << ": " << word;
            written.insert(&row);
        }
    }
    // A new row with a writer fails here until one of the cases makes it write something.
    for (const s_AnalysisOptionalField& row : AnalysisOptionalFields::Rows()) {
        if (!row.write) continue;
        EXPECT_TRUE(written.count(&row)) << row.words[0] << " is never written";
    }
}

// Presses OK on the optional data sheet without changing a field.
struct UnchangedSheet final : OptionalDataSheet {
    // The object registers itself for as long as it lives and clears the slot when it goes, so
    // that no later test finds a pointer to a destroyed sheet.
    UnchangedSheet() { OptionalDataSheetSlot().Set(this); }
    ~UnchangedSheet() override { OptionalDataSheetSlot().Reset(); }
    // Returning true stands for OK, and the data is left as it was handed in, so any difference
    // afterwards comes from filling the fields or storing them back.
    bool Run(s_OptionalDataType&) override { return true; }
};

// The sheet's fields are filled and stored back by the same rows: OK on an unchanged sheet
// leaves every case's block as it was.
TEST_F(AnalysisBlockTest, OkOnTheUnchangedOptionalSheetKeepsTheBlock) {
    // Has to exist before the first call of EditOptionalData and outlive the loop, because the
    // slot only points to it.
    UnchangedSheet sheet;
    for (const RoundTripCase& c : kCases) {
        A a;
        c.build(a);
        // The text is taken before the sheet is opened, because EditOptionalData works on the same
        // object.
        const std::string before = Write(a);
        bool crackChanged = false, waterChanged = false, noData = false;
        ASSERT_TRUE(a.EditOptionalData(nullptr, crackChanged, waterChanged, noData)) << c.name;
        EXPECT_EQ(Write(a), before) << c.name;
    }
}

}  // namespace
