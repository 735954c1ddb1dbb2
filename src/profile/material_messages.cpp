/*
 * Builds the numbered error and warning texts for material properties and unit weights. Each
 * function opens a message with its number, adds its lines and returns what the finishing call
 * gives, and those that echo a line of input end with FinishWithInputLine instead of Finish. The
 * message under construction lives in Cpp_DataErrorOutput, so the begin, add and finish calls of
 * one message must stay together and in that order. Callers ignore the result and decide
 * themselves whether the data fails.
 */
#include "profile/material_messages.h"

#include "core/data_error_output.h"

namespace {

using Out = Cpp_DataErrorOutput;
const char* const kMaterialFrame = "ERROR IN MATERIAL PROPERTY INPUT DATA";

// Opens every message here except 2800, 2810 and 2820, which start with BeginCheck.
void ReadingMaterial(long number) { Out::BeginReading(number, 0, kMaterialFrame); }

}  // namespace

// Raised when a number comes twice in one block; a number known from an earlier block replaces
// that data without a message.
bool Cpp_MaterialMessages::Message2600(long n) {
    ReadingMaterial(2600);
    Out::AddLine("You have entered data for another material number %1ld.", n);
    Out::AddString("You already entered data for a material with this number.");
    return Out::Finish();
}

bool Cpp_MaterialMessages::Message2610() {
    ReadingMaterial(2610);
    Out::AddString("Bad first line of data for a material.");
    return Out::Finish();
}

// For the first unit weight line of a material; 2625 is for the lines of lateral points after it.
bool Cpp_MaterialMessages::Message2620(long n) {
    ReadingMaterial(2620);
    Out::AddLine("Bad line of data for the unit weight for material number: %ld", n);
    return Out::Finish();
}

bool Cpp_MaterialMessages::Message2625(int n, int s) {
    ReadingMaterial(2625);
    Out::AddLine("Bad line of data for the unit weight for material number: %d - Stage: %1d", n, s);
    return Out::Finish();
}

// Serves two cases of the block reader: a line that is neither blank nor starts with a number, and
// a number too large for an int.
bool Cpp_MaterialMessages::Message2630(const std::string& line) {
    ReadingMaterial(2630);
    Out::AddString("Non-blank termination of material property data or the material");
    Out::AddString("number was missing from the line of input data.  A blank line of");
    Out::AddString("data is required to end the current data for material properties.");
    return Out::FinishWithInputLine(line);
}

bool Cpp_MaterialMessages::Message2635(int n, int s, const std::string& line) {
    ReadingMaterial(2635);
    Out::AddLine("Non-blank termination of unit weight data for material %1d - stage %1d", n, s);
    Out::AddString("or the material number was missing from the line of input data.  A blank");
    Out::AddString("line of data is required to end the current data for unit weights.");
    return Out::FinishWithInputLine(line);
}

// The limit comes from the caller, so the text follows MaximumLateralUnitWeights when that
// changes.
bool Cpp_MaterialMessages::Message2680(int n, int s, int maximum, const std::string& line) {
    ReadingMaterial(2680);
    Out::AddLine("Too many unit weights for material %1d - stage %1d", n, s);
    Out::AddLine("Maximum number allowed = %1d", maximum);
    return Out::FinishWithInputLine(line);
}

bool Cpp_MaterialMessages::Message2690Option(int n, int s, const std::string& line) {
    ReadingMaterial(2690);
    Out::AddLine("Unrecognized option for unit weights for material %1d (Stage %1d)", n, s);
    return Out::FinishWithInputLine(line);
}

bool Cpp_MaterialMessages::Message2690Count(int n, int s, const std::string& line) {
    ReadingMaterial(2690);
    Out::AddLine("Wrong number of values for unit weights for material %1d - stage %1d", n, s);
    Out::AddString("Must be even multiples of two (2) per line of input,");
    return Out::FinishWithInputLine(line);
}

// The stage check carries on after this one. With lateral weights it comes once for each point at
// or below zero.
bool Cpp_MaterialMessages::Message2800(long n, int s) {
    Out::BeginCheck(2800, 2);
    Out::AddLine("Zero or negative unit weight for material number %ld (Stage %1d).", n, s);
    Out::AddString("Warning only - not fatal");
    return Out::Finish();
}

bool Cpp_MaterialMessages::Message2810(long n) {
    Out::BeginCheck(2810, 1);  // a warning: it says so and never fails the check
    Out::AddLine("Strength option for material number %ld is not a valid option for drained ", n);
    Out::AddString("shear strengths for the first stage of multi-stage computations.");
    Out::AddString("Warning only - not fatal");
    return Out::Finish();
}

bool Cpp_MaterialMessages::Message2820() {
    Out::BeginCheck(2820, 0);
    Out::AddString("No material property data.");
    return Out::Finish();
}

bool Cpp_MaterialMessages::Message2830(int n, int s) {
    ReadingMaterial(2830);
    Out::AddString("Not enough points to define lateral variation in unit weight");
    Out::AddLine("for material %1d - stage %1d - at least one point is required", n, s);
    return Out::Finish();
}

// Called with the 1-based number of the left point: 3 gives "points 3 and 4".
bool Cpp_MaterialMessages::Message2840(int n, int s, int point) {
    ReadingMaterial(2840);
    Out::AddLine("Points defining lateral variation in unit weight for material %1d - stage %1d", n,
                 s);
    Out::AddLine("are out of order.  Error detected for points %1d and %1d", point, point + 1);
    Out::AddString("Thepoints must be in a left-to-right order.");
    return Out::Finish();
}

// Comes from the stage check when no unit weight option is set, and that check then returns false.
bool Cpp_MaterialMessages::Message3545(int n, int s) {
    ReadingMaterial(3545);
    Out::AddLine("No unit weight option for material %1d - stage %1d", n, s);
    Out::AddString("Material property data may be missing for this stage");
    return Out::Finish();
}
