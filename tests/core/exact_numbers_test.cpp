// Numbers of the document: the fixed text where it reads back, else the shortest exact text in
// the same field; the computation input always keeps the fixed text.

#include "core/exact_numbers.h"

#include <gtest/gtest.h>

#include <string>

#include "core/format_text.h"
#include "core/geometry.h"
#include "core/input_lines.h"

namespace {

TEST(ExactNumbers, TheDocumentWritesWhatTheDecimalsCannotShowInItsShortestExactForm) {
    const struct {
        const char* format;
        double value;
        std::string document;
    } cases[] = {
        {"%20.6f", 12.5, "           12.500000"},               // reads back: kept
        {"%20.6f", 1e-7, "               1e-07"},               // would read back as 0
        {"%15.6f", 4.0000004, "      4.0000004"},               // one digit too many
        {"%8.2f", 1e-9, "   1e-09"},                            // a tiny unit weight
        {"%1.2f", 0.123, " 0.123"},                             // fills its field: a blank first
        {"%10.3f", 123456.78901234567, " 123456.78901234567"},  // longer than its field
        {"%15.8e", 0.1234567891, "   0.1234567891"},
        {"%20.10f", 1e200, FormatText("%20.10f", 1e200)},  // all its digits read back
    };
    for (const auto& c : cases) {
        const std::string fixed = FormatDynamic(c.format, c.value);
        EXPECT_EQ(ExactNumber(c.format, c.value), fixed) << c.format;  // the computation input
        const Cpp_DocumentNumbers document;
        const std::string text = ExactNumber(c.format, c.value);
        EXPECT_EQ(text, c.document) << c.format;
        double back = 0.0;
        EXPECT_TRUE(ParseDecimal(text, back) && back == c.value) << text;
    }
    EXPECT_FALSE(Cpp_DocumentNumbers::Active());
}

TEST(ExactNumbers, AnAngleInDegreesReadsBackAsTheSameRadians) {
    const Cpp_DocumentNumbers document;
    for (double degrees : {30.0, 32.25, 32.123456789012, 1e-9, 89.99999999999}) {
        const double radians = DegreesToRadians(degrees);
        const std::string text =
            ExactDegreesText(FormatText("%10.2f", RadiansToDegrees(radians)), radians);
        double back = 0.0;
        ASSERT_TRUE(ParseDecimal(text, back)) << text;
        EXPECT_EQ(DegreesToRadians(back), radians) << text;
    }
    EXPECT_EQ(ExactDegreesText("     30.00", DegreesToRadians(30.0)), "     30.00");
}

}  // namespace
