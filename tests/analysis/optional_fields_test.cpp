// The table of optional sub-commands: one row for each group, each word selecting its own row.

#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis_optional_fields.h"

namespace {

// Walks the table of sub-command rows and checks it against its own lookup: each group has one
// row, and a word leads back to the row that lists it.
TEST(AnalysisOptionalFields, EachGroupIsOneRowAndEachWordSelectsItsRow) {
    const auto rows = AnalysisOptionalFields::Rows();
    for (int g = 0; g < static_cast<int>(e_AnalysisGroup::Count); ++g) {
        int count = 0;
        for (const s_AnalysisOptionalField& row : rows)
            if (static_cast<int>(row.group) == g) ++count;
        EXPECT_EQ(count, 1) << "group " << g;
    }
    for (const s_AnalysisOptionalField& row : rows) {
        EXPECT_NE(row.read, nullptr) << row.words[0];
        for (const char* word : row.words) {
            // A row may leave some of its word places null; these are skipped and not looked up.
            if (!word) continue;
            // Addresses are compared, not contents. A word listed in two rows fails for one of
            // them, and Rows() must expose the same storage that Find searches.
            EXPECT_EQ(AnalysisOptionalFields::Find(word), &row) << word;
        }
    }
}

TEST(AnalysisOptionalFields, StageWordsAreKnownByTheirDigitAndOtherWordsByNone) {
    const s_AnalysisOptionalField* stages = AnalysisOptionalFields::Find("SIN");
    ASSERT_NE(stages, nullptr);
    EXPECT_EQ(stages->group, e_AnalysisGroup::Stages);
    for (const char* word : {"1", "2-S", "3RD", "X1"})
        EXPECT_EQ(AnalysisOptionalFields::Find(word), stages) << word;
    for (const char* word : {"ZZZ", "FA", "FACT", "sid"})
        EXPECT_EQ(AnalysisOptionalFields::Find(word), nullptr) << word;
}

}  // namespace
