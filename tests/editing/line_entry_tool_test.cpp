// The point-entry tool and the profile, piezometric and slope tools driven by scripted mouse and
// key records through the view's input functions: what is drawn on the view (the green XOR band,
// the entered segments and their erasure), the points entered, the line added to the data set and
// written out, and the profile bar prepared for the next line.

#include "analysis/analysis_computation_data.h"
#include "core/cursor_mode.h"
#include "core/string_table.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/drawn_figures.h"
#include "editing/input/line_entry_tool.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/piezometric_tool.h"
#include "editing/tools/profile_tool.h"
#include "editing/tools/slope_tool.h"
#include "editing/view_input_fixture.h"
#include "graphics/graphics.h"
#include "graphics/line_list.h"
#include "graphics/prompts.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "porepressure/piezometric_line.h"
#include "profile/crack.h"
#include "profile/profile_drawing.h"
#include "profile/profile_line.h"
#include "profile/slope_geometry.h"
#include "support/fake_services.h"

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using platform::DevicePoint;

using Segment = testsupport::DrawnSegment;
using testsupport::LastSegmentColours;

// The green band segments left on the view.
std::map<Segment, int> SegmentBandShown(const platform::RecordingDeviceContext& dc) {
    // Drawing an XOR line a second time restores what was below it. A band that was erased
    // correctly is thus absent from the map, and one left behind by a missed or doubled drawing
    // shows up as an extra entry.
    return testsupport::XorSegmentsShown(dc, kEntryBandColor);
}

// A dialog that answers the duplicate-number question as told and remembers what it was shown.
class ScriptedDuplicateDialog final : public DuplicateLineDialog {
public:
    int Run(const std::string& text, const std::vector<int>& used, int& newNumber,
            int& existingNumber) override {
        message = text;
        usedNumbers = used;
        // newNumber carries the proposal in and the answer out, so the proposal must be saved
        // before the next line overwrites it.
        proposed = newNumber;
        newNumber = newAnswer;
        existingNumber = existingAnswer;
        // The choice is -1 for cancel, 0 to replace the existing line, 1 to give the new line
        // another number and 2 to give the existing line another number.
        return choice;
    }
    // The choice starts as cancel, so a test that meets the question without expecting it adds no
    // line.
    int choice = -1, newAnswer = 0, existingAnswer = 0, proposed = 0;
    std::string message;
    std::vector<int> usedNumbers;
};

// The profile tool ready for its first click, with the duplicate-number question answered by a
// script. The piezometric and slope fixtures derive from it and then switch to their own edit mode
// and bar, so changes in its setup reach their tests too.
class ProfileToolTest : public ViewInputTest {
protected:
    void SetUp() override {
        ViewInputTest::SetUp();
        host.editMode = EditModeProfileLines;
        // The bar is shown before the tool starts, because the tool writes its proposed number,
        // material and description into the bar and a bar with option 0 refuses its getters.
        ShowToolBar(BarProfile, true, 1);
        ToolContext(&host).Tool<ProfileTool>().StartEntryTool(ToolContext(&host));
        DuplicateLineDialogSlot().Set(&duplicates);
        platform::Services().SetPromptBar(&promptBar);
        FillStringTable({{1311, "Left-click to enter first point on new profile line"}});
    }
    // The slot was given the address of a member of this fixture, so it must be reset before the
    // fixture is destroyed; otherwise the next duplicate number would reach a dialog that no
    // longer exists.
    void TearDown() override { DuplicateLineDialogSlot().Reset(); }

    // The list is fetched from the current data set on each call, so the tests look at the set the
    // tool adds to and keep no reference of their own.
    Cpp_ProfileLineList& Lines() { return Cpp_Kliven4Data::CurrentDataSet()->ProfileLines(); }
    CmDialogBarProfileTool& Bar() { return TheToolBars().profile; }
    void Escape(bool shift = false) { Key(ViewKeyEscape, shift); }
    void Enter() { Key(ViewKeyEnter); }
    // Points are turned into pairs because pairs compare with == and are printed by a failing
    // expectation.
    static std::vector<std::pair<double, double>> Points(const Cpp_Line& line) {
        std::vector<s_tagTypePointXY> points;
        line.CopyToXYArray(points);
        std::vector<std::pair<double, double>> pairs;
        for (const s_tagTypePointXY& p : points) pairs.emplace_back(p.x, p.y);
        return pairs;
    }
    // Two points make a valid line, since a line with fewer is rejected. The description "old"
    // tells it apart from a line entered through the tool.
    void AddExistingLine(int number, int material) {
        Cpp_ProfileLine* line = Lines().CreateLine(number, material, "old");
        line->AddPoint(0, 0);
        line->AddPoint(10, 0);
    }

    ScriptedDuplicateDialog duplicates;
    testsupport::FakePromptBar promptBar;
};

TEST_F(ProfileToolTest, ClicksAndARightClickMakeALineThatIsWrittenAndReadBack) {
    Click(100, 200);  // world (100, 100)
    EXPECT_EQ(GetCursorMode(), CursorModeProfileLineEntry);
    EXPECT_TRUE(Bar().IsFinishButtonEnabled());
    Move(150, 150);
    // Segments are keyed by their pixel ends, and the count of 1 means that exactly one band is
    // visible between the clicked point and the cursor.
    EXPECT_EQ(SegmentBandShown(host.overlay), (std::map<Segment, int>{{{100, 200, 150, 150}, 1}}));
    EXPECT_EQ(host.toolTip.rfind("X: 150.0", 0), 0u) << host.toolTip;
    Click(150, 150);
    Move(220, 180);
    Click(220, 180);
    Move(260, 100);
    EXPECT_EQ(EnteredCount(), 3);
    // The band runs from the last point only; the entered segments are drawn in the profile
    // colour.
    EXPECT_EQ(SegmentBandShown(host.overlay), (std::map<Segment, int>{{{220, 180, 260, 100}, 1}}));
    const platform::ColorRef profile = ProfileLinePen().colour.RGBColor();
    EXPECT_EQ(LastSegmentColours(host.overlay),
              (std::map<Segment, platform::ColorRef>{{{100, 200, 150, 150}, profile},
                                                     {{150, 150, 220, 180}, profile}}));
    // The right-click ends the entry but adds no point of its own: the cursor is at (260, 100),
    // and the finished line still has just the three clicked points.
    Right(260, 100);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_TRUE(SegmentBandShown(host.overlay).empty());
    EXPECT_FALSE(Bar().IsFinishButtonEnabled());
    EXPECT_EQ(host.dataChanges, std::vector<int>{2});

    ASSERT_EQ(Lines().Count(), 1);
    const Cpp_ProfileLine& line = *Lines().ProfileLineAt(0);
    EXPECT_EQ(line.GetNumber(), 1);
    EXPECT_EQ(line.GetMaterialNumber(), 1);
    EXPECT_EQ(line.Description(), "Profile Line No. 1");
    // At this scale world y is 300 minus pixel y, so the pixel rows 200, 150 and 180 become 100,
    // 150 and 120, while x is unchanged.
    const std::vector<std::pair<double, double>> expected{{100, 100}, {150, 150}, {220, 120}};
    EXPECT_EQ(Points(line), expected);

    // The bar offers the next line.
    int number = 0, material = 0;
    std::string description;
    // Adding the line refills the bar: number 1 and material 1 are now taken, so it offers 2 for
    // both. The description after an added line is worded differently from the one written when
    // the tool starts ("Profile Line No. 3" in a later test), and both wordings are checked
    // exactly.
    ASSERT_TRUE(Bar().GetLineData(number, material, description));
    EXPECT_EQ(number, 2);
    EXPECT_EQ(material, 2);
    EXPECT_EQ(description, "Profile line #2");

    // Written as a PRO block and read back.
    std::FILE* file = std::tmpfile();
    ASSERT_TRUE(Lines().WriteInputDataFile(file));
    // The stream must be repositioned between writing and reading; without it the read would also
    // begin at the end of the written block.
    std::rewind(file);
    // The list's reader starts after the header line, so that line is taken off here first. The
    // buffer has to hold all of it, or the rest would be read as data.
    char header[100] = {};
    ASSERT_NE(std::fgets(header, sizeof header, file), nullptr);  // the block's first line
    Cpp_ProfileLineList back;
    ASSERT_TRUE(back.ReadInput(nullptr, file, nullptr, false));
    std::fclose(file);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.ProfileLineAt(0)->Description(), "Profile Line No. 1");
    EXPECT_EQ(Points(*back.ProfileLineAt(0)), expected);
}

TEST_F(ProfileToolTest, ThePromptCountsThePointsAndTheToolPromptComesBackAtTheEnd) {
    Click(100, 200);
    EXPECT_EQ(promptBar.text,
              "Left-click or Enter key to enter line points (1 pts. entered); Shift-Esc = undo; "
              "Right-click = finish; Esc = cancel.");
    // The count in the prompt is renewed after each accepted point, so the user can see whether a
    // click was taken.
    Click(150, 200);
    EXPECT_EQ(promptBar.text,
              "Left-click or Enter key to enter line points (2 pts. entered); Shift-Esc = undo; "
              "Right-click = finish; Esc = cancel.");
    Right(150, 200);
    // The entry's own prompt is replaced at the end by the text with id 1311, which the fixture
    // put into the string table.
    EXPECT_EQ(Status(), "Left-click to enter first point on new profile line");
}

TEST_F(ProfileToolTest, ShiftEscapeTakesPointsBackAndAfterTheFirstEndsTheEntry) {
    Click(100, 200);
    Click(150, 150);
    Click(220, 180);
    Move(260, 100);
    // Three points become two. No mouse move follows, so the new band has to use the cursor
    // position remembered from the last move, (260, 100).
    Escape(true);
    EXPECT_EQ(GetCursorMode(), CursorModeProfileLineEntry);
    EXPECT_EQ(EnteredCount(), 2);
    // The band starts again at the second point, towards the cursor.
    EXPECT_EQ(SegmentBandShown(host.overlay), (std::map<Segment, int>{{{150, 150, 260, 100}, 1}}));
    const platform::ColorRef background = host.overlay.GetBkColor();
    // An entered segment is not XOR drawn; it is erased by painting it over in the background
    // colour. The last colour recorded for the removed segment must therefore be the background.
    EXPECT_EQ(LastSegmentColours(host.overlay)[(Segment{150, 150, 220, 180})], background);
    // The first of these two leaves one point and keeps the entry alive. The second takes back
    // that last point, which ends the entry without adding a line.
    Escape(true);
    Escape(true);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_FALSE(EntryActive());
    EXPECT_TRUE(SegmentBandShown(host.overlay).empty());
    EXPECT_EQ(Lines().Count(), 0);
}

// The Delete key takes the last entered point back as Shift+Escape does.
TEST_F(ProfileToolTest, TheDeleteKeyTakesTheLastPointBack) {
    Click(100, 200);
    Click(150, 150);
    Click(220, 180);
    // Delete works without Shift. From three points the first press leaves two, the second one,
    // and the third ends the entry.
    Key(ViewKeyDelete);
    EXPECT_EQ(GetCursorMode(), CursorModeProfileLineEntry);
    EXPECT_EQ(EnteredCount(), 2);
    Key(ViewKeyDelete);
    Key(ViewKeyDelete);
    EXPECT_FALSE(EntryActive());
    EXPECT_EQ(Lines().Count(), 0);
}

// Shift+move puts the cursor's point into the bar, before the first point and while a line is
// entered; Enter then takes that point.
TEST_F(ProfileToolTest, ShiftMoveCopiesTheCursorPointIntoTheBar) {
    double x = 0, y = 0;
    // No point has been entered yet, so this checks that the bar follows the cursor before an
    // entry exists. World y is 300 - 250 = 50.
    Move(40, 250, true);  // world (40, 50)
    EXPECT_EQ(Status(), "");
    ASSERT_TRUE(Bar().GetPoint(x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(40.0, 50.0));
    Click(100, 200);
    ASSERT_TRUE(Bar().GetPoint(x, y));
    // The test does not fix what a click leaves in the bar; it only remembers it, to show that a
    // move without Shift does not change it.
    const std::pair<double, double> clicked(x, y);
    Move(130, 170);  // without Shift the bar keeps its point
    ASSERT_TRUE(Bar().GetPoint(x, y));
    EXPECT_EQ(std::make_pair(x, y), clicked);
    Move(130, 170, true);
    ASSERT_TRUE(Bar().GetPoint(x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(130.0, 130.0));
    EXPECT_EQ(GetCursorMode(), CursorModeProfileLineEntry);
    // Enter takes the point in the bar, here the one copied by the Shift+move: x 130 and y 300 -
    // 170 = 130.
    Enter();
    ASSERT_EQ(EnteredCount(), 2);
    EXPECT_EQ(EnteredPoints()[1].x, 130.0);
    EXPECT_EQ(EnteredPoints()[1].y, 130.0);
}

TEST_F(ProfileToolTest, EscapeErasesEverythingEnteredAndAddsNothing) {
    Click(100, 200);
    Click(150, 150);
    Click(220, 180);
    Move(260, 100);
    Escape();
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_TRUE(SegmentBandShown(host.overlay).empty());
    // The loop covers each segment drawn during the test, so a single entered segment left in the
    // line's colour makes it fail.
    for (const auto& [segment, colour] : LastSegmentColours(host.overlay))
        EXPECT_EQ(colour, host.overlay.GetBkColor());
    EXPECT_EQ(Lines().Count(), 0);
    EXPECT_FALSE(Bar().IsFinishButtonEnabled());
    EXPECT_TRUE(host.dataChanges.empty());
}

TEST_F(ProfileToolTest, AClickOnTheLastPointFinishesTheLine) {
    Click(100, 200);
    Click(150, 150);
    // A click on the last point counts as the finish command. It is not added as a third point, so
    // the line keeps two.
    Click(150, 150);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    ASSERT_EQ(Lines().Count(), 1);
    EXPECT_EQ(Lines().LineAt(0)->NumberOfPoints(), 2);
}

TEST_F(ProfileToolTest, OnePointFinishedIsRejectedWithAMessage) {
    Click(100, 200);
    // The entry ends even though the line is refused, so the user starts afresh instead of
    // continuing from the single point.
    Right(100, 200);
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Profile Line Error");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text,
              "Line had fewer than 2 points and was rejected.");
    EXPECT_EQ(Lines().Count(), 0);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
}

TEST_F(ProfileToolTest, EnterTakesTheBarsPointAndABarFieldWithoutANumberKeepsTheEntry) {
    Bar().SetPoint(10, 20);
    Enter();  // the first point from the bar
    EXPECT_EQ(GetCursorMode(), CursorModeProfileLineEntry);
    Bar().SetPoint(30, 20);
    Enter();
    EXPECT_EQ(EnteredCount(), 2);
    // A line number that is no number: the entry goes on and nothing is lost.
    Bar().Controls().SetText(CmDialogBarProfileTool::IdNumber, "x");
    // The line data is read from the bar before the entry is closed. The number "x" cannot be
    // read, so the finish stops there and both points stay entered. The position (0, 0) plays no
    // part, since a right-click adds no point.
    Right(0, 0);
    EXPECT_EQ(GetCursorMode(), CursorModeProfileLineEntry);
    EXPECT_EQ(EnteredCount(), 2);
    EXPECT_EQ(Lines().Count(), 0);
    Bar().Controls().SetText(CmDialogBarProfileTool::IdNumber, "7");
    Right(0, 0);
    ASSERT_EQ(Lines().Count(), 1);
    EXPECT_EQ(Lines().LineAt(0)->GetNumber(), 7);
    const std::vector<std::pair<double, double>> expected{{10, 20}, {30, 20}};
    EXPECT_EQ(Points(*Lines().LineAt(0)), expected);
}

TEST_F(ProfileToolTest, ANumberInUseIsResolvedByTheDuplicateDialog) {
    struct Case {
        const char* what;
        int choice, newAnswer, existingAnswer;
        // Numbers of the lines afterwards, in list order, and the new line's material.
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"cancel adds nothing", -1, 3, 3, {1, 2, 4}},
        {"replace the existing line", 0, 3, 3, {1, 4, 2}},
        {"the new line takes another number", 1, 3, 3, {1, 2, 4, 3}},
        {"the existing line takes another number", 2, 3, 6, {1, 6, 4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lines from the case before would change both the used numbers and the order, so each
        // case starts from an empty list.
        Lines().Clear();
        AddExistingLine(1, 1);
        AddExistingLine(2, 2);
        AddExistingLine(4, 3);
        duplicates.choice = c.choice;
        duplicates.newAnswer = c.newAnswer;
        duplicates.existingAnswer = c.existingAnswer;
        // This has to be set in each case, because finishing a line writes the proposal for the
        // next one into the bar.
        Bar().SetLineData(2, 9, "new");
        Click(100, 200);
        Click(150, 150);
        Right(150, 150);
        EXPECT_EQ(duplicates.message, "Profile Line number 2 already exists.");
        EXPECT_EQ(duplicates.usedNumbers, (std::vector<int>{1, 2, 4}));
        EXPECT_EQ(duplicates.proposed, 3);
        std::vector<int> numbers;
        for (const auto& line : Lines().Lines()) numbers.push_back(line->GetNumber());
        EXPECT_EQ(numbers, c.numbers);
        if (c.choice >= 0) {
            EXPECT_EQ(Lines().ProfileLineAt(Lines().Count() - 1)->GetMaterialNumber(), 9);
            EXPECT_EQ(Lines().ProfileLineAt(Lines().Count() - 1)->Description(), "new");
        }
    }
}

TEST_F(ProfileToolTest, TheDataRangeTakesInTheNewLineAndTheWindowStays) {
    // The window is saved before the entry for comparison: points outside the view widen the data
    // range but must not scroll or zoom what the user sees.
    const Cpp_Graphics::WorldRect window = Cpp_Graphics::GetWindow();
    Bar().SetPoint(-500, 20);
    Enter();
    Bar().SetPoint(900, 700);
    Enter();
    Right(0, 0);
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    Cpp_Graphics::GetDataRange(xmin, xmax, true);
    Cpp_Graphics::GetDataRange(ymin, ymax, false);
    EXPECT_DOUBLE_EQ(xmin, -500);
    EXPECT_DOUBLE_EQ(xmax, 900);
    EXPECT_DOUBLE_EQ(ymin, 20);
    EXPECT_DOUBLE_EQ(ymax, 700);
    EXPECT_DOUBLE_EQ(Cpp_Graphics::GetWindow().xmin, window.xmin);
    EXPECT_DOUBLE_EQ(Cpp_Graphics::GetWindow().xmax, window.xmax);
}

TEST_F(ProfileToolTest, TheBarOffersAMaterialNoLineUses) {
    AddExistingLine(1, 1);
    AddExistingLine(2, 3);
    // The fixture started the tool while the list was empty. It is started again so that the
    // proposal takes in the two lines just added: number 3 is the first free one, and material 2
    // is the gap between the used materials 1 and 3.
    ToolContext(&host).Tool<ProfileTool>().StartEntryTool(ToolContext(&host));
    int number = 0, material = 0;
    std::string description;
    ASSERT_TRUE(Bar().GetLineData(number, material, description));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(material, 2);
    EXPECT_EQ(description, "Profile Line No. 3");
}

// A profile tool on a context of its own: its line entry is its own, a typed point takes its
// pixel from the context's mapping, its step is the context's cursor mode and the line goes to
// the context's data set; the program's tool, cursor mode and lines are left alone.
TEST_F(ProfileToolTest, AToolOnAContextOfItsOwnEntersItsOwnLine) {
    // Doubling the scales of a copy gives the typed point another pixel than the program's mapping
    // would, so the check on px can tell which mapping was used.
    Cpp_Graphics::ViewMapping doubled = Cpp_Graphics::ViewMappingInUse();
    doubled.xScale *= 2;
    doubled.yScale *= 2;
    host.mapping = &doubled;
    ProfileTool own;
    Tool* tools[] = {&own};
    s_OwnServices services;
    auto& [bars, selection, sets, modes] = services;
    ToolContext context = services.Context(host, tools);
    // The context has bars of its own, so showing the program's profile bar in the fixture does
    // not help here; this one needs its option set before it accepts a point.
    bars.profile.SetEntryOption(1);
    ASSERT_TRUE(bars.profile.SetPoint(10, 20));
    // The pixel and world arguments are all 0, yet the entered point lies at x 10: with the last
    // argument true the point comes from the bar.
    ASSERT_TRUE(context.Tool<ProfileTool>().StartLineEntry(context, 0, 0, 0, 0, true));
    ASSERT_TRUE(own.IsActive());
    EXPECT_EQ(own.EnteredPoints()[0].px, RenderContext::Conversions(doubled).XToPixel(10));
    EXPECT_EQ(modes.Mode(), CursorModeProfileLineEntry);
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_FALSE(ProfileEntry().IsActive());

    ASSERT_TRUE(own.AddTypedPoint(30, 20));
    bars.profile.SetLineData(5, 1, "own");
    ASSERT_TRUE(context.Tool<ProfileTool>().AddLine(context));
    EXPECT_FALSE(own.IsActive());
    EXPECT_EQ(modes.Mode(), CursorModeNone);
    EXPECT_EQ(sets.set.ProfileLines().Count(), 1);
    EXPECT_EQ(Lines().Count(), 0);
    // The host belongs to the fixture and would otherwise keep a pointer to the local mapping
    // after the test body has ended.
    host.mapping = nullptr;
}

// The entry tool itself.
class LineEntryTest : public ViewInputTest {
protected:
    // Starts the entry directly, without a click or a bar. The pixel is computed from the world
    // point, so the two agree as they would after a real click.
    void Start(double x, double y) {
        ProfileEntry().StartEnterPoints(ToolContext(&host), Cpp_Graphics::XToPixel(x),
                                        Cpp_Graphics::YToPixel(y), x, y, s_DrawAttributesType());
    }
};

TEST_F(LineEntryTest, AClickRepeatingTheLastPointWithinARelativeTenToTheMinusTenIsRefused) {
    struct Case {
        double dx;
        bool added;
    };
    const Case cases[] = {{0.0, false}, {1e-12, false}, {-1e-12, false}, {1e-9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        Start(1.0, 1.0);
        // The pixel is the same in each case and equals that of the first point, so the decision
        // rests on the world coordinates alone. Near 1.0 the limit is about 1e-10: a distance of
        // 1e-12 is a repeat, 1e-9 is a new point.
        EXPECT_EQ(ProfileEntry().AddClickedPoint(1, 299, 1.0 + c.dx, 1.0), c.added);
        EXPECT_EQ(EnteredCount(), c.added ? 2 : 1);
        ProfileEntry().CancelEnterPoints();
    }
    // A typed point is refused only when it is the same.
    Start(1.0, 1.0);
    // A double can tell 1 + 1e-12 from 1, and typed points are compared exactly, so the first call
    // adds the point. The second repeats the very same value and is refused.
    EXPECT_TRUE(ProfileEntry().AddTypedPoint(1.0 + 1e-12, 1.0));
    EXPECT_FALSE(ProfileEntry().AddTypedPoint(1.0 + 1e-12, 1.0));
}

TEST_F(LineEntryTest, FinishingGivesThePointsOnlyWhenThereAreEnough) {
    struct Case {
        int minimum, entered, copied;
    };
    // A minimum of 0 means the usual two points, as the first two rows show. An explicit minimum
    // is taken as given, even 1. With too few points nothing is copied, not even those that were
    // entered.
    const Case cases[] = {{0, 1, 0}, {0, 2, 2}, {3, 2, 0}, {3, 3, 3}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << " " << c.entered);
        Start(0, 0);
        // Start has entered the first point, so the loop begins at 1. The points are spaced 10
        // apart so that none is refused as a repeat.
        for (int i = 1; i < c.entered; ++i) ProfileEntry().AddTypedPoint(10.0 * i, 0);
        std::vector<s_tagTypePointXY> points;
        // The count goes in as the smallest number of points wanted and comes back as the number
        // copied, so it must be set again before each call.
        int count = c.minimum;
        ProfileEntry().FinishEnterPoints(points, count);
        EXPECT_EQ(count, c.copied);
        EXPECT_EQ(static_cast<int>(points.size()), c.copied);
        EXPECT_EQ(GetCursorMode(), CursorModeNone);
        EXPECT_FALSE(EntryActive());
    }
}

TEST_F(LineEntryTest, ARepaintAfterAZoomDrawsTheEntryAtTheNewScaleAndTheBandFromTheLastPoint) {
    host.editMode = EditModeProfileLines;
    ShowToolBar(BarProfile, true, 1);
    Click(100, 200);
    Click(200, 200);
    Move(250, 150);
    // Zoom Window from the entry: the band goes, the mode comes back with the repaint.
    StartZoomWindow(250, 150);
    EXPECT_TRUE(SegmentBandShown(host.overlay).empty());
    EXPECT_EQ(GetCursorMode(), CursorModeZoomWindow);
    // Twice the scale, the same lower left corner; the zoom is over.
    Cpp_Graphics::SetScaleState(0, 200, 0, 150, 0, 2, 300, -2, 0, 200, 0, 150);
    // The test changes the scale itself instead of completing the zoom with the mouse, so it also
    // has to end the zoom mode itself before the repaint.
    SetCursorMode(CursorModeNone);
    // A fresh device context records only what the repaint draws, apart from the lines drawn on
    // the overlay during the entry.
    platform::RecordingDeviceContext paint;
    ProfileEntry().RedrawEnteredPoints(
        RenderContext(paint, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen));
    EXPECT_EQ(GetCursorMode(), CursorModeProfileLineEntry);
    const auto segments = LastSegmentColours(paint);
    // The entry's world points are kept and converted anew. With scale 2, x 100 and 200 become 200
    // and 400, and y 100 becomes 300 - 2 * 100 = 100. The old pixels would have given the segment
    // from (100, 200) to (200, 200).
    ASSERT_EQ(segments.size(), 1u);
    // World (100, 100) and (200, 100) are now at twice the distance from the corner.
    EXPECT_EQ(segments.begin()->first, (Segment{200, 100, 400, 100}));
    // The cursor pixel stayed; its world point changed, so the band goes to it from the last
    // point.
    EXPECT_EQ(SegmentBandShown(paint), (std::map<Segment, int>{{{250, 150, 400, 100}, 1}}));
}

class PiezometricToolTest : public ProfileToolTest {
protected:
    void SetUp() override {
        // The base setup selects the profile mode and bar, so it has to run first. Showing the
        // piezometric bar afterwards hides the profile bar, since only one tool bar is shown at a
        // time.
        ProfileToolTest::SetUp();
        host.editMode = EditModePiezometricLines;
        ShowToolBar(BarPiezometric, true, 1);
    }
    Cpp_PiezometricLineList& Piezometric() {
        return *Cpp_Kliven4Data::CurrentDataSet()->PiezometricLines(1);
    }
    void AddPiezometricLine(int number, double unitWeight) {
        Cpp_PiezometricLine* line = Piezometric().CreateLine(number, unitWeight, "old");
        line->AddPoint(0, 0);
        line->AddPoint(10, 0);
    }
    // The numbers are given in list order, not sorted, so the tests can also see where a new or
    // renumbered line stands.
    std::vector<int> PiezometricNumbers() {
        std::vector<int> numbers;
        for (const auto& line : Piezometric().Lines()) numbers.push_back(line->GetNumber());
        return numbers;
    }
    CmDialogBarPiezometricTool& PiezometricBar() { return TheToolBars().piezometric; }
};

TEST_F(PiezometricToolTest, ShiftMoveCopiesTheCursorPointIntoTheBar) {
    double x = 0, y = 0;
    Move(60, 220, true);  // world (60, 80)
    EXPECT_EQ(Status(), "");
    ASSERT_TRUE(PiezometricBar().GetPoint(x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(60.0, 80.0));
    Click(100, 200);
    // The copy works during an entry as well as before it; world y is 300 - 150 = 150.
    Move(150, 150, true);
    ASSERT_TRUE(PiezometricBar().GetPoint(x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(150.0, 150.0));
}

TEST_F(PiezometricToolTest, TheBarProposesTheFirstFreeNumberAndTheLastLinesUnitWeight) {
    AddPiezometricLine(1, 62.4);
    AddPiezometricLine(3, 9.81);
    // With 1 and 3 in use the number proposed is 2, the gap, and not 4. The unit weight comes from
    // the last line in the list, 9.81, and not from the first, 62.4.
    ToolContext(&host).Tool<PiezometricTool>().StartEntryTool(ToolContext(&host));
    int number = 0;
    double unitWeight = 0;
    std::string description;
    ASSERT_TRUE(PiezometricBar().GetLineData(number, unitWeight, description));
    EXPECT_EQ(number, 2);
    EXPECT_DOUBLE_EQ(unitWeight, 9.81);
    EXPECT_EQ(description, "Piezometric Line No. 2");
    Click(100, 200);
    EXPECT_EQ(GetCursorMode(), CursorModePiezometricLineEntry);
    Click(200, 150);
    Right(200, 150);
    // The new line is appended even though its number fills a gap, so it is found at index 2
    // below.
    EXPECT_EQ(PiezometricNumbers(), (std::vector<int>{1, 3, 2}));
    const Cpp_PiezometricLine& line = *Piezometric().PiezometricLineAt(2);
    EXPECT_DOUBLE_EQ(line.UnitWeight(), 9.81);
    EXPECT_EQ(Points(line), (std::vector<std::pair<double, double>>{{100, 100}, {200, 150}}));
    EXPECT_EQ(host.dataChanges, std::vector<int>{4});
    ASSERT_TRUE(PiezometricBar().GetLineData(number, unitWeight, description));
    EXPECT_EQ(number, 4);
    EXPECT_EQ(description, "Piezometric Line No. 4");
}

TEST_F(PiezometricToolTest, TheExistingLineRenumberedKeepsBothAndOnePointMakesNoLine) {
    AddPiezometricLine(1, 62.4);
    ToolContext(&host).Tool<PiezometricTool>().StartEntryTool(ToolContext(&host));
    // The tool has proposed the free number 2. Number 1 is put back by hand to bring up the
    // duplicate question.
    PiezometricBar().SetLineData(1, 62.4, "new");
    duplicates.choice = 2;
    duplicates.existingAnswer = 2;
    Click(100, 200);
    Click(200, 150);
    Right(200, 150);
    EXPECT_EQ(duplicates.message, "Piezometric number 1 already exists.");
    EXPECT_EQ(PiezometricNumbers(), (std::vector<int>{2, 1}));
    EXPECT_EQ(Piezometric().PiezometricLineAt(1)->Description(), "new");
    // One point: no line and no message.
    Click(100, 200);
    // Unlike the profile tool, this one drops a single point silently; the entry still ends.
    Right(100, 200);
    EXPECT_EQ(PiezometricNumbers(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
}

class SlopeToolTest : public ProfileToolTest {
protected:
    void SetUp() override {
        ProfileToolTest::SetUp();
        host.editMode = EditModeSlopeLine;
        ShowToolBar(BarSlope, true, 1);
    }
    Cpp_SlopeGeometry& Geometry() { return Cpp_Kliven4Data::CurrentDataSet()->SlopeGeometry(); }
};

// Repeating the last click finishes the line, so the slope has three points and not four. The
// second entry has one point only: it must neither clear the stored slope nor report another
// change, hence the unchanged list at the end.
TEST_F(SlopeToolTest, EnteredPointsReplaceTheSlopeAndOnePointLeavesItAsItWas) {
    Click(100, 200);
    EXPECT_EQ(GetCursorMode(), CursorModeSlopeLineEntry);
    Click(200, 150);
    Click(300, 150);
    Click(300, 150);  // the last point again finishes
    EXPECT_EQ(GetCursorMode(), CursorModeNone);
    EXPECT_TRUE(Geometry().IsEntered());
    const std::vector<std::pair<double, double>> slope{{100, 100}, {200, 150}, {300, 150}};
    EXPECT_EQ(Points(Geometry().GetSlopeLine()), slope);
    EXPECT_EQ(host.dataChanges, std::vector<int>{2});
    Click(50, 50);
    Right(50, 50);
    EXPECT_EQ(Points(Geometry().GetSlopeLine()), slope);
    EXPECT_EQ(host.dataChanges, std::vector<int>{2});
}

TEST_F(SlopeToolTest, ANewSlopeCarriesTheCrackBottomAndWaterWithIt) {
    Cpp_Crack& crack = Cpp_Kliven4Data::CurrentDataSet()->AnalysisComputationData()->GetCrack();
    // The crack settings are in place before the line is finished, because the crack bottom and
    // water lines are derived from the new slope at that moment.
    crack.SetCrackOption(1);
    crack.SetCrackConstant(2.5);
    crack.SetWaterOption(1);
    crack.SetWaterConstant(1.0);
    Click(100, 200);
    Click(300, 200);
    Right(300, 200);
    // The slope lies at y 100, so a crack 2.5 deep has its bottom at 97.5. The water constant is
    // measured upward from the bottom, which gives 97.5 + 1.0 = 98.5, not downward from the slope.
    const std::vector<std::pair<double, double>> bottom{{100, 97.5}, {300, 97.5}};
    const std::vector<std::pair<double, double>> water{{100, 98.5}, {300, 98.5}};
    EXPECT_EQ(Points(Geometry().GetCrackBottomLine()), bottom);
    EXPECT_EQ(Points(Geometry().GetCrackWaterLine()), water);
}

}  // namespace
