/*
 * Builds the widgets that the nail and geogrid windows have in common. TypeListColumn stacks a
 * heading, a list and its buttons into one layout, makes the buttons through ListButton and the
 * rows through TypeRowText, and hands back the parts its caller needs later. ColumnHeadings sets
 * up a list's columns together with a row of labels that must line up with them. The layouts are
 * returned without a parent, so the caller has to place them in a window, which then takes over
 * the widgets in them.
 */
#include "dialogs/nail_geogrid_widgets.h"

#include "dialogs/list_box.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace dialogs {

QLineEdit* NamedEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

QPushButton* ListButton(const char* text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

std::string TypeRowText(int n, const std::string& description) {
    return std::to_string(n) + " - " + description;
}

s_TypeListColumn TypeListColumn(const char* heading, const char* what,
                                const std::vector<std::string>& descriptions) {
    s_TypeListColumn column;
    auto* layout = new QVBoxLayout;
    auto* title = new QLabel(heading);
    layout->addWidget(title);
    column.list = new CmListBox;
    column.list->setObjectName("types");
    layout->addWidget(column.list, 1);
    // The word goes into both the label and the object name: "Nail" gives a button "Add Nail"
    // named "addNail". Changing it therefore also changes the names by which the buttons can be
    // found.
    const std::string w = what;
    column.add = ListButton(("Add " + w).c_str(), ("add" + w).c_str());
    column.change = ListButton(("Change " + w).c_str(), ("change" + w).c_str());
    auto* remove = ListButton(("Delete " + w).c_str(), ("delete" + w).c_str());
    auto* removeAll = ListButton("Delete All", "deleteAll");
    remove->setEnabled(false);
    removeAll->setEnabled(false);
    auto* buttons = new QGridLayout;
    buttons->addWidget(column.add, 0, 0);
    buttons->addWidget(column.change, 0, 1);
    buttons->addWidget(remove, 1, 0);
    buttons->addWidget(removeAll, 1, 1);
    layout->addLayout(buttons);
    column.layout = layout;

    CmListBox* list = column.list;
    list->SetFontByName("Courier");
    list->SetColumnCount(1);
    list->SetColumnHeading(0, title);
    list->SetColumnType(0, CmListBoxColumns::kInteger);
    list->SetButtons(column.add, column.change, nullptr, nullptr);
    list->LayoutColumns();
    // Rows count from 0 but types are numbered from 1, so row 0 reads "1 - " and its description.
    for (size_t i = 0; i < descriptions.size(); ++i)
        list->AddTextRow(TypeRowText(static_cast<int>(i) + 1, descriptions[i]));
    // Without types there is no row 0 to choose.
    if (!descriptions.empty()) list->SetCurSel(0);
    return column;
}

QHBoxLayout* ColumnHeadings(CmListBox* list, const std::vector<s_ColumnHeading>& columns) {
    // The font is set before the width is taken, since charWidth is measured in the list's own
    // font.
    list->SetFontByName("Courier");
    const int charWidth = std::max(1, QFontMetrics(list->font()).averageCharWidth());
    auto* headings = new QHBoxLayout;
    // Gaps between the labels would add up and push each later heading further off its column.
    headings->setSpacing(0);
    // The first heading over the first cell: past the list's frame and the cells' margin.
    headings->setContentsMargins(list->frameWidth() + CmListBox::kCellMargin, 0, 0, 0);
    const int count = static_cast<int>(columns.size());
    list->SetColumnCount(count);
    for (int i = 0; i < count; ++i) {
        const s_ColumnHeading& column = columns[static_cast<std::size_t>(i)];
        auto* label = new QLabel(column.text);
        label->setWordWrap(true);
        // The character between two columns stays blank under a heading too.
        label->setContentsMargins(0, 0, charWidth, 0);
        // Bottom alignment puts a one-line heading level with the last line of a wrapped
        // neighbour.
        label->setAlignment(
            Qt::AlignBottom |
            (column.type == CmListBoxColumns::kLeftText ? Qt::AlignLeft : Qt::AlignRight));
        headings->addWidget(label);
        list->SetColumnHeading(i, label);
        list->SetColumnType(i, column.type);
    }
    // The stretch takes up spare width, which would otherwise widen the labels beyond their
    // columns.
    headings->addStretch();
    list->FitColumnsToContent();
    return headings;
}

}  // namespace dialogs
