#pragma once
// What the tool-bar edits of the line items share (selection_item_edits.cpp and the families'
// files): the check that a typed line number is free.

class Cpp_Line;
class Cpp_LineList;

namespace selection_edit {

// The error message of a line number another line of the family ("Profile", "Piezometric",
// "Reinforcement") has.
void ShowDuplicateNumber(const char* family, int number);
// Another line of the list has the number.
bool NumberTakenByOther(const Cpp_LineList& list, const Cpp_Line* line, int number);

}  // namespace selection_edit
