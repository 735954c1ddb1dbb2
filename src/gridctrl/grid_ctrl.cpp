/*
 * Stores the table: rows_ owns the cells, rowHeights_, rowTags_ and colWidths_ run parallel to it,
 * and running totals of the sizes change with them. A null entry in rows_ is a pending row, whose
 * cells MakeRow builds when GetCell or SetCell first touches it. New cells pass through
 * CreateCellObject, which sets their fixed flags from fixedRows_ and fixedCols_. selected_ repeats
 * the selected flag of the cells, so a cell in the table should change that flag through
 * SetCellState, and DestroyCellObject takes a cell out of selected_ before freeing it.
 */
#include "gridctrl/grid_ctrl.h"

#include <algorithm>
#include <new>
#include <utility>

namespace gridctrl {

namespace {

constexpr int kNormal = 0, kFixedCol = 1, kFixedRow = 2, kCorner = 3;

int DefaultIndex(bool fixedRow, bool fixedCol) {
    if (fixedRow && fixedCol) return kCorner;
    if (fixedRow) return kFixedRow;
    if (fixedCol) return kFixedCol;
    return kNormal;
}

}  // namespace

CGridCtrl::CGridCtrl(int rows, int columns, int fixedRows, int fixedColumns)
    : gridBkColour_(sys_.shadow), cellFactory_(CellFactoryOf<CGridCell>()) {
    // The default cells come first, because the counts below create cells and take their format,
    // height and width from these. All start with the face colour; the normal one then gets the
    // window colour.
    for (CGridDefaultCell& d : defaultCells_) {
        d.SetGrid(this);
        d.SetTextColour(sys_.windowText);
        d.SetBackColour(sys_.face);
    }
    defaultCells_[kNormal].SetBackColour(sys_.window);
    SetRowCount(rows);
    SetColumnCount(columns);
    // A fixed count above the row count makes the missing rows: 2 rows with 3 fixed gives a grid
    // of 3.
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedColumns);
    selected_.Clear();
    prevSelected_.Clear();
}

CGridCtrl::~CGridCtrl() {
    // Members are destroyed after this body, so anything they still ask of the grid finds neither
    // window nor owner.
    window_ = nullptr;
    owner_ = nullptr;
}

void CGridCtrl::AttachWindow(GridWindow* window) {
    window_ = window;
    // The default cells measure their font where the grid is shown.
    if (window_) SetFont(DefaultFont());
    ResetScrollBars();
}

// ---- Cells

CGridCellBase* CGridCtrl::GetCell(int row, int col) const {
    if (!IsValid(row, col)) return nullptr;
    // A grid is never made const, so a pending row may be made where it is first read.
    const auto index = static_cast<std::size_t>(row);
    // Reading can thus create cells and run PreparePendingRow; loops that must not do so test
    // IsRowPending or rows_ first.
    if (!rows_[index]) const_cast<CGridCtrl*>(this)->MakeRow(row);
    return (*rows_[index])[static_cast<std::size_t>(col)].get();
}

const CGridDefaultCell* CGridCtrl::GetDefaultCell(bool fixedRow, bool fixedCol) const {
    return &defaultCells_[DefaultIndex(fixedRow, fixedCol)];
}

CGridDefaultCell* CGridCtrl::GetDefaultCell(bool fixedRow, bool fixedCol) {
    return &defaultCells_[DefaultIndex(fixedRow, fixedCol)];
}

TextSize CGridCtrl::GetTextExtent(int row, int col, const std::string& text) const {
    const CGridCellBase* cell = GetCell(row, col);
    if (!cell) return {};
    return cell->MeasureText(&text, window_ ? window_->Measurer() : nullptr);
}

// Null when the factory is unset or gives no cell. The flags must be set before GetDefaults, which
// picks the default cell by them: with one fixed row and one fixed column, cell (0,0) gets both
// kinds and takes its format from the corner cell, (0,1) from the fixed row cell.
std::unique_ptr<CGridCellBase> CGridCtrl::CreateCellObject(int row, int col) {
    std::unique_ptr<CGridCellBase> cell = cellFactory_ ? cellFactory_() : nullptr;
    if (!cell) return nullptr;
    cell->SetGrid(this);
    cell->SetPosition(row, col);
    unsigned state = cell->GetState();
    if (col < fixedCols_) state |= GVIS_FIXED | GVIS_FIXEDCOL;
    if (row < fixedRows_) state |= GVIS_FIXED | GVIS_FIXEDROW;
    cell->SetState(state);
    if (const CGridDefaultCell* d = cell->GetDefaults()) cell->SetFormat(d->GetFormat());
    return cell;
}

void CGridCtrl::DestroyCellObject(int row, int col) {
    // A pending row owns no cells, and reaching it through SetCellState would build it just to
    // destroy it.
    if (IsRowPending(row)) return;
    // State 0 takes the cell out of selected_ while it can still be found.
    SetCellState(row, col, 0);
    if (IsValid(row, col))
        (*rows_[static_cast<std::size_t>(row)])[static_cast<std::size_t>(col)].reset();
}

bool CGridCtrl::SetCell(int row, int col, std::unique_ptr<CGridCellBase> cell) {
    if (!IsValid(row, col) || !cell) return false;
    cell->SetPosition(row, col);
    MakeRow(row);
    auto& slot = (*rows_[static_cast<std::size_t>(row)])[static_cast<std::size_t>(col)];
    // Only a difference between the old and the new cell needs a change in selected_; it is
    // compared before the move, while the old cell exists.
    if (slot && slot->IsSelected() != cell->IsSelected()) {
        if (cell->IsSelected())
            selected_.Insert(row, col);
        else
            selected_.Erase(row, col);
    }
    slot = std::move(cell);
    return true;
}

bool CGridCtrl::SetCellType(int row, int col, const CellFactory& factory) {
    if (!IsValid(row, col) || !factory) return false;
    std::unique_ptr<CGridCellBase> cell = factory();
    if (!cell) return false;
    cell->CopyFrom(*GetCell(row, col));
    return SetCell(row, col, std::move(cell));
}

// Builds the cells aside and installs the row before PreparePendingRow runs, so that cell access
// from there finds a made row and does not start over. If a cell cannot be made, the exception
// leaves the row pending.
void CGridCtrl::MakeRow(int row) {
    if (!IsRowPending(row)) return;
    const auto index = static_cast<std::size_t>(row);
    Row cells;
    cells.reserve(static_cast<std::size_t>(GetColumnCount()));
    FillRowCells(cells, row, 0, GetColumnCount());
    rows_[index] = std::make_unique<Row>(std::move(cells));
    // Filling the row can set modified_, as SetCellText does, so the old value is kept here and
    // put back at the end.
    const bool modified = modified_;
    PreparePendingRow(row, rowTags_[index]);
    // What a pending row shows was there from the start: it is no change.
    for (auto& cell : *rows_[index])
        if (cell && (cell->GetState() & GVIS_MODIFIED))
            cell->SetState(cell->GetState() & ~GVIS_MODIFIED);
    modified_ = modified;
}

std::vector<int> CGridCtrl::PendingRowsToMeasure(int /*col*/, int first, int last) const {
    for (int r = std::max(first, 0); r <= last && r < GetRowCount(); ++r)
        if (IsRowPending(r)) return {r};
    return {};
}

bool CGridCtrl::SetRowCountPending(int n) {
    // The flag changes only how SetRowCount grows: the new rows stay null entries. It is off again
    // afterwards, so a plain SetRowCount builds cells at once.
    growPending_ = true;
    const bool done = SetRowCount(n);
    growPending_ = false;
    return done;
}

void CGridCtrl::FillRowCells(Row& row, int rowIndex, int from, int to) {
    for (int c = from; c < to; ++c) {
        std::unique_ptr<CGridCellBase> cell = CreateCellObject(rowIndex, c);
        // A missing cell is reported as bad_alloc, so the count operations catch it together with
        // a real lack of memory.
        if (!cell) throw std::bad_alloc();
        row.push_back(std::move(cell));
    }
}

// ---- Counts

// Every count operation makes everything it needs before it changes anything, so a failure
// half way (out of memory, or a cell that cannot be made) leaves the grid exactly as it was.
bool CGridCtrl::SetRowCount(int n) {
    if (n < 0) return false;
    const int old = GetRowCount();
    if (n == old) return true;
    InvalidateTopLeft();
    if (n > old && growPending_) {
        try {
            rows_.resize(static_cast<std::size_t>(n));
            rowTags_.resize(static_cast<std::size_t>(n), -1);
            rowHeights_.reserve(static_cast<std::size_t>(n));
        } catch (const std::bad_alloc&) {
            // Shrinking back allocates nothing, and it changes nothing in a vector that had not
            // grown yet.
            rows_.resize(static_cast<std::size_t>(old));
            rowTags_.resize(static_cast<std::size_t>(old));
            return false;
        }
        const int height = GetDefaultCell(false, false)->GetHeight();
        rowHeights_.resize(static_cast<std::size_t>(n), height);
        // Widened before the product: 200,000,000 rows of height 20 make 4,000,000,000, more than
        // a 32-bit int holds.
        totalHeight_ += static_cast<long long>(height) * (n - old);
    } else if (n > old) {
        std::vector<std::unique_ptr<Row>> added;
        try {
            added.reserve(static_cast<std::size_t>(n - old));
            for (int r = old; r < n; ++r) {
                auto row = std::make_unique<Row>();
                row->reserve(static_cast<std::size_t>(GetColumnCount()));
                FillRowCells(*row, r, 0, GetColumnCount());
                added.push_back(std::move(row));
            }
            // With the space reserved here, the inserts and resizes below need no memory and
            // cannot fail half way.
            rows_.reserve(static_cast<std::size_t>(n));
            rowHeights_.reserve(static_cast<std::size_t>(n));
            rowTags_.reserve(static_cast<std::size_t>(n));
        } catch (const std::bad_alloc&) {
            return false;
        }
        const int height = GetDefaultCell(false, false)->GetHeight();
        for (auto& row : added) rows_.push_back(std::move(row));
        rowTags_.resize(static_cast<std::size_t>(n), -1);
        rowHeights_.resize(static_cast<std::size_t>(n), height);
        totalHeight_ += static_cast<long long>(height) * (n - old);
    } else {
        if (fixedRows_ > n) fixedRows_ = n;
        if (focus_.row >= n) focus_ = CCellID();
        // The cells go one by one before rows_ shrinks, so that selected_ loses them and the
        // heights are still there to subtract.
        for (int r = n; r < old; ++r) {
            for (int c = 0; c < GetColumnCount(); ++c) DestroyCellObject(r, c);
            totalHeight_ -= rowHeights_[static_cast<std::size_t>(r)];
        }
        rows_.resize(static_cast<std::size_t>(n));
        rowTags_.resize(static_cast<std::size_t>(n));
        rowHeights_.resize(static_cast<std::size_t>(n));
    }
    SetModified(true);
    ResetScrollBars();
    Refresh();
    return true;
}

bool CGridCtrl::SetColumnCount(int n) {
    if (n < 0) return false;
    const int old = GetColumnCount();
    if (n == old) return true;
    InvalidateTopLeft();
    if (n > old) {
        // The cells added to each made row; a pending row makes all its cells later.
        std::vector<std::pair<std::size_t, Row>> added;
        try {
            for (int r = 0; r < GetRowCount(); ++r) {
                if (IsRowPending(r)) continue;
                Row cells;
                cells.reserve(static_cast<std::size_t>(n - old));
                FillRowCells(cells, r, old, n);
                added.emplace_back(static_cast<std::size_t>(r), std::move(cells));
            }
            // Each made row and colWidths_ get their room here, so the moves below cannot fail
            // with some rows longer than others.
            for (auto& [r, cells] : added) rows_[r]->reserve(static_cast<std::size_t>(n));
            colWidths_.reserve(static_cast<std::size_t>(n));
        } catch (const std::bad_alloc&) {
            return false;
        }
        for (auto& [r, cells] : added)
            for (auto& cell : cells) rows_[r]->push_back(std::move(cell));
        const int width = GetDefaultCell(false, true)->GetWidth();
        colWidths_.resize(static_cast<std::size_t>(n), width);
        totalWidth_ += static_cast<long long>(width) * (n - old);
    } else {
        if (fixedCols_ > n) fixedCols_ = n;
        if (focus_.col >= n) focus_ = CCellID();
        for (int c = n; c < old; ++c) {
            for (int r = 0; r < GetRowCount(); ++r) DestroyCellObject(r, c);
            totalWidth_ -= colWidths_[static_cast<std::size_t>(c)];
        }
        for (auto& row : rows_)
            if (row) row->resize(static_cast<std::size_t>(n));
        colWidths_.resize(static_cast<std::size_t>(n));
    }
    SetModified(true);
    ResetScrollBars();
    Refresh();
    return true;
}

// Sets or clears the flags for the rows from "from" up to, but not including, "to". A pending row
// is skipped, since CreateCellObject gives its cells their flags when they are made. A cell that
// becomes fixed by its row, or normal again, loses its own colours and takes those of its default
// cell.
void CGridCtrl::MarkFixedRows(int from, int to, bool fixed) {
    for (int r = from; r < to; ++r)
        for (int c = 0; c < GetColumnCount() && !IsRowPending(r); ++c) {
            CGridCellBase* cell = GetCell(r, c);
            if (!cell) continue;
            if (fixed) {
                cell->SetState(cell->GetState() | GVIS_FIXED | GVIS_FIXEDROW);
                cell->SetBackColour(CLR_DEFAULT);
                cell->SetTextColour(CLR_DEFAULT);
            } else if (c < fixedCols_) {
                // Still fixed by its column, so GVIS_FIXED stays. With one fixed column and fixed
                // rows cut from 2 to 1, cell (1,0) loses only GVIS_FIXEDROW, while (1,1) loses
                // both flags and its colours.
                cell->SetState(cell->GetState() & ~GVIS_FIXEDROW);
            } else {
                cell->SetState(cell->GetState() & ~(GVIS_FIXED | GVIS_FIXEDROW));
                cell->SetBackColour(CLR_DEFAULT);
                cell->SetTextColour(CLR_DEFAULT);
            }
        }
}

void CGridCtrl::MarkFixedColumns(int from, int to, bool fixed) {
    // A pending row's cells are made with the fixed columns of their time.
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = from; c < to && !IsRowPending(r); ++c) {
            CGridCellBase* cell = GetCell(r, c);
            if (!cell) continue;
            if (fixed) {
                cell->SetState(cell->GetState() | GVIS_FIXED | GVIS_FIXEDCOL);
                cell->SetBackColour(CLR_DEFAULT);
                cell->SetTextColour(CLR_DEFAULT);
            } else if (r < fixedRows_) {
                cell->SetState(cell->GetState() & ~GVIS_FIXEDCOL);
            } else {
                cell->SetState(cell->GetState() & ~(GVIS_FIXED | GVIS_FIXEDCOL));
                cell->SetBackColour(CLR_DEFAULT);
                cell->SetTextColour(CLR_DEFAULT);
            }
        }
}

// Only the rows between the old and the new count change: going from 1 to 3 marks rows 1 and 2,
// going back unmarks them. fixedRows_ gets its new value last, because the range to mark needs the
// old one; when missing rows cannot be made it stays as it was.
bool CGridCtrl::SetFixedRowCount(int n) {
    if (n < 0) return false;
    if (n == fixedRows_) return true;
    ResetSelection();
    InvalidateTopLeft();
    if (n > GetRowCount() && !SetRowCount(n)) return false;
    // The focus may not stay on a row that becomes fixed.
    if (focus_.row >= 0 && focus_.row < n) SetFocusCell(-1, -1);
    if (n > fixedRows_)
        MarkFixedRows(fixedRows_, n, true);
    else
        MarkFixedRows(n, fixedRows_, false);
    fixedRows_ = n;
    Refresh();
    return true;
}

bool CGridCtrl::SetFixedColumnCount(int n) {
    if (n < 0) return false;
    if (n == fixedCols_) return true;
    if (n > GetColumnCount() && !SetColumnCount(n)) return false;
    if (focus_.col >= 0 && focus_.col < n) SetFocusCell(-1, -1);
    ResetSelection();
    InvalidateTopLeft();
    if (n > fixedCols_)
        MarkFixedColumns(fixedCols_, n, true);
    else
        MarkFixedColumns(n, fixedCols_, false);
    fixedCols_ = n;
    Refresh();
    return true;
}

int CGridCtrl::InsertRow(const std::string& heading, int before) {
    // -1 appends. Any other place must lie past the fixed rows and name an existing row, so an
    // index equal to the row count is refused.
    if (before != -1 && (before < fixedRows_ || before >= GetRowCount())) return -1;
    InvalidateTopLeft();
    ResetSelection();
    if (GetColumnCount() == 0 && !SetColumnCount(1)) return -1;
    const int index = before == -1 ? GetRowCount() : before;
    std::unique_ptr<Row> row;
    try {
        row = std::make_unique<Row>();
        row->reserve(static_cast<std::size_t>(GetColumnCount()));
        FillRowCells(*row, index, 0, GetColumnCount());
        rows_.reserve(rows_.size() + 1);
        rowHeights_.reserve(rowHeights_.size() + 1);
        rowTags_.reserve(rowTags_.size() + 1);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    rows_.insert(rows_.begin() + index, std::move(row));
    rowTags_.insert(rowTags_.begin() + index, -1);
    // The row must be in place before GetTextExtent can measure in its cell, so its height starts
    // at 0 and is added to the total once known.
    rowHeights_.insert(rowHeights_.begin() + index, 0);
    GetCell(index, 0)->SetText(heading);
    const int height = heading.empty() ? GetDefaultCell(true, false)->GetHeight()
                                       : GetTextExtent(index, 0, heading).cy;
    rowHeights_[static_cast<std::size_t>(index)] = height;
    totalHeight_ += height;
    if (focus_.row > index) ++focus_.row;
    ResetScrollBars();
    SetModified(true);
    return index;
}

bool CGridCtrl::DeleteRow(int row) {
    if (row < 0 || row >= GetRowCount()) return false;
    ResetSelection();
    for (int c = 0; c < GetColumnCount(); ++c) DestroyCellObject(row, c);
    rows_.erase(rows_.begin() + row);
    rowTags_.erase(rowTags_.begin() + row);
    totalHeight_ -= rowHeights_[static_cast<std::size_t>(row)];
    rowHeights_.erase(rowHeights_.begin() + row);
    if (row < fixedRows_) --fixedRows_;
    // The focus follows its row: after row 2 goes, a focus in row 5 moves to 4 and one in row 2 is
    // lost.
    if (focus_.row == row)
        focus_ = CCellID();
    else if (focus_.row > row)
        --focus_.row;
    InvalidateTopLeft();
    ResetScrollBars();
    SetModified(true);
    return true;
}

bool CGridCtrl::DeleteAllItems() {
    // Runs while the cells still exist; the vectors are emptied only after it. The default cells
    // stay, with their font and colours.
    ResetSelection();
    rowHeights_.clear();
    colWidths_.clear();
    totalHeight_ = totalWidth_ = 0;
    rows_.clear();
    rowTags_.clear();
    selected_.Clear();
    prevSelected_.Clear();
    focus_ = CCellID();
    fixedRows_ = fixedCols_ = 0;
    InvalidateTopLeft();
    ResetScrollBars();
    SetModified(true);
    return true;
}

int CGridCtrl::GetRowHeight(int row) const {
    // -1 marks a row out of range, unlike 0, which is a hidden row.
    if (row < 0 || row >= GetRowCount()) return -1;
    return rowHeights_[static_cast<std::size_t>(row)];
}

int CGridCtrl::GetColumnWidth(int col) const {
    if (col < 0 || col >= GetColumnCount()) return -1;
    return colWidths_[static_cast<std::size_t>(col)];
}

// Height 0 hides the row: copying and pasting pass over it. The total takes just the difference,
// so going from 20 to 35 adds 15.
bool CGridCtrl::SetRowHeight(int row, int height) {
    if (row < 0 || row >= GetRowCount() || height < 0) return false;
    int& h = rowHeights_[static_cast<std::size_t>(row)];
    totalHeight_ += height - h;
    h = height;
    ResetScrollBars();
    return true;
}

bool CGridCtrl::SetColumnWidth(int col, int width) {
    if (col < 0 || col >= GetColumnCount() || width < 0) return false;
    int& w = colWidths_[static_cast<std::size_t>(col)];
    totalWidth_ += width - w;
    w = width;
    ResetScrollBars();
    return true;
}

int CGridCtrl::GetFixedRowHeight() const {
    int h = 0;
    for (int r = 0; r < fixedRows_; ++r) h += rowHeights_[static_cast<std::size_t>(r)];
    return h;
}

int CGridCtrl::GetFixedColumnWidth() const {
    int w = 0;
    for (int c = 0; c < fixedCols_; ++c) w += colWidths_[static_cast<std::size_t>(c)];
    return w;
}

// ---- Items

std::string CGridCtrl::GetCellText(int row, int col) const {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetText() : std::string();
}

bool CGridCtrl::SetCellText(int row, int col, const std::string& text) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell) return false;
    cell->SetText(text);
    SetModified(true, row, col);
    return true;
}

unsigned CGridCtrl::GetCellState(int row, int col) const {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetState() : 0;
}

// The state replaces all flags, so a caller that changes one must start from GetCellState, as the
// drop target does. selected_ is brought in line first; a missing cell may still be erased from it
// but is never inserted.
bool CGridCtrl::SetCellState(int row, int col, unsigned state) {
    CGridCellBase* cell = GetCell(row, col);
    const bool wasSelected = selected_.Contains(row, col);
    if (wasSelected && !(state & GVIS_SELECTED))
        selected_.Erase(row, col);
    else if (!wasSelected && (state & GVIS_SELECTED) && cell)
        selected_.Insert(row, col);
    if (!cell) return false;
    cell->SetState(state);
    return true;
}

bool CGridCtrl::SetCellBackColour(int row, int col, ColorRef colour) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell) return false;
    cell->SetBackColour(colour);
    return true;
}

bool CGridCtrl::SetCellAttributes(const GridItem* item) {
    if (!item) return false;
    CGridCellBase* cell = GetCell(item->row, item->col);
    if (!cell) return false;
    SetModified(true, item->row, item->col);
    if (item->mask & GVIF_TEXT) cell->SetText(item->text);
    if (item->mask & GVIF_PARAM) cell->SetData(item->data);
    if (item->mask & GVIF_IMAGE) cell->SetImage(item->image);
    // Through SetCellState, not the cell itself, so that selected_ follows.
    if (item->mask & GVIF_STATE) SetCellState(item->row, item->col, item->state);
    if (item->mask & GVIF_FORMAT) cell->SetFormat(item->format);
    if (item->mask & GVIF_BKCLR) cell->SetBackColour(item->backColour);
    if (item->mask & GVIF_FGCLR) cell->SetTextColour(item->textColour);
    if (item->mask & GVIF_FONT) cell->SetFont(item->font ? &*item->font : nullptr);
    if (item->mask & GVIF_MARGIN) cell->SetMargin(static_cast<int>(item->margin));
    return true;
}

void CGridCtrl::SetModified(bool modified, int row, int col) {
    // A negative row or column means the whole grid. For one cell, true also marks the grid, but
    // false leaves the grid's mark, as other cells may still be changed.
    if (row < 0 || col < 0) {
        modified_ = modified;
    } else if (CGridCellBase* cell = GetCell(row, col)) {
        cell->SetState(modified ? cell->GetState() | GVIS_MODIFIED
                                : cell->GetState() & ~GVIS_MODIFIED);
        if (modified) modified_ = true;
    }
    if (!modified_) {
        // Once the grid counts as unmodified, no cell may keep the flag. rows_ is walked directly,
        // so pending rows are not built just to be cleared.
        for (auto& r : rows_) {
            if (!r) continue;
            for (auto& cell : *r)
                if (cell && (cell->GetState() & GVIS_MODIFIED))
                    cell->SetState(cell->GetState() & ~GVIS_MODIFIED);
        }
    }
}

void CGridCtrl::ClearCellRange(const CCellBlock& block) {
    if (!block.InRange(GetCellRange())) return;
    for (int r = block.minRow; r <= block.maxRow; ++r) {
        if (GetRowHeight(r) <= 0) continue;
        for (int c = block.minCol; c <= block.maxCol; ++c)
            if (GetColumnWidth(c) > 0) SetCellTextAndNotify(r, c, "");
    }
    Refresh();
}

// ---- Font and colours

void CGridCtrl::SetFont(const Font& font) {
    const GridMeasurer* measurer = window_ ? window_->Measurer() : nullptr;
    // Only the default cells change; a cell with a font of its own keeps it. Without a window
    // there is no measurer, and AttachWindow calls this again once there is one.
    for (CGridDefaultCell& d : defaultCells_) d.SetFont(&font, measurer);
    Refresh();
}

std::optional<Font> CGridCtrl::GetFont() const { return defaultCells_[kNormal].GetFont(); }

Font CGridCtrl::DefaultFont() const {
    const std::optional<Font> font = GetFont();
    return font ? *font : Font{};
}

void CGridCtrl::SetSystemColours(const GridSystemColours& colours) {
    for (int i = 0; i < 4; ++i) {
        CGridDefaultCell& d = defaultCells_[i];
        // Colours are replaced only where they still equal the old system colour, so one chosen
        // otherwise stays. sys_ must keep the old values until all comparisons are done.
        if (d.GetTextColour() == sys_.windowText) d.SetTextColour(colours.windowText);
        const ColorRef oldBack = i == kNormal ? sys_.window : sys_.face;
        const ColorRef newBack = i == kNormal ? colours.window : colours.face;
        if (d.GetBackColour() == oldBack) d.SetBackColour(newBack);
    }
    if (gridBkColour_ == sys_.shadow) gridBkColour_ = colours.shadow;
    sys_ = colours;
    Refresh();
}

void CGridCtrl::NotifySelection(bool changing, CCellID cell) {
    if (!owner_) return;
    if (changing)
        owner_->OnSelectionChanging(cell);
    else
        owner_->OnSelectionChanged(cell);
}

}  // namespace gridctrl
