/*
 * Supplies the table of input steps for the cursor modes the view serves itself, such as zooming,
 * panning, rescaling, picking and generic line entry, and hands it out as a span. A row covers a
 * range of cursor modes and holds six cells for click, move, Enter, Escape, Backspace and right
 * button; a cell either names a function to run or gives a fixed answer. The functions take the
 * cursor position from the input call, reach tools, selection and cursor mode through its context,
 * and report back through its modified, redraw and handled flags. Two helpers at the end are open
 * to the steps of other tools.
 */
#include "editing/tools/tool_registration.h"

#include "editing/input/view_dispatch.h"

#include "editing/input/tool_table.h"

#include "editing/base/cursor_modes.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/noncircular_tool.h"
#include "editing/tools/results_text_tool.h"
#include "editing/tools/tangent_line_tools.h"
#include "editing/tools/two_step_edits.h"
#include "editing/tools/view_load_steps.h"
#include "editing/tools/view_slip_surface_steps.h"
#include "editing/tools/view_tool_steps.h"
#include "graphics/graphics.h"
#include "model/data_set.h"
#include "model/data_sets.h"

namespace {

using namespace view_input_ops;
using namespace view_tool_steps;
using namespace view_slip_surface_steps;
using namespace view_load_ops;
using namespace view_edit_steps;

// One-letter names keep a row of six cells readable in the table; only a cell made by R carries a
// function.
constexpr s_InputCell N{e_InputCell::Nothing};
constexpr s_InputCell D{e_InputCell::Default};
constexpr s_InputCell H{e_InputCell::NotHandled};
constexpr s_InputCell X{e_InputCell::Delete};
constexpr s_InputCell R(InputOperation op) { return {e_InputCell::Run, op}; }

// The navigation steps of the view.
void ZoomBoxFirstCorner(s_InputCall& c) { StartZoomBox(c.in.device.x, c.in.device.y); }
void ZoomBoxSecondCorner(s_InputCall&) { FinishZoomBox(); }
void CrosshairMove(s_InputCall& c) { MoveCrosshair(c.in.device.x, c.in.device.y); }
void ZoomBoxMove(s_InputCall& c) { DrawZoomBoxMove(c.in.device.x, c.in.device.y); }
// The number goes with the stage of the command: 1 for the crosshair before the first point, 2 for
// the box or line drawn after it. The pan steps below use the same pair.
void EraseCrosshair(s_InputCall&) { EraseRubberBand(1); }
void EraseZoomBox(s_InputCall&) { EraseRubberBand(2); }
void PanAnchor(s_InputCall& c) { StartPan(c.in.device.x, c.in.device.y); }
void PanEnd(s_InputCall&) { FinishPan(); }
void PanLineMove(s_InputCall& c) { DrawPanLineMove(c.in.device.x, c.in.device.y); }
void ErasePanCrosshair(s_InputCall&) { EraseRubberBandOnRightClick(1); }
void ErasePanLine(s_InputCall&) { EraseRubberBandOnRightClick(2); }
void ZoomInClick(s_InputCall& c) {
    // The unsnapped position is used, so the zoom centres on what the user pointed at and not on a
    // nearby point. The cursor mode is left alone, which allows several clicks in a row until a
    // key or the right button runs ToModeZero.
    Cpp_Graphics::ZoomInAt(c.raw.x, c.raw.y);
    InvalidateViewWindow();
}
void ZoomOutClick(s_InputCall& c) {
    Cpp_Graphics::ZoomOutAt(c.raw.x, c.raw.y);
    InvalidateViewWindow();
}
void ToModeZero(s_InputCall& c) { c.context.SetCursorMode(CursorModeNone); }

// The factor-of-safety text tool works on the results of the first selected item's data set.
Cpp_Selection* FirstSelectedWithDataSet(const s_InputCall& c) {
    // Counting starts at 1. An empty selection gives null, and an item without a data set is
    // turned into null too, so callers need a single test.
    Cpp_Selection* first = c.context.Selection().GetNth(1);
    return first && first->GetDataSet() ? first : nullptr;
}
void ResultsToolMove(s_InputCall& c) {
    if (!FirstSelectedWithDataSet(c)) return;
    // The lambda captures by reference and therefore must run within this call; it may not be
    // stored for later.
    DrawOnOverlay(c.view, c.view.ClientRect(), [&](platform::DeviceContext& dc) {
        c.context.Tool<ResultsTextTool>().MouseMove(dc, c.in.device.x, c.in.device.y);
    });
}
void ResultsToolClick(s_InputCall& c) {
    Cpp_Selection* first = FirstSelectedWithDataSet(c);
    // Stricter than the move: any first item with a data set gets the preview, but only a
    // factor-of-safety text accepts the click.
    if (!first || first->GetType() != SEL_RESULTS_FACTOR_TEXT) return;
    Cpp_ResultsDisplay& results = first->GetDataSet()->ResultsDisplay();
    DrawOnOverlay(c.view, c.view.ClientRect(), [&](platform::DeviceContext& dc) {
        c.context.Tool<ResultsTextTool>().Click(dc, c.context.Mapping(), results);
    });
    // The click drew on the overlay only, so the view is invalidated to bring the picture in line
    // with the stored result.
    c.context.Cursor().Reset();
    c.view.InvalidateView();
}
// Generic line point entry (cursor mode 13): every tool that starts the entry sets its own mode
// at once, so these serve only an entry left in this mode; the tool of the edit mode says what
// Shift, Enter and the right button do.
void GenericEntryClick(s_InputCall& c) {
    // With no entry running the click is ignored.
    if (LineEntry* entry = RunningLineEntry(c.context))
        entry->AddClickedPoint(c.in.device.x, c.in.device.y, c.snapped.x, c.snapped.y);
}
void GenericEntryMove(s_InputCall& c) {
    // Two conditions guard the bar: Shift must be held and the edit mode must have a tool. The
    // preview and the tool tip below follow in every case.
    if (c.in.shift)
        if (Tool* tool = ToolForEditMode(c.context.Tools(), c.view.EditMode()))
            tool->EntryPointToBar(c.context, c.rounded);
    LineEntryPointMove(c);
}
void GenericEntryEnter(s_InputCall& c) {
    if (Tool* tool = ToolForEditMode(c.context.Tools(), c.view.EditMode())) {
        tool->EntryEnter(c);
    } else {
        // With no tool for the edit mode, Enter is reported as not handled. The right button in
        // GenericEntryFinish does nothing in that case but leaves the flag as it is.
        c.handled = false;
    }
}
void GenericEntryFinish(s_InputCall& c) {
    if (Tool* tool = ToolForEditMode(c.context.Tools(), c.view.EditMode())) tool->EntryFinish(c);
}

// A click that selects the one item under the cursor in place of the selection: nothing there
// empties the selection, two or more candidates bring up the candidate menu.
void ClickSelectionClick(s_InputCall& c) {
    Cpp_SelectionList& picks = GetPickList();
    // The pick list is shared with other steps such as DistancePick, so leftovers of an earlier
    // pick must go before the hit test fills it.
    picks.Clear();
    picks.SetAddMode(false);
    picks.SelectItemAtPoint(c.context.Mapping().Conversions(), c.context.DataSet(), c.raw.x,
                            c.raw.y, false, false, false);
    Cpp_SelectionList& current = c.context.Selection();
    if (picks.IsEmpty()) {
        current.ClearAndErase();
        return;
    }
    if (picks.Count() >= 2) {
        // The candidates stay in the pick list on this path; clearing them belongs to the
        // single-hit path below.
        ShowSelectionMenu(c.context, c.pickDevice);
        return;
    }
    // The copy has to be made before the next line empties the list that owns the picked item.
    current.AddCopy(*picks.GetNth(1));
    picks.Clear();
    // Points to the copy in the selection, since the picked original no longer exists here.
    const Cpp_Selection* added = current.GetLast();
    DrawOnOverlay(c.view, c.view.ClientRect(),
                  [&](const RenderContext& rc) { added->DrawHighlighted(rc); });
}

//                                 Left  Move  Enter Esc   Bksp  Right
// The view's own steps; the tools' steps come from the tool table.
const s_CursorModeRow kCursorModes[] = {
    {0, 0, "", {D, D, D, R(EscapeAtModeZero), N, D}},
    {2,
     2,
     "Zoom Window",
     {R(ZoomBoxFirstCorner), R(CrosshairMove), N, R(EraseCrosshair), N, R(EraseCrosshair)}},
    {3,
     3,
     "Zoom Window",
     {R(ZoomBoxSecondCorner), R(ZoomBoxMove), N, R(EraseZoomBox), N, R(EraseZoomBox)}},
    {4, 4, "Pan", {R(PanAnchor), R(CrosshairMove), N, H, N, R(ErasePanCrosshair)}},
    {5, 5, "Pan", {R(PanEnd), R(PanLineMove), N, H, N, R(ErasePanLine)}},
    {6,
     6,
     "Zoom in",
     {R(ZoomInClick), D, R(ToModeZero), R(ToModeZero), R(ToModeZero), R(ToModeZero)}},
    {7,
     7,
     "Zoom out",
     {R(ZoomOutClick), D, R(ToModeZero), R(ToModeZero), R(ToModeZero), R(ToModeZero)}},
    {10, 11, "Rescale coordinates", {R(RescalePointClick), N, D, R(RescaleEscape), H, H}},
    {13,
     13,
     "Line point entry",
     {R(GenericEntryClick), R(GenericEntryMove), R(GenericEntryEnter), R(LineEntryEscape), X,
      R(GenericEntryFinish)}},
    {44, 44, "Selection band", {R(FinishBand), R(BandMove), D, R(EndBand), H, H}},
    {59, 59, "Results display tool", {R(ResultsToolClick), R(ResultsToolMove), D, H, H, H}},
    {77, 77, "Click selection", {R(ClickSelectionClick), D, D, H, H, H}},
    {80, 80, "Compute Distance", {R(DistancePick), D, D, R(DistanceEscape), H, H}},
    {160, 160, "Renumber lines", {R(RenumberClick), D, D, R(RenumberEscape), N, H}},
};

}  // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it. A
// row such as {10, 11, ...} lets cursor modes 10 and 11 share one set of cells.
std::span<const s_CursorModeRow> ViewOwnSteps() { return kCursorModes; }

namespace view_input_ops {

// The kind is passed on to DataChanged, where the other steps of the view give 0.
void LineKindAdded(s_InputCall& c, int kind) {
    c.modified = true;
    c.redraw = true;
    c.view.DataChanged(kind);
}

// The preview follows the rounded point, while a click adds the snapped one. The coordinate tool
// tip is shown even when no entry is running.
void LineEntryPointMove(s_InputCall& c) {
    if (LineEntry* entry = RunningLineEntry(c.context))
        entry->EnterPointsMouseMove(c.pickDevice.x, c.pickDevice.y, c.in.device.x, c.in.device.y,
                                    c.rounded.x, c.rounded.y);
    CoordinateToolTip(c);
}

}  // namespace view_input_ops
