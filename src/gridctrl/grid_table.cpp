// The typed data-entry table of CGridCtrlKDX: set-up, filling, validation and reading.
#include "gridctrl/grid_ctrl_kdx.h"

#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/input_lines.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace gridctrl {

namespace {

// SetupTable cuts a longer column format to its first 22 characters, so a format of 30 characters
// loses its last 8.
constexpr std::size_t kLongestFormat = 22;

}  // namespace

// Builds the table in a fixed order: sizes and descriptors first, then rows and columns, default
// cells, the combo column, the cell texts and last the widths. `rows` counts the heading row, so
// rows = 11 gives ten data rows. Both counts are forced to at least 1, and a fixed-size table gets
// no automatic rows whatever the caller asks for.
void CGridCtrlKDX::SetupTable(int columns, int rows, bool fixedSize,
                              const std::vector<std::string>& titles, const std::string& rowLabel,
                              const CGridComboColumn& comboColumn,
                              const std::vector<CGridColumnDescriptor>& descriptors,
                              int firstColumnWidth, int columnWidth, int readOnlyColumn,
                              int automaticRows) {
    columns = std::clamp(columns, 1, kMaxColumns);
    tableColumns_ = columns;
    tableRows_ = std::max(rows, 1);
    if (firstColumnWidth <= 0) firstColumnWidth = 55;
    fixedSize_ = fixedSize;
    if (fixedSize) automaticRows = 0;

    SetAutoSizeStyle(3);
    // Old descriptors are dropped first, so a column for which the caller gives none has a default
    // descriptor and not one left from an earlier set-up.
    descriptors_ = {};
    for (int c = 0; c < columns && c < static_cast<int>(descriptors.size()); ++c) {
        CGridColumnDescriptor& d = descriptors_[static_cast<std::size_t>(c)];
        d = descriptors[static_cast<std::size_t>(c)];
        if (d.format.size() > kLongestFormat) d.format.resize(kLongestFormat);
    }

    // A table whose option column is the combo column makes its new rows when they are shown.
    bool regular = comboColumn.column < columns;
    // Pending rows need the option-typed columns and the combo column to be the same one. With the
    // combo in column 2, an option type in column 3 as well, or no option type in column 2, makes
    // the table irregular and its rows are made at once.
    for (int c = 1; c < columns; ++c)
        if ((descriptors_[static_cast<std::size_t>(c)].type == kOptionColumn) !=
            (c == comboColumn.column))
            regular = false;
    // Kept in a member because PrepareSetupRow needs the label when a pending row is made, long
    // after this call has returned.
    rowLabel_ = rowLabel;
    if (regular)
        SetRowCountPending(tableRows_);
    else
        SetRowCount(tableRows_);
    SetColumnCount(tableColumns_);
    SetFixedRowCount(1);
    SetFixedColumnCount(1);

    GetDefaultCell(false, false)->SetFormat(kDefaultCellFormat);
    GetDefaultCell(true, false)->SetFormat(kDefaultCellFormat);
    GetDefaultCell(false, true)->SetFormat(kDefaultCellFormat);
    SetColumnResize(true);
    GetDefaultCell(false, false)->SetBackColour(kEnabledGridBackground);

    SetComboColumn(comboColumn);

    GridItem item;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    for (int r = 0; r < GetRowCount(); ++r) {
        // A pending row gets only a tag here; its cells are written by PrepareSetupRow when it is
        // made. The tag tells where its contents come from: negative for no deferred contents,
        // kSetupRowTag for an empty set-up row, and above that the 1-based number of a source row.
        if (r > 0 && IsRowPending(r)) {
            SetRowTag(r, kSetupRowTag);
            continue;
        }
        SetRowTag(r, -1);
        for (int c = 0; c < GetColumnCount(); ++c) {
            item.row = r;
            item.col = c;
            if (r > 0 && Descriptor(c).type == kOptionColumn) {
                SetComboCell(r);
                continue;
            }
            if (r == 0) {
                AutoSizeRow(0, false);
                item.text = c < static_cast<int>(titles.size())
                                ? titles[static_cast<std::size_t>(c)]
                                : std::string();
                item.format = kHeadingCellFormat;
            } else if (c == 0) {
                item.text = DataRowHeader(rowLabel, r);
                item.format = kNumberCellFormat;
            } else {
                item.text.clear();
                // A combo column that is not typed as an option column keeps the format its cell
                // already has; the other data cells get the number format.
                item.format = c == combo_.column ? GetCell(r, c)->GetFormat() : kNumberCellFormat;
            }
            SetCellAttributes(&item);
        }
    }
    SetRowOptions(rowLabel, readOnlyColumn, automaticRows);

    SetEditable(true);
    AutoSizeColumns(3);
    // The given widths are lower limits: a column that its contents made wider stays wider.
    for (int c = 0; c < GetColumnCount(); ++c) {
        const int least = c == 0 ? firstColumnWidth : columnWidth;
        if (GetColumnWidth(c) < least) SetColumnWidth(c, least);
    }
    // The heading row fits its titles in their final widths.
    AutoSizeRow(0);
    SetModified(false);
}

// Gives one row the cells that SetupTable writes directly for rows that are not pending. It has no
// case for a combo column of another type, because SetupTable leaves rows pending only where the
// combo column and the option column are the same.
void CGridCtrlKDX::PrepareSetupRow(int r) {
    GridItem item;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.row = r;
    for (int c = 0; c < GetColumnCount(); ++c) {
        item.col = c;
        if (Descriptor(c).type == kOptionColumn) {
            SetComboCell(r);
            continue;
        }
        if (c == 0) {
            item.text = DataRowHeader(rowLabel_, r);
        } else {
            item.text.clear();
        }
        item.format = kNumberCellFormat;
        SetCellAttributes(&item);
    }
}

// The text that a source value shows in its column, for comparing with what a cell shows now. An
// option index outside the list gives an empty text. `col` must be at least 1, since column c
// takes slot c - 1.
std::string CGridCtrlKDX::SourceText(std::int32_t tag, int col) const {
    const TableSlot slot = SourceValues(tag)[static_cast<std::size_t>(col - 1)];
    const CGridColumnDescriptor& d = Descriptor(col);
    switch (d.type) {
    case kDoubleColumn: return ShownNumber(d.format, slot.number);
    case kIntegerColumn: return FormatDynamicLong(d.format, slot.integer);
    case kOptionColumn:
        return slot.integer >= 0 && slot.integer < combo_.count
                   ? combo_.options[static_cast<std::size_t>(slot.integer)]
                   : std::string();
    // The other types have no source value, so the cell's own text is returned and a comparison
    // with it succeeds. The tag serves as the row number here, which holds because
    // PendingRowsToMeasure first checks that row `tag` still carries that tag.
    default: return GetCellText(tag, col);
    }
}

// Slot c - 1 goes to column c, because column 0 holds the row header. Columns of other types are
// left as they are, so they stay empty in a freshly prepared or cleared row.
void CGridCtrlKDX::WriteRowValues(int r, const TableRow& row) {
    for (int c = 1; c < GetColumnCount(); ++c) {
        const TableSlot& slot = row[static_cast<std::size_t>(c - 1)];
        const CGridColumnDescriptor& d = Descriptor(c);
        switch (d.type) {
        case kDoubleColumn: SetCellDouble(r, c, slot.number, d.format); break;
        case kIntegerColumn: SetCellInt(r, c, slot.integer, d.format); break;
        case kOptionColumn: SetCellOption(r, c, slot.integer); break;
        default: break;
        }
    }
}

// Fetches one source row by its 1-based tag: tag 1 asks the source for index 0. Without a source,
// or for a set-up tag, a negative tag or one beyond sourceCount_, the row is all zeros, so callers
// need not check first.
TableRow CGridCtrlKDX::SourceValues(std::int32_t tag) const {
    TableRow row{};
    if (!source_ || tag <= kSetupRowTag || tag > sourceCount_) return row;
    source_(tag - 1, row);
    // Of each slot what its column's type keeps, nothing beyond the columns.
    for (int c = 1; c <= kSlotsPerRow; ++c) {
        // The source may fill both members of a slot or slots past the last column. Clearing what
        // the column's type does not use matters because ReadTableValues hands the rows of pending
        // data to its caller just as they leave here.
        TableSlot& slot = row[static_cast<std::size_t>(c - 1)];
        if (c >= GetColumnCount())
            slot = {};
        else if (descriptors_[static_cast<std::size_t>(c)].type == kDoubleColumn)
            slot.integer = 0;
        else
            slot.number = 0.0;
    }
    return row;
}

double CGridCtrlKDX::SourceValue(const TableRow& values, int col) const {
    const TableSlot& slot = values[static_cast<std::size_t>(col - 1)];
    // An int fits exactly in a double, so integers and option indexes pass through this common
    // form unchanged.
    return Descriptor(col).type == kDoubleColumn ? slot.number : slot.integer;
}

// Fills a pending row when it is made. The set-up must come first: it writes empty texts, which
// would wipe out the values if they were written before it. A negative tag or the heading row has
// nothing to prepare.
void CGridCtrlKDX::PreparePendingRow(int row, std::int32_t tag) {
    if (tag < 0 || row < 1) return;
    PrepareSetupRow(row);
    if (tag > kSetupRowTag) WriteRowValues(row, SourceValues(tag));
}

// Tells whether a cell of a pending row would be empty, without making the row. A set-up row
// counts as having option 0 selected, so its option cell is empty only if the combo has no
// options. With three options, a source index of 2 is filled and 3 is empty. Number and integer
// cells are filled in source rows and empty in set-up rows.
bool CGridCtrlKDX::PendingCellEmpty(std::int32_t tag, int col) const {
    const CGridColumnDescriptor& d = Descriptor(col);
    if (d.type == kOptionColumn) {
        const int index =
            tag > kSetupRowTag ? SourceValues(tag)[static_cast<std::size_t>(col - 1)].integer : 0;
        return index < 0 || index >= combo_.count;
    }
    return tag <= kSetupRowTag || (d.type != kDoubleColumn && d.type != kIntegerColumn);
}

// Tells whether a pending row can skip the text checks of ValidateTableData. sourcePlain_ holds
// the answer found for the whole fill, so single rows are looked at only when some value failed
// the test.
bool CGridCtrlKDX::PlainSourceValues(std::int32_t tag) const {
    if (tag <= kSetupRowTag || sourcePlain_) return true;
    const TableRow values = SourceValues(tag);
    for (int c = 1; c < GetColumnCount(); ++c) {
        // Not shown in more than 79 characters, and read back.
        const double v = SourceValue(values, c);
        // The comparison is negated so that NaN fails too: NaN < 1e40 is false, just as for an
        // infinity or 1e40 itself.
        if (Descriptor(c).type == kDoubleColumn && !(std::fabs(v) < 1e40)) return false;
    }
    return true;
}

namespace {

// The decimals of a fixed format "%<width>.<decimals>f", or -1 for another format.
int FixedFormatDecimals(const std::string& format) {
    // For "%12.4f" the point is at index 3 and the loop reads the 4 after it. "%.f" has no digit
    // between point and f and gives -1, as does "%.2lf", whose l is not a digit.
    const std::size_t point = format.find('.');
    if (format.empty() || format[0] != '%' || point == std::string::npos || format.back() != 'f' ||
        point + 2 >= format.size())
        return -1;
    int decimals = 0;
    for (std::size_t i = point + 1; i + 1 < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return -1;
        decimals = decimals * 10 + (format[i] - '0');
        // More than 15 decimals counts as another format, so "%20.16f" gives -1; leaving at once
        // also keeps a long row of digits from overflowing the int.
        if (decimals > 15) return -1;
    }
    return decimals;
}

// The least and the greatest of the values of a column, the one whose exact text is the longest
// of those that the decimals of a floating-point column (its format given) do not show exactly,
// and the first of each option: of values in a fixed format the greatest and the least are the
// longest texts, and an option column shows each of its options. `Take(key, value)` for every
// value; `Keys()` then gives those found.
class WidestValues {
public:
    // -1 marks an entry not yet found, so the keys given to Take must not be negative.
    WidestValues(bool options, const std::string& format)
        : options_(options), format_(format), decimals_(FixedFormatDecimals(format)) {
        optionKey_.fill(-1);
    }
    void Take(int key, double v) {
        // An option column is judged by index alone: the first key showing each option is kept,
        // and an index outside the array is ignored.
        if (options_) {
            const int index = static_cast<int>(v);
            if (index >= 0 && index < CGridComboColumn::kMaxOptions &&
                optionKey_[static_cast<std::size_t>(index)] < 0)
                optionKey_[static_cast<std::size_t>(index)] = key;
            return;
        }
        // Both ends are needed because of the minus sign: of -1000, 5 and 999, the least has the
        // longest text although 999 is the greatest. Equal values keep the earlier key.
        if (least_ < 0 || v < low_) least_ = key, low_ = v;
        if (greatest_ < 0 || v > high_) greatest_ = key, high_ = v;
        // Integer columns pass an empty format and stop here, with the two ends enough. With two
        // decimals, 0.125 goes on to the length test: it may be neither the least nor the greatest
        // and yet have the longest text.
        if (format_.empty() || (decimals_ >= 0 && ExactFixedReadsBack(decimals_, v))) return;
        // Shown in its shortest exact form (or a text the quick test cannot judge).
        const std::size_t length = ShownNumber(format_, v).size();
        if (longest_ < 0 || length > longestLength_) longest_ = key, longestLength_ = length;
    }
    template <class T>
    std::vector<T> Keys() const {
        // A key can occur more than once: with a single value, the same key is both the least and
        // the greatest.
        std::vector<T> keys;
        for (int k : optionKey_)
            if (k >= 0) keys.push_back(static_cast<T>(k));
        for (int k : {least_, greatest_, longest_})
            if (k >= 0) keys.push_back(static_cast<T>(k));
        return keys;
    }

private:
    bool options_;
    std::string format_;
    int decimals_;
    std::array<int, CGridComboColumn::kMaxOptions> optionKey_{};
    int least_ = -1, greatest_ = -1, longest_ = -1;
    double low_ = 0.0, high_ = 0.0;
    std::size_t longestLength_ = 0;
};

}  // namespace

// Runs once per fill, after source_ and sourceCount_ are set, and records for each column the tags
// whose texts can be the widest. PendingRowsToMeasure then needs only those few rows instead of
// the whole source. It also sets sourcePlain_ for PlainSourceValues.
void CGridCtrlKDX::FindWidestSourceRows() {
    const int lastCol = std::min(GetColumnCount() - 1, kMaxColumns - 1);
    std::vector<WidestValues> widest;
    std::array<bool, kMaxColumns> numbers{};
    for (int c = 1; c <= lastCol; ++c) {
        widest.emplace_back(Descriptor(c).type == kOptionColumn,
                            Descriptor(c).type == kDoubleColumn ? Descriptor(c).format : "");
        numbers[static_cast<std::size_t>(c)] = Descriptor(c).type == kDoubleColumn;
    }
    // One pass over the values, read as SourceValues gives them.
    sourcePlain_ = true;
    TableRow values{};
    for (std::int32_t tag = 1; tag <= sourceCount_; ++tag) {
        // Cleared for each row, so that a slot the source leaves unset reads as zero and not as
        // the value of the row before.
        values = {};
        source_(tag - 1, values);
        for (int c = 1; c <= lastCol; ++c) {
            const TableSlot& slot = values[static_cast<std::size_t>(c - 1)];
            widest[static_cast<std::size_t>(c - 1)].Take(
                tag, numbers[static_cast<std::size_t>(c)] ? slot.number : slot.integer);
            if (numbers[static_cast<std::size_t>(c)] && !(std::fabs(slot.number) < 1e40))
                sourcePlain_ = false;
        }
    }
    // All columns are cleared, also those past lastCol, so no tags stay from a fill of a wider
    // table.
    for (auto& tags : widestTags_) tags.clear();
    for (int c = 1; c <= lastCol; ++c)
        widestTags_[static_cast<std::size_t>(c)] =
            widest[static_cast<std::size_t>(c - 1)].Keys<std::int32_t>();
}

// The slower way to the same answer, used when the recorded tags do not apply: it fetches the
// source values of each pending row in the range. The keys here are row numbers, not tags, so it
// works for rows that have moved. Set-up rows hold no value and are passed over.
std::vector<int> CGridCtrlKDX::ScanPendingRowsToMeasure(int col, int first, int last) const {
    WidestValues widest(Descriptor(col).type == kOptionColumn,
                        Descriptor(col).type == kDoubleColumn ? Descriptor(col).format : "");
    for (int r = std::max(first, 1); r <= last && r < GetRowCount(); ++r) {
        const std::int32_t tag = RowTag(r);
        if (!IsRowPending(r) || tag <= kSetupRowTag || col < 1) continue;
        widest.Take(r, SourceValue(SourceValues(tag), col));
    }
    return widest.Keys<int>();
}

std::vector<int> CGridCtrlKDX::PendingRowsToMeasure(int col, int first, int last) const {
    // The widest values of the fill, while each is still pending where it was filled in, are the
    // widest of the pending rows of the whole table; else the rows of the range are looked over.
    // A row already made counts while it shows its value: the grid measures it.
    std::vector<int> rows;
    // The recorded tags describe the whole fill, so they serve only a request that covers all data
    // rows.
    bool found = col >= 1 && col < kMaxColumns && first <= 1 && last >= GetRowCount() - 1;
    for (std::size_t i = 0; found && i < widestTags_[static_cast<std::size_t>(col)].size(); ++i) {
        const std::int32_t tag = widestTags_[static_cast<std::size_t>(col)][i];
        // If tag 7 was recorded but row 7 now carries tag 8, or its made cell shows another text,
        // the recorded row proves nothing about the width. The search stops and the scan below
        // replaces the rows gathered so far.
        found = RowTag(tag) == tag &&
                (IsRowPending(tag) || GetCellText(tag, col) == SourceText(tag, col));
        rows.push_back(tag);
    }
    if (!found) rows = ScanPendingRowsToMeasure(col, first, last);
    // The last row has the longest number.
    for (int r = std::min(last, GetRowCount() - 1); r >= std::max(first, 1); --r)
        if (IsRowPending(r)) {
            rows.push_back(r);
            break;
        }
    return rows;
}

// Rewrites text for a number column in the column's format. Heading rows, columns without a
// format, overlong text and text that is not a number come back unchanged, so it never reports an
// error; RefusedCellText does that.
std::string CGridCtrlKDX::StoredCellText(int row, int col, const std::string& text) const {
    const CGridColumnDescriptor& d = Descriptor(col);
    if (row < GetFixedRowCount() || d.type != kDoubleColumn || d.format.empty() ||
        text.size() > kLongestCellText)
        return text;
    double value = 0.0;
    if (!ScanCellDouble(text, value)) return text;
    return ShownNumber(d.format, value);
}

// Returns the message for text that its column does not accept, or an empty string if it is
// accepted. Blanks and tabs alone are accepted in columns of every type, since whether a cell may
// be left empty is decided only in ValidateTableData.
std::string CGridCtrlKDX::RefusedCellText(int row, int col, const std::string& text) const {
    if (row < GetFixedRowCount() || text.find_first_not_of(" \t") == std::string::npos) return {};
    switch (Descriptor(col).type) {
    case kDoubleColumn: {
        if (text.size() > kLongestCellText) return "Input string is too long.";
        double value = 0.0;
        return ScanCellDouble(text, value) ? std::string() : NotANumberInCellMessage(row, col);
    }
    case kIntegerColumn: {
        int value = 0;
        return text.size() <= kLongestCellText && ScanCellInteger(text, value)
                   ? std::string()
                   : NotAnIntegerMessage(row, col);
    }
    default: return {};
    }
}

// Appends the rows that the text needs before the base class pastes it, unless the table has a
// fixed size or the starting cell cannot be edited.
bool CGridCtrlKDX::PasteTextToGrid(int row, int col, const std::string& text,
                                   bool selectPastedCells) {
    if (!fixedSize_ && IsValid(row, col) && IsCellEditable(row, col)) {
        // The lines up to the last one that holds something.
        int lines = 0, line = 0;
        // For "1\n\n3\n\n" the count is 3: the blank line between values counts, the trailing ones
        // do not. Lines of only blanks, tabs or carriage returns are blank.
        for (std::size_t from = 0; from <= text.size(); ++line) {
            std::size_t end = text.find('\n', from);
            if (end == std::string::npos) end = text.size();
            if (text.find_first_not_of(" \t\r", from) < end) lines = line + 1;
            from = end + 1;
        }
        int last = row;
        // Rows of zero height take no line, so they are stepped over, while rows past the end
        // count as visible. Pasting three lines at row 3 of a table with 4 rows ends with last =
        // 6, and 6 - 4 + 1 = 3 rows are appended: rows 3 to 5 for the lines and row 6 empty.
        for (int counted = 0; counted < lines; ++last) {
            if (last >= GetRowCount()) {
                counted += 1;
                continue;
            }
            if (GetRowHeight(last) > 0) ++counted;
        }
        // `last` is one past the row of the last line; one empty row after it.
        if (last >= GetRowCount()) AppendRows(last - GetRowCount() + 1);
    }
    return CGridCtrl::PasteTextToGrid(row, col, text, selectPastedCells);
}

// The heading row and the row header column keep their texts; a table without data cells is left
// alone.
void CGridCtrlKDX::ClearCellTexts() {
    if (GetRowCount() < 2 || GetColumnCount() < 2) return;
    ClearCellRange({1, 1, GetRowCount() - 1, GetColumnCount() - 1});
}

// The titles must match the column count exactly, with the first one going to the row header
// column: four columns need four titles. Otherwise nothing is changed and the result is false.
bool CGridCtrlKDX::SetColumnTitles(const std::vector<std::string>& titles) {
    if (static_cast<int>(titles.size()) != GetColumnCount() || GetRowCount() < 1) return false;
    for (int c = 0; c < GetColumnCount(); ++c)
        SetCellText(0, c, titles[static_cast<std::size_t>(c)]);
    Refresh();
    return true;
}

// A count that is negative or larger than the vector means all of its rows.
bool CGridCtrlKDX::SetTableValues(const TableValues& values, int count) {
    if (count < 0 || count > static_cast<int>(values.size()))
        count = static_cast<int>(values.size());
    // The rows are copied because pending rows fetch their values long after this call, when the
    // caller's vector may be gone.
    ownedValues_.assign(values.begin(), values.begin() + count);
    source_ = [this](int r, TableRow& row) { row = ownedValues_[static_cast<std::size_t>(r)]; };
    return FillFromSource(count);
}

// `fill` is kept and called again whenever rows are made, measured, checked or read. What it
// refers to must therefore live as long as it is the source, and it must give the same values each
// time for the same index, which runs from 0 to count - 1. The swap frees the memory of an earlier
// owned copy.
bool CGridCtrlKDX::SetTableValues(int count, const std::function<void(int, TableRow&)>& fill) {
    TableValues().swap(ownedValues_);
    source_ = fill;
    return FillFromSource(count);
}

// Common end of both SetTableValues: makes the table show `count` source rows from row 1 on.
// Pending rows only receive a new tag, so a large fill writes few cells.
bool CGridCtrlKDX::FillFromSource(int count) {
    const int lastCol = GetColumnCount() - 1;
    sourceCount_ = std::max(count, 0);
    FindWidestSourceRows();
    // The made rows are cleared and written; a pending row of the table takes its values
    // where it is made.
    if (GetRowCount() >= 2 && GetColumnCount() >= 2) {
        // Neighbouring rows that need clearing are cleared as one range. With rows 1 to 3 and 5
        // made and row 4 pending, the ranges are 1 to 3 and 5 to 5.
        for (int r = 1; r < GetRowCount();) {
            if (IsRowPending(r) && RowTag(r) >= 0) {
                ++r;
                continue;
            }
            int end = r;
            while (end + 1 < GetRowCount() && !(IsRowPending(end + 1) && RowTag(end + 1) >= 0))
                ++end;
            ClearCellRange({r, 1, end, lastCol});
            r = end + 1;
        }
    }
    const int last = GetRowCount() - 1;
    bool appended = false;
    if (last < count) {
        // One row more than needed is appended, to leave an empty row after the data: with last =
        // 10 and count = 12, three rows are added and row 13 stays empty.
        AppendRows(count - last + 1);
        appended = true;
    }
    for (int r = 1; r < GetRowCount(); ++r) {
        // Read before the tag is changed, because the tag is part of the test. Rows past the data
        // fall back to an empty set-up row if pending, or to no source at all.
        const bool pending = IsRowPending(r) && RowTag(r) >= 0;
        if (r > count) {
            SetRowTag(r, pending ? kSetupRowTag : -1);
            continue;
        }
        SetRowTag(r, r);
        if (!pending) WriteRowValues(r, SourceValues(r));
    }
    // Clearing the made rows also took the option out of those left over below the data, so they
    // get the first option back. Pending ones receive theirs when they are made.
    if (!appended && count < last && combo_.column > 0)
        for (int r = count + 1; r <= last; ++r)
            if (!IsRowPending(r)) SetCellOption(r, combo_.column, 0);
    // A column that the values outgrow is widened, so no value is cut off or shortened.
    bool widened = false;
    for (int c = 1; c <= lastCol; ++c) {
        const int before = GetColumnWidth(c);
        if (!AutoSizeColumn(c, 3, false)) continue;
        // A column never gets narrower here: from a width of 80, a fit of 60 is put back to 80 and
        // a fit of 95 stays.
        if (GetColumnWidth(c) <= before)
            SetColumnWidth(c, before);
        else
            widened = true;
    }
    if (widened) AutoSizeRow(0, false);
    ResetScrollBars();
    SetModified(false);
    return true;
}

// Works in three steps: find where the data ends, check each made cell against its column's type,
// then compare the row count with the limits. The first failure shows its message and ends the
// check. *lastDataRow is written even on failure: -1 if an incomplete row stopped the first step,
// otherwise the number of data rows.
bool CGridCtrlKDX::ValidateTableData(int* lastDataRow, int minimumRows, int maximumRows) {
    int lastData = -1;
    const int lastRow = GetRowCount() - 1;
    const int lastCol = GetColumnCount() - 1;
    // The pending rows left are those whose texts pass the checks of their types.
    for (int r = 1; r <= lastRow; ++r)
        if (IsRowPending(r) && (RowTag(r) < 0 || !PlainSourceValues(RowTag(r)))) MakeRow(r);
    bool emptyMet = false;
    for (int r = 1; r <= lastRow; ++r) {
        bool nonBlank = false, missingOption = false, blankCell = false;
        const bool pending = IsRowPending(r);
        for (int c = 1; c <= lastCol; ++c) {
            // Read-only cells count neither as data nor as blanks, so a row with nothing else
            // filled is an empty row.
            if (!pending && (GetCellState(r, c) & GVIS_READONLY)) continue;
            const CGridColumnDescriptor& d = Descriptor(c);
            const bool empty = pending ? PendingCellEmpty(RowTag(r), c) : GetCellText(r, c).empty();
            if (d.type == kOptionColumn) {
                // A selected option alone does not make a row count as data, since set-up rows
                // have one too. A missing option matters only once another cell of the row is
                // filled.
                if (empty) missingOption = true;
            } else if (!empty) {
                nonBlank = true;
            } else if (!d.blankIsZero) {
                blankCell = true;
            }
        }
        if (!emptyMet) {
            if (!nonBlank) {
                emptyMet = true;
                // The data ends before the first empty row: with rows 1 to 3 filled and row 4
                // empty, lastData is 3. The scan goes on, because a filled row 6 would otherwise
                // be dropped silently.
                lastData = r - 1;
            } else if (missingOption) {
                if (lastDataRow) *lastDataRow = lastData;
                ShowTableMessage(FormatText("Missing option selected in row %1d of data", r));
                return false;
            } else if (blankCell) {
                if (lastDataRow) *lastDataRow = lastData;
                ShowTableMessage(FormatText("Blank cells in row %1d of data", r));
                return false;
            }
        } else if (nonBlank) {
            if (lastDataRow) *lastDataRow = lastData;
            ShowTableMessage(FormatText(
                "Non-blank cells in row %1d of data follow one or more blank lines of data", r));
            return false;
        }
    }
    if (!emptyMet) lastData = std::max(lastRow, 0);
    if (lastDataRow) *lastDataRow = lastData;

    for (int c = 1; c <= lastCol; ++c) {
        const CGridColumnDescriptor& d = Descriptor(c);
        for (int r = 1; r <= lastData; ++r) {
            // Pending rows were already judged from their values: rows with numbers that are not
            // plain have been made above, and an option index outside the list counted as missing
            // in the first step.
            if (IsRowPending(r)) continue;
            const std::string text = GetCellText(r, c);
            switch (d.type) {
            case kDoubleColumn: {
                if (text.size() > kLongestCellText) {
                    ShowTableMessage("Input string is too long.");
                    return false;
                }
                if (text.empty() && d.blankIsZero) break;
                if (GetCellState(r, c) & GVIS_READONLY) break;
                double v = 0.0;
                if (!ScanCellDouble(text, v)) {
                    ShowTableMessage(NotANumberInCellMessage(r, c));
                    return false;
                }
                break;
            }
            case kIntegerColumn: {
                if (text.size() > kLongestCellText) {
                    ShowTableMessage(NotAnIntegerMessage(r, c));
                    return false;
                }
                int v = 0;
                if (!ScanCellInteger(text, v)) {
                    ShowTableMessage("Illegal integer in field.");
                    return false;
                }
                break;
            }
            case kOptionColumn:
                if (FindOptionIndex(r, c) < 0) {
                    ShowTableMessage(
                        FormatText("Option selected in row %1d of data is not a valid option", r));
                    return false;
                }
                break;
            default: break;
            }
        }
    }

    // A negative limit means that there is none, for the minimum as well as for the maximum.
    if (minimumRows >= 0 && lastData < minimumRows) {
        ShowTableMessage(FormatText("Not enough values (rows of data): %1d values entered, minimum "
                                    "number required = %1d",
                                    lastData, minimumRows));
        return false;
    }
    if (maximumRows >= 0 && lastData > maximumRows) {
        ShowTableMessage(FormatText("Too many values (rows of data): %1d values entered, maximum "
                                    "number allowed = %1d",
                                    lastData, maximumRows));
        return false;
    }
    return true;
}

// `values` is emptied at the start, so on failure its old contents are gone and it may hold the
// rows read before the failing one.
bool CGridCtrlKDX::GetTableValues(TableValues& values, int minimumRows, int maximumRows) {
    values.clear();
    return ReadTableValues(minimumRows, maximumRows, [&](int lastData, const TableRow* row) {
        if (!row)
            values.reserve(static_cast<std::size_t>(std::max(lastData, 0)));
        else
            values.push_back(*row);
    });
}

// Checks the table, then calls `take` once with the number of data rows and a null row, so the
// caller can reserve space, and after that once per row in order. The row pointer is to a local
// and holds only during the call. If a cell fails to read, the rows before it have already been
// handed over.
bool CGridCtrlKDX::ReadTableValues(int minimumRows, int maximumRows,
                                   const std::function<void(int, const TableRow*)>& take) {
    int lastData = 0;
    if (!ValidateTableData(&lastData, minimumRows, maximumRows)) return false;
    const int lastCol = GetColumnCount() - 1;
    take(lastData, nullptr);
    for (int r = 1; r <= lastData; ++r) {
        TableRow row{};
        // Rows never shown are read from the values they were filled with, and a cell that
        // still shows its value gives it back whole: only what was changed is read.
        const std::int32_t tag = RowTag(r);
        if (IsRowPending(r)) {
            row = SourceValues(tag);
            take(r, &row);
            continue;
        }
        const TableRow given = SourceValues(tag);
        for (int c = 1; c <= lastCol; ++c) {
            TableSlot& slot = row[static_cast<std::size_t>(c - 1)];
            const CGridColumnDescriptor& d = Descriptor(c);
            switch (d.type) {
            case kDoubleColumn:
                if (!GetItemDouble(r, c, &slot.number, d.blankIsZero)) {
                    return false;
                }
                if (tag > kSetupRowTag) {
                    // If the cell still shows the text of its source value, the source number
                    // itself is returned and not the one read back from the text, so formatting
                    // costs no digits. Integer text loses nothing, so it needs no such step.
                    const double source = SourceValue(given, c);
                    if (GetCellText(r, c) == ShownNumber(d.format, source)) slot.number = source;
                }
                break;
            case kIntegerColumn:
                if (!GetItemInt(r, c, &slot.integer)) {
                    return false;
                }
                break;
            case kOptionColumn:
                slot.integer = FindOptionIndex(r, c);
                if (slot.integer < 0) {
                    return false;
                }
                break;
            default: break;
            }
        }
        take(r, &row);
    }
    // Only a complete read clears the modified state; after a failure the changes still count as
    // unread.
    SetModified(false);
    return true;
}

bool CGridCtrlKDX::GetTableValuesSorted(TableValues& values, int minimumRows, int maximumRows,
                                        int sort) {
    if (!GetTableValues(values, minimumRows, maximumRows)) return false;
    // Any `sort` of zero or more gives the same sort by first value; a negative one keeps the
    // table's order.
    if (values.size() > 1 && sort >= 0)
        SortTableRowsByFirstValue(values, static_cast<int>(values.size()), tableColumns_);
    return true;
}

// Finds the end of the data as ValidateTableData does, but makes no rows and checks no types. It
// is also stricter: read-only cells count, and an empty cell in a filled row fails even where
// blankIsZero is set.
bool CGridCtrlKDX::FindLastDataRow(int* lastDataRow, bool showMessage) {
    int lastData = -1;
    const int lastRow = GetRowCount() - 1;
    const int lastCol = GetColumnCount() - 1;
    bool emptyMet = false;
    for (int r = 1; r <= lastRow; ++r) {
        bool nonBlank = false, missingOption = false, blankCell = false;
        const bool pending = IsRowPending(r) && RowTag(r) >= 0;
        for (int c = 1; c <= lastCol; ++c) {
            const bool empty = pending ? PendingCellEmpty(RowTag(r), c) : GetCellText(r, c).empty();
            if (Descriptor(c).type == kOptionColumn) {
                if (empty) missingOption = true;
            } else if (!empty) {
                nonBlank = true;
            } else {
                blankCell = true;
            }
        }
        if (!emptyMet) {
            if (!nonBlank) {
                emptyMet = true;
                lastData = r - 1;
            } else if (missingOption || blankCell) {
                // An incomplete row fails without a message even if showMessage is set, and leaves
                // *lastDataRow at -1; only a gap in the data is reported.
                if (lastDataRow) *lastDataRow = lastData;
                return false;
            }
        } else if (nonBlank) {
            if (lastDataRow) *lastDataRow = lastData;
            if (showMessage)
                ShowTableMessage(
                    FormatText("Non-blank cells in row %1d of data follow blank line", r));
            return false;
        }
    }
    if (!emptyMet) lastData = std::max(lastRow, 0);
    if (lastDataRow) *lastDataRow = lastData;
    return true;
}

}  // namespace gridctrl
