// The preferences sheet driven through its widgets: from the "General" command, and through the
// preferences' own opener (the "<Application directory>" text, the save question, refusals).

#include "app/application.h"
#include "app/main_frame.h"
#include "core/dialog_slot.h"
#include "core/file_io.h"
#include "core/preferences.h"
#include "dialogs/dialog_registration.h"
#include "dialogs/settings_sheet.h"
#include "platform/qt/modal_driver.h"
#include "platform/services.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using dialogs::SettingsSheetDialog;

// Every decimals key with its value in the preferences.
struct DecimalsKey {
    // The name by which the sheet finds the field. The same text is the key under "DECIMALS" when
    // the settings are written to the profile, as the "Angles" check shows.
    const char* key;
    // Returns a reference into the struct it is given, so one entry serves for both reading and
    // writing. A plain function pointer is enough because the lambdas below capture nothing.
    int& (*of)(s_KlivenSettingsValues&);
};
// The tests number these entries by position, from 0 to 18, and then type each number plus one, so
// the highest typed value is 19. The sheet accepts 0 to 20, so a table of more than 20 entries
// would need another numbering scheme.
const DecimalsKey kDecimals[] = {
    {"Coordinates English",
     [](s_KlivenSettingsValues& v) -> int& { return v.coordinateDecimals.english; }},
    {"Coordinates SI", [](s_KlivenSettingsValues& v) -> int& { return v.coordinateDecimals.si; }},
    {"Coordinates Other",
     [](s_KlivenSettingsValues& v) -> int& { return v.coordinateDecimals.other; }},
    {"Lengths English", [](s_KlivenSettingsValues& v) -> int& { return v.lengthDecimals.english; }},
    {"Lengths SI", [](s_KlivenSettingsValues& v) -> int& { return v.lengthDecimals.si; }},
    {"Lengths Other", [](s_KlivenSettingsValues& v) -> int& { return v.lengthDecimals.other; }},
    {"Forces English", [](s_KlivenSettingsValues& v) -> int& { return v.forceDecimals.english; }},
    {"Forces SI", [](s_KlivenSettingsValues& v) -> int& { return v.forceDecimals.si; }},
    {"Forces Other", [](s_KlivenSettingsValues& v) -> int& { return v.forceDecimals.other; }},
    {"Stresses English",
     [](s_KlivenSettingsValues& v) -> int& { return v.stressDecimals.english; }},
    {"Stresses SI", [](s_KlivenSettingsValues& v) -> int& { return v.stressDecimals.si; }},
    {"Stresses Other", [](s_KlivenSettingsValues& v) -> int& { return v.stressDecimals.other; }},
    {"Unit Weights English",
     [](s_KlivenSettingsValues& v) -> int& { return v.unitWeightDecimals.english; }},
    {"Unit Weights SI", [](s_KlivenSettingsValues& v) -> int& { return v.unitWeightDecimals.si; }},
    {"Unit Weights Other",
     [](s_KlivenSettingsValues& v) -> int& { return v.unitWeightDecimals.other; }},
    {"Angles", [](s_KlivenSettingsValues& v) -> int& { return v.angleDecimals; }},
    {"c/p Ratios", [](s_KlivenSettingsValues& v) -> int& { return v.cpRatioDecimals; }},
    {"Factors of Safety",
     [](s_KlivenSettingsValues& v) -> int& { return v.factorOfSafetyDecimals; }},
    {"r-sub-u Values", [](s_KlivenSettingsValues& v) -> int& { return v.rSubUDecimals; }},
};

using testsupport::Retype;

// Tests the sheet without the running program: only the sheet's slot is filled, and the fake
// services answer its message boxes and folder dialogs.
class SettingsSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Slots and settings are program-wide, so they are cleared before and after each test to
        // keep one test's values out of the next.
        ResetDialogSlots();
        Cpp_KlivenSettings::Reset();
        // The slot is given the address of a fixture member. TearDown empties the slots before
        // that member is destroyed, so no pointer to it is left behind.
        Cpp_KlivenSettings::SettingsSheetSlot().Set(&sheet);
    }
    void TearDown() override {
        ResetDialogSlots();
        Cpp_KlivenSettings::Reset();
    }
    // Runs the preferences' opener with the action on the sheet.
    bool Edit(std::function<void(SettingsSheetDialog&)> action) {
        testsupport::WhenModal([action](QWidget* modal) {
            auto* dialog = qobject_cast<SettingsSheetDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            action(*dialog);
            // An action that ends with the sheet still open, as after a refused value, would
            // otherwise keep the modal call from returning.
            if (dialog->isVisible()) dialog->reject();
        });
        return Cpp_KlivenSettings::EditSettings();
    }
    dialogs::QtSettingsSheet sheet;
    testsupport::FakeServices fakes;
};

// Every value shows in its field and every typed value comes back on OK; Cancel keeps all.
TEST_F(SettingsSheetTest, EveryFieldShowsItsPreferenceAndOkStoresTheTypedValue) {
    // A full copy is changed and set in one call, so the values not named here keep their state
    // after the reset.
    s_KlivenSettingsValues start = Cpp_KlivenSettings::Values();
    int n = 0;
    for (const DecimalsKey& d : kDecimals) d.of(start) = n++;  // a distinct value per key
    // The order is English, SI, Other, the same as the indexes 0, 1 and 2 of the water fields.
    start.unitWeightOfWater = {62.5, 9810.0, 9.81};
    start.programsDirectory = "/opt/kliven";
    start.showPathOnPrintedOutput = true;
    Cpp_KlivenSettings::SetValues(start);

    // Cancel goes first because it must leave the start values in place, and the OK pass expects
    // to find exactly those in the fields again.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        EXPECT_EQ(Edit([&](SettingsSheetDialog& d) {
                      EXPECT_EQ(d.windowTitle(), "KLIVEN4 PreProcessor Settings");
                      ASSERT_EQ(d.Pages()->count(), 3);
                      EXPECT_EQ(d.Pages()->tabText(0), "Decimals");
                      EXPECT_EQ(d.Pages()->tabText(1), "Values");
                      EXPECT_EQ(d.Pages()->tabText(2), "Miscellaneous");
                      int i = 0;
                      for (const DecimalsKey& k : kDecimals) {
                          SCOPED_TRACE(k.key);
                          QLineEdit* edit = d.DecimalsEdit(k.key);
                          ASSERT_NE(edit, nullptr);
                          EXPECT_EQ(edit->text(), QString::number(i));
                          // Each typed number differs from the one shown, and the typed numbers
                          // differ from each other, so a value stored under the wrong key is
                          // noticed. The third key, for example, shows 2 and gets 3.
                          Retype(edit, QString::number(1 + i++));
                      }
                      EXPECT_EQ(d.WaterEdit(0)->text(), "62.5");
                      EXPECT_EQ(d.WaterEdit(1)->text(), "9810");
                      EXPECT_EQ(d.WaterEdit(2)->text(), "9.81");
                      Retype(d.WaterEdit(0), "62.4");
                      Retype(d.WaterEdit(1), "9800.5");
                      // Exponent notation is accepted as a number; the stored value is expected to
                      // be 10.
                      Retype(d.WaterEdit(2), "1e1");
                      EXPECT_EQ(d.ProgramsFolder()->text(), "/opt/kliven");
                      EXPECT_TRUE(d.ShowFullPath()->isChecked());
                      EXPECT_TRUE(d.PromptMultiStage()->isChecked());
                      // With this box off, OK asks nothing, which is why no message box request is
                      // expected after either pass.
                      EXPECT_FALSE(d.SavePermanent()->isChecked());
                      // A click toggles a box: the full path goes from on to off, the prompt from
                      // on to off, and locating the programs from off to on.
                      d.ShowFullPath()->click();
                      d.PromptMultiStage()->click();
                      d.LocateAtRuntime()->click();
                      if (ok)
                          QTest::keyClick(d.WaterEdit(2), Qt::Key_Return);
                      else
                          QTest::keyClick(d.WaterEdit(2), Qt::Key_Escape);
                  }),
                  ok);
        const s_KlivenSettingsValues& v = Cpp_KlivenSettings::Values();
        // The accessors take a non-const reference while the settings are handed out as const, so
        // the check reads through a copy.
        s_KlivenSettingsValues copy = v;
        int i = 0;
        // Just one branch runs per key, so the counter moves by one either way: key number 4 must
        // hold 5 after OK and 4 after Cancel.
        for (const DecimalsKey& k : kDecimals) EXPECT_EQ(k.of(copy), ok ? 1 + i++ : i++) << k.key;
        EXPECT_EQ(v.unitWeightOfWater.english, ok ? 62.4 : 62.5);
        EXPECT_EQ(v.unitWeightOfWater.si, ok ? 9800.5 : 9810.0);
        EXPECT_EQ(v.unitWeightOfWater.other, ok ? 10.0 : 9.81);
        EXPECT_EQ(v.showPathOnPrintedOutput, !ok);
        EXPECT_EQ(v.locatePrograms, ok);
        // Switching to locating the programs at run time does not erase the stored folder.
        EXPECT_EQ(v.programsDirectory, "/opt/kliven");
        EXPECT_TRUE(v.defaultDirectory.empty());
        EXPECT_TRUE(fakes.messageBoxes.requests.empty());
    }
    // The prompt switch went off with OK (it lives in memory only).
    EXPECT_TRUE(Edit([](SettingsSheetDialog& d) {
        EXPECT_FALSE(d.PromptMultiStage()->isChecked());
        d.accept();
    }));
}

// A field that holds no number, or a number outside its range (named in the message), keeps
// the sheet open on its page with the whole message, and nothing is stored until every field
// reads.
TEST_F(SettingsSheetTest, ABadValueIsRefusedWithItsMessageOnItsPage) {
    struct Case {
        const char* what;
        // A function rather than a pointer, because the field exists only while the sheet is open
        // and has to be looked up then.
        std::function<QLineEdit*(SettingsSheetDialog&)> field;
        const char* text;
        // Index of the tab that holds the field: 0 for the decimals, 1 for the unit weights.
        int page;
        const char* message;
    } cases[] = {
        {"decimals, not an integer",
         [](SettingsSheetDialog& d) { return d.DecimalsEdit("Angles"); }, "2.5", 0,
         "Enter an integer."},
        {"decimals, empty", [](SettingsSheetDialog& d) { return d.DecimalsEdit("Stresses SI"); },
         "", 0, "Enter an integer."},
        {"unit weight, letters", [](SettingsSheetDialog& d) { return d.WaterEdit(1); }, "9800x", 1,
         "Enter a number. The decimal separator is a point (1.5, not 1,5)."},
        {"decimals, negative", [](SettingsSheetDialog& d) { return d.DecimalsEdit("Lengths SI"); },
         "-1", 0,
         "Default number of decimal places for lengths, SI: enter a whole number from 0 to 20."},
        {"decimals, huge",
         [](SettingsSheetDialog& d) { return d.DecimalsEdit("Factors of Safety"); }, "2147483647",
         0,
         "Default number of decimal places for factor of safety: enter a whole number from 0 to "
         "20."},
        {"decimals, one too many",
         [](SettingsSheetDialog& d) { return d.DecimalsEdit("Unit Weights Other"); }, "21", 0,
         "Default number of decimal places for unit weights, Other: enter a whole number from 0 "
         "to 20."},
        {"unit weight, zero", [](SettingsSheetDialog& d) { return d.WaterEdit(0); }, "0", 1,
         "Default unit weight of fluid, English: enter a number above 0 and at most 1000000000."},
        {"unit weight, negative", [](SettingsSheetDialog& d) { return d.WaterEdit(2); }, "-9.8", 1,
         "Default unit weight of fluid, Other: enter a number above 0 and at most 1000000000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Old requests are removed so that the count of one and index 0 below refer to this case
        // alone.
        fakes.messageBoxes.requests.clear();
        EXPECT_FALSE(Edit([&](SettingsSheetDialog& d) {
            Retype(d.DecimalsEdit("Coordinates English"), "9");  // a good change beside the bad
            QLineEdit* bad = c.field(d);
            // No case has its field on page 2, so ending up on the expected page proves that the
            // refusal switched the page itself.
            d.Pages()->setCurrentIndex(2);
            // Setting the text directly puts it in whole, since Qt applies no validator to
            // setText.
            bad->setText(c.text);
            d.accept();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.Pages()->currentIndex(), c.page);
            ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
            EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "ERROR");
            EXPECT_EQ(fakes.messageBoxes.requests[0].text, c.message);
            EXPECT_EQ(fakes.messageBoxes.requests[0].icon, platform::BoxIcon::Stop);
            // The whole text is selected, so the next typing replaces it. In the empty case both
            // sides are empty strings.
            EXPECT_EQ(bad->selectedText(), bad->text());
        }));
        // The settings were reset to 6 for this key. The valid 9 must not be stored while another
        // field is refused, so storing has to wait until all fields have been read.
        EXPECT_EQ(Cpp_KlivenSettings::Values().coordinateDecimals.english, 6);
    }
}

// "<Application directory>" stands for an empty folder both ways; a chosen folder replaces it;
// the programs rule follows the box at once; the save question writes the profile on Yes only.
TEST_F(SettingsSheetTest, FoldersTheProgramsRuleAndTheSaveQuestion) {
    fakes.fileDialogs.folderAnswers.push_back(std::nullopt);  // Cancel: nothing changes
    EXPECT_TRUE(Edit([&](SettingsSheetDialog& d) {
        EXPECT_EQ(d.DataFolder()->text(), "<Application directory>");
        d.SetDataFolderButton()->click();
        EXPECT_EQ(d.DataFolder()->text(), "<Application directory>");
        EXPECT_TRUE(d.ProgramsFolder()->isEnabled());
        EXPECT_TRUE(d.SetProgramsFolderButton()->isEnabled());
        // The rule takes effect on the click, without OK: ticking the box disables the programs
        // folder and its button, and the second click enables them again.
        d.LocateAtRuntime()->click();
        EXPECT_FALSE(d.ProgramsFolder()->isEnabled());
        EXPECT_FALSE(d.SetProgramsFolderButton()->isEnabled());
        d.LocateAtRuntime()->click();
        EXPECT_TRUE(d.SetProgramsFolderButton()->isEnabled());
        d.accept();
    }));
    // The stored value is the empty string, not the text shown in its place.
    EXPECT_EQ(Cpp_KlivenSettings::Values().defaultDirectory, "");
    ASSERT_EQ(fakes.fileDialogs.folderRequests.size(), 1u);
    EXPECT_EQ(fakes.fileDialogs.folderRequests[0].first,
              "Select default directory for data files.");

    // The fake hands out these answers in the order they were queued, so the data folder button
    // has to be clicked before the programs button.
    fakes.fileDialogs.folderAnswers.push_back(std::filesystem::path("/data/slopes"));
    fakes.fileDialogs.folderAnswers.push_back(std::filesystem::path("/opt/kliven/bin"));
    // No goes first: the profile must still lack the entry at that point, and a Yes pass would
    // already have written it.
    for (platform::BoxResult answer : {platform::BoxResult::No, platform::BoxResult::Yes}) {
        const bool yes = answer == platform::BoxResult::Yes;
        SCOPED_TRACE(yes ? "Yes" : "No");
        fakes.messageBoxes.answers.push_back(answer);
        EXPECT_TRUE(Edit([&](SettingsSheetDialog& d) {
            // The folders are chosen only in the first pass. The second expects the same paths,
            // which shows that they stayed in the settings after the answer No.
            if (!yes) {
                d.SetDataFolderButton()->click();
                d.SetProgramsFolderButton()->click();
            }
            Retype(d.DecimalsEdit("Angles"), yes ? "5" : "4");
            // One click per opening ticks the box, which relies on it starting unticked each time
            // the sheet opens.
            d.SavePermanent()->click();
            d.accept();
        }));
        // Requests are not cleared between the passes, so the last one belongs to the current
        // pass.
        const platform::MessageBoxRequest& question = fakes.messageBoxes.requests.back();
        EXPECT_EQ(question.caption, "Save settings?");
        EXPECT_EQ(question.text, "Do you want current settings saved as permanent Preferences?");
        // The answer decides only about the profile. With No, the new value 4 still applies to the
        // settings in memory.
        EXPECT_EQ(Cpp_KlivenSettings::Values().angleDecimals, yes ? 5 : 4);
        EXPECT_EQ(Cpp_KlivenSettings::Values().defaultDirectory, "/data/slopes");
        EXPECT_EQ(Cpp_KlivenSettings::Values().programsDirectory, "/opt/kliven/bin");
        const auto angles = fakes.profile.values.find({"DECIMALS", "Angles"});
        if (yes) {
            ASSERT_NE(angles, fakes.profile.values.end());
            EXPECT_EQ(angles->second, "5");
        } else {
            EXPECT_EQ(angles, fakes.profile.values.end());
        }
    }
    EXPECT_EQ(fakes.fileDialogs.folderRequests.back().first,
              "Select default directory for KLIVEN and Vistrel executables.");
}

// The "General" command of the running program opens the registered sheet; Cancel says nothing.
TEST(SettingsSheetCommand, GeneralOpensTheSheet) {
    // There is no fixture here, so the test clears the program-wide state itself, at the start and
    // again at the end.
    ResetDialogSlots();
    Cpp_KlivenSettings::Reset();
    testsupport::TempDir config;
    // Set before the program is created, so that anything it looks up through this variable comes
    // from the temporary folder.
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    {
        // The inner block ends the program's life before the slots and settings are reset below
        // it.
        app::Application program({"dravonet"});
        app::MainFrame& frame = program.Frame();
        frame.InitialUpdate();
        // Cancel goes first so that the value can be checked against 0, its state after the reset;
        // OK then stores the typed 2.
        for (bool ok : {false, true}) {
            // Emptied before each pass, so that the check after the command shows that neither OK
            // nor Cancel leaves a text behind.
            platform::Services().StatusLine().SetText("");
            testsupport::WhenModal([ok](QWidget* modal) {
                auto* d = qobject_cast<SettingsSheetDialog*>(modal);
                ASSERT_NE(d, nullptr);
                Retype(d->DecimalsEdit("Forces SI"), "2");
                // Enter is the keypad key, which Qt reports separately from Return; it has to
                // accept the sheet as well.
                QTest::keyClick(d->DecimalsEdit("Forces SI"), ok ? Qt::Key_Enter : Qt::Key_Escape);
            });
            frame.OnCommand(32938);
            EXPECT_EQ(Cpp_KlivenSettings::Values().forceDecimals.si, ok ? 2 : 0);
            EXPECT_EQ(platform::Services().StatusLine().Text(), "");
        }
        frame.Doc().SetModifiedFlag(false);
        frame.close();
    }
    ResetDialogSlots();
    Cpp_KlivenSettings::Reset();
    Cpp_FileIO::ResetForTests();
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
