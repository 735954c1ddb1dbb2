#pragma once
// Number fields of the dialogs: the text a value shows and the value a text holds. A text that
// holds no number (the whole text, blanks around it aside) is refused with kEnterANumber, which
// says that the decimal separator is a point, or "Enter an integer." (caption "ERROR"); the field
// keeps the focus with its text selected, and the dialog stays open.

#include "core/unit_words.h"
#include "core/value_ranges.h"

#include <QString>

#include <optional>
#include <string>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace dialogs {

QString IntegerText(int value);
// Fifteen significant digits.
QString NumberText(double value);
// The shortest text that reads back as the same value.
QString FormatDoubleField(double value);
// Fixed point with the decimals given (the preference decimals of the value's kind); a value
// those decimals would hide or mostly round away (a tolerance of 0.00001 with none) gets the
// decimals it needs, at most 15.
QString DecimalText(double value, int decimals);
// A stored value as the fields and table cells show it: with the decimals given (none: -1)
// where they show it exactly, else in its shortest exact text ("12.34" with 1 decimal).
QString StoredNumberText(double value, int decimals = -1);
// The width a line edit needs to show a text of that many pixels whole: its frame, margins and
// cursor added as its size hint adds them.
int FieldWidthFor(const QLineEdit& edit, int textWidth);

std::optional<int> ParseInteger(const QString& text);
std::optional<double> ParseNumber(const QString& text);

// Reads the edit; on a bad text shows the message, brings the field's page forward (the
// caller's tab widget, if any) and answers nothing.
std::optional<int> ReadInteger(QLineEdit* edit);
std::optional<double> ReadNumber(QLineEdit* edit);
// Refuses the edit's value as ReadNumber refuses a bad text, with another message.
void RefuseField(QLineEdit* edit, const char* message);
// True when the edit's value lies within its range; otherwise refuses it as above, naming the
// field and the range.
bool ValueInRange(QLineEdit* edit, double value, e_ValueRange range, const std::string& field);

// The edit with the word of its unit in the current unit system after it, for a form's row;
// the word's label is named after the edit with "Unit" appended.
QHBoxLayout* FieldWithUnit(QLineEdit* edit, Quantity quantity);
// However narrow the window, the edit keeps room for a number of kNumberFieldDigits characters.
constexpr int kNumberFieldDigits = 10;
void SetNumberFieldWidth(QLineEdit* edit);

}  // namespace dialogs
