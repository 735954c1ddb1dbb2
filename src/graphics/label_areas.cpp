#include "graphics/label_areas.h"

#include <algorithm>
#include <vector>

namespace label_areas {

namespace {
struct Area {
    platform::DeviceRect rect;
    const void* owner;
};
std::vector<Area>& Areas() {
    static std::vector<Area> areas;
    return areas;
}
}  // namespace

void Clear() { Areas().clear(); }

void Add(const platform::DeviceRect& area, const void* owner) { Areas().push_back({area, owner}); }

void RemoveOwner(const void* owner) {
    std::erase_if(Areas(), [owner](const Area& a) { return a.owner == owner; });
}

bool Overlaps(const platform::DeviceRect& a) {
    return std::any_of(Areas().begin(), Areas().end(),
                       [&a](const Area& area) { return a.Meets(area.rect); });
}

}  // namespace label_areas
