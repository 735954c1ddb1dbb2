/*
 * Draws the slope line with ground symbols along it, its points, and the crack bottom and crack
 * water hatched vertically. The slope, crack bottom and water lines come ready computed from the
 * geometry object, while the crack's own point lists are drawn as entered. Each line or symbol pen
 * is set up just before its drawing call and deleted right after it; hatching and ground strokes
 * are gathered in device pixels first and sent in one call. Having nothing to draw counts as
 * success, and a crack or water line that does not begin at the slope's first x throws.
 */
#include "profile/slope_drawing.h"

#include "core/text_exception.h"
#include "graphics/graphics.h"
#include "graphics/line_drawing.h"
#include "graphics/point_symbols.h"
#include "profile/crack.h"
#include "profile/slope_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const s_ColorType kSlopeColour(30, 7);
const s_ColorType kCrackColour(27, 7);
const s_ColorType kWaterColour(12, 7);

s_LinePenType Pen(const s_ColorType& colour, short points, const char* layer) {
    s_LinePenType p;
    p.width = s_LineWidthType(points);
    p.style = 0;
    p.colour = colour;
    p.layerName = layer;
    return p;
}

// The 19 strokes of the ground symbol, in units along and across the segment.
constexpr double kGroundStrokes[19][4] = {
    {0, 0, 1, -1},   {0, -2, 2, 0},   {2, -2, 4, 0},   {4, -2, 6, 0},    {6, -2, 8, 0},
    {8, -2, 10, 0},  {9, -1, 10, -2}, {10, 0, 12, -2}, {12, 0, 14, -2},  {14, 0, 16, -2},
    {16, 0, 18, -2}, {18, 0, 20, -2}, {20, 0, 21, -1}, {20, -2, 22, 0},  {22, -2, 24, 0},
    {24, -2, 26, 0}, {26, -2, 28, 0}, {28, -2, 30, 0}, {29, -1, 30, -2},
};

// The hatching takes its x range from the front and back of this list, so the line must have
// points.
std::vector<double> Xs(const Cpp_Line& line) {
    std::vector<double> v;
    for (const Cpp_PointXY* p = line.FirstPoint(); p; p = p->Next()) v.push_back(p->X());
    return v;
}

// The comparison is exact because the crack bottom starts as a copy of the slope's points and the
// water as a copy of the bottom's. An empty line passes.
void CheckStartsAtSlope(const Cpp_Line& line, const Cpp_Line& slope, const char* what) {
    if (!line.FirstPoint() || !slope.FirstPoint()) return;
    if (line.FirstPoint()->X() != slope.FirstPoint()->X())
        throw Cpp_TextException(std::string("EXCEPTION: Cpp_SlopeGeometry::") + what +
                                " - invalid crack geometry");
}

// Vertical hatch lines from `from` to `to` every h, starting at x0 + offset, up to x1; only the
// ones within the visible part are drawn.
void Hatch(const RenderContext& rc, platform::DeviceContext& dc, const Cpp_Line& from,
           const Cpp_Line& to, double x0, double x1, double offset, double h,
           bool onlyWhereFromIsAbove, const platform::Pen& pen) {
    // A zero spacing would never advance x; the negated test also turns away a NaN.
    if (!(h > 0)) return;
    const Cpp_Graphics::WorldRect box = rc.ClipBox();
    const double start = x0 + offset;
    double k0 = 0;
    // Skips the hatches left of the view but keeps them on the same grid, so they stay in place
    // when the view moves: with start 0, h 2 and xmin 5, k0 is 3 and the first hatch is at x = 6.
    if (box.xmin > start) k0 = std::ceil((box.xmin - start) / h);
    std::vector<std::vector<platform::DevicePoint>> lines;
    for (double k = k0;; k += 1) {
        // Computed from the index rather than by repeated addition, so rounding errors do not
        // build up along a long slope.
        const double x = start + k * h;
        if (x > x1 || x > box.xmax || lines.size() > 100000) break;
        bool outA = false, outB = false;
        double ya, yb;
        try {
            ya = from.YLine(x, 4, outA);
            yb = to.YLine(x, 4, outB);
        } catch (...) {
            continue;  // a vertical segment at this x
        }
        // Both lines must have an elevation at this x, otherwise the hatch has no second end.
        if (outA || outB) continue;
        if (onlyWhereFromIsAbove && !(ya > yb)) continue;
        double ax = x, ay = ya, bx = x, by = yb;
        // The ends are cut to the view in world units, before the conversion to pixels.
        if (!Cpp_Graphics::ClipSegment(box, ax, ay, bx, by)) continue;
        lines.push_back({rc.WorldToPixel(ax, ay), rc.WorldToPixel(bx, by)});
    }
    if (lines.empty()) return;
    platform::ScopedDcState state(dc);
    dc.SetPen(pen);
    dc.PolyPolyline(lines);
}

// An eighth of an inch on the device, in whole pixels and at least one, turned back into world
// units: at 96 pixels per inch that is 12 pixels.
double HatchSpacing(const RenderContext& rc, platform::DeviceContext& dc) {
    const int pixels = static_cast<int>(Cpp_Graphics::InchesToPixelsOnDC(dc, 0.125));
    return rc.PixelsToWorldLength(std::max(1, pixels));
}

// Draws the connecting line first and the symbols over it, filled with the background colour.
// Fewer than two points draw nothing and give false.
bool DrawCrackPoints(const RenderContext& rc, const Cpp_CrackPointList& list,
                     const s_ColorType& colour, int style, const char* layer) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return true;
    if (list.Count() < 2) return false;
    std::vector<double> xs, ys;
    for (const Cpp_CrackPoint* p = list.Head(); p; p = p->Next()) {
        xs.push_back(p->X());
        ys.push_back(p->Value());
    }
    CreateLinePen(rc, Pen(colour, 1, layer));
    DrawPolyline(rc, xs, ys);
    DeletePenObject();
    s_SymbolAttributesType a;
    a.markerSize = s_MarkerSizeType(static_cast<short>(7));
    a.penWidth = s_LineWidthType(static_cast<short>(1));
    a.style = style;
    a.colour = colour;
    a.backgroundFill = dc->GetBkColor();
    a.layerName = layer;
    SetupPointPens(rc, a);
    DrawSymbols(rc, xs.data(), ys.data(), static_cast<int>(xs.size()));
    DeletePointPens();
    return true;
}

}  // namespace

bool DrawSlopeLine(const RenderContext& rc, const Cpp_SlopeGeometry& geometry) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return true;
    const Cpp_SlopeLine& slope = geometry.GetSlopeLine();
    const s_LinePenType pen = Pen(kSlopeColour, 0, "Slope_Line");
    CreateLinePen(rc, pen);
    DrawLine(rc, slope);
    DeletePenObject();

    // The size of one symbol unit. The strokes span 30 units, so a symbol is 30 * 0.0375 = 1.125
    // inches long at any zoom.
    const double u = rc.InchesToWorldLength(0.0375);
    if (!(u > 0)) return true;
    const Cpp_Graphics::WorldRect box = rc.ClipBox();
    std::vector<std::vector<platform::DevicePoint>> strokes;
    for (const Cpp_PointXY* p = slope.FirstPoint(); p && p->Next(); p = p->Next()) {
        const Cpp_PointXY* q = p->Next();
        const double dx = q->X() - p->X(), dy = q->Y() - p->Y();
        const double length = std::hypot(dx, dy);
        // A segment gets a symbol only when it is longer than one and a half symbols, here 1.6875
        // inches.
        if (!(length > 45 * u)) continue;
        const double mx = (p->X() + q->X()) / 2, my = (p->Y() + q->Y()) / 2;
        // The strokes reach 15 units along and 2 across from the midpoint, at most about 15.1
        // units away, so a margin of 16 drops no visible symbol.
        if (mx + 16 * u < box.xmin || mx - 16 * u > box.xmax || my + 16 * u < box.ymin ||
            my - 16 * u > box.ymax)
            continue;
        const double c = dx / length, s = dy / length;
        // Half a symbol back from the midpoint, which centres the symbol on the segment.
        const double sx = mx - 15 * u * c, sy = my - 15 * u * s;
        for (const auto& st : kGroundStrokes) {
            // Turns the stroke into the segment's direction (c, s). On a level segment running
            // right, c = 1 and s = 0, so the stroke {0, 0, 1, -1} goes from the start to one unit
            // right and one unit down, below the ground line.
            const double ax = sx + u * (st[0] * c - st[1] * s),
                         ay = sy + u * (st[0] * s + st[1] * c);
            const double bx = sx + u * (st[2] * c - st[3] * s),
                         by = sy + u * (st[2] * s + st[3] * c);
            strokes.push_back({rc.WorldToPixel(ax, ay), rc.WorldToPixel(bx, by)});
        }
    }
    if (!strokes.empty()) {
        platform::ScopedDcState state(*dc);
        dc->SetPen(
            {platform::PenStyle::Solid, pen.width.DeviceWidth(*dc), kSlopeColour.RGBColor()});
        dc->PolyPolyline(strokes);
    }
    return true;
}

// These widths, marker size and style repeat the values used in DrawSlopeLine and DrawSlopePoints;
// change them together.
s_DrawAttributesType GetSlopeDisplayAttributes() {
    return s_DrawAttributesType(s_LineWidthType(static_cast<short>(0)), kSlopeColour,
                                s_LineWidthType(static_cast<short>(1)),
                                s_MarkerSizeType(static_cast<short>(6)), 4, kSlopeColour);
}

bool DrawSlopePoints(const RenderContext& rc, const Cpp_SlopeGeometry& geometry) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return true;
    s_SymbolAttributesType a;
    a.markerSize = s_MarkerSizeType(static_cast<short>(6));
    a.penWidth = s_LineWidthType(static_cast<short>(1));
    a.style = 4;
    a.colour = kSlopeColour;
    a.layerName = "Slope_Points";
    SetupPointPens(rc, a);
    DrawLinePoints(rc, geometry.GetSlopeLine());
    DeletePointPens();
    return true;
}

bool DrawTensionCrack(const RenderContext& rc, const Cpp_SlopeGeometry& geometry,
                      const Cpp_Crack& crack) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return true;
    const int option = crack.GetCrackOption();
    if (option < 1 || option > 4) return true;
    const Cpp_Line& bottom = geometry.GetCrackBottomLine();
    const Cpp_Line& slope = geometry.GetSlopeLine();
    // Without this check the hatch range below would be read from an empty list.
    if (!bottom.HasPoints() || !slope.HasPoints()) return true;
    CheckStartsAtSlope(bottom, slope, "DrawTensionCrack");
    CreateLinePen(rc, Pen(kCrackColour, 2, "Tension_Crack"));
    DrawLine(rc, bottom);
    DeletePenObject();
    const std::vector<double> xs = Xs(bottom);
    const platform::Pen hatch{platform::PenStyle::Solid,
                              s_LineWidthType(static_cast<short>(1)).DeviceWidth(*dc),
                              kCrackColour.RGBColor()};
    // The hatching starts at the first x itself, while the water hatching starts half a spacing
    // further on. With a spacing of 2 the crack lines stand at 0, 2, 4 and the water lines at 1,
    // 3, 5, so the two stay distinguishable.
    Hatch(rc, *dc, bottom, slope, xs.front(), xs.back(), 0.0, HatchSpacing(rc, *dc), false, hatch);
    return true;
}

// Needs no crack option: the water line is left empty when there is no crack or no water.
bool DrawCrackWaterSurface(const RenderContext& rc, const Cpp_SlopeGeometry& geometry) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return true;
    const Cpp_Line& water = geometry.GetCrackWaterLine();
    if (!water.HasPoints()) return true;
    CheckStartsAtSlope(water, geometry.GetSlopeLine(), "DrawCrackWaterSurface");
    CreateLinePen(rc, Pen(kWaterColour, 2, "Crack_Water_Surface"));
    DrawLine(rc, water);
    DeletePenObject();
    const std::vector<double> xs = Xs(water);
    const double h = HatchSpacing(rc, *dc);
    const platform::Pen hatch{platform::PenStyle::Solid,
                              s_LineWidthType(static_cast<short>(1)).DeviceWidth(*dc),
                              kWaterColour.RGBColor()};
    // Only where the water stands above the crack bottom; where both coincide there is nothing to
    // hatch.
    Hatch(rc, *dc, water, geometry.GetCrackBottomLine(), xs.front(), xs.back(), h / 2, h, true,
          hatch);
    return true;
}

// Draws the entered points themselves, not the computed bottom line, which is cut off at the
// slope. The last argument has no effect.
bool DrawCrackBottom(const RenderContext& rc, const Cpp_Crack& crack, bool) {
    if (crack.GetCrackOption() != 4) return true;
    return DrawCrackPoints(rc, crack.CrackPointList(), s_ColorType(5, 7), 9, "Crack _Bottom");
}

bool DrawWaterSurface(const RenderContext& rc, const Cpp_Crack& crack, bool) {
    if (crack.GetWaterOption() != 4) return true;
    return DrawCrackPoints(rc, crack.WaterPointList(), s_ColorType(13, 7), 15, "Water_Surface");
}
