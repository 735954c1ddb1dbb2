// The point tools of a polyline (add at an end, insert, drag a point or a segment, delete,
// erase) driven by scripted mouse and key records through the view's input: the points the
// line is left with, the bands drawn and erased on the view, the cursor modes and prompts, and
// what a completion tells the document.

#include "core/cursor_mode.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/drawn_figures.h"
#include "editing/input/line_point_tools.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/piezometric_tool.h"
#include "editing/tools/profile_tool.h"
#include "editing/tools/slope_tool.h"
#include "editing/view_input_fixture.h"
#include "graphics/line.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "porepressure/piezometric_line.h"
#include "profile/profile_line.h"
#include "profile/slope_drawing.h"
#include "profile/slope_geometry.h"
#include "registry/view_preparations.h"
#include "support/fake_services.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Segment = testsupport::DrawnSegment;
using Points = testsupport::LinePointList;
using testsupport::LastSegmentColours;
using testsupport::XorSegmentsShown;

// Pen colour of the bands the add and insert tests look for; the drag tests look for
// kPointBandGrey instead. The colour given to XorShown has to match the step under test, because a
// check for an empty result in the other colour would pass with the band still on the view.
constexpr platform::ColorRef kGreenPen = platform::MakeRgb(0, 255, 0);
constexpr platform::ColorRef kPointBandGrey = platform::MakeRgb(160, 160, 160);

// The ends are device pixels, not world units: the profile segment from world (100, 100) to (200,
// 100) is S(100, 200, 200, 200).
Segment S(int ax, int ay, int bx, int by) { return testsupport::SegmentKey(ax, ay, bx, by); }
// Gives the XOR segments still visible in a colour with their counts. The recording keeps each
// drawing, and an XOR line drawn a second time restores what was under it, so a band drawn and
// then erased has to come out as absent here although both of its records are there.
std::map<Segment, int> XorShown(const platform::RecordingDeviceContext& dc,
                                platform::ColorRef colour) {
    return XorSegmentsShown(dc, colour);
}
Points PointsOfLine(const Cpp_Line& line) { return testsupport::LinePoints(line); }
// Numbers are checked apart from the coordinates because the two can part ways: adding renumbers
// the line, while deleting leaves a gap.
std::vector<int> NumbersOfLine(const Cpp_Line& line) { return testsupport::LinePointNumbers(line); }
using testsupport::NthPoint;

// Fixture for steps that are started directly on a tool and then driven through the view's inputs.
// What the tools draw piles up in host.overlay during a test, so the checks ask for the net XOR
// picture or the last colour of a segment, not for the raw records.
class LinePointToolTest : public ViewInputTest {
protected:
    void SetUp() override {
        ViewInputTest::SetUp();
        host.editMode = EditModeSelect;
        // Erasing is done by painting a segment in the background colour, so the tests compare
        // erased segments with this value. It is read after the base SetUp, once the host is
        // ready.
        background = host.overlay.GetBkColor();
    }

    Cpp_Kliven4DataSet& Data() { return *Cpp_Kliven4Data::CurrentDataSet(); }
    Cpp_ProfileLineList& Profiles() { return Data().ProfileLines(); }
    // Profile line 1 through (100, 100), (200, 100), (300, 200) in world units; the view shows
    // world (x, y) at pixel (x, 300 - y).
    Cpp_Line* ProfileLine() {
        Cpp_ProfileLine* line = Profiles().CreateLine(1, 1, "one");
        line->AddPoint(100, 100);
        line->AddPoint(200, 100);
        line->AddPoint(300, 200);
        // Numbers the points 1, 2, 3. The deletion test depends on it, as it expects 1 and 3 to
        // remain once the middle point is gone.
        line->NumberPoints();
        return line;
    }
    void Escape() { Key(ViewKeyEscape); }
    void Enter() { Key(ViewKeyEnter); }

    // The tests hand these attributes to the tools and later compare the drawn segments with their
    // line colour, so both sides must come from the same value.
    s_DrawAttributesType attributes = ProfileTool::GetDisplayAttributes();
    platform::ColorRef background = 0;
};

// ---------------------------------------------------------------------------------------------
// Add a point at an end.

TEST_F(LinePointToolTest, AddAtTheFirstPointGoesBeforeItAndAtTheLastAfterIt) {
    struct Case {
        int end;  // 1 the first point, 3 the last
        Points expected;
    };
    // The click at pixel (50, 250) is world (50, 50), since 300 - 250 = 50. Only its place in the
    // list differs between the two cases.
    const Case cases[] = {
        {1, {{50, 50}, {100, 100}, {200, 100}, {300, 200}}},
        {3, {{100, 100}, {200, 100}, {300, 200}, {50, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        Profiles().Clear();
        Cpp_Line* line = ProfileLine();
        // Emptied after the line is built, so the check at the end of the pass sees only what the
        // click reported.
        host.dataChanges.clear();
        Move(10, 10);  // where the cursor is when the tool starts
        ASSERT_TRUE(
            Tools().Tool<ProfileTool>().StartAddPointAtEnd(Tools(), line, NthPoint(*line, c.end)));
        EXPECT_EQ(GetCursorMode(), CursorModeAddPointProfileLine);
        Move(50, 250);
        // The band runs from the chosen end to the cursor. The first point (100, 100) is pixel
        // (100, 200) and the last one (300, 200) is pixel (300, 100).
        const Segment band = c.end == 1 ? S(100, 200, 50, 250) : S(300, 100, 50, 250);
        EXPECT_EQ(XorShown(host.overlay, kGreenPen), (std::map<Segment, int>{{band, 1}}));
        EXPECT_TRUE(Click(50, 250));  // the document is modified
        EXPECT_EQ(PointsOfLine(*line), c.expected);
        // A point put in front takes number 1 and the others move up, so the numbers follow the
        // line order in both cases.
        EXPECT_EQ(NumbersOfLine(*line), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_TRUE(XorShown(host.overlay, kGreenPen).empty());
        // The new segment is drawn in the profile colour.
        EXPECT_EQ(LastSegmentColours(host.overlay).at(band), attributes.lineColour.RGBColor());
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        // The whole step reports one change, with the value 2; the piezometric tests below expect
        // 4 from the same kind of step.
        EXPECT_EQ(host.dataChanges, std::vector<int>{2});
    }
}

TEST_F(LinePointToolTest, AddAtEndSetsTheCursorModeOfTheKindAndEscapeAddsNothing) {
    // Kind 5 leaves the cursor mode as it is.
    const std::pair<int, int> cases[] = {{LINEKIND_CONSTRUCTION, 81},
                                         {LINEKIND_PROFILE, 82},
                                         {LINEKIND_PIEZOMETRIC, 83},
                                         {LINEKIND_SLOPE, 84},
                                         {LINEKIND_REINFORCEMENT, CursorModeNone},
                                         {LINEKIND_NONCIRCULAR, 87},
                                         {LINEKIND_TANGENT, 88}};
    // One profile line serves for all the kinds, because the cursor mode follows from the kind
    // passed in and not from the class of the line.
    Cpp_Line* line = ProfileLine();
    for (const auto& [kind, mode] : cases) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(ProfileLineTool().StartAddPointAtEnd(Tools(), line, line->LastPoint(), kind,
                                                         attributes));
        EXPECT_EQ(GetCursorMode(), mode);
        EXPECT_EQ(fakes.statusLine.Text(), "Left-click to add new point at end of line.");
        // Each pass has to end its step and put the mode back. The reinforcement kind sets no
        // mode, so without this it would still show the 84 left by the slope case before it.
        ProfileLineTool().CancelAddPointAtEnd();
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        EXPECT_FALSE(LineToolRuns());
    }
    ProfileLineTool().StartAddPointAtEnd(Tools(), line, line->LastPoint(), LINEKIND_PROFILE,
                                         attributes);
    // Draws a band first, so that Escape has something to erase and the empty check below means
    // something.
    Move(40, 40);
    Escape();
    EXPECT_EQ(line->NumberOfPoints(), 3);
    EXPECT_TRUE(XorShown(host.overlay, kGreenPen).empty());
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    // A point not in the line starts nothing.
    Cpp_PointXY stranger(1, 1);
    EXPECT_FALSE(ProfileLineTool().StartAddPointAtEnd(Tools(), line, &stranger, LINEKIND_PROFILE,
                                                      attributes));
}

TEST_F(LinePointToolTest, EnterTakesTheBarsPointAndABarWithoutOneAddsNothing) {
    ShowToolBar(BarProfile, true, 1);
    Cpp_Line* line = ProfileLine();
    Tools().Tool<ProfileTool>().StartAddPointAtEnd(Tools(), line, line->LastPoint());
    CmDialogBarProfileTool& bar = TheToolBars().profile;
    // Text that is not a number leaves the bar without a usable point, so Enter has nothing to
    // add.
    bar.Controls().SetText(CmDialogBarProfileTool::IdX, "no number");
    Enter();
    EXPECT_EQ(line->NumberOfPoints(), 3);
    // The failed Enter does not end the step. It keeps waiting, which is why the second Enter can
    // complete it without a new start.
    EXPECT_EQ(GetCursorMode(), CursorModeAddPointProfileLine);
    bar.SetPoint(400, 250);
    Enter();
    // The bar holds world units, so 400 and 250 go into the line unchanged, with no pixel
    // conversion.
    EXPECT_EQ(PointsOfLine(*line).back(), std::make_pair(400.0, 250.0));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
}

TEST_F(LinePointToolTest, ShiftWhileAddingWritesTheCursorPointToTheBar) {
    ShowToolBar(BarPiezometric, true, 1);
    // Piezometric lines are kept per stage, so the line is made in the list of the current stage,
    // and the tool is started with that same stage.
    Cpp_PiezometricLine* line =
        Data().PiezometricLines(Cpp_Kliven4DataSet::CurrentStage())->CreateLine(2, 9.81, "w");
    line->AddPoint(0, 150);
    line->AddPoint(100, 150);
    ASSERT_TRUE(Tools().Tool<PiezometricTool>().StartAddPointAtEnd(
        Tools(), Cpp_Kliven4DataSet::CurrentStage(), line, line->LastPoint()));
    EXPECT_EQ(GetCursorMode(), CursorModeAddPointPiezometricLine);
    // The third argument holds Shift down. Pixel (150, 120) is world (150, 180), which is what the
    // bar must show.
    Move(150, 120, true);
    double x = 0, y = 0;
    ASSERT_TRUE(TheToolBars().piezometric.GetPoint(x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(150.0, 180.0));
    // No click is made: Enter adds the point that the Shift move left in the bar.
    Enter();
    EXPECT_EQ(PointsOfLine(*line), (Points{{0, 150}, {100, 150}, {150, 180}}));
    EXPECT_EQ(host.dataChanges, std::vector<int>{4});
}

TEST_F(LinePointToolTest, TheBandComesBackAfterARepaint) {
    Cpp_Line* line = ProfileLine();
    // The tools' drawing must be registered before the repaint, since RunAfterDataDrawings is what
    // has to bring the band back.
    RegisterLineToolDrawing();
    ProfileLineTool().StartAddPointAtEnd(Tools(), line, line->LastPoint(), LINEKIND_PROFILE,
                                         attributes);
    Move(350, 50);
    // A fresh recorder holds only what the repaint draws; the band from the move itself went to
    // host.overlay.
    platform::RecordingDeviceContext repainted;
    RunAfterDataDrawings(
        e_AfterDataStep::ToolFeedback,
        RenderContext(repainted, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen),
        &Data());
    // Pixel (350, 50) is the last cursor position, so the step must remember it: the repaint is
    // given no cursor.
    EXPECT_EQ(XorShown(repainted, kGreenPen), (std::map<Segment, int>{{S(300, 100, 350, 50), 1}}));
    ProfileLineTool().CancelAddPointAtEnd();
}

TEST_F(LinePointToolTest, AZoomWindowTakesTheBandAwayAndThePaintAfterItBringsTheStepBack) {
    Cpp_Line* line = ProfileLine();
    RegisterLineToolDrawing();
    ProfileLineTool().StartAddPointAtEnd(Tools(), line, line->LastPoint(), LINEKIND_PROFILE,
                                         attributes);
    Move(350, 50);
    // The zoom window starts while the add step is still waiting for its point. The step has to
    // take its band off the view and give up the cursor mode, but keep its line and end point.
    StartZoomWindow(350, 50);
    EXPECT_TRUE(XorShown(host.overlay, kGreenPen).empty());
    EXPECT_EQ(GetCursorMode(), CursorModeZoomWindow);
    Key(ViewKeyEscape);  // the zoom given up: the view is drawn again
    // Giving up the zoom does not restore the step's mode by itself. The mode stays at none until
    // the drawing after the data has run.
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    platform::RecordingDeviceContext repainted;
    RunAfterDataDrawings(
        e_AfterDataStep::ToolFeedback,
        RenderContext(repainted, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen),
        &Data());
    EXPECT_EQ(GetCursorMode(), CursorModeAddPointProfileLine);
    EXPECT_EQ(XorShown(repainted, kGreenPen), (std::map<Segment, int>{{S(300, 100, 350, 50), 1}}));
    // The click shows that the step itself came back and not just its picture: the line gets its
    // fourth point.
    EXPECT_TRUE(Click(350, 50));
    EXPECT_EQ(line->NumberOfPoints(), 4);
}

// ---------------------------------------------------------------------------------------------
// Insert a point on a segment.

TEST_F(LinePointToolTest, InsertLinksThePointInTheSegmentAndTheFirstMoveErasesNothing) {
    Cpp_Line* line = ProfileLine();
    // A segment is named by its starting point, so the first point means the segment from point 1
    // to point 2.
    ASSERT_TRUE(ProfileLineTool().StartInsertPointOnSegment(Tools(), line, line->FirstPoint(),
                                                            LINEKIND_PROFILE, attributes));
    EXPECT_EQ(GetCursorMode(), CursorModeInsertProfilePoint);
    // Marks where the records of the first move begin, so that drawings made by the start of the
    // step are not counted.
    const std::size_t before = host.overlay.Records().size();
    Move(150, 220);
    // Only the band through the cursor: nothing was erased first.
    std::size_t xorLines = 0;
    for (std::size_t i = before; i < host.overlay.Records().size(); ++i)
        if (host.overlay.Records()[i].attributes.rop == platform::RasterOp::XorPen) ++xorLines;
    // Two lines are the band itself, one from each end of the segment to the cursor. Erasing a
    // band that was never drawn would add further XOR records and leave stray lines on the view.
    EXPECT_EQ(xorLines, 2u);
    EXPECT_EQ(XorShown(host.overlay, kGreenPen),
              (std::map<Segment, int>{{S(100, 200, 150, 220), 1}, {S(150, 220, 200, 200), 1}}));
    // The second move has an old band to erase before it draws the new one; the empty check after
    // the click covers both.
    Move(160, 230);
    EXPECT_TRUE(Click(160, 230));
    // Pixel (160, 230) is world (160, 70), and the point goes between the two ends of the segment.
    EXPECT_EQ(PointsOfLine(*line), (Points{{100, 100}, {160, 70}, {200, 100}, {300, 200}}));
    EXPECT_EQ(NumbersOfLine(*line), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(XorShown(host.overlay, kGreenPen).empty());
    const auto colours = LastSegmentColours(host.overlay);
    EXPECT_EQ(colours.at(S(100, 200, 200, 200)), background);  // the old segment erased
    EXPECT_EQ(colours.at(S(100, 200, 160, 230)), attributes.lineColour.RGBColor());
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
}

TEST_F(LinePointToolTest, InsertRefusesReinforcementLinesAndEscapeLeavesTheLine) {
    Cpp_Line* line = ProfileLine();
    EXPECT_FALSE(ProfileLineTool().StartInsertPointOnSegment(Tools(), line, line->FirstPoint(),
                                                             LINEKIND_REINFORCEMENT, attributes));
    // A refused start must leave no step behind, or the next click would be taken for the
    // insertion.
    EXPECT_FALSE(LineToolRuns());
    // The last point starts no segment.
    EXPECT_FALSE(ProfileLineTool().StartInsertPointOnSegment(Tools(), line, line->LastPoint(),
                                                             LINEKIND_PROFILE, attributes));
    // Kind 5 is absent because it is refused above. The modes are not evenly spaced, so they are
    // listed one by one.
    const std::pair<int, int> modes[] = {{1, 112}, {2, 114}, {3, 115},
                                         {4, 117}, {6, 118}, {7, 119}};
    for (const auto& [kind, mode] : modes) {
        ASSERT_TRUE(ProfileLineTool().StartInsertPointOnSegment(Tools(), line, line->FirstPoint(),
                                                                kind, attributes));
        EXPECT_EQ(GetCursorMode(), mode) << kind;
        // Ends the step of this kind before the next one is started on the same tool.
        ProfileLineTool().EndEditRubberBand();
    }
    ProfileLineTool().StartInsertPointOnSegment(Tools(), line, line->FirstPoint(), LINEKIND_PROFILE,
                                                attributes);
    Move(150, 220);
    Escape();
    // The new point joins the line only on completion, so Escape after a move still finds the
    // three original points.
    EXPECT_EQ(line->NumberOfPoints(), 3);
    EXPECT_TRUE(XorShown(host.overlay, kGreenPen).empty());
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
}

// ---------------------------------------------------------------------------------------------
// Drag a point or a segment.

TEST_F(LinePointToolTest, ADraggedPointDropsWhereTheBandIsAndEscapeKeepsIt) {
    Cpp_Line* line = ProfileLine();
    Cpp_PointXY* middle = NthPoint(*line, 2);
    // Pixel (200, 200) is where the middle point lies, world (200, 100), so the grab itself shifts
    // nothing.
    ASSERT_TRUE(ProfileLineTool().StartDragPoint(Tools(), line, LINEKIND_PROFILE, 200, 200, middle,
                                                 attributes));
    EXPECT_EQ(GetCursorMode(), CursorModeDragProfilePoint);
    Move(220, 150);
    // An inner point has two neighbours, so the band has two segments. Dragging an end point would
    // give one.
    EXPECT_EQ(XorShown(host.overlay, kPointBandGrey),
              (std::map<Segment, int>{{S(100, 200, 220, 150), 1}, {S(220, 150, 300, 100), 1}}));
    Escape();
    EXPECT_EQ(PointsOfLine(*line), (Points{{100, 100}, {200, 100}, {300, 200}}));
    EXPECT_TRUE(XorShown(host.overlay, kPointBandGrey).empty());

    // The same point pointer can be used again, because Escape left the point in the line with its
    // old coordinates.
    ProfileLineTool().StartDragPoint(Tools(), line, LINEKIND_PROFILE, 200, 200, middle, attributes);
    Move(220, 150);
    EXPECT_TRUE(Click(220, 150));
    EXPECT_EQ(PointsOfLine(*line), (Points{{100, 100}, {220, 150}, {300, 200}}));
    EXPECT_TRUE(XorShown(host.overlay, kPointBandGrey).empty());
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
}

// A profile tool on a context of its own: a point dragged with that context is that tool's
// step, in the context's cursor mode, and drops where the context's mapping puts the grab pixel;
// the program's tool and cursor mode are left as they were.
TEST_F(LinePointToolTest, AToolOnAContextOfItsOwnDragsWithItsOwnStep) {
    Cpp_Graphics::ViewMapping doubled = Cpp_Graphics::ViewMappingInUse();
    doubled.xScale *= 2;
    doubled.yScale *= 2;
    host.mapping = &doubled;
    Cpp_Line* line = ProfileLine();
    Cpp_PointXY* middle = NthPoint(*line, 2);
    ProfileTool own;
    Tool* tools[] = {&own};
    s_OwnServices services;
    // The names are bound by reference, so modes is the very object that the context writes to.
    auto& [bars, selection, sets, modes] = services;
    ToolContext context = services.Context(host, tools);

    ASSERT_TRUE(own.StartDragPoint(context, line, LINEKIND_PROFILE, 200, 200, middle, attributes));
    EXPECT_EQ(RunningLineTool(context), &own);
    EXPECT_EQ(modes.Mode(), CursorModeDragProfilePoint);
    // The drag must show in the context's own modes only. If the tool set the program's mode, a
    // view on another context would take the next input for a drag.
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_FALSE(LineToolRuns());
    // No move was made, and with false the two zeros are not taken as a position: the point lands
    // at the grab pixel.
    ASSERT_TRUE(own.DropDraggedPoint(0, 0, false));
    s_tagTypePointXY grab;
    // The expected place is worked out through the doubled mapping. Under the plain mapping pixel
    // (200, 200) is world (200, 100), where the point already was, so a drop through the wrong
    // mapping would leave the line unchanged and fail the check.
    RenderContext::Conversions(doubled).PixelToWorldPoint(200, 200, grab.x, grab.y);
    EXPECT_EQ(PointsOfLine(*line), (Points{{100, 100}, {grab.x, grab.y}, {300, 200}}));
    EXPECT_EQ(modes.Mode(), CursorModeNone);
    EXPECT_FALSE(own.StepRuns());
    // The host outlives this test body but the mapping is a local, so the pointer is taken back
    // before the mapping goes.
    host.mapping = nullptr;
}

TEST_F(LinePointToolTest, DragPromptsByKindAndUnknownKindsAreRefused) {
    Cpp_Line* line = ProfileLine();
    const std::pair<int, const char*> cases[] = {
        {1, "Drag construction line point to new location and left-click; Escape to cancel."},
        {2, "Drag profile line point to new location and left-click; Escape to cancel."},
        {3, "Drag piezometric point to new location and left-click; Escape to cancel."},
        {4, "Drag slope point to new location and left-click; Escape to cancel."},
        {5, "Drag reinforcement point to new location and left-click; Escape to cancel."},
        {6, "Drag slip surface point to new location and left-click; Escape to cancel."},
        {7, "Drag tangent line point to new location and left-click; Escape to cancel."},
    };
    testsupport::FakePromptBar promptBar;
    // The services keep a pointer to this local bar, so it is taken out again at the end of the
    // test, before the bar is destroyed.
    platform::Services().SetPromptBar(&promptBar);
    for (const auto& [kind, text] : cases) {
        ASSERT_TRUE(ProfileLineTool().StartDragPoint(Tools(), line, kind, 100, 200,
                                                     line->FirstPoint(), attributes));
        EXPECT_EQ(promptBar.text, text);
        // Kind 1 breaks the pattern with 89; from kind 2 on the mode is 90 plus the kind, for
        // example 92 for a profile line and 97 for a tangent line.
        EXPECT_EQ(GetCursorMode(), kind == 1 ? 89 : 90 + kind) << kind;
        ProfileLineTool().CancelDragPoint();
    }
    // 8 and 0 lie just outside the accepted range of 1 to 7, so both limits are tested.
    EXPECT_FALSE(ProfileLineTool().StartDragPoint(Tools(), line, 8, 100, 200, line->FirstPoint(),
                                                  attributes));
    EXPECT_FALSE(ProfileLineTool().StartDragPoint(Tools(), line, 0, 100, 200, line->FirstPoint(),
                                                  attributes));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    platform::Services().SetPromptBar(nullptr);
}

TEST_F(LinePointToolTest, ADraggedSlopePointMarksTheSlopeEntered) {
    Cpp_SlopeGeometry& geometry = Data().SlopeGeometry();
    Cpp_SlopeLine& slope = geometry.GetSlopeLine();
    slope.AddPoint(0, 100);
    slope.AddPoint(100, 100);
    slope.AddPoint(200, 200);
    // Cleared after the points are added, so that only the drop can set the flag again.
    geometry.SetEnteredFlag(false);
    ProfileLineTool().StartDragPoint(Tools(), &slope, LINEKIND_SLOPE, 100, 200, NthPoint(slope, 2),
                                     GetSlopeDisplayAttributes());
    Move(120, 180);
    bool redraw = false;
    // The view function is called directly because the test needs its redraw result: a changed
    // slope asks for the whole view.
    EXPECT_TRUE(ViewLButtonDown(host, At(120, 180), redraw));
    EXPECT_TRUE(redraw);
    // Pixel (120, 180) is world (120, 120).
    EXPECT_EQ(PointsOfLine(slope)[1], std::make_pair(120.0, 120.0));
    EXPECT_TRUE(geometry.IsEntered());
}

TEST_F(LinePointToolTest, ASlopePointAddedAtTheEndWithAClickOrTheBarCountsAsEntered) {
    ShowToolBar(BarSlope, true, 1);
    Cpp_SlopeGeometry& geometry = Data().SlopeGeometry();
    Cpp_SlopeLine& slope = geometry.GetSlopeLine();
    slope.AddPoint(0, 100);
    slope.AddPoint(100, 100);
    // Cleared so that the flag checked after the click can only come from the added point.
    geometry.SetEnteredFlag(false);
    ASSERT_TRUE(
        FindTool<SlopeTool>(AllTools()).StartAddPointAtEnd(Tools(), slope, slope.LastPoint()));
    EXPECT_EQ(GetCursorMode(), CursorModeAddPointSlopeLine);
    bool redraw = false;
    EXPECT_TRUE(ViewLButtonDown(host, At(200, 100), redraw));
    EXPECT_EQ(PointsOfLine(slope), (Points{{0, 100}, {100, 100}, {200, 200}}));
    EXPECT_TRUE(geometry.IsEntered());
    EXPECT_TRUE(redraw);
    // From the bar, before the first point.
    FindTool<SlopeTool>(AllTools()).StartAddPointAtEnd(Tools(), slope, slope.FirstPoint());
    // The step was started at the first point, so the bar's point goes to the front of the line.
    TheToolBars().slope.SetPoint(-50, 80);
    Enter();
    EXPECT_EQ(PointsOfLine(slope).front(), std::make_pair(-50.0, 80.0));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
}

TEST_F(LinePointToolTest, APiezometricPointDroppedWithEnterTakesTheBarsPoint) {
    ShowToolBar(BarPiezometric, true, 1);
    Cpp_PiezometricLine* line =
        Data().PiezometricLines(Cpp_Kliven4DataSet::CurrentStage())->CreateLine(1, 9.81, "w");
    line->AddPoint(0, 150);
    line->AddPoint(100, 150);
    ProfileLineTool().StartDragPoint(Tools(), line, LINEKIND_PIEZOMETRIC, 100, 150,
                                     line->LastPoint(), attributes);
    EXPECT_EQ(GetCursorMode(), CursorModeDragPiezometricPoint);
    Move(120, 140);
    // The cursor stands at world (120, 160) and the bar at (90, 170). Enter must take the bar's
    // point.
    TheToolBars().piezometric.SetPoint(90, 170);
    Enter();
    EXPECT_EQ(PointsOfLine(*line), (Points{{0, 150}, {90, 170}}));
    EXPECT_EQ(host.dataChanges, std::vector<int>{4});
    // The band was drawn at the cursor, not at the point dropped, so erasing it depends on the
    // position remembered from the last move.
    EXPECT_TRUE(XorShown(host.overlay, kPointBandGrey).empty());
}

TEST_F(LinePointToolTest, ADraggedSegmentPassesThroughTheGrabPointAndMovesWithTheCursor) {
    Cpp_Line* line = ProfileLine();
    // Grabbed 10 pixels above the middle of the first segment: both ends follow the grab
    // point, which the segment then passes through.
    ASSERT_TRUE(ProfileLineTool().StartDragSegment(Tools(), line, 150, 190, line->FirstPoint(),
                                                   attributes));
    EXPECT_EQ(GetCursorMode(), CursorModeDragSegment);
    // The grab pixel (150, 190) is world (150, 110), so the segment first rises by 10 to y = 110.
    // The cursor then goes to world (170, 130), a shift of (20, 20), which puts the ends at (120,
    // 130) and (220, 130). Without the first step they would be at y = 120.
    Move(170, 170);
    // The first segment has no neighbour before it, so the band is the segment itself and the link
    // to the fixed point (300, 200).
    EXPECT_EQ(XorShown(host.overlay, kPointBandGrey),
              (std::map<Segment, int>{{S(120, 170, 220, 170), 1}, {S(220, 170, 300, 100), 1}}));
    Escape();
    EXPECT_EQ(PointsOfLine(*line), (Points{{100, 100}, {200, 100}, {300, 200}}));
    EXPECT_TRUE(XorShown(host.overlay, kPointBandGrey).empty());

    ProfileLineTool().StartDragSegment(Tools(), line, 150, 190, line->FirstPoint(), attributes);
    Move(170, 170);
    EXPECT_TRUE(Click(170, 170));
    EXPECT_EQ(PointsOfLine(*line), (Points{{120, 130}, {220, 130}, {300, 200}}));
    EXPECT_TRUE(XorShown(host.overlay, kPointBandGrey).empty());
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
}

// ---------------------------------------------------------------------------------------------
// Delete and erase.

TEST_F(LinePointToolTest, DeletingTheMiddlePointDrawsTheJoiningSegmentAndKeepsTheNumbers) {
    Cpp_Line* line = ProfileLine();
    // Deleting needs no running step: the function is static and draws on the host it is given.
    ASSERT_TRUE(LineTool::DeletePoint(&host, attributes, line, NthPoint(*line, 2)));
    EXPECT_EQ(PointsOfLine(*line), (Points{{100, 100}, {300, 200}}));
    // Unlike adding and inserting, deleting does not renumber, so the remaining points keep 1 and
    // 3.
    EXPECT_EQ(NumbersOfLine(*line), (std::vector<int>{1, 3}));
    const auto colours = LastSegmentColours(host.overlay);
    EXPECT_EQ(colours.at(S(100, 200, 200, 200)), background);
    EXPECT_EQ(colours.at(S(200, 200, 300, 100)), background);
    // The joining segment is drawn by the deletion itself, so the line looks whole without a
    // repaint.
    EXPECT_EQ(colours.at(S(100, 200, 300, 100)), attributes.lineColour.RGBColor());
    Cpp_PointXY stranger(1, 1);
    EXPECT_FALSE(LineTool::DeletePoint(&host, attributes, line, &stranger));
}

TEST_F(LinePointToolTest, DeletingASegmentRemovesBothEndsAndTheProfileToolRemovesALoneLine) {
    Cpp_Line* line = ProfileLine();
    line->AddPoint(400, 200);
    // The second point names the segment from (200, 100) to (300, 200). Both of its ends go, and
    // the outer points are joined.
    ASSERT_TRUE(LineTool::DeleteSegment(&host, attributes, line, NthPoint(*line, 2)));
    EXPECT_EQ(PointsOfLine(*line), (Points{{100, 100}, {400, 200}}));
    EXPECT_EQ(LastSegmentColours(host.overlay).at(S(100, 200, 400, 100)),
              attributes.lineColour.RGBColor());
    // The last point of a segment starts none.
    EXPECT_FALSE(LineTool::DeleteSegment(&host, attributes, line, line->LastPoint()));

    // A profile line of one point goes whole.
    Cpp_ProfileLine* lone = Profiles().CreateLine(2, 1, "lone");
    lone->AddPoint(50, 50);
    // The tool is given the list as well, because it may have to remove the line from it. After
    // this call neither lone nor its point may be used.
    EXPECT_TRUE(ProfileTool::DeletePoint(&host, Profiles(), lone, lone->FirstPoint()));
    EXPECT_EQ(Profiles().Count(), 1);
    // Two points are left here, so only the point is deleted and the line stays in the list with
    // one.
    EXPECT_TRUE(ProfileTool::DeletePoint(&host, Profiles(), line, line->FirstPoint()));
    EXPECT_EQ(PointsOfLine(*line), (Points{{400, 200}}));
}

TEST_F(LinePointToolTest, EraseInWindowDrawsTheLineInTheBackgroundAndFreesIt) {
    Cpp_Line* line = ProfileLine();
    // The points go but the line object stays, so it can still be asked whether it has any.
    ASSERT_TRUE(LineTool::EraseInWindow(&host, attributes, line));
    EXPECT_FALSE(line->HasPoints());
    const auto colours = LastSegmentColours(host.overlay);
    EXPECT_EQ(colours.at(S(100, 200, 200, 200)), background);
    EXPECT_EQ(colours.at(S(200, 200, 300, 100)), background);
}

}  // namespace
