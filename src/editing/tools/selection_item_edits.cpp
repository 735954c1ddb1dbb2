// Moving a selected item to a point, nudging it with the arrow keys, giving it the values typed
// into its tool bar and turning the wheel over it.

#include "editing/tools/selection_item_edits.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/fixed_search_grid.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/radius_definition.h"
#include "analysis/tangent_line.h"
#include "core/dialog_slot.h"
#include "core/message_boxes.h"
#include "core/summary_window.h"
#include "core/units.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
#include "editing/base/display_bounds.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_family_ops.h"
#include "editing/selection/selection_kinds.h"
#include "editing/tools/circle_tool.h"
#include "editing/tools/crack_tool.h"
#include "editing/tools/distributed_load_tool.h"
#include "editing/tools/interpolation_tool.h"
#include "editing/tools/line_load_tool.h"
#include "editing/tools/nail_geogrid_tools.h"
#include "editing/tools/radius_tool.h"
#include "editing/tools/reinforcement_tool.h"
#include "editing/tools/search_grid_tool.h"
#include "graphics/graphics.h"
#include "loads/distributed_load_data.h"
#include "loads/geogrid_data.h"
#include "loads/line_load.h"
#include "loads/nail_data.h"
#include "loads/reinforcement_line.h"
#include "model/circle_end_points.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/derived_data.h"
#include "platform/services.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "porepressure/vertex.h"
#include "profile/crack.h"
#include "profile/profile_line.h"
#include "profile/slope_geometry.h"

#include <cstdint>
#include <cstdio>

using namespace selection_edit;

namespace selection_edit {

bool MoveInterpolationPoint(const Cpp_Selection& item, double x, double y) {
    Cpp_InterpolationDataSet* set = InterpolationSetOf(item);
    if (!set || !InterpolationVertexHeld(item)) return false;
    // Not onto another point.
    auto* vertex = item.Ref2<Cpp_VERTEX>();
    if (set->HasOtherVertexAt(x, y, vertex)) return false;
    // The vertex keeps its triangles, unless one turns over (the user is asked then).
    return Cpp_InterpolationTool::MovePoint(*set, vertex, x, y);
}

bool MoveLoadPoint(const Cpp_Selection& item, double x, double y) {
    auto* point = item.Ref1<Cpp_DistributedLoadPoint>();
    if (LoadPointIndex(item) < 0) return false;
    point->SetValues(x, y, point->normalStress, point->shearStress);
    return true;
}

bool MoveLineLoad(const Cpp_Selection& item, double x, double y) {
    Cpp_LineLoad* load = LineLoadOf(item);
    if (!load) return false;
    load->Set(x, y);
    return true;
}

// The crack point to (x, value); the crack bottom (crack list) or the water levels follow.
// True when the derived line changed.
bool MoveCrackPoint(const Cpp_Selection& item, double x, double value) {
    Cpp_CrackPoint* point = CrackPointOf(item);
    if (!point || !item.GetDataSet()) return false;
    point->SetXY(x, value);
    if (item.GetType() == SEL_VARIABLE_CRACK_POINT)
        return ComputeCrackBottom(*item.GetDataSet(), nullptr);
    return ComputeCrackWaterLevels(*item.GetDataSet());
}

// Line points, noncircular and tangent-line points.
bool MoveLinePoint(const Cpp_Selection& item, double x, double y) {
    if (Cpp_PointXY* point = PointOf(item)) {
        point->Set(x, y);
        return true;
    }
    int index = 0;
    if (Cpp_NoncircularShearSurface* surface = NoncircularOf(item, index)) {
        surface->Points()[static_cast<size_t>(index)].SetXY(x, y);
        return true;
    }
    if (Cpp_TangentLine* line = TangentLineOf(item, index)) {
        line->Points()[static_cast<size_t>(index)] = {x, y};
        return true;
    }
    return false;
}

void RecomputeCircle(Cpp_Kliven4DataSet* ds) {
    if (ds) UpdateCircleEndPoints(*ds);
}

void SetCentre(Cpp_Kliven4DataSet& ds, double x, double y) {
    Cpp_AnalysisComputationData& a = *ds.AnalysisComputationData();
    if (a.GetMode() == 3)
        a.SetStartCenter(x, y);
    else
        a.SetCircleCenter(x, y);
    RecomputeCircle(&ds);
}

void ShowDuplicateNumber(const char* family, int number) {
    char text[160];
    std::snprintf(text, sizeof text, "%s line number %d is already assigned to another %s line.",
                  family, number,
                  family[0] == 'P' && family[1] == 'r' ? "profile"
                  : family[0] == 'P'                   ? "piezometric"
                                                       : "reinforcement");
    ShowErrorMessage("Error", text);
}

// Another line of the list has the number.
bool NumberTakenByOther(const Cpp_LineList& list, const Cpp_Line* line, int number) {
    const Cpp_Line* found = list.FindLine(number);
    return found && found != line;
}

}  // namespace selection_edit

namespace {

std::string DescriptionOf(const Cpp_Line& line) {
    return line.HasDescription() ? line.Description() : std::string();
}

// The line data typed in a profile or piezometric bar (number, the family's value, description)
// go to the line; a number another line of the list has is refused with its message and the
// bar shows the line's own data again (false). Nothing typed: true, nothing changed.
template <class Value, class Bar, class Line, class Get, class Set>
bool ApplyLineData(Bar* bar, const Cpp_LineList& list, Line* line, const char* family, Get get,
                   Set set, bool& modified) {
    int number = 0;
    Value value{};
    std::string description;
    if (!bar || !bar->GetLineData(number, value, description)) return true;
    // A segment gets the same check as a point: two lines never share a number.
    if (NumberTakenByOther(list, line, number)) {
        ShowDuplicateNumber(family, number);
        bar->SetLineData(line->GetNumber(), get(*line), DescriptionOf(*line));
        return false;
    }
    modified = modified || number != line->GetNumber() || value != get(*line) ||
               description != DescriptionOf(*line);
    line->SetNumber(number);
    set(*line, value);
    line->SetDescription(description);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

bool Cpp_Selection::MoveToXY(double x, double y, bool keepMarked) const {
    (void)keepMarked;  // the view draws the selection marks again with the item
    Cpp_Graphics::ExtendDataRange(x, y);
    if (!TargetExists()) return false;
    if (const auto op = SelectionKindOps(type_).moveToXY) return op(*this, x, y);
    return false;
}

namespace selection_family {

bool ConstructionLineMoveToXY(const Cpp_Selection& item, double x, double y) {
    return MoveLinePoint(item, x, y);
}

bool SlipSurfaceMoveToXY(const Cpp_Selection& item, double x, double y) {
    return MoveLinePoint(item, x, y);
}

bool PiezometricLineMoveToXY(const Cpp_Selection& item, double x, double y) {
    return MoveLinePoint(item, x, y);
}

bool ProfileLineMoveToXY(const Cpp_Selection& item, double x, double y) {
    return MoveLinePoint(item, x, y);
}

bool RadiusDefinitionMoveToXY(const Cpp_Selection& item, double x, double y) {
    return MoveLinePoint(item, x, y);
}

bool SlopeLineMoveToXY(const Cpp_Selection& item, double x, double y) {
    return MoveLinePoint(item, x, y);
}

bool IrregularTangentMoveToXY(const Cpp_Selection& item, double x, double y) {
    return MoveLinePoint(item, x, y);
}

bool InterpolationMoveToXY(const Cpp_Selection& item, double x, double y) {
    return MoveInterpolationPoint(item, x, y);
}

bool VariableCrackMoveToXY(const Cpp_Selection& item, double x, double y) {
    MoveCrackPoint(item, x, y);
    return true;
}

}  // namespace selection_family

void Cpp_Selection::SetPointXY(double x, double y) const {
    if (const auto op = SelectionKindOps(type_).setPointXY) return op(*this, x, y);
}

namespace selection_family {

void ConstructionLineSetPointXY(const Cpp_Selection& item, double x, double y) {
    if (Cpp_PointXY* point = PointOf(item)) point->Set(x, y);
}

void PiezometricLineSetPointXY(const Cpp_Selection& item, double x, double y) {
    if (Cpp_PointXY* point = PointOf(item)) point->Set(x, y);
}

void ProfileLineSetPointXY(const Cpp_Selection& item, double x, double y) {
    if (Cpp_PointXY* point = PointOf(item)) point->Set(x, y);
}

}  // namespace selection_family

bool Cpp_Selection::Nudge(double dx, double dy, bool& repaint) {
    repaint = false;
    if (!TargetExists()) return false;
    const s_tagTypePointXY at = GetItemPosition();
    s_tagTypePointXY to{at.x + dx, at.y + dy};
    const SelectionNudgeOp nudge = SelectionKindOps(type_).nudge;
    if (!nudge) return false;
    // A family answers at once, or leaves the item moved to "to".
    if (const std::optional<bool> done = nudge(*this, dx, dy, repaint, to)) return *done;
    Cpp_Graphics::ExtendDataRange(to.x, to.y);
    UpdateToolBars();
    return true;
}

namespace selection_family {

std::optional<bool> LinePointNudge(Cpp_Selection& item, double dx, double dy, bool& /*repaint*/,
                                   s_tagTypePointXY& to) {
    int index = 0;
    if (Cpp_TangentLine* line = TangentLineOf(item, index)) {
        const s_tagTypePointXY p = line->Points()[static_cast<size_t>(index)];
        to = {p.x + dx, p.y + dy};
        item.EditItemReferences().x = to.x;
        item.EditItemReferences().y = to.y;
    }
    MoveLinePoint(item, to.x, to.y);
    return std::nullopt;
}

std::optional<bool> DefinitionRadiusNudge(Cpp_Selection& item, double /*dx*/, double dy,
                                          bool& repaint, s_tagTypePointXY& /*to*/) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* a = ds ? ds->AnalysisComputationData() : nullptr;
    Cpp_RadiusDefinition* definition = RadiusDefinitionOf(item);
    const Cpp_FixedSearchGrid& grid = a->GetFixedSearchGrid();
    if (!definition || grid.Compare()) return true;
    definition->SetGivenRadius(definition->GetGivenRadius() - dy);
    repaint = true;
    item.UpdateToolBars();
    return true;
}

std::optional<bool> DefinitionFixedPointNudge(Cpp_Selection& item, double dx, double dy,
                                              bool& repaint, s_tagTypePointXY& to) {
    Cpp_RadiusDefinition* definition = RadiusDefinitionOf(item);
    if (!definition) return true;
    const s_tagTypePointXY p = definition->GetFixedPoint();
    to = {p.x + dx, p.y + dy};
    definition->SetFixedPoint(to.x, to.y);
    repaint = true;
    return std::nullopt;
}

std::optional<bool> DefinitionHorizontalTangentNudge(Cpp_Selection& item, double /*dx*/, double dy,
                                                     bool& repaint, s_tagTypePointXY& /*to*/) {
    Cpp_RadiusDefinition* definition = RadiusDefinitionOf(item);
    if (!definition) return true;
    Cpp_TangentLine* line = definition->GetTangentLine();
    line->SetElevation(line->GetElevation() + dy);
    repaint = true;
    item.UpdateToolBars();
    return true;
}

std::optional<bool> SlopeLineNudge(Cpp_Selection& item, double /*dx*/, double /*dy*/, bool& repaint,
                                   s_tagTypePointXY& to) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    MoveLinePoint(item, to.x, to.y);
    ds->SlopeGeometry().SetEnteredFlag(true);
    ComputeCrackBottom(*ds, nullptr);
    ComputeCrackWaterLevels(*ds);
    repaint = true;
    return std::nullopt;
}

std::optional<bool> InterpolationNudge(Cpp_Selection& item, double /*dx*/, double /*dy*/,
                                       bool& /*repaint*/, s_tagTypePointXY& to) {
    if (!MoveInterpolationPoint(item, to.x, to.y)) return true;
    return std::nullopt;
}

std::optional<bool> VariableCrackNudge(Cpp_Selection& item, double /*dx*/, double /*dy*/,
                                       bool& repaint, s_tagTypePointXY& to) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    MoveCrackPoint(item, to.x, to.y);
    ds->SlopeGeometry().SetEnteredFlag(true);
    ComputeCrackWaterLevels(*ds);
    repaint = true;
    return std::nullopt;
}

std::optional<bool> FixedPointNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                    s_tagTypePointXY& to) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* a = ds ? ds->AnalysisComputationData() : nullptr;
    to = {item.GetItemReferences().x + dx, item.GetItemReferences().y + dy};
    a->SetThroughPoint(to.x, to.y);
    item.EditItemReferences().x = to.x;
    item.EditItemReferences().y = to.y;
    repaint = true;
    return std::nullopt;
}

std::optional<bool> CircleCentreNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                      s_tagTypePointXY& to) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    to = {item.GetItemReferences().x + dx, item.GetItemReferences().y + dy};
    SetCentre(*ds, to.x, to.y);
    item.EditItemReferences().x = to.x;
    item.EditItemReferences().y = to.y;
    repaint = true;
    return std::nullopt;
}

std::optional<bool> GridCornerNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                    s_tagTypePointXY& to) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* a = ds ? ds->AnalysisComputationData() : nullptr;
    Cpp_FixedSearchGrid& grid = a->GetFixedSearchGrid();
    const int corner = static_cast<int>(item.GetItemReferences().number1);
    const s_tagTypePointXY c = grid.Corner(corner);
    to = {c.x + dx, c.y + dy};
    grid.SetCorner(corner, to.x, to.y);
    item.EditItemReferences().x = to.x;
    item.EditItemReferences().y = to.y;
    repaint = true;
    return std::nullopt;
}

std::optional<bool> SearchGridNudge(Cpp_Selection& item, double dx, double dy, bool& repaint,
                                    s_tagTypePointXY& /*to*/) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    Cpp_AnalysisComputationData* a = ds ? ds->AnalysisComputationData() : nullptr;
    if (a->GetMode() != 4) return true;
    Cpp_FixedSearchGrid& grid = a->GetFixedSearchGrid();
    for (int i = 1; i <= 4; ++i) {
        const s_tagTypePointXY c = grid.Corner(i);
        grid.SetCorner(i, c.x + dx, c.y + dy);
    }
    repaint = true;
    return true;
}

}  // namespace selection_family

// ---------------------------------------------------------------------------------------------

void Cpp_Selection::ApplyToolBarValues(bool& clearSelection, bool& repaint, bool& modified) {
    clearSelection = repaint = modified = false;
    if (!TargetExists()) return;
    const SelectionApplyToolBarValuesOp apply = SelectionKindOps(type_).applyToolBarValues;
    // A family answers whether the item took the bar's values (false: nothing more to do).
    if (!apply || !apply(*this, clearSelection, repaint, modified)) return;
    if (modified) UpdateToolBars();
    Cpp_NameValueList page;
    if (GetInformation(page)) UpdateSummaryWindow(*this);
}

namespace selection_family {

bool ProfileLineApplyToolBarValues(Cpp_Selection& item, bool& /*clearSelection*/, bool& repaint,
                                   bool& modified) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    double x = 0, y = 0;
    CmDialogBarProfileTool* bar = ActiveProfileBar();
    if (!ApplyLineData<int>(
            bar, ds->ProfileLines(), LineOf<Cpp_ProfileLine>(item), "Profile",
            [](const Cpp_ProfileLine& l) { return l.GetMaterialNumber(); },
            [](Cpp_ProfileLine& l, int material) { l.SetMaterialNumber(material); }, modified))
        return false;
    if (item.GetType() == SEL_PROFILE_POINT && bar && bar->GetPoint(x, y) &&
        item.MoveToXY(x, y, true))
        modified = true;
    repaint = modified;
    return true;
}

bool PiezometricLineApplyToolBarValues(Cpp_Selection& item, bool& /*clearSelection*/, bool& repaint,
                                       bool& modified) {
    double x = 0, y = 0;
    CmDialogBarPiezometricTool* bar = ActivePiezometricBar();
    if (!ApplyLineData<double>(
            bar, *LineListOf(item), LineOf<Cpp_PiezometricLine>(item), "Piezometric",
            [](const Cpp_PiezometricLine& l) { return l.UnitWeight(); },
            [](Cpp_PiezometricLine& l, double weight) { l.SetUnitWeightOfWater(weight); },
            modified))
        return false;
    if (item.GetType() == SEL_PIEZOMETRIC_POINT && bar && bar->GetPoint(x, y) &&
        item.MoveToXY(x, y, true))
        modified = true;
    repaint = modified;
    return true;
}

bool ConstructionLineApplyToolBarValues(Cpp_Selection& item, bool& /*clearSelection*/,
                                        bool& repaint, bool& modified) {
    ToolDialogBars& bars = TheToolBars();
    double x = 0, y = 0;
    if (bars.construction.GetPoint(x, y) && item.MoveToXY(x, y, true)) modified = repaint = true;
    return true;
}

bool SlopeLineApplyToolBarValues(Cpp_Selection& item, bool& /*clearSelection*/, bool& repaint,
                                 bool& modified) {
    double x = 0, y = 0;
    if (CmDialogBarSlopeTool* bar = ActiveSlopeBar())
        if (bar->GetPoint(x, y) && item.MoveToXY(x, y, true)) modified = repaint = true;
    return true;
}

bool SlipSurfaceApplyToolBarValues(Cpp_Selection& item, bool& /*clearSelection*/, bool& repaint,
                                   bool& modified) {
    double x = 0, y = 0;
    // The point and its shift data (fixity, angle) as the bar shows them.
    double angle = 0;
    bool moveable = true, computed = true;
    int index = 0;
    CmDialogBarNoncircularTool* bar = ActiveNoncircularBar();
    if (!bar || !bar->GetPointData(x, y, moveable, computed, angle)) return true;
    if (!item.MoveToXY(x, y, true)) return true;
    if (Cpp_NoncircularShearSurface* surface = NoncircularOf(item, index))
        surface->Points()[static_cast<size_t>(index)].SetShiftAngle(angle, moveable, computed);
    modified = repaint = true;
    return true;
}

bool InterpolationApplyToolBarValues(Cpp_Selection& item, bool& /*clearSelection*/, bool& repaint,
                                     bool& modified) {
    // The point moves to the bar's X and Y first, then takes its value (a total head in head
    // mode). A field left as the bar showed it is no change: Enter on an unchanged bar changes
    // nothing, and the point stays selected.
    Cpp_InterpolationDataSet* set = InterpolationSetOf(item);
    if (!set || !InterpolationVertexHeld(item)) return true;
    auto* vertex = item.Ref2<Cpp_VERTEX>();
    int number = 0, material = 0;
    double x = 0, y = 0, value = 0;
    if (!TheToolBars().interpolation.GetPointData(number, x, y, material, value)) return true;
    if (!BarShowsValue(x, vertex->X()) || !BarShowsValue(y, vertex->Y())) {
        // Not onto another point; No to the question about turned triangles keeps it.
        if (!MoveInterpolationPoint(item, x, y) || vertex->X() != x || vertex->Y() != y)
            return true;
        modified = true;
    }
    if (!BarShowsValue(value, Cpp_InterpolationTool::ShownValue(*set, *vertex))) {
        Cpp_InterpolationTool::StoreShownValue(*set, *vertex, value);
        modified = true;
    }
    repaint = modified;
    return true;
}

bool VariableCrackApplyToolBarValues(Cpp_Selection& item, bool& /*clearSelection*/, bool& repaint,
                                     bool& modified) {
    ToolDialogBars& bars = TheToolBars();
    double x = 0;
    double value = 0;
    if (!bars.crack.GetPoint(x, value)) return true;
    MoveCrackPoint(item, x, value);
    modified = repaint = true;
    return true;
}

bool ConstructionCircleApplyToolBarValues(Cpp_Selection& item, bool& /*clearSelection*/,
                                          bool& repaint, bool& modified) {
    if (DefineSelectedConstructionCircle(*item.Ref2<Cpp_ConstructionCircle>()))
        modified = repaint = true;
    return true;
}

bool GridCornerApplyToolBarValues(Cpp_Selection& item, bool& /*clearSelection*/, bool& repaint,
                                  bool& modified) {
    ToolDialogBars& bars = TheToolBars();
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    double x = 0, y = 0;
    const int corner = item.GetType() == SEL_GRID_CORNER
                           ? static_cast<int>(item.GetItemReferences().number1) - 1
                           : 0;
    if (!Cpp_CircleTool::SetGridCornerFromBar(*ds->AnalysisComputationData(), true, corner))
        return true;
    if (bars.circle.GetCenter(x, y)) {
        item.EditItemReferences().x = x;
        item.EditItemReferences().y = y;
    }
    if (item.GetType() == SEL_CIRCLE_CENTRE) RecomputeCircle(ds);
    modified = repaint = true;
    return true;
}

// The radius bar's values: the radius rule of the circles, or one tangent line's values (the
// tangent line of the selected tangent point).
bool RadiusBarApplyToolBarValues(Cpp_Selection& item, bool& /*clearSelection*/, bool& repaint,
                                 bool& modified) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    int index = -1;
    if (item.GetType() == SEL_TANGENT_POINT) TangentLineOf(item, index);
    if (!Cpp_RadiusTool::RadiusToolApplyBarValues(*ds->AnalysisComputationData(), index))
        return true;
    RecomputeCircle(ds);
    modified = repaint = true;
    return true;
}

bool RadiusDefinitionApplyToolBarValues(Cpp_Selection& item, bool& /*clearSelection*/,
                                        bool& repaint, bool& modified) {
    int index = -1;
    if (item.GetType() == SEL_DEFINITION_TANGENT_POINT) TangentLineOf(item, index);
    if (Cpp_RadiusTool::AssignDefinitionFromBar(*RadiusDefinitionOf(item), index))
        modified = repaint = true;
    return true;
}

}  // namespace selection_family

// ---------------------------------------------------------------------------------------------

bool Cpp_Selection::WheelEdit(int delta, bool control, bool& repaint) {
    repaint = false;
    if (!TargetExists()) return false;
    if (const auto op = SelectionKindOps(type_).wheelEdit)
        return op(*this, delta, control, repaint);
    return false;
}

namespace selection_family {

bool VariableCrackWheelEdit(const Cpp_Selection& item, int delta, bool /*control*/, bool& repaint) {
    // The crack tool's wheel step: below 1 the delta subtracts it.
    Cpp_CrackPoint* point = CrackPointOf(item);
    const double step = Cpp_CrackTool::WheelStep();
    const double value = point->Value() + (delta < 1 ? -step : step);
    if (!MoveCrackPoint(item, point->X(), value)) return false;
    UpdateDisplayBoundsFromGeometry();
    repaint = true;
    item.UpdateToolBars();
    return true;
}

bool InterpolationWheelEdit(const Cpp_Selection& item, int delta, bool /*control*/, bool& repaint) {
    // The interpolation tools' step: 10 for a pressure (1 for a head in head mode).
    Cpp_InterpolationDataSet* set = InterpolationSetOf(item);
    if (!set || !InterpolationVertexHeld(item)) return false;
    auto* vertex = item.Ref2<Cpp_VERTEX>();
    if (!Cpp_InterpolationTool::WheelChangeValue(*set, vertex, delta)) return false;
    repaint = true;
    return true;
}

}  // namespace selection_family

// ---------------------------------------------------------------------------------------------

bool Cpp_Selection::ChangeValue(int x, int y) const {
    if (!TargetExists()) return true;
    if (StartLineDrag(x, y)) return true;
    if (const auto op = SelectionKindOps(type_).changeValue) return op(*this, x, y);
    return true;
}

namespace selection_family {

bool GridCornerChangeValue(const Cpp_Selection& item, int x, int y) {
    if (!item.GetDataSet() || item.GetDataSet()->AnalysisMode() != 4) return true;
    Cpp_FixedSearchGridTool::MovePointTool(
        item.GetDataSet()->AnalysisComputationData()->GetFixedSearchGrid(), x, y,
        static_cast<int>(item.GetItemReferences().number1));
    return true;
}

bool CircleCentreChangeValue(const Cpp_Selection& item, int x, int y) {
    if (!item.GetDataSet() ||
        (item.GetDataSet()->AnalysisMode() != 1 && item.GetDataSet()->AnalysisMode() != 3))
        return true;
    Cpp_CircleTool::StartCenterChange(*item.GetDataSet()->AnalysisComputationData(), x, y);
    return true;
}

bool PrescribedRadiusChangeValue(const Cpp_Selection& item, int x, int y) {
    // The circle's radius rule by its option: the radius tip, the fixed point or the
    // horizontal tangent line follows the cursor about the circle's initial centre.
    {
        // Only a circle with an initial centre has a radius rule of its own to drag.
        if (!item.GetDataSet()) return true;
        const Cpp_AnalysisComputationData& a = *item.GetDataSet()->AnalysisComputationData();
        const int mode = a.GetMode();
        if (a.IsCircular() && (mode == Cpp_AnalysisComputationData::kIndividual ||
                               mode == Cpp_AnalysisComputationData::kSearchType1 ||
                               mode == Cpp_AnalysisComputationData::kSearch6))
            Cpp_CircleTool::StartRadiusRuleDrag(a, x, y);
        return true;
    }
}

bool RadiusDefinitionChangeValue(const Cpp_Selection& item, int x, int y) {
    const s_tagTypePointXY centre = item.GetDataSet()->AnalysisComputationData()->CurrentCenter();
    Cpp_RubberBandCircle::StartChange(RadiusDefinitionOf(item), centre.x, centre.y, x, y);
    return true;
}

}  // namespace selection_family
