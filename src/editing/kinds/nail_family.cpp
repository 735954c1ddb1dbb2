// The nail family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_names.h"
#include "editing/tools/nail_geogrid_tools.h"
#include "loads/nail_data.h"
#include "model/data_set.h"

namespace nail_family {

namespace {

// The kind's name format, with the nail's number.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void NailName(const Cpp_Selection& item, std::string& text) {
    // Without a nail in ref1 the text keeps what the caller had in it. Otherwise the row's format
    // takes the nail's number: the head of nail 3 reads "Nail no. 3 head". Each nameFormat in
    // kKinds must therefore hold one integer conversion.
    if (const auto* nail = item.Ref1<const Cpp_IndividualNail>())
        selection_names::Format(text, FindSelectionKind(item.GetType())->nameFormat,
                                nail->GetNumber());
}
#pragma GCC diagnostic pop

// The bar is shown with option 2 even when ref1 is empty; only the filling in of values depends on
// a nail being there.
bool NailBar(const Cpp_Selection& item, ToolDialogBars& bars) {
    const s_SelectionReferences& r = item.GetItemReferences();
    bars.Show(BarNails, true, 2);
    if (r.ref1) bars.nails.SetFromNail(*r.ref1.Get<const Cpp_IndividualNail>());
    return true;
}

// Asks the data set's own nail list about the pointer in ref1, so the nail itself is not read
// here. Without a data set the answer is false.
bool NailTargetExists(const Cpp_Selection& item) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    return ds && selection_edit::Holds(ds->SoilNails()->GetIndividualNailList().Nails(),
                                       r.ref1.Get<const Cpp_IndividualNail>());
}

// Head, end and bar of a nail all give the same reference, since each keeps the whole nail in
// ref1.
SelectionRef NailTargetLine(const Cpp_Selection& item) { return item.GetItemReferences().ref1; }

// The whole nail goes, whichever part was selected, and the list's own result is returned. The
// item must have a data set, and repaint is left as the caller set it.
bool NailDeleteEntireLine(const Cpp_Selection& item, bool& /*repaint*/) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    return ds->SoilNails()->GetIndividualNailList().DeleteNail(item.Ref1<Cpp_IndividualNail>());
}

bool NailApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                            bool& /*clearSelection*/, bool& repaint, bool& modified) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    s_NailBarValues v;
    // The order matters: a hidden bar is not read, and the range check needs the values
    // GetNailData has just put in v. If one of the three tests fails, the nail stays as it was and
    // the result is still true.
    if (!context.Bars().IsVisible(BarNails) ||
        !context.Bars().nails.GetNailData(v.y, v.length, v.inclination, v.type, v.leftFacing,
                                          v.spacing) ||
        !NailBarValuesInRange(context.Bars().nails, v, true))
        return true;
    // Both flags are set only when the nail really changed and are not cleared otherwise, so a
    // true from the caller survives.
    if (AssignNailFromBar(*item.Ref1<Cpp_IndividualNail>(), v, ds->SlopeGeometry()))
        modified = repaint = true;
    return true;
}

bool NailChangeValue(const Cpp_Selection& item, const ToolContext& /*context*/, int /*x*/,
                     int /*y*/) {
    // The part to drag comes from the kind's row: 0 for the head, 1 for the embedded end, 2 for
    // the bar.
    StartNailDrag(item.Ref1<Cpp_IndividualNail>(), FindSelectionKind(item.GetType())->dragPart);
    return true;
}

}  // namespace

using namespace family_rows;

// The rows carry all that sets the three kinds apart; none has ops of its own. Head and end are
// moveable points with the reinforcement point menu, the bar has the nail line menu, and the
// delete key takes the entire nail for each. A changed dragPart changes what NailChangeValue
// drags.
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

// One set of defaults can serve head, end and bar because the functions find the nail in ref1 and
// take the name format and drag part from the kind's row.
constexpr s_SelectionFamily kFamily{
    .row = {.family = F::Nail},
    .defaults = {.name = NailName,
                 .bar = NailBar,
                 .targetExists = NailTargetExists,
                 .targetLine = NailTargetLine,
                 .deleteEntireLine = NailDeleteEntireLine,
                 .changeValue = NailChangeValue,
                 .applyToolBarValues = NailApplyToolBarValues},
    .kinds = kKinds,
};

}  // namespace nail_family

// Gives other files access to kFamily, which is local to this one, as a reference valid for the
// whole run.
const s_SelectionFamily& NailFamily() { return nail_family::kFamily; }
