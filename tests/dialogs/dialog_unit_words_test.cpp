// The windows whose fields hold lengths, stresses, unit weights and forces per width name the
// unit of the document's unit system after each such field, in English and SI units alike.

#include "analysis/analysis_dialogs.h"
#include "analysis/optional_data_sheet.h"
#include "core/units.h"
#include "dialogs/analysis_list_dialogs.h"
#include "dialogs/circle_dialogs.h"
#include "dialogs/distance_dialogs.h"
#include "dialogs/individual_geogrids_dialog.h"
#include "dialogs/interpolation_list_dialog.h"
#include "dialogs/line_family_grid_dialog.h"
#include "dialogs/line_list_dialogs.h"
#include "dialogs/line_value_dialogs.h"
#include "dialogs/load_list_dialogs.h"
#include "dialogs/optional_analysis_sheet.h"
#include "dialogs/rescale_dialog.h"
#include "dialogs/settings_sheet.h"
#include "dialogs/tool_option_dialogs.h"
#include "editing/base/rescale_coordinates.h"
#include "support/fake_services.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window and the fields (object names) whose unit word it shows, each with its words.
struct WindowCase {
    // Goes into the failure messages only, so that a failing label can be traced to its window
    // among the cases.
    const char* name;
    // A factory rather than a finished window, so that the loop can build a new one after each
    // change of unit system.
    std::function<std::unique_ptr<QWidget>()> make;
    // Base names without the "Unit" suffix, which the loop appends. The list a name stands in
    // decides the word expected of it, so the order of the braces in a case matters: lengths, unit
    // weights, forces per width, stresses. Only the last list has a default, for the cases that
    // end after three.
    std::vector<std::string> lengths, unitWeights, forcesPerWidth, stresses = {};
};

// Runs every case once under each unit system. A field such as "centreX" in the lengths list
// passes when the label "centreXUnit" reads "ft." in the first round and "m." in the second.
TEST(DialogUnitWords, TheFieldsOfLengthsWeightsAndForcesShowTheirUnits) {
    testsupport::FakeServices fakes;
    // This and the other locals before the table are captured by reference in some of the
    // factories, so they have to stay alive until the loops below are done. Both unit systems get
    // windows made from the same objects.
    s_CrackPageType crack;
    double unitWeightOfWater = 62.4;
    s_RescaleValues rescale;
    const s_IndividualGeogridsDialogData geogrids{{"Grid Type 1"}, {}, nullptr};
    s_OptionalDataType optional;
    const std::vector<WindowCase> windows = {
        {"Individual Geogrids",
         [&] { return std::make_unique<dialogs::IndividualGeogridsDialog>(geogrids, nullptr); },
         {"y", "length", "xFace"},
         {},
         {}},
        {"crack water",
         [&] {
             // With true the page is the one with water. The last test of the file passes false
             // and finds the unit weight hidden; here the label's text is compared, not its
             // visibility.
             return std::make_unique<dialogs::CmSubcommandCrackAndWater>(crack, unitWeightOfWater,
                                                                         true, nullptr);
         },
         {"value"},
         {"unitWeightOfWater"},
         {}},
        {"Rescale coordinates",
         [&] { return std::make_unique<dialogs::RescaleCoordinatesDialog>(rescale, nullptr); },
         {"newX1", "newY1", "oldX1", "oldY1", "newX2", "newY2", "oldX2", "oldY2"},
         {},
         {}},
        {"noncircular search",
         [] {
             return std::make_unique<dialogs::CmAnalCompSearchNoncInput>(s_NoncircularSearchType{});
         },
         {"x", "y", "initialShift", "finalShift"},
         {},
         {}},
        {"simple X-Y line",
         [] { return std::make_unique<dialogs::CmSimpleXYLineInput>(s_XYLineListType{}); },
         {"x", "y"},
         {},
         {}},
        {"distance between points",
         [] {
             return std::make_unique<dialogs::DistanceBetweenPointsDialog>(s_PointsDistanceValues{},
                                                                           nullptr);
         },
         {"total", "horizontal", "vertical"},
         {},
         {}},
        {"distance between point and line",
         [] {
             s_PointLineDistanceValues values;
             // Turns on the three flags in one chained assignment, so the case covers the window
             // with all of its distances present.
             values.perpendicularExists = values.horizontalExists = values.verticalExists = true;
             return std::make_unique<dialogs::DistanceBetweenPointAndLineDialog>(values, nullptr);
         },
         {"perpendicular", "horizontal", "vertical"},
         {},
         {}},
        {"new length",
         [] { return std::make_unique<dialogs::CmEnterLength>(10.0); },
         {"length"},
         {},
         {}},
        {"distance to move",
         [] {
             return std::make_unique<dialogs::CmEnterMoveDistance>(
                 "Horizontal distance to move:", "", 1.0, nullptr);
         },
         {"distance"},
         {},
         {}},
        {"pressure interpolation points",
         [] { return std::make_unique<dialogs::CmInterpolationInput>(s_InterpolationTable{}); },
         {"x", "y"},
         {},
         {},
         {"value"}},
        {"piezometric line table",
         [] {
             s_LineFamilyTable table;
             // Set before the window is built, because the table is handed over in the
             // constructor. This kind is expected to show a unit weight, and the case names no
             // lengths for it.
             table.kind = s_LineFamilyTable::Piezometric;
             return std::make_unique<dialogs::CmLineFamilyGridInput>(table, nullptr);
         },
         {},
         {"unitWeight"},
         {}},
        {"piezometric line list",
         [] {
             // The same class serves this case and the next, and the kind decides the fields: a
             // unit weight here, longitudinal and transverse forces there. The list of lines is
             // empty in both, so the unit words have to be present without any line to edit.
             return std::make_unique<dialogs::LineListDialog>(
                 dialogs::LineListDialog::Kind::Piezometric, std::vector<dialogs::ListLine>{}, 1,
                 62.4);
         },
         {"x", "y"},
         {"unitWeight"},
         {}},
        {"reinforcement line list",
         [] {
             return std::make_unique<dialogs::LineListDialog>(
                 dialogs::LineListDialog::Kind::Reinforcement, std::vector<dialogs::ListLine>{}, 0,
                 62.4);
         },
         {"x", "y"},
         {},
         {"longitudinal", "transverse"}},
        {"individual circle",
         [] {
             return std::make_unique<dialogs::CmAnalCompIndivCircleGridInput>(s_CircleInputType{},
                                                                              nullptr);
         },
         {"centreX", "centreY"},
         {},
         {}},
        {"circle search",
         [] {
             return std::make_unique<dialogs::CmAnalCompSearchType1CircleGridInput>(
                 s_CircleInputType{}, nullptr);
         },
         {"centreX", "centreY", "minimumSpacing", "minimumDepth", "centreLimitElevation"},
         {},
         {}},
        {"distributed loads",
         [] { return std::make_unique<dialogs::CmDistributedLoadInput>(s_DistributedLoadTable{}); },
         {"x", "y"},
         {},
         {},
         {"normal", "shear"}},
        {"line loads",
         [] { return std::make_unique<dialogs::CmLineLoadInput>(s_LineLoadTable{}); },
         {"x", "y"},
         {},
         {"horizontal", "vertical", "magnitude"}},
        {"solution page",
         [&] { return std::make_unique<dialogs::CmSubcommandSolution>(optional, nullptr); },
         {},
         {},
         {"minimumWeight"}},
        {"restrictions page",
         [&] { return std::make_unique<dialogs::CmSubcommandRestrictions>(optional, nullptr); },
         {"absoluteEntireMinimum", "absoluteEntireMaximum", "absoluteSomeMinimum",
          "absoluteSomeMaximum", "relativeEntireMinimum", "relativeEntireMaximum",
          "relativeSomeMinimum", "relativeSomeMaximum"},
         {},
         {}},
        // The tool options' shifts, steps, elevations and scaling maxima.
        {"crack tool options",
         [] {
             return std::make_unique<dialogs::CrackToolOptionsDialog>(s_CrackToolOptions{},
                                                                      nullptr);
         },
         {"c2238"},
         {},
         {}},
        {"floating grid tool options",
         [] {
             return std::make_unique<dialogs::CircleSearch1ToolOptionsDialog>(
                 s_CircleSearch1ToolOptions{}, nullptr);
         },
         {"c2123", "c2127", "c2125"},
         {},
         {}},
        {"distributed load tool options",
         [] {
             return std::make_unique<dialogs::DistributedLoadToolOptionsDialog>(
                 s_DistributedLoadToolOptions{}, nullptr);
         },
         {},
         {},
         {},
         {"c1935", "c1988"}},
        {"line load tool options",
         [] {
             return std::make_unique<dialogs::LineLoadToolOptionsDialog>(s_LineLoadToolOptions{},
                                                                         nullptr);
         },
         {},
         {},
         {"c1964", "c2235"}},
        {"reinforcement tool options",
         [] {
             return std::make_unique<dialogs::ReinforcementToolOptionsDialog>(
                 s_ReinforcementToolOptions{}, nullptr);
         },
         {},
         {},
         {"c1807", "c1809"}},
        {"noncircular tool options",
         [] {
             return std::make_unique<dialogs::NoncircularToolOptionsDialog>(
                 s_NoncircularToolOptions{}, nullptr);
         },
         {"c2014", "c2012"},
         {},
         {}},
    };
    // One row of expected words per unit system, in the same order as the field lists of a case.
    struct System {
        int system;
        const char *length, *unitWeight, *forcePerWidth, *stress;
    };
    // The words are compared in full, periods included: "ft." has one and "lbs/ft" has none, so a
    // label that differs by a single period fails.
    for (const System& s : {System{UnitSystemEnglish, "ft.", "lb/cu.ft.", "lbs/ft", "psf"},
                            System{UnitSystemSI, "m.", "N/cu.m.", "N/m", "Pa"}}) {
        // Has to come before the factories are called, so that each window is built under the
        // system whose words it is checked against.
        SetUnitSystem(s.system);
        for (const WindowCase& w : windows) {
            // Owned by this pass of the loop: the window is destroyed before the next one is made
            // and before the unit system changes again.
            const std::unique_ptr<QWidget> window = w.make();
            // Returns void, as ASSERT_NE needs. A missing label therefore ends only the list being
            // checked; the window's other lists, the windows after it and the reset at the end
            // still run.
            const auto expect = [&](const std::vector<std::string>& fields, const char* word) {
                for (const std::string& field : fields) {
                    // The search goes through nested children too, so the label may sit on any
                    // inner page or group. The result is null when no label has that name.
                    auto* label =
                        window->findChild<QLabel*>(QString::fromStdString(field + "Unit"));
                    ASSERT_NE(label, nullptr) << w.name << ": " << field;
                    EXPECT_EQ(label->text().toStdString(), word) << w.name << ": " << field;
                }
            };
            // Four calls, one per kind of quantity. An empty list checks nothing, which is how a
            // case says that its window has no field of that kind to test.
            expect(w.lengths, s.length);
            expect(w.unitWeights, s.unitWeight);
            expect(w.forcesPerWidth, s.forcePerWidth);
            expect(w.stresses, s.stress);
        }
    }
    // The system set in the loop outlasts this test, and the last round leaves SI in force, so it
    // is put back for the tests that follow.
    ResetUnits();
}

// The preferences' default unit weights of fluid, one per unit system, each name the unit of
// their own system, whatever the document's.
TEST(DialogUnitWords, TheDefaultUnitWeightsOfFluidShowTheirOwnSystemsUnits) {
    testsupport::FakeServices fakes;
    // The document's system changes between the rounds while the expected words stay the same.
    // That is the point of the test: the English field must say "lb/cu.ft." even when the document
    // is in SI.
    for (const int system : {UnitSystemEnglish, UnitSystemSI}) {
        SetUnitSystem(system);
        // Built anew in each round, after the system is set, so that a label wrongly following the
        // document's system would show up in one of the two.
        dialogs::SettingsSheetDialog sheet(s_SettingsSheetData{});
        // The first pair is spelled out so that the element type of the braced list can be
        // deduced; the second is then converted to it. These names already include the "Unit"
        // suffix.
        for (const auto& [name, word] :
             {std::pair<const char*, const char*>{"englishUnitWeightUnit", "lb/cu.ft."},
              {"siUnitWeightUnit", "N/cu.m."}}) {
            auto* label = sheet.findChild<QLabel*>(name);
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->text().toStdString(), word) << system;
        }
    }
    ResetUnits();
}

// The crack page (no water) hides the water's unit weight with its unit word.
TEST(DialogUnitWords, TheCrackPageHidesTheWatersUnitWeightWithItsWord) {
    testsupport::FakeServices fakes;
    s_CrackPageType crack;
    double unitWeightOfWater = 62.4;
    dialogs::CmSubcommandCrackAndWater page(crack, unitWeightOfWater, false, nullptr);
    // Needed for both visibility checks: a child of a window that is not shown counts as not
    // visible. Without this line the check for the hidden word would pass for the wrong reason and
    // the last one would fail.
    page.show();
    auto* word = page.findChild<QLabel*>("unitWeightOfWaterUnit");
    // The label must still exist on the page without water: it is hidden, not left out.
    ASSERT_NE(word, nullptr);
    EXPECT_FALSE(word->isVisible());
    // The counterpart to the hidden word: it proves that the page is up and that hiding is limited
    // to the water's field.
    EXPECT_TRUE(page.findChild<QLabel*>("valueUnit")->isVisible());
}

}  // namespace
