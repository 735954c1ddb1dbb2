/*
 * Builds the numbered messages for faults in load and reinforcement data. Each public function
 * words its lines and passes them to Reading, for faults met while reading input, or to Check, for
 * faults found by the data check; a few set up the message themselves. All end in Emit, which
 * outputs the message and then keeps it in a list that can be looked through and cleared. Callers
 * decide whether a fault exists: nothing is tested here, and the values passed in are only
 * printed.
 */
#include "loads/load_messages.h"

#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "loads/load_message_output.h"
#include "platform/state_reset.h"

namespace {

const char* const kDistributedFrame = "ERROR IN DISTRIBUTED LOAD INPUT DATA.";
const char* const kLineLoadFrame = "ERROR IN LINE LOAD INPUT DATA.";
const char* const kReinforcementFrame = "ERROR IN REINFORCEMENT LINE INPUT DATA.";

// Created at first use, so a message raised during start-up finds the list ready. It grows with
// each message until it is cleared.
std::vector<s_LoadMessage>& Emitted() {
    static std::vector<s_LoadMessage> messages;
    return messages;
}

// Output comes before the move, which leaves m without its text. The result is true for warnings
// and notices as well as errors, so a caller cannot read the severity from it.
bool Emit(s_LoadMessage m) {
    OutputLoadMessage(m);
    Emitted().push_back(std::move(m));
    return true;
}

// Reading message (form R), optionally with the input line (form L).
bool Reading(int number, const char* frame, std::vector<std::string> lines,
             const std::string* input = nullptr, bool pendingTitle = false) {
    // The kind is not set and stays at the structure's default. The frame goes in first, so it
    // heads the message whatever lines follow.
    s_LoadMessage m;
    m.number = number;
    m.pendingTitle = pendingTitle;
    m.lines.push_back(frame);
    for (auto& l : lines) m.lines.push_back(std::move(l));
    // The pointer decides, not the text: an empty input line still counts as one, while null means
    // there is none to show. The text is copied, so the caller's string need not outlive the call.
    if (input) {
        m.hasInputLine = true;
        m.inputLine = *input;
    }
    return Emit(std::move(m));
}

// Check message (form T).
bool Check(int number, int kind, std::vector<std::string> lines) {
    s_LoadMessage m;
    m.number = number;
    m.kind = kind;
    // Lets the banner of the running check appear above the message, which is why no frame line is
    // added here.
    m.pendingTitle = true;
    m.lines = std::move(lines);
    return Emit(std::move(m));
}

// Both labels used with this are 21 characters long, so the two points of a pair line up under
// each other.
std::string ReinforcementPointLine(const char* label, long p, double x, double y, double l,
                                   double t) {
    return FormatText("%s%1ld; X: %1.2f, Y: %1.2f, Long Force: %1.2f, Trans. Force: %1.2f", label,
                      p, x, y, l, t);
}

}  // namespace

// The reference is to the live list: later messages appear in it, and they may move its elements,
// so a reference to a single message should not be kept.
const std::vector<s_LoadMessage>& EmittedLoadMessages() { return Emitted(); }
void ClearEmittedLoadMessages() { Emitted().clear(); }
// Empties the list with the other load state, so that messages of one run are not taken for those
// of the next.
const platform::StateReset g_loadMessagesReset(platform::ResetPhase::Loads,
                                               &ClearEmittedLoadMessages);

// Carries no input line, unlike the other bad-line messages that receive the text from the caller.
bool Cpp_LoadErrors::Error5300(int stage) {
    return Reading(5300, kDistributedFrame,
                   {FormatText("Bad line of data for distributed loads for stage %1d", stage)});
}

// Worded for a piezometric line number of zero or less, where the number itself is wrong;
// Error5340 is for a number with no such line behind it.
bool Cpp_LoadErrors::Error5320(int pieNumber, int stage, const std::string& line) {
    return Reading(
        5320, kDistributedFrame,
        {FormatText("Piezometric line number %d which was specified to generate the distributed",
                    pieNumber),
         FormatText("loads for stage %1d is not valid - must be greater than zero.\n", stage)},
        &line);
}

bool Cpp_LoadErrors::Error5330(int stage, const std::string& line) {
    return Reading(
        5330, kDistributedFrame,
        {FormatText("Bad line of data to terminate distributed load data for stage %1d", stage),
         "No numerical values and line is not blank - A blank line of data is required."},
        &line);
}

// Framed like a reading message but begun as a check message, so a pending banner can come before
// it. No input line is passed, as the fault lies in a reference to other data.
bool Cpp_LoadErrors::Error5340(int pieNumber, int stage) {
    return Reading(
        5340, kDistributedFrame,
        {FormatText("Piezometric line number %d which was specified to generate the distributed",
                    pieNumber),
         FormatText("loads for stage %1d does not exist.\n", stage)},
        nullptr, true);
}

// Covers the case where loads are to be generated but there is no slope line and none could be
// built from other data.
bool Cpp_LoadErrors::Error5350(int stage) {
    return Reading(
        5350, kDistributedFrame,
        {"No slope geometry and slope geometry could not be generated.",
         FormatText("Thus, unable to generate distributed load data for stage %d.", stage)});
}

// A distributed load point takes 4 values, so 8 values make two points and 6 values are a case for
// this message, which prints the count found.
bool Cpp_LoadErrors::Error5380(int stage, long count, const std::string& line) {
    return Reading(
        5380, kDistributedFrame,
        {FormatText("Wrong number of values for coordinates for distributed loads (Stage %1d)",
                    stage),
         FormatText("%1ld values were input; integer multiples of 4 values (e. g. 4, 8, 12) are "
                    "required.",
                    count)},
        &line);
}

// For a stage with no points at all; Error5430 is the case of exactly one, which gives no segment
// to carry a load.
bool Cpp_LoadErrors::Error5410(int stage) {
    return Check(
        5410, s_LoadMessage::Error,
        {FormatText("Missing (no) data points for distributed loads for stage %1d.", stage)});
}

// A warning and not an error: without slope data the position of the loads can be neither
// confirmed nor refused.
bool Cpp_LoadErrors::Warning5420() {
    return Check(5420, s_LoadMessage::Warning,
                 {"Unable to check if the distributed loads lie on the surface",
                  "of the slope because no slope data are available."});
}

bool Cpp_LoadErrors::Error5430(int stage) {
    return Check(5430, s_LoadMessage::Error,
                 {FormatText("Only one data point for distributed loads for stage %1d.", stage)});
}

// Coordinates are rounded to two decimals, so a point off the slope by less than that can print
// the same as a point on it: a Y of 10.004 shows as 10.00.
bool Cpp_LoadErrors::Error5440(long point, int stage, double x, double y) {
    return Check(
        5440, s_LoadMessage::Error,
        {FormatText("Distributed load point number %1ld for stage %1d is not on the slope.", point,
                    stage),
         FormatText("Point coordinates are - X: %1.2f, Y: %1.2f", x, y)});
}

// Three outcomes share this text: reversed 1 gives warning 5460, 0 gives error 5470, and any other
// value gives error 5450 without a closing remark. point is the first of the pair and the second
// is taken to follow it, so point 3 prints points 3 and 4.
bool Cpp_LoadErrors::Error5450(int reversed, long stage, long point, double x1, double y1,
                               double x2, double y2) {
    std::vector<std::string> lines = {
        FormatText(
            "The following points are out of order for the distributed loads for stage: %1ld",
            stage),
        FormatText("Point: %1ld, X: %1.2f, Y: %1.2f", point, x1, y1),
        FormatText("Point: %1ld, X: %1.2f, Y: %1.2f", point + 1, x2, y2)};
    int number = 5450;
    int kind = s_LoadMessage::Error;
    if (reversed == 1) {
        // Turned round, the points are in order: the check goes on without an error.
        number = 5460;
        kind = s_LoadMessage::Warning;
        lines.push_back("Points were successfully reversed.");
    } else if (reversed == 0) {
        // Here turning the points round was tried and did not help, so the kind stays an error.
        number = 5470;
        lines.push_back("Points could not be reversed to achieve proper order.");
    }
    return Check(number, kind, std::move(lines));
}

// The numbers of both end points are passed in separately from the segment number, so this text
// does not assume how they are related.
bool Cpp_LoadErrors::Error5480(long segment, int stage, long p1, double x1, double y1, long p2,
                               double x2, double y2) {
    return Check(5480, s_LoadMessage::Error,
                 {FormatText("Distributed load segment number %1ld for stage %1d does not coincide "
                             "with slope.",
                             segment, stage),
                  FormatText("First point  (%1ld) X: %1.2f, Y: %1.2f", p1, x1, y1),
                  FormatText("Second point (%1ld) X: %1.2f, Y: %1.2f", p2, x2, y2)});
}

bool Cpp_LoadErrors::Error5500(int stage) {
    return Reading(5500, kLineLoadFrame,
                   {FormatText("Bad line of data for line load for stage %1d", stage)});
}

// The reading form of the option fault, with the frame line; Error5600 has the same wording for
// the data check. A change of the allowed options has to be made in both.
bool Cpp_LoadErrors::Error5510(long number, int stage, int option) {
    return Reading(5510, kLineLoadFrame,
                   {FormatText("Bad option for defining force format for line load number %1ld "
                               "(Stage %1d).",
                               number, stage),
                    FormatText("Option = %1d - Must be either 1 or 2.", option)});
}

bool Cpp_LoadErrors::Error5550(int stage, const std::string& line) {
    return Reading(5550, kLineLoadFrame,
                   {FormatText("Bad line of data to terminate line load data for stage %1d", stage),
                    "No numerical values and line is not blank - A blank line of data is "
                    "required."},
                   &line);
}

// One line load takes 6 values, so 12 values make two loads, while 8 would leave two values over.
bool Cpp_LoadErrors::Error5580(int stage, long count, const std::string& line) {
    return Reading(
        5580, kLineLoadFrame,
        {FormatText("Wrong number of values for a line load (Stage %1d) - %1ld values were input",
                    stage, count),
         "Integer multiples of 6 values (e. g. 6, 12, etc.) are required."},
        &line);
}

// Needed beside Error5510 because the data check looks at the loads held in memory, where there is
// no input to frame the message.
bool Cpp_LoadErrors::Error5600(long number, int stage, int option) {
    return Check(5600, s_LoadMessage::Error,
                 {FormatText("Bad option for defining force format for line load number %1ld "
                             "(Stage %1d).",
                             number, stage),
                  FormatText("Option = %1d - Must be either 1 or 2.", option)});
}

// first and second are list numbers of the two loads, printed in the order given, so the caller
// settles which is named first.
bool Cpp_LoadErrors::Error5610(long first, long second, int stage) {
    return Check(
        5610, s_LoadMessage::Error,
        {FormatText("Line loads numbers %1ld and %1ld (Stage %1d) coincide.", first, second, stage),
         "Two line loads cannot have the same coordinates.\n"});
}

// A load without force has no effect and no direction, yet it is reported as an error and not as a
// warning.
bool Cpp_LoadErrors::Error5620(long number, int stage) {
    return Check(
        5620, s_LoadMessage::Error,
        {FormatText("Zero force for line load number %1ld (Stage %1d).\n", number, stage)});
}

// Reinforcement lines are told apart by their number, so the number is printed here to let the
// user find both entries.
bool Cpp_LoadErrors::Error5700(long line) {
    return Reading(
        5700, kReinforcementFrame,
        {FormatText("You have entered data for another reinforcement line number %1ld.", line),
         "You already entered data for a reinforcement line with this number."});
}

bool Cpp_LoadErrors::Error5710() {
    return Reading(5710, kReinforcementFrame, {"Bad line of data for reinforcement line."});
}

bool Cpp_LoadErrors::Error5720(int line) {
    return Reading(
        5720, kReinforcementFrame,
        {FormatText("Bad line of data for points for reinforcement line number %1d", line)});
}

// Names no line number, because the blank line it asks for closes the data of all reinforcement
// lines together.
bool Cpp_LoadErrors::Error5740(const std::string& line) {
    return Reading(5740, kReinforcementFrame,
                   {"Bad line of data to terminate all reinforcement line data - blank line "
                    "required."},
                   &line);
}

// Worded for fewer than 4 values, so not even one point is complete: 3 values belong here.
// Error5810 is worded for a count that is not a multiple of 4, such as 6.
bool Cpp_LoadErrors::Error5770(long line, long count, const std::string& input) {
    return Reading(
        5770, kReinforcementFrame,
        {FormatText("Not enough values for a point on reinforcement line number %1ld.", line),
         FormatText("%1ld values were input - At least 4 values are required.", count)},
        &input);
}

bool Cpp_LoadErrors::Error5810(long line, long count, const std::string& input) {
    return Reading(
        5810, kReinforcementFrame,
        {"Wrong number of values on line of data for reinformement line points for",
         FormatText("line %1ld.  %1ld values were entered - Must be even multiples of 4 values.",
                    line, count)},
        &input);
}

// The option concerns how the forces act on slices and shear surface; its value is not passed in,
// so only the line number is shown.
bool Cpp_LoadErrors::Error5820(long line) {
    return Check(5820, s_LoadMessage::Error,
                 {"Bad option to specify how reinforcement forces are applied to slices",
                  FormatText("and shear surface for reinforcement line number %1ld", line)});
}

// deleted picks number, kind and last line together: true gives warning 5830 with the remark that
// the second point is gone, false gives error 5840. The number in the function's name is therefore
// only one of the two it can emit.
bool Cpp_LoadErrors::Error5840(bool deleted, long line, long p1, double x1, double y1, double l1,
                               double t1, long p2, double x2, double y2, double l2, double t2) {
    std::vector<std::string> lines = {
        FormatText("Duplicate points for line number: %1ld", line),
        ReinforcementPointLine("First point number : ", p1, x1, y1, l1, t1),
        ReinforcementPointLine("Second point number: ", p2, x2, y2, l2, t2)};
    if (deleted) lines.push_back("Second point was deleted.");
    return Check(deleted ? 5830 : 5840, deleted ? s_LoadMessage::Warning : s_LoadMessage::Error,
                 std::move(lines));
}

// Separate from a plain duplicate because the forces differ at one place: dropping either point
// would lose a value, so this stays an error. Both force pairs are printed for comparison.
bool Cpp_LoadErrors::Error5850(long line, long p1, double x1, double y1, double l1, double t1,
                               long p2, double x2, double y2, double l2, double t2) {
    return Check(
        5850, s_LoadMessage::Error,
        {FormatText("The following two points on line %1ld have the same coordinates,", line),
         "but the values for the forces are different.",
         ReinforcementPointLine("First point number : ", p1, x1, y1, l1, t1),
         ReinforcementPointLine("Second point number: ", p2, x2, y2, l2, t2),
         "This is not allowed."});
}

// Zero points; Error5870 covers a single point, which also gives no segment.
bool Cpp_LoadErrors::Error5860(long line) {
    return Check(5860, s_LoadMessage::Error,
                 {FormatText("No points for reinforcement line number: %1ld", line)});
}

bool Cpp_LoadErrors::Error5870(long line) {
    return Check(5870, s_LoadMessage::Error,
                 {FormatText("Only one point for reinforcement line number: %1ld", line)});
}

// Reversed points make warning 5900, the others error 5890. As the flag is a bool there is no
// third outcome as in Error5450, and a closing remark is given in both cases. The second point is
// again numbered point + 1.
bool Cpp_LoadErrors::Error5890(bool reversed, long line, long point, double x1, double y1,
                               double x2, double y2) {
    return Check(
        reversed ? 5900 : 5890, reversed ? s_LoadMessage::Warning : s_LoadMessage::Error,
        {FormatText("The following points are out of order for reinforcement line number: %1ld",
                    line),
         FormatText("Point: %1ld, X: %1.2f, Y: %1.2f", point, x1, y1),
         FormatText("Point: %1ld, X: %1.2f, Y: %1.2f", point + 1, x2, y2),
         reversed ? "Points were successfully reversed."
                  : "Points could not be reversed to achieve proper order."});
}

namespace {
// Gives five lines: the heading, then a title and the end points for each segment. Both segments
// use the same two formats, so their wording cannot drift apart. The callers add their own lines
// after these.
std::vector<std::string> SegmentLines(const char* first, long line1, long segment1, double ax1,
                                      double ay1, double ax2, double ay2, long line2, long segment2,
                                      double bx1, double by1, double bx2, double by2) {
    const char* const head = "Line number %1ld, segment %1ld, with the following end point "
                             "coordinates:";
    const char* const ends = "X1: %1.2f, Y1: %1.2f; X2: %1.2f, Y2: %1.2f";
    return {first, FormatText(head, line1, segment1), FormatText(ends, ax1, ay1, ax2, ay2),
            FormatText(head, line2, segment2), FormatText(ends, bx1, by1, bx2, by2)};
}
}  // namespace

// A notice, since coinciding segments are allowed. The closing line says so to the user, who sees
// the text and may not know the kinds.
bool Cpp_LoadErrors::Notice5920(long line1, long segment1, double ax1, double ay1, double ax2,
                                double ay2, long line2, long segment2, double bx1, double by1,
                                double bx2, double by2) {
    auto lines = SegmentLines("The following two reinforcement line segments coincide:", line1,
                              segment1, ax1, ay1, ax2, ay2, line2, segment2, bx1, by1, bx2, by2);
    lines.push_back("Notice Only - not fatal");
    return Check(5920, s_LoadMessage::Notice, std::move(lines));
}

bool Cpp_LoadErrors::Notice5930(long line1, long segment1, double ax1, double ay1, double ax2,
                                double ay2, long line2, long segment2, double bx1, double by1,
                                double bx2, double by2, double x, double y) {
    auto lines = SegmentLines("The following two reinforcement line segments intersect:", line1,
                              segment1, ax1, ay1, ax2, ay2, line2, segment2, bx1, by1, bx2, by2);
    // The crossing point is the one thing this adds to the coincidence notice; coinciding segments
    // have no single point to name.
    lines.push_back(FormatText("Intersection point - X: %1.2f, Y: %1.2f", x, y));
    lines.push_back("Notice Only - not fatal");
    return Check(5930, s_LoadMessage::Notice, std::move(lines));
}

// Takes a pair of point numbers from each line, so the user can find the crossing on both the
// reinforcement and the slope.
bool Cpp_LoadErrors::Error5910(int line, int r1, int r2, int s1, int s2) {
    return Check(
        5910, s_LoadMessage::Error,
        {FormatText("Reinforcement line number %1d intersects slope", line),
         FormatText("Intersection occurs between reinforcement line points %1d and %1d.", r1, r2),
         FormatText("Intersection occurs between slope line points %1d and %1d.", s1, s2)});
}

bool Cpp_LoadErrors::Notice5940(long line, long point) {
    return Check(5940, s_LoadMessage::Notice,
                 {FormatText("Zero force at interior point on reinforcement for line %1ld, point "
                             "%1ld.",
                             line, point),
                  "This is a WARNING ONLY - not a fatal error"});
}

// Reports once for the whole line instead of once for each point: outside is how many of its
// points lie above the slope, points the total, and point with x and y the first of them. With 2
// of 5 points outside, starting at point 4, the text reads "2 of 5; the first is point 4".
bool Cpp_LoadErrors::Error5970(long line, long outside, long points, long point, double x,
                               double y) {
    return Check(5970, s_LoadMessage::Error,
                 {FormatText("Reinforcement line number %1ld lies outside the soil (above the "
                             "slope line).",
                             line),
                  FormatText("Points above the slope line: %1ld of %1ld; the first is point "
                             "%1ld - X: %1.2f, Y: %1.2f.",
                             outside, points, point, x, y)});
}

// Two forms share this number, and the type of the middle argument picks one: a double is the
// height of an individual geogrid, a bool says which grid of a layout is meant. An int there would
// fit both equally well and not compile.
bool Cpp_LoadErrors::Error5980(long grid, double y, double length) {
    return Check(5980, s_LoadMessage::Error,
                 {FormatText("Zero or negative length (= %1.2f) for individual geogrid number "
                             "%1ld at Y: %1.2f.",
                             length, grid, y),
                  "The length must be greater than zero."});
}

// A layout is described by its highest and lowest grid, so the message names the end at fault
// where the other form gives a height.
bool Cpp_LoadErrors::Error5980(long layout, bool highest, double length) {
    return Check(5980, s_LoadMessage::Error,
                 {FormatText("Zero or negative length (= %1.2f) for the %s grid of geogrid layout "
                             "number %1ld.",
                             length, highest ? "highest" : "lowest", layout),
                  "The length must be greater than zero."});
}

bool Cpp_LoadErrors::Warning5990(long fileLine, double number, const std::string& after,
                                 const std::string& what, const std::string& input) {
    // Filled in by hand because it mixes what the helpers keep apart: it is a warning, yet it
    // shows an input line. It also asks to be kept for the data errors, which neither helper does.
    s_LoadMessage m;
    m.number = 5990;
    m.kind = s_LoadMessage::Warning;
    m.keptForDataErrors = true;
    const std::string where = fileLine > 0 ? FormatText("Line %1ld of the input file", fileLine)
                                           : "A line of the input file";
    // The number is not cut to two decimals here, since 5.001 would then read as 5.00 and hide why
    // it names no unit.
    m.lines = {where + ": the number " + ShortestNumber(number) + " after " + after,
               "names no length unit (0 feet, 1 inches, 2 millimeters, 3 centimeters, 4 meters).",
               "The number is left out: " + what + " is read in the problem's length unit."};
    m.hasInputLine = true;
    m.inputLine = input;
    return Emit(std::move(m));
}

// Goes to the listing alone, past the data-error output, though it is still recorded with the
// other messages. above tells which side of the line lacks the material.
bool Cpp_LoadErrors::Error5950(bool above, long line, long segment, long material) {
    s_LoadMessage m;
    m.number = 5950;
    m.listingOnly = true;
    m.lines = {FormatText("Missing material properties for interface %s reinforcement line %1ld",
                          above ? "ABOVE" : "BELOW", line),
               FormatText("Segment number %1ld - Material number %1ld", segment, material)};
    return Emit(std::move(m));
}

// Shares number 5950 with the function above, so the number alone does not tell them apart. This
// one is raised while reading: it has the frame and the input line, goes through the data-error
// output and compares the count of values found with the count required.
bool Cpp_LoadErrors::Error5950Reading(long line, long count, long required,
                                      const std::string& input) {
    return Reading(
        5950, kReinforcementFrame,
        {FormatText(
             "Interface material properties were missing for reinforcement line number %1ld.",
             line),
         FormatText("%1ld values were input - %1ld values are required.", count, required)},
        &input, true);
}

// For a material that is present but of the wrong sort, where Error5950 is for a missing one. The
// stage is printed as well, so the same segment can be reported for each stage without the
// messages looking alike.
bool Cpp_LoadErrors::Error5960(bool above, long line, long segment, long material, int stage) {
    s_LoadMessage m;
    m.number = 5960;
    m.listingOnly = true;
    m.lines = {FormatText("Material properties for interface %s reinforcement line %1ld",
                          above ? "ABOVE" : "BELOW", line),
               "are not interface properties.",
               FormatText("Segment number %1ld - Material number %1ld (Stage %1d)", segment,
                          material, stage)};
    return Emit(std::move(m));
}
