/*
 * Works out where a row of nails sits on a slope, converts its lengths between units, and moves
 * the layout to and from the dialog page and the input data file. GetSpacingAndCount is the base:
 * it resolves the four vertical options into a spacing and a count, and GetTopNailElevation and
 * GetHorizontalSpacing build on its result and pass on or absorb its failure. Derived values are
 * computed at each call and not stored, so a change to a field takes effect at once.
 */
#include "loads/nail_layout.h"

#include <cmath>
#include <string>

#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/unit_words.h"
#include "core/units.h"

namespace {
// Integer part plus 1 when the fraction is at least 0.5; negative values truncate toward zero.
double RoundUpHalf(double x) {
    const double whole = std::trunc(x);
    if (x < 0.0) return whole;
    return x - whole >= 0.5 ? whole + 1.0 : whole;
}
}  // namespace

bool Cpp_NailLayout::GetSpacingAndCount(double& s, int& n) const {
    const double highest = topOfSlope - distanceFromTop;
    const double lowest = bottomOfSlope + distanceFromBottom;
    switch (verticalOption) {
    case ByTopCountSpacing:
    case ByBottomCountSpacing:
        s = verticalSpacing;
        n = numberOfNails;
        return true;
    case ByTopBottomCount:
        if (numberOfNails < 1) return false;
        n = numberOfNails;
        // With n nails there are n - 1 gaps: from 20 down to 5 with 4 nails the spacing is 15 / 3
        // = 5. A single nail has no gap, and the 0 avoids a division by zero.
        s = n > 1 ? (highest - lowest) / (n - 1) : 0.0;
        return true;
    case ByTopBottomSpacing:
        // The negated test also turns away NaN, which a plain "<= 0" would let through.
        if (!(verticalSpacing > 0.0)) return false;
        s = verticalSpacing;
        // The spacing is kept and the count is fitted to it: a height of 15 at spacing 4 gives
        // 3.75 gaps, rounded to 4, so 5 nails. These span 16, so the lowest nail need not fall
        // exactly on the bottom elevation.
        n = static_cast<int>(RoundUpHalf((highest - lowest) / s)) + 1;
        return true;
    default: return false;
    }
}

bool Cpp_NailLayout::GetTopNailElevation(double& y) const {
    double s = 0.0;
    int n = 0;
    if (!GetSpacingAndCount(s, n)) return false;
    // Only the option measured from the bottom has to climb the row: bottom 10, distance 2 and 4
    // nails at spacing 5 give 12 + 15 = 27.
    if (verticalOption == ByBottomCountSpacing)
        y = bottomOfSlope + distanceFromBottom + (n - 1) * s;
    else
        y = topOfSlope - distanceFromTop;
    return true;
}

double Cpp_NailLayout::GetHorizontalSpacing() const {
    if (!sameAsVertical) return horizontalSpacing;
    double s = 0.0;
    int n = 0;
    return GetSpacingAndCount(s, n) ? s : 0.0;
}

// atan(1) is pi / 4, the radians of 45 degrees, so 90 degrees becomes pi / 2.
double Cpp_NailLayout::GetInclination() const { return inclination * std::atan(1.0) / 45.0; }

void Cpp_NailLayout::WriteKLIVEN4InputDataFile(std::FILE* file) const {
    std::fprintf(file, "          %1d\n", propertySet);
    std::fprintf(file, "          %1d\n", facing);
    // Each value "%15.8e", exact in the document.
    const auto e = [](double v) { return ExactNumber("%15.8e", v); };
    if (sameAsVertical)
        std::fprintf(file, "          1 0.0\n");
    else
        std::fprintf(file, "          0 %s\n", e(horizontalSpacing).c_str());
    std::fprintf(file, "          %1d\n", verticalOption);
    std::fprintf(file, "          %1d\n", numberOfNails);
    // A layout without a unit of its own writes none: it stays in the problem's unit.
    const std::string unit = lengthUnit >= 0 ? FormatText("  %5d", lengthUnit) : std::string();
    const std::string out = "  " + e(verticalSpacing) + "  " + e(topOfSlope) + "  " +
                            e(distanceFromTop) + "  " + e(bottomOfSlope) + "  " +
                            e(distanceFromBottom) + "\n  " + e(inclination) + "  " + e(nailLength) +
                            unit + "\n";
    std::fputs(out.c_str(), file);
}

Cpp_NailLayout Cpp_NailLayout::InLengthUnit(int target) const {
    int from = lengthUnit, force = 0;
    // An index outside the known units falls back to the length unit of the current unit system;
    // force only receives the second output.
    if (from < 0 || from >= LengthUnitCount) UnitIndicesOf(GetUnitSystem(), from, force);
    Cpp_NailLayout converted = *this;
    converted.lengthUnit = target;
    // The inclination and the nail count carry no length unit, so they stay as copied.
    for (double* value :
         {&converted.horizontalSpacing, &converted.verticalSpacing, &converted.topOfSlope,
          &converted.distanceFromTop, &converted.bottomOfSlope, &converted.distanceFromBottom,
          &converted.nailLength})
        *value = s_UnitValueType(*value, from).LengthIn(target);
    return converted;
}

s_NailLayoutPage Cpp_NailLayout::ToDialogData() const {
    s_NailLayoutPage page;
    page.nailType = propertySet;
    if (propertySet < 1) return page;
    page.face = facing;
    page.unit = lengthUnit;
    page.sameAsVertical = sameAsVertical;
    page.horizontalSpacing = horizontalSpacing;
    page.option = verticalOption;
    page.numberOfNails = numberOfNails;
    page.verticalSpacing = verticalSpacing;
    page.topY = topOfSlope;
    page.topDistance = distanceFromTop;
    page.bottomY = bottomOfSlope;
    page.bottomDistance = distanceFromBottom;
    page.inclination = inclination;
    page.length = nailLength;
    return page;
}

void Cpp_NailLayout::FromDialogData(const s_NailLayoutPage& page) {
    propertySet = page.nailType;
    if (page.nailType <= 0) return;
    facing = page.face;
    lengthUnit = page.unit;
    sameAsVertical = page.sameAsVertical;
    // With equal spacings the entered value is dropped, since GetHorizontalSpacing then takes the
    // vertical one.
    horizontalSpacing = page.sameAsVertical ? 0.0 : page.horizontalSpacing;
    verticalOption = page.option;
    numberOfNails = page.numberOfNails;
    verticalSpacing = page.verticalSpacing;
    topOfSlope = page.topY;
    distanceFromTop = page.topDistance;
    bottomOfSlope = page.bottomY;
    distanceFromBottom = page.bottomDistance;
    inclination = page.inclination;
    nailLength = page.length;
}
