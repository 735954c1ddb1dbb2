/*
 * Holds the drawing mode in globals that scope objects set when made and put back when destroyed,
 * so nested scopes must end in the reverse order of their making.
 */
#include "graphics/level_of_detail.h"

#include <utility>

namespace {
bool g_pixelDetail = false;
bool g_strips = false;
std::vector<platform::DeviceRect> g_stripRects;
}  // namespace

bool DrawingAtPixelDetail() { return g_pixelDetail; }

Cpp_PixelDetail::Cpp_PixelDetail() : previous_(g_pixelDetail) { g_pixelDetail = true; }

Cpp_PixelDetail::~Cpp_PixelDetail() { g_pixelDetail = previous_; }

bool DrawingUncoveredStrips() { return g_strips; }

const std::vector<platform::DeviceRect>& UncoveredStripRects() { return g_stripRects; }

Cpp_UncoveredStrips::Cpp_UncoveredStrips()
    : Cpp_UncoveredStrips(std::vector<platform::DeviceRect>{}) {}

// Moves the outer scope's rectangles aside before storing its own, so an inner scope made without
// rectangles shows an empty list.
Cpp_UncoveredStrips::Cpp_UncoveredStrips(std::vector<platform::DeviceRect> rects)
    : previous_(g_strips), previousRects_(std::move(g_stripRects)) {
    g_strips = true;
    g_stripRects = std::move(rects);
}

Cpp_UncoveredStrips::~Cpp_UncoveredStrips() {
    g_strips = previous_;
    g_stripRects = std::move(previousRects_);
}
