// The view's steps of "Edit/Compute Distance": the click that picks the second item and Escape.

#include "editing/input/tool.h"
#include "editing/input/view_dispatch.h"
#include "editing/input/view_selection.h"
#include "editing/selection/point_distances.h"
#include "editing/selection/selection_list.h"
#include "model/data_sets.h"

namespace view_input_ops {

void DistancePick(s_InputCall& call) {
    Cpp_SelectionList& picks = GetPickList();
    // The list is shared, so it is emptied first; otherwise an earlier pick could be taken for a
    // hit.
    picks.Clear();
    picks.SetAddMode(false);
    picks.SelectItemAtPoint(call.context.Mapping().Conversions(), call.context.DataSet(),
                            call.raw.x, call.raw.y, false, false, false);
    if (picks.IsEmpty()) {
        // A click on nothing drops the current selection and shows the prompt again; no distance
        // is computed.
        EraseSelection(call.context.Selection(), true);
        ShowSelectionPrompt(call.context.Selection());
        return;
    }
    // A single hit is taken without a menu.
    int chosen = 1;
    if (picks.Count() >= 2) {
        // The candidates in the menu beside the click; another command is carried out as such.
        const s_PixelPoint corner = call.view.ScreenTopLeft();
        // With the view's corner at (100, 200) and the click at (30, 40), the menu opens at (134,
        // 245).
        const int id =
            call.view.TrackMenu(CandidateMenu(picks), {corner.x + call.pickDevice.x + 4,
                                                       corner.y + call.pickDevice.y + 5});
        // Zero means the menu was closed without a choice. An id outside the candidate range is
        // some other command, run after the picks are cleared.
        if (id < kFirstCandidateCommand || id >= kFirstCandidateCommand + kCandidateMenuSize) {
            picks.Clear();
            if (id != 0) call.view.RunCommand(id);
            return;
        }
        // Ids count from 0 and list items from 1: kFirstCandidateCommand + 2 picks item 3.
        chosen = id - kFirstCandidateCommand + 1;
    }
    const Cpp_Selection* candidate = picks.GetNth(chosen);
    if (!candidate) return;
    // Copied by value, because the pointer would dangle once the list is cleared.
    const Cpp_Selection picked = *candidate;
    picks.Clear();
    bool moved = false;
    ComputeDistanceToPicked(call.context.Selection(), &picked, &moved, call.context.Cursor());
    // Merely measuring a distance leaves the document unmodified.
    if (moved) {
        call.modified = true;
        call.redraw = true;
    }
}

void DistanceEscape(s_InputCall& c) { CancelDistanceTool(c.context.Cursor()); }

}  // namespace view_input_ops
