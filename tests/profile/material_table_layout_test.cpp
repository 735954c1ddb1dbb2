/*
 * Checks where a material table's anchor falls and which clicks hit the table. GetAnchorPoint
 * shifts a given point by none, half or all of the size set beforehand. The box is tested in world
 * coordinates but grid lines are kept in pixels, so HitTestGridLines also takes the conversions of
 * the clicked view.
 */
#include <gtest/gtest.h>

#include "graphics/graphics.h"
#include "graphics/render_context.h"
#include "platform/recording_dc.h"
#include "profile/material_properties.h"

namespace {

using Layout = Cpp_MaterialTableLayout;

TEST(MaterialTableLayout, TheAnchorCodeNamesAPointOfTheTable) {
    struct Case {
        int code;
        double x, y;
    } cases[] = {{1, 110, 20}, {2, 105, 20}, {3, 100, 20}, {4, 110, 22}, {5, 105, 22},
                 {6, 100, 22}, {7, 110, 24}, {8, 105, 24}, {9, 100, 24}};
    Layout layout;
    // With size 10 by 4, code 5 adds half of each to (100, 20): 100 + 5 and 20 + 2.
    layout.SetSize(10, 4);
    for (const auto& c : cases) {
        layout.SetAnchorCode(c.code);
        Layout::s_Point p;
        ASSERT_TRUE(layout.GetAnchorPoint(100, 20, p)) << c.code;
        EXPECT_EQ(p, (Layout::s_Point{c.x, c.y})) << c.code;
    }
    for (int code : {0, 10}) {
        layout.SetAnchorCode(code);
        // The -1 values show that a code outside 1 to 9 leaves the output untouched.
        Layout::s_Point p{-1, -1};
        EXPECT_FALSE(layout.GetAnchorPoint(100, 20, p));
        EXPECT_EQ(p, (Layout::s_Point{-1, -1}));
    }
}

// A layout the view has not drawn yet is never hit.
TEST(MaterialTableLayout, OnlyTheInsideOfTheTableAndItsGridLinesAreHit) {
    Cpp_MaterialPropertyData data;
    s_PickType pick{0, 0, 1};
    Layout::s_GridLineHit hit;
    EXPECT_FALSE(data.TableLayout(1).HitTestBox(pick));
    EXPECT_FALSE(data.TableLayout(2).HitTestGridLines(
        RenderContext::Conversions(Cpp_Graphics::ViewMappingInUse()), pick, hit));
    EXPECT_EQ(pick.found, 0);

    Layout layout;
    // x runs from 0 to 10 and y from 0 to 5; points on an edge, such as (0, 2), miss.
    layout.SetRectangle(0, 10, 5, 0);
    for (auto [x, y, inside] : {std::tuple{5.0, 2.0, true},
                                {0.0, 2.0, false},
                                {5.0, 5.0, false},
                                {10.0, 0.0, false},
                                {11.0, 2.0, false}}) {
        s_PickType p{x, y, 1};
        // A hit resets this to 0, so the 3 reveals whether a miss left it alone.
        p.segmentNumber = 3;
        EXPECT_EQ(layout.HitTestBox(p), inside) << x << " " << y;
        EXPECT_EQ(p.found, inside ? 1 : 0);
        EXPECT_EQ(p.segmentNumber, inside ? 0 : 3);
    }

    // Grid lines around the pick's pixel on the view that was clicked, whose mapping is not the
    // registered view's: columns at px - 20, px + 2, px + 20; rows at py - 10, py + 30.
    Cpp_Graphics::ViewMapping clicked = Cpp_Graphics::ViewMappingInUse();
    clicked.xScale = 3.0;
    clicked.yScale = -3.0;
    clicked.xOffset = 200.0;
    clicked.yOffset = 400.0;
    const RenderContext conversions = RenderContext::Conversions(clicked);
    s_PickType at{3, 4, 1};
    const auto px = conversions.WorldToPixel(at.x, at.y);
    // If both mappings gave the same pixel, the test could not tell which one was used.
    ASSERT_NE(px, Cpp_Graphics::WorldToPixel(at.x, at.y));
    layout.SetGridLines({px.x - 20, px.x + 2, px.x + 20}, {px.y - 10, px.y + 30});
    ASSERT_TRUE(layout.HitTestGridLines(conversions, at, hit));
    EXPECT_EQ(hit.column, 1);
    EXPECT_EQ(hit.row, -1);
    EXPECT_FALSE(hit.border);
    // hit still holds column 1 from the call before, so the -1 below shows that it is overwritten.
    // Row 1 is the last row, hence the border.
    layout.SetGridLines({px.x - 20, px.x + 20}, {px.y - 10, px.y + 4});
    ASSERT_TRUE(layout.HitTestGridLines(conversions, at, hit));
    EXPECT_EQ(hit.row, 1);
    EXPECT_EQ(hit.column, -1);
    EXPECT_TRUE(hit.border);
    layout.SetGridLines({px.x - 20, px.x + 20}, {px.y + 6, px.y + 30});  // 6 pixels away
    s_PickType miss{3, 4, 1};
    EXPECT_FALSE(layout.HitTestGridLines(conversions, miss, hit));
}

}  // namespace
