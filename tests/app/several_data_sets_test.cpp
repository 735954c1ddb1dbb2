// A file of several data sets opens with the first, and the program keeps only that one: the
// open says how many the file holds and that the first is open, and a save over such a file asks
// first (No by default), so the others are never replaced without a word. No leaves the file as
// it is and offers Save As.

#include "app/frame_on_example.h"

#include "core/command_ids.h"
#include "model/data_sets.h"
#include "model/heading.h"
#include "support/interposed_file_calls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::BoxResult;

namespace {

// How many data sets of the examples the text holds (each begins with a heading).
int Headings(const std::string& text) {
    int count = 0;
    for (std::size_t at = 0; (at = text.find("HEAding follows -", at)) != std::string::npos; ++at)
        ++count;
    return count;
}

class SeveralDataSets : public testsupport::FrameOnExample {
protected:
    // Two or three examples joined, as the format allows, in the test's folder.
    fs::path Joined(const char* name, const std::vector<const char*>& examples) {
        std::string text;
        for (const char* example : examples)
            text += testsupport::ReadFile(testsupport::ExamplesDir() / example);
        testsupport::WriteFile(dir.Path() / name, text);
        return dir.Path() / name;
    }
    std::string Opened(const fs::path& file, int dataSets) const {
        return "The file " + file.string() + " holds " + std::to_string(dataSets) +
               " data sets; the first is open.  Dravonet keeps one data set, so saving over "
               "this file would keep only this one: Save asks first.";
    }
    std::string Question(const fs::path& file, int dataSets) const {
        return "The file " + file.string() + " holds " + std::to_string(dataSets) +
               " data sets, and Dravonet keeps only the first: saving over it replaces them all "
               "with the one data set open here.  Replace the file?  (No leaves it as it is; you "
               "can then save under another name.)";
    }
    std::string FirstHeadingLine() {
        return Cpp_Kliven4Data::CurrentDataSet()->Heading().Lines().at(0);
    }
};

// Regression: a file of two data sets opened with the first without a word, and Ctrl+S then
// wrote it back with one.
TEST_F(SeveralDataSets, OpenSaysSoAndSaveAsksBeforeReplacingThem) {
    const fs::path two = Joined("two.preinput-kliven", {"embankment.preinput-kliven",
                                                        "layered_embankment.preinput-kliven"});
    const std::string before = testsupport::ReadFile(two);
    ASSERT_TRUE(frame.FileOpen(two));
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Opened(two, 2)});
    EXPECT_EQ(fakes.messageBoxes.requests.at(0).icon, platform::BoxIcon::Information);
    EXPECT_EQ(FirstHeadingLine(), "Embankment on soft clay");
    frame.Doc().SetModifiedFlag(true);

    // No, the default: the file stays, and Save As is offered; cancelled, nothing is saved.
    fakes.messageBoxes.requests.clear();
    frame.OnCommand(ID_FILE_SAVE);
    ASSERT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(two, 2)});
    EXPECT_EQ(fakes.messageBoxes.requests[0].defaultButton, BoxResult::No);
    EXPECT_EQ(fakes.fileDialogs.saveRequests.size(), 1u);
    EXPECT_EQ(testsupport::ReadFile(two), before);
    EXPECT_TRUE(frame.Doc().IsModified());

    // No, then another name in Save As: the problem goes there, and the file stays.
    fakes.messageBoxes.requests.clear();
    fakes.messageBoxes.answers = {BoxResult::No};
    fakes.fileDialogs.saveAnswers = {dir.Path() / "first.preinput-kliven"};
    frame.OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(two, 2)});
    EXPECT_EQ(testsupport::ReadFile(two), before);
    EXPECT_EQ(frame.Doc().PathName(), dir.Path() / "first.preinput-kliven");
    EXPECT_FALSE(frame.Doc().IsModified());
    // That file holds one data set: saving over it asks nothing.
    fakes.messageBoxes.requests.clear();
    EXPECT_TRUE(frame.FileSave());
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());

    // Yes replaces the file with the one data set.
    ASSERT_TRUE(frame.FileOpen(two));
    fakes.messageBoxes.requests.clear();
    fakes.messageBoxes.answers = {BoxResult::Yes};
    EXPECT_TRUE(frame.FileSave());
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(two, 2)});
    EXPECT_EQ(Headings(before), 2);
    EXPECT_EQ(Headings(testsupport::ReadFile(two)), 1);
}

// Save As onto a file of several data sets asks the same; No offers the dialog again, and a file
// another program changed since it was opened is counted as it is now.
TEST_F(SeveralDataSets, SaveAsAsksForAFileOfSeveralDataSets) {
    const fs::path three = Joined("three.preinput-kliven", {"embankment.preinput-kliven",
                                                            "layered_embankment.preinput-kliven",
                                                            "loaded_embankment.preinput-kliven"});
    const std::string before = testsupport::ReadFile(three);
    OpenExample("layered_embankment.preinput-kliven");
    fakes.messageBoxes.requests.clear();
    fakes.fileDialogs.saveAnswers = {three, dir.Path() / "other.preinput-kliven"};
    EXPECT_TRUE(frame.FileSaveAs());
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{Question(three, 3)});
    EXPECT_EQ(fakes.fileDialogs.saveRequests.size(), 2u);
    EXPECT_EQ(testsupport::ReadFile(three), before);
    EXPECT_EQ(frame.Doc().PathName(), dir.Path() / "other.preinput-kliven");

    // The document's own file, joined with another by some other program since it was saved.
    testsupport::WriteFile(frame.Doc().PathName(),
                           before + testsupport::ReadFile(frame.Doc().PathName()));
    fakes.messageBoxes.requests.clear();
    EXPECT_FALSE(frame.FileSaveAs(frame.Doc().PathName()));
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              std::vector<std::string>{Question(frame.Doc().PathName(), 4)});
}

// Regression: a file whose read the system refused (a disk's bad sector, a share that refuses it)
// was counted as far as it could be read, none, and a save over it asked nothing, however many
// data sets it held. A count that cannot be made asks as one of several data sets does, saying
// why (No by default); No leaves the file as it is, and Yes replaces it.
TEST_F(SeveralDataSets, ASaveOverAFileThatCannotBeReadAsksFirst) {
    const fs::path two = Joined("two.preinput-kliven", {"embankment.preinput-kliven",
                                                        "layered_embankment.preinput-kliven"});
    const std::string before = testsupport::ReadFile(two);
    OpenExample("layered_embankment.preinput-kliven");
    const std::string question =
        "The file " + two.string() +
        " could not be read (Input/output error).  It may hold data sets that saving over it "
        "would replace with the one data set open here.  Replace the file?  (No leaves it as it "
        "is; you can then save under another name.)";
    for (const BoxResult answer : {BoxResult::No, BoxResult::Yes}) {
        SCOPED_TRACE(answer == BoxResult::Yes ? "yes" : "no");
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {answer};
        bool saved = false;
        {
            testsupport::InterposedFileCalls calls;
            calls.RefuseReadsOf(two, EIO);
            saved = frame.FileSaveAs(two);
        }
        EXPECT_EQ(saved, answer == BoxResult::Yes);
        ASSERT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{question});
        EXPECT_EQ(fakes.messageBoxes.requests[0].defaultButton, BoxResult::No);
        EXPECT_EQ(Headings(testsupport::ReadFile(two)), answer == BoxResult::Yes ? 1 : 2);
        if (answer == BoxResult::No) {
            EXPECT_EQ(testsupport::ReadFile(two), before);
        }
    }
}

}  // namespace
