// The construction line family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace construction_line_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_CONSTRUCTION_SEGMENT, F::ConstructionLine,
             kSegment | kLine | kKeep | kLineRef | kLineSegment, M::SegmentRef2, P::None, At::Point,
             V::None, D::Segment, 0, nullptr, nullptr, Mn::LineSegmentDeleteAll, Pe::RightClick},
     .ops = {.bar = sf::ConstructionSegmentBar,
             .deleteSegment = sf::ConstructionLineDeleteSegment,
             .startSplitLine = sf::ConstructionSegmentStartSplitLine}},
    {.row = {SEL_CONSTRUCTION_POINT, F::ConstructionLine,
             kMoveablePoint | kPoint | kLine | kJoinable | kKeep | kLineRef | kLinePoint |
                 kMovesToLine | kMovable | kSnaps | kDistanceReference,
             M::Ref2, P::NodeRef2, At::Point, V::None, D::Point, 0, nullptr, nullptr,
             Mn::LinePointDeleteAll, Pe::RightClickOrEnter},
     .ops = {.bar = sf::ConstructionPointBar,
             .deletePoint = sf::PolylineDeletePoint,
             .moveToXY = sf::ConstructionLineMoveToXY,
             .setPointXY = sf::ConstructionLineSetPointXY,
             .nudge = sf::LinePointNudge,
             .applyToolBarValues = sf::ConstructionLineApplyToolBarValues,
             .startAddPointAtEnd = sf::ConstructionLineStartAddPointAtEnd,
             .moveByDistance = sf::ConstructionLineMoveByDistance,
             .snapToPickedItem = sf::ConstructionLineSnapToPickedItem,
             .moveToLine = sf::ConstructionLineMoveToLine}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::ConstructionLine},
    .defaults = {.name = sf::ConstructionLineName,
                 .prompt = sf::ConstructionLinePrompt,
                 .toolTip = sf::ConstructionLineTip,
                 .page = sf::ConstructionLinePage,
                 .information = sf::ConstructionInformation,
                 .deleteAll = sf::ConstructionLineDeleteAll,
                 .deleteEntireLine = sf::ConstructionLineDeleteEntireLine,
                 .startInsertPoint = sf::ConstructionLineStartInsertPoint,
                 .startLineDrag = sf::LineItemStartLineDrag,
                 .lineLook = sf::ConstructionLineLook},
    .kinds = kKinds,
};

}  // namespace construction_line_family

const s_SelectionFamily& ConstructionLineFamily() { return construction_line_family::kFamily; }
