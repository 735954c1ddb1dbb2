// The status-line prompt of a selected item (select mode), by its kind.
#include "editing/selection/selection.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/radius_definition.h"
#include "analysis/tangent_line.h"
#include "core/format_text.h"
#include "core/point_xy.h"
#include "core/preferences.h"
#include "core/text_formats.h"
#include "editing/base/construction_items.h"
#include "editing/selection/selection_family_ops.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_texts.h"
#include "graphics/line.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "profile/profile_line.h"

#include <cmath>
#include <cstdlib>

namespace selection_texts {

long LineNumber(const Cpp_Line* line) { return line ? line->GetNumber() : 0; }

long LineNumber(const SelectionRef& line) { return LineNumber(line.Get<const Cpp_Line>()); }

long NodeNumber(const SelectionRef& node) {
    const auto* point = node.Get<const Cpp_PointXY>();
    return point ? point->Number() : 0;
}

std::string Fixed(double value, int decimals) {
    return Cpp_Strings::FormatFixed(value, decimals, false);
}

std::string DescriptionLine(const Cpp_ListItem* item) {
    std::string text;
    if (item) item->DescriptionPrefix(text, 40);
    return text;
}

bool SecondStageShown(const Cpp_Selection& item) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!ds) return false;
    if (ds->IsMultiStage()) return true;
    const s_SelectionKindRow* row = FindSelectionKind(item.GetType());
    if (row && row->family == e_SelectionFamily::DistributedLoad)
        return ds->DistributedLoads(2)->Count() > 0;
    return ds->PiezometricLines(2)->HasLines();
}

std::string Coordinate(double value) {
    return Fixed(value, Cpp_KlivenSettings::CoordinateDecimals());
}

int AnalysisMode(const Cpp_Selection& item) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    return ds ? ds->Analysis().GetMode() : 0;
}

}  // namespace selection_texts

namespace {

using namespace selection_texts;

}  // namespace

bool Cpp_Selection::GetPromptText(std::string& text) const {
    const s_SelectionKindRow* row = FindSelectionKind(type_);
    const SelectionTextOp prompt = SelectionKindOps(type_).prompt;
    if (row && row->prompt)
        text = row->prompt;
    else if (prompt)
        prompt(*this, text);
    else
        text = "Unrecognized selection";

    if (row && (row->flags & selection_flags::kStageSuffix) && SecondStageShown(*this))
        text += FormatText(" - (Stage %1d)", stage_);
    return true;
}

namespace selection_family {

// ref1 is the load point (the interval's first).
void DistributedLoadPrompt(const Cpp_Selection& item, std::string& text) {
    const int kind = item.GetType();
    const auto* p = item.Ref1<const Cpp_DistributedLoadPoint>();
    const Cpp_DistributedLoadPoint* q = p ? p->NextPoint() : nullptr;
    if (kind == SEL_LOAD_POINT && p)
        text =
            FormatText("Distributed Load Point - X: %1.2f, Y: %1.2f, Normal: %1.2f, Shear: %1.2f",
                       p->X(), p->Y(), p->normalStress, p->shearStress);
    else if (kind == SEL_LOAD_SEGMENT && p && q)
        text = FormatText("Distributed Load Interval - 1st Pt. X: %1.2f, Y: %1.2f;  2nd Pt. "
                          "X: %1.2f, Y: %1.2f",
                          p->X(), p->Y(), q->X(), q->Y());
    else if (kind == SEL_NORMAL_LOAD_INTERVAL && p && q)
        text = FormatText("Distributed Load Interval - 1st Pt. Normal Stress: %1.2f, 2nd Pt. "
                          "Normal Stress: %1.2f",
                          p->normalStress, q->normalStress);
    else if (kind == SEL_SHEAR_LOAD_INTERVAL && p && q)
        text = FormatText("Distributed Load Interval - 1st Pt. Shear Stress: %1.2f, 2nd Pt. "
                          "Shear Stress: %1.2f",
                          p->shearStress, q->shearStress);
}

void LineLoadPrompt(const Cpp_Selection& item, std::string& text) {
    const auto* load = item.Ref1<const Cpp_LineLoad>();
    if (!load) return;
    if (load->option == 1)
        text = FormatText("Line Load - X: %1.2f, Y: %1.2f, F(Horiz.): %1.2f, F(Vert.): %1.2f",
                          load->X(), load->Y(), load->horizontal, load->vertical);
    else if (load->option == 2)
        text = FormatText("Line Load - X: %1.2f, Y: %1.2f, Resultant: %1.2f, Inclination: "
                          "%1.2f (degs.)",
                          load->X(), load->Y(), load->resultant, load->inclination);
}

// ref1 the line, ref2 the point (the interval's first).
void ReinforcementPrompt(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const int kind = item.GetType();
    if (kind == SEL_REINFORCEMENT_POINT) {
        if (const auto* p = r.ref2.Get<const Cpp_ReinforcementPoint>())
            text = FormatText("Reinforcement Point %1ld, Line %1ld - X: %1.2f, Y: %1.2f, "
                              "F(Long): %1.2e, F(Trans): %1.2e",
                              static_cast<long>(p->Number()), LineNumber(r.ref1), p->X(), p->Y(),
                              p->longitudinalForce, p->transverseForce);
        return;
    }
    if (kind == SEL_REINFORCEMENT_INTERVAL) {
        if (const auto* line = r.ref1.Get<const Cpp_ReinforcementLine>())
            text = FormatText("Reinforcement Line %1ld - Max. rotation (degs.): %1.2f, Option: %1d",
                              LineNumber(line), line->GetAngle(), line->GetForceOption());
        return;
    }
    const auto* p = r.ref2.Get<const Cpp_ReinforcementPoint>();
    const Cpp_ReinforcementPoint* q = p ? p->NextPoint() : nullptr;
    if (!p || !q) return;
    text = kind == SEL_LONGITUDINAL_FORCE
               ? FormatText("Reinforcement Line %1ld - Long. Force (1st Pt.): %1.2f, Long. "
                            "Force (2nd Pt.): %1.2f",
                            LineNumber(r.ref1), p->longitudinalForce, q->longitudinalForce)
               : FormatText("Reinforcement Line %1ld - Trans. Force (1st Pt.): %1.2f, Trans. "
                            "Force (2nd Pt.): %1.2f",
                            LineNumber(r.ref1), p->transverseForce, q->transverseForce);
}

void MaterialTablePrompt(const Cpp_Selection& item, std::string& text) {
    text = FormatText(item.GetType() == SEL_TABLE_LINES
                          ? "Selected Material Property Table LINES for Stage: %d"
                          : "Selected Material Property Table TEXT for Stage: %d",
                      item.GetStage());
}

}  // namespace selection_family
