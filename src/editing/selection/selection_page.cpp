// The information page of a selected item: label and value rows whose first row names the kind,
// numbers formatted with the decimals of the preferences.

#include "editing/selection/selection.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/circle.h"
#include "analysis/fixed_search_grid.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/radius_definition.h"
#include "analysis/results_display.h"
#include "analysis/slices.h"
#include "analysis/tangent_line.h"
#include "core/format_text.h"
#include "core/point_xy.h"
#include "core/preferences.h"
#include "editing/base/construction_items.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_page.h"
#include "graphics/drawing_attributes.h"
#include "graphics/line.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "porepressure/vertex.h"
#include "profile/crack.h"
#include "profile/material_properties.h"
#include "profile/profile_line.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace selection_page {

// The doubled percent sign survives this first formatting, so the result is itself a printf
// format: decimals 3 gives "%1.3f".
std::string Fixed(int decimals) { return FormatText("%%1.%df", decimals); }

// Fills f in one assignment, and only after all the settings have passed the check, so f is
// untouched when the result is false.
bool MakeFormats(s_Formats& f) {
    // The order here must follow the members of s_Formats, because f is filled by position below:
    // swapping two entries would print angles with the decimals of coordinates, for example.
    const int d[] = {
        Cpp_KlivenSettings::AngleDecimals(),      Cpp_KlivenSettings::CoordinateDecimals(),
        Cpp_KlivenSettings::UnitWeightDecimals(), Cpp_KlivenSettings::FactorOfSafetyDecimals(),
        Cpp_KlivenSettings::ForceDecimals(),      Cpp_KlivenSettings::LengthDecimals(),
        Cpp_KlivenSettings::StressDecimals()};
    // A single setting outside 0 to 15 rejects the whole set, so no page is written with only some
    // usable formats.
    for (int v : d)
        if (v < 0 || v > 15) return false;
    f = {Fixed(d[0]), Fixed(d[1]), Fixed(d[2]), Fixed(d[3]), Fixed(d[4]), Fixed(d[5]), Fixed(d[6])};
    return true;
}

std::string MaterialText(const Cpp_ProfileLine& line) {
    return line.GetMaterialNumber() < 1 ? "Not available"
                                        : FormatText("%1d", line.GetMaterialNumber());
}

// Stage row of the loads and piezometric lines.
bool StageRowS1(const Cpp_Kliven4DataSet* ds) {
    // A data set that is not multi-stage still gets the row once its second set of piezometric
    // lines has an entry. Without a data set the answer is false.
    return ds && (ds->IsMultiStage() || ds->PiezometricLines(2)->Count() > 0);
}

// The slope rows of a segment that is neither vertical nor horizontal.
double Degrees(double dx, double dy) { return std::atan(dy / dx) * kRadiansToDegrees; }

}  // namespace selection_page

// False means the formats could not be made, and the list then keeps its former rows because it is
// cleared only afterwards. An item of unknown kind still counts as success.
bool Cpp_Selection::GetInformation(Cpp_NameValueList& list) const {
    using namespace selection_page;
    s_Formats f;
    if (!MakeFormats(f)) return false;
    list.Clear();
    // Page keeps references to the list and to f rather than copies, so both must outlive it.
    Page page(list, f);
    const SelectionPageOp fill = SelectionKindOps(type_).page;
    // A kind without a page function and one whose function returns false end the same way. The
    // list is not cleared again here, so rows added before a false result stay above this title.
    if (!fill || !fill(*this, page, list)) page.Title("????? - Unknown item");
    return true;
}
