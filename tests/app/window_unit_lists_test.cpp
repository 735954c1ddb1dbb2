// Every unit list of the windows of Data > "Nails and Geogrids", walked through the real widgets:
// a unit chosen and OK is a change of the document; the document saved and opened again shows
// the same unit and numbers, and the reinforcement generated from it is what was generated
// before it was saved; numbers relabelled by the unit generate other lines. A list the window
// greys (an unused nail layout's, the generation windows' fixed units) is passed over.

#include "app/main_frame.h"
#include "dialogs/unit_lists.h"
#include "frame_on_example.h"
#include "loads/loads_data.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/writer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class WindowUnitLists : public testsupport::FrameOnExample {
protected:
    QMenu* Submenu() const { return frame.findChild<QMenu*>("nailsAndGeogrids"); }

    // The submenu's items that open a window (the placing tools open none).
    std::vector<QAction*> WindowItems() const {
        std::vector<QAction*> items;
        for (QAction* a : Submenu()->actions())
            if (!a->isSeparator() && !a->text().startsWith("Enter ")) items.push_back(a);
        return items;
    }

    // A fresh copy of the sample as an unmodified document; its geogrids develop a force at the
    // face, so that every value with a unit takes part in a generation.
    void OpenSample(int n) {
        const fs::path path = dir.Path() / ("sample" + std::to_string(n) + ".preinput-kliven");
        std::string text = testsupport::ReadFile(testsupport::ExamplesDir() /
                                                 "reinforced_embankment.preinput-kliven");
        const std::string atFace = "     1.50000\n   0.00000000e+00      0\n";
        ASSERT_NE(text.find(atFace), std::string::npos);
        text.replace(text.find(atFace), atFace.size(), "     1.50000\n   5.00000000e+02      0\n");
        testsupport::WriteFile(path, text);
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileOpen(path));
        frame.Doc().SetModifiedFlag(false);
        dialogs::RegisterDialogWindows(&frame);
    }

    // Opens the window of the item; once it is up the action runs on it, then it is cancelled
    // if still open. A generation window after its OK is answered by the generation's steps.
    void OpenWindow(QAction* item, const std::function<void(QDialog*)>& action) {
        bool opened = false;
        testsupport::WhenModal([&](QWidget* modal) {
            auto* d = qobject_cast<QDialog*>(modal);
            opened = d != nullptr;
            if (!d) {
                modal->close();
                return;
            }
            action(d);
            if (d->isVisible()) Cancel(d);
        });
        item->trigger();
        EXPECT_TRUE(opened) << item->text().toStdString();
    }

    // What the window shows: every unit list's unit and every field's text.
    static std::vector<std::string> Shown(QDialog* d) {
        std::vector<std::string> shown;
        for (auto* list : d->findChildren<dialogs::UnitsList*>())
            shown.push_back(list->currentText().toStdString());
        for (auto* edit : d->findChildren<QLineEdit*>())
            if (!edit->objectName().isEmpty()) shown.push_back(edit->text().toStdString());
        return shown;
    }

    // The lines of both generations as the computation input writes them, each generation's
    // window taken as it opens (the geogrids' generating also where the force is not developed),
    // and the messages shown.
    std::string Generated() {
        std::string generated;
        for (QAction* item : WindowItems()) {
            if (!item->text().startsWith("Generate ")) continue;
            fakes.messageBoxes.requests.clear();
            DataSet().Loads().reinforcement.DeleteAllLines();  // no lines before to keep or not
            OpenWindow(item, [&](QDialog* d) {
                if (auto* stop = d->findChild<QCheckBox*>("stop")) stop->setChecked(false);
                Ok(d);
            });
            const fs::path input = dir.Path() / "computation.input-kliven";
            EXPECT_TRUE(WriteInputFileTo(DataSet(), false, input));
            const std::string text = testsupport::ReadFile(input);
            const std::size_t block = text.find("REInforcement");
            generated += block == std::string::npos ? "no lines\n" : text.substr(block);
            for (const std::string& box : fakes.messageBoxes.Texts()) generated += box + "\n";
        }
        return generated;
    }
};

TEST_F(WindowUnitLists, AUnitChosenIsAChangeThatIsSavedAndGeneratedFrom) {
    OpenSample(0);
    const std::string sample = Generated();
    int walked = 0, n = 0;
    for (QAction* item : WindowItems()) {
        const std::string window = item->text().toStdString();
        // The lists of the window as it opens on the sample; those the user can choose in.
        int lists = 0;
        OpenWindow(item, [&](QDialog* d) {
            lists = static_cast<int>(d->findChildren<dialogs::UnitsList*>().size());
        });
        for (int k = 0; k < lists; ++k) {
            SCOPED_TRACE(window + ", list " + std::to_string(k));
            OpenSample(++n);
            std::vector<std::string> opened, shown;
            bool chosen = false;
            OpenWindow(item, [&](QDialog* d) {
                auto* list = d->findChildren<dialogs::UnitsList*>()[k];
                if (!list->isEnabled()) return;
                chosen = true;
                opened = Shown(d);
                list->setCurrentIndex(list->currentIndex() == 1 ? 2 : 1);
                shown = Shown(d);
                // A window that holds changed fields asks whether to keep them.
                fakes.messageBoxes.answers.push_back(platform::BoxResult::Yes);
                Ok(d);
            });
            if (!chosen) continue;
            ++walked;
            EXPECT_TRUE(frame.Doc().IsModified());
            const std::string before = Generated();
            // The numbers as they stood, now in another unit, are other values: the lines
            // differ from the sample's, unless the window showed its numbers converted.
            const auto numbers = [lists](const std::vector<std::string>& texts) {
                return std::vector<std::string>(texts.begin() + lists, texts.end());
            };
            if (numbers(shown) == numbers(opened)) {
                EXPECT_NE(before, sample);
            }

            const fs::path saved = dir.Path() / ("saved" + std::to_string(n) + ".preinput-kliven");
            ASSERT_TRUE(frame.FileSaveAs(saved));
            ASSERT_TRUE(frame.FileOpen(saved));
            if (!item->text().startsWith("Generate ")) {
                OpenWindow(item, [&](QDialog* d) { EXPECT_EQ(Shown(d), shown); });
            }
            EXPECT_EQ(Generated(), before);
        }
    }
    EXPECT_GT(walked, 0);
}

}  // namespace
