#include "editing/input/selection_edit_commands.h"

#include "core/cursor_mode.h"
#include "core/summary_window.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/selection_refresh.h"
#include "editing/input/tool.h"
#include "editing/input/view_input.h"
#include "editing/input/view_input_state.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_commands.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "graphics/drawing_attributes.h"
#include "model/program_state.h"

#include <algorithm>

namespace {

// The edits noted since the command began, and whether each was drawn in place.
struct s_DrawnEdits {
    int noted = 0;
    bool allDrawn = true;
};
// The edits of the view input's command under way.
s_DrawnEdits& DrawnEdits(const ToolContext& context) {
    return context.InputState().Part<s_DrawnEdits>();
}

void BeginEdits(const ToolContext& context) { DrawnEdits(context) = {}; }

// The one edit of a command on one selected item was drawn in place.
bool OneEditDrawn(const ToolContext& context) {
    const s_DrawnEdits& edits = DrawnEdits(context);
    return context.Selection().Count() == 1 && edits.noted == 1 && edits.allDrawn;
}

const bool g_drawnEditsResetAdded =
    (AddProgramStateReset([] { ProgramViewInputState().Reset<s_DrawnEdits>(); }), true);

// The selected item's description in the status line carries its values: after an edit of the
// item in the select mode it is written again, so that it shows the values the item now has.
void ShowEditedSelectionPrompt(const ViewInputHost& view, Cpp_SelectionList& list) {
    if (view.EditMode() == EditModeSelect) ShowSelectionPrompt(list);
}

// The change is reported with the refresh kind of the first item (taken before the walk:
// the walk leaves the records stale).
bool Report(ViewInputHost& view, int kind, bool changed, bool repaint = true, bool drawn = false) {
    if (changed && drawn) {
        view.DataChangedDrawn(DataChangeKindOf(kind));
        view.MarksChanged();
        return changed;
    }
    if (changed) view.DataChanged(DataChangeKindOf(kind));
    if (changed || repaint) view.InvalidateView();
    return changed;
}

int FirstKind(const Cpp_SelectionList& list) {
    const Cpp_Selection* first = list.GetNth(1);
    return first ? first->GetType() : 0;
}

// The current list after a deletion: emptied, its highlights gone with the view's repaint, the
// shown bar hidden (unless it went before), the summary and information windows cleared and the
// prompt of an empty selection shown.
void EndDeletion(const ToolContext& context, bool barHidden = false) {
    ViewInputHost& view = *context.View();
    context.Selection().Clear();
    ClearSummaryWindow();
    ShowCurrentSelectionInformation(
        context.Selection());  // the deleted item is no longer described
    if (!barHidden) view.HideCurrentToolBar();
    ShowSelectionPrompt(context.Selection());
}

template <class Walk>
bool DeleteFromCurrent(const ToolContext& context, Walk walk) {
    ViewInputHost& view = *context.View();
    Cpp_SelectionList& list = context.Selection();
    const int kind = FirstKind(list);
    BeginEdits(context);
    // The bar of the items goes before they do: the view takes the size it will have before
    // the deletion is drawn on it.
    view.HideCurrentToolBar();
    const bool changed = walk(list);
    const bool drawn = OneEditDrawn(context);
    EndDeletion(context, true);
    return Report(view, kind, changed, changed, drawn);
}

}  // namespace

void NoteEditDrawnInPlace(const ToolContext& context, bool drawn) {
    s_DrawnEdits& edits = DrawnEdits(context);
    ++edits.noted;
    edits.allDrawn = edits.allDrawn && drawn;
}
void NoteEditDrawnInPlace(bool drawn) { NoteEditDrawnInPlace(ToolContext(GetViewWindow()), drawn); }

int DataChangeKindOf(int kind) {
    const s_SelectionKindRow* row = FindSelectionKind(kind);
    return row ? row->dataChange : 0;
}

bool DeleteAllForSelection(const ToolContext& context, bool currentList) {
    ViewInputHost& view = *context.View();
    Cpp_SelectionList& list = currentList ? context.Selection() : GetPickList();
    const int kind = FirstKind(list);
    const bool changed = list.DeleteAll();
    list.Clear();
    EndDeletion(context);
    return Report(view, kind, changed);
}

bool DeleteEntireLineOfSelection(const ToolContext& context) {
    return DeleteFromCurrent(context, [](Cpp_SelectionList& list) {
        bool repaint = false;
        return list.DeleteEntireLines(repaint);
    });
}

bool DeleteSegmentOfSelection(const ToolContext& context) {
    return DeleteFromCurrent(context,
                             [](Cpp_SelectionList& list) { return list.DeleteSegments(); });
}

bool DeletePointOfSelection(const ToolContext& context) {
    return DeleteFromCurrent(context, [](Cpp_SelectionList& list) { return list.DeletePoints(); });
}

bool DeleteLineLoadOfSelection(const ToolContext& context) {
    return DeleteFromCurrent(context,
                             [](Cpp_SelectionList& list) { return list.DeleteLineLoads(); });
}

bool DeleteRadiusDefinitionOfSelection(const ToolContext& context) {
    return DeleteFromCurrent(
        context, [](Cpp_SelectionList& list) { return list.DeleteRadiusDefinitions(); });
}

bool DeleteConstructionCircleOfSelection(const ToolContext& context) {
    return DeleteFromCurrent(
        context, [](Cpp_SelectionList& list) { return list.DeleteConstructionCircles(); });
}

bool DeleteSelectedPoint(const ToolContext& context) {
    const s_SelectionKindRow* row = FindSelectionKind(FirstKind(context.Selection()));
    switch (row ? row->deleteKey : e_DeleteKey::None) {
    case e_DeleteKey::Segment: return DeleteSegmentOfSelection(context);
    case e_DeleteKey::Point: return DeletePointOfSelection(context);
    case e_DeleteKey::ConstructionCircle: return DeleteConstructionCircleOfSelection(context);
    case e_DeleteKey::EntireLine: return DeleteEntireLineOfSelection(context);
    case e_DeleteKey::LineLoad: return DeleteLineLoadOfSelection(context);
    case e_DeleteKey::RadiusDefinition: return DeleteRadiusDefinitionOfSelection(context);
    case e_DeleteKey::None: break;
    }
    return false;
}

bool DeleteTrianglesOfSelection(const ToolContext& context) {
    ViewInputHost& view = *context.View();
    Cpp_SelectionList& list = context.Selection();
    const bool changed = DeleteTrianglesOutsideMaterial(list);
    if (list.IsEmpty()) view.HideCurrentToolBar();
    return Report(view, 0, changed, changed);
}

void ApplyToolBarValues(Cpp_Selection& item, const ToolContext& context, bool& clearSelection,
                        bool& repaint, bool& modified) {
    clearSelection = repaint = modified = false;
    if (!item.TargetExists()) return;
    const SelectionApplyToolBarValuesOp apply = SelectionKindOps(item.GetType()).applyToolBarValues;
    // A family answers whether the item took the bar's values (false: nothing more to do).
    if (!apply || !apply(item, context, clearSelection, repaint, modified)) return;
    if (modified) item.UpdateToolBars(context.Bars());
    Cpp_NameValueList page;
    if (item.GetInformation(page)) UpdateSummaryWindow(item);
}

bool AssignNumberToSelection(const ToolContext& context) {
    ViewInputHost& view = *context.View();
    Cpp_SelectionList& list = context.Selection();
    if (!list.HasOneItem()) return false;
    Cpp_Selection* item = list.GetNth(1);
    if (!list.IsLive(item)) return false;
    const int kind = item->GetType();
    bool clear = false, repaint = false, modified = false;
    ApplyToolBarValues(*item, context, clear, repaint, modified);
    if (clear) {
        EraseSelection(list, true);
        view.HideCurrentToolBar();
        ShowSelectionPrompt(list);
    } else if (modified) {
        ShowEditedSelectionPrompt(view, list);
    }
    return Report(view, kind, modified, repaint);
}

bool NudgeKey(const ToolContext& context, int key) {
    ViewInputHost& view = *context.View();
    int dx = 0, dy = 0;
    switch (key) {
    case ViewKeyArrowLeft: dx = -1; break;
    case ViewKeyArrowUp: dy = 1; break;
    case ViewKeyArrowRight: dx = 1; break;
    case ViewKeyArrowDown: dy = -1; break;
    default: return false;
    }
    Cpp_SelectionList& list = context.Selection();
    const int kind = FirstKind(list);
    bool repaint = false;
    BeginEdits(context);
    const bool moved =
        list.NudgeSelection(context.Bars(), context.Mapping().Conversions(),
                            context.Tool<SelectionNudge>().NudgeOptions(), dx, dy, repaint);
    Report(view, kind, moved, true, OneEditDrawn(context));
    if (moved) ShowEditedSelectionPrompt(view, list);
    return true;
}

bool WheelEditSelection(const ToolContext& context, int delta, bool control) {
    ViewInputHost& view = *context.View();
    Cpp_SelectionList& list = context.Selection();
    const int kind = FirstKind(list);
    bool repaint = false;
    const bool used = list.WheelEditFirst(context, delta, control, repaint);
    if (repaint) Report(view, kind, true);
    if (used) ShowEditedSelectionPrompt(view, list);
    return used;
}

bool ChangeValueOfSelection(const ToolContext& context, int x, int y) {
    Cpp_SelectionList& list = context.Selection();
    const Cpp_Selection* first = list.GetNth(1);
    if (!first || !list.IsLive(first)) return false;
    // A drag takes the highlight off while it runs and puts it back at the drop; a kind that
    // starts none keeps it, so that the highlight stays in step with the selection.
    first->RedrawHighlighted();
    const bool done = first->ChangeValue(context, x, y);
    NoteSelectionDragStarted(context);
    if (context.CursorMode() == CursorModeNone) first->RedrawHighlighted();
    return done;
}

bool StartAddPointAtEnd(const ToolContext& context) {
    const Cpp_Selection* first = context.Selection().GetNth(1);
    return first && context.Selection().IsLive(first) && first->StartAddPointAtEnd(context);
}

bool StartInsertPoint(const ToolContext& context) {
    const Cpp_Selection* first = context.Selection().GetNth(1);
    return first && context.Selection().IsLive(first) && first->StartInsertPoint(context);
}

bool JoinSelectedLines(const ToolContext& context) {
    ViewInputHost& view = *context.View();
    Cpp_SelectionList& list = context.Selection();
    const int kind = FirstKind(list);
    const bool joined = list.JoinLinesCommand();
    if (joined) view.HideCurrentToolBar();
    return Report(view, kind, joined, false);
}

bool SpacePointsEvenly(const ToolContext& context, int mode) {
    ViewInputHost& view = *context.View();
    Cpp_SelectionList& list = context.Selection();
    const int kind = FirstKind(list);
    const bool moved = list.SpacePointsEvenly(mode);
    return Report(view, kind, moved);
}
