#pragma once
// What the last "Error.log" received, kept in memory (core/data_error_output.h opens, closes
// and shows the log): opening the log starts a new list of the messages output until it is
// closed, whether or not the file can be written. A file that cannot be created (on opening)
// or written (on closing) is said in a box and remembered, and the data-error display then
// shows the messages from memory with that failure above them.

#include <cstdio>
#include <string>
#include <vector>

// The messages of the last log, each its lines joined by '\n'.
const std::vector<std::string>& ErrorLogMessages();
// Why the file of the last log could not be written, in the system's words; empty when it was.
const std::string& ErrorLogFailure();
// The open log's stream; null while it is closed.
std::FILE* ErrorLogStream();
