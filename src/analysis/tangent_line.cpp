/*
 * Holds one tangent line in either of two forms and works out the radius of a circle about a given
 * centre that touches it. The option decides which of the elevation and the points is read by the
 * radius and by the writer. SwitchOption builds on ChangeOption, which resets data, by setting
 * aside the old form's values first and restoring the other's afterwards.
 */
#include "analysis/tangent_line.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "analysis/analysis_settings.h"
#include "analysis/number_text.h"
#include "core/world_rect.h"

namespace {

double SegmentDistance(double px, double py, const s_tagTypePointXY& a, const s_tagTypePointXY& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // Coinciding end points would make the division below a division by zero.
    if (length2 == 0.0) return std::hypot(px - a.x, py - a.y);
    // Position of the perpendicular's foot along the segment, 0 at a and 1 at b. For a (0,0), b
    // (10,0) and the point (3,4), t is 0.3 and the distance 4; for (13,4), t is 1.3, so the nearer
    // end b gives 5.
    const double t = ((px - a.x) * dx + (py - a.y) * dy) / length2;
    if (t >= 0.0 && t <= 1.0) return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
    return std::min(std::hypot(px - a.x, py - a.y), std::hypot(px - b.x, py - b.y));
}

}  // namespace

void Cpp_TangentLine::ChangeOption(int option) {
    if (option_ == kIrregular || option == kIrregular) points_.clear();
    option_ = option;
    if (option == kHorizontal) elevation_ = 0.0;
}

void Cpp_TangentLine::SwitchOption(int option) {
    if (option == option_) return;
    // Both copies must be taken before ChangeOption, which empties the points and zeroes the
    // elevation.
    if (option_ == kHorizontal) keptElevation_ = elevation_;
    if (option_ == kIrregular) keptPoints_ = points_;
    ChangeOption(option);
    if (option == kHorizontal) elevation_ = keptElevation_;
    if (option == kIrregular) points_ = keptPoints_;
}

bool Cpp_TangentLine::SetElevation(double y) {
    if (option_ != kHorizontal) return false;
    elevation_ = y;
    return true;
}

bool Cpp_TangentLine::AddPoint(double x, double y) {
    points_.push_back({x, y});
    return true;
}

// Bypasses ChangeOption, so the kept values stay as they were; a count of zero or less leaves an
// irregular line without points.
bool Cpp_TangentLine::SetIrregularPoints(const s_tagTypePointXY* points, int count) {
    option_ = kIrregular;
    points_.clear();
    for (int i = 0; i < count; ++i) points_.push_back(points[i]);
    return true;
}

bool Cpp_TangentLine::DeleteAllPoints() {
    points_.clear();
    return true;
}

bool Cpp_TangentLine::GetExtents(double& xMin, double& xMax, double& yMin, double& yMax) const {
    Cpp_Extents extents;
    for (const auto& p : points_) extents.Add(p.x, p.y);
    return extents.Get(xMin, xMax, yMin, yMax);
}

double Cpp_TangentLine::GetRadius(double x, double y) const {
    switch (option_) {
    case kUndefined: throw Exc_MissingTangentLineOption();
    case kHorizontal: return y - elevation_;
    case kIrregular: {
        if (points_.size() < 2) return 0.0;
        double d = SegmentDistance(x, y, points_[0], points_[1]);
        for (size_t i = 1; i + 1 < points_.size(); ++i) {
            const double di = SegmentDistance(x, y, points_[i], points_[i + 1]);
            if (di < d) d = di;
        }
        // Shortens the radius by one part in 10^10, so the circle stops just short of the nearest
        // segment: 50 becomes 50 - 5e-9.
        return d - d * 1e-10;
    }
    default: return 0.0;
    }
}

void Cpp_TangentLine::Transform(double a, double b, double c, double d) {
    if (option_ == kHorizontal) elevation_ = c * elevation_ + d;
    // The kept values are transformed too, so that a later SwitchOption restores them in the new
    // coordinates.
    keptElevation_ = c * keptElevation_ + d;
    for (auto* points : {&points_, &keptPoints_})
        for (auto& p : *points) {
            p.x = a * p.x + b;
            p.y = c * p.y + d;
        }
}

bool Cpp_TangentLine::WriteKLIVEN4InputDataFile(std::ostream& out) const {
    using analysis_text::Exact;
    const int d = analysis_settings::CoordinateDecimals();
    out << "     Tangent line follows -\n";
    if (option_ == kHorizontal) {
        out << "          " << Exact(elevation_, d) << "\n";
        return true;
    }
    if (option_ == kIrregular) {
        for (const auto& p : points_)
            out << "          " << Exact(p.x, d) << "     " << Exact(p.y, d) << "\n";
        // Written even when there are no points.
        out << "\n";
        return true;
    }
    return false;
}

// Coordinates are compared exactly, and the kept values are left out.
bool Cpp_TangentLine::operator==(const Cpp_TangentLine& other) const {
    if (option_ != other.option_ || elevation_ != other.elevation_) return false;
    if (points_.size() != other.points_.size()) return false;
    for (size_t i = 0; i < points_.size(); ++i)
        if (points_[i].x != other.points_[i].x || points_[i].y != other.points_[i].y) return false;
    return true;
}
