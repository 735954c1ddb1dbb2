// The factor-of-safety text tool: its outline follows the cursor in XOR and a click places the
// results' text at the outline's middle.

#include "editing/tools/results_text_tool.h"

#include "editing/input/tool.h"

#include "analysis/results_display.h"
#include "graphics/graphics.h"
#include "platform/recording_dc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ResultsTextTool, MovesItsOutlineAndPlacesTheTextAtItsMiddle) {
    Cpp_Graphics::SetScaleState(0, 100, 0, 100, 0, 10, 1000, -10, 0, 100, 0, 100);
    Cpp_ResultsDisplay results;
    results.SetTextBox(0, 10, 4, 2);
    ResultsTextTool tool;
    tool.Start({100, 200, 160, 220}, 50, 50);
    platform::RecordingDeviceContext dc;
    tool.MouseMove(dc, 55, 47);
    const ResultsTextTool::s_PixelRect r = tool.Outline();
    EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}),
              std::vector<int>({105, 197, 165, 217}));
    EXPECT_EQ(dc.Count(platform::DcRecordKind::Polyline), 2u);  // erased and drawn again
    tool.Click(dc, ToolMapping(Cpp_Graphics::ViewMappingInUse()), results);
    EXPECT_EQ(dc.Count(platform::DcRecordKind::Polyline), 3u);
    EXPECT_TRUE(results.TextPlaced());
    EXPECT_DOUBLE_EQ(results.TextX(), Cpp_Graphics::PixelToX(135));
    EXPECT_DOUBLE_EQ(results.TextY(), Cpp_Graphics::PixelToY(207) - 1.0);
}

}  // namespace
