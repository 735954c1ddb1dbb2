// The first line and the slip-surface lines of the analysis/computation block.

#include <cctype>

#include "analysis/analysis_block_reader.h"
#include "analysis/analysis_messages.h"
#include "analysis/analysis_settings.h"
#include "analysis/number_text.h"
#include "core/data_error_output.h"
#include "core/echo_lines.h"
#include "core/echo_writer.h"
#include "core/output_table.h"
#include "core/text_exception.h"

using E = Cpp_AnalysisDataErrors;
using analysis_convert::ToInt;

namespace {

using analysis_reading::Upper;
using analysis_reading::WithoutLineEnd;

// The keyword initials of a line (its line end removed), and the line without its line end.
std::string Initials(const std::string& line) {
    // Works on a copy, so the caller still has the line as read for its error messages.
    std::string copy = line, initials;
    KeywordInitials(copy, initials);
    return initials;
}

int Cd() { return analysis_settings::CoordinateDecimals(); }

}  // namespace

// Hands the work to a temporary AnalysisBlockReader that fills this object directly; values read
// before an error therefore stay in it after a false return.
bool Cpp_AnalysisComputationData::ReadInput(bool olderFormat, std::FILE* file, std::FILE* echoFile,
                                            bool echo) {
    return AnalysisBlockReader(*this, olderFormat, file, echoFile, echo).ReadInput();
}

// Reads the block in file order: the first line chooses shape and mode, the reader for that mode
// takes the slip-surface lines, and ReadOptionalData takes the rest. hasData_ is set to true only
// after all of these succeeded.
bool AnalysisBlockReader::ReadInput() {
    Cpp_Errors errors(echoFile_);
    // The echo and Print calls in the readers do not test echo_ themselves; the output file is
    // chosen here once for them, null when no echo is wanted.
    SetOutputFileOnly(echo_ ? echoFile_ : nullptr);
    if (echo_ && echoFile_) {
        Cpp_OutputTable table(echoFile_);
        Cpp_OutputTable::SetTitleLine(1, "NEW ANALYSIS/COMPUTATION DATA");
        Cpp_OutputTable::StartTable(16, 0, '*', true);
        echo::Blank();
    }
    // Done before any line is read, so that ReadOptionalData further down starts from reset
    // defaults and flags and not from those of an earlier block.
    a_.RefreshDefaultImbalances();
    a_.ClearOptionalDataFlags();

    std::string line;
    // The comma form used throughout writes the numbered message first and then returns false.
    if (!ReadNextLine(file_, line)) return E::Error6080(), false;
    std::string upper;
    for (char c : line) upper += Upper(c);
    const size_t start = upper.find_first_not_of(' ');
    // NONE is looked for before the initials are taken, because its N would otherwise select a
    // noncircular surface. Case and leading spaces do not matter and just four letters are
    // compared: for "  None" start is 2 and the line matches.
    if (start != std::string::npos && upper.compare(start, 4, "NONE") == 0) {
        a_.SetCircular(true);
        a_.mode_ = Cpp_AnalysisComputationData::kNone;
    } else {
        const std::string shown = WithoutLineEnd(line);
        const std::string initials = Initials(line);
        if (initials.empty()) return E::Error6490(shown), false;
        const char shape = Upper(initials[0]);
        if (shape != 'C' && shape != 'N') return E::Error6480(initials[0], shown), false;
        const bool circular = shape == 'C';
        if (circular != a_.circular_) a_.SetCircular(circular);
        // Cleared before the rest of the line is judged, so an error in the second or third
        // initial leaves no search mode from an earlier block.
        a_.mode_ = Cpp_AnalysisComputationData::kNone;
        int mode = 0;
        bool search = false;
        // The initials decide the mode: C or N alone is an individual surface (1), CI an
        // interactive circle (5), and CS or NS a search whose third initial is judged below. NI is
        // an error, since the interactive mode exists for circles only.
        if (initials.size() < 2) {
            mode = 1;
        } else {
            const char second = Upper(initials[1]);
            if (second == 'S')
                search = true;
            else if (second == 'I' && circular)
                mode = 5;
            else
                return E::Error6500(initials[1], shown), false;
        }
        if (search) {
            const char third = initials.size() >= 3 ? initials[2] : ' ';
            if (circular) {
                // The older format has one kind of circular search, so its third initial is
                // ignored. In the newer one it is required: CS1 gives mode 3, CS2 gives mode 4,
                // and CS alone ends with the message.
                if (older_ || third == '1')
                    mode = 3;
                else if (third == '2')
                    mode = 4;
                else
                    return E::Error6510(third, shown), false;
            } else {
                // A noncircular search may leave out the third initial in both formats: NS and NS1
                // both give mode 3.
                if (third == ' ' || third == '1')
                    mode = 3;
                else if (third == '2')
                    mode = 4;
                else
                    return E::Error6510(third, shown), false;
            }
        }
        if (mode == 0) return E::Error6840(), false;
        // Must be stored before the readers run: ReadCircleTangentLine passes it on to choose the
        // echo text, and ReadNoncircularSearch tests it after the points.
        a_.mode_ = mode;
        bool ok = false;
        if (circular) {
            switch (mode) {
            case 1: ok = ReadIndividualCircle(); break;
            case 3: ok = ReadSearchType1(); break;
            case 4: ok = ReadSearchType2(); break;
            case 5: ok = ReadInteractiveCircle(); break;
            }
        } else {
            ok = mode == 1 ? ReadIndividualNoncircular() : ReadNoncircularSearch();
        }
        if (!ok) return false;
    }
    // Reached for NONE as well, so a block without a slip surface can still carry optional data.
    if (!ReadOptionalData()) return false;
    a_.hasData_ = true;
    if (echo_) a_.EchoOptionalData(echoFile_);
    return true;
}

// Reads an individual circle as its centre followed by the radius, or by a second line with a rule
// that yields the radius. Numbers "10 20 15" give centre (10, 20) and radius 15 and no further
// line is read; "10 20" alone makes the next line's first initial, P or T, choose the rule.
bool AnalysisBlockReader::ReadIndividualCircle() {
    s_InputLineType rec;
    if (!Number(rec)) return E::Error6180(), false;
    if (rec.numValues < 2) return E::Error6720(rec.numValues, rec.text), false;
    a_.circleCentre_ = {rec.values[0], rec.values[1]};
    // Cleared together with the radius, so nothing kept for an earlier circle outlives its centre.
    // The radius stays 0 when an irregular tangent line follows, because ReadCircleTangentLine
    // computes one just for a horizontal line.
    a_.toolFirst_ = a_.toolSecond_ = {};
    a_.radius_ = 0.0;
    echo::Line("Center coordinates for center of circle -");
    PrintSpaces(45);
    echo::Value("X: ", rec.values[0], Cd());
    PrintSpaces(45);
    echo::Value("Y: ", rec.values[1], Cd());
    if (rec.numValues >= 3) {
        a_.radius_ = rec.values[2];
        a_.radiusOption_ = 0;
        // The tangent line is set to undefined whenever another rule fixes the radius, which keeps
        // it in step with radiusOption_.
        a_.tangent_.ChangeOption(Cpp_TangentLine::kUndefined);
        PrintSpaces(40);
        echo::Value("Radius: ", a_.radius_, analysis_settings::LengthDecimals());
        return true;
    }
    std::string line;
    if (!ReadNextLine(file_, line)) return E::Error6270(), false;
    const std::string initials = Initials(line);
    if (initials.empty()) return E::Error6540(WithoutLineEnd(line)), false;
    const char rule = Upper(initials[0]);
    if (rule == 'P') {
        a_.radiusOption_ = 1;
        a_.tangent_.ChangeOption(Cpp_TangentLine::kUndefined);
        s_InputLineType p;
        if (!Number(p)) return E::Error6250(), false;
        if (p.numValues < 2) return E::Error6700(p.numValues, p.text), false;
        // The radius echoed below is not an input value: radius_ was set to 0 above, so the echo
        // shows what it holds after this call. Keep the call after the centre is stored and before
        // the echo.
        a_.SetThroughPoint(p.values[0], p.values[1]);
        echo::Line("Circle passes through the point at -");
        echo::Blank();
        PrintSpaces(40);
        echo::Value("X: ", p.values[0], Cd());
        PrintSpaces(40);
        echo::Value("Y: ", p.values[1], Cd());
        PrintSpaces(40);
        echo::Value("Radius: ", a_.radius_, analysis_settings::LengthDecimals());
        return true;
    }
    if (rule == 'T') {
        a_.radiusOption_ = 2;
        return ReadCircleTangentLine();
    }
    return E::Error6870(initials[0], WithoutLineEnd(line)), false;
}

// Echoes the tangent line of the trial circle with wording chosen by mode: 1 for an individual
// circle, 3 for the initial mode of a search, and a general text for the others. A horizontal line
// is followed by the radius, so radius_ must be up to date; an irregular one is followed by its
// points.
void AnalysisBlockReader::EchoTangentLine(int mode) {
    const Cpp_TangentLine& t = a_.tangent_;
    if (t.GetOption() == Cpp_TangentLine::kHorizontal) {
        echo::Line(
            mode == 1 ? "The circle is tangent to a horizontal line at -"
            : mode == 3
                ? "For the initial mode of search circles are tangent to horizontal line at -"
                : "All circles are tangent to horizontal line at -");
        PrintSpaces(45);
        echo::Value("Y: ", t.GetElevation(), Cd());
        PrintSpaces(45);
        echo::Value("Radius: ", a_.radius_, analysis_settings::LengthDecimals());
        return;
    }
    echo::Line(mode == 1 ? "The circle is tangent to the following line:"
               : mode == 3
                   ? "For the initial mode of search circles are tangent to the following line:"
                   : "All circles are tangent to the following line:");
    PrintSpaces(46);
    // X and Y stand ten columns apart, the width of the numbers printed under them.
    echo::Line("X         Y");
    for (const auto& p : t.Points()) {
        PrintSpaces(39);
        PrintDouble(p.x, 10, Cd());
        PrintDouble(p.y, 10, Cd(), true);
    }
}

// The count of numbers on the first line decides the kind: one is the elevation of a horizontal
// line, more are X, Y pairs of an irregular one. Also used for the radius definitions of the
// fixed-grid search, so it echoes nothing and leaves that to its callers.
bool AnalysisBlockReader::ReadTangentLine(Cpp_TangentLine& t) {
    s_InputLineType rec;
    if (!Number(rec)) return E::Error6290(), false;
    if (rec.numValues == 0) return E::Error6800(rec.text), false;
    if (rec.numValues == 1) {
        t.ChangeOption(Cpp_TangentLine::kHorizontal);
        t.SetElevation(rec.values[0]);
        return true;
    }
    t.ChangeOption(Cpp_TangentLine::kIrregular);
    // Pairs may spread over several lines until one without numbers: "0 5 10 4", then "20 6", then
    // a blank line give the points (0, 5), (10, 4) and (20, 6). A pair may not be split between
    // lines, and the end of the file before the closing line is an error. A horizontal line has no
    // closing line.
    while (true) {
        if (rec.numValues % 2 != 0) return E::Error6960(rec.numValues, rec.text), false;
        for (int i = 0; i + 1 < rec.numValues; i += 2) t.AddPoint(rec.values[i], rec.values[i + 1]);
        if (!Number(rec)) return E::Error6290(), false;
        if (rec.numValues == 0) return true;
    }
}

// Shared by the individual circle and the search from a starting centre. Both store the centre
// first, since the radius for a horizontal line is taken from InitialCenter, and the radius must
// be set before the echo prints it.
bool AnalysisBlockReader::ReadCircleTangentLine() {
    if (!ReadTangentLine(a_.tangent_)) return false;
    if (a_.tangent_.GetOption() == Cpp_TangentLine::kHorizontal)
        a_.radius_ = a_.tangent_.GetRadius(a_.InitialCenter());
    EchoTangentLine(a_.mode_);
    return true;
}

// Reads the starting centre, the required accuracy and the lowest Y of the slip surface, then
// optionally the lowest centre and a word. Numbers "100 200 1 50" give centre (100, 200), accuracy
// 1 and lowest Y 50 with no limit for the centre. The next line names the rule for the initial
// radius.
bool AnalysisBlockReader::ReadSearchType1() {
    s_InputLineType rec;
    if (!Number(rec, 5)) return E::Error6150(), false;
    if (rec.numValues < 4) return E::Error6620(rec.numValues, rec.text), false;
    a_.startCentre_ = {rec.values[0], rec.values[1]};
    a_.requiredAccuracy_ = rec.values[2];
    a_.lowestSlipSurface_ = rec.values[3];
    if (rec.numValues >= 5) {
        a_.lowestCentreGiven_ = true;
        a_.lowestCentre_ = rec.values[4];
    } else {
        // Just the flag is reset; lowestCentre_ keeps its former number, so test the flag before
        // using the value.
        a_.lowestCentreGiven_ = false;
    }
    // Only the first letter of the text after the numbers counts, in either case; without such
    // text inverted circles stay allowed.
    a_.noInverted_ = !rec.rest.empty() && Upper(rec.rest[0]) == 'N';
    echo::Line("Starting Center Coordinate for Search at -");
    PrintSpaces(45);
    echo::Value("X: ", a_.startCentre_.x, Cd());
    PrintSpaces(45);
    echo::Value("Y: ", a_.startCentre_.y, Cd());
    echo::Blank();
    echo::Line("Required accuracy for critical center");
    echo::Value("(= minimum spacing between grid points): ", a_.requiredAccuracy_,
                analysis_settings::LengthDecimals());
    if (a_.lowestCentreGiven_) {
        echo::Blank();
        echo::Value("No center allowed to pass below: ", a_.lowestCentre_, Cd());
    }
    echo::Blank();
    echo::Value("Critical slip surface not allowed to pass below Y: ", a_.lowestSlipSurface_, Cd());
    if (a_.noInverted_) {
        echo::Blank();
        echo::Line("Inverted circles are NOT allowed - inverted circles will not be analyzed.");
    }
    std::string line;
    if (!ReadNextLine(file_, line)) return E::Error6270(), false;
    const std::string initials = Initials(line);
    if (initials.empty()) return E::Error6560(WithoutLineEnd(line)), false;
    const char rule = Upper(initials[0]);
    // Checked here so that a wrong letter in the input gets a numbered message;
    // ReadInputRadiusDefinition throws for it.
    if (rule != 'P' && rule != 'T' && rule != 'R')
        return E::Error6890(initials[0], WithoutLineEnd(line)), false;
    return ReadInputRadiusDefinition(rule);
}

// Expects P, T or R in upper case and reads the values belonging to it from the lines that follow.
// Each branch sets radiusOption_ (1, 2 or 0), and P and R also drop the tangent line.
bool AnalysisBlockReader::ReadInputRadiusDefinition(char letter) {
    if (letter == 'P') {
        a_.radiusOption_ = 1;
        a_.tangent_.ChangeOption(Cpp_TangentLine::kUndefined);
        s_InputLineType p;
        if (!Number(p)) return E::Error6250(), false;
        if (p.numValues < 2) return E::Error6700(p.numValues, p.text), false;
        a_.SetThroughPoint(p.values[0], p.values[1]);
        echo::Blank();
        echo::Line("For the initial mode of search circles pass through the fixed");
        PrintText("point at - X: " + analysis_text::Fixed(p.values[0], 1, Cd()) +
                      ", Y: " + analysis_text::Fixed(p.values[1], 1, Cd()),
                  true);
        return true;
    }
    if (letter == 'T') {
        a_.radiusOption_ = 2;
        return ReadCircleTangentLine();
    }
    if (letter == 'R') {
        a_.radiusOption_ = 0;
        a_.tangent_.ChangeOption(Cpp_TangentLine::kUndefined);
        s_InputLineType r;
        if (!Number(r)) return E::Error6260(), false;
        if (r.numValues == 0) return E::Error6780(r.text), false;
        a_.radius_ = r.values[0];
        echo::Line("For the initial mode of search all circles have the same (constant) radius -");
        PrintSpaces(45);
        echo::Value("Radius: ", a_.radius_, analysis_settings::LengthDecimals());
        return true;
    }
    // The caller has already turned down other letters, so arriving here is a programming error
    // and not an input error.
    throw Cpp_TextException(
        "Cpp_AnalysisComputationData::ReadInputRadiusDefinition - Invalid option character");
}

// The grid reads its own lines first, and the radius control follows directly after them in the
// file.
bool AnalysisBlockReader::ReadSearchType2() {
    echo::Blank();
    echo::Line("Search will be conducted using a fixed grid.");
    if (!a_.grid_.ReadInput(file_, echoFile_, echo_)) return false;
    // The output file is chosen again after the grid's reader, so that the echo that follows does
    // not depend on what that reader left selected.
    SetOutputFileOnly(echo_ ? echoFile_ : nullptr);
    return ReadCriticalRadiusControl();
}

// Differs from the fixed-grid search in reading no grid lines: the radius control is the next
// thing in the file.
bool AnalysisBlockReader::ReadInteractiveCircle() {
    echo::Blank();
    echo::Line("Search will be conducted using a fixed grid.");
    return ReadCriticalRadiusControl();
}

// Reads the number of subdivisions and the smallest radius increment, then the definitions that
// bound the radii, each as a letter line followed by its values. A line without initials ends the
// list.
bool AnalysisBlockReader::ReadCriticalRadiusControl() {
    s_InputLineType rec;
    if (!Number(rec)) return E::Error6420(), false;
    if (rec.numValues < 2) return E::Error6590(rec.numValues, rec.text), false;
    int subdivisions = 0;
    // A first value that cannot be turned into an int is reported with the same message as a
    // missing value.
    if (!ToInt(rec.values[0], subdivisions)) return E::Error6590(rec.numValues, rec.text), false;
    // Everything is collected in a local list and stored at the end, so an error halfway leaves
    // the previous definitions in place. The sort setting does not appear in these lines and is
    // carried over from the old list.
    Cpp_RadiusDefinitionList list;
    list.SetSortRadii(a_.radiusDefinitions_.GetSortRadii());
    list.SetIncrementControl(subdivisions, rec.values[1]);
    echo::Blank();
    echo::Line("----- Control Parameters for Finding \"Critical\" Radius -----");
    echo::Line("Initial number of subdivisions between maximum and minimum");
    echo::Integer("radius for finding a critical radius/radii: ", subdivisions);
    echo::Blank();
    PrintDoubleAutoDecimals(rec.values[1],
                            "Minimum radius increment for terminating subdivision of radii: ", "",
                            1, analysis_settings::LengthDecimals(), 10);
    PrintNewLine();
    echo::Blank();
    echo::Line("The following criteria will be used for determining");
    echo::Line("the maximum and minimum radii:");
    while (true) {
        std::string line;
        if (!ReadNextLine(file_, line)) return E::Error6420(), false;
        const std::string initials = Initials(line);
        if (initials.empty()) break;
        const char letter = Upper(initials[0]);
        if (letter == 'P') {
            s_InputLineType p;
            if (!Number(p)) return E::Error6380(), false;
            if (p.numValues < 2) return E::Error6400(p.numValues, p.text), false;
            list.AddFixedPoint(p.values[0], p.values[1]);
            PrintSpaces(5);
            PrintText(
                "Point circles pass through - X: " + analysis_text::Fixed(p.values[0], 1, Cd()) +
                    "     Y: " + analysis_text::Fixed(p.values[1], 1, Cd()),
                true);
        } else if (letter == 'T') {
            Cpp_RadiusDefinition* d = list.AddTangentLine();
            // Reads straight into the definition just added to the local list. After an error the
            // list is dropped together with the half-read line. The pointer is used up before the
            // next definition is added.
            if (!ReadTangentLine(*d->GetTangentLine())) return false;
            const Cpp_TangentLine& t = *d->GetTangentLine();
            PrintSpaces(5);
            if (t.GetOption() == Cpp_TangentLine::kHorizontal) {
                echo::Value("Tangent Line  - Y: ", t.GetElevation(), Cd());
            } else {
                echo::Line("Tangent Line  -        X           Y");
                for (const auto& pt : t.Points()) {
                    PrintSpaces(20);
                    PrintDouble(pt.x, 12, Cd());
                    PrintDouble(pt.y, 12, Cd(), true);
                }
            }
        } else if (letter == 'R') {
            s_InputLineType r;
            if (!Number(r)) return E::Error6390(), false;
            if (r.numValues == 0) return E::Error6410(r.numValues, r.text), false;
            list.AddGivenRadius(r.values[0]);
            PrintSpaces(5);
            echo::Value("Radius of circles: ", r.values[0], analysis_settings::LengthDecimals());
        } else {
            return E::Error6370(initials[0], WithoutLineEnd(line)), false;
        }
    }
    // The list is moved, so it must not be used after this line.
    a_.SetRadiusDefinitionList(std::move(list));
    return true;
}

// Replaces all points with those read. A line may hold several X, Y pairs: "0 10 5 6" adds (0, 10)
// and (5, 6). Unlike in ReadTangentLine, just a blank line ends the points; a line of text without
// numbers is an error.
bool AnalysisBlockReader::ReadIndividualNoncircular() {
    Cpp_NoncircularShearSurface& s = a_.noncircular_;
    s.DeleteAllPoints();
    Cpp_NoncircularShearSurface::PrintIndividualSurface(echo_ ? echoFile_ : nullptr);
    while (true) {
        s_InputLineType rec;
        if (!Number(rec)) return E::Error6200(), false;
        if (rec.blankLine) return true;
        if (rec.numValues == 0) return E::Error6340(rec.text), false;
        if (rec.numValues % 2 != 0) return E::Error6950(rec.numValues, rec.text), false;
        for (int i = 0; i + 1 < rec.numValues; i += 2) {
            // The angle 0 and the two true flags are the values that ReadNoncircularSearch gives a
            // point with no third entry. The point is echoed at once because its number is
            // assigned when it is added.
            const auto& p = s.AddPoint(rec.values[i], rec.values[i + 1], 0.0, true, true);
            Cpp_NoncircularShearSurface::PrintIndividualPoint(p.Number(), p.X(), p.Y(),
                                                              echo_ ? echoFile_ : nullptr);
        }
    }
}

// Reads one point per line: X, Y and then nothing, a shift angle or a word starting with FIX. A
// blank line ends the points, and the shift distances follow them.
bool AnalysisBlockReader::ReadNoncircularSearch() {
    Cpp_NoncircularShearSurface& s = a_.noncircular_;
    s.DeleteAllPoints();
    Cpp_NoncircularShearSurface::PrintShiftPoints(echo_ ? echoFile_ : nullptr);
    while (true) {
        s_InputLineType rec;
        if (!Number(rec, 3)) return E::Error6190(), false;
        if (rec.blankLine) break;
        if (rec.numValues == 0) return E::Error6580(rec.text), false;
        if (rec.numValues == 1) return E::Error6740(rec.numValues, rec.text), false;
        // The number the point will have if accepted, needed for messages about a line that is
        // refused: after two good points the message names point 3.
        const long number = s.NumberOfPoints() + 1;
        std::string word = rec.rest;
        for (char& c : word) c = Upper(c);
        // "10 5" keeps both flags true, "10 5 45" gives the angle 45 and clears computed, and "10
        // 5 Fixed" clears moveable and leaves the angle 0. An angle together with a word is
        // refused.
        bool moveable = true, computed = true;
        double angle = 0.0;
        if (rec.numValues == 3) {
            if (!rec.rest.empty()) return E::Error6330(number, rec.text), false;
            computed = false;
            angle = rec.values[2];
        } else if (!rec.rest.empty()) {
            // Three letters of the upper-case word are compared, so "fix" and "Fixed" are accepted
            // while "FI" or any other word is an error.
            if (word.compare(0, 3, "FIX") != 0) return E::Error6330(number, rec.text), false;
            moveable = false;
        }
        const auto& p = s.AddPoint(rec.values[0], rec.values[1], angle, moveable, computed);
        Cpp_NoncircularShearSurface::PrintShiftPoint(p.Number(), p.X(), p.Y(), angle, moveable,
                                                     computed, echo_ ? echoFile_ : nullptr);
    }
    if (a_.mode_ == Cpp_AnalysisComputationData::kSearchType1)
        return ReadNoncircularShiftParameters();
    // No layout follows the points of the other noncircular searches.
    return E::Error6840(), false;
}

// Reads the shift distances and the steepness limit, whose places depend on the format. The
// numbers "5 50" mean initial 5, final 0.5 and steepness 50 in the older format, but initial 5,
// final 50 and the default steepness in the newer one.
bool AnalysisBlockReader::ReadNoncircularShiftParameters() {
    s_InputLineType rec;
    if (!Number(rec, 5)) return E::Error6210(), false;
    auto& r = a_.refinement_;
    if (older_) {
        if (rec.numValues < 1) return E::Error6750(rec.numValues, rec.text), false;
        a_.initialShift_ = rec.values[0];
        // The older format has no final distance, so a tenth of the initial one is taken: 5 gives
        // 0.5.
        a_.finalShift_ = rec.values[0] / 10.0;
        if (rec.numValues >= 2)
            a_.SetMaximumSteepness(rec.values[1]);
        else
            a_.SetDefaultMaximumSteepness();
    } else {
        if (rec.numValues < 2) return E::Error6750(rec.numValues, rec.text), false;
        a_.initialShift_ = rec.values[0];
        a_.finalShift_ = rec.values[1];
        if (rec.numValues >= 3)
            a_.SetMaximumSteepness(rec.values[2]);
        else
            a_.SetDefaultMaximumSteepness();
    }
    // These two are not on the line just read, so they are set to fixed starting values on every
    // read; ReadOptionalData runs after this point.
    r.refinements = 0;
    r.subdivisionsPerRefinement = 1;
    echo::Blank();
    echo::Value("Initial distance for shifting points on noncircular slip surface = ",
                a_.initialShift_, analysis_settings::LengthDecimals());
    echo::Value("Final distance for shifting points on noncircular slip surface   = ",
                a_.finalShift_, analysis_settings::LengthDecimals());
    // Printed from the stored value, so a default steepness appears in the echo just like one that
    // was read.
    echo::Value("Maximum steepness permitted for toe of noncircular slip surface  = ",
                a_.maximumSteepnessDegrees_, analysis_settings::AngleDecimals());
    return true;
}
