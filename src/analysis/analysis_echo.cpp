// The echo of the analysis data: the values of the groups of sub-commands a block did not give.

#include <cmath>

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_optional_fields.h"
#include "analysis/analysis_settings.h"
#include "analysis/number_text.h"
#include "core/echo_lines.h"
#include "core/echo_writer.h"

using G = e_AnalysisGroup;

namespace {

// Option 1 prints the value as a fraction in exponential form, option 0 as an absolute amount with
// fixed decimals. With another option nothing is printed. The caller supplies the wording, so
// force and moment share the same rules.
void EchoImbalance(const char* leading, int option, double value, const char* fraction,
                   const char* absolute) {
    if (option == 1) {
        PrintExponentialWithText(value, leading, fraction, 1, 6);
        PrintNewLine();
    } else if (option == 0) {
        // The number of decimals depends on the value as well as on the force setting, so it is
        // worked out anew for each value.
        const int decimals =
            analysis_text::DecimalsForSmallValue(value, analysis_settings::ForceDecimals(), 10);
        echo::Value(leading, value, decimals, absolute);
    }
}

}  // namespace

void Cpp_AnalysisComputationData::EchoForceImbalance() const {
    EchoImbalance("Force imbalance: ", forceOption_, forceImbalance_, " (fraction of total weight)",
                  " (absolute force units)");
}

void Cpp_AnalysisComputationData::EchoMomentImbalance() const {
    EchoImbalance("Moment imbalance: ", momentOption_, momentImbalance_,
                  " (fraction of moment due to total weight)", " (absolute moment units)");
}

void Cpp_AnalysisComputationData::EchoMinimumWeight() const {
    const char* leading = "Minimum weight required for computations to be performed: ";
    // Only magnitudes above one million go to exponential form: 2500000 does, exactly 1000000
    // keeps fixed decimals. The exponential print needs its own new line, unlike echo::Value.
    if (std::fabs(minimumWeight_) > 1000000.0) {
        PrintExponentialWithText(minimumWeight_, leading, "", 1, 3);
        PrintNewLine();
    } else {
        const int decimals = analysis_text::DecimalsForSmallValue(
            minimumWeight_, analysis_settings::ForceDecimals(), 10);
        echo::Value(leading, minimumWeight_, decimals);
    }
}

void Cpp_AnalysisComputationData::EchoSeismicCoefficient() const {
    echo::Value("Seismic coefficient: ", seismic_, 3);
    // The place where the force acts matters only when there is a force. The test is for exact
    // zero, so a coefficient of 0.0001 prints as 0.000 and its location line still follows.
    if (seismic_ == 0.0) return;
    static const char* const locations[3] = {"Seismic force acts at center of gravity.",
                                             "Seismic force acts at midheight of slice.",
                                             "Seismic force acts at bottom of slice."};
    // The range check guards the array index; a location outside 0 to 2 prints no line.
    if (seismicLocation_ >= 0 && seismicLocation_ <= 2) echo::Line(locations[seismicLocation_]);
}

// The same stored trial value means a fraction of f-max under option 1 and lambda itself under
// option 2; with other options it is not printed. The limits and the increment follow in each
// case.
void Cpp_AnalysisComputationData::EchoLambda() const {
    if (lambdaOption_ == 1) {
        echo::Line("Initial trial value for lambda specified as fraction of f-max");
        echo::Value("Fraction for initial trial value for lambda: ", lambdaTrial_, 4);
    } else if (lambdaOption_ == 2) {
        echo::Line("Initial trial value for lambda is specified directly");
        echo::Value("Initial trial value for lambda: ", lambdaTrial_, 4);
    } else {
        echo::Line("Default value used for initial trial lambda");
    }
    echo::Value("Minimum value for lambda: ", lambdaMinimum_, 4);
    echo::Value("Maximum value for lambda: ", lambdaMaximum_, 4);
    echo::Value("Incremental values for lambda: ", lambdaIncrement_, 4);
}

// Goes through the groups in a fixed order and reports those the block did not give, so the echo
// also shows the values that still apply by default or from earlier input. Many lines also depend
// on the surface shape, the mode or the procedure, and are left out where the value has no effect.
// Angles are stored in radians and echoed in degrees.
void Cpp_AnalysisComputationData::EchoOptionalData(std::FILE* echoFile) const {
    // Has to come first: the print calls below name no file and write to the output chosen here.
    SetOutputFileOnly(echoFile);
    const int ad = analysis_settings::AngleDecimals();
    const int ld = analysis_settings::LengthDecimals();
    echo::Blank();
    PrintRepeatedChar(80, '-');
    PrintNewLine();
    echo::Line("The following represent default values or values that were prevously defined:");
    // One of four measures is reported. A circle uses the subtended angle when it is positive,
    // otherwise the arc length; a noncircular surface uses the increment count when it is
    // positive, otherwise the base length. A stored angle of 0.0524 is echoed as about 3 degrees.
    if (!IsGiven(G::Subdivision)) {
        if (circular_ && subtendedAngle_ > 0.0)
            echo::Value("Subtended angle for slice subdivision: ",
                        analysis_text::RadiansToDegrees(subtendedAngle_), ad, " (degrees)");
        else if (circular_)
            echo::Value("Maximum slice arc length for slice subdivision: ", maximumArcLength_, ld);
        else if (increments_ > 0)
            echo::Integer("Maximum increment for slice subdivision: ", increments_);
        else
            echo::Value("Maximum base length for slice subdivision: ", baseLength_,
                        analysis_settings::CoordinateDecimals());
    }
    // Option 0 means no crack; other options refer back to the earlier definition without
    // repeating its values. The crack water below follows the same pattern.
    if (!IsGiven(G::Crack))
        echo::Line(crack_.GetCrackOption() == 0 ? "There is no crack."
                                                : "Crack depth is the same as defined previously.");
    if (!IsGiven(G::CrackWater))
        echo::Line(crack_.GetWaterOption() == 0
                       ? "There is no water in a crack."
                       : "The water depth in the crack is as defined previously.");
    // The three-stage flag is tested first, so it decides the text when both flags are set.
    if (!IsGiven(G::Stages))
        echo::Line(threeStage_ ? "Three-stage computations will be performed."
                   : twoStage_ ? "Two-stage computations will be performed."
                               : "Conventional (single-stage) computations will be performed.");
    if (!IsGiven(G::Seismic)) EchoSeismicCoefficient();
    if (!IsGiven(G::UnitWeight))
        echo::Value("Unit weight of water (or other fluid) in crack: ",
                    crack_.GetUnitWeightOfWater(), analysis_settings::UnitWeightDecimals());
    if (!IsGiven(G::OutputForm))
        echo::Line(shortOutput_ ? "Automatic search output will be in short form."
                                : "Automatic search output will be in long form.");
    if (!IsGiven(G::Continuation) && circular_)
        echo::Line(
            continueToCritical_
                ? "Search will be continued after the initial mode to find a most critical circle."
                : "Search will be terminated after the initial mode of search is completed.");
    if (!IsGiven(G::Passes) && !circular_)
        echo::Integer("Maximum number of passes for noncircular search: ", passes_);
    // Trial grids belong to the floating search of a circle, so the fixed grid and the other modes
    // print no such line.
    if (!IsGiven(G::TrialGrids) && circular_ && mode_ == kSearchType1)
        echo::Integer("Maximum number of trial grids for a given search mode: ", trialGrids_);
    if (!IsGiven(G::Restrictions))
        echo::Line(HasRestrictions()
                       ? "Some lateral restrictions exist for the search - see previous input data."
                       : "No restrictions exist on the lateral extent of the search.");
    // The save option selects one of the next three messages: 2 the range of safety factors, 1 the
    // count of lowest ones, 0 nothing saved.
    if (!IsGiven(G::KeepRange) && saveOption_ == 2)
        PrintText("Will save all slip surfaces with factor of safety between " +
                      analysis_text::Fixed(saveFMin_, 1, 3) + " and " +
                      analysis_text::Fixed(saveFMax_, 1, 3),
                  true);
    if (!IsGiven(G::SaveCount) && saveOption_ == 1)
        echo::Integer(
            "Will save the following number of shear surfaces with the lowest factors of safety:",
            saveCount_);
    // Needs both groups to be absent, since either sub-command would mean that the block itself
    // dealt with saving.
    if (!IsGiven(G::KeepRange) && !IsGiven(G::SaveCount) && saveOption_ == 0)
        echo::Line(
            "No shear surfaces other than the most critical will be saved for display later.");
    if (!IsGiven(G::Face)) {
        if (face_ == 1) {
            echo::Line("Only the LEFT face of the slope will be analyzed");
            echo::Blank();
        } else if (face_ == 2) {
            echo::Line("Only the RIGHT face of the slope will be analyzed");
            echo::Blank();
        } else {
            echo::Line("Neither slope face was explicitly designated for analysis.");
        }
    }
    // The sorting of radii applies to the definition list, which belongs to the fixed grid of
    // centres.
    if (!IsGiven(G::Sorting) && circular_ && mode_ == kSearchType2) {
        EchoRadiusSorting(radiusDefinitions_.GetSortRadii());
    }
    // This option and the shear force below are mentioned only when switched on; the sign
    // convention after them is reported either way.
    if (!IsGiven(G::ChangeTrialF) && changeTrialF_)
        echo::Line("Estimate for initial trial factor of safety will be changed during search.");
    if (!IsGiven(G::ShearForce) && totalShear_)
        echo::Line("Total shear force on slip surface will be computed");
    if (!IsGiven(G::SignConvention))
        echo::Line(
            oppositeSign_
                ? "\"Opposite Sign Convention\" Option for direction of shear stress on shear surface activated."
                : "Standard sign convention used for direction of shear stress on shear surface.");
    if (!IsGiven(G::Procedure)) {
        // A procedure without a name gives a null pointer, which must not reach the std::string
        // constructor.
        if (const char* name = ProcedureName(procedure_))
            echo::Line(std::string("Procedure of Analysis: ") + name);
        if (procedure_ == kCorps)
            echo::Value("Specified side force inclination: ",
                        analysis_text::RadiansToDegrees(corpsInclination_), ad);
    }
    if (!IsGiven(G::IterationLimit)) echo::Integer("Iteration limit: ", iterations_);
    if (!IsGiven(G::ForceImbalance)) EchoForceImbalance();
    if (!IsGiven(G::MomentImbalance)) EchoMomentImbalance();
    if (!IsGiven(G::MinimumWeight)) EchoMinimumWeight();
    if (!IsGiven(G::TrialF)) echo::Value("Initial trial factor of safety: ", trialF_, 3);
    // The range test depends on the numeric order of the procedure constants: whatever lies from
    // kSpencer to kLoweKarafiath gets the side force inclination. A constant added between them
    // would be included too. The two procedures in the other branch use lambda instead, and the
    // remaining ones print neither.
    if (procedure_ >= kSpencer && procedure_ <= kLoweKarafiath) {
        if (!IsGiven(G::SideForceInclination))
            echo::Value("Initial trial side force inclination: ",
                        analysis_text::RadiansToDegrees(sideForceInclination_), 3, " (degrees)");
    } else if (procedure_ == kChenMorgenstern || procedure_ == kMorgensternPrice) {
        if (!IsGiven(G::Lambda)) EchoLambda();
    }
    if (!IsGiven(G::NegativeLimit) && procedure_ == kSpencer)
        echo::Value(
            "Minimum (most negative) side force inclination allowed in Spencer's procedure: ",
            analysis_text::RadiansToDegrees(negativeLimit_), ad);
    if (!IsGiven(G::ExitAngle) && circular_) {
        // The flag decides, not the angle, so a stored angle is not echoed while the limit is off.
        if (exitAngleLimited_)
            echo::Value("Limiting exit angle for circles: ",
                        analysis_text::RadiansToDegrees(exitAngle_), ad);
        else
            echo::Line("Exit angle for circles is not limited.");
    }
}
