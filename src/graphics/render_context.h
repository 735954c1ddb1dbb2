#pragma once
// What a drawing is drawn with: the device context, the mapping between world coordinates and
// its pixels, and the output mode (screen, printer). A small value made by whoever starts a
// drawing (the view for its paint, a printed page, a clipboard picture) and passed down to every
// drawing routine, so that a routine converts with the mapping of the picture it draws and never
// with that of another.
//
// The context refers to its device context and mapping; both outlive it. The mapping may be
// refitted while the context lives (the view fits it at the start of a paint): conversions read
// it as it is at the time.

#include "core/world_rect.h"
#include "graphics/graphics.h"
#include "platform/device_context.h"

#include <vector>

class RenderContext {
public:
    using ViewMapping = Cpp_Graphics::ViewMapping;
    using WorldRect = s_WorldRect;

    RenderContext(platform::DeviceContext& dc, const ViewMapping& mapping, int outputMode)
        : dc_(&dc), mapping_(&mapping), outputMode_(outputMode) {}

    platform::DeviceContext& Dc() const { return *dc_; }
    const ViewMapping& Mapping() const { return *mapping_; }
    int OutputMode() const { return outputMode_; }
    bool Printing() const { return outputMode_ == Cpp_Graphics::kOutputPrinter; }
    bool OnScreen() const { return outputMode_ == Cpp_Graphics::kOutputScreen; }
    bool ScreenOrPrinter() const { return OnScreen() || Printing(); }

    // The conversions of a mapping without a device context (the view's input, which draws
    // nothing with it: Dc() must not be called on it).
    static RenderContext Conversions(const ViewMapping& mapping) {
        return RenderContext(nullptr, mapping, Cpp_Graphics::kOutputScreen);
    }

    // The same drawing on another device context (a kept picture, an overlay), same mapping.
    RenderContext WithDc(platform::DeviceContext& dc) const {
        return RenderContext(dc, *mapping_, outputMode_);
    }

    // The mapping.
    double XScale() const { return mapping_->xScale; }
    double YScale() const { return mapping_->yScale; }
    double XOffset() const { return mapping_->xOffset; }
    double YOffset() const { return mapping_->yOffset; }
    WorldRect VisibleWindow() const { return mapping_->visible; }
    double VisibleYMin() const { return mapping_->visible.ymin; }
    bool IsVisible(double x, double y) const;
    platform::DeviceRect PageRect() const { return mapping_->pageRect; }
    platform::DeviceRect ClipRect() const { return mapping_->clipRect; }

    // Conversions.
    int XToPixel(double x) const;
    int YToPixel(double y) const;
    platform::DevicePoint WorldToPixel(double x, double y) const;
    double PixelToX(double px) const;
    double PixelToY(double py) const;
    void PixelToWorldPoint(double px, double py, double& x, double& y) const;
    double PixelsToWorldLength(double d) const;
    double PixelsToWorldLengthX(double n) const;
    double PixelsToWorldLengthY(double n) const;
    int WorldLengthToPixelsX(double d) const;
    int WorldLengthToPixelsY(double d) const;
    double InchesToPixels(double inches) const;
    double InchesToWorldLength(double inches) const;
    double PixelsToInches(double n) const;
    // Where fill-pattern cells are laid from (Cpp_Graphics::PatternOrigin).
    platform::DevicePoint PatternOrigin() const;

    // Clipping in world coordinates (Cpp_Graphics::ClipBox and the polyline and polygon cuts).
    WorldRect ClipBox() const;
    std::vector<std::vector<platform::DevicePoint>>
    WorldPolylineToPixels(const std::vector<double>& xs, const std::vector<double>& ys) const;
    std::vector<platform::DevicePoint> WorldPolygonToPixels(const std::vector<double>& xs,
                                                            const std::vector<double>& ys) const;

private:
    // Without a device context (the static conversions of the view's mapping for input).
    RenderContext(platform::DeviceContext* dc, const ViewMapping& mapping, int outputMode)
        : dc_(dc), mapping_(&mapping), outputMode_(outputMode) {}
    friend class Cpp_Graphics;

    platform::DeviceContext* dc_;
    const ViewMapping* mapping_;
    int outputMode_;
};
