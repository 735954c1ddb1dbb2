/*
 * Checks unit conversion and naming, then the ways a unit choice enters and leaves the program:
 * the dialog, the profile and the units command. The current unit system and the pair of other
 * units are shared state behind free functions, so the fixtures reset them around each test and
 * many tests set them in a deliberate order. Systems are numbered 1 for English, 2 for SI and 3
 * for other units; the stored length and force pair matters for system 3. The command tests read
 * from in-memory input and search the listing for the echoed text or the numbered messages.
 */
#include "core/unit_words.h"
#include "core/units.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/input_lines.h"
#include "core/output_table.h"
#include "core/preferences.h"
#include "core/text_exception.h"
#include "core/text_files.h"
#include "core/text_formats.h"
#include "platform/services.h"
#include "support/test_support.h"

namespace {

// Base fixture. The unit choice outlives a single test, so it is reset both before and after each
// one; the services are reset as well because the profile test stores a value in them.
class Units : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUnits();
        platform::Services().Reset();
    }
    void TearDown() override { ResetUnits(); }
};

// What was written to a temporary file; closes it.
std::string ReadBack(std::FILE* file) {
    // The position is at the end after writing, and C also requires a reposition between writing
    // and reading the same stream.
    std::rewind(file);
    std::string text;
    // The character is held in an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// These helpers build a value in the unit "from" and read it back in the unit "to". The indices
// belong to the quantity: 4 is metres for a length but square metres for an area.
double Length(double v, int from, int to) { return s_UnitValueType(v, from).LengthIn(to); }
double Area(double v, int from, int to) { return s_UnitValueType(v, from).AreaIn(to); }
double Force(double v, int from, int to) { return s_UnitValueType(v, from).ForceIn(to); }
double Stress(double v, int from, int to) { return s_UnitValueType(v, from).StressIn(to); }
double PerLength(double v, int from, int to) {
    return s_UnitValueType(v, from).ForcePerLengthIn(to);
}

TEST_F(Units, DirectFactorsGiveTheTabulatedValues) {
    EXPECT_DOUBLE_EQ(Length(10, LengthFeet, LengthMeters), 3.048);
    EXPECT_DOUBLE_EQ(Length(1, LengthMeters, LengthFeet), 3.280839895013123);
    EXPECT_DOUBLE_EQ(Length(12, LengthInches, LengthFeet), 1.0);
    EXPECT_DOUBLE_EQ(Length(1, LengthInches, LengthMeters), 0.0254);
    // One foot is 304.8 mm, and 304.8 squared is 92903.04; the next line is the same square foot
    // in square centimetres, 30.48 squared.
    EXPECT_DOUBLE_EQ(Area(1, 0, 2), 92903.04);
    EXPECT_DOUBLE_EQ(Area(1, 0, 3), 929.0304);
    EXPECT_DOUBLE_EQ(PerLength(24, 1, 0), 288.0);
    // 1 kN is about 224.81 lb and 1 m about 3.2808 ft, so 1 kN/m is 224.81 / 3.2808, or about
    // 68.52 lb/ft.
    EXPECT_NEAR(PerLength(1, 12, 0), 68.52, 0.01);
    EXPECT_DOUBLE_EQ(Stress(144, 0, 1), 1.0);
    EXPECT_NEAR(Stress(1, 0, 7), 47.88, 0.01);
    EXPECT_DOUBLE_EQ(Length(7.5, LengthCentimeters, LengthCentimeters), 7.5);
}

// Pairs without a direct factor used to give 0; they now convert through the SI base units.
TEST_F(Units, PairsWithoutADirectFactorConvertThroughSIUnits) {
    EXPECT_DOUBLE_EQ(Force(1, ForcePounds, ForceNewtons), 4.4482216152605);
    EXPECT_NEAR(Stress(47.880258980335843, 7, 0), 1.0, 1e-12);  // Pa to psf
    EXPECT_NEAR(Length(100, LengthCentimeters, LengthFeet), 3.280839895, 1e-9);
    // An inch is 0.0254 m, so a square metre holds 1 / 0.0254², or about 1550.0031 square inches.
    EXPECT_NEAR(Area(1, 4, 1), 1550.0031, 1e-4);     // sq.m to sq.in
    EXPECT_NEAR(PerLength(1, 9, 12), 0.001, 1e-15);  // N/m to kN/m
    EXPECT_NEAR(Stress(1, 8, 1), 0.1450377, 1e-7);   // kPa to psi
    // Runs through all 25 index pairs, including each unit to itself. A pair that fell back to 0
    // would fail here, though the size of the result is not checked.
    for (int from = 0; from < 5; ++from)
        for (int to = 0; to < 5; ++to) {
            EXPECT_GT(Length(1, from, to), 0.0) << from << " " << to;
            EXPECT_GT(Force(1, from, to), 0.0) << from << " " << to;
        }
}

TEST_F(Units, AUnitIndexWithoutAUnitIsAnError) {
    // The first call has a bad source index, the second a bad target. -1 is also what the combined
    // index functions return for a pair without a unit, so such a result must not be passed on to
    // a conversion.
    EXPECT_THROW(Length(1, -1, LengthFeet), Cpp_TextException);
    EXPECT_THROW(Stress(1, 0, 13), Cpp_TextException);
}

TEST_F(Units, NamesAndCombinedIndices) {
    s_UnitType unit;
    EXPECT_STREQ(unit.LengthName(), "??");
    unit.SetUnit(4);
    EXPECT_STREQ(unit.LengthName(), "m.");
    EXPECT_STREQ(unit.ForceWord(), "Kilonewtons");
    EXPECT_STREQ(unit.AreaName(), "sq.m.");
    EXPECT_STREQ(unit.StressName(), "??");
    unit.SetUnit(12);
    EXPECT_STREQ(unit.ForcePerLengthName(), "kN/m");
    EXPECT_EQ(ForcePerLengthUnitIndex(LengthMillimeters, ForcePounds), -1);
    EXPECT_EQ(StressUnitIndex(LengthMillimeters, ForcePounds), -1);
    // Index 12 is the one named "kN/m" just above, so the index and name tables are checked
    // against each other.
    EXPECT_EQ(ForcePerLengthUnitIndex(LengthMeters, ForceKilonewtons), 12);
    EXPECT_EQ(ForcePerLengthUnitIndex(LengthCentimeters, ForceKilogramsForce), 5);
    EXPECT_EQ(StressUnitIndex(LengthInches, ForceKips), 3);
    EXPECT_EQ(StressUnitIndex(LengthMeters, ForceKilonewtons), 8);
}

TEST_F(Units, LengthWordsFollowTheUnitSystem) {
    EXPECT_EQ(LengthUnitWord(1), "feet");
    EXPECT_EQ(LengthUnitWord(2), "meters");
    // The word for system 3 comes from the stored pair, so the pair has to be set before it is
    // asked for.
    ASSERT_TRUE(SetOtherUnits(LengthCentimeters, ForceNewtons));
    EXPECT_EQ(LengthUnitWord(3), "Centimeters");
    EXPECT_EQ(LengthUnitWord(7), "?????");
    SetUnitSystem(2);
    EXPECT_EQ(CurrentLengthUnitWord(), "meters");
    // Length and force indices run from 0 to 4; one bad index is enough to have the pair refused.
    EXPECT_FALSE(SetOtherUnits(5, 0));
    EXPECT_FALSE(SetOtherUnits(0, -1));
}

// The unit names shown beside dimensioned values follow the unit system: SI is newtons and
// metres, so a unit weight reads "N/cu.m." and the user sees 19000, not 19, is meant.
TEST_F(Units, UnitNamesOfEachQuantityFollowTheUnitSystem) {
    // The rows for system 3 depend on this pair: kilonewtons over square metres give kPa, over
    // cubic metres kN/cu.m.
    ASSERT_TRUE(SetOtherUnits(LengthMeters, ForceKilonewtons));
    const struct {
        int system;
        Quantity quantity;
        const char* name;
    } cases[] = {
        {1, Quantity::Length, "ft."},
        {1, Quantity::Force, "lb."},
        {1, Quantity::Stress, "psf"},
        {1, Quantity::UnitWeight, "lb/cu.ft."},
        {1, Quantity::ForcePerLength, "lbs/ft"},
        {2, Quantity::Length, "m."},
        {2, Quantity::Force, "N."},
        {2, Quantity::Stress, "Pa"},
        {2, Quantity::UnitWeight, "N/cu.m."},
        {2, Quantity::ForcePerLength, "N/m"},
        {3, Quantity::Stress, "kPa"},
        {3, Quantity::UnitWeight, "kN/cu.m."},
        {3, Quantity::ForcePerLength, "kN/m"},
    };
    for (const auto& c : cases) {
        // The system is passed explicitly here, before it is made current; the call without a
        // system must then give the same name.
        EXPECT_EQ(UnitName(c.quantity, c.system), c.name) << c.system;
        SetUnitSystem(c.system);
        EXPECT_EQ(UnitName(c.quantity), c.name) << c.system;
    }
    // A pair of other units without a stress unit.
    ASSERT_TRUE(SetOtherUnits(LengthMillimeters, ForceNewtons));
    EXPECT_EQ(UnitName(Quantity::Stress, 3), "??");
    // Each combined unit is looked up by itself, so millimetres and newtons have a force per
    // length although they have no stress.
    EXPECT_EQ(UnitName(Quantity::ForcePerLength, 3), "N/mm");
    SetUnitSystem(2);
    EXPECT_EQ(WithUnit("Normal Stress", Quantity::Stress), "Normal Stress (Pa)");
}

TEST_F(Units, TheUnitsCommandLineOfEachSystem) {
    struct Case {
        int system;
        // When set, system 3 also writes its length and force indices on a second line; without it
        // the command line stands alone. The other systems have no second line.
        bool document;
        const char* text;
        bool result;
    } cases[] = {
        {1, true, "ENGlish units\n", true},
        {2, false, "SI  units\n", true},
        {3, true, "OTHer units\n         4        4\n", true},
        {3, false, "OTHer units\n", true},
        {4, true, "", false},
    };
    SetOtherUnits(LengthMeters, ForceKilonewtons);
    for (const auto& c : cases) {
        // For the last row the system becomes 4, which has no command: the writer returns false
        // and leaves the file empty. Had the previous 3 been kept, its text would appear.
        SetUnitSystem(c.system);
        std::FILE* file = std::tmpfile();
        EXPECT_EQ(WriteUnitsCommand(c.document, file), c.result) << c.system;
        EXPECT_EQ(ReadBack(file), c.text) << c.system;
    }
}

// Stands in for the user: it records the selection it was offered, then either fills in the
// prepared answer or cancels.
struct ScriptedUnitsDialog : UnitsSelectionDialog {
    bool ok = true;
    s_UnitsSelection answer;
    s_UnitsSelection shown;
    bool Run(s_UnitsSelection& selection) override {
        // Copied before the answer overwrites the selection; otherwise the test could not see what
        // the dialog was opened with.
        shown = selection;
        if (ok) selection = answer;
        return ok;
    }
};

TEST_F(Units, TheUnitsDialogStoresTheChoiceOnlyOnOk) {
    ScriptedUnitsDialog dialog;
    // The slot is given the address of a local object, so it has to be reset before this test
    // returns.
    UnitsSelectionDialogSlot().Set(&dialog);
    dialog.answer = {3, LengthMillimeters, ForceNewtons};
    EXPECT_TRUE(RunUnitsDialog());
    EXPECT_EQ(dialog.shown.unitSystem, 1);
    int length = -1, force = -1;
    GetOtherUnits(length, force);
    EXPECT_EQ(GetUnitSystem(), 3);
    EXPECT_EQ(length, LengthMillimeters);
    EXPECT_EQ(force, ForceNewtons);
    dialog.ok = false;
    // A different system from the stored 3, so a cancelled dialog that still stored its answer
    // would show.
    dialog.answer = {2, 0, 0};
    EXPECT_FALSE(RunUnitsDialog());
    EXPECT_EQ(GetUnitSystem(), 3);
    UnitsSelectionDialogSlot().Reset();
    // With no dialog in the slot the call reports false, as for a cancel.
    EXPECT_FALSE(RunUnitsDialog());
}

TEST_F(Units, UnitsTypeInTheProfileMustBeAUnitSystem) {
    auto& profile = platform::Services().Profile();
    for (const char* text : {"4", "0", "-1", "", "abc"}) {
        // Set anew for each text, and to 2 rather than the 1 that a reset gives, so falling back
        // to the default would be noticed as well.
        SetUnitSystem(2);
        profile.SetString("GENERAL", "Units Type", text);
        ReadWriteUnitSystem(true);
        EXPECT_EQ(GetUnitSystem(), 2) << text;
    }
    profile.SetString("GENERAL", "Units Type", "3");
    ReadWriteUnitSystem(true);
    EXPECT_EQ(GetUnitSystem(), 3);
    SetUnitSystem(1);
    // The flag chooses the direction: true reads the profile into the current system, false writes
    // the current system to the profile.
    ReadWriteUnitSystem(false);
    EXPECT_EQ(profile.GetString("GENERAL", "Units Type"), "1");
}

class UnitsCommand : public Units {
protected:
    void SetUp() override {
        Units::SetUp();
        Cpp_KlivenSettings::Reset();
        Cpp_DataErrorOutput::ResetForTests();
        SetRunTimeText("today");
    }
    void TearDown() override {
        // The listing's file is still open here: the member closes it when the fixture object is
        // destroyed, which comes after TearDown.
        testsupport::DetachListing();
        Cpp_DataErrorOutput::ResetForTests();
        Units::TearDown();
    }
    OutputText listing;
};

TEST_F(UnitsCommand, OtherUnitsAreReadAndEchoedWithTheDecimals) {
    // The input begins after the command line, whose system is passed as the argument 3. The index
    // line has the same form that WriteUnitsCommand gives a document.
    InputText input("         4        4\nHEAding\n");
    ASSERT_TRUE(ReadUnitsCommand(input.get(), listing.get(), 3));
    int length = -1, force = -1;
    GetOtherUnits(length, force);
    EXPECT_EQ(GetUnitSystem(), 3);
    EXPECT_EQ(length, LengthMeters);
    EXPECT_EQ(force, ForceKilonewtons);
    const std::string text = listing.Text();
    EXPECT_NE(text.find("TABLE NO. 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("* UNITS INFORMATION *\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nOther units (not English or SI) will be used.\n\n"
                        "Number of decimals for coordinates in output: 6\n"
                        "Number of decimals for forces in output: 0\n"
                        "Number of decimals for stresses in output: 1\n"
                        "Number of decimals for unit weights in output: 2\n"
                        "Number of decimals for angles in output: 2\n"),
              std::string::npos)
        << text;
}

TEST_F(UnitsCommand, SIUnitsEchoTheirSentenceAndDecimals) {
    // SI needs no line of indices, so an empty input is enough to succeed.
    InputText input("");
    ASSERT_TRUE(ReadUnitsCommand(input.get(), listing.get(), 2));
    EXPECT_EQ(GetUnitSystem(), 2);
    const std::string text = listing.Text();
    EXPECT_NE(text.find("SI units (meters, Newtons) will be used.\n"), std::string::npos);
    // Four decimals here against two for metres and kilonewtons: the echoed counts depend on the
    // units chosen.
    EXPECT_NE(text.find("Number of decimals for unit weights in output: 4\n"), std::string::npos);
}

// The command lines of the units tests: only the heading's.
bool IsHeadingLine(const std::string& line) { return line.starts_with("HEA"); }

// An "OTHer units" line with indices outside the units offered, too few numbers, or no line at
// all fails the block with a numbered message and keeps the previous choices, the unit system
// among them (it was left set to "other", so the next save wrote units the file never had).
TEST_F(UnitsCommand, BadOtherUnitsLinesAreNumberedMessages) {
    struct Case {
        const char* input;
        // Two numbers that are not valid indices give 1220, even 4.5 and 9e99; a line without two
        // numbers, or no line, gives 1210.
        const char* number;
    } cases[] = {{"  7  0\n", "KLIVEN ERROR NUMBER 1220"},
                 {"  0  -1\n", "KLIVEN ERROR NUMBER 1220"},
                 {"  4.5  9e99\n", "KLIVEN ERROR NUMBER 1220"},
                 {"  4\n", "KLIVEN ERROR NUMBER 1210"},
                 {"Units of the slope\n", "KLIVEN ERROR NUMBER 1210"},
                 {"", "KLIVEN ERROR NUMBER 1210"}};
    for (const auto& c : cases) {
        OutputText out;
        // SetUp runs once for the whole test, so each row restores the state itself. The choices
        // made next differ from the defaults, which shows that a failure keeps them rather than
        // resetting.
        ResetUnits();
        SetOtherUnits(LengthCentimeters, ForceNewtons);
        SetUnitSystem(UnitSystemSI);
        InputText input(c.input);
        // The predicate tells the reader which lines are commands. "Units of the slope" is not
        // one, so it counts as a bad index line instead of leaving the settings' units in use.
        EXPECT_FALSE(ReadUnitsCommand(input.get(), out.get(), 3, IsHeadingLine)) << c.input;
        EXPECT_EQ(GetUnitSystem(), UnitSystemSI) << c.input;
        int length = -1, force = -1;
        GetOtherUnits(length, force);
        EXPECT_EQ(length, LengthCentimeters) << c.input;
        EXPECT_EQ(force, ForceNewtons) << c.input;
        const std::string text = out.Text();
        EXPECT_NE(text.find(c.number), std::string::npos) << c.input << text;
        EXPECT_NE(text.find("ERROR IN UNITS INPUT DATA"), std::string::npos) << text;
        // A failed block stops before the decimals are echoed.
        EXPECT_EQ(text.find("Number of decimals"), std::string::npos) << text;
    }
}

// Regression: a computation input in other units ("OTHer units" alone, then the heading) failed
// to reopen with message 1210. The command line is left to be read next, the other units of the
// settings stay, and the listing's warning and one read notice say which units those are.
TEST_F(UnitsCommand, OtherUnitsFollowedByACommandKeepTheSettingsUnits) {
    SetOtherUnits(LengthCentimeters, ForceNewtons);
    const std::string notice =
        "The file does not say which other units it uses (a KLIVEN data file gives only \"OTHer "
        "units\"): the other units of the settings are used, length in Centimeters and force in "
        "Newtons.  Settings > Units changes them (warning 1250 in the output file).";
    // Nothing is reset between the two reads, so the second one would show a repeated notice.
    for (int read = 1; read <= 2; ++read) {
        OutputText out;
        // The comment line before the heading must be passed over for the heading to be recognised
        // as the next command.
        InputText input("// units as the computation input writes them\nHEAding follows -\n");
        ASSERT_TRUE(ReadUnitsCommand(input.get(), out.get(), 3, IsHeadingLine));
        EXPECT_EQ(GetUnitSystem(), UnitSystemOther);
        int length = -1, force = -1;
        GetOtherUnits(length, force);
        EXPECT_EQ(length, LengthCentimeters);
        EXPECT_EQ(force, ForceNewtons);
        std::string word, line;
        // Reading on from the same file shows that the heading was looked at but not consumed.
        ASSERT_TRUE(ReadNextLineCopy(input.get(), word, line));
        EXPECT_EQ(line, "HEAding follows -\n");
        const std::string text = out.Text();
        EXPECT_TRUE(text.starts_with("\nKLIVEN WARNING NUMBER 1250\n"
                                     "The units command OTHer units is not followed by the "
                                     "length and force units.\n"
                                     "The other units of the settings are used: length "
                                     "Centimeters (3), force Newtons (3).\n"))
            << text;
        EXPECT_NE(text.find("Other units (not English or SI) will be used.\n"), std::string::npos)
            << text;
        // One notice, however often the file says it.
        EXPECT_EQ(Cpp_DataErrorOutput::ReadNotices(), std::vector<std::string>{notice}) << read;
    }
}

}  // namespace
