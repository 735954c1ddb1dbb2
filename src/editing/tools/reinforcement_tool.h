#pragma once
// The reinforcement-line tools, on the view, the reinforcement bar and the data set their caller
// gives (a context, or the bars and the view alone): the entry of a new line, the point steps on
// a selected line, the single-point edits drawn at once, and what the tools keep for the run (the
// options of "Reinforcement Data Entry Options"). They reach the lines through
// Cpp_ReinforcementLineList's and Cpp_ReinforcementLine's own members (loads/reinforcement_line.h).
//
//     ReinforcementTool& tool = context.Tool<ReinforcementTool>();
//     tool.StartEntryTool(context);                // the tool chosen
//     tool.EnterPointsClick(context, x, y, false); // first point, cursor mode 36
//     tool.EnterPointsTool(context, x2, y2, false);
//     tool.AddLine(context);                       // true when a line was added

#include "editing/input/line_point_tools.h"
#include "editing/input/tool.h"
#include "loads/generated_reinforcement.h"

#include <memory>
#include <vector>

class Cpp_ReinforcementLine;
class Cpp_ReinforcementPoint;
class RenderContext;
class ViewInputHost;
struct ToolDialogBars;
namespace platform {
class DeviceContext;
}

// The tool of edit mode 13: a reinforcement line entered point by point (cursor mode 36)
// and the point tools of a selected line.
class ReinforcementTool final : public Tool, public LineTool {
public:
    // The tool chosen: the largest force asked for when the scale needs one, the bar given the
    // first unused number. The bar, the data set and the view are the context's, here and in
    // the entry's steps below.
    void StartEntryTool(const ToolContext& context);
    // The first point (typed: the bar's x and y), snapped to the slope; cursor mode 36.
    bool EnterPointsClick(const ToolContext& context, double x, double y, bool typed);
    void ToolMouseMove(const ToolContext& context, int px, int py, double x, double y);
    // A further point; the last point again with unchanged forces finishes. True when a line
    // was added.
    bool EnterPointsTool(const ToolContext& context, double x, double y, bool typed);
    // Finishes the line (at least two points, else a message and the entry goes on); a number
    // in use is settled in the duplicate-number window first. True when a line was added.
    bool AddLine(const ToolContext& context);
    void DeleteKeyInTool(const ToolContext& context);
    void EscapeInEntryTool(const ToolContext& context);
    void SaveToolModeForZoom(ViewInputHost* view);
    void RepaintEnteredPoints(const ToolContext& context, const RenderContext& rc);
    bool IsEnteringPoints();
    const std::vector<s_ReinforcementLinePtType>& EnteredPoints();
    // The wheel on the bar's longitudinal force (transverse with Shift): during entry (A) and
    // with no step running (C).
    void WheelChangeForceA(const ToolContext& context, int delta, bool transverse);
    void WheelChangeForceC(ToolDialogBars& bars, int delta, bool transverse);
    // "Reinforcement Data Entry Options"; true after OK.
    bool EditToolOptions();

    // The point steps started on a selected reinforcement item: their bands and markers are
    // drawn on the context's view, their forces read from its bar, their step its cursor mode.
    //
    // Adding a point at an end (cursor mode 85): before the first point when end is the line's
    // first point, else after end, which must be its last. False (nothing started) otherwise.
    bool StartAddPointAtEnd(const ToolContext& context, Cpp_ReinforcementLine* line,
                            Cpp_ReinforcementPoint* end);
    void AddPointAtEndMouseMove(const ToolContext& context, int px, int py, double x, double y);
    // The click (typed: the bar's x and y) with the bar's forces (0 and 0 when it holds none);
    // true when the point was added.
    bool AddPointAtEnd(const ToolContext& context, double x, double y, bool typed);
    void CancelAddPointAtEnd(const ToolContext& context);
    void DrawToolFeedbackA(const ToolContext& context, platform::DeviceContext& dc);
    // Inserting a point into the segment from segmentStart to its next point (cursor mode
    // 116): the bar offers the mean of the two points' forces.
    bool StartInsertPoint(const ToolContext& context, Cpp_ReinforcementLine* line,
                          Cpp_ReinforcementPoint* segmentStart);
    void InsertToolMouseMove(const ToolContext& context, int px, int py, double x, double y);
    // The click (typed: the bar's x and y) with the bar's forces; the step ends, without a new
    // point when the bar's fields are not all numbers. True when a point was inserted.
    bool InsertPointClick(const ToolContext& context, double x, double y, bool typed);
    void CancelInsertTool(const ToolContext& context);
    void DrawToolFeedbackC(const ToolContext& context, platform::DeviceContext& dc);
    // Dragging a point grabbed at pixel (px, py) (cursor mode 95).
    bool StartDragPoint(const ToolContext& context, Cpp_ReinforcementLine* line,
                        Cpp_ReinforcementPoint* point, int px, int py);
    void DragMove(const ToolContext& context, int px, int py, double x, double y);
    // The drop where the cursor was last (typed: at the bar's x and y); true when it moved.
    bool DragEnd(const ToolContext& context, bool typed);
    void CancelDrag(const ToolContext& context);
    void DrawToolFeedbackB(const ToolContext& context, platform::DeviceContext& dc);
    // Whether one of the three point steps runs.
    bool IsPointStepRunning();
    // Moves the point and redraws it with its two diagram segments on the view.
    bool MovePointAndRedraw(ViewInputHost* view, Cpp_ReinforcementLine* line,
                            Cpp_ReinforcementPoint* point, double x, double y);
    // The bar's number, x, y and forces for a selected point; nothing when a field is not a
    // number. The number renumbers the line (the caller has refused a number in use); equal
    // forces move the point when x or y changed; a changed force gives the point all the
    // bar's values. changed: the data changed; the result: a force changed (the largest force
    // and the scale are the caller's then).
    bool AssignPointValues(ToolDialogBars& bars, ViewInputHost* view, Cpp_ReinforcementLine* line,
                           Cpp_ReinforcementPoint* point, bool& changed);
    // The wheel during the insert step: the bar's force, both bands drawn again.
    void WheelChangeForceB(const ToolContext& context, int delta, bool transverse);
    // The wheel on a selected point: one force by the wheel step, the bar shows the new forces.
    bool WheelChangeSelectedForce(ToolDialogBars& bars, ViewInputHost* view,
                                  Cpp_ReinforcementLine* line, Cpp_ReinforcementPoint* point,
                                  int delta, bool transverse);

    ReinforcementTool();
    ~ReinforcementTool() override;
    s_ToolInputs Inputs(int editMode) const override;
    std::span<const s_CursorModeRow> Steps() const override;
    void Reset(ToolContext& context) override;
    std::optional<bool> Wheel(ToolContext& context, int cursorMode, int delta, bool shift,
                              bool control) override;
    std::optional<bool> Delete(ToolContext& context, int cursorMode) override;
    bool PauseForZoom(ToolContext& context, int cursorMode) override;
    void RegisterDrawing() const override;
    void EntryPointToBar(ToolContext& context, const s_tagTypePointXY& point) override;
    void EntryEnter(s_InputCall& call) override;
    void Prompt(const s_ToolPrompt& prompt) const override;
    int Bar(int editMode) const override;
    void Chosen(ToolContext& context, int editMode) override;

    // The step under way and the options, defined with the tool.
    struct s_State;
    s_State& State() { return *state_; }

private:
    std::unique_ptr<s_State> state_;
};
