/*
 * Checks the Qt device contexts by drawing into images, a PDF, a print preview and a recorded
 * picture, then reading back pixels or file contents. An image test starts from a white QImage,
 * opens a context on it, draws, and compares the pixels with computed colours or with a second
 * image drawn another way. The helpers supply the drawings: colour bands as a background, XOR
 * figures, ellipses, point symbols and short lines, each built from loop counters so that a
 * repeated run gives the same shapes. Symbol drawing also depends on point drawing state kept
 * outside the contexts, which has to be set up before a symbol is drawn and is reset by the tests
 * that use it.
 */
#include "graphics/fill_patterns.h"
#include "graphics/graphics.h"
#include "graphics/point_symbols.h"
#include "graphics/print_page.h"
#include "graphics/render_context.h"
#include "platform/qt/image_dc.h"
#include "platform/qt/picture_dc.h"
#include "platform/qt/printer_dc.h"
#include "support/test_support.h"

#include <QApplication>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace {

using namespace platform;
using platform::qt::ImageDeviceContext;

// The default size of 200 x 150 is relied on elsewhere: the bands of PaintBackground, the page
// rectangle in the metrics test and the page of the segment tests all assume it.
QImage WhiteImage(int w = 200, int h = 150) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Builds an opaque QRgb, which is what QImage::pixel returns for an RGB32 image, so the two can be
// compared directly.
QRgb Rgb(ColorRef c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

// The bounding box of the pixels that differ from white.
QRect InkBox(const QImage& image) {
    // Starts as a null rectangle, and uniting a null rectangle with a pixel gives just that pixel.
    // An image without ink therefore returns a null box, and areas painted white count as no ink.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
}

// Takes rows in which a set bit means ink and stores them inverted, because the brush marks ink
// with a clear bit: 0x80, ink in the leftmost pixel only, is stored as 0x7F. The list must not
// have more rows than b.rows holds.
Brush PatternBrush(std::initializer_list<int> inkRows) {
    Brush b;
    b.kind = BrushKind::Pattern;
    int r = 0;
    for (int ink : inkRows) b.rows[r++] = static_cast<std::uint16_t>(~ink & 0xFF);
    return b;
}

// Something to draw over: colour bands, text and a diagonal.
void PaintBackground(QImage& image) {
    ImageDeviceContext dc(image);
    // Ten bands of 20 pixels fill the width of 200. The right edge of a filled rectangle is left
    // out, so one band ends where the next begins. The modulo keeps blue within a byte: for i = 4
    // it is 280 % 256 = 24.
    for (int i = 0; i < 10; ++i)
        dc.FillRect({i * 20, 0, i * 20 + 20, 150}, MakeRgb(i * 25, 255 - i * 20, (i * 70) % 256));
    dc.SetFont({"Arial", 14});
    dc.TextOut(10, 10, "Background");
    dc.MoveTo(0, 0);
    dc.LineTo(199, 149);
}

// Draws the same figures in the same order on each call, with a new context that starts from the
// default state. That makes a second call the exact inverse of the first, since p ^ c ^ c = p for
// each pixel, provided both calls touch the same pixels with the same colours.
void DrawRubberBand(QImage& image) {
    ImageDeviceContext dc(image);
    // Has to come before the figures: one drawn in the normal mode would overwrite the background,
    // and a second pass could not bring it back.
    dc.SetRop2(RasterOp::XorPen);
    dc.SetPen({PenStyle::Solid, 1, MakeRgb(255, 255, 255)});
    Brush hollow;
    hollow.kind = BrushKind::Hollow;
    dc.SetBrush(hollow);
    dc.Rectangle(20, 30, 150, 120);
    dc.MoveTo(5, 140);
    dc.LineTo(190, 12);
    dc.LineTo(100, 100);
    dc.SetPen({PenStyle::Dot, 1, MakeRgb(0, 255, 255)});
    dc.Polyline({{10, 10}, {60, 80}, {120, 20}});
    dc.SetPen({PenStyle::Solid, 3, MakeRgb(200, 100, 50)});
    dc.Ellipse(40, 40, 110, 90);
    dc.Arc({30, 30, 170, 130}, {170, 80}, {100, 30});
    // The marking of a selected item: pattern 23 filled in XOR with black ink.
    dc.SetTextColor(0);
    // Ink of colour 0 changes nothing under XOR, so in this polygon only the pixels between the
    // ink can change, by the background colour.
    dc.SetBrush(PatternBrush({0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}));
    dc.FillPolygon({{60, 60}, {140, 60}, {140, 110}, {60, 110}});
    // The last value is the escapement in tenths of a degree, so 300 slopes the text by 30
    // degrees. Slanted glyphs have to cancel out under XOR as the straight lines do.
    dc.SetFont({"Arial", 16, 700, false, false, 300});
    dc.SetTextColor(MakeRgb(255, 0, 0));
    dc.TextOut(50, 100, "Drag");
}

TEST(ImageDeviceContext, XorDrawnTwiceLeavesTheImageUnchanged) {
    QImage image = WhiteImage();
    PaintBackground(image);
    // A deep copy, so that nothing drawn into the image afterwards can reach the reference.
    const QImage before = image.copy();
    DrawRubberBand(image);
    // Without this check the test would also pass if the XOR drawing left no mark at all.
    EXPECT_NE(image, before);
    DrawRubberBand(image);
    ASSERT_EQ(image.size(), before.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), before.pixel(x, y)) << "at " << x << "," << y;
}

TEST(ImageDeviceContext, XorCombinesThePenColourWithThePixels) {
    QImage image = WhiteImage(20, 20);
    {
        ImageDeviceContext dc(image);
        dc.FillRect({0, 0, 20, 20}, MakeRgb(0x0F, 0xF0, 0x33));
        dc.SetRop2(RasterOp::XorPen);
        dc.SetPen({PenStyle::Solid, 1, MakeRgb(0xFF, 0x0F, 0x01)});
        dc.MoveTo(2, 5);
        dc.LineTo(12, 5);
    }
    // Channel by channel: 0x0F ^ 0xFF = 0xF0, 0xF0 ^ 0x0F = 0xFF and 0x33 ^ 0x01 = 0x32. The pixel
    // one row lower keeps the fill colour, as the pen is one pixel wide.
    EXPECT_EQ(image.pixel(5, 5), qRgb(0xF0, 0xFF, 0x32));
    EXPECT_EQ(image.pixel(5, 6), qRgb(0x0F, 0xF0, 0x33));
}

TEST(ImageDeviceContext, LinesLeaveOutTheirLastPixelAndRectanglesTheirRightAndBottomEdges) {
    QImage image = WhiteImage(40, 40);
    {
        ImageDeviceContext dc(image);
        // No pen or brush is chosen here, so the test also fixes the defaults: a black pen one
        // pixel wide and a white brush.
        dc.MoveTo(2, 2);
        dc.LineTo(10, 2);
        dc.Rectangle(5, 10, 15, 20);  // outline on 5..14 and 10..19
    }
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(9, 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(10, 2), qRgb(255, 255, 255));
    const QRect box = InkBox(image);
    // The line gives the left and top of the box, (2, 2), and the rectangle its right and bottom,
    // (14, 19), one short of the 15 and 20 passed in. The white inside adds nothing to the box.
    EXPECT_EQ(box, QRect(QPoint(2, 2), QPoint(14, 19)));
    EXPECT_EQ(image.pixel(10, 15), qRgb(255, 255, 255));  // white brush inside
}

TEST(ImageDeviceContext, PatternBrushInksWithTheTextColourOnTheBackgroundColour) {
    QImage image = WhiteImage(16, 16);
    const ColorRef ink = MakeRgb(200, 0, 0);
    const ColorRef paper = MakeRgb(0, 0, 90);
    {
        ImageDeviceContext dc(image);
        dc.SetTextColor(ink);
        dc.SetBkColor(paper);
        dc.SetBkMode(BackgroundMode::Transparent);  // pattern brushes show both colours anyway
        // The highest bit is the leftmost pixel: 0x80 inks x = 0 in row 0 and 0x01 inks x = 7 in
        // row 1. The last value inks all of row 7, and the rows of zeros between them show only
        // paper.
        dc.SetBrush(PatternBrush({0x80, 0x01, 0, 0, 0, 0, 0, 0xFF}));
        // The polygon reaches one past the last pixel on the right and bottom to cover the whole
        // image. It must draw no outline, since the expected ink at (0, 0) lies on its edge.
        dc.FillPolygon({{0, 0}, {16, 0}, {16, 16}, {0, 16}});
    }
    // The offset is added to x only, so the second pass checks that the pattern repeats after
    // eight pixels across.
    for (int tile : {0, 8}) {
        EXPECT_EQ(image.pixel(tile + 0, 0), Rgb(ink));
        EXPECT_EQ(image.pixel(tile + 1, 0), Rgb(paper));
        EXPECT_EQ(image.pixel(tile + 7, 1), Rgb(ink));
        EXPECT_EQ(image.pixel(tile + 6, 1), Rgb(paper));
        EXPECT_EQ(image.pixel(tile + 3, 7), Rgb(ink));
        EXPECT_EQ(image.pixel(tile + 3, 4), Rgb(paper));
    }
}

TEST(ImageDeviceContext, HatchAndDashGapsShowTheBackgroundOnlyWhenOpaque) {
    // The same drawing runs in both modes, and the colour expected in the gaps swaps: the green
    // background colour when opaque, the untouched white when transparent.
    for (bool opaque : {true, false}) {
        QImage image = WhiteImage(40, 40);
        const ColorRef paper = MakeRgb(0, 200, 0);
        {
            ImageDeviceContext dc(image);
            dc.SetBkColor(paper);
            dc.SetBkMode(opaque ? BackgroundMode::Opaque : BackgroundMode::Transparent);
            Brush hatch;
            hatch.kind = BrushKind::Hatch;
            hatch.hatch = HatchStyle::Horizontal;
            hatch.color = MakeRgb(0, 0, 255);
            dc.SetBrush(hatch);
            // With a null pen the rectangle is filled one pixel short of its right and bottom
            // edges, here on 0..28 by 0..18.
            dc.SetPen({PenStyle::Null, 0, 0});
            dc.Rectangle(0, 0, 30, 20);
            dc.SetPen({PenStyle::Dash, 1, 0});
            dc.MoveTo(0, 30);
            dc.LineTo(40, 30);
        }
        int blue = 0, green = 0, white = 0, black = 0, gap = 0;
        // Covers just the filled pixels, 29 x 19. A wider loop would count white outside the
        // rectangle and break the check that an opaque hatch leaves no white.
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 29; ++x) {
                const QRgb p = image.pixel(x, y);
                blue += p == qRgb(0, 0, 255);
                green += p == Rgb(paper);
                white += p == qRgb(255, 255, 255);
            }
        for (int x = 0; x < 39; ++x) {
            black += image.pixel(x, 30) == qRgb(0, 0, 0);
            // Counts the pixels between the dashes. Together with the count of black ones it shows
            // that the line is really broken, not solid or missing.
            gap += image.pixel(x, 30) == (opaque ? Rgb(paper) : qRgb(255, 255, 255));
        }
        SCOPED_TRACE(opaque ? "opaque" : "transparent");
        EXPECT_GT(blue, 0);
        // Horizontal hatch lines are thinner than the spaces between them, so the colour of the
        // spaces has to win in either mode.
        EXPECT_GT(opaque ? green : white, blue);
        // The colour of the other mode must not occur at all: opaque covers each white pixel, and
        // transparent never paints the green.
        EXPECT_EQ(opaque ? white : green, 0);
        EXPECT_GT(black, 10);
        EXPECT_GT(gap, 3);
        EXPECT_EQ(image.pixel(29, 5), qRgb(255, 255, 255));  // a null pen draws no outline
    }
}

TEST(ImageDeviceContext, ClipRectAndPathKeepDrawingInsideAndRestoreUndoesThem) {
    QImage image = WhiteImage(50, 50);
    {
        ImageDeviceContext dc(image);
        dc.Save();
        // The corners are given in reverse order on purpose: the context has to put them in order,
        // and the ink is expected on 10..29.
        dc.SetClipRect({30, 30, 10, 10});
        dc.FillRect({0, 0, 50, 50}, MakeRgb(255, 0, 0));
        // The triangle lies wholly outside the clip rectangle set before. Blue can only appear in
        // it if a new clip replaces the old one instead of being intersected with it.
        dc.SetClipPath({{0, 40}, {10, 40}, {0, 50}});
        Brush blue;
        blue.color = MakeRgb(0, 0, 255);
        dc.SetBrush(blue);
        dc.SetPen({PenStyle::Null, 0, 0});
        // One larger than the image, because a rectangle without a pen stops one pixel short on
        // the right and bottom.
        dc.Rectangle(0, 0, 51, 51);
        dc.Restore();
        dc.SetPixel(45, 5, MakeRgb(0, 255, 0));
    }
    // The cut-out leaves out the triangle, which starts at y = 40, and the green pixel at x = 45,
    // so the box measures the red fill alone.
    EXPECT_EQ(InkBox(image.copy(0, 0, 40, 30)), QRect(QPoint(10, 10), QPoint(29, 29)));
    EXPECT_EQ(image.pixel(1, 41), qRgb(0, 0, 255));
    // The slanted side of the triangle runs along x + y = 50. The point (1, 41) adds up to 42 and
    // is inside; (9, 49) adds up to 58 and is outside, though within the bounding box.
    EXPECT_EQ(image.pixel(9, 49), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(45, 5), qRgb(0, 255, 0));
}

// A page confined to a part draws there what it draws unconfined, and nothing elsewhere,
// whatever clip the drawing sets; the drawing still reads its own clip.
TEST(ImageDeviceContext, AConfinedPageDrawsOnlyInsideItsPartWithThePixelsOfTheWhole) {
    // Runs once on a free context and once on a confined one. The clip is set and cleared midway,
    // so a confinement that was merely stored as the current clip would be lost at ClearClip and
    // the later figures would spill out.
    const auto draw = [](ImageDeviceContext& dc) {
        dc.SetPen({PenStyle::Solid, 1, MakeRgb(0, 0, 255)});
        dc.Polyline({{-30, 7}, {47, 33}, {12, 49}});
        dc.SetClipRect({5, 5, 45, 45});
        EXPECT_EQ(dc.GetClipBox(), (DeviceRect{5, 5, 45, 45}));
        dc.FillRect({0, 20, 50, 24}, MakeRgb(255, 0, 0));
        dc.ClearClip();
        dc.MoveTo(0, 49);
        dc.LineTo(49, 0);
        Brush green;
        green.color = MakeRgb(0, 160, 0);
        dc.SetBrush(green);
        dc.SetPen({PenStyle::Solid, 1, MakeRgb(0, 0, 0)});
        // The second argument is how far a figure reaches from its point; these ellipses stay
        // within 4 pixels. The one at (31, 40) covers about 28..34 by 37..43 and so straddles the
        // lower right corner of the confined part.
        dc.DrawRepeated(
            {{8, 10}, {20, 26}, {31, 40}, {44, 44}, {3, 30}}, 4,
            [](DeviceContext& d, int x, int y) { d.Ellipse(x - 3, y - 3, x + 4, y + 4); });
    };
    QImage whole = WhiteImage(50, 50), part = WhiteImage(50, 50);
    {
        ImageDeviceContext dc(whole);
        draw(dc);
    }
    const QRect inside(QPoint(10, 12), QPoint(29, 39));
    {
        ImageDeviceContext dc(part);
        // QRect::right and bottom name the last pixel inside, while a DeviceRect ends one past it,
        // hence the + 1: 10..29 by 12..39 becomes {10, 12, 30, 40}.
        dc.ConfineTo({inside.left(), inside.top(), inside.right() + 1, inside.bottom() + 1});
        draw(dc);
    }
    EXPECT_EQ(part.copy(inside), whole.copy(inside));
    // Makes sure that the free drawing has ink outside the part; otherwise the confinement would
    // have had nothing to cut off.
    EXPECT_NE(InkBox(whole), InkBox(part));
    EXPECT_TRUE(inside.contains(InkBox(part)));
}

TEST(ImageDeviceContext, TextFollowsItsAlignmentAndEscapement) {
    // Returns the box of the ink and the measured extent of the same text in the same font, so
    // that the two can be set against each other. The anchor is always (150, 150), the middle of
    // the image, which leaves room in each direction.
    auto inkOf = [](unsigned align, int escapement) {
        QImage image = WhiteImage(300, 300);
        ImageDeviceContext dc(image);
        dc.SetBkMode(BackgroundMode::Transparent);
        dc.SetFont({"Arial", 20, 400, false, false, escapement});
        dc.SetTextAlign(align);
        dc.TextOut(150, 150, "Slope 1.5");
        const TextSize size = dc.GetTextExtent("Slope 1.5");
        return std::make_pair(InkBox(image), size);
    };
    const auto [left, size] = inkOf(AlignLeft | AlignTop, 0);
    EXPECT_GT(size.cx, 40);
    EXPECT_GE(left.left(), 150);
    EXPECT_GE(left.top(), 150);
    EXPECT_LE(left.right(), 150 + size.cx);
    const auto right = inkOf(AlignRight | AlignBottom, 0).first;
    EXPECT_LE(right.right(), 150);
    EXPECT_LE(right.bottom(), 150);
    const auto centre = inkOf(AlignCenter | AlignBaseline, 0).first;
    // The ink need not be centred to the pixel, because the blank space beside the first and last
    // letters differs; hence the tolerance.
    EXPECT_LT(std::abs(centre.center().x() - 150), 4);
    EXPECT_LT(centre.top(), 150);
    // The escapement of 900 tenths turns the text by 90 degrees. It then rises from the anchor, so
    // its ink is higher than wide and ends at or above y = 150.
    const auto up = inkOf(AlignLeft | AlignBaseline, 900).first;  // reads upwards
    EXPECT_GT(up.height(), up.width());
    EXPECT_LE(up.bottom(), 150);
}

TEST(ImageDeviceContext, MetricsComeFromTheFontAndThePixelsPerInchFromTheDevice) {
    QImage image = WhiteImage();
    // Two different resolutions are passed so that mixing up the axes would show.
    ImageDeviceContext dc(image, 120, 110);
    EXPECT_EQ(dc.PixelsPerInchX(), 120);
    EXPECT_EQ(dc.PixelsPerInchY(), 110);
    EXPECT_EQ(dc.PageRect(), (DeviceRect{0, 0, 200, 150}));
    dc.SetFont({"Arial", 12});
    const TextMetrics small = dc.GetTextMetrics();
    dc.SetFont({"Arial", 24});
    const TextMetrics large = dc.GetTextMetrics();
    EXPECT_EQ(small.height, small.ascent + small.descent);
    EXPECT_GT(large.height, small.height);
    EXPECT_GT(large.averageCharWidth, small.averageCharWidth);
    EXPECT_GT(dc.GetTextExtent("WWW").cx, dc.GetTextExtent("W").cx);
}

// Widths measured once are taken again from what was measured: each stays that of its own
// font and device, in whatever order they are asked for.
TEST(ImageDeviceContext, TextWidthsFollowTheFontAndTheDeviceWhenMeasuredAgain) {
    QImage image = WhiteImage();
    const auto width = [&image](int ppi, int size, int weight) {
        ImageDeviceContext dc(image, ppi, ppi);
        dc.SetFont({"Arial", size, weight});
        return dc.GetTextExtent("Slope 1.5").cx;
    };
    // Each of the first three entries is wider than the one before, by size and then by weight.
    // The fourth differs from the first in resolution alone, so a width remembered without its
    // resolution would come out wrong in the repeats.
    const struct {
        int ppi, size, weight;
    } fonts[] = {{96, 10, 400}, {96, 20, 400}, {96, 20, 700}, {192, 10, 400}};
    std::vector<int> first;
    for (const auto& f : fonts) first.push_back(width(f.ppi, f.size, f.weight));
    EXPECT_GT(first[1], first[0]);
    EXPECT_GT(first[2], first[1]);
    for (int round = 0; round < 2; ++round)
        for (size_t i = std::size(fonts); i-- > 0;)
            EXPECT_EQ(width(fonts[i].ppi, fonts[i].size, fonts[i].weight), first[i]) << i;
}

TEST(ImageDeviceContext, ArcsRunCounterClockwiseFromStartToEnd) {
    QImage image = WhiteImage(100, 100);
    {
        ImageDeviceContext dc(image);
        dc.Arc({10, 10, 91, 91}, {100, 50}, {50, 0});  // right to top: the upper right quarter
    }
    const QRect box = InkBox(image);
    // The circle is centred near (50, 50) with a radius of about 40. The quarter stays right of
    // and above the centre, give or take two pixels; an arc run the other way would cover the
    // other three quarters and reach down to about 90.
    EXPECT_GE(box.left(), 48);
    EXPECT_LE(box.bottom(), 52);
    EXPECT_GE(box.right(), 88);
    EXPECT_LE(box.top(), 12);
}

// The same device context drawing everything through QPainter, never into the pixels directly.
class PainterOnlyImageContext final : public platform::qt::PainterDeviceContext {
public:
    explicit PainterOnlyImageContext(QImage& image) {
        // The resolution of 96 is the one passed to the ImageDeviceContext it is compared with; a
        // different value could change the size of the symbols. The image must outlive the context
        // that paints on it.
        Begin(&image, DeviceRect{0, 0, image.width(), image.height()}, 96, 96);
    }
};

// Ellipses of many sizes, pens, brushes and background modes (some across the edges, some
// clipped, some in XOR) and the point symbols of every style, over colour bands.
void PaintEllipsesAndSymbols(DeviceContext& dc) {
    for (int i = 0; i < 12; ++i)
        dc.FillRect({i * 25, 0, i * 25 + 25, 420}, MakeRgb(i * 20, 250 - i * 15, (i * 90) % 256));
    Brush hollow;
    hollow.kind = BrushKind::Hollow;
    Brush green;
    green.color = MakeRgb(0, 160, 40);
    const Pen pens[] = {{PenStyle::Solid, 1, MakeRgb(128, 0, 0)},
                        {PenStyle::Solid, 0, MakeRgb(0, 0, 200)},
                        {PenStyle::Solid, 3, MakeRgb(90, 60, 0)},
                        {PenStyle::Null, 0, 0}};
    // Starts outside the upper left corner, so the first ellipses are cut by the edges of the
    // image.
    int x = -4, y = -3;
    for (BackgroundMode mode : {BackgroundMode::Opaque, BackgroundMode::Transparent})
        for (const Pen& pen : pens)
            for (const Brush& brush : {green, hollow}) {
                dc.SetBkMode(mode);
                dc.SetPen(pen);
                dc.SetBrush(brush);
                for (int w = 1; w <= 14; ++w) {
                    // The height follows the width in a scrambled way between 1 and 11: w = 1
                    // gives 8, w = 3 gives 11 and w = 11 gives 1. This yields flat and tall
                    // shapes, while the next call adds those with equal width and height.
                    dc.Ellipse(x, y, x + w, y + (w * 7) % 11 + 1);
                    dc.Ellipse(x + 3, y + 14, x + 3 + w, y + 14 + w);
                    x += w + 6;
                    // Wraps to a new row slightly left of the image. The step of 30 leaves room
                    // for both ellipses, the lower of which ends at most 28 below y.
                    if (x > 290) x = -5, y += 30;
                }
                dc.Ellipse(290, 412, 306, 428);  // across the corner
                dc.Ellipse(40, 40, 80, 90);
            }
    dc.Save();
    dc.SetClipRect({100, 100, 160, 150});
    // Walks diagonally across the clip rectangle: the first ellipse starts at (92, 95), before its
    // upper left corner, and the last ends at (167, 156), past its lower right one.
    for (int k = 0; k < 8; ++k) dc.Ellipse(92 + k * 9, 95 + k * 7, 104 + k * 9, 107 + k * 7);
    dc.SetRop2(RasterOp::XorPen);
    dc.Ellipse(110, 110, 118, 118);
    dc.Restore();
    for (int style = 1; style <= 21; ++style)
        for (short points : {3, 5, 8}) {
            s_SymbolAttributesType a;
            a.markerSize = s_MarkerSizeType(points);
            a.penWidth = s_LineWidthType(static_cast<short>(style % 3 == 0 ? 2 : 0));
            a.style = style;
            a.colour = s_ColorType::FromRGB(MakeRgb(10 * style, 0, 255 - 10 * style));
            a.backgroundFill = MakeRgb(255, 255, 200);
            // Has to run before DrawSymbolAtPixel, which is given only a context and a place and
            // takes the look of the symbol from the state set here.
            SetupPointPens(
                RenderContext(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen),
                a);
            // The 21 styles run across, 13 pixels apart from x = 21 to x = 281, and the three
            // sizes get rows of their own at y = 375, 385 and 400, below the ellipses.
            DrawSymbolAtPixel(dc, 8 + style * 13, 360 + points * 5);
        }
    DeletePointPens();
}

TEST(ImageDeviceContext, EllipsesAndSymbolsHaveThePixelsQPainterDraws) {
    QImage expected = WhiteImage(300, 420);
    QImage image = expected.copy();
    {
        PainterOnlyImageContext dc(expected);
        PaintEllipsesAndSymbols(dc);
    }
    {
        ImageDeviceContext dc(image, 96, 96);
        PaintEllipsesAndSymbols(dc);
    }
    // A later context (a fresh page of a repaint) finds the shapes the first one made.
    QImage again = WhiteImage(300, 420);
    {
        ImageDeviceContext dc(again, 96, 96);
        PaintEllipsesAndSymbols(dc);
    }
    // Comes before the comparison because a failing ASSERT leaves the test at once, and the state
    // would then be carried into the tests after it.
    ResetPointDrawingState();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // ASSERT stops at the first wrong pixel; with 126000 pixels in the image a shifted
            // shape would otherwise flood the output.
            ASSERT_EQ(image.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
            ASSERT_EQ(again.pixel(x, y), expected.pixel(x, y)) << "again at " << x << "," << y;
        }
}

// Point symbols of every style and size, in both background modes, at places inside, across
// the edges of the image and across a clip rectangle, over colour bands.
void PaintRepeatedSymbols(DeviceContext& dc) {
    for (int i = 0; i < 12; ++i)
        dc.FillRect({i * 25, 0, i * 25 + 25, 200}, MakeRgb(i * 20, 250 - i * 15, (i * 90) % 256));
    std::vector<DevicePoint> at;
    // Scatters 40 places over x = -6..305 and y = -5..204, a little beyond the 300 x 200 image on
    // each side. For k = 9 the place is (-6 + 333 % 312, -5 + 477 % 210) = (15, 52).
    for (int k = 0; k < 40; ++k) at.push_back({-6 + (k * 37) % 312, -5 + (k * 53) % 210});
    at.push_back({150, 100});
    at.push_back({151, 101});  // overlapping the one before: drawn after it
    for (BackgroundMode mode : {BackgroundMode::Opaque, BackgroundMode::Transparent})
        for (int style = 1; style <= 21; ++style)
            for (short points : {3, 6}) {
                dc.Save();
                dc.SetBkMode(mode);
                // Every fourth style is drawn under a clip rectangle, which the Restore below
                // takes away again before the next symbol.
                if (style % 4 == 0) dc.SetClipRect({60, 40, 230, 160});
                s_SymbolAttributesType a;
                a.markerSize = s_MarkerSizeType(points);
                a.style = style;
                a.colour = s_ColorType::FromRGB(MakeRgb(10 * style, 0, 255 - 10 * style));
                a.backgroundFill = MakeRgb(255, 255, 200);
                SetupPointPens(RenderContext(dc, Cpp_Graphics::ViewMappingInUse(),
                                             Cpp_Graphics::kOutputScreen),
                               a);
                // Can only be read after SetupPointPens, which works out the size for this
                // context. Half of it plus 2 is the reach given to DrawRepeated: a marker of 9
                // pixels gives 4 + 2 = 6.
                const int size = PointDrawingState().markerSize;
                dc.DrawRepeated(at, size / 2 + 2,
                                [](DeviceContext& d, int u, int v) { DrawSymbolAtPixel(d, u, v); });
                dc.Restore();
                // Moves all places on after each symbol, so that the styles meet different bands
                // and edges. The list is built afresh for each context, so both see the same
                // sequence of places.
                for (DevicePoint& p : at) p = {p.x + 3, p.y + 2};
            }
    DeletePointPens();
}

TEST(ImageDeviceContext, RepeatedFiguresHaveThePixelsOfEachDrawnInTurn) {
    QImage expected = WhiteImage(300, 200);
    QImage image = expected.copy();
    {
        PainterOnlyImageContext dc(expected);  // draws the figure at each place
        PaintRepeatedSymbols(dc);
    }
    {
        ImageDeviceContext dc(image, 96, 96);  // draws it once and copies its pixels
        PaintRepeatedSymbols(dc);
    }
    ResetPointDrawingState();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
}

// Short lines of every direction, some across the edges of the image, in one call.
std::vector<DevicePoint> ShortLines() {
    // Holds the ends in pairs, two points for each line, so the size is even and callers step by
    // 2.
    std::vector<DevicePoint> ends;
    for (int k = 0; k < 400; ++k) {
        // The starts lie on -8..207 by -8..157, around the 200 x 150 image, and the ends up to 8
        // pixels across and 6 down or up from them. For k = 1 the line runs from (29, 45) to (28,
        // 50).
        const DevicePoint a{-8 + (k * 37) % 216, -8 + (k * 53) % 166};
        const DevicePoint b{a.x + (k * 7) % 17 - 8, a.y + (k * 11) % 13 - 6};
        // Drops lines of no length, which have no direction; this happens for k = 23 and k = 244.
        if (a == b) continue;
        ends.push_back(a);
        ends.push_back(b);
    }
    return ends;
}

TEST(ImageDeviceContext, SegmentsDrawAsPolyPolylineDoes) {
    const std::vector<DevicePoint> ends = ShortLines();
    std::vector<std::vector<DevicePoint>> lines;
    // Turns the flat list into one polyline of two points for each line, so both calls get the
    // same lines in the same order.
    for (std::size_t i = 0; i < ends.size(); i += 2) lines.push_back({ends[i], ends[i + 1]});
    QImage expected = WhiteImage(), image = WhiteImage();
    {
        ImageDeviceContext dc(expected, 96, 96);
        dc.SetPen({PenStyle::Solid, 1, MakeRgb(0, 0, 255)});
        dc.PolyPolyline(lines);
    }
    {
        ImageDeviceContext dc(image, 96, 96);
        dc.SetPen({PenStyle::Solid, 1, MakeRgb(0, 0, 255)});
        dc.Segments(ends);
    }
    EXPECT_EQ(image, expected);
}

// A dense mesh's lines set by the context itself: one pixel for each pixel step along the
// longer axis from the lower end up to the upper one (left out), each at most one pixel across
// from where QPainter puts it; lines reaching off the image are drawn by QPainter exactly.
TEST(ImageDeviceContext, DenseSegmentsStayWithinAPixelOfTheExactLines) {
    const std::vector<DevicePoint> ends = ShortLines();
    const Pen pen{PenStyle::Solid, 1, MakeRgb(0, 0, 255)};
    const QRect page(0, 0, 200, 150);
    for (std::size_t i = 0; i < ends.size(); i += 2) {
        const DevicePoint a = ends[i], b = ends[i + 1];
        // Fresh images for each line, so that the pixels of one cannot hide a gap or a stray pixel
        // in another.
        QImage exact = WhiteImage(), dense = WhiteImage();
        {
            ImageDeviceContext dc(exact, 96, 96);
            dc.SetPen(pen);
            dc.Segments({a, b});
        }
        {
            ImageDeviceContext dc(dense, 96, 96);
            dc.SetPen(pen);
            dc.DenseSegments({a, b});
        }
        const std::string line = std::to_string(a.x) + "," + std::to_string(a.y) + " to " +
                                 std::to_string(b.x) + "," + std::to_string(b.y);
        // One end off the image is enough to require the exact pixels; the tolerance further down
        // applies only to lines with both ends on it.
        if (!page.contains(a.x, a.y) || !page.contains(b.x, b.y)) {
            EXPECT_EQ(dense, exact) << line;
            continue;
        }
        // Picks the axis with more steps. From (29, 45) to (28, 50) it is y, so from = 45 and to =
        // 50, and five pixels are expected, on the rows 45 to 49. A line at 45 degrees counts
        // along x, which gives the same number.
        const bool steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
        const int from = steep ? std::min(a.y, b.y) : std::min(a.x, b.x);
        const int to = steep ? std::max(a.y, b.y) : std::max(a.x, b.x);
        int inked = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) {
                if (dense.pixel(x, y) == qRgb(255, 255, 255)) continue;
                ++inked;
                const int along = steep ? y : x;
                EXPECT_TRUE(along >= from && along < to) << line << " at " << x << "," << y;
                bool near = false;
                // Looks only across the line, not along it, so a pixel must have its counterpart
                // at the same step. The page check keeps the neighbour within the image before its
                // pixel is read.
                for (int d = -1; d <= 1; ++d) {
                    const int ex = steep ? x + d : x, ey = steep ? y : y + d;
                    near = near ||
                           (page.contains(ex, ey) && exact.pixel(ex, ey) != qRgb(255, 255, 255));
                }
                EXPECT_TRUE(near) << line << " at " << x << "," << y;
            }
        EXPECT_EQ(inked, to - from) << line;
    }
}

// A dense mesh's lines that reach beyond where the context sets pixels itself (the image within
// the clip rectangle) are those QPainter draws (within the confining rectangle too), however near
// or far past an edge they lie; lines wholly past it light nothing.
TEST(ImageDeviceContext, DenseSegmentsPastTheEdgesDrawAsTheExactLines) {
    const struct {
        const char* name;
        std::optional<DeviceRect> clip, confine;
    } cases[] = {
        {"the image", std::nullopt, std::nullopt},
        {"a clip rectangle", DeviceRect{40, 30, 120, 90}, std::nullopt},
        {"a confining rectangle", std::nullopt, DeviceRect{-20, 20, 110, 170}},
        {"both", DeviceRect{40, 30, 120, 90}, DeviceRect{50, 20, 110, 100}},
    };
    // The part common to both rectangles. It expects them to overlap, as they do in each of the
    // cases.
    const auto meet = [](DeviceRect a, const DeviceRect& b) {
        return DeviceRect{std::max(a.left, b.left), std::max(a.top, b.top),
                          std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    };
    const Pen pen{PenStyle::Solid, 1, MakeRgb(0, 0, 255)};
    for (const auto& c : cases) {
        // The area in which the context sets pixels itself: the image within the clip. The
        // confinement is kept apart in the next value. In the case with both, this is {40, 30,
        // 120, 90}, and what can be reached is {50, 30, 110, 90}.
        const DeviceRect writable =
            c.clip ? meet({0, 0, 200, 150}, *c.clip) : DeviceRect{0, 0, 200, 150};
        const DeviceRect reached = c.confine ? meet(writable, *c.confine) : writable;
        // Short lines from a few pixels inside each edge to a few pixels past it, and along it.
        std::vector<DevicePoint> ends;
        // Goes around both rectangles, since a line can be cut by the confinement while still in
        // the writable area. Without a confinement the two are equal and the same lines are just
        // tried twice.
        for (const DeviceRect& edge : {writable, reached})
            for (int d = -3; d <= 3; ++d)
                for (int along : {0, 2, 5}) {
                    const int x = edge.left + 20 + along, y = edge.top + 15 + along;
                    // Six lines for each offset: one at each side and one at the upper left and
                    // lower right corners. With edge.left = 40, d = 1 runs from x = 41 to 38 and
                    // crosses the edge, while d = -3 runs from 37 to 34, wholly outside.
                    for (const auto& [a, b] :
                         {std::pair{DevicePoint{edge.left + d, y},
                                    DevicePoint{edge.left + d - 3, y + 2}},
                          std::pair{DevicePoint{edge.right + d, y},
                                    DevicePoint{edge.right + d - 2, y + 3}},
                          std::pair{DevicePoint{x, edge.top + d},
                                    DevicePoint{x + 2, edge.top + d - 3}},
                          std::pair{DevicePoint{x, edge.bottom + d},
                                    DevicePoint{x - 3, edge.bottom + d - 1}},
                          std::pair{DevicePoint{edge.left + d, edge.top + d},
                                    DevicePoint{edge.left + d - 1, edge.top + d - 1}},
                          std::pair{DevicePoint{edge.right + d, edge.bottom + d},
                                    DevicePoint{edge.right + d + 1, edge.bottom + d - 1}}}) {
                        ends.push_back(a);
                        ends.push_back(b);
                    }
                }
        // Right and bottom are left out, as everywhere in a DeviceRect: with right = 200 a point
        // at x = 199 is inside and one at 200 is not.
        const auto inside = [&writable](const DevicePoint& p) {
            return p.x >= writable.left && p.x < writable.right && p.y >= writable.top &&
                   p.y < writable.bottom;
        };
        long drawn = 0;
        for (std::size_t i = 0; i < ends.size(); i += 2) {
            const DevicePoint a = ends[i], b = ends[i + 1];
            // Such lines may differ from the exact ones by a pixel, so comparing them for equality
            // would fail without cause.
            if (inside(a) && inside(b)) continue;  // set by the context itself
            // Draws one line on a fresh image with the clip and confinement of the case; only the
            // call that draws it depends on the flag.
            const auto draw = [&](bool dense) {
                QImage image = WhiteImage();
                {
                    ImageDeviceContext dc(image, 96, 96);
                    if (c.clip) dc.SetClipRect(*c.clip);
                    if (c.confine) dc.ConfineTo(*c.confine);
                    dc.SetPen(pen);
                    if (dense)
                        dc.DenseSegments({a, b});
                    else
                        dc.Segments({a, b});
                }
                return image;
            };
            const QImage exact = draw(false);
            // Adds 1 for each line that leaves ink. The check after the loop then makes sure that
            // the case did not merely compare blank images.
            drawn += exact != WhiteImage();
            EXPECT_EQ(draw(true), exact)
                << c.name << ": " << a.x << "," << a.y << " to " << b.x << "," << b.y;
        }
        EXPECT_GT(drawn, 0) << c.name;
    }
}

TEST(PrinterDeviceContext, PrintsToAPdfWithThePrinterResolution) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "page.pdf";
    QPrinter printer(QPrinter::HighResolution);
    // Writing to a PDF file lets the test run without a printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    {
        platform::qt::PrinterDeviceContext dc(printer);
        // An ASSERT, because the rest of the test makes no sense on a printer that could not be
        // opened.
        ASSERT_TRUE(dc.Ok());
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_EQ(dc.PixelsPerInchX(), printer.resolution());
        const DeviceRect page = dc.PageRect();
        const DeviceRect sheet = dc.PhysicalPageRect();
        // Coordinates start at the corner of the printable area, so the sheet, margins included,
        // begins at zero or left of it and ends at or beyond the page's right edge.
        EXPECT_LE(sheet.left, 0);
        EXPECT_GE(sheet.right, page.right);
        EXPECT_GT(page.Width(), 5 * dc.PixelsPerInchX());
        dc.TextOut(0, 0, "Heading");
        dc.Rectangle(0, 0, page.right, page.bottom);
        EXPECT_TRUE(dc.NewPage());
        dc.TextOut(0, 0, "Second page");
        // Ends the document, so that the file is complete when it is read below.
        EXPECT_TRUE(dc.Finish());
    }
    const std::string pdf = testsupport::ReadFile(file);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // The page tree of a PDF states its number of pages as Count, so this shows that NewPage
    // really started a second one.
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
}

// Regression: the print preview showed a hatch as large squares of its colour and white at its
// opening zoom (about 52%) and at 83%: the page's 8 x 8 cells were single printer pixels, and
// the preview sampled them pixel by pixel. A printed page lays the cells as large as the screen
// does and the preview shows them at its zoom: no part of a hatched area is a square of one
// colour.
TEST(PrinterDeviceContext, ThePrintPreviewShowsAHatchAtItsZoom) {
    for (const double zoom : {0.519, 0.83, 1.35}) {
        SCOPED_TRACE(zoom);
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewWidget preview(&printer);
        preview.resize(700, 900);
        // The preview calls this whenever it needs the pages, with a printer of its own choosing,
        // so the context is built anew from the argument each time.
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [](QPrinter* p) {
            platform::qt::PrinterDeviceContext page(*p);
            DrawPrintedPage(page, "", "",
                            [](DeviceContext& dc, Cpp_Graphics::ViewMapping&, const DeviceRect& r) {
                                dc.SetBrush(Cpp_FillPatterns::CreatePatternBrush(26));
                                // Magenta on white: red and blue are 255 in both colours and only
                                // green differs, 0 against 255. Green alone therefore tells ink
                                // from paper in the checks below.
                                dc.SetTextColor(MakeRgb(255, 0, 255));
                                dc.SetBkColor(MakeRgb(255, 255, 255));
                                dc.SetPen({PenStyle::Null, 1, 0});
                                dc.FillPolygon({{r.left, r.top},
                                                {r.right, r.top},
                                                {r.right, r.bottom},
                                                {r.left, r.bottom}});
                            });
        });
        preview.setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview.setZoomFactor(zoom);
        preview.show();
        preview.updatePreview();
        // Lets pending layout and paint events run before the widget is grabbed.
        QApplication::processEvents();
        const QImage shown = preview.grab().toImage();
        // The hatched area: where the pixels are reddish and bluish alike, less a margin.
        QRect hatched;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                if (c.red() > 200 && c.blue() > 200 && c.green() < 150)
                    hatched |= QRect(x, y, 1, 1);
            }
        // Guards the count below. At least 61 pixels, less the margin of 10 on each side, leave
        // 41, which is six blocks each way or 36 in all. With fewer than 20 blocks the limit
        // blocks / 20 would be 0, and no result could pass.
        ASSERT_GT(hatched.width(), 60);
        ASSERT_GT(hatched.height(), 60);
        // Cuts away the border, where blocks could contain the edge of the area instead of the
        // hatch.
        hatched.adjust(10, 10, -10, -10);
        int blocks = 0, plain = 0;
        for (int y = hatched.top(); y + 6 <= hatched.bottom(); y += 6)
            for (int x = hatched.left(); x + 6 <= hatched.right(); x += 6) {
                int low = 255, high = 0;
                for (int v = y; v < y + 6; ++v)
                    for (int u = x; u < x + 6; ++u) {
                        low = std::min(low, shown.pixelColor(u, v).green());
                        high = std::max(high, shown.pixelColor(u, v).green());
                    }
                ++blocks;
                // A block counts as plain if its green varies by less than 40 of 255. Scaling may
                // soften the hatch to paler shades, but a block of 6 x 6 pixels still has to show
                // some of both colours.
                plain += high - low < 40;
            }
        // Fewer than one block in twenty may be plain: of 400 blocks, at most 19.
        EXPECT_LT(plain, blocks / 20) << plain << " of " << blocks << " blocks of one colour";
    }
}

TEST(PictureDeviceContext, RendersTheSameDrawingAsSvgAndPng) {
    platform::qt::PictureDeviceContext dc(120, 80, 96);
    dc.SetPen({PenStyle::Solid, 1, MakeRgb(255, 0, 0)});
    dc.MoveTo(10, 40);
    dc.LineTo(110, 40);
    dc.TextOut(10, 5, "Copy");
    // Both forms are taken from the one drawing above, so asking for the first must leave it
    // intact for the second.
    const std::string svg = dc.Svg();
    const std::string png = dc.Png();
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 120 80\""), std::string::npos);
    EXPECT_NE(svg.find("#ff0000"), std::string::npos);
    QImage image;
    // The size is passed along because PNG data contains zero bytes, and reading it as a C string
    // would cut it short.
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                   static_cast<int>(png.size()), "PNG"));
    EXPECT_EQ(image.size(), QSize(120, 80));
    EXPECT_EQ(image.pixel(60, 40), qRgb(255, 0, 0));
    // Nothing was drawn here, so the picture has to come with a white background of its own.
    EXPECT_EQ(image.pixel(60, 60), qRgb(255, 255, 255));
}

}  // namespace
