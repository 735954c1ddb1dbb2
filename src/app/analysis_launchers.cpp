#include "app/analysis_launchers.h"

#include "analysis/analysis_dialogs.h"
#include "app/data_change.h"
#include "app/draw_view.h"
#include "app/main_frame.h"
#include "app/view_input_host.h"
#include "core/dialog_slot.h"
#include "editing/base/edit_modes.h"
#include "editing/input/selection_refresh.h"
#include "editing/input/tool_table.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_list.h"
#include "model/data_set.h"
#include "model/data_sets.h"

namespace app {

bool EditAnalysisComputationData(MainFrame& frame) {
    Cpp_Kliven4DataSet& dataSet = *Cpp_Kliven4Data::CurrentDataSet();
    bool searchEntered = false;
    const DataBeforeWindow before;
    ToolContext context = frame.Tools();
    const SelectionAcrossWindow selected(context.Selection());
    const bool ok = RunDialogCommand(AnalysisMainDialogsSlot(), [&] {
        return dataSet.AnalysisComputationData()->EditPrimaryData(searchEntered, false);
    });
    if (!ok) return false;
    // The noncircular search points were replaced: what was selected of the old ones goes, and
    // with it the bar of the selection. A tool in use keeps its bar (its button stays pressed);
    // a step of it under way is dropped. Otherwise what was selected follows the data.
    if (searchEntered) {
        GetCurrentSelection().Clear();
        Cpp_SelectionList::NoteModelChange();
        ShowCurrentSelectionInformation(GetCurrentSelection());
        if (frame.GetEditMode() == EditModeSelect)
            frame.HideCurrentToolBar();
        else
            ResetTools(context);
    } else {
        selected.FindAgain(context);
    }
    if (!before.Changed()) return false;
    ShowChangedData();
    RefreshAfterDataChange(9);
    frame.Redraw();
    frame.Doc().SetModifiedFlag(true);
    return true;
}

bool EditOptionalAnalysisData(MainFrame& frame) {
    bool noData = false;
    const DataBeforeWindow before;
    const ToolContext context = frame.Tools();
    const SelectionAcrossWindow selected(context.Selection());
    const bool ok = Cpp_Kliven4Data::CurrentDataSet()->EditOptionalAnalysisData(&frame, noData);
    if (noData) return EditAnalysisComputationData(frame);
    if (ok) selected.FindAgain(context);
    if (!ok || !before.Changed()) return false;
    frame.Redraw();
    frame.Doc().SetModifiedFlag(true);
    return true;
}

}  // namespace app
