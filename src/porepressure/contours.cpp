/*
 * Draws the contours of a triangulation and decides when their lines must be traced anew. A
 * drawing first compares the data with the state they were last traced from, using a count of
 * triangulation edits and, where that does not settle it, a signature over the vertices and
 * triangles; then it draws the kept lines, cut down to the stretches near the parts being painted.
 * A single triangle can also be contoured straight from its three corner values, without the
 * traced lines. Pens and font live in one state shared by all contour objects, which must be set
 * before either way of drawing shows anything.
 */
#include "porepressure/contours.h"

#include "core/setup_progress.h"
#include "core/text_exception.h"
#include "graphics/graphics.h"
#include "graphics/label_areas.h"
#include "graphics/level_of_detail.h"
#include "graphics/line_drawing.h"
#include "porepressure/contour_drawing.h"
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

namespace contour_drawing {
// Shared by every Cpp_Contours object, so the attributes set last apply to whichever object draws
// next.
ContourDrawingState g_state;
}  // namespace contour_drawing

// ---------------------------------------------------------------- drawing

bool Cpp_Contours::Draw(const RenderContext& rc, Cpp_VertexList& vertices,
                        Cpp_TriangleList& triangles, bool useSecond) {
    // With fewer than three vertices Prepare returns false, and the labels and lines of the last
    // drawing stay as they were.
    if (!Prepare(vertices, triangles, useSecond)) return false;
    labels_.clear();
    label_areas::RemoveOwner(this);
    if (setUp_) DrawContourLines(rc);
    Cpp_ContourControlPointList::ReleaseWorkingNodes();
    return true;
}

// Compares edit counts only, so an edit to any triangulation makes this false, even one that left
// these data alone.
bool Cpp_Contours::TracedForDataNow() const {
    return traced_ && signedEdits_ == triangulation_edits::Count();
}

// Takes over the present edit count without tracing or a new signature. The caller vouches that
// the edits since then did not touch this object's data, because Prepare will then treat the lines
// as current.
void Cpp_Contours::TracedAcrossOtherEdits() { signedEdits_ = triangulation_edits::Count(); }

bool Cpp_Contours::Prepare(Cpp_VertexList& vertices, Cpp_TriangleList& triangles, bool useSecond) {
    int count = 0;
    for (const Cpp_VERTEX* v = vertices.First(); v && count < 3; v = v->Next()) ++count;
    if (count < 3) return false;
    if (vertices.UsesSecondValue() != useSecond) vertices.SelectValueComponent(useSecond);
    // The strips a scroll uncovered join a picture drawn whole since the data last changed (a
    // change draws the whole picture again): their lines are the traced ones, not compared again.
    const bool strip = traced_ && DrawingUncoveredStrips();
    // No edit of any triangulation since the signature was taken: the data are the same.
    const bool unedited = traced_ && signedVertices_ == &vertices &&
                          signedTriangles_ == &triangles &&
                          signedEdits_ == triangulation_edits::Count();
    // Signature walks the whole vertex list, so it is computed only when neither shortcut shows
    // that the lines still hold.
    const std::uint64_t signature = strip || unedited ? signature_ : Signature(vertices, triangles);
    // A strip leaves the recorded edit count alone, so that the next whole drawing still notices
    // an edit made in the meantime and compares.
    if (!strip) {
        signedVertices_ = &vertices;
        signedTriangles_ = &triangles;
        signedEdits_ = triangulation_edits::Count();
    }
    // After a local retrace the signature is that of older data: a later edit is not compared.
    const bool comparable = strip || unedited || signatureKnown_;
    if (!traced_ || signature != signature_ || !comparable) {
        // Values, interval and lines follow the data; every value the same: nothing to draw.
        if (SetUpContourValues(vertices, useSecond)) {
            try {
                TraceContourLines(triangles);
            } catch (...) {
                // Stopped half way: traced again next time.
                DeleteContourLines();
                // The edit count was already recorded above, so without this flag the next call
                // would take the half-traced lines for current.
                traced_ = false;
                throw;
            }
        } else {
            DeleteContourLines();
            // DeleteContourLines clears the flag. It is set again because an empty set of lines is
            // the right result for these data and need not be worked out at each drawing.
            traced_ = true;
        }
        // Stored only once tracing has succeeded; an exception leaves the old signature in place.
        signature_ = signature;
        signatureKnown_ = true;
    }
    return true;
}

void Cpp_Contours::DrawContourLines(const RenderContext& rc) {
    if (!contour_drawing::g_state.set) return;
    const int height = MeasureLabels(rc.Dc());
    // Numbers this drawing. Kept stamps the entries it hands out with it, and the clean-up at the
    // end drops those with an older stamp.
    ++drawings_;
    for (const auto& line : lines_) {
        if (line->CountPoints() < 2) continue;
        // While parts of the page are drawn alone, a line far from all of them draws nothing;
        // its label is still placed, so that the labels after it are left out as a whole
        // drawing leaves them out.
        const platform::Pen& pen =
            line->IsMajor() ? contour_drawing::g_state.majorPen : contour_drawing::g_state.minorPen;
        // The pen width plus 2 widens the test, so a line just outside a strip whose stroke
        // reaches into it is still drawn.
        const bool far = MissesEveryStrip(rc, line->XMin(), line->YMin(), line->XMax(),
                                          line->YMax(), pen.width + 2);
        if (line->IsLabelled()) {
            DrawLabelledLine(rc, *line, far, height);
        } else if (!far) {
            const contour_drawing::SegmentSpan span =
                contour_drawing::NearSegments(line->Points(), SegmentsBoxes(*line, Kept(*line)),
                                              contour_drawing::ReachBoxes(rc, pen.width + 2));
            if (!span.Empty()) {
                const auto [first, last] = contour_drawing::PointsOf(span, line->Points().size());
                contour_drawing::BuildWorkingList(*line, first, last, valueKind_, eps_);
                Cpp_ContourControlPointList::Draw(rc, line->IsMajor());
            }
        }
        // The working list is shared by all lines, so it is emptied before the next line builds
        // its own.
        Cpp_ContourControlPointList::ClearWorkingList();
    }
    // What was kept of lines retraced since goes once it outnumbers the lines.
    if (keptLines_.size() > lines_.size() + 16)
        std::erase_if(keptLines_,
                      [this](const auto& kept) { return kept.second.drawing != drawings_; });
}

// Entries are keyed by the line's revision; the first request for a revision creates an empty
// entry, which SegmentsBoxes fills later.
Cpp_Contours::s_KeptLine& Cpp_Contours::Kept(const Cpp_ContourControlPointList& line) {
    s_KeptLine& kept = keptLines_[line.Revision()];
    kept.drawing = drawings_;
    return kept;
}

// The boxes are built once and reused while the entry is kept. Neighbouring boxes share a point,
// so each segment lies in exactly one box: with four segments to a box, ten points would give
// boxes over points 0-4, 4-8 and 8-9. Fewer than two points give no box.
const std::vector<Cpp_Contours::s_SegmentsBox>&
Cpp_Contours::SegmentsBoxes(const Cpp_ContourControlPointList& line, s_KeptLine& kept) {
    std::vector<s_SegmentsBox>& boxes = kept.boxes;
    const auto& w = line.Points();
    if (!boxes.empty() || w.size() < 2) return boxes;
    for (size_t first = 0; first + 1 < w.size(); first += contour_drawing::kSegmentsPerBox) {
        const size_t last = std::min(first + contour_drawing::kSegmentsPerBox, w.size() - 1);
        s_SegmentsBox box{w[first].x, w[first].y, w[first].x, w[first].y};
        for (size_t i = first + 1; i <= last; ++i) {
            box.xmin = std::min(box.xmin, w[i].x), box.xmax = std::max(box.xmax, w[i].x);
            box.ymin = std::min(box.ymin, w[i].y), box.ymax = std::max(box.ymax, w[i].y);
        }
        boxes.push_back(box);
    }
    return boxes;
}

// Needs the interval and eps_ from SetUpContourValues, but no traced lines.
void Cpp_Contours::DrawTriangle(const RenderContext& rc, const Cpp_Triangle& triangle) const {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !contour_drawing::Drawable(rc) || !setUp_ || !contour_drawing::g_state.set) return;
    const Cpp_VERTEX* V[3] = {triangle.Vertex(1), triangle.Vertex(2), triangle.Vertex(3)};
    if (!V[0] || !V[1] || !V[2]) return;
    const double f1 = V[0]->Value(), f2 = V[1]->Value(), f3 = V[2]->Value();
    const double lo = std::min({f1, f2, f3}), hi = std::max({f1, f2, f3});
    if (!(hi - lo > eps_)) return;
    // Keeps the divisors below from being zero when two corners are equal. With f1 = f2 = 10 and v
    // = 12, t12 becomes 2e10, far outside 0 to 1, so that edge counts as not crossed.
    const double d = (f1 == f2 || f2 == f3 || f1 == f3) ? 1e-10 : 0.0;
    double v = 0;
    bool label = false, major = false;
    // Gives the first multiple of the interval at or above the lowest corner: with interval 5 and
    // lo = 12 it is 15.
    bool more = FirstContourValue(lo, v, label, major);
    if (v - hi >= eps_) return;
    auto at = [&](int i, int j, double t) -> s_tagTypePointXY {
        return {V[i]->X() + t * (V[j]->X() - V[i]->X()), V[i]->Y() + t * (V[j]->Y() - V[i]->Y())};
    };
    // The ends are excluded because a contour through a corner is handled by the on1, on2 and on3
    // cases.
    auto in = [](double t) { return t > 0.0 && t < 1.0; };
    auto segment = [&](s_tagTypePointXY a, s_tagTypePointXY b) {
        const platform::Pen previous = dc->SetPen(major ? contour_drawing::g_state.majorPen
                                                        : contour_drawing::g_state.minorPen);
        const platform::DevicePoint p = rc.WorldToPixel(a.x, a.y);
        const platform::DevicePoint q = rc.WorldToPixel(b.x, b.y);
        dc->Polyline({p, q});
        dc->SetPen(previous);
    };
    auto point = [&](int i) -> s_tagTypePointXY { return {V[i]->X(), V[i]->Y()}; };
    for (int guard = 0; more && guard < 10000; ++guard) {
        const bool on1 = std::fabs(f1 - v) < eps_, on2 = std::fabs(f2 - v) < eps_,
                   on3 = std::fabs(f3 - v) < eps_;
        // A contour through a corner runs along an edge if a second corner is on it too, otherwise
        // across to the opposite edge. If it does neither it only touches the corner, and a
        // segment of no length is drawn there.
        if (on1) {
            const double t = (v - f2) / (f3 - f2 + d);
            if (on2)
                segment(point(0), point(1));
            else if (on3)
                segment(point(0), point(2));
            else if (in(t))
                segment(point(0), at(1, 2, t));
            else
                segment(point(0), point(0));
        } else if (on2) {
            const double t = (v - f3) / (f1 - f3 + d);
            if (on3)
                segment(point(1), point(2));
            else if (in(t))
                segment(point(1), at(2, 0, t));
            else
                segment(point(1), point(1));
        } else if (on3) {
            const double t = (v - f1) / (f2 - f1 + d);
            if (in(t))
                segment(point(2), at(0, 1, t));
            else
                segment(point(2), point(2));
        } else {
            // No corner is on the contour here, so it crosses two edges or none. Corners 0, 10 and
            // 20 with v = 5 give t12 = 0.5 and t13 = 0.25, joining edges 1-2 and 1-3; v = 15 gives
            // t12 = 1.5, so edges 1-3 and 2-3 are joined at 0.75 and 0.5.
            const double t12 = (v - f1) / (f2 - f1 + d);
            const double t13 = (v - f1) / (f3 - f1 + d);
            const double t23 = (v - f2) / (f3 - f2 + d);
            if (in(t12))
                segment(at(0, 1, t12), in(t13) ? at(0, 2, t13) : at(1, 2, t23));
            else if (in(t13))
                segment(at(0, 2, t13), at(1, 2, t23));
        }
        more = NextContourValue(v, label, major);
    }
}

// ---------------------------------------------------------------- drawing state

bool Cpp_Contours::SetDrawingAttributes(const RenderContext& rc, const s_FontType& labelFont,
                                        int labelDecimals, const s_ColorType& colour,
                                        const s_LineWidthType& minorWidth,
                                        const s_LineWidthType& majorWidth,
                                        const std::string& layerName) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return false;
    contour_drawing::g_state.colour = colour;
    contour_drawing::g_state.labelColour = colour;
    contour_drawing::g_state.minorWidth = minorWidth;
    contour_drawing::g_state.majorWidth = majorWidth;
    const platform::ColorRef rgb = colour.RGBColor();
    // Widths are converted for this device context, so the attributes have to be set again before
    // drawing on a device of another resolution.
    contour_drawing::g_state.minorPen = {platform::PenStyle::Solid, minorWidth.DeviceWidth(*dc),
                                         rgb};
    contour_drawing::g_state.majorPen = {platform::PenStyle::Solid, majorWidth.DeviceWidth(*dc),
                                         rgb};
    contour_drawing::g_state.font = labelFont.ForDevice(*dc);
    contour_drawing::g_state.fontSet = true;
    contour_drawing::g_state.decimals = labelDecimals;
    contour_drawing::g_state.background = dc->GetBkColor();
    contour_drawing::g_state.layerName = layerName;
    contour_drawing::g_state.set = true;
    return true;
}

// Only the flags are dropped; pens and font keep their values, but nothing is drawn until the
// attributes are set again.
void Cpp_Contours::ReleaseDrawingAttributes() {
    contour_drawing::g_state.set = false;
    contour_drawing::g_state.fontSet = false;
}

// The reference is to the shared state, so a later SetDrawingAttributes changes the pen a caller
// still holds.
const platform::Pen& Cpp_Contours::MinorPen() { return contour_drawing::g_state.minorPen; }
const platform::Pen& Cpp_Contours::MajorPen() { return contour_drawing::g_state.majorPen; }
