#pragma once
// The command words of the input format, as the reader dispatcher (model/reader.cpp) tests
// them, for the checks that hold the block readers and the writer's blocks to them.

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
