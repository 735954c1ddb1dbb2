// The computed crack family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace computed_crack_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_CRACK_BOTTOM, F::ComputedCrack, kKeep, M::Ref1AndRef2, P::None, At::Point,
             V::CrackBottom, D::None, 0, "Computed crack bottom", "Crack base line", Mn::None,
             Pe::Default},
     .ops = {.page = sf::CrackBottomPage}},
    {.row = {SEL_CRACK_POINT, F::ComputedCrack, kMoveablePoint | kPoint | kKeep, M::Ref1,
             P::NodeRef1, At::Origin, V::CrackBottom, D::None, 0, nullptr,
             "Point defining base of crack", Mn::None, Pe::Default},
     .ops = {.page = sf::CrackPointPage}},
    {.row = {SEL_CRACK_WATER_SURFACE, F::ComputedCrack, kKeep, M::SegmentRef1, P::None, At::Point,
             V::CrackWater, D::None, 0, "Computed crack water surface", "Crack water surface",
             Mn::None, Pe::Default},
     .ops = {.page = sf::CrackWaterSurfacePage}},
    {.row = {SEL_CRACK_WATER_POINT, F::ComputedCrack, kMoveablePoint | kKeep, M::Ref1, P::NodeRef1,
             At::Point, V::CrackWater, D::None, 0, nullptr, "Point defining crack water surface",
             Mn::None, Pe::Default},
     .ops = {.page = sf::CrackPointPage}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::ComputedCrack},
    .defaults = {.name = sf::ComputedCrackName, .information = sf::ComputedCrackInformation},
    .kinds = kKinds,
};

}  // namespace computed_crack_family

const s_SelectionFamily& ComputedCrackFamily() { return computed_crack_family::kFamily; }
