// The crack and crack-water tools driven by scripted mouse and key records through the view's
// input functions: constants stored with Enter, a click on a constant kind refused with its
// notice, point entries of depths and elevations, and the crack left in the analysis data.

#include "analysis/analysis_computation_data.h"
#include "core/cursor_mode.h"
#include "core/selection_kind_ids.h"
#include "core/tool_option_dialogs.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool_table.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/crack_tool.h"
#include "editing/view_input_fixture.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "profile/crack.h"
#include "registry/view_preparations.h"
#include "support/fake_services.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<double, double>>;

// Flattens the linked list into pairs, so that one comparison covers the number of points, their
// order and their values. The second number is a depth or an elevation, depending on the option
// the points were entered under.
Points Of(const Cpp_CrackPointList& list) {
    Points out;
    for (const Cpp_CrackPoint* p = list.Head(); p; p = p->Next())
        out.emplace_back(p->X(), p->Value());
    return out;
}

// Stands in for the options window: it records the step it was offered, puts its own answer in
// place and reports OK or Cancel through the return value.
class ScriptedCrackOptions final : public ToolOptionDialogs {
public:
    bool Crack(s_CrackToolOptions& options) override {
        shown = options.step;
        // The answer is written even when ok is false, so a cancelled dialog also shows that the
        // tool disregards the changed options.
        options.step = answer;
        return ok;
    }
    double shown = 0, answer = 0;
    bool ok = true;
};

class CrackToolTest : public ViewInputTest {
protected:
    // Choose reaches into the current data set, which this class does not create itself, so the
    // base set-up has to run first.
    void SetUp() override {
        ViewInputTest::SetUp();
        platform::Services().SetPromptBar(&promptBar);
        Choose(true);
    }
    // Tests place the address of a local dialog object in this program-wide slot, so it is emptied
    // before another test can reach the dead object.
    void TearDown() override { ToolOptionDialogsSlot().Reset(); }

    // Puts the view in the crack or the crack-water mode and starts the tool. StartTool loads the
    // crack's present setting into the bar, so a test must call SetBar after this and change the
    // crack before it.
    void Choose(bool crackMode) {
        host.editMode = crackMode ? EditModeCrack : EditModeCrackWater;
        ShowToolBar(BarCrack, true, 1);
        TheTool().StartTool(Bar(), Crack(), crackMode);
    }
    Cpp_Crack& Crack() {
        return Cpp_Kliven4Data::CurrentDataSet()->AnalysisComputationData()->GetCrack();
    }
    CmDialogBarCrackTool& Bar() { return TheToolBars().crack; }
    static CrackTool& TheTool() { return FindTool<CrackTool>(AllTools()); }
    // kind 1 constant depth, 2 constant elevation, 3 depths, 4 elevations.
    void SetBar(int kind, const std::string& value, const std::string& x = "0") {
        // The kind is split over three controls: 1 and 2 select the constant button, 3 and 4 the
        // variable one, and even kinds select elevation. Kind 4, for example, gives 0, 1 and 1.
        Bar().Controls().SetIndex(CmDialogBarCrackTool::IdConstant, kind <= 2 ? 1 : 0);
        Bar().Controls().SetIndex(CmDialogBarCrackTool::IdVariable, kind <= 2 ? 0 : 1);
        Bar().Controls().SetIndex(CmDialogBarCrackTool::IdDepthOrElevation, kind % 2 == 0 ? 1 : 0);
        Bar().Controls().SetText(CmDialogBarCrackTool::IdValue, value);
        Bar().Controls().SetText(CmDialogBarCrackTool::IdX, x);
    }
    void Enter() { Key(ViewKeyEnter); }

    testsupport::FakePromptBar promptBar;
};

TEST_F(CrackToolTest, EnterStoresTheConstantOfTheBarAndIgnoresItsUnitWeight) {
    struct Case {
        bool crackMode;
        int kind;
        const char* value;
        int option;
        double constant;
    };
    // The option stored equals the kind chosen in the bar, for the crack as well as for its water.
    const Case cases[] = {{true, 1, "2.5", 1, 2.5},
                          {true, 2, "96", 2, 96},
                          {false, 1, "1.5", 1, 1.5},
                          {false, 2, "95", 2, 95}};
    for (const Case& c : cases) {
        // Adding 10 for the water keeps the traces apart: the four cases show as 1, 2, 11 and 12.
        SCOPED_TRACE(c.kind + (c.crackMode ? 0 : 10));
        Choose(c.crackMode);
        // Taken before 12.5 is typed into the unit weight field, to show afterwards that Enter
        // leaves the stored weight alone.
        const double water = Crack().GetUnitWeightOfWater();
        SetBar(c.kind, c.value);
        Bar().Controls().SetText(CmDialogBarCrackTool::IdUnitWeight, "12.5");
        Enter();
        EXPECT_EQ(c.crackMode ? Crack().GetCrackOption() : Crack().GetWaterOption(), c.option);
        EXPECT_EQ(c.crackMode ? Crack().GetCrackConstant() : Crack().GetWaterConstant(),
                  c.constant);
        EXPECT_EQ(Crack().GetUnitWeightOfWater(), water);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
    }
    // The list is not cleared between the cases, so 4 means one change for each Enter.
    EXPECT_EQ(host.dataChanges.size(), 4u);  // the document changed each time
}

// Regression: a crack depth of -3 was taken from the bar and drawn above the ground, caught only
// by the data check. A negative depth (of the crack or of its water, constant or at a point) is
// refused naming the field; an elevation may be negative.
TEST_F(CrackToolTest, ANegativeDepthInTheBarIsRefused) {
    struct Case {
        bool crackMode;
        int kind;
        bool click;
        const char* message;  // "" when taken
    };
    const Case cases[] = {{true, 1, false, "Crack depth must not be negative."},
                          {false, 1, false, "Water depth must not be negative."},
                          {true, 3, true, "Crack depth must not be negative."},
                          {true, 2, false, ""},
                          {true, 4, true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + (c.crackMode ? 0 : 10));
        // The tool is shared by the program, so an entry left by one case would carry on into the
        // next. The options are zeroed before Choose, so that a 0 found later proves that the
        // refused value was not stored.
        TheTool().CancelEntry(Tools());
        Crack().SetCrackOption(0);
        Crack().SetWaterOption(0);
        Choose(c.crackMode);
        SetBar(c.kind, "-3");
        fakes.messageBoxes.requests.clear();
        if (c.click)
            Click(100, 200);
        else
            Enter();
        const int option = c.crackMode ? Crack().GetCrackOption() : Crack().GetWaterOption();
        if (*c.message) {
            EXPECT_EQ(fakes.messageBoxes.Texts(), (std::vector<std::string>{c.message}));
            EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "ERROR");
            EXPECT_EQ(option, 0);
            EXPECT_FALSE(TheTool().IsEntering());
        } else {
            EXPECT_TRUE(fakes.messageBoxes.requests.empty());
            // An accepted constant is stored at once, so the option equals the kind. An accepted
            // click on kind 4 only begins an entry: the option is still 0 and the tool is
            // entering.
            EXPECT_TRUE(option == c.kind || TheTool().IsEntering());
        }
    }
    // The last case ends with an entry under way, which is dropped here.
    TheTool().CancelEntry(Tools());
}

TEST_F(CrackToolTest, AClickOnAConstantKindSaysHowToEnterItAndStartsNothing) {
    struct Case {
        bool crackMode;
        int kind;
        const char* text;
    };
    const Case cases[] = {{true, 1, "Press enter key to enter crack depth."},
                          {true, 2, "Press enter key to enter elevation of crack bottom."},
                          {false, 1, "Press enter key to enter water depth."},
                          {false, 2, "Press enter key to enter elevation of water surface."}};
    for (const Case& c : cases) {
        Choose(c.crackMode);
        SetBar(c.kind, "3");
        // Requests pile up in the fake, so they are cleared to let the count of 1 below speak for
        // this case alone.
        fakes.messageBoxes.requests.clear();
        Click(100, 200);
        ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
        EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Notice");
        EXPECT_EQ(fakes.messageBoxes.requests[0].text, c.text);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        EXPECT_FALSE(TheTool().IsEntering());
    }
    // Checked once after the four refused clicks, as the constant 3 stood in the bar for each of
    // them and must not have reached the data.
    EXPECT_EQ(Crack().GetCrackOption(), 0);
    EXPECT_TRUE(host.dataChanges.empty());
}

TEST_F(CrackToolTest, ThreeClicksOfADepthEntryStoreThreePointsWithTheDepthOfTheBar) {
    // For a depth kind, a click supplies only x and the value comes from the bar. The clicks lie
    // at different heights, yet the three stored values are 4.
    SetBar(3, "4");
    Click(10, 200);
    EXPECT_EQ(GetCursorMode(), CursorModeCrackDepthEntry);
    EXPECT_EQ(promptBar.text,
              "Left-click or Enter key to enter crack depth points (1 pts. entered); Backspace = "
              "undo; Right-click = finish; Esc = cancel.");
    Click(20, 150);
    Click(30, 100);
    EXPECT_EQ(TheTool().EnteredCount(), 3);
    // The finishing right-click adds no point of its own, so the list still holds three.
    EXPECT_TRUE(Right(30, 100));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(Crack().GetCrackOption(), 3);
    EXPECT_EQ(Of(Crack().CrackPointList()), (Points{{10, 4}, {20, 4}, {30, 4}}));
    EXPECT_EQ(promptBar.text, "");
    // Once the entry is over, its prompt is cleared and the status text returns to the tool's
    // invitation for a first point.
    EXPECT_EQ(Status(),
              "Left-click to enter 1st crack point /or/ type 1st point and press Enter key.");
    EXPECT_FALSE(host.dataChanges.empty());
}

TEST_F(CrackToolTest, OnePointAndARightClickChangeNothingAndEscapeDropsAnEntry) {
    // An earlier constant setting is stored first, so that an abandoned entry can be seen to leave
    // it in place.
    Crack().SetCrackOption(1);
    Crack().SetCrackConstant(2);
    SetBar(4, "0");
    Click(10, 200);
    // A single point does not make a crack bottom, so finishing now discards the entry instead of
    // storing it.
    EXPECT_TRUE(Right(10, 200));
    EXPECT_EQ(Crack().GetCrackOption(), 1);
    EXPECT_TRUE(Crack().CrackPointList().IsEmpty());
    EXPECT_EQ(GetCursorMode(), CursorModeNone);

    // Two points would be enough to finish with, so here it is Escape alone that keeps them out of
    // the crack.
    Click(10, 200);
    Click(50, 180);
    Key(ViewKeyEscape);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(Crack().GetCrackOption(), 1);
    EXPECT_TRUE(Crack().CrackPointList().IsEmpty());
    EXPECT_TRUE(host.dataChanges.empty());
}

// Water elevations by clicks: the clicked places, a repeated click finishes, a band follows the
// cursor and is gone at the end; the points replace the water's earlier constant.
TEST_F(CrackToolTest, AnElevationEntryTakesTheClickedPlacesAndARepeatFinishesIt) {
    Choose(false);
    Crack().SetWaterOption(1);
    SetBar(4, "0");
    Click(10, 200);  // world (10, 100)
    EXPECT_EQ(GetCursorMode(), CursorModeCrackWaterEntry);
    EXPECT_EQ(promptBar.text,
              "Left-click or Enter key to enter water surface points (1 pts. entered); Backspace "
              "= undo; Right-click = finish; Esc = cancel.");
    Move(40, 190);
    int xor_lines = 0;
    for (const platform::DcRecord& r : host.overlay.Records())
        if (r.attributes.rop == platform::RasterOp::XorPen) ++xor_lines;
    // One XOR figure after one move: the first click draws no band, so the move has nothing to
    // erase before it draws.
    EXPECT_EQ(xor_lines, 1);
    Click(40, 190);
    double x = 0, v = 0;
    ASSERT_TRUE(Bar().GetPoint(x, v));  // the clicked point is shown
    // Pixel y runs downwards in a view 300 pixels high, so 190 becomes elevation 300 - 190 = 110.
    EXPECT_EQ(std::pair(x, v), std::pair(40.0, 110.0));
    // Clicking the last point again ends the entry and adds no third point.
    Click(40, 190);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(Crack().GetWaterOption(), 4);
    EXPECT_EQ(Of(Crack().WaterPointList()), (Points{{10, 100}, {40, 110}}));
    // Drawing an XOR figure a second time erases it, so the flag flips with each such record, and
    // 0 at the end means an even number of drawings.
    int shown = 0;
    for (const platform::DcRecord& r : host.overlay.Records())
        if (r.attributes.rop == platform::RasterOp::XorPen) shown ^= 1;
    EXPECT_EQ(shown, 0);
}

TEST_F(CrackToolTest, EnterStartsATypedEntryAndTheToolPromptFollowsTheKind) {
    SetBar(4, "95", "12");
    Enter();
    EXPECT_EQ(GetCursorMode(), CursorModeCrackDepthEntry);
    // The bar is changed between the two Enter keys, because a typed point equal to the last one
    // would finish the entry instead of extending it.
    SetBar(4, "94", "20");
    Enter();
    Enter();  // the same typed point: finished
    EXPECT_EQ(Of(Crack().CrackPointList()), (Points{{12, 95}, {20, 94}}));

    const std::pair<int, std::pair<const char*, const char*>> prompts[] = {
        {1,
         {"Type crack depth and press Enter key to enter depth.",
          "Type water depth and press Enter key to enter depth."}},
        {2,
         {"Type elevation of crack bottom and press Enter key to enter elevation.",
          "Type surface elevation of water and press Enter key to enter elevation."}},
        {3,
         {"Left-click to enter 1st crack point /or/ type 1st point and press Enter key.",
          "Left-click to enter 1st water surface point /or/ type 1st point and press Enter "
          "key."}},
    };
    // The prompt depends on the bar's present kind and on the flag, which is true for the crack
    // and false for its water, so the bar is set before both calls.
    for (const auto& [kind, texts] : prompts) {
        SetBar(kind, "1");
        EXPECT_EQ(TheTool().GetToolPrompt(Bar(), true), texts.first);
        EXPECT_EQ(TheTool().GetToolPrompt(Bar(), false), texts.second);
    }
}

// The bar shows the crack's setting when the tool starts.
TEST_F(CrackToolTest, StartingTheToolShowsTheCurrentSettingInTheBar) {
    // The water setting is changed before Choose, since the bar takes its values over when the
    // tool starts.
    Crack().SetWaterOption(2);
    Crack().SetWaterConstant(93);
    Choose(false);
    int kind = 0;
    double x = 0, value = 0, unitWeight = 0;
    ASSERT_TRUE(Bar().GetCrackData(kind, x, value, unitWeight));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(value, 93);
    EXPECT_EQ(unitWeight, Crack().GetUnitWeightOfWater());
    // The wording of the second choice depends on the mode; in the water mode it speaks of the
    // surface.
    EXPECT_EQ(Bar().Controls().Items(CmDialogBarCrackTool::IdDepthOrElevation).back(),
              "Surface Elevation Specified");
}

// The wheel moves the bar's value by the step of the options window.
TEST_F(CrackToolTest, TheWheelStepsTheBarValueByTheStepOfTheOptions) {
    host.wheelEditing = true;
    SetBar(1, "2");
    // Builds a wheel input at a fixed pixel; positive steps raise the value in the bar and
    // negative ones lower it.
    auto wheel = [&](int steps) {
        s_ViewInput in = At(100, 100);
        in.wheelSteps = steps;
        return ViewMouseWheel(host, in);
    };
    EXPECT_TRUE(wheel(1));
    ScriptedCrackOptions options;
    options.answer = 0.25;
    ToolOptionDialogsSlot().Set(&options);
    ASSERT_TRUE(TheTool().ShowToolOptionsDialog());
    EXPECT_EQ(options.shown, 1.0);
    EXPECT_TRUE(wheel(-1));
    double x = 0, value = 0;
    ASSERT_TRUE(Bar().GetPoint(x, value));
    // The value goes from 2 to 3 with the initial step of 1, then down by the new step of 0.25 to
    // 2.75.
    EXPECT_DOUBLE_EQ(value, 2.75);
    options.ok = false;
    options.answer = 5;
    EXPECT_FALSE(TheTool().ShowToolOptionsDialog());  // Cancel keeps the step
    EXPECT_EQ(TheTool().WheelStep(), 0.25);
}

// A bottom point dragged and dropped, or dropped at the bar's values, or left by Escape; a point
// inserted on a segment; the wheel on a selected point.
TEST_F(CrackToolTest, CrackPointsAreDraggedInsertedAndSteppedByTheWheel) {
    Crack().SetCrackOption(4);
    Cpp_CrackPointList& list = Crack().CrackPointList();
    list.AddPoint(10, 90);
    // The pointer is kept for the whole test: drags and wheel turns change this node in place, and
    // inserting a neighbour leaves it valid.
    Cpp_CrackPoint* middle = list.AddPoint(20, 80);
    list.AddPoint(30, 90);
    // The drag starts at the pixel of the point itself: (20, 220) is world (20, 80).
    ASSERT_TRUE(TheTool().StartDragPoint(Tools(), Crack(), middle, true, 20, 220));
    EXPECT_EQ(GetCursorMode(), CursorModeDragCrackPoint);
    Move(25, 230);
    Click(25, 230);  // world (25, 70)
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    // Only the middle point has moved; its neighbours and the order of the list are as before.
    EXPECT_EQ(Of(list), (Points{{10, 90}, {25, 70}, {30, 90}}));
    int shown = 0;  // the grey band is gone
    for (const platform::DcRecord& r : host.overlay.Records())
        if (r.attributes.rop == platform::RasterOp::XorPen) shown ^= 1;
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(host.dataChanges.empty());

    ASSERT_TRUE(TheTool().StartDragPoint(Tools(), Crack(), middle, true, 25, 230));
    Move(100, 100);
    // A full paint during the drag draws the band again at the cursor.
    TheTool().RegisterDrawing();
    // A fresh device context separates the repaint from the drawing done by Move, so both records
    // come from the repaint, and the first one ends at the cursor.
    platform::RecordingDeviceContext painted(400, 300);
    RunAfterDataDrawings(
        e_AfterDataStep::ToolFeedback,
        RenderContext(painted, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen),
        nullptr);
    ASSERT_EQ(painted.Records().size(), 2u);
    EXPECT_EQ(painted.Records()[0].points.back(), (platform::DevicePoint{100, 100}));
    EXPECT_EQ(painted.Records()[0].attributes.rop, platform::RasterOp::XorPen);
    // The list still holds the values of the last drop, so moving the mouse during a drag does not
    // write to the point.
    Key(ViewKeyEscape);
    EXPECT_EQ(Of(list), (Points{{10, 90}, {25, 70}, {30, 90}}));
    ASSERT_TRUE(TheTool().StartDragPoint(Tools(), Crack(), middle, true, 25, 230));
    // Enter drops the point at x = 22 and value 75 from the bar, not at the cursor.
    SetBar(4, "75", "22");
    Key(ViewKeyEnter);
    EXPECT_EQ(Of(list), (Points{{10, 90}, {22, 75}, {30, 90}}));

    // The new point goes into the segment that begins at the given one, here between x = 22 and x
    // = 30.
    ASSERT_TRUE(TheTool().StartInsertPoint(Tools(), Crack(), middle, true));
    EXPECT_EQ(GetCursorMode(), CursorModeInsertCrackDepthPoint);
    EXPECT_EQ(promptBar.text, "Place cursor at point being inserted and left-click.");
    Move(26, 215);
    Click(26, 215);  // world (26, 85)
    EXPECT_EQ(Of(list), (Points{{10, 90}, {22, 75}, {26, 85}, {30, 90}}));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);

    // A wheel delta of 120 is one notch, so -120 lowers the value by one step of 1, from 75 to 74,
    // and the bar follows.
    ASSERT_TRUE(TheTool().WheelMovePoint(Tools(), Crack(), middle, true, -120));
    EXPECT_EQ(middle->Value(), 74);
    double x = 0, value = 0;
    ASSERT_TRUE(Bar().GetPoint(x, value));
    EXPECT_EQ(std::pair(x, value), std::pair(22.0, 74.0));
}

// A document opened or the stage changed (the tools reset) while an entry or a drag is under way:
// nothing of it is kept or drawn over the new data, the crack is untouched, the wheel step stays.
TEST_F(CrackToolTest, ResettingTheToolsDropsAnEntryOrDragUnderWay) {
    // Without this registration, the paint below would not include the tool's band and the zero
    // counts would prove nothing.
    TheTool().RegisterDrawing();
    // Runs the after-data drawings on a new device context and returns the number of records, so 0
    // means that the tool has nothing left to show.
    const auto painted = [] {
        platform::RecordingDeviceContext dc(400, 300);
        RunAfterDataDrawings(
            e_AfterDataStep::ToolFeedback,
            RenderContext(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen),
            nullptr);
        return dc.Records().size();
    };
    ScriptedCrackOptions options;
    options.answer = 0.5;
    ToolOptionDialogsSlot().Set(&options);
    // A step other than the initial one is set first, to show that the reset ends work under way
    // but keeps this choice.
    ASSERT_TRUE(TheTool().ShowToolOptionsDialog());

    // Finishing the entry below would replace this option with 4, so finding 1 after the reset
    // shows that the two points were discarded and not stored.
    Crack().SetCrackOption(1);
    SetBar(4, "0");
    Click(10, 200);
    Click(50, 180);
    ASSERT_TRUE(TheTool().IsEntering());
    // Confirms that there is a band to lose, which gives the later count of 0 its meaning.
    ASSERT_GT(painted(), 0u);
    ToolContext context(&host);
    // The reset has to ask for a repaint, as a band already on the view would otherwise stay
    // visible.
    const int invalidated = host.invalidated;
    ResetTools(context);
    EXPECT_FALSE(TheTool().IsEntering());
    EXPECT_EQ(TheTool().EnteredCount(), 0);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(painted(), 0u);
    EXPECT_GT(host.invalidated, invalidated);
    EXPECT_EQ(Crack().GetCrackOption(), 1);
    EXPECT_TRUE(Crack().CrackPointList().IsEmpty());
    EXPECT_EQ(TheTool().WheelStep(), 0.5);
    // A click then starts a new entry.
    Click(60, 170);
    // The count begins again at 1, so the two points from before the reset are not carried over.
    EXPECT_EQ(TheTool().EnteredCount(), 1);
    Key(ViewKeyEscape);

    Crack().SetCrackOption(4);
    Cpp_CrackPointList& list = Crack().CrackPointList();
    list.AddPoint(10, 90);
    Cpp_CrackPoint* middle = list.AddPoint(20, 80);
    list.AddPoint(30, 90);
    ASSERT_TRUE(TheTool().StartDragPoint(Tools(), Crack(), middle, true, 20, 220));
    Move(25, 230);
    ASSERT_GT(painted(), 0u);
    ResetTools(context);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(painted(), 0u);
    // The middle point is still at (20, 80), although the cursor had moved to world (25, 70) when
    // the drag was dropped.
    EXPECT_EQ(Of(list), (Points{{10, 90}, {20, 80}, {30, 90}}));
}

// A crack tool built on a context of its own: a selected point's drag and wheel take that tool's
// band and step, and the program's own tool is left as it was.
TEST_F(CrackToolTest, AToolOnAContextOfItsOwnKeepsItsOwnDragAndStep) {
    Crack().SetCrackOption(4);
    Cpp_CrackPointList& list = Crack().CrackPointList();
    list.AddPoint(10, 90);
    Cpp_CrackPoint* middle = list.AddPoint(20, 80);
    list.AddPoint(30, 90);
    CrackTool own;
    own.wheelStep = 0.5;
    // The context finds its tools in this array, so a selected item working through it meets this
    // tool and not the program's.
    Tool* tools[] = {&own};
    const ToolContext context(&host, TheToolBars(), GetCurrentSelection(), ProgramDataSets(),
                              tools);
    s_SelectionReferences refs;
    refs.ref1 = middle;
    Cpp_Selection& item = *GetCurrentSelection().AddItem(Cpp_Kliven4Data::CurrentDataSet(), 0,
                                                         SEL_VARIABLE_CRACK_POINT, refs);

    bool repaint = false;
    item.WheelEdit(context, 120, false, repaint);  // no slope: nothing computed after it
    // One notch with this tool's step of 0.5 turns 80 into 80.5; the program's step of 1 would
    // have given 81.
    EXPECT_EQ(middle->Value(), 80.5);

    ASSERT_TRUE(item.ChangeValue(context, 20, 220));
    // This context was given no cursor mode of its own, so the drag shows in the program's mode
    // although the tool is a separate one.
    EXPECT_EQ(GetCursorMode(), CursorModeDragCrackPoint);
    EXPECT_TRUE(own.edit.active);
    EXPECT_FALSE(TheTool().edit.active);
    EXPECT_EQ(TheTool().WheelStep(), 1.0);
    // The program's tool has no drag under way and refuses to end one, which leaves the active
    // drag for its owner to finish on the next line.
    EXPECT_FALSE(TheTool().EndDragPoint(context, false));
    EXPECT_TRUE(own.EndDragPoint(context, false));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
}

// An entry on a context of its own runs in that context's cursor mode, its band starting at
// the pixel of that context's view; the program's tool and mode stay idle. So do a selected
// point's drag and a selected segment's insertion, drawn on the context's view alone.
TEST_F(CrackToolTest, AnEntryOnAContextOfItsOwnRunsInItsOwnModeAndMapping) {
    // A copy of the mapping is shifted by 30 pixels, so a position worked out with the program's
    // mapping differs visibly from one worked out with the context's.
    Cpp_Graphics::ViewMapping mapping = Cpp_Graphics::ViewMappingInUse();
    mapping.xOffset += 30;
    host.mapping = &mapping;
    CrackTool own;
    Tool* tools[] = {&own};
    CursorModeState modes;
    ToolContext context(&host, TheToolBars(), GetCurrentSelection(), ProgramDataSets(), tools);
    context.UseCursor(modes);
    SetBar(4, "90", "10");  // elevations, the typed point (10, 90)
    // Pixel and world positions are passed as 0 because this is typed input: the point comes from
    // the bar.
    ASSERT_TRUE(own.OnToolInput(context, Crack(), 0, 0, 0.0, 0.0, true, true));
    EXPECT_EQ(modes.Mode(), CursorModeCrackDepthEntry);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(own.entry.anchor.x, context.Mapping().XToPixel(10));
    // Ensures that the two mappings really disagree at x = 10; otherwise the check above would
    // pass with either of them.
    EXPECT_NE(own.entry.anchor.x, Cpp_Graphics::XToPixel(10));
    own.CancelEntry(context);
    EXPECT_EQ(modes.Mode(), CursorModeNone);
    EXPECT_FALSE(TheTool().IsEntering());

    Crack().SetCrackOption(4);
    Cpp_CrackPoint* first = Crack().CrackPointList().AddPoint(10, 90);
    Crack().CrackPointList().AddPoint(20, 80);
    // A second view with its own overlay lets the test tell where the drag and insertion bands are
    // drawn.
    FakeViewHost view;
    view.mapping = &mapping;
    ToolContext onView(&view, TheToolBars(), GetCurrentSelection(), ProgramDataSets(), tools);
    onView.UseCursor(modes);
    // The same first point serves both kinds of item: as the point to drag, and as the start of
    // the segment to insert into.
    const auto selected = [&](int kind) {
        s_SelectionReferences refs;
        refs.ref1 = first;
        return GetCurrentSelection().AddItem(Cpp_Kliven4Data::CurrentDataSet(), 0, kind, refs);
    };
    // Remembered so that the end of the test can show that nothing more was drawn on the first
    // view.
    const std::size_t drawn = host.overlay.Records().size();
    ASSERT_TRUE(selected(SEL_VARIABLE_CRACK_POINT)->ChangeValue(onView, 40, 50));
    EXPECT_EQ(modes.Mode(), CursorModeDragCrackPoint);
    EXPECT_FALSE(view.overlay.Records().empty());
    own.CancelDrag(onView);
    selected(SEL_VARIABLE_CRACK_SEGMENT)->StartInsertPoint(onView);
    EXPECT_EQ(modes.Mode(), CursorModeInsertCrackDepthPoint);
    // The insertion band starts at the segment's first point, still at x = 10 because the drag
    // before it was cancelled.
    EXPECT_EQ(own.edit.band.x, onView.Mapping().XToPixel(10));
    EXPECT_NE(own.edit.band.x, Cpp_Graphics::XToPixel(10));
    own.CancelInsert(onView);
    EXPECT_EQ(modes.Mode(), CursorModeNone);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(host.overlay.Records().size(), drawn);
    EXPECT_FALSE(TheTool().edit.active);
    // The host holds the address of a local mapping, so the pointer is cleared before that mapping
    // goes out of scope.
    host.mapping = nullptr;
}

}  // namespace
