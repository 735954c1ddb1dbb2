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

const std::string& DescriptionOf(const Cpp_Line& line) {
    static const std::string none;
    return line.HasDescription() ? line.Description() : none;
}

// A selected circle centre (53) or grid corner (46): modes 1 and 3 show the bar for a selected
// centre, mode 4 for a selected grid.
bool UpdateCircleToolBar(const Cpp_AnalysisComputationData& a, int corner) {
    int mode = 0, kind = 0;
    bool irregular = false;
    double x = 0, y = 0, first = 0, second = 0;
    if (!a.IsCircular() ||
        !Cpp_CircleTool::GetCircleToolData(a, corner, mode, x, y, kind, irregular, first, second))
        return true;
    const int option = mode == 1 || mode == 3 ? 2 : mode == 4 ? 3 : 0;
    if (option == 0) return true;
    CmDialogBarCircleTool& bar = TheToolBars().circle;
    ShowToolBar(BarCircle, true, option);
    bar.SetCircleData(mode, x, y, kind, irregular, first, second);
    bar.SetEntryOption(option);
    return true;
}

// A selected radius item of an individual circle or a floating-grid search (7, 40, 52, and the
// irregular tangent's point 142 at (x, y)).
bool RadiusToolUpdateBar(const Cpp_AnalysisComputationData& a, double x, double y) {
    if (!a.IsCircular() || (a.GetMode() != 1 && a.GetMode() != 3)) return true;
    CmDialogBarRadiusTool& bar = TheToolBars().radius;
    ShowToolBar(BarRadius, true, 2);
    bar.ArrangeControls();
    const Cpp_TangentLine* tangent = a.GetTangentLine();
    const bool irregular = tangent && tangent->GetOption() == Cpp_TangentLine::kIrregular;
    switch (a.GetRadiusOption()) {
    case 0:
        bar.SetValueFields(0, false, false);
        bar.SetRadiusData(0, false, a.GetRadius(), 0);
        break;
    case 1:
        bar.SetValueFields(1, false, false);
        bar.SetRadiusData(1, false, a.GetThroughPointX(), a.GetThroughPointY());
        break;
    case 2:
        bar.SetValueFields(2, irregular, false);
        if (irregular)
            bar.SetRadiusData(2, true, x, y);
        else
            bar.SetRadiusData(2, false, tangent ? tangent->GetElevation() : 0, 0);
        break;
    default: break;
    }
    return true;
}

// A point of the tension crack (56) or of the water in it (58), or either as a whole (57, 59).
bool UpdateCrackToolBar(const Cpp_Crack& crack, bool crackList, const Cpp_CrackPoint* point) {
    CmDialogBarCrackTool& bar = TheToolBars().crack;
    const int option = crackList ? crack.GetCrackOption() : crack.GetWaterOption();
    const bool constant = option == 1 || option == 2;
    // The radios first: the entry option of a selected point enables the kind for a constant
    // crack only.
    bar.variable_ = constant ? 0 : 1;
    bar.UpdateData(false);
    ShowToolBar(BarCrack, true, point ? 2 : 3);
    bar.SetCrackOrWaterMode(crackList);
    const double value =
        constant ? (crackList ? crack.GetCrackConstant() : crack.GetWaterConstant()) : 0.0;
    bar.SetCrackData(crackList, option == 1 || option == 3, constant, value,
                     crack.GetUnitWeightOfWater());
    if (point) bar.SetXAndValue(point->X(), point->Value());
    return true;
}

}  // namespace

void InterpolationHeadChecked(bool head) {
    CmDialogBarInterpolationTool& bar = TheToolBars().interpolation;
    if (bar.GetEntryOption() != 2 || bar.GetInterpolationKind() != 1) return;
    const Cpp_Selection* first = GetCurrentSelection().GetNth(1);
    if (!first || first->GetType() != SEL_PRESSURE_POINT) return;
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

bool ConstructionPointBar(const Cpp_Selection& item) {
    ToolDialogBars& bars = TheToolBars();
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* point = r.ref2.Get<const Cpp_PointXY>();
    ShowToolBar(BarConstruction, true, 3);
    if (point) bars.construction.SetPoint(point->X(), point->Y());
    return true;
}

bool ConstructionSegmentBar(const Cpp_Selection& /*item*/) {
    ToolDialogBars& bars = TheToolBars();
    ShowToolBar(BarConstruction, true, 4);
    bars.construction.SetPoint(0, 0);
    return true;
}

bool ConstructionCircleBar(const Cpp_Selection& item) {
    ToolDialogBars& bars = TheToolBars();
    const s_SelectionReferences& r = item.GetItemReferences();
    ShowToolBar(BarConstruction, true, 2);
    if (r.ref2)
        bars.construction.SetFromConstructionCircle(*r.ref2.Get<const Cpp_ConstructionCircle>());
    return true;
}

bool ProfileLineBar(const Cpp_Selection& item) {
    ToolDialogBars& bars = TheToolBars();
    const s_SelectionReferences& r = item.GetItemReferences();
    const int kind = item.GetType();
    const auto* point = r.ref2.Get<const Cpp_PointXY>();
    const bool isPoint = kind == SEL_PROFILE_POINT;
    ShowToolBar(BarProfile, true, isPoint ? 2 : 3);
    if (const auto* profile = r.ref1.Get<const Cpp_ProfileLine>())
        bars.profile.SetLineData(profile->GetNumber(), profile->GetMaterialNumber(),
                                 DescriptionOf(*profile));
    bars.profile.SetPoint(isPoint && point ? point->X() : 0, isPoint && point ? point->Y() : 0);
    return true;
}

bool PiezometricLineBar(const Cpp_Selection& item) {
    ToolDialogBars& bars = TheToolBars();
    const s_SelectionReferences& r = item.GetItemReferences();
    const int kind = item.GetType();
    const auto* point = r.ref2.Get<const Cpp_PointXY>();
    const bool isPoint = kind == SEL_PIEZOMETRIC_POINT;
    ShowToolBar(BarPiezometric, true, isPoint ? 2 : 3);
    if (const auto* water = r.ref1.Get<const Cpp_PiezometricLine>())
        bars.piezometric.SetLineData(water->GetNumber(), water->UnitWeight(),
                                     DescriptionOf(*water));
    bars.piezometric.SetPoint(isPoint && point ? point->X() : 0, isPoint && point ? point->Y() : 0);
    return true;
}

bool SlopePointBar(const Cpp_Selection& item) {
    ToolDialogBars& bars = TheToolBars();
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* point = r.ref2.Get<const Cpp_PointXY>();
    ShowToolBar(BarSlope, true, 2);
    if (point) bars.slope.SetPoint(point->X(), point->Y());
    return true;
}

bool SlopeSegmentBar(const Cpp_Selection& /*item*/) {
    ShowToolBar(BarSlope, true, 3);
    return true;
}

bool InterpolationPointBar(const Cpp_Selection& item) {
    ToolDialogBars& bars = TheToolBars();
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* set = r.ref1.Get<const Cpp_InterpolationDataSet>();
    const auto* vertex = r.ref2.Get<const Cpp_VERTEX>();
    if (!set) return true;
    // The kind first, so that the bar labels its value for it.
    const bool head = set->Kind() == 1 && set->GetOptionFlag();
    bars.interpolation.SetInterpolationKind(set->Kind(), head);
    ShowToolBar(BarInterpolation, true, 2);
    if (vertex)
        bars.interpolation.SetPointData(set->NumberOf(*vertex), vertex->X(), vertex->Y(),
                                        set->Material(),
                                        head ? vertex->SecondValue() : vertex->FirstValue());
    return true;
}

bool InterpolationNodeBar(const Cpp_Selection& /*item*/) { return false; }

bool NoncircularPointBar(const Cpp_Selection& item) {
    ToolDialogBars& bars = TheToolBars();
    const s_SelectionReferences& r = item.GetItemReferences();
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* analysis = ds ? ds->AnalysisComputationData() : nullptr;
    ShowToolBar(BarNoncircular, true, 2);
    const auto* p = r.ref2.Get<const Cpp_NoncircularShearSurfacePoint>();
    if (p && analysis)
        bars.noncircular.SetPointData(analysis->GetMode(), p->X(), p->Y(), p->IsMoveable(),
                                      p->IsShiftDirectionComputed(), p->GetShiftAngleDegrees());
    return true;
}

bool SlipSurfaceSegmentBar(const Cpp_Selection& /*item*/) {
    ShowToolBar(BarNoncircular, true, 3);
    return true;
}

bool VariableCrackBar(const Cpp_Selection& item) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const int kind = item.GetType();
    Cpp_AnalysisComputationData* analysis = ds ? ds->AnalysisComputationData() : nullptr;
    if (!analysis) return true;
    const bool crackList = kind == SEL_VARIABLE_CRACK_POINT || kind == SEL_VARIABLE_CRACK_SEGMENT;
    const bool isPoint = kind == SEL_VARIABLE_CRACK_POINT || kind == SEL_VARIABLE_WATER_POINT;
    return UpdateCrackToolBar(analysis->GetCrack(), crackList,
                              isPoint ? r.ref1.Get<const Cpp_CrackPoint>() : nullptr);
}

bool RadiusDefinitionBar(const Cpp_Selection& item) {
    ToolDialogBars& bars = TheToolBars();
    const s_SelectionReferences& r = item.GetItemReferences();
    const int kind = item.GetType();
    const auto* definition = r.ref2.Get<const Cpp_RadiusDefinition>();
    if (!definition) return true;
    ShowToolBar(BarRadius, true, 2);
    s_tagTypePointXY at{};
    const auto& points = definition->GetTangentLine()->Points();
    if (r.number3 >= 1 && r.number3 <= static_cast<long>(points.size()))
        at = points[static_cast<std::size_t>(r.number3 - 1)];
    bars.radius.SetFromRadiusDefinition(static_cast<int>(r.number1), *definition, at,
                                        kind == SEL_DEFINITION_TANGENT_SEGMENT);
    return true;
}

bool RadiusToolBar(const Cpp_Selection& item) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* analysis = ds ? ds->AnalysisComputationData() : nullptr;
    return analysis ? RadiusToolUpdateBar(*analysis, r.x, r.y) : true;
}

bool GridCornerBar(const Cpp_Selection& item) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* analysis = ds ? ds->AnalysisComputationData() : nullptr;
    return analysis ? UpdateCircleToolBar(*analysis, static_cast<int>(r.number1) - 1) : true;
}

bool CircleCentreBar(const Cpp_Selection& item) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* analysis = ds ? ds->AnalysisComputationData() : nullptr;
    return analysis ? UpdateCircleToolBar(*analysis, 0) : true;
}

}  // namespace selection_family
