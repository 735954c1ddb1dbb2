/*
 * Runs ReadInputDataFile on small files written into a temporary folder and checks what the call
 * leaves behind: the data set list, the current directory, the listing on disk, the message boxes
 * asked for, the status line and the progress control. The fixture's fake services record the
 * boxes and the status text, so the tests can compare them word for word. Much of this state is
 * process-wide and outlives a call, so the fixture resets it after a test. A test that installs a
 * local service takes it out again before the local goes out of scope.
 */
#include "model/read_input_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/data_error_output.h"
#include "core/file_io.h"
#include "model/data_sets.h"
#include "platform/progress.h"
#include "platform/services.h"
#include "porepressure/piezometric_line.h"
#include "profile/material_properties.h"
#include "profile/profile_line.h"
#include "registry/block_readers.h"
#include "support/fake_services.h"
#include "support/run_as_user.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

class ReadInputFileTest : public ::testing::Test {
protected:
    void SetUp() override { old_ = fs::current_path(); }
    // A read makes the input file's folder the current directory, so the old one is restored
    // first, while dir_ still exists; members are destroyed only after TearDown. The data sets,
    // the output file path, the error state and the block readers are global, and without these
    // resets the next test in the same process would inherit them.
    void TearDown() override {
        fs::current_path(old_);
        Cpp_FileIO::ResetForTests();
        Cpp_DataErrorOutput::ResetForTests();
        Cpp_Kliven4Data::DeleteAllDataSets();
        ClearBlockReaders();
    }
    testsupport::TempDir dir_;
    testsupport::FakeServices fakes_;
    fs::path old_;
};

// The input has CRLF line ends and mixed-case command words. The heading must come back as "Title
// line" without a trailing carriage return, and the line holding only "\r\n" must still count as
// the blank line that ends the heading.
TEST_F(ReadInputFileTest, ReadsIntoDataSet1AndLeavesACompleteListingBesideTheFile) {
    fs::create_directory(dir_.Path() / "sub");
    fs::path file = dir_.Path() / "sub" / "slope.preinput-kliven";
    testsupport::WriteFile(file, "HEAding follows -\r\nTitle line\r\n\r\nNO compute\r\n");
    ASSERT_TRUE(ReadInputDataFile(nullptr, file));
    // The data set checks go through global state, but the folder is part of the result too: the
    // read leaves the process in "sub", not where the test started.
    EXPECT_EQ(fs::current_path(), dir_.Path() / "sub");
    EXPECT_EQ(Cpp_Kliven4Data::NumberOfDataSets(), 1);
    auto* ds = Cpp_Kliven4Data::CurrentDataSet();
    EXPECT_EQ(ds->GetNumber(), 1);
    EXPECT_EQ(ds->Heading().Lines(), std::vector<std::string>{"Title line"});
    // The whole listing is compared, not searched, so the text must be fully on disk when the call
    // returns and nothing else may be written for a clean read. The name comes from the input name
    // with "preinput" turned into "preoutput".
    EXPECT_EQ(testsupport::ReadFile(dir_.Path() / "sub" / "slope.preoutput-kliven"),
              "\nXXXXXXXXXX NO COMPUTATIONS FOR THESE DATA XXXXXXXXXX\n");
    EXPECT_TRUE(fakes_.messageBoxes.requests.empty());
}

// The box names the listing and gives the first message of the read as the reason.
TEST_F(ReadInputFileTest, AFailedReadIsReportedAndNamesTheListing) {
    fs::path file = dir_.Path() / "bad.preinput-kliven";
    testsupport::WriteFile(file, "PROfile lines\n1 0 0\n\nCOMpute\n");
    EXPECT_FALSE(ReadInputDataFile(nullptr, file));
    ASSERT_EQ(fakes_.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes_.messageBoxes.requests[0].text,
              "Unable to read input data.  Check output file for details.  Output file is "
              "named: bad.preoutput-kliven\n\nKLIVEN ERROR NUMBER 2100\nERROR IN PROFILE LINE "
              "INPUT DATA.\nBad line of data to terminate all profile line data - blank line "
              "required.\nData end with 2 blank lines: One to terminate the current line, the "
              "other\nblank line to designate the end of all profile line data\nThe following "
              "line of input data was entered:\nCOMpute");
    // After the failed block the read goes on looking for another data set and meets the end of
    // the file. That later message stands in the listing only; the box above keeps to the first
    // one, which is the cause.
    std::string listing = testsupport::ReadFile(dir_.Path() / "bad.preoutput-kliven");
    EXPECT_NE(listing.find("The end-of-file was reached in the input file while looking for "
                           "another set of data.\n"),
              std::string::npos);
}

// A file that cannot be opened must be noticed before the old data sets are dropped. The heading
// line "kept" shows that data set 1 was neither deleted nor emptied, although the call failed and
// showed its box.
TEST_F(ReadInputFileTest, AMissingFileKeepsTheDataThatWereThere) {
    auto* ds = Cpp_Kliven4Data::NewDataSet(1, false);
    ds->HeadingAddress()->AddLine("kept");
    EXPECT_FALSE(ReadInputDataFile(nullptr, dir_.Path() / "missing.preinput-kliven"));
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet()->Heading().Lines()[0], "kept");
    EXPECT_EQ(fakes_.messageBoxes.requests.size(), 1u);
}

TEST_F(ReadInputFileTest, TheListingIsOnDiskBeforeTheFailureBoxWaits) {
    // This box service reads the listing at the moment the box is shown. Checking the file after
    // ReadInputDataFile returns would prove less, because text still held in a buffer could have
    // reached the disk by then.
    struct Boxes final : platform::MessageBoxService {
        fs::path listing;
        std::string seen;
        platform::BoxResult Show(const platform::MessageBoxRequest&) override {
            seen = testsupport::ReadFile(listing);
            return platform::BoxResult::Ok;
        }
    } boxes;
    boxes.listing = dir_.Path() / "cut.preoutput-kliven";
    platform::Services().SetMessageBoxes(&boxes);
    fs::path file = dir_.Path() / "cut.preinput-kliven";
    // The heading is complete but no COM or NO follows, so the input ends while a command word is
    // awaited and the read fails with the message looked for below.
    testsupport::WriteFile(file, "HEA\nT\n\n");
    EXPECT_FALSE(ReadInputDataFile(nullptr, file));
    // The service registry holds a plain pointer to the local boxes object, so the fixture's fake
    // is put back before that object goes away.
    platform::Services().SetMessageBoxes(&fakes_.messageBoxes);
    EXPECT_NE(boxes.seen.find("Abormal termination of input data.\n"), std::string::npos);
}

// The progress control while a file is read: shown with the file's size, moved forward to the
// file position as the lines come, hidden at the end. Asked to stop, the read ends at once,
// fails without an error box and says so on the status line.
class RecordingProgress final : public platform::ProgressService {
public:
    void Begin(const std::string& text, std::int64_t total) override {
        texts.push_back(text);
        totals.push_back(total);
        active = true;
    }
    // Records the positions in the order they are reported, so a test can check their number,
    // their order and their range.
    void Step(std::int64_t done) override { steps.push_back(done); }
    void End() override {
        active = false;
        ++ends;
    }
    // The request to stop is derived from the number of steps recorded so far. With stopAfter = 2
    // it is false after the first step and true from the second on; a negative stopAfter means no
    // stop is asked for.
    bool CancelRequested() const override {
        return stopAfter >= 0 && static_cast<long>(steps.size()) >= stopAfter;
    }
    bool IsActive() const override { return active; }
    std::vector<std::string> texts;
    std::vector<std::int64_t> totals;
    std::vector<std::int64_t> steps;
    bool active = false;
    // A count, not a flag, so that a second End for the same read would show up.
    int ends = 0;
    long stopAfter = -1;
};

// A heading, then many comment lines (each read and counted), then the end.
std::string ManyLines(int n) {
    // The blank line after the title closes the heading. Without it the notes would not stand
    // between blocks, where a comment line is passed over, and the final NO compute would not be
    // met as a command.
    std::string text = "HEAding follows -\nMany lines\n\n";
    for (int i = 0; i < n; ++i) text += "// note " + std::to_string(i) + "\n";
    return text + "NO compute\n";
}

TEST_F(ReadInputFileTest, AReadMovesTheProgressControlToTheFilePositionAndHidesItAtTheEnd) {
    RecordingProgress progress;
    platform::Services().SetProgress(&progress);
    const fs::path file = dir_.Path() / "many.preinput-kliven";
    testsupport::WriteFile(file, ManyLines(20000));
    // The size is taken from the finished file, since this is the total that Begin has to
    // announce.
    const auto size = static_cast<std::int64_t>(fs::file_size(file));
    const bool read = ReadInputDataFile(nullptr, file);
    // The local progress object is taken out before the checks, because a failing ASSERT returns
    // from the test at once and would leave a dangling pointer in the registry.
    platform::Services().SetProgress(nullptr);
    EXPECT_TRUE(read);
    EXPECT_EQ(progress.texts, std::vector<std::string>{"Reading"});
    EXPECT_EQ(progress.totals, std::vector<std::int64_t>{size});
    // The file has 3 heading lines, 20000 notes and the end line, 20004 in all. Four steps cover 4
    // * 4096 = 16384 lines and a fifth would need 20480, so the last step must lie short of the
    // file size.
    ASSERT_EQ(progress.steps.size(), 4u);  // one step per 4096 lines
    EXPECT_TRUE(std::is_sorted(progress.steps.begin(), progress.steps.end()));
    EXPECT_GT(progress.steps.front(), 0);
    EXPECT_LT(progress.steps.back(), size);
    EXPECT_EQ(progress.ends, 1);
    EXPECT_FALSE(progress.active);
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet()->Heading().Lines(),
              std::vector<std::string>{"Many lines"});
    EXPECT_TRUE(fakes_.messageBoxes.requests.empty());
}

TEST_F(ReadInputFileTest, AReadStoppedByTheUserFailsWithoutAnErrorBox) {
    RecordingProgress progress;
    // The stop comes with the second step, after about 8192 of the 20004 lines, so the read is
    // well inside the notes when it is asked to end.
    progress.stopAfter = 2;
    platform::Services().SetProgress(&progress);
    const fs::path file = dir_.Path() / "many.preinput-kliven";
    testsupport::WriteFile(file, ManyLines(20000));
    EXPECT_FALSE(ReadInputDataFile(nullptr, file));
    // Exactly two steps show that the read stopped at the request and did not run on to the steps
    // at 12288 and 16384 lines. End must still be called once, or the control would stay on the
    // screen.
    EXPECT_EQ(progress.steps.size(), 2u);
    EXPECT_EQ(progress.ends, 1);
    EXPECT_FALSE(progress.active);
    EXPECT_TRUE(fakes_.messageBoxes.requests.empty());
    EXPECT_EQ(fakes_.statusLine.Text(), "Reading cancelled.");
    // The next read starts afresh.
    progress.stopAfter = -1;
    // The recorded steps are not cleared, so with stopAfter still at 2 the progress object would
    // go on asking for a stop. This file has only 14 lines, and its success shows that the earlier
    // cancellation is not remembered.
    testsupport::WriteFile(file, ManyLines(10));
    EXPECT_TRUE(ReadInputDataFile(nullptr, file));
    platform::Services().SetProgress(nullptr);
    EXPECT_TRUE(fakes_.messageBoxes.requests.empty());
}

// Regression: an empty file was refused with "Unable to read input data" and a listing that
// said "normal termination", and a stream without line ends was taken whole into memory. Each
// says why in the box: a file without data is message 1240, a line longer than any of the
// format message 1230 (the read stops there).
TEST_F(ReadInputFileTest, AFileWithoutDataOrWithAnEndlessLineSaysWhy) {
    // The three rows share this beginning because they use the same file name. What follows it is
    // the first message of the read, as in any failure box.
    const std::string box = "Unable to read input data.  Check output file for details.  Output "
                            "file is named: bad.preoutput-kliven\n\n";
    const struct Case {
        const char* name;
        std::string text;
        std::string box;
    } cases[] = {
        {"empty", "",
         box + "KLIVEN ERROR NUMBER 1240\nThe input file is empty.\nThere are no data to read."},
        {"comments", "// a note\n  /* another\n",
         box + "KLIVEN ERROR NUMBER 1240\nThe input file holds only comment lines.\nThere are no "
               "data to read."},
        {"endless line", "HEAding follows -\nTitle\n\n" + std::string(3 << 20, 'Z') + "\nNO\n",
         box +
             "KLIVEN ERROR NUMBER 1230\nInput line longer than 1048576 characters: no line "
             "of input data is that long.\nThe line begins: " +
             std::string(60, 'Z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_.Path() / "bad.preinput-kliven";
        testsupport::WriteFile(file, c.text);
        // The fake keeps adding to its list, so it is emptied for each row; the comparison of the
        // full list below then also proves that exactly one box was shown.
        fakes_.messageBoxes.requests.clear();
        EXPECT_FALSE(ReadInputDataFile(nullptr, file));
        EXPECT_EQ(fakes_.messageBoxes.Texts(), std::vector<std::string>{c.box});
    }
}

// Regression: a document in a folder the user cannot write, or with a name so long that the
// listing's name (its extension is a letter longer) passes the system's limit, could not be opened
// ("Unable to open output file named ..."). The listing goes to the program's data folder, the
// status line says where, and the problem is read.
TEST_F(ReadInputFileTest, AListingThatCannotStandBesideTheFileGoesToTheDataFolder) {
    fs::create_directories(dir_.Path() / "data");
    fs::create_directories(dir_.Path() / "locked");
    const fs::path locked = dir_.Path() / "locked" / "slope.preinput-kliven";
    // The name has 239 + 16 = 255 bytes and can be created. The listing's extension has 17 bytes,
    // which would make 256, one more than common file systems allow for a name.
    const fs::path longName =
        dir_.Path() / (std::string(239, 'n') + ".preinput-kliven");  // 255 bytes
    const std::string text = "HEAding follows -\nTitle line\n\nNO compute\n";
    testsupport::WriteFile(locked, text);
    testsupport::WriteFile(longName, text);
    // Write permission is taken away only after the input file has been written into the folder.
    // The root user is not held back by these bits, which is why the read below runs as an
    // ordinary user.
    fs::permissions(dir_.Path() / "locked", fs::perms(0555));
    setenv("XDG_DATA_HOME", (dir_.Path() / "data").c_str(), 1);
    testsupport::GiveToUser(dir_.Path());
    // The lambda makes no checks itself. It gathers what it sees into one string, which is
    // compared afterwards, and an empty optional means that the change of user was not possible.
    const std::optional<std::string> report = testsupport::RunAsUser([&] {
        std::string seen;
        for (const fs::path& file : {locked, longName}) {
            // Both files are read in one run, so the output path and the status text of the first
            // must be cleared or they could pass for the result of the second.
            Cpp_FileIO::ResetForTests();
            fakes_.statusLine.text.clear();
            const bool read = ReadInputDataFile(nullptr, file);
            // Five characters are enough to tell the files apart: "slope" and "nnnnn". The heading
            // is taken only after a successful read, because at(0) throws on an empty list.
            seen += file.filename().string().substr(0, 5) + ": read " + (read ? "yes" : "no") +
                    ", boxes " + std::to_string(fakes_.messageBoxes.requests.size()) +
                    ", heading " +
                    (read ? Cpp_Kliven4Data::CurrentDataSet()->Heading().Lines().at(0) : "") +
                    ", status: " + fakes_.statusLine.text + "\n" +
                    testsupport::ReadFile(Cpp_FileIO::GetOutputFilePath()) + "\n";
        }
        return seen;
    });
    // The environment and the folder's permissions are put back before the skip, which returns
    // from the test. A locked folder would otherwise be left for the removal of the temporary
    // directory.
    unsetenv("XDG_DATA_HOME");
    fs::permissions(dir_.Path() / "locked", fs::perms(0755));
    if (!report) GTEST_SKIP() << "cannot run as an unprivileged user (uid 65534)";
    // The long name's listing: its start, a number, the extension.
    const fs::path data = dir_.Path() / "data" / "dravonet";
    // The number in the shortened name is not assumed. The entry is found by its beginning, 94
    // times "n" and a "~"; if there is none, the path stays empty and the comparison below fails.
    fs::path shortened;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().rfind(std::string(94, 'n') + "~", 0) == 0)
            shortened = entry.path();
    const std::string listing = "\nXXXXXXXXXX NO COMPUTATIONS FOR THESE DATA XXXXXXXXXX\n";
    const std::string said = "read yes, boxes 0, heading Title line, status: The folder of the "
                             "file cannot take its output file; it was written to ";
    // In "\nnnnnn: " the first "n" belongs to the line feed escape, so five letters remain,
    // matching the substr(0, 5) above.
    EXPECT_EQ(*report, "slope: " + said + (data / "slope.preoutput-kliven").string() + ".\n" +
                           listing + "\nnnnnn: " + said + shortened.string() + ".\n" + listing +
                           "\n");
}

// A description longer than its block holds was cut to 80 characters as the file was read and
// saved so without a word. Each of the three blocks that hold one says so: a numbered warning in
// the listing and a notice for the end of the read; 80 characters (a multi-byte one counting
// once) are kept without either.
TEST_F(ReadInputFileTest, ADescriptionLongerThanItsBlockHoldsIsCutWithAWarningAndANotice) {
    // 11 characters and 84 more make 95. In the next text the last of the 81 characters is a
    // capital, so a cut that is one too late can be seen.
    const std::string d95 = "Stiff clay " + std::string(84, 'c');
    const std::string d81 = std::string(80, 'w') + "W";
    const std::string d85 = std::string(79, 'm') + "\xc3\xa4 sand";  // a-umlaut, one character
    // These are 80 characters but 81 bytes. A limit counted in bytes would cut this text, or split
    // its last character, and give a warning that is not due.
    const std::string d80 = std::string(79, 'e') + "\xc3\xa4";
    fs::path file = dir_.Path() / "long.preinput-kliven";
    testsupport::WriteFile(file, "PROfile line data follow -\n"
                                 "     3     1 " +
                                     d95 +
                                     "\n0 10 50 10\n\n"
                                     "     4     1 " +
                                     d80 +
                                     "\n0 0 50 0\n\n\n"
                                     "MATerial property data follow -\n"
                                     "     1 " +
                                     d85 +
                                     "\n          120\n          Very Strong\n\n"
                                     "PIEzometric line data follow -\n"
                                     "1 62.4 " +
                                     d81 +
                                     "\n0 5 50 5\n\n\n"
                                     "NO compute\n");
    ASSERT_TRUE(ReadInputDataFile(nullptr, file));
    const auto* ds = Cpp_Kliven4Data::CurrentDataSet();
    EXPECT_EQ(ds->ProfileLines().FindProfileLine(3)->Description(), d95.substr(0, 80));
    EXPECT_EQ(ds->ProfileLines().FindProfileLine(4)->Description(), d80);
    // The first 80 characters of d85 are 79 one-byte letters and one of two bytes, so the kept
    // part is 81 bytes long.
    EXPECT_EQ(ds->MaterialData().GetMaterialList().FindMaterialConst(1)->Description(),
              d85.substr(0, 81));
    EXPECT_EQ(ds->PiezometricLines(1)->FindLine(1)->Description(), d81.substr(0, 80));

    // Lengths are in characters: d85 has 79 + 1 + 5 = 85, although it takes 86 bytes. The rows
    // stand in the order of the blocks in the file, because the notices are compared as an ordered
    // list.
    const struct {
        const char* number;
        std::string owner;
        int length;
        std::string kept;
        std::string line;
    } cuts[] = {
        {"2095", "profile line number 3", 95, d95.substr(0, 80), "     3     1 " + d95},
        {"2605", "material number 1", 85, d85.substr(0, 81), "     1 " + d85},
        {"4405", "piezometric line number 1 of stage 1", 81, d81.substr(0, 80), "1 62.4 " + d81},
    };
    const std::string listing = testsupport::ReadFile(dir_.Path() / "long.preoutput-kliven");
    std::vector<std::string> notices;
    for (const auto& cut : cuts) {
        const std::string said = "The description of " + cut.owner + " has " +
                                 std::to_string(cut.length) +
                                 " characters; a description holds 80.";
        // The number, the reason, the kept text and the line as entered are searched for as one
        // piece, so they must stand together and in this order.
        EXPECT_NE(listing.find(std::string("KLIVEN WARNING NUMBER ") + cut.number + "\n" + said +
                               "\nOnly its first 80 characters are kept, and saving writes no "
                               "more:\n" +
                               cut.kept + "\nThe following line of input data was entered:\n" +
                               cut.line + "\n"),
                  std::string::npos)
            << cut.number << "\n"
            << listing;
        notices.push_back(said + " It was cut to its first 80 characters (warning " + cut.number +
                          " in the output file).");
    }
    EXPECT_EQ(Cpp_DataErrorOutput::ReadNotices(), notices);
    // The search starts just behind the first "2095", so it would find only a second warning with
    // that number.
    EXPECT_EQ(listing.find("KLIVEN WARNING NUMBER 2095", listing.find("2095") + 1),
              std::string::npos);  // line 4's 80 characters fit
    // A cut description does not make the read fail and raises no box here; the notices are left
    // for whoever called the read.
    EXPECT_TRUE(fakes_.messageBoxes.requests.empty());

    // The next read starts without them.
    testsupport::WriteFile(file, "NO compute\n");
    ASSERT_TRUE(ReadInputDataFile(nullptr, file));
    EXPECT_TRUE(Cpp_DataErrorOutput::ReadNotices().empty());
}

}  // namespace
