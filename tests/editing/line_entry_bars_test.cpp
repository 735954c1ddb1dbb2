// The tool dialog bars without a window: key routing, entry options, getters and setters of the
// line-entry bars, the edit-options bar, and which bar the frame shows.

#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/construction_items.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The cast is unchecked, so it holds only while the bar's controls really are a MemoryBarControls,
// the kind these tests run on instead of a window. It is needed to ask which field has the focus
// through Focused().
MemoryBarControls& Memory(CmDialogBar& bar) {
    return static_cast<MemoryBarControls&>(bar.Controls());
}

// Every bar routes the keys of its listed fields; a push button or the construction bar's
// "Circle" box passes Enter on; Escape never reaches a control; arrows outside the list pass.
TEST(DialogBarKeys, ListedFieldsPostTheirMessages) {
    ToolDialogBars& bars = TheToolBars();
    // One key press and the route expected for it: consumed tells whether the key stops at the
    // bar, message and wParam what the bar posts for it.
    struct Case {
        CmDialogBar* bar;
        int control;
        e_BarKey key;
        bool shift;
        bool consumed;
        e_BarMessage message;
        int wParam;
    };
    // For arrows wParam is the Windows virtual-key code: 37 left, 38 up, 39 right, 40 down, and
    // Shift does not change it (slope row). For Escape wParam is the Shift state, 1 or 0. On the
    // push button 1994 Escape is still consumed but posts nothing, while Enter and the arrows pass
    // through unconsumed.
    const std::vector<Case> cases = {
        {&bars.profile, 1789, e_BarKey::Enter, false, true, e_BarMessage::EnterKey, 0},
        {&bars.profile, 1793, e_BarKey::Enter, false, true, e_BarMessage::EnterKey, 0},
        {&bars.profile, 1994, e_BarKey::Enter, false, false, e_BarMessage::None, 0},
        {&bars.profile, 1791, e_BarKey::Escape, true, true, e_BarMessage::EscapeKey, 1},
        {&bars.profile, 1791, e_BarKey::Escape, false, true, e_BarMessage::EscapeKey, 0},
        {&bars.profile, 1994, e_BarKey::Escape, true, true, e_BarMessage::None, 0},
        {&bars.profile, 1785, e_BarKey::Left, false, true, e_BarMessage::ArrowKey, 37},
        {&bars.profile, 1785, e_BarKey::Down, false, true, e_BarMessage::ArrowKey, 40},
        {&bars.profile, 1994, e_BarKey::Up, false, false, e_BarMessage::None, 0},
        {&bars.piezometric, 1809, e_BarKey::Right, false, true, e_BarMessage::ArrowKey, 39},
        {&bars.reinforcement, 1800, e_BarKey::Enter, false, false, e_BarMessage::None, 0},
        {&bars.slope, 1973, e_BarKey::Up, true, true, e_BarMessage::ArrowKey, 38},
        {&bars.construction, 2187, e_BarKey::Enter, false, false, e_BarMessage::None, 0},
        {&bars.construction, 2186, e_BarKey::Enter, false, true, e_BarMessage::EnterKey, 0},
        {&bars.editingMain, 1450, e_BarKey::Escape, true, true, e_BarMessage::EscapeKey, 1},
        {&bars.editingMain, 1986, e_BarKey::Left, false, false, e_BarMessage::None, 0},
    };
    for (const Case& c : cases) {
        const s_BarKeyRoute route = c.bar->RouteKey(c.control, c.key, c.shift);
        EXPECT_EQ(route.consumed, c.consumed) << c.control;
        EXPECT_EQ(route.message, c.message) << c.control;
        EXPECT_EQ(route.wParam, c.wParam) << c.control;
    }
    EXPECT_FALSE(bars.slope.WheelEditsTool());
}

TEST(DialogBarKeys, FinishButtonOnlyWhereTheBarHasOne) {
    ToolDialogBars& bars = TheToolBars();
    EXPECT_FALSE(bars.profile.IsFinishButtonEnabled());
    // The state is asked twice, through the bar and through control 1994 itself, so the bar's
    // answer cannot drift from what the button shows.
    EXPECT_FALSE(bars.profile.Controls().IsEnabled(1994));
    bars.profile.EnableFinishButton(true);
    EXPECT_TRUE(bars.profile.IsFinishButtonEnabled());
    EXPECT_TRUE(bars.profile.Controls().IsEnabled(1994));
    // The slope bar accepts the call and still answers false afterwards, so a caller may switch
    // the finish button without first asking which bar it has.
    bars.slope.EnableFinishButton(true);
    EXPECT_FALSE(bars.slope.IsFinishButtonEnabled());
}

// A push button runs what its owner set; without it, it does nothing.
TEST(DialogBarKeys, ButtonsRunTheirHandlerOrDoNothing) {
    testsupport::FakeServices fakes;
    ToolDialogBars& bars = TheToolBars();
    // Neither button has a handler here, so both presses must return without effect. The empty
    // status history below shows that not even a status text is written.
    bars.reinforcement.OnControl(1800);
    bars.profile.OnControl(1994);
    int finished = 0;
    bars.profile.SetButtonHandler(1994, [&] { ++finished; });
    bars.profile.OnControl(1994);
    bars.profile.OnControl(1789);  // an edit is no button
    // Button 1994 was pressed twice, but the first press came before its handler was set. A count
    // of 1 shows that the early press was not kept for later and that the edit field did not run
    // the handler.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(fakes.statusLine.history.empty());
    // The handler holds a reference to the local counter, while the bar is reached through
    // TheToolBars() and not owned by this test. Taking the handler off keeps a later press from
    // writing to a variable that is gone.
    bars.profile.SetButtonHandler(1994, nullptr);
}

// The frame's start values, written into the controls.
TEST(LineEntryBars, StartValues) {
    ToolDialogBars& bars = TheToolBars();
    const std::vector<std::pair<int, std::string>> profile = {
        {1785, "1"}, {1787, "1"}, {1793, "Profile Line #1"}, {1789, "0"}, {1791, "0"}};
    for (const auto& [id, text] : profile) EXPECT_EQ(bars.profile.Controls().Text(id), text) << id;
    const std::vector<std::pair<int, std::string>> piezometric = {
        {1807, "1"}, {1809, "1"}, {1815, "Piezometric Line #1"}, {1811, "0"}, {1813, "0"}};
    for (const auto& [id, text] : piezometric)
        EXPECT_EQ(bars.piezometric.Controls().Text(id), text) << id;
    // Control ids repeat between bars: 1787 and 1793 occur in the profile bar as well as in this
    // one, with other contents. An id means something only together with its bar.
    EXPECT_EQ(bars.reinforcement.Controls().Text(1797), "1000");
    EXPECT_EQ(bars.reinforcement.Controls().Text(1799), "0");
    EXPECT_EQ(bars.reinforcement.Controls().Text(1787), "1");
    // The casts give the braced list one element type. Pointers to two different bar classes would
    // leave the loop's initializer list without a type to deduce.
    for (CmDialogBar* bar :
         {static_cast<CmDialogBar*>(&bars.profile), static_cast<CmDialogBar*>(&bars.construction)})
        EXPECT_EQ(bar->GetEntryOption(), 0);
}

// Hidden bars (entry option 0) refuse their getters and leave the outputs; the construction
// bar always answers.
TEST(LineEntryBars, GettersRefuseWhileTheBarIsHidden) {
    ToolDialogBars& bars = TheToolBars();
    // The value -7 and the text "kept" differ from the start values of the fields, so a getter
    // that wrote its outputs before refusing would show up in the checks below.
    double x = -7, y = -7, a = -7, b = -7;
    int n = -7, m = -7;
    std::string text = "kept";
    EXPECT_FALSE(bars.profile.GetPoint(x, y));
    EXPECT_FALSE(bars.profile.GetLineData(n, m, text));
    EXPECT_FALSE(bars.piezometric.GetPoint(x, y));
    EXPECT_FALSE(bars.piezometric.GetLineData(n, a, text));
    EXPECT_FALSE(bars.reinforcement.GetPointData(x, y, a, b));
    EXPECT_FALSE(bars.reinforcement.GetLineNumber(n));
    EXPECT_FALSE(bars.slope.GetPoint(x, y));
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -7);
    EXPECT_EQ(a, -7);
    EXPECT_EQ(n, -7);
    EXPECT_EQ(text, "kept");
    // Option 4 opens the point but not the line data, so the same bar refuses one getter and
    // answers the other. Refusal depends on the option each getter accepts, not just on the bar
    // being hidden.
    bars.piezometric.SetEntryOption(4);
    EXPECT_FALSE(bars.piezometric.GetLineData(n, a, text));
    EXPECT_TRUE(bars.piezometric.GetPoint(x, y));
    ASSERT_TRUE(bars.construction.GetPoint(x, y));
    EXPECT_EQ(x, 0);
}

// Regression: a field that holds no number showed the message, kept its old value and the
// getter answered true, so a tool went on with a stale point. Now the getter answers false,
// leaves its outputs and the field takes the focus.
TEST(LineEntryBars, AFieldWithoutANumberMakesTheGetterFail) {
    testsupport::FakeServices fakes;
    ToolDialogBars& bars = TheToolBars();
    // Option 1 lets the getter run, so the failure below comes from the text "abc" and not from
    // the refusal of a hidden bar.
    bars.profile.SetEntryOption(1);
    bars.profile.Controls().SetText(1789, "abc");
    double x = -7, y = -7;
    EXPECT_FALSE(bars.profile.GetPoint(x, y));
    EXPECT_EQ(x, -7);
    // The second coordinate's field still holds a valid number, yet y stays -7 too: the outputs
    // are written only when both fields could be read, so a caller never gets half a point.
    EXPECT_EQ(y, -7);
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "ERROR");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text,
              "Enter a number. The decimal separator is a point (1.5, not 1,5).");
    // The focus goes to the field that failed, 1789, and not to the first field of the bar.
    EXPECT_EQ(Memory(bars.profile).Focused(), 1789);

    bars.profile.Controls().SetText(1789, "2.5");
    // 1.5 would do as a coordinate, but this field takes whole numbers only. The value is refused
    // rather than cut to 1, and the message differs from the one for text that is no number.
    bars.profile.Controls().SetText(1785, "1.5");
    int n = -7, m = -7;
    std::string text;
    EXPECT_FALSE(bars.profile.GetLineData(n, m, text));
    EXPECT_EQ(fakes.messageBoxes.Texts().back(), "Enter an integer.");
    EXPECT_EQ(n, -7);

    double px = 0, py = 0;
    // "1e" begins like a number but its exponent has no digits. A reader content with the leading
    // part would take 1; the getter needs the whole text to be a number. The construction bar does
    // not refuse for being hidden, so the text alone causes the failure.
    bars.construction.Controls().SetText(1981, "1e");
    EXPECT_FALSE(bars.construction.GetPoint(px, py));
}

// Entry options enable the fields of the situation; 0 leaves them as they were.
TEST(LineEntryBars, EntryOptionsEnableTheirFields) {
    ToolDialogBars& bars = TheToolBars();
    struct Case {
        CmDialogBar* bar;
        int option;
        std::vector<int> enabled;
        std::vector<int> disabled;
    };
    // The rows run in order on the same bars and build on each other. The profile row with option
    // 0 expects exactly what the row with option 3 left enabled, so moving it changes its meaning.
    // Note that option 4 keeps the description field open in the piezometric bar (1815) but closes
    // it in the profile bar (1793).
    const std::vector<Case> cases = {
        {&bars.profile, 3, {1785, 1787, 1793}, {1789, 1791}},
        {&bars.profile, 0, {1785, 1787, 1793}, {1789, 1791}},
        {&bars.profile, 4, {1789, 1791}, {1785, 1787, 1793}},
        {&bars.profile, 2, {1785, 1787, 1793, 1789, 1791}, {}},
        {&bars.piezometric, 3, {1807, 1809, 1815}, {1811, 1813}},
        {&bars.piezometric, 4, {1811, 1813, 1815}, {1807, 1809}},
        {&bars.piezometric, 1, {1807, 1809, 1811, 1813, 1815}, {}},
        {&bars.reinforcement, 3, {1787}, {1793, 1795, 1797, 1799}},
        {&bars.reinforcement, 4, {1787, 1793, 1795, 1797, 1799}, {}},
        {&bars.construction, 4, {}, {1980, 1981, 2187, 2183, 2185, 2186}},
        {&bars.construction, 3, {1980, 1981}, {2187, 2183, 2185, 2186}},
        {&bars.construction, 1, {1980, 1981, 2187}, {2183, 2185, 2186}},
    };
    for (const Case& c : cases) {
        c.bar->SetEntryOption(c.option);
        // The option is stored even when it is 0 and no field changes; the getters depend on that
        // stored value.
        EXPECT_EQ(c.bar->GetEntryOption(), c.option);
        for (int id : c.enabled)
            EXPECT_TRUE(c.bar->Controls().IsEnabled(id)) << c.option << " " << id;
        for (int id : c.disabled)
            EXPECT_FALSE(c.bar->Controls().IsEnabled(id)) << c.option << " " << id;
    }
}

// A setter keeps what the user typed into another field; outside its options it refuses.
TEST(LineEntryBars, SettersKeepTypedValuesAndRespectTheirOptions) {
    ToolDialogBars& bars = TheToolBars();
    bars.profile.SetEntryOption(1);
    bars.profile.Controls().SetText(1793, "Soft clay");
    bars.profile.Controls().SetText(1787, "4");
    // The setter writes only the two point fields, 1789 and 1791. Rewriting the whole bar from
    // stored values would lose the description and the number that the user typed but no tool has
    // read yet.
    ASSERT_TRUE(bars.profile.SetPoint(12.5, -3));
    EXPECT_EQ(bars.profile.Controls().Text(1793), "Soft clay");
    EXPECT_EQ(bars.profile.Controls().Text(1787), "4");
    EXPECT_EQ(bars.profile.Controls().Text(1789), "12.5");
    EXPECT_EQ(bars.profile.Controls().Text(1791), "-3");

    CmDialogBarReinforcementTool& r = bars.reinforcement;
    r.SetEntryOption(3);
    r.Controls().SetText(1793, "9");
    EXPECT_FALSE(r.SetPoint(1, 2));
    EXPECT_EQ(r.Controls().Text(1793), "9");
    // With option 3 the force fields 1797 and 1799 are disabled for the user, but the setter still
    // writes them. Whether a setter works is decided by the entry option and not by the enabled
    // state of its fields.
    EXPECT_TRUE(r.SetForces(250, 40));
    EXPECT_EQ(r.Controls().Text(1797), "250");
    EXPECT_EQ(r.Controls().Text(1799), "40");
    EXPECT_EQ(r.Controls().Text(1793), "9");  // typed, kept
    EXPECT_TRUE(r.SetLineNumber(3));
    int n = 0;
    ASSERT_TRUE(r.GetLineNumber(n));
    EXPECT_EQ(n, 3);
}

// The construction bar's circle: the fields of each definition, a pick that sets them, and a
// selected construction circle loaded into the bar.
TEST(ConstructionBar, CircleFieldsFollowTheDefinition) {
    CmDialogBarConstructionTool& bar = TheToolBars().construction;
    bar.SetEntryOption(1);
    EXPECT_FALSE(bar.IsCircleChecked());
    EXPECT_FALSE(bar.Controls().IsShown(2183));
    // SetIndex only puts the check into the control; OnControl then tells the bar about it, as a
    // user's click would, and the bar brings up the circle fields. Definition 0 is in use at
    // first, so just one value field, labelled as the radius, appears.
    bar.Controls().SetIndex(2187, 1);
    bar.OnControl(2187);
    EXPECT_TRUE(bar.Controls().IsShown(2183));
    EXPECT_EQ(bar.Controls().Text(2188), "Radius:");
    EXPECT_FALSE(bar.Controls().IsShown(2185));

    struct Case {
        int definition;
        const char* first;
        bool second;
        double first_value;
        double second_value;
    };
    // Centre (0, 0), a pick at (3, 4).
    const std::vector<Case> cases = {{0, "Radius:", false, 5, 0},
                                     {1, "X-Fixed:", true, 3, 4},
                                     {2, "Y-Line:", false, 4, 0},
                                     {3, "X-Line:", false, 3, 0}};
    // The centre fields were never changed and still hold 0. A pick at (3, 4) therefore gives the
    // radius sqrt(9 + 16) = 5, the fixed point (3, 4), the horizontal line at 4 or the vertical
    // line at 3. Only the fixed point needs the second field.
    for (const Case& c : cases) {
        // Both fields are reset because the bar keeps them between cases. Without this, definition
        // 2 would still find the 4 that definition 1 wrote into the second field, where 0 is
        // expected.
        bar.Controls().SetText(2183, "0");
        bar.Controls().SetText(2185, "0");
        bar.Controls().SetIndex(2186, c.definition);
        bar.OnControl(2186);
        EXPECT_EQ(bar.GetCircleDefinition(), c.definition);
        EXPECT_EQ(bar.Controls().Text(2188), c.first);
        EXPECT_EQ(bar.Controls().IsShown(2185), c.second) << c.definition;
        ASSERT_TRUE(bar.UpdateCircleFromPoint(3, 4));
        double first = -1, second = -1;
        ASSERT_TRUE(bar.GetCircleValues(first, second));
        EXPECT_DOUBLE_EQ(first, c.first_value) << c.definition;
        EXPECT_DOUBLE_EQ(second, c.second_value) << c.definition;
    }

    Cpp_ConstructionCircle circle;
    circle.Define(2, 1, 1, 5, 4);  // through the fixed point (5, 4)
    // With option 2 the bar edits an existing circle, so the circle box ends up checked but
    // disabled: the user can change the circle's values but cannot turn it back into a point.
    bar.SetEntryOption(2);
    bar.SetFromConstructionCircle(circle);
    EXPECT_TRUE(bar.IsCircleChecked());
    EXPECT_FALSE(bar.Controls().IsEnabled(2187));
    EXPECT_EQ(bar.Controls().Text(1980), "2");
    EXPECT_EQ(bar.Controls().Text(1981), "1");
    EXPECT_EQ(bar.Controls().Text(2188), "X-Fixed:");
    EXPECT_EQ(bar.Controls().Text(2183), "5");
    EXPECT_EQ(bar.Controls().Text(2185), "4");
}

TEST(EditOptionsBar, FilterListAndSwitches) {
    CmDialogBarEditingMain& bar = TheToolBars().editingMain;
    const std::vector<std::string> items = bar.Controls().Items(1450);
    // Callers get the filter as an index into this list, so its length and order matter as much as
    // the texts. The blank at the end of item 20 is part of the text and is compared too.
    ASSERT_EQ(items.size(), 23u);
    EXPECT_EQ(items[0], "All");
    EXPECT_EQ(items[20], "Noncircular slip surface lines ");
    EXPECT_EQ(items[22], "Radius definition lines");
    EXPECT_EQ(bar.GetComboSelection(), 0);
    EXPECT_FALSE(bar.IsWheelEditingOn());
    EXPECT_FALSE(bar.IsConstructionPointSnapOn());
    bar.Controls().SetIndex(1986, 1);
    EXPECT_TRUE(bar.IsWheelEditingOn());
    // Hiding and showing the bar returns the filter to "All".
    bar.Controls().SetIndex(1450, 5);
    EXPECT_EQ(bar.GetComboSelection(), 5);
    // This call leaves the edit-options bar alone, so filter 5 survives. Only the hide and show
    // that follow put it back to 0.
    HideInactiveToolBars();
    EXPECT_EQ(bar.GetComboSelection(), 5);  // it stayed shown
    ShowToolBar(BarEditingMain, false, 0);
    ShowToolBar(BarEditingMain, true, 0);
    EXPECT_EQ(bar.GetComboSelection(), 0);
}

// One tool bar at a time: showing a bar hides the one before; hiding gives option 0 (the
// construction bar keeps its option); the edit-options bar is never hidden as the current one.
TEST(ToolBarShowing, OneToolBarAtATime) {
    testsupport::FakeToolBarWindows windows;
    platform::Services().SetToolBarWindows(&windows);
    // This is a reference, not a copy, so the comparison at the end sees every call recorded
    // during the test.
    const std::vector<std::pair<int, bool>>& shown = windows.calls;
    ToolDialogBars& bars = TheToolBars();
    EXPECT_TRUE(IsToolBarVisible(BarEditingMain));
    ASSERT_TRUE(ShowToolBar(BarProfile, true, 1));
    EXPECT_EQ(ShownToolBar(), BarProfile);
    EXPECT_EQ(ActiveProfileBar(TheToolBars()), &bars.profile);
    ASSERT_TRUE(ShowToolBar(BarConstruction, true, 3));
    EXPECT_FALSE(IsToolBarVisible(BarProfile));
    EXPECT_EQ(bars.profile.GetEntryOption(), 1);  // hidden by another bar: option kept
    // The profile bar is already hidden by the construction bar. The call still sets its option to
    // 0 but causes no second hide of the window, which is why the expected list holds that hide
    // only once.
    ShowToolBar(BarProfile, false, 0);
    EXPECT_EQ(bars.profile.GetEntryOption(), 0);
    EXPECT_EQ(ActiveProfileBar(TheToolBars()), nullptr);
    ShowToolBar(BarConstruction, false, 0);
    EXPECT_EQ(bars.construction.GetEntryOption(), 3);
    EXPECT_EQ(ShownToolBar(), BarNone);
    ShowToolBar(BarSlope, true, 1);
    HideCurrentToolBar();
    EXPECT_FALSE(IsToolBarVisible(BarSlope));
    EXPECT_TRUE(IsToolBarVisible(BarEditingMain));
    // The old bar is hidden before the new one is shown, as the profile and construction entries
    // show. The edit-options bar has no entry, since nothing here changes its visibility.
    const std::vector<std::pair<int, bool>> expected = {
        {BarProfile, true},       {BarProfile, false}, {BarConstruction, true},
        {BarConstruction, false}, {BarSlope, true},    {BarSlope, false}};
    EXPECT_EQ(shown, expected);
}

}  // namespace
