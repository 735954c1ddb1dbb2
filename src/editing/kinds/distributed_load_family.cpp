// The distributed load family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace distributed_load_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_LOAD_POINT, F::DistributedLoad,
             kMoveablePoint | kKeep | kStageSuffix | kMovesToLine | kMovable | kSnaps, M::Ref1,
             P::LoadPoint, At::Point, V::LoadPoints, D::Point, 0, nullptr, nullptr, Mn::LoadPoint,
             Pe::Default},
     .ops = {.bar = sf::LoadPointBar,
             .targetExists = sf::DistributedLoadTargetExists,
             .deletePoint = sf::DistributedLoadDeletePoint,
             .wheelEdit = sf::DistributedLoadWheelEdit,
             .nudge = sf::DistributedLoadNudge,
             .applyToolBarValues = sf::DistributedLoadApplyToolBarValues,
             .startAddPointAtEnd = sf::DistributedLoadStartAddPointAtEnd,
             .snapToPickedItem = sf::DistributedLoadSnapToPickedItem,
             .moveToLine = sf::DistributedLoadMoveToLine,
             .scale = sf::DistributedLoadScale}},
    {.row = {SEL_LOAD_SEGMENT, F::DistributedLoad, kStageSuffix, M::SegmentRef1, P::None, At::Point,
             V::None, D::None, 0, nullptr, nullptr, Mn::LoadSegment, Pe::Default},
     .ops = {.bar = sf::LoadSegmentBar,
             .targetExists = sf::DistributedLoadTargetExists,
             .deleteSegment = sf::DistributedLoadDeleteSegment,
             .applyToolBarValues = sf::DistributedLoadApplyToolBarValues}},
    {.row = {SEL_NORMAL_LOAD_INTERVAL, F::DistributedLoad, kStageSuffix, M::ByFamily, P::None,
             At::Point, V::LoadDiagram, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.scale = sf::DistributedLoadScale}},
    {.row = {SEL_SHEAR_LOAD_INTERVAL, F::DistributedLoad, kStageSuffix, M::ByFamily, P::None,
             At::Point, V::LoadShear, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.scale = sf::DistributedLoadScale}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::DistributedLoad, .highlight = sf::DistributedLoadHighlight},
    .defaults = {.name = sf::DistributedLoadName,
                 .prompt = sf::DistributedLoadPrompt,
                 .toolTip = sf::DistributedLoadTip,
                 .page = sf::DistributedLoadPage,
                 .information = sf::DistributedLoadInformation,
                 .deleteAll = sf::DistributedLoadDeleteAll,
                 .startInsertPoint = sf::DistributedLoadStartInsertPoint,
                 .startLineDrag = sf::DistributedLoadStartLineDrag},
    .kinds = kKinds,
};

}  // namespace distributed_load_family

const s_SelectionFamily& DistributedLoadFamily() { return distributed_load_family::kFamily; }
