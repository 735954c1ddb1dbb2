// The point steps on a selected reinforcement line driven through the edit commands and the
// view's input records: adding a point at an end, inserting one (the mean forces offered),
// dragging a point, the values typed into the bar, the wheel on a selected point, the line
// editing tools on a reinforcement segment; the data they leave, the document marked, and the
// XOR bands gone after every step.

#include "core/cursor_mode.h"
#include "core/units.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/base/line_editing_dialogs.h"
#include "editing/drawn_figures.h"
#include "editing/input/selection_edit_commands.h"
#include "editing/input/tool_table.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/reinforcement_tool.h"
#include "editing/tools/two_step_edits.h"
#include "editing/view_input_fixture.h"
#include "graphics/graphic_grid.h"
#include "graphics/prompts.h"
#include "loads/load_drawing_support.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "support/fake_services.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

using Values = std::tuple<double, double, double, double>;

// Green bands belong to adding and inserting a point, grey ones to dragging a point, so a test can
// look for the bands of one kind of step.
constexpr platform::ColorRef kReinforcementBandGreen = platform::MakeRgb(0, 255, 0);
constexpr platform::ColorRef kReinforcementBandGrey = platform::MakeRgb(160, 160, 160);

class LengthOnly final : public LineEditingDialogs {
public:
    bool EnterLength(double& value) override {
        value = length;
        return true;
    }
    bool EnterSlope(int&, double&, int&) override { return false; }
    bool EnterMoveDistance(const std::string&, const std::string&, double&) override {
        return false;
    }
    bool EditValue(const std::string&, const s_EditValuePlacement&, double&) override {
        return false;
    }
    bool ProfileSplit(s_ProfileSplitInformation&) override { return false; }
    bool PiezometricSplit(s_PiezometricSplitInformation&) override { return false; }
    double length = 50.0;
};

// Line 1 runs through world (100, 100), (200, 100), (300, 150): pixels (100, 200), (200, 200),
// (300, 150).
class ReinforcementPointToolsTest : public ViewInputTest {
protected:
    void SetUp() override {
        ViewInputTest::SetUp();
        host.editMode = EditModeSelect;
        ResetToolBars();
        GetCurrentSelection().Clear();
        // The services and the dialog slot are shared by the whole program and now refer to
        // members of this fixture, so TearDown has to take both out again before the fixture is
        // gone.
        platform::Services().SetPromptBar(&promptBar);
        LineEditingDialogsSlot().Set(&dialogs);
        // A scale, so the bands take the shape of the force diagrams.
        Cpp_ReinforcementLineList::SetLargestForce(100.0);
        Cpp_ReinforcementLineList::ComputeForceScale(GetUnitSystem());
        line = Lines().AddNewLine(1, "", 0, 1);
        // The arguments are x, y, longitudinal force and transverse force. The three pairs of
        // forces differ, so a mixed-up point or a swapped force shows in the comparisons.
        line->AddPoint(100, 100, 10, 2);
        line->AddPoint(200, 100, 30, 6);
        line->AddPoint(300, 150, 20, 4);
        line->NumberPoints();
    }
    void TearDown() override {
        // A step still running is ended first, while its line, dialogs and prompt bar exist. The
        // selection is emptied next because it refers to the line and its points, which
        // DeleteAllLines then removes.
        if (GetCursorMode() != CursorModeNone) Key(ViewKeyEscape);
        GetCurrentSelection().Clear();
        Lines().DeleteAllLines();
        LineEditingDialogsSlot().Reset();
        platform::Services().SetPromptBar(nullptr);
        loads::ResetLoadScales();
    }
    static Cpp_ReinforcementLineList& Lines() {
        return *Cpp_Kliven4Data::CurrentDataSet()->ReinforcementLines();
    }
    static CmDialogBarReinforcementTool& Bar() { return TheToolBars().reinforcement; }
    // Counts from 1 along the links. For n = 2 the loop steps once and stops when n reaches 0; a
    // number past the end gives null.
    Cpp_ReinforcementPoint* Nth(int n) {
        Cpp_ReinforcementPoint* p = line->FirstReinforcementPoint();
        while (p && --n > 0) p = p->NextPoint();
        return p;
    }
    // Selects the item of the line's n-th point (segment kinds: the segment it starts) and
    // shows its bar, as a click in select mode does.
    void Select(int kind, int n) {
        Cpp_Selection s;
        if (Cpp_Selection::IsSegmentKind(kind))
            s.SetSegmentItem(Cpp_Kliven4Data::CurrentDataSet(), 0, kind, line, Nth(n));
        else
            s.SetPointItem(Cpp_Kliven4Data::CurrentDataSet(), 0, kind, line, Nth(n));
        // The list keeps a copy, so the local item may go out of scope. The bar is filled from the
        // first selected item, so a test that selects again has to clear the selection beforehand.
        GetCurrentSelection().AddCopy(s);
        ASSERT_TRUE(GetCurrentSelection().GetNth(1)->UpdateToolBars(TheToolBars()));
    }
    // Position and forces in the order of the links, so one comparison covers the number of
    // points, their order and their values.
    std::vector<Values> Points() const {
        std::vector<Values> values;
        for (const Cpp_ReinforcementPoint* p = line->FirstReinforcementPoint(); p;
             p = p->NextPoint())
            values.emplace_back(p->X(), p->Y(), p->longitudinalForce, p->transverseForce);
        return values;
    }
    // Every point's previous link is the point before it.
    void ExpectBackLinks() const {
        // The forward links alone would make a list look right even if a new point was not tied in
        // backwards. Walking forward and comparing each previous link finds that; for the first
        // point it must be null.
        const Cpp_ReinforcementPoint* before = nullptr;
        for (const Cpp_ReinforcementPoint* p = line->FirstReinforcementPoint(); p;
             p = p->NextPoint()) {
            EXPECT_EQ(p->previous, before);
            before = p;
        }
    }
    std::pair<double, double> BarForces() {
        double x = 0, y = 0, l = 0, t = 0;
        EXPECT_TRUE(Bar().GetPointData(x, y, l, t));
        return {l, t};
    }
    // Bands are XOR segments, so a segment drawn and then erased does not count. A true result
    // means that a band in this colour is still visible on the overlay.
    bool Bands(platform::ColorRef pen) {
        return !testsupport::XorSegmentsShown(host.overlay, pen).empty();
    }
    // The sign of the steps gives the direction: one step up adds 1 to a force and one step down
    // takes 1 away. Without a modifier the longitudinal force changes, with Shift or Ctrl the
    // transverse one.
    void Wheel(int steps, bool shift = false, bool control = false) {
        s_ViewInput in = At(200, 150, shift, control);
        in.wheelSteps = steps;
        ViewMouseWheel(host, in);
    }

    // Owned by the data set's list; this pointer is good until TearDown deletes the lines.
    Cpp_ReinforcementLine* line = nullptr;
    LengthOnly dialogs;
    testsupport::FakePromptBar promptBar;
};

// ---------------------------------------------------------------------------------------------
// Adding a point at an end

TEST_F(ReinforcementPointToolsTest, APointIsAddedAfterTheLastOrBeforeTheFirstWithTheBarsForces) {
    // The point number decides the side: 3 is the last point, so the new one is appended, and 1 is
    // the first, so the new one goes in front of it.
    struct Case {
        int end;
        bool typed;
        std::vector<Values> expected;
    };
    const Case cases[] = {
        // A click at pixel (350, 120) is world (350, 180).
        {3, false, {{100, 100, 10, 2}, {200, 100, 30, 6}, {300, 150, 20, 4}, {350, 180, 40, 8}}},
        {1, false, {{350, 180, 40, 8}, {100, 100, 10, 2}, {200, 100, 30, 6}, {300, 150, 20, 4}}},
        // Enter takes the bar's x and y.
        {1, true, {{50, 60, 40, 8}, {100, 100, 10, 2}, {200, 100, 30, 6}, {300, 150, 20, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "end " << c.end << (c.typed ? " typed" : ""));
        // Every case needs the line of three points again, because the one before has added a
        // fourth.
        SetUp();
        Select(SEL_REINFORCEMENT_POINT, c.end);
        ASSERT_TRUE(StartAddPointAtEnd(Tools()));
        EXPECT_EQ(GetCursorMode(), CursorModeAddPointReinforcementLine);
        EXPECT_EQ(promptBar.text,
                  "Place cursor at point being inserted and left-click or type coordinates and "
                  "press enter key; Escape to cancel");
        // The bar holds both a place and the forces 40 and 8. A click takes the forces from here
        // but its own place; Enter takes the place (50, 60) as well, even though the cursor has
        // moved to (350, 120) in the meantime.
        Bar().SetPointData(50, 60, 40, 8);
        Move(350, 120);
        EXPECT_TRUE(Bands(kReinforcementBandGreen));
        if (c.typed) {
            bool redraw = false;
            EnterKey(host, redraw);
        } else {
            Click(350, 120);
        }
        EXPECT_EQ(Points(), c.expected);
        ExpectBackLinks();
        // The numbers follow the order along the line. A point put in front becomes number 1 and
        // the old points move up by one.
        EXPECT_EQ(testsupport::LinePointNumbers(*line), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        EXPECT_FALSE(Bands(kReinforcementBandGreen));
        EXPECT_EQ(host.dataChanges, std::vector<int>{0});  // the document is modified
        TearDown();
        // The host's list and the overlay collect over the whole test. Without clearing them the
        // next case would count this one's change and this one's bands.
        host.dataChanges.clear();
        host.overlay.Clear();
    }
}

// A new end point needs a free end, so a point with a neighbour on both sides starts no step.
// Escape during a real step has to erase the band and leave both the line and the document's state
// alone.
TEST_F(ReinforcementPointToolsTest, AddingAtAMiddlePointStartsNothingAndEscapeAddsNothing) {
    Select(SEL_REINFORCEMENT_POINT, 2);
    StartAddPointAtEnd(Tools());
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    GetCurrentSelection().Clear();
    Select(SEL_REINFORCEMENT_POINT, 3);
    StartAddPointAtEnd(Tools());
    Move(350, 120);
    Key(ViewKeyEscape);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_FALSE(Bands(kReinforcementBandGreen));
    EXPECT_EQ(Points().size(), 3u);
    EXPECT_TRUE(host.dataChanges.empty());
}

// ---------------------------------------------------------------------------------------------
// Inserting a point

TEST_F(ReinforcementPointToolsTest, InsertingOffersTheMeanForcesAndLinksThePointBothWays) {
    // Interval 2 is the segment from the second point to the third. Their forces are (30, 6) and
    // (20, 4), so the bar offers the means (30 + 20) / 2 = 25 and (6 + 4) / 2 = 5.
    Select(SEL_REINFORCEMENT_INTERVAL, 2);
    ASSERT_TRUE(StartInsertPoint(Tools()));
    EXPECT_EQ(GetCursorMode(), CursorModeInsertReinforcementPoint);
    EXPECT_EQ(promptBar.text, "Place cursor at point being inserted and left-click.");
    EXPECT_EQ(BarForces(), std::pair(25.0, 5.0));
    Move(250, 150);
    EXPECT_TRUE(Bands(kReinforcementBandGreen));
    // The wheel changes the forces in the bar only while wheel editing is on. One step up makes 25
    // into 26, and one down with Shift makes 5 into 4; the click then stores the bar's values, not
    // the means.
    host.wheelEditing = true;
    Wheel(1);         // the bar's longitudinal force
    Wheel(-1, true);  // Shift: the transverse force
    EXPECT_EQ(BarForces(), std::pair(26.0, 4.0));
    Click(250, 150);
    EXPECT_EQ(Points(),
              (std::vector<Values>{
                  {100, 100, 10, 2}, {200, 100, 30, 6}, {250, 150, 26, 4}, {300, 150, 20, 4}}));
    ExpectBackLinks();
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_FALSE(Bands(kReinforcementBandGreen));
    // The selected segment has been divided in two by the new point, and the selection is left
    // empty.
    EXPECT_TRUE(GetCurrentSelection().IsEmpty());
    EXPECT_EQ(host.dataChanges, std::vector<int>{0});
}

// Both keys abandon the insert. The bands have to go with the step, and since the selection
// survives it, the loop clears it before selecting again.
TEST_F(ReinforcementPointToolsTest, EscapeOrBackspaceEndsTheInsertWithoutAPoint) {
    for (int key : {ViewKeyEscape, ViewKeyBackspace}) {
        Select(SEL_REINFORCEMENT_INTERVAL, 1);
        StartInsertPoint(Tools());
        Move(150, 150);
        Key(key);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        EXPECT_FALSE(Bands(kReinforcementBandGreen));
        EXPECT_EQ(Points().size(), 3u);
        GetCurrentSelection().Clear();
    }
    EXPECT_TRUE(host.dataChanges.empty());
}

// A bar field that holds no number: the field's message, and neither the insert nor the typed
// values change the line.
TEST_F(ReinforcementPointToolsTest, ABarFieldWithoutANumberChangesNothing) {
    Select(SEL_REINFORCEMENT_INTERVAL, 1);
    StartInsertPoint(Tools());
    // The text replaces the mean force that the start of the step has offered, so the click has no
    // valid force to store.
    Bar().Controls().SetText(CmDialogBarReinforcementTool::IdLongForce, "abc");
    Move(150, 150);
    Move(160, 150);
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());  // moving says nothing
    // The click is the moment when the values are needed, so the message comes here, once. The
    // step ends with it: no cursor mode and no band remain, and the line has no new point.
    Click(160, 150);
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "ERROR");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text,
              "Enter a number. The decimal separator is a point (1.5, not 1,5).");
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_FALSE(Bands(kReinforcementBandGreen));
    GetCurrentSelection().Clear();

    Select(SEL_REINFORCEMENT_POINT, 2);
    // SetPointData fills every field, so the bad text must be written after it. The x and y are
    // valid and differ from the point's (200, 100), which shows that one bad field holds back the
    // good ones too.
    Bar().SetPointData(250, 50, 30, 6);
    Bar().Controls().SetText(CmDialogBarReinforcementTool::IdTransForce, "x");
    bool redraw = false;
    EnterKey(host, redraw);
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 2u);
    EXPECT_EQ(fakes.messageBoxes.requests[1].text,
              "Enter a number. The decimal separator is a point (1.5, not 1,5).");
    EXPECT_EQ(Points(),
              (std::vector<Values>{{100, 100, 10, 2}, {200, 100, 30, 6}, {300, 150, 20, 4}}));
    EXPECT_TRUE(host.dataChanges.empty());
}

// ---------------------------------------------------------------------------------------------
// Dragging a point

TEST_F(ReinforcementPointToolsTest, ADraggedPointKeepsItsForcesAndEscapeLeavesItWhereItWas) {
    Select(SEL_REINFORCEMENT_POINT, 2);
    // The pixel (200, 200) is the second point itself, world (200, 100). A selected point has its
    // place as the value to change, so the command starts a drag.
    ASSERT_TRUE(ChangeValueOfSelection(Tools(), 200, 200));
    EXPECT_EQ(GetCursorMode(), CursorModeDragReinforcementPoint);
    EXPECT_EQ(promptBar.text, "\"Drag\" point to new location and left-click.");
    Move(220, 180);
    // Moving only draws bands; the point itself is changed when it is dropped. Escape thus has
    // just the bands to remove, and x is still 200.
    Key(ViewKeyEscape);
    EXPECT_FALSE(Bands(kReinforcementBandGrey));
    EXPECT_EQ(std::get<0>(Points()[1]), 200);
    EXPECT_TRUE(host.dataChanges.empty());

    ChangeValueOfSelection(Tools(), 200, 200);
    // Two moves make the step erase the band of the first before it draws that of the second. A
    // band left behind at (210, 190) would show in the check after the click.
    Move(210, 190);
    Move(220, 180);
    EXPECT_TRUE(Bands(kReinforcementBandGrey));
    Click(220, 180);
    // The drop at pixel (220, 180) is world (220, 120). The forces 30 and 6 belong to the point
    // and go with it.
    EXPECT_EQ(Points()[1], Values(220, 120, 30, 6));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_FALSE(Bands(kReinforcementBandGrey));
    EXPECT_EQ(host.dataChanges, std::vector<int>{0});
    // Enter drops at the bar's point.
    ChangeValueOfSelection(Tools(), 220, 180);
    Bar().SetPoint(230, 90);
    bool redraw = false;
    EnterKey(host, redraw);
    EXPECT_EQ(Points()[1], Values(230, 90, 30, 6));
}

// Painting the view wipes what was drawn on it, so the step has to be able to draw its bands from
// its own state. The new context stands for the freshly painted view, and each band must be in it
// once, since a second XOR drawing would remove it.
TEST_F(ReinforcementPointToolsTest, ARepaintDuringAStepDrawsItsBandsAgain) {
    Select(SEL_REINFORCEMENT_INTERVAL, 1);
    StartInsertPoint(Tools());
    Move(150, 150);
    platform::RecordingDeviceContext dc;
    FindTool<ReinforcementTool>(AllTools()).DrawToolFeedbackC(Tools(), dc);
    // Two bands, through the cursor point (150, 150).
    EXPECT_EQ(testsupport::XorSegmentsShown(dc, kReinforcementBandGreen)
                  .count(testsupport::SegmentKey(100, 200, 150, 150)),
              1u);
    EXPECT_EQ(testsupport::XorSegmentsShown(dc, kReinforcementBandGreen)
                  .count(testsupport::SegmentKey(150, 150, 200, 200)),
              1u);
    // Drawing the feedback is no input: the insert goes on afterwards.
    EXPECT_EQ(GetCursorMode(), CursorModeInsertReinforcementPoint);
}

// Alt held while the view is painted again puts the cursor point of the drag and insert steps
// on the snap grid even with snapping off.
TEST_F(ReinforcementPointToolsTest, AltHeldDuringARepaintSnapsTheDragAndInsertBandsToTheGrid) {
    // The grid settings are shared by all views and tests, so the last line of this test puts them
    // back. Snapping is off so that Alt alone can cause it.
    s_GridSettingsType grid = Cpp_GraphicGrid::CurrentSettings();
    grid.spacing = 10.0;
    grid.snap = false;
    ASSERT_TRUE(Cpp_GraphicGrid::ApplySettings(grid));

    struct Step {
        // The two steps draw their feedback through different methods of the tool, the insert
        // through DrawToolFeedbackC and the drag through DrawToolFeedbackB, so each row brings its
        // own call and pen.
        int kind, point;
        void (*repaint)(const ToolContext&, platform::DeviceContext&);
        platform::ColorRef pen;
    };
    const Step steps[] = {
        {SEL_REINFORCEMENT_INTERVAL, 1,
         [](const ToolContext& context, platform::DeviceContext& dc) {
             FindTool<ReinforcementTool>(AllTools()).DrawToolFeedbackC(context, dc);
         },
         kReinforcementBandGreen},
        {SEL_REINFORCEMENT_POINT, 2,
         [](const ToolContext& context, platform::DeviceContext& dc) {
             FindTool<ReinforcementTool>(AllTools()).DrawToolFeedbackB(context, dc);
         },
         kReinforcementBandGrey}};
    for (const Step& step : steps) {
        // The run without Alt is the control: it shows that the cursor point is left at (153, 147)
        // when nothing asks for snapping.
        for (const bool alt : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << step.kind << ", Alt " << alt);
            GetCurrentSelection().Clear();
            Select(step.kind, step.point);
            if (step.kind == SEL_REINFORCEMENT_INTERVAL)
                StartInsertPoint(Tools());
            else
                ChangeValueOfSelection(Tools(), 200, 200);
            Move(153, 147);  // world (153, 153); on the grid (150, 150)
            // Alt goes down after the move, so the repaint itself has to look at the key. A
            // position remembered from the move would still be (153, 147).
            fakes.keyboard.alt = alt;
            platform::RecordingDeviceContext dc;
            step.repaint(Tools(), dc);
            const int at = alt ? 150 : 153, atY = alt ? 150 : 147;
            // Both steps have a band from the first point, pixel (100, 200), to the cursor: in the
            // insert it is the first half of the segment, in the drag the segment that ends at the
            // moved point.
            EXPECT_EQ(testsupport::XorSegmentsShown(dc, step.pen)
                          .count(testsupport::SegmentKey(100, 200, at, atY)),
                      1u);
            // The key is released before the step ends, so that the Escape and the next round see
            // a plain keyboard.
            fakes.keyboard.alt = false;
            Key(ViewKeyEscape);
        }
    }
    Cpp_GraphicGrid::Reset();
}

// ---------------------------------------------------------------------------------------------
// Typed values and the wheel on a selected point

TEST_F(ReinforcementPointToolsTest, TypedValuesMoveRevalueOrRenumber) {
    struct Case {
        const char* name;
        int number;
        Values typed;
        Values expected;
        int expectedNumber;
        bool changed;
    };
    // The line starts as number 1 and its second point as (200, 100, 30, 6). Each row changes a
    // different part of that, and the last types the same values again, which must not mark the
    // document.
    const Case cases[] = {
        {"forces kept: the point moves", 1, {210, 90, 30, 6}, {210, 90, 30, 6}, 1, true},
        {"a force changed: all values", 1, {210, 90, 500, 6}, {210, 90, 500, 6}, 1, true},
        {"only the number", 5, {200, 100, 30, 6}, {200, 100, 30, 6}, 5, true},
        {"nothing changed", 1, {200, 100, 30, 6}, {200, 100, 30, 6}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Select(SEL_REINFORCEMENT_POINT, 2);
        Bar().SetLineNumber(c.number);
        // The bar is filled with all the values, as it would stand after typing, and Enter has to
        // find out by comparison what is different.
        const auto [x, y, l, t] = c.typed;
        Bar().SetPointData(x, y, l, t);
        bool redraw = false;
        EnterKey(host, redraw);
        EXPECT_EQ(Points()[1], c.expected);
        EXPECT_EQ(line->GetNumber(), c.expectedNumber);
        // One Enter gives at most one mark, even where place and force change together. The
        // largest force checked next is 500 in the second row and 30, the point's own, in the
        // others.
        EXPECT_EQ(host.dataChanges.size(), c.changed ? 1u : 0u);
        // The largest force over the data sets sets the scale.
        EXPECT_EQ(Cpp_ReinforcementLineList::LargestForce(), std::max(30.0, std::get<2>(c.typed)));
        TearDown();
        host.dataChanges.clear();
    }
}

// With wheel editing off the first step must do nothing. Once it is on, a step up makes 30 into 31
// and a step down with Ctrl makes 6 into 5, in the point and in the bar alike, while the
// neighbouring point keeps its forces.
TEST_F(ReinforcementPointToolsTest, TheWheelOnASelectedPointChangesOneForceOnlyWithWheelEditing) {
    Select(SEL_REINFORCEMENT_POINT, 2);
    Wheel(1);
    EXPECT_EQ(Points()[1], Values(200, 100, 30, 6));  // wheel editing off
    host.wheelEditing = true;
    Wheel(1);
    Wheel(-1, false, true);  // Ctrl: the transverse force
    EXPECT_EQ(Points()[1], Values(200, 100, 31, 5));
    EXPECT_EQ(BarForces(), std::pair(31.0, 5.0));
    EXPECT_EQ(Points()[0], Values(100, 100, 10, 2));
}

// ---------------------------------------------------------------------------------------------
// The line editing tools on a reinforcement segment or point

TEST_F(ReinforcementPointToolsTest, TheLineEditingToolsStartOnReinforcementItems) {
    // The start functions take different arguments, so each row wraps its call in a lambda of one
    // common form. The mode is the one in which the tool waits for the user's next choice.
    struct Case {
        const char* name;
        int kind;
        int point;
        bool (*start)(const ToolContext& context);
        int mode;
    };
    const Case cases[] = {
        {"length", SEL_REINFORCEMENT_INTERVAL, 1,
         [](const ToolContext& t) { return StartChangeSegmentLength(t); },
         CursorModeChangeSegmentLength},
        {"slope", SEL_REINFORCEMENT_INTERVAL, 1,
         [](const ToolContext& t) { return StartChangeSegmentSlope(t); },
         CursorModeChangeSegmentSlope},
        {"extend", SEL_REINFORCEMENT_POINT, 3,
         [](const ToolContext& t) { return ExtendToLine(t, false); }, CursorModeExtendChooseTarget},
        {"parallel", SEL_REINFORCEMENT_INTERVAL, 2,
         [](const ToolContext& t) { return MakeParallelOrPerpendicular(t, true); },
         CursorModeMakeParallelChooseLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.kind, c.point);
        EXPECT_TRUE(c.start(Tools()));
        EXPECT_EQ(GetCursorMode(), c.mode);
        // A tool that refused the item would say so in the status line, so the text is checked
        // besides the result and the mode.
        EXPECT_EQ(Status().find("not available"), std::string::npos);
        Key(ViewKeyEscape);
        // The mode is also set by hand, so each case begins with no step whatever stage Escape has
        // left.
        SetCursorMode(CursorModeNone);
        GetCurrentSelection().Clear();
    }
}

TEST_F(ReinforcementPointToolsTest, AChangedSegmentLengthKeepsTheForcesAndRedrawsTheView) {
    // The first segment runs from (100, 100) to (200, 100) and is 100 long. The dialog answers 50
    // when the command starts; the click then chooses which end moves.
    Select(SEL_REINFORCEMENT_INTERVAL, 1);
    dialogs.length = 50;
    StartChangeSegmentLength(Tools());
    bool redraw = false;
    // The press is sent straight to the input function because the test wants its redraw flag.
    // Pixel (200, 200) is the second point, which goes to 100 + 50 = 150 while the first stays.
    ViewLButtonDown(host, At(200, 200), redraw);  // the second end moves
    EXPECT_EQ(Points()[1], Values(150, 100, 30, 6));
    EXPECT_TRUE(redraw);  // the force diagrams follow
    EXPECT_EQ(host.dataChanges, std::vector<int>{0});
}

// "Split Line at Segment" on a reinforcement interval has nothing to split: a click ends the
// step with the line whole and the selection empty; so does Enter; Escape keeps the selection.
TEST_F(ReinforcementPointToolsTest, SplittingAReinforcementIntervalEndsWithTheLineWhole) {
    // Way 0 clicks on the segment, way 1 presses Enter and way 2 escapes. Each has to end the step
    // without marking the document.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Select(SEL_REINFORCEMENT_INTERVAL, 1);
        ASSERT_TRUE(SplitLineAtSegment(Tools(), false));
        EXPECT_EQ(GetCursorMode(), CursorModeSplitReinforcementLine);
        bool redraw = false;
        if (way == 0) Click(150, 200);
        if (way == 1) EnterKey(host, redraw);
        if (way == 2) Key(ViewKeyEscape);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        // The click and Enter complete the step and empty the selection, while Escape calls it off
        // and leaves the interval selected, so it is cleared below before the next round.
        EXPECT_EQ(GetCurrentSelection().IsEmpty(), way != 2);
        EXPECT_EQ(Lines().Count(), 1);
        EXPECT_EQ(Points().size(), 3u);
        EXPECT_EQ(Status().find("not available"), std::string::npos);
        GetCurrentSelection().Clear();
    }
    EXPECT_TRUE(host.dataChanges.empty());
}

// The tools reset (a document opened, the stage changed) during a point step on a selected line:
// the step is dropped, the line keeps its points, and a repaint draws no band of it.
TEST_F(ReinforcementPointToolsTest, ResettingTheToolsDropsAPointStep) {
    Select(SEL_REINFORCEMENT_INTERVAL, 1);
    StartInsertPoint(Tools());
    Move(150, 150);
    // Confirms that a step is running, since otherwise the checks after the reset would pass
    // without having shown anything.
    ASSERT_TRUE(FindTool<ReinforcementTool>(AllTools()).IsPointStepRunning());
    ToolContext context(&host);
    ResetTools(context);
    EXPECT_FALSE(FindTool<ReinforcementTool>(AllTools()).IsPointStepRunning());
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    // The overlay still has the records of the move, so the feedback is drawn into a new context.
    // The interval is still a valid item of the line, and yet no record may appear, because the
    // step that owned the bands is gone.
    platform::RecordingDeviceContext dc;
    FindTool<ReinforcementTool>(AllTools()).DrawToolFeedbackC(Tools(), dc);
    EXPECT_TRUE(dc.Records().empty());
}

}  // namespace
