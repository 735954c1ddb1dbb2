// The tool buttons of the main tool bar, one command per button a tool gives (Tool::Buttons).
// Each sets an edit mode (MainFrame::SetEditMode); Shift or Ctrl on some of them carries out the
// Data-menu command that opens that kind's data table (making stage 1 or 2 current first where
// the kind has stages) instead of switching the tool.

#include "app/commands/tool_commands.h"

#include "analysis/analysis_computation_data.h"
#include "app/commands/command_table.h"
#include "app/commands/slip_surface_tools.h"
#include "app/drawing_view.h"
#include "app/main_frame.h"
#include "app/view_input_host.h"
#include "core/message_boxes.h"
#include "editing/input/tool_table.h"
#include "model/data_set.h"
#include "model/data_sets.h"

#include <QGuiApplication>
#include <vector>

namespace app {

namespace {

// The steps a few tool buttons take besides the switch; a button without a row takes none.
struct s_ToolSteps {
    int id;
    // The crack tools: refused with "Halt - Not Ready for This Input" while the analysis/
    // computation data have no primary data.
    bool needsAnalysisData = false;
    // The slip-surface tools first make the analysis data circular (1) or noncircular (0),
    // asking the user; -1 for the other tools.
    int slipSurfaceShape = -1;
    // A step before the switch (also when the tool is active already; false stops).
    bool (*prepare)(MainFrame&) = nullptr;
};

const s_ToolSteps kToolSteps[] = {
    {ID_ENTER_CIRCULAR_SLIP_SURFACE, false, 1, PrepareCircleTool},
    {ID_ENTER_NONCIRCULAR_SLIP_SURFACE, false, 0},
    {ID_ENTER_RADIUS_INFORMATION, false, -1, PrepareRadiusTool},
    {ID_ENTER_TENSION_CRACK, true},
    {ID_ENTER_WATER_IN_CRACK, true},
};

const s_ToolSteps& StepsOf(int id) {
    static const s_ToolSteps none{0};
    for (const s_ToolSteps& steps : kToolSteps)
        if (steps.id == id) return steps;
    return none;
}

}  // namespace

void ShowActiveToolStatus(MainFrame& frame) {
    ToolContext context = frame.Tools();
    ShowToolPrompt(context, frame.GetEditMode());
}

namespace {

bool HasPrimaryAnalysisData() {
    return Cpp_Kliven4Data::CurrentDataSet()->AnalysisComputationData()->HasData();
}

// The button's command: Shift (tested first) or Ctrl carries out the command the tool gives for
// it, the Data-menu command of the kind's table; otherwise the tool is switched, and once the
// switch is made the tool itself starts and shows its prompt (Tool::Chosen).
void ChooseTool(MainFrame& frame, const s_ToolButton& button) {
    // Keys typed next go to the drawing (a tool button takes no focus, so a field of a bar,
    // the "Select:" list among them, would keep it); a tool may give it to a field of its bar.
    // What the slip-surface buttons change on the way (the shape asked for, the tool's
    // defaults, the options window of its first use) is marked as every command's is, once the
    // command is over.
    frame.View()->setFocus(Qt::OtherFocusReason);
    const s_ToolSteps& steps = StepsOf(button.command);
    if (steps.needsAnalysisData && !HasPrimaryAnalysisData()) {
        ShowQuestionMessage(&frame, "Halt - Not Ready for This Input",
                            "There are no primary Analysis/Computation data - Enter primary data "
                            "first.");
        ShowActiveToolStatus(frame);
        return;
    }
    const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
    int instead = (keys & Qt::ShiftModifier) ? button.shift : 0;
    if (instead == 0 && (keys & Qt::ControlModifier)) instead = button.control;
    if (instead != 0) {
        frame.Commands().Run(frame, instead);
        return;
    }
    if ((steps.slipSurfaceShape >= 0 &&
         !Cpp_Kliven4Data::ChangeSlipSurfaceShape(&frame, steps.slipSurfaceShape == 1)) ||
        (steps.prepare && !steps.prepare(frame))) {
        ShowActiveToolStatus(frame);
        return;
    }
    if (!frame.SetEditMode(button.command)) return;
    ToolContext context = frame.Tools();
    if (Tool* chosen = ToolForEditMode(button.editMode)) chosen->Chosen(context, button.editMode);
}

}  // namespace

int EditModeForCommand(int command) {
    const s_ToolButton* button = ToolButtonForCommand(command);
    return button ? button->editMode : EditModeNone;
}

std::span<const int> ToolCommandIds() {
    static const std::vector<int> ids = [] {
        std::vector<int> all;
        for (const s_ToolButton* button : AllToolButtons()) all.push_back(button->command);
        return all;
    }();
    return ids;
}

void AddToolCommands(CommandTable& table) {
    const auto pressed = [](int id) {
        return [id](const MainFrame& frame) { return frame.IsToolBarButtonPressed(id); };
    };
    for (const s_ToolButton* button : AllToolButtons())
        table.Add(
            button->command, [button](MainFrame& frame) { ChooseTool(frame, *button); }, {},
            pressed(button->command));
    table.Add(ID_ENTER_PROBLEM_HEADING, EditHeading);
}

}  // namespace app
