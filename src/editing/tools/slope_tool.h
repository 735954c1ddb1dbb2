#pragma once
// The slope tool: the slope line entered with the mouse or with points typed in the slope bar.
// A right click, Enter on the last point again or a click on it finishes: two or more points
// replace the slope line, which then counts as entered, and the crack lines follow it; one
// point leaves the slope as it was.
//
//     SlopeTool& tool = context.Tool<SlopeTool>();
//     tool.StartLineEntry(context, px, py, x, y, false);  // first point, mode 23
//     tool.EnterPointFromTool(context, px, py, x, y, false);
//     tool.FinishEntry(context);  // true when the slope was replaced
//
// The bar and the data set are the context's.

#include "editing/input/line_entry_tool.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/tool.h"
class Cpp_PointXY;
class Cpp_SlopeLine;

// After a point tool changed the slope: it counts as entered, and the crack bottom and water
// levels that hang on it are computed again.
void SlopeChanged(Cpp_Kliven4DataSet& dataSet);

// The tool of edit mode EditModeSlopeLine: its point entry (cursor mode 23) and bar.
class SlopeTool final : public Tool, public LineEntry, public LineTool {
public:
    bool StartLineEntry(const ToolContext& context, int px, int py, double x, double y,
                        bool fromBar);
    // A further point; a repeat of the last point finishes. True when the slope was replaced.
    bool EnterPointFromTool(const ToolContext& context, int px, int py, double x, double y,
                            bool fromBar);
    bool FinishEntry(const ToolContext& context);
    void CancelEntryTool();
    // "Add Point at End" on a data set's slope line with its display attributes (cursor mode 84).
    bool StartAddPointAtEnd(const ToolContext& context, Cpp_SlopeLine& slope,
                            Cpp_PointXY* endPoint);

    SlopeTool();
    s_ToolInputs Inputs(int editMode) const override;
    std::span<const s_CursorModeRow> Steps() const override;
    void Reset(ToolContext& context) override;
    std::optional<bool> Delete(ToolContext& context, int cursorMode) override;
    bool PauseForZoom(ToolContext& context, int cursorMode) override;
    void RegisterDrawing() const override;
    void EntryEnter(s_InputCall& call) override;
    void EntryFinish(s_InputCall& call) override;
    void Prompt(const s_ToolPrompt& prompt) const override;
    int Bar(int editMode) const override;
};
