/*
 * Brings the summary window, information window, dialog bars and prompt back in line with the
 * selection after a drag or after a data window has rebuilt the data. A drag is noted at its start
 * and settled by the input that returns the cursor mode to none, through a flag in the view's
 * input state. For a data window, the constructor copies the kind, place and name of the selected
 * items beforehand, and FindAgain searches the new data by those copies, since the old records can
 * no longer be followed.
 */
#include "editing/input/selection_refresh.h"

#include "core/cursor_mode.h"
#include "core/summary_window.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool.h"
#include "editing/input/view_input_state.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "model/program_state.h"

#include <utility>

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
    // A tool that started without entering a cursor mode leaves the flag false, so
    // EndSelectionDrag ignores the input that follows.
    ItemDragging(context) = context.CursorMode() != CursorModeNone;
}

void EndSelectionDrag(const ToolContext& context, int modeBefore, bool dropped, bool selectMode) {
    bool& dragging = ItemDragging(context);
    // A click that leaves the tool's cursor mode running keeps the flag, and a later input settles
    // the drag.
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

namespace {

// Exact comparison without a tolerance: an item whose coordinates were changed in the window,
// however little, counts as not found.
bool SamePoint(const s_tagTypePointXY& a, const s_tagTypePointXY& b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

SelectionAcrossWindow::SelectionAcrossWindow(Cpp_SelectionList& list) : list_(list) {
    for (int n = 1; const Cpp_Selection* item = list.GetNth(n); ++n) {
        // Set before the checks below, so that FindAgain empties a selection even when none of its
        // items could be recorded.
        anySelected_ = true;
        const s_SelectionKindRow* row = FindSelectionKind(item->GetType());
        if (!row || !list.IsLive(item) || !item->TargetExists()) continue;
        s_Taken t;
        t.kind = item->GetType();
        t.stage = item->GetStage();
        t.dataSet = item->GetDataSet();
        item->GetName(t.name);
        if (item->GetPointXY(t.first)) {
            t.point = true;
            t.at = t.first;
        } else if (item->GetSegmentPoints(t.first, t.second)) {
            t.segment = true;
            // The middle of the segment, away from the ends that neighbouring segments can share:
            // ends (0, 0) and (10, 4) give (5, 2).
            t.at = {(t.first.x + t.second.x) / 2, (t.first.y + t.second.y) / 2};
        } else if (row->position == e_SelectionPosition::RecordXY ||
                   row->position == e_SelectionPosition::LineLoad) {
            t.at = item->GetItemPosition();
        } else {
            continue;  // nowhere to be looked for
        }
        taken_.push_back(std::move(t));
    }
}

void SelectionAcrossWindow::FindAgain(const ToolContext& context) const {
    if (!anySelected_) return;
    // The window may have freed what the records pointed to: none of them is used again.
    Cpp_SelectionList::NoteModelChange();
    GetPickList().Clear();
    list_.Clear();
    // The candidate stands where the item stood: on its point, between its segment's ends, at
    // its place.
    const auto standsThere = [](const Cpp_Selection& c, const s_Taken& t) {
        s_tagTypePointXY first, second;
        if (t.point) return c.GetPointXY(first) && SamePoint(first, t.first);
        if (t.segment)
            return c.GetSegmentPoints(first, second) && SamePoint(first, t.first) &&
                   SamePoint(second, t.second);
        return SamePoint(c.GetItemPosition(), t.at);
    };
    for (const s_Taken& t : taken_) {
        if (!t.dataSet) continue;
        Cpp_SelectionList found;
        found.SelectItemAtPoint(context.Mapping().Conversions(), t.dataSet, t.at.x, t.at.y, true,
                                t.point, t.segment);
        const Cpp_Selection* same = nullptr;
        for (int n = 1; const Cpp_Selection* c = found.GetNth(n); ++n) {
            if (c->GetType() != t.kind || c->GetStage() != t.stage ||
                c->GetDataSet() != t.dataSet || !standsThere(*c, t))
                continue;
            // Of two items of one kind in one place, the one of the same name (its line's).
            std::string name;
            c->GetName(name);
            // The first match stays as the fallback. With candidates A and B, a recorded name B
            // replaces A and ends the loop, while a recorded name C leaves A chosen.
            if (!same || name == t.name) same = c;
            if (name == t.name) break;
        }
        // The pointer belongs to the scratch list, which ends with this pass, so the selection
        // takes a copy.
        if (same) list_.AddCopy(*same);
    }
    // Done before the view is asked for, so the information window follows even without a view.
    ShowCurrentSelectionInformation(list_);
    ViewInputHost* view = context.View();
    if (!view) return;
    if (view->EditMode() == EditModeSelect) {
        if (const Cpp_Selection* last = list_.GetLast()) {
            last->UpdateToolBars(context.Bars());
            UpdateSummaryWindow(*last);
        } else {
            view->HideCurrentToolBar();
            ClearSummaryWindow();
        }
        ShowSelectionPrompt(list_);
    }
    view->InvalidateView();
}
