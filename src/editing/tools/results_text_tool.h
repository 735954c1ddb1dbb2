#pragma once
// The factor-of-safety text tool (cursor mode 59) on a device context of the view: the outline
// of the text (a green XOR rectangle, in pixels) follows the mouse, and a click erases it and
// places the results' text at its middle (world coordinates through the current mapping).
//
//     Cpp_ResultsTextTool::Start({100, 100, 140, 120}, 100, 100);   // outline, cursor pixel
//     Cpp_ResultsTextTool::MouseMove(dc, 110, 95);                  // the outline moved by (10,
//     -5) Cpp_ResultsTextTool::Click(dc, results);                      // the text placed

class Cpp_ResultsDisplay;
namespace platform {
class DeviceContext;
}

class Cpp_ResultsTextTool {
public:
    struct s_PixelRect {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // The outline and the cursor pixel it moves from.
    static void Start(const s_PixelRect& rect, int mouseX, int mouseY);
    static const s_PixelRect& Outline();
    // The outline erased and drawn again moved as the cursor moved.
    static void MouseMove(platform::DeviceContext& dc, int px, int py);
    // The outline erased and the text placed with its middle at the outline's middle.
    static void Click(platform::DeviceContext& dc, Cpp_ResultsDisplay& results);
};
