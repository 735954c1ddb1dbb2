// The geogrid family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_names.h"
#include "editing/tools/nail_geogrid_tools.h"
#include "loads/geogrid_data.h"
#include "model/data_set.h"

namespace geogrid_family {

namespace {

// The kind's name format, with the geogrid's number.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void GeogridName(const Cpp_Selection& item, std::string& text) {
    // Without a geogrid the text stays as the caller passed it. The format comes from the
    // registered table, so the kind must be registered first; geogrid 3 selected by its head reads
    // "Geogrid no. 3 head".
    if (const auto* grid = item.Ref1<const Cpp_Geogrid>())
        selection_names::Format(text, FindSelectionKind(item.GetType())->nameFormat,
                                grid->GetNumber());
}
#pragma GCC diagnostic pop

// The bar is shown even when the item refers to no geogrid; its fields are then not filled from
// one. The answer is true either way.
bool GeogridBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    const s_SelectionReferences& r = item.GetItemReferences();
    bars.Show(BarGeogrids, true, 2);
    if (r.ref1) bars.geogrids.SetFromGeogrid(*r.ref1.Get<const Cpp_Geogrid>());
    return true;
}

// Asks the data set's own list whether it still holds the geogrid, rather than relying on the
// reference being set. An item without a data set has no target.
bool GeogridTargetExists(const Cpp_Selection& item) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    return ds && selection_edit::Holds(ds->Geogrids()->GetIndividualGeogridList().Geogrids(),
                                       r.ref1.Get<const Cpp_Geogrid>());
}

// Hands back the reference as stored; whether the geogrid still exists is for GeogridTargetExists
// to tell.
SelectionRef GeogridTargetLine(const Cpp_Selection& item) { return item.GetItemReferences().ref1; }

// The data set is used without a test, so the item must have one. The result is the list's own
// answer to the deletion, and repaint is left as it was.
bool GeogridDeleteEntireLine(const Cpp_Selection& item, bool& /*repaint*/) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    return ds->Geogrids()->GetIndividualGeogridList().DeleteGeogrid(item.Ref1<Cpp_Geogrid>());
}

// Returns true on every path, so the result does not tell whether anything changed; modified and
// repaint do.
bool GeogridApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                               bool& /*clearSelection*/, bool& repaint, bool& modified) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    s_GeogridBarValues v;
    // The order matters: the fields are read only from a visible bar, and the range test needs the
    // values that GetGeogridData has just put into v. If any of the three fails, the geogrid keeps
    // its values.
    if (!context.Bars().IsVisible(BarGeogrids) ||
        !context.Bars().geogrids.GetGeogridData(v.y, v.length, v.type, v.leftFacing) ||
        !GeogridBarLengthInRange(context.Bars().geogrids, v))
        return true;
    // The flags are only ever raised here; when the assignment reports no change they keep what
    // the caller put in them.
    if (AssignGeogridFromBar(*item.Ref1<Cpp_Geogrid>(), v, ds->SlopeGeometry()))
        modified = repaint = true;
    return true;
}

// Only starts the drag. The row's dragPart says which part was taken hold of: 0 for the head, 1
// for the embedded end, 2 for the whole layer. The position passed in is not used.
bool GeogridChangeValue(const Cpp_Selection& item, const ToolContext& /*context*/, int /*x*/,
                        int /*y*/) {
    StartGeogridDrag(item.Ref1<Cpp_Geogrid>(), FindSelectionKind(item.GetType())->dragPart);
    return true;
}

}  // namespace

using namespace family_rows;

// No kind here has operations of its own, so all three run on the family's defaults and differ by
// row data alone: name format, menu, drag part, and kMoveablePoint, which the layer lacks. The
// fixed name is null because GeogridName builds the text from nameFormat. The delete key is
// EntireLine for each, so an end is not deleted apart from its geogrid.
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

// Operations not named here, such as prompt, page and nudge, stay null for every geogrid kind
// after the merge, since no kind supplies them either.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::Geogrid},
    .defaults = {.name = GeogridName,
                 .bar = GeogridBar,
                 .targetExists = GeogridTargetExists,
                 .targetLine = GeogridTargetLine,
                 .deleteEntireLine = GeogridDeleteEntireLine,
                 .changeValue = GeogridChangeValue,
                 .applyToolBarValues = GeogridApplyToolBarValues},
    .kinds = kKinds,
};

}  // namespace geogrid_family

// The family is a constant with static storage, so the address SelectionFamilies keeps remains
// valid.
const s_SelectionFamily& GeogridFamily() { return geogrid_family::kFamily; }
