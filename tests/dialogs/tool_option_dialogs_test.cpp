// The option windows of the drawing tools and the selection options, opened through their
// slots and driven through their widgets.

#include "app/data_entry_options.h"
#include "core/tool_option_dialogs.h"
#include "dialogs/tool_option_dialogs.h"
#include "editing/selection/selection_commands.h"
#include "graphics/data_entry_options.h"
#include "platform/qt/modal_driver.h"
#include "support/fake_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks that the option windows show the values they are given, hand back changes on OK, and
// leave the values alone on Cancel. SetUp puts the Qt windows into the shared slots, and the tests
// then call through those slots or through functions such as EditDataEntryOptions. Each test gives
// Open a call that blocks in a modal window and an action that works on the widgets from inside
// that call. The fakes collect the message boxes and file requests raised meanwhile, so refusals
// can be read back afterwards.
class ToolOptionWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ToolOptionDialogsSlot().Set(&windows);
        SelectionOptionsDialogSlot().Set(&selection);
    }
    // The slots were given the addresses of members of this fixture, so they are emptied here,
    // before those members are destroyed.
    void TearDown() override {
        ToolOptionDialogsSlot().Reset();
        SelectionOptionsDialogSlot().Reset();
    }
    // Runs the action on the window once it is up; answers what the opener answered.
    bool Open(const std::function<bool()>& run, const std::function<void(QDialog*)>& action) {
        bool reached = false;
        // Registration has to come before run(), which does not return until the window has
        // closed; the action can therefore only run from within this callback.
        testsupport::WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            // A window of another kind is closed so that run() can return. reached then stays
            // false, and the test reports a failure instead of waiting forever.
            if (!dialog) {
                modal->close();
                return;
            }
            reached = true;
            action(dialog);
        });
        // The answer alone cannot tell a cancelled window from one that never came up, so reached
        // is checked separately.
        const bool ok = run();
        EXPECT_TRUE(reached);
        return ok;
    }
    // Finds a control by its number: C<QLineEdit>(d, 2238) looks for a QLineEdit named "c2238".
    // The default type is enough for state that any widget has, such as enabled or hidden; text,
    // index or checked state needs the concrete type.
    template <class T = QWidget>
    static T* C(QDialog* d, int id) {
        T* w = d->findChild<T*>(QString("c%1").arg(id));
        // EXPECT is used because the ASSERT macros compile only in functions returning void. The
        // id is printed so that a missing control can be identified.
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    // The caption belonging to control 2238 is a QLabel named "l2238", so a control and its label
    // share one number and differ in the prefix.
    static QString Label(QDialog* d, int id) {
        return d->findChild<QLabel*>(QString("l%1").arg(id))->text();
    }
    static void Ok(QDialog* d) { testsupport::PressButton(d, QDialogButtonBox::Ok); }
    static void Cancel(QDialog* d) { testsupport::PressButton(d, QDialogButtonBox::Cancel); }

    // Members are constructed in this order and destroyed in reverse, so the fakes exist before
    // the windows and outlive them.
    testsupport::FakeServices fakes;
    dialogs::QtToolOptionDialogs windows;
    dialogs::QtSelectionOptions selection;
};

// Both tries happen within a single Open, because a refused OK leaves the same modal window up.
// The second part reuses the stored options to show that Cancel drops what was typed.
TEST_F(ToolOptionWindows, CrackStepAndARefusedNumber) {
    s_CrackToolOptions options;
    ASSERT_TRUE(Open([&] { return ToolOptionDialogsSlot().Get().Crack(options); },
                     [&](QDialog* d) {
                         EXPECT_EQ(d->windowTitle(), "Crack Tool Options");
                         EXPECT_EQ(Label(d, 2238), "Delta depth or elevation per wheel click:");
                         EXPECT_EQ(C<QLineEdit>(d, 2238)->text(), "1");
                         testsupport::Retype(C<QLineEdit>(d, 2238), "abc");
                         Ok(d);  // refused: the window stays
                         EXPECT_TRUE(d->isVisible());
                         testsupport::Retype(C<QLineEdit>(d, 2238), "0.25");
                         Ok(d);
                     }));
    EXPECT_EQ(options.step, 0.25);
    // The comparison covers the whole list, so it also proves that the accepted 0.25 raised no
    // message after "abc" had raised one.
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              std::vector<std::string>{
                  "Enter a number. The decimal separator is a point (1.5, not 1,5)."});
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "ERROR");

    EXPECT_FALSE(Open([&] { return ToolOptionDialogsSlot().Get().Crack(options); },
                      [&](QDialog* d) {
                          testsupport::Retype(C<QLineEdit>(d, 2238), "9");
                          Cancel(d);
                      }));
    EXPECT_EQ(options.step, 0.25);
}

// "Data Entry Options" from the Settings menu: OK stores the rubber-band switch.
TEST_F(ToolOptionWindows, DataEntryOptionsStoreTheRubberBandSwitch) {
    EXPECT_EQ(RubberBandLinesOption(), 1);
    ASSERT_TRUE(Open(&app::EditDataEntryOptions, [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Data Entry Options");
        QCheckBox* box = C<QCheckBox>(d, 1983);
        EXPECT_EQ(box->text(), "\"Rubber-band\" lines during data entry");
        EXPECT_TRUE(box->isChecked());
        box->click();
        Ok(d);
    }));
    EXPECT_EQ(RubberBandLinesOption(), 0);
    // The switch is 0 by now, so this click would set it back to 1. Finding 0 after Cancel shows
    // that the click was dropped.
    EXPECT_FALSE(Open(&app::EditDataEntryOptions, [&](QDialog* d) {
        C<QCheckBox>(d, 1983)->click();
        Cancel(d);
    }));
    EXPECT_EQ(RubberBandLinesOption(), 0);
}

// The maximum for scaling is editable only with a load scale; the snap lists hold the five
// options.
TEST_F(ToolOptionWindows, LoadOptionsAndTheSnapList) {
    s_LineLoadToolOptions line;
    ASSERT_TRUE(
        Open([&] { return ToolOptionDialogsSlot().Get().LineLoad(line); },
             [&](QDialog* d) {
                 EXPECT_EQ(d->windowTitle(), "Line Load Data Entry Options");
                 // The line load options are left at their defaults here, and the field is
                 // disabled. The distributed load below sets scalingAvailable first and finds its
                 // own field enabled.
                 EXPECT_FALSE(C(d, 1964)->isEnabled());
                 QComboBox* snap = C<QComboBox>(d, 1962);
                 QStringList items;
                 for (int i = 0; i < snap->count(); ++i) items << snap->itemText(i);
                 EXPECT_EQ(items,
                           (QStringList{"No snap - snap off", "Snap horizontally to slope",
                                        "Snap vertically to slope", "Snap perpendicularly to slope",
                                        "Snap to point /or/ perpendicularly to line"}));
                 // Entries count from 0, so index 4 is the fifth one, "Snap to point /or/
                 // perpendicularly to line", and the same 4 is what comes back in line.snap.
                 snap->setCurrentIndex(4);
                 testsupport::Retype(C<QLineEdit>(d, 2237), "2.5");
                 Ok(d);
             }));
    EXPECT_EQ(line.snap, 4);
    EXPECT_EQ(line.inclinationStep, 2.5);
    // This value was not edited in the window; OK must hand it back unchanged next to the edited
    // ones.
    EXPECT_EQ(line.forceStep, 100.0);

    s_DistributedLoadToolOptions distributed;
    distributed.scalingAvailable = true;
    distributed.maximumStress = 500;
    ASSERT_TRUE(Open([&] { return ToolOptionDialogsSlot().Get().DistributedLoad(distributed); },
                     [&](QDialog* d) {
                         EXPECT_EQ(d->windowTitle(), "Distributed Load Data Entry Options");
                         EXPECT_TRUE(C(d, 1935)->isEnabled());
                         EXPECT_EQ(C<QLineEdit>(d, 1935)->text(), "500");
                         EXPECT_EQ(C<QLineEdit>(d, 1988)->text(), "25");
                         testsupport::Retype(C<QLineEdit>(d, 1935), "750");
                         Ok(d);
                     }));
    EXPECT_EQ(distributed.maximumStress, 750);
}

// Covers controls that depend on a check box. In the fixed grid, ticking 2153 renames the first
// count and takes the second away; in the floating grid, ticking 2126 enables the elevation field.
TEST_F(ToolOptionWindows, FixedGridOptionsWithOnePointCountAlongALine) {
    s_CircleSearch2ToolOptions options{5, 7, false};
    ASSERT_TRUE(Open([&] { return ToolOptionDialogsSlot().Get().CircleSearch2(options); },
                     [&](QDialog* d) {
                         EXPECT_EQ(d->windowTitle(),
                                   "Options for \"Fixed Grid\" Search with Circles");
                         EXPECT_EQ(Label(d, 2150), "Number of points across grid:");
                         // isHidden() reports whether the control itself was hidden, whereas
                         // isVisible() would also depend on the windows around it.
                         EXPECT_FALSE(C(d, 2152)->isHidden());
                         C<QCheckBox>(d, 2153)->click();
                         EXPECT_EQ(Label(d, 2150), "Number of points along line:");
                         EXPECT_TRUE(C(d, 2152)->isHidden());
                         EXPECT_FALSE(C(d, 2152)->isEnabled());
                         // 1.5 is a number but not an integer, so OK is refused and the window
                         // stays up for the second try. The 9 is then accepted, which leaves
                         // exactly one message to find below.
                         testsupport::Retype(C<QLineEdit>(d, 2150), "1.5");
                         Ok(d);  // "Enter an integer."
                         testsupport::Retype(C<QLineEdit>(d, 2150), "9");
                         Ok(d);
                     }));
    EXPECT_TRUE(options.alongLine);
    EXPECT_EQ(options.pointsAcross, 9);
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{"Enter an integer."});

    s_CircleSearch1ToolOptions floating;
    ASSERT_TRUE(Open([&] { return ToolOptionDialogsSlot().Get().CircleSearch1(floating); },
                     [&](QDialog* d) {
                         EXPECT_EQ(d->windowTitle(),
                                   "Options for \"Floating Grid\"  Search with Circles");
                         EXPECT_FALSE(C(d, 2127)->isEnabled());
                         C<QCheckBox>(d, 2126)->click();
                         EXPECT_TRUE(C(d, 2127)->isEnabled());
                         // A negative elevation is a valid entry: -12 is accepted and stored as
                         // typed.
                         testsupport::Retype(C<QLineEdit>(d, 2127), "-12");
                         Ok(d);
                     }));
    EXPECT_TRUE(floating.limitCentres);
    EXPECT_EQ(floating.limitElevation, -12);
}

// The first part walks through the kinds and only looks at the window; the second part sets up an
// import from a file. The label follows kind, and for kind 1 also heads: 0 gives pore water
// pressure and 1 gives total head.
TEST_F(ToolOptionWindows, InterpolationOptionsByKind) {
    struct Case {
        int kind;
        int heads;
        const char* label;
    };
    for (const Case& k : {Case{1, 0, "Change in pore water pressure per wheel click:"},
                          Case{1, 1, "Change in total head per wheel click:"},
                          Case{2, 0, "Change in pore pressure coefficient (ru) per wheel click:"},
                          Case{3, 0, "Change in undrained shear strength per wheel click:"},
                          Case{5, 0, "Change in c/p ratio per wheel click:"},
                          Case{4, 0, "Delta ???? per wheel click"}}) {
        s_InterpolationToolOptions options;
        options.kind = k.kind;
        options.heads = k.heads;
        // The window is inspected and then cancelled, so the expected answer is false.
        EXPECT_FALSE(Open([&] { return ToolOptionDialogsSlot().Get().Interpolation(options); },
                          [&](QDialog* d) {
                              EXPECT_EQ(d->windowTitle(), "Interpolation Data Entry Options");
                              EXPECT_EQ(Label(d, 1999), k.label);
                              // The comparison with kind gives the expected state: for kind 1
                              // control 2030 must be shown and 2000 enabled, while for 2, 3, 4 and
                              // 5 control 2030 must be hidden and 2000 disabled.
                              EXPECT_EQ(C(d, 2030)->isHidden(), k.kind != 1) << k.kind;
                              EXPECT_EQ(C(d, 2000)->isEnabled(), k.kind == 1) << k.kind;
                              Cancel(d);
                          }));
    }

    s_InterpolationToolOptions options;
    options.kind = 1;
    // The answer is queued before the window opens, because the click on 2021 asks for a file
    // while the modal call is still running.
    fakes.fileDialogs.openAnswers.push_back(std::filesystem::path("/data/points.upp"));
    ASSERT_TRUE(Open([&] { return ToolOptionDialogsSlot().Get().Interpolation(options); },
                     [&](QDialog* d) {
                         EXPECT_FALSE(C(d, 2020)->isEnabled());
                         EXPECT_FALSE(C(d, 2030)->isEnabled());
                         // Controls 2020 and 2030 are disabled until this box is ticked, so the
                         // tick comes before the file type and file name are chosen.
                         C<QCheckBox>(d, 2018)->click();
                         EXPECT_TRUE(C(d, 2020)->isEnabled());
                         EXPECT_TRUE(C(d, 2030)->isEnabled());
                         C<QComboBox>(d, 2030)->setCurrentIndex(1);
                         C<QPushButton>(d, 2021)->click();
                         C<QRadioButton>(d, 2002)->click();
                         Ok(d);
                     }));
    EXPECT_TRUE(options.importFromFile);
    EXPECT_EQ(options.fileType, 1);
    EXPECT_EQ(options.fileName, "/data/points.upp");
    EXPECT_EQ(options.heads, 1);
    // One request means that only the button asked for a file; neither the tick nor OK opened a
    // file dialog of its own.
    ASSERT_EQ(fakes.fileDialogs.openRequests.size(), 1u);
    EXPECT_EQ(fakes.fileDialogs.openRequests[0].title,
              "Open SEEP2D file for interpolation point data");
}

TEST_F(ToolOptionWindows, OtherWindowsShowAndReturnTheirFields) {
    s_ReinforcementToolOptions reinforcement;
    ASSERT_TRUE(Open([&] { return ToolOptionDialogsSlot().Get().Reinforcement(reinforcement); },
                     [&](QDialog* d) {
                         EXPECT_EQ(d->windowTitle(), "Reinforcement Data Entry Options");
                         EXPECT_TRUE(C<QRadioButton>(d, 2006)->isChecked());
                         C<QRadioButton>(d, 2007)->click();
                         C<QComboBox>(d, 1805)->setCurrentIndex(1);
                         testsupport::Retype(C<QLineEdit>(d, 1811), "0.5");
                         Ok(d);
                     }));
    // Radio button 2007 and list entry 1 both come back as 1. The selection options differ: there
    // the second radio button comes back as 2.
    EXPECT_EQ(reinforcement.displayedForce, 1);
    EXPECT_EQ(reinforcement.forceApplication, 1);
    EXPECT_EQ(reinforcement.tolerance, 0.5);

    s_NoncircularToolOptions noncircular;
    ASSERT_TRUE(Open([&] { return ToolOptionDialogsSlot().Get().Noncircular(noncircular); },
                     [&](QDialog* d) {
                         EXPECT_EQ(d->windowTitle(), "Noncircular Slip Surface Data Options");
                         testsupport::Retype(C<QLineEdit>(d, 2016), "60");
                         Ok(d);
                     }));
    EXPECT_EQ(noncircular.maximumSteepness, 60);

    // Nails and geogrids share one options struct and go through the same steps; the slot method,
    // the title and the number of the snap list differ.
    for (bool geogrid : {false, true}) {
        // A new struct for each pass makes the list open on its default, 3, and not on the 1
        // stored by the pass before.
        s_NailToolOptions nail;
        auto run = [&] {
            return geogrid ? ToolOptionDialogsSlot().Get().Geogrid(nail)
                           : ToolOptionDialogsSlot().Get().Nail(nail);
        };
        ASSERT_TRUE(Open(run, [&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), geogrid ? "Individual Geogrid Data Entry Options"
                                                : "Individual Nail Data Entry Options");
            QComboBox* snap = C<QComboBox>(d, geogrid ? 1978 : 1960);
            EXPECT_EQ(snap->currentIndex(), 3);
            snap->setCurrentIndex(1);
            Ok(d);
        }));
        EXPECT_EQ(nail.snap, 1);
    }
}

// Regression: a toe steepness of 95 degrees was taken and caught only by the data check. The
// steepness lies in [0, 90): one outside is refused naming the field, and the window stays open.
TEST_F(ToolOptionWindows, AToeSteepnessOutsideZeroToNinetyIsRefused) {
    // 95 lies above the range, 90 is the upper end, which is itself excluded, and -1 lies below
    // the lower end.
    for (const char* text : {"95", "90", "-1"}) {
        // The fakes live through all three passes, so old requests are removed; otherwise the
        // second pass would find two messages where one is expected.
        fakes.messageBoxes.requests.clear();
        s_NoncircularToolOptions options;
        options.maximumSteepness = 50;
        bool open = false;
        EXPECT_FALSE(Open([&] { return ToolOptionDialogsSlot().Get().Noncircular(options); },
                          [&](QDialog* d) {
                              testsupport::Retype(C<QLineEdit>(d, 2016), text);
                              Ok(d);
                              // Visibility has to be noted here, between the refused OK and the
                              // Cancel, because the window is closed by the time Open returns.
                              open = d->isVisible();
                              // After the refusal the focus is on the offending field, so the user
                              // can correct it at once.
                              EXPECT_EQ(d->focusWidget(), C<QLineEdit>(d, 2016));
                              // The refused OK left the modal call running; Cancel ends it and
                              // gives the false answer expected above.
                              Cancel(d);
                          }));
        EXPECT_TRUE(open) << text;
        EXPECT_EQ(fakes.messageBoxes.Texts(),
                  (std::vector<std::string>{"Maximum steepness at toe (degrees) must be at least 0 "
                                            "and less than 90."}))
            << text;
        EXPECT_EQ(options.maximumSteepness, 50);
    }
}

// World distance stores the units setting 2 and reopens on the second radio button.
TEST_F(ToolOptionWindows, SelectionOptionsKeepTheUnitsOneBased) {
    s_NudgeOptions options;
    // Both openings edit the same struct, so the second one starts from what the first one stored.
    const auto edit = [&] { return EditSelectedItemOptions(options); };
    ASSERT_TRUE(Open(edit, [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Selection Options");
        EXPECT_TRUE(C<QRadioButton>(d, 2240)->isChecked());
        EXPECT_EQ(C<QRadioButton>(d, 2241)->text(), "Nudge distnace in \"world\" distance");
        C<QRadioButton>(d, 2241)->click();
        testsupport::Retype(C<QLineEdit>(d, 2243), "0.5");
        Ok(d);
    }));
    EXPECT_EQ(options.mode, 2);
    EXPECT_EQ(options.distance, 0.5);
    // Checks the way back from the stored setting to the buttons: 2 must select the second button,
    // 2241. Treating the setting as counted from 0 would show up here.
    EXPECT_FALSE(Open(edit, [&](QDialog* d) {
        EXPECT_TRUE(C<QRadioButton>(d, 2241)->isChecked());
        EXPECT_FALSE(C<QRadioButton>(d, 2240)->isChecked());
        Cancel(d);
    }));
}

}  // namespace
