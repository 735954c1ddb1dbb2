/*
 * Lets the user drag a material property table across the view and drops it at a new anchor point.
 * StartMaterialTableDrag records where the cursor grabbed the table, sets the cursor mode and
 * draws an XOR outline; a move erases and redraws it, and a drop or cancel erases it. The flag and
 * outline live in the view's input state, and the handlers find the table through DraggedTable,
 * which answers null once the flag, cursor mode or selection no longer fits.
 */
#include "editing/input/material_table_drag.h"

#include "core/cursor_mode.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/tool.h"
#include "editing/input/view_input_state.h"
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

// The drag of the view's input: whether one is under way, and its outline.
struct s_TableDrag {
    bool dragging = false;
    Cpp_MaterialTableDrag drag;
};
s_TableDrag& TableDrag(const ToolContext& context) {
    return context.InputState().Part<s_TableDrag>();
}

// The comma expression runs the registration during static initialization and gives the constant
// its value; a program state reset then ends a drag too.
const bool g_materialTableDragResetAdded =
    (AddProgramStateReset([] { ProgramViewInputState().Reset<s_TableDrag>(); }), true);

// The table of the context's first selected item while its drag is under way.
Cpp_MaterialTableLayout* DraggedTable(const ToolContext& context) {
    // Flag and cursor mode must agree: if something else has changed the cursor mode, the drag
    // counts as over even though the flag is still set.
    if (!TableDrag(context).dragging || context.CursorMode() != CursorModeMaterialTableDrag)
        return nullptr;
    const Cpp_SelectionList& list = context.Selection();
    const Cpp_Selection* first = list.GetNth(1);
    if (!first || !list.IsLive(first)) return nullptr;
    return MaterialTableOf(*first);
}

// Draws on the whole view (the outline may go anywhere in it).
template <typename Draw>
void OnWholeView(ViewInputHost& view, Draw&& draw) {
    DrawOnOverlay(view, view.ClientRect(), std::forward<Draw>(draw));
}

// The painting of the program's view.
void DrawTableDragFeedback(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    platform::DeviceContext& dc = rc.Dc();
    const ToolContext context(GetViewWindow());
    // The repaint has wiped the outline, so a single XOR draw brings it back and the next move has
    // something to erase.
    if (DraggedTable(context)) TableDrag(context).drag.DrawOutline(dc);
}

}  // namespace

// The offset runs from the cursor to the lower-left corner: with the corner at pixel (100, 400)
// and the cursor at (130, 380) it is (-30, 20), and a cursor at (230, 300) later puts the corner
// at (200, 320).
void Cpp_MaterialTableDrag::Begin(const RenderContext& conversions,
                                  const Cpp_MaterialTableLayout& table, int cursorX, int cursorY) {
    const platform::DevicePoint corner = conversions.WorldToPixel(table.Left(), table.Bottom());
    SetGrabOffset(corner.x - cursorX, corner.y - cursorY);
    PlaceOutline(conversions, table, corner.x, corner.y);
}

void Cpp_MaterialTableDrag::PlaceOutline(const RenderContext& conversions,
                                         const Cpp_MaterialTableLayout& table, int left,
                                         int bottom) {
    outline_.left = left;
    outline_.bottom = bottom;
    outline_.right = left + conversions.WorldLengthToPixelsX(table.Width());
    // Device y grows downward, so the top is the bottom minus the height: bottom 400 and a height
    // of 150 pixels give top 250.
    outline_.top = bottom - conversions.WorldLengthToPixelsY(table.Height());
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

void Cpp_MaterialTableDrag::Move(const RenderContext& conversions, platform::DeviceContext& dc,
                                 const Cpp_MaterialTableLayout& table, int cursorX, int cursorY) {
    // Erasing has to come first, while outline_ still holds the pixels last drawn; after
    // PlaceOutline the old outline could no longer be removed.
    DrawOutline(dc);
    PlaceOutline(conversions, table, grabX_ + cursorX, grabY_ + cursorY);
    DrawOutline(dc);
}

void Cpp_MaterialTableDrag::End(const RenderContext& conversions, platform::DeviceContext& dc,
                                Cpp_MaterialTableLayout& table, int cursorX, int cursorY) const {
    DrawOutline(dc);
    double x = 0.0, y = 0.0;
    // The grab offset is applied before the conversion, so the anchor is the lower-left corner and
    // not the cursor.
    conversions.PixelToWorldPoint(cursorX + grabX_, cursorY + grabY_, x, y);
    table.AnchorAt(x, y);
}

Cpp_MaterialTableLayout* MaterialTableOf(const Cpp_Selection& item) {
    const s_SelectionKindRow* row = FindSelectionKind(item.GetType());
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!row || row->family != e_SelectionFamily::MaterialTable || !ds) return nullptr;
    if (item.GetStage() != 1 && item.GetStage() != 2) return nullptr;
    return &ds->MaterialData().TableLayout(item.GetStage());
}

bool StartMaterialTableDrag(const ToolContext& context, const Cpp_Selection& item, int x, int y) {
    Cpp_MaterialTableLayout* table = MaterialTableOf(item);
    // A non-null table means MaterialTableOf has already found a data set, so GetDataSet needs no
    // test here.
    if (!table || !item.GetDataSet()->MaterialData().GetShowTable(item.GetStage())) return false;
    s_TableDrag& tableDrag = TableDrag(context);
    tableDrag.drag.Begin(context.Mapping().Conversions(), *table, x, y);
    tableDrag.dragging = true;
    context.SetCursorMode(CursorModeMaterialTableDrag);
    ShowPrompt("Drag the material property table to its new place - Escape leaves it where it "
               "was.");
    if (ViewInputHost* view = context.View())
        OnWholeView(*view, [&](platform::DeviceContext& dc) { tableDrag.drag.DrawOutline(dc); });
    return true;
}

void CancelMaterialTableDrag(const ToolContext& context) {
    // Asked before the flag and the cursor mode are reset, since DraggedTable reads both and would
    // answer null afterwards.
    const bool dragged = DraggedTable(context) != nullptr;
    s_TableDrag& tableDrag = TableDrag(context);
    const bool wasDragging = tableDrag.dragging;
    tableDrag.dragging = false;
    if (context.CursorMode() == CursorModeMaterialTableDrag) context.Cursor().Reset();
    // The drag's prompt over the status line goes with it.
    if (wasDragging) ClearPromptBar();
    if (!dragged) return;
    if (ViewInputHost* view = context.View())
        OnWholeView(*view, [&](platform::DeviceContext& dc) { tableDrag.drag.DrawOutline(dc); });
}

void RegisterMaterialTableDragDrawing() {
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawTableDragFeedback);
}

namespace view_input_ops {

void MaterialTableDragMove(s_InputCall& c) {
    Cpp_MaterialTableLayout* table = DraggedTable(c.context);
    if (!table) return;
    OnWholeView(c.view, [&](platform::DeviceContext& dc) {
        TableDrag(c.context).drag.Move(c.context.Mapping().Conversions(), dc, *table, c.in.device.x,
                                       c.in.device.y);
    });
}

void MaterialTableDrop(s_InputCall& c) {
    Cpp_MaterialTableLayout* table = DraggedTable(c.context);
    if (!table) {
        // The selection no longer names the table: the step ends where it is.
        CancelMaterialTableDrag(c.context);
        return;
    }
    // Both are read before End anchors the table, for the comparison that sets modified.
    const bool wasAnchored = table->IsAnchored();
    const Cpp_MaterialTableLayout::s_Point before = table->Anchor();
    s_TableDrag& tableDrag = TableDrag(c.context);
    OnWholeView(c.view, [&](platform::DeviceContext& dc) {
        tableDrag.drag.End(c.context.Mapping().Conversions(), dc, *table, c.in.device.x,
                           c.in.device.y);
    });
    // The flag goes down before the repaint is requested, so DrawTableDragFeedback does not draw
    // the outline again.
    tableDrag.dragging = false;
    c.context.Cursor().Reset();
    ClearPromptBar();
    c.view.InvalidateView();
    // A first anchoring counts as a change even if the anchor's coordinates come out the same;
    // otherwise only a different anchor does.
    c.modified = !wasAnchored || !(table->Anchor() == before);
}

void MaterialTableDragEscape(s_InputCall& c) { CancelMaterialTableDrag(c.context); }

}  // namespace view_input_ops
