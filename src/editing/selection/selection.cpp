/*
 * Fills selection records and builds the item names. Each setter stores data set, stage and kind,
 * then puts the references into the slots used for that kind, since ref1 to ref3 mean different
 * things from kind to kind. Setters that refuse a kind test it before storing, so a throw leaves
 * the record unchanged. Kind questions and names go through the kinds table, with its flags, fixed
 * names and name functions.
 */
#include "editing/selection/selection.h"

#include "porepressure/vertex.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>

#include "analysis/noncircular_shear_surface.h"
#include "analysis/radius_definition.h"
#include "analysis/tangent_line.h"
#include "core/point_xy.h"
#include "editing/base/construction_items.h"
#include "editing/selection/selection_kinds.h"
#include "editing/selection/selection_names.h"
#include "graphics/line.h"
#include "loads/distributed_load_data.h"
#include "loads/geogrid_data.h"
#include "loads/line_load.h"
#include "loads/nail_data.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "profile/profile_line.h"

namespace {

bool In(int kind, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

namespace selection_names {

// printf into a text of at most 255 characters.
[[gnu::format(printf, 2, 3)]] void Format(std::string& text, const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    // The size passed makes vsnprintf cut a longer text and still terminate it, so the assignment
    // below always reads a complete string.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    text = buffer;
}

// Numbers of the referenced entities; a reference the record does not hold reads 0.
long NumberOfLine(const Cpp_Line* line) { return line ? line->GetNumber() : 0; }
// Get answers null for an empty reference or one of another class, which the pointer overload
// turns into 0.
long NumberOfLine(const SelectionRef& ref) { return NumberOfLine(ref.Get<const Cpp_Line>()); }
long NumberOfNode(const SelectionRef& ref) {
    const auto* node = ref.Get<const Cpp_PointXY>();
    return node ? node->Number() : 0;
}

}  // namespace selection_names

// The kind sets are flags looked up by SelectionKindHas, not lists kept in this class. A change of
// a kind's flags therefore reaches each caller of these tests.
bool Cpp_Selection::IsPointKind(int kind) {
    return SelectionKindHas(kind, selection_flags::kPoint);
}

bool Cpp_Selection::IsInterpolationKind(int kind) {
    return SelectionKindHas(kind, selection_flags::kInterpolation);
}

bool Cpp_Selection::IsJoinableKind(int kind) {
    return SelectionKindHas(kind, selection_flags::kJoinable);
}

bool Cpp_Selection::IsSegmentKind(int kind) {
    return SelectionKindHas(kind, selection_flags::kSegment);
}

bool Cpp_Selection::KeepsReferenceBlock(int kind) {
    return SelectionKindHas(kind, selection_flags::kKeepsReferences);
}

void Cpp_Selection::SetProfilePointItem(Cpp_Kliven4DataSet* dataSet, Cpp_PointXY* point,
                                        Cpp_Line* line, Cpp_Line* subLine) {
    Store(dataSet, 0, SEL_PROFILE_POINT_CLIPPED);
    refs_.ref1 = line;
    refs_.ref2 = subLine;
    refs_.ref3 = point;
}

void Cpp_Selection::SetProfileLineItem(Cpp_Kliven4DataSet* dataSet, Cpp_PointXY* first,
                                       Cpp_Line* line, Cpp_Line* subLine) {
    SetProfilePointItem(dataSet, first, line, subLine);
    // The references are laid out as for a clipped point, with ref3 the segment's first node, so
    // only the kind is replaced. This has to follow the call, which stores the point kind.
    type_ = SEL_PROFILE_SEGMENT_CLIPPED;
}

void Cpp_Selection::SetPointItem(Cpp_Kliven4DataSet* dataSet, int stage, int kind,
                                 SelectionRef first, SelectionRef second) {
    if (!In(kind, {SEL_CONSTRUCTION_POINT, SEL_NONCIRCULAR_POINT, SEL_PIEZOMETRIC_POINT,
                   SEL_PROFILE_POINT, SEL_REINFORCEMENT_POINT, SEL_SLOPE_POINT}))
        throw Exc_BadTypeOfPointSelection();
    Store(dataSet, stage, kind);
    refs_.ref1 = first;
    refs_.ref2 = second;
}

void Cpp_Selection::SetSegmentItem(Cpp_Kliven4DataSet* dataSet, int stage, int kind,
                                   SelectionRef first, SelectionRef second) {
    // Unlike SetPointItem, this accepts any kind; one not listed below gets no reference from the
    // arguments.
    Store(dataSet, stage, kind);
    if (In(kind, {SEL_CONSTRUCTION_SEGMENT, SEL_PIEZOMETRIC_SEGMENT, SEL_PROFILE_SEGMENT,
                  SEL_REINFORCEMENT_INTERVAL, SEL_LONGITUDINAL_FORCE, SEL_TRANSVERSE_FORCE,
                  SEL_SLOPE_SEGMENT})) {
        refs_.ref1 = first;
        refs_.ref2 = second;
    } else if (kind == SEL_CRACK_BOTTOM || kind == SEL_CRACK_WATER_SURFACE) {
        // The crack kinds hold one entity, passed as second but kept in ref1; first is ignored.
        refs_.ref1 = second;
    } else if (kind == SEL_TANGENT_SEGMENT) {
        // The tangent segment keeps its entity in ref2, the slot SetLoadPointItem also uses for
        // the tangent point.
        refs_.ref2 = second;
    }
}

void Cpp_Selection::SetDistributedLoadItem(Cpp_Kliven4DataSet* dataSet, int stage, int kind,
                                           SelectionRef first) {
    Store(dataSet, stage, kind);
    if (In(kind, {SEL_LOAD_SEGMENT, SEL_NORMAL_LOAD_INTERVAL, SEL_SHEAR_LOAD_INTERVAL}))
        refs_.ref1 = first;
}

void Cpp_Selection::SetLoadPointItem(Cpp_Kliven4DataSet* dataSet, int stage, int kind,
                                     SelectionRef reference) {
    // Store is repeated in each accepted branch rather than called up front, so that the throw
    // comes before any change.
    if (In(kind, {SEL_LOAD_POINT, SEL_LINE_LOAD, SEL_LINE_LOAD_DRAWN})) {
        Store(dataSet, stage, kind);
        refs_.ref1 = reference;
    } else if (kind == SEL_TANGENT_POINT) {
        Store(dataSet, stage, kind);
        refs_.ref2 = reference;
    } else {
        throw Exc_BadTypeOfPointSelection();
    }
}

void Cpp_Selection::SetCircleItem(Cpp_Kliven4DataSet* dataSet, int kind, double x, double y,
                                  int index) {
    if (!In(kind, {SEL_PRESCRIBED_RADIUS, SEL_CRITICAL_POINT, SEL_FIXED_POINT, SEL_GRID_CORNER,
                   SEL_HORIZONTAL_TANGENT}))
        throw Exc_BadTypeOfPointSelection();
    Store(dataSet, 0, kind);
    // Store leaves the reference block alone, so it is cleared here: these kinds are described by
    // values, and a reused record must not keep entities of its former item.
    refs_ = s_SelectionReferences();
    refs_.x = x;
    refs_.y = y;
    // For the other circle kinds the index passed in is dropped and stays 0.
    if (kind == SEL_CRITICAL_POINT || kind == SEL_GRID_CORNER) refs_.index = index;
}

void Cpp_Selection::SetTypedItem(Cpp_Kliven4DataSet* dataSet, int kind, int sliceNumber) {
    if (!In(kind,
            {SEL_CRITICAL_SEGMENT, SEL_TOTAL_STRESS, SEL_PORE_PRESSURE, SEL_EFFECTIVE_STRESS}))
        throw Exc_BadTypeOfPointSelection();
    Store(dataSet, 0, kind);
    refs_.number1 = static_cast<short>(sliceNumber);
    // Replaces the 0 stored above by the stage count of the analysis; without a data set the stage
    // remains 0.
    if (dataSet) stage_ = dataSet->Analysis().NumberOfStages();
}

void Cpp_Selection::SetFromValues(Cpp_Kliven4DataSet* dataSet, int stage, int kind,
                                  const s_SelectionReferences& references) {
    Store(dataSet, stage, kind);
    // For a kind that does not keep the block, the references argument is ignored and refs_ stays
    // as it was.
    if (KeepsReferenceBlock(kind)) refs_ = references;
}

bool Cpp_Selection::GetName(std::string& text) const {
    const s_SelectionKindRow* row = FindSelectionKind(type_);
    const SelectionTextOp name = SelectionKindOps(type_).name;
    // A fixed name in the table wins over a name function; the fallback text is for kinds with
    // neither. A name function may leave text alone, and then the caller's text stands and can
    // still get the suffix.
    if (row && row->name)
        text = row->name;
    else if (name)
        name(*this, text);
    else
        text = "Unrecognized item";

    // The stage suffix of the loads and the piezometric lines.
    if (dataSet_ && row && (row->flags & selection_flags::kStageSuffix)) {
        // The family decides which stage 2 data counts: distributed loads look at their own list,
        // any other kind with the suffix flag at the piezometric lines.
        const bool secondStageData = row->family == e_SelectionFamily::DistributedLoad
                                         ? dataSet_->DistributedLoads(2)->Count() > 0
                                         : dataSet_->PiezometricLines(2)->HasLines();
        // Stage 2 data is enough to show the suffix even when the data set is not multi-stage, as
        // names from the two stages could otherwise read the same. An item of stage 2 gets " -
        // (Stage 2)".
        if (dataSet_->IsMultiStage() || secondStageData) {
            std::string suffix;
            selection_names::Format(suffix, " - (Stage %1d)", stage_);
            text += suffix;
        }
    }
    return true;
}
