/*
 * Edits a private copy of the rescale values and hands it back only when the dialog is accepted.
 * The constructor binds eight number fields to that copy through the data exchange and fills them.
 * OK reads them back, then checks for coordinates that collapse to one value. The modal wrapper
 * creates a dialog for each run and copies the result to the caller.
 */
#include "dialogs/rescale_dialog.h"

#include "dialogs/dialog_messages.h"
#include "dialogs/field_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dialogs {

RescaleCoordinatesDialog::RescaleCoordinatesDialog(const s_RescaleValues& values, QWidget* parent)
    : QDialog(parent), values_(values), dx_(this) {
    setObjectName("rescaleCoordinatesDialog");
    setWindowTitle("Rescale coordinates");
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    auto group = [&](const char* title, const char* suffix, s_tagTypePointXY& newPoint,
                     s_tagTypePointXY& oldPoint) {
        auto* box = new QGroupBox(title, this);
        auto* form = new QFormLayout(box);
        auto edit = [&](const char* label, const std::string& name, double& value, bool enabled) {
            auto* e = new QLineEdit(box);
            // Prefix and suffix make the name that Edit() searches for, so "newX" in the first
            // group becomes "newX1". The lookup for focus_ below depends on these names.
            e->setObjectName(QString::fromStdString(name + suffix));
            e->setEnabled(enabled);
            form->addRow(label, FieldWithUnit(e, Quantity::Length));
            dx_.Number(e, value);
            return e;
        };
        edit("New X:", "newX", newPoint.x, values_.rescaleX);
        edit("New Y:", "newY", newPoint.y, values_.rescaleY);
        edit("Old X:", "oldX", oldPoint.x, false);
        edit("Old Y:", "oldY", oldPoint.y, false);
        groups->addWidget(box);
    };
    group("First Point Selected", "1", values_.new1, values_.old1);
    group("Second Point Selected", "2", values_.new2, values_.old2);
    layout->addLayout(groups);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Fills the fields from values_, so it must follow the bindings made in both groups.
    dx_.ToWidgets();
    // Starts in the first enabled field: newX1 when x is rescaled, otherwise newY1.
    focus_ = Edit(values_.rescaleX ? "newX1" : "newY1");
}

QLineEdit* RescaleCoordinatesDialog::Edit(const char* name) const {
    return findChild<QLineEdit*>(name);
}

// Focus is set on showing, with the text selected so that typing replaces the number.
void RescaleCoordinatesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    focus_->setFocus();
    focus_->selectAll();
}

void RescaleCoordinatesDialog::accept() {
    // FromWidgets() writes into values_, so this copy undoes whatever a failed read had stored.
    const s_RescaleValues before = values_;
    if (!dx_.FromWidgets()) {
        values_ = before;
        return;
    }
    s_RescaleValues& v = values_;
    bool allXOne = false;
    // Old x of 0 and 10 with new x of 5 and 5 would put every point at x = 5, hence the question.
    // Equal old values skip it and go on to RescaleValuesProblem().
    if (v.rescaleX && v.old1.x != v.old2.x && v.new1.x == v.new2.x) {
        if (!AskDialogOkCancel(this, "Notice",
                               "Both X values are the same - all X-Coordinates will be set to "
                               "one value.  Is this the intent?"))
            return;
        allXOne = true;
    }
    if (v.rescaleY && v.old1.y != v.old2.y && v.new1.y == v.new2.y) {
        // The user has already agreed to a single x; a single y as well is refused without a
        // second question.
        if (allXOne) {
            ShowDialogError(this, "Error",
                            "Both X values and both Y values are the same; cannot re-scale.");
            return;
        }
        if (!AskDialogOkCancel(this, "Notice",
                               "Both Y values are the same - all Y-Coordinates will be set to "
                               "one value.  Is this the intent?"))
            return;
    }
    const std::string problem = RescaleValuesProblem(v);
    if (!problem.empty()) {
        ShowDialogError(this, "Error", problem);
        return;
    }
    QDialog::accept();
}

// Leaves the caller's values untouched on Cancel.
bool QtRescaleDialog::Run(s_RescaleValues& values) {
    RescaleCoordinatesDialog dialog(values, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.Values();
    return true;
}

}  // namespace dialogs
