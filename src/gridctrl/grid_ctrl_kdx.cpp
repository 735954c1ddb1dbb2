/*
 * Grows, shrinks, formats and numbers the rows of a data-entry grid and converts its cell texts to
 * and from numbers and options. Rows added by AppendRows and by the menu take the same path:
 * InsertRow, then PrepareNewRow for the drop-down and read-only cells, then FormatNewRows for the
 * number cells, and RenumberRows last, because headings carry the row index. PrepareNewRow reads
 * combo_ and readOnlyCol_ as a row is made, so both must be set beforehand. OnRButtonDown leaves
 * the pressed cell in rightClicked_, which the menu handlers fall back on when no range is
 * selected.
 */
#include "gridctrl/grid_ctrl_kdx.h"

#include "gridctrl/grid_cell_combo.h"
#include "platform/services.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <utility>

#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/input_lines.h"

namespace gridctrl {

namespace {

// Gives the index of the first character that is not blank, or text.size() when there is none. The
// cast matters: std::isspace is undefined for the negative values a plain char can hold.
std::size_t SkipBlanks(const std::string& text) {
    std::size_t p = 0;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
    return p;
}

}  // namespace

// Texts beyond kMaxOptions are dropped: twelve texts leave count at 10 with the first ten kept.
CGridComboColumn::CGridComboColumn(int col, const std::vector<std::string>& texts) : column(col) {
    for (const std::string& text : texts) {
        if (count == kMaxOptions) break;
        options[static_cast<std::size_t>(count++)] = text;
    }
}

// Writes `value` on success only, so a caller's number survives a refused text. For " -12 " the
// blank is skipped, the sign sets `negative`, the digits give 12, the trailing blank passes and
// the result is -12.
bool ScanCellInteger(const std::string& text, int& value) {
    std::size_t p = SkipBlanks(text);
    bool negative = false;
    // One sign at most is taken; in "+-5" the '-' is then found where a digit must stand, and the
    // text is refused.
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    std::size_t end = p;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    // Empty and blank texts, a lone sign and texts that begin with a letter end here.
    if (end == p) return false;
    // Nothing but blanks may follow the digits.
    for (std::size_t i = end; i < text.size(); ++i)
        if (!std::isspace(static_cast<unsigned char>(text[i]))) return false;
    // The digits with their sign, read as a wider number and held to the range of int.
    long long magnitude = 0;
    for (std::size_t i = p; i < end; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Tested after each digit, so the product cannot overflow long long however many digits
        // follow. The limit is one above the largest int, which lets the digits of -2147483648
        // through.
        if (magnitude > 2147483648LL) return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    // Refuses 2147483648 without a minus sign, the one magnitude the loop admits that does not fit
    // a positive int.
    if (signedValue > 2147483647LL) return false;
    value = static_cast<int>(signedValue);
    return true;
}

bool ScanCellDouble(const std::string& text, double& value) { return ParseDecimal(text, value); }

std::string DataRowHeader(const std::string& label, int row) {
    return label.empty() ? std::to_string(row) : label + ": " + std::to_string(row);
}

std::string NotAnIntegerMessage(int row, int col) {
    return FormatText("Illegal integer value in field (row %1d, col %1d)", row, col);
}

// Compares `number` of slot 0 and ignores `integer`. A count above the number of rows is cut to
// it, and slots from valuesPerRow on stay where they are when rows are exchanged. For 3, 1, 2 the
// first pass gives 1, 3, 2 and the second 1, 2, 3.
void SortTableRowsByFirstValue(TableValues& values, int count, int valuesPerRow) {
    count = std::min(count, static_cast<int>(values.size()));
    if (count < 2 || valuesPerRow <= 0) return;
    const int n = std::min(valuesPerRow, kSlotsPerRow);
    for (int i = 0; i < count - 1; ++i) {
        int smallest = i;
        for (int j = i + 1; j < count; ++j)
            if (values[static_cast<std::size_t>(j)][0].number <
                values[static_cast<std::size_t>(smallest)][0].number)
                smallest = j;
        if (smallest == i) continue;
        TableRow& a = values[static_cast<std::size_t>(i)];
        TableRow& b = values[static_cast<std::size_t>(smallest)];
        for (int k = 0; k < n; ++k)
            std::swap(a[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(k)]);
    }
}

CGridCtrlKDX::CGridCtrlKDX() : CGridCtrl(0, 0, 0, 0) {}

// Stores the options without touching existing rows: headings take a new label at the next
// RenumberRows, and the read-only column applies to rows prepared later. An automaticRowCount of 0
// or less turns automatic appending off.
void CGridCtrlKDX::SetRowOptions(const std::string& label, int readOnlyColumn,
                                 int automaticRowCount) {
    rowLabel_ = label;
    readOnlyCol_ = readOnlyColumn;
    autoRows_ = automaticRowCount;
}

// ---- Rows and cells

void CGridCtrlKDX::PrepareNewRow(int row) {
    // Column 0 holds the row headings, so 0 means no column here, just as -1 does.
    if (combo_.column > 0) SetComboCell(row);
    if (readOnlyCol_ > 0) SetCellEditable(row, readOnlyCol_, false);
}

void CGridCtrlKDX::FormatNewRows(int firstRow, int lastRow) {
    SetNewRowsFormat(firstRow, lastRow, GetFixedColumnCount(), GetColumnCount() - 1);
}

// The text "New Row" is a placeholder that RenumberRows replaces. If InsertRow fails, the rows
// added so far are still formatted and numbered.
void CGridCtrlKDX::AppendRows(int n) {
    const int first = GetRowCount();
    for (int i = 0; i < n; ++i) {
        const int row = InsertRow("New Row");
        if (row < 0) break;
        PrepareNewRow(row);
    }
    if (GetRowCount() > first) FormatNewRows(first, GetRowCount() - 1);
    RenumberRows();
}

// Runs after every insertion and deletion in this class, since either shifts the index shown by
// the rows below. One GridItem serves all rows; just its row and text change in the loop.
void CGridCtrlKDX::RenumberRows() {
    GridItem item;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.format = kNumberCellFormat;
    item.col = 0;
    for (int r = GetFixedRowCount(); r < GetRowCount(); ++r) {
        if (IsRowPending(r)) continue;  // numbered where it is made
        item.row = r;
        item.text = DataRowHeader(rowLabel_, r);
        SetCellAttributes(&item);
    }
    Refresh();
}

// The cell is fetched after SetCellType, because the options belong to the combo cell that the
// type change puts there. The cell starts with the first option as its text, or empty when there
// are no options.
void CGridCtrlKDX::SetComboCell(int row) {
    const int col = combo_.column;
    if (!SetCellType(row, col, CellFactoryOf<CGridCellCombo>())) return;
    auto* cell = dynamic_cast<CGridCellCombo*>(GetCell(row, col));
    if (!cell) return;
    GridItem item;
    item.row = row;
    item.col = col;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.format = kOptionCellFormat;
    item.text = combo_.count > 0 ? combo_.options[0] : std::string();
    SetCellAttributes(&item);
    cell->SetOptions({combo_.options.begin(), combo_.options.begin() + combo_.count});
    cell->SetStyle(CBS_DROPDOWN);
}

// Keeps the read-only flag and the background in step. The other state bits are preserved, and a
// position without a cell is left alone.
void CGridCtrlKDX::SetCellEditable(int row, int col, bool editable) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell) return;
    const unsigned state = GetCellState(row, col);
    if (editable) {
        if (state & GVIS_READONLY) SetCellState(row, col, state & ~GVIS_READONLY);
        cell->SetBackColour(GetDefaultCell(false, false)->GetBackColour());
    } else {
        SetCellState(row, col, state | GVIS_READONLY);
        cell->SetBackColour(GetDefaultCell(true, false)->GetBackColour());
    }
    RedrawCell(row, col);
}

bool CGridCtrlKDX::IsCellEditable(int row, int col) const {
    return (GetCellState(row, col) & GVIS_READONLY) == 0;
}

void CGridCtrlKDX::SetNewRowFormat(int row, int col) {
    if (CGridCellBase* cell = GetCell(row, col)) cell->SetFormat(kNumberCellFormat);
}

// The drop-down column is passed over because SetComboCell has already given its cells
// kOptionCellFormat; FormatNewRows runs after it and would overwrite that. Both ends of the ranges
// are included.
void CGridCtrlKDX::SetNewRowsFormat(int firstRow, int lastRow, int firstCol, int lastCol) {
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            if (c != combo_.column) SetNewRowFormat(r, c);
}

// Disabling takes away the focus and the selection before the colour changes, so a disabled grid
// shows neither. The colour goes to the default cell, not to the cells one by one, and the grid
// also works with no window attached.
void CGridCtrlKDX::EnableGrid(bool enable) {
    CGridDefaultCell* normal = GetDefaultCell(false, false);
    if (enable) {
        normal->SetBackColour(kEnabledGridBackground);
    } else {
        SetFocusCell(-1, -1);
        if (GetRowCount() > 0 && GetColumnCount() > 0)
            SetSelectedRange(0, 0, GetRowCount() - 1, GetColumnCount() - 1, false, false);
        ResetSelection();
        normal->SetBackColour(kDisabledGridBackground);
    }
    enabled_ = enable;
    if (Window()) Window()->EnableWindow(enable);
    Refresh();
}

// ---- Cell writers

void CGridCtrlKDX::SetCellInt(int row, int col, int value, const std::string& format) {
    GridItem item;
    item.row = row;
    item.col = col;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.format = kNumberCellFormat;
    item.text = FormatDynamicLong(format, value);
    SetCellAttributes(&item);
}

void CGridCtrlKDX::SetCellDouble(int row, int col, double value, const std::string& format) {
    GridItem item;
    item.row = row;
    item.col = col;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.format = kNumberCellFormat;
    item.text = ShownNumber(format, value);
    SetCellAttributes(&item);
}

void CGridCtrlKDX::SetCellOption(int row, int col, int index) {
    // An index that is no option leaves the cell empty, which the validation refuses.
    const bool known = index >= 0 && index < combo_.count;
    SetCellText(row, col, known ? combo_.options[static_cast<std::size_t>(index)] : std::string());
}

// ---- Cell readers

void CGridCtrlKDX::ShowTableMessage(const std::string& text) const { ShowGridMessage(text); }

// Returns false without a message when the text is no integer, leaving the report to the caller;
// just an overlong text is reported here. `value` may be null to test the cell, and is unchanged
// on failure.
bool CGridCtrlKDX::GetItemInt(int row, int col, int* value) {
    const std::string text = GetCellText(row, col);
    if (text.size() > kLongestCellText) {
        ShowTableMessage("Input string is too long.");
        return false;
    }
    int v = 0;
    if (!ScanCellInteger(text, v)) return false;
    if (value) *value = v;
    return true;
}

bool CGridCtrlKDX::GetItemDouble(int row, int col, double* value, bool blankIsZero) {
    const std::string text = GetCellText(row, col);
    if (text.size() > kLongestCellText) {
        ShowTableMessage("Input string is too long.");
        return false;
    }
    double v = 0.0;
    // blankIsZero covers a wholly empty text, for which v stays 0.0. A text of spaces still goes
    // to ScanCellDouble.
    if (!(text.empty() && blankIsZero) && !ScanCellDouble(text, v)) return false;
    if (value) *value = v;
    return true;
}

// The comparison is exact, including case and blanks. Of two equal options the first index is
// returned, and -1 means no match.
int CGridCtrlKDX::FindOptionIndex(int row, int col) const {
    const std::string text = GetCellText(row, col);
    for (int i = 0; i < combo_.count; ++i)
        if (combo_.options[static_cast<std::size_t>(i)] == text) return i;
    return -1;
}

// ---- Pop-up menu

std::vector<GridMenuItem> CGridCtrlKDX::OnRButtonDown(DevicePoint point) {
    // Stored before the checks, so a press that yields no menu also replaces the earlier cell. An
    // empty result means no menu is shown.
    rightClicked_ = GetCellFromPoint(point, true);
    if (fixedSize_ || rightClicked_.row < 0 || rightClicked_.col < 0 ||
        IsCellFixed(rightClicked_.row, rightClicked_.col))
        return {};
    return {{"Add rows above", ID_ADD_ROWS_ABOVE},
            {"Add rows below", ID_ADD_ROWS_BELOW},
            {"Delete rows", ID_DELETE_ROWS}};
}

void CGridCtrlKDX::OnMenuCommand(int command) {
    switch (command) {
    case ID_ADD_ROWS_ABOVE: OnAddRowsAbove(); break;
    case ID_ADD_ROWS_BELOW: OnAddRowsBelow(); break;
    case ID_DELETE_ROWS: OnDeleteRows(); break;
    default: break;
    }
}

// The upper bounds are checked again because rows may have gone since the press that set
// rightClicked_.
bool CGridCtrlKDX::IsValidRightClickedCell() const {
    return rightClicked_.row >= 0 && rightClicked_.col >= 0 && rightClicked_.row < GetRowCount() &&
           rightClicked_.col < GetColumnCount() &&
           !IsCellFixed(rightClicked_.row, rightClicked_.col);
}

// Inserts n rows, the first before `before` and each next one after the one before it.
void CGridCtrlKDX::InsertRowsBefore(int before, int n) {
    int first = -1, last = -1;
    for (int i = 0; i < n; ++i) {
        // With `before` 3 and n 2, new rows go in at 3 and 4, and the old row 3 ends up at 5. An
        // index past the last row is passed as -1, which appends.
        const int at = before + i;
        const int row = InsertRow("New Row", at >= GetRowCount() ? -1 : at);
        if (row < 0) break;
        PrepareNewRow(row);
        if (first < 0) first = row;
        last = row;
    }
    if (first >= 0) FormatNewRows(first, last);
}

// A selection takes precedence over the pressed cell, and as many rows are added as it spans: rows
// 3 to 5 selected put three new rows before row 3.
void CGridCtrlKDX::OnAddRowsAbove() {
    const CCellBlock range = GetSelectedCellRange();
    if (range.IsValid())
        InsertRowsBefore(range.minRow, range.maxRow - range.minRow + 1);
    else if (IsValidRightClickedCell())
        InsertRowsBefore(rightClicked_.row, 1);
    RenumberRows();
}

// With rows 3 to 5 selected, three new rows go in before row 6, or at the end when row 5 is the
// last.
void CGridCtrlKDX::OnAddRowsBelow() {
    const CCellBlock range = GetSelectedCellRange();
    if (range.IsValid())
        InsertRowsBefore(range.maxRow + 1, range.maxRow - range.minRow + 1);
    else if (IsValidRightClickedCell())
        InsertRowsBefore(rightClicked_.row + 1, 1);
    RenumberRows();
}

void CGridCtrlKDX::OnDeleteRows() {
    const CCellBlock range = GetSelectedCellRange();
    if (range.IsValid()) {
        // The same index is deleted each time because the next row moves up into it: for rows 2 to
        // 4, DeleteRow(2) runs three times.
        for (int i = range.minRow; i <= range.maxRow; ++i) DeleteRow(range.minRow);
    } else if (IsValidRightClickedCell()) {
        DeleteRow(rightClicked_.row);
    }
    RenumberRows();
}

// ---- Automatic appending

void CGridCtrlKDX::PreTranslateKeyDown(unsigned key) {
    // The widget calls this ahead of OnKeyDown, so the new rows exist by the time the key moves
    // the focus. Tab appends from the very last cell, Down from the row before the last.
    if (autoRows_ <= 0) return;
    const CCellID focus = GetFocusCell();
    if (!IsValid(focus)) return;
    const bool lastCell = focus.row == GetRowCount() - 1 && focus.col == GetColumnCount() - 1;
    const bool secondToLastRow = focus.row == GetRowCount() - 2;
    if ((key == VK_TAB && lastCell) || (key == VK_DOWN && secondToLastRow)) {
        AppendRows(autoRows_);
        // Puts the focus back on the cell it had before the rows were added, so the key moves on
        // from there.
        SetFocusCell(focus);
    }
}

// The base handles the press first, and the cell is looked up afterwards. A press anywhere in the
// last row, its heading included, appends rows.
void CGridCtrlKDX::OnLButtonDown(DevicePoint point, bool ctrl, bool shift) {
    CGridCtrl::OnLButtonDown(point, ctrl, shift);
    if (autoRows_ <= 0) return;
    const CCellID cell = GetCellFromPoint(point, true);
    if (cell.row >= 0 && cell.col >= 0 && cell.row == GetRowCount() - 1) AppendRows(autoRows_);
}

}  // namespace gridctrl
