#include "core/status_and_debug.h"

#include "core/file_io.h"
#include "platform/services.h"

#include <cstdio>

void SayOnStatusLineAndInDebugFile(const std::string& sentence) {
    SayOnStatusLineAndInDebugFile({}, sentence);
}

void SayOnStatusLineAndInDebugFile(const std::string& text, const std::string& sentence) {
    std::string status = text;
    if (!status.empty() && !sentence.empty()) status += "  ";
    platform::Services().StatusLine().SetText(status + sentence);
    if (sentence.empty()) return;
    if (std::FILE* debug = Cpp_FileIO::DebugOutputFile()) {
        std::fprintf(debug, "%s\n", sentence.c_str());
        std::fflush(debug);
    }
}
