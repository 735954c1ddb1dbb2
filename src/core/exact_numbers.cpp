#include "core/exact_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The general way, through the format text.
std::size_t ExactFixedSlow(char* out, int width, int decimals, double value) {
    const std::string text =
        ExactNumber("%" + std::to_string(width) + "." + std::to_string(decimals) + "f", value);
    // The widest number of the widest field (DBL_MAX in "%40.15f") takes 326 of the room's 400.
    return text.copy(out, static_cast<std::size_t>(kExactFixedRoom));
}

}  // namespace

std::size_t ExactFixedInto(char* out, int width, int decimals, double value) {
    if (width < 0 || width > kExactFixedWidth || decimals < 0 || decimals > kExactFixedDecimals)
        return 0;
    if (!std::isfinite(value)) return ExactFixedSlow(out, width, decimals, value);
    // value * 10^decimals held exactly as scaled + error (10^decimals is exact); rounded to the
    // nearest whole number as printf rounds the exact value. Near a half, and for numbers too
    // big for an exact whole number, the general way decides.
    const double power = kPowersOfTen[decimals];
    const double magnitude = std::fabs(value);
    const double scaled = magnitude * power;
    if (!(scaled < 4e15)) return ExactFixedSlow(out, width, decimals, value);
    const double error = std::fma(magnitude, power, -scaled);
    double whole = std::nearbyint(scaled);
    const double rest = (scaled - whole) + error;
    if (std::fabs(std::fabs(rest) - 0.5) < 1e-6) return ExactFixedSlow(out, width, decimals, value);
    // Where a unit in the last place of scaled is big, the error may carry past the half.
    if (rest > 0.5) whole += 1.0;
    if (rest < -0.5) whole -= 1.0;
    // In the document, the fixed text must read back as value: the reader's number is the
    // correctly rounded quotient, which one division gives.
    if (Cpp_DocumentNumbers::Active() && whole / power != magnitude)
        return ExactFixedSlow(out, width, decimals, value);
    // The digits, right to left, with the point decimals places from the right.
    char digits[48];
    char* d = digits + sizeof digits;
    auto number = static_cast<std::uint64_t>(whole);
    for (int i = 0; i < decimals; ++i) {
        *--d = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    if (decimals > 0) *--d = '.';
    do {
        *--d = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    if (std::signbit(value)) *--d = '-';
    const auto length = static_cast<std::size_t>(digits + sizeof digits - d);
    const std::size_t pad = static_cast<std::size_t>(width) > length ? width - length : 0;
    std::memset(out, ' ', pad);
    std::memcpy(out + pad, d, length);
    return pad + length;
}

void AppendSeparatedExactFixed(std::string& line, double value, int width, int decimals) {
    char text[kExactFixedRoom];
    std::size_t n = ExactFixedInto(text, width, decimals, value);
    if (n == 0) {
        const std::string field = SeparatedField(
            ExactNumber("%" + std::to_string(width) + "." + std::to_string(decimals) + "f", value));
        line += field;
        return;
    }
    if (text[0] != ' ') line += ' ';
    line.append(text, n);
}
