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
// The thread's own: a recovery written by another thread at an ending never changes how the
// computation input being written here writes its numbers.
thread_local int g_documentDepth = 0;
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

std::string ShortestNumber(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return {};
    return std::string(buffer, end);
}

namespace {

std::string ShownFixedText(std::string fixed, double value) {
    if (!std::isfinite(value)) return fixed;
    double back = 0.0;
    const std::size_t first = fixed.find_first_not_of(' ');
    if (first != std::string::npos) fixed.erase(0, first);
    if (ParseDecimal(fixed, back) && back == value) return fixed;
    std::string shortest = ShortestNumber(value);
    if (!ParseDecimal(shortest, back) || back != value) return fixed;
    return shortest;
}

}  // namespace

std::string ShownNumber(const std::string& format, double value) {
    return ShownFixedText(FormatDynamic(format, value), value);
}

std::string ShownNumberWithDecimals(int decimals, double value) {
    const int d = decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
    return ShownFixedText(FormatDynamic("%1." + std::to_string(d) + "f", value), value);
}

namespace {

using Conversion = double (*)(double);

// The nearest degrees whose radians are the ones held (the conversion may round); the plain
// conversion where none lies within a few steps of it.
double NearestDegreesReadingBack(double radians, Conversion toRadians, Conversion toDegrees) {
    const double degrees = toDegrees(radians);
    double up = degrees, down = degrees;
    for (int step = 0; step < 8; ++step) {
        if (toRadians(up) == radians) return up;
        if (toRadians(down) == radians) return down;
        up = std::nextafter(up, HUGE_VAL);
        down = std::nextafter(down, -HUGE_VAL);
    }
    return degrees;
}

Conversion ToRadians(Conversion given) { return given ? given : &::DegreesToRadians; }
Conversion ToDegrees(Conversion given) { return given ? given : &::RadiansToDegrees; }

std::string DegreesFixed(double degrees, int decimals) {
    return FormatDynamic("%1." + std::to_string(decimals) + "f", degrees);
}

}  // namespace

std::string ExactDegreesText(const std::string& fixed, double radians, Conversion toRadians,
                             Conversion toDegrees) {
    if (!Cpp_DocumentNumbers::Active() || !std::isfinite(radians)) return fixed;
    toRadians = ToRadians(toRadians);
    double back = 0.0;
    if (ParseDecimal(fixed, back) && toRadians(back) == radians) return fixed;
    return ExactNumberText(fixed,
                           NearestDegreesReadingBack(radians, toRadians, ToDegrees(toDegrees)));
}

int DegreesDecimalsReadingBack(double radians, int minDecimals, Conversion toRadians,
                               Conversion toDegrees) {
    toRadians = ToRadians(toRadians);
    const double degrees = ToDegrees(toDegrees)(radians);
    for (int d = minDecimals < 0 ? 0 : minDecimals; d < 20; ++d) {
        double back = 0.0;
        if (ParseDecimal(DegreesFixed(degrees, d), back) && toRadians(back) == radians) return d;
    }
    return -1;
}

double ShownDegrees(double radians, Conversion toRadians, Conversion toDegrees) {
    toRadians = ToRadians(toRadians);
    toDegrees = ToDegrees(toDegrees);
    if (!std::isfinite(radians)) return toDegrees(radians);
    const int d = DegreesDecimalsReadingBack(radians, 0, toRadians, toDegrees);
    double shown = 0.0;
    if (d >= 0 && ParseDecimal(DegreesFixed(toDegrees(radians), d), shown)) return shown;
    return NearestDegreesReadingBack(radians, toRadians, toDegrees);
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

namespace {

// "00" .. "99": the digits of a number written two at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The fixed text of the magnitude `whole` / 10^decimals (whole below 10^16) with the sign,
// right-aligned in width. Its length is known first, so the digits go straight to their places
// right to left, over the blanks of the widest field.
std::size_t FixedText(char* out, int width, int decimals, std::uint64_t whole, bool negative) {
    static_assert(kExactFixedRoom >= kExactFixedWidth);
    // The digits of whole (none for 0).
    const int guess = (std::bit_width(whole) * 1233) >> 12;
    const int digits = guess + 1 - (whole < kWholePowersOfTen[guess] ? 1 : 0);
    const int wholeDigits = digits > decimals ? digits - decimals : 1;
    const int chars = (negative ? 1 : 0) + wholeDigits + (decimals > 0 ? decimals + 1 : 0);
    const auto length = static_cast<std::size_t>(chars);
    const auto field = static_cast<std::size_t>(width);
    std::memset(out, ' ', kExactFixedWidth);
    char* d = out + (length > field ? length : field);
    const std::size_t size = static_cast<std::size_t>(d - out);
    // Four digits at a time where there are so many: the two pairs of a group do not wait on
    // each other, and a number takes half as many steps of division in a row.
    auto pair = [&](std::uint32_t two) {
        d -= 2;
        std::memcpy(d, kDigitPairs + 2 * two, 2);
    };
    auto four = [&](std::uint32_t group) {
        pair(group % 100);
        pair(group / 100);
    };
    // The last `count` digits of number, zeros in front where it has fewer.
    std::uint64_t number = whole;
    auto last = [&](int count) {
        for (; count >= 4; count -= 4) {
            four(static_cast<std::uint32_t>(number % 10000));
            number /= 10000;
        }
        if (count >= 2) {
            pair(static_cast<std::uint32_t>(number % 100));
            number /= 100;
            count -= 2;
        }
        if (count == 1) {
            *--d = static_cast<char>('0' + number % 10);
            number /= 10;
        }
    };
    last(decimals);
    if (decimals > 0) *--d = '.';
    last(wholeDigits);
    if (negative) *--d = '-';
    return size;
}

}  // namespace

bool ExactFixedReadsBack(int decimals, double value) {
    if (decimals < 0 || decimals > kExactFixedDecimals || !std::isfinite(value)) return false;
    const double magnitude = std::fabs(value);
    std::uint64_t whole = 0;
    return RoundedWhole(decimals, magnitude, whole) &&
           static_cast<double>(whole) / kPowersOfTen[decimals] == magnitude;
}

std::size_t ExactFixedInto(char* out, int width, int decimals, double value) {
    if (width < 0 || width > kExactFixedWidth || decimals < 0 || decimals > kExactFixedDecimals)
        return 0;
    if (!std::isfinite(value)) return ExactFixedSlow(out, width, decimals, value);
    const double magnitude = std::fabs(value);
    std::uint64_t whole = 0;
    if (!RoundedWhole(decimals, magnitude, whole))
        return ExactFixedSlow(out, width, decimals, value);
    // In the document, the fixed text must read back as value: the reader's number is the
    // correctly rounded quotient, which one division gives.
    if (Cpp_DocumentNumbers::Active() &&
        static_cast<double>(whole) / kPowersOfTen[decimals] != magnitude)
        return ExactFixedSlow(out, width, decimals, value);
    return FixedText(out, width, decimals, whole, std::signbit(value));
}

char* PutSeparatedExactFixed(char* at, double value, int width, int decimals) {
    const std::size_t n = ExactFixedInto(at, width, decimals, value);
    if (n == 0) return nullptr;
    // A number that fills its field gets a blank before it.
    if (at[0] != ' ') {
        std::memmove(at + 1, at, n);
        at[0] = ' ';
        return at + n + 1;
    }
    return at + n;
}

void AppendSeparatedExactFixed(std::string& line, double value, int width, int decimals) {
    char text[kExactFixedRoom + 1];
    const char* end = PutSeparatedExactFixed(text, value, width, decimals);
    if (end == nullptr) {
        line += SeparatedField(
            ExactNumber("%" + std::to_string(width) + "." + std::to_string(decimals) + "f", value));
        return;
    }
    line.append(text, static_cast<std::size_t>(end - text));
}
