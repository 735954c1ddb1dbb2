#include "editing/selection/selection_kinds.h"

#include <algorithm>

std::span<const s_SelectionKindRow> SelectionKindRows() { return SelectionKindTable().rows; }

const s_SelectionKindRow* FindSelectionKind(int kind) {
    const auto rows = SelectionKindRows();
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
    return row ? SelectionKindOpsRows()[static_cast<size_t>(row - SelectionKindRows().data())]
               : kNone;
}

bool SelectionKindHas(int kind, unsigned mask) {
    const s_SelectionKindRow* row = FindSelectionKind(kind);
    return row && (row->flags & mask) == mask;
}
