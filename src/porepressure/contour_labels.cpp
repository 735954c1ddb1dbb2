#include "porepressure/contours.h"

#include "core/setup_progress.h"
#include "core/text_exception.h"
#include "graphics/graphics.h"
#include "graphics/label_areas.h"
#include "graphics/level_of_detail.h"
#include "graphics/line_drawing.h"
#include "porepressure/contour_drawing.h"
#include "porepressure/contour_trace.h"
#include "porepressure/triangle.h"
#include "porepressure/vertex.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

// ---------------------------------------------------------------- labels

Cpp_ContourLabel::Cpp_ContourLabel(double x, double y, double angle, double value, int decimals)
    : x_(x), y_(y), value_(value), angle_(angle), text_(FormatValue(value, decimals)) {
    corners_.fill({x, y});
    gapEnds_.fill({x, y});
}

Cpp_ContourLabel::Cpp_ContourLabel(double x, double y, double angle, double value, std::string text)
    : x_(x), y_(y), value_(value), angle_(angle), text_(std::move(text)) {
    corners_.fill({x, y});
    gapEnds_.fill({x, y});
}

std::string Cpp_ContourLabel::FormatValue(double value, int decimals) {
    char text[400];
    const int n = std::clamp(decimals, 0, 18);
    const double fraction = value - std::trunc(value);
    const double scaled = std::floor(std::fabs(fraction) * std::pow(10.0, n) + 0.5);
    if (scaled >= 1.0 && n > 0)
        std::snprintf(text, sizeof text, "%1.*f", n, value);
    else
        std::snprintf(text, sizeof text, "%1.0f", value);
    std::string s = text;
    if (s.size() > 20) s.resize(20);
    return s;
}

void Cpp_ContourLabel::SetLabelRectangle(const RenderContext& rc) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!contour_drawing::g_state.fontSet || !dc)
        throw Cpp_TextException("Cpp_ContourLabel::SetLabelRectangle - NULL Font");
    SetLabelRectangle(rc, contour_drawing::LabelTextExtent(*dc, text_).cx,
                      contour_drawing::LabelTextHeight(*dc));
}

void Cpp_ContourLabel::SetLabelRectangle(const RenderContext& rc, int textWidth, int textHeight) {
    // Two of the screen's pixels around the text (in proportion on a printed page).
    const int pad = Cpp_Graphics::ScreenPixelsOnDevice(rc.Dc(), 4);
    const double w = rc.PixelsToWorldLength(textWidth + pad);
    const double h = rc.PixelsToWorldLength(textHeight + pad);
    const double a = angle_ * contour_drawing::kPi / 180.0, c = std::cos(a), s = std::sin(a);
    corners_[0] = {x_ + c * w / 2 - s * h / 2, y_ + s * w / 2 + c * h / 2};
    corners_[1] = {x_ - c * w / 2 - s * h / 2, y_ - s * w / 2 + c * h / 2};
    corners_[2] = {x_ - c * w / 2 + s * h / 2, y_ - s * w / 2 - c * h / 2};
    corners_[3] = {x_ + c * w / 2 + s * h / 2, y_ + s * w / 2 - c * h / 2};
}

void Cpp_ContourLabel::Draw(const RenderContext& rc) const {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !contour_drawing::Drawable(rc) || !contour_drawing::g_state.set) return;
    if (!rc.IsVisible(x_, y_)) return;
    platform::ScopedDcState state(*dc);
    platform::Brush brush;
    brush.kind = platform::BrushKind::Solid;
    brush.color = dc->GetBkColor();
    dc->SetBrush(brush);
    dc->SetPen(contour_drawing::g_state.minorPen);
    std::vector<platform::DevicePoint> box;
    for (const auto& p : corners_) box.push_back(rc.WorldToPixel(p.x, p.y));
    dc->Polygon(box);
    dc->SetTextColor(contour_drawing::g_state.labelColour.RGBColor());
    dc->SetBkMode(platform::BackgroundMode::Transparent);
    dc->SetTextAlign(platform::AlignLeft | platform::AlignTop);
    const platform::DevicePoint centre = rc.WorldToPixel(x_, y_);
    platform::Font font = contour_drawing::g_state.font;
    double a = angle_;
    if (a > 90.0) a -= 180.0;
    if (a < -90.0) a += 180.0;
    dc->SetFont(font);
    const platform::TextSize size = dc->GetTextExtent(text_);
    const int h = dc->GetTextMetrics().height;
    if (a != 0.0) {
        font.escapement = static_cast<int>(std::lround(10.0 * a));
        dc->SetFont(font);
        const double r = a * contour_drawing::kPi / 180.0;
        const double x = centre.x - size.cx / 2.0 * std::cos(r) - h / 2.0 * std::sin(r);
        const double y = centre.y + size.cx / 2.0 * std::sin(r) - h / 2.0 * std::cos(r);
        dc->TextOut(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), text_);
    } else {
        dc->TextOut(centre.x - size.cx / 2, centre.y - h / 2, text_);
    }
}

int Cpp_Contours::MeasureLabels(platform::DeviceContext& dc) {
    const auto same = [&dc](const s_LabelMeasure& m) {
        return m.dc == &dc && m.dcType && *m.dcType == typeid(dc) &&
               m.ppiX == dc.PixelsPerInchX() && m.ppiY == dc.PixelsPerInchY() &&
               m.printing == dc.IsPrinting() && m.rop == dc.GetRop2() &&
               m.decimals == contour_drawing::g_state.decimals &&
               m.font == contour_drawing::g_state.font;
    };
    const auto kept = std::find_if(measures_.begin(), measures_.end(), same);
    if (kept != measures_.end()) {
        measure_ = static_cast<std::size_t>(kept - measures_.begin());
        return kept->height;
    }
    // The view draws on more than one picture (one for each size it kept): each keeps its own.
    measure_ = (measure_ + 1) % measures_.size();
    s_LabelMeasure& m = measures_[measure_];
    m.dc = &dc;
    m.dcType = &typeid(dc);
    m.ppiX = dc.PixelsPerInchX();
    m.ppiY = dc.PixelsPerInchY();
    m.printing = dc.IsPrinting();
    m.rop = dc.GetRop2();
    m.decimals = contour_drawing::g_state.decimals;
    m.font = contour_drawing::g_state.font;
    m.height = contour_drawing::LabelTextHeight(dc);
    m.texts.clear();
    return m.height;
}

const Cpp_Contours::s_LabelText& Cpp_Contours::LabelText(platform::DeviceContext& dc,
                                                         double value) {
    // The values change with the data only; a long run of edits does not pile them up.
    auto& texts = measures_[measure_].texts;
    if (texts.size() > 1024) texts.clear();
    auto [it, added] = texts.try_emplace(contour_trace::Bits(value));
    if (added) {
        it->second.text = Cpp_ContourLabel::FormatValue(value, contour_drawing::g_state.decimals);
        it->second.width = contour_drawing::LabelTextExtent(dc, it->second.text).cx;
    }
    return it->second;
}

namespace {

// Where the segment p -> q (of parameter 0..1) is at distance r from c: the parameter of the
// crossing nearest to q (backward search) or to p (forward search), or -1.
double CircleCrossing(double px, double py, double qx, double qy, double cx, double cy, double r,
                      bool nearestToQ) {
    const double dx = qx - px, dy = qy - py;
    const double fx = px - cx, fy = py - cy;
    const double a = dx * dx + dy * dy;
    if (!(a > 0)) return -1;
    const double b = 2 * (fx * dx + fy * dy);
    const double c = fx * fx + fy * fy - r * r;
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return -1;
    const double sq = std::sqrt(disc);
    const double t1 = (-b - sq) / (2 * a), t2 = (-b + sq) / (2 * a);
    double best = -1;
    for (double t : {t1, t2}) {
        if (t < 0 || t > 1) continue;
        if (best < 0 || (nearestToQ ? t > best : t < best)) best = t;
    }
    return best;
}

void DrawPiece(const RenderContext& rc, const std::vector<double>& xs,
               const std::vector<double>& ys, const platform::Pen& pen) {
    platform::DeviceContext& dc = rc.Dc();
    if (xs.size() < 2) return;
    const platform::Pen previous = dc.SetPen(pen);
    DrawPolylineNearStrips(rc, xs, ys, pen.width + 2);
    dc.SetPen(previous);
}

}  // namespace

void Cpp_Contours::FindLabelGap(const std::vector<Cpp_ContourControlPoint>& w, size_t segment,
                                double cx, double cy, double radius, s_LabelGap& gap) {
    const size_t n = w.size();
    gap = {};
    gap.radius = radius;
    const double r = gap.radius;
    auto inside = [&](size_t i) { return std::hypot(w[i].x - cx, w[i].y - cy) < r; };
    // Backward from the centre.
    gap.before = segment;  // the last node kept before the gap
    gap.entryX = w[0].x, gap.entryY = w[0].y;
    {
        size_t i = segment;
        double qx = cx, qy = cy;  // inside end of the segment searched
        for (;;) {
            if (!inside(i)) {
                const double t = CircleCrossing(w[i].x, w[i].y, qx, qy, cx, cy, r, false);
                const double tt = t < 0 ? 1.0 : t;
                gap.entryX = w[i].x + tt * (qx - w[i].x);
                gap.entryY = w[i].y + tt * (qy - w[i].y);
                gap.before = i;
                gap.entryFound = true;
                break;
            }
            if (i == 0) break;
            qx = w[i].x, qy = w[i].y;
            --i;
        }
    }
    gap.after = segment + 1;  // the first node kept after the gap
    gap.exitX = w[n - 1].x, gap.exitY = w[n - 1].y;
    {
        size_t i = segment + 1;
        double px = cx, py = cy;
        for (; i < n; ++i) {
            if (!inside(i)) {
                const double t = CircleCrossing(px, py, w[i].x, w[i].y, cx, cy, r, false);
                const double tt = t < 0 ? 0.0 : t;
                gap.exitX = px + tt * (w[i].x - px);
                gap.exitY = py + tt * (w[i].y - py);
                gap.after = i;
                gap.exitFound = true;
                break;
            }
            px = w[i].x, py = w[i].y;
        }
    }
    // The label follows the chord of the gap.
    const double gx = gap.exitX - gap.entryX, gy = gap.exitY - gap.entryY;
    gap.chordAngle = gx == 0.0 ? 0.0 : std::atan2(gy, gx) * 180.0 / contour_drawing::kPi;
}

void Cpp_Contours::DrawLabelledLine(const RenderContext& rc,
                                    const Cpp_ContourControlPointList& line, bool far,
                                    int textHeight) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !contour_drawing::Drawable(rc)) return;
    // The working polyline repeats the points, so the label is placed on the points, with the
    // numbers the line keeps.
    const auto& w = line.Points();
    const size_t n = w.size();
    const Cpp_ContourControlPointList::LabelPlacement& placement = line.Placement();
    const s_LabelText& text = LabelText(*dc, line.Value());
    s_KeptLine& kept = Kept(line);
    const double width =
        rc.PixelsToWorldLength(text.width + Cpp_Graphics::ScreenPixelsOnDevice(*dc, 4));
    if (!(width < 0.75 * placement.length && width < 0.75 * placement.extent))
        return;  // too short for its label

    // The label at the middle of the segment where half the length is reached.
    const size_t segment = placement.segment;
    const double cx = (w[segment].x + w[segment + 1].x) / 2;
    const double cy = (w[segment].y + w[segment + 1].y) / 2;
    if (!kept.angled) {
        const double sdx = w[segment + 1].x - w[segment].x, sdy = w[segment + 1].y - w[segment].y;
        kept.segmentAngle = sdx == 0.0 ? 90.0 : std::atan2(sdy, sdx) * 180.0 / contour_drawing::kPi;
        kept.angled = true;
    }
    labels_.push_back(
        std::make_unique<Cpp_ContourLabel>(cx, cy, kept.segmentAngle, line.Value(), text.text));
    Cpp_ContourLabel& label = *labels_.back();
    label.SetLabelRectangle(rc, text.width, textHeight);
    // A label that would overlap one drawn before it (a contour value or a material number)
    // is left out, and its line is drawn whole.
    auto area = [&label, &rc] {
        platform::DeviceRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const auto& c : label.Corners()) {
            const platform::DevicePoint p = rc.WorldToPixel(c.x, c.y);
            r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
            r.top = std::min(r.top, p.y), r.bottom = std::max(r.bottom, p.y);
        }
        return r;
    };
    const platform::Pen& pen =
        line.IsMajor() ? contour_drawing::g_state.majorPen : contour_drawing::g_state.minorPen;
    // Only the segments near the parts of the page drawn alone are copied and drawn.
    const contour_drawing::SegmentSpan near =
        far ? contour_drawing::SegmentSpan{}
            : contour_drawing::NearSegments(w, SegmentsBoxes(line, kept),
                                            contour_drawing::ReachBoxes(rc, pen.width + 2));
    if (label_areas::Overlaps(area())) {
        labels_.pop_back();
        if (!near.Empty()) {
            const auto [first, last] = contour_drawing::PointsOf(near, n);
            contour_drawing::BuildWorkingList(line, first, last, valueKind_, eps_);
            Cpp_ContourControlPointList::Draw(rc, line.IsMajor());
        }
        return;
    }

    // The gap: the run of the line inside the circle of radius width / 2 around the centre,
    // kept with the line for that width.
    s_LabelGap& gap = kept.gap;
    if (gap.radius != width / 2) FindLabelGap(w, segment, cx, cy, width / 2, gap);
    const size_t before = gap.before, after = gap.after;
    const double entryX = gap.entryX, entryY = gap.entryY, exitX = gap.exitX, exitY = gap.exitY;
    const bool entryFound = gap.entryFound, exitFound = gap.exitFound;
    if (!near.Empty()) {
        // The pieces on either side of the gap: the points 0..before and the entry, and the exit
        // and the points after..n - 1. The last segment of the first lies on segment `before` of
        // the line, the first of the second on segment after - 1, so a piece's segments near
        // the parts drawn are among the line's.
        const auto [first, last] = contour_drawing::PointsOf(near, n);
        contour_drawing::BuildWorkingList(line, first, last, valueKind_, eps_);
        auto& working = Cpp_ContourControlPointList::WorkingList();
        if (segment >= first && segment <= last) working[segment - first].label = &label;
        const auto point = [&working, first = first](size_t i) -> const Cpp_ContourWorkingPoint& {
            return working[i - first];
        };
        std::vector<double> xs, ys;
        if (entryFound && near.first <= before) {
            // Piece point k is line point k up to `before`, then the entry.
            const auto [from, to] =
                contour_drawing::PointsOf({near.first, std::min(near.last, before)}, before + 2);
            xs.clear(), ys.clear();
            for (size_t k = from; k <= to; ++k) {
                if (k <= before)
                    xs.push_back(point(k).x), ys.push_back(point(k).y);
                else
                    xs.push_back(entryX), ys.push_back(entryY);
            }
            DrawPiece(rc, xs, ys, pen);
        }
        if (exitFound && near.last + 1 >= after) {
            // Piece point k is the exit for k = 0, then line point after - 1 + k; its segment j
            // lies on segment after - 1 + j of the line.
            const size_t shift = after - 1;
            const contour_drawing::SegmentSpan span{std::max(near.first, shift) - shift,
                                                    near.last - shift};
            const auto [from, to] = contour_drawing::PointsOf(span, n - shift);
            xs.clear(), ys.clear();
            for (size_t k = from; k <= to; ++k) {
                if (k == 0)
                    xs.push_back(exitX), ys.push_back(exitY);
                else
                    xs.push_back(point(shift + k).x), ys.push_back(point(shift + k).y);
            }
            DrawPiece(rc, xs, ys, pen);
        }
    }
    label.SetGapEnds({w[before].x, w[before].y}, {w[after].x, w[after].y});
    label.SetAngle(gap.chordAngle);
    label.SetLabelRectangle(rc, text.width, textHeight);
    // Beside the label, the line is drawn in pieces on the segments the gap cuts: their pixels
    // are not those of the line drawn whole.
    platform::DeviceRect reach = area();
    for (size_t k = before; k <= after && k < n; ++k) {
        const platform::DevicePoint p = rc.WorldToPixel(w[k].x, w[k].y);
        reach.left = std::min(reach.left, p.x - pen.width - 2);
        reach.right = std::max(reach.right, p.x + pen.width + 2);
        reach.top = std::min(reach.top, p.y - pen.width - 2);
        reach.bottom = std::max(reach.bottom, p.y + pen.width + 2);
    }
    label_areas::Add(area(), this, reach);
}

void Cpp_Contours::DrawLabels(const RenderContext& rc) const {
    if (!contour_drawing::g_state.set) return;
    // While parts of the page are drawn alone, a label far from all of them draws nothing
    // there: its text lies inside its frame.
    const bool parts = !UncoveredStripRects().empty();
    const int reach = contour_drawing::g_state.minorPen.width + 8;
    for (const auto& label : labels_) {
        if (parts) {
            const auto& c = label->Corners();
            const auto [xmin, xmax] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
            const auto [ymin, ymax] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
            if (MissesEveryStrip(rc, xmin, ymin, xmax, ymax, reach)) continue;
        }
        label->Draw(rc);
    }
}
