// The reinforcement family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace reinforcement_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_REINFORCEMENT_POINT, F::Reinforcement,
             kMoveablePoint | kPoint | kJoinable | kKeep | kLineRef | kLinePoint | kMovesToLine |
                 kMovable | kSnaps | kDistanceReference,
             M::Ref2, P::NodeRef2, At::Point, V::ReinforcementPoints, D::Point, 0, nullptr, nullptr,
             Mn::LinePointDeleteAll, Pe::RightClickOrEnter},
     .ops = {.name = sf::ReinforcementPointName,
             .bar = sf::ReinforcementBar,
             .deleteEntireLine = sf::ReinforcementDeleteEntireLine,
             .deletePoint = sf::ReinforcementDeletePoint,
             .moveToXY = sf::ReinforcementMoveToXY,
             .setPointXY = sf::ReinforcementSetPointXY,
             .wheelEdit = sf::ReinforcementWheelEdit,
             .nudge = sf::LinePointNudge,
             .applyToolBarValues = sf::ReinforcementApplyToolBarValues,
             .startAddPointAtEnd = sf::ReinforcementStartAddPointAtEnd,
             .moveByDistance = sf::ReinforcementMoveByDistance,
             .snapToPickedItem = sf::ReinforcementSnapToPickedItem,
             .moveToLine = sf::ReinforcementMoveToLine}},
    {.row = {SEL_REINFORCEMENT_INTERVAL, F::Reinforcement,
             kSegment | kJoinable | kKeep | kLineRef | kLineSegment, M::SegmentRef2, P::None,
             At::Point, V::ReinforcementLines, D::Segment, 0, nullptr, nullptr,
             Mn::LineSegmentDeleteAll, Pe::RightClick},
     .ops = {.name = sf::ReinforcementIntervalName,
             .bar = sf::ReinforcementBar,
             .deleteEntireLine = sf::ReinforcementDeleteEntireLine,
             .deleteSegment = sf::ReinforcementDeleteSegment,
             .applyToolBarValues = sf::ReinforcementApplyToolBarValues,
             .startSplitLine = sf::ReinforcementIntervalStartSplitLine}},
    {.row = {SEL_LONGITUDINAL_FORCE, F::Reinforcement, 0, M::ByFamily, P::None, At::Point,
             V::LongitudinalForces, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::LongitudinalForceName}},
    {.row = {SEL_TRANSVERSE_FORCE, F::Reinforcement, 0, M::ByFamily, P::None, At::Point,
             V::TransverseForces, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::TransverseForceName}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::Reinforcement, .highlight = sf::ReinforcementHighlight},
    .defaults = {.prompt = sf::ReinforcementPrompt,
                 .toolTip = sf::ReinforcementTip,
                 .page = sf::ReinforcementPage,
                 .information = sf::ReinforcementInformation,
                 .deleteAll = sf::ReinforcementDeleteAll,
                 .startInsertPoint = sf::ReinforcementStartInsertPoint,
                 .startLineDrag = sf::ReinforcementStartLineDrag,
                 .scale = sf::ReinforcementForceScale},
    .kinds = kKinds,
};

}  // namespace reinforcement_family

const s_SelectionFamily& ReinforcementFamily() { return reinforcement_family::kFamily; }
