/*
 * Keeps the options and values of the side-force functions and writes them out as input lines.
 * Each writer puts the option number first and then the values that option uses, in the order the
 * matching reader takes them. An option of -1 is undefined and makes its writer return false.
 * Custom points are shared by both procedures, and their relative x is valid only after
 * ComputeRelativeX has run on the complete list.
 */
#include "analysis/side_force_functions.h"

#include <ostream>

#include "analysis/number_text.h"

using analysis_text::ExactField;
using analysis_text::Integer;

namespace {

// "%10.3f", widened to the decimals that keep the value.
std::string Value10(double v) { return ExactField(v, 10, 3); }
// "%1.5f", likewise.
std::string AmplitudeText(double v) { return ExactField(v, 1, 5); }

// Writes x as entered, not the relative x. The closing blank line is what ends the list for
// ReadCustomPoints.
void WriteCustomPoints(std::ostream& out, const std::vector<s_SideForcePointType>& points) {
    for (const auto& p : points) out << "          " << Value10(p.x) << " " << Value10(p.f) << "\n";
    out << "\n";
}

// Indexed by the option number, so the order of the texts is part of the format.
const char* const kPriceTexts[12] = {
    " = f(x) is constant",
    " = f(x) is linear function",
    " = f(x) is a trapezoidal function",
    " = f(x) is half sine",
    " = f(x) is a clipped-sine function",
    " = f(x) is 1 - cosine",
    " = f(x) is a clipped-bell function",
    " = f(x) is trapezoid + half sine",
    " = f(x) is cosine interpolation",
    " = f(x) is custom - absolute coordinates",
    " = f(x) is custom",
    " = f(x) is function of change in slope of slip surface",
};

}  // namespace

// Parameters, amplitudes, slope values and the given ends of g(x) are not touched and carry over.
void Cpp_SideForceFunctions::Clear() {
    kind_ = kNone;
    chenF_ = chenG_ = priceF_ = -1;
    custom_.clear();
    second_.clear();
}

void Cpp_SideForceFunctions::ForgetPointLists() {
    custom_.clear();
    second_.clear();
}

void Cpp_SideForceFunctions::AddCustomPoint(double x, double f) { custom_.push_back({x, 0.0, f}); }

void Cpp_SideForceFunctions::ComputeRelativeX() {
    if (custom_.empty()) return;
    const double first = custom_.front().x;
    const double span = custom_.back().x - first;
    // Points at 20, 30 and 60 become 0, 0.25 and 1. The first and last entries serve as the ends,
    // so the points must be in order along x; a zero span, as with a single point, gives 0 instead
    // of a division by zero.
    for (auto& p : custom_) p.relativeX = span != 0.0 ? (p.x - first) / span : 0.0;
}

// The f(x) lines are written before the g(x) option is looked at, so on false the stream may
// already hold them.
bool Cpp_SideForceFunctions::WriteInputChenAndMorgenstern(std::ostream& out) const {
    switch (chenF_) {
    case 0:
    case 1:
    case 2: {
        static const char* const texts[3] = {" = f(x) is half-sine", " = f(x) is full-sine",
                                             " = f(x) is 1 - cosine"};
        out << "          " << Integer(chenF_, 1) << texts[chenF_] << "\n";
        out << "               " << AmplitudeText(amplitude_) << "\n";
        break;
    }
    case 3:
        out << "          3 = f(x) is custom\n";
        WriteCustomPoints(out, custom_);
        break;
    default: return false;
    }
    switch (chenG_) {
    case 0:
        // The short form serves when neither end is given. Otherwise both flag and value pairs are
        // written, because the reader takes end values only from a line of exactly five numbers.
        if (!leftGiven_ && !rightGiven_) {
            out << "          0 = g(x) is linear\n";
        } else {
            out << "          0" << Integer(leftGiven_ ? 1 : 0, 5) << " "
                << ExactField(leftValue_, 15, 9) << Integer(rightGiven_ ? 1 : 0, 5) << " "
                << ExactField(rightValue_, 15, 9) << " = g(x) is linear\n";
        }
        return true;
    case 1:
    case 2:
        out << "          " << Integer(chenG_, 1)
            << (chenG_ == 1 ? " = g(x) is half-sine" : " = g(x) is full-sine") << "\n";
        out << "               " << AmplitudeText(gAmplitude_) << "\n";
        return true;
    case 3: out << "          3 = g(x) is half-cosine\n"; return true;
    default: return false;
    }
}

bool Cpp_SideForceFunctions::WriteInputMorgensternAndPrice(std::ostream& out) const {
    // Also keeps the index into kPriceTexts within its twelve entries.
    if (priceF_ < 0 || priceF_ > 11) return false;
    out << "          " << Integer(priceF_, 1) << kPriceTexts[priceF_] << "\n";
    switch (priceF_) {
    case 1:
    case 4:
    case 6:
    case 8:
        out << "               " << Value10(parameters_[0]) << " " << Value10(parameters_[1])
            << "\n";
        break;
    case 2:
        // The trapezoid has its own two slots, so its x positions do not overwrite the end values
        // used by options 1, 4, 6, 7 and 8.
        out << "               " << Value10(parameters_[2]) << " " << Value10(parameters_[3])
            << "\n";
        break;
    case 7:
        out << "               " << Value10(parameters_[0]) << " " << Value10(parameters_[1]) << " "
            << Value10(amplitude_) << "\n";
        break;
    case 9:
    case 10: WriteCustomPoints(out, custom_); break;
    case 11:
        out << "               " << Value10(slope_[0]) << " " << Value10(slope_[1]) << "\n";
        break;
    // Options 0, 3 and 5 have no values and end with the option line.
    default: break;
    }
    return true;
}
