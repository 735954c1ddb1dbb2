/*
 * Converts between world and pixel coordinates and cuts lines and polygons to the page. Each axis
 * has its own linear mapping, pixel = scale * world + offset; the way back divides by the scale,
 * which must not be zero. WorldPolylineToPixels and WorldPolygonToPixels clip in world coordinates
 * against ClipBox and only then round to pixels, so a point far outside does not bend a line
 * through clamping. mapping_ is used without a check and must be set, while dc_ may be null:
 * ClipBox then uses the drawing area and the inch conversions throw.
 */
#include "graphics/render_context.h"

#include <algorithm>
#include <cmath>

namespace {

// Converting NaN or a value beyond int's range to int is undefined, so the limits are tested
// first. The cast cuts towards zero: 10.9 gives 10 and -0.5 gives 0.
int ClampPixel(double v) {
    if (!(v > -Cpp_Graphics::kPixelClamp)) return -Cpp_Graphics::kPixelClamp;  // also NaN
    if (v > Cpp_Graphics::kPixelClamp) return Cpp_Graphics::kPixelClamp;
    return static_cast<int>(v);
}

}  // namespace

bool RenderContext::IsVisible(double x, double y) const {
    return x >= mapping_->visible.xmin && x <= mapping_->visible.xmax &&
           y >= mapping_->visible.ymin && y <= mapping_->visible.ymax;
}

int RenderContext::XToPixel(double x) const {
    return ClampPixel(mapping_->xScale * x + mapping_->xOffset);
}
int RenderContext::YToPixel(double y) const {
    return ClampPixel(mapping_->yScale * y + mapping_->yOffset);
}

platform::DevicePoint RenderContext::WorldToPixel(double x, double y) const {
    return {XToPixel(x), YToPixel(y)};
}

double RenderContext::PixelToX(double px) const {
    return (px - mapping_->xOffset) / mapping_->xScale;
}
double RenderContext::PixelToY(double py) const {
    return (py - mapping_->yOffset) / mapping_->yScale;
}

void RenderContext::PixelToWorldPoint(double px, double py, double& x, double& y) const {
    x = PixelToX(px);
    y = PixelToY(py);
}

// Gives a length without sign, by the x scale alone. The X and Y variants below keep the sign of
// their scale: 10 pixels at a yScale of -2 are -5.
double RenderContext::PixelsToWorldLength(double d) const {
    return std::fabs(d / mapping_->xScale);
}
double RenderContext::PixelsToWorldLengthX(double n) const { return n / mapping_->xScale; }
double RenderContext::PixelsToWorldLengthY(double n) const { return n / mapping_->yScale; }
int RenderContext::WorldLengthToPixelsX(double d) const {
    return ClampPixel(std::fabs(mapping_->xScale * d));
}
int RenderContext::WorldLengthToPixelsY(double d) const {
    return ClampPixel(std::fabs(mapping_->yScale * d));
}

double RenderContext::InchesToPixels(double inches) const {
    if (!dc_) throw Cpp_Graphics::Exc_NULLDeviceContext();
    return dc_->PixelsPerInchX() * inches;
}

// Uses the horizontal resolution and the x scale, so the result has the sign of xScale.
double RenderContext::InchesToWorldLength(double inches) const {
    if (!dc_) throw Cpp_Graphics::Exc_NULLDeviceContext();
    return dc_->PixelsPerInchX() * inches / mapping_->xScale;
}

double RenderContext::PixelsToInches(double n) const {
    if (!dc_) throw Cpp_Graphics::Exc_NULLDeviceContext();
    return n / Cpp_Graphics::PixelsPerInch(dc_, true);
}

// Reduces the mapping's offset to a phase within an 8-pixel cell, so the pattern moves with the
// drawing. An offset of 21.7 gives 5; fmod keeps the sign, so -3.2 gives -4. An offset that is not
// finite gives 0.
platform::DevicePoint RenderContext::PatternOrigin() const {
    const auto phase = [](double offset) {
        const double p = std::fmod(std::floor(offset), 8.0);
        return std::isfinite(p) ? static_cast<int>(p) : 0;
    };
    return {phase(mapping_->xOffset), phase(mapping_->yOffset)};
}

RenderContext::WorldRect RenderContext::ClipBox() const {
    platform::DeviceRect r = dc_ ? dc_->PageRect() : mapping_->drawingArea;
    // A device context with an empty page rectangle is treated like none.
    if (r.Width() <= 0 || r.Height() <= 0) r = mapping_->drawingArea;
    const int pad = Cpp_Graphics::kClipPadPixels;
    const double l = r.left - pad, rt = r.right + pad;
    const double t = r.top - pad, b = r.bottom + pad;
    double x1 = PixelToX(l), x2 = PixelToX(rt), y1 = PixelToY(t), y2 = PixelToY(b);
    // A negative scale swaps the ends, so they are sorted to keep min below max.
    return {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

// Returns one run for each unbroken stretch inside the box. With A and B inside, C outside and D
// inside, the runs are A, B, cut and cut, D. Surplus values in the longer vector are ignored.
std::vector<std::vector<platform::DevicePoint>>
RenderContext::WorldPolylineToPixels(const std::vector<double>& xs,
                                     const std::vector<double>& ys) const {
    std::vector<std::vector<platform::DevicePoint>> runs;
    const size_t n = std::min(xs.size(), ys.size());
    if (n < 2) return runs;
    const WorldRect box = ClipBox();
    std::vector<platform::DevicePoint> current;
    for (size_t i = 0; i + 1 < n; ++i) {
        double x1 = xs[i], y1 = ys[i], x2 = xs[i + 1], y2 = ys[i + 1];
        // These values mean an uncut segment and stay so when ClipSegment is not called.
        double t0 = 0, t1 = 1;
        // A segment with both ends in the box is its own clipped part (ClipSegment leaves it
        // whole); only one reaching beyond is clipped.
        const bool inside = x1 >= box.xmin && x1 <= box.xmax && y1 >= box.ymin && y1 <= box.ymax &&
                            x2 >= box.xmin && x2 <= box.xmax && y2 >= box.ymin && y2 <= box.ymax;
        if (!inside && !Cpp_Graphics::ClipSegment(box, x1, y1, x2, y2, &t0, &t1)) {
            if (current.size() >= 2) runs.push_back(std::move(current));
            current.clear();
            continue;
        }
        const platform::DevicePoint a = WorldToPixel(x1, y1);
        const platform::DevicePoint b = WorldToPixel(x2, y2);
        // A start that was cut does not continue the previous segment, so a new run begins there.
        if (t0 > 0.0 || current.empty()) {
            if (current.size() >= 2) runs.push_back(std::move(current));
            current.clear();
            current.push_back(a);
        }
        // Repeated pixels are dropped, except for a run's second point: a line shorter than a
        // pixel still gives a run of two points.
        if (!(current.back() == b) || current.size() == 1) current.push_back(b);
        if (t1 < 1.0) {
            // No size check is needed, as the step above leaves at least two points. clear()
            // brings the moved-from vector back to a known state.
            runs.push_back(std::move(current));
            current.clear();
        }
    }
    if (current.size() >= 2) runs.push_back(std::move(current));
    return runs;
}

// Returns one outline of at least three points, or nothing. Each box edge in turn cuts the result
// of the edge before.
std::vector<platform::DevicePoint>
RenderContext::WorldPolygonToPixels(const std::vector<double>& xs,
                                    const std::vector<double>& ys) const {
    struct P {
        double x, y;
    };
    const size_t n = std::min(xs.size(), ys.size());
    std::vector<platform::DevicePoint> out;
    if (n < 3) return out;
    const WorldRect box = ClipBox();
    std::vector<P> poly(n), next;
    bool inside = true;
    for (size_t i = 0; i < n; ++i) {
        poly[i] = {xs[i], ys[i]};
        if (xs[i] < box.xmin || xs[i] > box.xmax || ys[i] < box.ymin || ys[i] > box.ymax)
            inside = false;
    }
    if (!inside) {
        // Clip against each edge of the box in turn.
        for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
            auto in = [&](const P& p) {
                switch (edge) {
                case 0: return p.x >= box.xmin;
                case 1: return p.x <= box.xmax;
                case 2: return p.y >= box.ymin;
                default: return p.y <= box.ymax;
                }
            };
            // Called only for points on opposite sides of the edge, so the divisor is not zero.
            // With xmin 0, (-10, 0) to (30, 40) gives t = 0.25 and the point (0, 10).
            auto cross = [&](const P& a, const P& b) {
                double t;
                switch (edge) {
                case 0: t = (box.xmin - a.x) / (b.x - a.x); break;
                case 1: t = (box.xmax - a.x) / (b.x - a.x); break;
                case 2: t = (box.ymin - a.y) / (b.y - a.y); break;
                default: t = (box.ymax - a.y) / (b.y - a.y); break;
                }
                return P{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            };
            next.clear();
            for (size_t i = 0; i < poly.size(); ++i) {
                const P& cur = poly[i];
                // For the first vertex this is the last one, so the closing side is clipped too.
                const P& prev = poly[(i + poly.size() - 1) % poly.size()];
                const bool ci = in(cur), pi = in(prev);
                if (ci) {
                    // On the way in, the crossing must come before the vertex to keep the order
                    // around the outline.
                    if (!pi) next.push_back(cross(prev, cur));
                    next.push_back(cur);
                } else if (pi) {
                    next.push_back(cross(prev, cur));
                }
            }
            poly.swap(next);
        }
        if (poly.size() < 3) return out;
    }
    out.reserve(poly.size());
    for (const P& p : poly) {
        const platform::DevicePoint d = WorldToPixel(p.x, p.y);
        if (out.empty() || !(out.back() == d)) out.push_back(d);
    }
    // The outline is closed implicitly, so a last point on the first one's pixel is dropped.
    // Neighbours already differ, so one removal is enough.
    if (out.size() > 1 && out.front() == out.back()) out.pop_back();
    if (out.size() < 3) out.clear();
    return out;
}
