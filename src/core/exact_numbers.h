#pragma once
// Numbers of the document that read back as the values held. A block writes each number in its
// fixed field ("%20.6f", the decimals of the preferences); while the document is written, a value
// whose fixed text reads back as another double is written instead as the shortest text that
// reads back as itself, right-aligned in the same field. The computation input keeps the fixed
// text, decimals as set. Fixed texts that read back are the same in both files.
//
//     Cpp_DocumentNumbers document;                      // while the document is written
//     out += SeparatedField(ExactNumber(format, p->X())); // "0.000000" or "1e-07"

#include <cstddef>
#include <cstdint>
#include <string>

// While one lives, ExactNumber and ExactNumberText write the document's exact form in the
// thread that made it; they nest.
class Cpp_DocumentNumbers {
public:
    Cpp_DocumentNumbers();
    ~Cpp_DocumentNumbers();
    Cpp_DocumentNumbers(const Cpp_DocumentNumbers&) = delete;
    Cpp_DocumentNumbers& operator=(const Cpp_DocumentNumbers&) = delete;
    // Whether the document is being written.
    static bool Active();
};

// The fixed text of value when the document is not being written or the text reads back as
// value (as the readers read numbers); else the shortest text that does, padded on the left to
// the fixed text's length, with one blank in front when it fills that length, so that it never
// runs into the number before it.
std::string ExactNumberText(const std::string& fixed, double value);
// The same for the fixed text of a format built by Cpp_Strings::MakeNumberFormat.
std::string ExactNumber(const std::string& format, double value);
// The text a cell or field shows of a value it holds, whenever it is shown: the fixed text of
// the format (its decimals) when it reads back as value, else the shortest text that does, with
// no padding ("%1.1f": 12.3 shows "12.3", 12.34 "12.34", 0.04 "0.04", 12 "12.0").
std::string ShownNumber(const std::string& format, double value);
// The same with the decimals given (clamped to 0..15) in place of a format.
std::string ShownNumberWithDecimals(int decimals, double value);
// The shortest text that reads back as value ("0.25", "1e-07", "40").
std::string ShortestNumber(double value);
// The same as ExactNumber with the format "%<width>.<decimals>f" (width 0..kExactFixedWidth,
// decimals 0..kExactFixedDecimals), written into out, which holds kExactFixedRoom chars; returns
// the length (0 for a width or decimals outside those). It needs no heap for the usual numbers: the
// writers of long point lists put their lines together through it.
inline constexpr int kExactFixedWidth = 40;
inline constexpr int kExactFixedDecimals = 15;
inline constexpr int kExactFixedRoom = 400;
std::size_t ExactFixedInto(char* out, int width, int decimals, double value);
// The whole number value * 10^decimals rounds to in that text, with value's sign (so two values
// whose texts differ only by a minus zero's sign give the same), where the text is made without
// the general way; false where it is not (an exact half, a number too big, not finite).
bool ExactFixedWhole(int decimals, double value, std::int64_t& whole);
// Whether the fixed text of value with decimals, made without the general way, reads back as
// value. Two values that both do and have the same fixed text are the same number.
bool ExactFixedReadsBack(int decimals, double value);
// SeparatedField(ExactNumber("%<width>.<decimals>f", value)) written at `at`, which holds
// kExactFixedRoom + 1 chars: returns the end of the text, or null for a width or decimals outside
// those of ExactFixedInto (AppendSeparatedExactFixed writes those).
char* PutSeparatedExactFixed(char* at, double value, int width, int decimals);
// SeparatedField(ExactNumber("%<width>.<decimals>f", value)) appended to line: a blank before
// the number when it fills its field. Any width and decimals; without the heap for the usual.
void AppendSeparatedExactFixed(std::string& line, double value, int width, int decimals);
// An angle held in radians and written in degrees (fixed: the degrees in the block's field): in
// the document, degrees that read back (DegreesToRadians) as the same radians.
// toRadians and toDegrees are the block's conversions (by default those of core/geometry.h).
std::string ExactDegreesText(const std::string& fixed, double radians,
                             double (*toRadians)(double) = nullptr,
                             double (*toDegrees)(double) = nullptr);
// The fewest decimals (minDecimals up to 19) with which the fixed text of the degrees of an angle
// held in radians converts back (toRadians) to those radians; -1 where none does.
int DegreesDecimalsReadingBack(double radians, int minDecimals,
                               double (*toRadians)(double) = nullptr,
                               double (*toDegrees)(double) = nullptr);
// The degrees a field, cell or page shows of an angle held in radians: the number of that
// fixed text, so 30 and not 29.999999999999996 for the radians of 30 degrees; where no such text
// converts back, the nearest degrees that do (else the plain conversion). Shown and stored again,
// they give the same radians.
double ShownDegrees(double radians, double (*toRadians)(double) = nullptr,
                    double (*toDegrees)(double) = nullptr);
