// The nail family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace nail_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_NAIL_HEAD, F::Nail, kMoveablePoint | kKeep, M::ByFamily, P::None, At::Point,
             V::None, D::EntireLine, 0, nullptr, nullptr, Mn::ReinforcementPoint, Pe::Default}},
    {.row = {SEL_NAIL_END, F::Nail, kMoveablePoint | kKeep, M::ByFamily, P::None, At::Point,
             V::None, D::EntireLine, 0, nullptr, nullptr, Mn::ReinforcementPoint, Pe::Default}},
    {.row = {SEL_NAIL_BAR, F::Nail, kKeep, M::ByFamily, P::None, At::Point, V::None, D::EntireLine,
             0, nullptr, nullptr, Mn::NailLine, Pe::Default}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::Nail},
    .defaults = {.name = sf::NailName,
                 .bar = sf::NailBar,
                 .targetExists = sf::NailTargetExists,
                 .targetLine = sf::NailTargetLine,
                 .deleteEntireLine = sf::NailDeleteEntireLine,
                 .changeValue = sf::NailChangeValue,
                 .applyToolBarValues = sf::NailApplyToolBarValues},
    .kinds = kKinds,
};

}  // namespace nail_family

const s_SelectionFamily& NailFamily() { return nail_family::kFamily; }
