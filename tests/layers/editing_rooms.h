#pragma once
// The rooms of src/editing, lowest first: a room may include and call the rooms below it.

#include <iterator>
#include <optional>
#include <string>

namespace layers {

inline const char* const kEditingRooms[] = {"base", "bars", "selection", "input", "tools", "kinds"};

// The room of a folder inside editing ("editing/tools/x" is in "tools"); nothing for editing/
// itself or a folder not in the order.
inline std::optional<int> EditingRoomOf(const std::string& folder) {
    if (!folder.starts_with("editing/")) return std::nullopt;
    const std::string rest = folder.substr(std::string("editing/").size());
    const std::string room = rest.substr(0, rest.find('/'));
    for (int i = 0; i < static_cast<int>(std::size(kEditingRooms)); ++i)
        if (room == kEditingRooms[i]) return i;
    return std::nullopt;
}

}  // namespace layers
