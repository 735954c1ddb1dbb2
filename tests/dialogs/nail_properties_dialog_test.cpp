// "Definition of Nail Properties": the bar and pullout values computed from what is entered
// (through the units in every bar option), and the window driven through its widgets from the
// nail data's opener.

#include "dialogs/list_box.h"
#include "dialogs/nail_geogrid_windows.h"
#include "dialogs/nail_properties_dialog.h"
#include "dialogs/nail_properties_form.h"
#include "loads/nail_data.h"
#include "loads/nail_geogrid_dialogs.h"
#include "platform/qt/modal_driver.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using dialogs::NailPropertiesDialog;
using dialogs::NailPropertiesForm;

// A new type: a 1-inch bar of 60 kips/sq.in. gives 0.785 sq. ins. and 47,124 pounds.
TEST(NailPropertiesForm, ANewTypeComputesItsBar) {
    NailPropertiesForm form({});
    EXPECT_EQ(form.fields.name, "Nail Type 1");
    EXPECT_NEAR(form.fields.barArea.value, 0.7854, 0.0001);
    EXPECT_NEAR(form.fields.barYieldForce.value, 47123.9, 0.1);
    EXPECT_EQ(form.BarDescription(), "Bar Description: Custom");
    EXPECT_TRUE(form.BarStates().diameter);
    EXPECT_FALSE(form.BarStates().area);
}

// By area: the diameter follows through the units, so both options agree for the same bar, and
// the force is the capacity in the force unit shown.
TEST(NailPropertiesForm, BarOptionsAgreeThroughTheUnits) {
    NailPropertiesForm form({});
    form.fields.capacityOption = Cpp_NailProperties::ByAreaAndYieldStress;
    form.fields.barArea = {0.79, 1};        // sq. ins.
    form.fields.barDiameter.unitIndex = 3;  // centimeters
    form.fields.barYieldForce.unitIndex = ForceKips;
    form.ApplyBarOption();
    EXPECT_NEAR(form.fields.barDiameter.value, 1.003 * 2.54, 0.001);
    EXPECT_NEAR(form.fields.barYieldForce.value, 47.4, 1e-9);
    EXPECT_NEAR(form.fields.barYieldForce.value, form.fields.Capacity(ForceKips), 1e-9);
    form.fields.capacityOption = Cpp_NailProperties::ByYieldForce;
    form.ApplyBarOption();
    EXPECT_EQ(form.fields.barArea.value, 0.0);
    EXPECT_EQ(form.fields.barYieldStress.value, 0.0);
    EXPECT_EQ(form.fields.barDiameter.value, 0.0);
}

// A 6-inch hole and 10 lbs./sq.in. give pi x 0.5 ft x 1440 lbs./sq.ft. = 2262 lbs./ft.
TEST(NailPropertiesForm, PulloutResistanceFromBondAndHole) {
    NailPropertiesForm form({});
    form.fields.holeDiameter = {6.0, LengthInches};
    form.fields.bondStress = {10.0, 1};
    form.RecomputePullout();
    EXPECT_NEAR(form.fields.resistancePerLength.value, 188.5, 0.05);
    form.fields.resistancePerLength.unitIndex = 0;
    form.RecomputePullout();
    EXPECT_NEAR(form.fields.resistancePerLength.value, 2261.9, 0.05);
    form.fields.pulloutOption = Cpp_NailProperties::ByResistancePerLength;
    form.ApplyPulloutOption();
    EXPECT_EQ(form.fields.holeDiameter.value, 0.0);
    EXPECT_EQ(form.fields.bondStress.value, 0.0);
}

// A type stored as a standard bar that the (empty) table does not hold is reported on loading.
TEST(NailPropertiesForm, AMissingStandardBarIsReportedOnLoading) {
    Cpp_NailProperties standard;
    standard.capacityOption = Cpp_NailProperties::FromBarTypes;
    standard.barTypeIndex = 2;
    NailPropertiesForm form({Cpp_NailProperties{}, standard});
    EXPECT_TRUE(form.Select(0));
    EXPECT_FALSE(form.Select(1));
    EXPECT_EQ(form.fields.barTypeIndex, 0);
    EXPECT_EQ(form.BarDescription(), "Bar Description: Unknown");
}

class NailPropertiesDialogTest : public ::testing::Test {
protected:
    void SetUp() override { NailGeogridDialogsSlot().Set(&windows_); }
    void TearDown() override { NailGeogridDialogsSlot().Reset(); }

    bool Run(std::function<void(NailPropertiesDialog*)> action) {
        bool reached = false;
        testsupport::WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<NailPropertiesDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            reached = true;
            action(dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        const bool ok = nails.EditProperties();
        EXPECT_TRUE(reached);
        return ok;
    }
    static QLineEdit* Edit(QWidget* d, const char* name) { return d->findChild<QLineEdit*>(name); }
    static void Type(QWidget* d, const char* name, const QString& text) {
        QLineEdit* edit = Edit(d, name);
        testsupport::Retype(edit, text);
        emit edit->editingFinished();
    }
    static QComboBox* Combo(QWidget* d, const char* name) { return d->findChild<QComboBox*>(name); }

    testsupport::FakeServices fakes;
    dialogs::QtNailGeogridDialogs windows_;
    Cpp_NailData nails;
};

TEST_F(NailPropertiesDialogTest, ANewTypeShowsItsBarAndIsAdded) {
    EXPECT_TRUE(Run([](NailPropertiesDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Definition of Nail Properties");
        EXPECT_EQ(Edit(d, "description")->text(), "Nail Type 1");
        EXPECT_EQ(Combo(d, "diameterUnit")->currentText(), "Inches");
        EXPECT_EQ(Combo(d, "yieldStressUnit")->currentText(), "kips/sq.in.");
        EXPECT_EQ(Combo(d, "yieldForceUnit")->currentText(), "Pounds");
        // Worked out: with the decimals of lengths and of forces.
        EXPECT_EQ(Edit(d, "area")->text(), "0.785");
        EXPECT_EQ(Edit(d, "yieldForce")->text(), "47124");
        EXPECT_EQ(d->findChild<QLabel*>("barDescription")->text(), "Bar Description: Custom");
        // No standard bars: that option is not offered.
        EXPECT_EQ(Combo(d, "barOption")->count(), 3);
        Type(d, "holeDiameter", "6");
        Type(d, "bondStress", "10");
        EXPECT_EQ(Edit(d, "resistance")->text(), "188");
        Combo(d, "pulloutOption")->setCurrentIndex(1);
        EXPECT_FALSE(Edit(d, "bondStress")->isVisible());
        EXPECT_TRUE(Edit(d, "resistance")->isEnabled());
        QTest::mouseClick(d->findChild<QPushButton*>("addNail"), Qt::LeftButton);
        EXPECT_EQ(Edit(d, "description")->text(), "Nail Type 2");
        d->accept();
    }));
    ASSERT_EQ(nails.NumberOfPropertySets(), 1);
    EXPECT_EQ(nails.Properties()[0].name, "Nail Type 1");
    EXPECT_EQ(nails.Properties()[0].pulloutOption, Cpp_NailProperties::ByResistancePerLength);
    EXPECT_NEAR(nails.Properties()[0].barYieldForce.value, 47123.9, 0.1);
    // The values worked out are kept whole, not as shown.
    const NailPropertiesForm computed({});
    EXPECT_EQ(nails.Properties()[0].barArea.value, computed.fields.barArea.value);
    EXPECT_EQ(nails.Properties()[0].barYieldForce.value, computed.fields.barYieldForce.value);
}

// A value the bar or pullout option works out shows the decimals of its unit (those of lengths
// for the diameter and the area, of forces for the force and the resistance), a small one as
// many more as it needs; the same field holding a value entered shows all its digits.
TEST_F(NailPropertiesDialogTest, WorkedOutValuesShowTheirUnitsDecimalsEnteredOnesEveryDigit) {
    struct Step {
        const char* what;
        std::function<void(NailPropertiesDialog*)> act;
        std::vector<QString> shown;  // diameter, area, yield force, resistance
    };
    const std::vector<Step> steps = {
        {"a new type", [](NailPropertiesDialog*) {}, {"1", "0.785", "47124", "0"}},
        {"the area in sq. ft.",
         [](NailPropertiesDialog* d) { Combo(d, "areaUnit")->setCurrentIndex(0); },
         {"1", "0.0055", "47124", "0"}},
        {"by area, 0.79 sq. ins.",
         [](NailPropertiesDialog* d) {
             Combo(d, "barOption")->setCurrentIndex(Cpp_NailProperties::ByAreaAndYieldStress);
             Combo(d, "areaUnit")->setCurrentIndex(1);
             Type(d, "area", "0.79");
         },
         {"1.003", "0.79", "47400", "0"}},
        {"a 6-in. hole and 10 lbs./sq.in.",
         [](NailPropertiesDialog* d) {
             Type(d, "holeDiameter", "6");
             Type(d, "bondStress", "10");
         },
         {"1.003", "0.79", "47400", "188"}},
        {"the resistance entered, 188.125",
         [](NailPropertiesDialog* d) {
             Combo(d, "pulloutOption")->setCurrentIndex(Cpp_NailProperties::ByResistancePerLength);
             Type(d, "resistance", "188.125");
         },
         {"1.003", "0.79", "47400", "188.125"}},
        {"the yield force entered, 47123.8898",
         [](NailPropertiesDialog* d) {
             Combo(d, "barOption")->setCurrentIndex(Cpp_NailProperties::ByYieldForce);
             Type(d, "yieldForce", "47123.8898");
         },
         {"0", "0", "47123.8898", "188.125"}},
    };
    Run([&](NailPropertiesDialog* d) {
        for (const Step& step : steps) {
            step.act(d);
            EXPECT_EQ((std::vector<QString>{Edit(d, "diameter")->text(), Edit(d, "area")->text(),
                                            Edit(d, "yieldForce")->text(),
                                            Edit(d, "resistance")->text()}),
                      step.shown)
                << step.what;
        }
        d->reject();
    });
}

// OK with edits not stored in the selected type asks; Yes stores them, No closes without them.
TEST_F(NailPropertiesDialogTest, OkAsksAboutUnstoredEdits) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        Cpp_NailProperties type;
        type.name = "Bar 25";
        type.barDiameter = {1.0, LengthInches};
        type.barYieldStress = {60.0, 3};
        type.barArea = {0.0, 1};
        type.barYieldForce = {0.0, ForcePounds};
        nails.Properties() = {type};
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {yes ? platform::BoxResult::Yes : platform::BoxResult::No};
        EXPECT_TRUE(Run([](NailPropertiesDialog* d) {
            Type(d, "supplemental", "1.5");
            d->accept();
        }));
        ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
        EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Notice");
        EXPECT_EQ(fakes.messageBoxes.requests[0].text,
                  "Data for current nail have changed.  Do you want to accept the changes?");
        EXPECT_EQ(nails.Properties()[0].supplementalFactorOfSafety, yes ? 1.5 : 1.0);
    }
}

// Values out of their range are refused when a type is added, changed or kept by OK, the field
// named; nothing is stored.
TEST_F(NailPropertiesDialogTest, ValuesOutOfRangeAreRefused) {
    const struct {
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"diameter", "-1", "Bar diameter must not be negative."},
        {"yieldStress", "-60", "Bar yield stress must not be negative."},
        {"headStrength", "-5",
         "Nail head strength (Punching shear capacity) must not be negative."},
        {"holeDiameter", "-6", "Hole diameter must not be negative."},
        {"bondStress", "-10", "Bond stress must not be negative."},
        {"alphaQ", "-0.5", "Ground-grout pullout resistance factor, Alpha-Q must not be negative."},
        {"supplemental", "0",
         "Supplemental factor of safety applied to all nail forces must be greater than 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        fakes.messageBoxes.requests.clear();
        EXPECT_TRUE(Run([&](NailPropertiesDialog* d) {
            Type(d, c.field, c.text);
            QTest::mouseClick(d->findChild<QPushButton*>("addNail"), Qt::LeftButton);
            EXPECT_EQ(d->Form().Types().size(), 0u);
            d->accept();
        }));
        ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
        EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "ERROR");
        EXPECT_EQ(fakes.messageBoxes.requests[0].text, c.message);
        EXPECT_EQ(nails.NumberOfPropertySets(), 0);
    }
}

TEST_F(NailPropertiesDialogTest, ChangeAndOkRefuseValuesOutOfRange) {
    Cpp_NailProperties type;
    type.name = "Bar 25";
    type.barDiameter = {1.0, LengthInches};
    type.barYieldStress = {60.0, 3};
    type.barArea = {0.0, 1};
    type.barYieldForce = {0.0, ForcePounds};
    nails.Properties() = {type};
    fakes.messageBoxes.answers = {platform::BoxResult::Yes};
    EXPECT_FALSE(Run([](NailPropertiesDialog* d) {
        Type(d, "alphaF", "-1");
        QTest::mouseClick(d->findChild<QPushButton*>("changeNail"), Qt::LeftButton);
        EXPECT_EQ(d->Form().Types()[0].alphaF, 1.0);
        d->accept();  // Yes: keep the changes, which are refused
        EXPECT_TRUE(d->isVisible());
    }));
    ASSERT_EQ(fakes.messageBoxes.Texts(),
              (std::vector<std::string>{
                  "Nail head strength factor, Alpha-F must not be negative.",
                  "Data for current nail have changed.  Do you want to accept the changes?",
                  "Nail head strength factor, Alpha-F must not be negative."}));
    EXPECT_EQ(nails.Properties()[0].alphaF, 1.0);
}

// The type list names each type by its number and description, follows Add and Change, and
// shows the types of the example problem (rows were blank: each number was printed at the far
// end of a field as wide as the list could ever be).
TEST_F(NailPropertiesDialogTest, TypesAreListedByTheirDescription) {
    Cpp_NailProperties type;
    type.barDiameter = {1.0, LengthInches};
    type.barYieldStress = {60.0, 3};
    type.barArea = {0.0, 1};
    type.barYieldForce = {0.0, ForcePounds};
    type.name = "Bar 25";
    nails.Properties().push_back(type);
    type.name = "Bar 32";
    nails.Properties().push_back(type);
    fakes.messageBoxes.answers = {platform::BoxResult::No};  // the new type's edits at OK
    EXPECT_TRUE(Run([](NailPropertiesDialog* d) {
        dialogs::CmListBox* list = d->TypeList();
        ASSERT_EQ(list->DataRowCount(), 2);
        EXPECT_EQ(list->RowText(0), "1 - Bar 25");
        EXPECT_EQ(list->RowText(1), "2 - Bar 32");
        Type(d, "description", "Bar 25, long");
        QTest::mouseClick(d->findChild<QPushButton*>("changeNail"), Qt::LeftButton);
        EXPECT_EQ(list->RowText(0), "1 - Bar 25, long");
        Type(d, "description", "Bar 40");
        QTest::mouseClick(d->findChild<QPushButton*>("addNail"), Qt::LeftButton);
        ASSERT_EQ(list->DataRowCount(), 3);
        EXPECT_EQ(list->RowText(2), "3 - Bar 40");
        EXPECT_EQ(list->CurSel(), 0);
        d->accept();
    }));
    EXPECT_EQ(nails.Properties()[0].name, "Bar 25, long");
}

// A type row clicked with the mouse is the chosen type: its fields show, Change Nail enabled.
TEST_F(NailPropertiesDialogTest, AClickedTypeRowIsTheChosenType) {
    Cpp_NailProperties type;
    type.barDiameter = {1.0, LengthInches};
    type.barYieldStress = {60.0, 3};
    type.name = "Bar 25";
    nails.Properties().push_back(type);
    type.barDiameter = {1.25, LengthInches};
    type.name = "Bar 32";
    nails.Properties().push_back(type);
    EXPECT_FALSE(Run([](NailPropertiesDialog* d) {
        dialogs::CmListBox* list = d->TypeList();
        for (const int row : {1, 0, 1}) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            EXPECT_EQ(Edit(d, "description")->text().toStdString(), row == 0 ? "Bar 25" : "Bar 32");
            EXPECT_EQ(Edit(d, "diameter")->text().toStdString(), row == 0 ? "1" : "1.25");
            EXPECT_TRUE(d->findChild<QPushButton*>("changeNail")->isEnabled());
        }
        d->reject();
    }));
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
}

// Each number field is wide enough for its text and shows it from its first digit; the type list
// widens for a row of some thirty characters and elides a longer one at its end, and each row
// has its whole text as its tool tip.
TEST_F(NailPropertiesDialogTest, FieldsAndTypeRowsShowTheirWholeTexts) {
    const std::string longName = "Bar 57 with a long description that the list cannot show whole";
    Cpp_NailProperties type;
    type.name = "No. 8 bar in 6-in grouted hole";
    type.barDiameter = {1.0, LengthInches};
    type.barYieldStress = {60.0, 3};
    type.barArea = {0.0, 1};
    type.barYieldForce = {0.0, ForcePounds};
    type.nailHeadStrength = {123456.75, ForcePounds};
    nails.Properties() = {type};
    type.name = longName;
    nails.Properties().push_back(type);
    Run([&](NailPropertiesDialog* d) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        for (const char* name : {"yieldStress", "diameter", "area", "yieldForce", "headStrength",
                                 "holeDiameter", "bondStress", "resistance", "alphaF"}) {
            const QLineEdit* edit = Edit(d, name);
            const int text = edit->fontMetrics().horizontalAdvance(edit->text());
            EXPECT_GE(edit->width(), text + 8) << name << " " << edit->text().toStdString();
            EXPECT_EQ(edit->cursorPosition(), 0) << name;
        }
        EXPECT_EQ(Edit(d, "headStrength")->text(), "123456.75");
        dialogs::CmListBox* list = d->TypeList();
        const QFontMetrics metrics(list->font());
        const QString rows[] = {"1 - No. 8 bar in 6-in grouted hole",
                                QString::fromStdString("2 - " + longName)};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(list->item(i)->text(), rows[i]);
            EXPECT_EQ(list->item(i)->toolTip(), rows[i]);
        }
        EXPECT_GE(list->viewport()->width(), metrics.horizontalAdvance(rows[0]) + 4);
        EXPECT_LT(list->viewport()->width(), metrics.horizontalAdvance(rows[1]));
        d->reject();
    });
}

// The column captions of the standard bars stand whole over the list, also with the window at
// its least width, which a screen of 1024 x 768 has room for.
TEST_F(NailPropertiesDialogTest, TheStandardBarsColumnCaptionsAreWhole) {
    Run([&](NailPropertiesDialog* d) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        EXPECT_LE(d->minimumSizeHint().width(), 1000);
        d->resize(d->minimumSizeHint());
        QApplication::processEvents();
        int captions = 0;
        for (const char* caption :
             {"Description", "Bar Diameter", "Bar Area", "Yield Stress", "Yield Force"})
            for (const QLabel* label : d->findChildren<QLabel*>())
                if (label->text() == caption) {
                    ++captions;
                    EXPECT_GE(label->contentsRect().width(),
                              label->fontMetrics().horizontalAdvance(caption))
                        << caption;
                }
        EXPECT_EQ(captions, 5);
        d->reject();
    });
}

TEST_F(NailPropertiesDialogTest, TheExampleTypesAreListedByTheirDescription) {
    std::FILE* file = std::fopen(
        (testsupport::ExamplesDir() / "reinforced_embankment.preinput-kliven").c_str(), "r");
    ASSERT_NE(file, nullptr);
    char line[512];
    while (std::fgets(line, sizeof line, file) && std::strncmp(line, "NAI", 3) != 0) {}
    ASSERT_TRUE(nails.ReadInput(file, nullptr));
    std::fclose(file);
    EXPECT_TRUE(Run([](NailPropertiesDialog* d) {
        ASSERT_EQ(d->TypeList()->DataRowCount(), 1);
        EXPECT_EQ(d->TypeList()->RowText(0), "1 - 25 mm bar, 100 mm grouted hole");
        d->accept();
    }));
}

}  // namespace
