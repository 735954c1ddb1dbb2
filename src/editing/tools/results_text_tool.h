#pragma once
// The factor-of-safety text tool (cursor mode 59) on a device context of the view: the outline
// of the text (a green XOR rectangle, in pixels) follows the mouse, and a click erases it and
// places the results' text at its middle (world coordinates through the view's mapping). Its
// state is the select tool's (the text is a selected item), found through the context:
//
//     ResultsTextTool& tool = context.Tool<ResultsTextTool>();
//     tool.Start({100, 100, 140, 120}, 100, 100);          // outline, cursor pixel
//     tool.MouseMove(dc, 110, 95);                         // the outline moved by (10, -5)
//     tool.Click(dc, context.Mapping(), results);          // the text placed

class Cpp_ResultsDisplay;
class ToolMapping;
namespace platform {
class DeviceContext;
}

class ResultsTextTool {
public:
    struct s_PixelRect {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // The outline and the cursor pixel it moves from.
    void Start(const s_PixelRect& rect, int mouseX, int mouseY);
    const s_PixelRect& Outline() const { return outline_; }
    // The outline erased and drawn again moved as the cursor moved.
    void MouseMove(platform::DeviceContext& dc, int px, int py);
    // The outline erased and the text placed with its middle at the outline's middle.
    void Click(platform::DeviceContext& dc, const ToolMapping& mapping,
               Cpp_ResultsDisplay& results);
    // No outline and the cursor at the origin.
    void ResetResultsText();

private:
    s_PixelRect outline_;
    int lastX_ = 0, lastY_ = 0;
};
