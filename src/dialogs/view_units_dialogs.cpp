/*
 * Three modal dialogs share one pattern: the constructor copies the input into members, binds
 * controls to them and fills the controls, and accept reads them back and commits the result only
 * if the read succeeds. Run of the matching Qt class then hands the result to the caller, or
 * returns false and leaves the caller's value alone. Separate index members translate between list
 * positions, which start at 0, and stored numbers, which start at 1.
 */
#include "dialogs/view_units_dialogs.h"

#include "dialogs/field_text.h"
#include "dialogs/unit_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dialogs {

namespace {

// The dialog owns the buttons. Because accept is virtual, OK reaches each dialog's own override.
QDialogButtonBox* UnitsOkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

CmSetViews::CmSetViews(const s_SetViewsChoice& choice, QWidget* parent)
    : QDialog(parent), choice_(choice), clearAll_(choice.clearAll), viewIndex_(choice.view - 1) {
    setObjectName("setViewsDialog");
    setWindowTitle("Set View");
    auto* layout = new QVBoxLayout(this);
    auto* clear = new QCheckBox("Clear all views", this);
    clear->setObjectName("clearAll");
    layout->addWidget(clear);
    auto* form = new QFormLayout;
    auto* views = new QComboBox(this);
    views->setObjectName("view");
    // View 3 arrives as index 2, which is the entry "3"; accept adds the 1 back.
    for (int n = 1; n <= 6; ++n) views->addItem(QString::number(n));
    form->addRow("Assign current view number:", views);
    layout->addLayout(form);
    layout->addWidget(UnitsOkCancel(this));
    dx_.Check(clear, clearAll_);
    dx_.Choice(views, viewIndex_);
    dx_.ToWidgets();
}

// choice_ changes only after a complete read, so a refused OK leaves it as it was.
void CmSetViews::accept() {
    if (!dx_.FromWidgets()) return;
    choice_.clearAll = clearAll_;
    choice_.view = viewIndex_ + 1;
    QDialog::accept();
}

bool QtSetViews::Run(s_SetViewsChoice& choice) {
    CmSetViews dialog(choice, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    choice = dialog.Choice();
    return true;
}

// ---------------------------------------------------------------------------------------------

CmLargestValueForScaling::CmLargestValueForScaling(const std::string& label, double value,
                                                   QWidget* parent)
    : QDialog(parent), value_(value), field_(value) {
    setObjectName("largestValueDialog");
    setWindowTitle("Largest value for scaling");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edit_ = new QLineEdit(this);
    edit_->setObjectName("value");
    auto* text = new QLabel(QString::fromStdString(label), this);
    text->setObjectName("label");
    form->addRow(text, edit_);
    layout->addLayout(form);
    layout->addWidget(UnitsOkCancel(this));
    dx_.Number(edit_, field_);
    dx_.ToWidgets();
}

// The control is bound to field_ and not to value_, so an entry that is read but then refused
// never becomes the result.
void CmLargestValueForScaling::accept() {
    if (!dx_.FromWidgets()) return;
    // Arrows are drawn in proportion to the largest value: it must be above 0.
    if (!(field_ > 0)) {
        // Written as a negated comparison, the test also catches a value that is not a number.
        RefuseField(edit_, "Enter a value greater than 0.");
        return;
    }
    value_ = field_;
    QDialog::accept();
}

bool QtLargestValue::Run(const std::string& label, double& value) {
    CmLargestValueForScaling dialog(label, value, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.Value();
    return true;
}

// ---------------------------------------------------------------------------------------------

CmUnitsSelection::CmUnitsSelection(const s_UnitsSelection& selection, QWidget* parent)
    : QDialog(parent), selection_(selection), systemIndex_(selection.unitSystem - 1),
      forceIndex_(selection.forceIndex), lengthIndex_(selection.lengthIndex) {
    setObjectName("unitsSelectionDialog");
    setWindowTitle("Units Selection");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    system_ = new QComboBox(this);
    system_->setObjectName("units");
    system_->addItems({"English", "SI", "Other"});
    form->addRow("Units:", system_);
    force_ = new CmForceUnitsList(this);
    force_->setObjectName("forceUnits");
    forceLabel_ = new QLabel("Force units:", this);
    form->addRow(forceLabel_, force_);
    length_ = new CmLengthUnitsList(this);
    length_->setObjectName("lengthUnits");
    lengthLabel_ = new QLabel("Length units:", this);
    form->addRow(lengthLabel_, length_);
    layout->addLayout(form);
    layout->addWidget(UnitsOkCancel(this));
    dx_.Choice(system_, systemIndex_);
    dx_.Choice(force_, forceIndex_);
    dx_.Choice(length_, lengthIndex_);
    dx_.ToWidgets();
    // Runs after the first fill because it starts by reading the controls. Connecting last keeps
    // that fill from triggering the rule.
    ApplyUnitsRule();
    connect(system_, &QComboBox::currentIndexChanged, this, [this] { ApplyUnitsRule(); });
}

// English and SI fix both units and lock their lists; Other unlocks them. Going from SI to Other
// leaves newtons and meters selected as the starting point.
void CmUnitsSelection::ApplyUnitsRule() {
    // Takes over the newly chosen system first; otherwise the write at the end would put the
    // previous one back.
    dx_.FromWidgets();
    const bool other = systemIndex_ == UnitSystemOther - 1;
    if (systemIndex_ == UnitSystemEnglish - 1) {
        // The numbers are positions in the tables of the unit lists and must follow any reordering
        // there.
        forceIndex_ = 0;   // Pounds
        lengthIndex_ = 0;  // Feet
    } else if (systemIndex_ == UnitSystemSI - 1) {
        forceIndex_ = 3;   // Newtons
        lengthIndex_ = 4;  // Meters
    }
    for (QWidget* w : std::initializer_list<QWidget*>{force_, length_, forceLabel_, lengthLabel_})
        w->setEnabled(other);
    // The system index is written back unchanged, so the combo box emits no further change signal
    // and the rule does not call itself again.
    dx_.ToWidgets();
}

void CmUnitsSelection::accept() {
    if (!dx_.FromWidgets()) return;
    // Index 0, English, is stored as unit system 1; the force and length indexes are stored as
    // they are.
    selection_.unitSystem = systemIndex_ + 1;
    selection_.lengthIndex = lengthIndex_;
    selection_.forceIndex = forceIndex_;
    QDialog::accept();
}

bool QtUnitsSelection::Run(s_UnitsSelection& selection) {
    CmUnitsSelection dialog(selection, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    selection = dialog.Selection();
    return true;
}

}  // namespace dialogs
