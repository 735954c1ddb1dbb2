// The nail and geogrid bars without a window: facing codes, the type lists named after the
// current data set's property sets, getters and setters by entry option, and the Enter key.

#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool_table.h"
#include "loads/geogrid_data.h"
#include "loads/nail_data.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

namespace {

// Checks the nail and geogrid entry bars through their control contents, getters, setters and key
// routing, with no window opened. Each test gets a new current data set, and the tests push
// property sets into it and then show a bar to see its type list. Two kinds of bars appear: the
// program's, reached through TheToolBars() and ShowToolBar(), and separate ToolDialogBars objects
// that are handed a data set. The entry option given when a bar is shown, or set directly, decides
// whether its getters and setters answer.
class NailGeogridBars : public ::testing::Test {
protected:
    void SetUp() override { Cpp_Kliven4Data::NewDataSet(1, false); }
    void TearDown() override { Cpp_Kliven4Data::DeleteAllDataSets(); }
    // Dereferences the current data set without a check, so it may be called only between SetUp
    // and TearDown.
    Cpp_Kliven4DataSet& DataSet() { return *Cpp_Kliven4Data::CurrentDataSet(); }
    testsupport::FakeServices fakes;
};

TEST_F(NailGeogridBars, ModesShowTheirBarsWithTheTypesOfTheDataSet) {
    EXPECT_EQ(ToolBarForMode(EditModeNails), BarNails);
    EXPECT_EQ(ToolBarForMode(EditModeGeogrids), BarGeogrids);
    EXPECT_STREQ(ToolBarCaption(BarNails), "Nail Layout Entry");
    EXPECT_STREQ(ToolBarCaption(BarGeogrids), "Geogrid Layout Entry");

    // No property sets: empty lists, and the geogrid getter gives type -1.
    ShowToolBar(BarGeogrids, true, 1);
    CmDialogBarGeogridsTool& grids = TheToolBars().geogrids;
    EXPECT_TRUE(grids.Controls().Items(CmDialogBarGeogridsTool::IdType).empty());
    double y = 0, length = 0;
    // Starts at 7 so that the -1 expected below must have been written by the getter.
    int type = 7;
    bool left = false;
    // The getter succeeds even with an empty type list, so a true result does not mean the type
    // can be used as an index; callers have to look for -1 as well.
    ASSERT_TRUE(grids.GetGeogridData(y, length, type, left));
    EXPECT_EQ(type, -1);

    Cpp_GeogridProperties set;
    set.name = "Grid A";
    DataSet().Geogrids()->Properties().push_back(set);
    Cpp_NailProperties nail;
    // One nail object serves for both sets: push_back stores a copy, so renaming it to "Bar 32"
    // leaves the stored "Bar 25" alone.
    nail.name = "Bar 25";
    DataSet().SoilNails()->Properties().push_back(nail);
    nail.name = "Bar 32";
    DataSet().SoilNails()->Properties().push_back(nail);
    ShowToolBar(BarNails, true, 1);
    EXPECT_EQ(TheToolBars().nails.Controls().Items(CmDialogBarNailsTool::IdType),
              (std::vector<std::string>{"Bar 25", "Bar 32"}));
    // The bar was last shown with an empty list, and showing it again picks up "Grid A". The
    // reference taken earlier still names the same bar.
    ShowToolBar(BarGeogrids, true, 1);
    EXPECT_EQ(grids.Controls().Items(CmDialogBarGeogridsTool::IdType),
              std::vector<std::string>{"Grid A"});
}

// Bars of their own show the data set they are given and keep which of them is shown; the
// program's bars stay as they were.
TEST_F(NailGeogridBars, BarsOfTheirOwnShowTheirDataSet) {
    // Declared before the bars because their lambda captures it by reference, so it has to outlive
    // them.
    Cpp_Kliven4DataSet own(5);
    Cpp_NailProperties nail;
    nail.name = "Own nail";
    own.SoilNails()->Properties().push_back(nail);
    Cpp_GeogridProperties grid;
    grid.name = "Own grid";
    own.Geogrids()->Properties().push_back(grid);
    // Differs from "Own nail", so a bar that read the wrong data set would be caught by the name
    // it lists.
    nail.name = "Program nail";
    DataSet().SoilNails()->Properties().push_back(nail);

    ToolDialogBars bars([&own] { return &own; });
    EXPECT_EQ(bars.DataSet(), &own);
    EXPECT_TRUE(bars.IsVisible(BarEditingMain));
    ASSERT_TRUE(bars.Show(BarNails, true, 1));
    EXPECT_EQ(bars.nails.Controls().Items(CmDialogBarNailsTool::IdType),
              std::vector<std::string>{"Own nail"});
    EXPECT_EQ(bars.Shown(), BarNails);
    // Showing the geogrid bar replaces the nail bar, which is no longer visible afterwards
    // although nothing hid it explicitly.
    ASSERT_TRUE(bars.Show(BarGeogrids, true, 1));
    EXPECT_EQ(bars.geogrids.Controls().Items(CmDialogBarGeogridsTool::IdType),
              std::vector<std::string>{"Own grid"});
    EXPECT_FALSE(bars.IsVisible(BarNails));
    // The separate bars were shown with option 1, yet the program's geogrid bar still has option 0
    // and no program bar counts as shown.
    EXPECT_EQ(ShownToolBar(), BarNone);
    EXPECT_EQ(TheToolBars().geogrids.GetEntryOption(), 0);
    bars.HideCurrent();
    EXPECT_EQ(bars.Shown(), BarNone);
    EXPECT_FALSE(bars.IsVisible(BarGeogrids));

    // Bars given no data set list no types; the program's list the current data set's.
    ToolDialogBars bare;
    // Without a supplier the list stays empty even though a current data set with a nail exists,
    // so there is no silent fallback to it.
    bare.Show(BarNails, true, 1);
    EXPECT_TRUE(bare.nails.Controls().Items(CmDialogBarNailsTool::IdType).empty());
    ShowToolBar(BarNails, true, 1);
    EXPECT_EQ(TheToolBars().nails.Controls().Items(CmDialogBarNailsTool::IdType),
              std::vector<std::string>{"Program nail"});
}

// A nail with facing 0 and a geogrid with facing 1 both show "Left facing"; getters and setters
// answer only for the tool (1) and a selected item (2).
TEST_F(NailGeogridBars, LeftFacingAndEntryOptions) {
    CmDialogBarNailsTool& nails = TheToolBars().nails;
    CmDialogBarGeogridsTool& grids = TheToolBars().geogrids;
    Cpp_IndividualNail nail;
    nail.headY = 12;
    nail.length = 8;
    nail.inclination = 15;
    nail.nailType = 1;
    nail.facing = 0;
    nail.horizontalSpacing = 1.5;
    Cpp_Geogrid grid;
    grid.SetDefinition(4, 6, 0, 1);
    // 0 and 3 lie just outside the two accepted options, 1 and 2.
    for (int option : {0, 3}) {
        nails.SetEntryOption(option);
        grids.SetEntryOption(option);
        EXPECT_FALSE(nails.SetFromNail(nail)) << option;
        EXPECT_FALSE(grids.SetFromGeogrid(grid)) << option;
        // Left uninitialized because both getters refuse here and the values are never read.
        double y, l, inc, sp;
        int type;
        bool left;
        EXPECT_FALSE(nails.GetNailData(y, l, inc, type, left, sp)) << option;
        EXPECT_FALSE(grids.GetGeogridData(y, l, type, left)) << option;
    }
    // The bar keeps the address of the caller's nail, even when SetFromNail returned false, so the
    // pointer is good only while that nail exists.
    EXPECT_EQ(nails.LastNail(), &nail);  // remembered in any option
    nails.SetEntryOption(2);
    grids.SetEntryOption(2);
    ASSERT_TRUE(nails.SetFromNail(nail));
    ASSERT_TRUE(grids.SetFromGeogrid(grid));
    // Opposite codes, 0 for the nail and 1 for the geogrid, must both arrive at index 1 of their
    // facing control.
    EXPECT_EQ(nails.Controls().Index(CmDialogBarNailsTool::IdLeft), 1);
    EXPECT_EQ(grids.Controls().Index(CmDialogBarGeogridsTool::IdLeft), 1);
    double y = 0, length = 0, inclination = 0, spacing = 0;
    int type = -1;
    bool left = false;
    ASSERT_TRUE(nails.GetNailData(y, length, inclination, type, left, spacing));
    EXPECT_EQ(y, 12.0);
    EXPECT_EQ(length, 8.0);
    EXPECT_EQ(inclination, 15.0);
    EXPECT_TRUE(left);
    EXPECT_EQ(spacing, 1.5);
    // Facing 2 is the other geogrid side, so the flag that was true for the nail must now come
    // back false.
    grid.SetDefinition(4, 6, 0, 2);
    ASSERT_TRUE(grids.SetFromGeogrid(grid));
    ASSERT_TRUE(grids.GetGeogridData(y, length, type, left));
    EXPECT_FALSE(left);
    EXPECT_EQ(length, 6.0);
    // Changes the length held by the bar: the getter gave 6 from the geogrid and now gives 9,
    // without another SetFromGeogrid.
    ASSERT_TRUE(grids.SetLength(9));
    ASSERT_TRUE(grids.GetGeogridData(y, length, type, left));
    EXPECT_EQ(length, 9.0);
}

TEST_F(NailGeogridBars, EnterAnywhereInTheNailBarCompletesTheStep) {
    CmDialogBarNailsTool& nails = TheToolBars().nails;
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (int control : {int(CmDialogBarNailsTool::IdY), int(CmDialogBarNailsTool::IdType), 0}) {
        const s_BarKeyRoute enter = nails.RouteKey(control, e_BarKey::Enter, false);
        EXPECT_TRUE(enter.consumed);
        EXPECT_EQ(enter.message, e_BarMessage::EnterKey);
        EXPECT_EQ(nails.RouteKey(control, e_BarKey::Escape, false).message, e_BarMessage::None);
    }
    // The geogrid bar is more selective than the nail bar: Enter completes the step from the
    // length field but sends no message from the options control.
    CmDialogBarGeogridsTool& grids = TheToolBars().geogrids;
    EXPECT_EQ(grids.RouteKey(CmDialogBarGeogridsTool::IdLength, e_BarKey::Enter, false).message,
              e_BarMessage::EnterKey);
    EXPECT_EQ(grids.RouteKey(CmDialogBarGeogridsTool::IdOptions, e_BarKey::Enter, false).message,
              e_BarMessage::None);
}

}  // namespace
