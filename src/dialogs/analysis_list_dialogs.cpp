/*
 * Two modal windows edit lists of points: search points with their shift constraints, and the
 * points of an X-Y line. Each works on its own copy of the points, with list rows in the order of
 * the vector, so one index serves both and a change must be made in both. DataExchange carries
 * values between fields and members: FromWidgets comes before typed values are used, ToWidgets
 * shows changed ones. Code that changes the list raises updating_ meanwhile. The QtAnalysisLists
 * methods run a window and copy its result to the caller's record only on OK.
 */
#include "dialogs/analysis_list_dialogs.h"

#include "core/format_text.h"
#include "core/message_boxes.h"
#include "core/preferences.h"
#include "core/text_formats.h"
#include "dialogs/choice_dialogs.h"
#include "dialogs/data_exchange.h"
#include "dialogs/dialog_title.h"
#include "dialogs/field_text.h"
#include "dialogs/list_dialog_parts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

namespace {

const char* const kAnalysisError = "Analysis/Computation Data Error";
const char* const kXYError = "X-Y Line Input Error";

}  // namespace

// ---- noncircular search

CmAnalCompSearchNoncInput::CmAnalCompSearchNoncInput(const s_NoncircularSearchType& record,
                                                     QWidget* parent)
    : CmInputDialog1(parent), finalShift_(record.finalShift), initialShift_(record.initialShift),
      steepness_(record.maximumSteepness), points_(record.points) {
    // The members already hold copies of the record's values, so whatever is edited here leaves
    // the caller's record alone until Record() is fetched.
    setObjectName("noncircularSearchList");
    setWindowTitle("Search with Noncircular Slip Surface");

    auto* layout = new QHBoxLayout(this);
    auto* main = new QVBoxLayout;
    auto* surface = new QGroupBox("Initial trial shear surface", this);
    auto* surfaceLayout = new QVBoxLayout(surface);
    const int xy = Cpp_KlivenSettings::CoordinateDecimals();
    const std::vector<QWidget*> headings =
        AddListWithHeadings(surfaceLayout, pointList_, surface,
                            {{"X", 12, CmListBoxColumns::kFixed, xy},
                             {"Y", 12, CmListBoxColumns::kFixed, xy},
                             {"Shift Constraints", 32, CmListBoxColumns::kRightText, 0}},
                            "<No noncircular shear surface points>");
    auto* fields = new QFormLayout;
    QLineEdit* xEdit = MakeListEdit("x", surface);
    QLineEdit* yEdit = MakeListEdit("y", surface);
    constraintList_ = new QComboBox(surface);
    constraintList_->setObjectName("shiftConstraint");
    // The order of these entries is the meaning of constraint_: 0 direction computed, 1 direction
    // specified, 2 fixed. EditedPoint, OnSelection and AngleRule rely on it.
    constraintList_->addItems({"Point is moveable - direction computed",
                               "Point is moveable - direction specified", "Point is fixed"});
    angleEdit_ = MakeListEdit("shiftAngle", surface);
    QLineEdit* count = MakeListEdit("numberOfPoints", surface, true);
    fields->addRow("X:", FieldWithUnit(xEdit, Quantity::Length));
    fields->addRow("Y:", FieldWithUnit(yEdit, Quantity::Length));
    fields->addRow("Shift constraint:", constraintList_);
    fields->addRow("Shift angle (degrees):", angleEdit_);
    fields->addRow("Number of points:", count);
    surfaceLayout->addLayout(fields);
    const ListButtons buttons =
        AddListButtons(surfaceLayout, pointList_, surface,
                       {"Add Point", "Change Point", "Delete Point", "Delete All Points"},
                       {"addPoint", "changePoint", "deletePoint", "deleteAllPoints"});
    main->addWidget(surface);

    auto* shift = new QGroupBox("Shift parameters", this);
    auto* shiftForm = new QFormLayout(shift);
    QLineEdit* initial = MakeListEdit("initialShift", shift);
    QLineEdit* final = MakeListEdit("finalShift", shift);
    QLineEdit* steepness = MakeListEdit("maximumSteepness", shift);
    shiftForm->addRow("Initial distance for shifting points:",
                      FieldWithUnit(initial, Quantity::Length));
    shiftForm->addRow("Final distance for shifting points:",
                      FieldWithUnit(final, Quantity::Length));
    shiftForm->addRow("Maximum steepness at toe (degrees):", steepness);
    main->addWidget(shift);
    layout->addLayout(main);
    auto* side = new QVBoxLayout;
    AddOkCancel(side, this, Qt::Vertical);
    // Left without an action, as in the table form of the search.
    side->addWidget(MakeListButton("Options...", "options", this));
    side->addStretch();
    layout->addLayout(side);

    pointList_->SetColumnEdit(0, xEdit);
    pointList_->SetColumnEdit(1, yEdit);
    pointList_->SetEntryEdit(xEdit);
    // The number format of a specified angle follows from the width of the third heading: if 32
    // characters fit, n is 33 and (33 - 1) / 2 passes 16. It must be made before the rows are
    // filled below, because ConstraintText uses it.
    const int n = pointList_->CharactersIn(headings[2]->width()) + 1;
    Cpp_Strings::MakeNumberFormat(1, (n - 1) / 2, Cpp_KlivenSettings::AngleDecimals(),
                                  angleFormat_);

    // Ties each field to its member. All the ties must stand before the first Show, which writes
    // the members to the fields.
    dx_ = new DataExchange(this);
    dx_->Number(final, finalShift_);
    dx_->Number(initial, initialShift_);
    dx_->Number(steepness, steepness_);
    // The steepness is also held to a range: 0 is accepted, 90 is refused.
    dx_->InRange(steepness, steepness_, e_ValueRange::AngleBelow90,
                 "Maximum steepness at toe (degrees)");
    dx_->Number(angleEdit_, shiftAngle_);
    dx_->Number(xEdit, x_);
    dx_->Number(yEdit, y_);
    dx_->Choice(constraintList_, constraint_);
    dx_->Integer(count, pointCount_);

    // Fills the list from the copied points in their given order, without sorting them; the third
    // column takes the text of the constraint.
    updating_ = true;
    pointList_->clear();
    for (const Cpp_NoncircularShearSurfacePoint& p : points_)
        pointList_->AddRowWithText({p.X(), p.Y()}, ConstraintText(p));
    if (points_.empty()) pointList_->ShowEmptyText(true);
    updating_ = false;
    // Show sets the constraint choice and AngleRule reads it, so they run in this order. The call
    // is explicit because the signal that repeats the rule on later changes is connected further
    // down.
    Show();
    AngleRule();
    for (QWidget* w : {static_cast<QWidget*>(xEdit), static_cast<QWidget*>(yEdit),
                       static_cast<QWidget*>(angleEdit_)})
        WatchEntryEdit(static_cast<QLineEdit*>(w), buttons.add);
    SaveDefaultButton();

    connect(constraintList_, &QComboBox::currentIndexChanged, this, [this] { AngleRule(); });
    ConnectListButtons(
        buttons, pointList_, this, updating_, &CmAnalCompSearchNoncInput::OnAddPoint,
        &CmAnalCompSearchNoncInput::OnChangePoint, &CmAnalCompSearchNoncInput::OnDeletePoint,
        &CmAnalCompSearchNoncInput::OnDeleteAllPoints, &CmAnalCompSearchNoncInput::OnSelection);
}

// dx_ is a plain pointer owned by the window, so it is released here.
CmAnalCompSearchNoncInput::~CmAnalCompSearchNoncInput() { delete dx_; }

// Builds the record from the members, not from the fields, so it holds what the last FromWidgets
// fetched; accept does that fetch just before the window closes with OK.
s_NoncircularSearchType CmAnalCompSearchNoncInput::Record() const {
    s_NoncircularSearchType record;
    record.initialShift = initialShift_;
    record.finalShift = finalShift_;
    record.maximumSteepness = steepness_;
    record.points = points_;
    return record;
}

// A refused field keeps the window open. An X and Y that were typed but not added or changed into
// the list are read here too, yet do not become a point of the record.
void CmAnalCompSearchNoncInput::accept() {
    if (!dx_->FromWidgets()) return;
    QDialog::accept();
}

std::string
CmAnalCompSearchNoncInput::ConstraintText(const Cpp_NoncircularShearSurfacePoint& p) const {
    // Whether the point is moveable is asked first, since a fixed point has no shift direction to
    // describe; only a moveable point with a specified direction shows its angle.
    if (!p.IsMoveable()) return " Fixed";
    if (p.IsShiftDirectionComputed()) return " Moveable - Direction Computed";
    return FormatDynamic(angleFormat_, p.GetShiftAngleDegrees());
}

// Turns the constraint choice into the angle and the last two flags, moveable and direction
// computed. The typed angle is used for choice 1 alone; the others store 0, whatever the disabled
// field still shows. FromWidgets must have run before.
Cpp_NoncircularShearSurfacePoint CmAnalCompSearchNoncInput::EditedPoint() const {
    switch (constraint_) {
    case 1: return {0, x_, y_, shiftAngle_, true, false};
    case 2: return {0, x_, y_, 0.0, false, false};
    default: return {0, x_, y_, 0.0, true, true};
    }
}

// Writes every tied field, not just the count. A handler that ends here must therefore have called
// FromWidgets first, or text typed since then would be replaced by older member values.
void CmAnalCompSearchNoncInput::Show() {
    pointCount_ = static_cast<int>(points_.size());
    dx_->ToWidgets();
    pointList_->UpdateButtons();
}

// The angle can be typed only for choice 1, the specified direction.
void CmAnalCompSearchNoncInput::AngleRule() {
    angleEdit_->setEnabled(constraintList_->currentIndex() == 1);
}

// Finds where a point with this x belongs, or reports a duplicate and returns -1. The point at
// skip is left out of both passes; -1 leaves out none. The index is the number of smaller x
// values, so it holds for the list after the skipped point is removed: with x values 0, 10 and 20,
// changing the first to 15 counts only the 10 and gives 1, and the result is 10, 15, 20.
int CmAnalCompSearchNoncInput::Position(double x, int skip) {
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (static_cast<int>(i) != skip && points_[i].X() == x) {
            ShowErrorOnWindow(Handle(), kAnalysisError,
                              "Error: Point being added already exists.  Two points cannot have "
                              "the same X value.");
            return -1;
        }
    int index = 0;
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (static_cast<int>(i) != skip && points_[i].X() < x) ++index;
    return index;
}

// Puts the point at the same index in the vector and in the list, then makes it the current one.
// The index must lie between 0 and the number of points; Position gives such an index.
void CmAnalCompSearchNoncInput::Insert(int index, const Cpp_NoncircularShearSurfacePoint& p) {
    points_.insert(points_.begin() + index, p);
    updating_ = true;
    pointList_->InsertRowWithText(index, {p.X(), p.Y()}, ConstraintText(p));
    updating_ = false;
    currentPoint_ = index;
    pointList_->FocusEntryEdit();
    Show();
}

void CmAnalCompSearchNoncInput::OnAddPoint() {
    if (!dx_->FromWidgets()) return;
    const int index = Position(x_, -1);
    if (index >= 0) Insert(index, EditedPoint());
}

void CmAnalCompSearchNoncInput::OnChangePoint() {
    // A list without data rows counts as having no selection, whatever CurSel returns.
    const int selected = pointList_->DataRowCount() > 0 ? pointList_->CurSel() : -1;
    if (selected < 0) {
        ShowErrorOnWindow(Handle(), "Edit Error", "Error - You must first select a point to edit");
        return;
    }
    if (!dx_->FromWidgets()) return;
    // The changed point is checked before the old one goes, so a refusal keeps it.
    const int index = Position(x_, selected);
    if (index < 0) return;
    points_.erase(points_.begin() + selected);
    updating_ = true;
    // takeItem hands the row over to the caller, so it has to be deleted here. It goes before
    // Insert, whose index already assumes that the old point is gone.
    delete pointList_->takeItem(selected);
    updating_ = false;
    Insert(index, EditedPoint());
}

void CmAnalCompSearchNoncInput::OnDeletePoint() {
    // Fetches the fields first because Show writes them all back: shift distances typed since the
    // last fetch would otherwise be lost. A refused field therefore also stops the deletion.
    if (!dx_->FromWidgets()) return;
    const int selected = pointList_->DataRowCount() > 0 ? pointList_->CurSel() : -1;
    if (selected < 0) return;
    points_.erase(points_.begin() + selected);
    updating_ = true;
    delete pointList_->takeItem(selected);
    // Clears the selection, so that no neighbouring row appears chosen while currentPoint_ is -1.
    pointList_->SetCurSel(-1);
    updating_ = false;
    currentPoint_ = -1;
    Show();
}

void CmAnalCompSearchNoncInput::OnDeleteAllPoints() {
    if (!dx_->FromWidgets()) return;
    updating_ = true;
    if (pointList_->count() > 0) pointList_->ShowEmptyText(true);
    updating_ = false;
    points_.clear();
    // Only the entry values of a point go back to zero; the shift distances and the steepness,
    // just fetched from their fields, stay as typed.
    shiftAngle_ = x_ = y_ = 0.0;
    currentPoint_ = -1;
    Show();
    pointList_->FocusEntryEdit();
}

void CmAnalCompSearchNoncInput::OnSelection() {
    const int selected = pointList_->DataRowCount() > 0 ? pointList_->CurSel() : -1;
    if (selected >= 0) {
        // Takes in the shift parameters typed so far, since ToWidgets below rewrites those fields
        // as well; the values of the point are then replaced by those of the selected row.
        dx_->FromWidgets();
        const Cpp_NoncircularShearSurfacePoint& p = points_[selected];
        currentPoint_ = selected;
        x_ = p.X();
        y_ = p.Y();
        // The reverse of EditedPoint: fixed gives 2, computed direction 0, specified direction 1.
        constraint_ = !p.IsMoveable() ? 2 : p.IsShiftDirectionComputed() ? 0 : 1;
        shiftAngle_ = p.GetShiftAngleDegrees();
        dx_->ToWidgets();
        AngleRule();
    }
    pointList_->UpdateButtons();
}

// ---- the points of one line

CmSimpleXYLineInput::CmSimpleXYLineInput(const s_XYLineListType& record, QWidget* parent)
    : CmInputDialog1(parent), record_(record), points_(record.points) {
    setObjectName("xyLineList");
    setWindowTitle("Enter Points for Line");
    // The caption replaces the whole title, so the stage has to be appended after it. An empty
    // caption keeps the default title, and a stage of 0 or less adds nothing.
    if (!record_.caption.empty()) setWindowTitle(QString::fromStdString(record_.caption));
    if (record_.stage > 0) AppendStageToTitle(this, record_.stage);

    auto* layout = new QHBoxLayout(this);
    auto* main = new QVBoxLayout;
    const int xy = Cpp_KlivenSettings::CoordinateDecimals();
    AddListWithHeadings(
        main, pointList_, this,
        {{"X", 14, CmListBoxColumns::kFixed, xy}, {"Y", 14, CmListBoxColumns::kFixed, xy}}, "");
    auto* fields = new QHBoxLayout;
    QLineEdit* xEdit = MakeListEdit("x", this);
    QLineEdit* yEdit = MakeListEdit("y", this);
    fields->addWidget(new QLabel("X:", this));
    fields->addLayout(FieldWithUnit(xEdit, Quantity::Length));
    fields->addWidget(new QLabel("Y:", this));
    fields->addLayout(FieldWithUnit(yEdit, Quantity::Length));
    main->addLayout(fields);
    const ListButtons buttons = AddListButtons(
        main, pointList_, this, {"Add Point", "Change Point", "Delete Point", "Delete All"},
        {"addPoint", "changePoint", "deletePoint", "deleteAll"});
    layout->addLayout(main);
    auto* side = new QVBoxLayout;
    AddOkCancel(side, this, Qt::Vertical);
    side->addStretch();
    layout->addLayout(side);

    pointList_->SetColumnEdit(0, xEdit);
    pointList_->SetColumnEdit(1, yEdit);
    pointList_->SetEntryEdit(xEdit);
    dx_ = new DataExchange(this);
    dx_->Number(xEdit, x_);
    dx_->Number(yEdit, y_);

    updating_ = true;
    pointList_->FillFromPoints(points_, static_cast<int>(points_.size()));
    // The first point starts as the current one, with its values in the fields, so OnSelection can
    // compare them with what was typed when another row is chosen.
    if (!points_.empty()) {
        pointList_->ShowEmptyText(false);
        currentPoint_ = 0;
        x_ = points_[0].x;
        y_ = points_[0].y;
        pointList_->SetCurSel(0);
    }
    updating_ = false;
    dx_->ToWidgets();
    pointList_->UpdateButtons();
    WatchEntryEdit(xEdit, buttons.add);
    WatchEntryEdit(yEdit, buttons.add);
    SaveDefaultButton();

    ConnectListButtons(buttons, pointList_, this, updating_, &CmSimpleXYLineInput::OnAddPoint,
                       &CmSimpleXYLineInput::OnChangePoint, &CmSimpleXYLineInput::OnDeletePoint,
                       &CmSimpleXYLineInput::OnDeleteAll, &CmSimpleXYLineInput::OnSelection);
}

// Releases the field ties, which this window owns through a plain pointer.
CmSimpleXYLineInput::~CmSimpleXYLineInput() { delete dx_; }

// Tests the new coordinates against every point except the one at skip and shows the reason for a
// refusal; adding only chooses the wording. Equal points are sought in a pass of their own so that
// their message comes first: with (5, 1) and (5, 2) present and neither kind of equality allowed,
// adding (5, 2) is reported as an equal point, not as an equal X at the first row.
bool CmSimpleXYLineInput::Allowed(double x, double y, int skip, bool adding) {
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (static_cast<int>(i) == skip) continue;
        if (!record_.allowEqualPoints && points_[i].x == x && points_[i].y == y) {
            ShowErrorOnWindow(Handle(), kXYError,
                              adding ? "Error: Point being added already exists.  Two points "
                                       "cannot have the same X-Y coordinates."
                                     : "Error: New X-Y coordinates are the same as those for "
                                       "another point.  Two points cannot have the same "
                                       "coordinates.");
            return false;
        }
    }
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (static_cast<int>(i) == skip) continue;
        // Where equal X values are allowed, vertical segments can be entered, and Position then
        // asks for the order of the two points.
        if (!record_.allowEqualX && points_[i].x == x) {
            ShowErrorOnWindow(Handle(), kXYError,
                              adding ? "Error: Point being added has the same X value as an "
                                       "existing point. Two points cannot have the same X values, "
                                       "i. e. vertical line segments are not allowed."
                                     : "Error: New X value is the same as the X value for an "
                                       "existing point.  Two points may not have the same X "
                                       "value, i. e. vertical line segments are not allowed.");
            return false;
        }
    }
    return true;
}

// Gives the index for a new point, or -1 when the question is cancelled. A set insertPosition_
// wins over the order by x; without sorting the point goes to the end. Sorted x values 0, 10 and
// 20 give 2 for 15 and 3 for 25; for 10 the user decides between 1 (before) and 2 (after).
int CmSimpleXYLineInput::Position(double x) {
    if (insertPosition_ >= 0) return insertPosition_;
    if (points_.empty()) return 0;
    if (!record_.sortByX) return static_cast<int>(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (points_[i].x == x) {
            bool before = false;
            if (!AskInsertBeforeOrAfter(before, false, this)) return -1;
            return static_cast<int>(before ? i : i + 1);
        }
        if (points_[i].x > x) return static_cast<int>(i);
    }
    return static_cast<int>(points_.size());
}

// Enters the point in both the vector and the list. A requested insertPosition_ serves one
// insertion only and is cleared here, after which Position chooses the place again.
void CmSimpleXYLineInput::Insert(int index, const s_tagTypePointXY& p) {
    points_.insert(points_.begin() + index, p);
    updating_ = true;
    pointList_->InsertRow(index, std::vector<double>{p.x, p.y});
    updating_ = false;
    currentPoint_ = index;
    insertPosition_ = -1;
    pointList_->FocusEntryEdit();
    pointList_->UpdateButtons();
}

void CmSimpleXYLineInput::OnAddPoint() {
    if (!dx_->FromWidgets()) return;
    // The rules are checked before the place is sought, so the before-or-after question is not
    // asked for a point that would be refused.
    if (!Allowed(x_, y_, -1, true)) return;
    const int index = Position(x_);
    if (index < 0) return;
    Insert(index, {x_, y_});
}

// Stores x_ and y_ in the current point; the caller must have fetched them with FromWidgets. True
// means that the point now holds these values, including when they were unchanged; false means
// that there is no current point, the values were refused or the question was cancelled, and the
// points are as before.
bool CmSimpleXYLineInput::StoreEdits() {
    if (currentPoint_ < 0 || currentPoint_ >= static_cast<int>(points_.size())) return false;
    if (points_[currentPoint_].x == x_ && points_[currentPoint_].y == y_) return true;
    if (!Allowed(x_, y_, currentPoint_, false)) return false;
    const s_tagTypePointXY old = points_[currentPoint_];
    // Without sorting the point keeps its place, so its row is rewritten where it stands.
    if (!record_.sortByX) {
        points_[currentPoint_] = {x_, y_};
        updating_ = true;
        pointList_->ReplaceRow(currentPoint_, {x_, y_});
        updating_ = false;
        return true;
    }
    // Taken out and put back by x; Cancel in the question puts it back where it was.
    points_.erase(points_.begin() + currentPoint_);
    // The point is already out of the vector, so it is not compared with itself and the index fits
    // the shortened list: moving 0 to 15 among 0, 10, 20 gives 1, hence 10, 15, 20.
    const int index = Position(x_);
    if (index < 0) {
        points_.insert(points_.begin() + currentPoint_, old);
        return false;
    }
    // The row leaves the list only after the place is settled; on Cancel only the vector had to be
    // restored.
    updating_ = true;
    delete pointList_->takeItem(currentPoint_);
    updating_ = false;
    Insert(index, {x_, y_});
    return true;
}

void CmSimpleXYLineInput::OnChangePoint() {
    const int selected = pointList_->DataRowCount() > 0 ? pointList_->CurSel() : -1;
    if (selected < 0) {
        ShowErrorOnWindow(Handle(), "Unexpected Error",
                          "Error: An unexpected error has occurred - Notify Brevant Software.");
        return;
    }
    if (!dx_->FromWidgets()) return;
    // StoreEdits works on currentPoint_, so the selected row must become the current one first.
    currentPoint_ = selected;
    StoreEdits();
    pointList_->UpdateButtons();
}

void CmSimpleXYLineInput::OnDeletePoint() {
    const int selected = pointList_->DataRowCount() > 0 ? pointList_->CurSel() : -1;
    if (selected < 0) return;
    points_.erase(points_.begin() + selected);
    updating_ = true;
    delete pointList_->takeItem(selected);
    pointList_->SetCurSel(-1);
    updating_ = false;
    // Keeps currentPoint_ on the same point after the rows move up: with 3 current, deleting 1
    // makes it 2. When the current point itself goes, -1 keeps OnSelection from offering to save
    // it.
    if (currentPoint_ == selected)
        currentPoint_ = -1;
    else if (currentPoint_ > selected)
        --currentPoint_;
    pointList_->UpdateButtons();
}

void CmSimpleXYLineInput::OnDeleteAll() {
    // An empty list has nothing to lose, so the question is skipped.
    if (!points_.empty() &&
        !AskOkCancel(Handle(), "Confirmation", "Do you really want to delete data for all points?"))
        return;
    // Reading the fields here and writing them back below leaves the typed X and Y in place, ready
    // to be added as a first point.
    if (!dx_->FromWidgets()) return;
    updating_ = true;
    pointList_->clear();
    updating_ = false;
    points_.clear();
    currentPoint_ = -1;
    dx_->ToWidgets();
    pointList_->UpdateButtons();
}

// Before moving to the chosen row, offers to save a changed current point. Yes stores it, No drops
// the typed values, and Cancel, a refused field or a refused store returns the highlight to the
// current point.
void CmSimpleXYLineInput::OnSelection() {
    const int chosen = pointList_->CurSel();
    if (chosen < 0 || chosen >= static_cast<int>(points_.size())) return;
    // A copy, not a reference, because StoreEdits may erase and insert in the vector.
    const s_tagTypePointXY chosenPoint = points_[chosen];
    // The list has already moved its highlight when this handler runs, so staying means setting it
    // back to the current row.
    auto keepCurrent = [this] {
        updating_ = true;
        pointList_->SetCurSel(currentPoint_);
        updating_ = false;
    };
    if (currentPoint_ >= 0 && chosen != currentPoint_) {
        if (!dx_->FromWidgets()) return keepCurrent();
        const s_tagTypePointXY& p = points_[currentPoint_];
        if (p.x != x_ || p.y != y_) {
            const platform::BoxResult answer = AskYesNoCancel(
                Handle(), "Line Data", "Save data for current point before selecting new point?");
            if (answer == platform::BoxResult::Cancel) return keepCurrent();
            if (answer == platform::BoxResult::Yes && !StoreEdits()) return keepCurrent();
        }
    }
    // The chosen point again: storing may have moved the rows.
    int index = chosen;
    // Finds the row by its coordinates. With x values 0, 10 and 20, choosing the 10 after editing
    // the 0 to 15 gives 10, 15, 20 once sorted, so the chosen point has moved from row 1 to row 0.
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (points_[i].x == chosenPoint.x && points_[i].y == chosenPoint.y) {
            index = static_cast<int>(i);
            break;
        }
    currentPoint_ = index;
    x_ = points_[index].x;
    y_ = points_[index].y;
    // The highlight is set again because the row may differ from the one clicked.
    updating_ = true;
    pointList_->SetCurSel(index);
    updating_ = false;
    dx_->ToWidgets();
    pointList_->UpdateButtons();
    pointList_->FocusEntryEdit();
}

// ---- the slot windows

bool QtAnalysisLists::NoncircularSearch(s_NoncircularSearchType& record) {
    CmAnalCompSearchNoncInput dialog(record, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    record = dialog.Record();
    return true;
}

bool QtAnalysisLists::XYLine(s_XYLineListType& record) {
    CmSimpleXYLineInput dialog(record, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Only the points are taken back; the caption, the stage and the rules of the record are input
    // to the window.
    record.points = dialog.Points();
    return true;
}

}  // namespace dialogs
