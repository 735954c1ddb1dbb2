/*
 * Runs the dialogs that edit a stage's distributed loads and line loads, each on its own copy of
 * the table. A DataExchange ties the edits to member variables: handlers read the widgets into the
 * members, change the vector of loads and the list row at the same index, then write the members
 * back. The updating_ flag is raised while code changes the list, so that the selection handler
 * answers the user and not the dialog itself. The distributed load dialog places points by x and
 * can take coordinates or a pressure from its data windows, while the line load dialog appends.
 * QtLoadLists hands the result back after OK.
 */
#include "dialogs/load_list_dialogs.h"

#include "core/format_text.h"
#include "core/message_boxes.h"
#include "core/preferences.h"
#include "dialogs/choice_dialogs.h"
#include "dialogs/data_exchange.h"
#include "dialogs/dialog_title.h"
#include "dialogs/field_text.h"
#include "dialogs/line_data_windows.h"
#include "dialogs/list_dialog_parts.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "porepressure/piezometric_line.h"
#include "profile/profile_line.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace dialogs {

namespace {

const char* const kDistributedError = "Distributed Load Data Error";
const char* const kLineLoadError = "Line Load Data Error";

// Exact comparison of all four values, with no tolerance. It serves both to refuse duplicates and
// to tell whether the edits were changed, so two points at the same x and y with different
// stresses count as different.
bool SamePoint(const s_DistributedLoadPoint& a, const s_DistributedLoadPoint& b) {
    return a.x == b.x && a.y == b.y && a.normal == b.normal && a.shear == b.shear;
}

// The order must match the list columns and pointEdits_: x, y, normal, shear.
std::vector<double> RowOf(const s_DistributedLoadPoint& p) { return {p.x, p.y, p.normal, p.shear}; }

// A labelled edit under the list; one of a dimensioned value shows its unit.
struct EditRowField {
    const char* label;
    const char* name;
    // Left empty for a value without a unit label, such as the inclination in degrees; the edit
    // then goes into the grid by itself.
    std::optional<Quantity> quantity;
};

// A row of labelled edits, one per list column, under the list.
std::vector<QLineEdit*> AddEditRow(QBoxLayout* layout, QWidget* parent,
                                   const std::vector<EditRowField>& fields) {
    auto* grid = new QGridLayout;
    std::vector<QLineEdit*> edits;
    int column = 0;
    for (const EditRowField& field : fields) {
        QLineEdit* edit = MakeListEdit(field.name, parent);
        grid->addWidget(new QLabel(field.label, parent), 0, column);
        // Either branch advances the column once, after use, so the label in row 0 and its edit in
        // row 1 share a column.
        if (field.quantity)
            grid->addLayout(FieldWithUnit(edit, *field.quantity), 1, column++);
        else
            grid->addWidget(edit, 1, column++);
        edits.push_back(edit);
    }
    layout->addLayout(grid);
    return edits;
}

}  // namespace

// ---- distributed loads

CmDistributedLoadInput::CmDistributedLoadInput(const s_DistributedLoadTable& table, QWidget* parent)
    : CmInputDialog1(parent), stage_(table.stage), fromLine_(table.fromPiezometricLine),
      lineNumber_(table.piezometricLine), points_(table.points) {
    setObjectName("distributedLoadList");
    setWindowTitle("Distributed Load Input Data");
    AppendStageToTitle(this, stage_);

    auto* layout = new QHBoxLayout(this);
    auto* main = new QVBoxLayout;
    fromLineBox_ = new QCheckBox("Compute from piezometric line", this);
    fromLineBox_->setObjectName("fromPiezometricLine");
    main->addWidget(fromLineBox_);
    auto* lineForm = new QFormLayout;
    lineEdit_ = MakeListEdit("piezometricLine", this);
    lineForm->addRow("Piezometric line number:", lineEdit_);
    main->addLayout(lineForm);

    const int xy = Cpp_KlivenSettings::CoordinateDecimals();
    const int stress = Cpp_KlivenSettings::StressDecimals();
    // These columns, the edits under them and RowOf are matched by index alone, so a column added
    // or moved here has to be moved in all three.
    AddListWithHeadings(main, pointList_, this,
                        {{"X", 13, CmListBoxColumns::kFixed, xy},
                         {"Y", 13, CmListBoxColumns::kFixed, xy},
                         {"Normal Stress", 15, CmListBoxColumns::kFixed, stress},
                         {"Shear Stress", 15, CmListBoxColumns::kFixed, stress}},
                        FormatText("<No distributed loads for Stage %d>", stage_ == 1 ? 1 : 2));
    pointEdits_ = AddEditRow(main, this,
                             {{"X", "x", Quantity::Length},
                              {"Y", "y", Quantity::Length},
                              {"Normal Stress", "normal", Quantity::Stress},
                              {"Shear Stress", "shear", Quantity::Stress}});
    const ListButtons buttons = AddListButtons(
        main, pointList_, this, {"Add Point", "Change Point", "Delete Point", "Delete All"},
        {"addPoint", "changePoint", "deletePoint", "deleteAll"});
    addPoint_ = buttons.add;
    auto* countForm = new QFormLayout;
    QLineEdit* count = MakeListEdit("numberOfPoints", this, true);
    countForm->addRow("Number of points:", count);
    main->addLayout(countForm);
    layout->addLayout(main);

    auto* side = new QVBoxLayout;
    AddOkCancel(side, this, Qt::Vertical);
    showProfile_ = new QCheckBox("Show Profile Lines", this);
    showProfile_->setObjectName("showProfileLines");
    showSlope_ = new QCheckBox("Show slope geometry data", this);
    showSlope_->setObjectName("showSlopeData");
    showPiezometric_ = new QCheckBox("Show piezometric lines", this);
    showPiezometric_->setObjectName("showPiezometricLines");
    for (QCheckBox* box : {showProfile_, showSlope_, showPiezometric_}) side->addWidget(box);
    side->addStretch();
    layout->addLayout(side);

    pointList_->SetEntryEdit(pointEdits_[0]);
    for (int i = 0; i < 4; ++i) pointList_->SetColumnEdit(i, pointEdits_[i]);

    // Each call binds a widget to a member. FromWidgets and ToWidgets then move the bound values
    // together, so a handler that changes one value should read the others first or their typed
    // text is overwritten.
    dx_ = new DataExchange(this);
    dx_->Check(fromLineBox_, fromLine_);
    dx_->Number(pointEdits_[2], edits_.normal);
    dx_->Integer(lineEdit_, lineNumber_);
    dx_->Number(pointEdits_[0], edits_.x);
    dx_->Number(pointEdits_[1], edits_.y);
    dx_->Number(pointEdits_[3], edits_.shear);
    dx_->Integer(count, numberOfPoints_);

    // The members go to the widgets before LineNumberRule, which starts by reading the widgets
    // back; in the other order the blank widgets would replace the values from the table.
    dx_->ToWidgets();
    LineNumberRule();
    updating_ = true;
    pointList_->clear();
    for (const s_DistributedLoadPoint& p : points_) pointList_->AddRow(RowOf(p));
    if (points_.empty()) pointList_->ShowEmptyText(true);
    // The dialog opens on the first point: row 0 is chosen and its values wait in edits_ for Show
    // to display them.
    if (!points_.empty()) {
        edits_ = points_[0];
        currentPoint_ = 0;
        pointList_->SetCurSel(0);
    }
    updating_ = false;
    Show();
    for (QLineEdit* edit : pointEdits_) WatchEntryEdit(edit, addPoint_);
    SaveDefaultButton();

    profileWindow_ = new CmProfileData(this);
    piezometricWindow_ = new CmPiezometricData(this);
    slopeWindow_ = new CmSlopeData(this);
    // As tool windows they float above the dialog while the user picks from them.
    for (QDialog* w :
         std::initializer_list<QDialog*>{profileWindow_, piezometricWindow_, slopeWindow_})
        w->setWindowFlag(Qt::Tool);
    // The check box handlers below keep this pointer, so the data set has to outlive the dialog.
    Cpp_Kliven4DataSet* data = Cpp_Kliven4Data::CurrentDataSet();
    profileWindow_->SetSource(&data->ProfileLines());
    piezometricWindow_->SetStage(stage_);

    connect(fromLineBox_, &QCheckBox::clicked, this, [this] { OnFromLineClicked(); });
    connect(buttons.add, &QPushButton::clicked, this, [this] { OnAddPoint(); });
    // The result is not needed here: after a refusal the old point is still in place, and the
    // buttons are refreshed either way.
    connect(buttons.change, &QPushButton::clicked, this, [this] {
        ChangePoint();
        pointList_->UpdateButtons();
    });
    connect(buttons.remove, &QPushButton::clicked, this, [this] { OnDeletePoint(); });
    connect(buttons.removeAll, &QPushButton::clicked, this, [this] { OnDeleteAll(); });
    // Selecting, inserting or removing rows from code can raise this signal too. Without the flag
    // OnSelection would run while points_ and the list are out of step.
    connect(pointList_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!updating_) OnSelection();
    });
    connect(showProfile_, &QCheckBox::clicked, this, [this, data] {
        ShowWindow(showProfile_, profileWindow_, data->ProfileLines().Count() > 0);
    });
    connect(showSlope_, &QCheckBox::clicked, this, [this, data] {
        ShowWindow(showSlope_, slopeWindow_, data->SlopeGeometry().HasSlopeData());
    });
    connect(showPiezometric_, &QCheckBox::clicked, this, [this, data] {
        ShowWindow(showPiezometric_, piezometricWindow_,
                   data->PiezometricLines(stage_)->Count() > 0);
    });
    connect(profileWindow_, &CmProfileData::PointPicked, this, [this] {
        double x = 0, y = 0;
        if (profileWindow_->GetSelectedPoint(x, y)) TakePickedPoint(x, y);
    });
    connect(slopeWindow_, &CmSlopeData::PointPicked, this, [this] {
        double x = 0, y = 0;
        if (slopeWindow_->GetSelectedPoint(x, y)) TakePickedPoint(x, y);
    });
    connect(piezometricWindow_, &CmPiezometricData::LinePicked, this,
            [this] { OnPiezometricPick(); });
}

// The body runs before Qt deletes the child widgets, so the exchange is gone before the edits it
// is bound to.
CmDistributedLoadInput::~CmDistributedLoadInput() { delete dx_; }

// Built from the members, not the widgets, so it relies on accept having read them. Values typed
// in the point edits but not added or changed into a point are not part of the result.
s_DistributedLoadTable CmDistributedLoadInput::Table() const {
    s_DistributedLoadTable table;
    table.stage = stage_;
    table.fromPiezometricLine = fromLine_;
    table.piezometricLine = lineNumber_;
    table.points = points_;
    return table;
}

// Writes every bound member to its widget, so edits_ must already hold what the point edits should
// show; text typed since the last FromWidgets is lost.
void CmDistributedLoadInput::Show() {
    numberOfPoints_ = static_cast<int>(points_.size());
    dx_->ToWidgets();
    pointList_->UpdateButtons();
}

// Switches between the two ways of giving the load: with the box checked the line number is open
// and the points are locked, otherwise the reverse. If the widgets cannot be read, nothing is
// switched.
void CmDistributedLoadInput::LineNumberRule() {
    if (!dx_->FromWidgets()) return;
    for (QLineEdit* edit : pointEdits_) edit->setEnabled(!fromLine_);
    pointList_->setEnabled(!fromLine_);
    lineEdit_->setEnabled(fromLine_);
    // A number of 0 becomes 1 as a usable start. A negative number is left as typed and is refused
    // later by accept.
    if (fromLine_ && lineNumber_ == 0) lineNumber_ = 1;
    dx_->ToWidgets();
}

// Turning the option on discards the entered points, so the user is asked first if there are some.
// With no points, or when turning it off, no question is needed.
void CmDistributedLoadInput::OnFromLineClicked() {
    if (fromLineBox_->isChecked() && !points_.empty()) {
        if (!AskYesNo(Handle(), "Notice",
                      "Distributed load data already exist and will be deleted.  Do you wish to "
                      "generate distributed loads from a piezometric line and delete the current "
                      "distributed load data?")) {
            // setChecked does not emit clicked, so undoing the check does not call this handler
            // again. fromLine_ still holds the old value, because the widgets have not been read
            // yet.
            fromLineBox_->setChecked(false);
            return;
        }
        points_.clear();
        currentPoint_ = -1;
        updating_ = true;
        pointList_->ShowEmptyText(true);
        updating_ = false;
    }
    // LineNumberRule has to come first, as it reads the clicked box into fromLine_. Show first
    // would write the old value back and undo the click.
    LineNumberRule();
    Show();
}

// Finds the insertion index that keeps x ascending. With x of 0, 10 and 20, a new 15 gives 2 and
// 25 gives 3, the end. A new 10 meets an equal x, so the order is a choice: before gives 1, after
// gives 2. The choice comes from answer if given, otherwise from the user, and -1 means the user
// cancelled.
int CmDistributedLoadInput::Position(double x, double y, const bool* answer) {
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (points_[i].x == x) {
            bool before = false;
            if (answer)
                before = *answer;
            else if (!AskInsertBeforeOrAfter(before, points_[i].y == y, this))
                return -1;
            return static_cast<int>(before ? i : i + 1);
        }
        if (points_[i].x > x) return static_cast<int>(i);
    }
    return static_cast<int>(points_.size());
}

// Inserts the point into points_ and the list at the same index, which keeps row numbers usable as
// point indexes. The index must lie from 0 to the number of points; a -1 from Position must be
// caught before.
void CmDistributedLoadInput::Place(int index, const s_DistributedLoadPoint& p) {
    points_.insert(points_.begin() + index, p);
    updating_ = true;
    pointList_->InsertRow(index, RowOf(p));
    updating_ = false;
    currentPoint_ = index;
    Show();
    pointList_->FocusEntryEdit();
}

void CmDistributedLoadInput::OnAddPoint() {
    if (!dx_->FromWidgets()) return;
    if (fromLine_ && lineNumber_ < 1) {
        ShowErrorOnWindow(Handle(), kDistributedError,
                          "Error: Bad number for piezometric line to be used to generate "
                          "distributed loads.  Piezometric line number must be greater than zero.");
        return;
    }
    // A point is refused when x, y and both stresses equal those of an existing one; a difference
    // in one value is enough to pass.
    for (const s_DistributedLoadPoint& p : points_)
        if (SamePoint(p, edits_)) {
            ShowErrorOnWindow(Handle(), kDistributedError,
                              "Error: Point being added has the same coordinates and values of "
                              "stress as another point.  Duplicate points are not allowed.");
            return;
        }
    const int index = Position(edits_.x, edits_.y, nullptr);
    // The user cancelled the before-or-after question, so nothing is added and the edits keep
    // their text.
    if (index < 0) return;
    Place(index, edits_);
}

// Compares against edits_ as last read, so FromWidgets has to run first. With no current point
// there is nothing to compare and the answer is false.
bool CmDistributedLoadInput::EditsDiffer() const {
    return currentPoint_ >= 0 && currentPoint_ < static_cast<int>(points_.size()) &&
           !SamePoint(points_[currentPoint_], edits_);
}

// Returns true when the change is made or a current point needs none, and false when the input is
// bad, the change is refused or cancelled, or there is no current point. OnSelection uses false to
// stay on the old point.
bool CmDistributedLoadInput::ChangePoint() {
    if (!dx_->FromWidgets()) return false;
    if (!EditsDiffer()) return currentPoint_ >= 0;
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (static_cast<int>(i) != currentPoint_ && SamePoint(points_[i], edits_)) {
            ShowErrorOnWindow(Handle(), kDistributedError,
                              "Error: Changes to point will make the point have the same "
                              "coordinates and values of stress as another point.  Duplicate "
                              "points are not allowed.");
            return false;
        }
    // The question for an equal x is put before anything is erased, so cancelling leaves both the
    // points and the list as they were.
    bool answered = false;
    bool before = false;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (static_cast<int>(i) == currentPoint_ || points_[i].x != edits_.x) continue;
        if (!AskInsertBeforeOrAfter(before, false, this)) return false;
        answered = true;
    }
    // The point is taken out and inserted anew because a changed x can move it. With x of 0, 10
    // and 20, changing the first to 15 leaves 10 and 20, Position gives 1, and the order becomes
    // 10, 15, 20.
    points_.erase(points_.begin() + currentPoint_);
    updating_ = true;
    // takeItem passes ownership of the row to the caller, so it has to be deleted here.
    delete pointList_->takeItem(currentPoint_);
    updating_ = false;
    // With the answer passed on, or no other point at this x, Position has no reason to ask and
    // cannot return -1. That matters because the old point is already gone.
    Place(Position(edits_.x, edits_.y, answered ? &before : nullptr), edits_);
    return true;
}

void CmDistributedLoadInput::OnDeletePoint() {
    // Read first so that Show below does not put an old line number over a typed one. The result
    // is ignored, so a bad entry does not block the deletion.
    dx_->FromWidgets();
    updating_ = true;
    const int row = pointList_->DeleteSelectedRow();
    updating_ = false;
    // A negative row means that no row was deleted, so the points stay untouched.
    if (row < 0) return;
    points_.erase(points_.begin() + row);
    edits_ = {};
    currentPoint_ = -1;
    updating_ = true;
    // Leaves no row chosen, in step with currentPoint_ of -1 and the reset edits.
    pointList_->SetCurSel(-1);
    updating_ = false;
    Show();
}

// Asks for confirmation when there are points to lose; with an empty list it just resets the edits
// and the selection state.
void CmDistributedLoadInput::OnDeleteAll() {
    if (!points_.empty() &&
        !AskOkCancel(Handle(), "Confirmation",
                     "Do you really want to delete all distributed load data points?"))
        return;
    dx_->FromWidgets();
    points_.clear();
    edits_ = {};
    currentPoint_ = -1;
    updating_ = true;
    pointList_->ShowEmptyText(true);
    updating_ = false;
    Show();
}

// Moves the edits to the row the user chose. If the current point has unsaved edits the user can
// save them, drop them or stay; staying, bad input or a refused change puts the selection back on
// the current point.
void CmDistributedLoadInput::OnSelection() {
    const int chosen = pointList_->DataRowCount() > 0 ? pointList_->CurSel() : -1;
    if (chosen < 0) {
        pointList_->UpdateButtons();
        return;
    }
    // A copy, not a reference, because ChangePoint below may erase and insert in points_.
    const s_DistributedLoadPoint chosenPoint = points_.at(chosen);
    auto reselect = [this] {
        updating_ = true;
        pointList_->SetCurSel(currentPoint_);
        updating_ = false;
    };
    if (currentPoint_ >= 0 && chosen != currentPoint_) {
        if (!dx_->FromWidgets()) return reselect();
        if (EditsDiffer()) {
            const platform::BoxResult answer = AskYesNoCancel(
                Handle(), "Notice",
                FormatText("Save data for point %1d before changing to the other point?",
                           currentPoint_ + 1));
            if (answer == platform::BoxResult::Cancel) return reselect();
            if (answer == platform::BoxResult::Yes && !ChangePoint()) return reselect();
        }
    }
    // The chosen point again by its values: a change may have moved it.
    int index = chosen;
    // With x of 0, 10 and 20, suppose the first point was changed to 15 and the second was chosen.
    // The chosen point has moved from index 1 to 0, and the old index would now show the changed
    // point.
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (SamePoint(points_[i], chosenPoint)) {
            index = static_cast<int>(i);
            break;
        }
    updating_ = true;
    pointList_->SetCurSel(index);
    updating_ = false;
    currentPoint_ = index;
    edits_ = points_[index];
    Show();
}

// The window appears when the box is checked and there is something to show; without data it stays
// hidden even though the box is checked.
void CmDistributedLoadInput::ShowWindow(QCheckBox* box, QWidget* window, bool hasData) {
    window->setVisible(box->isChecked() && hasData);
}

void CmDistributedLoadInput::TakePickedPoint(double x, double y) {
    // Reading first keeps the stresses already typed, since ToWidgets rewrites those edits as
    // well.
    if (!dx_->FromWidgets()) return;
    edits_.x = x;
    edits_.y = y;
    dx_->ToWidgets();
    pointEdits_[2]->setFocus(Qt::OtherFocusReason);
    pointEdits_[2]->selectAll();
}

// Fills in the normal stress from the pressure of the picked line at the x and y in the edits, so
// the coordinates have to be entered or picked first. An unknown line or a point where no pressure
// is found leaves the edits unchanged.
void CmDistributedLoadInput::OnPiezometricPick() {
    int number = 0;
    if (!piezometricWindow_->GetSelectedLineNumber(number) || !dx_->FromWidgets()) return;
    const Cpp_PiezometricLine* line =
        Cpp_Kliven4Data::CurrentDataSet()->PiezometricLines(stage_)->FindLine(number);
    double pressure = 0.0;
    if (!line || !line->PressureAt(edits_.x, edits_.y, pressure)) return;
    // Above the phreatic surface the pressure is negative: no load.
    edits_.normal = pressure < 0.0 ? 0.0 : pressure;
    dx_->ToWidgets();
    pointEdits_[3]->setFocus(Qt::OtherFocusReason);
    pointEdits_[3]->selectAll();
}

// OK closes the dialog only after the widgets have been read, which also brings the members used
// by Table up to date.
void CmDistributedLoadInput::accept() {
    if (!dx_->FromWidgets()) return;
    // A line number below 1 would be written as a load no reader takes back.
    if (fromLine_ && lineNumber_ < 1) {
        ShowErrorOnWindow(Handle(), kDistributedError,
                          "Error: Bad number for piezometric line to be used to generate "
                          "distributed loads.  Piezometric line number must be greater than zero.");
        return;
    }
    QDialog::accept();
}

// ---- line loads

CmLineLoadInput::CmLineLoadInput(const s_LineLoadTable& table, QWidget* parent)
    : CmInputDialog1(parent), stage_(table.stage), loads_(table.loads) {
    setObjectName("lineLoadList");
    setWindowTitle("Line Load Data");
    AppendStageToTitle(this, stage_);

    auto* layout = new QHBoxLayout(this);
    auto* main = new QVBoxLayout;
    const int xy = Cpp_KlivenSettings::CoordinateDecimals();
    const int force = Cpp_KlivenSettings::ForceDecimals();
    AddListWithHeadings(main, pointList_, this,
                        {{"X", 12, CmListBoxColumns::kFixed, xy},
                         {"Y", 12, CmListBoxColumns::kFixed, xy},
                         {"Horizontal\nComponent", 12, CmListBoxColumns::kFixed, force},
                         {"Vertical\nComponent", 12, CmListBoxColumns::kFixed, force},
                         {"Magnitude", 12, CmListBoxColumns::kFixed, force},
                         {"Inclination\n(degrees)", 12, CmListBoxColumns::kFixed,
                          Cpp_KlivenSettings::AngleDecimals()}},
                        FormatText("<No line loads for Stage %d>", stage_ == 1 ? 1 : 2));
    // edits holds the six edit widgets, while edits_ is the record they are bound to. The indexes
    // follow the columns and Row: x, y, horizontal, vertical, magnitude, inclination.
    edits = AddEditRow(main, this,
                       {{"X", "x", Quantity::Length},
                        {"Y", "y", Quantity::Length},
                        {"Horizontal Component", "horizontal", Quantity::ForcePerLength},
                        {"Vertical Component", "vertical", Quantity::ForcePerLength},
                        {"Magnitude", "magnitude", Quantity::ForcePerLength},
                        {"Inclination (degrees)", "inclination", std::nullopt}});
    auto* form = new QFormLayout;
    forceFormList_ = new QComboBox(this);
    forceFormList_->setObjectName("forceForm");
    forceFormList_->addItems(
        {"By horizontal and vertical component", "By magnitude and inclination"});
    form->addRow("Line load specified:", forceFormList_);
    QLineEdit* count = MakeListEdit("numberOfLoads", this, true);
    form->addRow("Number of line loads:", count);
    main->addLayout(form);
    const ListButtons buttons = AddListButtons(
        main, pointList_, this, {"Add Load", "Change Load", "Delete Load", "Delete All"},
        {"addLoad", "changeLoad", "deleteLoad", "deleteAll"});
    layout->addLayout(main);
    auto* side = new QVBoxLayout;
    AddOkCancel(side, this, Qt::Vertical);
    side->addStretch();
    layout->addLayout(side);

    pointList_->SetEntryEdit(edits[0]);
    for (int i = 0; i < 6; ++i) pointList_->SetColumnEdit(i, edits[i]);

    // The bindings are not in column order. The edit labelled Magnitude, index 4, belongs to the
    // member resultant.
    dx_ = new DataExchange(this);
    dx_->Number(edits[2], edits_.horizontal);
    dx_->Number(edits[5], edits_.inclination);
    dx_->Number(edits[4], edits_.resultant);
    dx_->Number(edits[3], edits_.vertical);
    dx_->Number(edits[0], edits_.x);
    dx_->Number(edits[1], edits_.y);
    dx_->Choice(forceFormList_, forceForm_);
    dx_->Integer(count, numberOfLoads_);

    updating_ = true;
    pointList_->clear();
    for (const s_LineLoadType& load : loads_) pointList_->AddRow(Row(load));
    if (loads_.empty()) pointList_->ShowEmptyText(true);
    updating_ = false;
    numberOfLoads_ = static_cast<int>(loads_.size());
    // The members must reach the widgets before ForceFields below reads them back. No load is
    // chosen at the start, unlike in the distributed load dialog.
    dx_->ToWidgets();
    pointList_->UpdateButtons();
    for (QLineEdit* edit : edits) WatchEntryEdit(edit, buttons.add);
    SaveDefaultButton();
    ForceFields();

    connect(forceFormList_, &QComboBox::currentIndexChanged, this, [this] { ForceFields(); });
    ConnectListButtons(buttons, pointList_, this, updating_, &CmLineLoadInput::OnAddLoad,
                       &CmLineLoadInput::OnChangeLoad, &CmLineLoadInput::OnDeleteLoad,
                       &CmLineLoadInput::OnDeleteAll, &CmLineLoadInput::OnSelection);
}

CmLineLoadInput::~CmLineLoadInput() { delete dx_; }

std::vector<double> CmLineLoadInput::Row(const s_LineLoadType& r) {
    return {r.x, r.y, r.horizontal, r.vertical, r.resultant, r.inclination};
}

// Opens the two edits of the chosen form and locks the other two: components for choice 0,
// magnitude and inclination for choice 1. If the widgets cannot be read, the edits stay as they
// were.
void CmLineLoadInput::ForceFields() {
    if (!dx_->FromWidgets()) return;
    const bool components = forceForm_ != 1;
    edits[2]->setEnabled(components);
    edits[3]->setEnabled(components);
    edits[4]->setEnabled(!components);
    edits[5]->setEnabled(!components);
    dx_->ToWidgets();
}

// Puts a load into the edits together with the form it was specified by, and refreshes the count
// from loads_, so loads_ has to be changed before this is called.
void CmLineLoadInput::ShowRecord(const s_LineLoadType& record) {
    edits_ = record;
    forceForm_ = record.option == Cpp_LineLoad::ByResultant ? 1 : 0;
    numberOfLoads_ = static_cast<int>(loads_.size());
    dx_->ToWidgets();
}

// Makes a record from edits_, which the caller must have read from the widgets. On false the
// record is already partly filled and should be dropped, which is why callers pass a local one.
bool CmLineLoadInput::RecordOfEdits(s_LineLoadType& record) {
    record = edits_;
    record.option = forceForm_ == 1 ? Cpp_LineLoad::ByResultant : Cpp_LineLoad::ByComponents;
    // Tests the values of the chosen form, not what is left in the locked edits. By components, 0
    // and -500 pass while 0 and 0 are refused; by magnitude, 0 is refused whatever the components
    // say.
    const bool zero = record.option == Cpp_LineLoad::ByComponents
                          ? record.horizontal == 0.0 && record.vertical == 0.0
                          : record.resultant == 0.0;
    if (zero) {
        ShowErrorOnWindow(Handle(), kLineLoadError,
                          "Error: Line load is zero; zero line loads are not allowed.");
        return false;
    }
    Cpp_LineLoad::FromTableRecord(record);
    return true;
}

// Line loads are identified by their point: the same x and y is refused even if the forces differ.
// A new load goes to the end, with no ordering by x.
void CmLineLoadInput::OnAddLoad() {
    if (!dx_->FromWidgets()) return;
    s_LineLoadType record;
    if (!RecordOfEdits(record)) return;
    for (const s_LineLoadType& load : loads_)
        if (load.x == record.x && load.y == record.y) {
            ShowErrorOnWindow(Handle(), kLineLoadError,
                              "Error: A line load already exists at this point.  Two line loads "
                              "may not have the same X-Y coordinate.");
            return;
        }
    // Taken before push_back, so the old size is the index of the new load and also its row in the
    // list.
    const int index = static_cast<int>(loads_.size());
    loads_.push_back(record);
    updating_ = true;
    pointList_->InsertRow(index, Row(record));
    updating_ = false;
    currentPoint_ = index;
    ShowRecord(record);
    pointList_->UpdateButtons();
    pointList_->FocusEntryEdit();
}

void CmLineLoadInput::OnChangeLoad() {
    // Without data rows the list may still show its empty text, so the selection is not used as an
    // index then.
    const int selected = pointList_->DataRowCount() > 0 ? pointList_->CurSel() : -1;
    if (selected < 0) {
        ShowErrorOnWindow(Handle(), "Unexpected Error",
                          "Error: An unexpected error has occurred - Notify Brevant Software.");
        return;
    }
    if (!dx_->FromWidgets()) return;
    // The selected load is left out of the comparison, so that its forces can be changed while it
    // stays at the same point.
    for (std::size_t i = 0; i < loads_.size(); ++i)
        if (static_cast<int>(i) != selected && loads_[i].x == edits_.x && loads_[i].y == edits_.y) {
            ShowErrorOnWindow(Handle(), kLineLoadError,
                              "Error: New X-Y coordinate for the line load are the same as those "
                              "for an existing line load.  Two line loads may not have the same "
                              "X-Y coordinate.");
            return;
        }
    // The changed load is checked before it replaces the old one, which a refusal keeps.
    s_LineLoadType record;
    if (!RecordOfEdits(record)) return;
    // The load keeps its index and row even when its x changes, so the row is replaced and not
    // moved.
    loads_[selected] = record;
    updating_ = true;
    pointList_->ReplaceRow(selected, Row(record));
    updating_ = false;
    currentPoint_ = selected;
    ShowRecord(record);
    pointList_->UpdateButtons();
    pointList_->FocusEntryEdit();
}

// The edits are read and written back unchanged, so the values of the deleted load remain in them
// and can be added again. The row returned by the list is the index in loads_.
void CmLineLoadInput::OnDeleteLoad() {
    dx_->FromWidgets();
    updating_ = true;
    const int row = pointList_->DeleteSelectedRow();
    updating_ = false;
    if (row >= 0) loads_.erase(loads_.begin() + row);
    currentPoint_ = -1;
    numberOfLoads_ = static_cast<int>(loads_.size());
    dx_->ToWidgets();
    pointList_->UpdateButtons();
    pointList_->FocusEntryEdit();
}

// Empties the loads and the list together and resets currentPoint_, which would otherwise point to
// a load that is gone.
void CmLineLoadInput::OnDeleteAll() {
    loads_.clear();
    currentPoint_ = -1;
    updating_ = true;
    pointList_->ShowEmptyText(true);
    updating_ = false;
    pointList_->UpdateButtons();
    pointList_->FocusEntryEdit();
    numberOfLoads_ = 0;
    dx_->ToWidgets();
}

void CmLineLoadInput::OnSelection() {
    const int chosen = pointList_->DataRowCount() > 0 ? pointList_->CurSel() : -1;
    if (chosen >= 0) {
        currentPoint_ = chosen;
        ShowRecord(loads_[chosen]);
    }
    pointList_->UpdateButtons();
    // The chosen load may use the other form, so the locks are set again. This has to follow
    // ShowRecord, because ForceFields reads the form from the widget.
    ForceFields();
}

// ---- the slot windows

bool QtLoadLists::EditDistributedLoads(s_DistributedLoadTable& table) {
    // The dialog works on its own copy, so Cancel returns false with the caller's table untouched.
    CmDistributedLoadInput dialog(table, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    table = dialog.Table();
    return true;
}

bool QtLoadLists::EditLineLoads(s_LineLoadTable& table) {
    CmLineLoadInput dialog(table, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Just the loads are replaced; the stage in the caller's table is kept, as the dialog does not
    // change it.
    table.loads = dialog.Loads();
    return true;
}

}  // namespace dialogs
