/*
 * Keeps the last vertex grid, the last triangle grid and the meshes already sent to the device in
 * globals, and decides when a grid must be made again. A grid is current while the list addresses
 * and the global edit count stored with it still match. The triangle grid is built on the vertex
 * grid, so asking for it brings the vertex grid up to date first. Around work that raises the
 * count without editing a set, a caller records what is current and afterwards stamps it with the
 * new count.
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

namespace triangulation_drawing {

TriangleDrawingState g_triangles;
KeptVertexGrid g_vertexGrid;
KeptTriangleGrid g_triangleGrid;
std::vector<KeptMesh> g_keptMeshes;
std::size_t g_nextKept = 0;
std::uint64_t g_meshWalks = 0;

namespace {
const platform::StateReset g_vertexGridReset(platform::ResetPhase::PorePressure,
                                             [] { g_vertexGrid = {}; });
const platform::StateReset g_triangleGridReset(platform::ResetPhase::PorePressure,
                                               [] { g_triangleGrid = {}; });
void ForgetKeptMeshes() {
    g_keptMeshes.clear();
    g_meshWalks = 0;
    g_nextKept = 0;
}
const platform::StateReset g_keptMeshesReset(platform::ResetPhase::PorePressure, &ForgetKeptMeshes);
}  // namespace

const VertexGrid& VertexGridOf(const Cpp_VertexList& vertices, bool patched) {
    // A grid with vertices gone or kept apart is made again unless the caller accepts one: a gone
    // vertex has the place kGone, which TriangleGrid::Make would use as an index into its table.
    if (g_vertexGrid.list != &vertices || g_vertexGrid.edits != triangulation_edits::Count() ||
        (!patched && g_vertexGrid.grid.Patched())) {
        g_vertexGrid.grid.Make(vertices);
        g_vertexGrid.list = &vertices;
        g_vertexGrid.edits = triangulation_edits::Count();
    }
    return g_vertexGrid.grid;
}

// The world rectangle of the page of the device context, widened by pad pixels.
Cpp_Graphics::WorldRect PageInWorld(const RenderContext& rc, const platform::DeviceRect& page,
                                    int pad) {
    // Opposite corners are converted and then sorted, since an axis may run against the pixels; a
    // page from 0 to 100 with pad 5 converts -5 and 105.
    const double xa = rc.PixelToX(page.left - pad);
    const double xb = rc.PixelToX(page.right + pad);
    const double ya = rc.PixelToY(page.top - pad);
    const double yb = rc.PixelToY(page.bottom + pad);
    return {std::min(xa, xb), std::max(xa, xb), std::min(ya, yb), std::max(ya, yb)};
}

// The grid of the triangles, null when they cannot have one.
const TriangleGrid* TriangleGridOf(const Cpp_TriangleList& triangles,
                                   const Cpp_VertexList& vertices) {
    // Fetched even when the triangle grid is current, because that grid's entries are indices into
    // this one; made again from an unedited list, it gives the same indices.
    const VertexGrid& points = VertexGridOf(vertices);
    KeptTriangleGrid& kept = g_triangleGrid;
    if (kept.triangles != &triangles || kept.vertices != &vertices ||
        kept.edits != triangulation_edits::Count()) {
        // A failed build is remembered too, so it is not repeated until an edit or another list.
        kept.made = kept.grid.Make(triangles, vertices, points);
        kept.triangles = &triangles;
        kept.vertices = &vertices;
        kept.edits = triangulation_edits::Count();
    }
    return kept.made ? &kept.grid : nullptr;
}

}  // namespace triangulation_drawing

void MakeDrawingGrids(const Cpp_TriangleList& triangles, const Cpp_VertexList& vertices,
                      bool withTriangles) {
    if (withTriangles)
        triangulation_drawing::TriangleGridOf(triangles, vertices);  // with the points' grid
    else
        triangulation_drawing::VertexGridOf(vertices);
}

Cpp_CurrentDrawingGrids DrawingGridsCurrentFor(const Cpp_VertexList& vertices,
                                               const Cpp_TriangleList* triangles) {
    const std::uint64_t now = triangulation_edits::Count();
    Cpp_CurrentDrawingGrids current{triangulation_drawing::g_vertexGrid.list == &vertices &&
                                        triangulation_drawing::g_vertexGrid.edits == now,
                                    triangulation_drawing::g_triangleGrid.vertices == &vertices &&
                                        triangulation_drawing::g_triangleGrid.edits == now};
    // One bit for each slot: matches in slots 0 and 2 give 1 + 4 = 5. Without a triangle list no
    // bit is set.
    for (std::size_t k = 0; k < triangulation_drawing::g_keptMeshes.size(); ++k)
        if (triangles && triangulation_drawing::g_keptMeshes[k].triangles == triangles &&
            triangulation_drawing::g_keptMeshes[k].edits == now)
            current.meshes |= 1u << k;
    return current;
}

void MarkDrawingGridsCurrent(const Cpp_CurrentDrawingGrids& grids) {
    const std::uint64_t now = triangulation_edits::Count();
    if (grids.points) triangulation_drawing::g_vertexGrid.edits = now;
    if (grids.triangles) triangulation_drawing::g_triangleGrid.edits = now;
    // The bits name slots, not lists, so the slots must still hold the meshes they held when the
    // bits were taken.
    for (std::size_t k = 0; k < triangulation_drawing::g_keptMeshes.size(); ++k)
        if (grids.meshes >> k & 1u) triangulation_drawing::g_keptMeshes[k].edits = now;
}
