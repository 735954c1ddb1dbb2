#include "graphics/level_of_detail.h"

namespace {
bool g_pixelDetail = false;
bool g_strips = false;
}  // namespace

bool DrawingAtPixelDetail() { return g_pixelDetail; }

Cpp_PixelDetail::Cpp_PixelDetail() : previous_(g_pixelDetail) { g_pixelDetail = true; }

Cpp_PixelDetail::~Cpp_PixelDetail() { g_pixelDetail = previous_; }

bool DrawingUncoveredStrips() { return g_strips; }

Cpp_UncoveredStrips::Cpp_UncoveredStrips() : previous_(g_strips) { g_strips = true; }

Cpp_UncoveredStrips::~Cpp_UncoveredStrips() { g_strips = previous_; }
