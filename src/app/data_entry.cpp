/*
 * Opens the data-entry windows for the lines, loads and interpolation values of the current data
 * set and carries their results into the program. Each editing function picks a window by the
 * data-entry style, then hands its slot, an opening call and, where other data depend on the
 * table, a follow-up step to RunDataTable. That function runs the window, the follow-up, the
 * selection repair, the redraw and the modified mark in this order. Piezometric lines, loads and
 * interpolation data are edited for the stage that is current when the command starts.
 */
#include "app/data_entry.h"

#include "app/data_change.h"
#include "app/draw_view.h"
#include "app/main_frame.h"
#include "core/command_ids.h"
#include "core/data_entry_style.h"
#include "core/dialog_slot.h"
#include "editing/input/selection_refresh.h"
#include "editing/input/tool.h"
#include "graphics/graphics.h"
#include "graphics/line_table_dialogs.h"
#include "loads/load_list_dialogs.h"
#include "loads/load_table_dialogs.h"
#include "loads/reinforcement_line.h"
#include "model/data_sets.h"
#include "model/derived_data.h"
#include "porepressure/interpolation_table_dialog.h"
#include "porepressure/piezometric_line.h"
#include "porepressure/piezometric_list_dialog.h"
#include "profile/profile_line.h"
#include "profile/profile_list_dialog.h"

namespace app {

namespace {

// Dereferences the current set unchecked, so one must exist before any function here is called.
Cpp_Kliven4DataSet& DataSet() { return *Cpp_Kliven4Data::CurrentDataSet(); }

// Style 1 gives the list windows; any other value gives the grids or tables.
bool ListStyle() { return DataEntryStyle() == 1; }

}  // namespace

// Returns true only for an OK that changed the data; Cancel and an unchanged OK both give false.
bool RunDataTable(MainFrame& frame, const DialogSlotBase& slot, const std::function<bool()>& open,
                  const std::function<void()>& after) {
    // What was selected follows the table once what hangs on its data (a generated slope, the
    // water loads) is made again too.
    const ToolContext context = frame.Tools();
    const SelectionAcrossWindow selected(context.Selection());
    bool ok = false;
    // RunDataWindow's result cannot tell Cancel from an unchanged OK, so the lambda also keeps the
    // window's own answer in ok. It is given no selection context, because the items must be
    // looked up later, after the follow-up step.
    const bool changed = RunDataWindow(slot, [&] { return ok = open(); });
    if (changed && after) after();
    // Tests ok, not changed: after an OK on equal data, ok is true and changed false, so the
    // selection is still looked up again, while the follow-up, redraw and modified mark are
    // skipped.
    if (ok) selected.FindAgain(context);
    if (!changed) return false;
    frame.Redraw();
    frame.Doc().SetModifiedFlag();
    return true;
}

bool EditProfileLines(MainFrame& frame) {
    const bool list = ListStyle();
    return RunDataTable(
        frame,
        list ? static_cast<const DialogSlotBase&>(ProfileLineListDialogSlot())
             : LineFamilyGridDialogSlot(),
        [list] {
            return list ? DataSet().ProfileLines().EditWithInputDialog()
                        : DataSet().ProfileLines().EditWithGridDialog();
        },
        [] {
            ShowChangedData();
            RefreshAfterDataChange(2);
        });
}

bool EditPiezometricLines(MainFrame& frame) {
    const bool list = ListStyle();
    // Bound before the window opens, so the edit stays with the lines of the stage current at that
    // moment.
    Cpp_PiezometricLineList& lines =
        *DataSet().PiezometricLines(Cpp_Kliven4DataSet::CurrentStage());
    return RunDataTable(
        frame,
        list ? static_cast<const DialogSlotBase&>(PiezometricLineListDialogSlot())
             : LineFamilyGridDialogSlot(),
        [&] { return list ? lines.EditWithInputDialog() : lines.EditWithGridDialog(); },
        [] {
            ShowChangedData();
            RefreshAfterDataChange(4);
        });
}

bool EditReinforcementLines(MainFrame& frame) {
    const bool list = ListStyle();
    return RunDataTable(
        frame,
        list ? static_cast<const DialogSlotBase&>(LoadListDialogsSlot())
             : LineFamilyGridDialogSlot(),
        [list] {
            return list ? DataSet().ReinforcementLines()->EditInDialog()
                        : DataSet().ReinforcementLines()->EditInTable();
        },
        [] {
            Cpp_ReinforcementLineList::SetLargestForce(
                Cpp_Kliven4Data::MaximumReinforcementForce());
            // The redraw in RunDataTable comes after this step, so it already works with the new
            // largest force.
            Cpp_Graphics::InvalidateScale();
        });
}

bool EnterSlopeLine(MainFrame& frame) {
    return RunDataTable(
        frame, SimpleXYLineGridDialogSlot(), [] { return DataSet().SlopeGeometry().EnterPoints(); },
        [] {
            // A slope still marked as entered keeps its points; otherwise it is generated again,
            // and the crack geometry with it.
            if (!DataSet().SlopeGeometry().IsEntered()) RecomputeSlopeAndCrackGeometry(DataSet());
        });
}

bool EditDistributedLoads(MainFrame& frame) {
    const int stage = Cpp_Kliven4DataSet::CurrentStage();
    const int smallest = DataSet().PiezometricLines(stage)->SmallestNumber();
    // Loads taken from a piezometric line are made from it at once.
    const auto after = [stage] {
        // Only the edited stage is regenerated here, unlike a change of the piezometric lines,
        // which regenerates both.
        if (DataSet().DistributedLoads(stage)->UsesPiezometricLine())
            GenerateWaterLoads(DataSet(), stage, nullptr);
        // Comes after the generation so that the largest values take in the new water loads.
        RefreshLargestValues();
    };
    if (ListStyle())
        return RunDataTable(
            frame, LoadListDialogsSlot(),
            [&] { return DataSet().DistributedLoads(stage)->EditInDialog(smallest); }, after);
    return RunDataTable(
        frame, LoadTableDialogsSlot(),
        [&] { return DataSet().DistributedLoads(stage)->EditInTable(smallest); }, after);
}

bool EditLineLoads(MainFrame& frame) {
    const int stage = Cpp_Kliven4DataSet::CurrentStage();
    // The list-style window serves stage 1 only.
    if (ListStyle() && stage == 1)
        return RunDataTable(frame, LoadListDialogsSlot(),
                            [&] { return DataSet().LineLoads(stage)->EditInDialog(); });
    // Stage 2 always comes here, even with the list style chosen.
    return RunDataTable(frame, LoadTableDialogsSlot(),
                        [&] { return DataSet().LineLoads(stage)->EditInTable(); });
}

namespace {

// The kind goes unchanged to either window: 1 for pressure, 2 for RSubU, 3 for strength.
bool EditInterpolationData(MainFrame& frame, int kind) {
    const int stage = Cpp_Kliven4DataSet::CurrentStage();
    if (ListStyle())
        return RunDataTable(frame, InterpolationListDialogSlot(), [&] {
            return DataSet().InterpolationData(stage)->EditWithInputDialog(kind);
        });
    return RunDataTable(frame, InterpolationGridDialogSlot(), [&] {
        return DataSet().InterpolationData(stage)->EditWithGridDialog(kind);
    });
}

}  // namespace

bool EditPressureInterpolationData(MainFrame& frame) { return EditInterpolationData(frame, 1); }

bool EditRSubUInterpolationData(MainFrame& frame) { return EditInterpolationData(frame, 2); }

bool EditStrengthInterpolationData(MainFrame& frame) { return EditInterpolationData(frame, 3); }

}  // namespace app
