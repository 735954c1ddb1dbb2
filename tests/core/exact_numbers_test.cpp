// Numbers of the document: the fixed text where it reads back, else the shortest exact text in
// the same field; the computation input always keeps the fixed text.

#include "core/exact_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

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

// An angle held in radians shows the degrees typed or read, not the noise of the conversion back
// (30 degrees convert back to 29.999999999999996); the degrees shown of any radians convert to
// those radians, also where no fixed text of 19 decimals does.
TEST(ExactNumbers, AnAngleShownInDegreesIsTheNumberTypedAndGivesItsRadians) {
    for (double degrees : {30.0, 15.0, 60.0, -30.0, 0.0, 32.123456789012, 1e-9})
        EXPECT_EQ(ShownDegrees(DegreesToRadians(degrees)), degrees) << degrees;
    for (double radians : {0.3, 1.0, -2.5, 1e-25})
        EXPECT_EQ(DegreesToRadians(ShownDegrees(radians)), radians) << radians;
}

// The writers of long point lists format through ExactFixedInto: the same text as ExactNumber
// for every value, in the document and in the computation input.
TEST(ExactNumbers, TheHeapFreeFixedTextIsTheSameAsTheFormatted) {
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1.0000005,
                                  4.0000004, 1e-7, -1e-9, 123456.78901234567, 998.0, 62.4 * 395.0,
                                  500000.1234565, 4503599627370495.5, 1e15, 1e16, 1e20, 1e200,
                                  std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL,
                                  std::numeric_limits<double>::denorm_min(),
                                  // Decimal halves a double holds just below or above.
                                  1.005, 2.675, 1.0005,
                                  // Whole numbers of 53 bits, and numbers far below 1.
                                  4503599627370497.0, 3999999999999.5, std::ldexp(1.0, -60),
                                  std::ldexp(3.0, -104), 1e-30, -1e-300};
    std::mt19937_64 gen(5);
    std::uniform_real_distribution<double> uniform(-1000.0, 1000.0);
    std::uniform_int_distribution<int> exponent(-12, 18);
    for (int i = 0; i < 20000; ++i) {
        const double v = uniform(gen);
        values.push_back(v);
        values.push_back(v * std::pow(10.0, exponent(gen)));
        values.push_back(std::round(v * 1e6) / 1e6);          // as read from a file of 6 decimals
        values.push_back((std::round(v * 1e3) + 0.5) / 1e3);  // a half at 3 decimals
    }
    const int shapes[][2] = {{15, 6}, {15, 1}, {20, 6}, {10, 3},  {8, 2},
                             {1, 2},  {0, 0},  {12, 0}, {20, 15}, {40, 10}};
    char buffer[kExactFixedRoom + 40];
    for (bool document : {false, true}) {
        std::optional<Cpp_DocumentNumbers> numbers;
        if (document) numbers.emplace();
        for (const auto& shape : shapes)
            for (double v : values) {
                const std::string format = FormatText("%%%d.%df", shape[0], shape[1]);
                const std::size_t n = ExactFixedInto(buffer, shape[0], shape[1], v);
                ASSERT_EQ(std::string(buffer, n), ExactNumber(format, v))
                    << format << " " << FormatText("%.17g", v) << " document " << document;
                // The whole number of the text, where it is made without the general way.
                std::int64_t whole = 0;
                if (!document && ExactFixedWhole(shape[1], v, whole)) {
                    std::string digits;
                    for (char c : std::string(buffer, n))
                        if (c != ' ' && c != '.') digits += c;
                    ASSERT_EQ(std::stoll(digits), whole) << format << " " << v;
                }
                // Whether the text reads back: never claimed where it does not, and known for a
                // number of no more decimals (of a size the decimals leave to the double).
                double back = 0.0;
                const bool readsBack = ExactFixedReadsBack(shape[1], v);
                if (!document && readsBack) {
                    ASSERT_TRUE(ParseDecimal(std::string(buffer, n), back) && back == v)
                        << format << " " << FormatText("%.17g", v);
                }
                const double scale = std::pow(10.0, shape[1]);
                if (std::fabs(v) * scale < 1e15 && std::round(v * scale) / scale == v) {
                    ASSERT_TRUE(readsBack) << format << " " << FormatText("%.17g", v);
                }
                // The separated field in place: the same text, a blank before a full field.
                char field[kExactFixedRoom + 1];
                const char* end = PutSeparatedExactFixed(field, v, shape[0], shape[1]);
                ASSERT_NE(end, nullptr);
                ASSERT_EQ(std::string(static_cast<const char*>(field), end),
                          SeparatedField(std::string(buffer, n)));
            }
        // Appended as a separated field, also for shapes beyond the heap-free ones.
        const int wider[][2] = {{15, 6}, {1, 2}, {20, 17}, {50, 3}};
        for (const auto& shape : wider)
            for (std::size_t i = 0; i < values.size(); i += 97) {
                const std::string format = FormatText("%%%d.%df", shape[0], shape[1]);
                std::string line = "x";
                AppendSeparatedExactFixed(line, values[i], shape[0], shape[1]);
                ASSERT_EQ(line, "x" + SeparatedField(ExactNumber(format, values[i]))) << format;
            }
    }
}

}  // namespace
