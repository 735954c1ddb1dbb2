/*
 * Lets the user choose what is displayed, on a sheet of three tabbed pages. Run gives the caller's
 * data to a DisplaySheetDialog, which works on its own copy. The page builders call Add to tie a
 * check box to a flag in that copy, and record the tie in bindings_, which the Set All and Clear
 * All buttons, Box and accept walk later. OK writes the boxes into the copy and Run hands it back;
 * Cancel leaves the caller's data as it was. EditDesignations opens a second dialog, a list of
 * materials with a flag each, and stores its result in the same copy.
 */
#include "dialogs/display_sheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dialogs {

namespace {

// EditDesignations picks the data rows whose first member has this value, both when it fills its
// list and when it stores the answer.
constexpr int kStrengthKind = 3;

// The accepted signal reaches the virtual accept, so a dialog that overrides it, as
// DisplaySheetDialog does, has its own version run on OK.
QDialogButtonBox* SheetOkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Push buttons in a dialog are auto-default unless told otherwise, and would take over the Enter
// key from OK while they have the focus.
QPushButton* PlainButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// ---- "Select Interpolation Data Sets for Display"

InterpolationDisplayDialog::InterpolationDisplayDialog(std::vector<int> materials,
                                                       std::vector<bool> flags, QWidget* parent)
    : QDialog(parent), materials_(std::move(materials)), flags_(std::move(flags)) {
    setObjectName("interpolationDisplayDialog");
    setWindowTitle("Select Interpolation Data Sets for Display");
    auto* layout = new QVBoxLayout(this);
    list_ = new QTreeWidget(this);
    list_->setColumnCount(2);
    list_->setHeaderLabels({"Material Number", "Display"});
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row i of the list stands for element i of both materials_ and flags_, so flags_ must be at
    // least as long as materials_ and the list must stay unsorted.
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        list_->addTopLevelItem(new QTreeWidgetItem(list_));
        ShowRow(static_cast<int>(i));
    }
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(list_);
    display_ = new QCheckBox("Display selection", this);
    // The emptiness test comes first because flags_[0] does not exist when there are no materials.
    display_->setChecked(!flags_.empty() && flags_[0]);
    setAll_ = PlainButton("Set All", this);
    clearAll_ = PlainButton("Clear All", this);
    auto* row = new QHBoxLayout;
    row->addWidget(display_);
    row->addStretch();
    row->addWidget(setAll_);
    row->addWidget(clearAll_);
    layout->addLayout(row);
    layout->addWidget(SheetOkCancel(this));

    // Moving to another row shows that row's flag. setChecked does not emit clicked, so this
    // cannot write back through the handler below.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const int r = item ? list_->indexOfTopLevelItem(item) : -1;
        if (r >= 0) display_->setChecked(flags_[r]);
    });
    // A click counts for a row that is both current and selected; with no such row r is -1 and the
    // flags stay as they are.
    connect(display_, &QCheckBox::clicked, this, [this](bool on) {
        QTreeWidgetItem* item = list_->currentItem();
        const int r = item && item->isSelected() ? list_->indexOfTopLevelItem(item) : -1;
        if (r < 0 || flags_[r] == on) return;
        flags_[r] = on;
        ShowRow(r);
    });
    // The two connections below copy this lambda, since they outlive the constructor in which it
    // is a local.
    auto setEvery = [this](bool on) {
        for (std::size_t i = 0; i < flags_.size(); ++i) {
            flags_[i] = on;
            ShowRow(static_cast<int>(i));
        }
    };
    connect(setAll_, &QPushButton::clicked, this, [setEvery] { setEvery(true); });
    connect(clearAll_, &QPushButton::clicked, this, [setEvery] { setEvery(false); });
}

void InterpolationDisplayDialog::ShowRow(int row) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    item->setText(0, QString::number(materials_[row]));
    item->setText(1, flags_[row] ? "YES" : "NO");
}

// ---- "Display Selections"

DisplaySheetDialog::DisplaySheetDialog(const s_DisplaySheetData& data, QWidget* parent)
    : QDialog(parent), data_(data) {
    // bindings_ will hold pointers into data_.flags and data_.construction, so data_ has to be a
    // member that lives as long as the boxes, not the caller's object.
    setObjectName("displaySheet");
    setWindowTitle("Display Selections");
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    // The three pages must be built before the loop at the end that links boxes sharing a flag,
    // because that loop sees just the bindings already added.
    pages_->addTab(MakeInputGeometryPage(), "Input Geometry");
    pages_->addTab(MakeInterpolationPage(), "Interpolation Data");
    pages_->addTab(MakeAnalysisPage(), "Analysis/Computation Data");
    layout->addWidget(pages_);
    layout->addWidget(SheetOkCancel(this));

    // Boxes that stand for one flag (the contours and the triangles of a stage, shown in each
    // interpolation group) move together.
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        for (std::size_t j = 0; j < bindings_.size(); ++j)
            if (i != j && bindings_[i].flag != nullptr && bindings_[i].flag == bindings_[j].flag)
                connect(bindings_[i].box, &QCheckBox::toggled, bindings_[j].box,
                        &QCheckBox::setChecked);
}

// The group needs its layout before this is called, as the box is added to it. A null flag gives a
// box that starts clear and that accept skips; setAll false keeps the box out of reach of the
// page's Set All and Clear All buttons.
QCheckBox* DisplaySheetDialog::Add(int page, QWidget* group, const QString& groupTitle,
                                   const QString& label, bool* flag, bool setAll) {
    auto* box = new QCheckBox(label, group);
    box->setChecked(flag && *flag);
    group->layout()->addWidget(box);
    bindings_.push_back({page, groupTitle, label, box, flag, setAll});
    return box;
}

// The group title is part of the key because labels such as "Points" occur in several groups of
// one page. The match is exact, and null means that there is no such box.
QCheckBox* DisplaySheetDialog::Box(int page, const QString& group, const QString& label) const {
    for (const Binding& b : bindings_)
        if (b.page == page && b.group == group && b.label == label) return b.box;
    return nullptr;
}

// The row is made without a parent; the page's layout adopts it when the caller adds it there.
QWidget* DisplaySheetDialog::PageButtons(int page) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    setAll_[page] = PlainButton("Set All", row);
    clearAll_[page] = PlainButton("Clear All", row);
    layout->addWidget(setAll_[page]);
    layout->addWidget(clearAll_[page]);
    // The first pass connects Set All and the second Clear All. The handler walks bindings_ when
    // clicked, not now, so the order in which boxes and buttons are made does not matter.
    for (bool on : {true, false}) {
        connect(on ? setAll_[page] : clearAll_[page], &QPushButton::clicked, this,
                [this, page, on] {
                    for (const Binding& b : bindings_)
                        if (b.page == page && b.setAll) b.box->setChecked(on);
                });
    }
    return row;
}

QWidget* DisplaySheetDialog::MakeInputGeometryPage() {
    s_DisplayFlagsType& f = data_.flags;
    s_ConstructionDisplayType& c = data_.construction;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Makes a titled box in one grid cell and gives it the vertical layout that Add relies on.
    auto group = [&](const QString& title, int row, int column) {
        auto* box = new QGroupBox(title, page);
        new QVBoxLayout(box);
        grid->addWidget(box, row, column);
        return box;
    };
    const int P = 0;
    QGroupBox* g = group("Profile Lines", 0, 0);
    Add(P, g, g->title(), "Profile lines", &f.profileLines);
    Add(P, g, g->title(), "Profile line numbers", &f.profileNumbers);
    Add(P, g, g->title(), "Profile points", &f.profilePoints);
    Add(P, g, g->title(), "Material numbers", &f.materialNumbers);
    // Passing false leaves the coordinates out of Set All and Clear All, here and in the groups
    // below, so they change by their own box alone.
    Add(P, g, g->title(), "Profile point coordinates", &f.profileCoordinates, false);
    for (int s = 0; s < 2; ++s) {
        // The grid column is 1 + s because the profile lines hold column 0: stage 1 (s = 0) goes
        // to column 1 and stage 2 to column 2.
        g = group(QString("Piezometric Line - Stage %1").arg(s + 1), 0, 1 + s);
        Add(P, g, g->title(), "Lines", &f.piezometricLines[s]);
        Add(P, g, g->title(), "Numbers", &f.piezometricNumbers[s]);
        Add(P, g, g->title(), "Points", &f.piezometricPoints[s]);
        Add(P, g, g->title(), "Point coordinates", &f.piezometricCoordinates[s], false);
    }
    for (int s = 0; s < 2; ++s) {
        g = group(QString("Distributed Loads - Stage %1").arg(s + 1), 1, s);
        Add(P, g, g->title(), "Points", &f.loadPoints[s]);
        Add(P, g, g->title(), "Normal (Perpendicular) Stress", &f.loadDiagram[s]);
        Add(P, g, g->title(), "Shear (Tangential) Stress", &f.loadShear[s]);
        Add(P, g, g->title(), "Point coordinates", &f.loadCoordinates[s], false);
    }
    g = group("Line Loads", 1, 2);
    Add(P, g, g->title(), "Line loads - Stage 1", &f.lineLoads[0]);
    Add(P, g, g->title(), "Line loads - Stage 2", &f.lineLoads[1]);
    g = group("Slope Geometry", 2, 0);
    Add(P, g, g->title(), "Slope line", &f.slopeLine);
    Add(P, g, g->title(), "Slope points", &f.slopePoints);
    g = group("Reinforcement", 2, 1);
    Add(P, g, g->title(), "Longitudinal reinforcement force", &f.reinforcement[0]);
    Add(P, g, g->title(), "Transverse reinforcement force", &f.reinforcement[1]);
    Add(P, g, g->title(), "Reinforcement lines", &f.reinforcement[2]);
    Add(P, g, g->title(), "Reinforcement points", &f.reinforcement[3]);
    // No data flag stands behind it yet: shown, and kept only while the sheet is open.
    Add(P, g, g->title(), "Reinforcement point coordinates", nullptr, false);
    g = group("Construction Lines", 2, 2);
    Add(P, g, g->title(), "Construction lines", &c.lines);
    Add(P, g, g->title(), "Construction points", &c.points);
    Add(P, g, g->title(), "Construction circles", &c.circles);
    grid->addWidget(PageButtons(P), 3, 0, 1, 3);
    return page;
}

QWidget* DisplaySheetDialog::MakeInterpolationPage() {
    s_DisplayFlagsType& f = data_.flags;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const int P = 1;
    // Here points refers to the first of a kind's two flags, one per stage, and is indexed with s
    // below.
    struct Kind {
        const char* title;
        bool* points;
    };
    // Stages run across the columns and kinds down the rows, so k = 2 with s = 0 is the strength
    // group of stage 1, at row 2, column 0.
    for (int s = 0; s < 2; ++s) {
        const Kind kinds[] = {{"Pressure Values", f.pressurePoints},
                              {"R-sub-u Values", f.ruPoints},
                              {"Undrained Shear Strength Values", f.strengthPoints}};
        for (int k = 0; k < 3; ++k) {
            auto* box =
                new QGroupBox(QString("%1 - Stage %2").arg(kinds[k].title).arg(s + 1), page);
            auto* column = new QVBoxLayout(box);
            Add(P, box, box->title(), "Points", &kinds[k].points[s]);
            // Contours and triangles have one flag per stage, not per kind, so three boxes are
            // bound to contours[0]. The constructor links them: ticking one ticks the other two,
            // and it ends there because toggled is emitted only on a real change.
            Add(P, box, box->title(), "Contours", &f.contours[s]);
            Add(P, box, box->title(), "Triangles", &f.triangles[s]);
            // The strength group alone has the material choice. Its radio buttons do not go
            // through Add, so accept reads them separately and the page's Set All leaves them
            // alone.
            if (k == 2) {
                allMaterials_[s] = new QRadioButton("Settings apply to all", box);
                designated_[s] = new QRadioButton("Settings apply to designated materials", box);
                auto* radios = new QButtonGroup(box);
                radios->addButton(allMaterials_[s], 0);
                radios->addButton(designated_[s], 1);
                (f.designatedMaterials[s] ? designated_[s] : allMaterials_[s])->setChecked(true);
                designate_[s] = PlainButton("Designate", box);
                column->addWidget(allMaterials_[s]);
                column->addWidget(designated_[s]);
                column->addWidget(designate_[s], 0, Qt::AlignLeft);
            }
            grid->addWidget(box, k, s);
        }
    }
    // This has to follow the loop, which creates the button.
    connect(designate_[0], &QPushButton::clicked, this, [this] { EditDesignations(); });
    // The designated materials are those of stage 1; stage 2 has none of its own to list.
    designate_[1]->setEnabled(false);
    grid->addWidget(PageButtons(P), 3, 0, 1, 2);
    return page;
}

QWidget* DisplaySheetDialog::MakeAnalysisPage() {
    s_DisplayFlagsType& f = data_.flags;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* g = new QGroupBox("Analysis/Computation", page);
    new QVBoxLayout(g);
    const int P = 2;
    const QString t = g->title();
    Add(P, g, t, "Circle center point", &f.initialCentre);
    Add(P, g, t, "Slip surface lines", &f.analysis1);
    Add(P, g, t, "Slip surface points", &f.analysis2);
    // No data flag stands behind it yet: shown, and kept only while the sheet is open.
    Add(P, g, t, "Radius definition information", nullptr);
    Add(P, g, t, "Search grid", &f.searchGrid);
    // The indexes run against the order of the boxes: the water box uses element 1 and the crack
    // box below it element 0.
    Add(P, g, t, "Crack water information", &f.slopeGeometry[1]);
    Add(P, g, t, "Crack information", &f.slopeGeometry[0]);
    Add(P, g, t, "Constraints for shifting noncircular slip surface points",
        &f.noncircularSearchPoints, false);
    layout->addWidget(g);
    layout->addStretch();
    layout->addWidget(PageButtons(P));
    return page;
}

// Both loops use the same test and the same order, so the answers match up by position. With rows
// of kinds 1, 3, 2, 3 the list has two entries; flag 0 returns to the second row and flag 1 to the
// fourth.
void DisplaySheetDialog::EditDesignations() {
    std::vector<int> materials;
    std::vector<bool> flags;
    for (const InterpolationDisplayType& r : data_.rows)
        if (r.first == kStrengthKind) materials.push_back(r.second), flags.push_back(r.display);
    InterpolationDisplayDialog dialog(materials, flags, this);
    // Cancel leaves the rows untouched. An accepted change goes into the sheet's copy at once, but
    // reaches the caller only if the sheet itself is closed with OK.
    if (dialog.exec() != QDialog::Accepted) return;
    std::size_t i = 0;
    for (InterpolationDisplayType& r : data_.rows)
        if (r.first == kStrengthKind) r.display = dialog.Flags()[i++];
}

// The flags are written here and not while the user clicks. Boxes that share a flag write it
// several times, with the same value because they are linked. The copy must be complete before the
// base class ends the dialog, since Run reads it next.
void DisplaySheetDialog::accept() {
    for (const Binding& b : bindings_)
        if (b.flag) *b.flag = b.box->isChecked();
    for (int s = 0; s < 2; ++s) data_.flags.designatedMaterials[s] = designated_[s]->isChecked();
    QDialog::accept();
}

// True means OK was pressed and data was replaced; on false data is unchanged, so a caller can
// skip its update.
bool QtDisplaySheet::Run(s_DisplaySheetData& data) {
    DisplaySheetDialog dialog(data, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    data = dialog.Data();
    return true;
}

}  // namespace dialogs
