/*
 * Keeps a drawn triangulation in step with an edit by erasing what a step is about to change and
 * then drawing what it made. Cpp_TriangulationRedraw does stateless painting for single steps;
 * Cpp_TriangulationRedrawer receives the edit callbacks, grows one pixel rectangle around the
 * places touched, and passes the step on or paints it itself. The Before calls must come while
 * triangles and vertices still have their old shape, because the erase works from it. For a delete
 * or a move, outer_ carries the triangles bordering the affected ones from the Before call to
 * HoleFilled or AfterMoveVertex, which repaint them and empty the list.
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

// ---------------------------------------------------------------- step-by-step redraw

void Cpp_TriangulationRedraw::BeforeSplitOnEdge(const RenderContext& rc,
                                                const TriangulationDrawOptions& o,
                                                const Cpp_Triangle& t,
                                                const Cpp_Triangle* neighbour, short i, short j) {
    if (!o.on) return;
    // Contour lines cross the inside of a triangle, so with contours on both triangles at the edge
    // are erased whole. Without them only the edge from i to j has to go, since the other edges
    // survive the split. On the hull there is no neighbour and the pointer is null.
    if (o.contours) {
        Cpp_TriangleDrawing::Erase(rc, t);
        if (neighbour) Cpp_TriangleDrawing::Erase(rc, *neighbour);
        return;
    }
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return;
    Cpp_TriangleDrawing::EraseEdge(rc, t, o.triangleWidth.DeviceWidth(*dc), i, j);
}

void Cpp_TriangulationRedraw::BeforeSplitInside(const RenderContext& rc,
                                                const TriangulationDrawOptions& o,
                                                const Cpp_Triangle& t) {
    // A point inside a triangle only adds edges, so without contours nothing drawn becomes wrong
    // and nothing is erased.
    if (o.on && o.contours) Cpp_TriangleDrawing::Erase(rc, t);
}

void Cpp_TriangulationRedraw::BeforeSwap(const RenderContext& rc, const TriangulationDrawOptions& o,
                                         const Cpp_Triangle& t1, const Cpp_Triangle& t2,
                                         const Cpp_VERTEX& a, const Cpp_VERTEX& b) {
    // Without contours, only the old diagonal from a to b disappears in a swap; the four edges
    // around the pair stay as they are.
    if (!o.on) return;
    if (o.contours) {
        Cpp_TriangleDrawing::Erase(rc, t1);
        Cpp_TriangleDrawing::Erase(rc, t2);
        return;
    }
    platform::DeviceContext* dc = &rc.Dc();
    if (dc) Cpp_TriangleDrawing::EraseLine(rc, o.triangleWidth.DeviceWidth(*dc), a, b);
}

void Cpp_TriangulationRedraw::AfterChange(const RenderContext& rc,
                                          const TriangulationDrawOptions& o,
                                          const std::vector<const Cpp_Triangle*>& changed,
                                          const Cpp_VERTEX* newPoint,
                                          const Cpp_Contours* contours) {
    if (!o.on) return;
    // Edges come first, vertex symbols next and contours last, so each layer lies over the one
    // before. Null entries in the list are skipped, and newPoint is null when the step added no
    // vertex, as after a swap.
    if (o.triangles)
        for (const Cpp_Triangle* t : changed)
            if (t) Cpp_TriangleDrawing::Draw(rc, *t);
    if (o.vertices) {
        if (newPoint) DrawVertexLabelled(rc, *newPoint);
        for (const Cpp_Triangle* t : changed)
            if (t) Cpp_TriangleDrawing::DrawVertices(rc, *t);
    }
    if (o.contours && contours)
        for (const Cpp_Triangle* t : changed)
            if (t) contours->DrawTriangle(rc, *t);
}

void Cpp_TriangulationRedraw::BeforeDeleteVertex(const RenderContext& rc,
                                                 const TriangulationDrawOptions& /*options*/,
                                                 const std::vector<const Cpp_Triangle*>& around,
                                                 bool boundary) {
    for (int pass = 0; pass < (boundary ? 2 : 1); ++pass)
        for (const Cpp_Triangle* t : around)
            if (t) Cpp_TriangleDrawing::Erase(rc, *t);
}

// ---------------------------------------------------------------- the redraw as an observer

Cpp_TriangulationRedrawer::Cpp_TriangulationRedrawer(const RenderContext& rc,
                                                     const TriangulationDrawOptions& options,
                                                     const Cpp_Contours* contours)
    : rc_(rc), options_(options), contours_(contours) {
    platform::DeviceContext* dc = &rc_.Dc();
    if (!options_.on || !dc) return;
    if (options_.triangles) pen_ = Cpp_TriangleDrawing::BeginDrawing(rc_, options_);
    if (options_.vertices) vertexPens_ = SetupVertexPens(rc_, options_, false);
    // The reach of a symbol or line around a vertex, in pixels, with 2 to spare. A marker of 7 and
    // a line width of 3 give max(7, 3) + 2 = 9.
    margin_ = std::max(options_.vertexMarkerSize.DeviceSize(*dc),
                       options_.triangleWidth.DeviceWidth(*dc)) +
              2;
}

Cpp_TriangulationRedrawer::~Cpp_TriangulationRedrawer() {
    // The end calls are tied to the results of the set-up calls in the constructor, so edges and
    // vertices are each closed only if they were opened.
    if (pen_) Cpp_TriangleDrawing::EndDrawing();
    if (vertexPens_) EndVertexDrawing();
}

void Cpp_TriangulationRedrawer::TouchPoint(const Cpp_VERTEX& v) {
    const platform::DevicePoint p = rc_.WorldToPixel(v.X(), v.Y());
    const platform::DeviceRect r{p.x - margin_, p.y - margin_, p.x + margin_ + 1,
                                 p.y + margin_ + 1};
    // touched_ means nothing until any_ is set: the first rectangle is taken as it is, as a union
    // with an unset one could stretch the area to a place never drawn on. Later ones only widen
    // it. With a margin of 9, points at x = 40 and x = 60 give 31..50 and 51..70, together 31..70.
    if (!any_) {
        touched_ = r;
        any_ = true;
        return;
    }
    touched_.left = std::min(touched_.left, r.left);
    touched_.top = std::min(touched_.top, r.top);
    touched_.right = std::max(touched_.right, r.right);
    touched_.bottom = std::max(touched_.bottom, r.bottom);
}

void Cpp_TriangulationRedrawer::Touch(const Cpp_Triangle* t) {
    // The completeness test comes before the corners are dereferenced. Three corner squares are
    // enough, because a triangle never reaches outside the bounding box of its corners.
    if (!t || !triangulation_drawing::Complete(*t)) return;
    for (short k = 1; k <= 3; ++k) TouchPoint(*t->Vertex(k));
}

void Cpp_TriangulationRedrawer::BeforeSplitOnEdge(const Cpp_Triangle& t,
                                                  const Cpp_Triangle* neighbour, short i, short j) {
    if (!options_.on) return;
    Touch(&t);
    // The neighbour is erased only when contours are on. Otherwise just the shared edge goes, and
    // both its ends are corners of t, already covered.
    if (options_.contours) Touch(neighbour);
    Cpp_TriangulationRedraw::BeforeSplitOnEdge(rc_, options_, t, neighbour, i, j);
}

void Cpp_TriangulationRedrawer::BeforeSplitInside(const Cpp_Triangle& t) {
    if (!options_.on) return;
    Touch(&t);
    Cpp_TriangulationRedraw::BeforeSplitInside(rc_, options_, t);
}

void Cpp_TriangulationRedrawer::AfterSplit(const std::vector<const Cpp_Triangle*>& changed,
                                           const Cpp_VERTEX& point) {
    if (!options_.on) return;
    // The pieces are touched as well as the old triangle; overlap does no harm, as the area is a
    // union.
    for (const Cpp_Triangle* t : changed) Touch(t);
    Cpp_TriangulationRedraw::AfterChange(rc_, options_, changed, &point, contours_);
}

void Cpp_TriangulationRedrawer::BeforeSwap(const Cpp_Triangle& t1, const Cpp_Triangle& t2,
                                           const Cpp_VERTEX& a, const Cpp_VERTEX& b) {
    if (!options_.on) return;
    Touch(&t1);
    Touch(&t2);
    Cpp_TriangulationRedraw::BeforeSwap(rc_, options_, t1, t2, a, b);
}

void Cpp_TriangulationRedrawer::AfterSwap(const Cpp_Triangle& t1, const Cpp_Triangle& t2) {
    if (!options_.on) return;
    // No Touch is needed: the swapped pair has the same four corners that BeforeSwap has already
    // covered.
    Cpp_TriangulationRedraw::AfterChange(rc_, options_, {&t1, &t2}, nullptr, contours_);
}

void Cpp_TriangulationRedrawer::TriangleAdded(const Cpp_Triangle& t) {
    if (!options_.on) return;
    Touch(&t);
    Cpp_TriangulationRedraw::AfterChange(rc_, options_, {&t}, nullptr, contours_);
}

void Cpp_TriangulationRedrawer::PocketTriangleAdded(const Cpp_Triangle& t) {
    if (!options_.on) return;
    Touch(&t);
    // Vertex symbols are left out here. HoleFilled draws them once the pockets are filled, so
    // later edges do not run over them.
    if (options_.triangles) Cpp_TriangleDrawing::Draw(rc_, t);
    if (options_.contours && contours_) contours_->DrawTriangle(rc_, t);
}

void Cpp_TriangulationRedrawer::RememberOuter(const std::vector<const Cpp_Triangle*>& around) {
    // Starting from an empty list drops whatever an edit that never reached HoleFilled left
    // behind.
    outer_.clear();
    for (const Cpp_Triangle* t : around)
        for (int i = 1; i <= 3; ++i) {
            const Cpp_Triangle* n = t->GetNeighbour(i);
            // Keeps a neighbour only if it lies outside the group, and once even if it borders the
            // group along two edges. Hull edges have no neighbour. The entries of around are
            // dereferenced unchecked, so they must not be null.
            if (n && std::find(around.begin(), around.end(), n) == around.end() &&
                std::find(outer_.begin(), outer_.end(), n) == outer_.end())
                outer_.push_back(n);
        }
}

void Cpp_TriangulationRedrawer::DrawOuter() {
    if (options_.triangles)
        for (const Cpp_Triangle* t : outer_) Cpp_TriangleDrawing::Draw(rc_, *t);
}

void Cpp_TriangulationRedrawer::HoleFilled(const std::vector<const Cpp_Triangle*>& made) {
    if (!options_.on) return;
    // The edges the erase took from the triangles outside, then every vertex of the rim.
    DrawOuter();
    // Symbols follow the edges so that they end up on top. The triangles in made need no Touch, as
    // their corners are rim vertices covered before the delete. With made empty, the outer
    // triangles still get their edges back.
    if (options_.vertices) {
        for (const Cpp_Triangle* t : outer_) Cpp_TriangleDrawing::DrawVertices(rc_, *t);
        for (const Cpp_Triangle* t : made) Cpp_TriangleDrawing::DrawVertices(rc_, *t);
    }
    outer_.clear();
}

// The square of a vertex's symbol in the background colour: the part of the symbol outside
// the triangles around the vertex is not erased with them.
void Cpp_TriangulationRedrawer::EraseSymbol(const Cpp_VERTEX& v) {
    platform::DeviceContext* dc = &rc_.Dc();
    if (!dc || !triangulation_drawing::Drawable(rc_)) return;
    const platform::DevicePoint p = rc_.WorldToPixel(v.X(), v.Y());
    // Half the marker, rounded down, plus the pen width and one pixel to spare. A marker of 9 with
    // a pen of 1 gives 4 + 1 + 1 = 6, so a vertex at x = 100 is cleared from 94 to 107.
    const int half =
        options_.vertexMarkerSize.DeviceSize(*dc) / 2 + options_.vertexWidth.DeviceWidth(*dc) + 1;
    dc->FillRect({p.x - half, p.y - half, p.x + half + 1, p.y + half + 1}, dc->GetBkColor());
}

void Cpp_TriangulationRedrawer::BeforeDeleteVertex(const Cpp_VERTEX& p,
                                                   const std::vector<const Cpp_Triangle*>& around,
                                                   bool boundary) {
    for (const Cpp_Triangle* t : around) Touch(t);
    // A vertex without triangles arrives with an empty list, so its own place has to be added
    // separately.
    TouchPoint(p);
    Cpp_TriangulationRedraw::BeforeDeleteVertex(rc_, options_, around, boundary);
    if (options_.on && options_.vertices) EraseSymbol(p);
    // Must happen before the group is deleted, since the outer triangles are found through its
    // neighbour links.
    RememberOuter(around);
}

void Cpp_TriangulationRedrawer::BeforeMoveVertex(const Cpp_VERTEX& p,
                                                 const std::vector<const Cpp_Triangle*>& around) {
    if (!options_.on) return;
    for (const Cpp_Triangle* t : around) Touch(t);
    // Contours alone also call for the erase, because their lines inside the triangles shift with
    // the vertex.
    if (options_.triangles || options_.contours)
        for (const Cpp_Triangle* t : around) Cpp_TriangleDrawing::Erase(rc_, *t);
    if (options_.vertices) EraseSymbol(p);
    RememberOuter(around);
}

void Cpp_TriangulationRedrawer::AfterMoveVertex(const Cpp_VERTEX& p,
                                                const std::vector<const Cpp_Triangle*>& around) {
    if (!options_.on) return;
    // The corners are read again after the move, so the area covers both the old and the new place
    // of the vertex.
    for (const Cpp_Triangle* t : around) Touch(t);
    TouchPoint(p);
    // The erase also took the edges shared with the triangles outside, so these are restored
    // first. Then come the moved triangles, the symbols and last the contours, the same layering
    // as in AfterChange.
    DrawOuter();
    if (options_.triangles)
        for (const Cpp_Triangle* t : around) Cpp_TriangleDrawing::Draw(rc_, *t);
    if (options_.vertices) {
        for (const Cpp_Triangle* t : outer_) Cpp_TriangleDrawing::DrawVertices(rc_, *t);
        for (const Cpp_Triangle* t : around) Cpp_TriangleDrawing::DrawVertices(rc_, *t);
        DrawVertexLabelled(rc_, p);
    }
    if (options_.contours && contours_)
        for (const Cpp_Triangle* t : around) contours_->DrawTriangle(rc_, *t);
    // The pointers serve this one edit only; triangles may be deleted by the next.
    outer_.clear();
}

void Cpp_TriangulationRedrawer::DrawVertex(const Cpp_VERTEX& v) {
    // The test comes before TouchPoint, so the area does not grow for a vertex that is not drawn.
    if (!options_.on || !options_.vertices) return;
    TouchPoint(v);
    DrawVertexLabelled(rc_, v);
}
