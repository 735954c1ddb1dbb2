/*
 * Measures from a selected point to a second point or a segment, and shows pressures at a selected
 * item. The two functions on plain points fill a values struct, run the dialog from the slot, end
 * the cursor tool and turn the edited values into an s_DistanceMove, without touching the model.
 * ComputeDistanceToPicked wraps them for selection items and carries out the move. The pressure
 * functions have the same two layers: one finds the data set and position of an item, the other
 * computes and shows the value.
 */
#include "editing/selection/point_distances.h"

#include "core/cursor_mode.h"
#include "core/format_text.h"
#include "core/preferences.h"
#include "editing/base/cursor_modes.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_list.h"
#include "graphics/prompts.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/point_stresses.h"
#include "platform/services.h"

#include <cmath>
#include <memory>

namespace {

// The slot starts with this implementation, so until another is registered each distance command
// ends as if cancelled and moves nothing.
class CancelledDistanceDialogs final : public Cpp_DistanceDialogs {
public:
    bool RunBetweenPoints(s_PointsDistanceValues&) override { return false; }
    bool RunPointAndLine(s_PointLineDistanceValues&) override { return false; }
};

// Takes back the prompt, tool tip and cursor mode set by StartComputeDistance. A distance path
// that returns without passing here would leave the tool running.
void EndTool(CursorModeState& modes) {
    ClearPromptBar();
    ClearToolTip();
    modes.Set(0);
}

void ShowResult(const std::string& caption, const std::string& text) {
    platform::MessageBoxRequest request;
    request.caption = caption;
    request.text = text;
    request.owner = platform::BoxOwner::MainWindow;
    platform::Services().MessageBoxes().Show(request);
}

std::string Number(double value, int decimals) { return FormatText("%1.*f", decimals, value); }

// The data set of an item's pressures: a construction point belongs to no data set, its
// pressures are those of the current one.
const Cpp_Kliven4DataSet* PressureDataSet(const Cpp_Selection& item,
                                          const Cpp_Kliven4DataSet* current) {
    if (item.GetType() == SEL_CONSTRUCTION_POINT) return current;
    return item.GetDataSet();
}

}  // namespace

DialogSlot<Cpp_DistanceDialogs>& DistanceDialogsSlot() {
    // Built on the first call, so code that registers a dialog during static initialization does
    // not depend on the order of source files.
    static DialogSlot<Cpp_DistanceDialogs> slot("distance dialogs",
                                                std::make_unique<CancelledDistanceDialogs>());
    return slot;
}

bool StartComputeDistance(CursorModeState& modes) {
    ShowPromptResource(1305);
    SetToolTipFromId(1306);
    modes.Set(CursorModeComputeDistance);
    return true;
}

bool CancelDistanceTool(CursorModeState& modes) {
    EndTool(modes);
    return true;
}

bool ComputeDistanceFromSelection(const s_tagTypePointXY& p1, const s_tagTypePointXY& p2,
                                  s_DistanceMove& move, CursorModeState& modes) {
    // Reset first, so that every early return leaves moves false.
    move = {};
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // The components are signed, second minus first: (1, 2) and (4, 6) give total 5, horizontal 3,
    // vertical 4.
    s_PointsDistanceValues values{d, dx, dy, 0, 0};
    const bool ok = DistanceDialogsSlot().Get().RunBetweenPoints(values);
    EndTool(modes);
    if (!ok) return false;
    double ndx = dx, ndy = dy;
    if (values.option == 1) {
        // Coinciding points give no direction to scale along, and the divisions below would be by
        // zero. The negated test also refuses NaN.
        if (!(d > 0.0)) return false;
        if (values.total == d) return true;
        // Scaling both components keeps the direction: 3 and 4 with the total changed from 5 to 10
        // become 6 and 8.
        ndx = values.total * dx / d;
        ndy = values.total * dy / d;
    } else if (values.option == 2) {
        if (values.horizontal == dx && values.vertical == dy) return true;
        ndx = values.horizontal;
        ndy = values.vertical;
    } else {
        return true;
    }
    move.moves = true;
    move.which = values.pointToChange == 1 ? 1 : 0;
    // The point that stays is the anchor. With (1, 2), (4, 6) and new components 6 and 8, the
    // first point goes to (-2, -2) or the second to (7, 10).
    move.to = move.which == 0 ? s_tagTypePointXY{p2.x - ndx, p2.y - ndy}
                              : s_tagTypePointXY{p1.x + ndx, p1.y + ndy};
    return true;
}

bool ComputeDistancePointToLine(const s_tagTypePointXY& p, const s_tagTypePointXY& a,
                                const s_tagTypePointXY& b, s_DistanceMove& move,
                                CursorModeState& modes) {
    move = {};
    s_PointLineDistanceValues v;
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double length = std::sqrt(ex * ex + ey * ey);
    s_tagTypePointXY foot = p;
    // With a and b equal there is no line: all three flags stay clear and no option below can move
    // the point.
    if (length > 0.0) {
        // t is not limited to 0..1, so distances are to the endless line through a and b. For a
        // (0, 0), b (4, 0), p (6, 3), t is 1.5 and the foot (6, 0) lies beyond b.
        const double t = ((p.x - a.x) * ex + (p.y - a.y) * ey) / (length * length);
        foot = {a.x + t * ex, a.y + t * ey};
        v.perpendicular = std::hypot(p.x - foot.x, p.y - foot.y);
        v.perpendicularExists = true;
    }
    // xAt divides by ey and yAt by ex, so each may be called only where that component is not
    // zero; the exists flags carry this condition past the dialog.
    const auto xAt = [&](double y) { return a.x + (y - a.y) * ex / ey; };
    const auto yAt = [&](double x) { return a.y + (x - a.x) * ey / ex; };
    if (ey != 0.0) {
        // Signed from the point to the line. For the line through (0, 0) and (4, 4) and p (1, 3),
        // horizontal is 2 and vertical is -2.
        v.horizontal = xAt(p.y) - p.x;
        v.horizontalExists = true;
    }
    if (ex != 0.0) {
        v.vertical = yAt(p.x) - p.y;
        v.verticalExists = true;
    }
    // Kept because the dialog edits v: the flags and old distances tested below must be the ones
    // computed here.
    const s_PointLineDistanceValues shown = v;
    const bool ok = DistanceDialogsSlot().Get().RunPointAndLine(v);
    EndTool(modes);
    if (!ok) return false;
    s_tagTypePointXY to = p;
    if (v.option == 1 && shown.perpendicularExists && v.perpendicular != shown.perpendicular) {
        if (shown.perpendicular > 0.0) {
            // Stretches the offset from the foot, so a positive entry keeps the point on its side:
            // p (6, 3) over foot (6, 0) with 3 changed to 6 goes to (6, 6).
            const double f = v.perpendicular / shown.perpendicular;
            to = {foot.x + (p.x - foot.x) * f, foot.y + (p.y - foot.y) * f};
        } else {
            // A point on the line has no side to keep, so it leaves along the unit normal to the
            // left of a towards b: with a (0, 0), b (4, 0), p (2, 0), an entry of 3 gives (2, 3).
            to = {p.x - ey / length * v.perpendicular, p.y + ex / length * v.perpendicular};
        }
    } else if (v.option == 2 && shown.horizontalExists && v.horizontal != shown.horizontal) {
        // Solves the horizontal formula for x at unchanged y: with the line at x = 3 and an entry
        // of 1, the point goes to x = 2.
        to = {xAt(p.y) - v.horizontal, p.y};
    } else if (v.option == 3 && shown.verticalExists && v.vertical != shown.vertical) {
        to = {p.x, yAt(p.x) - v.vertical};
    } else {
        return true;
    }
    move = {true, 0, to};
    return true;
}

bool ComputeOverburdenPressureAtSelection(const Cpp_Kliven4DataSet& dataSet, double x, double y) {
    double depth = 0.0, overburden = 0.0;
    if (!OverburdenPressure(dataSet, x, y, depth, overburden)) return false;
    const int c = Cpp_KlivenSettings::CoordinateDecimals();
    ShowResult(
        "Overburden Pressure Calculations",
        "Computed overburden pressure at X = " + Number(x, c) + ", Y = " + Number(y, c) +
            "\nOverburden pressure: " + Number(overburden, Cpp_KlivenSettings::StressDecimals()));
    return true;
}

bool ComputePoreWaterPressureAtSelection(const Cpp_Kliven4DataSet& dataSet, double x, double y,
                                         int stage) {
    if (stage != 1 && stage != 2) stage = Cpp_Kliven4DataSet::CurrentStage();
    int line = 0, material = 0;
    double pressure = 0.0;
    std::string description;
    if (!PoreWaterPressureAtPoint(dataSet, x, y, line, material, stage, pressure, description))
        return false;
    const int c = Cpp_KlivenSettings::CoordinateDecimals();
    ShowResult(
        "Pore Water Pressure Calculations",
        "Computed pore water pressure at X = " + Number(x, c) + ", Y = " + Number(y, c) +
            "\nPore water pressure: " + Number(pressure, Cpp_KlivenSettings::StressDecimals()));
    return true;
}

bool ComputeDistanceToPicked(const Cpp_SelectionList& list, const Cpp_Selection* picked,
                             bool* moved, CursorModeState& modes) {
    if (moved) *moved = false;
    const Cpp_Selection* first = list.GetNth(1);
    s_tagTypePointXY p1, p2, a, b;
    // No dialog function has run yet, so the tool is ended here; in the two measuring branches
    // below the called function ends it.
    if (!first || !picked || !first->GetPointXY(p1)) {
        EndTool(modes);
        return false;
    }
    // The picked item is copied: the dialog may run while the lists change.
    const Cpp_Selection second = *picked;
    const Cpp_Selection from = *first;
    s_DistanceMove move;
    // The point test comes first, so an item that answers both is measured as a point.
    if (second.GetPointXY(p2)) {
        if (!ComputeDistanceFromSelection(p1, p2, move, modes)) return false;
    } else if (second.GetSegmentPoints(a, b)) {
        if (!ComputeDistancePointToLine(p1, a, b, move, modes)) return false;
        if (!move.moves) return true;
        const bool ok = from.MoveToXY(move.to.x, move.to.y, false);
        if (moved) *moved = ok;
        return ok;
    } else {
        EndTool(modes);
        return false;
    }
    if (!move.moves) return true;
    // Both candidates are the copies taken before the dialog, so neither list is read again after
    // it.
    const bool ok = (move.which == 0 ? from : second).MoveToXY(move.to.x, move.to.y, true);
    if (moved) *moved = ok;
    return ok;
}

bool ComputeOverburdenPressureOfSelection(const Cpp_SelectionList& list,
                                          const Cpp_Kliven4DataSet* current) {
    const Cpp_Selection* item = list.GetNth(1);
    if (!item) return false;
    const Cpp_Kliven4DataSet* dataSet = PressureDataSet(*item, current);
    if (!dataSet) return false;
    const s_tagTypePointXY at = item->GetItemPosition();
    return ComputeOverburdenPressureAtSelection(*dataSet, at.x, at.y);
}

bool ComputePoreWaterPressureOfSelection(const Cpp_SelectionList& list,
                                         const Cpp_Kliven4DataSet* current) {
    const Cpp_Selection* item = list.GetNth(1);
    if (!item) return false;
    const Cpp_Kliven4DataSet* dataSet = PressureDataSet(*item, current);
    if (!dataSet) return false;
    const s_tagTypePointXY at = item->GetItemPosition();
    return ComputePoreWaterPressureAtSelection(*dataSet, at.x, at.y, item->GetStage());
}
