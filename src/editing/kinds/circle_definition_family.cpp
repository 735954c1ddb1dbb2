// The circle definition family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "analysis/analysis_computation_data.h"
#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace circle_definition_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_PRESCRIBED_RADIUS, F::CircleDefinition, kKeep, M::PointXY, P::None, At::Point,
             V::None, D::None, 9, "Prescribed radius for circles", nullptr, Mn::CircleRadius,
             Pe::Default, e_PickClass::Other, &Cpp_AnalysisComputationData::GetSelectionFilterC},
     .ops = {.prompt = sf::PrescribedRadiusPrompt,
             .page = sf::PrescribedRadiusPage,
             .bar = sf::RadiusToolBar,
             .changeValue = sf::PrescribedRadiusChangeValue,
             .applyToolBarValues = sf::RadiusBarApplyToolBarValues}},
    {.row = {SEL_FIXED_POINT, F::CircleDefinition, kMoveablePoint | kKeep | kSnaps, M::PointXY,
             P::RecordXY, At::Point, V::None, D::None, 9, "Fixed point for circles", nullptr,
             Mn::CirclePoint, Pe::Default, e_PickClass::Point,
             &Cpp_AnalysisComputationData::GetSelectionFilterD},
     .ops = {.prompt = sf::FixedPointPrompt,
             .page = sf::FixedPointPage,
             .bar = sf::RadiusToolBar,
             .changeValue = sf::PrescribedRadiusChangeValue,
             .nudge = sf::FixedPointNudge,
             .applyToolBarValues = sf::RadiusBarApplyToolBarValues,
             .snapToPickedItem = sf::FixedPointSnapToPickedItem}},
    {.row = {SEL_GRID_CORNER, F::CircleDefinition, kMoveablePoint | kKeep | kSnaps, M::ByFamily,
             P::None, At::RecordXY, V::SearchGrid, D::None, 9, nullptr, nullptr,
             Mn::SearchGridCentre, Pe::Default, e_PickClass::Point,
             &Cpp_AnalysisComputationData::GetSelectionFilterE},
     .ops = {.prompt = sf::GridCornerPrompt,
             .page = sf::GridCornerPage,
             .bar = sf::GridCornerBar,
             .changeValue = sf::GridCornerChangeValue,
             .nudge = sf::GridCornerNudge,
             .applyToolBarValues = sf::GridCornerApplyToolBarValues,
             .snapToPickedItem = sf::GridCornerSnapToPickedItem}},
    {.row = {SEL_SEARCH_GRID, F::CircleDefinition, kKeep, M::ByFamily, P::None, At::Point,
             V::SearchGrid, D::None, 9, "Grid for Search", nullptr, Mn::None, Pe::Default,
             e_PickClass::Other, &Cpp_AnalysisComputationData::GetSelectionFilterE},
     .ops = {.prompt = sf::SearchGridPrompt,
             .page = sf::SearchGridPage,
             .nudge = sf::SearchGridNudge}},
    {.row = {SEL_HORIZONTAL_TANGENT, F::CircleDefinition, kKeep, M::ByFamily, P::None, At::Point,
             V::None, D::None, 9, "Horizontal tangent line for circles", nullptr, Mn::TangentLine,
             Pe::Default, e_PickClass::Segment, &Cpp_AnalysisComputationData::GetSelectionFilterC},
     .ops = {.prompt = sf::HorizontalTangentPrompt,
             .page = sf::HorizontalTangentPage,
             .bar = sf::RadiusToolBar,
             .changeValue = sf::PrescribedRadiusChangeValue,
             .applyToolBarValues = sf::RadiusBarApplyToolBarValues}},
    {.row = {SEL_CIRCLE_CENTRE, F::CircleDefinition,
             kMoveablePoint | kKeep | kMovesToLine | kMovable | kSnaps, M::ByFamily, P::None,
             At::RecordXY, V::InitialCentre, D::None, 9, nullptr, nullptr, Mn::CirclePoint,
             Pe::Default, e_PickClass::Point, &Cpp_AnalysisComputationData::GetSelectionFilterB},
     .ops = {.prompt = sf::CircleCentrePrompt,
             .page = sf::CircleCentrePage,
             .bar = sf::CircleCentreBar,
             .changeValue = sf::CircleCentreChangeValue,
             .nudge = sf::CircleCentreNudge,
             .applyToolBarValues = sf::GridCornerApplyToolBarValues,
             .moveByDistance = sf::CircleDefinitionMoveByDistance,
             .snapToPickedItem = sf::CircleCentreSnapToPickedItem,
             .moveToLine = sf::CircleDefinitionMoveToLine}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::CircleDefinition, .highlight = sf::CircleDefinitionHighlight},
    .defaults = {.name = sf::CircleDefinitionName,
                 .toolTip = sf::CircleDefinitionTip,
                 .information = sf::AnalysisInformation,
                 .analysisRecord = sf::CircleDefinitionAnalysisRecord},
    .kinds = kKinds,
};

}  // namespace circle_definition_family

const s_SelectionFamily& CircleDefinitionFamily() { return circle_definition_family::kFamily; }
