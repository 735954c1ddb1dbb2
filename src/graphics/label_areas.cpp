/*
 * Keeps one shared list of areas for the drawing in progress, filled by Add and searched by
 * Overlaps, and a second list that KeepDrawn copies from it. Clear empties the first list alone,
 * so the copy outlasts the drawing, provided KeepDrawn runs before that Clear.
 */
#include "graphics/label_areas.h"

#include <algorithm>
#include <vector>

namespace label_areas {

namespace {
struct Area {
    platform::DeviceRect rect;
    const void* owner;
    platform::DeviceRect reach;
};
std::vector<Area>& Areas() {
    static std::vector<Area> areas;
    return areas;
}
std::vector<platform::DeviceRect>& KeptAreas() {
    static std::vector<platform::DeviceRect> kept;
    return kept;
}
std::uint64_t& Passes() {
    static std::uint64_t passes = 0;
    return passes;
}
}  // namespace

// Replaces what the previous pass kept; a pass that placed no labels still counts and leaves Drawn
// empty.
void KeepDrawn() {
    ++Passes();
    KeptAreas().clear();
    for (const Area& a : Areas()) KeptAreas().push_back(a.reach);
}

const std::vector<platform::DeviceRect>& Drawn() { return KeptAreas(); }

std::uint64_t DrawnPasses() { return Passes(); }

void Clear() { Areas().clear(); }

void Add(const platform::DeviceRect& area, const void* owner) {
    Areas().push_back({area, owner, area});
}

void Add(const platform::DeviceRect& area, const void* owner, const platform::DeviceRect& reach) {
    Areas().push_back({area, owner, reach});
}

void RemoveOwner(const void* owner) {
    std::erase_if(Areas(), [owner](const Area& a) { return a.owner == owner; });
}

bool Overlaps(const platform::DeviceRect& a) {
    return std::any_of(Areas().begin(), Areas().end(),
                       [&a](const Area& area) { return a.Meets(area.rect); });
}

}  // namespace label_areas
