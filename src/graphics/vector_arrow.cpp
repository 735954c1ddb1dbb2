/*
 * Draws arrows as a shaft and a triangular head, using one set of static attributes that all
 * arrows share. A caller sets the attributes first; each later arrow takes them until the next set
 * or reset. Draw cuts the arrow in world coordinates and turns its ends into pixels, while
 * DrawRubberBand starts from pixels. Both end in DrawBetween, which works out the head's corners
 * and paints them.
 */
#include "graphics/vector_arrow.h"

#include "graphics/graphics.h"
#include "platform/state_reset.h"

#include <algorithm>
#include <cmath>

double Cpp_Vector::headLength_ = 0.2;
double Cpp_Vector::headLengthWorld_ = 0;
bool Cpp_Vector::limitHead_ = true;
bool Cpp_Vector::filledHead_ = true;
int Cpp_Vector::headPenWidth_ = 1;
int Cpp_Vector::shaftPenWidth_ = 1;
double Cpp_Vector::tipGap_ = 0;
s_ColorType Cpp_Vector::colour_;
std::string Cpp_Vector::layerName_ = "Vector";
bool Cpp_Vector::pensMade_ = false;

void Cpp_Vector::Reset() {
    headLength_ = 0.2;
    headLengthWorld_ = 0;
    limitHead_ = filledHead_ = true;
    headPenWidth_ = shaftPenWidth_ = 1;
    tipGap_ = 0;
    colour_ = s_ColorType{};
    layerName_ = "Vector";
    pensMade_ = false;
}
const platform::StateReset g_vectorArrowReset(platform::ResetPhase::Graphics, &Cpp_Vector::Reset);

namespace {

// Pixel positions are held to the range of the mapping's clamp before they become ints, so a
// head length or an offset too large for an int never wraps (NaN gives 0).
int RoundToPixel(double v) {
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
    const double r = std::floor(v + 0.5);
    // NaN is the one value unequal to itself; clamp would let it through to the cast.
    if (!(r == r)) return 0;
    return static_cast<int>(std::clamp(r, -1.0e9, 1.0e9));
}

}  // namespace

void Cpp_Vector::SetDrawingAttributes(const RenderContext& rc, double headLengthInches,
                                      double headLengthWorld, bool limitHead, bool filledHead,
                                      int headPenWidth, int shaftPenWidth, double tipGapFraction,
                                      const s_ColorType& colour, const std::string& layerName) {
    SetAttributesWithoutPens(rc, headLengthInches, limitHead, filledHead, headPenWidth,
                             shaftPenWidth, tipGapFraction, colour, layerName);
    if (headLengthWorld > 0)
        headLengthWorld_ = headLengthWorld;
    else
        headLengthWorld_ = rc.InchesToWorldLength(headLengthInches);
    // Set last, because SetAttributesWithoutPens clears the flag.
    pensMade_ = true;
}

bool Cpp_Vector::SetAttributesWithoutPens(const RenderContext& rc, double headLengthInches,
                                          bool limitHead, bool filledHead, int headPenWidth,
                                          int shaftPenWidth, double tipGapFraction,
                                          const s_ColorType& colour, const std::string& layerName) {
    headLength_ = headLengthInches;
    limitHead_ = limitHead;
    filledHead_ = filledHead;
    // Widths below 1 become 1, so the "width - 1" terms in DrawBetween cannot go negative.
    headPenWidth_ = std::max(1, headPenWidth);
    shaftPenWidth_ = std::max(1, shaftPenWidth);
    tipGap_ = tipGapFraction;
    colour_ = colour;
    layerName_ = rc.OutputMode() == Cpp_Graphics::kOutputDxf ? layerName : "";
    pensMade_ = false;
    return true;
}

void Cpp_Vector::DeleteDrawingObjects() { pensMade_ = false; }

void Cpp_Vector::Draw(const RenderContext& rc) const {
    if (!rc.OnScreen() && !rc.Printing()) return;
    platform::DeviceContext& dc = rc.Dc();
    const platform::ColorRef c = colour_.RGBColor();
    const platform::Pen shaft{platform::PenStyle::Solid, shaftPenWidth_, c};
    const platform::Pen head{platform::PenStyle::Solid, headPenWidth_, c};
    platform::Brush brush;
    brush.kind = platform::BrushKind::Solid;
    brush.color = c;
    // Arrows far outside the view are cut in world coordinates first.
    double x1 = x1_, y1 = y1_, x2 = x2_, y2 = y2_;
    const Cpp_Graphics::WorldRect box = rc.ClipBox();
    double t0 = 0, t1 = 1;
    // Point 1 is the head, so t0 above 0 means that the cut took the head away, and t1 below 1
    // that it took the tail.
    if (!Cpp_Graphics::ClipSegment(box, x1, y1, x2, y2, &t0, &t1)) return;
    if (t0 > 0) {  // the head is out of sight: only the shaft part is drawn
        platform::ScopedDcState state(dc);
        dc.SetPen(shaft);
        const auto a = rc.WorldToPixel(x1, y1), b = rc.WorldToPixel(x2, y2);
        dc.Polyline({a, b});
        return;
    }
    // The head is uncut here, so the stored tip is used with the cut tail. A head limited to half
    // the arrow is therefore measured on the part left after the cut.
    DrawBetween(dc, rc.XScale() * x1_ + rc.XOffset(), rc.YScale() * y1_ + rc.YOffset(),
                rc.XScale() * x2 + rc.XOffset(), rc.YScale() * y2 + rc.YOffset(), shaft, head,
                filledHead_ ? &brush : nullptr, false);
}

void Cpp_Vector::DrawRubberBand(int xTail, int yTail, int xTip, int yTip,
                                platform::DeviceContext& dc, const platform::Pen& shaftPen,
                                const platform::Pen& headPen, const platform::Brush& brush) {
    // DrawBetween takes the tip first, the reverse of this parameter order.
    DrawBetween(dc, xTip, yTip, xTail, yTail, shaftPen, headPen, filledHead_ ? &brush : nullptr,
                true);
}

void Cpp_Vector::DrawBetween(platform::DeviceContext& dc, double tipX, double tipY, double tailX,
                             double tailY, const platform::Pen& shaftPen,
                             const platform::Pen& headPen, const platform::Brush* brush,
                             bool outlineAlso) {
    // Written as a negation so that a NaN length also draws nothing.
    if (!(headLength_ > 0)) return;
    const double p1x = RoundToPixel(tipX), p1y = RoundToPixel(tipY);
    const double p2x = RoundToPixel(tailX), p2y = RoundToPixel(tailY);
    const float L = static_cast<float>(std::hypot(p1x - p2x, p1y - p2y));
    const double ppi = Cpp_Graphics::PixelsPerInch(&dc, true);
    // Subtracting 0.5 before rounding makes this a floor: 0.2 inches at 96 pixels per inch with a
    // shaft width of 1 is 19.2, giving 19. The cap of 100000 keeps the sums below within an int.
    int h = RoundToPixel(std::min(headLength_ * ppi + shaftPenWidth_ - 1, 100000.0) - 0.5);
    // The limit is half the arrow rounded down: a length of 21 pixels allows a head of 10.
    if (limitHead_) h = std::min(h, RoundToPixel(0.5 * L - 0.5));
    // The head's half width is at most ten of the screen's pixels (in proportion on a page).
    const int u =
        std::min(RoundToPixel(h * 7.0 / 24.0), Cpp_Graphics::ScreenPixelsOnDevice(dc, 10));
    // E is the head's length along the shaft and w half its base. With h = 19 and both pens 1
    // wide, u is 5.54 rounded to 6 if the ten-pixel limit allows, so E = 19 and w = 6.
    const int E = h + shaftPenWidth_ - 1;
    const int w = static_cast<int>((shaftPenWidth_ - 1) * 0.5 + u + (headPenWidth_ - 1));
    // Ends on the same pixel have no direction, and L would be a zero divisor below.
    if (p1x == p2x && p1y == p2y) return;
    double tx = p1x, ty = p1y;
    // The gap draws the tip back towards the tail by a fraction of the length: 0.1 on 200 pixels
    // is 20. Fractions outside 0 to 1 leave it in place.
    if (tipGap_ > 0 && tipGap_ < 1) {
        tx = RoundToPixel(p1x - tipGap_ * (p1x - p2x));
        ty = RoundToPixel(p1y - tipGap_ * (p1y - p2y));
    }
    // (ux, uy) points from tail to tip; (-uy, ux) is square to it and places the two base corners.
    const double ux = (p1x - p2x) / L, uy = (p1y - p2y) / L;
    const double bx = tx - E * ux, by = ty - E * uy;
    const platform::DevicePoint tip{static_cast<int>(tx), static_cast<int>(ty)};
    const platform::DevicePoint base{RoundToPixel(bx), RoundToPixel(by)};
    const platform::DevicePoint c1{RoundToPixel(bx + w * -uy), RoundToPixel(by + w * ux)};
    const platform::DevicePoint c2{RoundToPixel(bx - w * -uy), RoundToPixel(by - w * ux)};
    const platform::DevicePoint tail{static_cast<int>(p2x), static_cast<int>(p2y)};
    platform::ScopedDcState state(dc);
    // The shaft stops at the head's base, so a wide pen does not blunt the tip.
    if (!(base == tail)) {
        dc.SetPen(shaftPen);
        dc.Polyline({base, tail});
    }
    dc.SetPen(headPen);
    if (brush) {
        dc.SetBrush(*brush);
        dc.Polygon({tip, c1, c2, tip});
        if (outlineAlso) dc.Polyline({tip, c1, c2, tip});
    } else {
        dc.Polyline({tip, c1, c2, tip});
    }
}
