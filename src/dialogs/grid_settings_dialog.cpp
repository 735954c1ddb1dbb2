/*
 * Shows the snap-grid settings in a modal window and hands them back only if every field can be
 * read. The constructor fills the widgets from a copy of the settings, accept() parses them back
 * into that copy, and QtGridSettings::Run carries the result to the caller. A refused field leaves
 * the window open and the copy as it was, so a half-read set of values never gets out.
 */
#include "dialogs/grid_settings_dialog.h"

#include "core/units.h"
#include "dialogs/field_text.h"
#include "platform/qt/qt_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dialogs {

using platform::qt::ToQString;

namespace {

// The dialog is the parent and so deletes the widget with itself. The object name lets the widget
// be found through Qt's object tree.
QLineEdit* AddEdit(QDialog* dialog, const char* name, const QString& text) {
    auto* edit = new QLineEdit(text, dialog);
    edit->setObjectName(name);
    return edit;
}

QCheckBox* AddCheck(QDialog* dialog, const char* name, const char* text, bool checked) {
    auto* box = new QCheckBox(text, dialog);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

}  // namespace

GridSettingsDialog::GridSettingsDialog(const s_GridSettingsType& settings,
                                       const std::string& unitWord, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName("gridSettingsDialog");
    setWindowTitle("Display Grid Information");
    const QString unit = ToQString(unitWord);
    auto* layout = new QVBoxLayout(this);

    // Starts unchecked whatever the incoming settings hold, so the application defaults change
    // only when the user asks for it this time.
    apply_ = AddCheck(this, "applyToApplication", "Apply to aplication settings", false);
    lines_ = AddCheck(this, "displayLines", "Display grid lines", settings.displayLines);
    points_ = AddCheck(this, "displayPoints", "Display grid points", settings.displayPoints);
    snap_ = AddCheck(this, "snap", "Snap to grid", settings.snap);
    linesIncrement_ = AddEdit(this, "linesIncrement", QString::number(settings.linesIncrement));
    pointsIncrement_ = AddEdit(this, "pointsIncrement", QString::number(settings.pointsIncrement));
    spacing_ = AddEdit(this, "spacing", FormatDoubleField(settings.spacing));
    horizontalZero_ = AddEdit(this, "horizontalZero", FormatDoubleField(settings.horizontalZero));
    verticalZero_ = AddEdit(this, "verticalZero", FormatDoubleField(settings.verticalZero));

    auto* grid = new QGridLayout;
    int row = 0;
    // row is advanced by the last widget placed in each line, so label, edit and trailing text
    // share a row. The check box takes row 0, its increment row 1, the points rows 2 and 3,
    // snapping row 4, and the three measured values rows 5 to 7.
    grid->addWidget(lines_, row++, 0, 1, 4);
    grid->addWidget(new QLabel("Display lines every", this), row, 0);
    grid->addWidget(linesIncrement_, row, 1);
    grid->addWidget(new QLabel("increment(s)", this), row++, 2);
    grid->addWidget(points_, row++, 0, 1, 4);
    grid->addWidget(new QLabel("Display points every", this), row, 0);
    grid->addWidget(pointsIncrement_, row, 1);
    grid->addWidget(new QLabel("increment(s)", this), row++, 2);
    grid->addWidget(snap_, row++, 0, 1, 4);
    // The spacing and the x and y through which the grid passes, each with its unit.
    auto addValue = [&](const char* label, QLineEdit* edit, const char* unitName) {
        auto* unitText = new QLabel(unit, this);
        unitText->setObjectName(unitName);
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(unitText, row++, 2);
    };
    addValue("Grid spacing increment:", spacing_, "spacingUnit");
    addValue("Horizontal (x) grid zero:", horizontalZero_, "horizontalZeroUnit");
    addValue("Vertical (y) grid zero:", verticalZero_, "verticalZeroUnit");
    layout->addLayout(grid);
    layout->addWidget(apply_);

    error_ = new QLabel(this);
    error_->setObjectName("error");
    error_->setStyleSheet("color: #a00000");
    // Takes no visible space until accept() has something to report.
    error_->hide();
    layout->addWidget(error_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept() is virtual, so the signal reaches the override below and OK cannot close the window
    // before the fields are read.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Parses all five numbers before storing any of them, and stops at the first that fails. Later
// fields are then not looked at, so one message is shown at a time.
void GridSettingsDialog::accept() {
    s_GridSettingsType read = settings_;
    auto refuse = [this](QLineEdit* edit, const char* field, const char* what) {
        // All three texts are put in by one arg() call, so a "%1" typed by the user is not taken
        // for a placeholder. Typing abc as the spacing gives: Grid spacing increment: "abc" is not
        // a number.
        error_->setText(QString("%1 \"%2\" is not %3.").arg(field, edit->text(), what));
        error_->show();
        // Focus and selection go to the refused text, so the next keystroke replaces it.
        edit->setFocus();
        edit->selectAll();
    };
    const auto linesIncrement = ParseInteger(linesIncrement_->text());
    // refuse returns nothing, which allows reporting and leaving in one statement. The parsed
    // result may be dereferenced further down only because of this early return.
    if (!linesIncrement) return refuse(linesIncrement_, "Display lines every:", "a whole number");
    const auto pointsIncrement = ParseInteger(pointsIncrement_->text());
    if (!pointsIncrement)
        return refuse(pointsIncrement_, "Display points every:", "a whole number");
    const auto spacing = ParseNumber(spacing_->text());
    if (!spacing) return refuse(spacing_, "Grid spacing increment:", "a number");
    const auto horizontalZero = ParseNumber(horizontalZero_->text());
    if (!horizontalZero) return refuse(horizontalZero_, "Horizontal (x) grid zero:", "a number");
    const auto verticalZero = ParseNumber(verticalZero_->text());
    if (!verticalZero) return refuse(verticalZero_, "Vertical (y) grid zero:", "a number");
    read.linesIncrement = *linesIncrement;
    read.pointsIncrement = *pointsIncrement;
    read.spacing = *spacing;
    read.horizontalZero = *horizontalZero;
    read.verticalZero = *verticalZero;
    read.displayLines = lines_->isChecked();
    read.displayPoints = points_->isChecked();
    read.snap = snap_->isChecked();
    read.applyToApplication = apply_->isChecked();
    // Settings() shows the new values from here on; nothing after the parsing above can refuse
    // them.
    settings_ = read;
    error_->hide();
    QDialog::accept();
}

bool QtGridSettings::Run(s_GridSettingsType& settings) {
    // The unit word is fetched at each opening, so the labels follow a unit system changed in
    // between.
    GridSettingsDialog dialog(settings, CurrentLengthUnitWord(), owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Settings() refers into the dialog, which is destroyed on return, so the values are copied
    // out here.
    settings = dialog.Settings();
    return true;
}

}  // namespace dialogs
