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

namespace {

// A mesh of many edges: each edge may be set a pixel across from the exact line.
constexpr std::size_t kDenseEdges = 20000;

// dense: the lines are those left of a mesh of many (some were marked and go with the runs).
void SendMesh(platform::DeviceContext& dc, const std::vector<platform::DevicePoint>& segments,
              const std::vector<platform::DevicePoint>& runs, bool dense) {
    if (segments.empty() && runs.empty()) return;
    const platform::Pen previous = dc.SetPen(g_triangles.pen);
    if (dense || segments.size() / 2 >= kDenseEdges) {
        dc.DenseSegments(segments);
    } else if (!segments.empty()) {
        dc.Segments(segments);
    }
    if (!runs.empty()) dc.DenseSegments(runs);
    dc.SetPen(previous);
}

// The buffers of the walks, kept between drawings: fresh memory of this size costs more in
// page faults than the drawing itself.
struct PixelWalkBuffers {
    // One bit a pixel, each row starting a word: the marks of a whole view stay in the cache.
    std::vector<std::uint64_t> dots;
    // The lines kept.
    std::vector<platform::DevicePoint> ends;
    VertexPixels pixels;
    // The places of the vertices a walk over the grid may visit.
    std::vector<PixelPlace> table;
};

// The longest line marked, along either axis.
constexpr int kMarkedLength = 3;
constexpr int kShortSide = 2 * kMarkedLength + 1;
// The entry of the line from (0, 0) to (dx, dy) in a table of the short lines.
constexpr std::size_t ShortLineIndex(int dx, int dy) {
    const int index = (dy + kMarkedLength) * kShortSide + dx + kMarkedLength;
    return static_cast<std::size_t>(index);
}

// The pixels platform::StepDenseLine sets for a line from (0, 0) to (dx, dy), for each line of
// at most kMarkedLength pixels along either axis (by (dy, dx), from -kMarkedLength): the same
// pixels moved by the line's first end are those it sets for the line from there.
struct ShortLinePixels {
    int count = 0;
    platform::DevicePoint pixel[kMarkedLength];
};
const std::array<ShortLinePixels, kShortSide * kShortSide>& ShortLines() {
    static const auto lines = [] {
        std::array<ShortLinePixels, kShortSide * kShortSide> all{};
        for (int dy = -kMarkedLength; dy <= kMarkedLength; ++dy)
            for (int dx = -kMarkedLength; dx <= kMarkedLength; ++dx) {
                if (dx == 0 && dy == 0) continue;
                ShortLinePixels& line = all[ShortLineIndex(dx, dy)];
                platform::StepDenseLine({0, 0}, {dx, dy}, [&](int x, int y) {
                    line.pixel[line.count++] = {x, y};
                });
            }
        return all;
    }();
    return lines;
}

// One walk over the edges of a mesh at pixel detail: an edge longer than a pixel is kept as a
// line; the pixels of a shorter one are marked, and sent as runs along the rows.
class PixelEdgeWalk {
public:
    // False for a page of more pixels than a place can number (the exact drawing serves it).
    static bool Fits(const platform::DeviceRect& page) {
        const auto w = static_cast<std::size_t>(std::max(0, page.Width()));
        const auto h = static_cast<std::size_t>(std::max(0, page.Height()));
        return (w + 63) / 64 * 64 * h < PixelPlace::kCell;
    }

    // Outside the box a triangle is out of view. lines: where the device sets the pixels of
    // dense lines itself (within the page), if it does.
    PixelEdgeWalk(const RenderContext& rc, PixelWalkBuffers& buffers,
                  const platform::DeviceRect& pageRect, const Cpp_Graphics::WorldRect& clipBox,
                  const std::optional<platform::DeviceRect>& lines)
        : b(buffers), page(pageRect), w(std::max(0, pageRect.Width())),
          h(std::max(0, pageRect.Height())), rowWords((static_cast<std::size_t>(w) + 63) / 64),
          rowBits(rowWords * 64), none(rowBits * static_cast<std::size_t>(h)), toPixel(rc),
          box(clipBox), lineArea(lines) {
        b.dots.assign(rowWords * h + 1, 0);
        // (Its room is kept: the size grows by doubling as the walk needs, so that a strip
        // does not fill the room a whole mesh took.)
        b.ends.resize(6 * 1024);
        const auto& pixels = ShortLines();
        for (std::size_t k = 0; k < pixels.size(); ++k) {
            for (int i = 0; i < pixels[k].count; ++i) shortLines[k].set[i] = 1;
            for (int i = 0; i < pixels[k].count; ++i)
                shortLines[k].offset[i] = static_cast<std::ptrdiff_t>(pixels[k].pixel[i].y) *
                                              static_cast<std::ptrdiff_t>(rowBits) +
                                          pixels[k].pixel[i].x;
        }
    }

    // The place of a vertex at (x, y).
    PixelPlace Locate(double x, double y) const {
        const platform::DevicePoint p = toPixel(x, y);
        const auto px = static_cast<unsigned>(p.x - page.left);
        const auto py = static_cast<unsigned>(p.y - page.top);
        std::uint32_t key = px < static_cast<unsigned>(w) && py < static_cast<unsigned>(h)
                                ? static_cast<std::uint32_t>(py * rowBits + px)
                                : static_cast<std::uint32_t>(none);
        if (lineArea && p.x >= lineArea->left && p.x < lineArea->right && p.y >= lineArea->top &&
            p.y < lineArea->bottom)
            key |= PixelPlace::kInLineArea;
        const std::uint32_t side = (x < box.xmin ? 1u : 0u) | (x > box.xmax ? 2u : 0u) |
                                   (y < box.ymin ? 4u : 0u) | (y > box.ymax ? 8u : 0u);
        return {static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y),
                key | side << PixelPlace::kSideShift};
    }

    // The triangles near the areas from their grid: their vertices' places are found where the
    // grid keeps the vertices, close together, and the triangles far from every area are not
    // visited.
    void WalkGrid(const TriangleGrid& grid, const Cpp_VertexList& vertices,
                  const std::vector<Cpp_Graphics::WorldRect>& near) {
        const VertexGrid& points = VertexGridOf(vertices);
        const double* xs = points.Xs();
        const double* ys = points.Ys();
        std::vector<TriangleGrid::Area> areas;
        for (const Cpp_Graphics::WorldRect& n : near)
            areas.push_back({points.Column(n.xmin), points.Column(n.xmax), points.Row(n.ymin),
                             points.Row(n.ymax)});
        // The places of the vertices the triangles visited may have: those of the buckets
        // around the areas (in the grid's order, so close together).
        std::vector<PixelPlace>& table = b.table;
        if (table.size() < points.Size()) table.resize(points.Size());
        PixelPlace* places = table.data();
        for (const TriangleGrid::Area& a : areas)
            points.VisitBuckets(a.c0 - 1, a.c1 + 1, a.r0 - 1, a.r1 + 1,
                                [&](std::uint32_t from, std::uint32_t to) {
                                    for (std::uint32_t k = from; k < to; ++k)
                                        places[k] = Locate(xs[k], ys[k]);
                                });
        grid.Visit(
            areas,
            [&](const TriangleGrid::Wide& e) {
                PixelPlace q[3];
                for (int k = 0; k < 3; ++k) q[k] = Locate(xs[e.vertex[k]], ys[e.vertex[k]]);
                Triangle(q, e.owned);
            },
            [&](const TriangleGrid::Entry& e) {
                const PixelPlace* first =
                    places + (e.first & ((1u << TriangleGrid::Entry::kOwnedShift) - 1));
                const PixelPlace q[3] = {first[0], first[e.second], first[e.third]};
                Triangle(q, e.first >> TriangleGrid::Entry::kOwnedShift);
            });
    }

    // Without a grid, the walk goes over the list.
    void WalkList(const Cpp_TriangleList& triangles, const Cpp_VertexList* vertices) {
        const bool tabled =
            vertices && b.pixels.Make(*vertices, [&](double x, double y) { return Locate(x, y); });
        // The vertices of a triangle lie anywhere in memory: those of a triangle some places
        // ahead in the list (or their table entries) are fetched while this one is drawn, so
        // that the walk does not wait for each.
        constexpr int kAhead = 12;
        const Cpp_Triangle* ahead = triangles.First();
        for (int k = 0; k < kAhead && ahead; ++k) ahead = ahead->Next();
        for (const Cpp_Triangle* t = triangles.First(); t; t = t->Next()) {
            if (ahead) {
                for (short k = 1; k <= 3; ++k) {
                    const PixelPlace* entry = tabled ? b.pixels.Entry(ahead->Vertex(k)) : nullptr;
                    __builtin_prefetch(entry ? static_cast<const void*>(entry) : ahead->Vertex(k));
                }
                ahead = ahead->Next();
            }
            if (!Complete(*t)) continue;
            PixelPlace q[3];
            for (short k = 1; k <= 3; ++k) {
                const Cpp_VERTEX* v = t->Vertex(k);
                const PixelPlace* entry = tabled ? b.pixels.Entry(v) : nullptr;
                q[k - 1] = entry ? *entry : Locate(v->X(), v->Y());
            }
            unsigned owned = 0;
            for (int i = 0; i < 3; ++i) {
                const auto across = reinterpret_cast<std::uintptr_t>(t->GetNeighbour(i + 1));
                if (across == 0 || across > reinterpret_cast<std::uintptr_t>(t)) owned |= 1u << i;
            }
            Triangle(q, owned);
        }
    }

    // The edges longer than a pixel, as the ends of lines (the buffer's room shrunk to them).
    std::vector<platform::DevicePoint>& Lines() {
        b.ends.resize(used);
        return b.ends;
    }

    // True once the walk met so many lines that the device sets them itself (those marked and
    // those left).
    bool Dense() const { return marking; }

    // Each run of marked pixels in a row is a line from its first pixel to the one after its
    // last (a line leaves out its last pixel).
    std::vector<platform::DevicePoint> Runs() const {
        std::vector<platform::DevicePoint> runs;
        if (!anyDot) return runs;
        // The first pixel at or after x whose mark is set (flip: unset), or the row's end.
        const auto next = [&](const std::uint64_t* row, std::size_t x, std::uint64_t flip) {
            std::size_t k = x >> 6;
            std::uint64_t word = (row[k] ^ flip) & (~std::uint64_t{0} << (x & 63));
            while (!word && ++k < rowWords) word = row[k] ^ flip;
            return word ? std::min<std::size_t>(k * 64 + std::countr_zero(word), w)
                        : static_cast<std::size_t>(w);
        };
        for (int y = 0; y < h; ++y) {
            const std::uint64_t* row = b.dots.data() + static_cast<std::size_t>(y) * rowWords;
            std::size_t x = 0;
            while (x < static_cast<std::size_t>(w)) {
                const std::size_t first = next(row, x, 0);
                if (first >= static_cast<std::size_t>(w)) break;
                x = next(row, first, ~std::uint64_t{0});
                runs.push_back({page.left + static_cast<int>(first), page.top + y});
                runs.push_back({page.left + static_cast<int>(x), page.top + y});
            }
        }
        return runs;
    }

private:
    // 1 when the two pixels are one or neighbours.
    static unsigned Within(const PixelPlace& a, const PixelPlace& e) {
        return static_cast<unsigned>(static_cast<unsigned>(a.x - e.x + 1) <= 2 &&
                                     static_cast<unsigned>(a.y - e.y + 1) <= 2);
    }
    // Marks the pixel when set is 1 (the mark past the page's takes those of pixels off it): the
    // walk decides by arithmetic, not by branches it would mispredict in a mesh part of whose
    // edges are within a pixel.
    void MarkIf(std::size_t cell, unsigned set) {
        b.dots[cell >> 6] |= std::uint64_t{set} << (cell & 63);
    }

    // A triangle of these places; bit i of owned: the triangle draws the edge from its vertex
    // i to the next as a line (of two triangles sharing an edge the one first in memory draws
    // it). An edge whose ends are one pixel or neighbouring pixels lights its two ends, from
    // whichever triangle: a vertex is marked once for the edges of a triangle that do.
    void Triangle(const PixelPlace (&q)[3], unsigned owned) {
        // All three beyond one side of the box: the triangle is out of view.
        if ((q[0].key & q[1].key & q[2].key) >> PixelPlace::kSideShift) return;
        const unsigned w0 = Within(q[0], q[1]), w1 = Within(q[1], q[2]), w2 = Within(q[2], q[0]);
        MarkIf(q[0].Cell(), w0 | w2);
        MarkIf(q[1].Cell(), w0 | w1);
        MarkIf(q[2].Cell(), w1 | w2);
        anyDot |= (w0 | w1 | w2) != 0;
        for (unsigned lines = owned & ~(w0 | w1 << 1 | w2 << 2) & 7u; lines; lines &= lines - 1) {
            const int i = std::countr_zero(lines);
            Line(q[i], q[i == 2 ? 0 : i + 1]);
        }
    }

    // The pixels of a line from a to e at most kMarkedLength pixels long along either axis
    // marked as the device would set them (platform::StepDenseLine), a's mark given; false (and
    // nothing marked) for a longer line.
    bool MarkShort(std::size_t cellOfA, int dx, int dy) {
        if (static_cast<unsigned>(dx + kMarkedLength) >= static_cast<unsigned>(kShortSide) ||
            static_cast<unsigned>(dy + kMarkedLength) >= static_cast<unsigned>(kShortSide))
            return false;
        const ShortLine& line = shortLines[ShortLineIndex(dx, dy)];
        for (int i = 0; i < kMarkedLength; ++i)
            MarkIf(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(cellOfA) + line.offset[i]),
                   line.set[i]);
        anyDot = true;
        return true;
    }

    // An edge longer than a pixel. A mesh of many lines on a device that sets their pixels
    // itself (as it does once there are so many): the short lines with both ends inside where
    // it does are marked and go out with the runs, those met before at once, the rest as they
    // come (a longer line costs less set by the device than as runs of its pixels).
    void Line(const PixelPlace& a, const PixelPlace& e) {
        if (marking && (a.key & e.key & PixelPlace::kInLineArea) &&
            MarkShort(a.Cell(), e.x - a.x, e.y - a.y))
            return;
        std::vector<platform::DevicePoint>& ends = b.ends;
        if (used + 2 > ends.size()) ends.resize(ends.size() * 2);
        ends[used] = {a.x, a.y};
        ends[used + 1] = {e.x, e.y};
        used += 2;
        if (!marking && lineArea && used / 2 >= kDenseEdges) {
            MarkLines();
            marking = true;
        }
    }

    // The short lines kept so far with both ends inside where the device sets dense lines
    // marked, and taken out of the lines.
    void MarkLines() {
        const platform::DeviceRect& area = *lineArea;
        std::vector<platform::DevicePoint>& ends = b.ends;
        const auto inside = [&](const platform::DevicePoint& p) {
            return p.x >= area.left && p.x < area.right && p.y >= area.top && p.y < area.bottom;
        };
        std::size_t kept = 0;
        for (std::size_t i = 0; i + 1 < used; i += 2) {
            const platform::DevicePoint a = ends[i], e = ends[i + 1];
            if (inside(a) && inside(e) &&
                MarkShort(static_cast<std::size_t>(a.y - page.top) * rowBits +
                              static_cast<std::size_t>(a.x - page.left),
                          e.x - a.x, e.y - a.y))
                continue;
            ends[kept++] = a;
            ends[kept++] = e;
        }
        used = kept;
    }

    struct ShortLine {
        std::ptrdiff_t offset[kMarkedLength] = {};  // from the first end's
        unsigned set[kMarkedLength] = {};           // 1 for the line's pixels
    };

    PixelWalkBuffers& b;
    const platform::DeviceRect page;
    const int w, h;
    const std::size_t rowWords, rowBits, none;
    const PixelMapping toPixel;
    const Cpp_Graphics::WorldRect box;
    const std::optional<platform::DeviceRect> lineArea;
    std::array<ShortLine, kShortSide * kShortSide> shortLines;
    std::size_t used = 0;
    bool anyDot = false;
    bool marking = false;  // the lines inside lineArea are marked
};

}  // namespace

bool PixelEdgeWalkFits(const platform::DeviceRect& page) { return PixelEdgeWalk::Fits(page); }

void DrawEdgesAtPixelDetail(const RenderContext& rc, const Cpp_TriangleList& triangles,
                            const Cpp_VertexList* vertices, const Cpp_Graphics::WorldRect& box) {
    platform::DeviceContext& dc = rc.Dc();
    const platform::DeviceRect page = dc.PageRect();
    // Strips drawn in one pass: the triangles near any of them, in one walk (kept for the
    // same strips only: the page holds more than they do).
    const std::vector<platform::DeviceRect>& strips = UncoveredStripRects();
    std::vector<Cpp_Graphics::WorldRect> near;
    for (const platform::DeviceRect& r : strips)
        near.push_back(PageInWorld(rc, r, Cpp_Graphics::kClipPadPixels));
    if (near.empty()) near.push_back(box);
    // Where the device sets the pixels of dense lines itself (with the triangle pen): a mesh of
    // many lines has those inside marked with the short edges' pixels and sent as runs.
    std::optional<platform::DeviceRect> lines;
    {
        const platform::Pen previous = dc.SetPen(g_triangles.pen);
        platform::DeviceRect area;
        if (dc.DenseLinesArea(area)) {
            area = {std::max(area.left, page.left), std::max(area.top, page.top),
                    std::min(area.right, page.right), std::min(area.bottom, page.bottom)};
            lines = area;
        }
        dc.SetPen(previous);
    }
    for (const KeptMesh& kept : g_keptMeshes)
        if (kept.Matches(rc, triangles, page, box, lines)) {
            SendMesh(dc, kept.segments, kept.runs, kept.dense);
            return;
        }
    static PixelWalkBuffers buffers;
    PixelEdgeWalk walk(rc, buffers, page, box, lines);
    ++g_meshWalks;
    const TriangleGrid* grid = vertices ? TriangleGridOf(triangles, *vertices) : nullptr;
    if (grid)
        walk.WalkGrid(*grid, *vertices, near);
    else
        walk.WalkList(triangles, vertices);
    std::vector<platform::DevicePoint>& ends = walk.Lines();
    std::vector<platform::DevicePoint> runs = walk.Runs();
    SendMesh(dc, ends, runs, walk.Dense());
    if (g_keptMeshes.size() < kKeptMeshes) g_keptMeshes.emplace_back();
    KeptMesh& kept = g_keptMeshes[g_nextKept++ % g_keptMeshes.size()];
    kept.triangles = &triangles;
    kept.edits = triangulation_edits::Count();
    kept.mapping = rc.Mapping();
    kept.page = page;
    kept.box = box;
    kept.pen = g_triangles.pen;
    kept.lines = lines;
    kept.strips = strips;
    kept.dense = walk.Dense();
    // The buffers change places: the kept one's room serves the next walk.
    std::swap(kept.segments, ends);
    kept.runs = std::move(runs);
}

}  // namespace triangulation_drawing

std::uint64_t TriangleMeshWalks() { return triangulation_drawing::g_meshWalks; }
