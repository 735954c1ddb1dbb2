#pragma once
// The profile-line tool: a new profile line entered with the mouse or with points typed in the
// profile bar, finished with a right click, the bar's "Finish Line" or a click on the last
// point again, and added to the current data set with the number, material and description of
// the bar (a number in use asks "Resolve Duplicate Line").
//
//     ProfileTool& tool = context.Tool<ProfileTool>();
//     tool.StartEntryTool(context);                     // the tool chosen
//     tool.StartLineEntry(context, px, py, x, y, false);  // first point, mode 18
//     tool.EnterPointFromTool(context, px, py, x, y, false);
//     tool.AddLine(context);  // true when a line was added
//
// The bar, the view and the lines are the context's (its data set made when there is none).

#include "editing/input/line_entry_tool.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/tool.h"
#include "graphics/drawing_attributes.h"

class Cpp_Line;
class Cpp_PointXY;
class Cpp_ProfileLineList;

// The tool of edit mode EditModeProfileLines: its line entry (cursor mode 18), the point tools
// of its lines and its bar.
class ProfileTool final : public Tool, public LineEntry, public LineTool {
public:
    // The bar gets the next free line number, an unused material and its description.
    void StartEntryTool(const ToolContext& context);
    // The first point, from the cursor or (fromBar) from the bar's X and Y; false when the bar
    // holds no point.
    bool StartLineEntry(const ToolContext& context, int px, int py, double x, double y,
                        bool fromBar);
    // A further point; a repeat of the last point finishes the line. True when it added a line.
    bool EnterPointFromTool(const ToolContext& context, int px, int py, double x, double y,
                            bool fromBar);
    // Finishes the line; true when a line was added.
    bool AddLine(const ToolContext& context);
    void CancelEntryTool(const ToolContext& context);
    // "Add Point at End" on a selected profile line: the point tool with the profile
    // attributes, the bar showing only X and Y (cursor mode 82).
    bool StartAddPointAtEnd(const ToolContext& context, Cpp_Line* line, Cpp_PointXY* endPoint);
    // Deletes the point of a line of the list (the whole line when it is the only one), drawn on
    // the view given (none without one).
    static bool DeletePoint(ViewInputHost* view, Cpp_ProfileLineList& lines, Cpp_Line* line,
                            Cpp_PointXY* point);
    // Splitting a line in two, after "Information for New Profile Line" (Cancel: nothing
    // changes). At a point: both lines keep the point. On a segment: the split tool's position
    // (the bar's X and Y with fromBar; nothing in splitter mode) becomes the end of the one and
    // the start of the other. The view given (the context's on a segment) is drawn again. True when
    // the line was split (a line of the list, or of the context's data set).
    static bool SplitLineAtPoint(ViewInputHost* view, Cpp_ProfileLineList& lines, Cpp_Line* line,
                                 Cpp_PointXY* point);
    bool SplitLineAtSegment(const ToolContext& context, Cpp_Line* line, Cpp_PointXY* segmentStart,
                            bool fromBar);
    // The profile line and point attributes for the point tools.
    static s_DrawAttributesType GetDisplayAttributes();

    ProfileTool();
    s_ToolInputs Inputs(int editMode) const override;
    std::span<const s_CursorModeRow> Steps() const override;
    void Reset(ToolContext& context) override;
    std::optional<bool> Delete(ToolContext& context, int cursorMode) override;
    bool PauseForZoom(ToolContext& context, int cursorMode) override;
    void RegisterDrawing() const override;
    void EntryPointToBar(ToolContext& context, const s_tagTypePointXY& point) override;
    void EntryEnter(s_InputCall& call) override;
    void EntryFinish(s_InputCall& call) override;
    void Prompt(const s_ToolPrompt& prompt) const override;
    int Bar(int editMode) const override;
    void Chosen(ToolContext& context, int editMode) override;
};
