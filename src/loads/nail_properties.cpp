/*
 * Turns the entered data of one nail type into strengths: tendon capacity, pullout resistance per
 * length, and the design values per unit width of slope. Capacity and PulloutResistancePerLength
 * each pick a formula by their option, compute in pounds and feet, and convert only the result.
 * DesignValuesPerWidth calls both in those base units, applies the strength factors, the spacing
 * and the factor of safety, and converts last. The same fields are written to the input data file
 * as entered, each with its own unit index.
 */
#include "loads/nail_properties.h"

#include <cmath>

#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "loads/unit_values.h"

namespace {

std::vector<s_NailBarType>& BarTypes() {
    // A local static is built at the first call, so the table exists even when it is asked for
    // during static initialisation.
    static std::vector<s_NailBarType> table;
    return table;
}

double Pi() { return 4.0 * std::atan(1.0); }

// The capacity in pounds by the kind of definition.
double CapacityInPounds(int kind, const s_UnitValueType& area, const s_UnitValueType& diameter,
                        const s_UnitValueType& yieldStress, const s_UnitValueType& yieldForce) {
    switch (kind) {
    case Cpp_NailProperties::ByDiameterAndYieldStress: {
        // The bar area is pi / 4 * d * d: a diameter of 0.1 ft at a yield stress of 1000000 in the
        // base unit gives about 7854 pounds.
        const double d = diameter.LengthIn(LengthFeet);
        return Pi() / 4.0 * d * d * yieldStress.StressIn(0);
    }
    case Cpp_NailProperties::ByAreaAndYieldStress: return area.AreaIn(0) * yieldStress.StressIn(0);
    case Cpp_NailProperties::ByYieldForce: return yieldForce.ForceIn(ForcePounds);
    default: return 0.0;
    }
}

// One pound and one foot in the given units.
double PoundIn(int forceUnit) { return s_UnitValueType(1.0, ForcePounds).ForceIn(forceUnit); }
double FootIn(int lengthUnit) { return s_UnitValueType(1.0, LengthFeet).LengthIn(lengthUnit); }

}  // namespace

bool Cpp_NailProperties::IsValidName(const std::string& text) {
    return loads::IsValidTypeName(text);
}

bool Cpp_NailProperties::SetName(const std::string& text) {
    if (!IsValidName(text)) return false;
    name = text;
    return true;
}

int Cpp_NailProperties::GetNumberOfBarTypes() { return static_cast<int>(BarTypes().size()); }

s_NailBarType Cpp_NailProperties::GetBarType(int i) {
    if (i < 0 || i >= GetNumberOfBarTypes()) return {};
    return BarTypes()[static_cast<size_t>(i)];
}

double Cpp_NailProperties::Capacity(int forceUnit) const {
    double pounds = 0.0;
    if (capacityOption == FromBarTypes) {
        // An index outside the table leaves the capacity at 0 instead of reading past the end.
        if (barTypeIndex >= 0 && barTypeIndex < GetNumberOfBarTypes()) {
            const s_NailBarType& b = BarTypes()[static_cast<size_t>(barTypeIndex)];
            pounds = CapacityInPounds(b.kind, b.area, b.diameter, b.yieldStress, b.yieldForce);
        }
    } else {
        pounds =
            CapacityInPounds(capacityOption, barArea, barDiameter, barYieldStress, barYieldForce);
    }
    return s_UnitValueType(pounds, ForcePounds).ForceIn(forceUnit);
}

double Cpp_NailProperties::PulloutResistancePerLength(int forcePerLengthUnit) const {
    double poundsPerFoot = 0.0;
    // Bond acts on the wall of the hole, so the stress is multiplied by the circumference: pi *
    // 0.5 ft * 1000 gives about 1571 pounds per foot.
    if (pulloutOption == ByBondStressAndHoleDiameter)
        poundsPerFoot = Pi() * holeDiameter.LengthIn(LengthFeet) * bondStress.StressIn(0);
    else if (pulloutOption == ByResistancePerLength)
        poundsPerFoot = resistancePerLength.ForcePerLengthIn(0);
    return s_UnitValueType(poundsPerFoot, 0).ForcePerLengthIn(forcePerLengthUnit);
}

bool Cpp_NailProperties::DesignValuesPerWidth(int lengthUnit, int forceUnit, double sh, double& P,
                                              double& Th, double& T) const {
    // The outputs are cleared first, so a caller that ignores a false result reads zeros.
    P = Th = T = 0.0;
    const double shFeet = s_UnitValueType(sh, lengthUnit).LengthIn(LengthFeet);
    const double fs = supplementalFactorOfSafety;
    if (!(shFeet > 0.0) || !(fs > 0.0)) return false;
    // One nail serves a strip as wide as the horizontal spacing: 1000 pounds per foot with alphaQ
    // 0.5, a spacing of 5 ft and a factor of 2 gives 500 / 10 = 50.
    const double pBase = alphaQ * PulloutResistancePerLength(0) / (shFeet * fs);
    const double thBase = alphaF * nailHeadStrength.ForceIn(ForcePounds) / (shFeet * fs);
    const double tBase = alphaN * Capacity(ForcePounds) / (shFeet * fs);
    const double f = PoundIn(forceUnit);
    const double l = FootIn(lengthUnit);
    // P is per area, so the length factor counts twice: in inches l is 12, and 1440 pounds per
    // square foot become 10 per square inch. Th and T are per length and divide by l once.
    P = pBase * f / (l * l);
    Th = thBase * f / l;
    T = tBase * f / l;
    return true;
}

void Cpp_NailProperties::WriteKLIVEN4InputDataFile(std::FILE* file) const {
    // Each value "  %15.8e", exact in the document; a unit index after it "  %5d".
    const auto e = [](double v) { return "  " + ExactNumber("%15.8e", v); };
    const auto unit = [&](const s_UnitValueType& u) {
        return e(u.value) + FormatText("  %5d", u.unitIndex);
    };
    std::fprintf(file, "%-s\n", name.c_str());
    std::fprintf(file, "     %10d     %10d     %10d\n", capacityOption, pulloutOption,
                 barTypeIndex);
    const std::string out = unit(barArea) + unit(barDiameter) + "\n" + unit(barYieldStress) +
                            unit(barYieldForce) + "\n" + unit(nailHeadStrength) + "\n" +
                            unit(holeDiameter) + unit(bondStress) + unit(resistancePerLength) +
                            "\n" + e(alphaF) + e(alphaN) + e(alphaQ) +
                            e(supplementalFactorOfSafety) + "\n";
    std::fputs(out.c_str(), file);
}
