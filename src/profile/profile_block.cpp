// The "PROfile line data follow -" block: reader (with the "FILE" form), writer, and the data
// check of the profile lines with its echo of revised lines.

#include "core/data_error_output.h"
#include "core/description_text.h"
#include "core/echo_writer.h"
#include "core/exact_numbers.h"
#include "core/file_io.h"
#include "core/format_text.h"
#include "core/input_file_messages.h"
#include "core/input_lines.h"
#include "core/message_boxes.h"
#include "core/output_settings.h"
#include "core/output_table.h"
#include "core/text_formats.h"
#include "platform/file_dialogs.h"
#include "platform/services.h"
#include "profile/profile_line.h"
#include "profile/profile_messages.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

namespace {

// Deleter for the unique_ptr that holds the separate file in ReadInput, so that file is closed on
// each way out, an exception included.
struct ProfileFileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

void EchoLineHeader(const Cpp_ProfileLine& line) {
    PrintBlankLines(1);
    const std::string header = FormatText(
        "----- Profile Line No. %ld - Material Type (Number): %ld -----",
        static_cast<long>(line.GetNumber()), static_cast<long>(line.GetMaterialNumber()));
    PrintRepeatedChar(static_cast<int>(header.size()), '-');
    PrintNewLine();
    PrintText(header, true);
    PrintRepeatedChar(static_cast<int>(header.size()), '-');
    PrintNewLine();
    if (!line.Description().empty()) PrintText("Description: " + line.Description(), true);
}

// Case does not matter, and nothing need separate the word from what follows: "file a.dat" and
// "FILEa.dat" both pass. The text is taken by value, so the trimming leaves the caller's record as
// it was.
bool StartsWithFileWord(std::string text) {
    Cpp_Strings::TrimLeadingBlanks(text);
    if (text.size() < 4) return false;
    for (int i = 0; i < 4; ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != "FILE"[i]) return false;
    // The cast above matters because toupper is undefined for a negative char, which a letter
    // beyond ASCII can be.
    return true;
}

// Reads the points of one line up to its blank terminator, echoing them.
bool ReadPoints(Cpp_ProfileLine& line, std::FILE* in, bool echo) {
    if (echo) {
        EchoLineHeader(line);
        PrintBlankLines(1);
        PrintText("Point        X           Y", true);
        PrintBlankLines(1);
    }
    const int decimals = CurrentOutputSettings().coordinateDecimals;
    int count = 0;
    // Each insert hands back the new tail, so the points keep the order of the file.
    Cpp_PointXY* tail = line.LastPoint();
    for (;;) {
        s_InputLineType record;
        record.maxValues = 0;
        if (!ReadNumberLine(in, record))
            return (Cpp_ProfileMessages::BadPointLine2010(line.GetNumber()), false);
        // A record without numbers ends the points. A blank one is the proper end; other text is
        // reported and fails the read.
        if (record.numValues == 0) {
            if (record.blankLine) return true;
            Cpp_ProfileMessages::BadPointTerminator2110(line.GetNumber(), record.text);
            return false;
        }
        // Values are taken in X, Y pairs, and one record may hold several: "10 5 20 8" gives (10,
        // 5) and (20, 8). With five values the loop stops at k = 4, since 5 < 5 is false, and the
        // fifth is left for the odd-count test below.
        for (int k = 0; k + 1 < record.numValues; k += 2) {
            // A bad pair ends the read, but the pairs before it are already in the line and stay
            // there.
            if (!IsUsableCoordinate(record.values[k]) || !IsUsableCoordinate(record.values[k + 1]))
                return (Cpp_ProfileMessages::BadPointLine2010(line.GetNumber()), false);
            tail = line.InsertPointAfter(tail, record.values[k], record.values[k + 1]);
            if (echo) {
                PrintInteger(++count, 4);
                PrintDouble(record.values[k], 12, decimals);
                PrintDouble(record.values[k + 1], 12, decimals, true);
            }
        }
        // Tested after the loop, so the complete pairs of the record have been inserted and echoed
        // before the message comes.
        if (record.numValues % 2 != 0) {
            Cpp_ProfileMessages::OddNumberOfValues2020(line.GetNumber(), record.text);
            return false;
        }
        // Text behind the numbers gets a message but does not fail the read; the next record is
        // read as usual.
        if (!record.rest.empty()) Cpp_ProfileMessages::IgnoredText2090(record.rest, record.text);
    }
}

// Opens the separate file named on a "FILE name" line, asking the user for one when it cannot
// be opened; path: the file opened. Null after the numbered message when none could be opened.
std::FILE* OpenSeparateFile(void* window, const std::string& input, std::string& name,
                            std::filesystem::path& path) {
    // The leading blanks must go first, because the name is cut at a fixed offset of four, just
    // behind the word that StartsWithFileWord found. "  FILE  soil.dat" becomes "FILE  soil.dat",
    // then "  soil.dat", then "soil.dat".
    std::string text = input;
    Cpp_Strings::TrimLeadingBlanks(text);
    name = text.size() > 4 ? text.substr(4) : std::string();
    Cpp_Strings::TrimLeadingBlanks(name);
    // The record may still carry its line end, and a carriage return left on the name would make
    // it a different file name.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\n' || name.back() == '\r'))
        name.pop_back();
    if (!name.empty())
        if (std::FILE* f = Cpp_FileIO::OpenInInputDirectory(name)) {
            // Built from the input file's folder and the bare file name; ReadInput needs it to
            // name the file if reading it fails later.
            path = Cpp_FileIO::GetInputFileName().parent_path() /
                   std::filesystem::path(name).filename();
            return f;
        }
    // Reached both when no name was given and when the named file did not open; the wording tells
    // the two apart.
    const std::string question =
        (name.empty()
             ? std::string(
                   "Unable to open separate file with profile line data; No filename specified. ")
             : FormatText(
                   "Unable to open separate file with profile line data; Filename specified: %s ",
                   name.c_str())) +
        "Do you want to select the input file now?";
    if (!AskYesNo(window, "Profile Line Input Error", question)) {
        Cpp_ProfileMessages::NoSeparateFile2070(input);
        return nullptr;
    }
    std::filesystem::path chosen;
    std::FILE* f = nullptr;
    if (!Cpp_FileIO::GetDataFileName(window, 1, chosen, f)) {
        Cpp_ProfileMessages::CannotOpenSeparateFile2140(name, input);
        return nullptr;
    }
    // The user's choice replaces the name from the input, so the echo in ReadInput names the file
    // really read.
    name = chosen.string();
    path = chosen;
    return f;
}

}  // namespace

// Replaces the whole list. The block is a sequence of header records, each followed by its points
// and a blank record, and a further blank record where a header could stand ends it. That end is
// the one way to return true. After a failure the lines read so far stay in the list, so the
// caller must heed the result.
bool Cpp_ProfileLineList::ReadInput(void* window, std::FILE* in, std::FILE* echoFile, bool echo) {
    Cpp_Errors errors(echoFile);
    SetOutputFile(echoFile);
    // Without an echo file there is nothing to print to, whatever the caller asked for.
    echo = echo && echoFile;
    if (echo) {
        Cpp_OutputTable table(echoFile);
        Cpp_OutputTable::SetTitleLine(1, "NEW PROFILE LINE DATA");
        Cpp_OutputTable::StartTable(3, 0, '*', true);
    }
    DeleteAllLines();
    // Declared outside the try block so that the handler below can tell which file was being read.
    std::unique_ptr<std::FILE, ProfileFileCloser> separate;
    std::filesystem::path separatePath;
    std::set<int> numbers;
    bool first = true;
    const auto readLines = [&]() -> bool {
        for (;;) {
            // Chosen anew on each pass: once a separate file is open, headers, points and the
            // closing blank record all come from it, and nothing more is read from the main input
            // here.
            std::FILE* source = separate ? separate.get() : in;
            s_InputLineType record;
            // With two values at most, what follows the line number and material number is left in
            // record.rest and becomes the description.
            record.maxValues = 2;
            if (!ReadNumberLine(source, record))
                return (Cpp_ProfileMessages::FirstLineUnreadable2030(), false);
            if (record.numValues == 0) {
                // A blank record in place of a header closes the block, even when no line came
                // before it. The marks set while the lines were read are taken off here, so they
                // remain set after a failed read.
                if (record.blankLine) {
                    for (const auto& line : Lines()) line->SetEnteredInCurrentTable(false);
                    return true;
                }
                // The FILE form is accepted solely as the first record of the block. Clearing
                // first below means that a FILE record inside the separate file is refused too, so
                // such files cannot be nested.
                if (first && StartsWithFileWord(record.text) && !separate) {
                    std::string name;
                    std::FILE* f = OpenSeparateFile(window, record.text, name, separatePath);
                    if (!f) return false;
                    // From here the file belongs to separate, which closes it when ReadInput ends.
                    separate.reset(f);
                    if (echo) {
                        PrintBlankLines(1);
                        PrintText(FormatText("Profile line data read from file: %s", name.c_str()),
                                  true);
                    }
                    first = false;
                    continue;
                }
                if (!first && StartsWithFileWord(record.text))
                    Cpp_ProfileMessages::FileNotOnFirstLine2130(record.text);
                else
                    Cpp_ProfileMessages::BadBlockTerminator2100(record.text);
                return false;
            }
            first = false;
            // Together with the test for no values above, this guarantees that both values used
            // below were read.
            if (record.numValues == 1)
                return (Cpp_ProfileMessages::NotEnoughHeaderValues2040(record.text), false);
            const int number = TruncateToInt(record.values[0]);
            const int material = TruncateToInt(record.values[1]);
            if (!numbers.insert(number).second)
                return (Cpp_ProfileMessages::DuplicateLineNumber2000(number), false);
            Cpp_ProfileLine* line = CreateLine(
                number, material,
                DescriptionFromFile(record.rest, 2095,
                                    "profile line number " + std::to_string(number), record.text));
            line->SetEnteredInCurrentTable(true);
            if (!ReadPoints(*line, source, echo)) return false;
        }
    };
    // An unreadable separate file is reported here under its own path and turned into a plain
    // failure, while an error on the main input passes on to the caller.
    try {
        return readLines();
    } catch (const Exc_InputFileUnreadable& e) {
        // The input file's own is said by its reader.
        if (!separate) throw;
        Cpp_InputFileMessages::NotRead1260(separatePath, e.Reason());
        return false;
    }
}

// Writes the layout that ReadInput reads back. An empty list writes nothing, not even the heading,
// and counts as success.
bool Cpp_ProfileLineList::WriteInputDataFile(std::FILE* out) const {
    if (IsEmpty()) return true;
    std::string format;
    const int decimals = CurrentOutputSettings().coordinateDecimals;
    // Done before the first write, so a failure here leaves the output without a half-written
    // block.
    if (!Cpp_Strings::MakeNumberFormat(1, 20, decimals, format)) return false;
    std::fputs("PROfile line data follow -\n", out);
    // Pointers are sorted, not the list itself, whose order stays as it was: lines held as 3, 1, 2
    // are written as 1, 2, 3.
    std::vector<const Cpp_ProfileLine*> lines;
    for (int i = 0; i < Count(); ++i) lines.push_back(ProfileLineAt(i));
    std::stable_sort(lines.begin(), lines.end(),
                     [](auto* a, auto* b) { return a->GetNumber() < b->GetNumber(); });
    for (const Cpp_ProfileLine* line : lines) {
        // The description goes behind the two numbers on the header record, where the reader picks
        // it up as the rest of the text.
        if (!line->Description().empty())
            std::fprintf(out, "     %1d     %1d %s\n", line->GetNumber(), line->GetMaterialNumber(),
                         line->Description().c_str());
        else
            std::fprintf(out, "     %1d     %1d\n", line->GetNumber(), line->GetMaterialNumber());
        std::string text;
        for (const Cpp_PointXY* p = line->FirstPoint(); p; p = p->Next()) {
            text.assign("          ");
            AppendSeparatedExactFixed(text, p->X(), 20, decimals);
            AppendSeparatedExactFixed(text, p->Y(), 20, decimals);
            text += '\n';
            std::fwrite(text.data(), 1, text.size(), out);
        }
        // This blank record ends the points of one line; the one after the loop ends the block.
        // The reader needs both, so the last line is followed by two.
        std::fputs("\n", out);
    }
    std::fputs("\n", out);
    return true;
}

// Changes nothing: it tells whether each line's material exists and stops at the first that does
// not, with a message if report is set. Without an exists function every material counts as
// absent; an empty list passes.
bool Cpp_ProfileLineList::AssignMaterials(const s_MaterialQuery& materials, bool report,
                                          std::FILE* file) const {
    Cpp_Errors errors(file);
    for (int i = 0; i < Count(); ++i) {
        const Cpp_ProfileLine* line = ProfileLineAt(i);
        if (materials.exists && materials.exists(line->GetMaterialNumber())) continue;
        if (report)
            Cpp_ProfileMessages::NoMaterialProperties2220(line->GetNumber(),
                                                          line->GetMaterialNumber());
        return false;
    }
    return true;
}

// Applies the same test as AssignMaterials but goes through all lines and gives their numbers in
// list order, without messages.
std::vector<int> Cpp_ProfileLineList::LinesWithoutMaterial(const s_MaterialQuery& materials) const {
    std::vector<int> numbers;
    for (int i = 0; i < Count(); ++i)
        if (!materials.exists || !materials.exists(ProfileLineAt(i)->GetMaterialNumber()))
            numbers.push_back(ProfileLineAt(i)->GetNumber());
    return numbers;
}

// Most failures are gathered in ok and the checks go on, so one run can report several problems.
// An empty list or a line with too few points ends it at once. The points may be changed on the
// way, which is why the revised lines are echoed at the end.
bool Cpp_ProfileLineList::CheckData(std::FILE* file, double tolerance, bool skipMaterials,
                                    bool collect, const s_MaterialQuery* materials) {
    Cpp_Errors errors(file);
    SetOutputFile(file);
    DeleteCheckMarks();
    if (IsEmpty()) return (Cpp_ProfileMessages::NoProfileLines2240(), false);
    for (const auto& line : Lines()) {
        line->SetOption(2, false);
        line->SetOption(3, false);
    }
    bool ok = true;
    if (!CheckDuplicatePoints(true, file)) ok = false;
    if (!CheckPointOrder(true, file)) ok = false;
    // Must come before the loop below, which uses FirstPoint() without a null test. Returning here
    // also skips the echo of revised lines.
    if (!CheckEnoughPoints(file)) return false;
    if (!CheckIntersectingSegments(tolerance, false, collect, file)) ok = false;
    if (!CheckCoincidentSegments(tolerance, false, collect, file)) ok = false;
    for (int i = 0; i < Count(); ++i) {
        const Cpp_ProfileLine* line = ProfileLineAt(i);
        const double x = line->FirstPoint()->X();
        // The comparison is exact: X values 10, 10, 10 count as vertical, 10, 10, 10.001 do not. A
        // vertical line gets a message but does not make the check fail.
        bool vertical = true;
        for (const Cpp_PointXY* p = line->FirstPoint(); p; p = p->Next())
            if (p->X() != x) vertical = false;
        if (vertical) Cpp_ProfileMessages::EntirelyVertical2320(line->GetNumber(), x);
    }
    if (!skipMaterials) {
        for (int i = 0; i < Count(); ++i) {
            const Cpp_ProfileLine* line = ProfileLineAt(i);
            const int material = line->GetMaterialNumber();
            // A missing query, or one without an exists function, makes every line's material
            // count as absent. The continue keeps the stage loop from asking about such a
            // material.
            if (!materials || !materials->exists || !materials->exists(material)) {
                Cpp_ProfileMessages::NoMaterialProperties2220(line->GetNumber(), material);
                ok = false;
                continue;
            }
            // Stages count from 1. Without a strengthOption function the option is 0 and nothing
            // is refused. The message comes once per stage concerned, so a material with option 17
            // in stage 1 and 18 in stage 2 is reported twice.
            for (int stage = 1; stage <= materials->stages; ++stage) {
                const int option =
                    materials->strengthOption ? materials->strengthOption(material, stage) : 0;
                if (option == 17 || option == 18) {
                    Cpp_ProfileMessages::InterfaceProperties2290(line->GetNumber(), material);
                    ok = false;
                }
            }
        }
    }
    // Runs even when ok is already false, so the user sees the changed points next to the
    // messages.
    if (file) {
        bool started = false;
        const int decimals = CurrentOutputSettings().coordinateDecimals;
        for (int i = 0; i < Count(); ++i) {
            const Cpp_ProfileLine* line = ProfileLineAt(i);
            const bool deleted = line->DuplicatePointsDeleted();
            const bool reversed = line->PointsReversed();
            if (!deleted && !reversed) continue;
            // The table title waits for the first revised line, so a run that changed nothing
            // prints no empty table.
            if (!started) {
                Cpp_OutputTable table(file);
                Cpp_OutputTable::SetTitleLine(1, "PROFILE LINE DATA - (Revised Data Sets");
                Cpp_OutputTable::SetTitleLine(2, " with Points Reversed and/or Deleted)");
                Cpp_OutputTable::StartTable(17, 0, '*', true);
                started = true;
            }
            EchoLineHeader(*line);
            if (deleted && reversed)
                PrintText(
                    "Duplicate points on the following line have been deleted and points reversed.",
                    true);
            else if (deleted)
                PrintText("Duplicate points on the following line have been deleted.", true);
            else
                PrintText("Points on the following line have been reversed", true);
            PrintBlankLines(1);
            PrintText("Point        X           Y", true);
            PrintBlankLines(1);
            // Numbering starts again at 1 for each line and follows the points as they now stand,
            // so it can differ from the numbers echoed on input.
            int n = 0;
            for (const Cpp_PointXY* p = line->FirstPoint(); p; p = p->Next()) {
                PrintInteger(++n, 3);
                PrintDouble(p->X(), 12, decimals);
                PrintDouble(p->Y(), 12, decimals, true);
            }
        }
    }
    return ok;
}
