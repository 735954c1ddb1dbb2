#pragma once
// The piezometric-line tool: a new piezometric line of the current stage entered with the mouse
// or with points typed in the piezometric bar, finished with a right click, the bar's "Finish
// Line" or a click on the last point again, and added with the number, unit weight and
// description of the bar (a number in use asks "Resolve Duplicate Line").
//
//     PiezometricTool& tool = context.Tool<PiezometricTool>();
//     tool.StartEntryTool(context);                     // bar prepared
//     tool.StartLineEntry(context, px, py, x, y, false);  // first point, mode 19
//     tool.EnterPointFromTool(context, px, py, x, y, false);
//     tool.AddLine(context);  // true when a line was added
//
// The bar, the view, the stage and its lines are the context's (its data set made when there is
// none).

#include "editing/input/line_entry_tool.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/tool.h"
class Cpp_Line;
class Cpp_PointXY;
class Cpp_PiezometricLineList;

// The tool of edit mode EditModePiezometricLines: its line entry (cursor mode 19), the point
// tools of its lines and its bar.
class PiezometricTool final : public Tool, public LineEntry, public LineTool {
public:
    // The bar gets the next free number, the unit weight of the stage's last line (of water
    // when there is none) and "Piezometric Line No. %d".
    void StartEntryTool(const ToolContext& context);
    bool StartLineEntry(const ToolContext& context, int px, int py, double x, double y,
                        bool fromBar);
    // A further point; a repeat of the last point finishes the line. True when it added a line.
    bool EnterPointFromTool(const ToolContext& context, int px, int py, double x, double y,
                            bool fromBar);
    // Finishes the line; true when a line was added (one point makes none, silently).
    bool AddLine(const ToolContext& context);
    void CancelEntryTool(const ToolContext& context);

    // The point tools on a line of a stage, with the stage's attributes.
    // "Add Point at End": cursor mode 83, the bar showing only X and Y.
    bool StartAddPointAtEnd(const ToolContext& context, int stage, Cpp_Line* line,
                            Cpp_PointXY* endPoint);

    // Splitting a line of the stage in two after "Information for New Piezometric Line" (Cancel:
    // nothing changes); both lines keep the split line's unit weight. At a point both keep the
    // point; on a segment the split tool's position (the bar's X and Y with fromBar; nothing
    // in splitter mode) ends the one and starts the other. True when the line was split.
    // The line is one of the list's, or of the context's stage.
    static bool SplitLineAtPoint(ViewInputHost* view, Cpp_PiezometricLineList& lines,
                                 Cpp_Line* line, Cpp_PointXY* point);
    bool SplitLineAtSegment(const ToolContext& context, Cpp_Line* line, Cpp_PointXY* segmentStart,
                            bool fromBar);

    PiezometricTool();
    s_ToolInputs Inputs(int editMode) const override;
    std::span<const s_CursorModeRow> Steps() const override;
    void Reset(ToolContext& context) override;
    std::optional<bool> Delete(ToolContext& context, int cursorMode) override;
    bool PauseForZoom(ToolContext& context, int cursorMode) override;
    void RegisterDrawing() const override;
    void EntryFinish(s_InputCall& call) override;
    void Prompt(const s_ToolPrompt& prompt) const override;
    int Bar(int editMode) const override;
    void Chosen(ToolContext& context, int editMode) override;
};
