/*
 * Reads numbers with unit indices from data lines and decides which indices are accepted. The unit
 * conversions themselves are the test, so no separate table of indices is kept here.
 */
#include "loads/unit_values.h"

#include <cmath>

#include "core/input_lines.h"
#include "core/text_exception.h"
#include "loads/load_messages.h"

namespace loads {

// Tries a conversion of the value 1 and takes a Cpp_TextException as the answer no; other
// exceptions pass through.
bool IsUnitOf(e_Quantity quantity, int index) {
    try {
        const s_UnitValueType v(1.0, index);
        switch (quantity) {
        case QuantityLength: v.LengthIn(0); break;
        case QuantityArea: v.AreaIn(0); break;
        case QuantityStress: v.StressIn(0); break;
        case QuantityForce: v.ForceIn(0); break;
        case QuantityForcePerLength: v.ForcePerLengthIn(0); break;
        }
        return true;
    } catch (const Cpp_TextException&) {
        return false;
    }
}

bool IsUnitIndexOf(e_Quantity quantity, double number) {
    // Unit indices are small: a number outside the int range names none either.
    return number == std::trunc(number) && number >= 0.0 && number < 1000.0 &&
           IsUnitOf(quantity, static_cast<int>(number));
}

int ReadLayoutLengthUnit(std::FILE* input, const s_DataLine& line, int i, const std::string& after,
                         const std::string& what) {
    const double number = line.values[static_cast<size_t>(i)];
    if (IsUnitIndexOf(QuantityLength, number)) return static_cast<int>(number);
    Cpp_LoadErrors::Warning5990(LineNumberOfLineRead(input), number, after, what, line.text);
    return -1;
}

// The line must hold number i, which is read without a check of the count.
bool ReadUnitValue(const s_DataLine& line, int i, e_Quantity quantity, s_UnitValueType& value) {
    const int unit = line.Int(i + 1);
    if (!IsUnitOf(quantity, unit)) return false;
    value.SetValueUnit(line.values[static_cast<size_t>(i)], unit);
    return true;
}

bool ReadValues(std::FILE* input, s_DataLine& line, int n, bool exact) {
    if (!ReadDataLine(input, line)) return false;
    return exact ? line.Count() == n : line.Count() >= n;
}

bool IsValidTypeName(const std::string& text) {
    if (text.size() > 255) return false;
    if (text.find_first_of("\r\n") != std::string::npos) return false;
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return true;
    // Leading spaces do not hide a comment mark. A lone "/" passes, as do empty and all-blank
    // names.
    return text.compare(first, 2, "//") != 0 && text.compare(first, 2, "/*") != 0;
}

}  // namespace loads
