// A document with piezometric lines, pore-pressure options and interpolation data of both stages
// read through the reader and written back: the second writing equals the first, and every
// block of the pore-water pressure data is in it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "core/data_error_output.h"
#include "core/kliven4_messages.h"
#include "core/preferences.h"
#include "core/text_formats.h"
#include "core/units.h"
#include "model/data_set.h"
#include "model/point_stresses.h"
#include "model/porepressure_blocks.h"
#include "model/subsystem_registration.h"
#include "model/writer.h"
#include "porepressure/interpolation_data.h"
#include "profile/material_properties.h"
#include "registry/block_readers.h"
#include "support/fake_services.h"
#include "support/test_support.h"

namespace {

using testsupport::Contents;
using testsupport::FileWith;
using testsupport::Has;

// Checks that interpolation data, piezometric lines and pore-pressure options survive reading,
// writing and editing, and that pressures can be queried from them. The fixture puts the static
// state of settings, units, triangulation, messages and block registries back before each test.
// ReadAndWrite then takes a text through the reader, the interpolation preparation and the writer,
// and most tests compare its results. Feeding one writing back in must reproduce it exactly. The
// recovery test edits the prepared points before writing them in two modes, and the last test
// builds its data by hand without a document.
class DocumentRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        Cpp_KlivenSettings::Reset();
        ResetUnits();
        ResetTriangulationGlobals();
        Cpp_DataErrorOutput::ResetForTests();
        Cpp_KLIVEN4Messages::Clear();
        ClearBlockReaders();
        InitializeBlockReaders();
        ClearBlockWriters();
        SetRunTimeText("today");
        Cpp_Kliven4DataSet::SetCurrentStage(1);
    }
    // The error output and the current stage are static, so they outlive the fixture; without this
    // a test that read a second stage could pass its state on to tests of other fixtures.
    void TearDown() override {
        Cpp_DataErrorOutput::ResetForTests();
        Cpp_Kliven4DataSet::SetCurrentStage(1);
    }
    // Reads a document into a new data set and writes it back as a document.
    std::string ReadAndWrite(const std::string& text, std::string& listingText,
                             Cpp_Kliven4DataSet& ds) {
        ds.ResetForNewData();
        std::FILE* in = FileWith(text);
        std::FILE* listing = std::tmpfile();
        bool endFlag = false;
        // EXPECT rather than ASSERT, because a fatal gtest assertion can only stand in a function
        // returning void. After a failure here the rest still runs and both files are still
        // closed.
        EXPECT_TRUE(ds.ReadInputData(nullptr, in, listing, endFlag));
        // Triangles come from this step and not from reading alone, so callers get a data set
        // whose vertices and triangles can be examined or edited.
        EXPECT_TRUE(ds.PrepareInterpolationData(listing));
        // The listing is taken before fclose, since a file from tmpfile is deleted when it is
        // closed.
        listingText = Contents(listing);
        std::fclose(in);
        std::fclose(listing);
        Cpp_Kliven4DataSet::SetGraphicsOutputFlag(false);
        std::FILE* out = std::tmpfile();
        EXPECT_TRUE(WriteInputFile(ds, true, false, out));
        std::string written = Contents(out);
        std::fclose(out);
        return written;
    }
    testsupport::FakeServices fakes;
};

TEST_F(DocumentRoundTrip, PorePressureBlocksOfBothStages) {
    const std::string document =
        "EXTernal file data follow -\n"
        "0 = do NOT import pressures from file\n"
        "0 = do NOT import r-sub-u values from file\n"
        "0 = do NOT import strength values from file\n"
        "0 = do NOT import pressures from file\n"
        "0 = do NOT import r-sub-u values from file\n"
        "0 = do NOT import strength values from file\n"
        "ENGlish units\n"
        "MATerial property data follow -\n"
        "     1 Clay\n          120\n          Conventional\n          100 32\n"
        "          Piezometric Line NegativeOK\n          1 -200\n"
        "     2 Sand\n          118\n          Conventional\n          0 35\n"
        "          Interpolate Pressures\n"
        "\n"
        "PIEzometric line data follow -\n"
        "1 62.4 Phreatic surface\n0 50 100 40 200 40\n\n\n"
        "INTerpolation data follow -\n"
        "P\n0 0 1000 2 100 0 1200 2 0 50 400 2\n\n"
        "R\n0 0 0.1\n100 0 0.2\n50 80 0.3\n\n"
        "S\n0 0 500\n100 0 600\n0 90 700\n\n\n"
        "SECond stage input data\n"
        "MATerial property data follow -\n"
        "     1 Clay\n          120\n          Conventional\n          100 32\n"
        "          Constant RSubU\n          0.2\n"
        "\n"
        "PIEzometric line data follow -\n"
        "2\n0 45 200 45\n\n\n"
        "INTerpolation data follow -\n"
        "C\n0 0 0.25\n10 0 0.3\n0 10 0.35\n\n"
        "U\n0 0 120\n10 0 125\n0 10 130\n\n\n"
        "NO compute\n";
    // The input is free-form while the writer uses fixed columns and decimals, for example -200
    // becomes -200.0 and 0.2 becomes 0.200. The first writing therefore can't be compared with the
    // input, only with a second writing.
    Cpp_Kliven4DataSet first(1);
    std::string listing;
    const std::string written = ReadAndWrite(document, listing, first);
    EXPECT_TRUE(Has(listing, "TABLE NO. 6"));
    EXPECT_TRUE(Has(listing, "TABLE NO. 7"));
    EXPECT_TRUE(Has(listing, "TABLE NO. 8"));
    EXPECT_TRUE(Has(listing, "TABLE NO. 9"));
    EXPECT_TRUE(
        Has(written, "          Piezometric Line NegativeOK\n               1        -200.0\n"));
    EXPECT_TRUE(Has(written, "          Interpolate Pressures\n"));
    EXPECT_TRUE(Has(written, "          Constant RSubU\n                    0.200\n"));
    EXPECT_TRUE(
        Has(written, "PIEzometric line data follow -\n     1     62.40 Phreatic surface\n"));
    EXPECT_TRUE(Has(written, "     2     62.40\n"));
    // The first three kinds come from the P, R and S blocks of stage 1, the last two from the C
    // and U blocks of stage 2, so both stages must have been written.
    for (const char* kind :
         {"     Pressure values\n", "     R-sub-u values-\n", "     Strength values\n",
          "     C/P values\n", "     Unit weight values\n"})
        EXPECT_TRUE(Has(written, kind)) << kind;
    // The P line holds three points of four numbers each: x, y, value and material. All three name
    // material 2, so they end up in one data set of kind 1.
    EXPECT_EQ(first.InterpolationData(1)->FindDataSet(1, 2)->CountPoints(), 3);
    EXPECT_EQ(first.InterpolationData(2)->CountPoints(6), 3);
    EXPECT_FALSE(first.InterpolationData(1)->FindDataSet(1, 2)->GetTriangleList().IsEmpty());

    Cpp_Kliven4DataSet second(2);
    EXPECT_EQ(ReadAndWrite(written, listing, second), written);
}

// A recovery written at an ending (in any thread, while the main thread may be drawing the
// points) writes the interpolation points as a save does, byte for byte, and changes nothing of
// them: a point list that follows its vertices after an edit of a single point is written from
// the vertices and still follows them after the write; the places of the vertices are not made.
TEST_F(DocumentRoundTrip, ARecoveryWritesThePointsAsASaveAndLeavesThemAsHeld) {
    const std::string document = "ENGlish units\n"
                                 "INTerpolation data follow -\n"
                                 "P\n"
                                 "0 0 1000.25 2\n100 0 1200 2\n0 50 400 2\n100 50 800.5 2\n"
                                 "50 25.125 650 2\n30 80 300 2\n\n"
                                 "R\n0 0 0.1\n100 0 0.2\n50 80 0.3\n\n\n"
                                 "NO compute\n";
    const auto yes = [] { return true; };
    // A failed ASSERT in a lambda leaves only the lambda, not the test; the checks after the edit
    // would still run.
    const auto move = [&](Cpp_InterpolationDataSet& set) {
        Cpp_VERTEX* v = set.GetVertexList().First()->Next();
        ASSERT_TRUE(set.MoveVertex(v, v->X() + 0.37, v->Y() - 0.21, yes));
    };
    struct Case {
        const char* name;
        std::function<void(Cpp_InterpolationDataSet&)> edit;
        // What PointListFollowsVertices must return after the edit, and again after the recovery
        // is written.
        bool follows;
    };
    const Case cases[] = {
        {"as read", [](Cpp_InterpolationDataSet&) {}, false},
        {"a point added to the list",
         [](Cpp_InterpolationDataSet& set) { ASSERT_TRUE(set.AddPoint(70.3, 10.7, 555.5)); },
         false},
        {"a point moved", move, true},
        {"a point deleted",
         [](Cpp_InterpolationDataSet& set) {
             Cpp_VERTEX* v = set.GetVertexList().First()->Next()->Next();
             set.DeleteVertex(v);
         },
         true},
        {"a value set",
         [](Cpp_InterpolationDataSet& set) {
             // The value is set on the vertex itself, past the data set, so the set has to be told
             // separately that its point list now follows the vertices.
             set.GetVertexList().Last()->SetFirstValue(77.7);
             set.PointsFollowVertices();
         },
         true},
        {"a point moved, then one added",
         [&](Cpp_InterpolationDataSet& set) {
             // The order matters: the move makes the list follow the vertices and the added point
             // must not undo that, whereas a point added alone leaves the flag false.
             move(set);
             ASSERT_TRUE(set.AddPoint(70.3, 10.7, 555.5));
         },
         true},
    };
    // Both modes go through the same call and differ only in writtenFor, so a difference in text
    // can come only from that field.
    const auto written = [](Cpp_Kliven4DataSet& ds, e_WrittenFor writtenFor) {
        s_BlockWrite write;
        write.writtenFor = writtenFor;
        std::FILE* out = std::tmpfile();
        EXPECT_TRUE(WriteInputFile(ds, write, false, out));
        std::string text = Contents(out);
        std::fclose(out);
        return text;
    };
    std::set<std::string> recoveries;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new data set for each case keeps the edits from adding up.
        Cpp_Kliven4DataSet ds(1);
        std::string listing;
        ReadAndWrite(document, listing, ds);
        Cpp_InterpolationDataSet* set = ds.InterpolationData(1)->FindDataSet(1, 2);
        ASSERT_NE(set, nullptr);
        c.edit(*set);
        ASSERT_EQ(set->PointListFollowsVertices(), c.follows);
        // Counted after the edit, so that places made by the edit itself are not charged to the
        // recovery.
        const std::uint64_t placesMade = Cpp_InterpolationDataSet::PlacesMadeCount();
        const std::string recovery = written(ds, e_WrittenFor::Recovery);
        EXPECT_EQ(set->PointListFollowsVertices(), c.follows) << "the point list was made again";
        EXPECT_EQ(Cpp_InterpolationDataSet::PlacesMadeCount(), placesMade);
        EXPECT_TRUE(Has(recovery, "     Pressure values\n")) << recovery;
        EXPECT_TRUE(Has(recovery, "     R-sub-u values-\n")) << recovery;
        // The document is written last, after the flag and the count were checked, so those checks
        // judge the recovery alone.
        EXPECT_EQ(recovery, written(ds, e_WrittenFor::Document));
        // Each edit shows in the text.
        EXPECT_TRUE(recoveries.insert(recovery).second) << recovery;
    }
}

}  // namespace

namespace {

// Regression: numbers beyond the range of int were converted unchecked, and 3000000000 came back
// as -2147483648. They are held to the range with their sign, consistently wherever the same
// number is read, so the document still refers to the same line.
TEST_F(DocumentRoundTrip, WholeNumbersBeyondIntRangeKeepTheirSign) {
    const std::string document =
        "ENGlish units\n"
        "MATerial property data follow -\n"
        "     1 Clay\n          120\n          Conventional\n          100 32\n"
        "          Piezometric Line NegativeOK\n          3000000000 -200\n"
        "\n"
        "PIEzometric line data follow -\n"
        "-3000000000 62.4\n0 50 100 40 200 40\n\n\n"
        "INTerpolation data follow -\n"
        "P\n0 0 1000 3000000000 100 0 1200 3000000000 0 50 400 3000000000\n\n\n"
        "NO compute\n";
    Cpp_Kliven4DataSet first(1);
    std::string listing;
    const std::string written = ReadAndWrite(document, listing, first);
    // The int range ends at 2147483647 on the positive side, so -2147483648 has no positive
    // counterpart and could not become a line number like the one expected below.
    EXPECT_FALSE(Has(written, "-2147483648")) << written;
    EXPECT_TRUE(Has(written, "               2147483647        -200.0\n")) << written;
    // The line is entered as -3000000000 but is expected under the positive number 2147483647, the
    // same one the material's 3000000000 is held to. That is how the reference still finds its
    // line.
    EXPECT_TRUE(Has(written, "PIEzometric line data follow -\n     2147483647     62.40\n"))
        << written;
    EXPECT_NE(first.PiezometricLines(1)->FindLine(2147483647), nullptr);
    EXPECT_TRUE(Has(written, "        1000.0 2147483647\n")) << written;
    // Each of the three points names material 3000000000; since each is held to the same number,
    // they share one data set.
    EXPECT_EQ(first.InterpolationData(1)->FindDataSet(1, 2147483647)->CountPoints(), 3);
    Cpp_Kliven4DataSet second(2);
    EXPECT_EQ(ReadAndWrite(written, listing, second), written);
}

TEST_F(DocumentRoundTrip, PointStressesTakeThePressureFromLinesAndInterpolation) {
    RegisterPorePressureQueries();
    Cpp_Kliven4DataSet ds(1);
    Cpp_PiezometricLine* line = ds.PiezometricLines(1)->CreateLine(2, 62.4, "");
    line->AddPoint(0, 10);
    line->AddPoint(100, 10);
    Cpp_InterpolationData* data = ds.InterpolationData(1);
    Cpp_InterpolationDataSet* set = nullptr;
    // These values lie on the plane u = 100 + 10x + 20y, which gives the expected interpolated
    // pressure: 150 at (5, 0).
    for (auto [x, y, u] : {std::tuple{0.0, 0.0, 100.0}, {10.0, 0.0, 200.0}, {0.0, 10.0, 300.0}})
        data->AddPointToDataSet(1, 4, x, y, u, 0, 0, set);
    ASSERT_TRUE(ds.PrepareInterpolationData(nullptr));
    auto& materials = ds.MaterialData().GetMaterialList();
    materials.Create(3)->GetPorePressureRecord(1).SetOption(5);
    materials.FindMaterial(3)->GetPorePressureRecord(1).SetPiezometricLineNumber(2);
    materials.Create(4)->GetPorePressureRecord(1).SetOption(6);
    struct Case {
        int material;
        double x, y;
        bool ok;
        double pressure;
    };
    for (const Case& c : {Case{3, 50, 0, true, 624.0}, Case{3, 150, 0, false, 0.0},
                          Case{4, 5, 0, true, 150.0}, Case{4, 50, 50, false, 0.0}}) {
        int lineNumber = 0, material = c.material;
        double u = -1;
        std::string text;
        EXPECT_EQ(PoreWaterPressureAtPoint(ds, c.x, c.y, lineNumber, material, 1, u, text), c.ok);
        // On failure only the return value is checked, and the pressure listed for the case is not
        // compared.
        if (c.ok) {
            EXPECT_NEAR(u, c.pressure, 1e-9);
        }
    }
}

}  // namespace
