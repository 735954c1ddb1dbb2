#pragma once
// The level of detail of dense figures. While the view draws the picture it shows, figures
// that a pixel cannot tell apart may be drawn once (point symbols covering each other, triangle
// edges within one pixel); everywhere else (a printed page, the clipboard picture) everything is
// drawn exactly.
//
//     { Cpp_PixelDetail detail; DrawTheData(); }   // the view's picture only

#include "platform/device_context.h"

#include <vector>

// True while a Cpp_PixelDetail exists.
bool DrawingAtPixelDetail();

class Cpp_PixelDetail {
public:
    Cpp_PixelDetail();
    ~Cpp_PixelDetail();
    Cpp_PixelDetail(const Cpp_PixelDetail&) = delete;
    Cpp_PixelDetail& operator=(const Cpp_PixelDetail&) = delete;

private:
    bool previous_;
};

// True while a Cpp_UncoveredStrips exists.
bool DrawingUncoveredStrips();
// The rectangles (pixels of the device drawn on) of the strips being drawn; empty when the whole
// page is drawn or the strips did not say.
const std::vector<platform::DeviceRect>& UncoveredStripRects();

// While the view draws only the strips of its picture that a scroll uncovered (the rest of the
// picture is moved), what is placed for the whole visible window (the material labels) stays
// where it was placed last, as the moved part shows it, and dense figures visit only what lies
// near the strip drawn. The exact picture, placed again, follows once the scrolling pauses.
// The strips of one move (two when it went both ways, more around the axes) are drawn in one
// pass over the page that holds them all: given their rectangles, dense figures visit only what
// lies near any of them, once; what is drawn elsewhere on the page is not kept.
class Cpp_UncoveredStrips {
public:
    Cpp_UncoveredStrips();
    explicit Cpp_UncoveredStrips(std::vector<platform::DeviceRect> rects);
    ~Cpp_UncoveredStrips();
    Cpp_UncoveredStrips(const Cpp_UncoveredStrips&) = delete;
    Cpp_UncoveredStrips& operator=(const Cpp_UncoveredStrips&) = delete;

private:
    bool previous_;
    std::vector<platform::DeviceRect> previousRects_;
};
