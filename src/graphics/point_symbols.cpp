/*
 * Draws point symbols from one shared drawing state. A set-up call converts the physical sizes to
 * device pixels and, for screen or printer, makes the pen and brush; the draw calls then read that
 * state until DeletePointPens clears its flag. World points become pixels and end in DrawShape,
 * singly or as a thinned run, whereas DXF output takes its own path in world coordinates.
 * DrawWithAttributes and EraseSymbol bring their own pen and brush and need no set-up.
 */
#include "graphics/point_symbols.h"

#include "core/selection_marks.h"

#include "graphics/dxf_output.h"
#include "graphics/graphic_string.h"
#include "graphics/graphics.h"
#include "graphics/level_of_detail.h"
#include "graphics/line_drawing.h"
#include "platform/state_reset.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Shared by all callers: a second set-up replaces the first, so a set-up and its draws must not be
// interleaved with those of another point set.
s_PointDrawingState g_state;

platform::Brush SolidBrush(platform::ColorRef c) {
    platform::Brush b;
    b.kind = platform::BrushKind::Solid;
    b.color = c;
    return b;
}

platform::Brush HollowBrush() {
    platform::Brush b;
    b.kind = platform::BrushKind::Hollow;
    return b;
}

bool FilledWithBackground(int style) {
    return style == 2 || style == 5 || style == 8 || style == 11 || style == 14;
}

// The shape of the style at pixel (u, v), drawn with the selected pen and brush.
void DrawShape(platform::DeviceContext& dc, int style, int u, int v, int markerSize) {
    // Integer half width, so the figure is centred on the pixel: size 11 gives h = 5 and reaches
    // from u - 5 to u + 5, and size 10 gives h = 4 and spans nine pixels.
    const int h = (markerSize - 1) / 2;
    const int left = u - h, top = v - h, right = u + h, bottom = v + h;
    using P = platform::DevicePoint;
    auto line = [&](P a, P b) { dc.Polyline({a, b}); };
    switch (style) {
    case 1:
    case 2:
    case 3: dc.Ellipse(left, top, right + 1, bottom + 1); break;
    case 4:
        dc.Polyline({{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}});
        break;
    case 5:
        // The fill goes first, since it would otherwise cover parts of the outline.
        dc.FillRect({left, top, right, bottom}, dc.GetBrush().color);
        dc.Polyline({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
        break;
    case 6: dc.FillRect({left, top, right, bottom}, dc.GetBrush().color); break;
    case 7:
    case 8:
    case 9: {
        // Pixel y grows downwards, so the base lies a third of h below the point and the apex two
        // thirds above it. The casts cut off the fraction: v = 100 and h = 6 put the base at 101
        // and the apex at 95.
        const P a{left, static_cast<int>(v + 0.3333 * h)};
        const P b{right, static_cast<int>(v + 0.3333 * h)};
        const P c{u, static_cast<int>(v - 0.6667 * h)};
        if (style == 7)
            dc.Polyline({a, b, c, a});
        else
            dc.Polygon({a, b, c});
        break;
    }
    case 10:
    case 11:
    case 12: {
        const P a{left, v}, b{u, top}, c{right, v}, d{u, bottom};
        // The unfilled style uses a closed polyline, which leaves the brush out of it; the filled
        // ones use a polygon and take the brush chosen at set-up.
        if (style == 10)
            dc.Polyline({a, b, c, d, a});
        else
            dc.Polygon({a, b, c, d});
        break;
    }
    case 13:
    case 14:
    case 15: {
        // The triangle of styles 7 to 9 turned over: with v = 100 and h = 6 the base is at 98 and
        // the apex at 104.
        const P a{left, static_cast<int>(v - 0.33333333 * h)};
        const P b{right, static_cast<int>(v - 0.33333333 * h)};
        const P c{u, static_cast<int>(v + 0.66666667 * h)};
        if (style == 13)
            dc.Polyline({a, b, c, a});
        else
            dc.Polygon({a, b, c});
        break;
    }
    case 16:
        line({u - h, v}, {u + h, v});
        line({u, v - h}, {u, v + h});
        break;
    case 17:
        line({u - h, v - h}, {u + h, v + h});
        line({u - h, v + h}, {u + h, v - h});
        break;
    case 18:
        dc.Polyline({{u - h, v}, {u, v + h}, {u + h, v}, {u, v - h}, {u - h, v}});
        line({u - h, v}, {u + h, v});
        line({u, v - h}, {u, v + h});
        break;
    case 19:
        dc.Polyline({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
        line({left, top}, {right, bottom});
        line({left, bottom}, {right, top});
        break;
    case 20:
        line({left, top}, {right, bottom});
        line({left, bottom}, {right, top});
        line({left, v}, {right, v});
        line({u, top}, {u, bottom});
        break;
    case 21: {
        // Half of h is kept as a fraction and cut off only after it is added: u = 100 and h = 5
        // give 97.5 and 102.5, hence 97 and 102.
        const double q = h / 2.0;
        const int il = static_cast<int>(u - q), ir = static_cast<int>(u + q);
        const int it = static_cast<int>(v - q), ib = static_cast<int>(v + q);
        dc.Polyline({{il, it}, {ir, it}, {ir, ib}, {il, ib}, {il, it}});
        line({left, top}, {il, it});
        line({right, top}, {ir, it});
        line({left, bottom}, {il, ib});
        line({right, bottom}, {ir, ib});
        break;
    }
    default: break;
    }
}

void DrawSymbolDxf(const RenderContext& rc, double x, double y) {
    if (!Cpp_DxfFileOutput::IsOpen()) return;
    // Half the symbol's width in world units, from the same pixel size less one that DrawShape
    // uses: size 11 gives half the world length of 10 pixels.
    const double a = rc.PixelsToWorldLength(g_state.markerSize - 1) / 2;
    const std::string& layer = g_state.layerName;
    const int colour = g_state.colourWord;
    const int s = g_state.style;
    if (s >= 1 && s <= 3) {
        Cpp_DxfFileOutput::OutputCircle(layer, colour, x, y, a);
        return;
    }
    std::vector<std::pair<double, double>> corners;
    // DXF output has three figures only: a circle for styles 1 to 3, a diamond for 10 to 12 and a
    // square for every other style, crosses and triangles included. The first corner is repeated
    // at the end to close the outline.
    if (s >= 10 && s <= 12)
        corners = {{x - a, y}, {x, y + a}, {x + a, y}, {x, y - a}, {x - a, y}};
    else
        corners = {{x - a, y - a}, {x + a, y - a}, {x + a, y + a}, {x - a, y + a}, {x - a, y - a}};
    Cpp_DxfFileOutput::Group(0, "POLYLINE");
    Cpp_DxfFileOutput::Group(8, layer);
    Cpp_DxfFileOutput::GroupInt(62, colour);
    // In DXF, group 66 with value 1 announces that VERTEX entities follow, and SEQEND must end
    // them.
    Cpp_DxfFileOutput::GroupInt(66, 1);
    for (const auto& c : corners) {
        Cpp_DxfFileOutput::Group(0, "VERTEX");
        Cpp_DxfFileOutput::Group(8, layer);
        Cpp_DxfFileOutput::GroupReal(10, c.first);
        Cpp_DxfFileOutput::GroupReal(20, c.second);
    }
    Cpp_DxfFileOutput::Group(0, "SEQEND");
}

}  // namespace

const s_PointDrawingState& PointDrawingState() { return g_state; }
void ResetPointDrawingState() { g_state = s_PointDrawingState{}; }
const platform::StateReset g_pointSymbolsReset(platform::ResetPhase::Core, &ResetPointDrawingState);

// The colour word and layer depend on the output mode: DXF takes its own colour number and the
// layer name, other modes the palette index and no layer. The pen and brush are made for screen or
// printer only, and pensMade records this for the draw functions. The sizes are converted for the
// current device context, so a change of device needs a new set-up.
bool SetupPointPens(const RenderContext& rc, const s_SymbolAttributesType& attributes) {
    const platform::DeviceContext& dc = rc.Dc();
    g_state.style = attributes.style;
    if (rc.OutputMode() == Cpp_Graphics::kOutputDxf) {
        g_state.colourWord = attributes.colour.dxfColour;
        g_state.layerName = attributes.layerName;
    } else {
        g_state.colourWord = attributes.colour.paletteIndex;
        g_state.colour = attributes.colour.RGBColor();
        g_state.layerName.clear();
    }
    g_state.penWidth = attributes.penWidth.DeviceWidth(dc);
    g_state.markerSize = attributes.markerSize.DeviceSize(dc);
    if (rc.ScreenOrPrinter()) {
        g_state.pen = {platform::PenStyle::Solid, g_state.penWidth, g_state.colour};
        if (attributes.style == 1)
            g_state.brush = HollowBrush();
        else if (FilledWithBackground(attributes.style))
            g_state.brush = SolidBrush(attributes.backgroundFill);
        else
            g_state.brush = SolidBrush(g_state.colour);
        g_state.pensMade = true;
    } else {
        g_state.pensMade = false;
    }
    return true;
}

bool SetupPointPensOnBackground(const RenderContext& rc, const s_SymbolAttributesType& attributes) {
    // Works on a copy, so the caller's attributes keep their own background fill.
    s_SymbolAttributesType a = attributes;
    a.backgroundFill = rc.Dc().GetBkColor();
    return SetupPointPens(rc, a);
}

// Clears the flag only. Style, size and colour stay in the state, and DrawNumberLabel, for one,
// still reads the size.
void DeletePointPens() { g_state.pensMade = false; }

void DrawSymbolAtPixel(platform::DeviceContext& dc, int u, int v) {
    // Returns without drawing when no pens are made or the style is outside 1 to 21.
    if (!g_state.pensMade || g_state.style < 1 || g_state.style > 21) return;
    platform::ScopedDcState state(dc);
    dc.SetPen(g_state.pen);
    dc.SetBrush(g_state.brush);
    DrawShape(dc, g_state.style, u, v, g_state.markerSize);
}

void DrawSymbol(const RenderContext& rc, double x, double y) {
    // DXF branches off before the conversion to pixels because its coordinates are world units; it
    // does not depend on pensMade either.
    if (rc.OutputMode() == Cpp_Graphics::kOutputDxf) {
        DrawSymbolDxf(rc, x, y);
        return;
    }
    const platform::DevicePoint p = rc.WorldToPixel(x, y);
    DrawSymbolAtPixel(rc.Dc(), p.x, p.y);
}

namespace {

// The pixels of the symbols at the world points, in order: the points inside the clip box; with
// `thin`, a point within half a symbol of the last one kept is passed over unless it is the last.
std::vector<platform::DevicePoint> PixelsOfSymbols(const RenderContext& rc, const double* xs,
                                                   const double* ys, int n, bool thin) {
    const Cpp_Graphics::WorldRect box = rc.ClipBox();
    // A symbol whose centre lies within half its size of the last one drawn overlaps it by at
    // least half: dense points are thinned by pixel spacing (the last point is always drawn).
    const int spacing = std::max(1, g_state.markerSize / 2);
    bool any = false;
    platform::DevicePoint last;
    std::vector<platform::DevicePoint> at;
    for (int i = 0; i < n; ++i) {
        if (xs[i] < box.xmin || xs[i] > box.xmax || ys[i] < box.ymin || ys[i] > box.ymax) continue;
        const platform::DevicePoint p = rc.WorldToPixel(xs[i], ys[i]);
        // Compares with the last point kept, not the last one seen, so closely spaced points
        // cannot all vanish: at spacing 5, pixels 0, 4, 8 and 12 in a row keep 0, 8 and 12, the
        // last by the exemption. Both axes must be close for a point to be passed over.
        if (thin && any && std::abs(p.x - last.x) <= spacing && std::abs(p.y - last.y) <= spacing &&
            i + 1 < n)
            continue;
        at.push_back(p);
        last = p;
        any = true;
    }
    return at;
}

// thin: a symbol overlapping the last one drawn by half or more is left out.
void DrawSymbolRun(const RenderContext& rc, const double* xs, const double* ys, int n, bool thin) {
    // The check for n also guards minmax_element below, whose result is dereferenced and so needs
    // at least one point.
    if (!g_state.pensMade || g_state.style < 1 || g_state.style > 21 || n <= 0) return;
    // The thinning below runs along the points of one call: one that comes near none of the
    // parts of the page drawn alone changes nothing there.
    if (!UncoveredStripRects().empty()) {
        const auto [xmin, xmax] = std::minmax_element(xs, xs + n);
        const auto [ymin, ymax] = std::minmax_element(ys, ys + n);
        // The run is dropped as a whole or kept as a whole. Removing single points here would
        // change which neighbours the thinning keeps. The margin allows for the symbol and its
        // outline: size 10 and pen width 1 give 5 + 1 + 2 = 8 pixels.
        if (MissesEveryStrip(rc, *xmin, *ymin, *xmax, *ymax,
                             g_state.markerSize / 2 + g_state.pen.width + 2))
            return;
    }
    DrawSymbolsAtPixels(rc, PixelsOfSymbols(rc, xs, ys, n, thin));
}

}  // namespace

// Thins by the marker size in the shared state, so the set-up must come first. The pixels fit that
// size and the current view; a change of either calls for a new list.
std::vector<platform::DevicePoint> SymbolPixels(const RenderContext& rc, const double* xs,
                                                const double* ys, int n) {
    return PixelsOfSymbols(rc, xs, ys, n, true);
}

void DrawSymbolsAtPixels(const RenderContext& rc, const std::vector<platform::DevicePoint>& at) {
    if (!g_state.pensMade || g_state.style < 1 || g_state.style > 21 || at.empty()) return;
    platform::DeviceContext& dc = rc.Dc();
    platform::ScopedDcState state(dc);
    dc.SetPen(g_state.pen);
    dc.SetBrush(g_state.brush);
    // Every symbol is the same figure moved: the view's image copies its pixels.
    const int style = g_state.style, size = g_state.markerSize;
    // The second argument exceeds the reach of the figure from its centre: size 10 gives 7, while
    // DrawShape goes out 4 pixels. Style and size are captured by value, so the callback reads
    // nothing from the shared state.
    dc.DrawRepeated(at, size / 2 + 2, [style, size](platform::DeviceContext& d, int u, int v) {
        DrawShape(d, style, u, v, size);
    });
}

void DrawSymbols(const RenderContext& rc, const double* xs, const double* ys, int n) {
    DrawSymbolRun(rc, xs, ys, n, true);
}

void DrawEverySymbol(const RenderContext& rc, const double* xs, const double* ys, int n) {
    DrawSymbolRun(rc, xs, ys, n, false);
}

void DrawWithAttributes(const RenderContext& rc, double x, double y,
                        const s_LineWidthType& penWidth, const s_ColorType& colour,
                        const s_MarkerSizeType& markerSize, int style) {
    if (!rc.ScreenOrPrinter() || style < 1 || style > 21) return;
    platform::DeviceContext& dc = rc.Dc();
    const int width = penWidth.DeviceWidth(dc);
    const int size = markerSize.DeviceSize(dc);
    // The style is the one field of the shared state written here, and it stays set after the
    // return; width, size and colours remain local to this drawing.
    g_state.style = style;
    const platform::ColorRef c = colour.RGBColor();
    platform::ScopedDcState state(dc);
    dc.SetPen({platform::PenStyle::Solid, width, c});
    if (style == 1)
        dc.SetBrush(HollowBrush());
    else if (FilledWithBackground(style))
        dc.SetBrush(SolidBrush(dc.GetBkColor()));
    else
        dc.SetBrush(SolidBrush(c));
    const platform::DevicePoint p = rc.WorldToPixel(x, y);
    DrawShape(dc, style, p.x, p.y, size);
}

// Covers the symbol by drawing it again, so pen width, marker size and style must match those of
// the first drawing. Whatever lay beneath is not brought back. Style 1 keeps its hollow brush,
// which spares the inside of the circle.
void EraseSymbol(const RenderContext& rc, double x, double y, const s_LineWidthType& penWidth,
                 const s_MarkerSizeType& markerSize, int style) {
    if (!rc.ScreenOrPrinter() || style < 1 || style > 21) return;
    platform::DeviceContext& dc = rc.Dc();
    const platform::ColorRef bk = dc.GetBkColor();
    platform::ScopedDcState state(dc);
    dc.SetPen({platform::PenStyle::Solid, penWidth.DeviceWidth(dc), bk});
    dc.SetBrush(style == 1 ? HollowBrush() : SolidBrush(bk));
    const platform::DevicePoint p = rc.WorldToPixel(x, y);
    DrawShape(dc, style, p.x, p.y, markerSize.DeviceSize(dc));
}

bool DrawCoordinateLabel(const RenderContext& rc, double x, double y, int type, bool withLetters) {
    char a[96], b[96];
    Cpp_GraphicString block;
    if (type == 1) {
        // For x = 12.5 and y = 3 the lettered text is "X:12.50,Y:3.00". snprintf cuts off a text
        // longer than the buffer instead of writing past it.
        std::snprintf(a, sizeof a, withLetters ? "X:%1.2f,Y:%1.2f" : "%1.2f,%1.2f", x, y);
        block.AddString(a);
    } else if (type == 2) {
        std::snprintf(a, sizeof a, withLetters ? "X:%1.2f" : "%1.2f", x);
        std::snprintf(b, sizeof b, withLetters ? "Y:%1.2f" : "%1.2f", y);
        block.AddString(a);
        block.AddString(b);
    } else {
        return false;
    }
    const platform::DevicePoint p = rc.WorldToPixel(x, y);
    return block.Draw(rc, p.x, p.y);
}

bool DrawNumberLabel(const RenderContext& rc, double x, double y, int number, bool withWord) {
    char a[64];
    std::snprintf(a, sizeof a, withWord ? "Number: %1d" : "%1d", number);
    Cpp_GraphicString block;
    block.AddString(a);
    const platform::DevicePoint p = rc.WorldToPixel(x, y);
    // Moves the label clear of the symbol: size 10 gives (10 + 1) / 2 = 5 pixels, plus two screen
    // pixels scaled to the device. The size comes from the shared state, so the points' set-up
    // should precede their labels. Subtracting from y moves the text up.
    const int c = (g_state.markerSize + 1) / 2 + Cpp_Graphics::ScreenPixelsOnDevice(rc.Dc(), 2);
    return block.Draw(rc, p.x + c, p.y - c);
}

void DrawPointMark(const RenderContext& rc, double x, double y) {
    if (!rc.OnScreen()) return;
    const platform::DevicePoint p = rc.WorldToPixel(x, y);
    DrawSelectionMarker(p.x, p.y, &rc.Dc());
}
