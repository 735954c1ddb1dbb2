#include "dialogs/bar_unit_words.h"

#include "core/unit_words.h"
#include "editing/bars/circle_bars.h"
#include "editing/bars/interpolation_bar.h"
#include "editing/bars/line_entry_bars.h"
#include "editing/bars/load_bars.h"
#include "editing/bars/nail_geogrid_bars.h"
#include "editing/bars/noncircular_crack_bars.h"

#include <initializer_list>

namespace dialogs {

namespace {

bool In(int id, std::initializer_list<int> ids) {
    for (int each : ids)
        if (id == each) return true;
    return false;
}

std::string Length() { return UnitName(Quantity::Length); }

}  // namespace

std::optional<std::string> BarUnitWord(const CmDialogBar& bar, int id) {
    if (dynamic_cast<const CmDialogBarDistributedLoad*>(&bar)) {
        using B = CmDialogBarDistributedLoad;
        if (id == B::IdX || id == B::IdY) return Length();
        if (id == B::IdNormal || id == B::IdShear) return UnitName(Quantity::Stress);
    } else if (const auto* line = dynamic_cast<const CmDialogBarLineLoadTool*>(&bar)) {
        using B = CmDialogBarLineLoadTool;
        if (id == B::IdX || id == B::IdY) return Length();
        if (id == B::IdFirst) return UnitName(Quantity::ForcePerLength);
        // By magnitude and inclination the second value is an angle.
        if (id == B::IdSecond)
            return line->form_ == 1 ? std::string("degrees") : UnitName(Quantity::ForcePerLength);
    } else if (dynamic_cast<const CmDialogBarProfileTool*>(&bar)) {
        using B = CmDialogBarProfileTool;
        if (id == B::IdX || id == B::IdY) return Length();
    } else if (dynamic_cast<const CmDialogBarPiezometricTool*>(&bar)) {
        using B = CmDialogBarPiezometricTool;
        if (id == B::IdX || id == B::IdY) return Length();
        if (id == B::IdUnitWeight) return UnitName(Quantity::UnitWeight);
    } else if (const auto* points = dynamic_cast<const CmDialogBarInterpolationTool*>(&bar)) {
        using B = CmDialogBarInterpolationTool;
        if (id == B::IdX || id == B::IdY) return Length();
        // The value's word follows the kind of point (and "Head"); a ratio has none, but the
        // field keeps its place for the word of the next kind.
        if (id == B::IdValue) {
            switch (points->kind_) {
            case 1: return UnitName(points->head_ ? Quantity::Length : Quantity::Stress);
            case 3: return UnitName(Quantity::Stress);
            default: return std::string();
            }
        }
    } else if (dynamic_cast<const CmDialogBarReinforcementTool*>(&bar)) {
        using B = CmDialogBarReinforcementTool;
        if (id == B::IdX || id == B::IdY) return Length();
        if (id == B::IdLongForce || id == B::IdTransForce)
            return UnitName(Quantity::ForcePerLength);
    } else if (dynamic_cast<const CmDialogBarSlopeTool*>(&bar)) {
        using B = CmDialogBarSlopeTool;
        if (id == B::IdX || id == B::IdY) return Length();
    } else if (dynamic_cast<const CmDialogBarConstructionTool*>(&bar)) {
        // A construction circle's radius, fixed point and tangents are all lengths.
        using B = CmDialogBarConstructionTool;
        if (In(id, {B::IdX, B::IdY, B::IdFirst, B::IdSecond})) return Length();
    } else if (dynamic_cast<const CmDialogBarCircleTool*>(&bar)) {
        // The centre, and the radius, fixed point or tangent elevation that defines the radius.
        using B = CmDialogBarCircleTool;
        if (In(id, {B::IdX, B::IdY, B::IdFirst, B::IdSecond})) return Length();
    } else if (dynamic_cast<const CmDialogBarRadiusTool*>(&bar)) {
        using B = CmDialogBarRadiusTool;
        if (id == B::IdFirst || id == B::IdSecond) return Length();
    } else if (dynamic_cast<const CmDialogBarNoncircularTool*>(&bar)) {
        using B = CmDialogBarNoncircularTool;
        if (id == B::IdX || id == B::IdY) return Length();
        if (id == B::IdAngle) return std::string("degrees");
    } else if (dynamic_cast<const CmDialogBarCrackTool*>(&bar)) {
        // A depth or an elevation: a length either way; the water's unit weight.
        using B = CmDialogBarCrackTool;
        if (id == B::IdValue || id == B::IdX) return Length();
        if (id == B::IdUnitWeight) return UnitName(Quantity::UnitWeight);
    } else if (dynamic_cast<const CmDialogBarNailsTool*>(&bar)) {
        // The inclination's label names its degrees.
        using B = CmDialogBarNailsTool;
        if (In(id, {B::IdY, B::IdLength, B::IdSpacing})) return Length();
    } else if (dynamic_cast<const CmDialogBarGeogridsTool*>(&bar)) {
        using B = CmDialogBarGeogridsTool;
        if (id == B::IdY || id == B::IdLength) return Length();
    }
    return std::nullopt;
}

}  // namespace dialogs
