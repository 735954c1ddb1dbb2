// The nail family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/kinds/placed_reinforcement_ops.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/tools/nail_geogrid_tools.h"
#include "loads/nail_data.h"
#include "model/data_set.h"

namespace nail_family {

namespace {

// What a nail differs in from the other placed reinforcement (placed_reinforcement_ops.h).
struct NailItem {
    using Item = Cpp_IndividualNail;
    using Values = s_NailBarValues;
    static constexpr e_ToolBar kBar = BarNails;
    static void Show(ToolDialogBars& bars, const Item& item) { bars.nails.SetFromNail(item); }
    static bool Held(Cpp_Kliven4DataSet& ds, const Item* item) {
        return selection_edit::Holds(ds.SoilNails()->GetIndividualNailList().Nails(), item);
    }
    static bool Delete(Cpp_Kliven4DataSet& ds, Item* item) {
        return ds.SoilNails()->GetIndividualNailList().DeleteNail(item);
    }
    static bool ReadBar(ToolDialogBars& bars, Values& v) {
        return bars.nails.GetNailData(v.y, v.length, v.inclination, v.type, v.leftFacing,
                                      v.spacing) &&
               NailBarValuesInRange(bars.nails, v, true);
    }
    static constexpr auto Assign = &AssignNailFromBar;
    static constexpr auto StartDrag = &StartNailDrag;
};
using Ops = PlacedReinforcementOps<NailItem>;

}  // namespace

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {.kind = SEL_NAIL_HEAD,
             .family = F::Nail,
             .flags = kMoveablePoint | kKeep,
             .mark = M::ByFamily,
             .point = P::None,
             .position = At::Point,
             .display = V::None,
             .deleteKey = D::EntireLine,
             .dataChange = 0,
             .name = nullptr,
             .prompt = nullptr,
             .menu = Mn::ReinforcementPoint,
             .promptEnd = Pe::Default,
             .nameFormat = "Nail no. %1d head",
             .dragPart = 0}},
    {.row = {.kind = SEL_NAIL_END,
             .family = F::Nail,
             .flags = kMoveablePoint | kKeep,
             .mark = M::ByFamily,
             .point = P::None,
             .position = At::Point,
             .display = V::None,
             .deleteKey = D::EntireLine,
             .dataChange = 0,
             .name = nullptr,
             .prompt = nullptr,
             .menu = Mn::ReinforcementPoint,
             .promptEnd = Pe::Default,
             .nameFormat = "Nail no. %1d embedded end",
             .dragPart = 1}},
    {.row = {.kind = SEL_NAIL_BAR,
             .family = F::Nail,
             .flags = kKeep,
             .mark = M::ByFamily,
             .point = P::None,
             .position = At::Point,
             .display = V::None,
             .deleteKey = D::EntireLine,
             .dataChange = 0,
             .name = nullptr,
             .prompt = nullptr,
             .menu = Mn::NailLine,
             .promptEnd = Pe::Default,
             .nameFormat = "Nail no. %1d bar",
             .dragPart = 2}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::Nail},
    .defaults = {.name = Ops::Name,
                 .bar = Ops::Bar,
                 .targetExists = Ops::TargetExists,
                 .targetLine = Ops::TargetLine,
                 .deleteEntireLine = Ops::DeleteEntireLine,
                 .changeValue = Ops::ChangeValue,
                 .applyToolBarValues = Ops::ApplyToolBarValues},
    .kinds = kKinds,
};

}  // namespace nail_family

const s_SelectionFamily& NailFamily() { return nail_family::kFamily; }
