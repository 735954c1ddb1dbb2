// The view's steps of the nail and geogrid tools: the clicks and Enter of edit modes 19 and 20,
// the placing steps (cursor modes 47, 48) with their grey XOR band, and the drops of a drag
// (cursor modes 108, 109).

#include "core/cursor_mode.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool.h"
#include "editing/input/view_dispatch.h"
#include "editing/input/view_input_state.h"
#include "editing/input/view_navigation.h"
#include "editing/tools/nail_geogrid_tools.h"
#include "graphics/graphics.h"
#include "model/data_sets.h"

#include <algorithm>

namespace {

// The band drawn now, in pixels; none when drawn is false. A part of the view input's state.
struct s_PlacingBand {
    bool drawn = false;
    platform::DevicePoint a, b;
};

void DrawBand(ViewInputHost& view, platform::DevicePoint a, platform::DevicePoint b) {
    const platform::DeviceRect touched{std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1,
                                       std::max(a.x, b.x) + 2, std::max(a.y, b.y) + 2};
    DrawOnOverlay(view, touched, [&](platform::DeviceContext& dc) {
        const platform::Pen old =
            dc.SetPen(platform::Pen{platform::PenStyle::Solid, 1, kNavigationPenColor});
        const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::XorPen);
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
        dc.SetRop2(oldOp);
        dc.SetPen(old);
    });
}

void EraseBand(s_InputCall& call) {
    s_PlacingBand& band = call.context.InputState().Part<s_PlacingBand>();
    if (band.drawn) DrawBand(call.view, band.a, band.b);
    band = {};
}

// The band of the placing step or the drag as it stands now.
void ShowBand(s_InputCall& call, const s_tagTypePointXY& from, const s_tagTypePointXY& to) {
    EraseBand(call);
    const RenderContext mapping = call.context.Mapping().Conversions();
    s_PlacingBand& band = call.context.InputState().Part<s_PlacingBand>();
    band = {true, mapping.WorldToPixel(from.x, from.y), mapping.WorldToPixel(to.x, to.y)};
    DrawBand(call.view, band.a, band.b);
}

}  // namespace

void ErasePlacingBand(const ToolContext& context) { context.InputState().Reset<s_PlacingBand>(); }

namespace view_input_ops {

void NailToolClick(s_InputCall& call) { StartNailPlacement(call.context, call.snapped); }
void GeogridToolClick(s_InputCall& call) { StartGeogridPlacement(call.context, call.snapped); }
// With Shift the nail bar's Y follows the cursor.
void NailToolMove(s_InputCall& call) {
    if (call.in.shift) call.context.Bars().nails.SetY(call.snapped.y);
}
void NailToolEnter(s_InputCall& call) {
    if (PlaceNailAtBarLevel(call.context)) call.redraw = call.modified = true;
}
void GeogridToolEnter(s_InputCall& call) {
    if (PlaceGeogridAtBarLevel(call.context)) call.redraw = call.modified = true;
}

void PlacementBandMove(s_InputCall& call) {
    PlacementMove(call.context, call.snapped);
    s_tagTypePointXY head, end;
    if (PlacementBand(call.context, head, end)) ShowBand(call, head, end);
}

void PlacementClick(s_InputCall& call) {
    if (!FinishPlacement(call.context, call.snapped, false)) return;
    EraseBand(call);
    call.redraw = call.modified = true;
}

void PlacementEnter(s_InputCall& call) {
    if (!FinishPlacement(call.context, call.snapped, true)) return;
    EraseBand(call);
    call.redraw = call.modified = true;
}

void PlacementEscape(s_InputCall& call) {
    EraseBand(call);
    CancelPlacement(call.context);
}

void DragBandMove(s_InputCall& call) {
    DragMove(call.context, call.snapped);
    s_tagTypePointXY head, end;
    if (DragBand(call.context, head, end)) ShowBand(call, head, end);
}

// The item stays where it was; the view drawn again shows it highlighted as before the drag.
void DragEscape(s_InputCall& call) {
    EraseBand(call);
    CancelDrag(call.context);
    call.redraw = true;
}

void DragDrop(s_InputCall& call) {
    EraseBand(call);
    const bool moved = DropDrag(call.context, call.snapped);
    call.redraw = true;
    if (moved) call.modified = true;
}

}  // namespace view_input_ops
