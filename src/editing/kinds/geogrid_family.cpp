// The geogrid family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/kinds/placed_reinforcement_ops.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/tools/nail_geogrid_tools.h"
#include "loads/geogrid_data.h"
#include "model/data_set.h"

namespace geogrid_family {

namespace {

// What a geogrid differs in from the other placed reinforcement (placed_reinforcement_ops.h).
struct GeogridItem {
    using Item = Cpp_Geogrid;
    using Values = s_GeogridBarValues;
    static constexpr e_ToolBar kBar = BarGeogrids;
    static void Show(ToolDialogBars& bars, const Item& item) { bars.geogrids.SetFromGeogrid(item); }
    static bool Held(Cpp_Kliven4DataSet& ds, const Item* item) {
        return selection_edit::Holds(ds.Geogrids()->GetIndividualGeogridList().Geogrids(), item);
    }
    static bool Delete(Cpp_Kliven4DataSet& ds, Item* item) {
        return ds.Geogrids()->GetIndividualGeogridList().DeleteGeogrid(item);
    }
    static bool ReadBar(ToolDialogBars& bars, Values& v) {
        return bars.geogrids.GetGeogridData(v.y, v.length, v.type, v.leftFacing) &&
               GeogridBarLengthInRange(bars.geogrids, v);
    }
    static constexpr auto Assign = &AssignGeogridFromBar;
    static constexpr auto StartDrag = &StartGeogridDrag;
};
using Ops = PlacedReinforcementOps<GeogridItem>;

}  // namespace

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {.kind = SEL_GEOGRID_HEAD,
             .family = F::Geogrid,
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
             .nameFormat = "Geogrid no. %1d head",
             .dragPart = 0}},
    {.row = {.kind = SEL_GEOGRID_END,
             .family = F::Geogrid,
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
             .nameFormat = "Geogrid no. %1d embedded end",
             .dragPart = 1}},
    {.row = {.kind = SEL_GEOGRID_LAYER,
             .family = F::Geogrid,
             .flags = kKeep,
             .mark = M::ByFamily,
             .point = P::None,
             .position = At::Point,
             .display = V::None,
             .deleteKey = D::EntireLine,
             .dataChange = 0,
             .name = nullptr,
             .prompt = nullptr,
             .menu = Mn::GeogridLine,
             .promptEnd = Pe::Default,
             .nameFormat = "Geogrid no. %1d layer",
             .dragPart = 2}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::Geogrid},
    .defaults = {.name = Ops::Name,
                 .bar = Ops::Bar,
                 .targetExists = Ops::TargetExists,
                 .targetLine = Ops::TargetLine,
                 .deleteEntireLine = Ops::DeleteEntireLine,
                 .changeValue = Ops::ChangeValue,
                 .applyToolBarValues = Ops::ApplyToolBarValues},
    .kinds = kKinds,
};

}  // namespace geogrid_family

const s_SelectionFamily& GeogridFamily() { return geogrid_family::kFamily; }
