/*
 * Holds the geogrid types and one working copy, `fields`, that is edited apart from them. Choosing
 * a strength or pullout option first brings `fields` into line with that option, then derives the
 * allowable strength or F* from what is left. The list changes only through AddType, which appends
 * the working copy, and ChangeType, which writes it over the selected type. A second copy, taken
 * whenever a type is loaded or stored, is what tells a user's edits from the adjustments made
 * while loading. Reduction factors are remembered apart, because some options set them to zero.
 */
#include "dialogs/geogrid_properties_form.h"

#include "core/format_text.h"
#include "core/unit_words.h"
#include "core/units.h"

#include <cmath>
#include <numbers>

namespace dialogs {

namespace {

// Half away from zero, to 2 decimals.
double Round2(double x) { return std::round(x * 100.0) / 100.0; }

// A force per length from its unit into another; no conversion where a unit is missing.
double ForcePerLength(double value, int from, int to) {
    // A negative index means no unit. Equal units return the value itself, so no conversion error
    // can creep into it.
    if (from < 0 || to < 0 || from == to) return value;
    return s_UnitValueType(value, from).ForcePerLengthIn(to);
}

// Exact comparison of number and unit: the same strength expressed in another unit counts as
// different.
bool SameValue(const s_UnitValueType& a, const s_UnitValueType& b) {
    return a.value == b.value && a.unitIndex == b.unitIndex;
}

// The force-per-length unit of the unit system; pounds per foot for "other" units whose pair
// has no such unit.
int SystemForcePerLengthUnit() {
    int length = 0, force = 0;
    UnitIndicesOf(GetUnitSystem(), length, force);
    const int unit = ForcePerLengthUnitIndex(length, force);
    return unit >= 0 ? unit : 0;
}

}  // namespace

// With types present the first one is loaded and selected. Without any, `fields` becomes a
// proposal that is not in the list, and selected_ stays -1 until Select is called.
GeogridPropertiesForm::GeogridPropertiesForm(const s_GeogridPropertiesDialogData& data)
    : types_(data.types) {
    const Cpp_GeogridProperties& primed = data.primed;
    // Only positive factors are remembered.
    if (primed.fsInstallationDamage > 0.0) savedInstallation_ = primed.fsInstallationDamage;
    if (primed.fsCreep > 0.0) savedCreep_ = primed.fsCreep;
    if (primed.fsChemical > 0.0) savedChemical_ = primed.fsChemical;
    if (primed.fsBiological > 0.0) savedBiological_ = primed.fsBiological;
    if (!types_.empty()) {
        selected_ = 0;
        showsSelected_ = true;
        fields = types_[0];
    } else {
        fields = primed;
        fields.name = "Grid Type 1";
        fields.strengthOption = Cpp_GeogridProperties::FromUltimateAndFactors;
        fields.standardGridIndex = -1;
        // A new type's strengths are forces per width in the document's unit system.
        const int unit = SystemForcePerLengthUnit();
        fields.allowableStrength = {0.0, unit};
        fields.ultimateStrength = {0.0, unit};
        fields.longTermDesignStrength = {0.0, unit};
        fields.oneFactorOfSafety = false;
        fields.factorOfSafetyStrength = 1.0;
        // Together the four proposed factors give 5.0 * 3.0 * 1.3 * 2.0 = 39, so an ultimate
        // strength of 7800 would yield an allowable strength of 200 in the same unit.
        fields.fsCreep = 5.0;
        fields.fsInstallationDamage = 3.0;
        fields.fsBiological = 1.3;
        fields.fsChemical = 2.0;
        fields.interactionOption = Cpp_GeogridProperties::InteractionSpecified;
        fields.fStar = 0.5;
        fields.fq = 0.0;
        fields.alphaBeta = 0.0;
        fields.rho = 0.0;
        fields.alpha = 1.0;
        fields.factorOfSafetyPullout = 1.0;
        fields.developedForceAtFace = {0.0, unit};
        fields.overallFactorOfSafety = 1.0;
    }
    // Both calls may alter `fields`, for example by zeroing factors or recomputing F*. They must
    // run before loaded_ is taken, or a type nobody touched would count as edited.
    ApplyStrengthOption();
    ApplyPulloutOption();
    loaded_ = fields;
}

// An index outside the list is ignored and leaves the current fields in place. The copy in loaded_
// is taken after the pullout values are settled, for the same reason as in the constructor.
void GeogridPropertiesForm::Select(int index) {
    if (index < 0 || index >= static_cast<int>(types_.size())) return;
    selected_ = index;
    showsSelected_ = true;
    fields = types_[static_cast<size_t>(index)];
    ApplyPulloutOption();
    loaded_ = fields;
}

// Remembers each positive factor on its own; a zero never overwrites a remembered value, so
// repeated calls after the factors were cleared do no harm.
void GeogridPropertiesForm::SaveFactors() {
    if (fields.fsInstallationDamage > 0.0) savedInstallation_ = fields.fsInstallationDamage;
    if (fields.fsCreep > 0.0) savedCreep_ = fields.fsCreep;
    if (fields.fsChemical > 0.0) savedChemical_ = fields.fsChemical;
    if (fields.fsBiological > 0.0) savedBiological_ = fields.fsBiological;
}

// Fills only the factors that are zero or negative, so one the user has typed survives. If nothing
// positive was ever remembered, the factor stays zero and the computed strength becomes 0.
void GeogridPropertiesForm::RestoreFactors() {
    if (fields.fsInstallationDamage <= 0.0) fields.fsInstallationDamage = savedInstallation_;
    if (fields.fsCreep <= 0.0) fields.fsCreep = savedCreep_;
    if (fields.fsChemical <= 0.0) fields.fsChemical = savedChemical_;
    if (fields.fsBiological <= 0.0) fields.fsBiological = savedBiological_;
}

// Starts from the default states and turns on what the option needs, so nothing shown for the
// previous option lingers. It ends by recomputing the allowable strength from the adjusted fields.
void GeogridPropertiesForm::ApplyStrengthOption() {
    strength_ = {};
    switch (fields.strengthOption) {
    case Cpp_GeogridProperties::SpecifiedDirectly:
        fields.standardGridIndex = -1;
        // Must come before RecomputeAllowable below, which zeroes the factors for this option;
        // they would otherwise be lost for a later switch back.
        SaveFactors();
        break;
    case Cpp_GeogridProperties::FromUltimateAndFactors:
        strength_.allowableEnabled = false;
        strength_.ultimateShown = strength_.ultimateEnabled = true;
        strength_.factorsShown = true;
        fields.standardGridIndex = -1;
        RestoreFactors();
        break;
    default:
        // From the standard list: its values, never typed. The list is offered only while the
        // table of standard geogrids has entries.
        strength_.allowableEnabled = false;
        strength_.standardEnabled = true;
        // With no entry chosen yet, the first one is taken. An index that still lies outside the
        // table skips the block below and leaves the strengths as they are.
        if (fields.standardGridIndex < 0 && Cpp_GeogridData::GetNumberOfGeogridTypes() > 0)
            fields.standardGridIndex = 0;
        if (fields.standardGridIndex >= 0 &&
            fields.standardGridIndex < Cpp_GeogridData::GetNumberOfGeogridTypes()) {
            const s_GeogridType entry =
                Cpp_GeogridData::GetStandardGeogridType(fields.standardGridIndex);
            // The kind says what the entry's value is: 0 an allowable strength used as it stands,
            // 1 an ultimate strength to be divided by the factors, 2 a long-term strength used
            // without factors, 3 a long-term strength divided by them.
            switch (entry.kind) {
            case 0:
                fields.allowableStrength = entry.value;
                fields.ultimateStrength.value = 0.0;
                SaveFactors();
                break;
            case 1:
                strength_.ultimateShown = true;
                strength_.factorsShown = true;
                // Only the number is cleared. The unit stays, since RecomputeAllowable converts
                // its result into it.
                fields.allowableStrength.value = 0.0;
                fields.ultimateStrength = entry.value;
                RestoreFactors();
                break;
            default:
                strength_.longTermShown = true;
                strength_.longTermLabel =
                    entry.kind == 2 ? "Long-Term Design Strength" : "Special Strength";
                strength_.factorsShown = entry.kind == 3;
                fields.allowableStrength.value = 0.0;
                fields.ultimateStrength.value = 0.0;
                fields.longTermDesignStrength = entry.value;
                if (entry.kind == 3)
                    RestoreFactors();
                else
                    SaveFactors();
                break;
            }
        }
        break;
    }
    RecomputeAllowable();
}

void GeogridPropertiesForm::ApplyPulloutOption() {
    if (fields.interactionOption == Cpp_GeogridProperties::InteractionSpecified) {
        fields.fq = fields.alphaBeta = fields.rho = 0.0;
    } else {
        // rho is in degrees, while std::tan takes radians. With rho = 45, Fq = 2 and alpha-beta =
        // 0.1, F* becomes 1 + 0.2 = 1.2.
        fields.fStar =
            std::tan(fields.rho * std::numbers::pi / 180.0) + fields.fq * fields.alphaBeta;
    }
}

void GeogridPropertiesForm::RecomputeAllowable() {
    Cpp_GeogridProperties& f = fields;
    // Either the single factor or the product of the four reduction factors divides the strength.
    // One reduction factor of zero makes the product zero, which the branches below turn into an
    // allowable strength of 0 instead of a division by zero.
    const double factor = f.oneFactorOfSafety
                              ? f.factorOfSafetyStrength
                              : f.fsInstallationDamage * f.fsCreep * f.fsBiological * f.fsChemical;
    const int to = f.allowableStrength.unitIndex;
    // For a strength given directly, everything it could have been computed from is cleared; the
    // allowable strength itself is not touched.
    const auto zeroed = [&f] {
        f.longTermDesignStrength.value = 0.0;
        f.fsInstallationDamage = f.fsCreep = f.fsChemical = f.fsBiological = 0.0;
        f.ultimateStrength.value = 0.0;
    };
    // Divides first, then converts and rounds, so the 2 decimals apply to the number in the
    // allowable unit.
    const auto fromUltimate = [&] {
        f.allowableStrength.value = factor > 0.0
                                        ? Round2(ForcePerLength(f.ultimateStrength.value / factor,
                                                                f.ultimateStrength.unitIndex, to))
                                        : 0.0;
    };
    switch (f.strengthOption) {
    case Cpp_GeogridProperties::SpecifiedDirectly: zeroed(); break;
    case Cpp_GeogridProperties::FromUltimateAndFactors: fromUltimate(); break;
    default: {
        if (f.standardGridIndex < 0 ||
            f.standardGridIndex >= Cpp_GeogridData::GetNumberOfGeogridTypes())
            break;
        // The kind is looked up again from the table on each call, so the formula follows the
        // entry currently chosen.
        const int kind = Cpp_GeogridData::GetStandardGeogridType(f.standardGridIndex).kind;
        const s_UnitValueType& longTerm = f.longTermDesignStrength;
        if (kind == 0) {
            zeroed();
        } else if (kind == 1) {
            fromUltimate();
        } else if (kind == 2) {
            f.allowableStrength.value =
                Round2(ForcePerLength(longTerm.value, longTerm.unitIndex, to));
            f.ultimateStrength.value = 0.0;
        } else {
            f.allowableStrength.value =
                factor > 0.0
                    ? Round2(ForcePerLength(longTerm.value / factor, longTerm.unitIndex, to))
                    : 0.0;
            f.ultimateStrength.value = 0.0;
        }
        break;
    }
    }
}

// The selection does not move here. Clearing showsSelected_ marks the fields as a proposal for the
// next type, so SelectedTypeEdited reports false until Select loads a type again.
void GeogridPropertiesForm::AddType() {
    showsSelected_ = false;
    types_.push_back(fields);
    // The size is read after the push: adding the first type proposes "Grid Type 2".
    fields.name = FormatText("Grid Type %1d", static_cast<int>(types_.size()) + 1);
}

bool GeogridPropertiesForm::DiffersFromSelected() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(types_.size())) return false;
    return Differ(fields, types_[static_cast<size_t>(selected_)]);
}

// Compares with the copy taken at loading, not with the stored type, because loading itself may
// have adjusted the fields.
bool GeogridPropertiesForm::SelectedTypeEdited() const {
    return showsSelected_ && selected_ >= 0 && Differ(fields, loaded_);
}

bool GeogridPropertiesForm::Differ(const Cpp_GeogridProperties& a, const Cpp_GeogridProperties& b) {
    if (a.name != b.name || a.strengthOption != b.strengthOption) return true;
    if (!SameValue(a.allowableStrength, b.allowableStrength) ||
        !SameValue(a.ultimateStrength, b.ultimateStrength) ||
        !SameValue(a.longTermDesignStrength, b.longTermDesignStrength))
        return true;
    if (a.oneFactorOfSafety != b.oneFactorOfSafety ||
        a.factorOfSafetyStrength != b.factorOfSafetyStrength ||
        a.fsInstallationDamage != b.fsInstallationDamage || a.fsCreep != b.fsCreep ||
        a.fsChemical != b.fsChemical || a.fsBiological != b.fsBiological ||
        a.fsJoints != b.fsJoints || a.factorOfSafetyPullout != b.factorOfSafetyPullout ||
        a.overallFactorOfSafety != b.overallFactorOfSafety)
        return true;
    if (a.interactionOption != b.interactionOption) return true;
    // Both options are equal at this point. A specified F* is compared directly; a computed one is
    // judged by the three values it comes from.
    if (a.interactionOption == Cpp_GeogridProperties::InteractionSpecified) {
        if (a.fStar != b.fStar) return true;
    } else if (a.fq != b.fq || a.alphaBeta != b.alphaBeta || a.rho != b.rho) {
        return true;
    }
    return a.alpha != b.alpha || !SameValue(a.developedForceAtFace, b.developedForceAtFace);
}

// DiffersFromSelected also returns false when no valid row is selected, so the index below is
// within the list. Refreshing loaded_ makes the stored values the new baseline for later edits.
bool GeogridPropertiesForm::ChangeType() {
    if (!DiffersFromSelected()) return false;
    types_[static_cast<size_t>(selected_)] = fields;
    loaded_ = fields;
    return true;
}

}  // namespace dialogs
