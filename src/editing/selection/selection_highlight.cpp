// The highlights of selected items: marks on points and segment ends, and the owners'
// highlighted drawings of loads, forces and circles. All invert, so a second drawing removes
// the first.

#include "editing/selection/selection.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_drawing.h"
#include "analysis/circle.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/tangent_line.h"
#include "core/point_xy.h"
#include "editing/base/construction_items.h"
#include "editing/selection/selection_kinds.h"
#include "graphics/graphics.h"
#include "graphics/line.h"
#include "graphics/line_drawing.h"
#include "graphics/point_symbols.h"
#include "graphics/render_context.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "platform/device_context.h"
#include "porepressure/piezometric_drawing.h"
#include "profile/crack.h"
#include "profile/profile_drawing.h"
#include "profile/profile_line.h"

namespace {

// A reference that is empty or holds another class yields no point, and nothing is drawn.
void Mark(const RenderContext& rc, const SelectionRef& node) {
    if (const auto* p = node.Get<const Cpp_PointXY>()) DrawPointMark(rc, p->X(), p->Y());
}

// Marks the segment's start and the point after it; when the start is the last point of its line,
// only that one mark appears.
void MarkSegment(const RenderContext& rc, const SelectionRef& node) {
    if (const auto* p = node.Get<const Cpp_PointXY>()) {
        DrawPointMark(rc, p->X(), p->Y());
        if (const Cpp_PointXY* next = p->Next()) DrawPointMark(rc, next->X(), next->Y());
    }
}

}  // namespace

void Cpp_Selection::DrawHighlighted(const RenderContext& rc) const {
    platform::DeviceContext& dc = rc.Dc();
    const s_SelectionKindRow* row = FindSelectionKind(type_);
    // The family's operations are needed for the clip choice before the kind is known to have a
    // row, so an unknown kind falls back to the Unrecognized family.
    const s_SelectionFamilyOps& ops =
        SelectionFamilyOps(row ? row->family : e_SelectionFamily::Unrecognized);
    // Restores the device context on every way out, so the clip set below does not leak into later
    // drawing.
    platform::ScopedDcState state(dc);
    const platform::DeviceRect clip = ops.clipToView ? rc.ClipRect() : rc.PageRect();
    // An empty rectangle is not set as clip, which leaves the current clipping in force.
    if (clip.Width() > 0 && clip.Height() > 0) dc.SetClipRect(clip);
    if (!row) return;
    const s_SelectionReferences& r = refs_;
    using M = e_SelectionMark;
    switch (row->mark) {
    case M::Ref1: Mark(rc, r.ref1); break;
    case M::Ref2: Mark(rc, r.ref2); break;
    case M::Ref3: Mark(rc, r.ref3); break;
    case M::Ref1AndRef2:
        Mark(rc, r.ref1);
        Mark(rc, r.ref2);
        break;
    case M::SegmentRef1: MarkSegment(rc, r.ref1); break;
    case M::SegmentRef2: MarkSegment(rc, r.ref2); break;
    case M::SegmentRef3: MarkSegment(rc, r.ref3); break;
    // Uses the coordinates kept in the record, so no model node is needed for these kinds.
    case M::PointXY: DrawPointMark(rc, r.x, r.y); break;
    case M::ByFamily:
        // A family may have no highlight function, and its items then show no mark.
        if (ops.highlight) ops.highlight(*this, rc);
        break;
    }
}

// Repeats DrawHighlighted over the whole client area of the current view. Without a view window
// nothing is drawn and the answer is false.
bool Cpp_Selection::RedrawHighlighted() const {
    const Cpp_Graphics::ViewWindow* window = Cpp_Graphics::WindowPointer();
    if (!window) return false;
    return Cpp_Graphics::DrawOnView(window->ClientRect(),
                                    [&](const RenderContext& rc) { DrawHighlighted(rc); });
}
