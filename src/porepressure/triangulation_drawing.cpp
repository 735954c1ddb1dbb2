/*
 * Draws, erases and highlights triangles of a triangulation, words the circumcircle and centroid
 * report, and keeps a cached vertex grid in step with point edits. BeginDrawing resolves colour,
 * width and line type into one global state, which single and bulk drawing read and EndDrawing
 * clears, so edges appear only between the two calls. Erasing, highlighting and vertex labels do
 * not use that state. World coordinates become device pixels through the render context, except
 * that styled edges go to the polyline drawer in world units.
 */
#include "porepressure/triangulation_drawing.h"

#include "core/format_text.h"
#include "core/text_line_dialogs.h"
#include "graphics/graphic_string.h"
#include "graphics/graphics.h"
#include "graphics/level_of_detail.h"
#include "graphics/line_drawing.h"
#include "graphics/point_symbols.h"
#include "platform/dense_line.h"
#include "platform/state_reset.h"
#include "porepressure/contours.h"
#include "porepressure/triangle.h"
#include "porepressure/triangulation_grids.h"
#include "porepressure/vertex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

namespace {

// Gives four points, vertices 1, 2, 3 and 1 again, so that a polyline closes. Vertices are
// dereferenced unchecked here, in InView and in StyledEdges, so callers test Complete first.
std::vector<platform::DevicePoint> Outline(const RenderContext& rc, const Cpp_Triangle& t) {
    std::vector<platform::DevicePoint> p;
    for (short k : {1, 2, 3, 1}) p.push_back(rc.WorldToPixel(t.Vertex(k)->X(), t.Vertex(k)->Y()));
    return p;
}

// The triangle's box meets the clip box.
bool InView(const Cpp_Triangle& t, const Cpp_Graphics::WorldRect& box) {
    // Compares bounding boxes with inclusive limits: for a clip box with x from 0 to 10, a
    // triangle spanning x 10 to 12 still counts. A triangle may pass although only its box, not
    // its area, reaches the clip box.
    const double x1 = t.Vertex(1)->X(), x2 = t.Vertex(2)->X(), x3 = t.Vertex(3)->X();
    const double y1 = t.Vertex(1)->Y(), y2 = t.Vertex(2)->Y(), y3 = t.Vertex(3)->Y();
    return std::max({x1, x2, x3}) >= box.xmin && std::min({x1, x2, x3}) <= box.xmax &&
           std::max({y1, y2, y3}) >= box.ymin && std::min({y1, y2, y3}) <= box.ymax;
}

void StyledEdges(const RenderContext& rc, const Cpp_Triangle& t) {
    for (short i = 1; i <= 3; ++i) {
        const Cpp_VERTEX* a = t.Vertex(i);
        const Cpp_VERTEX* b = t.Vertex(static_cast<short>(Cpp_Triangle::NextIndex(i)));
        // Neighbouring triangles run along a shared edge in opposite directions. Starting at the
        // lower number makes both draw it alike, say 4 to 7 even where one triangle has 7 to 4, so
        // the dashes of the two passes coincide instead of filling each other's gaps.
        if (a->Number() > b->Number()) std::swap(a, b);
        DrawPolyline(rc, {a->X(), b->X()}, {a->Y(), b->Y()});
    }
}

}  // namespace

// The state is reset before any test, so a false return leaves nothing drawable from an earlier
// call. With a styled line type, call EndDrawing before beginning again: the reset also loses the
// line type by which EndDrawing knows to delete the pen.
bool Cpp_TriangleDrawing::BeginDrawing(const RenderContext& rc, const TriangulationDrawOptions& a) {
    triangulation_drawing::g_triangles = triangulation_drawing::TriangleDrawingState();
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !triangulation_drawing::Drawable(rc)) return false;
    triangulation_drawing::g_triangles.colour = a.triangleColour.RGBColor();
    triangulation_drawing::g_triangles.widthPixels = a.triangleWidth.DeviceWidth(*dc);
    triangulation_drawing::g_triangles.lineType = a.triangleLineType;
    if (a.triangleLineType > 0) {
        s_LinePenType pen;
        pen.width = a.triangleWidth;
        pen.style = a.triangleLineType;
        pen.colour = a.triangleColour;
        pen.layerName = a.triangleLayer.name;
        CreateLinePen(rc, pen);
    }
    // The plain pen that Draw and DrawAll select when the line type is not positive. Its width is
    // already in pixels of this device context, so begin again for another device.
    triangulation_drawing::g_triangles.pen = {platform::PenStyle::Solid,
                                              triangulation_drawing::g_triangles.widthPixels,
                                              triangulation_drawing::g_triangles.colour};
    triangulation_drawing::g_triangles.exists = true;
    return true;
}

void Cpp_TriangleDrawing::EndDrawing() {
    if (triangulation_drawing::g_triangles.lineType > 0) DeletePenObject();
    triangulation_drawing::g_triangles = triangulation_drawing::TriangleDrawingState();
}

bool Cpp_TriangleDrawing::PenExists() { return triangulation_drawing::g_triangles.exists; }

void Cpp_TriangleDrawing::Draw(const RenderContext& rc, const Cpp_Triangle& t) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !triangulation_drawing::g_triangles.exists || !triangulation_drawing::Complete(t))
        return;
    if (triangulation_drawing::g_triangles.lineType > 0) {
        StyledEdges(rc, t);
        return;
    }
    const platform::Pen previous = dc->SetPen(triangulation_drawing::g_triangles.pen);
    dc->Polyline(Outline(rc, t));
    dc->SetPen(previous);
}

void Cpp_TriangleDrawing::DrawAll(const RenderContext& rc, const Cpp_TriangleList& triangles) {
    DrawAll(rc, triangles, nullptr);
}

// Styled lines go edge by edge, plain ones either through the pixel detail walk or as one batch of
// outlines. The vertex list matters only to the pixel detail walk and may be null, as the shorter
// overload passes it.
void Cpp_TriangleDrawing::DrawAll(const RenderContext& rc, const Cpp_TriangleList& triangles,
                                  const Cpp_VertexList* vertices) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !triangulation_drawing::g_triangles.exists) return;
    const Cpp_Graphics::WorldRect box = rc.ClipBox();
    if (triangulation_drawing::g_triangles.lineType > 0) {
        for (const Cpp_Triangle* t = triangles.First(); t; t = t->Next())
            if (triangulation_drawing::Complete(*t) && InView(*t, box)) StyledEdges(rc, *t);
        return;
    }
    if (DrawingAtPixelDetail() && triangulation_drawing::PixelEdgeWalkFits(dc->PageRect())) {
        triangulation_drawing::DrawEdgesAtPixelDetail(rc, triangles, vertices, box);
        return;
    }
    std::vector<std::vector<platform::DevicePoint>> outlines;
    for (const Cpp_Triangle* t = triangles.First(); t; t = t->Next())
        if (triangulation_drawing::Complete(*t) && InView(*t, box))
            outlines.push_back(Outline(rc, *t));
    // Returning here leaves the device's pen untouched when no triangle is in view.
    if (outlines.empty()) return;
    const platform::Pen previous = dc->SetPen(triangulation_drawing::g_triangles.pen);
    dc->PolyPolyline(outlines);
    dc->SetPen(previous);
}

void Cpp_TriangleDrawing::Erase(const RenderContext& rc, const Cpp_Triangle& t) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !triangulation_drawing::Drawable(rc) || !triangulation_drawing::Complete(t)) return;
    platform::ScopedDcState state(*dc);
    const platform::ColorRef bk = dc->GetBkColor();
    platform::Brush brush;
    brush.kind = platform::BrushKind::Solid;
    brush.color = bk;
    dc->SetBrush(brush);
    // The outline takes the background colour too, so that the border pixels go with the interior.
    dc->SetPen({platform::PenStyle::Solid, 1, bk});
    std::vector<platform::DevicePoint> p = Outline(rc, t);
    // Polygon closes the figure itself, so the repeated first vertex is dropped.
    p.pop_back();
    dc->Polygon(p);
}

void Cpp_TriangleDrawing::EraseEdge(const RenderContext& rc, const Cpp_Triangle& t, int width,
                                    short i, short j) {
    // The indices are tested first because Vertex throws for one outside 1 to 3. They may come in
    // either order.
    if (!triangulation_drawing::Complete(t) || i < 1 || i > 3 || j < 1 || j > 3) return;
    EraseLine(rc, width, *t.Vertex(i), *t.Vertex(j));
}

void Cpp_TriangleDrawing::EraseLine(const RenderContext& rc, int width, const Cpp_VERTEX& a,
                                    const Cpp_VERTEX& b) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !triangulation_drawing::Drawable(rc)) return;
    // A width of zero or less becomes one pixel.
    const platform::Pen previous =
        dc->SetPen({platform::PenStyle::Solid, std::max(1, width), dc->GetBkColor()});
    dc->Polyline({rc.WorldToPixel(a.X(), a.Y()), rc.WorldToPixel(b.X(), b.Y())});
    dc->SetPen(previous);
}

void Cpp_TriangleDrawing::DrawVertices(const RenderContext& rc, const Cpp_Triangle& t) {
    if (!triangulation_drawing::Drawable(rc) || !triangulation_drawing::Complete(t)) return;
    for (short k = 1; k <= 3; ++k) DrawVertexLabelled(rc, *t.Vertex(k));
}

void Cpp_TriangleDrawing::DrawHighlighted(const RenderContext& rc, const Cpp_Triangle& t,
                                          const platform::Brush& pattern) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !rc.OnScreen() || !triangulation_drawing::Complete(t)) return;
    platform::ScopedDcState state(*dc);
    dc->SetBrush(pattern);
    std::vector<platform::DevicePoint> p = Outline(rc, t);
    p.pop_back();
    dc->FillPolygon(p);
}

// An incomplete triangle gives the same single line as a collinear one. For vertices (0, 0), (0,
// 4), (3, 0) the centroid is (1, 1.3333), the centre (1.5, 2) and the squared radius 6.25,
// reported as 2.5000.
std::vector<std::string> TriangleCircumcircleAndCentroidLines(const Cpp_Triangle& t) {
    if (!triangulation_drawing::Complete(t))
        return {"Circumcircle has an infinite radius - cannot be computed."};
    double cx = 0, cy = 0, r2 = 0;
    bool failed = false;
    t.Circumcircle(cx, cy, r2, failed);
    if (failed) return {"Circumcircle has an infinite radius - cannot be computed."};
    double gx = 0, gy = 0;
    t.Centroid(gx, gy);
    return {FormatText("Centroid at X = %1.4f, Y = %1.4f", gx, gy),
            FormatText("Circumcircle center at - X = %1.4f, Y = %1.4f", cx, cy),
            FormatText("Circumcircle radius = %1.4f", std::sqrt(r2))};
}

void ShowCircumcircleAndCentroid(const Cpp_Triangle& triangle) {
    TextLineDialogsSlot().Get().ShowInformation(TriangleCircumcircleAndCentroidLines(triangle));
}

// Call this after the edit, with the edit count read before it. A null from means a point was
// added, a null to that one was removed, and both given that one moved; each points to x, then y.
void Cpp_TriangleDrawing::FollowPointEdit(const Cpp_VertexList& list, std::uint64_t editsBefore,
                                          const double* from, const double* to) {
    triangulation_drawing::KeptVertexGrid& kept = triangulation_drawing::g_vertexGrid;
    // The grid is followed only if it was current just before this edit. With a count of 41
    // before, a grid marked 41 is updated, while one marked 40 has missed a change and is left
    // alone.
    if (kept.list != &list || kept.edits != editsBefore) return;
    std::uint32_t place = 0;
    if ((from && !kept.grid.Remove(from[0], from[1], place)) ||
        kept.grid.Apart() >= triangulation_drawing::VertexGrid::kMostApart) {
        // A point the grid cannot find, or too many points already held apart, drops the whole
        // grid rather than patching it further.
        kept = {};
        return;
    }
    // A moved point keeps the place that Remove reported; an added one gets a new place.
    if (to) kept.grid.AddApart(to[0], to[1], from ? place : kept.grid.NewPlace());
    // Marks the grid as current again, so that the next edit can be followed too.
    kept.edits = triangulation_edits::Count();
}
