/*
 * Fills one process-wide table of callbacks that DataCheckRegistry() hands out read-only, so a
 * later registration shows through a reference taken earlier.
 */
#include "registry/block_checks.h"

#include <utility>

namespace {

s_DataCheckRegistry& CheckRegistry() {
    static s_DataCheckRegistry registry;
    return registry;
}

}  // namespace

const s_DataCheckRegistry& DataCheckRegistry() { return CheckRegistry(); }

void RegisterBlockCheck(e_CheckBlock block, Cpp_BlockCheck check) {
    CheckRegistry().checks.at(static_cast<size_t>(block)) = std::move(check);
}

void RegisterDefaultBlockCheck(e_CheckBlock block, Cpp_BlockCheck check) {
    // at() throws std::out_of_range for e_CheckBlock::Count, one past the last slot; an empty
    // function in the slot counts as no check.
    Cpp_BlockCheck& slot = CheckRegistry().checks.at(static_cast<size_t>(block));
    if (!slot) slot = std::move(check);
}

void RegisterCrackQuery(std::function<const Cpp_Crack*(const Cpp_Kliven4DataSet&)> query) {
    CheckRegistry().crack = std::move(query);
}

void RegisterSummaryCount(e_SummaryCount count,
                          std::function<int(const Cpp_Kliven4DataSet&, int stage)> query) {
    CheckRegistry().counts.at(static_cast<size_t>(count)) = std::move(query);
}
