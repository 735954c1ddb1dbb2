#pragma once
// The numbered messages about the input file as a whole (1230-1240, beside the command-word
// message 1200): a file that holds no data, and a line longer than any the format can hold.
// Both go to the current message file (the listing while a file is read). Each returns true.

#include <string>

class Cpp_InputFileMessages {
public:
    // 1230 E: "Input line longer than 1048576 characters: no line of input data is that long."
    // and "The line begins: %s" with the line's first characters.
    static bool LineTooLong1230(const std::string& start);
    // 1240 E: "The input file is empty." (or, with comment lines only, "The input file holds
    // only comment lines.") and "There are no data to read."
    static bool NoData1240(bool empty);
};
