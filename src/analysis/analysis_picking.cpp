/*
 * Tests the cursor position against the drawn analysis items and reports what lies near it. The
 * single hit tests take an s_PickType record with the cursor, the tolerance and the best squared
 * distance so far; ranked ones pass their distance through AcceptNearerCandidate, so calls sharing
 * a record compete, while others set the found flag directly or leave the record alone.
 * FindAnalysisCandidates runs the tests under the display flags and hands each a fresh record, so
 * one item does not hide another. Its result is a list in a fixed order. Outputs such as the hit
 * or the index are valid only after a test returned true.
 */
#include "analysis/analysis_picking.h"

#include <cmath>

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_drawing.h"
#include "core/geometry.h"

namespace {

using A = Cpp_AnalysisComputationData;

double SegmentDistance(const s_PickType& pick, const s_tagTypePointXY& p,
                       const s_tagTypePointXY& q) {
    return PointSegmentDistanceCoords(pick.x, pick.y, p.x, p.y, q.x, q.y);
}

// Returns true only when a point beat the best distance already in the record, so a record used
// before can turn down points inside the box. Of two equally near points the first stays. index is
// left untouched on false.
bool NearestPoint(const std::vector<s_tagTypePointXY>& points, s_PickType& pick, int& index) {
    bool taken = false;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const auto& p = points[i];
        if (!IsInPickBox(pick, p.x, p.y)) continue;
        if (AcceptNearerCandidate(pick, DistanceSquared(pick.x, pick.y, p.x, p.y))) {
            index = i;
            taken = true;
        }
    }
    return taken;
}

// Segment i runs from point i to point i + 1, so index names its first point, and a list of fewer
// than two points has no segment.
bool NearestSegment(const std::vector<s_tagTypePointXY>& points, s_PickType& pick, int& index) {
    bool taken = false;
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        const double d = SegmentDistance(pick, points[i], points[i + 1]);
        if (d > pick.tolerance) continue;
        // The distance is squared because the record ranks squared distances; a plain distance
        // would not compare correctly with point hits in the same record.
        if (AcceptNearerCandidate(pick, d * d)) {
            index = i;
            taken = true;
        }
    }
    return taken;
}

// Copies the coordinates in list order, so an index found in this vector is also valid in the
// noncircular point list itself.
std::vector<s_tagTypePointXY> SurfacePoints(const A& a) {
    std::vector<s_tagTypePointXY> out;
    for (const auto& p : a.GetNoncircularPointList().Points()) out.push_back(p.XY());
    return out;
}

bool Circles(const A& a) { return a.HasData() && a.IsCircular(); }

}  // namespace

bool HitTestGridCorner(const Cpp_FixedSearchGrid& grid, s_PickType& pick, int& corner,
                       s_tagTypePointXY& point) {
    bool taken = false;
    // A grid that is a line has just corners 1 and 2; corners 3 and 4 must not be offered for it.
    // Corner numbers start at 1, unlike the point indices.
    const int used = grid.IsLine() ? 2 : 4;
    for (int i = 1; i <= used; ++i) {
        const s_tagTypePointXY c = grid.Corner(i);
        if (!IsInPickBox(pick, c.x, c.y)) continue;
        if (AcceptNearerCandidate(pick, DistanceSquared(pick.x, pick.y, c.x, c.y))) {
            corner = i;
            point = c;
            taken = true;
        }
    }
    return taken;
}

bool HitTestGridArea(const Cpp_FixedSearchGrid& grid, const s_PickType& pick) {
    if (grid.IsLine())  // a line has no inside: its neighbourhood counts
        return SegmentDistance(pick, grid.Corner(1), grid.Corner(2)) <= pick.tolerance;
    std::vector<Cpp_PointXY> ring;
    // Corner 1 is repeated at the end to close the ring for the polygon test.
    for (int i : {1, 2, 3, 4, 1}) ring.emplace_back(grid.Corner(i));
    return Cpp_PointXY(pick.x, pick.y).IsInsidePolygon(ring, 0.0) == 1;
}

bool HitTestFixedGrid(const A& a, s_PickType& pick, s_AnalysisHit& hit) {
    if (!Circles(a) || a.GetMode() != A::kSearchType2) return false;
    int corner = 0;
    s_tagTypePointXY p;
    if (!HitTestGridCorner(a.GetFixedSearchGrid(), pick, corner, p)) return false;
    hit = {PICK_GRID_CORNER, p, corner, -1};
    return true;
}

bool HitTestCenter(const A& a, s_PickType& pick) {
    if (!Circles(a)) return false;
    const int mode = a.GetMode();
    bool inside = false;
    // A fixed grid is hit over its whole area, whereas the searches from a starting centre have
    // just a square mark around that centre. In other modes nothing is tested and inside stays
    // false.
    if (mode == A::kSearchType2) {
        inside = HitTestGridArea(a.GetFixedSearchGrid(), pick);
    } else if (mode == A::kSearchType1 || mode == A::kSearch6) {
        const s_tagTypePointXY c = a.GetStartCenter();
        const double S = a.GetAccuracyMarkSize();
        // The square reaches S to each side and excludes its border: with the centre at X 100 and
        // S = 5, X 104.9 is inside and X 105 is not. The pick tolerance plays no part here.
        inside = c.x - S < pick.x && pick.x < c.x + S && c.y - S < pick.y && pick.y < c.y + S;
    }
    if (!inside) return false;
    pick.found = 1;
    // An area hit is not ranked. Distance 0 means that no later ranked test on the same record can
    // be strictly nearer, so this test belongs after the ranked ones or on its own record.
    pick.bestDistanceSquared = 0.0;
    return true;
}

bool HitTestThroughPoint(const A& a, s_PickType& pick, s_AnalysisHit& hit) {
    if (!Circles(a) || a.GetRadiusOption() != 1) return false;
    const double x = a.GetThroughPointX(), y = a.GetThroughPointY();
    if (!IsInPickBox(pick, x, y)) return false;
    if (!AcceptNearerCandidate(pick, DistanceSquared(pick.x, pick.y, x, y))) return false;
    hit = {PICK_FIXED_POINT, {x, y}, 0, -1};
    return true;
}

bool HitTestTangentLine(const A& a, s_PickType& pick, s_AnalysisHit& hit) {
    if (!Circles(a) || a.GetRadiusOption() != 2) return false;
    // The tangent line is dereferenced only after radius option 2 was confirmed above; keep that
    // order.
    const Cpp_TangentLine& t = *a.GetTangentLine();
    if (t.GetOption() != Cpp_TangentLine::kHorizontal) return false;
    const double e = t.GetElevation();
    if (std::fabs(pick.y - e) > pick.tolerance) return false;
    const Cpp_Circle c = a.InitialCircle();
    const double cx = c.CenterX();
    // The whole horizontal line can be hit, but the rank is the distance to the tangent point
    // below or above the centre. With the centre at X 10 and the line at Y 5, a pick at (12, 5.1)
    // ranks with 4 + 0.01 = 4.01, so a point item close to the cursor wins in a shared record.
    if (!AcceptNearerCandidate(pick, DistanceSquared(pick.x, pick.y, cx, e))) return false;
    hit = {PICK_HORIZONTAL_TANGENT, {cx, e}, 0, -1};
    return true;
}

bool HitTestRadiusLine(const A& a, s_PickType& pick, s_AnalysisHit& hit) {
    if (!Circles(a) || a.GetMode() == A::kNone || a.GetMode() == A::kSearchType2 ||
        a.GetRadiusOption() != 0)
        return false;
    const Cpp_Circle c = a.InitialCircle();
    const double cx = c.CenterX(), cy = c.CenterY(), r = a.GetRadius();
    if (!(c.Radius() > 0.0)) return false;  // no trial circle yet
    // The radius is drawn straight down from the centre, so the hit zone runs from cy - r to cy,
    // widened by the tolerance sideways but not at its ends.
    if (std::fabs(pick.x - cx) > pick.tolerance || pick.y < cy - r || pick.y > cy) return false;
    if (!AcceptNearerCandidate(pick, (pick.x - cx) * (pick.x - cx))) return false;
    // Picked anywhere on the line, the item is the radius: its point is the tip.
    hit = {PICK_PRESCRIBED_RADIUS, {cx, cy - r}, 0, -1};
    return true;
}

bool HitTestSlipSurfaceLine(const A& a, s_PickType& pick, s_AnalysisHit& hit) {
    if (!a.HasData()) return false;
    if (a.IsCircular()) {
        const Cpp_Circle c = a.InitialCircle();
        const double r = c.Radius();
        // Written as a negated comparison so that a radius that is not a number is turned down as
        // well as zero or a negative one.
        if (!(r > 0.0)) return false;
        // Signed distance from the arc, negative inside the circle. For centre (0, 10) and radius
        // 10, a pick at (6, 2.1) lies about 9.92 from the centre, so off is about -0.08.
        const double off = std::hypot(pick.x - c.CenterX(), pick.y - c.CenterY()) - r;
        if (!(std::fabs(off) < pick.tolerance)) return false;
        s_tagTypePointXY first, second;
        // The end points narrow the hit to the arc only when they belong to this circle. The pick
        // must then lie below the higher end and between the two X values, where first is taken as
        // the left end.
        if (a.GetToolRadiusDefinition(first, second) && EndPointsOnCircle(c, first, second)) {
            if (pick.y >= std::max(first.y, second.y)) return false;
            if (pick.x < first.x || pick.x > second.x) return false;
        }
        // Writes the record without asking AcceptNearerCandidate, so an earlier and nearer hit in
        // the same record is replaced.
        pick.found = 1;
        pick.bestDistanceSquared = off * off;
        hit = {PICK_SLIP_SURFACE_SEGMENT, {pick.x, pick.y}, 0, -1};
        return true;
    }
    int index = -1;
    const auto points = SurfacePoints(a);
    if (!NearestSegment(points, pick, index)) return false;
    hit = {PICK_SLIP_SURFACE_SEGMENT, points[index], 0, index};
    return true;
}

bool HitTestSlipSurfacePoints(const A& a, s_PickType& pick, s_AnalysisHit& hit) {
    if (!a.HasData()) return false;
    if (a.IsCircular()) {
        const Cpp_Circle c = a.InitialCircle();
        if (!(c.Radius() > 0.0) || !IsInPickBox(pick, c.CenterX(), c.CenterY())) return false;
        if (!AcceptNearerCandidate(pick, DistanceSquared(pick.x, pick.y, c.CenterX(), c.CenterY())))
            return false;
        hit = {PICK_CIRCLE_CENTRE, c.Center(), 0, -1};
        return true;
    }
    int index = -1;
    const auto points = SurfacePoints(a);
    if (!NearestPoint(points, pick, index)) return false;
    // The hit carries both the point's own number and its zero-based list index; the two need not
    // differ by a constant, so do not derive one from the other.
    hit = {PICK_NONCIRCULAR_POINT, points[index],
           a.GetNoncircularPointList().Points()[index].Number(), index};
    return true;
}

bool HitTestRadiusDefinition(const Cpp_RadiusDefinition& d, s_PickType& pick, bool centreDefined,
                             double x, double y, int& index) {
    bool hit = false;
    switch (d.GetOption()) {
    case Cpp_RadiusDefinition::kGivenRadius:
        // A given radius has a line to hit only when there is one definite centre: it drops from
        // (x, y) to y minus the radius.
        hit = centreDefined && std::fabs(pick.x - x) <= pick.tolerance &&
              y - d.GetGivenRadius() <= pick.y && pick.y <= y;
        break;
    case Cpp_RadiusDefinition::kFixedPoint: {
        const s_tagTypePointXY p = d.GetFixedPoint();
        hit = IsInPickBox(pick, p.x, p.y);
        break;
    }
    case Cpp_RadiusDefinition::kTangentLine: {
        const Cpp_TangentLine& t = *d.GetTangentLine();
        // Just the irregular case sets index and ranks by distance; the horizontal case accepts
        // the cursor at any X. Callers must not use index for the other kinds of definition.
        if (t.GetOption() == Cpp_TangentLine::kIrregular)
            hit = NearestPoint(t.Points(), pick, index);
        else if (t.GetOption() == Cpp_TangentLine::kHorizontal)
            hit = std::fabs(pick.y - t.GetElevation()) <= pick.tolerance;
        break;
    }
    default: break;
    }
    if (hit) pick.found = 1;
    return hit;
}

bool HitTestRadiusDefinitionSegment(const Cpp_RadiusDefinition& d, s_PickType& pick, int& index) {
    if (d.GetOption() != Cpp_RadiusDefinition::kTangentLine ||
        d.GetTangentLine()->GetOption() != Cpp_TangentLine::kIrregular)
        return false;
    return NearestSegment(d.GetTangentLine()->Points(), pick, index);
}

bool HitTestTangentPoint(const Cpp_TangentLine& line, s_PickType& pick, int& index) {
    return line.GetOption() == Cpp_TangentLine::kIrregular &&
           NearestPoint(line.Points(), pick, index);
}

bool HitTestTangentSegment(const Cpp_TangentLine& line, s_PickType& pick, int& index) {
    return line.GetOption() == Cpp_TangentLine::kIrregular &&
           NearestSegment(line.Points(), pick, index);
}

std::vector<s_AnalysisHit> FindAnalysisCandidates(const A& a, double x, double y, double tolerance,
                                                  bool pointsOnly, bool segmentsOnly) {
    std::vector<s_AnalysisHit> out;
    if (!a.HasData()) return out;
    // Splits the items into three classes. With both arguments false all three are tested; with
    // both true all three are off and the list stays empty.
    const bool points = !segmentsOnly, segments = !pointsOnly,
               others = !pointsOnly && !segmentsOnly;
    // Gives every test a new record, because a best distance left by the previous item would
    // suppress candidates that are farther away but still within the tolerance.
    auto fresh = [&] {
        s_PickType p;
        p.x = x;
        p.y = y;
        p.tolerance = tolerance;
        return p;
    };
    const bool circles = a.IsCircular();
    const int mode = a.GetMode();
    const bool radiusShown = a.GetDisplayRadiusItems();
    // Null unless the trial circle is defined by a tangent line in one of these two modes, so the
    // later tests for null also cover shape, mode and radius option.
    const Cpp_TangentLine* tangent =
        circles && (mode == A::kIndividual || mode == A::kSearchType1) && a.GetRadiusOption() == 2
            ? a.GetTangentLine()
            : nullptr;
    s_AnalysisHit hit;
    s_PickType pick;
    if (points && a.GetDisplayCenter() && circles) {
        pick = fresh();
        if (HitTestSlipSurfacePoints(a, pick, hit)) out.push_back(hit);
    }
    if (points && a.GetDisplaySlipSurfacePoints() && !circles) {
        pick = fresh();
        if (HitTestSlipSurfacePoints(a, pick, hit)) out.push_back(hit);
    }
    if (points && radiusShown && tangent) {
        pick = fresh();
        int i = -1;
        if (HitTestTangentPoint(*tangent, pick, i))
            out.push_back({PICK_TANGENT_POINT, tangent->Points()[i], i + 1, i});
    }
    // The three tests ask for radius options 1, 2 and 0, so at most one of them adds a candidate.
    if (radiusShown && circles && (mode == A::kIndividual || mode == A::kSearchType1)) {
        pick = fresh();
        if (points && HitTestThroughPoint(a, pick, hit)) out.push_back(hit);
        pick = fresh();
        if (segments && HitTestTangentLine(a, pick, hit)) out.push_back(hit);
        pick = fresh();
        if (others && HitTestRadiusLine(a, pick, hit)) out.push_back(hit);
    }
    if (radiusShown && circles && mode == A::kSearchType2) {
        const Cpp_FixedSearchGrid& grid = a.GetFixedSearchGrid();
        const s_tagTypePointXY c = grid.Center();
        const auto& list = a.GetRadiusDefinitionList();
        // Definitions are counted from 1, and n becomes the hit's number. Every definition is
        // tested separately, so several of them can be reported for one cursor position.
        for (int n = 1; points && n <= list.GetCount(); ++n) {
            const Cpp_RadiusDefinition& d = *list.GetNth(n);
            pick = fresh();
            int i = -1;
            if (!HitTestRadiusDefinition(d, pick, !grid.Compare(), c.x, c.y, i)) continue;
            int kind = 0;
            s_tagTypePointXY at{pick.x, pick.y};
            switch (d.GetOption()) {
            case 0:
                kind = PICK_DEFINITION_RADIUS;
                // The reported point is moved onto the item: a radius line fixes X at the grid
                // centre and keeps the cursor's Y, while a horizontal tangent keeps the cursor's X
                // and takes the elevation.
                at = {c.x, pick.y};
                break;
            case 1:
                kind = PICK_DEFINITION_FIXED_POINT;
                at = d.GetFixedPoint();
                break;
            case 2:
                if (d.GetTangentLine()->GetOption() == Cpp_TangentLine::kHorizontal) {
                    kind = PICK_DEFINITION_HORIZONTAL_TANGENT;
                    at = {pick.x, d.GetTangentLine()->GetElevation()};
                } else {
                    kind = PICK_DEFINITION_TANGENT_POINT;
                    // i is valid here: a tangent line that was hit and is not horizontal is
                    // irregular, and NearestPoint has then set i.
                    at = d.GetTangentLine()->Points()[i];
                }
                break;
            default: break;
            }
            if (kind) out.push_back({kind, at, n, i});
        }
        for (int n = 1; segments && n <= list.GetCount(); ++n) {
            pick = fresh();
            int i = -1;
            if (HitTestRadiusDefinitionSegment(*list.GetNth(n), pick, i))
                out.push_back({PICK_DEFINITION_TANGENT_SEGMENT,
                               list.GetNth(n)->GetTangentLine()->Points()[i], n, i});
        }
    }
    if (points && a.GetDisplaySearchGrid() && circles) {
        pick = fresh();
        if (HitTestFixedGrid(a, pick, hit)) out.push_back(hit);
    }
    if (segments && a.GetDisplaySlipSurface()) {
        pick = fresh();
        // Noncircular segments count in every mode; an arc that was hit is dropped when the mode
        // is not one of those listed.
        if (HitTestSlipSurfaceLine(a, pick, hit) &&
            (!circles || mode == A::kIndividual || mode == A::kSearchType1 ||
             mode == A::kSearchType2 || mode == A::kSearch6))
            out.push_back(hit);
    }
    if (segments && radiusShown && tangent) {
        pick = fresh();
        int i = -1;
        if (HitTestTangentSegment(*tangent, pick, i))
            out.push_back({PICK_TANGENT_SEGMENT, tangent->Points()[i], i + 1, i});
    }
    // The grid or search area comes last, so items lying inside it stand before it in the list.
    // Its point is the cursor itself.
    if (others && a.GetDisplaySearchGrid()) {
        pick = fresh();
        if (HitTestCenter(a, pick)) out.push_back({PICK_SEARCH_GRID, {x, y}, 0, -1});
    }
    return out;
}
