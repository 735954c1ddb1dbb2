/*
 * Shows one kind of interpolation points in an editable grid, with the import box above it, and
 * reads both back into a record on OK. The constructor copies everything but the points, which the
 * grid fetches from the caller's table through a callback. accept() validates and collects into a
 * local record that replaces table_ only when all checks pass, and Run then moves that record to
 * the caller. The title suffix and value decimals are also used by the list version of the dialog.
 */
#include "dialogs/interpolation_grid_dialog.h"

#include "core/file_io.h"
#include "core/message_boxes.h"
#include "core/output_settings.h"
#include "core/preferences.h"
#include "dialogs/dialog_title.h"
#include "dialogs/interpolation_import_box.h"
#include "dialogs/table_grid.h"
#include "gridctrl/grid_ctrl_kdx.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace dialogs {

namespace {

constexpr int kLeastRows = 51;  // the heading and 50 data rows
constexpr int kAutomaticRows = 10;

}  // namespace

const char* InterpolationKindSuffix(int kind) {
    switch (kind) {
    case 1: return " - Pressure Values";
    case 2: return " - Pore Pressure Coefficients (r-sub-u)";
    case 3: return " - Shear Strength Values";
    case 5: return " - c/p Values";
    default: return "";
    }
}

const char* ValueTitle(int kind) {
    switch (kind) {
    case 1: return "Pressure";
    case 2: return "(r-sub-u)";
    case 3: return "Strength";
    case 5: return "c/p";
    default: return "Value";
    }
}

namespace {

const char* KindSuffix(int kind) { return InterpolationKindSuffix(kind); }

}  // namespace

// Kinds 2 and 5 have decimals of their own in the output settings; the others, pressures and
// strengths included, use the stress decimals.
int InterpolationValueDecimals(int kind) {
    switch (kind) {
    case 2: return CurrentOutputSettings().rSubUDecimals;
    case 5: return CurrentOutputSettings().cpRatioDecimals;
    default: return Cpp_KlivenSettings::StressDecimals();
    }
}

namespace {

int ValueDecimals(int kind) { return InterpolationValueDecimals(kind); }

// The source number counts for pressures only; for any other kind it is ignored and the data show
// as typed input.
std::string SourceText(int kind, int source) {
    if (kind != 1) return "KLIVEN4 Input";
    switch (source) {
    case 0: return "KLIVEN4 Input";
    case 1: return "Import File";
    case 2: return "SEEP2D";
    case 3: return "SEEPW";
    default: return "?????";
    }
}

}  // namespace

// points_ is bound to the caller's vector while table_ takes the remaining fields one by one, so a
// large point list is not copied just to be shown. A field added to the record must be added here
// too, or it is lost on OK.
InterpolationTableDialog::InterpolationTableDialog(const s_InterpolationTable& table,
                                                   QWidget* parent)
    : QDialog(parent), points_(table.points) {
    table_.kind = table.kind;
    table_.stage = table.stage;
    table_.source = table.source;
    table_.import = table.import;
    table_.read = table.read;
    table_.fileName = table.fileName;
    setObjectName("interpolationGridDialog");
    setWindowTitle(QString("Interpolation Data") + KindSuffix(table_.kind));
    AppendStageToTitle(this, table_.stage);
    auto* layout = new QVBoxLayout(this);

    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(new QLabel("Source of data:", this));
    auto* source =
        new QLineEdit(QString::fromStdString(SourceText(table_.kind, table_.source)), this);
    source->setObjectName("source");
    source->setReadOnly(true);
    sourceRow->addWidget(source);
    layout->addLayout(sourceRow);

    importBox_ = new InterpolationImportBox(
        table_, {"Browse...", "Read data into preprocessor", true, true}, this);
    layout->addWidget(importBox_);
    // Sets grid_, so it has to come before the SetupTable call; the stretch of 1 gives the table
    // the spare height.
    layout->addWidget(MakeTableWidget(this, grid_), 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 640);

    const std::string coordinate = CoordinateFormat();
    const int count = static_cast<int>(points_.size());
    // The row count includes the heading: 20 points give max(21, 51) = 51 rows, 200 points give
    // 201.
    grid_->SetupTable(5, std::max(count + 1, kLeastRows), false,
                      {"Point", "X", "Y", ValueTitle(table_.kind), "Material"}, "Point", {},
                      {{},
                       DoubleColumn(coordinate),
                       DoubleColumn(coordinate),
                       DoubleColumn(FixedFormat(ValueDecimals(table_.kind))),
                       {gridctrl::kIntegerColumn, false, "%1d"}},
                      0, 100, -1, kAutomaticRows);
    // The rows are read from the points as they are shown and read back.
    grid_->SetTableValues(count, [&points = points_](int i, gridctrl::TableRow& row) {
        const InterpolationPtType& p = points[static_cast<std::size_t>(i)];
        // The Point column is not part of the row, so index 0 is X and index 3 the material;
        // accept() reads the cells back in the same order.
        row[0].number = p.x;
        row[1].number = p.y;
        row[2].number = p.value;
        row[3].integer = p.material;
    });
}

// Each failed check returns without calling QDialog::accept, so the window stays open with table_
// as it was.
void InterpolationTableDialog::accept() {
    // Everything but the points, which come from the table: read also with a file to import
    // from, so that what was typed there reaches the points' owner, which tells it from the
    // points shown and decides whether the file keeps them.
    s_InterpolationTable read = table_;
    read.points.clear();
    importBox_->Store(read);
    const bool importing =
        std::any_of(read.import.begin(), read.import.end(), [](bool b) { return b; });
    // Three points at least make a triangle; the file brings the points it has.
    const int least = importing ? -1 : 3;
    int last = 0;
    if (!grid_->ValidateTable(&last)) return;
    // A table without data skips the minimum of three points and is accepted with an empty point
    // list, whether or not a file is to be imported.
    if (last > 0) {
        if (!grid_->ValidateTableData(&last, least, -1)) return;
        const bool ok =
            grid_->ReadTableValues(least, -1, [&](int lastData, const gridctrl::TableRow* r) {
                // A call without a row only announces the number of rows, which is used to
                // reserve; the calls with a row deliver the points.
                if (!r)
                    read.points.reserve(static_cast<std::size_t>(lastData));
                else
                    read.points.push_back(
                        {(*r)[0].number, (*r)[1].number, (*r)[2].number, (*r)[3].integer});
            });
        if (!ok) return;
    }
    table_ = std::move(read);
    QDialog::accept();
}

// The caller's table is replaced only after exec has returned, because the grid reads its points
// while the window is open. After a cancel it is left untouched.
bool QtInterpolationGrid::Run(s_InterpolationTable& table) {
    InterpolationTableDialog dialog(table, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    table = dialog.TakeTable();
    return true;
}

}  // namespace dialogs
