/*
 * Sends numbered messages through the static message calls and compares the exact text that
 * reaches the listing and Error.log. A message is begun with a number and a kind (0 error, 1
 * warning, 2 notice), filled with lines, then finished; finishing sends it to the listing and,
 * while the log is open, to the log as well. The two texts differ: in the listing a blank line
 * stands before a message, in the log the line ///ENDLOG follows it. The message state is static
 * and outlives a test, so the tests that use it reset it at their end.
 */
#include "core/data_error_output.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/echo_writer.h"
#include "core/error_log.h"
#include "core/kliven4_messages.h"
#include "core/text_files.h"
#include "support/test_support.h"

namespace {

// Runs a test inside its own temporary folder, because Error.log is opened and read back by its
// bare name.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.Path());
    }
    void TearDown() override {
        Cpp_DataErrorOutput::ResetForTests();
        // The echo writer may still point at this fixture's listing, which is destroyed after
        // TearDown, so the pointer is dropped first.
        SetOutputFile(nullptr);
        // The working directory is left before dir_ and its folder go.
        std::filesystem::current_path(old_);
    }
    testsupport::TempDir dir_;
    std::filesystem::path old_;
    OutputText listing;
};

TEST_F(MessagesTest, ReadingMessageGoesToListingAndLog) {
    Cpp_Errors errors(listing.get());
    ASSERT_TRUE(Cpp_DataErrorOutput::OpenErrorLog());
    // The percent sign in the input line must come out as typed: the line is data, not a format.
    // Its own line end is not doubled in the output.
    Cpp_DataErrors::UnrecognizedCommandWord("XYZ", "xyz 100% done\n");
    Cpp_DataErrorOutput::BeginReading(2010, 1, "ERROR IN PROFILE LINE INPUT DATA.");
    Cpp_DataErrorOutput::AddLine("Line %1ld", 7L);
    Cpp_DataErrorOutput::Finish();
    EXPECT_EQ(listing.Text(),
              "\nKLIVEN ERROR NUMBER 1200\nUnrecognized command word: XYZ\n"
              "The following line of input data was entered:\nxyz 100% done\n"
              "\nKLIVEN WARNING NUMBER 2010\nERROR IN PROFILE LINE INPUT DATA.\nLine 7\n");
    EXPECT_TRUE(Cpp_DataErrorOutput::ErrorLogHasLines() == false);  // not on disk until closed
    Cpp_DataErrorOutput::CloseErrorLog();
    EXPECT_EQ(testsupport::ReadFile("Error.log"),
              "KLIVEN ERROR NUMBER 1200\nUnrecognized command word: XYZ\n"
              "The following line of input data was entered:\nxyz 100% done\n///ENDLOG\n"
              "KLIVEN WARNING NUMBER 2010\nERROR IN PROFILE LINE INPUT DATA.\nLine 7\n///ENDLOG\n");
    EXPECT_TRUE(Cpp_DataErrorOutput::ErrorLogHasLines());
}

// The title takes over the blank line of the first message, so 2230 follows it directly, while
// 2250 has its own blank line again.
TEST_F(MessagesTest, PendingTitleIsWrittenOnceBeforeTheFirstCheckMessage) {
    Cpp_DataErrors errors(listing.get());
    Cpp_DataErrorOutput::SetPendingTitle("PROFILE LINES\n");
    for (int n : {2230, 2250}) {
        Cpp_DataErrorOutput::BeginCheck(n, 0);
        Cpp_DataErrorOutput::Finish();
    }
    Cpp_DataErrorOutput::DiscardPendingTitle();
    EXPECT_EQ(listing.Text(),
              "\nPROFILE LINES\nKLIVEN ERROR NUMBER 2230\n\nKLIVEN ERROR NUMBER 2250\n");
    // False means that no title was left to write.
    EXPECT_FALSE(Cpp_DataErrorOutput::OutputPendingTitle());
}

TEST_F(MessagesTest, LongMessagesAndLongLinesAreKeptWhole) {
    Cpp_Errors errors(listing.get());
    Cpp_DataErrorOutput::Begin(7370, 0);
    for (int i = 0; i < 30; ++i) Cpp_DataErrorOutput::AddLine("Point %d", i);
    const std::string longLine(400, 'x');
    // Ends the message in place of Finish, with the input line as its last part.
    EXPECT_NO_THROW(Cpp_DataErrorOutput::FinishWithInputLine(longLine + "\n"));
    std::string text = listing.Text();
    EXPECT_NE(text.find("Point 29\n"), std::string::npos);
    EXPECT_NE(text.find(longLine + "\n"), std::string::npos);
}

TEST_F(MessagesTest, WithoutAListingMessagesReachOnlyTheLog) {
    Cpp_DataErrors errors;
    ASSERT_TRUE(Cpp_DataErrorOutput::OpenErrorLog());
    Cpp_DataErrorOutput::Begin(5000, 2);
    // Succeeds although there is no listing to write to.
    EXPECT_TRUE(Cpp_DataErrorOutput::Output(1, 0));
    Cpp_DataErrorOutput::CloseErrorLog();
    EXPECT_EQ(testsupport::ReadFile("Error.log"), "KLIVEN NOTICE NUMBER 5000\n///ENDLOG\n");
}

// A read's message kept for the Data Errors window goes to the listing as it is output and into
// the log opened after the read, file and memory, before the log's own messages; one not kept,
// or kept by a read that was cleared since, does not; the message under way stays as it was.
TEST_F(MessagesTest, AReadsMessageKeptForTheDataErrorsGoesIntoTheLogOpenedAfterIt) {
    Cpp_Errors errors(listing.get());
    // The message is marked as kept before its text is added, and the text still has to reach the
    // log: the mark covers the whole message, not just what stood there at the time.
    const auto message = [](long number, bool kept) {
        Cpp_DataErrorOutput::Begin(number, 1);
        if (kept) Cpp_DataErrorOutput::KeepForDataErrors();
        Cpp_DataErrorOutput::AddString("Line 17");
        Cpp_DataErrorOutput::Finish();
    };
    message(5990, true);
    message(2095, false);
    message(5995, true);
    // Drops the first 5990 and 5995 from the kept ones; their listing text stays. Of the five
    // messages output, just the second 5990 is left for the log.
    Cpp_DataErrorOutput::ClearKeptReadMessages();  // a read that starts
    message(5990, true);
    message(2095, false);
    EXPECT_EQ(listing.Text(), "\nKLIVEN WARNING NUMBER 5990\nLine 17\n"
                              "\nKLIVEN WARNING NUMBER 2095\nLine 17\n"
                              "\nKLIVEN WARNING NUMBER 5995\nLine 17\n"
                              "\nKLIVEN WARNING NUMBER 5990\nLine 17\n"
                              "\nKLIVEN WARNING NUMBER 2095\nLine 17\n");
    ASSERT_TRUE(Cpp_DataErrorOutput::OpenErrorLog());
    Cpp_DataErrorOutput::Begin(5150, 0);  // under way while the kept ones are logged
    Cpp_DataErrorOutput::LogKeptReadMessages();
    Cpp_DataErrorOutput::Finish();
    Cpp_DataErrorOutput::LogKeptReadMessages();  // each once
    Cpp_DataErrorOutput::CloseErrorLog();
    // The copy in memory has neither the ///ENDLOG lines nor the last line end of a message.
    EXPECT_EQ(ErrorLogMessages(), (std::vector<std::string>{"KLIVEN WARNING NUMBER 5990\nLine 17",
                                                            "KLIVEN ERROR NUMBER 5150"}));
    EXPECT_EQ(
        testsupport::ReadFile("Error.log"),
        "KLIVEN WARNING NUMBER 5990\nLine 17\n///ENDLOG\nKLIVEN ERROR NUMBER 5150\n///ENDLOG\n");
}

TEST_F(MessagesTest, AMessageDoesNotMoveTheEchoWriterToTheLog) {
    Cpp_Errors errors(listing.get());
    SetOutputFile(listing.get());
    ASSERT_TRUE(Cpp_DataErrorOutput::OpenErrorLog());
    Cpp_DataErrorOutput::Begin(1, 0);
    Cpp_DataErrorOutput::Finish();
    // Writing to the log must not leave it as the echo writer's file, or later echo output would
    // land there.
    EXPECT_EQ(GetOutputFile(), listing.get());
}

TEST_F(MessagesTest, PrintStringKeepsTheInputLineEndAndSkipsTheLog) {
    Cpp_PrintString s;
    PrintErrorNumber(s, 4700, 0);
    PrintInputLine(s, "1 2\n");
    for (int i = 0; i < 20; ++i) s.AddString("more");
    s.Print(listing.get(), 1, 0);
    // The input line keeps its line end and gets another, hence the blank line before "more".
    // Searching backwards from position 0 can match only at the very start, so this compares the
    // beginning of the listing and not the repeated lines.
    EXPECT_EQ(
        listing.Text().rfind(
            "\nKLIVEN ERROR NUMBER 4700\nThe following line of input data was entered:\n1 2\n\n"
            "more\n",
            0),
        0u);
}

TEST_F(MessagesTest, UnexpectedErrorThrowsInsteadOfEndingTheProgram) {
    EXPECT_THROW(Cpp_Errors::UnexpectedError("Cpp_PorePressure::ReadInput"),
                 Cpp_Errors::Exc_UnexpectedError);
}

TEST(Kliven4Messages, CollectWithoutLimits) {
    // The collected messages are static too, so the test clears them before and after.
    Cpp_KLIVEN4Messages::Clear();
    Cpp_KLIVEN4Messages::StartMessage(8010, 0);
    Cpp_KLIVEN4Messages::StartMessage(8020, 1);
    Cpp_KLIVEN4Messages::StartMessage(8030, 2);
    // Kind 7 is none of the three and adds nothing to the errors: the 61 entries are the heading
    // of 8010 and the 60 lines.
    Cpp_KLIVEN4Messages::StartMessage(8040, 7);
    for (int i = 0; i < 60; ++i) Cpp_KLIVEN4Messages::AddErrorLine(std::string(200, 'e'));
    EXPECT_EQ(Cpp_KLIVEN4Messages::Errors().size(), 61u);
    EXPECT_EQ(Cpp_KLIVEN4Messages::Warnings().front(), "KLIVEN WARNING NUMBER 8020");
    EXPECT_EQ(Cpp_KLIVEN4Messages::Notices().front(), "KLIVEN NOTICE NUMBER 8030");
    OutputText out;
    Cpp_KLIVEN4Messages::Clear();
    Cpp_KLIVEN4Messages::AddNoticeLine("n");
    Cpp_KLIVEN4Messages::AddErrorLine("e");
    Cpp_KLIVEN4Messages::PrintAll(1, 2, false, out.get());
    // A blank line comes first, then the notice at the margin and the error indented by two.
    EXPECT_EQ(out.Text(), "\nn\n  e\n");
    Cpp_KLIVEN4Messages::Clear();
}

}  // namespace

namespace {

// The log is opened by a relative name, then the working directory changes before anything is
// written. The message must still land in the folder of the opening.
TEST(ErrorLog, StaysInTheFolderWhereItWasOpened) {
    testsupport::TempDir dir;
    auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    std::filesystem::create_directory("elsewhere");
    ASSERT_TRUE(Cpp_DataErrorOutput::OpenErrorLog());
    std::filesystem::current_path(dir.Path() / "elsewhere");
    Cpp_DataErrorOutput::Begin(1200, 0);
    Cpp_DataErrorOutput::Finish();
    Cpp_DataErrorOutput::CloseErrorLog();
    // Restored before the temporary folder is removed; the log is therefore read by its full path.
    std::filesystem::current_path(old);
    EXPECT_EQ(testsupport::ReadFile(dir.Path() / "Error.log"),
              "KLIVEN ERROR NUMBER 1200\n///ENDLOG\n");
    Cpp_DataErrorOutput::ResetForTests();
}

}  // namespace
