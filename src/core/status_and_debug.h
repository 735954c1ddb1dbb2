#pragma once
// A sentence that the user reads on the status line now and finds in the debug file later: what
// the program did other than it does as a rule, and where its file went instead (a listing or a
// log not written through a symbolic link that another user made beside the document).
//
//     SayOnStatusLineAndInDebugFile("The error log /w/Error.log is a symbolic link that another "
//                                   "user made; the log was written to /d/Error.log instead.");

#include <string>

// Sets the status line to the sentence and adds it as a line to the debug file, where that is
// open.
void SayOnStatusLineAndInDebugFile(const std::string& sentence);
