/*
 * Turns the stored attributes of drawings into device pixels, colours and world lengths, and fills
 * the name/value rows. Line widths and marker sizes go through one path: WidthAt or SizeAt
 * converts the unit at a given resolution, and the device forms choose that resolution, for a page
 * by scaling the screen's whole pixels. The scale record has its own text form, and the list's
 * adding methods share the limits tested by CanAdd.
 */
#include "graphics/drawing_attributes.h"

#include "graphics/graphics.h"
#include "graphics/palette.h"
#include "platform/profile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

int AtLeastOne(double pixels) {
    // The negated test also sends NaN to 1, and the upper limit keeps the cast within an int.
    // Fractions are cut off, so 2.67 gives 2.
    if (!(pixels >= 1.0)) return 1;
    if (pixels > 100000.0) return 100000;
    return static_cast<int>(pixels);
}

}  // namespace

int s_LineWidthType::DeviceWidth(const platform::DeviceContext& dc) const {
    // A page takes the screen's pixels in proportion, whole ones as the screen draws them.
    if (dc.IsPrinting())
        return Cpp_Graphics::ScreenPixelsOnDevice(dc, WidthAt(Cpp_Graphics::ScreenPixelsPerInch()));
    return WidthAt(Cpp_Graphics::PixelsPerInch(&dc, true));
}

int s_LineWidthType::WidthAt(double ppi) const {
    switch (kind) {
    case 2:
    // Points are cut to whole ones first: 2.9 points count as 2, and at 96 pixels per inch 2 / 72
    // * 96 = 2.67 gives 2 pixels.
    case 5: return AtLeastOne(std::trunc(value) / 72.0 * ppi);
    case 3:
    case 6: return AtLeastOne(static_cast<float>(value) * ppi);
    case 4:
    case 7: return AtLeastOne(static_cast<float>(value) * ppi / 25.40005);
    default: return 1;
    }
}

int s_MarkerSizeType::DeviceSize(const platform::DeviceContext& dc) const {
    if (dc.IsPrinting())
        return Cpp_Graphics::ScreenPixelsOnDevice(dc, SizeAt(Cpp_Graphics::ScreenPixelsPerInch()));
    return SizeAt(Cpp_Graphics::PixelsPerInch(&dc, true));
}

int s_MarkerSizeType::SizeAt(double ppi) const {
    switch (kind) {
    case 1: return AtLeastOne(static_cast<int>(size) / 72.0 * ppi);
    case 2: return AtLeastOne(size * ppi);
    case 3: return AtLeastOne(size * ppi / 25.40005);
    default: return 1;
    }
}

platform::ColorRef s_ColorType::RGBColor() const {
    // Tested first, so that black and white output overrides both explicit and palette colours.
    if (Cpp_Graphics::BlackAndWhite()) return 0;
    if (paletteIndex < 0) return rgb & 0xFFFFFF;
    return Cpp_WindowsPalette::RGBColor(paletteIndex);
}

platform::Font s_FontType::ForDevice(const platform::DeviceContext& dc) const {
    // Works on a copy, so the record stays free of a device's height: 12 points at 96 pixels per
    // inch give 16.
    platform::Font f = font;
    f.height = static_cast<int>(Cpp_Graphics::PixelsPerInch(&dc, false) * pointSize / 72.0);
    if (f.height < 1) f.height = 1;
    return f;
}

double s_KindValueType::Factor(double xScale, int n, double largest) const {
    const auto worldLength = [xScale](double pixels) { return std::fabs(pixels / xScale); };
    switch (kind) {
    case 1: return 1.0 / value;
    case 2: return 1.0 / xScale * n / value;
    case 3: return worldLength(1.0 / value);
    case 4:
        if (largest == 0) return 0;
        // Scales so that the largest quantity is n * value pixels long. With n 72, value 1,
        // largest 50 and xScale 10 the factor is 72 / 50 / 10 = 0.144, and 50 is drawn 7.2 world
        // units long, which is 72 pixels.
        return worldLength(n * value / largest);
    case 5:
        if (largest == 0) return 0;
        // As kind 4, with the value in centimetres, turned into inches before n is applied.
        return worldLength(n * 10.0 * value / 25.40005 / largest);
    default: return 0;
    }
}

double s_KindValueType::Factor(int n, double largest) const {
    return Factor(Cpp_Graphics::XScale(), n, largest);
}

std::string s_KindValueType::Format() const {
    return std::to_string(kind) + " " + platform::ProfileNumberText(value);
}

// The kind must be a whole number from 1 to 5 with nothing after it, while an unreadable value
// becomes 0: "2 abc" gives kind 2 and value 0, "2x 1" is refused. The record changes only on
// success.
bool s_KindValueType::Parse(const std::string& text) {
    std::istringstream in(text);
    std::string first, second;
    if (!(in >> first >> second)) return false;
    int k = 0;
    auto r = std::from_chars(first.data(), first.data() + first.size(), k);
    if (r.ec != std::errc() || r.ptr != first.data() + first.size() || k < 1 || k > 5) return false;
    double v = 0;
    auto r2 = std::from_chars(second.data(), second.data() + second.size(), v);
    if (r2.ec != std::errc() || !std::isfinite(v)) v = 0;  // as a lenient number read would
    kind = k;
    value = v;
    return true;
}

bool Cpp_NameValueList::CanAdd(const std::string& name) const {
    return Count() < kMaximumRows && name.size() <= static_cast<size_t>(kMaximumText);
}

bool Cpp_NameValueList::AddText(const std::string& name, const char* value) {
    if (!CanAdd(name)) return false;
    std::string v = value ? value : "?????";
    if (v.size() > static_cast<size_t>(kMaximumText)) return false;
    rows_.push_back({name, v});
    return true;
}

// Unlike AddText, this cuts a long value to 80 characters instead of refusing it. The format must
// take exactly one double.
bool Cpp_NameValueList::AddFormatted(const std::string& name, const char* format, double value) {
    if (!CanAdd(name)) return false;
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, value);
    std::string v = buffer;
    if (v.size() > static_cast<size_t>(kMaximumText)) v.resize(kMaximumText);
    rows_.push_back({name, v});
    return true;
}

bool Cpp_NameValueList::AddInt(const std::string& name, int value) {
    if (!CanAdd(name)) return false;
    rows_.push_back({name, std::to_string(value)});
    return true;
}

bool Cpp_NameValueList::AddDouble(const std::string& name, double value) {
    return AddFormatted(name, "%1.6f", value);
}
