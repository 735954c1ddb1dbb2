// Interpolation points from files: GMS/SEEP2D exports ("*.upp"), SEEP/W text exports and the
// generic point file (the kind sections of the INT block), with their echo tables.
//
// GMS/SEEP2D: two lines skipped, then lines of x, y, pressure, material type. SEEP/W: two lines
// skipped, then lines of node number, x, y, pressure. Every point line holds four numbers; the
// points end at a blank line or the end of the file. A generic file: the kind sections, ended by
// a blank line where a kind line is expected or by the end of the file.
//
// Each reading says on the status line how many points it took from which file, and names the
// first line it could not read and why (the reading message, shown as the read's others are). A
// file whose read the system refuses, even part way, brings none of its points.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/file_io.h"
#include "core/format_text.h"
#include "core/input_file_messages.h"
#include "core/input_lines.h"
#include "core/message_boxes.h"
#include "core/number_text.h"
#include "core/output_settings.h"
#include "platform/services.h"
#include "platform/state_reset.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/point_file_memory.h"
#include "porepressure/porepressure_messages.h"

namespace {

struct PointFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using InterpolationSetList = std::vector<std::unique_ptr<Cpp_InterpolationDataSet>>;

// What the data sets held before a point file was read: their number (the read adds its new ones
// after them), and each one's count of points (the read appends its points) and the file its
// points came from (the read names its own). TakeBack leaves them as they were, all that the file
// brought gone.
class s_PointsBeforeRead {
public:
    explicit s_PointsBeforeRead(const InterpolationSetList& sets) {
        held_.reserve(sets.size());
        for (const auto& set : sets) held_.push_back({set->CountPoints(), set->PointFile()});
    }
    void TakeBack(InterpolationSetList& sets) const {
        if (sets.size() > held_.size())
            sets.erase(sets.begin() + static_cast<std::ptrdiff_t>(held_.size()), sets.end());
        for (std::size_t i = 0; i < sets.size(); ++i) {
            Cpp_InterpolationDataSet& set = *sets[i];
            if (set.CountPoints() > held_[i].points) {
                std::vector<Cpp_InterpolationPoint>& points = set.EditablePoints();
                points.erase(points.begin() + held_[i].points, points.end());
            }
            if (set.PointFile() != held_[i].file) set.SetPointFile(held_[i].file);
        }
    }

private:
    struct s_Held {
        int points;
        std::filesystem::path file;
    };
    std::vector<s_Held> held_;
};

const char* const kInputAssigned = "Input    Assigned";
const char* const kPointPointMaterial =
    "Point     Point                                                            Material";

const char* KindColumnHeader(int kind) {
    switch (kind) {
    case 1:
        return "  No.      No.         X          Y      Pore Water Pressure                 Type";
    case 2:
        return "  No.      No.         X          Y      Pore Press. Coeff.                  Type";
    case 3:
        return "  No.      No.         X          Y      Undrained Strength                  Type";
    case 5:
        return "  No.      No.         X          Y      Normalized Strength (c/p)           Type";
    default:
        return "  No.      No.         X          Y      Unit Weight                         Type";
    }
}

void EchoRow(long running, long number, double x, double y, double value, int kind, int material) {
    const s_OutputSettings d = CurrentOutputSettings();
    const int valueDecimals = InterpolationKindDecimals(kind);
    if (d.coordinateDecimals < 0 || valueDecimals < 0) {
        // Not a format of the usual kind: number by number, as the echo writer writes it.
        PrintIndent();
        PrintInteger(running, 4);
        PrintInteger(number, 10);
        PrintDouble(x, 12, d.coordinateDecimals);
        PrintDouble(y, 11, d.coordinateDecimals);
        PrintDouble(value, 12, valueDecimals);
        PrintText(InterpolationKindText(kind).column);
        PrintInteger(material, 6, true);
        return;
    }
    // The row composed whole and written at once (a point file has a row a point).
    static std::string row;
    row.clear();
    AppendIndent(row);
    AppendInteger(row, running, 4);
    AppendInteger(row, number, 10);
    AppendFixed(row, x, 12, d.coordinateDecimals);
    AppendFixed(row, y, 11, d.coordinateDecimals);
    AppendFixed(row, value, 12, valueDecimals);
    row += InterpolationKindText(kind).column;
    AppendInteger(row, material, 6);
    row += '\n';
    PrintText(row);
}

// The number of lines from the file's position to the next blank line (or the end), the file
// left where it was: the points of a kind section, so that its point list is sized once. Zero
// when the file cannot be positioned; a read the system refuses throws Exc_InputFileUnreadable.
long PointLinesAhead(std::FILE* file) {
    const long start = std::ftell(file);
    if (start < 0) return 0;
    long lines = 0;
    bool blank = true;  // the line read so far holds only blanks
    char buffer[1 << 16];
    bool done = false;
    while (!done) {
        const std::size_t n = ReadUninterrupted(file, buffer, sizeof buffer);
        ThrowWhenReadFailed(file);
        if (n == 0) break;
        // The blanks at the start of a line are looked at one by one; once a line holds
        // something else, its end is found by memchr.
        const char* p = buffer;
        const char* const end = buffer + n;
        while (p < end && !done) {
            if (blank) {
                const char c = *p++;
                if (c == '\n')
                    done = true;
                else if (c != ' ' && c != '\t' && c != '\r')
                    blank = false;
                continue;
            }
            const void* lineEnd = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            if (lineEnd == nullptr) break;
            p = static_cast<const char*>(lineEnd) + 1;
            ++lines;
            blank = true;
        }
    }
    std::clearerr(file);
    if (std::fseek(file, start, SEEK_SET) != 0) return 0;
    return lines;
}

// After the blank line that ends a file's points: the number of the first line after it that
// holds more than blanks or a comment (points that were not read), or 0 when none does.
long FirstLineLeft(std::FILE* file) {
    const long start = std::ftell(file);
    std::string line;
    for (long after = 1; ReadPhysicalLine(file, line); ++after)
        if (!IsBlankLine(line) && !IsCommentLine(line))
            return start < 0 ? 0 : LineNumberEndingAt(file, start) + after;
    return 0;
}

// The reason of the reading message just given: its number, then its lines between the frame
// line and the echo of the input line ("(ERROR 4800): Wrong number ...; 3 values ...").
std::string LastMessageReason() {
    const std::vector<std::string>& lines = Cpp_DataErrorOutput::Lines();
    if (lines.size() < 3) return std::string();
    std::string reason;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i] == "The following line of input data was entered:") break;
        reason += (reason.empty() ? "" : "; ") + lines[i];
    }
    const std::string& number = lines[0];
    const std::size_t word = number.rfind(' ');
    return "(ERROR " + (word == std::string::npos ? number : number.substr(word + 1)) +
           "): " + reason;
}

// The reports of the point files read since the last opening or import began, in their order.
std::vector<std::string> g_reports;
void ForgetReports() { g_reports.clear(); }
const platform::StateReset g_reportsReset(platform::ResetPhase::PorePressure, &ForgetReports);

// Adds the report of a point file, and the status line shows every report so far.
void AddReport(const std::string& text) {
    g_reports.push_back(text);
    std::string shown;
    for (const std::string& report : g_reports) shown += (shown.empty() ? "" : "  ") + report;
    platform::Services().StatusLine().SetText(shown);
}

struct DialogKind {
    const char* title;
    const char* filter;
};

DialogKind DialogOf(int kind) {
    switch (kind) {
    case 3:
        return {"Open SEEP2D file for interpolation point data",
                "GMS/SEEP2D Export Files(*.UPP)|*.upp|Text Files(*.TXT)|*.txt|All Files(*.*)|*.*"};
    case 4:
        return {"Open SEEPW file for interpolation point data",
                "Text Files(*.TXT)|*.txt|All Files(*.*)|*.*"};
    default:
        return {"Open file for interpolation point data",
                "Data Files(*.INP)|*.inp|Data Files(*.INT)|*.int|Text Files(*.TXT)|*.txt|All "
                "Files(*.*)|*.*"};
    }
}

}  // namespace

bool Cpp_InterpolationData::OpenExternalFile(const std::string& name, std::string& nameUsed,
                                             std::FILE*& file) {
    std::string n = name;
    while (!n.empty() && (n.back() == '\n' || n.back() == '\r')) n.pop_back();
    nameUsed = n;
    file = nullptr;
    if (n.empty()) return false;
    file = Cpp_FileIO::OpenRegularFile(PointFilePath(n));
    return file != nullptr;
}

std::filesystem::path Cpp_InterpolationData::PointFilePath(const std::string& name) {
    std::string n = name;
    while (!n.empty() && (n.back() == '\n' || n.back() == '\r')) n.pop_back();
    std::filesystem::path path(n);
    if (path.is_relative()) {
        const std::filesystem::path input = Cpp_FileIO::GetInputFileName();
        if (!input.empty()) path = input.parent_path() / path;
    }
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full;
}

std::filesystem::path Cpp_InterpolationData::PointFileFolder() {
    const std::filesystem::path input = Cpp_FileIO::GetInputFileName();
    if (!input.empty()) return input.parent_path();
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

bool Cpp_InterpolationData::CheckNamedPointFiles() const {
    bool ok = true;
    for (const std::string& name : NamedPointFiles()) {
        const std::filesystem::path path = PointFilePath(name);
        if (std::FILE* file = Cpp_FileIO::OpenRegularFile(path)) {
            std::fclose(file);
            continue;
        }
        // The path the system looked for, links and ".." followed.
        std::error_code ec;
        const std::filesystem::path looked = std::filesystem::weakly_canonical(path, ec);
        Cpp_PorePressureMessages::Message4770Check(stage_, (ec ? path : looked).string());
        ok = false;
    }
    return ok;
}

std::string Cpp_InterpolationData::PointFileNameFrom(const std::string& name,
                                                     const std::filesystem::path& from,
                                                     const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    std::string n = name;
    while (!n.empty() && (n.back() == '\n' || n.back() == '\r')) n.pop_back();
    if (n.empty() || fs::path(n).is_absolute()) return name;
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(to, ec);
    if (ec) return name;
    // The same folder: the name stays as it was written.
    if (fs::weakly_canonical(from, ec) == target && !ec) return name;
    // The file's folder as the system finds it (a link or ".." followed), the file itself
    // left as named (a link stays the link).
    const fs::path named = from / n;
    const fs::path folder = fs::weakly_canonical(named.parent_path(), ec);
    if (ec) return name;
    const fs::path file = folder / named.filename();
    const fs::path relative = file.lexically_relative(target);
    return relative.empty() ? file.string() : relative.string();
}

void Cpp_InterpolationData::KeepPointFilesFrom(const std::filesystem::path& from,
                                               const std::filesystem::path& to) {
    for (s_SourceRecord& r : sources_) r.fileName = PointFileNameFrom(r.fileName, from, to);
}

namespace {

const char* KindWords(int kind) {
    switch (kind) {
    case 1: return "pressure";
    case 2: return "r-sub-u";
    case 3: return "strength";
    case 4: return "anisotropic strength";
    case 5: return "c/p";
    default: return "unit weight";
    }
}

bool SamePointFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    return a.lexically_normal() == b.lexically_normal();
}

// "a", "a and b", "a, b and c" (or with "or").
std::string Listed(const std::vector<std::string>& items, const char* last) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? last : ", ") + items[i];
    return text;
}

}  // namespace

std::vector<std::string> Cpp_InterpolationData::FilesHoldingPoints(int kind) const {
    std::vector<std::string> files;
    const s_SourceRecord& record = sources_[RecordOfKind(kind)];
    if (KindFromFile(kind) && !record.fileName.empty()) files.push_back(record.fileName);
    for (const auto& set : sets_) {
        if (set->Kind() != kind || set->PointFile().empty()) continue;
        const auto& points = set->Points();
        if (std::none_of(points.begin(), points.end(),
                         [](const Cpp_InterpolationPoint& p) { return p.IsImported(); }))
            continue;
        std::string name = set->PointFile().string();
        for (const s_SourceRecord& r : sources_)
            if (r.source >= 1 && !r.fileName.empty() &&
                SamePointFile(PointFilePath(r.fileName), set->PointFile())) {
                name = r.fileName;
                break;
            }
        if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
    }
    return files;
}

std::string Cpp_InterpolationData::KeepPointsQuestion(int kind) const {
    const std::vector<std::string> files = FilesHoldingPoints(kind);
    std::vector<std::string> described;
    for (const std::string& name : files) {
        // The record that names the file says what made it; a file read for another kind's
        // record brings every kind it holds, as a generic point file does.
        int source = 1;
        for (const s_SourceRecord& r : sources_)
            if (r.fileName == name && r.source >= 1) {
                source = r.source;
                break;
            }
        static const char* const made[] = {"", "the generic point file ", "the GMS/SEEP2D file ",
                                           "the SEEP/W file "};
        described.push_back(made[source >= 1 && source <= 3 ? source : 1] + name);
    }
    return FormatText("The %s interpolation points of stage %d are taken from ", KindWords(kind),
                      stage_) +
           Listed(described, " and ") +
           (files.size() == 1 ? ": the problem saves the file's name, not the points"
                              : ": the problem saves the files' names, not the points") +
           ", so a change to them would be lost.  Do you want the problem to keep the points it "
           "holds as its own from now on, and no longer take any from " +
           Listed(files, " or ") + "?  No leaves the points as they are.";
}

bool Cpp_InterpolationData::MayEditPoints(int kind) {
    const std::vector<std::string> files = FilesHoldingPoints(kind);
    if (files.empty()) return true;
    if (AskYesNoOnMainWindowEx(KeepPointsCaption(), KeepPointsQuestion(kind), true)) {
        KeepPointsAsOwn(kind);
        return true;
    }
    SayPointsNotChanged(kind);
    return false;
}

void Cpp_InterpolationData::SayPointsNotChanged(int kind) const {
    const std::vector<std::string> files = FilesHoldingPoints(kind);
    const std::string text = FormatText("The %s interpolation points of stage %d were not changed",
                                        KindWords(kind), stage_);
    platform::Services().StatusLine().SetText(
        files.empty() ? text + "." : text + ": they stay with " + Listed(files, " and ") + ".");
}

void Cpp_InterpolationData::KeepPointsAsOwn(int kind) {
    std::vector<std::filesystem::path> paths;
    for (const std::string& name : FilesHoldingPoints(kind)) paths.push_back(PointFilePath(name));
    auto held = [&paths](const std::filesystem::path& file) {
        return !file.empty() && std::any_of(paths.begin(), paths.end(),
                                            [&](const auto& p) { return SamePointFile(p, file); });
    };
    const int own = RecordOfKind(kind);
    for (int record = 0; record < kRecords; ++record) {
        s_SourceRecord& r = sources_[record];
        const bool named = r.source >= 1 && !r.fileName.empty() && held(PointFilePath(r.fileName));
        if (named || (record == own && KindFromFile(kind))) {
            r = s_SourceRecord();
            r.source = 0;
        }
    }
    for (const auto& set : sets_)
        if (set->Kind() == kind || held(set->PointFile()))
            for (Cpp_InterpolationPoint& p : set->EditablePoints()) p.SetImported(false);
}

void Cpp_InterpolationData::KeepPointsOfFilesNoLongerNamed() {
    for (const auto& set : sets_) {
        if (set->PointFile().empty()) continue;
        const bool named = std::any_of(sources_, sources_ + kRecords, [&](const s_SourceRecord& r) {
            return r.source >= 1 && !r.fileName.empty() &&
                   SamePointFile(PointFilePath(r.fileName), set->PointFile());
        });
        if (!named)
            for (Cpp_InterpolationPoint& p : set->EditablePoints()) p.SetImported(false);
    }
}

int Cpp_InterpolationData::CountDecimals(const std::string& line) {
    int best = 0;
    int numbers = 0;
    std::size_t i = 0;
    auto separator = [](char c) {
        return c == ' ' || c == '\t' || c == ',' || c == '\n' || c == '\r';
    };
    while (i < line.size() && numbers < 2) {
        while (i < line.size() && separator(line[i])) ++i;
        if (i >= line.size()) break;
        int decimals = 0;
        bool afterPoint = false;
        for (; i < line.size() && !separator(line[i]); ++i) {
            const char c = line[i];
            if (c == 'E' || c == 'e') {
                while (i < line.size() && !separator(line[i])) ++i;
                break;
            }
            if (c == '.')
                afterPoint = true;
            else if (afterPoint && std::isdigit(static_cast<unsigned char>(c)))
                ++decimals;
        }
        best = std::max(best, decimals);
        ++numbers;
    }
    return best;
}

bool Cpp_InterpolationData::OpenWithQuestion(const std::string& name, int dialogKind,
                                             const std::string& inputLine, WindowHandle parent,
                                             std::string& nameUsed, std::FILE*& file) {
    if (OpenExternalFile(name, nameUsed, file)) return true;
    std::string text = nameUsed.empty()
                           ? std::string("Unable to open separate file with interpolation point "
                                         "data; No filename specified.")
                           : "Unable to open separate file with interpolation point data; Filename "
                             "specified: " +
                                 nameUsed + ".";
    text += "\nDo you want to select the input file now?";
    if (!AskYesNo(parent, "Interpolation Point Input Error", text)) {
        Cpp_PorePressureMessages::Message4720(stage_, inputLine);
        return false;
    }
    const DialogKind dialog = DialogOf(dialogKind);
    platform::FileDialogRequest request;
    request.title = dialog.title;
    request.filter = dialog.filter;
    const std::filesystem::path input = Cpp_FileIO::GetInputFileName();
    if (!input.empty()) request.initialDirectory = input.parent_path();
    const auto chosen = platform::Services().FileDialogs().GetOpenFileName(request);
    if (chosen) {
        file = Cpp_FileIO::OpenRegularFile(*chosen);
        if (file) {
            nameUsed = chosen->string();
            return true;
        }
    }
    Cpp_PorePressureMessages::Message4770(stage_, nameUsed, inputLine);
    return false;
}

void Cpp_InterpolationData::BeginPointFileReports() { g_reports.clear(); }

const std::vector<std::string>& Cpp_InterpolationData::PointFileReports() { return g_reports; }

void Cpp_InterpolationData::ReportPointFile(const std::string& fileName, long points,
                                            std::FILE* file, long badLineEnd, long lineLeft) const {
    std::string text = FormatText("Stage %d: %ld interpolation point%s read from ", stage_, points,
                                  points == 1 ? "" : "s") +
                       fileName;
    if (badLineEnd >= 0)
        text += FormatText("; line %ld could not be read ", LineNumberEndingAt(file, badLineEnd)) +
                LastMessageReason();
    else if (lineLeft > 0)
        text += FormatText("; line %ld and those after it were not read: they follow the blank "
                           "line that ends the points",
                           lineLeft);
    if (text.back() != '.') text += ".";
    AddReport(text);
}

bool Cpp_InterpolationData::PointFileNotRead(const std::string& fileName,
                                             const std::string& reason) const {
    const std::filesystem::path file = PointFilePath(fileName);
    Cpp_InputFileMessages::NotRead1260(file, reason);
    AddReport(FormatText("Stage %d: 0 interpolation points read from ", stage_) + fileName + ".  " +
              FileNotReadText(file, reason));
    return false;
}

bool Cpp_InterpolationData::ReadSeep2dFile(const std::string& name, std::FILE* echo, bool echoFlag,
                                           WindowHandle parent) {
    return ReadSeepageFile(false, name, echo, echoFlag, parent);
}

bool Cpp_InterpolationData::ReadSeepwFile(const std::string& name, std::FILE* echo, bool echoFlag,
                                          WindowHandle parent) {
    return ReadSeepageFile(true, name, echo, echoFlag, parent);
}

bool Cpp_InterpolationData::ReadSeepageFile(bool seepw, const std::string& name, std::FILE* echo,
                                            bool echoFlag, WindowHandle parent) {
    Cpp_Errors errors(echo);
    SetOutputFileOnly(echo);
    std::string used;
    std::FILE* file = nullptr;
    if (!OpenWithQuestion(name, seepw ? 4 : 3, (seepw ? "SEEPW " : "SEEP2D ") + name, parent, used,
                          file))
        return false;
    // Closed on every way out, a failure to allocate a point's too.
    const std::unique_ptr<std::FILE, PointFileCloser> closing(file);
    const std::filesystem::path pointFile = PointFilePath(used);
    long running = 0;
    return NamingPointFile(pointFile, [&] {
        // A file that cannot be read whole brings none of its points.
        const s_PointsBeforeRead before(sets_);
        try {
            return ReadSeepagePoints(seepw, used, file, echoFlag, running);
        } catch (const Exc_InputFileUnreadable& e) {
            before.TakeBack(sets_);
            return PointFileNotRead(used, e.Reason());
        }
    });
}

bool Cpp_InterpolationData::ReadSeepagePoints(bool seepw, const std::string& used, std::FILE* file,
                                              bool echoFlag, long& running) {
    const std::filesystem::path pointFile = PointFilePath(used);
    if (echoFlag) {
        PrintText(seepw ? "The following data were read from a file created by SEEP/W"
                        : "The following data were read from a file created by GMS/SEEP2D",
                  true);
        PrintText("File name: " + used, true);
        PrintNewLine();
        PrintText(kInputAssigned, true);
        PrintText(kPointPointMaterial, true);
        PrintText(KindColumnHeader(1), true);
        PrintNewLine();
    }
    if (!SkipLines(file, 2)) return false;
    long lineLeft = 0;
    Cpp_InterpolationDataSet* receiving = nullptr;
    for (;;) {
        s_InputLineType record;
        record.maxValues = 0;
        if (!ReadNumberLine(file, record)) break;
        // A blank line ends the points; a line of text is no point and no end.
        if (record.numValues == 0 && record.blankLine) {
            lineLeft = FirstLineLeft(file);
            break;
        }
        if (record.numValues != 4) {
            if (seepw)
                Cpp_PorePressureMessages::Message4810(stage_, record.numValues, record.text + "\n");
            else
                Cpp_PorePressureMessages::Message4800(stage_, record.numValues, record.text + "\n");
            ReportPointFile(used, running, file, std::ftell(file), 0);
            return false;
        }
        const auto& v = record.values;
        const double x = seepw ? v[1] : v[0];
        const double y = seepw ? v[2] : v[1];
        const double u = seepw ? v[3] : v[2];
        if (!IsUsableCoordinate(x) || !IsUsableCoordinate(y)) {
            Cpp_PorePressureMessages::Message4700(stage_);
            ReportPointFile(used, running, file, std::ftell(file), 0);
            return false;
        }
        const int material = seepw ? 0 : TruncateToInt(v[3]);
        Cpp_InterpolationDataSet* before = receiving;
        Cpp_InterpolationPoint* p = AddPointToDataSet(1, material, x, y, u, 0.0, 0.0, receiving);
        p->SetNew(true);
        if (receiving != before) receiving->SetPointFile(pointFile);
        ++running;
        if (echoFlag)
            EchoRow(seepw ? static_cast<long>(TruncateToInt(v[0])) : running, p->Number(), x, y, u,
                    1, material);
        std::string coordinates = record.text;
        if (seepw) {
            // The decimals of the coordinates, after the node number.
            std::size_t i = coordinates.find_first_not_of(" \t,");
            i = coordinates.find_first_of(" \t,", i == std::string::npos ? 0 : i);
            coordinates = i == std::string::npos ? std::string() : coordinates.substr(i);
        }
        NoteDecimalsSeen(CountDecimals(coordinates));
    }
    ReportPointFile(used, running, file, -1, lineLeft);
    PrintSummary();
    return true;
}

bool Cpp_InterpolationData::ReadExternalFile(const std::string& name, std::FILE* echo,
                                             bool echoFlag, WindowHandle parent) {
    return ReadGenericFile(name, echo, echoFlag, parent, 0);
}

bool Cpp_InterpolationData::ReadGenericFile(const std::string& name, std::FILE* echo, bool echoFlag,
                                            WindowHandle parent, int onlyKind) {
    Cpp_Errors errors(echo);
    SetOutputFileOnly(echo);
    std::string used;
    std::FILE* file = nullptr;
    if (!OpenWithQuestion(name, 2, "FILE " + name, parent, used, file)) return false;
    // Closed on every way out, a failure to allocate a point's too.
    const std::unique_ptr<std::FILE, PointFileCloser> closing(file);
    if (echoFlag) {
        PrintText("The following data were read from a separate input file.", true);
        PrintText("File name: " + used, true);
        PrintNewLine();
        PrintText(kInputAssigned, true);
        PrintText(kPointPointMaterial, true);
    }
    MarkAllPointsOld();
    const bool ok = ReadNamedFile(file, echoFlag, SectionMode::Import, used, onlyKind);
    if (ok) PrintSummary();
    return ok;
}

bool Cpp_InterpolationData::ReadNamedFile(std::FILE* file, bool echoFlag, SectionMode mode,
                                          const std::string& fileName, int onlyKind) {
    return NamingPointFile(PointFilePath(fileName), [&] {
        const long before = CountAllPoints();
        // A file that cannot be read whole brings none of its points.
        const s_PointsBeforeRead held(sets_);
        long lineEnd = -1;
        try {
            const bool ok =
                ReadKindSections(file, echoFlag, mode, fileName, nullptr, onlyKind, &lineEnd);
            ReportPointFile(fileName, CountAllPoints() - before, file, ok ? -1 : lineEnd,
                            ok ? FirstLineLeft(file) : 0);
            return ok;
        } catch (const Exc_InputFileUnreadable& e) {
            held.TakeBack(sets_);
            return PointFileNotRead(fileName, e.Reason());
        }
    });
}

bool Cpp_InterpolationData::ReadKindSections(std::FILE* file, bool echoFlag, SectionMode mode,
                                             const std::string& fileName,
                                             const std::string* pending, int onlyKind,
                                             long* lineEnd) {
    // A named file ends cleanly at its end; the block in the input file needs its blank lines.
    const bool named = mode != SectionMode::Block;
    // The data sets its points come to remember it.
    const std::filesystem::path pointFile =
        named ? PointFilePath(fileName) : std::filesystem::path();
    auto noteLine = [file, lineEnd] {
        if (lineEnd) *lineEnd = std::ftell(file);
    };
    for (;;) {
        std::string line;
        if (pending) {
            line = *pending;
            pending = nullptr;
        } else if (!ReadNextLine(file, line)) {
            if (named) return true;
            Cpp_PorePressureMessages::Message4710(stage_);
            return false;
        } else {
            noteLine();
        }
        if (IsBlankLine(line)) return true;
        std::string initials, word;
        KeywordInitialsAndFirstWord(line, initials, word);
        if (mode != SectionMode::Import) {
            if (word == "FILE") {
                Cpp_PorePressureMessages::Message4750File(stage_, line);
                return false;
            }
            if (word == "SEEP2D" || word == "SEEPW") {
                Cpp_PorePressureMessages::Message4750Seep2d(stage_, line);
                return false;
            }
        }
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        int kind = 0;
        switch (letter) {
        case 'P': kind = 1; break;
        case 'R': kind = 2; break;
        case 'S': kind = 3; break;
        case 'C': kind = mode == SectionMode::Import ? 0 : 5; break;
        case 'U': kind = mode == SectionMode::Import ? 0 : 6; break;
        default: break;
        }
        if (kind == 0) {
            Cpp_PorePressureMessages::Message4780(stage_, word[0], line);
            return false;
        }
        if (mode != SectionMode::Import) {
            const int current = mode == SectionMode::Block ? 0 : 1;
            s_SourceRecord& record = sources_[RecordOfKind(kind)];
            if (record.source != -1 && record.source != current) {
                Cpp_PorePressureMessages::Message4705(kind, stage_, line);
                return false;
            }
            record.source = current;
            // The file stays with the kinds read from it, so that the computation input can
            // name it again.
            if (mode == SectionMode::FileLine) {
                record.fileName = fileName;
                // Read into the program now, and by the document at its next opening; the
                // import after this opening leaves it alone.
                record.importToPreprocessor = true;
                record.readAtOpen = true;
            }
        }
        // A kind the reading does not want is passed over.
        const bool taken = onlyKind == 0 || kind == onlyKind;
        if (mode == SectionMode::Import && echoFlag && taken) {
            PrintText(KindColumnHeader(kind), true);
            PrintNewLine();
        }
        long running = 0;
        Cpp_InterpolationDataSet* receiving = nullptr;
        const long expected = PointLinesAhead(file);
        bool sized = false;
        s_InputLineType values;
        values.maxValues = 0;
        for (;;) {
            if (!ReadNumberLine(file, values)) {
                if (named) return true;
                Cpp_PorePressureMessages::Message4700(stage_);
                return false;
            }
            noteLine();
            if (values.numValues == 0) {
                if (values.blankLine) break;
                Cpp_PorePressureMessages::Message4740(stage_, values.text + "\n");
                return false;
            }
            const int n = values.numValues;
            const int groups = !taken ? 0 : n == 3 ? 1 : n / 4;
            for (int g = 0; g < groups; ++g) {
                const double* v = &values.values[n == 3 ? 0 : 4 * g];
                // A coordinate whose arithmetic would overflow is refused here.
                if (!IsUsableCoordinate(v[0]) || !IsUsableCoordinate(v[1])) {
                    Cpp_PorePressureMessages::Message4700(stage_);
                    return false;
                }
                const int material = n == 3 ? 0 : TruncateToInt(v[3]);
                Cpp_InterpolationDataSet* before = receiving;
                Cpp_InterpolationPoint* p =
                    AddPointToDataSet(kind, material, v[0], v[1], v[2], 0.0, 0.0, receiving);
                p->SetNew(true);
                if (named && receiving != before) receiving->SetPointFile(pointFile);
                const int number = p->Number();
                // The first set of the section is sized for all of its lines at once (which
                // moves its points: p is not used from here on).
                if (!sized && receiving->CountPoints() == 1)
                    receiving->EditablePoints().reserve(static_cast<std::size_t>(expected));
                sized = true;
                if (!echoFlag) continue;
                if (receiving != before) {
                    PrintNewLine();
                    PrintText(kInputAssigned, true);
                    PrintText(kPointPointMaterial, true);
                    PrintText(KindColumnHeader(kind), true);
                    PrintNewLine();
                }
                EchoRow(++running, number, v[0], v[1], v[2], kind, material);
            }
            if (n != 3 && n % 4 != 0) {
                Cpp_PorePressureMessages::Message4790(stage_, n, 4, values.text + "\n");
                return false;
            }
        }
    }
}
