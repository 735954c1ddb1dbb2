/*
 * Asks for one of five load scale options and a factor, and returns them only when the dialog is
 * closed with OK. The constructor shows the current choice, accept() checks the factor and stores
 * the new choice, and GetLoadScaling() runs the dialog and reads that choice. A refused factor
 * keeps the dialog open with a message under the field.
 */
#include "dialogs/load_scaling_dialog.h"

#include "core/input_lines.h"

#include "platform/qt/qt_text.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>

namespace dialogs {

using platform::qt::ToQString;
using platform::qt::ToStdString;

namespace {

// The order matters: the text at index i belongs to option i + 1, the id its radio button gets.
const char* const kOptionTexts[5] = {
    "Length in drawing units per unit of load: 1 / factor",
    "Screen inches per unit of load: 1 / factor (72 pixels an inch)",
    "Pixels per unit of load: 1 / factor",
    "Largest value drawn factor inches long (72 pixels an inch)",
    "Largest value drawn factor centimetres long",
};

// Returns a value only when the whole trimmed text is one finite number above zero. from_chars
// ignores the locale, so "2.5" gives 2.5, while "2,5" stops at the comma and is refused, as are
// "0", "inf" and "3 in".
std::optional<double> ParseFactor(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    if (s.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value,
                                     std::chars_format::fixed | std::chars_format::scientific);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

// Gives the shortest text that reads back as the same double, so pressing OK on an unedited factor
// does not change it. 64 characters are ample for that form.
std::string FormatFactor(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return std::string(buffer, end);
}

}  // namespace

LoadScalingDialog::LoadScalingDialog(const std::string& title, const LoadScaling& current,
                                     QWidget* parent)
    : QDialog(parent), choice_(current) {
    setObjectName("loadScalingDialog");
    setWindowTitle(ToQString(title));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Scale", this);
    auto* groupLayout = new QVBoxLayout(group);
    options_ = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        auto* button = new QRadioButton(kOptionTexts[i], group);
        options_->addButton(button, i + 1);
        groupLayout->addWidget(button);
    }
    // button() returns null for an id outside 1 to 5; the first option is then checked, so
    // checkedId() has a valid option to give in accept().
    if (auto* b = options_->button(current.option)) {
        b->setChecked(true);
    } else {
        options_->button(1)->setChecked(true);
    }
    layout->addWidget(group);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Factor:", this));
    factor_ = new QLineEdit(ToQString(FormatFactor(current.factor)), this);
    row->addWidget(factor_);
    layout->addLayout(row);
    error_ = new QLabel(this);
    error_->setStyleSheet("color: #a00000");
    error_->hide();
    layout->addWidget(error_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void LoadScalingDialog::accept() {
    const auto factor = ParseFactor(factor_->text());
    if (!factor) {
        error_->setText(QString("The factor must be a number greater than zero. ") +
                        kDecimalPointNote);
        error_->show();
        factor_->setFocus();
        factor_->selectAll();
        return;
    }
    // Set only after the factor has passed, so until then choice_ still holds the values given to
    // the constructor.
    choice_ = {options_->checkedId(), *factor};
    QDialog::accept();
}

std::optional<LoadScaling> QtLoadScaling::GetLoadScaling(int, const std::string& title,
                                                         const LoadScaling& current) {
    LoadScalingDialog dialog(title, current, owner_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

}  // namespace dialogs
