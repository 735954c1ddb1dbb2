// The reinforcement entry tool driven by scripted mouse, key and wheel records through the view's
// input functions: the points and forces entered, the line added (a number in use settled in the
// duplicate-number window, so no two lines share one), the REI block written afterwards, undo,
// cancel, the wheel and the repaint after a zoom.

#include "core/cursor_mode.h"
#include "core/dialog_slot.h"
#include "core/tool_option_dialogs.h"
#include "core/units.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/reinforcement_tool.h"
#include "editing/view_input_fixture.h"
#include "graphics/graphics.h"
#include "graphics/line_list.h"
#include "graphics/prompts.h"
#include "loads/load_drawing_support.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "support/fake_services.h"

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Values = std::tuple<double, double, double, double>;

// Answers the duplicate-number window without showing it. The text shown is kept for checking, and
// a test sets choice and answer before it triggers a clash. In the cases below a choice of 1 gives
// the new line the answer as its number and -1 cancels.
class AnsweringDuplicates final : public DuplicateLineDialog {
public:
    // The new number is written whatever the choice, so a caller must look at the returned choice
    // before using it. The list of numbers is ignored and the last argument is left as it came.
    int Run(const std::string& text, const std::vector<int>&, int& newNumber, int&) override {
        message = text;
        newNumber = answer;
        return choice;
    }
    int choice = -1, answer = 0;
    std::string message;
};

// The options window and the largest-value box of the tool's first uses, answered as told.
class AnsweringOptions final : public ToolOptionDialogs {
public:
    // The force is written even when the window is refused. A tool that ignored the false result
    // would therefore pick up 400 in the third case below and fail there.
    bool Reinforcement(s_ReinforcementToolOptions& options) override {
        ++runs;
        options.maximumForce = maximumForce;
        return ok;
    }
    int runs = 0;
    double maximumForce = 0;
    bool ok = true;
};
class AnsweringLargestValue final : public Cpp_Graphics::LargestValueDialog {
public:
    // Accepts with 500 each time and keeps the label, so a test can tell both how often the box
    // opened and what it asked for.
    bool Run(const std::string& label, double& value) override {
        labels.push_back(label);
        value = 500;
        return true;
    }
    std::vector<std::string> labels;
};

// The first use asks for the largest force once, in the options window ("Max. force (for
// scaling)"), whatever that window answered; a later use without a largest force asks in its
// own box.
struct s_FirstUseCase {
    bool ok;
    double maximumForce;
    // The list's largest force after the first start; 0 means that there is still none.
    double largestAfterFirst;
    // Labels of the boxes opened by the end of the second start; empty when the first start
    // already supplied a force.
    std::vector<std::string> boxesOnSecondUse;
};

class ReinforcementToolFirstUse : public ::testing::TestWithParam<s_FirstUseCase> {
protected:
    // The scale state is shared by the whole program, so it is copied before this fixture changes
    // it. The largest force is set to 0 so that the first start has something to ask for.
    void SetUp() override {
        saved_ = loads::ReinforcementForceScale();
        loads::ReinforcementForceScale().Record(GetUnitSystem()).kind = 4;  // needs a largest
        Cpp_ReinforcementLineList::SetLargestForce(0);
        ToolOptionDialogsSlot().Set(&options);
        Cpp_Graphics::LargestValueDialogSlot().Set(&largest);
    }
    // The slots hold the addresses of this fixture's members and must be emptied before those are
    // destroyed. The scale state goes back so that later tests see the one they would have had.
    void TearDown() override {
        ToolOptionDialogsSlot().Reset();
        Cpp_Graphics::LargestValueDialogSlot().Reset();
        loads::ReinforcementForceScale() = saved_;
    }
    testsupport::FakeServices fakes;
    AnsweringOptions options;
    AnsweringLargestValue largest;

private:
    loads::s_ArrowScaleState saved_;
};

TEST_P(ReinforcementToolFirstUse, AsksForTheLargestForceOnce) {
    const s_FirstUseCase& c = GetParam();
    options.ok = c.ok;
    options.maximumForce = c.maximumForce;
    // There is no view here: starting the tool has to get through its questions without one.
    const ToolContext context(nullptr);
    FindTool<ReinforcementTool>(AllTools()).StartEntryTool(context);
    EXPECT_EQ(options.runs, 1);
    // The box must stay shut on the first start even when the options window left the largest
    // force at 0, or the user would be asked twice in a row.
    EXPECT_TRUE(largest.labels.empty());
    EXPECT_EQ(Cpp_ReinforcementLineList::LargestForce(), c.largestAfterFirst);
    FindTool<ReinforcementTool>(AllTools()).StartEntryTool(context);
    EXPECT_EQ(options.runs, 1);
    EXPECT_EQ(largest.labels, c.boxesOnSecondUse);
}

// In the second case the window is accepted with 0, which counts as no largest force. In the third
// it is refused, so its 400 is dropped. Both leave 0 after the first start, and the second start
// opens the box once.
INSTANTIATE_TEST_SUITE_P(
    OptionsAnswers, ReinforcementToolFirstUse,
    ::testing::Values(
        s_FirstUseCase{true, 400, 400, {}},
        s_FirstUseCase{true, 0, 0, {"Largest value for reinforcement force (lbs/ft)"}},
        s_FirstUseCase{false, 400, 0, {"Largest value for reinforcement force (lbs/ft)"}}));

class ReinforcementToolTest : public ViewInputTest {
protected:
    // The tool starts last, once the edit mode, the bar, the duplicate window and the prompt bar
    // are in place, so each test can begin with its first point click.
    void SetUp() override {
        ViewInputTest::SetUp();
        host.editMode = EditModeReinforcement;
        ResetToolBars();
        ShowToolBar(BarReinforcement, true, 1);
        DuplicateLineDialogSlot().Set(&duplicates);
        platform::Services().SetPromptBar(&promptBar);
        FindTool<ReinforcementTool>(AllTools()).StartEntryTool(ToolContext(&host));
    }
    // The tool and the current data set outlive a test. An entry still running is ended with
    // Escape and the lines are deleted, or the next test would begin with leftover points and
    // numbers. The fakes are unhooked last, as ending the entry may still reach them.
    void TearDown() override {
        if (FindTool<ReinforcementTool>(AllTools()).IsEnteringPoints()) Key(ViewKeyEscape);
        Lines().DeleteAllLines();
        DuplicateLineDialogSlot().Reset();
        platform::Services().SetPromptBar(nullptr);
    }
    static Cpp_ReinforcementLineList& Lines() {
        return *Cpp_Kliven4Data::CurrentDataSet()->ReinforcementLines();
    }
    static CmDialogBarReinforcementTool& Bar() { return TheToolBars().reinforcement; }
    static void SetForces(double longitudinal, double transverse) {
        Bar().SetForces(longitudinal, transverse);
    }
    // Tuples compare with ==, so one assertion checks a whole line: x, y, longitudinal force,
    // transverse force, in the order of entry.
    static std::vector<Values> PointsOf(const Cpp_ReinforcementLine& line) {
        std::vector<s_ReinforcementLinePtType> points;
        line.CopyPointsToArray(points);
        std::vector<Values> values;
        for (const auto& p : points)
            values.emplace_back(p.x, p.y, p.longitudinalForce, p.transverseForce);
        return values;
    }
    // Numbers come in list order, not sorted, so an expected {1, 7} also says that the new line
    // stands after the old one.
    static std::vector<int> Numbers() {
        std::vector<int> numbers;
        for (int i = 0; i < Lines().Count(); ++i)
            numbers.push_back(Lines().ReinforcementLineAt(i)->GetNumber());
        return numbers;
    }
    // Goes straight to the list, past the tool and its duplicate check. It gets two points, the
    // fewest the tool itself accepts for a line.
    void AddExistingLine(int number) {
        Cpp_ReinforcementLine* line = Lines().AddNewLine(number, "old", 0.0, 1);
        line->AddPoint(0, 0, 0, 0);
        line->AddPoint(10, 0, 0, 0);
    }
    void Wheel(int steps, bool shift) {
        s_ViewInput in = At(200, 150, shift);
        in.wheelSteps = steps;
        ViewMouseWheel(host, in);
    }
    // Uses EXPECT because ASSERT can't be used in a function that returns a value; after a failed
    // read the test goes on with whatever the forces hold, 0 at the start.
    std::pair<double, double> BarForces() {
        double x = 0, y = 0, l = 0, t = 0;
        EXPECT_TRUE(Bar().GetPointData(x, y, l, t));
        return {l, t};
    }

    AnsweringDuplicates duplicates;
    testsupport::FakePromptBar promptBar;
};

// A context with a view, bars and a data set of its own: the entry draws on its view, takes the
// number and forces of its bar and adds the line to its data set; the program's stay as they were.
TEST_F(ReinforcementToolTest, ALineTakesTheViewBarAndDataSetOfItsContext) {
    FakeViewHost view;
    view.editMode = EditModeReinforcement;
    ToolDialogBars bars;
    Cpp_SelectionList selection;
    OwnDataSet sets;
    const ToolContext context(&view, bars, selection, sets);
    bars.Show(BarReinforcement, true, 1);
    // Number 1 is taken in the program's data set only. The entry below is still offered 1, which
    // shows that the number comes from the context's own set.
    AddExistingLine(1);
    FindTool<ReinforcementTool>(AllTools()).StartEntryTool(context);
    int number = 0;
    ASSERT_TRUE(bars.reinforcement.GetLineNumber(number));
    EXPECT_EQ(number, 1);
    // The program's bar gets 100 and 5, the context's bar 70 and 3, so the forces stored with the
    // points tell which bar was read.
    SetForces(100, 5);
    bars.reinforcement.SetPointData(10, 20, 70, 3);
    const std::size_t drawnOnProgramsView = host.overlay.Records().size();

    ASSERT_TRUE(FindTool<ReinforcementTool>(AllTools()).EnterPointsClick(context, 10, 20, false));
    EXPECT_TRUE(bars.reinforcement.IsFinishButtonEnabled());
    EXPECT_FALSE(Bar().IsFinishButtonEnabled());
    // False is no refusal here: (30, 20) is in the finished line below. It takes 70 and 3 again
    // because the bar was not changed in between.
    EXPECT_FALSE(FindTool<ReinforcementTool>(AllTools()).EnterPointsTool(context, 30, 20, false));
    ASSERT_TRUE(FindTool<ReinforcementTool>(AllTools()).AddLine(context));

    const Cpp_ReinforcementLineList& own = *sets.set.ReinforcementLines();
    ASSERT_EQ(own.Count(), 1);
    EXPECT_EQ(own.ReinforcementLineAt(0)->GetNumber(), 1);
    EXPECT_EQ(PointsOf(*own.ReinforcementLineAt(0)),
              (std::vector<Values>{{10, 20, 70, 3}, {30, 20, 70, 3}}));
    EXPECT_EQ(Numbers(), std::vector<int>{1});
    EXPECT_FALSE(view.overlay.Records().empty());
    EXPECT_EQ(host.overlay.Records().size(), drawnOnProgramsView);
}

TEST_F(ReinforcementToolTest, ClicksAndARightClickMakeALineThatTheReiBlockReadsBack) {
    SetForces(100, 5);
    Click(100, 200);  // world (100, 100)
    EXPECT_EQ(GetCursorMode(), CursorModeReinforcementLineEntry);
    EXPECT_TRUE(Bar().IsFinishButtonEnabled());
    EXPECT_EQ(promptBar.text,
              "Left-click or Enter key to enter points (1 pts. entered); Shift-Esc = "
              "undo; Right-click = finish; Esc = cancel.");
    // Forces are read at the click. The change reaches the second point alone, and the first keeps
    // 100 and 5.
    SetForces(50, 0);
    Click(150, 150);
    // The right click finishes without adding a point of its own: the line has two points, not
    // three. World y is 300 minus pixel y in this view, so pixel 150 gives 150.
    Right(150, 150);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_FALSE(Bar().IsFinishButtonEnabled());
    ASSERT_EQ(Lines().Count(), 1);
    const Cpp_ReinforcementLine& line = *Lines().ReinforcementLineAt(0);
    EXPECT_EQ(line.GetNumber(), 1);
    EXPECT_EQ(line.Description(), "Reinforcement Line No. 1");
    EXPECT_EQ(PointsOf(line), (std::vector<Values>{{100, 100, 100, 5}, {150, 150, 50, 0}}));
    int next = 0;
    ASSERT_TRUE(Bar().GetLineNumber(next));
    EXPECT_EQ(next, 2);

    std::FILE* file = std::tmpfile();
    ASSERT_TRUE(Lines().WriteKLIVEN4InputDataFile(file));
    std::rewind(file);
    // The block's first line is taken off before ReadInput, which is called with the file standing
    // just after it. The buffer must hold that whole line, or its rest would be read as data.
    char header[200] = {};
    ASSERT_NE(std::fgets(header, sizeof header, file), nullptr);
    Cpp_ReinforcementLineList back;
    ASSERT_TRUE(back.ReadInput(file, nullptr, false));
    std::fclose(file);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.ReinforcementLineAt(0)->Description(), "Reinforcement Line No. 1");
    EXPECT_EQ(PointsOf(*back.ReinforcementLineAt(0)), PointsOf(line));
}

TEST_F(ReinforcementToolTest, TheLastPointAgainFinishesOnlyWithUnchangedForces) {
    SetForces(10, 0);
    Click(100, 200);
    Click(150, 200);
    SetForces(20, 0);
    Click(150, 200);  // a changed force: a second point at the same place
    EXPECT_EQ(GetCursorMode(), CursorModeReinforcementLineEntry);
    Click(150, 200);  // unchanged now: finished
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    ASSERT_EQ(Lines().Count(), 1);
    // Two points share (150, 100), one with 10 and one with 20. The finishing click added nothing,
    // so there are three points and not four.
    EXPECT_EQ(PointsOf(*Lines().ReinforcementLineAt(0)),
              (std::vector<Values>{{100, 100, 10, 0}, {150, 100, 10, 0}, {150, 100, 20, 0}}));
}

TEST_F(ReinforcementToolTest, OnePointFinishedIsReportedAndTheEntryGoesOn) {
    Click(100, 200);
    Right(100, 200);
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "ERROR");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text,
              "Not enough points for reinforcement line.  Must enter at least 2 points.");
    EXPECT_EQ(GetCursorMode(), CursorModeReinforcementLineEntry);
    EXPECT_EQ(Lines().Count(), 0);
    // The refused finish kept the first point, so one more click is enough for a valid line.
    Click(120, 200);
    Right(120, 200);
    EXPECT_EQ(Lines().Count(), 1);
}

// A finished line used to take the bar's number even when a line had it, which makes a
// document the REI reader refuses.
TEST_F(ReinforcementToolTest, ANumberInUseIsSettledBeforeTheLineIsMade) {
    AddExistingLine(1);
    struct Case {
        int choice, answer;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {1, 7, {1, 7}},  // the new line takes another number
        {-1, 0, {1}},    // cancelled: the new line is dropped
    };
    for (const Case& c : cases) {
        Lines().DeleteAllLines();
        AddExistingLine(1);
        duplicates.choice = c.choice;
        duplicates.answer = c.answer;
        // The bar moves on to the next number after a line is added, so it is put back to 1 to
        // force the clash.
        Bar().SetLineNumber(1);
        Click(100, 200);
        Click(150, 200);
        Right(150, 200);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        EXPECT_EQ(duplicates.message, "Reinforcement number 1 already exists.");
        EXPECT_EQ(Numbers(), c.numbers);
    }
}

TEST_F(ReinforcementToolTest, BackspaceDeleteOrShiftEscapeTakeTheLastPointBackEscapeDropsAll) {
    // Entered points go 3, 2, 3, 2, 1 and then none. The third point is clicked again after
    // Backspace so that Delete has its own point to take back.
    Click(100, 200);
    Click(150, 200);
    Click(200, 200);
    Key(ViewKeyBackspace);
    EXPECT_EQ(FindTool<ReinforcementTool>(AllTools()).EnteredPoints().size(), 2u);
    Click(200, 200);
    Key(ViewKeyDelete);  // the Delete key: undo too
    EXPECT_EQ(FindTool<ReinforcementTool>(AllTools()).EnteredPoints().size(), 2u);
    Key(ViewKeyEscape, true);  // Shift+Escape: undo too
    EXPECT_EQ(FindTool<ReinforcementTool>(AllTools()).EnteredPoints().size(), 1u);
    Key(ViewKeyBackspace);  // the only point: the entry ends
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    // A click alone begins a new entry after the last one ended; the tool need not be started
    // again.
    Click(100, 200);
    Click(150, 200);
    Key(ViewKeyEscape);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_FALSE(Bar().IsFinishButtonEnabled());
    EXPECT_EQ(Lines().Count(), 0);
}

TEST_F(ReinforcementToolTest, TheWheelChangesTheBarsForcesOnlyWithWheelEditing) {
    SetForces(10, 5);
    Click(100, 200);
    Wheel(1, false);
    EXPECT_EQ(BarForces(), std::pair(10.0, 5.0));  // wheel editing off
    host.wheelEditing = true;
    Wheel(1, false);
    Wheel(-1, true);
    // The plain step took the longitudinal force from 10 to 11, and the step back with Shift took
    // the transverse force from 5 to 4. The wheel turn made before editing was switched on left no
    // trace.
    EXPECT_EQ(BarForces(), std::pair(11.0, 4.0));
    Key(ViewKeyEscape);
    Wheel(1, true);  // no step running: the bar's value
    EXPECT_EQ(BarForces(), std::pair(11.0, 5.0));
}

TEST_F(ReinforcementToolTest, ARepaintAfterAZoomWindowRestoresEveryEnteredPoint) {
    Click(100, 200);
    Click(150, 200);
    Move(200, 180);
    // The zoom interrupts the entry. Giving it up leaves no cursor mode, but the tool still holds
    // its two points, and the repaint below brings the entry mode back.
    StartZoomWindow(200, 180);
    Key(ViewKeyEscape);  // the zoom given up
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    platform::RecordingDeviceContext dc;
    FindTool<ReinforcementTool>(AllTools())
        .RepaintEnteredPoints(Tools(), RenderContext(dc, Cpp_Graphics::ViewMappingInUse(),
                                                     Cpp_Graphics::kOutputScreen));
    EXPECT_EQ(GetCursorMode(), CursorModeReinforcementLineEntry);
    EXPECT_FALSE(dc.Records().empty());
    // Finishing works at once after the repaint, and the two points show that neither the pointer
    // move nor the zoom added or lost one.
    Right(200, 180);
    ASSERT_EQ(Lines().Count(), 1);
    EXPECT_EQ(PointsOf(*Lines().ReinforcementLineAt(0)).size(), 2u);
}

}  // namespace
