/*
 * Runs the entry bars for distributed loads and line loads, moving values between members and
 * fields through DoDataExchange. In the first bar a tick chooses between a typed point with its
 * stresses and a piezometric line number, and enables one group or the other. In the second, two
 * radio buttons choose how a force is given, and the same two fields are relabelled and converted
 * on a switch. Getters and setters first test the entry option, apart from the call that sets the
 * piezometric line.
 */
#include "editing/bars/load_bars.h"

#include "core/preferences.h"
#include "loads/line_load.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// Distributed loads

std::vector<s_BarControl> CmDialogBarDistributedLoad::Layout() const {
    // Room for a coordinate of hundreds with its six decimals.
    return {BarLabel("X:"),
            BarEdit(IdX, 11),
            BarLabel("Y:"),
            BarEdit(IdY, 11),
            BarLabel("Normal stress:"),
            BarEdit(IdNormal),
            BarLabel("Shear stress:"),
            BarEdit(IdShear),
            BarCheck(IdUseLine, "Use piez. line:"),
            BarEdit(IdLineNumber, 4),
            BarButton(IdOptions, "Options")};
}

void CmDialogBarDistributedLoad::DoDataExchange(BarExchange& dx) {
    // The point's values as the distributed-load table shows them.
    const int coordinates = Cpp_KlivenSettings::CoordinateDecimals();
    // The decimals are looked up at every exchange, so a changed setting applies from the next
    // Write on.
    const int stresses = Cpp_KlivenSettings::StressDecimals();
    dx.Number(IdNormal, normal_, stresses);
    dx.Number(IdShear, shear_, stresses);
    dx.Number(IdX, x_, coordinates);
    dx.Number(IdY, y_, coordinates);
    dx.Check(IdUseLine, useLine_);
    dx.Integer(IdLineNumber, lineNumber_);
}

void CmDialogBarDistributedLoad::OnInitDialog() {
    CmDialogBar::OnInitDialog();
    // Brings the enabled fields into line with the stored tick. If it is cleared, the line number
    // also becomes 1.
    EnableForPiezometricLine(useLine_ != 0, lineNumber_);
}

// Neither the control nor the last argument is looked at, so Enter and Escape give the same
// message from every field. Other keys get an empty route.
s_BarKeyRoute CmDialogBarDistributedLoad::RouteKey(int, e_BarKey key, bool) const {
    if (key == e_BarKey::Enter) return {true, e_BarMessage::EnterKey, 0};
    if (key == e_BarKey::Escape) return {true, e_BarMessage::EscapeKey, 0};
    return {};
}

void CmDialogBarDistributedLoad::OnControl(int id) {
    if (id == IdUseLine) {
        // The new tick and the typed line number must be in the members before they are passed on,
        // because the call below ends with a Write.
        ReadQuietly();
        EnableForPiezometricLine(useLine_ != 0, lineNumber_);
        return;
    }
    CmDialogBar::OnControl(id);
}

void CmDialogBarDistributedLoad::SetEntryOption(int option) {
    entryOption_ = option;
    // Only coordinates and stresses are switched here; the tick and the line number field keep
    // their state.
    if (option == 1 || option == 2 || option == 4)
        Enable({IdX, IdY, IdNormal, IdShear}, true);
    else if (option == 3)
        Enable({IdX, IdY, IdNormal, IdShear}, false);
}

bool CmDialogBarDistributedLoad::GetLoadData(double& x, double& y, double& normal, double& shear) {
    if (!InRange(entryOption_, 1, 4) || !Read()) return false;
    x = x_;
    y = y_;
    normal = normal_;
    shear = shear_;
    return true;
}

bool CmDialogBarDistributedLoad::GetStress(double& value, bool normal) {
    if (!InRange(entryOption_, 1, 4) || !Read()) return false;
    value = normal ? normal_ : shear_;
    return true;
}

// The tick is not consulted. With the box cleared a number still comes back, so it does not tell
// whether a piezometric line is in use.
bool CmDialogBarDistributedLoad::GetPiezometricLineNumber(int& number) {
    if (!InRange(entryOption_, 1, 4) || !Read()) return false;
    number = lineNumber_;
    return true;
}

bool CmDialogBarDistributedLoad::SetPoint(double x, double y) {
    if (!InRange(entryOption_, 1, 4)) return false;
    ReadQuietly();
    x_ = x;
    y_ = y;
    Write();
    return true;
}

bool CmDialogBarDistributedLoad::SetLoadData(double x, double y, double normal, double shear) {
    if (!InRange(entryOption_, 1, 4)) return false;
    ReadQuietly();
    x_ = x;
    y_ = y;
    normal_ = normal;
    shear_ = shear;
    Write();
    return true;
}

bool CmDialogBarDistributedLoad::SetStress(double value, bool normal) {
    if (!InRange(entryOption_, 1, 4)) return false;
    (normal ? normal_ : shear_) = value;
    Write();
    return true;
}

void CmDialogBarDistributedLoad::SetPiezometricLineOption(bool use, int number) {
    ReadQuietly();
    // Point and stresses are cleared whichever way the option goes; of the typed values just read,
    // none of these four is kept.
    normal_ = shear_ = x_ = y_ = 0;
    EnableForPiezometricLine(use, number);
    // Must follow the call above, which leaves 1 in the member when use is false. The field then
    // shows 0; with use true and number 3 it shows 3.
    lineNumber_ = use ? number : 0;
    Write();
    if (!use) FocusXEdit();
}

// Exactly one group is open to typing: the line number, or the coordinates and stresses. The
// closing Write also shows the typed values held in the members, so callers read the bar first if
// they want to keep them.
void CmDialogBarDistributedLoad::EnableForPiezometricLine(bool use, int number) {
    Controls().Enable(IdLineNumber, use);
    Enable({IdX, IdY, IdNormal, IdShear}, !use);
    useLine_ = use ? 1 : 0;
    lineNumber_ = use ? number : 1;
    Write();
}

// ---------------------------------------------------------------------------------------------
// Line loads

std::vector<s_BarControl> CmDialogBarLineLoadTool::Layout() const {
    // Room for a coordinate of hundreds with its six decimals.
    return {BarLabel("X:"),
            BarEdit(IdX, 11),
            BarLabel("Y:"),
            BarEdit(IdY, 11),
            BarRadio(IdComponents, "Components", IdComponents),
            BarRadio(IdResultant, "Resultant", IdComponents),
            BarLabel("Horiz. force:", IdFirstLabel),
            BarEdit(IdFirst),
            BarLabel("Vert. force:", IdSecondLabel),
            BarEdit(IdSecond),
            BarButton(IdOptions, "Options")};
}

void CmDialogBarLineLoadTool::DoDataExchange(BarExchange& dx) {
    // The load's values as the line-load table shows them: the coordinates with their decimals,
    // the forces and the inclination with the greater of the forces' and the angles' decimals.
    const int coordinates = Cpp_KlivenSettings::CoordinateDecimals();
    // The same two fields hold two forces in one form and a magnitude with an angle in the other,
    // so one count serves both. With 1 decimal for forces and 2 for angles, both fields show 2.
    const int forces =
        std::max(Cpp_KlivenSettings::ForceDecimals(), Cpp_KlivenSettings::AngleDecimals());
    dx.Radio({IdComponents, IdResultant}, form_);
    dx.Number(IdFirst, first_, forces);
    dx.Number(IdSecond, second_, forces);
    dx.Number(IdX, x_, coordinates);
    dx.Number(IdY, y_, coordinates);
    dx.Text(IdSecondLabel, secondLabel_);
    dx.Text(IdFirstLabel, firstLabel_);
}

// Changes only the members, so a Write must follow before the captions are seen. If form_ is
// neither 0 nor 1 they stay as they are.
void CmDialogBarLineLoadTool::Relabel() {
    if (form_ == 0) {
        firstLabel_ = "Horiz. force:";
        secondLabel_ = "Vert. force:";
    } else if (form_ == 1) {
        firstLabel_ = "Magnitude:";
        secondLabel_ = "Inclination:";
    }
}

void CmDialogBarLineLoadTool::OnInitDialog() {
    const std::vector<int> keys{IdX, IdY, IdFirst, IdSecond, IdComponents, IdResultant};
    SetKeyControls(keys, keys, -1);
    // The default counts the forms from 1 while form_ counts from 0. Any other default keeps the
    // form already stored.
    if (ToolBarDefault() == 1)
        form_ = 0;
    else if (ToolBarDefault() == 2)
        form_ = 1;
    if (firstLabel_.empty()) firstLabel_ = Controls().Text(IdFirstLabel);
    if (secondLabel_.empty()) secondLabel_ = Controls().Text(IdSecondLabel);
    Relabel();
    CmDialogBar::OnInitDialog();
}

void CmDialogBarLineLoadTool::OnControl(int id) {
    if (id != IdComponents && id != IdResultant) {
        CmDialogBar::OnControl(id);
        return;
    }
    // Saved before the read, which sets form_ to the button just clicked.
    const int before = form_;
    ReadQuietly();  // the values are still those of the form that was shown
    const double shownFirst = first_, shownSecond = second_;
    Relabel();
    // Clicking the form already shown converts nothing, so its numbers are not altered by repeated
    // clicks.
    if (form_ != before && (before == 0 || before == 1)) {
        s_LineLoadType record;
        record.option = before == 0 ? Cpp_LineLoad::ByComponents : Cpp_LineLoad::ByResultant;
        if (before == 0) {
            record.horizontal = shownFirst;
            record.vertical = shownSecond;
        } else {
            record.resultant = shownFirst;
            record.inclination = shownSecond;
        }
        // The record goes in with the old form's pair, and the new form's pair is taken from it
        // afterwards. Going from form 0 to 1, horizontal and vertical go in, and resultant and
        // inclination come out.
        Cpp_LineLoad::FromTableRecord(record);
        first_ = form_ == 0 ? record.horizontal : record.resultant;
        second_ = form_ == 0 ? record.vertical : record.inclination;
    }
    Write();
}

void CmDialogBarLineLoadTool::SetEntryOption(int option) {
    entryOption_ = option;
    if (option == 1 || option == 2) Enable({IdX, IdY, IdFirst, IdSecond}, true);
}

bool CmDialogBarLineLoadTool::GetLineLoadData(double& x, double& y, double& first, double& second,
                                              int& form) {
    if (entryOption_ != 1 && entryOption_ != 2) return false;
    if (!Read()) return false;
    // Without a chosen form the two numbers have no meaning, so the call fails with form 0 and
    // leaves the other outputs untouched.
    if (form_ != 0 && form_ != 1) {
        form = 0;
        return false;
    }
    x = x_;
    y = y_;
    first = first_;
    second = second_;
    // Callers count forms from 1: components give 1, resultant gives 2.
    form = form_ + 1;
    return true;
}

bool CmDialogBarLineLoadTool::SetPoint(double x, double y) {
    if (entryOption_ != 1 && entryOption_ != 2) return false;
    ReadQuietly();
    x_ = x;
    y_ = y;
    Write();
    return true;
}

// The values are taken to be in the form shown and are not converted: in form 1 first is the
// magnitude and second the inclination.
bool CmDialogBarLineLoadTool::SetForces(double first, double second) {
    if (entryOption_ != 1 && entryOption_ != 2) return false;
    ReadQuietly();
    first_ = first;
    second_ = second;
    Write();
    return true;
}

bool CmDialogBarLineLoadTool::SetFromLineLoad(const Cpp_LineLoad& load) {
    if (entryOption_ != 1 && entryOption_ != 2) return false;
    ReadQuietly();
    x_ = load.X();
    y_ = load.Y();
    // The form is set together with its pair, so the numbers match the captions. Any option other
    // than ByResultant is shown as components.
    if (load.option == Cpp_LineLoad::ByResultant) {
        form_ = 1;
        first_ = load.resultant;
        second_ = load.inclination;
    } else {
        form_ = 0;
        first_ = load.horizontal;
        second_ = load.vertical;
    }
    Write();
    Relabel();
    Write();
    return true;
}
