#pragma once
// The numbered messages about the input file as a whole (1230, 1240 and 1260, beside the
// command-word message 1200): a file that holds no data, a line longer than any the format can
// hold, and a file that the system would not let the read have. Each goes to the current message
// file (the listing while a file is read), is the reason a failed read names (whatever warnings
// came before it: Cpp_DataErrorOutput::EndingMessage) and returns true.

#include <filesystem>
#include <string>

class Cpp_InputFileMessages {
public:
    // 1230 E: "Input line longer than 1048576 characters: no line of input data is that long."
    // and "The line begins: %s" with the line's first characters.
    static bool LineTooLong1230(const std::string& start);
    // 1240 E: "The input file is empty." (or, with comment lines only, "The input file holds
    // only comment lines.") and "There are no data to read."
    static bool NoData1240(bool empty);
    // 1260 E: "The file PATH could not be read (REASON)." for the input file, or a file it names
    // (a point file, a profile line file), whose read the system refused; reason in the system's
    // words ("Input/output error").
    static bool NotRead1260(const std::filesystem::path& file, const std::string& reason);
};
