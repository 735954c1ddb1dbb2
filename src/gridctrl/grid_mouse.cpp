// Mouse input: selecting with the mouse, resizing rows and columns by dragging their borders,
// sizing by double-clicking a border, automatic scrolling while a selection is dragged past the
// edge, opening the editor by a second click, the title tip, and the click notifications.
#include "gridctrl/grid_ctrl.h"

#include <algorithm>

namespace gridctrl {

namespace {

// All four edges count as inside, so a caller with an exclusive right or bottom edge has to pass
// it less one, as OnMouseMove does with the client size.
bool Inside(const DeviceRect& r, DevicePoint p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

}  // namespace

// Looks only in the heading rows. A point near a column's left edge counts as well, as the border
// of the column before it; column 0 has none before it. With a capture range of 3, a column at x
// 100 that is 50 wide answers for x 100 to 102 and 148 to 149.
bool CGridCtrl::IsOverColumnBorder(DevicePoint point) const {
    if (point.y >= GetFixedRowHeight()) return false;
    const CCellID cell = GetCellFromPoint(point);
    DevicePoint origin;
    if (!IsValid(cell) || !GetCellOrigin(cell.row, cell.col, origin)) return false;
    if (point.x - origin.x < resizeCaptureRange_ && cell.col != 0) return true;
    return origin.x + GetColumnWidth(cell.col) - point.x < resizeCaptureRange_;
}

// The same test turned round: it looks only in the fixed columns, and a point near a row's top
// edge counts except in row 0.
bool CGridCtrl::IsOverRowBorder(DevicePoint point) const {
    if (point.x >= GetFixedColumnWidth()) return false;
    const CCellID cell = GetCellFromPoint(point);
    DevicePoint origin;
    if (!IsValid(cell) || !GetCellOrigin(cell.row, cell.col, origin)) return false;
    if (point.y - origin.y < resizeCaptureRange_ && cell.row != 0) return true;
    return origin.y + GetRowHeight(cell.row) - point.y < resizeCaptureRange_;
}

// The pointer is kept between one pixel past the sized column's (row's) edge and the width
// (height) of the data area past it, so a dragged border leaves at least one pixel.
int CGridCtrl::ClampSizingCoordinate(int v, bool vertical) const {
    // `vertical` is true when a row is sized. With the edge at 100 and a span of 300 the result
    // lies in 101 to 401.
    const int span = vertical ? ClientRect().bottom - GetFixedRowHeight()
                              : ClientRect().right - GetFixedColumnWidth();
    // The inner max keeps the upper bound from falling below the lower one when the headings fill
    // the client area, since std::clamp requires ordered bounds.
    return std::clamp(v, sizingEdge_ + 1, sizingEdge_ + std::max(1, span + 1));
}

// With no button action under way this picks the cursor, the border mode and the title tip.
// Otherwise it carries on the action that OnLButtonDown chose through mouseMode_.
void CGridCtrl::OnMouseMove(DevicePoint point, bool) {
    // Points outside the client area are dropped here. A selection dragged out there is continued
    // by OnTimer, which asks the window for the pointer position.
    if (!Inside({0, 0, ClientRect().right - 1, ClientRect().bottom - 1}, point)) return;
    if (!leftButtonDown_ || mouseMode_ == MouseMode::None) {
        if (allowColResize_ && IsOverColumnBorder(point)) {
            // The cursor is set only when the mode changes, not at each move along the same
            // border.
            if (mouseMode_ != MouseMode::OverColumnBorder) {
                if (window_) window_->SetCursorShape(GridCursor::SizeWE);
                mouseMode_ = MouseMode::OverColumnBorder;
            }
        } else if (allowRowResize_ && IsOverRowBorder(point)) {
            if (mouseMode_ != MouseMode::OverRowBorder) {
                if (window_) window_->SetCursorShape(GridCursor::SizeNS);
                mouseMode_ = MouseMode::OverRowBorder;
            }
        } else if (mouseMode_ != MouseMode::None) {
            if (window_) window_->SetCursorShape(GridCursor::Arrow);
            mouseMode_ = MouseMode::None;
        }
        if (mouseMode_ == MouseMode::None) {
            const CCellID id = GetCellFromPoint(point);
            if (CGridCellBase* cell = GetCell(id.row, id.col)) {
                cell->MouseOver();
                DeviceRect rect, tipRect;
                const std::string text = cell->GetTitleTipText();
                // The tip rectangle starts as a copy of the cell's rectangle, which
                // GetTitleTipRect then adjusts or refuses. The copy keeps `rect` unchanged, as the
                // tip needs both.
                if (!text.empty() && !cell->IsEditing() && GetCellRect(id.row, id.col, rect) &&
                    (tipRect = rect, cell->GetTitleTipRect(tipRect)) && window_) {
                    const std::optional<Font> font = cell->GetFont();
                    window_->ShowTitleTip({tipRect, text, 0, rect, font ? *font : DefaultFont(),
                                           titleTipText_, titleTipBack_});
                }
            }
        }
    } else if (IsValid(leftClickDownCell_)) {
        switch (mouseMode_) {
        case MouseMode::SelectColumns:
        case MouseMode::SelectRows:
        case MouseMode::SelectCells: {
            const CCellID cell = GetCellFromPoint(point);
            if (!IsValid(cell)) break;
            // While a selection is dragged, focus_ marks the last cell reached, so moves within
            // one cell don't select the block again.
            if (cell != focus_) {
                OnSelecting(cell);
                // A cell selection dragged over a heading keeps its focus cell. In the row and
                // column modes SetFocusCell moves a heading position into the data cells.
                if (!IsCellFixed(cell.row, cell.col) || mouseMode_ != MouseMode::SelectCells)
                    SetFocusCell(cell);
            }
            break;
        }
        // Only the line follows the pointer; the new size is set when the button comes up.
        case MouseMode::SizingRow:
            if (window_) window_->ShowSizingLine(false, ClampSizingCoordinate(point.y, true));
            break;
        case MouseMode::SizingColumn:
            if (window_) window_->ShowSizingLine(true, ClampSizingCoordinate(point.x, false));
            break;
        // Moving the mouse after the press gives up the pending edit, so the release is handled as
        // a click and opens no editor.
        case MouseMode::PrepareEdit:
        case MouseMode::PrepareDrag: mouseMode_ = MouseMode::PrepareDrag; break;
        default: break;
        }
    }
    lastMousePoint_ = point;
}

// Chooses the mouse mode that OnMouseMove, OnTimer and OnLButtonUp then follow. The choices are
// tried in order: edit the focus cell, deselect with Ctrl, size at a border, then select.
void CGridCtrl::OnLButtonDown(DevicePoint point, bool ctrl, bool shift) {
    if (window_) window_->TakeFocus();
    leftClickDownPoint_ = point;
    leftButtonDown_ = true;
    leftClickDownCell_ = GetCellFromPoint(point);
    if (!IsValid(leftClickDownCell_)) return;
    const CCellID clicked = leftClickDownCell_;
    // A plain click moves the anchor of the selection. A click with Shift keeps it, so the block
    // grows from the earlier cell, and falls back on the focus cell when there is no anchor.
    if (!shift)
        selStart_ = clicked;
    else if (!IsValid(selStart_))
        selStart_ = focus_;
    EndFocusCellEdit();
    CGridCellBase* cell = GetCell(clicked.row, clicked.col);
    if (!cell) return;
    cell->ButtonDown(GetPointInCell(clicked.row, clicked.col, point));

    // A click on the text of the cell that already has the focus prepares an edit, which
    // OnLButtonUp starts. A click beside the text goes on as an ordinary selection.
    if (clicked == focus_ && !ctrl) {
        DeviceRect rect;
        if (GetCellRect(clicked.row, clicked.col, rect) && cell->GetTextRect(rect) &&
            Inside(rect, point) && IsCellEditable(clicked.row, clicked.col)) {
            mouseMode_ = MouseMode::PrepareEdit;
            return;
        }
    }
    if (cell->IsSelected()) {
        SetFocusCell(clicked);
        // Ctrl on a selected cell deselects the block from the anchor to it. Without Shift the
        // anchor was just set to this cell, so it alone is deselected.
        if (ctrl) {
            SelectCells(clicked, true, false);
            return;
        }
    } else if (mouseMode_ != MouseMode::OverColumnBorder &&
               mouseMode_ != MouseMode::OverRowBorder) {
        // A heading can't hold the focus, so clicking one clears it. A press on a border doesn't
        // get here and leaves the focus where it was.
        SetFocusCell(IsCellFixed(clicked.row, clicked.col) ? CCellID() : clicked);
    }

    // The press may come without a mouse move before it, so the border test of OnMouseMove is
    // repeated.
    if (mouseMode_ == MouseMode::None) {
        if (allowColResize_ && IsOverColumnBorder(point)) {
            if (window_) window_->SetCursorShape(GridCursor::SizeWE);
            mouseMode_ = MouseMode::OverColumnBorder;
        } else if (allowRowResize_ && IsOverRowBorder(point)) {
            if (window_) window_->SetCursorShape(GridCursor::SizeNS);
            mouseMode_ = MouseMode::OverRowBorder;
        }
    }

    if (mouseMode_ == MouseMode::OverColumnBorder || mouseMode_ == MouseMode::OverRowBorder) {
        const bool rows = mouseMode_ == MouseMode::OverRowBorder;
        const int count = rows ? GetRowCount() : GetColumnCount();
        auto size = [&](int i) { return rows ? GetRowHeight(i) : GetColumnWidth(i); };
        // Gives the top of a row or the left of a column, so the code below serves both
        // directions.
        auto edgeOf = [&](int i, int& edge) {
            DevicePoint origin;
            if (!GetCellOrigin(rows ? i : 0, rows ? 0 : i, origin)) return false;
            edge = rows ? origin.y : origin.x;
            return true;
        };
        const int p = rows ? point.y : point.x;
        mouseMode_ = rows ? MouseMode::SizingRow : MouseMode::SizingColumn;
        sizingIndex_ = rows ? clicked.row : clicked.col;
        DeviceRect extent;
        GetVisibleDataBlock(&extent);
        const int end = rows ? extent.bottom : extent.right;
        // A last row or column that is hidden or very thin can hardly be hit, so a press near the
        // end of the data picks it. With a capture range of 3 and the data ending at 400,
        // positions 398 to 402 do so.
        if (size(count - 1) < resizeCaptureRange_ && std::abs(p - end) < resizeCaptureRange_)
            sizingIndex_ = count - 1;
        int edge = 0;
        if (!edgeOf(sizingIndex_, edge)) return;
        // A press just past a border falls in the next item but sizes the one before. If column 4
        // starts at 300, a press at 301 sizes column 3. A thin last item keeps its index, or it
        // could not be dragged open.
        if (p - edge < resizeCaptureRange_ &&
            !(sizingIndex_ == count - 1 && size(sizingIndex_) < resizeCaptureRange_) &&
            sizingIndex_ > 0) {
            --sizingIndex_;
            if (!edgeOf(sizingIndex_, edge)) return;
        }
        // The start edge of the sized item is kept for the whole drag; the clamp and the final
        // size are both measured from it.
        sizingEdge_ = edge;
        if (window_) window_->ShowSizingLine(!rows, ClampSizingCoordinate(p, rows));
    } else {
        // The matching call with false is made in OnLButtonUp, once the drag has ended.
        NotifySelection(true, clicked);
        prevSelected_.Clear();
        // With Ctrl the present selection is remembered, and SetSelectedRange adds it back each
        // time the dragged block changes.
        if (ctrl) prevSelected_ = selected_;
        if (clicked.row < fixedRows_) {
            OnHeadingClick(clicked);
        } else if (clicked.col < fixedCols_) {
            OnFixedCellClick(clicked);
        } else if (!ctrl && !shift && cell->EditsOnFirstClick() &&
                   IsCellEditable(clicked.row, clicked.col)) {
            // A list cell opens its list when the button comes up, at the first click.
            mouseMode_ = MouseMode::SelectCells;
            // OnSelecting acts by the mode, so SelectCells is set for this call before the mode
            // becomes PrepareEdit.
            OnSelecting(clicked);
            mouseMode_ = MouseMode::PrepareEdit;
        } else {
            mouseMode_ = MouseMode::SelectCells;
            OnSelecting(clicked);
            if (window_) window_->StartAutoScroll(timerInterval_);
            timerRunning_ = true;
        }
    }
    lastMousePoint_ = point;
}

// Ends the action by its mode. The mode is put back to None only after the switch, since the cases
// still read it.
void CGridCtrl::OnLButtonUp(DevicePoint point) {
    leftButtonDown_ = false;
    if (timerRunning_ && window_) window_->StopAutoScroll();
    timerRunning_ = false;
    switch (mouseMode_) {
    case MouseMode::PrepareEdit: {
        const DevicePoint p = GetPointInCell(focus_.row, focus_.col, point);
        StartCellEdit(focus_.row, focus_.col, p.x, p.y, VK_CLICK_EDIT);
        break;
    }
    // The cell and the owner hear of the click before ResetSelection, because that call clears
    // focus_. The closing notice therefore carries no cell.
    case MouseMode::PrepareDrag:
        if (CGridCellBase* cell = GetCell(focus_.row, focus_.col))
            cell->Clicked(GetPointInCell(focus_.row, focus_.col, point));
        if (owner_) owner_->OnClick(leftClickDownCell_);
        NotifySelection(true, leftClickDownCell_);
        ResetSelection();
        NotifySelection(false, focus_);
        break;
    case MouseMode::SizingColumn:
    case MouseMode::SizingRow: {
        const bool rows = mouseMode_ == MouseMode::SizingRow;
        if (window_) window_->ShowSizingLine(!rows, -1);
        // A press released where it began is no drag and keeps the old size. A release at (0, 0)
        // is ignored as well.
        if (point != leftClickDownPoint_ && !(point.x == 0 && point.y == 0)) {
            // The same clamp as for the line, so the item ends where the line was drawn. With the
            // edge at 100, a release at 90 is taken as 101 and gives a size of 1.
            const int p = ClampSizingCoordinate(rows ? point.y : point.x, rows);
            const int size = std::max(0, p - sizingEdge_);
            if (rows)
                SetRowHeight(sizingIndex_, size);
            else
                SetColumnWidth(sizingIndex_, size);
            ResetScrollBars();
            Refresh();
        }
        break;
    }
    default:
        NotifySelection(false, focus_);
        if (CGridCellBase* cell = GetCell(focus_.row, focus_.col))
            cell->Clicked(GetPointInCell(focus_.row, focus_.col, point));
        if (owner_) owner_->OnClick(leftClickDownCell_);
        break;
    }
    mouseMode_ = MouseMode::None;
    if (window_) window_->SetCursorShape(GridCursor::Arrow);
    if (IsValid(leftClickDownCell_) && owner_) owner_->OnClickCommand();
}

void CGridCtrl::OnLButtonDblClk(DevicePoint point) {
    const CCellID cell = GetCellFromPoint(point);
    if (!IsValid(cell)) return;
    if (mouseMode_ == MouseMode::OverColumnBorder || mouseMode_ == MouseMode::OverRowBorder) {
        const bool rows = mouseMode_ == MouseMode::OverRowBorder;
        DevicePoint origin;
        GetCellOrigin(cell.row, cell.col, origin);
        int i = rows ? cell.row : cell.col;
        // Near the start edge the border belongs to the item before, and hidden items are then
        // passed over. If column 5 starts at 200 and column 4 is hidden, a double click at 201
        // sizes column 3.
        if ((rows ? point.y - origin.y : point.x - origin.x) < resizeCaptureRange_) --i;
        while (i >= 0 && (rows ? GetRowHeight(i) : GetColumnWidth(i)) <= 0) --i;
        // The index is -1 when no shown item lies before the border; then nothing is sized.
        if (i >= 0) {
            if (rows)
                AutoSizeRow(i, true);
            else
                AutoSizeColumn(i, autoSizeStyle_, true);
        }
        Refresh();
    } else if (mouseMode_ == MouseMode::None) {
        CGridCellBase* c = GetCell(cell.row, cell.col);
        const DevicePoint inCell = GetPointInCell(cell.row, cell.col, point);
        DeviceRect rect;
        // GetCellRect has to come first: it fills `rect`, which GetTextRect then turns into the
        // area of the text. Only a double click on that text opens the editor.
        if (!IsCellFixed(cell.row, cell.col) && IsValid(leftClickDownCell_) &&
            GetCellRect(cell.row, cell.col, rect) && c && c->GetTextRect(rect) &&
            Inside(rect, point))
            StartCellEdit(cell.row, cell.col, inCell.x, inCell.y, VK_LBUTTON);
        // The cell is looked up again, so the pointer taken before StartCellEdit isn't relied on.
        if ((c = GetCell(cell.row, cell.col))) c->DoubleClicked(inCell);
        if (owner_) owner_->OnDoubleClick(cell);
    }
}

void CGridCtrl::OnRButtonUp(DevicePoint point) {
    const CCellID cell = GetCellFromPoint(point);
    EndFocusCellEdit();
    if (!IsValid(cell)) {
        if (owner_) owner_->OnRightClick(CCellID());
        return;
    }
    // SetFocusCell does nothing for the cell that already has the focus. Clearing it first makes
    // the next call set the focus anew, even on the same cell.
    SetFocusCell(-1, -1);
    // A right click on a heading puts the focus in the nearest data cell: with one fixed row, (0,
    // 3) gives (1, 3). The click itself still goes to the heading cell.
    SetFocusCell(std::max(cell.row, fixedRows_), std::max(cell.col, fixedCols_));
    if (CGridCellBase* c = GetCell(cell.row, cell.col))
        c->RightClicked(GetPointInCell(cell.row, cell.col, point));
    if (owner_) owner_->OnRightClick(cell);
}

// Each tick moves the focus one cell towards the pointer with an arrow key, then extends the
// selection to the cell at that edge. The key comes first, because it may scroll and so change
// which cell lies at the edge.
void CGridCtrl::OnTimer() {
    if (!window_) return;
    const DevicePoint pt = window_->PointerPosition();
    const DeviceRect client = ClientRect();
    const int fixedH = GetFixedRowHeight();
    const int fixedW = GetFixedColumnWidth();
    // The coordinate along the edge is clamped so that a pointer past a corner still meets the
    // client area: x 500 in a client 300 wide becomes 299.
    const int x = std::clamp(pt.x, 0, std::max(0, client.right - 1));
    const int y = std::clamp(pt.y, 0, std::max(0, client.bottom - 1));
    if (pt.y >= client.bottom) {
        OnKeyDown(VK_DOWN, false, false);
        OnSelecting(GetCellFromPoint({x, client.bottom - 1}));
    } else if (pt.y < fixedH) {
        OnKeyDown(VK_UP, false, false);
        OnSelecting(GetCellFromPoint({x, fixedH + 1}));
    }
    // Tested apart from the vertical case, so a pointer past a corner moves the selection both
    // ways in one tick.
    if (pt.x >= client.right) {
        OnKeyDown(VK_RIGHT, false, false);
        OnSelecting(GetCellFromPoint({client.right - 1, y}));
    } else if (pt.x < fixedW) {
        OnKeyDown(VK_LEFT, false, false);
        OnSelecting(GetCellFromPoint({fixedW + 1, y}));
    }
}

}  // namespace gridctrl
