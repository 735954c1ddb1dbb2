#pragma once
// What the one-line names of the selected items share (selection.cpp and the families'
// files): the printf of a name and the numbers of the entities a record refers to.

#include <string>

class Cpp_Line;
class SelectionRef;

namespace selection_names {

// printf into a text of at most 255 characters.
[[gnu::format(printf, 2, 3)]] void Format(std::string& text, const char* format, ...);
// Numbers of the referenced entities; a reference the record does not hold reads 0.
long NumberOfLine(const Cpp_Line* line);
long NumberOfLine(const SelectionRef& ref);
long NumberOfNode(const SelectionRef& ref);

}  // namespace selection_names
