// Selection and focus: blocks of selected cells anchored at the selection start cell, and the
// focus cell with its highlighted headings. The selected flag in each cell is the truth; the
// selected-cell set mirrors it.
#include "gridctrl/grid_ctrl.h"

#include <algorithm>

namespace gridctrl {

// Tells whether a cell is on screen, so that changing a large selection asks for repaints only
// where they can be seen.
bool CGridCtrl::InVisibleBlocks(int row, int col, const CCellBlock& data,
                                const CCellBlock& fixed) const {
    return data.Contains(row, col) || fixed.Contains(row, col);
}

// With `select` true the block replaces the old selection, apart from the cells in prevSelected_,
// which are added back. With false the block is only taken out of the selection. Rows and columns
// of -1 with `select` true clear it, as ResetSelection does.
void CGridCtrl::SetSelectedRange(int r1, int c1, int r2, int c2, bool forceRepaint, bool select) {
    CCellBlock visibleData, visibleFixed;
    if (window_) {
        visibleData = GetVisibleDataBlock();
        visibleFixed = GetVisibleFixedBlock();
    }
    // A bound in the headings is moved to the first data row or column. Negative bounds are left
    // alone, since they mean that no block is to be selected.
    if (r1 >= 0 && r1 < fixedRows_) r1 = fixedRows_;
    if (r2 >= 0 && r2 < fixedRows_) r2 = fixedRows_;
    if (c1 >= 0 && c1 < fixedCols_) c1 = fixedCols_;
    if (c2 >= 0 && c2 < fixedCols_) c2 = fixedCols_;
    const CCellBlock block(r1, c1, r2, c2);

    if (select) {
        // The set is swapped out first, so selected_ starts empty and can be filled again below
        // while the old cells are still at hand in `old`.
        CellSet old;
        std::swap(old, selected_);
        old.ForEach([&](CCellID cell) {
            CGridCellBase* c = GetCell(cell.row, cell.col);
            if (!c) return;
            c->SetState(c->GetState() & ~GVIS_SELECTED);
            // A cell that also lies in the new block isn't repainted here; the loop at the end
            // does that when it sets the flag again.
            if (!block.Contains(cell) &&
                InVisibleBlocks(cell.row, cell.col, visibleData, visibleFixed))
                RepaintCell(cell.row, cell.col, forceRepaint);
        });
        if (r1 < 0) return;
        if (c1 >= 0 && r2 >= 0 && c2 >= 0) {
            // These are the cells that OnLButtonDown saved for a Ctrl drag. Adding them back on
            // each call keeps them selected while the dragged block grows and shrinks.
            prevSelected_.ForEach([&](CCellID cell) {
                CGridCellBase* c = GetCell(cell.row, cell.col);
                if (!c) return;
                c->SetState(c->GetState() | GVIS_SELECTED);
                selected_.Insert(cell.row, cell.col);
                if (InVisibleBlocks(cell.row, cell.col, visibleData, visibleFixed))
                    RepaintCell(cell.row, cell.col, forceRepaint);
            });
        }
    }
    // The loops below index rows_ and the cells directly, so a block that isn't wholly within the
    // grid is refused.
    if (!block.InRange(GetCellRange())) return;
    for (int r = block.minRow; r <= block.maxRow; ++r) {
        // No cell of a pending row is selected yet.
        if (IsRowPending(r) && !select) continue;
        // The flag lives in the cell, so a pending row must have its cells made before rows_ is
        // dereferenced.
        MakeRow(r);
        Row& row = *rows_[static_cast<std::size_t>(r)];
        for (int c = block.minCol; c <= block.maxCol; ++c) {
            CGridCellBase* cell = row[static_cast<std::size_t>(c)].get();
            // A cell already in the wanted state is passed over, which spares a repaint. For the
            // rest, flag and set change together.
            if (!cell || cell->IsSelected() == select) continue;
            if (select) {
                cell->SetState(cell->GetState() | GVIS_SELECTED);
                selected_.Insert(r, c);
            } else {
                cell->SetState(cell->GetState() & ~GVIS_SELECTED);
                selected_.Erase(r, c);
            }
            if (InVisibleBlocks(r, c, visibleData, visibleFixed)) RepaintCell(r, c, forceRepaint);
        }
    }
}

// The remembered cells have to be cleared too, or the next block selected would bring them back.
void CGridCtrl::ResetSelection() {
    prevSelected_.Clear();
    SetSelectedRange(-1, -1, -1, -1, false, true);
    SetFocusCell(-1, -1);
}

// Bounds is handed an inverted block, with its minimums at the counts and its maximums at -1,
// which no cell of the grid falls in.
CCellBlock CGridCtrl::GetSelectedCellRange() const {
    return selected_.Bounds(CCellBlock(GetRowCount(), GetColumnCount(), -1, -1));
}

bool CGridCtrl::IsCellSelected(int row, int col) const {
    return (GetCellState(row, col) & GVIS_SELECTED) != 0;
}

void CGridCtrl::SelectAll() {
    SetSelectedRange(fixedRows_, fixedCols_, GetRowCount() - 1, GetColumnCount() - 1, false, true);
}

// Wraps SelectAll in the two selection notices for Ctrl+A. OnSelecting calls SelectAll itself,
// because the mouse handlers send the notices around it.
void CGridCtrl::SelectAllCells() {
    NotifySelection(true, leftClickDownCell_);
    SelectAll();
    NotifySelection(false, focus_);
}

// Takes the rectangle between the anchor and the cell, whichever way they lie: anchor (5, 2) and
// cell (3, 4) give rows 3 to 5 and columns 2 to 4. A heading cell changes nothing.
void CGridCtrl::SelectCells(CCellID cell, bool forceRepaint, bool select) {
    if (!IsValid(cell) || IsCellFixed(cell.row, cell.col)) return;
    SetSelectedRange(std::min(selStart_.row, cell.row), std::min(selStart_.col, cell.col),
                     std::max(selStart_.row, cell.row), std::max(selStart_.col, cell.col),
                     forceRepaint, select);
}

// Only the anchor's column counts; the rows always run from the first data row to the last.
void CGridCtrl::SelectColumns(CCellID cell, bool forceRepaint, bool select) {
    if (!IsValid(cell) || cell.col < fixedCols_) return;
    SetSelectedRange(fixedRows_, std::min(selStart_.col, cell.col), GetRowCount() - 1,
                     std::max(selStart_.col, cell.col), forceRepaint, select);
}

void CGridCtrl::SelectRows(CCellID cell, bool forceRepaint, bool select) {
    if (!IsValid(cell) || cell.row < fixedRows_) return;
    SetSelectedRange(std::min(selStart_.row, cell.row), fixedCols_,
                     std::max(selStart_.row, cell.row), GetColumnCount() - 1, forceRepaint, select);
}

// The mode alone decides what is selected, so it must be set before the call. In the sizing and
// editing modes nothing happens.
void CGridCtrl::OnSelecting(CCellID cell) {
    switch (mouseMode_) {
    case MouseMode::SelectAll: SelectAll(); break;
    case MouseMode::SelectColumns: SelectColumns(cell, false, true); break;
    case MouseMode::SelectRows: SelectRows(cell, false, true); break;
    case MouseMode::SelectCells: SelectCells(cell, false, true); break;
    default: break;
    }
}

// The corner selects everything. Any other heading leaves the mode at SelectColumns, so that
// OnMouseMove can extend the columns while the button is held.
void CGridCtrl::OnHeadingClick(CCellID cell) {
    mouseMode_ = cell.col < fixedCols_ ? MouseMode::SelectAll : MouseMode::SelectColumns;
    OnSelecting(cell);
}

void CGridCtrl::OnFixedCellClick(CCellID cell) {
    mouseMode_ = MouseMode::SelectRows;
    OnSelecting(cell);
}

// Moves the focus flag from the old cell to the new one and returns the old position. The
// selection isn't touched.
CCellID CGridCtrl::SetFocusCell(int row, int col) {
    if (CCellID(row, col) == focus_) return focus_;
    const CCellID prev = focus_;
    // A heading position is moved into the data cells, while -1 is kept because it stands for no
    // focus: with one fixed row, 0 becomes 1 and -1 stays.
    if (row != -1 && row < fixedRows_) row = fixedRows_;
    if (col != -1 && col < fixedCols_) col = fixedCols_;
    focus_ = CCellID(row, col);
    if (CGridCellBase* cell = GetCell(prev.row, prev.col)) {
        cell->SetState(cell->GetState() & ~GVIS_FOCUSED);
        RepaintCell(prev.row, prev.col, true);
        // Headings are repainted only in the direction that changed; a move within a row leaves
        // that row's heading as it is.
        if (trackFocus_) {
            if (prev.col != focus_.col) RepaintFixedOfColumn(prev.col);
            if (prev.row != focus_.row && fixedCols_ > 0) RepaintFixedOfRow(prev.row);
        }
    }
    if (CGridCellBase* cell = GetCell(focus_.row, focus_.col)) {
        cell->SetState(cell->GetState() | GVIS_FOCUSED);
        RepaintCell(focus_.row, focus_.col, true);
        if (trackFocus_) {
            if (prev.col != focus_.col) RepaintFixedOfColumn(focus_.col);
            if (prev.row != focus_.row && fixedCols_ > 0) RepaintFixedOfRow(focus_.row);
        }
    }
    return prev;
}

void CGridCtrl::SelectAfterKey(CCellID next, bool shift, bool tab) {
    if (mouseMode_ != MouseMode::None) return;
    prevSelected_.Clear();
    // OnSelecting acts by the mouse mode, so the keyboard borrows SelectCells for this call. The
    // mode must go back to None at the end, or later keys and typing would be taken as part of a
    // mouse action.
    mouseMode_ = MouseMode::SelectCells;
    // With Shift the anchor stays and the block grows: from (2, 2), Shift+Down to (3, 2) selects
    // rows 2 and 3. Tab moves the anchor even with Shift, which there only means going backwards.
    if (!shift || tab) selStart_ = next;
    NotifySelection(true, next);
    OnSelecting(next);
    NotifySelection(false, next);
    mouseMode_ = MouseMode::None;
}

}  // namespace gridctrl
