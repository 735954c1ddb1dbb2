// The factor-of-safety text tool: its outline follows the cursor in XOR and a click places the
// results' text at the outline's middle.

#include "editing/tools/results_text_tool.h"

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
    Cpp_ResultsTextTool::Start({100, 200, 160, 220}, 50, 50);
    platform::RecordingDeviceContext dc;
    Cpp_ResultsTextTool::MouseMove(dc, 55, 47);
    const Cpp_ResultsTextTool::s_PixelRect r = Cpp_ResultsTextTool::Outline();
    EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}),
              std::vector<int>({105, 197, 165, 217}));
    EXPECT_EQ(dc.Count(platform::DcRecordKind::Polyline), 2u);  // erased and drawn again
    Cpp_ResultsTextTool::Click(dc, results);
    EXPECT_EQ(dc.Count(platform::DcRecordKind::Polyline), 3u);
    EXPECT_TRUE(results.TextPlaced());
    EXPECT_DOUBLE_EQ(results.TextX(), Cpp_Graphics::PixelToX(135));
    EXPECT_DOUBLE_EQ(results.TextY(), Cpp_Graphics::PixelToY(207) - 1.0);
}

}  // namespace
