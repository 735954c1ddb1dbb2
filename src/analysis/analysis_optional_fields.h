#pragma once
// The optional sub-commands of the analysis/computation block as one table. Each row is one
// group of sub-commands: the words that select it, its group flag, how it is read from the
// input file, written to it (only when its values differ from their defaults), shown on and
// stored from the optional data sheet, and checked. The block reader, the writer, the sheet and
// the data check all walk these rows, so a new optional value is one row and its functions.

#include <array>
#include <ostream>
#include <span>
#include <string>

#include "analysis/analysis_computation_data.h"

class AnalysisBlockReader;
struct s_OptionalDataType;

// What storing the sheet changed in the crack and in its water.
struct s_OptionalSheetChanges {
    bool crack = false;
    bool water = false;
};

struct s_AnalysisOptionalField {
    // The sub-command words (their first three letters, upper case) that select the row.
    std::array<const char*, 4> words;
    // When no row's word matched: a word holding one of these characters selects the row.
    const char* digits;
    // Set when the row was read.
    e_AnalysisGroup group;
    // Reads the lines after the word's line (shown: that line without its end); false after a
    // numbered message.
    bool (*read)(AnalysisBlockReader& reader, const std::string& word, const std::string& shown);
    // Writes the sub-command when its values differ from their defaults; false when a value
    // cannot be written. Null: written with another row.
    bool (*write)(const Cpp_AnalysisComputationData& a, std::ostream& out);
    // Fills the sheet's fields from the data and stores them back after OK. Null: not on the
    // sheet, or stored with another row.
    void (*toSheet)(const Cpp_AnalysisComputationData& a, s_OptionalDataType& r);
    void (*fromSheet)(Cpp_AnalysisComputationData& a, const s_OptionalDataType& r,
                      s_OptionalSheetChanges& changes);
    // Checks the values against their limits, writing numbered messages; false on an error.
    // Null: no limits of its own.
    bool (*check)(const Cpp_AnalysisComputationData& a);
};

class AnalysisOptionalFields {
public:
    // Every row, in the order the writer writes them.
    static std::span<const s_AnalysisOptionalField> Rows();
    // The row a sub-command word selects, null for none.
    static const s_AnalysisOptionalField* Find(const std::string& word);

private:
    struct Reading;
    struct Writing;
    struct Sheet;
    struct Checking;
};

// The listing's two lines on the order of the radii and of the critical circles of grid points.
void EchoRadiusSorting(bool sorted);
