// The windows shown before reinforcement lines are generated, driven through their widgets.

#include "core/units.h"
#include "dialogs/generation_units_dialogs.h"
#include "platform/qt/modal_driver.h"
#include "support/fake_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the geogrid and soil nail generation windows through their public functions and checks what
// is shown, what is written back and what the return value says. Each test queues a handler for
// the modal window before the call that opens it, since that call returns once the window has
// closed. The values travel in and out through the caller's own variables, so they are compared
// after the call.
TEST(GenerationUnitsDialogs, GeogridOptionsShowOnlyTheStoredIncrementKind) {
    testsupport::FakeServices fakes;
    s_GeogridGenerationOptions stored;
    stored.incrementOption = s_GeogridGenerationOptions::IncrementDistance;
    stored.numberOfIncrements = 40;
    stored.incrementDistance = 0.25;
    stored.stopIfNotDeveloped = true;
    stored.lengthUnit = LengthMeters;
    stored.forceUnit = ForceNewtons;
    for (bool ok : {false, true}) {
        // Each pass starts from a fresh copy, so the values accepted or dropped in one pass cannot
        // reach the next.
        s_GeogridGenerationOptions options = stored;
        testsupport::WhenModal([ok](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "Reinforcement Generation for Geogrids");
            EXPECT_EQ(d->findChild<QLineEdit*>("distance")->text(), "0.25");
            // The stored count is 40, but with the distance kind chosen the field shows 0. The
            // count must still be 40 afterwards, even on OK.
            EXPECT_EQ(d->findChild<QLineEdit*>("number")->text(), "0");
            EXPECT_EQ(d->findChild<QComboBox*>("lengthUnit")->currentText(), "Meters");
            EXPECT_EQ(d->findChild<QComboBox*>("forceUnit")->currentText(), "Newtons");
            testsupport::Retype(d->findChild<QLineEdit*>("distance"), "0.5");
            d->findChild<QCheckBox*>("stop")->click();
            // The list is disabled for the user, yet setCurrentIndex works on a disabled widget.
            // The index doubles as the unit constant, so the rows must keep the order of those
            // constants.
            d->findChild<QComboBox*>("forceUnit")->setCurrentIndex(ForceKilonewtons);
            // Enter and Escape stand for OK and Cancel here, sent from a field to show that the
            // keys reach the window.
            QTest::keyClick(d->findChild<QLineEdit*>("distance"),
                            ok ? Qt::Key_Enter : Qt::Key_Escape);
        });
        EXPECT_EQ(dialogs::RunGeogridGenerationDialog(nullptr, options), ok);
        EXPECT_EQ(options.incrementDistance, ok ? 0.5 : 0.25);
        EXPECT_EQ(options.numberOfIncrements, 40);  // not the number shown
        // The box starts checked and is clicked once, so OK leaves false and Cancel leaves the
        // stored true.
        EXPECT_EQ(options.stopIfNotDeveloped, !ok);
        EXPECT_EQ(options.forceUnit, ok ? ForceKilonewtons : ForceNewtons);
    }
}

TEST(GenerationUnitsDialogs, NailUnitsAreChosenFromTheLists) {
    testsupport::FakeServices fakes;
    int length = LengthFeet, force = ForcePounds;
    testsupport::WhenModal([](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "Reinforcement Generation for Soil Nails");
        EXPECT_EQ(d->findChild<QComboBox*>("lengthUnit")->currentText(), "Feet");
        EXPECT_EQ(d->findChild<QComboBox*>("forceUnit")->currentText(), "Pounds");
        // Both lists move away from the units passed in, so a window that failed to write its
        // choice back would leave feet and pounds and fail below.
        d->findChild<QComboBox*>("lengthUnit")->setCurrentIndex(LengthInches);
        d->findChild<QComboBox*>("forceUnit")->setCurrentIndex(ForceKips);
        testsupport::PressButton(d, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(dialogs::RunNailGenerationDialog(nullptr, length, force));
    EXPECT_EQ(length, LengthInches);
    EXPECT_EQ(force, ForceKips);
}

// Both windows show the units they open with, the problem's, in which the lines are made; they
// cannot be chosen there.
TEST(GenerationUnitsDialogs, TheUnitsShownCannotBeChosen) {
    testsupport::FakeServices fakes;
    s_GeogridGenerationOptions options;
    int length = LengthMeters, force = ForceNewtons;
    for (int window : {0, 1}) {
        SCOPED_TRACE(window);
        testsupport::WhenModal([](QWidget* d) {
            for (const char* name : {"lengthUnit", "forceUnit"}) {
                const auto* list = d->findChild<QComboBox*>(name);
                EXPECT_FALSE(list->isEnabled()) << name;
                EXPECT_EQ(list->toolTip(), "The reinforcement lines are made in the units of the "
                                           "problem (Settings > Units).");
            }
            testsupport::PressButton(d, QDialogButtonBox::Ok);
        });
        // Window 0 is the geogrid one and 1 the nail one; the same handler serves both because
        // their unit lists share object names.
        EXPECT_TRUE(window == 0 ? dialogs::RunGeogridGenerationDialog(nullptr, options)
                                : dialogs::RunNailGenerationDialog(nullptr, length, force));
    }
}

}  // namespace
