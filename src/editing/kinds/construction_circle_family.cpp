// The construction circle family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace construction_circle_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_CONSTRUCTION_CIRCLE, F::ConstructionCircle, kKeep, M::ByFamily, P::None, At::Point,
             V::None, D::ConstructionCircle, 0, nullptr, nullptr, Mn::None, Pe::Default}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::ConstructionCircle, .highlight = sf::ConstructionCircleHighlight},
    .defaults = {.name = sf::ConstructionCircleName,
                 .prompt = sf::ConstructionCirclePrompt,
                 .toolTip = sf::ConstructionCircleTip,
                 .page = sf::ConstructionCirclePage,
                 .information = sf::ConstructionInformation,
                 .bar = sf::ConstructionCircleBar,
                 .targetExists = sf::ConstructionCircleTargetExists,
                 .targetLine = sf::ConstructionCircleTargetLine,
                 .applyToolBarValues = sf::ConstructionCircleApplyToolBarValues},
    .kinds = kKinds,
};

}  // namespace construction_circle_family

const s_SelectionFamily& ConstructionCircleFamily() { return construction_circle_family::kFamily; }
