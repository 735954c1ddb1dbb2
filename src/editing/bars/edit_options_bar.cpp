/*
 * Keeps three choices, a pick filter and two switches, in the controls and copies them into fields
 * on demand. The two switch queries read the controls each time they are asked, so no change
 * notification is needed to keep the answers current.
 */
#include "editing/bars/edit_options_bar.h"

std::vector<s_BarControl> CmDialogBarEditingMain::Layout() const {
    // An entry's position is the number GetComboSelection returns: "Profile line points" is 3.
    // Inserting or moving an entry changes the meaning of the numbers after it.
    return {BarLabel("Select:", 1451),
            BarCombo(IdSelect, {"All",
                                "Construction line points",
                                "Construction line segments",
                                "Profile line points",
                                "Profile line segments",
                                "Piezometric line points",
                                "Piezometric line segments",
                                "Pressure points for interpolation",
                                "R-sub-u points for interpolation",
                                "Undrained strength points for interpolation",
                                "Slope points",
                                "Slope line segments",
                                "Distributed load points",
                                "Distributed load segments",
                                "Line loads",
                                "Reinforcement line points",
                                "Reinforcement line segments",
                                "Longitudinal reinforcement forces",
                                "Transverse reinforcement forces",
                                "Noncircular slip surface points",
                                "Noncircular slip surface lines ",
                                "Radius definition points",
                                "Radius definition lines"}),
            BarCheck(IdWheel, "Wheel Editing:"), BarCheck(IdSnap, "Const. Pt. Snap:")};
}

void CmDialogBarEditingMain::DoDataExchange(BarExchange& dx) {
    dx.Choice(IdSelect, filter_);
    dx.Check(IdWheel, wheel_);
    dx.Check(IdSnap, snap_);
}

void CmDialogBarEditingMain::OnInitDialog() {
    // The lists must be set before the base call, which looks at the finish button; -1 means this
    // bar has none.
    SetKeyControls({IdSelect}, {IdSelect}, -1);
    CmDialogBar::OnInitDialog();
}

// Only the control is reset; filter_ follows at the next read.
void CmDialogBarEditingMain::OnShowWindow(bool) { Controls().SetIndex(IdSelect, 0); }

bool CmDialogBarEditingMain::IsWheelEditingOn() {
    // Refreshes all three fields, not just the one asked for.
    ReadQuietly();
    return wheel_ != 0;
}

bool CmDialogBarEditingMain::IsConstructionPointSnapOn() {
    ReadQuietly();
    return snap_ != 0;
}
