/*
 * Shows one modal dialog in three variants that works out overburden pressure, pore water pressure
 * or vertical effective stress at a typed point. The constructor builds just the controls its kind
 * needs and binds the inputs to members through dx_; later code tests the pointers of controls
 * that a kind may lack. Compute reads the inputs back into those members, passes them to
 * ComputePointStresses and spreads the result over the labels and the log. The log follows its
 * check box and is closed when the dialog ends, however it ends.
 */
#include "dialogs/point_stress_dialogs.h"

#include "core/unit_words.h"

#include "core/preferences.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace dialogs {

namespace {

// The empty title is reached only by a value outside the three kinds.
const char* Caption(PointStressDialog::Kind kind) {
    switch (kind) {
    case PointStressDialog::EffectiveStress: return "Vertical Effective Stress Computation";
    case PointStressDialog::Overburden: return "Overburden Pressure Computation";
    case PointStressDialog::PoreWater: return "Pore Water Pressure Computation";
    }
    return "";
}

// The lines kept for the pore-pressure information: two sentences, the second wrapped once.
constexpr int kInformationLines = 4;

// The parent owns the edit, so no caller deletes it.
QLineEdit* StressEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

}  // namespace

// Each section registers its bindings with dx_ as it creates its controls; the start values reach
// the controls together in ToWidgets near the end, so a new bound control must be registered
// before that call.
PointStressDialog::PointStressDialog(Kind kind, const Cpp_Kliven4DataSet& dataSet, double x,
                                     double y, QWidget* parent)
    : QDialog(parent), kind_(kind), dataSet_(dataSet), dx_(this), x_(x), y_(y) {
    setObjectName("pointStressDialog");
    setWindowTitle(Caption(kind));
    // EffectiveStress gets both the pore section and the log, Overburden the log alone, PoreWater
    // the pore section alone.
    const bool pore = kind != Overburden;
    const bool logged = kind != PoreWater;
    // A default-constructed set of texts fills the result labels until the first computation.
    const s_PointStressTexts start;
    auto* layout = new QVBoxLayout(this);

    auto* point = new QGroupBox(kind == EffectiveStress ? "Point" : "Computations", this);
    auto* pointLayout = new QFormLayout(point);
    xEdit_ = StressEdit(point, "x");
    auto* yEdit = StressEdit(point, "y");
    // Coordinates and results with the unit words of the current unit system.
    auto withUnit = [](QWidget* parent, QWidget* field, const char* name, Quantity quantity) {
        // The row has no parent yet; the layout it is added to takes it over. The unit label's
        // object name derives from the field's, so "x" gives "xUnit".
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        auto* unit = new QLabel(QString::fromStdString(UnitName(quantity)), parent);
        unit->setObjectName(QString(name) + "Unit");
        row->addWidget(unit);
        return row;
    };
    pointLayout->addRow("X:", withUnit(point, xEdit_, "x", Quantity::Length));
    pointLayout->addRow("Y:", withUnit(point, yEdit, "y", Quantity::Length));
    layout->addWidget(point);
    dx_.Number(xEdit_, x_);
    dx_.Number(yEdit, y_);

    if (pore) {
        auto* group =
            new QGroupBox(kind == EffectiveStress ? "For pore water pressures" : "Material", this);
        auto* grid = new QGridLayout(group);
        auto* find = new QRadioButton("Find profile line and material", group);
        find->setObjectName("findLineAndMaterial");
        auto* byLine = new QRadioButton("Use profile line number:", group);
        byLine->setObjectName("useProfileLine");
        auto* byMaterial = new QRadioButton("Use material number:", group);
        byMaterial->setObjectName("useMaterial");
        lineEdit_ = StressEdit(group, "profileLineNumber");
        materialEdit_ = StressEdit(group, "materialNumber");
        grid->addWidget(find, 0, 0, 1, 2);
        grid->addWidget(byLine, 1, 0);
        grid->addWidget(lineEdit_, 1, 1);
        grid->addWidget(byMaterial, 2, 0);
        grid->addWidget(materialEdit_, 2, 1);
        decimals_ = new QSpinBox(group);
        decimals_->setObjectName("decimals");
        decimals_->setRange(0, 15);
        // Starts from the stored setting, clamped. The box is not bound through dx_, so Compute
        // reads its value directly.
        decimals_->setValue(ClampDecimals(Cpp_KlivenSettings::StressDecimals()));
        grid->addWidget(new QLabel(kind == EffectiveStress ? "Number of decimal places:"
                                                           : "Number of decimals:",
                                   group),
                        3, 0);
        grid->addWidget(decimals_, 3, 1);
        layout->addWidget(group);
        // The position in this list is the value of mode_: 0 find, 1 profile line, 2 material. The
        // order must agree with UseProfileLine, UseMaterial and what ComputePointStresses expects.
        modes_ = {find, byLine, byMaterial};
        dx_.Radio(modes_, mode_);
        dx_.Integer(lineEdit_, lineNumber_);
        dx_.Integer(materialEdit_, materialNumber_);
        for (QAbstractButton* b : modes_)
            connect(b, &QAbstractButton::clicked, this, [this] {
                // Updates mode_ at once, since dx_ reads the controls back only in Compute and the
                // edits must follow the click now. Clicking the material button stops at index 2,
                // so mode_ becomes 2.
                for (size_t i = 0; i < modes_.size(); ++i)
                    if (modes_[i]->isChecked()) mode_ = static_cast<int>(i);
                ApplyModeRule();
            });
    }

    auto* results = new QGroupBox("Results", this);
    auto* resultsLayout = new QVBoxLayout(results);
    auto addResult = [&](const char* name, const std::string& text,
                         std::optional<Quantity> quantity) {
        auto* label = new QLabel(QString::fromStdString(text), results);
        label->setObjectName(name);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Without a quantity the label stands alone, as for the information text, which has no
        // unit.
        if (quantity) {
            resultsLayout->addLayout(withUnit(results, label, name, *quantity));
        } else {
            resultsLayout->addWidget(label);
        }
        return label;
    };
    if (kind == EffectiveStress) depth_ = addResult("depthText", start.depth, Quantity::Length);
    if (kind != PoreWater)
        overburden_ = addResult("overburdenText", start.overburden, Quantity::Stress);
    if (pore) pore_ = addResult("poreText", start.pore, Quantity::Stress);
    if (kind == EffectiveStress)
        effective_ = addResult("effectiveText", start.effective, Quantity::Stress);
    if (pore) {
        resultsLayout->addWidget(new QLabel("Pore pressure information:", results));
        information_ = addResult("information", "", std::nullopt);
        information_->setWordWrap(true);
        // Room for the information a point can give from the start (its first line whole, and
        // the longest explanation wrapped), so that computing never moves the buttons.
        const QFontMetrics metrics = information_->fontMetrics();
        information_->setMinimumWidth(metrics.horizontalAdvance(
            "Pore water pressures were computed using Profile Line 999 - Material 999."));
        information_->setMinimumHeight(kInformationLines * metrics.lineSpacing());
    }
    layout->addWidget(results);

    if (logged) {
        auto* row = new QHBoxLayout;
        logBox_ = new QCheckBox("Output log of computations", this);
        logBox_->setObjectName("log");
        row->addWidget(logBox_);
        // Uses clicked, which setChecked does not emit, so LogClicked can untick the box itself
        // without being called again.
        connect(logBox_, &QAbstractButton::clicked, this, &PointStressDialog::LogClicked);
        if (kind == EffectiveStress) {
            tabBox_ = new QCheckBox("Tab delimited", this);
            tabBox_->setObjectName("tabDelimited");
            tabBox_->setEnabled(false);
            row->addWidget(tabBox_);
            dx_.Check(tabBox_, tabDelimited_);
        }
        row->addStretch();
        layout->addLayout(row);
    }

    auto* buttons = new QDialogButtonBox(this);
    auto* compute = buttons->addButton("Compute Now", QDialogButtonBox::ActionRole);
    compute->setObjectName("computeNow");
    auto* finished = buttons->addButton("Finished", QDialogButtonBox::AcceptRole);
    finished->setObjectName("finished");
    // Keeps Compute Now the default even while this button has the focus, so Enter computes
    // instead of closing. With no explicit default, QDialogButtonBox would choose the accept
    // button.
    finished->setAutoDefault(false);
    compute->setDefault(true);
    connect(compute, &QPushButton::clicked, this, &PointStressDialog::Compute);
    connect(finished, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(buttons);

    dx_.ToWidgets();
    if (pore) ApplyModeRule();
    xEdit_->setFocus();
    xEdit_->selectAll();
}

// Needs both edits, so it is called only for kinds with the pore section. In the find mode both
// are disabled.
void PointStressDialog::ApplyModeRule() {
    lineEdit_->setEnabled(mode_ == UseProfileLine);
    materialEdit_->setEnabled(mode_ == UseMaterial);
}

void PointStressDialog::LogClicked() {
    if (logBox_->isChecked() && !log_.IsOpen()) {
        // Cancelling leaves no log open, so the tick is taken back.
        if (log_.Open() == Cpp_StressLog::Cancelled) logBox_->setChecked(false);
    } else if (!logBox_->isChecked()) {
        log_.Close();
    }
    // Comes last so that it sees the final state: after a cancelled open the tab option stays
    // disabled.
    if (tabBox_) tabBox_->setEnabled(logBox_->isChecked());
}

void PointStressDialog::Compute() {
    // When an input is refused, the earlier results stay on display and nothing is logged.
    if (!dx_.FromWidgets()) return;
    // Overburden has no decimals box and takes the clamped setting at each press.
    const int decimals =
        decimals_ ? decimals_->value() : ClampDecimals(Cpp_KlivenSettings::StressDecimals());
    // The two flags repeat the constructor's conditions for the overburden and pore labels, so
    // what is requested matches what can be shown.
    const s_PointStressResult r =
        ComputePointStresses(dataSet_, x_, y_, kind_ != PoreWater, kind_ != Overburden, mode_,
                             lineNumber_, materialNumber_);
    const s_PointStressTexts texts = PointStressTexts(r, decimals);
    if (depth_) depth_->setText(QString::fromStdString(texts.depth));
    if (overburden_) overburden_->setText(QString::fromStdString(texts.overburden));
    if (pore_) pore_->setText(QString::fromStdString(texts.pore));
    if (effective_) effective_->setText(QString::fromStdString(texts.effective));
    if (information_) information_->setText(QString::fromStdString(r.information));
    // Each successful press hands one row to log_ without consulting the check box here; PoreWater
    // writes none.
    if (kind_ == EffectiveStress) log_.WriteEffectiveStressRow(r, tabDelimited_, decimals);
    if (kind_ == Overburden) log_.WriteOverburdenRow(r);
    // Must follow the new texts, because the size needed depends on them.
    FitToContents();
    xEdit_->setFocus();
    xEdit_->selectAll();
}

void PointStressDialog::FitToContents() {
    QLayout* l = layout();
    if (!l) return;
    // The first pass settles the label's width, which heightForWidth needs; the second makes
    // minimumSizeHint count the new minimum height. With a line spacing of 16 the floor is 64, and
    // a text needing 80 raises it to 80.
    l->activate();
    // The wrapped information keeps the height its lines take at the width it has.
    if (information_) {
        const int lines = kInformationLines * information_->fontMetrics().lineSpacing();
        information_->setMinimumHeight(
            std::max(lines, information_->heightForWidth(information_->width())));
        l->activate();
    }
    const QSize need = minimumSizeHint();
    // Only ever grows the window: at 500 by 300 with a need of 450 by 340 it becomes 500 by 340,
    // keeping any extra width the user gave it.
    if (need.width() > width() || need.height() > height()) resize(size().expandedTo(need));
}

// Both accept and reject end here, so the log is closed whether the user presses Finished, Escape
// or the window's close button.
void PointStressDialog::done(int result) {
    log_.Close();
    QDialog::done(result);
}

// Blocks until the dialog ends; coordinates typed in it are not handed back to the caller.
void QtPointStressDialogs::RunVerticalEffectiveStress(const Cpp_Kliven4DataSet& dataSet, double x,
                                                      double y) {
    PointStressDialog dialog(PointStressDialog::EffectiveStress, dataSet, x, y, owner_);
    dialog.exec();
}

void QtPointStressDialogs::RunOverburdenPressure(const Cpp_Kliven4DataSet& dataSet, double x,
                                                 double y) {
    PointStressDialog dialog(PointStressDialog::Overburden, dataSet, x, y, owner_);
    dialog.exec();
}

// The caller supplies no point, so the edits start at 0, 0.
void QtPointStressDialogs::RunPoreWaterPressure(const Cpp_Kliven4DataSet& dataSet) {
    PointStressDialog dialog(PointStressDialog::PoreWater, dataSet, 0.0, 0.0, owner_);
    dialog.exec();
}

}  // namespace dialogs
