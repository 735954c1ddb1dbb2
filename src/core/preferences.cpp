/*
 * Holds the settings in one shared value set, moves them to and from the stored profile and hands
 * out the value that fits the current unit system. Numeric ids are first turned into section and
 * key names; an id without a name is neither read nor written. Reading leaves the old value when
 * the text is missing or unusable, so the defaults must be in place before
 * ReadWritePreferences(true). EditSettings lets a sheet change a copy, takes it over on acceptance
 * and writes the profile only after a further question.
 */
#include "core/preferences.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/echo_writer.h"
#include "core/file_io.h"
#include "core/geometry.h"
#include "core/output_table.h"
#include "core/preference_ranges.h"
#include "core/text_exception.h"
#include "core/units.h"
#include "platform/services.h"
#include "platform/state_reset.h"

namespace {

struct s_PreferenceText {
    int id;
    const char* text;
};

// These texts are the names used in the stored profile: after a change here, values stored under
// the old name are no longer found. PreferenceText searches from the top, so the first entry with
// an id wins.
constexpr s_PreferenceText preferenceTexts[] = {
    {PreferenceSectionGeneral, "GENERAL"},
    {PreferenceSectionConstants, "CONSTANTS"},
    {PreferenceSectionDecimals, "DECIMALS"},
    {PreferenceKeyDefaultDirectory, "Default Directory"},
    {PreferenceKeyUnitsType, "Units Type"},
    {PreferenceKeyShowFullPath, "Show Full Path"},
    {PreferenceKeyWideOutputFormat, "Wide Output Format"},
    {PreferenceKeyTextFontName, "Text Font Name"},
    {PreferenceKeyTextFontSize, "Text Font Size"},
    {PreferenceKeyPageNumberFontName, "Page Number Font Name"},
    {PreferenceKeyPageNumberFontSize, "Page Number Font Size"},
    {PreferenceKeyMaximumSlices, "Maximum Slices"},
    {PreferenceKeyUnitWeightWaterEnglish, "Unit Weight Water English"},
    {PreferenceKeyUnitWeightWaterSI, "Unit Weight Water SI"},
    {PreferenceKeyUnitWeightWaterOther, "Unit Weight Water Other"},
    {PreferenceKeyForceImbalanceEnglish, "Force Imbalance English"},
    {PreferenceKeyForceImbalanceSI, "Force Imbalance SI"},
    {PreferenceKeyForceImbalanceOther, "Force Imbalance Other"},
    {PreferenceKeyForceImbalanceOption, "Force Imbalance Option"},
    {PreferenceKeyMomentImbalanceEnglish, "Moment Imbalance English"},
    {PreferenceKeyMomentImbalanceSI, "Moment Imbalance SI"},
    {PreferenceKeyMomentImbalanceOther, "Moment Imbalance Other"},
    {PreferenceKeyMomentImbalanceOption, "Moment Imbalance Option"},
    {PreferenceKeyMinimumWeightEnglish, "Minimum Weight English"},
    {PreferenceKeyMinimumWeightSI, "Minimum Weight SI"},
    {PreferenceKeyMinimumWeightOther, "Minimum Weight Other"},
    {PreferenceKeyMaximumIterations, "Maximum Iterations"},
    {PreferenceKeyMaximumRadius, "Maximum Radius"},
    {PreferenceKeyCoordinatesEnglish, "Coordinates English"},
    {PreferenceKeyCoordinatesSI, "Coordinates SI"},
    {PreferenceKeyCoordinatesOther, "Coordinates Other"},
    {PreferenceKeyLengthsEnglish, "Lengths English"},
    {PreferenceKeyLengthsSI, "Lengths SI"},
    {PreferenceKeyLengthsOther, "Lengths Other"},
    {PreferenceKeyForcesEnglish, "Forces English"},
    {PreferenceKeyForcesSI, "Forces SI"},
    {PreferenceKeyForcesOther, "Forces Other"},
    {PreferenceKeyStressesEnglish, "Stresses English"},
    {PreferenceKeyStressesSI, "Stresses SI"},
    {PreferenceKeyStressesOther, "Stresses Other"},
    {PreferenceKeyUnitWeightsEnglish, "Unit Weights English"},
    {PreferenceKeyUnitWeightsOther, "Unit Weights Other"},
    {PreferenceKeyUnitWeightsSI, "Unit Weights SI"},
    {PreferenceKeyAngles, "Angles"},
    {PreferenceKeyCpRatios, "c/p Ratios"},
    {PreferenceKeyRSubUValues, "r-sub-u Values"},
    {PreferenceKeyFactorsOfSafety, "Factors of Safety"},
    {PreferenceKeyShowPathOnPrintedOutput, "Show Path on Printed Output"},
    {PreferenceKeyProgramsDirectory, "KLIVEN and Vistrel Directory"},
    {PreferenceKeyLocatePrograms, "Locate KLIVEN and Vistrel at Runtime"},
};

// The section and key texts, or false when either has none.
bool Resolve(int section, int key, std::string& sectionText, std::string& keyText) {
    const char* s = PreferenceText(section);
    const char* k = PreferenceText(key);
    // Both outputs are set only after both ids have resolved, so a failed call leaves them as they
    // were.
    if (s == nullptr || k == nullptr || *s == '\0' || *k == '\0') return false;
    sectionText = s;
    keyText = k;
    return true;
}

std::optional<std::string> ReadText(int section, int key) {
    std::string s, k;
    // An id without a text looks the same to the callers as a value that is not stored.
    if (!Resolve(section, key, s, k)) return std::nullopt;
    return platform::Services().Profile().GetString(s, k);
}

bool WriteText(int section, int key, const std::string& value) {
    std::string s, k;
    if (!Resolve(section, key, s, k)) return false;
    platform::Services().Profile().SetString(s, k, value);
    // True means only that the names resolved and the value was passed to the profile;
    // EditSettings learns of a failed save from Flush.
    return true;
}

// Accepts the text only when all of it, apart from outer blanks, is one finite decimal number;
// otherwise value stays untouched. " 62.4 " gives 62.4, while "62.4 x" stops at the blank and is
// refused.
bool ParseDouble(const std::string& text, double& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && *first == ' ') ++first;
    while (last > first && last[-1] == ' ') --last;
    // std::from_chars accepts a minus sign but no plus sign, so the plus is stepped over here.
    if (first < last && *first == '+') ++first;
    double parsed = 0.0;
    // std::from_chars ignores the locale, so the decimal separator is a point on every machine.
    // The chosen formats leave out hexadecimal numbers.
    auto [end, ec] = std::from_chars(first, last, parsed,
                                     std::chars_format::fixed | std::chars_format::scientific);
    // from_chars also takes "inf" and "nan" as numbers; the isfinite test keeps them out of the
    // settings. Empty text fails through ec.
    if (ec != std::errc() || end != last || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

bool ParseInt(const std::string& text, int& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && *first == ' ') ++first;
    while (last > first && last[-1] == ' ') --last;
    if (first < last && *first == '+') ++first;
    int parsed = 0;
    auto [end, ec] = std::from_chars(first, last, parsed);
    // A number too large for an int fails through ec, and "12.5" fails because parsing stops at
    // the point.
    if (ec != std::errc() || end != last) return false;
    value = parsed;
    return true;
}

std::string Format(const char* format, auto... args) {
    char buffer[128];
    // The arguments must match the format exactly, as printf requires. A result longer than 127
    // characters is cut.
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// Reads an int within low to high; anything else keeps the value and is noted.
void ReadIntInRange(int section, int key, int& value, int low, int high) {
    const auto text = ReadText(section, key);
    // A missing or empty entry is the normal case of a preference never set, so it keeps the value
    // without a note.
    if (!text || text->empty()) return;
    int read = 0;
    if (ParseInt(*text, read) && read >= low && read <= high) {
        value = read;
        return;
    }
    // Reached for unreadable text as well as for a number outside the limits. The value has not
    // been changed yet, so the note shows what stays in force.
    NotePreferenceRefused(section, key, *text, Format("a whole number from %d to %d", low, high),
                          std::to_string(value));
}

// Reads a double above 0 and at most kMaximumPreferenceValue; anything else keeps the value
// and is noted.
void ReadPositive(int section, int key, double& value) {
    const auto text = ReadText(section, key);
    if (!text || text->empty()) return;
    double read = 0.0;
    // The parsed number goes through a local variable, so a refused one never reaches the setting.
    // "0" parses but is refused, as the range starts above 0.
    if (ParseDouble(*text, read) && PreferenceValueInRange(read)) {
        value = read;
        return;
    }
    NotePreferenceRefused(section, key, *text,
                          Format("a number above 0 and at most %g", kMaximumPreferenceValue),
                          Format("%g", value));
}

// The one value set behind all accessors. It changes through ReadWritePreferences, EditSettings,
// SetValues and Reset.
s_KlivenSettingsValues settings;
// Kept apart from the settings because ReadWritePreferences does not store it: a change lasts
// until Reset or the end of the program.
bool showWarnings = true;
// Read by AlternateForceDecimals only (no key, not on the sheet).
constexpr s_PerUnitSystem<int> alternateForceDecimals{2, 2, 2};

class CancellingSettingsSheet final : public SettingsSheet {
public:
    // As long as this sheet is in the slot, EditSettings returns false and changes nothing.
    bool Run(s_SettingsSheetData&) override { return false; }
};

// For accessors that have no sensible answer without a known unit system: they throw, and the
// accessor name in the text tells which one was called. OfUnitSystemOrNull is the variant for
// callers that handle that case themselves.
template <typename T>
const T& OfUnitSystem(const s_PerUnitSystem<T>& values, const char* accessor) {
    switch (GetUnitSystem()) {
    case UnitSystemEnglish: return values.english;
    case UnitSystemSI: return values.si;
    case UnitSystemOther: return values.other;
    }
    throw Cpp_TextException(std::string("EXCEPTION: Cpp_KlivenSettings::") + accessor);
}

template <typename T>
const T* OfUnitSystemOrNull(const s_PerUnitSystem<T>& values) {
    switch (GetUnitSystem()) {
    case UnitSystemEnglish: return &values.english;
    case UnitSystemSI: return &values.si;
    case UnitSystemOther: return &values.other;
    }
    return nullptr;
}

// Half away from zero at d decimals.
double RoundHalfAway(double x, int d) {
    double f = 1.0;
    double base = 10.0;
    // Builds the power of ten by repeated squaring. For d = 5, binary 101, f takes 10 in the first
    // pass and 10000 in the third, giving 100000.
    for (int e = d < 0 ? -d : d; e > 0; e >>= 1) {
        if (e & 1) f *= base;
        base *= base;
    }
    // A negative d rounds to the left of the decimal point: -2 gives f = 0.01 and so whole
    // hundreds.
    if (d < 0) f = 1.0 / f;
    double reciprocal = 1.0 / f;
    double scaled = f * x;
    double integral = 0.0;
    // modf gives the fraction the sign of x, which is why both signs are tested. 2.375 at 2
    // decimals scales to 237.5, moves up to 238 and returns 2.38; -2.375 goes to -238 and returns
    // -2.38.
    double fraction = std::modf(scaled, &integral);
    if (fraction >= 0.5) integral += 1.0;
    if (fraction <= -0.5) integral -= 1.0;
    return integral * reciprocal;
}

}  // namespace

void NotePreferenceRefused(int section, int key, const std::string& text, const std::string& range,
                           const std::string& kept) {
    std::FILE* debug = Cpp_FileIO::DebugOutputFile();
    const char* s = PreferenceText(section);
    const char* k = PreferenceText(key);
    // Without a debug file, or for an id without a text, the refusal leaves no trace; the setting
    // keeps its value all the same.
    if (debug == nullptr || s == nullptr || k == nullptr) return;
    std::fprintf(debug, "Settings: [%s] %s=%s is not %s; the default %s is kept.\n", s, k,
                 text.c_str(), range.c_str(), kept.c_str());
    // Brings the note into the file at once, so it is there even if the program ends abruptly
    // later.
    std::fflush(debug);
}

bool PreferenceDecimalsInRange(int decimals) {
    return decimals >= kMinimumPreferenceDecimals && decimals <= kMaximumPreferenceDecimals;
}

bool PreferenceValueInRange(double value) {
    // NaN fails both comparisons and is therefore out of range too.
    return value > 0.0 && value <= kMaximumPreferenceValue;
}

const char* PreferenceText(int id) {
    for (const auto& entry : preferenceTexts)
        if (entry.id == id) return entry.text;
    return nullptr;
}

// Returns false for a missing, empty or unreadable entry and then leaves value alone, so callers
// can preset a default and ignore the result. No range is checked here; ReadIntInRange does that.
bool GetPreferenceInt(int section, int key, int& value) {
    auto text = ReadText(section, key);
    if (!text || text->empty()) return false;
    return ParseInt(*text, value);
}

bool GetPreferenceBool(int section, int key, bool& value) {
    int number = 0;
    if (!GetPreferenceInt(section, key, number)) return false;
    // A nonzero number counts as true, so "2" is true. A word such as "yes" does not parse and
    // leaves value as it was.
    value = number != 0;
    return true;
}

bool GetPreferenceString(int section, int key, std::string& value) {
    auto text = ReadText(section, key);
    // An empty stored string counts as not stored: it cannot replace a default that has text.
    if (!text || text->empty()) return false;
    value = *text;
    return true;
}

bool GetPreferenceDouble(int section, int key, double& value) {
    auto text = ReadText(section, key);
    if (!text || text->empty()) return false;
    return ParseDouble(*text, value);
}

// Splits at blanks only; tabs stay inside a token. Tokens after the tenth are ignored and longer
// ones are cut to 79 characters. False means that there was no token at all.
bool SplitValueText(const std::string& text, std::vector<std::string>& tokens) {
    tokens.clear();
    size_t i = 0;
    while (i < text.size() && tokens.size() < 10) {
        while (i < text.size() && text[i] == ' ') ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        // After trailing blanks start equals i, and no empty token is added.
        if (i > start) tokens.push_back(text.substr(start, std::min<size_t>(i - start, 79)));
    }
    return !tokens.empty();
}

// Reads a pair stored as a kind and a number, the form WritePreferenceKindValue writes. "2 62.4"
// gives kind 2 and value 62.4; further words are ignored.
bool GetPreferenceKindValue(int section, int key, int& kind, double& value) {
    auto text = ReadText(section, key);
    if (!text || text->empty()) return false;
    std::vector<std::string> words;
    if (!SplitValueText(*text, words) || words.size() < 2) return false;
    const std::string& first = words[0];
    const std::string& second = words[1];
    int k = 0;
    double v = 0.0;
    // Both parts are checked before either output is set, so a bad number cannot leave a new kind
    // beside an old value. Kinds outside 1 to 5 are refused.
    if (!ParseInt(first, k) || k < 1 || k > 5 || !ParseDouble(second, v)) return false;
    kind = k;
    value = v;
    return true;
}

bool WritePreferenceInt(int section, int key, int value) {
    return WriteText(section, key, std::to_string(value));
}

bool WritePreferenceBool(int section, int key, bool value) {
    return WriteText(section, key, value ? "1" : "0");
}

bool WritePreferenceString(int section, int key, const std::string& value) {
    return WriteText(section, key, value);
}

bool WritePreferenceDouble(int section, int key, double value, int decimals) {
    // printf treats a negative precision as missing and would write six decimals; 0 writes a whole
    // number instead.
    if (decimals < 0) decimals = 0;
    return WriteText(section, key, Format("%.*f", decimals, value));
}

bool WritePreferenceNumber(int section, int key, double value) {
    return WriteText(section, key, platform::ProfileNumberText(value));
}

bool WritePreferenceKindValue(int section, int key, int kind, double value) {
    // The single blank is the separator at which SplitValueText parts the two on reading. The kind
    // is not checked here, while the reader takes only 1 to 5.
    return WriteText(section, key, std::to_string(kind) + " " + platform::ProfileNumberText(value));
}

// One call serves both directions, so a list of such calls keeps reading and writing on the same
// keys. A failed read is not reported; the value simply stays.
void ReadWritePreferenceInt(int section, int key, int& value, bool read) {
    if (read)
        GetPreferenceInt(section, key, value);
    else
        WritePreferenceInt(section, key, value);
}

void ReadWritePreferenceBool(int section, int key, bool& value, bool read) {
    if (read)
        GetPreferenceBool(section, key, value);
    else
        WritePreferenceBool(section, key, value);
}

void ReadWritePreferenceString(int section, int key, std::string& value, bool read) {
    if (read)
        GetPreferenceString(section, key, value);
    else
        WritePreferenceString(section, key, value);
}

int Cpp_KlivenSettings::CoordinateDecimals() {
    return OfUnitSystem(settings.coordinateDecimals, "CoordinateDecimals");
}
int Cpp_KlivenSettings::LengthDecimals() {
    return OfUnitSystem(settings.lengthDecimals, "LengthDecimals");
}
int Cpp_KlivenSettings::ForceDecimals() {
    return OfUnitSystem(settings.forceDecimals, "ForceDecimals");
}
int Cpp_KlivenSettings::StressDecimals() {
    return OfUnitSystem(settings.stressDecimals, "StressDecimals");
}
int Cpp_KlivenSettings::UnitWeightDecimals() {
    return OfUnitSystem(settings.unitWeightDecimals, "UnitWeightDecimals");
}
// Comes from a fixed table, so neither the profile nor the settings sheet changes it. Like the
// accessors above, it throws when the unit system is unknown.
int Cpp_KlivenSettings::AlternateForceDecimals() {
    return OfUnitSystem(alternateForceDecimals, "AlternateForceDecimals");
}
int Cpp_KlivenSettings::AngleDecimals() { return settings.angleDecimals; }
int Cpp_KlivenSettings::CpRatioDecimals() { return settings.cpRatioDecimals; }
int Cpp_KlivenSettings::RSubUDecimals() { return settings.rSubUDecimals; }
int Cpp_KlivenSettings::FactorOfSafetyDecimals() { return settings.factorOfSafetyDecimals; }

// Takes the unit system as an argument, so it can be asked about one that is not current. An
// unknown number throws.
double Cpp_KlivenSettings::UnitWeightOfWater(int unitSystem) {
    switch (unitSystem) {
    case UnitSystemEnglish: return settings.unitWeightOfWater.english;
    case UnitSystemSI: return settings.unitWeightOfWater.si;
    case UnitSystemOther: return settings.unitWeightOfWater.other;
    }
    throw Cpp_TextException("EXCEPTION: Cpp_KlivenSettings::UnitWeightOfWater");
}

double Cpp_KlivenSettings::UnitWeightOfWater() { return UnitWeightOfWater(GetUnitSystem()); }

void Cpp_KlivenSettings::GetImbalanceTolerances(int& forceOption, double& forceTolerance,
                                                int& momentOption, double& momentTolerance,
                                                double& minimumWeight) {
    forceOption = settings.forceImbalanceOption;
    momentOption = settings.momentImbalanceOption;
    // With an unknown unit system the two options are still set, but the tolerances and the
    // minimum weight keep what the caller put in, so callers should preset them.
    if (const double* f = OfUnitSystemOrNull(settings.forceImbalance)) {
        forceTolerance = *f;
        // Needs no null test: the unit system is the one that gave a value for f just above.
        momentTolerance = *OfUnitSystemOrNull(settings.momentImbalance);
        minimumWeight = *OfUnitSystemOrNull(settings.minimumWeight);
    }
}

void Cpp_KlivenSettings::GetImbalanceTolerancesAndIterations(
    int& forceOption, double& forceTolerance, int& momentOption, double& momentTolerance,
    int& maximumIterations, double& minimumWeight, double& maximumRadius) {
    GetImbalanceTolerances(forceOption, forceTolerance, momentOption, momentTolerance,
                           minimumWeight);
    maximumIterations = 100;
    maximumRadius = settings.maximumRadius;
}

bool Cpp_KlivenSettings::ShowFullPath() { return settings.showFullPath; }
bool Cpp_KlivenSettings::ShowPathOnPrintedOutput() { return settings.showPathOnPrintedOutput; }

void Cpp_KlivenSettings::GetProgramsDirectory(std::string& directory, bool& locate) {
    directory = settings.programsDirectory;
    locate = settings.locatePrograms;
}

bool Cpp_KlivenSettings::ShowWarnings() { return showWarnings; }
void Cpp_KlivenSettings::SetShowWarnings(bool show) { showWarnings = show; }

void Cpp_KlivenSettings::ChangeToDefaultDirectory() {
    if (settings.defaultDirectory.empty()) return;
    std::error_code ec;
    // The error_code form does not throw: if the directory no longer exists, the program goes on
    // in its present one, and the error is dropped.
    std::filesystem::current_path(settings.defaultDirectory, ec);
}

// Reads or writes all stored settings through one list of calls, so a new setting needs a single
// line here and a text in preferenceTexts. Reading changes only what is stored and valid, so it
// belongs after Reset or on fresh values. Writing hands the values to the profile but does not
// flush it.
void Cpp_KlivenSettings::ReadWritePreferences(bool read) {
    auto& v = settings;
    const int g = PreferenceSectionGeneral;
    const int c = PreferenceSectionConstants;
    const int d = PreferenceSectionDecimals;
    // Numbers are read within their ranges: a stored value outside keeps the default.
    auto integer = [&](int section, int key, int& value, int low, int high) {
        // The limits apply to reading only; writing stores the value as it stands.
        if (read)
            ReadIntInRange(section, key, value, low, high);
        else
            WritePreferenceInt(section, key, value);
    };
    auto positive = [&](int section, int key, double& value) {
        if (read)
            ReadPositive(section, key, value);
        else
            WritePreferenceNumber(section, key, value);
    };
    // Depends on the three key ids being consecutive in the order English, SI, other. Renumbering
    // the ids would silently pair values with the wrong keys.
    auto triple = [&](int first, s_PerUnitSystem<double>& values) {
        positive(c, first, values.english);
        positive(c, first + 1, values.si);
        positive(c, first + 2, values.other);
    };
    auto places = [&](int key, int& value) {
        integer(d, key, value, kMinimumPreferenceDecimals, kMaximumPreferenceDecimals);
    };
    // Carries the same condition on the order of the ids as the triple above.
    auto decimals = [&](int first, s_PerUnitSystem<int>& values) {
        places(first, values.english);
        places(first + 1, values.si);
        places(first + 2, values.other);
    };
    // The largest 32-bit int: for settings with this limit only the lower bound has an effect, as
    // ParseInt already refuses larger numbers.
    constexpr int kLargest = 2147483647;
    constexpr int kLargestFont = 1000;

    ReadWritePreferenceString(g, PreferenceKeyDefaultDirectory, v.defaultDirectory, read);
    ReadWritePreferenceBool(g, PreferenceKeyShowFullPath, v.showFullPath, read);
    ReadWritePreferenceBool(g, PreferenceKeyShowPathOnPrintedOutput, v.showPathOnPrintedOutput,
                            read);
    ReadWritePreferenceString(g, PreferenceKeyProgramsDirectory, v.programsDirectory, read);
    ReadWritePreferenceBool(g, PreferenceKeyLocatePrograms, v.locatePrograms, read);
    ReadWritePreferenceBool(g, PreferenceKeyWideOutputFormat, v.wideOutputFormat, read);
    ReadWritePreferenceString(g, PreferenceKeyTextFontName, v.textFontName, read);
    integer(g, PreferenceKeyTextFontSize, v.textFontSize, 1, kLargestFont);
    ReadWritePreferenceString(g, PreferenceKeyPageNumberFontName, v.pageNumberFontName, read);
    integer(g, PreferenceKeyPageNumberFontSize, v.pageNumberFontSize, 1, kLargestFont);

    integer(c, PreferenceKeyMaximumSlices, v.maximumSlices, 1, kLargest);
    triple(PreferenceKeyUnitWeightWaterEnglish, v.unitWeightOfWater);
    integer(c, PreferenceKeyForceImbalanceOption, v.forceImbalanceOption, 0, 1);
    triple(PreferenceKeyForceImbalanceEnglish, v.forceImbalance);
    integer(c, PreferenceKeyMomentImbalanceOption, v.momentImbalanceOption, 0, 1);
    triple(PreferenceKeyMomentImbalanceEnglish, v.momentImbalance);
    triple(PreferenceKeyMinimumWeightEnglish, v.minimumWeight);
    integer(c, PreferenceKeyMaximumIterations, v.maximumIterations, 1, kLargest);
    positive(c, PreferenceKeyMaximumRadius, v.maximumRadius);

    decimals(PreferenceKeyCoordinatesEnglish, v.coordinateDecimals);
    decimals(PreferenceKeyLengthsEnglish, v.lengthDecimals);
    decimals(PreferenceKeyForcesEnglish, v.forceDecimals);
    decimals(PreferenceKeyStressesEnglish, v.stressDecimals);
    // The unit-weight keys are paired with their variables by name: English, SI, other.
    places(PreferenceKeyUnitWeightsEnglish, v.unitWeightDecimals.english);
    places(PreferenceKeyUnitWeightsSI, v.unitWeightDecimals.si);
    places(PreferenceKeyUnitWeightsOther, v.unitWeightDecimals.other);
    places(PreferenceKeyAngles, v.angleDecimals);
    places(PreferenceKeyCpRatios, v.cpRatioDecimals);
    places(PreferenceKeyRSubUValues, v.rSubUDecimals);
    places(PreferenceKeyFactorsOfSafety, v.factorOfSafetyDecimals);
}

DialogSlot<SettingsSheet>& Cpp_KlivenSettings::SettingsSheetSlot() {
    // Created at the first call and shared from then on, so whatever is put into the returned slot
    // is what EditSettings runs.
    static DialogSlot<SettingsSheet> slot("settings sheet",
                                          std::make_unique<CancellingSettingsSheet>());
    return slot;
}

bool Cpp_KlivenSettings::EditSettings() {
    s_SettingsSheetData data;
    // The sheet works on a copy, so a cancelled edit has nothing to undo.
    data.values = settings;
    // An empty directory is shown as ApplicationDirectoryText; the same text is turned back into
    // an empty one after the sheet closes.
    if (data.values.defaultDirectory.empty())
        data.values.defaultDirectory = ApplicationDirectoryText;
    data.showWarnings = showWarnings;
    data.savePermanent = false;
    SettingsSheet& sheet = SettingsSheetSlot().Get();
    if (!sheet.Run(data)) return false;

    // Must come before the save below, because ReadWritePreferences writes from settings and not
    // from the sheet's data.
    settings = data.values;
    // If the text stayed, ChangeToDefaultDirectory would take it for the name of a directory.
    if (settings.defaultDirectory == ApplicationDirectoryText) settings.defaultDirectory.clear();
    showWarnings = data.showWarnings;
    if (data.savePermanent) {
        platform::MessageBoxRequest request;
        request.caption = "Save settings?";
        request.text = "Do you want current settings saved as permanent Preferences?";
        request.buttons = platform::BoxButtons::YesNo;
        request.icon = platform::BoxIcon::Question;
        request.defaultButton = platform::BoxResult::Yes;
        request.owner = platform::BoxOwner::None;
        // Answering no skips only the permanent save; the new settings are already in force for
        // this run.
        if (platform::Services().MessageBoxes().Show(request) == platform::BoxResult::Yes) {
            ReadWritePreferences(false);
            // A failed flush is shown to the user but does not take the settings back, and the
            // method still returns true.
            if (!platform::Services().Profile().Flush()) {
                platform::MessageBoxRequest failure;
                failure.caption = "ERROR";
                failure.text = "Unable to save the preferences.";
                failure.icon = platform::BoxIcon::Stop;
                platform::Services().MessageBoxes().Show(failure);
            }
        }
    }
    return true;
}

double Cpp_KlivenSettings::RoundCoordinate(double x) {
    const int* d = OfUnitSystemOrNull(settings.coordinateDecimals);
    // Coordinates are rounded by RoundThroughText, lengths and stresses by RoundHalfAway, so the
    // three are not interchangeable. An unknown unit system gives 0, not x.
    return d ? RoundThroughText(x, *d) : 0.0;
}

double Cpp_KlivenSettings::RoundLength(double x) {
    const int* d = OfUnitSystemOrNull(settings.lengthDecimals);
    return d ? RoundHalfAway(x, *d) : 0.0;
}

double Cpp_KlivenSettings::RoundStress(double x) {
    const int* d = OfUnitSystemOrNull(settings.stressDecimals);
    return d ? RoundHalfAway(x, *d) : 0.0;
}

s_tagTypePointXY Cpp_KlivenSettings::RoundPair(double x, double y) {
    return {RoundCoordinate(x), RoundCoordinate(y)};
}

const s_KlivenSettingsValues& Cpp_KlivenSettings::Values() { return settings; }
// Replaces the whole set without checking ranges, so the caller must pass usable values.
void Cpp_KlivenSettings::SetValues(const s_KlivenSettingsValues& values) { settings = values; }

void Cpp_KlivenSettings::Reset() {
    // Returns to the defaults written in the struct; the profile is not read again until
    // ReadWritePreferences(true) is called.
    settings = s_KlivenSettingsValues{};
    showWarnings = true;
}
// Registers Reset with the other core state. It stands after settings in the file, so settings is
// constructed first.
const platform::StateReset g_preferencesReset(platform::ResetPhase::Core,
                                              &Cpp_KlivenSettings::Reset);

bool ReadUnitsCommand(std::FILE* input, std::FILE* listing, int unitSystem,
                      const std::function<bool(const std::string&)>& isCommandLine) {
    // On failure nothing is printed and the table file stays as it was.
    if (!ApplyUnitsCommand(input, listing, unitSystem, isCommandLine)) return false;
    // SetFileOnly leaves the titles alone, whereas making a Cpp_OutputTable would clear them.
    Cpp_OutputTable::SetFileOnly(listing);
    SetOutputFile(listing);
    PrintBlankLines(1);
    // The per-unit numbers follow the current unit system, so they are printed only after the
    // command has been applied.
    PrintIntegerWithText(Cpp_KlivenSettings::CoordinateDecimals(),
                         "Number of decimals for coordinates in output: ", "\n", 1);
    PrintIntegerWithText(Cpp_KlivenSettings::ForceDecimals(),
                         "Number of decimals for forces in output: ", "\n", 1);
    PrintIntegerWithText(Cpp_KlivenSettings::StressDecimals(),
                         "Number of decimals for stresses in output: ", "\n", 1);
    PrintIntegerWithText(Cpp_KlivenSettings::UnitWeightDecimals(),
                         "Number of decimals for unit weights in output: ", "\n", 1);
    PrintIntegerWithText(Cpp_KlivenSettings::AngleDecimals(),
                         "Number of decimals for angles in output: ", "\n", 1);
    return true;
}
