// Values held in one unit and shown in another (angles held in radians, shown in degrees) show
// the number the file holds or that was typed, not the noise of the conversion back: every field
// and column of a window that shows such a value, driven from the command that opens it.

#include "analysis/analysis_computation_data.h"
#include "analysis/number_text.h"
#include "app/main_frame.h"
#include "core/command_ids.h"
#include "dialogs/dialog_registration.h"
#include "dialogs/material_dialog.h"
#include "gridctrl/grid_ctrl_kdx.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "platform/qt/modal_driver.h"
#include "profile/material_properties.h"
#include "profile/profile_line.h"
#include "resources/string_table_resource.h"
#include "support/fake_services.h"

#include <QAction>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using A = Cpp_AnalysisComputationData;

// Runs each window command against one frame and compares the displayed text with the degrees
// supplied. The fixture prepares a profile line, material 1 and analysis data before the test
// body. The case table then pairs a function that stores a value with one that reads it from the
// open window. Strength writes to the current data set, and Field and Cell turn a missing widget
// or window into readable text. The loop must arm its modal handler before triggering the command.
class ConvertedValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here ends SetUp and skips the test body, with the loader's message in
        // the report.
        ASSERT_TRUE(resources::LoadStringTable(error)) << error;
        dialogs::RegisterDialogWindows(&frame);
        Data().ProfileLines().CreateLine(4, 1, "Clay");
        Data().MaterialData().GetMaterialList().Create(1)->Stage(1).SetUnitWeight(120.0);
        Analysis().SetCircular(true);
        Analysis().SetMode(A::kSearchType1);
        Analysis().SetDataDefined(true);
    }
    void TearDown() override {
        // The frame is a member, so it still exists here and is destroyed only after TearDown
        // returns.
        dialogs::UnregisterDialogWindows();
        frame.Doc().SetModifiedFlag(false);
    }
    static Cpp_Kliven4DataSet& Data() { return *Cpp_Kliven4Data::CurrentDataSet(); }
    static A& Analysis() { return *Data().AnalysisComputationData(); }

    // Members are built in declaration order and destroyed in reverse, so the fakes exist before
    // the frame and outlive it.
    testsupport::FakeServices fakes;
    app::MainFrame frame;
};

// The strength of material 1 in a stage: the option and its values as the reader stores them
// (angles given in degrees, held in radians).
void Strength(int stage, int option, const s_StrengthParameters& values) {
    // The result of FindMaterial is dereferenced unchecked, so material 1 must already exist;
    // SetUp creates it.
    Cpp_ShearStrength& s = Cpp_Kliven4Data::CurrentDataSet()
                               ->MaterialData()
                               .GetMaterialList()
                               .FindMaterial(1)
                               ->GetShearStrengthRecord(stage);
    s.SetStrengthOption(option);
    // Option 5 takes its points from here and ignores the values argument, which is why its cases
    // pass empty braces. The first and third arguments come back in table columns 1 and 3: -30 and
    // 30 in row 1, 60 and 15 in row 2.
    if (option == 5) {
        s.AddAnisotropicPoint(-30.0, 100.0, 30.0);
        s.AddAnisotropicPoint(60.0, 200.0, 15.0);
    } else {
        s.SetParameters(values);
    }
}

QString Field(QWidget* window, const char* name) {
    auto* edit = window->findChild<QLineEdit*>(name);
    // A missing field yields its name as text, so the comparison fails with a message instead of
    // dereferencing null.
    return edit ? edit->text() : QString("no field ") + name;
}

QString Cell(QWidget* window, int row, int column) {
    auto* dialog = qobject_cast<dialogs::MaterialPropertiesDialog*>(window);
    if (!dialog) return "no material window";
    return QString::fromStdString(
        dialog->TableGrid(MaterialDialogState::FirstStrengthTable).GetCellText(row, column));
}

// The cases share one data set, so what one stores remains for those after it: procedure 2 stays
// set until the next case selects kSpencer.
TEST_F(ConvertedValuesTest, EveryFieldAndColumnOfAnAngleShowsTheDegreesHeld) {
    // Each held value converts back to noise: 30 degrees to 29.999999999999996, 15 to
    // 14.999999999999998, 60 to 59.99999999999999, and the analysis's 3 and 12 degrees to
    // 3.0000000000000004 and 12.000000000000002.
    const struct {
        const char* what;
        int command;
        std::function<void()> hold;
        std::function<QString(QWidget*)> read;
        const char* shown;
    } cases[] = {
        {"friction angle", ID_MATERIALS_STAGE1,
         [] {
             Strength(1, 1, {{200.0, 30.0}});
         },
         [](QWidget* w) { return Field(w, "strength2"); }, "30"},
        {"slope psi of the Kc = 1 envelope", ID_MATERIALS_STAGE2,
         [] {
             // The fields count from 1 in the order of these values, so strength2 shows 15 and
             // strength4 shows 60.
             Strength(2, 11, {{100.0, 15.0, 200.0, 60.0}});
         },
         [](QWidget* w) { return Field(w, "strength2"); }, "15"},
        {"slope psi of the Kc = Kf envelope", ID_MATERIALS_STAGE2,
         [] {
             Strength(2, 11, {{100.0, 15.0, 200.0, 60.0}});
         },
         [](QWidget* w) { return Field(w, "strength4"); }, "60"},
        {"anisotropic angle", ID_MATERIALS_STAGE1, [] { Strength(1, 5, {}); },
         [](QWidget* w) { return Cell(w, 1, 1) + " " + Cell(w, 2, 1); }, "-30.00 60.00"},
        {"anisotropic friction angle", ID_MATERIALS_STAGE1, [] { Strength(1, 5, {}); },
         [](QWidget* w) { return Cell(w, 1, 3) + " " + Cell(w, 2, 3); }, "30.00 15.00"},
        {"subtended angle", ID_OPTIONAL_ANALYSIS_DATA,
         [] { Analysis().SetSliceSubdivision(3.0, 0.0); },
         [](QWidget* w) { return Field(w, "sliceValue"); }, "3"},
        {"specified interslice force inclination", ID_OPTIONAL_ANALYSIS_DATA,
         [] {
             Analysis().SetProcedure(2);
             Analysis().SetCorpsSideForceInclination(12.0);
         },
         [](QWidget* w) { return Field(w, "specifiedInclination"); }, "12"},
        {"most negative interslice force inclination", ID_OPTIONAL_ANALYSIS_DATA,
         [] {
             Analysis().SetProcedure(A::kSpencer);
             // Here the test converts to radians itself, whereas the Corps inclination above is
             // passed as plain degrees.
             Analysis().SetNegativeSideForceLimit(analysis_text::DegreesToRadians(-30.0));
         },
         [](QWidget* w) { return Field(w, "mostNegativeInclination"); }, "-30"},
        {"side force inclination", ID_OPTIONAL_ANALYSIS_DATA,
         [] { Analysis().SetSideForceInclination(analysis_text::DegreesToRadians(12.0)); },
         [](QWidget* w) { return Field(w, "sideForceInclination"); }, "12.00"},
    };
    for (const auto& c : cases) {
        c.hold();
        // This text survives if no modal window runs the handler, so the mismatch tells why the
        // case failed.
        QString shown = "the window never opened";
        // The handler holds references to this iteration's locals, so it has to run before the
        // iteration ends.
        testsupport::WhenModal([&](QWidget* modal) {
            shown = c.read(modal);
            // Closing the window lets the modal command return, so the comparison below can run.
            modal->close();
        });
        frame.Action(c.command)->trigger();
        EXPECT_EQ(shown.toStdString(), c.shown) << c.what;
    }
}

}  // namespace
