// The tool tip of the item under the cursor, by its kind.
#include "editing/selection/selection.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/noncircular_shear_surface.h"
#include "core/format_text.h"
#include "core/point_xy.h"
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
#include "profile/material_properties.h"
#include "profile/profile_line.h"

#include <cmath>

namespace {

using namespace selection_texts;

std::string ReinforcementIntervalTip(const Cpp_ReinforcementLine* line, const Cpp_PointXY& p,
                                     const Cpp_PointXY& q) {
    const double dx = q.X() - p.X(), dy = q.Y() - p.Y();
    const std::string description = DescriptionLine(line);
    if (dx == 0)
        return FormatText("Reinf. line no. %1d\n%s\nSegment no. %1d\nSegment is vertical",
                          static_cast<int>(LineNumber(line)), description.c_str(), p.Number());
    return FormatText(
        "Reinf. line no. %1d\n%s\nSegment no. %1d\nSlope dy/dx: %1.3f\nSlope (degrees): %1.2f",
        static_cast<int>(LineNumber(line)), description.c_str(), p.Number(), dy / dx,
        std::atan(dy / dx) * kDegreesPerRadian);
}

}  // namespace

bool Cpp_Selection::GetToolTipText(std::string& text) const {
    const SelectionTipOp tip = SelectionKindOps(type_).toolTip;
    return tip && tip(*this, text);
}

namespace selection_family {

namespace {
const Cpp_PointXY* TipPointOf(const Cpp_Selection& item) { return item.Ref2<const Cpp_PointXY>(); }
const Cpp_PointXY* TipNextOf(const Cpp_PointXY* point) { return point ? point->Next() : nullptr; }
}  // namespace

// Only a load point has a tip.
bool DistributedLoadTip(const Cpp_Selection& item, std::string& text) {
    if (item.GetType() != SEL_LOAD_POINT) return false;
    const auto* p = item.Ref1<const Cpp_DistributedLoadPoint>();
    if (!p) return false;
    text = FormatText("Dist. Load\nX: %1.3f, Y: %1.3f\nNormal stress: %1.3f\nShear stress: %1.3f",
                      p->X(), p->Y(), p->normalStress, p->shearStress);
    return true;
}

bool LineLoadTip(const Cpp_Selection& item, std::string& text) {
    const auto* load = item.Ref1<const Cpp_LineLoad>();
    if (!load) return false;
    if (load->option == 1)
        text = FormatText("Line Load\nX: %1.3f, Y: %1.3f\nHoriz: %1.3f\nVert: %1.3f", load->X(),
                          load->Y(), load->horizontal, load->vertical);
    else if (load->option == 2)  // the inclination is kept in degrees, shown in radians
        text = FormatText("Line Load\nX: %1.3f, Y: %1.3f\nForce: %1.3f\nAngle: %1.3f", load->X(),
                          load->Y(), load->resultant, load->inclination / kDegreesPerRadian);
    return true;
}

bool ReinforcementTip(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    if (item.GetType() == SEL_REINFORCEMENT_POINT) {
        const auto* p = r.ref2.Get<const Cpp_ReinforcementPoint>();
        if (!p) return false;
        text = FormatText("Reinf. point no. %1d\nLine No. %1d\nX: %1.3f, Y: %1.3f\nLong. force: "
                          "%1.2f\nTrans. force: %1.3f",
                          p->Number(), static_cast<int>(LineNumber(r.ref1)), p->X(), p->Y(),
                          p->longitudinalForce, p->transverseForce);
        return true;
    }
    const Cpp_PointXY* point = TipPointOf(item);
    const Cpp_PointXY* next = TipNextOf(point);
    if (!point || !next) return false;
    text = ReinforcementIntervalTip(r.ref1.Get<const Cpp_ReinforcementLine>(), *point, *next);
    return true;
}

}  // namespace selection_family
