/*
 * Asks the user for the values behind single line edits: a length, a slope, a move distance, one
 * bare number, and the details of a line split in two. Each dialog fills its fields from the
 * values passed in, and its accept() writes the results to its own public members only once the
 * input it checks has been read. A refused entry returns before QDialog::accept, so the window
 * stays open. The QtLineEditingDialogs methods run these dialogs modally and copy the results to
 * the caller's references only after OK, so Cancel leaves the caller's values as they were.
 */
#include "dialogs/line_value_dialogs.h"

#include "core/description_text.h"
#include "dialogs/field_text.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dialogs {

namespace {

// The connections name QDialog::accept, which is virtual, so OK reaches the override of the dialog
// passed in and its checks run before the window closes. Cancel goes to the plain reject, which
// touches no result.
QDialogButtonBox* ValueOkCancel(QDialog* dialog) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

// Selecting the whole text lets the first typed digit replace the old value instead of being
// inserted into it.
QLineEdit* NumberEdit(QWidget* parent, const char* name, double value) {
    auto* edit = new QLineEdit(NumberText(value), parent);
    edit->setObjectName(name);
    edit->selectAll();
    return edit;
}

QString ValueText(const std::string& text) { return QString::fromStdString(text); }

// The order matters: index 0 is the left portion, matching the button index and id in AddPortions
// and the portions_[0] test in the accept methods of both split dialogs.
constexpr const char* kPortions[] = {"Left portion of original line is the new line.",
                                     "Right  portion of original line is the new line."};

// The two portion buttons under their label; the right portion checked unless left is.
void AddPortions(QDialog* dialog, QVBoxLayout* layout, QRadioButton* (&buttons)[2], bool left) {
    layout->addWidget(new QLabel(
        "Assign the following as the new line (the other portion retains the original values):",
        dialog));
    // Radio buttons with one parent exclude each other by default. The group makes these two a set
    // of their own, so in the profile split dialog choosing a portion does not clear the chosen
    // material option, which has the same parent.
    auto* group = new QButtonGroup(dialog);
    for (int i = 0; i < 2; ++i) {
        buttons[i] = new QRadioButton(kPortions[i], dialog);
        buttons[i]->setObjectName(i == 0 ? "leftPortion" : "rightPortion");
        group->addButton(buttons[i], i);
        layout->addWidget(buttons[i]);
    }
    // One button is checked from the start, so an accept method needs to look only at the left
    // one: unchecked means right.
    buttons[left ? 0 : 1]->setChecked(true);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

CmEnterLength::CmEnterLength(double value, QWidget* parent) : QDialog(parent), length(value) {
    setObjectName("enterLength");
    setWindowTitle("Enter length of line");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edit_ = NumberEdit(this, "length", value);
    form->addRow("New length:", FieldWithUnit(edit_, Quantity::Length));
    layout->addLayout(form);
    layout->addWidget(ValueOkCancel(this));
}

// length changes only after the field was read as a number; otherwise the early return keeps both
// the old length and the window.
void CmEnterLength::accept() {
    const std::optional<double> value = ReadNumber(edit_);
    if (!value) return;
    length = *value;
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------

CmEnterSlopeAngle::CmEnterSlopeAngle(int f, double v, int r, QWidget* parent)
    : QDialog(parent), format(f), value(v), rule(r) {
    setObjectName("enterSlopeAngle");
    setWindowTitle("Enter slope of line");
    auto* layout = new QVBoxLayout(this);
    formats_ = new QComboBox(this);
    formats_->setObjectName("format");
    // The position in this list is the format value handed in and out, so the entries cannot be
    // reordered without changing the callers. A line rising 1 over a run of 2 is about 26.565 in
    // format 0, 2 in format 1 and 0.5 in format 2.
    formats_->addItems({"Slope angle (degrees)", "Slope ratio - Horizontal:Vertical  (dx/dy)",
                        "Slope ratio (dy/dx)"});
    formats_->setCurrentIndex(format);
    layout->addWidget(formats_);
    edit_ = NumberEdit(this, "value", value);
    layout->addWidget(edit_);
    auto* group = new QButtonGroup(this);
    const char* const texts[] = {"Change both x and y (length constant)",
                                 "Change x coordinate only (length changes)",
                                 "Change y coordinate only (length changes)"};
    for (int i = 0; i < 3; ++i) {
        rules_[i] = new QRadioButton(texts[i], this);
        rules_[i]->setObjectName(QString("rule%1").arg(i));
        group->addButton(rules_[i], i);
        layout->addWidget(rules_[i]);
    }
    // The range test protects the array index. A rule outside 0 to 2 leaves the three buttons
    // unchecked.
    if (rule >= 0 && rule < 3) rules_[rule]->setChecked(true);
    layout->addWidget(ValueOkCancel(this));
    // The format list was created first and would otherwise come first in the tab order; this puts
    // the cursor in the number field instead.
    edit_->setFocus();
}

// The number is read first, so a refused entry leaves value, format and rule all unchanged. The
// number then belongs to whichever format is selected at the moment of OK.
void CmEnterSlopeAngle::accept() {
    const std::optional<double> v = ReadNumber(edit_);
    if (!v) return;
    value = *v;
    format = formats_->currentIndex();
    // Stays -1 when no button is checked, so a caller can tell that no rule was chosen; otherwise
    // it becomes the index of the checked button.
    rule = -1;
    for (int i = 0; i < 3; ++i)
        if (rules_[i]->isChecked()) rule = i;
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------

CmEnterMoveDistance::CmEnterMoveDistance(const std::string& label, const std::string& message,
                                         double value, QWidget* parent)
    : QDialog(parent), distance(value) {
    setObjectName("enterMoveDistance");
    setWindowTitle("Enter distance to move");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edit_ = NumberEdit(this, "distance", value);
    auto* labelText = new QLabel(ValueText(label), this);
    labelText->setObjectName("label");
    form->addRow(labelText, FieldWithUnit(edit_, Quantity::Length));
    layout->addLayout(form);
    auto* messageText = new QLabel(ValueText(message), this);
    messageText->setObjectName("message");
    // Wrapping lets a long message grow downwards rather than stretch the dialog to the width of
    // one line.
    messageText->setWordWrap(true);
    layout->addWidget(messageText);
    layout->addWidget(ValueOkCancel(this));
}

// The distance takes the typed number with its sign; no range is checked here.
void CmEnterMoveDistance::accept() {
    const std::optional<double> value = ReadNumber(edit_);
    if (!value) return;
    distance = *value;
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------

CmEditValue::CmEditValue(const std::string& label, const s_EditValuePlacement& placement, double v,
                         QWidget* parent)
    : QDialog(parent), value(v), placement_(placement) {
    setObjectName("editValue");
    setWindowTitle("Edit Value");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edit_ = NumberEdit(this, "value", v);
    auto* labelText = new QLabel(ValueText(label + ":"), this);
    labelText->setObjectName("label");
    form->addRow(labelText, edit_);
    layout->addLayout(form);
    layout->addWidget(ValueOkCancel(this));
}

// Placement waits for the show event because the layout has settled the window's size by then,
// while in the constructor it has not. The frame size is used because move() positions a window by
// the corner of its frame. This runs again at each show.
void CmEditValue::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QSize size = frameGeometry().size();
    const s_PixelPoint at = EditValueWindowPosition(placement_, size.width(), size.height());
    move(at.x, at.y);
}

// With value 0.1 + 0.2, stored as 0.30000000000000004, the field shows 0.3. Reading that back
// would store a slightly different number, so unchanged text skips the read. Any edited text goes
// through ReadNumber and replaces the value.
void CmEditValue::accept() {
    // The text as it was shown keeps the value whole: it shows 15 digits of it.
    if (edit_->text() == NumberText(value)) {
        QDialog::accept();
        return;
    }
    const std::optional<double> v = ReadNumber(edit_);
    if (!v) return;
    value = *v;
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------

CmProfileSplitInput::CmProfileSplitInput(const s_ProfileSplitInformation& in, QWidget* parent)
    : QDialog(parent), information(in) {
    setObjectName("profileSplitInput");
    setWindowTitle("Information for New Profile Line");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Choose option for new profile line material:", this));
    const QString texts[] = {
        QString("Use same material for both lines - Material number = %1")
            .arg(in.splitLineMaterial),
        QString("Use a new material for new line - Material number = %1").arg(in.newMaterial),
        "Specify material number for new line"};
    const char* const names[] = {"sameMaterial", "newMaterial", "specifiedMaterial"};
    // Keeps the three material buttons exclusive among themselves, apart from the portion buttons
    // added below. The ids equal the materialChoice values 0 to 2.
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        materials_[i] = new QRadioButton(texts[i], this);
        materials_[i]->setObjectName(names[i]);
        group->addButton(materials_[i], i);
        layout->addWidget(materials_[i]);
    }
    // A choice out of range checks no button; accept() then falls back to choice 1.
    if (in.materialChoice >= 0 && in.materialChoice < 3)
        materials_[in.materialChoice]->setChecked(true);
    auto* row = new QHBoxLayout;
    materialLabel_ = new QLabel("Material number:", this);
    material_ = new QLineEdit(IntegerText(in.newMaterial), this);
    material_->setObjectName("materialNumber");
    row->addWidget(materialLabel_);
    row->addWidget(material_);
    layout->addLayout(row);
    // idClicked is emitted for the user's clicks and not for setChecked, so the constructor also
    // calls UpdateControls itself to set the first state.
    connect(group, &QButtonGroup::idClicked, this, [this](int) { UpdateControls(); });
    AddPortions(this, layout, portions_, in.leftPortionNew);
    auto* form = new QFormLayout;
    description_ = new QLineEdit(ValueText(in.description), this);
    description_->setObjectName("description");
    // The limit applies to typing and also cuts a longer description that was passed in. The cast
    // is there because setMaxLength takes an int.
    description_->setMaxLength(static_cast<int>(kLongestDescription));
    form->addRow("New line description:", description_);
    layout->addLayout(form);
    layout->addWidget(ValueOkCancel(this));
    UpdateControls();
}

// The number field can be edited only while the third option is checked. Text typed there stays
// visible when another option is chosen, but accept() then ignores it.
void CmProfileSplitInput::UpdateControls() {
    const bool specified = materials_[2]->isChecked();
    materialLabel_->setEnabled(specified);
    material_->setEnabled(specified);
}

// All checks come before the first assignment, so a refused number leaves information untouched as
// a whole.
void CmProfileSplitInput::accept() {
    int choice = 1;
    for (int i = 0; i < 3; ++i)
        if (materials_[i]->isChecked()) choice = i;
    // Only option 2 replaces the proposed number. With 5 proposed and 8 typed, option 2 returns 8,
    // while options 0 and 1 return 5 even if 8 is still in the field. The caller therefore has to
    // read materialChoice along with newMaterial.
    int material = information.newMaterial;
    if (choice == 2) {
        const std::optional<int> typed = ReadInteger(material_);
        if (!typed) return;
        // Zero and negative numbers are refused here, so 1 is the smallest number that can be
        // specified.
        if (*typed <= 0) {
            RefuseField(material_,
                        "Illegal material number - Material numbers must be greater than zero.");
            return;
        }
        material = *typed;
    }
    information.materialChoice = choice;
    information.newMaterial = material;
    information.leftPortionNew = portions_[0]->isChecked();
    information.description = description_->text().toStdString();
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------

CmPiezometricSplitInput::CmPiezometricSplitInput(const s_PiezometricSplitInformation& in,
                                                 QWidget* parent)
    : QDialog(parent), information(in) {
    setObjectName("piezometricSplitInput");
    setWindowTitle("Information for New Piezometric Line");
    auto* layout = new QVBoxLayout(this);
    auto* number = new QLabel(QString("New line number %1").arg(in.newNumber), this);
    number->setObjectName("newNumber");
    layout->addWidget(number);
    AddPortions(this, layout, portions_, in.leftPortionNew);
    auto* form = new QFormLayout;
    description_ = new QLineEdit(ValueText(in.description), this);
    description_->setObjectName("description");
    description_->setMaxLength(static_cast<int>(kLongestDescription));
    form->addRow("New line description:", description_);
    layout->addLayout(form);
    layout->addWidget(ValueOkCancel(this));
}

// Nothing here can be refused: one portion is always checked, and an empty description is
// accepted. The new line number is only displayed and goes back as it came.
void CmPiezometricSplitInput::accept() {
    information.leftPortionNew = portions_[0]->isChecked();
    information.description = description_->text().toStdString();
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------

bool QtLineEditingDialogs::EnterLength(double& length) {
    CmEnterLength dialog(length, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    length = dialog.length;
    return true;
}

// The three results are copied together, since the value has a meaning only with its format.
bool QtLineEditingDialogs::EnterSlope(int& format, double& value, int& rule) {
    CmEnterSlopeAngle dialog(format, value, rule, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    format = dialog.format;
    value = dialog.value;
    rule = dialog.rule;
    return true;
}

bool QtLineEditingDialogs::EnterMoveDistance(const std::string& label, const std::string& message,
                                             double& distance) {
    CmEnterMoveDistance dialog(label, message, distance, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    distance = dialog.distance;
    return true;
}

bool QtLineEditingDialogs::EditValue(const std::string& label,
                                     const s_EditValuePlacement& placement, double& value) {
    CmEditValue dialog(label, placement, value, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.value;
    return true;
}

// The dialog edits its own copy of the structure, which replaces the caller's as a whole on OK.
// Fields the dialog does not edit, such as splitLineMaterial, come back with the values they had.
bool QtLineEditingDialogs::ProfileSplit(s_ProfileSplitInformation& information) {
    CmProfileSplitInput dialog(information, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    information = dialog.information;
    return true;
}

bool QtLineEditingDialogs::PiezometricSplit(s_PiezometricSplitInformation& information) {
    CmPiezometricSplitInput dialog(information, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    information = dialog.information;
    return true;
}

}  // namespace dialogs
