#pragma once
// The number of a line typed in its bar: two lines of a list never share one.

class Cpp_Line;
class Cpp_LineList;

namespace line_numbers {

// "<family> line number <number> is already assigned to another <family> line."
void ShowDuplicateNumber(const char* family, int number);
// Another line of the list has the number.
bool NumberTakenByOther(const Cpp_LineList& list, const Cpp_Line* line, int number);

}  // namespace line_numbers
