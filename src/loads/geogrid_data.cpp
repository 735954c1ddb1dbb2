/*
 * Keeps geogrid property sets, layouts of evenly spaced layers and single grids, and makes
 * reinforcement lines from them. Layouts and grids name a property set by its zero-based index, so
 * the sets are read first. Generation uses either layouts or single grids: it asks for options,
 * samples the vertical stress along each grid, turns it into pullout resistance and lets
 * GeogridForcePoints form the force curve. The lines are transferred once all have succeeded.
 * Writers and readers share one order of values, so they must be changed together.
 */
#include "loads/geogrid_data.h"

#include <algorithm>
#include <cmath>

#include "core/echo_lines.h"
#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/geometry.h"
#include "core/preferences.h"
#include "core/world_rect.h"
#include "graphics/line.h"
#include "loads/data_lines.h"
#include "loads/geogrid_force_curve.h"
#include "loads/load_messages.h"
#include "loads/nail_geogrid_dialogs.h"
#include "loads/reinforcement_line.h"
#include "loads/reinforcement_transfer.h"
#include "loads/unit_values.h"

using loads::ReadUnitValue;
using loads::ReadValues;

namespace {

const char* const kGeogridReadError = "Error in reading data for geogrids";

std::vector<s_GeogridType>& StandardTypes() {
    static std::vector<s_GeogridType> table;
    return table;
}

void Error(const std::string& text) { ShowErrorMessage("ERROR", text); }

}  // namespace

// ---------------------------------------------------------------- property sets

s_UnitValueType Cpp_GeogridProperties::AllowableStrength() const {
    // The result carries its own unit index; callers convert it. An option that is neither of the
    // two gives 0 with unit index 0, which GenerateGeogridReinforcement takes as no strength.
    switch (strengthOption) {
    case SpecifiedDirectly: return allowableStrength;
    case FromUltimateAndFactors: {
        // Either one overall factor or the product of five partial ones. The values that
        // EditProperties hands to its window, 5.0, 3.0, 1.3, 2.0 and 1.0, multiply to 39, so an
        // ultimate strength of 3900 would allow 100.
        const double fs = oneFactorOfSafety ? factorOfSafetyStrength
                                            : fsCreep * fsInstallationDamage * fsBiological *
                                                  fsChemical * fsJoints;
        return {ultimateStrength.value / fs, ultimateStrength.unitIndex};
    }
    default: return {0.0, 0};
    }
}

double Cpp_GeogridProperties::InteractionFactor() const {
    switch (interactionOption) {
    case InteractionSpecified: return fStar;
    // rho is in degrees. With rho = 30, alphaBeta = 0.1 and fq = 5 the factor is 0.577 + 0.5 =
    // 1.077.
    case InteractionFromEquation: return std::tan(DegreesToRadians(rho)) + alphaBeta * fq;
    default: return 0.0;
    }
}

// The 2 counts the upper and lower faces of the grid. With an interaction factor of 0.5, alpha =
// 1, a stress of 1000 and a safety factor of 2 the result is 500, in the units of the stress.
double Cpp_GeogridProperties::PulloutResistancePerLength(double verticalStress) const {
    return 2.0 * InteractionFactor() * alpha * verticalStress / factorOfSafetyPullout;
}

double Cpp_GeogridProperties::DevelopedForceAtFace(int forcePerLengthUnit) const {
    return developedForceAtFace.ForcePerLengthIn(forcePerLengthUnit);
}

// Line by line the counterpart of ReadInput, which takes values by position. Adding or moving a
// value here changes what each later position means there.
void Cpp_GeogridProperties::WriteKLIVEN4InputDataFile(std::FILE* file) const {
    std::fprintf(file, "%-s\n", name.c_str());
    std::fprintf(file, "  %1d  %1d\n", strengthOption, standardGridIndex);
    // Each value in its printf field, exact in the document.
    const auto e = [](double v) { return ExactNumber("%15.8e", v); };
    const auto f = [](double v) { return ExactNumber("%10.5f", v); };
    // A value and its unit index always go out as a pair, which is why ReadUnitValue reads at
    // positions 0, 2 and 4.
    const auto unit = [&](const s_UnitValueType& u) {
        return "  " + e(u.value) + FormatText("  %5d", u.unitIndex);
    };
    std::string out =
        unit(allowableStrength) + unit(ultimateStrength) + unit(longTermDesignStrength) + "\n";
    // The order is the single factor, installation damage, creep, chemical, biological, joints. It
    // differs from the order in which AllowableStrength multiplies them, and ReadInput depends on
    // it.
    out += FormatText("  %5d  ", oneFactorOfSafety ? 1 : 0) + f(factorOfSafetyStrength) + "  " +
           f(fsInstallationDamage) + "  " + f(fsCreep) + " " + f(fsChemical) + " " +
           f(fsBiological) + " " + f(fsJoints) + "\n";
    out += FormatText("  %1d\n", interactionOption);
    out += "  " + e(fStar) + "  " + e(fq) + "  " + e(alphaBeta) + "  " + e(rho) + "\n";
    out += "  " + e(alpha) + "  " + f(factorOfSafetyPullout) + "\n";
    out += unit(developedForceAtFace) + "\n";
    out += "  " + f(overallFactorOfSafety) + "\n";
    std::fputs(out.c_str(), file);
}

// Fills the set as it goes, so after a failure it holds a mixture of new and old values.
// Cpp_GeogridData::ReadInput reads into a local set and drops it in that case.
bool Cpp_GeogridProperties::ReadInput(std::FILE* input) {
    if (!loads::ReadTextLine(input, name)) return false;
    loads::s_DataLine line;
    if (!ReadValues(input, line, 2)) return false;
    strengthOption = line.Int(0);
    standardGridIndex = line.Int(1);
    // Three pairs of value and unit on one line; the conditions run from left to right, so the
    // first bad pair stops the reading.
    if (!ReadValues(input, line, 6) ||
        !ReadUnitValue(line, 0, loads::QuantityForcePerLength, allowableStrength) ||
        !ReadUnitValue(line, 2, loads::QuantityForcePerLength, ultimateStrength) ||
        !ReadUnitValue(line, 4, loads::QuantityForcePerLength, longTermDesignStrength))
        return false;
    if (!ReadValues(input, line, 7)) return false;
    // Any value other than 0 counts as yes.
    oneFactorOfSafety = line.values[0] != 0.0;
    factorOfSafetyStrength = line.values[1];
    fsInstallationDamage = line.values[2];
    fsCreep = line.values[3];
    fsChemical = line.values[4];
    fsBiological = line.values[5];
    fsJoints = line.values[6];
    if (!ReadValues(input, line, 1)) return false;
    interactionOption = line.Int(0);
    if (!ReadValues(input, line, 4, true)) return false;
    fStar = line.values[0];
    fq = line.values[1];
    alphaBeta = line.values[2];
    rho = line.values[3];
    if (!ReadValues(input, line, 2)) return false;
    alpha = line.values[0];
    factorOfSafetyPullout = line.values[1];
    if (!ReadValues(input, line, 2) ||
        !ReadUnitValue(line, 0, loads::QuantityForcePerLength, developedForceAtFace))
        return false;
    if (!ReadValues(input, line, 1)) return false;
    overallFactorOfSafety = line.values[0];
    return true;
}

// ---------------------------------------------------------------- layouts

void Cpp_GeogridLayout::WriteKLIVEN4InputDataFile(std::FILE* file) const {
    std::fprintf(file, "  %1d\n", geogridType);
    // Each value "  %15.8e", exact in the document, its unit index "  %5d".
    const auto unit = [](const s_UnitValueType& u) {
        // Value and unit index side by side, the layout that ReadLayoutLength expects at i and i +
        // 1.
        return "  " + ExactNumber("%15.8e", u.value) + FormatText("  %5d", u.unitIndex);
    };
    const std::string out = unit(lowestElevation) + unit(verticalSpacing) + "\n" +
                            unit(lowestLength) + unit(highestLength) + "\n";
    std::fputs(out.c_str(), file);
    std::fprintf(file, "  %1d\n", numberOfLayers);
}

namespace {

// Value i of a layout's line and its length unit, number i + 1, read by the layouts' one rule: a
// number that names no length unit is left out with a warning, and the value takes the problem's
// length unit once the file is read (UseProblemLengthUnit).
void ReadLayoutLength(std::FILE* input, const loads::s_DataLine& line, int i, const char* what,
                      int layout, s_UnitValueType& value) {
    value.SetValueUnit(
        line.values[static_cast<size_t>(i)],
        loads::ReadLayoutLengthUnit(input, line, i + 1,
                                    FormatText("%s of geogrid layout %d", what, layout), what));
}

}  // namespace

// number counts from 1 and is used in the messages. The property set index is taken as read;
// Cpp_GeogridData::ReadInput checks its range.
bool Cpp_GeogridLayout::ReadInput(std::FILE* input, int number) {
    loads::s_DataLine line;
    if (!ReadValues(input, line, 1)) return false;
    geogridType = line.Int(0);
    if (!ReadValues(input, line, 4, true)) return false;
    // Positions 0 and 2 are the values; the unit of each follows directly after it.
    ReadLayoutLength(input, line, 0, "the elevation of the lowest layer", number, lowestElevation);
    ReadLayoutLength(input, line, 2, "the vertical spacing", number, verticalSpacing);
    if (!ReadValues(input, line, 4, true)) return false;
    ReadLayoutLength(input, line, 0, "the length of the lowest grid", number, lowestLength);
    ReadLayoutLength(input, line, 2, "the length of the highest grid", number, highestLength);
    if (!ReadValues(input, line, 1)) return false;
    numberOfLayers = line.Int(0);
    return true;
}

// A negative unit index marks a length whose unit was left out in reading. It has to be filled in
// before the generation converts the lengths; units that were given stay as they are.
void Cpp_GeogridLayout::UseProblemLengthUnit(int lengthUnit) {
    for (s_UnitValueType* value :
         {&lowestElevation, &verticalSpacing, &lowestLength, &highestLength})
        if (value->unitIndex < 0) value->unitIndex = lengthUnit;
}

// ---------------------------------------------------------------- individual geogrids

void Cpp_Geogrid::GetDefinition(double& y, double& l, int& type, int& face) const {
    y = headY;
    l = length;
    type = geogridType;
    face = facing;
}

// Leaves headX and endX untouched, so a grid defined this way still needs SetGeometry before its
// position can be used.
void Cpp_Geogrid::SetDefinition(double y, double l, int type, int face) {
    headY = y;
    length = l;
    geogridType = type;
    facing = face;
}

// One y serves both ends because a grid is horizontal. The length is not derived from the two x
// values, so the caller has to keep them in agreement.
void Cpp_Geogrid::SetGeometry(double x, double y, double xEnd) {
    headX = x;
    headY = y;
    endX = xEnd;
}

// position counts from 1 and appears in the echo and the messages. On failure the grid may be
// partly filled, and the caller removes it.
bool Cpp_Geogrid::ReadInput(std::FILE* input, std::FILE* echoFile, int position) {
    const std::string header =
        FormatText("--------------- Geogrid No. %ld  ---------------", static_cast<long>(position));
    // The heading is echoed before anything is read, so the listing shows at which grid the
    // reading stopped.
    echo::Write(echoFile, loads::FramedHeader(header));
    loads::s_DataLine line;
    if (!loads::ReadDataLine(input, line)) {
        ShowErrorMessage("Input Error", FormatText("Not able to read 1st line of input for geogrid "
                                                   "no. %1d.",
                                                   position));
        return false;
    }
    // At least three values are required and further ones are ignored.
    if (line.Count() < 3) {
        ShowErrorMessage("Input Error", FormatText("Not enough values on 1st line of input for "
                                                   "geogrid no. %1d.",
                                                   position));
        return false;
    }
    geogridType = line.Int(0);
    facing = line.Int(1);
    length = line.values[2];
    // The echo calls any facing other than 1 a slope to the right; that the number is 1 or 2 is
    // checked in the generation.
    echo::Write(echoFile,
                FormatText("Geogrid type: %d\n%s\nGeogrid length: %.*f\n", geogridType,
                           facing == 1 ? "Slope faces to the left." : "Slope faces to the right.",
                           Cpp_KlivenSettings::LengthDecimals(), length));
    if (!loads::ReadDataLine(input, line)) {
        ShowErrorMessage("Input Error", FormatText("Not able to read 2nd line of input for geogrid "
                                                   "no. %1d.",
                                                   position));
        return false;
    }
    if (line.Count() < 3) {
        ShowErrorMessage("Input Error", FormatText("Not enough values on 2nd line of input for "
                                                   "geogrid no. %1d.",
                                                   position));
        return false;
    }
    headX = line.values[0];
    headY = line.values[1];
    endX = line.values[2];
    const int cd = Cpp_KlivenSettings::CoordinateDecimals();
    // headY is printed for both ends, as the grid is horizontal and the file holds no second y.
    echo::Write(echoFile, FormatText("Geogrid head coordinates - X: %.*f     Y: %.*f\n"
                                     "Embedded end of geogrid - X: %.*f     Y: %.*f\n",
                                     cd, headX, cd, headY, cd, endX, cd, headY));
    return true;
}

void Cpp_Geogrid::WriteKLIVEN4InputDataFile(std::FILE* file) const {
    const int n = ReinforcementCoordinateDecimals();
    // The length is given with the user's number of decimals, and ExactNumberText receives the
    // value beside the text so that precision is not tied to that setting.
    std::fputs(("          " + SeparatedField(FormatText("%10d", geogridType)) +
                SeparatedField(FormatText("%10d", facing)) +
                SeparatedField(ExactNumberText(
                    FormatText("%20.*f", Cpp_KlivenSettings::LengthDecimals(), length), length)) +
                "\n")
                   .c_str(),
               file);
    // Head x, the common y and the end x, in the order in which ReadInput takes them from the
    // second line.
    std::fputs(("          " +
                SeparatedField(ExactNumberText(FormatText("%20.*e", n, headX), headX)) +
                SeparatedField(ExactNumberText(FormatText("%20.*e", n, headY), headY)) +
                SeparatedField(ExactNumberText(FormatText("%20.*e", n, endX), endX)) + "\n")
                   .c_str(),
               file);
}

// Each grid is allocated separately, so the returned pointer stays valid when the list grows. The
// list owns the grid.
Cpp_Geogrid* Cpp_IndividualGeogridList::AddEmptyGeogrid() {
    grids_.push_back(std::make_unique<Cpp_Geogrid>());
    return grids_.back().get();
}

Cpp_Geogrid* Cpp_IndividualGeogridList::AddGeogrid(double y, double length, int type, int facing) {
    Cpp_Geogrid* g = AddEmptyGeogrid();
    g->SetDefinition(y, length, type, facing);
    return g;
}

Cpp_Geogrid* Cpp_IndividualGeogridList::AddCopy(const Cpp_Geogrid& grid) {
    grids_.push_back(std::make_unique<Cpp_Geogrid>(grid));
    return grids_.back().get();
}

// Looks for this very object and not for an equal one. After true the caller's pointer no longer
// refers to a grid; a pointer that is not in the list gives false and changes nothing.
bool Cpp_IndividualGeogridList::DeleteGeogrid(const Cpp_Geogrid* grid) {
    const auto it = std::find_if(grids_.begin(), grids_.end(),
                                 [grid](const auto& g) { return g.get() == grid; });
    if (it == grids_.end()) return false;
    grids_.erase(it);
    return true;
}

// Takes back the grid that AddEmptyGeogrid has just added when reading it fails; an empty list is
// left alone.
void Cpp_IndividualGeogridList::RemoveLast() {
    if (!grids_.empty()) grids_.pop_back();
}

bool Cpp_IndividualGeogridList::GetBounds(double& xmin, double& xmax, double& ymin,
                                          double& ymax) const {
    Cpp_Extents extents;
    for (const auto& g : grids_) {
        // Both ends are added because the embedded end can lie on either side of the head.
        extents.Add(g->headX, g->headY);
        extents.Add(g->endX, g->headY);
    }
    return extents.Get(xmin, xmax, ymin, ymax);
}

// ---------------------------------------------------------------- the data

Cpp_GeogridData::Cpp_GeogridData() {
    // Starting values only: EditGenerationOptions sets both units from the unit system each time
    // before the window opens.
    options.lengthUnit = GetUnitSystem() == UnitSystemSI ? LengthMeters : LengthFeet;
    options.forceUnit = ForcePounds;
}

Cpp_GeogridProperties Cpp_GeogridData::GetProperties(int i) const {
    // An index out of range gives a default set and no error, so callers that need a real set must
    // check the index themselves, as the generation does.
    if (i < 0 || i >= NumberOfPropertySets()) return {};
    return properties_[static_cast<size_t>(i)];
}

int Cpp_GeogridData::GetNumberOfGeogridTypes() { return static_cast<int>(StandardTypes().size()); }

s_GeogridType Cpp_GeogridData::GetStandardGeogridType(int i) {
    if (i < 0 || i >= GetNumberOfGeogridTypes()) return {};
    return StandardTypes()[static_cast<size_t>(i)];
}

bool Cpp_GeogridData::ReadIndividualGeogrids(std::FILE* input, std::FILE* echoFile) {
    // Grids already in the list are kept but deselected; those that are read are appended after
    // them.
    for (const auto& g : grids_.Geogrids()) g->selected = false;
    loads::s_DataLine line;
    if (!ReadValues(input, line, 1)) {
        Error(kGeogridReadError);
        return false;
    }
    const int count = line.Int(0);
    // A count of 0 or less reads nothing and is a success.
    for (int i = 1; i <= count; ++i) {
        Cpp_Geogrid* grid = grids_.AddEmptyGeogrid();
        if (!grid->ReadInput(input, echoFile, i)) {
            // Only the grid that failed is taken out; those read before it remain in the list.
            grids_.RemoveLast();
            ShowErrorMessage("Input Error", kGeogridReadError);
            return false;
        }
        // The type is an index into the property sets, from 0 to their number less 1, so the sets
        // must be in place before the grids are read.
        if (grid->geogridType < 0 || grid->geogridType >= NumberOfPropertySets()) {
            ShowErrorMessage("Input Error",
                             FormatText("Geogrid type %1d of geogrid no. %1d is not one of the "
                                        "geogrid property sets.",
                                        grid->geogridType, i));
            grids_.RemoveLast();
            ShowErrorMessage("Input Error", kGeogridReadError);
            return false;
        }
    }
    return true;
}

bool Cpp_GeogridData::ReadInput(std::FILE* input, std::FILE* echoFile) {
    // The old sets and layouts go first, so a failure further down leaves the ones read up to that
    // point and not the earlier data.
    properties_.clear();
    layouts_.clear();
    loads::s_DataLine line;
    if (!ReadValues(input, line, 3)) {
        Error(kGeogridReadError);
        return false;
    }
    // Negative counts are taken as 0 so that the loops below are skipped.
    const int sets = std::max(0, line.Int(0));
    const int layouts = std::max(0, line.Int(1));
    layoutFacing = line.Int(2);
    for (int i = 0; i < sets; ++i) {
        Cpp_GeogridProperties set;
        if (!set.ReadInput(input)) {
            // Two messages appear on a failure: this one names the part that failed, the next one
            // the data as a whole.
            Error("Error in reading data for grid properties");
            Error(kGeogridReadError);
            return false;
        }
        properties_.push_back(std::move(set));
    }
    for (int i = 0; i < layouts; ++i) {
        Cpp_GeogridLayout layout;
        // The sets are complete at this point, so the layout's index can be checked against their
        // number straight away.
        if (!layout.ReadInput(input, i + 1) || layout.geogridType < 0 ||
            layout.geogridType >= NumberOfPropertySets()) {
            Error("Error in reading data for geogrid layout");
            Error(kGeogridReadError);
            return false;
        }
        layouts_.push_back(layout);
    }
    return ReadIndividualGeogrids(input, echoFile);
}

bool Cpp_GeogridData::WriteKLIVEN4InputDataFile(std::FILE* file) const {
    // Layouts and grids mean nothing without a property set, so without sets no geogrid section is
    // written at all, not even its heading.
    if (properties_.empty()) return true;
    std::fprintf(file, "GEOgrid data data follow -\n");
    // The number of sets, the number of layouts and the facing, the three values that ReadInput
    // takes first.
    std::fprintf(file, "     %10d     %10d     %1d\n", NumberOfPropertySets(),
                 static_cast<int>(layouts_.size()), layoutFacing);
    for (const Cpp_GeogridProperties& set : properties_) set.WriteKLIVEN4InputDataFile(file);
    for (const Cpp_GeogridLayout& layout : layouts_) layout.WriteKLIVEN4InputDataFile(file);
    std::fprintf(file, "     %1d = Number of individual geogrids.\n", grids_.Count());
    for (const auto& g : grids_.Geogrids()) g->WriteKLIVEN4InputDataFile(file);
    return true;
}

bool Cpp_GeogridData::EditGenerationOptions() {
    // The window works on a copy, so cancelling leaves the stored options alone. Units chosen in
    // an earlier run are replaced by those of the unit system, while the other options carry over.
    s_GeogridGenerationOptions edited = options;
    UnitSystemGenerationUnits(edited.lengthUnit, edited.forceUnit);
    if (!ReinforcementGenerationDialogs().EditGeogridGenerationOptions(edited)) return false;
    options = edited;
    return true;
}

namespace {
const char* const kNoGridProperties = "There are no grid properties defined.  You must first enter "
                                      "grid properties before entering the grid layouts.";
}  // namespace

bool Cpp_GeogridData::EditProperties() {
    s_GeogridPropertiesDialogData data;
    // The sets are edited as a copy and moved back on OK; cancelling loses nothing.
    data.types = properties_;
    // Initial values handed to the window beside the existing sets. This function stores only
    // data.types, so they have no effect unless the window uses them there.
    Cpp_GeogridProperties& p = data.primed;
    p.fsBiological = 1.3;
    p.fsChemical = 2.0;
    p.fsCreep = 5.0;
    p.fsInstallationDamage = 3.0;
    p.fsJoints = 1.0;
    p.fStar = 0.5;
    p.interactionOption = Cpp_GeogridProperties::InteractionSpecified;
    p.fq = 0.0;
    p.alphaBeta = 0.0;
    p.rho = 0.0;
    p.alpha = 1.0;
    if (!NailGeogridDialogs().EditGeogridProperties(data)) return false;
    properties_ = std::move(data.types);
    return true;
}

bool Cpp_GeogridData::EditLayouts() {
    // Layouts refer to the sets by index and the window lists their names, so at least one set has
    // to exist.
    if (properties_.empty()) {
        ShowErrorMessage("Error", kNoGridProperties);
        return false;
    }
    s_GeogridLayoutsDialogData data;
    for (const Cpp_GeogridProperties& set : properties_) data.typeNames.push_back(set.name);
    data.layouts = layouts_;
    // The window counts from 0: facing 1 becomes 0, facing 2 becomes 1 and anything else becomes
    // -1, no choice. On return -1 leaves the stored facing as it was.
    data.direction = layoutFacing == 1 ? 0 : layoutFacing == 2 ? 1 : -1;
    if (!NailGeogridDialogs().EditGeogridLayouts(data)) return false;
    std::vector<Cpp_GeogridLayout> stored;
    for (size_t i = 0; i < data.layouts.size(); ++i) {
        const Cpp_GeogridLayout& edited = data.layouts[i];
        if (edited.geogridType >= 0) {
            stored.push_back(edited);
        } else {
            // A layout without a type keeps only that.
            Cpp_GeogridLayout kept = i < layouts_.size() ? layouts_[i] : Cpp_GeogridLayout{};
            kept.geogridType = edited.geogridType;
            stored.push_back(kept);
        }
    }
    // Replaced in one step after the loop, because the loop still reads the old layouts.
    layouts_ = std::move(stored);
    if (data.direction == 0) layoutFacing = 1;
    if (data.direction == 1) layoutFacing = 2;
    return true;
}

bool Cpp_GeogridData::EditIndividualGeogrids(const Cpp_Line& slope) {
    if (properties_.empty()) {
        ShowErrorMessage("Error", kNoGridProperties);
        return false;
    }
    s_IndividualGeogridsDialogData data;
    for (const Cpp_GeogridProperties& set : properties_) data.typeNames.push_back(set.name);
    for (const auto& g : grids_.Geogrids()) data.grids.push_back(*g);
    // The window gets the grids from the lowest to the highest, those at equal height in their
    // previous order. After OK the list takes the order that the window returns.
    std::stable_sort(data.grids.begin(), data.grids.end(),
                     [](const Cpp_Geogrid& a, const Cpp_Geogrid& b) { return a.headY < b.headY; });
    // The window borrows the slope for the length of the call; the data does not own it.
    data.slope = &slope;
    if (!NailGeogridDialogs().EditIndividualGeogrids(data)) return false;
    // The whole list is rebuilt from copies, so pointers to grids obtained earlier must not be
    // used after a successful edit.
    grids_.DeleteAllGeogrids();
    for (const Cpp_Geogrid& g : data.grids) grids_.AddCopy(g);
    return true;
}

// index is written only after the choice has been found to lie within xs, so the caller can use it
// directly. Cancelling and a choice out of range both return false.
bool Cpp_GeogridData::ChooseFaceIntersection(const std::vector<double>& xs, int& index) {
    int chosen = -1;
    if (!ReinforcementGenerationDialogs().ChooseXValue(xs, chosen)) return false;
    if (chosen < 0 || chosen >= static_cast<int>(xs.size())) return false;
    index = chosen;
    return true;
}

bool Cpp_GeogridData::GenerateReinforcementLines(Cpp_ReinforcementLineList& list,
                                                 const OverburdenStressFunction& overburden,
                                                 const Cpp_Line& slope, double lengthTolerance,
                                                 WindowHandle parent) {
    (void)lengthTolerance;  // the overburden function carries the data set's tolerance
    if (properties_.empty()) {
        Error("No geogrid properties - cannot generate reinforcement lines.  Enter geogrid "
              "properties first");
        return false;
    }
    const bool haveLayouts = !layouts_.empty();
    const bool haveGrids = grids_.Count() > 0;
    // Exactly one of the two sources must be present; with both, the same soil would be reinforced
    // twice.
    if (haveLayouts && haveGrids) {
        Error("Both geogrid layouts and individual geogrids exist - cannot generate reinforcement "
              "for both.");
        return false;
    }
    if (!haveLayouts && !haveGrids) {
        Error("No geogrid layouts or individual geogrids to generate reinforcement for.");
        return false;
    }
    if (!EditGenerationOptions()) return false;
    // The strengths are forces per length, so the two chosen units must combine into a known one.
    // A negative index means that they do not.
    const int unit = ForcePerLengthUnitIndex(options.lengthUnit, options.forceUnit);
    if (unit < 0) {
        s_UnitType length, force;
        length.SetUnit(options.lengthUnit);
        force.SetUnit(options.forceUnit);
        Error(FormatText("Length units (= %s) and force units (= %s) are not compatible.",
                         length.LengthWord(), force.ForceWord()));
        return false;
    }
    // Lines are gathered here and transferred only when all are made, so a cancelled choice or an
    // error in a late layer leaves the caller's list unchanged.
    std::vector<s_GeneratedReinforcementLine> lines;
    const bool ok = haveLayouts ? GenerateLayoutReinforcement(overburden, slope, unit, lines)
                                : GenerateForIndividualGeogrids(overburden, slope, unit, lines);
    if (!ok) return false;
    TransferGeneratedLines(list, lines, parent);
    return true;
}

void Cpp_GeogridData::UseProblemLengthUnit(int lengthUnit) {
    // Individual grids are not visited, because their coordinates and length carry no unit index.
    for (Cpp_GeogridLayout& layout : layouts_) layout.UseProblemLengthUnit(lengthUnit);
}

bool Cpp_GeogridData::CheckLengths() const {
    bool ok = true;
    for (size_t i = 0; i < layouts_.size(); ++i) {
        const Cpp_GeogridLayout& layout = layouts_[i];
        const long number = static_cast<long>(i) + 1;
        // The negated comparison also catches a length that is not a number.
        if (!(layout.lowestLength.value > 0.0))
            ok = !Cpp_LoadErrors::Error5980(number, false, layout.lowestLength.value);
        // With a single layer the length of the highest grid is never used, so it is not checked.
        if (layout.numberOfLayers >= 2 && !(layout.highestLength.value > 0.0))
            ok = !Cpp_LoadErrors::Error5980(number, true, layout.highestLength.value);
    }
    long grid = 0;
    for (const auto& g : grids_.Geogrids()) {
        ++grid;
        if (!(g->length > 0.0)) ok = !Cpp_LoadErrors::Error5980(grid, g->headY, g->length);
    }
    return ok;
}

bool Cpp_GeogridData::GenerateLayoutReinforcement(
    const OverburdenStressFunction& overburden, const Cpp_Line& slope, int forcePerLengthUnit,
    std::vector<s_GeneratedReinforcementLine>& lines) {
    lines.clear();
    // Kept across layers and layouts, so a layer that meets a horizontal stretch takes the facing
    // of the layer before it. The facing comes from the slope here and not from layoutFacing.
    int facing = 0;
    std::vector<double> xs, angles;
    // The slope's overall direction decides the facing of a first layer that meets a
    // horizontal stretch of the slope.
    int overallFacing = 0;
    if (slope.HasSegment()) {
        // A slope that rises from its first to its last point faces left, 1; one that falls faces
        // right, 2; a level one leaves 0, undecided.
        const double rise = slope.LastPoint()->Y() - slope.FirstPoint()->Y();
        overallFacing = rise > 0.0 ? 1 : rise < 0.0 ? 2 : 0;
    }
    for (size_t li = 0; li < layouts_.size(); ++li) {
        const Cpp_GeogridLayout& layout = layouts_[li];
        const int lu = options.lengthUnit;
        // The lengths can each have their own unit, so they are all brought to the chosen length
        // unit before they are combined.
        const double lowLength = layout.lowestLength.LengthIn(lu);
        const double highLength = layout.highestLength.LengthIn(lu);
        const double ylow = layout.lowestElevation.LengthIn(lu);
        const double s = layout.verticalSpacing.LengthIn(lu);
        const int n = layout.numberOfLayers;
        const double tolerance = std::max(lowLength, highLength) * 1e-6;
        const double yhigh = n >= 2 ? ylow + (n - 1) * s : ylow;
        // The length changes evenly with height. Four layers from y = 10 at a spacing of 2 end at
        // 16; with lengths 12 and 18 the rate is 1, so the layer at 14 is 16 long. A spacing of 0
        // would divide by 0 and gets a rate of 0.
        const double rate =
            n >= 2 && yhigh != ylow ? (highLength - lowLength) / (yhigh - ylow) : 0.0;
        double y = ylow;
        for (int j = 0; j < n; ++j, y += s) {
            const double length = lowLength + (y - ylow) * rate;
            // xs and angles are reused from layer to layer, and only the first count entries
            // belong to this one.
            const int count = slope.XValuesAtY(y, xs, angles);
            double x = 0.0, angle = 0.0;
            if (count == 0) {
                Error(FormatText(
                    "Geogrid layout number %d, layer number %d at y = %1.3f (%1.6e) does "
                    "not intersect the slope face.  Unable to generate the "
                    "reinforcement lines.",
                    static_cast<int>(li) + 1, j + 1, y, y));
                return false;
            }
            if (count == 1) {
                x = xs[0];
                angle = angles[0];
            } else {
                // The height crosses the slope more than once, so the user picks the face.
                // Cancelling ends the whole generation, not just this layer.
                int chosen = -1;
                const std::vector<double> offered(xs.begin(), xs.begin() + count);
                if (!ChooseFaceIntersection(offered, chosen)) return false;
                x = xs[static_cast<size_t>(chosen)];
                angle = angles[static_cast<size_t>(chosen)];
            }
            // A rising face gives 1 and a falling face 2. At angle 0 the previous facing stays,
            // and only when there is none does the overall direction decide.
            if (angle > 0.0)
                facing = 1;
            else if (angle < 0.0)
                facing = 2;
            else if (facing == 0)
                facing = overallFacing;
            if (facing == 0) {
                Error(FormatText("Geogrid layout number %d, layer number %d at y = %1.3f meets a "
                                 "horizontal part of a level slope: the direction of the geogrid "
                                 "cannot be found.  Unable to generate the reinforcement lines.",
                                 static_cast<int>(li) + 1, j + 1, y));
                return false;
            }
            s_GeneratedReinforcementLine line;
            // Numbered by the lines made so far, so the numbers run on from one layout to the
            // next.
            if (!GenerateGeogridReinforcement(static_cast<int>(lines.size()) + 1, y, x, length,
                                              layout.geogridType, facing, tolerance, overburden,
                                              slope, forcePerLengthUnit, line))
                return false;
            lines.push_back(std::move(line));
        }
    }
    return true;
}

bool Cpp_GeogridData::GenerateForIndividualGeogrids(
    const OverburdenStressFunction& overburden, const Cpp_Line& slope, int forcePerLengthUnit,
    std::vector<s_GeneratedReinforcementLine>& lines) {
    lines.clear();
    double longest = 0.0;
    for (const auto& g : grids_.Geogrids()) longest = std::max(longest, g->length);
    // One tolerance for all grids, a millionth of the longest, so that it follows the size of the
    // problem.
    const double tolerance = longest * 1e-6;
    for (const auto& g : grids_.Geogrids()) {
        double y, length;
        int type, facing;
        g->GetDefinition(y, length, type, facing);
        s_GeneratedReinforcementLine line;
        // The grid starts at its stored head and runs for its length in the direction given by its
        // facing; the stored endX plays no part.
        if (!GenerateGeogridReinforcement(static_cast<int>(lines.size()) + 1, y, g->headX, length,
                                          type, facing, tolerance, overburden, slope,
                                          forcePerLengthUnit, line))
            return false;
        lines.push_back(std::move(line));
    }
    return true;
}

bool Cpp_GeogridData::GenerateGeogridReinforcement(int number, double y, double x0, double length,
                                                   int type, int facing, double tolerance,
                                                   const OverburdenStressFunction& overburden,
                                                   const Cpp_Line& slope, int forcePerLengthUnit,
                                                   s_GeneratedReinforcementLine& line) {
    // Checked again here because EditLayouts can store a layout with a negative type, and the
    // index is used directly below.
    if (type < 0 || type >= NumberOfPropertySets()) {
        Error(FormatText("Geogrid number %d: geogrid type %d is not one of the geogrid property "
                         "sets.  Unable to generate the reinforcement lines.",
                         number, type));
        return false;
    }
    const Cpp_GeogridProperties& set = properties_[static_cast<size_t>(type)];
    const s_UnitValueType ta = set.AllowableStrength();
    // A strength of 0 is 0 in any unit, so it needs no conversion.
    const double Ta = ta.value == 0.0 ? 0.0 : ta.ForcePerLengthIn(forcePerLengthUnit);

    if (!(length > 0.0)) {
        Error(FormatText("Geogrid number %d: length = %1.3f - the length must be greater than 0.  "
                         "Unable to generate the reinforcement lines.",
                         number, length));
        return false;
    }
    // Stays 0 when the increment distance is not positive, and the test for m < 1 below then
    // reports it.
    int m = 0;
    if (options.incrementOption == s_GeogridGenerationOptions::NumberOfIncrements) {
        m = options.numberOfIncrements;
    } else if (options.incrementOption == s_GeogridGenerationOptions::IncrementDistance) {
        // Length 10 at distance 3 gives trunc(3.33) + 1 = 4 increments of 2.5. The tolerance keeps
        // an exact multiple from gaining one: length 9 gives trunc(2.999997) + 1 = 3.
        if (options.incrementDistance > 0.0)
            m = static_cast<int>(std::trunc((length - tolerance) / options.incrementDistance)) + 1;
    } else {
        return false;
    }
    if (m < 1) {
        Error(FormatText("Geogrid number %d: length = %1.3f with %d increments leaves nothing to "
                         "integrate over.  The number of increments must be at least 1.  Unable to "
                         "generate the reinforcement lines.",
                         number, length, m));
        return false;
    }
    if (facing != 1 && facing != 2) {
        Error(FormatText("Geogrid number %d: the facing of the slope (= %d) must be 1 (left) or 2 "
                         "(right).  Unable to generate the reinforcement lines.",
                         number, facing));
        return false;
    }
    // The grid runs away from the face into the soil: toward larger x when the slope faces left,
    // toward smaller x when it faces right.
    const double e = facing == 1 ? 1.0 : -1.0;
    const double delta = length / m;
    // m increments have m + 1 ends. From x0 = 50 with length 10, m = 4 and facing 2, the points
    // are 50, 47.5, 45, 42.5 and 40.
    std::vector<double> x(static_cast<size_t>(m) + 1), p(static_cast<size_t>(m) + 1);
    double xk = x0;
    for (int k = 0; k <= m; ++k, xk += e * delta) {
        bool outside = false;
        const double surface = slope.YLine(xk, VERTICAL_HIGHEST, outside);
        double sigma = 0.0;
        // A point beyond the slope line, an empty stress function or one that fails counts as no
        // stress and so as no pullout resistance. sigma is set again because the call may have
        // written to it before failing.
        if (outside || !overburden || !overburden(xk, y, surface, sigma)) sigma = 0.0;
        x[static_cast<size_t>(k)] = xk;
        p[static_cast<size_t>(k)] = set.PulloutResistancePerLength(sigma);
    }
    std::vector<s_GeogridCurvePoint> points;
    // Combines the pullout resistance summed up along the grid with the force developed at the
    // face and the allowable force Ta, all in the same force per length unit.
    const e_GeogridCurveResult result =
        GeogridForcePoints(x, p, e, set.DevelopedForceAtFace(forcePerLengthUnit), Ta,
                           options.stopIfNotDeveloped, points);
    if (result != e_GeogridCurveResult::Ok) {
        const std::string text = GeogridCurveMessage(result);
        // Some results have no message; the generation then stops without one.
        if (!text.empty()) Error(text);
        return false;
    }
    line.number = number;
    line.description = FormatText("Goegrid number %1ld", static_cast<long>(number));
    line.angle = 0.0;
    line.option = 1;
    line.points.clear();
    // All points share the grid's y. The curve's force becomes the longitudinal force and the
    // transverse force is 0.
    for (const s_GeogridCurvePoint& pt : points) line.points.push_back({pt.x, y, pt.force, 0.0});
    return true;
}
