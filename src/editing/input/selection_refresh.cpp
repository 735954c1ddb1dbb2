#include "editing/input/selection_refresh.h"

#include "core/cursor_mode.h"
#include "core/summary_window.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/tool.h"
#include "editing/input/view_input_state.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "model/program_state.h"

namespace {

// Whether a drag of the first selected item is under way, in the view input's state.
struct s_ItemDrag {
    bool dragging = false;
};
bool& ItemDragging(const ToolContext& context) {
    return context.InputState().Part<s_ItemDrag>().dragging;
}

const bool g_selectionRefreshResetAdded =
    (AddProgramStateReset([] { ProgramViewInputState().Reset<s_ItemDrag>(); }), true);

}  // namespace

void RefreshSelectedItem(const Cpp_Selection& item, ToolDialogBars& bars) {
    UpdateSummaryWindow(item);
    ShowSelectionInformation(item);
    item.UpdateToolBars(bars);
}

void NoteSelectionDragStarted(const ToolContext& context) {
    ItemDragging(context) = context.CursorMode() != CursorModeNone;
}

void EndSelectionDrag(const ToolContext& context, int modeBefore, bool dropped, bool selectMode) {
    bool& dragging = ItemDragging(context);
    if (!dragging || modeBefore == CursorModeNone || context.CursorMode() != CursorModeNone) return;
    dragging = false;
    if (!dropped) return;
    Cpp_SelectionList& list = context.Selection();
    const Cpp_Selection* first = list.GetNth(1);
    if (!first || !list.IsLive(first) || !first->TargetExists()) return;
    if (SelectionKindHas(first->GetType(), selection_flags::kRefreshedOnDrop))
        RefreshSelectedItem(*first, context.Bars());
    else
        ShowCurrentSelectionInformation(list);  // the window follows every drop
    // The drag took the highlight off when it started; the prompt names the item's new values.
    first->RedrawHighlighted();
    if (selectMode) ShowSelectionPrompt(context.Selection());
}
