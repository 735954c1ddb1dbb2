#pragma once
// Pieces shared by the nail and geogrid windows: named fields and list buttons, and the numbered
// list of types with Add and Change beside the properties (types are referred to by position
// from layouts and individual items, so the two delete buttons stay disabled).

#include <QString>

#include <string>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace dialogs {

class CmListBox;

QLineEdit* NamedEdit(const char* name);
// A button of a list: it never becomes the dialog's default.
QPushButton* ListButton(const char* text, const char* name);

struct s_TypeListColumn {
    QLayout* layout = nullptr;
    CmListBox* list = nullptr;
    QPushButton* add = nullptr;
    QPushButton* change = nullptr;
};

// "<what> types:" over the list, then "Add <What>", "Change <What>", "Delete <What>" and
// "Delete All"; the list holds one row per type, by its number and description
// (TypeRowText), the first chosen.
s_TypeListColumn TypeListColumn(const char* heading, const char* what,
                                const std::vector<std::string>& descriptions);
// The row of type number n (from 1): "n - description".
std::string TypeRowText(int n, const std::string& description);

// A column of a list under its heading: the heading's text and the column's type
// (CmListBoxColumns::Type).
struct s_ColumnHeading {
    QString text;
    int type = 0;
};
// Gives the list the "Courier" font and the columns with their headings and types, and returns
// the row of headings to stand above it. The columns fit their content
// (CmListBox::FitColumnsToContent): each heading is as wide as its column (a long one wraps
// onto a second line; numbers' headings stand to the right, over the numbers, texts' to the left)
// and the list as wide as all of them, so that every cell of a row is in view under its heading.
QHBoxLayout* ColumnHeadings(CmListBox* list, const std::vector<s_ColumnHeading>& columns);

}  // namespace dialogs
