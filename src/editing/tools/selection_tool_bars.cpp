// Loading a selected item into the tool dialog bar of its kind: the bar is shown with the entry
// option of a selected point (2) or of a selected segment or whole item (3), then the item's
// values go in through the bar's setters.

#include "editing/selection/selection.h"
#include "editing/selection/selection_family_ops.h"
#include "editing/selection/selection_kinds.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/fixed_search_grid.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/radius_definition.h"
#include "analysis/tangent_line.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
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

namespace {

}  // namespace

void InterpolationHeadChecked(bool head) {
    CmDialogBarInterpolationTool& bar = TheToolBars().interpolation;
    if (bar.GetEntryOption() != 2 || bar.GetInterpolationKind() != 1) return;
    const Cpp_Selection* first = GetCurrentSelection().GetNth(1);
    // The kind whose value can be a total head.
    if (!first || !SelectionKindOps(first->GetType()).headValueLabel) return;
    auto* set = first->Ref1<Cpp_InterpolationDataSet>();
    const auto* vertex = first->Ref2<const Cpp_VERTEX>();
    if (!set || set->Kind() != 1) return;
    set->SetOptionFlag(head);
    if (vertex) bar.SetValue(head ? vertex->SecondValue() : vertex->FirstValue());
    if (ViewInputHost* view = GetViewWindow()) view->InvalidateView();
}

bool Cpp_Selection::UpdateToolBars() const {
    if (const SelectionBarOp bar = SelectionKindOps(type_).bar) return bar(*this);
    HideCurrentToolBar();
    return false;
}

namespace selection_family {

bool LoadPointBar(const Cpp_Selection& item) {
    ToolDialogBars& bars = TheToolBars();
    const s_SelectionReferences& r = item.GetItemReferences();
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    ShowToolBar(BarDistributedLoad, true, 2);
    if (const auto* load = r.ref1.Get<const Cpp_DistributedLoadPoint>())
        bars.distributedLoad.SetLoadData(load->X(), load->Y(), load->normalStress,
                                         load->shearStress);
    if (ds)
        if (const Cpp_DistributedLoadData* loads = ds->DistributedLoads(item.GetStage()))
            bars.distributedLoad.EnableForPiezometricLine(loads->UsesPiezometricLine(),
                                                          loads->PiezometricLineNumber());
    return true;
}

bool LoadSegmentBar(const Cpp_Selection& /*item*/) {
    ToolDialogBars& bars = TheToolBars();
    ShowToolBar(BarDistributedLoad, true, 3);
    bars.distributedLoad.SetLoadData(0, 0, 0, 0);
    return true;
}

bool LineLoadBar(const Cpp_Selection& item) {
    ToolDialogBars& bars = TheToolBars();
    const s_SelectionReferences& r = item.GetItemReferences();
    ShowToolBar(BarLineLoad, true, 2);
    if (r.ref1) bars.lineLoad.SetFromLineLoad(*r.ref1.Get<const Cpp_LineLoad>());
    return true;
}

bool GeogridBar(const Cpp_Selection& item) {
    ToolDialogBars& bars = TheToolBars();
    const s_SelectionReferences& r = item.GetItemReferences();
    ShowToolBar(BarGeogrids, true, 2);
    if (r.ref1) bars.geogrids.SetFromGeogrid(*r.ref1.Get<const Cpp_Geogrid>());
    return true;
}

bool NailBar(const Cpp_Selection& item) {
    ToolDialogBars& bars = TheToolBars();
    const s_SelectionReferences& r = item.GetItemReferences();
    ShowToolBar(BarNails, true, 2);
    if (r.ref1) bars.nails.SetFromNail(*r.ref1.Get<const Cpp_IndividualNail>());
    return true;
}

bool ReinforcementBar(const Cpp_Selection& item) {
    ToolDialogBars& bars = TheToolBars();
    const s_SelectionReferences& r = item.GetItemReferences();
    const int kind = item.GetType();
    const auto* line = r.ref1.Get<const Cpp_Line>();
    const bool isPoint = kind == SEL_REINFORCEMENT_POINT;
    ShowToolBar(BarReinforcement, true, isPoint ? 2 : 3);
    if (line) bars.reinforcement.SetLineNumber(line->GetNumber());
    const auto* p = isPoint ? r.ref2.Get<const Cpp_ReinforcementPoint>() : nullptr;
    if (p)
        bars.reinforcement.SetPointData(p->X(), p->Y(), p->longitudinalForce, p->transverseForce);
    else
        bars.reinforcement.SetPointData(0, 0, 0, 0);
    return true;
}

}  // namespace selection_family
