// The nail and geogrid windows and the generation of reinforcement lines from nails and
// geogrids: the items of Data > "Nails and Geogrids" (app/main_menu.cpp).

#include "app/commands/command_table.h"
#include "app/commands/tool_commands.h"
#include "app/data_change.h"
#include "app/draw_view.h"
#include "app/main_frame.h"
#include "core/dialog_slot.h"
#include "editing/bars/nail_geogrid_bars.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/edit_modes.h"
#include "graphics/graphics.h"
#include "loads/geogrid_data.h"
#include "loads/nail_data.h"
#include "loads/nail_geogrid_dialogs.h"
#include "model/data_sets.h"
#include "model/reinforcement_generation.h"

#include <functional>
#include <string>

namespace app {

namespace {

Cpp_Kliven4DataSet& ReinforcementDataSet() { return *Cpp_Kliven4Data::CurrentDataSet(); }

// A window over the current data set's nails or geogrids: after an OK that changed them the
// view redraws and the document is modified.
CommandTable::Handler Edit(const std::function<bool()>& open) {
    return [open](MainFrame& frame) {
        const ToolContext context = frame.Tools();
        if (!RunDataWindow(NailGeogridDialogsSlot(), open, &context)) return;
        frame.Redraw();
        frame.Doc().SetModifiedFlag();
    };
}

// New nail or geogrid types: their bar on show lists them, and their tool's prompt follows.
CommandTable::Handler EditTypes(const std::function<bool()>& open, int bar, int editMode) {
    const CommandTable::Handler edit = Edit(open);
    return [edit, bar, editMode](MainFrame& frame) {
        edit(frame);
        ToolDialogBars& bars = TheToolBars();
        if (bars.IsVisible(bar)) {
            if (bar == BarNails) FillNailTypes(bars.nails, &ReinforcementDataSet());
            if (bar == BarGeogrids) FillGeogridTypes(bars.geogrids, &ReinforcementDataSet());
        }
        if (frame.GetEditMode() == editMode) ShowActiveToolStatus(frame);
    };
}

// A generation: the arrow scales follow the new forces.
CommandTable::Handler Generate(bool (*generate)(Cpp_Kliven4DataSet&, WindowHandle)) {
    return [generate](MainFrame& frame) {
        if (!generate(ReinforcementDataSet(), &frame)) return;
        RefreshLargestValues();
        Cpp_Graphics::InvalidateScale();
        frame.Redraw();
        frame.Doc().SetModifiedFlag();
    };
}

}  // namespace

void AddReinforcementCommands(CommandTable& table) {
    table.Add(ID_DEFINE_NAIL_PROPERTIES,
              EditTypes([] { return ReinforcementDataSet().SoilNails()->EditProperties(); },
                        BarNails, EditModeNails));
    table.Add(ID_NAIL_LAYOUTS,
              Edit([] { return ReinforcementDataSet().SoilNails()->ShowLayoutInformation(); }));
    table.Add(ID_DEFINE_GEOGRID_PROPERTIES,
              EditTypes([] { return ReinforcementDataSet().Geogrids()->EditProperties(); },
                        BarGeogrids, EditModeGeogrids));
    table.Add(ID_GEOGRID_LAYOUTS,
              Edit([] { return ReinforcementDataSet().Geogrids()->EditLayouts(); }));
    table.Add(ID_INDIVIDUAL_GEOGRIDS, Edit([] {
                  Cpp_Kliven4DataSet& ds = ReinforcementDataSet();
                  return ds.Geogrids()->EditIndividualGeogrids(ds.SlopeGeometry().GetSlopeLine());
              }));
    table.Add(ID_GENERATE_NAIL_REINFORCEMENT, Generate(GenerateNailReinforcement));
    table.Add(ID_GENERATE_GEOGRID_REINFORCEMENT, Generate(GenerateGeogridReinforcement));
    // "Individuall Nails" has nothing behind it.
    table.Add(ID_INDIVIDUAL_NAILS, DoNothing);
}

}  // namespace app
