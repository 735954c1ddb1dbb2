// The information window for a selected item: the page of its kind's writer (construction,
// profile and slope pages written here, the others dispatched), nothing for a kind without a
// writer, nothing at all while the window is hidden; the "Data Information Window" toggle shows
// the last selected item or empties the window.

#include "editing/selection/selection_information.h"

#include "editing/base/construction_items.h"
#include "editing/selection/selection_list.h"
#include "model/data_set.h"
#include "porepressure/piezometric_line.h"
#include "profile/profile_line.h"
#include "profile/slope_geometry.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Info = testsupport::FakeInfoWindow;

// Each line as "label|text", children indented by two blanks.
std::vector<std::string> Page(const Info& info, platform::InfoItem parent = platform::kInfoRoot,
                              const std::string& indent = "") {
    // The tree is flattened depth first, so a line's children follow it directly and comparing two
    // vectors checks text, order and nesting together. A root line without a label reads "|Slope
    // coordinates"; a child of it starts with two blanks, as in "  |X: 0.000000 , Y: 5.000000 ".
    // Each line's id serves as the parent for the next level, and the recursion ends at a line
    // without children.
    std::vector<std::string> out;
    for (const auto& line : info.Children(parent)) {
        out.push_back(indent + line.label + "|" + line.text);
        for (const auto& child : Page(info, line.id, indent + "  ")) out.push_back(child);
    }
    return out;
}

// Shared by the three tests: a visible fake window, a data set with one profile line and a slope
// line, and one construction line. GoogleTest builds a new fixture for each test, so the window's
// counters start afresh every time.
class InformationTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakes.infoWindow.Initialize("KLIVEN Preprocessor", std::nullopt);
        // ShowSelectionInformation returns false for a hidden window, so the tests that expect a
        // page rely on this call.
        fakes.infoWindow.Show(true);
        // The number 2, the material 4 and the description come back as text in the expected
        // profile page, so changing them here means changing that page too.
        Cpp_ProfileLine* line = ds.ProfileLines().CreateLine(2, 4, "clay");
        line->AddPoint(0, 5);
        line->AddPoint(10, 5);
        line->NumberPoints();
        profile = line;
        // The slope has the same two points as the profile line, so coordinates alone do not tell
        // their pages apart; the headings do.
        Cpp_SlopeLine& slope = ds.SlopeGeometry().GetSlopeLine();
        slope.AddPoint(0, 5);
        slope.AddPoint(10, 5);
        slope.NumberPoints();
        // This list is reached through a free function and not through the data set, so it does
        // not go away with the fixture.
        Cpp_Line* c = GetConstructionLineList().NewLine();
        c->SetNumber(1);
        c->AddPoint(0, 0);
        c->AddPoint(10, 5);
        c->NumberPoints();
        construction = c;
    }
    // Without this the construction line would still be in the list when the next test of the same
    // process runs SetUp.
    void TearDown() override { DeleteAllConstructionItems(); }

    testsupport::FakeServices fakes;
    Cpp_Kliven4DataSet ds{1};
    Cpp_ProfileLine* profile = nullptr;
    Cpp_Line* construction = nullptr;
};

TEST_F(InformationTest, EachKindGetsItsWritersPage) {
    Cpp_Selection point;
    // Next() picks the second node, (10, 5), so the mark must appear on the last coordinate line
    // and not on the first.
    point.SetPointItem(&ds, 0, SEL_PROFILE_POINT, profile, profile->FirstPoint()->Next());
    ASSERT_TRUE(ShowSelectionInformation(point));
    EXPECT_EQ(Page(fakes.infoWindow),
              (std::vector<std::string>{
                  "|Profile line point selected", "|X: 10.000000 , Y: 5.000000",
                  "|Line description: clay", "Profile line number: |2", "Material number: |4",
                  "|Profile line coordinates", "  |X: 0.000000 , Y: 5.000000 ",
                  "  |X: 10.000000 , Y: 5.000000  - Selected point"}));
    // The count runs over the whole test, so it is read here, after exactly one page and before
    // the next one is shown.
    EXPECT_EQ(fakes.infoWindow.expandCalls, 1);

    Cpp_Selection slope;
    // A segment is given by its starting node and runs to the following one, here from (0, 5) to
    // (10, 5).
    slope.SetSegmentItem(&ds, 0, SEL_SLOPE_SEGMENT, &ds.SlopeGeometry().GetSlopeLine(),
                         ds.SlopeGeometry().GetSlopeLine().FirstPoint());
    ASSERT_TRUE(ShowSelectionInformation(slope));
    auto page = Page(fakes.infoWindow);
    // Guards the fixed indexes below and the unsigned subtraction, which would wrap on a shorter
    // page. The full page has 7 lines, so size() - 3 is index 4, the coordinates heading.
    ASSERT_GE(page.size(), 3u);
    EXPECT_EQ(page[0], "|Selected segment on slope line");
    EXPECT_EQ(page[1], "|From - X: 0.000000, Y: 5.000000");
    EXPECT_EQ(page[2], "|To - X: 10.000000, Y: 5.000000");
    EXPECT_EQ(page[page.size() - 3], "|Slope coordinates");
    EXPECT_EQ(page.back(), "  |X: 10.000000 , Y: 5.000000  - Second point selected");

    Cpp_Selection segment;
    segment.SetSegmentItem(&ds, 0, SEL_CONSTRUCTION_SEGMENT, construction,
                           construction->FirstPoint());
    ASSERT_TRUE(ShowSelectionInformation(segment));
    page = Page(fakes.infoWindow);
    EXPECT_EQ(page.front(), "|Construction line segment selected");
    EXPECT_EQ(page[1], "Construction line number: |1");
    // The line has just two points, so its coordinate rows are the last two lines and both carry a
    // mark.
    EXPECT_EQ(page[page.size() - 2], "  |X: 0.000000 , Y: 0.000000  - First selected point");
    EXPECT_EQ(page.back(), "  |X: 10.000000 , Y: 5.000000  - Second selected point");

    // A kind without a writer: the window is emptied and stays empty.
    Cpp_Selection slice;
    slice.SetTypedItem(&ds, SEL_TOTAL_STRESS, 3);
    // The result is true although no page is written: it tells that the window was visible, not
    // that the kind has a writer. The construction page shown before makes the empty window below
    // meaningful.
    ASSERT_TRUE(ShowSelectionInformation(slice));
    EXPECT_TRUE(fakes.infoWindow.lines.empty());

    // A hidden window is left alone.
    ShowSelectionInformation(point);
    fakes.infoWindow.Show(false);
    // Taken after the point's page was written and the window hidden, so a difference could come
    // only from the refused call.
    const int clears = fakes.infoWindow.clears;
    EXPECT_FALSE(ShowSelectionInformation(segment));
    EXPECT_EQ(fakes.infoWindow.clears, clears);
    EXPECT_EQ(Page(fakes.infoWindow).front(), "|Profile line point selected");
}

TEST_F(InformationTest, DataInformationWindowShowsTheLastSelectedItem) {
    Cpp_SelectionList list;
    // SetUp leaves the window visible; it is hidden first so that the first toggle shows it.
    fakes.infoWindow.Show(false);
    ToggleInformationWindowForSelection(list);  // shown, nothing selected: emptied
    EXPECT_TRUE(fakes.infoWindow.visible);
    EXPECT_TRUE(fakes.infoWindow.lines.empty());
    EXPECT_EQ(fakes.infoWindow.clears, 1);
    ToggleInformationWindowForSelection(list);  // hidden again
    EXPECT_FALSE(fakes.infoWindow.visible);

    // Two different kinds are added so that the heading reveals which record was read: the profile
    // point, added last.
    list.Add(&ds, 0, SEL_CONSTRUCTION_POINT, construction, construction->FirstPoint());
    list.Add(&ds, 0, SEL_PROFILE_POINT, profile, profile->FirstPoint());
    ToggleInformationWindowForSelection(list);
    EXPECT_EQ(Page(fakes.infoWindow).front(), "|Profile line point selected");

    // A stale last record is not read: the window is emptied.
    Cpp_SelectionList::NoteModelChange();
    // The window is visible at this point, so the first toggle hides it and the second shows it
    // again and reads the list. The profile point itself still exists; its record alone has become
    // stale.
    ToggleInformationWindowForSelection(list);
    ToggleInformationWindowForSelection(list);
    EXPECT_TRUE(fakes.infoWindow.visible);
    EXPECT_TRUE(fakes.infoWindow.lines.empty());
}

// The points and segments of the slope line and of the computed crack's two lines: each kind's
// heading, its point or ends, the crack line it lies on and the slope's points, its own marked.
TEST_F(InformationTest, SlopeAndComputedCrackItemsGetTheirWholePage) {
    // The points are put straight into the crack line and no crack is computed. The expected pages
    // therefore list these points and still end with "There is no crack".
    auto& bottom = const_cast<Cpp_Line&>(ds.SlopeGeometry().GetCrackBottomLine());
    bottom.AddPoint(2, 3);
    bottom.AddPoint(4, 3);
    bottom.NumberPoints();
    auto& water = const_cast<Cpp_Line&>(ds.SlopeGeometry().GetCrackWaterLine());
    water.AddPoint(2, 4);
    // The water line's heights differ from those of the crack bottom, so a page that read the
    // wrong line would not match.
    water.AddPoint(4, 4.5);
    water.NumberPoints();
    Cpp_Line& slope = ds.SlopeGeometry().GetSlopeLine();
    // One selected item and its complete page. The segment flag decides which node is selected:
    // the first for a segment, the second for a point.
    struct Case {
        int kind;
        Cpp_Line* line;
        bool segment;
        std::vector<std::string> page;
    };
    const Case cases[] = {
        {SEL_SLOPE_POINT,
         &slope,
         false,
         {"|Selected point on slope line", "|X: 10.000000, Y: 5.000000", "|Slope coordinates",
          "  |X: 0.000000 , Y: 5.000000 ", "  |X: 10.000000 , Y: 5.000000  - Selected point"}},
        {SEL_SLOPE_SEGMENT,
         &slope,
         true,
         {"|Selected segment on slope line", "|From - X: 0.000000, Y: 5.000000",
          "|To - X: 10.000000, Y: 5.000000",
          "Segment|(0.000000, 5.000000) to (10.000000, 5.000000), length 10.000, slope 0.00 deg",
          "|Slope coordinates", "  |X: 0.000000 , Y: 5.000000  - First point selected",
          "  |X: 10.000000 , Y: 5.000000  - Second point selected"}},
        {SEL_CRACK_POINT,
         &bottom,
         false,
         {"|Selected point on computed crack bottom:", "|X: 4.000000, Y: 3.000000",
          "|Computed crack bottom points:", "  |X: 2.000000 , Y: 3.000000 ",
          "  |X: 4.000000 , Y: 3.000000  - Selected point", "|Slope coordinates",
          "  |X: 0.000000 , Y: 5.000000 ", "  |X: 10.000000 , Y: 5.000000 ", "|There is no crack",
          "|There is no water in a crack"}},
        {SEL_CRACK_BOTTOM,
         &bottom,
         true,
         {"|Selected segment of computed crack bottom", "|From - X: 2.000000, Y: 3.000000",
          "|To - X: 4.000000, Y: 3.000000",
          "|Computed crack bottom points:", "  |X: 2.000000 , Y: 3.000000  - First point selected",
          "  |X: 4.000000 , Y: 3.000000  - Second point selected", "|Slope coordinates",
          "  |X: 0.000000 , Y: 5.000000 ", "  |X: 10.000000 , Y: 5.000000 ", "|There is no crack",
          "|There is no water in a crack"}},
        {SEL_CRACK_WATER_POINT,
         &water,
         false,
         {"|Selected point on computed water surface:", "|X: 4.000000, Y: 4.500000",
          "|Computed crack water surface points:", "  |X: 2.000000 , Y: 4.000000 ",
          "  |X: 4.000000 , Y: 4.500000  - Selected point", "|Slope coordinates",
          "  |X: 0.000000 , Y: 5.000000 ", "  |X: 10.000000 , Y: 5.000000 ", "|There is no crack",
          "|There is no water in a crack"}},
        {SEL_CRACK_WATER_SURFACE,
         &water,
         true,
         {"|Selected segment of computed water surface", "|From - X: 2.000000, Y: 4.000000",
          "|To - X: 4.000000, Y: 4.500000", "|Computed crack water surface points:",
          "  |X: 2.000000 , Y: 4.000000  - First point selected",
          "  |X: 4.000000 , Y: 4.500000  - Second point selected", "|Slope coordinates",
          "  |X: 0.000000 , Y: 5.000000 ", "  |X: 10.000000 , Y: 5.000000 ", "|There is no crack",
          "|There is no water in a crack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Cpp_Selection item;
        // Slope items are set with their line and node. The crack kinds get only the node, in
        // ref1, so the line is not handed over with them; c.line serves there just to find the
        // node.
        if (c.kind == SEL_SLOPE_POINT || c.kind == SEL_SLOPE_SEGMENT) {
            if (c.segment)
                item.SetSegmentItem(&ds, 0, c.kind, c.line, c.line->FirstPoint());
            else
                item.SetPointItem(&ds, 0, c.kind, c.line, c.line->FirstPoint()->Next());
        } else {
            s_SelectionReferences r;
            r.ref1 = c.segment ? c.line->FirstPoint() : c.line->FirstPoint()->Next();
            item.SetFromValues(&ds, 0, c.kind, r);
        }
        // A failed ASSERT leaves the test function, so the remaining cases are not run; a mismatch
        // in the page below lets the loop go on.
        ASSERT_TRUE(ShowSelectionInformation(item));
        EXPECT_EQ(Page(fakes.infoWindow), c.page);
    }
}

}  // namespace
