// The Tab key walks the fields of the nail, geogrid, line list and material dialogs in the order
// of their layout: each dialog's round of Tab is held here by the object names of the widgets it
// reaches (a button without a name by its text).

#include "core/string_table.h"
#include "dialogs/geogrid_properties_dialog.h"
#include "dialogs/line_list_dialogs.h"
#include "dialogs/material_dialog.h"
#include "dialogs/nail_properties_dialog.h"
#include "profile/material_dialog_state.h"
#include "resources/string_table_resource.h"
#include "support/fake_services.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString TabOrderName(QWidget* w) {
    if (!w) return "<none>";
    if (!w->objectName().isEmpty()) return w->objectName();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return w->metaObject()->className();
}

// The widgets that Tab reaches, once round from the one that has the focus when the dialog is up.
QStringList TabRound(QDialog& dialog) {
    // Qt moves the focus only among visible widgets, so the dialog has to be shown before the
    // first Tab.
    dialog.show();
    const auto tab = [&dialog] {
        QWidget* focus = dialog.focusWidget();
        QTest::keyClick(focus ? focus : &dialog, Qt::Key_Tab);
    };
    // Some dialogs may come up with nothing focused; one Tab then picks the widget where the round
    // starts.
    if (!dialog.focusWidget()) tab();
    QWidget* first = dialog.focusWidget();
    QStringList names{TabOrderName(first)};
    // The limit ends the walk if the focus never comes back to the first widget. The list then
    // holds 101 names and fails the comparison instead of hanging the test.
    for (int i = 0; i < 100; ++i) {
        tab();
        // Checked before the name is added, so the starting widget is listed once: focus going A,
        // B, A gives "A | B".
        if (dialog.focusWidget() == first) break;
        names << TabOrderName(dialog.focusWidget());
    }
    dialog.hide();
    return names;
}

// One line with two points, so the line dialogs open with content in them.
dialogs::ListLine TabOrderLine() {
    dialogs::ListLine line;
    line.number = 1;
    line.attribute = 1;
    line.points = {{0.0, 10.0, 0.0, 0.0}, {50.0, 10.0, 0.0, 0.0}};
    return line;
}

class DialogTabOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no dialog is built without
        // its strings.
        ASSERT_TRUE(resources::LoadStringTable(error)) << error;
    }
    void TearDown() override { ResetStringTable(); }

    using Make = std::function<std::unique_ptr<QDialog>()>;
    // Returns a factory, so a dialog is built only when the loop reaches its row. The kind is
    // captured by value because the factory outlives this call.
    static Make Lines(dialogs::LineListDialog::Kind kind) {
        return [kind] {
            return std::make_unique<dialogs::LineListDialog>(kind, std::vector{TabOrderLine()}, 1,
                                                             62.4);
        };
    }
    static Make Material(bool single) {
        return [single] {
            DialogMaterialData entry;
            entry.number = 1;
            entry.description = "Clay";
            // The state outlives the dialog: the dialog's parent holds it.
            auto* state = new MaterialDialogState(1, single, {entry});
            // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function
            // that returns a value.
            EXPECT_TRUE(state->Initialize());
            auto dialog = std::make_unique<dialogs::MaterialPropertiesDialog>(*state, nullptr);
            // The signal comes from the QObject base destructor, after the dialog's own destructor
            // has finished, so the dialog can use the state to its very end.
            QObject::connect(dialog.get(), &QObject::destroyed, [state] { delete state; });
            return std::unique_ptr<QDialog>(std::move(dialog));
        };
    }

    struct Case {
        const char* dialog;
        Make make;
        // Names joined by " | ", beginning with the widget that has the focus first, not
        // necessarily the topmost one.
        const char* round;
    };
    std::vector<Case> Cases() const;

    testsupport::FakeServices fakes;
};

std::vector<DialogTabOrderTest::Case> DialogTabOrderTest::Cases() const {
    using Kind = dialogs::LineListDialog::Kind;
    // Adjacent literals join into one string, so each continued piece starts with a space. The two
    // material rows show the effect of the single flag: 12 stops with the list and its buttons, 7
    // without.
    return {
        {"nail",
         [] {
             return std::make_unique<dialogs::NailPropertiesDialog>(
                 std::vector<Cpp_NailProperties>{});
         },
         "types | addNail | description | barOption | yieldStress |"
         " yieldStressUnit | diameter | diameterUnit | areaUnit |"
         " yieldForceUnit | headStrength | headStrengthUnit | pulloutOption |"
         " holeDiameter | holeDiameterUnit | bondStress | bondStressUnit |"
         " resistanceUnit | alphaF | alphaN | alphaQ | supplemental | OK |"
         " Cancel"},
        {"geogrid",
         [] {
             return std::make_unique<dialogs::GeogridPropertiesDialog>(
                 s_GeogridPropertiesDialogData{});
         },
         "types | addGrid | description | strengthOption | allowableUnit |"
         " ultimate | ultimateUnit | oneFactor | fsInstallation | fsCreep |"
         " fsChemical | fsBiological | fsJoints | fsUncertainties |"
         " developedForce | developedUnit | pulloutOption | fStar | alpha |"
         " fsPullout | OK | Cancel"},
        {"profile lines", Lines(Kind::Profile),
         "lineNumber | materialNumber | description | x | y | addPoint |"
         " changePoint | deletePoint | deleteAllPoints | OK | Cancel |"
         " activateEditing | lineList | pointList | addLine | changeLine |"
         " deleteLine | deleteAllLines"},
        {"piezometric lines", Lines(Kind::Piezometric),
         "lineNumber | unitWeight | description | x | y | addPoint |"
         " changePoint | deletePoint | deleteAllPoints | OK | Cancel | lineList |"
         " pointList | addLine | changeLine | deleteLine | deleteAllLines"},
        {"reinforcement lines", Lines(Kind::Reinforcement),
         "lineNumber | maximumRotation | forceOption | x | y | longitudinal |"
         " transverse | addPoint | changePoint | deletePoint | deleteAllPoints |"
         " OK | Cancel | snapToSlope | showSlopeData | displayLines |"
         " displayPoints | displayLongitudinal | displayTransverse | lineList |"
         " pointList | addLine | changeLine | deleteLine | deleteAllLines"},
        {"materials", Material(false),
         "description | unitWeight | variableUnitWeight | strengthOption |"
         " porePressureOption | OK | Cancel | materialList | newMaterial |"
         " addMissing | deleteMaterial | deleteAll"},
        {"one material", Material(true),
         "description | unitWeight | variableUnitWeight | strengthOption |"
         " porePressureOption | OK | Cancel"},
    };
}

TEST_F(DialogTabOrderTest, TabWalksTheFieldsInLayoutOrder) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.dialog);
        // Owned by the loop body, so each dialog is gone, along with any state tied to it, before
        // the next one is built.
        const std::unique_ptr<QDialog> dialog = c.make();
        EXPECT_EQ(TabRound(*dialog).join(" | ").toStdString(), c.round);
    }
}

}  // namespace
