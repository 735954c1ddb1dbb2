/*
 * Names units, converts values between them and keeps the unit system in use. Tables indexed by
 * unit number give the names; Convert takes a value through a direct factor or, where there is
 * none, through metres and newtons. Three file-level variables hold the system and the length and
 * force units of the "other" system; the preferences, the units dialog and the units command each
 * set them only after their checks have passed. The order of the units ties the name tables, SI
 * sizes, pair tables and case labels together.
 */
#include "core/units.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/input_lines.h"
#include "core/output_table.h"
#include "core/preference_ranges.h"
#include "core/preferences.h"
#include "core/text_exception.h"
#include "platform/state_reset.h"

namespace {

int unitSystem = UnitSystemEnglish;
// The pair is kept while English or SI is in use, so a later return to other units finds the
// earlier choice.
int otherLengthIndex = 0;
int otherForceIndex = 0;

const char* const unknownName = "??";

const char* NameAt(const char* const* names, int count, int index) {
    if (index < 0 || index >= count || names[index] == nullptr) return unknownName;
    return names[index];
}

// The position is the unit index: 0 feet, 1 inches, 2 millimetres, 3 centimetres, 4 metres. The
// words below and lengthInSI use the same order, and the force tables have an order of their own,
// from pounds to kilonewtons.
const char* const lengthNames[] = {"ft.", "in.", "mm.", "cm.", "m."};
const char* const lengthWords[] = {"Feet", "Inches", "Millimeters", "Centimeters", "Meters"};
const char* const forceNames[] = {"lb.", "kips", "kgf.", "N.", "kN."};
const char* const forceWords[] = {"Pounds", "Kips", "Kilograms-force", "Newtons", "Kilonewtons"};
const char* const areaNames[] = {"sq.ft.", "sq.in.", "sq.mm.", "sq.cm.", "sq.m."};
// Indices 4 to 6 have no name but keep their places, so that "Pa" stays at 7 and "kPa" at 8, as in
// StressParts and DirectStress.
const char* const stressNames[] = {"psf",   "psi",   "ksf", "ksi", nullptr,
                                   nullptr, nullptr, "Pa",  "kPa"};
// Runs parallel to the table in ForcePerLengthParts; the three kilogram-force entries, 4 to 6, can
// be converted but have no name.
const char* const forcePerLengthNames[] = {"lbs/ft", "lbs/in", "kips/ft", "kips/in", nullptr,
                                           nullptr,  nullptr,  "N/mm",    "N/cm",    "N/m",
                                           "kN/mm",  "kN/cm",  "kN/m"};

// Constants of the conversions.
constexpr double footInMeters = 0.3048;
constexpr double inchInCentimeters = 2.54;
// This factor and the next are the reciprocals of the foot and the inch in metres; the pound
// factors for newtons and kilograms-force pair up the same way. Changing one of a pair without the
// other makes a value drift when it is converted there and back.
constexpr double meterInFeet = 3.280839895013123;
constexpr double meterInInches = 39.37007874015748;
constexpr double squareFootInSquareMeters = 0.09290304;
constexpr double poundInNewtons = 4.4482216152605;
constexpr double newtonInPounds = 0.224808943099711;
constexpr double kilogramForceInPounds = 2.2046226218487757;
constexpr double poundInKilogramsForce = 0.45359237;
constexpr double kilogramForceInNewtons = 9.80665;

// The size of each unit in SI base units (metres, newtons), for the pairs without a direct
// factor. Entries of 0 name no unit.
constexpr std::array<double, 5> lengthInSI = {footInMeters, inchInCentimeters * 0.01, 0.001, 0.01,
                                              1.0};
// A kip is 1000 pounds, so its entry is 4448.2216152605 newtons.
constexpr std::array<double, 5> forceInSI = {poundInNewtons, 1000.0 * poundInNewtons,
                                             kilogramForceInNewtons, 1.0, 1000.0};

// The 0.0 for an unknown index is the mark that Convert tests before it divides. A square foot
// gives 0.3048 * 0.3048 = 0.09290304.
double AreaInSI(int index) {
    if (index < 0 || index >= 5) return 0.0;
    return lengthInSI[index] * lengthInSI[index];
}

// Force-per-length index -> (length index, force index).
std::optional<std::pair<int, int>> ForcePerLengthParts(int index) {
    // The position is the force-per-length index, so the order must match forcePerLengthNames and
    // the case labels of DirectForcePerLength. ForcePerLengthUnitIndex searches the same table in
    // the other direction.
    static constexpr std::array<std::pair<int, int>, 13> parts = {
        {{LengthFeet, ForcePounds},
         {LengthInches, ForcePounds},
         {LengthFeet, ForceKips},
         {LengthInches, ForceKips},
         {LengthMillimeters, ForceKilogramsForce},
         {LengthCentimeters, ForceKilogramsForce},
         {LengthMeters, ForceKilogramsForce},
         {LengthMillimeters, ForceNewtons},
         {LengthCentimeters, ForceNewtons},
         {LengthMeters, ForceNewtons},
         {LengthMillimeters, ForceKilonewtons},
         {LengthCentimeters, ForceKilonewtons},
         {LengthMeters, ForceKilonewtons}}};
    if (index < 0 || index >= static_cast<int>(parts.size())) return std::nullopt;
    return parts[index];
}

// Stress index -> (length index, force index); indices 4 to 6 are kilograms-force over square
// millimetres, centimetres and metres.
std::optional<std::pair<int, int>> StressParts(int index) {
    static constexpr std::array<std::pair<int, int>, 9> parts = {
        {{LengthFeet, ForcePounds},
         {LengthInches, ForcePounds},
         {LengthFeet, ForceKips},
         {LengthInches, ForceKips},
         {LengthMillimeters, ForceKilogramsForce},
         {LengthCentimeters, ForceKilogramsForce},
         {LengthMeters, ForceKilogramsForce},
         {LengthMeters, ForceNewtons},
         {LengthMeters, ForceKilonewtons}}};
    if (index < 0 || index >= static_cast<int>(parts.size())) return std::nullopt;
    return parts[index];
}

// Newtons per metre in one unit: lbs/ft is 4.4482216152605 / 0.3048, about 14.594, and kN/m is
// 1000.
double ForcePerLengthInSI(int index) {
    auto parts = ForcePerLengthParts(index);
    if (!parts) return 0.0;
    return forceInSI[parts->second] / lengthInSI[parts->first];
}

// Pascals in one unit: psi is 4.4482216152605 over 0.0254 squared, about 6894.76. An unknown index
// gives 0.0 before the division is reached.
double StressInSI(int index) {
    auto parts = StressParts(index);
    if (!parts) return 0.0;
    return forceInSI[parts->second] / AreaInSI(parts->first);
}

// The direct factors of the unit tables, applied in the order written; nullopt for a pair
// without one.
std::optional<double> DirectLength(double x, int from, int to) {
    // Millimetres and centimetres have no case as a source, so they go through metres in Convert:
    // 25.4 mm to inches is 25.4 * 0.001 / 0.0254 = 1.
    switch (from) {
    case LengthFeet:
        switch (to) {
        case LengthInches: return x * 12.0;
        // The products run from left to right. Folding the constants into one factor could change
        // the last digits of the result.
        case LengthMillimeters: return x * footInMeters * 1000.0;
        case LengthCentimeters: return x * footInMeters * 100.0;
        case LengthMeters: return x * footInMeters;
        }
        break;
    case LengthInches:
        switch (to) {
        case LengthFeet: return x / 12.0;
        case LengthMillimeters: return x * inchInCentimeters * 10.0;
        case LengthCentimeters: return x * inchInCentimeters;
        case LengthMeters: return x * inchInCentimeters * 0.01;
        }
        break;
    case LengthMeters:
        switch (to) {
        case LengthFeet: return x * meterInFeet;
        case LengthInches: return x * meterInInches;
        case LengthMillimeters: return x * 1000.0;
        case LengthCentimeters: return x * 100.0;
        }
        break;
    }
    return std::nullopt;
}

std::optional<double> DirectArea(double x, int from, int to) {
    // The numbers are the length indices squared in meaning: 0 is square feet, 1 square inches, 4
    // square metres.
    if (from == 0) {
        switch (to) {
        case 1: return x * 144.0;
        case 2: return x * squareFootInSquareMeters * 1000000.0;
        case 3: return x * squareFootInSquareMeters * 10000.0;
        case 4: return x * squareFootInSquareMeters;
        }
    } else if (from == 1 && to == 0) {
        // The factor is 1/144, as a square foot has 144 square inches.
        return x * 0.006944444444444444;
    }
    return std::nullopt;
}

// Pounds or kips to newtons have no entry here and take the path through forceInSI: 1 pound gives
// 4.4482216152605 * 1 / 1.
std::optional<double> DirectForce(double x, int from, int to) {
    switch (from) {
    case ForcePounds:
        if (to == ForceKips) return x * 0.001;
        if (to == ForceKilogramsForce) return x * poundInKilogramsForce;
        break;
    case ForceKips:
        if (to == ForcePounds) return x * 1000.0;
        if (to == ForceKilogramsForce) return x * 1000.0 * poundInKilogramsForce;
        break;
    case ForceKilogramsForce:
        if (to == ForcePounds) return x * kilogramForceInPounds;
        if (to == ForceKips) return x * kilogramForceInPounds * 0.001;
        break;
    case ForceNewtons:
        if (to == ForcePounds) return x * newtonInPounds;
        if (to == ForceKips) return x * newtonInPounds * 0.001;
        if (to == ForceKilonewtons) return x * 0.001;
        break;
    case ForceKilonewtons:
        if (to == ForcePounds) return x * 1000.0 * newtonInPounds;
        if (to == ForceKips) return x * 1000.0 * newtonInPounds * 0.001;
        if (to == ForceNewtons) return x * 1000.0;
        break;
    }
    return std::nullopt;
}

std::optional<double> DirectForcePerLength(double x, int from, int to) {
    switch (from) {
    case 0:  // lbs/ft
        switch (to) {
        case 1: return x / 12.0;
        case 2: return x * 0.001;
        // 12000 lbs/ft are 12 kips/ft and so 1 kip/in.
        case 3: return x * 0.001 / 12.0;
        // Pounds become newtons, per foot becomes per metre, and the last factor turns per metre
        // into per millimetre: 1 lbs/ft is about 14.594 N/m or 0.014594 N/mm.
        case 7: return x * poundInNewtons * meterInFeet * 0.001;
        case 8: return x * poundInNewtons * meterInFeet * 0.01;
        case 9: return x * poundInNewtons * meterInFeet;
        case 10: return x * poundInNewtons * 0.001 * meterInFeet * 0.001;
        case 11: return x * poundInNewtons * 0.001 * meterInFeet * 0.01;
        case 12: return x * poundInNewtons * 0.001 * meterInFeet;
        }
        break;
    case 1:  // lbs/in
        switch (to) {
        case 0: return x * 12.0;
        case 2: return x * 0.001 * 12.0;
        case 3: return x * 0.001;
        }
        break;
    case 2:
        if (to == 0) return x * 1000.0;
        break;
    case 3:
        if (to == 0) return x * 1000.0 * 12.0;
        break;
    case 12:
        // Back from kN/m: 0.224808943099711 * 1000 * 0.3048 makes 1 kN/m about 68.52 lbs/ft.
        if (to == 0) return x * newtonInPounds * 1000.0 * footInMeters;
        break;
    }
    return std::nullopt;
}

// Pa and kPa have no case as a source, so they are converted through pascals: 1 kPa to psf is 1000
// / 47.88, about 20.89.
std::optional<double> DirectStress(double x, int from, int to) {
    switch (from) {
    case 0:  // psf
        switch (to) {
        case 1: return x / 144.0;
        case 2: return x / 1000.0;
        // The divisor joins 144 square inches to the square foot with 1000 pounds to the kip.
        case 3: return x / 1.44e5;
        // Dividing by the square metres in a square foot turns newtons per square foot into
        // pascals: 1 psf is about 47.88 Pa.
        case 7: return x * poundInNewtons / squareFootInSquareMeters;
        case 8: return x * poundInNewtons / squareFootInSquareMeters * 0.001;
        }
        break;
    case 1:  // psi
        switch (to) {
        case 0: return x * 144.0;
        case 2: return x * 144.0 / 1000.0;
        case 3: return x / 1000.0;
        }
        break;
    case 2:  // ksf
        switch (to) {
        case 0: return x * 1000.0;
        case 1: return x * 1000.0 / 144.0;
        case 3: return x / 144.0;
        }
        break;
    case 3:  // ksi
        switch (to) {
        case 0: return x * 1000.0 * 144.0;
        case 1: return x * 1000.0;
        case 2: return x * 144.0;
        }
        break;
    }
    return std::nullopt;
}

// The conversion of one quantity: the value itself for its own unit, the direct factor where
// there is one, otherwise through the SI base units.
double Convert(double x, int from, int to, std::optional<double> (*direct)(double, int, int),
               double (*inSI)(int), const char* where) {
    // Both units are looked up before anything else, so an unknown index throws even when source
    // and target are the same, and the division below cannot meet a zero.
    double fromSI = inSI(from);
    double toSI = inSI(to);
    if (fromSI == 0.0 || toSI == 0.0)
        throw Cpp_TextException(std::string("EXCEPTION: s_UnitValueType::") + where);
    // Returned untouched, since multiplying and dividing by the same size could round the value.
    if (from == to) return x;
    if (auto value = direct(x, from, to)) return *value;
    return x * fromSI / toSI;
}

double LengthInSI(int index) { return index >= 0 && index < 5 ? lengthInSI[index] : 0.0; }
double ForceInSIAt(int index) { return index >= 0 && index < 5 ? forceInSI[index] : 0.0; }

const char* const unitsFrameLine = "ERROR IN UNITS INPUT DATA";

// 1210 E: the line of the other units is missing or has fewer than two numbers.
void MessageOtherUnitsLine(const std::string* line) {
    Cpp_DataErrorOutput::BeginReading(1210, 0, unitsFrameLine);
    Cpp_DataErrorOutput::AddString(
        "Bad line of data for the length and force units of other units.");
    Cpp_DataErrorOutput::AddString(
        "Two values are required: the length unit index and the force unit index.");
    // The pointer is null when no line could be read, and then there is no input line to quote.
    if (line)
        Cpp_DataErrorOutput::FinishWithInputLine(*line);
    else
        Cpp_DataErrorOutput::Finish();
}

// 1220 E: a length or force unit index outside the units offered.
void MessageOtherUnitsIndex(double length, double force, const std::string& line) {
    Cpp_DataErrorOutput::BeginReading(1220, 0, unitsFrameLine);
    Cpp_DataErrorOutput::AddLine("Unrecognized length or force unit index for other units: %g %g",
                                 length, force);
    Cpp_DataErrorOutput::AddString(
        "Length units: 0 feet, 1 inches, 2 millimeters, 3 centimeters, 4 meters.");
    Cpp_DataErrorOutput::AddString(
        "Force units: 0 pounds, 1 kips, 2 kilograms-force, 3 Newtons, 4 kilonewtons.");
    Cpp_DataErrorOutput::FinishWithInputLine(line);
}

// 1250 W: "OTHer units" is followed by a command line, as in a computation input, which gives
// the unit system alone: the other units of the settings stay. The read ends with one notice.
void MessageOtherUnitsNotGiven() {
    // Two separate objects, as one index would be read as both a length and a force; the words
    // serve the warning and the notice alike.
    s_UnitType length, force;
    length.SetUnit(otherLengthIndex);
    force.SetUnit(otherForceIndex);
    Cpp_DataErrorOutput::Begin(1250, 1);
    Cpp_DataErrorOutput::AddString(
        "The units command OTHer units is not followed by the length and force units.");
    Cpp_DataErrorOutput::AddLine("The other units of the settings are used: length %s (%d), "
                                 "force %s (%d).",
                                 length.LengthWord(), otherLengthIndex, force.ForceWord(),
                                 otherForceIndex);
    Cpp_DataErrorOutput::Finish();
    const std::string notice =
        std::string("The file does not say which other units it uses (a KLIVEN data file gives "
                    "only \"OTHer units\"): the other units of the settings are used, length in ") +
        length.LengthWord() + " and force in " + force.ForceWord() +
        ".  Settings > Units changes them (warning 1250 in the output file).";
    // The same text is added once only, so several such commands with the same other units leave
    // one notice. After a change of those units the text differs and is added as well.
    const auto& notices = Cpp_DataErrorOutput::ReadNotices();
    if (std::find(notices.begin(), notices.end(), notice) == notices.end())
        Cpp_DataErrorOutput::AddReadNotice(notice);
}

// Tested on the double, before the cast to int: a NaN fails both comparisons, and a number too
// large for an int is refused, where casting either would be undefined.
bool IsUnitIndex(double value, int count) { return value >= 0.0 && value < count; }

// Its false makes RunUnitsDialog return before it changes any unit.
class CancellingUnitsDialog final : public UnitsSelectionDialog {
public:
    bool Run(s_UnitsSelection&) override { return false; }
};

}  // namespace

// The index carries no quantity with it; the method called decides the table. Index 3 is "cm." as
// a length, "N." as a force, "ksi" as a stress and "kips/in" as a force per length.
const char* s_UnitType::LengthName() const { return NameAt(lengthNames, 5, unitIndex); }
const char* s_UnitType::ForceName() const { return NameAt(forceNames, 5, unitIndex); }
const char* s_UnitType::AreaName() const { return NameAt(areaNames, 5, unitIndex); }
const char* s_UnitType::StressName() const { return NameAt(stressNames, 9, unitIndex); }
const char* s_UnitType::ForcePerLengthName() const {
    return NameAt(forcePerLengthNames, 13, unitIndex);
}
const char* s_UnitType::LengthWord() const { return NameAt(lengthWords, 5, unitIndex); }
const char* s_UnitType::ForceWord() const { return NameAt(forceWords, 5, unitIndex); }

// Each of these methods passes its own factor function and SI sizes to Convert, plus its name for
// the exception text. The index must belong to the same quantity as the method: the number alone
// cannot show a mix-up.
double s_UnitValueType::LengthIn(int target) const {
    return Convert(value, unitIndex, target, DirectLength, LengthInSI, "LengthIn");
}
double s_UnitValueType::ForceIn(int target) const {
    return Convert(value, unitIndex, target, DirectForce, ForceInSIAt, "ForceIn");
}
double s_UnitValueType::AreaIn(int target) const {
    return Convert(value, unitIndex, target, DirectArea, AreaInSI, "AreaIn");
}
double s_UnitValueType::StressIn(int target) const {
    return Convert(value, unitIndex, target, DirectStress, StressInSI, "StressIn");
}
double s_UnitValueType::ForcePerLengthIn(int target) const {
    return Convert(value, unitIndex, target, DirectForcePerLength, ForcePerLengthInSI,
                   "ForcePerLengthIn");
}

int GetUnitSystem() { return unitSystem; }
void SetUnitSystem(int system) { unitSystem = system; }

// Gives the stored pair whichever system is in use, and the answer is true in every case.
bool GetOtherUnits(int& lengthIndex, int& forceIndex) {
    lengthIndex = otherLengthIndex;
    forceIndex = otherForceIndex;
    return true;
}

bool SetOtherUnits(int lengthIndex, int forceIndex) {
    // Both indices are checked before either is stored, so a refused pair leaves the old one
    // whole.
    if (lengthIndex < 0 || lengthIndex >= LengthUnitCount || forceIndex < 0 ||
        forceIndex >= ForceUnitCount)
        return false;
    otherLengthIndex = lengthIndex;
    otherForceIndex = forceIndex;
    return true;
}

// Repeats the initial values of the three variables; a changed default has to be changed in both
// places.
void ResetUnits() {
    unitSystem = UnitSystemEnglish;
    otherLengthIndex = 0;
    otherForceIndex = 0;
}
const platform::StateReset g_unitsReset(platform::ResetPhase::Core, &ResetUnits);

int ForcePerLengthUnitIndex(int lengthIndex, int forceIndex) {
    for (int i = 0; i < 13; ++i) {
        auto parts = ForcePerLengthParts(i);
        if (parts && parts->first == lengthIndex && parts->second == forceIndex) return i;
    }
    return -1;
}

int StressUnitIndex(int lengthIndex, int forceIndex) {
    // Stress has no index for millimetres or centimetres, nor for kilograms-force.
    static constexpr int table[5][5] = {{0, 2, -1, -1, -1},
                                        {1, 3, -1, -1, -1},
                                        {-1, -1, -1, -1, -1},
                                        {-1, -1, -1, -1, -1},
                                        {-1, -1, -1, 7, 8}};
    if (lengthIndex < 0 || lengthIndex >= 5 || forceIndex < 0 || forceIndex >= 5) return -1;
    // Rows are lengths and columns forces: feet with kips is row 0, column 1 and gives 2 (ksf);
    // metres with kilonewtons gives 8 (kPa). The numbers are those of stressNames.
    return table[lengthIndex][forceIndex];
}

std::string LengthUnitWord(int system) {
    switch (system) {
    case UnitSystemEnglish: return "feet";
    case UnitSystemSI: return "meters";
    case UnitSystemOther: {
        // Takes the stored other length, so the word follows a change made by the dialog or by an
        // input file.
        s_UnitType unit;
        unit.SetUnit(otherLengthIndex);
        return unit.LengthWord();
    }
    }
    return "?????";
}

std::string CurrentLengthUnitWord() { return LengthUnitWord(unitSystem); }

void ReadWriteUnitSystem(bool reading) {
    if (reading) {
        std::string text;
        // The raw text is fetched first for two reasons: a missing entry leaves the system alone
        // without a report, and a refused one can be quoted as it was written.
        if (!GetPreferenceString(PreferenceSectionGeneral, PreferenceKeyUnitsType, text)) return;
        int value = unitSystem;
        // The number lands in a local, so a stored 7 is reported and unitSystem stays as it was;
        // the report names that kept value.
        if (GetPreferenceInt(PreferenceSectionGeneral, PreferenceKeyUnitsType, value) &&
            value >= UnitSystemEnglish && value <= UnitSystemOther)
            unitSystem = value;
        else
            NotePreferenceRefused(PreferenceSectionGeneral, PreferenceKeyUnitsType, text,
                                  "a whole number from 1 to 3", std::to_string(unitSystem));
    } else {
        WritePreferenceInt(PreferenceSectionGeneral, PreferenceKeyUnitsType, unitSystem);
    }
}

DialogSlot<UnitsSelectionDialog>& UnitsSelectionDialogSlot() {
    static DialogSlot<UnitsSelectionDialog> slot("units selection dialog",
                                                 std::make_unique<CancellingUnitsDialog>());
    return slot;
}

bool RunUnitsDialog() {
    // The dialog works on a copy filled with the present units, so a cancelled run needs nothing
    // undone.
    s_UnitsSelection selection;
    selection.unitSystem = unitSystem;
    selection.lengthIndex = otherLengthIndex;
    selection.forceIndex = otherForceIndex;
    UnitsSelectionDialog& dialog = UnitsSelectionDialogSlot().Get();
    if (!dialog.Run(selection)) return false;
    if (selection.unitSystem < UnitSystemEnglish || selection.unitSystem > UnitSystemOther)
        return false;
    // The pair is stored first and the system after it, so a refused pair leaves all three values
    // as they were. With English or SI chosen, the indices from the dialog are ignored.
    if (selection.unitSystem == UnitSystemOther &&
        !SetOtherUnits(selection.lengthIndex, selection.forceIndex))
        return false;
    unitSystem = selection.unitSystem;
    return true;
}

bool WriteUnitsCommand(bool document, std::FILE* file) {
    if (file == nullptr) return false;
    switch (unitSystem) {
    case UnitSystemEnglish: std::fputs("ENGlish units\n", file); return true;
    case UnitSystemSI: std::fputs("SI  units\n", file); return true;
    case UnitSystemOther:
        std::fputs("OTHer units\n", file);
        // Only a document carries the indices, on a line of their own that ApplyUnitsCommand reads
        // back: metres and kilonewtons are written as 4 and 4. Without that line, reading the
        // command falls back on the units already set.
        if (document) std::fprintf(file, "     %5d    %5d\n", otherLengthIndex, otherForceIndex);
        return true;
    }
    // Reached when unitSystem holds none of the three systems; nothing has been written then.
    return false;
}

bool ApplyUnitsCommand(std::FILE* input, std::FILE* echoFile, int system,
                       const std::function<bool(const std::string&)>& isCommandLine) {
    Cpp_OutputTable table(echoFile);
    Cpp_Errors errors(echoFile);
    SetOutputFile(echoFile);
    // Nothing changes before the whole command has been read: a failed line keeps every unit.
    if (system == UnitSystemOther) {
        // Remembered before the read, since only this position lets the line be given back if it
        // turns out to be the next command.
        const long start = std::ftell(input);
        s_InputLineType record;
        record.maxValues = 2;
        if (!ReadNumberLine(input, record)) {
            MessageOtherUnitsLine(nullptr);
            return false;
        }
        // A command line in place of the units' line is read again as the next command.
        const bool commandFollows = record.numValues == 0 && isCommandLine &&
                                    isCommandLine(record.text) && start >= 0 &&
                                    std::fseek(input, start, SEEK_SET) == 0;
        // The seek stands last in the condition, so the file moves back only when the line has no
        // numbers and is a command. If the position was not available or the seek fails, the line
        // is reported as a bad units line instead.
        if (commandFollows) {
            MessageOtherUnitsNotGiven();
        } else if (record.numValues < 2) {
            MessageOtherUnitsLine(&record.text);
            return false;
        } else {
            const double length = record.values[0];
            const double force = record.values[1];
            // Both numbers are checked before either is stored, so 4 with 9 is refused and the old
            // length unit stays too.
            if (!IsUnitIndex(length, LengthUnitCount) || !IsUnitIndex(force, ForceUnitCount)) {
                MessageOtherUnitsIndex(length, force, record.text);
                return false;
            }
            otherLengthIndex = static_cast<int>(length);
            otherForceIndex = static_cast<int>(force);
        }
    }
    // Reached for English and SI at once, and for other units after a valid pair or a following
    // command; the failed reads have returned before this point.
    unitSystem = system;
    if (echoFile) {
        Cpp_OutputTable::SetTitleLine(1, "UNITS INFORMATION");
        Cpp_OutputTable::StartTable(2, 0, '*', true);
    }
    PrintBlankLines(1);
    switch (system) {
    case UnitSystemEnglish: PrintText("English units (feet, pounds) will be used.\n"); break;
    case UnitSystemSI: PrintText("SI units (meters, Newtons) will be used.\n"); break;
    case UnitSystemOther: PrintText("Other units (not English or SI) will be used.\n"); break;
    }
    return true;
}
