#pragma once
// Renumbering lines by clicking: the user clicks every line of one kind in the wanted order;
// each click leaves a numbered disc on the view, and after the last line the lines take the
// numbers 1, 2, ... in click order at once. Escape (End) leaves every number as it was.
//
//     RenumberLines& renumber = context.Tool<RenumberLines>();
//     renumber.Start(context.Cursor(), dataSet, RenumberLines::ProfileLines, context.Stage());
//     if (renumber.OnClick(context.Cursor(), conversions, world, tolerance, &viewDc)) redraw;
//
// Piezometric lines are those of the stage given at the start. The clicks reach OnClick from
// the view's input row of cursor mode 160 with the pick tolerance in world units and the
// view's conversions. The program's object is the select tool's; the steps set the cursor
// modes they are given.

#include "core/cursor_mode.h"
#include "core/point_xy.h"
#include "platform/device_context.h"

#include <vector>

class Cpp_Kliven4DataSet;
class Cpp_Line;
class Cpp_LineList;
class RenderContext;

class RenumberLines {
public:
    enum Kind { ProfileLines = 1, PiezometricLines = 2, ReinforcementLines = 3 };

    // Starts the tool on the kind's lines (piezometric lines of the stage): prompt for line 1,
    // cursor mode 160. False (nothing to redraw), also for an unknown kind or without a data
    // set, which start nothing.
    bool Start(CursorModeState& modes, Cpp_Kliven4DataSet* dataSet, int kind, int stage);
    // A click at the world point: the line owning the nearest point within the tolerance, else
    // the nearest segment. A miss or a line already clicked gives its error box and changes
    // nothing. A hit gets the next number's disc (at the hit point, else at the click, its
    // pixel by the conversions) on the device context when one is given. True when the last
    // line was clicked and the numbers were applied (the view must be redrawn).
    bool OnClick(CursorModeState& modes, const RenderContext& conversions,
                 const s_tagTypePointXY& world, double tolerance, platform::DeviceContext* dc);
    // One disc with the number centred on the pixel point, in the kind's colour.
    void DrawNumbers(platform::DeviceContext& dc, int px, int py, int number) const;
    // Escape: the clicks are dropped, the prompt cleared, cursor mode 0; no number changes.
    void End(CursorModeState& modes);

    bool IsActive() const;
    int ClickedCount() const;
    // Back to idle (without touching the prompt or cursor mode).
    void ResetRenumbering();

private:
    struct s_Entry {
        int px = 0, py = 0;
        double x = 0.0, y = 0.0;
        Cpp_Line* line = nullptr;
    };
    Cpp_LineList* KindList() const;
    void Prompt(int number) const;

    Cpp_Kliven4DataSet* dataSet_ = nullptr;
    int kind_ = 0;
    int stage_ = 1;  // given at the start (piezometric lines)
    std::vector<s_Entry> entries_;
    int total_ = 0;
    int discColour_ = 9;
};
