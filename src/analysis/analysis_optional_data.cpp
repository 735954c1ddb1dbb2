// The optional sub-commands of the analysis/computation block.

#include <cctype>

#include "analysis/analysis_block_reader.h"
#include "analysis/analysis_messages.h"
#include "analysis/analysis_optional_fields.h"
#include "analysis/analysis_settings.h"
#include "analysis/number_text.h"
#include "core/data_error_output.h"
#include "core/echo_lines.h"
#include "core/echo_writer.h"

using E = Cpp_AnalysisDataErrors;
using G = e_AnalysisGroup;
using analysis_convert::ToInt;

namespace {

using analysis_reading::Upper;
using analysis_reading::WithoutLineEnd;

int Ad() { return analysis_settings::AngleDecimals(); }

}  // namespace

// Reads the line after a sub-command and insists on at least one number. A failing Number is
// reported as the end of the file, a line without numbers as a missing value, so after true
// rec.values[0] may be used without another check. A caller that needs more values, as ReadLambda
// does with 5, still has to test rec.numValues itself.
bool AnalysisBlockReader::ReadValueLine(const std::string& word, s_InputLineType& rec,
                                        int maxValues) {
    // The comma expression writes the message and then yields false, whatever the message function
    // returned, so an "Error.log" that is not open does not change the result of the reading.
    if (!Number(rec, maxValues)) return E::Error6920EndOfFile(word), false;
    if (rec.numValues == 0) return E::Error6920NoValue(word, rec.text), false;
    return true;
}

// value is assigned only on success. Callers pass an uninitialised variable and must leave when
// this returns false.
bool AnalysisBlockReader::ReadRealLine(const std::string& word, double& value) {
    s_InputLineType rec;
    if (!ReadValueLine(word, rec)) return false;
    value = rec.values[0];
    return true;
}

bool AnalysisBlockReader::ReadIntegerLine(const std::string& word, int& value) {
    s_InputLineType rec;
    if (!ReadValueLine(word, rec)) return false;
    if (!ToInt(rec.values[0], value)) return E::Error6920NotAWholeNumber(word, rec.text), false;
    return true;
}

// Find picks the row of the word, and the row's read function takes its value lines from the same
// file. Each reader must consume exactly its own lines, because the next one is taken as a
// sub-command. An unknown word or a failing reader ends the block; what earlier sub-commands
// stored stays.
bool AnalysisBlockReader::ReadOptionalData() {
    Cpp_Errors errors(echoFile_);
    // The echo functions used by the rows take no file argument, so their target is set once,
    // before the loop.
    SetOutputFileOnly(echo_ ? echoFile_ : nullptr);
    bool first = true;
    while (true) {
        std::string word, line;
        if (!ReadNextLineCopy(file_, word, line)) return E::Error6920EndOfFile(""), false;
        // This comes before the test for the end of the block, so with echo on the blank line is
        // written even when no sub-command follows.
        if (first && echo_) echo::Blank();
        first = false;
        if (word.empty()) return true;
        const s_AnalysisOptionalField* row = AnalysisOptionalFields::Find(word);
        if (!row) return E::Error6920(word, line), false;
        if (!row->read(*this, word, WithoutLineEnd(line))) return false;
        a_.SetGiven(row->group);
    }
}

// The initials of the procedure line choose the number, in either case. The second initial matters
// only after C: "Chen Morgenstern" gives C and M, hence 4, while "Corps" gives 2. Procedures 4 and
// 5 go on to read their side force data from the same file.
bool AnalysisBlockReader::ReadProcedure() {
    std::string line;
    if (!ReadNextLine(file_, line)) return E::Error6910(' ', "<end of file>"), false;
    std::string copy = line, initials;
    KeywordInitials(copy, initials);
    const std::string shown = WithoutLineEnd(line);
    if (initials.empty()) return E::Error6910(' ', shown), false;
    auto& a = a_;
    a.SetGiven(G::Procedure);
    const char first = Upper(initials[0]);
    // A one-word name has no second initial; the blank keeps the test for M from reading past the
    // string.
    const char second = initials.size() > 1 ? Upper(initials[1]) : ' ';
    int procedure = -1;
    switch (first) {
    case 'S': procedure = 0; break;
    case 'B': procedure = 1; break;
    case 'C': procedure = second == 'M' ? 4 : 2; break;
    case 'L': procedure = 3; break;
    case 'M': procedure = 5; break;
    case 'O': procedure = 6; break;
    default: return E::Error6910(initials[0], shown), false;
    }
    // Stored before the inclination or the side force data are read, so a failure there leaves the
    // new procedure number in place.
    a.procedure_ = procedure;
    echo::Line(std::string("Procedure of Analysis: ") + a.ProcedureName(procedure));
    if (procedure == 2) {
        // The inclination stands on the procedure line when written by this program, else on
        // the next line.
        std::string rest = shown;
        SkipLeadingWords(rest, 1);
        std::vector<double> values;
        std::string text;
        // The first word is dropped and one number is looked for in the remainder: "Corps 15"
        // gives 15 and no further line is read. With no number there, the next line has to supply
        // it.
        SplitNumberLine(rest, values, 1, text);
        double degrees = 0.0;
        if (!values.empty()) {
            degrees = values[0];
        } else {
            s_InputLineType rec;
            if (!Number(rec) || rec.numValues == 0) return E::Error6830(), false;
            degrees = rec.values[0];
        }
        a.corpsInclination_ = analysis_text::DegreesToRadians(degrees);
        echo::Value("Specified side force inclination: ", degrees, Ad());
        return true;
    }
    if (procedure == 4) return a.sideForce_.ReadInputChenAndMorgenstern(file_, echoFile_, echo_);
    if (procedure == 5) return a.sideForce_.ReadInputMorgensternAndPrice(file_, echoFile_, echo_);
    return true;
}

// The table's reader does not pass the word on, so the messages name it from isForce. Kind and
// value go to the setter together, because the same number means something else as an absolute
// amount than as a fraction.
bool AnalysisBlockReader::ReadImbalance(bool isForce) {
    s_InputLineType rec;
    if (!Number(rec)) return E::Error6920EndOfFile(isForce ? "FOR" : "MOM"), false;
    if (rec.numValues == 0) return E::Error6920NoValue(isForce ? "FOR" : "MOM", rec.text), false;
    // Only the first letter of the text after the number counts: "0.0001 Decimal fraction" gives
    // option 1, a bare "100" gives option 0.
    const int option = !rec.rest.empty() && Upper(rec.rest[0]) == 'D' ? 1 : 0;
    if (isForce) {
        a_.SetForceImbalance(option, rec.values[0]);
        a_.SetGiven(G::ForceImbalance);
        a_.EchoForceImbalance();
    } else {
        a_.SetMomentImbalance(option, rec.values[0]);
        a_.SetGiven(G::MomentImbalance);
        a_.EchoMomentImbalance();
    }
    return true;
}

// Takes pairs of lines, a name and its two limits, until a blank line. "Relative Some" gives the
// initials R and S, which select the restriction and the echoed wording.
bool AnalysisBlockReader::ReadRestrictions() {
    echo::Blank();
    echo::Line("----- Restrictions of Shear Surface Location -----");
    while (true) {
        std::string line;
        if (!ReadNextLine(file_, line)) return E::Error6430(), false;
        std::string copy = line, initials;
        KeywordInitials(copy, initials);
        const std::string shown = WithoutLineEnd(line);
        if (initials.empty() && IsBlankLine(line)) return a_.SetGiven(G::Restrictions), true;
        // Fewer than two initials are reported without ending the list; the next line is again
        // taken as a name.
        if (initials.size() < 2) {
            E::Error6600(static_cast<int>(initials.size()), shown);
            continue;
        }
        const char kind = Upper(initials[0]);
        const char extent = Upper(initials[1]);
        if ((kind != 'R' && kind != 'A') || (extent != 'E' && extent != 'S'))
            return E::Error6900(initials[0], initials[1], shown), false;
        s_InputLineType rec;
        if (!Number(rec)) return E::Error6280(), false;
        if (rec.numValues < 2) return E::Error6790(rec.numValues, rec.text), false;
        a_.SetRestriction(kind, extent, rec.values[0], rec.values[1]);
        echo::Line(extent == 'E'
                       ? "The search will be constrained to shear surfaces which are"
                       : "The search will be constrained to shear surfaces with at least");
        if (kind == 'R')
            echo::Line(extent == 'E'
                           ? "ENTIRELY within the folowing delta-X's of the circle center: "
                           : "SOME portion within the folowing delta-X's of the circle center: ");
        else
            echo::Line(extent == 'E' ? "ENTIRELY within the following X's: "
                                     : "SOME portion within the following X's: ");
        const bool relative = kind == 'R';
        PrintText((relative ? "Minimum delta X: " : "Minimum X: ") +
                      analysis_text::Fixed(rec.values[0], 1, analysis_settings::LengthDecimals()) +
                      (relative ? ", Maximum delta X: " : ", Maximum X: ") +
                      analysis_text::Fixed(rec.values[1], 1, analysis_settings::LengthDecimals()),
                  true);
    }
}

// A circular search needs 7 values, a noncircular one 5, so circular_ must be settled before this
// sub-command is read.
bool AnalysisBlockReader::ReadRefinement() {
    auto& r = a_.refinement_;
    r.on = true;
    // Cleared first, so a line that fails the checks below leaves zero refinements instead of an
    // earlier count.
    r.refinements = 0;
    a_.SetGiven(G::Refinement);
    const bool circular = a_.circular_;
    const int required = circular ? 7 : 5;
    s_InputLineType rec;
    if (!Number(rec, required)) return E::Error6805(0, required, "<end of file>"), false;
    if (rec.numValues < required) return E::Error6805(rec.numValues, required, rec.text), false;
    int refinements = 0, subdivisions = 0, option = 3;
    if (!ToInt(rec.values[0], refinements) || !ToInt(rec.values[1], subdivisions))
        return E::Error6805(rec.numValues, required, rec.text), false;
    // The sixth value says what the seventh means: 1 a subtended angle, 2 an arc length, 3 a
    // number of slices. The line "2 4 5 1 50 3 30" therefore asks for 30 slices.
    if (circular && (!ToInt(rec.values[5], option) || option < 1 || option > 3))
        return E::BadRefinementOption(rec.text), false;
    r.refinements = refinements;
    r.subdivisionsPerRefinement = subdivisions;
    r.initialShift = rec.values[2];
    r.finalShift = rec.values[3];
    r.maximumToeSteepness = rec.values[4];
    if (circular) {
        r.subdivisionOption = option;
        if (option == 1) r.subtendedAngle = rec.values[6];
        if (option == 2) r.arcLength = rec.values[6];
        if (option == 3 && !ToInt(rec.values[6], r.numberOfSlices))
            return E::BadRefinementOption(rec.text), false;
    }
    echo::Blank();
    echo::Line("******************  START - DATA FOR REFINING INITIAL SEARCH  ******************");
    echo::Line("A search with noncircular slip surfaces will be performed");
    echo::Line("after the initial search is completed:");
    PrintSpaces(3);
    echo::Integer("Number of subsequent refinements of search = ", r.refinements);
    PrintSpaces(3);
    echo::Integer("Number of new subdivisions for each refinement = ", r.subdivisionsPerRefinement);
    PrintSpaces(3);
    echo::Value("Initial distance for shifting points during search refinement = ", r.initialShift,
                analysis_settings::LengthDecimals());
    PrintSpaces(3);
    echo::Value("Final distance for shifting points during search refinement   = ", r.finalShift,
                analysis_settings::LengthDecimals());
    PrintSpaces(3);
    echo::Value("Maximum steepness at toe of slip surface during search refinement = ",
                r.maximumToeSteepness, Ad());
    if (circular && option == 1) {
        echo::Line("Subdivision of circle will be based on subtended angle");
        echo::Value("Subtended angle: ", r.subtendedAngle, Ad(), " degrees");
    } else if (circular && option == 3) {
        echo::Line("Subdivision of circle will be based on specified number of slices");
        echo::Integer("Specified number of slices: ", r.numberOfSlices);
    }
    echo::Line("*******************  END - DATA FOR REFINING INITIAL SEARCH  *****************");
    echo::Blank();
    return true;
}

// The first line is the lower limit and the lines after it, up to a blank one, are x coordinates.
// A first line without a number, such as the "No_lower_limit" of the writer, means that there is
// no limit.
bool AnalysisBlockReader::ReadMaterialPropertyTable() {
    a_.SetGiven(G::PropertyLines);
    s_InputLineType rec;
    if (!Number(rec)) return E::Error6202("<end of file>"), false;
    bool bottomGiven = false;
    double bottom = 0.0;
    if (rec.numValues == 0) {
        echo::Line("No lower limit for material property lines");
    } else if (rec.numValues == 1) {
        bottomGiven = true;
        bottom = rec.values[0];
        echo::Value("Lowest elevation (y) for material property lines: ", bottom,
                    analysis_settings::CoordinateDecimals());
    }
    std::vector<double> xs;
    while (true) {
        s_InputLineType x;
        if (!Number(x)) return E::Error6204("<end of file>"), false;
        if (x.blankLine) break;
        // Text without a number is reported and passed over; only a blank line ends the list.
        if (x.numValues == 0) {
            E::Error6204(x.text);
            continue;
        }
        for (double v : x.values) {
            if (xs.empty())
                echo::Line(
                    "Material properties will be output for vertical lines at the following x coordinates:");
            xs.push_back(v);
            PrintDouble(v, 10, analysis_settings::CoordinateDecimals(), true);
        }
    }
    a_.SetPropertyLines(bottomGiven, bottom, std::move(xs));
    return true;
}

bool AnalysisBlockReader::ReadLambda(const std::string& word) {
    s_InputLineType rec;
    if (!ReadValueLine(word, rec, 5)) return false;
    int option = 0;
    // All five values are required and the option must be a whole number from 0 to 2. The line is
    // refused before anything is stored.
    if (rec.numValues < 5 || !ToInt(rec.values[0], option) || option < 0 || option > 2)
        return E::Error6920(word, rec.text), false;
    a_.SetLambda(option, rec.values[1], rec.values[2], rec.values[3], rec.values[4]);
    a_.SetGiven(G::Lambda);
    a_.EchoLambda();
    return true;
}
