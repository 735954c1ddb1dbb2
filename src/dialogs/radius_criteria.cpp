/*
 * Edits a private copy of the radius criteria, on a page that serves either a sheet or a dialog of
 * its own. Selecting, adding, deleting and changing the tangent kind first read the controls into
 * the page's fields and stop when that fails; the list editor then moves the values between
 * fields, table, list and criteria. The dialog writes the caller's criteria only after OK has
 * stored the current one.
 */
#include "dialogs/radius_criteria.h"

#include "dialogs/field_text.h"
#include "dialogs/radius_group.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace dialogs {

RadiiPage::RadiiPage(const s_RadiusCriteriaType& criteria, bool asPage, QWidget* parent)
    : QWidget(parent), criteria_(criteria), asPage_(asPage), dx_(this) {
    setObjectName("radiiPage");
    fields_.option = 0;
    fields_.tangentKind = 0;
    auto* layout = new QVBoxLayout(this);
    radius_ = new RadiusGroup(
        this,
        {"Maximum or minimum radii defined by:", "Elevation of horizontal tangent line: ", true},
        fields_, dx_, 0);
    layout->addWidget(radius_);
    auto* form = new QFormLayout;
    auto* increments = new QLineEdit(this);
    increments->setObjectName("increments");
    auto* minimumIncrement = new QLineEdit(this);
    minimumIncrement->setObjectName("minimumIncrement");
    form->addRow("Number of increments: ", increments);
    form->addRow("Minimum radius increment: ", FieldWithUnit(minimumIncrement, Quantity::Length));
    layout->addLayout(form);
    dx_.Integer(increments, criteria_.increments);
    dx_.Number(minimumIncrement, criteria_.minimumIncrement);

    RadiusDefinitionListBox& editor = radius_->Editor();
    // The editor keeps this address for as long as the page lives, so it must be the page's own
    // copy and not the constructor's argument.
    editor.SetButtonIds(&criteria_.definitions);
    dx_.ToWidgets();
    editor.UpdateButtons(fields_);
    editor.DeleteSelected(fields_, fields_.tangentPoints);
    editor.FormatDefinition();
    // The fields always belong to the highlighted criterion: the first one from the start.
    if (!criteria_.definitions.empty()) {
        radius_->SetListSelection(0);
        // A selection set from code does not report back, so the load is called by hand. No
        // criterion is current yet, so nothing is stored before the first one is loaded.
        OnSelectionChange();
    }
    radius_->onNew = [this] { OnNew(); };
    radius_->onListSelection = [this] { OnSelectionChange(); };
    radius_->onDelete = [this] { OnDelete(); };
    radius_->onDeleteAll = [this] { OnDeleteAll(); };
    radius_->onKindChange = [this] { OnKindChange(); };
}

void RadiiPage::OnNew() {
    if (!dx_.FromWidgets()) return;
    RadiusDefinitionListBox& editor = radius_->Editor();
    // The new line is the current criterion: the fields as they stand are its values.
    if (editor.AddCriterionLine(fields_)) radius_->SetListSelection(editor.Current());
}

// The highlight has already moved when this runs, while Current() still names the old criterion.
// If the fields can't be read, the highlight therefore goes back to it.
void RadiiPage::OnSelectionChange() {
    RadiusDefinitionListBox& editor = radius_->Editor();
    if (!dx_.FromWidgets()) {
        radius_->SetListSelection(editor.Current());
        return;
    }
    editor.GetDefinitionValues(fields_);
}

void RadiiPage::OnDelete() {
    if (!dx_.FromWidgets()) return;
    radius_->Editor().DeleteCurrent(fields_);
}

// Doesn't read the controls first, so a number that would be refused can't block the clearing.
void RadiiPage::OnDeleteAll() {
    fields_.option = 0;
    fields_.tangentKind = 0;
    dx_.ToWidgets();
    radius_->Editor().ResetContent(fields_);
}

void RadiiPage::OnKindChange() {
    if (!dx_.FromWidgets()) return;
    std::vector<s_tagTypePointXY> points = fields_.tangentPoints;
    if (asPage_) {
        // The page offers the points stored in the highlighted criterion. They reach the table
        // only if the new kind is irregular.
        points.clear();
        const int selected = radius_->ListSelection();
        if (selected >= 0 && selected < static_cast<int>(criteria_.definitions.size())) {
            const Cpp_RadiusDefinition& definition = criteria_.definitions[selected];
            const Cpp_TangentLine& line = *definition.GetTangentLine();
            if (definition.GetOption() == Cpp_RadiusDefinition::kTangentLine &&
                line.GetOption() == Cpp_TangentLine::kIrregular)
                points = line.Points();
        }
    }
    dx_.ToWidgets();
    radius_->Editor().DeleteSelected(fields_, points);
}

// With no current criterion there is nothing to store, so an empty list passes.
bool RadiiPage::StoreForOk() {
    if (!dx_.FromWidgets()) return false;
    RadiusDefinitionListBox& editor = radius_->Editor();
    return editor.Current() < 0 || editor.FormatItem(fields_);
}

CmAnalCompSearchRadiusDefinitions::CmAnalCompSearchRadiusDefinitions(
    const s_RadiusCriteriaType& criteria, QWidget* parent)
    : QDialog(parent) {
    setObjectName("radiusDefinitionsDialog");
    setWindowTitle("Definitions for Varying Radii");
    auto* layout = new QVBoxLayout(this);
    page_ = new RadiiPage(criteria, false, this);
    layout->addWidget(page_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so this connection reaches the override below and its storing step.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CmAnalCompSearchRadiusDefinitions::accept() {
    if (!page_->StoreForOk()) return;
    QDialog::accept();
}

bool QtRadiusDefinitionsDialog::Run(s_RadiusCriteriaType& criteria) {
    CmAnalCompSearchRadiusDefinitions dialog(criteria, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Copied while the dialog still exists; on Cancel the caller's criteria stay untouched.
    criteria = dialog.Page()->Criteria();
    return true;
}

}  // namespace dialogs
