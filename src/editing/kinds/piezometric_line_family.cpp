// The piezometric line family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace piezometric_line_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_PIEZOMETRIC_POINT, F::PiezometricLine,
             kMoveablePoint | kPoint | kLine | kJoinable | kKeep | kStageSuffix | kLineRef |
                 kLinePoint | kMovesToLine | kMovable | kSnaps | kDistanceReference,
             M::Ref2, P::NodeRef2, At::Point, V::PiezometricPoints, D::Point, 4, nullptr, nullptr,
             Mn::LinePointSplit, Pe::RightClickOrEnter},
     .ops = {.name = sf::PiezometricPointName,
             .prompt = sf::PiezometricPointPrompt,
             .bar = sf::PiezometricLineBar,
             .deleteEntireLine = sf::PiezometricLineDeleteEntireLine,
             .deletePoint = sf::PolylineDeletePoint,
             .moveToXY = sf::PiezometricLineMoveToXY,
             .setPointXY = sf::PiezometricLineSetPointXY,
             .nudge = sf::LinePointNudge,
             .applyToolBarValues = sf::PiezometricLineApplyToolBarValues,
             .startAddPointAtEnd = sf::PiezometricLineStartAddPointAtEnd,
             .lineLook = sf::PiezometricLineLook,
             .moveByDistance = sf::PiezometricLineMoveByDistance,
             .snapToPickedItem = sf::PiezometricLineSnapToPickedItem,
             .moveToLine = sf::PiezometricLineMoveToLine}},
    {.row = {SEL_PIEZOMETRIC_SEGMENT, F::PiezometricLine,
             kSegment | kLine | kJoinable | kKeep | kStageSuffix | kLineRef | kLineSegment,
             M::SegmentRef2, P::None, At::Point, V::PiezometricLines, D::Segment, 4, nullptr,
             nullptr, Mn::LineSegmentSplit, Pe::RightClick},
     .ops = {.name = sf::PiezometricSegmentName,
             .prompt = sf::PiezometricSegmentPrompt,
             .bar = sf::PiezometricLineBar,
             .deleteEntireLine = sf::PiezometricLineDeleteEntireLine,
             .deleteSegment = sf::PiezometricLineDeleteSegment,
             .applyToolBarValues = sf::PiezometricLineApplyToolBarValues,
             .lineLook = sf::PiezometricLineLook,
             .startSplitLine = sf::PiezometricSegmentStartSplitLine}},
    {.row = {SEL_PIEZOMETRIC_LABEL, F::PiezometricLine, kKeep | kStageSuffix, M::ByFamily, P::None,
             At::Point, V::PiezometricNumbers, D::None, 4, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::PiezometricLabelName, .prompt = sf::PiezometricLabelPrompt}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::PiezometricLine, .highlight = sf::PiezometricLineHighlight},
    .defaults = {.toolTip = sf::PiezometricLineTip,
                 .page = sf::PiezometricLinePage,
                 .information = sf::PiezometricLineInformation,
                 .deleteAll = sf::PiezometricLineDeleteAll,
                 .startInsertPoint = sf::PiezometricLineStartInsertPoint,
                 .startLineDrag = sf::LineItemStartLineDrag},
    .kinds = kKinds,
};

}  // namespace piezometric_line_family

const s_SelectionFamily& PiezometricLineFamily() { return piezometric_line_family::kFamily; }
