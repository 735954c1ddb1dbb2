// Loading a selected item into the tool dialog bar of its kind: the bar is shown with the entry
// option of a selected point (2) or of a selected segment or whole item (3), then the item's
// values go in through the bar's setters.

#include "editing/selection/selection.h"
#include "editing/selection/selection_kinds.h"
#include "editing/tools/tool_registration.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/fixed_search_grid.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/radius_definition.h"
#include "analysis/tangent_line.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
#include "editing/input/tool.h"
#include "editing/input/view_input.h"
#include "editing/input/view_navigation.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/circle_tool.h"
#include "graphics/line.h"
#include "loads/distributed_load_data.h"
#include "loads/geogrid_data.h"
#include "loads/line_load.h"
#include "loads/nail_data.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "porepressure/vertex.h"
#include "profile/crack.h"
#include "profile/profile_line.h"

namespace {}  // namespace

s_ToolBarsOwner ProgramToolBarsOwner() {
    return {[]() -> Cpp_SelectionList* { return &GetCurrentSelection(); }, &GetViewWindow};
}

void InterpolationHeadChecked(ToolDialogBars& bars, bool head) {
    CmDialogBarInterpolationTool& bar = bars.interpolation;
    if (bar.GetEntryOption() != 2 || bar.GetInterpolationKind() != 1) return;
    const Cpp_SelectionList* list = bars.Selection();
    const Cpp_Selection* first = list ? list->GetNth(1) : nullptr;
    // The kind whose value can be a total head.
    if (!first || !SelectionKindOps(first->GetType()).headValueLabel) return;
    auto* set = first->Ref1<Cpp_InterpolationDataSet>();
    const auto* vertex = first->Ref2<const Cpp_VERTEX>();
    if (!set || set->Kind() != 1) return;
    set->SetOptionFlag(head);
    if (vertex) bar.SetValue(head ? vertex->SecondValue() : vertex->FirstValue());
    if (ViewInputHost* view = bars.View()) view->InvalidateView();
}
