/*
 * Runs two bars: one takes the points of a noncircular slip surface with their fixity and shift
 * angle, the other the depth or elevation of a crack or of the water in it. A choice in a list or
 * radio pair is read back at once and decides which other fields are shown, enabled or relabelled.
 * Both SetPoint() methods read the controls first, so that values they are not given keep what was
 * typed. In the first bar the mode has to be applied before the fixity, because showing the search
 * fields also enables the angle edit, which the fixity may then disable.
 */
#include "editing/bars/noncircular_crack_bars.h"

// ---------------------------------------------------------------------------------------------
// Noncircular slip surfaces

std::vector<s_BarControl> CmDialogBarNoncircularTool::Layout() const {
    // The order of the list items is the meaning of mode_ and fixity_, which the methods below
    // test by number. An item inserted in between would shift those meanings.
    return {BarLabel("Mode:", IdModeLabel),
            BarCombo(IdMode, {"Individual", "Search"}),
            BarLabel("X:"),
            BarEdit(IdX),
            BarLabel("Y:"),
            BarEdit(IdY),
            BarLabel("Fixity:", IdFixityLabel),
            BarCombo(IdFixity, {"Fixed", "Moveable - Angle Spec'd", "Moveable - Angle Comp'd"}),
            BarLabel("Angle:", IdAngleLabel),
            BarEdit(IdAngle),
            BarButton(IdOptions, "Options")};
}

void CmDialogBarNoncircularTool::DoDataExchange(BarExchange& dx) {
    dx.Number(IdAngle, angle_);
    dx.Choice(IdFixity, fixity_);
    dx.Choice(IdMode, mode_);
    dx.Number(IdX, x_);
    dx.Number(IdY, y_);
}

void CmDialogBarNoncircularTool::OnInitDialog() {
    const std::vector<int> keys{IdMode, IdX, IdY, IdFixity, IdAngle};
    SetKeyControls(keys, keys, -1);
    CmDialogBar::OnInitDialog();
    // With the declared start values, mode 0 and fixity 2, this hides the fixity and the angle and
    // leaves the angle edit disabled.
    ShowSearchFields(mode_);
    EnableAngle(fixity_);
}

void CmDialogBarNoncircularTool::ShowSearchFields(int mode) {
    // An index outside the list, such as -1, leaves the fields as they are.
    if (mode != 0 && mode != 1) return;
    const bool search = mode == 1;
    Show({IdAngleLabel, IdAngle, IdFixityLabel, IdFixity}, search);
    if (!search) Enable({IdAngle, IdFixity}, false);
    // This enables the angle edit whatever the fixity is, so each caller runs EnableAngle()
    // afterwards.
    if (search) Enable({IdAngleLabel, IdAngle, IdFixityLabel, IdFixity}, true);
}

void CmDialogBarNoncircularTool::EnableAngle(int fixity) {
    if (fixity == 0 || fixity == 2) Controls().Enable(IdAngle, false);
    if (fixity == 1) Controls().Enable(IdAngle, true);
}

void CmDialogBarNoncircularTool::OnControl(int id) {
    if (id == IdMode || id == IdFixity) {
        ReadQuietly();
        if (id == IdMode) ShowSearchFields(mode_);
        // Needed after a change of mode as well: going to "Search" with fixity 2 has just enabled
        // the angle edit, and this disables it again.
        EnableAngle(fixity_);
        return;
    }
    CmDialogBar::OnControl(id);
}

void CmDialogBarNoncircularTool::SetEntryOption(int option) {
    // Stored even for an option without a case below. Option 0, for example, leaves the controls
    // as the previous option set them, while GetPoint() and the setters then answer false.
    entryOption_ = option;
    const std::initializer_list<int> all = {
        IdX, IdY, IdAngleLabel, IdAngle, IdModeLabel, IdMode, IdFixityLabel, IdFixity, IdOptions};
    switch (option) {
    case 1:
        Enable(all, true);
        Show(all, true);
        break;
    case 2:
        Enable({IdX, IdY, IdAngleLabel, IdAngle, IdFixityLabel, IdFixity}, true);
        Show({IdX, IdY, IdAngleLabel, IdAngle, IdFixityLabel, IdFixity}, true);
        Enable({IdModeLabel, IdMode, IdOptions}, false);
        Show({IdModeLabel, IdMode, IdOptions}, false);
        break;
    case 3:
        Enable(all, false);
        Show(all, false);
        break;
    case 4:
        // Differs from option 2 in leaving the mode list and its label as they are; only "Options"
        // is taken away.
        Enable({IdX, IdY, IdFixityLabel, IdFixity, IdAngleLabel, IdAngle}, true);
        Show({IdX, IdY, IdFixityLabel, IdFixity, IdAngleLabel, IdAngle}, true);
        Enable({IdOptions}, false);
        Show({IdOptions}, false);
        break;
    default: break;
    }
}

bool CmDialogBarNoncircularTool::GetPoint(double& x, double& y) {
    // Option 3 is left out because its case disables and hides the point fields.
    if (entryOption_ != 1 && entryOption_ != 2 && entryOption_ != 4) return false;
    if (!Read()) return false;
    x = x_;
    y = y_;
    return true;
}

bool CmDialogBarNoncircularTool::GetPointData(double& x, double& y, bool& moveable,
                                              bool& directionComputed, double& angle) {
    if (!GetPoint(x, y)) return false;
    // The fixity index unfolds into two flags: 0 gives false and false, 1 true and false, 2 true
    // and true. SetPointData() packs them the same way. The angle is handed over for every fixity,
    // so the caller has to look at the flags before using it.
    moveable = fixity_ != 0;
    directionComputed = fixity_ == 2;
    angle = angle_;
    return true;
}

int CmDialogBarNoncircularTool::GetMode() {
    ReadQuietly();
    // List index 0 or 1 becomes mode number 1 or 3, the numbers SetPointData() takes, so the
    // result can be passed back unchanged. This answers in every entry option.
    return mode_ == 1 ? 3 : 1;
}

bool CmDialogBarNoncircularTool::SetPoint(double x, double y) {
    if (entryOption_ != 1 && entryOption_ != 2 && entryOption_ != 4) return false;
    ReadQuietly();
    x_ = x;
    y_ = y;
    Write();
    return true;
}

bool CmDialogBarNoncircularTool::SetPointData(int mode, double x, double y, bool moveable,
                                              bool directionComputed, double angle) {
    if (!InRange(entryOption_, 1, 4)) return false;
    if (mode == 1) mode_ = 0;
    if (mode == 3) mode_ = 1;
    // directionComputed counts only for a moveable point; a fixed one gets index 0 either way.
    fixity_ = !moveable ? 0 : (directionComputed ? 2 : 1);
    x_ = x;
    y_ = y;
    angle_ = angle;
    Write();
    ShowSearchFields(mode_);
    EnableAngle(fixity_);
    return true;
}

bool CmDialogBarNoncircularTool::SetPointFixity(bool moveable, bool directionComputed,
                                                double angle) {
    if (!InRange(entryOption_, 1, 4)) return false;
    // The mode, X and Y are not given here, so they are read first and survive the Write().
    ReadQuietly();
    fixity_ = !moveable ? 0 : (directionComputed ? 2 : 1);
    angle_ = angle;
    Write();
    ShowSearchFields(mode_);
    EnableAngle(fixity_);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Crack and crack water

std::vector<s_BarControl> CmDialogBarCrackTool::Layout() const {
    return {BarRadio(IdConstant, "Constant", IdConstant),
            BarRadio(IdVariable, "Variable", IdConstant),
            BarCombo(IdDepthOrElevation, {"Depth Specified", "Bottom Elevation Specified"}),
            BarLabel("Depth:", IdValueLabel),
            BarEdit(IdValue),
            BarLabel("X:", IdXLabel),
            BarEdit(IdX),
            BarLabel("Unit wt.:", IdUnitWeightLabel),
            BarEdit(IdUnitWeight),
            BarButton(IdOptions, "Options")};
}

void CmDialogBarCrackTool::DoDataExchange(BarExchange& dx) {
    dx.Radio({IdConstant, IdVariable}, variable_);
    dx.Choice(IdDepthOrElevation, depthOrElevation_);
    dx.Number(IdValue, value_);
    // The list was exchanged above, so on a read this test sees the new choice. A depth must not
    // be negative, while an elevation may be.
    if (depthOrElevation_ == 0)
        dx.InRange(IdValue, value_, e_ValueRange::NotNegative,
                   crackMode_ ? "Crack depth" : "Water depth");
    dx.Number(IdX, x_);
    dx.Number(IdUnitWeight, unitWeight_);
    dx.Text(IdValueLabel, valueLabel_);
}

void CmDialogBarCrackTool::OnInitDialog() {
    const std::vector<int> keys{IdX,        IdValue,   IdUnitWeight, IdDepthOrElevation,
                                IdConstant, IdVariable};
    SetKeyControls(keys, keys, -1);
    CmDialogBar::OnInitDialog();
    // The unit weight is shown for crack water only, but GetCrackData() returns the field's value
    // in crack mode too.
    Show({IdUnitWeightLabel, IdUnitWeight}, !crackMode_);
}

void CmDialogBarCrackTool::SetValueLabel() {
    // Changes the field only; the label on the bar follows with the caller's next Write(). An
    // index other than 0 or 1 keeps the last text.
    if (depthOrElevation_ == 1) valueLabel_ = "Elevation:";
    if (depthOrElevation_ == 0) valueLabel_ = "Depth:";
}

void CmDialogBarCrackTool::OnControl(int id) {
    if (id == IdConstant || id == IdVariable) {
        ReadQuietly();
        // X is open only for "Variable"; SetCrackData() applies the same rule when it fills the
        // bar.
        Enable({IdXLabel, IdX}, variable_ == 1);
    } else if (id == IdDepthOrElevation) {
        ReadQuietly();
        SetValueLabel();
        Write();
    } else {
        CmDialogBar::OnControl(id);
    }
}

void CmDialogBarCrackTool::SetEntryOption(int option) {
    entryOption_ = option;
    switch (option) {
    case 1: Enable({IdDepthOrElevation, IdConstant, IdVariable, IdX, IdValue}, true); break;
    case 2: {
        Enable({IdX, IdValue}, true);
        // With "Variable" chosen, the radios and the depth or elevation list are locked and only X
        // and the value stay open. With "Constant" they can still be changed.
        const bool constant = Controls().Index(IdVariable) == 0;
        Enable({IdDepthOrElevation, IdConstant, IdVariable}, constant);
        break;
    }
    case 3: Enable({IdDepthOrElevation, IdConstant, IdVariable, IdX, IdValue}, false); break;
    default: break;
    }
}

bool CmDialogBarCrackTool::GetCrackData(int& kind, double& x, double& value, double& unitWeight) {
    if (!Read()) return false;
    // Joins the two choices into one number: 1 for constant or 3 for variable, plus 1 for an
    // elevation. Variable by elevation gives 3 + 1 = 4.
    kind = (variable_ == 1 ? 3 : 1) + (depthOrElevation_ == 1 ? 1 : 0);
    x = x_;
    value = value_;
    unitWeight = unitWeight_;
    return true;
}

bool CmDialogBarCrackTool::GetPoint(double& x, double& value) {
    if (!Read()) return false;
    x = x_;
    value = value_;
    return true;
}

bool CmDialogBarCrackTool::SetPoint(double x, double value) {
    ReadQuietly();
    x_ = x;
    // The value is taken only for a variable entry by elevation. With "Variable" by depth,
    // SetPoint(12, 85) sets X to 12 and leaves the typed depth. SetXAndValue() overwrites it in
    // every case.
    if (variable_ == 1 && depthOrElevation_ == 1) value_ = value;
    Write();
    return true;
}

bool CmDialogBarCrackTool::SetXAndValue(double x, double value) {
    ReadQuietly();
    x_ = x;
    value_ = value;
    Write();
    return true;
}

void CmDialogBarCrackTool::SetCrackData(bool crackMode, bool depthSpecified, bool constant,
                                        double value, double unitWeight) {
    depthOrElevation_ = depthSpecified ? 0 : 1;
    value_ = value;
    variable_ = constant ? 0 : 1;
    // Only the flag changes here; the wording of the list and the visibility of the unit weight
    // follow in SetCrackOrWaterMode().
    crackMode_ = crackMode;
    Enable({IdXLabel, IdX}, !constant);
    // In crack mode the argument is ignored and the field keeps its value.
    if (!crackMode) unitWeight_ = unitWeight;
    SetValueLabel();
    Write();
}

void CmDialogBarCrackTool::SetCrackOrWaterMode(bool crackMode) {
    ReadQuietly();
    std::vector<std::string> items = Controls().Items(IdDepthOrElevation);
    // Only the second item's wording depends on the mode. Its replacement goes back to index 1, so
    // the chosen index keeps its meaning and Write() can select it again.
    if (items.size() > 1) items.erase(items.begin() + 1);
    crackMode_ = crackMode;
    Show({IdUnitWeightLabel, IdUnitWeight}, !crackMode);
    items.push_back(crackMode ? "Bottom Elevation Specified" : "Surface Elevation Specified");
    Controls().SetItems(IdDepthOrElevation, items);
    SetValueLabel();
    Write();
}
