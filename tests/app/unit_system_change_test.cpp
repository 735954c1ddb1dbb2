// Settings > Units is a change of the document, and the values that follow the unit system come
// from the document opened (or the units chosen), never from the units before.

#include "analysis/analysis_computation_data.h"
#include "app/frame_on_example.h"
#include "core/units.h"
#include "graphics/graphic_grid.h"
#include "loads/nail_data.h"
#include "model/data_set.h"
#include "model/writer.h"

#include <QComboBox>
#include <QDialog>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using UnitSystemChange = testsupport::FrameOnExample;

double CrackWater(Cpp_Kliven4DataSet& dataSet) {
    return dataSet.AnalysisComputationData()->GetCrack().GetUnitWeightOfWater();
}

// Chooses the units in the real "Units Selection" window and presses OK.
void ChooseUnits(QDialog* d, int systemIndex, int lengthIndex, int forceIndex) {
    d->findChild<QComboBox*>("units")->setCurrentIndex(systemIndex);
    if (systemIndex == 2) {
        d->findChild<QComboBox*>("lengthUnits")->setCurrentIndex(lengthIndex);
        d->findChild<QComboBox*>("forceUnits")->setCurrentIndex(forceIndex);
    }
    testsupport::PressButton(d, QDialogButtonBox::Ok);
}

TEST_F(UnitSystemChange, MarksTheDocumentModifiedAndCloseAsksFirst) {
    OpenExample("embankment.preinput-kliven");
    // OK on the units already in use changes nothing.
    RunCommand(ID_SETTINGS_UNITS, [](QDialog* d) { ChooseUnits(d, 0, 0, 0); });
    EXPECT_FALSE(frame.Doc().IsModified());
    EXPECT_FALSE(frame.isWindowModified());

    RunCommand(ID_SETTINGS_UNITS, [](QDialog* d) { ChooseUnits(d, 2, LengthMeters, 4); });
    EXPECT_EQ(GetUnitSystem(), UnitSystemOther);
    EXPECT_TRUE(frame.Doc().IsModified());
    EXPECT_TRUE(frame.isWindowModified());
    // The crack water never given a unit weight follows the units chosen.
    EXPECT_DOUBLE_EQ(CrackWater(DataSet()), 9.8);

    // Another choice of the other units is a change too.
    frame.Doc().SetModifiedFlag(false);
    RunCommand(ID_SETTINGS_UNITS, [](QDialog* d) { ChooseUnits(d, 2, LengthMeters, 3); });
    EXPECT_TRUE(frame.Doc().IsModified());

    // Closing the problem asks; No discards.
    fakes.messageBoxes.answers.push_back(platform::BoxResult::No);
    EXPECT_TRUE(frame.FileNew());
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              std::vector<std::string>{"Save changes to embankment.preinput-kliven?"});
}

// Each value that follows the unit system, after the units were changed and a document in
// other units was opened; the document gives none of them.
struct UnitCase {
    const char* name;
    int unitsBefore;
    const char* unitsLine;
    double crackWater;
    double minimumWeight;
    int nailLengthUnit;
    double gridSpacing;
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

const UnitCase kUnitCases[] = {
    {"OtherThenEnglish", UnitSystemOther, "ENGlish units\n", 62.4, 100.0, LengthFeet, 1.0},
    {"EnglishThenSI", UnitSystemEnglish, "SI  units\n", 9800.0, 1.0, LengthMeters, 0.25},
    {"SIThenOther", UnitSystemSI, "OTHer units\n         4        4\n", 9.8, 100.0, LengthFeet,
     1.0},
    {"SIThenEnglish", UnitSystemSI, "ENGlish units\n", 62.4, 100.0, LengthFeet, 1.0},
};

class UnitDefaultsOnOpen : public testsupport::FrameOn<::testing::TestWithParam<UnitCase>> {};

TEST_P(UnitDefaultsOnOpen, ComeFromTheDocumentOpened) {
    const UnitCase& c = GetParam();
    std::string text =
        testsupport::ReadFile(testsupport::ExamplesDir() / "embankment.preinput-kliven");
    text = std::regex_replace(text, std::regex("ENGlish units\n"), c.unitsLine);
    example = dir.Path() / "problem.preinput-kliven";
    testsupport::WriteFile(example, text);

    // The units before, as a new problem in them has them.
    SetUnitSystem(c.unitsBefore);
    if (c.unitsBefore == UnitSystemOther) SetOtherUnits(LengthMeters, ForceKilonewtons);
    ASSERT_TRUE(frame.FileNew());
    Cpp_GraphicGrid::InitializeGridSettings();
    frame.Doc().SetModifiedFlag(false);  // the new problem as the program starts it

    ASSERT_TRUE(frame.FileOpen(example));
    Cpp_AnalysisComputationData& analysis = *DataSet().AnalysisComputationData();
    EXPECT_DOUBLE_EQ(CrackWater(DataSet()), c.crackWater);
    int forceOption = 0, momentOption = 0;
    double force = 0, moment = 0, minimumWeight = 0;
    analysis.GetImbalance(forceOption, force, momentOption, moment, minimumWeight);
    EXPECT_DOUBLE_EQ(minimumWeight, c.minimumWeight);
    EXPECT_EQ(DataSet().SoilNails()->generationLengthUnit, c.nailLengthUnit);
    EXPECT_DOUBLE_EQ(Cpp_GraphicGrid::Spacing(), c.gridSpacing);

    // Neither the document nor the computation input writes a value of the units before: the
    // defaults are left out, so each reads back as the default of the document's units.
    const fs::path saved = dir.Path() / "saved.preinput-kliven";
    ASSERT_TRUE(frame.FileSaveAs(saved));
    const std::string document = testsupport::ReadFile(saved);
    const fs::path input = dir.Path() / "problem.input-kliven";
    ASSERT_TRUE(WriteInputFileTo(DataSet(), false, input));
    const std::string computation = testsupport::ReadFile(input);
    const std::string unitsCommand(c.unitsLine, std::strchr(c.unitsLine, '\n') + 1);
    for (const std::string& written : {document, computation}) {
        EXPECT_EQ(written.find("UNIt weight of water in crack"), std::string::npos) << written;
        EXPECT_EQ(written.find("MINimum weight"), std::string::npos) << written;
        EXPECT_NE(written.find(unitsCommand), std::string::npos) << written;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnitDefaultsOnOpen, ::testing::ValuesIn(kUnitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every example, its units line made each unit system's: opened in a program running in other
// units, or after a file in other units was opened, its listing and the document saved from it
// are, line by line, those of a program that ran in the file's units all along.
struct s_FileUnits {
    int system;
    const char* line;
};

const s_FileUnits kFileUnits[] = {
    {UnitSystemEnglish, "ENGlish units\n"},
    {UnitSystemSI, "SI  units\n"},
    {UnitSystemOther, "OTHer units\n         4        4\n"},
};

std::vector<std::string> TextLinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class OpenedInAnyUnits : public testsupport::FrameOn<::testing::TestWithParam<std::string>> {
protected:
    struct s_Read {
        std::vector<std::string> listing;
        std::vector<std::string> saved;
    };
    // A new problem in the units given (the other units in metres and newtons, not the file's).
    void RunIn(int system) {
        SetUnitSystem(system);
        SetOtherUnits(LengthMeters, ForceNewtons);
        ASSERT_TRUE(frame.FileNew());
    }
    // File > Open of the text, always as the same file; its listing, then File > Save As.
    s_Read Open(const std::string& text) {
        const fs::path file = dir.Path() / "problem.preinput-kliven";
        testsupport::WriteFile(file, text);
        s_Read read;
        frame.Doc().SetModifiedFlag(false);  // the units set for the run are no change
        EXPECT_TRUE(frame.FileOpen(file));
        read.listing = TextLinesOf(testsupport::ReadFile(dir.Path() / "problem.preoutput-kliven"));
        // The clock of the read is no value of the problem.
        for (std::string& line : read.listing)
            if (line.starts_with("Time and date of run: ")) line = "Time and date of run: -";
        const fs::path saved = dir.Path() / "saved.preinput-kliven";
        EXPECT_TRUE(frame.FileSaveAs(saved));
        read.saved = TextLinesOf(testsupport::ReadFile(saved));
        frame.Doc().SetModifiedFlag(false);
        return read;
    }
    static std::string InUnits(const std::string& example, const s_FileUnits& units) {
        return std::regex_replace(example, std::regex("ENGlish units\n"), units.line);
    }
};

TEST_P(OpenedInAnyUnits, IsListedAndSavedAsInAProgramInTheFilesUnits) {
    const std::string example = testsupport::ReadFile(testsupport::ExamplesDir() / GetParam());
    ASSERT_NE(example.find("ENGlish units\n"), std::string::npos);
    for (const s_FileUnits& file : kFileUnits) {
        const std::string text = InUnits(example, file);
        RunIn(file.system);
        if (file.system == UnitSystemOther) SetOtherUnits(4, 4);
        const s_Read expected = Open(text);
        ASSERT_FALSE(expected.listing.empty());
        for (const s_FileUnits& before : kFileUnits) {
            if (before.system == file.system) continue;
            SCOPED_TRACE(std::string(file.line) + "opened in a program running in " + before.line);
            RunIn(before.system);
            const s_Read read = Open(text);
            EXPECT_EQ(read.listing, expected.listing);
            EXPECT_EQ(read.saved, expected.saved);
            // And after a file in those units was opened.
            Open(InUnits(example, before));
            const s_Read again = Open(text);
            EXPECT_EQ(again.listing, expected.listing);
            EXPECT_EQ(again.saved, expected.saved);
        }
    }
}

std::vector<std::string> ExampleFileNames() {
    std::vector<std::string> names;
    for (const fs::path& file : testsupport::ExampleFiles())
        names.push_back(file.filename().string());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Examples, OpenedInAnyUnits, ::testing::ValuesIn(ExampleFileNames()),
                         [](const auto& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
