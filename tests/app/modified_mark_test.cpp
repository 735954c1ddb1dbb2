// The title's "*" tells the truth: a step of the user changes what Save writes exactly when it
// marks the problem changed, a No, a Cancel or a refused window changes no byte, and a choice set
// and set back writes what was written before. Walked over the program's own tables: every
// command of the command table, its windows answered with OK and its questions with Yes, then
// with Cancel and No; every choice of every tool's bar and of the window its "Options" opens; on
// every example and on a problem whose pressures come from a point file.

#include "app/application.h"
#include "app/bar_choices.h"
#include "app/commands/command_table.h"
#include "app/document.h"
#include "app/main_frame.h"
#include "core/command_ids.h"
#include "core/cursor_mode.h"
#include "core/preferences.h"
#include "dialogs/rescale_dialog.h"
#include "dialogs/settings_sheet.h"
#include "editing/input/tool.h"
#include "editing/input/tool_table.h"
#include "platform/message_box.h"
#include "platform/qt/modal_driver.h"
#include "platform/services.h"
#include "porepressure/interpolation_data.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::BarChoice;
using testsupport::ChoicesOf;
using testsupport::NameOf;

// Every question answered as the walk says: Yes (or OK), or No (or Cancel where there is one
// besides Yes and No); each refusal counted.
class AnsweringBoxes final : public platform::MessageBoxService {
public:
    platform::BoxResult Show(const platform::MessageBoxRequest& request) override {
        using platform::BoxButtons;
        using platform::BoxResult;
        texts.push_back(request.text);
        if (request.buttons == BoxButtons::Ok) return BoxResult::Ok;
        if (yes) return request.buttons == BoxButtons::OkCancel ? BoxResult::Ok : BoxResult::Yes;
        ++refused;
        return request.buttons == BoxButtons::YesNo ? BoxResult::No : BoxResult::Cancel;
    }
    bool yes = true;
    int refused = 0;
    std::vector<std::string> texts;
};

// The OK of a window: its button box's, else a push button that reads "OK".
QAbstractButton* WindowOkButton(QWidget* window) {
    if (auto* box = window->findChild<QDialogButtonBox*>())
        if (QAbstractButton* ok = box->button(QDialogButtonBox::Ok)) return ok;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text().remove('&') == "OK") return button;
    return nullptr;
}

// Every window that comes up is answered as the walk says: OK (a window that keeps refusing its
// OK is cancelled) or Cancel; a menu that opens is closed. Each refusal counted. The next window
// to come up may be given an action of its own instead.
class WindowAnswers {
public:
    WindowAnswers() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start(5);
    }
    bool ok = true;
    int refused = 0;
    std::function<void(QWidget*)> next;

private:
    void Answer() {
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* modal = QApplication::activeModalWidget();
        if (next && (popup || modal)) {
            const auto action = std::move(next);
            next = nullptr;
            action(popup ? popup : modal);
            return;
        }
        if (popup) {
            popup->close();
            return;
        }
        if (!modal) return;
        if (next) {
            const auto action = std::move(next);
            next = nullptr;
            action(modal);
            return;
        }
        if (modal != last_) {
            last_ = modal;
            tries_ = 0;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        QAbstractButton* okButton = dialog ? WindowOkButton(dialog) : nullptr;
        if (ok && okButton && okButton->isEnabled() && tries_++ < 3) {
            okButton->click();
            return;
        }
        ++refused;
        if (dialog)
            dialog->reject();
        else
            modal->close();
    }
    QTimer timer_;
    QPointer<QWidget> last_;
    int tries_ = 0;
};

// A problem of the walk: a copy of an example, or one whose pressures come from a point file.
struct s_WalkedProblem {
    std::string name;
    std::string text;
    std::string pointFile;  // the pressures' file, when the problem names one
};

// Where two texts of the problem part: "" when they are the same, else the first line that
// differs in each.
std::string FirstLineThatDiffers(const std::string& was, const std::string& now) {
    if (was == now) return {};
    std::istringstream a(was), b(now);
    std::string lineA, lineB;
    for (int n = 1;; ++n) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "the same lines, other ends";
        if (!moreA || !moreB || lineA != lineB)
            return "line " + std::to_string(n) + ": \"" + (moreA ? lineA : "(end)") +
                   "\" became \"" + (moreB ? lineB : "(end)") + "\"";
    }
}

std::string ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<s_WalkedProblem> WalkedProblems() {
    std::vector<s_WalkedProblem> problems;
    for (const fs::path& example : testsupport::ExampleFiles())
        problems.push_back({example.filename().string(), ReadWholeFile(example), {}});
    // The example of measured pressures with its points in a generic point file that the
    // problem names.
    const std::string measured =
        ReadWholeFile(testsupport::ExamplesDir() / "interpolated_pressures.preinput-kliven");
    const std::string block = "INTerpolation data follow -\n";
    const std::size_t start = measured.find(block);
    const std::size_t points = measured.find('\n', start + block.size()) + 1;
    const std::size_t end = measured.find("\n\n", points);
    if (start == std::string::npos || end == std::string::npos) return problems;
    problems.push_back({"pressures from points.dat",
                        measured.substr(0, start + block.size()) + "FILE points.dat\n" +
                            measured.substr(measured.find_first_not_of('\n', end)),
                        std::string(InterpolationKindText(1).header) + "\n" +
                            measured.substr(points, end + 1 - points) + "\n"});
    return problems;
}

// Commands that make another problem the document or store it: the mark follows the file they
// read or write, not a change of the problem.
bool ReplacesOrStoresTheDocument(int id) {
    return id == ID_FILE_NEW || id == ID_FILE_OPEN || id == ID_FILE_CLOSE || id == ID_FILE_SAVE ||
           id == ID_FILE_SAVE_AS || id == ID_APP_EXIT ||
           (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + app::kRecentFileCount);
}

// The point tools' options: "Import from designated file".
const QString kImportFromFile = "c2018";

class ModifiedMark : public ::testing::Test {
protected:
    ModifiedMark() { setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1); }
    ~ModifiedMark() override { unsetenv("XDG_CONFIG_HOME"); }
    void SetUp() override {
        // Every reuse of the digest kept of the interpolation points is checked against a fresh
        // one: none may differ.
        Cpp_InterpolationData::SetKeptDigestCheck(true);
        mismatches_ = Cpp_InterpolationData::KeptDigestMismatches();
        platform::Services().SetMessageBoxes(&boxes);
        app::MainFrame& frame = program.Frame();
        frame.resize(1000, 700);
        frame.show();
        frame.InitialUpdate();
        QApplication::setActiveWindow(&frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }
    void TearDown() override {
        program.Frame().Doc().OnNewDocument();
        program.Frame().close();
        EXPECT_EQ(Cpp_InterpolationData::KeptDigestMismatches(), mismatches_)
            << "a kept digest of the interpolation points differed from a fresh one";
        Cpp_InterpolationData::SetKeptDigestCheck(false);
    }

    // The problem opened afresh, as saved: its questions answered Yes.
    void Open(const s_WalkedProblem& problem) {
        app::MainFrame& frame = program.Frame();
        EndStep();
        frame.Doc().OnNewDocument();
        const fs::path file = dir.Path() / "problem.preinput-kliven";
        testsupport::WriteFile(file, problem.text);
        if (!problem.pointFile.empty())
            testsupport::WriteFile(dir.Path() / "points.dat", problem.pointFile);
        boxes.yes = true;
        answers.ok = true;
        boxes.texts.clear();
        ASSERT_TRUE(frame.FileOpen(file)) << testing::PrintToString(boxes.texts);
        QApplication::processEvents();
        ASSERT_FALSE(frame.Doc().IsModified());
    }
    // A step the last input left under way is ended with Escape; the events it left are handled.
    void EndStep() {
        app::MainFrame& frame = program.Frame();
        for (int i = 0; i < 3 && frame.Tools().CursorMode() != CursorModeNone; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : frame.View(), Qt::Key_Escape);
        }
        QApplication::processEvents();
    }
    std::string Saved() const { return app::SavedDocumentText(); }

    testsupport::TempDir config;
    testsupport::TempDir dir;
    app::Application program{{"dravonet"}};
    testsupport::FakeServices fakes;
    AnsweringBoxes boxes;
    WindowAnswers answers;
    std::uint64_t mismatches_ = 0;
};

// Clicks the drawing at the point of the world.
void ClickDrawingAt(app::MainFrame& frame, double x, double y) {
    const s_PixelPoint at = frame.Tools().Mapping().ToDevice({x, y});
    QTest::mouseClick(frame.View(), Qt::LeftButton, {}, QPoint(at.x, at.y));
}

// Regression: Edit > Rescale coordinates rescaled the drawing and left the title without "*",
// and File > Close closed without asking: the rescale was lost.
TEST_F(ModifiedMark, ARescaleIsMarkedAndCloseAsksToSaveIt) {
    app::MainFrame& frame = program.Frame();
    std::vector<s_WalkedProblem> problems = WalkedProblems();
    const auto embankment = std::find_if(problems.begin(), problems.end(), [](const auto& p) {
        return p.name == "embankment.preinput-kliven";
    });
    ASSERT_NE(embankment, problems.end());
    Open(*embankment);
    frame.Action(ID_RESCALE_COORDINATES)->trigger();
    ClickDrawingAt(frame, 0, 10);
    // The top right corner: three items there, the profile line's point chosen from the list.
    QString chosen;
    answers.next = [&](QWidget* list) {
        auto* menu = qobject_cast<QMenu*>(list);
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->text() == "Profile pt. 3 (line 1)") menu->setActiveAction(action);
        ASSERT_NE(menu->activeAction(), nullptr);
        chosen = menu->activeAction()->text();
        // The rescale's window comes next: the second point goes to X 280.
        answers.next = [](QWidget* window) {
            auto* rescale = qobject_cast<dialogs::RescaleCoordinatesDialog*>(window);
            ASSERT_NE(rescale, nullptr);
            rescale->Edit("newX2")->setText("280");
            testsupport::PressButton(rescale, QDialogButtonBox::Ok);
        };
        QTest::keyClick(menu, Qt::Key_Return);
    };
    ClickDrawingAt(frame, 160, 50);
    QTRY_COMPARE(frame.Tools().CursorMode(), CursorModeNone);
    QApplication::processEvents();
    EXPECT_EQ(chosen, "Profile pt. 3 (line 1)");
    ASSERT_NE(Saved().find("280"), std::string::npos) << "rescaled";
    EXPECT_TRUE(frame.isWindowModified());
    EXPECT_TRUE(frame.Doc().IsModified());
    boxes.texts.clear();
    boxes.yes = false;  // Cancel: the problem stays open
    frame.Action(ID_FILE_CLOSE)->trigger();
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Save changes to problem.preinput-kliven?"});
    EXPECT_NE(Saved().find("280"), std::string::npos);
}

std::string CommandNameOf(app::MainFrame& frame, int id) {
    const QAction* action = frame.Action(id);
    return std::to_string(id) + " " + (action ? action->text().remove('&').toStdString() : "");
}

// Regression: Edit > Rescale coordinates, Window > Set View, Reset All Views and other commands
// changed what Save writes and left the title without "*", so Close forgot the change; a No to
// "Keep interpolation points?" after the interpolation table emptied the points anyway.
TEST_F(ModifiedMark, EveryCommandMarksWhatItChangesAndARefusalChangesNothing) {
    app::MainFrame& frame = program.Frame();
    const app::CommandTable table = app::BuildCommandTable();
    const std::vector<int> ids = table.Ids();
    for (const s_WalkedProblem& problem : WalkedProblems()) {
        SCOPED_TRACE(problem.name);
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(yes ? "OK and Yes" : "Cancel and No");
            bool fresh = false;
            for (const int id : ids) {
                if (ReplacesOrStoresTheDocument(id)) continue;
                SCOPED_TRACE(CommandNameOf(frame, id));
                if (!fresh) Open(problem);
                fresh = true;
                const std::string before = Saved();
                const int editMode = frame.GetEditMode();
                boxes.yes = yes;
                boxes.refused = 0;
                answers.ok = yes;
                answers.refused = 0;
                frame.OnCommand(id);
                EndStep();
                const bool changed = Saved() != before;
                EXPECT_EQ(frame.Doc().IsModified(), changed);
                if (!yes && boxes.refused + answers.refused > 0 && changed) {
                    // Refused, and changed all the same: only as far as the data check that
                    // comes before the question orders the data.
                    const std::string refused = Saved();
                    Open(problem);
                    frame.OnCommand(ID_CHECK_DATA);
                    EXPECT_EQ(FirstLineThatDiffers(Saved(), refused), "") << "refused";
                    fresh = false;
                }
                // A check item set and set back writes what it wrote before.
                const app::s_Command* command = table.Find(id);
                if (command && command->checked && !frame.Doc().IsModified()) {
                    frame.OnCommand(id);
                    EndStep();
                    EXPECT_EQ(FirstLineThatDiffers(before, Saved()), "") << "set and set back";
                }
                if (frame.Doc().IsModified() || Saved() != before ||
                    frame.GetEditMode() != editMode)
                    fresh = false;
            }
        }
    }
}

// Regression: "Search along a straight line" ticked and unticked in the circle tool's options
// lost the fixed grid's corners, and unticking "Import from designated file" in the point tool's
// options changed what Save writes without "*". Every tool of the tool table, in each edit mode
// its buttons set: each setting of each choice of its bar, and of each choice of the window its
// "Options" opens, is set (the window closed with OK, then once with Cancel) and set back; each
// step is marked exactly when it changed what Save writes, the Cancel changes nothing, and set
// back the problem writes what it wrote before.
TEST_F(ModifiedMark, EveryChoiceOfEveryToolSetAndSetBackWritesWhatItWrote) {
    app::MainFrame& frame = program.Frame();
    for (const s_WalkedProblem& problem : WalkedProblems()) {
        SCOPED_TRACE(problem.name);
        Open(problem);
        for (Tool* tool : AllTools()) {
            for (const s_ToolButton& button : tool->Buttons()) {
                SCOPED_TRACE(button.name);
                QWidget* bar = frame.DialogBarWindow(tool->Bar(button.editMode));
                if (!bar) continue;
                const s_ToolButton* other = nullptr;
                for (const s_ToolButton* b : AllToolButtons())
                    if (!other && b->editMode != button.editMode) other = b;
                const auto choose = [&] {
                    EndStep();
                    if (frame.Doc().IsModified()) Open(problem);
                    frame.Action(other->command)->trigger();
                    frame.Action(button.command)->trigger();
                    QApplication::processEvents();
                };
                // One step: what it changed is marked; back at the start afterwards.
                const auto step = [&](const std::function<void()>& run) {
                    const std::string before = Saved();
                    const bool modified = frame.Doc().IsModified();
                    run();
                    QApplication::processEvents();
                    const bool changed = Saved() != before;
                    if (!modified) {
                        EXPECT_EQ(frame.Doc().IsModified(), changed);
                    }
                    return changed;
                };
                choose();
                if (frame.GetEditMode() != button.editMode) continue;  // not offered here
                const std::string start = Saved();
                const std::vector<BarChoice> choices = ChoicesOf(bar);
                for (std::size_t c = 0; c < choices.size(); ++c) {
                    const int was = choices[c].Current();
                    for (int i = 0; i < choices[c].Count(); ++i) {
                        if (i == was) continue;
                        SCOPED_TRACE("bar choice " + NameOf(choices[c]).toStdString() + " " +
                                     std::to_string(i));
                        step([&] { choices[c].Set(i); });
                        step([&] { choices[c].Set(was); });
                        EXPECT_EQ(FirstLineThatDiffers(start, Saved()), "") << "set and set back";
                        choose();
                    }
                }
                QPushButton* options = nullptr;
                for (QPushButton* b : bar->findChildren<QPushButton*>())
                    if (b->text() == "Options" && b->isVisible() && b->isEnabled()) options = b;
                if (!options) continue;
                // The window's choices, each set with OK then set back with OK, and set with
                // Cancel.
                const auto inWindow = [&](const std::function<void(QWidget*)>& act) {
                    answers.next = act;
                    QTest::mouseClick(options, Qt::LeftButton);
                    answers.next = nullptr;
                };
                std::vector<std::pair<QString, std::pair<int, int>>> windowChoices;
                inWindow([&](QWidget* window) {
                    for (const BarChoice& choice : ChoicesOf(window))
                        windowChoices.push_back(
                            {NameOf(choice), {choice.Current(), choice.Count()}});
                    window->close();
                });
                const auto setInWindow = [&](const QString& name, int index, bool ok) {
                    inWindow([&](QWidget* window) {
                        for (const BarChoice& choice : ChoicesOf(window))
                            if (NameOf(choice) == name) choice.Set(index);
                        if (QAbstractButton* okButton = WindowOkButton(window); ok && okButton)
                            okButton->click();
                        else
                            window->close();
                    });
                };
                for (const auto& windowChoice : windowChoices) {
                    // Named apart: a lambda takes no structured binding.
                    const QString name = windowChoice.first;
                    const int was = windowChoice.second.first;
                    const int count = windowChoice.second.second;
                    for (int i = 0; i < count; ++i) {
                        if (i == was) continue;
                        SCOPED_TRACE("options " + name.toStdString() + " " + std::to_string(i));
                        choose();
                        const std::string before = Saved();
                        EXPECT_FALSE(step([&] { setInWindow(name, i, false); })) << "Cancel";
                        step([&] { setInWindow(name, i, true); });
                        step([&] { setInWindow(name, was, true); });
                        // Unticking a point tool's "Import from designated file" makes the
                        // points shown the problem's own (it is no setting of the tool): ticked
                        // again, the file is named anew.
                        if (name == kImportFromFile && i == 0) continue;
                        EXPECT_EQ(FirstLineThatDiffers(before, Saved()), "") << "set and set back";
                    }
                }
            }
        }
    }
}

// Documents whose interpolation points alone print some quantity: with its decimals changed,
// only the points' text changes. Each kind's points alone, two kinds of the first stage with a
// third in the second, and the example of measured pressures.
std::vector<s_WalkedProblem> PointProblems() {
    const auto only = [](const char* name, const std::string& sections) {
        return s_WalkedProblem{
            name, "ENGlish units\nINTerpolation data follow -\n" + sections + "\nNO compute\n", {}};
    };
    return {
        only("r-sub-u points", "R\n0 0 0.125\n100 0 0.25\n50 80 0.375\n\n"),
        only("c/p points", "C\n0 0 0.25\n10 0 0.3\n0 10 0.35\n\n"),
        only("unit-weight points", "U\n0 0 120\n10 0 125.5\n0 10 130\n\n"),
        only("pressure points", "P\n0 0 1000\n100 0 1200.5\n0 50 400\n\n"),
        only("strength points", "S\n0 0 500\n100 0 600.5\n0 90 700\n\n"),
        {"r-sub-u and pressure points, c/p points in the second stage",
         "ENGlish units\nINTerpolation data follow -\nR\n0 0 0.1\n100 0 0.2\n50 80 0.3\n\n"
         "P\n0 0 1000\n100 0 1200\n0 50 400\n\n\nSECond stage input data\n"
         "INTerpolation data follow -\nC\n0 0 0.25\n10 0 0.3\n0 10 0.35\n\n\nNO compute\n",
         {}},
        {"interpolated_pressures.preinput-kliven",
         ReadWholeFile(testsupport::ExamplesDir() / "interpolated_pressures.preinput-kliven"),
         {}},
    };
}

// A field of the settings sheet, as the sheet shows it: a text field (the decimals, the unit
// weights of fluid), a check box, or a folder set through its "Set..." button; named by its
// labels.
struct s_SheetField {
    QString name;
    QWidget* widget;
};

// The label of a field: the text of the label that is its buddy, after its group's title.
QString SheetFieldName(QWidget* sheet, QWidget* field) {
    QString name;
    if (auto* group = qobject_cast<QGroupBox*>(field->parentWidget())) name = group->title() + " ";
    if (auto* check = qobject_cast<QCheckBox*>(field)) return name + check->text();
    if (qobject_cast<QPushButton*>(field)) return name + "Set...";
    for (QLabel* label : sheet->findChildren<QLabel*>())
        if (label->buddy() == field) return name + label->text();
    return name + field->objectName();
}

// Every field of the sheet a user changes: its text fields, its check boxes and its folders'
// "Set..." buttons, in the order the sheet made them.
std::vector<s_SheetField> SheetFields(QWidget* sheet) {
    std::vector<s_SheetField> fields;
    for (QLineEdit* edit : sheet->findChildren<QLineEdit*>())
        fields.push_back({SheetFieldName(sheet, edit), edit});
    for (QCheckBox* check : sheet->findChildren<QCheckBox*>())
        fields.push_back({SheetFieldName(sheet, check), check});
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == "Set...") fields.push_back({SheetFieldName(sheet, button), button});
    return fields;
}

// Regression: "Default number of decimal places for r-sub-u" changed in the settings sheet
// changed every r-sub-u point Save writes and left the title without "*" (so with the c/p,
// unit-weight, stress and coordinate decimals where only the interpolation points print them).
// Every field of the settings sheet, changed with OK and then put back with OK, on documents
// whose points alone print a quantity: each step marks the problem exactly when it changed what
// Save writes since the last save, and the field put back writes what was written before.
TEST_F(ModifiedMark, EveryPreferenceOfTheSettingsSheetSetAndSetBackMarksWhatItChanges) {
    app::MainFrame& frame = program.Frame();
    // The preferences as they were, whatever the walk leaves.
    struct s_KeptPreferences {
        s_KlivenSettingsValues values = Cpp_KlivenSettings::Values();
        bool warnings = Cpp_KlivenSettings::ShowWarnings();
        ~s_KeptPreferences() {
            Cpp_KlivenSettings::SetValues(values);
            Cpp_KlivenSettings::SetShowWarnings(warnings);
        }
    } const kept;
    // The sheet's fields, as it shows them.
    std::vector<QString> names;
    answers.next = [&](QWidget* window) {
        ASSERT_NE(qobject_cast<dialogs::SettingsSheetDialog*>(window), nullptr);
        for (const s_SheetField& field : SheetFields(window)) names.push_back(field.name);
        window->close();
    };
    frame.OnCommand(ID_SETTINGS_GENERAL);
    ASSERT_GE(names.size(), 19U + 3U + 4U + 2U);
    ASSERT_EQ(std::set<QString>(names.begin(), names.end()).size(), names.size());
    // The field of the sheet up now changed (an edit's number and a folder to another one, a
    // box clicked), or put back to the text it had; OK.
    QString was;
    const auto onSheet = [&](const QString& name, bool back) {
        answers.next = [&, name, back](QWidget* window) {
            QWidget* widget = nullptr;
            for (const s_SheetField& field : SheetFields(window))
                if (field.name == name) widget = field.widget;
            ASSERT_NE(widget, nullptr) << name.toStdString();
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                if (!back) {
                    was = edit->text();
                    const double number = was.toDouble();
                    // The decimals one more (one less at the most the sheet takes).
                    const bool decimals = !edit->objectName().isEmpty();
                    testsupport::Retype(
                        edit, decimals ? QString::number(number < 20 ? number + 1 : number - 1)
                                       : QString::number(number * 2));
                } else {
                    testsupport::Retype(edit, was);
                }
            } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
                check->click();
            } else {
                const auto* folder = widget->parentWidget()->findChild<QLabel*>();
                ASSERT_NE(folder, nullptr);
                if (!back) was = folder->text();
                fakes.fileDialogs.folderAnswers.emplace_back(
                    back ? was.toStdString() : (dir.Path() / "elsewhere").string());
                QTest::mouseClick(qobject_cast<QPushButton*>(widget), Qt::LeftButton);
            }
            testsupport::PressButton(window, QDialogButtonBox::Ok);
        };
        frame.OnCommand(ID_SETTINGS_GENERAL);
        QApplication::processEvents();
        EXPECT_FALSE(answers.next) << "the sheet came up";
    };
    for (const s_WalkedProblem& problem : PointProblems()) {
        SCOPED_TRACE(problem.name);
        Open(problem);
        const std::string start = Saved();
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            std::string clean = Saved();
            for (const bool back : {false, true}) {
                SCOPED_TRACE(back ? "put back" : "changed");
                onSheet(name, back);
                const std::string now = Saved();
                EXPECT_EQ(frame.Doc().IsModified(), now != clean)
                    << FirstLineThatDiffers(clean, now);
                // The digest kept of the points measured against a fresh one (see the fixture).
                ASSERT_TRUE(app::DocumentDigest().has_value());
                // Saved, the next step starts from a clean title again.
                if (frame.Doc().IsModified()) {
                    ASSERT_TRUE(frame.FileSave());
                    ASSERT_FALSE(frame.Doc().IsModified());
                }
                clean = now;
            }
            EXPECT_EQ(FirstLineThatDiffers(start, Saved()), "") << "set and set back";
        }
    }
}

}  // namespace
