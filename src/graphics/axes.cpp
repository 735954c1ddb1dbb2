/*
 * Lays out and draws the coordinate axes around the drawing area from one shared static layout.
 * ComputeAxesLayout must run first: it turns the fitted rectangle and the mapping into the frame,
 * the world range and, through ComputeTickSpacing, the tick steps of both axes. DrawAxes then
 * paints the bands, ticks and numbers from that state, and DrawFrame repeats the frame lines over
 * the data. An empty world range or a step of zero makes both drawings return at once, which is
 * also the state after Reset.
 */
#include "graphics/axes.h"

#include "graphics/graphic_string.h"
#include "graphics/graphics.h"

#include <cmath>
#include <cstdio>
#include <vector>

platform::DeviceRect Cpp_Axes::frame_;
double Cpp_Axes::wxmin_ = 0, Cpp_Axes::wxmax_ = 0, Cpp_Axes::wymin_ = 0, Cpp_Axes::wymax_ = 0;
double Cpp_Axes::xOffset_ = 0, Cpp_Axes::xScale_ = 1, Cpp_Axes::yOffset_ = 0, Cpp_Axes::yScale_ = 1;
Cpp_Axes::TickLayout Cpp_Axes::xTicks_, Cpp_Axes::yTicks_;

void Cpp_Axes::Reset() {
    frame_ = {};
    wxmin_ = wxmax_ = wymin_ = wymax_ = 0;
    xOffset_ = yOffset_ = 0;
    xScale_ = yScale_ = 1;
    xTicks_ = yTicks_ = {};
}

void Cpp_Axes::ComputeAxesLayout(const platform::DeviceRect& rect, int ppiX, int ppiY,
                                 double xOffset, double xScale, double yOffset, double yScale) {
    // The margin is cut to whole pixels: 96 pixels per inch give 96 * 0.25 = 24 on each side.
    const int mx = static_cast<int>(ppiX * AxisMarginInches());
    const int my = static_cast<int>(ppiY * AxisMarginInches());
    frame_ = {rect.left + mx, rect.top + my, rect.right - mx, rect.bottom - my};
    xOffset_ = xOffset;
    xScale_ = xScale;
    yOffset_ = yOffset;
    yScale_ = yScale;
    // Without a usable mapping the range is emptied and the divisions below are skipped. The tick
    // layouts keep their earlier values here, so the drawings must go on testing the range as well
    // as the step.
    if (xScale == 0 || yScale == 0 || ppiX <= 0 || ppiY <= 0) {
        wxmin_ = wxmax_ = wymin_ = wymax_ = 0;
        return;
    }
    wxmin_ = (frame_.left - xOffset) / xScale;
    wxmax_ = (frame_.right - xOffset) / xScale;
    // Pixels count downwards, so the frame's bottom gives the smallest world y. This relies on a
    // negative yScale; a positive one would reverse the range and leave the tick step at 0.
    wymin_ = (frame_.bottom - yOffset) / yScale;
    wymax_ = (frame_.top - yOffset) / yScale;
    // Allows about one major interval for each 0.751 inch: a frame 960 pixels wide at 96 per inch
    // is 10 inches, 10 / 0.751 = 13.3, so at most 14 intervals.
    const int nx = 1 + static_cast<int>(frame_.Width() / static_cast<double>(ppiX) / 0.751);
    const int ny = 1 + static_cast<int>(frame_.Height() / static_cast<double>(ppiY) / 0.751);
    ComputeTickSpacing(wxmin_, wxmax_, nx, xTicks_.start, xTicks_.end, xTicks_.step,
                       xTicks_.mediumCount, xTicks_.minorCount);
    ComputeTickSpacing(wymin_, wymax_, ny, yTicks_.start, yTicks_.end, yTicks_.step,
                       yTicks_.mediumCount, yTicks_.minorCount);
}

// Tries the multipliers in rising order and takes the first whose step, with both ends widened to
// whole steps, gives few enough intervals. For 0 to 100 with 14 intervals p is 1; step 6 still
// needs 17 intervals, step 10 needs 10 and is taken, with 2 medium and 4 minor parts.
bool Cpp_Axes::ComputeTickSpacing(double min, double max, int maxIntervals, double& start,
                                  double& end, double& step, int& mediumCount, int& minorCount) {
    // The three tables run in parallel, so a multiplier added or moved needs its medium and minor
    // entries at the same index. The counts are parts of a major step; 0 means no such ticks.
    static const double multipliers[14] = {1, 2, 2.5, 3, 4, 5, 6, 10, 20, 25, 30, 40, 50, 60};
    static const int medium[14] = {2, 2, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0, 0};
    static const int minor[14] = {4, 4, 5, 3, 2, 5, 3, 4, 4, 5, 3, 2, 5, 3};
    if (maxIntervals < 1) maxIntervals = 1;
    // Written as a negated comparison so that NaN ends up here too. The step of 0 is what tells
    // the drawings that there are no ticks.
    if (!(max > min) || !std::isfinite(min) || !std::isfinite(max)) {
        start = end = min;
        step = 0;
        mediumCount = minorCount = 0;
        return true;
    }
    const double p = std::pow(10.0, std::trunc(std::log10((max - min) / maxIntervals)));
    // When no multiplier gives few enough intervals (a range straddling a multiple of the
    // largest step with a single interval allowed), the one with the fewest intervals is taken.
    int best = -1, bestIntervals = 0;
    for (int i = 0; i < 14; ++i) {
        const double s = multipliers[i] * p;
        const double st = std::floor(min / s) * s;
        const double en = std::ceil(max / s) * s;
        // The added thousandth of a step keeps the cast from losing an interval when rounding
        // leaves the quotient just under a whole number.
        const int intervals = static_cast<int>((en - st + 0.001 * s) / s);
        if (best < 0 || intervals < bestIntervals) {
            best = i;
            bestIntervals = intervals;
        }
        if (intervals <= maxIntervals) {
            best = i;
            break;
        }
    }
    step = multipliers[best] * p;
    start = std::floor(min / step) * step;
    end = std::ceil(max / step) * step;
    mediumCount = medium[best];
    minorCount = minor[best];
    return true;
}

// Scales the fraction to a whole number of the given decimals and drops its trailing zeros. For
// 2.5 and 6 digits n is 500000; five zeros go and 1 digit remains. A whole number loses all its
// decimals.
void Cpp_Axes::AxisLabelDigits(double value, int& digits) {
    if (digits <= 0) {
        digits = 0;
        return;
    }
    double frac = std::fabs(value - std::trunc(value));
    long long n = static_cast<long long>(std::floor(frac * std::pow(10.0, digits) + 0.5));
    while (digits > 0) {
        if (n % 10 != 0) break;
        n /= 10;
        --digits;
    }
}

namespace {

void FormatAxisNumber(double v, double step, char* buffer, size_t size) {
    // A major value is summed as start + i * step, so the zero tick can come out as a tiny
    // remainder; it is judged against the step, as the axis may have any scale.
    if (std::fabs(v) < 1e-9 * std::fabs(step)) v = 0.0;  // no "-0"
    int d = Cpp_Axes::kMaximumLabelDigits;
    Cpp_Axes::AxisLabelDigits(v, d);
    std::snprintf(buffer, size, "%1.*f", d, v);
}

}  // namespace

namespace {

// One pixel of the screen wide, in proportion on a printed page.
platform::Pen FramePen(const platform::DeviceContext& dc) {
    return {platform::PenStyle::Solid, Cpp_Graphics::ScreenPixelsOnDevice(dc, 1), 0x000000};
}

std::vector<std::vector<platform::DevicePoint>> FrameLines(const platform::DeviceRect& f) {
    return {{{f.left, f.bottom}, {f.right, f.bottom}},
            {{f.left, f.top}, {f.right, f.top}},
            {{f.left, f.bottom}, {f.left, f.top}},
            {{f.right, f.bottom}, {f.right, f.top}}};
}

}  // namespace

void Cpp_Axes::DrawFrame(const RenderContext& rc) {
    if (wxmax_ == wxmin_ || wymax_ == wymin_) return;
    if (!(xTicks_.step > 0) || !(yTicks_.step > 0)) return;
    platform::DeviceContext& dc = rc.Dc();
    platform::ScopedDcState state(dc);
    // The clip and raster operation left by the data must not cut or blend the frame lines; the
    // scoped state above holds these changes to this call.
    dc.ClearClip();
    dc.SetRop2(platform::RasterOp::CopyPen);
    dc.SetPen(FramePen(dc));
    dc.PolyPolyline(FrameLines(frame_));
}

void Cpp_Axes::DrawAxes(const RenderContext& rc, int left, int top, int right, int bottom) {
    if (wxmax_ == wxmin_ || wymax_ == wymin_) return;
    if (!(xTicks_.step > 0) || !(yTicks_.step > 0)) return;
    platform::DeviceContext& dc = rc.Dc();

    const platform::ColorRef band = 0xC8C8C8;
    // The bands' colour is theirs alone: the data drawn after the axes keep the background
    // colour they had.
    const platform::ColorRef background = dc.SetBkColor(band);
    // The side bands take the full height and the other two the full width, so they overlap at the
    // corners in the same colour and leave only the frame's inside unpainted.
    dc.FillRect({left, top, frame_.left, bottom}, band);
    dc.FillRect({frame_.right, top, right, bottom}, band);
    dc.FillRect({left, frame_.bottom, right, bottom}, band);
    dc.FillRect({left, top, right, frame_.top}, band);
    dc.SetBkColor(background);

    platform::ScopedDcState state(dc);
    dc.SetPen(FramePen(dc));
    const int longTick = static_cast<int>(rc.InchesToPixels(0.0833));
    const int shortTick = static_cast<int>(rc.InchesToPixels(0.0417));

    // The same mapping the range was computed from, so the ticks agree with the frame; rounding
    // picks the nearest pixel.
    auto px = [](double x) { return static_cast<int>(std::lround(xScale_ * x + xOffset_)); };
    auto py = [](double y) { return static_cast<int>(std::lround(yScale_ * y + yOffset_)); };

    const platform::DeviceRect f = frame_;
    std::vector<std::vector<platform::DevicePoint>> lines = FrameLines(f);

    struct Major {
        double value;
        int pixel;
    };
    // Adds the tick lines of one axis on both opposite sides of the frame, pointing outwards, and
    // collects the major values with their pixels for the numbers drawn later.
    auto ticks = [&](const TickLayout& t, double mn, double mx, bool isX,
                     std::vector<Major>& majors) {
        // A billionth of the range, so that a tick lying on the frame's edge is not lost to
        // rounding.
        const double eps = 1e-9 * (mx - mn);
        auto add = [&](double v, int len) {
            if (isX) {
                const int p = px(v);
                lines.push_back({{p, f.bottom}, {p, f.bottom + len}});
                lines.push_back({{p, f.top}, {p, f.top - len}});
            } else {
                const int p = py(v);
                lines.push_back({{f.left, p}, {f.left - len, p}});
                lines.push_back({{f.right, p}, {f.right + len, p}});
            }
        };
        // Rounded, since end and start are whole multiples of the step only up to rounding.
        // Stepping by an integer index keeps errors from adding up, and the limit of 10000 bounds
        // the loop.
        const long long count =
            static_cast<long long>(std::floor((t.end - t.start) / t.step + 0.5));
        for (long long i = 0; i <= count && i < 10000; ++i) {
            const double v = t.start + static_cast<double>(i) * t.step;
            if (v > mx + eps) break;
            // A major tick before the range is not drawn, but its subdivisions are still tried.
            // With a range from 3 and a step of 10 the loop starts at 0, and the medium tick at 5
            // must appear.
            if (v >= mn - eps) {
                add(v, longTick);
                majors.push_back({v, isX ? px(v) : py(v)});
            }
            // Medium ticks are as long as major ones but get no number.
            if (t.mediumCount > 1)
                for (int k = 1; k < t.mediumCount; ++k) {
                    const double m = v + k * t.step / t.mediumCount;
                    if (m >= mn - eps && m <= mx + eps) add(m, longTick);
                }
            // A minor tick may fall on a medium one, as at 5 for a step of 10 in 2 and 4 parts;
            // the longer line covers it.
            if (t.minorCount > 1)
                for (int k = 1; k < t.minorCount; ++k) {
                    const double m = v + k * t.step / t.minorCount;
                    if (m >= mn - eps && m <= mx + eps) add(m, shortTick);
                }
        }
    };
    std::vector<Major> xMajors, yMajors;
    ticks(xTicks_, wxmin_, wxmax_, true, xMajors);
    ticks(yTicks_, wymin_, wymax_, false, yMajors);
    dc.PolyPolyline(lines);

    s_FontType font("Arial", 8);
    const s_ColorType colour(1, 7);
    char text[64];
    Cpp_GraphicString::SetDrawingAttributes(rc, font, 5, 0, 2, 0, false, colour, "XY Axes");
    Cpp_GraphicString block;
    // The numbers keep two of the screen's pixels from the ticks.
    const int gap = Cpp_Graphics::ScreenPixelsOnDevice(dc, 2);
    // Each x number is drawn below and above the frame; the position setting is shared, so it is
    // set again before each Draw.
    for (const Major& m : xMajors) {
        FormatAxisNumber(m.value, xTicks_.step, text, sizeof text);
        block.Clear();
        block.AddString(text);
        Cpp_GraphicString::SetPosition(8);
        block.Draw(rc, m.pixel, f.bottom + longTick + gap);
        Cpp_GraphicString::SetPosition(2);
        block.Draw(rc, m.pixel, f.top - longTick - gap);
    }
    // The escapement counts tenths of a degree, so 900 is a quarter turn. The attributes are set
    // again because the changed font has to be handed over anew.
    font.font.escapement = 900;
    Cpp_GraphicString::SetDrawingAttributes(rc, font, 5, 0, 2, 0, false, colour, "XY Axes");
    for (const Major& m : yMajors) {
        FormatAxisNumber(m.value, yTicks_.step, text, sizeof text);
        block.Clear();
        block.AddString(text);
        s_TextFrameType frame;
        Cpp_GraphicString::SetPosition(4);
        block.DrawFramed(rc, f.left - longTick - gap, m.pixel, frame);
        // The second call starts from a fresh frame record, free of whatever the first may have
        // left in it.
        frame = {};
        Cpp_GraphicString::SetPosition(6);
        block.DrawFramed(rc, f.right + longTick + gap, m.pixel, frame);
    }
    Cpp_GraphicString::ReleaseDrawingAttributes();
}
