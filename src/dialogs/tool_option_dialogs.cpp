/*
 * Builds modal option windows from small row helpers and runs them on behalf of the Qt classes at
 * the end. A window's constructor copies the caller's record, adds rows that bind controls to
 * fields of that copy, and calls Finish, which adds the buttons and fills the controls. Steps that
 * depend on a filled control, such as enabling a field from a check box, therefore come after
 * Finish. On OK, accept reads the controls back into the copy, lets Store add what is kept
 * elsewhere, and closes; RunOptions then assigns the copy to the caller's record.
 */
#include "dialogs/tool_option_dialogs.h"

#include "dialogs/field_text.h"

#include "platform/file_dialogs.h"
#include "platform/services.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dialogs {

namespace {

// Object names double as lookup keys: Name(2150) gives "c2150", and UpdateLabels finds its
// controls by such names.
QString Name(int id) { return QString("c%1").arg(id); }

// The parent matters beyond ownership: radio buttons under one parent exclude each other by
// default.
QRadioButton* Radio(QWidget* parent, int id, const char* text) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
    radio->setObjectName(Name(id));
    return radio;
}

// Runs one window to its end. The extra arguments go between the record and the owner, as the
// geogrid flag of NailToolOptionsDialog needs. The dialog lives on the stack, so its edited copy
// has to be taken before this returns; on Cancel the caller's record is not touched.
template <class Dialog, class Record, class... Args>
bool RunOptions(QWidget* owner, Record& record, Args... args) {
    Dialog dialog(record, args..., owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    record = dialog.record;
    return true;
}

}  // namespace

// The form has no parent until addLayout hands it to the column. It is the first item there, so
// rows added to it later still stand above group boxes and buttons.
ToolOptionDialog::ToolOptionDialog(const char* name, const char* title, QWidget* parent)
    : QDialog(parent), layout_(new QVBoxLayout(this)), form_(new QFormLayout), dx_(this) {
    setObjectName(name);
    setWindowTitle(QString::fromUtf8(title));
    layout_->addLayout(form_);
}

// Call it once, last among the steps that add to layout_, or later widgets would land below the
// buttons. A control bound after this call would miss the fill from its field.
void ToolOptionDialog::Finish() {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so the connection through QDialog's member still reaches the override
    // that reads the fields.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout_->addWidget(buttons);
    dx_.ToWidgets();
}

// The order matters: Store relies on values the read has just delivered, and QDialog::accept ends
// exec, after which the caller copies the record. When the read fails, neither of the later steps
// happens and the window stays open.
void ToolOptionDialog::accept() {
    if (!dx_.FromWidgets()) return;
    Store();
    QDialog::accept();
}

// The value is bound here but not shown until Finish, so it must be a field that lives as long as
// the dialog, not a local of the constructor. The label gets its own name, "l" and the number, so
// that its text can be changed later.
QLineEdit* ToolOptionDialog::AddNumber(int id, const char* label, double& value,
                                       std::optional<Quantity> quantity) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(Name(id));
    auto* text = new QLabel(QString::fromUtf8(label), this);
    text->setObjectName(QString("l%1").arg(id));
    if (quantity)
        form_->addRow(text, FieldWithUnit(edit, *quantity));
    else
        form_->addRow(text, edit);
    dx_.Number(edit, value);
    return edit;
}

QLineEdit* ToolOptionDialog::AddNumber(int id, const char* label, double& value,
                                       e_ValueRange range) {
    // Three arguments select the overload above with no quantity, so a field with a range shows no
    // unit word.
    QLineEdit* edit = AddNumber(id, label, value);
    dx_.InRange(edit, value, range, FieldNameOfLabel(label));
    return edit;
}

// Built like a number row without a unit, and its label is named the same way: UpdateLabels looks
// up "l2150" and "l2152" made here.
QLineEdit* ToolOptionDialog::AddInteger(int id, const char* label, int& value) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(Name(id));
    auto* text = new QLabel(QString::fromUtf8(label), this);
    text->setObjectName(QString("l%1").arg(id));
    form_->addRow(text, edit);
    dx_.Integer(edit, value);
    return edit;
}

// The stored index is a position in kSnapOptionTexts, so reordering that table would change the
// meaning of saved values. The form creates the label itself, which leaves it without an object
// name, unlike the labels of number rows.
QComboBox* ToolOptionDialog::AddSnap(int id, const char* label, int& index) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(Name(id));
    for (const char* text : kSnapOptionTexts) combo->addItem(QString::fromUtf8(text));
    form_->addRow(QString::fromUtf8(label), combo);
    dx_.Choice(combo, index);
    return combo;
}

QCheckBox* ToolOptionDialog::AddCheck(int id, const char* text, bool& value) {
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    box->setObjectName(Name(id));
    // A row given as a single widget spans both columns of the form, since the box carries its own
    // text.
    form_->addRow(box);
    dx_.Check(box, value);
    return box;
}

// ---------------------------------------------------------------------------------------------

CrackToolOptionsDialog::CrackToolOptionsDialog(const s_CrackToolOptions& options, QWidget* parent)
    : ToolOptionDialog("crackToolOptions", "Crack Tool Options", parent), record(options) {
    AddNumber(2238, "Delta depth or elevation per wheel click:", record.step, Quantity::Length);
    Finish();
}

CircleSearch1ToolOptionsDialog::CircleSearch1ToolOptionsDialog(
    const s_CircleSearch1ToolOptions& options, QWidget* parent)
    : ToolOptionDialog("circleSearch1ToolOptions",
                       "Options for \"Floating Grid\"  Search with Circles", parent),
      record(options) {
    AddNumber(2123, "Minimum spacing between grid points for search:", record.minimumSpacing,
              Quantity::Length);
    AddCheck(2128, "Inverted circles rejected - not analyzed", record.rejectInverted);
    QCheckBox* limit = AddCheck(
        2126, "Centers of circles not allowed to pass below elevation (Y): ", record.limitCentres);
    // The row's label is empty because the check box above supplies the wording; the two rows have
    // to stay next to each other.
    QLineEdit* elevation = AddNumber(2127, "", record.limitElevation, Quantity::Length);
    AddNumber(2125, "Minimum depth (Y) allowed for circles: ", record.minimumDepth,
              Quantity::Length);
    Finish();
    // Only after Finish does the box show record.limitCentres; asked earlier, it would still be
    // unchecked. The connection then keeps the field in step with later changes.
    elevation->setEnabled(limit->isChecked());
    connect(limit, &QCheckBox::toggled, elevation, &QWidget::setEnabled);
}

CircleSearch2ToolOptionsDialog::CircleSearch2ToolOptionsDialog(
    const s_CircleSearch2ToolOptions& options, QWidget* parent)
    : ToolOptionDialog("circleSearch2ToolOptions", "Options for \"Fixed Grid\" Search with Circles",
                       parent),
      record(options) {
    AddInteger(2150, "Number of points across grid:", record.pointsAcross);
    AddInteger(2152, "Number of points up grid: ", record.pointsUp);
    QCheckBox* line = AddCheck(2153, "Search along a straight line", record.alongLine);
    Finish();
    // The first call has to follow Finish so that it sees the recorded state of the box; the
    // connection covers changes from then on.
    UpdateLabels();
    connect(line, &QCheckBox::toggled, this, [this] { UpdateLabels(); });
}

// Switches between the two forms of the window. For a grid both counts show; for a line the first
// count is relabelled and the second disappears.
void CircleSearch2ToolOptionsDialog::UpdateLabels() {
    // The ids must match those given in the constructor: findChild returns null for an unknown
    // name, and the result is used at once.
    const bool line = findChild<QCheckBox*>(Name(2153))->isChecked();
    findChild<QLabel*>("l2150")->setText(line ? "Number of points along line:"
                                              : "Number of points across grid:");
    findChild<QLabel*>("l2152")->setVisible(!line);
    // The field is hidden rather than removed, so record.pointsUp keeps its binding and the field
    // can come back when the box is cleared.
    auto* up = findChild<QLineEdit*>(Name(2152));
    up->setVisible(!line);
    up->setEnabled(!line);
}

DataEntryOptionsDialog::DataEntryOptionsDialog(const s_DataEntryOptions& options, QWidget* parent)
    : ToolOptionDialog("dataEntryOptions", "Data Entry Options", parent), record(options) {
    AddCheck(1983, "\"Rubber-band\" lines during data entry", record.rubberBandLines);
    Finish();
}

DistributedLoadToolOptionsDialog::DistributedLoadToolOptionsDialog(
    const s_DistributedLoadToolOptions& options, QWidget* parent)
    : ToolOptionDialog("distributedLoadToolOptions", "Distributed Load Data Entry Options", parent),
      record(options) {
    AddSnap(1933, "Snap option:", record.snap);
    QLineEdit* maximum =
        AddNumber(1935, "Maximum stress (for scaling):", record.maximumStress, Quantity::Stress);
    AddNumber(1988, "Change in stress per wheel click:", record.step, Quantity::Stress);
    Finish();
    // scalingAvailable comes with the record and has no control here, so the state is set once and
    // needs no connection. The maximum is still displayed when it cannot be edited.
    maximum->setEnabled(record.scalingAvailable);
}

LineLoadToolOptionsDialog::LineLoadToolOptionsDialog(const s_LineLoadToolOptions& options,
                                                     QWidget* parent)
    : ToolOptionDialog("lineLoadToolOptions", "Line Load Data Entry Options", parent),
      record(options) {
    QLineEdit* maximum = AddNumber(1964, "Maximum load (for scaling):", record.maximumLoad,
                                   Quantity::ForcePerLength);
    AddSnap(1962, "Snap option:", record.snap);
    AddNumber(2235, "Change in force per wheel click:", record.forceStep, Quantity::ForcePerLength);
    // No quantity is passed for the angle, so the label itself names the unit.
    AddNumber(2237, "Change in inclination per wheel click (degrees):", record.inclinationStep);
    Finish();
    // Same rule as for distributed loads: the maximum can be edited only if the record says
    // scaling is available.
    maximum->setEnabled(record.scalingAvailable);
}

ReinforcementToolOptionsDialog::ReinforcementToolOptionsDialog(
    const s_ReinforcementToolOptions& options, QWidget* parent)
    : ToolOptionDialog("reinforcementToolOptions", "Reinforcement Data Entry Options", parent),
      record(options) {
    auto* force = new QComboBox(this);
    force->setObjectName(Name(1805));
    // The entry's position is what gets stored: 0 applies the force to slice sides and slip
    // surface, 1 to the slip surface only. Keep this order.
    force->addItems({"Apply to sides of slice and slip surface", "Apply only to slip surface"});
    form_->addRow("Force option:", force);
    dx_.Choice(force, record.forceApplication);
    AddNumber(1803, "Max. rotation (degs):", record.maximumRotation);
    AddNumber(1807, "Max. force (for scaling):", record.maximumForce, Quantity::ForcePerLength);
    AddNumber(1809, "Change in force per wheel click:", record.step, Quantity::ForcePerLength);
    AddSnap(1993, "Snap option:", record.snap);
    AddNumber(1811, "Tolerance for snapping:", record.tolerance);
    QRadioButton* longitudinal = Radio(this, 2006, "Longitudinal force");
    QRadioButton* transverse = Radio(this, 2007, "Transverse force");
    // The group makes the two buttons exclusive among themselves, whatever other radio buttons the
    // dialog might hold.
    auto* group = new QButtonGroup(this);
    group->addButton(longitudinal);
    group->addButton(transverse);
    form_->addRow(longitudinal);
    form_->addRow(transverse);
    // The position in this list is the stored value: 0 for longitudinal, 1 for transverse.
    dx_.Radio({longitudinal, transverse}, record.displayedForce);
    Finish();
}

NoncircularToolOptionsDialog::NoncircularToolOptionsDialog(const s_NoncircularToolOptions& options,
                                                           QWidget* parent)
    : ToolOptionDialog("noncircularToolOptions", "Noncircular Slip Surface Data Options", parent),
      record(options) {
    AddSnap(2007, "Snap option:", record.snap);
    AddNumber(2014, "Final distance for shifting points:", record.finalShift, Quantity::Length);
    AddNumber(2012, "Initial distance for shifting points:", record.initialShift, Quantity::Length);
    // The range is checked in addition to the number being readable, and the label given here also
    // supplies the field name for the refusal.
    AddNumber(2016, "Maximum steepness at toe (degrees):", record.maximumSteepness,
              e_ValueRange::AngleBelow90);
    AddNumber(2190, "Tolerance for snapping:", record.tolerance);
    Finish();
}

NailToolOptionsDialog::NailToolOptionsDialog(const s_NailToolOptions& options, bool geogrid,
                                             QWidget* parent)
    : ToolOptionDialog(geogrid ? "geogridToolOptions" : "nailToolOptions",
                       geogrid ? "Individual Geogrid Data Entry Options"
                               : "Individual Nail Data Entry Options",
                       parent),
      record(options) {
    // Both variants edit the same record field, but the control is named "c1978" for geogrids and
    // "c1960" for nails, so a lookup by name has to know which window is open.
    AddSnap(geogrid ? 1978 : 1960, "Snap option for nail head:", record.snap);
    Finish();
}

InterpolationToolOptionsDialog::InterpolationToolOptionsDialog(
    const s_InterpolationToolOptions& options, QWidget* parent)
    : ToolOptionDialog("interpolationToolOptions", "Interpolation Data Entry Options", parent),
      record(options) {
    // This label is provisional. The text that fits the record's kind is put in at the end of the
    // constructor, through the label's name "l1999".
    QLineEdit* step = AddNumber(1999, "Delta ???? per wheel click", record.step);
    (void)step;

    auto* display = new QGroupBox("Display for Data Entry and Editing", this);
    display->setObjectName(Name(2003));
    auto* displayLayout = new QVBoxLayout(display);
    auto* contours = new QCheckBox("Contour lines", display);
    contours->setObjectName(Name(2004));
    auto* values = new QCheckBox("Interpolation values for points", display);
    values->setObjectName(Name(2006));
    displayLayout->addWidget(contours);
    displayLayout->addWidget(values);
    // Group boxes go straight into the column, below the form with the step field and above the
    // buttons that Finish appends.
    layout_->addWidget(display);
    dx_.Check(contours, record.contours);
    dx_.Check(values, record.values);

    auto* pressures = new QGroupBox("For pore water pressures", this);
    pressures->setObjectName(Name(2000));
    auto* pressureLayout = new QVBoxLayout(pressures);
    QRadioButton* asPressures = Radio(pressures, 2001, "Display, enter and edit pressures");
    QRadioButton* asHeads = Radio(pressures, 2002, "Display, enter and edit heads");
    pressureLayout->addWidget(asPressures);
    pressureLayout->addWidget(asHeads);
    layout_->addWidget(pressures);
    // With heads at 0 the first button is chosen, with 1 the second; the label choice below tests
    // the same value.
    dx_.Radio({asPressures, asHeads}, record.heads);

    auto* importGroup = new QGroupBox("Import from file", this);
    importGroup->setObjectName(Name(2017));
    auto* importForm = new QFormLayout(importGroup);
    // The import controls are members because EnableImportFields and Browse need them after the
    // constructor has returned.
    import_ = new QCheckBox("Import from designated file", importGroup);
    import_->setObjectName(Name(2018));
    importForm->addRow(import_);
    fileType_ = new QComboBox(importGroup);
    fileType_->setObjectName(Name(2030));
    // Browse switches on the position of these entries, so a new or moved entry needs a matching
    // case there.
    fileType_->addItems({"Generic file", "GMS/SEEP2D file", "SEEPW file"});
    auto* fileTypeLabel = new QLabel("Type of file to import from:", importGroup);
    fileTypeLabel->setObjectName(Name(2022));
    importForm->addRow(fileTypeLabel, fileType_);
    fileName_ = new QLineEdit(importGroup);
    fileName_->setObjectName(Name(2020));
    auto* browse = new QPushButton("Browse", importGroup);
    browse->setObjectName(Name(2021));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(fileName_);
    nameRow->addWidget(browse);
    fileNameLabel_ = new QLabel("Name of file:", importGroup);
    fileNameLabel_->setObjectName(Name(2019));
    importForm->addRow(fileNameLabel_, nameRow);
    auto* viewOnly = new QCheckBox("Import to preprocessor (for viewing only)", importGroup);
    viewOnly->setObjectName(Name(2023));
    importForm->addRow(viewOnly);
    layout_->addWidget(importGroup);
    dx_.Choice(fileType_, record.fileType);
    dx_.Text(fileName_, record.fileName);
    dx_.Check(import_, record.importFromFile);
    dx_.Check(viewOnly, record.viewOnly);
    Finish();

    const char* label = "Delta ???? per wheel click";
    // Kind 1 is the pore pressure case and also looks at heads: with heads at 1 the label speaks
    // of total head, otherwise of pore water pressure.
    switch (record.kind) {
    case 1:
        label = record.heads == 1 ? "Change in total head per wheel click:"
                                  : "Change in pore water pressure per wheel click:";
        break;
    case 2: label = "Change in pore pressure coefficient (ru) per wheel click:"; break;
    case 3: label = "Change in undrained shear strength per wheel click:"; break;
    case 5: label = "Change in c/p ratio per wheel click:"; break;
    default: break;
    }
    findChild<QLabel*>("l1999")->setText(label);
    // The file type is offered for kind 1 only. The hidden list remains bound, and Browse still
    // reads its index for the other kinds.
    if (record.kind != 1) {
        fileType_->setEnabled(false);
        fileType_->setVisible(false);
        fileTypeLabel->setVisible(false);
    }
    // Needs the import box already filled by Finish. The clicked signal comes from user action and
    // not from setChecked, so the opening state has to be set by this direct call.
    EnableImportFields();
    pressures->setEnabled(record.kind == 1);
    asPressures->setEnabled(record.kind == 1);
    asHeads->setEnabled(record.kind == 1);
    connect(import_, &QCheckBox::clicked, this, [this] { EnableImportFields(); });
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
}

void InterpolationToolOptionsDialog::EnableImportFields() {
    const bool on = import_->isChecked();
    // The test of kind keeps a click on the import box from enabling the type list that the
    // constructor disabled for other kinds.
    if (record.kind == 1) fileType_->setEnabled(on);
    fileNameLabel_->setEnabled(on);
    fileName_->setEnabled(on);
}

void InterpolationToolOptionsDialog::Browse() {
    platform::FileDialogRequest request;
    // Index 1 and 2 are the second and third entries of the type list. The first entry, and also
    // an index of -1 when nothing is chosen, take the general case.
    switch (fileType_->currentIndex()) {
    case 1:
        request.title = "Open SEEP2D file for interpolation point data";
        // A filter is a chain of description and pattern pairs, all separated by bars, so each
        // part added needs its partner.
        request.filter =
            "GMS/SEEP2D Export Files(*.UPP)|*.upp|Text Files(*.TXT)|*.txt|All Files(*.*)|*.*";
        break;
    case 2:
        request.title = "Open SEEPW file for interpolation point data";
        request.filter = "Text Files(*.TXT)|*.txt|All Files(*.*)|*.*";
        break;
    default:
        request.title = "Open file for interpolation point data";
        request.filter = "Data Files(*.INP)|*.inp|Data Files(*.INT)|*.int|Text "
                         "Files(*.TXT)|*.txt|All Files(*.*)|*.*";
        break;
    }
    // Without a chosen path the old name stays in the field. A new one goes into the control only;
    // the record receives it when OK reads the fields, so Cancel discards it.
    if (auto path = platform::Services().FileDialogs().GetOpenFileName(request))
        fileName_->setText(QString::fromStdString(path->string()));
}

SelectionOptionsWindow::SelectionOptionsWindow(const s_NudgeOptions& options, QWidget* parent)
    : ToolOptionDialog("selectionOptions", "Selection Options", parent), record(options) {
    auto* group = new QGroupBox("Arrow Key \"Nudging\" Options", this);
    group->setObjectName(Name(2239));
    auto* groupLayout = new QVBoxLayout(group);
    auto* distanceForm = new QFormLayout;
    auto* distance = new QLineEdit(group);
    distance->setObjectName(Name(2243));
    distanceForm->addRow("\"Nudge\" distance:", distance);
    groupLayout->addLayout(distanceForm);
    QRadioButton* pixels = Radio(group, 2240, "Nudge distnace in pixels");
    QRadioButton* world = Radio(group, 2241, "Nudge distnace in \"world\" distance");
    groupLayout->addWidget(pixels);
    groupLayout->addWidget(world);
    layout_->addWidget(group);
    // Radio positions count from 0 but mode counts from 1. Mode 2 gives units_ 1, which selects
    // the second button, and Store writes 1 + 1 = 2 back. The value must be set before Finish
    // fills the buttons.
    units_ = record.mode - 1;
    dx_.Number(distance, record.distance);
    dx_.Radio({pixels, world}, units_);
    Finish();
}

bool QtToolOptionDialogs::Crack(s_CrackToolOptions& o) {
    return RunOptions<CrackToolOptionsDialog>(owner_, o);
}
bool QtToolOptionDialogs::CircleSearch1(s_CircleSearch1ToolOptions& o) {
    return RunOptions<CircleSearch1ToolOptionsDialog>(owner_, o);
}
bool QtToolOptionDialogs::CircleSearch2(s_CircleSearch2ToolOptions& o) {
    return RunOptions<CircleSearch2ToolOptionsDialog>(owner_, o);
}
bool QtToolOptionDialogs::DataEntry(s_DataEntryOptions& o) {
    return RunOptions<DataEntryOptionsDialog>(owner_, o);
}
bool QtToolOptionDialogs::DistributedLoad(s_DistributedLoadToolOptions& o) {
    return RunOptions<DistributedLoadToolOptionsDialog>(owner_, o);
}
bool QtToolOptionDialogs::LineLoad(s_LineLoadToolOptions& o) {
    return RunOptions<LineLoadToolOptionsDialog>(owner_, o);
}
bool QtToolOptionDialogs::Reinforcement(s_ReinforcementToolOptions& o) {
    return RunOptions<ReinforcementToolOptionsDialog>(owner_, o);
}
bool QtToolOptionDialogs::Noncircular(s_NoncircularToolOptions& o) {
    return RunOptions<NoncircularToolOptionsDialog>(owner_, o);
}
// The flag selects the nail variant; Geogrid below passes true with the same record type.
bool QtToolOptionDialogs::Nail(s_NailToolOptions& o) {
    return RunOptions<NailToolOptionsDialog>(owner_, o, false);
}
bool QtToolOptionDialogs::Geogrid(s_NailToolOptions& o) {
    return RunOptions<NailToolOptionsDialog>(owner_, o, true);
}
bool QtToolOptionDialogs::Interpolation(s_InterpolationToolOptions& o) {
    return RunOptions<InterpolationToolOptionsDialog>(owner_, o);
}

// Follows the same steps as RunOptions. By the time exec returns Accepted, Store has already put
// the units choice into window.record.
bool QtSelectionOptions::Run(s_NudgeOptions& options) {
    SelectionOptionsWindow window(options, owner_);
    if (window.exec() != QDialog::Accepted) return false;
    options = window.record;
    return true;
}

}  // namespace dialogs
