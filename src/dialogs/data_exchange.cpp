#include "dialogs/data_exchange.h"

#include "dialogs/field_text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <memory>
#include <utility>

namespace dialogs {

namespace {

// The longest number a field is widened for: a longer one shows its leading digits.
constexpr int kWidestNumberChars = 24;

// The text of a number put into its field: the field is made wide enough for it (up to
// kWidestNumberChars digits) and shows its leading digits unless the user is typing in it; what
// was shown is kept so that a field left as it is keeps its member whole.
void ShowNumber(QLineEdit* edit, const QString& text, QString& shown) {
    shown = text;
    edit->setText(text);
    if (!edit->hasFocus()) edit->setCursorPosition(0);
    // A digit to spare, so that a field just wide enough never looks cut.
    const QFontMetrics metrics = edit->fontMetrics();
    const int width =
        FieldWidthFor(*edit, std::min(metrics.horizontalAdvance(text + '0'),
                                      metrics.horizontalAdvance(QString(kWidestNumberChars, '0'))));
    if (edit->minimumWidth() < width) edit->setMinimumWidth(width);
}

// Reads a number field back: a text left as it was shown keeps the member as it was.
bool ReadShownNumber(QLineEdit* edit, double& value, const QString& shown) {
    if (edit->text() == shown) return true;
    auto read = ReadNumber(edit);
    if (read) value = *read;
    return read.has_value();
}

}  // namespace

void DataExchange::Number(QLineEdit* edit, double& value) {
    // The shortest exact text reads back as the value itself: the field is always read.
    auto shown = std::make_shared<QString>();
    bindings_.push_back(
        {[edit, &value, shown] { ShowNumber(edit, StoredNumberText(value), *shown); },
         [edit, &value] {
             auto read = ReadNumber(edit);
             if (read) value = *read;
             return read.has_value();
         }});
}

void DataExchange::Number(QLineEdit* edit, double& value, int decimals) {
    auto shown = std::make_shared<QString>();
    bindings_.push_back({[edit, &value, decimals, shown] {
                             ShowNumber(edit, StoredNumberText(value, decimals), *shown);
                         },
                         [edit, &value, shown] { return ReadShownNumber(edit, value, *shown); }});
}

void DataExchange::Computed(QLineEdit* edit, double& value, int decimals) {
    Computed(edit, value, decimals, [] { return true; });
}

void DataExchange::Computed(QLineEdit* edit, double& value, int decimals,
                            std::function<bool()> computed) {
    auto shown = std::make_shared<QString>();
    bindings_.push_back(
        {[edit, &value, decimals, computed = std::move(computed), shown] {
             ShowNumber(edit, computed() ? DecimalText(value, decimals) : StoredNumberText(value),
                        *shown);
         },
         [edit, &value, shown] { return ReadShownNumber(edit, value, *shown); }});
}

void DataExchange::Integer(QLineEdit* edit, int& value) {
    bindings_.push_back({[edit, &value] { edit->setText(IntegerText(value)); },
                         [edit, &value] {
                             auto read = ReadInteger(edit);
                             if (read) value = *read;
                             return read.has_value();
                         }});
}

void DataExchange::Text(QLineEdit* edit, std::string& value) {
    bindings_.push_back({[edit, &value] { edit->setText(QString::fromStdString(value)); },
                         [edit, &value] {
                             value = edit->text().toStdString();
                             return true;
                         }});
}

void DataExchange::Text(QPlainTextEdit* edit, std::string& value) {
    bindings_.push_back({[edit, &value] { edit->setPlainText(QString::fromStdString(value)); },
                         [edit, &value] {
                             value = edit->toPlainText().toStdString();
                             return true;
                         }});
}

void DataExchange::Check(QAbstractButton* box, bool& value) {
    bindings_.push_back({[box, &value] { box->setChecked(value); },
                         [box, &value] {
                             value = box->isChecked();
                             return true;
                         }});
}

void DataExchange::Choice(QComboBox* combo, int& index) {
    bindings_.push_back({[combo, &index] {
                             combo->setCurrentIndex(index >= 0 && index < combo->count() ? index
                                                                                         : -1);
                         },
                         [combo, &index] {
                             index = combo->currentIndex();
                             return true;
                         }});
}

void DataExchange::Radio(std::vector<QAbstractButton*> group, int& index) {
    auto shared = std::make_shared<std::vector<QAbstractButton*>>(std::move(group));
    bindings_.push_back({[shared, &index] {
                             for (std::size_t i = 0; i < shared->size(); ++i) {
                                 QAbstractButton* button = (*shared)[i];
                                 // Exclusive groups refuse to clear their checked button.
                                 const bool exclusive = button->autoExclusive();
                                 button->setAutoExclusive(false);
                                 button->setChecked(static_cast<int>(i) == index);
                                 button->setAutoExclusive(exclusive);
                             }
                         },
                         [shared, &index] {
                             index = -1;
                             for (std::size_t i = 0; i < shared->size(); ++i)
                                 if ((*shared)[i]->isChecked()) index = static_cast<int>(i);
                             return true;
                         }});
}

void DataExchange::InRange(QLineEdit* edit, const double& value, e_ValueRange range,
                           std::string field) {
    bindings_.push_back({[] {},
                         [edit, &value, range, field = std::move(field)] {
                             return !edit->isEnabled() || ValueInRange(edit, value, range, field);
                         }});
}

void DataExchange::Custom(std::function<void()> load, std::function<bool()> store) {
    bindings_.push_back({std::move(load), std::move(store)});
}

void DataExchange::ToWidgets() const {
    for (const Binding& binding : bindings_) binding.load();
}

bool DataExchange::FromWidgets() const {
    for (const Binding& binding : bindings_)
        if (!binding.store()) return false;
    return true;
}

}  // namespace dialogs
