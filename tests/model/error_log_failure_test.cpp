// Check Data, Create and Run when "Error.log" cannot be written: the Data Errors window shows the
// messages of this check (never an old log's) and says that the log was not written, and a box
// says it too.

#include "core/data_error_output.h"
#include "core/error_log.h"
#include "core/message_boxes.h"
#include "model/data_check.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/writer.h"
#include "platform/data_error_report.h"
#include "registry/block_checks.h"
#include "registry/block_writers.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kOldLog = "KLIVEN ERROR NUMBER 9999\nA message of an earlier check\n///ENDLOG\n";
const char* const kMessage = "KLIVEN ERROR NUMBER 5620\nZero force for line load number 1.";

// The message of this check, written into a log that then refuses it as a full disk does.
void MessageIntoAFullDisk() {
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    ASSERT_NE(ErrorLogStream(), nullptr);
    ::dup2(full, ::fileno(ErrorLogStream()));
    ::close(full);
    Cpp_DataErrorOutput::BeginCheck(5620, 0);
    Cpp_DataErrorOutput::AddString("Zero force for line load number 1.");
    Cpp_DataErrorOutput::Finish();
}

class ErrorLogFailure : public ::testing::Test {
protected:
    void SetUp() override {
        SetMainWindowExists(true);  // the boxes of the log are owned by the main window
        previous_ = fs::current_path();
        fs::current_path(dir_.Path());
        testsupport::WriteFile(dir_.Path() / "Error.log", kOldLog);
    }
    void TearDown() override {
        RegisterBlockCheck(e_CheckBlock::LineLoads, {});
        RegisterDataCheck({});
        fs::current_path(previous_);
        Cpp_DataErrorOutput::ResetForTests();
    }
    std::string WriteFailureText(const std::string& reason) const {
        return "Unable to write the error log " + (dir_.Path() / "Error.log").string() + " (" +
               reason +
               ").  The Data Errors window shows the messages of this check; the file does "
               "not hold them.";
    }
    fs::path Log() const { return dir_.Path() / "Error.log"; }
    // Why the window says the log was not written, and all it shows.
    std::string ShownFailure() const {
        const platform::DataErrorReport* report = platform::DataErrorReportFor(Log());
        return report ? report->logFailure : "(no report)";
    }
    std::string ShownText() const { return platform::DataErrorText(Log()); }
    std::string WindowNote(const std::string& reason) const {
        return "The error log " + (dir_.Path() / "Error.log").string() + " could not be written (" +
               reason + "); the messages of this check are shown here only.\n\n";
    }

    testsupport::FakeServices fakes_;
    testsupport::TempDir dir_;
    fs::path previous_;
};

// A full disk: Check Data and the writing of the computation input (Create and Run) show this
// check's message, say that the log was not written, and keep the old log as it was.
TEST_F(ErrorLogFailure, AFullDiskShowsThisChecksMessagesAndSaysTheLogWasNotWritten) {
    RegisterBlockCheck(e_CheckBlock::LineLoads, [](s_DataCheckContext&) {
        MessageIntoAFullDisk();
        return false;
    });
    Cpp_Kliven4DataSet dataSet(1);
    EXPECT_FALSE(CheckDataCommand(dataSet, nullptr));
    const std::vector<std::string>& shown = fakes_.dataErrors.messages;
    EXPECT_NE(std::find(shown.begin(), shown.end(), kMessage), shown.end());
    EXPECT_EQ(ShownFailure(), "No space left on device");
    EXPECT_EQ(ShownText().rfind(WindowNote("No space left on device"), 0), 0u);
    EXPECT_NE(ShownText().find(kMessage), std::string::npos);
    EXPECT_EQ(fakes_.messageBoxes.Texts(),
              std::vector<std::string>{WriteFailureText("No space left on device")});

    fakes_.messageBoxes.requests.clear();
    RegisterDataCheck([](Cpp_Kliven4DataSet&) {
        MessageIntoAFullDisk();
        return false;
    });
    fs::path input = dir_.Path() / "problem.input-kliven";
    EXPECT_FALSE(WriteComputationInputFile(nullptr, input, false));
    EXPECT_EQ(fakes_.dataErrors.messages, std::vector<std::string>{kMessage});
    EXPECT_EQ(ShownText(), WindowNote("No space left on device") + kMessage);
    EXPECT_EQ(fakes_.messageBoxes.Texts(),
              (std::vector<std::string>{WriteFailureText("No space left on device"),
                                        "Errors in data - cannot write KLIVEN4 input data file."}));
    EXPECT_EQ(testsupport::ReadFile(dir_.Path() / "Error.log"), kOldLog);
    EXPECT_FALSE(fs::exists(input));
}

// A clean check after a failed one shows "No data errors.", not the messages before.
TEST_F(ErrorLogFailure, ACleanCheckShowsNoErrorsWhateverTheOldLogHolds) {
    RegisterDataCheck([](Cpp_Kliven4DataSet&) { return true; });
    fs::path input = dir_.Path() / "problem.input-kliven";
    ASSERT_TRUE(WriteComputationInputFile(nullptr, input, false));
    EXPECT_TRUE(fakes_.dataErrors.messages.empty());
    EXPECT_EQ(ShownText(), "No data errors.");
    EXPECT_TRUE(ShownFailure().empty());
    EXPECT_EQ(testsupport::ReadFile(dir_.Path() / "Error.log"), "");
}

// A read-only folder holding an old log: the check runs as a user who may not write there (a
// forked child that drops to uid 65534 when run as root), and reports through its exit status.
TEST_F(ErrorLogFailure, AReadOnlyFolderShowsThisChecksMessagesNotTheOldLog) {
    constexpr uid_t kNobody = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(dir_.Path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown((dir_.Path() / "Error.log").c_str(), kNobody, kNobody), 0);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(77);
        if (::chmod(dir_.Path().c_str(), 0555) != 0) ::_exit(78);
        Cpp_Kliven4DataSet dataSet(1);
        dataSet.ProfileLines().CreateLine(1, 1, "")->AddPoint(0, 0);  // one point: 2250
        const bool clean = CheckDataCommand(dataSet, nullptr);
        int failures = 0;
        const auto& shown = fakes_.dataErrors.messages;
        if (clean) failures |= 1;
        if (shown.empty() || shown.front().rfind("KLIVEN ERROR NUMBER 2250", 0) != 0) failures |= 2;
        if (ShownText().find("earlier check") != std::string::npos) failures |= 4;
        if (ShownFailure() != "Permission denied") failures |= 8;
        if (ShownText().rfind(WindowNote("Permission denied"), 0) != 0) failures |= 16;
        const auto boxes = fakes_.messageBoxes.Texts();
        if (boxes.size() != 1 ||
            boxes[0] != "Unable to open file for error logging.  You may not have permission to "
                        "write to the directory.  Make sure you are running KLIVEN in a "
                        "directory you can write to.")
            failures |= 32;
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(dir_.Path().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop to an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bits): " << WEXITSTATUS(status);
    EXPECT_EQ(testsupport::ReadFile(dir_.Path() / "Error.log"), kOldLog);
}

}  // namespace
