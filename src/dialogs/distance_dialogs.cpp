/*
 * Two modal dialogs show the distances between picked items and let the user change the ones that
 * the list choice allows. Each works on its own copy, values_, whose members are bound to widgets
 * through dx_. The constructor registers the bindings, fills the widgets and then sets which
 * fields are enabled. OK reads the widgets back, and a failed read restores the copy and leaves
 * the dialog open. The Run functions at the end hand the copy to the caller only after the dialog
 * was accepted.
 */
#include "dialogs/distance_dialogs.h"

#include "dialogs/field_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dialogs {

namespace {

// QDialog::accept is virtual, so OK reaches the accept() override of the dialog passed in and its
// reading of the fields. Cancel goes straight to QDialog::reject and reads nothing.
QDialogButtonBox* DistanceButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// The name has to be set before the edit goes to FieldWithUnit, which builds the name of the unit
// label from it: "total" gives "totalUnit".
QLineEdit* DistanceEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

}  // namespace

DistanceBetweenPointsDialog::DistanceBetweenPointsDialog(const s_PointsDistanceValues& values,
                                                         QWidget* parent)
    : QDialog(parent), values_(values), dx_(this) {
    setObjectName("distanceBetweenPointsDialog");
    setWindowTitle("Distance between selected points");
    auto* layout = new QVBoxLayout(this);
    option_ = new QComboBox(this);
    option_->setObjectName("option");
    option_->addItems({"Distances are fixed.", "Total distance can be changed.",
                       "Horizontal/vertical distance can be changed."});
    layout->addWidget(option_);
    auto* form = new QFormLayout;
    total_ = DistanceEdit(this, "total");
    horizontal_ = DistanceEdit(this, "horizontal");
    vertical_ = DistanceEdit(this, "vertical");
    form->addRow("Total distance:", FieldWithUnit(total_, Quantity::Length));
    form->addRow("Horizontal distance:", FieldWithUnit(horizontal_, Quantity::Length));
    form->addRow("Vertical distance:", FieldWithUnit(vertical_, Quantity::Length));
    layout->addLayout(form);
    auto* radios = new QHBoxLayout;
    first_ = new QRadioButton("Change first point", this);
    first_->setObjectName("changeFirst");
    second_ = new QRadioButton("Change second point", this);
    second_->setObjectName("changeSecond");
    radios->addWidget(first_);
    radios->addWidget(second_);
    layout->addLayout(radios);
    layout->addWidget(DistanceButtons(this));
    // The bindings refer to values_, the dialog's own copy, so the caller's values stay as they
    // are while the user types. The list position is itself the option here, 0 to 2, and can be
    // bound directly.
    dx_.Choice(option_, values_.option);
    dx_.Number(horizontal_, values_.horizontal);
    dx_.Radio({first_, second_}, values_.pointToChange);
    dx_.Number(total_, values_.total);
    dx_.Number(vertical_, values_.vertical);
    dx_.ToWidgets();
    // The signal is connected only after this, so filling the list through dx_ does not run
    // UpdateControls; this call sets the first state of the fields.
    UpdateControls(values_.option);
    connect(option_, &QComboBox::currentIndexChanged, this,
            &DistanceBetweenPointsDialog::UpdateControls);
}

// Option 0 disables everything, option 1 opens the total alone, and option 2 opens horizontal and
// vertical together. The choice of the point to move matters only when a distance can change, so
// both radio buttons follow option != 0.
void DistanceBetweenPointsDialog::UpdateControls(int option) {
    // A combo box reports -1 when it has no current entry; the fields then keep their state.
    if (option < 0 || option > 2) return;
    total_->setEnabled(option == 1);
    horizontal_->setEnabled(option == 2);
    vertical_->setEnabled(option == 2);
    first_->setEnabled(option != 0);
    second_->setEnabled(option != 0);
}

void DistanceBetweenPointsDialog::accept() {
    // The copy undoes whatever FromWidgets may have stored before it met a bad field, so values_
    // is either read completely or unchanged.
    const s_PointsDistanceValues before = values_;
    if (!dx_.FromWidgets()) {
        values_ = before;
        return;
    }
    QDialog::accept();
}

DistanceBetweenPointAndLineDialog::DistanceBetweenPointAndLineDialog(
    const s_PointLineDistanceValues& values, QWidget* parent)
    : QDialog(parent), values_(values), dx_(this) {
    setObjectName("distanceBetweenPointAndLineDialog");
    setWindowTitle("Distance between point and line");
    // This order, perpendicular, horizontal, vertical, is shared by the item, name, label, note
    // and member arrays below and by edits_. Option i + 1 belongs to index i, so a change of order
    // must be made in all of them.
    exists_ = {values_.perpendicularExists, values_.horizontalExists, values_.verticalExists};
    auto* layout = new QVBoxLayout(this);
    option_ = new QComboBox(this);
    option_->setObjectName("option");
    const char* items[] = {"Perpendicular distance can be changed.",
                           "Horizontal distance can be changed.",
                           "Vertical distance can be changed."};
    option_->addItem("Distances are fixed.");
    // Distances that do not exist get no list entry, so position and option can differ and codes_
    // translates between them. If only the horizontal distance is missing, codes_ is {0, 1, 3},
    // and list position 2 means option 3.
    codes_ = {0};
    for (int i = 0; i < 3; ++i)
        if (exists_[i]) {
            option_->addItem(items[i]);
            codes_.push_back(i + 1);
        }
    layout->addWidget(option_);
    auto* form = new QFormLayout;
    const char* names[] = {"perpendicular", "horizontal", "vertical"};
    const char* labels[] = {
        "Perpendicular distance:", "Horizontal distance:", "Vertical distance:"};
    // These notes take the place of the edit and its unit in a row whose distance does not exist.
    const char* missing[] = {"Zero length line.", "Horizontal line - cannot change.",
                             "Vertical line - cannot change."};
    double* members[] = {&values_.perpendicular, &values_.horizontal, &values_.vertical};
    for (int i = 0; i < 3; ++i) {
        auto* edit = DistanceEdit(this, names[i]);
        QHBoxLayout* row = FieldWithUnit(edit, Quantity::Length);
        auto* note = new QLabel(missing[i], this);
        note->setObjectName(QString(names[i]) + "Missing");
        row->addWidget(note);
        edit->setVisible(exists_[i]);
        // FieldWithUnit gave the label this name and the edit's parent, which is this dialog, so
        // the lookup finds it. The result is used without a check, so the two spellings of the
        // name must stay the same.
        findChild<QLabel*>(QString(names[i]) + "Unit")->setVisible(exists_[i]);
        note->setVisible(!exists_[i]);
        form->addRow(labels[i], row);
        edits_.push_back(edit);
        dx_.Number(edit, *members[i]);
    }
    layout->addLayout(form);
    auto* radios = new QHBoxLayout;
    auto* point = new QRadioButton("Change/move point", this);
    auto* segment = new QRadioButton("Change/move line segment", this);
    // The two buttons show whatMoves but cannot be clicked, and UpdateControls does not touch
    // them.
    point->setEnabled(false);
    segment->setEnabled(false);
    radios->addWidget(point);
    radios->addWidget(segment);
    layout->addLayout(radios);
    layout->addWidget(DistanceButtons(this));
    dx_.Radio({point, segment}, values_.whatMoves);
    dx_.ToWidgets();
    // The option is set by hand instead of through dx_, because it is not the list position. A
    // stored option whose distance does not exist matches no code, and the list stays at
    // "Distances are fixed."
    option_->setCurrentIndex(0);
    for (size_t i = 0; i < codes_.size(); ++i)
        if (codes_[i] == values_.option) option_->setCurrentIndex(static_cast<int>(i));
    UpdateControls();
    connect(option_, &QComboBox::currentIndexChanged, this,
            &DistanceBetweenPointAndLineDialog::UpdateControls);
}

// Takes the position from the list itself and looks up its option, then enables the one edit that
// belongs to it. With codes_ {0, 1, 3}, position 2 gives option 3 and enables edits_[2], the
// vertical distance; option 0 enables none.
void DistanceBetweenPointAndLineDialog::UpdateControls() {
    const int position = option_->currentIndex();
    const int option = position >= 0 && position < static_cast<int>(codes_.size())
                           ? codes_[static_cast<size_t>(position)]
                           : -1;
    if (option < 0 || option > 3) return;
    for (int i = 0; i < 3; ++i) edits_[static_cast<size_t>(i)]->setEnabled(option == i + 1);
}

void DistanceBetweenPointAndLineDialog::accept() {
    const s_PointLineDistanceValues before = values_;
    if (!dx_.FromWidgets()) {
        values_ = before;
        return;
    }
    const int position = option_->currentIndex();
    // Translates the position back to the option, the reverse of the search in the constructor. It
    // comes after the successful read, so a refused OK leaves the option unchanged too.
    values_.option = position >= 0 ? codes_[static_cast<size_t>(position)] : 0;
    QDialog::accept();
}

// On Cancel the function answers false and the caller's values are untouched; RunPointAndLine
// keeps the same rule.
bool QtDistanceDialogs::RunBetweenPoints(s_PointsDistanceValues& values) {
    DistanceBetweenPointsDialog dialog(values, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.Values();
    return true;
}

bool QtDistanceDialogs::RunPointAndLine(s_PointLineDistanceValues& values) {
    DistanceBetweenPointAndLineDialog dialog(values, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.Values();
    return true;
}

}  // namespace dialogs
