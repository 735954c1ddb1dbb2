// The live entity a selected item's record refers to, found again in the model.

#include "editing/selection/selection_edit_support.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/radius_definition.h"
#include "analysis/tangent_line.h"
#include "core/selection_kind_ids.h"
#include "editing/base/construction_items.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_kinds.h"
#include "graphics/line.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "profile/crack.h"
#include "profile/profile_line.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace selection_edit {

Cpp_LineList* LineListOf(const Cpp_Selection& item) {
    // The kind's family chooses the list. Construction lines share one list outside the data sets,
    // so they need no data set; the other families answer null without one.
    const s_SelectionKindRow* row = FindSelectionKind(item.GetType());
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!row) return nullptr;
    // The list of the line a line item refers to; the piezometric labels also name their list.
    const bool lineItem = row->flags & selection_flags::kLineRef;
    switch (row->family) {
    case e_SelectionFamily::ConstructionLine: return &GetConstructionLineList();
    case e_SelectionFamily::ProfileLine: return lineItem && ds ? &ds->ProfileLines() : nullptr;
    case e_SelectionFamily::PiezometricLine:
        // A stage other than 1 or 2 gives null here, whereas InterpolationOf reads it as stage 1.
        return ds && (item.GetStage() == 1 || item.GetStage() == 2)
                   ? ds->PiezometricLines(item.GetStage())
                   : nullptr;
    case e_SelectionFamily::Reinforcement:
        return lineItem && ds ? ds->ReinforcementLines() : nullptr;
    default: return nullptr;
    }
}

// Reads the line straight from the record for kinds flagged kLineRef and searches no list, unlike
// the lookups below that walk the model. A result therefore says what the record holds, not that
// the line is still in its list.
Cpp_Line* LineOf(const Cpp_Selection& item) {
    return SelectionKindHas(item.GetType(), selection_flags::kLineRef) ? item.Ref1<Cpp_Line>()
                                                                       : nullptr;
}

Cpp_PointXY* PointOf(const Cpp_Selection& item) {
    // The second reference counts as a point only when the first one gave a line, so kinds that
    // use it for something else answer null.
    return LineOf(item) ? item.Ref2<Cpp_PointXY>() : nullptr;
}

Cpp_InterpolationData* InterpolationOf(const Cpp_Selection& item) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const int stage = item.GetStage() == 2 ? 2 : 1;
    return ds ? ds->InterpolationData(stage) : nullptr;
}

// Finds the recorded set again among those of the item's stage. The loop compares addresses only,
// so a set that has left the data set, or belongs to the other stage, gives null.
Cpp_InterpolationDataSet* InterpolationSetOf(const Cpp_Selection& item) {
    auto* set = item.IsInterpolationItem();
    Cpp_InterpolationData* data = InterpolationOf(item);
    if (!set || !data) return nullptr;
    for (const auto& s : data->DataSets())
        if (s.get() == set) return set;
    return nullptr;
}

bool InterpolationVertexHeld(const Cpp_Selection& item) {
    Cpp_InterpolationDataSet* set = InterpolationSetOf(item);
    const auto* vertex = item.Ref2<const Cpp_VERTEX>();
    if (!set || !vertex) return false;
    // A kept count of 0 never takes the shortcut and always leads to the search. With 5 kept and 5
    // now, the vertex is known to be held; with 5 kept and 6 now, something has been removed since
    // and the vertices are walked.
    const std::uint64_t kept = item.GetItemReferences().removals;
    if (kept != 0 && kept == set->GetVertexList().RemovalCount()) return true;
    // The recorded vertex is compared by address and not followed, so the walk also works for a
    // vertex that no longer exists.
    for (const Cpp_VERTEX* v = set->GetVertexList().First(); v; v = v->Next())
        if (v == vertex) return true;
    return false;
}

Cpp_DistributedLoadData* DistributedLoadsOf(const Cpp_Selection& item) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!ds || (item.GetStage() != 1 && item.GetStage() != 2)) return nullptr;
    return ds->DistributedLoads(item.GetStage());
}

// Counts from 0 along the list until the recorded node turns up, so the third point gives 2. The
// answer is -1 when the stage has no loads or the node is not in the list.
int LoadPointIndex(const Cpp_Selection& item) {
    Cpp_DistributedLoadData* loads = DistributedLoadsOf(item);
    if (!loads) return -1;
    int i = 0;
    for (auto* p = loads->GetFirstListItem(); p; p = p->NextPoint(), ++i)
        if (p == item.GetItemReferences().ref1) return i;
    return -1;
}

Cpp_LineLoadList* LineLoadsOf(const Cpp_Selection& item) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!ds || (item.GetStage() != 1 && item.GetStage() != 2)) return nullptr;
    return ds->LineLoads(item.GetStage());
}

Cpp_LineLoad* LineLoadOf(const Cpp_Selection& item) {
    Cpp_LineLoadList* loads = LineLoadsOf(item);
    if (!loads) return nullptr;
    // Only a load still owned by the stage's list can match, and the pointer returned is the
    // list's own.
    for (const auto& l : loads->Loads())
        if (l.get() == item.GetItemReferences().ref1) return l.get();
    return nullptr;
}

Cpp_CrackPointList* CrackListOf(const Cpp_Selection& item) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const s_SelectionKindRow* row = FindSelectionKind(item.GetType());
    if (!ds || !row || row->family != e_SelectionFamily::VariableCrack) return nullptr;
    Cpp_Crack& crack = ds->AnalysisComputationData()->GetCrack();
    // The kCrackBottom flag tells the two lists apart; a variable crack kind without it means the
    // water points.
    return row->flags & selection_flags::kCrackBottom ? &crack.CrackPointList()
                                                      : &crack.WaterPointList();
}

Cpp_CrackPoint* CrackPointOf(const Cpp_Selection& item) {
    Cpp_CrackPointList* list = CrackListOf(item);
    if (!list) return nullptr;
    // Searches just the list that the item's kind names, so a bottom point is not looked for among
    // the water points.
    for (Cpp_CrackPoint* p = list->Head(); p; p = p->Next())
        if (p == item.GetItemReferences().ref1) return p;
    return nullptr;
}

Cpp_RadiusDefinition* RadiusDefinitionOf(const Cpp_Selection& item) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!ds) return nullptr;
    Cpp_RadiusDefinitionList& list = ds->AnalysisComputationData()->GetRadiusDefinitionList();
    // GetNth counts from 1, hence the inclusive upper bound. The definition is matched against the
    // second reference, not the first as for loads and crack points.
    for (int n = 1; n <= list.GetCount(); ++n)
        if (list.GetNth(n) == item.GetItemReferences().ref2) return list.GetNth(n);
    return nullptr;
}

// The same search as RadiusDefinitionOf, answering the position from 1 up; 0 can therefore stand
// for not found, where the indexes counted from 0 need -1.
int RadiusDefinitionNumber(const Cpp_Selection& item) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!ds) return 0;
    Cpp_RadiusDefinitionList& list = ds->AnalysisComputationData()->GetRadiusDefinitionList();
    for (int n = 1; n <= list.GetCount(); ++n)
        if (list.GetNth(n) == item.GetItemReferences().ref2) return n;
    return 0;
}

Cpp_NoncircularShearSurface* NoncircularOf(const Cpp_Selection& item, int& index) {
    Cpp_Kliven4DataSet* ds = item.GetDataSet();
    if (!ds) return nullptr;
    Cpp_NoncircularShearSurface& surface = ds->AnalysisComputationData()->GetNoncircularPointList();
    // The first reference must be this data set's own surface before the second is taken as one of
    // its points.
    if (item.GetItemReferences().ref1 != &surface) return nullptr;
    const auto* point = item.Ref2<const Cpp_NoncircularShearSurfacePoint>();
    const auto& points = surface.Points();
    // The points lie in one contiguous array, so membership is an address range test. With 4
    // points, data() + 3 is accepted and data() + 4 refused, as is an address from an array that
    // has since moved elsewhere.
    if (!point || points.empty() || point < points.data() || point >= points.data() + points.size())
        return nullptr;
    // The index is written only on success; on null the caller's value is unchanged.
    index = static_cast<int>(point - points.data());
    return &surface;
}

Cpp_TangentLine* TangentLineOf(const Cpp_Selection& item, int& index) {
    const s_SelectionKindRow* row = FindSelectionKind(item.GetType());
    if (!row) return nullptr;
    if (row->family == e_SelectionFamily::IrregularTangent) {
        Cpp_Kliven4DataSet* ds = item.GetDataSet();
        Cpp_TangentLine* line = ds ? ds->AnalysisComputationData()->GetTangentLine() : nullptr;
        if (!line || item.GetItemReferences().ref1 != line) return nullptr;
        // The index is written before its range is checked, so callers may use it only when a line
        // is returned.
        index = item.GetItemReferences().index;
        return index >= 0 && index < line->NumberOfPoints() ? line : nullptr;
    }
    // A radius definition's point or segment of its irregular tangent line.
    if (row->family == e_SelectionFamily::RadiusDefinition &&
        (row->flags & selection_flags::kOwnPoints) != 0) {
        // The definition is looked up again first, and it counts only while its option is still
        // the tangent line; a definition switched to another option gives null.
        Cpp_RadiusDefinition* definition = RadiusDefinitionOf(item);
        if (!definition || definition->GetOption() != Cpp_RadiusDefinition::kTangentLine)
            return nullptr;
        Cpp_TangentLine* line = definition->GetTangentLine();
        // The record numbers these points from 1: number3 of 1 becomes index 0, and 0 becomes -1,
        // which the range check refuses.
        index = static_cast<int>(item.GetItemReferences().number3) - 1;
        return index >= 0 && index < line->NumberOfPoints() ? line : nullptr;
    }
    return nullptr;
}

bool DeleteLoadPointAt(const Cpp_Selection& item, const s_tagTypePointXY& at) {
    Cpp_DistributedLoadData* loads = DistributedLoadsOf(item);
    if (!loads) return false;
    // Works on a copy of the points; the loads change only through SetPoints, and not at all when
    // nothing matches.
    std::vector<s_DistributedLoadPoint> points = loads->GetPoints();
    // The item supplies only the data set and stage, while the point is found by exact equality of
    // both coordinates. A rounded coordinate does not match, and of several points at one place
    // only the first is erased.
    const auto it = std::find_if(points.begin(), points.end(),
                                 [&at](const auto& p) { return p.x == at.x && p.y == at.y; });
    if (it == points.end()) return false;
    points.erase(it);
    loads->SetPoints(points);
    return true;
}

}  // namespace selection_edit

bool IsLineEnd(const Cpp_Selection& item) {
    // The distributed loads, the noncircular surface and the tangent lines hold their points in
    // lists of their own.
    int index = 0;
    int count = 0;
    if (item.GetType() == SEL_NONCIRCULAR_POINT) {
        const Cpp_NoncircularShearSurface* surface = selection_edit::NoncircularOf(item, index);
        // A surface that is not found counts as 0 points, which makes the answer false. With 5
        // points, indexes 0 and 4 are ends.
        count = surface ? surface->NumberOfPoints() : 0;
        return count > 0 && (index == 0 || index == count - 1);
    }
    if (item.GetType() == SEL_LOAD_POINT) {
        index = selection_edit::LoadPointIndex(item);  // -1: the point is gone
        const auto* p = item.Ref1<const Cpp_DistributedLoadPoint>();
        // The index is tested first, so the recorded node is followed only after it has been found
        // in the list. A node with no next point is the last one.
        return index >= 0 && (index == 0 || !p->NextPoint());
    }
    if (item.GetType() == SEL_TANGENT_POINT || item.GetType() == SEL_DEFINITION_TANGENT_POINT) {
        const Cpp_TangentLine* line = selection_edit::TangentLineOf(item, index);
        count = line ? line->NumberOfPoints() : 0;
        return count > 0 && (index == 0 || index == count - 1);
    }
    // The other line points are held as line and point node.
    if (!SelectionKindHas(item.GetType(), selection_flags::kPoint | selection_flags::kLineRef))
        return false;
    const auto* line = item.Ref1<const Cpp_Line>();
    const auto* point = item.Ref2<const Cpp_PointXY>();
    // Ends are told by node address, not by coordinates, so an inner point lying on top of an end
    // is not taken for one. The only point of a line is both ends.
    return line && point && (point == line->FirstPoint() || point == line->LastPoint());
}
