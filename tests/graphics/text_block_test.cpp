// Text blocks: placement by position code, alignment, frames; axes drawing; arrows; prompts.

#include "core/string_table.h"
#include "editing/input/tool_table.h"
#include "graphics/axes.h"
#include "graphics/drawing_attributes.h"
#include "graphics/graphic_string.h"
#include "graphics/graphics_fixture.h"
#include "graphics/prompts.h"
#include "graphics/vector_arrow.h"

#include <gtest/gtest.h>

namespace {

using platform::DcRecordKind;

// Checks drawn text, axes, arrows and prompts by comparing what the fixture's device context
// recorded, or what the prompt getters return, with pixel values and strings worked out by hand.
// Text attributes are static state of Cpp_GraphicString: a test sets them first, then fills a
// block and draws it, and TearDown releases them. The axes and arrow tests fit a world square to
// the view before drawing, since their results depend on that mapping. The prompt tests run
// against a small string table, so ids both in and outside it can be tried.
class TextBlockTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        // 10 points at 96 ppi: a 13 pixel font, ascent 10, descent 3, 6 pixels a character.
        font = s_FontType("Arial", 10);
    }
    // The attributes belong to the class and not to a block, so they would outlive the test; they
    // are released before the base fixture is torn down.
    void TearDown() override {
        Cpp_GraphicString::ReleaseDrawingAttributes();
        GraphicsFixture::TearDown();
    }
    s_FontType font;
};

// Background fill and frame are both switched on here, so an empty block must suppress these too
// and not leave a bare box; Draw reports this with false.
TEST_F(TextBlockTest, EmptyBlockDrawsNothing) {
    Cpp_GraphicString::SetCentredAttributes(Rc(), font, 1, true, s_ColorType(1, 7), "");
    Cpp_GraphicString block;
    EXPECT_FALSE(block.Draw(Rc(), 10, 10));
    EXPECT_TRUE(dc.Records().empty());
}

TEST_F(TextBlockTest, PlacementByPositionCode) {
    // Position code 8 with a gap of 5 pixels, alignment 2, no frame and no background fill.
    Cpp_GraphicString::SetDrawingAttributes(Rc(), font, 8, 5, 2, 0, false, s_ColorType(4, 1), "");
    Cpp_GraphicString block;
    block.AddString("ABCDEFG");  // 42 pixels wide
    s_TextFrameType frame;
    ASSERT_TRUE(block.DrawAt(Rc(), 100, 100, frame));
    // Below the point: L = 100 - 21, B = 100 + 10 + 5, T = 105.
    EXPECT_EQ(frame.left, 79);
    EXPECT_EQ(frame.right, 121);
    // The height is the ascent alone: 115 - 105 = 10, with the 3 pixels of descent left out.
    EXPECT_EQ(frame.bottom, 115);
    EXPECT_EQ(frame.top, 105);
    const auto t = dc.OfKind(DcRecordKind::Text).at(0);
    EXPECT_EQ(t.points[0], (platform::DevicePoint{79, 105}));
    EXPECT_EQ(t.attributes.textColor, platform::MakeRgb(255, 0, 0));

    // Codes 1 and 7 end left of the point: 100 - 42 - 5 = 53. Codes 3 and 6 start right of it: 100
    // + 5 = 105. Code 5 is centred: 100 - 21 = 79 and 100 - 10 / 2 = 95. The upper row has its top
    // at 100 - 5 - 10 = 85, the lower one at 100 + 5 = 105.
    const struct {
        int code;
        platform::DevicePoint topLeft;
    } cases[] = {{1, {53, 85}}, {3, {105, 85}}, {5, {79, 95}}, {6, {105, 95}}, {7, {53, 105}}};
    for (const auto& c : cases) {
        dc.Clear();
        // Changes the position alone; font, gap and colour stay as set above, so one block serves
        // all the cases.
        ASSERT_TRUE(Cpp_GraphicString::SetPosition(c.code));
        block.Draw(Rc(), 100, 100);
        EXPECT_EQ(dc.OfKind(DcRecordKind::Text).at(0).points[0], c.topLeft) << c.code;
    }
    // A rejected code leaves the position untouched: 7 is still there from the last case of the
    // loop.
    EXPECT_FALSE(Cpp_GraphicString::SetPosition(10));
    EXPECT_EQ(Cpp_GraphicString::Position(), 7);
}

TEST_F(TextBlockTest, RightAlignmentAndFrames) {
    Cpp_GraphicString::SetDrawingAttributes(Rc(), font, 5, 0, 3, 1, true, s_ColorType(1, 7), "");
    Cpp_GraphicString block;
    block.AddString("ABCDE");       // 30
    block.AddString("ABCDEFGHIJ");  // 60: wait, 10 chars * 6 = 60
    block.Draw(Rc(), 200, 200);
    const auto texts = dc.OfKind(DcRecordKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    // Right aligned, the 30 pixel line starts 60 - 30 = 30 pixels further right than the 60 pixel
    // one.
    EXPECT_EQ(texts[0].points[0].x - texts[1].points[0].x, 30);
    // Lines are spaced by the full font height, ascent 10 + descent 3, unlike the placement of a
    // single line.
    EXPECT_EQ(texts[1].points[0].y - texts[0].points[0].y, 13);
    EXPECT_EQ(dc.Count(DcRecordKind::FillRect), 1u);  // background fill before the text
    EXPECT_EQ(dc.Count(DcRecordKind::Polyline), 1u);  // rectangle outline after it
    // The order matters: a fill recorded after the texts would paint over them.
    EXPECT_EQ(dc.Records().front().kind, DcRecordKind::FillRect);
    EXPECT_EQ(dc.Records().back().kind, DcRecordKind::Polyline);
}

TEST_F(TextBlockTest, NineLinesThrowAndLongLinesAreCut) {
    Cpp_GraphicString block;
    for (int i = 0; i < 8; ++i) block.AddString("x");
    // Eight lines is the limit; the ninth throws instead of being dropped silently.
    EXPECT_THROW(block.AddString("x"), Cpp_GraphicString::Exc_TooManyStrings);
    block.Clear();
    block.AddString(std::string(100, 'a'));
    EXPECT_EQ(block.GetString(1).size(), 65u);
    // Lines are counted from 1, and a number outside the block gives an empty string, not an
    // exception.
    EXPECT_EQ(block.GetString(0), "");
    EXPECT_EQ(block.GetString(2), "");
}

TEST_F(TextBlockTest, TurnedTextForVerticalAxes) {
    // Tenths of a degree: 900 turns the text to read upwards, so its width extends vertically.
    // With the numbers below, x = 100 - 10 - 5 = 85 and y = 100 + 42 / 2 = 121.
    font.font.escapement = 900;
    Cpp_GraphicString::SetDrawingAttributes(Rc(), font, 4, 5, 2, 0, false, s_ColorType(1, 7), "");
    Cpp_GraphicString block;
    block.AddString("ABCDEFG");
    s_TextFrameType frame;
    block.DrawFramed(Rc(), 100, 100, frame);
    // Code 4: L = x - ascent - gap, Y = y + W / 2.
    EXPECT_EQ(dc.OfKind(DcRecordKind::Text).at(0).points[0], (platform::DevicePoint{85, 121}));
}

class AxesDrawingTest : public GraphicsFixture {};

TEST_F(AxesDrawingTest, BandTicksAndNumbers) {
    FitSquare(0, 100, 0, 100);
    // An arbitrary colour, set so that the last check can tell whether DrawAxes put it back.
    dc.SetBkColor(0x123456);
    Cpp_Axes::DrawAxes(Rc(), 0, 0, 566, 566);
    // The band: four grey rectangles first.
    const auto fills = dc.OfKind(DcRecordKind::FillRect);
    ASSERT_EQ(fills.size(), 4u);
    for (const auto& f : fills) EXPECT_EQ(f.color, 0xC8C8C8u);
    // Numbers: every major value on the bottom and top axes, turned ones left and right.
    const auto texts = dc.Texts();
    const auto xt = Cpp_Axes::XTicks();
    EXPECT_GT(xt.step, 0);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "0"), texts.end());
    int turned = 0;
    for (const auto& r : dc.OfKind(DcRecordKind::Text))
        if (r.attributes.font.escapement == 900) ++turned;
    EXPECT_GT(turned, 0);
    // The left and right axes carry the same numbers, so turned texts come in pairs.
    EXPECT_EQ(turned % 2, 0);
    // All the axis lines and ticks in one call.
    EXPECT_EQ(dc.Count(DcRecordKind::PolyPolyline), 1u);
    // The band's colour stays the band's: what is drawn after the axes (texts on an opaque
    // background, the contour labels) keeps the background colour it had.
    EXPECT_EQ(dc.GetBkColor(), 0x123456u);
}

TEST_F(AxesDrawingTest, FractionalStepsGetDecimals) {
    FitSquare(0, 1, 0, 1);
    Cpp_Axes::DrawAxes(Rc(), 0, 0, 566, 566);
    // A value a hair below zero would print as "-0" when rounded to few decimals. The end of the
    // range must read "1", without trailing zeros.
    const auto texts = dc.Texts();
    // Steps below one are numbered with the decimals they need, never "-0".
    for (const auto& t : texts) EXPECT_NE(t, "-0");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1"), texts.end());
}

TEST_F(AxesDrawingTest, ArrowHeadIsLimitedToHalfTheLength) {
    FitSquare(0, 100, 0, 100);  // 5 pixels per unit
    // A head of 0.2 inch is 0.2 * 96 = 19.2, so 19 pixels, more than this short arrow can hold.
    Cpp_Vector::SetDrawingAttributes(Rc(), 0.2, 0, true, true, 1, 1, 0, s_ColorType(1, 7), "");
    // 8 pixels long: head depth min(19, 4) = 4.
    const double x0 = 50, y0 = 50;
    // The head sits at the first point given; the shaft runs 1.6 * 5 = 8 pixels to the left of it,
    // which puts the head's base at tip.x - 4.
    Cpp_Vector arrow(x0, y0, x0 - 1.6, y0);
    arrow.Draw(Rc());
    const auto polys = dc.OfKind(DcRecordKind::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    const auto tip = Cpp_Graphics::WorldToPixel(x0, y0);
    EXPECT_EQ(polys[0].points[0], tip);
    EXPECT_EQ(polys[0].points[1].x, tip.x - 4);
    // Zero length draws nothing.
    dc.Clear();
    Cpp_Vector(1, 1, 1, 1).Draw(Rc());
    EXPECT_TRUE(dc.Records().empty());
}

class PromptsTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        // Just these two ids have a text; 99999 and 4242 below rely on being absent.
        FillStringTable({{1309, "Right-click for edit options"},
                         {1311, "Left-click to enter first point on new profile line"}});
    }
    // String table and prompts are shared by the whole program, so they are reset to keep texts
    // from leaking into other tests.
    void TearDown() override {
        ResetStringTable();
        ResetPrompts();
        GraphicsFixture::TearDown();
    }
};

TEST_F(PromptsTest, StatusTextsAndToolTips) {
    SetStatusText(true, "old");
    // An id without a string keeps the text shown before, while the id reads -1.
    SetStatusTextFromId(true, 99999);
    EXPECT_EQ(GetStatusText(), "old");
    EXPECT_EQ(GetStatusTextId(), -1);
    // The extra text goes in front of the table's string, joined by " - "; when it is empty, the
    // separator is dropped as well.
    SetStatusTextWithSuffix(true, 1309, "Profile line 3");
    EXPECT_EQ(GetStatusText(), "Profile line 3 - Right-click for edit options");
    EXPECT_EQ(GetStatusTextId(), 1309);
    EXPECT_EQ(fakes.statusLine.Text(), "Profile line 3 - Right-click for edit options");
    SetStatusTextWithSuffix(true, 1309, "");
    EXPECT_EQ(GetStatusText(), "Right-click for edit options");
    // Tool 11 blanks the line, so the old prompt does not linger.
    SetToolPrompt(true, 11, {});
    EXPECT_EQ(GetStatusText(), "");
    SetToolPrompt(true, 6, {});
    EXPECT_EQ(GetStatusText(), "Left-click to enter first point on new profile line");
    EXPECT_EQ(GetStatusTextId(), 1311);
    s_ToolPromptContext picked;
    picked.itemPicked = true;
    picked.pickedPrompt = "Point 3";
    picked.pickedType = 9;
    SetToolPrompt(true, 1, picked);
    // The picked item's prompt leads the string of id 1309, and the hint about the enter key is
    // appended to it.
    EXPECT_EQ(GetStatusText(), "Point 3 - Right-click for edit options; Press enter key to "
                               "change point values.");

    SetCoordinateToolTip(12.25, -6, 2);
    std::string tip;
    ASSERT_TRUE(GetToolTipText(tip));
    EXPECT_EQ(tip, "X: 12.25 , Y: -6.00");
    ClearToolTip();
    EXPECT_FALSE(GetToolTipText(tip));
    // Unlike the status line, a tool tip with an unknown id shows a placeholder text and keeps the
    // id asked for.
    SetToolTipFromId(4242);
    ASSERT_TRUE(GetToolTipText(tip));
    EXPECT_EQ(tip, "Tool tip resource missing");
    EXPECT_EQ(GetToolTipId(), 4242);
}

}  // namespace
