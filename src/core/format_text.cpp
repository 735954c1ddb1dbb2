/*
 * Builds printf-style text in a std::string, with its own formatter for the common conversions and
 * the C library for the rest. FastPathTakes checks the whole format before any argument is read;
 * only then does FormatInto parse it again with the same ReadConversion, drawing values from
 * VaArguments or OneArgument. That order matters, because FormatInto relies on each conversion
 * being accepted. The Dynamic functions take formats made at run time, with one value.
 */
#include "core/format_text.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

#include "core/number_text.h"

namespace {

// The conversions of a format that the fast path takes: flags "-+ 0", a width and a precision
// (digits or '*'), the lengths h, hh, l, ll, z, and d i u f e g s c and "%%". Anything else ('#',
// 'x', 'L', positional arguments, ...) sends the whole format to vsnprintf.
struct s_Conversion {
    s_FieldFormat field;
    // Set for '*': the number is not in the format, and FormatInto takes it from the arguments
    // before the value.
    bool widthArgument = false;
    bool precisionArgument = false;
    int length = 0;  // 0 none, 1 h, 2 hh, 3 l, 4 ll, 5 z
    char conversion = 0;
};

// Reads the conversion that begins after the '%' at p; returns the character after it, or
// nullptr when the fast path does not take it.
const char* ReadConversion(const char* p, s_Conversion& c) {
    // Flags may come in any order and repeat. A leading 0 is taken here, so "%08d" gives the zero
    // flag and then width 8.
    for (;; ++p) {
        if (*p == '-')
            c.field.left = true;
        else if (*p == '+')
            c.field.plus = true;
        else if (*p == ' ')
            c.field.space = true;
        else if (*p == '0')
            c.field.zero = true;
        else
            break;
    }
    if (*p == '*') {
        c.widthArgument = true;
        ++p;
    } else {
        int width = 0;
        for (; *p >= '0' && *p <= '9'; ++p) {
            width = width * 10 + (*p - '0');
            // Checked at each digit, so the int cannot overflow however long the digits run; a
            // larger width leaves the format to vsnprintf.
            if (width > 100000) return nullptr;
        }
        c.field.width = width;
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            c.precisionArgument = true;
            ++p;
        } else {
            // A '.' with no digits after it means precision 0, as in C, so "%.f" is read like
            // "%.0f".
            int precision = 0;
            for (; *p >= '0' && *p <= '9'; ++p) {
                precision = precision * 10 + (*p - '0');
                if (precision > 100000) return nullptr;
            }
            c.field.precision = precision;
        }
    }
    if (*p == 'h') {
        c.length = p[1] == 'h' ? 2 : 1;
        p += c.length;
    } else if (*p == 'l') {
        c.length = p[1] == 'l' ? 4 : 3;
        // Length 3 ("l") steps over one character and length 4 ("ll") over two.
        p += c.length - 2;
    } else if (*p == 'z') {
        c.length = 5;
        ++p;
    }
    switch (*p) {
    case 'd':
    case 'i':
    case 'u': break;
    case 'f':
    case 'e':
    case 'g':
        if (c.length != 0 && c.length != 3) return nullptr;  // "%lf" is a double too
        break;
    case 's':
    case 'c':
        if (c.length != 0 || c.field.zero) return nullptr;
        break;
    // Also catches the terminating null of a format that ends inside a conversion, so the scan
    // never goes past the end.
    default: return nullptr;
    }
    c.conversion = *p;
    return p + 1;
}

bool FastPathTakes(const char* format) {
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            ++p;
            continue;
        }
        s_Conversion c;
        const char* next = ReadConversion(p + 1, c);
        if (next == nullptr) return false;
        // The loop's own ++p then lands on the character after the conversion.
        p = next - 1;
    }
    return true;
}

// The arguments of a call with a va_list.
class VaArguments {
public:
    // Holds a reference, so each call moves the caller's list on; the calls must follow the order
    // and types of the format's conversions.
    explicit VaArguments(std::va_list& args) : args_(args) {}
    int Int() { return va_arg(args_, int); }
    long Long() { return va_arg(args_, long); }
    long long LongLong() { return va_arg(args_, long long); }
    std::size_t Size() { return va_arg(args_, std::size_t); }
    double Double() { return va_arg(args_, double); }
    const char* Text() { return va_arg(args_, const char*); }

private:
    std::va_list& args_;
};

// The one value of a number format built at run time: every conversion reads it.
template <typename T>
class OneArgument {
public:
    // Converts the value to whatever the conversion asks for, where a real va_list would need the
    // exact type: 3.7 under "%d" reads as 3. A number under "%s" gives an empty text, and a text
    // under a numeric conversion gives 0.
    explicit OneArgument(T value) : value_(value) {}
    int Int() { return static_cast<int>(Number()); }
    long Long() { return static_cast<long>(Number()); }
    long long LongLong() { return static_cast<long long>(Number()); }
    std::size_t Size() { return static_cast<std::size_t>(Number()); }
    double Double() { return static_cast<double>(Number()); }
    const char* Text() {
        if constexpr (std::is_same_v<T, const char*>)
            return value_;
        else
            return "";
    }

private:
    // Gives 0 for a text so that the casts above compile for a pointer too.
    auto Number() {
        if constexpr (std::is_same_v<T, const char*>)
            return 0;
        else
            return value_;
    }
    T value_;
};

template <typename Arguments>
void FormatInto(std::string& out, const char* format, Arguments& args) {
    const char* p = format;
    while (*p) {
        const char* percent = std::strchr(p, '%');
        if (percent == nullptr) {
            out.append(p);
            return;
        }
        out.append(p, static_cast<std::size_t>(percent - p));
        if (percent[1] == '%') {
            out.push_back('%');
            p = percent + 2;
            continue;
        }
        s_Conversion c;
        // Not tested for nullptr: the caller must have passed this format through FastPathTakes.
        p = ReadConversion(percent + 1, c);
        if (c.widthArgument) {
            const int width = args.Int();
            if (width < 0) {
                c.field.left = true;
                // A negative width means left-aligned, so -8 becomes width 8 with the left flag.
                // The smallest int has no positive counterpart and its negation would overflow, so
                // it becomes 0.
                c.field.width = width == -2147483647 - 1 ? 0 : -width;
            } else {
                c.field.width = width;
            }
        }
        if (c.precisionArgument) {
            const int precision = args.Int();
            // A negative precision argument counts as none given, as in C.
            c.field.precision = precision < 0 ? -1 : precision;
        }
        switch (c.conversion) {
        case 'd':
        case 'i': {
            long long value = 0;
            switch (c.length) {
            case 0: value = args.Int(); break;
            // A short arrives promoted to int and is cut back here: 70000 under "%hd" gives 4464.
            case 1: value = static_cast<short>(args.Int()); break;
            // %hhd: the argument as a signed char, as printf takes it.
            // NOLINTNEXTLINE(bugprone-signed-char-misuse)
            case 2: value = static_cast<signed char>(args.Int()); break;
            case 3: value = args.Long(); break;
            case 4: value = args.LongLong(); break;
            // "%zd" reads the size as signed, so a size_t made from -1 prints as -1.
            default: value = static_cast<long long>(static_cast<std::ptrdiff_t>(args.Size()));
            }
            // In C a precision on an integer cancels the zero flag, and padding is then by blanks.
            if (c.field.precision >= 0) c.field.zero = false;
            if (c.field.precision == 0 && value == 0) {
                // No digits, but the sign flags still give their character.
                const char* sign = c.field.plus ? "+" : c.field.space ? " " : "";
                s_FieldFormat text = c.field;
                text.precision = -1;
                AppendPadded(out, sign, std::strlen(sign), text);
                break;
            }
            // With "%.5d", -42 gives the digits "42", then "00042", then "-00042". The magnitude
            // is formed without negating the value itself, which would overflow for the smallest
            // long long.
            if (c.field.precision > 1) {
                // A minimum digit count: rarely used, so through the general field code.
                std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ULL : value);
                if (digits.size() < static_cast<std::size_t>(c.field.precision))
                    digits.insert(0, static_cast<std::size_t>(c.field.precision) - digits.size(),
                                  '0');
                // The sign goes in after the zeros, so that it stands before them and is not
                // counted as a digit.
                if (value < 0)
                    digits.insert(0, 1, '-');
                else if (c.field.plus)
                    digits.insert(0, 1, '+');
                else if (c.field.space)
                    digits.insert(0, 1, ' ');
                s_FieldFormat text = c.field;
                text.precision = -1;
                AppendPadded(out, digits.data(), digits.size(), text);
                break;
            }
            AppendSigned(out, value, c.field);
            break;
        }
        case 'u': {
            unsigned long long value = 0;
            switch (c.length) {
            // Read as int and turned to unsigned, so -1 gives 4294967295 with a 32-bit int.
            case 0: value = static_cast<unsigned>(args.Int()); break;
            case 1: value = static_cast<unsigned short>(args.Int()); break;
            case 2: value = static_cast<unsigned char>(args.Int()); break;
            case 3: value = static_cast<unsigned long>(args.Long()); break;
            case 4: value = static_cast<unsigned long long>(args.LongLong()); break;
            default: value = args.Size();
            }
            if (c.field.precision >= 0) {
                // As for 'd': a minimum digit count.
                c.field.zero = false;
                // Zero with precision 0 has no digits at all; only the padding of the width
                // remains.
                std::string digits =
                    value == 0 && c.field.precision == 0 ? std::string() : std::to_string(value);
                if (digits.size() < static_cast<std::size_t>(c.field.precision))
                    digits.insert(0, static_cast<std::size_t>(c.field.precision) - digits.size(),
                                  '0');
                s_FieldFormat text = c.field;
                text.precision = -1;
                AppendPadded(out, digits.data(), digits.size(), text);
                break;
            }
            AppendUnsigned(out, value, c.field);
            break;
        }
        case 'f':
        case 'e':
        case 'g': AppendDouble(out, args.Double(), c.conversion, c.field); break;
        case 's': {
            const char* text = args.Text();
            if (text == nullptr)
                text = c.field.precision >= 0 && c.field.precision < 6 ? "" : "(null)";
            // strnlen stops at the precision, so a text with no terminating null can be printed if
            // the precision keeps within it.
            const std::size_t length =
                c.field.precision >= 0 ? strnlen(text, static_cast<std::size_t>(c.field.precision))
                                       : std::strlen(text);
            AppendPadded(out, text, length, c.field);
            break;
        }
        default: {  // 'c'
            // The length is passed as 1, so even a null character is put into the text.
            const char ch = static_cast<char>(static_cast<unsigned char>(args.Int()));
            s_FieldFormat one = c.field;
            one.precision = -1;
            AppendPadded(out, &ch, 1, one);
        }
        }
    }
}

// The first pass works on a copy because a va_list can be walked only once, and args is still
// needed if the text is too long. Up to 255 characters fit in the small buffer; 256 need the
// second pass, since n leaves out the terminating null.
std::string FormatWithPrintf(const char* format, std::va_list args) {
    char small[256];
    std::va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return {};
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<size_t>(n));
}

}  // namespace

std::string FormatTextV(const char* format, std::va_list args) {
    if (format == nullptr) return {};
    if (!FastPathTakes(format)) return FormatWithPrintf(format, args);
    std::string out;
    // FormatInto needs a real va_list to refer to: where the type is an array, a parameter of it
    // is only a pointer.
    std::va_list copy;
    va_copy(copy, args);
    VaArguments arguments(copy);
    FormatInto(out, format, arguments);
    va_end(copy);
    return out;
}

std::string FormatText(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string s = FormatTextV(format, args);
    va_end(args);
    return s;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
namespace {
template <typename T>
std::string Dynamic(const std::string& format, T value) {
    if (format.empty()) return {};
    // The builder's formats hold one conversion; a format with more goes to snprintf, which
    // reads the one argument given as the builder's callers always did.
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i)
        if (format[i] == '%') {
            if (i + 1 < format.size() && format[i + 1] == '%')
                ++i;
            else
                ++conversions;
        }
    // A '*' would use up the one value as a width or precision, so a format with one anywhere,
    // even in plain text, goes to snprintf.
    if (conversions == 1 && format.find('*') == std::string::npos &&
        FastPathTakes(format.c_str())) {
        std::string out;
        OneArgument<T> argument(value);
        FormatInto(out, format.c_str(), argument);
        return out;
    }
    // The first call only measures; the second writes with room for the terminating null, which
    // the resize then drops.
    int n = std::snprintf(nullptr, 0, format.c_str(), value);
    if (n < 0) return {};
    std::string s(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(s.data(), s.size(), format.c_str(), value);
    s.resize(static_cast<size_t>(n));
    return s;
}
}  // namespace
#pragma GCC diagnostic pop

std::string FormatDynamic(const std::string& format, double value) {
    return Dynamic(format, value);
}
std::string FormatDynamicLong(const std::string& format, long value) {
    // Kind 4 formats take a long, kind 3 formats an int.
    if (format.find("ld") != std::string::npos) return Dynamic(format, value);
    // Narrowed so that the value passed to snprintf matches an int conversion; a value beyond int
    // does not survive this.
    return Dynamic(format, static_cast<int>(value));
}
// The value is passed as a C text, so it ends at its first null character.
std::string FormatDynamicText(const std::string& format, const std::string& value) {
    return Dynamic(format, value.c_str());
}

// Makes sure a field begins with a blank, so that one filling its whole width does not run into
// the field before it: "12.5" becomes " 12.5", " 12.5" stays, and an empty field becomes one
// blank.
std::string SeparatedField(std::string field) {
    if (field.empty() || field.front() != ' ') field.insert(field.begin(), ' ');
    return field;
}
