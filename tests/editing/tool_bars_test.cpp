// The load, circle, radius, noncircular, crack and interpolation bars without a window.

#include "analysis/analysis_computation_data.h"
#include "analysis/radius_definition.h"
#include "editing/bars/tool_dialog_bars.h"
#include "loads/line_load.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Components (3, 4) switched to resultant show what the line-load conversion gives, and back.
TEST(LineLoadBar, SwitchingTheFormConvertsTheForces) {
    // TheToolBars() hands out the program's own bars rather than a copy, so the default form
    // checked next needs a bar that still has its created state.
    CmDialogBarLineLoadTool& bar = TheToolBars().lineLoad;
    BarControls& c = bar.Controls();
    EXPECT_EQ(c.Index(1946), 1);  // components by default
    EXPECT_EQ(c.Text(1943), "Horiz. force:");
    c.SetText(1944, "3");
    c.SetText(1949, "4");
    // The form is a pair of radio controls, 1946 for components and 1947 for the resultant. The
    // test sets both before OnControl, so that the two never disagree when the bar reads them.
    c.SetIndex(1946, 0);
    c.SetIndex(1947, 1);
    bar.OnControl(1947);
    // FromTableRecord converts the record in place, so the expected inclination comes from the
    // load code itself. The magnitude is checked by hand: the root of 3 * 3 + 4 * 4 is 5, shown
    // with two decimals.
    s_LineLoadType expected;
    expected.option = Cpp_LineLoad::ByComponents;
    expected.horizontal = 3;
    expected.vertical = 4;
    Cpp_LineLoad::FromTableRecord(expected);
    EXPECT_EQ(c.Text(1943), "Magnitude:");
    EXPECT_EQ(c.Text(1945), "Inclination:");
    EXPECT_EQ(c.Text(1944), "5.00");
    EXPECT_EQ(c.Text(1949), BarNumberText(expected.inclination));
    // The way back starts from the resultant values now in the fields, so 3 and 4 return only if
    // the two conversions are inverse to each other.
    c.SetIndex(1947, 0);
    c.SetIndex(1946, 1);
    bar.OnControl(1946);
    EXPECT_EQ(c.Text(1943), "Horiz. force:");
    EXPECT_DOUBLE_EQ(std::stod(c.Text(1944)), 3);
    EXPECT_DOUBLE_EQ(std::stod(c.Text(1949)), 4);

    // Options 0, 3 and 4 make the getter fail, and the -1 left in form shows that a refused call
    // does not write it.
    double x = -1, y = -1, first = -1, second = -1;
    int form = -1;
    for (int option : {0, 3, 4}) {
        bar.SetEntryOption(option);
        EXPECT_FALSE(bar.GetLineLoadData(x, y, first, second, form)) << option;
    }
    EXPECT_EQ(form, -1);
    // With option 2 the same fields are readable again, and form 1 stands for components because
    // radio 1946 is the one set.
    bar.SetEntryOption(2);
    ASSERT_TRUE(bar.GetLineLoadData(x, y, first, second, form));
    EXPECT_EQ(form, 1);
    EXPECT_DOUBLE_EQ(first, 3);

    // Loading a resultant load has to switch the form as well as the values, since the bar was
    // left on components. Forces are written with two decimals, coordinates with six.
    Cpp_LineLoad load(1, 10, 20, Cpp_LineLoad::ByResultant, 100, 30);
    ASSERT_TRUE(bar.SetFromLineLoad(load));
    EXPECT_EQ(c.Index(1947), 1);
    EXPECT_EQ(c.Text(1943), "Magnitude:");
    EXPECT_EQ(c.Text(1944), "100.00");
    EXPECT_EQ(c.Text(1940), "10.000000");
}

TEST(DistributedLoadBar, PiezometricLineChoiceAndKeys) {
    CmDialogBarDistributedLoad& bar = TheToolBars().distributedLoad;
    BarControls& c = bar.Controls();
    // The fields describing a single load point. They and the line number 1930 are enabled in
    // turn: a load comes either from points or from a piezometric line.
    const std::vector<int> point = {1921, 1923, 1925, 1926};
    EXPECT_FALSE(c.IsEnabled(1930));
    c.SetIndex(1929, 1);
    bar.OnControl(1929);
    for (int id : point) EXPECT_FALSE(c.IsEnabled(id)) << id;
    EXPECT_TRUE(c.IsEnabled(1930));
    EXPECT_TRUE(bar.IsUsingPiezometricLine());
    // The typed 4 does not survive clearing the tick: the line number falls back to 1.
    c.SetText(1930, "4");
    c.SetIndex(1929, 0);
    bar.OnControl(1929);
    for (int id : point) EXPECT_TRUE(c.IsEnabled(id)) << id;
    EXPECT_FALSE(c.IsEnabled(1930));
    EXPECT_EQ(c.Text(1930), "1");

    // Setting the option from code differs from clearing the tick by hand. The 3 passed with false
    // is dropped and 0 shown, the typed 7 is reset to zero, and the focus moves to the first point
    // field.
    c.SetText(1921, "7");
    bar.SetPiezometricLineOption(false, 3);
    EXPECT_EQ(c.Text(1930), "0");
    EXPECT_EQ(c.Text(1921), "0.000000");
    // Focused() is reached through MemoryBarControls, and static_cast checks nothing at run time,
    // so this line relies on the bars being built on in-memory controls.
    EXPECT_EQ(static_cast<MemoryBarControls&>(c).Focused(), 1921);
    bar.SetPiezometricLineOption(true, 3);
    EXPECT_EQ(c.Text(1930), "3");
    EXPECT_TRUE(c.IsEnabled(1930));

    // Enter and Escape anywhere, Escape without the Shift flag; the wheel edits the tool.
    EXPECT_EQ(bar.RouteKey(1931, e_BarKey::Enter, false).message, e_BarMessage::EnterKey);
    const s_BarKeyRoute escape = bar.RouteKey(1925, e_BarKey::Escape, true);
    EXPECT_EQ(escape.message, e_BarMessage::EscapeKey);
    EXPECT_EQ(escape.wParam, 0);
    EXPECT_FALSE(bar.RouteKey(1921, e_BarKey::Left, false).consumed);
    EXPECT_TRUE(bar.WheelEditsTool());

    bar.SetEntryOption(3);
    double value = -1;
    EXPECT_TRUE(bar.GetStress(value, true));
    for (int id : point) EXPECT_FALSE(c.IsEnabled(id)) << id;
}

TEST(CircleBar, FieldsFollowTheModeAndTheRadiusDefinition) {
    CmDialogBarCircleTool& bar = TheToolBars().circle;
    BarControls& c = bar.Controls();
    // Created on "Individual" with "Constant".
    EXPECT_EQ(c.Index(1876), 0);
    EXPECT_EQ(c.Index(1878), 0);
    EXPECT_EQ(c.Text(1885), "Radius:");
    EXPECT_TRUE(c.IsShown(1884));
    EXPECT_FALSE(c.IsShown(1906));
    EXPECT_FALSE(bar.OptionsEnabled());
    EXPECT_FALSE(c.IsEnabled(1883));
    EXPECT_FALSE(c.IsShown(1886));

    // One row per radius choice: the label in 1885, then whether the first field 1884 and the
    // second field 1906 are shown.
    struct Case {
        int radius;
        const char* label;
        bool first;
        bool second;
    };
    // Choice 0 comes last because the bar starts on it; it is tested as a real change, and hides
    // the second field again after choice 1 had shown it.
    for (const Case& k : {Case{1, "X:", true, true}, Case{2, "Elev. (Y):", true, false},
                          Case{3, "", false, false}, Case{0, "Radius:", true, false}}) {
        c.SetIndex(1878, k.radius);
        bar.OnControl(1878);
        EXPECT_EQ(c.Text(1885), k.label) << k.radius;
        EXPECT_EQ(c.IsShown(1884), k.first) << k.radius;
        EXPECT_EQ(c.IsShown(1906), k.second) << k.radius;
    }

    int mode = 0;
    bar.onModeChanged = [&](int m) { mode = m; };
    // The list position is not the mode number: position 2 reports mode 4, the value the analysis
    // uses for a fixed grid.
    c.SetIndex(1876, 2);  // "Search - Fixed Grid"
    bar.OnControl(1876);
    EXPECT_EQ(mode, 4);
    for (int id : {1884, 1885, 1906, 1905, 1877, 1878}) EXPECT_FALSE(c.IsShown(id)) << id;
    EXPECT_TRUE(c.IsShown(1886));
    EXPECT_TRUE(c.IsEnabled(1886));
    EXPECT_TRUE(bar.OptionsEnabled());

    // Hidden: the centre stays.
    c.SetText(1880, "2");
    EXPECT_FALSE(bar.SetCenter(9, 9));
    EXPECT_EQ(c.Text(1880), "2");
    double x = 0, y = 0;
    EXPECT_FALSE(bar.GetCenter(x, y));
    bar.SetEntryOption(4);
    EXPECT_FALSE(c.IsEnabled(1880));
    EXPECT_TRUE(c.IsEnabled(1878));
    // SetCircleData succeeds where SetCenter was refused. Mode 1 returns the list to position 0,
    // and radius kind 2 with the irregular flag lands on position 3, which GetRadiusKind splits
    // back into 2 and true.
    ASSERT_TRUE(bar.SetCircleData(1, 5, 6, 2, true, 1, 2));
    EXPECT_EQ(c.Index(1876), 0);
    EXPECT_EQ(c.Index(1878), 3);
    bool irregular = false;
    EXPECT_EQ(bar.GetRadiusKind(irregular), 2);
    EXPECT_TRUE(irregular);
}

// Starts each test on a circular analysis in mode 4, a fixed grid. The bar reads its criteria from
// the current data set, so a test changes the analysis first and then calls FillCriterionList to
// make the bar follow.
class RadiusBarTest : public ::testing::Test {
protected:
    RadiusBarTest() {
        analysis = Cpp_Kliven4Data::CurrentDataSet()->AnalysisComputationData();
        analysis->SetCircular(true);
        analysis->SetMode(4);
    }
    std::vector<std::string> Items() { return bar.Controls().Items(1896); }
    int Selected() { return bar.Controls().Index(1896); }
    Cpp_RadiusDefinitionList& List() { return analysis->GetRadiusDefinitionList(); }
    // Adds one criterion of each kind. Their order matters, as the bar numbers them by position:
    // radius (1), tangent (2), fixed point (3).
    void AddThree() {
        List().AddGivenRadius(10);
        Cpp_RadiusDefinition* tangent = List().AddTangentLine();
        tangent->GetTangentLine()->ChangeOption(Cpp_TangentLine::kHorizontal);
        tangent->GetTangentLine()->SetElevation(-5);
        List().AddFixedPoint(3, 4);
    }

    Cpp_AnalysisComputationData* analysis;
    CmDialogBarRadiusTool& bar = TheToolBars().radius;
};

TEST_F(RadiusBarTest, FixedGridListsNumberedCriteria) {
    bar.FillCriterionList();
    EXPECT_EQ(Items(), std::vector<std::string>{"<None>"});
    AddThree();
    bar.SetEntryOption(1);
    bar.FillCriterionList();
    EXPECT_EQ(Items(), (std::vector<std::string>{"(1) Constant radius", "(2) Horizontal tangent",
                                                 "(3) Fixed point"}));
    // Filling the list leaves its last entry selected, so the fields already show the fixed point
    // (3, 4).
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(bar.Controls().Text(1897), "X:");
    EXPECT_EQ(bar.Controls().Text(1898), "3");
    EXPECT_EQ(bar.Controls().Text(1900), "4");
    EXPECT_TRUE(bar.Controls().IsShown(1928));
    // SetIndex just moves the selection; OnControl is what reloads the fields. A horizontal
    // tangent needs one number, so the second field disappears.
    bar.Controls().SetIndex(1896, 1);
    bar.OnControl(1896);
    EXPECT_EQ(bar.Controls().Text(1897), "Elev. (Y):");
    EXPECT_EQ(bar.Controls().Text(1898), "-5");
    EXPECT_FALSE(bar.Controls().IsShown(1900));
}

// Deleting the first of three selects the new first; the last of several leaves none selected;
// the only one leaves "<None>" selected.
TEST_F(RadiusBarTest, DeletingACriterion) {
    AddThree();
    bar.SetEntryOption(1);
    bar.FillCriterionList();
    bar.Controls().SetIndex(1896, 0);
    // Control 1928 removes the selected criterion from the analysis as well as from the list. The
    // rest are renumbered, so the tangent goes from (2) to (1).
    bar.OnControl(1928);
    EXPECT_EQ(List().GetCount(), 2);
    EXPECT_EQ(Items(), (std::vector<std::string>{"(1) Horizontal tangent", "(2) Fixed point"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(bar.Controls().Text(1898), "-5");
    bar.Controls().SetIndex(1896, 1);
    bar.OnControl(1928);
    EXPECT_EQ(Items(), std::vector<std::string>{"(1) Horizontal tangent"});
    EXPECT_EQ(Selected(), -1);
    // Nothing is selected after the previous deletion, so the remaining entry must be chosen
    // before it can be deleted.
    bar.Controls().SetIndex(1896, 0);
    bar.OnControl(1928);
    EXPECT_EQ(Items(), std::vector<std::string>{"<None>"});
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(List().GetCount(), 0);
}

// A floating grid has a single criterion, taken from the analysis's radius option. The list
// therefore holds one locked entry and offers no delete button.
TEST_F(RadiusBarTest, FloatingGridAndPickedPoints) {
    analysis->SetMode(3);
    analysis->SetRadiusOption(0);
    analysis->SetRadius(12);
    bar.FillCriterionList();
    EXPECT_EQ(Items(), std::vector<std::string>{"Constant radius"});
    EXPECT_FALSE(bar.Controls().IsEnabled(1896));
    EXPECT_FALSE(bar.Controls().IsShown(1928));
    EXPECT_EQ(bar.Controls().Text(1898), "12");
    // The radius becomes the distance from the centre to the picked point: from (0, 0) to (3, 4)
    // it is 5, replacing the 12.
    bar.UpdateFromPoint(3, 4, false);  // the centre is at the origin
    double radius = 0;
    ASSERT_TRUE(bar.GetRadiusValue(radius));
    EXPECT_DOUBLE_EQ(radius, 5);
    // Starts at 1 so that reading 5 afterwards proves the bar's value was written.
    Cpp_RadiusDefinition definition(1.0);
    ASSERT_TRUE(bar.ApplyToRadiusDefinition(definition));
    EXPECT_DOUBLE_EQ(definition.GetGivenRadius(), 5);
    bar.SetEntryOption(2);
    EXPECT_FALSE(bar.Controls().IsEnabled(1902));
}

TEST(NoncircularBar, FixityAndSearchFields) {
    CmDialogBarNoncircularTool& bar = TheToolBars().noncircular;
    BarControls& c = bar.Controls();
    EXPECT_EQ(c.Index(1892), 2);
    EXPECT_FALSE(c.IsShown(1892));  // "Individual": no fixity
    bar.SetEntryOption(1);
    // The two true flags select the moveable point with a computed angle. The angle field is then
    // shown but locked, even though 15 was passed; position 1 unlocks it.
    ASSERT_TRUE(bar.SetPointData(3, 1, 2, true, true, 15));
    EXPECT_EQ(c.Text(1892), "Moveable - Angle Comp'd");
    EXPECT_TRUE(c.IsShown(1894));
    EXPECT_FALSE(c.IsEnabled(1894));
    c.SetIndex(1892, 1);
    bar.OnControl(1892);
    EXPECT_TRUE(c.IsEnabled(1894));
    // Option 3 refuses the point and leaves x at -1, but does not discard the values: option 4
    // reads back the 1 set above.
    bar.SetEntryOption(3);
    double x = -1, y = -1;
    EXPECT_FALSE(bar.GetPoint(x, y));
    EXPECT_EQ(x, -1);
    EXPECT_FALSE(c.IsShown(1889));
    bar.SetEntryOption(4);
    EXPECT_TRUE(bar.GetPoint(x, y));
    EXPECT_EQ(x, 1);
    EXPECT_FALSE(c.IsShown(1904));
}

TEST(CrackBar, CrackWaterAndKinds) {
    CmDialogBarCrackTool& bar = TheToolBars().crack;
    BarControls& c = bar.Controls();
    EXPECT_FALSE(c.IsShown(1925));
    // False puts the bar on the water in the crack, true on the crack itself. The second list
    // entry changes its wording accordingly, from surface to bottom elevation.
    bar.SetCrackOrWaterMode(false);
    EXPECT_EQ(c.Items(1908),
              (std::vector<std::string>{"Depth Specified", "Surface Elevation Specified"}));
    EXPECT_EQ(c.Index(1908), 0);
    EXPECT_TRUE(c.IsShown(1925));
    bar.SetCrackOrWaterMode(true);
    EXPECT_EQ(c.Items(1908)[1], "Bottom Elevation Specified");

    // The getters answer while the bar is hidden.
    struct Case {
        bool depth;
        bool constant;
        int kind;
        const char* label;
    };
    // The kind combines both flags: constant gives 1 or 2, variable 3 or 4, with the elevation
    // form the higher of each pair. Variable by elevation is thus 4. The x field 1922 is enabled
    // just for the variable kinds.
    for (const Case& k : {Case{true, true, 1, "Depth:"}, Case{false, true, 2, "Elevation:"},
                          Case{true, false, 3, "Depth:"}, Case{false, false, 4, "Elevation:"}}) {
        bar.SetCrackData(false, k.depth, k.constant, 7.5, 62.4);
        int kind = 0;
        double x = 0, value = 0, unitWeight = 0;
        ASSERT_TRUE(bar.GetCrackData(kind, x, value, unitWeight));
        EXPECT_EQ(kind, k.kind);
        EXPECT_EQ(value, 7.5);
        EXPECT_EQ(unitWeight, 62.4);
        EXPECT_EQ(c.Text(1911), k.label);
        EXPECT_EQ(c.IsEnabled(1922), !k.constant);
    }
    bar.SetEntryOption(2);  // a variable crack: no list, no radios
    EXPECT_FALSE(c.IsEnabled(1908));
    EXPECT_TRUE(c.IsEnabled(1912));
}

TEST(InterpolationBar, KindsLabelTheValue) {
    CmDialogBarInterpolationTool& bar = TheToolBars().interpolation;
    BarControls& c = bar.Controls();
    struct Case {
        int kind;
        bool head;
        const char* label;
        bool headShown;
    };
    // Heads exist for kind 1 alone. The kind 2 row also passes true, right after a row that ticked
    // the box, to show that the tick is cleared and hidden. Kind 4 has no label of its own and
    // gets the question marks.
    for (const Case& k :
         {Case{1, false, "Pore water pressure:", true}, Case{1, true, "Total head:", true},
          Case{2, true, "Pore pressure coefficient (ru):", false},
          Case{3, false, "Undrained shear strength (Su):", false},
          Case{5, false, "c/p ratio:", false}, Case{4, false, "?????:", false}}) {
        bar.SetInterpolationKind(k.kind, k.head);
        bar.SetEntryOption(1);
        EXPECT_EQ(c.Text(1821), k.label) << k.kind;
        EXPECT_EQ(c.IsShown(1997), k.headShown) << k.kind;
        EXPECT_EQ(c.Index(1997), k.kind == 1 && k.head ? 1 : 0);
        EXPECT_FALSE(c.IsEnabled(1820));
    }
    bar.SetPointData(4, 1, 2, 3, 9.5);
    int number = 0, material = 0;
    double x = 0, y = 0, value = 0;
    // Option 0 makes the kind read as 0, yet the point loaded before it can still be read back.
    bar.SetEntryOption(0);
    EXPECT_EQ(bar.GetInterpolationKind(), 0);
    EXPECT_FALSE(c.IsEnabled(1820));
    ASSERT_TRUE(bar.GetPointData(number, x, y, material, value));
    EXPECT_EQ(number, 4);
    EXPECT_EQ(value, 9.5);
}

}  // namespace
