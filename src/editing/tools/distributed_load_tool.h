#pragma once
// The distributed-load tool of the current stage, on the view and the distributed-load bar of the
// context that starts each step while it is in use: the point entry, the point steps
// on a selected load, the single-point edits drawn at once, and what the tool keeps for the run
// (the snap option and the stress step per wheel click of "Distributed Load Data Entry Options").
// It reaches the loads through Cpp_DistributedLoadData's own members
// (loads/distributed_load_data.h); its operations find the tool through their context.
//
//     DistributedLoadTool& tool = context.Tool<DistributedLoadTool>();
//     tool.EnterPointsTool(context, loads, x, y, false);   // cursor mode 14
//     tool.EntryToolClick(context, loads, x2, y2, false);
//     tool.FinishPointEntry(context, loads);               // true: points replaced

#include "editing/input/tool.h"

#include <memory>
#include <vector>

class CmDialogBarDistributedLoad;
class Cpp_DistributedLoadData;
class Cpp_DistributedLoadPoint;
class Cpp_Kliven4DataSet;
class RenderContext;
struct s_DistributedLoadPoint;
namespace platform {
class DeviceContext;
}

// The pore-water pressure at (x, y) of the piezometric line that the distributed-load bar
// names, among the lines of the data set's stage. A line that is not there gives the notice
// "Piezometric line number %d does not exist for computing distributed loads." and false; a point
// beyond the line's ends false.
bool WaterPressureForDistributedLoad(CmDialogBarDistributedLoad& bar,
                                     const Cpp_Kliven4DataSet& dataSet, int stage, double x,
                                     double y, double& pressure);

// The tool of edit mode 3: a distributed load entered point by point (cursor mode 14) and
// the point tools of a selected load.
class DistributedLoadTool final : public Tool {
public:
    DistributedLoadTool();
    ~DistributedLoadTool() override;

    // Point entry: a click or Enter (typed: the bar's x and y) starts it, cursor mode 14; each
    // further point is appended, the same point again or the right button finishes (true: the
    // stage's points were replaced), Escape drops the entry and leaves the stage as it was.
    // The bar, the data set and the view are the context's.
    bool EnterPointsTool(const ToolContext& context, Cpp_DistributedLoadData& loads, double x,
                         double y, bool typed);
    void EntryToolMouseMove(ToolDialogBars& bars, Cpp_DistributedLoadData& loads, int px, int py,
                            double x, double y);
    bool EntryToolClick(const ToolContext& context, Cpp_DistributedLoadData& loads, double x,
                        double y, bool typed);
    bool FinishPointEntry(const ToolContext& context, Cpp_DistributedLoadData& loads);
    void EndEntryTool(const ToolContext& context);
    // Backspace or Shift+Escape: the last point taken back; with one point left the entry ends.
    void UndoLastEnteredPoint(const ToolContext& context);
    // The points of the entry under way.
    const std::vector<s_DistributedLoadPoint>& EnteredPoints() const;
    void RepaintEnteredPoints(const ToolContext& context, const RenderContext& rc);
    void EraseEntryBandForZoom();
    bool IsEnteringPoints() const;
    // The wheel during entry changes the bar's normal stress (shear with control) and the band.
    void WheelEditEntry(ToolDialogBars& bars, int delta, bool control);
    // The wheel with the tool active and nothing selected: the bar's value only.
    bool WheelEditTool(ToolDialogBars& bars, int delta, bool shear);
    // A point before the first or after the last point (cursor mode 86; the end must be the
    // first point or have no successor, else false).
    bool StartAddPointAtEnd(const ToolContext& context, Cpp_DistributedLoadData& loads,
                            Cpp_DistributedLoadPoint* end);
    void AddEndToolMouseMove(ToolDialogBars& bars, Cpp_DistributedLoadData& loads, int px, int py,
                             double x, double y);
    bool AddPointAtEnd(const ToolContext& context, Cpp_DistributedLoadData& loads, double x,
                       double y, bool typed);
    void CancelEntryTool(const ToolContext& context, const Cpp_DistributedLoadData& loads);
    void DrawToolFeedbackA(const ToolContext& context, platform::DeviceContext& dc);
    // A point inserted into the segment from segmentStart to its successor (cursor mode 113).
    bool StartInsertPoint(const ToolContext& context, Cpp_DistributedLoadData& loads,
                          Cpp_DistributedLoadPoint* segmentStart);
    void InsertToolMouseMove(ToolDialogBars& bars, Cpp_DistributedLoadData& loads, int px, int py,
                             double x, double y);
    bool InsertToolClick(const ToolContext& context, Cpp_DistributedLoadData& loads, double x,
                         double y, bool typed);
    void CancelInsertTool(const ToolContext& context);
    void DrawToolFeedbackC(const ToolContext& context, platform::DeviceContext& dc);
    // A point dragged (cursor mode 90): the release snaps it and moves it there.
    bool StartDragPoint(const ToolContext& context, Cpp_DistributedLoadData& loads, int px, int py,
                        Cpp_DistributedLoadPoint* node);
    void DragMove(Cpp_DistributedLoadData& loads, int px, int py, double x, double y);
    bool DragEnd(const ToolContext& context, Cpp_DistributedLoadData& loads);
    void EraseToolPreview(const ToolContext& context);
    void DrawToolFeedbackB(const ToolContext& context, platform::DeviceContext& dc);
    // Single-point edits, drawn at once on the view given (nothing without one; with none given
    // the registered view, for the selection's edits, which hold no context); false (nothing
    // changed) for a node not in the list.
    static bool ReplacePointAndRedraw(Cpp_DistributedLoadData& loads,
                                      Cpp_DistributedLoadPoint* node, double x, double y,
                                      double normal, double shear);
    static bool ReplacePointAndRedraw(Cpp_DistributedLoadData& loads,
                                      Cpp_DistributedLoadPoint* node, double x, double y,
                                      double normal, double shear, ViewInputHost* view);
    static bool MovePoint(Cpp_DistributedLoadData& loads, Cpp_DistributedLoadPoint* node, double x,
                          double y);
    static bool MovePoint(Cpp_DistributedLoadData& loads, Cpp_DistributedLoadPoint* node, double x,
                          double y, ViewInputHost* view);
    // False with fewer than two points.
    static bool DeletePoint(Cpp_DistributedLoadData& loads, Cpp_DistributedLoadPoint* node);
    static bool DeletePoint(Cpp_DistributedLoadData& loads, Cpp_DistributedLoadPoint* node,
                            ViewInputHost* view);
    // Enter with a selected point (or, switchOnly, a segment): the bar's piezometric-line
    // choice, else its point and stresses. A refused line number changes nothing.
    // The loads are the data set's; the point is drawn again on the view given (the registered
    // one without).
    bool ApplyBarToSelectedPoint(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet,
                                 Cpp_DistributedLoadData& loads,
                                 Cpp_DistributedLoadPoint*& selected, bool switchOnly);
    bool ApplyBarToSelectedPoint(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet,
                                 Cpp_DistributedLoadData& loads,
                                 Cpp_DistributedLoadPoint*& selected, bool switchOnly,
                                 ViewInputHost* view);
    // The wheel on a selected point: the context's bar and the segments on its view.
    void WheelEditSelected(const ToolContext& context, Cpp_DistributedLoadData& loads,
                           Cpp_DistributedLoadPoint* node, int delta, bool control);
    // Leaving the tool: the bar's piezometric-line choice taken over; false keeps the tool.
    static bool SetPiezometricLineFromBar(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet,
                                          Cpp_DistributedLoadData& loads);
    // "Distributed Load Data Entry Options"; true after OK.
    bool EditToolOptions();
    // The point snapped to the slope of the data set with the tool's snap option, within the pick
    // tolerance of the view's mapping (typed: the bar's x and y).
    bool SnapEnteredPoint(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet,
                          const ToolMapping& mapping, double& x, double& y, bool typed);

    void Reset(ToolContext& context) override;
    s_ToolInputs Inputs(int editMode) const override;
    std::span<const s_CursorModeRow> Steps() const override;
    bool Exit(ToolContext& context, int editMode) override;
    bool ExitMayRefuse() const override { return true; }
    std::optional<bool> Wheel(ToolContext& context, int cursorMode, int delta, bool shift,
                              bool control) override;
    bool PauseForZoom(ToolContext& context, int cursorMode) override;
    void RegisterDrawing() const override;
    // With the bar's "Use piez. line:" ticked (alternative) a click takes the loads from the
    // line rather than starting an entry.
    s_ToolPromptContext PromptContext(ToolContext& context, int editMode) const override;
    void Prompt(const s_ToolPrompt& prompt) const override;
    int Bar(int editMode) const override;
    bool Action(ToolContext& context) override;
    void Chosen(ToolContext& context, int editMode) override;

    // The step under way and the options, defined with the tool.
    struct s_State;
    s_State& State() { return *state_; }

private:
    std::unique_ptr<s_State> state_;
};
