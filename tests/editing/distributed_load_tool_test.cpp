// The distributed-load tools driven by scripted mouse, key and wheel records through the view's
// input functions: the grey XOR outline of the diagram being entered, the points the stage keeps,
// its piezometric-line choice, the DIS block written afterwards, the point steps (add at an end,
// insert, drag) and the single-point edits.

#include "core/cursor_mode.h"
#include "core/selection_kind_ids.h"
#include "core/string_table.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool_table.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/distributed_load_tool.h"
#include "editing/view_input_fixture.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "graphics/prompts.h"
#include "loads/distributed_load_data.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "support/fake_services.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using platform::DevicePoint;
using Outline = std::vector<std::pair<int, int>>;
using Values = std::tuple<double, double, double, double>;

// The tests tell the steps apart by pen colour: the bands of the load entry and of a dragged point
// are looked for in this grey, those of an inserted or added point in the green below.
constexpr platform::ColorRef kGrey = platform::MakeRgb(160, 160, 160);
constexpr platform::ColorRef kGreen = platform::MakeRgb(0, 255, 0);

// The XOR outlines of one pen left on the view: each drawn an odd number of times.
std::map<Outline, int> OutlinesShown(const platform::RecordingDeviceContext& dc,
                                     platform::ColorRef pen) {
    // The key is the exact list of device points, so a drawing and its removal cancel only when
    // both run through the same points in the same order.
    std::map<Outline, int> count;
    for (const platform::DcRecord& r : dc.Records()) {
        // Drawing in another raster operation stays on the view when repeated, so it is left out
        // of the parity count, as are XOR lines of other pens.
        if (r.attributes.rop != platform::RasterOp::XorPen || r.attributes.pen.color != pen)
            continue;
        Outline outline;
        for (const DevicePoint& p : r.points) outline.emplace_back(p.x, p.y);
        // A second XOR drawing of the same line restores the pixels beneath it. The count
        // therefore flips between 1 and 0: three drawings leave 1, a line still visible, and two
        // leave 0, which is erased below.
        count[outline] ^= 1;
    }
    std::erase_if(count, [](const auto& entry) { return entry.second == 0; });
    return count;
}

// The fixture shares the program's tool, bar and current data set with other tests, so what a test
// leaves in them has to be put back between tests. The helpers read the loads and the bar afresh
// at each call instead of keeping copies.
class DistributedLoadToolTest : public ViewInputTest {
protected:
    void SetUp() override {
        ViewInputTest::SetUp();
        host.editMode = EditModeDistributedLoads;
        // The stage has to be the one that Loads() reads, because clicks go to the current stage
        // while the checks look at stage 1.
        Cpp_Kliven4DataSet::SetCurrentStage(1);
        // The bars outlive a single test. The reset comes before the bar is shown, so that a
        // piezometric-line tick or stresses set by an earlier test do not steer this one.
        ResetToolBars();
        ShowToolBar(BarDistributedLoad, true, 1);
        platform::Services().SetPromptBar(&promptBar);
        FillStringTable({{1317, "Left-click to enter distributed load point; Shift key to track "
                                "x-y; Wheel for normal stress; Ctrl-wheel for shear stress; "
                                "Shift-ctrl to use piezometric line."}});
        // The largest stress is set before the scale is computed, which gives the diagrams of each
        // test the same starting scale. The band test asks ScaleValue for its height instead of
        // fixing a number of pixels.
        Cpp_DistributedLoadData::SetLargestValue(100.0);
        Cpp_DistributedLoadData::ComputeLoadScale(GetUnitSystem());
    }
    // The loads belong to the current data set and not to the fixture, so both the points and the
    // line choice are cleared. The service holds a pointer to a member of this fixture and must
    // let go of it before the fixture is destroyed.
    void TearDown() override {
        Loads().DeleteAllPoints();
        Loads().ClearPiezometricLine();
        platform::Services().SetPromptBar(nullptr);
    }

    // The program's own tool, which the view's inputs drive.
    static DistributedLoadTool& TheTool() { return FindTool<DistributedLoadTool>(AllTools()); }
    static Cpp_DistributedLoadData& Loads() {
        return *Cpp_Kliven4Data::CurrentDataSet()->DistributedLoads(1);
    }
    static CmDialogBarDistributedLoad& Bar() { return TheToolBars().distributedLoad; }
    void SetStresses(double normal, double shear) {
        double x = 0, y = 0, n = 0, s = 0;
        // The position is read first because SetLoadData writes the four values together; passing
        // x and y back changes the stresses alone.
        Bar().GetLoadData(x, y, n, s);
        Bar().SetLoadData(x, y, normal, shear);
    }
    // The values are copied into tuples, which compare with == and stay as they were when the list
    // is edited later. The reset test relies on this for its list of points from before.
    static std::vector<Values> Points() {
        std::vector<Values> values;
        for (const s_DistributedLoadPoint& p : Loads().GetPoints())
            values.emplace_back(p.x, p.y, p.normal, p.shear);
        return values;
    }
    // A positive count of steps raises a stress and a negative one lowers it; control picks the
    // shear stress instead of the normal one.
    void Wheel(int steps, bool control) {
        s_ViewInput in = At(200, 150, false, control);
        in.wheelSteps = steps;
        ViewMouseWheel(host, in);
    }
    static std::string WrittenDis() {
        std::FILE* file = std::tmpfile();
        Loads().WriteKLIVEN4InputDataFile(file);
        // A stream opened for update needs a repositioning between writing and reading; this one
        // also takes the reading back to the start of the block.
        std::rewind(file);
        std::string text;
        // The character is held in an int so that EOF stays distinct from each byte value.
        for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
        std::fclose(file);
        return text;
    }

    testsupport::FakePromptBar promptBar;
};

// A context with bars and a data set of its own: the entry reads the stresses of its bar, and
// the load of its data set takes the points; the program's bar and loads stay as they were.
TEST_F(DistributedLoadToolTest, TheEntryUsesTheBarAndDataSetOfItsContext) {
    ToolDialogBars bars;
    Cpp_SelectionList selection;
    OwnDataSet sets;
    ToolContext context(&host, bars, selection, sets);
    bars.Show(BarDistributedLoad, true, 1);
    bars.distributedLoad.SetLoadData(0, 0, 30, 4);
    // The program's bar gets stresses different from the 30 and 4 of the context's bar, so the
    // points entered show which of the two bars was read.
    SetStresses(50, 10);
    Cpp_DistributedLoadData& own = *sets.set.DistributedLoads(1);

    // These calls take world coordinates directly, without the turn from pixels that the view's
    // clicks go through. The first call starts the entry with its point, the second adds one, and
    // the load receives both at the finish.
    ASSERT_TRUE(TheTool().EnterPointsTool(context, own, 100, 100, false));
    EXPECT_FALSE(TheTool().EntryToolClick(context, own, 200, 100, false));
    double x = 0, y = 0, normal = 0, shear = 0;
    ASSERT_TRUE(bars.distributedLoad.GetLoadData(x, y, normal, shear));
    // A click writes its position into the bar of its context, so that bar now shows the second
    // point.
    EXPECT_EQ(std::pair(x, y), std::pair(200.0, 100.0));
    ASSERT_TRUE(TheTool().FinishPointEntry(context, own));
    std::vector<Values> points;
    for (const s_DistributedLoadPoint& p : own.GetPoints())
        points.emplace_back(p.x, p.y, p.normal, p.shear);
    EXPECT_EQ(points, (std::vector<Values>{{100, 100, 30, 4}, {200, 100, 30, 4}}));
    EXPECT_TRUE(Points().empty());
    ASSERT_TRUE(Bar().GetLoadData(x, y, normal, shear));
    // The program's bar still has the position 0, 0: the clicks wrote neither position nor
    // stresses to it.
    EXPECT_EQ(std::tuple(x, y, normal, shear), std::tuple(0.0, 0.0, 50.0, 10.0));
}

TEST_F(DistributedLoadToolTest, ClicksAndARightClickReplaceTheStagesPointsAndTheDisBlockReadsBack) {
    // This old point must be gone at the end, since a finished entry replaces the stage's points
    // and does not add to them.
    Loads().AddPoint(5, 5, 1, 1);
    SetStresses(50, 10);
    Click(100, 200);  // world (100, 100)
    EXPECT_EQ(GetCursorMode(), CursorModeDistributedLoadEntry);
    EXPECT_EQ(promptBar.text, "Left-click to enter distributed load points; Right-click to finish; "
                              "Escape to abandon.");
    double x = 0, y = 0, normal = 0, shear = 0;
    ASSERT_TRUE(Bar().GetLoadData(x, y, normal, shear));
    EXPECT_EQ(std::pair(x, y), std::pair(100.0, 100.0));

    // The band is the outline of the normal-stress diagram to the cursor: the stresses of the
    // bar scaled to world lengths above the horizontal segment.
    Move(150, 200);
    // Pixel y falls as world y rises, so the top of the diagram lies at a negative offset from
    // pixel 200, the row of world y 100. The check below keeps the expected outline from being a
    // flat line.
    const int up = Cpp_Graphics::YToPixel(100 + Cpp_DistributedLoadData::ScaleValue(50)) - 200;
    ASSERT_LT(up, 0);
    // The outline is closed: along the segment to the cursor, up by the scaled stress, back above
    // the first point and down to the start. Both ends have the same height because the cursor end
    // also takes the bar's 50.
    EXPECT_EQ(OutlinesShown(host.overlay, kGrey),
              (std::map<Outline, int>{
                  {{{100, 200}, {150, 200}, {150, 200 + up}, {100, 200 + up}, {100, 200}}, 1}}));
    EXPECT_EQ(host.toolTip, "X: 150.000000  Y: 100.000000\nNormal: 50.0\nShear: 10.0");
    Click(150, 200);
    // The bar is read at each click, so this change reaches only the third point; the first two
    // keep 50 and 10. The click at pixel (220, 180) gives world y 300 - 180 = 120.
    SetStresses(80, 0);
    Move(220, 180);
    Click(220, 180);
    // The right click finishes without adding a point of its own, which leaves the three from the
    // left clicks.
    EXPECT_TRUE(Right(220, 180));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_TRUE(OutlinesShown(host.overlay, kGrey).empty());
    EXPECT_EQ(Points(),
              (std::vector<Values>{{100, 100, 50, 10}, {150, 100, 50, 10}, {220, 120, 80, 0}}));
    EXPECT_FALSE(Loads().UsesPiezometricLine());

    const std::string text = WrittenDis();
    EXPECT_EQ(text, "DIStributed load data follow -\n"
                    "         100.000000     100.000000           50.0           10.0\n"
                    "         150.000000     100.000000           50.0           10.0\n"
                    "         220.000000     120.000000           80.0            0.0\n"
                    "\n");
    Cpp_DistributedLoadData back;
    std::FILE* file = std::tmpfile();
    std::fputs(text.substr(text.find('\n') + 1).c_str(), file);
    // The heading line was cut off above because ReadInput is called here as a reader that starts
    // at the data rows. The blank line that closes the block is kept.
    std::rewind(file);
    ASSERT_TRUE(back.ReadInput(file, nullptr, false));
    std::fclose(file);
    EXPECT_EQ(back.GetPoints().size(), 3u);
    EXPECT_EQ(back.GetPoints()[2].x, 220.0);
}

// The view's overlay draws in XOR: a segment entered shows at once, its diagram and points drawn
// over it in their own colours, not inverted.
TEST_F(DistributedLoadToolTest, AnEnteredSegmentShowsAtOnceInItsColours) {
    // XOR is set beforehand so that the test fails if the segment is drawn in whatever operation
    // the context happens to have.
    host.overlay.SetRop2(platform::RasterOp::XorPen);
    SetStresses(50, 10);
    Click(100, 200);
    Move(150, 200);
    // Records from here on come from the second click alone; the band drawn by the move before it
    // is not examined.
    const std::size_t before = host.overlay.Records().size();
    Click(150, 200);
    int drawn = 0;
    for (std::size_t i = before; i < host.overlay.Records().size(); ++i) {
        const platform::DcRecord& r = host.overlay.Records()[i];
        if (r.attributes.pen.color == kGrey) continue;  // the band taken away
        ++drawn;
        EXPECT_EQ(r.attributes.rop, platform::RasterOp::CopyPen) << platform::KindName(r.kind);
    }
    // Without this count the loop would also pass if the click drew nothing but the removal of the
    // band.
    EXPECT_GT(drawn, 0);
}

// Points being entered are held apart from the stage until the finish accepts them. A refused
// entry therefore has nothing to restore, and the two old points are simply still there.
TEST_F(DistributedLoadToolTest, OnePointFinishedIsRefusedAndTheStageKeepsItsPoints) {
    Loads().AddPoint(5, 5, 1, 1);
    Loads().AddPoint(6, 5, 1, 1);
    Click(100, 200);
    Right(100, 200);
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Error");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text,
              "Less than two point were entered - input was ignored.");
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(Points(), (std::vector<Values>{{5, 5, 1, 1}, {6, 5, 1, 1}}));
}

// A click on the last entered point ends the entry and adds no duplicate. Two points remain here,
// the fewest that a finish accepts.
TEST_F(DistributedLoadToolTest, TheSamePointAgainFinishesLikeTheRightButton) {
    SetStresses(20, 0);
    Click(100, 200);
    Click(150, 200);
    Click(150, 200);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(Points(), (std::vector<Values>{{100, 100, 20, 0}, {150, 100, 20, 0}}));
}

// Escape used to leave the stage without its piezometric line, so that the loads generated from
// it silently became fixed points.
TEST_F(DistributedLoadToolTest, EscapeLeavesTheStageOnItsPiezometricLine) {
    fakes.messageBoxes.answers.push_back(platform::BoxResult::Yes);
    ASSERT_TRUE(Loads().SetPiezometricLine(2));
    // The line is chosen before the points are added, because the tool's switch to a piezometric
    // line empties the stage.
    Loads().AddPoint(0, 0, 10, 0);  // as generated
    Loads().AddPoint(10, 0, 10, 0);
    Click(100, 200);
    Click(150, 200);
    // The count is taken after the clicks, so that a rise can come only from Escape.
    const int invalidated = host.invalidated;
    Key(ViewKeyEscape);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_GT(host.invalidated, invalidated);
    EXPECT_TRUE(OutlinesShown(host.overlay, kGrey).empty());
    EXPECT_TRUE(Loads().UsesPiezometricLine());
    EXPECT_EQ(Loads().PiezometricLineNumber(), 2);
    // The two generated points are left, not four: the two clicked ones were dropped with the
    // entry.
    EXPECT_EQ(Loads().Count(), 2);
}

TEST_F(DistributedLoadToolTest, TheWheelChangesTheBarsStressesOnlyWithWheelEditing) {
    SetStresses(50, 10);
    struct Case {
        bool entering, wheelEditing, control;
        int steps;
        double normal, shear;
    };
    // One wheel step is 25.0 here, starting from 50 and 10: normal 50 - 25 = 25 or 50 + 25 = 75,
    // shear 10 + 25 = 35. The shear stress is not held at zero, as 10 - 25 = -15 shows.
    const Case cases[] = {
        {true, true, true, 1, 50, 35},    // Ctrl: shear stress, by 25.0
        {true, true, false, -1, 25, 10},  // normal stress down
        {false, true, false, 1, 75, 10},  // no entry: the bar's value
        {false, true, true, -1, 50, -15},
        {true, false, true, 1, 50, 10},  // wheel editing off: nothing
    };
    for (const Case& c : cases) {
        // Each case starts again from 50 and 10, since the wheel has changed the bar in the case
        // before.
        SetStresses(50, 10);
        host.wheelEditing = c.wheelEditing;
        if (c.entering) {
            Click(100, 200);
            Move(150, 200);
        }
        Wheel(c.steps, c.control);
        double x = 0, y = 0, normal = 0, shear = 0;
        ASSERT_TRUE(Bar().GetLoadData(x, y, normal, shear));
        EXPECT_EQ(std::pair(normal, shear), std::pair(c.normal, c.shear))
            << c.entering << c.control << c.steps;
        // The entry has to end here, or the following cases, which expect none, would run inside
        // it.
        if (c.entering) Key(ViewKeyEscape);
    }
}

TEST_F(DistributedLoadToolTest, AStartWithThePiezometricLineTickedSwitchesTheStage) {
    Loads().AddPoint(5, 5, 1, 1);
    Bar().SetPiezometricLineOption(true, 3);
    fakes.messageBoxes.answers.push_back(platform::BoxResult::Yes);
    EXPECT_TRUE(Click(100, 200));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_TRUE(Loads().UsesPiezometricLine());
    EXPECT_EQ(Loads().PiezometricLineNumber(), 3);
    EXPECT_EQ(Loads().Count(), 0);
}

TEST_F(DistributedLoadToolTest, APointInsertedIntoTheFirstSegmentIsWrittenSecond) {
    Loads().AddPoint(100, 100, 10, 0);
    Loads().AddPoint(200, 100, 30, 0);
    Loads().AddPoint(300, 150, 30, 0);
    // The point passed is the one at which the segment starts, so the new point goes between it
    // and its successor.
    ASSERT_TRUE(TheTool().StartInsertPoint(Tools(), Loads(), Loads().GetFirstListItem()));
    EXPECT_EQ(GetCursorMode(), CursorModeInsertDistributedLoadPoint);
    EXPECT_EQ(promptBar.text, "Locate new point - left-click to finish; Escape to cancel.");
    // The stresses are set after the step has started, and the new point still gets them. Its
    // shear stress of 5 comes from the bar; a value interpolated between the neighbours would be
    // 0.
    SetStresses(20, 5);
    Move(150, 200);
    // Two green bands, from the first point to the cursor and on to the second point.
    EXPECT_EQ(OutlinesShown(host.overlay, kGreen).size(), 2u);
    EXPECT_TRUE(Click(150, 200));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_TRUE(OutlinesShown(host.overlay, kGreen).empty());
    EXPECT_EQ(WrittenDis(), "DIStributed load data follow -\n"
                            "         100.000000     100.000000           10.0            0.0\n"
                            "         150.000000     100.000000           20.0            5.0\n"
                            "         200.000000     100.000000           30.0            0.0\n"
                            "         300.000000     150.000000           30.0            0.0\n"
                            "\n");
}

// A repaint during the insert puts the last cursor point on the snap grid, unless Alt is held.
TEST_F(DistributedLoadToolTest, AltHeldKeepsTheInsertedPointOffTheSnapGridInARepaint) {
    // The current settings are copied so that only the spacing and the snap differ from them.
    s_GridSettingsType grid = Cpp_GraphicGrid::CurrentSettings();
    grid.spacing = 10.0;
    // Snapping is off during the move, so the tool remembers the raw cursor point and the repaint
    // has something to snap.
    grid.snap = false;
    ASSERT_TRUE(Cpp_GraphicGrid::ApplySettings(grid));
    Loads().AddPoint(100, 100, 10, 0);
    Loads().AddPoint(200, 100, 30, 0);
    ASSERT_TRUE(TheTool().StartInsertPoint(Tools(), Loads(), Loads().GetFirstListItem()));
    Move(153, 203);                 // world (153, 97); on the grid (150, 100)
    Cpp_GraphicGrid::ToggleSnap();  // on for the repaint
    for (const bool alt : {false, true}) {
        fakes.keyboard.alt = alt;
        // A new context for each round keeps the bands of one repaint from cancelling or adding to
        // those of the other.
        platform::RecordingDeviceContext dc;
        TheTool().DrawToolFeedbackC(Tools(), dc);
        // On a spacing of 10, world (153, 97) snaps to (150, 100), which is pixel (150, 200). With
        // Alt held the raw pixel stays.
        const std::pair<int, int> cursor = alt ? std::pair{153, 203} : std::pair{150, 200};
        int through = 0;
        for (const auto& [outline, shown] : OutlinesShown(dc, kGreen))
            through += std::count(outline.begin(), outline.end(), cursor) > 0;
        // Both bands must meet at the same point: the one arriving from the first point and the
        // one going on to the second.
        EXPECT_EQ(through, 2) << "Alt " << alt;
    }
    Key(ViewKeyEscape);
    // The grid settings are shared by the whole program, so they are put back for the tests that
    // follow.
    Cpp_GraphicGrid::Reset();
}

TEST_F(DistributedLoadToolTest, EscapeWhileInsertingLeavesTheSegment) {
    Loads().AddPoint(100, 100, 10, 0);
    Loads().AddPoint(200, 100, 30, 0);
    ASSERT_TRUE(TheTool().StartInsertPoint(Tools(), Loads(), Loads().GetFirstListItem()));
    Move(150, 200);
    EXPECT_FALSE(host.toolTip.empty());  // the values at the cursor
    Key(ViewKeyEscape);
    EXPECT_EQ(host.toolTip, "");  // gone with the step, before the mouse moves again
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_TRUE(OutlinesShown(host.overlay, kGreen).empty());
    EXPECT_EQ(Loads().Count(), 2);
    // The last point has no segment to insert into.
    EXPECT_FALSE(
        TheTool().StartInsertPoint(Tools(), Loads(), Loads().GetFirstListItem()->NextPoint()));
}

TEST_F(DistributedLoadToolTest, APointAddedAtAnEndTakesTheBarsStressesWithoutSnapping) {
    Loads().AddPoint(100, 100, 10, 0);
    Loads().AddPoint(200, 100, 30, 0);
    SetStresses(40, 2);
    struct Case {
        bool first;
        std::vector<Values> expected;
    };
    // The rounds build on each other: the list is not cleared between them, so the second expects
    // the point added in front by the first as well as its own at the end.
    const Case cases[] = {
        {true, {{50, 120, 40, 2}, {100, 100, 10, 0}, {200, 100, 30, 0}}},
        {false, {{50, 120, 40, 2}, {100, 100, 10, 0}, {200, 100, 30, 0}, {50, 120, 40, 2}}},
    };
    for (const Case& c : cases) {
        // The end is looked up in each round because the round before has put a new point at the
        // head of the list.
        Cpp_DistributedLoadPoint* end = Loads().GetFirstListItem();
        while (!c.first && end->NextPoint()) end = end->NextPoint();
        ASSERT_TRUE(TheTool().StartAddPointAtEnd(Tools(), Loads(), end));
        EXPECT_EQ(GetCursorMode(), CursorModeAddPointDistributedLoad);
        Move(50, 180);
        // An end has one neighbour in the new segment, hence one band where an insert shows two.
        EXPECT_EQ(OutlinesShown(host.overlay, kGreen).size(), 1u);
        EXPECT_TRUE(Click(50, 180));
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        EXPECT_TRUE(OutlinesShown(host.overlay, kGreen).empty());
        EXPECT_EQ(Points(), c.expected);
    }
    // A point inside the list is not an end.
    EXPECT_FALSE(
        TheTool().StartAddPointAtEnd(Tools(), Loads(), Loads().GetFirstListItem()->NextPoint()));
}

TEST_F(DistributedLoadToolTest, ADragMovesThePointWithItsStressesAndEscapeKeepsIt) {
    Loads().AddPoint(100, 100, 10, 0);
    Loads().AddPoint(200, 100, 30, 0);
    Cpp_DistributedLoadPoint* second = Loads().GetFirstListItem()->NextPoint();
    ASSERT_TRUE(TheTool().StartDragPoint(Tools(), Loads(), 300, 200, second));
    EXPECT_EQ(GetCursorMode(), CursorModeChangeDistributedLoadPoint);
    Move(250, 150);
    EXPECT_EQ(OutlinesShown(host.overlay, kGrey).size(), 1u);  // no point after it
    // The move changed only the band. The point itself is written at the drop, so Escape has no
    // old position to put back, and the pointer can be used for the next drag.
    Key(ViewKeyEscape);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(Points(), (std::vector<Values>{{100, 100, 10, 0}, {200, 100, 30, 0}}));

    ASSERT_TRUE(TheTool().StartDragPoint(Tools(), Loads(), 300, 200, second));
    Move(250, 150);
    Click(250, 150);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_TRUE(OutlinesShown(host.overlay, kGrey).empty());
    // The point lands at the cursor and is not shifted by the distance travelled: the drag started
    // at x = 300 and ended at 250, and x became 250, not 200 - 50 = 150. The stresses stay 30 and
    // 0.
    EXPECT_EQ(Points(), (std::vector<Values>{{100, 100, 10, 0}, {250, 150, 30, 0}}));
}

TEST_F(DistributedLoadToolTest, DeletingLeavesAtLeastOnePoint) {
    Loads().AddPoint(100, 100, 10, 0);
    Loads().AddPoint(200, 100, 30, 0);
    Loads().AddPoint(300, 100, 50, 0);
    EXPECT_TRUE(DistributedLoadTool::DeletePoint(Loads(), Loads().GetFirstListItem()->NextPoint()));
    EXPECT_EQ(Points(), (std::vector<Values>{{100, 100, 10, 0}, {300, 100, 50, 0}}));
    // Deleting the first point makes its successor the head of the list, so the next call has to
    // ask for the first item again.
    EXPECT_TRUE(DistributedLoadTool::DeletePoint(Loads(), Loads().GetFirstListItem()));
    EXPECT_EQ(Points(), (std::vector<Values>{{300, 100, 50, 0}}));
    EXPECT_FALSE(DistributedLoadTool::DeletePoint(Loads(), Loads().GetFirstListItem()));
    EXPECT_EQ(Loads().Count(), 1);
    Cpp_DistributedLoadPoint stranger(1, 1, 1, 1);
    // A second point is added so that the refusal below comes from the foreign point and not from
    // the rule that one point must remain.
    Loads().AddPoint(400, 100, 0, 0);
    EXPECT_FALSE(DistributedLoadTool::DeletePoint(Loads(), &stranger));
    EXPECT_EQ(Loads().Count(), 2);
}

// The switch of a selected point's stage to a piezometric line used to delete the points and set
// the flag before the bar's number was checked, leaving line 0, which no reader accepts.
TEST_F(DistributedLoadToolTest, TheBarAppliedToASelectedPointChecksTheLineNumberFirst) {
    Loads().AddPoint(100, 100, 10, 0);
    Loads().AddPoint(200, 100, 30, 0);
    Cpp_DistributedLoadPoint* selected = Loads().GetFirstListItem();
    Bar().SetPiezometricLineOption(true, 0);
    // The question is answered with Yes, so the refusal is due to the line number 0 and not to the
    // user declining.
    fakes.messageBoxes.answers.push_back(platform::BoxResult::Yes);
    EXPECT_FALSE(TheTool().ApplyBarToSelectedPoint(
        TheToolBars(), *Cpp_Kliven4Data::CurrentDataSet(), Loads(), selected, false));
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              (std::vector<std::string>{
                  "Using piezometric line to compute distributed loads will delete all existing "
                  "data for distributed load points.  Do you want to delete existing points?",
                  "Not a valid piezometric line number (= 0) for computing distributed loads."}));
    EXPECT_EQ(selected, Loads().GetFirstListItem());
    EXPECT_EQ(Loads().Count(), 2);
    EXPECT_FALSE(Loads().UsesPiezometricLine());

    Bar().SetPiezometricLineOption(true, 4);
    // The first Yes has been used up, and the question is asked again for the valid number.
    fakes.messageBoxes.answers.push_back(platform::BoxResult::Yes);
    EXPECT_TRUE(TheTool().ApplyBarToSelectedPoint(TheToolBars(), *Cpp_Kliven4Data::CurrentDataSet(),
                                                  Loads(), selected, false));
    // The pointer is passed in by the caller and cleared by the call, because the point it
    // referred to has been deleted with the others.
    EXPECT_EQ(selected, nullptr);
    EXPECT_EQ(Loads().Count(), 0);
    EXPECT_TRUE(Loads().UsesPiezometricLine());
    EXPECT_EQ(Loads().PiezometricLineNumber(), 4);
}

TEST_F(DistributedLoadToolTest, TheBarAppliedToASelectedPointReplacesItsValues) {
    Loads().AddPoint(100, 100, 10, 0);
    Loads().AddPoint(200, 100, 30, 0);
    Cpp_DistributedLoadPoint* selected = Loads().GetFirstListItem();
    // The option is not ticked here, so position and stresses are both taken over by the selected
    // point, and its neighbour is left alone.
    Bar().SetLoadData(120, 110, 15, 3);
    EXPECT_TRUE(TheTool().ApplyBarToSelectedPoint(TheToolBars(), *Cpp_Kliven4Data::CurrentDataSet(),
                                                  Loads(), selected, false));
    EXPECT_EQ(Points(), (std::vector<Values>{{120, 110, 15, 3}, {200, 100, 30, 0}}));
}

TEST_F(DistributedLoadToolTest, ARepaintAfterAZoomWindowRestoresTheEntry) {
    SetStresses(50, 0);
    Click(100, 200);
    Click(150, 200);
    Move(200, 200);
    // The zoom window takes over the cursor mode while the entered points stay in the tool.
    StartZoomWindow(200, 200);
    EXPECT_EQ(GetCursorMode(), CursorModeZoomWindow);
    Key(ViewKeyEscape);  // the zoom given up
    platform::RecordingDeviceContext dc;
    // Escape ended the zoom, not the entry; it is this repaint that sets the cursor mode back to
    // the entry, so the right click can finish it with its two points.
    TheTool().RepaintEnteredPoints(
        Tools(), RenderContext(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen));
    EXPECT_EQ(GetCursorMode(), CursorModeDistributedLoadEntry);
    Right(200, 200);
    EXPECT_EQ(Points(), (std::vector<Values>{{100, 100, 50, 0}, {150, 100, 50, 0}}));
}

// The tools reset (a document opened, the stage changed) while a load is entered and while a
// point is inserted: the step is dropped with its bands, the stage keeps its points, and no
// repaint draws the old step again.
TEST_F(DistributedLoadToolTest, ResettingTheToolsDropsAnEntryOrAPointStep) {
    ToolContext context(&host);
    Loads().AddPoint(100, 100, 10, 0);
    Loads().AddPoint(200, 100, 30, 0);
    const std::vector<Values> before = Points();
    // Two clicks would be enough for a finish, so unchanged points afterwards show that the reset
    // drops the entry instead of completing it.
    Click(50, 250);
    Click(120, 250);
    ASSERT_TRUE(TheTool().IsEnteringPoints());
    ResetTools(context);
    EXPECT_FALSE(TheTool().IsEnteringPoints());
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(Points(), before);

    ASSERT_TRUE(TheTool().StartInsertPoint(Tools(), Loads(), Loads().GetFirstListItem()));
    Move(150, 200);
    ResetTools(context);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    platform::RecordingDeviceContext dc;
    TheTool().DrawToolFeedbackC(Tools(), dc);
    // An empty recording shows that the tool has let go of the segment as well as of the cursor
    // mode.
    EXPECT_TRUE(dc.Records().empty());
    EXPECT_EQ(Points(), before);
}

// A tool built on a context of its own: the insert into a selected segment, started through the
// context, is the step of that tool alone; the program's tool draws no band of it.
TEST_F(DistributedLoadToolTest, AToolOnAContextOfItsOwnKeepsItsOwnInsert) {
    Loads().AddPoint(100, 100, 10, 0);
    Loads().AddPoint(200, 100, 30, 0);
    DistributedLoadTool own;
    // The context shares the program's bars, selection and data sets and differs in its tools
    // alone, so the started step can be traced to the tool found through this list.
    Tool* tools[] = {&own};
    const ToolContext context(&host, TheToolBars(), GetCurrentSelection(), ProgramDataSets(),
                              tools);
    Cpp_Selection segment;
    segment.SetDistributedLoadItem(Cpp_Kliven4Data::CurrentDataSet(), 1, SEL_LOAD_SEGMENT,
                                   Loads().GetFirstListItem());
    ASSERT_TRUE(segment.StartInsertPoint(context));
    // Each call records into a new context, so the answer tells whether that one tool drew
    // anything.
    const auto drawn = [&](DistributedLoadTool& tool) {
        platform::RecordingDeviceContext dc;
        tool.DrawToolFeedbackC(context, dc);
        return !dc.Records().empty();
    };
    // This check proves that the insert is running; without it, the empty drawing of the program's
    // tool below would mean nothing.
    EXPECT_TRUE(drawn(own));
    EXPECT_FALSE(drawn(TheTool()));
}

}  // namespace
