#pragma once
// Reporting an exception that reached an entry point of the program (reading a file, drawing
// the view, a mouse click, a key, a command). The known failure classes of the model are tried
// in one fixed order and each writes its own line to the echo listing; an int or a text also
// shows the "KLIVEN Exception" box. Anything else is reported by the catch-all: a line in the
// listing, the status line and standard error. Nothing is rethrown.
//
// Reading a file, drawing the view and every handler of the frame use this one table.
//
//     try { ... } catch (...) { ReportEntryPointException("DrawView"); }

#include "registry/data_set_drawing.h"

#include <string>

// Call only inside a catch block. Answers the text that was reported.
std::string ReportEntryPointException(const char* where) noexcept;

// Within a catch: whether the exception handled says that the memory ran out (std::bad_alloc, a
// data set or a vertex or triangle of a list that could not be allocated). Such an entry point
// frees what it made and says so rather than reporting the exception.
bool HandlingOutOfMemory() noexcept;

// Call only inside a catch block: a failure of one drawing layer as the table names it (the
// box text of an int or a text, the row's text of a known class, else the catch-all's text).
// Nothing is written or shown; the drawing reports it (registered by RegisterDrawingLayers).
s_DrawFailure DescribeDrawingFailure() noexcept;
