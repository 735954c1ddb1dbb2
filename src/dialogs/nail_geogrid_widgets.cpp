#include "dialogs/nail_geogrid_widgets.h"

#include "dialogs/list_box.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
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
    for (size_t i = 0; i < descriptions.size(); ++i)
        list->AddTextRow(TypeRowText(static_cast<int>(i) + 1, descriptions[i]));
    if (!descriptions.empty()) list->SetCurSel(0);
    return column;
}

QHBoxLayout* ColumnHeadings(CmListBox* list, const std::vector<s_ColumnHeading>& columns) {
    list->SetFontByName("Courier");
    // The widths are set here: the list lays its columns out from its headings' widths before
    // the window is shown.
    const int charWidth = std::max(1, QFontMetrics(list->font()).averageCharWidth());
    auto* headings = new QHBoxLayout;
    headings->setSpacing(0);
    const int count = static_cast<int>(columns.size());
    list->SetColumnCount(count);
    int headingsWidth = 0;
    for (int i = 0; i < count; ++i) {
        const s_ColumnHeading& column = columns[static_cast<std::size_t>(i)];
        auto* label = new QLabel(column.text);
        label->setWordWrap(true);
        label->setFixedWidth(column.chars * charWidth);
        label->setAlignment(
            Qt::AlignBottom |
            (column.type == CmListBoxColumns::kLeftText ? Qt::AlignLeft : Qt::AlignRight));
        headingsWidth += label->width();
        headings->addWidget(label);
        list->SetColumnHeading(i, label);
        list->SetColumnType(i, column.type);
    }
    headings->addStretch();
    // The list's frame and scroll bar beside the columns.
    list->setMinimumWidth(headingsWidth + 2 * list->frameWidth() +
                          list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) +
                          4);
    return headings;
}

}  // namespace dialogs
