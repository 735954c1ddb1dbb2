/*
 * Edits a list of geogrid layouts through one set of fields. data_ is the window's own copy, and
 * fields_ is a working copy of one layout that dx_ moves to and from the widgets. Choosing a row
 * loads it into fields_; Add() and Change() go the other way, reading and checking the fields
 * before storing them. Row n of the list stands for data_.layouts[n], so a handler that alters one
 * must alter the other. selected_ names the row last loaded.
 */
#include "dialogs/geogrid_layouts_dialog.h"

#include "core/message_boxes.h"
#include "core/units.h"
#include "dialogs/field_text.h"
#include "dialogs/list_box.h"
#include "dialogs/nail_geogrid_widgets.h"
#include "dialogs/unit_lists.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dialogs {

namespace {

CmLengthUnitsList* Units(const char* name) {
    auto* list = new CmLengthUnitsList;
    list->setObjectName(name);
    return list;
}

std::string UnitName(int unit) { return LengthUnitEntry(unit).toStdString(); }

CmListBoxValue Text(const std::string& text) {
    CmListBoxValue v;
    v.SetText(text);
    return v;
}
CmListBoxValue Real(double x) {
    CmListBoxValue v;
    v.SetDouble(x);
    return v;
}
CmListBoxValue Whole(int x) {
    CmListBoxValue v;
    v.SetInt(x);
    return v;
}

}  // namespace

GeogridLayoutsDialog::GeogridLayoutsDialog(const s_GeogridLayoutsDialogData& data, QWidget* parent)
    : QDialog(parent), data_(data), dx_(this) {
    setWindowTitle("Geo-Grid Layout");
    auto* layout = new QVBoxLayout(this);

    // Every cell of a row (the unit after each value) in view under its heading.
    using T = CmListBoxColumns;
    list_ = new CmListBox;
    list_->setObjectName("layouts");
    // Row() must return its values in this order. The column numbers given to SetColumnDecimals
    // below count from this list too: 1, 3 and 4 are the elevation and the two lengths, 6 is the
    // spacing.
    layout->addLayout(ColumnHeadings(list_, {{"Grid Description", T::kLeftText},
                                             {"Elevation of Lowest Layer", T::kFixed},
                                             {"", T::kLeftText},
                                             {"Length (lowest)", T::kFixed},
                                             {"Length (highest)", T::kFixed},
                                             {"", T::kLeftText},
                                             {"Vertical Spacing", T::kFixed},
                                             {"", T::kLeftText},
                                             {"Number of Layers", T::kInteger}}));
    layout->addWidget(list_, 1);
    auto* add = ListButton("Add Layout", "addLayout");
    auto* change = ListButton("Change Layout", "changeLayout");
    auto* remove = ListButton("Delete Layout", "deleteLayout");
    auto* removeAll = ListButton("Delete All", "deleteAll");
    auto* listButtons = new QHBoxLayout;
    for (QPushButton* b : {add, change, remove, removeAll}) listButtons->addWidget(b);
    listButtons->addStretch();
    layout->addLayout(listButtons);

    auto* fields = new QGridLayout;
    auto* type = new QComboBox;
    type->setObjectName("type");
    // The item index is the grid type number stored in a layout, so the names go in unsorted and
    // before ToWidgets() sets the choice.
    for (const std::string& name : data_.typeNames) type->addItem(QString::fromStdString(name));
    fields->addWidget(new QLabel("Grid (from grids previously defined):"), 0, 0);
    fields->addWidget(type, 0, 1, 1, 2);
    auto* elevation = NamedEdit("elevation");
    auto* elevationUnit = Units("elevationUnit");
    fields->addWidget(new QLabel("Elevation of first (lowest) layer:"), 1, 0);
    fields->addWidget(elevation, 1, 1);
    fields->addWidget(elevationUnit, 1, 2);
    auto* layers = NamedEdit("layers");
    fields->addWidget(new QLabel("Number of layers"), 2, 0);
    fields->addWidget(layers, 2, 1);
    auto* spacing = NamedEdit("spacing");
    auto* spacingUnit = Units("spacingUnit");
    fields->addWidget(new QLabel("Vertical spacing (if more than layer):"), 3, 0);
    fields->addWidget(spacing, 3, 1);
    fields->addWidget(spacingUnit, 3, 2);
    auto* low = NamedEdit("lowLength");
    fields->addWidget(new QLabel("Length of lowest grid:"), 4, 0);
    fields->addWidget(low, 4, 1);
    auto* high = NamedEdit("highLength");
    fields->addWidget(new QLabel("Length of highest grid:"), 5, 0);
    fields->addWidget(high, 5, 1);
    auto* lengthUnit = Units("lengthUnit");
    fields->addWidget(new QLabel("Length units:"), 6, 0);
    fields->addWidget(lengthUnit, 6, 1);
    layout->addLayout(fields);
    auto* faces = new QGroupBox("Direction slope faces:");
    auto* faceRow = new QHBoxLayout(faces);
    auto* left = new QRadioButton("Left");
    left->setObjectName("left");
    auto* right = new QRadioButton("Right");
    right->setObjectName("right");
    faceRow->addWidget(left);
    faceRow->addWidget(right);
    faceRow->addStretch();
    layout->addWidget(faces);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    dx_.Choice(type, fields_.type);
    dx_.Number(elevation, fields_.elevation);
    dx_.Choice(elevationUnit, fields_.elevationUnit);
    dx_.Integer(layers, fields_.layers);
    dx_.Number(spacing, fields_.spacing);
    dx_.Choice(spacingUnit, fields_.spacingUnit);
    dx_.Number(low, fields_.lowLength);
    dx_.Number(high, fields_.highLength);
    dx_.Choice(lengthUnit, fields_.lengthUnit);
    // The direction is bound straight to data_, not to fields_: it belongs to all the layouts and
    // needs no Add or Change to be kept.
    dx_.Radio({left, right}, data_.direction);

    for (int i : {1, 3, 4}) list_->SetColumnDecimals(i, 2);
    list_->SetColumnDecimals(6, 3);
    list_->SetButtons(add, change, remove, removeAll);
    list_->LayoutColumns();
    list_->SetEmptyText("<No layout information>");
    if (data_.layouts.empty()) {
        list_->ShowEmptyText(true);
        // A new layout in the units of the unit system.
        const int unit = GetUnitSystem() == UnitSystemEnglish ? LengthFeet : LengthMeters;
        fields_.elevationUnit = fields_.lengthUnit = fields_.spacingUnit = unit;
    } else {
        for (const Cpp_GeogridLayout& l : data_.layouts) list_->AddRowValues(Row(l));
        list_->SetCurSel(0);
        Load(0);
    }
    dx_.ToWidgets();
    list_->UpdateButtons();

    // Connected after the list is filled and row 0 loaded, so building the window does not run
    // Chosen().
    connect(add, &QPushButton::clicked, this, &GeogridLayoutsDialog::Add);
    connect(change, &QPushButton::clicked, this, &GeogridLayoutsDialog::Change);
    connect(remove, &QPushButton::clicked, this, &GeogridLayoutsDialog::Delete);
    connect(removeAll, &QPushButton::clicked, this, &GeogridLayoutsDialog::DeleteAll);
    // The selection, not the current row: a click moves the current row before it selects.
    connect(list_, &QListWidget::itemSelectionChanged, this, &GeogridLayoutsDialog::Chosen);
}

// Copies layout n into fields_ only; the caller must call ToWidgets() to show it. The index is not
// checked here, so n must be valid.
void GeogridLayoutsDialog::Load(int n) {
    selected_ = n;
    showsSelected_ = true;
    const Cpp_GeogridLayout& l = data_.layouts[static_cast<size_t>(n)];
    fields_.type = l.geogridType;
    fields_.elevation = l.lowestElevation.value;
    fields_.elevationUnit = l.lowestElevation.unitIndex;
    fields_.lowLength = l.lowestLength.value;
    fields_.highLength = l.highestLength.value;
    fields_.lengthUnit = l.lowestLength.unitIndex;
    fields_.spacing = l.verticalSpacing.value;
    fields_.spacingUnit = l.verticalSpacing.unitIndex;
    fields_.layers = l.numberOfLayers;
}

// Builds a layout from fields_, so FromWidgets() must have run for it to hold what is typed. One
// unit list serves both lengths: 10 and 12 with unit 1 become {10, 1} and {12, 1}.
Cpp_GeogridLayout GeogridLayoutsDialog::Stored() const {
    Cpp_GeogridLayout l;
    l.geogridType = fields_.type;
    l.lowestElevation = {fields_.elevation, fields_.elevationUnit};
    l.lowestLength = {fields_.lowLength, fields_.lengthUnit};
    l.highestLength = {fields_.highLength, fields_.lengthUnit};
    l.verticalSpacing = {fields_.spacing, fields_.spacingUnit};
    l.numberOfLayers = fields_.layers;
    return l;
}

// A type outside the list of names gives an empty name instead of an out-of-range read: with 3
// names, types 0 to 2 are named, while -1 or 3 shows blank.
std::vector<CmListBoxValue> GeogridLayoutsDialog::Row(const Cpp_GeogridLayout& l) const {
    const int type = l.geogridType;
    const std::string name = type >= 0 && type < static_cast<int>(data_.typeNames.size())
                                 ? data_.typeNames[static_cast<size_t>(type)]
                                 : std::string();
    return {Text(name),
            Real(l.lowestElevation.value),
            Text(UnitName(l.lowestElevation.unitIndex)),
            Real(l.lowestLength.value),
            Real(l.highestLength.value),
            Text(UnitName(l.lowestLength.unitIndex)),
            Real(l.verticalSpacing.value),
            Text(UnitName(l.verticalSpacing.unitIndex)),
            Whole(l.numberOfLayers)};
}

// The checks stop at the first value refused. The spacing counts only from two layers: 1 layer
// with spacing 0 passes, 2 layers with spacing 0 do not. The edits are found by object name, so
// the names here must match those used in the constructor.
bool GeogridLayoutsDialog::LengthsInRange() const {
    using R = e_ValueRange;
    return ValueInRange(findChild<QLineEdit*>("lowLength"), fields_.lowLength, R::Positive,
                        "Length of lowest grid") &&
           ValueInRange(findChild<QLineEdit*>("highLength"), fields_.highLength, R::Positive,
                        "Length of highest grid") &&
           (fields_.layers < 2 ||
            ValueInRange(findChild<QLineEdit*>("spacing"), fields_.spacing, R::Positive,
                         "Vertical spacing (if more than layer)"));
}

// Appends the fields as a new layout and puts the selection back on the row chosen before.
// selected_ therefore still names the old row while the fields hold the new layout; clearing
// showsSelected_ records this, so that accept() does not take the fields for edits of the old row.
void GeogridLayoutsDialog::Add() {
    if (!dx_.FromWidgets() || !LengthsInRange()) return;
    data_.layouts.push_back(Stored());
    showsSelected_ = false;  // the fields now show the layout added
    const int selected = list_->CurSel();
    list_->AddRowValues(Row(data_.layouts.back()));
    list_->SetCurSel(selected);
    dx_.ToWidgets();
    list_->UpdateButtons();
}

void GeogridLayoutsDialog::Change() {
    if (!dx_.FromWidgets() || !LengthsInRange()) return;
    const int n = list_->CurSel();
    // The index tests must come before Differs(n), which uses n unchecked. Fields equal to the
    // stored layout leave the row alone.
    if (n < 0 || n >= static_cast<int>(data_.layouts.size()) || !Differs(n)) return;
    const Cpp_GeogridLayout now = Stored();
    data_.layouts[static_cast<size_t>(n)] = now;
    list_->ReplaceRowValues(n, Row(now));
}

// A change of unit alone counts: 10 with unit 0 differs from 10 with unit 1, as the numbers are
// compared without conversion.
bool GeogridLayoutsDialog::Differs(int n) const {
    const Cpp_GeogridLayout now = Stored();
    const Cpp_GeogridLayout& was = data_.layouts[static_cast<size_t>(n)];
    const auto same = [](const s_UnitValueType& a, const s_UnitValueType& b) {
        return a.value == b.value && a.unitIndex == b.unitIndex;
    };
    return now.geogridType != was.geogridType || !same(now.lowestElevation, was.lowestElevation) ||
           !same(now.lowestLength, was.lowestLength) ||
           !same(now.highestLength, was.highestLength) ||
           !same(now.verticalSpacing, was.verticalSpacing) ||
           now.numberOfLayers != was.numberOfLayers;
}

void GeogridLayoutsDialog::Delete() {
    const int n = list_->CurSel();
    if (n < 0 || n >= static_cast<int>(data_.layouts.size())) return;
    // The fields are read first, so that the direction is in data_ before Chosen() writes the
    // widgets again; a failed read deletes nothing.
    if (!dx_.FromWidgets()) return;
    data_.layouts.erase(data_.layouts.begin() + n);
    // Without this reset, deleting row 0 of 3 would choose row 0 again, Chosen() would find n
    // equal to selected_, and the fields would still show the deleted layout.
    selected_ = -1;
    list_->DeleteSelectedRow();
    const int count = static_cast<int>(data_.layouts.size());
    // The layout after the deleted one moves up into its place; if there is none, the one before
    // is taken. Of 3 layouts, deleting row 1 chooses row 1, and deleting row 2 also chooses row 1.
    if (count > 0) list_->SetCurSel(n < count ? n : count - 1);
    Chosen();
}

void GeogridLayoutsDialog::DeleteAll() {
    data_.layouts.clear();
    selected_ = -1;
    list_->ShowEmptyText(true);
    dx_.ToWidgets();
    list_->UpdateButtons();
}

void GeogridLayoutsDialog::Chosen() {
    const int n = list_->CurSel();
    if (n >= 0 && n < static_cast<int>(data_.layouts.size()) && n != selected_) {
        // The layout fields read here are replaced at once by Load(n), but the direction read with
        // them stays in data_, so ToWidgets() does not undo a choice of direction.
        if (!dx_.FromWidgets()) return;
        Load(n);
        dx_.ToWidgets();
    }
    list_->UpdateButtons();
}

void GeogridLayoutsDialog::accept() {
    if (!dx_.FromWidgets()) return;
    // Fields of the chosen layout changed and not yet stored (a unit chosen, a value typed) are
    // kept when the user says so, as in the nails' window.
    const int n = list_->CurSel();
    // The tests run in order: a row is highlighted, the fields belong to it, they were not left by
    // Add(), and they differ. On No the window closes with the stored layout unchanged.
    if (n >= 0 && n == selected_ && showsSelected_ && Differs(n) &&
        AskYesNo(this, "Notice",
                 "Data for current layout have changed.  Do you want to accept the changes?")) {
        // Change() returns without storing when a length is refused, and tells its caller nothing,
        // so the check is made here first to keep the window open.
        if (!LengthsInRange()) return;
        Change();
    }
    QDialog::accept();
}

}  // namespace dialogs
