/*
 * Keeps the shear strength of a material under a numbered strength option, and converts, writes
 * and checks its parameters. The option decides which members count, so SetStrengthOption comes
 * first and the setters and Add functions for that option follow. Strength angles are taken and
 * returned in degrees but stored in radians; the angles of option 15 stay as given. The point
 * lists share resetFlag_, which makes the next added point start a new list. Check can reverse
 * stored curves and WriteStrengthProperties can resample them, so both may change the object.
 */
#include "profile/shear_strength.h"

#include <algorithm>
#include <cctype>

#include "core/exact_numbers.h"
#include "core/format_text.h"
#include "core/geometry.h"
#include "core/kliven4_messages.h"
#include "core/preferences.h"
#include "core/text_exception.h"
#include "core/text_formats.h"
#include "profile/strength_messages.h"

namespace {

// An angle held in radians, written in degrees.
std::string PrintDegrees(const std::string& format, double radians) {
    return ExactDegreesText(FormatDynamic(format, RadiansToDegrees(radians)), radians);
}

// The format must take exactly one int. Output longer than the buffer would be cut off, which the
// short formats used here do not reach.
std::string PrintInt(const char* format, int value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Indent of the data lines and gap between their fields. Both strings are built during static
// initialisation, so code that uses them must not be run from another file's static initialisers.
const std::string fifteen(15, ' ');
const std::string five(5, ' ');

// Order test of a curve: true when in order (possibly after reversing a wholly non-increasing
// curve; then reversed is set).
bool OrderCurve(std::vector<double>& x, std::vector<double>& y, bool& reversed) {
    // Cleared on entry, so a caller can use one flag for several curves without a result carrying
    // over.
    reversed = false;
    const size_t k = x.size();
    size_t i = 0;
    while (i + 1 < k && !(x[i] > x[i + 1])) ++i;
    // No x was greater than its successor. Equal neighbours are allowed, so 0, 10, 10, 20 is in
    // order, as is a curve with fewer than two points.
    if (i + 1 >= k) return true;
    // One rising step rules out reversal: 20, 10, 10, 0 can be turned round, while 0, 20, 10 is
    // refused and left as it was.
    for (size_t j = 0; j + 1 < k; ++j)
        if (x[j + 1] > x[j]) return false;
    // Both lists are turned together so that each y stays with its x.
    std::reverse(x.begin(), x.end());
    std::reverse(y.begin(), y.end());
    reversed = true;
    return true;
}

}  // namespace

// Empties the point lists but leaves the option and the single-valued parameters alone. The flag
// is raised so that the next added point begins a new list.
void Cpp_ShearStrength::FreeArrays() {
    cohesionValues_.clear();
    cohesionAngles_.clear();
    frictionValues_.clear();
    frictionAngles_.clear();
    normals_.clear();
    shears_.clear();
    normals2_.clear();
    shears2_.clear();
    lateral_.clear();
    profile_.clear();
    factorAngles_.clear();
    factors_.clear();
    resetFlag_ = true;
}

// Assigning a fresh object also returns the option and the single-valued parameters to their
// initial values, which FreeArrays does not do.
void Cpp_ShearStrength::Reset() { *this = Cpp_ShearStrength(); }

// The lists are emptied even when the option stays the same. Single values survive: going from
// option 2 to 3 keeps strength_ and rate_ until SetParameters replaces them.
void Cpp_ShearStrength::SetStrengthOption(int option) {
    FreeArrays();
    option_ = option;
}

// Maps two initials, in either case, to an option number, with 0 for a pair that is not
// recognised. Options 8, 10, 14, 15 and 16 cannot be reached this way and have to be set by
// number.
int Cpp_ShearStrength::OptionFromInitials(char first, char second) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII input.
    const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(first)));
    const char b = static_cast<char>(std::toupper(static_cast<unsigned char>(second)));
    switch (a) {
    case 'C': return b == 'P' ? 4 : 1;
    case 'I':
        if (b == 'S') return 9;
        if (b == 'C' || b == 'A') return 0;
        return 1;
    case 'L': return 2;
    case 'R': return 3;
    case 'A': return 5;
    case 'N': return 7;
    case 'P': return 6;
    case '2':
    case 'T':
        if (b == 'L') return 11;
        if (b == 'N') return 12;
        return 0;
    case 'V': return b == 'S' ? 13 : 0;
    }
    return 0;
}

// A failed decode still takes effect: the option becomes 0 and the earlier point lists are gone.
bool Cpp_ShearStrength::DecodeStrengthOption(char first, char second) {
    SetStrengthOption(OptionFromInitials(first, second));
    return option_ != 0;
}

// The meaning of each slot in the value array depends on the current option, so the option must be
// set beforehand. Under option 1, the values 200 and 30 become a cohesion of 200 and a friction
// angle of about 0.5236 radians. Options without a case here leave the object unchanged.
void Cpp_ShearStrength::SetParameters(const s_StrengthParameters& p) {
    const double* v = p.value;
    switch (option_) {
    case 1:
        cohesion_ = v[0];
        frictionAngle_ = DegreesToRadians(v[1]);
        break;
    case 2:
        strength_ = v[0];
        rate_ = v[1];
        break;
    case 3:
        strength_ = v[0];
        rate_ = v[1];
        // The reference elevation is the third value here, although WriteStrengthProperties puts
        // it first on the data line.
        referenceElevation_ = v[2];
        break;
    case 4:
        cOverP_ = v[0];
        cZero_ = v[1];
        minimum_ = v[2];
        maximum_ = v[3];
        break;
    case 9:
        minimum_ = v[0];
        maximum_ = v[1];
        break;
    case 11:
        d1_ = v[0];
        psi1_ = DegreesToRadians(v[1]);
        d2_ = v[2];
        psi2_ = DegreesToRadians(v[3]);
        break;
    }
}

// Called before a point is stored. After FreeArrays or one of the setters that raise the flag, the
// first point clears the old lists; later points are appended.
void Cpp_ShearStrength::BeginPoints() {
    if (resetFlag_) {
        const int option = option_;
        FreeArrays();
        option_ = option;
        // Lowered only after FreeArrays, which raises it; otherwise each new point would wipe out
        // the one before.
        resetFlag_ = false;
    }
}

// Under another option the point is refused with false and the stored lists stay untouched.
bool Cpp_ShearStrength::AddAnisotropicPoint(double angle, double cohesion, double friction) {
    if (option_ != 5) return false;
    BeginPoints();
    cohesionValues_.push_back(cohesion);
    cohesionAngles_.push_back(DegreesToRadians(angle));
    frictionValues_.push_back(DegreesToRadians(friction));
    // The angle is stored a second time because cohesion and friction are separate curves, which
    // Check tests and reverses one by one.
    frictionAngles_.push_back(DegreesToRadians(angle));
    return true;
}

bool Cpp_ShearStrength::AddNonlinearPoint(double normalStress, double shearStress) {
    if (option_ != 7) return false;
    BeginPoints();
    normals_.push_back(normalStress);
    shears_.push_back(shearStress);
    return true;
}

bool Cpp_ShearStrength::AddTwoStageNonlinearPoint(double normal1, double shear1, double normal2,
                                                  double shear2) {
    if (option_ != 12) return false;
    // The four lists grow together here, so both envelopes have equal length when they are built
    // point by point.
    BeginPoints();
    normals_.push_back(normal1);
    shears_.push_back(shear1);
    normals2_.push_back(normal2);
    shears2_.push_back(shear2);
    return true;
}

// A wrong option throws here, where the other Add functions return false.
void Cpp_ShearStrength::AddAnisotropicInterpolationPoint(double angle, double factor) {
    if (option_ != 15)
        throw Cpp_TextException(
            "Cpp_ShearStrength::AddAnisotropicInterpolationPoint - Invalid strength option");
    BeginPoints();
    // Kept in the unit it was given in, without the conversion to radians used for the other
    // angles; the writer prints it unconverted as well.
    factorAngles_.push_back(angle);
    factors_.push_back(factor);
}

// The single-value getters return 0 under a foreign option, because the member may still hold a
// number from an earlier one.
double Cpp_ShearStrength::GetCohesion() const { return option_ == 1 ? cohesion_ : 0.0; }
double Cpp_ShearStrength::GetFrictionAngle() const {
    return option_ == 1 ? ShownDegrees(frictionAngle_) : 0.0;
}
// strength_ serves options 2 and 3 with different meanings, so each has its own getter and only
// the matching one returns the value.
double Cpp_ShearStrength::GetStrengthAtProfileLine() const {
    return option_ == 2 ? strength_ : 0.0;
}
double Cpp_ShearStrength::GetStrengthAtReference() const { return option_ == 3 ? strength_ : 0.0; }
double Cpp_ShearStrength::GetReferenceElevation() const {
    return option_ == 3 ? referenceElevation_ : 0.0;
}
double Cpp_ShearStrength::GetRateOfIncrease() const {
    return option_ == 2 || option_ == 3 ? rate_ : 0.0;
}

// Only option 4 gets values. Option 10 uses cOverP_ and cZero_ too, but receives zeros from this
// function.
void Cpp_ShearStrength::GetCOverPParameters(double& cOverP, double& cZero, double& minimum,
                                            double& maximum) const {
    const bool ok = option_ == 4;
    cOverP = ok ? cOverP_ : 0.0;
    cZero = ok ? cZero_ : 0.0;
    minimum = ok ? minimum_ : 0.0;
    maximum = ok ? maximum_ : 0.0;
}

double Cpp_ShearStrength::GetPhiZero() const { return option_ == 6 ? ShownDegrees(phiZero_) : 0.0; }
double Cpp_ShearStrength::GetDeltaPhi() const {
    return option_ == 6 ? ShownDegrees(deltaPhi_) : 0.0;
}

void Cpp_ShearStrength::GetInterpolationLimits(double& minimum, double& maximum) const {
    minimum = option_ == 9 ? minimum_ : 0.0;
    maximum = option_ == 9 ? maximum_ : 0.0;
}

void Cpp_ShearStrength::GetTwoStageLinearParameters(double& d1, double& psi1, double& d2,
                                                    double& psi2) const {
    const bool ok = option_ == 11;
    d1 = ok ? d1_ : 0.0;
    psi1 = ok ? ShownDegrees(psi1_) : 0.0;
    d2 = ok ? d2_ : 0.0;
    psi2 = ok ? ShownDegrees(psi2_) : 0.0;
}

// Pairs the cohesion and friction curves by position and reports the cohesion angle for both,
// which relies on the two lists being in the same order.
std::vector<s_AnisotropicPtType> Cpp_ShearStrength::GetAnisotropicParameters() const {
    std::vector<s_AnisotropicPtType> points;
    for (size_t i = 0; i < cohesionValues_.size(); ++i) {
        s_AnisotropicPtType p;
        p.angle = ShownDegrees(cohesionAngles_[i]);
        p.cohesion = cohesionValues_[i];
        // A friction list shorter than the cohesion list yields 0 for the missing angles.
        p.frictionAngle = i < frictionValues_.size() ? ShownDegrees(frictionValues_[i]) : 0.0;
        points.push_back(p);
    }
    return points;
}

// The option is not tested, so under option 12 this returns the first of the two envelopes.
std::vector<s_NonlinearPtType> Cpp_ShearStrength::GetNonlinearEnvelope() const {
    std::vector<s_NonlinearPtType> points;
    for (size_t i = 0; i < normals_.size(); ++i) points.push_back({normals_[i], shears_[i]});
    return points;
}

// A value of 2 selects the second envelope; any other value selects the first.
std::vector<s_NonlinearPtType> Cpp_ShearStrength::GetTwoStageEnvelope(int which) const {
    const auto& n = which == 2 ? normals2_ : normals_;
    const auto& s = which == 2 ? shears2_ : shears_;
    std::vector<s_NonlinearPtType> points;
    for (size_t i = 0; i < n.size(); ++i) points.push_back({n[i], s[i]});
    return points;
}

// The raised flag lets the first accepted point clear the old curve. With an empty argument no
// point is added, so the stored curve remains until the next one arrives.
void Cpp_ShearStrength::SetAnisotropicParameters(const std::vector<s_AnisotropicPtType>& points) {
    resetFlag_ = true;
    for (const auto& p : points) AddAnisotropicPoint(p.angle, p.cohesion, p.frictionAngle);
}

void Cpp_ShearStrength::SetNonlinearEnvelope(const std::vector<s_NonlinearPtType>& points) {
    resetFlag_ = true;
    for (const auto& p : points) AddNonlinearPoint(p.normalStress, p.shearStress);
}

// Fills the lists directly because the two envelopes may differ in length and in normal stresses,
// which AddTwoStageNonlinearPoint cannot express. Empty arguments do empty the envelopes here.
void Cpp_ShearStrength::SetTwoStageNonlinearEnvelopes(const std::vector<s_NonlinearPtType>& one,
                                                      const std::vector<s_NonlinearPtType>& kf) {
    if (option_ != 12) return;
    normals_.clear();
    shears_.clear();
    normals2_.clear();
    shears2_.clear();
    for (const auto& p : one) {
        normals_.push_back(p.normalStress);
        shears_.push_back(p.shearStress);
    }
    for (const auto& p : kf) {
        normals2_.push_back(p.normalStress);
        shears2_.push_back(p.shearStress);
    }
    // With the flag down, a later AddTwoStageNonlinearPoint extends these envelopes and does not
    // replace them.
    resetFlag_ = false;
}

void Cpp_ShearStrength::SetPhiZeroParameters(double phiZero, double deltaPhi,
                                             double referencePressure, int pressureOption) {
    if (option_ != 6) return;
    phiZero_ = DegreesToRadians(phiZero);
    deltaPhi_ = DegreesToRadians(deltaPhi);
    referencePressure_ = referencePressure;
    pressureOption_ = pressureOption;
}

// Replaces the curve by its values at the given positions. It needs x in ascending order, at least
// two points and as many y as x; with too few points or unequal lengths it returns false and
// changes nothing.
bool Cpp_ShearStrength::ResampleEnvelope(std::vector<double>& x, std::vector<double>& y,
                                         const std::vector<double>& at) {
    const size_t k = x.size();
    if (k < 2 || y.size() != k) return false;
    // Value at v on the straight line through points i and i + 1, also beyond its ends. A vertical
    // segment returns its first y, which avoids dividing by zero.
    auto line = [&](size_t i, double v) {
        const double dx = x[i + 1] - x[i];
        if (dx == 0.0) return y[i];
        return y[i] + (y[i + 1] - y[i]) * (v - x[i]) / dx;
    };
    std::vector<double> newY;
    newY.reserve(at.size());
    for (double v : at) {
        double value;
        if (v < x[0]) {
            value = line(0, v);
        } else if (v == x[0]) {
            value = y[0];
        } else if (v == x[k - 1]) {
            value = y[k - 1];
        } else if (v > x[k - 1]) {
            // Beyond the last point the last segment is extended: for points (0, 0) and (100, 50),
            // position 150 gives 75. Positions before the first point use the first segment in the
            // same way.
            value = line(k - 2, v);
        } else {
            value = 0.0;
            bool found = false;
            // An exact hit takes the stored y, so original points come through without rounding.
            // If an inner x occurs twice, the first one wins.
            for (size_t j = 1; j < k && !found; ++j)
                if (x[j] == v) {
                    value = y[j];
                    found = true;
                }
            // Otherwise the enclosing segment is interpolated: with (100, 50) and (200, 80),
            // position 150 gives 65.
            for (size_t j = 0; j + 1 < k && !found; ++j)
                if (x[j + 1] > v && x[j] <= v) {
                    value = line(j, v);
                    found = true;
                }
        }
        newY.push_back(value);
    }
    // The curve is replaced only now, because the loop above still reads the old x and y.
    x = at;
    y = std::move(newY);
    return true;
}

// Brings both envelopes to one common list of normal stresses, so that the writer can print them
// side by side. Normals 0, 100 and 0, 50 both become 0, 50, 100: the first envelope is
// interpolated at 50 and the second extended to 100.
bool Cpp_ShearStrength::MergeTwoStageEnvelopes() {
    // Equal lists need no resampling, so two empty lists or two single points at the same stress
    // also pass.
    if (normals_ == normals2_) return true;
    std::vector<double> all = normals_;
    all.insert(all.end(), normals2_.begin(), normals2_.end());
    // Sorting must come first, since unique removes only neighbouring duplicates.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    // Both envelopes are resampled from copies so that a failure leaves them unchanged.
    auto n1 = normals_, s1 = shears_, n2 = normals2_, s2 = shears2_;
    // Fails when the normals differ and either envelope has fewer than two points.
    if (!ResampleEnvelope(n1, s1, all) || !ResampleEnvelope(n2, s2, all)) return false;
    normals_ = std::move(n1);
    shears_ = std::move(s1);
    normals2_ = std::move(n2);
    shears2_ = std::move(s2);
    return true;
}

// Collects the whole block in a string and writes it with one call. A null file or an unusable
// number format returns false before anything is written.
bool Cpp_ShearStrength::WriteStrengthProperties(std::FILE* file) {
    if (file == nullptr) return false;
    const int coordinates = Cpp_KlivenSettings::CoordinateDecimals();
    const int stresses = Cpp_KlivenSettings::StressDecimals();
    const int unitWeights = Cpp_KlivenSettings::UnitWeightDecimals();
    // A rate is a stress per length, so it gets the decimals of both, and at least those of the
    // unit weight. With 2 coordinate, 1 stress and 2 unit weight decimals, this gives 3 decimals
    // and a width of 14.
    const int rateDecimals = std::max(unitWeights, coordinates + stresses);
    int rateWidth = 10 + stresses + rateDecimals;
    if (rateWidth < 0) rateWidth = 10;
    // Angles are written with the angle decimals, so that a friction angle of 32.25 survives.
    std::string E, S, R, P, A;
    // One format per kind of number: E for coordinates, S for stresses, R for rates, P for ratios
    // and A for angles.
    if (!Cpp_Strings::MakeNumberFormat(1, 10, coordinates, E) ||
        !Cpp_Strings::MakeNumberFormat(1, 10, stresses, S) ||
        !Cpp_Strings::MakeNumberFormat(1, rateWidth, rateDecimals, R) ||
        !Cpp_Strings::MakeNumberFormat(1, 10, Cpp_KlivenSettings::CpRatioDecimals(), P) ||
        !Cpp_Strings::MakeNumberFormat(1, 10, Cpp_KlivenSettings::AngleDecimals(), A))
        return false;
    // Builds one data line. The gap keeps numbers that fill their whole width from running
    // together.
    auto values = [&](std::initializer_list<std::string> texts) {
        std::string line = fifteen;
        bool first = true;
        for (const auto& t : texts) {
            if (!first) line += five;
            line += t;
            first = false;
        }
        return line + "\n";
    };

    std::string out(10, ' ');
    switch (option_) {
    case 1:
        out += "Conventional\n";
        out += values({ExactNumber(S, cohesion_), PrintDegrees(A, frictionAngle_)});
        break;
    case 2:
        out += "Linear increase below profile line\n";
        out += values({ExactNumber(S, strength_), ExactNumber(R, rate_)});
        break;
    case 3:
        out += "Reference elevation w/ increase below\n";
        out += values({ExactNumber(E, referenceElevation_), ExactNumber(S, strength_),
                       ExactNumber(R, rate_)});
        break;
    case 4:
        out += "C/ P ratio\n";
        out += values({ExactNumber(P, cOverP_), ExactNumber(S, cZero_), ExactNumber(S, minimum_),
                       ExactNumber(S, maximum_)});
        break;
    case 5:
        out += "Anisotropic strengths\n";
        for (size_t i = 0; i < cohesionValues_.size(); ++i) {
            const double friction = i < frictionValues_.size() ? frictionValues_[i] : 0.0;
            out += values({PrintDegrees(A, cohesionAngles_[i]), ExactNumber(S, cohesionValues_[i]),
                           PrintDegrees(A, friction)});
        }
        // The number of points is not written, so a blank line marks the end of the list.
        out += "\n";
        break;
    case 6:
        out += "Phi-zero_Delta-phi_nonlinear_envelope\n";
        out += values({PrintInt("%1d", pressureOption_), PrintDegrees(A, phiZero_),
                       PrintDegrees(A, deltaPhi_), ExactNumber(S, referencePressure_)});
        break;
    case 7:
        out += "Nonlinear envelope\n";
        for (size_t i = 0; i < normals_.size(); ++i)
            out += values({ExactNumber(S, normals_[i]), ExactNumber(S, shears_[i])});
        out += "\n";
        break;
    case 8:
        out += "Varies Laterally\n";
        for (const auto& row : lateral_)
            out += values({ExactNumber(E, row.x), ExactNumber(S, row.strengthTop),
                           ExactNumber(S, row.strengthBottom)});
        out += "\n";
        break;
    case 9:
        out += "Interpolate Strengths\n";
        out += values({ExactNumber(S, minimum_), ExactNumber(S, maximum_)});
        break;
    case 10:
        out += "SHANSEP\n";
        // cZero_ is printed with the ratio format here, while option 4 prints it as a stress.
        out += values({ExactNumber(P, cOverP_), ExactNumber(P, cZero_),
                       PrintInt("%2d", pressureOption_), ExactNumber(S, referencePressure_)});
        // The position and value list, with its closing blank line, belongs only to pressure
        // options 3 to 6.
        if (pressureOption_ >= 3 && pressureOption_ <= 6) {
            for (const auto& p : profile_)
                out += std::string(25, ' ') + ExactNumber(E, p.position) + five +
                       ExactNumber("%10.4f", p.value) + "\n";
            out += "\n";
        }
        break;
    case 11:
        out += "2-Stage Linear envelope\n";
        out += values({ExactNumber(S, d1_), PrintDegrees(A, psi1_), ExactNumber(S, d2_),
                       PrintDegrees(A, psi2_)});
        break;
    case 12: {
        // Merging comes before the heading because a failure puts an error line in its place.
        // Afterwards one column of normal stresses serves both shear columns.
        if (!MergeTwoStageEnvelopes()) {
            out += "ERROR- Unable to write data for 2-Stage Nonlinear envelope\n";
            std::fputs(out.c_str(), file);
            return false;
        }
        out += "2-Stage Nonlinear envelope\n";
        for (size_t i = 0; i < normals_.size(); ++i)
            out += values({ExactNumber(S, normals_[i]), ExactNumber(S, shears_[i]),
                           ExactNumber(S, shears2_[i])});
        out += "\n";
        break;
    }
    case 13: out += "Very Strong\n"; break;
    case 14:
        out += "Trilinear Envelope\n";
        out += fifteen + ExactNumber(P, ratio1_) + five + ExactNumber(P, ratio2_) + five +
               ExactNumber(S, triStress_) + SeparatedField(PrintDegrees(A, triAngle_)) + "\n";
        break;
    case 15:
        out += "Interpolate Anisotropic Strengths\n";
        // These angles start at the left margin, without the usual indent, and share their line
        // with the pressure option.
        for (double angle : interpolationAngles_) out += ExactNumber(A, angle) + five;
        out += PrintInt("%5d", pressureOption_) + "\n";
        for (size_t i = 0; i < factors_.size(); ++i)
            out += values({ExactNumber(A, factorAngles_[i]), ExactNumber("%10.5f", factors_[i])});
        out += "\n";
        break;
    // Writes just the ten leading blanks and succeeds. The default case, which includes option 0,
    // writes the same blanks but returns false.
    case 16: break;
    default: std::fputs(out.c_str(), file); return false;
    }
    std::fputs(out.c_str(), file);
    return true;
}

// Accepts angles from 0 up to, but not including, 90 degrees. The message result is negated, so a
// message that returns true makes the angle count as out of range.
bool Cpp_ShearStrength::FrictionAngleInRange(int n, double radians) {
    using Msg = Cpp_StrengthMessages;
    if (radians < 0.0) return !Msg::Message3570(n);
    const double degrees = RadiansToDegrees(radians);
    if (degrees >= 90.0) return !Msg::Message3575(n, degrees);
    return true;
}

// Returns true when no error was found. Some findings only raise a message and leave the result
// true, such as a curve that had to be reversed. Options without a case here are not examined.
bool Cpp_ShearStrength::Check(int stage, int n) {
    using Msg = Cpp_StrengthMessages;
    bool errors = false;
    bool reversed = false;
    switch (option_) {
    case 0: Msg::Message3600(n, stage); return false;
    case 1:
        if (cohesion_ < 0.0) {
            Msg::Message3560(n);
            errors = true;
        }
        if (!FrictionAngleInRange(n, frictionAngle_)) errors = true;
        // Zero strength is reported but does not fail the check.
        if (cohesion_ == 0.0 && frictionAngle_ == 0.0) Msg::Message3720(n);
        break;
    case 2:
    case 3:
        if (strength_ == 0.0 && rate_ == 0.0) Msg::Message3740(n, stage);
        break;
    case 4:
        if (cOverP_ == 0.0 && cZero_ == 0.0) Msg::Message3740(n, stage);
        // Equal limits fail too: a minimum and maximum of 500 leave no range between them.
        if (minimum_ >= maximum_) {
            Msg::Message3550(n, stage);
            errors = true;
        }
        break;
    case 5:
        if (cohesionValues_.size() < 2) {
            Msg::Message3610(n, stage);
            errors = true;
        } else if (!OrderCurve(cohesionAngles_, cohesionValues_, reversed)) {
            Msg::Message3490(n, stage);
            errors = true;
        } else if (reversed) {
            Msg::Message3660(n, stage);
        }
        if (frictionValues_.size() < 2) {
            Msg::Message3620(n, stage);
            errors = true;
            // Without two friction points the angle and order tests are skipped; errors found in
            // the cohesion curve still count.
            break;
        }
        for (const double angle : frictionValues_)
            if (!FrictionAngleInRange(n, angle)) {
                errors = true;
                // Leaves only the loop, so one bad angle is reported per check and the order test
                // below still runs.
                break;
            }
        if (!OrderCurve(frictionAngles_, frictionValues_, reversed)) {
            Msg::Message3500(n, stage);
            errors = true;
        } else if (reversed) {
            Msg::Message3670(n, stage);
        }
        break;
    case 7:
        if (normals_.size() < 2) {
            Msg::Message3630(n, stage);
            errors = true;
        } else if (!OrderCurve(normals_, shears_, reversed)) {
            Msg::Message3510(n, stage);
            errors = true;
        } else if (reversed) {
            Msg::Message3680(n, stage);
        }
        break;
    case 11:
        // The tests form one chain, so only the first fault found is reported. Stage 1 is refused
        // before the parameters are looked at.
        if (stage == 1) {
            Msg::Message3710(n);
            errors = true;
        } else if (d1_ == 0.0 && psi1_ == 0.0) {
            Msg::Message3760(n);
            errors = true;
        } else if (d1_ < 0.0 || psi1_ < 0.0) {
            Msg::Message3590(n);
            errors = true;
        } else if (d2_ == 0.0 && psi2_ == 0.0) {
            Msg::Message3750(n);
            errors = true;
        } else if (d2_ < 0.0 || psi2_ < 0.0) {
            Msg::Message3580(n);
            errors = true;
        } else if (RadiansToDegrees(psi1_) >= 90.0) {
            Msg::Message3585(n, true, RadiansToDegrees(psi1_));
            errors = true;
        } else if (RadiansToDegrees(psi2_) >= 90.0) {
            Msg::Message3585(n, false, RadiansToDegrees(psi2_));
            errors = true;
        }
        break;
    case 12:
        if (stage == 1) {
            Msg::Message3710(n);
            errors = true;
            break;
        }
        if (normals_.size() < 2) {
            Msg::Message3650(n);
            errors = true;
        } else if (!OrderCurve(normals_, shears_, reversed)) {
            Msg::Message3530(n);
            errors = true;
        } else if (reversed) {
            Msg::Message3700(n);
        }
        // Tested even when the first envelope failed, so one check can report faults in both.
        if (normals2_.size() < 2) {
            Msg::Message3640(n);
            errors = true;
            break;
        }
        if (!OrderCurve(normals2_, shears2_, reversed)) {
            Msg::Message3520(n);
            errors = true;
        } else if (reversed) {
            Msg::Message3690(n);
        }
        break;
    default: break;
    }
    Cpp_KLIVEN4Messages::SetStatus(1);
    return !errors;
}
