// The "ANAlysis/computation data follow" block of the input file and of the document.

#include <ostream>
#include <sstream>

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_optional_fields.h"
#include "analysis/analysis_settings.h"
#include "analysis/number_text.h"

namespace {

using analysis_text::Exact;
using analysis_text::ExactDegrees;
using analysis_text::Integer;

const char* const kBlank5 = "     ";
const char* const kBlank10 = "          ";

// Fixed field of the given width with at least the given decimals, more where the value needs
// them to read back as itself.
std::string Field(double v, int width, int decimals) {
    return analysis_text::ExactField(v, width, decimals);
}

}  // namespace

// Writes the heading, the slip surface lines, the optional fields and a closing blank line, in
// that order. The document flag only affects which noncircular points are written.
bool Cpp_AnalysisComputationData::WriteKLIVEN4InputDataFile(std::ostream& out,
                                                            bool document) const {
    // Having no data counts as success and writes nothing, not even the heading.
    if (!hasData_) return true;
    out << "ANAlysis/computation data follow\n";
    WriteSlipSurfaceLines(out, document);
    // On failure the heading and surface lines are already in the stream, and the closing blank
    // line is left out.
    if (!WriteOptionalData(out)) return false;
    out << "\n";
    return true;
}

// Builds the whole block in memory through the stream version, then puts it into the file in one
// call. With a null file the text is built but goes nowhere.
bool Cpp_AnalysisComputationData::WriteKLIVEN4InputDataFile(std::FILE* file, bool document) const {
    std::ostringstream out;
    const bool ok = WriteKLIVEN4InputDataFile(out, document);
    if (file) std::fputs(out.str().c_str(), file);
    return ok;
}

// Picks the layout from circular_ and then mode_. Each layout returns from inside its switch; a
// mode that breaks out, such as kInteractive with a noncircular surface, reaches the NONE line at
// the end.
bool Cpp_AnalysisComputationData::WriteSlipSurfaceLines(std::ostream& out, bool document) const {
    // The document keeps the user's surface; the computation gets it as the check adjusted it.
    const auto& noncircular =
        document ? noncircular_.Points() : noncircular_.PointsForComputation();
    const int cd = analysis_settings::CoordinateDecimals();
    const int ld = analysis_settings::LengthDecimals();
    const int ad = analysis_settings::AngleDecimals();
    if (circular_) {
        switch (mode_) {
        case kIndividual:
            out << kBlank5 << "Circle\n"
                << kBlank10 << Field(circleCentre_.x, 20, cd) << kBlank5
                << Field(circleCentre_.y, 20, cd);
            // The radius shares the centre's line only for option 0; options 1 and 2 fix the
            // circle by a point or a tangent, written after that line ends.
            if (radiusOption_ == 0) out << kBlank5 << Field(radius_, 20, ld);
            out << "\n";
            if (radiusOption_ == 1) {
                out << kBlank10 << "Point through which circle passes follows -\n"
                    << kBlank10 << Field(throughPoint_.x, 20, cd) << kBlank5
                    << Field(throughPoint_.y, 20, cd) << "\n";
            } else if (radiusOption_ == 2) {
                tangent_.WriteKLIVEN4InputDataFile(out);
            }
            return true;
        case kSearchType1:
            out << kBlank5 << "Circle Search 1\n"
                << kBlank10 << Field(startCentre_.x, 15, cd) << "  "
                << Field(startCentre_.y, 15, cd) << "  " << Field(requiredAccuracy_, 10, ld) << "  "
                << Field(lowestSlipSurface_, 15, cd);
            // Both additions are optional and come last, so the four values before them keep their
            // places on the line.
            if (lowestCentreGiven_) out << "  " << Field(lowestCentre_, 15, cd);
            if (noInverted_)
                out << "  "
                    << "   No_inverted_circles";
            out << "\n";
            // Unlike the individual circle, the radius gets a heading and a line of its own here,
            // with no fixed field width.
            if (radiusOption_ == 0) {
                out << kBlank5 << "Radius follows - \n" << kBlank10 << Exact(radius_, ld) << "\n";
            } else if (radiusOption_ == 1) {
                out << kBlank5 << "Point through which circle passes follows -\n"
                    << kBlank10 << Exact(throughPoint_.x, cd) << kBlank5
                    << Exact(throughPoint_.y, cd) << "\n";
            } else if (radiusOption_ == 2) {
                tangent_.WriteKLIVEN4InputDataFile(out);
            }
            return true;
        case kSearchType2:
            out << kBlank5 << "Circle Search 2\n";
            grid_.WriteKLIVEN4InputDataFile(out);
            radiusDefinitions_.WriteKLIVEN4InputDataFile(out);
            return true;
        case kInteractive:
            out << kBlank5 << "Circle Interactive\n";
            radiusDefinitions_.WriteKLIVEN4InputDataFile(out);
            return true;
        default: break;
        }
    } else {
        switch (mode_) {
        case kIndividual:
            out << kBlank5 << "Noncircular\n";
            for (const auto& p : noncircular)
                out << kBlank10 << Field(p.X(), 15, cd) << kBlank5 << Field(p.Y(), 15, cd) << "\n";
            // Closes the point list with a blank line, which is written even when there are no
            // points.
            out << "\n";
            return true;
        case kSearchType1:
            out << kBlank5 << "Noncircular Search\n";
            for (const auto& p : noncircular) {
                out << kBlank10 << Field(p.X(), 15, cd) << "  " << Field(p.Y(), 15, cd);
                // A point's line ends in one of three ways: FIXED if it does not move, its shift
                // angle if it moves in a given direction, and nothing if that direction is
                // computed.
                if (!p.IsMoveable())
                    out << "  FIXED";
                else if (!p.IsShiftDirectionComputed())
                    out << "  " << ExactDegrees(p.GetShiftAngleRadians(), 10, ad);
                out << "\n";
            }
            out << "\n"
                << kBlank10 << Field(initialShift_, 15, ld) << "  " << Field(finalShift_, 15, ld)
                << "  " << Field(maximumSteepnessDegrees_, 15, ad) << "\n";
            return true;
        default: break;
        }
    }
    // A mode without a layout of its own cannot be read back; it is kept as no mode.
    out << "NONE - Recognized by preprocessor only\n";
    return true;
}

bool Cpp_AnalysisComputationData::WriteOptionalData(std::ostream& out) const {
    // Follows the row order of the table. A row without a writer is skipped, and the first writer
    // that fails ends the walk, leaving the later rows unwritten.
    for (const s_AnalysisOptionalField& row : AnalysisOptionalFields::Rows())
        if (row.write && !row.write(*this, out)) return false;
    return true;
}
