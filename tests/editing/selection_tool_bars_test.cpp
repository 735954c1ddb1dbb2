// A selected item shows the tool bar of its kind with the entry option of a selected point (2)
// or of a selected segment or item (3), loaded with the item's values; interpolation nodes and
// kinds without a bar answer false.

#include "analysis/analysis_computation_data.h"
#include "analysis/noncircular_shear_surface.h"
#include "core/string_table.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
#include "editing/input/selection_edit_commands.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/two_step_edits.h"
#include "editing/view_input_fixture.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "profile/crack.h"
#include "profile/profile_line.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Profile line 1 "upper" of material 7 from (100, 100) to (200, 100), in a view of one pixel a
// unit (pixel y = 300 - world y).
class SelectionToolBarsTest : public ViewInputTest {
protected:
    void SetUp() override {
        ViewInputTest::SetUp();
        FillStringTable({{1308, "Select item to modify, etc."},
                         {1309, "Right-click for edit options"},
                         {1367, "Right-click for options menu"}});
        ds = Cpp_Kliven4Data::CurrentDataSet();
        Cpp_ProfileLine* line = ds->ProfileLines().CreateLine(1, 7, "upper");
        line->AddPoint(100, 100);
        line->AddPoint(200, 100);
        line->NumberPoints();
    }
    Cpp_Kliven4DataSet* ds = nullptr;
};

// A selected item loads its values into the bars it is given, takes them back from those bars,
// follows a nudge in them and starts an insert with their option; the program's bars keep what
// they held.
TEST_F(SelectionToolBarsTest, ASelectedItemWorksOnTheBarsItIsGiven) {
    ToolDialogBars bars;
    CmDialogBarProfileTool& program = TheToolBars().profile;
    program.SetEntryOption(2);
    program.SetLineData(9, 3, "program");
    program.SetPoint(1, 1);
    auto* line = static_cast<Cpp_ProfileLine*>(ds->ProfileLines().FindLine(1));
    Cpp_Selection point;
    point.SetPointItem(ds, 0, SEL_PROFILE_POINT, line, line->LastPoint());
    const auto barPoint = [](CmDialogBarProfileTool& bar) {
        double x = 0, y = 0;
        bar.GetPoint(x, y);
        return std::pair(x, y);
    };
    const auto barLine = [](CmDialogBarProfileTool& bar) {
        int number = 0, material = 0;
        std::string description;
        bar.GetLineData(number, material, description);
        return std::tuple(number, material, description);
    };

    bars.profile.SetEntryOption(2);
    EXPECT_TRUE(point.UpdateToolBars(bars));
    EXPECT_EQ(barPoint(bars.profile), std::pair(200.0, 100.0));
    EXPECT_EQ(barLine(bars.profile), std::tuple(1, 7, std::string("upper")));

    bars.profile.SetPoint(210, 120);
    bool clear = false, repaint = false, modified = false;
    const ToolContext context(nullptr, bars, GetCurrentSelection(), ProgramDataSets());
    ApplyToolBarValues(point, context, clear, repaint, modified);
    EXPECT_TRUE(modified);
    EXPECT_EQ(line->LastPoint()->XY().x, 210);
    EXPECT_EQ(line->LastPoint()->XY().y, 120);

    EXPECT_TRUE(point.Nudge(bars, 5, 0, repaint));
    EXPECT_EQ(barPoint(bars.profile), std::pair(215.0, 120.0));

    Cpp_Selection segment;
    segment.SetSegmentItem(ds, 0, SEL_PROFILE_SEGMENT, line, line->FirstPoint());
    EXPECT_TRUE(segment.StartInsertPoint(context));
    EXPECT_EQ(bars.profile.GetEntryOption(), 4);
    Key(ViewKeyEscape);

    EXPECT_EQ(program.GetEntryOption(), 2);
    EXPECT_EQ(barPoint(program), std::pair(1.0, 1.0));
    EXPECT_EQ(barLine(program), std::tuple(9, 3, std::string("program")));
}

// "Insert Point" on a segment of a numbered line gives its bar the insert option while the bar
// enters points (the construction bar whatever it was doing); "Split Line with New Point" gives
// the profile and piezometric bars that option and leaves the construction bar's.
TEST_F(SelectionToolBarsTest, InsertAndSplitOnANumberedLineSetItsBarsEntryOption) {
    const auto twoPoints = [](Cpp_Line* line) {
        line->AddPoint(0, 0);
        line->AddPoint(50, 0);
        line->NumberPoints();
        return line;
    };
    struct Case {
        int kind, bar, stage;
        Cpp_Line* line;
        std::vector<int> options;  // after Insert Point from options 0 and 1, Split Line from 1
    };
    const Case cases[] = {
        {SEL_PROFILE_SEGMENT, BarProfile, 0, ds->ProfileLines().FindLine(1), {0, 4, 4}},
        {SEL_PIEZOMETRIC_SEGMENT,
         BarPiezometric,
         1,
         twoPoints(ds->PiezometricLines(1)->CreateLine(1, 9.81, "")),
         {0, 4, 4}},
        {SEL_CONSTRUCTION_SEGMENT,
         BarConstruction,
         0,
         twoPoints(GetConstructionLineList().NewLine()),
         {5, 5, 1}},
    };
    for (const Case& c : cases) {
        ToolDialogBars bars;
        Cpp_SelectionList selection;
        const ToolContext context(nullptr, bars, selection, ProgramDataSets());
        Cpp_Selection segment;
        segment.SetSegmentItem(ds, c.stage, c.kind, c.line, c.line->FirstPoint());
        std::vector<int> options;
        for (const int from : {0, 1}) {
            bars.Bar(c.bar)->SetEntryOption(from);
            EXPECT_TRUE(segment.StartInsertPoint(context)) << c.kind;
            options.push_back(bars.Bar(c.bar)->GetEntryOption());
            Key(ViewKeyEscape);
        }
        selection.AddCopy(segment);
        bars.Bar(c.bar)->SetEntryOption(1);
        EXPECT_TRUE(SplitLineAtSegment(context, false)) << c.kind;
        options.push_back(bars.Bar(c.bar)->GetEntryOption());
        Key(ViewKeyEscape);
        SetCursorMode(CursorModeNone);
        EXPECT_EQ(options, c.options) << c.kind;
    }
}

// A click on a segment, then on a point, of a profile line in select mode.
TEST_F(SelectionToolBarsTest, SelectingAProfileSegmentOrPointLoadsTheProfileBar) {
    CmDialogBarProfileTool& bar = TheToolBars().profile;
    ShowToolBar(BarSlope, true, 1);
    Click(150, 200);
    Release(150, 200);
    EXPECT_EQ(ShownToolBar(), BarProfile);
    EXPECT_FALSE(IsToolBarVisible(BarSlope));
    EXPECT_EQ(bar.GetEntryOption(), 3);
    BarControls& c = bar.Controls();
    EXPECT_EQ(c.Text(1785), "1");
    EXPECT_EQ(c.Text(1787), "7");
    EXPECT_EQ(c.Text(1793), "upper");
    EXPECT_EQ(c.Text(1789), "0");
    EXPECT_EQ(c.Text(1791), "0");
    EXPECT_FALSE(c.IsEnabled(1789));
    EXPECT_FALSE(c.IsEnabled(1791));
    for (int id : {1785, 1787, 1793}) EXPECT_TRUE(c.IsEnabled(id)) << id;

    // The line's second point lies on its segment too: the press takes the point, the one
    // moveable item there, without the candidate menu.
    Click(200, 200);
    Release(200, 200);
    EXPECT_TRUE(host.menus.empty());
    EXPECT_EQ(bar.GetEntryOption(), 2);
    double x = 0, y = 0;
    ASSERT_TRUE(bar.GetPoint(x, y));
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
    EXPECT_TRUE(c.IsEnabled(1789));
}

// One record per kind, loaded into its bar: the bar shown, its option and what it shows.
TEST_F(SelectionToolBarsTest, EachKindLoadsItsBar) {
    ToolDialogBars& bars = TheToolBars();

    Cpp_PiezometricLine* water = ds->PiezometricLines(1)->CreateLine(3, 62.4, "water table");
    Cpp_PointXY* wp = water->AddPoint(10, 20);
    Cpp_Selection piezometric;
    piezometric.SetPointItem(ds, 1, SEL_PIEZOMETRIC_POINT, water, wp);
    EXPECT_TRUE(piezometric.UpdateToolBars(TheToolBars()));
    EXPECT_EQ(ShownToolBar(), BarPiezometric);
    EXPECT_EQ(bars.piezometric.GetEntryOption(), 2);
    int number = 0;
    double unitWeight = 0;
    std::string description;
    ASSERT_TRUE(bars.piezometric.GetLineData(number, unitWeight, description));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(unitWeight, 62.4);
    EXPECT_EQ(description, "water table");

    Cpp_ReinforcementLine rein(4, "", 0, 1);
    Cpp_ReinforcementPoint* rp = rein.AddPoint(1, 2, 300, 40);
    rein.AddPoint(5, 2, 300, 40);
    Cpp_Selection interval;
    interval.SetSegmentItem(ds, 0, SEL_REINFORCEMENT_INTERVAL, &rein, rp);
    EXPECT_TRUE(interval.UpdateToolBars(TheToolBars()));
    EXPECT_EQ(ShownToolBar(), BarReinforcement);
    EXPECT_EQ(bars.reinforcement.GetEntryOption(), 3);
    EXPECT_EQ(bars.reinforcement.Controls().Text(1787), "4");
    EXPECT_EQ(bars.reinforcement.Controls().Text(1797), "0");
    Cpp_Selection reinPoint;
    reinPoint.SetPointItem(ds, 0, SEL_REINFORCEMENT_POINT, &rein, rp);
    EXPECT_TRUE(reinPoint.UpdateToolBars(TheToolBars()));
    double x = 0, y = 0, longitudinal = 0, transverse = 0;
    ASSERT_TRUE(bars.reinforcement.GetPointData(x, y, longitudinal, transverse));
    EXPECT_EQ((std::vector<double>{x, y, longitudinal, transverse}),
              (std::vector<double>{1, 2, 300, 40}));

    Cpp_LineLoad load(1, 5, 6, Cpp_LineLoad::ByComponents, 3, 4);
    Cpp_Selection lineLoad;
    lineLoad.SetLoadPointItem(ds, 1, SEL_LINE_LOAD, &load);
    EXPECT_TRUE(lineLoad.UpdateToolBars(TheToolBars()));
    EXPECT_EQ(ShownToolBar(), BarLineLoad);
    EXPECT_EQ(bars.lineLoad.Controls().Text(1943), "Horiz. force:");
    EXPECT_EQ(bars.lineLoad.Controls().Text(1944), "3.00");
    EXPECT_EQ(bars.lineLoad.Controls().Text(1949), "4.00");

    // A load point of a stage whose loads come from a piezometric line.
    Cpp_DistributedLoadData* loads = ds->DistributedLoads(1);
    // The line first: choosing it discards the points there are.
    ASSERT_TRUE(loads->SetPiezometricLine(2));
    Cpp_DistributedLoadPoint* lp = loads->AddPoint(8, 9, 100, 10);
    Cpp_Selection loadPoint;
    loadPoint.SetLoadPointItem(ds, 1, SEL_LOAD_POINT, lp);
    EXPECT_TRUE(loadPoint.UpdateToolBars(TheToolBars()));
    EXPECT_EQ(bars.distributedLoad.GetEntryOption(), 2);
    EXPECT_EQ(bars.distributedLoad.Controls().Text(1925), "100.0");
    EXPECT_EQ(bars.distributedLoad.Controls().Text(1930), "2");
    EXPECT_TRUE(bars.distributedLoad.Controls().IsEnabled(1930));
    EXPECT_FALSE(bars.distributedLoad.Controls().IsEnabled(1921));

    // An Su point: the kind first, so the value reads as a strength.
    Cpp_InterpolationDataSet* su = ds->InterpolationData(1)->CreateDataSet(3, 2);
    su->AppendPoint(1, 30, 40, 500);
    su->RebuildVertices();
    Cpp_Selection strength;
    s_SelectionReferences refs;
    refs.ref1 = su;
    refs.ref2 = su->GetVertexList().First();
    strength.SetFromValues(ds, 1, SEL_STRENGTH_POINT, refs);
    EXPECT_TRUE(strength.UpdateToolBars(TheToolBars()));
    EXPECT_EQ(ShownToolBar(), BarInterpolation);
    EXPECT_EQ(bars.interpolation.GetInterpolationKind(), 3);
    EXPECT_EQ(bars.interpolation.Controls().Text(1821), "Undrained shear strength (Su):");
    int pointNumber = 0, material = 0;
    double value = 0;
    ASSERT_TRUE(bars.interpolation.GetPointData(pointNumber, x, y, material, value));
    EXPECT_EQ(pointNumber, 1);
    EXPECT_EQ(material, 2);
    EXPECT_EQ(value, 500);

    // A moveable noncircular point with a computed direction.
    Cpp_NoncircularShearSurfacePoint slip(1, 11, 12, 0, true, true);
    Cpp_Selection noncircular;
    s_SelectionReferences slipRefs;
    slipRefs.ref2 = &slip;
    noncircular.SetFromValues(ds, 0, SEL_NONCIRCULAR_POINT, slipRefs);
    EXPECT_TRUE(noncircular.UpdateToolBars(TheToolBars()));
    EXPECT_EQ(ShownToolBar(), BarNoncircular);
    EXPECT_EQ(bars.noncircular.Controls().Index(1892), 2);
    EXPECT_FALSE(bars.noncircular.Controls().IsEnabled(1894));

    // A point of the water in a crack given by elevations.
    Cpp_Crack& crack = ds->AnalysisComputationData()->GetCrack();
    crack.SetWaterOption(4);
    Cpp_CrackPoint* cp = crack.WaterPointList().AddPoint(15, 95);
    crack.WaterPointList().AddPoint(25, 96);
    Cpp_Selection crackWater;
    s_SelectionReferences crackRefs;
    crackRefs.ref1 = cp;
    crackWater.SetFromValues(ds, 0, SEL_VARIABLE_WATER_POINT, crackRefs);
    EXPECT_TRUE(crackWater.UpdateToolBars(TheToolBars()));
    EXPECT_EQ(ShownToolBar(), BarCrack);
    EXPECT_EQ(bars.crack.GetEntryOption(), 2);
    EXPECT_EQ(bars.crack.Controls().Items(1908),
              (std::vector<std::string>{"Depth Specified", "Surface Elevation Specified"}));
    EXPECT_EQ(bars.crack.Controls().Index(1908), 1);
    EXPECT_EQ(bars.crack.Controls().Text(1922), "15");
    EXPECT_EQ(bars.crack.Controls().Text(1912), "95");
    EXPECT_TRUE(bars.crack.Controls().IsShown(1925));
    EXPECT_FALSE(bars.crack.Controls().IsEnabled(1908));  // a variable crack keeps its kind
}

// The centre and the radius tip of an individual circle of constant radius 10 about (5, 6).
TEST_F(SelectionToolBarsTest, CircleItemsLoadTheCircleAndRadiusBars) {
    Cpp_AnalysisComputationData& analysis = *ds->AnalysisComputationData();
    analysis.SetMode(1);
    analysis.SetCircleCenter(5, 6);
    analysis.SetRadius(10);
    analysis.SetRadiusOption(0);
    Cpp_Selection centre;
    centre.SetFromValues(ds, 0, SEL_CIRCLE_CENTRE, {});
    EXPECT_TRUE(centre.UpdateToolBars(TheToolBars()));
    CmDialogBarCircleTool& circle = TheToolBars().circle;
    EXPECT_EQ(ShownToolBar(), BarCircle);
    EXPECT_EQ(circle.GetEntryOption(), 2);
    BarControls& c = circle.Controls();
    EXPECT_EQ(c.Index(1876), 0);
    EXPECT_EQ(c.Text(1880), "5");
    EXPECT_EQ(c.Text(1881), "6");
    EXPECT_EQ(c.Text(1884), "10");
    EXPECT_EQ(c.Text(1885), "Radius:");
    EXPECT_FALSE(c.IsEnabled(1876));
    EXPECT_TRUE(c.IsEnabled(1880));

    Cpp_Selection tip;
    s_SelectionReferences refs;
    refs.x = 15;
    refs.y = 6;
    tip.SetFromValues(ds, 0, SEL_PRESCRIBED_RADIUS, refs);
    EXPECT_TRUE(tip.UpdateToolBars(TheToolBars()));
    CmDialogBarRadiusTool& radius = TheToolBars().radius;
    EXPECT_EQ(ShownToolBar(), BarRadius);
    EXPECT_EQ(radius.GetEntryOption(), 2);
    double value = 0;
    ASSERT_TRUE(radius.GetRadiusValue(value));
    EXPECT_EQ(value, 10);
    EXPECT_EQ(radius.Controls().Text(1897), "Radius:");
    EXPECT_FALSE(radius.Controls().IsShown(1896));  // no criterion list for one circle
}

// "Head" ticked for a selected pore-pressure point: its data set takes heads and the bar shows
// the point's total head; cleared, the pressure again.
TEST_F(SelectionToolBarsTest, HeadSwitchesTheSelectedPressurePoint) {
    Cpp_InterpolationDataSet* pressures = ds->InterpolationData(1)->CreateDataSet(1, 1);
    pressures->AppendPoint(1, 30, 40, 624);
    pressures->RebuildVertices();
    Cpp_Selection point;
    s_SelectionReferences refs;
    refs.ref1 = pressures;
    refs.ref2 = pressures->GetVertexList().First();
    point.SetFromValues(ds, 1, SEL_PRESSURE_POINT, refs);
    GetCurrentSelection().AddCopy(point);
    ASSERT_TRUE(point.UpdateToolBars(TheToolBars()));
    CmDialogBarInterpolationTool& bar = TheToolBars().interpolation;
    BarControls& c = bar.Controls();
    EXPECT_EQ(c.Text(1821), "Pore water pressure:");
    EXPECT_EQ(c.Text(1826), "624");
    EXPECT_TRUE(c.IsShown(1997));

    c.SetIndex(1997, 1);
    bar.OnControl(1997);
    EXPECT_TRUE(pressures->GetOptionFlag());
    EXPECT_EQ(c.Text(1821), "Total head:");
    EXPECT_EQ(c.Text(1826), BarNumberText(40 + 624 / Cpp_InterpolationData::UnitWeightOfWater()));
    EXPECT_EQ(host.invalidated, 1);
    c.SetIndex(1997, 0);
    bar.OnControl(1997);
    EXPECT_FALSE(pressures->GetOptionFlag());
    EXPECT_EQ(c.Text(1821), "Pore water pressure:");
    EXPECT_DOUBLE_EQ(std::stod(c.Text(1826)), 624);
}

// "Head" on bars of their own acts on their owner's selection and view: the owner's point
// switches and its view is drawn again, while the program's bars, selection and view, showing a
// pressure point of their own, are left as they were.
TEST_F(SelectionToolBarsTest, HeadActsOnTheSelectionAndViewOfItsBarsOwner) {
    const auto selectPressurePoint = [](Cpp_Kliven4DataSet* set, Cpp_SelectionList& list,
                                        ToolDialogBars& bars, double value) {
        Cpp_InterpolationDataSet* pressures = set->InterpolationData(1)->CreateDataSet(1, 1);
        pressures->AppendPoint(1, 30, 40, value);
        pressures->RebuildVertices();
        Cpp_Selection point;
        s_SelectionReferences refs;
        refs.ref1 = pressures;
        refs.ref2 = pressures->GetVertexList().First();
        point.SetFromValues(set, 1, SEL_PRESSURE_POINT, refs);
        list.AddCopy(point);
        EXPECT_TRUE(point.UpdateToolBars(bars));
        return pressures;
    };
    Cpp_InterpolationDataSet* program =
        selectPressurePoint(ds, GetCurrentSelection(), TheToolBars(), 624);
    OwnDataSet sets;
    Cpp_SelectionList selection;
    FakeViewHost view;
    ToolDialogBars bars([&sets] { return &sets.set; },
                        {[&selection] { return &selection; }, [&view] { return &view; }});
    Cpp_InterpolationDataSet* own = selectPressurePoint(&sets.set, selection, bars, 312);
    BarControls& c = bars.interpolation.Controls();

    c.SetIndex(CmDialogBarInterpolationTool::IdHead, 1);
    bars.interpolation.OnControl(CmDialogBarInterpolationTool::IdHead);
    EXPECT_TRUE(own->GetOptionFlag());
    EXPECT_EQ(c.Text(CmDialogBarInterpolationTool::IdValue),
              BarNumberText(40 + 312 / Cpp_InterpolationData::UnitWeightOfWater()));
    EXPECT_EQ(view.invalidated, 1);
    EXPECT_FALSE(program->GetOptionFlag());
    EXPECT_EQ(TheToolBars().interpolation.Controls().Text(CmDialogBarInterpolationTool::IdValue),
              "624");
    EXPECT_EQ(host.invalidated, 0);

    // Bars serving no selection only relabel their value, here the owner's point cleared.
    ToolDialogBars unowned;
    ASSERT_TRUE(selection.GetNth(1)->UpdateToolBars(unowned));
    BarControls& u = unowned.interpolation.Controls();
    u.SetIndex(CmDialogBarInterpolationTool::IdHead, 0);
    unowned.interpolation.OnControl(CmDialogBarInterpolationTool::IdHead);
    EXPECT_EQ(u.Text(CmDialogBarInterpolationTool::IdValueLabel), "Pore water pressure:");
    EXPECT_TRUE(own->GetOptionFlag());
    EXPECT_FALSE(program->GetOptionFlag());
    EXPECT_EQ(view.invalidated + host.invalidated, 1);
}

// A node of an interpolation triangulation answers false and leaves the shown bar; a results
// kind hides it and answers false too.
TEST_F(SelectionToolBarsTest, NodesAndResultsKindsShowNoBar) {
    ShowToolBar(BarSlope, true, 1);
    Cpp_Selection node;
    node.SetFromValues(ds, 1, SEL_PRESSURE_NODE, {});
    EXPECT_FALSE(node.UpdateToolBars(TheToolBars()));
    EXPECT_EQ(ShownToolBar(), BarSlope);
    Cpp_Selection results;
    results.SetFromValues(ds, 0, SEL_RESULTS_FACTOR_TEXT, {});
    EXPECT_FALSE(results.UpdateToolBars(TheToolBars()));
    EXPECT_EQ(ShownToolBar(), BarNone);
    EXPECT_FALSE(IsToolBarVisible(BarSlope));
    EXPECT_TRUE(IsToolBarVisible(BarEditingMain));
}

}  // namespace
