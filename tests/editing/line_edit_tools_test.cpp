// The editing tools of a polyline (change length and slope, extend, parallel and perpendicular,
// snap and move a point) with scripted answers of their windows and clicks through the view's
// input: where the points end, what is asked, and the cursor modes between the steps.

#include "core/cursor_mode.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/base/line_editing_dialogs.h"
#include "editing/drawn_figures.h"
#include "editing/input/line_point_tools.h"
#include "editing/tools/profile_tool.h"
#include "editing/view_input_fixture.h"
#include "graphics/line.h"
#include "graphics/prompts.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "profile/profile_line.h"

#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

using Points = testsupport::LinePointList;

// Copies the points out as coordinate pairs, so a test can compare a whole line with one
// EXPECT_EQ. Positions that come out of a root or a trigonometric function go through ExpectNear
// instead.
Points PointsOf(const Cpp_Line& line) { return testsupport::LinePoints(line); }

// Answers the windows as scripted and remembers what they were shown.
class ScriptedDialogs final : public LineEditingDialogs {
public:
    // Serves in both directions. In slopes it is an answer still to be given, and ok is what the
    // window returns. In shownSlopes it records what the window was opened with, and ok is just
    // filled with true.
    struct SlopeAnswer {
        bool ok;
        int format;
        double value;
        int rule;
    };
    // The length offered is recorded before the cancel check, so it can be examined after a
    // cancelled window too. On cancel the caller's value is left as it came in.
    bool EnterLength(double& value) override {
        shownLength = value;
        if (!lengthOk) return false;
        value = length;
        return true;
    }
    // The three references carry the proposal in and the answer out, so they are recorded before
    // they are overwritten. Each opening uses up one scripted answer. With none left the window
    // counts as cancelled and the references stay untouched.
    bool EnterSlope(int& format, double& value, int& rule) override {
        shownSlopes.push_back({true, format, value, rule});
        if (slopes.empty()) return false;
        const SlopeAnswer a = slopes.front();
        slopes.pop_front();
        format = a.format;
        value = a.value;
        rule = a.rule;
        return a.ok;
    }
    // Needs no script: it is accepted each time with 2.5, a value different from the opening
    // distance of 1, so a test can tell the answer from the proposal.
    bool EnterMoveDistance(const std::string& label, const std::string& message,
                           double& distance) override {
        shownLabel = label;
        shownMessage = message;
        shownDistance = distance;
        distance = 2.5;
        return true;
    }
    // This window and the two split windows below are not scripted here, so they answer as
    // cancelled.
    bool EditValue(const std::string&, const s_EditValuePlacement&, double&) override {
        return false;
    }
    bool ProfileSplit(s_ProfileSplitInformation&) override { return false; }
    bool PiezometricSplit(s_PiezometricSplitInformation&) override { return false; }

    bool lengthOk = true;
    double length = 10.0, shownLength = 0.0;
    // Answers are taken from the front, one for each opening of the slope window. Clearing the
    // queue is how a test scripts Cancel.
    std::deque<SlopeAnswer> slopes;
    std::vector<SlopeAnswer> shownSlopes;
    std::string shownLabel, shownMessage;
    double shownDistance = 0.0;
};

// World (x, y) shows at pixel (x, 300 - y).
class LineEditToolTest : public ViewInputTest {
protected:
    // The base fixture is set up first because the host's edit mode is then changed on top of it.
    // The slot receives the address of a member of this fixture, which is why TearDown resets it
    // before that member is destroyed.
    void SetUp() override {
        ViewInputTest::SetUp();
        host.editMode = EditModeSelect;
        LineEditingDialogsSlot().Set(&dialogs);
    }
    void TearDown() override { LineEditingDialogsSlot().Reset(); }

    // Adds the line to the current data set under a number of its own, since lines is raised
    // before each use. Tests that build several lines, or one for each pass of a loop, therefore
    // never repeat a number. The points are numbered once, after the last one is in.
    Cpp_Line* Line(const Points& points) {
        Cpp_ProfileLine* line =
            Cpp_Kliven4Data::CurrentDataSet()->ProfileLines().CreateLine(++lines, 1, "line");
        for (const auto& [x, y] : points) line->AddPoint(x, y);
        line->NumberPoints();
        return line;
    }
    // A click at a world point.
    bool ClickAt(double x, double y) {
        // The view counts y downwards, so world (30, 40) becomes pixel (30, 260). Coordinates are
        // rounded to whole pixels; a test that needs a fraction such as 2.9 calls the tool's click
        // method directly.
        return Click(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(300 - y)));
    }
    // Compares each coordinate with an absolute tolerance of 1e-9. A failure is reported at the
    // lines in here, not at the caller's, so a loop over cases needs a SCOPED_TRACE to tell which
    // case it was.
    static void ExpectNear(const std::pair<double, double>& actual,
                           const std::pair<double, double>& expected) {
        EXPECT_NEAR(actual.first, expected.first, 1e-9);
        EXPECT_NEAR(actual.second, expected.second, 1e-9);
    }

    ScriptedDialogs dialogs;
    s_DrawAttributesType attributes = ProfileTool::GetDisplayAttributes();
    int lines = 0;
};

// ---------------------------------------------------------------------------------------------
// Change length.

TEST_F(LineEditToolTest, ChangeLengthMovesTheEndNearerTheClickAlongTheSegment) {
    struct Case {
        std::pair<double, double> click;
        Points expected;
    };
    // The segment has length 5 and direction (0.6, 0.8), and the new length is 10. Measured from
    // the fixed first end, the second goes to (6, 8). Measured back from the fixed second end, the
    // first goes to 3 - 6 = -3 and 4 - 8 = -4.
    const Case cases[] = {
        {{2.9, 3.9}, {{0, 0}, {6, 8}}},  // near the second end
        {{0.1, 0}, {{-3, -4}, {3, 4}}},  // near the first end
    };
    for (const Case& c : cases) {
        // A new line for each case, because the case before has already stretched its own.
        Cpp_Line* line = Line({{0, 0}, {3, 4}});
        dialogs.length = 10;
        ASSERT_TRUE(
            ProfileLineTool().StartChangeLength(Tools(), line, line->FirstPoint(), attributes));
        // The length window opens while the tool is being started, before any click. The click
        // that follows only chooses which end moves.
        EXPECT_EQ(dialogs.shownLength, 5.0);  // the length now
        EXPECT_EQ(GetCursorMode(), CursorModeChangeSegmentLength);
        EXPECT_TRUE(ProfileLineTool().ChangeLengthClick(c.click.first, c.click.second));
        const Points points = PointsOf(*line);
        ExpectNear(points[0], c.expected[0]);
        ExpectNear(points[1], c.expected[1]);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
    }
}

// The same step through the view's mouse handling instead of a direct call. The segment is 50 long
// and becomes 100, so the clicked end doubles its distance from the origin, from (30, 40) to (60,
// 80).
TEST_F(LineEditToolTest, TheViewsClickInTheLengthStepMovesTheEndAndModifiesTheDocument) {
    Cpp_Line* line = Line({{0, 0}, {30, 40}});
    dialogs.length = 100;
    ProfileLineTool().StartChangeLength(Tools(), line, line->FirstPoint(), attributes);
    EXPECT_TRUE(ClickAt(30, 40));
    ExpectNear(PointsOf(*line)[1], {60, 80});
    // The comparison is with the whole list, so the click must report one change and no more, and
    // building the line and starting the tool must report none.
    EXPECT_EQ(host.dataChanges, std::vector<int>{2});
}

TEST_F(LineEditToolTest, ChangeLengthCancelledStartsNothing) {
    Cpp_Line* line = Line({{0, 0}, {30, 40}});
    dialogs.lengthOk = false;
    EXPECT_FALSE(
        ProfileLineTool().StartChangeLength(Tools(), line, line->FirstPoint(), attributes));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    // With no step pending the click is turned down, so a click after a cancelled window cannot
    // move a point by a length left over from earlier.
    EXPECT_FALSE(ProfileLineTool().ChangeLengthClick(30, 40));
    EXPECT_EQ(PointsOf(*line), (Points{{0, 0}, {30, 40}}));
    // The last point starts no segment.
    dialogs.lengthOk = true;
    EXPECT_FALSE(ProfileLineTool().StartChangeLength(Tools(), line, line->LastPoint(), attributes));
}

// ---------------------------------------------------------------------------------------------
// Change slope.

TEST_F(LineEditToolTest, ChangeSlopeByFormatAndRule) {
    const double root2 = std::sqrt(2.0);
    struct Case {
        const char* what;
        Points segment;  // the second point moves (the click is on it)
        // As the cases use them, format 0 is an angle in degrees, 1 is dx/dy and 2 is dy/dx. Rule
        // 0 keeps the length, 1 moves the point in x only and 2 in y only.
        int format, rule;
        double value;
        std::pair<double, double> expected;
    };
    // atan2 keeps the quadrant: these two angles are about -53.13 and 126.87 degrees, although
    // dy/dx is -4/3 for both segments. The factor 180 / acos(-1) turns radians into degrees.
    const double angleShown = std::atan2(-40.0, 30.0) * 180.0 / std::acos(-1.0);
    const double angleShown2 = std::atan2(40.0, -30.0) * 180.0 / std::acos(-1.0);
    const Case cases[] = {
        {"dy/dx 0, length constant", {{0, 0}, {3, 4}}, 2, 0, 0.0, {5, 0}},
        {"dx/dy 1, length constant", {{0, 0}, {30, 40}}, 1, 0, 1.0, {50 / root2, 50 / root2}},
        {"angle 90, length constant", {{0, 0}, {30, 40}}, 0, 0, 90.0, {0, 50}},
        {"dy/dx 2, x only", {{0, 0}, {30, 40}}, 2, 1, 2.0, {20, 40}},
        {"dx/dy 0.5, y only", {{0, 0}, {30, 40}}, 1, 2, 0.5, {30, 60}},
        // The angle shown, taken with OK, keeps a segment going down or left as it is.
        {"angle shown, x only, downwards", {{0, 0}, {30, -40}}, 0, 1, angleShown, {30, -40}},
        {"angle shown, y only, leftwards", {{0, 0}, {-30, 40}}, 0, 2, angleShown2, {-30, 40}},
    };
    // How the expected points come about: with dy/dx 2 and x only, y stays 40, so dx = 40 / 2 =
    // 20. With dx/dy 0.5 and y only, x stays 30, so dy = 30 / 0.5 = 60. With dx/dy 1 and the
    // length of 50 kept, both parts are 50 / root2, about 35.36.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cpp_Line* line = Line(c.segment);
        // Replaces the whole queue, so no answer of an earlier case can reach this one.
        dialogs.slopes = {{true, c.format, c.value, c.rule}};
        ASSERT_TRUE(ProfileLineTool().StartChangeSlope(Tools(), line, line->FirstPoint(),
                                                       attributes, false));
        EXPECT_EQ(GetCursorMode(), CursorModeChangeSegmentSlope);
        // The slope window opens here, on the click, unlike the length window, which opens at the
        // start of its tool. The point clicked is the one that moves; the other end is checked to
        // have stayed.
        EXPECT_TRUE(ProfileLineTool().ChangeSlopeClick(c.segment[1].first, c.segment[1].second));
        ExpectNear(PointsOf(*line)[1], c.expected);
        ExpectNear(PointsOf(*line)[0], c.segment[0]);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
    }
}

// A refused slope must not end the tool: the user clicks again and gets the window once more.
// Moving in x only holds y at 40, and no finite dx gives 40 / dx = 0, while the second answer
// gives dx = 40 / 2 = 20.
TEST_F(LineEditToolTest, ASlopeThatCannotBeMadeKeepsTheToolAndTheChoicesComeBackNextTime) {
    Cpp_Line* line = Line({{0, 0}, {30, 40}});
    // x only with a ratio dy/dx of 0 cannot be made: the point stays and the next click asks.
    dialogs.slopes = {{true, 2, 0.0, 1}, {true, 2, 2.0, 1}};
    ProfileLineTool().StartChangeSlope(Tools(), line, line->FirstPoint(), attributes, false);
    ClickAt(30, 40);
    EXPECT_EQ(PointsOf(*line), (Points{{0, 0}, {30, 40}}));
    EXPECT_EQ(GetCursorMode(), CursorModeChangeSegmentSlope);
    // No new start is needed: the tool is still in its slope step, and this click uses the second
    // scripted answer.
    ClickAt(30, 40);
    ExpectNear(PointsOf(*line)[1], {20, 40});
    // The window opened with the format and rule of the last use, and the slope now in it.
    ASSERT_EQ(dialogs.shownSlopes.size(), 2u);
    // These values hold only while the tool's remembered choices are those of a fresh start, so
    // nothing may have used the slope window before this test without their being reset.
    EXPECT_EQ(dialogs.shownSlopes[0].format, 1);  // dx/dy at the start of the program
    EXPECT_EQ(dialogs.shownSlopes[0].rule, 0);
    // The slope is worked out from the segment in the format shown: dx/dy = 30 / 40.
    EXPECT_DOUBLE_EQ(dialogs.shownSlopes[0].value, 0.75);
    // Format and rule come from the first answer, so choices are remembered even when the slope
    // they asked for could not be made.
    EXPECT_EQ(dialogs.shownSlopes[1].format, 2);
    EXPECT_EQ(dialogs.shownSlopes[1].rule, 1);
    // The ratio is that of the unmoved segment in the new format, 40 / 30, and not the 0 that was
    // entered last.
    EXPECT_DOUBLE_EQ(dialogs.shownSlopes[1].value, 40.0 / 30.0);

    // Cancel ends the tool; Escape too.
    dialogs.slopes.clear();
    ProfileLineTool().StartChangeSlope(Tools(), line, line->FirstPoint(), attributes, false);
    // The queue is empty, so the window answers Cancel and the click returns false. The point is
    // clicked at (20, 40), where the earlier step left it.
    EXPECT_FALSE(ProfileLineTool().ChangeSlopeClick(20, 40));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    // Cancel has ended the tool, so it is started anew for Escape to have something to end. No
    // window opens in this part, since there is no click.
    ProfileLineTool().StartChangeSlope(Tools(), line, line->FirstPoint(), attributes, false);
    Key(ViewKeyEscape);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
}

// ---------------------------------------------------------------------------------------------
// Extend.

TEST_F(LineEditToolTest, AnEndPointExtendsToTheNearestCrossingOfATargetLineOrSegment) {
    // The target goes up at x = 50, across at y = 10 and down at x = 80. An extension along y = 0
    // from (10, 0) therefore crosses it twice, 40 and 70 units away.
    Cpp_Line* target = Line({{50, -10}, {50, 10}, {80, 10}, {80, -10}});
    struct Case {
        bool toSegment;
        // A segment is named by the point it starts from; its other end is that point's Next().
        Cpp_PointXY* segment;  // the target segment (or any, for a line)
        std::pair<double, double> expected;
    };
    // The third point, so the segment picked is the one at x = 80. Aimed at it alone, the
    // extension must pass the nearer crossing at x = 50 and end at (80, 0).
    Cpp_PointXY* farSegment = target->FirstPoint()->Next()->Next();  // (80, 10)-(80, -10)
    const Case cases[] = {
        {false, target->FirstPoint(), {50, 0}},  // the nearer of two crossings
        {true, farSegment, {80, 0}},
    };
    for (const Case& c : cases) {
        Cpp_Line* line = Line({{0, 0}, {10, 0}});
        ASSERT_TRUE(ProfileLineTool().StartExtendToLine(Tools(), c.toSegment, line,
                                                        line->LastPoint(), attributes));
        EXPECT_EQ(GetCursorMode(), CursorModeExtendChooseTarget);
        // An end point belongs to one segment, which already fixes the direction, so choosing the
        // target finishes the tool without a further click.
        EXPECT_TRUE(ProfileLineTool().ExtendChooseDirection(target, c.segment));
        ExpectNear(PointsOf(*line)[1], c.expected);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
    }
    // A segment's infinite line is met beyond the segment's ends.
    Cpp_Line* short_target = Line({{30, 20}, {30, 25}});
    // The target covers only y from 20 to 25, while the extension runs along y = 0. With the
    // segment option its infinite line x = 30 counts, which gives (30, 0).
    Cpp_Line* line = Line({{0, 0}, {10, 0}});
    ProfileLineTool().StartExtendToLine(Tools(), true, line, line->LastPoint(), attributes);
    ProfileLineTool().ExtendChooseDirection(short_target, short_target->FirstPoint());
    ExpectNear(PointsOf(*line)[1], {30, 0});
}

// Uses a short target like that of the test before, but as a line instead of a segment. Now its
// ends count, the extension along y = 0 passes below it, and the question comes up.
TEST_F(LineEditToolTest, AMissedTargetAsksAgainOrEndsAndAMiddlePointAsksForTheDirection) {
    const std::string question =
        "Extension of the selected point does not intersect the designated line.  Try to "
        "designate a line to intersect again?";
    Cpp_Line* target = Line({{30, 20}, {30, 25}});
    Cpp_Line* line = Line({{0, 0}, {10, 0}});
    // OK: the tool waits for another target.
    fakes.messageBoxes.answers.push_back(platform::BoxResult::Ok);
    ProfileLineTool().StartExtendToLine(Tools(), false, line, line->LastPoint(), attributes);
    ProfileLineTool().ExtendChooseDirection(target, target->FirstPoint());
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Data Entry Notice");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text, question);
    // After OK the same extension is still pending, so the next call can name another target
    // without starting the tool again.
    EXPECT_EQ(GetCursorMode(), CursorModeExtendChooseTarget);
    // Cancel: the tool ends, the point stays.
    fakes.messageBoxes.answers.push_back(platform::BoxResult::Cancel);
    ProfileLineTool().ExtendChooseDirection(target, target->FirstPoint());
    EXPECT_EQ(fakes.messageBoxes.requests.size(), 2u);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(PointsOf(*line), (Points{{0, 0}, {10, 0}}));

    // The middle point of a line: the click on one of its segments gives the direction.
    Cpp_Line* wall = Line({{50, -100}, {50, 200}});
    // The middle point (10, 0) belongs to a horizontal and a vertical segment, so the target alone
    // does not say which way to extend.
    Cpp_Line* bent = Line({{0, 0}, {10, 0}, {10, 10}});
    Cpp_PointXY* middle = bent->FirstPoint()->Next();
    ProfileLineTool().StartExtendToLine(Tools(), false, bent, middle, attributes);
    // False here means not finished rather than failed: the wall is kept as the target and the
    // cursor mode moves on to the choice of direction.
    EXPECT_FALSE(ProfileLineTool().ExtendChooseDirection(wall, wall->FirstPoint()));
    EXPECT_EQ(GetCursorMode(), CursorModeExtendChooseDirection);
    EXPECT_TRUE(ClickAt(5, 1));  // on the first segment: along it, to the right
    // The click lies one unit off the first segment, which is near enough to pick it. Carried on
    // from (10, 0) along y = 0, it meets the wall at x = 50. The second segment is parallel to the
    // wall and could not reach it.
    ExpectNear(PointsOf(*bent)[1], {50, 0});
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
}

// ---------------------------------------------------------------------------------------------
// Parallel or perpendicular.

TEST_F(LineEditToolTest, ParallelAndPerpendicularKeepTheLengthAndTurnTheSegment) {
    const double root2 = std::sqrt(2.0);
    struct Case {
        const char* what;
        bool parallel;
        Points target;
        std::pair<double, double> expected;  // the second end (clicked) of (0, 0)-(10, 0)
    };
    // The segment keeps its length of 10 and turns about the end not clicked. At 45 degrees each
    // part is 10 / root2, about 7.07, and the end goes to the side nearer its old place. For a
    // quarter turn, up and down are equally near, and (0, -10) is expected. A segment already
    // perpendicular stays as it is.
    const Case cases[] = {
        {"parallel to a vertical line", true, {{100, 0}, {100, 50}}, {0, -10}},
        {"parallel to a 45 degree line", true, {{100, 0}, {150, 50}}, {10 / root2, 10 / root2}},
        {"perpendicular to a horizontal line", false, {{100, 0}, {150, 0}}, {0, -10}},
        {"perpendicular to a vertical line", false, {{100, 0}, {100, 50}}, {10, 0}},
        {"perpendicular to a 45 degree line",
         false,
         {{100, 0}, {150, 50}},
         {10 / root2, -10 / root2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cpp_Line* target = Line(c.target);
        Cpp_Line* line = Line({{0, 0}, {10, 0}});
        // Three steps in a fixed order: start with the segment to turn, name the target line, then
        // click the end that is to move. The cursor mode checked after each step shows which one
        // is awaited.
        ASSERT_TRUE(ProfileLineTool().StartMakeParallel(Tools(), c.parallel, line,
                                                        line->FirstPoint(), attributes, false));
        EXPECT_EQ(GetCursorMode(), CursorModeMakeParallelChooseLine);
        ASSERT_TRUE(ProfileLineTool().StartAdjustEnd(target, target->FirstPoint()));
        EXPECT_EQ(GetCursorMode(), CursorModeAdjustChooseEnd);
        // One unit from the second end and nine from the first, so the first end is the pivot.
        EXPECT_TRUE(ClickAt(9, 0));
        ExpectNear(PointsOf(*line)[0], {0, 0});
        ExpectNear(PointsOf(*line)[1], c.expected);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
    }
}

// ---------------------------------------------------------------------------------------------
// Point moves.

TEST_F(LineEditToolTest, SnapMovesThePointOntoTheTargetsLineEvenBeyondItsEnds) {
    // Both targets are too short to be met within their ends: the point is at y = 5 while the
    // vertical one covers 20 to 30, and at x = 100 while the horizontal one covers 20 to 30.
    Cpp_Line* vertical = Line({{100, 20}, {100, 30}});
    Cpp_Line* horizontal = Line({{20, 100}, {30, 100}});
    Cpp_Line* line = Line({{0, 5}, {10, 5}});
    ASSERT_TRUE(ProfileLineTool().SnapPointHorizontalOrVertical(
        Tools(), 1, attributes, line, line->LastPoint(), vertical->FirstPoint()));
    // Kind 1 moves the point horizontally: it takes the target's x and keeps its own y of 5.
    EXPECT_EQ(PointsOf(*line), (Points{{0, 5}, {100, 5}}));
    ASSERT_TRUE(ProfileLineTool().SnapPointHorizontalOrVertical(
        Tools(), 2, attributes, line, line->LastPoint(), horizontal->FirstPoint()));
    // Kind 2 moves it vertically from where the first snap left it, so x stays 100 and y becomes
    // the target's 100.
    EXPECT_EQ(PointsOf(*line), (Points{{0, 5}, {100, 100}}));
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());

    // A target along the direction is refused and nothing moves.
    EXPECT_FALSE(ProfileLineTool().SnapPointHorizontalOrVertical(
        Tools(), 1, attributes, line, line->LastPoint(), horizontal->FirstPoint()));
    EXPECT_FALSE(ProfileLineTool().SnapPointHorizontalOrVertical(
        Tools(), 2, attributes, line, line->LastPoint(), vertical->FirstPoint()));
    // One notice for each refusal. The list was checked to be empty after the two good snaps, so
    // both entries come from the refused ones.
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 2u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Error");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text,
              "Cannot snap point horizontally to a horizontal line.");
    EXPECT_EQ(fakes.messageBoxes.requests[1].text,
              "Cannot snap point vertically to a vertical line.");
    EXPECT_EQ(PointsOf(*line), (Points{{0, 5}, {100, 100}}));
}

// The three ways of moving run one after another on the same middle point, so each expected
// position builds on the one before. The neighbours at (0, 0) and (20, 0) must stay where they
// are.
TEST_F(LineEditToolTest, MovesByDistanceToAPositionAndToCoordinates) {
    Cpp_Line* line = Line({{0, 0}, {10, 0}, {20, 0}});
    Cpp_PointXY* middle = line->FirstPoint()->Next();
    // A pending move that cannot be made changes nothing.
    EXPECT_FALSE(ProfileLineTool().MovePointByDistance(Tools(), line, middle, attributes,
                                                       [](Cpp_PointXY&) { return false; }));
    EXPECT_EQ(PointsOf(*line)[1], std::make_pair(10.0, 0.0));
    // The callback works out the new place on the point it is handed and returns whether the move
    // can be made. Here it raises y from 0 to 3.
    EXPECT_TRUE(ProfileLineTool().MovePointByDistance(Tools(), line, middle, attributes,
                                                      [](Cpp_PointXY& p) {
                                                          p.SetY(p.Y() + 3);
                                                          return true;
                                                      }));
    EXPECT_EQ(PointsOf(*line)[1], std::make_pair(10.0, 3.0));
    EXPECT_TRUE(
        ProfileLineTool().MovePointToSnapPosition(Tools(), line, middle, {12, 4}, attributes));
    EXPECT_EQ(PointsOf(*line)[1], std::make_pair(12.0, 4.0));
    EXPECT_TRUE(ProfileLineTool().MovePointTo(Tools(), line, 11, 5, middle, true, attributes));
    EXPECT_EQ(PointsOf(*line), (Points{{0, 0}, {11, 5}, {20, 0}}));
    // A point that is not part of the line. The move is refused even though the coordinates
    // themselves were accepted just before.
    Cpp_PointXY stranger(1, 1);
    EXPECT_FALSE(ProfileLineTool().MovePointTo(Tools(), line, 11, 5, &stranger, true, attributes));
}

TEST_F(LineEditToolTest, TheMoveDistanceWindowOpensWithOneAndTheTextsOfTheKind) {
    // Starts at 0 to show that the incoming value is not what the window offers: it opens with 1,
    // and the answer of 2.5 is written back here.
    double distance = 0;
    ASSERT_TRUE(RunMoveDistanceDialog(1, distance));
    EXPECT_EQ(distance, 2.5);
    EXPECT_EQ(dialogs.shownDistance, 1.0);
    EXPECT_EQ(dialogs.shownLabel, "Horizontal distance to move:");
    EXPECT_EQ(dialogs.shownMessage,
              "Positve value if point is to be moved to the right; negative if point is to be "
              "moved to the left.");
    RunMoveDistanceDialog(9, distance);
    EXPECT_EQ(dialogs.shownLabel, "Perpendicular distance from line:");
    RunMoveDistanceDialog(3, distance);
    EXPECT_EQ(dialogs.shownLabel, "Distance:");
    // Kind 3 has a label but no explanation, and the message must arrive empty rather than keep a
    // text from an earlier kind.
    EXPECT_EQ(dialogs.shownMessage, "");
}

TEST(EditValuePlacement, TheWindowGoesToTheClickAndStaysFivePixelsInsideTheScreen) {
    struct Case {
        const char* what;
        // The side of the point on which the click lies decides which corner of the window is put
        // at the click.
        s_PixelPoint point, click;
        s_PixelPoint expected;
    };
    // Screen 1000 x 800, window 200 x 100.
    const Case cases[] = {
        {"right of and below the point", {500, 400}, {510, 410}, {510, 410}},
        {"left of and above the point", {500, 400}, {490, 390}, {290, 290}},
        {"near the right edge", {900, 400}, {950, 410}, {795, 410}},
        {"near the bottom edge", {500, 760}, {510, 780}, {510, 695}},
        {"near the top left corner", {30, 30}, {20, 20}, {5, 5}},
    };
    // Right of and below the point, the window's top left corner is at the click. Left of and
    // above it, the bottom right corner is: 490 - 200 = 290 and 390 - 100 = 290. The result is
    // then held inside the screen on each axis by itself: x at most 1000 - 200 - 5 = 795, y at
    // most 800 - 100 - 5 = 695, and neither below 5, as when 20 - 200 = -180 becomes 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const s_PixelPoint at = EditValueWindowPosition({1000, 800, c.point, c.click}, 200, 100);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

}  // namespace
