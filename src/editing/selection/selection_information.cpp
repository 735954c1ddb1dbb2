/*
 * Fills the information window from a selected item, and does so only while the window is visible.
 * Showing an item clears the window, calls the information function of the item's kind and expands
 * the result. The selection list decides which item that is: its last one, if still live, and
 * otherwise the window is emptied. The text helpers turn the user's decimal settings into number
 * formats for point lists and segments.
 */
#include "editing/selection/selection_information.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_information.h"
#include "analysis/analysis_picking.h"
#include "analysis/noncircular_shear_surface.h"
#include "core/format_text.h"
#include "core/point_xy.h"
#include "core/preferences.h"
#include "editing/base/construction_items.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "graphics/line.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/data_set_information.h"
#include "platform/services.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/interpolation_drawing.h"
#include "porepressure/piezometric_drawing.h"
#include "porepressure/piezometric_line.h"
#include "porepressure/triangle.h"
#include "porepressure/vertex.h"
#include "profile/crack.h"
#include "profile/profile_line.h"
#include "profile/slope_geometry.h"

#include <cmath>
#include <string>

namespace selection_info {

using platform::InfoWindowService;
using platform::kInfoRoot;

std::string Fixed(int decimals) {
    // The doubled percent sign survives the first formatting, so 3 decimals give the format
    // "%1.3f". Settings outside 0 to 15 fall back to two decimals.
    return decimals >= 0 && decimals <= 15 ? FormatText("%%1.%df", decimals) : "%1.2f";
}
std::string Value(const std::string& format, double v) { return FormatText(format.c_str(), v); }
// With the format "%1.2f", 1.5 and 2 separated by " , " become "X: 1.50 , Y: 2.00".
std::string Coordinates(const std::string& f, double x, double y, const char* between) {
    return "X: " + Value(f, x) + between + "Y: " + Value(f, y);
}

// Every point of a line under a parent "title", the selected ones marked.
void ListPoints(InfoWindowService& info, const char* title, const Cpp_PointXY* first,
                const Cpp_PointXY* selected, bool segment, const char* firstMark,
                const char* secondMark) {
    // The setting is read at each fill, so a changed number of decimals shows the next time an
    // item is displayed.
    const std::string f = Fixed(Cpp_KlivenSettings::CoordinateDecimals());
    const platform::InfoItem parent = info.AddText(kInfoRoot, title);
    for (const Cpp_PointXY* p = first; p; p = p->Next()) {
        const char* mark = "";
        if (p == selected) mark = segment ? firstMark : " - Selected point";
        // The check of selected comes before its Next is read, as a list may have no selected
        // point. When the selected point is the last one, its Next is null and no row gets the
        // second mark.
        if (segment && selected && p == selected->Next()) mark = secondMark;
        info.AddText(parent, Coordinates(f, p->X(), p->Y(), " , ") + " " + mark);
    }
}

const Cpp_PointXY* Node(const SelectionRef& ref) { return ref.Get<const Cpp_PointXY>(); }

void AddSegment(InfoWindowService& info, const Cpp_PointXY* a) {
    // The last point of a line starts no segment, so no length and slope are added for it.
    if (!a || !a->Next()) return;
    info.AddLengthAndSlopeOfSegment(kInfoRoot, a->X(), a->Y(), a->Next()->X(), a->Next()->Y(),
                                    Fixed(Cpp_KlivenSettings::CoordinateDecimals()),
                                    Fixed(Cpp_KlivenSettings::LengthDecimals()),
                                    Fixed(Cpp_KlivenSettings::AngleDecimals()), true);
}

}  // namespace selection_info

namespace {

// The analysis candidate a record stands for.
s_AnalysisHit AnalysisHitOf(const Cpp_Selection& item) {
    const s_SelectionReferences& r = item.GetItemReferences();
    s_AnalysisHit hit;
    hit.kind = item.GetType();
    hit.point = {r.x, r.y};
    hit.number = static_cast<int>(r.number1);
    hit.index = r.index;
    // Radius definition records count their points from 1 in number3, while the hit counts from 0:
    // number3 of 3 gives index 2. The other kinds keep the record's index.
    const s_SelectionKindRow* row = FindSelectionKind(hit.kind);
    if (row && row->family == e_SelectionFamily::RadiusDefinition)
        hit.index = static_cast<int>(r.number3) - 1;
    return hit;
}

}  // namespace

bool ShowSelectionInformation(const Cpp_Selection& item) {
    platform::InfoWindowService& info = platform::Services().InfoWindow();
    // A hidden window is not filled at all; false tells the caller that nothing was shown.
    if (!info.Exists() || !info.IsVisible()) return false;
    info.Clear();
    // A kind without an information function leaves the window cleared, and the answer is still
    // true.
    if (const SelectionInfoOp fill = SelectionKindOps(item.GetType()).information) fill(item, info);
    // The window is set up with expand-all at start.
    info.ExpandOrCollapseAll();
    return true;
}

void ShowCurrentSelectionInformation(Cpp_SelectionList& list) {
    platform::InfoWindowService& info = platform::Services().InfoWindow();
    if (!info.Exists() || !info.IsVisible()) return;
    const Cpp_Selection* last = list.GetLast();
    // Liveness is asked before the item is used to look for its target. When either test fails the
    // window is cleared, so it does not go on describing something that is gone.
    if (last && list.IsLive(last) && last->TargetExists())
        ShowSelectionInformation(*last);
    else
        info.Clear();
}

// Every stage value other than 2 is treated as stage 1.
int InfoStage(const Cpp_Selection& item) { return item.GetStage() == 2 ? 2 : 1; }

namespace selection_family {

// The circle and search definitions, the slip surface, the variable crack, the radius
// definitions and the irregular tangent line.
void AnalysisInformation(const Cpp_Selection& item, platform::InfoWindowService& info) {
    // Without a data set nothing is added, and the window stays as ShowSelectionInformation
    // cleared it.
    if (Cpp_Kliven4DataSet* ds = item.GetDataSet())
        DescribeAnalysisSelection(info, ds->Analysis(), AnalysisHitOf(item));
}

}  // namespace selection_family

void ToggleInformationWindowForSelection(Cpp_SelectionList& list) {
    platform::InfoWindowService& info = platform::Services().InfoWindow();
    info.Show(!info.IsVisible());
    // Visibility is read again after Show, so the window's actual state decides. A window just
    // opened must be filled here, because the fills are skipped while it is hidden and its
    // contents may be out of date.
    if (!info.IsVisible()) return;
    const Cpp_Selection* last = list.GetLast();
    if (last && list.IsLive(last))
        ShowSelectionInformation(*last);
    else
        info.Clear();
}
