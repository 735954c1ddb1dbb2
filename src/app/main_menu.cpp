// The main menu and the main tool bar of the frame. Every item carries its command id
// (core/command_ids.h); the frame carries it out through the command table
// (MainFrame::OnCommand, app/commands/). There is no "DXF" and no "Special" menu; the nail and
// geogrid windows, placing tools and generation commands are under Data, "Nails and Geogrids".

#include "app/main_frame.h"
#include "editing/input/tool_table.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <algorithm>
#include <iterator>
#include <vector>

namespace app {

namespace {

// A tool-bar image: the short name of the tool on a light button face.
QIcon TextIcon(const char* text) {
    // The 26 by 20 pixels equal the icon size that ToolBar sets, so the letters are not resized on
    // the bar.
    QPixmap pixmap(26, 20);
    // The pixels of a new QPixmap are undefined until filled. Transparent ones let the bar show
    // through at the corners that the rounded rectangle leaves out.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(235, 240, 250));
    // The half-pixel offset keeps the antialiased outline sharp: a pen one pixel wide centred on x
    // = 0.5 covers just the column from 0 to 1, and the right edge at 0.5 + 25 = 25.5 covers the
    // last one, from 25 to 26.
    p.drawRoundedRect(QRectF(0.5, 0.5, 25, 19), 3, 3);
    QFont font = p.font();
    // A size in pixels, not points, keeps the letters within the 20-pixel height whatever the
    // screen's resolution.
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    // drawText uses the current pen, which is still the grey of the outline.
    p.setPen(QColor(20, 40, 120));
    p.drawText(QRect(0, 0, 26, 20), Qt::AlignCenter, QString::fromUtf8(text));
    return QIcon(pixmap);
}

// A button of the main tool bar that belongs to no tool, at its place among the tools' own
// (s_ToolButton::position); id 0 is a separator.
struct s_FrameButton {
    int position;
    int id;
    // The letters that TextIcon draws, not the name of an image. This and the two strings below
    // are borrowed pointers, null for a separator.
    const char* icon;
    const char* text;
    const char* tip;
};

// The order on the bar comes from position, not from the order of the rows. The gaps between the
// numbers leave room for tools: one at 200, for example, would stand between the separators at 190
// and 220.
const s_FrameButton kFrameButtons[] = {
    {30, ID_ENTER_PROBLEM_HEADING, "Hd", "Problem heading",
     "Enter problem heading\nProblem heading"},
    {190, 0, nullptr, nullptr, nullptr},
    {220, 0, nullptr, nullptr, nullptr},
    {230, ID_STAGE1, "1", "Stage 1 input", "Set for stage 1 input\nStage 1 input"},
    {240, ID_STAGE2, "2", "Stage 2 input", "Set for stage 2 input\nStage 2 input"},
    {250, 0, nullptr, nullptr, nullptr},
    {260, ID_TOOLBAR_ZOOM_ALL, "ZA", "Zoom all", "Zoom to full extent of geometry\nZoom all"},
    {270, ID_TOOLBAR_ZOOM_IN, "ZW", "Zoom in", "Zoom in to designated box\nZoom in"},
    {280, 0, nullptr, nullptr, nullptr},
    {290, ID_TOOLBAR_HELP, "?", "Help", "Display online help\nHelp"},
};

// The buttons after the file commands: the tools' (editing/input/tool_table.h) and the frame's
// own, in the order of their places.
std::vector<s_FrameButton> ToolBarButtons() {
    // Works on a copy, so the constant table keeps its order. The frame's buttons go in first,
    // which decides ties in the sort below.
    std::vector<s_FrameButton> buttons(std::begin(kFrameButtons), std::end(kFrameButtons));
    // Only the pointers to a tool's strings are copied, so the strings must live for as long as
    // the returned vector is used.
    for (const s_ToolButton* b : AllToolButtons())
        buttons.push_back({b->position, b->command, b->icon, b->name, b->tip});
    // Stable, so that buttons with equal positions keep the order they were added in: a tool at
    // 190 would come after the frame's separator at 190, and two tools with one position stay in
    // the order of AllToolButtons.
    std::stable_sort(
        buttons.begin(), buttons.end(),
        [](const s_FrameButton& a, const s_FrameButton& b) { return a.position < b.position; });
    return buttons;
}

}  // namespace

// Builds the menu bar and the main tool bar of a frame, a menu at a time.
class MainMenuBuilder {
public:
    explicit MainMenuBuilder(MainFrame& frame) : f(frame), bar(frame.menuBar()) {}
    void Build() {
        // Qt shows menus in the order they are added, so the order of these calls is the order on
        // the bar.
        File();
        Edit();
        View();
        Display();
        Settings();
        Data();
        ComputeAndRun();
        Window();
        Help();
        // Comes last because it looks up the New, Open, Save and Print actions by id, and File has
        // to have made them.
        ToolBar();
    }

private:
    // The File menu; the recent files go into its own submenu.
    void File() {
        QStyle* style = QApplication::style();
        QMenu* file = bar->addMenu("&File");
        // The part after the tab is only text that Qt shows in the shortcut column; the key itself
        // is a separate argument. Change both together, or the menu shows a key that does not
        // work. The icon set on the returned action also appears on the tool bar, which uses the
        // same action.
        f.AddCommand(file, "&New\tCtrl+N", ID_FILE_NEW, "Ctrl+N", "Create a new document\nNew")
            ->setIcon(style->standardIcon(QStyle::SP_FileIcon));
        f.AddCommand(file, "&Open...\tCtrl+O", ID_FILE_OPEN, "Ctrl+O",
                     "Open an existing document\nOpen")
            ->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
        f.AddCommand(file, "&Close", ID_FILE_CLOSE);
        f.AddCommand(file, "&Save\tCtrl+S", ID_FILE_SAVE, "Ctrl+S",
                     "Save the active document\nSave")
            ->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
        f.AddCommand(file, "Save &As...", ID_FILE_SAVE_AS);
        file->addSeparator();
        f.AddCommand(file, "Create KLIVEN Data File", ID_CREATE_KLIVEN_DATA_FILE);
        f.AddCommand(file, "Save Preferences", ID_SAVE_PREFERENCES);
        file->addSeparator();
        // Print gets nullptr in place of a key, as Ctrl+P is taken by Profile Lines in the Data
        // menu. One key on two enabled actions of a window is ambiguous to Qt, and neither would
        // be triggered.
        QAction* print = f.AddCommand(file, "&Print...", ID_FILE_PRINT, nullptr,
                                      "Print the active document\nPrint");
        print->setIcon(TextIcon("Prt"));
        // Print reaches the tool bar through its menu action, so it gets its letters and label
        // here, just as ToolBar gives them to the buttons it makes itself.
        print->setProperty(kButtonLabel, "Prt");
        f.AddCommand(file, "Print Pre&view", ID_FILE_PRINT_PREVIEW);
        f.AddCommand(file, "P&rint Setup...", ID_FILE_PRINT_SETUP);
        file->addSeparator();
        // Starts empty: MainFrame::RefreshRecentMenu fills it, and does nothing as long as
        // recentMenu_ is null, so the list can be shown only after this line has run.
        f.recentMenu_ = file->addMenu("Recent Files");
        f.recentMenu_->setObjectName("recentFiles");
        file->addSeparator();
        f.AddCommand(file, "E&xit", ID_APP_EXIT);
    }

    // The Edit menu.
    void Edit() {
        QMenu* edit = bar->addMenu("&Edit");
        // setShortcuts replaces the keys already set, so Ctrl+C is listed again beside Ctrl+Ins.
        // With Ctrl+Ins alone, Ctrl+C would stop working.
        f.AddCommand(edit, "&Copy\tCtrl+C", ID_EDIT_COPY, "Ctrl+C")
            ->setShortcuts({QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")});
        edit->addSeparator();
        f.AddCommand(edit, "Delete All Construction Lines", ID_DELETE_ALL_CONSTRUCTION_LINES);
        f.AddCommand(edit, "Delete All Construction Circles", ID_DELETE_ALL_CONSTRUCTION_CIRCLES);
        f.AddCommand(edit, "Retriangulate Interpolation Data Set", ID_RETRIANGULATE);
        f.AddCommand(edit, "Delete Triangles Outside Material",
                     ID_DELETE_TRIANGLES_OUTSIDE_MATERIAL);
        f.AddCommand(edit, "Rescale coordinates", ID_RESCALE_COORDINATES);
        QMenu* renumber = edit->addMenu("Renumber");
        f.AddCommand(renumber, "Profile Lines", ID_RENUMBER_PROFILE_LINES);
        f.AddCommand(renumber, "Reinforcement Lines", ID_RENUMBER_REINFORCEMENT_LINES);
        f.AddCommand(renumber, "Piezometric Lines", ID_RENUMBER_PIEZOMETRIC_LINES);
    }

    // The View menu: the bars and windows shown.
    void View() {
        QMenu* view = bar->addMenu("&View");
        // Made checkable before it is checked, since a QAction that is not checkable does not
        // count as checked. The tool bar itself does not exist yet at this point, because ToolBar
        // runs last; the tick states that it starts out shown.
        f.AddCommand(view, "&Toolbar", ID_VIEW_TOOLBAR)->setCheckable(true);
        f.Action(ID_VIEW_TOOLBAR)->setChecked(true);
        f.AddCommand(view, "&Status Bar", ID_VIEW_STATUS_BAR)->setCheckable(true);
        f.Action(ID_VIEW_STATUS_BAR)->setChecked(true);
        // This item and the next start without a tick, unlike the two bars above.
        f.AddCommand(view, "Data Information Window", ID_DATA_INFORMATION_WINDOW)
            ->setCheckable(true);
        f.AddCommand(view, "Display Selection Palette", ID_DISPLAY_SELECTION_PALETTE)
            ->setCheckable(true);
    }

    // The Display menu: display selections and the grid.
    void Display() {
        QMenu* display = bar->addMenu("Display");
        f.AddCommand(display, "Selections ...", ID_DISPLAY_SELECTIONS);
        f.AddCommand(display, "Clear Display for Selection", ID_CLEAR_DISPLAY_FOR_SELECTION);
        f.AddCommand(display, "Material Property Table", ID_MATERIAL_PROPERTY_TABLE)
            ->setCheckable(true);
        display->addSeparator();
        f.AddCommand(display, "Grid Settings ...", ID_GRID_SETTINGS);
        // The three grid items share no action group, so each can be ticked whatever the state of
        // the others.
        f.AddCommand(display, "Grid Snap", ID_GRID_SNAP)->setCheckable(true);
        f.AddCommand(display, "Display Grid Points", ID_GRID_POINTS)->setCheckable(true);
        f.AddCommand(display, "Display Grid Lines", ID_GRID_LINES)->setCheckable(true);
        f.AddCommand(display, "Increase Grid Spacing", ID_GRID_INCREASE_SPACING);
        f.AddCommand(display, "Decrease Grid Spacing", ID_GRID_DECREASE_SPACING);
    }

    // The Settings menu.
    void Settings() {
        QMenu* settings = bar->addMenu("Settings");
        f.AddCommand(settings, "General", ID_SETTINGS_GENERAL);
        f.AddCommand(settings, "Units", ID_SETTINGS_UNITS);
        QMenu* scaling = settings->addMenu("Scaling");
        f.AddCommand(scaling, "Distributed loads", ID_SCALE_DISTRIBUTED_LOADS);
        f.AddCommand(scaling, "Line loads", ID_SCALE_LINE_LOADS);
        f.AddCommand(scaling, "Reinforcement forces", ID_SCALE_REINFORCEMENT_FORCES);
        f.AddCommand(settings, "Data Entry Options", ID_DATA_ENTRY_OPTIONS);
        f.AddCommand(settings, "Selected Item Options", ID_SELECTED_ITEM_OPTIONS);
    }

    // The Data menu: a command or a submenu of stages for each kind of input data.
    void Data() {
        QMenu* data = bar->addMenu("Data");
        f.AddCommand(data, "Heading for Problem", ID_HEADING);
        f.AddCommand(data, "Profile Lines\tCtrl+P", ID_PROFILE_LINES, "Ctrl+P");
        QMenu* materials = data->addMenu("Material Properties");
        // In the staged submenus a key, where there is one, belongs to stage 1; the stage 2 items
        // have none.
        f.AddCommand(materials, "Stage 1\tCtrl+M", ID_MATERIALS_STAGE1, "Ctrl+M");
        f.AddCommand(materials, "Stage 2", ID_MATERIALS_STAGE2);
        f.AddCommand(materials, "Copy Stage 1 to Stage 2", ID_COPY_STAGE1_TO_STAGE2);
        QMenu* piezometric = data->addMenu("Piezometric Lines");
        // Ctrl+Z is in use here, so an undo command could not take its usual key without moving
        // this one.
        f.AddCommand(piezometric, "Stage 1\tCtrl+Z", ID_PIEZOMETRIC_LINES_STAGE1, "Ctrl+Z");
        f.AddCommand(piezometric, "Stage 2", ID_PIEZOMETRIC_LINES_STAGE2);
        QMenu* interpolation = data->addMenu("Interpolation Data");
        f.AddCommand(interpolation, "Pressure values - Stage 1", ID_PRESSURE_VALUES_STAGE1);
        f.AddCommand(interpolation, "Pressure values - Stage 2", ID_PRESSURE_VALUES_STAGE2);
        f.AddCommand(interpolation, "Pore pressure ratios (r-sub-u) - Stage 1",
                     ID_RSUBU_VALUES_STAGE1);
        f.AddCommand(interpolation, "Pore pressure ratios (r-sub-u) - Stage 2",
                     ID_RSUBU_VALUES_STAGE2);
        f.AddCommand(interpolation, "Strength values - Stage 1", ID_STRENGTH_VALUES_STAGE1);
        f.AddCommand(interpolation, "Strength values - Stage 2", ID_STRENGTH_VALUES_STAGE2);
        f.AddCommand(data, "Slope Line", ID_SLOPE_LINE);
        QMenu* distributed = data->addMenu("Distributed Loads");
        f.AddCommand(distributed, "Stage 1\tCtrl+D", ID_DISTRIBUTED_LOADS_STAGE1, "Ctrl+D");
        f.AddCommand(distributed, "Stage 2", ID_DISTRIBUTED_LOADS_STAGE2);
        QMenu* lineLoads = data->addMenu("Line Loads");
        f.AddCommand(lineLoads, "Stage 1\tCtrl+L", ID_LINE_LOADS_STAGE1, "Ctrl+L");
        f.AddCommand(lineLoads, "Stage 2", ID_LINE_LOADS_STAGE2);
        f.AddCommand(data, "Reinforcement", ID_REINFORCEMENT);
        QMenu* nailsAndGeogrids = data->addMenu("Nails and Geogrids");
        // The object name lets the submenu be found with findChild without relying on its title.
        nailsAndGeogrids->setObjectName("nailsAndGeogrids");
        f.AddCommand(nailsAndGeogrids, "Define Nail Properties", ID_DEFINE_NAIL_PROPERTIES);
        f.AddCommand(nailsAndGeogrids, "Nail Layouts", ID_NAIL_LAYOUTS);
        f.AddCommand(nailsAndGeogrids, "Enter Nail Data", ID_ENTER_NAIL_DATA, nullptr,
                     "Enter nail data\nNail data");
        f.AddCommand(nailsAndGeogrids, "Generate Reinforcement for Nails",
                     ID_GENERATE_NAIL_REINFORCEMENT);
        nailsAndGeogrids->addSeparator();
        f.AddCommand(nailsAndGeogrids, "Define Geogrid Properties", ID_DEFINE_GEOGRID_PROPERTIES);
        f.AddCommand(nailsAndGeogrids, "Geogrid Layouts", ID_GEOGRID_LAYOUTS);
        f.AddCommand(nailsAndGeogrids, "Individual Geogrids", ID_INDIVIDUAL_GEOGRIDS);
        f.AddCommand(nailsAndGeogrids, "Enter Geogrid Data", ID_ENTER_GEOGRID_DATA, nullptr,
                     "Enter geogrid data\nGeogrid data");
        f.AddCommand(nailsAndGeogrids, "Generate Reinforcement for Geogrids",
                     ID_GENERATE_GEOGRID_REINFORCEMENT);
        f.AddCommand(data, "Analysis/Computation\tCtrl+A", ID_ANALYSIS_COMPUTATION, "Ctrl+A");
        f.AddCommand(data, "Analysis/Computation - Optional Data", ID_OPTIONAL_ANALYSIS_DATA);
        f.AddCommand(data, "\"Other\" Data Input", ID_OTHER_DATA);
        data->addSeparator();
        f.AddCommand(data, "Recompute Slope and Crack Geometry", ID_RECOMPUTE_SLOPE_AND_CRACK);
        f.AddCommand(data, "Check Data", ID_CHECK_DATA);
        f.AddCommand(data, "Summary", ID_SUMMARY);
    }

    // The Compute and Run menus.
    void ComputeAndRun() {
        QMenu* compute = bar->addMenu("Compute");
        f.AddCommand(compute, "Overburden Pressure", ID_OVERBURDEN_PRESSURE);
        f.AddCommand(compute, "Pore Water Pressure", ID_PORE_WATER_PRESSURE);
        f.AddCommand(compute, "Effective Vertical Stress", ID_EFFECTIVE_VERTICAL_STRESS);

        QMenu* run = bar->addMenu("Run");
        f.AddCommand(run, "Run KLIVEN (Computations)", ID_RUN_KLIVEN);
        f.AddCommand(run, "Run Vistrel (Result Graphics)", ID_RUN_VISTREL);
    }

    // The Window menu: bounds, zoom and the six views.
    void Window() {
        QMenu* window = bar->addMenu("Window");
        f.AddCommand(window, "Set Display Bounds ...", ID_SET_DISPLAY_BOUNDS);
        f.AddCommand(window, "Refresh\tCtrl+R", ID_REFRESH, "Ctrl+R");
        // The zoom buttons on the tool bar are added separately, under ID_TOOLBAR_ZOOM_ALL and
        // ID_TOOLBAR_ZOOM_IN, as the heading button is under ID_ENTER_PROBLEM_HEADING. A command
        // changed here has to be changed there too if both are to stay alike.
        f.AddCommand(window, "Zoom All", ID_ZOOM_ALL);
        f.AddCommand(window, "Zoom Window", ID_ZOOM_WINDOW);
        window->addSeparator();
        f.AddCommand(window, "Set View ...", ID_SET_VIEW);
        f.AddCommand(window, "Reset All Views", ID_RESET_ALL_VIEWS);
        // View n gets the id ID_VIEW_1 + n - 1, so the six ids must be consecutive: View 3 gets
        // ID_VIEW_1 + 2 and the key Ctrl+3. A further view needs an id that follows on, not only a
        // higher limit.
        for (int n = 1; n <= 6; ++n) {
            const std::string text = "View " + std::to_string(n) + "\tCtrl+" + std::to_string(n);
            const std::string key = "Ctrl+" + std::to_string(n);
            // text and key end with each pass of the loop, so the pointers passed here are valid
            // only during the call.
            f.AddCommand(window, text.c_str(), ID_VIEW_1 + n - 1, key.c_str());
        }
    }

    // The Help menu, and the help keys that act anywhere in the frame.
    void Help() {
        QMenu* help = bar->addMenu("&Help");
        // F1 is only menu text here: no key is passed, and the shortcut goes to the ID_HELP action
        // below.
        f.AddCommand(help, "KLIVEN Preprocessor Help\tF1", ID_PREPROCESSOR_HELP);
        f.AddCommand(help, "&About KLIVEN Preprocessor ...", ID_APP_ABOUT);
        // F1 help, Shift+F1 help on the frame.
        f.addAction(f.AddCommand(nullptr, "Help", ID_HELP, "F1"));
        f.addAction(f.AddCommand(nullptr, "Help", ID_CONTEXT_HELP, "Shift+F1"));
    }

    // The main tool bar: the file commands, then a button for each tool among the frame's own.
    void ToolBar() {
        f.toolBar_ = f.addToolBar("Standard");
        // QMainWindow::saveState and restoreState recognise a tool bar by its object name, so a
        // layout saved under another name would not be applied to it.
        f.toolBar_->setObjectName("mainToolBar");
        f.toolBar_->setIconSize(QSize(26, 20));
        // The File menu's own actions, not copies: disabling one greys the menu item and the
        // button together.
        f.toolBar_->addAction(f.Action(ID_FILE_NEW));
        f.toolBar_->addAction(f.Action(ID_FILE_OPEN));
        f.toolBar_->addAction(f.Action(ID_FILE_SAVE));
        f.toolBar_->addSeparator();
        f.toolBar_->addAction(f.Action(ID_FILE_PRINT));
        f.toolBar_->addSeparator();
        for (const s_FrameButton& b : ToolBarButtons()) {
            // A separator row has null strings, so the loop moves on before using them.
            if (b.id == 0) {
                f.toolBar_->addSeparator();
                continue;
            }
            QAction* a = f.AddCommand(nullptr, b.text, b.id, nullptr, b.tip);
            a->setIcon(TextIcon(b.icon));
            // The property holds the letters as a QString of its own, so it does not depend on the
            // table's pointer.
            a->setProperty(kButtonLabel, b.icon);
            f.toolBar_->addAction(a);
        }
    }

    MainFrame& f;
    QMenuBar* bar;
};

// Call once for a frame: a second call would add the menus and the tool bar again, and recentMenu_
// and toolBar_ would then point to the new ones only. The builder ends with the call, while what
// it built stays with the frame.
void BuildMainMenu(MainFrame& f) { MainMenuBuilder(f).Build(); }

}  // namespace app
