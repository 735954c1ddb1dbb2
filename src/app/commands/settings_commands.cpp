// The Settings menu: the general settings, the units, the scaling of the load and force
// arrows, and the data-entry and selected-item options.

#include "app/commands/command_table.h"
#include "app/data_entry_options.h"
#include "app/main_frame.h"
#include "core/dialog_slot.h"
#include "core/preferences.h"
#include "core/tool_option_dialogs.h"
#include "core/units.h"
#include "editing/selection/selection_commands.h"
#include "graphics/graphics.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/load_drawing_support.h"
#include "loads/reinforcement_line.h"
#include "model/data_sets.h"
#include "model/unit_defaults.h"

#include <array>

namespace app {

void AddSettingsCommands(CommandTable& table) {
    table.Add(ID_SETTINGS_GENERAL, [](MainFrame&) {
        RunDialogCommand(Cpp_KlivenSettings::SettingsSheetSlot(),
                         &Cpp_KlivenSettings::EditSettings);
    });
    table.Add(ID_SELECTED_ITEM_OPTIONS, [](MainFrame& f) {
        s_NudgeOptions& options = f.Tools().Tool<SelectionNudge>().NudgeOptions();
        RunDialogCommand(SelectionOptionsDialogSlot(),
                         [&options] { return EditSelectedItemOptions(options); });
    });
    // The unit system is written into the document: a change of it is a change of the
    // document, and the values that follow the units take those of the new system.
    table.Add(ID_SETTINGS_UNITS, [](MainFrame& f) {
        const auto units = [] {
            int length = 0, force = 0;
            GetOtherUnits(length, force);
            return std::array<int, 3>{GetUnitSystem(), length, force};
        };
        const std::array<int, 3> before = units();
        if (!RunDialogCommand(UnitsSelectionDialogSlot(), &RunUnitsDialog)) return;
        const std::array<int, 3> after = units();
        // The other units' choices are written only with the other unit system.
        const bool changed =
            before[0] != after[0] || (after[0] == UnitSystemOther && before != after);
        if (changed) {
            ApplyUnitSystemDefaults(*Cpp_Kliven4Data::CurrentDataSet(), before[0]);
            f.Doc().SetModifiedFlag(true);
        }
        f.Redraw();
    });
    // The scale of the arrows of one kind; a changed scale refits the drawing.
    const auto scaling = [](bool (*edit)()) {
        return [edit](MainFrame& f) {
            if (RunDialogCommand(loads::LoadScalingDialogSlot(), edit)) {
                Cpp_Graphics::InvalidateScale();
                f.Redraw();
            }
        };
    };
    table.Add(ID_SCALE_DISTRIBUTED_LOADS, scaling(&Cpp_DistributedLoadData::ScaleDialog));
    table.Add(ID_SCALE_LINE_LOADS, scaling(&Cpp_LineLoadList::ScaleDialog));
    table.Add(ID_SCALE_REINFORCEMENT_FORCES, scaling(&Cpp_ReinforcementLineList::ScaleDialog));
    table.Add(ID_DATA_ENTRY_OPTIONS,
              [](MainFrame&) { RunDialogCommand(ToolOptionDialogsSlot(), &EditDataEntryOptions); });
}

}  // namespace app
