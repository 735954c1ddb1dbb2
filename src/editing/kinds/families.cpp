/*
 * Turns the separate family definitions into the one table of kinds that the selection reads.
 * RegisterSelectionKinds starts the work: BuildTable walks SelectionFamilies, collects the kinds
 * of each family, sorts them by kind number and completes their operations through Merged. The
 * family list and the finished table are function statics, built on first use and kept until the
 * program ends, so pointers into them stay valid.
 */
#include "editing/kinds/families.h"

#include "core/selection_kind_ids.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

// The unrecognized kind is kept as a record, with no texts and no operations: its family has no
// file of its own.
namespace unrecognized_family {

using namespace family_rows;

constexpr s_SelectionKind kKinds[] = {
    {.row = {SEL_UNRECOGNIZED_111, F::Unrecognized, kKeep, M::ByFamily, P::None, At::Point, V::None,
             D::None, 0, nullptr, nullptr, Mn::None, Pe::Default}},
};

constexpr s_SelectionFamily kFamily{.row = {.family = F::Unrecognized}, .kinds = kKinds};

}  // namespace unrecognized_family

const s_SelectionFamily& UnrecognizedFamily() { return unrecognized_family::kFamily; }

// One per family, in the order of e_SelectionFamily.
constexpr const s_SelectionFamily& (*kFamilies[])() = {
    UnrecognizedFamily,
    UnnamedFamily,
    ClippedProfileFamily,
    ProfileLineFamily,
    PiezometricLineFamily,
    ConstructionLineFamily,
    ConstructionCircleFamily,
    SlopeLineFamily,
    DistributedLoadFamily,
    LineLoadFamily,
    ReinforcementFamily,
    NailFamily,
    GeogridFamily,
    CircleDefinitionFamily,
    SlipSurfaceFamily,
    RadiusDefinitionFamily,
    IrregularTangentFamily,
    ComputedCrackFamily,
    VariableCrackFamily,
    InterpolationFamily,
    ResultsFamily,
    MaterialTableFamily,
};
// This checks the count only: 22 functions need MaterialTable to be 21. The order has to be kept
// by hand, because table.families takes it over from this list.
static_assert(std::size(kFamilies) == static_cast<size_t>(e_SelectionFamily::MaterialTable) + 1,
              "every family has its place in the list");

// The operations a kind has: its own, and its family's where it has none of its own.
template <auto... Field>
void TakeDefaults(s_SelectionKindOps& ops, const s_SelectionKindOps& defaults) {
    ((ops.*Field = ops.*Field ? ops.*Field : defaults.*Field), ...);
}

using O = s_SelectionKindOps;
// A kind number and one pointer per operation: each operation has its place in Merged below.
static_assert(sizeof(O) == alignof(O) + 32 * sizeof(void*), "every operation is merged");

// Works on a copy of the kind's own operations and fills its null fields from the defaults. Null
// therefore cannot switch a default off; a kind needs a function that does nothing, such as
// NoText, for that.
s_SelectionKindOps Merged(int kind, const s_SelectionKindOps& own,
                          const s_SelectionKindOps& defaults) {
    s_SelectionKindOps ops = own;
    // The families' files leave this number 0, so it has to come from the row.
    ops.kind = kind;
    // A new operation must be added here as well as to the count of 32 above. One left out of this
    // list would keep the kind's own value and never take the family's default.
    TakeDefaults<&O::name, &O::prompt, &O::toolTip, &O::page, &O::information, &O::bar,
                 &O::targetExists, &O::targetLine, &O::deleteAll, &O::deleteEntireLine,
                 &O::deleteSegment, &O::deletePoint, &O::moveToXY, &O::setPointXY, &O::wheelEdit,
                 &O::changeValue, &O::nudge, &O::applyToolBarValues, &O::startAddPointAtEnd,
                 &O::startInsertPoint, &O::startLineDrag, &O::lineLook, &O::workingLine,
                 &O::moveByDistance, &O::snapToPickedItem, &O::moveToLine, &O::analysisRecord,
                 &O::startSplitLine, &O::valueLabel, &O::headValueLabel, &O::scale,
                 &O::deletePointAt>(ops, defaults);
    return ops;
}

s_SelectionKindTable BuildTable() {
    struct Listed {
        const s_SelectionKind* kind;
        const s_SelectionFamily* family;
    };
    std::vector<Listed> listed;
    s_SelectionKindTable table;
    for (const s_SelectionFamily* family : SelectionFamilies()) {
        table.families.push_back(family->row);
        for (const s_SelectionKind& kind : family->kinds) listed.push_back({&kind, family});
    }
    // Kinds end up in ascending number whatever family they come from; equal numbers would stay in
    // family order.
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return a.kind->row.kind < b.kind->row.kind;
    });
    // Both vectors grow in the same pass, so rows[i] and ops[i] describe the same kind.
    for (const Listed& l : listed) {
        table.rows.push_back(l.kind->row);
        table.ops.push_back(Merged(l.kind->row.kind, l.kind->ops, l.family->defaults));
    }
    return table;
}

}  // namespace

std::span<const s_SelectionFamily* const> SelectionFamilies() {
    static const auto families = [] {
        std::array<const s_SelectionFamily*, std::size(kFamilies)> out{};
        // Keeps the address of what each function returns, so a family function must return an
        // object that outlives the call, not a temporary.
        std::transform(std::begin(kFamilies), std::end(kFamilies), out.begin(),
                       [](auto family) { return &family(); });
        return out;
    }();
    return families;
}

void RegisterSelectionKinds() {
    // Later calls hand over this same table without building it again.
    static const s_SelectionKindTable table = BuildTable();
    SetSelectionKindTable(table);
}
