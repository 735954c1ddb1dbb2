/*
 * Collects the points of a piezometric line from clicks or typed coordinates, stores the line in
 * the list of the context's stage, and splits lines already in a list. The free input handlers
 * near the end unpack each input call and pass it to the tool object: the first point opens the
 * entry, and later points extend it until one is not taken or a finish is asked for. Both of those
 * endings go through AddLine, which reads the bar before it closes the entry. After a line is
 * stored, the bar is filled again for the next one. Splits validate their arguments and ask for
 * the new line's data before the line is changed.
 */
#include "editing/tools/piezometric_tool.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool_table.h"
#include "graphics/prompts.h"

#include "core/cursor_mode.h"
#include "core/preferences.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/display_bounds.h"
#include "editing/base/line_editing_dialogs.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/view_navigation.h"
#include "editing/tools/view_tool_steps.h"
#include "graphics/graphics.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "porepressure/piezometric_drawing.h"
#include "porepressure/piezometric_line.h"

#include <string>
#include <vector>

namespace {

CmDialogBarPiezometricTool& PiezometricBar(const ToolContext& context) {
    return context.Bars().piezometric;
}
// The lines of the context's stage.
Cpp_PiezometricLineList& Lines(const ToolContext& context) {
    return *context.DataSetMade().PiezometricLines(context.Stage());
}

// The bar for the next line of the list, with the unit weight given.
void PrepareBar(CmDialogBarPiezometricTool& bar, const Cpp_PiezometricLineList& lines,
                double unitWeight) {
    // The same free number fills the number field and the default name: if 3 is the first unused
    // number, the bar offers 3 and "Piezometric Line No. 3".
    const int number = lines.FirstUnusedNumber();
    bar.SetLineData(number, unitWeight, NumberedText("Piezometric Line No. %d", number));
    bar.FocusBarFirstEdit();
}

// Brings both forms of a point into agreement for the callers. A typed point replaces x and y and
// its pixels are computed from them; a clicked point keeps its values and is shown in the bar. The
// result is false only when the bar gives no point, and the callers then stop before touching the
// entry.
bool ChoosePoint(const ToolMapping& mapping, CmDialogBarPiezometricTool& bar, int& px, int& py,
                 double& x, double& y, bool fromBar) {
    if (fromBar) {
        if (!bar.GetPoint(x, y)) return false;
        // Callers with a typed point pass zeros for the pixels, so these must be set before the
        // entry uses them.
        px = mapping.XToPixel(x);
        py = mapping.YToPixel(y);
        bar.FocusBarSecondEdit();
    } else {
        bar.SetPoint(x, y);
    }
    return true;
}

}  // namespace

void PiezometricTool::StartEntryTool(const ToolContext& context) {
    const Cpp_PiezometricLineList& lines = Lines(context);
    // The last line in the list passes its unit weight on, so three lines read index 2. The empty
    // test must come first, since Count() - 1 would be -1 for an empty list.
    const double unitWeight = lines.IsEmpty()
                                  ? Cpp_KlivenSettings::UnitWeightOfWater()
                                  : lines.PiezometricLineAt(lines.Count() - 1)->UnitWeight();
    PrepareBar(PiezometricBar(context), lines, unitWeight);
}

bool PiezometricTool::StartLineEntry(const ToolContext& context, int px, int py, double x, double y,
                                     bool fromBar) {
    if (!ChoosePoint(context.Mapping(), PiezometricBar(context), px, py, x, y, fromBar))
        return false;
    StartEnterPoints(context, px, py, x, y, GetPiezometricDisplayAttributes(context.Stage()),
                     CursorModePiezometricLineEntry);
    // Enabled only once an entry has begun; AddLine and CancelEntryTool disable it again.
    PiezometricBar(context).EnableFinishButton(true);
    return true;
}

// True means that a line was stored, not that a point was taken; the input handlers rely on this
// to report a new line just once.
bool PiezometricTool::EnterPointFromTool(const ToolContext& context, int px, int py, double x,
                                         double y, bool fromBar) {
    if (!ChoosePoint(context.Mapping(), PiezometricBar(context), px, py, x, y, fromBar))
        return false;
    LineEntry& entry = *this;
    const bool added = fromBar ? entry.AddTypedPoint(x, y) : entry.AddClickedPoint(px, py, x, y);
    // A point that was added leaves the entry open, so the result is false. A point the entry did
    // not take ends it through AddLine.
    return added ? false : AddLine(context);
}

bool PiezometricTool::AddLine(const ToolContext& context) {
    if (!IsActive()) return false;
    // The bar is read first: a field that holds no number keeps the entry going.
    int number = 0;
    double unitWeight = 0;
    std::string description;
    if (!PiezometricBar(context).GetLineData(number, unitWeight, description)) return false;
    std::vector<s_tagTypePointXY> points;
    int count = 2;
    // The entry is over from here on. The button and the view are updated before the remaining
    // tests, so they are right even if no line comes of it.
    FinishEnterPoints(points, count);
    PiezometricBar(context).EnableFinishButton(false);
    if (context.View()) context.View()->InvalidateView();
    if (count == 0) return false;
    Cpp_PiezometricLineList& lines = Lines(context);
    // Must pass before CreateLine, so that a refusal makes no line. The entry has already ended by
    // then, and the points collected go with this call.
    if (!SettleNewLineNumber(lines, LINEKIND_PIEZOMETRIC, number)) return false;
    Cpp_PiezometricLine* line = lines.CreateLine(number, unitWeight, description);
    for (const s_tagTypePointXY& p : points) line->AddPoint(p.x, p.y);
    line->NumberPoints();
    // Runs after the line is in the list, so that the first unused number takes it into account.
    // The unit weight just used is offered again.
    PrepareBar(PiezometricBar(context), lines, unitWeight);
    UpdateDisplayBoundsFromGeometry();
    return true;
}

void PiezometricTool::CancelEntryTool(const ToolContext& context) {
    PiezometricBar(context).EnableFinishButton(false);
    CancelEnterPoints();
}

bool PiezometricTool::StartAddPointAtEnd(const ToolContext& context, int stage, Cpp_Line* line,
                                         Cpp_PointXY* endPoint) {
    // The stage serves only to choose the display attributes here. The bar's entry option is
    // changed only if the shared tool accepts the start.
    if (!LineTool::StartAddPointAtEnd(context, line, endPoint, LINEKIND_PIEZOMETRIC,
                                      GetPiezometricDisplayAttributes(stage)))
        return false;
    PiezometricBar(context).SetEntryOption(4);
    return true;
}

namespace {

// The number and description belong to whichever portion counts as new: the left one if
// leftPortionNew is set, otherwise the right one.
struct s_NewPiezometricLine {
    int number = 0;
    bool leftPortionNew = false;
    std::string description;
};
// Fills out only after the dialog is accepted; on a refusal it stays as it was and the caller must
// stop.
bool AskSplitData(const Cpp_PiezometricLineList& lines, s_NewPiezometricLine& out) {
    const int number = lines.FirstUnusedNumber();
    const std::string description = NumberedText("Piezometric line number %1d", number);
    s_PiezometricSplitInformation information;
    information.newNumber = number;
    information.leftPortionNew = false;
    information.description = description;
    if (!LineEditingDialogsSlot().Get().PiezometricSplit(information)) return false;
    // The number comes from the list, not from what the dialog hands back.
    out.number = number;
    out.leftPortionNew = information.leftPortionNew;
    // An emptied description falls back to the default one, so the new line still gets a text.
    out.description = information.description.empty() ? description : information.description;
    return true;
}

// The right portion always becomes the line made; it keeps the split line's unit weight.
void SplitAfter(ViewInputHost* view, Cpp_PiezometricLineList& lines, Cpp_PiezometricLine& line,
                Cpp_PointXY* point, const s_NewPiezometricLine& chosen) {
    // The points returned are those of the right portion; line itself keeps the left one.
    const std::vector<s_tagTypePointXY> right = CutLineAfter(line, point);
    Cpp_PiezometricLine* made = nullptr;
    if (chosen.leftPortionNew) {
        made = lines.CreateLine(line.GetNumber(), line.UnitWeight(), line.Description());
        line.SetNumber(chosen.number);
        line.SetDescription(chosen.description);
    } else {
        made = lines.CreateLine(chosen.number, line.UnitWeight(), chosen.description);
    }
    for (const s_tagTypePointXY& p : right) made->AddPoint(p.x, p.y);
    // Both point sequences have changed, so both lines are numbered again, after the last point is
    // added.
    line.NumberPoints();
    made->NumberPoints();
    if (view) view->InvalidateView();
}

// Being in the list is what justifies the cast: a line of another kind, or one no longer listed,
// gives null.
Cpp_PiezometricLine* ListedPiezometricLine(const Cpp_PiezometricLineList& lines, Cpp_Line* line) {
    return lines.IndexOf(line) < 0 ? nullptr : static_cast<Cpp_PiezometricLine*>(line);
}

}  // namespace

bool PiezometricTool::SplitLineAtPoint(ViewInputHost* view, Cpp_PiezometricLineList& lines,
                                       Cpp_Line* line, Cpp_PointXY* point) {
    Cpp_PiezometricLine* piezometric = ListedPiezometricLine(lines, line);
    // ContainsPoint is asked last because it needs a listed line and a point that is not null.
    if (!piezometric || !point || !piezometric->ContainsPoint(point)) return false;
    s_NewPiezometricLine chosen;
    if (!AskSplitData(lines, chosen)) return false;
    SplitAfter(view, lines, *piezometric, point, chosen);
    return true;
}

bool PiezometricTool::SplitLineAtSegment(const ToolContext& context, Cpp_Line* line,
                                         Cpp_PointXY* segmentStart, bool fromBar) {
    Cpp_PiezometricLineList& lines = Lines(context);
    Cpp_PiezometricLine* piezometric = ListedPiezometricLine(lines, line);
    if (!piezometric || !segmentStart || !piezometric->ContainsPoint(segmentStart)) return false;
    s_tagTypePointXY at;
    // Supplies the split position in at; if it fails, the line is untouched and no dialog appears.
    if (!CompleteSplitFromBar(*this, PiezometricBar(context), fromBar, at)) return false;
    s_NewPiezometricLine chosen;
    if (!AskSplitData(lines, chosen)) {
        // The split point drawn is taken away.
        if (context.View()) context.View()->InvalidateView();
        return false;
    }
    // The point is inserted only after the dialog is accepted, so a cancelled split leaves no
    // extra point in the line. From here the cut is the same as a split at an existing point.
    Cpp_PointXY* cut = piezometric->InsertPointAfter(segmentStart, at.x, at.y);
    SplitAfter(context.View(), lines, *piezometric, cut, chosen);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The tool object.

namespace {

using namespace tool_cells;
using namespace view_input_ops;

// With Shift held the cursor's point goes into the bar's X and Y.
void PiezometricShiftMove(s_InputCall& c) {
    if (c.in.shift) c.context.Bars().piezometric.SetPoint(c.rounded.x, c.rounded.y);
}
void PiezometricEntryMove(s_InputCall& c) {
    PiezometricShiftMove(c);
    LineEntryPointMove(c);
}
void PiezometricFirstPoint(s_InputCall& c) {
    c.context.Tool<PiezometricTool>().StartLineEntry(c.context, c.in.device.x, c.in.device.y,
                                                     c.rounded.x, c.rounded.y, false);
}
void PiezometricFirstPointFromBar(s_InputCall& c) {
    // The zeros are placeholders; ChoosePoint replaces them with the bar's point or stops the
    // start.
    c.context.Tool<PiezometricTool>().StartLineEntry(c.context, 0, 0, 0, 0, true);
}
void PiezometricPoint(s_InputCall& c) {
    // Most points only extend the entry and return false, so the follow-up runs just for the point
    // that completes a stored line.
    if (c.context.Tool<PiezometricTool>().EnterPointFromTool(
            c.context, c.in.device.x, c.in.device.y, c.rounded.x, c.rounded.y, false))
        LineKindAdded(c, 4);
}
void PiezometricPointFromBar(s_InputCall& c) {
    if (c.context.Tool<PiezometricTool>().EnterPointFromTool(c.context, 0, 0, 0, 0, true))
        LineKindAdded(c, 4);
}
void PiezometricFinish(s_InputCall& c) {
    if (c.context.Tool<PiezometricTool>().AddLine(c.context)) LineKindAdded(c, 4);
}
// With Shift only the last point is taken back; without it the whole entry is dropped.
void PiezometricEscape(s_InputCall& c) {
    if (c.in.shift) {
        c.context.Tool<PiezometricTool>().UndoLastEnteredPoint();
    } else {
        c.context.Tool<PiezometricTool>().CancelEntryTool(c.context);
    }
}

//                                 Left  Move  Enter Esc   Bksp  Right
const s_CursorModeRow kPiezometricToolSteps[] = {
    {19,
     19,
     "Piezometric line entry",
     {R(PiezometricPoint), R(PiezometricEntryMove), R(PiezometricPointFromBar),
      R(PiezometricEscape), X, R(PiezometricFinish)}},
};

}  // namespace

// The button on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kPiezometricToolButton[] = {
    {ID_ENTER_PIEZOMETRIC_LINES, EditModePiezometricLines, 60, "Pz", "Piezometric lines",
     "Enter piezometric lines\nPiezometric lines", ID_PIEZOMETRIC_LINES_STAGE1,
     ID_PIEZOMETRIC_LINES_STAGE2},
};

PiezometricTool::PiezometricTool()
    : Tool(EditModePiezometricLines, EditModePiezometricLines, "Piezometric Lines",
           kPiezometricToolButton),
      LineTool(LINEKIND_PIEZOMETRIC) {}

s_ToolInputs PiezometricTool::Inputs(int) const {
    // These handlers place the first point or show the menu; once the line entry cursor mode is
    // on, its row in the step table supplies the handlers for further points.
    return {R(PiezometricFirstPoint), R(PiezometricFirstPointFromBar), R(PiezometricShiftMove),
            R(ShowViewMenu)};
}

std::span<const s_CursorModeRow> PiezometricTool::Steps() const { return kPiezometricToolSteps; }

void PiezometricTool::Reset(ToolContext& context) { DropEntry(context.Bars()); }

std::optional<bool> PiezometricTool::Delete(ToolContext& context, int cursorMode) {
    (void)context;
    (void)cursorMode;
    // Takes the last entered point back, as Shift+Escape does.
    UndoLastEnteredPoint();
    // No result is reported, whatever the cursor mode was.
    return std::nullopt;
}

// Shares the right click's handler, so both ways of finishing store the line and follow it up
// alike.
void PiezometricTool::EntryFinish(s_InputCall& call) { PiezometricFinish(call); }

bool PiezometricTool::PauseForZoom(ToolContext&, int cursorMode) {
    // Other cursor modes are declined before anything is erased.
    if (cursorMode != CursorModePiezometricLineEntry) return false;
    EraseEnterRubberBand();
    return true;
}

void PiezometricTool::RegisterDrawing() const { RegisterLineEntryDrawing(); }

void PiezometricTool::Prompt(const s_ToolPrompt& prompt) const {
    SetStatusTextFromId(prompt.view, 1314);
}

int PiezometricTool::Bar(int) const { return BarPiezometric; }

void PiezometricTool::Chosen(ToolContext& context, int editMode) {
    // Fills the bar with the next free number and a unit weight as soon as the tool is chosen,
    // before any point is placed.
    StartEntryTool(context);
    ShowToolPrompt(context, editMode);
}
