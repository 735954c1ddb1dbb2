// The data commands under data-entry style 1: each opens its list-style dialog from the frame's
// command, and OK without a change hands the data back as they were and leaves the document
// unmodified; style 2 opens the tables.

#include "app/frame_on_example.h"
#include "app/main_frame.h"
#include "core/file_io.h"
#include "dialogs/dialog_registration.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/writer.h"
#include "platform/qt/modal_driver.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Data-entry style 1 while it lives; style 2 again at its end.
class ListStyle {
public:
    // The style is a static setting shared by the whole process, not a property of one window. The
    // destructor sets 2 outright instead of restoring the earlier value, so with two nested guards
    // the style is 2 as soon as the inner one ends.
    ListStyle() { Cpp_Kliven4DataSet::SetDataEntryDialogStyle(1); }
    ~ListStyle() { Cpp_Kliven4DataSet::SetDataEntryDialogStyle(2); }
    // A copy would switch the style back to 2 at its own end while the original still lives.
    ListStyle(const ListStyle&) = delete;
    ListStyle& operator=(const ListStyle&) = delete;
};

// Writes the current data set through WriteInputFile into an anonymous temporary file and reads it
// back as one string, so that two calls compare the whole data set byte by byte.
std::string WrittenData() {
    std::FILE* file = std::tmpfile();
    WriteInputFile(*Cpp_Kliven4Data::CurrentDataSet(), true, false, file);
    std::string text;
    // The stream stands at its end after the write, and C requires a repositioning call between
    // writing and reading; without this the loop would not see the text.
    std::rewind(file);
    // The int keeps EOF distinct from a data byte of 0xFF; narrowing to char comes only after the
    // test.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

struct ListDialogCase {
    const char* example;
    int command;
    const char* window;   // object name of the list dialog
    const char* caption;  // its caption
};

class ListDialogCommands : public testsupport::FrameOn<::testing::TestWithParam<ListDialogCase>> {
protected:
    // Runs the command, pressing OK in every modal window on the way (the main analysis dialog
    // before the noncircular windows); the objects names and captions of the windows.
    std::vector<std::pair<std::string, std::string>> RunPressingOk(int command) {
        std::vector<std::pair<std::string, std::string>> seen;
        auto* timer = new QTimer;
        // The window handled last. Later ticks that still find it on top return early, so each
        // window is recorded and pressed once, not every 10 ms.
        QWidget* last = nullptr;
        QObject::connect(timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last) return;
            last = modal;
            // Recorded before the click, because the window may be gone once OK has been handled.
            seen.push_back({modal->objectName().toStdString(), modal->windowTitle().toStdString()});
            auto* box = modal->findChild<QDialogButtonBox*>();
            if (box && box->button(QDialogButtonBox::Ok))
                box->button(QDialogButtonBox::Ok)->click();
            else
                modal->close();
        });
        // OnCommand does not return while a modal window runs its own event loop. The timer fires
        // inside that loop, so it has to be started before the command.
        timer->start(10);
        frame.OnCommand(command);
        // The lambda holds references to seen and last, so the timer must go before they leave
        // scope.
        delete timer;
        return seen;
    }
};

TEST_P(ListDialogCommands, OpensTheListDialogAndOkKeepsTheData) {
    const ListDialogCase c = GetParam();
    OpenExample(c.example);
    // The baseline is taken after the example is loaded and before the command, so the later
    // comparison covers just what the dialogs changed.
    const std::string before = WrittenData();
    ListStyle style;
    const auto seen = RunPressingOk(c.command);
    // Fatal on purpose, because back() on an empty vector is undefined.
    ASSERT_FALSE(seen.empty());
    // Looks at the last window only, since a command may pass through another dialog first.
    // Building the pair from std::string compares the characters, not the pointers.
    EXPECT_EQ(seen.back(), (std::pair<std::string, std::string>{c.window, c.caption}));
    EXPECT_EQ(WrittenData(), before);
    EXPECT_FALSE(frame.Doc().IsModified());
    EXPECT_TRUE(fakes.messageBoxes.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Style1, ListDialogCommands,
    ::testing::Values(
        ListDialogCase{"layered_embankment.preinput-kliven", 32773, "profileLineList",
                       "Profile Line Data"},
        ListDialogCase{"layered_embankment.preinput-kliven", 32778, "piezometricLineList",
                       "Piezometric Line Data - Stage 1"},
        ListDialogCase{"loaded_embankment.preinput-kliven", 32786, "distributedLoadList",
                       "Distributed Load Input Data - Stage 1"},
        ListDialogCase{"loaded_embankment.preinput-kliven", 32788, "lineLoadList",
                       "Line Load Data - Stage 1"},
        ListDialogCase{"reinforced_embankment.preinput-kliven", 32772, "reinforcementLineList",
                       "Reinforcement Line Data"},
        ListDialogCase{"interpolated_pressures.preinput-kliven", 32780, "interpolationList",
                       "Interpolation Data - Pressure Values - Stage 1"},
        ListDialogCase{"embankment_noncircular_search.preinput-kliven", 32771,
                       "noncircularSearchList", "Search with Noncircular Slip Surface"}));

// Back at style 2 the same commands open the tables.
TEST(ListDialogStyle2, CommandsOpenTheTables) {
    testsupport::FakeServices fakes;
    testsupport::TempDir dir;
    app::MainFrame frame;
    const fs::path path = dir.Path() / "loaded_embankment.preinput-kliven";
    // The test opens a copy in the temporary directory, so the example itself stays out of reach
    // of the frame.
    fs::copy_file(testsupport::ExamplesDir() / "loaded_embankment.preinput-kliven", path);
    ASSERT_TRUE(frame.FileOpen(path));
    dialogs::RegisterDialogWindows(&frame);
    { ListStyle style; }
    std::vector<std::string> captions;
    // The guard above has already gone to style 1 and back to 2, so these commands run under the
    // style its destructor set. Their order is the order of the captions expected below.
    for (int command : {32786, 32788, 32780, 32772}) {
        // Armed anew before each command, since OnCommand blocks until the window is closed. A
        // window that never opens adds no caption, and the comparison at the end fails.
        testsupport::WhenModal([&](QWidget* modal) {
            captions.push_back(modal->windowTitle().toStdString());
            modal->close();
        });
        frame.OnCommand(command);
    }
    dialogs::UnregisterDialogWindows();
    frame.Doc().SetModifiedFlag(false);
    Cpp_FileIO::ResetForTests();
    // Line loads and interpolation carry the same caption in both styles; the distributed-load and
    // reinforcement captions are the ones that differ from those of the list dialogs.
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Distributed Loads - Stage 1", "Line Load Data - Stage 1",
                                        "Interpolation Data - Pressure Values - Stage 1",
                                        "Reinforcement Lines"}));
}

}  // namespace
