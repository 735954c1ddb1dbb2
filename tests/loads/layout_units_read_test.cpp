// A file whose nail or geogrid layout gives a unit index that names no length unit still opens:
// the number is left out with warning 5990, which names the line of the file and the number,
// and the layout is read in the problem's length unit.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/data_error_output.h"
#include "core/file_io.h"
#include "core/units.h"
#include "loads/geogrid_data.h"
#include "loads/nail_data.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/read_input_file.h"
#include "registry/block_readers.h"
#include "support/fake_services.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The nail layout's last line is line 17; the geogrid layout's first line of lengths line 31.
// Both blocks come before the units, as in a document.
std::string Problem(const std::string& nailLengthLine, const std::string& gridElevationLine) {
    return "NAIl data follow -\n"
           "     1 = Number of sets of nail properties.\n"
           "Bar 25\n"
           "     2 1 0\n"
           "  0 0 0 0\n"
           "  0 0 30000 0\n"
           "  10000 0\n"
           "  0 0 0 0 2000 0\n"
           "  1 1 1 1\n"
           "     1 = Number of nail layouts.\n"
           "          1\n"
           "          0\n"
           "          0 1.5\n"
           "          0\n"
           "          4\n"
           "  1.5 20 1 0 0\n" +
           nailLengthLine +
           "\n"
           "     0 = Number of individual nails.\n"
           "GEOgrid data data follow -\n"
           "     1     1     2\n"
           "Grid A\n"
           "  0  0\n"
           "  2000 0 0 0 0 0\n"
           "  1 1 1 1 1 1 1\n"
           "  0\n"
           "  0.5 0 0 0\n"
           "  1 1\n"
           "  0 0\n"
           "  1\n"
           "  0\n" +
           gridElevationLine +
           "\n"
           "  6 1 8 1\n"
           "  3\n"
           "     0 = Number of individual geogrids.\n"
           "SI  units\n"
           "NO compute\n";
}

std::string Warning(const std::string& line, const std::string& number, const std::string& after,
                    const std::string& what, const std::string& input) {
    return "KLIVEN WARNING NUMBER 5990\n"
           "Line " +
           line + " of the input file: the number " + number + " after " + after +
           "\n"
           "names no length unit (0 feet, 1 inches, 2 millimeters, 3 centimeters, 4 meters).\n"
           "The number is left out: " +
           what +
           " is read in the problem's length unit.\n"
           "The following line of input data was entered:\n" +
           input + "\n";
}

class LayoutUnitsRead : public ::testing::Test {
protected:
    void SetUp() override { old_ = fs::current_path(); }
    void TearDown() override {
        fs::current_path(old_);
        Cpp_FileIO::ResetForTests();
        Cpp_DataErrorOutput::ResetForTests();
        Cpp_Kliven4Data::DeleteAllDataSets();
        ClearBlockReaders();
        ResetUnits();
    }
    testsupport::TempDir dir_;
    testsupport::FakeServices fakes_;
    fs::path old_;
};

TEST_F(LayoutUnitsRead, AnIndexThatNamesNoLengthUnitIsLeftOutWithAWarningAndTheFileOpens) {
    const std::string grid = "  2 2 0.5 2";  // millimetres
    struct Case {
        const char* what;
        std::string nailLine, gridLine;
        int nailUnit;           // the layout's unit once read
        int gridElevationUnit;  // the geogrid layout's elevation unit once read
        std::string warning;    // the whole message in the listing; empty: none
    } cases[] = {
        {"no unit (a document before units were kept)", "  15 30", grid, -1, LengthMillimeters, ""},
        {"a unit", "  15 30      4", grid, LengthMeters, LengthMillimeters, ""},
        {"9", "  15 30      9", grid, -1, LengthMillimeters,
         Warning("17", "9", "the nail length of nail layout 1", "the layout", "  15 30      9")},
        {"a negative number", "  15 30 -1", grid, -1, LengthMillimeters,
         Warning("17", "-1", "the nail length of nail layout 1", "the layout", "  15 30 -1")},
        {"a number that is not whole", "  15 30 2.5", grid, -1, LengthMillimeters,
         Warning("17", "2.5", "the nail length of nail layout 1", "the layout", "  15 30 2.5")},
        {"more numbers after the unit", "  15 30 3 7", grid, LengthCentimeters, LengthMillimeters,
         ""},
        {"a geogrid layout's unit", "  15 30", "  2 9 0.5 2", -1, LengthMeters,
         Warning("31", "9", "the elevation of the lowest layer of geogrid layout 1",
                 "the elevation of the lowest layer", "  2 9 0.5 2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir_.Path() / "nails.preinput-kliven";
        testsupport::WriteFile(file, Problem(c.nailLine, c.gridLine));
        fakes_.messageBoxes.requests.clear();
        ASSERT_TRUE(ReadInputDataFile(nullptr, file));
        EXPECT_TRUE(fakes_.messageBoxes.requests.empty());

        Cpp_Kliven4DataSet& ds = *Cpp_Kliven4Data::CurrentDataSet();
        const Cpp_NailLayout& nails = ds.SoilNails()->Layouts()[0];
        EXPECT_EQ(ds.SoilNails()->ActiveLayoutCount(), 1);
        EXPECT_EQ(nails.numberOfNails, 4);
        EXPECT_EQ(nails.inclination, 15.0);
        EXPECT_EQ(nails.nailLength, 30.0);
        EXPECT_EQ(nails.lengthUnit, c.nailUnit);
        ASSERT_EQ(ds.Geogrids()->Layouts().size(), 1u);
        const Cpp_GeogridLayout& grids = ds.Geogrids()->Layouts()[0];
        EXPECT_EQ(grids.lowestElevation.value, 2.0);
        EXPECT_EQ(grids.lowestElevation.unitIndex, c.gridElevationUnit);
        EXPECT_EQ(grids.verticalSpacing.unitIndex, LengthMillimeters);
        EXPECT_EQ(grids.lowestLength.unitIndex, LengthInches);
        EXPECT_EQ(grids.numberOfLayers, 3);

        const std::string listing = testsupport::ReadFile(dir_.Path() / "nails.preoutput-kliven");
        const size_t warnings = listing.find("KLIVEN WARNING NUMBER");
        if (c.warning.empty()) {
            EXPECT_EQ(warnings, std::string::npos) << listing;
        } else {
            EXPECT_NE(listing.find("\n" + c.warning), std::string::npos) << listing;
            EXPECT_EQ(listing.find("KLIVEN WARNING NUMBER", warnings + 1), std::string::npos)
                << listing;
        }
    }
}

}  // namespace
