#include "dialogs/window_bounds_dialog.h"

#include "core/preferences.h"
#include "core/unit_words.h"
#include "dialogs/field_text.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace dialogs {

WindowBoundsDialog::WindowBoundsDialog(const Cpp_Graphics::WindowBoundsRecord& record,
                                       QWidget* parent)
    : QDialog(parent), record_(record) {
    setObjectName("windowBoundsDialog");
    setWindowTitle("Window Bounds");
    auto* layout = new QVBoxLayout(this);
    range_ = new QButtonGroup(this);
    auto* xRange = new QRadioButton("X range specified", this);
    xRange->setObjectName("xRange");
    auto* yRange = new QRadioButton("Y range specified", this);
    yRange->setObjectName("yRange");
    range_->addButton(xRange, 0);
    range_->addButton(yRange, 1);
    layout->addWidget(xRange);
    layout->addWidget(yRange);
    if (auto* b = range_->button(record.mode)) b->setChecked(true);

    auto* form = new QFormLayout;
    const QString unit = QString::fromStdString(UnitName(Quantity::Length));
    auto field = [&](const char* name, const char* label, double value) {
        // Bounds worked out from the view: shown with the coordinates' decimals.
        auto* edit =
            new QLineEdit(DecimalText(value, Cpp_KlivenSettings::CoordinateDecimals()), this);
        edit->setProperty("shown", edit->text());
        // Wide enough for the whole text, and its leading digits in sight.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(edit->text() + "00") + 12);
        edit->setCursorPosition(0);
        edit->setObjectName(name);
        auto* word = new QLabel(unit, this);
        word->setObjectName(QString(name) + "Unit");
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(word);
        form->addRow(label, row);
        return edit;
    };
    xmax_ = field("xmax", "X maximum:", record.xmax);
    xmin_ = field("xmin", "X minimum:", record.xmin);
    ymax_ = field("ymax", "Y maximum:", record.ymax);
    ymin_ = field("ymin", "Y minimum:", record.ymin);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(range_, &QButtonGroup::idClicked, this, [this](int) { ApplyRangeRule(); });
    ApplyRangeRule();
}

void WindowBoundsDialog::ApplyRangeRule() {
    const int mode = range_->checkedId();
    if (mode == 0) {
        xmax_->setEnabled(true);
        ymax_->setEnabled(false);
    } else if (mode == 1) {
        xmax_->setEnabled(false);
        ymax_->setEnabled(true);
    }
}

void WindowBoundsDialog::accept() {
    // A field left as it was shown keeps the bound it was given whole.
    const auto read = [](QLineEdit* edit, double given) -> std::optional<double> {
        if (edit->text() == edit->property("shown").toString()) return given;
        return ReadNumber(edit);
    };
    const auto xmax = read(xmax_, record_.xmax);
    if (!xmax) return;
    const auto xmin = read(xmin_, record_.xmin);
    if (!xmin) return;
    const auto ymax = read(ymax_, record_.ymax);
    if (!ymax) return;
    const auto ymin = read(ymin_, record_.ymin);
    if (!ymin) return;
    record_ = {*xmin, *xmax, *ymin, *ymax, range_->checkedId()};
    QDialog::accept();
}

bool QtWindowBounds::Run(Cpp_Graphics::WindowBoundsRecord& record) {
    dialogs::WindowBoundsDialog dialog(record, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    record = dialog.Record();
    return true;
}

}  // namespace dialogs
