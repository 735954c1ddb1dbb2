/*
 * Edits a list of nail types, one at a time, through a form object that holds the types and the
 * working fields. The constructor builds the window in parts, ties the widgets to form_.fields,
 * fills the list of standard bars and connects the signals last. After that a finished edit or a
 * new choice in the bar and pullout groups goes through Then: Read takes the widgets into the
 * fields, a step of the form recomputes them, and Show writes the result back. Add, Change, a new
 * selection and OK also start with Read, since the form's checks work on the fields and not on the
 * widgets.
 */
#include "dialogs/nail_properties_dialog.h"

#include "core/message_boxes.h"
#include "core/preferences.h"
#include "dialogs/field_text.h"
#include "dialogs/list_box.h"
#include "dialogs/nail_geogrid_widgets.h"
#include "dialogs/unit_lists.h"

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

// List is one of the unit combo boxes from unit_lists.h. The new list has no parent until the
// layout it is added to gives it one.
template <class List>
List* Units(const char* name) {
    auto* list = new List;
    list->setObjectName(name);
    return list;
}

// The factor rows: caption, field name and the value it shows.
const struct {
    const char* label;
    const char* name;
    // A pointer to member lets FactorsGroup and Exchange work from the same row, whichever object
    // holds the value. Another row also needs a larger Fields::factors and a higher limit in both
    // loops.
    double Cpp_NailProperties::*value;
} kNailFactorRows[] = {
    {"Nail head strength factor, Alpha-F:", "alphaF", &Cpp_NailProperties::alphaF},
    {"Nail tendon tensile strength factor, Alpha-N:", "alphaN", &Cpp_NailProperties::alphaN},
    {"Ground-grout pullout resistance factor, Alpha-Q:", "alphaQ", &Cpp_NailProperties::alphaQ},
    {"Supplemental factor of safety applied to all nail forces:", "supplemental",
     &Cpp_NailProperties::supplementalFactorOfSafety},
};

}  // namespace

// The fields that the parts of the window hand on to the exchange and the connections.
struct NailPropertiesDialog::Fields {
    // A Fields object lives no longer than the constructor. The widgets themselves belong to the
    // window, and those that Show needs later are kept in members such as bar_ and holeAndBond_.
    QLineEdit* description = nullptr;
    QComboBox* barOption = nullptr;
    QLineEdit* stress = nullptr;
    QComboBox* stressUnit = nullptr;
    QLineEdit* diameter = nullptr;
    QComboBox* diameterUnit = nullptr;
    QLineEdit* area = nullptr;
    QComboBox* areaUnit = nullptr;
    QLineEdit* force = nullptr;
    QComboBox* forceUnit = nullptr;
    // One label per column of the standard bar list, used again by FillStandardBars as the column
    // headings.
    QLabel* standardHeadings[9] = {};
    QLineEdit* head = nullptr;
    QComboBox* headUnit = nullptr;
    QComboBox* pulloutOption = nullptr;
    QLineEdit* hole = nullptr;
    QComboBox* holeUnit = nullptr;
    QLineEdit* bond = nullptr;
    QComboBox* bondUnit = nullptr;
    QComboBox* resistanceUnit = nullptr;
    QLineEdit* factors[4] = {};
};

NailPropertiesDialog::NailPropertiesDialog(const std::vector<Cpp_NailProperties>& types,
                                           QWidget* parent)
    : QDialog(parent), form_(types), dx_(this) {
    setWindowTitle("Definition of Nail Properties");
    auto* layout = new QHBoxLayout(this);

    std::vector<std::string> descriptions;
    for (const Cpp_NailProperties& type : form_.Types()) descriptions.push_back(type.name);
    // The column brings the list together with its add and change buttons; the buttons are passed
    // on to ConnectSignals and not kept here.
    const s_TypeListColumn column = TypeListColumn("Nail types:", "Nail", descriptions);
    types_ = column.list;
    layout->addLayout(column.layout);

    Fields fields;
    auto* right = new QVBoxLayout;
    right->addLayout(DescriptionRow(fields));
    right->addWidget(BarGroup(fields));
    right->addLayout(HeadStrengthRow(fields));
    right->addWidget(PulloutGroup(fields));
    right->addWidget(FactorsGroup(fields));
    right->addWidget(ButtonRow());
    layout->addLayout(right, 1);

    // The order matters: Exchange needs the widgets made above, and Show selects a standard bar by
    // row, so the rows must be there first. Connecting last keeps the filling from setting off the
    // handlers.
    Exchange(fields);
    FillStandardBars(fields);
    Show();
    types_->UpdateButtons();
    ConnectSignals(fields, column.add, column.change);
}

QLayout* NailPropertiesDialog::DescriptionRow(Fields& fields) {
    fields.description = NamedEdit("description");
    // The limit is counted in UTF-16 units, as in QString, not in bytes.
    fields.description->setMaxLength(128);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Type description:"));
    row->addWidget(fields.description, 1);
    return row;
}

QWidget* NailPropertiesDialog::BarGroup(Fields& fields) {
    auto* group = new QGroupBox("Bar (Tendon)");
    auto* b = new QGridLayout(group);
    fields.barOption = new QComboBox;
    fields.barOption->setObjectName("barOption");
    // The position in this list is stored as capacityOption, so the order has to agree with the
    // option constants of Cpp_NailProperties that Exchange compares with.
    fields.barOption->addItems({"By bar diameter and yield stress", "By bar area and yield stress",
                                "By bar strength (yield force)"});
    // Without bar types there is nothing to choose from. This entry comes last, so leaving it out
    // does not shift the positions of the other three.
    if (Cpp_NailProperties::GetNumberOfBarTypes() > 0)
        fields.barOption->addItem("From list of bar types");
    b->addWidget(new QLabel("Bar specification:"), 0, 0);
    b->addWidget(fields.barOption, 0, 1, 1, 2);
    fields.stress = NamedEdit("yieldStress");
    fields.stressUnit = Units<CmStressUnitsList>("yieldStressUnit");
    b->addWidget(new QLabel("Bar yield stress:"), 1, 0);
    b->addWidget(fields.stress, 1, 1);
    b->addWidget(fields.stressUnit, 1, 2);
    fields.diameter = NamedEdit("diameter");
    fields.diameterUnit = Units<CmLengthUnitsList>("diameterUnit");
    b->addWidget(new QLabel("Bar diameter:"), 2, 0);
    b->addWidget(fields.diameter, 2, 1);
    b->addWidget(fields.diameterUnit, 2, 2);
    fields.area = NamedEdit("area");
    fields.areaUnit = Units<CmAreaUnitsList>("areaUnit");
    b->addWidget(new QLabel("Bar area:"), 3, 0);
    b->addWidget(fields.area, 3, 1);
    b->addWidget(fields.areaUnit, 3, 2);
    fields.force = NamedEdit("yieldForce");
    fields.forceUnit = Units<CmForceUnitsList>("yieldForceUnit");
    b->addWidget(new QLabel("Bar yield force:"), 4, 0);
    b->addWidget(fields.force, 4, 1);
    b->addWidget(fields.forceUnit, 4, 2);
    // The order here must match the enabled array in Show, which is applied by index: bar_[2] is
    // the yield force and takes the third state there. A swap would enable the wrong field.
    bar_[0] = fields.stress;
    bar_[1] = fields.stressUnit;
    bar_[2] = fields.force;
    bar_[3] = fields.forceUnit;
    bar_[4] = fields.diameter;
    bar_[5] = fields.diameterUnit;
    bar_[6] = fields.area;
    bar_[7] = fields.areaUnit;
    barDescription_ = new QLabel;
    barDescription_->setObjectName("barDescription");
    b->addWidget(barDescription_, 5, 0, 1, 3);
    // The standard bars, under their headings.
    static const char* const headingTexts[9] = {
        "Description", "Bar Diameter", "", "Bar Area", "", "Yield Stress", "", "Yield Force", ""};
    auto* headings = new QHBoxLayout;
    // Columns alternate: 1, 3, 5 and 7 hold numbers, while 0 holds the description and 2, 4, 6 and
    // 8 hold the unit words, whose headings are empty.
    for (int i = 0; i < 9; ++i) {
        fields.standardHeadings[i] = new QLabel(headingTexts[i]);
        // A heading is as wide as its caption at the least; a unit's column, without one, has
        // room for a short unit.
        if (!*headingTexts[i]) fields.standardHeadings[i]->setMinimumWidth(24);
        headings->addWidget(fields.standardHeadings[i]);
    }
    b->addLayout(headings, 6, 0, 1, 3);
    standard_ = new CmListBox;
    standard_->setObjectName("standard");
    standard_->setMaximumHeight(80);
    b->addWidget(standard_, 7, 0, 1, 3);
    return group;
}

// No signal is connected to this pair, so what is entered here reaches form_.fields at the next
// Read, whatever causes it.
QLayout* NailPropertiesDialog::HeadStrengthRow(Fields& fields) {
    fields.head = NamedEdit("headStrength");
    fields.headUnit = Units<CmForceUnitsList>("headStrengthUnit");
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Nail head strength (Punching shear capacity):"));
    row->addWidget(fields.head);
    row->addWidget(fields.headUnit);
    return row;
}

QWidget* NailPropertiesDialog::PulloutGroup(Fields& fields) {
    auto* group = new QGroupBox("Pullout Resistance");
    auto* p = new QGridLayout(group);
    fields.pulloutOption = new QComboBox;
    fields.pulloutOption->setObjectName("pulloutOption");
    // As with the bar options, the position is what pulloutOption stores.
    fields.pulloutOption->addItems(
        {"Bond stress and hole diameter", "Resistance (force) per unit length"});
    p->addWidget(new QLabel("Specified by:"), 0, 0);
    p->addWidget(fields.pulloutOption, 0, 1, 1, 2);
    auto* holeLabel = new QLabel("Hole diameter:");
    fields.hole = NamedEdit("holeDiameter");
    fields.holeUnit = Units<CmLengthUnitsList>("holeDiameterUnit");
    p->addWidget(holeLabel, 1, 0);
    p->addWidget(fields.hole, 1, 1);
    p->addWidget(fields.holeUnit, 1, 2);
    auto* bondLabel = new QLabel("Bond stress:");
    fields.bond = NamedEdit("bondStress");
    fields.bondUnit = Units<CmStressUnitsList>("bondStressUnit");
    p->addWidget(bondLabel, 2, 0);
    p->addWidget(fields.bond, 2, 1);
    p->addWidget(fields.bondUnit, 2, 2);
    // The two captions are in the array as well, so that they disappear together with their
    // fields. The resistance row is not: it stays visible in both options, and Show just enables
    // or disables its edit.
    holeAndBond_[0] = holeLabel;
    holeAndBond_[1] = fields.hole;
    holeAndBond_[2] = fields.holeUnit;
    holeAndBond_[3] = bondLabel;
    holeAndBond_[4] = fields.bond;
    holeAndBond_[5] = fields.bondUnit;
    resistance_ = NamedEdit("resistance");
    fields.resistanceUnit = Units<CmForcePerLengthUnitsList>("resistanceUnit");
    p->addWidget(new QLabel("Resistance per unit length:"), 3, 0);
    p->addWidget(resistance_, 3, 1);
    p->addWidget(fields.resistanceUnit, 3, 2);
    return group;
}

QWidget* NailPropertiesDialog::FactorsGroup(Fields& fields) {
    auto* group = new QGroupBox("Factors");
    auto* f = new QGridLayout(group);
    // The row index ties together the caption, the edit and the member in kNailFactorRows;
    // Exchange relies on the same order.
    for (int i = 0; i < 4; ++i) {
        fields.factors[i] = NamedEdit(kNailFactorRows[i].name);
        f->addWidget(new QLabel(kNailFactorRows[i].label), i, 0);
        f->addWidget(fields.factors[i], i, 1);
    }
    return group;
}

QWidget* NailPropertiesDialog::ButtonRow() {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // accept is virtual, so OK runs the override below, with its question about unsaved changes.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void NailPropertiesDialog::Exchange(const Fields& fields) {
    // Stress lists show six units whose data codes differ.
    Cpp_NailProperties& n = form_.fields;
    // A plain Choice would store the list position instead of the stress code, so both directions
    // convert. The list pointer is captured by value and the code by reference, because the
    // lambdas run long after this call, when fields is gone. Reading returns true since a unit
    // choice is not refused.
    const auto stressChoice = [this](QComboBox* list, int& code) {
        dx_.Custom([list, &code] { list->setCurrentIndex(StressListIndexOfCode(code)); },
                   [list, &code] {
                       code = StressCodeOfListIndex(list->currentIndex());
                       return true;
                   });
    };
    dx_.Text(fields.description, n.name);
    dx_.Choice(fields.barOption, n.capacityOption);
    dx_.Number(fields.stress, n.barYieldStress.value);
    stressChoice(fields.stressUnit, n.barYieldStress.unitIndex);
    // The bar's diameter, area and yield force are worked out from the others in the first two
    // bar options, the resistance from the hole and the bond stress in the first pullout option:
    // shown with the decimals of their units then, as entered otherwise.
    const auto byOption = [&n](int option) {
        // A test is returned, not a result, because the option can change between exchanges.
        // option is captured by value, as the parameter ends with this call.
        return [&n, option] { return n.capacityOption == option; };
    };
    // The yield force is computed in both stress options. By diameter and stress, area and force
    // are computed; by area and stress, diameter and force; in the other two options none of the
    // three is.
    const auto byStress = [&n] {
        return n.capacityOption == Cpp_NailProperties::ByDiameterAndYieldStress ||
               n.capacityOption == Cpp_NailProperties::ByAreaAndYieldStress;
    };
    dx_.Computed(fields.diameter, n.barDiameter.value, Cpp_KlivenSettings::LengthDecimals(),
                 byOption(Cpp_NailProperties::ByAreaAndYieldStress));
    dx_.Choice(fields.diameterUnit, n.barDiameter.unitIndex);
    // An area has no decimals of its own: those of lengths.
    dx_.Computed(fields.area, n.barArea.value, Cpp_KlivenSettings::LengthDecimals(),
                 byOption(Cpp_NailProperties::ByDiameterAndYieldStress));
    dx_.Choice(fields.areaUnit, n.barArea.unitIndex);
    dx_.Computed(fields.force, n.barYieldForce.value, Cpp_KlivenSettings::ForceDecimals(),
                 byStress);
    dx_.Choice(fields.forceUnit, n.barYieldForce.unitIndex);
    dx_.Number(fields.head, n.nailHeadStrength.value);
    dx_.Choice(fields.headUnit, n.nailHeadStrength.unitIndex);
    dx_.Choice(fields.pulloutOption, n.pulloutOption);
    dx_.Number(fields.hole, n.holeDiameter.value);
    dx_.Choice(fields.holeUnit, n.holeDiameter.unitIndex);
    dx_.Number(fields.bond, n.bondStress.value);
    stressChoice(fields.bondUnit, n.bondStress.unitIndex);
    dx_.Computed(
        resistance_, n.resistancePerLength.value, Cpp_KlivenSettings::ForceDecimals(),
        [&n] { return n.pulloutOption == Cpp_NailProperties::ByBondStressAndHoleDiameter; });
    dx_.Choice(fields.resistanceUnit, n.resistancePerLength.unitIndex);
    // The member pointer picks the factor: row 0 gives n.alphaF and row 3
    // n.supplementalFactorOfSafety.
    for (int i = 0; i < 4; ++i) dx_.Number(fields.factors[i], n.*kNailFactorRows[i].value);
    // The chosen standard bar is the one the list shows chosen.
    dx_.Custom([this] { standard_->SetCurSel(form_.fields.barTypeIndex); },
               [this] {
                   // In the other bar options the list's current row is not a choice, so the
                   // stored index is kept instead of being overwritten with it.
                   if (form_.fields.capacityOption == Cpp_NailProperties::FromBarTypes)
                       form_.fields.barTypeIndex = standard_->CurSel();
                   return true;
               });
}

void NailPropertiesDialog::FillStandardBars(const Fields& fields) {
    // A fixed-width font keeps the digits of the rows lined up.
    standard_->SetFontByName("Courier");
    standard_->SetColumnCount(9);
    for (int i = 0; i < 9; ++i) {
        standard_->SetColumnHeading(i, fields.standardHeadings[i]);
        // Odd columns are the numbers and even ones the texts, in the same order as the headings.
        standard_->SetColumnType(i, i % 2 == 1 ? CmListBoxColumns::kFixed
                                               : CmListBoxColumns::kLeftText);
    }
    standard_->SetColumnDecimals(1, 3);
    standard_->SetColumnDecimals(3, 3);
    standard_->LayoutColumns();
    standard_->SetEmptyText("<No standard nails>");
    for (int i = 0; i < Cpp_NailProperties::GetNumberOfBarTypes(); ++i) {
        // Row i must be bar type i, with none skipped or sorted, because barTypeIndex is set from
        // the selected row and is used to select the row again.
        const s_NailBarType bar = Cpp_NailProperties::GetBarType(i);
        // The four quantities of a bar carry separate unit indices, so a row can mix units, and
        // each needs its own word beside the number.
        s_UnitType length, areaName, stressName, forceName;
        length.SetUnit(bar.diameter.unitIndex);
        areaName.SetUnit(bar.area.unitIndex);
        stressName.SetUnit(bar.yieldStress.unitIndex);
        forceName.SetUnit(bar.yieldForce.unitIndex);
        std::vector<CmListBoxValue> row(9);
        row[0].SetText(bar.description);
        row[1].SetDouble(bar.diameter.value);
        row[2].SetText(length.LengthName());
        row[3].SetDouble(bar.area.value);
        row[4].SetText(areaName.AreaName());
        row[5].SetDouble(bar.yieldStress.value);
        row[6].SetText(stressName.StressName());
        row[7].SetDouble(bar.yieldForce.value);
        row[8].SetText(forceName.ForceName());
        standard_->AddRowValues(row);
    }
    // This is the same condition under which BarGroup leaves out the option to choose from the
    // list.
    if (standard_->DataRowCount() == 0) standard_->ShowEmptyText(true);
}

void NailPropertiesDialog::ConnectSignals(const Fields& fields, QPushButton* add,
                                          QPushButton* change) {
    connect(add, &QPushButton::clicked, this, [this] {
        // Read has to come first, because InRange checks form_.fields. If either fails, no type is
        // added.
        if (!Read() || !InRange()) return;
        form_.AddType();
        // The new type goes to the end, but the selection stays where it was. The count after
        // adding is the number shown: a fourth type is numbered 4 and sits in row 3.
        const int selected = types_->CurSel();
        const int count = static_cast<int>(form_.Types().size());
        types_->AddTextRow(TypeRowText(count, form_.Types().back().name));
        types_->SetCurSel(selected);
        Show();
        types_->UpdateButtons();
    });
    connect(change, &QPushButton::clicked, this, [this] {
        // Unchanged data stop here before the range check, so a range message appears just when
        // there is something to store.
        if (Read() && form_.DiffersFromSelected() && InRange()) StoreSelected();
    });
    // The selection, not the current row: a click moves the current row before it selects.
    connect(types_, &QListWidget::itemSelectionChanged, this, &NailPropertiesDialog::TypeChosen);
    // Choosing an option has its own step in the form, ApplyBarOption, while edits of the values
    // go to RecomputeBar.
    connect(fields.barOption, &QComboBox::currentIndexChanged, this,
            [this] { Then(&NailPropertiesForm::ApplyBarOption); });
    connect(fields.pulloutOption, &QComboBox::currentIndexChanged, this,
            [this] { Then(&NailPropertiesForm::ApplyPulloutOption); });
    // Then reads first, which puts the newly chosen row into barTypeIndex when the option is the
    // list of bar types; RecomputeBar runs after that.
    connect(standard_, &QListWidget::currentRowChanged, this,
            [this] { Then(&NailPropertiesForm::RecomputeBar); });
    // editingFinished comes with Enter or when the focus leaves, not with each key, so a
    // half-typed number is not read. Area, diameter and force are connected although some options
    // compute them, since they are entered in others.
    for (QLineEdit* edit : {fields.stress, fields.diameter, fields.force, fields.area})
        connect(edit, &QLineEdit::editingFinished, this,
                [this] { Then(&NailPropertiesForm::RecomputeBar); });
    for (QComboBox* list :
         {fields.stressUnit, fields.forceUnit, fields.diameterUnit, fields.areaUnit})
        connect(list, &QComboBox::currentIndexChanged, this,
                [this] { Then(&NailPropertiesForm::RecomputeBar); });
    for (QLineEdit* edit : {fields.hole, fields.bond})
        connect(edit, &QLineEdit::editingFinished, this,
                [this] { Then(&NailPropertiesForm::RecomputePullout); });
    // The resistance unit is included because a computed resistance has to be expressed in it.
    for (QComboBox* list : {fields.holeUnit, fields.bondUnit, fields.resistanceUnit})
        connect(list, &QComboBox::currentIndexChanged, this,
                [this] { Then(&NailPropertiesForm::RecomputePullout); });
}

void NailPropertiesDialog::Then(void (NailPropertiesForm::*step)()) {
    // Without the showing_ test, the first list changed by ToWidgets would start a Read while the
    // other widgets still show old values, and these would overwrite the fields being shown. If
    // Read refuses, the step is skipped and the text stays as typed.
    if (showing_ || !Read()) return;
    (form_.*step)();
    Show();
}

void NailPropertiesDialog::Show() {
    showing_ = true;
    dx_.ToWidgets();
    showing_ = false;
    const s_NailBarStates s = form_.BarStates();
    // In the order of bar_. The yield stress and its unit share one state, while force, diameter
    // and area have separate states for value and unit, so a computed value can be locked
    // independently of its unit.
    const bool enabled[8] = {s.yieldStress, s.yieldStress,  s.yieldForce, s.forceUnit,
                             s.diameter,    s.diameterUnit, s.area,       s.areaUnit};
    for (int i = 0; i < 8; ++i) bar_[i]->setEnabled(enabled[i]);
    standard_->setEnabled(s.standardList);
    barDescription_->setText(QString::fromStdString(form_.BarDescription()));
    for (QWidget* w : holeAndBond_) {
        w->setVisible(form_.HoleAndBondShown());
        w->setEnabled(form_.HoleAndBondShown());
    }
    // The resistance is open for typing exactly when the hole and bond fields are hidden;
    // otherwise it shows the computed value.
    resistance_->setEnabled(!form_.HoleAndBondShown());
}

// Callers run Read and InRange first, as neither is repeated here. If the form changes nothing,
// the list row is left alone. Rows count from 0 and the numbers shown from 1, so row 2 is
// rewritten with number 3.
void NailPropertiesDialog::StoreSelected() {
    if (!form_.ChangeType()) return;
    const int n = form_.Selected();
    types_->ReplaceTextRow(n, TypeRowText(n + 1, form_.Types()[static_cast<size_t>(n)].name));
}

// Checks form_.fields as last read, so a Read has to come before it. The refused field's name must
// equal the object name given to its edit, or findChild does not find it.
bool NailPropertiesDialog::InRange() {
    const std::optional<s_NailFieldRefusal> refused = form_.RangeError();
    if (!refused) return true;
    RefuseField(findChild<QLineEdit*>(refused->field), refused->message.c_str());
    return false;
}

void NailPropertiesDialog::TypeChosen() {
    const int row = types_->CurSel();
    // CurSel is negative when no row is selected. Choosing the type already being edited does not
    // load it again, so changes not yet stored stay in the fields.
    if (row < 0 || row >= static_cast<int>(form_.Types().size()) || row == form_.Selected()) {
        types_->UpdateButtons();
        return;
    }
    if (!Read()) return;
    // A false result does not stop the switch: the message is shown, and Show then displays the
    // fields as the form has left them.
    if (!form_.Select(row))
        ShowErrorOnWindow(
            this, "ERROR",
            "Nail not found in list of standard nails.  Nail type reset to first nail "
            "in list.");
    Show();
    types_->UpdateButtons();
}

void NailPropertiesDialog::accept() {
    if (!Read()) return;
    // The question is asked just when the fields differ from the stored type. Answering no closes
    // the dialog without storing them, so their range is not checked; answering yes with a value
    // out of range keeps it open.
    if (form_.DiffersFromSelected() &&
        AskYesNo(this, "Notice",
                 "Data for current nail have changed.  Do you want to accept the "
                 "changes?")) {
        if (!InRange()) return;
        StoreSelected();
    }
    QDialog::accept();
}

}  // namespace dialogs
