#pragma once
// The line-load tools of the current stage, on the registered view and the line-load bar of the
// bars they are given while it is in use: a load placed with the mouse or the bar, the preview
// arrow at the cursor, the drag of a load or of its tail, the bar's values or the wheel on a
// selected load, and what the tools keep for the run (the snap option and the wheel steps of "Line
// Load Data Entry Options"). They reach the loads through Cpp_LineLoadList's own members
// (loads/line_load.h).
//
//     Cpp_LineLoadTool::StartEntryTool();                     // the tool chosen
//     Cpp_LineLoadTool::EnterLoad(context, loads, x, y, false, redraw);  // true: one added

#include "editing/input/tool.h"

#include <memory>

class Cpp_Kliven4DataSet;
class Cpp_LineLoad;
class Cpp_LineLoadList;
namespace platform {
class DeviceContext;
}

// Makes the view's painting draw the running tool's arrow again (once is enough).
void RegisterLineLoadToolDrawing();

class Cpp_LineLoadTool {
public:
    // The tool chosen: a largest force of 10000 when none is set, the scale computed.
    static void StartEntryTool();
    // The green preview arrow of the bar's force ending at the cursor, and the tool tip.
    static void ToolMouseMove(ToolDialogBars& bars, int px, int py, double x, double y);
    static void RepaintToolPreview(platform::DeviceContext& dc);
    // A click or Enter (typed: the bar's x and y): a load of the bar's force snapped to the slope
    // with the first unused number; true when one was added. redraw: the scale changed and the
    // whole view must be drawn again. The bar and the slope are the context's.
    static bool EnterLoad(const ToolContext& context, Cpp_LineLoadList& loads, double x, double y,
                          bool typed, bool& redraw);
    // The bar's force (option 1: H, Shift V; option 2: R, Shift the inclination) by a step.
    static bool WheelEditTool(ToolDialogBars& bars, bool shift, int delta);
    // A drag of a load (move) or of its tail (its force), cursor mode 91; DragEnd stores it.
    static bool DragForceTool(ToolDialogBars& bars, Cpp_LineLoadList& loads, Cpp_LineLoad* load,
                              int px, int py, bool move);
    static void DragMove(ToolDialogBars& bars, const Cpp_LineLoadList& loads, int px, int py,
                         double x, double y);
    static bool DragEnd(const ToolContext& context, const Cpp_LineLoadList& loads);
    static void CancelDrag();
    static void DrawToolFeedback(platform::DeviceContext& dc);
    // The bar's values to a selected load of the data set; true when the load changed.
    static bool AssignFromBar(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet,
                              const Cpp_LineLoadList& loads, Cpp_LineLoad* load);
    // The load drawn at a new point with its own option and values.
    static bool MoveLoadTo(const Cpp_LineLoadList& loads, Cpp_LineLoad* load, double x, double y);
    static bool WheelEditSelected(ToolDialogBars& bars, const Cpp_LineLoadList& loads,
                                  Cpp_LineLoad* load, int delta, bool shift);
    // "Line Load Data Entry Options"; true after OK.
    static bool EditToolOptions();
};

// The tool of edit mode 4: line loads placed with the mouse or the bar, and the drag of a
// selected load's tail (cursor mode 91).
class LineLoadTool final : public Tool {
public:
    LineLoadTool();
    ~LineLoadTool() override;
    // The step under way and the options, defined with the tool.
    struct s_State;
    std::unique_ptr<s_State> state;
    void Reset(ToolContext& context) override;
    s_ToolInputs Inputs(int editMode) const override;
    std::span<const s_CursorModeRow> Steps() const override;
    std::optional<bool> Wheel(ToolContext& context, int cursorMode, int delta, bool shift,
                              bool control) override;
    void RegisterDrawing() const override;
    int Bar(int editMode) const override;
    bool ShowsCoordinates() const override { return false; }
    void Chosen(ToolContext& context, int editMode) override;
    void Prompt(const s_ToolPrompt& prompt) const override;
};
