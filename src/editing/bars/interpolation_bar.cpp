/*
 * Shows and edits one interpolation point: its number, position, material and value. The kind of
 * value decides the label and whether the "Head" box applies, so kind_ and head_ steer Relabel and
 * SetEntryOption. Getters read all the fields before handing any out, while the point and value
 * setters read quietly, change their own fields and write everything back.
 */
#include "editing/bars/interpolation_bar.h"

// ---------------------------------------------------------------------------------------------
// Interpolation points

std::vector<s_BarControl> CmDialogBarInterpolationTool::Layout() const {
    return {BarLabel("No.:"),   BarEdit(IdNumber, 7),     BarLabel("X:"),
            BarEdit(IdX),       BarLabel("Y:"),           BarEdit(IdY),
            BarLabel("Mat'l:"), BarEdit(IdMaterial, 4),   BarLabel("?????:", IdValueLabel),
            BarEdit(IdValue),   BarCheck(IdHead, "Head"), BarButton(IdOptions, "Options")};
}

void CmDialogBarInterpolationTool::DoDataExchange(BarExchange& dx) {
    // The order decides which of several unreadable fields is refused first: the value comes
    // before X and Y.
    dx.Integer(IdNumber, number_);
    dx.Number(IdValue, value_);
    dx.Number(IdX, x_);
    dx.Number(IdY, y_);
    dx.Check(IdHead, head_);
    dx.Integer(IdMaterial, material_);
}

void CmDialogBarInterpolationTool::OnInitDialog() {
    const std::vector<int> keys{IdNumber, IdX, IdY, IdMaterial, IdValue};
    SetKeyControls(keys, keys, -1);
    kind_ = 0;
    CmDialogBar::OnInitDialog();
    Controls().Enable(IdNumber, false);
}

void CmDialogBarInterpolationTool::Relabel() {
    // The placeholder remains for kinds without a case here, such as 0 and 4.
    const char* text = "?????:";
    switch (kind_) {
    case 1: text = head_ ? "Total head:" : "Pore water pressure:"; break;
    case 2: text = "Pore pressure coefficient (ru):"; break;
    case 3: text = "Undrained shear strength (Su):"; break;
    case 5: text = "c/p ratio:"; break;
    default: break;
    }
    Controls().SetText(IdValueLabel, text);
}

void CmDialogBarInterpolationTool::OnControl(int id) {
    if (id == IdHead) {
        // head_ must be read from the box first, since Relabel chooses between "Total head:" and
        // "Pore water pressure:" by it. The callback runs last and finds the label already
        // changed.
        ReadQuietly();
        Relabel();
        if (onHeadChanged) onHeadChanged(head_ != 0);
        return;
    }
    CmDialogBar::OnControl(id);
}

void CmDialogBarInterpolationTool::SetEntryOption(int option) {
    entryOption_ = option;
    if (option == 0) {
        // Hiding the bar forgets the kind, so it has to be set again before the next use.
        kind_ = 0;
        Enable({IdNumber, IdX, IdY, IdValue}, false);
    } else if (option == 1 || option == 2) {
        Controls().Enable(IdNumber, false);
        Enable({IdX, IdY, IdValue}, true);
        // Uses the kind known at this moment, so SetInterpolationKind belongs before this call; it
        // does not show or hide the box itself.
        Controls().Show(IdHead, kind_ == 1);
        Controls().Enable(IdHead, kind_ == 1);
    }
}

bool CmDialogBarInterpolationTool::GetPointData(int& number, double& x, double& y, int& material,
                                                double& value) {
    if (!Read()) return false;
    number = number_;
    x = x_;
    y = y_;
    material = material_;
    value = value_;
    return true;
}

bool CmDialogBarInterpolationTool::GetValue(double& value) {
    if (!Read()) return false;
    value = value_;
    return true;
}

void CmDialogBarInterpolationTool::SetPointData(int number, double x, double y, int material,
                                                double value) {
    ReadQuietly();
    number_ = number;
    x_ = x;
    y_ = y;
    material_ = material;
    value_ = value;
    Write();
}

void CmDialogBarInterpolationTool::SetPoint(double x, double y) {
    ReadQuietly();
    x_ = x;
    y_ = y;
    Write();
}

void CmDialogBarInterpolationTool::SetValue(double value) {
    ReadQuietly();
    value_ = value;
    Write();
}

void CmDialogBarInterpolationTool::SetInterpolationKind(int kind, bool head) {
    kind_ = kind;
    // Head has a meaning for kind 1 only: (1, true) gives 1, while (2, true) gives 0.
    head_ = kind == 1 && head ? 1 : 0;
    Write();
    Relabel();
}
