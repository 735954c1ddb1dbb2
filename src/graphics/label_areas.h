#pragma once
// The device areas that labels of the drawing being made occupy, so that a label drawn later
// can stay out of them. The whole-view drawing empties the list first; material numbers and
// contour value labels add their areas, and a contour label that would overlap one of them is
// left out. The areas belong to one drawing: each drawing (the view's paint, a printed page, a
// change drawn on the view's kept picture, an overlay) starts and ends with none (OneDrawing).
//
//     if (!label_areas::Overlaps(box)) { label_areas::Add(box); /* draw the label */ }

#include "platform/device_context.h"

#include <cstdint>
#include <vector>

namespace label_areas {

void Clear();
// owner names what drew the label, so that drawing it again first takes its old areas away.
// `reach` is what the label's presence changes, beyond its area (a line drawn in pieces around
// it); the area alone when it is left out.
void Add(const platform::DeviceRect& area, const void* owner);
void Add(const platform::DeviceRect& area, const void* owner, const platform::DeviceRect& reach);
void RemoveOwner(const void* owner);
// True when area shares more than its edge with an area added since the last Clear.
bool Overlaps(const platform::DeviceRect& area);
// The reaches of the areas the last whole pass over the data placed (kept past its drawing's end),
// so that a picture can tell where its labels stand: KeepDrawn at the pass's end, Drawn to read
// them.
void KeepDrawn();
const std::vector<platform::DeviceRect>& Drawn();
// How many passes kept their areas so far: a drawing that changes it made a pass over the data.
std::uint64_t DrawnPasses();

// Empties the list for the life of the object: at its making and at its end.
class OneDrawing {
public:
    OneDrawing() { Clear(); }
    ~OneDrawing() { Clear(); }
    OneDrawing(const OneDrawing&) = delete;
    OneDrawing& operator=(const OneDrawing&) = delete;
};

}  // namespace label_areas
