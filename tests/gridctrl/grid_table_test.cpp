// The data-entry grid and its typed table on the model alone: row headers, the pop-up menu's
// row commands, automatic appending, option and read-only columns, cell readers, filling,
// validation with its messages, reading and sorting.
#include "grid_test_support.h"

#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "gridctrl/grid_cell_combo.h"
#include "gridctrl/grid_ctrl_kdx.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace gridtest;

// Columns: row header, X (double), Y (double, optionally blank as zero), N (integer) and,
// optionally, an option column.
struct Table : ::testing::Test {
    // Only the fixture's own grid gets its window here. A test that makes another CGridCtrlKDX
    // attaches the window itself, or leaves it out on purpose.
    void SetUp() override { grid.AttachWindow(&window); }

    // Rows count the heading row, so Build(5) gives four data rows, numbered 1 to 4.
    void Build(int rows, bool withOption = false, bool yBlankIsZero = false, int autoRows = 0,
               int readOnlyColumn = -1) {
        Build(grid, rows, withOption, yBlankIsZero, autoRows, readOnlyColumn);
    }
    // Static and given the grid as an argument, so that a test can set up further grids with the
    // same columns beside the fixture's own.
    static void Build(CGridCtrlKDX& grid, int rows, bool withOption, bool yBlankIsZero = false,
                      int autoRows = 0, int readOnlyColumn = -1) {
        // Descriptors and titles run side by side, one entry for each grid column. Entry 0 stands
        // for the row headers, which hold no data.
        std::vector<CGridColumnDescriptor> d = {
            {kSkipColumn, false, ""},
            {kDoubleColumn, false, "%.3f"},
            {kDoubleColumn, yBlankIsZero, "%.3f"},
            {kIntegerColumn, false, "%1d"},
        };
        std::vector<std::string> titles = {"", "X", "Y", "N"};
        CGridComboColumn combo;
        if (withOption) {
            // The descriptor and the title are pushed together, so both lists keep the same
            // length. The new entry gets index 4, which is the column number the combo is built
            // with.
            d.push_back({kOptionColumn, false, ""});
            titles.push_back("Kind");
            combo = CGridComboColumn(4, {"Components", "Magnitude and Direction"});
        }
        // The column count comes from the descriptors, so a column added above needs no other
        // change here.
        grid.SetupTable(static_cast<int>(d.size()), rows, false, titles, "Point", combo, d, 0, 60,
                        readOnlyColumn, autoRows);
    }
    // Writes from column 1 on, so texts[0] lands in X. A list shorter than the columns leaves the
    // remaining cells as they were, which the cases without a full row rely on.
    void Row(int r, const std::vector<std::string>& texts) {
        for (std::size_t c = 0; c < texts.size(); ++c)
            grid.SetCellText(r, static_cast<int>(c) + 1, texts[c]);
    }
    // The heading row is left out, so element r - 1 belongs to grid row r.
    std::vector<std::string> Headers() const {
        std::vector<std::string> h;
        for (int r = 1; r < grid.GetRowCount(); ++r) h.push_back(grid.GetCellText(r, 0));
        return h;
    }

    // The order of these members matters: the grid is destroyed first, while the window it was
    // attached to and the fake services still exist.
    testsupport::FakeServices fakes;
    FakeWindow window{400, 300};
    CGridCtrlKDX grid;
};

TEST_F(Table, SetUpNumbersTheRowsAndShowsTitlesAndTheFirstOption) {
    Build(4, true);
    EXPECT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetColumnCount(), 5);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    EXPECT_EQ(grid.GetCellText(0, 1), "X");
    EXPECT_EQ(grid.GetCell(0, 1)->GetFormat(), kHeadingCellFormat);
    EXPECT_EQ(Headers(), (std::vector<std::string>{"Point: 1", "Point: 2", "Point: 3"}));
    EXPECT_EQ(grid.GetCell(2, 1)->GetFormat(), kNumberCellFormat);
    // An assertion that stops the test, because the checks on the option column make sense only
    // for a combo cell.
    ASSERT_NE(dynamic_cast<CGridCellCombo*>(grid.GetCell(3, 4)), nullptr);
    EXPECT_EQ(grid.GetCellText(3, 4), "Components");
    EXPECT_EQ(grid.GetCell(3, 4)->GetFormat(), kOptionCellFormat);
    EXPECT_GE(grid.GetColumnWidth(0), 55);
    EXPECT_GE(grid.GetColumnWidth(1), 60);
    // Writing titles, headers and first options during set-up does not count as a change by the
    // user.
    EXPECT_FALSE(grid.GetModified());
}

TEST_F(Table, AddRowsAboveASelectionInsertsAsManyRowsAndRenumbersEveryHeader) {
    Build(9, true);
    // Each row carries its old number in X, so that the checks below can tell where it went.
    for (int r = 1; r < 9; ++r) grid.SetCellText(r, 1, std::to_string(r));
    // The selection covers rows 3 to 5 and two columns. The number of rows decides how many are
    // inserted, not the number of cells: 9 + 3 = 12 rows.
    grid.SetSelectedRange(3, 1, 5, 2);
    grid.OnMenuCommand(ID_ADD_ROWS_ABOVE);
    ASSERT_EQ(grid.GetRowCount(), 12);
    const std::vector<std::string> headers = Headers();
    for (int r = 1; r < 12; ++r) EXPECT_EQ(headers[r - 1], "Point: " + std::to_string(r));
    EXPECT_EQ(grid.GetCellText(2, 1), "2");
    for (int r = 3; r <= 5; ++r) {
        EXPECT_EQ(grid.GetCellText(r, 1), "");
        EXPECT_EQ(grid.GetCellText(r, 4), "Components");  // the new rows show the first option
        EXPECT_EQ(grid.GetCell(r, 2)->GetFormat(), kNumberCellFormat);
    }
    // The new rows took the places 3 to 5, so the old row 3 is now row 6 and the old row 5 is row
    // 8.
    EXPECT_EQ(grid.GetCellText(6, 1), "3");
    EXPECT_EQ(grid.GetCellText(8, 1), "5");
}

TEST_F(Table, RowCommandsWithoutSelectionWorkOnTheRightClickedRow) {
    Build(5);
    for (int r = 1; r < 5; ++r) grid.SetCellText(r, 1, std::to_string(r));
    grid.OnSize();
    DeviceRect rect;
    // A press on a heading or a row header records the cell but opens no menu.
    ASSERT_TRUE(grid.GetCellRect(0, 1, rect));
    // The point lies two pixels inside the cell's top left corner, clear of its edge.
    EXPECT_TRUE(grid.OnRButtonDown({rect.left + 2, rect.top + 2}).empty());
    EXPECT_EQ(grid.RightClickedCell(), CCellID(0, 1));
    // Row 4 is the last of the five rows. With nothing selected, the recorded cell (4, 2) is what
    // the row commands below go by.
    ASSERT_TRUE(grid.GetCellRect(4, 2, rect));
    const std::vector<GridMenuItem> items = grid.OnRButtonDown({rect.left + 2, rect.top + 2});
    EXPECT_EQ(items, (std::vector<GridMenuItem>{{"Add rows above", ID_ADD_ROWS_ABOVE},
                                                {"Add rows below", ID_ADD_ROWS_BELOW},
                                                {"Delete rows", ID_DELETE_ROWS}}));
    grid.OnMenuCommand(ID_ADD_ROWS_BELOW);  // below the last row: appended
    ASSERT_EQ(grid.GetRowCount(), 6);
    EXPECT_EQ(grid.GetCellText(5, 0), "Point: 5");
    EXPECT_EQ(grid.GetCellText(4, 1), "4");
    // The recorded row stays 4 through these commands. The first deletion takes the row holding
    // "4" and the empty row 5 moves up into its place; the second deletion takes that one. The
    // heading and rows 1 to 3 remain.
    grid.OnMenuCommand(ID_DELETE_ROWS);
    grid.OnMenuCommand(ID_DELETE_ROWS);
    EXPECT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetCellText(3, 1), "3");
    // Every data row may go.
    grid.SetSelectedRange(1, 1, 3, 3);
    // Now there is a selection, and it decides the rows instead of the right-clicked cell: rows 1
    // to 3 go and the heading stays.
    grid.OnMenuCommand(ID_DELETE_ROWS);
    EXPECT_EQ(grid.GetRowCount(), 1);
    // Starts at a value that is no row number, so the 0 below shows that the validation wrote its
    // result even for a table without data rows.
    int last = -5;
    EXPECT_TRUE(grid.ValidateTable(&last));
    EXPECT_EQ(last, 0);
}

TEST_F(Table, AutomaticRowsFollowTabDownAndClicksAtTheEnd) {
    Build(5, false, false, 10);
    grid.OnSize();
    // Tab in the last cell appends 10 rows and the focus stays in the grid.
    grid.SetFocusCell(4, 3);
    // The key goes through the pre-translation before the key handler. By the time the focus moves
    // on from cell (4, 3), row 5 has to exist, or there would be no cell (5, 1) for it to go to.
    grid.PreTranslateKeyDown(VK_TAB);
    grid.OnKeyDown(VK_TAB, false, false);
    EXPECT_EQ(grid.GetRowCount(), 15);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(5, 1));
    EXPECT_EQ(grid.GetCellText(14, 0), "Point: 14");
    // Tab elsewhere appends nothing.
    grid.SetFocusCell(3, 3);
    grid.PreTranslateKeyDown(VK_TAB);
    EXPECT_EQ(grid.GetRowCount(), 15);
    // Down appends on the second-to-last row and not on the last.
    grid.SetFocusCell(14, 1);
    grid.PreTranslateKeyDown(VK_DOWN);
    EXPECT_EQ(grid.GetRowCount(), 15);
    grid.SetFocusCell(13, 1);
    // The pre-translation alone appends the rows. The focus stays on row 13 because OnKeyDown,
    // which would move it, is not called here.
    grid.PreTranslateKeyDown(VK_DOWN);
    EXPECT_EQ(grid.GetRowCount(), 25);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(13, 1));
}

TEST_F(Table, NoAutomaticRowsWithACountOfZero) {
    Build(5);
    // These are the two places where the test above gets new rows, Tab in the last cell and Down
    // on the second-to-last row, now with a count of 0.
    grid.SetFocusCell(4, 3);
    grid.PreTranslateKeyDown(VK_TAB);
    grid.SetFocusCell(3, 1);
    grid.PreTranslateKeyDown(VK_DOWN);
    EXPECT_EQ(grid.GetRowCount(), 5);
}

TEST_F(Table, AReadOnlyColumnLooksLikeAHeadingInAddedRowsAndIsLeftOutOfTheBlankCheck) {
    // Column 2, Y, is the read-only column, and its blanks also read as zero.
    Build(3, false, true, 0, 2);
    // The two rows made by the set-up are locked by hand; the rows appended further down come
    // locked without such a call.
    grid.SetCellEditable(1, 2, false);
    grid.SetCellEditable(2, 2, false);
    EXPECT_FALSE(grid.IsCellEditable(1, 2));
    EXPECT_EQ(grid.GetCell(1, 2)->GetBackColour(),
              grid.GetDefaultCell(true, false)->GetBackColour());
    // Three rows become five, so row 4 is the last of the added ones. Its Y cell is locked while
    // its X cell stays open to typing.
    grid.AppendRows(2);
    EXPECT_FALSE(grid.IsCellEditable(4, 2));
    EXPECT_TRUE(grid.IsCellEditable(4, 1));
    // The lock of an added row is a property of the cell and can be lifted one cell at a time.
    grid.SetCellEditable(4, 2, true);
    EXPECT_TRUE(grid.IsCellEditable(4, 2));
    // Y is left blank, yet row 1 counts as a complete data row and is reported as the last one.
    Row(1, {"1", "", "3"});
    int last = 0;
    EXPECT_TRUE(grid.ValidateTable(&last));
    EXPECT_EQ(last, 1);
}

TEST_F(Table, DisablingClearsFocusAndSelectionAndGreysTheBackground) {
    Build(4);
    grid.SetFocusCell(2, 2);
    grid.SetSelectedRange(1, 1, 2, 2);
    grid.EnableGrid(false);
    EXPECT_FALSE(grid.GetFocusCell().IsValid());
    EXPECT_EQ(grid.GetSelectedCount(), 0u);
    EXPECT_EQ(grid.GetDefaultCell(false, false)->GetBackColour(), kDisabledGridBackground);
    // Enabling restores the background but not the selection that disabling cleared.
    grid.EnableGrid(true);
    EXPECT_EQ(grid.GetDefaultCell(false, false)->GetBackColour(), kEnabledGridBackground);
    EXPECT_EQ(grid.GetSelectedCount(), 0u);
}

// A cell is a number only as a whole: a comma, a word or a second number after the digits made
// the reading take the number before them ("80,5" was stored as 80).
TEST(CellScanning, ReadsAWholeNumberAndRefusesATextWithAnythingAfterIt) {
    // The values i and d count only where their flag is true; a refused text makes no promise
    // about the output variable, so it is not compared.
    struct Case {
        const char* text;
        bool isInt;
        int i;
        bool isDouble;
        double d;
    };
    // Blanks and tabs around a number are allowed, but nothing else is. 2147483647 is the largest
    // int, so 2147483648 is refused as an integer and still read as a double. The smallest int is
    // written as -2147483647 - 1, because 2147483648 does not fit an int before the minus is
    // applied. "1e400" is beyond the range of a double, and "inf" and "nan" are refused although
    // the standard library's conversions accept them.
    const Case cases[] = {
        {"12abc", false, 0, false, 0},
        {"1.5x", false, 0, false, 0},
        {"80,5", false, 0, false, 0},
        {"1,5", false, 0, false, 0},
        {"1.234,5", false, 0, false, 0},
        {"12 13", false, 0, false, 0},
        {"1.5", false, 0, true, 1.5},
        {"x1.5", false, 0, false, 0},
        {"  -7", true, -7, true, -7.0},
        {" 80.5 ", false, 0, true, 80.5},
        {"\t7\t", true, 7, true, 7.0},
        {"+3", true, 3, true, 3.0},
        {"", false, 0, false, 0},
        {"abc", false, 0, false, 0},
        {".5", false, 0, true, 0.5},
        {"2147483647", true, 2147483647, true, 2147483647.0},
        {"-2147483648", true, -2147483647 - 1, true, -2147483648.0},
        {"2147483648", false, 0, true, 2147483648.0},
        {"-99999999999999999999", false, 0, true, -1e20},
        {"inf", false, 0, false, 0},
        {"nan", false, 0, false, 0},
        {"1e400", false, 0, false, 0},
        {"2e2", false, 0, true, 200.0},
    };
    for (const Case& c : cases) {
        int i = 0;
        double d = 0;
        // Both readers get the same text, since one may take what the other refuses: "1.5" is a
        // double and no integer.
        EXPECT_EQ(ScanCellInteger(c.text, i), c.isInt) << c.text;
        if (c.isInt) {
            EXPECT_EQ(i, c.i) << c.text;
        }
        EXPECT_EQ(ScanCellDouble(c.text, d), c.isDouble) << c.text;
        if (c.isDouble) {
            EXPECT_DOUBLE_EQ(d, c.d) << c.text;
        }
    }
}

TEST_F(Table, ReadersShowTheTooLongMessageAndOptionsMatchWholeAndCaseSensitive) {
    Build(4, true);
    // 80 characters is the shortest text that is too long; the validation cases below show that 79
    // still pass.
    grid.SetCellText(1, 1, std::string(80, '1'));
    double d = 0;
    EXPECT_FALSE(grid.GetItemDouble(1, 1, &d, false));
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "ERROR");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text, "Input string is too long.");
    EXPECT_EQ(fakes.messageBoxes.requests[0].icon, platform::BoxIcon::None);
    EXPECT_EQ(fakes.messageBoxes.requests[0].buttons, platform::BoxButtons::Ok);
    // Nothing was written to row 2, so the cell is blank. With the last argument true a blank
    // reads as 0 and the call succeeds.
    EXPECT_TRUE(grid.GetItemDouble(2, 1, &d, true));
    EXPECT_EQ(d, 0.0);
    int i = 0;
    grid.SetCellText(1, 3, "12abc");
    EXPECT_FALSE(grid.GetItemInt(1, 3, &i));
    // Blanks around the digits do not matter, unlike the letters after them in the text before.
    grid.SetCellText(1, 3, " 12 ");
    EXPECT_TRUE(grid.GetItemInt(1, 3, &i));
    EXPECT_EQ(i, 12);
    // The index counts from 0 in the order of the combo's list, and -1 means no match. A different
    // capital, a trailing blank or an empty text is enough to miss.
    const std::pair<const char*, int> options[] = {{"Components", 0},
                                                   {"Magnitude and Direction", 1},
                                                   {"components", -1},
                                                   {"Components ", -1},
                                                   {"", -1}};
    for (const auto& [text, index] : options) {
        grid.SetCellText(1, 4, text);
        EXPECT_EQ(grid.FindOptionIndex(1, 4), index) << text;
    }
}

// Each case fills rows 1 to 5 of a six-row table (X, Y, N and the option) and validates with
// the limits given; the whole message is checked, or none when the table is good.
TEST_F(Table, ValidationReportsTheFirstProblemWithItsWholeMessage) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        bool yBlankIsZero;
        // A limit of -1 means that this side is not checked.
        int minimum;
        int maximum;
        std::string message;  // empty: valid
        // What the validation writes to its output. It is -1 when a row has a blank cell or lacks
        // its option, and the row before the gap when data follow a blank line. Errors in the
        // contents of cells and in the number of rows still report the true last row, so "bad
        // double later" expects 3 although the error is in row 2.
        int lastDataRow;
    };
    const std::string c0 = "Components";
    // The ending shared by the messages on floating-point cells; those on integer cells do not
    // have it.
    const std::string point = " The decimal separator is a point (1.5, not 1,5).";
    // Several cases hold two faults to fix the order of the checks. In "blank line then data" row
    // 4 also has blank cells, but the gap is reported. In "missing option before blank cell" the
    // option comes first. In "bad double later" rows 2 and 3 are both wrong and row 2 is named. An
    // option alone does not make a row non-blank, so a row with nothing but "Components" still
    // counts as a blank line.
    const Case cases[] = {
        {"blank line then data",
         {{"1", "2", "3", c0}, {"1", "2", "3", c0}, {"", "", "", c0}, {"4", "", "", c0}},
         false,
         -1,
         -1,
         "Non-blank cells in row 4 of data follow one or more blank lines of data",
         2},
        {"blank cell", {{"1", "", "3", c0}}, false, -1, -1, "Blank cells in row 1 of data", -1},
        {"blank cell read as zero", {{"1", "", "3", c0}}, true, -1, -1, "", 1},
        {"bad double",
         {{"x1.5", "2", "3", c0}},
         false,
         -1,
         -1,
         "Illegal floating point value in field (row 1, col 1)." + point,
         1},
        {"double with a tail",
         {{"1.5x", "2", "3", c0}},
         false,
         -1,
         -1,
         "Illegal floating point value in field (row 1, col 1)." + point,
         1},
        {"decimal comma",
         {{"1", "2", "3", c0}, {"80,5", "2", "3", c0}},
         false,
         -1,
         -1,
         "Illegal floating point value in field (row 2, col 1)." + point,
         2},
        {"bad double later",
         {{"1", "2", "3", c0}, {"1", "2y", "3", c0}, {"1", "y", "3", c0}},
         false,
         -1,
         -1,
         "Illegal floating point value in field (row 2, col 2)." + point,
         3},
        {"bad integer", {{"1", "2", "x", c0}}, false, -1, -1, "Illegal integer in field.", 1},
        {"integer out of range",
         {{"1", "2", "2147483648", c0}},
         false,
         -1,
         -1,
         "Illegal integer in field.",
         1},
        {"integer with a tail",
         {{"1", "2", "12abc", c0}},
         false,
         -1,
         -1,
         "Illegal integer in field.",
         1},
        {"integer with a point",
         {{"1", "2", "1.5", c0}},
         false,
         -1,
         -1,
         "Illegal integer in field.",
         1},
        {"80 characters",
         {{std::string(80, '1'), "2", "3", c0}},
         false,
         -1,
         -1,
         "Input string is too long.",
         1},
        {"79 characters", {{std::string(79, '1'), "2", "3", c0}}, false, -1, -1, "", 1},
        {"long integer",
         {{"1", "2", std::string(80, '1'), c0}},
         false,
         -1,
         -1,
         "Illegal integer value in field (row 1, col 3)",
         1},
        {"too few",
         {{"1", "2", "3", c0}},
         false,
         2,
         -1,
         "Not enough values (rows of data): 1 values entered, minimum number required = 2",
         1},
        {"none with a minimum",
         {},
         false,
         2,
         -1,
         "Not enough values (rows of data): 0 values entered, minimum number required = 2",
         0},
        {"too many",
         {{"1", "2", "3", c0}, {"1", "2", "3", c0}, {"1", "2", "3", c0}, {"1", "2", "3", c0}},
         false,
         -1,
         3,
         "Too many values (rows of data): 4 values entered, maximum number allowed = 3",
         4},
        {"not an option",
         {{"1", "2", "3", c0}, {"1", "2", "3", "components"}},
         false,
         -1,
         -1,
         "Option selected in row 2 of data is not a valid option",
         2},
        {"option with a trailing blank",
         {{"1", "2", "3", "Components "}},
         false,
         -1,
         -1,
         "Option selected in row 1 of data is not a valid option",
         1},
        {"missing option before blank cell",
         {{"1", "", "3", ""}},
         false,
         -1,
         -1,
         "Missing option selected in row 1 of data",
         -1},
        {"only an option is an empty row",
         {{"", "", "", "Magnitude and Direction"}},
         false,
         -1,
         -1,
         "",
         0},
        {"every row filled",
         {{"1", "2", "3", c0},
          {"1", "2", "3", c0},
          {"1", "2", "3", c0},
          {"1", "2", "3", c0},
          {"1", "2", "3", c0}},
         false,
         -1,
         -1,
         "",
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's grid is used for every case, so it is emptied and built again; otherwise
        // texts of the case before would remain in rows the next one does not fill.
        grid.DeleteAllItems();
        Build(6, true, c.yBlankIsZero);
        // Rows beyond those of the case keep only the first option from the set-up, which counts
        // as empty.
        for (std::size_t r = 0; r < c.rows.size(); ++r) Row(static_cast<int>(r) + 1, c.rows[r]);
        // Cleared after the filling, right before the validation, so that the count of one below
        // covers the validation's message and nothing earlier.
        fakes.messageBoxes.requests.clear();
        // No case expects -9, so a result that was not written would show up.
        int last = -9;
        // The return value and the message go together: true exactly where no message is expected.
        EXPECT_EQ(grid.ValidateTableData(&last, c.minimum, c.maximum), c.message.empty());
        EXPECT_EQ(last, c.lastDataRow);
        if (c.message.empty()) {
            EXPECT_TRUE(fakes.messageBoxes.requests.empty());
        } else {
            ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
            EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "ERROR");
            EXPECT_EQ(fakes.messageBoxes.requests[0].text, c.message);
            EXPECT_EQ(fakes.messageBoxes.requests[0].icon, platform::BoxIcon::None);
        }
    }
}

TEST_F(Table, AnEmptyIntegerCellPassesTheBlankCheckWithBlankAsZeroButNotTheTypeCheck) {
    // A table of its own, because here it is the integer column that takes blanks as zero, which
    // Build does not offer.
    std::vector<CGridColumnDescriptor> d = {
        {}, {kDoubleColumn, false, "%.3f"}, {kIntegerColumn, true, "%1d"}};
    grid.SetupTable(3, 4, false, {"", "X", "N"}, "", {}, d, 0, 60, -1, 0);
    // N stays empty. The blank check lets it through because of the column's flag, but the check
    // of its type still finds no integer in it.
    Row(1, {"1", ""});
    int last = 0;
    EXPECT_FALSE(grid.ValidateTable(&last));
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{"Illegal integer in field."});
    EXPECT_EQ(grid.GetCellText(1, 0), "1");  // bare numbers without a label
}

TEST_F(Table, FillingAppendsRowsForTheDataAndReadingGivesTheValuesBack) {
    // The heading and 20 data rows, five fewer than the data set below needs.
    Build(21, true, true);
    TableValues rows(25);
    for (int r = 0; r < 25; ++r) {
        // Slot c of a table row belongs to grid column c + 1, because the row headers have no
        // slot. Number columns use the number member, while integer and option columns use the
        // integer member.
        rows[r][0].number = r + 0.5;
        rows[r][1].number = -r;
        rows[r][2].integer = r * 10;
        rows[r][3].integer = r % 2;
    }
    ASSERT_TRUE(grid.SetTableValues(rows, 25));
    // 25 data rows, one empty row and the heading make 27, so 21 + 6.
    EXPECT_EQ(grid.GetRowCount(), 27);  // 6 rows appended: the data and one empty row
    EXPECT_EQ(grid.GetCellText(27 - 1, 0), "Point: 26");
    // Data row r is shown in grid row r + 1. Grid row 3 therefore shows 2 + 0.5 in X and 2 * 10 in
    // N, and grid row 2 shows option 1.
    EXPECT_EQ(grid.GetCellText(3, 1), "2.500");
    EXPECT_EQ(grid.GetCellText(3, 3), "20");
    EXPECT_EQ(grid.GetCellText(2, 4), "Magnitude and Direction");
    EXPECT_EQ(grid.GetCellText(26, 1), "");
    EXPECT_FALSE(grid.GetModified());
    TableValues back;
    ASSERT_TRUE(grid.GetTableValues(back, 1, -1));
    // The empty row at the end is not read back.
    ASSERT_EQ(back.size(), 25u);
    for (int r = 0; r < 25; ++r) {
        EXPECT_DOUBLE_EQ(back[r][0].number, rows[r][0].number);
        EXPECT_DOUBLE_EQ(back[r][1].number, rows[r][1].number);
        EXPECT_EQ(back[r][2].integer, rows[r][2].integer);
        EXPECT_EQ(back[r][3].integer, rows[r][3].integer);
    }
}

// A big table makes the rows it shows, and reads back what it was filled with to the last
// bit, shown or not, except the row edited, which reads back as typed.
TEST_F(Table, ABigTableReadsBackEveryUnchangedRowWholeAndTheEditedRowAsTyped) {
    const int n = 20000;
    // Exactly the heading and the n data rows. Unlike the smaller table above, which had to grow,
    // this one has room for the data and gets no empty row.
    Build(n + 1, true);
    TableValues rows(n);
    for (int r = 0; r < n; ++r) {
        // Sevenths and thirds need more than the three decimals shown, so a value read back from
        // the cell's text would differ from the one filled in.
        rows[r][0].number = r / 7.0;
        rows[r][1].number = -r * 1e-4 - 1.0 / 3;
        rows[r][2].integer = r;
        rows[r][3].integer = r % 2;
    }
    ASSERT_TRUE(grid.SetTableValues(rows, n));
    EXPECT_EQ(grid.GetRowCount(), n + 1);
    // Row 10000, far from both ends; its values are in rows[9999].
    const int edited = n / 2;  // grid row of data row edited - 1
    EXPECT_EQ(grid.GetCellText(edited, 0), "Point: " + std::to_string(edited));
    EXPECT_EQ(grid.GetCellText(edited, 1), ShownNumber("%.3f", rows[edited - 1][0].number));
    EXPECT_EQ(grid.GetCellText(edited + 1, 4), "Components");
    EXPECT_EQ(grid.GetCellText(n, 3), std::to_string(n - 1));
    EXPECT_FALSE(grid.GetModified());
    // Grid column 2 is slot 1, the one changed in the expected values. The rest of that row must
    // still come back with its full digits.
    grid.SetCellTextAndNotify(edited, 2, "7.25");
    TableValues back;
    ASSERT_TRUE(grid.GetTableValues(back, 1, -1));
    TableValues expected = rows;
    expected[edited - 1][1].number = 7.25;
    ASSERT_EQ(back.size(), expected.size());
    // Compares whole rows and stops at the first difference, rather than reporting up to 20000 of
    // them.
    for (int r = 0; r < n; ++r) ASSERT_EQ(back[r], expected[r]) << r;
}

// The X column fits the widest value of the whole table wherever it is: found once when the
// table is filled, and looked for again once its row has moved, shows another text or is gone.
TEST_F(Table, TheColumnFitsTheWidestValueOfTheRowsNotShownYet) {
    // The widest value sits in data row 3000 and the runner-up in data row 4000, far below the
    // heading.
    const int n = 5000, widest = 3001, second = 4001;  // grid rows
    // Gives the width a column takes for a single value, measured by a small grid with the same
    // window. The expected widths thus need no fixed pixel numbers.
    const auto widthOf = [&](double x) {
        CGridCtrlKDX one;
        one.AttachWindow(&window);
        Build(one, 3, true);
        TableValues row(1);
        row[0][0].number = x;
        one.SetTableValues(row, 1);
        one.AutoSizeColumn(1, 3);
        return one.GetColumnWidth(1);
    };
    // Each case changes the filled grid once and names the value the X column must fit afterwards.
    // Deleting row 10 moves the widest value up to row 3000, where it still has to be found.
    const struct {
        const char* what;
        std::function<void(CGridCtrlKDX&)> change;
        double fitted;
    } cases[] = {
        {"filled", [](CGridCtrlKDX&) {}, -123456789.0},
        {"the widest row shown", [&](CGridCtrlKDX& g) { g.GetCellText(widest, 1); }, -123456789.0},
        {"the widest row edited", [&](CGridCtrlKDX& g) { g.SetCellText(widest, 1, "1"); },
         -98765432.0},
        {"a row above it deleted", [](CGridCtrlKDX& g) { g.DeleteRow(10); }, -123456789.0},
        {"the widest row deleted", [&](CGridCtrlKDX& g) { g.DeleteRow(widest); }, -98765432.0},
    };
    // Without three clearly different widths a wrong choice of value would go unnoticed below. The
    // last of them, for n, stands for the ordinary rows.
    ASSERT_LT(widthOf(-98765432.0), widthOf(-123456789.0));
    ASSERT_LT(widthOf(n), widthOf(-98765432.0));
    for (const auto& c : cases) {
        CGridCtrlKDX g;
        g.AttachWindow(&window);
        Build(g, n + 1, true);
        TableValues rows(n);
        for (int r = 0; r < n; ++r) rows[r][0].number = r;
        rows[widest - 1][0].number = -123456789.0;
        rows[second - 1][0].number = -98765432.0;
        // The order is fill, change, fit: the width is asked for only after the change, so a
        // widest value remembered from the filling would be out of date in the cases that remove
        // it.
        g.SetTableValues(rows, n);
        c.change(g);
        g.AutoSizeColumn(1, 3);
        EXPECT_EQ(g.GetColumnWidth(1), widthOf(c.fitted)) << c.what;
    }
}

// A value too long to show in a cell is refused on reading, also in a row never shown (nor
// measured: the grid has no window).
TEST_F(Table, AValueTooLongForItsCellIsRefusedInARowNeverShown) {
    const int n = 1000;
    CGridCtrlKDX unshown;
    Build(unshown, n + 1, false);
    TableValues rows(n);
    for (int r = 0; r < n; ++r) rows[r][0].number = r;
    // In the column's format this is a sign, 301 digits, a point and three decimals, 306
    // characters in all, against a limit of 79. It sits in grid row 901, which the test never asks
    // for.
    rows[900][1].number = -1e300;
    unshown.SetTableValues(rows, n);
    TableValues back;
    EXPECT_FALSE(unshown.GetTableValues(back, 1, -1));
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{"Input string is too long."});
}

TEST_F(Table, FillingFewRowsPutsTheFirstOptionBackInTheRowsAfterTheData) {
    Build(11, true);
    // All ten rows get the second option, so both the rows with data and the rows after them start
    // from the same text.
    for (int r = 1; r < 11; ++r) grid.SetCellText(r, 4, "Magnitude and Direction");
    TableValues rows(2);
    rows[0][3].integer = 1;
    rows[1][3].integer = 1;
    grid.SetTableValues(rows, 2);
    // Two data rows fit with room to spare, so the table keeps its size and the eight rows left
    // over are reset.
    EXPECT_EQ(grid.GetRowCount(), 11);
    EXPECT_EQ(grid.GetCellText(2, 4), "Magnitude and Direction");
    for (int r = 3; r <= 10; ++r) EXPECT_EQ(grid.GetCellText(r, 4), "Components") << r;
}

// A typed or pasted number in a floating-point column is shown in the column's format where that
// shows it exactly and whole otherwise, so a cell never shows less than the table reads back;
// what is no whole number stays for the check.
TEST_F(Table, TypedAndPastedNumbersTakeTheColumnFormatAndOtherTextsStay) {
    Build(4);
    // Filling one row first puts a value in every column of row 1, so the reading below finds a
    // complete row after only X is changed.
    grid.SetTableValues(TableValues(1), 1);
    grid.OnEndInPlaceEdit(1, 1, "20", VK_TAB);
    EXPECT_EQ(grid.GetCellText(1, 1), "20.000");
    TableValues back;
    ASSERT_TRUE(grid.GetTableValues(back, 1, -1));
    EXPECT_EQ(back[0][0].number, 20);

    // In the format "%.3f" the number 15.0004 would become "15.000", so it stays as typed. Column
    // 3 holds integers, whose texts are not rewritten, hence "07" stays.
    const struct {
        int col;
        const char* typed;
        const char* shown;
    } cases[] = {
        {1, "52", "52.000"},
        {1, " -7.25 ", "-7.250"},
        {2, "15.0004", "15.0004"},
        {2, "12abc", "12abc"},
        {1, "", ""},
        {3, "7", "7"},
        {3, "07", "07"},
        {1, "1e2", "100.000"},
        {1, "inf", "inf"},
    };
    for (const auto& c : cases) {
        // Reset to a known text, so that neither check can pass on what an earlier case left. For
        // the empty text it also means that there is something to clear.
        grid.SetCellText(2, c.col, "0");
        grid.OnEndInPlaceEdit(2, c.col, c.typed, VK_RETURN);
        EXPECT_EQ(grid.GetCellText(2, c.col), c.shown) << "typed " << c.typed;
        grid.SetCellText(3, c.col, "0");
        grid.PasteTextToGrid(3, c.col, c.typed, false);
        // The result is not compared for an empty pasted text, only for an empty typed one.
        if (*c.typed) {
            EXPECT_EQ(grid.GetCellText(3, c.col), c.shown) << "pasted " << c.typed;
        }
    }
}

// What an in-place editor asks before it closes: a number cell refuses every text that is not
// one number as a whole, naming the cell; blanks are left to the validation, and headings and
// option cells hold any text.
TEST_F(Table, ANumberCellRefusesATypedTextThatIsNotWhollyANumber) {
    Build(4, true);
    const std::string point = " The decimal separator is a point (1.5, not 1,5).";
    // The integer message names row and column here, whereas the validation of the whole table
    // says only "Illegal integer in field." for the same text.
    const struct {
        int row;
        int col;
        std::string typed;
        std::string refusal;  // empty: taken
    } cases[] = {
        {2, 1, "80,5", "Illegal floating point value in field (row 2, col 1)." + point},
        {1, 2, "1,5", "Illegal floating point value in field (row 1, col 2)." + point},
        {3, 2, "1.5x", "Illegal floating point value in field (row 3, col 2)." + point},
        {1, 1, "x", "Illegal floating point value in field (row 1, col 1)." + point},
        {1, 1, std::string(80, '1'), "Input string is too long."},
        {1, 3, "12abc", "Illegal integer value in field (row 1, col 3)"},
        {2, 3, "1.5", "Illegal integer value in field (row 2, col 3)"},
        {1, 1, " 80.5 ", ""},
        {1, 1, "-1e2", ""},
        {1, 3, "12", ""},
        {1, 1, "", ""},
        {1, 2, "  ", ""},
        {1, 4, "anything", ""},
        {0, 1, "80,5", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.RefusedCellText(c.row, c.col, c.typed), c.refusal)
            << "row " << c.row << ", col " << c.col << ": " << c.typed;
}

TEST(TableSort, SelectionSortKeepsTheEarlierOfEqualValuesFirst) {
    // Rows tagged by slot 1: 3, 1a, 2, 1b -> 1a, 1b, 2, 3; and 1a, 1b, 0 -> 0, 1b, 1a (the
    // selection sort's exchange moves 1a behind 1b).
    auto sorted = [](std::vector<std::pair<double, int>> in) {
        // Slot 0 holds the value sorted by and slot 1 a tag that tells equal values apart
        // afterwards.
        TableValues v(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            v[i][0].number = in[i].first;
            v[i][1].integer = in[i].second;
        }
        // Three slots take part in the exchange, so the tag in slot 1 travels with its value.
        SortTableRowsByFirstValue(v, static_cast<int>(v.size()), 3);
        std::vector<std::pair<double, int>> out;
        for (const TableRow& row : v) out.push_back({row[0].number, row[1].integer});
        return out;
    };
    using V = std::vector<std::pair<double, int>>;
    EXPECT_EQ(sorted({{3, 0}, {1, 'a'}, {2, 0}, {1, 'b'}}),
              (V{{1, 'a'}, {1, 'b'}, {2, 0}, {3, 0}}));
    EXPECT_EQ(sorted({{1, 'a'}, {1, 'b'}, {0, 0}}), (V{{0, 0}, {1, 'b'}, {1, 'a'}}));
    // Slots beyond the count given stay with their rows' places.
    TableValues v(2);
    // With a count of 1 just slot 0 is exchanged: the values 2 and 1 change places while the 7 in
    // slot 5 remains in row 0.
    v[0][0].number = 2;
    v[0][5].integer = 7;
    v[1][0].number = 1;
    SortTableRowsByFirstValue(v, 2, 1);
    EXPECT_EQ(v[0][0].number, 1);
    EXPECT_EQ(v[0][5].integer, 7);
}

TEST_F(Table, SortedReadingOrdersTheRowsAndAFailedReadKeepsTheMessage) {
    Build(6);
    Row(1, {"3", "1", "1"});
    Row(2, {"1", "2", "2"});
    Row(3, {"2", "3", "3"});
    TableValues v;
    // The last argument 0 asks for sorting by the first value. X holds 3, 1, 2, so the rows come
    // out with N as 2, 3, 1.
    ASSERT_TRUE(grid.GetTableValuesSorted(v, -1, -1, 0));
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0][2].integer, 2);
    EXPECT_EQ(v[2][2].integer, 1);
    // With -1 the rows keep the grid's order. The same vector is passed again and holds the new
    // reading alone.
    ASSERT_TRUE(grid.GetTableValuesSorted(v, -1, -1, -1));
    EXPECT_EQ(v[0][2].integer, 1);
}

TEST_F(Table, FindLastDataRowCountsEveryCellAndSpeaksOnlyWhenAsked) {
    Build(6, false, true);
    Row(1, {"1", "2", "3"});
    Row(3, {"1", "2", "3"});
    int last = 0;
    // Row 2 is blank between two filled rows. The second argument silences the message but does
    // not change the result.
    EXPECT_FALSE(grid.FindLastDataRow(&last, false));
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
    EXPECT_FALSE(grid.FindLastDataRow(&last, true));
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              std::vector<std::string>{"Non-blank cells in row 3 of data follow blank line"});
    // With row 3 emptied no gap is left, so row 2 alone decides the next results.
    grid.SetCellText(3, 1, "");
    grid.SetCellText(3, 2, "");
    grid.SetCellText(3, 3, "");
    grid.SetCellText(2, 1, "5");  // a blank cell even where blanks read as zero
    EXPECT_FALSE(grid.FindLastDataRow(&last, true));
    // Row 2 is blank again and nothing follows it, so row 1 is the last data row.
    grid.SetCellText(2, 1, "");
    EXPECT_TRUE(grid.FindLastDataRow(&last, true));
    EXPECT_EQ(last, 1);
}

TEST_F(Table, ColumnTitlesNeedOnePerColumn) {
    Build(3);
    // Two titles for four columns are refused as a whole, and the titles shown before remain.
    EXPECT_FALSE(grid.SetColumnTitles({"", "A"}));
    EXPECT_EQ(grid.GetCellText(0, 1), "X");
    // The first title belongs to the column of row headers, so "B" goes to column 2.
    EXPECT_TRUE(grid.SetColumnTitles({"Item", "A", "B", "C"}));
    EXPECT_EQ(grid.GetCellText(0, 2), "B");
}

}  // namespace
