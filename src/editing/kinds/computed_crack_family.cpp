// The computed crack family: the crack bottom and the water surface in the crack as the analysis
// computes them, their segments and points. Its row, its kinds' rows and everything a selected
// item of the family does.

#include "analysis/analysis_computation_data.h"
#include "core/format_text.h"
#include "core/point_xy.h"
#include "core/selection_kind_ids.h"
#include "editing/kinds/families.h"
#include "editing/kinds/slope_items.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_page.h"
#include "model/data_set.h"
#include "platform/info_window.h"
#include "profile/crack.h"

namespace computed_crack_family {

using namespace family_rows;
using selection_page::Page;

// Supplies names, information and property pages for selected crack geometry, with ref1 as the one
// entry into the data. A segment is not stored as such: ref1 holds its first point and Next gives
// the second, so a last point starts no segment. Control comes in through the constexpr tables at
// the end, where a kind's own page function stands beside the name and information functions
// shared through the family's defaults. Nothing here changes the crack, and no state is kept
// between calls.
const Cpp_PointXY* CrackNodeOf(const Cpp_Selection& item) {
    return item.GetItemReferences().ref1.Get<const Cpp_PointXY>();
}

// The points have no fixed name: their kind's name format takes the point's number.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void Name(const Cpp_Selection& item, std::string& text) {
    const s_SelectionKindRow* row = FindSelectionKind(item.GetType());
    // The text stays as the caller passed it when the row has no name format, as with the two
    // segment kinds, whose rows carry a fixed name instead.
    if (!row || !row->nameFormat) return;
    const Cpp_PointXY* node = CrackNodeOf(item);
    // The cast matches the %1ld of the formats. An item without a point is still named, with
    // number 0, as in "Computed crack pt. 0".
    text = FormatText(row->nameFormat, node ? static_cast<long>(node->Number()) : 0L);
}
#pragma GCC diagnostic pop

void Information(const Cpp_Selection& item, platform::InfoWindowService& info) {
    // The slope's rows come before the crack's own, and the crack's are added only when the item
    // has a data set.
    slope_items::AddSlopeInformation(info, item);
    if (Cpp_Kliven4DataSet* ds = item.GetDataSet())
        ds->Analysis().GetCrack().AddInformation(info, platform::kInfoRoot, item.GetType(),
                                                 nullptr);
}

// A point of the crack bottom or of the water surface: its kind's title.
bool PointPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const std::string& c = page.F().coordinate;
    const Cpp_PointXY* p = CrackNodeOf(item);
    // The title comes from the kind's row, which lets the bottom and water points share this
    // function. It is set before the point is tested, so an item without a point still gets a
    // titled page.
    page.Title(FindSelectionKind(item.GetType())->title);
    if (!p) return true;
    page.Int("Point number:", p->Number());
    page.XY("", p->X(), p->Y(), c);
    return true;
}

bool BottomPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const std::string& c = page.F().coordinate;
    const Cpp_PointXY* p = CrackNodeOf(item);
    page.Title("Segment of Line Defining Bottom of Tension Crack");
    // The last point of the line has no successor and so bounds no segment; the page then holds
    // its title alone.
    if (!p || !p->Next()) return true;
    const int n = p->Number();
    page.XY(FormatText("First point (pt. %1d) - ", n), p->X(), p->Y(), c);
    // The second number is counted on from the first, not read from the next point: a segment
    // starting at point 3 is labelled pt. 3 and pt. 4.
    page.XY(FormatText("Second point (pt. %1d) - ", n + 1), p->Next()->X(), p->Next()->Y(), c);
    return true;
}

bool WaterSurfacePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const Cpp_PointXY* p = CrackNodeOf(item);
    page.Title("Line Segment Defining Top Surface of Water in Crack");
    // Both ends must exist before they are dereferenced; otherwise only the title is shown.
    if (p && p->Next()) page.Ends(*p, *p->Next());
    return true;
}

// The segment rows carry fixed names, while the point rows leave the name null and pass a numbered
// format and a title through WithTexts, which Name and PointPage read back.
constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_CRACK_BOTTOM, F::ComputedCrack, kKeep, M::Ref1AndRef2, P::None, At::Point,
             V::CrackBottom, D::None, 0, "Computed crack bottom", "Crack base line", Mn::None,
             Pe::Default},
     .ops = {.page = BottomPage}},
    {.row = WithTexts({SEL_CRACK_POINT, F::ComputedCrack, kMoveablePoint | kPoint | kKeep, M::Ref1,
                       P::NodeRef1, At::Origin, V::CrackBottom, D::None, 0, nullptr,
                       "Point defining base of crack", Mn::None, Pe::Default},
                      "Computed crack pt. %1ld", "Point Defining Bottom of Tension Crack"),
     .ops = {.page = PointPage}},
    {.row = {SEL_CRACK_WATER_SURFACE, F::ComputedCrack, kKeep, M::SegmentRef1, P::None, At::Point,
             V::CrackWater, D::None, 0, "Computed crack water surface", "Crack water surface",
             Mn::None, Pe::Default},
     .ops = {.page = WaterSurfacePage}},
    {.row = WithTexts({SEL_CRACK_WATER_POINT, F::ComputedCrack, kMoveablePoint | kKeep, M::Ref1,
                       P::NodeRef1, At::Point, V::CrackWater, D::None, 0, nullptr,
                       "Point defining crack water surface", Mn::None, Pe::Default},
                      "Computed crack water pt. %1ld", "Point Defining Water Surface in Crack"),
     .ops = {.page = PointPage}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::ComputedCrack},
    .defaults = {.name = Name, .information = Information},
    .kinds = kKinds,
};

}  // namespace computed_crack_family

const s_SelectionFamily& ComputedCrackFamily() { return computed_crack_family::kFamily; }
