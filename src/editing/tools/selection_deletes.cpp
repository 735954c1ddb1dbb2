// Deleting the interpolation point at a place of a selected item's data set, with the
// triangulation and its drawing repaired around it by the interpolation tool.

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
#include "editing/tools/selection_item_edits.h"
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
        return InterpolationTool::DeletePoint(*item.GetDataSet(), *set, own);
    for (Cpp_VERTEX* v = set->GetVertexList().First(); v; v = v->Next())
        if (v->X() == at.x && v->Y() == at.y)
            return InterpolationTool::DeletePoint(*item.GetDataSet(), *set, v);
    return false;
}

}  // namespace selection_edit
