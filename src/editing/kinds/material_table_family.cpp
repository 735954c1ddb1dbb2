// The material table family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"
#include "editing/selection/selection_family_ops.h"

namespace material_table_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_TABLE_LINES, F::MaterialTable, kKeep, M::ByFamily, P::None, At::Point,
             V::MaterialTable, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default}},
    {.row = {SEL_TABLE_TEXT, F::MaterialTable, kKeep, M::ByFamily, P::None, At::Point,
             V::MaterialTable, D::None, 0, nullptr, nullptr, Mn::None, Pe::Default}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::MaterialTable, .clipToView = true},
    .defaults = {.name = sf::MaterialTableName,
                 .prompt = sf::MaterialTablePrompt,
                 .page = sf::MaterialTablePage,
                 .changeValue = sf::MaterialTableChangeValue},
    .kinds = kKinds,
};

}  // namespace material_table_family

const s_SelectionFamily& MaterialTableFamily() { return material_table_family::kFamily; }
