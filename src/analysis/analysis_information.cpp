/*
 * Builds the information window page and the tool tip for one picked item of a slip surface
 * analysis. DescribeAnalysisSelection drives the page: it makes the number formats, clears the
 * window, has the picked item written at the root and then appends the rest of the analysis data
 * under one heading. A small set of flags passes from the first step to the second, so that a
 * tangent line, noncircular surface or crack already shown is not listed twice. The shared Add and
 * Describe functions serve both steps: a pick kind with its index brings selection details and
 * marks, while kind 0 with index -1 gives a plain listing. AnalysisToolTip stands apart and uses
 * fixed decimals instead of the preference formats.
 */
#include "analysis/analysis_information.h"

#include <cmath>
#include <numbers>

#include "analysis/analysis_computation_data.h"
#include "core/format_text.h"
#include "core/preferences.h"
#include "core/text_formats.h"

namespace {

using A = Cpp_AnalysisComputationData;
using platform::InfoItem;
using platform::InfoWindowService;
using platform::kInfoRoot;

// Fixed-point formats of width 1 with the preference decimals.
struct Formats {
    std::string angle, coordinate, force, length, stress, unitWeight;
    bool ok = false;
};

// The && chain stops at the first format that cannot be made and leaves the later strings empty,
// so test ok before using any of them. An exception from a preference or format call ends in the
// same ok = false instead of reaching the caller.
Formats MakeFormats() {
    Formats f;
    try {
        f.ok =
            Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::AngleDecimals(), f.angle) &&
            Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::CoordinateDecimals(),
                                          f.coordinate) &&
            Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::ForceDecimals(), f.force) &&
            Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::LengthDecimals(), f.length) &&
            Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::StressDecimals(), f.stress) &&
            Cpp_Strings::MakeNumberFormat(1, 1, Cpp_KlivenSettings::UnitWeightDecimals(),
                                          f.unitWeight);
    } catch (...) {
        f.ok = false;
    }
    return f;
}

std::string N(const std::string& format, double v) { return platform::FormatNumber(format, v); }

// The pattern must hold exactly two %s, X first and then Y, because the numbers arrive already
// formatted as text. The temporary strings behind c_str() live until the full expression ends,
// which is long enough for FormatText to read them.
std::string XY(const char* pattern, const Formats& f, double x, double y) {
    return FormatText(pattern, N(f.coordinate, x).c_str(), N(f.coordinate, y).c_str());
}

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace

// Writes straight to the root and clears the page itself, so nothing written before the call
// survives it. Only the corner and whole-grid kinds are accepted; another kind returns false with
// the page already emptied, whereas a format failure returns before the clear and leaves the old
// page standing. selectedCorner counts from 1, like the loop over the corners, and matters only
// for the corner kind.
bool AddFixedGridInformation(InfoWindowService& info, const Cpp_FixedSearchGrid& grid, int kind,
                             int selectedCorner) {
    const Formats f = MakeFormats();
    if (!f.ok) return false;
    info.Clear();
    if (kind == PICK_GRID_CORNER) {
        info.AddText(kInfoRoot, "\"Fixed\" grid  corner selected");
        info.AddInteger(kInfoRoot, "Grid  corner number ", selectedCorner, "%1d");
        const s_tagTypePointXY c = grid.Corner(selectedCorner);
        info.AddText(kInfoRoot, XY("Corner point - X: %s, Y: %s", f, c.x, c.y));
    } else if (kind == PICK_SEARCH_GRID) {
        info.AddText(kInfoRoot, "\"Fixed\" search grid selected");
    } else {
        return false;
    }
    const InfoItem corners = info.AddText(kInfoRoot, "Grid corner points");
    for (int i = 1; i <= 4; ++i) {
        const s_tagTypePointXY c = grid.Corner(i);
        const std::string xs = N(f.coordinate, c.x), ys = N(f.coordinate, c.y);
        // The kind is tested along with the number because a whole-grid pick may carry any number,
        // which must not mark a corner as selected.
        info.AddText(corners, kind == PICK_GRID_CORNER && i == selectedCorner
                                  ? FormatText("Corner point %1d - X: %s, Y: %s - Selected corner",
                                               i, xs.c_str(), ys.c_str())
                                  : FormatText("Corner point %1d - X: %s, Y: %s", i, xs.c_str(),
                                               ys.c_str()));
    }
    info.AddInteger(kInfoRoot,
                    "Number of points across grid (Side 1-2 & 3-4): ", grid.PointsAcross(), "%1d");
    info.AddInteger(kInfoRoot, "Number of points up grid (Side 2-3 & 4-1): ", grid.PointsUp(),
                    "%1d");
    return true;
}

// A horizontal line takes one entry and returns early. An irregular line gets the details of the
// selected point or segment first, if there is one, and then its full coordinate list. An
// undefined line or a format failure returns false before anything is written, so the caller's
// page stays as it was. selectedIndex counts from 0.
bool AddTangentLineInformation(InfoWindowService& info, InfoItem parent,
                               const Cpp_TangentLine& line, int kind, int selectedIndex) {
    const Formats f = MakeFormats();
    if (!f.ok || line.GetOption() == Cpp_TangentLine::kUndefined) return false;
    if (line.GetOption() == Cpp_TangentLine::kHorizontal) {
        if (kind == PICK_HORIZONTAL_TANGENT)
            info.AddText(parent, FormatText("Horizontal tangent line selected - Y: %s",
                                            N(f.coordinate, line.GetElevation()).c_str()));
        else
            info.AddReal(parent, "Horizontal tangent line elevation: ", line.GetElevation(),
                         f.coordinate);
        return true;
    }
    const auto& p = line.Points();
    // The signed count keeps the comparisons with selectedIndex signed, so that -1 fails the range
    // tests instead of turning into a huge unsigned value.
    const int n = static_cast<int>(p.size());
    // The same line can be picked on its own or as part of a radius definition, and the two pick
    // kinds are treated alike here. Kind 0 makes both flags false, which drops the selection
    // details and the marks in the list.
    const bool pointKind = kind == PICK_TANGENT_POINT || kind == PICK_DEFINITION_TANGENT_POINT;
    const bool segmentKind =
        kind == PICK_TANGENT_SEGMENT || kind == PICK_DEFINITION_TANGENT_SEGMENT;
    if (pointKind && selectedIndex >= 0 && selectedIndex < n)
        info.AddText(parent, XY("Tangent line point selected - X: %s, Y: %s", f, p[selectedIndex].x,
                                p[selectedIndex].y));
    // Segment i joins points i and i + 1, so the last valid index is n - 2. With 4 points, index 2
    // describes the third and fourth point, and index 3 is ignored.
    if (segmentKind && selectedIndex >= 0 && selectedIndex + 1 < n) {
        const auto& a = p[selectedIndex];
        const auto& b = p[selectedIndex + 1];
        info.AddText(parent, "Irregular tangent line segment selected:");
        info.AddText(parent, XY("First point - X: %s , Y: %s", f, a.x, a.y));
        info.AddText(parent, XY("Second point - X: %s , Y: %s", f, b.x, b.y));
        const double dx = b.x - a.x, dy = b.y - a.y;
        // The exact comparisons with zero keep both quotients below from dividing by zero: dy / dx
        // needs a nonzero dx, and dx / dy a nonzero dy.
        if (dx == 0.0) {
            info.AddText(kInfoRoot, "Line segment is vertical");
        } else if (dy == 0.0) {
            info.AddText(kInfoRoot, "Line segment is horizontal");
        } else {
            // For a segment from (0, 10) to (20, 20), dx is 20 and dy is 10, which gives 0.5000
            // here, 2.0000 for the inverse ratio and about 26.57 degrees for the angle. Since atan
            // takes the quotient, swapping the two end points gives the same angle, between -90
            // and 90 degrees.
            info.AddText(
                kInfoRoot,
                FormatText("Slope  of segment - Vertical:Horizontal (dy/dx): %1.4f", dy / dx));
            info.AddText(
                kInfoRoot,
                FormatText("Slope ratio of segment - Horizontal:Vertical (dx/dy): %1.4f", dx / dy));
            info.AddText(kInfoRoot, FormatText("Slope angle from horizontal (degrees): %s",
                                               N(f.angle, Degrees(std::atan(dy / dx))).c_str()));
        }
    }
    const InfoItem list = info.AddText(parent, "Irregular tangent line coordinates:");
    for (int i = 0; i < n; ++i) {
        // At most one mark applies to a point, since the point and segment kinds exclude each
        // other and a segment's two indices differ. The marks are string literals, so the pointer
        // stays valid for the FormatText call.
        const char* mark = "";
        if (pointKind && i == selectedIndex) mark = " - Selected point";
        if (segmentKind && i == selectedIndex) mark = " - First point selected";
        if (segmentKind && i == selectedIndex + 1) mark = " - Second point selected";
        info.AddText(list, FormatText("X: %s, Y: %s %s", N(f.coordinate, p[i].x).c_str(),
                                      N(f.coordinate, p[i].y).c_str(), mark));
    }
    return true;
}

// The numbered heading goes in before the option is known, so an unknown option returns false but
// leaves the heading on the page. kind and selectedIndex matter only for a tangent line, where
// they are handed on to mark the picked point or segment. The details hang below the heading, not
// directly below parent.
bool DescribeRadiusDefinition(InfoWindowService& info, InfoItem parent,
                              const Cpp_RadiusDefinition& d, int number, int kind,
                              int selectedIndex) {
    const Formats f = MakeFormats();
    if (!f.ok) return false;
    const InfoItem item = info.AddText(parent, FormatText("Radius definition number %1d:", number));
    switch (d.GetOption()) {
    case Cpp_RadiusDefinition::kGivenRadius:
        info.AddText(
            item, FormatText("Circles with radius = %s", N(f.length, d.GetGivenRadius()).c_str()));
        return true;
    case Cpp_RadiusDefinition::kFixedPoint: {
        const s_tagTypePointXY p = d.GetFixedPoint();
        info.AddText(item, XY("Circles through fixed point at X = %s, Y = %s", f, p.x, p.y));
        return true;
    }
    case Cpp_RadiusDefinition::kTangentLine:
        return AddTangentLineInformation(info, item, *d.GetTangentLine(), kind, selectedIndex);
    default: return false;
    }
}

// With one of the two selection kinds this clears the whole page and moves the coordinate list to
// the root, ignoring parent. Pass kind 0 to add the list to a page that already has content. An
// index out of range drops the selection details, but the list is still written, and the result is
// true in every case.
bool AddNoncircularInformation(InfoWindowService& info, InfoItem parent,
                               const Cpp_NoncircularShearSurface& surface, bool search, int kind,
                               int selectedIndex) {
    Formats f = MakeFormats();
    // Unlike the other page functions, this one goes on without the preference formats. The three
    // strings replaced here are the ones used below, and they are replaced together even if some
    // of them had been made.
    if (!f.ok) f.coordinate = f.angle = f.length = "%1.2f";
    const auto& p = surface.Points();
    const int n = static_cast<int>(p.size());
    // Gives the shift constraint of a point in two wordings: a long one starting with " - " to
    // follow coordinates in a selection line, and a short one for the list. An individual surface
    // has no such constraints to show, so the text is then empty. Fixed points are sorted out
    // first, so the shift direction is asked for moveable points alone.
    auto state = [&](const Cpp_NoncircularShearSurfacePoint& q, bool leading) -> std::string {
        if (!search) return "";
        const char* lead = leading ? " - " : "";
        if (!q.IsMoveable()) return std::string(lead) + (leading ? "Point is fixed" : "Fixed");
        if (q.IsShiftDirectionComputed())
            return std::string(lead) + (leading ? "Point is moveable - shift direction computed"
                                                : "Moveable - shift direction computed");
        return std::string(lead) + FormatText(leading
                                                  ? "Point is moveable - shift direction angle: %s"
                                                  : "Moveable - shift direction angle: %s",
                                              N(f.angle, q.GetShiftAngleDegrees()).c_str());
    };
    InfoItem listParent = parent;
    if (kind == PICK_NONCIRCULAR_POINT || kind == PICK_SLIP_SURFACE_SEGMENT) {
        info.Clear();
        listParent = kInfoRoot;
    }
    if (kind == PICK_NONCIRCULAR_POINT && selectedIndex >= 0 && selectedIndex < n) {
        const auto& q = p[selectedIndex];
        info.AddText(kInfoRoot, search ? "Point on initial trial noncircular slip surface selected."
                                       : "Point on individual noncircular slip surface selected.");
        info.AddText(kInfoRoot, XY("Selected point at X: %s, Y: %s", f, q.X(), q.Y()));
        // Here the text stands on its own line, so the three characters of " - " are cut off. The
        // test of search is needed: for an individual surface the text is empty, and substr(3) on
        // an empty string throws std::out_of_range.
        if (search) info.AddText(kInfoRoot, state(q, true).substr(3));
        // Both inclinations are taken in the direction of rising index, and the deviation is the
        // second minus the first. For points (0, 10), (10, 0) and (30, 0) with the middle one
        // selected, left is -45 degrees, right is 0 and the deviation is 45. An end point has one
        // neighbour, so it gets one inclination and no deviation. atan2 also copes with a vertical
        // segment, where a quotient would divide by zero.
        double left = 0.0, right = 0.0;
        if (selectedIndex > 0) {
            const auto& r = p[selectedIndex - 1];
            left = Degrees(std::atan2(q.Y() - r.Y(), q.X() - r.X()));
            info.AddReal(kInfoRoot, "Inclination to left (degrees): ", left, f.angle);
        }
        if (selectedIndex + 1 < n) {
            const auto& r = p[selectedIndex + 1];
            right = Degrees(std::atan2(r.Y() - q.Y(), r.X() - q.X()));
            info.AddReal(kInfoRoot, "Inclination to right (degrees): ", right, f.angle);
        }
        if (selectedIndex > 0 && selectedIndex + 1 < n)
            info.AddReal(kInfoRoot, "Deviation angle at point (degrees): ", right - left, f.angle);
    }
    if (kind == PICK_SLIP_SURFACE_SEGMENT && selectedIndex >= 0 && selectedIndex + 1 < n) {
        const auto& a = p[selectedIndex];
        const auto& b = p[selectedIndex + 1];
        info.AddText(kInfoRoot, search
                                    ? "Segment on initial trial noncircular slip surface selected."
                                    : "Segment of individual noncircular slip surface selected.");
        info.AddText(kInfoRoot,
                     FormatText("First point - X: %s, Y: %s %s", N(f.coordinate, a.X()).c_str(),
                                N(f.coordinate, a.Y()).c_str(), state(a, true).c_str()));
        info.AddText(kInfoRoot,
                     FormatText("Second point - X: %s, Y: %s %s", N(f.coordinate, b.X()).c_str(),
                                N(f.coordinate, b.Y()).c_str(), state(b, true).c_str()));
        info.AddLengthAndSlopeOfSegment(kInfoRoot, a.X(), a.Y(), b.X(), b.Y(), f.coordinate,
                                        f.length, f.angle, true);
    }
    // The list is written for a selection and for a plain listing alike; only its parent differs,
    // being the root once the page has been cleared above.
    const InfoItem list = info.AddText(listParent, search ? "Initial trial slip surface coordinates"
                                                          : "Individual slip surface coordinates");
    for (int i = 0; i < n; ++i) {
        std::string text =
            FormatText("X: %s , Y: %s %s", N(f.coordinate, p[i].X()).c_str(),
                       N(f.coordinate, p[i].Y()).c_str(), state(p[i], false).c_str());
        if (kind == PICK_NONCIRCULAR_POINT && i == selectedIndex) text += " - Selected point";
        if (kind == PICK_SLIP_SURFACE_SEGMENT && i == selectedIndex)
            text += " - First selected point";
        if (kind == PICK_SLIP_SURFACE_SEGMENT && i == selectedIndex + 1)
            text += " - Second selected point";
        info.AddText(list, text);
    }
    return true;
}

// Values are shown with three fixed decimals, so no preference formats are needed and there is no
// format failure to handle. Parameters 1 and 2 are the left and right values in both options that
// use them. An option outside the handled ones returns false without writing anything.
bool DescribeSideForceFunctions(InfoWindowService& info, InfoItem parent,
                                const Cpp_SideForceFunctions& f) {
    switch (f.PriceFOption()) {
    case 0: info.AddText(parent, "f(x) is constant"); return true;
    case 1: {
        const InfoItem item = info.AddText(parent, "f(x) is a linear function");
        info.AddReal(item, "f(x) at left", f.Parameter(1), "%1.3f");
        info.AddReal(item, "f(x) at right", f.Parameter(2), "%1.3f");
        return true;
    }
    case 7: {
        const InfoItem item = info.AddText(parent, "f(x) is a trapezoid + half sine function");
        info.AddReal(item, "f(x) at left ", f.Parameter(1), "%1.3f");
        info.AddReal(item, "f(x) at right ", f.Parameter(2), "%1.3f");
        info.AddReal(item, "Amplitude of sine ", f.Amplitude(), "%1.3f");
        return true;
    }
    default: return false;
    }
}

namespace {

// What the page of the selected item told already, so that the additional data leave it out.
struct s_AnalysisPageTold {
    // Set while the selected item is described and read when the additional data are written. A
    // new branch that shows one of these parts for a selection must set its flag, or the part
    // appears twice on the page.
    bool tangent = false, noncircular = false, crack = false;
};

// The page of a selected radius definition, or of a part of one.
void DescribeSelectedDefinition(InfoWindowService& info, const A& a, const s_AnalysisHit& hit,
                                const Formats& f) {
    const int kind = hit.kind;
    // The result may be null. The headings below are then still written, but the segment details
    // and the closing description of the definition are left out.
    const Cpp_RadiusDefinition* d = a.GetRadiusDefinitionList().GetNth(hit.number);
    if (kind == PICK_DEFINITION_RADIUS)
        info.AddText(kInfoRoot, "Selected radius for defining search radii");
    if (kind == PICK_DEFINITION_FIXED_POINT)
        info.AddText(kInfoRoot, "Selected fixed point for defining search radii");
    if (kind == PICK_DEFINITION_HORIZONTAL_TANGENT)
        info.AddText(kInfoRoot, "Selected horizontal tangent line for defining search radii");
    // The coordinates come from the hit itself, so this text does not need the definition to be
    // found. hit.index counts from 0 and the shown number from 1: index 2 reads as point 3.
    if (kind == PICK_DEFINITION_TANGENT_POINT) {
        info.AddText(
            kInfoRoot,
            FormatText("Selected point %1d on irregular tangent line for defining search radii",
                       hit.index + 1));
        info.AddText(kInfoRoot,
                     XY("Point coordinates - X: %s, Y: %s", f, hit.point.x, hit.point.y));
    }
    if (kind == PICK_DEFINITION_TANGENT_SEGMENT) {
        info.AddText(kInfoRoot,
                     "Selected segment of irregular tangent line for defining search radii");
        if (d && hit.index >= 0 && hit.index + 1 < d->GetTangentLine()->NumberOfPoints()) {
            const auto& p = d->GetTangentLine()->Points();
            info.AddLengthAndSlopeOfSegment(kInfoRoot, p[hit.index].x, p[hit.index].y,
                                            p[hit.index + 1].x, p[hit.index + 1].y, f.coordinate,
                                            f.length, f.angle, true);
        }
    }
    // The whole definition follows the selection text. Passing kind and hit.index on lets the
    // tangent line list mark the picked point or segment.
    if (d) DescribeRadiusDefinition(info, kInfoRoot, *d, hit.number, kind, hit.index);
}

// The page of the selected item; false for a kind that is not an analysis item.
bool DescribeSelectedAnalysisItem(InfoWindowService& info, const A& a, const s_AnalysisHit& hit,
                                  const Formats& f, s_AnalysisPageTold& told) {
    const int kind = hit.kind;
    const int mode = a.GetMode();
    switch (kind) {
    case PICK_PRESCRIBED_RADIUS: {
        info.AddReal(kInfoRoot, "Constant radius selected: ", a.GetRadius(), f.length);
        // The radius line hangs from the circle's centre; its tip is where the status line says.
        const Cpp_Circle c = a.InitialCircle();
        // The tip lies straight below the centre by the prescribed radius: a centre at (50, 80)
        // with radius 30 gives X 50 and Y 50.
        info.AddText(kInfoRoot, XY("Tip of radius - X: %s, Y: %s", f, c.CenterX(),
                                   c.CenterY() - a.GetRadius()));
        break;
    }
    case PICK_FIXED_POINT:
        info.AddText(kInfoRoot, "Fixed point for defining radii selected: ");
        info.AddText(kInfoRoot, XY("Coordinates - X: %s, Y: %s", f, a.GetThroughPointX(),
                                   a.GetThroughPointY()));
        break;
    case PICK_SEARCH_GRID:
    case PICK_CIRCLE_CENTRE:
        // These two kinds mean the initial circle or the floating grid area in the other modes. In
        // kSearchType2 they fall through and are described as the fixed grid.
        if (mode != A::kSearchType2) {
            info.AddText(kInfoRoot, kind == PICK_CIRCLE_CENTRE
                                        ? "Center of initial trial circle selected"
                                        : "Search grid area selected");
            const Cpp_Circle c = a.InitialCircle();
            info.AddText(kInfoRoot, XY("Center point - X: %s, Y: %s", f, c.CenterX(), c.CenterY()));
            // The centre of the circle is given with its radius, as the status line gives it.
            double x = 0, y = 0, radius = 0;
            if (kind == PICK_CIRCLE_CENTRE && a.GetInitialCircleValue(x, y, radius))
                info.AddReal(kInfoRoot, "Radius: ", radius, f.length);
            // And the floating grid with its spacing.
            if (kind == PICK_SEARCH_GRID)
                info.AddReal(kInfoRoot,
                             "Minimum spacing between grid points: ", a.GetMinimumGridSpacing(),
                             f.length);
            break;
        }
        [[fallthrough]];
    case PICK_GRID_CORNER:
        // A centre pick that falls through is turned into PICK_SEARCH_GRID, because
        // AddFixedGridInformation accepts no kinds but that and the corner. Its own clear does no
        // harm, as nothing has been written to the page at this point.
        AddFixedGridInformation(info, a.GetFixedSearchGrid(),
                                kind == PICK_GRID_CORNER ? PICK_GRID_CORNER : PICK_SEARCH_GRID,
                                hit.number);
        break;
    case PICK_NONCIRCULAR_POINT:
    case PICK_SLIP_SURFACE_SEGMENT:
        // The point and segment kinds are also used for picks on a circular surface. The circle is
        // then described as a whole, and hit.index is not used.
        if (a.IsCircular()) {
            const Cpp_Circle c = a.InitialCircle();
            info.AddText(kInfoRoot, "Initial trial circle selected");
            info.AddText(kInfoRoot, XY("Center point - X: %s, Y: %s", f, c.CenterX(), c.CenterY()));
            info.AddReal(kInfoRoot, "Radius: ", c.Radius(), f.length);
        } else {
            // This must be the first thing written for the pick, since the call clears the page
            // for both of these kinds. Its flag then keeps the surface out of the additional data.
            AddNoncircularInformation(info, kInfoRoot, a.GetNoncircularPointList(),
                                      mode != A::kIndividual, kind, hit.index);
            told.noncircular = true;
        }
        break;
    case 56:
    case 57:
    case 58:
    case 59:
        a.GetCrack().AddInformation(info, kInfoRoot, kind, nullptr);
        told.crack = true;
        break;
    case PICK_DEFINITION_RADIUS:
    case PICK_DEFINITION_FIXED_POINT:
    case PICK_DEFINITION_HORIZONTAL_TANGENT:
    case PICK_DEFINITION_TANGENT_POINT:
    case PICK_DEFINITION_TANGENT_SEGMENT: DescribeSelectedDefinition(info, a, hit, f); break;
    case PICK_HORIZONTAL_TANGENT:
    case PICK_TANGENT_POINT:
    case PICK_TANGENT_SEGMENT:
        if (const Cpp_TangentLine* t = a.GetTangentLine())
            AddTangentLineInformation(info, kInfoRoot, *t, kind, hit.index);
        told.tangent = true;
        break;
    // The caller has already cleared the page, so a false result here leaves it empty.
    default: return false;
    }
    return true;
}

// The analysis data beyond the selected item, under their own heading.
void DescribeMoreAnalysisData(InfoWindowService& info, const A& a, const Formats& f,
                              const s_AnalysisPageTold& told) {
    const int mode = a.GetMode();
    const InfoItem more = info.AddText(kInfoRoot, "Additional analysis/computation data");
    if (a.IsCircular() && mode == A::kSearchType1) {
        info.AddText(more, "\"Floating\" grid search");
        info.AddReal(more, "Minimum grid spacing: ", a.GetMinimumGridSpacing(), f.coordinate);
        info.AddReal(more, "Limiting depth (y) for bottom of slip surfaces: ",
                     a.GetLowestSlipSurfaceElevation(), f.coordinate);
        double lowest = 0.0;
        // The limit is optional: the value is filled in through the reference and shown only if
        // the call reports that there is one.
        if (a.GetLowestCenter(lowest))
            info.AddReal(more, "Limiting elevation (y) for center of circles: ", lowest,
                         f.coordinate);
        if (a.NoInvertedCircles()) info.AddText(more, "Inverted circels will NOT be allowed");
        if (a.GetRadiusOption() == 1)
            info.AddText(
                more,
                XY("For initial mode of search cirles pass through fixed point at - X: %s, Y: %s",
                   f, a.GetThroughPointX(), a.GetThroughPointY()));
        // Kind 0 and index -1 mean that nothing is selected, so the line is listed without marks.
        // It is skipped if the picked item was this tangent line.
        if (a.GetRadiusOption() == 2 && !told.tangent)
            AddTangentLineInformation(info, more, *a.GetTangentLine(), 0, -1);
        info.AddText(more, a.GetContinueToCritical()
                               ? "Search will be continued after the initial mode completed"
                               : "Search will be terminated after the initial mode completed");
    }
    if (a.IsCircular() && mode == A::kSearchType2) {
        const InfoItem criteria = info.AddText(more, "Criteria for finding critical radius:");
        const auto& list = a.GetRadiusDefinitionList();
        // Definitions are numbered from 1 up to and including the count, and the same number finds
        // the definition and labels it on the page.
        for (int n = 1; n <= list.GetCount(); ++n)
            DescribeRadiusDefinition(info, criteria, *list.GetNth(n), n, 0, -1);
    }
    if (a.IsCircular()) {
        // The subtended angle takes precedence: if both limits are above zero, the arc length is
        // not shown. If neither is, the page says nothing about slice subdivision.
        if (a.GetSubtendedAngle() > 0.0)
            info.AddReal(more, "Subtended angle for slice subdivision (degrees): ",
                         a.GetSubtendedAngleDegrees(), f.angle);
        else if (a.GetMaximumArcLength() > 0.0)
            info.AddReal(more, "Maximum slice arc length for slice subdivision: ",
                         a.GetMaximumArcLength(), f.length);
    } else if (!told.noncircular) {
        // Kind 0 is essential here. A selection kind would make the function clear the window and
        // so wipe the selected item and the data written above.
        AddNoncircularInformation(info, more, a.GetNoncircularPointList(), mode != A::kIndividual,
                                  0, -1);
    }
    // Three stages are tested first, so an analysis that answers yes to both questions is shown as
    // three-stage.
    info.AddText(more, a.IsThreeStage() ? "Three-stage computations"
                       : a.IsTwoStage() ? "Two-stage computations"
                                        : "Conventional, single-stage computations");
    if (!told.crack) a.GetCrack().AddInformation(info, more, 0, nullptr);
    const int procedure = a.GetProcedure();
    // A procedure without a name is left out altogether, together with its details. The side force
    // inclination or f(x) goes below the procedure entry, as it belongs to that procedure alone.
    if (const char* name = A::ProcedureName(procedure)) {
        // The information window names procedure 1 more widely than the listing does.
        if (procedure == A::kBishop) name = "Simplified/modified Bishop";
        const InfoItem item = info.AddText(more, std::string("Procedure of analysis: ") + name);
        if (procedure == A::kCorps)
            info.AddReal(item, "Side for inclination (degrees): ", a.GetCorpsSideForceInclination(),
                         f.angle);
        if (procedure == A::kMorgensternPrice)
            DescribeSideForceFunctions(info, item, a.GetSideForceFunctions());
    }
}

}  // namespace

// The order of steps matters. The window and the formats are checked before the clear, so those
// failures leave the present page untouched. The selected item comes before the additional data
// because it fills the flags they depend on. Without analysis data the page ends after the
// selected item, and the result is still true.
bool DescribeAnalysisSelection(InfoWindowService& info, const A& a, const s_AnalysisHit& hit) {
    if (!info.Exists()) return false;
    const Formats f = MakeFormats();
    if (!f.ok) return false;
    info.Clear();
    s_AnalysisPageTold told;
    if (!DescribeSelectedAnalysisItem(info, a, hit, f, told)) return false;
    if (a.HasData()) DescribeMoreAnalysisData(info, a, f, told);
    return true;
}

// The text is cleared first so that no tip from an earlier call remains. A true result therefore
// does not promise a text: a mode with no wording for the kind, or a point index out of range,
// gives true with an empty string, and callers should test both.
bool AnalysisToolTip(const A& a, const s_AnalysisHit& hit, std::string& text) {
    const int mode = a.GetMode();
    text.clear();
    switch (hit.kind) {
    case PICK_GRID_CORNER:
        if (mode == A::kSearchType2) {
            const s_tagTypePointXY c = a.GetFixedSearchGrid().Corner(hit.number);
            text =
                FormatText("Fixed Grid Corner  No. %1d\nX: %1.3f, Y: %1.3f", hit.number, c.x, c.y);
        }
        return true;
    case PICK_CIRCLE_CENTRE: {
        const Cpp_Circle c = a.InitialCircle();
        if (mode == A::kIndividual)
            text = FormatText(
                "Individual circle analyzed\nX-center: %1.2f\nY-center: %1.2f\nRadius: %1.2f",
                c.CenterX(), c.CenterY(), c.Radius());
        else if (mode == A::kSearchType1)
            text = FormatText(
                "Center of initial grid\nX-center: %1.2f\nY-center: %1.2f\nRadius: %1.2f",
                c.CenterX(), c.CenterY(), c.Radius());
        return true;
    }
    case PICK_NONCIRCULAR_POINT: {
        const auto& p = a.GetNoncircularPointList().Points();
        // The range is checked before the point is read. A stale or negative index gives an empty
        // tip, not a false result, since the kind itself does have tips.
        if (hit.index < 0 || hit.index >= static_cast<int>(p.size())) return true;
        const auto& q = p[hit.index];
        if (mode == A::kIndividual) {
            text = FormatText("Noncircular slip surface\nPoint No. %1d\nX: %1.3f, Y: %1.3f",
                              q.Number(), q.X(), q.Y());
        } else if (mode == A::kSearchType1) {
            text = FormatText("Initial trial slip surface\nPoint No. %1d\nX: %1.3f, Y: %1.3f",
                              q.Number(), q.X(), q.Y());
            // The constraint line is added in search mode only, in the same order of tests as on
            // the information page: fixed, then computed direction, then a given angle.
            if (!q.IsMoveable())
                text += "\nFixed";
            else if (q.IsShiftDirectionComputed())
                text += "\nMoveable - computed";
            else
                text += FormatText("\nMoveable, angle: %1.2f", q.GetShiftAngleDegrees());
        }
        return true;
    }
    case PICK_SLIP_SURFACE_SEGMENT:
        if (a.IsCircular()) {
            const Cpp_Circle c = a.InitialCircle();
            if (mode == A::kIndividual)
                text = FormatText("Circle\nX-center: %1.3f\nY-center: %1.3f\nRadius: %1.3f",
                                  c.CenterX(), c.CenterY(), c.Radius());
            else if (mode == A::kSearchType1)
                text = FormatText(
                    "Initial trial circle\nX-center: %1.3f\nY-center: %1.3f\nRadius: %1.3f",
                    c.CenterX(), c.CenterY(), c.Radius());
        } else {
            const auto& p = a.GetNoncircularPointList().Points();
            // A segment takes the number of its first point. If the index lies outside the list,
            // index + 1 stands in, so index 4 on a surface of 3 points reads as segment 5.
            const int number = hit.index >= 0 && hit.index < static_cast<int>(p.size())
                                   ? p[hit.index].Number()
                                   : hit.index + 1;
            if (mode == A::kIndividual)
                text = FormatText("Noncircular slip surface\nSegment No. %1d\n", number);
            else if (mode == A::kSearchType1)
                text = FormatText("Initial trial slip surface\nSegment No. %1d\n", number);
        }
        return true;
    default: return false;
    }
}
