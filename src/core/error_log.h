#pragma once
// What the last "Error.log" received, kept in memory (core/data_error_output.h opens, closes
// and shows the log): opening the log starts a new list of the messages output until it is
// closed, whether or not the file can be written. A file that cannot be created (on opening)
// or written (on closing) is said in a box and remembered, and the data-error display then
// shows the messages from memory with that failure above them.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The messages of the last log, each its lines joined by '\n'.
const std::vector<std::string>& ErrorLogMessages();

// The messages of the last log counted by the kind their number line names ("KLIVEN WARNING
// NUMBER 2810" is a warning); a fatal application error, or a message without a number line,
// counts as an error.
struct s_ErrorLogCounts {
    int errors = 0;
    int warnings = 0;
    int notices = 0;
};
s_ErrorLogCounts CountErrorLogMessages();
// Why the file of the last log could not be written, in the system's words; empty when it was.
const std::string& ErrorLogFailure();
// Why the last log was written to the data folder rather than the current folder, as a sentence
// ("The error log /w/Error.log is a symbolic link that another user made; the log was written to
// /d/Error.log instead."): a symbolic link is followed there only where the user made it. Said on
// the status line and in the debug file as the log is written; empty when it stayed, or could
// not be written.
const std::string& ErrorLogMovedWords();
// The open log's stream; null while it is closed.
std::FILE* ErrorLogStream();

// The messages and the failure of the last log, kept while another file is read and put back
// when that read fails, so that the data-error display shows the log of the problem open again.
struct s_KeptErrorLog {
    std::vector<std::string> messages;
    std::string failure;
    std::filesystem::path file;
};
s_KeptErrorLog KeepErrorLog();
void PutBackErrorLog(s_KeptErrorLog&& kept);
