/*
 * Draws a block of text lines beside or around a point, with an optional filled background and
 * frame. The lines belong to the object, but font, colours, position, alignment and frame kind are
 * static and so shared by all strings. SetDrawingAttributes must come first, as it selects the
 * font that the drawing methods measure with; ReleaseDrawingAttributes then puts the old font
 * back, and the device context has to live until that call. The frame passes in and out: a zero
 * one is computed for most frame kinds and handed back, another is used as given.
 */
#include "graphics/graphic_string.h"

#include "graphics/graphics.h"
#include "platform/state_reset.h"

#include <algorithm>
#include <vector>

bool Cpp_GraphicString::attributesSet_ = false;
bool Cpp_GraphicString::fontSelected_ = false;
platform::DeviceContext* Cpp_GraphicString::fontDc_ = nullptr;
platform::Font Cpp_GraphicString::previousFont_;
platform::ColorRef Cpp_GraphicString::textColour_ = 0;
// Codes 1 to 3 put the text above the point, 4 to 6 level with it and 7 to 9 below. Within each
// three the text lies to the left, centred or to the right.
int Cpp_GraphicString::position_ = 5;
int Cpp_GraphicString::gap_ = 0;
// 1 aligns the lines left and 3 right; DrawAt centres them for any other value.
int Cpp_GraphicString::alignment_ = 2;
// 1 is a rectangle, 2 an ellipse and 3 a triangle; 0 draws no outline.
int Cpp_GraphicString::frameKind_ = 0;
bool Cpp_GraphicString::backgroundFill_ = false;
platform::ColorRef Cpp_GraphicString::backgroundColour_ = 0xFFFFFF;
std::string Cpp_GraphicString::layerName_;

// Forgets the device context without putting its former font back; that is the work of
// ReleaseDrawingAttributes.
void Cpp_GraphicString::Reset() {
    attributesSet_ = fontSelected_ = false;
    fontDc_ = nullptr;
    previousFont_ = platform::Font{};
    textColour_ = 0;
    position_ = 5;
    gap_ = 0;
    alignment_ = 2;
    frameKind_ = 0;
    backgroundFill_ = false;
    backgroundColour_ = 0xFFFFFF;
    layerName_.clear();
}
const platform::StateReset g_graphicStringReset(platform::ResetPhase::Graphics,
                                                &Cpp_GraphicString::Reset);

// A full block throws and stays as it was. Longer text is cut to kMaximumLineLength characters
// without notice.
void Cpp_GraphicString::AddString(const std::string& text) {
    if (count_ >= kMaximumLines) throw Exc_TooManyStrings();
    lines_[count_++] = text.substr(0, kMaximumLineLength);
}

// Lines count from 1; a number outside the block gives an empty string.
std::string Cpp_GraphicString::GetString(int n) const {
    if (n < 1 || n > count_) return {};
    return lines_[n - 1];
}

bool Cpp_GraphicString::SetDrawingAttributes(const RenderContext& rc, const s_FontType& font,
                                             int position, int gap, int alignment, int frameKind,
                                             bool backgroundFill, const s_ColorType& colour,
                                             const std::string& layerName) {
    // Without this release a second call would save this class's own font as previousFont_, and
    // the context's original font would be lost.
    if (fontSelected_) ReleaseDrawingAttributes();
    textColour_ = colour.RGBColor();
    position_ = (position >= 1 && position <= 9) ? position : 5;
    gap_ = gap;
    alignment_ = alignment;
    frameKind_ = frameKind;
    backgroundFill_ = backgroundFill;
    // The layer name is kept for DXF output only and is empty in the other modes.
    layerName_ = rc.OutputMode() == Cpp_Graphics::kOutputDxf ? layerName : "";
    platform::DeviceContext& dc = rc.Dc();
    // The gap is in the screen's pixels: a printed page keeps it in proportion.
    gap_ = Cpp_Graphics::ScreenPixelsOnDevice(dc, gap);
    // Taken once here, so a later change of the context's background colour does not affect the
    // fill of the strings.
    backgroundColour_ = dc.GetBkColor();
    previousFont_ = dc.SetFont(font.ForDevice(dc));
    fontDc_ = &dc;
    fontSelected_ = true;
    attributesSet_ = true;
    return true;
}

// Moves the text between draws without selecting the font again. Unlike SetDrawingAttributes,
// which falls back to 5, it keeps the old code when given a bad one.
bool Cpp_GraphicString::SetPosition(int code) {
    if (code < 1 || code > 9) return false;
    position_ = code;
    return true;
}

// A second call finds no font selected and leaves the device context alone.
void Cpp_GraphicString::ReleaseDrawingAttributes() {
    if (fontSelected_ && fontDc_) fontDc_->SetFont(previousFont_);
    fontSelected_ = false;
    fontDc_ = nullptr;
    attributesSet_ = false;
}

namespace {

// Font measures in device pixels, with W as the width of the widest line and HB as the height of
// the block.
struct BlockMetrics {
    int A, D, IL, EL, TH, W, HB;
};

BlockMetrics Measure(const platform::DeviceContext& dc, const std::string* lines, int n,
                     std::vector<int>& widths) {
    const platform::TextMetrics tm = dc.GetTextMetrics();
    BlockMetrics m{};
    m.A = tm.ascent;
    m.D = tm.descent;
    m.IL = 0;
    m.EL = tm.externalLeading;
    m.TH = tm.height;
    m.W = 0;
    widths.resize(n);
    for (int i = 0; i < n; ++i) {
        widths[i] = dc.GetTextExtent(lines[i]).cx;
        m.W = std::max(m.W, widths[i]);
    }
    // Runs from the top of the first line to the baseline of the last, whose descent is left out.
    // Three lines with ascent 12, descent 3 and external leading 1 give 3 * 12 + 2 * 4 = 44.
    m.HB = n * m.A + (n - 1) * (m.EL + m.D);
    return m;
}

// Frame coordinates are narrowed to short; clamping makes 40000 into 32767 where a plain cast
// would wrap to a negative number.
short S(int v) { return static_cast<short>(std::clamp(v, -32768, 32767)); }

}  // namespace

// Paints from back to front: background, text, then outline. An empty block returns false; output
// that is neither screen nor printer returns true with nothing drawn and the frame unchanged.
bool Cpp_GraphicString::DrawAt(const RenderContext& rc, int x, int y,
                               s_TextFrameType& frame) const {
    if (count_ == 0) return false;
    if (!rc.OnScreen() && !rc.Printing()) return true;
    platform::DeviceContext& dc = rc.Dc();
    std::vector<int> widths;
    const BlockMetrics m = Measure(dc, lines_, count_, widths);
    const int r = m.IL / 2;

    // The left edge of the block. For x = 100, a width of 40 and a gap of 5 it is 55 on the left
    // side, 105 on the right and 80 when centred.
    int L;
    switch (position_) {
    case 1:
    case 4:
    case 7: L = x - m.W - gap_; break;
    case 3:
    case 6:
    case 9: L = x + gap_; break;
    default: L = x - m.W / 2; break;
    }
    // B is the bottom of the block and T the top of its first line. For y = 200, a height of 44
    // and a gap of 5 they are 195 and 151 above the point, 249 and 205 below it, and 222 and 178
    // when level with it.
    int B, T;
    switch (position_) {
    case 1:
    case 2:
    case 3:
        B = y - gap_;
        T = y - m.HB - gap_ - r;
        break;
    case 7:
    case 8:
    case 9:
        B = y + m.HB + gap_;
        T = y + gap_ - r;
        break;
    default:
        B = y + m.HB / 2;
        T = y - m.HB / 2 - r;
        break;
    }

    platform::ScopedDcState state(dc);
    // The frame's line and its gaps around the text are the screen's pixels, in proportion on
    // a printed page.
    const int px = Cpp_Graphics::ScreenPixelsOnDevice(dc, 1);
    const platform::Pen framePen{platform::PenStyle::Solid, px, textColour_};
    platform::Brush bkBrush;
    bkBrush.kind = platform::BrushKind::Solid;
    bkBrush.color = backgroundColour_;
    platform::DevicePoint tri[3];
    switch (frameKind_) {
    // The ellipse takes its bounds from the caller's frame as given; they are not computed here,
    // not even for a zero frame.
    case 2:
        if (backgroundFill_) {
            dc.SetPen(framePen);
            dc.SetBrush(bkBrush);
            dc.Ellipse(frame.left, frame.top, frame.right + 1, frame.bottom + 1);
        }
        break;
    case 3:
        if (frame.IsZero()) {
            const double s = (m.HB + 2 * px) / 1.732050808;
            tri[0] = {static_cast<int>(L - px - s), B + 2 * px};
            tri[1] = {static_cast<int>(L + m.W + px + s), B + 2 * px};
            tri[2] = {L + m.W / 2,
                      static_cast<int>((B + 2 * px) -
                                       ((m.HB + 2 * px) * 2 / 1.732050808 + (m.W + 2 * px)) /
                                           1.732050808)};
            // The order is top, left, bottom, right. The next call with this frame rebuilds the
            // three corners from it in the branch below.
            frame = {S(tri[2].y), S(tri[0].x), S(B + 2 * px), S(tri[1].x)};
        } else {
            tri[0] = {frame.left, frame.bottom};
            tri[1] = {frame.right, frame.bottom};
            tri[2] = {(frame.left + frame.right) / 2, frame.top};
        }
        dc.SetPen(framePen);
        if (backgroundFill_) dc.SetBrush(bkBrush);
        dc.Polygon({tri[0], tri[1], tri[2]});
        break;
    default:
        // Computed even when no outline is wanted, so the caller still learns which rectangle the
        // text covers.
        if (frame.IsZero()) frame = {S(B - m.HB), S(L), S(B), S(L + m.W)};
        if (backgroundFill_)
            dc.FillRect({frame.left, frame.top, frame.right, frame.bottom}, backgroundColour_);
        break;
    }

    dc.SetTextColor(textColour_);
    // Keeps the character cells from painting over the fill drawn before.
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    dc.SetTextAlign(platform::AlignLeft | platform::AlignTop);
    for (int i = 0; i < count_; ++i) {
        int tx;
        switch (alignment_) {
        case 1: tx = L; break;
        case 3: tx = L + m.W - widths[i]; break;
        default: tx = L + (m.W - widths[i]) / 2; break;
        }
        // The y coordinate is the top of the line, as set by AlignTop above, so each line lies one
        // font height plus the external leading below the last.
        dc.TextOut(tx, T + i * (m.TH + m.EL), lines_[i]);
    }

    if (frameKind_ == 1) {
        dc.SetPen(framePen);
        dc.Polyline({{frame.left, frame.bottom},
                     {frame.right, frame.bottom},
                     {frame.right, frame.top},
                     {frame.left, frame.top},
                     {frame.left, frame.bottom}});
    } else if (frameKind_ == 2) {
        dc.SetPen(framePen);
        // The second ellipse comes after the text, so it needs a hollow brush to leave the letters
        // visible.
        platform::Brush hollow;
        hollow.kind = platform::BrushKind::Hollow;
        dc.SetBrush(hollow);
        dc.Ellipse(frame.left, frame.top, frame.right + 1, frame.bottom + 1);
    } else if (frameKind_ == 3) {
        dc.SetPen(framePen);
        dc.Polyline({tri[0], tri[1], tri[2]});
    }
    return true;
}

// Handles only the rectangle itself: it fills the background for frame kinds 0 and 1 and outlines
// kind 1. The return values for an empty block and for other output are those of DrawAt.
bool Cpp_GraphicString::DrawFramed(const RenderContext& rc, int x, int y,
                                   s_TextFrameType& frame) const {
    if (count_ == 0) return false;
    if (!rc.OnScreen() && !rc.Printing()) return true;
    platform::DeviceContext& dc = rc.Dc();
    std::vector<int> widths;
    const BlockMetrics m = Measure(dc, lines_, count_, widths);

    int L;
    switch (position_) {
    case 1:
    case 4:
    case 7: L = x - m.A - gap_; break;
    case 3:
    case 6:
    case 9: L = x + gap_; break;
    default: L = x - m.W / 2; break;
    }
    int Y;
    switch (position_) {
    case 1:
    case 2:
    case 3: Y = y - gap_; break;
    case 7:
    case 8:
    case 9: Y = y + m.HB + gap_; break;
    default: Y = y + m.W / 2; break;
    }

    platform::ScopedDcState state(dc);
    // A zero frame is filled in and handed back for all kinds except the ellipse, whose frame
    // stays as the caller passed it.
    if (frameKind_ != 2 && frame.IsZero()) frame = {S(Y - m.HB), S(L), S(Y), S(L + m.W)};
    if (frameKind_ <= 1 && backgroundFill_)
        dc.FillRect({frame.left, frame.top, frame.right, frame.bottom}, backgroundColour_);
    dc.SetTextColor(textColour_);
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    dc.SetTextAlign(platform::AlignLeft | platform::AlignTop);
    for (int i = 0; i < count_; ++i) {
        const int tx = alignment_ == 3 ? L + m.W - widths[i] : L;
        dc.TextOut(tx, Y, lines_[i]);
    }
    if (frameKind_ == 1) {
        dc.SetPen(
            {platform::PenStyle::Solid, Cpp_Graphics::ScreenPixelsOnDevice(dc, 1), textColour_});
        dc.Polyline({{frame.left, frame.bottom},
                     {frame.right, frame.bottom},
                     {frame.right, frame.top},
                     {frame.left, frame.top},
                     {frame.left, frame.bottom}});
    }
    return true;
}
