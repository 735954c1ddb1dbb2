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
#include "support/run_as_user.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <csignal>
#include <cstdio>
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
// "Unable to write the preferences.", and a settings file of the user's own that could not be
// read (mode 0200) was replaced by the session's keys alone. The box names the settings file and
// the reason, as Save does, and the file keeps what it held. Run as an ordinary user: root may
// read any file.
TEST_F(SavePreferencesCommand, AFailedWriteNamesTheFileAndTheSystemsReason) {
    const auto file = dir.Path() / "dravonet.ini";
    const std::string before = "[Settings]\nUnits Type=1\n[Recent File List]\nFile1=/a\n";
    const struct {
        mode_t mode;
        rlim_t sizeLimit;
        std::string why;
    } cases[] = {
        {0600, 16, "File too large"},
        {0200, RLIM_INFINITY, "it could not be read: Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        testsupport::WriteFile(file, before);
        testsupport::GiveToUser(dir.Path());
        ::chmod(file.c_str(), c.mode);
        const auto result = testsupport::RunAsUser([&] {
            ::freopen("/dev/null", "w", stderr);
            platform::IniProfile profile(file);
            platform::Services().SetProfile(&profile);
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = c.sizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            frame.OnCommand(ID_SAVE_PREFERENCES);
            std::string text;
            for (const auto& box : fakes.messageBoxes.requests)
                text += box.caption + "|" + box.text + "\n";
            return text;
        });
        if (!result) GTEST_SKIP() << "the rights of an ordinary user could not be taken";
        EXPECT_EQ(*result, "File I/O Error|Unable to write the preferences to " + file.string() +
                               " (" + c.why + ").  The previous file, if any, was kept.\n");
        ::chmod(file.c_str(), 0600);
        EXPECT_EQ(testsupport::ReadFile(file), before);
    }
}

}  // namespace
