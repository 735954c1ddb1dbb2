/*
 * Checks a material's shear strength data through its whole life: read from text, echoed to a
 * listing, checked, written out and copied. The first words of the text choose a numbered option,
 * which decides what values or point tables follow and how they are echoed and written. Errors
 * found while reading and by the check are told apart by message numbers, which the tests look up
 * in captured text. The fixture resets the shared settings, units and error output around each
 * test, so results do not depend on test order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/preferences.h"
#include "core/text_exception.h"
#include "core/text_files.h"
#include "core/units.h"
#include "profile/shear_strength.h"

namespace {

// Holds the listing that Read fills and Listed searches. Tests that need each case's text by
// itself use an OutputText of their own.
class Strength : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings, units and the error output are shared by the whole program; without these
        // resets a test would start with what the previous one left.
        Cpp_KlivenSettings::Reset();
        ResetUnits();
        Cpp_DataErrorOutput::ResetForTests();
    }
    void TearDown() override {
        // A test may have directed the output to listing, which is destroyed with the fixture
        // right after this, so the shared pointer has to be dropped first.
        SetOutputFile(nullptr);
        Cpp_DataErrorOutput::ResetForTests();
    }
    // Reads the strength lines of material 7 from text; the listing keeps echo and messages.
    bool Read(const std::string& text, Cpp_ShearStrength& s, int stage = 1) {
        // The material number is fixed at 7, which is why the expected messages name material 7.
        InputText input(text);
        return read_strength_properties(s, stage, 7, input.get(), listing.get(), true);
    }
    // Captures the writer's text and also reports a failed write, so callers need to compare only
    // the text.
    std::string Written(Cpp_ShearStrength& s) {
        OutputText out;
        EXPECT_TRUE(s.WriteStrengthProperties(out.get()));
        return out.Text();
    }
    // The listing grows over the whole test, so a match may stem from an earlier Read; tests look
    // for texts that just one of their reads can produce.
    bool Listed(const std::string& text) { return listing.Text().find(text) != std::string::npos; }
    OutputText listing;
};

TEST_F(Strength, OptionWordsDecodeByTheirFirstTwoInitials) {
    struct Case {
        const char* line;
        int option;  // 0: message 3010
    } cases[] = {
        {"Conventional\n", 1},
        {"conventional strengths\n", 1},
        {"C/ P ratio\n", 4},
        {"Isotropic\n", 1},
        {"Interpolate Strengths\n", 9},
        {"Interpolate C/P\n", 0},
        {"Interpolate Anisotropic Strengths\n", 0},
        {"Linear increase below profile line\n", 2},
        {"Reference elevation w/ increase below\n", 3},
        {"Anisotropic strengths\n", 5},
        {"Nonlinear envelope\n", 7},
        {"2-Stage Linear envelope\n", 11},
        {"Two-stage Nonlinear envelope\n", 12},
        {"Two stage\n", 0},
        {"Very Strong\n", 13},
        {"Very\n", 0},
        {"SHANSEP\n", 0},
        {"Varies Laterally\n", 0},
        {"Trilinear Envelope\n", 0},
        {"\n", 0},
    };
    for (const auto& c : cases) {
        // A fresh object for each row keeps an option set by one line from being taken for the
        // result of the next.
        Cpp_ShearStrength s;
        // Enough value lines for any option; the point options end at the blank line.
        const bool ok = Read(std::string(c.line) + "1 2 3 4 5 6\n\n", s);
        // The six values fill any table evenly, as three pairs or two triples. Two-stage options
        // are read here at stage 1 as well; it is the check that refuses them there.
        EXPECT_EQ(ok, c.option != 0) << c.line;
        // A refused line leaves the option at 0, so the same column serves both expectations.
        EXPECT_EQ(s.Option(), c.option) << c.line;
    }
}

TEST_F(Strength, AnUnknownOptionWordShowsBothInitialsAndTheLine) {
    Cpp_ShearStrength s;
    // The comment line is passed over and the next one is taken as the option line. The initials
    // skip its indent, but the message repeats the line with the indent kept.
    EXPECT_FALSE(Read("  // a comment is skipped\n  Interpolate Anisotropic Strengths\n", s));
    EXPECT_TRUE(Listed("KLIVEN ERROR NUMBER 3010\n"
                       "ERROR IN MATERIAL (SHEAR STRENGTH) INPUT DATA\n"
                       "Shear strength option for material number 7 could not be determined\n"
                       "from the following character or pair of characters: I A\n"
                       "The following line of input data was entered:\n"
                       "  Interpolate Anisotropic Strengths\n"))
        << listing.Text();
}

TEST_F(Strength, ReadingFailuresGiveTheirMessages) {
    // The rows break the input in different ways, each with its own number. For the nonlinear
    // table, three values on a line are no whole pairs (3130), a line that is not numeric is no
    // proper end (3210), and text that stops before the blank line is incomplete (3080).
    struct Case {
        const char* text;
        const char* number;
    } cases[] = {
        {"", "3450"},
        {"Phi-zero delta-phi\n", "3190"},
        {"Conventional\n", "3040"},
        {"Conventional\n100\n", "3240"},
        {"Linear increase\n1\n", "3250"},
        {"Reference elevation\n1 2\n", "3260"},
        {"C/ P ratio\n1 2 3\n", "3230"},
        {"Interpolate Strengths\nnone\n", "3280"},
        {"2-Stage Linear\n1 2 3\n", "3300"},
        {"Anisotropic\n0 100 30\n", "3020"},
        {"Anisotropic\nend\n", "3200"},
        {"Nonlinear\n0 100 10\n", "3130"},
        {"Nonlinear\n0 100\nx\n", "3210"},
        {"Nonlinear\n0 100\n", "3080"},
        {"2-Stage Nonlinear\n1 2 3 4\n", "3140"},
        {"2-Stage Nonlinear\nstop\n", "3220"},
        {"2-Stage Nonlinear\n1 2 3\n", "3110"},
    };
    for (const auto& c : cases) {
        // Each row gets its own output, so the number found below can only come from that row.
        OutputText out;
        Cpp_ShearStrength s;
        InputText input(c.text);
        EXPECT_FALSE(read_strength_properties(s, 2, 7, input.get(), out.get(), false)) << c.text;
        EXPECT_NE(out.Text().find(std::string("KLIVEN ERROR NUMBER ") + c.number),
                  std::string::npos)
            << c.text << out.Text();
    }
}

TEST_F(Strength, PointTablesStopAtTheirLimitsAndKeepWhatWasRead) {
    Cpp_ShearStrength s;
    // Seven values make two whole triples and one left over. The reading fails, but the two points
    // before the stray value stay in the object.
    EXPECT_FALSE(Read("Anisotropic\n0 100 30 45 90 20 7\n", s));
    EXPECT_EQ(s.CohesionPointCount(), 2);
    EXPECT_TRUE(Listed("KLIVEN ERROR NUMBER 3120"));
    EXPECT_TRUE(Listed("7 values were input; even multiples of 3 are required."));

    std::string text = "Nonlinear envelope\n";
    // One point more than the table holds: the 51st is refused with a message and the first 50 are
    // kept.
    for (int i = 0; i < 51; ++i) text += std::to_string(i) + " " + std::to_string(2 * i) + "\n";
    Cpp_ShearStrength n;
    EXPECT_FALSE(Read(text + "\n", n));
    EXPECT_EQ(n.GetNonlinearEnvelope().size(), 50u);
    EXPECT_TRUE(Listed("KLIVEN ERROR NUMBER 3410"));

    Cpp_ShearStrength fifty;
    text = "Anisotropic\n";
    // Exactly 50 points still fit, which fixes the limit from the other side.
    for (int i = 0; i < 50; ++i) text += std::to_string(i) + " 100 30\n";
    EXPECT_TRUE(Read(text + "\n", fifty));
    EXPECT_EQ(fifty.CohesionPointCount(), 50);
}

TEST_F(Strength, ConventionalStrengthIsEchoedAndWrittenWithItsOwnDecimals) {
    Cpp_ShearStrength s;
    ASSERT_TRUE(Read("Conventional\n100 32.25\n", s));
    // The order on the line is cohesion first, then friction angle in degrees.
    EXPECT_EQ(s.GetCohesion(), 100.0);
    EXPECT_NEAR(s.GetFrictionAngle(), 32.25, 1e-12);
    EXPECT_TRUE(Listed("\nCONVENTIONAL (ISOTROPIC) SHEAR STRENGTHS\n"
                       "Cohesion - - - - - - - - 100.0\n"
                       "Friction angle - - - - - 32.25 (degrees)\n"))
        << listing.Text();
    // The friction angle keeps its angle decimals (not the stress decimals).
    EXPECT_EQ(Written(s), "          Conventional\n"
                          "                    100.0          32.25\n");
}

// Every option the reader creates reads back equal from what the writer wrote.
TEST_F(Strength, EveryCreatedOptionSurvivesWriteAndReadBack) {
    const char* inputs[] = {
        "Conventional\n150 28.5\n",
        "Linear increase below profile line\n300 12.5\n",
        "Reference elevation w/ increase below\n95.5 400 10\n",
        "C/ P ratio\n0.25 100 50 2000\n",
        "Anisotropic strengths\n-30 100 30\n0 200 25.5\n60 300 20\n\n",
        "Nonlinear envelope\n0 10\n50 40\n100 50\n\n",
        "Interpolate Strengths\n100 5000\n",
        "2-Stage Linear envelope\n100 20.5 50 30\n",
        "2-Stage Nonlinear envelope\n0 10 5\n100 60 80\n\n",
        "Very Strong\n",
    };
    for (const char* text : inputs) {
        Cpp_ShearStrength first;
        // Read at stage 2 and checked at stage 2 below, because the two-stage options in the list
        // do not pass the check at stage 1.
        ASSERT_TRUE(Read(text, first, 2)) << text << listing.Text();
        const std::string written = Written(first);
        Cpp_ShearStrength second;
        // The writer indents the option line by ten blanks, which are cut off here; the added line
        // end supplies a blank line after the data.
        ASSERT_TRUE(Read(written.substr(10) + "\n", second, 2)) << written;
        // Comparing the two written texts, not the stored values, leaves aside digits that the
        // writer's decimals do not show.
        EXPECT_EQ(Written(second), written) << text;
        EXPECT_EQ(second.Option(), first.Option());
        EXPECT_TRUE(second.Check(2, 7)) << text;
    }
}

// The whole echo of each option, after the option line.
TEST_F(Strength, EveryOptionIsEchoedWithItsTitleAndValues) {
    // Some tables put several points on one line and others one point per line; the echo is the
    // same kind of table either way. The two interpolation rows show a special case: limits of 100
    // and 5000 are echoed as such, while equal limits of 100 and 100 mean that there are none.
    const struct {
        const char* text;
        const char* echo;
    } cases[] = {
        {"Conventional\n150 28.5\n", "\n"
                                     "CONVENTIONAL (ISOTROPIC) SHEAR STRENGTHS\n"
                                     "Cohesion - - - - - - - - 150.0\n"
                                     "Friction angle - - - - - 28.50 (degrees)\n"},
        {"Linear increase below profile line\n300 12.5\n",
         "\n"
         "LINEAR STRENGTH INCREASE BELOW PROFILE LINE\n"
         "Shear strength at profile line elevation(s) - - - - - - - - 300.0\n"
         "Rate of increase in strength below profile line - - - - - - 12.50\n"},
        {"Reference elevation w/ increase below\n95.5 400 10\n",
         "\n"
         "LINEAR STRENGTH INCREASE BELOW HORIZONTAL REFERENCE\n"
         "Elevation (Y) of horizontal reference - - - - - - - - 95.500000\n"
         "Strength at reference elevation - - - - - - - - - - - 400.0\n"
         "Increase in strength below horizontal reference - - - 10.00\n"},
        {"C/ P ratio\n0.25 100 50 2000\n",
         "\n"
         "SHEAR STRENGTHS COMPUTED FROM CONSTANT C-OVER-P RATIO\n"
         "C/P ratio  - - - - - - - - - - - - - - - - - - 0.250\n"
         "C-zero (Intercept value) - - - - - - - - - - - 100.0\n"
         "Minimum strength - - - - - - - - - - - - - - - 50.0\n"
         "Maximum strength - - - - - - - - - - - - - - - 2000.0\n"},
        {"Anisotropic strengths\n-30 100 30 0 200 25.5\n60 300 20\n\n",
         "\n"
         "     ---- ANISOTROPIC SHEAR STRENGTHS ----\n"
         "     Failure Plane                Friction\n"
         "      Orientation     Cohesion     Angle\n"
         "       (degrees)                  (degrees)\n"
         "\n"
         "         -30.00          100.0      30.00\n"
         "           0.00          200.0      25.50\n"
         "          60.00          300.0      20.00\n"},
        {"Nonlinear envelope\n0 10 50 40\n100 50\n\n",
         "\n"
         "---- GENERAL NONLINEAR SHEAR STRENGTH ENVELOPE ----\n"
         "     Point     Normal Stress     Shear Stress\n"
         "\n"
         "       1                 0.0             10.0\n"
         "       2                50.0             40.0\n"
         "       3               100.0             50.0\n"},
        {"Interpolate Strengths\n100 5000\n",
         "\n"
         "Shear Strengths Computed by Interpolating Shear Strength Values\n"
         "Minimum interpolated strength allowed - - - - - - - - 100.0\n"
         "Maximum interpolated strength allowed - - - - - - - - 5000.0\n"},
        {"Interpolate Strengths\n100 100\n",
         "\n"
         "Shear Strengths Computed by Interpolating Shear Strength Values\n"
         "No Minimum Interpolated Strength Specified\n"
         "No Maximum Interpolated Strength Specified\n"
         "\n"},
        {"2-Stage Linear envelope\n100 20.5 50 30\n",
         "\n"
         "---- 2-STAGE STRENGTHS FOR SECOND STAGE OF COMPUTATIONS\n"
         "\n"
         "Kc = 1 ENVELOPE:\n"
         "     Intercept of envelope (\"d\") - - - - - - - - 100.0\n"
         "     Slope of envelope (\"psi\") - - - - - - - - - 20.50 (degrees)\n"
         "Kc = Kf ENVELOPE:\n"
         "     Intercept of envelope (\"d\") - - - - - - - - 50.0\n"
         "     Slope of envelope (\"psi\") - - - - - - - - - 30.00 (degrees)\n"},
        {"2-Stage Nonlinear envelope\n0 10 5 100 60 80\n\n",
         "\n"
         "---- 2-STAGE STRENGTHS FOR SECOND STAGE OF COMPUTATIONS ----\n"
         "--------------- NONLINEAR STRENGTH ENVELOPES ---------------\n"
         "          Normal Stress on     Kc = 1 Envelope    Kc = Kf Envelope\n"
         "          Failure Plane at\n"
         "           Consolidation\n"
         "\n"
         "   1               0.0                 10.0                5.0\n"
         "   2             100.0                 60.0               80.0\n"},
        {"Very Strong\n", "\n"
                          "SHEAR STRENGTH IS VERY LARGE (INFINITE)\n"},
    };
    for (const auto& c : cases) {
        OutputText out;
        Cpp_ShearStrength s;
        InputText input(c.text);
        EXPECT_TRUE(read_strength_properties(s, 1, 7, input.get(), out.get(), true)) << c.text;
        // The whole text is compared, so an additional message or a changed blank or line end also
        // makes the row fail.
        EXPECT_EQ(out.Text(), c.echo) << c.text;
    }
}

TEST_F(Strength, TwoStageEnvelopesAreMergedBeforeWriting) {
    Cpp_ShearStrength s;
    s.SetStrengthOption(12);
    // The envelopes have different normal stresses, but the written table has one column for both,
    // so each is evaluated at all five: 0, 25, 50, 75, 100. The first gives 10 + 30 * 25 / 50 = 25
    // at 25. The second has slope 40 / 50 = 0.8 and is extended beyond its ends: 20 - 25 * 0.8 = 0
    // at 0, and 60 + 25 * 0.8 = 80 at 100.
    s.SetTwoStageNonlinearEnvelopes({{0, 10}, {50, 40}, {100, 50}}, {{25, 20}, {75, 60}});
    const std::string text = Written(s);
    EXPECT_EQ(text, "          2-Stage Nonlinear envelope\n"
                    "                      0.0           10.0            0.0\n"
                    "                     25.0           25.0           20.0\n"
                    "                     50.0           40.0           40.0\n"
                    "                     75.0           45.0           60.0\n"
                    "                    100.0           50.0           80.0\n"
                    "\n");
}

TEST_F(Strength, ResamplingInterpolatesAndExtendsTheEndSegments) {
    std::vector<double> x = {0, 50, 100}, y = {10, 40, 50};
    // y is replaced by the values at the new positions, in the order given, which need not be
    // sorted. Outside the range the end segment goes on: 10 - 100 * 0.6 = -50 at -100, and 50 +
    // 100 * 0.2 = 70 at 200.
    ASSERT_TRUE(Cpp_ShearStrength::ResampleEnvelope(x, y, {25, 75, -100, 200, 50}));
    EXPECT_EQ(y, (std::vector<double>{25, 45, -50, 70, 40}));
    std::vector<double> one = {1}, oneY = {2};
    // A single point forms no segment and so has no slope to extend, even at its own position.
    EXPECT_FALSE(Cpp_ShearStrength::ResampleEnvelope(one, oneY, {1}));
}

TEST_F(Strength, TheCheckReversesDescendingCurvesAndRejectsOtherDisorder) {
    Cpp_ShearStrength descending;
    descending.SetStrengthOption(7);
    descending.SetNonlinearEnvelope({{300, 90}, {200, 70}, {100, 40}});
    // Both the general output and the error output go to the listing, so Listed finds the check's
    // messages.
    SetOutputFile(listing.get());
    Cpp_DataErrorOutput::SetErrorFile(listing.get());
    // The check changes the object: it turns the points round, keeping each pair together, so that
    // 100 with 40 comes first.
    EXPECT_TRUE(descending.Check(1, 7));
    EXPECT_EQ(descending.GetNonlinearEnvelope().front().normalStress, 100.0);
    EXPECT_EQ(descending.GetNonlinearEnvelope().front().shearStress, 40.0);
    // 3680 is an error by kind, yet the check passes.
    EXPECT_TRUE(Listed("KLIVEN ERROR NUMBER 3680"));

    Cpp_ShearStrength disorder;
    disorder.SetStrengthOption(7);
    // This order rises and then falls, so turning it round would not make it ascending and the
    // check fails.
    disorder.SetNonlinearEnvelope({{100, 40}, {300, 90}, {200, 70}});
    EXPECT_FALSE(disorder.Check(1, 7));
    EXPECT_TRUE(Listed("KLIVEN ERROR NUMBER 3510"));
}

// The "reversed" messages are errors by kind, yet a wholly descending curve passes the check.
TEST_F(Strength, ReversedCurvesPassTheCheckWithTheirMessages) {
    OutputText out;
    Cpp_DataErrorOutput::SetErrorFile(out.get());
    Cpp_ShearStrength anisotropic;
    anisotropic.SetStrengthOption(5);
    // Whole points change places, angle with cohesion and friction; the assertions below look at
    // two members of the same point to show it.
    anisotropic.SetAnisotropicParameters({{60, 300, 20}, {0, 200, 25}, {-30, 100, 30}});
    EXPECT_TRUE(anisotropic.Check(1, 7));
    EXPECT_DOUBLE_EQ(anisotropic.GetAnisotropicParameters().front().angle, -30.0);
    EXPECT_EQ(anisotropic.GetAnisotropicParameters().front().cohesion, 100.0);
    Cpp_ShearStrength twoStage;
    twoStage.SetStrengthOption(12);
    // Both envelopes descend, and both have to be turned round; the second one then starts at
    // normal stress 0 with 5.
    twoStage.SetTwoStageNonlinearEnvelopes({{100, 60}, {0, 10}}, {{100, 80}, {0, 5}});
    EXPECT_TRUE(twoStage.Check(2, 7));
    EXPECT_EQ(twoStage.GetTwoStageEnvelope(2).front().shearStress, 5.0);
    // Both checks write to the same output, so the text is taken after the second one and holds
    // the messages of both objects.
    const std::string text = out.Text();
    for (const char* number :
         {"ERROR NUMBER 3660", "ERROR NUMBER 3670", "ERROR NUMBER 3690", "ERROR NUMBER 3700"})
        EXPECT_NE(text.find(number), std::string::npos) << number << text;
    // Stage 1 refuses two-stage envelopes.
    EXPECT_FALSE(twoStage.Check(1, 7));
}

// Where a row has more than one defect, the number tells which comes first. An all-zero first
// envelope is reported before a negative intercept in the second (3760, not 3580), and a negative
// intercept in the first before an all-zero second (3590, not 3750). Zero strengths under options
// 1 and 2 give a warning, and the check still passes.
TEST_F(Strength, CheckMessagesByOption) {
    struct Case {
        int option;
        s_StrengthParameters parameters;
        int stage;
        bool passes;
        const char* number;
    } cases[] = {
        {0, {}, 1, false, "ERROR NUMBER 3600"},
        {1, {{-1, 30}}, 1, false, "ERROR NUMBER 3560"},
        {1, {{100, -1}}, 1, false, "ERROR NUMBER 3570"},
        {1, {{0, 0}}, 1, true, "WARNING NUMBER 3720"},
        {2, {{0, 0}}, 1, true, "WARNING NUMBER 3740"},
        {4, {{0.3, 0, 100, 100}}, 1, false, "ERROR NUMBER 3550"},
        {11, {{100, 20, 50, 30}}, 1, false, "ERROR NUMBER 3710"},
        {11, {{0, 0, -5, 30}}, 2, false, "ERROR NUMBER 3760"},
        {11, {{10, 0, -5, 30}}, 2, false, "ERROR NUMBER 3580"},
        {11, {{-10, 5, 0, 0}}, 2, false, "ERROR NUMBER 3590"},
        {11, {{10, 5, 0, 0}}, 2, false, "ERROR NUMBER 3750"},
        // A slope of 90 degrees or more from a file (the window refuses it).
        {11,
         {{10, 95, 5, 30}},
         2,
         false,
         "KLIVEN ERROR NUMBER 3585\nSlope (= 95.00 degrees) of linear Two-Stage strength "
         "envelope\nfor Kc = unity (1.0) is 90 degrees or more - Material number 7.\n"},
        {11,
         {{10, 30, 5, 90}},
         2,
         false,
         "KLIVEN ERROR NUMBER 3585\nSlope (= 90.00 degrees) of linear Two-Stage strength "
         "envelope\nfor Kc = Kfailure is 90 degrees or more - Material number 7.\n"},
        {11, {{10, 30, 5, 89.9}}, 2, true, ""},
    };
    for (const auto& c : cases) {
        // A new output per row keeps the messages of earlier rows out of the searches below.
        OutputText out;
        Cpp_DataErrorOutput::SetErrorFile(out.get());
        Cpp_ShearStrength s;
        s.SetStrengthOption(c.option);
        s.SetParameters(c.parameters);
        EXPECT_EQ(s.Check(c.stage, 7), c.passes) << c.number;
        const std::string text = out.Text();
        // The empty string of the last row is found in any text, so that row rests on the result
        // of the check.
        EXPECT_NE(text.find(c.number), std::string::npos) << c.number << text;
        // The first of the two-stage messages ends the check.
        if (c.option == 11) {
            // The search for a second "NUMBER" starts one place after the first. With no message
            // at all the first search gives npos, adding 1 wraps it to 0, and the text is searched
            // again from its start without a match, so a silent row passes too.
            EXPECT_EQ(text.find("NUMBER", text.find("NUMBER") + 1), std::string::npos);
        }
    }
}

// Regression: a friction angle of 90 degrees or more (95 from a file) passed the check without a
// word. Friction angles lie in [0, 90): conventional and anisotropic strengths alike.
TEST_F(Strength, FrictionAnglesOutsideZeroToNinetyAreReported) {
    // The rows lie close to both limits: 89.99 passes without a message, 90 itself is refused with
    // 3575 and -1 with 3570.
    struct Case {
        int option;
        double angle;
        bool passes;
        std::string message;  // the whole text after the number line, "" for none
    } cases[] = {
        {1, 89.99, true, ""},
        {1, 90, false,
         "KLIVEN ERROR NUMBER 3575\nFriction angle (= 90.00 degrees) for material number 7 is 90 "
         "degrees or more\n- not allowed.\n"},
        {1, 95, false,
         "KLIVEN ERROR NUMBER 3575\nFriction angle (= 95.00 degrees) for material number 7 is 90 "
         "degrees or more\n- not allowed.\n"},
        {1, -1, false, "KLIVEN ERROR NUMBER 3570\nNegative friction angle for material number 7\n"},
        {5, 89.99, true, ""},
        {5, 95, false,
         "KLIVEN ERROR NUMBER 3575\nFriction angle (= 95.00 degrees) for material number 7 is 90 "
         "degrees or more\n- not allowed.\n"},
        {5, -1, false, "KLIVEN ERROR NUMBER 3570\nNegative friction angle for material number 7\n"},
    };
    for (const Case& c : cases) {
        OutputText out;
        Cpp_DataErrorOutput::SetErrorFile(out.get());
        Cpp_ShearStrength s;
        s.SetStrengthOption(c.option);
        // The two options keep their angles in different places. For the anisotropic one the
        // tested angle is in the second point behind a valid first, so a check of the first point
        // alone would miss it.
        if (c.option == 1)
            s.SetParameters({{100, c.angle}});
        else
            s.SetAnisotropicParameters({{0, 100, 30}, {45, 100, c.angle}});
        EXPECT_EQ(s.Check(1, 7), c.passes) << c.option << " " << c.angle;
        const std::string text = out.Text();
        // A passing row has to be silent, and since an empty string would be found in any text,
        // that is tested by equality.
        if (c.message.empty())
            EXPECT_EQ(text, "") << c.angle;
        else
            EXPECT_NE(text.find(c.message), std::string::npos) << c.angle << "\n" << text;
    }
}

TEST_F(Strength, TheMessageOf3220NamesTheMaterialInItsSecondLine) {
    Cpp_ShearStrength s;
    EXPECT_FALSE(Read("2-Stage Nonlinear\nstop here\n", s, 2));
    // The words stand where a row of numbers or the closing blank line is expected. The message
    // carries the material number in its second line and then repeats the offending input.
    EXPECT_TRUE(Listed("Non-blank termination of data for nonlinear envelope for two-stage\n"
                       "shear strengths for material number 7.\n"
                       "The following line of input data was entered:\nstop here\n"))
        << listing.Text();
}

TEST_F(Strength, AddersRefuseOtherOptionsAndCopiesAreDeep) {
    Cpp_ShearStrength s;
    s.SetStrengthOption(1);
    // The two ways of refusing differ: these adders return false under another option, while the
    // one for interpolation points throws, so its callers have to be ready for an exception.
    EXPECT_FALSE(s.AddNonlinearPoint(1, 2));
    EXPECT_FALSE(s.AddAnisotropicPoint(0, 1, 2));
    EXPECT_THROW(s.AddAnisotropicInterpolationPoint(0, 1), Cpp_TextException);
    s.SetStrengthOption(7);
    s.SetNonlinearEnvelope({{0, 1}, {1, 2}});
    Cpp_ShearStrength copy;
    s.CopyTo(copy);
    // The point goes to the source after the copy was made; were the points shared, the copy would
    // now have three instead of two.
    s.AddNonlinearPoint(5, 6);
    EXPECT_EQ(copy.GetNonlinearEnvelope().size(), 2u);
    // No cohesion was set on this object, and the envelope's values do not show up as one.
    EXPECT_EQ(s.GetCohesion(), 0.0);
}

}  // namespace
