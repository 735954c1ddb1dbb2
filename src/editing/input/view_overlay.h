#pragma once
// What the tools share to draw their figures over the view: the pixel of a world point, the
// rectangle a figure between two pixels (or four corners) may touch, the XOR outline of a band,
// and drawing on a view (nothing without one). Every conversion goes through a mapping given:
// a context's, a drawing's or the one a step kept with its view (Canvas).
//
//     using namespace view_overlay;
//     OnView(context.View(), Around(from, ToPixel(context.Mapping(), x, y)),
//            [&](platform::DeviceContext& dc) { ... });
//     step.canvas = Canvas::Of(context);   // when the step starts
//     step.canvas.On(Around(step.canvas.ToPixel(x, y), to), [&](const RenderContext& rc) { ... });

#include "core/cursor_mode.h"
#include "core/point_xy.h"
#include "editing/input/tool.h"
#include "editing/input/view_input.h"
#include "editing/input/view_navigation.h"
#include "graphics/graphics.h"
#include "graphics/render_context.h"
#include "platform/device_context.h"

#include <algorithm>
#include <array>
#include <utility>

namespace view_overlay {

// The pixel of a world point on the mapping of a context's view (input, figures started between
// paints).
inline s_PixelPoint ToPixel(const ToolMapping& mapping, double x, double y) {
    return mapping.ToDevice({x, y});
}
// The pixel of a world point on the mapping of a drawing in progress.
inline s_PixelPoint ToPixel(const RenderContext& rc, double x, double y) {
    return {rc.XToPixel(x), rc.YToPixel(y)};
}

// The rectangle around two pixels with room for pens and symbols.
inline platform::DeviceRect Around(s_PixelPoint a, s_PixelPoint b, int margin = 24) {
    return {std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin,
            std::max(a.x, b.x) + margin + 1, std::max(a.y, b.y) + margin + 1};
}

// The four corners of a band: segment start, segment end, outer end, outer start.
using Corners = std::array<platform::DevicePoint, 4>;

// The corners of a band given in world coordinates, as pixels of a mapping.
inline Corners ToPixels(const RenderContext& rc, const std::array<s_tagTypePointXY, 4>& world) {
    Corners c{};
    for (std::size_t i = 0; i < c.size(); ++i) {
        const s_PixelPoint p = ToPixel(rc, world[i].x, world[i].y);
        c[i] = {p.x, p.y};
    }
    return c;
}

inline platform::DeviceRect Around(const Corners& c) {
    s_PixelPoint low{c[0].x, c[0].y}, high = low;
    for (const platform::DevicePoint& p : c) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return Around(low, high);
}

// The outline of a band in XOR with a pen of the colour, so drawing it twice removes it; a band
// whose outer corners lie on its segment is the bare segment.
inline void DrawXorOutline(platform::DeviceContext& dc, const Corners& c,
                           platform::ColorRef colour) {
    const platform::Pen old = dc.SetPen(platform::Pen{platform::PenStyle::Solid, 1, colour});
    const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::XorPen);
    if (c[2] == c[1] && c[3] == c[0])
        dc.Polyline({c[0], c[1]});
    else
        dc.Polyline({c[0], c[1], c[2], c[3], c[0]});
    dc.SetRop2(oldOp);
    dc.SetPen(old);
}

// Draws on the view given (nothing without one), over the rectangle the figure may touch.
template <typename Draw>
void OnView(ViewInputHost* view, const platform::DeviceRect& touched, Draw&& draw) {
    if (view) DrawOnOverlay(*view, touched, std::forward<Draw>(draw));
}
// Draws on the whole of the view given (nothing without one).
template <typename Draw>
void OnWholeView(ViewInputHost* view, Draw&& draw) {
    if (view) DrawOnOverlay(*view, view->ClientRect(), std::forward<Draw>(draw));
}

// The view a step draws its figures on and the mapping that places them there, kept from the
// context that started the step (or the view a call is given). Without a view nothing is drawn.
struct Canvas {
    ViewInputHost* view = nullptr;
    const Cpp_Graphics::ViewMapping* mapping = nullptr;

    static Canvas Of(const ToolContext& context) {
        return {context.View(), &context.Mapping().View()};
    }
    static Canvas Of(ViewInputHost* view) { return {view, view ? &view->Mapping() : nullptr}; }
    // The pixel of a world point on the mapping (the origin without one).
    s_PixelPoint ToPixel(double x, double y) const {
        return mapping ? view_overlay::ToPixel(RenderContext::Conversions(*mapping), x, y)
                       : s_PixelPoint{};
    }
    Corners ToPixels(const std::array<s_tagTypePointXY, 4>& world) const {
        return mapping ? view_overlay::ToPixels(RenderContext::Conversions(*mapping), world)
                       : Corners{};
    }
    template <typename Draw>
    void On(const platform::DeviceRect& touched, Draw&& draw) const {
        OnView(view, touched, std::forward<Draw>(draw));
    }
};

}  // namespace view_overlay
