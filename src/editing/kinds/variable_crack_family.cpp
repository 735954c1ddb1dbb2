// The variable crack family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace variable_crack_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_VARIABLE_CRACK_POINT, F::VariableCrack, kMoveablePoint | kPoint | kKeep | kSnaps,
             M::ByFamily, P::CrackPoint, At::Point, V::None, D::Point, 0,
             "Variable crack bottom point", "Point defining bottom elevation of crack.",
             Mn::LinePoint, Pe::Default},
     .ops = {.deletePoint = sf::VariableCrackPointDeletePoint,
             .moveToXY = sf::VariableCrackMoveToXY,
             .wheelEdit = sf::VariableCrackWheelEdit,
             .nudge = sf::VariableCrackNudge,
             .applyToolBarValues = sf::VariableCrackApplyToolBarValues,
             .snapToPickedItem = sf::VariableCrackSnapToPickedItem}},
    {.row = {SEL_VARIABLE_CRACK_SEGMENT, F::VariableCrack, kKeep, M::ByFamily, P::None, At::Point,
             V::None, D::None, 0, "Variable crack bottom segment",
             "Segment defining bottom elevation of crack.", Mn::LineSegment, Pe::Default}},
    {.row = {SEL_VARIABLE_WATER_POINT, F::VariableCrack, kMoveablePoint | kPoint | kKeep | kSnaps,
             M::ByFamily, P::CrackPoint, At::Point, V::None, D::Point, 0,
             "Variable crack water surface point",
             "Point defining surface elevation of water in crack.", Mn::LinePoint, Pe::Default},
     .ops = {.deletePoint = sf::VariableWaterPointDeletePoint,
             .moveToXY = sf::VariableCrackMoveToXY,
             .wheelEdit = sf::VariableCrackWheelEdit,
             .applyToolBarValues = sf::VariableCrackApplyToolBarValues,
             .snapToPickedItem = sf::VariableCrackSnapToPickedItem}},
    {.row = {SEL_VARIABLE_WATER_SEGMENT, F::VariableCrack, kKeep, M::ByFamily, P::None, At::Point,
             V::None, D::None, 0, "Variable crack water surface segment",
             "Segment defining surface elevation of water in crack.", Mn::LineSegment,
             Pe::Default}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::VariableCrack, .highlight = sf::VariableCrackHighlight},
    .defaults = {.page = sf::VariableCrackPage,
                 .information = sf::AnalysisInformation,
                 .bar = sf::VariableCrackBar,
                 .targetExists = sf::VariableCrackTargetExists,
                 .startInsertPoint = sf::VariableCrackStartInsertPoint,
                 .startLineDrag = sf::VariableCrackStartLineDrag},
    .kinds = kKinds,
};

}  // namespace variable_crack_family

const s_SelectionFamily& VariableCrackFamily() { return variable_crack_family::kFamily; }
