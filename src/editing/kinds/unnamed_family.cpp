// The unnamed family: its row, the operations its kinds share, and its kinds' rows.

#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"

namespace unnamed_family {

namespace {

// Kinds 44 and 60 have no page.
bool NoPage(const Cpp_Selection&, selection_page::Page&, Cpp_NameValueList&) { return false; }

// Kind 110 has an empty page.
bool EmptyPage(const Cpp_Selection&, selection_page::Page&, Cpp_NameValueList&) { return true; }

}  // namespace

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_UNNAMED_44, F::Unnamed, 0, M::ByFamily, P::None, At::Point, V::None, D::None, 0,
             nullptr, nullptr, Mn::None, Pe::Default}},
    {.row = {SEL_UNNAMED_60, F::Unnamed, 0, M::ByFamily, P::None, At::Point, V::None, D::None, 0,
             nullptr, nullptr, Mn::None, Pe::Default}},
    {.row = {SEL_RESULTS_ITEM, F::Unnamed, kKeep, M::ByFamily, P::None, At::Point, V::ResultsItem,
             D::None, 0, nullptr, nullptr, Mn::None, Pe::Default},
     .ops = {.page = EmptyPage}},
};

constexpr s_SelectionFamily kFamily{
    .row = {.family = F::Unnamed},
    .defaults = {.name = sf::NoText, .prompt = sf::NoText, .page = NoPage},
    .kinds = kKinds,
};

}  // namespace unnamed_family

const s_SelectionFamily& UnnamedFamily() { return unnamed_family::kFamily; }
