#pragma once
// The state of a line tool (line_point_tools.h): what its point tools (line_point_tools.cpp) and
// editing tools (line_edit_tools.cpp) share, and the geometry they both use.

#include "core/cursor_mode.h"
#include "core/point_xy.h"
#include "graphics/drawing_attributes.h"
#include "graphics/render_context.h"
#include "platform/device_context.h"

#include <functional>
#include <initializer_list>
#include <memory>

class Cpp_Line;
class Cpp_SelectionList;
class ToolContext;
class ViewInputHost;

namespace line_tool {

enum class e_Tool {
    None,
    AddAtEnd,
    Insert,
    DragPoint,
    DragSegment,
    Split,
    ChangeLength,
    ChangeSlope,
    Extend,
    Parallel,
};

inline constexpr platform::ColorRef kGreenBand = platform::MakeRgb(0, 255, 0);
inline constexpr platform::ColorRef kGreyBand = platform::MakeRgb(160, 160, 160);

struct s_State {
    e_Tool tool = e_Tool::None;
    s_DrawAttributesType attributes;
    platform::ColorRef pen = kGreenBand;
    int kind = 0;
    Cpp_Line* line = nullptr;
    Cpp_PointXY* point = nullptr;   // the edited point (segment start for a segment drag)
    Cpp_PointXY* before = nullptr;  // neighbours of the edited point or segment
    Cpp_PointXY* after = nullptr;
    Cpp_PointXY* endPoint = nullptr;  // add at end
    bool addBefore = false;
    bool bandNotDrawn = false;
    s_PixelPoint bandEnd;
    s_tagTypePointXY bandWorld;
    s_PixelPoint mouse;
    // Segment drag: offsets from the grab pixel to both ends, and the ends now.
    s_PixelPoint offset1, offset2, end1, end2;
    // What the step was given by its context: the view it draws on, the view's mapping, the
    // cursor mode, the selection, and the context itself, whose prompt at rest comes back at the
    // end of the step.
    ViewInputHost* view = nullptr;
    const Cpp_Graphics::ViewMapping* mapping = nullptr;
    CursorModeState* cursor = nullptr;
    Cpp_SelectionList* selection = nullptr;
    std::shared_ptr<const ToolContext> context;
};

// What the editing tools keep besides the shared state; format and rule last from one use to
// the next.
struct s_EditState {
    double length = 0.0;
    int slopeFormat = 1;
    int slopeRule = 0;
    double slopeAngle = 0.0;
    double slopeRatio = 0.0;
    Cpp_Line* target = nullptr;
    Cpp_PointXY* targetSegment = nullptr;
    bool parallel = false;
    bool targetIsSegment = false;
    bool redrawAll = false;
    bool splitter = false;
    double directionX = 0.0, directionY = 0.0;
    double normalX = 0.0, normalY = 0.0;
    s_tagTypePointXY splitAt;
    s_PixelPoint splitPixel;
};

// What runs once when the next tool on the line ends.
struct s_EndHook {
    const Cpp_Line* line = nullptr;
    std::function<void()> run;
};

// The selection marker of a point, in XOR (drawn again it is gone).
void ToggleEditMarker(const RenderContext& rc, const Cpp_PointXY* p);

// The neighbours of a point (false when it is not in the line), and those of a segment: the
// point before its start and the one after its end.
bool FindNeighboursOfPoint(const Cpp_Line& line, const Cpp_PointXY* point, Cpp_PointXY*& before,
                           Cpp_PointXY*& after);
bool FindNeighboursOfSegment(const Cpp_Line& line, const Cpp_PointXY* start, Cpp_PointXY*& before,
                             Cpp_PointXY*& after);

}  // namespace line_tool
