/*
 * Builds numbered messages line by line and sends each finished one to the listing, to the error
 * log and to the lists kept in memory. A message starts with one of the Begin functions, grows
 * through the Add functions and goes out through Finish, which calls Output. All of it works on
 * one shared MessageState, so one message is under way at a time. OpenErrorLog and CloseErrorLog
 * bracket a check whose messages are collected, and DisplayErrorLog closes the log and hands the
 * collection to the Data Errors window.
 */
#include "core/data_error_output.h"

#include <cstdarg>
#include <optional>
#include <utility>

#include "core/echo_writer.h"
#include "core/error_log.h"
#include "core/file_io.h"
#include "core/format_text.h"
#include "core/safe_output_file.h"
#include "core/status_and_debug.h"
#include "platform/data_error_report.h"
#include "platform/services.h"
#include "platform/state_reset.h"

namespace {

// Mixes data of different lifetimes: the lines and flags of the message under way, which Reset
// clears, and the log, the kept messages and the notices, which last until their own clearing
// functions run.
struct MessageState {
    // The file set by SetErrorFile; the Begin functions copy it to listingFile, which is where
    // Output writes. A change made after Begin therefore takes effect with the next message.
    std::FILE* messageFile = nullptr;
    std::FILE* listingFile = nullptr;
    std::vector<std::string> lines;
    std::string headerLine;
    // Tells whether headerLine belongs to the message under way. Reset clears this flag and leaves
    // the old text in place, so the text must not be used without it.
    bool headerFlag = false;
    // Waits here until a BeginCheck message takes it, so a title whose check raises no message can
    // be discarded unprinted.
    std::optional<std::string> pendingTitle;
    Cpp_SafeOutputFile log;
    // The messages since OpenErrorLog, kept whether or not the file could be written, and why
    // it could not.
    bool logging = false;
    std::vector<std::string> logMessages;
    std::filesystem::path logPath;
    std::string logFailure;
    // Why the log went to the data folder (a symbolic link that another user made stood under
    // its name in the current folder), as a sentence; empty otherwise.
    std::string logMovedWords;
    std::vector<std::string> firstMessage;
    // The message being built ends the read, and the first that did.
    bool endsTheRead = false;
    std::vector<std::string> endingMessage;
    std::vector<std::string> readNotices;
    // The message being built is to be kept for the Data Errors window, and the messages kept.
    bool keepForDataErrors = false;
    std::vector<std::vector<std::string>> keptReadMessages;
};

// A function-local static is built at first use, so it is ready even for code that runs during
// static initialization.
MessageState& Messages() {
    static MessageState state;
    return state;
}

const char* const kLogName = "Error.log";

}  // namespace

Cpp_DataErrorOutput::Cpp_DataErrorOutput() { Messages().messageFile = nullptr; }

void Cpp_DataErrorOutput::SetErrorFile(std::FILE* file) { Messages().messageFile = file; }
std::FILE* Cpp_DataErrorOutput::GetErrorFile() { return Messages().messageFile; }

// Starts an empty message for the given listing file; null means no listing. The pending title,
// the first and ending messages and the log are left alone.
void Cpp_DataErrorOutput::Reset(std::FILE* file) {
    auto& s = Messages();
    s.listingFile = file;
    s.lines.clear();
    s.headerFlag = false;
    s.keepForDataErrors = false;
    s.endsTheRead = false;
}

void Cpp_DataErrorOutput::SetPendingTitle(const std::string& title) {
    Messages().pendingTitle = title;
}

void Cpp_DataErrorOutput::DiscardPendingTitle() { Messages().pendingTitle.reset(); }

// Moves the title to the message's header and empties the pending slot, so that the first message
// of a check shows it and later ones do not. Returns false when there is no title or it is empty.
bool Cpp_DataErrorOutput::OutputPendingTitle() {
    auto& s = Messages();
    if (!s.pendingTitle || s.pendingTitle->empty()) return false;
    s.headerLine = *s.pendingTitle;
    s.headerFlag = true;
    s.pendingTitle.reset();
    return true;
}

// Any kind other than 0, 1 or 2 gives the fatal wording. The number must stay at the end of the
// text, because CountErrorLogMessages cuts it off to get the words to compare: NumberLine(1200, 0)
// gives "KLIVEN ERROR NUMBER 1200".
std::string Cpp_DataErrorOutput::NumberLine(long number, int kind) {
    switch (kind) {
    case 0: return FormatText("KLIVEN ERROR NUMBER %1ld", number);
    case 1: return FormatText("KLIVEN WARNING NUMBER %1ld", number);
    case 2: return FormatText("KLIVEN NOTICE NUMBER %1ld", number);
    default: return FormatText("KLIVEN FATAL APPLICATION ERROR NUMBER %1ld", number);
    }
}

bool Cpp_DataErrorOutput::SetErrorNumber(long number, int kind) {
    Messages().lines.push_back(NumberLine(number, kind));
    return true;
}

void Cpp_DataErrorOutput::AddString(const std::string& text) { Messages().lines.push_back(text); }

// Takes printf-style arguments that the compiler does not check against the format here. Text from
// the user belongs in an argument or in AddString, not in the format, where a percent sign would
// be read as a conversion.
void Cpp_DataErrorOutput::AddLine(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    Messages().lines.push_back(FormatTextV(format, args));
    va_end(args);
}

bool Cpp_DataErrorOutput::AddInputLine(const std::string& line) {
    AddString("The following line of input data was entered:");
    std::string text = line;
    // WriteToFile ends every line itself, so a line end left from reading the input would give an
    // extra blank line.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    AddString(text);
    return true;
}

// Prints the message under way through the echo writer, whose current file it changes; callers
// save and restore that file. A log entry gets neither the header nor the blank lines, and closes
// with the ///ENDLOG mark.
void Cpp_DataErrorOutput::WriteToFile(std::FILE* file, int blankLinesBefore, int blankLinesAfter,
                                      bool isLog) {
    auto& s = Messages();
    SetOutputFile(file);
    if (!isLog) {
        PrintBlankLines(blankLinesBefore);
        if (s.headerFlag) PrintText(s.headerLine);
    }
    for (const auto& line : s.lines) {
        PrintText(line);
        PrintNewLine();
    }
    if (!isLog)
        PrintBlankLines(blankLinesAfter);
    else
        PrintText("///ENDLOG\n");
}

// Sends the finished message to every destination that is active. The lines stay in place
// afterwards, until the next Reset. The result tells whether the log file was open to take the
// message, not whether the message was kept in memory.
bool Cpp_DataErrorOutput::Output(int blankLinesBefore, int blankLinesAfter) {
    auto& s = Messages();
    // Filled while empty, so it holds the earliest message since ClearFirstMessage; the ending
    // message below follows the same rule.
    if (s.firstMessage.empty()) s.firstMessage = s.lines;
    if (s.endsTheRead && s.endingMessage.empty()) s.endingMessage = s.lines;
    // The echo writer's current file is restored afterwards, so a reader that raises a message
    // in the middle of its echo table keeps writing to the listing.
    std::FILE* previous = GetOutputFile();
    if (s.listingFile != nullptr)
        WriteToFile(s.listingFile, blankLinesBefore, blankLinesAfter, false);
    // Collection depends on the logging flag and not on an open file, so the messages survive a
    // log that could not be created. A message logged now is not also kept for later, which would
    // show it twice.
    if (s.logging) {
        std::string message;
        // Joins the lines with line breaks between them: "A" and "B" become "A\nB", with none at
        // the end.
        for (const auto& line : s.lines) message += (message.empty() ? "" : "\n") + line;
        s.logMessages.push_back(message);
    } else if (s.keepForDataErrors) {
        s.keptReadMessages.push_back(s.lines);
    }
    bool toLog = false;
    if (s.log.IsOpen()) {
        WriteToFile(s.log.File(), blankLinesBefore, blankLinesAfter, true);
        toLog = true;
    }
    SetOutputFile(previous);
    return toLog;
}

void Cpp_DataErrorOutput::Begin(long number, int kind) {
    Reset(Messages().messageFile);
    SetErrorNumber(number, kind);
}

void Cpp_DataErrorOutput::BeginReading(long number, int kind, const std::string& frameLine) {
    Begin(number, kind);
    AddString(frameLine);
}

// For messages of a data check, which may carry a title. The title is taken after Reset, since
// Reset would clear the header flag again.
void Cpp_DataErrorOutput::BeginCheck(long number, int kind) {
    Reset(Messages().messageFile);
    OutputPendingTitle();
    SetErrorNumber(number, kind);
}

// Writes one blank line before the message in the listing and none after. The result is true
// whatever Output returns, so callers can return it directly.
bool Cpp_DataErrorOutput::Finish() {
    Output(1, 0);
    return true;
}

bool Cpp_DataErrorOutput::FinishWithInputLine(const std::string& line) {
    AddInputLine(line);
    return Finish();
}

const std::vector<std::string>& Cpp_DataErrorOutput::Lines() { return Messages().lines; }

// Starts a new collection and tries to open its file, first in the current folder. Returns false
// when no file could be opened; messages are still collected then, and logFailure holds the
// reason. sayFailure decides only whether the user is told at once.
bool Cpp_DataErrorOutput::OpenErrorLog(bool sayFailure) {
    auto& s = Messages();
    // A log still open is committed first, while its path and moved words are still those of the
    // old log.
    CloseErrorLog();
    s.logMessages.clear();
    s.logFailure.clear();
    s.logMovedWords.clear();
    s.logging = true;
    std::error_code ec;
    s.logPath = std::filesystem::absolute(kLogName, ec);
    // If the absolute path cannot be formed, the bare name is used and stays relative to the
    // current folder.
    if (ec) s.logPath = kLogName;
    constexpr auto kWork = Cpp_SafeOutputFile::e_Writer::Work;
    constexpr auto kDerived = Cpp_SafeOutputFile::e_Name::Derived;
    const std::filesystem::path document = Cpp_FileIO::GetInputFileName();
    if (s.log.OpenScratch(s.logPath, document, kWork, kDerived)) return true;
    s.logFailure =
        s.log.FailureReason().empty() ? "it could not be created" : s.log.FailureReason();
    // A symbolic link that another user made there is left as it is, with the file it names: the
    // log goes to the data folder, and the Data Errors window reads it there (logPath).
    if (const std::filesystem::path link = s.log.RefusedLink(); !link.empty()) {
        const std::filesystem::path folder = Cpp_FileIO::ProgramDataFolder();
        // The error code is not looked at: if the folder could not be made, the attempt to open
        // the file below fails and is handled there.
        std::filesystem::create_directories(folder, ec);
        const std::filesystem::path moved = folder / kLogName;
        if (!folder.empty() && s.log.OpenScratch(moved, document, kWork, kDerived)) {
            // Said once the log is written (CloseErrorLog).
            s.logMovedWords = "The error log " + platform::AnotherUsersLinkWords(s.logPath, link) +
                              "; the log was written to " + moved.string() + " instead.";
            // Changed after the sentence above is built, because that sentence names the refused
            // path.
            s.logPath = moved;
            s.logFailure.clear();
            return true;
        }
    }
    if (!sayFailure) return false;
    ShowErrorOnMainWindow("File I/O Error",
                          "Unable to open file for error logging.  You may not have permission "
                          "to write to the directory.  Make sure you are running KLIVEN in a "
                          "directory you can write to.");
    return false;
}

// Ends the collection and commits the file. The collected messages remain readable, and a second
// call does nothing more, as the log is no longer open after a commit.
void Cpp_DataErrorOutput::CloseErrorLog() {
    auto& s = Messages();
    // Cleared before the test for an open file, so a collection whose file never opened ends too.
    s.logging = false;
    if (!s.log.IsOpen()) return;
    if (s.log.Commit()) {
        if (!s.logMovedWords.empty()) SayOnStatusLineAndInDebugFile(s.logMovedWords);
        return;
    }
    // The sentence says the log was written to the other folder, which is no longer true once the
    // commit has failed.
    s.logMovedWords.clear();
    s.logFailure = s.log.FailureReason();
    ShowErrorOnMainWindow("File I/O Error", "Unable to write the error log " + s.logPath.string() +
                                                " (" + s.logFailure +
                                                ").  The Data Errors window shows the messages "
                                                "of this check; the file does not hold them.");
}

const std::vector<std::string>& ErrorLogMessages() { return Messages().logMessages; }

// Sorts the collected messages by how they begin. Whatever is neither a warning nor a notice
// counts as an error, fatal messages included.
s_ErrorLogCounts CountErrorLogMessages() {
    const auto startsWith = [](const std::string& message, int kind) {
        const std::string number = Cpp_DataErrorOutput::NumberLine(0, kind);
        // For kind 1 the text "KLIVEN WARNING NUMBER 0" loses its last character, and the rest
        // matches a warning of any number.
        const std::string words = number.substr(0, number.size() - 1);  // without the "0"
        return message.compare(0, words.size(), words) == 0;
    };
    s_ErrorLogCounts counts;
    for (const std::string& message : Messages().logMessages) {
        if (startsWith(message, 1))
            ++counts.warnings;
        else if (startsWith(message, 2))
            ++counts.notices;
        else
            ++counts.errors;
    }
    return counts;
}

const std::string& ErrorLogFailure() { return Messages().logFailure; }

const std::string& ErrorLogMovedWords() { return Messages().logMovedWords; }

std::FILE* ErrorLogStream() { return Messages().log.File(); }

// Copies the messages, the failure text and the path, so that another check can run in between and
// PutBackErrorLog can restore them. The open file and the logging flag are not part of the copy.
s_KeptErrorLog KeepErrorLog() {
    return {Messages().logMessages, Messages().logFailure, Messages().logPath};
}

void PutBackErrorLog(s_KeptErrorLog&& kept) {
    Messages().logMessages = std::move(kept.messages);
    Messages().logFailure = std::move(kept.failure);
    Messages().logPath = std::move(kept.file);
}

bool Cpp_DataErrorOutput::ErrorLogHasLines() {
    // Where the last log was written: in the data folder, where it went there.
    const std::filesystem::path& written = Messages().logPath;
    std::FILE* f = std::fopen(written.empty() ? kLogName : written.c_str(), "r");
    if (f == nullptr) return false;
    // One character is enough to tell: an empty file gives EOF at the first read.
    int c = std::fgetc(f);
    std::fclose(f);
    return c != EOF;
}

bool Cpp_DataErrorOutput::DisplayErrorLog(WindowHandle, bool) {
    // Closing comes first, so that the file is committed and any failure to write it is already in
    // logFailure when the report is filled.
    CloseErrorLog();
    auto& s = Messages();
    platform::DataErrorReport report;
    report.messages = s.logMessages;
    report.logFailure = s.logFailure;
    report.logFile = s.logPath.empty() ? std::filesystem::path(kLogName) : s.logPath;
    // Copied before the report is moved away, since the path is still needed for the window.
    const std::filesystem::path logFile = report.logFile;
    platform::SetDataErrorReport(std::move(report));
    platform::Services().DataErrors().DisplayDataErrors(logFile);
    return true;
}

// Must be called after Begin, whose Reset clears the flag, and before Finish, where Output reads
// it. MarkEndsTheRead has the same place in the sequence.
void Cpp_DataErrorOutput::KeepForDataErrors() { Messages().keepForDataErrors = true; }

// Hands the messages kept during a read to the log that is now collecting. The kept list is
// emptied in either case, so without a collection under way the messages are dropped.
void Cpp_DataErrorOutput::LogKeptReadMessages() {
    auto& s = Messages();
    std::vector<std::vector<std::string>> kept = std::move(s.keptReadMessages);
    s.keptReadMessages.clear();
    if (!s.logging) return;
    // Each as Output gives it to the log, the message under way left as it is.
    std::vector<std::string> building = std::move(s.lines);
    std::FILE* previous = GetOutputFile();
    for (std::vector<std::string>& lines : kept) {
        std::string message;
        for (const auto& line : lines) message += (message.empty() ? "" : "\n") + line;
        s.logMessages.push_back(message);
        s.lines = std::move(lines);
        if (s.log.IsOpen()) WriteToFile(s.log.File(), 1, 0, true);
    }
    s.lines = std::move(building);
    SetOutputFile(previous);
}

void Cpp_DataErrorOutput::ClearKeptReadMessages() { Messages().keptReadMessages.clear(); }

// Clears both, because Output fills them only while they are empty; without this call a new read
// would still report the messages of the last one.
void Cpp_DataErrorOutput::ClearFirstMessage() {
    Messages().firstMessage.clear();
    Messages().endingMessage.clear();
}

const std::vector<std::string>& Cpp_DataErrorOutput::FirstMessage() {
    return Messages().firstMessage;
}

void Cpp_DataErrorOutput::MarkEndsTheRead() { Messages().endsTheRead = true; }

const std::vector<std::string>& Cpp_DataErrorOutput::EndingMessage() {
    return Messages().endingMessage;
}

void Cpp_DataErrorOutput::AddReadNotice(const std::string& text) {
    Messages().readNotices.push_back(text);
}

const std::vector<std::string>& Cpp_DataErrorOutput::ReadNotices() {
    return Messages().readNotices;
}

void Cpp_DataErrorOutput::ClearReadNotices() { Messages().readNotices.clear(); }

// Also registered below as this module's part of the program-wide reset, so it is not confined to
// tests. State added to MessageState needs a line here.
void Cpp_DataErrorOutput::ResetForTests() {
    auto& s = Messages();
    s.firstMessage.clear();
    s.endsTheRead = false;
    s.endingMessage.clear();
    s.readNotices.clear();
    s.keepForDataErrors = false;
    s.keptReadMessages.clear();
    // The log is discarded and not committed, so the reset shows no message about a failed write.
    s.log.Discard();
    s.logging = false;
    s.logMessages.clear();
    s.logPath.clear();
    s.logFailure.clear();
    s.logMovedWords.clear();
    s.messageFile = nullptr;
    s.listingFile = nullptr;
    s.lines.clear();
    s.headerLine.clear();
    s.headerFlag = false;
    s.pendingTitle.reset();
}
const platform::StateReset g_dataErrorOutputReset(platform::ResetPhase::Core,
                                                  &Cpp_DataErrorOutput::ResetForTests);

// Prints its own lines without touching the shared message. The echo writer stays on the given
// file afterwards, so a caller that was writing elsewhere must set its file again.
int Cpp_PrintString::Print(std::FILE* file, int blankLinesBefore, int blankLinesAfter) const {
    SetOutputFile(file);
    PrintBlankLines(blankLinesBefore);
    for (const auto& line : lines_) {
        PrintText(line);
        PrintNewLine();
    }
    PrintBlankLines(blankLinesAfter);
    return 1;
}

bool PrintErrorNumber(Cpp_PrintString& s, long number, int kind) {
    s.AddString(Cpp_DataErrorOutput::NumberLine(number, kind));
    return true;
}

bool PrintInputLine(Cpp_PrintString& s, const std::string& line) {
    s.AddString("The following line of input data was entered:");
    s.AddString(line);
    return true;
}

// Does not return: once the message has been shown it throws, and a caller further up must catch
// the exception for the program to go on.
void Cpp_Errors::UnexpectedError(const std::string& where) {
    ShowErrorMessage("Unexpected Error",
                     "Unexpected error in " + where +
                         " - This error should never occur - Notify Kordel\n"
                         "The operation was stopped; the program and your data are kept.");
    throw Exc_UnexpectedError();
}

// A whole message in one call. For the word "ABC" the lines are "KLIVEN ERROR NUMBER 1200",
// "Unrecognized command word: ABC", the sentence that introduces the input, and the input line
// itself.
bool Cpp_DataErrors::UnrecognizedCommandWord(const std::string& word, const std::string& line) {
    Begin(1200, 0);
    AddLine("Unrecognized command word: %s", word.c_str());
    return FinishWithInputLine(line);
}
