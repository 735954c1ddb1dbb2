/*
 * Connects the select tool to the handlers of its edit steps, mostly through tables. Inputs gives
 * the handlers for selecting at rest, and Steps gives a table that picks handlers by cursor mode
 * while a step such as a drag, insert or split runs. The remaining overrides reach the selection
 * and the view through the ToolContext they are given, and those that use the view test it for
 * null first. The prompt depends on the kind of the picked item, looked up in the selection kind
 * table.
 */
#include "editing/tools/select_tool.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/material_table_drag.h"
#include "editing/input/selection_edit_commands.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/two_step_edits.h"
#include "editing/tools/view_load_steps.h"
#include "editing/tools/view_slip_surface_steps.h"
#include "editing/tools/view_tool_steps.h"
#include "graphics/prompts.h"
#include "model/program_state.h"

// ---------------------------------------------------------------------------------------------
// The tool object.

namespace {

using namespace tool_cells;
using namespace view_input_ops;
using namespace view_tool_steps;
using namespace view_slip_surface_steps;
using namespace view_load_ops;
using namespace view_edit_steps;

// A kind without a row gets the Default ending, so Prompt still has a text for it.
e_SelectPromptEnd PromptEnd(int kind) {
    const s_SelectionKindRow* row = FindSelectionKind(kind);
    return row ? row->promptEnd : e_SelectPromptEnd::Default;
}

//                                 Left  Move  Enter Esc   Bksp  Right
const s_CursorModeRow kSelectToolSteps[] = {
    {58,
     58,
     "Material table drag",
     {R(MaterialTableDrop), R(MaterialTableDragMove), D, R(MaterialTableDragEscape), H, N}},
    {81,
     83,
     "Add Point at End",
     {R(AddAtEndClick), R(AddAtEndMove), R(AddAtEndEnter), R(AddAtEndCancel), R(AddAtEndCancel),
      H}},
    {84,
     84,
     "Add Point at End",
     {R(AddAtEndClick), R(AddAtEndMove), R(AddAtEndEnter), R(AddAtEndCancel), H, H}},
    {89,
     89,
     "Move (\"Drag\") Item",
     {R(DragPointDrop), R(DragPointMove), R(DragPointEnter), R(DragPointCancel), R(DragPointCancel),
      H}},
    {92,
     93,
     "Move (\"Drag\") Item",
     {R(DragPointDrop), R(DragPointMove), R(DragPointEnter), R(DragPointCancel), R(DragPointCancel),
      H}},
    {94,
     94,
     "Move (\"Drag\") Item",
     {R(DragPointDrop), R(DragPointMove), D, R(DragPointCancel), H, H}},
    {102,
     102,
     "Move (\"Drag\") Item",
     {R(DragSegmentDrop), R(DragSegmentMove), D, R(DragSegmentCancel), R(DragSegmentCancel), H}},
    {110, 110, "Extend to Line", {R(ExtendTargetClick), D, D, R(ExtendEscape), H, H}},
    {111, 111, "Extend to Line", {R(ExtendDirectionClick), D, D, R(ExtendEscape), H, H}},
    {112,
     112,
     "Insert Point",
     {R(InsertClick), R(InsertMove), R(InsertEnter), R(InsertCancel), R(InsertCancel), H}},
    {114,
     115,
     "Insert Point",
     {R(InsertClick), R(InsertMove), R(InsertEnter), R(InsertCancel), R(InsertCancel), H}},
    {117,
     117,
     "Insert Point",
     {R(InsertClick), R(InsertMove), R(InsertEnter), R(InsertCancel), R(InsertCancel), H}},
    {122, 122, "Move to Line Parallel", {R(ParallelReferenceClick), D, D, R(ParallelEscape), H, H}},
    {123, 123, "Adjust end of segment", {R(AdjustEndClick), D, D, R(EditStepEscape), H, H}},
    {125, 125, "Move Point a Distance", {R(MoveFromPointClick), D, D, R(EndStep), H, H}},
    {126, 126, "Move Point a Distance", {R(MoveFromLineClick), D, D, R(EndStep), H, H}},
    {127, 127, "Move Point a Distance", {R(MoveModeThreeFourClick), D, D, R(EndStep), H, H}},
    {128, 128, "Move to Line", {R(MoveToLineTargetClick), D, D, R(EndStep), H, H}},
    {129, 129, "Move to Line", {R(MoveToLineReferenceClick), D, D, R(EndStep), H, H}},
    {132, 134, "Split Line", {R(SplitClick), R(SplitMove), R(SplitEnter), R(SplitEscape), H, H}},
    {136, 136, "Snap Horizontally", {R(SnapLineClick), D, D, R(EndStep), H, H}},
    {137, 137, "Snap to Point", {R(SnapPointClick), D, D, R(EndStep), H, H}},
    {139, 139, "Change segment length", {R(ChangeLengthClick), D, D, R(EditStepEscape), H, H}},
    {140, 140, "Change segment slope", {R(ChangeSlopeClick), D, D, R(EditStepEscape), H, H}},
};

// The program's own tool starts each test and each new program state afresh.
void ResetProgramSelectTool() {
    // Clears what the tool keeps between actions: a pending move, rescaling, renumbering and the
    // nudge options, which go back to their default values.
    SelectTool& tool = FindTool<SelectTool>(AllTools());
    tool.ResetPendingMove();
    tool.ResetRescaling();
    tool.ResetRenumbering();
    tool.NudgeOptions() = {};
}
// Registered during static initialisation through the comma expression; the constant itself only
// gives the call a place to run.
const bool g_selectToolResetAdded = (AddProgramStateReset(&ResetProgramSelectTool), true);

}  // namespace

// The button on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kSelectToolButton[] = {
    {ID_SELECT_ITEMS, EditModeSelect, 10, "Sel", "Select", "Select items\nSelect"},
};

SelectTool::SelectTool()
    : Tool(EditModeSelect, EditModeSelect, "Select Items", kSelectToolButton) {}

// The edit mode is ignored because the tool is constructed for EditModeSelect alone.
s_ToolInputs SelectTool::Inputs(int) const {
    return {R(SelectWithMouse), R(SelectModeEnter), R(SelectModeMove), R(SelectModeRight)};
}

// The span does not own the rows; it stays valid because the table has static storage. A row
// starts with its first and last cursor mode, so 81 to 83 share one set of handlers. Keep the
// ranges from overlapping when adding a row. Modes 85, 95 and 116 are absent here, as
// ReinforcementTool uses them for its own point steps.
std::span<const s_CursorModeRow> SelectTool::Steps() const { return kSelectToolSteps; }

void SelectTool::Reset(ToolContext& context) {
    // The table drag is cancelled first, whether or not a line step runs. In the test below,
    // CancelLineTools must stay on the left of the &&: the other way round, a context without a
    // view would skip the cancelling. The view is repainted only when a line step reports that it
    // ended.
    CancelMaterialTableDrag(context);
    // A point or editing tool of a line ends.
    if (CancelLineTools(context) && context.View()) context.View()->InvalidateView();
}

// The result always holds a value, never an empty optional: true when DeleteSelectedPoint reports
// success, false when it does not or when there is no view, in which case it is not called.
std::optional<bool> SelectTool::Delete(ToolContext& context, int) {
    return context.View() && DeleteSelectedPoint(context);
}

void SelectTool::RegisterDrawing() const {
    RegisterLineToolDrawing();
    RegisterMaterialTableDragDrawing();
}

// With nothing picked, the text is string 1308. Otherwise the row of the picked kind chooses the
// ending: a pickedPrompt of "Line" with RightClick gives "Line - Right-click for edit options." A
// new kind gets one of these endings through promptEnd in its row, without a change here.
void SelectTool::Prompt(const s_ToolPrompt& prompt) const {
    const s_ToolPromptContext& c = prompt.context;
    const bool view = prompt.view;
    if (!c.itemPicked) {
        SetStatusTextFromId(view, 1308);
    } else if (PromptEnd(c.pickedType) == e_SelectPromptEnd::RightClick) {
        SetStatusText(view, c.pickedPrompt + " - Right-click for edit options.");
    } else if (PromptEnd(c.pickedType) == e_SelectPromptEnd::RightClickOrEnter) {
        SetStatusText(view, c.pickedPrompt +
                                " - Right-click for edit options; Press enter key to change "
                                "point values.");
    } else {
        // Kinds with any other ending, and kinds without a row, come here and use string 1309
        // together with the picked item's prompt.
        SetStatusTextWithSuffix(view, 1309, c.pickedPrompt);
    }
}

// The selection is erased even when the context has no view; only hiding the tool bar needs one.
void SelectTool::EscapeAtRest(ToolContext& context) {
    EraseSelection(context.Selection(), true);
    if (context.View()) context.View()->HideCurrentToolBar();
}

// The prompt data comes from the selection alone, whatever the edit mode, and supplies the picked
// item's fields that Prompt reads.
s_ToolPromptContext SelectTool::PromptContext(ToolContext& context, int) const {
    return SelectionPromptContext(context.Selection());
}

bool SelectTool::Action(ToolContext& context) { return context.Selection().HandleScaleHotKey(); }
