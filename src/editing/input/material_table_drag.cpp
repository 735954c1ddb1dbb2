#include "editing/input/material_table_drag.h"

#include "core/cursor_mode.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/tool.h"
#include "editing/input/view_navigation.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "model/program_state.h"
#include "profile/material_properties.h"
#include "registry/view_preparations.h"

#include <cstdint>

namespace {

bool g_tableDragging = false;

const bool g_materialTableDragResetAdded =
    (AddProgramStateReset([] { g_tableDragging = false; }), true);

std::uint32_t Packed(int x, int y) {
    return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) << 16) |
           static_cast<std::uint16_t>(y);
}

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
    if (const Cpp_MaterialTableLayout* table = DraggedTable(GetCurrentSelection()))
        table->DrawDragOutline(dc);
}

}  // namespace

Cpp_MaterialTableLayout* MaterialTableOf(const Cpp_Selection& item) {
    const s_SelectionKindRow* row = FindSelectionKind(item.GetType());
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!row || row->family != e_SelectionFamily::MaterialTable || !ds) return nullptr;
    if (item.GetStage() != 1 && item.GetStage() != 2) return nullptr;
    return &ds->MaterialData().TableLayout(item.GetStage());
}

bool StartMaterialTableDrag(const Cpp_Selection& item, int x, int y) {
    Cpp_MaterialTableLayout* table = MaterialTableOf(item);
    if (!table || !item.GetDataSet()->MaterialData().GetShowTable(item.GetStage())) return false;
    table->BeginDrag(x, y);
    g_tableDragging = true;
    SetCursorMode(CursorModeMaterialTableDrag);
    ShowPrompt("Drag the material property table to its new place - Escape leaves it where it "
               "was.");
    if (ViewInputHost* view = GetViewWindow())
        OnWholeView(*view, [&](platform::DeviceContext& dc) { table->DrawDragOutline(dc); });
    return true;
}

void CancelMaterialTableDrag(const ToolContext& context) {
    Cpp_MaterialTableLayout* table = DraggedTable(context.Selection());
    const bool wasDragging = g_tableDragging;
    g_tableDragging = false;
    if (GetCursorMode() == CursorModeMaterialTableDrag) ResetCursorMode();
    // The drag's prompt over the status line goes with it.
    if (wasDragging) ClearPromptBar();
    if (!table) return;
    if (ViewInputHost* view = context.View())
        OnWholeView(*view, [&](platform::DeviceContext& dc) { table->DrawDragOutline(dc); });
}

void RegisterMaterialTableDragDrawing() {
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawTableDragFeedback);
}

namespace view_input_ops {

void MaterialTableDragMove(s_InputCall& c) {
    Cpp_MaterialTableLayout* table = DraggedTable(c.context.Selection());
    if (!table) return;
    OnWholeView(c.view, [&](platform::DeviceContext& dc) {
        table->DragMove(dc, Packed(c.in.device.x, c.in.device.y));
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
        table->DragEnd(dc, Packed(c.in.device.x, c.in.device.y));
    });
    g_tableDragging = false;
    ResetCursorMode();
    ClearPromptBar();
    c.view.InvalidateView();
    c.modified = !wasAnchored || !(table->Anchor() == before);
}

void MaterialTableDragEscape(s_InputCall& c) { CancelMaterialTableDrag(c.context); }

}  // namespace view_input_ops
