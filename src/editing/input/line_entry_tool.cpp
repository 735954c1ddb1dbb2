/*
 * Collects the points of a new polyline one by one, drawing them as they come and handing them
 * over at the end. StartEnterPoints fills the entry state; clicks and typed points then meet in
 * AppendEntryPoint, while mouse moves only shift an XOR band from the last point to the cursor.
 * Undo, finish and cancel erase that band before changing the state it is drawn from; finish and
 * cancel then go through EndEntry and RestoreEntryPrompts. After a full paint RedrawEnteredPoints
 * recomputes the stored pixels. The free functions draw XOR bands, settle line numbers and cut
 * lines.
 */
#include "editing/input/line_entry_tool.h"

#include "core/cursor_mode.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_navigation.h"
#include "editing/input/view_overlay.h"
#include "editing/input/view_selection.h"
#include "graphics/data_entry_options.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "graphics/line_list.h"
#include "graphics/point_symbols.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "model/data_sets.h"
#include "model/program_state.h"
#include "registry/view_preparations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A committed segment with the editing pen, or in the background colour to erase it.
void SegmentOn(platform::DeviceContext& dc, const s_DrawAttributesType& attributes, s_PixelPoint a,
               s_PixelPoint b, bool erase) {
    const int width = attributes.lineWidth.DeviceWidth(dc);
    // Erasing is painting over with the background colour, so whatever else the segment crossed
    // loses those pixels too.
    const platform::ColorRef colour = erase ? dc.GetBkColor() : attributes.lineColour.RGBColor();
    const platform::Pen old = dc.SetPen(platform::Pen{platform::PenStyle::Solid, width, colour});
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
    dc.SetPen(old);
}

void SymbolOn(const RenderContext& rc, const s_DrawAttributesType& a, double x, double y,
              bool erase) {
    if (erase) {
        EraseSymbol(rc, x, y, a.pointPenWidth, a.markerSize, a.symbolStyle);
    } else {
        DrawWithAttributes(rc, x, y, a.pointPenWidth, a.pointColour, a.markerSize, a.symbolStyle);
    }
}

// The tolerance scales with the last value: for 1000 it is 1e-7, so 1000.00000005 counts as a
// repeat. For a last value of 0 it is 0, and only an exact 0 repeats.
bool Repeats(double last, double value) {
    return value == last || std::fabs(value - last) < 1e-10 * std::fabs(last);
}

// The entries of the program's tools, drawn again after a full paint.
void DrawEntryFigures(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    // The cast gives null for tools that enter no lines, so the whole tool table can be walked
    // without knowing the kinds.
    for (Tool* tool : AllTools())
        if (auto* entry = dynamic_cast<LineEntry*>(tool); entry && entry->IsActive())
            entry->RedrawEnteredPoints(rc);
}

void ClearProgramEntries() {
    for (Tool* tool : AllTools())
        if (auto* entry = dynamic_cast<LineEntry*>(tool)) entry->ClearEntry();
}

// The comma expression registers the reset while the program's static objects are initialised; the
// constant itself only gives that call a place to run.
const bool g_lineEntryToolResetAdded = (AddProgramStateReset(&ClearProgramEntries), true);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Drawing the entry on the view of its start.

s_PixelPoint LineEntry::EntryPixel(double x, double y) const {
    if (!entry_.mapping) return {};
    return ToolMapping(*entry_.mapping).ToDevice({x, y});
}

// The band from the last entered point to its end, in XOR: drawn twice it is gone. A band of
// no length is not drawn.
void LineEntry::DrawEntryBand() const {
    // The same call draws and erases, so lastPixel and bandEnd must be the same at both calls;
    // change them only between an erase and the next draw.
    if (!entry_.active || !RubberBandLinesOption()) return;
    view_overlay::OnView(entry_.view, view_overlay::Around(entry_.lastPixel, entry_.bandEnd),
                         [&](platform::DeviceContext& dc) {
                             DrawXorBand(dc, {entry_.lastPixel, entry_.bandEnd});
                         });
}

void LineEntry::DrawEntrySegment(s_PixelPoint a, s_PixelPoint b, bool erase) const {
    view_overlay::OnView(entry_.view, view_overlay::Around(a, b), [&](const RenderContext& rc) {
        SegmentOn(rc.Dc(), entry_.attributes, a, b, erase);
    });
}

void LineEntry::DrawEntrySymbol(double x, double y, bool erase) const {
    const s_PixelPoint p = EntryPixel(x, y);
    view_overlay::OnView(entry_.view, view_overlay::Around(p, p), [&](const RenderContext& rc) {
        SymbolOn(rc, entry_.attributes, x, y, erase);
    });
}

void LineEntry::ShowEntryPrompt() const { ShowPrompt(EntryPrompt(EnteredCount())); }

// The view of the context that started the entry at rest: the prompt bar and tool tip cleared,
// the tool's prompt at rest back on the status line.
void LineEntry::RestoreEntryPrompts() const {
    // The context is still there after EndEntry, which is why the callers can end the entry first
    // and restore the prompts afterwards.
    if (entry_.context) {
        ShowPromptAtRest(*entry_.context);
    } else {
        ClearPromptBar();
        ClearToolTip();
    }
}

// Only the activity, the points and the cursor mode are reset; view, mapping and context stay
// until ClearEntry or the next start.
void LineEntry::EndEntry() {
    entry_.active = false;
    entry_.points.clear();
    if (CursorModeState* cursor = entry_.cursor) {
        // A saved mode left behind could be taken up again by the next paint, so it is cleared
        // together with the current one.
        cursor->SetSaved(0);
        cursor->Set(CursorModeNone);
    }
}

void LineEntry::AppendEntryPoint(s_PixelPoint pixel, double x, double y) {
    DrawEntryBand();  // erased
    // This reference into the vector is used only before the push_back below, which may move the
    // elements and leave it dangling.
    const s_ComboPoint& last = entry_.points.back();
    DrawEntrySegment(EntryPixel(last.x, last.y), pixel, false);
    DrawEntrySymbol(x, y, false);
    entry_.points.push_back({pixel.x, pixel.y, x, y});
    // Start and end coincide, so the new band has no length and the erase in the next mouse move
    // draws nothing.
    entry_.lastPixel = entry_.bandEnd = pixel;
    entry_.bandWorld = {x, y};
    ShowEntryPrompt();
}

void DrawXorBand(platform::DeviceContext& dc, const std::vector<s_PixelPoint>& points,
                 platform::ColorRef colour) {
    // The predicate is turned round to find the first neighbours that differ. An empty list, a
    // single point or all equal points give no such pair; (5,5), (5,5), (9,5) does, at its second
    // pair.
    const bool moves = std::adjacent_find(points.begin(), points.end(), [](auto a, auto b) {
                           return a.x != b.x || a.y != b.y;
                       }) != points.end();
    if (!moves) return;
    const platform::Pen old = dc.SetPen(platform::Pen{platform::PenStyle::Solid, 1, colour});
    const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::XorPen);
    for (std::size_t i = 1; i < points.size(); ++i) {
        dc.MoveTo(points[i - 1].x, points[i - 1].y);
        dc.LineTo(points[i].x, points[i].y);
    }
    dc.SetRop2(oldOp);
    dc.SetPen(old);
}

// The format must take exactly one int. Text beyond 199 characters is cut, as the buffer also
// holds the terminator.
std::string NumberedText(const char* format, int number) {
    char text[200];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

bool SettleNewLineNumber(Cpp_LineList& lines, int lineKind, int& number) {
    Cpp_Line* existing = lines.FindLine(number);
    if (!existing) return true;
    int chosen = number;
    switch (lines.CheckDuplicateNumber(lineKind, number, chosen)) {
    case 0: lines.RemoveLine(existing); return true;
    case 1: number = chosen; return true;
    case 2: existing->SetNumber(chosen); return true;
    default: return false;
    }
}

std::vector<s_tagTypePointXY> CutLineAfter(Cpp_Line& line, Cpp_PointXY* point) {
    std::vector<s_tagTypePointXY> right;
    if (!point || !line.ContainsPoint(point)) return right;
    right.push_back(point->XY());
    // Next is asked of the same point each time, because removing its follower brings up the one
    // after. Cutting A, B, C, D after B returns B, C, D and leaves A, B; cutting after the last
    // point returns just that point.
    while (Cpp_PointXY* next = point->Next()) {
        right.push_back(next->XY());
        line.RemovePoint(next);
    }
    line.ClearSlopeCache();
    return right;
}

std::string LineEntry::EntryPrompt(int count) {
    return NumberedText("Left-click or Enter key to enter line points (%d pts. entered); "
                        "Shift-Esc = undo; Right-click = finish; Esc = cancel.",
                        count);
}

bool LineEntry::IsEntryMode(int mode) const {
    return mode == CursorModeLineEntry || mode == entry_.stepMode;
}

bool LineEntry::StartEnterPoints(const ToolContext& context, int px, int py, double x, double y,
                                 const s_DrawAttributesType& attributes, int stepMode) {
    entry_ = s_EntryState{};
    entry_.active = true;
    entry_.view = context.View();
    entry_.dataSets = &context.DataSets();
    entry_.mapping = &context.Mapping().View();
    entry_.cursor = &context.Cursor();
    // The context is copied so that it outlives the step that passed it. The view, data sets,
    // mapping and cursor are plain pointers and must themselves outlive the entry.
    entry_.context = std::make_shared<const ToolContext>(context);
    entry_.stepMode = stepMode;
    entry_.attributes = attributes;
    entry_.points.push_back({px, py, x, y});
    // All three begin at the first point, so the first mouse move has no band to erase.
    entry_.lastPixel = entry_.bandEnd = entry_.mouse = {px, py};
    entry_.bandWorld = {x, y};
    DrawEntrySymbol(x, y, false);
    context.SetCursorMode(CursorModeLineEntry);
    ShowEntryPrompt();
    if (stepMode != CursorModeLineEntry) context.SetCursorMode(stepMode);
    return true;
}

void LineEntry::EnterPointsMouseMove(int mouseX, int mouseY, int bandX, int bandY, double x,
                                     double y) {
    if (!entry_.active) return;
    // Erases the band at its old end; the call after the assignment draws it at the new one.
    DrawEntryBand();
    entry_.bandEnd = {bandX, bandY};
    DrawEntryBand();
    SetCoordinateToolTip(x, y);
    // The mouse pixel is kept apart from the band end, because RedrawEnteredPoints snaps it afresh
    // when the scale has changed.
    entry_.mouse = {mouseX, mouseY};
    entry_.bandWorld = {x, y};
}

bool LineEntry::AddClickedPoint(int px, int py, double x, double y) {
    if (!entry_.active) return false;
    // An active entry has at least one point: the start puts it in, and undo ends the entry rather
    // than take the last one out. So back() is valid here.
    const s_ComboPoint& last = entry_.points.back();
    if (Repeats(last.x, x) && Repeats(last.y, y)) return false;
    AppendEntryPoint({px, py}, x, y);
    return true;
}

bool LineEntry::AddTypedPoint(double x, double y) {
    if (!entry_.active) return false;
    const s_ComboPoint& last = entry_.points.back();
    // Compared exactly, unlike a click, so a typed point may lie closer to the last one than the
    // click tolerance allows.
    if (last.x == x && last.y == y) return false;
    AppendEntryPoint(EntryPixel(x, y), x, y);
    return true;
}

void LineEntry::UndoLastEnteredPoint() {
    if (!entry_.active) return;
    DrawEntryBand();  // erased
    if (entry_.points.size() < 2) {
        // Copied, not referenced, because EndEntry empties the vector.
        const s_ComboPoint only = entry_.points.front();
        DrawEntrySymbol(only.x, only.y, true);
        EndEntry();
        RestoreEntryPrompts();
        return;
    }
    // With A, B, C entered, this takes C out, erases B-C and C's symbol, and leaves the band
    // running from B to the cursor.
    const s_ComboPoint last = entry_.points.back();
    entry_.points.pop_back();
    const s_ComboPoint& before = entry_.points.back();
    DrawEntrySegment(EntryPixel(before.x, before.y), EntryPixel(last.x, last.y), true);
    DrawEntrySymbol(last.x, last.y, true);
    // The point before lost a part of its symbol under the erased segment.
    DrawEntrySymbol(before.x, before.y, false);
    // The band's start moves back before it is drawn again; its moving end stays where the cursor
    // left it.
    entry_.lastPixel = EntryPixel(before.x, before.y);
    DrawEntryBand();
    ShowEntryPrompt();
}

void LineEntry::FinishEnterPoints(std::vector<s_tagTypePointXY>& points, int& count) {
    // Read before count is overwritten, since the parameter carries the minimum in and the result
    // out. With a minimum of 3 and 2 points entered, count becomes 0 and points is untouched, yet
    // the entry still ends.
    const int minimum = count < 1 ? 2 : count;
    count = 0;
    if (!entry_.active) return;
    DrawEntryBand();  // erased
    if (EnteredCount() >= minimum) {
        points.clear();
        for (const s_ComboPoint& p : entry_.points) points.push_back({p.x, p.y});
        count = EnteredCount();
    }
    EndEntry();
    RestoreEntryPrompts();
}

void LineEntry::CancelEnterPoints() {
    // An entry paused by another cursor mode is left alone here; DropEntry ends it regardless.
    if (!entry_.active || !entry_.cursor || !IsEntryMode(entry_.cursor->Mode())) return;
    DrawEntryBand();  // erased
    const std::vector<s_ComboPoint> points = entry_.points;
    for (std::size_t i = 1; i < points.size(); ++i)
        DrawEntrySegment(EntryPixel(points[i - 1].x, points[i - 1].y),
                         EntryPixel(points[i].x, points[i].y), true);
    for (const s_ComboPoint& p : points) DrawEntrySymbol(p.x, p.y, true);
    EndEntry();
    RestoreEntryPrompts();
}

void LineEntry::EraseEnterRubberBand() {
    if (!entry_.active) return;
    // RedrawEnteredPoints takes this mode up again once the cursor mode is back at none.
    entry_.cursor->SetSaved(entry_.cursor->Mode());
    DrawEntryBand();
}

void LineEntry::RedrawEnteredPoints(const RenderContext& rc) {
    if (!entry_.active) return;
    CursorModeState& cursor = *entry_.cursor;
    // Mode none with a saved mode means the step was interrupted and may resume. Clearing the
    // saved mode makes this happen once.
    if (cursor.Mode() == CursorModeNone && cursor.Saved() != 0) {
        cursor.Set(cursor.Saved());
        cursor.SetSaved(0);
    }
    // The stored pixels belong to the old scale; the world coordinates are what holds across
    // paints.
    for (s_ComboPoint& p : entry_.points) {
        const s_PixelPoint pixel = view_overlay::ToPixel(rc, p.x, p.y);
        p.px = pixel.x;
        p.py = pixel.y;
    }
    const std::vector<s_ComboPoint>& points = entry_.points;
    for (std::size_t i = 1; i < points.size(); ++i)
        SegmentOn(rc.Dc(), entry_.attributes, {points[i - 1].px, points[i - 1].py},
                  {points[i].px, points[i].py}, false);
    for (const s_ComboPoint& p : points) SymbolOn(rc, entry_.attributes, p.x, p.y, false);
    entry_.lastPixel = {points.back().px, points.back().py};
    // The band goes again to the cursor, wherever the new scale puts its point.
    s_tagTypePointXY at;
    rc.PixelToWorldPoint(entry_.mouse.x, entry_.mouse.y, at.x, at.y);
    const ToolMapping mapping(rc.Mapping());
    ToolSnapper(mapping).SnapMove(at, false);
    if (at.x != entry_.bandWorld.x || at.y != entry_.bandWorld.y) {
        entry_.bandEnd = view_overlay::ToPixel(rc, at.x, at.y);
        entry_.bandWorld = at;
    }
    // Drawn once, with no erase before it, as the full paint has already removed the old band.
    if (RubberBandLinesOption() && IsEntryMode(cursor.Mode()))
        DrawXorBand(rc.Dc(), {entry_.lastPixel, entry_.bandEnd});
}

void LineEntry::DropEntry(ToolDialogBars& bars) {
    if (!IsActive()) return;
    // Kept aside because ClearEntry resets the pointer. The final invalidation also removes what
    // CancelEnterPoints leaves on the view when the entry is paused.
    ViewInputHost* view = entry_.view;
    CancelEnterPoints();
    ClearEntry();
    bars.profile.EnableFinishButton(false);
    bars.piezometric.EnableFinishButton(false);
    if (view) view->InvalidateView();
}

LineEntry* RunningLineEntry(const ToolContext& context) {
    for (Tool* tool : context.Tools())
        if (auto* entry = dynamic_cast<LineEntry*>(tool); entry && entry->IsActive()) return entry;
    return nullptr;
}

void RegisterLineEntryDrawing() {
    // One registration serves all line kinds, since the drawing function looks for active entries
    // itself.
    RegisterAfterDataDrawing(e_AfterDataStep::ToolFeedback, &DrawEntryFigures);
}
