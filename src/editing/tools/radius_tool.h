#pragma once
// The radius tool (edit mode 16) and the rubber-band circle (cursor mode 107).
//
// The radius tool gives the circles their radius rule with the radius bar: for an individual
// circle or a floating-grid search (circle modes 1 and 3) a click or Enter sets the circle's own
// rule (a given radius, a fixed point or a horizontal tangent line); in the fixed-grid mode (4)
// each one appends a radius definition, drawn at once about the grid's centre. An irregular
// tangent line is entered point by point (cursor mode 41) and stored only when it has two points
// or more: nothing, not even the radius option, changes before that.
//
//     RadiusTool& tool = context.Tool<RadiusTool>();
//     tool.RadiusToolClick(context, analysis, px, py, x, y, false);  // mode 4
//
// The rubber-band circle changes one radius definition about a centre with a grey XOR circle
// that follows the cursor; a click sets it. The figures are drawn on the view of the context (or
// the view) an operation is given, the bar read is the radius bar of that context (or the one it
// is given).
//
//     tool.StartRubberBandChange(context, &definition, cx, cy, px, py);  // cursor mode 107
//     tool.ClickRubberBand(context, x, y, false);  // mode 0

#include "core/point_xy.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/tool.h"
#include "editing/tools/working_line.h"
#include "platform/device_context.h"

#include <string>

class Cpp_AnalysisComputationData;
class Cpp_Line;
class Cpp_PointXY;
class Cpp_RadiusDefinition;
class Cpp_TangentLine;
struct ToolDialogBars;
class CmDialogBarRadiusTool;

// The radius bar's kind, irregular flag and two values; false when the view is in neither the
// select nor the radius mode or the bar does not read.
bool GetRadiusToolValues(const ViewInputHost* view, CmDialogBarRadiusTool& bar, int& kind,
                         bool& irregular, double& first, double& second);
// A selected radius item of an individual circle or a floating-grid search (modes 1 and 3) takes
// the radius bar's values by the circle's radius option: the given radius, the fixed point, the
// elevation of a horizontal tangent line or the point at pointIndex of an irregular one. False
// (nothing changed) in another mode, for another option, without such a point or when the bar
// is not in use or does not read.
bool RadiusToolApplyBarValues(CmDialogBarRadiusTool& bar, Cpp_AnalysisComputationData& analysis,
                              int pointIndex);
// A selected radius definition takes the radius bar's values by its own option
// (Cpp_RadiusDefinition::AssignFromToolBar); false when the bar hands out none.
bool AssignDefinitionFromBar(const ViewInputHost* view, CmDialogBarRadiusTool& bar,
                             Cpp_RadiusDefinition& definition, int pointIndex);

// Registers the redraw of the program's rubber-band circle with the view's painting (start-up).
void RegisterRubberBandCircleDrawing();

// The tool of edit mode 16: radius definitions, their tangent lines (cursor mode 41) and
// the rubber band of a given radius (107).
class RadiusTool final : public Tool, public LineEntry, public LineTool {
public:
    // The rubber-band circle, one at a time.
    struct s_RubberBand {
        Cpp_RadiusDefinition* definition = nullptr;
        s_tagTypePointXY centre;
        s_PixelPoint cursor, raw;
        s_tagTypePointXY world;
    };
    s_RubberBand rubberBand;
    // The copy of an irregular tangent line's points that the polyline tools edit.
    WorkingLine workingLine;

    // A click (the point) or Enter (fromBar: the bar's values). Always true.
    bool RadiusToolClick(const ToolContext& context, Cpp_AnalysisComputationData& analysis, int px,
                         int py, double x, double y, bool fromBar);
    // The first point of an irregular tangent line: cursor mode 41.
    bool RadiusToolStartTangentLine(const ToolContext& context, int px, int py, double x, double y);
    // A further point; the last point again finishes the line. Returns whether the line was
    // stored by it (stored).
    bool RadiusToolEnterTypedPoint(const ToolContext& context,
                                   Cpp_AnalysisComputationData& analysis, int px, int py, double x,
                                   double y, bool fromBar, bool& stored);
    // Two or more points: the circle's tangent line (modes 1, 3) or a new definition (mode 4)
    // becomes irregular with them (true). Fewer store nothing (false). Cursor mode 0 either way.
    bool RadiusToolFinishTangentLine(const ToolContext& context,
                                     Cpp_AnalysisComputationData& analysis);
    // Escape during the line: nothing is stored.
    void CancelTangentLine(const ToolContext& context);

    // The rubber-band circle (cursor mode 107, the context's) of a definition about a centre,
    // on the context's view and mapping.
    bool StartRubberBandChange(const ToolContext& context, Cpp_RadiusDefinition* definition,
                               double centreX, double centreY, int px, int py);
    void RubberBandMouseMove(ViewInputHost* view, int rawPx, int rawPy, int px, int py, double x,
                             double y);
    // Sets the definition from the cursor point or (fromToolBar) the radius bar and ends the
    // change; false (it goes on) when the bar does not read or the option takes no value.
    bool ClickRubberBand(const ToolContext& context, double x, double y, bool fromToolBar);
    void CancelRubberBand(const ToolContext& context);
    // After a full paint: the circle again at the cursor.
    bool RepaintRubberBand(const RenderContext& rc, const CursorModeState& modes);
    std::string RubberBandTooltipText(double x, double y) const;
    bool IsRubberBandActive() const;

    // The points of an irregular tangent line (tangent_line_tools.h), started from the context
    // (its radius bar; the line changed is drawn again on its view). atFirst: before the first
    // point, else after the last (cursor mode 88).
    bool StartAddPointAtEnd(const ToolContext& context, Cpp_TangentLine* line, bool atFirst);
    bool AddPointAtEnd(ToolDialogBars& bars, double x, double y, bool fromBar);
    // Point index, 0-based (cursor mode 97).
    bool StartDragPoint(const ToolContext& context, Cpp_TangentLine* line, int index, int px,
                        int py);
    bool DropDraggedPoint(ToolDialogBars& bars, double x, double y, bool fromBar);
    // The segment from point index to index + 1 (cursor mode 119).
    bool StartInsertPoint(const ToolContext& context, Cpp_TangentLine* line, int index);
    bool InsertPointEnter(ToolDialogBars& bars, double x, double y, bool fromBar);
    // The working copy for another polyline tool (extend, make parallel, change length or
    // slope) and its point made from index; null for a line that is not irregular.
    Cpp_Line* EditLine(const ToolContext& context, Cpp_TangentLine* line, int index,
                       Cpp_PointXY*& point);

    RadiusTool();
    s_ToolInputs Inputs(int editMode) const override;
    std::span<const s_CursorModeRow> Steps() const override;
    void Reset(ToolContext& context) override;
    void RegisterDrawing() const override;
    void Prompt(const s_ToolPrompt& prompt) const override;
    int Bar(int editMode) const override;
    void Chosen(ToolContext& context, int editMode) override;
    s_ToolPromptContext PromptContext(ToolContext& context, int editMode) const override;
};
