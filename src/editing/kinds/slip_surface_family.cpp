// The slip surface family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "analysis/analysis_computation_data.h"
#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace slip_surface_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_NONCIRCULAR_POINT, F::SlipSurface,
             kMoveablePoint | kPoint | kKeep | kOwnPoints | kLinePoint | kMovable | kSnaps |
                 kDistanceReference,
             M::ByFamily, P::SlipPoint, At::Point, V::SlipSurfacePoints, D::Point, 9, nullptr,
             nullptr, Mn::LinePoint, Pe::Default, e_PickClass::Point,
             &Cpp_AnalysisComputationData::GetSelectionFilterB},
     .ops = {.bar = sf::NoncircularPointBar,
             .deletePoint = sf::SlipSurfaceDeletePoint,
             .moveToXY = sf::SlipSurfaceMoveToXY,
             .nudge = sf::LinePointNudge,
             .applyToolBarValues = sf::SlipSurfaceApplyToolBarValues,
             .startAddPointAtEnd = sf::SlipSurfaceStartAddPointAtEnd,
             .moveByDistance = sf::SlipSurfaceMoveByDistance,
             .snapToPickedItem = sf::SlipSurfaceSnapToPickedItem,
             .moveToLine = sf::SlipSurfaceMoveToLine}},
    {.row = {SEL_SLIP_SURFACE_SEGMENT, F::SlipSurface, kSegment | kKeep | kOwnPoints | kLineSegment,
             M::ByFamily, P::None, At::Point, V::SlipSurface, D::Segment, 9, nullptr, nullptr,
             Mn::LineSegment, Pe::Default, e_PickClass::Segment,
             &Cpp_AnalysisComputationData::GetSelectionFilterA},
     .ops = {.bar = sf::SlipSurfaceSegmentBar, .deleteSegment = sf::SlipSurfaceDeleteSegment}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::SlipSurface, .highlight = sf::SlipSurfaceHighlight},
    .defaults = {.name = sf::SlipSurfaceName,
                 .prompt = sf::SlipSurfacePrompt,
                 .toolTip = sf::SlipSurfaceTip,
                 .page = sf::SlipSurfacePage,
                 .information = sf::AnalysisInformation,
                 .targetExists = sf::SlipSurfaceTargetExists,
                 .targetLine = sf::SlipSurfaceTargetLine,
                 .deleteEntireLine = sf::SlipSurfaceDeleteEntireLine,
                 .startInsertPoint = sf::SlipSurfaceStartInsertPoint,
                 .startLineDrag = sf::SlipSurfaceStartLineDrag,
                 .workingLine = sf::SlipSurfaceWorkingLine,
                 .analysisRecord = sf::SlipSurfaceAnalysisRecord},
    .kinds = kKinds,
};

}  // namespace slip_surface_family

const s_SelectionFamily& SlipSurfaceFamily() { return slip_surface_family::kFamily; }
