// Figures drawn on a page confined to a few rectangles, as the view repaints the parts of its
// kept picture that a change touched: a figure that passes over what lies far from the
// rectangles still draws in them the pixels of the whole page.

#include "graphics/graphics.h"
#include "graphics/label_areas.h"
#include "graphics/level_of_detail.h"
#include "graphics/line_drawing.h"
#include "graphics/line_styles.h"
#include "graphics/point_symbols.h"
#include "graphics/render_context.h"
#include "platform/qt/image_dc.h"
#include "profile/profile_drawing.h"
#include "profile/profile_line.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::DeviceRect;

constexpr int kPageWidth = 240;
constexpr int kPageHeight = 160;

QImage BlankPage() {
    QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

// A zigzag of short segments over the page (two pixels apart: dense symbols are thinned), and
// a few points far to the right, drawn by the same call.
void Zigzag(std::vector<double>& xs, std::vector<double>& ys) {
    for (int i = 0; i < 200; ++i) {
        xs.push_back(2 + i * 0.45);
        ys.push_back(40 + 25 * std::sin(i * 0.37) + (i % 2) * 1.3);
    }
    for (int i = 0; i < 5; ++i) {
        xs.push_back(112 + i * 1.5);
        ys.push_back(10 + i * 3.0);
    }
}

struct Layer {
    const char* name;
    std::function<void(const RenderContext&, const std::vector<double>&,
                       const std::vector<double>&)>
        draw;
};

void LinePen(const RenderContext& rc, short points) {
    s_LinePenType a;
    a.width = s_LineWidthType(points);
    a.style = 0;
    a.colour = s_ColorType::FromRGB(platform::MakeRgb(0, 0, 200));
    ASSERT_TRUE(CreateLinePen(rc, a));
}

TEST(ConfinedLayers, EachFigureCrossingTheRectanglesDrawsThereThePixelsOfTheWholePage) {
    Cpp_GraphicInit::InitializeLineStyles();
    Cpp_Graphics::SetWindow(0, 120, 0, 80);
    Cpp_Graphics::InvalidateScale();
    Cpp_Graphics::SetScaleToFit(2, 0, kPageWidth, kPageHeight, 0, 96, 96);
    const Layer layers[] = {
        {"a thin solid line",
         [](const RenderContext& rc, const auto& xs, const auto& ys) {
             LinePen(rc, 0);
             DrawPolyline(rc, xs, ys);
             DeletePenObject();
         }},
        {"a wide solid line",
         [](const RenderContext& rc, const auto& xs, const auto& ys) {
             LinePen(rc, 4);
             DrawPolyline(rc, xs, ys);
             DeletePenObject();
         }},
        {"a line in the device context's pen",
         [](const RenderContext& rc, const auto& xs, const auto& ys) {
             rc.Dc().SetPen({platform::PenStyle::Solid, 3, platform::MakeRgb(200, 0, 0)});
             DrawPolylineNearStrips(rc, xs, ys, 5);
         }},
        {"texts of every alignment and angle along the points",
         [](const RenderContext& rc, const auto& xs, const auto& ys) {
             platform::DeviceContext& dc = rc.Dc();
             const unsigned aligns[] = {platform::AlignLeft | platform::AlignTop,
                                        platform::AlignCenter | platform::AlignBaseline,
                                        platform::AlignRight | platform::AlignBottom};
             for (size_t i = 0; i < xs.size(); i += 9) {
                 dc.SetFont({"Arial", 11, 400, false, false, static_cast<int>(i % 4) * 450});
                 dc.SetTextAlign(aligns[i % 3]);
                 dc.SetBkMode(i % 2 ? platform::BackgroundMode::Opaque
                                    : platform::BackgroundMode::Transparent);
                 const platform::DevicePoint p = rc.WorldToPixel(xs[i], ys[i]);
                 dc.TextOut(p.x, p.y, "Wg" + std::to_string(i));
             }
         }},
        {"point symbols thinned along the points",
         [](const RenderContext& rc, const auto& xs, const auto& ys) {
             s_SymbolAttributesType a;
             a.markerSize = s_MarkerSizeType(static_cast<short>(5));
             a.penWidth = s_LineWidthType(static_cast<short>(0));
             a.style = 3;
             a.colour = s_ColorType::FromRGB(platform::MakeRgb(0, 120, 0));
             SetupPointPens(rc, a);
             DrawSymbols(rc, xs.data(), ys.data(), static_cast<int>(xs.size()));
             DeletePointPens();
         }},
    };
    // Rectangles across the zigzag's rises and falls, at its start, across its jump to the last
    // points, and one far from everything.
    const auto around = [](double x, double y, int w, int h) {
        const platform::DevicePoint p = Cpp_Graphics::WorldToPixel(x, y);
        return DeviceRect{p.x - w, p.y - h, p.x + w, p.y + h};
    };
    const std::vector<DeviceRect> rects{around(20, 40, 9, 14), around(45, 62, 3, 8),
                                        around(70, 20, 12, 4), around(2, 40, 2, 20),
                                        around(102, 30, 6, 6), around(60, 78, 10, 2)};
    std::vector<double> xs, ys;
    Zigzag(xs, ys);
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.name);
        QImage whole = BlankPage();
        {
            platform::qt::ImageDeviceContext dc(whole, 96, 96);
            Cpp_PixelDetail detail;
            layer.draw(
                RenderContext(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen),
                xs, ys);
        }
        // The page confined to the rectangles' bounds as the view confines it, drawing them all
        // in one pass, and to each rectangle alone.
        const auto confined = [&](const DeviceRect& bounds, const std::vector<DeviceRect>& parts) {
            QImage part = BlankPage();
            platform::qt::ImageDeviceContext dc(part, 96, 96);
            dc.ConfineAround(bounds);
            Cpp_UncoveredStrips near(parts);
            Cpp_PixelDetail detail;
            layer.draw(
                RenderContext(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen),
                xs, ys);
            return part;
        };
        DeviceRect bounds = rects.front();
        for (const DeviceRect& r : rects)
            bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                      std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
        const QImage all = confined(bounds, rects);
        int crossed = 0;
        for (const DeviceRect& r : rects) {
            const QRect q(r.left, r.top, r.Width(), r.Height());
            EXPECT_TRUE(all.copy(q) == whole.copy(q)) << "in " << r.left << "," << r.top;
            EXPECT_TRUE(confined(r, {r}).copy(q) == whole.copy(q))
                << "alone in " << r.left << "," << r.top;
            crossed += !AllWhite(whole.copy(q));
        }
        EXPECT_GE(crossed, 4);
    }
    ResetPointDrawingState();
}

// A profile of long lines of dense points over material regions, with the line numbers and the
// material numbers, drawn on a page confined to rectangles that cut through regions, symbols
// and labels: the same pixels there as on the whole page, and the same label frames laid out.
TEST(ConfinedLayers, TheProfileDrawsInTheRectanglesThePixelsOfTheWholePage) {
    Cpp_GraphicInit::InitializeLineStyles();
    Cpp_Graphics::SetWindow(0, 120, 0, 80);
    Cpp_Graphics::InvalidateScale();
    Cpp_Graphics::SetScaleToFit(2, 0, kPageWidth, kPageHeight, 0, 96, 96);
    Cpp_ProfileLineList list;
    for (int k = 0; k < 4; ++k) {
        Cpp_ProfileLine* line = list.CreateLine(k + 1, k + 1, "");
        for (int i = 0; i <= 240; ++i)
            line->AddPoint(i * 0.5, 70 - 16 * k + 5 * std::sin(i * 0.05 + k) + (i % 7) * 0.2);
    }
    list.ProfileLineAt(1)->SetFillPattern(5);
    list.PlaceMaterialLabels(0, 120, 0, 80);
    const double floor = list.RegionFloor(0);
    const auto draw = [&](const RenderContext& rc) {
        label_areas::OneDrawing labels;
        DrawMaterialRegions(rc, list, 1, floor);
        DrawProfileLines(rc, list);
        DrawProfilePoints(rc, list);
        DrawMaterialNumbers(rc, list);
        DrawProfileLineNumbers(rc, list);
    };
    const auto frames = [&] {
        std::vector<int> out;
        for (int k = 0; k < list.Count(); ++k) {
            const Cpp_ProfileLine& line = *list.ProfileLineAt(k);
            for (const s_LabelFrameType& f : {line.LabelFrame(), line.MaterialLabelFrame()})
                out.insert(out.end(), {f.top, f.left, f.bottom, f.right});
        }
        return out;
    };
    QImage whole = BlankPage();
    {
        platform::qt::ImageDeviceContext dc(whole, 96, 96);
        Cpp_PixelDetail detail;
        draw(RenderContext(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen));
    }
    const std::vector<int> laidOut = frames();
    // Across a line's number and its neighbouring symbols, through a material number's corner,
    // across two lines between regions, and at the page's right edge.
    const Cpp_ProfileLine& second = *list.ProfileLineAt(1);
    const Cpp_ProfileLine& third = *list.ProfileLineAt(2);
    const platform::DevicePoint number =
        Cpp_Graphics::WorldToPixel(second.LabelAnchorX(), second.LabelAnchorY());
    const s_LabelFrameType& material = third.MaterialLabelFrame();
    const platform::DevicePoint between = Cpp_Graphics::WorldToPixel(40, 45);
    const platform::DevicePoint edge = Cpp_Graphics::WorldToPixel(119, 70);
    // And wholly inside a region with a pattern and inside one filled plain, where the regions
    // are filled without their outlines.
    const auto lineY = [](int k, int i) {
        return 70 - 16 * k + 5 * std::sin(i * 0.05 + k) + (i % 7) * 0.2;
    };
    // (Where two lines lie farthest apart, away from the numbers.)
    const platform::DevicePoint patterned =
        Cpp_Graphics::WorldToPixel(79, (lineY(1, 158) + lineY(2, 158)) / 2);
    const platform::DevicePoint plain =
        Cpp_Graphics::WorldToPixel(69, (lineY(2, 138) + lineY(3, 138)) / 2);
    const std::vector<DeviceRect> rects{
        {patterned.x - 5, patterned.y - 3, patterned.x + 4, patterned.y + 4},
        {number.x - 3, number.y - 12, number.x + 9, number.y + 2},
        {material.left - 4, material.top - 4, material.left + 2, material.top + 2},
        {between.x - 4, between.y - 30, between.x + 4, between.y},
        {edge.x - 6, edge.y - 10, edge.x + 2, edge.y + 10},
        {plain.x - 5, plain.y - 3, plain.x + 5, plain.y + 3}};
    // Each rectangle alone (the outlines cut close to it), then the first ones together.
    std::vector<std::vector<DeviceRect>> pages;
    for (const DeviceRect& r : rects) pages.push_back({r});
    for (size_t n = 2; n <= rects.size(); ++n)
        pages.emplace_back(rects.begin(), rects.begin() + static_cast<long>(n));
    for (const std::vector<DeviceRect>& parts : pages) {
        DeviceRect bounds = parts.front();
        for (const DeviceRect& r : parts)
            bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                      std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
        QImage part = BlankPage();
        {
            platform::qt::ImageDeviceContext dc(part, 96, 96);
            dc.ConfineAround(bounds);
            Cpp_UncoveredStrips near(parts);
            Cpp_PixelDetail detail;
            draw(RenderContext(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen));
        }
        for (const DeviceRect& r : parts) {
            const QRect q(r.left, r.top, r.Width(), r.Height());
            EXPECT_FALSE(AllWhite(whole.copy(q))) << "in " << r.left << "," << r.top;
            EXPECT_TRUE(part.copy(q) == whole.copy(q)) << "in " << r.left << "," << r.top;
        }
        EXPECT_EQ(frames(), laidOut);
    }
    ResetPointDrawingState();
}

}  // namespace
