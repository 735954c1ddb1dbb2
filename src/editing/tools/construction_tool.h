#pragma once
// The construction tool: construction lines and circles entered with the mouse or the bar.

#include "core/cursor_mode.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/tool.h"

#include <string>

class CmDialogBarConstructionTool;
class Cpp_ConstructionCircle;
class Cpp_Line;
class Cpp_PointXY;
class RenderContext;

// The tool of edit mode 2: a construction line (cursor mode 17, its own line entry) or circle
// (16).
class ConstructionTool final : public Tool, public LineEntry, public LineTool {
public:
    // Circle entry, one at a time.
    struct s_CircleEntry {
        bool active = false;
        double x = 0.0, y = 0.0;  // the centre
        s_PixelPoint centre, cursor;
        int type = -1;
        ViewInputHost* view = nullptr;  // the band is drawn on the view the entry started on
    };
    s_CircleEntry circleEntry;
    // The circle entry's band follows the cursor pixel.
    void MoveCircleBand(int px, int py);
    // The circle entry ends without a circle, its band erased; cursor mode 0.
    void CancelCircleEntry(const ToolContext& context);

    ConstructionTool();
    s_ToolInputs Inputs(int editMode) const override;
    std::span<const s_CursorModeRow> Steps() const override;
    void Reset(ToolContext& context) override;
    void RegisterDrawing() const override;
    void EntryPointToBar(ToolContext& context, const s_tagTypePointXY& point) override;
    void EntryEnter(s_InputCall& call) override;
    void EntryFinish(s_InputCall& call) override;
    // A click starts a circle with the bar's "Circle" ticked (alternative), else a line.
    s_ToolPromptContext PromptContext(ToolContext& context, int editMode) const override;
    void Prompt(const s_ToolPrompt& prompt) const override;
    int Bar(int editMode) const override;
};

// The tool's steps, on the bars and view of the context. A left
// click or Enter with the tool idle: circle entry when the bar's "Circle" box is set, else line
// entry.
bool ConstructionToolClick(const ToolContext& context, int px, int py, double x, double y,
                           bool typed);
// A further point of line entry (cursor mode 17): the context's construction bar's point when
// typed, else the click (shown in the bar). The last point again finishes the line; true when a
// line was added.
bool EnterConstructionLinePoint(const ToolContext& context, int px, int py, double x, double y,
                                bool typed);
// The right click, Enter or a repeated point of line entry: a line of the entered points (one
// point is enough) takes the smallest free number. True when a line was added.
bool AddConstructionLineFromToolBar(const ToolContext& context);
// Completes the split tool on a segment of a construction line: the point goes in at the split
// position (or, fromBar, at the bar's point) and the points from it on become a new line with
// the smallest free number. False when the tool goes on or the line is not a construction line.
bool SplitConstructionLineAtSegment(LineTool& tool, CmDialogBarConstructionTool& bar,
                                    Cpp_Line* line, Cpp_PointXY* segmentStart, bool fromBar);
// Circle entry: the first click fixes the centre and shows the band (cursor mode 16) for the
// bar's definition type 0 to 3; a typed start (Enter) adds the circle at once.
bool ConstructionCircleTool(const ToolContext& context, int px, int py, double x, double y,
                            bool typed);
// The second click or Enter: the circle is added by the bar's definition type; a type outside
// 0 to 3 at that moment makes no circle.
bool ConstructionCircleClick(const ToolContext& context, int px, int py, double x, double y,
                             bool typed);
// A selected circle takes the construction bar's definition type, centre and two values.
// False (the circle unchanged) when the bar does not read or holds no type from 0 to 3.
bool DefineSelectedConstructionCircle(CmDialogBarConstructionTool& bar,
                                      Cpp_ConstructionCircle& circle);
// The prompt of circle entry for a definition type; empty for a type outside 0 to 3.
std::string ConstructionCirclePrompt(int type);
// Construction lines, then circles (the view's painting, after the data set).
void DrawConstructionItems(const RenderContext& rc);
// Registers the drawing and the entry feedback with the view's painting (start-up).
void RegisterConstructionDrawing();
