/*
 * Tests how material properties are read from an input block, echoed to a listing, written back,
 * checked, shown and edited. Most tests feed text through the fixture's Read or fill records
 * through accessors, then look at the stored values, the listing or the written text. A material
 * keeps separate records for stage 1 and stage 2, so the stage number passed to a call decides
 * which one is touched. The writer puts a header line first that the reader is not given, so tests
 * that read written text back cut off its first line. The last two tests replace the dialogs with
 * scripted local objects, through slots that are reset before those objects are destroyed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/output_table.h"
#include "core/preferences.h"
#include "core/text_files.h"
#include "core/text_formats.h"
#include "core/units.h"
#include "graphics/drawing_attributes.h"
#include "model/data_set.h"
#include "profile/material_properties.h"
#include "support/fake_services.h"
#include "support/test_support.h"

namespace {

class Materials : public ::testing::Test {
protected:
    void SetUp() override {
        Cpp_KlivenSettings::Reset();
        ResetUnits();
        Cpp_DataErrorOutput::ResetForTests();
        // A fixed text keeps the listing free of the real run time.
        SetRunTimeText("today");
    }
    // Static output settings may still point at the listing, which is a member of the fixture, so
    // they are let go before it is destroyed.
    void TearDown() override {
        testsupport::DetachListing();
        Cpp_DataErrorOutput::ResetForTests();
    }
    // The text leaves out the header line and needs an empty line after the last material. A
    // rejected block returns false, but what was stored before the failure stays in data, and some
    // tests look at it.
    bool Read(const std::string& text, int stage = 1) {
        InputText input(text);
        return data.ReadInput(input.get(), listing.get(), stage, true);
    }
    // The listing grows through the whole test, so a match can come from any earlier step.
    bool Listed(const std::string& text) { return listing.Text().find(text) != std::string::npos; }
    // An empty result is no failure: with nothing to write, the writer still returns true.
    std::string Written(int stage = 1) {
        OutputText out;
        EXPECT_TRUE(data.WriteInputDataFile(out.get(), stage));
        return out.Text();
    }
    Cpp_MaterialProperties& Material(int number) {
        auto* m = data.GetMaterialList().FindMaterial(number);
        EXPECT_NE(m, nullptr) << number;
        return *m;
    }
    // A material whose strength needs no pore-pressure line.
    static std::string VeryStrong(int number, const std::string& unitWeight) {
        return "     " + std::to_string(number) + " Layer\n          " + unitWeight +
               "\n          Very Strong\n";
    }
    Cpp_MaterialPropertyData data;
    OutputText listing;
};

TEST_F(Materials, AMaterialNamedTwiceInOneBlockIsAMessageAndTheFirstStays) {
    EXPECT_FALSE(Read(VeryStrong(3, "120") + VeryStrong(3, "130") + "\n"));
    EXPECT_TRUE(Listed("KLIVEN ERROR NUMBER 2600\nERROR IN MATERIAL PROPERTY INPUT DATA\n"
                       "You have entered data for another material number 3.\n"
                       "You already entered data for a material with this number.\n"));
    // The second entry for number 3 is refused, so 120 is not overwritten by 130.
    EXPECT_EQ(Material(3).GetConstantUnitWeight(1), 120.0);
    EXPECT_EQ(Material(3).GetStrengthOption(1), 13);
}

TEST_F(Materials, DescriptionsAreCutAndAMissingOneIsWrittenAsTheNumber) {
    const std::string long100(100, 'd');
    ASSERT_TRUE(Read("     7\n          120\n          Very Strong\n"
                     "     8 " +
                     long100 + "\n          120\n          Very Strong\n\n"));
    EXPECT_FALSE(Material(7).HasDescription());
    EXPECT_EQ(Material(8).Description(), std::string(80, 'd'));
    const std::string text = Written();
    // The inner find stops at the first newline and the outer one at the second, so the first two
    // lines are compared.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
              "MATerial property data follow -\n     7 Material No. 7\n");
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
    // Reading the written block gives material 7 the description "Material No. 7".
    Cpp_MaterialPropertyData again;
    InputText input(text.substr(text.find('\n') + 1));
    ASSERT_TRUE(again.ReadInput(input.get(), listing.get(), 1, false));
    EXPECT_EQ(again.GetMaterialList().FindMaterial(7)->Description(), "Material No. 7");
}

TEST_F(Materials, ABlockNamingSomeMaterialsKeepsTheOthersAndCountsBoth) {
    ASSERT_TRUE(Read(VeryStrong(1, "100") + VeryStrong(2, "110") + "\n"));
    // The line about retained materials is left out when there are none, as after a first block.
    EXPECT_FALSE(Listed("Data retained for"));
    ASSERT_TRUE(Read(VeryStrong(2, "125") + "\n"));
    // Material 1 is not named in the second block and keeps its 100, while material 2 goes from
    // 110 to 125. Naming a number again is an error only within one block; in a later block it
    // replaces the data. The counts are therefore one new and one old.
    EXPECT_EQ(Material(1).GetConstantUnitWeight(1), 100.0);
    EXPECT_EQ(Material(2).GetConstantUnitWeight(1), 125.0);
    EXPECT_TRUE(Listed("\nData entered for 1 new materials\n"
                       "Data retained for 1 old materials - See earlier input tables.\n"));
    // Stage 2 gets its own table 5 and leaves stage 1 alone.
    ASSERT_TRUE(Read(VeryStrong(1, "90") + "\n", 2));
    EXPECT_TRUE(Listed("TABLE NO. 5\n"));
    EXPECT_TRUE(Listed("2 NEW MATERIAL PROPERTY DATA - SECOND_STAGE COMPUTATIONS 2\n"));
    EXPECT_EQ(Material(1).GetConstantUnitWeight(1), 100.0);
    EXPECT_EQ(Material(1).GetConstantUnitWeight(2), 90.0);
    EXPECT_TRUE(data.GetMaterialList().HasSecondStageData());
}

TEST_F(Materials, UnitWeightLinesByOption) {
    // One block holds the three forms of the unit weight line: a number, whose trailing unit text
    // is ignored, lateral points ended by their own empty line, and interpolation. The keyword for
    // lateral points is accepted in lower case here and capitalized in other tests.
    ASSERT_TRUE(Read(VeryStrong(1, "120.5 pcf") + "     2\n          vary\n          0 100\n\n" +
                     "          Very Strong\n" + VeryStrong(3, "Interpolate") + "\n"));
    EXPECT_EQ(Material(1).GetUnitWeightOption(1), 1);
    EXPECT_EQ(Material(1).GetConstantUnitWeight(1), 120.5);
    EXPECT_EQ(Material(2).GetUnitWeightOption(1), 2);
    EXPECT_EQ(Material(3).GetUnitWeightOption(1), 3);
    EXPECT_TRUE(Listed("Constant unit weight of soil (material): 120.50\n"));
    EXPECT_TRUE(Listed("Unit weights vary laterally as follows:\n"
                       "     Point      X        Unit Weight\n"
                       "       1    0.000000      100.00\n"));
    EXPECT_TRUE(Listed("Unit weight is interpolated\n"));
    EXPECT_FALSE(Read(VeryStrong(4, "Xtra") + "\n"));
    EXPECT_TRUE(Listed("KLIVEN ERROR NUMBER 2690\nERROR IN MATERIAL PROPERTY INPUT DATA\n"
                       "Unrecognized option for unit weights for material 4 (Stage 1)\n"));
}

TEST_F(Materials, LateralPointLinesAreCheckedForCountAndLimit) {
    // Five values make two pairs with one left over. The two whole pairs are stored although the
    // line is refused.
    EXPECT_FALSE(Read("     1\n          Vary\n          0 100 10 110 20\n"));
    EXPECT_EQ(Material(1).Stage(1).GetLateralUnitWeights().size(), 2u);
    EXPECT_TRUE(Listed("Wrong number of values for unit weights for material 1 - stage 1\n"
                       "Must be even multiples of two (2) per line of input,\n"));

    std::string points;
    // Points 0 to 24 make exactly 25, the largest number accepted, and all of them stand on one
    // line.
    for (int i = 0; i < 25; ++i) points += std::to_string(i) + " 100 ";
    // A separate object, because data already holds what was read of material 1.
    Cpp_MaterialPropertyData ok;
    InputText input("     1\n          Vary\n" + points + "\n\n          Very Strong\n\n");
    EXPECT_TRUE(ok.ReadInput(input.get(), listing.get(), 1, false));
    EXPECT_EQ(ok.GetMaterialList().FindMaterial(1)->Stage(1).GetLateralUnitWeights().size(), 25u);

    // The point on the next line is number 26. It is still echoed, and then the block is refused.
    EXPECT_FALSE(Read("     2\n          Vary\n" + points + "\n25 100\n"));
    EXPECT_TRUE(Listed("      26   25.000000      100.00\n\nKLIVEN ERROR NUMBER 2680\n"));
    EXPECT_TRUE(Listed("Maximum number allowed = 25\n"));
}

TEST_F(Materials, LateralUnitWeightsInterpolateAndAreChecked) {
    Cpp_MaterialStageData record;
    record.SetUnitWeightOption(Cpp_MaterialStageData::UnitWeightLateral);
    record.SetLateralUnitWeights({{0, 100}, {10, 120}});
    double w = 0;
    // X = 5 lies halfway between 0 and 10, so the weight is halfway between 100 and 120. Outside
    // the points the nearest end value holds: 100 at -3 and 120 at 50.
    ASSERT_TRUE(record.UnitWeightAt(5, w));
    EXPECT_EQ(w, 110.0);
    record.UnitWeightAt(-3, w);
    EXPECT_EQ(w, 100.0);
    record.UnitWeightAt(50, w);
    EXPECT_EQ(w, 120.0);

    Cpp_DataErrorOutput::SetErrorFile(listing.get());
    // Two points at the same X are accepted, which lets the weight jump from 120 to 130 at 10.
    // Going back from 10 to 5 is not, and the message counts points from 1.
    record.SetLateralUnitWeights({{0, 100}, {10, 120}, {10, 130}, {20, 140}});
    EXPECT_TRUE(record.Check(1, 4));
    record.SetLateralUnitWeights({{0, 100}, {10, 120}, {5, 130}});
    EXPECT_FALSE(record.Check(1, 4));
    EXPECT_TRUE(Listed("Error detected for points 2 and 3\n"
                       "Thepoints must be in a left-to-right order.\n"));
    record.SetLateralUnitWeights({});
    EXPECT_FALSE(record.Check(2, 4));
    EXPECT_TRUE(Listed("KLIVEN ERROR NUMBER 2830"));
}

TEST_F(Materials, TheCheckKeepsWarningsFromFailingIt) {
    Cpp_DataErrorOutput::SetErrorFile(listing.get());
    auto& list = data.GetMaterialList();
    // An empty list is an error, not a check that passes for want of materials.
    EXPECT_FALSE(list.Check(false, nullptr, nullptr));
    EXPECT_TRUE(Listed("KLIVEN ERROR NUMBER 2820"));

    auto* m = list.Create(5);
    m->Stage(1).SetUnitWeight(0.0);
    m->GetShearStrengthRecord(1).SetStrengthOption(2);
    m->GetShearStrengthRecord(1).SetParameters({{100, 10}});
    m->GetPorePressureRecord(1).SetOption(2);
    m->Stage(2).SetUnitWeight(120.0);
    m->GetShearStrengthRecord(2).SetStrengthOption(13);
    EXPECT_TRUE(list.Check(true, nullptr, nullptr));
    EXPECT_TRUE(Listed("KLIVEN NOTICE NUMBER 2800"));
    // 2810 is a warning, and the check passes.
    EXPECT_TRUE(Listed("KLIVEN WARNING NUMBER 2810"));

    // Only stage 2 is changed after the check that passed, so the new failure comes from its unit
    // weight option being unset.
    m->Stage(2).SetUnitWeightOption(0);
    EXPECT_FALSE(list.Check(true, nullptr, nullptr));
    EXPECT_TRUE(Listed("KLIVEN ERROR NUMBER 3545\nERROR IN MATERIAL PROPERTY INPUT DATA\n"
                       "No unit weight option for material 5 - stage 2\n"));
}

TEST_F(Materials, StagesAreCheckedByEveryAccessor) {
    auto* m = data.GetMaterialList().Create(1);
    m->GetShearStrengthRecord(2).SetStrengthOption(7);
    // Stage 3 is answered here from the stage 2 record, which holds 7. The unit weight accessor
    // does not do this and throws.
    EXPECT_EQ(m->GetStrengthOption(3), 7);
    EXPECT_THROW(m->GetUnitWeightOption(3), Cpp_MaterialProperties::Exc_IllegalStage);
    EXPECT_THROW(m->GetStrengthOption(0), Cpp_MaterialProperties::Exc_IllegalStage);
    EXPECT_FALSE(data.GetShowTable(3));
    // An unknown stage is ignored here without an exception, so the value reads false before and
    // after.
    data.SetShowTable(3, true);
    EXPECT_FALSE(data.GetShowTable(3));
}

TEST_F(Materials, MaterialsWithoutAStrengthAreNotWritten) {
    auto* m = data.GetMaterialList().Create(1);
    m->Stage(1).SetUnitWeight(120.0);
    // Without a strength option the material is left out, and with no material to write even the
    // header line is omitted.
    EXPECT_EQ(Written(), "");
    m->GetShearStrengthRecord(1).SetStrengthOption(13);
    EXPECT_EQ(Written(), "MATerial property data follow -\n     1 Material No. 1\n"
                         "            120.00 = unit weight\n          Very Strong\n\n");
}

// Regression: a material whose pore pressure was not chosen yet vanished from the saved
// document together with its unit weight and strength.
TEST_F(Materials, AnUnsetPorePressureKeepsTheMaterialInTheDocument) {
    ASSERT_TRUE(Read("     4 Clay\n          110\n          Conventional\n          400 0\n"
                     "          Piezometric Line\n          1\n\n"));
    // A default record takes the place of the piezometric one that was read. Its option is 1, and
    // the written text must carry enough for the reader to accept the material and arrive at 1
    // again.
    Material(4).GetPorePressureRecord(1) = Cpp_PorePressure();
    ASSERT_EQ(Material(4).GetPorePressureOption(1), 1);
    const std::string text = Written();
    ASSERT_NE(text.find("     4 Clay\n"), std::string::npos) << text;

    Cpp_MaterialPropertyData reread;
    InputText input(text.substr(text.find('\n') + 1));
    OutputText echo;
    ASSERT_TRUE(reread.ReadInput(input.get(), echo.get(), 1, false)) << text;
    auto* m = reread.GetMaterialList().FindMaterial(4);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetConstantUnitWeight(1), 110.0);
    EXPECT_EQ(m->GetStrengthOption(1), Material(4).GetStrengthOption(1));
    EXPECT_EQ(m->GetPorePressureOption(1), 1);
}

TEST_F(Materials, TheEchoHeaderGrowsWithTheDigitsOfTheNumber) {
    SetOutputFile(listing.get());
    Cpp_MaterialProperties(12).PrintData();
    Cpp_MaterialProperties(5).PrintData();
    // The rules are as long as the title line. For 12 that is 19 dashes on each side, two spaces
    // and 27 characters of text, or 67 in all; material 5 has one digit less, which gives 66.
    // Nothing but an empty line stands between the two headers, as material 12 has no data to
    // print.
    EXPECT_TRUE(Listed("\n" + std::string(67, '-') +
                       "\n"
                       "------------------- DATA FOR MATERIAL NUMBER 12 -------------------\n" +
                       std::string(67, '-') + "\n\n" + std::string(66, '-') + "\n"));
}

TEST_F(Materials, CopyingStageOneToStageTwoIsDeep) {
    auto& list = data.GetMaterialList();
    auto* m = list.Create(1);
    m->Stage(1).SetUnitWeight(120.0);
    m->GetShearStrengthRecord(1).SetStrengthOption(7);
    m->GetShearStrengthRecord(1).SetNonlinearEnvelope({{0, 10}, {100, 60}});
    m->SetEnteredInBlock(2, true);
    list.CopyFirstStageToSecondStage();
    EXPECT_EQ(m->GetConstantUnitWeight(2), 120.0);
    EXPECT_TRUE(m->IsEnteredInBlock(2));
    // Stage 2 must still have two points after stage 1 gets a third; a copy that shared its points
    // would show three.
    m->GetShearStrengthRecord(1).AddNonlinearPoint(200, 90);
    EXPECT_EQ(m->GetShearStrengthRecord(2).GetNonlinearEnvelope().size(), 2u);
}

TEST_F(Materials, ToolTipsAndRows) {
    Cpp_MaterialProperties m(3);
    m.Stage(1).SetUnitWeight(120.0);
    m.GetShearStrengthRecord(1).SetStrengthOption(1);
    m.GetShearStrengthRecord(1).SetParameters({{100, 30}});
    m.GetPorePressureRecord(1).SetOption(2);
    std::string tip, porePressure;
    ASSERT_TRUE(m.GetUnitWeightToolTip(1, tip));
    ASSERT_TRUE(m.GetPorePressureRecord(1).ShortDescription(porePressure));
    // The pore pressure text is asked from its own record, so the test does not depend on its
    // wording.
    EXPECT_EQ(tip, "Unit Wt.: 120.00\nCohesion: 100.00\nFriction angle: 30.00\n" + porePressure);
    EXPECT_FALSE(m.GetUnitWeightToolTip(3, tip));

    m.SetDescription(std::string(81, 'x'));
    Cpp_NameValueList rows;
    ASSERT_TRUE(m.PrintHeading(1, rows));
    EXPECT_EQ(rows.At(0).name, "*** Material Properties ***");
    EXPECT_EQ(rows.At(2).value, std::string(80, 'x'));
    EXPECT_EQ(rows.At(3).name, "Unit weight:");
    EXPECT_EQ(rows.At(3).value, "120.00");
    EXPECT_EQ(rows.At(4).value, "Conventional - cohesion, friction angle");
    EXPECT_EQ(rows.At(6).name, "Friction angle (degrees):");
    EXPECT_EQ(rows.At(6).value, "30.0");

    Cpp_NameValueList none;
    Cpp_MaterialProperties empty(4);
    // Row 1 shows the stage asked for, 2, and not material number 4. No unit weight is set, so it
    // gets no row and the strength option moves up from row 4 to row 3.
    empty.PrintHeading(2, none);
    EXPECT_EQ(none.At(1).value, "2");
    EXPECT_EQ(none.At(3).name, "Shear strength option:");
    EXPECT_EQ(none.At(3).value, "NONE");
    Cpp_NameValueList twoStage;
    Cpp_ShearStrength s;
    s.SetStrengthOption(11);
    s.GetPropertyGridText(twoStage);
    EXPECT_EQ(twoStage.Count(), 0);
}

// A block with every created strength option and several unit-weight and pore-pressure forms
// reads back equal from what the writer wrote.
TEST_F(Materials, EveryStrengthOptionSurvivesWriteAndReadBack) {
    // Within a material the order is number and description, unit weight, strength with its
    // values, then pore pressure. Point tables end with their own empty line, and material 10 has
    // no pore pressure line because Very Strong needs none.
    const std::string block =
        "     1 Clay\n          120\n          Conventional\n          100 32.25\n"
        "          No pore pressure\n"
        "     2\n          Vary laterally\n          0 110 50 115\n\n"
        "          Linear increase below profile line\n          300 12.5\n"
        "          Piezometric Line\n          1\n"
        "     3 Reference\n          Interpolate unit weights\n"
        "          Reference elevation w/ increase below\n          95.5 400 10\n"
        "          Constant Pressure\n          250\n"
        "     4 c/p\n          118\n          C/ P ratio\n          0.25 100 50 2000\n"
        "          No pore pressure\n"
        "     5 Anisotropic\n          118\n          Anisotropic strengths\n"
        "          -30 100 30\n          60 300 20.5\n\n          No pore pressure\n"
        "     6 Envelope\n          118\n          Nonlinear envelope\n          0 10\n"
        "          100 60\n\n          No pore pressure\n"
        "     7 Interpolated\n          118\n          Interpolate Strengths\n          10 500\n"
        "          No pore pressure\n"
        "     8 Two-stage linear\n          118\n          2-Stage Linear envelope\n"
        "          100 20.5 50 30\n          No pore pressure\n"
        "     9 Two-stage nonlinear\n          118\n          2-Stage Nonlinear envelope\n"
        "          0 10 5\n          100 60 80\n\n          No pore pressure\n"
        "     10 Rock\n          140\n          Very Strong\n"
        "\n";
    ASSERT_TRUE(Read(block, 2)) << listing.Text();
    EXPECT_EQ(data.GetMaterialList().Count(), 10);
    EXPECT_NEAR(Material(1).GetShearStrengthRecord(2).GetFrictionAngle(), 32.25, 1e-12);
    const std::string written = Written(2);
    // The angle is written with two decimals while the cohesion has one; with a single decimal,
    // 32.25 could not be read back equal.
    EXPECT_NE(written.find("                    100.0          32.25\n"), std::string::npos)
        << written;
    Cpp_MaterialPropertyData again;
    InputText input(written.substr(written.find('\n') + 1));
    ASSERT_TRUE(again.ReadInput(input.get(), listing.get(), 2, false)) << listing.Text();
    OutputText out;
    ASSERT_TRUE(again.WriteInputDataFile(out.get(), 2));
    // Equal text alone cannot reveal a value that the writer leaves out both times, so the loop
    // below compares the records too.
    EXPECT_EQ(out.Text(), written);
    for (auto* m : data.GetMaterialList().Materials()) {
        auto* n = again.GetMaterialList().FindMaterial(m->GetNumber());
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->GetShearStrengthRecord(2) == m->GetShearStrengthRecord(2)) << m->GetNumber();
        EXPECT_TRUE(n->GetPorePressureRecord(2) == m->GetPorePressureRecord(2)) << m->GetNumber();
        EXPECT_EQ(n->Stage(2).GetLateralUnitWeights(), m->Stage(2).GetLateralUnitWeights());
    }
}

TEST_F(Materials, TheInformationTreeListsUnitWeightsAndStrength) {
    testsupport::FakeServices fakes;
    Cpp_MaterialProperties m(6);
    m.Stage(1).SetUnitWeightOption(Cpp_MaterialStageData::UnitWeightLateral);
    m.Stage(1).SetLateralUnitWeights({{0, 100}, {10, 120}});
    m.GetShearStrengthRecord(1).SetStrengthOption(5);
    m.GetShearStrengthRecord(1).SetAnisotropicParameters({{0, 100, 30}, {90, 200, 25}});
    auto& info = fakes.infoWindow;
    // Nothing may be added while the window is not initialized, and the same call fills the tree
    // once it is.
    info.initialized = false;
    m.AddInformation(info, 1, platform::kInfoRoot);
    EXPECT_TRUE(info.lines.empty());  // no window yet
    info.Initialize("Information", std::nullopt);
    m.AddInformation(info, 1, platform::kInfoRoot);
    const auto top = info.Children(platform::kInfoRoot);
    ASSERT_GE(top.size(), 2u);
    // Label and text are joined, so the test does not depend on where a line is split between
    // them.
    EXPECT_EQ(top[0].label + top[0].text, "Unit weights vary laterally:");
    const auto points = info.Children(top[0].id);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].label + points[1].text, "X: 10.000000 , Unit weight: 120.00");
    EXPECT_EQ(top[1].label + top[1].text, "Anisotropic strengths");
    const auto strength = info.Children(top[1].id);
    ASSERT_EQ(strength.size(), 2u);
    EXPECT_EQ(strength[0].label + strength[0].text,
              "Angle: 0.00 , Cohesion: 100.0, Friction angle (degs): 30.00");
}

// Stands in for the table dialog. It notes the numbers it was given before the edit runs, and
// applies the edit even when ok is false, which lets a test prove that the changes of a cancelled
// dialog are dropped. The numbers add up over several runs until the test clears them.
struct ScriptedGrid : MaterialGridDialog {
    bool ok = true;
    std::vector<int> shown;
    std::function<void(std::vector<DialogMaterialData>&)> edit;
    bool Run(int, const std::vector<std::pair<int, int>>&,
             std::vector<DialogMaterialData>& entries) override {
        for (const auto& e : entries) shown.push_back(e.number);
        if (edit) edit(entries);
        return ok;
    }
};

// Stands in for the dialog of one material. The entry is copied before it is changed, so seen
// holds what the caller passed in.
struct ScriptedSingle : MaterialDialog {
    std::string usage;
    DialogMaterialData seen;
    bool Run(int, const std::string& text, DialogMaterialData& entry) override {
        usage = text;
        seen = entry;
        entry.description = "";
        entry.record.SetUnitWeight(99.0);
        return true;
    }
};

TEST_F(Materials, TheMaterialTableReplacesTheStageAndDropsRemovedMaterials) {
    auto& list = data.GetMaterialList();
    list.Create(3)->Stage(1).SetUnitWeight(130.0);
    list.Create(1)->SetDescription("Clay");
    list.FindMaterial(1)->Stage(2).SetUnitWeight(50.0);
    ScriptedGrid grid;
    MaterialGridDialogSlot().Set(&grid);
    grid.edit = [](std::vector<DialogMaterialData>& entries) {
        // Defaults of the table: conventional strength, no pore pressure.
        EXPECT_EQ(entries[0].record.GetStrengthOption(), 1);
        EXPECT_EQ(entries[0].record.GetPorePressureOption(), 2);
        entries.erase(entries.begin() + 1);  // material 3
        DialogMaterialData added;
        added.number = 5;
        added.record.SetUnitWeight(140.0);
        entries.push_back(added);
    };
    // The edit still runs on the entries, but the false result keeps material 3 in the list and
    // material 5 out of it.
    grid.ok = false;
    EXPECT_FALSE(list.EditMaterials({{1, 3}}, 1));
    EXPECT_EQ(list.Count(), 2);
    grid.ok = true;
    grid.shown.clear();
    ASSERT_TRUE(list.EditMaterials({{1, 3}}, 1));
    MaterialGridDialogSlot().Reset();
    EXPECT_EQ(grid.shown, (std::vector<int>{1, 3}));
    // The entries that come back decide the list: 3 is absent from them and gets removed, 5 is new
    // and gets created.
    EXPECT_EQ(list.FindMaterial(3), nullptr);
    ASSERT_NE(list.FindMaterial(5), nullptr);
    EXPECT_EQ(list.FindMaterial(5)->GetConstantUnitWeight(1), 140.0);
    EXPECT_EQ(list.FindMaterial(1)->Description(), "Clay");
    // Shown with the defaults and left so, a material without data of the stage gets none.
    EXPECT_FALSE(list.FindMaterial(1)->HasStageData(1));
    EXPECT_EQ(list.FindMaterial(1)->GetConstantUnitWeight(2), 50.0);
}

TEST_F(Materials, TheDialogOfOneMaterialNamesItsProfileLines) {
    struct Case {
        std::vector<int> lines;
        bool many;
        const char* usage;
    } cases[] = {{{}, false, "Something is wrong - material not used"},
                 {{4}, false, "Used by Profile Line number 4."},
                 {{4, 6, 9}, false, "Used by Profile Line numbers: 4, 6, 9."},
                 {{4, 6}, true, "Material used by more than 2 Profile Lines."}};
    ScriptedSingle single;
    MaterialDialogSlot().Set(&single);
    for (const auto& c : cases) {
        Cpp_MaterialProperties m(2);
        m.SetDescription("Sand");
        ASSERT_TRUE(m.EditMaterial(1, c.lines, c.many));
        EXPECT_EQ(single.usage, c.usage);
        // No unit weight was set, yet the dialog is given option 1, a constant one, to start with.
        EXPECT_EQ(single.seen.record.GetUnitWeightOption(), 1);
        // The empty text returned by the dialog removes "Sand" instead of being ignored.
        EXPECT_FALSE(m.HasDescription());
        EXPECT_EQ(m.GetConstantUnitWeight(1), 99.0);
    }
    MaterialDialogSlot().Reset();
}

}  // namespace
