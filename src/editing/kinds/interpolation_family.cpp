// The interpolation family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace interpolation_family {

using namespace family_rows;

// The kinds of an interpolation data set come in three shapes, its node, its point (with the
// label of its value, and of its total head where the set holds heads) and its triangle; the
// unit weights' kinds have texts only.
constexpr s_SelectionKindOps kNodeOps{.prompt = sf::InterpolationPrompt,
                                      .bar = sf::InterpolationNodeBar,
                                      .targetExists = sf::InterpolationNodeTargetExists};

constexpr s_SelectionKindOps PointOps(const char* valueLabel,
                                      const char* headValueLabel = nullptr) {
    return {.prompt = sf::InterpolationPrompt,
            .information = sf::InterpolationInformation,
            .bar = sf::InterpolationPointBar,
            .targetExists = sf::InterpolationPointTargetExists,
            .deleteAll = sf::InterpolationDeleteAll,
            .deletePoint = sf::InterpolationDeletePoint,
            .moveToXY = sf::InterpolationMoveToXY,
            .wheelEdit = sf::InterpolationWheelEdit,
            .nudge = sf::InterpolationNudge,
            .applyToolBarValues = sf::InterpolationApplyToolBarValues,
            .snapToPickedItem = sf::InterpolationSnapToPickedItem,
            .valueLabel = valueLabel,
            .headValueLabel = headValueLabel};
}

constexpr s_SelectionKindOps kTriangleOps{.prompt = sf::InterpolationTrianglePrompt,
                                          .information = sf::InterpolationInformation,
                                          .targetExists = sf::InterpolationNodeTargetExists};

constexpr s_SelectionKindOps kUnitWeightOps{.prompt = sf::InterpolationPrompt};

// The c/p ratio's point and triangle have no information window, and its point no wheel edit.
constexpr s_SelectionKindOps WithoutInformation(s_SelectionKindOps ops) {
    ops.information = nullptr;
    ops.wheelEdit = nullptr;
    return ops;
}

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_CP_NODE, F::Interpolation, kMoveablePoint | kInterpolation, M::Ref2, P::None,
             At::Point, V::OtherPoints, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = kNodeOps},
    {.row = {SEL_CP_POINT, F::Interpolation,
             kMoveablePoint | kPoint | kInterpolation | kKeep | kSnaps, M::ByFamily, P::Vertex,
             At::Point, V::OtherPoints, D::Point, 0, nullptr, nullptr, Mn::InterpolationPoint,
             Pe::Default},
     .ops = WithoutInformation(PointOps("c/p ratio"))},
    {.row = {SEL_CP_TRIANGLE, F::Interpolation, kInterpolation | kKeep | kTriangle, M::ByFamily,
             P::None, At::Point, V::Triangles, D::None, 0, nullptr, nullptr, Mn::Information,
             Pe::Default},
     .ops = WithoutInformation(kTriangleOps)},
    {.row = {SEL_PRESSURE_NODE, F::Interpolation, kMoveablePoint | kInterpolation, M::Ref2, P::None,
             At::Point, V::PressurePoints, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = kNodeOps},
    {.row = {SEL_PRESSURE_TRIANGLE, F::Interpolation, kInterpolation | kKeep | kTriangle,
             M::ByFamily, P::None, At::Point, V::Triangles, D::None, 0, nullptr, nullptr,
             Mn::Information, Pe::Default},
     .ops = kTriangleOps},
    {.row = {SEL_PRESSURE_POINT, F::Interpolation,
             kMoveablePoint | kPoint | kInterpolation | kKeep | kSnaps, M::ByFamily, P::Vertex,
             At::Point, V::PressurePoints, D::Point, 0, nullptr, nullptr, Mn::InterpolationHeads,
             Pe::Default},
     .ops = PointOps("Pore water pressure", "Total hydraulic head")},
    {.row = {SEL_RSUBU_NODE, F::Interpolation, kMoveablePoint | kInterpolation, M::Ref2, P::None,
             At::Point, V::RuPoints, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = kNodeOps},
    {.row = {SEL_RSUBU_POINT, F::Interpolation,
             kMoveablePoint | kPoint | kInterpolation | kKeep | kSnaps, M::ByFamily, P::Vertex,
             At::Point, V::RuPoints, D::Point, 0, nullptr, nullptr, Mn::InterpolationPoint,
             Pe::Default},
     .ops = PointOps("Pore pressure coefficient (r-sub-u)")},
    {.row = {SEL_RSUBU_TRIANGLE, F::Interpolation, kInterpolation | kKeep | kTriangle, M::ByFamily,
             P::None, At::Point, V::Triangles, D::None, 0, nullptr, nullptr, Mn::Information,
             Pe::Default},
     .ops = kTriangleOps},
    {.row = {SEL_STRENGTH_NODE, F::Interpolation, kMoveablePoint | kInterpolation, M::Ref2, P::None,
             At::Point, V::StrengthPoints, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = kNodeOps},
    {.row = {SEL_STRENGTH_POINT, F::Interpolation,
             kMoveablePoint | kPoint | kInterpolation | kKeep | kSnaps, M::ByFamily, P::Vertex,
             At::Point, V::StrengthPoints, D::Point, 0, nullptr, nullptr, Mn::InterpolationPoint,
             Pe::Default},
     .ops = PointOps("Undrained strength")},
    {.row = {SEL_STRENGTH_TRIANGLE, F::Interpolation, kInterpolation | kKeep | kTriangle,
             M::ByFamily, P::None, At::Point, V::Triangles, D::None, 0, nullptr, nullptr,
             Mn::Information, Pe::Default},
     .ops = kTriangleOps},
    {.row = {SEL_UNIT_WEIGHT_NODE, F::Interpolation, kMoveablePoint, M::Ref2, P::None, At::Point,
             V::None, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = kUnitWeightOps},
    {.row = {SEL_UNIT_WEIGHT_POINT, F::Interpolation, kMoveablePoint, M::ByFamily, P::None,
             At::Point, V::None, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = kUnitWeightOps},
    {.row = {SEL_UNIT_WEIGHT_TRIANGLE, F::Interpolation, kTriangle, M::ByFamily, P::None, At::Point,
             V::None, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = kUnitWeightOps},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::Interpolation},
    .defaults = {.name = sf::InterpolationName,
                 .toolTip = sf::InterpolationTip,
                 .page = sf::InterpolationPage},
    .kinds = kKinds,
};

}  // namespace interpolation_family

const s_SelectionFamily& InterpolationFamily() { return interpolation_family::kFamily; }
