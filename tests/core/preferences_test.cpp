/*
 * Drives the settings through an in-memory profile and scripted message boxes, so that defaults,
 * storing, range checks, rounding and the settings sheet are tested without real storage or
 * dialogs. The settings, the unit system and the platform services are process-wide, so the
 * fixture resets them around each test and registers its two fakes in between. A typical test
 * plants texts in the profile map, loads them with ReadWritePreferences(true) or stores with
 * false, and then looks at the accessors or at the map. Accessors for values kept per unit system
 * answer for the one last set, so SetUnitSystem comes before them.
 */
#include "core/preferences.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "core/file_io.h"
#include "core/text_exception.h"
#include "core/units.h"
#include "platform/services.h"
#include "support/test_support.h"

namespace {

// A profile held in a map from section and key to text, open to the tests so that they can plant
// stored values and see the exact text written.
class MapProfile : public platform::ProfileService {
public:
    std::optional<std::string> GetString(const std::string& section,
                                         const std::string& key) const override {
        auto it = values.find({section, key});
        // An entry with empty text counts as missing, so a planted "" leaves the default or the
        // value in memory alone.
        if (it == values.end() || it->second.empty()) return std::nullopt;
        return it->second;
    }
    void SetString(const std::string& section, const std::string& key,
                   const std::string& value) override {
        values[{section, key}] = value;
    }
    // A false flushOk plays a failed save; the texts already set stay in the map either way.
    bool Flush() override {
        ++flushes;
        return flushOk;
    }
    std::map<std::pair<std::string, std::string>, std::string> values;
    int flushes = 0;
    bool flushOk = true;
};

// Records each request in order and gives the same answer to all of them, Yes unless a test
// changes it.
class ScriptedBoxes : public platform::MessageBoxService {
public:
    platform::BoxResult Show(const platform::MessageBoxRequest& request) override {
        shown.push_back(request);
        return answer;
    }
    std::vector<platform::MessageBoxRequest> shown;
    platform::BoxResult answer = platform::BoxResult::Yes;
};

class Preferences : public ::testing::Test {
protected:
    void SetUp() override {
        Cpp_KlivenSettings::Reset();
        ResetUnits();
        // The services are reset before the fakes are registered, so that the fakes are what the
        // test finds in place.
        platform::Services().Reset();
        platform::Services().SetProfile(&profile);
        platform::Services().SetMessageBoxes(&boxes);
    }
    void TearDown() override {
        // The slot may still point to a sheet that was local to the test body and is gone by now,
        // so it is emptied first. The profile and the boxes are fixture members and outlive this
        // function, which lets the services drop them in time.
        Cpp_KlivenSettings::SettingsSheetSlot().Reset();
        Cpp_KlivenSettings::Reset();
        ResetUnits();
        platform::Services().Reset();
    }
    MapProfile profile;
    ScriptedBoxes boxes;
};

TEST_F(Preferences, AFreshProfileGivesTheDefaults) {
    Cpp_KlivenSettings::ReadWritePreferences(true);
    // One row for each unit system: 1 reads the keys ending in English, 2 those in SI and 3 those
    // in Other.
    struct Case {
        int system, coordinates, lengths, forces, stresses, unitWeights;
        double water, minimumWeight;
    } cases[] = {{1, 6, 3, 0, 1, 2, 62.4, 100.0},
                 {2, 6, 3, 0, 1, 4, 9800.0, 1.0},
                 {3, 6, 3, 0, 1, 2, 9.8, 100.0}};
    for (const auto& c : cases) {
        SetUnitSystem(c.system);
        EXPECT_EQ(Cpp_KlivenSettings::CoordinateDecimals(), c.coordinates);
        EXPECT_EQ(Cpp_KlivenSettings::LengthDecimals(), c.lengths);
        EXPECT_EQ(Cpp_KlivenSettings::ForceDecimals(), c.forces);
        EXPECT_EQ(Cpp_KlivenSettings::StressDecimals(), c.stresses);
        EXPECT_EQ(Cpp_KlivenSettings::UnitWeightDecimals(), c.unitWeights);
        EXPECT_EQ(Cpp_KlivenSettings::AlternateForceDecimals(), 2);
        EXPECT_EQ(Cpp_KlivenSettings::UnitWeightOfWater(), c.water);
        int fo = 0, mo = 0, it = 0;
        double ft = 0, mt = 0, mw = 0, radius = 0;
        Cpp_KlivenSettings::GetImbalanceTolerancesAndIterations(fo, ft, mo, mt, it, mw, radius);
        EXPECT_EQ(fo, 1);
        EXPECT_EQ(mo, 1);
        EXPECT_EQ(ft, 1e-05);
        EXPECT_EQ(mw, c.minimumWeight);
        EXPECT_EQ(it, 100);
        EXPECT_EQ(radius, 100000.0);
    }
    // These decimals do not depend on the unit system, so they are asked once, outside the loop.
    EXPECT_EQ(Cpp_KlivenSettings::AngleDecimals(), 2);
    EXPECT_EQ(Cpp_KlivenSettings::CpRatioDecimals(), 3);
    EXPECT_EQ(Cpp_KlivenSettings::RSubUDecimals(), 3);
    EXPECT_EQ(Cpp_KlivenSettings::FactorOfSafetyDecimals(), 3);
    EXPECT_TRUE(Cpp_KlivenSettings::ShowFullPath());
    EXPECT_FALSE(Cpp_KlivenSettings::ShowPathOnPrintedOutput());
    std::string directory;
    // Starts as true so that the false expected below can only come from the call.
    bool locate = true;
    Cpp_KlivenSettings::GetProgramsDirectory(directory, locate);
    EXPECT_EQ(directory, "");
    EXPECT_FALSE(locate);
    EXPECT_TRUE(Cpp_KlivenSettings::ShowWarnings());
}

TEST_F(Preferences, WrittenKeysUseTheirSectionsAndTextForms) {
    // Nothing is read first: the reset in SetUp has already put the defaults in memory, and these
    // are what is written.
    Cpp_KlivenSettings::ReadWritePreferences(false);
    auto at = [&](const char* section, const char* key) { return profile.values[{section, key}]; };
    EXPECT_EQ(at("GENERAL", "Show Full Path"), "1");
    EXPECT_EQ(at("GENERAL", "KLIVEN and Vistrel Directory"), "");
    EXPECT_EQ(at("GENERAL", "Text Font Name"), "Courier New");
    EXPECT_EQ(at("CONSTANTS", "Unit Weight Water English"), "62.4");
    EXPECT_EQ(at("CONSTANTS", "Force Imbalance SI"), "1e-05");
    // Plain %g would spell this value out as 100000; the stored text has to be the shorter
    // exponent form.
    EXPECT_EQ(at("CONSTANTS", "Maximum Radius"), "1e+05");
    EXPECT_EQ(at("CONSTANTS", "Maximum Slices"), "500");
    EXPECT_EQ(at("DECIMALS", "Unit Weights SI"), "4");
    EXPECT_EQ(at("DECIMALS", "Unit Weights Other"), "2");
    EXPECT_EQ(at("DECIMALS", "c/p Ratios"), "3");
    // Looked up with count, because operator[] would create the very entry whose absence is
    // checked. The unit system is stored by ReadWriteUnitSystem, not by this call.
    EXPECT_EQ(profile.values.count({"GENERAL", "Units Type"}), 0u);
}

TEST_F(Preferences, StoredValuesAreReadAndMissingOrBadOnesKeepTheDefault) {
    profile.values[{"DECIMALS", "Stresses SI"}] = "4";
    profile.values[{"DECIMALS", "Angles"}] = "";
    // No number can be read from this text, so the default of 3 decimals stays.
    profile.values[{"DECIMALS", "Lengths English"}] = "x2";
    profile.values[{"CONSTANTS", "Unit Weight Water SI"}] = "9.81e+03";
    profile.values[{"CONSTANTS", "Maximum Iterations"}] = "200";
    // A flag other than 0 or 1 must still read as true.
    profile.values[{"GENERAL", "Show Full Path"}] = "7";
    Cpp_KlivenSettings::ReadWritePreferences(true);
    SetUnitSystem(2);
    EXPECT_EQ(Cpp_KlivenSettings::StressDecimals(), 4);
    EXPECT_EQ(Cpp_KlivenSettings::UnitWeightOfWater(), 9810.0);
    EXPECT_EQ(Cpp_KlivenSettings::AngleDecimals(), 2);
    SetUnitSystem(1);
    EXPECT_EQ(Cpp_KlivenSettings::LengthDecimals(), 3);
    EXPECT_TRUE(Cpp_KlivenSettings::ShowFullPath());
    // Maximum Iterations is kept and written back, yet the analysis defaults use 100.
    EXPECT_EQ(Cpp_KlivenSettings::Values().maximumIterations, 200);
    int fo, mo, it;
    double ft, mt, mw, radius;
    Cpp_KlivenSettings::GetImbalanceTolerancesAndIterations(fo, ft, mo, mt, it, mw, radius);
    EXPECT_EQ(it, 100);
    Cpp_KlivenSettings::ReadWritePreferences(false);
    EXPECT_EQ((profile.values[{"CONSTANTS", "Maximum Iterations"}]), "200");
}

// A stored number outside its range keeps the default, and the debug file names the value
// refused: a negative or huge number of decimals would build formats that no document could
// be read back with, an imbalance option other than 0 or 1 would stop the data check.
TEST_F(Preferences, StoredNumbersOutsideTheirRangesKeepTheDefaultAndAreNoted) {
    testsupport::TempDir data;
    // The value is copied into a string because setenv may invalidate the text getenv points to;
    // afterwards the pointer only tells whether the variable was set at all.
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string kept = oldData ? oldData : "";
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    // Opened only after the variable is changed, so that the debug file lands in the temporary
    // directory.
    ASSERT_TRUE(Cpp_FileIO::OpenDebugFile());

    // The stored text, the range as the note words it, and the default as the note prints it.
    struct s_Case {
        const char* section;
        const char* key;
        const char* text;
        const char* range;
        const char* kept;
    };
    const char* decimals = "a whole number from 0 to 20";
    const char* positive = "a number above 0 and at most 1e+09";
    // The texts fail in different ways: 2147483647 fits an int but exceeds 20, 99999999999 does
    // not fit an int, 3.5 is a number but not a whole one, and nan is neither above 0 nor below
    // the upper limit.
    const s_Case cases[] = {
        // In the order they are read.
        {"GENERAL", "Text Font Size", "-3", "a whole number from 1 to 1000", "10"},
        {"CONSTANTS", "Maximum Slices", "0", "a whole number from 1 to 2147483647", "500"},
        {"CONSTANTS", "Unit Weight Water English", "-62.4", positive, "62.4"},
        {"CONSTANTS", "Force Imbalance Option", "7", "a whole number from 0 to 1", "1"},
        {"CONSTANTS", "Force Imbalance SI", "0", positive, "1e-05"},
        {"CONSTANTS", "Moment Imbalance Option", "-1", "a whole number from 0 to 1", "1"},
        {"CONSTANTS", "Minimum Weight Other", "1e300", positive, "100"},
        {"CONSTANTS", "Maximum Radius", "nan", positive, "100000"},
        {"DECIMALS", "Coordinates English", "-1", decimals, "6"},
        {"DECIMALS", "Coordinates SI", "2147483647", decimals, "6"},
        {"DECIMALS", "Lengths Other", "21", decimals, "3"},
        {"DECIMALS", "Unit Weights SI", "99999999999", decimals, "4"},
        {"DECIMALS", "Angles", "-2147483648", decimals, "2"},
        {"DECIMALS", "Factors of Safety", "3.5", decimals, "3"},
    };
    // Fills the map with every default text. The copy serves as the reference at the end, and the
    // keys not overwritten below are read back without a note.
    Cpp_KlivenSettings::ReadWritePreferences(false);
    const auto defaults = profile.values;
    std::string expected;
    for (const s_Case& c : cases) {
        profile.values[{c.section, c.key}] = c.text;
        // For the angles this gives "Settings: [DECIMALS] Angles=-2147483648 is not a whole number
        // from 0 to 20; the default 2 is kept."
        expected += std::string("Settings: [") + c.section + "] " + c.key + "=" + c.text +
                    " is not " + c.range + "; the default " + c.kept + " is kept.\n";
    }
    // The ends of the ranges are taken.
    profile.values[{"DECIMALS", "Forces English"}] = "20";
    profile.values[{"DECIMALS", "Stresses Other"}] = "0";
    // Like the two before it, this value is accepted, so nothing is added to the expected text.
    profile.values[{"CONSTANTS", "Moment Imbalance SI"}] = "1e9";
    // Read by ReadWriteUnitSystem after the preferences, so its note comes last.
    profile.values[{"GENERAL", "Units Type"}] = "7";
    expected += "Settings: [GENERAL] Units Type=7 is not a whole number from 1 to 3; the default 1 "
                "is kept.\n";
    Cpp_KlivenSettings::ReadWritePreferences(true);
    ReadWriteUnitSystem(true);
    EXPECT_EQ(GetUnitSystem(), 1);
    // The debug file is still open; without the flush its last notes could sit in the buffer and
    // be missed by the read.
    std::fflush(Cpp_FileIO::DebugOutputFile());
    // Comparing the whole file also shows that no accepted value was noted.
    EXPECT_EQ(testsupport::ReadFile(data.Path() / "dravonet" / "debug.out"), expected);

    // With the map emptied, what is written next comes from memory alone. The planted Units Type
    // would otherwise stay behind, since this write does not touch it, and the maps would differ.
    profile.values.clear();
    Cpp_KlivenSettings::ReadWritePreferences(false);
    auto written = profile.values;
    EXPECT_EQ((written[{"DECIMALS", "Forces English"}]), "20");
    EXPECT_EQ((written[{"DECIMALS", "Stresses Other"}]), "0");
    EXPECT_EQ((written[{"CONSTANTS", "Moment Imbalance SI"}]), "1e+09");
    // The three accepted values are set back to their defaults; if the maps are then equal, every
    // refused value had kept its default.
    for (const auto& key : {std::pair<std::string, std::string>{"DECIMALS", "Forces English"},
                            {"DECIMALS", "Stresses Other"},
                            {"CONSTANTS", "Moment Imbalance SI"}})
        written[key] = defaults.at(key);
    EXPECT_EQ(written, defaults);

    Cpp_FileIO::CloseDebugFile();
    // Later tests in the same process must find the environment as it was, including a variable
    // that was not set.
    if (oldData)
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// The profile reports the empty text as missing, so the read leaves the directory already in
// memory.
TEST_F(Preferences, AStoredEmptyDirectoryNeverEmptiesTheValueInMemory) {
    auto values = Cpp_KlivenSettings::Values();
    values.defaultDirectory = "/data/slopes";
    Cpp_KlivenSettings::SetValues(values);
    profile.values[{"GENERAL", "Default Directory"}] = "";
    Cpp_KlivenSettings::ReadWritePreferences(true);
    EXPECT_EQ(Cpp_KlivenSettings::Values().defaultDirectory, "/data/slopes");
}

TEST_F(Preferences, AccessorsOfAnUnknownUnitSystemThrowTheirTexts) {
    // Only systems 1 to 3 have values of their own, so 4 leaves the accessors nothing to return.
    SetUnitSystem(4);
    auto expectText = [](auto accessor, const std::string& name) {
        try {
            accessor();
            // Reached only when the accessor returns instead of throwing.
            ADD_FAILURE() << name;
        } catch (const Cpp_TextException& e) {
            EXPECT_EQ(e.Text(), "EXCEPTION: Cpp_KlivenSettings::" + name);
        }
    };
    expectText([] { Cpp_KlivenSettings::CoordinateDecimals(); }, "CoordinateDecimals");
    expectText([] { Cpp_KlivenSettings::LengthDecimals(); }, "LengthDecimals");
    expectText([] { Cpp_KlivenSettings::ForceDecimals(); }, "ForceDecimals");
    expectText([] { Cpp_KlivenSettings::StressDecimals(); }, "StressDecimals");
    expectText([] { Cpp_KlivenSettings::UnitWeightDecimals(); }, "UnitWeightDecimals");
    expectText([] { Cpp_KlivenSettings::UnitWeightOfWater(); }, "UnitWeightOfWater");
    expectText([] { Cpp_KlivenSettings::AlternateForceDecimals(); }, "AlternateForceDecimals");
    // Rounding does not pass the exception on: for an unknown system it gives 0, whatever the
    // argument.
    EXPECT_EQ(Cpp_KlivenSettings::RoundLength(2.5), 0.0);
    EXPECT_EQ(Cpp_KlivenSettings::RoundCoordinate(2.5), 0.0);
    int fo = 0, mo = 0;
    // The -1 marks a tolerance that was not written. The option is one value for all systems and
    // is still delivered as 1, while the tolerance has no value for system 4 and keeps its -1.
    double ft = -1, mt = -1, mw = -1;
    Cpp_KlivenSettings::GetImbalanceTolerances(fo, ft, mo, mt, mw);
    EXPECT_EQ(fo, 1);
    EXPECT_EQ(ft, -1);
}

TEST_F(Preferences, RoundingFollowsTheCurrentDecimals) {
    auto values = Cpp_KlivenSettings::Values();
    // Changes the local copy only; rounding sees it after SetValues. The English values count here
    // because ResetUnits leaves that system in force.
    values.lengthDecimals.english = 0;
    values.stressDecimals.english = 2;
    values.coordinateDecimals.english = 3;
    Cpp_KlivenSettings::SetValues(values);
    // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3, where rounding to even would
    // give 2 and -2.
    EXPECT_EQ(Cpp_KlivenSettings::RoundLength(2.5), 3.0);
    EXPECT_EQ(Cpp_KlivenSettings::RoundLength(-2.5), -3.0);
    EXPECT_EQ(Cpp_KlivenSettings::RoundLength(2.49), 2.0);
    // Kept just above the half, since 1.005 itself has no exact binary form: 100.5001 hundredths
    // round to 101, which is 1.01.
    EXPECT_DOUBLE_EQ(Cpp_KlivenSettings::RoundStress(1.005001), 1.01);
    EXPECT_DOUBLE_EQ(Cpp_KlivenSettings::RoundCoordinate(12.34567), 12.346);
    // The new count of decimals applies at once: 24.6 tenths round to 25, which is 2.5.
    values.lengthDecimals.english = 1;
    Cpp_KlivenSettings::SetValues(values);
    EXPECT_DOUBLE_EQ(Cpp_KlivenSettings::RoundLength(2.46), 2.5);
}

// Plays the user of the settings dialog: edit makes the changes, and ok tells whether the sheet is
// accepted or cancelled.
struct ScriptedSheet : SettingsSheet {
    bool ok = true;
    std::function<void(s_SettingsSheetData&)> edit;
    s_SettingsSheetData shown;
    bool Run(s_SettingsSheetData& data) override {
        // Copied before the edit, so that it holds what the settings handed to the sheet.
        shown = data;
        if (edit) edit(data);
        return ok;
    }
};

TEST_F(Preferences, TheSettingsSheetAppliesItsValuesAndSavesOnlyOnRequest) {
    ScriptedSheet sheet;
    Cpp_KlivenSettings::SettingsSheetSlot().Set(&sheet);
    sheet.edit = [](s_SettingsSheetData& d) {
        d.values.lengthDecimals.english = 0;
        d.showWarnings = false;
    };
    EXPECT_TRUE(Cpp_KlivenSettings::EditSettings());
    // An empty directory is shown as this placeholder, which must turn back into an empty text
    // when the sheet is accepted, as checked two lines below.
    EXPECT_EQ(sheet.shown.values.defaultDirectory, "<Application directory>");
    EXPECT_FALSE(sheet.shown.savePermanent);
    EXPECT_EQ(Cpp_KlivenSettings::Values().defaultDirectory, "");
    EXPECT_EQ(Cpp_KlivenSettings::RoundLength(2.5), 3.0);
    EXPECT_FALSE(Cpp_KlivenSettings::ShowWarnings());
    // Without the request to save, the new values live in memory only: no question is asked and
    // the profile is left untouched.
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(profile.values.empty());

    sheet.edit = [](s_SettingsSheetData& d) {
        d.values.angleDecimals = 4;
        d.savePermanent = true;
    };
    boxes.answer = platform::BoxResult::Yes;
    EXPECT_TRUE(Cpp_KlivenSettings::EditSettings());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Save settings?");
    EXPECT_EQ(boxes.shown[0].text, "Do you want current settings saved as permanent Preferences?");
    EXPECT_EQ(boxes.shown[0].buttons, platform::BoxButtons::YesNo);
    EXPECT_EQ(boxes.shown[0].owner, platform::BoxOwner::None);
    EXPECT_EQ((profile.values[{"DECIMALS", "Angles"}]), "4");
    // One flush for the whole save, and none from the earlier run that did not save.
    EXPECT_EQ(profile.flushes, 1);

    // A cancelled sheet: its edit to 9 is dropped and the 4 of the run before stays.
    sheet.ok = false;
    sheet.edit = [](s_SettingsSheetData& d) { d.values.angleDecimals = 9; };
    EXPECT_FALSE(Cpp_KlivenSettings::EditSettings());
    EXPECT_EQ(Cpp_KlivenSettings::AngleDecimals(), 4);
}

TEST_F(Preferences, AFailedSaveOfTheSheetIsReported) {
    ScriptedSheet sheet;
    Cpp_KlivenSettings::SettingsSheetSlot().Set(&sheet);
    sheet.edit = [](s_SettingsSheetData& d) { d.savePermanent = true; };
    profile.flushOk = false;
    // Still true although the save fails, for the sheet itself was accepted. The first box is the
    // question, answered Yes by default, and the second reports the failure.
    EXPECT_TRUE(Cpp_KlivenSettings::EditSettings());
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].icon, platform::BoxIcon::Stop);
}

TEST_F(Preferences, ProfileHelpersOfKindAndValueAndUnknownKeys) {
    int kind = 0;
    double value = 0;
    // Kind and value share one text, parted by a blank. Section and key are separate ids, so the
    // angles key can be used under GENERAL too.
    EXPECT_TRUE(WritePreferenceKindValue(PreferenceSectionGeneral, PreferenceKeyAngles, 2, 1.5));
    EXPECT_EQ((profile.values[{"GENERAL", "Angles"}]), "2 1.5");
    EXPECT_TRUE(GetPreferenceKindValue(PreferenceSectionGeneral, PreferenceKeyAngles, kind, value));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(value, 1.5);
    // A kind of 6 is refused even though the text is well formed, and the earlier result of 2 is
    // not overwritten.
    profile.values[{"GENERAL", "Angles"}] = "6 1.0";
    EXPECT_FALSE(
        GetPreferenceKindValue(PreferenceSectionGeneral, PreferenceKeyAngles, kind, value));
    EXPECT_EQ(kind, 2);
    // An id without a known name makes the helpers return false, for a key here and for a section
    // below, where the number passed in also keeps its 5.
    EXPECT_FALSE(WritePreferenceInt(PreferenceSectionGeneral, 99999, 1));
    int number = 5;
    EXPECT_FALSE(GetPreferenceInt(12345, PreferenceKeyAngles, number));
    EXPECT_EQ(number, 5);
    // The last argument fixes the number of decimals, so 2.5 is stored with its trailing zeros.
    EXPECT_TRUE(
        WritePreferenceDouble(PreferenceSectionConstants, PreferenceKeyMaximumRadius, 2.5, 3));
    EXPECT_EQ((profile.values[{"CONSTANTS", "Maximum Radius"}]), "2.500");
}

TEST_F(Preferences, ValueTextsSplitAtBlanks) {
    std::vector<std::string> tokens;
    // A text of blanks alone has no token and counts as a failure.
    EXPECT_FALSE(SplitValueText("   ", tokens));
    ASSERT_TRUE(SplitValueText("  2   1.5 x", tokens));
    EXPECT_EQ(tokens, (std::vector<std::string>{"2", "1.5", "x"}));
    // Twelve tokens are given and the first ten kept; each call replaces what the vector held
    // before.
    SplitValueText("a b c d e f g h i j k l", tokens);
    EXPECT_EQ(tokens.size(), 10u);
    // A single token is cut to 79 characters.
    SplitValueText(std::string(100, 'z'), tokens);
    EXPECT_EQ(tokens[0].size(), 79u);
}

TEST_F(Preferences, TheDefaultDirectoryBecomesCurrentWhenItExists) {
    testsupport::TempDir dir;
    // The current directory belongs to the whole process, so it is remembered here and put back at
    // the end, before the temporary directory goes out of scope.
    auto before = std::filesystem::current_path();
    auto values = Cpp_KlivenSettings::Values();
    values.defaultDirectory = (dir.Path() / "missing").string();
    Cpp_KlivenSettings::SetValues(values);
    Cpp_KlivenSettings::ChangeToDefaultDirectory();
    // A directory that does not exist is passed over, and the current one stays.
    EXPECT_EQ(std::filesystem::current_path(), before);
    values.defaultDirectory = dir.Path().string();
    Cpp_KlivenSettings::SetValues(values);
    Cpp_KlivenSettings::ChangeToDefaultDirectory();
    // The system reports the current directory with symbolic links resolved, so the expected path
    // is resolved in the same way.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir.Path()));
    std::filesystem::current_path(before);
}

}  // namespace
