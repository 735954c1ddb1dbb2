#pragma once
// The grid of every data-entry table: a CGridCtrl with numbered data rows ("Point: 1",
// "Point: 2" ... for the row label "Point"), a pop-up menu that adds rows above or below and
// deletes rows, automatic appending of empty rows when the user moves past the end, one
// column of drop-down options, one read-only column, enabling with a background colour, and
// typed readers and writers of cell texts.
//
// On top of it the typed table (grid_table.cpp): columns of floating-point values, integers
// or options, set up once, filled from rows of values and read back after a validation that
// reports the first problem in a message box (caption "ERROR") owned by the grid's dialog.
//
//     CGridCtrlKDX& grid = ...;
//     grid.SetupTable(3, 51, false, {"", "X", "Y"}, "Point", {}, descriptors, 0, 80, -1, 10);
//     grid.SetTableValues(rows);
//     if (!grid.GetTableValues(rows, 2, -1)) return;  // the message has been shown
//
// Qt-free, like the grid it extends; the widget GridCtrlWidget shows it.

#include "gridctrl/grid_ctrl.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace gridctrl {

// Cell formats of the tables.
constexpr unsigned kNumberCellFormat = 0x8826;   // right-aligned single line: numbers, headers
constexpr unsigned kOptionCellFormat = 0x8824;   // left-aligned single line: options
constexpr unsigned kDefaultCellFormat = 0x8825;  // centred single line
constexpr unsigned kHeadingCellFormat = 0x8815;  // centred, word-wrapped: the heading row

// Backgrounds of an enabled and a disabled grid.
constexpr ColorRef kEnabledGridBackground = 0xFFFFFF;
constexpr ColorRef kDisabledGridBackground = 0xD9E9EC;

// The pop-up menu's commands.
constexpr int ID_ADD_ROWS_ABOVE = 40000;
constexpr int ID_ADD_ROWS_BELOW = 40001;
constexpr int ID_DELETE_ROWS = 40002;

// The column of drop-down options: its index (-1 none) and up to ten options in display order.
struct CGridComboColumn {
    static constexpr int kMaxOptions = 10;
    int column = -1;
    std::array<std::string, kMaxOptions> options;
    int count = 0;

    CGridComboColumn() = default;
    CGridComboColumn(int col, const std::vector<std::string>& texts);
};

// Column types of a table.
enum TableColumnType : int {
    kSkipColumn = 0,
    kDoubleColumn = 1,
    kIntegerColumn = 2,
    kOptionColumn = 3
};

struct CGridColumnDescriptor {
    int type = kSkipColumn;
    // An empty cell of the column is not a blank cell; a floating-point column reads it as 0.
    bool blankIsZero = false;
    // The printf format its values are written with ("%.3f", "%1d"); at most 22 characters.
    std::string format;
};

// One value of a table row: a floating-point column's double, or an integer column's int, or
// an option column's option index (0 the first option).
struct TableSlot {
    double number = 0.0;
    int integer = 0;
    friend bool operator==(const TableSlot&, const TableSlot&) = default;
};
// Slot k of a row holds the value of grid column k + 1; a table has at most 9 data columns.
constexpr int kSlotsPerRow = 10;
using TableRow = std::array<TableSlot, kSlotsPerRow>;
using TableValues = std::vector<TableRow>;

// A selection sort of the first `count` rows in ascending order of slot 0's number; of equal
// values the earliest stays first. The first `valuesPerRow` slots of two rows are exchanged.
void SortTableRowsByFirstValue(TableValues& values, int count, int valuesPerRow);

// Reads a cell text that is one number as a whole, blanks around it aside: "12abc", "1.5x" and
// "80,5" are no numbers (a comma is no decimal separator in any locale). Only decimals are
// numbers (no "inf", "nan" or hexadecimal), an integer has no point or exponent, and an integer
// outside the range of int is no integer.
bool ScanCellInteger(const std::string& text, int& value);
bool ScanCellDouble(const std::string& text, double& value);

// The refusal of an integer cell's text that is no integer, naming the cell (a floating-point
// cell's is NotANumberInCellMessage).
std::string NotAnIntegerMessage(int row, int col);

// The heading of a data row: "LABEL: N", or N alone without a label.
std::string DataRowHeader(const std::string& label, int row);

class CGridCtrlKDX : public CGridCtrl {
public:
    static constexpr int kMaxColumns = kSlotsPerRow;
    static constexpr std::size_t kLongestCellText = 79;

    CGridCtrlKDX();

    // ---- Configuration
    void SetRowOptions(const std::string& label, int readOnlyColumn, int automaticRowCount);
    void SetComboColumn(const CGridComboColumn& column) { combo_ = column; }
    const CGridComboColumn& ComboColumn() const { return combo_; }
    const std::string& RowLabel() const { return rowLabel_; }
    int AutomaticRowCount() const { return autoRows_; }
    int ReadOnlyColumn() const { return readOnlyCol_; }
    bool IsFixedSize() const { return fixedSize_; }
    CCellID RightClickedCell() const { return rightClicked_; }

    // ---- Rows and cells
    void AppendRows(int n);
    void RenumberRows();
    void SetComboCell(int row);
    void SetCellEditable(int row, int col, bool editable);
    bool IsCellEditable(int row, int col) const;
    void SetNewRowFormat(int row, int col);
    void SetNewRowsFormat(int firstRow, int lastRow, int firstCol, int lastCol);
    void EnableGrid(bool enable);
    bool IsGridEnabled() const { return enabled_; }

    // ---- Cell writers
    void SetCellInt(int row, int col, int value, const std::string& format);
    // A value shown in the format's decimals where they show it exactly, else in its shortest
    // exact text (ShownNumber).
    void SetCellDouble(int row, int col, double value, const std::string& format);
    void SetCellOption(int row, int col, int index);

    // ---- Cell readers; a text of 80 characters or more is "Input string is too long."
    bool GetItemInt(int row, int col, int* value);
    bool GetItemDouble(int row, int col, double* value, bool blankIsZero);
    int FindOptionIndex(int row, int col) const;

    // ---- Pop-up menu commands
    void OnAddRowsAbove();
    void OnAddRowsBelow();
    void OnDeleteRows();

    // ---- Typed table (grid_table.cpp)
    void SetupTable(int columns, int rows, bool fixedSize, const std::vector<std::string>& titles,
                    const std::string& rowLabel, const CGridComboColumn& comboColumn,
                    const std::vector<CGridColumnDescriptor>& descriptors, int firstColumnWidth,
                    int columnWidth, int readOnlyColumn, int automaticRows);
    // Writes the first `count` rows (all with -1) into the data rows; true.
    bool SetTableValues(const TableValues& values, int count = -1);
    // The same for `count` rows that `fill(row, values)` gives one at a time (rows from 0), as
    // they are needed: when a row is first shown, measured or read back. The grid keeps `fill`
    // (no copy of the values), so it and what it reads must outlive the grid, or last until the
    // next SetTableValues, unchanged.
    bool SetTableValues(int count, const std::function<void(int, TableRow&)>& fill);
    // Validates, then reads the data rows into `values` (resized to the rows read). A limit
    // of -1 is none.
    bool GetTableValues(TableValues& values, int minimumRows, int maximumRows);
    // The same, each row given to `take(row, &values)` in order, after `take(lastDataRow,
    // nullptr)`; a failure stops the reading where it is.
    bool ReadTableValues(int minimumRows, int maximumRows,
                         const std::function<void(int, const TableRow*)>& take);
    // GetTableValues, then with `sort` of 0 or more the rows in order of their first value.
    bool GetTableValuesSorted(TableValues& values, int minimumRows, int maximumRows, int sort);
    bool ValidateTableData(int* lastDataRow, int minimumRows, int maximumRows);
    bool ValidateTable(int* lastDataRow) { return ValidateTableData(lastDataRow, -1, -1); }
    bool FindLastDataRow(int* lastDataRow, bool showMessage);
    void ClearCellTexts();
    bool SetColumnTitles(const std::vector<std::string>& titles);
    const CGridColumnDescriptor& Descriptor(int col) const {
        return col >= 0 && col < kMaxColumns ? descriptors_[static_cast<std::size_t>(col)]
                                             : noDescriptor_;
    }
    int TableColumnCount() const { return tableColumns_; }

    // A number typed or pasted into a floating-point column is its whole text, shown as the
    // column shows a value (ShownNumber: its decimals where they show it exactly, else its
    // shortest exact text), so a cell shows all that the table will read back and a typed value
    // is never rounded. Any other text is kept for the validation to report.
    std::string StoredCellText(int row, int col, const std::string& text) const override;
    // A floating-point or integer cell refuses a text that is not one number as a whole (a blank
    // one is left to the validation), naming the cell.
    std::string RefusedCellText(int row, int col, const std::string& text) const override;

    // Rows copied from a spreadsheet go in as rows: a table that may grow gets the rows the
    // pasted lines need (and one empty row after them) before they are pasted.
    bool PasteTextToGrid(int row, int col, const std::string& text,
                         bool selectPastedCells) override;

    // ---- Input the grid adds to its base
    void PreTranslateKeyDown(unsigned key) override;
    void OnLButtonDown(DevicePoint point, bool ctrl, bool shift) override;
    std::vector<GridMenuItem> OnRButtonDown(DevicePoint point) override;
    void OnMenuCommand(int command) override;

    // The message box of the grid's readers and of the table validation: caption "ERROR", the
    // OK button only, no icon, owned by the grid's dialog.
    void ShowTableMessage(const std::string& text) const;

protected:
    // The rows of a table are made when first shown: a pending row of the table is a row as
    // SetupTable makes it (tag 0), or one that also shows the values of SetTableValues (tag
    // t > 0: the values of row t of that call).
    void PreparePendingRow(int row, std::int32_t tag) override;
    std::vector<int> PendingRowsToMeasure(int col, int first, int last) const override;

private:
    static constexpr std::int32_t kSetupRowTag = 0;
    void PrepareSetupRow(int row);
    void WriteRowValues(int row, const TableRow& values);
    // The values of a tag as the columns' types keep them: a floating-point column's number,
    // any other column's integer.
    TableRow SourceValues(std::int32_t tag) const;
    double SourceValue(const TableRow& values, int col) const;
    // The text a cell of row `tag` shows of its value (as WriteRowValues writes it).
    std::string SourceText(std::int32_t tag, int col) const;
    // Shows the `count` rows of source_ (SetTableValues).
    bool FillFromSource(int count);
    // Of each column, the rows of the values that show the widest texts, found once per fill.
    void FindWidestSourceRows();
    std::vector<int> ScanPendingRowsToMeasure(int col, int first, int last) const;
    // Whether a cell of a pending row is empty; the row's values are plain (below).
    bool PendingCellEmpty(std::int32_t tag, int col) const;
    // Whether the values of a tag show as texts that the validation takes as they are.
    bool PlainSourceValues(std::int32_t tag) const;
    void PrepareNewRow(int row);
    void FormatNewRows(int firstRow, int lastRow);
    void InsertRowsBefore(int before, int n);
    bool IsValidRightClickedCell() const;

    CCellID rightClicked_;
    std::string rowLabel_;
    int autoRows_ = 0;
    int readOnlyCol_ = -1;
    CGridComboColumn combo_;
    bool fixedSize_ = false;
    bool enabled_ = true;

    // The values of the last SetTableValues, where pending rows take theirs from and unchanged
    // cells are read back from: `source_(row, values)` gives those of tag row + 1. They are the
    // grid's own copy (ownedValues_) or the caller's, read where the caller keeps them.
    std::function<void(int, TableRow&)> source_;
    TableValues ownedValues_;
    int sourceCount_ = 0;
    // Whether every value of the source is plain (PlainSourceValues), found with the widest.
    bool sourcePlain_ = true;
    // Of each column, the tags whose values show the widest texts of all the values (the least
    // and the greatest number, one row of each option); while each is still a pending row in its
    // own place, they stand for every pending row of the table.
    std::array<std::vector<std::int32_t>, kMaxColumns> widestTags_;

    std::array<CGridColumnDescriptor, kMaxColumns> descriptors_;
    CGridColumnDescriptor noDescriptor_;
    int tableColumns_ = 0;
    int tableRows_ = 0;
};

}  // namespace gridctrl
