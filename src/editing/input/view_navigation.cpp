#include "editing/input/view_navigation.h"

#include "core/string_table.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_input_state.h"
#include "graphics/graphics.h"
#include "graphics/render_context.h"
#include "registry/view_preparations.h"

#include <algorithm>

namespace {

// The view the program registered (SetViewWindow).
ViewInputHost* g_view = nullptr;

// The context of the registered view: its cursor mode, its mapping and what its input keeps.
ToolContext ViewContext() { return ToolContext(g_view); }

// The prompt texts of the navigation steps, kept by the program's view input.
struct s_CursorTexts {
    std::string text;
    std::string saved;
};
s_CursorTexts& CursorTexts() { return ProgramViewInputState().Part<s_CursorTexts>(); }

// One XOR stroke on the view, the device's pen and raster operation restored after it.
template <typename Draw>
void Stroke(platform::DeviceContext& dc, Draw&& draw) {
    const platform::Pen old =
        dc.SetPen(platform::Pen{platform::PenStyle::Solid, 1, kNavigationPenColor});
    const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::XorPen);
    draw(dc);
    dc.SetRop2(oldOp);
    dc.SetPen(old);
}

void CrosshairOn(platform::DeviceContext& dc, s_PixelPoint at, const platform::DeviceRect& r) {
    Stroke(dc, [&](platform::DeviceContext& d) {
        d.MoveTo(0, at.y);
        d.LineTo(r.right - r.left, at.y);
        d.MoveTo(at.x, 0);
        d.LineTo(at.x, r.bottom - r.top);
    });
}

void BoxOn(platform::DeviceContext& dc, s_PixelPoint a, s_PixelPoint b) {
    const int x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x);
    const int y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
    Stroke(dc, [&](platform::DeviceContext& d) {
        d.Polyline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
    });
}

void LineOn(platform::DeviceContext& dc, s_PixelPoint a, s_PixelPoint b) {
    Stroke(dc, [&](platform::DeviceContext& d) {
        d.MoveTo(a.x, a.y);
        d.LineTo(b.x, b.y);
    });
}

// The pixels of a box or line between two points, both ends included.
platform::DeviceRect BoxAround(s_PixelPoint a, s_PixelPoint b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

// Each helper draws (or, drawn a second time, erases) one figure on the view.
void Crosshair(s_PixelPoint at) {
    if (!g_view) return;
    const platform::DeviceRect r = g_view->ClientRect();
    DrawOnOverlay(*g_view, r, [&](platform::DeviceContext& dc) { CrosshairOn(dc, at, r); });
}

// A box of one point is never drawn (the box appears at the first move).
void Box(s_PixelPoint a, s_PixelPoint b) {
    if (!g_view || (a.x == b.x && a.y == b.y)) return;
    DrawOnOverlay(*g_view, BoxAround(a, b), [&](platform::DeviceContext& dc) { BoxOn(dc, a, b); });
}

// A pan line of one point is never drawn.
void PanLine(s_PixelPoint a, s_PixelPoint b) {
    if (!g_view || (a.x == b.x && a.y == b.y)) return;
    DrawOnOverlay(*g_view, BoxAround(a, b), [&](platform::DeviceContext& dc) { LineOn(dc, a, b); });
}

void SetBand(CursorModeState& modes, int x, int y) {
    modes.SetBandStart(x, y);
    modes.SetBandEnd(x, y);
}

}  // namespace

void SetViewWindow(ViewInputHost* view) { g_view = view; }
ViewInputHost* GetViewWindow() { return g_view; }

void InvalidateViewWindow() {
    if (g_view) g_view->InvalidateView();
}

bool StartZoomWindow(int x, int y) {
    const ToolContext context = ViewContext();
    CursorModeState& modes = context.Cursor();
    const int mode = modes.Mode();
    // The point-entry steps (the view's generic one, or those of the tools that say so) take
    // their step back when they redraw after the zoom.
    bool paused = false;
    if (mode == CursorModeLineEntry) {
        ToolContext context(g_view);
        if (LineEntry* entry = RunningLineEntry(context)) entry->EraseEnterRubberBand();
        paused = true;
    } else if (Tool* owner = ToolForCursorMode(context.Tools(), mode)) {
        ToolContext ownerContext(context);
        paused = owner->PauseForZoom(ownerContext, mode);
    }
    modes.SetSaved(paused ? mode : 0);
    // So do the point and editing tools of a line.
    if (!paused && mode != CursorModeNone)
        if (LineTool* running = RunningLineTool(ToolContext(g_view)))
            running->EraseBandBeforeZoom();
    // Drawn before the mode changes: a view drawn again first must not show it already.
    SetBand(modes, x, y);
    Crosshair({x, y});
    modes.Set(CursorModeZoomWindow);
    return true;
}

void MoveCrosshair(int x, int y) {
    CursorModeState& modes = ViewContext().Cursor();
    Crosshair(modes.BandEnd());
    Crosshair({x, y});
    SetBand(modes, x, y);
}

void StartZoomBox(int x, int y) {
    CursorModeState& modes = ViewContext().Cursor();
    Crosshair(modes.BandEnd());
    SetBand(modes, x, y);
    modes.Set(CursorModeZoomBox);
}

void DrawZoomBoxMove(int x, int y) {
    CursorModeState& modes = ViewContext().Cursor();
    const s_PixelPoint start = modes.BandStart();
    Box(start, modes.BandEnd());
    modes.SetBandEnd(x, y);
    Box(start, {x, y});
}

void FinishZoomBox() {
    CursorModeState& modes = ViewContext().Cursor();
    const s_PixelPoint start = modes.BandStart(), end = modes.BandEnd();
    Box(start, end);
    modes.Set(CursorModeNone);
    ZoomToPixelBox(start.x, start.y, end.x, end.y);
}

bool ZoomToPixelBox(int x1, int y1, int x2, int y2) {
    // A box without width or height has no window to show; the view stays as it was.
    if (x1 == x2 || y1 == y2) return false;
    Cpp_Graphics::SetWindowFromPixels(std::min(x1, x2), std::max(y1, y2), std::max(x1, x2),
                                      std::min(y1, y2));
    Cpp_Graphics::InvalidateScale();
    InvalidateViewWindow();
    return true;
}

bool EraseRubberBand(int kind) {
    CursorModeState& modes = ViewContext().Cursor();
    if (kind == 1) {
        Crosshair(modes.BandEnd());
    } else {
        Box(modes.BandStart(), modes.BandEnd());
    }
    modes.Set(CursorModeNone);
    // A point entry under way takes its step back when the view is drawn again.
    if (modes.Saved() != 0) InvalidateViewWindow();
    return true;
}

void StartPan(int x, int y) {
    CursorModeState& modes = ViewContext().Cursor();
    // The cross-hair stays, at the anchor: the moves erase it where they find it.
    Crosshair(modes.BandEnd());
    Crosshair({x, y});
    SetBand(modes, x, y);
    modes.Set(CursorModePanEnd);
}

void DrawPanLineMove(int x, int y) {
    CursorModeState& modes = ViewContext().Cursor();
    const s_PixelPoint start = modes.BandStart(), end = modes.BandEnd();
    Crosshair(end);
    Crosshair({x, y});
    PanLine(start, end);
    modes.SetBandEnd(x, y);
    PanLine(start, {x, y});
}

void FinishPan() {
    CursorModeState& modes = ViewContext().Cursor();
    const s_PixelPoint start = modes.BandStart(), end = modes.BandEnd();
    Crosshair(end);
    PanLine(start, end);
    modes.Set(CursorModeNone);
    PanByPixels(start.x, start.y, end.x, end.y);
}

void PanByPixels(int x1, int y1, int x2, int y2) {
    const ToolContext context = ViewContext();
    const ToolMapping& mapping = context.Mapping();
    Cpp_Graphics::PanWindow(mapping.PixelToX(x1), mapping.PixelToY(y1), mapping.PixelToX(x2),
                            mapping.PixelToY(y2));
    InvalidateViewWindow();
}

void EraseRubberBandOnRightClick(int kind) {
    CursorModeState& modes = ViewContext().Cursor();
    Crosshair(modes.BandEnd());
    if (kind == 2) PanLine(modes.BandStart(), modes.BandEnd());
    modes.Set(CursorModeNone);
}

namespace {
void DrawNavigationFigures(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    platform::DeviceContext& dc = rc.Dc();
    RepaintNavigation(dc);
}
}  // namespace

void RegisterNavigationDrawing() {
    RegisterAfterDataDrawing(e_AfterDataStep::NavigationFigures, &DrawNavigationFigures);
}

void RepaintNavigation(platform::DeviceContext& dc) {
    const CursorModeState& modes = ViewContext().Cursor();
    const s_PixelPoint start = modes.BandStart(), end = modes.BandEnd();
    switch (modes.Mode()) {
    case CursorModeZoomWindow:
    case CursorModePanStart:
        if (g_view) CrosshairOn(dc, end, g_view->ClientRect());
        break;
    case CursorModeZoomBox:
        // Before the first move the box is not drawn yet.
        if (start.x != end.x || start.y != end.y) BoxOn(dc, start, end);
        break;
    case CursorModePanEnd:
        if (g_view) CrosshairOn(dc, end, g_view->ClientRect());
        if (start.x != end.x || start.y != end.y) LineOn(dc, start, end);
        break;
    default: break;
    }
}

void LoadCursorText(int stringId, bool save) {
    std::optional<std::string> text = LoadStringText(stringId);
    if (!text) return;
    s_CursorTexts& texts = CursorTexts();
    if (save) texts.saved = texts.text;
    texts.text = std::move(*text);
}

void RestoreCursorText() { CursorTexts().text = CursorTexts().saved; }
const std::string& GetCursorText() { return CursorTexts().text; }

s_CursorModeHooks NavigationCursorModeHooks() {
    s_CursorModeHooks hooks;
    hooks.loadPromptText = [](int id, bool save) { LoadCursorText(id, save); };
    hooks.restorePromptText = [] { RestoreCursorText(); };
    return hooks;
}

void ResetViewNavigationState() {
    g_view = nullptr;
    ProgramViewInputState().Reset<s_CursorTexts>();
}
