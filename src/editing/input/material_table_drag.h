#pragma once
// Dragging a material property table to a new place (cursor mode 58): the selected table (kinds
// 70 and 71) starts the drag from the cursor, its outline follows the mouse in XOR, and a click
// or the release of the press that started the drag puts the table there (its anchor point),
// which changes the document. Escape leaves the table where it was.

#include "editing/input/view_dispatch.h"
#include "platform/device_context.h"

class Cpp_Selection;
class Cpp_MaterialTableLayout;
class RenderContext;

// The drag of the material property table: a green XOR outline of the table that follows the
// cursor, kept at the offset the cursor grabbed it by, and the table anchored where it is dropped.
class Cpp_MaterialTableDrag {
public:
    // Begins at the cursor pixel: the outline lies on the table where it stands.
    // Pixels are those of the conversions given (the view's mapping).
    void Begin(const RenderContext& conversions, const Cpp_MaterialTableLayout& table, int cursorX,
               int cursorY);
    // The outline in XOR (drawn again, it is gone).
    void DrawOutline(platform::DeviceContext& dc) const;
    // The outline erased and drawn again at the cursor.
    void Move(const RenderContext& conversions, platform::DeviceContext& dc,
              const Cpp_MaterialTableLayout& table, int cursorX, int cursorY);
    // Erases the outline and anchors the table where it was dropped.
    void End(const RenderContext& conversions, platform::DeviceContext& dc,
             Cpp_MaterialTableLayout& table, int cursorX, int cursorY) const;
    // The pixel offset of the table's lower-left corner from the cursor.
    void SetGrabOffset(int x, int y) { grabX_ = x, grabY_ = y; }
    platform::DeviceRect Outline() const { return outline_; }

private:
    void PlaceOutline(const RenderContext& conversions, const Cpp_MaterialTableLayout& table,
                      int left, int bottom);

    int grabX_ = 0, grabY_ = 0;
    platform::DeviceRect outline_{};
};

// Starts the drag of the item's table from the cursor pixel, its outline drawn on the view;
// false when the item names no table that is shown.
bool StartMaterialTableDrag(const ToolContext& context, const Cpp_Selection& item, int x, int y);
// The table of a material-table item, null for any other item.
Cpp_MaterialTableLayout* MaterialTableOf(const Cpp_Selection& item);
// The drag under way ends without moving the table (its outline erased).
void CancelMaterialTableDrag(const ToolContext& context);
// The outline is drawn again after a repaint of the view during the drag.
void RegisterMaterialTableDragDrawing();

namespace view_input_ops {
void MaterialTableDragMove(s_InputCall& call);
void MaterialTableDrop(s_InputCall& call);
void MaterialTableDragEscape(s_InputCall& call);
}  // namespace view_input_ops
