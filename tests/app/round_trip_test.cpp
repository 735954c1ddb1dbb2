// A saved document reopens as the same problem: open -> save -> open -> save gives the same data
// and messages, and byte-identical documents from the first save on. One property over every
// document fixture and example, then one regression per fault that broke it, each on its fixture
// under tests/fixtures/roundtrip.

#include "analysis/analysis_computation_data.h"
#include "app/document.h"
#include "app/main_frame.h"
#include "core/file_io.h"
#include "core/format_text.h"
#include "core/input_lines.h"
#include "core/text_formats.h"
#include "core/units.h"
#include "editing/base/construction_items.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/subsystem_registration.h"
#include "model/writer.h"
#include "porepressure/interpolation_data.h"
#include "profile/material_properties.h"
#include "registry/block_readers.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Exact(double v) { return FormatText("%.17g", v); }

// The interpolation points of a stage, in a text.
std::string PointsImage(int stage) {
    std::string out;
    for (const auto& set :
         Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(stage)->DataSets()) {
        out += FormatText("stage %d kind %d material %d:", stage, set->Kind(), set->Material());
        for (const auto& p : set->Points())
            out += " (" + Exact(p.X()) + ", " + Exact(p.Y()) + ", " + Exact(p.Value()) + ")";
        out += "\n";
    }
    return out;
}

// The data sets of the interpolation points of both stages and their counts of points (what the
// computation input keeps of them: it writes their numbers with the decimals set).
std::string PointCounts() {
    std::string out;
    for (int stage = 1; stage <= 2; ++stage)
        for (const auto& set :
             Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(stage)->DataSets())
            out += FormatText("stage %d kind %d material %d: %d points\n", stage, set->Kind(),
                              set->Material(), set->CountPoints());
    return out;
}

// Every point file the problem names was read into the program.
bool EveryPointFileRead() {
    for (int stage = 1; stage <= 2; ++stage)
        for (int r = 0; r < Cpp_InterpolationData::kRecords; ++r) {
            const auto& s = Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(stage)->Source(r);
            if (s.source >= 1 && !s.importToPreprocessor) return false;
        }
    return true;
}

// What the program holds of a problem, in a text: the point-file records and points of each
// stage, the materials, the construction lines and circles. Two reads of the same problem give
// the same text.
std::string DataImage() {
    std::string out;
    Cpp_Kliven4DataSet* ds = Cpp_Kliven4Data::CurrentDataSetOrNull();
    if (ds == nullptr) return "no data set\n";
    int length = 0, force = 0;
    GetOtherUnits(length, force);
    out += FormatText("unit system %d, other units %d %d\n", GetUnitSystem(), length, force);
    for (const std::string& line : ds->Heading().Lines()) out += "heading '" + line + "'\n";
    for (int stage = 1; stage <= 2; ++stage) {
        const Cpp_InterpolationData& data = *ds->InterpolationData(stage);
        for (int r = 0; r < Cpp_InterpolationData::kRecords; ++r) {
            const auto& s = data.Source(r);
            // No file yet (-1) and no file (0) are one for the data: a document always names
            // the records, a file without them leaves them unset.
            out += FormatText("stage %d record %d: source %d, file '%s', import %d\n", stage, r,
                              s.source < 0 ? 0 : s.source, s.fileName.c_str(),
                              s.importToPreprocessor ? 1 : 0);
        }
        out += PointsImage(stage);
        for (const Cpp_MaterialProperties* m : ds->MaterialData().GetMaterialList().Materials())
            out += FormatText("stage %d material %d: unit weight option %d, strength %d, pore "
                              "pressure %d, negative %d\n",
                              stage, m->GetNumber(), m->GetUnitWeightOption(stage),
                              m->GetStrengthOption(stage),
                              m->Stage(stage).GetPorePressureRecord().GetOption(),
                              m->Stage(stage).GetPorePressureRecord().GetNegativeAllowed() ? 1 : 0);
    }
    for (const auto& line : GetConstructionLineList().Lines()) {
        out += FormatText("construction line %d:", line->GetNumber());
        for (const Cpp_PointXY* p = line->FirstPoint(); p; p = p->Next())
            out += " (" + Exact(p->X()) + ", " + Exact(p->Y()) + ")";
        out += "\n";
    }
    for (const auto& c : GetConstructionCircleList().Circles())
        out += FormatText("construction circle %d: type %d, ", c->GetNumber(),
                          c->GetDefinitionType()) +
               Exact(c->CentreX()) + ", " + Exact(c->CentreY()) + ", radius " +
               Exact(c->GetRadius()) + "\n";
    return out;
}

// The fixtures of round trips, with the point files they name, in a fresh folder.
class RoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        SetRunTimeText("today");
        InitializeBlockReaders();
        RegisterConstructionBlocks();
        for (const auto& entry : fs::directory_iterator(testsupport::FixturesDir() / "roundtrip"))
            fs::copy_file(entry.path(), dir.Path() / entry.path().filename());
    }
    void TearDown() override { Cpp_FileIO::ResetForTests(); }

    struct Opened {
        bool read = false;
        std::string data;
        std::vector<std::string> messages;  // the boxes, then the error log shown
    };
    // Opens the file as the document (always from the same name, so that the listing and the
    // messages do not differ by name).
    Opened Open(const fs::path& file) {
        const fs::path name = dir.Path() / "opened.preinput-kliven";
        if (file != name) fs::copy_file(file, name, fs::copy_options::overwrite_existing);
        fakes.messageBoxes.requests.clear();
        fakes.dataErrors.messages.clear();
        Opened o;
        o.read = doc.OnOpenDocument(name);
        o.data = DataImage();
        o.messages = fakes.messageBoxes.Texts();
        o.messages.insert(o.messages.end(), fakes.dataErrors.messages.begin(),
                          fakes.dataErrors.messages.end());
        return o;
    }
    // Saves the current problem as a document under the name and returns its text.
    std::string Save(const std::string& name) {
        fs::path written;
        EXPECT_TRUE(
            app::SavePreprocessorDataFile(dir.Path() / name, app::kDocumentExtension, written));
        return testsupport::ReadFile(written);
    }
    fs::path Fixture(const std::string& name) const { return dir.Path() / name; }

    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    app::CDravonetDoc doc;
};

// The text of the computation input written from the problem open now.
std::string ComputationInput() {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return {};
    EXPECT_TRUE(WriteInputFile(*Cpp_Kliven4Data::CurrentDataSet(), false, false, file));
    std::string text = testsupport::Contents(file);
    std::fclose(file);
    return text;
}

// The document with its units command made that of the unit system: English, SI, or other units
// in meters and kilonewtons.
std::string WithUnits(const std::string& text, int system) {
    static const char* const commands[] = {"", "ENGlish units\n", "SI  units\n",
                                           "OTHer units\n         4        4\n"};
    const std::size_t at = text.find(commands[1]);
    if (at == std::string::npos || system == UnitSystemEnglish) return text;
    return text.substr(0, at) + commands[system] + text.substr(at + std::strlen(commands[1]));
}

// open -> save -> open -> save -> open -> save: the documents agree from the first save on, the
// reopened data and messages agree with each other, a file that read cleanly gives the same data
// when reopened, and a file that opened without a message reopens without one. The computation
// input written from a file that read reopens with the same heading and no duplicate points, and
// with the same data sets of as many points when every point file the problem names was read
// into the program.
// Every document fixture and example is taken as it is (in English units), in SI units, in other
// units (meters and kilonewtons) and in the older format (a KL3 line in front: its heading is
// then the next three lines, the blank one among them). The computation input in other units
// gives the unit system alone: it reopens in the other units of the settings, which are those of
// the problem open, with one notice that says so.
TEST_F(RoundTrip, EveryFixtureAndExampleReopensAsTheSameProblem) {
    std::vector<fs::path> documents;
    for (const fs::path& folder : {testsupport::FixturesDir(), testsupport::ExamplesDir()})
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().extension() == app::kDocumentExtension)
                documents.push_back(entry.path());
    ASSERT_GE(documents.size(), 16u);
    for (std::size_t i = 0, n = documents.size(); i < n; ++i) {
        const std::string text = testsupport::ReadFile(documents[i]);
        const fs::path older = dir.Path() / ("kl3-" + documents[i].filename().string());
        testsupport::WriteFile(older, "KL3\n" + text);
        documents.push_back(older);
        for (const char* units : {"si-", "other-"}) {
            const fs::path variant = dir.Path() / (units + documents[i].filename().string());
            testsupport::WriteFile(variant,
                                   WithUnits(text, *units == 's' ? UnitSystemSI : UnitSystemOther));
            documents.push_back(variant);
        }
    }
    const std::string otherUnitsNotice =
        "The file does not say which other units it uses (a KLIVEN data file gives only \"OTHer "
        "units\"): the other units of the settings are used, length in Meters and force in "
        "Kilonewtons.  Settings > Units changes them (warning 1250 in the output file).";
    int olderRead = 0;
    int unitsRead[4] = {0, 0, 0, 0};
    for (const fs::path& document : documents) {
        SCOPED_TRACE(document.string());
        // Named point files are found beside the copy.
        const fs::path copy = dir.Path() / ("original-" + document.filename().string());
        fs::copy_file(document, copy, fs::copy_options::overwrite_existing);
        const Opened original = Open(copy);
        const int system = GetUnitSystem();
        if (original.read) ++unitsRead[system];
        const std::vector<std::string> heading =
            Cpp_Kliven4Data::CurrentDataSet()->Heading().Lines();
        const std::string points = PointCounts();
        const bool everyFileRead = EveryPointFileRead();
        const std::string input = ComputationInput();
        const std::string first = Save("first");
        const Opened reopened = Open(dir.Path() / "first.preinput-kliven");
        EXPECT_TRUE(reopened.read);
        const std::string second = Save("second");
        const Opened again = Open(dir.Path() / "second.preinput-kliven");
        const std::string third = Save("third");

        EXPECT_EQ(second, first);
        EXPECT_EQ(third, second);
        EXPECT_EQ(again.data, reopened.data);
        EXPECT_EQ(again.messages, reopened.messages);
        if (original.read) {
            EXPECT_EQ(reopened.data, original.data);
            if (document.filename().string().starts_with("kl3-")) ++olderRead;
        }
        if (original.read && original.messages.empty()) {
            EXPECT_TRUE(reopened.messages.empty());
        }
        if (original.read) {
            testsupport::WriteFile(dir.Path() / "computation.input-kliven", input);
            const Opened computation = Open(dir.Path() / "computation.input-kliven");
            EXPECT_TRUE(computation.read) << input << testing::PrintToString(computation.messages);
            EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet()->Heading().Lines(), heading);
            EXPECT_EQ(computation.data.substr(0, computation.data.find('\n')),
                      original.data.substr(0, original.data.find('\n')));
            const auto notice = std::find(computation.messages.begin(), computation.messages.end(),
                                          otherUnitsNotice);
            EXPECT_EQ(notice != computation.messages.end(), system == UnitSystemOther);
            for (const std::string& message : computation.messages)
                EXPECT_FALSE(testsupport::Has(message, "Duplicate")) << message;
            // It holds as many points as the problem, when the problem holds all of them.
            if (everyFileRead) {
                EXPECT_EQ(PointCounts(), points) << input;
            }
        }
    }
    // The older format is taken by most of them (one example's first block is read as heading).
    EXPECT_GE(olderRead, 7);
    // Each unit system is taken by as many as the English units.
    EXPECT_EQ(unitsRead[UnitSystemSI], unitsRead[UnitSystemEnglish] - olderRead);
    EXPECT_EQ(unitsRead[UnitSystemOther], unitsRead[UnitSystemSI]);
}

// The blank-separated words of a line.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A word that the readers take for a number with a fraction or an exponent (not a count, an
// option or an index).
bool IsRealNumber(const std::string& word, double& value) {
    return word.find_first_of(".eE") != std::string::npos && ParseDecimal(word, value);
}

// The text with every real number of it changed, each written with 17 significant digits; the
// other words and the blanks stay.
std::string WithNumbersChanged(const std::string& text, double (*change)(double)) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = text.find_first_of(" \t\n", i);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        if (stop == i) {
            out += text[i++];
            continue;
        }
        const std::string word = text.substr(i, stop - i);
        double value = 0.0;
        out += IsRealNumber(word, value) ? Exact(change(value)) : word;
        i = stop;
    }
    return out;
}

// Where two documents differ otherwise than in the text of a number that reads as the same
// double (or within two units of the last place: an angle is held in radians and may come back
// as the neighbour of the degrees written that gives the same radians).
std::string NumberDifferences(const std::string& a, const std::string& b) {
    std::istringstream inA(a), inB(b);
    std::string lineA, lineB, out;
    for (int n = 1;; ++n) {
        const bool moreA = static_cast<bool>(std::getline(inA, lineA));
        const bool moreB = static_cast<bool>(std::getline(inB, lineB));
        if (!moreA && !moreB) break;
        const std::vector<std::string> wa = moreA ? Words(lineA) : std::vector<std::string>();
        const std::vector<std::string> wb = moreB ? Words(lineB) : std::vector<std::string>();
        bool same = moreA && moreB && wa.size() == wb.size();
        for (std::size_t k = 0; same && k < wa.size(); ++k) {
            double x = 0.0, y = 0.0;
            if (ParseDecimal(wa[k], x) && ParseDecimal(wb[k], y))
                same = x == y || std::fabs(x - y) <= 4.5e-16 * std::fabs(x);
            else
                same = wa[k] == wb[k];
        }
        if (!same) out += FormatText("line %d: '%s' / '%s'\n", n, lineA.c_str(), lineB.c_str());
    }
    return out;
}

// Every number of every block reads back as it was saved, whatever its digits: each document
// fixture and example, saved once, has all its real numbers changed by a part below the written
// decimals, to seventeen significant digits, or to values a billion times smaller (tiny unit
// weights and coordinates); the document saved from the changed one holds the same numbers, and
// reopens with the same messages and saves to the same text.
TEST_F(RoundTrip, EveryBlockKeepsNumbersItsDecimalsCannotShow) {
    const struct {
        const char* name;
        double (*change)(double);
    } changes[] = {
        {"a part below the decimals", [](double v) { return v + 3.7e-7; }},
        {"seventeen digits", [](double v) { return v * (1.0 + std::numbers::pi * 1e-10) + 1e-12; }},
        {"tiny values", [](double v) { return v * 1e-9; }},
    };
    std::vector<fs::path> documents;
    for (const fs::path& folder : {testsupport::FixturesDir(), testsupport::ExamplesDir()})
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().extension() == app::kDocumentExtension)
                documents.push_back(entry.path());
    for (const fs::path& document : documents) {
        const fs::path copy = dir.Path() / ("original-" + document.filename().string());
        fs::copy_file(document, copy, fs::copy_options::overwrite_existing);
        Open(copy);
        const std::string saved = Save("saved");
        for (const auto& change : changes) {
            SCOPED_TRACE(document.filename().string() + ", " + change.name);
            const std::string changed = WithNumbersChanged(saved, change.change);
            testsupport::WriteFile(dir.Path() / "changed.preinput-kliven", changed);
            const Opened opened = Open(dir.Path() / "changed.preinput-kliven");
            const std::string first = Save("first");
            EXPECT_EQ(NumberDifferences(changed, first), "");
            const Opened reopened = Open(dir.Path() / "first.preinput-kliven");
            EXPECT_EQ(reopened.messages, opened.messages);
            EXPECT_EQ(reopened.data, opened.data);
            EXPECT_EQ(Save("second"), first);
        }
    }
}

// Regression: coordinates of 1e12 filled their 20 columns, so the two numbers of a construction
// point ran together and the line lost its points on reopening, and the circles with them.
TEST_F(RoundTrip, ConstructionCoordinatesOfThirteenDigitsKeepABlankBetweenThem) {
    ASSERT_TRUE(Open(Fixture("construction_far_coordinates.preinput-kliven")).read);
    const std::string saved = Save("saved");
    EXPECT_TRUE(testsupport::Has(saved,
                                 "CONstruction line data follow -\n"
                                 "     1       2 = number of lines and circles\n"
                                 "     1\n"
                                 "           1000000000000.000000            0.000000\n"
                                 "           1000000000000.000000 -1000000000000.000000\n"
                                 "\n"
                                 "\n"
                                 "          1 = circle number\n"
                                 "           1000000000000.000000            0.000000    0     "
                                 " 1000000000000.000000\n"
                                 "          2 = circle number\n"
                                 "           -1000000000000.000000            5.000000    1     "
                                 " -1000000000000.000000           10.000000\n"
                                 "\n"))
        << saved;
    ASSERT_TRUE(Open(dir.Path() / "saved.preinput-kliven").read);
    ASSERT_EQ(GetConstructionLineList().Count(), 1);
    const Cpp_PointXY* second = GetConstructionLineList().LineAt(0)->FirstPoint()->Next();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->X(), 1e12);
    EXPECT_EQ(second->Y(), -1e12);
    ASSERT_EQ(GetConstructionCircleList().GetCount(), 2);
    EXPECT_EQ(GetConstructionCircleList().Circles()[0]->GetRadius(), 1e12);
    EXPECT_EQ(GetConstructionCircleList().Circles()[1]->GetRadius(), 5.0);
}

// Regression: the same fault in the other fixed-width blocks. A lateral unit-weight point and a
// slope point whose numbers fill their fields ran together, and a grid zero of 201 digits was cut
// in the middle of its line, so the reopened document failed to read.
TEST_F(RoundTrip, WideNumbersOfTheGridUnitWeightAndSlopeBlocksReadBack) {
    ASSERT_TRUE(Open(Fixture("wide_numbers_in_other_blocks.preinput-kliven")).read);
    const std::string saved = Save("saved");
    for (const char* part : {"          Vary laterally (unit weights)\n"
                             "           -1000000000000.000000  120.00\n"
                             "           1000000000000.000000 1000000.00\n"
                             "\n",
                             "SLOpe geometry data follow -\n"
                             "      -1000000000000.000000            0.000000\n"
                             "      1000000000000.000000 -1000000000000.000000\n"
                             "\n",
                             "0000000000 = Horizontal grid zero\n"
                             "        0.0000000000 = Vertical grid zero\n"})
        EXPECT_TRUE(testsupport::Has(saved, part)) << part << "\n" << saved;
    const Opened reopened = Open(dir.Path() / "saved.preinput-kliven");
    ASSERT_TRUE(reopened.read);
    EXPECT_TRUE(reopened.messages.empty());
    EXPECT_EQ(Save("again"), saved);
}

// Regression: two interpolation points 4e-7 apart were both written with six decimals, so the
// reopened document held a duplicate and deleted it with a warning. A coordinate that its six
// decimals do not give back is written in its shortest exact form; the others keep the layout.
TEST_F(RoundTrip, InterpolationPointsCloserThanTheDecimalsStayApart) {
    ASSERT_TRUE(Open(Fixture("close_interpolation_points.preinput-kliven")).read);
    const std::string saved = Save("saved");
    EXPECT_TRUE(testsupport::Has(saved,
                                 "INTerpolation data follow -\n"
                                 "     Pressure values\n"
                                 "            0.000000       0.000000          100.0         0\n"
                                 "           10.000000       0.000000          110.0         0\n"
                                 "            0.000000      10.000000          120.0         0\n"
                                 "           10.000000      10.000000          130.0         0\n"
                                 "            4.000000       3.000000          100.0         0\n"
                                 "           4.0000004       3.000000          100.0         0\n"
                                 "\n\n"))
        << saved;
    const Opened reopened = Open(dir.Path() / "saved.preinput-kliven");
    ASSERT_TRUE(reopened.read);
    for (const std::string& message : reopened.messages)
        EXPECT_FALSE(testsupport::Has(message, "Duplicate")) << message;
    const Cpp_InterpolationData& data = *Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1);
    EXPECT_EQ(data.CountPoints(1), 6);
    EXPECT_EQ(data.DataSets().at(0)->Points().at(5).X(), 4.0000004);
}

// Regression: points closer than the six decimals in the profile, piezometric and slope blocks
// were saved alike, so reopening deleted one as a duplicate (2200, 4570, 5120) and the two-point
// profile line then failed the check (2250); a unit weight of 1e-9 came back as 0 (2800) and a
// pressure of 0.12345678 as 0.1. The document writes such numbers in their shortest exact form;
// the computation input keeps the decimals.
TEST_F(RoundTrip, NumbersTheDecimalsCannotShowAreSavedExactly) {
    const Opened opened = Open(Fixture("numbers_below_the_decimals.preinput-kliven"));
    ASSERT_TRUE(opened.read) << testsupport::ReadFile(dir.Path() / "opened.preoutput-kliven");
    const std::string checkedBefore = testsupport::CaptureListing(
        [](std::FILE* f) { Cpp_Kliven4Data::CurrentDataSet()->CheckData(0, f); });
    const std::string saved = Save("saved");
    for (const char* part : {"PROfile line data follow -\n"
                             "     1     1 Thin layer\n"
                             "                      0.000000           10.000000\n"
                             "                         1e-07           10.000000\n",
                             "     1 Light\n"
                             "             1e-09 = unit weight\n",
                             "PIEzometric line data follow -\n"
                             "     1     62.40\n"
                             "                      0.000000            5.000000\n"
                             "                         1e-07            5.000000\n"
                             "                     50.000000            5.000000\n",
                             "     Pressure values\n"
                             "            0.000000       0.000000     0.12345678         0\n",
                             "SLOpe geometry data follow -\n"
                             "                 0.000000           10.000000\n"
                             "                    1e-07           10.000000\n"})
        EXPECT_TRUE(testsupport::Has(saved, part)) << part << "\n" << saved;

    const Opened reopened = Open(dir.Path() / "saved.preinput-kliven");
    ASSERT_TRUE(reopened.read);
    EXPECT_EQ(reopened.messages, opened.messages);
    EXPECT_EQ(testsupport::CaptureListing(
                  [](std::FILE* f) { Cpp_Kliven4Data::CurrentDataSet()->CheckData(0, f); }),
              checkedBefore);
    EXPECT_EQ(Save("again"), saved);

    std::string input;
    {
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(WriteInputFile(*Cpp_Kliven4Data::CurrentDataSet(), false, false, file));
        input = testsupport::Contents(file);
        std::fclose(file);
    }
    for (const char* part : {"     1     1 Thin layer\n"
                             "                      0.000000           10.000000\n"
                             "                      0.000000           10.000000\n",
                             "     1 Light\n"
                             "              0.00 = unit weight\n",
                             "SLOpe geometry data follow -\n"
                             "                 0.000000           10.000000\n"
                             "                 0.000000           10.000000\n"})
        EXPECT_TRUE(testsupport::Has(input, part)) << part << "\n" << input;
}

// Regression: pressures that came in through the imported r-sub-u file made the save write the
// declined SEEP2D pressure file as imported, and the reopened document read it: 3 pressure points
// became 6.
TEST_F(RoundTrip, AnImportTheUserDeclinedStaysDeclined) {
    const Opened opened = Open(Fixture("declined_pressure_import.preinput-kliven"));
    ASSERT_TRUE(opened.read);
    ASSERT_EQ(Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1)->CountPoints(1), 3);
    const std::string saved = Save("saved");
    EXPECT_TRUE(testsupport::Has(saved, "EXTernal file data follow -\n"
                                        "2 = import pressures from SEEP2D file\n"
                                        "declined_pressures.upp\n"
                                        "0 = do NOT import pressures to preprocessor\n"
                                        "1 = import r-sub-u values from file\n"
                                        "rsubu_with_pressures.dat\n"
                                        "1 = import r-sub-u values to preprocessor\n"))
        << saved;
    const Opened reopened = Open(dir.Path() / "saved.preinput-kliven");
    ASSERT_TRUE(reopened.read);
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1)->CountPoints(1), 3);
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1)->CountPoints(2), 3);
    EXPECT_EQ(reopened.data, opened.data);
}

// Regression: opening a computation input whose INT block names a point file read the file, then
// asked "Import pressure interpolation values?" about it and read it again: every point doubled,
// warnings 4850 and an error box on the duplicates. The opening reads the file once and asks
// nothing; the saved document names the file to be read, and its opening asks once.
TEST_F(RoundTrip, APointFileNamedOnTheBlockIsReadOnceAnOpening) {
    struct Case {
        std::string line;
        int pressures;
        int strengths;
    };
    const std::vector<Case> cases = {{"SEEP2D declined_pressures.upp", 3, 0},
                                     {"FILE pressures_and_strengths.dat", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const fs::path input = dir.Path() / "named.preinput-kliven";
        testsupport::WriteFile(input, "ENGlish units\nINTerpolation data follow -\n" + c.line +
                                          "\nNO compute\n");
        const Opened opened = Open(input);
        ASSERT_TRUE(opened.read);
        // No box: neither the question nor the duplicates' error (the problem has no slope:
        // its data messages are not what this test is about).
        EXPECT_TRUE(fakes.messageBoxes.requests.empty()) << testing::PrintToString(opened.messages);
        const Cpp_InterpolationData& data =
            *Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1);
        EXPECT_EQ(data.CountPoints(1), c.pressures);
        EXPECT_EQ(data.CountPoints(3), c.strengths);
        EXPECT_EQ(fakes.statusLine.text, FormatText("Stage 1: %d interpolation points read from ",
                                                    c.pressures + c.strengths) +
                                             c.line.substr(c.line.find(' ') + 1) + ".");

        Save("saved");
        const Opened reopened = Open(dir.Path() / "saved.preinput-kliven");
        ASSERT_TRUE(reopened.read);
        ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
        EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Import pressure interpolation values?");
        EXPECT_EQ(std::vector<std::string>(reopened.messages.begin() + 1, reopened.messages.end()),
                  opened.messages);
        EXPECT_EQ(reopened.data, opened.data);
    }
}

// Regression: the computation input named a generic file and also wrote the kinds it brings as
// points, or named a SEEP2D file besides a generic file that brings pressures: the reader takes a
// kind from one source only, and the input failed to reopen (4705). And points closer together
// than the written decimals reopened as one. Each computation input holds one source of a kind
// and points that read back apart.
TEST_F(RoundTrip, TheComputationInputGivesEachKindOnceAndPointsApart) {
    const struct {
        const char* file;
        const char* block;  // the stage's interpolation blocks in the computation input
    } cases[] = {
        {"generic_file_other_kinds.preinput-kliven",
         "INTerpolation data follow -\nFILE pressures_and_strengths.dat\nGRAphics"},
        {"declined_pressure_import.preinput-kliven",
         "INTerpolation data follow -\n"
         "     Pressure values\n"
         "            0.000000       0.000000          100.0         0\n"
         "           10.000000       0.000000          110.0         0\n"
         "            0.000000      10.000000          120.0         0\n"
         "\n"
         "     R-sub-u values-\n"},
        {"close_interpolation_points.preinput-kliven",
         "            4.000000       3.000000          100.0         0\n"
         "           4.0000004       3.000000          100.0         0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Opened opened = Open(Fixture(c.file));
        ASSERT_TRUE(opened.read);
        const int points =
            Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1)->CountAllPoints();
        const std::string input = ComputationInput();
        EXPECT_TRUE(testsupport::Has(input, c.block)) << input;
        testsupport::WriteFile(Fixture("computation.input-kliven"), input);
        const Opened reopened = Open(Fixture("computation.input-kliven"));
        EXPECT_TRUE(reopened.read) << testing::PrintToString(reopened.messages);
        for (const std::string& message : reopened.messages)
            EXPECT_FALSE(testsupport::Has(message, "Duplicate")) << message;
        EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1)->CountAllPoints(),
                  points);
    }
}

// Regression: the strengths that came with a generic pressure file were saved as points and read
// from the file again, so every reopening found and deleted three duplicates. They stay with the
// file.
TEST_F(RoundTrip, KindsThatComeWithAGenericFileAreHeldOnce) {
    const Opened opened = Open(Fixture("generic_file_other_kinds.preinput-kliven"));
    ASSERT_TRUE(opened.read);
    ASSERT_FALSE(opened.messages.empty());
    EXPECT_EQ(
        opened.messages[0],
        std::string("Pressure values for pore water pressure interpolation are to be read from a "
                    "generic file named pressures_and_strengths.dat.  Do you want to attempt to "
                    "read the data into the preprocessor now?"));
    for (const std::string& message : opened.messages)
        EXPECT_FALSE(testsupport::Has(message, "Duplicate")) << message;
    const std::string saved = Save("saved");
    EXPECT_FALSE(testsupport::Has(saved, "INTerpolation data follow -")) << saved;
    const Opened reopened = Open(dir.Path() / "saved.preinput-kliven");
    ASSERT_TRUE(reopened.read);
    EXPECT_EQ(reopened.messages, opened.messages);
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1)->CountPoints(3), 3);
    EXPECT_EQ(reopened.data, opened.data);
}

// Regression: source 4 in a point-file record was kept silently and dropped on saving, and the
// save wrote a second-stage line with nothing after it. The number is refused with the block's
// message and the record names no file; a stage-2 record that writes nothing adds no stage.
TEST_F(RoundTrip, AnUnknownPointFileSourceIsRefusedAndNoEmptySecondStageIsWritten) {
    const Opened opened = Open(Fixture("out_of_range_source.preinput-kliven"));
    ASSERT_TRUE(opened.read);
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Interpolation Data Error");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text, "Unable to read data from input file.");
    const auto& pressure = Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(2)->Source(
        Cpp_InterpolationData::kPressure);
    EXPECT_EQ(pressure.source, 0);
    EXPECT_EQ(pressure.fileName, "");
    // The record after the refused one is read in its place.
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet()
                  ->InterpolationData(2)
                  ->Source(Cpp_InterpolationData::kRSubU)
                  .fileName,
              "later.dat");
    const std::string saved = Save("saved");
    EXPECT_FALSE(testsupport::Has(saved, "SECond")) << saved;
    EXPECT_TRUE(testsupport::Has(saved, "EXTernal file data follow -\n"
                                        "0 = do NOT import pressures from file\n"
                                        "0 = do NOT import r-sub-u values from file\n"
                                        "0 = do NOT import strength values from file\n"
                                        "0 = do NOT import pressures from file\n"
                                        "1 = import r-sub-u values from file\n"
                                        "later.dat\n"
                                        "0 = do NOT import r-sub-u values to preprocessor\n"
                                        "0 = do NOT import strength values from file\n"
                                        "ENGlish units\n"))
        << saved;
}

// Regression: an older-format heading keeps its blank line among its three, and the current
// format written at Save ends the heading there: the document failed to reopen (1200), or read
// the next heading line as a command (SLO, 5000). The blank line is not kept.
TEST_F(RoundTrip, AnOlderFormatHeadingWithABlankLineReopens) {
    ASSERT_TRUE(Open(Fixture("older_format_heading.preinput-kliven")).read);
    const std::vector<std::string> heading = {"Slope of a levee on clay",
                                              "Slope stability in the older layout"};
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet()->Heading().Lines(), heading);
    const std::string saved = Save("saved");
    EXPECT_TRUE(testsupport::Has(saved, "HEAding follows -\n"
                                        "Slope of a levee on clay\n"
                                        "Slope stability in the older layout\n"
                                        "\n"
                                        "PROfile line data follow -\n"))
        << saved;
    const Opened reopened = Open(dir.Path() / "saved.preinput-kliven");
    ASSERT_TRUE(reopened.read);
    EXPECT_TRUE(reopened.messages.empty());
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSet()->Heading().Lines(), heading);
}

// Regression: a document or computation input that begins with a UTF-8 byte-order mark (as some
// editors save text) was refused ("Unrecognized command word"), and so was a point file that a
// document names. Each opens with the mark as it opens without.
TEST_F(RoundTrip, FilesWithAByteOrderMarkOpenAsWithout) {
    fs::copy_file(testsupport::ExamplesDir() / "loaded_embankment.preinput-kliven",
                  Fixture("example.preinput-kliven"));
    ASSERT_TRUE(Open(Fixture("example.preinput-kliven")).read);
    testsupport::WriteFile(Fixture("example.input-kliven"), ComputationInput());
    const struct {
        const char* file;
        const char* pointFile;  // named by the file, or null
    } cases[] = {
        {"example.preinput-kliven", nullptr},
        {"example.input-kliven", nullptr},
        {"generic_file_other_kinds.preinput-kliven", "pressures_and_strengths.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Opened plain = Open(Fixture(c.file));
        ASSERT_TRUE(plain.read);
        for (const char* name : {c.file, c.pointFile})
            if (name != nullptr)
                testsupport::WriteFile(Fixture(name),
                                       "\xEF\xBB\xBF" + testsupport::ReadFile(Fixture(name)));
        const Opened marked = Open(Fixture(c.file));
        EXPECT_TRUE(marked.read);
        EXPECT_EQ(marked.data, plain.data);
        EXPECT_EQ(marked.messages, plain.messages);
    }
}

// Regression: a construction line numbered 0 came back numbered 1. It keeps its number.
TEST_F(RoundTrip, AConstructionLineNumberedZeroKeepsItsNumber) {
    ASSERT_TRUE(Open(Fixture("construction_line_zero.preinput-kliven")).read);
    ASSERT_EQ(GetConstructionLineList().Count(), 2);
    EXPECT_EQ(GetConstructionLineList().LineAt(0)->GetNumber(), 0);
    EXPECT_EQ(GetConstructionLineList().LineAt(1)->GetNumber(), 3);
    const std::string saved = Save("saved");
    EXPECT_TRUE(testsupport::Has(saved, "     2       0 = number of lines and circles\n"
                                        "     0\n"
                                        "                      1.000000            1.000000\n"))
        << saved;
    ASSERT_TRUE(Open(dir.Path() / "saved.preinput-kliven").read);
    EXPECT_EQ(GetConstructionLineList().LineAt(0)->GetNumber(), 0);
}

// Regression: "NegativeOK" after "No pore pressure" is its fourth word, and the reader looked
// only at the third, so reopening lost it.
TEST_F(RoundTrip, NegativeOkOnAMaterialWithoutPorePressureIsKept) {
    ASSERT_TRUE(Open(Fixture("no_pore_pressure_negative.preinput-kliven")).read);
    const Cpp_MaterialProperties* clay =
        Cpp_Kliven4Data::CurrentDataSet()->MaterialData().GetMaterialList().FindMaterialConst(1);
    ASSERT_NE(clay, nullptr);
    EXPECT_EQ(clay->Stage(1).GetPorePressureRecord().GetOption(), 2);
    EXPECT_TRUE(clay->Stage(1).GetPorePressureRecord().GetNegativeAllowed());
    EXPECT_TRUE(testsupport::Has(Save("saved"), "          Conventional\n"
                                                "                    200.0          30.00\n"
                                                "          No pore pressure NegativeOK\n"));
}

// Regression: a file whose analysis block comes before a material the program refuses (message
// 3190) was kept in part, but the save wrote the refused material back before the analysis
// block, so the next reopening stopped there and lost the analysis. The partial data of the
// read are saved without the refused material and reopen with every block that was read.
// (File > Open itself puts the problem open before back after such a read.)
TEST_F(RoundTrip, SavingAfterAFailedReadKeepsTheBlocksThatWereRead) {
    const fs::path original = Fixture("analysis_before_failing_material.preinput-kliven");
    const std::string before = testsupport::ReadFile(original);
    app::MainFrame frame;
    EXPECT_FALSE(app::ReadProblemFile(nullptr, original));
    EXPECT_TRUE(testsupport::Has(
        testsupport::ReadFile(dir.Path() / "analysis_before_failing_material.preoutput-kliven"),
        "KLIVEN ERROR NUMBER 3190"));
    fs::path kept;
    ASSERT_TRUE(app::SavePreprocessorDataFile(dir.Path() / "kept", app::kDocumentExtension, kept));
    EXPECT_EQ(kept, dir.Path() / "kept.preinput-kliven");
    EXPECT_EQ(testsupport::ReadFile(original), before);
    const std::string saved = testsupport::ReadFile(kept);
    EXPECT_TRUE(testsupport::Has(saved, "ANAlysis/computation data follow\n")) << saved;
    EXPECT_TRUE(testsupport::Has(saved, "     1 Clay\n")) << saved;
    EXPECT_FALSE(testsupport::Has(saved, "Stiff clay")) << saved;

    ASSERT_TRUE(frame.FileOpen(kept));
    EXPECT_TRUE(Cpp_Kliven4Data::CurrentDataSet()->AnalysisComputationData()->HasData());
    fs::path again;
    ASSERT_TRUE(
        app::SavePreprocessorDataFile(dir.Path() / "again", app::kDocumentExtension, again));
    EXPECT_EQ(testsupport::ReadFile(again), saved);
}

}  // namespace
