#include "editing/input/view_input.h"

#include "editing/base/construction_items.h"

#include "core/command_ids.h"
#include "core/message_boxes.h"
#include "core/preferences.h"
#include "core/text_formats.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/base/renumber_lines.h"
#include "editing/base/rescale_coordinates.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/pending_moves.h"
#include "editing/input/selection_edit_commands.h"
#include "editing/input/selection_refresh.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_dispatch.h"
#include "editing/input/view_input_state.h"
#include "editing/input/view_menus.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/data_set_information.h"
#include "model/data_sets.h"
#include "model/program_state.h"
#include "platform/services.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/interpolation_drawing.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The press of the left button as the context's input keeps it.
s_PressRecord& Press(const ToolContext& context) {
    return context.InputState().Part<s_PressRecord>();
}

// The raw, snapped and rounded points of a press (the device point recomputed from a snap).
void ComputePressPoints(s_InputCall& call) {
    call.pickDevice = call.in.device;
    call.raw = call.context.Mapping().ToWorld(call.in.device);
    call.snapped = call.raw;
    const bool snapped = call.context.Snapper().SnapPress(call.view, call.snapped);
    if (snapped) call.in.device = call.context.Mapping().ToDevice(call.snapped);
    call.rounded =
        snapped ? call.snapped : Cpp_KlivenSettings::RoundPair(call.snapped.x, call.snapped.y);
}

// Carries out a cell; Default cells are resolved by the caller.
void RunCell(s_InputCall& call, const s_InputCell& cell) {
    switch (cell.kind) {
    case e_InputCell::Nothing: call.handled = true; break;
    case e_InputCell::NotHandled:
    case e_InputCell::Default: call.handled = false; break;
    case e_InputCell::Run:
        call.handled = true;
        cell.run(call);
        break;
    case e_InputCell::Delete: call.handled = DeleteKey(call.view); break;
    }
}

// The cell of one input at cursor mode 0 by the edit mode (Tables 2 to 5); an edit mode
// without a row does nothing (right button: the view menu).
void RunEditModeCell(s_InputCall& call, s_InputCell s_EditModeRow::*column) {
    const s_EditModeRow* row = FindEditModeRow(call.view.EditMode());
    if (!row) {
        if (column == &s_EditModeRow::right) {
            view_input_ops::ShowViewMenu(call);
        } else {
            call.handled = false;
        }
        return;
    }
    call.what = row->tool;
    RunCell(call, row->*column);
}

std::string CoordinateText(const s_tagTypePointXY& p) {
    std::string format;
    const int decimals = Cpp_KlivenSettings::CoordinateDecimals();
    if (!Cpp_Strings::MakeNumberFormat(1, 1, decimals, format)) format = "%1.2f";
    char x[64], y[64];
    std::snprintf(x, sizeof x, format.c_str(), p.x);
    std::snprintf(y, sizeof y, format.c_str(), p.y);
    return std::string("X: ") + x + " , Y: " + y;
}

// The outputs of a mouse move, handed to the view at the end.
struct s_MoveOutputs {
    bool longForce = false;
    std::string longForceText;
    std::string toolTip;
};
// The outputs of the move under way; none between moves.
struct s_MoveUnderWay {
    s_MoveOutputs* outputs = nullptr;
};
s_MoveOutputs* MoveOutputs(const ToolContext& context) {
    return context.InputState().Part<s_MoveUnderWay>().outputs;
}

void DragCheck(s_InputCall& call) {
    s_PressRecord& press = Press(call.context);
    if (!press.armed) return;
    if (call.view.Milliseconds() - press.time <= kDragDelayMilliseconds) return;
    if (call.in.device.x == press.press.x && call.in.device.y == press.press.y) return;
    press.consumed = true;
    press.armed = false;
    // A drag of the selection when something is selected, a selection band otherwise.
    if (!call.context.Selection().IsEmpty()) {
        ChangeValueOfSelection(call.context, press.press.x, press.press.y);
        press.heldDrag = call.context.CursorMode();
        return;
    }
    StartPickBand(call.in.shift, call.context, press.press, call.in.device);
}

bool IsCtrlOverInterpolationPoint(const ToolContext& context, bool control) {
    if (!control || context.View()->EditMode() != EditModeSelect) return control;
    const Cpp_Selection* first = context.Selection().GetNth(1);
    if (!first) return true;
    // The points and nodes of an interpolation data set take the wheel themselves.
    return !SelectionKindHas(first->GetType(), selection_flags::kInterpolation) ||
           SelectionKindHas(first->GetType(), selection_flags::kTriangle);
}

// The release of a press that started a drag: the drag follows to the release point (when the
// last move was elsewhere) and drops there, as the click of its step does.
bool DropHeldDrag(ToolContext& context, const s_ViewInput& in, int mode) {
    const s_CursorModeRow* row = FindCursorModeRow(mode);
    if (!row) return false;
    bool redraw = false;
    ViewInputHost& view = *context.View();
    s_PressRecord& press = Press(context);
    s_InputCall call{view, context, in, {}, {}, {}, {}, row->step, redraw};
    ComputePressPoints(call);
    const bool moved = in.device.x != press.lastCursor.x || in.device.y != press.lastCursor.y;
    press.lastCursor = in.device;
    if (moved && row->cells[InputMove].kind == e_InputCell::Run)
        RunCell(call, row->cells[InputMove]);
    RunCell(call, row->cells[InputLeft]);
    EndSelectionDrag(context, mode, true, view.EditMode() == EditModeSelect);
    ShowPromptAtRestIfStepEnded(context, mode);
    if (redraw) view.InvalidateView();
    return call.modified;
}

bool ReleasedAwayFromZoomCorner(const ToolContext& context, const s_ViewInput& in) {
    const s_PixelPoint corner = context.Cursor().BandStart();
    return std::abs(in.device.x - corner.x) >= kZoomDragPixels ||
           std::abs(in.device.y - corner.y) >= kZoomDragPixels;
}

// The press record and the navigation join the program-wide reset.
const bool g_viewInputResetAdded = (AddProgramStateReset(&ResetViewInputState), true);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Operations of the tables at cursor mode 0.

namespace view_input_ops {

void EscapeAtModeZero(s_InputCall& call) {
    if (Tool* tool = ToolForEditMode(call.context.Tools(), call.view.EditMode()))
        tool->EscapeAtRest(call.context);
}

namespace {
void TrackAtClick(s_InputCall& call, const MenuList& menu) {
    const s_PixelPoint corner = call.view.ScreenTopLeft();
    const int id = call.view.TrackMenu(
        menu, {corner.x + call.pickDevice.x + 4, corner.y + call.pickDevice.y + 5});
    if (id != 0) call.view.RunCommand(id);
}
}  // namespace

void ShowViewMenu(s_InputCall& call) { TrackAtClick(call, ViewMenu(false)); }
void ShowViewMenuWithStage(s_InputCall& call) { TrackAtClick(call, ViewMenu(true)); }

void SelectWithMouse(s_InputCall& call) {
    // A click that selected something, or showed the candidates, never drags afterwards.
    const int found =
        SelectAtClick(call.context, call.pickDevice, call.raw.x, call.raw.y, call.in.shift);
    if (found >= 2) Press(call.context).armed = false;
    if (found >= 1) Press(call.context).consumed = true;
}

void FinishBand(s_InputCall& call) {
    FinishPickBand(call.context, true);
    Press(call.context).consumed = true;
}
void BandMove(s_InputCall& call) {
    RedrawPickBand(call.context, call.in.device.x, call.in.device.y);
}
void EndBand(s_InputCall& call) { EndPickBand(call.context); }
// Enter gives the one selected item the values of its tool bar; with more or none, nothing.
void SelectModeEnter(s_InputCall& call) {
    if (call.context.Selection().HasOneItem()) {
        call.modified = AssignNumberToSelection(call.context);
    } else {
        call.handled = false;
    }
}

// With nothing selected the tool tip describes the item under the cursor; with an
// interpolation point selected the "Long. Force" pane shows the value at the cursor.
void SelectModeMove(s_InputCall& call) {
    s_MoveOutputs* move = MoveOutputs(call.context);
    if (!move) return;
    const Cpp_SelectionList& current = call.context.Selection();
    if (current.IsEmpty()) {
        move->toolTip = HoverToolTip(call.context, call.snapped.x, call.snapped.y,
                                     CoordinateText(call.rounded));
        return;
    }
    const Cpp_Selection* first = current.GetNth(1);
    auto* set = first->IsInterpolationItem();
    const int kind = first->GetType();
    if (!set || SelectionKindHas(kind, selection_flags::kTriangle)) return;
    int code = 0;
    double value = 0;
    std::string text;
    if (GetInterpolationToolTipText(*set, call.rounded.x, call.rounded.y, text, code, value)) {
        move->longForce = true;
        move->longForceText = text;
    }
}

// With something selected the edit commands that fit it (nothing for a kind without them).
void SelectModeRight(s_InputCall& call) {
    if (call.context.Selection().IsEmpty()) {
        ShowViewMenu(call);
        return;
    }
    const MenuList menu = EditContextMenu(call.context.Selection());
    if (!menu.empty()) TrackAtClick(call, menu);
}

void RescalePointClick(s_InputCall& call) {
    Press(call.context).armed = false;
    Cpp_SelectionList& picks = GetPickList();
    picks.Clear();
    picks.SetAddMode(false);
    picks.SelectItemAtPoint(call.context.Mapping().Conversions(), call.context.DataSet(),
                            call.raw.x, call.raw.y, false, true, false);
    if (picks.Count() >= 2) {
        ShowSelectionMenu(call.context, call.pickDevice);
    } else if (const Cpp_Selection* picked = picks.GetNth(1)) {
        // The rescaled problem is a change of the data, marked and drawn as every other.
        if (PickedRescalePoint(call.context, *picked)) {
            call.redraw = true;
            if (ViewInputHost* view = call.context.View()) view->DataChanged(0);
        }
    }
}

void RescaleEscape(s_InputCall& call) {
    call.context.Tool<CoordinateRescaling>().ResetRescaling();
    EndPendingStep(call.context);
}

void RenumberClick(s_InputCall& call) {
    Press(call.context).armed = false;
    Press(call.context).consumed = true;
    RenumberLines& renumber = call.context.Tool<RenumberLines>();
    const int before = renumber.ClickedCount();
    if (renumber.OnClick(call.context.Cursor(), call.context.Mapping().Conversions(), call.raw,
                         call.context.Mapping().PickTolerance(), nullptr)) {
        call.view.InvalidateView();
        return;
    }
    // The number of the line just clicked, in a disc at the click.
    const int clicked = renumber.ClickedCount();
    if (clicked == before) return;
    const s_PixelPoint at = call.pickDevice;
    DrawOnOverlay(call.view, call.view.ClientRect(), [&](platform::DeviceContext& dc) {
        dc.SetRop2(platform::RasterOp::CopyPen);
        renumber.DrawNumbers(dc, at.x, at.y, clicked);
    });
}

void RenumberEscape(s_InputCall& call) {
    call.context.Tool<RenumberLines>().End(call.context.Cursor());
    call.redraw = true;
}

// The material tool: the material of the profile line at the point, in the dialog of one
// material for the current stage; the document changes only when that ends with OK.
void MaterialToolClick(s_InputCall& call) {
    Press(call.context).armed = false;
    Cpp_Kliven4DataSet* dataSet = call.context.DataSet();
    if (!dataSet) return;
    call.modified = EditMaterialAtPoint(*dataSet, call.raw.x, call.raw.y,
                                        call.context.Mapping().PixelsToWorldLength(1));
}

void CoordinateToolTip(s_InputCall& call) {
    if (s_MoveOutputs* move = MoveOutputs(call.context))
        move->toolTip = CoordinateText(call.rounded);
}
void SetMoveToolTip(const ToolContext& context, const std::string& text) {
    if (s_MoveOutputs* move = MoveOutputs(context)) move->toolTip = text;
}
void ConsumePress(const ToolContext& context, bool disarm) {
    s_PressRecord& press = Press(context);
    press.consumed = true;
    if (disarm) press.armed = false;
}

}  // namespace view_input_ops

// ---------------------------------------------------------------------------------------------
// The input functions.

const s_PressRecord& GetPressRecord(const ToolContext& context) { return Press(context); }
const s_PressRecord& GetPressRecord() { return GetPressRecord(ToolContext(GetViewWindow())); }

void ViewCornerMoved(const ToolContext& context, int dx, int dy) {
    s_PressRecord& press = Press(context);
    for (s_PixelPoint* p : {&press.press, &press.lastCursor}) {
        p->x -= dx;
        p->y -= dy;
    }
}
void ViewCornerMoved(int dx, int dy) { ViewCornerMoved(ToolContext(GetViewWindow()), dx, dy); }

void GetZoomAnchor(const ToolContext& context, int& x, int& y) {
    const s_PressRecord& press = Press(context);
    x = press.lastCursor.x;
    y = press.lastCursor.y;
}
void GetZoomAnchor(int& x, int& y) { GetZoomAnchor(ToolContext(GetViewWindow()), x, y); }

bool ViewLButtonDown(ViewInputHost& view, const s_ViewInput& in, bool& redraw) {
    redraw = false;
    ToolContext context(&view);
    s_PressRecord& press = Press(context);
    press.time = view.Milliseconds();
    press.press = press.lastCursor = in.device;
    press.buttonDown = true;
    press.consumed = false;
    press.armed = true;
    press.heldDrag = CursorModeNone;
    press.zoomCorner = false;

    s_InputCall call{view, context, in, {}, {}, {}, {}, "", redraw};
    ComputePressPoints(call);
    const int mode = context.CursorMode();
    const s_CursorModeRow* row = FindCursorModeRow(mode);
    if (!row) return false;
    const int boxes = MessageBoxesShown();
    if (row->cells[InputLeft].kind == e_InputCell::Default) {
        RunEditModeCell(call, &s_EditModeRow::left);
    } else {
        call.what = row->step;
        RunCell(call, row->cells[InputLeft]);
    }
    // A box the click opened took the button's release: the view will not see it, and the
    // next mouse move must not drag the selection from this press.
    if (MessageBoxesShown() != boxes) press.armed = false;
    press.zoomCorner = mode == CursorModeZoomWindow && context.CursorMode() == CursorModeZoomBox;
    EndSelectionDrag(context, mode, true, view.EditMode() == EditModeSelect);
    ShowPromptAtRestIfStepEnded(context, mode);
    return call.modified;
}

bool ViewLButtonUp(ViewInputHost& view, const s_ViewInput& in) {
    ToolContext context(&view);
    s_PressRecord& press = Press(context);
    const bool consumed = press.consumed;
    const int heldDrag = press.heldDrag;
    const bool zoomCorner = press.zoomCorner;
    press.buttonDown = false;
    press.armed = false;
    press.heldDrag = CursorModeNone;
    press.zoomCorner = false;
    // A drag the held press started, still under way, drops where the button is released, as
    // a click drops one started from a command.
    if (heldDrag != CursorModeNone && context.CursorMode() == heldDrag)
        return DropHeldDrag(context, in, heldDrag);
    // A zoom box dragged from its first corner zooms where the button is released, as the
    // second click would; released at the corner, the box waits for that click.
    if (zoomCorner && context.CursorMode() == CursorModeZoomBox &&
        ReleasedAwayFromZoomCorner(context, in))
        return DropHeldDrag(context, in, CursorModeZoomBox);
    if (consumed) return false;
    const int mode = context.CursorMode();
    Tool* tool = mode == CursorModeNone ? ToolForEditMode(context.Tools(), view.EditMode())
                                        : ToolForCursorMode(context.Tools(), mode);
    if (tool) tool->ButtonUp(context, mode, in);
    EndSelectionDrag(context, mode, true, view.EditMode() == EditModeSelect);
    ShowPromptAtRestIfStepEnded(context, mode);
    return false;
}

void ViewMouseMove(ViewInputHost& view, const s_ViewInput& in) {
    ToolContext context(&view);
    Press(context).lastCursor = in.device;
    bool redraw = false;
    s_InputCall call{view, context, in, in.device, {}, {}, {}, "", redraw};
    call.raw = context.Mapping().ToWorld(in.device);
    call.snapped = call.raw;
    // Ctrl forces the snap, except while an interpolation point is selected in select mode.
    const bool force = IsCtrlOverInterpolationPoint(context, in.control);
    if (context.Snapper().SnapMove(call.snapped, force))
        call.in.device = call.context.Mapping().ToDevice(call.snapped);
    view.ShowCursorPosition(call.snapped.x, call.snapped.y);
    call.rounded = Cpp_KlivenSettings::RoundPair(call.snapped.x, call.snapped.y);

    s_MoveOutputs outputs;
    s_MoveUnderWay& underWay = context.InputState().Part<s_MoveUnderWay>();
    underWay.outputs = &outputs;
    struct Restore {
        s_MoveUnderWay& underWay;
        ~Restore() { underWay.outputs = nullptr; }
    } restore{underWay};

    const int mode = context.CursorMode();
    const s_CursorModeRow* row = FindCursorModeRow(mode);
    if (row && row->cells[InputMove].kind != e_InputCell::Default) {
        call.what = row->step;
        RunCell(call, row->cells[InputMove]);
    } else {
        const Tool* tool = ToolForEditMode(context.Tools(), view.EditMode());
        if (tool && tool->ShowsCoordinates()) outputs.toolTip = CoordinateText(call.rounded);
        RunEditModeCell(call, &s_EditModeRow::move);
        if (!tool || tool->DragsFromRest()) DragCheck(call);
    }
    view.SetLongForceText(outputs.longForce, outputs.longForceText);
    view.SetToolTip(outputs.toolTip);
}

bool MouseWheelEdit(ViewInputHost& view, int delta, bool shift, bool control) {
    ToolContext context(&view);
    const int mode = context.CursorMode();
    if (mode == CursorModePickBand) {
        ChangePickBandWidth(context, delta > 0);
        return true;
    }
    // The step under way first, then the item selected, then the tool at rest.
    if (Tool* owner = ToolForCursorMode(context.Tools(), mode))
        if (std::optional<bool> taken = owner->Wheel(context, mode, delta, shift, control))
            return *taken;
    if (!view.WheelEditingOn()) return false;
    if (WheelEditSelection(context, delta, control)) return true;
    if (mode != CursorModeNone) return false;
    Tool* tool = ToolForEditMode(context.Tools(), view.EditMode());
    if (!tool) return false;
    return tool->Wheel(context, mode, delta, shift, control).value_or(false);
}

bool ViewMouseWheel(ViewInputHost& view, const s_ViewInput& in) {
    const int delta = in.wheelSteps * 120;
    if (MouseWheelEdit(view, delta, in.shift, in.control)) return true;
    if (!in.control) {
        const bool scrolled = in.shift ? view.ScrollView(delta >= 0 ? 1 : -1, 0)
                                       : view.ScrollView(0, delta > 0 ? 1 : -1);
        if (scrolled) view.UpdateView();
        return scrolled;
    }
    Cpp_Graphics::ZoomAtPixel(delta > 0, in.device.x, in.device.y);
    view.InvalidateView();
    view.UpdateView();
    return true;
}

bool ViewRButtonDown(ViewInputHost& view, const s_ViewInput& in, bool& redraw) {
    redraw = false;
    ToolContext context(&view);
    s_InputCall call{view, context, in, in.device, {}, {}, {}, "", redraw};
    call.raw = call.snapped = call.rounded = context.Mapping().ToWorld(in.device);
    const int mode = context.CursorMode();
    const s_CursorModeRow* row = FindCursorModeRow(mode);
    if (!row) return false;
    if (row->cells[InputRight].kind == e_InputCell::Default) {
        RunEditModeCell(call, &s_EditModeRow::right);
        call.handled = true;
    } else {
        call.what = row->step;
        RunCell(call, row->cells[InputRight]);
    }
    ShowPromptAtRestIfStepEnded(context, mode);
    return call.handled;
}

void ViewKeyDown(ViewInputHost& view, int key, bool shift, bool& redraw) {
    redraw = false;
    switch (key) {
    case ViewKeyBackspace: BackspaceKey(view); break;
    case ViewKeyEnter: EnterKey(view, redraw); break;
    case ViewKeyEscape: EscapeKey(view, shift, redraw); break;
    case ViewKeyArrowLeft:
    case ViewKeyArrowUp:
    case ViewKeyArrowRight:
    case ViewKeyArrowDown: ArrowKey(view, key); break;
    case ViewKeyDelete: DeleteKey(view); break;
    default: break;
    }
}

bool EnterKey(ViewInputHost& view, bool& redraw) {
    redraw = false;
    ToolContext context(&view);
    s_InputCall call{view, context, {}, {}, {}, {}, {}, "", redraw};
    const int mode = context.CursorMode();
    const s_CursorModeRow* row = FindCursorModeRow(mode);
    if (!row || row->cells[InputEnter].kind == e_InputCell::Default) {
        RunEditModeCell(call, &s_EditModeRow::enter);
    } else {
        call.what = row->step;
        RunCell(call, row->cells[InputEnter]);
    }
    EndSelectionDrag(context, mode, true, view.EditMode() == EditModeSelect);
    ShowPromptAtRestIfStepEnded(context, mode);
    return call.handled;
}

bool EscapeKey(ViewInputHost& view, bool shift, bool& redraw) {
    redraw = false;
    ToolContext context(&view);
    s_InputCall call{view, context, {}, {}, {}, {}, {}, "", redraw};
    call.in.shift = shift;
    const int mode = context.CursorMode();
    const s_CursorModeRow* row = FindCursorModeRow(mode);
    if (!row) return false;
    call.what = row->step;
    RunCell(call, row->cells[InputEscape]);
    // The tool tip of the step does not outlive it.
    if (mode != CursorModeNone) view.SetToolTip("");
    EndSelectionDrag(context, mode, false, view.EditMode() == EditModeSelect);
    // A step that Escape ended leaves the view at rest whatever the step showed: its prompt goes
    // and the status line says the tool's own.
    ShowPromptAtRestIfStepEnded(context, mode);
    const bool navigation = mode >= CursorModeZoomWindow && mode <= CursorModeZoomOut;
    // A step of an item ended: the bar of the last selected item, or none.
    if (mode != CursorModeNone && !navigation && view.EditMode() == EditModeSelect &&
        context.Selection().IsEmpty())
        view.HideCurrentToolBar();
    return call.handled;
}

bool BackspaceKey(ViewInputHost& view) {
    bool redraw = false;
    ToolContext context(&view);
    s_InputCall call{view, context, {}, {}, {}, {}, {}, "", redraw};
    const int mode = context.CursorMode();
    const s_CursorModeRow* row = FindCursorModeRow(mode);
    if (!row) return false;
    call.what = row->step;
    RunCell(call, row->cells[InputBackspace]);
    ShowPromptAtRestIfStepEnded(context, mode);
    return call.handled;
}

bool DeleteKey(ViewInputHost& view) {
    ToolContext context(&view);
    const int mode = context.CursorMode();
    if (mode >= CursorModeZoomWindow && mode <= CursorModeZoomOut) return true;
    // The step under way, then the tool of the edit mode (the selection's Delete).
    Tool* owner = ToolForCursorMode(context.Tools(), mode);
    if (owner)
        if (std::optional<bool> taken = owner->Delete(context, mode)) return *taken;
    // The generic line entry takes the last entered point back, as Shift+Escape does.
    if (mode == CursorModeLineEntry)
        if (LineEntry* entry = RunningLineEntry(context)) entry->UndoLastEnteredPoint();
    Tool* tool = ToolForEditMode(context.Tools(), view.EditMode());
    if (!tool || tool == owner) return false;
    return tool->Delete(context, mode).value_or(false);
}

bool ArrowKey(ViewInputHost& view, int key) {
    NudgeKey(ToolContext(&view), key);
    return true;
}

bool IsAltDown(const ToolContext& context) { return context.Services().Keyboard().AltDown(); }
bool IsAltDown() { return platform::Services().Keyboard().AltDown(); }

void ResetViewInputState() {
    ProgramViewInputState().Reset<s_PressRecord>();
    ResetViewNavigationState();
    ResetViewSelectionState();
}

ViewInputState& ProgramViewInputState() {
    static ViewInputState state;
    return state;
}
