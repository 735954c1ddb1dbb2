// The built-in help pages read against the menu bar the program builds: every menu path they
// name ("Data > Check Data") exists, and the table of menus lists each command under the menu
// that holds it. A menu entry moved or renamed fails here until the help follows it.

#include "app/application.h"
#include "app/main_frame.h"
#include "gridctrl/grid_ctrl_kdx.h"
#include "porepressure/interpolation_data.h"
#include "support/test_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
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

    // The menu paths of a text ("Menu > Entry", "Menu > Submenu > Entry") that do not lead to
    // an entry of the menu bar: an entry matches when the text goes on with its words.
    std::vector<std::string> BrokenPaths(const QString& text) {
        std::vector<std::string> broken;
        static const QRegularExpression step("(\\w+) > ");
        qsizetype consumed = 0;
        for (auto it = step.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedStart() < consumed) continue;  // a later step of a path already read
            QMenu* menu = TopMenu(m.captured(1));
            qsizetype at = m.capturedEnd();
            const auto shown = [&] { return text.mid(m.capturedStart(), 60).toStdString(); };
            if (!menu) {
                broken.push_back("no menu: " + shown());
                continue;
            }
            for (;;) {
                QAction* found = nullptr;
                for (QAction* a : Entries(menu)) {
                    const QString words = Plain(a->text());
                    if (text.mid(at).startsWith(words) &&
                        (!found || words.size() > Plain(found->text()).size()))
                        found = a;
                }
                if (!found) {
                    broken.push_back("no entry: " + shown());
                    break;
                }
                at += Plain(found->text()).size();
                if (found->menu() && text.mid(at).startsWith(" > ")) {
                    menu = found->menu();
                    at += 3;
                    continue;
                }
                break;
            }
            consumed = at;
        }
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
