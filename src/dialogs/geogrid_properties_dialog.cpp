/*
 * Edits a list of geogrid types through one form. form_ holds the types and the values of the
 * form, dx_ carries those values to and from the widgets, and the class itself builds and updates
 * the widgets. The usual path of a handler is Read(), which takes the widgets into form_, then a
 * call on form_ that does the work, then Show(), which writes the result back and sets what is
 * visible and enabled. A handler stops if Read() returns false. showing_ is set while the widgets
 * are filled, so that signals raised by the filling do not start the handlers again.
 */
#include "dialogs/geogrid_properties_dialog.h"

#include "core/message_boxes.h"

#include "dialogs/list_box.h"
#include "dialogs/nail_geogrid_widgets.h"
#include "dialogs/unit_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

namespace {

// The reduction factors of safety: caption, field name and the value it shows.
const struct {
    const char* label;
    const char* name;
    // A pointer to member, so that one loop in Exchange() can bind each row to its own field of
    // the properties.
    double Cpp_GeogridProperties::*value;
} kGeogridReductionRows[] = {
    {"Factor of safety for installation damage:", "fsInstallation",
     &Cpp_GeogridProperties::fsInstallationDamage},
    {"Factor of safety for creep:", "fsCreep", &Cpp_GeogridProperties::fsCreep},
    {"Factor of safety for chemical degradation:", "fsChemical",
     &Cpp_GeogridProperties::fsChemical},
    {"Factor of safety for biological degradation:", "fsBiological",
     &Cpp_GeogridProperties::fsBiological},
    {"Factor of safety for joints, seams and connections:", "fsJoints",
     &Cpp_GeogridProperties::fsJoints},
};

}  // namespace

// The fields that the parts of the window hand on to the exchange and the connections (the
// others are members).
struct GeogridPropertiesDialog::Fields {
    QLineEdit* description = nullptr;
    // Index i heads column i of the standard list.
    QLabel* standardHeadings[4] = {};
    QLineEdit* fsStrength = nullptr;
    // In the order of kGeogridReductionRows, whose index the loops share.
    QLineEdit* reductions[5] = {};
    QLineEdit* uncertainties = nullptr;
    QLineEdit* developed = nullptr;
    QComboBox* developedUnit = nullptr;
    QLineEdit* alpha = nullptr;
    QLineEdit* fsPullout = nullptr;
};

// The order of steps matters: the parts create the widgets, Exchange() binds them, Show() fills
// them, and the signals are connected last, so that filling the window for the first time runs no
// handler.
GeogridPropertiesDialog::GeogridPropertiesDialog(const s_GeogridPropertiesDialogData& data,
                                                 QWidget* parent)
    : QDialog(parent), form_(data), dx_(this) {
    setWindowTitle("Geo-Grid Properties");
    auto* layout = new QHBoxLayout(this);

    std::vector<std::string> descriptions;
    for (const auto& type : form_.Types()) descriptions.push_back(type.GetName());
    const s_TypeListColumn column = TypeListColumn("Grid types:", "Grid", descriptions);
    types_ = column.list;
    layout->addLayout(column.layout);

    // Needed only while the window is built. It holds plain pointers, and the widgets outlive it
    // as children of the window.
    Fields fields;
    auto* right = new QVBoxLayout;
    right->addLayout(DescriptionRow(fields));
    right->addWidget(StrengthGroup(fields));
    right->addWidget(FactorsGroup(fields));
    right->addWidget(PulloutGroup(fields));
    right->addWidget(ButtonRow());
    layout->addLayout(right, 1);

    Exchange(fields);
    FillStandardGrids(fields);
    Show();
    types_->UpdateButtons();
    ConnectSignals(fields, column.add, column.change);
}

QLayout* GeogridPropertiesDialog::DescriptionRow(Fields& fields) {
    fields.description = NamedEdit("description");
    fields.description->setMaxLength(128);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Grid description:"));
    row->addWidget(fields.description, 1);
    return row;
}

QWidget* GeogridPropertiesDialog::StrengthGroup(Fields& fields) {
    auto* group = new QGroupBox("Strength");
    auto* s = new QGridLayout(group);
    strengthOption_ = new QComboBox;
    strengthOption_->setObjectName("strengthOption");
    strengthOption_->addItems(
        {"Specified directly", "Computed from ultimate and factors of safety"});
    // The third option is offered only when there are standard geogrids. It is added last, so that
    // indexes 0 and 1, bound to strengthOption in Exchange(), mean the same with or without it.
    if (Cpp_GeogridData::GetNumberOfGeogridTypes() > 0)
        strengthOption_->addItem("From \"Standard\" list of geogrids");
    s->addWidget(new QLabel("Grid strength option:"), 0, 0);
    s->addWidget(strengthOption_, 0, 1, 1, 2);
    allowable_ = NamedEdit("allowable");
    allowableUnit_ = new CmForcePerLengthUnitsList;
    allowableUnit_->setObjectName("allowableUnit");
    s->addWidget(new QLabel("Allowable strength:"), 1, 0);
    s->addWidget(allowable_, 1, 1);
    s->addWidget(allowableUnit_, 1, 2);
    // This label and the long-term one are members because ShowStates() hides them with their
    // fields. The allowable strength row stays visible, so its label is not kept.
    ultimateLabel_ = new QLabel("Ultimate strength:");
    ultimate_ = NamedEdit("ultimate");
    ultimateUnit_ = new CmForcePerLengthUnitsList;
    ultimateUnit_->setObjectName("ultimateUnit");
    s->addWidget(ultimateLabel_, 2, 0);
    s->addWidget(ultimate_, 2, 1);
    s->addWidget(ultimateUnit_, 2, 2);
    longTermLabel_ = new QLabel("Long-Term Design strength:");
    longTerm_ = NamedEdit("longTerm");
    longTermUnit_ = new CmForcePerLengthUnitsList;
    longTermUnit_->setObjectName("longTermUnit");
    s->addWidget(longTermLabel_, 3, 0);
    s->addWidget(longTerm_, 3, 1);
    s->addWidget(longTermUnit_, 3, 2);
    // The standard geogrids, under their headings.
    auto* headings = new QHBoxLayout;
    fields.standardHeadings[0] = new QLabel("Description");
    fields.standardHeadings[1] = new QLabel("Strength");
    fields.standardHeadings[2] = new QLabel("Units");
    fields.standardHeadings[3] = new QLabel("Type of \"Strength\"");
    for (QLabel* heading : fields.standardHeadings) headings->addWidget(heading);
    s->addLayout(headings, 4, 0, 1, 3);
    standard_ = new CmListBox;
    standard_->setObjectName("standard");
    standard_->setMaximumHeight(90);
    s->addWidget(standard_, 5, 0, 1, 3);
    return group;
}

QWidget* GeogridPropertiesDialog::FactorsGroup(Fields& fields) {
    auto* group = new QGroupBox("Factors of Safety");
    auto* f = new QGridLayout(group);
    oneFactor_ = new QCheckBox("One factor of safety for strength");
    oneFactor_->setObjectName("oneFactor");
    f->addWidget(oneFactor_, 0, 0, 1, 2);
    fields.fsStrength = NamedEdit("fsStrength");
    auto* fsStrengthLabel = new QLabel("Factor of safety for strength:");
    f->addWidget(fsStrengthLabel, 1, 0);
    f->addWidget(fields.fsStrength, 1, 1);
    oneFactorRow_[0] = fsStrengthLabel;
    oneFactorRow_[1] = fields.fsStrength;
    // Row i of the table takes grid row 2 + i and places 2i and 2i + 1 of reductionRows_. For i =
    // 2, chemical degradation, that is grid row 4, with the label at 4 and the field at 5. The
    // last row is 6, so the fields below start at row 7. The bound of 5 must match the table and
    // both arrays.
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(kGeogridReductionRows[i].label);
        fields.reductions[i] = NamedEdit(kGeogridReductionRows[i].name);
        f->addWidget(label, 2 + i, 0);
        f->addWidget(fields.reductions[i], 2 + i, 1);
        reductionRows_[2 * i] = label;
        reductionRows_[2 * i + 1] = fields.reductions[i];
    }
    fields.uncertainties = NamedEdit("fsUncertainties");
    f->addWidget(new QLabel("Overall factor of safety for uncertainties:"), 7, 0);
    f->addWidget(fields.uncertainties, 7, 1);
    fields.developed = NamedEdit("developedForce");
    fields.developedUnit = new CmForcePerLengthUnitsList;
    fields.developedUnit->setObjectName("developedUnit");
    auto* developedRow = new QHBoxLayout;
    developedRow->addWidget(fields.developed);
    developedRow->addWidget(fields.developedUnit);
    f->addWidget(new QLabel("Developed force at face of slope or wall:"), 8, 0);
    f->addLayout(developedRow, 8, 1);
    return group;
}

QWidget* GeogridPropertiesDialog::PulloutGroup(Fields& fields) {
    auto* group = new QGroupBox("Pullout");
    auto* p = new QGridLayout(group);
    pulloutOption_ = new QComboBox;
    pulloutOption_->setObjectName("pulloutOption");
    // The choice made here is bound to interactionOption, so changing the order of the items would
    // change the meaning of values already stored.
    pulloutOption_->addItems({"Specified directly", "From general equation"});
    fStar_ = NamedEdit("fStar");
    p->addWidget(new QLabel("Pullout resistance (friction bearing) interaction factor, F*:"), 0, 0);
    p->addWidget(pulloutOption_, 0, 1);
    p->addWidget(fStar_, 0, 2);
    fq_ = NamedEdit("fq");
    p->addWidget(new QLabel("Embedment (or surcharge) interaction factor, Fq:"), 1, 0);
    p->addWidget(fq_, 1, 2);
    alphaBeta_ = NamedEdit("alphaBeta");
    p->addWidget(new QLabel("Structural geometric factor for passive resistance, Alpha-beta:"), 2,
                 0);
    p->addWidget(alphaBeta_, 2, 2);
    rho_ = NamedEdit("rho");
    p->addWidget(new QLabel("Soil -reinforcement interaction friction angle, rho (degrees):"), 3,
                 0);
    p->addWidget(rho_, 3, 2);
    fields.alpha = NamedEdit("alpha");
    p->addWidget(new QLabel("Scale effect correction factor, Alpha:"), 4, 0);
    p->addWidget(fields.alpha, 4, 2);
    fields.fsPullout = NamedEdit("fsPullout");
    p->addWidget(new QLabel("Factor of safety for pullout:"), 5, 0);
    p->addWidget(fields.fsPullout, 5, 2);
    return group;
}

QWidget* GeogridPropertiesDialog::ButtonRow() {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // accept is virtual, so this connection runs the override below, and OK passes through Read()
    // and the question about edits not yet stored.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

// Binds each widget to a field of form_.fields by reference, so form_ must stay in place while the
// window lives. What a call on form_ changes in those fields appears at the next Show().
void GeogridPropertiesDialog::Exchange(const Fields& fields) {
    // In the order the fields are read.
    Cpp_GeogridProperties& g = form_.fields;
    dx_.Text(fields.description, g.name);
    dx_.Choice(strengthOption_, g.strengthOption);
    dx_.Number(allowable_, g.allowableStrength.value);
    dx_.Choice(allowableUnit_, g.allowableStrength.unitIndex);
    dx_.Number(ultimate_, g.ultimateStrength.value);
    dx_.Choice(ultimateUnit_, g.ultimateStrength.unitIndex);
    dx_.Number(longTerm_, g.longTermDesignStrength.value);
    dx_.Choice(longTermUnit_, g.longTermDesignStrength.unitIndex);
    dx_.Check(oneFactor_, g.oneFactorOfSafety);
    dx_.Number(fields.fsStrength, g.factorOfSafetyStrength);
    // The index and the member access bind before .*, so this is the field of g that row i of the
    // table points to: i = 1 gives g.fsCreep.
    for (int i = 0; i < 5; ++i) dx_.Number(fields.reductions[i], g.*kGeogridReductionRows[i].value);
    dx_.Number(fields.uncertainties, g.overallFactorOfSafety);
    dx_.Number(fields.developed, g.developedForceAtFace.value);
    dx_.Choice(fields.developedUnit, g.developedForceAtFace.unitIndex);
    dx_.Choice(pulloutOption_, g.interactionOption);
    dx_.Number(fStar_, g.fStar);
    dx_.Number(fq_, g.fq);
    dx_.Number(alphaBeta_, g.alphaBeta);
    dx_.Number(rho_, g.rho);
    // Placed after the Number() line for rho_, so that the value checked is the one just read.
    dx_.InRange(rho_, g.rho, e_ValueRange::AngleBelow90,
                "Soil -reinforcement interaction friction angle, rho (degrees)");
    dx_.Number(fields.alpha, g.alpha);
    dx_.Number(fields.fsPullout, g.factorOfSafetyPullout);
}

void GeogridPropertiesDialog::FillStandardGrids(const Fields& fields) {
    standard_->SetFontByName("Courier");
    standard_->SetColumnCount(4);
    const int standardTypes[4] = {CmListBoxColumns::kLeftText, CmListBoxColumns::kFixed,
                                  CmListBoxColumns::kLeftText, CmListBoxColumns::kLeftText};
    for (int i = 0; i < 4; ++i) {
        standard_->SetColumnHeading(i, fields.standardHeadings[i]);
        standard_->SetColumnType(i, standardTypes[i]);
    }
    standard_->SetColumnDecimals(1, 2);
    standard_->LayoutColumns();
    standard_->SetEmptyText("<No standard geogrid data>");
    static const char* const kinds[] = {"Allowable", "Ultimate", "Long-Term Design", "Special"};
    for (int i = 0; i < Cpp_GeogridData::GetNumberOfGeogridTypes(); ++i) {
        const s_GeogridType entry = Cpp_GeogridData::GetStandardGeogridType(i);
        std::vector<CmListBoxValue> row(4);
        row[0].SetText(entry.description);
        row[1].SetDouble(entry.value.value);
        s_UnitType unit;
        unit.SetUnit(entry.value.unitIndex);
        row[2].SetText(unit.ForcePerLengthName());
        // The kind is an index into kinds: 1 shows Ultimate and 3 shows Special. A value below 0
        // or above 3 shows a blank instead of reading outside the array.
        row[3].SetText(entry.kind >= 0 && entry.kind < 4 ? kinds[entry.kind] : "");
        standard_->AddRowValues(row);
    }
    if (standard_->DataRowCount() > 0)
        standard_->SetCurSel(0);
    else
        standard_->ShowEmptyText(true);
}

// currentIndexChanged is also emitted when code sets the index, so the handlers tied to it test
// showing_. clicked and editingFinished are not raised by setting a check mark or a text from
// code.
void GeogridPropertiesDialog::ConnectSignals(const Fields& fields, QPushButton* add,
                                             QPushButton* change) {
    connect(add, &QPushButton::clicked, this, &GeogridPropertiesDialog::AddGrid);
    connect(change, &QPushButton::clicked, this, &GeogridPropertiesDialog::ChangeGrid);
    // The selection, not the current row: a click moves the current row before it selects.
    connect(types_, &QListWidget::itemSelectionChanged, this, &GeogridPropertiesDialog::TypeChosen);
    connect(strengthOption_, &QComboBox::currentIndexChanged, this,
            &GeogridPropertiesDialog::StrengthOptionChosen);
    connect(pulloutOption_, &QComboBox::currentIndexChanged, this,
            &GeogridPropertiesDialog::PulloutOptionChosen);
    // ShowStates() is enough here: the box decides which factors are visible, and the fields
    // already show the values just read.
    connect(oneFactor_, &QCheckBox::clicked, this, [this] {
        if (Read()) ShowStates();
    });
    // editingFinished comes when Return is pressed or the field is left, so a number half typed,
    // such as 1 on the way to 1.5, does not start a computation.
    for (QLineEdit* edit : {ultimate_, fields.reductions[0], fields.reductions[1],
                            fields.reductions[2], fields.reductions[3]})
        connect(edit, &QLineEdit::editingFinished, this, &GeogridPropertiesDialog::Recompute);
    for (QComboBox* unit :
         {static_cast<QComboBox*>(allowableUnit_), static_cast<QComboBox*>(ultimateUnit_)})
        connect(unit, &QComboBox::currentIndexChanged, this, &GeogridPropertiesDialog::Recompute);
}

// Setting a combo box emits currentIndexChanged at once, while widgets further on still hold old
// values. Without showing_ the handler would call Read() in the middle of the filling and copy
// those old values over form_. The flag can be cleared before ShowStates(), which changes no bound
// value.
void GeogridPropertiesDialog::Show() {
    showing_ = true;
    dx_.ToWidgets();
    showing_ = false;
    ShowStates();
}

// Applies to the widgets what form_ derives from the current options. It writes no field values,
// so it can run alone after a Read().
void GeogridPropertiesDialog::ShowStates() {
    const s_GeogridStrengthStates& s = form_.Strength();
    allowable_->setEnabled(s.allowableEnabled);
    for (QWidget* w : {static_cast<QWidget*>(ultimateLabel_), static_cast<QWidget*>(ultimate_),
                       static_cast<QWidget*>(ultimateUnit_)}) {
        w->setVisible(s.ultimateShown);
        w->setEnabled(s.ultimateEnabled);
    }
    longTermLabel_->setText(QString::fromStdString(s.longTermLabel));
    for (QWidget* w : {static_cast<QWidget*>(longTermLabel_), static_cast<QWidget*>(longTerm_),
                       static_cast<QWidget*>(longTermUnit_)}) {
        w->setVisible(s.longTermShown);
        // The long-term strength is not open to typing under any option, even when it is shown.
        w->setEnabled(false);
    }
    standard_->setEnabled(s.standardEnabled);
    oneFactor_->setVisible(s.factorsShown);
    oneFactor_->setEnabled(s.factorsShown);
    for (QWidget* w : oneFactorRow_) {
        w->setVisible(form_.OneFactorShown());
        w->setEnabled(form_.OneFactorShown());
    }
    for (QWidget* w : reductionRows_) {
        w->setVisible(form_.ReductionFactorsShown());
        w->setEnabled(form_.ReductionFactorsShown());
    }
    fStar_->setEnabled(form_.FStarEnabled());
    // F* and the three fields fq_, alphaBeta_ and rho_ take turns: when one side is open to
    // typing, the other is closed.
    for (QLineEdit* edit : {fq_, alphaBeta_, rho_}) edit->setEnabled(!form_.FStarEnabled());
}

// Read() comes before ApplyStrengthOption(), so that the option just chosen and the values typed
// are in form_ when it works; Show() then writes back what it changed. PulloutOptionChosen() and
// Recompute() follow the same path.
void GeogridPropertiesDialog::StrengthOptionChosen() {
    if (showing_) return;
    if (!Read()) return;
    form_.ApplyStrengthOption();
    Show();
}

void GeogridPropertiesDialog::PulloutOptionChosen() {
    if (showing_) return;
    if (!Read()) return;
    form_.ApplyPulloutOption();
    Show();
}

void GeogridPropertiesDialog::Recompute() {
    // Show() below sets the unit lists whose signal leads here, so without this test a computation
    // could start itself again.
    if (showing_) return;
    if (!Read()) return;
    form_.RecomputeAllowable();
    Show();
}

void GeogridPropertiesDialog::AddGrid() {
    if (!Read()) return;
    // The type is added first, so the count taken below already includes it and serves as its
    // number in the list: with 2 types before, the new row is numbered 3.
    form_.AddType();
    const int selected = types_->CurSel();
    const int count = static_cast<int>(form_.Types().size());
    types_->AddTextRow(TypeRowText(count, form_.Types().back().GetName()));
    types_->SetCurSel(selected);
    Show();
    types_->UpdateButtons();
}

void GeogridPropertiesDialog::ChangeGrid() {
    // The list row is rewritten only if ChangeType() returns true. Rows are indexed from 0 but
    // numbered from 1, so n = 0 gets the number 1 below.
    if (!Read() || !form_.ChangeType()) return;
    const int n = form_.Selected();
    types_->ReplaceTextRow(n, TypeRowText(n + 1, form_.Types()[static_cast<size_t>(n)].GetName()));
}

void GeogridPropertiesDialog::TypeChosen() {
    const int row = types_->CurSel();
    // A row already loaded is not loaded again, which would replace edits in progress with the
    // stored values.
    if (row < 0 || row >= static_cast<int>(form_.Types().size()) || row == form_.Selected()) {
        types_->UpdateButtons();
        return;
    }
    // The fields are read while form_ still has the former type selected; a failed read stops
    // before Select() moves on.
    if (!Read()) return;
    form_.Select(row);
    Show();
    types_->UpdateButtons();
}

void GeogridPropertiesDialog::accept() {
    if (!Read()) return;
    // Fields changed and not yet stored (a unit chosen, a value typed) are kept when the user
    // says so, as in the nails' window.
    if (form_.SelectedTypeEdited() &&
        AskYesNo(this, "Notice",
                 "Data for current geogrid have changed.  Do you want to accept the changes?"))
        ChangeGrid();
    // Reached on No as well: the window then closes and the edits are not stored into the selected
    // type.
    QDialog::accept();
}

}  // namespace dialogs
