/*
 * Keeps the writers, queries and data check of the input format in one process-wide table, which
 * BlockWriterTable() exposes read-only. The plain Register functions overwrite an entry, while the
 * default ones fill it only when it is empty. The two may therefore run in either order, and a
 * non-empty plain registration wins.
 */
#include "registry/block_writers.h"

#include <iterator>
#include <utility>

namespace {

s_BlockWriterTable& WriterRegistry() {
    static s_BlockWriterTable registry;
    return registry;
}

}  // namespace

const s_BlockWriterTable& BlockWriterTable() { return WriterRegistry(); }

const char* WriterBlockWord(e_WriterBlock block) {
    // In the order of e_WriterBlock.
    static constexpr const char* kWords[] = {"NAI", "GEO", "EXT", "PRO", "PIE", "INT",
                                             "SLO", "DIS", "LIN", "REI", "ANA", "CON"};
    // Catches a block added without its word, but not words in the wrong order.
    static_assert(std::size(kWords) == static_cast<size_t>(e_WriterBlock::Count));
    return kWords[static_cast<size_t>(block)];
}

void RegisterBlockWriter(e_WriterBlock block, Cpp_BlockWriter writer) {
    // Count is the array size, so as an index it would lie one past the end.
    if (block == e_WriterBlock::Count) return;
    WriterRegistry().writers[static_cast<size_t>(block)] = std::move(writer);
}

void RegisterSecondStageQuery(e_WriterBlock block, Cpp_SecondStageQuery query) {
    if (block == e_WriterBlock::Count) return;
    WriterRegistry().secondStage[static_cast<size_t>(block)] = std::move(query);
}

void RegisterAnalysisQueries(Cpp_SecondStageQuery isMultiStage, Cpp_SecondStageQuery isDefined) {
    WriterRegistry().isMultiStage = std::move(isMultiStage);
    WriterRegistry().isDefined = std::move(isDefined);
}

void RegisterDataCheck(std::function<bool(Cpp_Kliven4DataSet&)> check) {
    WriterRegistry().dataCheck = std::move(check);
}

void RegisterDefaultBlockWriter(e_WriterBlock block, Cpp_BlockWriter writer) {
    if (block == e_WriterBlock::Count || WriterRegistry().writers[static_cast<size_t>(block)])
        return;
    RegisterBlockWriter(block, std::move(writer));
}

void RegisterDefaultSecondStageQuery(e_WriterBlock block, Cpp_SecondStageQuery query) {
    if (block == e_WriterBlock::Count || WriterRegistry().secondStage[static_cast<size_t>(block)])
        return;
    RegisterSecondStageQuery(block, std::move(query));
}

void RegisterDefaultAnalysisQueries(Cpp_SecondStageQuery isMultiStage,
                                    Cpp_SecondStageQuery isDefined) {
    // The two queries are tested separately: if only isMultiStage was registered before, isDefined
    // still takes the default.
    if (!WriterRegistry().isMultiStage) WriterRegistry().isMultiStage = std::move(isMultiStage);
    if (!WriterRegistry().isDefined) WriterRegistry().isDefined = std::move(isDefined);
}

void RegisterDefaultDataCheck(std::function<bool(Cpp_Kliven4DataSet&)> check) {
    if (!WriterRegistry().dataCheck) WriterRegistry().dataCheck = std::move(check);
}

// Empties the same object in place, so references from BlockWriterTable() stay valid and the
// default registrations can fill it again.
void ClearBlockWriters() { WriterRegistry() = s_BlockWriterTable{}; }
