#include "core/exact_numbers.h"

#include <bit>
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
constexpr std::uint64_t kWholePowersOfTen[] = {1,
                                               10,
                                               100,
                                               1000,
                                               10000,
                                               100000,
                                               1000000,
                                               10000000,
                                               100000000,
                                               1000000000,
                                               10000000000,
                                               100000000000,
                                               1000000000000,
                                               10000000000000,
                                               100000000000000,
                                               1000000000000000};

// The general way, through the format text.
std::size_t ExactFixedSlow(char* out, int width, int decimals, double value) {
    const std::string text =
        ExactNumber("%" + std::to_string(width) + "." + std::to_string(decimals) + "f", value);
    // The widest number of the widest field (DBL_MAX in "%40.15f") takes 326 of the room's 400.
    return text.copy(out, static_cast<std::size_t>(kExactFixedRoom));
}

}  // namespace

namespace {

// |value| * 10^decimals rounded to the nearest whole number as printf rounds the exact value,
// in whole numbers alone: |value| is mantissa * 2^exponent, and mantissa * 10^decimals (below
// 2^103) is held exactly in 128 bits. False for an exact half and for numbers too big for an
// exact whole number (the general way decides those). No library call and no floating-point
// rounding: the writers of long point lists spend their time here.
bool RoundedWhole(int decimals, double magnitude, std::uint64_t& whole) {
    if (!(magnitude * kPowersOfTen[decimals] < 4e15)) return false;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    const unsigned __int128 product =
        static_cast<unsigned __int128>(mantissa) * kWholePowersOfTen[decimals];
    whole = 0;
    if (exponent >= 0) {
        // A whole number below 4e15 already.
        whole = static_cast<std::uint64_t>(product << exponent);
    } else if (-exponent < 104) {
        const int shift = -exponent;
        const unsigned __int128 one = 1;
        const unsigned __int128 rest = product & ((one << shift) - 1);
        const unsigned __int128 half = one << (shift - 1);
        if (rest == half) return false;
        whole = static_cast<std::uint64_t>(product >> shift) + (rest > half ? 1 : 0);
    }
    // (Else the product is below 2^103 and so below half of 2^-exponent: it rounds to 0.)
    return true;
}

}  // namespace

bool ExactFixedWhole(int decimals, double value, std::int64_t& whole) {
    if (decimals < 0 || decimals > kExactFixedDecimals || !std::isfinite(value)) return false;
    std::uint64_t magnitude = 0;
    if (!RoundedWhole(decimals, std::fabs(value), magnitude)) return false;
    whole = std::signbit(value) ? -static_cast<std::int64_t>(magnitude)
                                : static_cast<std::int64_t>(magnitude);
    return true;
}

std::size_t ExactFixedInto(char* out, int width, int decimals, double value) {
    if (width < 0 || width > kExactFixedWidth || decimals < 0 || decimals > kExactFixedDecimals)
        return 0;
    if (!std::isfinite(value)) return ExactFixedSlow(out, width, decimals, value);
    const double power = kPowersOfTen[decimals];
    const double magnitude = std::fabs(value);
    std::uint64_t whole = 0;
    if (!RoundedWhole(decimals, magnitude, whole))
        return ExactFixedSlow(out, width, decimals, value);
    // In the document, the fixed text must read back as value: the reader's number is the
    // correctly rounded quotient, which one division gives.
    if (Cpp_DocumentNumbers::Active() && static_cast<double>(whole) / power != magnitude)
        return ExactFixedSlow(out, width, decimals, value);
    // The digits, right to left, with the point decimals places from the right.
    char digits[48];
    char* d = digits + sizeof digits;
    std::uint64_t number = whole;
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
