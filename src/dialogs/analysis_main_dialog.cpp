/*
 * Runs two modal windows that choose the slip surface shape and computation type by combo index,
 * with -1 for nothing chosen. The caller sets the public members and calls DoModal, which fills
 * the type list for the shape and then moves the members into the widgets; accept reads them back
 * before the window closes. The QtAnalysisMainDialogs methods wrap this round trip and write to
 * the caller's references only after OK.
 */
#include "dialogs/analysis_main_dialog.h"

#include "core/message_boxes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace dialogs {

namespace {

// accept is virtual, so OK reaches the dialog's own override, which can return without closing the
// window.
QDialogButtonBox* AnalysisOkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

void CmAnalCompMainInput::FillSearchTypeCombo(QComboBox* combo, bool circular) {
    combo->clear();
    if (circular)
        combo->addItems({"Individual circle", "Type 1 - (\"Floating Grid\") Search",
                         "Type 2 - (\"Fixed Grid\") Search"});
    else
        combo->addItems({"Individual slip surface", "Automatic search"});
    // Adding items to an empty combo box makes the first one current, so the choice is cleared
    // again.
    combo->setCurrentIndex(-1);
}

CmAnalCompMainInput::CmAnalCompMainInput(QWidget* parent) : QDialog(parent), dx_(this) {
    setObjectName("analysisMainDialog");
    setWindowTitle("Main Analysis/Computation Dialog");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    shape_ = new QComboBox(this);
    shape_->setObjectName("shape");
    shape_->addItems({"Circle", "Noncircular"});
    type_ = new QComboBox(this);
    type_->setObjectName("type");
    type_->setMinimumContentsLength(32);
    form->addRow("Shape of slip surface:", shape_);
    form->addRow("Type of computations:", type_);
    layout->addLayout(form);
    layout->addWidget(AnalysisOkCancel(this));
    dx_.Choice(type_, TypeIndex);
    dx_.Choice(shape_, ShapeIndex);
    // activated fires only on a user's choice, so setCurrentIndex in DoModal does not run the
    // handler.
    connect(shape_, qOverload<int>(&QComboBox::activated), this,
            [this](int) { OnSelchangeSurfaceType(); });
}

int CmAnalCompMainInput::DoModal() {
    // Kept apart because reading the widgets overwrites ShapeIndex, while accept needs the shape
    // the window opened with.
    givenShape_ = ShapeIndex;
    // The shape first, so the list of types matches it before the type is shown.
    shape_->setCurrentIndex(ShapeIndex >= 0 && ShapeIndex < 2 ? ShapeIndex : -1);
    FillSearchTypeCombo(type_, ShapeIndex == 0);
    dx_.ToWidgets();
    return exec();
}

// The choices are read before the refill, which clears the type. Going from circles, index 2 is
// cut to 1, the last entry of the two-item list; going back to circles keeps 1, now the Type 1
// search.
void CmAnalCompMainInput::OnSelchangeSurfaceType() {
    dx_.FromWidgets();
    if (ShapeIndex != 0) {
        FillSearchTypeCombo(type_, false);
        if (TypeIndex > 1) TypeIndex = 1;
    } else {
        FillSearchTypeCombo(type_, true);
    }
    dx_.ToWidgets();
}

void CmAnalCompMainInput::accept() {
    if (!dx_.FromWidgets()) return;
    // Compared with the opening shape, so switching away and back asks nothing, nor does a window
    // opened without a shape. Answering No leaves the window open with the new shape still
    // selected.
    if (ShapeHasData && (givenShape_ == 0 || givenShape_ == 1) && ShapeIndex != givenShape_) {
        const char* text =
            givenShape_ == 1
                ? "The noncircular slip surface data entered are discarded when the shape of the "
                  "slip surfaces becomes circles.  Do you want to change the shape?"
                : "The circle data entered are discarded when the shape of the slip surfaces "
                  "becomes noncircular.  Do you want to change the shape?";
        if (!AskYesNo(this, "Notice", text)) return;
    }
    QDialog::accept();
}

CmAnalCompModeOfComputations::CmAnalCompModeOfComputations(QWidget* parent)
    : QDialog(parent), dx_(this) {
    setObjectName("modeOfComputationsDialog");
    setWindowTitle("Select Type of Computations");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    type_ = new QComboBox(this);
    type_->setObjectName("type");
    type_->setMinimumContentsLength(32);
    form->addRow("Type of computations:", type_);
    layout->addLayout(form);
    layout->addWidget(AnalysisOkCancel(this));
    dx_.Choice(type_, TypeIndex);
}

int CmAnalCompModeOfComputations::DoModal() {
    // The list comes first, since filling it clears the choice that ToWidgets then shows.
    CmAnalCompMainInput::FillSearchTypeCombo(type_, IsCircular);
    dx_.ToWidgets();
    return exec();
}

void CmAnalCompModeOfComputations::accept() {
    if (!dx_.FromWidgets()) return;
    QDialog::accept();
}

bool QtAnalysisMainDialogs::MainInput(int& shapeIndex, int& typeIndex, bool shapeHasData) {
    CmAnalCompMainInput dialog(owner_);
    dialog.ShapeHasData = shapeHasData;
    dialog.ShapeIndex = shapeIndex;
    dialog.TypeIndex = typeIndex;
    if (dialog.DoModal() != QDialog::Accepted) return false;
    shapeIndex = dialog.ShapeIndex;
    typeIndex = dialog.TypeIndex;
    return true;
}

bool QtAnalysisMainDialogs::ModeOfComputations(bool circular, int& typeIndex) {
    CmAnalCompModeOfComputations dialog(owner_);
    dialog.IsCircular = circular;
    dialog.TypeIndex = typeIndex;
    if (dialog.DoModal() != QDialog::Accepted) return false;
    typeIndex = dialog.TypeIndex;
    return true;
}

}  // namespace dialogs
