// Reinforcement lines, their points and their longitudinal and transverse force diagrams: bands
// of hatched quadrilaterals beside each line, as wide at every point as the force times the
// force scale. Also the force scale, picking of diagram edges, the tool tip and the
// information page.

#include "loads/reinforcement_line.h"

#include "core/format_text.h"
#include "core/geometry.h"
#include "core/preferences.h"
#include "core/units.h"
#include "core/world_rect.h"
#include "graphics/fill_patterns.h"
#include "graphics/graphics.h"
#include "graphics/line_drawing.h"
#include "graphics/point_symbols.h"
#include "graphics/prompts.h"
#include "loads/load_drawing_support.h"
#include "platform/state_reset.h"

#include <algorithm>
#include <cmath>

namespace {

// Lines, points and both force diagrams share this colour and width, so only the two fill patterns
// tell a longitudinal band from a transverse one. GetDisplayAttributes hands out the same values.
const s_ColorType kColour(14, 7);
const s_LineWidthType kWidth(static_cast<short>(1));
const s_MarkerSizeType kMarkerSize(static_cast<short>(5));
constexpr int kPointSymbol = 6;
constexpr int kLongitudinalPattern = 26;
constexpr int kTransversePattern = 28;

// This is a reference to the state that ReinforcementForceScale returns, not a copy, so every
// change made here goes into that shared state.
loads::s_ArrowScaleState& g_forceScale = loads::ReinforcementForceScale();

// Pick filters: points, lines, longitudinal, transverse.
bool g_reinforcementFilters[4] = {true, true, true, true};

// The pen and brush of one diagram kind for one drawing pass.
struct s_DiagramRun {
    // While this is false, Cpp_ReinforcementPoint::Draw still computes corners and extents but
    // paints nothing.
    bool active = false;
    platform::Pen pen;
    platform::Brush brush;
    bool fill = false;
    platform::ColorRef colour = 0;
};
s_DiagramRun g_run;

// Sets up the shared pen and brush for one pass, which EndForceDiagramDrawing must close. Pattern
// -1 gives a solid brush in the diagram colour, 0 switches filling off whatever the fill argument
// says, and other numbers give a hatch brush. The pen is at least one device unit wide, so thin
// outlines do not vanish at small scales.
bool BeginForceDiagramDrawing(const RenderContext& rc, const s_ColorType& colour, int pattern,
                              bool fill) {
    g_run.colour = colour.RGBColor();
    g_run.pen = {platform::PenStyle::Solid, std::max(1, kWidth.DeviceWidth(rc.Dc())), g_run.colour};
    g_run.fill = fill && pattern != 0;
    if (pattern == -1) {
        g_run.brush = platform::Brush{};
        g_run.brush.kind = platform::BrushKind::Solid;
        g_run.brush.color = g_run.colour;
    } else if (pattern != 0) {
        g_run.brush = Cpp_FillPatterns::CreatePatternBrush(pattern);
    }
    g_run.active = true;
    return true;
}

void EndForceDiagramDrawing() { g_run.active = false; }

// The direction of the segment U -> V as used for the diagram normals.
void Direction(const Cpp_PointXY& u, const Cpp_PointXY& v, double& c, double& s) {
    // atan keeps the angle between -90 and 90 degrees, so a sloping segment gives the same result
    // in either direction: (0,0) to (1,1) and its reverse both give c = s = 0.7071. The band
    // therefore stays on the same side however the line was entered. Only vertical segments depend
    // on direction, with s = 1 upward and -1 downward. Two equal points would end in the vertical
    // branch as "downward", so callers rule them out first.
    if (u.X() != v.X()) {
        const double t = std::atan((v.Y() - u.Y()) / (v.X() - u.X()));
        c = std::cos(t);
        s = std::sin(t);
    } else {
        c = 0.0;
        s = v.Y() > u.Y() ? 1.0 : -1.0;
    }
}

double Force(const Cpp_ReinforcementPoint& p, bool longitudinal) {
    return longitudinal ? p.longitudinalForce : p.transverseForce;
}

// One segment's diagram on its own, its corners through the conversion given (to pixels, or
// the world point itself).
template <typename Pixel>
auto DiagramQuadrilateral(const s_ReinforcementLinePtType& a, const s_ReinforcementLinePtType& b,
                          bool longitudinal, Pixel pixel)
    -> std::array<decltype(pixel(0.0, 0.0)), 4> {
    // Uses the two end points alone, so the normal is not averaged with neighbouring segments as
    // it is in Cpp_ReinforcementPoint::Draw; at a bend the two can give different corners.
    const double f1 = longitudinal ? a.longitudinalForce : a.transverseForce;
    const double f2 = longitudinal ? b.longitudinalForce : b.transverseForce;
    // The normal (-sin t, cos t) of the segment; a vertical one (-1, 0) upward, else (1, 0).
    double nx = 0.0, ny = 0.0;
    if (a.x != b.x) {
        const double t = std::atan((b.y - a.y) / (b.x - a.x));
        nx = -std::sin(t);
        ny = std::cos(t);
    } else {
        nx = b.y > a.y ? -1.0 : 1.0;
    }
    // Without a scale yet (no largest force given) the band is the bare segment.
    const bool scaled =
        !(f1 == 0.0 && f2 == 0.0) && g_forceScale.largestSet && g_forceScale.scaleSet;
    const double d1 = scaled ? Cpp_ReinforcementLineList::ScaleForce(f1) : 0.0;
    const double d2 = scaled ? Cpp_ReinforcementLineList::ScaleForce(f2) : 0.0;
    // The corners run around the band: 0 and 1 are the segment itself, 2 and 3 the outer edge back
    // from b to a. DrawDiagramSegment relies on this order when it tests for a flat band.
    return {pixel(a.x, a.y), pixel(b.x, b.y), pixel(b.x + nx * d2, b.y + ny * d2),
            pixel(a.x + nx * d1, a.y + ny * d1)};
}

void ResetReinforcementPickFilters() {
    for (bool& filter : g_reinforcementFilters) filter = true;
}
// Constructing this static object ties the function to the Loads phase of a state reset, which
// switches all four pick filters back on.
const platform::StateReset g_reinforcementDrawingReset(platform::ResetPhase::Loads,
                                                       &ResetReinforcementPickFilters);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Diagrams

bool Cpp_ReinforcementPoint::Draw(const RenderContext& rc, bool longitudinal, bool outline,
                                  bool fill, double& xmin, double& xmax, double& ymin,
                                  double& ymax) {
    // A segment belongs to its first point, so the last point of a line has nothing to draw and
    // throws. DrawForceDiagram stops one point early for this reason.
    const Cpp_ReinforcementPoint* n = NextPoint();
    if (!n) throw Exc_NotAValidSegment();
    // Two points on the same spot have no direction and so no normal. The extents shrink to that
    // spot, and HitTestDiagram skips the same segments.
    if (X() == n->X() && Y() == n->Y()) {
        xmin = xmax = X();
        ymin = ymax = Y();
        return true;
    }
    const double f1 = Force(*this, longitudinal), f2 = Force(*n, longitudinal);
    // With no force at either end the band has no width, so only the segment itself counts for the
    // extents.
    if (f1 == 0.0 && f2 == 0.0) {
        xmin = std::min(X(), n->X()), xmax = std::max(X(), n->X());
        ymin = std::min(Y(), n->Y()), ymax = std::max(Y(), n->Y());
        return true;
    }
    double c, s;
    Direction(*this, *n, c, s);
    // At an inner point the directions of the two adjoining segments are averaged. Both segments
    // compute the same average there and share the same force, so their outer corners coincide and
    // the band runs on without a gap. A level segment (1, 0) followed by one at 45 degrees
    // (0.7071, 0.7071) gives (0.8536, 0.3536) at the shared point. The first and last points of a
    // line use their single segment's direction.
    double cp = c, sp = s, cn = c, sn = s;
    // A neighbour on the same spot has no direction; it leaves the normal alone.
    if (previous && !(previous->X() == X() && previous->Y() == Y())) {
        double c2, s2;
        Direction(*previous, *this, c2, s2);
        cp = (c + c2) / 2, sp = (s + s2) / 2;
    }
    const Cpp_ReinforcementPoint* a = n->NextPoint();
    if (a && !(a->X() == n->X() && a->Y() == n->Y())) {
        double c2, s2;
        Direction(*n, *a, c2, s2);
        cn = (c + c2) / 2, sn = (s + s2) / 2;
    }
    const double d1 = Cpp_ReinforcementLineList::ScaleForce(f1);
    const double d2 = Cpp_ReinforcementLineList::ScaleForce(f2);
    // (-s, c) is the direction turned a quarter to the left. On a level segment a scaled force of
    // 2 puts the corner 2 above the point, and -2 puts it 2 below.
    const s_tagTypePointXY here{X() - sp * d1, Y() + cp * d1};
    const s_tagTypePointXY next{n->X() - sn * d2, n->Y() + cn * d2};
    // The outer corners are kept in the point for DistanceToDiagramEdge and DrawHighlighted,
    // separately for each diagram kind. Picking and highlighting therefore refer to the band as
    // last computed here.
    if (longitudinal) {
        longitudinalCornerHere = here;
        longitudinalCornerNext = next;
    } else {
        transverseCornerHere = here;
        transverseCornerNext = next;
    }
    xmin = std::min({X(), n->X(), here.x, next.x});
    xmax = std::max({X(), n->X(), here.x, next.x});
    ymin = std::min({Y(), n->Y(), here.y, next.y});
    ymax = std::max({Y(), n->Y(), here.y, next.y});
    if (!g_run.active) return true;
    platform::DeviceContext* dc = &rc.Dc();
    // The ring goes along the segment, back along the outer edge and ends at its first point, so
    // that the polyline closes.
    const std::vector<double> xs{X(), n->X(), next.x, here.x, X()};
    const std::vector<double> ys{Y(), n->Y(), next.y, here.y, Y()};
    if (fill && g_run.fill) {
        const auto pixels = rc.WorldPolygonToPixels(xs, ys);
        // Fewer than three pixels enclose no area, so there is nothing to fill.
        if (pixels.size() >= 3) {
            platform::ScopedDcState state(*dc);
            dc->SetBrush(g_run.brush);
            dc->SetPen(g_run.pen);
            dc->SetTextColor(g_run.colour);
            dc->SetBkColor(0xFFFFFF);
            dc->SetBkMode(platform::BackgroundMode::Opaque);
            dc->FillPolygon(pixels);
        }
    }
    if (outline) {
        platform::ScopedDcState state(*dc);
        dc->SetPen(g_run.pen);
        loads::DrawWorldPolyline(rc, xs, ys);
    }
    return true;
}

bool Cpp_ReinforcementLine::DrawForceDiagram(const RenderContext& rc, bool longitudinal,
                                             bool outline, bool fill, Cpp_Extents& extents) {
    // Draw reads the previous point for its averaging, so these links are rebuilt on each call to
    // match the current chain. The first point gets null, which marks the start of the line.
    Cpp_ReinforcementPoint* previous = nullptr;
    for (Cpp_ReinforcementPoint* p = FirstReinforcementPoint(); p; p = p->NextPoint()) {
        p->previous = previous;
        previous = p;
    }
    for (Cpp_ReinforcementPoint* p = FirstReinforcementPoint(); p && p->NextPoint();
         p = p->NextPoint()) {
        double a, b, c, d;
        p->Draw(rc, longitudinal, outline, fill, a, b, c, d);
        // Only the outline pass reports extents. It visits every segment, so the fill pass would
        // add nothing new.
        if (outline) extents.Add(a, b, c, d);
    }
    return true;
}

bool Cpp_ReinforcementLineList::DrawForces(const RenderContext& rc, bool longitudinal, double& xmin,
                                           double& xmax, double& ymin, double& ymax) {
    // An empty list returns false, while a context that is not drawn on returns true; in both
    // cases the four extents keep the caller's values.
    if (Count() == 0) return false;
    if (!loads::DrawsOn(rc)) return true;
    const int pattern = longitudinal ? kLongitudinalPattern : kTransversePattern;
    if (!BeginForceDiagramDrawing(rc, kColour, pattern, true)) return false;
    Cpp_Extents extents;
    try {
        // All bands are filled before any outline is drawn. The hatch is painted with an opaque
        // white background, so filling line by line could cover the outlines of lines drawn
        // earlier.
        if (g_run.fill)
            for (int i = 0; i < Count(); ++i)
                ReinforcementLineAt(i)->DrawForceDiagram(rc, longitudinal, false, true, extents);
        for (int i = 0; i < Count(); ++i)
            ReinforcementLineAt(i)->DrawForceDiagram(rc, longitudinal, true, false, extents);
    } catch (...) {
        // Draw can throw for a point without a successor. The run has to be closed before the
        // exception goes on, or later calls to Draw would still paint with this pen and brush.
        EndForceDiagramDrawing();
        throw;
    }
    EndForceDiagramDrawing();
    extents.Get(xmin, xmax, ymin, ymax);
    return true;
}

bool Cpp_ReinforcementLineList::Draw(const RenderContext& rc) {
    if (!loads::DrawsOn(rc) || Count() == 0) return true;
    s_LinePenType pen;
    pen.width = kWidth;
    pen.colour = kColour;
    pen.layerName = "Reinforcement_Lines";
    if (!CreateLinePen(rc, pen)) return false;
    try {
        // The pen made above is deleted on both ways out, after the loop and when DrawLine throws;
        // if CreateLinePen fails there is nothing to delete.
        for (const auto& line : Lines()) DrawLine(rc, *line);
    } catch (...) {
        DeletePenObject();
        throw;
    }
    DeletePenObject();
    return true;
}

bool Cpp_ReinforcementLineList::DrawPoints(const RenderContext& rc) {
    if (!loads::DrawsOn(rc) || Count() == 0) return true;
    s_SymbolAttributesType a;
    a.markerSize = kMarkerSize;
    a.penWidth = kWidth;
    a.style = kPointSymbol;
    a.colour = kColour;
    a.layerName = "Reinforcement_Points";
    if (!SetupPointPensOnBackground(rc, a)) return false;
    for (const auto& line : Lines()) DrawLinePoints(rc, *line);
    DeletePointPens();
    return true;
}

std::array<s_tagTypePointXY, 4>
Cpp_ReinforcementLineList::DiagramCorners(const s_ReinforcementLinePtType& a,
                                          const s_ReinforcementLinePtType& b, bool longitudinal) {
    // The conversion returns the point unchanged, so the corners come out in world coordinates,
    // computed exactly as DrawDiagramSegment computes them before going to pixels.
    return DiagramQuadrilateral(a, b, longitudinal, [](double x, double y) {
        return s_tagTypePointXY{x, y};
    });
}

void Cpp_ReinforcementLineList::DrawDiagramSegment(const RenderContext& rc,
                                                   const s_ReinforcementLinePtType& a,
                                                   const s_ReinforcementLinePtType& b,
                                                   bool longitudinal, bool outline, bool fill,
                                                   bool erase) {
    platform::DeviceContext& dc = rc.Dc();
    const auto c = DiagramQuadrilateral(a, b, longitudinal, [&rc](double x, double y) {
        return platform::DevicePoint{rc.XToPixel(x), rc.YToPixel(y)};
    });
    // Erasing paints over the band in the current background colour. The colour is read here,
    // before the hatch branch sets the background to white.
    const platform::ColorRef colour = erase ? dc.GetBkColor() : kColour.RGBColor();
    platform::ScopedDcState state(dc);
    dc.SetPen({platform::PenStyle::Solid, std::max(1, kWidth.DeviceWidth(dc)), colour});
    // The comparison is made in device pixels, so a band too thin to leave the segment's own
    // pixels counts as flat too, not only one with zero forces.
    const bool flat = c[2] == c[1] && c[3] == c[0];
    if (fill && !flat) {
        platform::Brush brush;
        // A solid brush covers hatch and gaps alike when erasing. The text and background colours
        // are needed only with the pattern brush.
        if (erase) {
            brush.kind = platform::BrushKind::Solid;
            brush.color = colour;
        } else {
            brush = Cpp_FillPatterns::CreatePatternBrush(longitudinal ? kLongitudinalPattern
                                                                      : kTransversePattern);
            dc.SetTextColor(colour);
            dc.SetBkColor(0xFFFFFF);
            dc.SetBkMode(platform::BackgroundMode::Opaque);
        }
        dc.SetBrush(brush);
        dc.FillPolygon({c[0], c[1], c[2], c[3]});
    }
    // A flat band is drawn as a single line even if only filling was asked for; otherwise such a
    // segment would not show at all.
    if (outline || flat) {
        if (flat)
            dc.Polyline({c[0], c[1]});
        else
            dc.Polyline({c[0], c[1], c[2], c[3], c[0]});
    }
}

void Cpp_ReinforcementLineList::GetDisplayAttributes(s_DrawAttributesType& attributes) {
    attributes = s_DrawAttributesType(kWidth, kColour, kWidth, kMarkerSize, kPointSymbol, kColour);
}

// ---------------------------------------------------------------------------------------------
// Picking and highlighting

double Cpp_ReinforcementPoint::DistanceToDiagramEdge(double x, double y, bool longitudinal) const {
    // Measures to the outer edge of the band, not to the reinforcement line, using the corners
    // that Draw stored. The diagram of that kind must therefore have been drawn before it can be
    // picked.
    const s_tagTypePointXY& a = longitudinal ? longitudinalCornerHere : transverseCornerHere;
    const s_tagTypePointXY& b = longitudinal ? longitudinalCornerNext : transverseCornerNext;
    return PointSegmentDistanceCoords(x, y, a.x, a.y, b.x, b.y);
}

void Cpp_ReinforcementPoint::DrawHighlighted(const RenderContext& rc, bool longitudinal) const {
    const s_tagTypePointXY& a = longitudinal ? longitudinalCornerHere : transverseCornerHere;
    const s_tagTypePointXY& b = longitudinal ? longitudinalCornerNext : transverseCornerNext;
    // The marks go on the two outer corners of the band, the same edge that picking measures to.
    DrawPointMark(rc, a.x, a.y);
    DrawPointMark(rc, b.x, b.y);
}

Cpp_ReinforcementPoint* Cpp_ReinforcementLine::HitTestDiagram(s_PickType& pick,
                                                              bool longitudinal) const {
    Cpp_ReinforcementPoint* best = nullptr;
    int number = 0;
    for (Cpp_ReinforcementPoint* p = FirstReinforcementPoint(); p && p->NextPoint();
         p = p->NextPoint()) {
        // Segments are numbered from 1 along the line. The count goes up before the checks below,
        // so a skipped segment still uses its number and the others keep theirs.
        ++number;
        const Cpp_ReinforcementPoint* n = p->NextPoint();
        if (p->X() == n->X() && p->Y() == n->Y()) continue;
        const double d = p->DistanceToDiagramEdge(pick.x, pick.y, longitudinal);
        // A distance equal to the tolerance is a miss, and the negated form rejects NaN as well.
        if (!(d < pick.tolerance)) continue;
        if (AcceptNearerSegment(pick, d, number)) best = p;
    }
    return best;
}

Cpp_ReinforcementPoint*
Cpp_ReinforcementLineList::HitTestDiagram(s_PickType& pick, bool longitudinal,
                                          Cpp_ReinforcementLine** line) const {
    Cpp_ReinforcementPoint* best = nullptr;
    for (int i = 0; i < Count(); ++i) {
        Cpp_ReinforcementLine* l = ReinforcementLineAt(i);
        // A hit on a later line replaces an earlier one. All lines share the same pick record, so
        // which segment is nearer is settled by AcceptNearerSegment inside each line's test. The
        // line pointer is written only on a hit, so a caller should set it beforehand.
        if (Cpp_ReinforcementPoint* p = l->HitTestDiagram(pick, longitudinal)) {
            best = p;
            if (line) *line = l;
        }
    }
    return best;
}

void Cpp_ReinforcementLineList::SetSelectionFilters(bool points, bool lines, bool longitudinal,
                                                    bool transverse) {
    g_reinforcementFilters[0] = points, g_reinforcementFilters[1] = lines,
    g_reinforcementFilters[2] = longitudinal, g_reinforcementFilters[3] = transverse;
}
// The letters do not follow the order of the array: D reads the points filter, A lines, B
// longitudinal and C transverse.
bool Cpp_ReinforcementLineList::GetSelectionFilterD() { return g_reinforcementFilters[0]; }
bool Cpp_ReinforcementLineList::GetSelectionFilterA() { return g_reinforcementFilters[1]; }
bool Cpp_ReinforcementLineList::GetSelectionFilterB() { return g_reinforcementFilters[2]; }
bool Cpp_ReinforcementLineList::GetSelectionFilterC() { return g_reinforcementFilters[3]; }

// ---------------------------------------------------------------------------------------------
// Force scale

void Cpp_ReinforcementLineList::SetLargestForce(double force) { g_forceScale.SetLargest(force); }
double Cpp_ReinforcementLineList::LargestForce() { return g_forceScale.largest; }

// Refreshes the shared scale for the view and unit system. The result is true in every case, so it
// says nothing about whether a largest force has been set.
bool Cpp_ReinforcementLineList::ComputeForceScale(const Cpp_Graphics::ViewMapping& mapping,
                                                  int unitSystem) {
    g_forceScale.Compute(mapping, unitSystem);
    return true;
}

// Both ways of drawing a diagram get their band widths from here, so segments drawn singly match
// those of a full pass.
double Cpp_ReinforcementLineList::ScaleForce(double force) { return g_forceScale.Apply(force); }

bool Cpp_ReinforcementLineList::NeedsLargestForce(int unitSystem) {
    return g_forceScale.NeedsLargest(unitSystem);
}

void Cpp_ReinforcementLineList::SaveForceScale() { g_forceScale.Save(); }
void Cpp_ReinforcementLineList::RestoreForceScale() { g_forceScale.Restore(); }

bool Cpp_ReinforcementLineList::ScaleDialog() {
    return loads::EditScaleRecord(4, "Reinforcement Force Scale",
                                  g_forceScale.Record(GetUnitSystem()));
}

void Cpp_ReinforcementLineList::SavePreferences(const Cpp_ReinforcementLineList* list, bool read) {
    const std::string section = "REINFORCEMENT";
    bool f[4];
    GetDefaultDisplayFlags(f[0], f[1], f[2], f[3]);
    // The list's own display flags are used only when writing. When reading, or without a list,
    // the current defaults are the starting values, and what is read becomes the new defaults
    // without touching the list.
    if (list && !read) {
        f[0] = list->displayLines, f[1] = list->displayPoints;
        f[2] = list->displayLongitudinalForce, f[3] = list->displayTransverseForce;
    }
    loads::ExchangeFlag(section, "Display Lines", f[0], read);
    loads::ExchangeFlag(section, "Display Points", f[1], read);
    loads::ExchangeFlag(section, "Display Longitudinal Force", f[2], read);
    loads::ExchangeFlag(section, "Display Transverse Force", f[3], read);
    if (read) SetDefaultDisplayFlags(f[0], f[1], f[2], f[3]);
    // The scale keys carry reinforcement names; files written under the older distributed-load
    // names are still read (the new names win when both are there).
    static const char* const kOld[3] = {"Distributed Load English Scale",
                                        "Distributed Load SI Scale",
                                        "Distributed Load Other Scale"};
    static const char* const kNew[3] = {"Reinforcement Force English Scale",
                                        "Reinforcement Force SI Scale",
                                        "Reinforcement Force Other Scale"};
    // The three names stand in the same order as the scale records, so index i must mean the same
    // unit system in both. The old key is read first so that the new one can overwrite it; writing
    // uses the new names only.
    for (int i = 0; i < 3; ++i) {
        if (read) loads::ExchangeRecord(section, kOld[i], g_forceScale.records[i], true);
        loads::ExchangeRecord(section, kNew[i], g_forceScale.records[i], read);
    }
}

// ---------------------------------------------------------------------------------------------
// Tool tip and information

std::string Cpp_ReinforcementLineList::TooltipText(double x, double y, double longitudinal,
                                                   double transverse) {
    const std::string c = loads::FixedFormat(Cpp_KlivenSettings::CoordinateDecimals(), "%1.2f");
    const std::string f = loads::FixedFormat(Cpp_KlivenSettings::ForceDecimals(), "%1.0f");
    std::string text = loads::FillTemplate("X: %s  Y: %s\nLong: %s\nTrans: %s",
                                           {loads::FormatValue(c, x), loads::FormatValue(c, y),
                                            loads::FormatValue(f, longitudinal),
                                            loads::FormatValue(f, transverse)});
    // The text is both set as the tool tip and returned, so a caller needs no second step to show
    // it.
    SetToolTipText(text);
    return text;
}

// Fills the information window for a picked point (type 98) or a picked segment (100, 102 or 104),
// then lists the whole line. The window is cleared before the type is checked, so an unknown type
// returns false and leaves it empty, whereas a missing window or selection returns false before
// anything is changed.
bool Cpp_ReinforcementLine::AddInformation(platform::InfoWindowService& info,
                                           const Cpp_ReinforcementPoint* selected, int type) const {
    if (!info.Exists() || !selected) return false;
    info.Clear();
    const std::string fa = loads::FixedFormat(Cpp_KlivenSettings::AngleDecimals(), "%1.2f");
    const std::string fc = loads::FixedFormat(Cpp_KlivenSettings::CoordinateDecimals(), "%1.2f");
    const std::string fl = loads::FixedFormat(Cpp_KlivenSettings::LengthDecimals(), "%1.2f");
    const std::string ff = loads::FixedFormat(Cpp_KlivenSettings::ForceDecimals(), "%1.0f");
    auto C = [&](double v) { return loads::FormatValue(fc, v); };
    auto F = [&](double v) { return loads::FormatValue(ff, v); };
    std::string optionText;
    switch (GetForceOption()) {
    case ForcesOnSidesAndBase:
        optionText = "Forces applied to sides of slice AND slip surface";
        break;
    case ForcesOnBaseOnly: optionText = "Forces applied to slip surface ONLY"; break;
    default: optionText = FormatText("Force option %1d is not valid (1 or 2)", GetForceOption());
    }
    const std::string description =
        "Line description: " + (HasDescription() ? Description() : std::string("?????"));
    const platform::InfoItem root = platform::kInfoRoot;
    const Cpp_ReinforcementPoint* second = nullptr;
    if (type == 98) {
        info.AddText(root, "Selected reinforcement point");
        info.AddText(root, description);
        info.AddText(root,
                     loads::FillTemplate("X: %s , Y: %s", {C(selected->X()), C(selected->Y())}));
        info.AddReal(root, "Longitudinal force: ", selected->longitudinalForce, ff);
        info.AddReal(root, "Transverse force: ", selected->transverseForce, ff);
        info.AddText(root, optionText);
    } else if (type == 100 || type == 102 || type == 104) {
        // A segment is known by its first point, so the second end is the successor. It is null
        // when the selected point is the last one, and the rows and marks that need it are then
        // left out.
        second = selected->NextPoint();
        info.AddText(root, "Selected reinforcement line segment");
        info.AddText(root, description);
        const char* rows[2] = {"First point - X: %s , Y: %s, Long. force: %s, Trans. force: %s",
                               "Second point - X: %s , Y: %s, Long. force: %s, Trans. force: %s"};
        const Cpp_ReinforcementPoint* ends[2] = {selected, second};
        for (int i = 0; i < 2; ++i)
            if (ends[i])
                info.AddText(root, loads::FillTemplate(rows[i], {C(ends[i]->X()), C(ends[i]->Y()),
                                                                 C(ends[i]->longitudinalForce),
                                                                 C(ends[i]->transverseForce)}));
        info.AddText(root, optionText);
        if (second)
            info.AddLengthAndSlopeOfSegment(root, selected->X(), selected->Y(), second->X(),
                                            second->Y(), fc, fl, fa, true);
    } else {
        return false;
    }
    const platform::InfoItem parent = info.AddText(root, "Reinforcement line coordinates");
    for (const Cpp_ReinforcementPoint* p = FirstReinforcementPoint(); p; p = p->NextPoint()) {
        std::string text = loads::FillTemplate(
            "X: %s , Y: %s, Long. force: %s, Trans. force: %s",
            {C(p->X()), C(p->Y()), F(p->longitudinalForce), F(p->transverseForce)});
        // Points are matched by address, not by coordinates, so two points on the same spot are
        // not both marked. A point pick marks one row, a segment pick its two ends.
        if (type == 98 && p == selected) text += " - Selected point";
        if (type != 98 && p == selected) text += " - First point selected";
        if (type != 98 && second && p == second) text += " - Second point selected";
        info.AddText(parent, text);
    }
    return true;
}
