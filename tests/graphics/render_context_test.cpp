// Drawing through a render context: it converts with its own mapping, whatever mapping the
// program has in use, and gives the same pixels as the program's conversions on that mapping.

#include "graphics/graphics_fixture.h"
#include "graphics/line_styles.h"
#include "graphics/render_context.h"
#include "profile/profile_drawing.h"
#include "profile/profile_line.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using platform::DcRecordKind;

class RenderContextTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        Cpp_GraphicInit::InitializeLineStyles();
        FitSquare(0, 100, 0, 100);
        // A picture of its own: another scale and origin than the view's.
        own = Cpp_Graphics::ViewMappingInUse();
        own.xScale *= 3;
        own.yScale *= 2;
        own.xOffset += 17.25;
        own.yOffset -= 40.5;
        Cpp_ProfileLine* top = list.CreateLine(1, 1, "top");
        top->AddPoint(0, 80);
        top->AddPoint(100, 70);
        Cpp_ProfileLine* low = list.CreateLine(2, 2, "low");
        low->AddPoint(0, 30);
        low->AddPoint(100, 20);
        list.ProfileLineAt(0)->SetFillPattern(-1);
        list.ProfileLineAt(1)->SetFillPattern(0);
    }
    std::vector<std::vector<platform::DevicePoint>> Fills() const {
        std::vector<std::vector<platform::DevicePoint>> out;
        for (const auto& r : dc.OfKind(DcRecordKind::FillPolygon)) out.push_back(r.points);
        return out;
    }
    Cpp_Graphics::ViewMapping own;
    Cpp_ProfileLineList list;
};

TEST_F(RenderContextTest, ConvertsWithItsOwnMappingAsTheProgramDoesWithIt) {
    const RenderContext rc(dc, own, Cpp_Graphics::kOutputScreen);
    Cpp_Graphics::ViewMapping* previous = &Cpp_Graphics::ViewMappingInUse();
    Cpp_Graphics::RegisterViewMapping(&own);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double x, y;
    } points[] = {{0, 0}, {12.5, 99.75}, {-3, 250}, {1e9, -1e9}, {nan, 4}};
    for (const auto& p : points) {
        EXPECT_EQ(rc.WorldToPixel(p.x, p.y), Cpp_Graphics::WorldToPixel(p.x, p.y));
        EXPECT_EQ(rc.WorldLengthToPixelsX(p.x), Cpp_Graphics::WorldLengthToPixelsX(p.x));
        if (p.x != p.x) continue;  // NaN: the pixel is clamped above; its world value is NaN
        EXPECT_EQ(rc.PixelToX(p.x), Cpp_Graphics::PixelToX(p.x));
        EXPECT_EQ(rc.PixelToY(p.y), Cpp_Graphics::PixelToY(p.y));
    }
    EXPECT_EQ(rc.PatternOrigin(), Cpp_Graphics::PatternOrigin());
    Cpp_Graphics::RegisterViewMapping(previous);
}

// The regions drawn for a picture with a mapping of its own are those drawn with that mapping in
// use, not those of the view's mapping, which stays in use meanwhile.
TEST_F(RenderContextTest, RegionsAreDrawnWithTheContextsMapping) {
    ASSERT_TRUE(
        DrawMaterialRegions(RenderContext(dc, own, Cpp_Graphics::kOutputScreen), list, 1, 0));
    const auto expected = Fills();
    dc.Clear();
    ASSERT_TRUE(DrawMaterialRegions(Rc(), list, 1, 0));
    const auto onTheView = Fills();
    ASSERT_EQ(expected.size(), 1u);
    ASSERT_NE(onTheView, expected);

    dc.Clear();
    const Cpp_Graphics::ViewMapping inUse = Cpp_Graphics::ViewMappingInUse();
    ASSERT_TRUE(
        DrawMaterialRegions(RenderContext(dc, own, Cpp_Graphics::kOutputScreen), list, 1, 0));
    EXPECT_EQ(Fills(), expected);
    EXPECT_EQ(Cpp_Graphics::ViewMappingInUse(), inUse);
}

}  // namespace
