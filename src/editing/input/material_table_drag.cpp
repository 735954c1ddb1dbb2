#include "editing/input/material_table_drag.h"

#include "core/cursor_mode.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/tool.h"
#include "editing/input/view_navigation.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "graphics/graphics.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "model/program_state.h"
#include "profile/material_properties.h"
#include "profile/material_table_layout.h"
#include "registry/view_preparations.h"

namespace {

bool g_tableDragging = false;
Cpp_MaterialTableDrag g_tableDrag;

const bool g_materialTableDragResetAdded = (AddProgramStateReset([] {
                                                g_tableDragging = false;
                                                g_tableDrag = {};
                                            }),
                                            true);

// The table of the first selected item while its drag is under way.
Cpp_MaterialTableLayout* DraggedTable(const Cpp_SelectionList& list) {
    if (!g_tableDragging || GetCursorMode() != CursorModeMaterialTableDrag) return nullptr;
    const Cpp_Selection* first = list.GetNth(1);
    if (!first || !list.IsLive(first)) return nullptr;
    return MaterialTableOf(*first);
}

// Draws on the whole view (the outline may go anywhere in it).
template <typename Draw>
void OnWholeView(ViewInputHost& view, Draw&& draw) {
    DrawOnOverlay(view, view.ClientRect(), std::forward<Draw>(draw));
}

void DrawTableDragFeedback(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    platform::DeviceContext& dc = rc.Dc();
    if (DraggedTable(GetCurrentSelection())) g_tableDrag.DrawOutline(dc);
}

}  // namespace

void Cpp_MaterialTableDrag::Begin(const Cpp_MaterialTableLayout& table, int cursorX, int cursorY) {
    const platform::DevicePoint corner = Cpp_Graphics::WorldToPixel(table.Left(), table.Bottom());
    SetGrabOffset(corner.x - cursorX, corner.y - cursorY);
    PlaceOutline(table, corner.x, corner.y);
}

void Cpp_MaterialTableDrag::PlaceOutline(const Cpp_MaterialTableLayout& table, int left,
                                         int bottom) {
    outline_.left = left;
    outline_.bottom = bottom;
    outline_.right = left + Cpp_Graphics::WorldLengthToPixelsX(table.Width());
    outline_.top = bottom - Cpp_Graphics::WorldLengthToPixelsY(table.Height());
}

void Cpp_MaterialTableDrag::DrawOutline(platform::DeviceContext& dc) const {
    platform::Pen pen;
    pen.style = platform::PenStyle::Solid;
    pen.width = 1;
    pen.color = platform::MakeRgb(0, 255, 0);
    const platform::Pen oldPen = dc.SetPen(pen);
    const platform::RasterOp oldRop = dc.SetRop2(platform::RasterOp::XorPen);
    dc.Polyline({{outline_.left, outline_.top},
                 {outline_.right, outline_.top},
                 {outline_.right, outline_.bottom},
                 {outline_.left, outline_.bottom},
                 {outline_.left, outline_.top}});
    dc.SetRop2(oldRop);
    dc.SetPen(oldPen);
}

void Cpp_MaterialTableDrag::Move(platform::DeviceContext& dc, const Cpp_MaterialTableLayout& table,
                                 int cursorX, int cursorY) {
    DrawOutline(dc);
    PlaceOutline(table, grabX_ + cursorX, grabY_ + cursorY);
    DrawOutline(dc);
}

void Cpp_MaterialTableDrag::End(platform::DeviceContext& dc, Cpp_MaterialTableLayout& table,
                                int cursorX, int cursorY) const {
    DrawOutline(dc);
    double x = 0.0, y = 0.0;
    Cpp_Graphics::PixelToWorldPoint(cursorX + grabX_, cursorY + grabY_, x, y);
    table.AnchorAt(x, y);
}

Cpp_MaterialTableLayout* MaterialTableOf(const Cpp_Selection& item) {
    const s_SelectionKindRow* row = FindSelectionKind(item.GetType());
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!row || row->family != e_SelectionFamily::MaterialTable || !ds) return nullptr;
    if (item.GetStage() != 1 && item.GetStage() != 2) return nullptr;
    return &ds->MaterialData().TableLayout(item.GetStage());
}

bool StartMaterialTableDrag(ViewInputHost* view, const Cpp_Selection& item, int x, int y) {
    Cpp_MaterialTableLayout* table = MaterialTableOf(item);
    if (!table || !item.GetDataSet()->MaterialData().GetShowTable(item.GetStage())) return false;
    g_tableDrag.Begin(*table, x, y);
    g_tableDragging = true;
    SetCursorMode(CursorModeMaterialTableDrag);
    ShowPrompt("Drag the material property table to its new place - Escape leaves it where it "
               "was.");
    if (view) OnWholeView(*view, [&](platform::DeviceContext& dc) { g_tableDrag.DrawOutline(dc); });
    return true;
}

void CancelMaterialTableDrag(const ToolContext& context) {
    const bool dragged = DraggedTable(context.Selection()) != nullptr;
    const bool wasDragging = g_tableDragging;
    g_tableDragging = false;
    if (GetCursorMode() == CursorModeMaterialTableDrag) ResetCursorMode();
    // The drag's prompt over the status line goes with it.
    if (wasDragging) ClearPromptBar();
    if (!dragged) return;
    if (ViewInputHost* view = context.View())
        OnWholeView(*view, [&](platform::DeviceContext& dc) { g_tableDrag.DrawOutline(dc); });
}

void RegisterMaterialTableDragDrawing() {
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawTableDragFeedback);
}

namespace view_input_ops {

void MaterialTableDragMove(s_InputCall& c) {
    Cpp_MaterialTableLayout* table = DraggedTable(c.context.Selection());
    if (!table) return;
    OnWholeView(c.view, [&](platform::DeviceContext& dc) {
        g_tableDrag.Move(dc, *table, c.in.device.x, c.in.device.y);
    });
}

void MaterialTableDrop(s_InputCall& c) {
    Cpp_MaterialTableLayout* table = DraggedTable(c.context.Selection());
    if (!table) {
        // The selection no longer names the table: the step ends where it is.
        CancelMaterialTableDrag(c.context);
        return;
    }
    const bool wasAnchored = table->IsAnchored();
    const Cpp_MaterialTableLayout::s_Point before = table->Anchor();
    OnWholeView(c.view, [&](platform::DeviceContext& dc) {
        g_tableDrag.End(dc, *table, c.in.device.x, c.in.device.y);
    });
    g_tableDragging = false;
    ResetCursorMode();
    ClearPromptBar();
    c.view.InvalidateView();
    c.modified = !wasAnchored || !(table->Anchor() == before);
}

void MaterialTableDragEscape(s_InputCall& c) { CancelMaterialTableDrag(c.context); }

}  // namespace view_input_ops
