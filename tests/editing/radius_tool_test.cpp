// The radius tool and the rubber-band circle driven by scripted mouse and key records through
// the view's input functions: radius rules of a circle, definitions appended in the fixed-grid
// mode and drawn at once, irregular tangent lines that are stored only with two points or more,
// and the grey circle that changes one definition.

#include "analysis/analysis_computation_data.h"
#include "analysis/radius_definition.h"
#include "core/cursor_mode.h"
#include "core/string_table.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/tool_table.h"
#include "editing/tools/circle_tool.h"
#include "editing/tools/radius_tool.h"
#include "editing/tools/tangent_line_tools.h"
#include "editing/view_input_fixture.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "registry/view_preparations.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The grey XOR ellipses still shown (each drawn an odd number of times), as boxes.
std::vector<platform::DeviceRect> EllipsesShown(const platform::RecordingDeviceContext& dc) {
    // An XOR figure drawn twice at the same place disappears, so the records are replayed as a
    // toggle rather than counted. What remains at the end is what a user would still see on the
    // view.
    std::vector<platform::DeviceRect> shown;
    for (const platform::DcRecord& r : dc.Records()) {
        // Other records on the same context, such as segments or ellipses in another pen or
        // colour, are skipped, so the result speaks for the rubber-band circle alone.
        if (r.kind != platform::DcRecordKind::Ellipse ||
            r.attributes.rop != platform::RasterOp::XorPen ||
            r.attributes.pen.color != kCircleBandColor)
            continue;
        auto same = [&](const platform::DeviceRect& b) {
            return b.left == r.rect.left && b.top == r.rect.top && b.right == r.rect.right &&
                   b.bottom == r.rect.bottom;
        };
        // A box met for the first time is added and the same box met again is taken out. Three
        // drawings of one box therefore leave it shown, while draw, erase, draw elsewhere, erase
        // leaves the list empty. The match needs all four edges equal, so an erase with a slightly
        // different box would leave both in the list.
        const auto it = std::find_if(shown.begin(), shown.end(), same);
        if (it == shown.end())
            shown.push_back(r.rect);
        else
            shown.erase(it);
    }
    return shown;
}

// Fixture for the radius tool: each test starts in radius edit mode with the radius bar shown and
// a single circle centred on world (100, 100). One pixel is one unit and pixel y = 300 - world y,
// so a click at pixel (130, 160) means world (130, 140).
class RadiusToolTest : public ViewInputTest {
protected:
    void SetUp() override {
        ViewInputTest::SetUp();
        // The prompts come from the string table, so the texts have to be filled in before a test
        // can compare the status line with them.
        FillStringTable({{1364, "\"Drag\" tip of radius to new radius & left-click"},
                         {1365, "\"Drag\" fixed point to new location & left-click"}});
        RegisterLineEntryDrawing();
        host.editMode = EditModeRadius;
        ShowToolBar(BarRadius, true, 1);
        // Mode 1 is the individual circle, whose one radius rule is replaced by a click.
        // UseFixedGrid switches to mode 4, where each click appends to a list of definitions
        // instead.
        Analysis().SetMode(1);
        Analysis().SetCircleCenter(100, 100);
    }

    Cpp_AnalysisComputationData& Analysis() {
        return *Cpp_Kliven4Data::CurrentDataSet()->AnalysisComputationData();
    }
    CmDialogBarRadiusTool& Bar() { return TheToolBars().radius; }
    // The instance comes from the tool table, so a step started directly on it is the one that the
    // scripted clicks and keys then continue.
    static RadiusTool& TheRadiusTool() { return FindTool<RadiusTool>(AllTools()); }
    // Definition index 0 constant, 1 fixed point, 2 horizontal tangent, 3 irregular tangent.
    void SetBar(int definition, const std::string& first = "0", const std::string& second = "0") {
        // The texts are put into the bar's fields as if typed. Nothing is stored yet: a click, or
        // Enter, makes the tool read them.
        Bar().Controls().SetIndex(CmDialogBarRadiusTool::IdDefinition, definition);
        Bar().Controls().SetText(CmDialogBarRadiusTool::IdFirst, first);
        Bar().Controls().SetText(CmDialogBarRadiusTool::IdSecond, second);
    }
    // The corners run round a square from the lower left, and their middle is (80 + 120) / 2 = 100
    // in both directions. The grid's centre is thus the same point as the circle centre from
    // SetUp, and clicks give the same radii in both modes.
    void UseFixedGrid() {
        Analysis().SetMode(4);
        Cpp_FixedSearchGrid& grid = Analysis().GetFixedSearchGrid();
        grid.SetCounts(3, 3);
        grid.SetCorner(1, 80, 80);
        grid.SetCorner(2, 120, 80);
        grid.SetCorner(3, 120, 120);
        grid.SetCorner(4, 80, 120);  // centre (100, 100)
    }
    // The whole of the analysis data as written to an input file. Comparing two such texts shows
    // that nothing in the written data changed, without naming each field.
    std::string Written() {
        std::ostringstream out;
        Analysis().WriteKLIVEN4InputDataFile(out);
        return out.str();
    }
};

TEST_F(RadiusToolTest, ClicksInTheFixedGridModeAppendDefinitionsEachDrawnAtOnce) {
    UseFixedGrid();
    SetBar(0);
    // In world units the clicks are (130, 100), (100, 150) and (100, 200), which lie straight to
    // the right of or above the centre, so the radii are whole numbers and can be compared
    // exactly.
    const int radii[][2] = {{130, 200}, {100, 150}, {100, 100}};  // 30, 50, 100 from (100, 100)
    for (int i = 0; i < 3; ++i) {
        // The count is taken before each click, so a drawing left by an earlier click cannot
        // satisfy the check for this one.
        const std::size_t before = host.overlay.Records().size();
        Click(radii[i][0], radii[i][1]);
        EXPECT_GT(host.overlay.Records().size(), before) << i;  // drawn at once
    }
    const Cpp_RadiusDefinitionList& list = Analysis().GetRadiusDefinitionList();
    // GetNth counts from 1 and its result is dereferenced below, so the test stops here if the
    // list is short. The list keeps the order of the clicks.
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetNth(1)->GetGivenRadius(), 30.0);
    EXPECT_EQ(list.GetNth(2)->GetGivenRadius(), 50.0);
    EXPECT_EQ(list.GetNth(3)->GetGivenRadius(), 100.0);
    EXPECT_EQ(Bar().Controls().Items(CmDialogBarRadiusTool::IdCriterion).back(),
              "(3) Constant radius");
    EXPECT_EQ(host.dataChanges.size(), 3u);
}

TEST_F(RadiusToolTest, ARuleOfTheCircleTakesTheClickOrWithEnterTheTypedValues) {
    // The bar's definition index and the stored radius option agree here: 0 a radius, 1 a point to
    // pass through, 2 a tangent line. Each option has its own value to compare, so the columns of
    // the other options stay unread.
    struct Case {
        int definition;
        bool enter;
        int option;
        double radius, pointX, pointY, elevation;
    };
    // A click at pixel (130, 160) = world (130, 140), 50 from the centre; typed "12.5", "7".
    const Case cases[] = {{0, false, 0, 50, 0, 0, 0},     {0, true, 0, 12.5, 0, 0, 0},
                          {1, false, 1, 50, 130, 140, 0}, {1, true, 1, 0, 12.5, 7, 0},
                          {2, false, 2, 0, 0, 0, 140},    {2, true, 2, 0, 0, 0, 12.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition * 10 + c.enter);
        // The typed texts are in the bar for the click rows as well. A click row thus shows that
        // the clicked place wins over the fields, and an Enter row that the fields are used: 12.5
        // as radius, x or elevation, and 7 as y of the fixed point.
        SetBar(c.definition, "12.5", "7");
        if (c.enter)
            Key(ViewKeyEnter);
        else
            Click(130, 160);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        EXPECT_EQ(Analysis().GetRadiusOption(), c.option);
        if (c.option == 0) {
            // The clicked radius is a computed distance, sqrt(30 * 30 + 40 * 40) = 50, hence the
            // comparison with a rounding tolerance.
            EXPECT_DOUBLE_EQ(Analysis().GetRadius(), c.radius);
        }
        if (c.option == 1) {
            EXPECT_EQ(Analysis().GetThroughPointX(), c.pointX);
            EXPECT_EQ(Analysis().GetThroughPointY(), c.pointY);
        }
        if (c.option == 2) {
            EXPECT_EQ(Analysis().GetTangentLine()->GetElevation(), c.elevation);
        }
        EXPECT_TRUE(Analysis().HasData());
    }
}

// An irregular tangent line of one point stores nothing, whether finished or escaped: the radius
// option stays, the radius can still be asked for, and no definition is appended.
TEST_F(RadiusToolTest, AnIrregularTangentLineOfOnePointStoresNothing) {
    for (int mode : {1, 4}) {
        SCOPED_TRACE(mode);
        if (mode == 4) UseFixedGrid();
        // A constant radius of 25 is the state that has to survive. The text is taken after the
        // mode and radius are set, so the comparison at the end sees just what the tangent line
        // entry did.
        Analysis().SetRadiusOption(0);
        Analysis().SetRadius(25);
        const std::string before = Written();
        SetBar(3);
        Click(50, 250);
        EXPECT_EQ(GetCursorMode(), CursorModeTangentLineEntry);
        // The right click is the normal way to finish a line. With one point there is no segment
        // to be tangent to, so the entry closes as if it had been escaped.
        Right(50, 250);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);

        Click(50, 250);
        Key(ViewKeyEscape);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        // A stored tangent line would have turned the option into 2, and a line without a segment
        // could not give a radius. The option is still 0 and the radius for the centre is still
        // 25.
        EXPECT_EQ(Analysis().GetRadiusOption(), 0);
        double radius = 0;
        EXPECT_TRUE(Analysis().RadiusForCenter({100, 100}, radius));
        EXPECT_EQ(radius, 25.0);
        EXPECT_EQ(Analysis().GetRadiusDefinitionList().GetCount(), 0);
        EXPECT_EQ(Written(), before);
        EXPECT_TRUE(host.dataChanges.empty());
    }
}

TEST_F(RadiusToolTest, AnIrregularTangentLineOfThreePointsIsStoredAndWrittenWithThem) {
    UseFixedGrid();
    SetBar(3);
    Click(20, 260);   // (20, 40)
    Click(100, 240);  // (100, 60)
    Click(180, 250);  // (180, 50)
    // The right click ends the entry and adds no point of its own: the line keeps the three left
    // clicks.
    EXPECT_TRUE(Right(180, 250));
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    const Cpp_RadiusDefinitionList& list = Analysis().GetRadiusDefinitionList();
    ASSERT_EQ(list.GetCount(), 1);
    const Cpp_TangentLine& line = *list.GetNth(1)->GetTangentLine();
    EXPECT_EQ(line.GetOption(), Cpp_TangentLine::kIrregular);
    ASSERT_EQ(line.NumberOfPoints(), 3);
    EXPECT_EQ(line.Points()[1].x, 100.0);
    EXPECT_EQ(line.Points()[1].y, 60.0);
    const std::string written = Written();
    EXPECT_NE(written.find("     Tangent line follows -\n"
                           "          20.000000     40.000000\n"
                           "          100.000000     60.000000\n"
                           "          180.000000     50.000000\n\n"),
              std::string::npos)
        << written;
    // The document is marked once, when the finished line is stored, and not for each of the
    // points.
    EXPECT_EQ(host.dataChanges.size(), 1u);

    // For an individual circle the line becomes the circle's; a repeated click finishes.
    Analysis().SetMode(1);
    // The second click at (180, 250) repeats the last point. It ends the entry instead of adding a
    // duplicate, which is why two points are expected after three clicks.
    Click(20, 260);
    Click(180, 250);
    Click(180, 250);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(Analysis().GetRadiusOption(), 2);
    EXPECT_EQ(Analysis().GetTangentLine()->NumberOfPoints(), 2);
}

TEST_F(RadiusToolTest,
       TheRubberBandCircleAboutCentrePixel100And100ThroughCursor103And104HasRadius5) {
    // The definition lives in the test and not in the document. The tool works on the pointer it
    // is given, so the object must outlive the step, and the changed radius can be read from it
    // directly.
    Cpp_RadiusDefinition definition(10.0);
    double cx = 0, cy = 0;
    Cpp_Graphics::PixelToWorldPoint(100, 100, cx, cy);
    // The centre is given in world units, the cursor in pixels. From pixel (100, 100) to (103,
    // 104) is 3 across and 4 down, so the first circle has radius 5 and the box 95 to 105,
    // whatever the definition's own 10.
    ASSERT_TRUE(TheRadiusTool().StartRubberBandChange(Tools(), &definition, cx, cy, 103, 104));
    EXPECT_EQ(GetCursorMode(), CursorModeChangeGivenRadius);
    EXPECT_EQ(Status(), "\"Drag\" tip of radius to new radius & left-click");
    const std::vector<platform::DeviceRect> shown = EllipsesShown(host.overlay);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].left, 95);
    EXPECT_EQ(shown[0].top, 95);
    EXPECT_EQ(shown[0].right, 105);
    EXPECT_EQ(shown[0].bottom, 105);

    Move(130, 60);  // world (130, 240): 50 from (100, 200)
    EXPECT_EQ(host.toolTip, "Radius: 50.000");
    Click(130, 60);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(definition.GetGivenRadius(), 50.0);
    // The circle of radius 5 was erased when the cursor moved and the one of radius 50 when the
    // click ended the step, so each box was drawn an even number of times.
    EXPECT_TRUE(EllipsesShown(host.overlay).empty());
    EXPECT_EQ(host.dataChanges.size(), 1u);
}

TEST_F(RadiusToolTest, TheRubberBandSetsAFixedPointAndLeavesAnIrregularTangentLineAsItIs) {
    Cpp_RadiusDefinition point(5.0, 5.0);
    // The cursor starts at pixel (100, 200), which is the centre itself. After the move it is at
    // world (40, 50), 60 to the left and 50 below, and sqrt(3600 + 2500) = 78.102 is the radius in
    // the tool tip.
    TheRadiusTool().StartRubberBandChange(Tools(), &point, 100, 100, 100, 200);
    Move(40, 250);
    EXPECT_EQ(host.toolTip, "X: 40.000000 , Y: 50.000000\nRadius: 78.102");
    Click(40, 250);
    EXPECT_EQ(point.GetFixedPoint().x, 40.0);
    EXPECT_EQ(point.GetFixedPoint().y, 50.0);

    Cpp_RadiusDefinition tangent = Cpp_RadiusDefinition::WithOption(2);
    tangent.GetTangentLine()->ChangeOption(Cpp_TangentLine::kIrregular);
    tangent.GetTangentLine()->AddPoint(0, 0);
    tangent.GetTangentLine()->AddPoint(10, 0);
    // The copy is taken before the step starts. The click must still end the step and erase the
    // circle, but one cursor position cannot describe a line of several points, so the definition
    // has to equal the copy.
    const Cpp_RadiusDefinition before = tangent;
    TheRadiusTool().StartRubberBandChange(Tools(), &tangent, 100, 100, 100, 200);
    Click(40, 250);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_TRUE(tangent == before);
    EXPECT_TRUE(EllipsesShown(host.overlay).empty());
}

// The point tools on an irregular tangent line: a point dragged, one inserted on a segment and
// one added after the last from the radius bar; each change is the tangent line's.
TEST_F(RadiusToolTest, ThePointToolsChangeTheTangentLinesPoints) {
    Cpp_TangentLine& line = *Analysis().GetTangentLine();
    line.ChangeOption(Cpp_TangentLine::kIrregular);
    line.AddPoint(20, 40);
    line.AddPoint(100, 60);
    line.AddPoint(180, 50);
    // The points are read from the line again at each call, so the same lambda shows the state
    // after every step.
    auto points = [&] {
        std::vector<std::pair<double, double>> out;
        for (const s_tagTypePointXY& p : line.Points()) out.emplace_back(p.x, p.y);
        return out;
    };
    // Points and segments are counted from 0 here: 1 is the middle point at pixel (100, 240), and
    // segment 0 below runs from the first point to the second. The inserted point therefore lands
    // between those two.
    ASSERT_TRUE(TheRadiusTool().StartDragPoint(Tools(), &line, 1, 100, 240));
    EXPECT_EQ(GetCursorMode(), CursorModeDragTangentPoint);
    Move(110, 230);
    Click(110, 230);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(points(), (std::vector<std::pair<double, double>>{{20, 40}, {110, 70}, {180, 50}}));

    ASSERT_TRUE(TheRadiusTool().StartInsertPoint(Tools(), &line, 0));
    EXPECT_EQ(GetCursorMode(), CursorModeInsertTangentPoint);
    Move(60, 250);
    Click(60, 250);
    EXPECT_EQ(points(),
              (std::vector<std::pair<double, double>>{{20, 40}, {60, 50}, {110, 70}, {180, 50}}));

    ASSERT_TRUE(TheRadiusTool().StartAddPointAtEnd(Tools(), &line, false));
    EXPECT_EQ(GetCursorMode(), CursorModeAddPointTangentLine);
    // While a point is being added, the bar's two fields hold its x and y, and Enter takes them in
    // place of a click.
    SetBar(3, "200", "45");
    Key(ViewKeyEnter);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_EQ(points().back(), std::pair(200.0, 45.0));
    EXPECT_EQ(line.NumberOfPoints(), 5);
    EXPECT_EQ(host.dataChanges.size(), 3u);
}

}  // namespace

namespace {

// An irregular tangent line entered with the radius tool, finished or escaped, leaves the radius
// tool's prompt for the mode of the computations in the status line.
TEST_F(RadiusToolTest, AnEndedTangentLineEntryLeavesTheRadiusToolsPrompt) {
    struct Case {
        int mode;
        const char* prompt;
    };
    // The prompt depends on the mode because a single circle takes one rule, while the fixed grid
    // collects a list of criteria. Both endings are tried in each mode: Escape after one point,
    // then a right click after two.
    const Case cases[] = {{1, "Enter how radius of circle defined"},
                          {4, "Enter a criterion for radii"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        if (c.mode == 4) UseFixedGrid();
        SetBar(3);
        Click(50, 250);
        Key(ViewKeyEscape);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        EXPECT_EQ(Status(), c.prompt);
        Click(20, 260);
        Click(180, 250);
        Right(180, 250);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        EXPECT_EQ(Status(), c.prompt);
    }
}

// A document opened (the tools reset, then the old data deleted) while the rubber band changes
// a radius definition: the step ends and nothing draws or changes the deleted definition.
TEST_F(RadiusToolTest, ResettingTheToolsEndsTheRubberBandOnADefinition) {
    RegisterRubberBandCircleDrawing();
    // The definition is on the heap so that the test can delete it while the tool is still around,
    // as happens to the old data when a document is opened.
    auto definition = std::make_unique<Cpp_RadiusDefinition>(10.0);
    ASSERT_TRUE(
        TheRadiusTool().StartRubberBandChange(Tools(), definition.get(), 100, 100, 103, 104));
    ASSERT_TRUE(TheRadiusTool().IsRubberBandActive());
    ToolContext context(&host);
    // The order matters: the tool holds a plain pointer to the definition, so the reset has to
    // make it let go before the definition is deleted.
    ResetTools(context);
    definition.reset();
    EXPECT_FALSE(TheRadiusTool().IsRubberBandActive());
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    // A new context has no records from the start of the step, so anything found in it would come
    // from a band still drawn after the reset. The drawing registered at the top of the test is
    // what would run here.
    platform::RecordingDeviceContext painted(400, 300);
    RunAfterDataDrawings(
        e_AfterDataStep::ToolFeedback,
        RenderContext(painted, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen),
        nullptr);
    EXPECT_TRUE(painted.Records().empty());
    EXPECT_EQ(host.toolTip, "");
    EXPECT_TRUE(host.dataChanges.empty());
}

}  // namespace
