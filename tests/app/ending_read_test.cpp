// The program ended by a signal while a file is read: the read stops, the problem open before
// comes back and its unsaved changes go to the recovery file.

#include "app/application.h"
#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "core/file_io.h"
#include "editing/base/construction_items.h"
#include "platform/qt/modal_driver.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_progress.h"
#include "platform/services.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// The settings and the data folder of a test go to folders of their own, never the user's.
class OwnFolders {
public:
    OwnFolders() {
        setenv("XDG_CONFIG_HOME", (dir_.Path() / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir_.Path() / "data").c_str(), 1);
    }
    ~OwnFolders() {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }
    const std::filesystem::path& Path() const { return dir_.Path(); }

private:
    testsupport::TempDir dir_;
};

// The recovery files below a folder (wherever the program puts them).
std::vector<std::filesystem::path> RecoveryFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".preinput-kliven" &&
            entry.path().filename().string().find(".recovery") != std::string::npos)
            files.push_back(entry.path());
    return files;
}

// Regression: SIGTERM while a read's box was up did nothing (the ending waited for the read,
// which waited for the box), and a read without a box became the document before the program
// ended. A signal during a read stops it, whether it waits in a box or reads on: the box
// closes, the problem open before comes back with its unsaved changes, they go to the recovery
// file, and the program ends.
TEST(Ending, ASignalDuringAReadStopsItAndRecoversTheProblemOpenBefore) {
    OwnFolders home;
    const std::filesystem::path file = home.Path() / "embankment.preinput-kliven";
    std::filesystem::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven", file);
    std::string comments;
    for (int i = 0; i < 20000; ++i) comments += "// note " + std::to_string(i) + "\n";
    const struct Case {
        const char* name;
        std::string text;
        bool box;
    } cases[] = {
        {"box up", "HEAding follows -\nAsks\n\nPROfile line data follow -\nFILE gone.prl\n", true},
        {"reading on", "HEAding follows -\nLong\n\n" + comments + "NO compute\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path other = home.Path() / "other.preinput-kliven";
        testsupport::WriteFile(other, c.text);
        app::Application program({"dravonet"});
        testsupport::FakeServices fakes;
        app::MainFrame& frame = program.Frame();
        frame.show();
        frame.InitialUpdate();
        ASSERT_TRUE(frame.FileOpen(file));
        GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
        frame.Doc().SetModifiedFlag(true);
        // The read's own box and progress control, as in the program.
        platform::qt::QtMessageBoxes boxes;
        boxes.SetMainWindow(&frame);
        platform::Services().SetMessageBoxes(&boxes);
        platform::Services().SetProgress(&frame.Progress());
        std::vector<std::string> seen;
        bool forced = false;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            if (!seen.empty()) {  // the signal did not close it: hide it from outside
                forced = true;
                modal->hide();
                return;
            }
            seen.push_back(modal->windowTitle().toStdString());
            std::raise(SIGTERM);
        });
        {
            app::SignalEnding ending(&frame);
            if (c.box) {
                driver.start(20);
            } else {  // at the read's first step
                QObject::connect(frame.Progress().Control(), &QProgressBar::valueChanged,
                                 [raised = false](int value) mutable {
                                     if (value > 0 && !std::exchange(raised, true))
                                         std::raise(SIGTERM);
                                 });
            }
            QTimer::singleShot(0, &frame, [&] { frame.Doc().OnOpenDocument(other); });
            EXPECT_EQ(testsupport::ExecWithin(20000), 0);
            driver.stop();
        }
        platform::Services().SetMessageBoxes(&fakes.messageBoxes);
        platform::Services().SetProgress(nullptr);
        EXPECT_FALSE(forced);
        EXPECT_EQ(seen, c.box ? std::vector<std::string>{"Profile Line Input Error"}
                              : std::vector<std::string>{});
        EXPECT_EQ(fakes.statusLine.Text(), "Reading cancelled.");
        EXPECT_EQ(frame.Doc().PathName(), file);
        EXPECT_TRUE(frame.Doc().IsModified());
        EXPECT_EQ(GetConstructionLineList().Count(), 1);
        const std::vector<std::filesystem::path> recoveries = RecoveryFiles(home.Path());
        ASSERT_EQ(recoveries.size(), 1u);
        EXPECT_NE(testsupport::ReadFile(recoveries[0]).find("CONstruction"), std::string::npos);
        std::filesystem::remove(recoveries[0]);
        frame.Doc().SetModifiedFlag(false);
        DeleteAllConstructionItems();
        Cpp_FileIO::ResetForTests();
    }
}

}  // namespace
