#include <gtest/gtest.h>

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/input_lines.h"
#include "core/text_files.h"
#include "model/data_sets.h"
#include "model/reader.h"
#include "model/subsystem_registration.h"
#include "registry/block_readers.h"
#include "support/fake_services.h"

#include <algorithm>
#include <vector>

namespace {

// A stand-in block reader: consumes lines up to a blank line, records the block, and fails on
// a line holding "bad".
std::string g_blocks;

// An entry is made of the first three characters of the command line as typed, the stage, "e" when
// echo is on and "u" with the unit system when that is not zero. PRO in stage 1 gives "PRO1e;",
// and "si units" gives "si 1eu2;" with its blank. The end of the input ends a block as a blank
// line does.
bool FakeBlock(s_BlockReadContext& c) {
    g_blocks += c.commandLine.substr(0, 3) + std::to_string(c.stage) + (c.echo ? "e" : "") +
                (c.unitSystem ? "u" + std::to_string(c.unitSystem) : "") + ";";
    std::string line;
    while (ReadNextLine(c.input, line)) {
        if (IsBlankLine(line)) break;
        // The rest of the block stays unread, so the loop that called this reader has to find its
        // own way past it.
        if (line.find("bad") != std::string::npos) return false;
    }
    return true;
}

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearBlockReaders();
        InitializeBlockReaders();
        for (const char* w : {"PRO", "MAT", "DIS", "LIN", "SIU", "NAI"})
            RegisterBlockReader(w, FakeBlock);
        // Consumes and logs its block like the others but returns false whatever FakeBlock says.
        // The table uses it to show that the result is ignored for a command without recovery.
        RegisterBlockReader("GRI", [](s_BlockReadContext& c) { return !FakeBlock(c) && false; });
        RegisterBlockReader("REI", nullptr);  // a word whose reader is missing
        g_blocks.clear();
    }
    // The listing that Read wrote to was local to that call, so the global output handle is
    // cleared as well and cannot point to it in a later test.
    void TearDown() override {
        ClearBlockReaders();
        Cpp_Kliven4Data::DeleteAllDataSets();
        Cpp_DataErrorOutput::ResetForTests();
        SetOutputFile(nullptr);
    }
    // Reads text into a fresh data set 1; returns the listing.
    std::string Read(const std::string& text, bool& ok, bool& endFlag) {
        // Starting from a new data set keeps one table row from affecting the next. The "SI units"
        // row, for example, leaves unit system 2 set, and the rows after it must log no "u".
        InputText in(text);
        OutputText listing;
        Cpp_Kliven4DataSet* ds = Cpp_Kliven4Data::NewDataSet(1, false);
        ds->ResetForNewData();
        ok = ds->ReadInputData(nullptr, in.get(), listing.get(), endFlag);
        return listing.Text();
    }
};

// Both endings make the read fail. This one applies when the input ends before any command word,
// and it comes with endFlag set; the other applies when words were read but no COM or NO closed
// the data set.
const char kNormalEnd[] = "Read end-of-file on input while looking for another command word.\n"
                          "End of input data assumed - normal termination.\n";
const char kAbnormalEnd[] = "Read end-of-file on input while looking for command words.\n"
                            "Abormal termination of input data.\n";

TEST_F(ReaderTest, EndsAndFailuresOfADataSet) {
    // A failed block or an unknown word makes the loop skip to a "***" line. In "recovery at ***"
    // the line "bad" fails PRO, XYZ is skipped, and MAT and COM after the stars are read normally.
    // In "NO alone" there are no stars, so COM is skipped too and the end of the file is reached.
    // In "blank line is a word" the first blank line ends PRO and the second is read as a command.
    struct Case {
        const char* name;
        std::string input;
        bool ok;
        bool endFlag;
        std::string blocks;
        // Pieces that must occur in the listing; an empty list means that the listing is not
        // checked for that row.
        std::vector<std::string> listingHas;
    } cases[] = {
        {"empty file", "", false, true, "", {std::string("\n") + kNormalEnd}},
        {"only comments", "// a\n  /* b\n", false, true, "", {kNormalEnd}},
        {"no COM", "PRO\n1 2\n\n", false, false, "PRO1e;", {std::string("\n") + kAbnormalEnd}},
        {"COM", "PROfile\n1 2\n\nCOMpute\n", true, false, "PRO1e;", {}},
        {"COM without line end", "PRO\n\nCOMpute", true, false, "PRO1e;", {}},
        {"CRLF", "PRO\r\n1 2\r\n\r\nCOMpute\r\n", true, false, "PRO1e;", {}},
        {"NO compute",
         "no computations\n",
         true,
         false,
         "",
         {"\nXXXXXXXXXX NO COMPUTATIONS FOR THESE DATA XXXXXXXXXX\n"}},
        {"NO alone",
         "NO\nCOM\n",
         false,
         false,
         "",
         {"Unrecognized command word: NO\n\n",
          "The end-of-file was reached in the input file while looking for another set of data.\n"}},
        {"comment after blanks", "  //PRO\nCOM\n", true, false, "", {}},
        {"comment after tab",
         "\t// PRO\nCOM\n",
         false,
         false,
         "",
         {"Unrecognized command word: // \n"}},
        {"SI units", "si units\n\nSIU\n\nCOM\n", true, false, "si 1eu2;SIU1eu2;", {}},
        {"SI alone", "SI\nCOM\n", false, false, "", {"Unrecognized command word: SI\n"}},
        {"SUR without KL3", "SUR\nCOM\n", false, false, "", {"Unrecognized command word: SUR"}},
        {"SUR after KL3", "KL3\nSEC\nSUR\n\nFOR\n\nPLO\nCOM\n", true, false, "SUR2e;FOR2e;", {}},
        {"ASC after KL3",
         "KL3\nASC\nKL4\nCOM\n",
         true,
         false,
         "",
         {"\nASCII command word (from KLIVEN3 input format) was read\n"
          "This has no meaning in KLIVEN4 and was ignored.\n"}},
        {"ASC without KL3", "ASC\nCOM\n", false, false, "", {"Unrecognized command word: ASC"}},
        {"stage switches", "SEC\nMAT\n\nFIR\nMAT\n\nCOM\n", true, false, "MAT2e;MAT1e;", {}},
        {"second data set not read", "COM\nPRO\n\nCOM\n", true, false, "", {}},
        {"blank line is a word",
         "PRO\n\n\nCOM\n",
         false,
         false,
         "PRO1e;",
         {"\nKLIVEN ERROR NUMBER 1200\nUnrecognized command word: \n"
          "The following line of input data was entered:\n\n"}},
        {"recovery at ***", "PRO\nbad\nXYZ\n***\nMAT\n\nCOM\n", true, false, "PRO1e;MAT1e;", {}},
        {"failed block, no ***", "PRO\nbad\n\nCOM\n", false, false, "PRO1e;", {}},
        {"no-recovery rows ignore the result",
         "GRI\n\nNAI\n\nSEP\nARE\nGRA\nCOM\n",
         true,
         false,
         "GRI1e;NAI1;",
         {}},
        {"row without reader fails the block",
         "REI\n1 2\n\nCOM\n",
         false,
         false,
         "",
         {"The data of the command word REI cannot be read by this version of the program.\nREI\n"}},
        {"CON without reader fails too",
         "CON\n\nCOM\n",
         false,
         false,
         "",
         {"command word CON cannot be read"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is global and would otherwise still hold the blocks of the row before.
        g_blocks.clear();
        bool ok = false, endFlag = false;
        std::string listing = Read(c.input, ok, endFlag);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(endFlag, c.endFlag);
        EXPECT_EQ(g_blocks, c.blocks);
        for (const auto& text : c.listingHas)
            EXPECT_NE(listing.find(text), std::string::npos) << listing;
    }
}

TEST_F(ReaderTest, RecoveryEmptiesTheDataSetAndResetsTheModes) {
    bool ok = false, endFlag = false;
    // PRO fails after a heading, KL3 and SEC have been read, so the stars must undo all three. A
    // heading that still held "First" would have two lines, and the stage and the older format
    // would still be in force.
    Read("HEA\nFirst\n\nKL3\nSEC\nPRO\nbad\n***\nHEA\nSecond\n\nCOM\n", ok, endFlag);
    EXPECT_TRUE(ok);
    auto* ds = Cpp_Kliven4Data::CurrentDataSet();
    ASSERT_EQ(ds->Heading().NumberOfLines(), 1);
    EXPECT_EQ(ds->Heading().Lines()[0], "Second");
    EXPECT_EQ(Cpp_Kliven4DataSet::CurrentStage(), 1);
    EXPECT_FALSE(Cpp_Kliven4DataSet::IsOlderFormat());
}

TEST_F(ReaderTest, LabelLongerThanTheLimitIsNeverReadAsACommand) {
    bool ok = false, endFlag = false;
    // The label line has 78 + 7 = 85 characters and 78 are kept. If the tail were left for the
    // next read, COMpute would end the data set there and the heading below would never be read,
    // so its single line is the proof.
    std::string label = std::string(78, 'L') + "COMpute";
    Read("LAB\n" + label + "\nHEA\nTitle\n\nCOM\n", ok, endFlag);
    EXPECT_TRUE(ok);
    auto* ds = Cpp_Kliven4Data::CurrentDataSet();
    EXPECT_EQ(ds->Heading().Label(), std::string(78, 'L'));
    EXPECT_EQ(ds->Heading().NumberOfLines(), 1);
}

// Regression: an empty line typed in the heading was stored and written, ended the heading on
// reading and made the next line a command.
TEST_F(ReaderTest, AHeadingWithAnEmptyMiddleLineReadsBackWhole) {
    Cpp_Heading edited;
    // The empty line must be dropped here, before writing. Written out, it would end the heading
    // after "First", and COMpute would then close the data set. The read would even succeed, so
    // only the comparison of the lines shows the loss.
    edited.SetFromEditedText("First\r\n\r\nCOMpute", "");
    OutputText written;
    edited.WriteKLIVEN4InputDataFile(written.get());
    bool ok = false, endFlag = false;
    // The heading writes only its own block, so the closing COM is added by hand.
    Read(written.Text() + "COM\n", ok, endFlag);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet()->Heading().Lines(),
              (std::vector<std::string>{"First", "COMpute"}));
}

// The data sets a file holds, counted without reading them, to say that only the first is
// read: an end (COM, NO) counts where a data set may follow it, so heading, label and data lines
// that begin as those words do count for nothing; lines after the last end are one more.
TEST(DataSetCount, EndsThatCanBeFollowedByADataSetAreCounted) {
    // Runs of point lines long enough to be passed in several blocks of the count's scan.
    const auto points = [](int n, const char* end = "\n") {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "     " + std::to_string(i) + ".250000      -7.250000  3.5  0" + end;
        return text;
    };
    // In "three" the ends COM, NO and COM each count. In "data after the last end" one end and the
    // PRO left over make two. The older heading takes exactly three lines, so "COMpacted", the
    // blank line and "NO" are all text. In "a point line after an end" the first NO compute is
    // followed by numbers, which cannot begin a data set, so only the second counts. In the last
    // row the 2 MB line stops the count, and the data set after it is not seen.
    const struct {
        const char* name;
        std::string text;
        int dataSets;
    } cases[] = {
        {"nothing", "", 0},
        {"comments and blank lines", "\n// a note\n  \n/* more */\n", 0},
        {"one", "HEA\nA dam\n\nCOM\n", 1},
        {"one and blank lines", "HEA\nA dam\n\nNO compute\n\n\n", 1},
        {"two", "HEA\nA dam\n\nCOM\n// second\nHEA\nB dam\n\nNO compute\n", 2},
        {"three", "COM\nNO compute\nENG\nCOM\n", 3},
        {"data after the last end", "HEA\nA dam\n\nCOM\nPRO\n 1 1 Fill\n", 2},
        {"heading and label lines", "HEA\nCompacted fill\nNO drains\n\nLAB\nCOMpute\nCOM\n", 1},
        {"older heading of three lines", "KL3\nHEA\nCOMpacted\n\nNO\nKL4\nCOM\n", 1},
        {"a material without pore pressure",
         "MAT\n     1 Clay\n          120\n          Conventional\n          100 30\n"
         "          No pore pressure\n\nPIE\n\nCOM\n",
         1},
        {"a second data set after many points",
         "INT\nPressure values\n" + points(5000) + "\nNO compute\nHEA\nB dam\n\nCOM\n", 2},
        {"points with CRLF line ends",
         "PRO\r\n" + points(3000, "\r\n") + "\r\nCOM\r\n\tENG\r\n+1\r\nCOM\r\n", 2},
        {"points up to a last line without a line end", "COM\nPRO\n" + points(3000) + "  5.0 6.0",
         2},
        {"a point line after an end", "INT\n" + points(2000) + "NO compute\n .5 1\nNO compute\n",
         1},
        {"a comment and a word after points", "INT\n" + points(2000) + "// done\nCOM\nENG\nCOM\n",
         2},
        {"a point line longer than the reader takes",
         "INT\n" + points(2000) + " 1" + std::string(std::size_t{2} << 20, '0') +
             "\nCOM\nHEA\nB dam\n\nCOM\n",
         1},
    };
    // The rows with many points give the same kind of answer as the short ones, so passing over
    // numbers in blocks must not lose an end, a comment or an unfinished last line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputText in(c.text);
        EXPECT_EQ(CountDataSets(in.get(), false), c.dataSets);
    }
}

TEST(DataSets, RadiusToolNeedsCircularAnalysisData) {
    // There is no fixture here, so the test brings its own fake services to receive the box. With
    // no data set at all the check must refuse and explain itself, not fail on the missing data.
    testsupport::FakeServices fakes;
    Cpp_Kliven4Data::DeleteAllDataSets();
    EXPECT_FALSE(Cpp_Kliven4Data::CheckCircleDataForRadius(nullptr));
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Notice");
    // rfind with position 0 can match only at the start, so this is a test of the beginning of the
    // text.
    EXPECT_EQ(fakes.messageBoxes.requests[0].text.rfind("There is currently no analysis", 0), 0u);
}

TEST(DataSets, LineLoadMaximumIgnoresStage2OfASingleStageSet) {
    Cpp_Kliven4Data::DeleteAllDataSets();
    auto* ds = Cpp_Kliven4Data::NewDataSet(1, false);
    // The stage 2 load of 50 is stored from the start but must not count while the data set has a
    // single stage. Switching the stages on changes the maximum from 10 to 50 without touching the
    // loads.
    ds->LineLoads(1)->AddByComponents(1, 0, 0, 0, 10);
    ds->LineLoads(2)->AddByComponents(1, 0, 0, 0, 50);
    EXPECT_DOUBLE_EQ(Cpp_Kliven4Data::MaximumLineLoad(), 10.0);
    ds->AnalysisComputationData()->SetStages(true, false);
    EXPECT_DOUBLE_EQ(Cpp_Kliven4Data::MaximumLineLoad(), 50.0);
    // Stages are numbered from 1 to 2, and an index outside that range throws.
    EXPECT_THROW(ds->LineLoads(3), Cpp_Kliven4DataSet::Exc_IllegalStage);
    Cpp_Kliven4Data::DeleteAllDataSets();
}

TEST(DataSets, ListAndCurrentDataSet) {
    Cpp_Kliven4Data::DeleteAllDataSets();
    // Asking for the current data set of an empty list creates number 1. The second call returns
    // the same pointer, so it is created once and not for each call.
    auto* first = Cpp_Kliven4Data::CurrentDataSet();
    EXPECT_EQ(first->GetNumber(), 1);
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet(), first);
    // With true the new data set is added to the list and becomes the current one. With false, as
    // for number 5 below, the list is replaced, and the earlier pointers must not be used after
    // that.
    auto* second = Cpp_Kliven4Data::NewDataSet(2, true);
    EXPECT_EQ(Cpp_Kliven4Data::NumberOfDataSets(), 2);
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet(), second);
    Cpp_Kliven4Data::SetCurrentDataSet(first);
    // This data set was never put into the list, and SetCurrentDataSet accepts only members of the
    // list.
    Cpp_Kliven4DataSet stranger(9);
    EXPECT_THROW(Cpp_Kliven4Data::SetCurrentDataSet(&stranger),
                 Cpp_Kliven4Data::Exc_IllegalDataSetToSetCurrent);
    // The current data set was set back to first, so removing second leaves it in place.
    Cpp_Kliven4Data::DeleteDataSetChain(second);
    EXPECT_EQ(Cpp_Kliven4Data::NumberOfDataSets(), 1);
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSetOrNull(), first);
    Cpp_Kliven4Data::NewDataSet(5, false);
    EXPECT_EQ(Cpp_Kliven4Data::NumberOfDataSets(), 1);
    EXPECT_EQ(Cpp_Kliven4Data::FirstDataSet()->GetNumber(), 5);
    // The values just below and just above the valid stages 1 and 2.
    for (int bad : {0, 3})
        EXPECT_THROW(Cpp_Kliven4DataSet::SetCurrentStage(bad),
                     Cpp_Kliven4DataSet::Exc_IllegalStage);
    Cpp_Kliven4Data::DeleteAllDataSets();
    // The OrNull form reports an empty list; CurrentDataSet would have created a data set here and
    // hidden it.
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSetOrNull(), nullptr);
}

}  // namespace
