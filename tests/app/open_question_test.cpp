// Every way of opening a file while the problem has unsaved changes asks once whether to save
// them: Yes saves the problem once and then opens the file, No opens the file and drops the
// changes, Cancel leaves everything as it was.

#include "app/application.h"
#include "app/command_line.h"
#include "app/document.h"
#include "app/main_frame.h"
#include "core/command_ids.h"
#include "core/file_io.h"
#include "editing/base/construction_items.h"
#include "platform/message_box.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using platform::BoxResult;

// A started program, its settings in a folder of the test's own, with stand-in boxes, dialogs
// and profile.
class OpenQuestion : public ::testing::Test {
protected:
    OpenQuestion() { setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1); }
    ~OpenQuestion() override { unsetenv("XDG_CONFIG_HOME"); }
    void SetUp() override {
        frame.resize(900, 700);
        frame.show();
        frame.InitialUpdate();
    }
    void TearDown() override {
        frame.Doc().onSaved = nullptr;
        app::SetCommandLineFile({});
        frame.Doc().SetModifiedFlag(false);
        frame.Doc().OnNewDocument();
        Cpp_FileIO::ResetForTests();
    }
    // Entry i (from 0) of File > Recent Files, chosen as the menu does.
    void ChooseRecentFile(int i) {
        auto* menu = frame.findChild<QMenu*>("recentFiles");
        ASSERT_NE(menu, nullptr);
        auto* entry = menu->findChild<QAction*>(QString("command%1").arg(ID_FILE_MRU_FILE1 + i));
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->isEnabled());
        entry->trigger();
    }
    // File > Open by its keys.
    void PressCtrlO() {
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
        QTest::keyRelease(&frame, Qt::Key_Control, Qt::NoModifier);  // no Ctrl held after
    }

    testsupport::TempDir config;
    testsupport::TempDir dir;
    app::Application program{{"dravonet"}};
    testsupport::FakeServices fakes;
    app::MainFrame& frame = program.Frame();
};

enum e_Way { FileOpenKeys, RecentFile1, RecentFile2, RecentFile6, CommandLine };

const char* NameOf(e_Way way) {
    switch (way) {
    case FileOpenKeys: return "File > Open";
    case RecentFile1: return "Recent Files 1";
    case RecentFile2: return "Recent Files 2";
    case RecentFile6: return "Recent Files 6";
    case CommandLine: return "the command line";
    }
    return "?";
}

const char* NameOf(BoxResult answer) {
    return answer == BoxResult::Yes ? "Yes" : answer == BoxResult::No ? "No" : "Cancel";
}

TEST_F(OpenQuestion, EachWayOfOpeningAsksOnceAndActsOnTheAnswer) {
    const fs::path problem = dir.Path() / "problem.preinput-kliven";
    const fs::path savedAs = dir.Path() / "saved.preinput-kliven";
    // The other files of the recent-file list, 2 to 6 behind the problem.
    const char* const kOthers[] = {
        "loaded_embankment.preinput-kliven", "layered_embankment.preinput-kliven",
        "reinforced_embankment.preinput-kliven", "embankment_fixed_grid.preinput-kliven",
        "embankment_circle_search.preinput-kliven"};
    std::vector<fs::path> others;
    for (const char* name : kOthers) {
        others.push_back(dir.Path() / name);
        fs::copy_file(testsupport::ExamplesDir() / name, others.back());
    }
    const std::string original =
        testsupport::ReadFile(testsupport::ExamplesDir() / "embankment.preinput-kliven");

    struct Case {
        e_Way way;
        bool untitled;  // the changed problem was never saved (and is not in the list)
    };
    std::vector<Case> cases;
    for (e_Way way : {FileOpenKeys, RecentFile1, RecentFile2, RecentFile6, CommandLine})
        cases.push_back({way, false});
    // Untitled, Yes: Save As puts the new name first in the list, and the entry chosen before
    // is still the one opened.
    cases.push_back({FileOpenKeys, true});
    cases.push_back({RecentFile1, true});

    for (const Case& c : cases)
        for (BoxResult answer : {BoxResult::Yes, BoxResult::No, BoxResult::Cancel}) {
            SCOPED_TRACE(std::string(NameOf(c.way)) + (c.untitled ? ", untitled" : "") + ", " +
                         NameOf(answer));
            // The problem, opened, then changed: the recent-file list is the problem, then the
            // others in order (untitled: the others alone).
            testsupport::WriteFile(problem, original);
            fs::remove(savedAs);
            fakes.profile.values.clear();
            for (auto it = others.rbegin(); it != others.rend(); ++it) frame.AddToRecentFiles(*it);
            frame.Doc().SetModifiedFlag(false);
            if (c.untitled)
                ASSERT_TRUE(frame.FileNew());
            else
                ASSERT_TRUE(frame.FileOpen(problem));
            ASSERT_EQ(frame.RecentFiles().size(), c.untitled ? 5u : 6u);
            auto* line = GetConstructionLineList().NewLine();
            line->AddPoint(1.0, 2.0);
            line->AddPoint(5.0, 6.0);
            frame.Doc().SettleModifiedMark();
            ASSERT_TRUE(frame.Doc().IsModified());
            const fs::path before = frame.Doc().PathName();

            int saves = 0;
            frame.Doc().onSaved = [&saves] { ++saves; };
            fakes.messageBoxes.requests.clear();
            fakes.messageBoxes.answers = {answer};
            fakes.fileDialogs.openRequests.clear();
            fakes.fileDialogs.saveRequests.clear();
            fakes.fileDialogs.saveAnswers = {savedAs};
            fs::path wanted;
            switch (c.way) {
            case FileOpenKeys:
                wanted = others[0];
                fakes.fileDialogs.openAnswers = {wanted};
                PressCtrlO();
                break;
            case RecentFile1:
                wanted = c.untitled ? others[0] : problem;
                ChooseRecentFile(0);
                break;
            case RecentFile2:
                wanted = others[0];
                ChooseRecentFile(1);
                break;
            case RecentFile6:
                wanted = others[4];
                ChooseRecentFile(5);
                break;
            case CommandLine:
                wanted = others[0];
                app::SetCommandLineFile(wanted);
                app::OpenCommandLineFile(frame);
                break;
            }
            QApplication::processEvents();
            frame.Doc().onSaved = nullptr;

            // One question, whole.
            EXPECT_EQ(fakes.messageBoxes.requests.size(), 1u)
                << testing::PrintToString(fakes.messageBoxes.Texts());
            if (!fakes.messageBoxes.requests.empty()) {
                const platform::MessageBoxRequest& asked = fakes.messageBoxes.requests[0];
                EXPECT_EQ(asked.caption, "dravonet4");
                EXPECT_EQ(asked.text, c.untitled ? "Save changes to Dravon?"
                                                 : "Save changes to problem.preinput-kliven?");
                EXPECT_EQ(asked.buttons, platform::BoxButtons::YesNoCancel);
            }

            // Saved once with Yes (an untitled problem under the name Save As gave), never else.
            EXPECT_EQ(saves, answer == BoxResult::Yes ? 1 : 0);
            EXPECT_EQ(fakes.fileDialogs.saveRequests.size(),
                      answer == BoxResult::Yes && c.untitled ? 1u : 0u);
            const std::string onDisk = testsupport::ReadFile(problem);
            if (answer == BoxResult::Yes && !c.untitled)
                EXPECT_NE(onDisk.find("CONstruction"), std::string::npos);
            else
                EXPECT_EQ(onDisk, original);
            EXPECT_EQ(fs::exists(savedAs), answer == BoxResult::Yes && c.untitled);
            // File > Open asks for the file only after the question, and not after Cancel.
            EXPECT_EQ(fakes.fileDialogs.openRequests.size(),
                      c.way == FileOpenKeys && answer != BoxResult::Cancel ? 1u : 0u);

            if (answer == BoxResult::Cancel) {
                // Nothing happened: the changed problem is still open.
                EXPECT_EQ(frame.Doc().PathName(), before);
                EXPECT_TRUE(frame.Doc().IsModified());
                EXPECT_EQ(GetConstructionLineList().Count(), 1);
            } else {
                // The file chosen is open, as it is on disk: the changes went with the save or
                // were dropped.
                EXPECT_EQ(frame.Doc().PathName(), wanted);
                EXPECT_FALSE(frame.Doc().IsModified());
                EXPECT_EQ(frame.windowTitle(),
                          QString::fromStdString(wanted.filename().string() + "[*] - dravonet4"));
                EXPECT_EQ(GetConstructionLineList().Count(),
                          wanted == problem && answer == BoxResult::Yes ? 1 : 0);
                ASSERT_FALSE(frame.RecentFiles().empty());
                EXPECT_EQ(frame.RecentFiles().front(), wanted);
            }
            frame.Doc().SetModifiedFlag(false);
        }
}

}  // namespace
