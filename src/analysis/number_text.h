#pragma once
// Number texts of the analysis block and its echo: printf conversions in the C locale, and the
// decimals a value needs to read back as itself.

#include <string>

namespace analysis_text {

// "%w.df"
std::string Fixed(double value, int width, int decimals);
// "%w.de"
std::string Exponential(double value, int width, int decimals);
// "%wld"
std::string Integer(long value, int width);
// At least minDecimals, raised (up to 20) until the fixed text reads back as the same double.
int DecimalsToKeep(double value, int minDecimals);
// Fixed text of the width with DecimalsToKeep decimals; in the document, the shortest exact text
// (ExactNumberText) where even those do not read back as the value.
std::string ExactField(double value, int width, int minDecimals);
// ExactField of width 1.
std::string Exact(double value, int minDecimals);
// "%1.de" with at least minDecimals, raised until the text reads back as the same double (in the
// document, the shortest exact text where 17 decimals do not).
std::string ExactExponential(double value, int minDecimals);

// Angles: the one conversion used both when reading degrees and when writing them, so an
// angle written reads back as the same radians.
double DegreesToRadians(double degrees);
double RadiansToDegrees(double radians);
// Degrees of the angle with at least minDecimals, raised until they read back as the same
// radians; the field is right-aligned in width.
std::string ExactDegrees(double radians, int width, int minDecimals);
// The degrees a field or page shows of the angle: the number of the fewest decimals that read
// back as the same radians (3 for the radians of 3 degrees, not 3.0000000000000004).
double ShownDegrees(double radians);

// Decimals that show a small value: ceil(-log10(|fraction|)) when that is above the given
// decimals (at most maxDecimals), else the given decimals.
int DecimalsForSmallValue(double value, int decimals, int maxDecimals);

}  // namespace analysis_text

namespace analysis_convert {

// The integer part of a value from the file; false when it is not finite or lies outside the
// range of an int.
bool ToInt(double value, int& result);

}  // namespace analysis_convert
