/*
 * Keeps one map from id to text in a function-local static and reads the text form line by line.
 * Parsing writes only to the caller's map, so the shared table changes only when FillStringTable
 * moves a map in or ResetStringTable clears it. Lookups return copies, which stay valid after
 * either.
 */
#include "core/string_table.h"

#include <charconv>
#include <utility>

namespace {

StringTableEntries& StringTable() {
    static StringTableEntries table;
    return table;
}

}  // namespace

std::optional<std::string> LoadStringText(int id) {
    const auto& table = StringTable();
    auto it = table.find(id);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

void FillStringTable(StringTableEntries entries) { StringTable() = std::move(entries); }

void ResetStringTable() { StringTable().clear(); }

bool ParseStringTable(std::string_view text, StringTableEntries& entries, std::string& error) {
    entries.clear();
    error.clear();
    int number = 0;
    while (!text.empty()) {
        ++number;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline gives npos; substr above has then taken the whole rest,
        // and the empty text ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        int id = 0;
        const auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), id);
        if (ec != std::errc() || rest == line.data()) return fail("no id");
        // The end is tested first, so *rest is not read past the line. "1309" alone is refused;
        // "1309 " gives an empty text.
        if (rest == line.data() + line.size() || *rest != ' ') return fail("no space after the id");
        const std::string_view value = line.substr(static_cast<size_t>(rest - line.data()) + 1);
        if (!entries.emplace(id, std::string(value)).second)
            return fail("the id " + std::to_string(id) + " is given twice");
    }
    return true;
}
