/*
 * Edits interpolation points one at a time through a list and a row of fields, working on a
 * private copy of the table that the caller receives after OK. The list row and the entry in
 * table_.points with the same index describe the same point, so each handler changes both. Values
 * travel between fields and members through dx_: FromWidgets before they are used, Show after they
 * change. currentPoint_ is the point the fields belong to, or -1 for none, and updating_ is raised
 * while the code itself alters the list.
 */
#include "dialogs/interpolation_list_dialog.h"

#include "core/format_text.h"
#include "core/message_boxes.h"
#include "core/preferences.h"
#include "dialogs/data_exchange.h"
#include "dialogs/dialog_title.h"
#include "dialogs/field_text.h"
#include "dialogs/interpolation_grid_dialog.h"
#include "dialogs/interpolation_import_box.h"
#include "dialogs/list_dialog_parts.h"

#include <QCheckBox>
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

const char* const kError = "Interpolation Data Error";

const char* ValueHeading(int kind) {
    switch (kind) {
    case 1: return "Pore Pressure";
    case 2: return "Pore Pressure Coefficient";
    case 3: return "Shear Strength";
    case 5: return "c/p Ratio";
    default: return "Value";
    }
}

std::string SourceOf(int source) {
    switch (source) {
    case 0: return "KLIVEN4 Input";
    case 1: return "Import File";
    case 2: return "SEEP2D";
    case 3: return "SEEPW";
    default: return "?????";
    }
}

// Material 0 (all materials) and each material number are groups of their own.
bool SameGroup(int a, int b) { return a == b; }

}  // namespace

CmInterpolationInput::CmInterpolationInput(const s_InterpolationTable& table, QWidget* parent)
    : CmInputDialog1(parent), table_(table), newSource_("KLIVEN4 Input") {
    setObjectName("interpolationList");
    setWindowTitle(QString("Interpolation Data") + InterpolationKindSuffix(table_.kind));
    AppendStageToTitle(this, table_.stage);

    auto* layout = new QHBoxLayout(this);
    auto* main = new QVBoxLayout;
    const int xy = Cpp_KlivenSettings::CoordinateDecimals();
    // The columns must stay in the order in which Row() fills its five values.
    AddListWithHeadings(
        main, pointList_, this,
        {{"X", 12, CmListBoxColumns::kFixed, xy},
         {"Y", 12, CmListBoxColumns::kFixed, xy},
         {ValueHeading(table_.kind), 14, CmListBoxColumns::kFixed,
          InterpolationValueDecimals(table_.kind)},
         {"Material(s)", 12, CmListBoxColumns::kInteger, 0, CmListBoxColumns::kBlankAll},
         {"Source", 16, CmListBoxColumns::kLeftText, 0}},
        "");
    auto* fields = new QGridLayout;
    QLineEdit* xEdit = MakeListEdit("x", this);
    QLineEdit* yEdit = MakeListEdit("y", this);
    QLineEdit* valueEdit = MakeListEdit("value", this);
    materialEdit_ = MakeListEdit("material", this);
    fields->addWidget(new QLabel("X:", this), 0, 0);
    fields->addLayout(FieldWithUnit(xEdit, Quantity::Length), 0, 1);
    fields->addWidget(new QLabel("Y:", this), 0, 2);
    fields->addLayout(FieldWithUnit(yEdit, Quantity::Length), 0, 3);
    fields->addWidget(new QLabel(QString(ValueHeading(table_.kind)) + ":", this), 0, 4);
    // Pressures and strengths are stresses, unit weights unit weights; the coefficient and the
    // ratio have no unit.
    if (table_.kind == 1 || table_.kind == 3 || table_.kind == 6)
        fields->addLayout(
            FieldWithUnit(valueEdit, table_.kind == 6 ? Quantity::UnitWeight : Quantity::Stress), 0,
            5);
    else
        fields->addWidget(valueEdit, 0, 5);
    fields->addWidget(new QLabel("Material number:", this), 1, 0);
    fields->addWidget(materialEdit_, 1, 1);
    auto* useForAll = new QCheckBox("Use for all materials", this);
    useForAll->setObjectName("useForAllMaterials");
    fields->addWidget(useForAll, 1, 2, 1, 2);
    QLineEdit* count = MakeListEdit("numberOfPoints", this, true);
    fields->addWidget(new QLabel("Number of points:", this), 1, 4);
    fields->addWidget(count, 1, 5);
    main->addLayout(fields);
    const ListButtons buttons = AddListButtons(
        main, pointList_, this, {"Add Point", "Change Point", "Delete Point", "Delete All"},
        {"addPoint", "changePoint", "deletePoint", "deleteAll"});

    importBox_ =
        new InterpolationImportBox(table_, {"...", "Read into preprocessor", false, false}, this);
    main->addWidget(importBox_);
    layout->addLayout(main);
    auto* side = new QVBoxLayout;
    AddOkCancel(side, this, Qt::Vertical);
    side->addStretch();
    layout->addLayout(side);

    // The first four columns each get an edit; the source is display only and has none.
    pointList_->SetColumnEdit(0, xEdit);
    pointList_->SetColumnEdit(1, yEdit);
    pointList_->SetColumnEdit(2, valueEdit);
    pointList_->SetColumnEdit(3, materialEdit_);
    pointList_->SetEntryEdit(xEdit);

    dx_ = new DataExchange(this);
    dx_->Integer(materialEdit_, material_);
    dx_->Number(valueEdit, value_);
    dx_->Number(xEdit, x_);
    dx_->Number(yEdit, y_);
    dx_->Check(useForAll, useForAll_);
    dx_->Integer(count, pointCount_);

    // ConnectListButtons is given this flag along with OnSelection, so changes made to the list by
    // the code can be told from a choice by the user.
    updating_ = true;
    pointList_->clear();
    for (const InterpolationPtType& p : table_.points)
        pointList_->AddRowValues(Row(p, SourceOf(table_.source)));
    if (table_.points.empty()) pointList_->ShowEmptyText(true);
    updating_ = false;
    if (!table_.points.empty()) {
        LoadPoint(0);
    } else {
        currentPoint_ = -1;
        Show();
        MaterialRule();
    }
    // The buttons must exist by now, because each watched edit makes Add the default while it has
    // the focus.
    for (QLineEdit* edit : {xEdit, yEdit, valueEdit, materialEdit_})
        WatchEntryEdit(edit, buttons.add);
    // Comes before the dialog is shown: the first focus on an entry edit already changes the
    // default button.
    SaveDefaultButton();

    connect(useForAll, &QCheckBox::clicked, this, [this] { MaterialRule(); });
    ConnectListButtons(buttons, pointList_, this, updating_, &CmInterpolationInput::OnAddPoint,
                       &CmInterpolationInput::ChangePoint, &CmInterpolationInput::OnDeletePoint,
                       &CmInterpolationInput::OnDeleteAll, &CmInterpolationInput::OnSelection);
}

CmInterpolationInput::~CmInterpolationInput() { delete dx_; }

// The points come from the working copy, while the import switches and file names are read from
// the box at the time of the call.
s_InterpolationTable CmInterpolationInput::Table() const {
    s_InterpolationTable table = table_;
    importBox_->Store(table);
    return table;
}

std::vector<CmListBoxValue> CmInterpolationInput::Row(const InterpolationPtType& p,
                                                      const std::string& source) const {
    std::vector<CmListBoxValue> row(5);
    row[0].SetDouble(p.x);
    row[1].SetDouble(p.y);
    row[2].SetDouble(p.value);
    row[3].SetInt(p.material);
    row[4].SetText(source);
    return row;
}

// The caller must already have put the point into table_.points at the same index, to keep rows
// and points in step. The row that marks an empty list is removed first, as it stands for no
// point. updating_ is down again on return, so a caller that goes on changing the list must raise
// it anew.
void CmInterpolationInput::InsertPointRow(int index, const InterpolationPtType& p,
                                          const std::string& source) {
    updating_ = true;
    if (pointList_->IsEmptyMarked()) {
        pointList_->clear();
        pointList_->ShowEmptyText(false);
    }
    pointList_->InsertRowValues(index, Row(p, source));
    pointList_->SetCurSel(index);
    updating_ = false;
}

void CmInterpolationInput::Show() {
    // The count is taken afresh here, so handlers that add or remove points need not maintain it.
    pointCount_ = static_cast<int>(table_.points.size());
    dx_->ToWidgets();
    pointList_->UpdateButtons();
}

// Reads the fields before writing them back, so that text typed elsewhere survives a click on the
// check box. If they can't be read, nothing changes. Clearing the box for a point with material 0
// proposes material 1, because 0 stands for all materials.
void CmInterpolationInput::MaterialRule() {
    if (!dx_->FromWidgets()) return;
    materialEdit_->setEnabled(!useForAll_);
    if (!useForAll_ && material_ == 0) material_ = 1;
    dx_->ToWidgets();
}

// Gives the index just past the last point of the material, or the end of the list when it has
// none yet. With materials 0, 0, 2, 2, 1 the result is 2 for material 0, 4 for material 2 and 5
// for material 3. Inserting there keeps points of one material together.
int CmInterpolationInput::GroupEnd(int material) const {
    int end = -1;
    for (std::size_t i = 0; i < table_.points.size(); ++i)
        if (SameGroup(table_.points[i].material, material)) end = static_cast<int>(i) + 1;
    return end < 0 ? static_cast<int>(table_.points.size()) : end;
}

// The index must be that of an existing point. Edits still in the fields are overwritten, so
// OnSelection asks about them first.
void CmInterpolationInput::LoadPoint(int index) {
    currentPoint_ = index;
    const InterpolationPtType& p = table_.points[static_cast<std::size_t>(index)];
    x_ = p.x;
    y_ = p.y;
    value_ = p.value;
    material_ = p.material;
    useForAll_ = p.material == 0;
    updating_ = true;
    pointList_->SetCurSel(index);
    updating_ = false;
    Show();
    // Has to follow Show(), since it starts by reading the fields; called earlier, it would
    // replace the values just loaded with those of the previous point.
    MaterialRule();
}

// All checks come before the first change, so a refused point leaves both the list and the fields
// as they were.
void CmInterpolationInput::OnAddPoint() {
    if (!dx_->FromWidgets()) return;
    if (!useForAll_ && material_ <= 0) {
        ShowErrorOnWindow(Handle(), kError,
                          "Error: Bad material number.  If an interpolation point is not used for "
                          "all materials, you must specify a material number greater than zero.");
        return;
    }
    const InterpolationPtType point{x_, y_, value_, EditedMaterial()};
    // Coordinates are compared exactly and the value plays no part. A point for all materials and
    // one for material 2 may share a position, since 0 and 2 are different groups.
    for (const InterpolationPtType& p : table_.points)
        if (SameGroup(p.material, point.material) && p.x == point.x && p.y == point.y) {
            ShowErrorOnWindow(Handle(), kError,
                              "Error: Point being added already exists.  Two interpolation points "
                              "for the same material cannot have the same X-Y coordinates.");
            return;
        }
    const int index = GroupEnd(point.material);
    table_.points.insert(table_.points.begin() + index, point);
    InsertPointRow(index, point, newSource_);
    currentPoint_ = index;
    Show();
    pointList_->FocusEntryEdit();
}

// Returns true when the edits were stored or there was nothing to store, and false when the point
// was left as it was. OnSelection relies on this to decide whether it may move on to another row.
bool CmInterpolationInput::ChangePoint() {
    if (currentPoint_ < 0 || currentPoint_ >= static_cast<int>(table_.points.size())) return false;
    if (!dx_->FromWidgets()) return false;
    // A copy, because the element itself is overwritten or erased below while the old material is
    // still needed.
    const InterpolationPtType old = table_.points[static_cast<std::size_t>(currentPoint_)];
    const InterpolationPtType changed{x_, y_, value_, EditedMaterial()};
    // Leaving early on unchanged data also keeps the row's source text, which a real change
    // blanks.
    if (old.x == changed.x && old.y == changed.y && old.value == changed.value &&
        old.material == changed.material)
        return true;
    for (std::size_t i = 0; i < table_.points.size(); ++i) {
        const InterpolationPtType& p = table_.points[i];
        // The point itself is skipped; otherwise changing only its value would be refused as a
        // duplicate of its own coordinates.
        if (static_cast<int>(i) != currentPoint_ && SameGroup(p.material, changed.material) &&
            p.x == changed.x && p.y == changed.y) {
            ShowErrorOnWindow(
                Handle(), kError,
                "Error: New X-Y coordinates are the same as those for another point.  "
                "Two interpolation points for the same material cannot have the same "
                "coordinates.");
            return false;
        }
    }
    // A changed row shows no source.
    if (SameGroup(old.material, changed.material)) {
        table_.points[static_cast<std::size_t>(currentPoint_)] = changed;
        updating_ = true;
        pointList_->ReplaceRowValues(currentPoint_, Row(changed, ""));
        updating_ = false;
    } else {
        // The point is taken out before GroupEnd is asked, so the index fits the shortened list.
        // With materials 1, 1, 2 and the first point changed to 2, the rest is 1, 2, GroupEnd
        // gives 2, and the result is 1, 2, 2.
        table_.points.erase(table_.points.begin() + currentPoint_);
        updating_ = true;
        // takeItem only detaches the row and hands it to the caller, who has to delete it.
        delete pointList_->takeItem(currentPoint_);
        updating_ = false;
        currentPoint_ = GroupEnd(changed.material);
        table_.points.insert(table_.points.begin() + currentPoint_, changed);
        InsertPointRow(currentPoint_, changed, "");
    }
    updating_ = true;
    pointList_->SetCurSel(currentPoint_);
    updating_ = false;
    Show();
    pointList_->FocusEntryEdit();
    return true;
}

void CmInterpolationInput::OnDeletePoint() {
    updating_ = true;
    const int row = pointList_->DeleteSelectedRow();
    updating_ = false;
    // A negative row means that nothing was deleted, so the points must stay as they are too.
    if (row < 0) return;
    table_.points.erase(table_.points.begin() + row);
    // The fields no longer belong to a point, so the next choice of a row does not ask whether to
    // save them.
    currentPoint_ = -1;
    // Takes over what is in the fields, as Show() would otherwise write older member values over
    // it.
    dx_->FromWidgets();
    Show();
}

void CmInterpolationInput::OnDeleteAll() {
    table_.points.clear();
    // Without this reset, a later selection would compare the fields with a point that is gone.
    currentPoint_ = -1;
    updating_ = true;
    pointList_->ShowEmptyText(true);
    updating_ = false;
    x_ = y_ = value_ = 0.0;
    material_ = 0;
    useForAll_ = false;
    Show();
}

// Before another point is loaded, edits to the current one are saved, dropped or kept in place as
// the user answers. Yes goes through ChangePoint with all its checks; No lets LoadPoint overwrite
// the fields.
void CmInterpolationInput::OnSelection() {
    const int chosen = pointList_->DataRowCount() > 0 ? pointList_->CurSel() : -1;
    if (chosen < 0) {
        pointList_->UpdateButtons();
        return;
    }
    // Copied by value because ChangePoint may move points to another group and so shift the
    // indexes. If the first of three points with materials 1, 1, 2 is changed to 2, the chosen
    // second point moves from index 1 to 0; the search below finds it again by its contents.
    const InterpolationPtType chosenPoint = table_.points.at(static_cast<std::size_t>(chosen));
    // The list has already moved its selection, so staying on the current point means selecting
    // its row again.
    auto keepCurrent = [this] {
        updating_ = true;
        pointList_->SetCurSel(currentPoint_);
        updating_ = false;
    };
    if (currentPoint_ >= 0 && chosen != currentPoint_) {
        // Fields that can't be read keep the user on the current point, so the faulty entry can be
        // corrected.
        if (!dx_->FromWidgets()) return keepCurrent();
        const InterpolationPtType& p = table_.points[static_cast<std::size_t>(currentPoint_)];
        const bool edited =
            p.x != x_ || p.y != y_ || p.value != value_ || p.material != EditedMaterial();
        if (edited) {
            const platform::BoxResult answer = AskYesNoCancel(
                Handle(), "Anisotropic Point Data",
                FormatText("Save data for point %1d before changing to the other point?",
                           currentPoint_ + 1));
            if (answer == platform::BoxResult::Cancel) return keepCurrent();
            if (answer == platform::BoxResult::Yes && !ChangePoint()) return keepCurrent();
        }
    }
    // The first of several identical points.
    int index = chosen;
    for (std::size_t i = 0; i < table_.points.size(); ++i) {
        const InterpolationPtType& p = table_.points[i];
        if (p.x == chosenPoint.x && p.y == chosenPoint.y && p.value == chosenPoint.value &&
            p.material == chosenPoint.material) {
            index = static_cast<int>(i);
            break;
        }
    }
    LoadPoint(index);
}

// The caller's table is assigned only after OK, since the dialog has been editing its own copy; a
// cancel drops all changes, deletions included.
bool QtInterpolationList::Run(s_InterpolationTable& table) {
    CmInterpolationInput dialog(table, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    table = dialog.Table();
    return true;
}

}  // namespace dialogs
