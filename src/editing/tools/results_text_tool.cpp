/*
 * Moves a green pixel rectangle with the cursor by drawing it in XOR mode, where drawing the same
 * outline twice restores the screen. Start only stores the outline and cursor pixel; MouseMove and
 * Click begin by drawing the stored outline again, which erases it if it is on the screen.
 */
#include "editing/tools/results_text_tool.h"

#include "analysis/results_display.h"
#include "editing/input/tool.h"
#include "graphics/graphics.h"
#include "model/program_state.h"
#include "platform/device_context.h"

namespace {

// The program's own tool starts each test and each new program state afresh.
void ResetProgramResultsTextTool() { FindTool<ResultsTextTool>(AllTools()).ResetResultsText(); }
// The comma expression makes the registration run during static initialisation, before any tool is
// used.
const bool g_resultsTextToolResetAdded = (AddProgramStateReset(&ResetProgramResultsTextTool), true);

void XorOutline(platform::DeviceContext& dc, const ResultsTextTool::s_PixelRect& r) {
    platform::ScopedDcState state(dc);
    dc.SetPen(platform::Pen{platform::PenStyle::Solid, 1, platform::MakeRgb(0, 255, 0)});
    dc.SetRop2(platform::RasterOp::XorPen);
    dc.Polyline({{r.left, r.top},
                 {r.right, r.top},
                 {r.right, r.bottom},
                 {r.left, r.bottom},
                 {r.left, r.top}});
}

}  // namespace

void ResultsTextTool::Start(const s_PixelRect& rect, int mouseX, int mouseY) {
    outline_ = rect;
    lastX_ = mouseX;
    lastY_ = mouseY;
}

void ResultsTextTool::MouseMove(platform::DeviceContext& dc, int px, int py) {
    XorOutline(dc, outline_);
    // All edges shift by the cursor's step, so the size stays: {100, 100, 140, 120} moved by (10,
    // -5) becomes {110, 95, 150, 115}.
    const int dx = px - lastX_, dy = py - lastY_;
    outline_.left += dx;
    outline_.right += dx;
    outline_.top += dy;
    outline_.bottom += dy;
    XorOutline(dc, outline_);
    lastX_ = px;
    lastY_ = py;
}

void ResultsTextTool::Click(platform::DeviceContext& dc, const ToolMapping& mapping,
                            Cpp_ResultsDisplay& results) {
    const s_PixelRect& r = outline_;
    XorOutline(dc, r);
    results.PlaceText(mapping.PixelToX(0.5 * (r.left + r.right)),
                      mapping.PixelToY(0.5 * (r.top + r.bottom)));
}

void ResultsTextTool::ResetResultsText() { Start({}, 0, 0); }
