#pragma once
// Keeping the summary window and the dialog bars in step with a selected item after an edit of
// it: a drop of its drag, a move onto a line, a snap, typed values; and keeping the selection
// itself in step with a data window that makes its data again.
//
//     if (selected_item::MoveToLine(item, context, first)) ...;   // refreshes the item itself
//     const int before = context.CursorMode(); RunTheDrop();
//     EndSelectionDrag(context, before, true, select);
//
//     const SelectionAcrossWindow selected(context.Selection());
//     if (RunTheTable()) selected.FindAgain(context);

#include "core/point_xy.h"

#include <string>
#include <vector>

class Cpp_Kliven4DataSet;
class Cpp_Selection;
class Cpp_SelectionList;
class ToolContext;
struct ToolDialogBars;

// What was selected before a data window whose OK may make again the data the selected items
// point into (a table replaces the lines, loads or points it shows by those of its rows). After
// the OK each item is looked for where it was, in the data as they are then: a point at its
// place, a segment between its two ends, an item at the place it stands, of the same kind, stage
// and data set. An item found stays selected (its record made anew); one not found, or one
// that has no place to be looked for at, is deselected. The information window shows what is
// selected then; in the select mode the bar, the summary window and the prompt follow too (the
// bar hidden when nothing stays selected), while another tool keeps its own bar.
class SelectionAcrossWindow {
public:
    explicit SelectionAcrossWindow(Cpp_SelectionList& list);
    void FindAgain(const ToolContext& context) const;

private:
    struct s_Taken {
        int kind = 0;
        int stage = 0;
        Cpp_Kliven4DataSet* dataSet = nullptr;
        std::string name;
        // Where the item is looked for, and what it must have there.
        s_tagTypePointXY at{};
        bool point = false;
        bool segment = false;
        s_tagTypePointXY first{}, second{};
    };
    Cpp_SelectionList& list_;
    std::vector<s_Taken> taken_;
    bool anySelected_ = false;
};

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
