/*
 * Moves the values of a single soil nail or geogrid between the bar's controls, its fields and the
 * callers. The value setters first read the controls into the fields, overwrite what they are
 * given and write everything back, so text typed elsewhere in the bar survives. The value getters
 * read the controls and hand nothing over when that read fails. Both kinds answer false outside
 * entry options 1 and 2, so the option has to be set before they are used. The type lists are
 * refilled from a data set's property sets, and the chosen index is kept while it is still in
 * range.
 */
#include "editing/bars/nail_geogrid_bars.h"

#include "core/preferences.h"
#include "editing/bars/tool_dialog_bars.h"
#include "loads/geogrid_data.h"
#include "loads/nail_data.h"
#include "model/data_set.h"
#include "model/data_sets.h"

namespace {

// The type chosen in a list of these names: the one chosen while it names one, else the first
// (none without names).
int ChosenType(int type, const std::vector<std::string>& names) {
    // With three names a type of 2 stays 2, while 3 or -1 falls back to 0; with no names the
    // result is -1.
    const int count = static_cast<int>(names.size());
    if (type >= 0 && type < count) return type;
    return count > 0 ? 0 : -1;
}

}  // namespace

std::vector<s_BarControl> CmDialogBarNailsTool::Layout() const {
    // Room for an elevation of hundreds with its six decimals; the facing, the spacing and
    // "Options" in a second row, so that the bar fits a screen 1024 pixels wide.
    return {BarLabel("Y:"),
            BarEdit(IdY, 11),
            BarLabel("Length:"),
            BarEdit(IdLength),
            BarLabel("Inclination (degs):"),
            BarEdit(IdInclination),
            BarCombo(IdType, {}),
            BarBreak(),
            BarRadio(IdLeft, "Left facing", IdLeft),
            BarRadio(IdRight, "Right facing", IdLeft),
            BarLabel("Horiz. spacing:"),
            BarEdit(IdSpacing),
            BarButton(IdOptions, "Options")};
}

void CmDialogBarNailsTool::DoDataExchange(BarExchange& dx) {
    // The nail's values as its block gives them: the head's elevation with the coordinates'
    // decimals, the length and the spacing with the lengths', the inclination with the angles'.
    const int lengths = Cpp_KlivenSettings::LengthDecimals();
    dx.Number(IdSpacing, spacing_, lengths);
    dx.Number(IdInclination, inclination_, Cpp_KlivenSettings::AngleDecimals());
    dx.Number(IdLength, length_, lengths);
    dx.Choice(IdType, type_);
    // The position in this list is the value of facing_: 0 is left and 1 is right, which
    // GetNailData() relies on.
    dx.Radio({IdLeft, IdRight}, facing_);
    dx.Number(IdY, y_, Cpp_KlivenSettings::CoordinateDecimals());
}

void CmDialogBarNailsTool::OnControl(int id) {
    // A type chosen for a selected nail is read at once.
    if (id == IdType && entryOption_ == 2) {
        ReadQuietly();
        return;
    }
    if (id == IdOptions) {
        // The hook is optional. Without one the button does nothing, and the base class is not
        // told of the click in either case.
        if (ToolBarHooks().editNailOptions) ToolBarHooks().editNailOptions();
        return;
    }
    CmDialogBar::OnControl(id);
}

void CmDialogBarGeogridsTool::OnControl(int id) {
    if (id == IdOptions) {
        if (ToolBarHooks().editGeogridOptions) ToolBarHooks().editGeogridOptions();
        return;
    }
    CmDialogBar::OnControl(id);
}

s_BarKeyRoute CmDialogBarNailsTool::RouteKey(int, e_BarKey key, bool) const {
    if (key == e_BarKey::Enter) return {true, e_BarMessage::EnterKey, 0};
    return {};
}

bool CmDialogBarNailsTool::GetNailData(double& y, double& length, double& inclination, int& type,
                                       bool& leftFacing, double& spacing) {
    // The option is tested first, so a bar in another option is not read at all. On false the
    // caller's variables keep what they held.
    if (!InRange(entryOption_, 1, 2) || !Read()) return false;
    y = y_;
    length = length_;
    inclination = inclination_;
    type = type_;
    leftFacing = facing_ == 0;
    spacing = spacing_;
    return true;
}

bool CmDialogBarNailsTool::SetFromNail(const Cpp_IndividualNail& nail) {
    // Stored before the option is tested, so LastNail() can name a nail whose values did not reach
    // the fields. Only the address is kept: the bar does not own the nail, which must outlive
    // every use of the pointer.
    lastNail_ = &nail;
    if (!InRange(entryOption_, 1, 2)) return false;
    ReadQuietly();
    y_ = nail.headY;
    length_ = nail.length;
    inclination_ = nail.inclination;
    type_ = nail.nailType;
    // Any other facing has no radio button, so the present choice stays.
    if (nail.facing == 0 || nail.facing == 1) facing_ = nail.facing;
    spacing_ = nail.horizontalSpacing;
    Write();
    return true;
}

bool CmDialogBarNailsTool::SetY(double y) {
    if (!InRange(entryOption_, 1, 2)) return false;
    // Without this read, Write() would put older field values over what was typed for the length,
    // the inclination or the spacing.
    ReadQuietly();
    y_ = y;
    Write();
    return true;
}

bool CmDialogBarNailsTool::SetLengthAndInclination(double length, double inclination) {
    if (!InRange(entryOption_, 1, 2)) return false;
    ReadQuietly();
    length_ = length;
    inclination_ = inclination;
    Write();
    return true;
}

void CmDialogBarNailsTool::ResetNailTypeCombo() { Controls().SetItems(IdType, {}); }

void CmDialogBarNailsTool::AddNailTypeString(const std::string& name) {
    std::vector<std::string> items = Controls().Items(IdType);
    items.push_back(name);
    // The items are replaced as a whole, so the chosen index is taken before and put back after.
    // The new name goes to the end, which leaves the earlier indices pointing to the same names.
    const int index = Controls().Index(IdType);
    Controls().SetItems(IdType, items);
    Controls().SetIndex(IdType, index);
}

void CmDialogBarNailsTool::SetNailTypes(const std::vector<std::string>& names) {
    // The order matters: type_ must hold the list's present choice before it is checked against
    // the new names, and the new items must be in place before Write() selects type_ among them.
    // The choice is kept by position, not by name: with index 1 chosen, a new list A, C, D gives
    // C.
    ReadQuietly();
    type_ = ChosenType(type_, names);
    Controls().SetItems(IdType, names);
    Write();
}

std::vector<s_BarControl> CmDialogBarGeogridsTool::Layout() const {
    return {BarLabel("Y:"),
            BarEdit(IdY),
            BarLabel("Length:"),
            BarEdit(IdLength),
            BarCombo(IdType, {}),
            BarRadio(IdLeft, "Left facing", IdLeft),
            BarRadio(IdRight, "Right facing", IdLeft),
            BarButton(IdOptions, "Options")};
}

void CmDialogBarGeogridsTool::OnInitDialog() {
    const std::vector<int> keys = {IdY, IdLength, IdType, IdLeft, IdRight};
    SetKeyControls(keys, keys, -1);
    CmDialogBar::OnInitDialog();
}

void CmDialogBarGeogridsTool::DoDataExchange(BarExchange& dx) {
    dx.Number(IdLength, length_);
    dx.Choice(IdType, type_);
    dx.Number(IdY, y_);
    dx.Radio({IdLeft, IdRight}, facing_);
}

bool CmDialogBarGeogridsTool::GetGeogridData(double& y, double& length, int& type,
                                             bool& leftFacing) {
    if (!InRange(entryOption_, 1, 2) || !Read()) return false;
    y = y_;
    length = length_;
    type = type_;
    leftFacing = facing_ == 0;
    return true;
}

bool CmDialogBarGeogridsTool::SetFromGeogrid(const Cpp_Geogrid& grid) {
    lastGrid_ = &grid;
    if (!InRange(entryOption_, 1, 2)) return false;
    ReadQuietly();
    y_ = grid.headY;
    length_ = grid.length;
    type_ = grid.geogridType;
    // A geogrid stores its facing as 1 or 2 while the radios count from 0, so 2 becomes 1, "Right
    // facing". A nail's facing already counts from 0 and needs no shift. Other values keep the
    // present choice.
    if (grid.facing == 1 || grid.facing == 2) facing_ = grid.facing - 1;
    Write();
    return true;
}

bool CmDialogBarGeogridsTool::SetLength(double length) {
    if (!InRange(entryOption_, 1, 2)) return false;
    // Keeps a typed elevation, type and facing, which the Write() below sends back to the
    // controls.
    ReadQuietly();
    length_ = length;
    Write();
    return true;
}

void CmDialogBarGeogridsTool::ResetGridTypeCombo() { Controls().SetItems(IdType, {}); }

void CmDialogBarGeogridsTool::AddGridTypeString(const std::string& name) {
    std::vector<std::string> items = Controls().Items(IdType);
    items.push_back(name);
    const int index = Controls().Index(IdType);
    Controls().SetItems(IdType, items);
    Controls().SetIndex(IdType, index);
}

void CmDialogBarGeogridsTool::SetGridTypes(const std::vector<std::string>& names) {
    ReadQuietly();
    type_ = ChosenType(type_, names);
    Controls().SetItems(IdType, names);
    Write();
}

void FillNailTypes(CmDialogBarNailsTool& bar, Cpp_Kliven4DataSet* dataSet) {
    std::vector<std::string> names;
    if (dataSet)
        for (const Cpp_NailProperties& set : dataSet->SoilNails()->Properties())
            names.push_back(set.name);
    // The names stand in the order of the property sets, so an index in the bar's list is also an
    // index into them. An empty list sets the type to -1.
    bar.SetNailTypes(names);
}

void FillGeogridTypes(CmDialogBarGeogridsTool& bar, Cpp_Kliven4DataSet* dataSet) {
    std::vector<std::string> names;
    if (dataSet)
        for (const Cpp_GeogridProperties& set : dataSet->Geogrids()->Properties())
            names.push_back(set.GetName());
    bar.SetGridTypes(names);
}
