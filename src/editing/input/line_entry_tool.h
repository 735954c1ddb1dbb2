#pragma once
// The point-entry tool shared by every line kind: the user clicks (or types in a tool bar and
// presses Enter) the points of a new polyline one by one; a green XOR rubber band runs from the
// last point to the cursor, the entered segments and point symbols are drawn as they come,
// Shift+Escape takes the last point back, a right click finishes and Escape cancels. The line
// kinds' own tools (profile_tool.h and the like) start it, take its points at the end and make
// the line.
//
//     LineEntry& entry = context.Tool<ProfileTool>();                // the tool's own entry
//     entry.StartEnterPoints(context, px, py, x, y, attributes,
//                            CursorModeProfileLineEntry);            // the kind's own mode
//     entry.AddClickedPoint(px2, py2, x2, y2);
//     std::vector<s_tagTypePointXY> points;
//     int count = 2;                                                 // the minimum
//     entry.FinishEnterPoints(points, count);                        // 0: too few, nothing copied
//
// Everything is drawn on the view of the context that started the entry; after a full paint of
// the view, RedrawEnteredPoints draws the entry again at the view's new scale.

#include "core/cursor_mode.h"
#include "core/point_xy.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/tool.h"
#include "graphics/drawing_attributes.h"
#include "graphics/graphics.h"
#include "graphics/render_context.h"
#include "platform/device_context.h"

#include <memory>
#include <string>
#include <vector>

class Cpp_Line;
class Cpp_LineList;
class Cpp_PointXY;
struct ToolDialogBars;

// One entered point: where it was on the screen and where it is in the world.
struct s_ComboPoint {
    int px = 0, py = 0;
    double x = 0.0, y = 0.0;
};

// The green pen of the entry rubber band.
inline constexpr platform::ColorRef kEntryBandColor = platform::MakeRgb(0, 255, 0);

// A one-pixel XOR band through the points in the colour (drawn twice it is gone); a band of
// no length is not drawn.
void DrawXorBand(platform::DeviceContext& dc, const std::vector<s_PixelPoint>& points,
                 platform::ColorRef colour = kEntryBandColor);

// A format with one %d filled with the number ("Profile Line No. %d").
std::string NumberedText(const char* format, int number);
// The number a new line of the list gets: when a line has the number, the duplicate-number
// window decides (replace: the existing line is removed; the new line takes another number;
// or the existing line does). False when the user cancelled: the new line is dropped.
bool SettleNewLineNumber(Cpp_LineList& lines, int lineKind, int& number);

// Cuts the line after the point: the points after it are taken out and returned, led by a copy
// of the point, so both portions share its coordinates. Empty when the point is not in the line.
std::vector<s_tagTypePointXY> CutLineAfter(Cpp_Line& line, Cpp_PointXY* point);

// The point a line tool enters: the one typed in its bar (its pixel computed, the focus back in
// the bar's X field), or the cursor's, which is written to the bar. False when the bar's fields
// do not read.
template <class Bar>
bool ChooseEntryPoint(const ToolMapping& mapping, Bar& bar, int& px, int& py, double& x, double& y,
                      bool fromBar) {
    if (fromBar) {
        if (!bar.GetPoint(x, y)) return false;
        px = mapping.XToPixel(x);
        py = mapping.YToPixel(y);
        bar.FocusXEdit();
    } else {
        bar.SetPoint(x, y);
    }
    return true;
}

// The entry of a tool that enters lines: the tool inherits it (the profile, piezometric, slope,
// construction and radius tools do), its steps reach it through their context
// (context.Tool<ProfileTool>()), and the view's generic entry step finds the one under way
// (RunningLineEntry). An entry keeps the view, data sets, mapping and cursor mode of the context
// that started it for the rest of its run.
class LineEntry {
public:
    LineEntry() = default;
    virtual ~LineEntry() = default;
    LineEntry(const LineEntry&) = delete;
    LineEntry& operator=(const LineEntry&) = delete;

    // The first point: entry 1, its symbol drawn, cursor mode 13, the entry prompt; then the
    // cursor mode of the kind's own entry step, when it has one. The entry and its band belong
    // to that step (and to 13): another cursor mode pauses them. When it ends, the prompt of the
    // context's view comes back.
    bool StartEnterPoints(const ToolContext& context, int px, int py, double x, double y,
                          const s_DrawAttributesType& attributes,
                          int stepMode = CursorModeLineEntry);
    // The band follows the cursor (when the rubber-band option is on).
    void EnterPointsMouseMove(int mouseX, int mouseY, int bandX, int bandY, double x, double y);
    // A click: false (nothing drawn) when the point repeats the last one within a relative
    // 1e-10; else the segment and symbol are drawn and the point appended.
    bool AddClickedPoint(int px, int py, double x, double y);
    // A point typed in a bar: false when it equals the last one exactly.
    bool AddTypedPoint(double x, double y);
    // Shift+Escape: the last point taken back; with one point left the entry ends.
    void UndoLastEnteredPoint();
    // The right click: the band erased, the tool ended. count: in the minimum number of points
    // (below 1 means 2), out the number copied (0 when there were fewer).
    void FinishEnterPoints(std::vector<s_tagTypePointXY>& points, int& count);
    // Escape in the entry modes: everything drawn erased, the tool ended.
    void CancelEnterPoints();
    // Before Zoom Window starts: the band erased (the mode is remembered by the zoom).
    void EraseEnterRubberBand();
    // After a full paint of the view: the entry drawn again at the scale of the painting.
    void RedrawEnteredPoints(const RenderContext& rc);

    bool IsActive() const { return entry_.active; }
    int EnteredCount() const { return static_cast<int>(entry_.points.size()); }
    const std::vector<s_ComboPoint>& EnteredPoints() const { return entry_.points; }
    // The entry prompt with the count.
    static std::string EntryPrompt(int count);
    // Whether a cursor mode is a step of the entry under way: 13 or the step it was started with.
    bool IsEntryMode(int cursorMode) const;

    // Nothing entered, nothing drawn (the program-wide reset).
    void ClearEntry() { entry_ = s_EntryState{}; }
    // A line being entered is dropped (its band erased, the bars' "Finish Line" disabled).
    void DropEntry(ToolDialogBars& bars);

private:
    struct s_EntryState {
        bool active = false;
        s_DrawAttributesType attributes;
        std::vector<s_ComboPoint> points;
        s_PixelPoint lastPixel;  // start of the band
        s_PixelPoint bandEnd;    // moving end of the band
        s_tagTypePointXY bandWorld;
        s_PixelPoint mouse;
        int stepMode = CursorModeLineEntry;  // the cursor mode of the entry's step
        // What the step that started the entry was given: its view (the figures are drawn on it),
        // data sets, mapping and cursor mode, and the context itself, whose prompt at rest comes
        // back at the end.
        ViewInputHost* view = nullptr;
        const ToolDataSets* dataSets = nullptr;
        const Cpp_Graphics::ViewMapping* mapping = nullptr;
        CursorModeState* cursor = nullptr;
        std::shared_ptr<const ToolContext> context;
    };

    s_PixelPoint EntryPixel(double x, double y) const;
    void DrawEntryBand() const;
    void DrawEntrySegment(s_PixelPoint a, s_PixelPoint b, bool erase) const;
    void DrawEntrySymbol(double x, double y, bool erase) const;
    void ShowEntryPrompt() const;
    void RestoreEntryPrompts() const;
    void EndEntry();
    void AppendEntryPoint(s_PixelPoint pixel, double x, double y);

    s_EntryState entry_;
};

// The entry under way among the context's tools, or null.
LineEntry* RunningLineEntry(const ToolContext& context);

// Adds the redraw of the program's tools' entries to the view's painting (once).
void RegisterLineEntryDrawing();
