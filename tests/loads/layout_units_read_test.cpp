// A file whose nail or geogrid layout gives a unit index that names no length unit (not a whole
// number, negative, out of range) still opens: the number is left out with warning 5990, which
// names the line of the file and the number, and the value is read in the problem's length unit.
// Nails and geogrids read their unit numbers by the same rule.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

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

// The nail layout's last line is line 17; the geogrid layout's line of elevation and spacing is
// line 31, its line of grid lengths line 32. Both blocks come before the units, as in a document.
std::string Problem(const std::string& nailLengthLine, const std::string& gridElevationLine,
                    const std::string& gridLengthLine = "  6 1 8 1") {
    // The line numbers 17, 31 and 32 in the expected warnings count from the first line of this
    // text, so a line added or removed above one of the three parameter lines moves every number
    // after it. The count of nails, 4, stands before the nail length line and the count of layers,
    // 3, right after the grid lengths. The test checks both to see that a bad unit does not throw
    // the reader out of step with the lines.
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
           gridElevationLine + "\n" + gridLengthLine +
           "\n"
           "  3\n"
           "     0 = Number of individual geogrids.\n"
           "SI  units\n"
           "NO compute\n";
}

std::string Warning(const std::string& line, const std::string& number, const std::string& after,
                    const std::string& what, const std::string& input) {
    // The message is built whole, so a change of wording or of a line break in the program fails
    // the test. The number is passed apart from the input line because the two can differ: 1e300
    // in the file is reported as 1e+300, while the echoed line keeps the text as it was typed. The
    // text starts without a line break; the search in the test puts one in front.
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

// Reading a file works on state shared by the whole process: the open files, the error output, the
// data sets, the block readers and the units. TearDown resets all of these, so that a test leaves
// nothing behind for the next one in the same run.
class LayoutUnitsRead : public ::testing::Test {
protected:
    void SetUp() override { old_ = fs::current_path(); }
    void TearDown() override {
        // The working directory goes back before the members are destroyed, which happens after
        // TearDown. Otherwise the temporary directory could still be the current one when it is
        // removed, and Windows refuses to remove a current directory.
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

// The cases run through one table: each writes a problem with its own three lines, reads it, then
// compares the stored values and units and the warnings in the listing. A nail layout whose unit
// is left out holds -1, while a geogrid length in the same position holds LengthMeters, the length
// unit of this SI problem.
TEST_F(LayoutUnitsRead, AnIndexThatNamesNoLengthUnitIsLeftOutWithAWarningAndTheFileOpens) {
    const std::string grid = "  2 2 0.5 2";   // millimetres
    const std::string lengths = "  6 1 8 1";  // inches
    // The geogrid layout's units once read: elevation, spacing, lowest and highest length.
    using GridUnits = std::array<int, 4>;
    const GridUnits gridUnits = {LengthMillimeters, LengthMillimeters, LengthInches, LengthInches};
    const std::string nailAfter = "the nail length of nail layout 1";
    const std::string elevation = "the elevation of the lowest layer";
    const std::string spacing = "the vertical spacing";
    const std::string lowest = "the length of the lowest grid";
    const std::string highest = "the length of the highest grid";
    // A geogrid warning names the length twice: with its layout where the number stands in the
    // file, and without it where the message says what is read in the problem's unit. Only the
    // first form needs this suffix.
    const auto gridAfter = [](const std::string& what) { return what + " of geogrid layout 1"; };
    struct Case {
        const char* what;
        std::string nailLine, gridLine, gridLengthLine;
        int nailUnit;                       // the layout's unit once read
        GridUnits gridUnits;                // the geogrid layout's units once read
        std::vector<std::string> warnings;  // the whole messages in the listing, in order
    } cases[] = {
        {"no unit (a document before units were kept)",
         "  15 30",
         grid,
         lengths,
         -1,
         gridUnits,
         {}},
        {"a unit", "  15 30      4", grid, lengths, LengthMeters, gridUnits, {}},
        {"9",
         "  15 30      9",
         grid,
         lengths,
         -1,
         gridUnits,
         {Warning("17", "9", nailAfter, "the layout", "  15 30      9")}},
        {"a negative number",
         "  15 30 -1",
         grid,
         lengths,
         -1,
         gridUnits,
         {Warning("17", "-1", nailAfter, "the layout", "  15 30 -1")}},
        {"a number that is not whole",
         "  15 30 2.5",
         grid,
         lengths,
         -1,
         gridUnits,
         {Warning("17", "2.5", nailAfter, "the layout", "  15 30 2.5")}},
        {"a nail unit far out of range",
         "  15 30 1e300",
         grid,
         lengths,
         -1,
         gridUnits,
         {Warning("17", "1e+300", nailAfter, "the layout", "  15 30 1e300")}},
        {"a whole number written with a point",
         "  15 30 2.",
         grid,
         lengths,
         LengthMillimeters,
         gridUnits,
         {}},
        {"more numbers after the unit",
         "  15 30 3 7",
         grid,
         lengths,
         LengthCentimeters,
         gridUnits,
         {}},
        {"a geogrid layout's unit",
         "  15 30",
         "  2 9 0.5 2",
         lengths,
         -1,
         {LengthMeters, LengthMillimeters, LengthInches, LengthInches},
         {Warning("31", "9", gridAfter(elevation), elevation, "  2 9 0.5 2")}},
        {"a geogrid unit that is not whole",
         "  15 30",
         "  2 2.5 0.5 2",
         lengths,
         -1,
         {LengthMeters, LengthMillimeters, LengthInches, LengthInches},
         {Warning("31", "2.5", gridAfter(elevation), elevation, "  2 2.5 0.5 2")}},
        {"a negative geogrid spacing unit",
         "  15 30",
         "  2 2 0.5 -1",
         lengths,
         -1,
         {LengthMillimeters, LengthMeters, LengthInches, LengthInches},
         {Warning("31", "-1", gridAfter(spacing), spacing, "  2 2 0.5 -1")}},
        {"geogrid length units far out of range and not whole",
         "  15 30",
         grid,
         "  6 1e300 8 -0.5",
         -1,
         {LengthMillimeters, LengthMillimeters, LengthMeters, LengthMeters},
         {Warning("32", "1e+300", gridAfter(lowest), lowest, "  6 1e300 8 -0.5"),
          Warning("32", "-0.5", gridAfter(highest), highest, "  6 1e300 8 -0.5")}},
        {"geogrid units that name units, one written with a point",
         "  15 30",
         "  2 2. 0.5 3",
         "  6 4 8 0",
         -1,
         {LengthMillimeters, LengthCentimeters, LengthMeters, LengthFeet},
         {}},
    };
    // All cases share one fixture and one file name, so each pass overwrites the input file of the
    // pass before it. Whatever a pass leaves in the fakes has to be cleared by hand.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir_.Path() / "nails.preinput-kliven";
        testsupport::WriteFile(file, Problem(c.nailLine, c.gridLine, c.gridLengthLine));
        // Without this, a box asked for in an earlier case would still be in the list and fail the
        // check below for the wrong case.
        fakes_.messageBoxes.requests.clear();
        ASSERT_TRUE(ReadInputDataFile(nullptr, file));
        // A unit that is left out must not stop the user with a message box; the warning goes to
        // the listing alone.
        EXPECT_TRUE(fakes_.messageBoxes.requests.empty());

        // The data set is fetched again after every read rather than kept across passes, so the
        // checks look at the file just read.
        Cpp_Kliven4DataSet& ds = *Cpp_Kliven4Data::CurrentDataSet();
        const Cpp_NailLayout& nails = ds.SoilNails()->Layouts()[0];
        EXPECT_EQ(ds.SoilNails()->ActiveLayoutCount(), 1);
        EXPECT_EQ(nails.numberOfNails, 4);
        EXPECT_EQ(nails.inclination, 15.0);
        EXPECT_EQ(nails.nailLength, 30.0);
        EXPECT_EQ(nails.lengthUnit, c.nailUnit);
        // An assertion that stops the test, since the next line takes the first layout without a
        // check of its own.
        ASSERT_EQ(ds.Geogrids()->Layouts().size(), 1u);
        const Cpp_GeogridLayout& grids = ds.Geogrids()->Layouts()[0];
        EXPECT_EQ(grids.lowestElevation.value, 2.0);
        EXPECT_EQ(grids.verticalSpacing.value, 0.5);
        EXPECT_EQ(grids.lowestLength.value, 6.0);
        EXPECT_EQ(grids.highestLength.value, 8.0);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        EXPECT_EQ((GridUnits{grids.lowestElevation.unitIndex, grids.verticalSpacing.unitIndex,
                             grids.lowestLength.unitIndex, grids.highestLength.unitIndex}),
                  c.gridUnits);
        EXPECT_EQ(grids.numberOfLayers, 3);

        // Each warning whole and in order, and no other.
        const std::string listing = testsupport::ReadFile(dir_.Path() / "nails.preoutput-kliven");
        size_t at = 0;
        for (const std::string& warning : c.warnings) {
            // The leading line break makes sure that the message starts on a line of its own.
            // Starting from the last match also checks the order, as a warning written too early
            // is not found.
            at = listing.find("\n" + warning, at);
            if (at == std::string::npos) {
                ADD_FAILURE() << "missing:\n" << warning << "\nin\n" << listing;
                // The search position now lies past any text, so going on would add to it and look
                // for the next warning from a meaningless place.
                break;
            }
            // The match is one character longer than the warning because of the line break in
            // front. Adding the warning's length alone leaves the position on its closing line
            // break, which can then serve as the leading one of a warning that follows directly.
            at += warning.size();
        }
        // Counts warnings of every number, not just 5990. Together with the search above this
        // shows that the listing holds the expected messages and no others; for the cases with an
        // empty list it is the only check of the listing.
        size_t count = 0;
        for (size_t w = listing.find("KLIVEN WARNING NUMBER"); w != std::string::npos;
             w = listing.find("KLIVEN WARNING NUMBER", w + 1))
            ++count;
        EXPECT_EQ(count, c.warnings.size()) << listing;
    }
}

}  // namespace
