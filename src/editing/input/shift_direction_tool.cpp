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

struct s_ShiftToolState {
    Cpp_NoncircularShearSurface* surface = nullptr;
    int index = -1;
    bool arrow = false;  // the direction tool's arrow is shown
    s_PixelPoint cursor;
};
s_ShiftToolState g_shift;

Cpp_NoncircularShearSurfacePoint* Point() {
    if (!g_shift.surface || g_shift.index < 0 || g_shift.index >= g_shift.surface->NumberOfPoints())
        return nullptr;
    return &g_shift.surface->Points()[g_shift.index];
}

void ArrowOn(platform::DeviceContext& dc) {
    const Cpp_NoncircularShearSurfacePoint* p = Point();
    if (!p) return;
    const platform::Pen white{platform::PenStyle::Solid, 1, platform::MakeRgb(255, 255, 255)};
    const platform::Brush fill{platform::BrushKind::Solid, platform::MakeRgb(255, 255, 255)};
    const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::XorPen);
    Cpp_Vector::DrawRubberBand(Cpp_Graphics::XToPixel(p->X()), Cpp_Graphics::YToPixel(p->Y()),
                               g_shift.cursor.x, g_shift.cursor.y, dc, white, white, fill);
    dc.SetRop2(oldOp);
}
// The arrow drawn in XOR over the view, or erased (none without a view).
void Arrow(ViewInputHost* view) {
    if (g_shift.arrow) view_overlay::OnWholeView(view, ArrowOn);
}

void End() {
    g_shift = s_ShiftToolState{};
    SetCursorMode(CursorModeNone);
    ClearPromptBar();
    ClearToolTip();
    SetToolPrompt(true, EditModeSelect, {});
}

void DrawShiftFeedback(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    platform::DeviceContext& dc = rc.Dc();
    Cpp_ShiftDirectionTool::Repaint(dc);
}

const bool g_shiftDirectionToolResetAdded =
    (AddProgramStateReset(&Cpp_ShiftDirectionTool::Reset), true);

}  // namespace

bool Cpp_ShiftDirectionTool::StartDirectionTool(ViewInputHost* view,
                                                Cpp_NoncircularShearSurface* surface, int index,
                                                int px, int py) {
    g_shift = s_ShiftToolState{surface, index, false, {px, py}};
    if (!Point()) {
        g_shift = s_ShiftToolState{};
        return false;
    }
    g_shift.arrow = true;
    Arrow(view);
    SetCursorMode(CursorModeShiftDirection);
    SetStatusTextFromId(true, 1403);
    return true;
}

void Cpp_ShiftDirectionTool::ShiftToolMouseMove(ViewInputHost* view, int px, int py) {
    if (!g_shift.arrow) return;
    Arrow(view);
    g_shift.cursor = {px, py};
    Arrow(view);
}

bool Cpp_ShiftDirectionTool::DirectionToolClick(ViewInputHost* view, double x, double y) {
    Cpp_NoncircularShearSurfacePoint* p = Point();
    if (!p || !g_shift.arrow) return false;
    Arrow(view);
    p->SetShiftAngle(std::atan2(y - p->Y(), x - p->X()) * 180.0 / std::numbers::pi, true, false);
    End();
    return true;
}

void Cpp_ShiftDirectionTool::CancelDirectionTool(ViewInputHost* view) {
    Arrow(view);
    End();
}

bool Cpp_ShiftDirectionTool::StartParallelToLine(Cpp_NoncircularShearSurface* surface, int index) {
    g_shift = s_ShiftToolState{surface, index, false, {}};
    if (!Point()) {
        g_shift = s_ShiftToolState{};
        return false;
    }
    SetCursorMode(CursorModeShiftParallelToLine);
    ShowPromptResource(1405);
    SetToolTipFromId(1405);
    return true;
}

bool Cpp_ShiftDirectionTool::SetMoveDirectionFromPickedSegment(const Cpp_Selection& picked) {
    if (!SelectionKindHas(picked.GetType(), selection_flags::kLineSegment)) return false;
    s_tagTypePointXY a, b;
    if (!picked.GetSegmentPoints(a, b)) return false;
    return FinishMoveableSetting(std::atan2(b.y - a.y, b.x - a.x) * 180.0 / std::numbers::pi);
}

bool Cpp_ShiftDirectionTool::FinishMoveableSetting(double angleDegrees) {
    Cpp_NoncircularShearSurfacePoint* p = Point();
    if (!p) return false;
    p->SetShiftAngle(angleDegrees, true, false);
    End();
    return true;
}

void Cpp_ShiftDirectionTool::CancelShiftTool() { End(); }

void Cpp_ShiftDirectionTool::Repaint(platform::DeviceContext& dc) {
    if (g_shift.arrow && GetCursorMode() == CursorModeShiftDirection) ArrowOn(dc);
}

void Cpp_ShiftDirectionTool::RegisterDrawing() {
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawShiftFeedback);
}

void Cpp_ShiftDirectionTool::Reset() { g_shift = s_ShiftToolState{}; }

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
    GetZoomAnchor(x, y);
    return surface &&
           Cpp_ShiftDirectionTool::StartDirectionTool(context.View(), surface, index, x, y);
}

bool SetMoveableParallelToLine(const ToolContext& context) {
    int index = 0;
    Cpp_NoncircularShearSurface* surface = SelectedPoint(context.Selection(), index);
    return surface && Cpp_ShiftDirectionTool::StartParallelToLine(surface, index);
}
