/*
 * Converts between numbers and the text of dialog fields, and handles fields whose text or value
 * is not acceptable. The Parse functions only judge a text and answer nothing for a bad one. The
 * Read functions add the message through Refuse, which also brings the field's tab page forward
 * and selects its text. The remaining functions size the fields and put unit words beside them.
 */
#include "dialogs/field_text.h"

#include "core/exact_numbers.h"
#include "core/input_lines.h"
#include "platform/message_box.h"
#include "platform/services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace dialogs {

QString IntegerText(int value) { return QString::number(value); }

// Adds decimals until the text is within 1 percent of the value. With 1 decimal asked, 0.126 gives
// "0.1" and then "0.13", both too far off, and ends as "0.126"; 0.996 with none stays "1", being
// only 0.4 percent away. Zero and non-finite values skip the loop, since a relative error means
// nothing for them.
QString DecimalText(double value, int decimals) {
    int d = std::clamp(decimals, 0, 15);
    QString text = QString::number(value, 'f', d);
    while (d < 15 && std::isfinite(value) && value != 0.0 &&
           std::abs(text.toDouble() - value) > 0.01 * std::abs(value))
        text = QString::number(value, 'f', ++d);
    return text;
}

QString StoredNumberText(double value, int decimals) {
    return QString::fromStdString(decimals < 0 ? ShortestNumber(value)
                                               : ShownNumberWithDecimals(decimals, value));
}

int FieldWidthFor(const QLineEdit& edit, int textWidth) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.contentsRect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins text = edit.textMargins();
    const QMargins contents = edit.contentsMargins();
    // Two pixels of the edit's own on each side of its text, and one for the cursor.
    const int inner =
        textWidth + 2 * 2 + 1 + text.left() + text.right() + contents.left() + contents.right();
    // The style adds its own frame to the inner size. A text of 50 pixels without margins goes in
    // as 55: two pixels on each side and one for the cursor. The height is passed only because the
    // style wants a full size.
    return edit.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, edit.sizeHint().height()),
                           &edit)
        .width();
}

// Fifteen digits hide binary rounding, so 0.1 + 0.2 shows as 0.3, but the text may not read back
// as exactly the same value. FormatDoubleField is the one that keeps the value.
QString NumberText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return QString::fromLatin1(buffer);
}

QString FormatDoubleField(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return QString();
    // to_chars writes no terminating zero, so the length must come from the end pointer.
    return QString::fromLatin1(buffer, static_cast<int>(end - buffer));
}

std::optional<int> ParseInteger(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    if (s.empty()) return std::nullopt;
    const char* first = s.data();
    // from_chars does not accept a leading plus sign, so it is skipped here to let "+5" read as 5.
    if (*first == '+') ++first;
    int value = 0;
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
    // The whole text must be used up: "3.5" stops at the point and is refused, as is a number too
    // large for an int.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    if (s.empty()) return std::nullopt;
    const char* first = s.data();
    if (*first == '+') ++first;
    double value = 0;
    // from_chars ignores the locale and knows only the point as separator, so "1,5" stops at the
    // comma and is refused.
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
    // from_chars reads "inf" and "nan" as numbers, which is why finiteness is tested separately.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

// Brings the page that holds the edit to the front, shows the message and selects the text.
void Refuse(QLineEdit* edit, const char* message) {
    // QTabWidget keeps its pages in a QStackedWidget, so the climb ends at the widget whose parent
    // is a stack; that widget is the page setCurrentWidget needs. It stops at the innermost stack,
    // even one that belongs to no tab widget.
    for (QWidget* w = edit; w; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (stack) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
            break;
        }
    }
    platform::MessageBoxRequest request;
    request.caption = "ERROR";
    request.text = message;
    request.icon = platform::BoxIcon::Stop;
    request.owner = platform::BoxOwner::Window;
    request.window = edit->window();
    platform::Services().MessageBoxes().Show(request);
    // The page has been brought forward by now, so the field can take the focus, and typing
    // replaces the selected text.
    edit->setFocus();
    edit->selectAll();
}

}  // namespace

void RefuseField(QLineEdit* edit, const char* message) { Refuse(edit, message); }

bool ValueInRange(QLineEdit* edit, double value, e_ValueRange range, const std::string& field) {
    // An empty result means that the value is in range; otherwise it holds the message to show.
    const auto refusal = ValueRangeRefusal(field, value, range);
    if (refusal) Refuse(edit, refusal->c_str());
    return !refusal;
}

std::optional<int> ReadInteger(QLineEdit* edit) {
    auto value = ParseInteger(edit->text());
    if (!value) Refuse(edit, "Enter an integer.");
    return value;
}

std::optional<double> ReadNumber(QLineEdit* edit) {
    auto value = ParseNumber(edit->text());
    if (!value) Refuse(edit, kEnterANumber);
    return value;
}

void SetNumberFieldWidth(QLineEdit* edit) {
    // The digits, the frame on both sides and the text's margins within it.
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    // With zeros 7 pixels wide and a frame of 2, this gives 70 + 4 + 8 = 82 pixels.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(kNumberFieldDigits, '0')) +
                          2 * frame + 8);
}

// The edit needs its object name and parent beforehand, as the label takes both from it. The row
// has no parent layout yet, so the caller must add it to one. Stretch 1 gives spare width to the
// edit and not to the word.
QHBoxLayout* FieldWithUnit(QLineEdit* edit, Quantity quantity) {
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    auto* word = new QLabel(QString::fromStdString(UnitName(quantity)), edit->parentWidget());
    word->setObjectName(edit->objectName() + "Unit");
    row->addWidget(word);
    return row;
}

}  // namespace dialogs
