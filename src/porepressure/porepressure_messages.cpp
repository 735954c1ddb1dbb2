/*
 * Turns a condition that the caller has already found into numbered, fixed wording; apart from
 * choosing between wordings, nothing here tests the data. Reading and check messages open the
 * shared buffer of Out, add their lines and close it with Finish or FinishWithInputLine, so one
 * message must be closed before the next is begun. Interpolation reading messages and duplicate
 * points go through the local InterpolationMessage, which hides which of two buffers is filled.
 * Messages raised during computations are added to Cpp_KLIVEN4Messages and are not closed here.
 */
#include "porepressure/porepressure_messages.h"

#include "core/data_error_output.h"
#include "core/format_text.h"
#include "core/kliven4_messages.h"

namespace {

using Out = Cpp_DataErrorOutput;
// The kind goes with the number into the call that opens a message. It is chosen apart from the
// wording, so a message changed from error to warning needs both its kind and any "Warning only"
// line changed.
constexpr int kPorePressureErrorKind = 0;
constexpr int kPorePressureWarningKind = 1;
// Frame lines are handed over only when a reading message is opened; BeginCheck takes none, so
// check messages have to name their subject in their own text.
const char* const porePressureFrame = "ERROR IN MATERIAL (PORE PRESSURE) INPUT DATA";
const char* const piezometricFrame = "ERROR IN PIEZOMETRIC LINE INPUT DATA";
const char* const interpolationFrame = "ERROR IN INTERPOLATION POINT INPUT DATA";

// An interpolation message. The reading messages (framed) go where every reading message goes:
// the listing, "Error.log" and the reason of a failed read; the others (the duplicate points) to
// the listing only.
class InterpolationMessage {
public:
    // The choice made here holds for the object's whole life, since every other method branches on
    // reading_. A framed message is built in the static buffer of Out, so two framed objects must
    // not be alive and filling it together; an unframed one collects its lines in its own s_.
    InterpolationMessage(long number, int kind, bool framed) : reading_(framed) {
        if (reading_) {
            Out::BeginReading(number, kind, interpolationFrame);
        } else {
            PrintErrorNumber(s_, number, kind);
        }
    }
    // Returns the object itself so that lines can be chained on a temporary, which lives until the
    // end of the full expression and so is still there for the closing Print. Plain literals are
    // converted to std::string on the way in.
    InterpolationMessage& operator<<(const std::string& line) {
        if (reading_)
            Out::AddString(line);
        else
            s_.AddString(line);
        return *this;
    }
    // Has to be the last call in the chain: the constructor and the << operator only collect, and
    // there is no destructor that would write a message left unprinted.
    bool Print() {
        if (reading_)
            Out::Output(1, 0);
        else
            s_.Print(Out::GetErrorFile(), 1, 0);
        return true;
    }
    // The echo of the line keeps the line's own end, which leaves an empty line in the listing.
    bool PrintWithLine(const std::string& line) {
        // The unframed message gives the line to PrintInputLine as it stands; the trimming below
        // concerns only the framed one.
        if (!reading_) {
            PrintInputLine(s_, line);
            return Print();
        }
        // One trailing newline is taken off the text and handed to Output as a count instead. For
        // "1 2\n" the string added is "1 2" and the second argument is 1; for "1 2" without an end
        // it is 0. The test for an empty line must come first, because back() on an empty string
        // is undefined.
        const bool ended = !line.empty() && line.back() == '\n';
        Out::AddString("The following line of input data was entered:");
        Out::AddString(ended ? line.substr(0, line.size() - 1) : line);
        Out::Output(1, ended ? 1 : 0);
        return true;
    }

private:
    bool reading_;
    Cpp_PrintString s_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pore pressure of a material

bool Cpp_PorePressureMessages::Message4000(long material, char first, char second,
                                           const std::string& line) {
    // The order is fixed for the reading messages: open with number, kind and frame, add the
    // lines, then finish. The closing call decides whether the input line is shown, and here it
    // is, so that the two characters can be seen in their place.
    Out::BeginReading(4000, kPorePressureErrorKind, porePressureFrame);
    Out::AddLine("Pore pressure option for material number %ld could not be ", material);
    Out::AddLine("determined from the following pair of characters: %c %c", first, second);
    return Out::FinishWithInputLine(line);
}

// Carries only the material number; 4060, on the same option, also takes the input line and shows
// it.
bool Cpp_PorePressureMessages::Message4010(long material) {
    Out::BeginReading(4010, kPorePressureErrorKind, porePressureFrame);
    Out::AddLine("Bad line of data for constant value of pore pressure for material number: %ld",
                 material);
    return Out::Finish();
}

bool Cpp_PorePressureMessages::Message4020(long material) {
    Out::BeginReading(4020, kPorePressureErrorKind, porePressureFrame);
    // AddString is used for text with nothing to fill in and AddLine where values are put into a
    // format. The sentence runs on over both calls, so they must stay together and in this order.
    Out::AddString("Bad line of data for constant value of pore pressure");
    Out::AddLine("coefficient (r-sub-u) for material number: %ld", material);
    return Out::Finish();
}

bool Cpp_PorePressureMessages::Message4030(long material) {
    Out::BeginReading(4030, kPorePressureErrorKind, porePressureFrame);
    Out::AddLine("Bad line of data for piezometric line number for material number: %ld", material);
    return Out::Finish();
}

bool Cpp_PorePressureMessages::Message4060(long material, const std::string& line) {
    Out::BeginReading(4060, kPorePressureErrorKind, porePressureFrame);
    Out::AddString("No numerical value was input to define the constant pore water");
    Out::AddLine("pressures for material number %ld", material);
    return Out::FinishWithInputLine(line);
}

// Differs from 4020 in saying that the value is absent instead of that the line is bad, and in
// ending with the input line.
bool Cpp_PorePressureMessages::Message4070(long material, const std::string& line) {
    Out::BeginReading(4070, kPorePressureErrorKind, porePressureFrame);
    Out::AddString("No numerical value was input to define the constant value of the");
    Out::AddLine("pore pressure coefficient (r-sub-u) for material number %ld", material);
    return Out::FinishWithInputLine(line);
}

bool Cpp_PorePressureMessages::Message4080(long material, const std::string& line) {
    Out::BeginReading(4080, kPorePressureErrorKind, porePressureFrame);
    Out::AddString("No numerical value was input to define the piezometric");
    Out::AddLine("line number for material number %ld", material);
    return Out::FinishWithInputLine(line);
}

// Concerns the limit for negative pressures, not the pressure option itself, so it can apply to a
// material whose option was read without trouble.
bool Cpp_PorePressureMessages::Message4085(long material, const std::string& line) {
    Out::BeginReading(4085, kPorePressureErrorKind, porePressureFrame);
    Out::AddString("No numerical value was input to define the limiting value of");
    Out::AddLine("negative pore water pressure for material number %ld", material);
    return Out::FinishWithInputLine(line);
}

// The line number comes before the material, as in 4250. Both are long, so swapped arguments would
// compile and merely print the wrong numbers. The stage is an int and has %1d, the others %ld; a
// changed parameter type needs its format changed too.
bool Cpp_PorePressureMessages::Message4200(long lineNumber, long material, int stage) {
    Out::BeginCheck(4200, kPorePressureErrorKind);
    Out::AddLine(
        "No data for piezometric line number %1ld to be used for material %ld (Stage %1d).",
        lineNumber, material, stage);
    return Out::Finish();
}

// A warning, and its last line tells the user so. The value itself is not passed in and so is not
// printed.
bool Cpp_PorePressureMessages::Message4210(long material, int stage) {
    Out::BeginCheck(4210, kPorePressureWarningKind);
    Out::AddLine("Negative constant value of pore water pressure for material %ld (Stage %1d).",
                 material, stage);
    Out::AddString("Warning only - not fatal");
    return Out::Finish();
}

bool Cpp_PorePressureMessages::Message4220(long material, int stage) {
    Out::BeginCheck(4220, kPorePressureWarningKind);
    Out::AddString("Negative constant value of the pore water pressure");
    Out::AddLine("coefficient (r-sub-u) for material %ld (Stage %1d).", material, stage);
    Out::AddString("Warning only - not fatal");
    return Out::Finish();
}

// An error, unlike the two warnings before it: without an option there is nothing to tell how the
// pressure is to be found. The second line offers a likely cause, not a certain one.
bool Cpp_PorePressureMessages::Message4230(long material, int stage) {
    Out::BeginCheck(4230, kPorePressureErrorKind);
    Out::AddLine("No pore pressure option for material number %ld (Stage %1d).", material, stage);
    Out::AddString("Material property data may be missing for this stage");
    return Out::Finish();
}

// Prints the offending number in parentheses, for example "(= 0)" or "(= -2)", whereas 4200 is for
// a line number that has no data behind it.
bool Cpp_PorePressureMessages::Message4250(long lineNumber, long material, int stage) {
    Out::BeginCheck(4250, kPorePressureErrorKind);
    Out::AddLine(
        "Piezometric line number (= %1ld) for material %ld (Stage %1d) is zero or negative.",
        lineNumber, material, stage);
    return Out::Finish();
}

// ---------------------------------------------------------------------------------------------
// Piezometric lines

bool Cpp_PorePressureMessages::Message4400(long lineNumber, int stage) {
    Out::BeginReading(4400, kPorePressureErrorKind, piezometricFrame);
    Out::AddLine("You have entered data for another piezometric line number %1ld (stage %1d).",
                 lineNumber, stage);
    Out::AddString("You already entered data for a piezometric line with this number.");
    return Out::Finish();
}

bool Cpp_PorePressureMessages::Message4410() {
    Out::Begin(4410, kPorePressureErrorKind);
    Out::AddString("Bad first line of data for a piezometric line.");
    return Out::Finish();
}

bool Cpp_PorePressureMessages::Message4420(long lineNumber) {
    Out::BeginReading(4420, kPorePressureErrorKind, piezometricFrame);
    Out::AddLine("Bad line of data for points on piezometric line number %1ld", lineNumber);
    return Out::Finish();
}

// Points are pairs of coordinates, hence the multiples of 2 in the text; the blank line it
// mentions is the other input allowed at this place.
bool Cpp_PorePressureMessages::Message4430(long lineNumber, const std::string& line) {
    Out::BeginReading(4430, kPorePressureErrorKind, piezometricFrame);
    Out::AddLine("Bad data for coordinates for piezometric line number %1ld", lineNumber);
    Out::AddString("Must either enter multiples of 2 values or a blank line.");
    return Out::FinishWithInputLine(line);
}

// Takes no line number because it is about the end of the whole block; 4470 is the one for the end
// of a single line's points.
bool Cpp_PorePressureMessages::Message4460(const std::string& line) {
    Out::BeginReading(4460, kPorePressureErrorKind, piezometricFrame);
    Out::AddString(
        "Bad line of data to terminate all piezometric line data - blank line required.");
    return Out::FinishWithInputLine(line);
}

bool Cpp_PorePressureMessages::Message4470(long lineNumber, const std::string& line) {
    Out::BeginReading(4470, kPorePressureErrorKind, piezometricFrame);
    Out::AddLine("Bad data terminator for points for piezometric line number %1ld", lineNumber);
    return Out::FinishWithInputLine(line);
}

// Opened as a check message with the warning kind, so it has no frame line and its text has to
// name both the line and the stage.
bool Cpp_PorePressureMessages::Message4500(long lineNumber, int stage) {
    Out::BeginCheck(4500, kPorePressureWarningKind);
    Out::AddLine("Zero or negative unit weight for piezometric line number %ld (Stage %1d).",
                 lineNumber, stage);
    Out::AddString("Warning only - not fatal");
    return Out::Finish();
}

// Values are rounded to two decimals, so a point just outside can look as if it were inside: x =
// 100.001 with xmax = 100 prints "X = 100.00" and "Maximum X = 100.00". The line number comes
// second in the arguments, between x and the range.
bool Cpp_PorePressureMessages::Message4600(double x, long lineNumber, double xmin, double xmax) {
    Cpp_KLIVEN4Messages::StartMessage(4600, kPorePressureErrorKind);
    Cpp_KLIVEN4Messages::AddErrorLine(
        FormatText("X = %1.2f is out of range of piezometric line coordinates for", x));
    Cpp_KLIVEN4Messages::AddErrorLine(
        FormatText("piezometric line no. %1ld.  Cannot compute pore water pressures.", lineNumber));
    // The range is added so that the user can see on which side the point lies, as the first line
    // gives only x.
    Cpp_KLIVEN4Messages::AddErrorLine(
        FormatText("Minimum X for piezometric line = %1.2f, Maximum X = %1.2f", xmin, xmax));
    return true;
}

// For a line that is absent altogether, so it gives the stage where 4600 gives the range of X.
bool Cpp_PorePressureMessages::Message4610(long lineNumber, int stage) {
    Cpp_KLIVEN4Messages::StartMessage(4610, kPorePressureErrorKind);
    Cpp_KLIVEN4Messages::AddErrorLine(FormatText(
        "Cannot compute pore water pressure from piezometric linenumber %1ld", lineNumber));
    Cpp_KLIVEN4Messages::AddErrorLine(
        FormatText("for stage number %1d.   Piezometric line does not exist.", stage));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Interpolation data

bool Cpp_PorePressureMessages::Message4700(int stage) {
    return (InterpolationMessage(4700, kPorePressureErrorKind, true)
            << FormatText("Bad line of data for interpolation points for Stage %1d", stage))
        .Print();
}

// The kind only decides whether the stage is named: with 1 to 6 the stage line is added, with 0 or
// 7 it is left out. As that line is conditional, the message is a named object here and not a
// single chain.
bool Cpp_PorePressureMessages::Message4705(int kind, int stage, const std::string& line) {
    InterpolationMessage m(4705, kPorePressureErrorKind, true);
    m << "Cannot enter pore water pressure interpolation data from multiple sources.";
    if (kind >= 1 && kind <= 6) m << FormatText("Error detected for stage %1d input data.", stage);
    // Neighbouring literals without << between them are joined into one string, so this statement
    // adds two lines, not four. A << put between the pieces would break the line there.
    m << "that data were to be read from an external file created by GMS/SEEP2D - If data are "
         "to be read"
      << "from an external file created by GMS/SEEP2D, the intent must be declared on the "
         "first line of input";
    return m.PrintWithLine(line);
}

// At the end of the file there is no input line to show, so none is taken and Print closes the
// message.
bool Cpp_PorePressureMessages::Message4710(int stage) {
    return (InterpolationMessage(4710, kPorePressureErrorKind, true)
            << "End-of-file read while attempting to read characters"
            << FormatText("designating type of interpolation data for stage %d.", stage))
        .Print();
}

// The input line stands in the middle of the wording, after the sentence that announces it, so it
// is added with << as it is, with any newline it has, and the message ends with Print and not
// PrintWithLine.
bool Cpp_PorePressureMessages::Message4720(int stage, const std::string& line) {
    return (InterpolationMessage(4720, kPorePressureErrorKind, true)
            << "Based on the following line of data in the input file attempted to"
            << FormatText("read the interpolation point data for stage %1d from an external file:",
                          stage)
            << line << "No file name was entered and attempts to prompt"
            << "for and open an input file were not successful.")
        .Print();
}

bool Cpp_PorePressureMessages::Message4740(int stage, const std::string& line) {
    return (InterpolationMessage(4740, kPorePressureErrorKind, true)
            << FormatText("Non-blank termination of current type of interpolation data for "
                          "stage %1d.",
                          stage)
            << "A blank line of data is required to end the current type of interpolation data.")
        .PrintWithLine(line);
}

// Shares number 4750 with the function after it. The two differ only in wording, so the caller
// picks the one that fits the source named in the input, and a search for the number leads to
// both.
bool Cpp_PorePressureMessages::Message4750File(int stage, const std::string& line) {
    return (InterpolationMessage(4750, kPorePressureErrorKind, true)
            << FormatText("Other than the first line of interpolation input data for stage %d",
                          stage)
            << "indicated the name of an external file to be read - If an external"
            << "file is to be read it must be declared on the first line of input")
        .PrintWithLine(line);
}

bool Cpp_PorePressureMessages::Message4750Seep2d(int stage, const std::string& line) {
    return (InterpolationMessage(4750, kPorePressureErrorKind, true)
            << FormatText("A line of input other than the first line of interpolation input "
                          "data for stage %d indicated",
                          stage)
            << "that data were to be read from an external file created by GMS/SEEP2D - If "
               "data are to be read"
            << "from an external file created by GMS/SEEP2D, the intent must be declared on "
               "the first line of input")
        .PrintWithLine(line);
}

// The file name is joined on with + and not passed through FormatText as a format, so a percent
// sign in a name is printed as it is.
bool Cpp_PorePressureMessages::Message4770(int stage, const std::string& fileName,
                                           const std::string& line) {
    return (InterpolationMessage(4770, kPorePressureErrorKind, true)
            << FormatText("Unable to open external file to read interpolation data for stage %d.",
                          stage)
            << "File name:" + fileName)
        .PrintWithLine(line);
}

// The check has no input line at hand, so the message opens with BeginCheck in the buffer of Out
// and ends with Finish. The wording is the same as in the reading message, and a change to one
// should be made to both.
bool Cpp_PorePressureMessages::Message4770Check(int stage, const std::string& fileName) {
    Out::BeginCheck(4770, kPorePressureErrorKind);
    Out::AddString(
        FormatText("Unable to open external file to read interpolation data for stage %d.", stage));
    Out::AddString("File name:" + fileName);
    return Out::Finish();
}

bool Cpp_PorePressureMessages::Message4780(int stage, char leading, const std::string& line) {
    return (InterpolationMessage(4780, kPorePressureErrorKind, true)
            << FormatText("Unrecognized character to designate type of interpolation data for "
                          "stage %d.",
                          stage)
            << FormatText("The leading character was: %c", leading))
        .PrintWithLine(line);
}

// The number of values per point is an argument, so one text serves several layouts: a count of 7
// with 3 per point gives "7 values were entered - Must either be even multiples of 3 values." The
// count is long and perPoint int, as their formats expect.
bool Cpp_PorePressureMessages::Message4790(int stage, long count, int perPoint,
                                           const std::string& line) {
    return (InterpolationMessage(4790, kPorePressureErrorKind, true)
            << FormatText("Wrong number of values on line of data for interpolation points for "
                          "stage%1d",
                          stage)
            << FormatText("%1ld values were entered - Must either be even multiples of %1d values.",
                          count, perPoint))
        .PrintWithLine(line);
}

// Here, as in 4810, the required 4 values are written into the text, not passed in as in 4790, so
// a reader that expects another number of columns needs the wording changed as well.
bool Cpp_PorePressureMessages::Message4800(int stage, long count, const std::string& line) {
    return (InterpolationMessage(4800, kPorePressureErrorKind, true)
            << FormatText("Wrong number of values on line of GMS/SEEP2D pore pressure data for "
                          "stage%1d",
                          stage)
            << FormatText("%1ld values were entered - Each line must contain exactly 4 values.",
                          count))
        .PrintWithLine(line);
}

bool Cpp_PorePressureMessages::Message4810(int stage, long count, const std::string& line) {
    return (InterpolationMessage(4810, kPorePressureErrorKind, true)
            << FormatText("Wrong number of values on line of SEEP/W pore pressure data for "
                          "stage%1d",
                          stage)
            << FormatText("%1ld values were entered - Each line must contain exactly 4 values.",
                          count))
        .PrintWithLine(line);
}

// Each point's number, coordinates and value are passed together, first point and then second. The
// message says which was removed but does not remove it: deleted reports what the caller has
// already done.
bool Cpp_PorePressureMessages::Message4860(int kind, bool deleted, int stage, long material,
                                           long firstNumber, double x1, double y1, double value1,
                                           long secondNumber, double x2, double y2, double value2) {
    // The flag sets number and kind together: true gives 4850 as a warning, false 4860 as an
    // error. The last argument is false, so the lines go into the object's own buffer.
    InterpolationMessage m(deleted ? 4850 : 4860,
                           deleted ? kPorePressureWarningKind : kPorePressureErrorKind, false);
    // The three pointers are set together or not at all, so the one test of first further down
    // covers them all. A new case has to set all three, because adding a null name to a string is
    // undefined.
    const char* first = nullptr;
    const char* second = nullptr;
    const char* name = nullptr;
    // These strings are used as formats below: first must hold exactly one conversion for the int
    // stage, and second exactly one for the long material.
    switch (kind) {
    case 1:
        first = "Duplicate points for stage %1d pore water pressure";
        second = "interpolation values for material %1ld";
        name = "Pressure";
        break;
    case 2:
        first = "Duplicate points for stage %1d r-sub-u interpolation";
        second = "values for material %1ld";
        name = "R-subu";
        break;
    case 3:
        first = "Duplicate points for stage %1d shear strength";
        second = "interpolation values for material %1ld";
        name = "Strength";
        break;
    case 5:
        first = "Duplicate points for stage %1d c/p ratio interpolation";
        second = "values for material %1ld";
        name = "c/p";
        break;
    default: break;
    }
    // A kind without a case, such as 4, skips the description and leaves only the closing line
    // about the deletion.
    if (first) {
        m << FormatText(first, stage) << FormatText(second, material);
        // For kind 1 with point 3 at (10, 5) and value 62.4 this gives "First point  - No.: 3, X:
        // 10.000000, Y: 5.000000, Pressure: 62.400000". The two spaces after "point" line it up
        // with the "Second point" line. Coordinates that differ only beyond the sixth decimal can
        // print alike.
        m << FormatText("First point  - No.: %1ld, X: %1.6f, Y: %1.6f, ", firstNumber, x1, y1) +
                 name + FormatText(": %1.6f", value1);
        m << FormatText("Second point - No.: %1ld, X: %1.6f, Y: %1.6f, ", secondNumber, x2, y2) +
                 name + FormatText(": %1.6f", value2);
    }
    m << (deleted ? "Second point was deleted." : "Duplicate point could not be deleted.");
    return m.Print();
}

// Twin of 4880 for the other quantity; both are errors, while data present but not used is only a
// warning below.
bool Cpp_PorePressureMessages::Message4870(long material, int stage) {
    Out::BeginCheck(4870, kPorePressureErrorKind);
    Out::AddLine("Missing data for interpolation of pore water pressures for material %1ld - "
                 "stage %1d",
                 material, stage);
    return Out::Finish();
}

bool Cpp_PorePressureMessages::Message4880(long material, int stage) {
    Out::BeginCheck(4880, kPorePressureErrorKind);
    Out::AddLine("Missing data for interpolation of shear strengths for material %1ld - stage %1d",
                 material, stage);
    return Out::Finish();
}

bool Cpp_PorePressureMessages::MessageDataNotUsed(int kind, int material, int stage) {
    // Kind 4 has to leave before the switch, whose default would give it number 4935 and the unit
    // weight wording.
    if (kind == 4) {
        Out::Reset(Out::GetErrorFile());
        Out::OutputPendingTitle();
        Out::AddLine("This occurred in the data for stage %d.", stage);
        return Out::Finish();
    }
    // A material number below 1 stands for data not tied to one material, and selects the wording
    // without a number.
    const bool any = material < 1;
    long number = 4900;
    std::string named, undesignated;
    // Only 1, 2, 3 and 5 have cases of their own, so any other kind that gets this far is reported
    // as unit weight data.
    switch (kind) {
    case 1:
        number = 4900;
        named = "Pore water pressure interpolation data for material number %d is not used.";
        undesignated = "Pore water pressure interpolation data for undesignated";
        break;
    case 2:
        number = 4910;
        named = "Pore pressure coefficient (r-sub-u) interpolation data for";
        undesignated = "Pore pressure coefficient (r-sub-u) interpolation data for undesignated";
        break;
    case 3:
        number = 4920;
        named = "Undrained shear strength interpolation data for";
        undesignated = "Undrained shear strength interpolation data for undesignated";
        break;
    case 5:
        number = 4930;
        named = "c/p ration interpolation data for";
        undesignated = "c/p ratio interpolation data for undesignated";
        break;
    default:
        number = 4935;
        named = "Unit weight interpolation data for";
        undesignated = "Unit weight interpolation data for undesignated";
        break;
    }
    Out::BeginCheck(number, kPorePressureWarningKind);
    // With kind 2, material 3 and stage 1 the last branch gives "Pore pressure coefficient
    // (r-sub-u) interpolation data for", then "material number 3 is not used." With material 0 the
    // first branch gives the undesignated text instead. Kind 1 fits its sentence on one line and
    // so has its own branch.
    if (any) {
        Out::AddString(undesignated);
        Out::AddString("(unrestricted) material numbers is not used.");
    } else if (kind == 1) {
        Out::AddLine("Pore water pressure interpolation data for material number %d is not used.",
                     material);
    } else {
        Out::AddString(named);
        Out::AddLine("material number %d is not used.", material);
    }
    // Added for either wording, so the stage is named whichever branch was taken.
    Out::AddLine("This occurred in the data for stage %d.", stage);
    return Out::Finish();
}

// Adds three lines: the failure, the kind of data and the material concerned. Nothing is closed or
// printed here, as with 4600 and 4610.
bool Cpp_PorePressureMessages::Message4980(int kind, int material) {
    Cpp_KLIVEN4Messages::StartMessage(4980, kPorePressureErrorKind);
    Cpp_KLIVEN4Messages::AddErrorLine("Unable to Triangulate");
    switch (kind) {
    case 1:
        Cpp_KLIVEN4Messages::AddErrorLine("Error occurred in data for pore water pressures.");
        break;
    case 2:
        Cpp_KLIVEN4Messages::AddErrorLine(
            "Error occurred in data for pore water pressure coefficient (r-sub-u).");
        break;
    case 3:
        Cpp_KLIVEN4Messages::AddErrorLine(
            "Error occurred in data for undrained shear strength interpolation.");
        break;
    case 5:
        Cpp_KLIVEN4Messages::AddErrorLine("Error occurred in data for c/p ratio interpolation.");
        break;
    // Unlike in MessageDataNotUsed, kinds without a case are reported as unknown and not as unit
    // weights, so a further kind that is triangulated needs its own case here.
    default:
        Cpp_KLIVEN4Messages::AddErrorLine(
            "Error occurred in data of unknown type - shoudl never occur.");
        break;
    }
    // The same rule as for unused data: below 1 means the data serve all materials, so 0 gives the
    // general line and 2 gives "material number 2."
    if (material < 1)
        Cpp_KLIVEN4Messages::AddErrorLine("Error in data to be used for all materials.");
    else
        Cpp_KLIVEN4Messages::AddErrorLine(
            FormatText("Error in data to be used for material number %1d.", material));
    return true;
}
