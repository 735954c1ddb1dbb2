/*
 * Turns clicks, hovers and drags in the drawing view into entries of two selection lists: the pick
 * list, which holds the candidates under the cursor, and the current selection, which receives
 * copies of what is chosen. A click fills the pick list through the kind filter, then takes one
 * candidate or offers a menu whose commands come back through ViewCommandOnSelection. A drag runs
 * from StartPickBand through RedrawPickBand to FinishPickBand or EndPickBand. Its state is one
 * s_PickBand in the view's input state, which must always match the XOR outline on the screen,
 * since drawing that outline again is what erases it.
 */
#include "editing/input/view_selection.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/noncircular_shear_surface.h"
#include "core/point_xy.h"
#include "core/summary_window.h"
#include "editing/base/construction_items.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/base/rescale_coordinates.h"
#include "editing/input/shift_direction_tool.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_input_state.h"
#include "editing/input/view_navigation.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/program_state.h"
#include "platform/services.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_drawing.h"
#include "porepressure/vertex.h"
#include "profile/crack.h"
#include "profile/profile_line.h"
#include "profile/slope_geometry.h"
#include "registry/view_preparations.h"

#include <algorithm>
#include <cmath>

namespace {

// The drag selection: one at a time.
struct s_PickBand {
    // True for a slanted band along the drag, whose shape is in corners; false for an upright box
    // between press and cursor, which leaves corners unused.
    bool band = false;
    s_PixelPoint press;
    s_PixelPoint cursor;
    platform::DevicePoint corners[4];
    int halfWidth = 8;  // kept from one band to the next
};
// The band of the context's view input.
s_PickBand& Band(const ToolContext& context) { return context.InputState().Part<s_PickBand>(); }

void ResetBand() { ProgramViewInputState().Reset<s_PickBand>(); }
// The comma expression gives the registration call a value, so it runs while the program's static
// variables are set up, and from then on a reset of the program state also drops the drag.
const bool g_viewSelectionResetAdded = (AddProgramStateReset(&ResetBand), true);

// The smallest rectangle around the points, with right and bottom one pixel past the outermost
// ones: (3, 4) and (10, 6) give left 3, top 4, right 11, bottom 7. The list must not be empty,
// because the first point starts the search.
platform::DeviceRect Bounds(const std::vector<platform::DevicePoint>& points) {
    platform::DeviceRect r{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
    for (const platform::DevicePoint& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x + 1);
        r.bottom = std::max(r.bottom, p.y + 1);
    }
    return r;
}

// The outline's points, closed.
std::vector<platform::DevicePoint> Outline(const s_PickBand& band, int x, int y) {
    // Corners 0 and 1 lie at the press and 2 and 3 at the cursor, so this order walks round the
    // band without crossing it. A band ignores x and y; its corners must have been brought up to
    // date by BandCorners first.
    if (band.band) {
        const platform::DevicePoint* c = band.corners;
        return {c[3], c[0], c[1], c[2], c[3]};
    }
    const s_PixelPoint p = band.press;
    return {{p.x, p.y}, {x, p.y}, {x, y}, {p.x, y}, {p.x, p.y}};
}

// The outline in the band's grey XOR pen.
void DrawOutline(platform::DeviceContext& dc, const s_PickBand& band, int x, int y) {
    const platform::Pen old =
        dc.SetPen(platform::Pen{platform::PenStyle::Solid, 1, kNavigationPenColor});
    // With XOR, drawing the same outline twice gives back the pixels that were there, which is
    // what makes the second call an erase.
    const platform::RasterOp oldOp = dc.SetRop2(platform::RasterOp::XorPen);
    dc.Polyline(Outline(band, x, y));
    dc.SetRop2(oldOp);
    dc.SetPen(old);
}

// Draws (or, a second time, erases) the outline on the view.
void OutlineOnView(const ToolContext& context, int x, int y) {
    ViewInputHost* view = context.View();
    if (!view) return;
    const s_PickBand& band = Band(context);
    // Erasing works only when band, x and y are the same as at the drawing, so callers erase
    // before they change the press, the cursor or the corners.
    const std::vector<platform::DevicePoint> points = Outline(band, x, y);
    // An outline of one point is never drawn.
    if (std::all_of(points.begin(), points.end(),
                    [&](const platform::DevicePoint& p) { return p == points[0]; }))
        return;
    DrawOnOverlay(*view, Bounds(points),
                  [&](platform::DeviceContext& dc) { DrawOutline(dc, band, x, y); });
}

// Sets the corners half a width to either side of the line from press to cursor, using the drag's
// direction turned by a right angle. Press (100, 100), cursor (130, 140) and half-width 8 give
// length 50, m = 6 (from 6.4) and o = 4 (from 4.8), so the corners are (94, 104), (106, 96), (136,
// 136) and (124, 144).
void BandCorners(s_PickBand& band, int x, int y) {
    const s_PixelPoint p = band.press;
    const double dx = x - p.x, dy = y - p.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A drag of no length has no direction and would divide by zero. All corners fall on one point
    // instead, an outline that OutlineOnView and RepaintPickBand both skip.
    if (length == 0) {
        for (platform::DevicePoint& c : band.corners) c = {x, y};
        return;
    }
    const int m = static_cast<int>(dy * (1 / length) * band.halfWidth);
    const int o = static_cast<int>(dx * (1 / length) * band.halfWidth);
    band.corners[0] = {p.x - m, p.y + o};
    band.corners[1] = {p.x + m, p.y - o};
    band.corners[2] = {x + m, y - o};
    band.corners[3] = {x - m, y + o};
}

// The item just added to the current selection: highlighted, prompted and described.
void ShowLastSelected(Cpp_SelectionList& current, ToolDialogBars& bars) {
    const Cpp_Selection* last = current.GetLast();
    if (!last) return;
    last->RedrawHighlighted();
    ShowSelectionPrompt(current);
    last->UpdateToolBars(bars);
    ShowSelectionInformation(*last);
    UpdateSummaryWindow(*last);
}

// The painting of the program's view.
void DrawPickBandStep(const RenderContext& rc, Cpp_Kliven4DataSet*) {
    // The drawing step is given no view, so the band is looked up through the registered view
    // window.
    RepaintPickBand(ToolContext(GetViewWindow()), rc.Dc());
}

}  // namespace

void EraseSelection(Cpp_SelectionList& list, bool isCurrentSelection) {
    list.ClearAndErase();
    // Emptying a pick list must not blank the information window, which still describes the
    // current selection.
    if (isCurrentSelection) platform::Services().InfoWindow().Clear();
}

void SetPickKindFilter(Cpp_SelectionList& list, int index, int stage) {
    // With "All" the per-kind flags are not consulted, so every kind shown can be picked.
    list.SetKindFilter(index > 0);
    // A negative index only turns the list's own kind filter off; the flags below stay as an
    // earlier call left them. Those flags belong to the item classes and shared lists, not to the
    // list passed in, so they hold for later picks too.
    if (index < 0) return;
    const bool all = index == 0;
    // True for the chosen kind, or for each kind with index 0. With index 2, on(2) is true and
    // on(1) false, so construction circles can be picked and construction lines get true for their
    // first flag and false for their second.
    const auto on = [index, all](int kind) { return all || index == kind; };
    GetConstructionLineList().SetSelectable(on(2), on(1));
    GetConstructionCircleList().SetSelectable(on(2));
    Cpp_ProfileLineList::SetPickFilter(index);
    SetPiezometricPickFilter(stage, on(5), on(6), all);
    Cpp_InterpolationData::SetPickFilter(stage, on(7), all, on(8), all, on(9), all);
    Cpp_SlopeLine::SetPickFilter(index);
    Cpp_DistributedLoadData::SetSelectionFilters(stage, on(12), on(13), all, all);
    Cpp_LineLoadList::SetSelectionFilters(on(14), on(14));
    Cpp_ReinforcementLineList::SetSelectionFilters(on(15), on(16), on(17), on(18));
    // Slip-surface segments, slip-surface points and the centre, radius-definition lines,
    // radius-definition points, the search grid.
    Cpp_AnalysisComputationData::SetSelectionFilters(on(20), on(19), on(22), on(21), all);
    // The crack and its water have no index of their own here: both are switched on with "All" and
    // off with any single kind.
    Cpp_Crack::SetPickFilter(all, all);
    Cpp_Crack::SetWaterPickFilter(all, all);
}

s_ToolPromptContext SelectionPromptContext(Cpp_SelectionList& list) {
    s_ToolPromptContext prompt;
    if (const Cpp_Selection* last = list.GetLast()) {
        prompt.itemPicked = true;
        prompt.pickedType = last->GetType();
        last->GetPromptText(prompt.pickedPrompt);
    }
    return prompt;
}

void ShowSelectionPrompt(Cpp_SelectionList& list) {
    SetToolPrompt(true, EditModeSelect, SelectionPromptContext(list));
}

void ShowSelectModePromptAfterStep(const ViewInputHost* view, Cpp_SelectionList& list) {
    if (!view || view->EditMode() != EditModeSelect) return;
    const Cpp_Selection* last = list.GetLast();
    // The list is asked first whether the item is live, so TargetExists is not called on one that
    // is not. The item stays in the list; only the prompt speaks as if nothing were selected.
    if (last && (!list.IsLive(last) || !last->TargetExists())) {
        SetToolPrompt(true, EditModeSelect, {});
        return;
    }
    ShowSelectionPrompt(list);
}

namespace {
// The status line's prompt of the view's edit mode at rest.
void ShowStatusAtRest(const ToolContext& context) {
    ViewInputHost* view = context.View();
    if (!view) return;
    if (view->EditMode() == EditModeSelect) {
        ShowSelectModePromptAfterStep(view, context.Selection());
        return;
    }
    ToolContext atRest = context;
    ShowToolPrompt(atRest, view->EditMode());
}
}  // namespace

void ShowPromptAtRest(const ToolContext& context) {
    ClearPromptBar();
    ClearToolTip();
    ShowStatusAtRest(context);
}

void ShowPromptAtRestIfStepEnded(const ToolContext& context, int before) {
    // This range test relies on the zoom and other navigation modes standing together in the
    // cursor mode numbering, from Zoom Window to Zoom Out.
    const bool navigation = before >= CursorModeZoomWindow && before <= CursorModeZoomOut;
    if (before != CursorModeNone && !navigation && context.CursorMode() == CursorModeNone)
        ShowPromptAtRest(context);
}

void FollowToolChoices(const ToolContext& context) {
    // During a step the status line belongs to that step, so a changed choice shows up only once
    // ShowPromptAtRest runs at its end.
    if (context.CursorMode() == CursorModeNone) ShowStatusAtRest(context);
}

// Needs a context with a view. The filter must be set before the hit test, and without Shift the
// old selection goes before it is known whether the click hits anything, so a click on empty
// drawing deselects.
int SelectAtClick(const ToolContext& context, s_PixelPoint click, double x, double y, bool shift) {
    ViewInputHost& view = *context.View();
    Cpp_SelectionList& current = context.Selection();
    Cpp_SelectionList& picks = GetPickList();
    SetPickKindFilter(picks, view.PickKindIndex(), context.Stage());
    current.SetAddMode(shift);
    if (!shift) EraseSelection(current, true);
    // The pick list is shared with HoverToolTip, so candidates left by the last hover have to go
    // before the hit test fills it.
    picks.Clear();
    picks.SetAddMode(true);
    picks.SelectItemAtPoint(context.Mapping().Conversions(), &context.DataSetMade(), x, y, false,
                            false, false);
    // After a miss with Shift the earlier selection is still there, so the prompt is built from it
    // rather than from an empty list.
    if (picks.IsEmpty()) {
        view.HideCurrentToolBar();
        ShowSelectionPrompt(current);
        ClearSummaryWindow();
        return 0;
    }
    const Cpp_Selection* taken = picks.GetNth(1);
    if (const int found = picks.Count(); found >= 2) {
        // One moveable point among the candidates is what a press on it means; the menu
        // offers the choice between two or more.
        taken = FindPressedPoint(picks);
        if (!taken) {
            ShowSelectionMenu(context, click);
            // The count is that of the candidates found, whatever the user then did in the menu.
            // The pick list is not cleared here, because the menu's command reads its candidate
            // from it.
            return found;
        }
    }
    // The copy has to be made before the pick list is cleared, because taken points to an item of
    // that list.
    current.AddCopy(*taken);
    picks.Clear();
    ShowLastSelected(current, context.Bars());
    return 1;
}

MenuList CandidateMenu(const Cpp_SelectionList& picks) {
    MenuList menu;
    // Candidates are numbered from 1 and commands from kFirstCandidateCommand: the third gets
    // 40003, and ShowSelectionMenu turns that back into 40003 - 40001 + 1 = 3. Candidates after
    // the twentieth get no entry.
    for (int n = 1; n <= kCandidateMenuSize; ++n) {
        const Cpp_Selection* item = picks.GetNth(n);
        if (!item) break;
        // The numbered text is put in first so that it remains when GetName supplies no name.
        std::string text = "Selection " + std::to_string(n);
        item->GetName(text);
        menu.push_back({kFirstCandidateCommand + n - 1, text});
    }
    return menu;
}

const Cpp_Selection* FindMoveableSelection(const Cpp_SelectionList& list) {
    for (int n = 1; const Cpp_Selection* item = list.GetNth(n); ++n)
        if (SelectionKindHas(item->GetType(), selection_flags::kMoveablePoint)) return item;
    return nullptr;
}

namespace {

// A point of a slope line made from the profile lines that lies where another moveable
// candidate lies: it follows that point, so it is no choice of its own.
bool FollowsAnotherPoint(const Cpp_Selection& slopePoint,
                         const std::vector<const Cpp_Selection*>& moveable) {
    if (slopePoint.GetType() != SEL_SLOPE_POINT) return false;
    const Cpp_Kliven4DataSet* dataSet = slopePoint.GetDataSet();
    // A slope line that was entered has points of its own, so they count as choices even where
    // another point lies.
    if (!dataSet || dataSet->SlopeGeometry().IsEntered()) return false;
    s_tagTypePointXY at;
    if (!slopePoint.GetPointXY(at)) return false;
    // The coordinates must be exactly equal. Other slope points are left out of the comparison, so
    // two slope points at one place do not rule each other out.
    return std::any_of(moveable.begin(), moveable.end(), [&](const Cpp_Selection* other) {
        s_tagTypePointXY there;
        return other != &slopePoint && other->GetType() != SEL_SLOPE_POINT &&
               other->GetPointXY(there) && there.x == at.x && there.y == at.y;
    });
}

}  // namespace

// Gathers the moveable candidates first, since each slope point has to be compared with all the
// others. A profile point with a following slope point on it yields the profile point; two
// independent points yield null, and SelectAtClick then shows the menu.
const Cpp_Selection* FindPressedPoint(const Cpp_SelectionList& picks) {
    std::vector<const Cpp_Selection*> moveable;
    for (int n = 1; const Cpp_Selection* item = picks.GetNth(n); ++n)
        if (SelectionKindHas(item->GetType(), selection_flags::kMoveablePoint))
            moveable.push_back(item);
    const Cpp_Selection* found = nullptr;
    for (const Cpp_Selection* item : moveable) {
        if (FollowsAnotherPoint(*item, moveable)) continue;
        if (found) return nullptr;
        found = item;
    }
    return found;
}

std::string HoverToolTip(const ToolContext& context, double x, double y,
                         const std::string& coordinates) {
    ViewInputHost& view = *context.View();
    Cpp_SelectionList& picks = GetPickList();
    // The same filter and hit test as in SelectAtClick, so the tip describes something a click at
    // this place could pick.
    SetPickKindFilter(picks, view.PickKindIndex(), context.Stage());
    picks.Clear();
    picks.SetAddMode(true);
    picks.SelectItemAtPoint(context.Mapping().Conversions(), context.DataSet(), x, y, false, false,
                            false);
    if (picks.IsEmpty()) return coordinates;
    std::string tip;
    if (const Cpp_Selection* moveable = FindMoveableSelection(picks)) {
        moveable->GetToolTipText(tip);
        return tip;
    }
    for (int n = 1; const Cpp_Selection* item = picks.GetNth(n); ++n) {
        tip.clear();
        const bool has = item->GetToolTipText(tip);
        // A material region ends the search whether or not it has a tip, so candidates after it
        // are not asked.
        if (item->GetType() == SEL_MATERIAL_REGION)
            return has ? coordinates + "\n" + tip : coordinates;
        if (has) return tip;
    }
    return coordinates;
}

bool ShowSelectionMenu(const ToolContext& context, s_PixelPoint click) {
    ViewInputHost& view = *context.View();
    const MenuList menu = CandidateMenu(GetPickList());
    if (menu.empty()) return true;
    const s_PixelPoint corner = view.ScreenTopLeft();
    // The click is relative to the view and the menu needs screen coordinates, moved slightly off
    // the cursor: corner (200, 300) and click (100, 50) open it at (304, 355).
    const int id = view.TrackMenu(menu, {corner.x + click.x + 4, corner.y + click.y + 5});
    // Ids in the candidate range select from the pick list and other ids run as ordinary view
    // commands; 0 does nothing, which leaves the selection as it was.
    if (id >= kFirstCandidateCommand && id < kFirstCandidateCommand + kCandidateMenuSize)
        ViewCommandOnSelection(id - kFirstCandidateCommand + 1, context);
    else if (id != 0)
        view.RunCommand(id);
    return true;
}

bool PickedRescalePoint(const ToolContext& context, const Cpp_Selection& picked) {
    s_tagTypePointXY point;
    if (!picked.GetPointXY(point)) return false;
    CoordinateRescaling& rescale = context.Tool<CoordinateRescaling>();
    if (context.CursorMode() == CursorModeRescaleFirstPoint) {
        // If the tool does not accept the point, the current selection is left untouched. Once
        // accepted, the item replaces the selection and is highlighted here, so the result is
        // false: no data changed and no full redraw is needed.
        if (!rescale.FirstPointClick(context.Cursor(), picked.GetDataSet(), point)) return false;
        Cpp_SelectionList& current = context.Selection();
        EraseSelection(current, true);
        current.AddCopy(picked);
        if (const Cpp_Selection* last = current.GetLast()) last->RedrawHighlighted();
        return false;
    }
    return rescale.SecondPointClick(context.Cursor(), point);
}

// Under a rescaling or shift direction step the candidate feeds that step instead of the
// selection. True means that candidate n existed, not that the step accepted it.
bool ViewCommandOnSelection(int n, const ToolContext& context) {
    ViewInputHost& view = *context.View();
    Cpp_SelectionList& picks = GetPickList();
    const Cpp_Selection* chosen = picks.GetNth(n);
    if (!chosen) return false;
    const int mode = context.CursorMode();
    if (mode == CursorModeRescaleFirstPoint || mode == CursorModeRescaleSecondPoint) {
        // Copied by value because chosen points into the pick list, which is emptied before the
        // tool runs.
        const Cpp_Selection picked = *chosen;
        picks.Clear();
        if (PickedRescalePoint(context, picked)) view.DataChanged(0);
        return true;
    }
    if (mode == CursorModeShiftParallelToLine) {
        const Cpp_Selection picked = *chosen;
        picks.Clear();
        if (context.Tool<ShiftDirectionTool>().SetMoveDirectionFromPickedSegment(picked))
            view.DataChanged(0);
        return true;
    }
    Cpp_SelectionList& current = context.Selection();
    current.AddCopy(*chosen);
    picks.Clear();
    ShowLastSelected(current, context.Bars());
    SetToolTipFromId(1367);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The drag selection.

bool StartPickBand(bool band, const ToolContext& context, s_PixelPoint press, s_PixelPoint cursor) {
    s_PickBand& pick = Band(context);
    pick.band = band;
    pick.press = press;
    pick.cursor = cursor;
    // A new band has no direction yet, so its corners all start at the press and nothing is drawn
    // until the first RedrawPickBand. A box can be drawn at once, from press to cursor. halfWidth
    // is deliberately not set here.
    for (platform::DevicePoint& c : pick.corners) c = {press.x, press.y};
    if (!band) OutlineOnView(context, cursor.x, cursor.y);
    context.SetCursorMode(CursorModePickBand);
    SetStatusTextFromId(true, band ? 550 : 551);
    return true;
}

void RedrawPickBand(const ToolContext& context, int x, int y) {
    s_PickBand& band = Band(context);
    // Erase with the old cursor and corners first, then update them, then draw. Changing either
    // before this line would leave the old outline on the screen.
    OutlineOnView(context, band.cursor.x, band.cursor.y);
    if (band.band) BandCorners(band, x, y);
    band.cursor = {x, y};
    OutlineOnView(context, x, y);
}

void DrawPickBand(const ToolContext& context, platform::DeviceContext& dc, int x, int y) {
    DrawOutline(dc, Band(context), x, y);
}
void DrawPickBand(platform::DeviceContext& dc, int x, int y) {
    DrawPickBand(ToolContext(GetViewWindow()), dc, x, y);
}

void RepaintPickBand(const ToolContext& context, platform::DeviceContext& dc) {
    // Only a drag under way has an outline to restore. The paint has wiped it, and drawing it once
    // puts the screen back in step with the stored state, so that the next redraw erases it
    // properly.
    if (context.CursorMode() != CursorModePickBand) return;
    const s_PickBand& band = Band(context);
    const std::vector<platform::DevicePoint> points = Outline(band, band.cursor.x, band.cursor.y);
    // The same rule as in OutlineOnView: a one-point outline drawn here would never be erased
    // there.
    if (std::any_of(points.begin(), points.end(),
                    [&](const platform::DevicePoint& p) { return !(p == points[0]); }))
        DrawOutline(dc, band, band.cursor.x, band.cursor.y);
}
void RepaintPickBand(platform::DeviceContext& dc) {
    RepaintPickBand(ToolContext(GetViewWindow()), dc);
}

void RegisterPickBandDrawing() {
    RegisterAfterDataDrawing(e_AfterDataStep::NavigationFigures, &DrawPickBandStep);
}

bool ChangePickBandWidth(const ToolContext& context, bool wider) {
    s_PickBand& band = Band(context);
    if (!band.band) return false;
    // Starting from 8, narrowing gives 5 and then 2, where it stops because 2 is not above 4.
    // Widening has no upper limit here.
    if (wider)
        band.halfWidth += 3;
    else if (band.halfWidth > 4)
        band.halfWidth -= 3;
    // The cursor stays where it is; RedrawPickBand still erases with the old corners, since it
    // computes those for the new width only afterwards.
    RedrawPickBand(context, band.cursor.x, band.cursor.y);
    return true;
}

bool FinishPickBand(const ToolContext& context, bool toCurrentSelection) {
    const s_PickBand& band = Band(context);
    // The outline is erased while the stored state still matches the screen and the cursor mode is
    // still that of the drag.
    OutlineOnView(context, band.cursor.x, band.cursor.y);
    Cpp_Kliven4DataSet* dataSet = context.DataSet();
    Cpp_SelectionList& target = toCurrentSelection ? context.Selection() : GetPickList();
    // A band selects within its four stored corners, a box takes profile points between press and
    // cursor as opposite corners. Both are in pixels, so the view's conversions go along.
    const bool result =
        band.band ? target.SelectInBand(context.Mapping().Conversions(), dataSet, band.corners)
                  : target.SelectProfilePointsInBox(context.Mapping().Conversions(), dataSet,
                                                    band.press.x, band.press.y, band.cursor.x,
                                                    band.cursor.y);
    if (toCurrentSelection)
        if (const Cpp_Selection* last = target.GetLast()) {
            ShowSelectionInformation(*last);
            UpdateSummaryWindow(*last);
        }
    // From here on RepaintPickBand draws nothing, so a later paint cannot bring the erased outline
    // back.
    context.SetCursorMode(CursorModeNone);
    ShowPromptAtRest(context);
    return result;
}

void EndPickBand(const ToolContext& context) {
    const s_PickBand& band = Band(context);
    OutlineOnView(context, band.cursor.x, band.cursor.y);
    context.SetCursorMode(CursorModeNone);
    ShowPromptAtRest(context);
}

int PickBandHalfWidth(const ToolContext& context) { return Band(context).halfWidth; }
bool PickBandIsBand(const ToolContext& context) { return Band(context).band; }
int PickBandHalfWidth() { return PickBandHalfWidth(ToolContext(GetViewWindow())); }
bool PickBandIsBand() { return PickBandIsBand(ToolContext(GetViewWindow())); }
// Drops the whole drag state, the remembered half-width included.
void ResetViewSelectionState() { ResetBand(); }
