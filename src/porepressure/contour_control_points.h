#pragma once
// One traced contour line: the points where it crosses the triangulation, with its contour value
// and its major and label flags. The class also keeps the working polyline through which every
// contour line is drawn; its storage is kept between lines, so drawing many lines allocates
// nothing after the longest one has been built once.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class RenderContext;

class Cpp_ContourLabel;

// A crossing of a contour line with the triangulation.
struct Cpp_ContourControlPoint {
    double x = 0.0;
    double y = 0.0;
};

// A node of the working polyline: the label placed on the segment that starts here, or null.
struct Cpp_ContourWorkingPoint {
    double x = 0.0;
    double y = 0.0;
    Cpp_ContourLabel* label = nullptr;
};

class Cpp_ContourControlPointList {
public:
    Cpp_ContourControlPointList(double value, bool major, bool label)
        : value_(value), major_(major ? 1 : 0), label_(label ? 1 : 0) {}
    // Frees whatever points remain; never throws.
    ~Cpp_ContourControlPointList() noexcept = default;
    Cpp_ContourControlPointList(const Cpp_ContourControlPointList&) = delete;
    Cpp_ContourControlPointList& operator=(const Cpp_ContourControlPointList&) = delete;

    void AddPoint(double x, double y) {
        if (points_.empty()) {
            xmin_ = xmax_ = x;
            ymin_ = ymax_ = y;
        } else {
            xmin_ = std::min(xmin_, x), xmax_ = std::max(xmax_, x);
            ymin_ = std::min(ymin_, y), ymax_ = std::max(ymax_, y);
        }
        points_.push_back({x, y});
        placement_.known = false;
        revision_ = 0;
    }
    void DeleteAllPoints() {
        points_.clear();
        points_.shrink_to_fit();
        placement_.known = false;
        revision_ = 0;
    }
    // A number that no other line, nor this one with other points, ever had: taken at the first
    // asking after the points changed, so that what is kept for a line can be told from what was
    // kept for another one that took its place.
    std::uint64_t Revision() const;
    // The rectangle around the points (all zero without points).
    double XMin() const { return xmin_; }
    double XMax() const { return xmax_; }
    double YMin() const { return ymin_; }
    double YMax() const { return ymax_; }
    // What the first point lies on, as the tracer names it: the slot numbers of the two vertices
    // of its edge, the smaller in the high half (a vertex names itself twice); 0 when unknown.
    std::uint64_t FirstKey() const { return firstKey_; }
    void SetFirstKey(std::uint64_t key) { firstKey_ = key; }
    const std::vector<Cpp_ContourControlPoint>& Points() const { return points_; }
    int CountPoints() const { return static_cast<int>(points_.size()); }
    double Value() const { return value_; }
    bool IsMajor() const { return major_ != 0; }
    bool IsLabelled() const { return label_ != 0; }

    // What the placement of the line's label needs that the mapping does not change, worked out
    // at the first asking and kept until a point is added: the length along the points, the
    // larger side of the rectangle around them, and the segment (from point `segment` to the
    // next) where half the length is reached. Needs two points at least.
    struct LabelPlacement {
        double length = 0.0;
        double extent = 0.0;
        std::size_t segment = 0;
    };
    const LabelPlacement& Placement() const;

    // The working polyline (one contour drawing at a time, on the drawing thread).
    static void InitWorkingList();
    // How many times a working polyline was begun since the program started.
    static std::int64_t WorkingListsBegun() { return workingListsBegun_; }
    static Cpp_ContourWorkingPoint& AppendWorkingPoint(double x, double y);
    // For one-component values (the only kind the contours use) appends the to point.
    static void InterpolateControlPoints(const Cpp_ContourControlPoint& from,
                                         const Cpp_ContourControlPoint& to, int valueKind,
                                         double tolerance, double blend);
    static std::vector<Cpp_ContourWorkingPoint>& WorkingList() { return working_; }
    static Cpp_ContourWorkingPoint* FirstWorkingPoint() {
        return working_.empty() ? nullptr : &working_.front();
    }
    // Draws the working polyline with the major or the ordinary contour pen (screen and
    // printer only).
    static void Draw(const RenderContext& rc, bool major);
    // Empties the working list and keeps its storage for the next line.
    static void ClearWorkingList() { working_.clear(); }
    // Empties it and frees the storage.
    static void ReleaseWorkingNodes() {
        working_.clear();
        working_.shrink_to_fit();
    }

private:
    std::vector<Cpp_ContourControlPoint> points_;
    double xmin_ = 0.0, xmax_ = 0.0, ymin_ = 0.0, ymax_ = 0.0;
    std::uint64_t firstKey_ = 0;
    struct KeptPlacement : LabelPlacement {
        bool known = false;
    };
    mutable KeptPlacement placement_;
    mutable std::uint64_t revision_ = 0;
    double value_;
    unsigned char major_;
    unsigned char label_;

    static std::vector<Cpp_ContourWorkingPoint> working_;
    static std::int64_t workingListsBegun_;
    static std::uint64_t revisionsTaken_;
};
