/*
 * Holds the nail type being edited and works out the bar and pullout values that follow from what
 * is entered. The constructor and Select load a type into the fields and recompute; after an edit,
 * the matching Apply or Recompute step has to be called so the dependent values follow. AddType
 * and ChangeType copy the fields back into the form's own list without judging ranges, so
 * RangeError has to be asked first. Units survive whenever a value is computed or cleared, except
 * that a standard bar brings its own.
 */
#include "dialogs/nail_properties_form.h"

#include "core/format_text.h"
#include "core/units.h"

#include <cmath>
#include <numbers>

namespace dialogs {

namespace {

// Exact and without conversion: 12 inches and 1 foot count as different, because the unit chosen
// is stored with the value.
bool Same(const s_UnitValueType& a, const s_UnitValueType& b) {
    return a.value == b.value && a.unitIndex == b.unitIndex;
}

// A negative unit index means no unit is chosen; such a value can't be converted.
bool HasUnit(const s_UnitValueType& v) { return v.unitIndex >= 0; }

// Compares dimensions and strengths with their units, but not the description, so a renamed table
// entry still matches.
bool MatchesBar(const Cpp_NailProperties& p, const s_NailBarType& bar) {
    return Same(p.barArea, bar.area) && Same(p.barDiameter, bar.diameter) &&
           Same(p.barYieldStress, bar.yieldStress) && Same(p.barYieldForce, bar.yieldForce);
}

}  // namespace

// An empty list leaves selected_ at -1: the fields then hold a starting type that is in no list,
// and ChangeType does nothing until a row is selected.
NailPropertiesForm::NailPropertiesForm(const std::vector<Cpp_NailProperties>& types)
    : types_(types) {
    if (!types_.empty()) {
        selected_ = 0;
        fields = types_[0];
    } else {
        fields.name = "Nail Type 1";
        fields.capacityOption = Cpp_NailProperties::ByDiameterAndYieldStress;
        fields.barDiameter = {1.0, LengthInches};
        fields.barYieldStress = {60.0, 3};  // kips/sq.in.
        fields.barArea = {0.0, 1};          // sq. ins.
        fields.barYieldForce = {0.0, ForcePounds};
        fields.barTypeIndex = -1;
        fields.nailHeadStrength = {0.0, ForceKips};
        fields.pulloutOption = Cpp_NailProperties::ByBondStressAndHoleDiameter;
        fields.bondStress = {0.0, 1};  // lbs./sq.in.
        fields.holeDiameter = {0.0, LengthInches};
        fields.resistancePerLength = {0.0, 1};  // lbs./in.
        fields.alphaF = fields.alphaN = fields.alphaQ = 1.0;
        fields.supplementalFactorOfSafety = 1.0;
    }
    // Works out the values that are not entered. With the defaults above, 1 inch at 60 kips/sq.in.
    // gives an area of about 0.785 sq.in. and a yield force of about 47,124 pounds.
    ApplyBarOption();
    ApplyPulloutOption();
}

std::string NailPropertiesForm::BarDescription() const {
    if (fields.capacityOption != Cpp_NailProperties::FromBarTypes) return "Bar Description: Custom";
    // The index is checked against the table as it is now, since a stored type may point past its
    // end.
    if (fields.barTypeIndex >= 0 && fields.barTypeIndex < Cpp_NailProperties::GetNumberOfBarTypes())
        return "Bar Description: " +
               Cpp_NailProperties::GetBarType(fields.barTypeIndex).description;
    return "Bar Description: Unknown";
}

// Tells which bar controls accept input. A computed value is itself locked while its unit stays
// open: by diameter, the area can't be typed but may still be shown in another unit.
s_NailBarStates NailPropertiesForm::BarStates() const {
    s_NailBarStates s;
    switch (fields.capacityOption) {
    case Cpp_NailProperties::ByDiameterAndYieldStress:
        s.yieldStress = s.forceUnit = s.diameter = s.diameterUnit = s.areaUnit = true;
        break;
    case Cpp_NailProperties::ByAreaAndYieldStress:
        s.yieldStress = s.forceUnit = s.diameterUnit = s.area = s.areaUnit = true;
        break;
    case Cpp_NailProperties::ByYieldForce: s.yieldForce = s.forceUnit = true; break;
    default: s.standardList = true; break;
    }
    return s;
}

// Returns true for a row outside the list too, changing nothing, because there is no missing bar
// to report.
bool NailPropertiesForm::Select(int index) {
    if (index < 0 || index >= static_cast<int>(types_.size())) return true;
    selected_ = index;
    fields = types_[static_cast<size_t>(index)];
    bool found = true;
    if (fields.capacityOption == Cpp_NailProperties::FromBarTypes) {
        const int i = fields.barTypeIndex;
        // The index alone is not enough: the table may have changed since the type was stored, so
        // the stored values must match the entry as well. The range test comes first because
        // GetBarType is called with the index.
        found = i >= 0 && i < Cpp_NailProperties::GetNumberOfBarTypes() &&
                MatchesBar(fields, Cpp_NailProperties::GetBarType(i));
        // Changes only the fields; the stored type keeps its index until ChangeType.
        // ApplyBarOption below then loads the values of the first bar.
        if (!found) fields.barTypeIndex = 0;
    }
    ApplyBarOption();
    ApplyPulloutOption();
    return found;
}

void NailPropertiesForm::ApplyBarOption() {
    // Picking the standard list without a bar selects the first one. With an empty table the index
    // stays negative and RecomputeBar leaves the bar values alone.
    if (fields.capacityOption == Cpp_NailProperties::FromBarTypes && fields.barTypeIndex < 0 &&
        Cpp_NailProperties::GetNumberOfBarTypes() > 0)
        fields.barTypeIndex = 0;
    RecomputeBar();
}

// Fills in the bar values that the chosen option does not take as input. It has to run after each
// change of an entered value or unit.
void NailPropertiesForm::RecomputeBar() {
    Cpp_NailProperties& f = fields;
    switch (f.capacityOption) {
    case Cpp_NailProperties::ByDiameterAndYieldStress:
    case Cpp_NailProperties::ByAreaAndYieldStress: {
        // A conversion needs all four units, so with one missing the values stay as they are.
        if (!HasUnit(f.barYieldStress) || !HasUnit(f.barYieldForce) || !HasUnit(f.barArea) ||
            !HasUnit(f.barDiameter))
            return;
        // Feet, square feet, pounds per square foot and pounds; the diameter and the area are
        // tied through the units in both directions.
        double areaSqFt = 0.0;
        if (f.capacityOption == Cpp_NailProperties::ByDiameterAndYieldStress) {
            // 1 inch is 1/12 foot, giving pi/4 x (1/12)^2, about 0.005454 sq.ft., which is 0.785
            // in square inches.
            const double d = f.barDiameter.LengthIn(LengthFeet);
            areaSqFt = std::numbers::pi / 4.0 * d * d;
            f.barArea.value = s_UnitValueType(areaSqFt, 0).AreaIn(f.barArea.unitIndex);
        } else {
            areaSqFt = f.barArea.AreaIn(0);
            // The circle formula solved for the diameter: 0.005454 sq.ft. leads back to 1/12 foot.
            const double d = std::sqrt(4.0 * areaSqFt / std::numbers::pi);
            f.barDiameter.value = s_UnitValueType(d, LengthFeet).LengthIn(f.barDiameter.unitIndex);
        }
        // 60 kips/sq.in. is 8,640,000 pounds per square foot; times 0.005454 sq.ft. that is about
        // 47,124 pounds, then converted to the force unit chosen.
        const double pounds = f.barYieldStress.StressIn(0) * areaSqFt;
        f.barYieldForce.value =
            s_UnitValueType(pounds, ForcePounds).ForceIn(f.barYieldForce.unitIndex);
        break;
    }
    case Cpp_NailProperties::ByYieldForce:
        // A force entered directly says nothing about size or stress, so those become 0; their
        // units stay.
        f.barArea.value = f.barYieldStress.value = f.barDiameter.value = 0.0;
        break;
    default:
        if (f.barTypeIndex >= 0 && f.barTypeIndex < Cpp_NailProperties::GetNumberOfBarTypes()) {
            const s_NailBarType bar = Cpp_NailProperties::GetBarType(f.barTypeIndex);
            // Takes values and units together, so a unit chosen earlier for these four fields is
            // replaced by the table's.
            f.barArea = bar.area;
            f.barYieldStress = bar.yieldStress;
            f.barYieldForce = bar.yieldForce;
            f.barDiameter = bar.diameter;
        }
        break;
    }
}

void NailPropertiesForm::ApplyPulloutOption() { RecomputePullout(); }

// Resistance per length is the hole's circumference times the bond stress. A 6-inch hole at 10
// lbs./sq.in. gives pi x 0.5 ft x 1440 lbs./sq.ft., about 2262 pounds per foot or 188.5 per inch.
void NailPropertiesForm::RecomputePullout() {
    Cpp_NailProperties& f = fields;
    if (f.pulloutOption == Cpp_NailProperties::ByBondStressAndHoleDiameter) {
        if (!HasUnit(f.holeDiameter) || !HasUnit(f.bondStress) || !HasUnit(f.resistancePerLength))
            return;
        const double perFoot =
            std::numbers::pi * f.holeDiameter.LengthIn(LengthFeet) * f.bondStress.StressIn(0);
        f.resistancePerLength.value =
            s_UnitValueType(perFoot, 0).ForcePerLengthIn(f.resistancePerLength.unitIndex);
    } else {
        // With the resistance entered directly, hole and bond values are cleared and only their
        // units kept.
        f.bondStress.value = 0.0;
        f.holeDiameter.value = 0.0;
    }
}

// Appends the fields as a new type but leaves the selection where it was. The name then offered
// counts one past the list: after the first type is added it is "Nail Type 2".
void NailPropertiesForm::AddType() {
    Cpp_NailProperties added = fields;
    if (added.capacityOption != Cpp_NailProperties::FromBarTypes) added.barTypeIndex = 0;
    types_.push_back(added);
    fields.name = FormatText("Nail Type %1d", static_cast<int>(types_.size()) + 1);
}

// Compares only what the chosen options take as input, since computed values follow from it.
// Without a valid selection there is nothing to differ from, so the answer is false.
bool NailPropertiesForm::DiffersFromSelected() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(types_.size())) return false;
    const Cpp_NailProperties& a = fields;
    const Cpp_NailProperties& b = types_[static_cast<size_t>(selected_)];
    if (a.name != b.name || a.capacityOption != b.capacityOption) return true;
    switch (a.capacityOption) {
    case Cpp_NailProperties::ByDiameterAndYieldStress:
        if (!Same(a.barDiameter, b.barDiameter) || !Same(a.barYieldStress, b.barYieldStress))
            return true;
        break;
    case Cpp_NailProperties::ByAreaAndYieldStress:
        if (!Same(a.barArea, b.barArea) || !Same(a.barYieldStress, b.barYieldStress)) return true;
        break;
    case Cpp_NailProperties::ByYieldForce:
        if (!Same(a.barYieldForce, b.barYieldForce)) return true;
        break;
    default:
        if (a.barTypeIndex != b.barTypeIndex) return true;
        break;
    }
    if (!Same(a.nailHeadStrength, b.nailHeadStrength) || a.pulloutOption != b.pulloutOption)
        return true;
    if (a.pulloutOption == Cpp_NailProperties::ByBondStressAndHoleDiameter) {
        if (!Same(a.bondStress, b.bondStress) || !Same(a.holeDiameter, b.holeDiameter)) return true;
    } else if (!Same(a.resistancePerLength, b.resistancePerLength)) {
        return true;
    }
    // A unit chosen for a value the window works out (the area, the yield force, the
    // resistance) shows that value in it and is kept with it.
    for (const auto member :
         {&Cpp_NailProperties::barArea, &Cpp_NailProperties::barDiameter,
          &Cpp_NailProperties::barYieldStress, &Cpp_NailProperties::barYieldForce,
          &Cpp_NailProperties::holeDiameter, &Cpp_NailProperties::bondStress,
          &Cpp_NailProperties::resistancePerLength})
        if ((a.*member).unitIndex != (b.*member).unitIndex) return true;
    return a.alphaF != b.alphaF || a.alphaN != b.alphaN || a.alphaQ != b.alphaQ ||
           a.supplementalFactorOfSafety != b.supplementalFactorOfSafety;
}

// Walks the rules in window order and returns the first broken one. Computed or locked values are
// skipped, so the user is never sent to a field that can't be edited.
std::optional<s_NailFieldRefusal> NailPropertiesForm::RangeError() const {
    const Cpp_NailProperties& f = fields;
    const s_NailBarStates bar = BarStates();
    struct Rule {
        bool judged;
        double value;
        bool positive;  // else it may be 0
        const char* field;
        const char* label;
    };
    const Rule rules[] = {
        {bar.yieldStress, f.barYieldStress.value, false, "yieldStress", "Bar yield stress"},
        {bar.diameter, f.barDiameter.value, false, "diameter", "Bar diameter"},
        {bar.area, f.barArea.value, false, "area", "Bar area"},
        {bar.yieldForce, f.barYieldForce.value, false, "yieldForce", "Bar yield force"},
        {true, f.nailHeadStrength.value, false, "headStrength",
         "Nail head strength (Punching shear capacity)"},
        {HoleAndBondShown(), f.holeDiameter.value, false, "holeDiameter", "Hole diameter"},
        {HoleAndBondShown(), f.bondStress.value, false, "bondStress", "Bond stress"},
        {!HoleAndBondShown(), f.resistancePerLength.value, false, "resistance",
         "Resistance per unit length"},
        {true, f.alphaF, false, "alphaF", "Nail head strength factor, Alpha-F"},
        {true, f.alphaN, false, "alphaN", "Nail tendon tensile strength factor, Alpha-N"},
        {true, f.alphaQ, false, "alphaQ", "Ground-grout pullout resistance factor, Alpha-Q"},
        {true, f.supplementalFactorOfSafety, true, "supplemental",
         "Supplemental factor of safety applied to all nail forces"},
    };
    for (const Rule& r : rules) {
        if (!r.judged) continue;
        // Asks whether the value is good rather than bad, so a NaN, which fails every comparison,
        // is refused too.
        if (r.positive ? r.value > 0.0 : r.value >= 0.0) continue;
        return s_NailFieldRefusal{r.field,
                                  std::string(r.label) + (r.positive ? " must be greater than 0."
                                                                     : " must not be negative.")};
    }
    return std::nullopt;
}

// Returns true only when the list was changed. DiffersFromSelected is false for an invalid
// selection, which is what keeps the index below within the list.
bool NailPropertiesForm::ChangeType() {
    if (!DiffersFromSelected()) return false;
    Cpp_NailProperties stored = fields;
    // The bar index has no meaning outside the standard list, so it is stored as 0, as in AddType.
    if (stored.capacityOption != Cpp_NailProperties::FromBarTypes) stored.barTypeIndex = 0;
    types_[static_cast<size_t>(selected_)] = stored;
    return true;
}

}  // namespace dialogs
