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

struct VertexLabelState {
    bool pens = false;
    bool labels = false;
    platform::Font font;
    platform::ColorRef colour = 0;
    int gap = 5;
};
VertexLabelState g_vertices;

}  // namespace

bool SetupVertexPens(const RenderContext& rc, const TriangulationDrawOptions& options,
                     bool useExplicitFill) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return false;
    s_SymbolAttributesType a;
    a.markerSize = options.vertexMarkerSize;
    a.penWidth = options.vertexWidth;
    a.style = options.vertexSymbol;
    a.colour = options.vertexColour;
    a.backgroundFill = useExplicitFill ? options.vertexColour.RGBColor() : dc->GetBkColor();
    g_vertices.pens = SetupPointPens(rc, a);
    return g_vertices.pens;
}

void EndVertexDrawing() {
    g_vertices.pens = false;
    DeletePointPens();
}

bool VertexPensSet() { return g_vertices.pens; }

bool SetupVertexLabelText(const RenderContext& rc, const TriangulationDrawOptions& options,
                          int markerSizePixels, bool /*useExplicitBackground*/) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return false;
    g_vertices.font = options.labelFont.ForDevice(*dc);
    g_vertices.colour = options.labelColour.RGBColor();
    g_vertices.gap =
        static_cast<int>(markerSizePixels * 0.5 + Cpp_Graphics::ScreenPixelsOnDevice(*dc, 2));
    g_vertices.labels = true;
    return true;
}

void ReleaseVertexLabelText() { g_vertices.labels = false; }

namespace {

// The label right of and above the point, at the gap from it.
void DrawValueText(platform::DeviceContext& dc, const platform::DevicePoint& p, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%1.2f", value);
    dc.TextOut(p.x + g_vertices.gap, p.y - g_vertices.gap, text);
}

struct LabelTextScope {
    platform::DeviceContext& dc;
    explicit LabelTextScope(platform::DeviceContext& d) : dc(d) {
        dc.Save();
        dc.SetFont(g_vertices.font);
        dc.SetTextColor(g_vertices.colour);
        dc.SetBkMode(platform::BackgroundMode::Transparent);
        dc.SetTextAlign(platform::AlignLeft | platform::AlignBottom);
    }
    ~LabelTextScope() { dc.Restore(); }
};

}  // namespace

void DrawVertexLabelled(const RenderContext& rc, const Cpp_VERTEX& v) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!triangulation_drawing::Drawable(rc)) return;
    if (g_vertices.pens) DrawSymbol(rc, v.X(), v.Y());
    if (g_vertices.labels) {
        LabelTextScope scope(*dc);
        DrawValueText(*dc, rc.WorldToPixel(v.X(), v.Y()), v.Value());
    }
}

namespace {

// Keys holding a place in their high half, in the order of the places (each place once). Many
// keys are sorted eleven bits of the place at a time; a few, by comparison.
void SortSymbolKeys(std::vector<std::uint64_t>& keys, std::uint32_t last) {
    if (keys.size() < 4096) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::vector<std::uint64_t> other(keys.size());
    std::vector<std::size_t> start(2049);
    for (int shift = 32; shift < 64 && (std::uint64_t{last} << 32) >> shift; shift += 11) {
        std::fill(start.begin(), start.end(), 0);
        for (const std::uint64_t key : keys) ++start[((key >> shift) & 2047) + 1];
        for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
        for (const std::uint64_t key : keys) other[start[(key >> shift) & 2047]++] = key;
        keys.swap(other);
    }
}

}  // namespace

namespace {

// Dense points in the view's picture: of the symbols whose centres fall in one cell (half a
// symbol square) the first in the list is drawn, and covers the others. The cells are laid from
// the world's origin, so that a picture moved by a scroll and the strips it uncovered show the
// same symbols as a whole drawing. A printed page and the clipboard picture get every point.
// Points off the page are not sent.
class SymbolCells {
public:
    SymbolCells(const RenderContext& rc, const platform::DeviceRect& page)
        : detail_(DrawingAtPixelDetail()),
          cell_(detail_ ? std::max(1, PointDrawingState().markerSize / 2) : 1),
          pad_(PointDrawingState().markerSize), toPixel_(rc) {
        // The cells are laid from the whole pixel at or left of (above) the world's origin and
        // counted from the first one the page (widened by pad) meets: a point's place from the
        // first cell's corner (x0, y0) is the same on any mapping moved by whole pixels.
        const double ox = std::floor(toPixel_.xOffset), oy = std::floor(toPixel_.yOffset);
        x0_ = std::floor((page.left - pad_ - ox) / cell_) * cell_ + ox;
        y0_ = std::floor((page.top - pad_ - oy) / cell_) * cell_ + oy;
        perCell_ = 1.0 / cell_;
        columns_ = std::max(1, static_cast<int>((page.right + pad_ - x0_) * perCell_) + 1);
        rows_ = std::max(1, static_cast<int>((page.bottom + pad_ - y0_) * perCell_) + 1);
        left_ = page.left - pad_, right_ = page.right + pad_;
        top_ = page.top - pad_, bottom_ = page.bottom + pad_;
    }

    // The column and row of the cell of a point on the page; false off the page.
    bool Of(double x, double y, int& column, int& row) const {
        const double px = toPixel_.xScale * x + toPixel_.xOffset;
        const double py = toPixel_.yScale * y + toPixel_.yOffset;
        if (!(px >= left_ && px < right_ + 1 && py >= top_ && py < bottom_ + 1)) return false;
        column = std::min(static_cast<int>((px - x0_) * perCell_), columns_ - 1);
        row = std::min(static_cast<int>((py - y0_) * perCell_), rows_ - 1);
        return true;
    }

    // The number of cells a world box meets; none known (0) for a box reaching off the page.
    int Met(const Cpp_Graphics::WorldRect& box) const {
        const double pxa = toPixel_.xScale * box.xmin + toPixel_.xOffset;
        const double pxb = toPixel_.xScale * box.xmax + toPixel_.xOffset;
        const double pya = toPixel_.yScale * box.ymin + toPixel_.yOffset;
        const double pyb = toPixel_.yScale * box.ymax + toPixel_.yOffset;
        const double pxl = std::min(pxa, pxb) - 1e-6, pxh = std::max(pxa, pxb) + 1e-6;
        const double pyl = std::min(pya, pyb) - 1e-6, pyh = std::max(pya, pyb) + 1e-6;
        if (!(pxl >= left_ && pxh < right_ + 1 && pyl >= top_ && pyh < bottom_ + 1)) return 0;
        const int ca = std::min(static_cast<int>((pxl - x0_) * perCell_), columns_ - 1);
        const int cb = std::min(static_cast<int>((pxh - x0_) * perCell_), columns_ - 1);
        const int ra = std::min(static_cast<int>((pyl - y0_) * perCell_), rows_ - 1);
        const int rb = std::min(static_cast<int>((pyh - y0_) * perCell_), rows_ - 1);
        return (cb - ca + 1) * (rb - ra + 1);
    }

    bool Detail() const { return detail_; }
    int Pad() const { return pad_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    const triangulation_drawing::PixelMapping& ToPixel() const { return toPixel_; }

private:
    bool detail_;
    int cell_, pad_;
    triangulation_drawing::PixelMapping toPixel_;
    double x0_ = 0, y0_ = 0, perCell_ = 1;
    int columns_ = 1, rows_ = 1;
    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

// The symbols of a strip, or of a page showing a small part of the points whose grid is made
// already (a view zoomed in, scrolled before): the vertices near it, met in the grid's order.
class GridSymbols {
public:
    GridSymbols(const SymbolCells& cells, const triangulation_drawing::VertexGrid& grid)
        : cells_(cells), grid_(grid), gx_(grid.Xs()), gy_(grid.Ys()),
          strips_(UncoveredStripRects()), c0_(cells.Columns()), r0_(cells.Rows()) {
        // A whole page has its cells from the start; strips, once the points near them are met.
        if (strips_.empty()) {
            c0_ = r0_ = 0, c1_ = cells.Columns() - 1, r1_ = cells.Rows() - 1;
            spanColumns_ = cells.Columns();
            kept_.assign(static_cast<std::size_t>(cells.Columns()) * cells.Rows(), ~0u);
        }
    }

    // The symbols drawn, in the list's order.
    void Collect(const RenderContext& rc, const platform::DeviceRect& page, std::vector<double>& xs,
                 std::vector<double>& ys) {
        if (!Meet(rc, page)) return;
        Ordered(xs, ys);
    }

private:
    // The point of a cell first in the list (by its place): where the grid keeps it.
    void Keep(std::uint32_t k, int column, int row) {
        std::uint32_t& first =
            kept_[static_cast<std::size_t>(row - r0_) * spanColumns_ + (column - c0_)];
        if (first == ~0u || grid_.Place(k) < grid_.Place(first)) first = k;
    }
    void Meet(std::uint32_t k, int column, int row) {
        if (strips_.empty()) {
            Keep(k, column, row);
            return;
        }
        met_.push_back({k, column, row});
        c0_ = std::min(c0_, column), c1_ = std::max(c1_, column);
        r0_ = std::min(r0_, row), r1_ = std::max(r1_, row);
    }
    void VisitPoint(std::uint32_t k) {
        int column = 0, row = 0;
        if (cells_.Of(gx_[k], gy_[k], column, row)) Meet(k, column, row);
    }
    // A bucket's vertices come in the list's order: the first of them in a cell is the only one
    // of the bucket that can be the cell's first. A bucket smaller than a cell meets a few
    // cells: once each of those has its vertex the rest of the bucket is passed over.
    void VisitBucket(std::uint32_t from, std::uint32_t end, const Cpp_Graphics::WorldRect& box) {
        const int cells = cells_.Met(box);
        constexpr int kTracked = 8;
        std::array<std::pair<int, int>, kTracked> found;
        int count = 0;
        for (std::uint32_t k = from; k < end; ++k) {
            if (grid_.Place(k) == triangulation_drawing::VertexGrid::kGone) continue;
            int column = 0, row = 0;
            if (!cells_.Of(gx_[k], gy_[k], column, row)) continue;
            if (cells == 0 || cells > kTracked) {
                Meet(k, column, row);
                continue;
            }
            const std::pair<int, int> at{column, row};
            if (std::find(found.begin(), found.begin() + count, at) != found.begin() + count)
                continue;
            Meet(k, column, row);
            found[count++] = at;
            if (count == cells) break;
        }
    }
    // The points near what is drawn, each with its cell, and the span of cells they take: only
    // those cells are laid out (a small rectangle's few, not the whole page's). Strips are drawn
    // in one pass: the points near any of them (a point near two is met twice, and kept once).
    // False when no point is near a strip.
    bool Meet(const RenderContext& rc, const platform::DeviceRect& page) {
        const auto point = [this](std::uint32_t k) { VisitPoint(k); };
        if (strips_.empty()) {
            const Cpp_Graphics::WorldRect near =
                triangulation_drawing::PageInWorld(rc, page, cells_.Pad());
            // (Every point of the page is read: a bucket is seldom left early there.)
            grid_.Visit(near.xmin, near.ymin, near.xmax, near.ymax, point);
            return true;
        }
        for (const platform::DeviceRect& r : strips_) {
            const Cpp_Graphics::WorldRect n =
                triangulation_drawing::PageInWorld(rc, r, cells_.Pad());
            grid_.VisitRuns(
                n.xmin, n.ymin, n.xmax, n.ymax,
                [this](std::uint32_t from, std::uint32_t end, const Cpp_Graphics::WorldRect& box) {
                    VisitBucket(from, end, box);
                },
                point);
        }
        if (met_.empty()) return false;
        spanColumns_ = c1_ - c0_ + 1;
        kept_.assign(static_cast<std::size_t>(spanColumns_) * (r1_ - r0_ + 1), ~0u);
        for (const MetVertex& m : met_) Keep(m.k, m.column, m.row);
        return true;
    }
    // A symbol that reaches none of the strips changes nothing drawn there.
    bool ReachesStrip(std::uint32_t k, int reach) const {
        if (strips_.empty()) return true;
        const platform::DevicePoint p = cells_.ToPixel()(gx_[k], gy_[k]);
        return std::any_of(strips_.begin(), strips_.end(), [&](const platform::DeviceRect& r) {
            return p.x >= r.left - reach && p.x <= r.right + reach && p.y >= r.top - reach &&
                   p.y <= r.bottom + reach;
        });
    }
    // Symbols overlap their neighbours: they are drawn in the list's order, as a whole drawing
    // draws them (keys of each one's place and index).
    void Ordered(std::vector<double>& xs, std::vector<double>& ys) const {
        std::vector<std::uint64_t> order;
        order.reserve(std::min(kept_.size(), met_.size()));
        std::uint32_t last = 0;
        for (const std::uint32_t k : kept_)
            if (k != ~0u) {
                order.push_back(std::uint64_t{grid_.Place(k)} << 32 | k);
                last = std::max(last, grid_.Place(k));
            }
        SortSymbolKeys(order, last);
        const int reach = PointDrawingState().markerSize / 2 + PointDrawingState().pen.width + 2;
        xs.reserve(order.size());
        ys.reserve(order.size());
        for (const std::uint64_t key : order) {
            const auto k = static_cast<std::uint32_t>(key);
            if (!ReachesStrip(k, reach)) continue;
            xs.push_back(gx_[k]);
            ys.push_back(gy_[k]);
        }
    }

    struct MetVertex {
        std::uint32_t k;
        int column, row;
    };
    const SymbolCells& cells_;
    const triangulation_drawing::VertexGrid& grid_;
    const double* gx_;
    const double* gy_;
    const std::vector<platform::DeviceRect>& strips_;
    std::vector<MetVertex> met_;
    std::vector<std::uint32_t> kept_;  // the first point of each cell of the span (none: ~0)
    int c0_, c1_ = -1, r0_, r1_ = -1;  // the span of cells
    int spanColumns_ = 0;
};

// The symbols of the whole list: at pixel detail the first point of each cell, by its place in
// the list.
void ListSymbols(const SymbolCells& cells, const Cpp_VertexList& vertices, std::vector<double>& xs,
                 std::vector<double>& ys) {
    const bool detail = cells.Detail();
    const int columns = cells.Columns();
    std::vector<std::uint32_t> first(detail ? static_cast<size_t>(columns) * cells.Rows() : 0, ~0u);
    std::uint32_t ordinal = 0;
    for (const Cpp_VERTEX* v = vertices.First(); v; v = v->Next(), ++ordinal) {
        int column = 0, row = 0;
        if (!cells.Of(v->X(), v->Y(), column, row)) continue;
        if (detail) {
            std::uint32_t& f = first[static_cast<std::size_t>(row) * columns + column];
            if (f != ~0u) continue;
            f = ordinal;
        }
        xs.push_back(v->X());
        ys.push_back(v->Y());
    }
}

}  // namespace

void DrawAllVertices(const RenderContext& rc, const Cpp_VertexList& vertices) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !g_vertices.pens) return;
    const platform::DeviceRect page = dc->PageRect();
    const SymbolCells cells(rc, page);
    std::vector<double> xs, ys;
    const bool gridMade = triangulation_drawing::g_vertexGrid.list == &vertices &&
                          triangulation_drawing::g_vertexGrid.edits == triangulation_edits::Count();
    if (cells.Detail() && (DrawingUncoveredStrips() || gridMade))
        GridSymbols(cells, triangulation_drawing::VertexGridOf(vertices, true))
            .Collect(rc, page, xs, ys);
    else
        ListSymbols(cells, vertices, xs, ys);
    // Thinned by the cells alone: the symbols of a strip are those a whole drawing draws there.
    if (cells.Detail())
        DrawEverySymbol(rc, xs.data(), ys.data(), static_cast<int>(xs.size()));
    else
        DrawSymbols(rc, xs.data(), ys.data(), static_cast<int>(xs.size()));
}

void DrawAllVertexValues(const RenderContext& rc, const Cpp_VertexList& vertices, bool useSecond) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !triangulation_drawing::Drawable(rc) || !g_vertices.labels) return;
    const Cpp_Graphics::WorldRect box = rc.VisibleWindow();
    const bool haveBox = box.xmax > box.xmin && box.ymax > box.ymin;
    const Cpp_Graphics::WorldRect clip = haveBox ? box : rc.ClipBox();
    LabelTextScope scope(*dc);
    // Dense points: a label that would overlap one already drawn is left out (it could not be
    // read anyway). The page is divided into cells one text height square; a label takes the
    // cells its box covers.
    const platform::TextMetrics m = dc->GetTextMetrics();
    const int cell = std::max(4, m.height);
    const int charWidth = std::max(1, m.averageCharWidth);
    const platform::DeviceRect page = dc->PageRect();
    const int columns = std::max(1, page.Width() / cell + 1);
    const int rows = std::max(1, page.Height() / cell + 1);
    std::vector<unsigned char> taken(static_cast<size_t>(columns) * rows, 0);
    char text[64];
    for (const Cpp_VERTEX* v = vertices.First(); v; v = v->Next()) {
        if (v->X() < clip.xmin || v->X() > clip.xmax || v->Y() < clip.ymin || v->Y() > clip.ymax)
            continue;
        const platform::DevicePoint p = rc.WorldToPixel(v->X(), v->Y());
        const int length = std::snprintf(text, sizeof text, "%1.2f",
                                         useSecond ? v->SecondValue() : v->FirstValue());
        const int left = p.x + g_vertices.gap - page.left, bottom = p.y - g_vertices.gap - page.top;
        const int c0 = std::clamp(left / cell, 0, columns - 1);
        const int c1 = std::clamp((left + length * charWidth) / cell, 0, columns - 1);
        const int r0 = std::clamp((bottom - m.height) / cell, 0, rows - 1);
        const int r1 = std::clamp(bottom / cell, 0, rows - 1);
        bool free = true;
        for (int r = r0; r <= r1 && free; ++r)
            for (int c = c0; c <= c1 && free; ++c)
                free = !taken[static_cast<size_t>(r) * columns + c];
        if (!free) continue;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) taken[static_cast<size_t>(r) * columns + c] = 1;
        dc->TextOut(p.x + g_vertices.gap, p.y - g_vertices.gap, text);
    }
}
