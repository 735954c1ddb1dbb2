// The profile line family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace profile_line_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_MATERIAL_LABEL, F::ProfileLine, kKeep, M::ByFamily, P::None, At::Point,
             V::MaterialNumbers, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::MaterialLabelName,
             .prompt = sf::MaterialLabelPrompt,
             .page = sf::MaterialLabelPage}},
    {.row = {SEL_MATERIAL_REGION, F::ProfileLine, kKeep, M::ByFamily, P::None, At::Point,
             V::MaterialFill, D::None, 0, nullptr, nullptr, Mn::Information, Pe::Default},
     .ops = {.name = sf::MaterialRegionName,
             .prompt = sf::MaterialRegionPrompt,
             .toolTip = sf::MaterialRegionToolTip,
             .page = sf::MaterialRegionPage}},
    {.row = {SEL_PROFILE_POINT, F::ProfileLine,
             kMoveablePoint | kPoint | kLine | kJoinable | kKeep | kLineRef | kLinePoint |
                 kMovesToLine | kMovable | kSnaps | kDistanceReference,
             M::Ref2, P::NodeRef2, At::Point, V::ProfilePoints, D::Point, 2, nullptr, nullptr,
             Mn::LinePointSplit, Pe::RightClickOrEnter},
     .ops = {.name = sf::ProfilePointName,
             .prompt = sf::ProfilePointPrompt,
             .toolTip = sf::ProfilePointToolTip,
             .page = sf::ProfilePointPage,
             .bar = sf::ProfileLineBar,
             .deleteEntireLine = sf::ProfileLineDeleteEntireLine,
             .deletePoint = sf::PolylineDeletePoint,
             .moveToXY = sf::ProfileLineMoveToXY,
             .setPointXY = sf::ProfileLineSetPointXY,
             .nudge = sf::LinePointNudge,
             .applyToolBarValues = sf::ProfileLineApplyToolBarValues,
             .startAddPointAtEnd = sf::ProfileLineStartAddPointAtEnd,
             .lineLook = sf::ProfileLineLook,
             .moveByDistance = sf::ProfileLineMoveByDistance,
             .snapToPickedItem = sf::ProfileLineSnapToPickedItem,
             .moveToLine = sf::ProfileLineMoveToLine}},
    {.row = {SEL_PROFILE_SEGMENT, F::ProfileLine,
             kSegment | kLine | kJoinable | kKeep | kLineRef | kLineSegment, M::SegmentRef2,
             P::None, At::Point, V::ProfileLines, D::Segment, 2, nullptr, nullptr,
             Mn::LineSegmentSplit, Pe::RightClick},
     .ops = {.name = sf::ProfileSegmentName,
             .prompt = sf::ProfileSegmentPrompt,
             .toolTip = sf::ProfileSegmentToolTip,
             .page = sf::ProfileSegmentPage,
             .bar = sf::ProfileLineBar,
             .deleteEntireLine = sf::ProfileLineDeleteEntireLine,
             .deleteSegment = sf::ProfileLineDeleteSegment,
             .applyToolBarValues = sf::ProfileLineApplyToolBarValues,
             .lineLook = sf::ProfileLineLook,
             .startSplitLine = sf::ProfileSegmentStartSplitLine}},
    {.row = {SEL_PROFILE_LABEL, F::ProfileLine, kKeep, M::ByFamily, P::None, At::Point,
             V::ProfileNumbers, D::None, 2, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.name = sf::ProfileLabelName,
             .prompt = sf::ProfileLabelPrompt,
             .toolTip = sf::ProfileLabelToolTip,
             .page = sf::ProfileLabelPage}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::ProfileLine, .highlight = sf::ProfileLineHighlight},
    .defaults = {.information = sf::ProfileLineInformation,
                 .startInsertPoint = sf::ProfileLineStartInsertPoint,
                 .startLineDrag = sf::LineItemStartLineDrag},
    .kinds = kKinds,
};

}  // namespace profile_line_family

const s_SelectionFamily& ProfileLineFamily() { return profile_line_family::kFamily; }
