#include "app/tool_bar_buttons.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_dialogs.h"
#include "app/commands/slip_surface_tools.h"
#include "app/data_change.h"
#include "app/main_frame.h"
#include "app/tool_bars.h"
#include "core/dialog_slot.h"
#include "core/tool_option_dialogs.h"
#include "core/units.h"
#include "editing/input/view_selection.h"
#include "editing/tools/crack_tool.h"
#include "editing/tools/distributed_load_tool.h"
#include "editing/tools/interpolation_tool.h"
#include "editing/tools/line_load_tool.h"
#include "editing/tools/piezometric_tool.h"
#include "editing/tools/profile_tool.h"
#include "editing/tools/reinforcement_tool.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/data_sets.h"

namespace app {

namespace {

// "Radius Def's" of the circle bar in the fixed-grid mode (the bar checks the mode).
void EditRadiusDefinitionsFromBar(MainFrame& frame) {
    Cpp_Kliven4DataSet* dataSet = Cpp_Kliven4Data::CurrentDataSet();
    const ToolContext context = frame.Tools();
    const bool ok = RunDataWindow(
        RadiusDefinitionsDialogSlot(),
        [&] { return dataSet->AnalysisComputationData()->EditRadiusDefinitions(); }, &context);
    if (!ok) return;
    frame.Redraw();
    frame.Doc().SetModifiedFlag(true);
}

// "Finish Line" of a line tool: the line entered so far is added.
template <class LineKindTool, int kind>
void FinishLineFromBar(MainFrame& frame) {
    const ToolContext context = frame.Tools();
    if (context.Tool<LineKindTool>().AddLine(context)) {
        frame.Doc().SetModifiedFlag(true);
        RefreshAfterDataChange(kind);
    }
    frame.Redraw();
}

// "Options" of the crack bar: the wheel step of the crack tools.
void CrackToolOptions(MainFrame& frame) {
    RunDialogCommand(ToolOptionDialogsSlot(),
                     [&] { return frame.Tools().Tool<CrackTool>().ShowToolOptionsDialog(); });
}

// "Options" of the interpolation bar: the options of the running tool's kind.
void InterpolationToolOptions(MainFrame& frame) {
    if (RunDialogCommand(ToolOptionDialogsSlot(), [&] {
            const ToolContext tools = frame.Tools();
            return tools.Tool<InterpolationTool>().ShowToolOptionsDialog(tools.DataSetMade());
        }))
        frame.Redraw();
}

// "Options" of a load tool's bar: the tool's option window; after OK the drawing follows new
// scales.
template <bool (*edit)()>
void EditToolOptionsFromBar(MainFrame& frame) {
    if (RunDialogCommand(ToolOptionDialogsSlot(), edit)) frame.Redraw();
}
// The same for a tool that keeps its options itself: the frame's own tool.
template <class T, bool (T::*edit)()>
void EditToolOptionsOfTool(MainFrame& frame) {
    T& tool = frame.Tools().Tool<T>();
    if (RunDialogCommand(ToolOptionDialogsSlot(), [&tool] { return (tool.*edit)(); }))
        frame.Redraw();
}

// "Finish Line" of the reinforcement bar: the line entered so far is added; the largest force
// over the data sets sets the scale.
void FinishReinforcementLine(MainFrame& frame) {
    if (frame.Tools().Tool<ReinforcementTool>().AddLine(frame.Tools())) {
        Cpp_ReinforcementLineList::SetLargestForce(Cpp_Kliven4Data::MaximumReinforcementForce());
        Cpp_ReinforcementLineList::ComputeForceScale(GetUnitSystem());
        frame.Doc().SetModifiedFlag(true);
    }
    frame.Redraw();
}

constexpr s_BarButtonOpener kOpeners[] = {
    {BarProfile, CmDialogBarProfileTool::IdFinish, &FinishLineFromBar<ProfileTool, 2>},
    {BarPiezometric, CmDialogBarPiezometricTool::IdFinish, &FinishLineFromBar<PiezometricTool, 4>},
    {BarReinforcement, CmDialogBarReinforcementTool::IdFinish, &FinishReinforcementLine},
    {BarReinforcement, CmDialogBarReinforcementTool::IdOptions,
     &EditToolOptionsOfTool<ReinforcementTool, &ReinforcementTool::EditToolOptions>},
    {BarDistributedLoad, CmDialogBarDistributedLoad::IdOptions,
     &EditToolOptionsOfTool<DistributedLoadTool, &DistributedLoadTool::EditToolOptions>},
    {BarLineLoad, CmDialogBarLineLoadTool::IdOptions,
     &EditToolOptionsOfTool<LineLoadTool, &LineLoadTool::EditToolOptions>},
    {BarInterpolation, CmDialogBarInterpolationTool::IdOptions, &InterpolationToolOptions},
    {BarCircle, CmDialogBarCircleTool::IdOptions, &CircleToolOptions},
    {BarCircle, CmDialogBarCircleTool::IdRadiusDefs, &EditRadiusDefinitionsFromBar},
    {BarNoncircular, CmDialogBarNoncircularTool::IdOptions, &NoncircularToolOptions},
    {BarCrack, CmDialogBarCrackTool::IdOptions, &CrackToolOptions},
    // The nail and geogrid bars run their tools' options themselves.
};

}  // namespace

std::span<const s_BarButtonOpener> ToolBarButtonOpeners() { return kOpeners; }

void InstallToolBarButtons(MainFrame& frame) {
    for (const s_BarButtonOpener& entry : kOpeners) {
        CmDialogBar* bar = TheToolBars().Bar(entry.bar);
        if (!bar) continue;
        // A button that ends the step under way ("Finish Line") leaves the view at rest as
        // every other end of a step does.
        if (entry.open)
            bar->SetButtonHandler(entry.id, [&frame, open = entry.open] {
                const int before = frame.Tools().CursorMode();
                open(frame);
                ShowPromptAtRestIfStepEnded(frame.Tools(), before);
            });
        else
            bar->SetButtonHandler(entry.id, nullptr);
    }
}

}  // namespace app
