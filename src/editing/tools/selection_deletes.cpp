// Deleting a selected item: the whole list of its kind, its line, its segment, its point, a
// line load, a radius definition, a construction circle; and the item's liveness test that the
// destructive walks over a selection list use before they touch a record.

#include "analysis/analysis_computation_data.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/radius_definition.h"
#include "analysis/tangent_line.h"
#include "core/message_boxes.h"
#include "editing/base/construction_items.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_kinds.h"
#include "editing/tools/distributed_load_tool.h"
#include "editing/tools/interpolation_tool.h"
#include "editing/tools/noncircular_tool.h"
#include "loads/distributed_load_data.h"
#include "loads/geogrid_data.h"
#include "loads/line_load.h"
#include "loads/nail_data.h"
#include "loads/reinforcement_line.h"
#include "model/data_check.h"
#include "model/data_set.h"
#include "model/derived_data.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "profile/crack.h"
#include "profile/profile_line.h"
#include "profile/slope_geometry.h"

#include <algorithm>
#include <cstdint>

namespace selection_edit {

bool DeleteInterpolationPointAt(const Cpp_Selection& item, const s_tagTypePointXY& at) {
    Cpp_InterpolationDataSet* set = InterpolationSetOf(item);
    if (!set) return false;
    // The triangulation is repaired around the point only. The record's own vertex when it is
    // there still, else the vertex at the place.
    if (auto* own = item.Ref2<Cpp_VERTEX>(); own && InterpolationVertexHeld(item) &&
                                             own->X() == at.x && own->Y() == at.y &&
                                             !set->HasOtherVertexAt(at.x, at.y, own))
        return Cpp_InterpolationTool::DeletePoint(*item.GetDataSet(), *set, own);
    for (Cpp_VERTEX* v = set->GetVertexList().First(); v; v = v->Next())
        if (v->X() == at.x && v->Y() == at.y)
            return Cpp_InterpolationTool::DeletePoint(*item.GetDataSet(), *set, v);
    return false;
}

}  // namespace selection_edit

using namespace selection_edit;

// ---------------------------------------------------------------------------------------------
// Liveness

bool Cpp_Selection::TargetExists() const {
    const s_SelectionReferences& r = refs_;
    Cpp_Kliven4DataSet* ds = dataSet_;
    if (Cpp_Line* line = LineOf(*this)) {
        if (FindSelectionKind(type_)->family == e_SelectionFamily::SlopeLine) {
            if (!ds || line != &ds->SlopeGeometry().GetSlopeLine()) return false;
        } else {
            Cpp_LineList* list = LineListOf(*this);
            if (!list || list->IndexOf(line) < 0) return false;
        }
        return !r.ref2 || line->ContainsPoint(r.ref2.Get<const Cpp_PointXY>());
    }
    if (const auto op = SelectionKindOps(type_).targetExists) return op(*this);
    return true;
}

namespace selection_family {}  // namespace selection_family

SelectionRef Cpp_Selection::TargetLine() const {
    if (Cpp_Line* line = LineOf(*this)) return line;
    if (const auto op = SelectionKindOps(type_).targetLine) return op(*this);
    return nullptr;
}

namespace selection_family {}  // namespace selection_family

// ---------------------------------------------------------------------------------------------
// Deleting

bool Cpp_Selection::DeleteAll() const {
    if (const auto op = SelectionKindOps(type_).deleteAll) return op(*this);
    return false;
}

namespace selection_family {}  // namespace selection_family

bool Cpp_Selection::DeleteEntireLine(bool& repaint) const {
    repaint = false;
    if (!TargetExists()) return false;
    if (const auto op = SelectionKindOps(type_).deleteEntireLine) return op(*this, repaint);
    return false;
}

namespace selection_family {}  // namespace selection_family

bool Cpp_Selection::DeleteSegment() const {
    if (!TargetExists()) return false;
    if (const auto op = SelectionKindOps(type_).deleteSegment) return op(*this);
    return false;
}

namespace selection_family {}  // namespace selection_family

bool Cpp_Selection::DeletePoint() const {
    if (!TargetExists()) return false;
    if (const auto op = SelectionKindOps(type_).deletePoint) return op(*this);
    return false;
}

namespace selection_family {}  // namespace selection_family

bool Cpp_Selection::DeleteLineLoad() const {
    Cpp_LineLoad* load = LineLoadOf(*this);
    return load && LineLoadsOf(*this)->DeleteLoad(load);
}

bool Cpp_Selection::DeleteRadiusDefinition() const {
    const int n = RadiusDefinitionNumber(*this);
    if (n == 0) return false;
    return dataSet_->AnalysisComputationData()->GetRadiusDefinitionList().RemoveNth(n);
}

bool Cpp_Selection::DeleteConstructionCircle() const {
    if (type_ != SEL_CONSTRUCTION_CIRCLE || !TargetExists()) return false;
    return GetConstructionCircleList().DeleteCircle(refs_.ref2.Get<const Cpp_ConstructionCircle>());
}

bool Cpp_Selection::DeleteTrianglesOutsideMaterial() const {
    Cpp_InterpolationDataSet* set = InterpolationSetOf(*this);
    if (!set || !dataSet_) return false;
    return ::DeleteTrianglesOutsideMaterial(*dataSet_, *set, stage_ == 2 ? 2 : 1);
}

bool Cpp_Selection::RetriangulateDataSet() const {
    Cpp_InterpolationDataSet* set = InterpolationSetOf(*this);
    if (!set) return false;
    set->GetContours().DeleteAll();
    set->Triangulate(static_cast<short>(stage_ == 2 ? 2 : 1));
    return true;
}
