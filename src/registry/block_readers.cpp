/*
 * Maps command words to reader functions in one process-wide table that is created on first use.
 */
#include "registry/block_readers.h"

#include <map>
#include <utility>

namespace {
std::map<std::string, Cpp_BlockReader>& BlockReaderTable() {
    static std::map<std::string, Cpp_BlockReader> table;
    return table;
}
}  // namespace

void RegisterBlockReader(const std::string& word, Cpp_BlockReader reader) {
    BlockReaderTable()[word] = std::move(reader);
}

const Cpp_BlockReader* FindBlockReader(const std::string& word) {
    auto it = BlockReaderTable().find(word);
    // A word registered with an empty function counts as having no reader. The pointer leads into
    // the map and dangles after ClearBlockReaders().
    return it == BlockReaderTable().end() || !it->second ? nullptr : &it->second;
}

std::vector<std::string> RegisteredBlockReaderWords() {
    std::vector<std::string> words;
    for (const auto& [word, reader] : BlockReaderTable())
        if (reader) words.push_back(word);
    return words;
}

void ClearBlockReaders() { BlockReaderTable().clear(); }
