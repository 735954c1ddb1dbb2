/*
 * Works out a contour line's label placement and revision number on demand, and keeps the one
 * working polyline that all lines share. InitWorkingList empties that polyline, the append calls
 * fill it, and Draw then sends it to the device without emptying it. A line must therefore be
 * drawn before the next one is begun.
 */
#include "porepressure/contour_control_points.h"

#include "graphics/line_drawing.h"
#include "graphics/render_context.h"
#include "platform/state_reset.h"
#include "porepressure/contours.h"

#include <cmath>

std::vector<Cpp_ContourWorkingPoint> Cpp_ContourControlPointList::working_;
std::int64_t Cpp_ContourControlPointList::workingListsBegun_ = 0;
std::uint64_t Cpp_ContourControlPointList::revisionsTaken_ = 0;
namespace {
// The reset empties only the working list. The counters run on, so a revision number taken before
// a reset is not given out again after it.
const platform::StateReset
    g_contourControlPointsReset(platform::ResetPhase::PorePressure,
                                &Cpp_ContourControlPointList::ClearWorkingList);
}  // namespace

void Cpp_ContourControlPointList::InitWorkingList() {
    working_.clear();
    ++workingListsBegun_;
}

const Cpp_ContourControlPointList::LabelPlacement& Cpp_ContourControlPointList::Placement() const {
    if (placement_.known) return placement_;
    const auto& p = points_;
    const size_t n = p.size();
    double length = 0;
    for (size_t i = 1; i < n; ++i) length += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
    const double half = length / 2;
    double travelled = 0;
    size_t segment = 0;
    // Points (0,0), (4,0), (4,6) give length 10 and half 5: segment 0 reaches only 4, segment 1
    // reaches 10, so segment 1 is kept.
    for (size_t i = 1; i < n; ++i) {
        const double l = std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
        segment = i - 1;
        if (travelled + l >= half) break;
        travelled += l;
    }
    placement_.length = length;
    placement_.extent = std::max(xmax_ - xmin_, ymax_ - ymin_);
    placement_.segment = segment;
    placement_.known = true;
    return placement_;
}

std::uint64_t Cpp_ContourControlPointList::Revision() const {
    // Zero marks a number not yet taken; counting up before the assignment makes the first one 1.
    if (revision_ == 0) revision_ = ++revisionsTaken_;
    return revision_;
}

Cpp_ContourWorkingPoint& Cpp_ContourControlPointList::AppendWorkingPoint(double x, double y) {
    working_.push_back({x, y, nullptr});
    // The reference holds only until the next append, which may move the storage.
    return working_.back();
}

void Cpp_ContourControlPointList::InterpolateControlPoints(const Cpp_ContourControlPoint& /*from*/,
                                                           const Cpp_ContourControlPoint& to,
                                                           int /*valueKind*/, double /*tolerance*/,
                                                           double /*blend*/) {
    AppendWorkingPoint(to.x, to.y);
}

void Cpp_ContourControlPointList::Draw(const RenderContext& rc, bool major) {
    if (working_.size() < 2 || !(rc.OnScreen() || rc.Printing())) return;
    platform::DeviceContext* dc = &rc.Dc();
    std::vector<double> xs, ys;
    xs.reserve(working_.size());
    ys.reserve(working_.size());
    for (const auto& p : working_) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const platform::Pen& pen = major ? Cpp_Contours::MajorPen() : Cpp_Contours::MinorPen();
    const platform::Pen previous = dc->SetPen(pen);
    DrawPolylineNearStrips(rc, xs, ys, pen.width + 2);
    dc->SetPen(previous);
}
