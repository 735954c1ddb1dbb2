// The menu bar and the main tool bar as the user sees them: every menu with its entries in
// order (submenus inside brackets, "-" a separator, "*" a checkable entry), and the tool bar's
// commands in order.

#include "app/main_frame.h"
#include "frame_on_example.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// A menu's entries on one line.
QString MenuText(QMenu* menu) {
    // The pieces are gathered first and joined at the end, so a submenu comes back from the
    // recursive call as one finished string and stands inside its parent's line as a single piece,
    // at whatever depth it lies.
    QStringList entries;
    for (QAction* a : menu->actions()) {
        // The order of these tests matters. A separator is settled first, because it is shown by
        // its mark and not by its text. An action that opens a submenu comes next and gets the
        // brackets. What is left is a plain entry: the tab between its label and its shortcut
        // becomes a space, so "&New", tab, "Ctrl+N" reads "&New Ctrl+N", and a checkable one gets
        // "*" directly after its text.
        if (a->isSeparator())
            entries << "-";
        else if (a->menu())
            entries << a->text() + " [" + MenuText(a->menu()) + "]";
        else
            entries << a->text().replace('\t', ' ') + (a->isCheckable() ? "*" : "");
    }
    // A menu without entries gives an empty string, which is why an empty submenu reads "Recent
    // Files []".
    return entries.join(" | ");
}

using MainMenu = testsupport::FrameOnExample;

// The comparison is of whole lines, so a moved separator, a lost shortcut, a changed "&" mnemonic
// or an entry that stops being checkable fails it as surely as a missing entry does.
TEST_F(MainMenu, EveryMenuHoldsItsEntriesInOrder) {
    QStringList menus;
    // MenuText reads the menu it is given at once, so each action on the bar has to open a menu.
    for (QAction* a : frame.menuBar()->actions()) menus << a->text() + ": " + MenuText(a->menu());
    // One string for each menu, in the order of the bar. Neighbouring literals are joined by the
    // compiler and only a comma ends a menu, so a comma left out merges two menus and shows up as
    // a wrong count below.
    const QStringList expected = {
        "&File: &New Ctrl+N | &Open... Ctrl+O | &Close | &Save Ctrl+S | Save &As... | - | "
        "Create KLIVEN Data File | Save Preferences | - | &Print... | Print Pre&view | "
        "P&rint Setup... | - | Recent Files [] | - | E&xit",
        "&Edit: &Copy Ctrl+C | - | Delete All Construction Lines | Delete All Construction Circles "
        "| Retriangulate Interpolation Data Set | Delete Triangles Outside Material | Rescale "
        "coordinates | Renumber [Profile Lines | Reinforcement Lines | Piezometric Lines]",
        "&View: &Toolbar* | &Status Bar* | Data Information Window* | Display Selection Palette*",
        "Display: Selections ... | Clear Display for Selection | Material Property Table* | - | "
        "Grid Settings ... | Grid Snap* | Display Grid Points* | Display Grid Lines* | Increase "
        "Grid Spacing | Decrease Grid Spacing",
        "Settings: General | Units | Scaling [Distributed loads | Line loads | Reinforcement "
        "forces] | Data Entry Options | Selected Item Options",
        "Data: Heading for Problem | Profile Lines Ctrl+P | Material Properties [Stage 1 Ctrl+M | "
        "Stage 2 | Copy Stage 1 to Stage 2] | Piezometric Lines [Stage 1 Ctrl+Z | Stage 2] | "
        "Interpolation Data [Pressure values - Stage 1 | Pressure values - Stage 2 | Pore "
        "pressure ratios (r-sub-u) - Stage 1 | Pore pressure ratios (r-sub-u) - Stage 2 | "
        "Strength values - Stage 1 | Strength values - Stage 2] | Slope Line | Distributed Loads "
        "[Stage 1 Ctrl+D | Stage 2] | Line Loads [Stage 1 Ctrl+L | Stage 2] | Reinforcement | "
        "Nails and Geogrids [Define Nail Properties | Nail Layouts | Enter Nail Data | Generate "
        "Reinforcement for Nails | - | Define Geogrid Properties | Geogrid Layouts | Individual "
        "Geogrids | Enter Geogrid Data | Generate Reinforcement for Geogrids] | "
        "Analysis/Computation Ctrl+A | Analysis/Computation - Optional Data | \"Other\" Data "
        "Input | - | Recompute Slope and Crack Geometry | Check Data | Summary",
        "Compute: Overburden Pressure | Pore Water Pressure | Effective Vertical Stress",
        "Run: Run KLIVEN (Computations) | Run Vistrel (Result Graphics)",
        "Window: Set Display Bounds ... | Refresh Ctrl+R | Zoom All | Zoom Window | - | Set View "
        "... | Reset All Views | View 1 Ctrl+1 | View 2 Ctrl+2 | View 3 Ctrl+3 | View 4 Ctrl+4 | "
        "View 5 Ctrl+5 | View 6 Ctrl+6",
        "&Help: KLIVEN Preprocessor Help F1 | &About KLIVEN Preprocessor ...",
    };
    // This has to stop the test, since the loop uses one index for both lists. Within the loop a
    // mismatch is only recorded, so one run reports each menu that differs.
    ASSERT_EQ(menus.size(), expected.size());
    for (qsizetype i = 0; i < menus.size(); ++i) EXPECT_EQ(menus[i], expected[i]);
}

// Checks the total and the two ends of the bar; the next test goes through the buttons between
// them.
TEST_F(MainMenu, TheToolBarHoldsTheFileCommandsThenTheToolButtons) {
    QStringList buttons;
    for (QAction* a : frame.MainToolBar()->actions())
        buttons << (a->isSeparator() ? QString("-") : a->text().replace('\t', ' '));
    // Separators count too: 6 places for the file commands and their separators, then the 29
    // listed in the next test.
    ASSERT_EQ(buttons.size(), 35);
    EXPECT_EQ(buttons.mid(0, 8), (QStringList{"&New Ctrl+N", "&Open... Ctrl+O", "&Save Ctrl+S", "-",
                                              "&Print...", "-", "Select", "Construction lines"}));
    // From index 31 to the end are the last 4 of the 35 places.
    EXPECT_EQ(buttons.mid(31), (QStringList{"Zoom all", "Zoom in", "-", "Help"}));
}

// The buttons after the file commands, each with its status-line text and tool tip: the tools'
// buttons among the frame's own, in the order the user knows. The nail and geogrid buttons share
// the action of their Data-menu entries.
TEST_F(MainMenu, TheToolButtonsStandInTheirPlacesWithTheirTips) {
    QStringList buttons;
    const QList<QAction*> actions = frame.MainToolBar()->actions();
    // Indices 0 to 5 hold New, Open, Save, a separator, Print and a separator, so the tools begin
    // at 6 with "Select".
    for (qsizetype i = 6; i < actions.size(); ++i) {
        const QAction* a = actions[i];
        // The text is taken as it stands, with no tab replaced, so a shortcut added to one of
        // these actions would change the line expected here.
        buttons << (a->isSeparator() ? QString("-")
                                     : a->text() + " | " + a->statusTip() + " | " + a->toolTip());
    }
    // An action has one text for both menu and button, so the nail and geogrid buttons read "Enter
    // Nail Data" and "Enter Geogrid Data" as in the menu, and only their tool tips have the short
    // form.
    const QStringList expected = {
        "Select | Select items | Select",
        "Construction lines | Enter construction lines | Construction lines",
        "Problem heading | Enter problem heading | Problem heading",
        "Profile lines | Enter profile lines | Profile lines",
        "Material properties | Enter material properties | Material properties",
        "Piezometric lines | Enter piezometric lines | Piezometric lines",
        "Pressure interpolation pts. | Enter pressure interpolation points | Pressure "
        "interpolation pts.",
        "R-sub-u interpolation pts. | Enter r-sub-u interpolation points | R-sub-u interpolation "
        "pts.",
        "Strength interpolation pts. | Enter strength interpolation points | Strength "
        "interpolation pts.",
        "Slope line | Enter slope line | Slope line",
        "Distributed loads | Enter distributed loads | Distributed loads",
        "Line loads | Enter line loads | Line loads",
        "Reinforcement lines | Enter reinforcement lines | Reinforcement lines",
        "Circular slip surface | Enter circular slip surface | Circular slip surface",
        "Noncircular slip surface | Enter noncircular slip surface | Noncircular slip surface",
        "Radius information | Enter radius information | Radius information",
        "Tension crack | Enter \"tension\" crack | Tension crack",
        "Crack water | Enter water in crack | Crack water",
        "-",
        "Enter Nail Data | Enter nail data | Nail data",
        "Enter Geogrid Data | Enter geogrid data | Geogrid data",
        "-",
        "Stage 1 input | Set for stage 1 input | Stage 1 input",
        "Stage 2 input | Set for stage 2 input | Stage 2 input",
        "-",
        "Zoom all | Zoom to full extent of geometry | Zoom all",
        "Zoom in | Zoom in to designated box | Zoom in",
        "-",
        "Help | Display online help | Help",
    };
    ASSERT_EQ(buttons.size(), expected.size());
    // The index printed on a mismatch counts from the first tool: 19, the nail button, is action
    // 25 of the whole bar.
    for (qsizetype i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i], expected[i]) << i;
}

}  // namespace
