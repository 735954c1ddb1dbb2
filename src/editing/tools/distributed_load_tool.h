#pragma once
// The distributed-load tools of the current stage, on the registered view and the
// distributed-load bar of the context's bars while it is in use: the point entry, the point steps
// on a selected load, the single-point edits drawn at once, and what the tools keep for the run
// (the snap option and the stress step per wheel click of "Distributed Load Data Entry Options").
// They reach the loads through Cpp_DistributedLoadData's own members
// (loads/distributed_load_data.h).
//
//     Cpp_DistributedLoadTool::EnterPointsTool(context, loads, x, y, false);   // cursor mode 14
//     Cpp_DistributedLoadTool::EntryToolClick(context, loads, x2, y2, false);
//     Cpp_DistributedLoadTool::FinishPointEntry(context, loads);   // true: points replaced

#include "editing/input/tool.h"

#include <memory>

class CmDialogBarDistributedLoad;
class Cpp_DistributedLoadData;
class Cpp_DistributedLoadPoint;
class Cpp_Kliven4DataSet;
class RenderContext;
namespace platform {
class DeviceContext;
}

// Makes the view's painting draw the running tool's figures again (once is enough).
void RegisterDistributedLoadToolDrawing();

class Cpp_DistributedLoadTool {
public:
    // Point entry: a click or Enter (typed: the bar's x and y) starts it, cursor mode 14; each
    // further point is appended, the same point again or the right button finishes (true: the
    // stage's points were replaced), Escape drops the entry and leaves the stage as it was.
    // The bar, the data set and the view are the context's.
    static bool EnterPointsTool(const ToolContext& context, Cpp_DistributedLoadData& loads,
                                double x, double y, bool typed);
    static void EntryToolMouseMove(ToolDialogBars& bars, Cpp_DistributedLoadData& loads, int px,
                                   int py, double x, double y);
    static bool EntryToolClick(const ToolContext& context, Cpp_DistributedLoadData& loads, double x,
                               double y, bool typed);
    static bool FinishPointEntry(const ToolContext& context, Cpp_DistributedLoadData& loads);
    static void EndEntryTool(const ToolContext& context);
    static void RepaintEnteredPoints(const RenderContext& rc);
    static void EraseEntryBandForZoom();
    static bool IsEnteringPoints();
    // The wheel during entry changes the bar's normal stress (shear with control) and the band.
    static void WheelEditEntry(ToolDialogBars& bars, int delta, bool control);
    // The wheel with the tool active and nothing selected: the bar's value only.
    static bool WheelEditTool(ToolDialogBars& bars, int delta, bool shear);
    // A point before the first or after the last point (cursor mode 86; the end must be the
    // first point or have no successor, else false).
    static bool StartAddPointAtEnd(Cpp_DistributedLoadData& loads, Cpp_DistributedLoadPoint* end);
    static void AddEndToolMouseMove(ToolDialogBars& bars, Cpp_DistributedLoadData& loads, int px,
                                    int py, double x, double y);
    static bool AddPointAtEnd(const ToolContext& context, Cpp_DistributedLoadData& loads, double x,
                              double y, bool typed);
    static void CancelEntryTool(const ToolContext& context, const Cpp_DistributedLoadData& loads);
    static void DrawToolFeedbackA(ToolDialogBars& bars, platform::DeviceContext& dc);
    // A point inserted into the segment from segmentStart to its successor (cursor mode 113).
    static bool StartInsertPoint(Cpp_DistributedLoadData& loads,
                                 Cpp_DistributedLoadPoint* segmentStart);
    static void InsertToolMouseMove(ToolDialogBars& bars, Cpp_DistributedLoadData& loads, int px,
                                    int py, double x, double y);
    static bool InsertToolClick(const ToolContext& context, Cpp_DistributedLoadData& loads,
                                double x, double y, bool typed);
    static void CancelInsertTool();
    static void DrawToolFeedbackC(ToolDialogBars& bars, platform::DeviceContext& dc);
    // A point dragged (cursor mode 90): the release snaps it and moves it there.
    static bool StartDragPoint(Cpp_DistributedLoadData& loads, int px, int py,
                               Cpp_DistributedLoadPoint* node);
    static void DragMove(Cpp_DistributedLoadData& loads, int px, int py, double x, double y);
    static bool DragEnd(const ToolContext& context, Cpp_DistributedLoadData& loads);
    static void EraseToolPreview();
    static void DrawToolFeedbackB(platform::DeviceContext& dc);
    // Single-point edits, drawn at once; false (nothing changed) for a node not in the list.
    static bool ReplacePointAndRedraw(Cpp_DistributedLoadData& loads,
                                      Cpp_DistributedLoadPoint* node, double x, double y,
                                      double normal, double shear);
    static bool MovePoint(Cpp_DistributedLoadData& loads, Cpp_DistributedLoadPoint* node, double x,
                          double y);
    // False with fewer than two points.
    static bool DeletePoint(Cpp_DistributedLoadData& loads, Cpp_DistributedLoadPoint* node);
    // Enter with a selected point (or, switchOnly, a segment): the bar's piezometric-line
    // choice, else its point and stresses. A refused line number changes nothing.
    // The loads are the data set's.
    static bool ApplyBarToSelectedPoint(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet,
                                        Cpp_DistributedLoadData& loads,
                                        Cpp_DistributedLoadPoint*& selected, bool switchOnly);
    static void WheelEditSelected(ToolDialogBars& bars, Cpp_DistributedLoadData& loads,
                                  Cpp_DistributedLoadPoint* node, int delta, bool control);
    // Leaving the tool: the bar's piezometric-line choice taken over; false keeps the tool.
    static bool SetPiezometricLineFromBar(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet,
                                          Cpp_DistributedLoadData& loads);
    // "Distributed Load Data Entry Options"; true after OK.
    static bool EditToolOptions();
    // The point snapped to the slope of the data set with the tool's snap option (typed: the
    // bar's x and y).
    static bool SnapEnteredPoint(ToolDialogBars& bars, Cpp_Kliven4DataSet& dataSet, double& x,
                                 double& y, bool typed);
};

// The pore-water pressure at (x, y) of the piezometric line that the distributed-load bar
// names, among the current stage's lines of the data set. A line that is not there gives the notice
// "Piezometric line number %d does not exist for computing distributed loads." and false; a point
// beyond the line's ends false.
bool WaterPressureForDistributedLoad(CmDialogBarDistributedLoad& bar,
                                     const Cpp_Kliven4DataSet& dataSet, double x, double y,
                                     double& pressure);

// The tool of edit mode 3: a distributed load entered point by point (cursor mode 14) and
// the point tools of a selected load.
class DistributedLoadTool final : public Tool {
public:
    DistributedLoadTool();
    ~DistributedLoadTool() override;
    // The step under way and the options, defined with the tool.
    struct s_State;
    std::unique_ptr<s_State> state;
    void Reset(ToolContext& context) override;
    s_ToolInputs Inputs(int editMode) const override;
    std::span<const s_CursorModeRow> Steps() const override;
    bool Exit(ToolContext& context, int editMode) override;
    bool ExitMayRefuse() const override { return true; }
    std::optional<bool> Wheel(ToolContext& context, int cursorMode, int delta, bool shift,
                              bool control) override;
    bool PauseForZoom(ToolContext& context, int cursorMode) override;
    void RegisterDrawing() const override;
    void Prompt(const s_ToolPrompt& prompt) const override;
    int Bar(int editMode) const override;
    bool Action(ToolContext& context) override;
    void Chosen(ToolContext& context, int editMode) override;
};
