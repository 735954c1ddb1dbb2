/*
 * Shows a sentence at once and, with a debug file open, flushes it there so a later crash cannot
 * lose it.
 */
#include "core/status_and_debug.h"

#include "core/file_io.h"
#include "platform/services.h"

#include <cstdio>

void SayOnStatusLineAndInDebugFile(const std::string& sentence) {
    platform::Services().StatusLine().SetText(sentence);
    if (std::FILE* debug = Cpp_FileIO::DebugOutputFile()) {
        std::fprintf(debug, "%s\n", sentence.c_str());
        std::fflush(debug);
    }
}
