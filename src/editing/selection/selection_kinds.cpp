/*
 * Keeps a pointer to the one registered table of selection kinds and answers lookups by kind
 * number or family from it.
 */
#include "editing/selection/selection_kinds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const s_SelectionKindTable*& GivenTable() {
    // Returned by reference, so the setter and the reader share this one pointer.
    static const s_SelectionKindTable* table = nullptr;
    return table;
}

}  // namespace

const s_SelectionKindTable& SelectionKindTable() {
    const s_SelectionKindTable* table = GivenTable();
    if (!table) {
        std::fprintf(stderr, "dravonet: the kinds table was asked before RegisterSelectionKinds\n");
        std::abort();
    }
    return *table;
}

// Only the address is kept, so the table must outlive every lookup.
void SetSelectionKindTable(const s_SelectionKindTable& table) { GivenTable() = &table; }

std::span<const s_SelectionKindRow> SelectionKindRows() { return SelectionKindTable().rows; }

const s_SelectionKindRow* FindSelectionKind(int kind) {
    const auto rows = SelectionKindRows();
    // The binary search needs the rows sorted by ascending kind.
    const auto row =
        std::lower_bound(rows.begin(), rows.end(), kind,
                         [](const s_SelectionKindRow& r, int k) { return r.kind < k; });
    return row != rows.end() && row->kind == kind ? &*row : nullptr;
}

const s_SelectionFamilyOps& SelectionFamilyOps(e_SelectionFamily family) {
    return SelectionKindTable().families[static_cast<size_t>(family)];
}

std::span<const s_SelectionKindOps> SelectionKindOpsRows() { return SelectionKindTable().ops; }

const s_SelectionKindOps& SelectionKindOps(int kind) {
    static constexpr s_SelectionKindOps kNone{};
    const s_SelectionKindRow* row = FindSelectionKind(kind);
    // The row's position is the index into the operations, so both vectors must keep the same
    // order and length.
    return row ? SelectionKindOpsRows()[static_cast<size_t>(row - SelectionKindRows().data())]
               : kNone;
}

bool SelectionKindHas(int kind, unsigned mask) {
    const s_SelectionKindRow* row = FindSelectionKind(kind);
    // Every bit of the mask must be set, not just one.
    return row && (row->flags & mask) == mask;
}
