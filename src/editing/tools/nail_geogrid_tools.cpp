/*
 * Places soil nails and geogrids on the slope and drags existing ones, with one set of functions
 * serving both tools. A first click snaps the head to the slope and opens a step kept in the
 * tool's place; moves update its end, and FinishPlacement builds the item from the second click or
 * the bar, adds it to the data set and closes the step. A drag runs the same way through drag: a
 * start, moves of a band, then DropDrag, which changes the item. Stepping finds the tool whose
 * step is under way, so one step at a time may be open across the two tools.
 */
#include "editing/tools/nail_geogrid_tools.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool_table.h"
#include "editing/tools/two_step_edits.h"
#include "editing/tools/view_load_steps.h"
#include "editing/tools/view_slip_surface_steps.h"
#include "editing/tools/view_tool_steps.h"

#include "core/cursor_mode.h"
#include "core/format_text.h"
#include "core/message_boxes.h"
#include "core/preferences.h"
#include "core/tool_option_dialogs.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/cursor_modes.h"
#include "editing/selection/selection_list.h"
#include "graphics/line.h"
#include "graphics/prompts.h"
#include "loads/geogrid_data.h"
#include "loads/nail_data.h"
#include "model/data_set.h"
#include "model/program_state.h"
#include "profile/slope_geometry.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The nail tool (true) or the geogrid tool among tools, holders of their snap option and their
// step.
PlacingTool& Of(std::span<Tool* const> tools, bool nails) {
    if (nails) return FindTool<NailTool>(tools);
    return FindTool<GeogridTool>(tools);
}
PlacingTool& Of(const ToolContext& context, bool nails) { return Of(context.Tools(), nails); }
// The context's tool whose placing step or drag is under way (one at a time).
PlacingTool& Stepping(const ToolContext& context) {
    // The geogrid tool is also the answer when nothing is under way, so a caller must still test
    // place.active or the drag's pointers. Once a nail step is cleared, the next call returns the
    // geogrid tool; clear the state last or hold a reference.
    PlacingTool& nails = Of(context, true);
    return nails.place.active || nails.drag.nail ? nails : Of(context, false);
}

// Registers the reset during static initialization; the comma expression exists to give the
// constant a value, which is not used otherwise.
const bool g_nailGeogridToolsResetAdded = (AddProgramStateReset(&ResetNailGeogridTools), true);

double AngleInDegrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double AngleInRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The point snapped to the slope with the option, within the pick tolerance of the view's mapping;
// false when the snap fails.
bool Snap(const Cpp_SlopeGeometry& slope, int option, double pickTolerance,
          s_tagTypePointXY& point) {
    // Option 0 means no snapping: the point is accepted as it is.
    if (option == 0) return true;
    bool warned = false, snapped = false;
    // The snap works on copies, so a failed snap leaves the caller's point unchanged.
    double x = point.x, y = point.y;
    if (!slope.SnapToSlope(nullptr, option, x, y, warned, 0.0, snapped, pickTolerance))
        return false;
    point = {x, y};
    return true;
}

// Where the level y meets the slope horizontally; false when it does not.
bool HorizontalOnSlope(const Cpp_SlopeGeometry& slope, double y, double nearX, double& x) {
    // A level can cross the slope several times; the crossing nearest to nearX is taken, so an
    // item stays on the face it was on. With crossings at 4, 10 and 18 and nearX 12, the search
    // starts at 4, moves to 10 (distance 2 against 8) and rejects 18 (distance 6). On a tie the
    // earlier one stays.
    std::vector<double> xs, angles;
    if (slope.GetSlopeLine().XValuesAtY(y, xs, angles) == 0) return false;
    x = xs[0];
    for (double v : xs)
        if (std::fabs(v - nearX) < std::fabs(x - nearX)) x = v;
    return true;
}

void ShowNailInBar(ToolDialogBars& bars, const Cpp_IndividualNail& nail) {
    if (bars.IsVisible(BarNails)) bars.nails.SetFromNail(nail);
}
void ShowGeogridInBar(ToolDialogBars& bars, const Cpp_Geogrid& grid) {
    if (bars.IsVisible(BarGeogrids)) bars.geogrids.SetFromGeogrid(grid);
}

// A hidden bar gives false and leaves v at its initial values; callers decide whether that stops
// them.
bool ReadNailBar(ToolDialogBars& bars, s_NailBarValues& v) {
    if (!bars.IsVisible(BarNails)) return false;
    return bars.nails.GetNailData(v.y, v.length, v.inclination, v.type, v.leftFacing, v.spacing);
}
bool ReadGeogridBar(ToolDialogBars& bars, s_GeogridBarValues& v) {
    if (!bars.IsVisible(BarGeogrids)) return false;
    return bars.geogrids.GetGeogridData(v.y, v.length, v.type, v.leftFacing);
}

// Clears the prompt and the cursor mode but not the tool's place or drag; the caller empties those
// itself.
void EndStep(const ToolContext& context) {
    ClearPromptBar();
    context.SetCursorMode(CursorModeNone);
}

}  // namespace

// shapeFromBar is false when a click gives the length and inclination, and then the spacing alone
// is tested. The tests stop at the first value out of range, so the later ones are not looked at.
bool NailBarValuesInRange(CmDialogBarNailsTool& bar, const s_NailBarValues& v, bool shapeFromBar) {
    using Bar = CmDialogBarNailsTool;
    return (!shapeFromBar ||
            (bar.ValueInRange(Bar::IdLength, v.length, e_ValueRange::Positive, "Nail length") &&
             bar.ValueInRange(Bar::IdInclination, v.inclination, e_ValueRange::AngleTo90,
                              "Nail inclination (degrees)"))) &&
           bar.ValueInRange(Bar::IdSpacing, v.spacing, e_ValueRange::Positive,
                            "Horizontal nail spacing");
}

bool GeogridBarLengthInRange(CmDialogBarGeogridsTool& bar, const s_GeogridBarValues& v) {
    return bar.ValueInRange(CmDialogBarGeogridsTool::IdLength, v.length, e_ValueRange::Positive,
                            "Geogrid length");
}

// The options are read through AllTools because these functions have no context to go through.
int NailSnapOption() { return Of(AllTools(), true).snap; }
int GeogridSnapOption() { return Of(AllTools(), false).snap; }

bool EditNailToolOptions() {
    // The dialog edits a copy; a cancelled dialog returns false and the tool's snap option keeps
    // its value.
    s_NailToolOptions options{Of(AllTools(), true).snap};
    if (!ToolOptionDialogsSlot().Get().Nail(options)) return false;
    Of(AllTools(), true).snap = options.snap;
    return true;
}

bool EditGeogridToolOptions() {
    // The geogrid dialog uses the same options structure as the nail one, but the value goes to
    // the geogrid tool, so the two snap options are independent.
    s_NailToolOptions options{Of(AllTools(), false).snap};
    if (!ToolOptionDialogsSlot().Get().Geogrid(options)) return false;
    Of(AllTools(), false).snap = options.snap;
    return true;
}

// One unit of the last decimal kept for coordinates: 2 decimals give 0.01, 3 give 0.001. The
// placing functions move a head by this much from the face toward the item's end, so that it lies
// just inside the slope.
double FaceStep() { return std::pow(10.0, -Cpp_KlivenSettings::CoordinateDecimals()); }

// Sets head, end and shape together so that they agree. Facing 1 runs to the left and any other
// value to the right, stored as 0; a positive inclination runs downward. From head (10, 20) with
// length 10 and inclination 30, facing 0 ends at about (18.66, 15) and facing 1 at about (1.34,
// 15). Type and spacing are left to the caller.
void SetNailFromHead(Cpp_IndividualNail& nail, double headX, double headY, double length,
                     double inclination, int facing) {
    const double sign = facing == 1 ? -1.0 : 1.0;
    const double angle = AngleInRadians(inclination);
    nail.headX = headX;
    nail.headY = headY;
    nail.length = length;
    nail.inclination = inclination;
    nail.facing = facing == 1 ? 1 : 0;
    nail.endX = headX + sign * std::cos(angle) * length;
    nail.endY = headY - std::sin(angle) * length;
}

// Geogrids code their facing differently from nails: 2 runs to the left, anything else is stored
// as 1 and runs to the right. From x 10 with length 8 the end is at 2 or at 18. A geogrid is
// level, so one y serves both ends.
void SetGeogridFromHead(Cpp_Geogrid& grid, double headX, double headY, double length, int facing) {
    grid.facing = facing == 2 ? 2 : 1;
    grid.length = length;
    grid.SetGeometry(headX, headY, headX + (grid.facing == 2 ? -length : length));
}

// Finds the one crossing on the face that the nail belongs to. On a bank that rises and then
// falls, a level crosses twice: the rising side has a positive angle and suits a left-facing nail,
// the falling side a right-facing one. An angle of 0 counts for both facings. x is meaningful only
// when the result is true.
bool NailFaceIntersection(const Cpp_Line& slope, double y, bool leftFacing, double& x) {
    std::vector<double> xs, angles;
    if (slope.XValuesAtY(y, xs, angles) == 0) {
        ShowErrorMessage("ERROR", "Unable to find intersection of nail head with slope.");
        return false;
    }
    int counted = 0;
    for (size_t i = 0; i < xs.size(); ++i)
        if (leftFacing ? angles[i] >= 0.0 : angles[i] <= 0.0) {
            ++counted;
            x = xs[i];
        }
    // Exactly one fitting crossing is required, as there is no rule here for choosing between
    // several.
    if (counted == 1) return true;
    std::string text = "Nail intersects the slope multiple times - unable to generate "
                       "reinforcement lines.  Nail intersects at the following x values: ";
    // The message lists the crossings of both faces, not just those counted.
    for (double v : xs) text += FormatText("  %1.2f", v);
    ShowErrorMessage("ERROR", text);
    return false;
}

// Unlike the nail version this one does not filter by facing: with several crossings the user
// chooses, and a cancelled choice returns false with x unchanged. A single crossing is taken
// without asking, through index 0.
bool GeogridFaceIntersection(const Cpp_Line& slope, double y, double& x) {
    std::vector<double> xs, angles;
    if (slope.XValuesAtY(y, xs, angles) == 0) {
        ShowErrorMessage("ERROR", "Unable to find intersection of geogrid head with slope.");
        return false;
    }
    int chosen = 0;
    if (xs.size() > 1 && !Cpp_GeogridData::ChooseFaceIntersection(xs, chosen)) return false;
    x = xs[static_cast<size_t>(chosen)];
    return true;
}

bool PlaceNailByClick(const s_tagTypePointXY& head, const s_tagTypePointXY& click,
                      const s_NailBarValues& bar, Cpp_IndividualNail& nail) {
    // A click straight above or below the head gives no side to run to, so nothing is placed.
    if (click.x == head.x) return false;
    // The side of the click sets the facing: an item that runs to the right belongs to a left
    // face.
    const bool left = click.x > head.x;
    const double hx = head.x + (left ? FaceStep() : -FaceStep());
    // Length and inclination are measured from the shifted head, not from the face. With head (10,
    // 20), a step of 0.01 and a click at (16.01, 12), hx is 10.01, dx is 6 and drop is 8, which
    // gives length 10 and an inclination of about 53.13 degrees. A click above the head gives a
    // negative inclination.
    const double dx = std::fabs(click.x - hx), drop = head.y - click.y;
    SetNailFromHead(nail, hx, head.y, std::hypot(dx, drop), AngleInDegrees(std::atan2(drop, dx)),
                    left ? 0 : 1);
    // The end is set to the click itself, replacing the value from the sine and cosine, which may
    // differ by rounding.
    nail.endX = click.x;
    nail.endY = click.y;
    nail.nailType = bar.type;
    nail.horizontalSpacing = bar.spacing;
    return true;
}

bool PlaceGeogridByClick(const s_tagTypePointXY& head, const s_tagTypePointXY& click,
                         const s_GeogridBarValues& bar, Cpp_Geogrid& grid) {
    // The same refusal as for a nail: without a horizontal distance there is neither a side nor a
    // length.
    if (click.x == head.x) return false;
    const bool left = click.x > head.x;
    const double hx = head.x + (left ? FaceStep() : -FaceStep());
    grid.facing = left ? 1 : 2;
    // The click's height is ignored because a geogrid is level. With the face at 10, a step of
    // 0.01 and a click at x 18.01, the head is at 10.01 and the length is 8.
    grid.length = std::fabs(click.x - hx);
    grid.SetGeometry(hx, head.y, click.x);
    grid.geogridType = bar.type;
    return true;
}

// face must already lie on the slope, as this function does not look for it; FinishPlacement
// passes the snapped head and PlaceNailAtBarLevel the crossing it found. The head is then moved
// one step inward.
void PlaceNailFromBar(const s_tagTypePointXY& face, const s_NailBarValues& bar,
                      Cpp_IndividualNail& nail) {
    const double hx = face.x + (bar.leftFacing ? FaceStep() : -FaceStep());
    SetNailFromHead(nail, hx, face.y, bar.length, bar.inclination, bar.leftFacing ? 0 : 1);
    nail.nailType = bar.type;
    nail.horizontalSpacing = bar.spacing;
}

// The geogrid counterpart, with the facing turned into the codes 1 and 2 that SetGeogridFromHead
// expects.
void PlaceGeogridFromBar(const s_tagTypePointXY& face, const s_GeogridBarValues& bar,
                         Cpp_Geogrid& grid) {
    const double hx = face.x + (bar.leftFacing ? FaceStep() : -FaceStep());
    SetGeogridFromHead(grid, hx, face.y, bar.length, bar.leftFacing ? 1 : 2);
    grid.geogridType = bar.type;
}

bool DropNail(Cpp_IndividualNail& nail, int mode, const s_tagTypePointXY& click,
              const Cpp_SlopeGeometry& slope, int snap, double pickTolerance) {
    // The offset from head to end is taken before anything moves; mode 2 needs it to carry the
    // nail along unchanged in shape.
    const double ox = nail.endX - nail.headX, oy = nail.endY - nail.headY;
    // Mode 1 moves the end alone, and the end is not snapped to the slope. Mode 0 moves the head
    // alone and mode 2 the whole nail.
    if (mode == 1) {
        nail.endX = click.x;
        nail.endY = click.y;
        return true;
    }
    // In mode 2 the click is the nail's midpoint. A nail from (10, 20) to (18, 16) dropped at (20,
    // 10) has the offset (8, -4), so its head goes to (16, 12) and, without a snap, its end to
    // (24, 8). If the snap shifts the head, the end shifts with it.
    s_tagTypePointXY head =
        mode == 2 ? s_tagTypePointXY{click.x - ox / 2, click.y - oy / 2} : click;
    // The snap comes before the first write, so a failed one leaves the nail where it was.
    if (!Snap(slope, snap, pickTolerance, head)) return false;
    nail.headX = head.x;
    nail.headY = head.y;
    if (mode == 2) {
        nail.endX = head.x + ox;
        nail.endY = head.y + oy;
    }
    return true;
}

bool DropGeogrid(Cpp_Geogrid& grid, int mode, const s_tagTypePointXY& click,
                 const Cpp_SlopeGeometry& slope, int snap, double pickTolerance) {
    // The new position is worked out in local values and stored at the end in one SetGeometry
    // call, so a failed snap leaves the geogrid unchanged. The modes are those of DropNail.
    double hx = grid.headX, hy = grid.headY, ex = grid.endX;
    if (mode == 1) {
        // The height of the click is dropped here, which keeps the geogrid level when its end is
        // pulled.
        ex = click.x;
    } else {
        const double ox = grid.endX - grid.headX;
        s_tagTypePointXY head = mode == 2 ? s_tagTypePointXY{click.x - ox / 2, click.y} : click;
        if (!Snap(slope, snap, pickTolerance, head)) return false;
        hx = head.x;
        hy = head.y;
        if (mode == 2) ex = hx + ox;
    }
    grid.SetGeometry(hx, hy, ex);
    // Moving one end changes the length, so it is computed again from the final ends; in mode 2 it
    // comes out as the old distance between them.
    grid.length = std::fabs(hx - ex);
    return true;
}

bool AssignNailFromBar(Cpp_IndividualNail& nail, const s_NailBarValues& bar,
                       const Cpp_SlopeGeometry& slope) {
    // The tolerance grows with the item: for lengths around 10 it is 1e-7. It decides whether a
    // bar value differs from the stored one or is the same number read back.
    const double tolerance = 1e-8 * std::max(std::fabs(nail.length), std::fabs(bar.length));
    double hx = nail.headX, hy = nail.headY;
    bool geometry = true;
    if (std::fabs(bar.y - nail.headY) >= tolerance) {
        // A new level needs a new head on the slope, at the crossing nearest to the old head. If
        // the level misses the slope the function returns before the nail is touched.
        if (!HorizontalOnSlope(slope, bar.y, nail.headX, hx)) return false;
        hy = bar.y;
    } else if (std::fabs(bar.length - nail.length) < tolerance &&
               std::fabs(bar.inclination - nail.inclination) < 1e-6) {
        // Level, length and inclination are all as stored, so the nail's coordinates are kept
        // rather than computed again from the bar.
        geometry = false;
    }
    if (geometry)
        SetNailFromHead(nail, hx, hy, bar.length, bar.inclination, bar.leftFacing ? 0 : 1);
    // Type and spacing do not depend on the geometry and are taken over even when that was kept.
    nail.nailType = bar.type;
    nail.horizontalSpacing = bar.spacing;
    return true;
}

bool AssignGeogridFromBar(Cpp_Geogrid& grid, const s_GeogridBarValues& bar,
                          const Cpp_SlopeGeometry& slope) {
    // The same relative tolerance as for nails, from the larger of the two lengths.
    const double tolerance = 1e-8 * std::max(std::fabs(grid.length), std::fabs(bar.length));
    double hx = grid.headX, hy = grid.headY;
    if (std::fabs(bar.y - grid.headY) >= tolerance) {
        // The head is looked up on the slope just as for a nail, and a level without a crossing
        // returns false with the geogrid unchanged.
        if (!HorizontalOnSlope(slope, bar.y, grid.headX, hx)) return false;
        hy = bar.y;
    } else if (std::fabs(bar.length - grid.length) < tolerance) {
        return true;
    }
    SetGeogridFromHead(grid, hx, hy, bar.length, bar.leftFacing ? 1 : 2);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The placing tools.

namespace {

bool StartPlacement(const ToolContext& context, const s_tagTypePointXY& click, bool nails) {
    Cpp_Kliven4DataSet* dataSet = context.DataSet();
    if (!dataSet) return false;
    s_tagTypePointXY head = click;
    // The snap comes first: when it fails, no step is opened and the cursor mode stays as it was.
    // Each tool uses its own snap option.
    if (!Snap(dataSet->SlopeGeometry(), nails ? Of(context, true).snap : Of(context, false).snap,
              context.Mapping().PickTolerance(), head))
        return false;
    if (nails && context.Bars().IsVisible(BarNails)) context.Bars().nails.SetY(head.y);
    // The step starts with its end on its head, so the band has no length until the first move.
    Of(context, nails).place = {true, nails, head, head};
    context.SetCursorMode(nails ? CursorModeNailPlacement : CursorModeGeogridPlacement);
    return true;
}

// The new item added to its list, shown in its bar; the step ends.
void AddNail(const ToolContext& context, Cpp_Kliven4DataSet& dataSet,
             const Cpp_IndividualNail& placed) {
    // The list's AddNail is given the level and the shape but no x and no end point, so these are
    // copied to the new nail afterwards. Without that it would not lie where it was placed.
    Cpp_IndividualNail* nail = dataSet.SoilNails()->GetIndividualNailList().AddNail(
        placed.headY, placed.length, placed.inclination, placed.horizontalSpacing, placed.nailType,
        placed.facing);
    nail->headX = placed.headX;
    nail->endX = placed.endX;
    nail->endY = placed.endY;
    Cpp_SelectionList::NoteModelChange();
    ShowNailInBar(context.Bars(), *nail);
}

void AddGeogrid(const ToolContext& context, Cpp_Kliven4DataSet& dataSet,
                const Cpp_Geogrid& placed) {
    // A geogrid is handed over whole, so nothing has to be copied afterwards. The bar is then
    // filled from the list's own item, not from the local one.
    Cpp_Geogrid* grid = dataSet.Geogrids()->GetIndividualGeogridList().AddCopy(placed);
    Cpp_SelectionList::NoteModelChange();
    ShowGeogridInBar(context.Bars(), *grid);
}

}  // namespace

bool StartNailPlacement(const ToolContext& context, const s_tagTypePointXY& click) {
    return StartPlacement(context, click, true);
}

bool StartGeogridPlacement(const ToolContext& context, const s_tagTypePointXY& click) {
    return StartPlacement(context, click, false);
}

void PlacementMove(const ToolContext& context, const s_tagTypePointXY& at) {
    if (!Stepping(context).place.active) return;
    // The end is kept for both kinds because PlacementBand reads it; the bar is updated for nails
    // alone.
    Stepping(context).place.end = at;
    if (!Stepping(context).place.nails || !context.Bars().IsVisible(BarNails)) return;
    // These values are measured from the head on the face, while PlaceNailByClick measures from
    // the head one step inside. With the face at 10 and the cursor at x 16.01 the bar works with a
    // dx of 6.01 and the placed nail with 6.
    const double dx = std::fabs(at.x - Stepping(context).place.head.x),
                 drop = Stepping(context).place.head.y - at.y;
    context.Bars().nails.SetLengthAndInclination(std::hypot(dx, drop),
                                                 AngleInDegrees(std::atan2(drop, dx)));
}

// Ends the step with an item built from the second click or, with enter, from the bar at the head
// already chosen. Any false result leaves the step open, so the user can correct the bar, click
// elsewhere or cancel.
bool FinishPlacement(const ToolContext& context, const s_tagTypePointXY& click, bool enter) {
    Cpp_Kliven4DataSet* dataSet = context.DataSet();
    if (!Stepping(context).place.active || !dataSet) return false;
    bool placed = false;
    if (Stepping(context).place.nails) {
        s_NailBarValues bar;
        const bool read = ReadNailBar(context.Bars(), bar);
        // For a click only the spacing is checked, since the click supplies the shape. When the
        // bar could not be read there is nothing to check.
        if (read && !NailBarValuesInRange(context.Bars().nails, bar, enter)) return false;
        Cpp_IndividualNail nail;
        if (enter) {
            PlaceNailFromBar(Stepping(context).place.head, bar, nail);
            placed = true;
        } else {
            placed = PlaceNailByClick(Stepping(context).place.head, click, bar, nail);
        }
        if (placed) AddNail(context, *dataSet, nail);
    } else {
        s_GeogridBarValues bar;
        ReadGeogridBar(context.Bars(), bar);
        Cpp_Geogrid grid;
        if (enter) {
            // The length is tested for Enter alone; after a click it is the distance to the click
            // and the bar's length is not used.
            if (!GeogridBarLengthInRange(context.Bars().geogrids, bar)) return false;
            PlaceGeogridFromBar(Stepping(context).place.head, bar, grid);
            placed = true;
        } else {
            placed = PlaceGeogridByClick(Stepping(context).place.head, click, bar, grid);
        }
        if (placed) AddGeogrid(context, *dataSet, grid);
    }
    if (!placed) return false;
    // Emptied before EndStep, which does not do it. Stepping must find the tool while the step is
    // still active, so this assignment is the last use of it here.
    Stepping(context).place = {};
    EndStep(context);
    return true;
}

// Places a nail in one go, with no step open: the bar gives the level and the shape, and the slope
// gives the x of the head. As no step was started, EndStep is not needed. All checks come before
// AddNail, so a failure adds nothing.
bool PlaceNailAtBarLevel(const ToolContext& context) {
    Cpp_Kliven4DataSet* dataSet = context.DataSet();
    s_NailBarValues bar;
    if (!dataSet || !ReadNailBar(context.Bars(), bar) ||
        !NailBarValuesInRange(context.Bars().nails, bar, true))
        return false;
    double x = 0.0;
    if (!NailFaceIntersection(dataSet->SlopeGeometry().GetSlopeLine(), bar.y, bar.leftFacing, x))
        return false;
    Cpp_IndividualNail nail;
    PlaceNailFromBar({x, bar.y}, bar, nail);
    AddNail(context, *dataSet, nail);
    // The level is the value that changes from one nail to the next, so the cursor goes back to it
    // for the next entry.
    context.Bars().nails.FocusYEdit();
    return true;
}

// The geogrid counterpart of PlaceNailAtBarLevel. When the level crosses the slope more than once
// the user is asked which crossing to take, and cancelling adds nothing.
bool PlaceGeogridAtBarLevel(const ToolContext& context) {
    Cpp_Kliven4DataSet* dataSet = context.DataSet();
    s_GeogridBarValues bar;
    if (!dataSet || !ReadGeogridBar(context.Bars(), bar) ||
        !GeogridBarLengthInRange(context.Bars().geogrids, bar))
        return false;
    double x = 0.0;
    if (!GeogridFaceIntersection(dataSet->SlopeGeometry().GetSlopeLine(), bar.y, x)) return false;
    Cpp_Geogrid grid;
    PlaceGeogridFromBar({x, bar.y}, bar, grid);
    AddGeogrid(context, *dataSet, grid);
    return true;
}

void CancelPlacement(const ToolContext& context) {
    // The item is not in the data set until FinishPlacement adds it, so dropping the step leaves
    // nothing to undo.
    Stepping(context).place = {};
    EndStep(context);
}

// Gives the drawing code the ends of the band; on false, head and end are left as they came.
bool PlacementBand(const ToolContext& context, s_tagTypePointXY& head, s_tagTypePointXY& end) {
    if (!Stepping(context).place.active) return false;
    head = Stepping(context).place.head;
    end = Stepping(context).place.end;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Drags.

bool StartNailDrag(const ToolContext& context, Cpp_IndividualNail* nail, int mode) {
    // Modes outside 0 to 2 are refused here, so the drag code can treat whatever is neither 0 nor
    // 1 as a move of the whole item.
    if (!nail || mode < 0 || mode > 2) return false;
    // The drag keeps a pointer to the nail, which must stay in its list until the drop or the
    // cancel. The two points are copies: moves change the band and not the nail.
    Of(context, true).drag = {
        nail, nullptr, mode, {nail->headX, nail->headY}, {nail->endX, nail->endY}};
    context.SetCursorMode(CursorModeDragNail);
    ShowPrompt("Drag nail to new location");
    return true;
}

bool StartGeogridDrag(const ToolContext& context, Cpp_Geogrid* grid, int mode) {
    if (!grid || mode < 0 || mode > 2) return false;
    // Both ends take headY, as a geogrid has one level. The null nail pointer is what tells
    // Stepping and DropDrag that this is a geogrid.
    Of(context, false).drag = {
        nullptr, grid, mode, {grid->headX, grid->headY}, {grid->endX, grid->headY}};
    context.SetCursorMode(CursorModeDragGeogrid);
    ShowPrompt("Drag geogrid to new location");
    return true;
}

void DragMove(const ToolContext& context, const s_tagTypePointXY& at) {
    if (!Stepping(context).drag.nail && !Stepping(context).drag.grid) return;
    // Taken from the band as it stands before this move, so that mode 2 keeps its length and
    // direction from one move to the next.
    const double ox = Stepping(context).drag.end.x - Stepping(context).drag.start.x,
                 oy = Stepping(context).drag.end.y - Stepping(context).drag.start.y;
    if (Stepping(context).drag.mode == 0) {
        Stepping(context).drag.start = at;
    } else if (Stepping(context).drag.mode == 1) {
        // The band follows the cursor in height too, even for a geogrid; DropGeogrid makes it
        // level again.
        Stepping(context).drag.end = at;
    } else {
        // The cursor holds the midpoint, as in the drop. An offset of (8, -4) with the cursor at
        // (20, 10) gives a band from (16, 12) to (24, 8).
        Stepping(context).drag.start = {at.x - ox / 2, at.y - oy / 2};
        Stepping(context).drag.end = {at.x + ox / 2, at.y + oy / 2};
    }
}

bool DragBand(const ToolContext& context, s_tagTypePointXY& head, s_tagTypePointXY& end) {
    if (!Stepping(context).drag.nail && !Stepping(context).drag.grid) return false;
    head = Stepping(context).drag.start;
    end = Stepping(context).drag.end;
    return true;
}

void CancelDrag(const ToolContext& context) {
    // The item was not changed during the drag, so clearing the state is enough to leave it where
    // it was.
    Stepping(context).drag = {};
    EndStep(context);
}

bool DropDrag(const ToolContext& context, const s_tagTypePointXY& click) {
    Cpp_Kliven4DataSet* dataSet = context.DataSet();
    PlacingTool& tool = Stepping(context);
    // The drag is copied and the step closed before the drop is tried. A drop that fails, for
    // instance in its snap, therefore ends the drag as well, unlike a failed FinishPlacement,
    // which keeps its step.
    const PlacingTool::s_Drag drag = tool.drag;
    tool.drag = {};
    EndStep(context);
    if (!dataSet) return false;
    // The drop works from the click and the item's stored geometry, not from the band, so the snap
    // applies to the final point.
    if (drag.nail)
        return DropNail(*drag.nail, drag.mode, click, dataSet->SlopeGeometry(),
                        Of(context, true).snap, context.Mapping().PickTolerance());
    if (drag.grid)
        return DropGeogrid(*drag.grid, drag.mode, click, dataSet->SlopeGeometry(),
                           Of(context, false).snap, context.Mapping().PickTolerance());
    return false;
}

// Puts both tools back to their starting state, the snap option included, whereas
// PlacingTool::Reset keeps that option. It works on the tools' data alone and does not touch the
// prompt or the cursor mode.
void ResetNailGeogridTools() {
    for (const bool nails : {true, false}) {
        PlacingTool& tool = Of(AllTools(), nails);
        tool.snap = PlacingTool::kStartSnap;
        tool.place = {};
        tool.drag = {};
    }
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
const s_CursorModeRow kNailGeogridToolsSteps[] = {
    {48,
     48,
     "Reinforcement placement",
     {R(PlacementClick), R(PlacementBandMove), R(PlacementEnter), R(PlacementEscape), H, H}},
    {109, 109, "Move (\"Drag\") Item", {R(DragDrop), R(DragBandMove), D, R(DragEscape), H, H}},
};

}  // namespace

void PlacingTool::Reset(ToolContext& context) {
    // A placing step or a drag under way is dropped; the snap option stays.
    const bool underWay = place.active || drag.nail || drag.grid;
    place = {};
    drag = {};
    // underWay was read before the state was emptied; with no step open there is no band or prompt
    // to remove, and the view is not drawn again.
    if (!underWay) return;
    ErasePlacingBand(context);
    ClearPromptBar();
    if (context.View()) context.View()->InvalidateView();
}

void PlacingTool::Prompt(const s_ToolPrompt& prompt) const {
    std::string text;
    // The status text is the part of the button's tip before the line break: "Enter nail
    // data\nNail data" gives "Enter nail data". A mode without a button gives an empty text, and a
    // tip without a break is shown whole.
    for (const s_ToolButton& button : Buttons())
        if (button.editMode == prompt.editMode) text = button.tip;
    SetStatusText(prompt.view, text.substr(0, text.find('\n')));
}

// The button on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kNailToolButton[] = {
    {ID_ENTER_NAIL_DATA, EditModeNails, 200, "Nl", "Nail data", "Enter nail data\nNail data"},
};

NailTool::NailTool() : PlacingTool(EditModeNails, EditModeNails, "Nails", kNailToolButton) {}

s_ToolInputs NailTool::Inputs(int) const {
    return {R(NailToolClick), R(NailToolEnter), R(NailToolMove), R(ShowViewMenu)};
}

std::span<const s_CursorModeRow> NailTool::Steps() const { return kNailGeogridToolsSteps; }

int NailTool::Bar(int) const { return BarNails; }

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
const s_CursorModeRow kGeogridSteps[] = {
    {47,
     47,
     "Reinforcement placement",
     {R(PlacementClick), R(PlacementBandMove), R(PlacementEnter), R(PlacementEscape), H, H}},
    {108, 108, "Move (\"Drag\") Item", {R(DragDrop), R(DragBandMove), D, R(DragEscape), H, H}},
};

}  // namespace

// The button on the main tool bar: command, mode, place, image, name, tip, Shift, Ctrl.
const s_ToolButton kGeogridToolButton[] = {
    {ID_ENTER_GEOGRID_DATA, EditModeGeogrids, 210, "Gg", "Geogrid data",
     "Enter geogrid data\nGeogrid data"},
};

GeogridTool::GeogridTool()
    : PlacingTool(EditModeGeogrids, EditModeGeogrids, "Geogrids", kGeogridToolButton) {}

s_ToolInputs GeogridTool::Inputs(int) const {
    return {R(GeogridToolClick), R(GeogridToolEnter), N, R(ShowViewMenu)};
}

std::span<const s_CursorModeRow> GeogridTool::Steps() const { return kGeogridSteps; }

int GeogridTool::Bar(int) const { return BarGeogrids; }

s_ToolPromptContext GeogridTool::PromptContext(ToolContext& context, int) const {
    s_ToolPromptContext prompt;
    Cpp_Kliven4DataSet* dataSet = context.DataSet();
    // With no data set or no geogrid type defined, the prompt switches to the alternative text
    // that Prompt shows below.
    prompt.alternative = !dataSet || dataSet->Geogrids()->Properties().empty();
    return prompt;
}

void GeogridTool::Prompt(const s_ToolPrompt& prompt) const {
    // The choice was made in PromptContext, so this method needs no access to the data set; in the
    // normal case the base class takes the text from the button's tip.
    if (prompt.context.alternative)
        SetStatusText(prompt.view, kNoGeogridTypePrompt);
    else
        PlacingTool::Prompt(prompt);
}
