// Drawing of the profile: region fills with colours and patterns, lines, labels.

#include "graphics/graphics_fixture.h"
#include "graphics/line_styles.h"
#include "graphics/palette.h"
#include "profile/profile_drawing.h"
#include "profile/profile_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::DcRecordKind;

// Checks the pictures that the profile drawing functions make by reading back what a recording
// device context kept. The fixture maps the world square 0 to 100 onto the page and holds three
// profile lines, highest first, which the tests change before or between drawings. A test then
// draws a layer through Rc() and compares kinds, points and colours in dc with pixels from the
// same Cpp_Graphics mapping. Because dc gathers records until Clear(), tests that draw more than
// once clear it in between. The edit test makes its own lists and compares a redrawn profile with
// one never drawn before the edit.
class ProfileDrawingTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        Cpp_GraphicInit::InitializeLineStyles();
        FitSquare(0, 100, 0, 100);
        Cpp_ProfileLine* top = list.CreateLine(1, 1, "top");
        top->AddPoint(0, 80);
        top->AddPoint(100, 80);
        Cpp_ProfileLine* mid = list.CreateLine(2, 2, "middle");
        mid->AddPoint(0, 50);
        mid->AddPoint(100, 40);
        Cpp_ProfileLine* low = list.CreateLine(3, 3, "low");
        low->AddPoint(0, 20);
        low->AddPoint(100, 20);
    }
    void TearDown() override {
        // The lookup is set through a free function, not on the fixture, so one left by a test
        // would go on deciding colours in the tests after it.
        SetMaterialAppearanceLookup(nullptr);
        GraphicsFixture::TearDown();
    }
    // GoogleTest makes a new fixture object for each test, so SetUp starts from an empty list and
    // one test's edits do not reach the next.
    Cpp_ProfileLineList list;
};

TEST_F(ProfileDrawingTest, RegionsFilledWithTableColoursAndPatterns) {
    // Indices start at 0, so ProfileLineAt(1) is line number 2.
    list.ProfileLineAt(1)->SetFillPattern(-2);  // the pattern table: material 2 -> pattern 2
    list.ProfileLineAt(2)->SetFillPattern(0);   // not filled
    ASSERT_TRUE(DrawMaterialRegions(Rc(), list, 1, 0));
    const auto fills = dc.OfKind(DcRecordKind::FillPolygon);
    // Three lines less the unfilled one leave two fills, in list order.
    ASSERT_EQ(fills.size(), 2u);
    // Line 1: solid fill (pattern -1) in the colour-table entry of material 1 (palette 40).
    EXPECT_EQ(fills[0].attributes.brush.kind, platform::BrushKind::Solid);
    EXPECT_EQ(fills[0].attributes.brush.color, Cpp_WindowsPalette::RGBColor(40));
    EXPECT_EQ(fills[0].attributes.pen.style, platform::PenStyle::Null);
    // Line 2: pattern 2, the ink in the fill colour on white.
    EXPECT_EQ(fills[1].attributes.brush.kind, platform::BrushKind::Pattern);
    // The mask cuts the complement back to one byte: ~0xDD is a negative int, and 0xFF & ~0xDD is
    // 0x22.
    EXPECT_EQ(fills[1].attributes.brush.rows[0], 0xFF & ~0xDD);
    EXPECT_EQ(fills[1].attributes.textColor, Cpp_WindowsPalette::RGBColor(32));
    EXPECT_EQ(fills[1].attributes.bkColor, 0xFFFFFFu);
    // The region of line 1 runs from y 80 down to line 2.
    int ymin = 1 << 30, ymax = -(1 << 30);
    // Pixel y grows downwards, so the region's highest world point has the smallest pixel y. The
    // start values lie far outside the page, so the first point replaces both.
    for (const auto& p : fills[0].points) {
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    EXPECT_EQ(ymin, Cpp_Graphics::YToPixel(80));
    EXPECT_EQ(ymax, Cpp_Graphics::YToPixel(40));
}

TEST_F(ProfileDrawingTest, MaterialColourAndPatternWin) {
    SetMaterialAppearanceLookup([](int material, s_MaterialAppearanceType& m) {
        if (material != 1) return false;
        m.hasOwnColour = true;
        m.colour = 0x00ABCDEF;
        m.fillPattern = 23;
        return true;
    });
    list.ProfileLineAt(0)->SetOwnColour(true, 0x111111);  // ignored: the material has a colour
    list.ProfileLineAt(1)->SetOwnColour(true, 0x222222);  // used: no material 2
    EXPECT_EQ(GetFillColour(*list.ProfileLineAt(0)), 0xABCDEFu);
    EXPECT_EQ(GetFillPattern(*list.ProfileLineAt(0)), 23);
    EXPECT_EQ(GetFillColour(*list.ProfileLineAt(1)), 0x222222u);
    EXPECT_EQ(GetFillColour(*list.ProfileLineAt(2)), Cpp_WindowsPalette::RGBColor(33));
}

TEST_F(ProfileDrawingTest, RegionsAreReusedAfterAPanAndFollowTheData) {
    DrawMaterialRegions(Rc(), list, 1, 0);
    const auto first = dc.OfKind(DcRecordKind::FillPolygon).at(0).points;
    dc.Clear();
    Cpp_Graphics::ScrollPixels(10, 0);
    DrawMaterialRegions(Rc(), list, 1, 0);
    const auto panned = dc.OfKind(DcRecordKind::FillPolygon).at(0).points;
    ASSERT_EQ(first.size(), panned.size());
    // The mapping moves by whole pixels, so the shift is exactly 10, with no rounding to allow
    // for.
    EXPECT_EQ(panned[0].x, first[0].x + 10);
    // A changed point is seen on the next paint.
    dc.Clear();
    // The test makes no call to announce the edit before it draws again. The left end rises from
    // 80 to 90 and becomes the region's top, hence the smallest pixel y below.
    list.ProfileLineAt(0)->FirstPoint()->SetY(90);
    DrawMaterialRegions(Rc(), list, 1, 0);
    int ymin = 1 << 30;
    const auto changed = dc.OfKind(DcRecordKind::FillPolygon).at(0).points;
    for (const auto& p : changed) ymin = std::min(ymin, p.y);
    EXPECT_EQ(ymin, Cpp_Graphics::YToPixel(90));
}

// Everything the recording kept, one text a primitive: what, where, in which colours.
std::vector<std::string> Primitives(const platform::RecordingDeviceContext& dc) {
    // Records stay in drawing order, so a changed order also counts as a difference. Pens are left
    // out: two drawings that differ only in pen give equal texts.
    std::vector<std::string> out;
    for (const auto& r : dc.Records()) {
        std::string s = std::string(platform::KindName(r.kind)) + " " + r.text;
        // Appended piece by piece: GCC 12 at -O3 warns of an overlap in " " + to_string(...).
        for (const auto& p : r.points) {
            s += ' ';
            s += std::to_string(p.x);
            s += ',';
            s += std::to_string(p.y);
        }
        s += " rect " + std::to_string(r.rect.left) + "," + std::to_string(r.rect.top) + "," +
             std::to_string(r.rect.right) + "," + std::to_string(r.rect.bottom);
        s += " brush " + std::to_string(r.attributes.brush.color) + " ink " +
             std::to_string(r.attributes.textColor);
        out.push_back(s);
    }
    return out;
}

// The profile drawn again after an edit shows what the same profile made afresh shows: nothing
// kept from the drawing before the edit is drawn again.
TEST_F(ProfileDrawingTest, EachLayerFollowsEveryKindOfEditOfTheProfile) {
    // Runs the layers in one fixed order on a cleared recording, so two results can be compared
    // text by text. The floor and the label places are worked out again on each call, since an
    // edit may change both.
    const auto drawAll = [this](Cpp_ProfileLineList& profile) {
        dc.Clear();
        DrawMaterialRegions(Rc(), profile, 1, profile.RegionFloor(0));
        DrawProfileLines(Rc(), profile);
        DrawProfilePoints(Rc(), profile);
        DrawProfileLineNumbers(Rc(), profile);
        profile.PlaceMaterialLabels(0, 100, 0, 100);
        DrawMaterialNumbers(Rc(), profile);
        return Primitives(dc);
    };
    // Gives the edits something to act on: eleven points on each of the upper two lines, material
    // 0 on the third, which one edit replaces with 3, and a line of a single point.
    const auto build = [](Cpp_ProfileLineList& profile) {
        Cpp_ProfileLine* top = profile.CreateLine(1, 1, "top");
        for (int i = 0; i <= 10; ++i) top->AddPoint(i * 10, 80 + (i % 3));
        Cpp_ProfileLine* mid = profile.CreateLine(2, 2, "middle");
        for (int i = 0; i <= 10; ++i) mid->AddPoint(i * 10, 50 - i);
        Cpp_ProfileLine* low = profile.CreateLine(3, 0, "low");
        low->AddPoint(0, 20);
        low->AddPoint(100, 25);
        profile.CreateLine(4, 4, "one point")->AddPoint(50, 10);
    };
    using Edit = std::function<void(Cpp_ProfileLineList&)>;
    // Each edit runs on two separate lists, so it must find its line and points through the list
    // it is given and keep nothing between calls.
    const struct {
        const char* name;
        Edit edit;
    } edits[] = {
        {"a point moved",
         [](Cpp_ProfileLineList& l) { l.ProfileLineAt(1)->FirstPoint()->Set(0, 60); }},
        {"a line's last point moved",
         [](Cpp_ProfileLineList& l) { l.ProfileLineAt(2)->LastPoint()->SetY(5); }},
        {"the point of a line of one moved",
         [](Cpp_ProfileLineList& l) { l.ProfileLineAt(3)->FirstPoint()->Set(45, 3); }},
        {"a point added",
         [](Cpp_ProfileLineList& l) { l.ProfileLineAt(0)->InsertPointSortedByX(55, 95); }},
        {"a point deleted",
         [](Cpp_ProfileLineList& l) {
             Cpp_Line* line = l.ProfileLineAt(1);
             // Two steps on from the first point is the third, at x 20 and y 48, so an inner point
             // goes and both ends stay.
             l.DeletePoint(line, line->FirstPoint()->Next()->Next());
         }},
        {"a line's points made again",
         [](Cpp_ProfileLineList& l) {
             l.ProfileLineAt(2)->SetPointsFromXYArray({{0, 15}, {100, 30}}, 2);
         }},
        {"a line added",
         [](Cpp_ProfileLineList& l) {
             Cpp_ProfileLine* line = l.CreateLine(5, 5, "new");
             line->AddPoint(0, 35);
             line->AddPoint(100, 30);
         }},
        {"a line deleted", [](Cpp_ProfileLineList& l) { l.RemoveLineByNumber(2); }},
        {"a line renumbered", [](Cpp_ProfileLineList& l) { l.SetLineNumber(l.LineAt(0), 7); }},
        {"a material given to the lowest line",
         [](Cpp_ProfileLineList& l) { l.ProfileLineAt(2)->SetMaterialNumber(3); }},
        {"a material number changed",
         [](Cpp_ProfileLineList& l) { l.ProfileLineAt(1)->SetMaterialNumber(15); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        Cpp_ProfileLineList edited;
        build(edited);
        // The result is dropped on purpose: this drawing lets anything kept between paints be
        // filled before the edit. Without it, both sides would be first drawings and would prove
        // nothing.
        drawAll(edited);
        e.edit(edited);
        const std::vector<std::string> after = drawAll(edited);
        Cpp_ProfileLineList fresh;
        build(fresh);
        e.edit(fresh);
        // The texts in after are copies, so clearing dc for the fresh profile does not touch them.
        EXPECT_EQ(after, drawAll(fresh));
    }
}

TEST_F(ProfileDrawingTest, LinesPointsAndLabels) {
    DrawProfileLines(Rc(), list);
    ASSERT_EQ(dc.Count(DcRecordKind::Polyline), 3u);
    EXPECT_EQ(dc.OfKind(DcRecordKind::Polyline)[0].attributes.pen.color,
              Cpp_WindowsPalette::RGBColor(9));
    dc.Clear();
    DrawProfilePoints(Rc(), list);
    // Three lines of two points each make six marks.
    EXPECT_EQ(dc.Count(DcRecordKind::Ellipse), 6u);  // symbol 3: filled circles
    dc.Clear();
    DrawProfileLineNumbers(Rc(), list);
    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"1", "2", "3"}));
    dc.Clear();
    list.PlaceMaterialLabels(0, 100, 0, 100);
    DrawMaterialNumbers(Rc(), list);
    const auto texts = dc.Texts();
    EXPECT_FALSE(texts.empty());
    const Cpp_ProfileLine* line = list.ProfileLineAt(0);
    // The frame and position are compared only for a label that found a place.
    if (line->IsMaterialLabelPlaced()) {
        const auto f = line->MaterialLabelFrame();
        const auto p = Cpp_Graphics::WorldToPixel(line->MaterialLabelX(), line->MaterialLabelY());
        // The label's point lies midway across its frame: with edges at 90 and 110 it would be at
        // 100, 10 from either side.
        EXPECT_EQ(p.x - f.left, f.right - p.x);
    }
}

}  // namespace
