#include "editing/tools/interpolation_value_edit.h"

#include "core/dialog_slot.h"
#include "core/unit_words.h"
#include "editing/input/selection_refresh.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/interpolation_tool.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/vertex.h"

#include <string>

using selection_edit::InterpolationSetOf;
using selection_edit::InterpolationVertexHeld;

bool EditSelectedValues(Cpp_SelectionList& list, ToolDialogBars& bars,
                        const s_EditValuePlacement& placement) {
    const Cpp_Selection* first = list.GetNth(1);
    if (!first || !list.IsLive(first)) return false;
    // The kind's row names the value; a kind with a head label holds pore pressures, with the
    // total head as the vertex's second value.
    const s_SelectionKindOps& ops = SelectionKindOps(first->GetType());
    if (!ops.valueLabel) return false;
    Cpp_InterpolationDataSet* set = InterpolationSetOf(*first);
    if (!set || !InterpolationVertexHeld(*first)) return false;
    auto* vertex = first->Ref2<Cpp_VERTEX>();
    const bool head = ops.headValueLabel != nullptr && set->GetOptionFlag();
    const double shown = InterpolationTool::ShownValue(*set, *vertex);
    double value = shown;
    // The value's unit, where it has one: a head is a length, pressures and strengths are
    // stresses, unit weights unit weights; the coefficient and the ratio have none.
    std::string label = head ? ops.headValueLabel : ops.valueLabel;
    if (head)
        label = WithUnit(label, Quantity::Length);
    else if (set->Kind() == 1 || set->Kind() == 3)
        label = WithUnit(label, Quantity::Stress);
    else if (set->Kind() == 6)
        label = WithUnit(label, Quantity::UnitWeight);
    if (!LineEditingDialogsSlot().Get().EditValue(label, placement, value)) return false;
    // OK on the value as it was shown is no edit: a head is not turned into a pressure again.
    if (value == shown) return false;
    if (!InterpolationTool::StoreShownValue(*first->GetDataSet(), *set, *vertex, value))
        return false;
    // The bar, the summary and the information window show the new value: Enter in the bar
    // afterwards must not put the old one back.
    RefreshSelectedItem(*first, bars);
    return true;
}

bool ToggleHeadsOfSelection(Cpp_SelectionList& list, ToolDialogBars& bars) {
    const Cpp_Selection* first = list.GetNth(1);
    if (!first || !list.IsLive(first)) return false;
    Cpp_InterpolationDataSet* set = InterpolationSetOf(*first);
    if (!set || set->Kind() != 1) return false;
    set->ToggleOptionFlag();
    // The bar's value box and its label follow: heads or pressures.
    RefreshSelectedItem(*first, bars);
    return true;
}

void RedrawInterpolationDisplay(const ToolContext& context, bool showValues) {
    const InterpolationTool& tool = context.Tool<InterpolationTool>();
    Cpp_Kliven4DataSet& dataSet = context.DataSetMade();
    if (tool.ShowPointValues(dataSet) != showValues) tool.ToggleShowPointValues(dataSet);
}
