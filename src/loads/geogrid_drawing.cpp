// Individual geogrids drawn as a horizontal line of alternating thick and thin pieces from the
// head at the slope face to the end; and their picking.

#include "loads/geogrid_data.h"

#include "core/geometry.h"
#include "graphics/graphics.h"
#include "loads/load_drawing_support.h"
#include "platform/state_reset.h"

#include <algorithm>
#include <cmath>

namespace {

const s_ColorType kGeogridColour(15, 7);
constexpr int kThickPen = 5;
constexpr int kThinPen = 3;
constexpr double kThickInches = 0.1;
constexpr double kThinInches = 0.35;
// Slot 0 governs picking of the segments and slot 1 picking of the ends. Both are shared by all
// geogrid lists, so they are not the property of one stage or list.
bool g_geogridFilters[2] = {true, true};

void ResetGeogridPickFilters() { g_geogridFilters[0] = g_geogridFilters[1] = true; }
const platform::StateReset g_geogridDrawingReset(platform::ResetPhase::Loads,
                                                 &ResetGeogridPickFilters);

}  // namespace

void Cpp_GeogridData::DrawGeogrid(const RenderContext& rc, const Cpp_Geogrid& grid, bool erase) {
    if (!loads::DrawsOn(rc)) return;
    platform::DeviceContext& dc = rc.Dc();
    const platform::ColorRef colour = erase ? dc.GetBkColor() : kGeogridColour.RGBColor();
    // The two resolutions are averaged so that one piece length serves devices whose axes differ.
    const int inch =
        (Cpp_Graphics::PixelsPerInch(&dc, true) + Cpp_Graphics::PixelsPerInch(&dc, false)) / 2;
    // Whole pixels, and at least 1, because a zero length would keep the loop below from
    // advancing. At 96 pixels per inch the thick piece is floor(9.6) = 9 pixels and the thin one
    // floor(33.6) = 33.
    const double pieces[2] = {std::max(1.0, std::floor(kThickInches * inch)),
                              std::max(1.0, std::floor(kThinInches * inch))};
    // The pens are the screen's pixels, in proportion on a printed page.
    const int pens[2] = {Cpp_Graphics::ScreenPixelsOnDevice(dc, kThickPen),
                         Cpp_Graphics::ScreenPixelsOnDevice(dc, kThinPen)};
    // Along the grid in world units, so the pieces keep their place when the view is clipped.
    const double perPixel = rc.PixelsToWorldLength(1.0);
    const double total = std::fabs(grid.endX - grid.headX);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(total > 0) || !(perPixel > 0)) return;
    const double direction = grid.endX >= grid.headX ? 1.0 : -1.0;
    const Cpp_Graphics::WorldRect box = rc.ClipBox();
    if (grid.headY < box.ymin || grid.headY > box.ymax) return;
    platform::ScopedDcState state(dc);
    double at = 0.0;
    // k flips between 0 and 1, starting thick at the head. With pieces of 9 and 33 pixels and 0.01
    // world units per pixel, the pieces end at 0.09, 0.42, 0.51 and so on; the last is cut at
    // total.
    for (int k = 0; at < total; k = 1 - k) {
        const double next = std::min(total, at + pieces[k] * perPixel);
        double x1 = grid.headX + direction * at, x2 = grid.headX + direction * next;
        double y1 = grid.headY, y2 = grid.headY;
        if (Cpp_Graphics::ClipSegment(box, x1, y1, x2, y2)) {
            dc.SetPen({platform::PenStyle::Solid, pens[k], colour});
            dc.Polyline({rc.WorldToPixel(x1, y1), rc.WorldToPixel(x2, y2)});
        }
        at = next;
    }
}

bool Cpp_GeogridData::Draw(const RenderContext& rc) const {
    if (!loads::DrawsOn(rc)) return true;
    for (const auto& grid : grids_.Geogrids()) DrawGeogrid(rc, *grid, false);
    return true;
}

// Finds the geogrid whose segment lies nearest the pick. Only distances strictly below the
// tolerance compete, and the squared distance is what AcceptNearerCandidate receives, so keep to
// squares if candidates are added.
Cpp_Geogrid* Cpp_IndividualGeogridList::HitTestA(s_PickType& pick) const {
    Cpp_Geogrid* best = nullptr;
    for (const auto& g : grids_) {
        const double d =
            PointSegmentDistanceCoords(pick.x, pick.y, g->headX, g->headY, g->endX, g->headY);
        if (!(d < pick.tolerance)) continue;
        if (AcceptNearerCandidate(pick, d * d)) best = g.get();
    }
    return best;
}

// The last match in list order wins. When both ends of one grid match, the second test overrides
// the first and head becomes false. Without a match head keeps the caller's value, so test the
// returned pointer first.
Cpp_Geogrid* Cpp_IndividualGeogridList::HitTestB(s_PickType& pick, bool& head) const {
    Cpp_Geogrid* best = nullptr;
    for (const auto& g : grids_) {
        if (IsNearPick(g->headX, g->headY, pick)) {
            best = g.get();
            head = true;
        }
        if (IsNearPick(g->endX, g->headY, pick)) {
            best = g.get();
            head = false;
        }
    }
    return best;
}

bool Cpp_IndividualGeogridList::GetSelectionFilterA() { return g_geogridFilters[0]; }
bool Cpp_IndividualGeogridList::GetSelectionFilterB() { return g_geogridFilters[1]; }
void Cpp_IndividualGeogridList::SetSelectionFilters(bool segments, bool ends) {
    g_geogridFilters[0] = segments;
    g_geogridFilters[1] = ends;
}
