#include "editing/input/selection_refresh.h"

#include "core/cursor_mode.h"
#include "core/summary_window.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/tool.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "model/program_state.h"

namespace {

bool g_itemDragging = false;

const bool g_selectionRefreshResetAdded =
    (AddProgramStateReset([] { g_itemDragging = false; }), true);

}  // namespace

void RefreshSelectedItem(const Cpp_Selection& item, ToolDialogBars& bars) {
    UpdateSummaryWindow(item);
    ShowSelectionInformation(item);
    item.UpdateToolBars(bars);
}

void NoteSelectionDragStarted() { g_itemDragging = GetCursorMode() != CursorModeNone; }

void EndSelectionDrag(const ToolContext& context, int modeBefore, bool dropped, bool selectMode) {
    if (!g_itemDragging || modeBefore == CursorModeNone || GetCursorMode() != CursorModeNone)
        return;
    g_itemDragging = false;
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
