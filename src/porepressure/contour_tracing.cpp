#include "porepressure/contours.h"

#include "core/setup_progress.h"
#include "core/text_exception.h"
#include "graphics/graphics.h"
#include "graphics/label_areas.h"
#include "graphics/level_of_detail.h"
#include "graphics/line_drawing.h"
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

// ---------------------------------------------------------------- values

bool Cpp_Contours::GetContourInterval(double max, double min, int n, double& interval) {
    const double range = max - min;
    if (n > 0 && range > 0.0 && std::isfinite(range)) {
        const double d = std::pow(10.0, std::trunc(std::log10(range / n)));
        static const double multipliers[] = {0.1, 0.2, 0.25, 0.5, 1, 2, 2.5, 5, 10};
        for (double m : multipliers) {
            const double e = m * d;
            const double k = std::trunc((range + 0.001 * e) / e);
            if (k <= n) {
                interval = e;
                return true;
            }
        }
    }
    throw Cpp_TextException("Cpp_Contours::GetContourInterval - Failed to get contour interval");
}

bool Cpp_Contours::SetUpContourValues(Cpp_VertexList& vertices, bool useSecond) {
    setUp_ = 0;
    vertices.SelectValueComponent(useSecond);
    // The range as GetValueRange takes it (a value that is not a number is passed over, but for
    // the first), with the count of vertices at each end for the local edits.
    const Cpp_VERTEX* first = vertices.First();
    if (!first) return false;
    const auto valueOf = [useSecond](const Cpp_VERTEX* v) {
        return useSecond ? v->SecondValue() : v->FirstValue();
    };
    double vmin = valueOf(first), vmax = vmin;
    std::int64_t atMin = 1, atMax = 1;
    for (const Cpp_VERTEX* v = first->Next(); v; v = v->Next()) {
        const double value = valueOf(v);
        if (value < vmin)
            vmin = value, atMin = 1;
        else if (value == vmin)
            ++atMin;
        if (value > vmax)
            vmax = value, atMax = 1;
        else if (value == vmax)
            ++atMax;
    }
    range_ = {vmin, vmax, atMin, atMax};
    // Every value the same (or not a number): nothing to contour.
    if (!(vmax - vmin > 0.0) || !std::isfinite(vmax - vmin)) return false;
    minimum_ = vmin;
    eps_ = (vmax - vmin) * 1e-8;
    GetContourInterval(vmax, vmin, numberOfContours_, interval_);
    base_ = 0.0;
    lastValue_ = vmax;
    labelInterval_ = labelEveryN_ * interval_;
    setUp_ = 1;
    return true;
}

namespace {
bool NearMultiple(double value, double base, double step, double eps) {
    if (!(step > 0)) return false;
    const double q = (value - base) / step;
    const double r = std::fabs((value - base) - std::round(q) * step);
    return r < eps;
}
}  // namespace

bool Cpp_Contours::FirstContourValue(double x, double& value, bool& label, bool& major) const {
    const double r = (x - base_) - std::trunc((x - base_) / interval_) * interval_;
    value = x;
    if (std::fabs(r) >= eps_) {
        value = x - r;
        if (r > 0) value += interval_;
    }
    label = labelsOn_ && NearMultiple(value, base_, labelInterval_, eps_);
    major = false;
    return !(value > lastValue_ + eps_);
}

bool Cpp_Contours::NextContourValue(double& value, bool& label, bool& major) const {
    value += interval_;
    label = labelsOn_ && NearMultiple(value, base_, labelInterval_, eps_);
    major = false;
    return !(value > lastValue_ + eps_);
}

// ---------------------------------------------------------------- tracing

void Cpp_Contours::DeleteContourLines() {
    for (auto& line : lines_) line->DeleteAllPoints();
    lines_.clear();
    traced_ = false;
}

void Cpp_Contours::DeleteAll() {
    labels_.clear();
    DeleteContourLines();
    setUp_ = 0;
}

bool Cpp_Contours::LabelledValue(double value, double lift) const {
    return labelsOn_ && NearMultiple(value - lift, base_, labelInterval_, eps_);
}

void Cpp_Contours::TracedValues(std::vector<double>& values, double& lift) const {
    // A contour at the very minimum would only touch the data: it is lifted by 2 eps. The lift
    // moves every following value off its multiple of the label interval, so the label flags
    // are taken from the values before the lift.
    double v = 0;
    bool label = false, major = false;
    bool more = FirstContourValue(minimum_, v, label, major);
    lift = 0.0;
    if (v == minimum_) {
        lift = 2 * eps_;
        v = minimum_ + lift;
    }
    for (int guard = 0; more && guard < 10000; ++guard) {
        values.push_back(v);
        more = NextContourValue(v, label, major);
    }
}

void Cpp_Contours::TraceContourLines(Cpp_TriangleList& triangles) {
    DeleteContourLines();
    labels_.clear();
    traced_ = true;
    ++traceCount_;
    if (triangles.IsEmpty() || !setUp_) return;
    std::vector<double> values;
    double lift = 0.0;
    TracedValues(values, lift);
    double v = 0;
    bool label = false;
    const bool major = false;
    // The progress of an open: the building of the mesh, then each value's two passes over it.
    const std::int64_t count = triangles.CountTriangles();
    Cpp_SetUpProgress::Phase("Contours",
                             (static_cast<std::int64_t>(values.size()) + 1) * 2 * count);
    contour_trace::Mesh mesh;
    mesh.Build(triangles);
    const contour_trace::Candidates candidates(mesh, triangles, values, eps_, count);
    std::vector<unsigned char> visited(mesh.Slots(), 0);
    std::int64_t done = 2 * count;
    Cpp_SetUpProgress::Step(done);
    for (std::size_t i = 0; i < values.size(); ++i) {
        v = values[i];
        label = LabelledValue(v, lift);
        std::fill(visited.begin(), visited.end(), 0);
        contour_trace::ByteMarks marks(visited);
        contour_trace::Tracer<contour_trace::Mesh, contour_trace::ByteMarks> tracer(mesh, marks, v,
                                                                                    eps_);
        const auto newLine = [&]() -> Cpp_ContourControlPointList& {
            lines_.push_back(std::make_unique<Cpp_ContourControlPointList>(v, major, label));
            return *lines_.back();
        };
        candidates.ForEach(i, done, [&](int t) { tracer.OpenLineFrom(t, newLine); });
        candidates.ForEach(i, done, [&](int t) { tracer.ClosedLineFrom(t, newLine); });
        Cpp_SetUpProgress::Step(done);
    }
}

std::uint64_t Cpp_Contours::Signature(Cpp_VertexList& vertices, Cpp_TriangleList& triangles) {
    std::uint64_t h = 1469598103934665603ull;
    for (const Cpp_VERTEX* v = vertices.First(); v; v = v->Next()) {
        h = contour_trace::Mix(h, contour_trace::Bits(v->X()));
        h = contour_trace::Mix(h, contour_trace::Bits(v->Y()));
        h = contour_trace::Mix(h, contour_trace::Bits(v->Value()));
    }
    // The triangles change only with the vertices or by a new triangulation, which makes new
    // triangles: their count and the ends of their list stand for them.
    h = contour_trace::Mix(h, reinterpret_cast<std::uintptr_t>(triangles.First()));
    h = contour_trace::Mix(h, reinterpret_cast<std::uintptr_t>(triangles.GetLastTriangle()));
    return contour_trace::Mix(h, static_cast<std::uint64_t>(triangles.CountTriangles()));
}
