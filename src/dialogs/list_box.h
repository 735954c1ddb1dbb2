#pragma once
// CmListBox: the list of the list-style data dialogs used as a small table. Each row is one line
// of tab-separated cells (dialogs/list_box_rows.h); the cells are drawn under the heading labels
// that the dialog places above the list, and the column widths in characters follow the widths
// of those headings. When the list holds no data it shows one empty text ("<None>") and counts
// as empty; the Add, Change, Delete and Delete All buttons of the dialog follow it.
//
// Set-up, in this order, once the dialog's widgets exist:
//
//     list->SetFontByName("Courier");
//     list->SetColumnCount(2);
//     list->SetColumnHeading(0, xHeading);  list->SetColumnType(0, CmListBoxColumns::kFixed);
//     ...
//     list->SetButtons(add, change, remove, removeAll);
//     list->SetEntryEdit(xEdit);
//     list->LayoutColumns();                  // empties the list
//     list->SetEmptyText("<No points for current line>");

#include "core/point_xy.h"
#include "dialogs/list_box_rows.h"

#include <QListWidget>

#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QLineEdit;

namespace dialogs {

class CmListBox final : public QListWidget {
    Q_OBJECT
public:
    explicit CmListBox(QWidget* parent = nullptr);

    // A fixed-pitch font of that family.
    bool SetFontByName(const std::string& family);
    bool SetColumnCount(int n);
    int ColumnCount() const { return columns_.Count(); }
    bool SetColumnHeading(int column, QWidget* heading);
    QWidget* ColumnHeading(int column) const { return headings_.at(column); }
    bool SetColumnEdit(int column, QLineEdit* edit);
    bool SetColumnType(int column, int type);
    bool SetColumnDecimals(int column, int decimals);
    bool SetColumnBlankMode(int column, int mode);
    // Any of the buttons may be none.
    bool SetButtons(QAbstractButton* add, QAbstractButton* change, QAbstractButton* remove,
                    QAbstractButton* removeAll);
    // The edit in which the first value of a row is typed (FocusEntryEdit).
    bool SetEntryEdit(QLineEdit* edit);
    QLineEdit* EntryEdit() const { return entryEdit_; }
    // The column formats from the widths of the headings (one column: from the list's width
    // less its scroll bar); the list is emptied, its empty mark kept.
    bool LayoutColumns();
    // From now on every column is as wide as its heading set on at most two lines or its widest
    // cell, whichever is wider (a text no wider than kWidestTextRowChars characters; a longer one
    // is elided), and one character apart from the next: the list sets its headings' widths and its
    // own minimum width whenever its rows change, so that all of them are in view.
    void FitColumnsToContent();
    void SetEmptyText(const std::string& text) { emptyText_ = text; }
    const CmListBoxColumns& Columns() const { return columns_; }
    // A heading's width in characters of the list's font.
    int CharactersIn(int pixels) const;

    // Rows. Adding appends without changing the selection; inserting and replacing select the
    // new row. Both clear the empty mark, removing the empty text first.
    bool AddRow(int value);
    bool AddRow(const std::vector<double>& values);
    bool AddRowWithText(const std::vector<double>& values, const std::string& text);
    bool AddRowValues(const std::vector<CmListBoxValue>& values);
    bool InsertRow(int index, int value);
    bool InsertRow(int index, const std::vector<double>& values);
    bool InsertRowWithText(int index, const std::vector<double>& values, const std::string& text);
    // Inserts among data rows: the empty mark and the selection stay.
    bool InsertRowValues(int index, const std::vector<CmListBoxValue>& values);
    bool ReplaceRow(int index, const std::vector<double>& values);
    bool ReplaceRowWithText(int index, const std::vector<double>& values, const std::string& text);
    bool ReplaceRowValues(int index, const std::vector<CmListBoxValue>& values);
    // A row that shows its text as it is, outside the columns (a list of names); replacing one
    // keeps the selection. The list widens to show such a row whole, up to kWidestTextRowChars
    // characters; a longer row is elided at the end, and every such row has its whole text as
    // its tool tip.
    bool AddTextRow(const std::string& text);
    bool ReplaceTextRow(int index, const std::string& text);
    // The index of the deleted selected row, -1 when nothing was deleted; the last row going
    // shows the empty text.
    int DeleteSelectedRow();
    // true: removes every row and shows the empty text as the only row; false only clears the mark.
    void ShowEmptyText(bool show);
    // One (x, y) row for each of the first count points; true when count > 0.
    bool FillFromPoints(const std::vector<s_tagTypePointXY>& points, int count);
    // Add always enabled; Change and Delete with a data row selected; Delete All with data rows.
    bool UpdateButtons();
    // Focus into the entry edit with its text selected.
    bool FocusEntryEdit();

    bool IsEmptyMarked() const { return empty_; }
    // The selected row, -1 when none.
    int CurSel() const;
    // Selects the row (-1: none).
    void SetCurSel(int row);
    // The data rows (0 when the list only shows its empty text).
    int DataRowCount() const { return empty_ ? 0 : count(); }
    std::string RowText(int row) const;
    // The x position in the list's viewport where each cell after the first starts (one stop per
    // heading after the first; empty for a one-column list).
    std::vector<int> TabStops() const;
    // The part of the viewport a cell of the column is drawn in (left edge, width): from its tab
    // stop, as wide as the column's cells, never into the character before the next column nor
    // beyond the list. Width 0 when the column has no heading to stand under.
    std::pair<int, int> CellSpan(int column) const;
    // The cell of the row as the list draws it: trimmed, and elided at the end when wider than
    // its span. Empty for a row that does not hold a cell per column.
    QString ShownCell(int row, int column) const;
    // The whole text of the row's cell under the viewport's x when it is shown elided, else
    // empty: the tool tip the list gives there.
    QString CutCellTip(int row, int x) const;

    // Whether a row of that many cells is drawn cell by cell in the spans of its columns.
    bool HasSpans(int cells) const;

    static constexpr int kWidestTextRowChars = 36;
    // The blank pixels before the first cell of a row.
    static constexpr int kCellMargin = 2;

private:
    void FitTextRow(QListWidgetItem* row);
    // FitColumnsToContent's widths, headings and rows, after every change of the rows.
    void Refit();
    void Place(int index, const std::string& text, bool insert, bool clearEmpty, bool select);

    CmListBoxColumns columns_;
    std::vector<QWidget*> headings_;
    std::vector<QLineEdit*> columnEdits_;
    QLineEdit* entryEdit_ = nullptr;
    QAbstractButton* add_ = nullptr;
    QAbstractButton* change_ = nullptr;
    QAbstractButton* delete_ = nullptr;
    QAbstractButton* deleteAll_ = nullptr;
    bool empty_ = true;
    bool fitted_ = false;
    std::string emptyText_;
};

}  // namespace dialogs
