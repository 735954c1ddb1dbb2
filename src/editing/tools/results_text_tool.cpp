#include "editing/tools/results_text_tool.h"

#include "analysis/results_display.h"
#include "graphics/graphics.h"
#include "model/program_state.h"
#include "platform/device_context.h"

namespace {

struct s_TextToolState {
    Cpp_ResultsTextTool::s_PixelRect outline;
    int lastX = 0, lastY = 0;
};

s_TextToolState& State() {
    static s_TextToolState state;
    return state;
}

void ResetTool() { State() = s_TextToolState{}; }
const bool g_resultsTextToolResetAdded = (AddProgramStateReset(&ResetTool), true);

void XorOutline(platform::DeviceContext& dc, const Cpp_ResultsTextTool::s_PixelRect& r) {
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

void Cpp_ResultsTextTool::Start(const s_PixelRect& rect, int mouseX, int mouseY) {
    State() = {rect, mouseX, mouseY};
}

const Cpp_ResultsTextTool::s_PixelRect& Cpp_ResultsTextTool::Outline() { return State().outline; }

void Cpp_ResultsTextTool::MouseMove(platform::DeviceContext& dc, int px, int py) {
    s_TextToolState& s = State();
    XorOutline(dc, s.outline);
    const int dx = px - s.lastX, dy = py - s.lastY;
    s.outline.left += dx;
    s.outline.right += dx;
    s.outline.top += dy;
    s.outline.bottom += dy;
    XorOutline(dc, s.outline);
    s.lastX = px;
    s.lastY = py;
}

void Cpp_ResultsTextTool::Click(platform::DeviceContext& dc, Cpp_ResultsDisplay& results) {
    const s_PixelRect& r = State().outline;
    XorOutline(dc, r);
    results.PlaceText(Cpp_Graphics::PixelToX(0.5 * (r.left + r.right)),
                      Cpp_Graphics::PixelToY(0.5 * (r.top + r.bottom)));
}
