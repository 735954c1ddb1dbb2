#pragma once
// The device context of the clipboard picture: the drawing is recorded once and then rendered
// as a vector picture (SVG) and as a bitmap (PNG) of the same size.

#include "platform/qt/painter_dc.h"

#include <QPicture>
#include <optional>
#include <string>

namespace platform::qt {

class PictureDeviceContext final : public PainterDeviceContext {
public:
    PictureDeviceContext(int width, int height, int pixelsPerInch);
    ~PictureDeviceContext() override;

    // Ends the drawing (further drawing is ignored) and renders it.
    std::string Svg();
    std::string Png();

private:
    void Finish();
    QPicture picture_;
    int width_;
    int height_;
    int ppi_;
};

// The device context that only measures: the drawing is recorded, and Bounds gives the
// rectangle of the pixels it reaches (lines with their pen's width, text by its font's extent),
// wherever that lies, on the page or off it.
class BoundsDeviceContext final : public PainterDeviceContext {
public:
    // A printing one measures what a printed page of that resolution draws.
    BoundsDeviceContext(const DeviceRect& page, int ppiX, int ppiY, bool printing = false);
    ~BoundsDeviceContext() override;
    bool IsPrinting() const override { return printing_; }

    // Ends the drawing (further drawing is ignored); nothing when nothing was drawn.
    std::optional<DeviceRect> Bounds();

private:
    QPicture picture_;
    bool printing_;
};

}  // namespace platform::qt
