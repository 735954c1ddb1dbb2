/*
 * Holds the wording of the numbered messages about shear strength data. Numbers 3010 to 3450
 * concern the reading of input lines and open through ReadingStrength; 3490 to 3760 concern checks
 * of strength data and open with BeginCheck. After opening, each method adds its lines in display
 * order and ends with one finishing call, whose result it returns; since the output calls are
 * static and carry no message object, this sequence should not be interleaved with another
 * message. The strength reader ignores the returned value and reports failure with its own false.
 */
#include "profile/strength_messages.h"

#include "core/data_error_output.h"

namespace {

using Out = Cpp_DataErrorOutput;
constexpr int kStrengthErrorKind = 0;
// Used by 3720 and 3740 only; the other messages are of the error kind.
constexpr int kStrengthWarningKind = 1;
// Printed with the reading messages only; the check messages pass no frame.
const char* const kStrengthFrame = "ERROR IN MATERIAL (SHEAR STRENGTH) INPUT DATA";

// Keeps kind and frame the same for all reading messages, so that each method gives only its
// number.
void ReadingStrength(long number) { Out::BeginReading(number, kStrengthErrorKind, kStrengthFrame); }

}  // namespace

// The reader passes the initials in upper case, with a space for a missing one, so a single letter
// A is shown as "A" and a blank.
bool Cpp_StrengthMessages::Message3010(long n, char a, char b, const std::string& line) {
    ReadingStrength(3010);
    Out::AddLine("Shear strength option for material number %ld could not be determined", n);
    Out::AddLine("from the following character or pair of characters: %c %c", a, b);
    return Out::FinishWithInputLine(line);
}

// For a point line that could not be read at all; there is no line text to show, hence the plain
// Finish.
bool Cpp_StrengthMessages::Message3020(long n) {
    ReadingStrength(3020);
    Out::AddLine("Bad line of data for anisotropic shear strengths for material number %1ld.", n);
    return Out::Finish();
}

// Used as a table entry of the reader, which fixes the long parameter; the cast makes the argument
// fit %d.
bool Cpp_StrengthMessages::Message3030(long n) {
    ReadingStrength(3030);
    Out::AddString("Bad line of data for shear strengths defined by a constant");
    Out::AddLine(" c/p ratio for material number: %d", static_cast<int>(n));
    return Out::Finish();
}

bool Cpp_StrengthMessages::Message3040(long n) {
    ReadingStrength(3040);
    Out::AddLine("Bad line of data for conventional shear strengths for material number: %ld", n);
    return Out::Finish();
}

bool Cpp_StrengthMessages::Message3050(long n) {
    ReadingStrength(3050);
    Out::AddString("Bad line of data for shear strengths increasing linearly below");
    Out::AddLine("the profile line for material number: %d", static_cast<int>(n));
    return Out::Finish();
}

bool Cpp_StrengthMessages::Message3060(long n) {
    ReadingStrength(3060);
    Out::AddString("Bad line of data for shear strengths increasing linearly below");
    Out::AddLine("horizontal reference for material number: %d", static_cast<int>(n));
    return Out::Finish();
}

// Also called through the reader's table, for option 9.
bool Cpp_StrengthMessages::Message3070Strengths(long n) {
    ReadingStrength(3070);
    Out::AddString("Bad line of data for shear strengths defined by interpolation");
    Out::AddLine(" of strengths from scattered points for material number: %d",
                 static_cast<int>(n));
    return Out::Finish();
}

// The option 7 counterpart of 3020, given when reading fails before the closing blank line.
bool Cpp_StrengthMessages::Message3080(long n) {
    ReadingStrength(3080);
    Out::AddLine("Bad line of data for nonlinear failure envelope for material number %1ld.", n);
    return Out::Finish();
}

bool Cpp_StrengthMessages::Message3100(long n) {
    ReadingStrength(3100);
    Out::AddLine("Bad line of data for 2-stage linear strength envelopes for material number %1ld",
                 n);
    return Out::Finish();
}

// The same failure for the two-stage points of option 12.
bool Cpp_StrengthMessages::Message3110(long n) {
    ReadingStrength(3110);
    Out::AddLine("Bad line of data for 2-stage nonlinear envelope for material %ld.", n);
    return Out::Finish();
}

// Given after the complete groups of the line were stored. The reader's int arguments widen to
// long here, as %ld needs.
bool Cpp_StrengthMessages::Message3120(long n, long count, long multiple, const std::string& line) {
    ReadingStrength(3120);
    Out::AddString("Not enough numerical values were input to define a line of anisotropic");
    Out::AddLine("shear strength data for material number %1ld.", n);
    Out::AddLine("%ld values were input; even multiples of %ld are required.", count, multiple);
    return Out::FinishWithInputLine(line);
}

// The 2 is part of the text, so a change of the reader's group size for option 7 has to be made
// here as well. A line of 5 values stores two points and then leads here.
bool Cpp_StrengthMessages::Message3130(long n, long count, const std::string& line) {
    ReadingStrength(3130);
    Out::AddString("Not enough numerical values were input to define a line of nonlinear");
    Out::AddLine("envelope data for material number %1ld.", n);
    Out::AddLine("%ld values were input; even multiples of 2 are required.", count);
    return Out::FinishWithInputLine(line);
}

// Takes count and multiple as int, unlike 3120, so these two are printed with %d and only n with
// %ld.
bool Cpp_StrengthMessages::Message3140(long n, int count, int multiple, const std::string& line) {
    ReadingStrength(3140);
    Out::AddString("Not enough numerical values were input to define a line of 2-Stage");
    Out::AddLine("nonlinear envelope data for material number %1ld.", n);
    Out::AddLine("%d values were input; even multiples of %d are required.", count, multiple);
    return Out::FinishWithInputLine(line);
}

// Given for option 6, after the reader has reset the record.
bool Cpp_StrengthMessages::Message3190(long n) {
    ReadingStrength(3190);
    Out::AddString("A nonlinear shear strength (failure) envelope is not");
    Out::AddString("available in this version of KLIVEN.  A nonlinear");
    Out::AddLine("shear strength envelope was specified for material number: %ld", n);
    return Out::Finish();
}

// For a line that is not blank yet holds no number, such as a word where the blank line should be.
bool Cpp_StrengthMessages::Message3200(long n, const std::string& line) {
    ReadingStrength(3200);
    Out::AddLine("Non-blank termination of anisotropic strength data for material number %1ld.", n);
    return Out::FinishWithInputLine(line);
}

// Same case as 3200 for option 7; a wrong number of values goes to 3130 instead.
bool Cpp_StrengthMessages::Message3210(long n, const std::string& line) {
    ReadingStrength(3210);
    Out::AddLine("Bad data for coordinates for nonlinear envelope for material %1ld", n);
    Out::AddString("Must either be multiples of 2 or blank line to terminate.");
    return Out::FinishWithInputLine(line);
}

// Same case as 3200 for option 12.
bool Cpp_StrengthMessages::Message3220(long n, const std::string& line) {
    ReadingStrength(3220);
    Out::AddString("Non-blank termination of data for nonlinear envelope for two-stage");
    Out::AddLine("shear strengths for material number %1ld.", n);
    return Out::FinishWithInputLine(line);
}

// The required count comes from the caller, which passes 4 to agree with its table row.
bool Cpp_StrengthMessages::Message3230(int n, int count, int required, const std::string& line) {
    ReadingStrength(3230);
    Out::AddString("Not enough numerical values were input to define the shear strength when the");
    Out::AddLine("shear strength is defined by a constant c/p ratio for material number %d", n);
    Out::AddLine("%d values were input; %d value is required.", count, required);
    return Out::FinishWithInputLine(line);
}

bool Cpp_StrengthMessages::Message3240(int n, int count, int required, const std::string& line) {
    ReadingStrength(3240);
    Out::AddString("Not enough numerical values were input to define the conventional");
    Out::AddLine("Shear strengths for material number %d", n);
    Out::AddLine("%d values were input; %d value is required.", count, required);
    return Out::FinishWithInputLine(line);
}

// All numbers are long here and printed with %ld; changing a parameter type means changing its
// conversion too.
bool Cpp_StrengthMessages::Message3250(long n, long count, long required, const std::string& line) {
    ReadingStrength(3250);
    Out::AddString("Not enough numerical values were input to define the shear strength when the");
    Out::AddLine("shear strength increases linearly below the profile line for material number %ld",
                 n);
    Out::AddLine("%ld values were input; %ld value is required.", count, required);
    return Out::FinishWithInputLine(line);
}

// One AddLine holds three numbers, so the arguments must stay in the order material, count,
// required.
bool Cpp_StrengthMessages::Message3260(int n, int count, int required, const std::string& line) {
    ReadingStrength(3260);
    Out::AddString("Not enough numerical values were input to define the shear strength when");
    Out::AddString("the shear strength increases linearly below a horizontal reference datum ");
    Out::AddLine("for material number %d.  %d values were input; %d value is required.", n, count,
                 required);
    return Out::FinishWithInputLine(line);
}

// The caller passes no required count: the 2 is fixed in the text and has to agree with the
// reader's row for option 9.
bool Cpp_StrengthMessages::Message3280(int n, int count, const std::string& line) {
    ReadingStrength(3280);
    Out::AddString("Not enough numerical values were input to define the shear strength when");
    Out::AddString("the shear strength is defined by interpolation of strength values for ");
    Out::AddLine("material number %d.  %d value(s) was(were) input; 2 values are required.", n,
                 count);
    return Out::FinishWithInputLine(line);
}

// The 4 is fixed in the text and has to agree with the reader's row for option 11.
bool Cpp_StrengthMessages::Message3300(long n, long count, const std::string& line) {
    ReadingStrength(3300);
    Out::AddString("Not enough numerical values were input to define a line of");
    Out::AddLine("2-Stage nonlinear envelope data for material number %1ld.", n);
    Out::AddLine("%ld values were input; 4 values are required.", count);
    return Out::FinishWithInputLine(line);
}

// The input line shown is the one holding the first point beyond the limit, not the whole list.
bool Cpp_StrengthMessages::Message3400(long n, long maximum, const std::string& line) {
    ReadingStrength(3400);
    Out::AddString("Too many data points have been entered to define anisotropic");
    Out::AddLine("shear strengths for material number %1ld.", n);
    Out::AddLine("The maximum number allowed is %1ld.", maximum);
    return Out::FinishWithInputLine(line);
}

// The limit is the total over all lines of the envelope, so a short line can trigger it too.
bool Cpp_StrengthMessages::Message3410(long n, long maximum, const std::string& line) {
    ReadingStrength(3410);
    Out::AddString("Too many data points have been entered to define the nonlinear failure");
    Out::AddLine("envelope for material number %1ld.  The maximum number allowed is %ld.", n,
                 maximum);
    return Out::FinishWithInputLine(line);
}

bool Cpp_StrengthMessages::Message3430(long n, long maximum, const std::string& line) {
    ReadingStrength(3430);
    Out::AddString("Too many data points have been entered to define 2-stage nonlinear");
    Out::AddLine("envelopes for material number %1ld.  The maximum number allowed is %ld.", n,
                 maximum);
    return Out::FinishWithInputLine(line);
}

// Has no material number, and no input line either, since the option line itself could not be
// read.
bool Cpp_StrengthMessages::Message3450() {
    ReadingStrength(3450);
    Out::AddString("Unable to read characters that define the shear strength option.");
    return Out::Finish();
}

// Check messages.

bool Cpp_StrengthMessages::Message3490(long n, int s) {
    Out::BeginCheck(3490, kStrengthErrorKind);
    Out::AddString("Anisotropic cohesion points were out of order and could not be reversed");
    Out::AddLine("to obtain proper order - Material number %ld (Stage %1d).", n, s);
    return Out::Finish();
}

// Cohesion and friction angle have separate messages, so each list can be reported on its own;
// 3670 is the successful outcome.
bool Cpp_StrengthMessages::Message3500(long n, int s) {
    Out::BeginCheck(3500, kStrengthErrorKind);
    Out::AddString("Anisotropic friction angle  points were out of order and could not be");
    Out::AddLine("reversed to obtain proper order - Material number %ld (Stage %1d).", n, s);
    return Out::Finish();
}

// The successful outcome is 3680.
bool Cpp_StrengthMessages::Message3510(long n, int s) {
    Out::BeginCheck(3510, kStrengthErrorKind);
    Out::AddString("Points for nonlinear strength envelope were out of order and could not be");
    Out::AddLine("reversed to obtain proper order - Material number %ld (Stage %1d).", n, s);
    return Out::Finish();
}

// For two-stage envelopes the Kc = Kf message has the lower number and Kc = 1 the next one; the
// pairs 3580/3590, 3640/3650, 3690/3700 and 3750/3760 follow the same order.
bool Cpp_StrengthMessages::Message3520(long n) {
    Out::BeginCheck(3520, kStrengthErrorKind);
    Out::AddLine("Points are out-of-order for the nonlinear envelope for Kc = Kf, material %1ld",
                 n);
    return Out::Finish();
}

bool Cpp_StrengthMessages::Message3530(long n) {
    Out::BeginCheck(3530, kStrengthErrorKind);
    Out::AddLine("Points are out-of-order for the nonlinear envelope for Kc = 1, material %1ld", n);
    return Out::Finish();
}

// Equal limits are not covered by the wording: 200 and 200 do not exceed each other, 300 and 200
// do.
bool Cpp_StrengthMessages::Message3550(long n, int s) {
    Out::BeginCheck(3550, kStrengthErrorKind);
    Out::AddLine("c/p ratio minimum strength exceeds maximum strength for material %ld - Stage %d",
                 n, s);
    return Out::Finish();
}

bool Cpp_StrengthMessages::Message3560(long n) {
    Out::BeginCheck(3560, kStrengthErrorKind);
    Out::AddLine("Negative cohesion value for material number %ld", n);
    return Out::Finish();
}

bool Cpp_StrengthMessages::Message3570(long n) {
    Out::BeginCheck(3570, kStrengthErrorKind);
    Out::AddLine("Negative friction angle for material number %ld", n);
    return Out::Finish();
}

// Expects degrees, while the reader stores the friction angle in radians, so a stored angle must
// be converted first. Two decimals are shown: 90.004 appears as 90.00.
bool Cpp_StrengthMessages::Message3575(long n, double degrees) {
    Out::BeginCheck(3575, kStrengthErrorKind);
    Out::AddLine("Friction angle (= %1.2f degrees) for material number %ld is 90 degrees or more",
                 degrees, n);
    Out::AddString("- not allowed.");
    return Out::Finish();
}

// One message for either value, so the text does not tell which of the two is negative.
bool Cpp_StrengthMessages::Message3580(long n) {
    Out::BeginCheck(3580, kStrengthErrorKind);
    Out::AddString("Negative intercept or slope for linear Two-Stage strength envelope");
    Out::AddLine("for Kc = Kfailure - Material number %ld.", n);
    return Out::Finish();
}

// Serves both envelopes, with unity choosing Kc = 1. Both formats must keep exactly one %ld,
// because they share the argument n. The slope is expected in degrees.
bool Cpp_StrengthMessages::Message3585(long n, bool unity, double degrees) {
    Out::BeginCheck(3585, kStrengthErrorKind);
    Out::AddLine("Slope (= %1.2f degrees) of linear Two-Stage strength envelope", degrees);
    Out::AddLine(unity ? "for Kc = unity (1.0) is 90 degrees or more - Material number %ld."
                       : "for Kc = Kfailure is 90 degrees or more - Material number %ld.",
                 n);
    return Out::Finish();
}

bool Cpp_StrengthMessages::Message3590(long n) {
    Out::BeginCheck(3590, kStrengthErrorKind);
    Out::AddString("Negative intercept or slope for linear Two-Stage strength envelope");
    Out::AddLine("for Kc = unity (1.0) - Material number %ld.", n);
    return Out::Finish();
}

// The stage is named because the option may be missing for one stage only.
bool Cpp_StrengthMessages::Message3600(long n, int s) {
    Out::BeginCheck(3600, kStrengthErrorKind);
    Out::AddLine("No shear strength characterization option for material number %ld (Stage %1d).",
                 n, s);
    Out::AddString("Material property data may be missing for this stage");
    return Out::Finish();
}

// Concerns the length of the list. The reader accepts a block that is blank from the start, so a
// short list is not caught there.
bool Cpp_StrengthMessages::Message3610(long n, int s) {
    Out::BeginCheck(3610, kStrengthErrorKind);
    Out::AddLine("Not enough points for anisotropic cohesion for material number %ld (Stage %1d).",
                 n, s);
    return Out::Finish();
}

// Separate from 3610 so that the friction angle list can be reported by itself.
bool Cpp_StrengthMessages::Message3620(long n, int s) {
    Out::BeginCheck(3620, kStrengthErrorKind);
    Out::AddString("Not enough points to define the anisotropic friction angle");
    Out::AddLine("for material number %ld (Stage %1d).", n, s);
    return Out::Finish();
}

bool Cpp_StrengthMessages::Message3630(long n, int s) {
    Out::BeginCheck(3630, kStrengthErrorKind);
    Out::AddString("Not enough points for the nonlinear shear strength envelope");
    Out::AddLine("for material number %ld (Stage %1d).", n, s);
    return Out::Finish();
}

// No stage is given: the text names the envelope instead, as in 3520 and 3530.
bool Cpp_StrengthMessages::Message3640(long n) {
    Out::BeginCheck(3640, kStrengthErrorKind);
    Out::AddLine("Not enough points on the nonlinear envelope for Kc = Kf for material %1ld", n);
    return Out::Finish();
}

bool Cpp_StrengthMessages::Message3650(long n) {
    Out::BeginCheck(3650, kStrengthErrorKind);
    Out::AddLine("Not enough points on the nonlinear envelope for Kc = 1 for material %1ld", n);
    return Out::Finish();
}

// Tells of a change that was made to the data, not of one that is still needed; it is nevertheless
// sent with the error kind.
bool Cpp_StrengthMessages::Message3660(long n, int s) {
    Out::BeginCheck(3660, kStrengthErrorKind);
    Out::AddString("Anisotropic cohesion points were out of order and the");
    Out::AddLine("order was reversed - Material number %ld (Stage %1d).", n, s);
    return Out::Finish();
}

bool Cpp_StrengthMessages::Message3670(long n, int s) {
    Out::BeginCheck(3670, kStrengthErrorKind);
    Out::AddString("Anisotropic friction angle points were out of order and");
    Out::AddLine("the order was reversed - Material number %ld (Stage %1d).", n, s);
    return Out::Finish();
}

bool Cpp_StrengthMessages::Message3680(long n, int s) {
    Out::BeginCheck(3680, kStrengthErrorKind);
    Out::AddString("Points for nonlinear strength envelope were out of order and");
    Out::AddLine("the order was reversed - Material number %ld (Stage %1d).", n, s);
    return Out::Finish();
}

// Counterpart of 3520 for points that could be put in order.
bool Cpp_StrengthMessages::Message3690(long n) {
    Out::BeginCheck(3690, kStrengthErrorKind);
    Out::AddString("Points were out-of-order and reversed for the nonlinear envelope");
    Out::AddLine("for Kc = Kf, material %1ld", n);
    return Out::Finish();
}

bool Cpp_StrengthMessages::Message3700(long n) {
    Out::BeginCheck(3700, kStrengthErrorKind);
    Out::AddString("Points were out-of-order and reversed for the nonlinear envelope");
    Out::AddLine("for Kc = 1, material %1ld", n);
    return Out::Finish();
}

// Takes no stage, because the text itself says the first.
bool Cpp_StrengthMessages::Message3710(long n) {
    Out::BeginCheck(3710, kStrengthErrorKind);
    Out::AddLine("Two stage strengths were specified for the first stage for material %ld.", n);
    return Out::Finish();
}

// Sent with the warning kind, and the text says so too; the two should be changed together.
bool Cpp_StrengthMessages::Message3720(long n) {
    Out::BeginCheck(3720, kStrengthWarningKind);
    Out::AddLine("Both cohesion and friction angle are zero for material %ld", n);
    Out::AddString("This is a WARNING ONLY - not a fatal error");
    return Out::Finish();
}

// Covers any strength that is zero in a given stage, whereas 3720 names cohesion and friction
// angle and gives no stage.
bool Cpp_StrengthMessages::Message3740(long n, int s) {
    Out::BeginCheck(3740, kStrengthWarningKind);
    Out::AddLine("Zero strength for material %ld - Stage %d", n, s);
    Out::AddString("This is a WARNING ONLY - not a fatal error");
    return Out::Finish();
}

// Two zero values are of the error kind for a two-stage envelope, unlike zero cohesion and
// friction angle in 3720.
bool Cpp_StrengthMessages::Message3750(long n) {
    Out::BeginCheck(3750, kStrengthErrorKind);
    Out::AddString("Both intercept and slope for linear Two-Stage strength envelope");
    Out::AddLine("for Kc = Kfailure are zero - Material number %ld.", n);
    return Out::Finish();
}

// The Kc = 1 counterpart of 3750, also of the error kind.
bool Cpp_StrengthMessages::Message3760(long n) {
    Out::BeginCheck(3760, kStrengthErrorKind);
    Out::AddString("Both intercept and slope for linear Two-Stage strength envelope");
    Out::AddLine("for Kc = unity (1.0) are zero - Material number %ld.", n);
    return Out::Finish();
}
