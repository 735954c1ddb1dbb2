/*
 * Puts a comma-decimal locale in force for C++ streams and, where one is available, for C
 * formatting, then checks that app::UseCNumericLocale brings back the decimal point and drops the
 * grouping.
 */
#include "app/numeric_locale.h"
#include "platform/info_window.h"
#include "support/comma_locale.h"
#include "support/test_support.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <locale>
#include <sstream>

namespace {

struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte 3 is a group size, not a digit: 1234.5 streams as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

std::string Printf(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string Streamed(double value) {
    // A stream takes the global locale at construction, so a new one per call sees the latest
    // change.
    std::ostringstream out;
    out << value;
    return out.str();
}

TEST(NumericLocale, NumbersKeepTheirPointUnderACommaDecimalLocale) {
    testsupport::TempDir scratch;
    const bool cLocale = testsupport::UseCommaCLocale(scratch.Path());
    // The new locale owns the facet and deletes it.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    if (cLocale) {
        ASSERT_EQ(Printf(1.5), "1,50");  // the locale really is in force
    } else {
        std::fprintf(stderr, "note: no comma-decimal C locale available; C++ streams only\n");
    }
    ASSERT_EQ(Streamed(1234.5), "1.234,5");

    app::UseCNumericLocale();

    EXPECT_EQ(Printf(1.5), "1.50");
    EXPECT_EQ(Streamed(1234.5), "1234.5");
    EXPECT_EQ(platform::FormatNumber("%10.3f", 62.4), "    62.400");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");

    // Both locales are process-wide and would otherwise carry over into later tests.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}

}  // namespace
