// The program ended by a signal while a box is up or a file is opened: the box closes without
// being acted on, an open stops and the problem open before comes back, its unsaved changes go
// to the recovery file, and the program ends.

#include "app/application.h"
#include "app/main_frame.h"
#include "app/recovery_file.h"
#include "app/signal_ending.h"
#include "core/command_ids.h"
#include "core/file_io.h"
#include "core/message_boxes.h"
#include "editing/base/construction_items.h"
#include "platform/qt/modal_driver.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_progress.h"
#include "platform/services.h"
#include "support/fake_services.h"
#include "support/patient_hand_over.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

// The example problem with a description of its first profile line too long to keep: its open
// gives a notice once the read is done.
std::string LongDescription() {
    std::string text =
        testsupport::ReadFile(testsupport::ExamplesDir() / "embankment.preinput-kliven");
    const std::string name = "     1     1 Embankment fill";
    return text.replace(text.find(name), name.size(), "     1     1 " + std::string(95, 'd'));
}

// The example problem open from a file of the test's own, with one construction line more,
// unsaved; the read's boxes and progress control and the file dialogs are the program's own.
class ChangedProblem {
public:
    explicit ChangedProblem(const std::filesystem::path& folder)
        : file_(folder / "embankment.preinput-kliven") {
        if (!std::filesystem::exists(file_))
            std::filesystem::copy_file(testsupport::ExamplesDir() / "embankment.preinput-kliven",
                                       file_);
        frame_.show();
        frame_.InitialUpdate();
        opened_ = frame_.FileOpen(file_);
        GetConstructionLineList().NewLine()->AddPoint(1.0, 2.0);
        frame_.Doc().SetModifiedFlag(true);
        boxes_.SetMainWindow(&frame_);
        dialogs_.SetMainWindow(&frame_);
        platform::Services().SetMessageBoxes(&boxes_);
        platform::Services().SetFileDialogs(&dialogs_);
        platform::Services().SetProgress(&frame_.Progress());
    }
    ~ChangedProblem() {
        platform::Services().SetMessageBoxes(&fakes_.messageBoxes);
        platform::Services().SetFileDialogs(&fakes_.fileDialogs);
        platform::Services().SetProgress(nullptr);
        frame_.Doc().SetModifiedFlag(false);
        DeleteAllConstructionItems();
        Cpp_FileIO::ResetForTests();
    }
    ChangedProblem(const ChangedProblem&) = delete;
    ChangedProblem& operator=(const ChangedProblem&) = delete;

    bool Opened() const { return opened_; }
    const std::filesystem::path& File() const { return file_; }
    app::MainFrame& Frame() { return frame_; }
    testsupport::FakeServices& Fakes() { return fakes_; }

    // Runs the loop with the program's ending on signals: start brings a box up, and the signal
    // is raised once it is up. The title of the box; forced when a box was still up half a minute
    // after the signal (it closes at once, but busy cores and the sanitizers may hold it for
    // seconds) and had to be hidden from outside.
    std::vector<std::string> EndWhileABoxIsUp(int signal, const std::function<void()>& start,
                                              bool& forced) {
        std::vector<std::string> seen;
        forced = false;
        QElapsedTimer sinceSignal;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            if (!seen.empty()) {  // the signal did not close it: hide it from outside
                if (sinceSignal.elapsed() < 30000) return;
                forced = true;
                modal->hide();
                return;
            }
            seen.push_back(modal->windowTitle().toStdString());
            sinceSignal.start();
            std::raise(signal);
        });
        // Caught however the test program was started (nohup, a background job).
        testsupport::DefaultSignals(app::kEndingSignals);
        // The test goes on once the recovery file is written: the event loop returns.
        app::SignalEnding ending(&frame_, app::e_AfterSignalEnding::LeaveTheEventLoop);
        driver.start(20);
        QTimer::singleShot(0, &frame_, start);
        EXPECT_EQ(testsupport::ExecWithin(60000), 0);
        return seen;
    }

private:
    // A free main thread takes the signal's ending however busy the cores are.
    testsupport::PatientHandOver patient_;
    std::filesystem::path file_;
    app::Application program_{std::vector<std::string>{"dravonet"}};
    testsupport::FakeServices fakes_;
    app::MainFrame& frame_ = program_.Frame();
    platform::qt::QtMessageBoxes boxes_;
    platform::qt::QtFileDialogs dialogs_;
    bool opened_ = false;
};

// The one recovery file below the folder holds the unsaved construction line; it goes.
void ExpectOneRecoveryOfTheChanges(const std::filesystem::path& folder) {
    const std::vector<std::filesystem::path> recoveries = RecoveryFiles(folder);
    ASSERT_EQ(recoveries.size(), 1u);
    EXPECT_NE(testsupport::ReadFile(recoveries[0]).find("CONstruction"), std::string::npos);
    std::filesystem::remove(recoveries[0]);
}

// Regression: SIGTERM while a read's box was up did nothing (the ending waited for the read,
// which waited for the box), and a read without a box became the document before the program
// ended; so did SIGTERM while the open asked "Import pressure interpolation values?" or gave its
// "Notice" after the read (the ending waited for the open's setting up, which waited for the
// box). A signal during an open stops it, whether it waits in a box or reads on: the box
// closes, the problem open before comes back with its unsaved changes, they go to the recovery
// file, and the program ends.
TEST(Ending, ASignalDuringAnOpenStopsItAndRecoversTheProblemOpenBefore) {
    OwnFolders home;
    std::filesystem::copy_file(testsupport::FixturesDir() / "roundtrip" /
                                   "pressures_and_strengths.dat",
                               home.Path() / "pressures_and_strengths.dat");
    std::string comments;
    for (int i = 0; i < 20000; ++i) comments += "// note " + std::to_string(i) + "\n";
    const struct Case {
        const char* name;
        int signal;
        std::string text;
        const char* box;  // the title of the box up; none: the read goes on
        const char* status;
    } cases[] = {
        {"read's box", SIGTERM,
         "HEAding follows -\nAsks\n\nPROfile line data follow -\nFILE gone.prl\n",
         "Profile Line Input Error", "Reading cancelled."},
        {"reading on", SIGTERM, "HEAding follows -\nLong\n\n" + comments + "NO compute\n", nullptr,
         "Reading cancelled."},
        {"question of the setting up", SIGHUP,
         "EXTernal file data follow -\n1 = import pressures from generic file\n"
         "pressures_and_strengths.dat\n1 = import pressures to preprocessor\n"
         "0\n0\n0\n0\n0\nENGlish units\nNO compute\n",
         "Import pressure interpolation values?", "Opening cancelled."},
        {"notice after the read", SIGINT, LongDescription(), "Notice", "Opening cancelled."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path other = home.Path() / "other.preinput-kliven";
        testsupport::WriteFile(other, c.text);
        ChangedProblem problem(home.Path());
        ASSERT_TRUE(problem.Opened());
        app::MainFrame& frame = problem.Frame();
        if (c.box == nullptr)  // at the read's first step
            QObject::connect(frame.Progress().Control(), &QProgressBar::valueChanged,
                             [raised = false, &c](int value) mutable {
                                 if (value > 0 && !std::exchange(raised, true))
                                     std::raise(c.signal);
                             });
        bool forced = false;
        const std::vector<std::string> seen = problem.EndWhileABoxIsUp(
            c.signal, [&] { frame.Doc().OnOpenDocument(other); }, forced);
        EXPECT_FALSE(forced);
        EXPECT_EQ(seen, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        EXPECT_EQ(problem.Fakes().statusLine.Text(), c.status);
        EXPECT_EQ(frame.Doc().PathName(), problem.File());
        EXPECT_TRUE(frame.Doc().IsModified());
        EXPECT_EQ(GetConstructionLineList().Count(), 1);
        ExpectOneRecoveryOfTheChanges(home.Path());
    }
}

// Whatever box or window of the program is up outside an open, a signal closes it without
// acting on it, writes the unsaved changes to the recovery file and ends the program.
TEST(Ending, ASignalEndsTheProgramWhateverBoxIsUp) {
    OwnFolders home;
    const struct Case {
        const char* name;
        int signal;
        std::function<void(app::MainFrame&)> show;
        const char* title;
    } cases[] = {
        {"question", SIGTERM,
         [](app::MainFrame& frame) { AskYesNo(&frame, "dravonet4", "Go on?"); }, "dravonet4"},
        {"notice", SIGHUP, [](app::MainFrame&) { ShowMessageByKind("Notice", "Noted.", 6); },
         "Notice"},
        {"file dialog", SIGINT, [](app::MainFrame& frame) { frame.OnCommand(ID_FILE_SAVE_AS); },
         "Save As"},
        {"dialog", SIGTERM, [](app::MainFrame& frame) { frame.OnCommand(ID_ANALYSIS_COMPUTATION); },
         "Main Analysis/Computation Dialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedProblem problem(home.Path());
        ASSERT_TRUE(problem.Opened());
        bool forced = false;
        const std::vector<std::string> seen = problem.EndWhileABoxIsUp(
            c.signal, [&] { c.show(problem.Frame()); }, forced);
        EXPECT_FALSE(forced);
        EXPECT_EQ(seen, std::vector<std::string>{c.title});
        EXPECT_TRUE(problem.Frame().Doc().IsModified());
        EXPECT_EQ(testsupport::ReadFile(problem.File()),
                  testsupport::ReadFile(testsupport::ExamplesDir() / "embankment.preinput-kliven"));
        ExpectOneRecoveryOfTheChanges(home.Path());
    }
}

}  // namespace
