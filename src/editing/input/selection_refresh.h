#pragma once
// Keeping the summary window and the dialog bars in step with a selected item after an edit of
// it: a drop of its drag, a move onto a line, a snap, typed values.
//
//     if (selected_item::MoveToLine(item, context, first)) ...;   // refreshes the item itself
//     const int before = context.CursorMode(); RunTheDrop();
//     EndSelectionDrag(context, before, true, select);

class Cpp_Selection;
class ToolContext;
struct ToolDialogBars;

// The summary window's tree emptied when the window is visible, the information window and the
// dialog bars loaded again from the item.
void RefreshSelectedItem(const Cpp_Selection& item, ToolDialogBars& bars);

// The drag of the first selected item has started (its tool runs in a cursor mode of its own).
void NoteSelectionDragStarted(const ToolContext& context);
// Called after a click, a release, Enter or Escape in the view, with the cursor mode before it:
// when that input ended a drag of the selection, a drop (`dropped`) refreshes the first selected
// item for the kinds whose drop changes the item, draws it highlighted again and, in the select
// mode, shows its prompt with its new values; Escape does none of this.
void EndSelectionDrag(const ToolContext& context, int modeBefore, bool dropped, bool selectMode);
