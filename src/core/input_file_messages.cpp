/*
 * Builds the messages that end a read of the input file, each in the same order: begin the number,
 * mark it as ending the read, add the text, finish.
 */
#include "core/input_file_messages.h"

#include "core/data_error_output.h"
#include "core/input_lines.h"

bool Cpp_InputFileMessages::LineTooLong1230(const std::string& start) {
    Cpp_DataErrorOutput::Begin(1230, 0);
    Cpp_DataErrorOutput::MarkEndsTheRead();
    Cpp_DataErrorOutput::AddLine(
        "Input line longer than %zu characters: no line of input data is that long.",
        kLongestInputLine);
    // RefuseLongLine passes at most 60 characters, tabs and control characters already blanked,
    // and throws once this returns.
    Cpp_DataErrorOutput::AddLine("The line begins: %s", start.c_str());
    return Cpp_DataErrorOutput::Finish();
}

bool Cpp_InputFileMessages::NoData1240(bool empty) {
    Cpp_DataErrorOutput::Begin(1240, 0);
    Cpp_DataErrorOutput::MarkEndsTheRead();
    Cpp_DataErrorOutput::AddString(empty ? "The input file is empty."
                                         : "The input file holds only comment lines.");
    Cpp_DataErrorOutput::AddString("There are no data to read.");
    return Cpp_DataErrorOutput::Finish();
}

bool Cpp_InputFileMessages::NotRead1260(const std::filesystem::path& file,
                                        const std::string& reason) {
    Cpp_DataErrorOutput::Begin(1260, 0);
    Cpp_DataErrorOutput::MarkEndsTheRead();
    // Exc_InputFileUnreadable::Text takes its wording from the same function, so both texts agree
    // for the same file and reason.
    Cpp_DataErrorOutput::AddString(FileNotReadText(file, reason));
    return Cpp_DataErrorOutput::Finish();
}
