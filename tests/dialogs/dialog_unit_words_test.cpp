// The windows whose fields hold lengths, unit weights and forces per width name the unit of the
// document's unit system after each such field, in English and SI units alike.

#include "analysis/analysis_dialogs.h"
#include "analysis/optional_data_sheet.h"
#include "core/units.h"
#include "dialogs/analysis_list_dialogs.h"
#include "dialogs/individual_geogrids_dialog.h"
#include "dialogs/optional_analysis_sheet.h"
#include "dialogs/rescale_dialog.h"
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
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::vector<std::string> lengths, unitWeights, forcesPerWidth;
};

TEST(DialogUnitWords, TheFieldsOfLengthsWeightsAndForcesShowTheirUnits) {
    testsupport::FakeServices fakes;
    s_CrackPageType crack;
    double unitWeightOfWater = 62.4;
    s_RescaleValues rescale;
    const s_IndividualGeogridsDialogData geogrids{{"Grid Type 1"}, {}, nullptr};
    const std::vector<WindowCase> windows = {
        {"Individual Geogrids",
         [&] { return std::make_unique<dialogs::IndividualGeogridsDialog>(geogrids, nullptr); },
         {"y", "length", "xFace"},
         {},
         {}},
        {"crack water",
         [&] {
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
    };
    struct System {
        int system;
        const char *length, *unitWeight, *forcePerWidth;
    };
    for (const System& s : {System{UnitSystemEnglish, "ft.", "lb/cu.ft.", "lbs/ft"},
                            System{UnitSystemSI, "m.", "N/cu.m.", "N/m"}}) {
        SetUnitSystem(s.system);
        for (const WindowCase& w : windows) {
            const std::unique_ptr<QWidget> window = w.make();
            const auto expect = [&](const std::vector<std::string>& fields, const char* word) {
                for (const std::string& field : fields) {
                    auto* label =
                        window->findChild<QLabel*>(QString::fromStdString(field + "Unit"));
                    ASSERT_NE(label, nullptr) << w.name << ": " << field;
                    EXPECT_EQ(label->text().toStdString(), word) << w.name << ": " << field;
                }
            };
            expect(w.lengths, s.length);
            expect(w.unitWeights, s.unitWeight);
            expect(w.forcesPerWidth, s.forcePerWidth);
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
    page.show();
    auto* word = page.findChild<QLabel*>("unitWeightOfWaterUnit");
    ASSERT_NE(word, nullptr);
    EXPECT_FALSE(word->isVisible());
    EXPECT_TRUE(page.findChild<QLabel*>("valueUnit")->isVisible());
}

}  // namespace
