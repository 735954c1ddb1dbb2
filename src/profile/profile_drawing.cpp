#include "profile/profile_drawing.h"

#include "core/last_two.h"

#include "graphics/fill_patterns.h"
#include "graphics/graphic_string.h"
#include "graphics/graphics.h"
#include "graphics/label_areas.h"
#include "graphics/level_of_detail.h"
#include "graphics/line_drawing.h"
#include "graphics/palette.h"
#include "graphics/point_symbols.h"
#include "profile/profile_line.h"
#include "profile/profile_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <typeindex>
#include <typeinfo>

namespace {

MaterialAppearanceLookup g_materials;

const s_ColorType kProfileColour(9, 7);

s_FontType LabelFont() { return s_FontType("Arial", 8); }

// The region polygons in world coordinates, kept while the profile and the floor stay; a pan or
// zoom that keeps the floor reuses them. Each keeps its extent, and its pixels for the mapping
// and clip box they were made for.
// The box of a run of an outline's corners in pixels, its edges included.
struct PixelBox {
    int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};
// Corners of an outline in a run whose box is kept.
constexpr std::size_t kOutlineRun = 32;

struct KeptRegion {
    std::vector<double> xs, ys;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    std::vector<platform::DevicePoint> pixels;
    std::vector<PixelBox> runs;  // of corners 0..31, 32..63, ... of the pixels
    bool pixelsMade = false;
};

std::vector<PixelBox> OutlineRuns(const std::vector<platform::DevicePoint>& outline) {
    std::vector<PixelBox> runs;
    for (std::size_t first = 0; first < outline.size(); first += kOutlineRun) {
        PixelBox b{outline[first].x, outline[first].y, outline[first].x, outline[first].y};
        for (std::size_t k = first; k < std::min(outline.size(), first + kOutlineRun); ++k) {
            b.xmin = std::min(b.xmin, outline[k].x), b.xmax = std::max(b.xmax, outline[k].x);
            b.ymin = std::min(b.ymin, outline[k].y), b.ymax = std::max(b.ymax, outline[k].y);
        }
        runs.push_back(b);
    }
    return runs;
}
struct RegionCache {
    const void* list = nullptr;
    std::uint64_t fingerprint = 0;
    double floor = 0;
    std::vector<KeptRegion> polygons;
    bool valid = false;
    Cpp_Graphics::ViewMapping mapping;
    Cpp_Graphics::WorldRect clipBox;
};
// The last two: a view that a bar makes shorter and taller again has two floors in turn.
LastTwo<RegionCache> g_regionCaches;

// Each line's points as arrays, with their extent and the midpoint of the line's longest segment
// (the first of equal ones, where its number goes), kept while the profile stays.
struct LineShape {
    std::vector<double> xs, ys;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool hasSegment = false;
    double anchorX = 0, anchorY = 0;
};
struct LineShapes {
    const void* list = nullptr;
    std::uint64_t fingerprint = 0;
    bool valid = false;
    std::vector<LineShape> lines;
};
LineShapes g_shapes;

const LineShapes& ShapesOf(const Cpp_ProfileLineList& list) {
    const std::uint64_t fingerprint = list.GetSweep().fingerprint;
    LineShapes& c = g_shapes;
    if (c.valid && c.list == &list && c.fingerprint == fingerprint) return c;
    c.list = &list;
    c.fingerprint = fingerprint;
    c.lines.assign(list.Count(), {});
    for (int i = 0; i < list.Count(); ++i) {
        LineShape& l = c.lines[i];
        const Cpp_PointXY* best = nullptr;
        double bestLength = -1;
        for (const Cpp_PointXY* p = list.LineAt(i)->FirstPoint(); p; p = p->Next()) {
            l.xs.push_back(p->X());
            l.ys.push_back(p->Y());
            if (!p->Next()) continue;
            const double dx = p->Next()->X() - p->X(), dy = p->Next()->Y() - p->Y();
            const double length = dx * dx + dy * dy;
            if (length > bestLength) {
                bestLength = length;
                best = p;
            }
        }
        if (!l.xs.empty()) {
            const auto [xmin, xmax] = std::minmax_element(l.xs.begin(), l.xs.end());
            const auto [ymin, ymax] = std::minmax_element(l.ys.begin(), l.ys.end());
            l.xmin = *xmin, l.xmax = *xmax, l.ymin = *ymin, l.ymax = *ymax;
        }
        if (!best) continue;
        l.hasSegment = true;
        l.anchorX = (best->X() + best->Next()->X()) / 2;
        l.anchorY = (best->Y() + best->Next()->Y()) / 2;
    }
    c.valid = true;
    return c;
}

// The sizes of the profile's labels in the label font on a kind of device at a resolution,
// kept while the profile stays: the frame of the line numbers, the box of the material numbers
// (the widest number and the text height) and the text height.
struct LabelSizes {
    const void* list = nullptr;
    std::uint64_t fingerprint = 0;
    std::type_index device = typeid(void);
    int ppi[4] = {0, 0, 0, 0};
    bool numbersKnown = false, materialsKnown = false;
    s_LabelOffsetsType numberOffsets;
    int numberHeight = 0;
    int materialWidth = 0, materialHeight = 0;
};
LabelSizes g_labelSizes;

LabelSizes& LabelSizesOf(const RenderContext& rc, const Cpp_ProfileLineList& list) {
    const std::uint64_t fingerprint = list.GetSweep().fingerprint;
    const platform::DeviceContext& dc = rc.Dc();
    const int ppi[4] = {dc.PixelsPerInchX(), dc.PixelsPerInchY(),
                        Cpp_Graphics::PixelsPerInch(&dc, true),
                        Cpp_Graphics::PixelsPerInch(&dc, false)};
    LabelSizes& c = g_labelSizes;
    if (c.list != &list || c.fingerprint != fingerprint || c.device != typeid(dc) ||
        !std::equal(ppi, ppi + 4, c.ppi)) {
        c = {};
        c.list = &list;
        c.fingerprint = fingerprint;
        c.device = typeid(dc);
        std::copy(ppi, ppi + 4, c.ppi);
    }
    return c;
}

// Where each line's point symbols go for the mapping, clip box and symbol they were worked out
// for, in drawing order, with the pixel boxes of runs of them: a page drawn only near a few
// rectangles visits the runs near them, and thins the points as the whole page does.
struct SymbolRun {
    int first = 0, end = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};
struct LineSymbols {
    std::vector<platform::DevicePoint> at;
    std::vector<SymbolRun> runs;
    SymbolRun whole;
};
struct SymbolCache {
    const void* list = nullptr;
    std::uint64_t fingerprint = 0;
    Cpp_Graphics::ViewMapping mapping;
    Cpp_Graphics::WorldRect clipBox;
    int style = 0, markerSize = 0;
    bool valid = false;
    std::vector<LineSymbols> lines;
};
// The last two: a view that a bar makes shorter and taller again has two mappings in turn.
LastTwo<SymbolCache> g_symbolCaches;
constexpr int kSymbolsPerRun = 32;

void Widen(SymbolRun& run, const platform::DevicePoint& p) {
    run.left = std::min(run.left, p.x), run.right = std::max(run.right, p.x);
    run.top = std::min(run.top, p.y), run.bottom = std::max(run.bottom, p.y);
}

// Whether the pixels of the box, reach pixels around, meet a rectangle (as MissesEveryStrip
// tells it for a world box).
bool NearAnyStrip(const std::vector<platform::DeviceRect>& strips, const SymbolRun& box,
                  int reach) {
    const int left = box.left - reach, right = box.right + reach + 1;
    const int top = box.top - reach, bottom = box.bottom + reach + 1;
    return std::any_of(strips.begin(), strips.end(), [&](const platform::DeviceRect& r) {
        const platform::DeviceRect n = r.Normalized();
        return left < n.right && n.left < right && top < n.bottom && n.top < bottom;
    });
}

const SymbolCache& SymbolsOf(const RenderContext& rc, const Cpp_ProfileLineList& list) {
    const s_PointDrawingState& state = PointDrawingState();
    const std::uint64_t fingerprint = list.GetSweep().fingerprint;
    const Cpp_Graphics::WorldRect clipBox = rc.ClipBox();
    const auto fits = [&](const SymbolCache& k) {
        return k.valid && k.list == &list && k.fingerprint == fingerprint &&
               k.mapping == rc.Mapping() && k.clipBox == clipBox && k.style == state.style &&
               k.markerSize == state.markerSize;
    };
    SymbolCache& c = g_symbolCaches.Pick(fits);
    if (fits(c)) return c;
    c.list = &list;
    c.fingerprint = fingerprint;
    c.mapping = rc.Mapping();
    c.clipBox = clipBox;
    c.style = state.style;
    c.markerSize = state.markerSize;
    c.lines.assign(list.Count(), {});
    const LineShapes& shapes = ShapesOf(list);
    for (int i = 0; i < list.Count(); ++i) {
        const std::vector<double>& xs = shapes.lines[i].xs;
        const std::vector<double>& ys = shapes.lines[i].ys;
        LineSymbols& l = c.lines[i];
        l.at = SymbolPixels(rc, xs.data(), ys.data(), static_cast<int>(xs.size()));
        const int n = static_cast<int>(l.at.size());
        for (int first = 0; first < n; first += kSymbolsPerRun) {
            SymbolRun run{first,         std::min(n, first + kSymbolsPerRun),
                          l.at[first].x, l.at[first].y,
                          l.at[first].x, l.at[first].y};
            for (int k = run.first; k < run.end; ++k) Widen(run, l.at[k]);
            if (l.runs.empty()) l.whole = run;
            Widen(l.whole, {run.left, run.top});
            Widen(l.whole, {run.right, run.bottom});
            l.runs.push_back(run);
        }
    }
    c.valid = true;
    return c;
}

// Whether a label's frame, reach pixels around (its text may pass its frame a little), meets a
// part of the page drawn alone; always while the whole page is drawn.
bool FrameNearStrips(const s_TextFrameType& frame, int reach) {
    const std::vector<platform::DeviceRect>& strips = UncoveredStripRects();
    return strips.empty() ||
           NearAnyStrip(strips, {0, 0, frame.left, frame.top, frame.right, frame.bottom}, reach);
}

short ClampToShort(int v) { return static_cast<short>(std::clamp(v, -32768, 32767)); }

// The line numbers of the screen on a page drawn only near a few rectangles: every anchor and
// frame set as the whole page sets them, the labels that reach the rectangles drawn.
void DrawLineNumbersNearStrips(const RenderContext& rc, Cpp_ProfileLineList& list) {
    LabelSizes& sizes = LabelSizesOf(rc, list);
    if (!sizes.numbersKnown) {
        sizes.numberOffsets = ComputeLabelOffsets(rc, list, 1);
        sizes.numberHeight = rc.Dc().GetTextMetrics().height;
        sizes.numbersKnown = true;
    }
    const s_LabelOffsetsType offsets = sizes.numberOffsets;
    const int reach = sizes.numberHeight + 2;
    const LineShapes& shapes = ShapesOf(list);
    char text[32];
    Cpp_GraphicString block;
    for (int i = 0; i < list.Count(); ++i) {
        const LineShape& shape = shapes.lines[i];
        if (!shape.hasSegment) continue;
        Cpp_ProfileLine* line = list.ProfileLineAt(i);
        line->SetLabelAnchor(shape.anchorX, shape.anchorY);
        const platform::DevicePoint p = rc.WorldToPixel(shape.anchorX, shape.anchorY);
        s_TextFrameType frame{ClampToShort(p.y + offsets.top), ClampToShort(p.x + offsets.left),
                              ClampToShort(p.y + offsets.bottom),
                              ClampToShort(p.x + offsets.right)};
        line->SetLabelFrame({frame.top, frame.left, frame.bottom, frame.right});
        if (!FrameNearStrips(frame, reach)) continue;
        std::snprintf(text, sizeof text, "%1d", line->GetNumber());
        block.Clear();
        block.AddString(text);
        block.DrawAt(rc, p.x, p.y, frame);
    }
}

// The profile's point symbols on the screen, from the pixels kept for the mapping; a page drawn
// only near a few rectangles gets the symbols that reach them, in the order of the whole page.
void DrawProfileSymbols(const RenderContext& rc, const Cpp_ProfileLineList& list) {
    const s_PointDrawingState& state = PointDrawingState();
    if (!state.pensMade) return;
    const SymbolCache& c = SymbolsOf(rc, list);
    const std::vector<platform::DeviceRect>& strips = UncoveredStripRects();
    const int reach = state.markerSize / 2 + state.pen.width + 2;
    if (strips.empty()) {
        for (const LineSymbols& l : c.lines) DrawSymbolsAtPixels(rc, l.at);
        return;
    }
    // The symbols of lines with two or more go in one run, in the order of the whole page: two
    // or more symbols are copied from one drawn figure, as each such line's are; a line with
    // one symbol draws it alone, as the whole page does.
    std::vector<platform::DevicePoint> near;
    const auto flush = [&] {
        if (near.size() == 1) near.push_back(near.front());
        DrawSymbolsAtPixels(rc, near);
        near.clear();
    };
    for (const LineSymbols& l : c.lines) {
        if (l.at.empty() || !NearAnyStrip(strips, l.whole, reach)) continue;
        if (l.at.size() == 1) {
            flush();
            DrawSymbolsAtPixels(rc, l.at);
            continue;
        }
        for (const SymbolRun& run : l.runs) {
            if (!NearAnyStrip(strips, run, reach)) continue;
            for (int k = run.first; k < run.end; ++k) {
                const platform::DevicePoint& p = l.at[k];
                if (NearAnyStrip(strips, {0, 0, p.x, p.y, p.x, p.y}, reach)) near.push_back(p);
            }
        }
    }
    flush();
}

// The profile lines on the screen from the arrays kept: a line whose extent misses every part of
// the page drawn alone is passed over as DrawLine passes it over.
void DrawProfileLinesKept(const RenderContext& rc, const Cpp_ProfileLineList& list) {
    const LineShapes& shapes = ShapesOf(list);
    const int reach = ProfileLinePen().width.DeviceWidth(rc.Dc()) + 2;
    for (const LineShape& l : shapes.lines) {
        if (l.xs.size() < 2) continue;
        if (MissesEveryStrip(rc, l.xmin, l.ymin, l.xmax, l.ymax, reach)) continue;
        DrawPolyline(rc, l.xs, l.ys);
    }
}

// How a region's outline lies to the rectangles of a page drawn only near them: wholly around
// every one (the region fills them), clear of every one, or across one of them. An outline that
// stays a pixel away from a rectangle leaves every pixel of it on one side, so the rectangle is
// filled or not as a whole, whatever the rounding of the rasterizer.
enum class e_RegionOverStrips { Around, Clear, Across };

bool SegmentMeetsRect(const platform::DevicePoint& a, const platform::DevicePoint& b,
                      const platform::DeviceRect& r) {
    if (std::max(a.x, b.x) < r.left || std::min(a.x, b.x) > r.right || std::max(a.y, b.y) < r.top ||
        std::min(a.y, b.y) > r.bottom)
        return false;
    // The rectangle's corners on both sides of the segment's line (or one on it): they meet.
    const auto side = [&](long long x, long long y) {
        const long long cross = (static_cast<long long>(b.x) - a.x) * (y - a.y) -
                                (static_cast<long long>(b.y) - a.y) * (x - a.x);
        return cross > 0 ? 1 : cross < 0 ? -1 : 0;
    };
    const int s[] = {side(r.left, r.top), side(r.right, r.top), side(r.left, r.bottom),
                     side(r.right, r.bottom)};
    const int low = *std::min_element(std::begin(s), std::end(s));
    const int high = *std::max_element(std::begin(s), std::end(s));
    return low <= 0 && high >= 0;
}

// Whether the point (x, y), away from the outline, lies in the polygon by the fill rule.
bool InsideByRule(const std::vector<platform::DevicePoint>& polygon, double x, double y,
                  platform::FillMode mode) {
    int winding = 0, crossings = 0;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const platform::DevicePoint& a = polygon[i];
        const platform::DevicePoint& b = polygon[(i + 1) % n];
        if ((a.y <= y) == (b.y <= y)) continue;
        const double t = (y - a.y) / (static_cast<double>(b.y) - a.y);
        if (a.x + t * (static_cast<double>(b.x) - a.x) <= x) continue;
        ++crossings;
        winding += b.y > a.y ? 1 : -1;
    }
    return mode == platform::FillMode::Winding ? winding != 0 : (crossings & 1) != 0;
}

e_RegionOverStrips RegionOverStrips(const std::vector<platform::DevicePoint>& polygon,
                                    const std::vector<platform::DeviceRect>& strips,
                                    platform::FillMode mode) {
    bool around = false, clear = false;
    for (const platform::DeviceRect& strip : strips) {
        const platform::DeviceRect grown{strip.left - 1, strip.top - 1, strip.right + 1,
                                         strip.bottom + 1};
        for (std::size_t i = 0; i < polygon.size(); ++i)
            if (SegmentMeetsRect(polygon[i], polygon[(i + 1) % polygon.size()], grown))
                return e_RegionOverStrips::Across;
        if (InsideByRule(polygon, strip.left + 0.5, strip.top + 0.5, mode))
            around = true;
        else
            clear = true;
    }
    if (around && clear) return e_RegionOverStrips::Across;
    return around ? e_RegionOverStrips::Around : e_RegionOverStrips::Clear;
}

// The outline of a region for a page drawn only within `near`: a run of corners lying all on
// one side of it (all left of it, or all right, above or below, with a margin) is cut to its
// first and last corner. The chord lies on that side as the run did, so no pixel within `near`
// changes side, and every edge that comes near is sent as it is; the rasterizer, which reads
// every edge of what it fills, gets the few that matter. The boxes of the outline's runs of
// kOutlineRun corners let a run far away be passed at once.
std::vector<platform::DevicePoint> OutlineNear(const std::vector<platform::DevicePoint>& outline,
                                               const std::vector<PixelBox>& runs,
                                               const platform::DeviceRect& near) {
    const int left = near.left - 2, right = near.right + 2;
    const int top = near.top - 2, bottom = near.bottom + 2;
    const auto sides = [&](const platform::DevicePoint& p) {
        return (p.x < left ? 1 : 0) | (p.x > right ? 2 : 0) | (p.y < top ? 4 : 0) |
               (p.y > bottom ? 8 : 0);
    };
    const auto boxSides = [&](const PixelBox& b) {
        return (b.xmax < left ? 1 : 0) | (b.xmin > right ? 2 : 0) | (b.ymax < top ? 4 : 0) |
               (b.ymin > bottom ? 8 : 0);
    };
    const std::size_t n = outline.size();
    std::vector<platform::DevicePoint> kept;
    std::size_t first = 0;
    while (first < n) {
        // The run from `first` on whose corners share a side.
        int shared = sides(outline[first]);
        std::size_t last = first;
        while (shared != 0 && last + 1 < n) {
            const std::size_t next = last + 1;
            if (next % kOutlineRun == 0 && next / kOutlineRun < runs.size()) {
                if (const int whole = shared & boxSides(runs[next / kOutlineRun])) {
                    shared = whole;
                    last = std::min(n, next + kOutlineRun) - 1;
                    continue;
                }
            }
            const int side = shared & sides(outline[next]);
            if (side == 0) break;
            shared = side;
            last = next;
        }
        kept.push_back(outline[first]);
        if (last > first) kept.push_back(outline[last]);
        first = last + 1;
    }
    return kept;
}

}  // namespace

void SetMaterialAppearanceLookup(MaterialAppearanceLookup lookup) {
    g_materials = std::move(lookup);
}

platform::ColorRef GetFillColour(const Cpp_ProfileLine& line) {
    s_MaterialAppearanceType m;
    const bool linked = g_materials && g_materials(line.GetMaterialNumber(), m);
    if (Cpp_Graphics::BlackAndWhite()) return 0;
    if (linked && m.hasOwnColour) return m.colour & 0xFFFFFF;
    if (!linked && line.HasOwnColour()) return line.GetOwnColour() & 0xFFFFFF;
    return Cpp_WindowsPalette::RGBColor(
        Cpp_ProfileLineList::ColourTableIndex(line.GetMaterialNumber()));
}

int GetFillPattern(const Cpp_ProfileLine& line) {
    s_MaterialAppearanceType m;
    const bool linked = g_materials && g_materials(line.GetMaterialNumber(), m);
    int pattern = linked ? m.fillPattern : line.GetFillPattern();
    if (pattern < -1) pattern = Cpp_ProfileLineList::PatternTableNumber(line.GetMaterialNumber());
    return pattern;
}

const s_LinePenType& ProfileLinePen() {
    static const s_LinePenType pen = [] {
        s_LinePenType p;
        p.width = s_LineWidthType(static_cast<short>(0));
        p.style = 0;
        p.colour = kProfileColour;
        p.layerName = "Profile_Lines";
        return p;
    }();
    return pen;
}

s_SymbolAttributesType ProfilePointAttributes() {
    s_SymbolAttributesType a;
    a.markerSize = s_MarkerSizeType(static_cast<short>(5));
    a.penWidth = s_LineWidthType(static_cast<short>(1));
    a.style = 3;
    a.colour = kProfileColour;
    a.layerName = "Profile_Points";
    return a;
}

bool DrawMaterialRegions(const RenderContext& rc, const Cpp_ProfileLineList& list, int patternScale,
                         double floor) {
    (void)patternScale;  // the device scales the 8 x 8 cells
    if (!rc.ScreenOrPrinter()) return false;
    platform::DeviceContext* dcp = &rc.Dc();
    if (!dcp) return false;
    platform::DeviceContext& dc = *dcp;
    const auto& sweep = list.GetSweep();
    const auto fits = [&](const RegionCache& c) {
        return c.valid && c.list == &list && c.fingerprint == sweep.fingerprint && c.floor == floor;
    };
    RegionCache& regions = g_regionCaches.Pick(fits);
    if (!fits(regions)) {
        regions.list = &list;
        regions.fingerprint = sweep.fingerprint;
        regions.floor = floor;
        regions.polygons.assign(list.Count(), {});
        std::vector<s_tagTypePointXY> polygon;
        for (int i = 0; i < list.Count(); ++i) {
            const Cpp_ProfileLine* line = list.ProfileLineAt(i);
            if (line->GetMaterialNumber() < 1) continue;
            if (!list.RegionPolygonOn(sweep, line, floor, polygon) || polygon.size() <= 2) continue;
            KeptRegion& r = regions.polygons[i];
            r.xmin = r.xmax = polygon.front().x;
            r.ymin = r.ymax = polygon.front().y;
            for (const auto& p : polygon) {
                r.xs.push_back(p.x);
                r.ys.push_back(p.y);
                r.xmin = std::min(r.xmin, p.x), r.xmax = std::max(r.xmax, p.x);
                r.ymin = std::min(r.ymin, p.y), r.ymax = std::max(r.ymax, p.y);
            }
        }
        regions.valid = true;
    }
    const Cpp_Graphics::WorldRect clipBox = rc.ClipBox();
    if (!(regions.mapping == rc.Mapping()) || !(regions.clipBox == clipBox)) {
        regions.mapping = rc.Mapping();
        regions.clipBox = clipBox;
        for (KeptRegion& r : regions.polygons) r.pixelsMade = false;
    }
    platform::ScopedDcState state(dc);
    for (int i = 0; i < list.Count() && i < static_cast<int>(regions.polygons.size()); ++i) {
        const Cpp_ProfileLine* line = list.ProfileLineAt(i);
        if (line->GetMaterialNumber() < 1) continue;
        const int pattern = GetFillPattern(*line);
        KeptRegion& r = regions.polygons[i];
        if (pattern == 0 || r.xs.size() <= 2) continue;
        // While parts of the page are drawn alone, a region far from them is passed over.
        if (MissesEveryStrip(rc, r.xmin, r.ymin, r.xmax, r.ymax, 1)) continue;
        if (!r.pixelsMade) {
            r.pixels = rc.WorldPolygonToPixels(r.xs, r.ys);
            r.runs = OutlineRuns(r.pixels);
            r.pixelsMade = true;
        }
        const std::vector<platform::DevicePoint>& pixels = r.pixels;
        if (pixels.size() < 3) continue;
        const platform::ColorRef colour = GetFillColour(*line);
        dc.SetPen({platform::PenStyle::Null, 1, colour});
        if (pattern == -1) {
            platform::Brush b;
            b.kind = platform::BrushKind::Solid;
            b.color = colour;
            dc.SetBrush(b);
        } else {
            dc.SetBrush(Cpp_FillPatterns::CreatePatternBrush(pattern));
            dc.SetTextColor(colour);
            dc.SetBkColor(0xFFFFFF);
            dc.SetBkMode(platform::BackgroundMode::Opaque);
        }
        // On a page drawn near a few rectangles a long outline costs the rasterizer every edge
        // however little of it is near: it is cut to what comes near them, and a region around
        // them all fills their rectangles, one clear of them draws nothing there.
        const std::vector<platform::DeviceRect>& strips = UncoveredStripRects();
        if (!strips.empty()) {
            platform::DeviceRect near = strips.front();
            for (const platform::DeviceRect& q : strips)
                near = {std::min(near.left, q.left), std::min(near.top, q.top),
                        std::max(near.right, q.right), std::max(near.bottom, q.bottom)};
            const std::vector<platform::DevicePoint> outline = OutlineNear(pixels, r.runs, near);
            const e_RegionOverStrips over = RegionOverStrips(outline, strips, dc.GetPolyFillMode());
            if (over == e_RegionOverStrips::Around) {
                for (const platform::DeviceRect& q : strips)
                    dc.FillPolygon({{q.left - 2, q.top - 2},
                                    {q.right + 2, q.top - 2},
                                    {q.right + 2, q.bottom + 2},
                                    {q.left - 2, q.bottom + 2}});
            } else if (over == e_RegionOverStrips::Across) {
                dc.FillPolygon(outline);
            }
            continue;
        }
        dc.FillPolygon(pixels);
    }
    return true;
}

bool FillMaterialRegion(const RenderContext& rc, platform::DeviceContext& dc,
                        const Cpp_ProfileLineList& list, double floor,
                        const Cpp_ProfileLine& line) {
    if (rc.OutputMode() != Cpp_Graphics::kOutputScreen) return false;
    std::vector<s_tagTypePointXY> polygon;
    if (!list.RegionPolygon(&line, floor, polygon) || polygon.size() <= 2) return false;
    std::vector<double> xs, ys;
    for (const auto& p : polygon) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const auto pixels = rc.WorldPolygonToPixels(xs, ys);
    if (pixels.size() < 3) return false;
    platform::ScopedDcState state(dc);
    dc.SetBrush(Cpp_FillPatterns::CreatePatternBrush(23));
    dc.SetTextColor(0);
    dc.SetRop2(platform::RasterOp::XorPen);
    dc.SetPolyFillMode(platform::FillMode::Alternate);
    dc.FillPolygon(pixels);
    return true;
}

bool DrawProfileLines(const RenderContext& rc, const Cpp_ProfileLineList& list) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return true;
    CreateLinePen(rc, ProfileLinePen());
    if (rc.OnScreen()) {
        DrawProfileLinesKept(rc, list);
    } else {
        for (const auto& line : list.Lines()) DrawLine(rc, *line);
    }
    DeletePenObject();
    return true;
}

bool DrawProfilePoints(const RenderContext& rc, const Cpp_ProfileLineList& list) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return true;
    SetupPointPens(rc, ProfilePointAttributes());
    if (rc.OnScreen()) {
        DrawProfileSymbols(rc, list);
    } else {
        for (const auto& line : list.Lines()) DrawLinePoints(rc, *line);
    }
    DeletePointPens();
    return true;
}

bool DrawProfilePointCoordinates(const RenderContext& rc, const Cpp_ProfileLineList& list) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return true;
    platform::ScopedDcState state(*dc);
    dc->SetBkMode(platform::BackgroundMode::Transparent);
    Cpp_GraphicString::SetDrawingAttributes(rc, LabelFont(), 9, 2, 1, 0, false, kProfileColour,
                                            "Profile_Coordinates");
    for (const auto& line : list.Lines()) DrawLinePointCoordinates(rc, *line, 1, false);
    Cpp_GraphicString::ReleaseDrawingAttributes();
    return true;
}

bool DrawProfileLineNumbers(const RenderContext& rc, Cpp_ProfileLineList& list) {
    Cpp_GraphicString::SetCentredAttributes(rc, LabelFont(), 1, true, kProfileColour,
                                            "Profile_Numbers");
    if (rc.OnScreen() && !UncoveredStripRects().empty())
        DrawLineNumbersNearStrips(rc, list);
    else
        ComputeLabelFrames(rc, list, 2, 1);
    Cpp_GraphicString::ReleaseDrawingAttributes();
    return true;
}

bool DrawMaterialNumbers(const RenderContext& rc, Cpp_ProfileLineList& list) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !rc.ScreenOrPrinter()) return true;
    Cpp_GraphicString::SetCentredAttributes(rc, LabelFont(), 1, true, kProfileColour,
                                            "Material_Numbers");
    LabelSizes& sizes = LabelSizesOf(rc, list);
    if (!sizes.materialsKnown) {
        sizes.materialHeight = dc->GetTextMetrics().height;
        int widest = 0;
        char number[32];
        for (const auto& line : list.Lines()) {
            std::snprintf(number, sizeof number, "%1d",
                          static_cast<const Cpp_ProfileLine&>(*line).GetMaterialNumber());
            widest = std::max(widest, dc->GetTextExtent(number).cx);
        }
        sizes.materialWidth = widest;
        sizes.materialsKnown = true;
    }
    const int h = sizes.materialHeight;
    int w = sizes.materialWidth;
    char text[32];
    if (w == 0) w = h;
    // Half the box in whole pixels.
    // NOLINTNEXTLINE(bugprone-integer-division)
    const double hw = (w + 1) / 2, hh = (h + 1) / 2;
    const int r =
        static_cast<int>(std::sqrt(hw * hw + hh * hh)) + Cpp_Graphics::ScreenPixelsOnDevice(*dc, 2);
    const int reach = h + 2;
    const Cpp_Graphics::WorldRect box = rc.ClipBox();
    Cpp_GraphicString block;
    for (int i = 0; i < list.Count(); ++i) {
        Cpp_ProfileLine* line = list.ProfileLineAt(i);
        if (!line->IsMaterialLabelPlaced()) continue;
        const double x = line->MaterialLabelX(), y = line->MaterialLabelY();
        if (x < box.xmin || x > box.xmax || y < box.ymin || y > box.ymax) continue;
        const platform::DevicePoint p = rc.WorldToPixel(x, y);
        s_TextFrameType frame{static_cast<short>(p.y - r), static_cast<short>(p.x - r),
                              static_cast<short>(p.y + r), static_cast<short>(p.x + r)};
        // The screen's frame is the one that picking and the selection's mark use.
        if (rc.OnScreen())
            line->SetMaterialLabelFrame({frame.top, frame.left, frame.bottom, frame.right});
        label_areas::Add({p.x - r, p.y - r, p.x + r, p.y + r}, line);
        if (!FrameNearStrips(frame, reach)) continue;
        std::snprintf(text, sizeof text, "%1d", line->GetMaterialNumber());
        block.Clear();
        block.AddString(text);
        block.DrawAt(rc, p.x, p.y, frame);
    }
    Cpp_GraphicString::ReleaseDrawingAttributes();
    return true;
}

bool DrawProfileCheckMarks(const RenderContext& rc, const Cpp_ProfileLineList& list) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || list.CheckMarks().empty()) return true;
    s_SymbolAttributesType a;
    a.markerSize = s_MarkerSizeType(static_cast<short>(8));
    a.penWidth = s_LineWidthType(static_cast<short>(2));
    a.style = 1;
    a.colour = s_ColorType(4, 7);
    a.layerName = "Check_Marks";
    SetupPointPens(rc, a);
    CreateMarkPen(rc, a.markerSize, a.penWidth, a.colour);
    DrawCheckMarks(rc, list);
    DeleteMarkPen();
    DeletePointPens();
    return true;
}
