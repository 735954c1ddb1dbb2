// The geogrid family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace geogrid_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_GEOGRID_HEAD, F::Geogrid, kMoveablePoint | kKeep, M::ByFamily, P::None, At::Point,
             V::None, D::EntireLine, 0, nullptr, nullptr, Mn::ReinforcementPoint, Pe::Default}},
    {.row = {SEL_GEOGRID_END, F::Geogrid, kMoveablePoint | kKeep, M::ByFamily, P::None, At::Point,
             V::None, D::EntireLine, 0, nullptr, nullptr, Mn::ReinforcementPoint, Pe::Default}},
    {.row = {SEL_GEOGRID_LAYER, F::Geogrid, kKeep, M::ByFamily, P::None, At::Point, V::None,
             D::EntireLine, 0, nullptr, nullptr, Mn::GeogridLine, Pe::Default}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::Geogrid},
    .defaults = {.name = sf::GeogridName,
                 .bar = sf::GeogridBar,
                 .targetExists = sf::GeogridTargetExists,
                 .targetLine = sf::GeogridTargetLine,
                 .deleteEntireLine = sf::GeogridDeleteEntireLine,
                 .changeValue = sf::GeogridChangeValue,
                 .applyToolBarValues = sf::GeogridApplyToolBarValues},
    .kinds = kKinds,
};

}  // namespace geogrid_family

const s_SelectionFamily& GeogridFamily() { return geogrid_family::kFamily; }
