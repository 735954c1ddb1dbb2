#pragma once
// The pixels of a thin line in a dense mesh, as a context over an image sets them itself
// (DeviceContext::DenseSegments): the line is stepped along its longer axis from its lower end,
// one pixel per step, leaving out the pixel of its upper end as QPainter does; the other
// coordinate is carried in 16.16 fixed point. A drawing that marks the pixels of such lines
// elsewhere (a bitmap of marks) gets the same pixels.

#include "platform/device_context.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace platform {

// Calls plot(x, y) for each pixel of the line from a to b (a != b).
template <class Plot>
inline void StepDenseLine(DevicePoint a, DevicePoint b, Plot&& plot) {
    const int dx = b.x - a.x, dy = b.y - a.y;
    if (std::abs(dx) < std::abs(dy)) {
        if (dy < 0) std::swap(a, b);
        const int step =
            static_cast<int>((static_cast<std::int64_t>(b.x - a.x) << 16) / (b.y - a.y));
        int x = (a.x << 16) + (b.x > a.x ? 0x4000 : 0);
        for (int y = a.y; y < b.y; ++y, x += step) plot(x >> 16, y);
    } else {
        if (dx < 0) std::swap(a, b);
        const int step =
            static_cast<int>((static_cast<std::int64_t>(b.y - a.y) << 16) / (b.x - a.x));
        int y = (a.y << 16) + (b.y > a.y ? 0x4000 : 0);
        for (int x = a.x; x < b.x; ++x, y += step) plot(x, y >> 16);
    }
}

}  // namespace platform
