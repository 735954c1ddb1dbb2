/*
 * Keeps a small table in a list widget: each row is one tab-separated string, and its cells are
 * drawn under heading widgets that stand outside the list. The column formats turn values into row
 * text, Place puts it in, and drawing, measuring and tool tips split it again at the tabs. Tab
 * stops are read from the headings' current positions, so headings must be set and laid out before
 * cells can line up. The flag empty_ tells the placeholder text from data. Refit follows row
 * changes, but acts only after FitColumnsToContent.
 */
#include "dialogs/list_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace dialogs {

namespace {

// Draws a row's tab-separated cells: a row of one cell per column each cell in its span, at its
// left or right as its column is aligned; any other row each cell from its tab stop. A cell cut
// short has its whole text as its tool tip.
class TabStopDelegate final : public QStyledItemDelegate {
public:
    // The list is also the delegate's parent and so frees it; setItemDelegate does not take
    // ownership.
    explicit TabStopDelegate(CmListBox* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // With its text removed the style still draws the background, selection and focus of the
        // row. Left in, the whole string would be drawn a second time beneath the cells.
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const QStringList cells = text.split('\t');
        const std::vector<int> stops = list_->TabStops();
        const QFontMetrics metrics(opt.font);
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // A row with one cell per column is drawn from ShownCell, trimmed and elided to its span,
        // so the blanks that the column format padded it with do not shift it. The side comes from
        // the column's alignment instead.
        if (list_->HasSpans(static_cast<int>(cells.size()))) {
            for (int i = 0; i < cells.size(); ++i) {
                const auto [left, width] = list_->CellSpan(i);
                const QRect cell(opt.rect.left() + left, opt.rect.top(), width, opt.rect.height());
                const Qt::Alignment side =
                    list_->Columns().LeftAligned(i) ? Qt::AlignLeft : Qt::AlignRight;
                painter->drawText(cell, side | Qt::AlignVCenter, list_->ShownCell(index.row(), i));
            }
            painter->restore();
            return;
        }
        int x = opt.rect.left() + CmListBox::kCellMargin;
        for (int i = 0; i < cells.size(); ++i) {
            if (i > 0) {
                // A cell starts at its tab stop or where the text before it ended, whichever is
                // further right, so a long cell pushes the next one along instead of being
                // overdrawn. With a stop at 60, text ending at 52 puts the next cell at 60, and
                // text ending at 72 puts it at 72. Past the last stop, cells are one average
                // character apart.
                const int next = i - 1 < static_cast<int>(stops.size())
                                     ? opt.rect.left() + stops[i - 1]
                                     : x + metrics.averageCharWidth();
                x = std::max(x, next);
            }
            const QRect cell(x, opt.rect.top(), opt.rect.right() - x, opt.rect.height());
            // The last cell ends at the list's edge: one too long for it is elided there.
            const QString shown = i + 1 == cells.size()
                                      ? metrics.elidedText(cells[i], Qt::ElideRight, cell.width())
                                      : cells[i];
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, shown);
            x += metrics.horizontalAdvance(cells[i]);
        }
        painter->restore();
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event && event->type() == QEvent::ToolTip && index.isValid()) {
            // The event position is in viewport coordinates, as CutCellTip expects. With no cut
            // cell there, the base class shows the row's own tool tip, which FitTextRow sets for
            // text rows.
            const QString tip = list_->CutCellTip(index.row(), event->pos().x());
            if (!tip.isEmpty()) {
                QToolTip::showText(event->globalPos(), tip, view);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    CmListBox* list_;
};

// The narrowest width in which the heading's text stands on at most two lines, broken
// between words.
int TwoLineWidth(const QLabel* heading) {
    // Runs of white space, line breaks included, count as one gap, so a heading already broken by
    // hand is measured afresh. An empty heading gives width 0.
    const QStringList words =
        heading->text().split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts);
    const QFontMetrics metrics = heading->fontMetrics();
    int width = metrics.horizontalAdvance(words.join(' '));
    // Tries a break before each word after the first and takes the wider of the two lines. If one
    // line needs 100 pixels and the breaks give 70 and 60, the result is 60; a single word keeps
    // its full width.
    for (qsizetype k = 1; k < words.size(); ++k)
        width = std::min(width, std::max(metrics.horizontalAdvance(words.mid(0, k).join(' ')),
                                         metrics.horizontalAdvance(words.mid(k).join(' '))));
    return width;
}

}  // namespace

CmListBox::CmListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The vertical bar is always there, so the width calculations can subtract it whether or not
    // the rows overflow. There is no sideways scrolling: what does not fit is elided.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setItemDelegate(new TabStopDelegate(this));
}

// The type writer hint and fixed pitch steer Qt to another monospaced font when the family is
// missing. Column widths are counted in average characters of this font, so it has to be set
// before the columns are laid out.
bool CmListBox::SetFontByName(const std::string& family) {
    QFont f = font();
    f.setFamily(QString::fromStdString(family));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    setFont(f);
    return true;
}

// Drops the headings, edits and column settings made so far, so it must come before the other
// column setters. Those that use at() throw for a column outside this count.
bool CmListBox::SetColumnCount(int n) {
    columns_.SetCount(n);
    headings_.assign(columns_.Count(), nullptr);
    columnEdits_.assign(columns_.Count(), nullptr);
    return true;
}

bool CmListBox::SetColumnHeading(int column, QWidget* heading) {
    headings_.at(column) = heading;
    return true;
}

bool CmListBox::SetColumnEdit(int column, QLineEdit* edit) {
    columnEdits_.at(column) = edit;
    return true;
}

bool CmListBox::SetColumnType(int column, int type) {
    columns_.SetType(column, type);
    return true;
}

bool CmListBox::SetColumnDecimals(int column, int decimals) {
    columns_.SetDecimals(column, decimals);
    return true;
}

bool CmListBox::SetColumnBlankMode(int column, int mode) {
    columns_.SetBlankMode(column, mode);
    return true;
}

bool CmListBox::SetButtons(QAbstractButton* add, QAbstractButton* change, QAbstractButton* remove,
                           QAbstractButton* removeAll) {
    add_ = add;
    change_ = change;
    delete_ = remove;
    deleteAll_ = removeAll;
    return true;
}

bool CmListBox::SetEntryEdit(QLineEdit* edit) {
    entryEdit_ = edit;
    return true;
}

// One character is kept back as the gap to the next column: 80 pixels at 8 per character give 9.
// Refit adds the same character when it sets a heading's width, so the two calculations agree. The
// width is at least 1 to avoid dividing by zero.
int CmListBox::CharactersIn(int pixels) const {
    const int w = std::max(1, QFontMetrics(font()).averageCharWidth());
    return pixels / w - 1;
}

bool CmListBox::LayoutColumns() {
    // Rows hold text already formatted for the old widths, so they are removed before the formats
    // change. The caller has to fill the list again.
    clear();
    if (fitted_ && columns_.Count() > 1) {
        Refit();
        return true;
    }
    if (columns_.Count() == 1) {
        // The scroll bar's width comes from the style, whatever the list shows.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        columns_.LayoutSingle(CharactersIn(width() - 2 * frameWidth() - bar));
        return true;
    }
    // A column without a heading gets width 0 here. The headings must already have their final
    // widths, since this reads them only once.
    std::vector<int> widths;
    for (QWidget* heading : headings_)
        widths.push_back(heading ? CharactersIn(heading->width()) : 0);
    columns_.Layout(widths);
    return true;
}

void CmListBox::FitColumnsToContent() {
    fitted_ = true;
    Refit();
}

// Works out the widths in characters, hands them to the column formats, then sizes the headings
// and the list to match. Rows already in the list keep their text; only later rows are formatted
// with the new widths.
void CmListBox::Refit() {
    const int n = columns_.Count();
    if (!fitted_ || n < 2) return;
    const QFontMetrics metrics(font());
    const int w = std::max(1, metrics.averageCharWidth());
    // Rounds up so that no text loses its last pixels: 17 pixels at 8 per character need 3
    // characters.
    const auto chars = [w](int pixels) { return (pixels + w - 1) / w; };
    std::vector<int> widths(static_cast<std::size_t>(n), 1);
    for (int c = 0; c < n; ++c)
        if (const auto* label = qobject_cast<const QLabel*>(headings_[static_cast<std::size_t>(c)]))
            widths[static_cast<std::size_t>(c)] = chars(TwoLineWidth(label));
    // The placeholder is not data and must not widen a column. Rows with another number of cells
    // are passed over too, as their cells belong to no column.
    for (int r = 0; !empty_ && r < count(); ++r) {
        const QStringList cells = item(r)->text().split('\t');
        if (cells.size() != n) continue;
        for (int c = 0; c < n; ++c) {
            // The padding is trimmed off before measuring. Otherwise the blanks from an earlier,
            // wider format would count as content and the column could not shrink again. Only
            // left-aligned text is capped; numbers get all the room they need.
            int cell = chars(metrics.horizontalAdvance(cells[c].trimmed()));
            if (columns_.LeftAligned(c)) cell = std::min(cell, kWidestTextRowChars);
            widths[static_cast<std::size_t>(c)] =
                std::max(widths[static_cast<std::size_t>(c)], cell);
        }
    }
    columns_.Layout(widths);
    int total = kCellMargin;
    for (int c = 0; c < n; ++c) {
        // The extra character separates this column from the next. A column of 9 characters at 8
        // pixels makes its heading 80 pixels wide.
        const int width = (widths[static_cast<std::size_t>(c)] + 1) * w;
        if (QWidget* heading = headings_[static_cast<std::size_t>(c)])
            heading->setFixedWidth(width);
        total += width;
    }
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    setMinimumWidth(total + 2 * frameWidth() + bar);
    // The headings move at once (the window widening when it must), so that the tab stops
    // follow the new widths before anything else is drawn or asked.
    if (isVisible())
        if (QLayout* layout = window()->layout()) layout->activate();
}

// Needs a tab stop for each column after the first. TabStops ends at a missing heading, so one gap
// there sends every row back to drawing from tab stops.
bool CmListBox::HasSpans(int cells) const {
    const int n = columns_.Count();
    return n > 1 && cells == n && static_cast<int>(TabStops().size()) == n - 1;
}

// With characters of 8 pixels, a first column of 9 characters and the next stop at 82, the cell
// runs from 2 to 74: both its own width and the limit of 82 - 8 end there. If the headings stand
// closer together the limit wins, and the width never drops below 0.
std::pair<int, int> CmListBox::CellSpan(int column) const {
    const int n = columns_.Count();
    const std::vector<int> stops = TabStops();
    if (column < 0 || column >= n || static_cast<int>(stops.size()) != n - 1) return {0, 0};
    const int w = std::max(1, QFontMetrics(font()).averageCharWidth());
    const auto at = [&stops](int c) { return stops[static_cast<std::size_t>(c)]; };
    const int left = column == 0 ? kCellMargin : at(column - 1);
    // As wide as the column's cells, one character before the next column, inside the list.
    const int limit = column + 1 < n ? at(column) - w : viewport()->width() - kCellMargin;
    const int right = std::min(left + columns_.Width(column) * w, limit);
    return {left, std::max(0, right - left)};
}

QString CmListBox::ShownCell(int row, int column) const {
    const QListWidgetItem* it = item(row);
    if (!it) return {};
    const QStringList cells = it->text().split('\t');
    if (cells.size() != columns_.Count() || column < 0 || column >= cells.size()) return {};
    return QFontMetrics(font()).elidedText(cells[column].trimmed(), Qt::ElideRight,
                                           CellSpan(column).second);
}

QString CmListBox::CutCellTip(int row, int x) const {
    const QListWidgetItem* it = item(row);
    // This check also ensures that the row has a cell for whichever column is found below.
    if (!it || !HasSpans(static_cast<int>(it->text().split('\t').size()))) return {};
    // Finds the last column that starts at or before x, so a point in the gap belongs to the
    // column on its left. With columns starting at 2 and 82, x = 78 gives column 0.
    int column = 0;
    while (column + 1 < columns_.Count() && CellSpan(column + 1).first <= x) ++column;
    const QString whole = it->text().split('\t')[column].trimmed();
    return ShownCell(row, column) == whole ? QString() : whole;
}

std::vector<int> CmListBox::TabStops() const {
    std::vector<int> stops;
    if (columns_.Count() < 2 || !window()) return stops;
    // The headings and the viewport need not share a parent, so both are mapped to the window and
    // subtracted. A heading at 110 and a viewport at 28 give a stop at 82.
    const int origin = viewport()->mapTo(window(), QPoint(0, 0)).x();
    for (std::size_t i = 1; i < headings_.size(); ++i) {
        // Stopping here, rather than skipping the heading, keeps stop i - 1 paired with heading i.
        if (!headings_[i]) break;
        stops.push_back(headings_[i]->mapTo(window(), QPoint(0, 0)).x() - origin);
    }
    return stops;
}

// The common way in for new rows; without insert the index is ignored and the row is appended. The
// placeholder goes before the row is added, since clearing later would remove the new row too.
// Refit comes last, when empty_ is already false, so that the row is measured.
void CmListBox::Place(int index, const std::string& text, bool insert, bool clearEmpty,
                      bool select) {
    if (clearEmpty) {
        if (empty_) clear();
        empty_ = false;
    }
    const QString line = QString::fromStdString(text);
    if (insert)
        insertItem(index, line);
    else
        addItem(line);
    if (select) SetCurSel(insert ? index : count() - 1);
    Refit();
}

bool CmListBox::AddRow(int value) {
    return AddRow(std::vector<double>{static_cast<double>(value)});
}

bool CmListBox::AddRow(const std::vector<double>& values) {
    Place(-1, columns_.FormatRow(values), false, true, false);
    return true;
}

bool CmListBox::AddRowWithText(const std::vector<double>& values, const std::string& text) {
    Place(-1, columns_.FormatRowWithText(values, text), false, true, false);
    return true;
}

bool CmListBox::AddRowValues(const std::vector<CmListBoxValue>& values) {
    Place(-1, columns_.FormatRowValues(values), false, true, false);
    return true;
}

bool CmListBox::AddTextRow(const std::string& text) {
    Place(-1, text, false, true, false);
    FitTextRow(item(count() - 1));
    return true;
}

// Changes the item in place, which keeps the selection. The placeholder is refused, as it is not a
// row to replace.
bool CmListBox::ReplaceTextRow(int index, const std::string& text) {
    if (empty_ || index < 0 || index >= count()) return false;
    item(index)->setText(QString::fromStdString(text));
    FitTextRow(item(index));
    return true;
}

void CmListBox::FitTextRow(QListWidgetItem* row) {
    if (!row) return;
    row->setToolTip(row->text());
    const QFontMetrics metrics(font());
    const int text = std::min(metrics.horizontalAdvance(row->text()),
                              metrics.horizontalAdvance(QString(kWidestTextRowChars, 'x')));
    // The delegate's two pixels on each side of the text, the frame and the scroll bar.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int width = text + 4 + 2 * frameWidth() + bar;
    // The minimum width only grows here, so a shorter row does not narrow a list that a longer one
    // has widened.
    if (minimumWidth() < width) setMinimumWidth(width);
}

bool CmListBox::InsertRow(int index, int value) {
    return InsertRow(index, std::vector<double>{static_cast<double>(value)});
}

bool CmListBox::InsertRow(int index, const std::vector<double>& values) {
    // Place is about to remove the placeholder, leaving no rows. The new row then lands at 0, and
    // SetCurSel needs that same index to select it.
    if (empty_) index = 0;
    Place(index, columns_.FormatRow(values), true, true, true);
    return true;
}

bool CmListBox::InsertRowWithText(int index, const std::vector<double>& values,
                                  const std::string& text) {
    if (empty_) index = 0;
    Place(index, columns_.FormatRowWithText(values, text), true, true, true);
    return true;
}

bool CmListBox::InsertRowValues(int index, const std::vector<CmListBoxValue>& values) {
    Place(index, columns_.FormatRowValues(values), true, false, false);
    return true;
}

bool CmListBox::ReplaceRow(int index, const std::vector<double>& values) {
    // takeItem hands the item over to the caller, so it has to be deleted here. The new text is
    // then inserted at the same index and selected.
    delete takeItem(index);
    Place(index, columns_.FormatRow(values), true, false, true);
    return true;
}

bool CmListBox::ReplaceRowWithText(int index, const std::vector<double>& values,
                                   const std::string& text) {
    delete takeItem(index);
    Place(index, columns_.FormatRowWithText(values, text), true, false, true);
    return true;
}

bool CmListBox::ReplaceRowValues(int index, const std::vector<CmListBoxValue>& values) {
    delete takeItem(index);
    Place(index, columns_.FormatRowValues(values), true, false, true);
    return true;
}

int CmListBox::DeleteSelectedRow() {
    if (empty_ || count() == 0) return -1;
    const int row = CurSel();
    if (row < 0 || row >= count()) return -1;
    delete takeItem(row);
    // Qt can move the selection to a neighbouring row when the selected one goes. Clearing it
    // makes the user choose again before another Change or Delete.
    clearSelection();
    if (count() == 0) ShowEmptyText(true);
    Refit();
    return row;
}

void CmListBox::ShowEmptyText(bool show) {
    // Set before Refit runs, so that the placeholder is left out of the column widths.
    empty_ = show;
    if (!show) return;
    clear();
    addItem(QString::fromStdString(emptyText_));
    Refit();
}

bool CmListBox::FillFromPoints(const std::vector<s_tagTypePointXY>& points, int count) {
    if (this->count() > 0) clear();
    // Stops at the end of the vector even when count is larger. The first AddRow also clears the
    // empty mark.
    for (int i = 0; i < count && i < static_cast<int>(points.size()); ++i)
        AddRow(std::vector<double>{points[i].x, points[i].y});
    Refit();
    return count > 0;
}

// None of the row methods call this, so it has to be called after the rows or the selection
// change. The placeholder can be selected like a row, which is why empty_ is tested as well as the
// selection.
bool CmListBox::UpdateButtons() {
    if (add_) add_->setEnabled(true);
    const int row = CurSel();
    const bool selected = !empty_ && count() > 0 && row >= 0 && row < count();
    if (change_) change_->setEnabled(selected);
    if (delete_) delete_->setEnabled(selected);
    if (deleteAll_) deleteAll_->setEnabled(!empty_);
    return true;
}

bool CmListBox::FocusEntryEdit() {
    if (!entryEdit_) return false;
    entryEdit_->setFocus(Qt::OtherFocusReason);
    entryEdit_->selectAll();
    return true;
}

// Asks the selection model and not the current row, because clearSelection leaves a current row
// behind that would still look chosen.
int CmListBox::CurSel() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CmListBox::SetCurSel(int row) {
    if (row < 0 || row >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

std::string CmListBox::RowText(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->text().toStdString() : std::string();
}

}  // namespace dialogs
