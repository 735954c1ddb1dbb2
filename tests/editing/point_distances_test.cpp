// Distances between picked points and segments, and the pressures at a selected point, with a
// scripted dialog in the slot.

#include "editing/selection/point_distances.h"

#include "core/cursor_mode.h"
#include "editing/base/cursor_modes.h"
#include "model/data_set.h"
#include "porepressure/pore_pressure.h"
#include "profile/material_properties.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs the distance and pressure computations with a scripted double in place of the dialogs. The
// fixture puts the double in the dialogs slot; a distance computation hands it a values record,
// which it copies before a callback overwrites the record in place, and its answer stands for
// accepting or cancelling. The tests compare that copy with the values to be displayed, and the
// s_DistanceMove result with where a point should go. The pressure functions are checked through
// the message boxes recorded by the fake services.
struct ScriptedDistanceDialogs : Cpp_DistanceDialogs {
    bool answer = true;
    s_PointsDistanceValues seenPoints;
    s_PointLineDistanceValues seenLine;
    // The callbacks start as functions that do nothing because calling an empty std::function
    // throws; a test that types nothing can then leave them alone.
    std::function<void(s_PointsDistanceValues&)> typePoints = [](auto&) {};
    std::function<void(s_PointLineDistanceValues&)> typeLine = [](auto&) {};
    bool RunBetweenPoints(s_PointsDistanceValues& v) override {
        // The copy has to come before the callback: v is a reference, so afterwards it holds the
        // typed values instead of the displayed ones.
        seenPoints = v;
        typePoints(v);
        return answer;
    }
    bool RunPointAndLine(s_PointLineDistanceValues& v) override {
        seenLine = v;
        typeLine(v);
        return answer;
    }
};

class PointDistancesTest : public ::testing::Test {
protected:
    void SetUp() override { DistanceDialogsSlot().Set(&dialogs); }
    // GoogleTest calls TearDown before destroying the fixture, so the slot is cleared while the
    // dialogs object it was given still exists.
    void TearDown() override { DistanceDialogsSlot().Reset(); }
    testsupport::FakeServices fakes;
    ScriptedDistanceDialogs dialogs;
};

// The tool runs in the cursor mode it is given (a view's own), each way it ends included.
TEST_F(PointDistancesTest, TheToolRunsInTheCursorModeItIsGiven) {
    CursorModeState modes;
    s_DistanceMove move;
    // A cancelled dialog must end the cursor mode too, so both computations below run with a
    // refusing answer.
    dialogs.answer = false;
    const std::function<bool()> ends[] = {
        [&] { return CancelDistanceTool(modes); },
        [&] {
            return ComputeDistanceFromSelection({1, 2}, {4, 6}, move, modes);
        },
        [&] {
            return ComputeDistancePointToLine({5, 1}, {0, 0}, {10, 0}, move, modes);
        },
    };
    for (const auto& end : ends) {
        EXPECT_TRUE(StartComputeDistance(modes));
        EXPECT_EQ(modes.Mode(), CursorModeComputeDistance);
        // The global mode stays untouched, which shows that the tool works on the state passed in.
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        end();
        EXPECT_EQ(modes.Mode(), CursorModeNone);
    }
}

// What the dialog shows for two points, and which point moves where for each choice.
TEST_F(PointDistancesTest, TwoPoints) {
    // Without a mode argument the tool works on the global mode, the one GetCursorMode reads.
    EXPECT_TRUE(StartComputeDistance());
    EXPECT_EQ(GetCursorMode(), CursorModeComputeDistance);
    s_DistanceMove move;
    dialogs.answer = false;
    EXPECT_FALSE(ComputeDistanceFromSelection({1, 2}, {4, 6}, move));
    EXPECT_EQ(GetCursorMode(), 0);
    // From (1, 2) to (4, 6) the differences are 3 and 4, so the total is the square root of 9 +
    // 16, which is 5.
    EXPECT_EQ(dialogs.seenPoints.total, 5);
    EXPECT_EQ(dialogs.seenPoints.horizontal, 3);
    EXPECT_EQ(dialogs.seenPoints.vertical, 4);
    EXPECT_EQ(dialogs.seenPoints.option, 0);
    EXPECT_EQ(dialogs.seenPoints.pointToChange, 0);
    dialogs.answer = true;

    const struct {
        const char* name;
        s_tagTypePointXY first, second;
        // In order: total, horizontal, vertical, option, point to change. Option 0 moves nothing,
        // 1 applies the total and 2 the two components. A total of 10 doubles the offset (3, 4) to
        // (6, 8): the second point goes to (1 + 6, 2 + 8) = (7, 10), or the first to (4 - 6, 6 -
        // 8) = (-2, -2).
        s_PointsDistanceValues typed;
        // Success and movement are separate: an unchanged distance succeeds without a move, while
        // coincident points give no direction in which to apply a total of 4, so the result is
        // false.
        bool result, moves;
        int which;
        s_tagTypePointXY to;
    } cases[] = {
        {"fixed", {1, 2}, {4, 6}, {20, 1, 1, 0, 1}, true, false, 0, {}},
        {"total, second point", {1, 2}, {4, 6}, {10, 0, 0, 1, 1}, true, true, 1, {7, 10}},
        {"total, first point", {1, 2}, {4, 6}, {10, 0, 0, 1, 0}, true, true, 0, {-2, -2}},
        {"total unchanged", {1, 2}, {4, 6}, {5, 9, 9, 1, 0}, true, false, 0, {}},
        {"total 0 onto the other", {1, 2}, {4, 6}, {0, 0, 0, 1, 1}, true, true, 1, {1, 2}},
        {"coincident points", {3, 3}, {3, 3}, {4, 0, 0, 1, 1}, false, false, 0, {}},
        {"horizontal/vertical", {1, 2}, {4, 6}, {5, -1, 2, 2, 1}, true, true, 1, {0, 4}},
        {"horizontal/vertical unchanged", {1, 2}, {4, 6}, {9, 3, 4, 2, 1}, true, false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole record is replaced, including fields the chosen option ignores, such as the 9s
        // typed beside an unchanged total of 5.
        dialogs.typePoints = [&c](s_PointsDistanceValues& v) { v = c.typed; };
        EXPECT_EQ(ComputeDistanceFromSelection(c.first, c.second, move), c.result);
        // The same move object serves all the cases, so a case without a move also proves that the
        // flag left by an earlier one is cleared.
        EXPECT_EQ(move.moves, c.moves);
        if (c.moves) {
            EXPECT_EQ(move.which, c.which);
            EXPECT_DOUBLE_EQ(move.to.x, c.to.x);
            EXPECT_DOUBLE_EQ(move.to.y, c.to.y);
        }
    }
}

// A point and a segment: the distances that exist, and where the point goes.
TEST_F(PointDistancesTest, PointAndSegment) {
    const struct {
        const char* name;
        s_tagTypePointXY p, a, b;
        // A horizontal segment has no horizontal distance, a vertical one no vertical distance,
        // and one of zero length has none at all.
        bool perpendicular, horizontal, vertical;
        // Horizontal and vertical distances are signed from the point to the segment: from (2, 5)
        // to the line x = 0 is -2. Typing -4 therefore puts the point at x = 4. The perpendicular
        // distance here is positive, and typing 3 for 2 keeps the point on its side, at x = 3.
        double shownPerpendicular, shownHorizontal, shownVertical;
        int option;
        double typed;
        bool moves;
        s_tagTypePointXY to;
    } cases[] = {
        // On the segment: to the left of the direction from a to b.
        {"on a horizontal segment",
         {5, 0},
         {0, 0},
         {10, 0},
         true,
         false,
         true,
         0,
         0,
         0,
         1,
         2,
         true,
         {5, 2}},
        {"on it, reversed",
         {5, 0},
         {10, 0},
         {0, 0},
         true,
         false,
         true,
         0,
         0,
         0,
         1,
         2,
         true,
         {5, -2}},
        {"vertical distance",
         {5, 1},
         {0, 0},
         {10, 0},
         true,
         false,
         true,
         1,
         0,
         -1,
         3,
         -3,
         true,
         {5, 3}},
        {"beside a vertical segment",
         {2, 5},
         {0, 0},
         {0, 10},
         true,
         true,
         false,
         2,
         -2,
         0,
         2,
         -4,
         true,
         {4, 5}},
        {"perpendicular scaled",
         {2, 5},
         {0, 0},
         {0, 10},
         true,
         true,
         false,
         2,
         -2,
         0,
         1,
         3,
         true,
         {3, 5}},
        {"unchanged", {2, 5}, {0, 0}, {0, 10}, true, true, false, 2, -2, 0, 1, 2, false, {}},
        {"zero length", {2, 5}, {1, 1}, {1, 1}, false, false, false, 0, 0, 0, 1, 7, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.typeLine = [&c](s_PointLineDistanceValues& v) {
            v.option = c.option;
            // The option is the index into this table, so a case must use 1 to 3; entry 0 is null
            // and is dereferenced on the next line.
            double* field[] = {nullptr, &v.perpendicular, &v.horizontal, &v.vertical};
            *field[c.option] = c.typed;
        };
        s_DistanceMove move;
        // Even the zero-length segment returns true, unlike coincident points in the two-point
        // computation; it just yields no move.
        EXPECT_TRUE(ComputeDistancePointToLine(c.p, c.a, c.b, move));
        const s_PointLineDistanceValues& shown = dialogs.seenLine;
        EXPECT_EQ(shown.perpendicularExists, c.perpendicular);
        EXPECT_EQ(shown.horizontalExists, c.horizontal);
        EXPECT_EQ(shown.verticalExists, c.vertical);
        EXPECT_DOUBLE_EQ(shown.perpendicular, c.shownPerpendicular);
        EXPECT_DOUBLE_EQ(shown.horizontal, c.shownHorizontal);
        EXPECT_DOUBLE_EQ(shown.vertical, c.shownVertical);
        EXPECT_EQ(move.moves, c.moves);
        if (c.moves) {
            // Only the picked point can move, so the index is 0 in every moving case.
            EXPECT_EQ(move.which, 0);
            EXPECT_NEAR(move.to.x, c.to.x, 1e-12);
            EXPECT_NEAR(move.to.y, c.to.y, 1e-12);
        }
    }
}

// The pressures at a point in their message boxes; a stage of 0 takes the current stage.
TEST_F(PointDistancesTest, PressuresAtTheSelectedPoint) {
    Cpp_Kliven4DataSet ds{1};
    Cpp_ProfileLine* top = ds.ProfileLines().CreateLine(1, 1, "");
    top->AddPoint(0, 20);
    top->AddPoint(40, 20);
    ds.SlopeGeometry().Generate(ds.ProfileLines(), false, nullptr);
    Cpp_MaterialProperties* m = ds.MaterialData().GetMaterialList().Create(1);
    // The point at y = 15 lies 5 below the top line at y = 20, so the overburden is 5 * 120 = 600.
    m->Stage(1).SetUnitWeight(120.0);
    m->GetPorePressureRecord(1).SetOption(3);
    // The two stages get different values, 50 and 70, so the text of a box reveals which stage was
    // used.
    m->GetPorePressureRecord(1).SetValue(50);
    m->GetPorePressureRecord(2).SetOption(3);
    m->GetPorePressureRecord(2).SetValue(70);
    EXPECT_TRUE(ComputeOverburdenPressureAtSelection(ds, 10, 15));
    Cpp_Kliven4DataSet::SetCurrentStage(2);
    // With the current stage set to 2, a stage of 0 must give 70; the explicit 1 on the next line
    // must still give 50.
    EXPECT_TRUE(ComputePoreWaterPressureAtSelection(ds, 10, 15, 0));
    EXPECT_TRUE(ComputePoreWaterPressureAtSelection(ds, 10, 15, 1));
    // x = 50 is past the end of the top line at x = 40. The call fails but still shows a box,
    // which makes the fourth request.
    EXPECT_FALSE(ComputeOverburdenPressureAtSelection(ds, 50, 15));
    // This is an ASSERT because the checks below index the requests up to 3 and would read past
    // the end if one were absent.
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 4u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Overburden Pressure Calculations");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text,
              "Computed overburden pressure at X = 10.000000, Y = 15.000000\nOverburden "
              "pressure: 600.0");
    EXPECT_EQ(fakes.messageBoxes.requests[1].caption, "Pore Water Pressure Calculations");
    EXPECT_EQ(fakes.messageBoxes.requests[1].text,
              "Computed pore water pressure at X = 10.000000, Y = 15.000000\nPore water "
              "pressure: 70.0");
    EXPECT_EQ(fakes.messageBoxes.requests[2].text,
              "Computed pore water pressure at X = 10.000000, Y = 15.000000\nPore water "
              "pressure: 50.0");
    EXPECT_EQ(fakes.messageBoxes.requests[3].caption, "ERROR");
}

}  // namespace
