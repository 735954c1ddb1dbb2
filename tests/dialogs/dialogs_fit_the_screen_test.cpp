// Every window the program opens fits the screen's available area, however small the screen:
// its frame lies on that area and the buttons of its button box (OK, Cancel, ...) are wholly in
// view, the content scrolling where it cannot shrink. CTest runs these tests on the offscreen
// screen of 800 x 800, on one of 1024 x 768 and on one of 1920 x 1080 at a scale of 2
// (tests/fixtures/screens).

#include "app/document.h"
#include "app/main_frame.h"
#include "core/command_ids.h"
#include "dialogs/material_dialog.h"
#include "dialogs/nail_properties_dialog.h"
#include "running_program.h"
#include "support/test_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

std::string Text(const QRect& r) {
    return QString("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

std::string Name(const QWidget& window) {
    return std::string(window.metaObject()->className()) + " \"" +
           window.windowTitle().toStdString() + "\"";
}

// What of the window lies off the screen's available area: its frame, or a button of its button
// boxes not wholly in view. Empty when it fits.
std::string OffTheScreen(const QWidget& window) {
    const QRect area = window.screen()->availableGeometry();
    std::string off;
    if (!area.contains(window.frameGeometry()))
        off += "frame " + Text(window.frameGeometry()) + " beyond " + Text(area) + "; ";
    for (const QDialogButtonBox* box : window.findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* button : box->buttons())
            if (!button->isVisible() || button->visibleRegion().boundingRect() != button->rect())
                off += "button \"" + button->text().toStdString() + "\" not in view; ";
    return off;
}

class DialogsFitTheScreen : public testsupport::RunningProgram {
protected:
    // Every window other than the main one that is up: checked once it has been up for one
    // round of the watch (so that what it does once shown has been done), then closed when it
    // is the window in front (the active modal one, or one that is not modal).
    void Watch() {
        QWidget* front = QApplication::activeModalWidget();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == &Frame() || !w->isVisible()) continue;
            const Qt::WindowType kind = w->windowType();
            if (kind != Qt::Dialog && kind != Qt::Window && kind != Qt::Tool) continue;
            // The frame's side windows, docked at start (tests/app/side_windows_test.cpp).
            if (w->objectName() == "informationWindow" || w->objectName() == "paletteBar") continue;
            if (pending_.insert(w).second) continue;
            if (!closing_.count(w)) Check(*w);
            closing_.insert(w);
            if (front && w != front) continue;
            pending_.erase(w);
            closing_.erase(w);
            if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
            // One that asks before it goes is ended without the question.
            if (w->isVisible()) w->hide();
        }
    }
    void Check(const QWidget& window) {
        const std::string off = OffTheScreen(window);
        checked_[Name(window)] = off;
        if (!off.empty()) ADD_FAILURE() << Name(window) << ": " << off;
    }
    // Runs the command with the watch on until every window it opened is closed.
    void RunCommand(int id) {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [this] { Watch(); });
        watch.start(5);
        Frame().OnCommand(id);
        watch.stop();
        // The windows left open (not modal) are checked and closed too.
        for (int round = 0; round < 2; ++round) {
            QApplication::processEvents();
            Watch();
        }
        pending_.clear();
        closing_.clear();
        Frame().OnCommand(ID_SELECT_ITEMS);
    }

    std::set<QWidget*> pending_;                  // up for a round
    std::set<QWidget*> closing_;                  // checked, closed once in front
    std::map<std::string, std::string> checked_;  // each window met: what lay off the screen
};

// Every command of the menus, the tool bar and the windows' own commands, on the examples, which
// hold every kind of data and search: each window it opens, and each one these open, fits the
// screen.
TEST_F(DialogsFitTheScreen, EveryCommandsWindowFitsTheScreen) {
    // Commands that end the problem or the program, or name a file.
    const std::set<int> skipped = {
        ID_APP_EXIT,           ID_FILE_NEW,           ID_FILE_OPEN,          ID_FILE_CLOSE,
        ID_FILE_MRU_FILE1,     ID_FILE_MRU_FILE1 + 1, ID_FILE_MRU_FILE1 + 2, ID_FILE_MRU_FILE1 + 3,
        ID_FILE_MRU_FILE1 + 4, ID_FILE_MRU_FILE1 + 5};
    for (const char* example :
         {"reinforced_embankment.preinput-kliven", "interpolated_pressures.preinput-kliven",
          "loaded_embankment.preinput-kliven", "embankment_circle_search.preinput-kliven",
          "embankment_fixed_grid.preinput-kliven",
          "embankment_noncircular_search.preinput-kliven"}) {
        SCOPED_TRACE(example);
        ASSERT_TRUE(app::ReadProblemFile(&Frame(), testsupport::ExamplesDir() / example, true));
        for (int stage : {ID_STAGE1, ID_STAGE2}) {
            Frame().OnCommand(stage);
            for (int id : Frame().Commands().Ids())
                if (!skipped.count(id)) RunCommand(id);
        }
    }
    // The windows met include the large ones.
    std::string met;
    for (const auto& [name, off] : checked_) met += name + "\n";
    EXPECT_GE(checked_.size(), 40u) << met;
}

// The material window grows as options show their tables: with a variable unit weight and each
// strength option in turn (those of one or two tables the largest), it stays on the screen with
// its buttons in view, its fields scrolling.
TEST_F(DialogsFitTheScreen, TheMaterialWindowWithItsTablesFitsTheScreen) {
    ASSERT_TRUE(app::ReadProblemFile(
        &Frame(), testsupport::ExamplesDir() / "reinforced_embankment.preinput-kliven", true));
    int options = 0;
    EXPECT_TRUE(CommandOpens<dialogs::MaterialPropertiesDialog>(
        ID_MATERIALS_STAGE1, [&](dialogs::MaterialPropertiesDialog* d) {
            auto* variable = d->findChild<QCheckBox*>("variableUnitWeight");
            auto* strength = d->findChild<QComboBox*>("strengthOption");
            ASSERT_TRUE(variable && strength);
            variable->click();
            ASSERT_TRUE(variable->isChecked());
            options = strength->count();
            strength->setFocus();
            QTest::keyClick(strength, Qt::Key_Home);
            for (int i = 0; i < strength->count(); ++i) {
                if (i > 0) QTest::keyClick(strength, Qt::Key_Down);
                ASSERT_EQ(strength->currentIndex(), i);
                QTest::qWait(20);
                const std::string off = OffTheScreen(*d);
                EXPECT_EQ(off, "") << strength->itemText(i).toStdString();
            }
            d->reject();
        }));
    EXPECT_GT(options, 5);
}

}  // namespace
