/*
 * Lets the user define a crack's depth or bottom, or the water in it, as one constant or a list of
 * points, and move or insert single points. A click or Enter starts an entry whose points gather
 * in `entry`; the crack changes when the entry finishes. Drags and insertions run through `edit`,
 * which points straight into the crack's list. Rubber bands are XOR drawings, so a band must be
 * drawn again from unchanged pixels, while its state is still active, before anything moves or
 * ends. A full paint rebuilds the band pixels from world coordinates.
 */
#include "editing/tools/crack_tool.h"
#include "analysis/analysis_computation_data.h"
#include "editing/tools/two_step_edits.h"
#include "editing/tools/view_load_steps.h"
#include "editing/tools/view_slip_surface_steps.h"
#include "editing/tools/view_tool_steps.h"
#include "graphics/render_context.h"
#include "model/data_set.h"

#include "core/cursor_mode.h"
#include "core/message_boxes.h"
#include "core/tool_option_dialogs.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/line_entry_tool.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_overlay.h"
#include "editing/input/view_selection.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "graphics/point_symbols.h"
#include "graphics/prompts.h"
#include "model/program_state.h"
#include "profile/crack.h"
#include "registry/view_preparations.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace view_overlay;

// The crack-bottom and water-surface look of point lists (colour, symbol style).
const s_ColorType kBottomColour(5, 7);
const s_ColorType kWaterColour(13, 7);
constexpr int kBottomSymbol = 9, kWaterSymbol = 15;
const s_MarkerSizeType kSymbolSize(static_cast<short>(7));
const s_LineWidthType kLineWidth(static_cast<short>(1));

// Returns the crack's own list by reference, so moving, inserting or renumbering through it
// changes the crack directly.
Cpp_CrackPointList& ListOf(Cpp_Crack& crack, bool crackMode) {
    return crackMode ? crack.CrackPointList() : crack.WaterPointList();
}

// Follows the mode of the entry under way. Drawing around an existing point picks its colour from
// its own crackMode argument instead, since no entry need be active then.
const s_ColorType& LineColour(const CrackTool& tool) {
    return tool.entry.crackMode ? kBottomColour : kWaterColour;
}

// The band from the anchor to its end, in XOR (drawn twice it is gone); elevation entries only.
void CrackBandOn(CrackTool& tool, platform::DeviceContext& dc) {
    DrawXorBand(dc, {tool.entry.anchor, tool.entry.bandEnd});
}
// On the view the entry started on.
void CrackBand(CrackTool& tool) {
    // Does nothing once `active` is false, so callers erase the band before they call EndEntry.
    // Depth entries (kind 3) have no band, which lets callers use this without checking the kind.
    if (tool.entry.active && tool.entry.kind == 4)
        OnView(tool.entry.view, Around(tool.entry.anchor, tool.entry.bandEnd),
               [&](platform::DeviceContext& dc) { CrackBandOn(tool, dc); });
}

// Draws in plain colour, not XOR, so a second call does not remove the segment; it disappears with
// a repaint. The previous pen is put back for whoever uses the context next.
void SegmentOn(CrackTool& tool, platform::DeviceContext& dc, s_PixelPoint a, s_PixelPoint b) {
    const platform::Pen old = dc.SetPen(platform::Pen{
        platform::PenStyle::Solid, kLineWidth.DeviceWidth(dc), LineColour(tool).RGBColor()});
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
    dc.SetPen(old);
}

// Equal, or closer than one part in 10^10 of the last value: for 250 the tolerance is 2.5e-8. With
// a last value of 0 the tolerance is 0 and the comparison is strict, so just an exact 0 repeats
// it.
bool Repeats(double last, double value) {
    return value == last || std::fabs(last - value) < std::fabs(last) * 1e-10;
}

void ShowEntryPrompt(CrackTool& tool) {
    ShowPrompt(tool.EntryPrompt(tool.entry.crackMode, tool.entry.kind, tool.EnteredCount()));
}

// The band must already be erased, because CrackBand ignores an inactive entry. Clearing the saved
// cursor mode leaves no entry mode behind to be restored later. The entered points stay in the
// entry.
void EndEntry(CrackTool& tool, const ToolContext& context) {
    tool.entry.active = false;
    context.Cursor().SetSaved(0);
    context.SetCursorMode(CursorModeNone);
    ShowPromptAtRest(context);
}

// The bar's kind: 1 constant depth, 2 constant elevation, 3 depths, 4 elevations.
int BarKind(CmDialogBarCrackTool& bar) {
    // The two controls add up to the kind: variable (3) with elevation (1) gives 4, constant (1)
    // with depth (0) gives 1.
    const bool variable = bar.Controls().Index(CmDialogBarCrackTool::IdVariable) != 0;
    const bool elevation = bar.Controls().Index(CmDialogBarCrackTool::IdDepthOrElevation) == 1;
    return (variable ? 3 : 1) + (elevation ? 1 : 0);
}

// Changes the bar alone, not the crack. A delta below 1, zero included, steps down: with a step of
// 1.0, a value of 12 becomes 13 for delta 120 and 11 for delta -120. x is written back as read,
// and false means the bar held no readable point.
bool WheelChange(CrackTool& tool, CmDialogBarCrackTool& bar, int delta) {
    double x = 0.0, value = 0.0;
    if (!bar.GetPoint(x, value)) return false;
    value += delta < 1 ? -tool.wheelStep : tool.wheelStep;
    bar.SetXAndValue(x, value);
    return true;
}

void DrawEditBand(CrackTool& tool, const RenderContext& rc);
// The painting of the program's view, in the program's cursor mode.
void DrawCrackFeedback(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    // Runs as a plain callback without a tool argument, so it looks the program's tool up. An
    // entry and a point edit each check their own active flag, so calling both is harmless when
    // neither is under way.
    CrackTool& tool = FindTool<CrackTool>(AllTools());
    tool.DrawToolPoints(rc, ProgramCursorModes());
    DrawEditBand(tool, rc);
}

s_PixelPoint PixelOf(const RenderContext& rc, const Cpp_CrackPoint* p) {
    return {rc.XToPixel(p->X()), rc.YToPixel(p->Value())};
}

// The band of a drag or insertion over its middle, in XOR.
// The band of a drag or insertion: a drag runs from the point before the dragged one, an
// insertion from the segment's start, over the cursor to the next point.
std::vector<s_PixelPoint> EditBandPoints(CrackTool& tool, const RenderContext& rc) {
    // Dragging the head of the list has no point before it, and dragging the tail has none after,
    // so the result holds one to three points. A list with a single point gives just the cursor
    // pixel, which is why callers test for at least two.
    std::vector<s_PixelPoint> points;
    const Cpp_CrackPoint* first = tool.edit.drag ? tool.edit.before : tool.edit.point;
    const Cpp_CrackPoint* last = tool.edit.point->Next();
    if (first) points.push_back(PixelOf(rc, first));
    points.push_back(tool.edit.band);
    if (last) points.push_back(PixelOf(rc, last));
    return points;
}

// On the view of the step.
void EditBand(CrackTool& tool, ViewInputHost* view) {
    // Draws or erases, depending on whether the band is on the screen already. Between the two
    // calls of a pair, edit.band and the neighbouring points must stay as they were, or the second
    // call leaves traces of the first.
    if (!tool.edit.active || !view) return;
    DrawOnOverlay(*view, view->ClientRect(), [&](const RenderContext& rc) {
        const std::vector<s_PixelPoint> points = EditBandPoints(tool, rc);
        if (points.size() >= 2) DrawXorBand(rc.Dc(), points, tool.edit.colour);
    });
}

// After a full paint: the band of a drag or insertion again where the cursor was, its pixel
// following the new scale.
void DrawEditBand(CrackTool& tool, const RenderContext& rc) {
    // The paint has wiped the old band, so one XOR drawing shows it. The recomputed pixel is
    // stored in edit.band because the next EditBand call has to erase exactly what is drawn here.
    if (!tool.edit.active) return;
    tool.edit.band = {rc.XToPixel(tool.edit.world.x), rc.YToPixel(tool.edit.world.y)};
    const std::vector<s_PixelPoint> points = EditBandPoints(tool, rc);
    if (points.size() >= 2) DrawXorBand(rc.Dc(), points, tool.edit.colour);
}

// The step ends; what it changed is drawn by its caller (a full paint only when a crack line
// changed).
void EndPointEdit(CrackTool& tool, const ToolContext& context) {
    // Clears the active flag alone; the other fields keep their values until the next start or
    // reset, so EditedCrackMode still answers for the step just ended. The band has to be erased
    // before this call.
    tool.edit.active = false;
    context.SetCursorMode(CursorModeNone);
    ClearPromptBar();
}

// The program's own tool starts each test and each new program state afresh.
void ResetProgramCrackTool() {
    // Goes further than CrackTool::Reset, which keeps the wheel step: here the step returns to 1.0
    // as well.
    CrackTool& tool = FindTool<CrackTool>(AllTools());
    tool.entry = CrackTool::s_Entry{};
    tool.edit = CrackTool::s_PointEdit{};
    tool.wheelStep = 1.0;
}
// The variable exists so that its initialiser registers the reset during static initialisation;
// the comma expression turns the call into a bool.
const bool g_crackToolResetAdded = (AddProgramStateReset(&ResetProgramCrackTool), true);

}  // namespace

// Translates the stored option into two flags of the bar, depth (else elevation) and constant
// (else variable). Option 2 with a constant of 95.5 becomes false, true, 95.5. Options 3 and 4
// take their values from points, so their constant is passed as 0. An option outside 1 to 4 shows
// as constant depth 0.
void CrackTool::UpdateToolBarValues(CmDialogBarCrackTool& bar, const Cpp_Crack& crack,
                                    bool crackMode) {
    const int option = crackMode ? crack.GetCrackOption() : crack.GetWaterOption();
    const double constant = crackMode ? crack.GetCrackConstant() : crack.GetWaterConstant();
    const double unitWeight = crackMode ? 0.0 : crack.GetUnitWeightOfWater();
    bar.SetCrackOrWaterMode(crackMode);
    switch (option) {
    case 2: bar.SetCrackData(crackMode, false, true, constant, unitWeight); break;
    case 3: bar.SetCrackData(crackMode, true, false, 0.0, unitWeight); break;
    case 4: bar.SetCrackData(crackMode, false, false, 0.0, unitWeight); break;
    default:
        bar.SetCrackData(crackMode, true, true, option == 1 ? constant : 0.0, unitWeight);
        break;
    }
}

// Loads the bar from the crack and leaves the crack itself unchanged; the stored values change
// when input is entered.
void CrackTool::StartTool(CmDialogBarCrackTool& bar, Cpp_Crack& crack, bool crackMode) {
    bar.SetEntryOption(1);
    UpdateToolBarValues(bar, crack, crackMode);
}

// Reads the kind from the bar at the time of the call, so the text follows the controls and not
// the crack's stored option. Kinds 3 and 4 share the default text, since both begin with a first
// point.
std::string CrackTool::GetToolPrompt(CmDialogBarCrackTool& bar, bool crackMode) const {
    switch (BarKind(bar)) {
    case 1:
        return crackMode ? "Type crack depth and press Enter key to enter depth."
                         : "Type water depth and press Enter key to enter depth.";
    case 2:
        return crackMode
                   ? "Type elevation of crack bottom and press Enter key to enter elevation."
                   : "Type surface elevation of water and press Enter key to enter elevation.";
    default:
        return crackMode ? "Left-click to enter 1st crack point /or/ type 1st point and press "
                           "Enter key."
                         : "Left-click to enter 1st water surface point /or/ type 1st point and "
                           "press Enter key.";
    }
}

std::string CrackTool::EntryPrompt(bool crackMode, int kind, int count) const {
    const char* what = crackMode ? (kind == 4 ? "crack bottom" : "crack depth")
                                 : (kind == 4 ? "water surface" : "water depth");
    return "Left-click or Enter key to enter " + std::string(what) + " points (" +
           std::to_string(count) +
           " pts. entered); Backspace = undo; Right-click = finish; Esc = cancel.";
}

// True means the crack was changed here, which happens for the constant kinds 1 and 2. For kinds 3
// and 4 Enter starts a point entry and the result is false even when that succeeds, as nothing is
// stored until FinishEntry.
bool CrackTool::OnEnterKey(const ToolContext& context, Cpp_Crack& crack, bool crackMode) {
    CmDialogBarCrackTool& bar = context.Bars().crack;
    int kind = 0;
    double x = 0.0, value = 0.0, unitWeight = 0.0;
    if (!bar.GetCrackData(kind, x, value, unitWeight)) return false;
    if (kind == 1 || kind == 2) {
        if (crackMode) {
            // Option and constant are set together, because the constant is read as a depth or an
            // elevation according to the option. The point list is left alone.
            crack.SetCrackOption(kind);
            crack.SetCrackConstant(value);
        } else {
            crack.SetWaterOption(kind);
            crack.SetWaterConstant(value);
        }
        return true;
    }
    // The zero pixel and position are placeholders: with typed set, OnToolInput takes the point
    // from the bar and its pixel from the mapping.
    OnToolInput(context, crack, 0, 0, 0.0, 0.0, crackMode, true);
    return false;
}

// Starts an entry with its first point; the crack parameter is unnamed because nothing is written
// to the crack yet. Returns false, with no entry started, when the bar does not read or is set to
// a constant kind, which needs Enter and not a click.
bool CrackTool::OnToolInput(const ToolContext& context, Cpp_Crack&, int px, int py, double x,
                            double y, bool crackMode, bool typed) {
    CmDialogBarCrackTool& bar = context.Bars().crack;
    int kind = 0;
    double barX = 0.0, barValue = 0.0, unitWeight = 0.0;
    if (!bar.GetCrackData(kind, barX, barValue, unitWeight)) return false;
    if (kind == 1 || kind == 2) {
        const char* text =
            crackMode ? (kind == 1 ? "Press enter key to enter crack depth."
                                   : "Press enter key to enter elevation of crack bottom.")
                      : (kind == 1 ? "Press enter key to enter water depth."
                                   : "Press enter key to enter elevation of water surface.");
        ShowQuestionMessage(nullptr, "Notice", text);
        return false;
    }
    // Starting from a fresh entry drops the points that a finished or cancelled one left behind.
    entry = CrackTool::s_Entry{};
    entry.active = true;
    entry.crackMode = crackMode;
    entry.kind = kind;
    entry.view = context.View();
    // A click gives x, but it gives the value for elevations alone. With kind 3, a click at (120,
    // 85) and a bar value of 6 start the list with (120, 6); with kind 4 the same click gives
    // (120, 85).
    Cpp_CrackPoint first =
        typed ? Cpp_CrackPoint(barX, barValue) : Cpp_CrackPoint(x, kind == 4 ? y : barValue);
    entry.points.push_back(first);
    ShowEntryPrompt(*this);
    context.SetCursorMode(crackMode ? CursorModeCrackDepthEntry : CursorModeCrackWaterEntry);
    const s_PixelPoint pixel =
        typed ? context.Mapping().ToDevice({barX, barValue}) : s_PixelPoint{px, py};
    // The band begins with no length at the first point and is stretched by EntryMouseMove.
    entry.anchor = entry.bandEnd = entry.mouse = pixel;
    entry.world = {first.X(), first.Value()};
    return true;
}

// Returns true when the input was used, either as a new point or as the repeat that ends the
// entry; `finished` tells separately whether a list was stored. The bar must be readable even for
// a click, because a depth entry takes its value from there.
bool CrackTool::EnterPoints(const ToolContext& context, Cpp_Crack& crack, int px, int py, double x,
                            double y, bool crackMode, bool typed, bool& finished) {
    CmDialogBarCrackTool& bar = context.Bars().crack;
    finished = false;
    if (!entry.active) return false;
    double barX = 0.0, barValue = 0.0;
    if (!bar.GetPoint(barX, barValue)) return false;
    const int k = entry.kind;
    const double nx = typed ? barX : x;
    const double nv = typed ? barValue : (k == 4 ? y : barValue);
    // A copy: the list grows below.
    const Cpp_CrackPoint last = entry.points.back();
    // Both x and value must repeat, so two points at one x with different values are accepted.
    // Repeating the very first point ends the entry with nothing stored, and `finished` stays
    // false.
    if (Repeats(last.X(), nx) && Repeats(last.Value(), nv)) {
        finished = FinishEntry(context, crack, crackMode);
        return true;
    }
    entry.points.emplace_back(nx, nv);
    ShowEntryPrompt(*this);
    // The old band is erased before the anchor moves. The fixed segment then takes its place, and
    // the new band starts without length at the new point until the mouse moves.
    if (k == 4) {
        CrackBand(*this);  // erased
        const s_PixelPoint from = context.Mapping().ToDevice({last.X(), last.Value()});
        const s_PixelPoint to = typed ? context.Mapping().ToDevice({nx, nv}) : s_PixelPoint{px, py};
        OnView(entry.view, Around(from, to),
               [&](platform::DeviceContext& dc) { SegmentOn(*this, dc, from, to); });
        entry.anchor = entry.bandEnd = to;
    }
    // Typed input returns the focus to x, ready for the next point; a click shows its coordinates
    // in the bar instead.
    if (typed)
        bar.FocusXEdit();
    else
        bar.SetPoint(nx, nv);
    return true;
}

// Erase, move, draw: the first call removes the band at the old bandEnd and the second shows it at
// the new one. The pixel and world position are kept so that DrawToolPoints can rebuild the band
// after a zoom or scroll.
void CrackTool::EntryMouseMove(int px, int py, double x, double y) {
    if (!entry.active || entry.kind != 4) return;
    CrackBand(*this);
    entry.bandEnd = {px, py};
    CrackBand(*this);
    SetCoordinateToolTip(x, y);
    entry.mouse = {px, py};
    entry.world = {x, y};
}

// Replaces the crack's list and option by the entry, and returns whether it did so. The entry ends
// in either case, and the view is repainted to remove what was drawn during it.
bool CrackTool::FinishEntry(const ToolContext& context, Cpp_Crack& crack, bool crackMode) {
    if (!entry.active) return false;
    CrackBand(*this);  // erased
    bool stored = false;
    // A single point makes no line, so the previous list and option survive. Clearing the list
    // comes after this test for that reason.
    if (entry.points.size() > 1) {
        Cpp_CrackPointList& list = crackMode ? crack.CrackPointList() : crack.WaterPointList();
        list.Clear();
        if (crackMode)
            crack.SetCrackOption(entry.kind);
        else
            crack.SetWaterOption(entry.kind);
        for (const Cpp_CrackPoint& p : entry.points) list.AddPoint(p.X(), p.Value());
        list.Renumber();
        stored = true;
    }
    EndEntry(*this, context);
    if (ViewInputHost* view = context.View()) view->InvalidateView();
    return stored;
}

// The crack needs no restoring, since entered points are held in the entry until FinishEntry.
void CrackTool::CancelEntry(const ToolContext& context) {
    if (!entry.active) return;
    CrackBand(*this);  // erased
    EndEntry(*this, context);
    // The segments drawn during the entry go with the next paint.
    if (ViewInputHost* view = context.View()) view->InvalidateView();
}

// With three points the third goes and the band runs from the second to the last cursor pixel.
// With one point left there is nothing to go back to, so the entry ends as if cancelled and the
// points are cleared.
void CrackTool::UndoLastEnteredPoint(const ToolContext& context) {
    if (!entry.active) return;
    CrackBand(*this);  // erased
    if (entry.points.size() < 2) {
        EndEntry(*this, context);
        entry.points.clear();
        return;
    }
    entry.points.pop_back();
    const Cpp_CrackPoint& last = entry.points.back();
    entry.anchor = context.Mapping().ToDevice({last.X(), last.Value()});
    CrackBand(*this);
    ShowEntryPrompt(*this);
    // The segment to the point taken back goes with the next paint.
    if (entry.kind == 4)
        if (ViewInputHost* view = context.View()) view->InvalidateView();
}

// Besides drawing, this updates the entry's pixels to the current scale, so that the next mouse
// move erases the band where it really is.
void CrackTool::DrawToolPoints(const RenderContext& rc, CursorModeState& modes) {
    platform::DeviceContext& dc = rc.Dc();
    if (!entry.active) return;
    // Puts a saved entry mode back when the cursor mode has dropped to none during an entry.
    // Zeroing the saved mode makes this happen once.
    if (modes.Mode() == CursorModeNone && modes.Saved() != 0) {
        modes.Set(modes.Saved());
        modes.SetSaved(0);
    }
    if (entry.kind != 4) return;
    const std::vector<Cpp_CrackPoint>& points = entry.points;
    for (std::size_t i = 1; i < points.size(); ++i)
        SegmentOn(*this, dc, ToPixel(rc, points[i - 1].X(), points[i - 1].Value()),
                  ToPixel(rc, points[i].X(), points[i].Value()));
    for (const Cpp_CrackPoint& p : points)
        DrawWithAttributes(rc, p.X(), p.Value(), kLineWidth, LineColour(*this), kSymbolSize,
                           entry.crackMode ? kBottomSymbol : kWaterSymbol);
    // The band again, from the last point to the cursor at the new scale.
    s_tagTypePointXY at;
    // After a zoom the unmoved cursor lies over another world position. The end is recomputed when
    // that position, snapped to the grid if snapping is on, differs from the remembered one.
    rc.PixelToWorldPoint(entry.mouse.x, entry.mouse.y, at.x, at.y);
    if (Cpp_GraphicGrid::SnapOn()) Cpp_GraphicGrid::SnapToGrid(at.x, at.y, false);
    entry.anchor = ToPixel(rc, points.back().X(), points.back().Value());
    if (at.x != entry.world.x || at.y != entry.world.y) {
        entry.bandEnd = ToPixel(rc, at.x, at.y);
        entry.world = at;
    }
    // In another cursor mode the points are still painted but the band is left out.
    const int mode = modes.Mode();
    if (mode == CursorModeCrackDepthEntry || mode == CursorModeCrackWaterEntry)
        CrackBandOn(*this, dc);
}

// Applies to depth entries, where the value comes from the bar even for a click; for elevations
// the click itself gives the value.
bool CrackTool::WheelEditToolValue(CmDialogBarCrackTool& bar, int delta) {
    if (!entry.active || entry.kind != 3) return false;
    return WheelChange(*this, bar, delta);
}

bool CrackTool::WheelMoveToolPoint(CmDialogBarCrackTool& bar, int delta) {
    return WheelChange(*this, bar, delta);
}

bool CrackTool::ShowToolOptionsDialog() {
    s_CrackToolOptions options{wheelStep};
    // When the dialog returns false, the current step stays.
    if (!ToolOptionDialogsSlot().Get().Crack(options)) return false;
    wheelStep = options.step;
    return true;
}

namespace {

// The point's two segments and its symbol on the context's view, in the list's colour or (erase)
// in the background colour; the neighbours' symbols are drawn again with them. Only a list of
// elevations is drawn at all.
void DrawAroundPoint(const ToolContext& context, const Cpp_Crack& crack, bool crackMode,
                     const Cpp_CrackPoint* before, const Cpp_CrackPoint* point, bool erase) {
    // The caller supplies `before`, which it finds by walking the list from the head.
    if ((crackMode ? crack.GetCrackOption() : crack.GetWaterOption()) != 4) return;
    const Cpp_CrackPoint* after = point->Next();
    const ToolMapping& mapping = context.Mapping();
    const s_PixelPoint at = ToPixel(mapping, point->X(), point->Value());
    // At an end of the list the missing neighbour is replaced by the point itself, giving a
    // segment without length.
    const s_PixelPoint from = before ? ToPixel(mapping, before->X(), before->Value()) : at;
    const s_PixelPoint to = after ? ToPixel(mapping, after->X(), after->Value()) : at;
    // The margin leaves room for the symbols around the three points: x pixels 100, 140 and 180
    // give a rectangle from 76 to 205.
    const platform::DeviceRect touched{
        std::min({from.x, at.x, to.x}) - 24, std::min({from.y, at.y, to.y}) - 24,
        std::max({from.x, at.x, to.x}) + 25, std::max({from.y, at.y, to.y}) + 25};
    const s_ColorType& colour = crackMode ? kBottomColour : kWaterColour;
    const int symbol = crackMode ? kBottomSymbol : kWaterSymbol;
    OnView(context.View(), touched, [&](const RenderContext& rc) {
        const platform::Pen old =
            rc.Dc().SetPen(platform::Pen{platform::PenStyle::Solid, kLineWidth.DeviceWidth(rc.Dc()),
                                         erase ? rc.Dc().GetBkColor() : colour.RGBColor()});
        rc.Dc().MoveTo(from.x, from.y);
        rc.Dc().LineTo(at.x, at.y);
        rc.Dc().LineTo(to.x, to.y);
        rc.Dc().SetPen(old);
        // Erasing removes the moved point's symbol alone. The neighbours' symbols, which the
        // background-coloured lines may have cut, are restored by the drawing call that follows.
        if (erase) {
            EraseSymbol(rc, point->X(), point->Value(), kLineWidth, kSymbolSize, symbol);
            return;
        }
        for (const Cpp_CrackPoint* p : {before, point, after})
            if (p)
                DrawWithAttributes(rc, p->X(), p->Value(), kLineWidth, colour, kSymbolSize, symbol);
    });
}

}  // namespace

// The walk finds the preceding point and also proves that the point belongs to this list; if not,
// nothing changes and the result is false. Erasing must come before SetXY, because it works from
// the point's current coordinates.
bool CrackTool::MovePoint(const ToolContext& context, Cpp_Crack& crack, Cpp_CrackPoint* point,
                          double x, double value, bool crackMode) {
    Cpp_CrackPoint* before = nullptr;
    Cpp_CrackPoint* p = ListOf(crack, crackMode).Head();
    for (; p && p != point; p = p->Next()) before = p;
    if (!p) return false;
    DrawAroundPoint(context, crack, crackMode, before, p, true);
    p->SetXY(x, value);
    DrawAroundPoint(context, crack, crackMode, before, p, false);
    return true;
}

// Keeps pointers to the crack, the point and the one before it, so the list must not be rebuilt
// while the drag lasts. The point itself does not move until EndDragPoint.
bool CrackTool::StartDragPoint(const ToolContext& context, Cpp_Crack& crack, Cpp_CrackPoint* point,
                               bool crackMode, int px, int py) {
    Cpp_CrackPoint* before = nullptr;
    Cpp_CrackPoint* p = ListOf(crack, crackMode).Head();
    for (; p && p != point; p = p->Next()) before = p;
    if (!p) return false;
    // The values follow the field order of s_PointEdit; the final true marks a drag, which makes
    // the band start at the point before and not at the point itself.
    edit = CrackTool::s_PointEdit{true,
                                  &crack,
                                  crackMode,
                                  point,
                                  before,
                                  {px, py},
                                  {point->X(), point->Value()},
                                  platform::MakeRgb(160, 160, 160),
                                  true};
    context.SetCursorMode(CursorModeDragCrackPoint);
    EditBand(*this, context.View());
    return true;
}

// Serves insertions too, through InsertMouseMove. The world position is stored with the pixel
// because the drop and a repaint both work from it.
void CrackTool::DragPointMouseMove(const ToolContext& context, int px, int py, double x, double y) {
    if (!edit.active) return;
    EditBand(*this, context.View());
    edit.band = {px, py};
    edit.world = {x, y};
    EditBand(*this, context.View());
}

// Drops the point at the last position the mouse moved to, or at the bar's point. If the bar does
// not read, the result is false and the drag goes on with its band still shown.
bool CrackTool::EndDragPoint(const ToolContext& context, bool fromBar) {
    if (!edit.active) return false;
    double x = edit.world.x, value = edit.world.y;
    if (fromBar && !context.Bars().crack.GetPoint(x, value)) return false;
    EditBand(*this, context.View());  // erased
    // Must run before EndPointEdit, while the edit still describes the drag.
    const bool moved = MovePoint(context, *edit.crack, edit.point, x, value, edit.crackMode);
    EndPointEdit(*this, context);
    return moved;
}

void CrackTool::CancelDrag(const ToolContext& context) {
    if (!edit.active) return;
    EditBand(*this, context.View());
    EndPointEdit(*this, context);
}

// `segmentStart` is the point that the new one will follow. The last point of a list is refused,
// as no segment starts there. The crack and its list must stay in place until the insertion ends.
bool CrackTool::StartInsertPoint(const ToolContext& context, Cpp_Crack& crack,
                                 Cpp_CrackPoint* segmentStart, bool crackMode) {
    if (!segmentStart || !segmentStart->Next()) return false;
    const s_PixelPoint start = ToPixel(context.Mapping(), segmentStart->X(), segmentStart->Value());
    edit = CrackTool::s_PointEdit{true,
                                  &crack,
                                  crackMode,
                                  segmentStart,
                                  nullptr,
                                  start,
                                  {segmentStart->X(), segmentStart->Value()},
                                  kEntryBandColor,
                                  false};
    context.SetCursorMode(crackMode ? CursorModeInsertCrackDepthPoint
                                    : CursorModeInsertCrackWaterPoint);
    ShowPrompt("Place cursor at point being inserted and left-click.");
    EditBand(*this, context.View());
    return true;
}

void CrackTool::InsertMouseMove(const ToolContext& context, int px, int py, double x, double y) {
    DragPointMouseMove(context, px, py, x, y);
    if (edit.active) SetCoordinateToolTip(x, y);
}

// Uses the position passed in, not the one remembered from the last mouse move.
bool CrackTool::InsertPointAtCursor(const ToolContext& context, double x, double y) {
    if (!edit.active) return false;
    EditBand(*this, context.View());  // erased
    auto* inserted = new Cpp_CrackPoint(x, y);
    // The new point is linked to the rest of the list first; doing it the other way round would
    // lose the points after the segment's start. Points A and B become A, new, B, and the list is
    // renumbered to match.
    inserted->SetNext(edit.point->Next());
    edit.point->SetNext(inserted);
    ListOf(*edit.crack, edit.crackMode).Renumber();
    EndPointEdit(*this, context);
    ShowPromptAtRest(context);
    return true;
}

void CrackTool::CancelInsert(const ToolContext& context) {
    if (!edit.active) return;
    EditBand(*this, context.View());
    EndPointEdit(*this, context);
    ShowPromptAtRest(context);
}

// Changes the value and keeps x: with a step of 0.5, a value of 50 becomes 49.5 for a negative
// delta. The bar shows the new value before MovePoint looks the point up in the list.
bool CrackTool::WheelMovePoint(const ToolContext& context, Cpp_Crack& crack, Cpp_CrackPoint* point,
                               bool crackMode, int delta) {
    if (!point) return false;
    const double value = point->Value() + (delta < 1 ? -wheelStep : wheelStep);
    context.Bars().crack.SetXAndValue(point->X(), value);
    return MovePoint(context, crack, point, point->X(), value, crackMode);
}

bool CrackTool::EditedCrackMode() const { return edit.crackMode; }

double CrackTool::WheelStep() const { return wheelStep; }
bool CrackTool::IsEntering() const { return entry.active; }
// Still gives the count of the last entry after it was finished or cancelled, until a new entry or
// a reset.
int CrackTool::EnteredCount() const { return static_cast<int>(entry.points.size()); }

void CrackTool::RegisterDrawing() const {
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawCrackFeedback);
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
const s_CursorModeRow kCrackToolSteps[] = {
    {42,
     43,
     "Crack entry",
     {R(CrackEntryClick), R(CrackEntryMove), R(CrackEntryEnter), R(CrackEntryEscape),
      R(CrackEntryUndo), R(CrackEntryFinish)}},
    {98,
     98,
     "Move (\"Drag\") Item",
     {R(CrackDragDrop), R(CrackDragMove), R(CrackDragDropFromBar), R(CrackDragEscape), N, H}},
    {120,
     121,
     "Insert Point",
     {R(CrackInsertClick), R(CrackInsertMove), D, R(CrackInsertEscape), N, H}},
};

}  // namespace

// The buttons on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kCrackToolButtons[] = {
    {ID_ENTER_TENSION_CRACK, EditModeCrack, 170, "TC", "Tension crack",
     "Enter \"tension\" crack\nTension crack"},
    {ID_ENTER_WATER_IN_CRACK, EditModeCrackWater, 180, "CW", "Crack water",
     "Enter water in crack\nCrack water"},
};

// One object serves both edit modes, so an entry or edit carries its own crackMode to tell crack
// and water apart.
CrackTool::CrackTool() : Tool(EditModeCrack, EditModeCrackWater, "Crack", kCrackToolButtons) {}

s_ToolInputs CrackTool::Inputs(int) const {
    return {R(CrackToolClick), R(CrackToolEnter), R(CrackToolMove), R(ShowViewMenu)};
}

std::span<const s_CursorModeRow> CrackTool::Steps() const { return kCrackToolSteps; }

void CrackTool::Reset(ToolContext& context) {
    // An entry, drag or insertion under way is dropped; the wheel step stays.
    const bool underWay = entry.active || edit.active;
    // Both states are cleared even when idle, which also drops points and pointers left from
    // earlier steps. The prompt and view are touched only if something was under way.
    entry = s_Entry{};
    edit = s_PointEdit{};
    if (!underWay) return;
    ClearPromptBar();
    if (context.View()) context.View()->InvalidateView();
}

// With no cursor mode active, the wheel steps the bar's value and reports whether the bar could be
// read. During a crack entry it needs wheel editing switched on in the view, and then answers true
// even if the value did not change, as with elevations. Otherwise the optional is empty.
std::optional<bool> CrackTool::Wheel(ToolContext& context, int cursorMode, int delta, bool, bool) {
    if (cursorMode == CursorModeNone) return WheelMoveToolPoint(context.Bars().crack, delta);
    if (cursorMode != CursorModeCrackDepthEntry || !context.View() ||
        !context.View()->WheelEditingOn())
        return std::nullopt;
    WheelEditToolValue(context.Bars().crack, delta);
    return true;
}

s_ToolPromptContext CrackTool::PromptContext(ToolContext& context, int editMode) const {
    s_ToolPromptContext prompt;
    prompt.text = GetToolPrompt(context.Bars().crack, editMode == EditModeCrack);
    return prompt;
}

void CrackTool::Prompt(const s_ToolPrompt& prompt) const {
    SetStatusText(prompt.view, prompt.context.text);
}

int CrackTool::Bar(int) const { return BarCrack; }

void CrackTool::Chosen(ToolContext& context, int editMode) {
    // 1 for the crack, 0 for the water in it; the button has made sure of analysis data.
    const bool crackMode = editMode == EditModeCrack;
    // The bar is loaded before the prompt is shown, because PromptContext derives its text from
    // the bar's kind. Without a data set or analysis data the bar keeps its contents and the
    // prompt is still shown.
    if (Cpp_Kliven4DataSet* dataSet = context.DataSet())
        if (Cpp_AnalysisComputationData* analysis = dataSet->AnalysisComputationData())
            StartTool(context.Bars().crack, analysis->GetCrack(), crackMode);
    ::ShowToolPrompt(context, editMode);
}
