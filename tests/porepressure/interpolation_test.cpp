// Interpolation data: the model (duplicates, triangulation, value at a point, head mode), the
// INT and EXT blocks both ways, and the seepage and generic point files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/data_error_output.h"
#include "core/exact_numbers.h"
#include "core/file_io.h"
#include "core/format_text.h"
#include "core/kliven4_messages.h"
#include "core/output_settings.h"
#include "core/text_exception.h"
#include "core/text_formats.h"
#include "porepressure/delaunay.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/triangulation_repair.h"
#include "support/fake_services.h"
#include "support/interposed_file_calls.h"
#include "support/test_support.h"

namespace {

using testsupport::Contents;
using testsupport::FileWith;
using testsupport::Has;

std::string Fixture(const std::string& name) {
    return (testsupport::FixturesDir() / "porepressure" / name).string();
}

class InterpolationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTriangulationGlobals();
        Cpp_DataErrorOutput::ResetForTests();
        Cpp_KLIVEN4Messages::Clear();
        Cpp_KLIVEN4Messages::SetStatus(1);
        SetRunTimeText("Thu Jan  1 00:00:00 2026");
        listing = std::tmpfile();
        data.SetStage(1);
    }
    void TearDown() override {
        Cpp_DataErrorOutput::ResetForTests();
        ResetTriangulationGlobals();
        std::fclose(listing);
    }
    void FreshListing() {
        std::fclose(listing);
        listing = std::tmpfile();
    }
    // One INT block (after its command line) into data.
    bool Read(const std::string& text, Cpp_InterpolationData& into) {
        std::FILE* in = FileWith(text);
        const bool ok = into.ReadInput(in, listing, true);
        std::fclose(in);
        return ok;
    }
    bool Read(const std::string& text) { return Read(text, data); }
    std::string Write(bool document, Cpp_InterpolationData& from) {
        std::FILE* out = std::tmpfile();
        EXPECT_TRUE(document ? from.WriteKLIVEN4InputDataFile(out)
                             : from.WriteKLIVEN4InputDataFileWithFileNames(out));
        std::string s = Contents(out);
        std::fclose(out);
        return s;
    }
    bool Prepare(Cpp_InterpolationData& d) {
        return d.ReportDuplicatePoints(listing) && d.RebuildAllBackLinks() &&
               d.TriangulateAll(listing) && d.ComputeAllBoundaries();
    }
    // Two stage-one sets of the same `count` points at the coordinates drawn, value 1000 - y,
    // prepared: one to be edited point by point (a in quick), one to be made again whole (b in
    // whole).
    template <class Coordinate>
    bool Twins(int count, Coordinate&& coordinate, Cpp_InterpolationData& quick,
               Cpp_InterpolationData& whole, Cpp_InterpolationDataSet*& a,
               Cpp_InterpolationDataSet*& b) {
        quick.SetStage(1);
        whole.SetStage(1);
        for (int i = 0; i < count; ++i) {
            const double x = coordinate(), y = coordinate();
            quick.AddPointToDataSet(1, 0, x, y, 1000.0 - y, 0, 0, a);
            whole.AddPointToDataSet(1, 0, x, y, 1000.0 - y, 0, 0, b);
        }
        return Prepare(quick) && Prepare(whole);
    }
    // The k-th vertex of a set's list.
    static Cpp_VERTEX* VertexAt(Cpp_InterpolationDataSet* set, std::size_t k) {
        Cpp_VERTEX* v = set->GetVertexList().First();
        while (k-- > 0) v = v->Next();
        return v;
    }
    testsupport::FakeServices fakes;
    std::FILE* listing = nullptr;
    Cpp_InterpolationData data;
};

TEST_F(InterpolationTest, BlockLinesGivePointsOrTheirMessages) {
    struct Case {
        std::string block;
        bool ok;
        int points;        // points read, whatever the result
        int material;      // material of the last data set
        std::string text;  // expected in the listing
    };
    const std::vector<Case> cases = {
        {"P\n10 20 5\n\n\n", true, 1, 0, "Number of new interpolation points read: 1"},
        {"pressure values\n10 20 5 3 11 20 6 3\n\n\n", true, 2, 3, " Pore Pressure  "},
        {"P\n10 20 5 3 1\n", false, 1, 3,
         "5 values were entered - Must either be even multiples of 4 values."},
        {"P\n10 20 5\n\n", false, 1, 0, "designating type of interpolation data for stage 1."},
        {"P\n10 20 5\n\nFILE other.dat\n", false, 1, 0,
         "indicated the name of an external file to be read"},
        {"P\n10 20 5\n\nSEEPW other.txt\n", false, 1, 0,
         "created by GMS/SEEP2D, the intent must be declared"},
        {"Q values\n", false, 0, 0, "The leading character was: Q"},
        {"P\n10 20 5\nthe end\n", false, 1, 0,
         "A blank line of data is required to end the current type"},
        {"P\n10 20 5\n", false, 1, 0, "Bad line of data for interpolation points for Stage 1"},
        {"P\n10 20 5 0 -1e308 0 6 0\n\n\n", false, 1, 0,
         "Bad line of data for interpolation points for Stage 1"},
    };
    for (const Case& c : cases) {
        Cpp_InterpolationData d;
        d.SetStage(1);
        FreshListing();
        EXPECT_EQ(Read(c.block, d), c.ok) << c.block;
        EXPECT_EQ(d.CountPoints(1), c.points) << c.block;
        if (!d.DataSets().empty()) {
            EXPECT_EQ(d.DataSets().back()->Material(), c.material);
        }
        const std::string echo = Contents(listing);
        EXPECT_TRUE(Has(echo, c.text)) << c.block << "\n" << echo;
        if (!c.ok) {
            EXPECT_TRUE(Has(echo, "ERROR IN INTERPOLATION POINT INPUT DATA"));
        }
    }
}

TEST_F(InterpolationTest, SourcesCannotBeMixed) {
    ASSERT_TRUE(Read("P\n0 0 1\n\n\n"));
    EXPECT_FALSE(Read("SEEP2D " + Fixture("mesh.upp") + "\n"));
    EXPECT_TRUE(Has(Contents(listing),
                    "Cannot enter pore water pressure interpolation data from multiple sources."));
    Cpp_InterpolationData fromFile;
    fromFile.SetStage(1);
    ASSERT_TRUE(Read("FILE " + Fixture("points.dat") + "\n", fromFile));
    EXPECT_FALSE(Read("P\n0 0 1\n\n\n", fromFile));
}

TEST_F(InterpolationTest, DuplicatesAreDeletedOrReportedInComparisonOrder) {
    Cpp_InterpolationDataSet* set = nullptr;
    for (auto [x, y, v] : {std::tuple{0.0, 0.0, 5.0},
                           {1.0, 0.0, 2.0},
                           {0.0, 0.0, 5.0},
                           {1.0, 0.0, 3.0},
                           {0.0, 1.0, 1.0},
                           {1.0 + 1e-12, 1.0, 1.0}})
        data.AddPointToDataSet(1, 0, x, y, v, 0, 0, set);
    EXPECT_FALSE(set->DeleteDuplicatePoints(1, listing, true));
    EXPECT_EQ(set->CountPoints(), 5);
    EXPECT_TRUE(set->PointsDeleted());
    const std::string echo = Contents(listing);
    const auto deleted = echo.find("KLIVEN WARNING NUMBER 4850");
    const auto kept = echo.find("4860");
    ASSERT_NE(deleted, std::string::npos) << echo;
    ASSERT_NE(kept, std::string::npos);
    EXPECT_LT(deleted, kept);
    EXPECT_TRUE(Has(echo, "Second point was deleted."));
    EXPECT_TRUE(Has(echo, "Duplicate point could not be deleted."));
    EXPECT_TRUE(Has(echo, "First point  - No.: 2, X: 1.000000, Y: 0.000000, Pressure: 2.000000"));
    set->RebuildVertices();
    EXPECT_FALSE(set->Triangulate(1, listing));
    EXPECT_TRUE(set->GetTriangleList().IsEmpty());
}

// Every point of a block just read is new, the first one too, and the listing counts them so.
TEST_F(InterpolationTest, EveryPointOfABlockIsMarkedNewAndCounted) {
    for (int n : {1, 3, 5000}) {
        SCOPED_TRACE(n);
        FreshListing();
        Cpp_InterpolationData fresh;
        fresh.SetStage(1);
        std::string block = "Pressure values\n";
        for (int i = 0; i < n; ++i)
            block += std::to_string(i % 100) + " " + std::to_string(i / 100) + " 2.5\n";
        ASSERT_TRUE(Read(block + "\n\n", fresh));
        ASSERT_EQ(fresh.DataSets().size(), 1u);
        long marked = 0;
        for (const auto& p : fresh.DataSets()[0]->Points()) marked += p.IsNew() ? 1 : 0;
        EXPECT_EQ(marked, n);
        EXPECT_TRUE(Has(Contents(listing),
                        "\nNumber of new interpolation points read: " + std::to_string(n) +
                            "\nNumber of old interpolation points retained: 0\n"));
    }
}

// Many points on a small lattice, so that groups of two, three and more equal points meet (0.0
// and -0.0 among them): the points kept, the consistency and the order of the messages are those
// of comparing every point with every later one.
TEST_F(InterpolationTest, DuplicateCheckOfManyPointsIsThatOfComparingEveryPair) {
    for (bool deleteEqual : {true, false}) {
        SCOPED_TRACE(deleteEqual ? "equal ones deleted" : "equal ones reported");
        FreshListing();
        Cpp_InterpolationData many;
        many.SetStage(1);
        Cpp_InterpolationDataSet* set = nullptr;
        struct s_Point {
            double x, y, v;
        };
        std::vector<s_Point> points;
        unsigned seed = 12345;
        auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
        for (int i = 0; i < 3000; ++i) {
            double x = static_cast<double>(next() % 40) - 20.0;
            if (x == 0.0 && next() % 2 == 0) x = -0.0;
            const double y = static_cast<double>(next() % 60) * 0.5;
            points.push_back({x, y, static_cast<double>(next() % 2)});
            many.AddPointToDataSet(1, 0, x, y, points.back().v, 0, 0, set);
        }
        std::vector<char> gone(points.size(), 0);
        std::vector<std::string> expected;
        bool consistent = true;
        for (std::size_t a = 0; a < points.size(); ++a) {
            if (gone[a]) continue;
            for (std::size_t b = a + 1; b < points.size(); ++b) {
                if (gone[b] || points[a].x != points[b].x || points[a].y != points[b].y) continue;
                const bool deleted = deleteEqual && points[a].v == points[b].v;
                if (deleted)
                    gone[b] = 1;
                else
                    consistent = false;
                expected.push_back(FormatText("%zu-%zu-%d", a + 1, b + 1, deleted ? 1 : 0));
            }
        }
        EXPECT_EQ(set->DeleteDuplicatePoints(1, listing, deleteEqual), consistent);
        // The messages name the pairs by their point numbers (1, 2, ... in list order).
        const std::string echo = Contents(listing);
        std::vector<std::string> reported;
        for (std::size_t at = echo.find("First point  - No.: "); at != std::string::npos;
             at = echo.find("First point  - No.: ", at + 1)) {
            const std::size_t first = std::stoul(echo.substr(at + 20));
            const std::size_t second_at = echo.find("No.: ", echo.find('\n', at));
            const std::size_t second = std::stoul(echo.substr(second_at + 5));
            const std::size_t end = echo.find("KLIVEN", at);
            const std::string tail = echo.substr(at, end == std::string::npos ? end : end - at);
            reported.push_back(FormatText("%zu-%zu-%d", first, second,
                                          Has(tail, "Second point was deleted.") ? 1 : 0));
        }
        EXPECT_EQ(reported, expected);
        std::vector<std::tuple<double, double, double>> kept, expectedKept;
        for (const auto& p : set->Points()) kept.emplace_back(p.X(), p.Y(), p.Value());
        for (std::size_t i = 0; i < points.size(); ++i)
            if (!gone[i]) expectedKept.emplace_back(points[i].x, points[i].y, points[i].v);
        EXPECT_EQ(kept, expectedKept);
    }
}

TEST_F(InterpolationTest, FindDataSetFallsBackToTheFirstOfTheKind) {
    Cpp_InterpolationDataSet* set = nullptr;
    data.AddPointToDataSet(1, 3, 0, 0, 1, 0, 0, set);
    data.AddPointToDataSet(2, 7, 0, 0, 1, 0, 0, set);
    EXPECT_EQ(data.FindDataSet(1, 7)->Material(), 3);
    EXPECT_EQ(data.FindDataSet(2, 7)->Kind(), 2);
    EXPECT_EQ(data.FindDataSet(3, 0), nullptr);
    EXPECT_THROW(data.SetStage(3), Cpp_InterpolationData::Exc_BadStage);
}

// The pressure of a head and the head of a pressure at one elevation: each gives the other back,
// and a pressure made from a typed head is the number an engineer reckons, not the binary
// remainder of the subtraction.
TEST_F(InterpolationTest, HeadAndPressureGiveEachOtherBack) {
    ASSERT_EQ(Cpp_InterpolationData::UnitWeightOfWater(), 62.4);
    const struct {
        double head, y, pressure;
    } cases[] = {{31.4, 20, 711.36}, {30.4006410256410, 22, 524.2}, {10, 10, 0}, {5, 12.5, -468}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        EXPECT_EQ(Cpp_InterpolationData::PressureFromHead(c.head, c.y), c.pressure);
        const double head = Cpp_InterpolationData::HeadFromPressure(c.pressure, c.y);
        EXPECT_NEAR(head, c.head, 1e-12);
        EXPECT_EQ(Cpp_InterpolationData::PressureFromHead(head, c.y), c.pressure);
    }
}

TEST_F(InterpolationTest, ValueAtVerticesInsideOutsideAndAsHead) {
    ASSERT_TRUE(Read("P\n0 0 100\n10 0 200\n0 10 300\n10 10 400\n\n\n"));
    ASSERT_TRUE(Prepare(data));
    Cpp_InterpolationDataSet* set = data.FindDataSet(1, 0);
    Cpp_Triangle* start = nullptr;
    double v = -1;
    ASSERT_TRUE(set->ValueAt(10, 0, v, start, false));
    EXPECT_NEAR(v, 200.0, 1e-9);
    ASSERT_TRUE(set->ValueAt(5, 5, v, start, false));
    EXPECT_NEAR(v, 250.0, 1e-9);
    EXPECT_FALSE(set->ValueAt(20, 5, v, start, false));
    EXPECT_EQ(v, 0.0);
    const double gw = Cpp_InterpolationData::UnitWeightOfWater();
    ASSERT_TRUE(set->ValueAt(0, 10, v, start, true));
    EXPECT_NEAR(v, 10 + 300 / gw, 1e-9);
    set->SetOptionFlag(true);
    set->SetOptionFlag(false);
    set->RebuildPoints();
    for (const auto& p : set->Points())
        if (p.X() == 10 && p.Y() == 10) {
            EXPECT_NEAR(p.Value(), 400.0, 1e-9);
        }
}

TEST_F(InterpolationTest, EnteredPointsRoundTripThroughBothForms) {
    ASSERT_TRUE(Read("P\n0 0 100 2 10 0 110 2\n\nU\n0 0 18.5\n\nC\n1 2 0.25\n\n\n"));
    const std::string document = Write(true, data);
    EXPECT_EQ(document.substr(0, 48), "INTerpolation data follow -\n     Pressure values");
    EXPECT_TRUE(Has(document, "     C/P values\n"));
    EXPECT_TRUE(Has(document, "     Unit weight values\n"));
    EXPECT_EQ(document.substr(document.size() - 2), "\n\n");
    Cpp_InterpolationData back;
    back.SetStage(1);
    ASSERT_TRUE(Read(document.substr(document.find('\n') + 1), back));
    EXPECT_EQ(Write(true, back), document);
    EXPECT_EQ(Write(false, back), document);
    EXPECT_EQ(back.FindDataSet(1, 2)->CountPoints(), 2);
}

// Long point lists are written line by line; the text is that of every number formatted on its
// own (SeparatedField of ExactNumber), in the document (exact where the decimals do not give the
// value back) and in the computation input, and reads back as the points held.
TEST_F(InterpolationTest, ALongPointListIsWrittenAsEachNumberFormatted) {
    std::mt19937_64 gen(11);
    std::uniform_real_distribution<double> coordinate(-2000.0, 600000.0);
    std::uniform_real_distribution<double> value(-100.0, 30000.0);
    const struct { int kind, material; } sets[] = {{1, 0}, {1, 3}, {2, 0}, {3, 7}};
    Cpp_InterpolationDataSet* receiving = nullptr;
    std::vector<std::tuple<int, int, double, double, double>> points;
    for (int i = 0; i < 40000; ++i) {
        const auto& s = sets[i % 4];
        double x = coordinate(gen), y = coordinate(gen) / 1000.0, v = value(gen);
        if (i % 3 == 0) x = std::round(x * 1e6) / 1e6;              // as read from 6 decimals
        if (i % 5 == 0) y = std::round(y * 100.0) / 100.0 + 0.005;  // a half at 2 decimals
        if (i % 7 == 0) v = -0.0;
        if (i % 11 == 0) x = 1e-9 * i;  // too small for the decimals
        ASSERT_NE(data.AddPointToDataSet(s.kind, s.material, x, y, v, 0.0, 0.0, receiving),
                  nullptr);
        points.emplace_back(s.kind, s.material, x, y, v);
    }
    for (bool document : {true, false}) {
        std::optional<Cpp_DocumentNumbers> numbers;
        if (document) numbers.emplace();
        std::string expected = "INTerpolation data follow -\n";
        const int decimals = CurrentOutputSettings().coordinateDecimals;
        const std::string coordinates = FormatText("%%15.%df", decimals);
        for (int kind : {1, 2, 3}) {
            expected += std::string("     ") + InterpolationKindText(kind).header + "\n";
            const std::string values = FormatText("%%15.%df", InterpolationKindDecimals(kind));
            for (const auto& s : sets)
                for (const auto& [k, material, x, y, v] : points)
                    if (k == kind && material == s.material && s.kind == kind)
                        expected += "     " + SeparatedField(ExactNumber(coordinates, x)) +
                                    SeparatedField(ExactNumber(coordinates, y)) +
                                    SeparatedField(ExactNumber(values, v)) +
                                    SeparatedField(FormatText("%10d", material)) + "\n";
            expected += "\n";
        }
        expected += "\n";
        const std::string written = Write(document, data);
        ASSERT_EQ(written.size(), expected.size()) << "document " << document;
        EXPECT_TRUE(written == expected) << "document " << document;
        if (!document) continue;
        Cpp_InterpolationData back;
        back.SetStage(1);
        ASSERT_TRUE(Read(written.substr(written.find('\n') + 1), back));
        EXPECT_EQ(Write(true, back), written);
    }
}

// The computation input keeps the decimals, but for points that they would merge with another
// point held elsewhere: every point of such a group is written exactly (a copy of one of them
// too), and they read back apart; among thousands of points that read back (one pass proves that
// none merge) and beside a point that does not read back but merges with none. With 6 decimals.
TEST_F(InterpolationTest, PointsTheDecimalsWouldMergeAreWrittenExactlyAmongMany) {
    ASSERT_EQ(CurrentOutputSettings().coordinateDecimals, 6);
    const struct {
        double x, y;
        const char* line;  // "" for a point of the grid
    } odd[] = {
        {10.0000001, 20.0, "          10.0000001      20.000000"},
        {10.0000001, 20.0, "          10.0000001      20.000000"},
        {10.0000004, 20.0, "          10.0000004      20.000000"},
        {50.0, -7.0000004, "           50.000000     -7.0000004"},
        {50.0, -7.0, "           50.000000      -7.000000"},
        {50.1234567, 7.0, "           50.123457       7.000000"},
    };
    for (bool withOdd : {false, true}) {
        SCOPED_TRACE(withOdd);
        Cpp_InterpolationData d;
        d.SetStage(1);
        Cpp_InterpolationDataSet* set = nullptr;
        for (int i = 0; i < 3000; ++i)
            d.AddPointToDataSet(1, 0, 100.0 + (i % 60) * 0.25, 100.0 + (i / 60) * 0.5, 1.0, 0, 0,
                                set);
        if (withOdd)
            for (const auto& p : odd) d.AddPointToDataSet(1, 0, p.x, p.y, 1.0, 0, 0, set);
        const std::string written = Write(false, d);
        EXPECT_TRUE(Has(written, "          100.250000     100.500000"));
        EXPECT_FALSE(Has(written, "      10.000000      20.000000")) << written;
        for (const auto& p : odd) EXPECT_EQ(Has(written, p.line), withOdd) << p.line;
        if (!withOdd) continue;
        // Read back: the points kept apart, the copy a copy again.
        Cpp_InterpolationData back;
        back.SetStage(1);
        ASSERT_TRUE(Read(written.substr(written.find('\n') + 1), back));
        std::set<std::pair<double, double>> places;
        for (const auto& p : back.DataSets().front()->Points()) places.emplace(p.X(), p.Y());
        EXPECT_EQ(places.size(), 3000u + std::size(odd) - 1);
        EXPECT_EQ(places.count({10.0000001, 20.0}), 1u);
        EXPECT_EQ(places.count({10.0000004, 20.0}), 1u);
        EXPECT_EQ(places.count({50.0, -7.0000004}), 1u);
    }
}

// Regression: a point file that begins with a UTF-8 byte-order mark (as some editors save text)
// was refused at its first line. The mark is skipped: each kind of point file gives with it the
// points it gives without.
TEST_F(InterpolationTest, APointFileWithAByteOrderMarkReadsAsWithout) {
    const auto points = [](const Cpp_InterpolationData& d) {
        std::string text;
        for (const auto& set : d.DataSets()) {
            text += FormatText("kind %d material %d:", set->Kind(), set->Material());
            for (const auto& p : set->Points())
                text += FormatText(" (%.17g, %.17g, %.17g)", p.X(), p.Y(), p.Value());
            text += "\n";
        }
        return text;
    };
    testsupport::TempDir dir;
    for (const auto& [word, name] : {std::pair<std::string, std::string>{"FILE", "points.dat"},
                                     {"SEEP2D", "mesh.upp"},
                                     {"SEEPW", "seepw_export.txt"}}) {
        SCOPED_TRACE(name);
        Cpp_InterpolationData plain, marked;
        plain.SetStage(1);
        marked.SetStage(1);
        ASSERT_TRUE(Read(word + " " + Fixture(name) + "\n", plain));
        const std::filesystem::path copy = dir.Path() / name;
        testsupport::WriteFile(copy, "\xEF\xBB\xBF" + testsupport::ReadFile(Fixture(name)));
        EXPECT_TRUE(Read(word + " " + copy.string() + "\n", marked));
        EXPECT_NE(points(plain), "");
        EXPECT_EQ(points(marked), points(plain));
    }
}

TEST_F(InterpolationTest, KindsReadFromAFileKeepTheFileName) {
    const std::string name = Fixture("points.dat");
    ASSERT_TRUE(Read("FILE " + name + "\n"));
    EXPECT_EQ(data.CountPoints(1), 3);
    EXPECT_EQ(data.CountPoints(3), 3);
    EXPECT_TRUE(data.PressureFromFile());
    EXPECT_EQ(data.Source(Cpp_InterpolationData::kPressure).fileName, name);
    // Both kinds come from one file: one FILE block, and no points.
    EXPECT_EQ(Write(false, data), "INTerpolation data follow -\nFILE " + name + "\n");
    // The document keeps them through the external-file records, to be read again.
    EXPECT_EQ(Write(true, data), "");
    std::FILE* ext = std::tmpfile();
    ASSERT_TRUE(data.WriteExternalFileParameters(ext));
    const std::string records = Contents(ext);
    std::fclose(ext);
    EXPECT_EQ(records, "1 = import pressures from generic file\n" + name +
                           "\n1 = import pressures to preprocessor\n"
                           "0 = do NOT import r-sub-u values from file\n"
                           "1 = import strength values from file\n" +
                           name + "\n1 = import strength values to preprocessor\n");

    Cpp_InterpolationData reopened;
    reopened.SetStage(1);
    std::FILE* in = FileWith(records);
    ASSERT_TRUE(reopened.CheckExternalFileSources(in));
    std::fclose(in);
    EXPECT_EQ(Write(true, reopened), "");
    fakes.messageBoxes.answers.push_back(platform::BoxResult::Yes);
    ASSERT_TRUE(reopened.ImportExternalFiles(listing));
    // One question: the strength values come with the pressures from the same file.
    EXPECT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(reopened.CountPoints(1), 3);
    EXPECT_EQ(reopened.CountPoints(3), 3);
}

// Regression: a point file whose read the system refused while the computation input was written
// was taken for a file that ends there: the input was planned on the kinds read so far, and named
// the file that could not be read in place of the points the program holds. The kinds of a file
// that cannot be read are not known: the stage is written as the points it holds, in one block,
// as where the files would give a kind twice.
TEST_F(InterpolationTest, AFileWhoseReadIsRefusedLeavesTheStageWrittenAsThePointsItHolds) {
    testsupport::TempDir dir;
    const std::filesystem::path file = dir.Path() / "points.dat";
    testsupport::WriteFile(file, testsupport::ReadFile(Fixture("points.dat")));
    ASSERT_TRUE(Read("FILE " + file.string() + "\n"));
    std::string written;
    {
        testsupport::InterposedFileCalls calls;
        calls.RefuseReadsOf(file, EIO);
        written = Write(false, data);
    }
    EXPECT_EQ(written, "INTerpolation data follow -\n"
                       "     Pressure values\n"
                       "            0.000000       0.000000          100.0         0\n"
                       "           10.000000       0.000000          110.0         0\n"
                       "            0.000000      10.000000          120.0         0\n\n"
                       "     Strength values\n"
                       "            0.000000       0.000000          500.0         2\n"
                       "           10.000000       0.000000          600.0         2\n"
                       "            0.000000      10.000000          700.0         2\n\n\n");
}

// Regression: a GMS/SEEP2D or SEEP/W file that the import after an opening read in part, its read
// refused by the system further on, said so (message 1260) and kept the points read before the
// refusal, a generic file those of its kind sections before it. A point file that cannot be read
// whole brings none of its points: the data sets, their points and the files they came from are
// as before the import, and the status line says that no point was read.
TEST_F(InterpolationTest, APointFileRefusedPartWayBringsNoneOfItsPoints) {
    const auto held = [](const Cpp_InterpolationData& d) {
        std::string text;
        for (const auto& set : d.DataSets()) {
            text += FormatText("kind %d material %d from '%s':", set->Kind(), set->Material(),
                               set->PointFile().c_str());
            for (const auto& p : set->Points())
                text += FormatText(" (%g, %g, %g)", p.X(), p.Y(), p.Value());
            text += "\n";
        }
        return text;
    };
    const std::string seep2dStart = "h\nh\n20 0 10 0\n30 0 20 0\n40 0 30 4\n";
    const std::string seepwStart = "h\nh\n1 20 0 10\n2 30 0 20\n";
    const std::string genericStart = "Pressure values\n20 0 10\n30 0 20 0 40 0 30 4\n\n";
    const struct {
        const char* name;
        int source;
        std::string text;
        long refusedFrom;
    } cases[] = {
        {"mesh.upp", 2, seep2dStart + "50 0 40 0\n60 0 50 4\n", long(seep2dStart.size())},
        {"seepw.txt", 3, seepwStart + "3 50 0 40\n", long(seepwStart.size())},
        {"points.dat", 1, genericStart + "Strength values\n20 0 5\n30 0 6\n\n",
         long(genericStart.size())},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dir.Path() / c.name;
        testsupport::WriteFile(file, c.text);
        Cpp_InterpolationData d;
        d.SetStage(1);
        ASSERT_TRUE(Read("P\n0 0 1000\n100 0 1250\n0 50 400\n\nS\n0 0 5\n10 0 6\n0 10 7\n\n\n", d));
        std::FILE* records =
            FileWith(FormatText("%d = import pressures from file\n", c.source) + file.string() +
                     "\n1 = import pressures to preprocessor\n"
                     "0 = do NOT import r-sub-u values from file\n"
                     "0 = do NOT import strength values from file\n");
        ASSERT_TRUE(d.CheckExternalFileSources(records));
        std::fclose(records);
        const std::string before = held(d);
        Cpp_DataErrorOutput::ClearFirstMessage();
        Cpp_InterpolationData::BeginPointFileReports();
        fakes.statusLine.text.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        int refused = 0;
        {
            testsupport::InterposedFileCalls calls;
            calls.RefuseReadsOf(file, EIO, c.refusedFrom);
            EXPECT_FALSE(d.ImportExternalFiles(listing));
            refused = calls.RefusedReads();
        }
        EXPECT_GT(refused, 0);
        EXPECT_EQ(held(d), before);
        const std::string notRead =
            "The file " + file.string() + " could not be read (Input/output error).";
        EXPECT_EQ(Cpp_DataErrorOutput::FirstMessage(),
                  (std::vector<std::string>{"KLIVEN ERROR NUMBER 1260", notRead}));
        EXPECT_EQ(fakes.statusLine.text,
                  "Stage 1: 0 interpolation points read from " + file.string() + ".  " + notRead);
    }
}

// Regression: c/p and unit-weight points read from a file named on the block reached neither the
// document nor a file reference the document keeps, and were lost on saving.
TEST_F(InterpolationTest, TheDocumentKeepsKindsReadFromAFileThatNoRecordNames) {
    testsupport::TempDir dir;
    const std::string name = (dir.Path() / "control.dat").string();
    testsupport::WriteFile(name, "Pressure values\n0 0 100\n10 0 110\n0 10 120\n\n"
                                 "C/P values\n0 0 0.25\n10 0 0.3\n0 10 0.35\n\n"
                                 "Unit weight values\n0 0 120\n10 0 125\n0 10 130\n\n\n");
    ASSERT_TRUE(Read("FILE " + name + "\n"));
    EXPECT_EQ(Write(false, data), "INTerpolation data follow -\nFILE " + name + "\n");
    const std::string document = Write(true, data);
    EXPECT_FALSE(Has(document, "Pressure values")) << document;  // the EXT records name its file
    EXPECT_TRUE(Has(document, "     C/P values\n")) << document;
    EXPECT_TRUE(Has(document, "     Unit weight values\n")) << document;
    Cpp_InterpolationData reopened;
    reopened.SetStage(1);
    ASSERT_TRUE(Read(document.substr(document.find('\n') + 1), reopened));
    EXPECT_EQ(reopened.CountPoints(5), 3);
    EXPECT_EQ(reopened.CountPoints(6), 3);
    EXPECT_EQ(Write(true, reopened), document);
}

TEST_F(InterpolationTest, ImportAfterOpeningOffersEveryFlaggedKind) {
    std::FILE* in =
        FileWith("2 = import pressures from SEEP2D file\n" + Fixture("mesh.upp") +
                 "\n1 = import\n0 = do NOT import r-sub-u values from file\n"
                 "1 = import strength values from file\n" +
                 Fixture("points.dat") + "\n1 = import strength values to preprocessor\n");
    ASSERT_TRUE(data.CheckExternalFileSources(in));
    std::fclose(in);
    fakes.messageBoxes.answers = {platform::BoxResult::Yes, platform::BoxResult::Yes};
    ASSERT_TRUE(data.ImportExternalFiles(listing));
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 2u);
    EXPECT_TRUE(Has(fakes.messageBoxes.requests[0].text,
                    "created by GMS/SEEP2D.  The file to be read is named"));
    EXPECT_TRUE(
        Has(fakes.messageBoxes.requests[1].text, "Values for undrained strength interpolation"));
    EXPECT_EQ(data.CountPoints(3), 3);

    Cpp_InterpolationData bad;
    bad.SetStage(1);
    std::FILE* broken = FileWith("1 = import pressures from generic file\nname.dat\nyes\n");
    EXPECT_FALSE(bad.CheckExternalFileSources(broken));
    std::fclose(broken);
    EXPECT_EQ(fakes.messageBoxes.requests.back().text, "Unable to read data from input file.");
}

TEST_F(InterpolationTest, SeepageFiles) {
    ASSERT_TRUE(data.ReadSeep2dFile(Fixture("mesh.upp"), listing, true));
    EXPECT_EQ(data.CountPoints(1), 3);
    ASSERT_NE(data.FindDataSet(1, 3), nullptr);
    EXPECT_EQ(data.FindDataSet(1, 3)->Material(), 3);
    EXPECT_EQ(data.LargestDecimalsSeen(), 3);
    Cpp_InterpolationData noBlank;
    noBlank.SetStage(1);
    ASSERT_TRUE(noBlank.ReadSeep2dFile(Fixture("mesh_no_blank.upp"), listing, false));
    EXPECT_EQ(noBlank.CountPoints(1), 3);

    Cpp_InterpolationData seepw;
    seepw.SetStage(1);
    FreshListing();
    ASSERT_TRUE(seepw.ReadSeepwFile(Fixture("seepw_export.txt"), listing, true));
    ASSERT_EQ(seepw.DataSets().size(), 1u);
    EXPECT_EQ(seepw.DataSets()[0]->Material(), 0);
    EXPECT_EQ(seepw.DataSets()[0]->Points()[1].Number(), 2);
    EXPECT_EQ(seepw.LargestDecimalsSeen(), 8);
    EXPECT_TRUE(Has(Contents(listing), " 101         1"));

    struct Bad {
        bool seepw;
        std::string file;
        std::string text;
    };
    testsupport::TempDir dir;
    const std::vector<Bad> bad = {
        {false, "h\nh\n1 2 3\n",
         "3 values were entered - Each line must contain exactly 4 values."},
        {true, "h\nh\n1 2 3 4\n1 2 3\n",
         "3 values were entered - Each line must contain exactly 4 values."},
    };
    for (const Bad& b : bad) {
        const auto path = dir.Path() / "bad.txt";
        testsupport::WriteFile(path, b.file);
        Cpp_InterpolationData d;
        d.SetStage(1);
        FreshListing();
        EXPECT_FALSE(b.seepw ? d.ReadSeepwFile(path.string(), listing, true)
                             : d.ReadSeep2dFile(path.string(), listing, true));
        EXPECT_TRUE(Has(Contents(listing), b.text)) << Contents(listing);
    }
    const auto one = dir.Path() / "one.upp";
    testsupport::WriteFile(one, "only one line\n");
    Cpp_InterpolationData d;
    d.SetStage(1);
    EXPECT_FALSE(d.ReadSeep2dFile(one.string(), listing, false));
    testsupport::WriteFile(one, "one\ntwo\n");
    EXPECT_TRUE(d.ReadSeep2dFile(one.string(), listing, false));
    EXPECT_EQ(d.CountAllPoints(), 0);
}

// Regression: point files were read only in part without a word on screen: a line of text after
// the points of a GMS/SEEP2D file (two exports joined) ended them, a SEEP/W line of 3 numbers and
// a generic file without its two closing blank lines gave messages that reached the listing only.
// Every reading of a point file says on the status line how many points it took from which file
// and names the first line it could not read and why; its message goes where the read's other
// messages go; the end of the file or one blank line ends the points cleanly.
TEST_F(InterpolationTest, EachPointFileSaysWhatItReadAndTheFirstLineItCouldNotRead) {
    enum Reader { Seep2d, Seepw, Generic, NamedOnTheBlock };
    struct Case {
        Reader reader;
        std::string file;
        bool read;
        int points;
        std::string status;   // %s: the file's name
        std::string message;  // the first message of the reading, empty when none
    };
    const std::string wrong4800 =
        "(ERROR 4800): Wrong number of values on line of GMS/SEEP2D pore pressure data for "
        "stage1; ";
    const std::string wrong4810 =
        "(ERROR 4810): Wrong number of values on line of SEEP/W pore pressure data for stage1; ";
    const auto left = [](int line) {
        return FormatText("; line %d and those after it were not read: they follow the blank "
                          "line that ends the points.",
                          line);
    };
    const std::vector<Case> cases = {
        {Seep2d, "h\nh\n1 2 3 0\n2 3 4 0\n3 1 5 0", true, 3,
         "Stage 1: 3 interpolation points read from %s.", ""},
        {Seep2d, "h\nh\n1 2 3 0\n2 3 4 0\n3 1 5 0\n\n", true, 3,
         "Stage 1: 3 interpolation points read from %s.", ""},
        {Seep2d, "h\nh\n1 2 3 0\n2 3 4 0\nSecond export\nx y p m\n3 1 5 0\n", false, 2,
         "Stage 1: 2 interpolation points read from %s; line 5 could not be read " + wrong4800 +
             "0 values were entered - Each line must contain exactly 4 values.",
         "KLIVEN ERROR NUMBER 4800"},
        {Seep2d, "h\nh\n1 2 3 0\n\n// a note\n2 3 4 0\n", true, 1,
         "Stage 1: 1 interpolation point read from %s" + left(6), ""},
        {Seepw, "h\nh\n1,0,0,5\n2,1,0,6\n3,1,1\n4,0,1,7\n", false, 2,
         "Stage 1: 2 interpolation points read from %s; line 5 could not be read " + wrong4810 +
             "3 values were entered - Each line must contain exactly 4 values.",
         "KLIVEN ERROR NUMBER 4810"},
        {Seepw, "h\nh\n1 0 0 5\n2 1 0 6\n3 1 1 7\n\n", true, 3,
         "Stage 1: 3 interpolation points read from %s.", ""},
        {Generic, "Pressure values\n0 0 100\n10 0 110\n0 10 120\n", true, 3,
         "Stage 1: 3 interpolation points read from %s.", ""},
        {Generic, "Pressure values\n0 0 100\n10 0 110\n0 10 120\n\n", true, 3,
         "Stage 1: 3 interpolation points read from %s.", ""},
        {Generic, "Pressure values\n0 0 100\n\n\nStrength values\n0 0 5\n", true, 1,
         "Stage 1: 1 interpolation point read from %s" + left(5), ""},
        {Generic, "Pressure values\n0 0 100\n10 0 110 1 5\n0 10 120\n", false, 2,
         "Stage 1: 2 interpolation points read from %s; line 3 could not be read (ERROR 4790): "
         "Wrong number of values on line of data for interpolation points for stage1; 5 values "
         "were entered - Must either be even multiples of 4 values.",
         "KLIVEN ERROR NUMBER 4790"},
        {NamedOnTheBlock, "Pressure values\n0 0 100\n10 0 110\n0 10 120", true, 3,
         "Stage 1: 3 interpolation points read from %s.", ""},
        {NamedOnTheBlock, "Strength values\n0 0 100\n10 0 110\n0 10 120\n\n\nPressure values\n",
         true, 3, "Stage 1: 3 interpolation points read from %s" + left(7), ""},
    };
    testsupport::TempDir dir;
    const std::string name = (dir.Path() / "points.txt").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testsupport::WriteFile(name, c.file);
        Cpp_InterpolationData d;
        d.SetStage(1);
        Cpp_DataErrorOutput::ClearFirstMessage();
        fakes.statusLine.text.clear();
        Cpp_InterpolationData::BeginPointFileReports();
        bool read = false;
        switch (c.reader) {
        case Seep2d: read = d.ReadSeep2dFile(name, listing, true); break;
        case Seepw: read = d.ReadSeepwFile(name, listing, true); break;
        case Generic: read = d.ReadExternalFile(name, listing, true); break;
        case NamedOnTheBlock: read = Read("FILE " + name + "\n", d); break;
        }
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(d.CountAllPoints(), c.points);
        const std::string status = FormatText(c.status.c_str(), name.c_str());
        EXPECT_EQ(fakes.statusLine.text, status);
        ASSERT_EQ(Cpp_InterpolationData::PointFileReports().size(), 1u);
        EXPECT_EQ(Cpp_InterpolationData::PointFileReports()[0], status);
        const auto& first = Cpp_DataErrorOutput::FirstMessage();
        EXPECT_EQ(first.empty() ? std::string() : first[0], c.message);
    }
}

// Regression: a point file named on the INT block was read by the block and then offered again
// by the import after opening, whose Yes read it a second time: every point doubled. The file is
// read once per opening; its record still asks for it at the next opening.
TEST_F(InterpolationTest, AFileTheBlockReadIsNotReadAgainByTheImportAfterOpening) {
    struct Case {
        std::string line;
        int pressures;
        int strengths;
        std::size_t questions;  // of a later import declined: one a record that names the file
    };
    const std::vector<Case> cases = {{"SEEP2D " + Fixture("mesh.upp"), 3, 0, 1},
                                     {"SEEPW " + Fixture("seepw_export.txt"), 3, 0, 1},
                                     {"FILE " + Fixture("points.dat"), 3, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Cpp_InterpolationData d;
        d.SetStage(1);
        fakes.messageBoxes.requests.clear();
        ASSERT_TRUE(Read(c.line + "\n", d));
        ASSERT_TRUE(d.ImportExternalFiles(listing));
        EXPECT_TRUE(fakes.messageBoxes.requests.empty());
        EXPECT_EQ(d.CountPoints(1), c.pressures);
        EXPECT_EQ(d.CountPoints(3), c.strengths);
        EXPECT_TRUE(d.Source(Cpp_InterpolationData::kPressure).importToPreprocessor);
        // A later import (the document's next opening) offers the file again.
        fakes.messageBoxes.answers = {platform::BoxResult::No, platform::BoxResult::No};
        ASSERT_TRUE(d.ImportExternalFiles(listing));
        EXPECT_EQ(fakes.messageBoxes.requests.size(), c.questions);
    }
}

TEST_F(InterpolationTest, MissingFileAsksThenReports) {
    fakes.messageBoxes.answers.push_back(platform::BoxResult::No);
    EXPECT_FALSE(Read("FILE no_such_file.dat\n"));
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Interpolation Point Input Error");
    EXPECT_TRUE(
        Has(fakes.messageBoxes.requests[0].text,
            "Filename specified: no_such_file.dat.\nDo you want to select the input file now?"));
    EXPECT_TRUE(Has(Contents(listing), "for and open an input file were not successful."));

    fakes.messageBoxes.answers.push_back(platform::BoxResult::Yes);
    fakes.fileDialogs.openAnswers.push_back(std::filesystem::path(Fixture("mesh.upp")));
    ASSERT_TRUE(data.ReadSeep2dFile("", listing, true));
    EXPECT_EQ(fakes.fileDialogs.openRequests.back().title,
              "Open SEEP2D file for interpolation point data");
    EXPECT_EQ(data.CountPoints(1), 3);
}

TEST_F(InterpolationTest, CheckPrintsRevisedDataSets) {
    ASSERT_TRUE(Read("S\n0 0 5\n1 0 6\n0 0 5\n\n\n"));
    FreshListing();
    EXPECT_TRUE(data.Check(1, listing));
    const std::string echo = Contents(listing);
    EXPECT_TRUE(Has(echo, "TABLE NO. 20.1"));
    EXPECT_TRUE(Has(echo, "(Revised Data Sets with Points Deleted)"));
    EXPECT_TRUE(Has(echo, " Shear Strength "));
    EXPECT_THROW(data.Check(3, listing), Cpp_TextException);
}

TEST_F(InterpolationTest, CollinearPointsCannotBeTriangulated) {
    ASSERT_TRUE(Read("R\n0 0 0.1\n1 1 0.2\n2 2 0.3\n\n\n"));
    EXPECT_FALSE(Prepare(data));
    ASSERT_FALSE(Cpp_KLIVEN4Messages::Errors().empty());
    EXPECT_TRUE(Has(Cpp_KLIVEN4Messages::Errors()[2],
                    "Error occurred in data for pore water pressure coefficient (r-sub-u)."));
    EXPECT_EQ(fakes.messageBoxes.requests.back().text,
              "All vertices are colinear - cannot triangulate");
}

// Points edited one at a time (added, moved, deleted anywhere in the list, some in head mode)
// follow the vertices as the whole point list made again after each edit would, with the
// vertices numbered 1, 2, ... again after each delete: the same points, numbers, values and
// triangles at every stage, the same document, and a fresh read of that document gives the
// same points and triangles again. Enough deletes that the numbers are also made again whole.
TEST_F(InterpolationTest, PointsEditedOneByOneEqualTheListMadeAgainAfterEachEdit) {
    std::mt19937 gen(45);
    const auto coordinate = [&gen] { return 10.0 + 980.0 * (gen() / 4294967296.0); };
    Cpp_InterpolationData quick, whole;
    Cpp_InterpolationDataSet *a = nullptr, *b = nullptr;
    ASSERT_TRUE(Twins(700, coordinate, quick, whole, a, b));
    const auto at = VertexAt;
    // The whole list made again after each edit, the vertices numbered again after a delete.
    const auto remade = [](Cpp_InterpolationDataSet* set) { set->RebuildPoints(); };
    const auto triangles = [](Cpp_InterpolationDataSet* set) {
        std::vector<std::vector<double>> corners;
        for (const Cpp_Triangle* t = set->GetTriangleList().First(); t; t = t->Next()) {
            std::vector<double> c;
            for (short i = 1; i <= 3; ++i)
                c.insert(c.end(), {t->Vertex(i)->X(), t->Vertex(i)->Y()});
            corners.push_back(c);
        }
        return corners;
    };
    const auto expectSame = [&](const std::string& when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(a->CountPoints(), b->CountPoints());
        const auto& p = a->Points();
        const auto& q = b->Points();
        ASSERT_EQ(p.size(), q.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            ASSERT_EQ(std::tuple(p[i].Number(), p[i].X(), p[i].Y(), p[i].Value()),
                      std::tuple(q[i].Number(), q[i].X(), q[i].Y(), q[i].Value()))
                << "point " << i;
            ASSERT_EQ(p[i].Number(), static_cast<int>(i) + 1);
        }
        int k = 0;
        for (const Cpp_VERTEX* v = a->GetVertexList().First(); v; v = v->Next())
            ASSERT_EQ(a->NumberOf(*v), ++k);
        EXPECT_EQ(triangles(a), triangles(b));
    };
    const auto yes = [] { return true; };
    int deletes = 0;
    for (int step = 0; step < 900; ++step) {
        if (step == 450) {
            a->SetOptionFlag(true);
            b->SetOptionFlag(true);
        }
        const std::size_t k = gen() % static_cast<std::size_t>(b->CountPoints());
        switch (step % 9) {
        case 0:
        case 1: {
            const double x = coordinate(), y = coordinate();
            if (!b->HasNoPointAt(x, y)) break;
            ASSERT_TRUE(a->HasNoPointAt(x, y));
            a->AddPoint(x, y, 1000.0 - y);
            b->AddPoint(x, y, 1000.0 - y);
            break;
        }
        case 2:
        case 3: {
            Cpp_VERTEX* v = at(b, k);
            const double x = v->X() + 1e-3, y = v->Y() - 1e-3;
            a->MoveVertex(at(a, k), x, y, yes);
            CheckForInvertedTriangles(x, y, b->GetTriangleList(), b->GetVertexList(), v, yes);
            // Moved down in head mode, the point keeps its head: its pressure grows.
            if (b->GetOptionFlag())
                v->SetFirstValue(Cpp_InterpolationData::PressureFromHead(v->SecondValue(), v->Y()));
            remade(b);
            break;
        }
        default: {
            Cpp_VERTEX* v = at(a, k);
            a->DeleteVertex(v);
            EXPECT_EQ(v, nullptr);
            Cpp_VERTEX* w = at(b, k);
            DeleteVertexAndRetriangulate(b->GetVertexList(), b->GetTriangleList(), w, nullptr);
            int number = 0;
            for (Cpp_VERTEX* u = b->GetVertexList().First(); u; u = u->Next())
                u->SetNumber(++number);
            remade(b);
            ++deletes;
            break;
        }
        }
        if (step % 150 == 149) expectSame("after step " + std::to_string(step));
    }
    ASSERT_GT(deletes, 300);
    const std::string document = Write(true, quick);
    EXPECT_EQ(document, Write(true, whole));
    Cpp_InterpolationData back;
    back.SetStage(1);
    ASSERT_TRUE(Read(document.substr(document.find('\n') + 1), back));
    ASSERT_TRUE(Prepare(back));
    // Read back (at the document's decimals): the same count, numbers and document.
    const auto& q = back.DataSets().front()->Points();
    ASSERT_EQ(static_cast<int>(q.size()), a->CountPoints());
    for (std::size_t i = 0; i < q.size(); ++i) ASSERT_EQ(q[i].Number(), static_cast<int>(i) + 1);
    EXPECT_EQ(Write(true, back), document);
}

// Points moved across their triangles and answered Yes (after deletes, so that the numbers
// shown have gaps to close) are repaired step by step, the observer told of each step and never
// of a new triangulation of the whole set; the points, their numbers, the document written and
// the triangles are those the whole set triangulated again with the point at its new place
// gives.
TEST_F(InterpolationTest, APointMovedAcrossItsTrianglesLeavesWhatANewTriangulationLeaves) {
    std::mt19937 gen(9);
    const auto coordinate = [&gen] { return 10.0 + 980.0 * (gen() / 4294967296.0); };
    Cpp_InterpolationData quick, whole;
    Cpp_InterpolationDataSet *a = nullptr, *b = nullptr;
    ASSERT_TRUE(Twins(200, coordinate, quick, whole, a, b));
    const auto at = VertexAt;
    const auto corners = [](Cpp_InterpolationDataSet* set) {
        std::set<std::vector<double>> out;
        for (const Cpp_Triangle* t = set->GetTriangleList().First(); t; t = t->Next()) {
            std::vector<std::pair<double, double>> c;
            for (short i = 1; i <= 3; ++i) c.emplace_back(t->Vertex(i)->X(), t->Vertex(i)->Y());
            std::sort(c.begin(), c.end());
            out.insert({c[0].first, c[0].second, c[1].first, c[1].second, c[2].first, c[2].second});
        }
        return out;
    };
    for (const std::size_t k : {150u, 3u, 77u}) {
        Cpp_VERTEX* v = at(a, k);
        Cpp_VERTEX* w = at(b, k);
        a->DeleteVertex(v);
        b->DeleteVertex(w);
    }
    struct s_Steps : TriangulationObserver {
        void AfterSplit(const std::vector<const Cpp_Triangle*>&, const Cpp_VERTEX&) override {
            ++splits;
        }
        void HoleFilled(const std::vector<const Cpp_Triangle*>&) override { ++holes; }
        void Rebuilt() override { ++rebuilt; }
        int splits = 0, holes = 0, rebuilt = 0;
    } steps;
    const auto yes = [] { return true; };
    int moves = 0;
    for (int tries = 0; moves < 40 && tries < 2000; ++tries) {
        const std::size_t k = gen() % static_cast<std::size_t>(a->CountPoints());
        const double x = coordinate(), y = coordinate();
        Cpp_VERTEX* v = at(a, k);
        if (!WouldInvert(CollectTrianglesAroundVertex(a->GetTriangleList(), v), x, y) ||
            !a->HasNoPointAt(x, y))
            continue;
        ASSERT_TRUE(a->MoveVertex(v, x, y, yes, &steps));
        // The whole set again, as the move was once made.
        Cpp_VERTEX* w = at(b, k);
        w->SetXY(x, y);
        b->GetVertexList().NoteMovedVertex(*w);
        b->GetTriangleList().DeleteAll();
        ASSERT_TRUE(TriangulatePoints(1, b->GetTriangleList(), b->GetVertexList(), true));
        b->PointsFollowVertices();
        ++moves;
    }
    ASSERT_EQ(moves, 40);
    EXPECT_EQ(steps.rebuilt, 0);
    EXPECT_EQ(steps.holes, 40);
    EXPECT_GE(steps.splits, 30);  // the others were put in outside the hull
    EXPECT_EQ(corners(a), corners(b));
    const auto& p = a->Points();
    const auto& q = b->Points();
    ASSERT_EQ(p.size(), q.size());
    for (std::size_t i = 0; i < p.size(); ++i)
        ASSERT_EQ(std::tuple(p[i].Number(), p[i].X(), p[i].Y(), p[i].Value()),
                  std::tuple(q[i].Number(), q[i].X(), q[i].Y(), q[i].Value()))
            << "point " << i;
    EXPECT_EQ(Write(true, quick), Write(true, whole));
}

// The check for a point already entered, kept with the vertices through the edits of single
// points, answers as a scan of the whole point list does: a point's own place is taken, a place
// within the triangulation tolerance of it or just outside is free (only the exact place
// counts), a deleted point's place and a moved point's old place are free again, its new place
// taken. Asked after each kind of edit, and after points were added while the check was kept.
TEST_F(InterpolationTest, PointAlreadyEnteredIsFoundAsAScanOfThePointsFindsIt) {
    Cpp_InterpolationData data;
    data.SetStage(1);
    Cpp_InterpolationDataSet* set = nullptr;
    std::mt19937 gen(7);
    for (int i = 0; i < 300; ++i)
        data.AddPointToDataSet(1, 0, 10.0 + (gen() % 9000) / 10.0, 10.0 + (gen() % 9000) / 10.0,
                               100.0, 0, 0, set);
    ASSERT_TRUE(Prepare(data));
    const auto scanned = [&](double x, double y) {
        for (const auto& p : set->Points())
            if (p.X() == x && p.Y() == y) return false;
        return true;
    };
    const double tolerance = GetTriangulationTolerance();
    ASSERT_GT(tolerance, 0.0);
    Cpp_VERTEX* moved = set->GetVertexList().First()->Next();
    const s_tagTypePointXY movedFrom{moved->X(), moved->Y()};
    Cpp_VERTEX* deleted = moved->Next()->Next();
    const s_tagTypePointXY deletedAt{deleted->X(), deleted->Y()};
    const Cpp_VERTEX* kept = set->GetVertexList().Last();
    ASSERT_FALSE(set->HasNoPointAt(kept->X(), kept->Y()));  // the check made before the edits
    const std::uint64_t made = Cpp_InterpolationDataSet::PlacesMadeCount();
    // What a redraw and a value edit do between the edits (a value set, the value component
    // chosen for the contours) leaves the places as they are.
    const auto redrawn = [&] {
        set->GetVertexList().First()->SetFirstValue(77.0);
        set->GetVertexList().SelectValueComponent(true);
        set->GetVertexList().SelectValueComponent(false);
        set->PointsFollowVertices();
    };
    ASSERT_TRUE(
        set->MoveVertex(moved, movedFrom.x + 0.37, movedFrom.y - 0.21, [] { return true; }));
    redrawn();
    ASSERT_FALSE(set->HasOtherVertexAt(moved->X(), moved->Y(), moved));
    set->DeleteVertex(deleted);
    redrawn();
    ASSERT_TRUE(set->HasNoPointAt(deletedAt.x, deletedAt.y));
    ASSERT_TRUE(set->AddPoint(500.05, 500.05, 42.0));
    const Cpp_VERTEX* added = set->GetVertexList().Last();
    struct Case {
        const char* name;
        double x, y;
        bool free;
    };
    const Case cases[] = {
        {"a kept point's place", kept->X(), kept->Y(), false},
        {"within the tolerance", kept->X() + 0.5 * tolerance, kept->Y(), true},
        {"just outside the tolerance", kept->X(), kept->Y() + 1.5 * tolerance, true},
        {"a deleted point's place", deletedAt.x, deletedAt.y, true},
        {"a moved point's old place", movedFrom.x, movedFrom.y, true},
        {"a moved point's new place", moved->X(), moved->Y(), false},
        {"an added point's place", added->X(), added->Y(), false},
        {"nowhere near", -50.0, -50.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(set->HasNoPointAt(c.x, c.y), c.free);
        EXPECT_EQ(set->HasNoPointAt(c.x, c.y), scanned(c.x, c.y));
    }
    EXPECT_EQ(Cpp_InterpolationDataSet::PlacesMadeCount(), made) << "made again over all points";
    // A vertex other than the moved one at its own place: none.
    EXPECT_FALSE(set->HasOtherVertexAt(moved->X(), moved->Y(), moved));
    EXPECT_TRUE(set->HasOtherVertexAt(kept->X(), kept->Y(), moved));
    // Every point's place is taken, after many more edits.
    for (int i = 0; i < 200; ++i) {
        Cpp_VERTEX* v = set->GetVertexList().First();
        for (int k = static_cast<int>(gen() % 50); k > 0 && v->Next(); --k) v = v->Next();
        if (i % 2)
            set->DeleteVertex(v);
        else
            set->AddPoint(5.0 + (gen() % 9900) / 10.0, 5.0 + (gen() % 9900) / 10.0, 1.0);
        redrawn();
        ASSERT_FALSE(set->HasNoPointAt(500.05, 500.05));
    }
    for (const auto& p : set->Points()) ASSERT_FALSE(set->HasNoPointAt(p.X(), p.Y()));
    EXPECT_EQ(Cpp_InterpolationDataSet::PlacesMadeCount(), made) << "made again over all points";
    EXPECT_TRUE(set->HasNoPointAt(deletedAt.x, deletedAt.y) == scanned(deletedAt.x, deletedAt.y));
}

// The line that stands for the stage's points in the document's digest.
std::string DocumentDigestLine(const Cpp_InterpolationData& data) {
    std::FILE* out = std::tmpfile();
    EXPECT_TRUE(data.WriteDocumentDigest(out));
    std::string line = Contents(out);
    std::fclose(out);
    return line;
}

// Regression: the digest that stands for the points in the document's digest was made of their
// numbers alone, so that a change of the decimals they are written with (a preference) left it
// as it was while Save wrote every point anew: the title stayed without "*". It changes exactly
// when the text changes (the decimals of the coordinates and of each kind written, the larger
// decimals of a point file that a save offers), and comes back with the decimals.
TEST_F(InterpolationTest, TheDocumentDigestOfThePointsChangesExactlyWithTheirText) {
    s_OutputSettings settings;
    SetOutputSettingsSource([&settings] { return settings; });
    struct s_Case {
        const char* name;
        const char* block;
        std::function<void(s_OutputSettings&, Cpp_InterpolationData&)> change;
        bool changesTheText;
    };
    const char* const rSubU = "R\n0 0 0.125\n100 0 0.25\n50 80 0.375\n\n\n";
    const char* const pressures = "P\n0 0 1000\n100 0 1200\n0 50 400\n\n\n";
    const std::vector<s_Case> cases = {
        {"coordinate decimals, r-sub-u points", rSubU,
         [](s_OutputSettings& s, Cpp_InterpolationData&) { ++s.coordinateDecimals; }, true},
        {"r-sub-u decimals, r-sub-u points", rSubU,
         [](s_OutputSettings& s, Cpp_InterpolationData&) { ++s.rSubUDecimals; }, true},
        {"c/p decimals, c/p points", "C\n0 0 0.25\n10 0 0.3\n0 10 0.35\n\n\n",
         [](s_OutputSettings& s, Cpp_InterpolationData&) { ++s.cpRatioDecimals; }, true},
        {"unit-weight decimals, unit-weight points", "U\n0 0 120\n10 0 125\n0 10 130\n\n\n",
         [](s_OutputSettings& s, Cpp_InterpolationData&) { ++s.unitWeightDecimals; }, true},
        {"stress decimals, pressure points", pressures,
         [](s_OutputSettings& s, Cpp_InterpolationData&) { ++s.stressDecimals; }, true},
        {"stress decimals, strength points", "S\n0 0 500\n100 0 600\n0 90 700\n\n\n",
         [](s_OutputSettings& s, Cpp_InterpolationData&) { ++s.stressDecimals; }, true},
        {"r-sub-u decimals, pressure points", pressures,
         [](s_OutputSettings& s, Cpp_InterpolationData&) { ++s.rSubUDecimals; }, false},
        {"unit-weight and c/p decimals, r-sub-u points", rSubU,
         [](s_OutputSettings& s, Cpp_InterpolationData&) {
             ++s.unitWeightDecimals;
             ++s.cpRatioDecimals;
         },
         false},
        // Save offers the larger decimals (answered Yes, its default).
        {"a point file's larger decimals, pressure points", pressures,
         [](s_OutputSettings&, Cpp_InterpolationData& d) { d.NoteDecimalsSeen(9); }, true},
    };
    for (const s_Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings = s_OutputSettings();
        Cpp_InterpolationData stage;
        stage.SetStage(1);
        ASSERT_TRUE(Read(c.block, stage));
        const std::string digest = DocumentDigestLine(stage);
        const std::string text = Write(true, stage);
        ASSERT_TRUE(Has(digest, "INTerpolation data digest ")) << digest;
        c.change(settings, stage);
        const std::string changedDigest = DocumentDigestLine(stage);
        const std::string changedText = Write(true, stage);
        EXPECT_EQ(changedText != text, c.changesTheText) << changedText;
        EXPECT_EQ(changedDigest != digest, changedText != text);
        // The decimals put back: the digest as it was.
        settings = s_OutputSettings();
        if (stage.LargestDecimalsSeen() == 0) {
            EXPECT_EQ(DocumentDigestLine(stage), digest);
        }
    }
    SetOutputSettingsSource({});
}

// The kept measure of the points is reused while no count of edits and no shape of the stage
// changed. Under the check the tests turn on, each reuse is measured afresh: a change that the
// counts missed is counted as a mismatch, and the fresh measure is used.
TEST_F(InterpolationTest, AKeptDigestOfThePointsIsCheckedAgainstAFreshOneUnderTheCheck) {
    ASSERT_TRUE(Read("P\n0 0 1000\n100 0 1200\n0 50 400\n\n\n"));
    const std::string kept = DocumentDigestLine(data);
    // A value changed behind the counts' back.
    const std::uint64_t edits = interpolation_edits::Count();
    data.FindDataSet(1, 0)->EditablePoints()[1].SetValue(1250.0);
    interpolation_edits::g_count = edits;
    const std::uint64_t mismatches = Cpp_InterpolationData::KeptDigestMismatches();
    EXPECT_EQ(DocumentDigestLine(data), kept) << "reused unchecked";
    Cpp_InterpolationData::SetKeptDigestCheck(true);
    const std::string checked = DocumentDigestLine(data);
    Cpp_InterpolationData::SetKeptDigestCheck(false);
    EXPECT_NE(checked, kept);
    EXPECT_EQ(Cpp_InterpolationData::KeptDigestMismatches(), mismatches + 1);
    // The fresh measure is kept from then on: that of the same points read anew.
    EXPECT_EQ(DocumentDigestLine(data), checked);
    Cpp_InterpolationData same;
    same.SetStage(1);
    ASSERT_TRUE(Read("P\n0 0 1000\n100 0 1250\n0 50 400\n\n\n", same));
    EXPECT_EQ(DocumentDigestLine(same), checked);
}

}  // namespace
