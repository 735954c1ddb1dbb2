// The line load family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace line_load_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_LINE_LOAD, F::LineLoad, kMoveablePoint | kSnaps, M::Ref1, P::None, At::LineLoad,
             V::LineLoads, D::LineLoad, 0, nullptr, nullptr, Mn::LineLoadPoint, Pe::Default},
     .ops = {.wheelEdit = sf::LineLoadWheelEdit,
             .nudge = sf::LineLoadNudge,
             .moveByDistance = sf::LineLoadMoveByDistance,
             .snapToPickedItem = sf::LineLoadSnapToPickedItem}},
    {.row = {SEL_LINE_LOAD_DRAWN, F::LineLoad, 0, M::ByFamily, P::None, At::Point, V::LineLoads,
             D::LineLoad, 0, nullptr, nullptr, Mn::LineLoad, Pe::Default}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::LineLoad, .highlight = sf::LineLoadHighlight},
    .defaults = {.name = sf::LineLoadName,
                 .prompt = sf::LineLoadPrompt,
                 .toolTip = sf::LineLoadTip,
                 .page = sf::LineLoadPage,
                 .information = sf::LineLoadInformation,
                 .bar = sf::LineLoadBar,
                 .targetExists = sf::LineLoadTargetExists,
                 .targetLine = sf::LineLoadTargetLine,
                 .deleteAll = sf::LineLoadDeleteAll,
                 .changeValue = sf::LineLoadChangeValue,
                 .applyToolBarValues = sf::LineLoadApplyToolBarValues,
                 .scale = sf::LineLoadScale},
    .kinds = kKinds,
};

}  // namespace line_load_family

const s_SelectionFamily& LineLoadFamily() { return line_load_family::kFamily; }
