// The built-in help pages read against the menu bar the program builds: every menu path they
// name ("Data > Check Data") exists, every window they name by its path holds the tabs and fields
// they name in it, and the table of menus lists each command under the menu that holds it. A
// menu entry, a tab or a field moved or renamed fails here until the help follows it.

#include "app/application.h"
#include "app/main_frame.h"
#include "gridctrl/grid_ctrl_kdx.h"
#include "porepressure/interpolation_data.h"
#include "support/test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// A menu entry's words as the user reads them: no mnemonic mark, no shortcut after the tab.
QString Plain(QString text) {
    text = text.section('\t', 0, 0);
    text.replace("&&", "\x01");
    text.remove('&');
    text.replace("\x01", "&");
    return text.trimmed();
}

// The words of a page: no tags, entities decoded, white space collapsed.
QString PageText(const QString& html) {
    QString text = html;
    text.remove(QRegularExpression("<[^>]*>"));
    text.replace("&gt;", ">").replace("&lt;", "<").replace("&quot;", "\"");
    text.replace("&nbsp;", " ").replace("&amp;", "&");
    return text.simplified();
}

QString ReadPage(const QString& name) {
    QFile file(":/help/" + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The entries of a menu: commands and submenus.
std::vector<QAction*> Entries(QMenu* menu) {
    std::vector<QAction*> entries;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && !Plain(a->text()).isEmpty()) entries.push_back(a);
    return entries;
}

bool Holds(QMenu* menu, const QString& item) {
    for (QAction* a : Entries(menu)) {
        if (Plain(a->text()) == item) return true;
        if (a->menu() && Holds(a->menu(), item)) return true;
    }
    return false;
}

// What a window shows of itself: its caption, the words of its fields (labels, buttons, boxes),
// and the names of its tabs with the words of the fields on each.
struct WindowWords {
    QString title;
    QStringList words;
    std::map<QString, QStringList> tabs;
};

QStringList FieldWords(const QWidget* root) {
    QStringList words;
    for (const QLabel* label : root->findChildren<QLabel*>()) words << Plain(label->text());
    for (const QAbstractButton* button : root->findChildren<QAbstractButton*>())
        words << Plain(button->text());
    for (const QGroupBox* box : root->findChildren<QGroupBox*>()) words << Plain(box->title());
    return words;
}

WindowWords ReadWindow(const QWidget* window) {
    WindowWords read{window->windowTitle(), FieldWords(window), {}};
    for (const QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            read.tabs[Plain(tabs->tabText(i))] = FieldWords(tabs->widget(i));
    return read;
}

// The window a menu entry opens (the first, when its command opens more than one), read and
// closed as Cancel would; none when it opens no window.
std::optional<WindowWords> WindowOf(QAction* entry) {
    std::set<const QWidget*> shownBefore;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shownBefore.insert(w);
    std::optional<WindowWords> read;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&read] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (!read) read = ReadWindow(modal);
        modal->close();
    });
    poll.start(0);
    entry->trigger();
    poll.stop();
    if (read) return read;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !shownBefore.count(w)) {
            read = ReadWindow(w);
            w->close();
            break;
        }
    return read;
}

class HelpPagesAndMenus : public ::testing::Test {
protected:
    HelpPagesAndMenus() { setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1); }
    ~HelpPagesAndMenus() override { unsetenv("XDG_CONFIG_HOME"); }

    QMenu* TopMenu(const QString& title) {
        for (QAction* a : program.Frame().menuBar()->actions())
            if (a->menu() && Plain(a->text()) == title) return a->menu();
        return nullptr;
    }
    std::vector<QMenu*> TopMenus() {
        std::vector<QMenu*> menus;
        for (QAction* a : program.Frame().menuBar()->actions())
            if (a->menu()) menus.push_back(a->menu());
        return menus;
    }
    static QStringList Pages() {
        return QDir(":/help").entryList({"*.html"}, QDir::Files, QDir::Name);
    }

    // A menu path of a text ("Menu > Entry", "Menu > Submenu > Entry"): where it starts and
    // ends, and the entry it leads to; an entry matches when the text goes on with its words.
    // A path that leads to no entry of the menu bar says why.
    struct MenuPath {
        qsizetype start = 0;
        qsizetype end = 0;
        QAction* entry = nullptr;
        std::string broken;
    };
    std::vector<MenuPath> MenuPaths(const QString& text) {
        std::vector<MenuPath> paths;
        static const QRegularExpression step("(\\w+) > ");
        qsizetype consumed = 0;
        for (auto it = step.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedStart() < consumed) continue;  // a later step of a path already read
            MenuPath path;
            path.start = m.capturedStart();
            path.end = m.capturedEnd();
            QMenu* menu = TopMenu(m.captured(1));
            const auto shown = [&] { return text.mid(m.capturedStart(), 60).toStdString(); };
            if (!menu) {
                path.broken = "no menu: " + shown();
                paths.push_back(path);
                continue;
            }
            for (;;) {
                QAction* found = nullptr;
                for (QAction* a : Entries(menu)) {
                    const QString words = Plain(a->text());
                    if (text.mid(path.end).startsWith(words) &&
                        (!found || words.size() > Plain(found->text()).size()))
                        found = a;
                }
                if (!found) {
                    path.broken = "no entry: " + shown();
                    path.entry = nullptr;
                    break;
                }
                path.end += Plain(found->text()).size();
                path.entry = found;
                if (found->menu() && text.mid(path.end).startsWith(" > ")) {
                    menu = found->menu();
                    path.end += 3;
                    continue;
                }
                break;
            }
            consumed = path.end;
            paths.push_back(path);
        }
        return paths;
    }
    // The menu paths of a text that do not lead to an entry of the menu bar.
    std::vector<std::string> BrokenPaths(const QString& text) {
        std::vector<std::string> broken;
        for (const MenuPath& path : MenuPaths(text))
            if (!path.broken.empty()) broken.push_back(path.broken);
        return broken;
    }

    testsupport::TempDir config;
    app::Application program{{"dravonet"}};
};

// The finding itself: a path to Check Data under a menu that does not hold it is caught, and
// paths that exist pass, through submenus too.
TEST_F(HelpPagesAndMenus, ThePathReaderFindsMovedEntries) {
    EXPECT_EQ(BrokenPaths("Check. Compute > Check Data lists every problem."),
              std::vector<std::string>{"no entry: Compute > Check Data lists every problem."});
    EXPECT_EQ(BrokenPaths("Use Tools > Check Data."),
              std::vector<std::string>{"no menu: Tools > Check Data."});
    EXPECT_TRUE(BrokenPaths("Data > Check Data lists; Data > Material Properties > Stage 2 and "
                            "File > Save keep; Settings > Units.")
                    .empty());
    EXPECT_EQ(BrokenPaths("Data > Material Properties > Stage 3"),
              std::vector<std::string>{"no entry: Data > Material Properties > Stage 3"});
}

TEST_F(HelpPagesAndMenus, EveryMenuPathOfTheHelpExists) {
    const QStringList pages = Pages();
    ASSERT_GE(pages.size(), 8);
    int paths = 0;
    for (const QString& page : pages) {
        const QString text = PageText(ReadPage(page));
        ASSERT_FALSE(text.isEmpty()) << page.toStdString();
        paths += static_cast<int>(text.count(" > "));
        for (const std::string& broken : BrokenPaths(text))
            ADD_FAILURE() << page.toStdString() << ": " << broken;
    }
    EXPECT_GE(paths, 10);  // the pages do name menu paths
}

// A window is named in the help by the menu path that opens it; in the same sentence after the
// path come what it shows: a tab ("tab "Solution""), the fields quoted ("Procedure of
// Analysis:", on the tab named before them, if any), the names of its tabs, or its caption ("the
// Data Errors window"). Each is read from the window the path's command opens, on a problem
// with analysis data. A sentence that says what the window of a path sets or holds names those
// fields so (it said once that Data > Analysis/Computation sets the procedure of analysis, which
// the optional data's tab "Solution" holds).
TEST_F(HelpPagesAndMenus, EveryTabFieldAndCaptionTheHelpNamesIsInTheWindowItsPathOpens) {
    const std::filesystem::path folder = std::filesystem::current_path();
    const std::filesystem::path example =
        config.Path() / "embankment_circle_search.preinput-kliven";
    std::filesystem::copy_file(testsupport::ExamplesDir() / example.filename(), example);
    app::MainFrame& frame = program.Frame();
    frame.show();
    ASSERT_TRUE(frame.FileOpen(example));
    static const QRegularExpression sentenceEnd("(?<=[.!?])\\s+(?=[A-Z])");
    static const QRegularExpression named(
        "tab \"([^\"]+)\"|\"([^\"]+)\"|\\bthe ((?:[A-Z][\\w/-]* )+)window\\b");
    static const QRegularExpression setsOrHolds("\\b(sets|holds)\\b");
    int names = 0;
    for (const QString& page : Pages())
        for (const QString& sentence : PageText(ReadPage(page)).split(sentenceEnd)) {
            const std::vector<MenuPath> paths = MenuPaths(sentence);
            for (std::size_t i = 0; i < paths.size(); ++i) {
                const MenuPath& path = paths[i];
                const qsizetype until = i + 1 < paths.size() ? paths[i + 1].start : sentence.size();
                const QString after = sentence.mid(path.end, until - path.end);
                std::vector<QRegularExpressionMatch> told;
                for (auto it = named.globalMatch(after); it.hasNext();) told.push_back(it.next());
                if (!path.broken.empty()) continue;
                const std::string where =
                    page.toStdString() + ": " +
                    sentence.mid(path.start, path.end - path.start).toStdString();
                if (told.empty()) {
                    // What a window sets or holds is told by the words of its fields.
                    EXPECT_FALSE(after.contains(setsOrHolds))
                        << where << after.toStdString() << ": which fields?";
                    continue;
                }
                if (!path.entry || path.entry->menu()) {
                    ADD_FAILURE() << where << " names a menu, not a window";
                    continue;
                }
                const std::optional<WindowWords> window = WindowOf(path.entry);
                if (!window) {
                    ADD_FAILURE() << where << " opens no window";
                    continue;
                }
                QString tab;
                for (const QRegularExpressionMatch& m : told) {
                    ++names;
                    if (m.hasCaptured(1)) {
                        tab = m.captured(1);
                        EXPECT_TRUE(window->tabs.count(tab))
                            << where << ": no tab \"" << tab.toStdString() << "\"";
                    } else if (m.hasCaptured(2)) {
                        const QString field = m.captured(2);
                        const auto onTab = window->tabs.find(tab);
                        const QStringList& words =
                            onTab != window->tabs.end() ? onTab->second : window->words;
                        EXPECT_TRUE(words.contains(field) || window->tabs.count(field))
                            << where << ": no \"" << field.toStdString() << "\""
                            << (tab.isEmpty() ? "" : " on the tab \"" + tab.toStdString() + "\"")
                            << " in \"" << window->title.toStdString() << "\"";
                    } else {
                        EXPECT_EQ(window->title.toStdString(),
                                  m.captured(3).trimmed().toStdString())
                            << where;
                    }
                }
            }
        }
    EXPECT_GE(names, 15);  // the pages do name windows' tabs and fields
    frame.Doc().SetModifiedFlag(false);
    std::filesystem::current_path(folder);
}

// The table of menus: a quoted entry that the menu bar holds is listed under its own menu, and
// every menu of the bar has its row.
TEST_F(HelpPagesAndMenus, TheTableOfMenusListsEachEntryUnderItsMenu) {
    const QString html = ReadPage("windows.html");
    static const QRegularExpression row("<tr><td>([^<]*)</td><td>(.*?)</td></tr>",
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression quoted("\"([^\"]+)\"");
    std::vector<QString> rows;
    for (auto it = row.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QMenu* menu = TopMenu(m.captured(1));
        if (!menu) continue;
        rows.push_back(m.captured(1));
        const QString text = PageText(m.captured(2));
        for (auto q = quoted.globalMatch(text); q.hasNext();) {
            const QString item = q.next().captured(1);
            bool anywhere = false;
            for (QMenu* top : TopMenus()) anywhere |= Holds(top, item);
            if (!anywhere) continue;
            EXPECT_TRUE(Holds(menu, item))
                << "\"" << item.toStdString() << "\" is not in " << m.captured(1).toStdString();
        }
    }
    for (QMenu* top : TopMenus()) {
        const QString title = Plain(top->title());
        EXPECT_NE(std::find(rows.begin(), rows.end(), title), rows.end()) << title.toStdString();
    }
}

// The tool table of the help names every button of the main tool bar by the word on its icon.
TEST_F(HelpPagesAndMenus, TheToolTableNamesEveryButtonOfTheToolBar) {
    const QString html = ReadPage("tools.html");
    static const QRegularExpression row("<tr><td>([^<]*)</td>");
    QStringList named;
    for (auto it = row.globalMatch(html); it.hasNext();)
        for (const QString& word : it.next().captured(1).split(", ")) named << word.trimmed();
    int buttons = 0;
    for (QAction* a : program.Frame().MainToolBar()->actions()) {
        const QString label = a->property(app::kButtonLabel).toString();
        if (label.isEmpty()) continue;
        ++buttons;
        EXPECT_TRUE(named.contains(label)) << label.toStdString();
    }
    EXPECT_GE(buttons, 25);
}

// The examples of the point-file page read as the page says: a generic file of six points, a
// GMS/SEEP2D and a SEEP/W export of three, each to its end.
TEST_F(HelpPagesAndMenus, ThePointFileExamplesOfTheHelpReadAsItSays) {
    const QString html = ReadPage("pointfiles.html");
    static const QRegularExpression pre("<pre>\n(.*?)</pre>",
                                        QRegularExpression::DotMatchesEverythingOption);
    std::vector<std::string> examples;
    for (auto it = pre.globalMatch(html); it.hasNext();)
        examples.push_back(it.next().captured(1).toStdString());
    ASSERT_EQ(examples.size(), 3u);
    const std::filesystem::path name = config.Path() / "example.txt";
    Cpp_InterpolationData::BeginPointFileReports();
    const struct {
        bool (Cpp_InterpolationData::*read)(const std::string&, std::FILE*, bool, WindowHandle);
        int points;
    } readers[] = {{&Cpp_InterpolationData::ReadExternalFile, 6},
                   {&Cpp_InterpolationData::ReadSeep2dFile, 3},
                   {&Cpp_InterpolationData::ReadSeepwFile, 3}};
    for (std::size_t i = 0; i < examples.size(); ++i) {
        SCOPED_TRACE(examples[i]);
        testsupport::WriteFile(name, examples[i]);
        Cpp_InterpolationData data;
        data.SetStage(1);
        EXPECT_TRUE((data.*readers[i].read)(name.string(), nullptr, false, nullptr));
        EXPECT_EQ(data.CountAllPoints(), readers[i].points);
        ASSERT_EQ(Cpp_InterpolationData::PointFileReports().size(), i + 1);
        EXPECT_EQ(Cpp_InterpolationData::PointFileReports()[i].find("could not"),
                  std::string::npos);
    }
}

}  // namespace

namespace {

// The help tells the material tool's click as its prompt does ("Left click to select a Profile
// Line for entering material properties."): on a profile line, whose material is the soil below.
TEST_F(HelpPagesAndMenus, TheMaterialToolsClickIsOnAProfileLineAsItsPromptSays) {
    const struct {
        const char* page;
        const char* says;
    } cases[] = {
        {"tools.html", "A click on a profile line opens the properties of its material, the soil "
                       "below the line"},
        {"workflow.html",
         "With \"Mat\" click on a profile line (its material is the soil below it)"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(PageText(ReadPage(c.page)).contains(c.says))
            << c.page << ": " << PageText(ReadPage(c.page)).toStdString();
}

// Both pages that tell how to take a point back name both keys that do it, Backspace as well
// as Shift+Escape, as every point entry takes either.
TEST_F(HelpPagesAndMenus, ThePagesOfPointEntryNameBackspaceAndShiftEscape) {
    const struct {
        const char* page;
        const char* says;
    } cases[] = {
        // The key's cell, then its effect's (the page's words run the cells together).
        {"keys.html", "Backspace, Shift+EscapeTakes the last point entered back (of a line, and "
                      "of crack, crack-water and distributed-load points)."},
        {"tools.html", "Backspace or Shift+Escape takes the last point back; Escape drops the "
                       "line being entered."},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(PageText(ReadPage(c.page)).contains(c.says))
            << c.page << ": " << PageText(ReadPage(c.page)).toStdString();
}

}  // namespace

namespace {

// The help's examples of a table's numbers ("12.3 shows as 12.30 with 2 decimals") are what a
// cell of a column with those decimals shows of the value stored and of the value typed.
TEST_F(HelpPagesAndMenus, TheHelpShowsTheNumbersOfATableAsItsCellsDo) {
    using namespace gridctrl;
    const QString text = PageText(ReadPage("windows.html"));
    static const QRegularExpression example(
        "(\\d+\\.\\d+) shows as ([\\d.]+\\d) with (\\d+) decimals");
    int examples = 0;
    for (auto it = example.globalMatch(text); it.hasNext(); ++examples) {
        const QRegularExpressionMatch m = it.next();
        const std::string value = m.captured(1).toStdString(), shown = m.captured(2).toStdString();
        const std::string format = "%." + m.captured(3).toStdString() + "f";
        CGridCtrlKDX grid;
        grid.SetupTable(2, 1, true, {"", "X"}, "Point", {}, {{}, {kDoubleColumn, false, format}}, 0,
                        60, -1, 0);
        TableValues row(1);
        row[0][0].number = m.captured(1).toDouble();
        ASSERT_TRUE(grid.SetTableValues(row, 1));
        EXPECT_EQ(grid.GetCellText(1, 1), shown) << value << " stored";
        EXPECT_EQ(grid.StoredCellText(1, 1, value), shown) << value << " typed";
    }
    EXPECT_GE(examples, 2);
}

}  // namespace
