#include "app/commands/slip_surface_tools.h"

#include "analysis/analysis_computation_data.h"
#include "app/main_frame.h"
#include "core/dialog_slot.h"
#include "core/tool_option_dialogs.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool_table.h"
#include "editing/tools/circle_tool.h"
#include "editing/tools/noncircular_tool.h"
#include "graphics/prompts.h"
#include "model/data_set.h"
#include "model/data_sets.h"

namespace app {

namespace {
Cpp_AnalysisComputationData* Analysis() {
    Cpp_Kliven4DataSet* set = Cpp_Kliven4Data::CurrentDataSetOrNull();
    return set ? set->AnalysisComputationData() : nullptr;
}
}  // namespace

bool PrepareCircleTool(MainFrame&) {
    if (Cpp_AnalysisComputationData* analysis = Analysis()) StartCircleTool(*analysis);
    return true;
}

bool PrepareRadiusTool(MainFrame& frame) {
    if (!Cpp_Kliven4Data::CheckCircleDataForRadius(&frame)) return false;
    TheToolBars().radius.ArrangeControls();
    return true;
}

void CircleToolOptions(MainFrame& frame) {
    Cpp_AnalysisComputationData* analysis = Analysis();
    if (!analysis) return;
    bool done = false;
    CmDialogBarCircleTool& bar = frame.Tools().Bars().circle;
    switch (bar.GetMode()) {
    case Cpp_AnalysisComputationData::kSearchType1:
        done = RunDialogCommand(ToolOptionDialogsSlot(),
                                [analysis] { return analysis->EditCircleSearch1ToolOptions(); });
        break;
    case Cpp_AnalysisComputationData::kSearchType2:
        done = RunDialogCommand(ToolOptionDialogsSlot(),
                                [analysis] { return analysis->EditFixedGridToolOptions(); });
        break;
    default: break;
    }
    if (!done) return;
    // A line made a grid again may start its corners afresh: the bar follows corner 1.
    int mode = 0, kind = 0;
    bool irregular = false;
    double x = 0, y = 0, first = 0, second = 0;
    if (GetCircleToolData(*analysis, 0, mode, x, y, kind, irregular, first, second))
        bar.SetCenter(x, y);
    // What the window changed is marked as every choice of a bar is, once the choice is over.
    frame.Redraw();
}

void NoncircularToolOptions(MainFrame&) {
    Cpp_AnalysisComputationData* analysis = Analysis();
    if (!analysis) return;
    // The snap and its tolerance are the tool's, not the problem's: what the window changed of
    // the problem is marked as every choice of a bar is, once the choice is over.
    RunDialogCommand(ToolOptionDialogsSlot(),
                     [analysis] { return analysis->EditNoncircularToolOptions(); });
}

}  // namespace app
