/*
 * Edits a copy of a noncircular search record: a grid of points and three shift parameters. The
 * constructor binds the parameter fields to the copy, sets up the grid and loads both;
 * OnOptionChanged then keeps each direction cell in step with the constraint chosen in its row.
 * accept reads the fields first and the grid second, and rebuilds the points only once both have
 * passed. Run writes the caller's record after OK alone, so a cancelled edit leaves it as it was.
 */
#include "dialogs/noncircular_search_dialog.h"

#include "core/preferences.h"
#include "core/text_formats.h"
#include "dialogs/field_text.h"
#include "dialogs/table_grid.h"
#include "gridctrl/grid_ctrl_kdx.h"
#include "gridctrl/grid_ctrl_widget.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

namespace {

// The values are the positions in kConstraintTexts and the integers kept in the option column, so
// the two orders have to change together.
enum e_Constraint { kDirectionComputed = 0, kDirectionSpecified = 1, kFixed = 2 };
// Grid columns count the point number as column 0, while the value rows leave it out: grid column
// 3 is rows[i][2] and column 4 is rows[i][3].
constexpr int kDirectionColumn = 3;
constexpr int kConstraintColumn = 4;

// Fixed is tested first: for a point that can't move, the computed flag doesn't matter.
int ConstraintOf(const Cpp_NoncircularShearSurfacePoint& p) {
    if (!p.IsMoveable()) return kFixed;
    return p.IsShiftDirectionComputed() ? kDirectionComputed : kDirectionSpecified;
}

}  // namespace

const char* const CmAnalCompSearchNoncGridInput::kConstraintTexts[3] = {
    "Point is moveable - direction computed     ", "Point is moveable - direction specified     ",
    "Point is fixed     "};

CmAnalCompSearchNoncGridInput::CmAnalCompSearchNoncGridInput(const s_NoncircularSearchType& record,
                                                             QWidget* parent)
    : QDialog(parent), record_(record), dx_(this) {
    setObjectName("noncircularSearchDialog");
    setWindowTitle("Search with Noncircular Slip Surface");
    auto* layout = new QVBoxLayout(this);
    table_ = new gridctrl::GridCtrlWidget(this, std::make_unique<gridctrl::CGridCtrlKDX>());
    table_->setObjectName("points");
    table_->setMinimumSize(620, 260);
    layout->addWidget(table_);

    auto* lower = new QHBoxLayout;
    auto* shift = new QGroupBox("Shift parameters", this);
    auto* form = new QFormLayout(shift);
    // Adds one labelled field, with a length unit if asked, and binds it to a value of record_. It
    // returns the field so that a range rule can be attached.
    auto edit = [&](const char* name, const char* label, double& value, bool length) {
        auto* e = new QLineEdit(shift);
        e->setObjectName(name);
        if (length)
            form->addRow(label, FieldWithUnit(e, Quantity::Length));
        else
            form->addRow(label, e);
        dx_.Number(e, value);
        return e;
    };
    edit("initialShift", "Initial distance for shifting points:", record_.initialShift, true);
    edit("finalShift", "Final distance for shifting points:", record_.finalShift, true);
    QLineEdit* steepness = edit(
        "maximumSteepness", "Maximum steepness at toe (degrees):", record_.maximumSteepness, false);
    dx_.InRange(steepness, record_.maximumSteepness, e_ValueRange::AngleBelow90,
                "Maximum steepness at toe (degrees)");
    lower->addWidget(shift);
    auto* right = new QVBoxLayout;
    // The options of the search have no window of their own.
    auto* options = new QPushButton("Options...", this);
    options->setObjectName("options");
    options->setEnabled(false);
    right->addWidget(options);
    right->addStretch();
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    right->addWidget(buttons);
    lower->addLayout(right);
    layout->addLayout(lower);

    std::string coordinates, angles;
    Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::CoordinateDecimals(), coordinates);
    Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::AngleDecimals(), angles);
    const int count = static_cast<int>(record_.points.size());
    // The row count includes the heading: 6 points get 7 rows, and an empty record gets 11,
    // leaving 10 rows to fill in.
    Table().SetupTable(
        5, count == 0 ? 11 : count + 1, false,
        {"Point", TitleWithUnit("      X      ", Quantity::Length),
         TitleWithUnit("      Y      ", Quantity::Length), " Shift Direction \n(degrees)",
         "Shift Constraint"},
        "Point",
        gridctrl::CGridComboColumn(kConstraintColumn,
                                   {kConstraintTexts[0], kConstraintTexts[1], kConstraintTexts[2]}),
        {{},
         {gridctrl::kDoubleColumn, false, coordinates},
         {gridctrl::kDoubleColumn, false, coordinates},
         {gridctrl::kDoubleColumn, true, angles},
         {gridctrl::kOptionColumn, false, ""}},
        0, 75, kDirectionColumn, 5);
    // Makes the dialog the receiver of OnOptionChanged for this grid.
    Table().SetOwner(this);
    LoadPointsIntoGrid();
}

gridctrl::CGridCtrlKDX& CmAnalCompSearchNoncGridInput::Table() {
    // The cast holds because the constructor gave the widget a CGridCtrlKDX.
    return static_cast<gridctrl::CGridCtrlKDX&>(table_->Grid());
}

void CmAnalCompSearchNoncGridInput::LoadPointsIntoGrid() {
    gridctrl::TableValues rows(record_.points.size());
    for (std::size_t i = 0; i < record_.points.size(); ++i) {
        const Cpp_NoncircularShearSurfacePoint& p = record_.points[i];
        const int constraint = ConstraintOf(p);
        rows[i][0].number = p.X();
        rows[i][1].number = p.Y();
        // The angle counts only for a specified direction; the other constraints show 0.
        rows[i][2].number = constraint == kDirectionSpecified ? p.GetShiftAngleDegrees() : 0.0;
        rows[i][3].integer = constraint;
    }
    Table().SetTableValues(rows);
    dx_.ToWidgets();
    // Row 0 is the heading, so row 1 belongs to points[0]. Blank rows past the last point get a
    // locked direction cell until a specified direction is chosen there.
    for (int row = 1; row < Table().GetRowCount(); ++row) {
        const std::size_t i = static_cast<std::size_t>(row - 1);
        const bool specified =
            i < record_.points.size() && ConstraintOf(record_.points[i]) == kDirectionSpecified;
        Table().SetCellEditable(row, kDirectionColumn, specified);
    }
}

int CmAnalCompSearchNoncGridInput::OnOptionChanged(gridctrl::CCellID cell, int index) {
    // Choices in the heading row or in another column leave the direction cell alone.
    if (cell.col == kConstraintColumn && cell.row > 0)
        Table().SetCellEditable(cell.row, kDirectionColumn, index == kDirectionSpecified);
    return 0;
}

void CmAnalCompSearchNoncGridInput::accept() {
    if (!dx_.FromWidgets()) return;
    int lastRow = 0;
    // The 2 is the least number of points; too few, or a bad entry, leaves the dialog open.
    if (!Table().ValidateTableData(&lastRow, 2, -1)) return;
    gridctrl::TableValues rows;
    if (!Table().GetTableValues(rows, 2, -1)) return;
    // Cleared only after the whole table has been read, so a refusal above keeps the old points.
    record_.points.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int constraint = rows[i][3].integer;
        const double angle = constraint == kDirectionSpecified ? rows[i][2].number : 0.0;
        // Points are renumbered from 1 in row order. A fixed point is stored as not moveable with
        // angle 0, which ConstraintOf turns back into kFixed on the next load.
        record_.points.emplace_back(static_cast<int>(i) + 1, rows[i][0].number, rows[i][1].number,
                                    angle, constraint != kFixed, constraint == kDirectionComputed);
    }
    QDialog::accept();
}

// The caller's record is assigned only on acceptance; false means it is untouched.
bool QtNoncircularSearchDialog::Run(s_NoncircularSearchType& record) {
    CmAnalCompSearchNoncGridInput dialog(record, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    record = dialog.Record();
    return true;
}

}  // namespace dialogs
