#pragma once
// The messages of the last data check as the check made them, handed to the data-error display
// with the log they were meant for. The display shows them rather than what the log file holds,
// so it is right even when "Error.log" could not be written (a read-only folder that keeps an
// old log, a full disk); it then says so above them.
//
//     platform::SetDataErrorReport({messages, "/data/Error.log", "No space left on device"});
//     Services().DataErrors().DisplayDataErrors("/data/Error.log");

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Each message is its lines joined by '\n'; logFailure says why the log could not be written
// (in the system's words), empty when it was.
struct DataErrorReport {
    std::vector<std::string> messages;
    std::filesystem::path logFile;
    std::string logFailure;
};

void SetDataErrorReport(DataErrorReport report);
// The report made for that log, if any.
const DataErrorReport* DataErrorReportFor(const std::filesystem::path& logFile);
// The messages a display shows for that log: the report's, else those the file holds.
std::vector<std::string> DataErrorMessagesFor(const std::filesystem::path& logFile);
// The text the display shows for that log: the failure of the log first, when there is one,
// then the messages with a blank line between two, or "No data errors." without any.
std::string DataErrorText(const std::filesystem::path& logFile);

}  // namespace platform
