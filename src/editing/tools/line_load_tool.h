#pragma once
// The line-load tool of the current stage, on the view and the line-load bar of the context that
// starts each step while it is in use: a load placed with the mouse or the bar, the preview
// arrow at the cursor, the drag of a load or of its tail, the bar's values or the wheel on a
// selected load, and what the tool keeps for the run (the snap option and the wheel steps of "Line
// Load Data Entry Options"). It reaches the loads through Cpp_LineLoadList's own members
// (loads/line_load.h); its operations find the tool through their context.
//
//     LineLoadTool& tool = context.Tool<LineLoadTool>();
//     tool.StartEntryTool();                                  // the tool chosen
//     tool.EnterLoad(context, loads, x, y, false, redraw);    // true: one added

#include "editing/input/tool.h"

#include <memory>

class Cpp_Kliven4DataSet;
class Cpp_LineLoad;
class Cpp_LineLoadList;
namespace platform {
class DeviceContext;
}

// The tool of edit mode 4: line loads placed with the mouse or the bar, and the drag of a
// selected load's tail (cursor mode 91). Its object keeps the step under way and the options.
class LineLoadTool final : public Tool {
public:
    LineLoadTool();
    ~LineLoadTool() override;

    // The tool chosen: a largest force of 10000 when none is set, the scale computed.
    void StartEntryTool();
    // The green preview arrow of the context's bar's force ending at the cursor, on the
    // context's view, and the tool tip.
    void ToolMouseMove(const ToolContext& context, int px, int py, double x, double y);
    void RepaintToolPreview(platform::DeviceContext& dc) const;
    // A click or Enter (typed: the bar's x and y): a load of the bar's force snapped to the slope
    // with the first unused number; true when one was added. redraw: the scale changed and the
    // whole view must be drawn again. The bar and the slope are the context's.
    bool EnterLoad(const ToolContext& context, Cpp_LineLoadList& loads, double x, double y,
                   bool typed, bool& redraw);
    // The bar's force (option 1: H, Shift V; option 2: R, Shift the inclination) by a step.
    bool WheelEditTool(ToolDialogBars& bars, bool shift, int delta) const;
    // A drag of a load (move) or of its tail (its force), cursor mode 91; DragEnd stores it.
    bool DragForceTool(const ToolContext& context, Cpp_LineLoadList& loads, Cpp_LineLoad* load,
                       int px, int py, bool move);
    void DragMove(ToolDialogBars& bars, const Cpp_LineLoadList& loads, int px, int py, double x,
                  double y);
    bool DragEnd(const ToolContext& context, const Cpp_LineLoadList& loads);
    void CancelDrag(const ToolContext& context);
    void DrawToolFeedback(const ToolContext& context, platform::DeviceContext& dc);
    // The bar's values to a selected load of the data set, drawn again on the view given (the
    // registered one without); true when the load changed.
    bool AssignFromBar(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet,
                       const Cpp_LineLoadList& loads, Cpp_LineLoad* load) const;
    bool AssignFromBar(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet,
                       const Cpp_LineLoadList& loads, Cpp_LineLoad* load,
                       ViewInputHost* view) const;
    // The load drawn at a new point with its own option and values, on the registered view.
    static bool MoveLoadTo(const Cpp_LineLoadList& loads, Cpp_LineLoad* load, double x, double y);
    // The wheel on a selected load: the context's bar and the load on its view.
    bool WheelEditSelected(const ToolContext& context, const Cpp_LineLoadList& loads,
                           Cpp_LineLoad* load, int delta, bool shift) const;
    // "Line Load Data Entry Options"; true after OK.
    bool EditToolOptions();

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

    // The step under way and the options, defined with the tool.
    struct s_State;
    s_State& State() { return *state_; }

private:
    std::unique_ptr<s_State> state_;
};
