/*
 * Sets the shift angle of one point of a noncircular surface, by a click, by a picked segment or
 * directly by a command. A step starts in BeginStep, which fills the shared shift state; the
 * methods that follow read the point from it, and End clears it, puts the cursor mode back to none
 * and restores the prompt. The arrow is drawn in XOR, so a second pass at the same cursor erases
 * it, and shift.arrow tells whether the step shows one. The commands at the end act on the first
 * selected item.
 */
#include "editing/input/shift_direction_tool.h"

#include "analysis/noncircular_shear_surface.h"
#include "core/cursor_mode.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_input.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_overlay.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "graphics/graphics.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "graphics/vector_arrow.h"
#include "model/program_state.h"
#include "registry/view_preparations.h"

#include <cmath>
#include <numbers>

namespace {

// The painting of the program's view.
void DrawShiftFeedback(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    FindTool<ShiftDirectionTool>(AllTools()).RepaintArrow(rc.Dc());
}

// The program's own tool starts each test and each new program state afresh.
void ResetProgramShiftDirectionTool() {
    FindTool<ShiftDirectionTool>(AllTools()).shift = ShiftDirectionTool::s_ShiftState{};
}
const bool g_shiftDirectionToolResetAdded =
    (AddProgramStateReset(&ResetProgramShiftDirectionTool), true);

}  // namespace

Cpp_NoncircularShearSurfacePoint* ShiftDirectionTool::Point() const {
    // Checked at each use, since the number of points can change between the start of the step and
    // the click; with 5 points, indexes 0 to 4 pass.
    if (!shift.surface || shift.index < 0 || shift.index >= shift.surface->NumberOfPoints())
        return nullptr;
    return &shift.surface->Points()[shift.index];
}

void ShiftDirectionTool::ArrowOn(platform::DeviceContext& dc) const {
    const Cpp_NoncircularShearSurfacePoint* p = Point();
    if (!p) return;
    // XOR with white inverts the colour bits: 0x123456 becomes 0xEDCBA9, and a second pass gives
    // 0x123456 back.
    const platform::Pen white{platform::PenStyle::Solid, 1, platform::MakeRgb(255, 255, 255)};
    const platform::Brush fill{platform::BrushKind::Solid, platform::MakeRgb(255, 255, 255)};
    const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::XorPen);
    const RenderContext view = RenderContext::Conversions(*shift.mapping);
    Cpp_Vector::DrawRubberBand(view.XToPixel(p->X()), view.YToPixel(p->Y()), shift.cursor.x,
                               shift.cursor.y, dc, white, white, fill);
    dc.SetRop2(oldOp);
}

// The arrow drawn in XOR over the view, or erased (none without a view).
void ShiftDirectionTool::Arrow() const {
    if (shift.arrow)
        view_overlay::OnWholeView(shift.view, [this](platform::DeviceContext& dc) { ArrowOn(dc); });
}

void ShiftDirectionTool::BeginStep(const ToolContext& context, Cpp_NoncircularShearSurface* surface,
                                   int index, s_PixelPoint cursor) {
    // The values follow the member order of s_ShiftState. The context is copied because the step
    // outlives the command that started it, while view, mapping and cursor mode are kept as
    // addresses and must live until End.
    shift = s_ShiftState{surface,
                         index,
                         false,
                         cursor,
                         context.View(),
                         &context.Mapping().View(),
                         &context.Cursor(),
                         std::make_shared<const ToolContext>(context)};
}

void ShiftDirectionTool::End() {
    // Both are taken out first, as the reset below would lose them. With no step running they are
    // null, and just the prompt and the tool tip are cleared.
    CursorModeState* const modes = shift.modes;
    const std::shared_ptr<const ToolContext> context = std::move(shift.context);
    shift = s_ShiftState{};
    if (modes) modes->Set(CursorModeNone);
    if (context) {
        ShowPromptAtRest(*context);
    } else {
        ClearPromptBar();
        ClearToolTip();
    }
}

bool ShiftDirectionTool::StartDirectionTool(const ToolContext& context,
                                            Cpp_NoncircularShearSurface* surface, int index, int px,
                                            int py) {
    BeginStep(context, surface, index, {px, py});
    // Point() reads the state, so the index can be checked only after BeginStep; a bad one is
    // undone before the cursor mode changes.
    if (!Point()) {
        shift = s_ShiftState{};
        return false;
    }
    shift.arrow = true;
    Arrow();
    context.SetCursorMode(CursorModeShiftDirection);
    SetStatusTextFromId(true, 1403);
    return true;
}

void ShiftDirectionTool::ShiftToolMouseMove(int px, int py) {
    if (!shift.arrow) return;
    // The old arrow is erased while shift.cursor still holds its end; moving the cursor first
    // would leave it on the view.
    Arrow();
    shift.cursor = {px, py};
    Arrow();
}

bool ShiftDirectionTool::DirectionToolClick(double x, double y) {
    Cpp_NoncircularShearSurfacePoint* p = Point();
    if (!p || !shift.arrow) return false;
    // Erased before End, which clears the point and the cursor that the erasing pass needs.
    Arrow();
    // From a point at (10, 5), a click at (10, 8) gives atan2(3, 0), 90 degrees, and one at (7, 5)
    // gives 180.
    p->SetShiftAngle(std::atan2(y - p->Y(), x - p->X()) * 180.0 / std::numbers::pi, true, false);
    End();
    return true;
}

void ShiftDirectionTool::CancelDirectionTool() {
    Arrow();
    End();
}

bool ShiftDirectionTool::StartParallelToLine(const ToolContext& context,
                                             Cpp_NoncircularShearSurface* surface, int index) {
    BeginStep(context, surface, index, {});
    if (!Point()) {
        shift = s_ShiftState{};
        return false;
    }
    context.SetCursorMode(CursorModeShiftParallelToLine);
    ShowPromptResource(1405);
    SetToolTipFromId(1405);
    return true;
}

bool ShiftDirectionTool::SetMoveDirectionFromPickedSegment(const Cpp_Selection& picked) {
    if (!SelectionKindHas(picked.GetType(), selection_flags::kLineSegment)) return false;
    s_tagTypePointXY a, b;
    if (!picked.GetSegmentPoints(a, b)) return false;
    // The order of the segment's ends decides the direction: (0, 0) to (4, 4) gives 45 degrees,
    // the same segment reversed gives -135.
    return FinishMoveableSetting(std::atan2(b.y - a.y, b.x - a.x) * 180.0 / std::numbers::pi);
}

bool ShiftDirectionTool::FinishMoveableSetting(double angleDegrees) {
    Cpp_NoncircularShearSurfacePoint* p = Point();
    if (!p) return false;
    p->SetShiftAngle(angleDegrees, true, false);
    End();
    return true;
}

void ShiftDirectionTool::CancelShiftTool() { End(); }

void ShiftDirectionTool::RepaintArrow(platform::DeviceContext& dc) const {
    // A full paint has covered the old arrow, so a single XOR pass draws it again instead of
    // erasing it.
    if (shift.arrow && shift.modes && shift.modes->Mode() == CursorModeShiftDirection) ArrowOn(dc);
}

void RegisterShiftDirectionDrawing() {
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawShiftFeedback);
}

namespace {

// The surface and point index of the first selected item when it is a noncircular point.
Cpp_NoncircularShearSurface* SelectedPoint(const Cpp_SelectionList& selection, int& index) {
    const Cpp_Selection* first = selection.GetNth(1);
    if (!first || first->GetType() != SEL_NONCIRCULAR_POINT) return nullptr;
    return selection_edit::NoncircularOf(*first, index);
}

}  // namespace

bool SetSelectedPointConstraint(const ToolContext& context, bool moveable, bool directionComputed) {
    int index = 0;
    Cpp_NoncircularShearSurface* surface = SelectedPoint(context.Selection(), index);
    if (!surface) return false;
    // The point changes even when no noncircular bar is active and there is no view; these are
    // just told afterwards.
    surface->Points()[static_cast<std::size_t>(index)].SetShiftAngle(0.0, moveable,
                                                                     directionComputed);
    if (CmDialogBarNoncircularTool* bar = ActiveNoncircularBar(context.Bars()))
        bar->SetPointFixity(moveable, directionComputed, 0.0);
    if (ViewInputHost* view = context.View()) {
        view->DataChanged(9);
        view->InvalidateView();
    }
    return true;
}

bool SetMoveableDirection(const ToolContext& context) {
    int index = 0;
    Cpp_NoncircularShearSurface* surface = SelectedPoint(context.Selection(), index);
    int x = 0, y = 0;
    GetZoomAnchor(context, x, y);
    // A null surface stops the expression before the tool is touched, so a step already running
    // keeps its state.
    return surface &&
           context.Tool<ShiftDirectionTool>().StartDirectionTool(context, surface, index, x, y);
}

bool SetMoveableParallelToLine(const ToolContext& context) {
    int index = 0;
    Cpp_NoncircularShearSurface* surface = SelectedPoint(context.Selection(), index);
    return surface &&
           context.Tool<ShiftDirectionTool>().StartParallelToLine(context, surface, index);
}
