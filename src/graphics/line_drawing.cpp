/*
 * Turns polylines into strokes, dash patterns, point symbols, coordinate texts and number labels
 * on a device context, or into DXF entities when that is the output mode. The pens are state
 * shared by the whole file: CreateLinePen has to run before a line is drawn on screen or printer,
 * and CreateMarkPen before DrawCheckMarks can join its symbols. DrawLine copies the points into x
 * and y arrays for DrawPolyline, which chooses between DXF, a laid dash pattern and a plain
 * stroke. While parts of the page are redrawn alone, lines away from those strips are skipped and
 * plain strokes are cut down to the segments near them. Number labels take their frame from
 * offsets computed once for a whole list.
 */
#include "graphics/line_drawing.h"

#include "core/selection_marks.h"
#include "core/text_exception.h"
#include "graphics/dxf_output.h"
#include "graphics/graphics.h"
#include "graphics/level_of_detail.h"
#include "graphics/line.h"
#include "graphics/line_list.h"
#include "graphics/line_styles.h"
#include "graphics/point_symbols.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct LinePenState {
    bool exists = false;
    platform::Pen pen;
    int widthPixels = 1;
    // From 1 up it selects a dash pattern from the line style table, -2 to -5 a dashed style of
    // the platform pen; other values draw solid.
    int style = 0;
    std::string layerName;
    std::string lineTypeName = "CONTINUOUS";
    int dxfColour = 7;
};
// One pen serves all lines until the next CreateLinePen replaces its values.
LinePenState g_pen;

struct MarkPenState {
    bool exists = false;
    platform::Pen pen;
    // Set by CreateMarkPen even when no pen is made for the output mode.
    int markerSize = 1;
};
MarkPenState g_markPen;

void Collect(const Cpp_Line& line, std::vector<double>& xs, std::vector<double>& ys) {
    xs.clear();
    ys.clear();
    for (const Cpp_PointXY* p = line.FirstPoint(); p; p = p->Next()) {
        xs.push_back(p->X());
        ys.push_back(p->Y());
    }
}

// A dash pattern in pixels: element lengths and whether each is drawn.
struct Pattern {
    std::vector<double> length;
    std::vector<bool> drawn;
    // Sum of the lengths. It stays 0 for a style without elements, and DrawPolyline then draws a
    // plain stroke.
    double period = 0;
};

// At 96 pixels per inch and a pen 2 pixels wide, a dash of 0.25 inch becomes 24 pixels and a gap
// of 0.125 inch 12 + 2 = 14, a period of 38. At most eight elements are read.
Pattern MakePattern(const s_LineStyleType& style, int penWidth, double ppi) {
    Pattern p;
    for (int i = 0; i < style.count && i < 8; ++i) {
        const bool drawn = style.drawn[i] != 0;
        double inches = style.length[i];
        double pixels;
        if (inches > 0) {
            if (!drawn) inches += penWidth / ppi;  // gaps lengthened by the pen width
            pixels = inches * ppi;
        } else {
            // An element without a length still takes up room: a drawn one is a dot of one pixel,
            // a gap is two pen widths.
            pixels = drawn ? 1.0 : 2.0 * penWidth;
        }
        p.length.push_back(pixels);
        p.drawn.push_back(drawn);
        p.period += pixels;
    }
    return p;
}

// Walks the pattern over the polyline, only over the parts inside the clip box. The dashes are
// polylines in pixels (a dash that passes a vertex turns with the line).
void DashPolyline(const RenderContext& rc, const std::vector<double>& xs,
                  const std::vector<double>& ys, const Pattern& pattern,
                  std::vector<std::vector<platform::DevicePoint>>& dashes) {
    const Cpp_Graphics::WorldRect box = rc.ClipBox();
    // The x scale alone turns world lengths into pixels, so the dash lengths rest on both axes
    // having the same scale.
    const double scale = std::fabs(rc.XScale());
    const size_t n = pattern.length.size();
    double travelled = 0;  // pixels along the line from its first point
    std::vector<platform::DevicePoint> current;
    bool currentOpen = false;  // the last dash reached the end of the previous segment
    // A dash of fewer than two points is dropped. The clear after the move puts the vector back
    // into a known empty state.
    auto flush = [&]() {
        if (current.size() >= 2) dashes.push_back(std::move(current));
        current.clear();
        currentOpen = false;
    };
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const double x1 = xs[i], y1 = ys[i], dx = xs[i + 1] - x1, dy = ys[i + 1] - y1;
        const double segment = std::hypot(dx, dy) * scale;
        // Coinciding points are passed over; at() below divides by the segment length.
        if (!(segment > 0)) continue;
        double cx1 = x1, cy1 = y1, cx2 = xs[i + 1], cy2 = ys[i + 1], t0 = 0, t1 = 1;
        if (!Cpp_Graphics::ClipSegment(box, cx1, cy1, cx2, cy2, &t0, &t1)) {
            flush();
            // Hidden segments count as well, so the dashes keep their place on the line when the
            // clip box moves.
            travelled += segment;
            continue;
        }
        // The visible part starts inside the segment, so a dash still open from earlier must not
        // be joined across the hidden stretch.
        if (t0 > 0) flush();
        // Phase at the start of the visible part.
        double s = t0 * segment;
        const double end = t1 * segment;
        double phase = std::fmod(travelled + s, pattern.period);
        size_t e = 0;
        // Finds the element in which the visible part begins. With lengths 24 and 14, 70 pixels
        // along the line leave a phase of 32; taking off 24 gives 8 pixels into the gap, with 6
        // remaining. The bound on e keeps rounding from running past the last element.
        while (phase >= pattern.length[e] && e + 1 < n) {
            phase -= pattern.length[e];
            ++e;
        }
        double remaining = pattern.length[e] - phase;  // of the current element
        auto at = [&](double along) {
            const double t = along / segment;
            return rc.WorldToPixel(x1 + t * dx, y1 + t * dy);
        };
        // Bounded: every step consumes at least part of an element of positive period.
        while (s < end) {
            const double step = std::min(remaining, end - s);
            if (pattern.drawn[e]) {
                // An open dash from the previous segment is carried on instead, which makes it
                // turn at the vertex.
                if (!currentOpen || current.empty()) {
                    flush();
                    current.push_back(at(s));
                }
                const platform::DevicePoint q = at(s + step);
                // Repeated pixels are left out, except that a second point is added in any case: a
                // dash shorter than a pixel would otherwise be dropped by flush.
                if (!(current.back() == q) || current.size() == 1) current.push_back(q);
                currentOpen = true;
            } else if (currentOpen) {
                flush();
            }
            s += step;
            remaining -= step;
            // The small limit absorbs the rounding left by the subtractions, so that an element
            // that is used up is not walked again for a tiny rest.
            if (remaining <= 1e-12) {
                if (pattern.drawn[e]) flush();
                e = (e + 1) % n;
                remaining = pattern.length[e];
            }
        }
        // The line leaves the clip box within this segment, so the dash ends here.
        if (t1 < 1.0) flush();
        travelled += segment;
    }
    flush();
}

// Writes the points in world coordinates and without clipping, one VERTEX each, closed by SEQEND.
// Without an open file or a second point nothing is written.
void DrawLineDxf(const std::vector<double>& xs, const std::vector<double>& ys) {
    if (!Cpp_DxfFileOutput::IsOpen() || xs.size() < 2) return;
    Cpp_DxfFileOutput::Group(0, "POLYLINE");
    Cpp_DxfFileOutput::Group(8, g_pen.layerName);
    Cpp_DxfFileOutput::Group(6, g_pen.lineTypeName);
    Cpp_DxfFileOutput::GroupInt(62, g_pen.dxfColour);
    Cpp_DxfFileOutput::GroupInt(66, 1);
    for (size_t i = 0; i < xs.size(); ++i) {
        Cpp_DxfFileOutput::Group(0, "VERTEX");
        Cpp_DxfFileOutput::Group(8, g_pen.layerName);
        Cpp_DxfFileOutput::GroupReal(10, xs[i]);
        Cpp_DxfFileOutput::GroupReal(20, ys[i]);
    }
    Cpp_DxfFileOutput::Group(0, "SEQEND");
}

// Label frames are held as short. A pixel position of 40000 becomes 32767 here, where a bare cast
// could turn it negative.
short ClampedShort(int v) { return static_cast<short>(std::clamp(v, -32768, 32767)); }

}  // namespace

// The layer, line type and colour number are taken over in DXF mode alone, but the width is worked
// out for each mode, so the context must have a device context in each of them.
bool CreateLinePen(const RenderContext& rc, const s_LinePenType& a) {
    if (rc.OutputMode() == Cpp_Graphics::kOutputDxf) {
        g_pen.layerName = a.layerName;
        g_pen.lineTypeName = a.lineTypeName;
        g_pen.dxfColour = a.colour.dxfColour;
    } else {
        g_pen.layerName.clear();
    }
    g_pen.widthPixels = a.width.DeviceWidth(rc.Dc());
    g_pen.style = a.style;
    platform::PenStyle style = platform::PenStyle::Solid;
    // Styles from 1 up stay solid here, because DashPolyline lays out their dashes itself and
    // strokes them with a solid pen.
    switch (a.style) {
    case -5: style = platform::PenStyle::DashDotDot; break;
    case -4: style = platform::PenStyle::DashDot; break;
    case -3: style = platform::PenStyle::Dot; break;
    case -2: style = platform::PenStyle::Dash; break;
    default: break;
    }
    g_pen.pen = {style, g_pen.widthPixels, a.colour.RGBColor()};
    g_pen.exists = true;
    return true;
}

// Clears the flag alone; the values stay. Drawing a polyline on screen or printer throws from here
// until a new pen is made.
void DeletePenObject() { g_pen.exists = false; }

namespace {

// While parts of the page are drawn alone (the strips a scroll uncovered, the rectangles a
// change touched), a line that comes near none of them puts no pixel where anything is kept.
// The runs of a polyline: one as a polyline, more in one call.
void SendRuns(platform::DeviceContext& dc,
              const std::vector<std::vector<platform::DevicePoint>>& runs) {
    if (runs.size() == 1)
        dc.Polyline(runs[0]);
    else if (!runs.empty())
        dc.PolyPolyline(runs);
}

// The arrays must not be empty, because the iterators found are dereferenced at once.
bool LineMissesEveryStrip(const RenderContext& rc, const std::vector<double>& xs,
                          const std::vector<double>& ys, int reach) {
    const auto [xmin, xmax] = std::minmax_element(xs.begin(), xs.end());
    const auto [ymin, ymax] = std::minmax_element(ys.begin(), ys.end());
    return MissesEveryStrip(rc, *xmin, *ymin, *xmax, *ymax, reach);
}

// The world rectangles of the strips drawn alone, widened by reach pixels and one more for the
// rounding to pixels.
struct WorldBox {
    double xmin, ymin, xmax, ymax;
};

std::vector<WorldBox> StripBoxes(const RenderContext& rc, int reach) {
    std::vector<WorldBox> boxes;
    for (const platform::DeviceRect& r : UncoveredStripRects()) {
        const platform::DeviceRect n = r.Normalized();
        const double x0 = rc.PixelToX(n.left - reach - 1), x1 = rc.PixelToX(n.right + reach + 1);
        const double y0 = rc.PixelToY(n.top - reach - 1), y1 = rc.PixelToY(n.bottom + reach + 1);
        // Sorted again in world units, since an axis may run the other way in pixels.
        boxes.push_back({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
    }
    return boxes;
}

// The same for the points of a line, read from its list.
bool LinePointsMissEveryStrip(const RenderContext& rc, const Cpp_Line& line, int reach) {
    const Cpp_PointXY* p = line.FirstPoint();
    // No strips means that the whole page is being drawn, so the line must not be skipped.
    if (!p || UncoveredStripRects().empty()) return false;
    // The extents are taken from the list itself, which spares filling arrays for a line that is
    // then left out.
    double xmin = p->X(), xmax = xmin, ymin = p->Y(), ymax = ymin;
    for (p = p->Next(); p; p = p->Next()) {
        xmin = std::min(xmin, p->X()), xmax = std::max(xmax, p->X());
        ymin = std::min(ymin, p->Y()), ymax = std::max(ymax, p->Y());
    }
    return MissesEveryStrip(rc, xmin, ymin, xmax, ymax, reach);
}

}  // namespace

// False when there are no strips, which tells the callers to draw. The test uses the bounding box,
// so a line may be drawn although its strokes pass beside every strip.
bool MissesEveryStrip(const RenderContext& rc, double xmin, double ymin, double xmax, double ymax,
                      int reach) {
    const std::vector<platform::DeviceRect>& strips = UncoveredStripRects();
    if (strips.empty()) return false;
    const platform::DevicePoint a = rc.WorldToPixel(xmin, ymin);
    const platform::DevicePoint b = rc.WorldToPixel(xmax, ymax);
    // The right and bottom edges lie one past the last pixel. Pixels 10 to 50 with a reach of 3
    // give 7 to 54: a strip starting at 53 is met, one starting at 54 is not.
    const int left = std::min(a.x, b.x) - reach, right = std::max(a.x, b.x) + reach + 1;
    const int top = std::min(a.y, b.y) - reach, bottom = std::max(a.y, b.y) + reach + 1;
    return std::none_of(strips.begin(), strips.end(), [&](const platform::DeviceRect& r) {
        const platform::DeviceRect n = r.Normalized();
        return left < n.right && n.left < right && top < n.bottom && n.top < bottom;
    });
}

// Strokes with the pen the caller has already set in the device context. With strips present, the
// segments are picked one by one, so a long line costs only its parts near them.
void DrawPolylineNearStrips(const RenderContext& rc, const std::vector<double>& xs,
                            const std::vector<double>& ys, int reach) {
    const size_t n = std::min(xs.size(), ys.size());
    if (n < 2) return;
    platform::DeviceContext& dc = rc.Dc();
    std::vector<std::vector<platform::DevicePoint>> runs;
    if (UncoveredStripRects().empty()) {
        runs = rc.WorldPolylineToPixels(xs, ys);
    } else {
        const std::vector<WorldBox> boxes = StripBoxes(rc, reach);
        // Takes segment i, from point i to point i + 1, by its box; touching edges count as near.
        const auto near = [&](size_t i) {
            const double x0 = std::min(xs[i], xs[i + 1]), x1 = std::max(xs[i], xs[i + 1]);
            const double y0 = std::min(ys[i], ys[i + 1]), y1 = std::max(ys[i], ys[i + 1]);
            return std::any_of(boxes.begin(), boxes.end(), [&](const WorldBox& b) {
                return x0 <= b.xmax && b.xmin <= x1 && y0 <= b.ymax && b.ymin <= y1;
            });
        };
        // The runs of segments near a strip.
        std::vector<double> sx, sy;
        ForEachPickedRun(n, near, [&](std::size_t first, std::size_t last) {
            // Both ends are included: first 2 and last 5 copy four points, which make three
            // segments.
            sx.assign(xs.begin() + static_cast<std::ptrdiff_t>(first),
                      xs.begin() + static_cast<std::ptrdiff_t>(last) + 1);
            sy.assign(ys.begin() + static_cast<std::ptrdiff_t>(first),
                      ys.begin() + static_cast<std::ptrdiff_t>(last) + 1);
            // One stretch may come back as several pixel runs, so they are gathered and sent
            // together at the end.
            for (auto& run : rc.WorldPolylineToPixels(sx, sy)) runs.push_back(std::move(run));
        });
    }
    SendRuns(dc, runs);
}

// DXF output is handled before the pen is tested, so it draws without one. Output modes other than
// DXF, screen and printer draw nothing.
void DrawPolyline(const RenderContext& rc, const std::vector<double>& xs,
                  const std::vector<double>& ys) {
    if (xs.size() < 2 || ys.size() < 2) return;
    const s_LineStyleType style = Cpp_GraphicInit::LineStyle(g_pen.style);
    if (rc.OutputMode() == Cpp_Graphics::kOutputDxf) {
        DrawLineDxf(xs, ys);
        return;
    }
    if (!rc.ScreenOrPrinter()) return;
    platform::DeviceContext& dc = rc.Dc();
    if (!g_pen.exists) throw Cpp_TextException("EXCEPTION: Cpp_Line::DrawLine");
    // The reach is the pen width plus two pixels, because the stroke spreads to both sides of the
    // line. The extents are compared only when x and y come in pairs.
    if (xs.size() == ys.size() && LineMissesEveryStrip(rc, xs, ys, g_pen.widthPixels + 2)) return;
    platform::ScopedDcState state(dc);
    dc.SetPen(g_pen.pen);
    if (style.count > 0 && g_pen.style >= 1) {
        const Pattern pattern =
            MakePattern(style, g_pen.widthPixels, Cpp_Graphics::PixelsPerInch(&dc, true));
        // A period of almost nothing cannot be walked, so such a style falls through to the plain
        // stroke.
        if (pattern.period >= 1e-9) {
            // A dashed line is laid from its start: drawn whole.
            std::vector<std::vector<platform::DevicePoint>> runs;
            DashPolyline(rc, xs, ys, pattern, runs);
            SendRuns(dc, runs);
            return;
        }
    }
    DrawPolylineNearStrips(rc, xs, ys, g_pen.widthPixels + 2);
}

void DrawLine(const RenderContext& rc, const Cpp_Line& line) {
    if (!line.HasSegment()) return;
    // Tested before the points are copied. With no pen the line goes on to DrawPolyline, which
    // throws on screen or printer.
    if (g_pen.exists && LinePointsMissEveryStrip(rc, line, g_pen.widthPixels + 2)) return;
    std::vector<double> xs, ys;
    Collect(line, xs, ys);
    DrawPolyline(rc, xs, ys);
}

void DrawLinePoints(const RenderContext& rc, const Cpp_Line& line) {
    const s_PointDrawingState& symbols = PointDrawingState();
    // A symbol reaches half its size beyond its point: size 8 and a pen of 1 give 4 + 1 + 2 = 7
    // pixels.
    if (LinePointsMissEveryStrip(rc, line, symbols.markerSize / 2 + symbols.pen.width + 2)) return;
    std::vector<double> xs, ys;
    Collect(line, xs, ys);
    if (rc.OutputMode() == Cpp_Graphics::kOutputDxf) {
        for (size_t i = 0; i < xs.size(); ++i) DrawSymbol(rc, xs[i], ys[i]);
        return;
    }
    DrawSymbols(rc, xs.data(), ys.data(), static_cast<int>(xs.size()));
}

void DrawLinePointCoordinates(const RenderContext& rc, const Cpp_Line& line, int labelType,
                              bool withLetters) {
    const Cpp_Graphics::WorldRect box = rc.ClipBox();
    for (const Cpp_PointXY* p = line.FirstPoint(); p; p = p->Next()) {
        // Decided by the point and not by its text; points on the edge of the box are labelled.
        if (p->X() < box.xmin || p->X() > box.xmax || p->Y() < box.ymin || p->Y() > box.ymax)
            continue;
        DrawCoordinateLabel(rc, p->X(), p->Y(), labelType, withLetters);
    }
}

// The widest number of the list sets the size, so all its labels get equal frames. The offsets are
// pixels from the label's centre point, negative to the left and upwards.
s_LabelOffsetsType ComputeLabelOffsets(const RenderContext& rc, const Cpp_LineList& list,
                                       int frameKind) {
    s_LabelOffsetsType o;
    const platform::DeviceContext* dc = &rc.Dc();
    const int A = dc->GetTextMetrics().ascent;
    int W = 0;
    char text[32];
    for (const auto& line : list.Lines()) {
        std::snprintf(text, sizeof text, "%1d", line->GetNumber());
        W = std::max(W, dc->GetTextExtent(text).cx);
    }
    // A list without lines has no widest number; the text height stands in for it.
    if (W == 0) W = A;
    const int e = static_cast<int>(rc.InchesToPixels(1.0 / 36.0));
    // The frame's gap of two of the screen's pixels beside the text.
    const int gap = Cpp_Graphics::ScreenPixelsOnDevice(*dc, 2);
    switch (frameKind) {
    case 1:
        // With W = 14, A = 12, e = 2 and gap = 2 the frame runs from -11 to 11 across and from -8
        // to 8 down.
        o.left = -(W / 2 + gap + e);
        o.right = W / 2 + gap + e;
        o.top = -(A + 2 * e) / 2;
        o.bottom = (A + 2 * e) / 2;
        break;
    case 2: {
        // Half the figure in whole pixels.
        // NOLINTNEXTLINE(bugprone-integer-division)
        const double hw = (W + 1) / 2, ha = (A + 1) / 2;
        // The radius reaches the corners of the text box: half sizes 7 and 6 give 9.2, and with e
        // = 2 the result is 11.
        const int r = static_cast<int>(std::sqrt(hw * hw + ha * ha) + e);
        o.left = o.top = -r;
        o.right = o.bottom = r;
        break;
    }
    case 3: {
        // T is the side of an equilateral triangle that is still W + e wide at the height A + e
        // above its base. W = 14, A = 12 and e = 2 give T = 32.17, so left is -16, right 16,
        // bottom 7 and top -20.
        const float T = static_cast<float>(W + e + 2.0 * (A + e) / 1.732050808);
        o.left = static_cast<int>(-T / 2);
        o.right = static_cast<int>(T / 2);
        o.bottom = (A + e) / 2;
        o.top = static_cast<int>(o.bottom - 0.866025 * T);
        break;
    }
    default: break;
    }
    return o;
}

// Placement 1 labels each segment and placement 2 the longest one; other values draw nothing and
// still return true. With placement 1 on screen, the frame the line keeps is that of its last
// segment, as each label overwrites the one before.
bool DrawLineNumberLabel(const RenderContext& rc, Cpp_Line& line, int placement,
                         const s_LabelOffsetsType& offsets) {
    if (!line.HasSegment()) return false;
    char text[32];
    std::snprintf(text, sizeof text, "%1d", line.GetNumber());
    Cpp_GraphicString block;
    block.AddString(text);
    auto drawAt = [&](double mx, double my) {
        const platform::DevicePoint p = rc.WorldToPixel(mx, my);
        s_TextFrameType frame{ClampedShort(p.y + offsets.top), ClampedShort(p.x + offsets.left),
                              ClampedShort(p.y + offsets.bottom),
                              ClampedShort(p.x + offsets.right)};
        // The screen's frame is the one that picking and the selection's mark use.
        if (rc.OnScreen()) line.SetLabelFrame({frame.top, frame.left, frame.bottom, frame.right});
        block.DrawAt(rc, p.x, p.y, frame);
    };
    if (placement == 1) {
        for (const Cpp_PointXY* p = line.FirstPoint(); p && p->Next(); p = p->Next())
            drawAt((p->X() + p->Next()->X()) / 2, (p->Y() + p->Next()->Y()) / 2);
        return true;
    }
    if (placement == 2) {
        const Cpp_PointXY* best = nullptr;
        // Starting below zero lets even a segment of length 0 be taken, so best is set for a line
        // of coinciding points. Squared lengths are enough to compare, and of equally long
        // segments the first wins.
        double bestLength = -1;
        for (const Cpp_PointXY* p = line.FirstPoint(); p && p->Next(); p = p->Next()) {
            const double dx = p->Next()->X() - p->X(), dy = p->Next()->Y() - p->Y();
            const double l = dx * dx + dy * dy;
            if (l > bestLength) {
                bestLength = l;
                best = p;
            }
        }
        const double mx = (best->X() + best->Next()->X()) / 2;
        const double my = (best->Y() + best->Next()->Y()) / 2;
        // Kept in world coordinates, whereas the label frame is kept in pixels.
        line.SetLabelAnchor(mx, my);
        drawAt(mx, my);
        return true;
    }
    return true;
}

// The frames come from drawing the labels: DrawLineNumberLabel stores each one as it draws on
// screen. On a printer the labels are drawn but the stored frames stay unchanged.
bool ComputeLabelFrames(const RenderContext& rc, Cpp_LineList& list, int placement, int frameKind) {
    if (!rc.ScreenOrPrinter()) return true;
    const s_LabelOffsetsType offsets = ComputeLabelOffsets(rc, list, frameKind);
    for (const auto& line : list.Lines()) DrawLineNumberLabel(rc, *line, placement, offsets);
    return true;
}

bool CreateMarkPen(const RenderContext& rc, const s_MarkerSizeType& markerSize,
                   const s_LineWidthType& width, const s_ColorType& colour) {
    const platform::DeviceContext& dc = rc.Dc();
    g_markPen.markerSize = markerSize.DeviceSize(dc);
    // Cleared first, so that a pen made for an earlier output does not stay in use when the mode
    // needs none.
    g_markPen.exists = false;
    if (!rc.ScreenOrPrinter()) return true;
    g_markPen.pen = {platform::PenStyle::Solid, width.DeviceWidth(dc), colour.RGBColor()};
    g_markPen.exists = true;
    return true;
}

void DeleteMarkPen() { g_markPen.exists = false; }

// Kind 1 is a single symbol. Kind 2 has a symbol at both ends and, if there is a mark pen, a pair
// of lines between them.
void DrawCheckMarks(const RenderContext& rc, const Cpp_LineList& list) {
    platform::DeviceContext& dc = rc.Dc();
    for (const Cpp_CheckMark& mark : list.CheckMarks()) {
        if (mark.kind == 1) {
            DrawSymbol(rc, mark.x1, mark.y1);
        } else if (mark.kind == 2) {
            DrawSymbol(rc, mark.x1, mark.y1);
            DrawSymbol(rc, mark.x2, mark.y2);
            if (!g_markPen.exists) continue;
            const double dx = mark.x2 - mark.x1, dy = mark.y2 - mark.y1;
            const double len = std::hypot(dx, dy);
            // Coinciding ends give no direction to divide out; the symbols are already drawn.
            if (!(len > 0)) continue;
            const double ux = dx / len, uy = dy / len;
            const int h = g_markPen.markerSize / 2;
            const platform::DevicePoint p1 = rc.WorldToPixel(mark.x1, mark.y1);
            const platform::DevicePoint p2 = rc.WorldToPixel(mark.x2, mark.y2);
            const int ox = static_cast<int>(h * uy), oy = static_cast<int>(h * ux);
            platform::ScopedDcState state(dc);
            dc.SetPen(g_markPen.pen);
            dc.PolyPolyline({{{p1.x - ox, p1.y + oy}, {p2.x - ox, p2.y + oy}},
                             {{p1.x + ox, p1.y - oy}, {p2.x + ox, p2.y - oy}}});
        }
    }
}

// Kinds up to 2 are marked at the four corners. Kind 3 is marked at the ends of the base and at
// the apex halfway between them, matching the triangle of ComputeLabelOffsets; higher kinds get no
// squares.
void DrawLabelFrame(platform::DeviceContext& dc, short top, short left, short bottom, short right,
                    int frameKind) {
    if (frameKind > 3) return;
    std::vector<platform::DevicePoint> corners;
    if (frameKind <= 2)
        corners = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    else
        corners = {{left, bottom}, {right, bottom}, {(left + right) / 2, top}};
    for (const auto& c : corners) DrawSelectionSquare(c.x, c.y, &dc);
}
