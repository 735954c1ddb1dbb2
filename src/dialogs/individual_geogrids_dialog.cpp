/*
 * Edits a list of single geogrids, each given by elevation, length, type and slope face, while its
 * x at the face is worked out from the slope. Row i of the list shows grids_[i], so each change to
 * one is matched in the other. Values pass from the widgets through dx_ into members such as y_
 * and length_, and from there into a grid; loading a row goes the opposite way and needs ToWidgets
 * to become visible. selected_ names the grid the fields belong to, and choosing_ keeps selection
 * changes made by the code from being handled as the user's.
 */
#include "dialogs/individual_geogrids_dialog.h"

#include "dialogs/field_text.h"
#include "dialogs/nail_geogrid_widgets.h"

#include "core/format_text.h"
#include "core/message_boxes.h"
#include "core/unit_words.h"
#include "graphics/line.h"
#include "loads/geogrid_data.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dialogs {

namespace {
// Shared by Add and Chosen, so both refuse a bad length under the same name.
const char* const kGeogridLengthField = "Length of Grid";
}  // namespace

IndividualGeogridsDialog::IndividualGeogridsDialog(const s_IndividualGeogridsDialogData& data,
                                                   QWidget* parent)
    : CmInputDialog1(parent), typeNames_(data.typeNames), slope_(data.slope), grids_(data.grids),
      dx_(this) {
    setWindowTitle("Individual Geogrids");
    auto* layout = new QVBoxLayout(this);
    // Every cell of a row in view under its heading, the numbers' headings with their unit.
    using T = CmListBoxColumns;
    CmListBox* list = PointList();
    list->setObjectName("geogrids");
    const auto length = [](const char* text) {
        return QString::fromStdString(WithUnit(text, Quantity::Length));
    };
    layout->addLayout(ColumnHeadings(list, {{length("Elevation (Y)"), T::kFixed},
                                            {length("X at Face"), T::kFixed},
                                            {length("Length"), T::kFixed},
                                            {"Type", T::kLeftText},
                                            {"Face", T::kLeftText}}));
    layout->addWidget(list, 1);

    auto* fields = new QGridLayout;
    yEdit_ = NamedEdit("y");
    fields->addWidget(new QLabel("Elevation (Y)"), 0, 0);
    fields->addLayout(FieldWithUnit(yEdit_, Quantity::Length), 0, 1);
    lengthEdit_ = NamedEdit("length");
    fields->addWidget(new QLabel("Length of Grid"), 1, 0);
    fields->addLayout(FieldWithUnit(lengthEdit_, Quantity::Length), 1, 1);
    auto* type = new QComboBox;
    type->setObjectName("type");
    // Items are added in the order of typeNames_, so the chosen position is also the grid's type
    // index and needs no translation.
    for (const std::string& name : typeNames_) type->addItem(QString::fromStdString(name));
    fields->addWidget(new QLabel("Type of Grid"), 2, 0);
    fields->addWidget(type, 2, 1);
    // Worked out from the slope face, never typed: shown as a display only.
    auto* xFace = NamedEdit("xFace");
    xFace->setReadOnly(true);
    xFace->setEnabled(false);
    fields->addWidget(new QLabel("X-Grid at Slope Face"), 3, 0);
    fields->addLayout(FieldWithUnit(xFace, Quantity::Length), 3, 1);
    auto* faces = new QGroupBox("Slope Face");
    auto* faceRow = new QHBoxLayout(faces);
    auto* left = new QRadioButton("Left");
    left->setObjectName("left");
    auto* right = new QRadioButton("Right");
    right->setObjectName("right");
    faceRow->addWidget(left);
    faceRow->addWidget(right);
    fields->addWidget(faces, 0, 2, 2, 1);
    layout->addLayout(fields);
    auto* add = ListButton("Add", "add");
    auto* remove = ListButton("Delete", "delete");
    auto* removeAll = ListButton("Delete All", "deleteAll");
    auto* listButtons = new QHBoxLayout;
    for (QPushButton* b : {add, remove, removeAll}) listButtons->addWidget(b);
    listButtons->addStretch();
    layout->addLayout(listButtons);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    dx_.Number(yEdit_, y_);
    dx_.Number(lengthEdit_, length_);
    dx_.Choice(type, type_);
    // The order of the buttons fixes the meaning of face_: 0 is left and 1 is right. The grids
    // themselves use 1 and 2, so Add, Chosen and Load convert between the two.
    dx_.Radio({left, right}, face_);
    dx_.Number(xFace, xFace_);

    for (int i = 0; i < 3; ++i) list->SetColumnDecimals(i, 2);
    list->SetButtons(add, nullptr, remove, removeAll);
    list->SetEntryEdit(yEdit_);
    list->LayoutColumns();
    list->SetEmptyText("<No individual geogrids>");
    if (grids_.empty()) {
        list->ShowEmptyText(true);
    } else {
        for (const Cpp_Geogrid& g : grids_) list->AddRowValues(Row(g));
        // The selection signal is connected only at the end of the constructor, so selecting the
        // row does not fill the fields; Load does that here.
        list->SetCurSel(0);
        Load(0);
    }
    dx_.ToWidgets();
    list->UpdateButtons();
    // Enter in the fields adds the grid.
    WatchEntryEdit(yEdit_, add);
    WatchEntryEdit(lengthEdit_, add);
    SaveDefaultButton();

    connect(add, &QPushButton::clicked, this, &IndividualGeogridsDialog::Add);
    connect(remove, &QPushButton::clicked, this, &IndividualGeogridsDialog::Delete);
    connect(removeAll, &QPushButton::clicked, this, &IndividualGeogridsDialog::DeleteAll);
    // The selection, not the current row: a click moves the current row before it selects.
    connect(list, &QListWidget::itemSelectionChanged, this, &IndividualGeogridsDialog::Chosen);
}

// Selecting the whole elevation lets the user type a new one at once.
void IndividualGeogridsDialog::FocusOnShow() {
    yEdit_->setFocus();
    yEdit_->selectAll();
}

// Finds where the slope face lies at elevation y. Returns false, with x unchanged, when there is
// no crossing or none is picked; callers must then leave the grids alone.
bool IndividualGeogridsDialog::FaceX(double y, double& x) {
    std::vector<double> xs, angles;
    // Without a slope the count is 0, which ends in the same message as an elevation that misses
    // the face.
    const int count = slope_ ? slope_->XValuesAtY(y, xs, angles) : 0;
    if (count <= 0) {
        ShowErrorOnWindow(Handle(), "ERROR",
                          FormatText("A geogrid with y = %1.3f (%1.6e) does not intersect the "
                                     "slope face.  Unable to accept the input data.",
                                     y, y));
        return false;
    }
    if (count == 1) {
        x = xs[0];
        return true;
    }
    int chosen = -1;
    // A face can cross one elevation several times, so the choice is left to
    // ChooseFaceIntersection. Only the first count values are offered, and chosen is a position
    // among them.
    const std::vector<double> offered(xs.begin(), xs.begin() + count);
    if (!Cpp_GeogridData::ChooseFaceIntersection(offered, chosen)) return false;
    x = offered[static_cast<size_t>(chosen)];
    return true;
}

// The cells follow the order of the headings set up in the constructor. A type index outside
// typeNames_ gives an empty cell instead of reading past the names.
std::vector<CmListBoxValue> IndividualGeogridsDialog::Row(const Cpp_Geogrid& g) const {
    std::vector<CmListBoxValue> row(5);
    row[0].SetDouble(g.headY);
    row[1].SetDouble(g.headX);
    row[2].SetDouble(g.length);
    row[3].SetText(g.geogridType >= 0 && g.geogridType < static_cast<int>(typeNames_.size())
                       ? typeNames_[static_cast<size_t>(g.geogridType)]
                       : std::string());
    row[4].SetText(g.facing == 1 ? "Left" : g.facing == 2 ? "Right" : "Unknown");
    return row;
}

// n must be a valid index, as it is not checked here. Only the members are set; the caller shows
// them with ToWidgets.
void IndividualGeogridsDialog::Load(int n) {
    selected_ = n;
    const Cpp_Geogrid& g = grids_[static_cast<size_t>(n)];
    y_ = g.headY;
    length_ = g.length;
    type_ = g.geogridType;
    // Two buttons cannot show an unknown face, so any facing other than 1 appears as right.
    face_ = g.facing == 1 ? 0 : 1;
    xFace_ = g.headX;
}

// Setting selected_ to -1 detaches the fields from the list, so Chosen has no grid to store them
// in.
void IndividualGeogridsDialog::ClearFields() {
    selected_ = -1;
    type_ = 0;
    y_ = xFace_ = length_ = 0.0;
    face_ = 0;
}

// Makes a new grid from the fields. All checks come before the first change, so a refused value
// leaves both list and grids as they were. The grid selected before keeps its stored values, even
// if the fields were loaded from it.
void IndividualGeogridsDialog::Add() {
    if (!dx_.FromWidgets() ||
        !ValueInRange(lengthEdit_, length_, e_ValueRange::Positive, kGeogridLengthField))
        return;
    double x = 0.0;
    if (!FaceX(y_, x)) return;
    // Looks for the first grid higher than the new one. With elevations 2, 5, 5 and 8, a new 5
    // gets index 3: after its equals and before the 8.
    size_t at = 0;
    while (at < grids_.size() && grids_[at].headY <= y_) ++at;
    Cpp_Geogrid g;
    const int facing = face_ == 0 ? 1 : 2;
    g.SetDefinition(y_, length_, type_, facing);
    // The third value is the far end of the grid, which runs into the slope from its face. With x
    // = 10 and length 4 it is 14 on a left face and 6 on a right one.
    g.SetGeometry(x, y_, facing == 2 ? x - length_ : x + length_);
    grids_.insert(grids_.begin() + static_cast<std::ptrdiff_t>(at), g);
    // Inserting and selecting rows can signal a selection change. Without the flag, Chosen would
    // write the fields into the grid at the old selected_, which may now be another one.
    choosing_ = true;
    // The first row replaces the empty text; a grid above all others goes last.
    if (at + 1 == grids_.size())
        PointList()->AddRowValues(Row(g));
    else
        PointList()->InsertRowValues(static_cast<int>(at), Row(g));
    PointList()->SetCurSel(static_cast<int>(at));
    choosing_ = false;
    // From here the fields belong to the new grid, and choosing another row stores later edits in
    // it.
    selected_ = static_cast<int>(at);
    xFace_ = x;
    dx_.ToWidgets();
    PointList()->UpdateButtons();
}

// Stores the fields in the grid being left, then loads the one chosen. The window has no button
// for changing a grid, so moving to another row is what keeps an edit.
void IndividualGeogridsDialog::Chosen() {
    if (choosing_) return;
    CmListBox* list = PointList();
    const int row = list->CurSel();
    if (selected_ >= 0 && selected_ < static_cast<int>(grids_.size()) && row != selected_) {
        // The edited fields go into the grid that was selected, on the face found again.
        if (!dx_.FromWidgets()) return;
        double x = 0.0;
        if (!ValueInRange(lengthEdit_, length_, e_ValueRange::Positive, kGeogridLengthField) ||
            !FaceX(y_, x)) {
            // A refused length or elevation moves the selection back to the grid it belongs to,
            // with the typed text still there to correct. The flag stops this step from calling
            // the method again.
            choosing_ = true;
            list->SetCurSel(selected_);
            choosing_ = false;
            return;
        }
        Cpp_Geogrid& g = grids_[static_cast<size_t>(selected_)];
        const int facing = face_ == 0 ? 1 : 2;
        g.SetDefinition(y_, length_, type_, facing);
        g.SetGeometry(x, y_, facing == 2 ? x - length_ : x + length_);
        choosing_ = true;
        list->ReplaceRowValues(selected_, Row(g));
        // The row the user chose is selected again after the replacement, still under the flag, so
        // the list agrees with the row loaded next.
        list->SetCurSel(row);
        choosing_ = false;
    }
    // With nothing selected row is negative, and the fields keep what they show.
    if (row >= 0 && row < static_cast<int>(grids_.size())) {
        Load(row);
        dx_.ToWidgets();
    }
    list->UpdateButtons();
}

void IndividualGeogridsDialog::Delete() {
    CmListBox* list = PointList();
    const int row = list->CurSel();
    if (row < 0 || row >= static_cast<int>(grids_.size())) return;
    // The last grid goes through DeleteAll, which also clears the fields and brings up the empty
    // text; the code below needs at least one grid left to select.
    if (grids_.size() == 1) {
        DeleteAll();
        return;
    }
    grids_.erase(grids_.begin() + row);
    // The fields still hold the deleted grid's values, so they are detached before the list
    // changes.
    selected_ = -1;
    choosing_ = true;
    list->DeleteSelectedRow();
    // The grid that moved up into the gap is selected, or the new last one. Of four grids,
    // deleting row 1 selects row 1 again, while deleting row 3 selects row 2.
    const int now =
        row < static_cast<int>(grids_.size()) ? row : static_cast<int>(grids_.size()) - 1;
    list->SetCurSel(now);
    choosing_ = false;
    // Chosen was held off by the flag, so the fields are loaded here.
    Load(now);
    dx_.ToWidgets();
    list->UpdateButtons();
}

void IndividualGeogridsDialog::DeleteAll() {
    grids_.clear();
    ClearFields();
    // Replacing the rows by the empty text may change the selection, which must not reach Chosen.
    choosing_ = true;
    PointList()->ShowEmptyText(true);
    choosing_ = false;
    dx_.ToWidgets();
    PointList()->UpdateButtons();
}

}  // namespace dialogs
