// Splitting profile and piezometric lines at a point or on a segment, with scripted answers of
// the split windows: which line keeps which points, numbers, materials, descriptions and unit
// weights; the split tool's band and splitter line; Cancel leaving the line whole.

#include "core/cursor_mode.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/base/line_editing_dialogs.h"
#include "editing/drawn_figures.h"
#include "editing/input/line_point_tools.h"
#include "editing/tools/piezometric_tool.h"
#include "editing/tools/profile_tool.h"
#include "editing/view_input_fixture.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "porepressure/piezometric_line.h"
#include "profile/profile_line.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Points = testsupport::LinePointList;

// Takes the common Cpp_Line, so the same two helpers read profile, piezometric and construction
// lines.
Points SplitPointsOf(const Cpp_Line& line) { return testsupport::LinePoints(line); }
std::vector<int> SplitNumbersOf(const Cpp_Line& line) {
    return testsupport::LinePointNumbers(line);
}

// Answers the split windows as told (nothing: Cancel) and keeps what they were shown.
class SplitDialogs final : public LineEditingDialogs {
public:
    // The length, slope, distance and value windows answer false, as if cancelled, because
    // splitting is driven only by the two split windows below.
    bool EnterLength(double&) override { return false; }
    bool EnterSlope(int&, double&, int&) override { return false; }
    bool EnterMoveDistance(const std::string&, const std::string&, double&) override {
        return false;
    }
    bool EditValue(const std::string&, const s_EditValuePlacement&, double&) override {
        return false;
    }
    // The argument carries data both ways: it comes in holding the values the window would offer
    // and goes out holding the user's choice. The offer is copied before anything else, so a
    // cancelled window is recorded too and the answer cannot overwrite what was shown.
    bool ProfileSplit(s_ProfileSplitInformation& information) override {
        profileShown = information;
        if (!profileAnswer) return false;
        information = *profileAnswer;
        return true;
    }
    bool PiezometricSplit(s_PiezometricSplitInformation& information) override {
        piezometricShown = information;
        if (!piezometricAnswer) return false;
        information = *piezometricAnswer;
        return true;
    }
    // An empty optional stands for Cancel. Each test starts with both empty, since the fixture is
    // built anew, and an answer once set serves every later split until it is replaced or reset.
    std::optional<s_ProfileSplitInformation> profileAnswer;
    std::optional<s_PiezometricSplitInformation> piezometricAnswer;
    s_ProfileSplitInformation profileShown;
    s_PiezometricSplitInformation piezometricShown;
};

// Installs the scripted windows for the length of one test and gives access to the lines of the
// current data set. The tests call the split directly at an existing point, or start the line tool
// and feed it mouse and key input.
class LineSplitTest : public ViewInputTest {
protected:
    void SetUp() override {
        ViewInputTest::SetUp();
        host.editMode = EditModeSelect;
        // The slot gets the address of a fixture member, so TearDown has to empty it before the
        // fixture is destroyed.
        LineEditingDialogsSlot().Set(&dialogs);
    }
    void TearDown() override { LineEditingDialogsSlot().Reset(); }

    Cpp_ProfileLineList& Profiles() { return Cpp_Kliven4Data::CurrentDataSet()->ProfileLines(); }
    // Piezometric lines are kept per stage, unlike the profile lines above, so the list is taken
    // for the stage that is current at the call.
    Cpp_PiezometricLineList& Piezometric() {
        return *Cpp_Kliven4Data::CurrentDataSet()->PiezometricLines(
            Cpp_Kliven4DataSet::CurrentStage());
    }
    // Profile lines 1 to 4 of materials 1 to 4; line 3 runs (0, 0), (10, 0), (20, 0).
    Cpp_ProfileLine* FourProfileLines() {
        Cpp_ProfileLine* three = nullptr;
        for (int n = 1; n <= 4; ++n) {
            Cpp_ProfileLine* line = Profiles().CreateLine(n, n, "line " + std::to_string(n));
            if (n == 3) {
                three = line;
                continue;
            }
            line->AddPoint(0, 100 + n);
            line->AddPoint(100, 100 + n);
        }
        return three;
    }
    static s_ProfileSplitInformation ProfileAnswer(int choice, int typed, bool left,
                                                   const std::string& description) {
        s_ProfileSplitInformation a;
        a.materialChoice = choice;
        a.newMaterial = typed;
        a.leftPortionNew = left;
        a.description = description;
        return a;
    }

    SplitDialogs dialogs;
};

TEST_F(LineSplitTest, AProfileLineSplitAtAPointGetsTheChosenMaterialAndPortion) {
    struct Case {
        const char* what;
        std::optional<s_ProfileSplitInformation> answer;
        // Line 3 and line 5 after the split: points, material, description (none: no line 5).
        Points three;
        int materialOfThree;
        std::string descriptionOfThree;
        Points five;
        int materialOfFive;
        std::string descriptionOfFive;
    };
    // The split point (10, 0) stands in both halves, so the two lines still meet after the split
    // and three points become two and two.
    const Points left{{0, 0}, {10, 0}}, right{{10, 0}, {20, 0}}, whole{{0, 0}, {10, 0}, {20, 0}};
    const Case cases[] = {
        {"cancel", std::nullopt, whole, 3, "line 3", {}, 0, ""},
        {"a new material, the right portion", ProfileAnswer(1, 7, false, "new"), left, 3, "line 3",
         right, 5, "new"},
        {"the same material", ProfileAnswer(0, 7, false, "new"), left, 3, "line 3", right, 3,
         "new"},
        {"a material typed, description emptied", ProfileAnswer(2, 7, false, ""), left, 3, "line 3",
         right, 7, "Profile line number 5"},
        {"the left portion", ProfileAnswer(1, 7, true, "new"), right, 3, "line 3", left, 5, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Profiles().Clear();
        Cpp_ProfileLine* three = FourProfileLines();
        three->AddPoint(0, 0);
        three->AddPoint(10, 0);
        three->AddPoint(20, 0);
        dialogs.profileAnswer = c.answer;
        // The second point, (10, 0), is the split point. The result tells whether the split was
        // carried out, so it is false only for the cancelled case.
        EXPECT_EQ(
            ProfileTool::SplitLineAtPoint(&host, Profiles(), three, three->FirstPoint()->Next()),
            c.answer.has_value());
        // The window was offered material 5, the next free number's description, the right
        // portion and a new material.
        EXPECT_EQ(dialogs.profileShown.splitLineMaterial, 3);
        EXPECT_EQ(dialogs.profileShown.newMaterial, 5);
        EXPECT_EQ(dialogs.profileShown.materialChoice, 1);
        EXPECT_FALSE(dialogs.profileShown.leftPortionNew);
        EXPECT_EQ(dialogs.profileShown.description, "Profile line number 5");

        const Cpp_ProfileLine* now3 = Profiles().FindProfileLine(3);
        ASSERT_NE(now3, nullptr);
        EXPECT_EQ(SplitPointsOf(*now3), c.three);
        EXPECT_EQ(now3->GetMaterialNumber(), c.materialOfThree);
        EXPECT_EQ(now3->Description(), c.descriptionOfThree);
        const Cpp_ProfileLine* now5 = Profiles().FindProfileLine(5);
        if (c.five.empty()) {
            EXPECT_EQ(now5, nullptr);
            continue;
        }
        ASSERT_NE(now5, nullptr);
        EXPECT_EQ(SplitPointsOf(*now5), c.five);
        // Points are numbered from 1 in each part, so the right half does not carry on with the
        // numbers 2 and 3 it had in the whole line.
        EXPECT_EQ(SplitNumbersOf(*now5), (std::vector<int>{1, 2}));
        EXPECT_EQ(SplitNumbersOf(*now3), (std::vector<int>{1, 2}));
        EXPECT_EQ(now5->GetMaterialNumber(), c.materialOfFive);
        EXPECT_EQ(now5->Description(), c.descriptionOfFive);
    }
}

TEST_F(LineSplitTest, APiezometricLineSplitKeepsItsUnitWeightInBothParts) {
    struct Case {
        bool left;
        std::string description;
        // The new line is number 2 and the original stays number 1, so the choice of portion
        // decides which number lies on which side: with the left portion new, the left part is 2
        // and the right part is still 1, "water".
        int numberOfLeftPart, numberOfRightPart;
        std::string descriptionOfRightPart;
    };
    const Case cases[] = {
        {false, "renamed", 1, 2, "renamed"},
        {true, "", 2, 1, "water"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        Piezometric().Clear();
        Cpp_PiezometricLine* line = Piezometric().CreateLine(1, 62.4, "water");
        line->AddPoint(0, 0);
        line->AddPoint(10, 0);
        line->AddPoint(20, 0);
        s_PiezometricSplitInformation answer;
        answer.leftPortionNew = c.left;
        answer.description = c.description;
        dialogs.piezometricAnswer = answer;
        ASSERT_TRUE(PiezometricTool::SplitLineAtPoint(&host, Piezometric(), line,
                                                      line->FirstPoint()->Next()));
        // The offer is the same in both cases, since it is made before the portion is chosen.
        EXPECT_EQ(dialogs.piezometricShown.newNumber, 2);
        EXPECT_EQ(dialogs.piezometricShown.description, "Piezometric line number 2");
        ASSERT_EQ(Piezometric().Count(), 2);
        const Cpp_PiezometricLine* leftPart = Piezometric().FindLine(c.numberOfLeftPart);
        const Cpp_PiezometricLine* rightPart = Piezometric().FindLine(c.numberOfRightPart);
        ASSERT_TRUE(leftPart && rightPart);
        EXPECT_EQ(SplitPointsOf(*leftPart), (Points{{0, 0}, {10, 0}}));
        EXPECT_EQ(SplitPointsOf(*rightPart), (Points{{10, 0}, {20, 0}}));
        EXPECT_EQ(leftPart->UnitWeight(), 62.4);
        EXPECT_EQ(rightPart->UnitWeight(), 62.4);
        EXPECT_EQ(rightPart->Description(), c.descriptionOfRightPart);
        // Here the new line is the left part and the answer's description was empty, so it falls
        // back to the numbered default text.
        if (c.left) {
            EXPECT_EQ(leftPart->Description(), "Piezometric line number 2");
        }
    }
    // At the last point the new line has that one point; Cancel changes nothing.
    Piezometric().Clear();
    Cpp_PiezometricLine* line = Piezometric().CreateLine(1, 62.4, "water");
    line->AddPoint(0, 0);
    line->AddPoint(10, 0);
    // An empty answer cancels the window, so the call returns false and no second line appears.
    // The same untouched line is then split for real below.
    dialogs.piezometricAnswer.reset();
    EXPECT_FALSE(PiezometricTool::SplitLineAtPoint(&host, Piezometric(), line, line->LastPoint()));
    EXPECT_EQ(Piezometric().Count(), 1);
    dialogs.piezometricAnswer = s_PiezometricSplitInformation{};
    ASSERT_TRUE(PiezometricTool::SplitLineAtPoint(&host, Piezometric(), line, line->LastPoint()));
    // The portion from the split point on consists of that point alone when the split is at the
    // end, and a line of one point is accepted.
    EXPECT_EQ(SplitPointsOf(*Piezometric().FindLine(2)), (Points{{10, 0}}));
}

TEST_F(LineSplitTest, OnASegmentTheClickOrTheSplitterPlacesTheNewEndsAndCancelKeepsTheLine) {
    struct Case {
        const char* what;
        bool splitter;
        int clickX, clickY;                  // pixels; world (x, 300 - y)
        // With the band the new ends go exactly where the click was, even off the segment: pixel
        // (140, 190) is world (140, 110), though the segment lies at y = 100. With the splitter
        // the click at world (140, 150) is brought onto the segment, giving (140, 100).
        std::pair<double, double> expected;  // the split position
    };
    const Case cases[] = {
        {"band", false, 140, 190, {140, 110}},
        {"splitter", true, 140, 150, {140, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Profiles().Clear();
        Cpp_ProfileLine* line = Profiles().CreateLine(1, 1, "one");
        line->AddPoint(100, 100);
        line->AddPoint(200, 100);
        line->AddPoint(300, 150);
        dialogs.profileAnswer = ProfileAnswer(1, 0, false, "two");
        // The point passed is the start of the segment to split, here (100, 100) to (200, 100).
        // The tool is started first and the cursor mode set after it; the finished split puts the
        // mode back to none.
        ASSERT_TRUE(ProfileLineTool().StartSplitLine(Tools(), ProfileTool::GetDisplayAttributes(),
                                                     line, line->FirstPoint(), c.splitter));
        SetCursorMode(CursorModeSplitProfileLine);
        Move(c.clickX, c.clickY);
        EXPECT_TRUE(Click(c.clickX, c.clickY));
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        ASSERT_EQ(Profiles().Count(), 2);
        // The right portion was chosen as new, so the original object keeps the left one and the
        // pointer can still be used. The segment's far end (200, 100) goes to the new line, behind
        // the shared split position.
        const Points first = SplitPointsOf(*line);
        const Points second = SplitPointsOf(*Profiles().FindProfileLine(2));
        EXPECT_EQ(first, (Points{{100, 100}, c.expected}));
        EXPECT_EQ(second, (Points{c.expected, {200, 100}, {300, 150}}));
    }
    // Escape, and Cancel in the window, leave the line whole.
    Profiles().Clear();
    Cpp_ProfileLine* line = Profiles().CreateLine(1, 1, "one");
    line->AddPoint(100, 100);
    line->AddPoint(200, 100);
    ProfileLineTool().StartSplitLine(Tools(), ProfileTool::GetDisplayAttributes(), line,
                                     line->FirstPoint(), false);
    SetCursorMode(CursorModeSplitProfileLine);
    Move(150, 200);
    Key(ViewKeyEscape);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    // Escape ended the first run, so the tool and the cursor mode are both set up again. This time
    // the click reaches the window, which now answers Cancel.
    dialogs.profileAnswer.reset();
    ProfileLineTool().StartSplitLine(Tools(), ProfileTool::GetDisplayAttributes(), line,
                                     line->FirstPoint(), false);
    SetCursorMode(CursorModeSplitProfileLine);
    Click(150, 200);
    EXPECT_EQ(Profiles().Count(), 1);
    EXPECT_EQ(SplitPointsOf(*line), (Points{{100, 100}, {200, 100}}));
    // A cancelled window must also end the tool, not only leave the points alone.
    EXPECT_FALSE(LineToolRuns());
}

// A construction line split on a segment: the points from the split position on become a new
// construction line with the smallest free number; Escape leaves the line whole.
TEST_F(LineSplitTest, AConstructionLineSplitOnASegmentBecomesTwoLines) {
    // The list is cleared first because the expected count and the new line's number 2 depend on
    // it holding just the one line made here.
    Cpp_ConstructionLineList& lines = GetConstructionLineList();
    lines.Clear();
    Cpp_Line* line = lines.NewLine();
    // NewLine is given no number or material, so the test sets the line's number itself and
    // numbers the points once they are all added.
    line->SetNumber(1);
    line->AddPoint(100, 100);
    line->AddPoint(200, 100);
    line->AddPoint(300, 150);
    line->NumberPoints();
    // The profile line tool splits construction lines as well, with their own drawing attributes
    // and cursor mode. No window answer is set in this test, and an empty one would mean Cancel,
    // so the split succeeding shows that the profile split window is not consulted.
    ASSERT_TRUE(ProfileLineTool().StartSplitLine(
        Tools(), Cpp_ConstructionLineList::GetDrawAttributes(), line, line->FirstPoint(), false));
    SetCursorMode(CursorModeSplitConstructionLine);
    Move(140, 190);
    EXPECT_TRUE(Click(140, 190));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(SplitPointsOf(*line), (Points{{100, 100}, {140, 110}}));
    // LineAt counts from 0, so index 1 is the second line, whose number is 2.
    ASSERT_EQ(lines.LineAt(1)->GetNumber(), 2);
    EXPECT_EQ(SplitPointsOf(*lines.LineAt(1)), (Points{{140, 110}, {200, 100}, {300, 150}}));

    // The line already shortened by the first split is used again; its only segment now runs from
    // (100, 100) to (140, 110).
    ProfileLineTool().StartSplitLine(Tools(), Cpp_ConstructionLineList::GetDrawAttributes(), line,
                                     line->FirstPoint(), false);
    SetCursorMode(CursorModeSplitConstructionLine);
    Move(120, 200);
    Key(ViewKeyEscape);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(SplitPointsOf(*line), (Points{{100, 100}, {140, 110}}));
}

TEST_F(LineSplitTest, EnterTakesTheBarsPointExceptWithTheSplitter) {
    ShowToolBar(BarProfile, true, 1);
    Cpp_ProfileLine* line = Profiles().CreateLine(1, 1, "one");
    line->AddPoint(100, 100);
    line->AddPoint(200, 100);
    dialogs.profileAnswer = ProfileAnswer(1, 0, false, "two");
    // The bar's point lies on the segment and differs from both its ends, so the end found after
    // Enter can only have come from the bar; the mouse is not moved in this test.
    TheToolBars().profile.SetPoint(130, 100);
    ProfileLineTool().StartSplitLine(Tools(), ProfileTool::GetDisplayAttributes(), line,
                                     line->FirstPoint(), true);
    SetCursorMode(CursorModeSplitProfileLine);
    Key(ViewKeyEnter);
    EXPECT_EQ(Profiles().Count(), 1);  // nothing with the splitter
    EXPECT_EQ(GetCursorMode(), CursorModeSplitProfileLine);
    // Enter was ignored and the splitter run is still active, so it has to be ended before the
    // tool is started again with the band.
    Key(ViewKeyEscape);
    ProfileLineTool().StartSplitLine(Tools(), ProfileTool::GetDisplayAttributes(), line,
                                     line->FirstPoint(), false);
    SetCursorMode(CursorModeSplitProfileLine);
    // With the band, Enter acts as a click at the bar's point would: the window is asked, answers
    // with the right portion as new, and the original line ends at (130, 100).
    Key(ViewKeyEnter);
    ASSERT_EQ(Profiles().Count(), 2);
    EXPECT_EQ(SplitPointsOf(*line), (Points{{100, 100}, {130, 100}}));
}

}  // namespace
