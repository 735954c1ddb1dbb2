#pragma once
// The shift-direction tools of a point of a noncircular search surface: the direction given by
// a vector from the point to a click (cursor mode 130, a white XOR arrow following the cursor),
// or parallel to a line picked next (131). Either makes the point moveable in that direction.
//
//     ShiftDirectionTool& tool = context.Tool<ShiftDirectionTool>();
//     tool.StartParallelToLine(context, &surface, 2);   // "Choose line shift ..."
//     tool.SetMoveDirectionFromPickedSegment(picked);   // mode 0

#include "core/cursor_mode.h"
#include "editing/input/tool.h"
#include "platform/device_context.h"

#include <memory>

class Cpp_NoncircularShearSurface;
class Cpp_NoncircularShearSurfacePoint;
class Cpp_Selection;
class ViewInputHost;

// The tool that runs them; the noncircular tool is one, and a tool step finds it through its
// context (context.Tool<ShiftDirectionTool>()).
class ShiftDirectionTool {
public:
    // The point whose direction is set and, for the direction tool, the arrow's end; the view,
    // mapping and cursor mode of the context that started the step, which its end returns to 0,
    // and the context itself, whose prompt at rest comes back then.
    struct s_ShiftState {
        Cpp_NoncircularShearSurface* surface = nullptr;
        int index = -1;
        bool arrow = false;  // the direction tool's arrow is shown
        s_PixelPoint cursor;
        ViewInputHost* view = nullptr;
        const Cpp_Graphics::ViewMapping* mapping = nullptr;
        CursorModeState* modes = nullptr;
        std::shared_ptr<const ToolContext> context;
    };
    s_ShiftState shift;

    ShiftDirectionTool() = default;
    virtual ~ShiftDirectionTool() = default;
    ShiftDirectionTool(const ShiftDirectionTool&) = delete;
    ShiftDirectionTool& operator=(const ShiftDirectionTool&) = delete;

    // Point index (0-based) of the surface; the cursor pixel the arrow starts to. The arrow is
    // drawn over the context's view (none without one).
    bool StartDirectionTool(const ToolContext& context, Cpp_NoncircularShearSurface* surface,
                            int index, int px, int py);
    void ShiftToolMouseMove(int px, int py);
    // The angle from the point to (x, y), in degrees from -180 to 180.
    bool DirectionToolClick(double x, double y);
    void CancelDirectionTool();

    bool StartParallelToLine(const ToolContext& context, Cpp_NoncircularShearSurface* surface,
                             int index);
    // A line segment picked (kinds 8, 55, 80, 86, 100, 134, 144): its direction; false for
    // anything else (the tool goes on).
    bool SetMoveDirectionFromPickedSegment(const Cpp_Selection& picked);
    // The point becomes moveable at the angle (degrees), the direction no longer computed.
    bool FinishMoveableSetting(double angleDegrees);
    void CancelShiftTool();

    // After a full paint: the direction tool's arrow again.
    void RepaintArrow(platform::DeviceContext& dc) const;

private:
    Cpp_NoncircularShearSurfacePoint* Point() const;
    void ArrowOn(platform::DeviceContext& dc) const;
    void Arrow() const;
    // The step's state from the context that starts it.
    void BeginStep(const ToolContext& context, Cpp_NoncircularShearSurface* surface, int index,
                   s_PixelPoint cursor);
    void End();
};

// Registers the redraw of the program's arrow with the view's painting (start-up).
void RegisterShiftDirectionDrawing();

// The commands of "Set Constraint for Shifting" on the first selected item, a point of a
// noncircular surface (nothing, false, for any other item). "Fixed" and "Moveable - Direction
// Computed" set the point's constraint (angle 0) and report the change to the view; "Moveable -
// Set Direction" starts the direction tool with the arrow to the last cursor pixel; "Moveable -
// Set Parallel to Line" the parallel tool.
bool SetSelectedPointConstraint(const ToolContext& context, bool moveable, bool directionComputed);
bool SetMoveableDirection(const ToolContext& context);
bool SetMoveableParallelToLine(const ToolContext& context);
