/*
 * Builds the messages about analysis/computation input: the 6000s for unusable input lines, the
 * 7000s for values that fail a check, the 8000s for how a circle meets the slope. The first two
 * groups share one sequence of static calls on Cpp_DataErrorOutput: begin a message, add text,
 * perhaps add the input line, then output it and hand its result to the caller. That class holds
 * the message in progress, so one must be output before another is begun. The 8000s go to
 * Cpp_KLIVEN4Messages and return true. Callers detect the condition; nothing here tests the data.
 */
#include "analysis/analysis_messages.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "analysis/analysis_settings.h"
#include "analysis/number_text.h"
#include "core/data_error_output.h"
#include "core/kliven4_messages.h"

namespace {

using Out = Cpp_DataErrorOutput;
// Heading for messages about this data block. Reading() hands it to BeginReading, while messages
// started with Check() or Out::Begin() get it only where the method adds it as a text line, as
// 6060, 7040 and 7250 do.
const char* const kAnalysisFrame = "ERROR IN ANALYSIS/COMPUTATION INPUT DATA.";

// Starts a message about input that could not be read. The text lines must follow, and Done() or
// DoneWithLine() must close it.
void Reading(long number) { Out::BeginReading(number, 0, kAnalysisFrame); }
// Starts a message about a value that was read but is not acceptable. The kind is the severity: 0,
// the default, for errors, 1 for warnings such as 7180 and 7430, and 2 for the notice 7440.
void Check(long number, int kind = 0) { Out::BeginCheck(number, kind); }
// Ends the sequence begun by Reading(), Check() or Out::Begin(). Its result is what the public
// methods pass on to their callers, so it has to be the last call on the message.
bool Done() { return Out::Output(1, 0); }
// Same ending as Done(), but the input line is added first, because it has to be part of the
// message before Output runs. It therefore comes after the explanatory text.
bool DoneWithLine(const std::string& line) {
    Out::AddInputLine(line);
    return Out::Output(1, 0);
}

// The attribute lets the compiler check the arguments against the format, so a long paired with %d
// is reported at build time. It sits on a separate declaration because GCC does not accept it on a
// function definition.
std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Text(const char* format, ...) {
    // vsnprintf never writes past this buffer and always terminates it, so a longer result is cut
    // to 511 characters rather than overflowing. The return statement copies the text into a
    // string before the buffer goes out of scope.
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// A reading message of fixed lines that ends with the input line.
bool ReadingWithLine(long number, std::initializer_list<const char*> lines,
                     const std::string& line) {
    Reading(number);
    // The lines are fixed text and appear in the order of the list. A message that has to print a
    // number or character cannot use this helper and builds its own sequence with AddLine.
    for (const char* l : lines) Out::AddString(l);
    return DoneWithLine(line);
}

// Variant for callers that have no input line to show, for instance at end of file. The heading
// still comes from Reading(), so the list holds only the explanation.
bool ReadingOnly(long number, std::initializer_list<const char*> lines) {
    Reading(number);
    for (const char* l : lines) Out::AddString(l);
    return Done();
}

// Counterpart of ReadingOnly() for failed checks. It uses the default kind 0, so it suits errors
// only, and it adds no heading; a warning needs Check() with an explicit kind.
bool CheckOnly(long number, std::initializer_list<const char*> lines) {
    Check(number);
    for (const char* l : lines) Out::AddString(l);
    return Done();
}

// Shared format for lines that need exactly one pair of values. It takes a single int, so callers
// must not pass a long. The 1 in %1d is only a minimum width: a count of 0 prints as 0 and 12
// prints as 12.
const char* const kCountTwo = "%1d value(s) was/were entered; 2 values are required.";

}  // namespace

using E = Cpp_AnalysisDataErrors;

// The flag selects the function concerned, and with it both the number and the wording: true gives
// 6000 for f(x), false gives 6030 for g(x). The pairs 6010/6040 and 6020/6050 work the same way,
// 30 apart.
bool E::Error6000(bool f, const std::string& line) {
    return f ? ReadingWithLine(
                   6000, {"Bad first line of data for Chen & Morgenstern f(x) function."}, line)
             : ReadingWithLine(
                   6030, {"Bad first line of data for Chen & Morgenstern g(x) function."}, line);
}
bool E::Error6010(bool f, const std::string& line) {
    return f ? ReadingWithLine(
                   6010,
                   {"No numerical value was entered to define option for Chen & Morgenstern f(x) function."},
                   line)
             : ReadingWithLine(
                   6040,
                   {"No numerical value was entered to define option for Chen & Morgenstern g(x) function."},
                   line);
}
bool E::Error6020(bool f, const std::string& line) {
    return f ? ReadingWithLine(
                   6020,
                   {"Illegal value was entered to define option for Chen & Morgenstern f(x) function."},
                   line)
             : ReadingWithLine(
                   6050,
                   {"Illegal value was entered to define option for Chen & Morgenstern g(x) function."},
                   line);
}
// Started with Check() although it concerns an input line, so the heading that Reading() would
// supply is added by hand as the first text line. The numbers are adjacent here: 6060 for f(x) and
// 6070 for g(x).
bool E::Error6060(bool f, int count, const std::string& line) {
    Check(f ? 6060 : 6070);
    Out::AddString(kAnalysisFrame);
    Out::AddString(f ? "Wrong number of values entered on line of data for custom f(x)"
                     : "Wrong number of values entered on line of data for custom g(x)");
    Out::AddLine("%1d value(s) was/were entered; integer multiples 2 values are required.", count);
    return DoneWithLine(line);
}
bool E::Error6080() {
    return ReadingOnly(6080, {"Bad first line of analysis/computation data to",
                              "indicate the type of shear surface, search, etc."});
}
bool E::Error6090() {
    return ReadingOnly(6090, {"Bad first line of data for constant or variable",
                              "depth of crack or depth of water in crack."});
}
// Takes no input line, so the output names only the function at fault: 6100 for f(x) or 6110 for
// g(x).
bool E::Error6100(bool f) {
    return f ? ReadingOnly(6100, {"Bad line of data for custom Chen & Morgenstern f(x) values."})
             : ReadingOnly(6110, {"Bad line of data for custom Chen & Morgenstern g(x) values."});
}
bool E::Error6120(const std::string& line) {
    return ReadingWithLine(6120, {"Bad line of data for Chen & Morgenstern f(x) amplitude."}, line);
}
bool E::Error6130(const std::string& line) {
    return ReadingWithLine(6130, {"Bad line of data for Chen & Morgenstern g(x) values."}, line);
}
bool E::Error6150() {
    return ReadingOnly(6150, {"Bad first line of data for type 1 search with circles."});
}
// The text is identical to that of 6150, so the number is the only thing that tells the two apart.
// The same holds for 6170 and 6200, which share the wording about the corner points of the fixed
// grid.
bool E::Error6160() {
    return ReadingOnly(6160, {"Bad first line of data for type 1 search with circles."});
}
bool E::Error6170() {
    return ReadingOnly(6170, {"Bad line of data for corner points of fixed grid."});
}
bool E::Error6180() { return ReadingOnly(6180, {"Bad line of data for individual circle."}); }
bool E::Error6190() {
    return ReadingOnly(6190,
                       {"Bad line of data for initial trial shear surface points (coordinates)."});
}
bool E::Error6200() {
    return ReadingOnly(6200, {"Bad line of data for corner points of fixed grid."});
}
bool E::Error6202(const std::string& line) {
    return ReadingWithLine(
        6202, {"Bad line of data for bottom elevation (Y) of material property lines"}, line);
}
bool E::Error6204(const std::string& line) {
    return ReadingWithLine(
        6204, {"Bad line of data for horizontal (x) coordinates of material property lines"}, line);
}
bool E::Error6210() {
    return ReadingOnly(6210, {"Bad line of supplemental data for noncircular search type 1."});
}
bool E::Error6240() {
    return ReadingOnly(6240, {"Bad line of data for variable depth of crack or depth of",
                              "water in crack.  Second or subsequent line of data."});
}
bool E::Error6250() {
    return ReadingOnly(6250,
                       {"Bad line of data to define fixed point through which circles pass."});
}
bool E::Error6260() { return ReadingOnly(6260, {"Bad line of data for radius or circle."}); }
bool E::Error6270() {
    return ReadingOnly(
        6270, {"Bad line of data for to designate how radius is to be defined for circle(s)."});
}
bool E::Error6280() { return ReadingOnly(6280, {"Bad line of data for search restrictions."}); }
bool E::Error6290() { return ReadingOnly(6290, {"Bad line of data for tangent line."}); }
bool E::Error6300(const std::string& line) {
    return ReadingWithLine(
        6300, {"Bad first line of data for Morgenstern and Price f(x) function."}, line);
}
bool E::Error6310(const std::string& line) {
    return ReadingWithLine(
        6310,
        {"No numerical value was entered to define option for Morgenstern and Price f(x) function."},
        line);
}
bool E::Error6320(const std::string& line) {
    return ReadingWithLine(
        6320,
        {"Illegal value was entered to define option for Morgenstern and Price f(x) function."},
        line);
}
// The point number is a long and is printed with %1ld. If the parameter type changes, the
// conversion in the format has to change with it.
bool E::Error6330(long pointNumber, const std::string& line) {
    Reading(6330);
    Out::AddLine("Unrecognized information to define how point number %1ld is to be", pointNumber);
    Out::AddString("constrained in the search for a critical noncircular shear surface.");
    return DoneWithLine(line);
}
bool E::Error6340(const std::string& line) {
    return ReadingWithLine(6340,
                           {"Bad termination of data for individual noncircular shear surface.",
                            "No numerical values were entered, but line of input was non-blank."},
                           line);
}
bool E::Error6350(const std::string& line) {
    return ReadingWithLine(6350, {"Could not read maximum and minimum F for saving slip surfaces"},
                           line);
}
// Shows the single character the reader took as the selector, then the letters it accepts, P, T or
// R. The whole input line follows, so the user can see where that character came from.
bool E::Error6370(char c, const std::string& line) {
    Reading(6370);
    Out::AddString("The character entered to designate how the radius is to be defined in");
    Out::AddString("a search for the critical radius could not be recognized as valid.");
    Out::AddLine("The leading character in the character string entered was interpreted as: %c", c);
    Out::AddString("Leading character must be: P (point), T(tangent line) or R (radius)");
    return DoneWithLine(line);
}
bool E::Error6380() { return ReadingOnly(6380, {"Error in reading coordinates for fixed point"}); }
bool E::Error6390() {
    return ReadingOnly(6390, {"Error in reading coordinates for given radius."});
}
bool E::Error6400(long count, const std::string& line) {
    Reading(6400);
    Out::AddString("Not enough values were input to define a fixed point designating the radius");
    Out::AddLine("limits for a critical radius search; %1ld value(s) entered - 2 are required.",
                 count);
    return DoneWithLine(line);
}
// Same wording and count format as 6400. Only the number differs, so it is what identifies which
// of the two reads came up short.
bool E::Error6410(long count, const std::string& line) {
    Reading(6410);
    Out::AddString("Not enough values were input to define a fixed point designating the radius");
    Out::AddLine("limits for a critical radius search; %1ld value(s) entered - 2 are required.",
                 count);
    return DoneWithLine(line);
}
// At end of file there is no line to quote, so this message and 6430 use ReadingOnly() and take no
// arguments.
bool E::Error6420() {
    return ReadingOnly(6420, {"End-of-file read while trying to read data for",
                              "the radius control (maximum/minimum) parameters."});
}
bool E::Error6430() {
    return ReadingOnly(6430,
                       {"End-of-file read while trying to read data for the search restrictions."});
}
// Covers two slice options that apply to circles but were given for a noncircular surface. True
// reports the subtended angle as 6440, false reports the maximum arc length as 6450.
bool E::Error6440(bool subtended, const std::string& line) {
    return subtended ? ReadingWithLine(
                           6440,
                           {"Illegal option for generating slices for noncircular shear surfaces.",
                            "Subtended angle can only be specified for circles."},
                           line)
                     : ReadingWithLine(
                           6450,
                           {"Illegal option for generating slices for noncircular shear surfaces.",
                            "Maximum arc length can only be specified for circles."},
                           line);
}
// The mirror case of 6440 and 6450: options meant for noncircular surfaces that were given for
// circles. True reports the number of increments as 6460, false the maximum slice base length as
// 6470.
bool E::Error6460(bool increments, const std::string& line) {
    return increments ? ReadingWithLine(
                            6460,
                            {"Illegal option for generating slices for circular shear surfaces.",
                             "Nominal number of increments (slices) can only be specified for",
                             "noncircular shear surfaces."},
                            line)
                      : ReadingWithLine(
                            6470,
                            {"Illegal option for generating slices for circular shear surfaces.",
                             "Maximum slice base length can only be specified for",
                             "noncircular shear surfaces."},
                            line);
}
bool E::Error6480(char c, const std::string& line) {
    Reading(6480);
    Out::AddString("Illegal leading character to designate circular or");
    Out::AddLine("noncircular shear surface.  Leading character:%c\n", c);
    return DoneWithLine(line);
}
bool E::Error6490(const std::string& line) {
    return ReadingWithLine(
        6490,
        {"A leading character was missing from the 1st line of Analysis/Computation data",
         "to designate the shape of the shear surface - 1st line must start with a C or N"},
        line);
}
// The character is printed as it was interpreted, next to the accepted ones. Blank is one of the
// accepted choices here, unlike in 6510, where a blank is itself the error.
bool E::Error6500(char c, const std::string& line) {
    Reading(6500);
    Out::AddString("Illegal character at start of second string to designate");
    Out::AddString("individual shear surface or automatic search:");
    Out::AddLine("Character interpreted as %c - must be blank, I or S", c);
    return DoneWithLine(line);
}
bool E::Error6510(char c, const std::string& line) {
    // Uses the general Out::Begin instead of Reading(), so the heading constant is not passed for
    // this message.
    Out::Begin(6510, 0);
    Out::AddString("Illegal integer at start of third string to designate type of automatic");
    // A blank would be invisible in the output and a zero character would end a C string early, so
    // both are spelled out as <blank character>. Anything else is shown as it is: '3' gives
    // "search: Character interpreted as 3 - must be 1 or 2".
    if (c == ' ' || c == '\0')
        Out::AddString("search: Character interpreted as <blank character> - must be 1 or 2");
    else
        Out::AddLine("search: Character interpreted as %c - must be 1 or 2", c);
    return DoneWithLine(line);
}
bool E::Error6540(const std::string& line) {
    return ReadingWithLine(
        6540,
        {"The line of input did not begin with a recognizable character to define",
         "the radius.  The line of input must begin with the character P or T."},
        line);
}
bool E::Error6560(const std::string& line) {
    return ReadingWithLine(6560,
                           {"The line of input did not begin with a recognizable character",
                            "to define radii for the initial mode of search.",
                            "The line of input must begin with the character P, R or T."},
                           line);
}
bool E::Error6570(const std::string& line) {
    return ReadingWithLine(6570,
                           {"Non-blank termination of coordinates for variable",
                            "depth of crack or depth of water in crack."},
                           line);
}
bool E::Error6580(const std::string& line) {
    return ReadingWithLine(
        6580, {"Non-blank termination of coordinates for initial trial noncircular shear surface."},
        line);
}
// The required count is written into the text, so the caller passes only the number of values
// found. If the reader ever needs more than 2 values here, this wording must change as well.
bool E::Error6590(int count, const std::string& line) {
    Reading(6590);
    Out::AddString("Not enough values were input to define the number of");
    Out::AddString("radius increments and minimum radius for the search.");
    Out::AddLine("2 values are required - %d value(s) entered.", count);
    return DoneWithLine(line);
}
bool E::Error6600(int count, const std::string& line) {
    Reading(6600);
    Out::AddString("Not enough characters were entered to describe how the");
    Out::AddString("horizontal (x) bounds for the search are to be set.");
    Out::AddLine(kCountTwo, count);
    return DoneWithLine(line);
}
bool E::Error6620(int count, const std::string& line) {
    Reading(6620);
    Out::AddString("Not enough values were entered for the first line of");
    Out::AddString("data for a type 1 search with circles.");
    Out::AddLine("%1d value(s) was/were entered; 4 values are required.", count);
    return DoneWithLine(line);
}
// The count falls in the middle of a sentence that runs over three text lines, so the AddLine call
// has to stay between the two AddString calls.
bool E::Error6630(int count, const std::string& line) {
    Reading(6630);
    Out::AddString("Not enough values were entered for the first line of data for a Type 2");
    Out::AddLine("search with circles: %1d value(s) was/were entered; 2 values are", count);
    Out::AddString("required. Data must include the number of points across and up grid.");
    return DoneWithLine(line);
}
// Both variants reuse kCountTwo and differ only in the number and first line: 6640 for f(x), 6650
// for g(x). With one value entered, the second line reads "1 value(s) was/were entered; 2 values
// are required."
bool E::Error6640(bool f, int count, const std::string& line) {
    Reading(f ? 6640 : 6650);
    Out::AddString(f ? "Not enough values were entered to define custom f(x)"
                     : "Not enough values were entered to define custom g(x)");
    Out::AddLine(kCountTwo, count);
    return DoneWithLine(line);
}
bool E::Error6660(int count, const std::string& line) {
    Reading(6660);
    Out::AddString("Not enough values were entered to define f(x)");
    Out::AddLine(kCountTwo, count);
    return DoneWithLine(line);
}
// Repeats the text of 6660 word for word. A user or a log search can distinguish the two only by
// the number.
bool E::Error6680(int count, const std::string& line) {
    Reading(6680);
    Out::AddString("Not enough values were entered to define f(x)");
    Out::AddLine(kCountTwo, count);
    return DoneWithLine(line);
}
// The data are x, y pairs and a line may hold several of them, so the requirement is stated as
// multiples of 2 and not as a fixed count.
bool E::Error6690(int count, const std::string& line) {
    Reading(6690);
    Out::AddString("Not enough values were entered to define a point for a variable");
    Out::AddLine("depth of crack or depth of water in crack: %1d value(s) was/were", count);
    Out::AddString("entered; even multiples of 2 values are required.");
    return DoneWithLine(line);
}
bool E::Error6700(int count, const std::string& line) {
    Reading(6700);
    Out::AddString("Not enough values were entered for to define a point through which");
    Out::AddLine("circles pass - %1d value(s) was/were entered; 2 values are required.", count);
    return DoneWithLine(line);
}
bool E::Error6710(int count, const std::string& line) {
    Reading(6710);
    Out::AddString("Not enough values were entered to define the corners of the fixed grid.");
    Out::AddLine("%1d value(s) was/were entered; a total of 8 values (4 corner points) are", count);
    return DoneWithLine(line);
}
bool E::Error6720(int count, const std::string& line) {
    Reading(6720);
    Out::AddString("Not enough values were entered for to an individual circle");
    Out::AddLine("%1d value(s) was/were entered; at least 2 values are required.", count);
    return DoneWithLine(line);
}
bool E::Error6740(int count, const std::string& line) {
    Reading(6740);
    Out::AddString("Not enough values were entered to define the coordinates for the");
    Out::AddLine("initial trial noncircular shear surface - %1d value(s) was/were", count);
    Out::AddString("entered; at least 2 values are required on a line of input.");
    return DoneWithLine(line);
}
bool E::Error6750(int count, const std::string& line) {
    Reading(6750);
    Out::AddString("Not enough values were entered to define the supplemental");
    Out::AddString("data for a type 1 search with noncircular shear surfaces.");
    Out::AddLine(kCountTwo, count);
    return DoneWithLine(line);
}
bool E::Error6780(const std::string& line) {
    return ReadingWithLine(
        6780, {"Not enough values entered to define radius - at least one value is required."},
        line);
}
bool E::Error6790(int count, const std::string& line) {
    Reading(6790);
    Out::AddString("Not enough values were entered to describe the horizontal (x)");
    Out::AddLine("bounds for the search restrictions.  %1d value(s) was/were", count);
    Out::AddString("entered; At least 2 values are required.");
    return DoneWithLine(line);
}
bool E::Error6800(const std::string& line) {
    return ReadingWithLine(
        6800, {"Not enough values entered for tangent line - at least one value is required."},
        line);
}
// The required count is an argument here, not part of the text, so one message serves refinement
// input of different lengths. The order matters because both are ints: found first, required
// second. For 2 and 3 it prints "2 value(s) was/were entered; 3 values are required."
bool E::Error6805(int count, int required, const std::string& line) {
    Reading(6805);
    Out::AddString("Not enough values were entered for refining the search.");
    Out::AddLine("%1d value(s) was/were entered; %1d values are required.", count, required);
    return DoneWithLine(line);
}
bool E::Error6830() {
    return ReadingOnly(6830,
                       {"Could not read side force inclination for Corps of Engineers procedure"});
}
// Begins with Out::Begin, as 6510 does, so no heading is passed, and it takes no input line
// because it concerns the mode as a whole.
bool E::Error6840() {
    Out::Begin(6840, 0);
    Out::AddString("Undesignated or unrecognized mode of computations");
    return Done();
}
bool E::Error6850(char c, const std::string& line) {
    Reading(6850);
    // A zero character means nothing followed the number, which calls for a different explanation
    // than a wrong letter. Testing it here also keeps a zero byte from reaching %c. The closing
    // line about D or E applies to both cases and is added after the branch.
    if (c) {
        Out::AddString("Could not recognize the following character to designate whether the");
        Out::AddLine("crack depth is designated by depth or elevation of the crack bottom: %c", c);
    } else {
        Out::AddString("No character (or character string) was entered to designate whether the");
        Out::AddString("crack depth is designated by depth or elevation of the crack bottom.");
    }
    Out::AddString(
        "The numerical value must be followed by a string beginning with either D or E.");
    return DoneWithLine(line);
}
// Follows the same scheme as 6850, with zero standing for no character, but for the water in the
// crack instead of the crack depth.
bool E::Error6860(char c, const std::string& line) {
    Reading(6860);
    if (c) {
        Out::AddString("Could not recognize the following character to designate");
        Out::AddString("whether the depth of water in the crack is designated by");
        Out::AddLine("depth or elevation of the water surface: %c (must be D or E).", c);
    } else {
        Out::AddString("No character (or character string) was entered to");
        Out::AddString("designate whether the depth of water in the crack is");
        Out::AddString("designated by depth or elevation of the water surface.");
    }
    Out::AddString(
        "The numerical value must be followed by a string beginning with either D or E.");
    return DoneWithLine(line);
}
// Allows only P or T, while 6890 for several radii also allows R. The accepted letters are fixed
// text, so they have to be kept in step with what the reader accepts.
bool E::Error6870(char c, const std::string& line) {
    Reading(6870);
    Out::AddString("Could not recognize the following character to designate how the circle");
    Out::AddLine("radius is to be defined for the circle: %c (must be P or T).", c);
    return DoneWithLine(line);
}
bool E::Error6890(char c, const std::string& line) {
    Reading(6890);
    Out::AddString("Could not recognize the following character to designate how the circle");
    Out::AddLine("radii are to be defined: %c (must be P, T or R).", c);
    return DoneWithLine(line);
}
// The constraint is chosen by two letters taken together, so both are shown even if only one is
// wrong. For 'R' and 'X' the line ends in "R X", and the valid pairs follow.
bool E::Error6900(char c1, char c2, const std::string& line) {
    Reading(6900);
    Out::AddString("Could not recognize the following character to designate");
    Out::AddLine("how the search constraints are to be defined: %c %c", c1, c2);
    Out::AddString("Must be one of the following pairs:   R E,   R S,   A E,   A S");
    return DoneWithLine(line);
}
bool E::Error6910(char c, const std::string& line) {
    Reading(6910);
    Out::AddLine("Unrecognized leading character (= %c) to designate prcedure of analysis", c);
    Out::AddString("One of the following characters must be input: B, C, L, S");
    return DoneWithLine(line);
}
bool E::Error6920(const std::string& word, const std::string& line) {
    Reading(6920);
    Out::AddString("Unrecognized Sub-Command Word for the Analysis/Computation data.");
    // Works on a copy because the argument is const. Line ends left over from reading would
    // otherwise break the message in the middle, so "ABC\r\n" is shown as "ABC". Trailing spaces
    // are kept here, unlike in Word() below.
    std::string shown = word;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
    Out::AddString("The Sub-Command word was interpreted to be: " + shown);
    return DoneWithLine(line);
}
namespace {
// Trims line ends and spaces from the end of a sub-command word so that it can be placed inside a
// sentence. Leading spaces stay. The word is taken by value and shortened in place; one made up
// only of these characters comes back empty, which Error6920EndOfFile relies on.
std::string Word(std::string word) {
    while (!word.empty() && (word.back() == '\n' || word.back() == '\r' || word.back() == ' '))
        word.pop_back();
    return word;
}
}  // namespace
// Shares the number 6920 with the unrecognized-word message and the two methods that follow. The
// text, not the number, tells these cases apart.
bool E::Error6920NoValue(const std::string& word, const std::string& line) {
    Reading(6920);
    Out::AddString("No numerical value was entered on the line of data for the Sub-Command " +
                   Word(word) + ".");
    return DoneWithLine(line);
}
// Names the sub-command but does not print the allowed range or the rejected value. The input line
// added at the end is where the user sees what was entered.
bool E::Error6920NotAWholeNumber(const std::string& word, const std::string& line) {
    Reading(6920);
    Out::AddString("The value entered for the Sub-Command " + Word(word) +
                   " is not a whole number of the allowed range.");
    return DoneWithLine(line);
}
bool E::Error6920EndOfFile(const std::string& word) {
    Reading(6920);
    // An empty word means the file ended while a sub-command was still being looked for, and
    // otherwise it ended while reading that sub-command's data line. The test uses the trimmed
    // word, so a word holding just a newline counts as empty and no sentence is printed with a
    // blank name.
    if (Word(word).empty()) {
        Out::AddString("End-of-file read while looking for a Sub-Command word or the blank line");
        Out::AddString("that ends the Analysis/Computation data.");
    } else {
        Out::AddString(
            "End-of-file read while trying to read the line of data for the Sub-Command " +
            Word(word) + ".");
    }
    return Done();
}
// Here and in 6950 and 6960 the count is a long, as it covers points given as pairs. An odd count
// such as 5 means one coordinate has no partner.
bool E::Error6940(long count, const std::string& line) {
    Reading(6940);
    Out::AddString("Wrong number of values entered to define a point");
    Out::AddString("on the variable depth of crack or depth of water");
    Out::AddLine("in crack profile:  %1ld values were entered;", count);
    Out::AddString("even multiples of 2 values should be entered.");
    return DoneWithLine(line);
}
bool E::Error6950(long count, const std::string& line) {
    Reading(6950);
    Out::AddString("The wrong number of values was entered to define points on an");
    Out::AddLine("individual noncircular shear surface: %1ld values were entered;", count);
    Out::AddString("even multiples of 2 values should be entered.");
    return DoneWithLine(line);
}
bool E::Error6960(long count, const std::string& line) {
    Reading(6960);
    Out::AddString("Wrong number of values entered for irregular tangent line.");
    Out::AddLine("%1ld values were entered; even multiples of 2 values should be entered.", count);
    return DoneWithLine(line);
}
// Uses Out::Reset in place of a Begin call, passing back the error file that is already set. This
// method supplies no number and no explanation, so the input line is the only text it adds.
bool E::BadRefinementOption(const std::string& line) {
    Out::Reset(Out::GetErrorFile());
    return DoneWithLine(line);
}

// --- checking

bool E::Error7000(bool entire, double minimum, double maximum) {
    Check(7000);
    if (entire) {
        Out::AddString("The maximum/minimum shear surface restrictions that require the ENTIRE");
        Out::AddString("shear surface to be within absolute bounds are out of order");
    } else {
        Out::AddString("The maximum/minimum shear surface restrictions that require at least SOME");
        Out::AddString("of the shear surface to be within absolute bounds are out of order");
    }
    Out::AddLine("Minimum value: %1.2f > Maximum value: %1.2f", minimum, maximum);
    return Done();
}
// The flag picks the end of the x range that is wrong: 7010 for a start that is not 0, 7020 for an
// end that is not 1. The value is shown with two decimals, so an end value of 0.999 appears as
// 1.00.
bool E::Error7010(bool start, double value) {
    Check(start ? 7010 : 7020);
    if (start) {
        Out::AddLine(
            "Bad starting value (= %1.2f) for custom f(x) for Chen and Morgenstern procedure",
            value);
        Out::AddString("The value for x must begin at zero.");
    } else {
        Out::AddLine(
            "Bad ending value (= %1.2f) for custom f(x) for Chen and Morgenstern procedure", value);
        Out::AddString("The value for x must end at unity (1.0).");
    }
    return Done();
}
bool E::Error7030(double radius) {
    Check(7030);
    Out::AddLine("Bad value for radius of initial trial circle  = %1.2f", radius);
    return Done();
}
bool E::Error7040() {
    Check(7040);
    Out::AddString(kAnalysisFrame);
    Out::AddString("Bad initial mode of search - mode could not be recognized.");
    return Done();
}
// A second text under number 7040, for a mode that is recognized but not computed. It states the
// alternatives because the user has to choose another mode, not correct a typing error.
bool E::Error7040Interactive() {
    Check(7040);
    Out::AddString(kAnalysisFrame);
    Out::AddString("Interactive circles (mode of computations 5) are not computed.");
    Out::AddString("An individual shear surface or a search must be chosen for the computations.");
    return Done();
}
bool E::Error7050(double radius) {
    Check(7050);
    Out::AddLine("Zero or negative radius (= %1.2f) for individual circle.", radius);
    return Done();
}
bool E::Error7060(double spacing) {
    Check(7060);
    Out::AddLine("Zero or negative minimum grid spacing (= %1.2f) for circular search.", spacing);
    return Done();
}
// Initial and final distance have separate numbers, 7070 and 7080. This method judges each
// distance by itself; 7160 reports the case where the two conflict with each other.
bool E::Error7070(bool initial, double distance) {
    Check(initial ? 7070 : 7080);
    if (initial)
        Out::AddLine("Bad initial distance (= %1.2f) for shifting of noncircular shear surface.",
                     distance);
    else
        Out::AddLine("Bad final distance (= %1.2f) for shifting of noncircular shear surface.",
                     distance);
    return Done();
}
// The text says the starting center lies below the limit, so startY is expected to be less than
// lowestY. Swapping these two doubles would compile and give a false statement.
bool E::Error7090(double startY, double lowestY) {
    Check(7090);
    Out::AddLine("Bad center for starting search.  Starting center is at Y = %1.2f", startY);
    Out::AddLine("This is below the lowest point at Y = %1.2f where centers are permitted",
                 lowestY);
    return Done();
}
bool E::Error7100(double x, double y) {
    Check(7100);
    Out::AddLine("Crack bottom elevation profile intersects the slope at x = %1.3e, y = %1.3e", x,
                 y);
    return Done();
}
bool E::Error7110(int a, int b) {
    Check(7110);
    // Side k joins corner k to corner k + 1, and side 4 closes the grid back to corner 1. Only b
    // is wrapped, so a must be a side from 1 to 3. For a = 2 and b = 4 the text reads side 2
    // (between corners 2 & 3) and side 4 (between corners 4 & 1), since (4 % 4) + 1 is 1.
    Out::AddLine(
        "Side %1d (between corners %1d & %1d) and side %1d (between corners %1d & %1d) cross.", a,
        a, a + 1, b, b, (b % 4) + 1);
    Out::AddString("Grid corners must be specified counter-clockwise around grid perimeter.");
    // The result is kept because SetStatus must still run after the message is output, while the
    // caller is to receive the output result as with the other checks. Among the methods here,
    // this is the one that also sets the status.
    const bool logged = Done();
    Cpp_KLIVEN4Messages::SetStatus(1);
    return logged;
}
bool E::Error7120(long across, long up) {
    Check(7120);
    Out::AddString("The number of points across or up the fixed grid is less than 2.");
    Out::AddString("A minimum of 2 points is required in each direction.");
    Out::AddLine("Points across: %1ld; Points up: %1ld", across, up);
    return Done();
}
bool E::Error7130(double increment) {
    Check(7130);
    Out::AddString("Illegal minimum radius increment specified for finding critical radius.");
    Out::AddLine("Specified value = %1.2f; Value must be greater than zero.", increment);
    return Done();
}
// The upper limit comes from the caller, so the text follows whatever maximum applies there. The
// lower limit of 1 is fixed in the wording.
bool E::Error7140(long number, long largest) {
    Check(7140);
    Out::AddString("Illegal number of radius increments to find critical radius.");
    Out::AddLine("Number specified = %1ld; Must be between 1 and %1ld", number, largest);
    return Done();
}
bool E::Error7150() {
    return CheckOnly(
        7150, {"Specified procedure of analysis is not valid for noncircular slip surfaces."});
}
// The argument order is final, then initial, the reverse of the order in which the search uses
// them. Both are doubles, so the compiler will not notice a swap.
bool E::Error7160(double finalDistance, double initialDistance) {
    Check(7160);
    Out::AddLine("Final distance (= %0.2f) for shifting points on the", finalDistance);
    Out::AddLine("noncircular shear surface exceeds the initial distance (= %0.2f).",
                 initialDistance);
    return Done();
}
bool E::Error7170(double steepness) {
    Check(7170);
    Out::AddLine("Maximum steepness for shifting noncircular shear surface (= %1.2f degrees)",
                 steepness);
    Out::AddString("is either negative or at least 90 degrees - this is out of bounds");
    return Done();
}
bool E::Error7180(bool low, double steepness, double limit) {
    // The two warnings have their own numbers, 7180 for too low and 7190 for too high. The limit
    // is printed without decimals, so one with a fraction would appear rounded.
    Check(low ? 7180 : 7190, 1);  // warnings: they say so and never fail the check
    Out::AddLine("Maximum steepness for shifting noncircular shear surface (= %1.2f degrees)",
                 steepness);
    if (low)
        Out::AddLine("Is probably too low (< %1.0f degrees) - this may cause problems.", limit);
    else
        Out::AddLine("Is probably too high (> %1.0f degrees) - this may cause problems.", limit);
    Out::AddString("Warning only - not fatal error.");
    return Done();
}
// The weight is printed in exponent form because it may be very small: 0.00123 appears as
// 1.230e-03, where two fixed decimals would show 0.00. The factor is passed in, so the text
// matches the one used in the check.
bool E::Error7200(double minimumWeight, double factor) {
    Check(7200);
    Out::AddString("Minimum allowable weight for computations is too low.");
    Out::AddLine("Minimum weight = %1.3e", minimumWeight);
    Out::AddLine("Allowable force imbalance must be less than %1.3f times the minimum weight.",
                 factor);
    return Done();
}
bool E::Error7210() {
    return CheckOnly(
        7210, {"Analysis/computation data are incomplete - Mode of Computations, e. g. search,",
               "individual slip surface, etc. is not defined."});
}
bool E::Error7220(double depth) {
    Check(7220);
    Out::AddLine("Crack depth (= %1.2f) is negative - not allowed.", depth);
    return Done();
}
bool E::Error7230(double depth) {
    Check(7230);
    Out::AddLine("Water depth (= %1.2f) is negative - not allowed.", depth);
    return Done();
}
bool E::Error7240(double unitWeight) {
    Check(7240);
    Out::AddLine("Unit weight of water in crack (= %1.2f) is negative - not allowed.", unitWeight);
    return Done();
}
bool E::Error7250() {
    Check(7250);
    Out::AddString(kAnalysisFrame);
    Out::AddString("No analysis/computation data.");
    return Done();
}
// Reported only when neither way of dividing the circle is usable, which is why both values
// appear. The angle is labelled in degrees, so convert it before the call if it is held in
// radians.
bool E::Error7260(double angleDegrees, double length) {
    Check(7260);
    Out::AddString("Both the arc length and subtended angle for subdividing the");
    Out::AddString("circle into slices are zero or negative.");
    Out::AddLine("Subtended angle (degrees): %1.2f; Max. slice base length: %1.2f", angleDegrees,
                 length);
    return Done();
}
bool E::Error7270(long pointNumber) {
    // Point 1 is taken as the left end, and any other number as the right end. The method cannot
    // tell an inner point from the last one, so callers must pass an end point. Both format
    // strings take a single long, so the choice between them does not affect the argument.
    Check(pointNumber == 1 ? 7270 : 7280);
    Out::AddLine(pointNumber == 1 ? "Point number %1ld at the left end of the noncircular"
                                  : "Point number %1ld at the right end of the noncircular",
                 pointNumber);
    Out::AddString("shear surface is beyond the end of the slope.");
    return Done();
}
bool E::Error7290(long pointNumber) {
    // Uses the same rule as 7270: number 1 is the left end and everything else the right end. Here
    // the point could not be placed, whereas 7270 reports that it lies beyond the slope.
    Check(pointNumber == 1 ? 7290 : 7300);
    Out::AddLine(pointNumber == 1 ? "Unable to adjust left end point (number %1ld) to lie on"
                                  : "Unable to adjust right end point (number %1ld) to lie on",
                 pointNumber);
    Out::AddString("the slope surface or crack profile.");
    return Done();
}
bool E::Error7310(bool deleted, long n1, double x1, double y1, long n2, double x2, double y2) {
    // The flag decides severity as well as number. A duplicate that was removed is warning 7320
    // with kind 1, and one that remains is error 7310 with kind 0. The two expressions have to
    // agree, or a repaired input would be reported as an error.
    Check(deleted ? 7320 : 7310, deleted ? 1 : 0);
    Out::AddString("Duplicate points for noncircular shear surface");
    Out::AddLine("First point number : %1ld; X: %1.2f, Y: %1.2f", n1, x1, y1);
    Out::AddLine("Second point number: %1ld; X: %1.2f, Y: %1.2f", n2, x2, y2);
    if (deleted) Out::AddString("Second point was deleted.");
    return Done();
}
// Equal coordinates alone are covered by 7310 and 7320. This is the case where the two points also
// carry different movement constraints, so it has its own number and no variant for a deleted
// point.
bool E::Error7330(long n1, double x1, double y1, long n2, double x2, double y2) {
    Check(7330);
    Out::AddString(
        "The following two points on the noncircular shear surface have the same coordinates");
    Out::AddLine("First point number : %1ld; X: %1.2f, Y: %1.2f", n1, x1, y1);
    Out::AddLine("Second point number: %1ld; X: %1.2f, Y: %1.2f", n2, x2, y2);
    Out::AddString(
        "However, they have different constraints for moving them - This is not allowed");
    return Done();
}
bool E::Error7340(bool left, bool right) {
    // Both ends give 7340, the left end alone 7350 and the right end alone 7360. With both flags
    // false the choice would also fall to 7360, so at least one must be true. The text below
    // repeats the same tests in the same order and must be changed along with them.
    const long number = left && right ? 7340 : (left ? 7350 : 7360);
    Check(number);
    Out::AddString(left && right ? "Both end points of shear surface are outside slope."
                   : left        ? "Left end point of shear surface is outside slope."
                                 : "Right end point of shear surface is outside slope.");
    Out::AddString("Cannot adjust end point(s) of noncircular shear surface.");
    return Done();
}
bool E::Error7370(const std::vector<s_tagTypePointXY>& points) {
    Check(7370);
    Out::AddString("The noncircular shear surface intersects the slope at the following points.");
    // The width of 15 right-aligns the numbers so that the points line up in columns: 12.5 prints
    // as 12.50 with ten spaces before it. An empty list leaves just the introductory line.
    for (const auto& p : points) Out::AddLine("X: %15.2f,     Y: %15.2f", p.x, p.y);
    return Done();
}
bool E::Error7380() { return CheckOnly(7380, {"No points for noncircular shear surface."}); }
bool E::Error7390() { return CheckOnly(7390, {"Only one point for noncircular shear surface"}); }
// Takes the number of the first point only and prints n + 1 for the second, so the two points must
// be neighbours on the surface.
bool E::Error7400(long n, double x1, double y1, double x2, double y2) {
    Check(7400);
    Out::AddString("The following segment of the noncircular slip surface is vertical:");
    Out::AddLine("Point: %1ld, X: %1.2f, Y: %1.2f", n, x1, y1);
    Out::AddLine("Point: %1ld, X: %1.2f, Y: %1.2f", n + 1, x2, y2);
    return Done();
}

namespace {
// Common body of 7420 and 7430, which list the same two neighbouring points but differ in outcome.
// The caller supplies the severity and a closing sentence, and a null pointer leaves that sentence
// out. As in 7400, the second point is numbered n + 1.
bool OutOfOrder(long number, int kind, const char* last, long n, double x1, double y1, double x2,
                double y2) {
    Check(number, kind);
    Out::AddString("The following points are out of order for noncircular shear surface");
    Out::AddLine("Point: %1ld, X: %1.2f, Y: %1.2f", n, x1, y1);
    Out::AddLine("Point: %1ld, X: %1.2f, Y: %1.2f", n + 1, x2, y2);
    if (last) Out::AddString(last);
    return Done();
}
}  // namespace

bool E::Error7420(long n, double x1, double y1, double x2, double y2) {
    return OutOfOrder(7420, 0, "Points could not be reversed to achieve proper order.", n, x1, y1,
                      x2, y2);
}
// The reversal worked, so this is kind 1 and the run can go on, while 7420 reports the same
// disorder as an error because it could not be put right.
bool E::Warning7430(long n, double x1, double y1, double x2, double y2) {
    return OutOfOrder(7430, 1, "Points were successfully reversed.", n, x1, y1, x2, y2);
}
bool E::Notice7440(long n, bool left, bool crackBottom, const s_tagTypePointXY& entered,
                   const s_tagTypePointXY& written, long leftOutFor) {
    // Uses the configured number of decimals instead of a fixed %1.2f. The notice compares the
    // entered point with the written one, and a small shift could vanish if both were rounded to
    // two places.
    const int d = analysis_settings::CoordinateDecimals();
    const auto xy = [d](const s_tagTypePointXY& p) {
        return "X: " + analysis_text::Exact(p.x, d) + ", Y: " + analysis_text::Exact(p.y, d);
    };
    Check(7440, 2);
    // The sentence is formatted by Text() first and passed on as a finished string. The lines
    // below join std::string pieces, which cannot be passed through a printf-style argument list.
    Out::AddString(Text("%s end point (number %ld) of the noncircular shear surface is moved",
                        left ? "Left" : "Right", n));
    Out::AddString(std::string(crackBottom ? "to the bottom of the crack" : "onto the slope") +
                   " in the computation input file;");
    Out::AddString("the point entered is kept in the data.");
    Out::AddString("Entered: " + xy(entered));
    // A positive value is the number of the point that the moved end now coincides with, in which
    // case no separate point is written. Zero or less means the point is written, and its new
    // coordinates are shown instead.
    if (leftOutFor > 0)
        Out::AddString(
            Text("Written: none - moved, it is the same as point number %ld.", leftOutFor));
    else
        Out::AddString("Written: " + xy(written));
    return Done();
}
// The tolerance can be given as a force or as a fraction, and the flag tells which one was zero or
// negative: 7450 for the absolute value, 7460 for the fraction. Error7480 makes the same split for
// moments.
bool E::Error7450(bool absolute) {
    return absolute
               ? CheckOnly(7450,
                           {"Value of allowable force imbalance specified is zero or negative."})
               : CheckOnly(
                     7460,
                     {"Value of allowable force imbalance fraction specified is zero or negative."});
}
bool E::Error7470(double minimumWeight) {
    Check(7470);
    Out::AddString("Minimum total weight allowed for stability computations is zero or negative.");
    Out::AddLine("Minimum total weight specified or assumed = %1.3e", minimumWeight);
    return Done();
}
bool E::Error7480(bool absolute) {
    return absolute
               ? CheckOnly(7480,
                           {"Value of allowable moment imbalance specified is zero or negative."})
               : CheckOnly(
                     7490,
                     {"Value of allowable moment imbalance fraction specified is zero or negative."});
}

// --- circle and slope intersections

namespace {
using K4Messages = Cpp_KLIVEN4Messages;
}  // namespace

// From here on messages are started and filled through Cpp_KLIVEN4Messages, with no output call at
// the end. There is thus no result to pass on, and true is returned so that the signature matches
// the other methods.
bool E::Notice8010(long intersections, long segments) {
    K4Messages::StartMessage(8010, 2);
    K4Messages::AddNoticeLine(
        Text("Circle intersects the slope %1ld times and there are %1ld segments.", intersections,
             segments));
    K4Messages::AddNoticeLine("All were rejected because they were outside the restrictions.");
    return true;
}
bool E::Notice8070() {
    K4Messages::StartMessage(8070, 2);
    K4Messages::AddNoticeLine("Circle does not intersect the slope.");
    return true;
}
// The one error in this group. The kind given to StartMessage and the method that adds the lines
// belong together: 0 with AddErrorLine, 1 with AddWarningLine, 2 with AddNoticeLine.
bool E::Error8100() {
    K4Messages::StartMessage(8100, 0);
    K4Messages::AddErrorLine("Depth of crack is greater than depth of circle.");
    return true;
}
bool E::Notice8140(long intersections) {
    K4Messages::StartMessage(8140, 2);
    K4Messages::AddNoticeLine(
        Text("Circle intersects slope %1ld times, but there is no segment", intersections));
    K4Messages::AddNoticeLine("entirely within the slope");
    return true;
}
// The three counts are all longs and easy to mix up: crossings of the slope, segments between
// them, and the segments found valid. It is a warning because several valid segments exist and all
// but the uppermost are ignored.
bool E::Warning8220(long intersections, long segments, long valid) {
    K4Messages::StartMessage(8220, 1);
    K4Messages::AddWarningLine(
        Text("Circle intersects the slope %1ld times and there are %1ld segments that intersect",
             intersections, segments));
    K4Messages::AddWarningLine(Text(
        "the slope.  There are %1ld valid segments and only the uppermost one is used.", valid));
    return true;
}
// Differs from 8220 in that one segment alone was valid, so no choice had to be made and a notice
// is enough.
bool E::Notice8230(long intersections, long segments) {
    K4Messages::StartMessage(8230, 2);
    K4Messages::AddNoticeLine(
        Text("Circle intersects the slope %1ld times and there are %1ld segments", intersections,
             segments));
    K4Messages::AddNoticeLine(
        "that intersect the slope.  Only one segment was valid and was used.");
    return true;
}
bool E::Notice8240(long intersections) {
    K4Messages::StartMessage(8240, 2);
    K4Messages::AddNoticeLine(
        Text("Circle intersects the slope %1ld times and there is more than one", intersections));
    K4Messages::AddNoticeLine("valid segment.  Only the uppermost valid segment was analyzed.");
    return true;
}
bool E::Warning8260(const std::vector<s_tagTypePointXY>& points, long total) {
    // Lists no more than 15 points so that the message stays short, and fewer when the list is
    // shorter, which also keeps the loop within the vector. The template argument is needed
    // because the literal is an int and the size a long, and std::min wants one type.
    const long shown = std::min<long>(15, static_cast<long>(points.size()));
    K4Messages::StartMessage(8260, 1);
    K4Messages::AddWarningLine(
        Text("Circle intersects slope an odd number of times (%1ld intersections)", total));
    // Compares with the total passed in, not with the size of the list. With 3 points and a total
    // of 3 the list is announced as complete; with 17 of each, or with 3 points and a total of 5,
    // it is announced as the first 15 or the first 3.
    if (shown == total)
        K4Messages::AddWarningLine(
            "The following intersections of the circle with the slope were found:");
    else
        K4Messages::AddWarningLine(Text(
            "Following are the first %1ld intersections of the circle with the slope:", shown));
    for (long i = 0; i < shown; ++i)
        K4Messages::AddWarningLine(Text("X: %1.2f, Y: %1.2f", points[i].x, points[i].y));
    K4Messages::AddWarningLine("There should be an even number of intersections.");
    K4Messages::AddWarningLine("There may not be sufficient slope data.");
    return true;
}
