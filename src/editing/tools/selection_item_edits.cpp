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
#include "editing/input/tool.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_kinds.h"
#include "editing/tools/circle_tool.h"
#include "editing/tools/crack_tool.h"
#include "editing/tools/distributed_load_tool.h"
#include "editing/tools/interpolation_tool.h"
#include "editing/tools/line_load_tool.h"
#include "editing/tools/line_numbers.h"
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

// Returns true only when the interpolation tool made the move. A missing data set, a vertex no
// longer held or a place already taken by another vertex gives false before the triangulation is
// touched.
bool MoveInterpolationPoint(const Cpp_Selection& item, double x, double y) {
    Cpp_InterpolationDataSet* set = InterpolationSetOf(item);
    // The held check has to pass before the vertex pointer is used, because an item can outlast
    // the vertex it refers to.
    if (!set || !InterpolationVertexHeld(item)) return false;
    // Not onto another point.
    auto* vertex = item.Ref2<Cpp_VERTEX>();
    if (set->HasOtherVertexAt(x, y, vertex)) return false;
    // The vertex keeps its triangles, unless one turns over (the user is asked then).
    return InterpolationTool::MovePoint(*item.GetDataSet(), *set, vertex, x, y);
}

bool MoveLoadPoint(const Cpp_Selection& item, double x, double y) {
    auto* point = item.Ref1<Cpp_DistributedLoadPoint>();
    // A negative index means the item's load point is gone. The pointer read above is only
    // dereferenced after this check, so keep that order.
    if (LoadPointIndex(item) < 0) return false;
    // SetValues takes place and stresses together, so the point's own normal and shear stress are
    // handed back and only x and y change.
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
    // Both the point and its data set are required before anything is written, so the crack point
    // is not moved without the derived line being recomputed from it.
    if (!point || !item.GetDataSet()) return false;
    // The new place must be stored before either recomputation below. The result is that of the
    // recomputation, so false can also mean that the point moved and the derived line stayed as it
    // was.
    point->SetXY(x, value);
    if (SelectionKindHas(item.GetType(), selection_flags::kCrackBottom | selection_flags::kPoint))
        return ComputeCrackBottom(*item.GetDataSet(), nullptr);
    return ComputeCrackWaterLevels(*item.GetDataSet());
}

// Line points, noncircular and tangent-line points.
bool MoveLinePoint(const Cpp_Selection& item, double x, double y) {
    // The three ways of holding a point are tried in turn: a point node of a line, then an element
    // of the noncircular surface's list, then one of a tangent line's list. The first that answers
    // takes the move, and false is left for items that match none.
    if (Cpp_PointXY* point = PointOf(item)) {
        point->Set(x, y);
        return true;
    }
    // Filled by the lookups below and used as a list position only after one of them has returned
    // its surface or line.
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
    // A null data set is accepted and does nothing.
    if (ds) UpdateCircleEndPoints(*ds);
}

// Requires a data set that has analysis computation data, since the pointer is dereferenced
// unchecked. The end points are derived from the centre, so they are recomputed after it is
// stored.
void SetCentre(Cpp_Kliven4DataSet& ds, double x, double y) {
    Cpp_AnalysisComputationData& a = *ds.AnalysisComputationData();
    // Mode 3 writes the start centre and each other mode writes the circle centre. For example,
    // (40, 60) in mode 3 goes to SetStartCenter and the circle centre is not set.
    if (a.GetMode() == 3)
        a.SetStartCenter(x, y);
    else
        a.SetCircleCenter(x, y);
    RecomputeCircle(&ds);
}

}  // namespace selection_edit

namespace line_numbers {

void ShowDuplicateNumber(const char* family, int number) {
    char text[160];
    // The closing word is chosen from the first letters of the family: "Pr" gives profile, any
    // other "P" gives piezometric, the rest reinforcement. So "Piezometric" with 3 reads
    // "Piezometric line number 3 is already assigned to another piezometric line." The second
    // letter is read only after a "P", and snprintf cuts a text too long for the buffer.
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
    // A line that keeps its own number is no conflict. With a null line, any holder of the number
    // counts as another.
    return found && found != line;
}

}  // namespace line_numbers

using namespace line_numbers;

// ---------------------------------------------------------------------------------------------

namespace selection_family {

// Only for a tangent-line point is the target worked out here from dx and dy. For the other kinds
// "to" is used as passed in, so the caller must have put the target there.
std::optional<bool> LinePointNudge(Cpp_Selection& item, ToolDialogBars& /*bars*/, double dx,
                                   double dy, bool& /*repaint*/, s_tagTypePointXY& to) {
    int index = 0;
    if (Cpp_TangentLine* line = TangentLineOf(item, index)) {
        // The step is added to the stored point, not to the item's copy of the place: a point at
        // (10, 5) with dx 0.5 and dy 0 gives (10.5, 5).
        const s_tagTypePointXY p = line->Points()[static_cast<size_t>(index)];
        to = {p.x + dx, p.y + dy};
        // The item keeps its own x and y beside the line's point, so both are brought to the new
        // place together.
        item.EditItemReferences().x = to.x;
        item.EditItemReferences().y = to.y;
    }
    MoveLinePoint(item, to.x, to.y);
    return std::nullopt;
}

}  // namespace selection_family
