// The radius definition family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/tangent_line.h"
#include "core/selection_kind_ids.h"
#include "editing/kinds/circle_items.h"
#include "editing/selection/selection_edit_support.h"
#include "editing/selection/selection_family_ops.h"

namespace radius_definition_family {

using namespace family_rows;

namespace {

// A radius definition keeps a tangent line of two points or more: with fewer it would be saved
// as one that no reader accepts, so the definition goes whole.
bool DefinitionTangentPointDeletePoint(const Cpp_Selection& item) {
    int index = 0;
    Cpp_TangentLine* line = selection_edit::TangentLineOf(item, index);
    if (line->GetOption() != Cpp_TangentLine::kIrregular) return false;
    if (line->Points().size() <= 2) return item.DeleteRadiusDefinition();
    line->Points().erase(line->Points().begin() + index);
    return true;
}

}  // namespace

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_DEFINITION_RADIUS, F::RadiusDefinition, kKeep, M::ByFamily, P::None, At::Point,
             V::None, D::RadiusDefinition, 9, nullptr, nullptr, Mn::RadiusDefinition, Pe::Default,
             e_PickClass::Point, &Cpp_AnalysisComputationData::GetSelectionFilterD},
     .ops = {.targetExists = sf::DefinitionRadiusTargetExists,
             .changeValue = sf::RadiusDefinitionChangeValue,
             .nudge = sf::DefinitionRadiusNudge,
             .applyToolBarValues = sf::RadiusDefinitionApplyToolBarValues}},
    {.row = {SEL_DEFINITION_FIXED_POINT, F::RadiusDefinition,
             kMoveablePoint | kKeep | kMovesToLine | kMovable, M::ByFamily, P::None, At::Point,
             V::None, D::RadiusDefinition, 9, nullptr, nullptr, Mn::RadiusPoint, Pe::Default,
             e_PickClass::Point, &Cpp_AnalysisComputationData::GetSelectionFilterD},
     .ops = {.targetExists = sf::DefinitionRadiusTargetExists,
             .changeValue = sf::RadiusDefinitionChangeValue,
             .nudge = sf::DefinitionFixedPointNudge,
             .applyToolBarValues = sf::RadiusDefinitionApplyToolBarValues,
             .moveByDistance = sf::DefinitionFixedPointMoveByDistance,
             .snapToPickedItem = sf::DefinitionFixedPointSnapToPickedItem,
             .moveToLine = sf::DefinitionFixedPointMoveToLine}},
    {.row = {SEL_DEFINITION_HORIZONTAL_TANGENT, F::RadiusDefinition, kKeep, M::ByFamily, P::None,
             At::Point, V::None, D::RadiusDefinition, 9, nullptr, nullptr, Mn::TangentElevation,
             Pe::Default, e_PickClass::Point, &Cpp_AnalysisComputationData::GetSelectionFilterD},
     .ops = {.targetExists = sf::DefinitionRadiusTargetExists,
             .changeValue = sf::RadiusDefinitionChangeValue,
             .nudge = sf::DefinitionHorizontalTangentNudge,
             .applyToolBarValues = sf::RadiusDefinitionApplyToolBarValues}},
    {.row = {SEL_DEFINITION_TANGENT_POINT, F::RadiusDefinition,
             kMoveablePoint | kKeep | kOwnPoints | kLinePoint | kMovable | kSnaps, M::ByFamily,
             P::RecordXY, At::Point, V::None, D::Point, 9, nullptr, nullptr, Mn::LinePointDeleteAll,
             Pe::Default, e_PickClass::Point, &Cpp_AnalysisComputationData::GetSelectionFilterD},
     .ops = {.targetExists = sf::DefinitionTangentPointTargetExists,
             .deleteEntireLine = sf::RadiusDefinitionDeleteEntireLine,
             .deletePoint = DefinitionTangentPointDeletePoint,
             .moveToXY = sf::RadiusDefinitionMoveToXY,
             .nudge = sf::LinePointNudge,
             .applyToolBarValues = sf::RadiusDefinitionApplyToolBarValues,
             .startAddPointAtEnd = circle_items::TangentLineStartAddPointAtEnd,
             .moveByDistance = sf::DefinitionTangentPointMoveByDistance,
             .snapToPickedItem = sf::DefinitionTangentPointSnapToPickedItem,
             .moveToLine = sf::DefinitionTangentPointMoveToLine}},
    {.row = {SEL_DEFINITION_TANGENT_SEGMENT, F::RadiusDefinition, kKeep | kOwnPoints | kLineSegment,
             M::SegmentRef3, P::None, At::Point, V::None, D::RadiusDefinition, 9, nullptr, nullptr,
             Mn::LineSegmentDeleteAll, Pe::Default, e_PickClass::Segment,
             &Cpp_AnalysisComputationData::GetSelectionFilterC},
     .ops = {.targetExists = sf::DefinitionTangentPointTargetExists,
             .deleteEntireLine = sf::RadiusDefinitionDeleteEntireLine,
             .deleteSegment = sf::RadiusDefinitionDeleteSegment}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::RadiusDefinition},
    .defaults = {.name = sf::RadiusDefinitionName,
                 .prompt = sf::RadiusDefinitionPrompt,
                 .page = sf::RadiusDefinitionPage,
                 .information = sf::AnalysisInformation,
                 .bar = sf::RadiusDefinitionBar,
                 .targetLine = sf::RadiusDefinitionTargetLine,
                 .deleteAll = sf::RadiusDefinitionDeleteAll,
                 .startInsertPoint = circle_items::TangentLineStartInsertPoint,
                 .startLineDrag = circle_items::TangentLineStartLineDrag,
                 .workingLine = circle_items::TangentLineWorkingLine,
                 .analysisRecord = sf::RadiusDefinitionAnalysisRecord},
    .kinds = kKinds,
};

}  // namespace radius_definition_family

const s_SelectionFamily& RadiusDefinitionFamily() { return radius_definition_family::kFamily; }
