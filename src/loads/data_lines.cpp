/*
 * Turns raw input records into number lines or text lines for the load readers, and frames headers
 * for the echo.
 */
#include "loads/data_lines.h"

#include <climits>
#include <cmath>
#include <initializer_list>

#include "core/input_lines.h"

namespace loads {

int s_DataLine::Int(int i) const {
    // at() throws for an index outside the values, negative ones included. 2.9 gives 2 and -2.9
    // gives -2. The clamping comes before the cast, because casting a double outside the int range
    // is undefined.
    const double v = std::trunc(values.at(static_cast<size_t>(i)));
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

std::string FramedHeader(const std::string& header) {
    const std::string rule(header.size(), '-');
    std::string framed = "\n";
    for (const std::string* line : {&rule, &header, &rule}) {
        framed += *line;
        framed += '\n';
    }
    framed += '\n';
    return framed;
}

bool ReadDataLine(std::FILE* file, s_DataLine& line) {
    s_InputLineType record;
    record.maxValues = 0;
    const bool read = ReadNumberLine(file, record);
    line.endOfFile = !read;
    // End of file is not a blank line, so callers can tell the two apart.
    line.blank = read && record.blankLine;
    line.values = std::move(record.values);
    line.text = std::move(record.text);
    line.rest = std::move(record.rest);
    return read;
}

bool ReadTextLine(std::FILE* file, std::string& line) {
    if (!ReadNextLine(file, line)) return false;
    // The last line of a file may have no line end, so it is removed only when present.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return true;
}

}  // namespace loads
