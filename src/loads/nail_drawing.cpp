// Individual soil nails drawn as a line from the head to the embedded end with a short bar
// across the head; their extents and picking.

#include "loads/nail_data.h"

#include "core/geometry.h"
#include "core/world_rect.h"
#include "graphics/graphics.h"
#include "loads/load_drawing_support.h"
#include "platform/state_reset.h"

#include <algorithm>
#include <cmath>

namespace {

const s_ColorType kNailColour(13, 7);
const s_LineWidthType kNailWidth(static_cast<short>(3));
constexpr int kHeadBarPixels = 9;
// Index 0 is the segment filter and index 1 the head and end filter. The flags are shared by the
// whole program, and HitTestA and HitTestB do not read them.
bool g_nailFilters[2] = {true, true};

void ResetNailPickFilters() { g_nailFilters[0] = g_nailFilters[1] = true; }
const platform::StateReset g_nailDrawingReset(platform::ResetPhase::Loads, &ResetNailPickFilters);

}  // namespace

void Cpp_NailData::DrawNail(const RenderContext& rc, const Cpp_IndividualNail& nail, bool erase) {
    if (!loads::DrawsOn(rc)) return;
    platform::DeviceContext& dc = rc.Dc();
    // Erasing uses the same width and path in the background colour, so it covers what the normal
    // drawing left.
    const platform::Pen pen{platform::PenStyle::Solid, std::max(1, kNailWidth.DeviceWidth(dc)),
                            erase ? dc.GetBkColor() : kNailColour.RGBColor()};
    platform::ScopedDcState state(dc);
    dc.SetPen(pen);
    loads::DrawWorldPolyline(rc, {nail.headX, nail.endX}, {nail.headY, nail.endY});
    const double dx = nail.endX - nail.headX, dy = nail.endY - nail.headY;
    const double length = std::hypot(dx, dy);
    // A nail without length has no direction for the bar, and bx and by below would divide by
    // zero. The negated test also stops a NaN length.
    if (!(length > 0)) return;
    // Only the bar depends on the head being visible; the nail's line has already been drawn.
    if (!rc.IsVisible(nail.headX, nail.headY)) return;
    const platform::DevicePoint head = rc.WorldToPixel(nail.headX, nail.headY);
    // The bar's pixels are the screen's, in proportion on a printed page.
    const int bar = Cpp_Graphics::ScreenPixelsOnDevice(dc, kHeadBarPixels);
    // Swapping dx and dy turns the bar across the nail, because pixel y grows downward while world
    // y grows upward. With dx 4, dy -3 and bar 9, the offsets truncate to -5 and 7, applied to
    // both sides of the head.
    const int bx = static_cast<int>(bar * dy / length);
    const int by = static_cast<int>(bar * dx / length);
    dc.Polyline({{head.x + bx, head.y + by}, {head.x - bx, head.y - by}});
}

bool Cpp_NailData::Draw(const RenderContext& rc) const {
    if (!loads::DrawsOn(rc)) return true;
    for (const auto& nail : nails_.Nails()) DrawNail(rc, *nail, false);
    return true;
}

bool Cpp_NailData::GetBounds(double& xmin, double& xmax, double& ymin, double& ymax) const {
    Cpp_Extents extents;
    for (const auto& n : nails_.Nails()) {
        // The end may lie on either side of the head, so each pair is ordered first: headX 10 and
        // endX 4 give 4 to 10.
        const double x0 = std::min(n->headX, n->endX), x1 = std::max(n->headX, n->endX);
        const double y0 = std::min(n->headY, n->endY), y1 = std::max(n->headY, n->endY);
        extents.Add(x0, x1, y0, y1);
    }
    return extents.Get(xmin, xmax, ymin, ymax);
}

Cpp_IndividualNail* Cpp_IndividualNailList::HitTestA(s_PickType& pick) const {
    Cpp_IndividualNail* best = nullptr;
    for (const auto& n : nails_) {
        const double d =
            PointSegmentDistanceCoords(pick.x, pick.y, n->headX, n->headY, n->endX, n->endY);
        // A distance equal to the tolerance is a miss, and so is NaN.
        if (!(d < pick.tolerance)) continue;
        // The candidate is compared by squared distance, so d is squared here but not in the
        // tolerance test above.
        if (AcceptNearerCandidate(pick, d * d)) best = n.get();
    }
    return best;
}

Cpp_IndividualNail* Cpp_IndividualNailList::HitTestB(s_PickType& pick, bool& head) const {
    Cpp_IndividualNail* best = nullptr;
    for (const auto& n : nails_) {
        if (IsNearPick(n->headX, n->headY, pick)) {
            best = n.get();
            head = true;
        }
        // The end is tested after the head, so when both are accepted the end wins. Without a hit,
        // head keeps the caller's value.
        if (IsNearPick(n->endX, n->endY, pick)) {
            best = n.get();
            head = false;
        }
    }
    return best;
}

bool Cpp_IndividualNailList::GetSelectionFilterA() { return g_nailFilters[0]; }
bool Cpp_IndividualNailList::GetSelectionFilterB() { return g_nailFilters[1]; }
void Cpp_IndividualNailList::SetSelectionFilters(bool segments, bool ends) {
    g_nailFilters[0] = segments;
    g_nailFilters[1] = ends;
}
