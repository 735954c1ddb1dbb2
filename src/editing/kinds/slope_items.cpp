/*
 * Turns a selected item on one of the slope geometry's lines into text for the information window.
 * The item's kind picks a row of a constant table, and that row decides the heading, the line
 * whose points are listed and whether the item is read as one point or as a point and its
 * successor. Slope line items and computed crack items pass through the same function and differ
 * only by their row.
 */
#include "editing/kinds/slope_items.h"

#include "core/point_xy.h"
#include "core/preferences.h"
#include "core/selection_kind_ids.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_information.h"
#include "graphics/line.h"
#include "model/data_set.h"
#include "profile/slope_geometry.h"

#include <algorithm>
#include <iterator>

namespace slope_items {

namespace {

using platform::kInfoRoot;
using namespace selection_info;

// The line of the slope geometry an item lies on.
enum class e_SlopeLine { Slope, CrackBottom, CrackWater };

// What the window says of each kind on the slope's lines.
struct s_SlopeItem {
    int kind;
    e_SlopeLine line;
    bool segment;
    const char* heading;
};

// The lookup refuses a kind without a row here, so a new kind on these lines needs one before its
// information can appear.
constexpr s_SlopeItem kSlopeItems[] = {
    {SEL_SLOPE_POINT, e_SlopeLine::Slope, false, "Selected point on slope line"},
    {SEL_SLOPE_SEGMENT, e_SlopeLine::Slope, true, "Selected segment on slope line"},
    {SEL_CRACK_POINT, e_SlopeLine::CrackBottom, false, "Selected point on computed crack bottom:"},
    {SEL_CRACK_WATER_POINT, e_SlopeLine::CrackWater, false,
     "Selected point on computed water surface:"},
    {SEL_CRACK_BOTTOM, e_SlopeLine::CrackBottom, true, "Selected segment of computed crack bottom"},
    {SEL_CRACK_WATER_SURFACE, e_SlopeLine::CrackWater, true,
     "Selected segment of computed water surface"},
};

// Gives null for a kind without a row; otherwise the pointer leads into the static table and stays
// valid.
const s_SlopeItem* FindSlopeItem(int kind) {
    const auto* found = std::find_if(std::begin(kSlopeItems), std::end(kSlopeItems),
                                     [kind](const s_SlopeItem& s) { return s.kind == kind; });
    return found == std::end(kSlopeItems) ? nullptr : found;
}

}  // namespace

bool AddSlopeInformation(platform::InfoWindowService& info, const Cpp_Selection& item) {
    const s_SlopeItem* what = FindSlopeItem(item.GetType());
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    // Both checks come before Clear, so a refused item leaves the window's present text alone.
    if (!ds || !what) return false;
    info.Clear();
    const s_SelectionReferences& r = item.GetItemReferences();
    const Cpp_SlopeGeometry& slope = ds->SlopeGeometry();
    const std::string c = Fixed(Cpp_KlivenSettings::CoordinateDecimals());
    const bool onSlope = what->line == e_SlopeLine::Slope;
    // Slope items hold their point in ref2, crack items in ref1. A segment is held by its first
    // point and reaches the second through Next.
    const Cpp_PointXY* point = Node(onSlope ? r.ref2 : r.ref1);
    info.AddText(kInfoRoot, what->heading);
    if (!what->segment) {
        if (point) info.AddText(kInfoRoot, Coordinates(c, point->X(), point->Y(), ", "));
    } else if (point && point->Next()) {
        info.AddText(kInfoRoot, "From - " + Coordinates(c, point->X(), point->Y(), ", "));
        info.AddText(kInfoRoot,
                     "To - " + Coordinates(c, point->Next()->X(), point->Next()->Y(), ", "));
    }
    if (onSlope && what->segment) AddSegment(info, point);
    if (what->line == e_SlopeLine::CrackBottom)
        ListPoints(info, "Computed crack bottom points:", slope.GetCrackBottomLine().FirstPoint(),
                   point, what->segment, " - First point selected", " - Second point selected");
    if (what->line == e_SlopeLine::CrackWater)
        ListPoints(info,
                   "Computed crack water surface points:", slope.GetCrackWaterLine().FirstPoint(),
                   point, what->segment, " - First point selected", " - Second point selected");
    // A crack item passes null and false here, so its marks appear in the crack's list above and
    // not among the slope's points.
    ListPoints(info, "Slope coordinates", slope.GetSlopeLine().FirstPoint(),
               onSlope ? point : nullptr, onSlope && what->segment, " - First point selected",
               " - Second point selected");
    return true;
}

}  // namespace slope_items
