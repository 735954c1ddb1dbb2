#pragma once
// What the contour drawing code shares between its files: the drawing state filled before every
// drawing, the label font's measures, and the segments of a line that a drawing of parts of the
// page needs.

#include "graphics/graphics.h"
#include "graphics/level_of_detail.h"
#include "graphics/line_drawing.h"
#include "porepressure/contours.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace contour_drawing {

inline constexpr double kPi = 3.14159265358979323846;

// The drawing state of the contour code, filled before every drawing.
struct ContourDrawingState {
    bool set = false;
    s_ColorType colour;
    s_LineWidthType minorWidth = s_LineWidthType(static_cast<short>(1));
    s_LineWidthType majorWidth = s_LineWidthType(static_cast<short>(3));
    platform::Pen minorPen;
    platform::Pen majorPen;
    int decimals = 2;
    s_ColorType labelColour;
    bool fontSet = false;
    platform::Font font;
    platform::ColorRef background = 0xFFFFFF;
    std::string layerName;
};
extern ContourDrawingState g_state;

inline bool Drawable(const RenderContext& rc) { return rc.OnScreen() || rc.Printing(); }

// Label text extent " %s " with the label font, in pixels.
inline platform::TextSize LabelTextExtent(platform::DeviceContext& dc, const std::string& text) {
    const platform::Font previous = dc.SetFont(g_state.font);
    const platform::TextSize size = dc.GetTextExtent(" " + text + " ");
    dc.SetFont(previous);
    return size;
}

inline int LabelTextHeight(platform::DeviceContext& dc) {
    const platform::Font previous = dc.SetFont(g_state.font);
    const int h = dc.GetTextMetrics().height;
    dc.SetFont(previous);
    return h;
}

// The working polyline of a line: its points first..last in order.
inline void BuildWorkingList(const Cpp_ContourControlPointList& line, size_t first, size_t last,
                             int valueKind, double eps) {
    Cpp_ContourControlPointList::InitWorkingList();
    const auto& points = line.Points();
    Cpp_ContourControlPointList::AppendWorkingPoint(points[first].x, points[first].y);
    for (size_t i = first + 1; i <= last; ++i)
        Cpp_ContourControlPointList::InterpolateControlPoints(points[i - 1], points[i], valueKind,
                                                              eps, 0.0);
}

struct ReachBox {
    double xmin, ymin, xmax, ymax;
};

// The world boxes around the parts of the page drawn alone, grown by reach pixels and a few
// more than the drawing of a polyline grows them: a segment that meets none of them is not in
// any run the drawing sends. Empty while the whole page is drawn.
inline std::vector<ReachBox> ReachBoxes(const RenderContext& rc, int reach) {
    std::vector<ReachBox> boxes;
    const int grow = reach + 3;
    for (const platform::DeviceRect& r : UncoveredStripRects()) {
        const platform::DeviceRect n = r.Normalized();
        const double x0 = rc.PixelToX(n.left - grow), x1 = rc.PixelToX(n.right + grow);
        const double y0 = rc.PixelToY(n.top - grow), y1 = rc.PixelToY(n.bottom + grow);
        boxes.push_back({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
    }
    return boxes;
}

// The segments of a line drawn: from `first` to `last` (segment i runs from point i to point
// i + 1), every segment near the parts of the page drawn alone among them, or all of them while
// the whole page is drawn. Empty when none is near.
struct SegmentSpan {
    size_t first = 1;
    size_t last = 0;
    bool Empty() const { return first > last; }
};

// Segments kSegmentsPerBox * k to kSegmentsPerBox * (k + 1) - 1 of a line share box k.
inline constexpr size_t kSegmentsPerBox = 32;

template <class Boxes>
SegmentSpan NearSegments(const std::vector<Cpp_ContourControlPoint>& w, const Boxes& runs,
                         const std::vector<ReachBox>& boxes) {
    if (w.size() < 2) return {};
    if (boxes.empty()) return {0, w.size() - 2};
    const auto meets = [&boxes](double x0, double y0, double x1, double y1) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const ReachBox& b) {
            return x0 <= b.xmax && b.xmin <= x1 && y0 <= b.ymax && b.ymin <= y1;
        });
    };
    SegmentSpan span;
    for (size_t k = 0; k < runs.size(); ++k) {
        if (!meets(runs[k].xmin, runs[k].ymin, runs[k].xmax, runs[k].ymax)) continue;
        const size_t end = std::min((k + 1) * kSegmentsPerBox, w.size() - 1);
        for (size_t i = k * kSegmentsPerBox; i < end; ++i) {
            const double x0 = std::min(w[i].x, w[i + 1].x), x1 = std::max(w[i].x, w[i + 1].x);
            const double y0 = std::min(w[i].y, w[i + 1].y), y1 = std::max(w[i].y, w[i + 1].y);
            if (!meets(x0, y0, x1, y1)) continue;
            if (span.Empty()) span.first = i;
            span.last = i;
        }
    }
    return span;
}

// The points of a polyline of `count` points that the drawing of its segments first..last
// needs: a segment more at each end than the runs it sends.
inline std::pair<size_t, size_t> PointsOf(const SegmentSpan& span, size_t count) {
    return {span.first > 0 ? span.first - 1 : 0, std::min(span.last + 2, count - 1)};
}

}  // namespace contour_drawing
