// The three lists of the file blocks agree: the reader's command words (model/reader.h), the
// block readers the program registers, and the words that begin the blocks the writer writes.
// The construction lines' block is registered from editing, so the whole program's set is here.

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/file_io.h"
#include "core/preferences.h"
#include "editing/base/construction_items.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/read_input_file.h"
#include "model/reader.h"
#include "model/subsystem_registration.h"
#include "registry/block_readers.h"
#include "registry/block_writers.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

class FileBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        Cpp_KlivenSettings::Reset();
        ClearBlockReaders();
        ClearBlockWriters();
        InitializeBlockReaders();
        InitializeBlockWriters();
        RegisterConstructionBlocks();
    }
    void TearDown() override {
        fs::current_path(old_);
        DeleteAllConstructionItems();
        ClearBlockReaders();
        ClearBlockWriters();
        Cpp_Kliven4Data::DeleteAllDataSets();
        Cpp_FileIO::ResetForTests();
        Cpp_DataErrorOutput::ResetForTests();
        SetOutputFile(nullptr);
        Cpp_KlivenSettings::Reset();
    }
    // The reader's rows by word (a word may have an older-format row too).
    static std::map<std::string, s_ReaderCommandWord> CurrentRows() {
        std::map<std::string, s_ReaderCommandWord> rows;
        for (const s_ReaderCommandWord& row : ReaderCommandWords())
            if (!row.olderOnly) rows.emplace(row.word, row);
        return rows;
    }
    testsupport::FakeServices fakes_;
    testsupport::TempDir dir_;
    fs::path old_;
};

// Every reader a row names is registered, and every registered reader is named by a row that
// the current format reads.
TEST_F(FileBlocks, TheReadersRowsAndTheRegisteredReadersAgree) {
    std::set<std::string> named;
    for (const s_ReaderCommandWord& row : ReaderCommandWords()) {
        if (row.reader.empty()) continue;
        EXPECT_NE(FindBlockReader(row.reader), nullptr)
            << "the row \"" << row.word << "\" runs the reader " << row.reader
            << ", which is not registered";
        if (!row.olderOnly) named.insert(row.reader);
    }
    for (const std::string& word : RegisteredBlockReaderWords())
        EXPECT_TRUE(named.contains(word)) << "the reader " << word << " has no row";
}

// Each block of the writer begins with its word, and that word is a row of the reader that
// runs a registered reader: checked on every example, as document and as computation input.
TEST_F(FileBlocks, EveryWrittenBlockBeginsWithAWordTheReaderReads) {
    const auto rows = CurrentRows();
    for (int b = 0; b < static_cast<int>(e_WriterBlock::Count); ++b) {
        const std::string word = WriterBlockWord(static_cast<e_WriterBlock>(b));
        auto row = rows.find(word);
        ASSERT_NE(row, rows.end())
            << "the writer's block " << b << " word " << word << " is not a word of the reader";
        EXPECT_NE(FindBlockReader(row->second.reader), nullptr) << word;
    }
    std::set<int> seen;
    for (const auto& entry : fs::directory_iterator(testsupport::ExamplesDir())) {
        if (entry.path().extension() != ".preinput-kliven") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const fs::path copy = dir_.Path() / entry.path().filename();
        fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
        Cpp_Kliven4Data::DeleteAllDataSets();
        ASSERT_TRUE(ReadInputDataFile(nullptr, copy));
        Cpp_Kliven4DataSet& dataSet = *Cpp_Kliven4Data::CurrentDataSet();
        const s_BlockWriterTable& table = BlockWriterTable();
        for (int b = 0; b < static_cast<int>(e_WriterBlock::Count); ++b) {
            const auto block = static_cast<e_WriterBlock>(b);
            // The writer itself writes the command line before the two stages of these.
            if (block == e_WriterBlock::ExternalFiles) continue;
            ASSERT_TRUE(table.writers[static_cast<size_t>(b)]) << "block " << b << " has no writer";
            for (const e_WrittenFor writtenFor :
                 {e_WrittenFor::ComputationInput, e_WrittenFor::Document, e_WrittenFor::Recovery,
                  e_WrittenFor::DocumentDigest})
                for (int stage = 1; stage <= 2; ++stage) {
                    std::FILE* file = testsupport::FileWith("");
                    s_BlockWrite write;
                    write.writtenFor = writtenFor;
                    table.writers[static_cast<size_t>(b)](dataSet, file, stage, write);
                    const std::string text = testsupport::Contents(file);
                    std::fclose(file);
                    if (text.empty()) continue;
                    seen.insert(b);
                    std::string word = text.substr(0, 3);
                    for (char& c : word) c = static_cast<char>(std::toupper(c));
                    EXPECT_EQ(word, WriterBlockWord(block))
                        << "block " << b << " stage " << stage << ": " << text.substr(0, 40);
                }
        }
    }
    // The examples write most blocks; those they do not are held by the word table above.
    EXPECT_GE(seen.size(), 8u);
}

}  // namespace
