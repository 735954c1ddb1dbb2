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
#include "editing/selection/selection_family_ops.h"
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
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    text = buffer;
}

// Numbers of the referenced entities; a reference the record does not hold reads 0.
long NumberOfLine(const Cpp_Line* line) { return line ? line->GetNumber() : 0; }
long NumberOfLine(const SelectionRef& ref) { return NumberOfLine(ref.Get<const Cpp_Line>()); }
long NumberOfNode(const SelectionRef& ref) {
    const auto* node = ref.Get<const Cpp_PointXY>();
    return node ? node->Number() : 0;
}

}  // namespace selection_names

namespace {

using namespace selection_names;

int SlipPointNumber(const SelectionRef& ref) {
    const auto* point = ref.Get<const Cpp_NoncircularShearSurfacePoint>();
    return point ? point->Number() : 0;
}

// The interpolation names: the point and node kinds give the point and the material, the
// triangle kinds only the material.
struct s_InterpolationName {
    int kind;
    bool triangle;
    const char* format;
};
constexpr s_InterpolationName kInterpolationNames[] = {
    {12, false, "C/P interpolation pt. %1d for mat'l %1d"},
    {14, false, "C/P interpolation pt. %1d for mat'l %1d"},
    {16, true, "C/P interpolation triangle for mat'l %1d"},
    {90, false, "Pressure interpolation pt. %1d for mat'l %1d"},
    {91, true, "Pressure interpolation triangle for mat'l %1d"},
    {92, false, "Pressure interpolation pt. %1d for mat'l %1d"},
    {106, false, "R-sub-U interpolation pt. %1d for mat'l %1d"},
    {108, false, "R-sub-U interpolation pt. %1d for mat'l %1d"},
    {109, true, "R-sub-U interpolation triangle for mat'l %1d"},
    {136, false, "Strength (Su) interpolation pt. %1d for mat'l %1d"},
    {138, false, "Strength (Su) interpolation pt. %1d for mat'l %1d"},
    {140, true, "Strength (Su) interpolation triangle for mat'l %1d"},
    {146, false, "Unit weight interpolation pt. %1d for mat'l %1d"},
    {148, false, "Unit weight interpolation pt. %1d for mat'l %1d"},
    {150, true, "Unit weight interpolation triangle for mat'l %1d"},
};

}  // namespace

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
    Store(dataSet, stage, kind);
    if (In(kind, {SEL_CONSTRUCTION_SEGMENT, SEL_PIEZOMETRIC_SEGMENT, SEL_PROFILE_SEGMENT,
                  SEL_REINFORCEMENT_INTERVAL, SEL_LONGITUDINAL_FORCE, SEL_TRANSVERSE_FORCE,
                  SEL_SLOPE_SEGMENT})) {
        refs_.ref1 = first;
        refs_.ref2 = second;
    } else if (kind == SEL_CRACK_BOTTOM || kind == SEL_CRACK_WATER_SURFACE) {
        refs_.ref1 = second;
    } else if (kind == SEL_TANGENT_SEGMENT) {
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
    refs_ = s_SelectionReferences();
    refs_.x = x;
    refs_.y = y;
    if (kind == SEL_CRITICAL_POINT || kind == SEL_GRID_CORNER) refs_.index = index;
}

void Cpp_Selection::SetTypedItem(Cpp_Kliven4DataSet* dataSet, int kind, int sliceNumber) {
    if (!In(kind,
            {SEL_CRITICAL_SEGMENT, SEL_TOTAL_STRESS, SEL_PORE_PRESSURE, SEL_EFFECTIVE_STRESS}))
        throw Exc_BadTypeOfPointSelection();
    Store(dataSet, 0, kind);
    refs_.number1 = static_cast<short>(sliceNumber);
    if (dataSet) stage_ = dataSet->Analysis().NumberOfStages();
}

void Cpp_Selection::SetFromValues(Cpp_Kliven4DataSet* dataSet, int stage, int kind,
                                  const s_SelectionReferences& references) {
    Store(dataSet, stage, kind);
    if (KeepsReferenceBlock(kind)) refs_ = references;
}

bool Cpp_Selection::GetName(std::string& text) const {
    const s_SelectionKindRow* row = FindSelectionKind(type_);
    const SelectionTextOp name = SelectionKindOps(type_).name;
    if (row && row->name)
        text = row->name;
    else if (name)
        name(*this, text);
    else
        text = "Unrecognized item";

    // The stage suffix of the loads and the piezometric lines.
    if (dataSet_ && row && (row->flags & selection_flags::kStageSuffix)) {
        const bool secondStageData = row->family == e_SelectionFamily::DistributedLoad
                                         ? dataSet_->DistributedLoads(2)->Count() > 0
                                         : dataSet_->PiezometricLines(2)->HasLines();
        if (dataSet_->IsMultiStage() || secondStageData) {
            std::string suffix;
            Format(suffix, " - (Stage %1d)", stage_);
            text += suffix;
        }
    }
    return true;
}

namespace selection_family {

void NoText(const Cpp_Selection&, std::string&) {}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void InterpolationName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    for (const s_InterpolationName& row : kInterpolationNames) {
        if (row.kind != item.GetType()) continue;
        const auto* set = r.ref1.Get<const Cpp_InterpolationDataSet>();
        const int material = set ? set->Material() : 0;
        if (row.triangle)
            Format(text, row.format, material);
        else
            Format(text, row.format,
                   r.ref2 && set ? set->NumberOf(*r.ref2.Get<const Cpp_VERTEX>()) : 0, material);
        return;
    }
}
#pragma GCC diagnostic pop

void ClippedProfileName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    if (item.GetType() == SEL_PROFILE_POINT_CLIPPED) {
        const long point = NumberOfNode(r.ref3);
        if (point == 0)
            Format(text, "New (clipped) profile pt. (prof. line %1ld)", NumberOfLine(r.ref1));
        else
            Format(text, "Profile pt. %1ld (orig. line %1ld)", point, NumberOfLine(r.ref1));
        return;
    }
    const auto* first = r.ref3.Get<const Cpp_PointXY>();
    if (first && first->Number() != 0 && first->Next() && first->Next()->Number() != 0)
        Format(text, "Clipped profile line %1ld (segment %1ld)", NumberOfLine(r.ref1),
               static_cast<long>(first->Number()));
    else
        Format(text, "Profile line %1ld", NumberOfLine(r.ref1));
}

void ProfilePointName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Format(text, "Profile pt. %1ld (line %1ld)", NumberOfNode(r.ref2), NumberOfLine(r.ref1));
}

void ProfileSegmentName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Format(text, "Profile line %1ld (segment %1ld)", NumberOfLine(r.ref1), NumberOfNode(r.ref2));
}

void ProfileLabelName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Format(text, "Number label for profile line %1ld", NumberOfLine(r.ref1));
}

void MaterialLabelName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Format(text, "Mat'l number for profile line: %1ld", NumberOfLine(r.ref1));
}

void MaterialRegionName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const auto* line = r.ref1.Get<const Cpp_ProfileLine>();
    if (line && line->GetMaterialNumber() != 0)
        Format(text, "Region of mat'l No. %1ld, for profile line: %1ld",
               static_cast<long>(line->GetMaterialNumber()), NumberOfLine(line));
    else
        Format(text, "Region of material for profile line: %1ld", NumberOfLine(line));
}

// No line is marked as a phreatic surface.
void PiezometricPointName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Format(text, "Piezometric line pt. %1ld (line %1ld)", NumberOfNode(r.ref2),
           NumberOfLine(r.ref1));
}

void PiezometricSegmentName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Format(text, "Piezometric line %1ld", NumberOfLine(r.ref1));
}

void PiezometricLabelName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Format(text, "Number label for piezometric line %1ld", NumberOfLine(r.ref1));
}

void ConstructionLineName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    if (item.GetType() == SEL_CONSTRUCTION_SEGMENT)
        Format(text, "Construction line %1ld (segment %1ld)", NumberOfLine(r.ref1),
               NumberOfNode(r.ref2));
    else
        Format(text, "Construction line pt. %1ld (line %1ld)", NumberOfNode(r.ref2),
               NumberOfLine(r.ref1));
}

void ConstructionCircleName(const Cpp_Selection& item, std::string& text) {
    if (const auto* circle = item.Ref2<const Cpp_ConstructionCircle>())
        Format(text, "Construction circle %1ld", static_cast<long>(circle->GetNumber()));
}

void SlopeLineName(const Cpp_Selection& item, std::string& text) {
    const long point = NumberOfNode(item.GetItemReferences().ref2);
    if (item.GetType() == SEL_SLOPE_POINT)
        Format(text, "Slope pt. %1ld", point);
    else
        Format(text, "Slope line segment %1ld", point);
}

// The kinds without a fixed name: the centre and the grid corner, named by the analysis mode.
void CircleDefinitionName(const Cpp_Selection& item, std::string& text) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const int mode = ds ? ds->Analysis().GetMode() : 0;
    if (item.GetType() == SEL_CIRCLE_CENTRE) {
        if (mode == 1)
            text = "Center of individual circle";
        else if (mode == 3)
            text = "Center of initial trial circle";
    } else if (item.GetType() == SEL_GRID_CORNER) {
        if (mode == 4) text = "Grid corner point";
    }
}

void SlipSurfaceName(const Cpp_Selection& item, std::string& text) {
    const Cpp_Kliven4DataSet* ds = item.GetDataSet();
    const int mode = ds ? ds->Analysis().GetMode() : 0;
    const int point = SlipPointNumber(item.GetItemReferences().ref2);
    if (item.GetType() == SEL_NONCIRCULAR_POINT) {
        if (mode == 1)
            Format(text, "Individual slip surface pt. %1ld", static_cast<long>(point));
        else
            Format(text, "Initial trial slip surface point: %1d", point);
        return;
    }
    if (ds && ds->Analysis().IsCircular()) {
        if (mode == 1)
            text = "Individual circle's arc";
        else if (mode == 3)
            text = "Initial trial circle's arc";
        return;
    }
    if (mode == 1)
        Format(text, "Individual slip surface segment %1ld", static_cast<long>(point));
    else
        Format(text, "Initial trial slip surface segment: %1d", point);
}

void RadiusDefinitionName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    if (item.GetType() == SEL_DEFINITION_TANGENT_SEGMENT) {
        Format(text, "Radius definition %1d - Irregular tangent line segment %1d",
               static_cast<int>(r.number1), static_cast<int>(r.number3));
        return;
    }
    const auto* definition = r.ref2.Get<const Cpp_RadiusDefinition>();
    if (!definition) return;
    const int number = static_cast<int>(r.number1);
    const int tangent = definition->GetTangentLine()->GetOption();
    switch (definition->GetOption()) {
    case 0: Format(text, "Radius definition %1d - Prescribed radius", number); break;
    case 1: Format(text, "Radius definition %1d - Fixed point", number); break;
    case 2:
        if (tangent == Cpp_TangentLine::kHorizontal)
            Format(text, "Radius definition %1d - Horizontal tangent line", number);
        else if (tangent == Cpp_TangentLine::kIrregular)
            Format(text, "Radius definition %1d - Irreg. tangent pt. %1d", number,
                   static_cast<int>(r.number3));
        break;
    default: break;
    }
}

// The kinds without a fixed name: the points of the crack bottom and water surface.
void ComputedCrackName(const Cpp_Selection& item, std::string& text) {
    const long point = NumberOfNode(item.GetItemReferences().ref1);
    if (item.GetType() == SEL_CRACK_POINT)
        Format(text, "Computed crack pt. %1ld", point);
    else if (item.GetType() == SEL_CRACK_WATER_POINT)
        Format(text, "Computed crack water pt. %1ld", point);
}

// The kinds without a fixed name: the shear surface, the slices and their stresses.
void CriticalPointName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Format(text, "Critical shear surface pt. %1ld", static_cast<long>(r.index));
}

void CriticalSegmentName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const int slice = static_cast<int>(r.number1);
    Format(text, "Critical shear surface segment (slice): %1d", slice);
}

void ThrustLineName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Format(text, "Line of thrust - slice %1ld", r.number1);
}

void TotalStressName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const int slice = static_cast<int>(r.number1);
    Format(text, "Total stress distrib. (slice: %1d)", slice);
}

void PorePressureName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const int slice = static_cast<int>(r.number1);
    Format(text, "Pore pressure distrib. (slice: %1d)", slice);
}

void EffectiveStressName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    const int slice = static_cast<int>(r.number1);
    Format(text, "Effective stress distrib. (slice: %1d)", slice);
}

void SliceName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Format(text, "Slice %1ld", r.number1);
}

void SliceBoundaryName(const Cpp_Selection& item, std::string& text) {
    const s_SelectionReferences& r = item.GetItemReferences();
    Format(text, "Slice boundary between slices %1ld & %1ld", r.number1, r.number1 + 1);
}

}  // namespace selection_family
