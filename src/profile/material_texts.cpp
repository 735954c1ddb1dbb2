// The texts that show a material and its strength: label/value rows for the page of a selected
// item, items of the information tree, and short tool tips. The pore-pressure part of each comes
// from the pore-pressure record.

#include <cstdio>

#include "core/format_text.h"
#include "core/preferences.h"
#include "core/text_formats.h"
#include "core/unit_words.h"
#include "graphics/drawing_attributes.h"
#include "profile/material_properties.h"
#include "profile/shear_strength.h"

namespace {

// "%1.Nf" with the decimals.
std::string Format(int decimals) {
    // Falls back to two decimals when no format can be built, so callers get a usable format
    // either way.
    std::string format;
    if (!Cpp_Strings::MakeNumberFormat(1, 1, decimals, format)) format = "%1.2f";
    return format;
}

std::string StressFormat() { return Format(Cpp_KlivenSettings::StressDecimals()); }
std::string AngleFormat() { return Format(Cpp_KlivenSettings::AngleDecimals()); }
std::string CoordinateFormat() { return Format(Cpp_KlivenSettings::CoordinateDecimals()); }

// Adds one line per point directly under parent, in the order of the list; an empty envelope
// leaves the heading without children.
void AddEnvelopeItems(platform::InfoWindowService& info, platform::InfoItem parent,
                      const std::vector<s_NonlinearPtType>& points) {
    const std::string c = CoordinateFormat();
    for (const auto& p : points)
        info.AddText(parent, "Normal stress: " + FormatDynamic(c, p.normalStress) +
                                 " , Shear stress: " + FormatDynamic(c, p.shearStress));
}

}  // namespace

// Writes label and value rows for the strength option. It returns true whatever the option, so
// AddRows goes on to the pore-pressure rows even when no strength row was added.
bool Cpp_ShearStrength::GetPropertyGridText(Cpp_NameValueList& rows) const {
    const std::string s = StressFormat();
    const char* option = "Shear strength option:";
    // Several fields change meaning with option_, so none may be read without checking it. cOverP_
    // is the c/p ratio for option 4, the normally consolidated ratio for 10 and the minimum c/p
    // for 16; cZero_ is the intercept strength, the exponent and the maximum c/p in the same three
    // cases.
    switch (option_) {
    case 0: rows.AddText(option, "NONE"); break;
    case 1:
        rows.AddText(option, "Conventional - cohesion, friction angle");
        rows.AddFormatted("Cohesion:", s.c_str(), GetCohesion());
        rows.AddFormatted("Friction angle (degrees):", s.c_str(), GetFrictionAngle());
        break;
    case 2:
        rows.AddText(option, "Strength increases linearly with depth below profile line");
        rows.AddFormatted("Strength at profile line elevation:", s.c_str(), strength_);
        rows.AddFormatted("Rate of strength increase with depth:", s.c_str(), rate_);
        break;
    case 3:
        rows.AddText(option, "Strength increases linearly with depth below reference elevation");
        rows.AddFormatted("Strength at reference elevation:", s.c_str(), strength_);
        rows.AddFormatted("Rate of strength increase with depth:", s.c_str(), rate_);
        rows.AddFormatted("Reference elevation:", CoordinateFormat().c_str(), referenceElevation_);
        break;
    case 4:
        rows.AddText(option, "Strength specified by constant normalized strength (c/p) ratio");
        rows.AddFormatted("Constant normalized strength (c/p) ratio:", s.c_str(), cOverP_);
        rows.AddFormatted("\"Intercept\" strength:", s.c_str(), cZero_);
        rows.AddFormatted("Minimum strength:", s.c_str(), minimum_);
        rows.AddFormatted("Maximum strength:", s.c_str(), maximum_);
        break;
    case 5:
        rows.AddText(option, "Strength is anisotropic");
        // The page gives just the number of points here; the values themselves are listed by
        // AddInformation.
        rows.AddText("Number of points defining anisotropic cohesion:",
                     FormatText("%1d", CohesionPointCount()).c_str());
        rows.AddText("Number of points defining anisotropic friction angle:",
                     FormatText("%1d", FrictionPointCount()).c_str());
        break;
    case 6:
        rows.AddText(option, "Nonlinear envelope - defined by phi-zero & delta-phi");
        rows.AddFormatted("Phi-zero (degrees)", s.c_str(), GetPhiZero());
        rows.AddFormatted("Delta-phi (degrees)", s.c_str(), GetDeltaPhi());
        rows.AddFormatted("Reference pressure", "%1.6f", referencePressure_);
        // Zero selects the minor principal stress; any other value is shown as the normal stress
        // on the failure plane.
        rows.AddText("Pressure option", pressureOption_ == 0
                                            ? "Uses estimated minor principal stress"
                                            : "Uses normal stress on the failure plane");
        break;
    case 7:
        rows.AddText(option, "Strength is defined by general nonlinear envelope");
        rows.AddText("Number of points defining nonlinear envelope:",
                     FormatText("%1d", static_cast<int>(normals_.size())).c_str());
        break;
    case 8:
        rows.AddText(option, "Undrained strength varies laterally");
        // The lines are numbered from 1 for the reader, so index 0 appears as "Lateral strength
        // line: 1".
        for (size_t i = 0; i < lateral_.size(); ++i) {
            rows.AddText(FormatText("Lateral strength line: %d", static_cast<int>(i) + 1),
                         FormatText("X = %1.2f", lateral_[i].x).c_str());
            rows.AddFormatted("    Y-Top of stratum:", "%1.6f", lateral_[i].strengthTop);
            rows.AddFormatted("    Y-Bottom of stratum:", "%1.6f", lateral_[i].strengthBottom);
        }
        break;
    case 9:
        rows.AddText(option, "Undrained strength interpolated");
        rows.AddFormatted("Minimum interpolated strength:", s.c_str(), minimum_);
        rows.AddFormatted("Maximum interpolated strength:", s.c_str(), maximum_);
        break;
    case 10:
        rows.AddText(option, "SHANSEP");
        rows.AddFormatted("Normally consolidated c/p ratio:", s.c_str(), cOverP_);
        rows.AddFormatted("Exponent:", s.c_str(), cZero_);
        // referencePressure_ holds this value for option 10, while option 6 uses the same field
        // for its reference pressure. It is shown with the decimals set for alternate forces, not
        // those for stresses.
        rows.AddFormatted("Maximum past pressure or overconsolidation ratio:",
                          Format(Cpp_KlivenSettings::AlternateForceDecimals()).c_str(),
                          referencePressure_);
        break;
    case 13: rows.AddText(option, "Infinitely (very) strong"); break;
    default: break;  // 11, 12 and the others add no row
    }
    return true;
}

// Builds the short text with fixed two-decimal numbers, not the decimals from the preferences, and
// without stress or length units. The old content of text is replaced in each branch, the default
// included. Lines are separated by "\n" with none at the end, which lets UnitWeightToolTip and
// StrengthCell join the text to other parts.
bool Cpp_ShearStrength::GetToolTipText(std::string& text) const {
    double a, b, c, d;
    switch (option_) {
    case 1:
        text =
            FormatText("Cohesion: %1.2f\nFriction angle: %1.2f", GetCohesion(), GetFrictionAngle());
        break;
    case 2:
        text = FormatText("Strength @ profile line: %1.2f\nIncrease with depth %1.2f", strength_,
                          rate_);
        break;
    case 3:
        text = FormatText(
            "Strength @ reference elevation: %1.2f\nIncrease with depth: %1.2f\nReference "
            "elevation: %1.2f",
            strength_, rate_, referenceElevation_);
        break;
    case 4:
        text = FormatText("Constant c/p: %1.2f\nC-zero: %1.2f\nMinimum C: %1.2f\nMaximum C: %1.2f",
                          cOverP_, cZero_, minimum_, maximum_);
        break;
    case 5: text = "Strength Option: Anisotropic"; break;
    case 7: text = "Strength Option: General nonlinear"; break;
    case 8:
        text =
            FormatText("Strength option: Laterally varying strength\nNumber of strength lines: %1d",
                       static_cast<int>(lateral_.size()));
        break;
    case 9:
        text = FormatText("Strength option: Interpolate Su\nMinimum s: %1.2f\nMaximum s: %1.2f",
                          minimum_, maximum_);
        break;
    case 10: text = "SHANSEP Strength:"; break;
    case 11:
        // Fills the intercept and slope for Kc = 1, then the intercept and slope for Kc = Kf. a to
        // d have no value before this call and are used in this case alone.
        GetTwoStageLinearParameters(a, b, c, d);
        text = FormatText(
            "Strength option: 2-Stage, Linear\nd (Kc = 1): %1.2f\npsi (Kc = 1): %1.2f\nd (Kc = "
            "Kf): %1.2f\npsi (Kc = Kf): %1.2f",
            a, b, c, d);
        break;
    case 12:
        // The envelopes of this option are kept as two point lists, normals_ for Kc = 1 and
        // normals2_ for Kc = Kf, and the text gives their lengths.
        text = FormatText(
            "Strength option: 2-Stage, Nonlinear\n%1d points on Kc = 1 envelope\n%1d points on Kc "
            "= Kf envelope",
            static_cast<int>(normals_.size()), static_cast<int>(normals2_.size()));
        break;
    case 13: text = "Strength option: Very strong"; break;
    case 16:
        // Here cOverP_ and cZero_ are the two ends of the c/p range, not a ratio and an intercept.
        text = FormatText(
            "Strength option: Interpolate c/p\nMinimum c/p: %1.2f\nMaximum c/p: %1.2f\nMinimum s: "
            "%1.2f\nMaximum s: %1.2f",
            cOverP_, cZero_, minimum_, maximum_);
        break;
    default: text = "Strength Option: ????"; break;
    }
    return true;
}

// Gives the tool tip's text with units behind the values. The options handled here carry their own
// copy of the labels, so a change of wording in GetToolTipText has to be made here as well, or the
// table and the tool tip will differ.
bool Cpp_ShearStrength::GetTextWithUnits(std::string& text) const {
    // The leading space is part of each suffix, so the number formats below must not end with one.
    const std::string s = " " + UnitName(Quantity::Stress);
    const std::string rate = " " + UnitName(Quantity::UnitWeight);  // stress per depth
    const std::string length = " " + UnitName(Quantity::Length);
    double a, b, c, d;
    switch (option_) {
    case 1:
        text = FormatText("Cohesion: %1.2f", GetCohesion()) + s +
               FormatText("\nFriction angle: %1.2f degrees", GetFrictionAngle());
        break;
    case 2:
        text = FormatText("Strength @ profile line: %1.2f", strength_) + s +
               FormatText("\nIncrease with depth %1.2f", rate_) + rate;
        break;
    case 3:
        text = FormatText("Strength @ reference elevation: %1.2f", strength_) + s +
               FormatText("\nIncrease with depth: %1.2f", rate_) + rate +
               FormatText("\nReference elevation: %1.2f", referenceElevation_) + length;
        break;
    case 4:
        // The c/p ratio has no dimension and gets no unit. The suffix after this piece belongs to
        // C-zero, the last number in it.
        text = FormatText("Constant c/p: %1.2f\nC-zero: %1.2f", cOverP_, cZero_) + s +
               FormatText("\nMinimum C: %1.2f", minimum_) + s +
               FormatText("\nMaximum C: %1.2f", maximum_) + s;
        break;
    case 9:
        text = FormatText("Strength option: Interpolate Su\nMinimum s: %1.2f", minimum_) + s +
               FormatText("\nMaximum s: %1.2f", maximum_) + s;
        break;
    case 11:
        GetTwoStageLinearParameters(a, b, c, d);
        // Each piece is cut right after a number that needs the stress unit. The middle one
        // therefore holds the first slope and the second intercept, b and c, and the suffix behind
        // it applies to c.
        text = FormatText("Strength option: 2-Stage, Linear\nd (Kc = 1): %1.2f", a) + s +
               FormatText("\npsi (Kc = 1): %1.2f degrees\nd (Kc = Kf): %1.2f", b, c) + s +
               FormatText("\npsi (Kc = Kf): %1.2f degrees", d);
        break;
    case 16:
        text = FormatText("Strength option: Interpolate c/p\nMinimum c/p: %1.2f\nMaximum c/p: "
                          "%1.2f\nMinimum s: %1.2f",
                          cOverP_, cZero_, minimum_) +
               s + FormatText("\nMaximum s: %1.2f", maximum_) + s;
        break;
    // The remaining options have no value that needs a unit, or no value at all, so their plain
    // tool tip is used unchanged.
    default: return GetToolTipText(text);
    }
    return true;
}

// Adds the strength to the information tree under parent, with the decimals from the preferences.
// Single values become direct children, while lists of points get a heading item with the points
// below it. An option without a case adds nothing and the result is still true.
bool Cpp_ShearStrength::AddInformation(platform::InfoWindowService& info,
                                       platform::InfoItem parent) const {
    const std::string s = StressFormat();
    const std::string angle = AngleFormat();
    switch (option_) {
    case 1:
        info.AddReal(parent, "Cohesion:", cohesion_, s);
        info.AddReal(parent, "Friction angle (degrees):", GetFrictionAngle(), angle);
        break;
    case 2:
        info.AddReal(parent, "Strength at profile line:", strength_, s);
        info.AddReal(parent, "Increase in strength with depth:", rate_, s);
        break;
    case 3:
        info.AddReal(parent, "Strength at reference elevation:", strength_, s);
        info.AddReal(parent, "Increase in strength with depth:", rate_, s);
        info.AddReal(parent, "Reference elevation:", referenceElevation_, CoordinateFormat());
        break;
    case 4:
        // The ratio has its own decimals setting, separate from the one used for the three
        // strengths after it.
        info.AddReal(parent, "Constant normalized strength (c/p) ratio:", cOverP_,
                     Format(Cpp_KlivenSettings::CpRatioDecimals()));
        info.AddReal(parent, "\"Intercept\" strength:", cZero_, s);
        info.AddReal(parent, "Minimum strength:", minimum_, s);
        info.AddReal(parent, "Maximum strength:", maximum_, s);
        break;
    case 5: {
        // The returned item is the parent of the point lines, so the points are nested under this
        // heading and not beside it.
        platform::InfoItem item = info.AddText(parent, "Anisotropic strengths");
        for (const auto& p : GetAnisotropicParameters())
            info.AddText(item,
                         "Angle: " + FormatDynamic(angle, p.angle) +
                             " , Cohesion: " + FormatDynamic(s, p.cohesion) +
                             ", Friction angle (degs): " + FormatDynamic(angle, p.frictionAngle));
        break;
    }
    case 7:
        // The heading is added while the arguments are evaluated, and its item becomes the parent
        // for the points, so it exists before the first of them.
        AddEnvelopeItems(info, info.AddText(parent, "General nonlinear strength envelope"),
                         GetNonlinearEnvelope());
        break;
    case 9:
        info.AddText(parent, "Undrained shear strengths are interpolated");
        info.AddReal(parent, "Minimum interpolated value used: ", minimum_, s);
        info.AddReal(parent, "Maximum interpolated value used: ", maximum_, s);
        break;
    case 11: {
        double d1, psi1, d2, psi2;
        // The four results come back as intercept, slope, intercept, slope. The same order is
        // relied on by both tool tip texts, so a change to it would swap stresses and angles there
        // too.
        GetTwoStageLinearParameters(d1, psi1, d2, psi2);
        info.AddText(parent, "Two-stage strengths linear envelopes");
        info.AddReal(parent, "Intercept for Kc = 1 envelope:", d1, s);
        info.AddReal(parent, "Slope for Kc = 1 envelope (degs):", psi1, angle);
        info.AddReal(parent, "Intercept for Kc = Kf envelope:", d2, s);
        info.AddReal(parent, "Slope for Kc = Kf envelope (degs):", psi2, angle);
        break;
    }
    case 12:
        // GetTwoStageEnvelope takes 1 for the Kc = 1 envelope and 2 for the Kc = Kf one; the
        // headings have to match these numbers.
        AddEnvelopeItems(info,
                         info.AddText(parent, "Stage 2 nonlinear strength envelope for Kc = 1"),
                         GetTwoStageEnvelope(1));
        AddEnvelopeItems(info,
                         info.AddText(parent, "Stage 2 nonlinear strength envelope for Kc = Kf"),
                         GetTwoStageEnvelope(2));
        break;
    case 13: info.AddText(parent, "Very (infinitely) strong material"); break;
    default: break;
    }
    return true;
}

// The rows come in a fixed order: unit weight, strength, pore pressure. A false result from the
// strength part ends the list before the pore-pressure rows, and otherwise the pore-pressure
// record decides the result.
bool Cpp_MaterialStageData::AddRows(Cpp_NameValueList& rows) const {
    rows.AddFormatted("Unit weight:", Format(Cpp_KlivenSettings::UnitWeightDecimals()).c_str(),
                      unitWeight_);
    if (!strength_.GetPropertyGridText(rows)) return false;
    return porePressure_.GetGridRows(rows);
}

// Joins unit weight, strength and pore pressure with line breaks. A constant unit weight of 120
// with cohesion 200 and friction angle 30 gives "Unit Wt.: 120.00", "Cohesion: 200.00" and
// "Friction angle: 30.00" on three lines.
std::string Cpp_MaterialStageData::UnitWeightToolTip() const {
    std::string text;
    switch (unitWeightOption_) {
    case UnitWeightConstant: text = FormatText("Unit Wt.: %1.2f", unitWeight_); break;
    case UnitWeightLateral: text = "Unit Wt.: Varies laterally"; break;
    case UnitWeightInterpolated: text = "Unit Wt.: Interpolated"; break;
    default: text = "Unit Wt.: ?????"; break;
    }
    std::string strength;
    strength_.GetToolTipText(strength);
    text += "\n" + strength;
    std::string porePressure;
    porePressure_.ShortDescription(porePressure);
    // The break is added only together with a description, so the tool tip does not end in a blank
    // line.
    if (!porePressure.empty()) text += "\n" + porePressure;
    return text;
}

bool Cpp_MaterialProperties::GetUnitWeightToolTip(int stage, std::string& text) const {
    // Stage is called with 1 or 2 only. For any other number the text is cleared, so a caller that
    // ignores the result does not show the text of an earlier call.
    if (stage != 1 && stage != 2) {
        text.clear();
        return false;
    }
    text = Stage(stage).UnitWeightToolTip();
    return true;
}

// Stage 1 opens the listing with the title and the material's description. Any other stage is set
// off by a dashed line and does not repeat them, so it reads properly only after stage 1.
bool Cpp_MaterialProperties::PrintHeading(int stage, Cpp_NameValueList& rows) const {
    if (stage == 1) {
        rows.AddText("*** Material Properties ***", "***************************************");
        rows.AddText("Stage:", "1");
        std::string description;
        // The description is asked for with a limit of 80, and its row is left out when
        // DescriptionPrefix returns false.
        if (DescriptionPrefix(description, 80))
            rows.AddText("Material Description:", description.c_str());
    } else {
        const char* dashes = "- - - - - - - - - - - - - - - - - - - -";
        // The same dashes fill the label and the value, so the separator runs across both columns.
        rows.AddText(dashes, dashes);
        rows.AddText("Stage:", FormatText("%1d", stage).c_str());
    }
    Stage(stage).AddRows(rows);
    return true;
}

bool Cpp_MaterialProperties::AddInformation(platform::InfoWindowService& info, int stage,
                                            platform::InfoItem parent) const {
    // Without a window there is nothing to fill, and this counts as success. The test comes before
    // the record is looked up.
    if (!info.Exists()) return true;
    const auto& record = Stage(stage);
    const std::string w = Format(Cpp_KlivenSettings::UnitWeightDecimals());
    // Constant weights give one value and lateral ones a heading with a child per point. Any other
    // option, interpolated included, adds no unit-weight line, and the tree goes on with the
    // strength.
    if (record.GetUnitWeightOption() == Cpp_MaterialStageData::UnitWeightConstant) {
        info.AddReal(parent, "Unit weight:", record.GetConstantUnitWeight(), w);
    } else if (record.GetUnitWeightOption() == Cpp_MaterialStageData::UnitWeightLateral) {
        platform::InfoItem item = info.AddText(parent, "Unit weights vary laterally:");
        const std::string c = CoordinateFormat();
        for (const auto& p : record.GetLateralUnitWeights())
            info.AddText(item, "X: " + FormatDynamic(c, p.x) +
                                   " , Unit weight: " + FormatDynamic(w, p.unitWeight));
    }
    // Strength and pore pressure go under the same parent as the unit weight, in the order that
    // AddRows uses. The results of both calls are not looked at.
    record.GetShearStrengthRecord().AddInformation(info, parent);
    record.GetPorePressureRecord().Describe(info, parent);
    return true;
}
