/*
 * Builds the slope line from clicked or typed points and stores it in the data set's slope
 * geometry. The first point starts an entry under its own cursor mode, later points go through
 * EnterPointFromTool, and FinishEntry turns the collected points into the slope. Until then they
 * live in the entry tool, so cancelling leaves the stored slope alone. The crack bottom and crack
 * water levels depend on the slope, so they are recomputed after it changes. The small functions
 * near the end connect mouse, keys and tool bar to these steps.
 */
#include "editing/tools/slope_tool.h"
#include "editing/base/edit_modes.h"
#include "graphics/prompts.h"

#include "core/cursor_mode.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/display_bounds.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/view_navigation.h"
#include "editing/tools/view_tool_steps.h"
#include "graphics/graphics.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/derived_data.h"
#include "profile/slope_drawing.h"
#include "profile/slope_geometry.h"

#include <vector>

// False means that no usable point was chosen and no entry was started. When fromBar is set the
// callers pass zeros for the pixel and the coordinates, and the slope bar supplies the point.
bool SlopeTool::StartLineEntry(const ToolContext& context, int px, int py, double x, double y,
                               bool fromBar) {
    if (!ChooseEntryPoint(context.Mapping(), context.Bars().slope, px, py, x, y, fromBar))
        return false;
    StartEnterPoints(context, px, py, x, y, GetSlopeDisplayAttributes(), CursorModeSlopeLineEntry);
    return true;
}

// True means that the whole slope was finished and stored, not that a point was added. After an
// added point the entry goes on and the result is false, as it is when no point could be chosen.
bool SlopeTool::EnterPointFromTool(const ToolContext& context, int px, int py, double x, double y,
                                   bool fromBar) {
    if (!ChooseEntryPoint(context.Mapping(), context.Bars().slope, px, py, x, y, fromBar))
        return false;
    // A point that is not added ends the entry: control passes to FinishEntry, whose result tells
    // the caller whether a slope was made. A typed point has no pixel position, hence the separate
    // calls.
    const bool added = fromBar ? AddTypedPoint(x, y) : AddClickedPoint(px, py, x, y);
    return added ? false : FinishEntry(context);
}

bool SlopeTool::FinishEntry(const ToolContext& context) {
    // Finishing with no entry under way changes nothing, so a stray call cannot replace the stored
    // slope.
    if (!IsActive()) return false;
    std::vector<s_tagTypePointXY> points;
    int count = 2;
    FinishEnterPoints(points, count);
    // The redraw is requested before the count is tested, so the view is refreshed even when the
    // entry produced no line.
    InvalidateViewWindow();
    // With no points left the existing slope stays, and DataSetMade is not called for an empty
    // entry.
    if (count == 0) return false;
    Cpp_Kliven4DataSet& dataSet = context.DataSetMade();
    Cpp_SlopeGeometry& geometry = dataSet.SlopeGeometry();
    // The entered points replace the slope's points as a whole, so they are numbered afresh
    // afterwards and the geometry is marked as entered.
    geometry.GetSlopeLine().SetPointsFromXYArray(points, count);
    geometry.GetSlopeLine().NumberPoints();
    geometry.SetEnteredFlag(true);
    // The crack hangs on the slope.
    ComputeCrackBottom(dataSet, nullptr);
    ComputeCrackWaterLevels(dataSet);
    // The bounds are taken from the geometry, so they are updated once the new slope and the crack
    // lines are in place.
    UpdateDisplayBoundsFromGeometry();
    return true;
}

void SlopeTool::CancelEntryTool() { CancelEnterPoints(); }

bool SlopeTool::StartAddPointAtEnd(const ToolContext& context, Cpp_SlopeLine& slope,
                                   Cpp_PointXY* endPoint) {
    return LineTool::StartAddPointAtEnd(context, &slope, endPoint, LINEKIND_SLOPE,
                                        GetSlopeDisplayAttributes());
}

// The follow-up for a slope that has already been edited in place: the same flag and crack updates
// as at the end of an entry. It neither updates the display bounds nor requests a redraw, which
// stay with the caller.
void SlopeChanged(Cpp_Kliven4DataSet& dataSet) {
    dataSet.SlopeGeometry().SetEnteredFlag(true);
    ComputeCrackBottom(dataSet, nullptr);
    ComputeCrackWaterLevels(dataSet);
}

// ---------------------------------------------------------------------------------------------
// The tool object.

namespace {

using namespace tool_cells;
using namespace view_input_ops;

// With Shift held the cursor's point goes into the bar's X and Y.
void SlopeShiftMove(s_InputCall& c) {
    if (c.in.shift) c.context.Bars().slope.SetPoint(c.rounded.x, c.rounded.y);
}
void SlopeEntryMove(s_InputCall& c) {
    // The move goes to the bar first and then to the entry's own handling, so Shift fills X and Y
    // without interrupting the entry.
    SlopeShiftMove(c);
    LineEntryPointMove(c);
}
void SlopeFirstPoint(s_InputCall& c) {
    c.context.Tool<SlopeTool>().StartLineEntry(c.context, c.in.device.x, c.in.device.y, c.rounded.x,
                                               c.rounded.y, false);
}
void SlopeFirstPointFromBar(s_InputCall& c) {
    // The zeros are placeholders: the last argument makes the bar the source of the point.
    c.context.Tool<SlopeTool>().StartLineEntry(c.context, 0, 0, 0, 0, true);
}
void SlopePoint(s_InputCall& c) {
    // LineKindAdded must run only once the slope is stored, so it depends on the result, which
    // stays false while points are still being collected.
    if (c.context.Tool<SlopeTool>().EnterPointFromTool(c.context, c.in.device.x, c.in.device.y,
                                                       c.rounded.x, c.rounded.y, false))
        LineKindAdded(c, 2);
}
void SlopePointFromBar(s_InputCall& c) {
    if (c.context.Tool<SlopeTool>().EnterPointFromTool(c.context, 0, 0, 0, 0, true))
        LineKindAdded(c, 2);
}
void SlopeFinish(s_InputCall& c) {
    if (c.context.Tool<SlopeTool>().FinishEntry(c.context)) LineKindAdded(c, 2);
}
// Backspace, as Shift+Escape, takes the last point back (the Delete key does nothing here).
void SlopeUndo(s_InputCall& c) { c.context.Tool<SlopeTool>().UndoLastEnteredPoint(); }
void SlopeEscape(s_InputCall& c) {
    // With Shift only the last point is taken back and the entry continues; without it the whole
    // entry is dropped.
    if (c.in.shift) {
        SlopeUndo(c);
    } else {
        c.context.Tool<SlopeTool>().CancelEntryTool();
    }
}

//                                 Left  Move  Enter Esc   Bksp  Right
const s_CursorModeRow kSlopeToolSteps[] = {
    {23,
     23,
     "Slope line entry",
     {R(SlopePoint), R(SlopeEntryMove), R(SlopePointFromBar), R(SlopeEscape), R(SlopeUndo),
      R(SlopeFinish)}},
};

}  // namespace

// The button on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kSlopeToolButton[] = {
    {ID_ENTER_SLOPE_LINE, EditModeSlopeLine, 100, "SL", "Slope line",
     "Enter slope line\nSlope line", ID_SLOPE_LINE, 0},
};

SlopeTool::SlopeTool()
    : Tool(EditModeSlopeLine, EditModeSlopeLine, "Slope Line", kSlopeToolButton),
      LineTool(LINEKIND_SLOPE) {}

s_ToolInputs SlopeTool::Inputs(int) const {
    // These handlers serve the edit mode while no entry is running: a click or a point from the
    // bar starts one. From then on the row in kSlopeToolSteps gives the handlers, where the right
    // button finishes the line instead of opening the menu.
    return {R(SlopeFirstPoint), R(SlopeFirstPointFromBar), R(SlopeShiftMove), R(ShowViewMenu)};
}

std::span<const s_CursorModeRow> SlopeTool::Steps() const { return kSlopeToolSteps; }

void SlopeTool::Reset(ToolContext& context) { DropEntry(context.Bars()); }

std::optional<bool> SlopeTool::Delete(ToolContext& context, int cursorMode) {
    (void)context;
    (void)cursorMode;
    // No answer is given for any cursor mode, so this tool deletes nothing itself.
    return std::nullopt;
}

// Enter, as the right button, makes the slope of the entered points.
void SlopeTool::EntryEnter(s_InputCall& call) { SlopeFinish(call); }
// Enter and the right button share SlopeFinish, so both store the slope and report it in the same
// way.
void SlopeTool::EntryFinish(s_InputCall& call) { SlopeFinish(call); }

bool SlopeTool::PauseForZoom(ToolContext&, int cursorMode) {
    // Only a running slope entry has a rubber band to erase. Erasing it does not cancel the entry,
    // and true tells the caller that this tool was paused.
    if (cursorMode != CursorModeSlopeLineEntry) return false;
    EraseEnterRubberBand();
    return true;
}

void SlopeTool::RegisterDrawing() const { RegisterLineEntryDrawing(); }

void SlopeTool::Prompt(const s_ToolPrompt& prompt) const { SetStatusTextFromId(prompt.view, 1315); }

int SlopeTool::Bar(int) const { return BarSlope; }
