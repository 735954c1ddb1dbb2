// The slope line family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace slope_line_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_SLOPE_POINT, F::SlopeLine,
             kMoveablePoint | kPoint | kLine | kJoinable | kKeep | kLineRef | kLinePoint |
                 kMovesToLine | kMovable | kSnaps | kDistanceReference,
             M::Ref2, P::NodeRef2, At::Point, V::SlopePoints, D::Point, 2, nullptr, nullptr,
             Mn::LinePoint, Pe::Default},
     .ops = {.bar = sf::SlopePointBar,
             .deletePoint = sf::SlopeLineDeletePoint,
             .moveToXY = sf::SlopeLineMoveToXY,
             .nudge = sf::SlopeLineNudge,
             .applyToolBarValues = sf::SlopeLineApplyToolBarValues,
             .startAddPointAtEnd = sf::SlopeLineStartAddPointAtEnd,
             .moveByDistance = sf::SlopeLineMoveByDistance,
             .snapToPickedItem = sf::SlopeLineSnapToPickedItem,
             .moveToLine = sf::SlopeLineMoveToLine}},
    {.row = {SEL_SLOPE_SEGMENT, F::SlopeLine,
             kSegment | kLine | kJoinable | kKeep | kLineRef | kLineSegment, M::SegmentRef2,
             P::None, At::Point, V::SlopeLine, D::Segment, 2, nullptr, nullptr, Mn::LineSegment,
             Pe::Default},
     .ops = {.bar = sf::SlopeSegmentBar, .deleteSegment = sf::SlopeLineDeleteSegment}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::SlopeLine},
    .defaults = {.name = sf::SlopeLineName,
                 .prompt = sf::SlopeLinePrompt,
                 .toolTip = sf::SlopeLineTip,
                 .page = sf::SlopeLinePage,
                 .information = sf::SlopeLineInformation,
                 .deleteEntireLine = sf::SlopeLineDeleteEntireLine,
                 .startInsertPoint = sf::SlopeLineStartInsertPoint,
                 .startLineDrag = sf::LineItemStartLineDrag,
                 .lineLook = sf::SlopeLineLook},
    .kinds = kKinds,
};

}  // namespace slope_line_family

const s_SelectionFamily& SlopeLineFamily() { return slope_line_family::kFamily; }
