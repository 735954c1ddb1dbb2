// Every model-owned dialog interface in its slot: without a registered window a command does
// nothing; a registered window that is cancelled changes nothing and says nothing; one that
// ends with OK changes the data.

#include "app/application.h"
#include "app/document.h"
#include "app/main_frame.h"
#include "core/dialog_slot.h"
#include "core/file_io.h"
#include "core/preferences.h"
#include "core/units.h"
#include "dialogs/dialog_registration.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics.h"
#include "graphics/graphics_fixture.h"
#include "graphics/views.h"
#include "loads/generation_dialogs.h"
#include "loads/load_drawing_support.h"
#include "loads/nail_data.h"
#include "model/data_set.h"
#include "model/writer.h"
#include "platform/qt/modal_driver.h"
#include "platform/services.h"
#include "profile/material_properties.h"
#include "registry/display_selections.h"
#include "support/fake_services.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// One fake per interface; `ok` decides whether it ends with OK (and edits) or is cancelled.
struct BoundsFake final : Cpp_Graphics::WindowBoundsDialog {
    bool ok = false;
    bool Run(Cpp_Graphics::WindowBoundsRecord& r) override {
        // The table test reads back only xmax, so this record has to differ from the 0 to 10
        // window set before its loop.
        if (ok) r = {0, 40, 0, 20, 0};
        return ok;
    }
};
struct LargestFake final : Cpp_Graphics::LargestValueDialog {
    bool ok = false;
    bool Run(const std::string&, double& value) override {
        // The test's value starts at 100, so an accepted run turns the compared text from
        // "100.000000" into "750.000000".
        if (ok) value = 750.0;
        return ok;
    }
};
struct ScalingFake final : Cpp_Graphics::ScalingEditor {
    bool ok = false;
    // The editor is told only which scaling to edit and gets no value to change, so the answer is
    // all this fake gives; its row watches ScaleIsStale() for the effect.
    bool Edit(Cpp_Graphics::e_LoadScaling) override { return ok; }
};
struct GridFake final : Cpp_GraphicGrid::SettingsDialog {
    bool ok = false;
    bool Run(s_GridSettingsType& s) override {
        if (ok) s.spacing = 5.0;
        return ok;
    }
};
struct ViewsFake final : SetViewsDialogWindow {
    bool ok = false;
    bool Run(s_SetViewsChoice& c) override {
        // The row reads back whether view 2 is defined, so the choice has to name that same view.
        if (ok) c.view = 2;
        return ok;
    }
};
struct SheetFake final : Cpp_DisplaySelections::Sheet {
    bool ok = false;
    bool Run(s_DisplaySheetData& d) override {
        // Clearing the flag counts as a change only because the reset selections start with
        // profile points on.
        if (ok) d.flags.profilePoints = false;
        return ok;
    }
};
struct SettingsFake final : SettingsSheet {
    bool ok = false;
    bool Run(s_SettingsSheetData& d) override {
        if (ok) d.values.angleDecimals = 6;
        return ok;
    }
};
struct UnitsFake final : UnitsSelectionDialog {
    bool ok = false;
    bool Run(s_UnitsSelection& s) override {
        if (ok) s.unitSystem = UnitSystemSI;
        return ok;
    }
};
struct MaterialGridFake final : MaterialGridDialog {
    bool ok = false;
    bool Run(int, const std::vector<std::pair<int, int>>&,
             std::vector<DialogMaterialData>& entries) override {
        // The row compares the number of materials, so one appended entry is enough to make the
        // edit visible.
        if (ok) entries.push_back(DialogMaterialData{7, "Added", {}});
        return ok;
    }
};
struct MaterialFake final : MaterialDialog {
    bool ok = false;
    bool Run(int, const std::string&, DialogMaterialData& entry) override {
        if (ok) entry.description = "Edited";
        return ok;
    }
};
// Cancelled is No with the box unchecked; OK is Yes with "Don't warn me again" checked.
struct MultistageFake final : SaveMultistageWarning {
    bool ok = false;
    bool Ask(const std::string&, const std::string&, bool& dontWarnAgain) override {
        // Written on both paths, because the row reads ShowWarnings(): what this flag leads to is
        // the data under test, not the Yes or No itself.
        dontWarnAgain = ok;
        return ok;
    }
};
struct GenerationFake final : Cpp_ReinforcementGenerationDialogs {
    bool ok = false;
    bool EditNailGenerationUnits(int& length, int& force) override {
        // Both units get the value 2, though the row reads back only the length unit.
        if (ok) length = force = 2;
        return ok;
    }
    // The table opens only the units editor. This method and the next answer with the same flag
    // and leave their arguments untouched.
    bool EditGeogridGenerationOptions(s_GeogridGenerationOptions&) override { return ok; }
    bool ChooseXValue(const std::vector<double>&, int&) override { return ok; }
};

// Unlike the other fakes, this one edits nothing in place: the answer and the new values come back
// together in one optional.
struct LoadScalingFake final : platform::LoadScalingService {
    bool ok = false;
    std::optional<platform::LoadScaling> GetLoadScaling(int, const std::string&,
                                                        const platform::LoadScaling&) override {
        if (!ok) return std::nullopt;
        // Both parts differ from the 1 and 62.4 that the test's record starts with, so the row
        // notices whichever of them is taken over.
        return platform::LoadScaling{3, 2.5};
    }
};

// The program-wide state the openers below touch, at its start.
void ResetState() {
    // The slots hold plain pointers to whatever was registered, so they are emptied together with
    // the data. A new slot case whose data lives in program-wide state needs its reset in this
    // function too.
    ResetDialogSlots();
    Cpp_Graphics::Reset();
    Cpp_GraphicGrid::Reset();
    ResetViews();
    Cpp_DisplaySelections::Reset();
    Cpp_KlivenSettings::Reset();
    ResetUnits();
    Cpp_Kliven4DataSet::SetCurrentStage(1);
}

// The reset runs on both sides of a test, so neither what an earlier test left behind nor what
// this one changes can reach another.
class DialogSlotTable : public ::testing::Test {
protected:
    void SetUp() override { ResetState(); }
    // An ASSERT that fails leaves the test body early and skips its own ResetDialogSlots(). This
    // reset still empties the slots, which would otherwise keep the addresses of fakes that were
    // locals of that body.
    void TearDown() override { ResetState(); }
    // As a member it is built before SetUp and destroyed after TearDown, so the fake services are
    // in place during both resets.
    testsupport::FakeServices fakes;
};

// One row per slot: register a fake, run the opener a command would run, and read back the data
// the dialog edits as text.
struct SlotCase {
    std::string what;
    // A reference, not a copy: the last loop of the test looks for this very address in
    // DialogSlots().
    DialogSlotBase& slot;
    // Can be called again on the same row: it sets the fake's answer and then registers the same
    // object once more.
    std::function<void(bool ok)> registerFake;
    std::function<bool()> open;
    // Text gives rows that edit numbers, flags and strings one common type, so a single loop can
    // compare them all. It is read afresh on each call.
    std::function<std::string()> data;
};

TEST_F(DialogSlotTable, NeitherAMissingWindowNorCancelChangesAnything) {
    FakeWindow window({0, 0, 548, 348}, 96);
    Cpp_MaterialPropertiesList materials;
    Cpp_MaterialProperties material(3);
    Cpp_NailData nails;
    // This value, the lists, the records and the fakes are declared ahead of the table because its
    // closures hold them by reference.
    double largest = 100.0;
    BoundsFake bounds;
    LargestFake largestFake;
    ScalingFake scaling;
    GridFake grid;
    ViewsFake views;
    SheetFake sheet;
    SettingsFake settings;
    UnitsFake units;
    MaterialGridFake materialGrid;
    MaterialFake materialFake;
    MultistageFake multistage;
    GenerationFake generation;
    LoadScalingFake loadScaling;
    s_KindValueType scaleRecord{1, 62.4};
    // Being generic, the helper pairs each slot type with its own fake type. The closure it
    // returns keeps references to both, so neither may be a temporary; the auto& parameters refuse
    // one at compile time.
    auto fake = [](auto& slot, auto& f) {
        return [&slot, &f](bool ok) {
            f.ok = ok;
            slot.Set(&f);
        };
    };

    // Building the table opens no dialog and reads no data. The closures look at the program's
    // state only when the loop calls them, so the window coordinates can still be set after it.
    const SlotCase cases[] = {
        {"Set Display Bounds ...", Cpp_Graphics::WindowBoundsDialogSlot(),
         fake(Cpp_Graphics::WindowBoundsDialogSlot(), bounds),
         [&] { return Cpp_Graphics::SetDisplayBounds(&window, 2); },
         [&] { return std::to_string(Cpp_Graphics::GetWindow().xmax); }},
        {"Largest value", Cpp_Graphics::LargestValueDialogSlot(),
         fake(Cpp_Graphics::LargestValueDialogSlot(), largestFake),
         [&] { return Cpp_Graphics::GetLargestValueForScaling(3, largest); },
         [&] { return std::to_string(largest); }},
        {"Scale", Cpp_Graphics::ScalingEditorSlot(),
         fake(Cpp_Graphics::ScalingEditorSlot(), scaling),
         [] { return Cpp_Graphics::EditScaling(Cpp_Graphics::e_LoadScaling::LineLoads); },
         [] { return std::to_string(Cpp_Graphics::ScaleIsStale()); }},
        {"Grid Settings ...", Cpp_GraphicGrid::SettingsDialogSlot(),
         fake(Cpp_GraphicGrid::SettingsDialogSlot(), grid), &Cpp_GraphicGrid::EditSettings,
         [] { return std::to_string(Cpp_GraphicGrid::Spacing()); }},
        {"Set View ...", SetViewsDialogSlot(), fake(SetViewsDialogSlot(), views), &SetViewsDialog,
         [] { return std::to_string(GetView(2)->defined); }},
        {"Selections ...", Cpp_DisplaySelections::SheetSlot(),
         fake(Cpp_DisplaySelections::SheetSlot(), sheet),
         [] { return Cpp_DisplaySelections::EditDisplaySelections(nullptr, nullptr); },
         [] { return std::to_string(Cpp_DisplaySelections::Defaults().profilePoints); }},
        {"General", Cpp_KlivenSettings::SettingsSheetSlot(),
         fake(Cpp_KlivenSettings::SettingsSheetSlot(), settings), &Cpp_KlivenSettings::EditSettings,
         [] { return std::to_string(Cpp_KlivenSettings::AngleDecimals()); }},
        {"Units", UnitsSelectionDialogSlot(), fake(UnitsSelectionDialogSlot(), units),
         &RunUnitsDialog, [] { return std::to_string(GetUnitSystem()); }},
        {"Material Properties", MaterialGridDialogSlot(),
         fake(MaterialGridDialogSlot(), materialGrid),
         [&] { return materials.EditMaterials({}, 1); },
         [&] { return std::to_string(materials.Count()); }},
        {"Material", MaterialDialogSlot(), fake(MaterialDialogSlot(), materialFake),
         [&] { return material.EditMaterial(1, {4}, false); },
         [&] { return material.Description(); }},
        {"Save", SaveMultistageWarningSlot(), fake(SaveMultistageWarningSlot(), multistage),
         [] { return AskSaveMultistageData("Text", "Question"); },
         [] { return std::to_string(Cpp_KlivenSettings::ShowWarnings()); }},
        {"Generate", ReinforcementGenerationDialogsSlot(),
         fake(ReinforcementGenerationDialogsSlot(), generation),
         [&] { return nails.EditGenerationUnits(); },
         [&] { return std::to_string(nails.generationLengthUnit); }},
        {"Distributed Load Scale", loads::LoadScalingDialogSlot(),
         fake(loads::LoadScalingDialogSlot(), loadScaling),
         [&] { return loads::EditScaleRecord(2, "Distributed Load Scale", scaleRecord); },
         [&] {
             // Kind and value are joined, so a change in either one shows: the row starts as "1
             // 62.400000".
             return std::to_string(scaleRecord.kind) + " " + std::to_string(scaleRecord.value);
         }},
    };
    // Gives the display bounds row a known starting window; it must come before the loop takes its
    // first reading.
    Cpp_Graphics::SetWindowCoordinates(&window, 0, 10, 0, 10, 2);
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken once per row and compared three times: equal with no window, equal after Cancel,
        // different after OK.
        const std::string before = c.data();
        // Emptied before the run, so the check below sees only what this command writes and not
        // text from an earlier row.
        fakes.statusLine.SetText("");
        // The slot is still empty at this point, because SetUp cleared them all and each row
        // registers a fake only in its own slot.
        EXPECT_FALSE(RunDialogCommand(c.slot, c.open));
        EXPECT_EQ(fakes.statusLine.Text(), "");
        EXPECT_EQ(c.data(), before);

        c.registerFake(false);
        // Without this check the Cancel step could pass for the wrong reason: an empty slot gives
        // the same false, the same silence and the same data.
        ASSERT_TRUE(c.slot.IsRegistered());
        fakes.statusLine.SetText("");
        EXPECT_FALSE(RunDialogCommand(c.slot, c.open));
        EXPECT_EQ(fakes.statusLine.Text(), "");
        EXPECT_EQ(c.data(), before);

        // The same fake is registered again, now answering OK, and replaces its own cancelling
        // registration.
        c.registerFake(true);
        EXPECT_TRUE(RunDialogCommand(c.slot, c.open));
        EXPECT_EQ(fakes.statusLine.Text(), "");
        // Holds only while the value a fake writes differs from the row's starting value, so a
        // change of a default may call for a new value in the fake.
        EXPECT_NE(c.data(), before);
    }
    // Checked once after the loop, since the requests add up over all rows: a message box from any
    // step of any row fails here.
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());

    // One reset returns every slot to its stand-in; each slot is on the program-wide list.
    ResetDialogSlots();
    for (const SlotCase& c : cases) {
        EXPECT_FALSE(c.slot.IsRegistered()) << c.what;
        // The search is by address. It shows that each slot of the table is on the list, not that
        // the list holds no others.
        EXPECT_NE(std::find(DialogSlots().begin(), DialogSlots().end(), &c.slot),
                  DialogSlots().end())
            << c.what;
    }
}

// The program's windows come in through the one registration: the load-scaling dialog is a real
// window in its slot, and a Cancel on it leaves the record as it was.
TEST_F(DialogSlotTable, TheRegistrationPlugsInTheRealWindows) {
    // Declared first, so the widget handed to the registration is still alive when the windows are
    // unregistered at the end.
    QWidget main;
    dialogs::RegisterDialogWindows(&main);
    // Fatal, unlike the checks after it, because the rest of the test has to open the window in
    // this slot.
    ASSERT_TRUE(loads::LoadScalingDialogSlot().IsRegistered());
    EXPECT_TRUE(Cpp_GraphicGrid::SettingsDialogSlot().IsRegistered());
    EXPECT_TRUE(Cpp_Graphics::WindowBoundsDialogSlot().IsRegistered());
    EXPECT_TRUE(SetViewsDialogSlot().IsRegistered());
    EXPECT_TRUE(Cpp_Graphics::LargestValueDialogSlot().IsRegistered());
    EXPECT_TRUE(UnitsSelectionDialogSlot().IsRegistered());
    QString shown;
    // Has to be set up before the dialog opens: the call below does not return while the modal
    // window is up, and the reject() in here is what ends it.
    testsupport::WhenModal([&](QWidget* modal) {
        shown = modal->objectName();
        static_cast<QDialog*>(modal)->reject();
    });
    s_KindValueType record{1, 62.4};
    EXPECT_FALSE(loads::EditScaleRecord(2, "Distributed Load Scale", record));
    // A false result alone could also mean that no window came up; the object name noted by the
    // callback proves that the real dialog was shown and then cancelled.
    EXPECT_EQ(shown, "loadScalingDialog");
    EXPECT_EQ(record.kind, 1);
    EXPECT_EQ(record.value, 62.4);
    dialogs::UnregisterDialogWindows();
    EXPECT_FALSE(loads::LoadScalingDialogSlot().IsRegistered());
    EXPECT_FALSE(Cpp_GraphicGrid::SettingsDialogSlot().IsRegistered());
    EXPECT_FALSE(Cpp_Graphics::WindowBoundsDialogSlot().IsRegistered());
    EXPECT_FALSE(SetViewsDialogSlot().IsRegistered());
    EXPECT_FALSE(Cpp_Graphics::LargestValueDialogSlot().IsRegistered());
    EXPECT_FALSE(UnitsSelectionDialogSlot().IsRegistered());
}

// The frame's commands that open a dialog say nothing, with no window there or after Cancel.
TEST(DialogCommands, TheFrameSaysNothingWithoutAWindowOrAfterCancel) {
    // A plain TEST has no fixture to do this, so the state is reset by hand here and again at the
    // end.
    ResetState();
    testsupport::TempDir config;
    // Set before the application is built, so that configuration looked up through this variable
    // lands in the temporary directory. That directory is declared outside the block and so
    // outlives the program.
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    {
        // The inner block destroys the program before the state is reset and the variable is
        // removed.
        app::Application program({"dravonet"});
        app::MainFrame& frame = program.Frame();
        frame.InitialUpdate();
        // The program registers its real windows; this test plugs in its own.
        ResetDialogSlots();
        // The fakes declared here keep ok at false, so each of them cancels when its command opens
        // it.
        BoundsFake bounds;
        ViewsFake views;
        GridFake grid;
        SettingsFake settings;
        SheetFake sheet;
        UnitsFake units;
        testsupport::FakeLoadScaling scaling;
        struct Case {
            int command;
            std::string what;
            // Runs between the two passes of a row, so the same command is tried first with an
            // empty slot and then with a window that cancels.
            std::function<void()> registerCancellingWindow;
        } cases[] = {
            {33040, "Set Display Bounds ...",
             [&] { Cpp_Graphics::WindowBoundsDialogSlot().Set(&bounds); }},
            {33043, "Set View ...", [&] { SetViewsDialogSlot().Set(&views); }},
            {32962, "Grid Settings ...", [&] { Cpp_GraphicGrid::SettingsDialogSlot().Set(&grid); }},
            {32938, "General", [&] { Cpp_KlivenSettings::SettingsSheetSlot().Set(&settings); }},
            {32934, "Selections ...", [&] { Cpp_DisplaySelections::SheetSlot().Set(&sheet); }},
            {32900, "Units", [&] { UnitsSelectionDialogSlot().Set(&units); }},
            {32936, "Line loads", [&] { loads::LoadScalingDialogSlot().Set(&scaling); }},
        };
        // This test has no FakeServices member, so the status line is the one the running program
        // uses.
        platform::StatusLineService& status = platform::Services().StatusLine();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            status.SetText("");
            // Goes through the frame's command handler rather than RunDialogCommand, so the path
            // from command number to dialog is covered as well.
            frame.OnCommand(c.command);
            EXPECT_EQ(status.Text(), "");
            c.registerCancellingWindow();
            status.SetText("");
            frame.OnCommand(c.command);
            EXPECT_EQ(status.Text(), "");
        }
        // Marks the document as unchanged, so that closing the frame does not depend on what the
        // commands did to it.
        frame.Doc().SetModifiedFlag(false);
        frame.close();
    }
    ResetState();
    Cpp_FileIO::ResetForTests();
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
