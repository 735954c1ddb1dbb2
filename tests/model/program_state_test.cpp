// The reset of the program-wide state that the tests' listener runs after every test.

#include "model/program_state.h"

#include "analysis/analysis_computation_data.h"
#include "core/cursor_mode.h"
#include "core/file_io.h"
#include "core/preferences.h"
#include "core/units.h"
#include "graphics/data_entry_options.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "graphics/prompts.h"
#include "loads/distributed_load_data.h"
#include "loads/geogrid_data.h"
#include "loads/line_load.h"
#include "loads/nail_data.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "porepressure/interpolation_data.h"
#include "profile/crack.h"
#include "profile/profile_line.h"
#include "profile/slope_geometry.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Everything a test or a user session may leave behind comes back to the start, in every layer,
// while what the subsystems registered stays.
TEST(ProgramState, TheResetReturnsEveryLayerToItsStart) {
    // The services keep a pointer to this local object, so the reset has to drop it before the
    // test returns.
    testsupport::FakeMessageBoxes boxes;
    platform::Services().SetMessageBoxes(&boxes);
    platform::Services().Profile().SetString("Settings", "Default Directory", "/tmp");
    Cpp_FileIO::SetInputFileName("/a/slope.preinput-kliven");
    SetUnitSystem(UnitSystemSI);
    s_KlivenSettingsValues values = Cpp_KlivenSettings::Values();
    // The changed values in this test must differ from the starting ones, or the checks after the
    // reset would pass without a reset.
    values.textFontSize = 14;
    Cpp_KlivenSettings::SetValues(values);
    SetCursorMode(42);
    SetRubberBandStart(3, 4);
    Cpp_Graphics::SetWindow(0, 10, 0, 10);
    Cpp_Crack::SetPickFilter(false, false);
    Cpp_LineLoadList::SetSelectionFilters(false, false);
    Cpp_AnalysisComputationData::SetSelectionFilters(false, false, false, false, false);
    Cpp_Kliven4Data::NewDataSet(3, false);
    Cpp_Kliven4DataSet::SetCurrentStage(2);
    Cpp_Kliven4DataSet::SetOlderFormat(true);
    Cpp_Kliven4DataSet::SetDataEntryDialogStyle(1);

    ResetProgramState();

    // Compares addresses: the fake must no longer be the installed service. The cast gives both
    // pointers the same type.
    EXPECT_NE(&platform::Services().MessageBoxes(),
              static_cast<platform::MessageBoxService*>(&boxes));
    // The result tests false when the entry is absent, so the stored directory must be gone and
    // not merely empty.
    EXPECT_FALSE(platform::Services().Profile().GetString("Settings", "Default Directory"));
    EXPECT_TRUE(Cpp_FileIO::GetInputFileName().empty());
    EXPECT_EQ(GetUnitSystem(), UnitSystemEnglish);
    // Compared with a default-built settings object, so the check follows a change of the default
    // size.
    EXPECT_EQ(Cpp_KlivenSettings::Values().textFontSize, s_KlivenSettingsValues{}.textFontSize);
    EXPECT_EQ(GetCursorMode(), 0);
    EXPECT_EQ(GetRubberBandStart().x, 0);
    EXPECT_EQ(Cpp_Graphics::GetWindow(), Cpp_Graphics::WorldRect{});
    EXPECT_TRUE(Cpp_Crack::GetCrackPointsPickable());
    EXPECT_TRUE(Cpp_Crack::GetCrackSegmentsPickable());
    EXPECT_TRUE(Cpp_LineLoadList::GetSelectionFilter(1));
    EXPECT_TRUE(Cpp_LineLoadList::GetSelectionFilter(2));
    EXPECT_TRUE(Cpp_AnalysisComputationData::GetSelectionFilterA());
    EXPECT_TRUE(Cpp_AnalysisComputationData::GetSelectionFilterD());
    EXPECT_EQ(Cpp_Kliven4Data::NumberOfDataSets(), 0);
    EXPECT_EQ(Cpp_Kliven4DataSet::CurrentStage(), 1);
    EXPECT_FALSE(Cpp_Kliven4DataSet::IsOlderFormat());
    EXPECT_EQ(Cpp_Kliven4DataSet::DataEntryDialogStyle(), 2);
}

// What a test can see of the program-wide state of every phase, by name.
using StateView = std::map<std::string, std::string>;

// Turns each value into text so that settings of different types fit in one map, which can be
// compared whole and reports differences by name. An entry added here must also be changed in the
// test of the fresh start below, which fails for an entry it left alone.
StateView ViewState() {
    StateView view;
    const auto put = [&view](const char* name, const auto& value) {
        std::ostringstream text;
        text << value;
        view[name] = text.str();
    };
    put("data sets", Cpp_Kliven4Data::NumberOfDataSets());
    put("stage", Cpp_Kliven4DataSet::CurrentStage());
    put("older format", Cpp_Kliven4DataSet::IsOlderFormat());
    put("graphics output", Cpp_Kliven4DataSet::GraphicsOutputFlag());
    put("entry dialog style", Cpp_Kliven4DataSet::DataEntryDialogStyle());
    put("profile regions pickable", Cpp_ProfileLineList::GetPickFilter(5));
    put("slope points pickable", Cpp_SlopeLine::GetPickFilter(1));
    put("crack points pickable", Cpp_Crack::GetCrackPointsPickable());
    put("pressure points pickable", Cpp_InterpolationData::GetPickPressurePoints(1));
    put("load points pickable", Cpp_DistributedLoadData::GetSelectionFilterA(1));
    // Filled by reference in the next call; just the first of the three goes into the view.
    bool points = false, normal = false, shear = false;
    Cpp_DistributedLoadData::GetDefaultDisplayFlags(1, points, normal, shear);
    put("load points shown", points);
    put("line loads pickable", Cpp_LineLoadList::GetSelectionFilter(1));
    put("line loads shown", Cpp_LineLoadList::GetDefaultDisplayFlag(1));
    put("reinforcement points pickable", Cpp_ReinforcementLineList::GetSelectionFilterD());
    put("nails pickable", Cpp_IndividualNailList::GetSelectionFilterA());
    put("geogrids pickable", Cpp_IndividualGeogridList::GetSelectionFilterA());
    put("analysis filter", Cpp_AnalysisComputationData::GetSelectionFilterA());
    const Cpp_Graphics::WorldRect window = Cpp_Graphics::GetWindow();
    // Two limits are joined in one entry, so a change of either one shows.
    put("window", std::to_string(window.xmin) + " " + std::to_string(window.xmax));
    put("grid snap", Cpp_GraphicGrid::SnapOn());
    put("rubber band lines", static_cast<int>(RubberBandLinesOption()));
    put("status text", GetStatusText());
    put("cursor mode", GetCursorMode());
    put("saved cursor mode", GetSavedCursorMode());
    put("band start", GetRubberBandStart().x);
    put("input file", Cpp_FileIO::GetInputFileName().string());
    put("units", GetUnitSystem());
    put("text font size", Cpp_KlivenSettings::Values().textFontSize);
    // The address identifies which service is installed. It has meaning only within one run, which
    // is enough because both views are taken in the same process.
    put("message boxes", static_cast<const void*>(&platform::Services().MessageBoxes()));
    return view;
}

// The state as the program starts, taken before the first test runs.
StateView& FreshState() {
    // A static inside the function is built on first use, so it does not depend on the order in
    // which globals are initialised.
    static StateView fresh;
    return fresh;
}
class FreshStateRecorder final : public ::testing::Environment {
public:
    // GoogleTest runs this after main has started and before the first test, so resets registered
    // by static objects are in place and no test has changed anything yet.
    void SetUp() override { FreshState() = ViewState(); }
};
// The variable exists so that its initialiser adds the recorder before the tests start. GoogleTest
// takes ownership of the object, so it is not deleted here.
[[maybe_unused]] ::testing::Environment* const g_recorder =
    ::testing::AddGlobalTestEnvironment(new FreshStateRecorder);

// A reset puts back what a fresh start has, in every phase: each file that keeps the state
// registered its reset.
TEST(ProgramState, TheResetPutsBackWhatAFreshStartHas) {
    // With an empty record the loop below would check nothing, so a recorder that did not run must
    // stop the test.
    ASSERT_FALSE(FreshState().empty());
    testsupport::FakeMessageBoxes boxes;
    platform::Services().SetMessageBoxes(&boxes);
    Cpp_Kliven4Data::NewDataSet(2, false);
    Cpp_Kliven4DataSet::SetCurrentStage(2);
    Cpp_Kliven4DataSet::SetOlderFormat(true);
    Cpp_Kliven4DataSet::SetGraphicsOutputFlag(false);
    Cpp_Kliven4DataSet::SetDataEntryDialogStyle(1);
    // The arguments here and on the next line must alter what GetPickFilter(5) and
    // GetPickFilter(1) return, since those are the values the view holds.
    Cpp_ProfileLineList::SetPickFilter(3);
    Cpp_SlopeLine::SetPickFilter(11);
    Cpp_Crack::SetPickFilter(false, false);
    Cpp_InterpolationData::SetPickFilter(1, false, false, false, false, false, false);
    Cpp_DistributedLoadData::SetSelectionFilters(1, false, false, false, false);
    Cpp_DistributedLoadData::SetDefaultDisplayFlags(1, false, false, false);
    Cpp_LineLoadList::SetSelectionFilters(false, false);
    Cpp_LineLoadList::SetDefaultDisplayFlag(1, false);
    Cpp_ReinforcementLineList::SetSelectionFilters(false, false, false, false);
    Cpp_IndividualNailList::SetSelectionFilters(false, false);
    Cpp_IndividualGeogridList::SetSelectionFilters(false, false);
    Cpp_AnalysisComputationData::SetSelectionFilters(false, false, false, false, false);
    Cpp_Graphics::SetWindow(0, 10, 0, 10);
    // A toggle differs from the start whichever way the snap was set.
    Cpp_GraphicGrid::ToggleSnap();
    // The function returns a reference, so the assignment changes the stored option itself.
    RubberBandLinesOption() = 0;
    SetStatusText(false, "a prompt");
    SetCursorMode(42);
    SetSavedCursorMode(17);
    SetRubberBandStart(3, 4);
    Cpp_FileIO::SetInputFileName("/a/slope.preinput-kliven");
    SetUnitSystem(UnitSystemSI);
    s_KlivenSettingsValues values = Cpp_KlivenSettings::Values();
    values.textFontSize = 14;
    Cpp_KlivenSettings::SetValues(values);
    // Every entry changed, so a reset that is missing shows.
    const StateView changed = ViewState();
    // Goes through the recorded names, so a failure tells which setting still had its starting
    // value.
    for (const auto& [name, value] : FreshState())
        EXPECT_NE(changed.at(name), value) << name << " was not changed by the test";

    ResetProgramState();

    // One comparison covers the whole map, including the message box service, which must be the
    // original object again.
    EXPECT_EQ(ViewState(), FreshState());
}

// The resets run phase by phase whatever the order they were registered in; within a phase in
// the order registered, those added by editing (AddProgramStateReset) with the first phase.
std::vector<int> g_ran;
// The resets registered below stay for the whole run and are called after other tests too. The
// flag keeps those calls out of the list.
bool g_recording = false;
// Each number gives a separate function without arguments, so a reset can be registered by its
// address and still leave its own mark.
template <int N>
void Record() {
    if (g_recording) g_ran.push_back(N);
}
// Registered first but in the phase that runs last, so an order taken from registration alone
// would put 1 at the front. Globals in one source file are initialised from top to bottom, which
// fixes the order of these five.
const platform::StateReset g_services(platform::ResetPhase::Services, &Record<1>);
const platform::StateReset g_loads(platform::ResetPhase::Loads, &Record<2>);
// Shares its phase with the one above, to show that 2 runs before 3.
const platform::StateReset g_loadsToo(platform::ResetPhase::Loads, &Record<3>);
const platform::StateReset g_dataSets(platform::ResetPhase::DataSets, &Record<4>);
const platform::StateReset g_editing(platform::ResetPhase::Editing, &Record<5>);

TEST(ProgramState, ResetsRunPhaseByPhaseInTheOrderRegistered) {
    // The static makes the registration happen once even when the tests are repeated in one
    // process; a second one would put another 6 in the list. The comma expression gives true
    // whatever the call returns.
    static const bool added = (AddProgramStateReset(&Record<6>), true);
    ASSERT_TRUE(added);
    g_ran.clear();
    g_recording = true;
    ResetProgramState();
    g_recording = false;
    // Editing comes first with 5, then 6, which was added while the test ran; after it DataSets
    // with 4, Loads with 2 and 3, and Services with 1.
    EXPECT_EQ(g_ran, (std::vector<int>{5, 6, 4, 2, 3, 1}));
}

}  // namespace
