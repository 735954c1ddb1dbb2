/*
 * Builds printf formats as text, prints numbers with them, edits lines in place and keeps the
 * version and run-time texts. MakeNumberFormat checks kind and limits before it hands out a
 * format, and FormatNumber goes through it, so a refused width or number of decimals gives an
 * empty string. The version text is built once, while the run-time text sits in an optional that
 * the first request fills and SetRunTimeText replaces.
 */
#include "core/text_formats.h"

#include <cstdio>
#include <ctime>
#include <optional>

#include "core/format_text.h"
#include "core/text_exception.h"
#include "platform/device_context.h"

namespace {
// The smallest double has 1074 decimals: more only add zeros.
constexpr int kLargestFormatDecimals = 1074;
// Room for the longest fixed text of a double (a sign, 309 digits, the point and 1074
// decimals): a wider field only adds blanks.
constexpr int kLargestFormatWidth = 1400;
}  // namespace

bool Cpp_Strings::MakeNumberFormat(int kind, int width, int decimals, std::string& out) {
    out.clear();
    if (width < -kLargestFormatWidth || width > kLargestFormatWidth) return false;
    if ((kind == 1 || kind == 2) && (decimals < 0 || decimals > kLargestFormatDecimals))
        return false;
    std::string format;
    switch (kind) {
    // The percent sign goes in as an argument, so it lands in the result as a plain character:
    // width 20 and 3 decimals give "%20.3f", width -12 gives "%-12.3f".
    case 1: format = FormatText("%s%d.%d%s", "%", width, decimals, "f"); break;
    case 2: format = FormatText("%s%d.%d%s", "%", width, decimals, "e"); break;
    case 3: format = FormatText("%s%1d%s", "%", width, "d"); break;
    case 4: format = FormatText("%s%1d%s", "%", width, "ld"); break;
    case 5: format = FormatText("%s%1d%s", "%", width, "s"); break;
    default: return false;
    }
    if (format.size() >= 40) return false;
    out = format;
    return true;
}

std::string Cpp_Strings::FormatNumber(double x, int width, int decimals) {
    std::string format;
    if (!MakeNumberFormat(1, width, decimals, format)) return {};
    return FormatDynamic(format, x);
}

std::string Cpp_Strings::FormatFixed(double x, int decimals, bool removeTrailingZeros) {
    if (decimals < 0) decimals = 0;
    std::string text = FormatText("%.*f", decimals, x);
    if (removeTrailingZeros) {
        size_t point = text.find('.');
        // Without a point the zeros belong to the whole number: 100 with no decimals stays "100".
        if (point != std::string::npos) {
            // "2.500" has its last other character at index 2 and becomes "2.5"; in "4.00" that
            // character is the point itself, so the cut moves one back and leaves "4".
            size_t last = text.find_last_not_of('0');
            if (last == point) last = point - 1;  // no non-zero digit after the point
            text.erase(last + 1);
        }
        if (text.empty() || text == "-") return "0";
    }
    return text;
}

bool Cpp_Strings::SkipWords(std::string& line, int count) {
    size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    // Must come before size() - 1, which would wrap around for an empty line.
    if (line.empty()) return false;
    const size_t last = line.size() - 1;
    int words = 0;
    bool inWord = true;
    for (; i < last; ++i) {
        char c = line[i];
        if (inWord) {
            if (c == ' ' || c == '\t') {
                inWord = false;
                if (++words >= count) {
                    // Only one separator goes with the word: skipping one word of "FILE  a.txt"
                    // leaves " a.txt".
                    line.erase(0, i + 1);
                    return true;
                }
            }
        } else if (c != ' ') {
            inWord = true;
        }
    }
    // For a line of blanks only, i is already past the last character; the minimum still keeps
    // that one.
    line.erase(0, std::min(i, last));
    return false;
}

void Cpp_Strings::TrimLeadingBlanks(std::string& line) {
    size_t i = line.find_first_not_of(' ');
    line.erase(0, i == std::string::npos ? line.size() : i);
}

// The project's version as four numbers, cut to 10 characters.
std::string GetProgramVersionText() {
    static const std::string text = [] {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%1d.%1d.%1d.%1d", DRAVONET_VERSION_MAJOR,
                      DRAVONET_VERSION_MINOR, DRAVONET_VERSION_PATCH, DRAVONET_VERSION_TWEAK);
        return std::string(buffer).substr(0, 10);
    }();
    return text;
}

namespace {
std::optional<std::string>& RunTime() {
    static std::optional<std::string> text;
    return text;
}
}  // namespace

std::string GetRunTimeText() {
    auto& text = RunTime();
    // A text given by SetRunTimeText before the first request also counts as filled, so the clock
    // is then not read.
    if (!text) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char buffer[64];
        std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
        text = buffer;
    }
    return *text;
}

void SetRunTimeText(const std::string& text) { RunTime() = text; }
