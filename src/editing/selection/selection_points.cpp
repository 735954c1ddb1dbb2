// The points of a selection record: the point an item stands for, the ends of a segment item
// and the position of an item, read through the references its kind keeps.

#include "analysis/noncircular_shear_surface.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_kinds.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "porepressure/vertex.h"
#include "profile/crack.h"

namespace {

// Get answers null for an empty reference and for an entity that is no point node; the point is
// then left as the caller set it.
bool FromNode(const SelectionRef& ref, s_tagTypePointXY& point) {
    const auto* node = ref.Get<const Cpp_PointXY>();
    if (!node) return false;
    point = node->XY();
    return true;
}

}  // namespace

// The kind table decides which reference holds the point. Each path that returns false leaves the
// point unwritten, and GetItemPosition relies on this for its default.
bool Cpp_Selection::GetPointXY(s_tagTypePointXY& point) const {
    const s_SelectionKindRow* row = FindSelectionKind(type_);
    if (!row) return false;
    const s_SelectionReferences& r = refs_;
    switch (row->point) {
    case e_SelectionPoint::None: return false;
    case e_SelectionPoint::NodeRef1: return FromNode(r.ref1, point);
    case e_SelectionPoint::NodeRef2: return FromNode(r.ref2, point);
    case e_SelectionPoint::LoadPoint:
        // Asking for the load point class, not the general point node, makes a reference to any
        // other node fail here.
        if (const auto* load = r.ref1.Get<const Cpp_DistributedLoadPoint>()) {
            point = load->XY();
            return true;
        }
        return false;
    case e_SelectionPoint::Vertex:
        if (const auto* vertex = r.ref2.Get<const Cpp_VERTEX>()) {
            point = {vertex->X(), vertex->Y()};
            return true;
        }
        return false;
    case e_SelectionPoint::CrackPoint:
        if (const auto* crack = r.ref1.Get<const Cpp_CrackPoint>()) {
            // A crack point has its y coordinate in Value().
            point = {crack->X(), crack->Value()};
            return true;
        }
        return false;
    case e_SelectionPoint::SlipPoint:
        if (const auto* slip = r.ref2.Get<const Cpp_NoncircularShearSurfacePoint>()) {
            point = slip->XY();
            return true;
        }
        // Unlike the load, vertex and crack cases, a missing slip surface point is no failure: the
        // coordinates stored in the record stand in for it.
        point = {r.x, r.y};
        return true;
    // The other analysis points keep the point they were picked at.
    case e_SelectionPoint::RecordXY: point = {r.x, r.y}; return true;
    }
    // Reached only by a point value that none of the cases names.
    return false;
}

// Both ends are written together just before a true result, so a false one leaves the caller's
// values as they were.
bool Cpp_Selection::GetSegmentPoints(s_tagTypePointXY& first, s_tagTypePointXY& second) const {
    const s_SelectionKindRow* row = FindSelectionKind(type_);
    if (!row || !(row->flags & selection_flags::kSegment)) return false;
    const s_SelectionReferences& r = refs_;
    if (row->family == e_SelectionFamily::SlipSurface) {
        const auto* list = r.ref1.Get<const Cpp_NoncircularShearSurface>();
        const auto* node = r.ref2.Get<const Cpp_NoncircularShearSurfacePoint>();
        if (!list || !node) return false;
        const auto& points = list->Points();
        // The index comes from pointer subtraction, so ref2 must point into the array of the very
        // surface held by ref1. With 4 points, a node at index 2 gives the segment from 2 to 3,
        // while index 3 is the last point, starts no segment and returns false.
        const auto at = static_cast<size_t>(node - points.data());
        if (at + 1 >= points.size()) return false;
        first = node->XY();
        second = points[at + 1].XY();
        return true;
    }
    // The segment that starts at the point node ref2.
    const auto* node = r.ref2.Get<const Cpp_PointXY>();
    // The last node of a line has no successor and so starts no segment.
    if (!node || !node->Next()) return false;
    first = node->XY();
    second = node->Next()->XY();
    return true;
}

// Has no way to report failure: an item whose position cannot be read answers (0, 0). An unknown
// kind takes the Point route, where GetPointXY finds no table row either.
s_tagTypePointXY Cpp_Selection::GetItemPosition() const {
    s_tagTypePointXY point{0.0, 0.0};
    const s_SelectionKindRow* row = FindSelectionKind(type_);
    switch (row ? row->position : e_SelectionPosition::Point) {
    case e_SelectionPosition::Origin: return point;
    case e_SelectionPosition::RecordXY: return {refs_.x, refs_.y};
    case e_SelectionPosition::LineLoad:
        if (const auto* load = Ref1<const Cpp_LineLoad>()) return load->XY();
        return point;
    case e_SelectionPosition::Point: break;
    }
    // The result can be ignored because a failed call leaves the point at (0, 0).
    GetPointXY(point);
    return point;
}
