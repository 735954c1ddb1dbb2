#pragma once
// Values with units in the nail and geogrid blocks: which unit indices name a unit, and reading
// a value with its unit index from a data line.

#include <cstdio>
#include <string>

#include "core/units.h"
#include "loads/data_lines.h"

namespace loads {

enum e_Quantity {
    QuantityLength,
    QuantityArea,
    QuantityStress,
    QuantityForce,
    QuantityForcePerLength
};

// Whether the unit index names a unit of the quantity.
bool IsUnitOf(e_Quantity quantity, int index);
// Whether the number read is a whole number that names a unit of the quantity.
bool IsUnitIndexOf(e_Quantity quantity, double number);
// The length unit that number i of a layout line (a nail or geogrid layout) names, or -1 (the
// problem's length unit, taken once the file is read) when it names none: not a whole number,
// negative or out of range. Such a number is left out with warning 5990, which names the line of
// the input file read last, the number, what it follows (`after`: "the nail length of nail
// layout 1") and what is read in the problem's unit (`what`: "the layout"). Every unit number
// of the layouts is read by this one rule.
int ReadLayoutLengthUnit(std::FILE* input, const s_DataLine& line, int i, const std::string& after,
                         const std::string& what);
// Value i and the unit index i + 1 of the line; false (value unchanged) when the index names no
// unit of the quantity.
bool ReadUnitValue(const s_DataLine& line, int i, e_Quantity quantity, s_UnitValueType& value);
// The next data line, holding at least (or, with exact set, exactly) n numbers.
bool ReadValues(std::FILE* input, s_DataLine& line, int n, bool exact = false);
// Nail and geogrid type names: one line of at most 255 characters that the reader would not
// skip as a comment.
bool IsValidTypeName(const std::string& text);

}  // namespace loads
