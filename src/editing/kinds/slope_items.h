#pragma once
// The information window of the items on the slope's lines: a point or segment of the slope line
// (slope family) and of the computed crack's bottom or water surface line (computed crack family).

#include "platform/info_window.h"

class Cpp_Selection;

namespace slope_items {

// Empties the window and writes the item's heading, its point or segment, the points of the
// crack line it lies on, and the slope's points (the item's own marked). False (nothing done)
// for a kind that is not on these lines or without a data set.
bool AddSlopeInformation(platform::InfoWindowService& info, const Cpp_Selection& item);

}  // namespace slope_items
