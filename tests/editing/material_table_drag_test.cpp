// The drag of the material property table: its green XOR outline follows the cursor at the grab
// offset, and the drop erases it and anchors the table where it ends.
#include "editing/input/material_table_drag.h"

#include "graphics/graphics.h"
#include "graphics/render_context.h"
#include "platform/recording_dc.h"
#include "profile/material_table_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(MaterialTableDrag, ADragDrawsAGreenXorOutlineAndAnchorsWhereItEnds) {
    Cpp_MaterialTableLayout layout;
    Cpp_MaterialTableDrag drag;
    layout.SetSize(Cpp_Graphics::PixelsToWorldLengthX(40), Cpp_Graphics::PixelsToWorldLengthY(20));
    drag.SetGrabOffset(-5, 3);
    platform::RecordingDeviceContext dc;
    const RenderContext screen = RenderContext::Conversions(Cpp_Graphics::ViewMappingInUse());
    drag.Move(screen, dc, layout, 100, 200);
    EXPECT_EQ(drag.Outline(), (platform::DeviceRect{95, 183, 135, 203}));
    ASSERT_EQ(dc.Records().size(), 2u);  // the old outline erased, the new one drawn
    const auto drawn = dc.Records()[1];
    EXPECT_EQ(drawn.attributes.rop, platform::RasterOp::XorPen);
    EXPECT_EQ(drawn.attributes.pen.color, platform::MakeRgb(0, 255, 0));
    EXPECT_EQ(drawn.points.front(), (platform::DevicePoint{95, 183}));
    EXPECT_EQ(dc.GetRop2(), platform::RasterOp::CopyPen);

    drag.End(screen, dc, layout, 100, 200);
    EXPECT_EQ(dc.Records().size(), 3u);
    EXPECT_EQ(dc.Records()[2].points, drawn.points);  // erased
    EXPECT_TRUE(layout.IsAnchored());
    double x = 0, y = 0;
    Cpp_Graphics::PixelToWorldPoint(95, 203, x, y);
    EXPECT_DOUBLE_EQ(layout.Anchor().x, x + Cpp_Graphics::PixelsToWorldLengthX(40));
    EXPECT_DOUBLE_EQ(layout.Anchor().y, y);
}

}  // namespace
