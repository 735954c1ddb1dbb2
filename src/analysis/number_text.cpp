/*
 * Turns numbers into text and finds the decimals by trial: a value is printed, read back with
 * strtod and compared, with one more decimal each time until both doubles agree. Where the trial
 * runs out, the text made so far goes to the helpers of core/exact_numbers.h. Angles come in as
 * radians and are shown as degrees, so their test uses the two conversion functions defined here.
 */
#include "analysis/number_text.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "core/exact_numbers.h"

namespace analysis_text {

namespace {

std::string Format(const char* conversion, int width, int decimals, double value) {
    char format[32];
    // The conversion is itself printed first: width 10, decimals 2 and "f" give "%10.2f".
    std::snprintf(format, sizeof format, "%%%d.%d%s", width, decimals, conversion);
    // The largest double has 309 digits before the point, so with a sign, the point and 30
    // decimals it takes 341 characters. A width above 511 is cut off.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::string Fixed(double value, int width, int decimals) {
    // A negative count would put a minus sign after the point and spoil the conversion.
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    return Format("f", width, decimals, value);
}

std::string Exponential(double value, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    return Format("e", width, decimals, value);
}

std::string Integer(long value, int width) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%*ld", width, value);
    return buffer;
}

int DecimalsToKeep(double value, int minDecimals) {
    int d = minDecimals < 0 ? 0 : minDecimals;
    // NaN never equals itself, so the loop would run to its end for nothing.
    if (!std::isfinite(value)) return d;
    // For 0.125 and a minimum of 2, two decimals read back as another value and three match, so 3
    // is returned. A minimum above 20 skips the loop and gives 20.
    for (; d < 20; ++d) {
        const std::string text = Fixed(value, 1, d);
        if (std::strtod(text.c_str(), nullptr) == value) return d;
    }
    return 20;
}

std::string ExactField(double value, int width, int minDecimals) {
    return ExactNumberText(Fixed(value, width, DecimalsToKeep(value, minDecimals)), value);
}

std::string Exact(double value, int minDecimals) { return ExactField(value, 1, minDecimals); }

std::string ExactExponential(double value, int minDecimals) {
    int d = minDecimals < 0 ? 0 : minDecimals;
    for (; d < 17; ++d) {
        std::string text = Exponential(value, 1, d);
        // Infinity and NaN leave on the first pass, since more decimals cannot change them.
        if (!std::isfinite(value) || std::strtod(text.c_str(), nullptr) == value) return text;
    }
    return ExactNumberText(Exponential(value, 1, 17), value);
}

double DegreesToRadians(double degrees) { return degrees * (std::numbers::pi / 180.0); }
double RadiansToDegrees(double radians) { return radians * (180.0 / std::numbers::pi); }

std::string ExactDegrees(double radians, int width, int minDecimals) {
    const double degrees = RadiansToDegrees(radians);
    if (!std::isfinite(radians)) return Fixed(degrees, width, minDecimals);
    const int d =
        DegreesDecimalsReadingBack(radians, minDecimals, &DegreesToRadians, &RadiansToDegrees);
    if (d >= 0) return Fixed(degrees, width, d);
    return ExactDegreesText(Fixed(degrees, width, 20), radians, &DegreesToRadians,
                            &RadiansToDegrees);
}

double ShownDegrees(double radians) {
    return ::ShownDegrees(radians, &DegreesToRadians, &RadiansToDegrees);
}

int DecimalsForSmallValue(double value, int decimals, int maxDecimals) {
    double integral = 0.0;
    const double fraction = std::fabs(std::modf(value, &integral));
    if (fraction > 0.0 && std::isfinite(fraction)) {
        // For 0.004, -log10 is about 2.4, which rounds up to 3 decimals. A whole number has no
        // fraction and keeps the given decimals.
        const int needed = static_cast<int>(std::ceil(-std::log10(fraction)));
        if (needed > decimals) return needed < maxDecimals ? needed : maxDecimals;
    }
    return decimals;
}

}  // namespace analysis_text

namespace analysis_convert {

bool ToInt(double value, int& result) {
    if (!std::isfinite(value)) return false;
    const double t = std::trunc(value);
    // The range is tested before the cast, because converting a double outside the int range is
    // undefined. Truncation comes first, so 2147483647.9 still fits. On false, result is left
    // untouched.
    if (t < static_cast<double>(INT_MIN) || t > static_cast<double>(INT_MAX)) return false;
    result = static_cast<int>(t);
    return true;
}

}  // namespace analysis_convert
