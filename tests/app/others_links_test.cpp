// The files that an open, a data check and a run write beside the document under names made after
// it (the echo listing, the error log, the computation input), where a symbolic link stands under
// such a name: one that another user made (the folder of a team's project) is left as it is, with
// the user's file it names, and the file goes to its next place, said on the status line and in
// the debug file; one that the user made is followed as before.

#include "analysis/analysis_computation_data.h"
#include "app/launcher.h"
#include "app/main_frame.h"
#include "core/command_ids.h"
#include "core/file_io.h"
#include "core/preferences.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "platform/data_error_report.h"
#include "support/fake_services.h"
#include "support/run_as_user.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The name under which the link stands, and what writes it.
enum class e_Made { Listing, Log, ComputationInput };

// The names of the files a computation's run makes, each with what it is.
constexpr struct {
    const char* name;
    e_Made made;
} kMadeNames[] = {
    {"slope.preoutput-kliven", e_Made::Listing},
    {"Error.log", e_Made::Log},
    {"slope.input-kliven", e_Made::ComputationInput},
};

// A frame over a data folder of the test's own (XDG_DATA_HOME) with its debug file open, and a
// computation program for Run.
class OthersLinks : public ::testing::Test {
protected:
    OthersLinks() {
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldData_ = old, hadData_ = true;
        ::setenv("XDG_DATA_HOME", dataHome_.Path().c_str(), 1);
    }
    ~OthersLinks() override {
        frame_.reset();
        app::ResetLaunchState();
        Cpp_KlivenSettings::Reset();
        Cpp_FileIO::ResetForTests();
        if (hadData_)
            ::setenv("XDG_DATA_HOME", oldData_.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "a link of another user is made by root only";
        testsupport::UseStandInPrograms(dir.Path() / "bin");
        frame_ = std::make_unique<app::MainFrame>();
        ASSERT_TRUE(Cpp_FileIO::OpenDebugFile()) << Cpp_FileIO::DebugFileFailure();
    }
    void TearDown() override {
        if (frame_) frame_->Doc().SetModifiedFlag(false);
    }

    fs::path Data() const { return dataHome_.Path() / "dravonet"; }
    std::string Said() const { return testsupport::ReadFile(Data() / "debug.out"); }

    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    std::unique_ptr<app::MainFrame> frame_;

private:
    testsupport::TempDir dataHome_;
    std::string oldData_;
    bool hadData_ = false;
};

// How many times text stands in said.
std::size_t TimesSaid(const std::string& said, const std::string& text) {
    std::size_t times = 0;
    for (std::size_t at = said.find(text); at != std::string::npos; at = said.find(text, at + 1))
        ++times;
    return times;
}

// Regression: a symbolic link under the echo listing's name, "Error.log" or the computation
// input's name was followed whoever made it, so that in a folder others may write, a link that
// another user made there emptied or replaced the user's own file (notes.txt) with the listing,
// the log or the data. For each name: a link that another user made (uid 65534) leaves the
// user's file as it was, byte for byte, and the link as it is; the listing and the log go to the
// data folder (where the Data Errors window reads the log), the computation input is not written
// and the program not started, with a box that names where the link points; the status line and
// the debug file say it, once. A link that the user made (root's here) is followed: the file
// takes the text, and nothing is said.
TEST_F(OthersLinks, ALinkThatAnotherUserMadeIsNotWrittenThroughAndOneOfTheUsersIs) {
    const std::string notesText = "The user's own notes, kept for the thesis.\n";
    // The example's heading, which the listing and the computation input hold.
    const std::string kHeading = "Embankment on layered ground - noncircular search";
    for (const auto& n : kMadeNames) {
        for (const uid_t owner : {uid_t{testsupport::kUnprivilegedId}, ::geteuid()}) {
            const bool others = owner != ::geteuid();
            SCOPED_TRACE(std::string(n.name) + (others ? " of another user" : " of the user"));
            const fs::path folder = dir.Path() / (std::string(n.name) + (others ? "-o" : "-u"));
            const fs::path mine = dir.Path() / (std::string(n.name) + (others ? "-mo" : "-mu"));
            fs::create_directories(folder);
            fs::create_directories(mine);
            const fs::path notes = mine / "notes.txt";
            testsupport::WriteFile(notes, notesText);
            const fs::path link = folder / n.name;
            fs::create_symlink(notes, link);
            ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
            const fs::path example = folder / "slope.preinput-kliven";
            fs::copy_file(testsupport::ExamplesDir() /
                              "embankment_noncircular_search.preinput-kliven",
                          example);
            // What went to the data folder in the case before.
            fs::remove(Data() / n.name);
            const std::size_t saidBefore = Said().size();
            fakes.processes.starts.clear();
            fakes.dataErrors.logFiles.clear();
            fakes.statusLine.SetText("");

            frame_->Doc().SetModifiedFlag(false);
            ASSERT_TRUE(frame_->FileOpen(example));
            const std::string opened = fakes.statusLine.Text();
            fakes.messageBoxes.requests.clear();
            if (n.made == e_Made::Log) {
                // One warning, so that the log holds a message.
                Cpp_Kliven4Data::CurrentDataSet()->AnalysisComputationData()->SetMaximumSteepness(
                    40);
                frame_->OnCommand(ID_CHECK_DATA);
            }
            if (n.made == e_Made::ComputationInput) {
                fakes.messageBoxes.answers.push_back(platform::BoxResult::No);
                frame_->OnCommand(33070);  // Run KLIVEN
            }
            const std::string said = Said().substr(saidBefore);

            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
            EXPECT_EQ(fs::read_symlink(link), notes);
            struct stat linkState {};
            ASSERT_EQ(::lstat(link.c_str(), &linkState), 0);
            EXPECT_EQ(linkState.st_uid, owner);
            const std::string notesNow = testsupport::ReadFile(notes);
            const fs::path moved = Data() / n.name;
            if (!others) {
                // Followed: the user's file takes the text, and nothing goes elsewhere.
                EXPECT_NE(notesNow, notesText);
                EXPECT_FALSE(fs::exists(fs::symlink_status(moved)));
                EXPECT_EQ(said.find("another user"), std::string::npos) << said;
                EXPECT_EQ(fakes.statusLine.Text().find("another user"), std::string::npos);
                const std::string text =
                    n.made == e_Made::Log ? "KLIVEN WARNING NUMBER 7180" : kHeading;
                EXPECT_NE(notesNow.find(text), std::string::npos) << notesNow;
                if (n.made == e_Made::ComputationInput) {
                    ASSERT_EQ(fakes.processes.starts.size(), 1u);
                    EXPECT_EQ(fakes.processes.starts[0].args,
                              std::vector<std::string>{link.string()});
                }
                continue;
            }
            // Left: the user's file is untouched.
            EXPECT_EQ(notesNow, notesText);
            EXPECT_EQ(fs::file_size(notes), notesText.size());
            std::string sentence;
            switch (n.made) {
            case e_Made::Listing:
                sentence = "The echo listing " + link.string() +
                           " is a symbolic link that another user made; the listing was written "
                           "to " +
                           moved.string() + " instead.";
                EXPECT_EQ(opened, sentence);
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(moved)));
                EXPECT_NE(testsupport::ReadFile(moved).find(kHeading), std::string::npos);
                break;
            case e_Made::Log:
                sentence = "The error log " + link.string() +
                           " is a symbolic link that another user made; the log was written to " +
                           moved.string() + " instead.";
                // The open writes its log too.
                EXPECT_EQ(opened, sentence);
                EXPECT_EQ(fakes.statusLine.Text(),
                          "Check Data: no errors, 1 warning in the data - see the data errors.  " +
                              sentence);
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(moved)));
                EXPECT_NE(testsupport::ReadFile(moved).find("KLIVEN WARNING NUMBER 7180"),
                          std::string::npos);
                // The Data Errors window reads the log where it was written.
                EXPECT_EQ(fakes.dataErrors.logFiles, std::vector<fs::path>{moved});
                EXPECT_EQ(platform::DataErrorMessagesFor(moved).size(), 1u);
                EXPECT_EQ(testsupport::ReadFile(moved).rfind("KLIVEN WARNING NUMBER 7180", 0), 0u);
                // The check before the computation input writes it there too, said after what
                // was written.
                fakes.fileDialogs.saveAnswers.push_back(folder / "slope.input-kliven");
                frame_->OnCommand(ID_CREATE_KLIVEN_DATA_FILE);
                EXPECT_EQ(fakes.statusLine.Text(),
                          "Wrote " + (folder / "slope.input-kliven").string() + ".  " + sentence);
                EXPECT_EQ(testsupport::ReadFile(notes), notesText);
                break;
            case e_Made::ComputationInput:
                sentence = "The KLIVEN data file " + link.string() +
                           " is a symbolic link that another user made, to " + notes.string() +
                           "; it was left as it is, and nothing was written.";
                EXPECT_EQ(fakes.statusLine.Text(), sentence);
                EXPECT_EQ(
                    fakes.messageBoxes.Texts(),
                    (std::vector<std::string>{
                        sentence + "  Remove the link, or write the data file under another name "
                                   "with Create KLIVEN Data File.",
                        "Unable to create KLIVEN data file.  Would you like to look for an "
                        "existing KLIVEN data file?"}));
                EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "File I/O Error");
                EXPECT_TRUE(fakes.processes.starts.empty());
                EXPECT_FALSE(fs::exists(fs::symlink_status(moved)));
                break;
            }
            // Once by each write: the log by the open and the check.
            const std::size_t times = n.made == e_Made::Log ? 2u : 1u;
            EXPECT_EQ(TimesSaid(said, sentence + "\n"), times) << said;
            EXPECT_EQ(TimesSaid(said, "another user"), times) << said;
        }
    }
}

// Regression: a link of the user's under the echo listing's name, "Error.log" or the computation
// input's name was followed through a folder link that another user made inside its target
// ("shared/notes.txt", shared that other user's link to a folder of the user's), and the user's
// file there emptied or replaced. Every link on the way is looked at: the user's file stays as it
// was, the listing and the log go to the data folder, the computation input is not written, and
// the words name the folder link that the way leads through.
TEST_F(OthersLinks, AUsersLinkThroughAFolderLinkThatAnotherUserMadeIsNotWrittenThrough) {
    const std::string notesText = "The user's own notes, kept for the thesis.\n";
    for (const auto& n : kMadeNames) {
        SCOPED_TRACE(n.name);
        const fs::path folder = dir.Path() / (std::string(n.name) + "-f");
        const fs::path mine = dir.Path() / (std::string(n.name) + "-m");
        fs::create_directories(folder);
        fs::create_directories(mine);
        const fs::path notes = mine / n.name;
        testsupport::WriteFile(notes, notesText);
        const fs::path shared = folder / "shared";
        fs::create_directory_symlink(mine, shared);
        ASSERT_EQ(
            ::lchown(shared.c_str(), testsupport::kUnprivilegedId, testsupport::kUnprivilegedId),
            0);
        const fs::path link = folder / n.name;
        fs::create_symlink(fs::path("shared") / n.name, link);
        const fs::path example = folder / "slope.preinput-kliven";
        fs::copy_file(testsupport::ExamplesDir() / "embankment_noncircular_search.preinput-kliven",
                      example);
        fs::remove(Data() / n.name);
        fakes.processes.starts.clear();
        fakes.statusLine.SetText("");

        frame_->Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame_->FileOpen(example));
        const std::string opened = fakes.statusLine.Text();
        fakes.messageBoxes.requests.clear();
        if (n.made == e_Made::ComputationInput) {
            fakes.messageBoxes.answers.push_back(platform::BoxResult::No);
            frame_->OnCommand(33070);  // Run KLIVEN
        }

        EXPECT_EQ(testsupport::ReadFile(notes), notesText);
        EXPECT_EQ(fs::read_symlink(link), fs::path("shared") / n.name);
        const fs::path moved = Data() / n.name;
        const std::string through = link.string() + " leads through " + shared.string() +
                                    ", a symbolic link that another user made";
        switch (n.made) {
        case e_Made::Listing:
            EXPECT_EQ(opened, "The echo listing " + through + "; the listing was written to " +
                                  moved.string() + " instead.");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(moved)));
            break;
        case e_Made::Log:
            EXPECT_EQ(opened, "The error log " + through + "; the log was written to " +
                                  moved.string() + " instead.");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(moved)));
            break;
        case e_Made::ComputationInput:
            EXPECT_EQ(fakes.statusLine.Text(),
                      "The KLIVEN data file " + through + ", to " + mine.string() +
                          "; it was left as it is, and nothing was written.");
            EXPECT_TRUE(fakes.processes.starts.empty());
            break;
        }
    }
}

}  // namespace
