// Preferences at start-up: what "Save Preferences" writes is read back at the next start,
// the display and scale settings of the loads and reinforcement included.

#include "app/preferences_startup.h"
#include "core/preference_ranges.h"
#include "core/preferences.h"
#include "core/units.h"
#include "frame_on_example.h"
#include "graphics/graphic_grid.h"
#include "loads/load_drawing_support.h"
#include "loads/reinforcement_line.h"
#include "model/data_sets.h"
#include "platform/ini_profile.h"
#include "platform/services.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <csignal>
#include <sys/resource.h>

namespace {

TEST(Preferences, SavedDisplayAndScaleKeysAreReadBackAtStartUp) {
    testsupport::FakeServices fakes;
    Cpp_Kliven4Data::DeleteAllDataSets();
    Cpp_ReinforcementLineList::SetDefaultDisplayFlags(false, true, false, true);
    SetUnitSystem(2);
    ASSERT_TRUE(app::SavePreferences());
    EXPECT_EQ(fakes.profile.values.count({"REINFORCEMENT", "Display Lines"}), 1u);
    EXPECT_EQ(fakes.profile.values.count({"REINFORCEMENT", "Reinforcement Force SI Scale"}), 1u);
    EXPECT_EQ(fakes.profile.values.count({"REINFORCEMENT", "Distributed Load SI Scale"}), 0u);

    // The next start.
    Cpp_ReinforcementLineList::SetDefaultDisplayFlags(true, true, true, true);
    SetUnitSystem(1);
    ASSERT_TRUE(app::LoadPreferences());
    bool lines = true, points = false, longitudinal = true, transverse = false;
    Cpp_ReinforcementLineList::GetDefaultDisplayFlags(lines, points, longitudinal, transverse);
    EXPECT_FALSE(lines);
    EXPECT_TRUE(points);
    EXPECT_FALSE(longitudinal);
    EXPECT_TRUE(transverse);
    EXPECT_EQ(GetUnitSystem(), 2);
    Cpp_ReinforcementLineList::SetDefaultDisplayFlags(true, true, true, true);
    SetUnitSystem(1);
}

// Every number "Save Preferences" writes reads back as the value it was: the load-display
// scales, the grid spacing and the preferences' numbers, however small, large or long.
TEST(Preferences, EveryNumberSavedReadsBackExactly) {
    testsupport::FakeServices fakes;
    Cpp_Kliven4Data::DeleteAllDataSets();
    for (const double value : {4e-7, 1e-300, 1e308, 0.1 + 0.2, 1.0 / 3.0, 62.4, DBL_MAX}) {
        SCOPED_TRACE(value);
        s_GridSettingsType grid = Cpp_GraphicGrid::CurrentSettings();
        grid.spacing = value;
        grid.applyToApplication = true;
        ASSERT_TRUE(Cpp_GraphicGrid::ApplySettings(grid));
        loads::DistributedLoadScale().records[0].value = value;
        loads::LineLoadScale().records[1].value = value;
        loads::ReinforcementForceScale().records[2].value = value;
        // The preferences keep numbers up to their largest.
        const double preference = PreferenceValueInRange(value) ? value : 1e9 / 3.0;
        s_KlivenSettingsValues settings = Cpp_KlivenSettings::Values();
        settings.unitWeightOfWater.si = preference;
        settings.forceImbalance.other = preference;
        Cpp_KlivenSettings::SetValues(settings);
        ASSERT_TRUE(app::SavePreferences());

        // The next start.
        Cpp_GraphicGrid::Reset();
        loads::ResetLoadScales();
        Cpp_KlivenSettings::SetValues({});
        ASSERT_TRUE(app::LoadPreferences());
        EXPECT_EQ(Cpp_GraphicGrid::UnitDefaults(1).spacing, value);
        EXPECT_EQ(loads::DistributedLoadScale().records[0].value, value);
        EXPECT_EQ(loads::LineLoadScale().records[1].value, value);
        EXPECT_EQ(loads::ReinforcementForceScale().records[2].value, value);
        EXPECT_EQ(Cpp_KlivenSettings::Values().unitWeightOfWater.si, preference);
        EXPECT_EQ(Cpp_KlivenSettings::Values().forceImbalance.other, preference);
    }
}

using SavePreferencesCommand = testsupport::FrameOnExample;

// Regression: File > Save Preferences under a file-size limit (or on a full disk) said only
// "Unable to write the preferences.". The box names the settings file and the system's reason,
// as Save does, and the file keeps what it held.
TEST_F(SavePreferencesCommand, AFailedWriteNamesTheFileAndTheSystemsReason) {
    const auto file = dir.Path() / "dravonet.ini";
    const std::string before = "[Settings]\nUnits Type=1\n";
    testsupport::WriteFile(file, before);
    platform::IniProfile profile(file);
    platform::Services().SetProfile(&profile);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit previous = limit;
    const sighandler_t signal = ::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    frame.OnCommand(ID_SAVE_PREFERENCES);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::signal(SIGXFSZ, signal);
    platform::Services().SetProfile(&fakes.profile);
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "File I/O Error");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text,
              "Unable to write the preferences to " + file.string() +
                  " (File too large).  The previous file, if any, was kept.");
    EXPECT_EQ(testsupport::ReadFile(file), before);
}

}  // namespace
