// The tool table: one tool for each edit mode and one owner for each step, the bar and the
// standard prompt each tool answers, and the switch and reset that end a step under way so that
// no tool keeps working on data that are gone.

#include "analysis/analysis_computation_data.h"
#include "core/cursor_mode.h"
#include "core/string_table.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/pending_moves.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_dispatch.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/construction_tool.h"
#include "editing/tools/crack_tool.h"
#include "editing/tools/interpolation_tool.h"
#include "editing/tools/noncircular_tool.h"
#include "editing/tools/piezometric_tool.h"
#include "editing/tools/profile_tool.h"
#include "editing/tools/slope_tool.h"
#include "editing/view_input_fixture.h"
#include "graphics/prompts.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "profile/profile_line.h"
#include "profile/slope_geometry.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

TEST(ToolTable, EveryEditModeHasOneToolAndEveryToolStepOneOwner) {
    for (int mode = 1; mode < EditModeCount; ++mode) {
        const Tool* tool = ToolForEditMode(mode);
        ASSERT_NE(tool, nullptr) << mode;
        EXPECT_TRUE(tool->Serves(mode)) << mode;
        int serving = 0;
        for (const Tool* other : AllTools()) serving += other->Serves(mode) ? 1 : 0;
        EXPECT_EQ(serving, 1) << "edit mode " << mode;
    }
    EXPECT_EQ(ToolForEditMode(0), nullptr);
    EXPECT_EQ(ToolForEditMode(EditModeCount), nullptr);
    for (const Tool* tool : AllTools())
        for (int mode = EditModeCount; mode < EditModeCount + 100; ++mode)
            EXPECT_FALSE(tool->Serves(mode)) << tool->Name() << " serves edit mode " << mode;

    std::set<int> owned;
    for (Tool* tool : AllTools())
        for (const s_CursorModeRow& row : tool->Steps())
            for (int mode = row.firstMode; mode <= row.lastMode; ++mode) {
                EXPECT_TRUE(owned.insert(mode).second) << "cursor mode " << mode << " twice";
                EXPECT_EQ(ToolForCursorMode(mode), tool) << mode;
                // The view's dispatch finds the tool's own row.
                const s_CursorModeRow* found = FindCursorModeRow(mode);
                ASSERT_NE(found, nullptr) << mode;
                EXPECT_STREQ(found->step, row.step) << mode;
            }
    // The view's own steps belong to no tool.
    for (int mode : {CursorModeNone, CursorModeZoomWindow, CursorModePanEnd,
                     CursorModeRescaleFirstPoint, CursorModeLineEntry, CursorModePickBand,
                     CursorModeComputeDistance, CursorModeRenumberLines})
        EXPECT_EQ(ToolForCursorMode(mode), nullptr) << mode;
    // Each edit mode's row carries its tool's name.
    for (int mode = 1; mode < EditModeCount; ++mode)
        EXPECT_STREQ(FindEditModeRow(mode)->tool, ToolForEditMode(mode)->Name()) << mode;
}

// The buttons the tools give for the main tool bar: one command each and a place of its own on
// the bar (two at one place would leave the order to the table's), a name and a tip of two
// parts (status line, tool tip).
TEST(ToolTable, EachToolButtonHasItsOwnCommandAndPlace) {
    std::set<int> commands, positions;
    for (const s_ToolButton* button : AllToolButtons()) {
        EXPECT_TRUE(commands.insert(button->command).second) << button->command;
        EXPECT_TRUE(positions.insert(button->position).second)
            << button->name << " at " << button->position;
        EXPECT_EQ(ToolButtonForCommand(button->command), button) << button->name;
        EXPECT_NE(std::string(button->tip).find('\n'), std::string::npos) << button->name;
    }
    EXPECT_EQ(commands.size(), EditModeCount - 2u);  // all but "none" and the spare mode
    EXPECT_EQ(ToolButtonForCommand(0), nullptr);
}

TEST(ToolTable, EachToolNamesTheBarOfItsEditModes) {
    const std::map<int, int> bars = {
        {EditModeSelect, BarNone},
        {EditModeConstruction, BarConstruction},
        {EditModeDistributedLoads, BarDistributedLoad},
        {EditModeLineLoads, BarLineLoad},
        {EditModeMaterials, BarNone},
        {EditModeProfileLines, BarProfile},
        {EditModePiezometricLines, BarPiezometric},
        {EditModePressurePoints, BarInterpolation},
        {EditModeRSubUPoints, BarInterpolation},
        {EditModeStrengthPoints, BarInterpolation},
        {EditModeInterpolationSpare, BarInterpolation},
        {EditModeSlopeLine, BarSlope},
        {EditModeReinforcement, BarReinforcement},
        {EditModeCircle, BarCircle},
        {EditModeNoncircular, BarNoncircular},
        {EditModeRadius, BarRadius},
        {EditModeCrack, BarCrack},
        {EditModeCrackWater, BarCrack},
        {EditModeNails, BarNails},
        {EditModeGeogrids, BarGeogrids},
    };
    EXPECT_EQ(bars.size(), EditModeCount - 1u) << "a row for every edit mode";
    for (const auto& [mode, bar] : bars) EXPECT_EQ(ToolBarForMode(mode), bar) << mode;
    EXPECT_EQ(ToolBarForMode(EditModeNone), BarNone);
    EXPECT_EQ(ToolBarForMode(EditModeCount), BarNone);
}

class ToolPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        FillStringTable({{1308, "Select an item"},
                         {1309, "Right-click for edit options"},
                         {1310, "Left-click to enter a construction line"},
                         {1311, "Left-click to enter first point on new profile line"},
                         {1312, "Left-click on a profile line for its material"},
                         {1314, "Left-click to enter first point on new piezometric line"},
                         {1315, "Left-click to enter first point on slope"},
                         {1316, "Left-click to enter a pressure point"},
                         {1317, "Left-click to enter a distributed load"},
                         {1320, "Left-click to enter a reinforcement line"},
                         {1322, "Left-click to enter a noncircular surface"},
                         {1332, "Left-click to enter an r sub u point"},
                         {1344, "Left-click to enter a strength point"}});
    }
    void TearDown() override {
        ResetStringTable();
        ResetPrompts();
    }
    std::string PromptOf(int mode, const s_ToolPromptContext& context = {}) {
        SetStatusText(true, "old");
        SetToolPrompt(true, mode, context);
        EXPECT_EQ(fakes.statusLine.Text(), GetStatusText()) << mode;
        return GetStatusText();
    }
    testsupport::FakeServices fakes;
};

TEST_F(ToolPromptTest, EachToolShowsItsOwnPrompt) {
    const std::map<int, std::string> prompts = {
        {EditModeConstruction, "Left-click to enter a construction line"},
        {EditModeDistributedLoads, "Left-click to enter a distributed load"},
        {EditModeLineLoads,
         "Left-click to enter line load point; Enter for X and Y of the bar; Wheel for first "
         "force value; Shift-wheel for second."},
        {EditModeMaterials, "Left-click on a profile line for its material"},
        {EditModeProfileLines, "Left-click to enter first point on new profile line"},
        {EditModePiezometricLines, "Left-click to enter first point on new piezometric line"},
        {EditModePressurePoints, "Left-click to enter a pressure point"},
        {EditModeRSubUPoints, "Left-click to enter an r sub u point"},
        {EditModeStrengthPoints, "Left-click to enter a strength point"},
        {EditModeInterpolationSpare, ""},
        {EditModeSlopeLine, "Left-click to enter first point on slope"},
        {EditModeReinforcement, "Left-click to enter a reinforcement line"},
        {EditModeNoncircular, "Left-click to enter a noncircular surface"},
        {EditModeNails, "Enter nail data"},
        {EditModeGeogrids, "Enter geogrid data"},
        {EditModeNone, ""},
        {EditModeCount, ""},
    };
    for (const auto& [mode, text] : prompts) EXPECT_EQ(PromptOf(mode), text) << mode;
}

TEST_F(ToolPromptTest, PromptsThatDependOnTheToolsState) {
    s_ToolPromptContext none;
    EXPECT_EQ(PromptOf(EditModeSelect, none), "Select an item");
    s_ToolPromptContext picked;
    picked.itemPicked = true;
    picked.pickedPrompt = "Profile line 3";
    picked.pickedType = 2;
    EXPECT_EQ(PromptOf(EditModeSelect, picked), "Profile line 3 - Right-click for edit options");
    picked.pickedType = 80;
    EXPECT_EQ(PromptOf(EditModeSelect, picked), "Profile line 3 - Right-click for edit options.");
    picked.pickedType = 98;
    EXPECT_EQ(PromptOf(EditModeSelect, picked),
              "Profile line 3 - Right-click for edit options; Press enter key to change point "
              "values.");

    struct Circle {
        int mode;
        bool byLine;
        const char* text;
    };
    for (const Circle& c :
         {Circle{1, false, "Left-click to enter center point for circle"},
          Circle{3, false, "Left-click to enter center point for initial trial circle"},
          Circle{4, false, "Left-click to enter first corner point of grid"},
          Circle{4, true, "Left-click to enter first point on search line"},
          Circle{2, false, "Unknown mode of computations"}}) {
        s_ToolPromptContext context;
        context.mode = c.mode;
        context.alternative = c.byLine;
        EXPECT_EQ(PromptOf(EditModeCircle, context), c.text) << c.mode;
    }
    const std::map<int, std::string> radius = {
        {1, "Enter how radius of circle defined"},
        {3, "Enter how radii defined for initial mode of search."},
        {4, "Enter a criterion for radii"},
        {0, "Unknown mode of computations"}};
    for (const auto& [mode, text] : radius) {
        s_ToolPromptContext context;
        context.mode = mode;
        EXPECT_EQ(PromptOf(EditModeRadius, context), text) << mode;
    }
    s_ToolPromptContext crack;
    crack.text = "Left-click for the crack depth";
    EXPECT_EQ(PromptOf(EditModeCrack, crack), "Left-click for the crack depth");
    crack.text = "Left-click for the water depth";
    EXPECT_EQ(PromptOf(EditModeCrackWater, crack), "Left-click for the water depth");
}

// A line being entered in the profile tool, two points so far.
class ToolSwitchTest : public ViewInputTest {
protected:
    void SetUp() override {
        ViewInputTest::SetUp();
        host.editMode = EditModeProfileLines;
        ShowToolBar(BarProfile, true, 1);
        ToolContext(&host).Tool<ProfileTool>().StartEntryTool(ToolContext(&host));
        Click(100, 200);
        Click(150, 150);
        ASSERT_EQ(GetCursorMode(), CursorModeProfileLineEntry);
        ASSERT_TRUE(EntryActive());
    }
    int ProfileLineCount() { return Cpp_Kliven4Data::CurrentDataSet()->ProfileLines().Count(); }
};

TEST_F(ToolSwitchTest, ChoosingAnotherToolDropsTheLineAndShowsTheNewBar) {
    ToolContext context(&host);
    ASSERT_TRUE(SwitchTool(context, EditModeProfileLines, EditModeConstruction));
    EXPECT_FALSE(EntryActive());
    EXPECT_FALSE(TheToolBars().profile.IsFinishButtonEnabled());
    EXPECT_EQ(ShownToolBar(), BarConstruction);
    EXPECT_EQ(ProfileLineCount(), 0);
    // The same tool again changes nothing but hides the bar.
    EXPECT_FALSE(SwitchTool(context, EditModeConstruction, EditModeConstruction));
    EXPECT_EQ(ShownToolBar(), BarNone);
}

TEST_F(ToolSwitchTest, ResettingTheToolsEndsTheirStepsAndKeepsAZoomUnderWay) {
    ToolContext context(&host);
    ResetTools(context);
    EXPECT_FALSE(EntryActive());
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(ProfileLineCount(), 0);
    // A click now starts a new line instead of adding to the old one.
    Click(200, 100);
    EXPECT_EQ(EnteredCount(), 1);

    SetCursorMode(CursorModeZoomWindow);
    ResetTools(context);
    EXPECT_EQ(GetCursorMode(), CursorModeZoomWindow);
    SetCursorMode(CursorModeNone);
}

// A context made with bars, a selection and a data set of its own: the tools and their
// operations work on those, and the program's stay as they were.
TEST_F(ViewInputTest, AToolWorksOnTheBarsSelectionAndDataSetOfItsContext) {
    ToolDialogBars bars;
    Cpp_SelectionList selection;
    OwnDataSet sets;
    Cpp_ProfileLine* line = sets.set.ProfileLines().CreateLine(1, 1, "own");
    line->AddPoint(100, 100);
    line->AddPoint(200, 100);
    line->NumberPoints();
    ToolContext context(&host, bars, selection, sets);

    // The click of the select tool picks from the context's data set into its selection.
    const s_ViewInput in = At(150, 200);
    EXPECT_EQ(SelectAtClick(context, in.device, in.world.x, in.world.y, false), 1);
    ASSERT_EQ(selection.Count(), 1);
    EXPECT_EQ(selection.GetNth(1)->GetDataSet(), &sets.set);
    EXPECT_TRUE(GetCurrentSelection().IsEmpty());
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSetOrNull(), nullptr);
    // The select tool's prompt names the context's last selected item.
    EXPECT_TRUE(ToolForEditMode(EditModeSelect)->PromptContext(context, EditModeSelect).itemPicked);
    ToolContext program(&host);
    EXPECT_FALSE(
        ToolForEditMode(EditModeSelect)->PromptContext(program, EditModeSelect).itemPicked);

    // A point typed with Shift goes to the context's bar.
    for (CmDialogBarProfileTool* bar : {&bars.profile, &TheToolBars().profile}) {
        bar->SetEntryOption(1);
        bar->SetLineData(2, 1, "");
    }
    ToolForEditMode(EditModeProfileLines)->EntryPointToBar(context, {12.5, 3.0});
    double x = 0, y = 0;
    ASSERT_TRUE(bars.profile.GetPoint(x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(12.5, 3.0));
    ASSERT_TRUE(TheToolBars().profile.GetPoint(x, y));
    EXPECT_NE(std::pair(x, y), std::pair(12.5, 3.0));
}

// The context converts with the mapping of its view, keeps the cursor mode it is given and
// reads the stage of its data sets; a copy converts with the same mapping.
TEST_F(ViewInputTest, TheContextConvertsWithItsViewsMappingAndUsesItsOwnCursorModeAndStage) {
    Cpp_Graphics::ViewMapping own = Cpp_Graphics::ViewMappingInUse();
    own.xScale *= 2;
    own.yScale *= 2;
    own.xOffset += 30;
    host.mapping = &own;
    ToolDialogBars bars;
    Cpp_SelectionList selection;
    OwnDataSet sets;
    sets.stage = 2;
    CursorModeState modes;
    ToolContext context(&host, bars, selection, sets);
    context.UseCursor(modes);

    const s_tagTypePointXY world{50, 40};
    const RenderContext expected = RenderContext::Conversions(own);
    for (const ToolContext& c : {context, ToolContext(context)}) {
        const s_PixelPoint device = c.Mapping().ToDevice(world);
        EXPECT_EQ(device.x, expected.XToPixel(50));
        EXPECT_EQ(device.y, expected.YToPixel(40));
        EXPECT_NE(device.x, Cpp_Graphics::XToPixel(50));
        const s_tagTypePointXY back = c.Mapping().ToWorld(device);
        EXPECT_NEAR(back.x, 50, 1.0);
        EXPECT_NEAR(back.y, 40, 1.0);
        EXPECT_EQ(c.Mapping().WorldLengthToPixelsX(10), 2 * Cpp_Graphics::WorldLengthToPixelsX(10));
    }

    context.SetCursorMode(CursorModeZoomWindow);
    EXPECT_EQ(modes.Mode(), CursorModeZoomWindow);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(ToolContext(context).CursorMode(), CursorModeZoomWindow);

    ASSERT_EQ(Cpp_Kliven4DataSet::CurrentStage(), 1);
    EXPECT_EQ(context.Stage(), 2);
    EXPECT_EQ(ToolContext(&host).Stage(), 1);
    host.mapping = nullptr;
}

TEST_F(ViewInputTest, TheEntryStepsUseTheBarsAndDataSetOfTheirContext) {
    ToolDialogBars bars;
    Cpp_SelectionList selection;
    OwnDataSet sets;
    ToolContext context(&host, bars, selection, sets);

    // A slope clicked in: the context's bar shows the points, its data set takes the slope (the
    // last point clicked again finishes); the program makes no data set of its own.
    const s_ViewInput first = At(100, 200), second = At(300, 150);
    bars.slope.SetEntryOption(1);
    ASSERT_TRUE(context.Tool<SlopeTool>().StartLineEntry(context, first.device.x, first.device.y,
                                                         first.world.x, first.world.y, false));
    EXPECT_FALSE(context.Tool<SlopeTool>().EnterPointFromTool(
        context, second.device.x, second.device.y, second.world.x, second.world.y, false));
    double x = 0, y = 0;
    ASSERT_TRUE(bars.slope.GetPoint(x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(second.world.x, second.world.y));
    EXPECT_TRUE(context.Tool<SlopeTool>().EnterPointFromTool(
        context, second.device.x, second.device.y, second.world.x, second.world.y, false));
    EXPECT_EQ(sets.set.SlopeGeometry().GetSlopeLine().NumberOfPoints(), 2);
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSetOrNull(), nullptr);

    // A line entry dropped by the tool's reset turns off "Finish Line" on the context's bars.
    ProfileEntry().StartEnterPoints(context, first.device.x, first.device.y, first.world.x,
                                    first.world.y, ProfileTool::GetDisplayAttributes(),
                                    CursorModeProfileLineEntry);
    for (CmDialogBarProfileTool* bar : {&bars.profile, &TheToolBars().profile})
        bar->EnableFinishButton(true);
    ToolForEditMode(EditModeProfileLines)->Reset(context);
    EXPECT_FALSE(EntryActive());
    EXPECT_FALSE(bars.profile.IsFinishButtonEnabled());
    EXPECT_TRUE(TheToolBars().profile.IsFinishButtonEnabled());
    TheToolBars().profile.EnableFinishButton(false);
}

// The prompts of select mode and of a line entry's end, and the construction, crack and
// noncircular steps, work on the selection, bars and view of their context: the program's view,
// selection and bars are left as they were.
TEST_F(ViewInputTest, TheStepsAndPromptsUseTheSelectionBarsAndViewOfTheirContext) {
    ToolDialogBars bars;
    Cpp_SelectionList selection;
    OwnDataSet sets;
    FakeViewHost other;
    ToolContext context(&other, bars, selection, sets);
    host.editMode = EditModeProfileLines;
    FillStringTable({{1308, "Select an item"},
                     {1315, "Left-click to enter first point on slope"},
                     {1322, "Left-click to enter a noncircular surface"}});
    int& snap = Cpp_AnalysisComputationData::NoncircularToolSnapOption();
    struct Restore {
        int& snap;
        const int kept;
        ~Restore() {
            ResetStringTable();
            snap = kept;
        }
    } restore{snap, snap};

    // Select mode on the context's view: the prompt names the context's selected item, also
    // when a pending step ends there; the program's empty selection has the plain prompt.
    other.editMode = EditModeSelect;
    Cpp_ProfileLine* line = sets.set.ProfileLines().CreateLine(1, 1, "own");
    line->AddPoint(100, 100);
    line->AddPoint(200, 100);
    line->NumberPoints();
    const s_ViewInput at = At(150, 200);
    ASSERT_EQ(SelectAtClick(context, at.device, at.world.x, at.world.y, false), 1);
    const std::string picked = Status();
    EXPECT_EQ(
        picked,
        "Profile Line 1, Segment no. 1: Segment is horizontal. - Right-click for edit options.");
    ShowSelectionPrompt(GetCurrentSelection());
    EXPECT_EQ(Status(), "Select an item");
    EndPendingStep(context);
    EXPECT_EQ(Status(), picked);

    // A line entry ends with the prompt of the context's view.
    other.editMode = EditModeSlopeLine;
    ProfileEntry().StartEnterPoints(context, at.device.x, at.device.y, at.world.x, at.world.y,
                                    s_DrawAttributesType());
    ProfileEntry().CancelEnterPoints();
    EXPECT_EQ(Status(), "Left-click to enter first point on slope");

    // Circle entry by the context's construction bar, its band on the context's view.
    other.editMode = EditModeConstruction;
    bars.construction.Controls().SetIndex(CmDialogBarConstructionTool::IdCircle, 1);
    TheToolBars().construction.Controls().SetIndex(CmDialogBarConstructionTool::IdCircle, 0);
    other.overlay.Clear();
    host.overlay.Clear();
    ASSERT_TRUE(
        ConstructionToolClick(context, at.device.x, at.device.y, at.world.x, at.world.y, false));
    EXPECT_EQ(GetCursorMode(), CursorModeConstructionCircleEntry);
    EXPECT_EQ(other.overlay.Count(platform::DcRecordKind::Ellipse), 1u);
    context.Tool<ConstructionTool>().CancelCircleEntry(context);
    EXPECT_EQ(other.overlay.Count(platform::DcRecordKind::Ellipse), 2u);
    EXPECT_TRUE(host.overlay.Records().empty());

    // The crack's constant from the context's crack bar.
    Cpp_Crack crack;
    const auto constant = [](CmDialogBarCrackTool& bar, const char* value) {
        bar.Controls().SetIndex(CmDialogBarCrackTool::IdConstant, 1);
        bar.Controls().SetIndex(CmDialogBarCrackTool::IdVariable, 0);
        bar.Controls().SetIndex(CmDialogBarCrackTool::IdDepthOrElevation, 0);
        bar.Controls().SetText(CmDialogBarCrackTool::IdValue, value);
    };
    constant(bars.crack, "3");
    constant(TheToolBars().crack, "9");
    EXPECT_TRUE(FindTool<CrackTool>(AllTools()).OnEnterKey(context, crack, true));
    EXPECT_EQ(crack.GetCrackConstant(), 3.0);

    // A noncircular surface typed into the context's bar, drawn on the context's view.
    other.editMode = EditModeNoncircular;
    snap = 0;  // no snap to the slope
    for (CmDialogBarNoncircularTool* bar : {&bars.noncircular, &TheToolBars().noncircular})
        bar->SetEntryOption(1);
    bars.noncircular.SetPointData(1, 20, 30, true, true, 0);
    TheToolBars().noncircular.SetPointData(1, 50, 60, true, true, 0);
    other.overlay.Clear();
    ASSERT_TRUE(context.Tool<NoncircularTool>().StartNoncircularEntry(context, 0, 0, 0.0, 0.0, true,
                                                                      sets.set.SlopeGeometry()));
    ASSERT_EQ(context.Tool<NoncircularTool>().EnteredPoints().size(), 1u);
    const Cpp_NoncircularShearSurfacePoint& first =
        context.Tool<NoncircularTool>().EnteredPoints()[0];
    EXPECT_EQ(std::pair(first.X(), first.Y()), std::pair(20.0, 30.0));
    EXPECT_FALSE(other.overlay.Records().empty());
    EXPECT_TRUE(host.overlay.Records().empty());
    context.Tool<NoncircularTool>().CancelNoncircularEntry(context);
    EXPECT_EQ(Status(), "Left-click to enter a noncircular surface");
}

// The line tools and the interpolation tool enter what is clicked into the data set of their
// context, with the bars of the context: the program makes no data set of its own.
TEST_F(ViewInputTest, TheLineAndInterpolationToolsEnterIntoTheDataSetOfTheirContext) {
    const s_ViewInput first = At(100, 200), second = At(300, 150);
    struct Case {
        const char* tool;
        std::function<void(const ToolContext&)> enter;
        std::function<int(Cpp_Kliven4DataSet&)> count;
    };
    const Case cases[] = {
        {"profile",
         [&](const ToolContext& c) {
             c.Bars().profile.SetEntryOption(1);
             c.Tool<ProfileTool>().StartEntryTool(c);
             ASSERT_TRUE(c.Tool<ProfileTool>().StartLineEntry(c, first.device.x, first.device.y,
                                                              first.world.x, first.world.y, false));
             c.Tool<ProfileTool>().EnterPointFromTool(c, second.device.x, second.device.y,
                                                      second.world.x, second.world.y, false);
             EXPECT_TRUE(c.Tool<ProfileTool>().AddLine(c));
         },
         [](Cpp_Kliven4DataSet& set) { return set.ProfileLines().Count(); }},
        {"piezometric",
         [&](const ToolContext& c) {
             c.Bars().piezometric.SetEntryOption(1);
             c.Tool<PiezometricTool>().StartEntryTool(c);
             ASSERT_TRUE(c.Tool<PiezometricTool>().StartLineEntry(
                 c, first.device.x, first.device.y, first.world.x, first.world.y, false));
             c.Tool<PiezometricTool>().EnterPointFromTool(c, second.device.x, second.device.y,
                                                          second.world.x, second.world.y, false);
             EXPECT_TRUE(c.Tool<PiezometricTool>().AddLine(c));
         },
         [](Cpp_Kliven4DataSet& set) {
             return set.PiezometricLines(Cpp_Kliven4DataSet::CurrentStage())->Count();
         }},
        {"interpolation",
         [&](const ToolContext& c) {
             c.Bars().interpolation.SetInterpolationKind(1, false);
             InterpolationTool& tool = c.Tool<InterpolationTool>();
             tool.StartEntryTool(c, 1, 1);
             EXPECT_TRUE(tool.AddPointFromTool(c, first.world.x, first.world.y, false));
             tool.ResetToolState();
         },
         [](Cpp_Kliven4DataSet& set) {
             int points = 0;
             for (const auto& s : set.InterpolationData(1)->DataSets()) points += s->CountPoints();
             return points;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        ToolDialogBars bars;
        Cpp_SelectionList selection;
        OwnDataSet sets;
        c.enter(ToolContext(&host, bars, selection, sets));
        EXPECT_EQ(c.count(sets.set), 1);
        EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSetOrNull(), nullptr);
    }
}

}  // namespace
