// Drawing and picking of a circle: its arc with the program's arc pen (solid, a system dash, or
// a dash pattern walked along the arc), the selection mark of its centre and the centre test.

#include <cmath>
#include <numbers>

#include "analysis/circle.h"
#include "core/text_exception.h"
#include "graphics/drawing_attributes.h"
#include "graphics/dxf_output.h"
#include "graphics/graphics.h"
#include "graphics/line_styles.h"
#include "graphics/point_symbols.h"

namespace {

// Shared by CreateArcPen, DrawArc and DeleteArcPen. There is one set for the program, so making a
// pen replaces the style, width and layer for arcs drawn afterwards.
struct ArcPenState {
    bool made = false;
    platform::Pen pen;
    int style = 0;
    int width = 1;
    s_ColorType colour;
    std::string layer;
    int dxfColour = 0;
};

ArcPenState& ArcPen() {
    static ArcPenState state;
    return state;
}

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// atan2 gives -pi to pi; negative results are raised by a full turn so that angles count up from
// 0. A point straight below the centre gives -pi/2, which becomes 3pi/2.
double RaisedAngle(double y, double x) {
    const double a = std::atan2(y, x);
    return a < 0.0 ? a + kTwoPi : a;
}

bool OutputArcEntity(const Cpp_Circle& c, const s_tagTypePointXY& p1, const s_tagTypePointXY& p2) {
    const ArcPenState& s = ArcPen();
    const double a1 = RaisedAngle(p1.y - c.CenterY(), p1.x - c.CenterX());
    const double a2 = RaisedAngle(p2.y - c.CenterY(), p2.x - c.CenterX());
    return Cpp_DxfFileOutput::OutputArc(s.layer, s.dxfColour, c.CenterX(), c.CenterY(), c.Radius(),
                                        a1 * 180.0 / std::numbers::pi,
                                        a2 * 180.0 / std::numbers::pi);
}

}  // namespace

bool Cpp_Circle::CreateArcPen(const RenderContext& rc, const s_LineWidthType& width, int style,
                              const s_ColorType& colour, const std::string& layerName) {
    ArcPenState& s = ArcPen();
    const bool dxf = rc.OutputMode() == Cpp_Graphics::kOutputDxf;
    s.layer = dxf ? Cpp_DxfFileOutput::LayerName(layerName) : std::string();
    s.dxfColour = colour.dxfColour;
    s.colour = colour;
    s.style = style;
    s.width = width.DeviceWidth(rc.Dc());
    if (s.width < 1) s.width = 1;
    platform::Pen pen;
    // Pattern styles, 1 and up, get a solid pen here because DrawArc makes their dashes itself
    // from short arcs.
    switch (style) {
    case -2: pen.style = platform::PenStyle::Dash; break;
    case -3: pen.style = platform::PenStyle::Dot; break;
    case -4: pen.style = platform::PenStyle::DashDot; break;
    case -5: pen.style = platform::PenStyle::DashDotDot; break;
    default: pen.style = platform::PenStyle::Solid; break;
    }
    pen.width = s.width;
    try {
        pen.color = colour.RGBColor();
    } catch (...) {
        // The layer, style and width have already changed by now. With made false, a patterned
        // DrawArc throws and an unpatterned one uses the context's current pen.
        s.made = false;
        return false;
    }
    s.pen = pen;
    s.made = true;
    return true;
}

void Cpp_Circle::DeleteArcPen() { ArcPen().made = false; }

bool Cpp_Circle::DrawArc(const RenderContext& rc, const s_tagTypePointXY& p1,
                         const s_tagTypePointXY& p2) const {
    const ArcPenState& s = ArcPen();
    if (rc.OutputMode() == Cpp_Graphics::kOutputDxf) return OutputArcEntity(*this, p1, p2);
    if (!rc.OnScreen() && !rc.Printing()) return false;
    platform::DeviceContext* dc = &rc.Dc();

    const s_LineStyleType pattern =
        s.style >= 1 ? Cpp_GraphicInit::LineStyle(s.style) : s_LineStyleType{};
    const double cx = x_, cy = y_, r = radius_;
    const platform::DeviceRect box{rc.XToPixel(cx - r), rc.YToPixel(cy + r), rc.XToPixel(cx + r),
                                   rc.YToPixel(cy - r)};
    // Styles without a pattern, the system's dashed pens included, go out as a single arc.
    if (pattern.count == 0) {
        const platform::Pen previous = s.made ? dc->SetPen(s.pen) : dc->GetPen();
        dc->Arc(box, rc.WorldToPixel(p1.x, p1.y), rc.WorldToPixel(p2.x, p2.y));
        dc->SetPen(previous);
        return true;
    }

    if (!s.made) throw Cpp_TextException("EXCEPTION: Cpp_Line::DrawLine");
    // The walk below divides by the radius, so a zero, negative or NaN radius draws nothing and
    // returns before the pen is changed.
    if (!(r > 0.0)) return true;
    const platform::Pen previous = dc->SetPen(s.pen);
    const int n = pattern.count > 8 ? 8 : pattern.count;
    double lengths[8];
    for (int i = 0; i < n; ++i) {
        lengths[i] = pattern.length[i];
        // Gaps widen by the pen width: a 0.05 inch gap with a pen 0.01 inch wide becomes 0.06. A
        // zero gap stays zero and gets its length in the walk instead.
        if (!pattern.drawn[i] && lengths[i] > 0.0) lengths[i] += rc.PixelsToInches(s.width);
    }
    const double a1 = RaisedAngle(p1.y - cy, p1.x - cx);
    // For a start at 350 degrees and an end at 10, the end becomes 370 and the sweep 20; equal
    // angles give a full 360.
    double a2 = RaisedAngle(p2.y - cy, p2.x - cx);
    // An arc that crosses the positive x direction ends below its start angle: it runs on
    // through a full turn, as the solid arc does.
    if (a2 <= a1) a2 += kTwoPi;
    double theta = a1;
    platform::DevicePoint last = rc.WorldToPixel(p1.x, p1.y);
    constexpr long kMaximumPieces = 1000000;
    for (long piece = 0; piece < kMaximumPieces; ++piece) {
        const int i = static_cast<int>(piece % n);
        // A zero length becomes one pixel for a dash and two pen widths for a gap. If even that is
        // not positive the walk stops, since theta would not advance.
        double length = rc.InchesToWorldLength(lengths[i]);
        if (!(length > 0.0))
            length = rc.PixelsToWorldLengthX(pattern.drawn[i] ? 1.0 : 2.0 * s.width);
        if (!(length > 0.0)) break;
        // Arc length over radius is the angle in radians: a piece of 2 on a radius of 10 advances
        // theta by 0.2.
        theta += length / r;
        const bool final = theta >= a2;
        if (final) theta = a2;
        const platform::DevicePoint p =
            rc.WorldToPixel(cx + r * std::cos(theta), cy + r * std::sin(theta));
        // A piece counts once it has moved a pixel in either direction, so near-horizontal and
        // near-vertical stretches of the arc are drawn too.
        if (pattern.drawn[i] && (std::abs(p.x - last.x) >= 1 || std::abs(p.y - last.y) >= 1))
            dc->Arc(box, last, p);
        // Moves on even when nothing was drawn, so a gap or a dash under a pixel is not joined to
        // the next dash.
        last = p;
        if (final) break;
    }
    dc->SetPen(previous);
    return true;
}

bool Cpp_Circle::DrawHighlighted(const RenderContext& rc) const {
    if (!rc.OnScreen()) return false;
    DrawPointMark(rc, x_, y_);
    return true;
}
