#pragma once
// The command words of the input format, as the reader dispatcher (model/reader.cpp) tests
// them, for the checks that hold the block readers and the writer's blocks to them; and the
// count of the data sets a file holds.

#include <cstdio>
#include <string>
#include <vector>

struct s_ReaderCommandWord {
    std::string word;    // as tested (three characters, "NO " and "SI " with their space)
    std::string reader;  // the registered block reader it runs; empty for the words the
                         // dispatcher handles itself (COM, NO, FIR, SEC, GRA, ...)
    bool olderOnly;      // recognised only in the older-format mode
};

// Every row of the reader's table, in the order the words are tested.
std::vector<s_ReaderCommandWord> ReaderCommandWords();

// True when the line begins with a command word of the reader's table (in the older-format mode
// or not).
bool IsReaderCommandLine(const std::string& line, bool olderFormat);

// The data sets that the input holds from where it stands (the start of a file, or the line
// after the COM or NO line that ended a data set) to its end, found without reading them: a COM
// or NO command line ends one when the next line that is not a comment begins the next (is a
// command line) or nothing but blank lines follows; heading and label text is passed over as
// text, in the layout of the older-format mode when it is set (KL3 and KL4 switch it, from
// olderFormat at the start). Any other line that is not blank belongs to a data set, so lines
// after the last end count as one more. Nothing is echoed. 0 when no data follow. A read that the
// system refuses throws Exc_InputFileUnreadable (core/input_lines.h): the count is not known.
int CountDataSets(std::FILE* input, bool olderFormat);
