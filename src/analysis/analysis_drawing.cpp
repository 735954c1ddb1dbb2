/*
 * Turns the analysis data into line, arc, arrow and symbol calls on a render context. The
 * functions that take the analysis data first test that there is data, that the slip surface has
 * the matching shape and that the mode fits, and return false when the item does not apply; the
 * lower-level ones take one grid, line, definition or surface. Coordinates are world coordinates,
 * except for ticks, triangles and highlight fills, which are converted to pixels. Pens and arrow
 * attributes are shared drawing state: they are set up, used and deleted before the next item sets
 * its own. Erasing repeats the same drawing in the background colour.
 */
#include "analysis/analysis_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_drawing_attributes.h"
#include "graphics/fill_patterns.h"
#include "graphics/graphics.h"
#include "graphics/render_context.h"
#include "graphics/vector_arrow.h"
#include "graphics/xor_rectangle.h"

namespace {

using A = Cpp_AnalysisComputationData;

// DXF output counts as drawable here, while the parts sized in pixels (the ticks of a line grid
// and the shift markers) ask for ScreenOrPrinter() alone.
bool Drawable(const RenderContext& rc) {
    return rc.ScreenOrPrinter() || rc.OutputMode() == Cpp_Graphics::kOutputDxf;
}

// The erasing colour is read from the device context at each call, so it follows the current
// background. Painting with it also covers whatever else lies under the item's lines.
s_ColorType Background(const RenderContext& rc) {
    platform::DeviceContext* dc = &rc.Dc();
    return s_ColorType::FromRGB(dc ? dc->GetBkColor() : 0xFFFFFF);
}

// Draws a segment list with the pen of the attributes; false when the pen cannot be made.
bool DrawSegments(const RenderContext& rc, const s_LinePenType& pen,
                  const std::vector<std::pair<s_tagTypePointXY, s_tagTypePointXY>>& segments) {
    // The pen functions pass no handle, so the pen is state shared with the line drawing module.
    // It has to be deleted on the normal path and on an exception alike, or it would outlive this
    // call.
    if (!CreateLinePen(rc, pen)) return false;
    try {
        // Each pair is a polyline of its own, so separate segments are not joined to each other.
        // An empty list draws nothing and still gives true.
        for (const auto& [p, q] : segments) DrawPolyline(rc, {p.x, q.x}, {p.y, q.y});
    } catch (...) {
        DeletePenObject();
        throw;
    }
    DeletePenObject();
    return true;
}

// When the pens cannot be set up, no symbol is drawn and the caller is not told; the callers
// return true all the same.
void DrawSymbolsAt(const RenderContext& rc, const s_SymbolAttributesType& attributes,
                   const std::vector<s_tagTypePointXY>& points) {
    if (!SetupPointPensOnBackground(rc, attributes)) return;
    for (const auto& p : points) DrawSymbol(rc, p.x, p.y);
    DeletePointPens();
}

// The radius arrow: from the centre straight down to the circle.
void DrawRadiusArrow(const RenderContext& rc, double x, double y, double radius,
                     const s_ColorType& colour) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return;
    const int w = analysis_look::RadiusLineWidth().DeviceWidth(rc.Dc());
    // The vector attributes are set for the class, not for one arrow, so they must be set before
    // Draw() and deleted after it. The first point of a vector is its head: centre (10, 50) and
    // radius 20 give an arrow from (10, 50) down to (10, 30).
    Cpp_Vector::SetDrawingAttributes(rc, 0.2, 0, true, true, w, w, 0, colour,
                                     analysis_look::RadiusLayer());
    Cpp_Vector(x, y - radius, x, y).Draw(rc);
    Cpp_Vector::DeleteDrawingObjects();
}

// Keeps the order of the surface's points, which the polyline in DrawSlipSurface depends on, and
// drops their shift data.
std::vector<s_tagTypePointXY> SurfacePoints(const Cpp_NoncircularShearSurface& s) {
    std::vector<s_tagTypePointXY> out;
    for (const auto& p : s.Points()) out.push_back(p.XY());
    return out;
}

}  // namespace

bool EndPointsOnCircle(const Cpp_Circle& c, const s_tagTypePointXY& first,
                       const s_tagTypePointXY& second) {
    const double r = c.Radius();
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones; the distance test below treats NaN the same way.
    if (!(r > 0.0)) return false;
    // The tolerance grows with the circle: a radius of 50 allows a distance error of 0.000005.
    const double tolerance = 1e-7 * r;
    for (const auto& p : {first, second})
        if (!(std::fabs(std::hypot(p.x - c.CenterX(), p.y - c.CenterY()) - r) <= tolerance))
            return false;
    return true;
}

bool DrawSlipSurfacePoints(const RenderContext& rc, const A& a, bool normal) {
    if (!a.HasData() || a.IsCircular() || !Drawable(rc)) return false;
    s_SymbolAttributesType s = analysis_look::SlipSurfacePointSymbol();
    // Only the colour changes. Size and style stay the same, so the background symbol covers the
    // one drawn before.
    if (!normal) s.colour = Background(rc);
    DrawSymbolsAt(rc, s, SurfacePoints(a.GetNoncircularPointList()));
    return true;
}

// A circular surface is drawn as an arc with the circle class's own pen, a noncircular one as a
// single polyline with the line pen. Each branch checks its geometry before making a pen, so an
// early return leaves nothing to delete.
bool DrawSlipSurface(const RenderContext& rc, const A& a, bool normal) {
    if (!a.HasData() || !Drawable(rc)) return false;
    s_LinePenType pen = analysis_look::SlipSurfaceLinePen();
    if (!normal) pen.colour = Background(rc);
    if (a.IsCircular()) {
        const Cpp_Circle circle = a.InitialCircle();
        if (!(circle.Radius() > 0.0)) return false;
        if (!Cpp_Circle::CreateArcPen(rc, pen.width, pen.style, pen.colour, pen.layerName))
            return false;
        // Equal start and end points stand for a full turn. With centre (100, 80) and radius 30
        // both become (130, 80).
        s_tagTypePointXY first, second;
        const bool set = a.GetToolRadiusDefinition(first, second);
        if (!set || !EndPointsOnCircle(circle, first, second)) {
            // No end points of this circle: the whole circle, from and to one radial.
            first = second = {circle.CenterX() + circle.Radius(), circle.CenterY()};
        }
        // The arc pen is shared state like the line pen, so it is deleted before the exception
        // goes on to the caller.
        try {
            circle.DrawArc(rc, first, second);
        } catch (...) {
            Cpp_Circle::DeleteArcPen();
            throw;
        }
        Cpp_Circle::DeleteArcPen();
        return true;
    }
    // One point makes no line, so fewer than two points give false; DrawSlipSurfacePoints can
    // still show a single point.
    const auto points = SurfacePoints(a.GetNoncircularPointList());
    if (points.size() < 2) return false;
    if (!CreateLinePen(rc, pen)) return false;
    std::vector<double> xs, ys;
    for (const auto& p : points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    try {
        DrawPolyline(rc, xs, ys);
    } catch (...) {
        DeletePenObject();
        throw;
    }
    DeletePenObject();
    return true;
}

bool DrawNoncircularSearchPoints(const RenderContext& rc, const A& a, bool normal) {
    if (!a.HasData() || a.IsCircular() || a.GetMode() != A::kSearchType1 || !Drawable(rc))
        return false;
    return DrawShiftMarkers(rc, a.GetNoncircularPointList(), analysis_look::SearchPointWidth(),
                            analysis_look::SearchPointColour(), normal);
}

// In circle list mode each circle gets its own radius lines and the small symbol, and an empty
// list still gives true. In the other modes the one trial circle gets the large symbol, with
// radius lines only while its end points are valid.
bool DrawCenter(const RenderContext& rc, const A& a) {
    if (!a.HasData() || !a.IsCircular() || !Drawable(rc)) return false;
    auto drawOne = [&rc](const Cpp_Circle& c, const s_tagTypePointXY& first,
                         const s_tagTypePointXY& second, bool lines, bool single) {
        // The lines go first so that the centre symbol lies on top of their common end.
        if (lines && analysis_look::RadiusLinesShown())
            DrawSegments(rc, analysis_look::CentreLinePen(),
                         {{c.Center(), first}, {c.Center(), second}});
        const s_SymbolAttributesType s = analysis_look::CentreSymbol(single);
        // A style of 0 means no symbol.
        if (s.style != 0) DrawSymbolsAt(rc, s, {c.Center()});
    };
    if (a.GetMode() == A::kCentreList) {
        for (const Cpp_Circle& c : a.GetCenterPointList()) {
            s_tagTypePointXY first, second;
            // A listed circle supplies its own end points, so the EndPointsOnCircle test used for
            // the single trial circle is not applied here.
            c.GetEndPoints(first, second);
            drawOne(c, first, second, true, false);
        }
        return true;
    }
    const Cpp_Circle circle = a.InitialCircle();
    if (!(circle.Radius() > 0.0)) return false;
    s_tagTypePointXY first, second;
    // End points left from another circle would send the radius lines to places off this one, so
    // in that case only the centre symbol is drawn.
    const bool lines =
        a.GetToolRadiusDefinition(first, second) && EndPointsOnCircle(circle, first, second);
    drawOne(circle, first, second, lines, true);
    return true;
}

// The fixed grid mode has a whole list of radius definitions; the individual and floating search
// modes have one radius item, chosen by the radius option: 0 the radius arrow, 1 the point the
// circle passes through, 2 the tangent line.
bool DrawRadiusItems(const RenderContext& rc, const A& a, bool normal) {
    if (!a.HasData() || !a.IsCircular() || !Drawable(rc)) return false;
    const int mode = a.GetMode();
    if (mode == A::kSearchType2) {
        const Cpp_FixedSearchGrid& grid = a.GetFixedSearchGrid();
        const s_tagTypePointXY c = grid.Center();
        // The last argument says whether the grid's centre may be used. When Compare() is true the
        // arrows of given radii are left out, while fixed points and tangent lines are still
        // drawn.
        return DrawRadiusDefinitions(rc, a.GetRadiusDefinitionList(), c.x, c.y, !grid.Compare());
    }
    if (mode != A::kIndividual && mode != A::kSearchType1) return false;
    switch (a.GetRadiusOption()) {
    case 0: {
        if (!(a.GetRadius() > 0.0)) return false;  // no trial circle yet
        const s_tagTypePointXY c = a.InitialCenter();
        DrawRadiusArrow(rc, c.x, c.y, a.GetRadius(),
                        normal ? analysis_look::RadiusColour() : Background(rc));
        return true;
    }
    case 1: {
        s_SymbolAttributesType s = analysis_look::RadiusPointSymbol();
        if (!normal) s.colour = Background(rc);
        DrawSymbolsAt(rc, s, {{a.GetThroughPointX(), a.GetThroughPointY()}});
        return true;
    }
    // Option 2 relies on a tangent line being present, because the pointer is dereferenced
    // directly.
    case 2: return DrawTangentLineStandard(rc, *a.GetTangentLine(), normal);
    default: return false;
    }
}

bool DrawSearchGrid(const RenderContext& rc, const A& a) {
    if (!a.HasData() || !a.IsCircular() || !Drawable(rc)) return false;
    const int mode = a.GetMode();
    if (mode == A::kSearchType2)
        return DrawFixedSearchGrid(rc, a.GetFixedSearchGrid(), analysis_look::FixedSearchGridPen());
    if (mode != A::kSearchType1 && mode != A::kSearch6) return false;
    const double g = a.GetMinimumGridSpacing();
    const double S = a.GetAccuracyMarkSize();
    const s_tagTypePointXY c = a.GetStartCenter();
    std::vector<std::pair<s_tagTypePointXY, s_tagTypePointXY>> segments;
    // Draws two concentric squares, each with its middle lines, so 2 x 6 = 12 segments. For centre
    // (50, 60) and h = 2 the horizontals lie at y = 58, 60 and 62 from x = 48 to 52, and the
    // verticals at x = 48, 50 and 52 from y = 62 to 58.
    for (double h : {S, g}) {
        for (double dy : {-h, 0.0, h})
            segments.push_back({{c.x - h, c.y + dy}, {c.x + h, c.y + dy}});
        for (double dx : {-h, 0.0, h})
            segments.push_back({{c.x + dx, c.y + h}, {c.x + dx, c.y - h}});
    }
    return DrawSegments(rc, analysis_look::SearchGridPen(), segments);
}

bool DrawFixedSearchGrid(const RenderContext& rc, const Cpp_FixedSearchGrid& grid,
                         const s_LinePenType& pen) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return false;
    std::vector<std::pair<s_tagTypePointXY, s_tagTypePointXY>> segments;
    const int across = grid.PointsAcross();
    if (grid.IsLine()) {
        const s_tagTypePointXY c1 = grid.Corner(1), c2 = grid.Corner(2);
        if (!DrawSegments(rc, pen, {{c1, c2}})) return false;
        // Returning here for fewer than two positions also protects the division by across - 1
        // below. The ticks have a size in pixels, so other outputs keep the bare line.
        if (across < 2 || !rc.ScreenOrPrinter()) return true;
        // The angle of the line turned a quarter clockwise. A line from (0, 0) to (10, 0) gives
        // -90 degrees, so tx = 0 and ty = -4, a vertical tick of 8 pixels. The casts cut towards
        // zero: a line at 45 degrees gives 2 and -2, not 2.83.
        const double a = std::atan2(-(c2.x - c1.x), c2.y - c1.y);
        const int tx = static_cast<int>(4.0 * std::cos(a));
        const int ty = static_cast<int>(4.0 * std::sin(a));
        platform::ScopedDcState state(*dc);
        // DrawSegments has already deleted the line pen, so the ticks need a pen of their own with
        // the same width and colour.
        platform::Pen p;
        p.width = pen.width.DeviceWidth(rc.Dc());
        p.color = pen.colour.RGBColor();
        dc->SetPen(p);
        for (int i = 1; i <= across; ++i) {
            // The parameter runs from 0 at the first corner to 1 at the second: five positions
            // give 0, 0.25, 0.5, 0.75 and 1.
            const s_tagTypePointXY q = grid.GridPoint(double(i - 1) / (across - 1), 0.0);
            const platform::DevicePoint px = rc.WorldToPixel(q.x, q.y);
            dc->Polyline({{px.x + tx, px.y - ty}, {px.x - tx, px.y + ty}});
        }
        return true;
    }
    // Evenly spaced parameters with both ends included: n = 3 gives 0, 0.5 and 1. A count below 2
    // still gives 0 and 1, which avoids dividing by zero and leaves the two outer sides.
    auto parameters = [](int n) {
        std::vector<double> t;
        if (n < 2) return std::vector<double>{0.0, 1.0};
        for (int i = 1; i <= n; ++i) t.push_back(double(i - 1) / (n - 1));
        return t;
    };
    // Lines of constant u run across the quadrilateral and lines of constant v cross them; 3 by 4
    // positions give 3 + 4 = 7 segments.
    for (double u : parameters(across))
        segments.push_back({grid.GridPoint(u, 0), grid.GridPoint(u, 1)});
    for (double v : parameters(grid.PointsUp()))
        segments.push_back({grid.GridPoint(0, v), grid.GridPoint(1, v)});
    return DrawSegments(rc, pen, segments);
}

bool DrawFixedSearchGridHighlighted(const RenderContext& rc, platform::DeviceContext& dc,
                                    const Cpp_FixedSearchGrid& grid) {
    if (grid.IsLine()) {
        // The highlight goes to the device context passed in, which need not be the one held by
        // rc, hence WithDc().
        for (int i : {1, 2}) DrawPointMark(rc.WithDc(dc), grid.Corner(i).x, grid.Corner(i).y);
        return true;
    }
    std::vector<platform::DevicePoint> corners;
    // Corners are numbered from 1, and their order is the order of the polygon's outline.
    for (int i = 1; i <= 4; ++i)
        corners.push_back(rc.WorldToPixel(grid.Corner(i).x, grid.Corner(i).y));
    platform::ScopedDcState state(dc);
    dc.SetRop2(platform::RasterOp::XorPen);
    dc.SetPolyFillMode(platform::FillMode::Alternate);
    dc.SetBrush(Cpp_FillPatterns::CreatePatternBrush(23));
    dc.SetTextColor(0);
    dc.FillPolygon(corners);
    return true;
}

bool DrawTangentLine(const RenderContext& rc, const Cpp_TangentLine& line, const s_LinePenType& pen,
                     const s_SymbolAttributesType& points) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return false;
    if (line.GetOption() == Cpp_TangentLine::kHorizontal) {
        // A horizontal line has no ends of its own and is cut at the visible window, so its drawn
        // length depends on the view at the time of the call. The point attributes are not used
        // for it.
        const double xmin = rc.VisibleWindow().xmin, xmax = rc.VisibleWindow().xmax;
        const double y = line.GetElevation();
        return DrawSegments(rc, pen, {{{xmin, y}, {xmax, y}}});
    }
    // An undefined line is treated like an irregular one and shows as many points as it has.
    if (line.GetOption() != Cpp_TangentLine::kIrregular &&
        line.GetOption() != Cpp_TangentLine::kUndefined)
        return false;
    std::vector<double> xs, ys;
    for (const auto& p : line.Points()) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    // A single point has no polyline but still gets its symbol below, and so do the points when
    // the pen cannot be made.
    if (xs.size() >= 2 && CreateLinePen(rc, pen)) {
        try {
            DrawPolyline(rc, xs, ys);
        } catch (...) {
            DeletePenObject();
            throw;
        }
        DeletePenObject();
    }
    DrawSymbolsAt(rc, points, line.Points());
    return true;
}

bool DrawTangentLineStandard(const RenderContext& rc, const Cpp_TangentLine& line, bool normal) {
    s_LinePenType pen = analysis_look::TangentLinePen();
    s_SymbolAttributesType points = analysis_look::TangentPointSymbol();
    if (!normal) pen.colour = points.colour = Background(rc);
    return DrawTangentLine(rc, line, pen, points);
}

bool DrawRadiusDefinition(const RenderContext& rc, const Cpp_RadiusDefinition& d, double x,
                          double y, bool centreDefined, bool normal) {
    switch (d.GetOption()) {
    case Cpp_RadiusDefinition::kGivenRadius:
        // Without a defined centre, x and y have no meaning, and the arrow starts at the centre.
        // The other two kinds do not use x and y.
        if (!centreDefined) return false;
        DrawRadiusArrow(rc, x, y, d.GetGivenRadius(),
                        normal ? analysis_look::RadiusColour() : Background(rc));
        return true;
    case Cpp_RadiusDefinition::kFixedPoint: {
        s_SymbolAttributesType s = analysis_look::RadiusPointSymbol();
        if (!normal) s.colour = Background(rc);
        DrawSymbolsAt(rc, s, {d.GetFixedPoint()});
        return true;
    }
    case Cpp_RadiusDefinition::kTangentLine:
        return DrawTangentLineStandard(rc, *d.GetTangentLine(), normal);
    default: return false;
    }
}

bool DrawRadiusDefinitions(const RenderContext& rc, const Cpp_RadiusDefinitionList& list, double x,
                           double y, bool centreDefined) {
    // GetNth counts from 1. The results are ignored, so a definition that cannot be drawn does not
    // stop the ones after it.
    for (int n = 1; n <= list.GetCount(); ++n)
        DrawRadiusDefinition(rc, *list.GetNth(n), x, y, centreDefined);
    return true;
}

// Adds unit vectors rather than the segments themselves, so a long neighbour does not outweigh a
// short one. For (0, 0), (10, 0), (10, 5) and i = 1 the sum is (1, 1) and the result -45 degrees.
// The index must be valid; DrawShiftMarker checks it before calling.
double SurfaceNormalDirection(const Cpp_NoncircularShearSurface& surface, int i) {
    const auto& p = surface.Points();
    const int n = static_cast<int>(p.size());
    double ux = 0.0, uy = 0.0;
    auto add = [&](int from, int to) {
        const double dx = p[to].X() - p[from].X(), dy = p[to].Y() - p[from].Y();
        const double length = std::hypot(dx, dy);
        // Coincident points have no direction; skipping them avoids a division by zero and leaves
        // the other neighbour to decide.
        if (length > 0.0) {
            ux += dx / length;
            uy += dy / length;
        }
    };
    // An end point has one neighbour, so the direction comes from that segment alone.
    if (i > 0) add(i - 1, i);
    if (i + 1 < n) add(i, i + 1);
    if (ux == 0.0 && uy == 0.0) return -std::acos(0.0);  // no direction: straight down
    // The mean direction of the surface turned a quarter clockwise: at right angles, downwards
    // for a surface running to the right.
    return std::atan2(-ux, uy);
}

bool DrawShiftMarker(const RenderContext& rc, const Cpp_NoncircularShearSurface& surface, int i,
                     const s_LineWidthType& width, const s_ColorType& colour, bool normal) {
    platform::DeviceContext* dc = &rc.Dc();
    const auto& points = surface.Points();
    if (!dc || !rc.ScreenOrPrinter() || i < 0 || i >= static_cast<int>(points.size())) return false;
    const s_ColorType ink = normal ? colour : Background(rc);
    const int w = width.DeviceWidth(rc.Dc());
    const auto& p = points[static_cast<std::size_t>(i)];
    // The markers' sizes are the screen's pixels, in proportion on a printed page.
    const auto px = [dc](int pixels) { return Cpp_Graphics::ScreenPixelsOnDevice(*dc, pixels); };
    if (p.IsMoveable()) {
        const double a = p.IsShiftDirectionComputed() ? SurfaceNormalDirection(surface, i)
                                                      : p.GetShiftAngleRadians();
        // The pair spans 40 screen pixels, so each arrow is 20 long, converted to world units
        // because the vectors are drawn in world coordinates.
        const double L = rc.PixelsToWorldLengthX(px(40)) / 2.0;
        Cpp_Vector::SetDrawingAttributes(rc, 0.1, 0, true, true, w, w, 0, ink, "");
        const double dx = L * std::cos(a), dy = L * std::sin(a);
        // The heads point away from the surface point on both sides. As the second arrow mirrors
        // the first, turning the angle by 180 degrees gives the same marker.
        Cpp_Vector(p.X() + dx, p.Y() + dy, p.X(), p.Y()).Draw(rc);
        Cpp_Vector(p.X() - dx, p.Y() - dy, p.X(), p.Y()).Draw(rc);
        Cpp_Vector::DeleteDrawingObjects();
    } else {
        const platform::DevicePoint q = rc.WorldToPixel(p.X(), p.Y());
        platform::ScopedDcState state(*dc);
        platform::Pen pen;
        pen.width = w;
        pen.color = ink.RGBColor();
        dc->SetPen(pen);
        // The tip is on the point and the base below it, as pixel rows count downwards. At one
        // device unit per pixel, q = (100, 200) gives base corners (105, 210) and (95, 210); q is
        // repeated to close the outline.
        dc->Polyline({q, {q.x + px(5), q.y + px(10)}, {q.x - px(5), q.y + px(10)}, q});
    }
    return true;
}

bool DrawShiftMarkers(const RenderContext& rc, const Cpp_NoncircularShearSurface& surface,
                      const s_LineWidthType& width, const s_ColorType& colour, bool normal) {
    if (!rc.ScreenOrPrinter()) return false;
    const auto& points = surface.Points();
    const int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i) {
        const bool inner = i > 0 && i + 1 < n;
        // With four points, 1 and 2 always get a marker, while 0 and 3 get one only when they are
        // fixed. DrawShiftMarker does not apply this rule itself.
        if (inner || !points[static_cast<std::size_t>(i)].IsMoveable())
            DrawShiftMarker(rc, surface, i, width, colour, normal);
    }
    return true;
}

bool DrawSelectedItemA(const RenderContext& rc, const A& a, platform::DeviceContext& dc) {
    if (!a.HasData() || !a.IsCircular()) return false;
    const int mode = a.GetMode();
    if (mode == A::kSearchType1 || mode == A::kSearch6) {
        const s_tagTypePointXY c = a.GetStartCenter();
        const double S = a.GetAccuracyMarkSize();
        // Covers the square of half-width S that DrawSearchGrid draws around the same start
        // centre.
        XorRectangle(c.x - S, c.y - S, c.x + S, c.y + S).Draw(rc.WithDc(dc));
        return true;
    }
    if (mode == A::kSearchType2)
        return DrawFixedSearchGridHighlighted(rc, dc, a.GetFixedSearchGrid());
    return false;
}

bool DrawSelectedItemB(const RenderContext& rc, const A& a, platform::DeviceContext& dc) {
    if (!a.HasData() || !a.IsCircular()) return false;
    // Narrower than Drawable(): the dots are a screen highlight and must not reach a printed page
    // or a DXF file.
    if (rc.OutputMode() != Cpp_Graphics::kOutputScreen) return false;
    s_tagTypePointXY first, second;
    if (!a.GetToolRadiusDefinition(first, second)) return false;
    DrawPointMark(rc.WithDc(dc), first.x, first.y);
    DrawPointMark(rc.WithDc(dc), second.x, second.y);
    return true;
}
