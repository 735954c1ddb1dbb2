/*
 * Converts a world rectangle to pixels and fills it with a patterned XOR brush; the call that
 * restores the screen needs the same mapping as the one that marked it.
 */
#include "graphics/xor_rectangle.h"

#include "graphics/fill_patterns.h"

bool XorRectangle::Draw(const RenderContext& rc) const {
    if (!rc.OnScreen()) return false;
    platform::DeviceContext& dc = rc.Dc();
    platform::ScopedDcState state(dc);
    // The corners run round the outline, so the polygon does not cross itself.
    const std::vector<platform::DevicePoint> corners = {
        rc.WorldToPixel(x1_, y2_), rc.WorldToPixel(x2_, y2_), rc.WorldToPixel(x2_, y1_),
        rc.WorldToPixel(x1_, y1_)};
    dc.SetBrush(Cpp_FillPatterns::CreatePatternBrush(23));
    dc.SetTextColor(0);
    dc.SetRop2(platform::RasterOp::XorPen);
    dc.SetPolyFillMode(platform::FillMode::Alternate);
    dc.FillPolygon(corners);
    return false;
}
