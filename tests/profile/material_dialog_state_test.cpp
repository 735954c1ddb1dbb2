#include <gtest/gtest.h>

#include <functional>

#include "core/preferences.h"
#include "core/string_table.h"
#include "core/units.h"
#include "profile/material_dialog_state.h"
#include "support/fake_services.h"

namespace {

using platform::BoxButtons;
using platform::BoxIcon;
using platform::BoxResult;
using State = MaterialDialogState;

// Builds an entry that Ok accepts as it stands: weight 120, linear strength with cohesion 100 and
// friction angle 30, and pore pressure option 2. The fill callback runs last, so it can override
// any of these and a test states only what it changes.
DialogMaterialData Entry(int number, const std::function<void(Cpp_MaterialStageData&)>& fill = {}) {
    DialogMaterialData entry;
    entry.number = number;
    entry.record.SetUnitWeight(120.0);
    entry.record.GetShearStrengthRecord().SetStrengthOption(1);
    entry.record.GetShearStrengthRecord().SetParameters({{100.0, 30.0}});
    entry.record.GetPorePressureRecord().SetOption(2);
    if (fill) fill(entry.record);
    return entry;
}

// Copies the literals into strings so that a row compares directly with the table's rows. The
// pointers need to live only until the call returns, and none may be null.
std::vector<std::string> Row(std::initializer_list<const char*> cells) {
    return {cells.begin(), cells.end()};
}

// GoogleTest builds a new fixture for each test, so the recorded message boxes start empty every
// time. Within a test they pile up, and a test that tries several inputs clears the requests
// between attempts.
class MaterialDialogStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Cpp_KlivenSettings::Reset();
        // The tests compare whole message texts, so a change to one of these strings must be
        // repeated in the expectations below, letter for letter.
        FillStringTable({{5150, "Material Property Error"},
                         {15160, "Error: Unit weight is negative - Unit weights must be either "
                                 "positive or zero."},
                         {15161, "Insufficient data to define lateral variation in unit weight."},
                         {15165, "Noticer: Unit weight is zero.  Zero is allowed, do you wish the "
                                 "unit weight to be zero?"}});
    }
    // The string table outlives the fixture, so it is put back to keep these texts out of other
    // tests.
    void TearDown() override { ResetStringTable(); }

    std::unique_ptr<State> Open(std::vector<DialogMaterialData> entries, int stage = 1,
                                std::vector<std::pair<int, int>> pairs = {}) {
        auto state = std::make_unique<State>(stage, false, std::move(entries), std::move(pairs));
        // A fatal ASSERT cannot be used here, because it returns without a value and this function
        // returns the state. The test goes on after a failure.
        EXPECT_TRUE(state->Initialize());
        return state;
    }
    // Picks a strength option by its code, as the combo would.
    static void Pick(State& state, int code) {
        // The index has to be set before the handler runs, since the handler acts on the chosen
        // entry. If the code is not offered, the ASSERT leaves only this helper and the calling
        // test continues with the old option.
        state.Fields().strengthIndex = state.FindComboIndexOfOption(code);
        ASSERT_GE(state.Fields().strengthIndex, 0) << code;
        state.StrengthOptionChanged();
    }
    std::vector<std::string> Boxes() const { return services.messageBoxes.Texts(); }

    testsupport::FakeServices services;
};

TEST_F(MaterialDialogStateTest, EachStageOffersItsStrengthOptionsInOrderAndOtherStagesNone) {
    const std::vector<std::string> stage1 = {
        "Conventional linear Mohr-Coulomb envelope",
        "Linear increase in undrained strength with depth below profile line",
        "Linear increase in undrained strength with depth below a horizontal datum",
        "Constant c/p ratio",
        "Anisotropic shear strength",
        "General nonlinear Mohr failure envelope",
        "Interpolate values of undrained strength, Su",
        "Very strong material (infinite strength)"};
    auto stage2 = stage1;
    // The two-stage options go in front of the last text, so the infinite strength option stays at
    // the end in both stages.
    stage2.insert(stage2.end() - 1, {"Two-stage shear strength - Linear strength envelopes",
                                     "Two-stage shear strength - Nonlinear strength envelopes"});
    EXPECT_EQ(Open({}, 1)->StrengthOptionTexts(), stage1);
    // Codes run parallel to the texts but have gaps, so a combo index is not an option code: in
    // stage 1, code 7 sits at index 5 and code 13 at index 7.
    EXPECT_EQ(Open({}, 1)->OptionCodes(), (std::vector<int>{1, 2, 3, 4, 5, 7, 9, 13}));
    EXPECT_EQ(Open({}, 2)->StrengthOptionTexts(), stage2);
    EXPECT_EQ(Open({}, 2)->OptionCodes(), (std::vector<int>{1, 2, 3, 4, 5, 7, 9, 11, 12, 13}));
    // Built directly because Open expects Initialize to succeed, and a stage other than 1 or 2
    // makes it return false with no options filled in.
    State third(3, false, {});
    EXPECT_FALSE(third.Initialize());
    EXPECT_TRUE(third.StrengthOptionTexts().empty());
    EXPECT_EQ(State::PorePressureOptionTexts(),
              (std::vector<std::string>{
                  "No (zero) pore pressure", "Constant pore water pressure throughout material",
                  "Constant pore pressure coefficient (r-sub-u)", "Piezometric line",
                  "Interpolated from values of pore pressure",
                  "Interpolated from values of pore pressure coefficient (r-sub-u)"}));
}

TEST_F(MaterialDialogStateTest, EachStrengthOptionLabelsItsFieldsAndShowsItsTables) {
    struct Case {
        // An empty label stands for a hidden field; the loop below derives the expected shown flag
        // from it. The two booleans tell whether the first and the second strength table are
        // shown.
        int code;
        std::array<std::string, 4> labels;
        bool first, second;
    } cases[] = {
        {1, {"Cohesion:", "Friction angle (degrees):", "", ""}, false, false},
        {3,
         {"Reference (datum) elevation:", "Shear strength at reference elevation (datum):",
          "Rate of strength increase with depth below datum:", ""},
         false,
         false},
        {4,
         {"\"c/p\" ratio:", "\"Intercept\" strength (c-zero)",
          "Minimum value of shear strength:", "Maxmum value of shear strength:"},
         false,
         false},
        {5, {"", "", "", ""}, true, false},
        {7, {"", "", "", ""}, true, false},
        {11,
         {"Intercept (d) of Kc = 1 envelope:", "Slope (\"psi\") of Kc = 1 envelope - degrees:",
          "Intercept (d) of Kc = Kf envelope:", "Slope (\"psi\") of Kc = Kf envelope - degrees:"},
         false,
         false},
        {12, {"", "", "", ""}, true, true},
        {13, {"", "", "", ""}, false, false},
    };
    // Stage 2 is needed because codes 11 and 12 are not offered in stage 1.
    auto state = Open({Entry(1)}, 2);
    // One state passes through all cases in turn, so each change must also undo the one before it.
    // Moving from 12 to 13, for example, has to hide both tables and disable the graphs button.
    for (const auto& c : cases) {
        Pick(*state, c.code);
        EXPECT_EQ(state->Controls().strengthLabels, c.labels) << c.code;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(state->Controls().strengthShown[i], !c.labels[i].empty()) << c.code;
        EXPECT_EQ(state->Table(State::FirstStrengthTable).shown, c.first) << c.code;
        EXPECT_EQ(state->Table(State::SecondStrengthTable).shown, c.second) << c.code;
        EXPECT_EQ(state->Controls().displayGraphsEnabled, c.first) << c.code;
    }
}

TEST_F(MaterialDialogStateTest, UndrainedOptionsForceNoPorePressureAndCOverPEnablesItAgain) {
    auto state = Open({Entry(1, [](auto& r) { r.GetPorePressureRecord().SetOption(4); })});
    // The pore pressure combo is offset by two from the record's option: option 4 is index 2.
    EXPECT_EQ(state->Fields().porePressureIndex, 2);
    EXPECT_TRUE(state->Controls().valueShown);
    EXPECT_EQ(state->Controls().valueLabel, "Pore water pressure coefficient (r-sub-u):");
    // Code 2 is an undrained strength, so the choice is forced to index 0, the combo is locked and
    // the value field goes away with it.
    Pick(*state, 2);
    EXPECT_EQ(state->Fields().porePressureIndex, 0);
    EXPECT_FALSE(state->Controls().porePressureEnabled);
    EXPECT_FALSE(state->Controls().negativeEnabled);
    EXPECT_FALSE(state->Controls().valueShown);
    Pick(*state, 4);
    // Code 4 unlocks the combo but does not bring back the earlier choice; the index stays at 0
    // until the user picks again.
    EXPECT_EQ(state->Fields().porePressureIndex, 0);
    EXPECT_TRUE(state->Controls().porePressureEnabled);
    state->Fields().porePressureIndex = 3;
    state->PorePressureOptionChanged();
    EXPECT_TRUE(state->Controls().lineShown);
    EXPECT_EQ(state->Controls().lineLabel, "Piezometric line number:");
    EXPECT_TRUE(state->Controls().negativeShown && state->Controls().negativeEnabled);
}

TEST_F(MaterialDialogStateTest, NegativePressuresAreAllowedByTheValueOrByTheCheckBox) {
    // For indexes 1 and 2 the sign of the value decides and the box is ignored: 5.0 with the box
    // set is still not allowed. For 3 and 4 the box decides, and for 0 negative pressure is
    // refused whatever the inputs are.
    struct Case {
        int index;
        double value;
        bool box;
        bool allowed;
    } cases[] = {{1, -5.0, false, true}, {1, 5.0, true, false},  {2, -0.1, false, true},
                 {3, 0.0, true, true},   {3, 0.0, false, false}, {4, 0.0, true, true},
                 {0, -5.0, true, false}};
    for (const auto& c : cases) {
        auto state = Open({Entry(1)});
        // The fields are written without calling PorePressureOptionChanged, so Ok must work from
        // the fields themselves and not rely on the handler having run.
        state->Fields().porePressureIndex = c.index;
        state->Fields().porePressureValue = c.value;
        state->Fields().negativeAllowed = c.box;
        state->Fields().piezometricLine = 2;
        ASSERT_TRUE(state->Ok());
        const auto& p = state->Entries()[0].record.GetPorePressureRecord();
        EXPECT_EQ(p.GetOption(), c.index + 2);
        EXPECT_EQ(p.GetNegativeAllowed(), c.allowed) << c.index << " " << c.value;
        EXPECT_FALSE(p.HasLimitingValue());
        if (c.index == 1) {
            EXPECT_EQ(p.GetValue(), c.value);
        }
        if (c.index == 3) {
            EXPECT_EQ(p.GetPiezometricLineNumber(), 2);
        }
    }
}

TEST_F(MaterialDialogStateTest, ScalarStrengthsGoBackIntoTheRecordTheyCameFrom) {
    Cpp_ShearStrength datum;
    datum.SetStrengthOption(3);
    datum.SetParameters({{500.0, 20.0, 100.0}});  // strength, rate, reference elevation
    Cpp_ShearStrength twoStage;
    twoStage.SetStrengthOption(11);
    twoStage.SetParameters({{1.0, 20.0, 2.0, 25.0}});
    for (const auto& strength : {datum, twoStage}) {
        auto state = Open({Entry(1, [&](auto& r) { r.GetShearStrengthRecord() = strength; })}, 2);
        if (strength.Option() == 3) {
            // The dialog shows the reference elevation first, while the record keeps it last: the
            // stored {500, 20, 100} appears as {100, 500, 20}. Ok has to reverse this order, or
            // the record comparison below fails.
            EXPECT_EQ(state->Fields().strength, (std::array<double, 4>{100.0, 500.0, 20.0, 0.0}));
        }
        ASSERT_TRUE(state->Ok());
        EXPECT_EQ(state->Entries()[0].record.GetShearStrengthRecord(), strength);
    }
}

TEST_F(MaterialDialogStateTest, ABadUnitWeightIsRefusedAndZeroIsAskedOncePerStore) {
    auto state = Open({Entry(1)});
    state->Fields().unitWeight = -1.0;
    // A negative weight is an error and not a question: one box appears and the stored 120 stays.
    EXPECT_FALSE(state->Ok());
    ASSERT_EQ(services.messageBoxes.requests.size(), 1u);
    const auto& error = services.messageBoxes.requests[0];
    EXPECT_EQ(error.caption, "Material Property Error");
    EXPECT_EQ(error.text,
              "Error: Unit weight is negative - Unit weights must be either positive or zero.");
    EXPECT_EQ(error.icon, BoxIcon::Stop);
    EXPECT_EQ(state->Entries()[0].record.GetConstantUnitWeight(), 120.0);

    state->Fields().unitWeight = 0.0;
    // Answering No makes Ok fail and is not remembered, so the next Ok asks again. With the first
    // error that makes three boxes in all.
    services.messageBoxes.answers = {BoxResult::No};
    EXPECT_FALSE(state->Ok());
    services.messageBoxes.answers = {BoxResult::Yes};
    EXPECT_TRUE(state->Ok());
    ASSERT_EQ(services.messageBoxes.requests.size(), 3u);
    for (int i : {1, 2}) {
        EXPECT_EQ(services.messageBoxes.requests[i].text,
                  "Noticer: Unit weight is zero.  Zero is allowed, do you wish the unit weight to "
                  "be zero?");
        EXPECT_EQ(services.messageBoxes.requests[i].buttons, BoxButtons::YesNo);
    }
    EXPECT_EQ(state->Entries()[0].record.GetConstantUnitWeight(), 0.0);
}

TEST_F(MaterialDialogStateTest, ALateralUnitWeightTableHoldsOneToTwentyFiveRowsSortedByX) {
    auto state = Open({Entry(1)});
    state->Fields().variableUnitWeight = true;
    // The flag alone changes nothing on screen; the handler shows the table and disables the
    // constant weight field.
    state->VariableUnitWeightChanged();
    auto& table = state->Table(State::UnitWeightTable);
    EXPECT_TRUE(table.shown);
    EXPECT_FALSE(state->Controls().unitWeightEnabled);
    EXPECT_EQ(table.titles,
              (std::vector<std::string>{"Item", "X\n(ft.)", "Unit Weight\n(lb/cu.ft.)"}));
    // Three titles but two cells per row: the Item column is only a heading and is not part of the
    // row data.
    EXPECT_EQ(table.rows, std::vector<std::vector<std::string>>(5, {"", ""}));

    const std::string insufficient =
        "Insufficient data to define lateral variation in unit weight.";
    EXPECT_FALSE(state->Ok());
    // Two boxes follow from one failure: first the row count message, then the dialog's own
    // message about the unit weight.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Not enough values (rows of data): 0 values "
                                                 "entered, minimum number required = 1",
                                                 insufficient}));
    table.rows.clear();
    // Rows go in from x = 26 down to 1. That is one over the limit of 25, and the reversed order
    // later shows that storing sorts them.
    for (int i = 26; i >= 1; --i) table.rows.push_back({std::to_string(i), "100"});
    services.messageBoxes.requests.clear();
    EXPECT_FALSE(state->Ok());
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Too many values (rows of data): 26 values "
                                                 "entered, maximum number allowed = 25",
                                                 insufficient}));
    EXPECT_EQ(services.messageBoxes.requests[1].buttons, BoxButtons::OkCancel);
    // Drops the x = 26 row, leaving exactly the 25 allowed, still in descending order.
    table.rows.erase(table.rows.begin());
    ASSERT_TRUE(state->Ok());
    const auto points = state->Entries()[0].record.GetLateralUnitWeights();
    ASSERT_EQ(points.size(), 25u);
    EXPECT_EQ(points.front().x, 1.0);
    EXPECT_EQ(points.back().x, 25.0);
    EXPECT_EQ(state->Entries()[0].record.GetUnitWeightOption(), 2);

    // Shown again: the 25 pairs fill 25 rows, none empty below them.
    auto again = Open(state->Entries());
    // The stored option 2 must switch the variable weight flag on again when the entry is
    // reopened, without any user action.
    EXPECT_TRUE(again->Fields().variableUnitWeight);
    EXPECT_EQ(again->Table(State::UnitWeightTable).rows.size(), 25u);
    EXPECT_EQ(again->Table(State::UnitWeightTable).rows[0], Row({"1.000000", "100.00"}));
}

// Regression: a friction angle of 95 degrees was taken by the material window, and so were
// slopes psi of two-stage envelopes and failure-plane angles outside their meaning. A friction
// angle or a slope psi outside [0, 90), or a failure-plane angle outside [-90, 90], is refused
// naming its field, the fields and the anisotropic table's points alike, and the record keeps
// its strength.
TEST_F(MaterialDialogStateTest, AnglesOutsideTheirRangesAreRefused) {
    // Only the columns that fit the code are used: fields for codes 1 and 11, the two angle texts
    // for code 5. The refused field is an index into the strength array, so in code 11 the slopes
    // are 1 and 3. It is -1 on success and also for a fault in the table.
    struct Case {
        int code;
        std::array<double, 4> fields;  // options 1 and 11
        const char* planeAngle;        // option 5: the second point's failure-plane angle
        const char* frictionAngle;     // option 5: the second point's friction angle
        const char* message;           // "" for none
        int refusedField;
    } cases[] = {
        {1, {100, 95}, "", "", "Friction angle (degrees) must be at least 0 and less than 90.", 1},
        {1, {100, 90}, "", "", "Friction angle (degrees) must be at least 0 and less than 90.", 1},
        {1, {100, -5}, "", "", "Friction angle (degrees) must be at least 0 and less than 90.", 1},
        {1, {100, 89.5}, "", "", "", -1},
        {1, {100, 0}, "", "", "", -1},
        {11,
         {100, 95, 50, 20},
         "",
         "",
         "Slope (\"psi\") of Kc = 1 envelope - degrees must be at least 0 and less than 90.",
         1},
        {11,
         {100, 20, 50, -1},
         "",
         "",
         "Slope (\"psi\") of Kc = Kf envelope - degrees must be at least 0 and less than 90.",
         3},
        {11,
         {100, 20, 50, 90},
         "",
         "",
         "Slope (\"psi\") of Kc = Kf envelope - degrees must be at least 0 and less than 90.",
         3},
        {11, {100, 0, 50, 89}, "", "", "", -1},
        {5, {}, "45", "95", "Friction angle of point 2 must be at least 0 and less than 90.", -1},
        {5, {}, "45", "-1", "Friction angle of point 2 must be at least 0 and less than 90.", -1},
        {5, {}, "95", "30", "Angle of point 2 must be at least -90 and at most 90.", -1},
        {5, {}, "-91", "30", "Angle of point 2 must be at least -90 and at most 90.", -1},
        {5, {}, "90", "45", "", -1},
        {5, {}, "-90", "45", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        services.messageBoxes.requests.clear();
        // The two-stage options are offered in the second stage.
        auto state = Open({Entry(1)}, c.code == 11 ? 2 : 1);
        Pick(*state, c.code);
        // The first row is valid, so the message must name point 2. The trailing blank row only
        // shows that empty rows at the end are ignored.
        if (c.code == 5)
            state->Table(State::FirstStrengthTable).rows = {
                Row({"-45", "10", "30"}), Row({c.planeAngle, "20", c.frictionAngle}),
                Row({"", "", ""})};
        else
            state->Fields().strength = c.fields;
        // An empty message marks an accepted case, so its first character is the terminating zero.
        const bool refused = *c.message != 0;
        EXPECT_EQ(state->Ok(), !refused) << c.fields[1] << " " << c.planeAngle;
        EXPECT_EQ(state->RefusedStrengthField(), c.refusedField);
        if (!refused) {
            EXPECT_TRUE(Boxes().empty()) << c.fields[1];
            continue;
        }
        EXPECT_EQ(Boxes(), (std::vector<std::string>{c.message}));
        EXPECT_EQ(services.messageBoxes.requests[0].caption, "Material Property Error");
        EXPECT_EQ(services.messageBoxes.requests[0].icon, BoxIcon::Stop);
        const Cpp_ShearStrength& kept = state->Entries()[0].record.GetShearStrengthRecord();
        // Pick changed only the dialog's fields. The record is written once all checks pass, so
        // after a refusal it still has option 1 and the angle of 30 given by Entry.
        EXPECT_EQ(kept.Option(), 1);
        EXPECT_NEAR(kept.GetFrictionAngle(), 30.0, 1e-12);
    }
}

TEST_F(MaterialDialogStateTest, StrengthTablesOpenWithTheirRowsAndStoreTheirPoints) {
    // Without points: anisotropic 6 empty rows, nonlinear and two-stage 5.
    struct Case {
        // Without stored points the table still offers blank rows to type into, and their number
        // depends on the option.
        int code;
        size_t rows;
    } empty[] = {{5, 6}, {7, 5}, {12, 5}};
    for (const auto& c : empty) {
        auto state = Open({Entry(1)}, 2);
        Pick(*state, c.code);
        EXPECT_EQ(state->Table(State::FirstStrengthTable).rows.size(), c.rows) << c.code;
    }

    auto state = Open({Entry(1)});
    Pick(*state, 5);
    auto& table = state->Table(State::FirstStrengthTable);
    // The angles are given as 60, 0, 30 and must be stored in ascending order. Whole rows move:
    // the 0 degree row brings its cohesion of 20 to the front, which the last check of this block
    // confirms.
    table.rows = {Row({"60", "10", "30"}), Row({"0", "20", "25"}), Row({"30", "15", "28"}),
                  Row({"", "", ""})};
    ASSERT_TRUE(state->Ok());
    const auto points =
        state->Entries()[0].record.GetShearStrengthRecord().GetAnisotropicParameters();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].angle, 0.0);
    EXPECT_NEAR(points[1].angle, 30.0, 1e-12);
    EXPECT_NEAR(points[2].angle, 60.0, 1e-12);
    EXPECT_EQ(points[0].cohesion, 20.0);

    // One data row fails with the minimum-rows message and stores nothing.
    Pick(*state, 7);
    state->Table(State::FirstStrengthTable).rows = {Row({"100", "50"}), Row({"", ""})};
    services.messageBoxes.requests.clear();
    EXPECT_FALSE(state->Ok());
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Not enough values (rows of data): 1 values "
                                                 "entered, minimum number required = 2"}));
    // The row count box has its own caption and no icon, unlike the refusals of angles and unit
    // weights, which use the material error caption and the stop icon.
    EXPECT_EQ(services.messageBoxes.requests[0].caption, "ERROR");
    EXPECT_EQ(services.messageBoxes.requests[0].icon, BoxIcon::None);
    // The earlier Ok on this state stored option 5, so that is what a failed change to option 7
    // must leave behind.
    EXPECT_EQ(state->Entries()[0].record.GetStrengthOption(), 5);
}

TEST_F(MaterialDialogStateTest, TwoStageEnvelopesShowSideBySideWithEqualRowCounts) {
    auto entry = Entry(1, [](auto& r) {
        auto& s = r.GetShearStrengthRecord();
        s.SetStrengthOption(12);
        // The envelopes have four and six points on purpose, so that the shorter one needs
        // padding.
        s.SetTwoStageNonlinearEnvelopes({{0, 1}, {10, 5}, {20, 8}, {30, 10}},
                                        {{0, 2}, {5, 4}, {10, 6}, {20, 9}, {30, 11}, {40, 12}});
    });
    auto state = Open({entry}, 2);
    const auto& one = state->Table(State::FirstStrengthTable);
    const auto& kf = state->Table(State::SecondStrengthTable);
    ASSERT_TRUE(one.shown && kf.shown);
    EXPECT_EQ(one.titles, (std::vector<std::string>{"Item", " Sigma (Kc = 1) \n(psf)",
                                                    " Tau (Kc = 1) \n(psf)"}));
    EXPECT_EQ(kf.titles, (std::vector<std::string>{"Item", " Sigma (Kc = Kf) \n(psf)",
                                                   " Tau (Kc = Kf) \n(psf)"}));
    // Both tables take the longer length, so the first has two blank rows after its four points.
    ASSERT_EQ(one.rows.size(), 6u);
    ASSERT_EQ(kf.rows.size(), 6u);
    EXPECT_EQ(one.rows[3], Row({"30.0", "10.0"}));
    EXPECT_EQ(one.rows[4], Row({"", ""}));
    EXPECT_EQ(kf.rows[5], Row({"40.0", "12.0"}));
    // Storing must drop the padding again: the envelopes have to come back with four and six
    // points, equal to the originals.
    ASSERT_TRUE(state->Ok());
    for (int which : {1, 2})
        EXPECT_EQ(state->Entries()[0].record.GetShearStrengthRecord().GetTwoStageEnvelope(which),
                  entry.record.GetShearStrengthRecord().GetTwoStageEnvelope(which));
}

TEST_F(MaterialDialogStateTest, TableCellsAreCheckedWithTheRowAndColumnOfTheFault) {
    const std::string point = " The decimal separator is a point (1.5, not 1,5).";
    const std::string row2col2 = "Illegal floating point value in field (row 2, col 2)." + point;
    // Faults are located by row and column counted from 1. A partly filled row and a row after a
    // blank one are separate errors, and inf is refused although the C library would parse it. The
    // last case shows the accepted forms: blanks around a number, a plus sign, a missing leading
    // zero and an exponent, so 3e1 reads as 30.
    struct Case {
        std::vector<std::vector<std::string>> rows;
        std::string message;  // empty: accepted
    } cases[] = {
        {{Row({"1", "2"}), Row({"2", ""})}, "Blank cells in row 2 of data"},
        {{Row({"1", "2"}), Row({"", ""}), Row({"3", "4"})},
         "Non-blank cells in row 3 of data follow one or more blank lines of data"},
        {{Row({"1", "2"}), Row({"2", "x1.5"})}, row2col2},
        {{Row({"inf", "2"}), Row({"2", "3"})},
         "Illegal floating point value in field (row 1, col 1)." + point},
        // A number with anything after it was once read as the number before it.
        {{Row({"1", "2"}), Row({"2", "80,5"})}, row2col2},
        {{Row({"1", "2"}), Row({"2", "1,5"})}, row2col2},
        {{Row({"1", "2"}), Row({"2", "1.5x"})}, row2col2},
        {{Row({"1", "2"}), Row({"2", "12 13"})}, row2col2},
        {{Row({"1", std::string(80, '1').c_str()}), Row({"2", "3"})}, "Input string is too long."},
        {{Row({" 1.5 ", "+2"}), Row({"-.5", "3e1"})}, ""},
    };
    for (const auto& c : cases) {
        services.messageBoxes.requests.clear();
        // The reader works on this plain structure, so the cell checks can be tested without
        // opening a dialog state.
        s_MaterialTableText table;
        table.formats = {"%1.1f", "%1.1f"};
        table.rows = c.rows;
        std::vector<std::vector<double>> values;
        EXPECT_EQ(ReadMaterialTable(nullptr, table, 2, -1, values), c.message.empty());
        // The values are compared only for accepted input; after a failure their content is not
        // relied on.
        if (!c.message.empty())
            EXPECT_EQ(Boxes(), std::vector<std::string>{c.message});
        else
            EXPECT_EQ(values, (std::vector<std::vector<double>>{{1.5, 2.0}, {-0.5, 30.0}}));
    }
}

TEST_F(MaterialDialogStateTest, NewMaterialTakesTheFirstFreeNumberAndAddMissingTheProfileOnes) {
    auto state = Open({Entry(1), Entry(2), Entry(4)});
    ASSERT_TRUE(state->NewMaterial());
    // Number 3 is the lowest one free, but the new entry goes to the end of the list and is not
    // sorted in. Current is a position, so the fourth item gives 3, which here happens to equal
    // its number.
    EXPECT_EQ(state->ListItems(), (std::vector<std::string>{"1", "2", "4", "3"}));
    EXPECT_EQ(state->Current(), 3);
    EXPECT_EQ(state->Fields().materialNumber, 3);

    auto empty = Open({});
    // The placeholder is list text only, with no entry behind it, and it disappears when the first
    // material is added.
    EXPECT_EQ(empty->ListItems(), std::vector<std::string>{"<None>"});
    ASSERT_TRUE(empty->NewMaterial());
    EXPECT_EQ(empty->ListItems(), std::vector<std::string>{"1"});

    // The second number of each pair is the material. Material 1 exists already, 3 is named twice
    // but added once, and 5 is new, so the list becomes 1, 3, 5.
    auto missing = Open({Entry(1)}, 1, {{1, 3}, {2, 1}, {3, 3}, {4, 5}});
    ASSERT_TRUE(missing->AddMissing());
    EXPECT_EQ(missing->ListItems(), (std::vector<std::string>{"1", "3", "5"}));
    for (int i : {1, 2}) {
        const auto& e = missing->Entries()[i];
        EXPECT_EQ(e.description, "Material number " + std::to_string(e.number));
        EXPECT_EQ(e.record.GetUnitWeightOption(), 1);
        EXPECT_EQ(e.record.GetConstantUnitWeight(), 0.0);
        EXPECT_EQ(e.record.GetStrengthOption(), 1);
        EXPECT_EQ(e.record.GetShearStrengthRecord().GetCohesion(), 0.0);
        EXPECT_EQ(e.record.GetShearStrengthRecord().GetFrictionAngle(), 0.0);
        EXPECT_EQ(e.record.GetPorePressureOption(), 2);
    }
}

TEST_F(MaterialDialogStateTest, AMaterialNumberLabelIsCheckedAndAppliedToTheEditedItem) {
    struct Case {
        // No text at all and an empty text are both refused as blank. The character message names
        // the first character that is not a digit, so -3 fails on its minus sign, while 0 is a
        // valid number.
        std::optional<std::string> text;
        const char* notice;  // nullptr: taken
    } cases[] = {
        {"12a", "\"a\" is an invalid character for the material number"},
        {"", "Material number cannot be blank"},
        {std::nullopt, "Material number cannot be blank"},
        {"2", "Material number 2 already exists"},
        {"-3", "\"-\" is an invalid character for the material number"},
        {"99999999999", "Material number 99999999999 is too large"},
        {"0", nullptr},
    };
    for (const auto& c : cases) {
        services.messageBoxes.requests.clear();
        // Each case needs a new state, because an accepted number changes the list.
        auto state = Open({Entry(1), Entry(2), Entry(4)});
        // The third item is edited while the first is shown.
        EXPECT_EQ(state->RenameMaterial(2, c.text), c.notice == nullptr);
        if (c.notice) {
            EXPECT_EQ(Boxes(), std::vector<std::string>{c.notice});
            EXPECT_EQ(services.messageBoxes.requests[0].caption, "Notice");
            EXPECT_EQ(services.messageBoxes.requests[0].icon, BoxIcon::Information);
            EXPECT_EQ(state->ListItems(), (std::vector<std::string>{"1", "2", "4"}));
        } else {
            EXPECT_EQ(state->ListItems(), (std::vector<std::string>{"1", "2", "0"}));
            // The rename went to the third item, so the fields of the first, which is the one
            // shown, must not change.
            EXPECT_EQ(state->Fields().materialNumber, 1);
        }
    }
}

TEST_F(MaterialDialogStateTest, SelectingAnotherMaterialStoresTheShownOneUnlessItsFieldsFail) {
    auto state = Open({Entry(1), Entry(2, [](auto& r) { r.SetUnitWeight(130.0); })});
    state->Fields().unitWeight = 125.0;
    // A blank description is filled in from the material number when the entry is stored. The
    // second entry, which has none either, is shown with the same kind of default.
    state->Fields().description = "";
    ASSERT_TRUE(state->SelectMaterial(1));
    EXPECT_EQ(state->Entries()[0].record.GetConstantUnitWeight(), 125.0);
    EXPECT_EQ(state->Entries()[0].description, "Material number 1");
    EXPECT_EQ(state->Fields().unitWeight, 130.0);
    EXPECT_EQ(state->Fields().description, "Material number 2");

    state->Fields().unitWeight = -1.0;
    // Moving on stores the shown material first. As that fails, the selection stays at 1 and the
    // bad weight remains in its field for the user to correct.
    EXPECT_FALSE(state->SelectMaterial(0));
    EXPECT_EQ(state->Current(), 1);
    EXPECT_EQ(state->Fields().unitWeight, -1.0);
}

TEST_F(MaterialDialogStateTest, DeletingMovesToTheLastEntryAndTheOnlyOneLeavesNone) {
    auto state = Open({Entry(1), Entry(2), Entry(3)});
    ASSERT_TRUE(state->SelectMaterial(2));
    // The deleted entry was the last, at index 2, so the selection moves to the new last one at
    // index 1 and its data fills the fields.
    state->DeleteMaterial();
    EXPECT_EQ(state->ListItems(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(state->Current(), 1);
    EXPECT_EQ(state->Fields().materialNumber, 2);
    state->DeleteAll();
    EXPECT_EQ(state->ListItems(), std::vector<std::string>{"<None>"});
    EXPECT_EQ(state->Current(), -1);
    EXPECT_EQ(state->Fields().piezometricLine, 1);
    EXPECT_EQ(state->Fields().unitWeight, 0.0);
    EXPECT_TRUE(state->Ok());
    EXPECT_TRUE(state->Entries().empty());

    auto one = Open({Entry(7)});
    one->DeleteMaterial();
    EXPECT_EQ(one->ListItems(), std::vector<std::string>{"<None>"});
    EXPECT_EQ(one->Fields().description, "");
}

// A window stand-in that opens the state on the entries and presses OK.
struct OkGrid final : MaterialGridDialog {
    bool Run(int stage, const std::vector<std::pair<int, int>>& pairs,
             std::vector<DialogMaterialData>& entries) override {
        MaterialDialogState state(stage, false, entries, pairs);
        // Returning false before the assignment below leaves the caller's entries as they were,
        // just as a cancelled dialog would.
        if (!state.Initialize() || !state.Ok()) return false;
        // The text has to be copied out here, since the state ends with this call and the test
        // reads it afterwards.
        shown = state.KeptStrengthText();
        entries = state.Entries();
        return true;
    }
    std::string shown;
};
struct OkSingle final : MaterialDialog {
    bool Run(int stage, const std::string&, DialogMaterialData& entry) override {
        // The single material dialog uses the same state with a list of one entry, and the result
        // is taken back from index 0.
        MaterialDialogState state(stage, true, {entry});
        if (!state.Initialize() || !state.Ok()) return false;
        entry = state.Entries()[0];
        return true;
    }
};

TEST_F(MaterialDialogStateTest, OptionsTheDialogDoesNotOfferAreKeptThroughOk) {
    // Invariant: OK on a material the user did not touch changes none of its data.
    Cpp_MaterialPropertiesList list;
    auto* m = list.Create(1);
    m->Stage(1).SetUnitWeight(120.0);
    auto& s = m->GetShearStrengthRecord(1);
    // Neither strength option 6 nor pore pressure option 9 is in the dialog's lists, so the fields
    // cannot represent them and the state must carry the stored data along.
    s.SetStrengthOption(6);
    s.SetPhiZeroParameters(35.0, 8.0, 2000.0, 1);
    m->GetPorePressureRecord(1).SetOption(9);
    m->SetDescription("Rockfill");
    // This must be a copy: s refers to the material's own record, and comparing that with itself
    // after the edit would prove nothing.
    const Cpp_ShearStrength before = s;
    OkGrid grid;
    MaterialGridDialogSlot().Set(&grid);
    ASSERT_TRUE(list.EditMaterials({{1, 1}}, 1));
    // The slot was given the address of a local object, so it is emptied as soon as the edit is
    // over.
    MaterialGridDialogSlot().Reset();
    EXPECT_EQ(grid.shown, "Nonlinear envelope - Specified by phi-zero and delta-phi (kept)");
    EXPECT_EQ(m->GetShearStrengthRecord(1), before);
    EXPECT_EQ(m->GetPorePressureOption(1), 9);

    OkSingle single;
    MaterialDialogSlot().Set(&single);
    // The same rule is checked on the second route, where one material is edited through its own
    // dialog slot.
    ASSERT_TRUE(m->EditMaterial(1, {1}, false));
    MaterialDialogSlot().Reset();
    EXPECT_EQ(m->GetShearStrengthRecord(1), before);
    EXPECT_EQ(m->GetPorePressureOption(1), 9);
    EXPECT_EQ(m->Description(), "Rockfill");

    // Picking an offered option replaces the kept one.
    State state(1, false, {Entry(1, [&](auto& r) { r.GetShearStrengthRecord() = before; })});
    ASSERT_TRUE(state.Initialize());
    // An index of -1 means that no offered option is selected, which is how the state knows to
    // keep the stored strength. Pick sets a real index and so ends that.
    EXPECT_EQ(state.Fields().strengthIndex, -1);
    Pick(state, 13);
    ASSERT_TRUE(state.Ok());
    EXPECT_EQ(state.Entries()[0].record.GetStrengthOption(), 13);
}

// The tables' column titles name the unit of their values in the current unit system.
TEST_F(MaterialDialogStateTest, TableTitlesNameTheUnitsOfTheUnitSystem) {
    struct Case {
        int system;
        std::vector<std::string> anisotropic, nonlinear;
    };
    for (const Case& c :
         std::vector<Case>{{UnitSystemEnglish,
                            {"Item", "     Angle (degs.)     ", "     Cohesion     \n(psf)",
                             "     Friction Angle     \n(degs.)"},
                            {"Item", "Normal Stress\n(psf)", "Shear Stress\n(psf)"}},
                           {UnitSystemSI,
                            {"Item", "     Angle (degs.)     ", "     Cohesion     \n(Pa)",
                             "     Friction Angle     \n(degs.)"},
                            {"Item", "Normal Stress\n(Pa)", "Shear Stress\n(Pa)"}}}) {
        // The unit system is global and is switched before the state is opened, so each pass
        // builds its titles in the new units.
        SetUnitSystem(c.system);
        auto state = Open({Entry(1)});
        Pick(*state, 5);
        EXPECT_EQ(state->Table(State::FirstStrengthTable).titles, c.anisotropic) << c.system;
        // The same table object is used again for the other option, so its four titles must be
        // replaced by three.
        Pick(*state, 7);
        EXPECT_EQ(state->Table(State::FirstStrengthTable).titles, c.nonlinear) << c.system;
    }
    // Without this the SI setting of the last pass would carry over into tests that expect English
    // units in their titles.
    ResetUnits();
}

}  // namespace
