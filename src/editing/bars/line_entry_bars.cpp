/*
 * Runs the entry bars for profile, piezometric and reinforcement lines, the slope, and
 * construction lines and circles, with each bar's fields mirrored in member variables. A stored
 * entry option decides which getters and setters answer, and in bars with their own SetEntryOption
 * also which fields are enabled. Getters copy members out only after a successful Read. Setters
 * call ReadQuietly, change their own members and call Write, so text typed in the other fields
 * survives. The construction bar has more state: its Circle box and definition choice decide which
 * fields are visible and what their labels say.
 */
#include "editing/bars/line_entry_bars.h"

#include "core/description_text.h"
#include "editing/base/construction_items.h"

#include <cmath>

// ---------------------------------------------------------------------------------------------
// Profile lines

std::vector<s_BarControl> CmDialogBarProfileTool::Layout() const {
    return {BarLabel("No.:"),
            BarEdit(IdNumber, 4),
            BarLabel("Mat'l:"),
            BarEdit(IdMaterial, 4),
            BarLabel("Description:"),
            BarTextEdit(IdDescription, 24, kLongestDescription),
            BarLabel("X:"),
            BarEdit(IdX),
            BarLabel("Y:"),
            BarEdit(IdY),
            BarButton(IdFinish, "Finish Line")};
}

// Read and ReadQuietly fill the members through this list and Write shows them through it, so a
// field left out here would be neither read nor refreshed.
void CmDialogBarProfileTool::DoDataExchange(BarExchange& dx) {
    dx.Text(IdDescription, description_);
    dx.Integer(IdMaterial, material_);
    dx.Integer(IdNumber, number_);
    dx.Number(IdX, x_);
    dx.Number(IdY, y_);
}

void CmDialogBarProfileTool::OnInitDialog() {
    // The description comes last although Layout shows it before X. This order is the one handed
    // to SetKeyControls, together with the Finish button.
    const std::vector<int> keys{IdNumber, IdMaterial, IdX, IdY, IdDescription};
    SetKeyControls(keys, keys, IdFinish);
    CmDialogBar::OnInitDialog();
}

void CmDialogBarProfileTool::OnControl(int id) { CmDialogBar::OnControl(id); }

void CmDialogBarProfileTool::SetEntryOption(int option) {
    // The option is stored even when the switch does not know it. The fields then keep their
    // enabled state, and the getters and setters return false until an option from 1 to 4 arrives.
    entryOption_ = option;
    switch (option) {
    case 1:
    case 2: Enable({IdNumber, IdMaterial, IdDescription, IdX, IdY}, true); break;
    case 3:
        Enable({IdNumber, IdMaterial, IdDescription}, true);
        Enable({IdX, IdY}, false);
        break;
    case 4:
        Enable({IdNumber, IdMaterial, IdDescription}, false);
        Enable({IdX, IdY}, true);
        break;
    default: break;
    }
}

// Read refreshes the other members too, not just the coordinates. If the option is out of range or
// Read fails, x and y stay as the caller had them.
bool CmDialogBarProfileTool::GetPoint(double& x, double& y) {
    if (!InRange(entryOption_, 1, 4) || !Read()) return false;
    x = x_;
    y = y_;
    return true;
}

// Answers in option 4 as well, where these three fields are disabled; the caller then gets what
// they still hold.
bool CmDialogBarProfileTool::GetLineData(int& number, int& material, std::string& description) {
    if (!InRange(entryOption_, 1, 4) || !Read()) return false;
    number = number_;
    material = material_;
    description = description_;
    return true;
}

bool CmDialogBarProfileTool::SetPoint(double x, double y) {
    if (!InRange(entryOption_, 1, 4)) return false;
    // Freshly typed text exists only in the controls until it is read, and Write puts every member
    // back. Without this read, setting X and Y would replace a newly typed description with the
    // old one.
    ReadQuietly();
    x_ = x;
    y_ = y;
    Write();
    return true;
}

bool CmDialogBarProfileTool::SetLineData(int number, int material, const std::string& description) {
    if (!InRange(entryOption_, 1, 4)) return false;
    // Has to come before the assignments; after them it would overwrite the new number, material
    // and description with the old field contents.
    ReadQuietly();
    number_ = number;
    material_ = material;
    description_ = description;
    Write();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Piezometric lines

std::vector<s_BarControl> CmDialogBarPiezometricTool::Layout() const {
    return {BarLabel("No.:"),
            BarEdit(IdNumber, 4),
            BarLabel("Unit wt. water:"),
            BarEdit(IdUnitWeight, 6),
            BarLabel("Description:"),
            BarTextEdit(IdDescription, 24, kLongestDescription),
            BarLabel("X:"),
            BarEdit(IdX),
            BarLabel("Y:"),
            BarEdit(IdY),
            BarButton(IdFinish, "Finish Line")};
}

void CmDialogBarPiezometricTool::DoDataExchange(BarExchange& dx) {
    dx.Text(IdDescription, description_);
    dx.Number(IdUnitWeight, unitWeight_);
    dx.Integer(IdNumber, number_);
    dx.Number(IdX, x_);
    dx.Number(IdY, y_);
}

void CmDialogBarPiezometricTool::OnInitDialog() {
    const std::vector<int> keys{IdNumber, IdUnitWeight, IdX, IdY, IdDescription};
    SetKeyControls(keys, keys, IdFinish);
    CmDialogBar::OnInitDialog();
}

void CmDialogBarPiezometricTool::OnControl(int id) { CmDialogBar::OnControl(id); }

void CmDialogBarPiezometricTool::SetEntryOption(int option) {
    entryOption_ = option;
    switch (option) {
    case 1:
    case 2: Enable({IdNumber, IdUnitWeight, IdX, IdY}, true); break;
    case 3:
        Enable({IdNumber, IdUnitWeight}, true);
        Enable({IdX, IdY}, false);
        break;
    case 4:
        Enable({IdNumber, IdUnitWeight}, false);
        Enable({IdX, IdY}, true);
        break;
    default: break;
    }
}

bool CmDialogBarPiezometricTool::GetLineData(int& number, double& unitWeight,
                                             std::string& description) {
    // The upper bound is 3 because SetEntryOption disables number and unit weight in option 4. The
    // call then returns false without reading, and the outputs keep their values.
    if (!InRange(entryOption_, 1, 3) || !Read()) return false;
    number = number_;
    unitWeight = unitWeight_;
    description = description_;
    return true;
}

bool CmDialogBarPiezometricTool::GetPoint(double& x, double& y) {
    // Option 3 passes although X and Y are disabled in it, so the caller gets whatever those two
    // fields hold.
    if (!InRange(entryOption_, 1, 4) || !Read()) return false;
    x = x_;
    y = y_;
    return true;
}

bool CmDialogBarPiezometricTool::SetLineData(int number, double unitWeight,
                                             const std::string& description) {
    // Same limit as in GetLineData. In option 2 the line's values are replaced and typed
    // coordinates are kept; in option 4 nothing changes and the result is false.
    if (!InRange(entryOption_, 1, 3)) return false;
    ReadQuietly();
    number_ = number;
    unitWeight_ = unitWeight;
    description_ = description;
    Write();
    return true;
}

bool CmDialogBarPiezometricTool::SetPoint(double x, double y) {
    if (!InRange(entryOption_, 1, 4)) return false;
    ReadQuietly();
    x_ = x;
    y_ = y;
    Write();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Reinforcement lines

std::vector<s_BarControl> CmDialogBarReinforcementTool::Layout() const {
    return {BarLabel("No.:"),
            BarEdit(IdNumber, 4),
            BarLabel("X:"),
            BarEdit(IdX),
            BarLabel("Y:"),
            BarEdit(IdY),
            BarLabel("Long. force:"),
            BarEdit(IdLongForce),
            BarLabel("Trans. force:"),
            BarEdit(IdTransForce),
            BarButton(IdOptions, "Options"),
            BarButton(IdFinish, "Finish Line")};
}

void CmDialogBarReinforcementTool::DoDataExchange(BarExchange& dx) {
    dx.Number(IdLongForce, longForce_);
    dx.Integer(IdNumber, number_);
    dx.Number(IdTransForce, transForce_);
    dx.Number(IdX, x_);
    dx.Number(IdY, y_);
}

void CmDialogBarReinforcementTool::OnInitDialog() {
    const std::vector<int> keys{IdNumber, IdX, IdY, IdLongForce, IdTransForce};
    SetKeyControls(keys, keys, IdFinish);
    // Replaces the start value of 0 each time the bar is initialised, so a longitudinal force
    // stored earlier does not survive this call. The transverse force is left alone.
    longForce_ = 1000.0;
    CmDialogBar::OnInitDialog();
}

void CmDialogBarReinforcementTool::OnControl(int id) { CmDialogBar::OnControl(id); }

void CmDialogBarReinforcementTool::SetEntryOption(int option) {
    entryOption_ = option;
    // Coordinates and forces are switched together. An option outside 1 to 4 leaves them as they
    // were.
    if (option == 1 || option == 2 || option == 4)
        Enable({IdX, IdY, IdLongForce, IdTransForce}, true);
    else if (option == 3)
        Enable({IdX, IdY, IdLongForce, IdTransForce}, false);
}

bool CmDialogBarReinforcementTool::GetLineNumber(int& number) {
    // Option 4 is refused here but accepted by SetLineNumber: while a point is being added the bar
    // can show a line number, but this call does not return it.
    if (!InRange(entryOption_, 1, 3) || !Read()) return false;
    number = number_;
    return true;
}

bool CmDialogBarReinforcementTool::GetPointData(double& x, double& y, double& longitudinal,
                                                double& transverse) {
    if (!InRange(entryOption_, 1, 4) || !Read()) return false;
    x = x_;
    y = y_;
    longitudinal = longForce_;
    transverse = transForce_;
    return true;
}

// Has no option test and no failure result, so it can be called at any moment. If the longitudinal
// field is emptied right after initialisation, the answer is still 1000. The read also refreshes
// the number and coordinate members.
void CmDialogBarReinforcementTool::PeekForces(double& longitudinal, double& transverse) {
    ReadQuietly();
    longitudinal = longForce_;
    transverse = transForce_;
}

bool CmDialogBarReinforcementTool::SetPoint(double x, double y) {
    // Option 3 is left out, so this call cannot change coordinates while their fields are
    // disabled. SetPointData accepts option 3 and can fill them anyway.
    if (entryOption_ != 1 && entryOption_ != 2 && entryOption_ != 4) return false;
    ReadQuietly();
    x_ = x;
    y_ = y;
    Write();
    return true;
}

bool CmDialogBarReinforcementTool::SetPointData(double x, double y, double longitudinal,
                                                double transverse) {
    if (!InRange(entryOption_, 1, 4)) return false;
    ReadQuietly();
    x_ = x;
    y_ = y;
    longForce_ = longitudinal;
    transForce_ = transverse;
    Write();
    return true;
}

bool CmDialogBarReinforcementTool::SetForces(double longitudinal, double transverse) {
    if (!InRange(entryOption_, 1, 4)) return false;
    // Keeps typed coordinates and the line number, which the Write below would otherwise set back
    // to their last read values.
    ReadQuietly();
    longForce_ = longitudinal;
    transForce_ = transverse;
    Write();
    return true;
}

bool CmDialogBarReinforcementTool::SetLineNumber(int number) {
    if (!InRange(entryOption_, 1, 4)) return false;
    ReadQuietly();
    number_ = number;
    Write();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Slope

std::vector<s_BarControl> CmDialogBarSlopeTool::Layout() const {
    return {BarLabel("X:"), BarEdit(IdX), BarLabel("Y:"), BarEdit(IdY)};
}

void CmDialogBarSlopeTool::DoDataExchange(BarExchange& dx) {
    dx.Number(IdX, x_);
    dx.Number(IdY, y_);
}

void CmDialogBarSlopeTool::OnInitDialog() {
    const std::vector<int> keys{IdX, IdY};
    // The -1 stands where the other line bars pass their Finish button; this layout has none.
    SetKeyControls(keys, keys, -1);
    CmDialogBar::OnInitDialog();
}

bool CmDialogBarSlopeTool::GetPoint(double& x, double& y) {
    // The class has no SetEntryOption of its own, so the option tested here is the one its base
    // class keeps.
    if (!InRange(entryOption_, 1, 4) || !Read()) return false;
    x = x_;
    y = y_;
    return true;
}

bool CmDialogBarSlopeTool::SetPoint(double x, double y) {
    if (!InRange(entryOption_, 1, 4)) return false;
    ReadQuietly();
    x_ = x;
    y_ = y;
    Write();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Construction lines and circles

std::vector<s_BarControl> CmDialogBarConstructionTool::Layout() const {
    return {
        BarLabel("X:"),
        BarEdit(IdX),
        BarLabel("Y:"),
        BarEdit(IdY),
        BarCheck(IdCircle, "Circle"),
        BarCombo(IdDefinition, {"Radius", "Fixed Point", "Horizontal Tangent", "Vertical Tangent"}),
        BarLabel("Radius:", IdFirstLabel),
        BarEdit(IdFirst),
        BarLabel("Y-Fixed:", IdSecondLabel),
        BarEdit(IdSecond)};
}

// The two labels are exchanged as text like the fields. Changing a caption therefore means setting
// its member and calling Write, and a read brings the shown caption back into the member.
void CmDialogBarConstructionTool::DoDataExchange(BarExchange& dx) {
    dx.Number(IdX, x_);
    dx.Number(IdY, y_);
    dx.Check(IdCircle, circle_);
    dx.Choice(IdDefinition, definition_);
    dx.Number(IdFirst, first_);
    dx.Text(IdFirstLabel, firstLabel_);
    dx.Text(IdSecondLabel, secondLabel_);
    dx.Number(IdSecond, second_);
}

void CmDialogBarConstructionTool::OnInitDialog() {
    const std::vector<int> keys{IdX, IdY, IdFirst, IdSecond, IdDefinition};
    SetKeyControls(keys, keys, -1);
    // The label members start empty and every Write sends them to the bar. Taking the captions
    // from the layout first keeps them from being blanked.
    firstLabel_ = Controls().Text(IdFirstLabel);
    secondLabel_ = Controls().Text(IdSecondLabel);
    CmDialogBar::OnInitDialog();
    ShowCircleFields(false);
}

void CmDialogBarConstructionTool::ShowCircleFields(bool show) {
    circle_ = show ? 1 : 0;
    // The tick must reach the control before anything reads the bar again. Relabel starts with
    // ReadQuietly and would otherwise bring the old tick back into circle_.
    Write();
    Enable({IdFirst, IdSecond, IdDefinition}, show);
    Show({IdFirst, IdSecond, IdDefinition, IdFirstLabel, IdSecondLabel}, show);
}

// Fits captions and visible fields to the chosen definition. Only a fixed point needs two numbers,
// so definition 2, for example, leaves one field captioned "Y-Line:". With Circle cleared, or a
// definition outside 0 to 3, captions and visibility stay as they are.
void CmDialogBarConstructionTool::Relabel() {
    ReadQuietly();
    if (!circle_) return;
    bool second = false;
    switch (definition_) {
    case 0: firstLabel_ = "Radius:"; break;
    case 1:
        firstLabel_ = "X-Fixed:";
        secondLabel_ = "Y-Fixed:";
        second = true;
        break;
    case 2: firstLabel_ = "Y-Line:"; break;
    case 3: firstLabel_ = "X-Line:"; break;
    default: return;
    }
    Show({IdFirstLabel, IdFirst}, true);
    Show({IdSecondLabel, IdSecond}, second);
    Write();
}

void CmDialogBarConstructionTool::OnControl(int id) {
    if (id == IdCircle) {
        // The order matters: ShowCircleFields shows both value fields, and Relabel then hides the
        // second one where the definition has no use for it. Swapped, the second field would
        // reappear for a plain radius.
        ShowCircleFields(Controls().Index(IdCircle) != 0);
        Relabel();
    } else if (id == IdDefinition) {
        Relabel();
    }
}

void CmDialogBarConstructionTool::SetEntryOption(int option) {
    entryOption_ = option;
    switch (option) {
    case 1:
        ShowCircleFields(false);
        Enable({IdX, IdY, IdCircle}, true);
        break;
    case 2:
        // Ticks the box from code, while the box itself is disabled below, so a selected circle
        // cannot be switched to point entry by hand.
        ShowCircleFields(true);
        Relabel();
        Enable({IdX, IdY}, true);
        Enable({IdCircle}, false);
        break;
    case 3:
    case 5:
        ShowCircleFields(false);
        Enable({IdX, IdY}, true);
        Enable({IdCircle}, false);
        break;
    case 4:
        ShowCircleFields(false);
        Enable({IdX, IdY, IdCircle}, false);
        break;
    default: break;
    }
}

bool CmDialogBarConstructionTool::GetPoint(double& x, double& y) {
    if (!Read()) return false;
    x = x_;
    y = y_;
    return true;
}

// The meaning of the pair depends on the definition: a radius, the X and Y of a fixed point, or
// the position of a tangent line. Except for the fixed point, second is only the number left in a
// hidden field.
bool CmDialogBarConstructionTool::GetCircleValues(double& first, double& second) {
    if (!Read()) return false;
    first = first_;
    second = second_;
    return true;
}

int CmDialogBarConstructionTool::GetCircleDefinition() {
    ReadQuietly();
    // The Circle box is not consulted, so a result from 0 to 3 does not by itself mean that circle
    // entry is on.
    return definition_ >= 0 && definition_ <= 3 ? definition_ : -1;
}

bool CmDialogBarConstructionTool::SetPoint(double x, double y) {
    ReadQuietly();
    x_ = x;
    y_ = y;
    Write();
    return true;
}

bool CmDialogBarConstructionTool::UpdateCircleFromPoint(double x, double y) {
    ReadQuietly();
    // With Circle cleared there is nothing to update, which counts as success.
    if (!circle_) return true;
    switch (definition_) {
    // The centre is the X and Y in the bar. With centre (10, 20) and a point at (13, 24) the
    // radius is hypot(3, 4) = 5.
    case 0: first_ = std::hypot(x - x_, y - y_); break;
    case 1:
        first_ = x;
        second_ = y;
        break;
    // A tangent line needs one coordinate: Y for a horizontal line, X for a vertical one. The
    // point's other coordinate is dropped.
    case 2: first_ = y; break;
    case 3: first_ = x; break;
    default: break;
    }
    Write();
    return true;
}

void CmDialogBarConstructionTool::SetFromConstructionCircle(const Cpp_ConstructionCircle& circle) {
    ShowCircleFields(true);
    definition_ = circle.GetDefinitionType();
    // The new definition must reach the combo box before Relabel, whose read would otherwise put
    // the previous choice back into definition_.
    Write();
    Relabel();
    // Centre and values are assigned after Relabel because its ReadQuietly would replace them with
    // the old field contents. The last Write shows them.
    x_ = circle.CentreX();
    y_ = circle.CentreY();
    double v1 = 0, v2 = 0;
    circle.GetDefinitionPoint(v1, v2);
    switch (definition_) {
    case 0: first_ = circle.GetRadius(); break;
    case 1:
        first_ = v1;
        second_ = v2;
        break;
    case 2:
    // Both tangent kinds take their single coordinate from v1; second_ keeps its former number, in
    // a field that Relabel has hidden.
    case 3: first_ = v1; break;
    default: break;
    }
    Write();
}
