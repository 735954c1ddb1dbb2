/*
 * Reads the messages of a data check back from its log and builds the text a display shows for
 * them. One report is kept for the whole program: setting a new one replaces it, and a state reset
 * drops it. A lookup takes that report when its log path matches, and the file otherwise.
 */
#include "platform/data_errors.h"

#include "platform/data_error_report.h"
#include "platform/state_reset.h"

#include <fstream>
#include <optional>
#include <utility>

namespace platform {

std::vector<std::string> ReadErrorLogMessages(const std::filesystem::path& logFile) {
    std::vector<std::string> messages;
    std::ifstream in(logFile, std::ios::binary);
    if (!in) return messages;
    std::string line;
    std::string message;
    // Tells an empty first line from no line yet: the lines "" and "a" before an end line give
    // "\na", not "a".
    bool open = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "///ENDLOG") {
            messages.push_back(message);
            message.clear();
            open = false;
            continue;
        }
        if (open) message += '\n';
        message += line;
        open = true;
    }
    if (open && message.find_first_not_of(" \t") != std::string::npos) messages.push_back(message);
    return messages;
}

namespace {

std::optional<DataErrorReport>& LastReport() {
    static std::optional<DataErrorReport> report;
    return report;
}
const StateReset g_dataErrorsReset(ResetPhase::Core, [] { LastReport().reset(); });

}  // namespace

void SetDataErrorReport(DataErrorReport report) { LastReport() = std::move(report); }

// Paths are compared as written, so "./Error.log" does not match "Error.log". The pointer refers
// to the kept report itself and holds good only until the next one is set or a reset.
const DataErrorReport* DataErrorReportFor(const std::filesystem::path& logFile) {
    const auto& report = LastReport();
    return report && report->logFile == logFile ? &*report : nullptr;
}

std::vector<std::string> DataErrorMessagesFor(const std::filesystem::path& logFile) {
    // A matching report without messages still wins, so an old log is not read.
    if (const DataErrorReport* report = DataErrorReportFor(logFile)) return report->messages;
    return ReadErrorLogMessages(logFile);
}

std::string DataErrorText(const std::filesystem::path& logFile) {
    std::string text;
    const DataErrorReport* report = DataErrorReportFor(logFile);
    if (report && !report->logFailure.empty())
        text = "The error log " + logFile.string() + " could not be written (" +
               report->logFailure + "); the messages of this check are shown here only.\n\n";
    const std::vector<std::string> messages = DataErrorMessagesFor(logFile);
    if (messages.empty()) return text + "No data errors.";
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (i) text += "\n\n";
        text += messages[i];
    }
    return text;
}

}  // namespace platform
