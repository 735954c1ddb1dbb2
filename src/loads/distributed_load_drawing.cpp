// Distributed loads drawn as scaled stress diagrams filled with arrows, their point symbols and
// coordinate labels, the arrow scale, the hit tests, the tool tip and the information page.

#include "loads/distributed_load_data.h"

#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/geometry.h"
#include "core/preferences.h"
#include "core/units.h"
#include "graphics/graphic_string.h"
#include "graphics/graphics.h"
#include "graphics/point_symbols.h"
#include "graphics/prompts.h"
#include "graphics/vector_arrow.h"
#include "loads/distributed_load_drawing.h"
#include "loads/load_drawing_support.h"
#include "platform/state_reset.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// One stage's appearance. pointColour serves the point symbols, the coordinate labels and the
// normal stress diagram as well; shearColour is used for the shear diagram alone.
struct s_StageLook {
    int symbolStyle;
    s_ColorType pointColour;
    s_ColorType shearColour;
};

// Entry 0 is for stage 1 and entry 1 for stage 2; read it through Look so that the index stays in
// range.
const s_StageLook kLook[2] = {
    {3, s_ColorType(13, 7), s_ColorType(27, 7)},
    {1, s_ColorType(10, 7), s_ColorType(4, 7)},
};
const s_LineWidthType kLineWidth(static_cast<short>(1));
const s_MarkerSizeType kDistributedLoadMarkerSize(static_cast<short>(5));
// Distances on the output, not in world units: the number of arrows on a segment therefore changes
// with the zoom, while the gap between them stays about the same.
constexpr double kHatchSpacingInches = 0.25;
constexpr double kArrowheadInches = 0.15;

// Any stage number other than 2 gets the first look, so a bad number cannot index past the table.
const s_StageLook& Look(int stage) { return kLook[stage == 2 ? 1 : 0]; }

// A reference to the shared scale state, so both stages draw with the same arrow scale and a
// change here is seen wherever that state is used.
loads::s_ArrowScaleState& g_scale = loads::DistributedLoadScale();

// Pick filters per stage: 36 points, 37 segments, 38 normal, 39 shear.
bool g_distributedLoadFilters[2][4] = {{true, true, true, true}, {true, true, true, true}};

// The run's attributes.
struct s_RunState {
    bool set = false;
    platform::Pen pen;
    double spacingInches = kHatchSpacingInches;
};
// One run for the whole program: SetDrawingAttributes fills in the pen and spacing, and the
// drawing functions below read them. Runs therefore cannot be nested; a second call replaces the
// attributes of the first.
s_RunState g_distributedLoadRun;

// End 1 belongs to the segment's first point and end 2 to its second, so the two points and these
// two ends are the corners of the diagram.
struct s_Outer {
    double x1, y1, x2, y2;
};

// The angle ignores the direction of a sloping segment: (0,0) to (1,1) and (1,1) to (0,0) both
// give 45 degrees, so the diagram stays on the upper side however the points are ordered. A
// vertical segment gives +90 degrees, or with signedVertical -90 when it runs downward, which
// moves the diagram to the other side.
double Angle(double x1, double y1, double x2, double y2, bool signedVertical) {
    if (x2 != x1) return std::atan((y2 - y1) / (x2 - x1));
    if (!signedVertical) return std::atan2(1.0, 0.0);
    return std::atan2(y2 - y1, 0.0);
}

// The outer ends of one diagram; false when both end values are 0.
bool OuterLine(const s_DistributedLoadPoint& a, const s_DistributedLoadPoint& b, bool normal,
               bool resultant, bool signedVertical, s_Outer& out) {
    // In the resultant case these magnitudes serve just the test for zero below; the outer ends
    // are then built from the two components.
    double v1, v2;
    if (!normal) {
        v1 = a.shear, v2 = b.shear;
    } else if (!resultant) {
        v1 = a.normal, v2 = b.normal;
    } else {
        v1 = std::hypot(a.normal, a.shear);
        v2 = std::hypot(b.normal, b.shear);
    }
    // Both ends must be exactly 0 to have no diagram. With a single zero end, that outer end falls
    // on the surface and the diagram is a triangle.
    if (v1 == 0.0 && v2 == 0.0) return false;
    const double t = Angle(a.x, a.y, b.x, b.y, signedVertical);
    const double s = std::sin(t), c = std::cos(t);
    // Offsets a point along the segment's normal (-sin t, cos t). On a level segment, t = 0, a
    // scaled value of 2 moves the point from (x, y) to (x, y + 2); a negative value goes below.
    auto outer = [&](const s_DistributedLoadPoint& p, double v, double& x, double& y) {
        // The normal part goes along the normal and the shear part back along the segment. On a
        // level segment, scaled parts 3 and 4 give (x - 4, y + 3), which is 5 from the point.
        if (normal && resultant) {
            const double n = Cpp_DistributedLoadData::ScaleValue(p.normal);
            const double q = Cpp_DistributedLoadData::ScaleValue(p.shear);
            x = p.x - n * s - q * c;
            y = p.y + n * c - q * s;
        } else {
            const double d = Cpp_DistributedLoadData::ScaleValue(v);
            x = p.x - d * s;
            y = p.y + d * c;
        }
    };
    outer(a, v1, out.x1, out.y1);
    outer(b, v2, out.x2, out.y2);
    return true;
}

void DrawHatchAndOutline(const RenderContext& rc, const s_DistributedLoadPoint& a,
                         const s_DistributedLoadPoint& b, const s_Outer& o, bool hatch,
                         bool outline) {
    // A diagram wholly outside the view draws nothing (its outer line is kept for picking).
    const Cpp_Graphics::WorldRect box = rc.ClipBox();
    // The bounding box of all four corners is tested, so a slanted diagram may pass although no
    // part of it shows. The strict comparisons keep a diagram that just touches the edge of the
    // view.
    if (std::max({a.x, b.x, o.x1, o.x2}) < box.xmin ||
        std::min({a.x, b.x, o.x1, o.x2}) > box.xmax ||
        std::max({a.y, b.y, o.y1, o.y2}) < box.ymin || std::min({a.y, b.y, o.y1, o.y2}) > box.ymax)
        return;
    if (hatch) {
        // Arrows at k / n of the segment, k = 0..n. The counts stay doubles (a segment far
        // longer than the view has more arrows than an int holds), and only the arrows that can
        // reach the view are drawn: those whose point on the surface lies within the longest
        // arrow of the clip box. A segment inside the view draws k = 0..n as before.
        constexpr double kMostArrows = 100000.0;
        const double spacing = rc.InchesToPixels(g_distributedLoadRun.spacingInches);
        // Whole pixels, and at least 1, so that the division by h below never sees a spacing
        // rounded down to 0. A quarter inch at 96 pixels per inch gives 24.
        const double pixels = spacing >= 1.0 ? std::floor(std::min(spacing, kMostArrows)) : 1.0;
        const double h = rc.PixelsToWorldLength(pixels);
        const double steps = std::hypot(b.x - a.x, b.y - a.y) / h;
        // At least 2 intervals, hence arrows at both ends and in the middle of even the shortest
        // segment. A segment of 4.3 spacings gets 5 intervals, slightly closer than asked. The
        // limit of 1e15 keeps k a whole number that a double holds exactly, so ++k still advances.
        const double n = steps < 1e15 ? std::max(2.0, std::floor(steps) + 1.0) : 1e15;
        // Arrows change linearly from one end to the other, so none between them is longer than
        // the longer end arrow.
        const double reach =
            std::max(std::hypot(o.x1 - a.x, o.y1 - a.y), std::hypot(o.x2 - b.x, o.y2 - b.y));
        // The part f0..f1 of the segment that lies in the clip box widened by reach. It starts as
        // the whole segment and each of the four edges can only shorten it.
        double f0 = 0.0, f1 = 1.0;
        // Each edge is written as f * d[i] <= q[i], in the order left, right, bottom, top. With x
        // from 0 to 100, a view from 40 to 60 and a reach of 5, the left edge gives f >= 0.35 and
        // the right edge f <= 0.65.
        const double d[4] = {-(b.x - a.x), b.x - a.x, -(b.y - a.y), b.y - a.y};
        const double q[4] = {a.x - (box.xmin - reach), box.xmax + reach - a.x,
                             a.y - (box.ymin - reach), box.ymax + reach - a.y};
        for (int i = 0; i < 4; ++i) {
            // The segment runs parallel to this edge, so f cannot change which side it is on. When
            // it lies outside, f1 = -1 empties the range and no arrow is drawn.
            if (d[i] == 0.0) {
                if (q[i] < 0.0) f1 = -1.0;
            } else if (d[i] < 0.0) {
                // Dividing by a negative d turns the inequality round, so this edge gives a lower
                // limit for f.
                f0 = std::max(f0, q[i] / d[i]);
            } else {
                f1 = std::min(f1, q[i] / d[i]);
            }
        }
        // Rounding inward keeps the arrows at their fixed places k / n while the view scrolls.
        // With f from 0.35 to 0.65 and n = 10, arrows 4, 5 and 6 are drawn.
        const double k0 = std::ceil(f0 * n), k1 = std::floor(f1 * n);
        // The second condition bounds the work when very many arrows fall in view; an empty range,
        // k0 above k1, skips the loop.
        for (double k = k0; k <= k1 && k - k0 <= kMostArrows; ++k) {
            const double f = k / n;
            // The same fraction f is used on the surface and on the outer line, so the arrow joins
            // matching points and the lengths grade evenly between the end values.
            Cpp_Vector arrow(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), o.x1 + f * (o.x2 - o.x1),
                             o.y1 + f * (o.y2 - o.y1));
            arrow.Draw(rc);
        }
    }
    if (outline) {
        // The pen is selected inside a saved device context state, so the outline's pen does not
        // stay selected for later drawing.
        platform::ScopedDcState state(rc.Dc());
        rc.Dc().SetPen(g_distributedLoadRun.pen);
        // Corner order is first point, second point, second outer end, first outer end and back.
        // Swapping the two outer ends would make the sides cross.
        loads::DrawWorldPolyline(rc, {a.x, b.x, o.x2, o.x1, a.x}, {a.y, b.y, o.y2, o.y1, a.y});
    }
}

void ResetDistributedLoadPickFilters() {
    for (auto& stage : g_distributedLoadFilters)
        for (bool& filter : stage) filter = true;
}
// A static object, so the filter reset is tied to the Loads phase without a call from elsewhere.
// The reset covers the pick filters, not the run's pen or the arrow scale.
const platform::StateReset g_distributedLoadDrawingReset(platform::ResetPhase::Loads,
                                                         &ResetDistributedLoadPickFilters);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Attributes

bool Cpp_DistributedLoadPoint::SetDrawingAttributes(const RenderContext& rc,
                                                    const s_LineWidthType& width,
                                                    const s_ColorType& colour,
                                                    double arrowheadInches, double spacingInches,
                                                    bool /*normal*/, bool /*resultant*/) {
    // A line width that comes to less than one device pixel is raised to 1. The same width goes to
    // the outline pen and to the arrows, so they match.
    const int w = std::max(1, width.DeviceWidth(rc.Dc()));
    g_distributedLoadRun.pen = {platform::PenStyle::Solid, w, colour.RGBColor()};
    g_distributedLoadRun.spacingInches = spacingInches;
    Cpp_Vector::SetDrawingAttributes(rc, arrowheadInches, 0, true, true, w, w, 0, colour,
                                     "Distributed_Loads");
    g_distributedLoadRun.set = true;
    return true;
}

// Ends what SetDrawingAttributes started and must follow it on the error paths too, which is why
// the callers below release in their catch blocks. The pen and spacing keep their last values.
void Cpp_DistributedLoadPoint::ReleaseDrawingAttributes() {
    Cpp_Vector::DeleteDrawingObjects();
    g_distributedLoadRun.set = false;
}

bool Cpp_DistributedLoadData::PrepareDiagramAttributes(const RenderContext& rc, bool background,
                                                       bool normal) const {
    const s_StageLook& look = Look(stage_);
    s_ColorType colour = normal ? look.pointColour : look.shearColour;
    // Drawing over an existing diagram in the background colour wipes it out, so erasing takes the
    // same path as drawing.
    if (background) colour = s_ColorType::FromRGB(rc.Dc().GetBkColor());
    return Cpp_DistributedLoadPoint::SetDrawingAttributes(rc, kLineWidth, colour, kArrowheadInches,
                                                          kHatchSpacingInches, normal, false);
}

// ---------------------------------------------------------------------------------------------
// Diagrams

bool DrawDistributedLoadSegment(const RenderContext& rc, double x1, double y1, double normal1,
                                double shear1, double x2, double y2, double normal2, double shear2,
                                bool normal, bool resultant, bool hatch, bool outline,
                                s_tagTypePointXY* normalLine, s_tagTypePointXY* shearLine) {
    const s_DistributedLoadPoint a{x1, y1, normal1, shear1}, b{x2, y2, normal2, shear2};
    s_Outer o{};
    // signedVertical is false here, so a positive value on a vertical segment is drawn to its left
    // whether the points run up or down.
    if (!OuterLine(a, b, normal, resultant, false, o)) {
        // Without a diagram the tools still need something to show, so the bare segment is drawn
        // with the run's pen. The caller's line arrays are left as they were.
        platform::ScopedDcState state(rc.Dc());
        rc.Dc().SetPen(g_distributedLoadRun.pen);
        loads::DrawWorldPolyline(rc, {x1, x2}, {y1, y2});
        return true;
    }
    // The resultant diagram is also reported through normalLine, since it is drawn with the normal
    // flag set. A null array means that the caller does not want the line.
    s_tagTypePointXY* line = normal ? normalLine : shearLine;
    if (line) {
        line[0] = {o.x1, o.y1};
        line[1] = {o.x2, o.y2};
    }
    DrawHatchAndOutline(rc, a, b, o, hatch, outline);
    return true;
}

// Draws the diagram between this point and the next, and stores its outer line in this point,
// where DistanceToDiagramLine and DrawHighlighted look it up. The attributes must be set
// beforehand.
bool Cpp_DistributedLoadPoint::DrawSegment(const RenderContext& rc, bool normal, bool resultant,
                                           bool hatch, bool outline) {
    const Cpp_DistributedLoadPoint* next = NextPoint();
    // The last point has no segment of its own; callers stop before it.
    if (!next) throw Exc_NotAValidSegment();
    const s_DistributedLoadPoint a = GetPointRecord(), b = next->GetPointRecord();
    s_Outer o{};
    // signedVertical is true here, so a positive value on a vertical segment lies to the left when
    // the points run up and to the right when they run down.
    if (!OuterLine(a, b, normal, resultant, true, o)) return true;
    s_tagTypePointXY* line = normal ? normalDiagram : shearDiagram;
    // Stored before the view test in DrawHatchAndOutline, so that the line is known even when the
    // diagram is out of view.
    line[0] = {o.x1, o.y1};
    line[1] = {o.x2, o.y2};
    DrawHatchAndOutline(rc, a, b, o, hatch, outline);
    return true;
}

bool Cpp_DistributedLoadData::DrawSegmentDiagram(const RenderContext& rc,
                                                 const s_DistributedLoadPoint& a,
                                                 const s_DistributedLoadPoint& b, int stage,
                                                 bool normal, bool resultant, bool colour) {
    bool ok = false;
    try {
        const s_StageLook& look = Look(stage);
        // Without colour the diagram is painted in the background colour, which erases one drawn
        // earlier with the same values.
        const s_ColorType c = !colour  ? s_ColorType::FromRGB(rc.Dc().GetBkColor())
                              : normal ? look.pointColour
                                       : look.shearColour;
        if (Cpp_DistributedLoadPoint::SetDrawingAttributes(
                rc, kLineWidth, c, kArrowheadInches, kHatchSpacingInches, normal, resultant)) {
            // The null arrays mean that this drawing does not change the outer lines stored for
            // picking.
            ok = DrawDistributedLoadSegment(rc, a.x, a.y, a.normal, a.shear, b.x, b.y, b.normal,
                                            b.shear, normal, resultant, true, true, nullptr,
                                            nullptr);
            Cpp_DistributedLoadPoint::ReleaseDrawingAttributes();
        }
    } catch (...) {
        // The attributes are released before the exception goes on, so the arrow's drawing objects
        // do not outlive the failed drawing.
        Cpp_DistributedLoadPoint::ReleaseDrawingAttributes();
        throw;
    }
    return ok;
}

bool Cpp_DistributedLoadData::DrawDiagrams(const RenderContext& rc, bool showNormal,
                                           bool showShear) {
    if (!first_ || !loads::DrawsOn(rc)) return true;
    if (!showNormal && !showShear) return true;
    // Both flags together give one resultant diagram in the normal colour, not two overlaid
    // diagrams. Shear by itself leaves normal false and uses the shear colour.
    const bool normal = showNormal;
    const bool resultant = showNormal && showShear;
    if (!PrepareDiagramAttributes(rc, false, normal)) return false;
    try {
        // Each point is paired with its successor, so n points give n - 1 segments and a single
        // point gives none.
        for (Cpp_DistributedLoadPoint* p = first_; p && p->NextPoint(); p = p->NextPoint()) {
            const Cpp_DistributedLoadPoint* q = p->NextPoint();
            // Two points at the same place have no direction to set a diagram off from. They can
            // stand for a step in the stress.
            if (p->X() == q->X() && p->Y() == q->Y()) continue;
            p->DrawSegment(rc, normal, resultant, true, true);
        }
    } catch (...) {
        Cpp_DistributedLoadPoint::ReleaseDrawingAttributes();
        throw;
    }
    Cpp_DistributedLoadPoint::ReleaseDrawingAttributes();
    return true;
}

bool Cpp_DistributedLoadData::DrawPointSymbols(const RenderContext& rc) const {
    if (!loads::DrawsOn(rc) || !first_) return true;
    const s_StageLook& look = Look(stage_);
    s_SymbolAttributesType a;
    a.markerSize = kDistributedLoadMarkerSize;
    a.penWidth = kLineWidth;
    a.style = look.symbolStyle;
    a.colour = look.pointColour;
    // Each stage draws its points on its own layer.
    a.layerName = stage_ == 2 ? "Distributed_Load_Points_2" : "Distributed_Load_Points_1";
    if (!SetupPointPensOnBackground(rc, a)) return false;
    // The coordinates are collected first so that the symbols go out in one call with the pens set
    // up once.
    std::vector<double> xs, ys;
    xs.reserve(count_);
    ys.reserve(count_);
    for (const Cpp_DistributedLoadPoint* p = first_; p; p = p->NextPoint()) {
        xs.push_back(p->X());
        ys.push_back(p->Y());
    }
    DrawSymbols(rc, xs.data(), ys.data(), static_cast<int>(xs.size()));
    DeletePointPens();
    return true;
}

bool Cpp_DistributedLoadData::DrawPointLabels(const RenderContext& rc) const {
    if (!loads::DrawsOn(rc) || !first_) return true;
    // The transparent background mode set next is confined to this function by the saved state.
    platform::ScopedDcState state(rc.Dc());
    rc.Dc().SetBkMode(platform::BackgroundMode::Transparent);
    Cpp_GraphicString::SetDrawingAttributes(rc, s_FontType("Arial", 8), 9, 2, 1, 0, false,
                                            Look(stage_).pointColour,
                                            "Distributed_Load_Coordinates");
    const Cpp_Graphics::WorldRect box = rc.ClipBox();
    for (const Cpp_DistributedLoadPoint* p = first_; p; p = p->NextPoint()) {
        // The test is on the point and not on its text: a label whose point lies just outside the
        // view is left out. Points exactly on the edge are kept.
        if (p->X() < box.xmin || p->X() > box.xmax || p->Y() < box.ymin || p->Y() > box.ymax)
            continue;
        DrawCoordinateLabel(rc, p->X(), p->Y(), 2, true);
    }
    Cpp_GraphicString::ReleaseDrawingAttributes();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Picking and highlighting

double Cpp_DistributedLoadPoint::DistanceToDiagramLine(double x, double y, bool normal) const {
    // Measures to the outer line stored by the last DrawSegment, so the result follows the scale
    // and flags of that drawing and not the current stresses.
    const s_tagTypePointXY* line = normal ? normalDiagram : shearDiagram;
    return PointSegmentDistanceCoords(x, y, line[0].x, line[0].y, line[1].x, line[1].y);
}

// Marks the two ends of the stored outer line, not the points on the surface.
void Cpp_DistributedLoadPoint::DrawHighlighted(const RenderContext& rc, bool normal) const {
    const s_tagTypePointXY* line = normal ? normalDiagram : shearDiagram;
    DrawPointMark(rc, line[0].x, line[0].y);
    DrawPointMark(rc, line[1].x, line[1].y);
}

namespace {

// Returns the first point of the accepted segment, or null when none lies within the tolerance.
// The distance function decides what is measured, so the surface and the diagram lines share one
// loop.
template <typename Distance>
Cpp_DistributedLoadPoint* HitTestSegments(Cpp_DistributedLoadPoint* first, s_PickType& pick,
                                          Distance distance) {
    Cpp_DistributedLoadPoint* best = nullptr;
    int number = 0;
    for (Cpp_DistributedLoadPoint* p = first; p && p->NextPoint(); p = p->NextPoint()) {
        // Counted before the coincident pairs are skipped, so the number stays the segment's
        // position in the list.
        ++number;
        const Cpp_DistributedLoadPoint* q = p->NextPoint();
        if (p->X() == q->X() && p->Y() == q->Y()) continue;
        const double d = distance(*p, *q);
        // Written as a negation so that a distance that is not a number is rejected too.
        if (!(d < pick.tolerance)) continue;
        if (AcceptNearerSegment(pick, d, number)) best = p;
    }
    return best;
}

}  // namespace

Cpp_DistributedLoadPoint* Cpp_DistributedLoadData::HitTestSegment(s_PickType& pick) const {
    // Measures to the segment on the surface, from the coordinates of its two points; no diagram
    // needs to have been drawn.
    return HitTestSegments(
        first_, pick, [&](const Cpp_DistributedLoadPoint& p, const Cpp_DistributedLoadPoint& q) {
            return PointSegmentDistanceCoords(pick.x, pick.y, p.X(), p.Y(), q.X(), q.Y());
        });
}

Cpp_DistributedLoadPoint* Cpp_DistributedLoadData::HitTestDiagramLine(s_PickType& pick,
                                                                      bool normal) const {
    // The outer line is kept in the segment's first point, so the second one is not needed.
    return HitTestSegments(first_, pick,
                           [&](const Cpp_DistributedLoadPoint& p, const Cpp_DistributedLoadPoint&) {
                               return p.DistanceToDiagramLine(pick.x, pick.y, normal);
                           });
}

// Points, column 0. The comparison gives row 1 for stage 2 and row 0 for any other number.
bool Cpp_DistributedLoadData::GetSelectionFilterA(int stage) {
    return g_distributedLoadFilters[stage == 2][0];
}
// Segments, column 1. The letters do not follow the columns: A, D, B and C read columns 0, 1, 2
// and 3.
bool Cpp_DistributedLoadData::GetSelectionFilterD(int stage) {
    return g_distributedLoadFilters[stage == 2][1];
}
// Normal stress diagram, column 2.
bool Cpp_DistributedLoadData::GetSelectionFilterB(int stage) {
    return g_distributedLoadFilters[stage == 2][2];
}
// Shear stress diagram, column 3.
bool Cpp_DistributedLoadData::GetSelectionFilterC(int stage) {
    return g_distributedLoadFilters[stage == 2][3];
}

void Cpp_DistributedLoadData::SetSelectionFilters(int stage, bool points, bool segments,
                                                  bool normal, bool shear) {
    bool* f = g_distributedLoadFilters[stage == 2];
    f[0] = points, f[1] = segments, f[2] = normal, f[3] = shear;
}

// ---------------------------------------------------------------------------------------------
// Scale

void Cpp_DistributedLoadData::SetLargestValue(double value) { g_scale.SetLargest(value); }
// 0 means that no largest value has been set.
double Cpp_DistributedLoadData::LargestValue() {
    return g_scale.largestSet ? g_scale.largest : 0.0;
}

bool Cpp_DistributedLoadData::ComputeLoadScale(const Cpp_Graphics::ViewMapping& mapping,
                                               int unitSystem) {
    g_scale.Compute(mapping, unitSystem);
    return true;
}

// Turns a stress into the distance that OuterLine sets off from the surface, so the scale has to
// be computed before diagrams are drawn.
double Cpp_DistributedLoadData::ScaleValue(double stress) { return g_scale.Apply(stress); }

bool Cpp_DistributedLoadData::ScaleNeedsLargestValue(int unitSystem) {
    return g_scale.NeedsLargest(unitSystem);
}

bool Cpp_DistributedLoadData::EnsureLoadScale() {
    const int units = GetUnitSystem();
    // The user is asked only when the scale depends on a largest value and no positive one is
    // known; the negated comparison also catches a value that is not a number.
    if (ScaleNeedsLargestValue(units) && (!g_scale.largestSet || !(g_scale.largest > 0))) {
        // The starting value for the request. On cancel the function ends here and neither the
        // largest value nor the scale is changed.
        double value = 1000.0;
        if (!Cpp_Graphics::GetLargestValueForScaling(2, value)) return false;
        SetLargestValue(value);
    }
    ComputeLoadScale(units);
    return true;
}

void Cpp_DistributedLoadData::SaveLoadScale() { g_scale.Save(); }
void Cpp_DistributedLoadData::RestoreLoadScale() { g_scale.Restore(); }

bool Cpp_DistributedLoadData::ScaleDialog() {
    return loads::EditScaleRecord(2, "Distributed Load Scale", g_scale.Record(GetUnitSystem()));
}

void Cpp_DistributedLoadData::ReadWriteProfileSettings(Cpp_DistributedLoadData* stage1,
                                                       Cpp_DistributedLoadData* stage2, bool read) {
    const std::string section = "DISTRIBUTED LOAD";
    Cpp_DistributedLoadData* data[2] = {stage1, stage2};
    for (int s = 1; s <= 2; ++s) {
        bool points, normal, shear;
        // Reading and writing both start from the current defaults. When writing, a stage with a
        // data set replaces them by its own flags, and a null data set leaves the defaults to be
        // written.
        GetDefaultDisplayFlags(s, points, normal, shear);
        Cpp_DistributedLoadData* d = data[s - 1];
        if (d && !read) {
            points = d->showPoints, normal = d->showNormalStress, shear = d->showShearStress;
        }
        const std::string n = std::to_string(s);
        loads::ExchangeFlag(section, "Display Points " + n, points, read);
        loads::ExchangeFlag(section, "Display Normal Stress " + n, normal, read);
        loads::ExchangeFlag(section, "Display Shear Stress " + n, shear, read);
        // Flags that were read become the defaults for the stage; the two data sets passed in are
        // not changed.
        if (read) SetDefaultDisplayFlags(s, points, normal, shear);
    }
    // The scale is kept once for each unit system and not for each stage, so these three records
    // stand outside the loop.
    loads::ExchangeRecord(section, "Distributed Load English Scale", g_scale.records[0], read);
    loads::ExchangeRecord(section, "Distributed Load SI Scale", g_scale.records[1], read);
    loads::ExchangeRecord(section, "Distributed Load Other Scale", g_scale.records[2], read);
}

// ---------------------------------------------------------------------------------------------
// Tool tip and information

std::string Cpp_DistributedLoadData::ShowValuesToolTip(double x, double y, double normal,
                                                       double shear) {
    const std::string c = loads::FixedFormat(Cpp_KlivenSettings::CoordinateDecimals(), "%1.2f");
    const std::string s = loads::FixedFormat(Cpp_KlivenSettings::StressDecimals(), "%1.0f");
    std::string text = loads::FillTemplate(
        "X: %s  Y: %s\nNormal: %s\nShear: %s",
        {ShownNumber(c, x), ShownNumber(c, y), ShownNumber(s, normal), ShownNumber(s, shear)});
    SetToolTipText(text);
    return text;
}

std::array<s_tagTypePointXY, 4>
Cpp_DistributedLoadData::DiagramOutline(const s_DistributedLoadPoint& a,
                                        const s_DistributedLoadPoint& b) {
    // Starts with the outer ends on the surface. When both normal stresses are 0, OuterLine leaves
    // them there and the outline folds flat onto the segment.
    s_Outer o{a.x, a.y, b.x, b.y};
    OuterLine(a, b, true, false, false, o);
    return {{{a.x, a.y}, {b.x, b.y}, {o.x2, o.y2}, {o.x1, o.y1}}};
}

void Cpp_DistributedLoadData::DrawPointSymbol(const RenderContext& rc, double x, double y,
                                              int stage, bool erase) {
    const s_StageLook& look = Look(stage);
    if (erase)
        EraseSymbol(rc, x, y, kLineWidth, kDistributedLoadMarkerSize, look.symbolStyle);
    else
        DrawWithAttributes(rc, x, y, kLineWidth, look.pointColour, kDistributedLoadMarkerSize,
                           look.symbolStyle);
}

bool Cpp_DistributedLoadData::AddInformation(platform::InfoWindowService& info, int kind,
                                             const Cpp_DistributedLoadPoint* item,
                                             bool multiStage) const {
    // A closed window is no error, so there is nothing to do; a missing item is one.
    if (!info.Exists()) return true;
    if (!item) return false;
    info.Clear();
    const std::string c = loads::FixedFormat(Cpp_KlivenSettings::CoordinateDecimals(), "%1.2f");
    const std::string s = loads::FixedFormat(Cpp_KlivenSettings::StressDecimals(), "%1.2f");
    auto X = [&](double v) { return ShownNumber(c, v); };
    auto S = [&](double v) { return ShownNumber(s, v); };
    auto stageText = [&](const char* plain, const char* staged) {
        return multiStage ? FormatText(staged, stage_) : std::string(plain);
    };
    const Cpp_DistributedLoadPoint* second = nullptr;
    // Kind 36 is a point, as in the pick filters. Any other kind is shown as the segment that
    // starts at item.
    if (kind == 36) {
        info.AddText(platform::kInfoRoot,
                     stageText("Distributed load point selected",
                               "Distributed load point selected (Stage %1d data)"));
        info.AddText(platform::kInfoRoot,
                     loads::FillTemplate("X: %s , Y: %s", {X(item->X()), X(item->Y())}));
        info.AddText(platform::kInfoRoot,
                     loads::FillTemplate("Normal stress: %s, Shear stress: %s",
                                         {S(item->normalStress), S(item->shearStress)}));
    } else {
        second = item->NextPoint();
        info.AddText(platform::kInfoRoot,
                     stageText("Distributed load segment selected",
                               "Distributed load segment selected (Stage %1d data)"));
        const char* rows[2] = {"First point - X: %s , Y: %s, Normal stress: %s, Shear stress: %s",
                               "Second point - X: %s , Y: %s, Normal stress: %s, Shear stress: %s"};
        const Cpp_DistributedLoadPoint* ends[2] = {item, second};
        for (int i = 0; i < 2; ++i) {
            // item can be the last point of the list, in which case there is no second end to
            // show.
            if (!ends[i]) continue;
            info.AddText(
                platform::kInfoRoot,
                loads::FillTemplate(rows[i], {X(ends[i]->X()), X(ends[i]->Y()),
                                              S(ends[i]->normalStress), S(ends[i]->shearStress)}));
        }
    }
    const platform::InfoItem parent = info.AddText(platform::kInfoRoot, "Distributed load points:");
    for (const Cpp_DistributedLoadPoint* p = first_; p; p = p->NextPoint()) {
        const char* mark = "";
        // Points are compared by address, so of two points with equal coordinates only the chosen
        // one is marked.
        if (kind == 36 && p == item) mark = " - Selected point";
        if (kind != 36 && p == item) mark = " - First point selected";
        if (kind != 36 && second && p == second) mark = " - Second point selected";
        info.AddText(parent,
                     loads::FillTemplate(
                         "X: %s , Y: %s, Normal stress: %s, Shear stress: %s %s",
                         {X(p->X()), X(p->Y()), S(p->normalStress), S(p->shearStress), mark}));
    }
    return true;
}
