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
#include "editing/selection/selection_family_ops.h"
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

std::string Fixed(int decimals) { return FormatText("%%1.%df", decimals); }

bool MakeFormats(s_Formats& f) {
    const int d[] = {
        Cpp_KlivenSettings::AngleDecimals(),      Cpp_KlivenSettings::CoordinateDecimals(),
        Cpp_KlivenSettings::UnitWeightDecimals(), Cpp_KlivenSettings::FactorOfSafetyDecimals(),
        Cpp_KlivenSettings::ForceDecimals(),      Cpp_KlivenSettings::LengthDecimals(),
        Cpp_KlivenSettings::StressDecimals()};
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
    return ds && (ds->IsMultiStage() || ds->PiezometricLines(2)->Count() > 0);
}

// The slope rows of a segment that is neither vertical nor horizontal.
double Degrees(double dx, double dy) { return std::atan(dy / dx) * kRadiansToDegrees; }

}  // namespace selection_page

using namespace selection_page;

namespace selection_family {

bool DistributedLoadPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const int kind = item.GetType();
    const s_Formats& f = page.F();
    const auto* load = item.Ref1<const Cpp_DistributedLoadPoint>();
    page.Title(kind == SEL_LOAD_POINT     ? "Distributed Load Point"
               : kind == SEL_LOAD_SEGMENT ? "Distributed Load Interval"
               : kind == SEL_NORMAL_LOAD_INTERVAL
                   ? "Distributed Load Interval - Normal Stress Distribution"
                   : "Distributed Load Interval - Shear Stress Distribution");
    if (StageRowS1(item.GetDataSet())) page.Int("Data are for stage:", item.GetStage());
    if (!load) return true;
    if (kind == SEL_LOAD_POINT) {
        page.XY("", load->X(), load->Y(), f.coordinate);
        page.Value("Normal stress:", f.stress, load->normalStress);
        page.Value("Shear stress:", f.stress, load->shearStress);
        return true;
    }
    const Cpp_DistributedLoadPoint* second = load->NextPoint();
    for (const auto& [prefix, p] :
         {std::pair{"First point - ", load}, std::pair{"Second point - ", second}}) {
        if (!p) break;
        page.XY(prefix, p->X(), p->Y(), f.coordinate);
        page.Value(std::string(prefix) + "Normal stress:", f.stress, p->normalStress);
        page.Value(std::string(prefix) + "Shear stress:", f.stress, p->shearStress);
    }
    return true;
}

bool LineLoadPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const std::string& c = page.F().coordinate;
    const auto* load = item.Ref1<const Cpp_LineLoad>();
    if (!load || (load->option != 1 && load->option != 2)) return true;
    page.Title("Line Load");
    const bool components = load->option == 1;
    page.Text("Method of Definition:", components ? "By horizontal and vertical components"
                                                  : "By magnitude and inclination (direction)");
    page.XY("", load->X(), load->Y(), c);
    if (components) {
        page.Value("Horizontal component:", c, load->horizontal);
        page.Value("Vertical component:", c, load->vertical);
    }
    page.Value("Magnitude (resultant):", c, load->resultant);
    page.Value("Inclination from horizontal (degrees):", c, load->inclination);
    if (!components) {
        page.Value("Horizontal component:", c, load->horizontal);
        page.Value("Vertical component:", c, load->vertical);
    }
    return true;
}

bool ReinforcementPage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const int kind = item.GetType();
    const s_Formats& f = page.F();
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* line = r.ref1.Get<const Cpp_ReinforcementLine>();
    const auto* point = r.ref2.Get<const Cpp_ReinforcementPoint>();
    page.Title(kind == SEL_REINFORCEMENT_POINT      ? "Point on Reinforcement Line"
               : kind == SEL_REINFORCEMENT_INTERVAL ? "Reinforcement Line Segment"
               : kind == SEL_LONGITUDINAL_FORCE
                   ? "Reinforcement Line Segment - Longitudinal Force Distribution"
                   : "Reinforcement Line Segment - TRansverse Force Distribution");
    if (!line) return true;
    page.Int("Line number:", line->GetNumber());
    if (kind == SEL_REINFORCEMENT_POINT && point) page.Int("Point number:", point->Number());
    if (line->GetForceOption() == Cpp_ReinforcementLine::ForcesOnSidesAndBase)
        page.Text("Method of force application:", "To interslice boundaries and slip surface");
    else if (line->GetForceOption() == Cpp_ReinforcementLine::ForcesOnBaseOnly)
        page.Text("Method of force application:", "To slip surface only");
    page.Value("Maximum  rotation of reinforcement (degrees):", f.angle, line->GetAngle());
    if (!point) return true;
    if (kind == SEL_REINFORCEMENT_POINT) {
        page.XY("", point->X(), point->Y(), f.coordinate);
        page.Value("Longitudinal force:", f.force, point->longitudinalForce);
        page.Value("Transverse force:", f.force, point->transverseForce);
        return true;
    }
    const Cpp_ReinforcementPoint* second = point->NextPoint();
    for (const auto& [prefix, p] :
         {std::pair{"First point - ", point}, std::pair{"Second point - ", second}}) {
        if (!p) break;
        page.XY(prefix, p->X(), p->Y(), f.coordinate);
        page.Value(std::string(prefix) + "Longitudinal force:", f.force, p->longitudinalForce);
        page.Value(std::string(prefix) + "Transverse force:", f.force, p->transverseForce);
    }
    return true;
}

bool MaterialTablePage(const Cpp_Selection& item, Page& page, Cpp_NameValueList&) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const int stage = item.GetStage();
    const bool multi = ds && ds->IsMultiStage();
    if (item.GetType() == SEL_TABLE_LINES) {
        page.Title(multi ? FormatText("Grid Line in Material Property Table for Stage %1d", stage)
                         : "Grid Line in Material Property Table");
        page.Text("NOTE:", "Used to set line weight and color");
    } else {
        page.Title(multi ? FormatText("Table of Material Properties for Stage %1d", stage)
                         : "Material Property Table");
        page.Text("NOTE:", "Used to set font information");
    }
    return true;
}

// Kind 110 has an empty page; the others none.
bool UnnamedPage(const Cpp_Selection& item, Page&, Cpp_NameValueList&) {
    return item.GetType() == SEL_RESULTS_ITEM;
}

}  // namespace selection_family

bool Cpp_Selection::GetInformation(Cpp_NameValueList& list) const {
    s_Formats f;
    if (!MakeFormats(f)) return false;
    list.Clear();
    Page page(list, f);
    const SelectionPageOp fill = SelectionKindOps(type_).page;
    if (!fill || !fill(*this, page, list)) page.Title("????? - Unknown item");
    return true;
}
