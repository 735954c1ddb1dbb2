/*
 * Formats computed point stresses as fixed-width or tab-delimited text and appends them to a log
 * file. The row functions only build strings; the class holds the file and the flag for a pending
 * header. Open has to succeed first, since writing without a file does nothing. Each write brings
 * both a header and a row, but the header goes out only with the first row after Open, so that
 * row's layout decides it.
 */
#include "model/stress_log.h"

#include "core/file_io.h"
#include "core/format_text.h"
#include "core/preferences.h"
#include "platform/services.h"

namespace {

const char kExtension[] = "stresses-kliven";
// Eight blanks and seven marks fill the 15 characters of a number column, so later columns stay
// aligned.
const char kMissing[] = "        ???????";

std::string LogFixed(double value, int width, int decimals) {
    // The width is a minimum: 12.3456 with width 15 and 2 decimals gives ten blanks and 12.35,
    // while a longer number is printed in full and shifts the rest of the row.
    return FormatText("%*.*f", width, ClampDecimals(decimals), value);
}

std::string LogInteger(long value, int width) { return FormatText("%*ld", width, value); }

}  // namespace

std::string EffectiveStressLogHeader(bool tabDelimited) {
    if (tabDelimited)
        return "X\tY\tDepth Below Ground Surface\tTotal Vertical Overburden Pressure\tPore Water "
               "Pressure\tProfile Line Number\tMaterial Number\tEffective Vertical Overburden "
               "Pressure\n";
    return "                                       Depth         Total      |           Pore "
           "Water Pressure            |      Effective\n"
           "                                       Below        Vertical    |                  "
           "Profile                 |       Vertical\n"
           "                                      Ground       Overburden   |                   "
           "Line       Material    |      Overburden\n"
           "      X                 Y             Surface       Pressure    |    Pressure      "
           "Number       Number     |       Pressure\n" +
           std::string(64, ' ') + "|" + std::string(42, ' ') + "|\n";
}

std::string EffectiveStressLogRow(const s_PointStressResult& r, bool tabDelimited,
                                  int coordinateDecimals, int decimals) {
    std::string row = LogFixed(r.x, 15, coordinateDecimals);
    if (tabDelimited) {
        // Each missing value still takes a cell, two for the overburden and three for the pore
        // pressure, so a row has eight cells like the header.
        const std::string missing = "\t???????";
        auto field = [](const std::string& text) { return "\t" + text; };
        row += field(LogFixed(r.y, 15, coordinateDecimals));
        row += r.overburdenOk ? field(LogFixed(r.depth, 15, decimals)) +
                                    field(LogFixed(r.overburden, 15, decimals))
                              : missing + missing;
        row += r.poreOk
                   ? field(LogFixed(r.pore, 15, decimals)) + field(LogInteger(r.lineNumber, 10)) +
                         field(LogInteger(r.materialNumber, 10))
                   : missing + missing + missing;
        row += r.EffectiveOk() ? field(LogFixed(r.Effective(), 15, decimals)) : missing;
        return row + "\n";
    }
    row += LogFixed(r.y, 15, coordinateDecimals);
    row += r.overburdenOk ? LogFixed(r.depth, 15, decimals) + LogFixed(r.overburden, 15, decimals)
                          : std::string(kMissing) + kMissing;
    row += "    |";
    // Widths 12, 10 and 13 plus seven blanks make the 42 characters between the bars of the
    // header; the text for a missing value is equally long.
    row += r.poreOk ? LogFixed(r.pore, 12, decimals) + LogInteger(r.lineNumber, 10) +
                          LogInteger(r.materialNumber, 13) + "       |"
                    : std::string("     ???????       ?????       ?????      |");
    row += r.EffectiveOk() ? LogFixed(r.Effective(), 15, decimals) : std::string(kMissing);
    return row + "\n";
}

std::string OverburdenLogHeader() {
    return "      X                 Y          Overburden Pressure\n";
}

std::string OverburdenLogRow(const s_PointStressResult& r, int coordinateDecimals,
                             int stressDecimals) {
    // The failure text is wider than 15 characters, which shifts nothing because this column is
    // the last.
    return LogFixed(r.x, 15, coordinateDecimals) + LogFixed(r.y, 15, coordinateDecimals) +
           (r.overburdenOk ? LogFixed(r.overburden, 15, stressDecimals)
                           : std::string("  Could not compute")) +
           "\n";
}

Cpp_StressLog::OpenResult Cpp_StressLog::Open() {
    // An earlier log is closed even if the user then cancels, so afterwards no file is open.
    Close();
    std::filesystem::path folder;
    std::string name;
    const std::filesystem::path document = Cpp_FileIO::GetInputFileName();
    if (!document.empty()) {
        folder = document.parent_path();
        // Only the last extension is dropped: dam.v2.txt gives dam.v2.
        name = document.stem().string();
    } else {
        platform::FileDialogRequest request;
        request.title = "Stress Log File";
        request.filter = "Stress logs (*.stresses-kliven)|*.stresses-kliven|All files (*.*)|*.*|";
        request.defaultExtension = kExtension;
        const auto chosen = platform::Services().FileDialogs().GetSaveFileName(request);
        if (!chosen) return Cancelled;
        folder = chosen->parent_path();
        name = chosen->stem().string();
    }
    if (!Cpp_FileIO::OpenNamedOutputFile(folder, name, kExtension, path_, file_)) {
        // Keeps Write and Close from using a file that was not opened.
        file_ = nullptr;
        return Failed;
    }
    headerPending_ = true;
    return Opened;
}

void Cpp_StressLog::Close() {
    if (file_) std::fclose(file_);
    // Clearing the pointer lets the destructor call Close again without closing the file twice.
    file_ = nullptr;
}

void Cpp_StressLog::Write(const std::string& header, const std::string& row) {
    if (!file_) return;
    if (headerPending_) std::fputs(header.c_str(), file_);
    // Later rows get no new header, even when their layout differs from the first.
    headerPending_ = false;
    std::fputs(row.c_str(), file_);
    // Flushed after each row, so the file can be read while the log is still open.
    std::fflush(file_);
}

void Cpp_StressLog::WriteEffectiveStressRow(const s_PointStressResult& result, bool tabDelimited,
                                            int decimals) {
    Write(EffectiveStressLogHeader(tabDelimited),
          EffectiveStressLogRow(result, tabDelimited, Cpp_KlivenSettings::CoordinateDecimals(),
                                decimals));
}

// Here the stress decimals come from the preferences, not from the caller.
void Cpp_StressLog::WriteOverburdenRow(const s_PointStressResult& result) {
    Write(OverburdenLogHeader(), OverburdenLogRow(result, Cpp_KlivenSettings::CoordinateDecimals(),
                                                  Cpp_KlivenSettings::StressDecimals()));
}
