#include "core/exact_numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/format_text.h"
#include "core/geometry.h"
#include "core/input_lines.h"

namespace {
int g_documentDepth = 0;
}  // namespace

Cpp_DocumentNumbers::Cpp_DocumentNumbers() { ++g_documentDepth; }
Cpp_DocumentNumbers::~Cpp_DocumentNumbers() { --g_documentDepth; }
bool Cpp_DocumentNumbers::Active() { return g_documentDepth > 0; }

std::string ExactNumberText(const std::string& fixed, double value) {
    if (!Cpp_DocumentNumbers::Active() || !std::isfinite(value)) return fixed;
    double back = 0.0;
    if (ParseDecimal(fixed, back) && back == value) return fixed;
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return fixed;
    std::string shortest(buffer, end);
    if (!ParseDecimal(shortest, back) || back != value) return fixed;
    const std::size_t width = fixed.size() > shortest.size() ? fixed.size() : shortest.size() + 1;
    shortest.insert(0, width - shortest.size(), ' ');
    return shortest;
}

std::string ExactNumber(const std::string& format, double value) {
    return ExactNumberText(FormatDynamic(format, value), value);
}

std::string ExactDegreesText(const std::string& fixed, double radians, double (*toRadians)(double),
                             double (*toDegrees)(double)) {
    if (!Cpp_DocumentNumbers::Active() || !std::isfinite(radians)) return fixed;
    const auto DegreesToRadians = toRadians ? toRadians : &::DegreesToRadians;
    const auto RadiansToDegrees = toDegrees ? toDegrees : &::RadiansToDegrees;
    double back = 0.0;
    if (ParseDecimal(fixed, back) && DegreesToRadians(back) == radians) return fixed;
    // The conversion may round: the nearest degrees whose radians are the ones held.
    const double degrees = RadiansToDegrees(radians);
    double up = degrees, down = degrees;
    for (int step = 0; step < 8; ++step) {
        if (DegreesToRadians(up) == radians) return ExactNumberText(fixed, up);
        if (DegreesToRadians(down) == radians) return ExactNumberText(fixed, down);
        up = std::nextafter(up, HUGE_VAL);
        down = std::nextafter(down, -HUGE_VAL);
    }
    return ExactNumberText(fixed, degrees);
}
