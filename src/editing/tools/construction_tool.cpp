// The construction tool: construction lines entered point by point with the shared point-entry
// tool, construction circles entered with a green XOR band from the centre, and the drawing of
// both lists over the problem.

#include "editing/tools/construction_tool.h"
#include "editing/base/construction_items.h"
#include "editing/base/edit_modes.h"
#include "editing/tools/two_step_edits.h"
#include "editing/tools/view_load_steps.h"
#include "editing/tools/view_slip_surface_steps.h"
#include "editing/tools/view_tool_steps.h"

#include "core/cursor_mode.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/display_bounds.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_overlay.h"
#include "graphics/graphic_string.h"
#include "graphics/graphics.h"
#include "graphics/line.h"
#include "graphics/line_drawing.h"
#include "graphics/point_symbols.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "model/program_state.h"
#include "registry/view_preparations.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using s_CircleEntry = ConstructionTool::s_CircleEntry;

// A range test, so it relies on the four definitions having consecutive values from
// CircleGivenRadius to CircleTangentVertical. The entry, the typed circle and the redefinition of
// a selected circle use it to turn away a bar with no usable definition before a circle is stored.
bool ValidType(int type) { return type >= CircleGivenRadius && type <= CircleTangentVertical; }

// The band in XOR: drawn twice it is gone.
void CircleBandOn(const s_CircleEntry& entry, platform::DeviceContext& dc) {
    // Everything here is in view pixels. The drawing depends only on the entry and the page, so a
    // second call with the same entry hits the same pixels and removes the band; a field changed
    // between the two calls would leave the old band behind.
    const int cx = entry.centre.x, cy = entry.centre.y;
    const int qx = entry.cursor.x, qy = entry.cursor.y;
    int r = 0;
    // A tangent circle takes its radius from one axis only: with the centre at y 200 and the
    // cursor at y 260, a horizontal tangent gives 200 - 260 = -60, made 60 below. The other
    // definitions use the distance to the cursor, cut to whole pixels: centre (100, 100) and
    // cursor (103, 104) give 5.
    switch (entry.type) {
    case CircleTangentHorizontal: r = cy - qy; break;
    case CircleTangentVertical: r = cx - qx; break;
    default: r = static_cast<int>(std::hypot(qx - cx, qy - cy)); break;
    }
    // The cursor may lie on either side of the centre, and a negative radius would swap the
    // corners of the ellipse's box.
    r = std::abs(r);
    const platform::Pen oldPen =
        dc.SetPen(platform::Pen{platform::PenStyle::Solid, 1, kEntryBandColor});
    // Hollow, so that just the outline is combined with the picture and the inside of the circle
    // stays as it is.
    const platform::Brush oldBrush = dc.SetBrush(platform::Brush{platform::BrushKind::Hollow});
    const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::XorPen);
    dc.Ellipse(cx - r, cy - r, cx + r, cy + r);
    // A tangent line has no ends, so it is drawn across the whole page instead of stopping at the
    // circle.
    const platform::DeviceRect page = dc.PageRect();
    switch (entry.type) {
    case CircleGivenRadius:
        dc.MoveTo(cx, cy);
        dc.LineTo(qx, qy);
        break;
    case CircleThroughPoint: dc.Ellipse(qx - 5, qy - 5, qx + 5, qy + 5); break;
    case CircleTangentHorizontal:
        dc.MoveTo(page.left, qy);
        dc.LineTo(page.right, qy);
        break;
    case CircleTangentVertical:
        dc.MoveTo(qx, page.top);
        dc.LineTo(qx, page.bottom);
        break;
    default: break;
    }
    // The drawing mode, brush and pen go back to what the caller had; later drawing on the same
    // context would otherwise still be in XOR.
    dc.SetRop2(oldOp);
    dc.SetBrush(oldBrush);
    dc.SetPen(oldPen);
}
void CircleBand(const s_CircleEntry& entry) {
    // Toggles the band: the same call shows it and takes it away. It does nothing once active is
    // cleared, so the band has to be erased before the entry is ended.
    if (entry.active)
        view_overlay::OnWholeView(entry.view,
                                  [&](platform::DeviceContext& dc) { CircleBandOn(entry, dc); });
}

void EndCircleEntry(s_CircleEntry& entry, const ToolContext& context) {
    // Only the flag is cleared. The centre, the type and the view stay in the entry, and
    // ConstructionCircleClick still reads them after this call to store and draw the circle. The
    // band must already be gone.
    entry.active = false;
    context.SetCursorMode(CursorModeNone);
    ClearPromptBar();
}

void DrawNewCircle(ViewInputHost* view, const Cpp_ConstructionCircle& circle) {
    // Draws the one new circle straight onto the view, so that it shows without a repaint of the
    // whole picture.
    view_overlay::OnWholeView(view, [&](const RenderContext& rc) { circle.Draw(rc); });
}

void DrawItems(const RenderContext& rc, Cpp_Kliven4DataSet*) { DrawConstructionItems(rc); }
// The painting of the program's view.
void DrawCircleFeedback(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    // Called while the view is painted, when the earlier band has been painted over. Drawing it
    // once here puts it back, so that the next CircleBand call erases it as usual. Both the flag
    // and the cursor mode must agree that the step is under way.
    const s_CircleEntry& entry = FindTool<ConstructionTool>(AllTools()).circleEntry;
    if (entry.active && ProgramCursorModes().Mode() == CursorModeConstructionCircleEntry)
        CircleBandOn(entry, rc.Dc());
}

// Program start: no circle entry of the program's tool, everything shown and selectable.
void ResetToolState() {
    // A fresh entry replaces the old one without any erasing, so this is for a program reset and
    // not for cancelling a step on a live view; CancelCircleEntry does that.
    FindTool<ConstructionTool>(AllTools()).circleEntry = s_CircleEntry{};
    GetConstructionLineList().ResetFlags();
    GetConstructionCircleList().ResetFlags();
}
// The comma expression exists for its side effect: the reset is registered while the static
// objects are initialised, and the bool merely gives the call a place to run.
const bool g_constructionToolResetAdded = (AddProgramStateReset(&ResetToolState), true);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lines.

namespace {

// The first point of a line (cursor mode 17), the bar's when typed, else the click.
bool StartLineEntry(const ToolContext& context, int px, int py, double x, double y, bool typed) {
    // When no point can be had, the function leaves before anything is started, and the tool stays
    // at rest.
    if (!ChooseEntryPoint(context.Mapping(), context.Bars().construction, px, py, x, y, typed))
        return false;
    context.Tool<ConstructionTool>().StartEnterPoints(context, px, py, x, y,
                                                      Cpp_ConstructionLineList::GetDrawAttributes(),
                                                      CursorModeConstructionLineEntry);
    return true;
}

// Ends the entry: a line of the entered points (one point is enough) takes the smallest free
// number. True when a line was added.
bool AddLineFromPoints(LineEntry& entry) {
    if (!entry.IsActive()) return false;
    std::vector<s_tagTypePointXY> points;
    int count = 1;
    entry.FinishEnterPoints(points, count);
    // Comes before the test of the count, so the view is repainted even when the entry yields no
    // points and no line is made.
    InvalidateViewWindow();
    if (count == 0) return false;
    Cpp_ConstructionLineList& lines = GetConstructionLineList();
    const int number = lines.FirstUnusedNumber();
    Cpp_Line* line = lines.NewLine();
    line->SetNumber(number);
    for (const s_tagTypePointXY& p : points) line->AddPoint(p.x, p.y);
    line->NumberPoints();
    return true;
}

}  // namespace

bool EnterConstructionLinePoint(const ToolContext& context, int px, int py, double x, double y,
                                bool typed) {
    // The result is true only when this point completed a line. False covers both an ordinary
    // point that was added and a point that could not be read, so a caller cannot tell these two
    // apart by it.
    if (!ChooseEntryPoint(context.Mapping(), context.Bars().construction, px, py, x, y, typed))
        return false;
    LineEntry& entry = context.Tool<ConstructionTool>();
    // The entry refusing a point is the signal to finish. After (0, 0) and (5, 0), a second (5, 0)
    // is not added and the line is made of the two points already held.
    const bool added = typed ? entry.AddTypedPoint(x, y) : entry.AddClickedPoint(px, py, x, y);
    if (added) return false;
    // The last point again: the line is finished.
    const bool made = AddConstructionLineFromToolBar(context);
    UpdateDisplayBoundsFromGeometry();
    return made;
}

bool AddConstructionLineFromToolBar(const ToolContext& context) {
    return AddLineFromPoints(context.Tool<ConstructionTool>());
}

bool SplitConstructionLineAtSegment(LineTool& tool, CmDialogBarConstructionTool& bar,
                                    Cpp_Line* line, Cpp_PointXY* segmentStart, bool fromBar) {
    // The line must belong to the construction list and the segment's start must be one of its own
    // points. These tests come first, so a stale or foreign pointer pair changes nothing.
    Cpp_ConstructionLineList& lines = GetConstructionLineList();
    if (!line || lines.IndexOf(line) < 0 || !segmentStart || !line->ContainsPoint(segmentStart))
        return false;
    s_tagTypePointXY at;
    // Last way out before the line is altered: if the split point cannot be settled, the line
    // keeps its points.
    if (!CompleteSplitFromBar(tool, bar, fromBar, at)) return false;
    // The split point becomes a real point of the line first, and the line is then cut at it. The
    // points handed back by the cut make up the second line, and both lines are renumbered because
    // both have a new sequence of points.
    Cpp_PointXY* cut = line->InsertPointAfter(segmentStart, at.x, at.y);
    const std::vector<s_tagTypePointXY> rest = CutLineAfter(*line, cut);
    line->NumberPoints();
    const int number = lines.FirstUnusedNumber();
    Cpp_Line* added = lines.NewLine();
    added->SetNumber(number);
    for (const s_tagTypePointXY& p : rest) added->AddPoint(p.x, p.y);
    added->NumberPoints();
    InvalidateViewWindow();
    return true;
}

bool ConstructionToolClick(const ToolContext& context, int px, int py, double x, double y,
                           bool typed) {
    // This is the click with no step under way. The bar's check box decides whether it starts a
    // circle or a line; afterwards the cursor mode, 16 or 17, routes input to the matching row of
    // kConstructionToolSteps.
    if (context.Bars().construction.IsCircleChecked())
        return ConstructionCircleTool(context, px, py, x, y, typed);
    return StartLineEntry(context, px, py, x, y, typed);
}

// ---------------------------------------------------------------------------------------------
// Circles.

std::string ConstructionCirclePrompt(int type) {
    switch (type) {
    case CircleGivenRadius: return "Set radius of circle; Escape to cancel";
    case CircleThroughPoint: return "Set point through which circles passes; Escape to cancel";
    case CircleTangentHorizontal:
        return "Set elevation (Y) of horizontal tangent; Escape to cancel";
    case CircleTangentVertical:
        return "Set horizontal position (X) of vertical tangent; Escape to cancel";
    default: return "";
    }
}

bool ConstructionCircleTool(const ToolContext& context, int px, int py, double x, double y,
                            bool typed) {
    CmDialogBarConstructionTool& bar = context.Bars().construction;
    // Only a circle with a radius rule can be made (and written).
    const int type = bar.GetCircleDefinition();
    // Typed values describe the whole circle, so it is made at once without a band or a cursor
    // mode. The tests stop at the first failure, and nothing is stored unless the definition, the
    // centre and the values are all good.
    if (typed) {
        double first = 0.0, second = 0.0;
        if (!ValidType(type) || !bar.GetPoint(x, y) || !bar.GetCircleValues(first, second))
            return false;
        DrawNewCircle(context.View(),
                      *GetConstructionCircleList().NewCircle(x, y, type, first, second));
        return true;
    }
    // The clicked centre goes to the bar before the definition is tested, so X and Y are shown
    // there even when no entry can start.
    bar.SetPoint(x, y);
    if (!ValidType(type)) return false;
    s_CircleEntry& entry = context.Tool<ConstructionTool>().circleEntry;
    entry.active = true;
    entry.x = x;
    entry.y = y;
    // The pixel centre serves the band, while x and y above keep the model coordinates for the
    // stored circle. The cursor starts on the centre, so the first band has radius 0 and grows
    // with the mouse moves.
    entry.centre = entry.cursor = {px, py};
    entry.type = type;
    entry.view = context.View();
    CircleBand(entry);
    context.SetCursorMode(CursorModeConstructionCircleEntry);
    ShowPrompt(ConstructionCirclePrompt(type));
    return true;
}

bool ConstructionCircleClick(const ToolContext& context, int, int, double x, double y, bool typed) {
    CmDialogBarConstructionTool& bar = context.Bars().construction;
    s_CircleEntry& entry = context.Tool<ConstructionTool>().circleEntry;
    if (!entry.active) return false;
    double first = 0.0, second = 0.0;
    // Unreadable typed values leave the band, the cursor mode and the centre in place, so the user
    // can correct the bar and press Enter again.
    if (typed && !bar.GetCircleValues(first, second)) return false;  // the entry goes on
    CircleBand(entry);                                               // erased
    const int type = bar.GetCircleDefinition();
    // With centre (2, 3) and a click at (5, 7), a given radius stores hypot(3, 4) = 5, a point on
    // the circle stores 5 and 7, a horizontal tangent stores 7 and a vertical one 5. Definitions
    // that need one value leave second at 0.
    if (!typed) {
        switch (type) {
        case CircleGivenRadius: first = std::hypot(x - entry.x, y - entry.y); break;
        case CircleThroughPoint:
            first = x;
            second = y;
            break;
        case CircleTangentHorizontal: first = y; break;
        case CircleTangentVertical: first = x; break;
        default: break;
        }
    }
    // The step ends before the definition is tested, so an unusable definition also closes the
    // entry, without making a circle.
    EndCircleEntry(entry, context);
    if (!ValidType(type)) return false;
    DrawNewCircle(entry.view,
                  *GetConstructionCircleList().NewCircle(entry.x, entry.y, type, first, second));
    return true;
}

bool DefineSelectedConstructionCircle(CmDialogBarConstructionTool& bar,
                                      Cpp_ConstructionCircle& circle) {
    // Everything is read into locals and checked before Define, so the circle is either wholly
    // redefined or left as it was.
    const int type = bar.GetCircleDefinition();
    double x = 0.0, y = 0.0, first = 0.0, second = 0.0;
    if (!ValidType(type) || !bar.GetPoint(x, y) || !bar.GetCircleValues(first, second))
        return false;
    circle.Define(x, y, type, first, second);
    return true;
}

void ConstructionTool::MoveCircleBand(int px, int py) {
    if (!circleEntry.active) return;
    // The order matters: the old band must be erased with the old cursor position before that
    // position is overwritten, and only then is the new one drawn.
    CircleBand(circleEntry);
    circleEntry.cursor = {px, py};
    CircleBand(circleEntry);
}

void ConstructionTool::CancelCircleEntry(const ToolContext& context) {
    // Without an entry under way this leaves the cursor mode and the prompt alone, so Reset can
    // call it at any time without disturbing another step.
    if (!circleEntry.active) return;
    CircleBand(circleEntry);  // erased
    EndCircleEntry(circleEntry, context);
}

// ---------------------------------------------------------------------------------------------

void DrawConstructionItems(const RenderContext& rc) {
    // Lines come first, so circles lie on top where the two cross.
    GetConstructionLineList().Draw(rc);
    GetConstructionCircleList().Draw(rc);
}

void RegisterConstructionDrawing() {
    // The stored items and the unfinished circle are registered at separate steps of the painting;
    // the band belongs to the feedback of the tool and not to the data.
    RegisterAfterDataDrawing(e_AfterDataStep::ConstructionItems, &DrawItems);
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawCircleFeedback);
}

// ---------------------------------------------------------------------------------------------
// The tool object.

namespace {

using namespace tool_cells;
using namespace view_input_ops;
using namespace view_tool_steps;
using namespace view_slip_surface_steps;
using namespace view_load_ops;
using namespace view_edit_steps;

//                                 Left  Move  Enter Esc   Bksp  Right
const s_CursorModeRow kConstructionToolSteps[] = {
    {16,
     16,
     "Construction circle entry",
     {R(CircleEntryClick), R(CircleEntryMove), R(CircleEntryEnter), R(CircleEntryEscape), N, H}},
    {17,
     17,
     "Construction line entry",
     {R(LineEntryClick), R(LineEntryMove), R(LineEntryEnter), R(LineEntryEscape), R(LineEntryUndo),
      R(LineEntryFinish)}},
};

}  // namespace

// The button on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kConstructionToolButton[] = {
    {ID_ENTER_CONSTRUCTION_LINES, EditModeConstruction, 20, "Con", "Construction lines",
     "Enter construction lines\nConstruction lines"},
};

// The tool is itself a line entry through its LineTool base, which is why the functions above can
// use context.Tool<ConstructionTool>() directly as a LineEntry. The circle entry is a separate
// member beside it.
ConstructionTool::ConstructionTool()
    : Tool(EditModeConstruction, EditModeConstruction, "Construction Lines",
           kConstructionToolButton),
      LineTool(LINEKIND_CONSTRUCTION) {}

s_ToolInputs ConstructionTool::Inputs(int) const {
    // These inputs apply at rest, whatever the edit mode passed in; during an entry the rows given
    // by Steps take over.
    return {R(ConstructionClick), R(ConstructionEnter), R(ConstructionMove), R(ShowViewMenu)};
}

std::span<const s_CursorModeRow> ConstructionTool::Steps() const { return kConstructionToolSteps; }

void ConstructionTool::Reset(ToolContext& context) {
    // Both kinds of entry are dropped, since either may be under way when the tool is reset. An
    // unfinished circle is erased from the view and not stored.
    DropEntry(context.Bars());
    CancelCircleEntry(context);
}

void ConstructionTool::RegisterDrawing() const {
    RegisterLineEntryDrawing();
    RegisterConstructionDrawing();
}

void ConstructionTool::EntryPointToBar(ToolContext& context, const s_tagTypePointXY& point) {
    // Keeps the X and Y fields of the construction bar in step with the point of the line entry.
    context.Bars().construction.SetPoint(point.x, point.y);
}

// Enter and the right button make the construction line of the entered points.
void ConstructionTool::EntryEnter(s_InputCall& call) { EntryFinish(call); }

void ConstructionTool::EntryFinish(s_InputCall& call) {
    // The data counts as modified only when a line was really added. The redraw is requested in
    // either case, because the entry is over and its feedback has to leave the view.
    if (AddLineFromPoints(*this)) {
        call.modified = true;
        call.view.DataChanged(0);
    }
    call.redraw = true;
}

s_ToolPromptContext ConstructionTool::PromptContext(ToolContext& context, int) const {
    s_ToolPromptContext prompt;
    // Prompt reads this flag to choose between the circle text and the line text, so the two
    // functions must agree that true means circle.
    prompt.alternative = context.Bars().construction.IsCircleChecked();
    return prompt;
}

void ConstructionTool::Prompt(const s_ToolPrompt& prompt) const {
    if (prompt.context.alternative)
        SetStatusText(prompt.view, "Left-click to enter center point of new construction circle");
    else
        SetStatusTextFromId(prompt.view, 1310);
}

int ConstructionTool::Bar(int) const { return BarConstruction; }
