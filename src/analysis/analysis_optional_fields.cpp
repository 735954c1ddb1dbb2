// The rows of the optional sub-commands of the analysis/computation block: reading, writing,
// the optional data sheet and the limits of each.

#include "analysis/analysis_optional_fields.h"

#include "analysis/analysis_block_reader.h"
#include "analysis/analysis_messages.h"
#include "analysis/analysis_settings.h"
#include "analysis/number_text.h"
#include "analysis/optional_data_sheet.h"
#include "core/data_error_output.h"
#include "core/echo_lines.h"
#include "core/echo_writer.h"
#include "core/geometry.h"
#include "core/text_exception.h"

// ---------------------------------------------------------------- reading

struct AnalysisOptionalFields::Reading {
    using R = AnalysisBlockReader;
    using E = Cpp_AnalysisDataErrors;
    using S = const std::string&;

    static int Ad() { return analysis_settings::AngleDecimals(); }
    static int Ld() { return analysis_settings::LengthDecimals(); }

    // The pattern of the one-number readers: read into a local, leave on failure, store, echo. A
    // bad line thus leaves the stored value as it was. The unnamed last parameter is the
    // sub-command's own line; it is there so that every reader has the signature the table needs.
    static bool TrialF(R& r, S word, S) {
        double f;
        if (!r.ReadRealLine(word, f)) return false;
        r.a_.trialF_ = f;
        echo::Value("Initial trial factor of safety: ", f, 3);
        return true;
    }
    static bool SideForceInclination(R& r, S word, S) {
        double d;
        if (!r.ReadRealLine(word, d)) return false;
        // Angles of this kind are held in radians, while the echo shows the degrees as entered and
        // not a value converted back.
        r.a_.sideForceInclination_ = analysis_text::DegreesToRadians(d);
        echo::Value("Initial trial side force inclination: ", d, Ad(), " (degrees)");
        return true;
    }
    static bool IterationLimit(R& r, S word, S) {
        int n;
        if (!r.ReadIntegerLine(word, n)) return false;
        r.a_.iterations_ = n;
        echo::Integer("Iteration limit: ", n);
        return true;
    }
    static bool ForceImbalance(R& r, S, S) { return r.ReadImbalance(true); }
    static bool MomentImbalance(R& r, S, S) { return r.ReadImbalance(false); }
    static bool NegativeLimit(R& r, S word, S) {
        double d;
        if (!r.ReadRealLine(word, d)) return false;
        r.a_.negativeLimit_ = analysis_text::DegreesToRadians(d);
        echo::Value(
            "Minimum (most negative) side force inclination allowed in Spencer's procedure: ", d,
            Ad());
        return true;
    }
    // The flag and the angle are set together, since the writer leaves the angle out while the
    // flag is off.
    static bool ExitAngle(R& r, S word, S) {
        double d;
        if (!r.ReadRealLine(word, d)) return false;
        r.a_.exitAngleLimited_ = true;
        r.a_.exitAngle_ = analysis_text::DegreesToRadians(d);
        echo::Value("Limiting exit angle for circles: ", d, Ad());
        return true;
    }
    static bool MinimumWeight(R& r, S word, S) {
        double w;
        if (!r.ReadRealLine(word, w)) return false;
        r.a_.minimumWeight_ = w;
        // Cleared even when the number entered equals the default, because the weight now comes
        // from the input.
        r.a_.minimumWeightIsDefault_ = false;
        r.a_.EchoMinimumWeight();
        return true;
    }
    static bool Procedure(R& r, S, S) { return r.ReadProcedure(); }
    // No value line belongs to this sub-command; the word alone decides, and exactly one of the
    // three forms is set.
    static bool Stages(R& r, S word, S) {
        // Accepts the full word or any word containing the digit, so "2" and "TWO" both give two
        // stages. Find sends here only SIN, TWO, THR or words with a 1, 2 or 3, which is why the
        // last branch can take the rest as three stages. The tests run in order: a word with both
        // 1 and 2 counts as single-stage.
        const auto holds = [&](const char* w, char digit) {
            return word == w || word.find(digit) != std::string::npos;
        };
        if (holds("SIN", '1')) {
            r.a_.SetStages(false, false);
            echo::Line("Conventional (single-stage) computations will be performed.");
        } else if (holds("TWO", '2')) {
            r.a_.SetStages(true, false);
            echo::Line("Two-stage computations will be performed.");
        } else {
            r.a_.SetStages(false, true);
            echo::Line("Three-stage computations will be performed.");
        }
        return true;
    }
    static bool SignConvention(R& r, S, S) {
        r.a_.oppositeSign_ = true;
        echo::Line(
            "\"Opposite Sign Convention\" Option for direction of shear stress on shear surface activated.");
        return true;
    }
    static bool ChangeTrialF(R& r, S, S) {
        r.a_.changeTrialF_ = true;
        echo::Line("Estimate for initial trial factor of safety will be changed during search.");
        return true;
    }
    static bool TrialGrids(R& r, S word, S) {
        int n;
        if (!r.ReadIntegerLine(word, n)) return false;
        r.a_.trialGrids_ = n;
        echo::Integer("Maximum number of trial grids for a given search mode: ", n);
        return true;
    }
    static bool Passes(R& r, S word, S) {
        int n;
        if (!r.ReadIntegerLine(word, n)) return false;
        r.a_.passes_ = n;
        echo::Integer("Maximum number of passes for noncircular search: ", n);
        return true;
    }
    // The text after the coefficient gives the location: "0.15 MID-height" stores 0.15 and
    // location 1, "BOTtom" gives 2, and other or no text gives 0. Comparing three characters also
    // works on a shorter text, which simply does not match.
    static bool Seismic(R& r, S word, S) {
        s_InputLineType rec;
        if (!r.ReadValueLine(word, rec)) return false;
        std::string rest = rec.rest;
        for (char& c : rest) c = analysis_reading::Upper(c);
        int location = 0;
        if (rest.compare(0, 3, "MID") == 0) location = 1;
        if (rest.compare(0, 3, "BOT") == 0) location = 2;
        r.a_.SetSeismic(rec.values[0], location);
        r.a_.EchoSeismicCoefficient();
        return true;
    }
    // The crack and the water in it share one reader; the argument is true for the crack.
    static bool Crack(R& r, S, S) { return r.ReadCrackOrWaterDepth(true); }
    static bool CrackWater(R& r, S, S) { return r.ReadCrackOrWaterDepth(false); }
    static bool UnitWeight(R& r, S word, S) {
        double w;
        if (!r.ReadRealLine(word, w)) return false;
        r.a_.crack_.SetUnitWeightOfWater(w);
        echo::Value("Unit weight of water (or other fluid) in crack: ", w,
                    analysis_settings::UnitWeightDecimals());
        return true;
    }
    static bool Restrictions(R& r, S, S) { return r.ReadRestrictions(); }
    // SUB and ARC belong to circles, INC and BAS to noncircular surfaces, so circular_ must be
    // settled before this is read. A word of the wrong kind fails with the number of its pair
    // before its value line is touched.
    static bool Subdivision(R& r, S word, S shown) {
        auto& a = r.a_;
        if (word == "SUB" || word == "ARC") {
            if (!a.circular_) return E::Error6440(word == "SUB", shown), false;
            double v;
            if (!r.ReadRealLine(word, v)) return false;
            a.SetGiven(e_AnalysisGroup::Subdivision);
            if (word == "SUB") {
                a.SetSliceSubdivision(v, 0.0);
                echo::Value("Subtended angle for slice subdivision: ", v, Ad(), " (degrees)");
            } else {
                // A zero angle is what marks the arc length as the one in use: the writer and the
                // sheet both look at subtendedAngle_ to tell them apart. Without this, an earlier
                // angle would win over the arc length just read.
                a.subtendedAngle_ = 0.0;
                a.maximumArcLength_ = v;
                echo::Value("Maximum slice arc length for slice subdivision: ", v, Ld());
            }
            return true;
        }
        if (a.circular_) return E::Error6460(word == "INC", shown), false;
        a.SetGiven(e_AnalysisGroup::Subdivision);
        if (word == "INC") {
            int n;
            if (!r.ReadIntegerLine(word, n)) return false;
            a.SetNoncircularSubdivision(n, 0.0);
            // Shows the stored increments_ and not n, so the echo reports what the setter made of
            // the number.
            echo::Integer("Maximum increment for slice subdivision: ", a.increments_);
        } else {
            double v;
            if (!r.ReadRealLine(word, v)) return false;
            // Zero increments mark the base length as in use, in the same way as a zero angle does
            // for circles.
            a.increments_ = 0;
            a.baseLength_ = v;
            echo::Value("Maximum base length for slice subdivision: ", v, Ld());
        }
        return true;
    }
    // The row lists only STO and CRI, so anything that is not CRI is the wish to stop.
    static bool Continuation(R& r, S word, S) {
        r.a_.continueToCritical_ = word == "CRI";
        echo::Line(
            word == "CRI"
                ? "Search will be continued after the initial mode to find a most critical circle."
                : "Search will be terminated after the initial mode of search is completed.");
        return true;
    }
    // 1 is the left face and 2 the right one. The writer puts out no line for other values, and
    // the sheet passes the same numbers through.
    static bool Face(R& r, S word, S) {
        r.a_.face_ = word == "LEF" ? 1 : 2;
        echo::Line(word == "LEF" ? "Only the LEFT face of the slope will be analyzed"
                                 : "Only the RIGHT face of the slope will be analyzed");
        echo::Blank();
        return true;
    }
    static bool ShearForce(R& r, S, S) {
        r.a_.totalShear_ = true;
        echo::Line("Total shear force on slip surface will be computed");
        return true;
    }
    // The interval stands on the following line and must be a whole number. Saving is switched on
    // before that line is read, so the flag stays on when the interval is missing.
    static bool Sequence(R& r, S, S) {
        r.a_.saveSequence_ = true;
        r.a_.SetGiven(e_AnalysisGroup::Sequence);
        echo::Line("Slip surfaces for search sequence will be saved.");
        s_InputLineType rec;
        if (!r.Number(rec)) return E::Error6350(""), false;
        int n = 0;
        if (rec.numValues == 0 || !analysis_convert::ToInt(rec.values[0], n))
            return E::Error6350(rec.text), false;
        r.a_.sequenceInterval_ = n;
        echo::Integer("Interval for saving slip surfaces in search sequence: ", n);
        return true;
    }
    // Both limits have to be on one line, lower factor first; a line with a single number is
    // refused before the range is set.
    static bool KeepRange(R& r, S, S) {
        s_InputLineType rec;
        if (!r.Number(rec, 2)) return E::Error6350(""), false;
        if (rec.numValues < 2) return E::Error6350(rec.text), false;
        r.a_.SetSaveFactorRange(rec.values[0], rec.values[1]);
        PrintText("Will save all slip surfaces with factor of safety between " +
                      analysis_text::Fixed(rec.values[0], 1, 3) + " and " +
                      analysis_text::Fixed(rec.values[1], 1, 3),
                  true);
        return true;
    }
    static bool SaveCount(R& r, S word, S) {
        int n;
        if (!r.ReadIntegerLine(word, n)) return false;
        r.a_.SetSaveCount(n);
        // The echo takes the count from the data after the setter has run, not the number from the
        // line.
        echo::Integer(
            "Will save the following number of shear surfaces with the lowest factors of safety:",
            r.a_.saveCount_);
        return true;
    }
    // One flag serves both words: SOR sets it and UNS clears it. The flag lives with the radius
    // definitions, not in the analysis data itself.
    static bool Sorting(R& r, S word, S) {
        r.a_.radiusDefinitions_.SetSortRadii(word == "SOR");
        EchoRadiusSorting(word == "SOR");
        return true;
    }
    static bool OutputForm(R& r, S word, S) {
        r.a_.shortOutput_ = word == "SHO";
        echo::Line(word == "SHO" ? "Automatic search output will be in short form."
                                 : "Automatic search output will be in long form.");
        return true;
    }
    static bool Refinement(R& r, S, S) { return r.ReadRefinement(); }
    static bool PropertyLines(R& r, S, S) { return r.ReadMaterialPropertyTable(); }
    static bool Lambda(R& r, S word, S) { return r.ReadLambda(word); }
};

// ---------------------------------------------------------------- writing

struct AnalysisOptionalFields::Writing {
    using A = Cpp_AnalysisComputationData;
    static constexpr const char* kBlank5 = "     ";
    static constexpr const char* kBlank10 = "          ";

    static int Cd() { return analysis_settings::CoordinateDecimals(); }
    static int Ld() { return analysis_settings::LengthDecimals(); }
    static int Ad() { return analysis_settings::AngleDecimals(); }
    static int Sd() { return analysis_settings::FactorOfSafetyDecimals(); }

    static std::string Exact(double v, int decimals) { return analysis_text::Exact(v, decimals); }
    static std::string Degrees(double radians, int decimals) {
        return analysis_text::ExactDegrees(radians, 1, decimals);
    }
    static std::string Whole(int n) { return analysis_text::Integer(n, 1); }

    // Nothing is written for Spencer's procedure. The names are more than labels: ReadProcedure
    // picks the procedure by their initials, so "Chen Morgenstern" must keep its C and M and
    // "Corps" must not gain a second word with M.
    static bool Procedure(const A& a, std::ostream& out) {
        if (a.procedure_ == A::kSpencer) return true;
        out << kBlank5 << "PROcedure of analysis\n" << kBlank10;
        switch (a.procedure_) {
        case A::kBishop: out << "Bishop\n"; break;
        case A::kCorps:
            // The inclination goes on the name's own line, where ReadProcedure looks before it
            // turns to the next line.
            out << "Corps"
                << "               " << Degrees(a.corpsInclination_, Ad()) << "\n";
            break;
        case A::kLoweKarafiath: out << "Lowe and Karafiath\n"; break;
        case A::kChenMorgenstern:
            out << "Chen Morgenstern\n";
            // The side force data follow the name directly, as the reader expects, and their
            // result becomes the result of this row.
            return a.sideForce_.WriteInputChenAndMorgenstern(out);
        case A::kMorgensternPrice:
            out << "Morgenstern and Price\n";
            return a.sideForce_.WriteInputMorgensternAndPrice(out);
        case A::kOrdinary: out << "Ordinary Method of Slices\n"; break;
        default: out << "\n"; break;
        }
        return true;
    }
    // A zero coefficient leaves out the whole sub-command, its location included. The words MID
    // and BOT after the number are what the reader uses to restore locations 1 and 2; location 0
    // is written as the bare number.
    static bool Seismic(const A& a, std::ostream& out) {
        if (a.seismic_ == 0.0) return true;
        out << kBlank5 << "SEIsmic coefficient follows:\n" << kBlank10 << Exact(a.seismic_, 3);
        if (a.seismicLocation_ == 1) out << kBlank5 << "MID-height";
        if (a.seismicLocation_ == 2) out << kBlank5 << "BOTtom";
        out << "\n";
        return true;
    }
    // Single-stage computations have both flags off and produce no line. The reader and the sheet
    // set at most one flag, so two lines do not arise from them.
    static bool Stages(const A& a, std::ostream& out) {
        if (a.twoStage_) out << kBlank5 << kBlank5 << "TWO stage computations\n";
        if (a.threeStage_) out << kBlank5 << kBlank5 << "THRee stage computations\n";
        return true;
    }
    static bool SignConvention(const A& a, std::ostream& out) {
        if (a.oppositeSign_) out << kBlank5 << "OPPosite sign convention\n";
        return true;
    }
    static bool Face(const A& a, std::ostream& out) {
        if (a.face_ == 1) out << kBlank5 << "LEFt face of slope analyzed\n";
        if (a.face_ == 2) out << kBlank5 << "RIGht face of slope analyzed\n";
        return true;
    }
    // Decided by the value and not by minimumWeightIsDefault_: a weight that was entered but
    // equals the current default is left out.
    static bool MinimumWeight(const A& a, std::ostream& out) {
        if (a.minimumWeight_ != analysis_settings::ImbalanceDefaults().minimumWeight)
            out << kBlank5 << "MINimum weight follows:\n"
                << kBlank10 << Exact(a.minimumWeight_, analysis_settings::ForceDecimals()) << "\n";
        return true;
    }
    // Leaves out 3 degrees for circles and 30 increments for noncircular surfaces. The angle is
    // compared exactly in radians, so one that differs from the converted 3 degrees in the last
    // bit is written. That is one reason why the sheet must not convert an unchanged angle to
    // degrees and back.
    static bool Subdivision(const A& a, std::ostream& out) {
        if (a.circular_ && a.subtendedAngle_ != analysis_text::DegreesToRadians(3.0)) {
            // A zero angle means that the arc length is in use, so the sub-command written changes
            // from SUB to ARC.
            if (a.subtendedAngle_ != 0.0)
                out << kBlank5 << "SUBtended angle for slice subdivision follows:\n"
                    << kBlank10 << Degrees(a.subtendedAngle_, Ad()) << "\n";
            else
                out << kBlank5 << "ARC length for slice subdivision follows:\n"
                    << kBlank10 << Exact(a.maximumArcLength_, Ld()) << "\n";
        }
        // With 30 increments nothing is written, with 20 the INC form, and with 0 the BAS form
        // with the base length.
        if (!a.circular_ && a.increments_ != 30) {
            if (a.increments_ != 0)
                out << kBlank5 << "INCrements for slice subdivision follows:\n"
                    << kBlank10 << Whole(a.increments_) << "\n";
            else
                out << kBlank5 << "BASe length for slice subdivision follows:\n"
                    << kBlank10 << Exact(a.baseLength_, Ld()) << "\n";
        }
        return true;
    }
    static bool TrialF(const A& a, std::ostream& out) {
        if (a.trialF_ != 3.0)
            out << kBlank5 << "FACtor of safety follows:\n"
                << kBlank10 << Exact(a.trialF_, Sd()) << "\n";
        return true;
    }
    static bool SideForceInclination(const A& a, std::ostream& out) {
        if (a.sideForceInclination_ != A::kDefaultSideForceInclination)
            out << kBlank5 << "SIDe force inclination follows:\n"
                << kBlank10 << Degrees(a.sideForceInclination_, Sd()) << "\n";
        return true;
    }
    // Concerns the two procedures that use lambda. One value off its default is enough to write
    // all five, because ReadLambda refuses a shorter line: with only the trial value changed to
    // 0.2, the line holds option 0, then 0.2, -1, 1 and 0.1.
    static bool Lambda(const A& a, std::ostream& out) {
        if ((a.procedure_ == A::kChenMorgenstern || a.procedure_ == A::kMorgensternPrice) &&
            (a.lambdaOption_ != 0 || a.lambdaTrial_ != 0.1 || a.lambdaMinimum_ != -1.0 ||
             a.lambdaMaximum_ != 1.0 || a.lambdaIncrement_ != 0.1))
            out << kBlank5 << "LAMbda information follows:\n"
                << kBlank5 << Whole(a.lambdaOption_) << kBlank5 << Exact(a.lambdaTrial_, 5)
                << kBlank5 << Exact(a.lambdaMinimum_, 5) << kBlank5 << Exact(a.lambdaMaximum_, 5)
                << kBlank5 << Exact(a.lambdaIncrement_, 5) << "\n";
        return true;
    }
    // A limit of 100 is left out, so this number has to agree with the initial value of
    // iterations_; otherwise a saved file would read back with another limit.
    static bool IterationLimit(const A& a, std::ostream& out) {
        if (a.iterations_ != 100)
            out << kBlank5 << "ITEration limit follows:\n"
                << kBlank10 << Whole(a.iterations_) << "\n";
        return true;
    }
    static bool NegativeLimit(const A& a, std::ostream& out) {
        if (a.negativeLimit_ != A::kDefaultNegativeLimit)
            out << kBlank5 << "NEGative side force inclination limit follows:\n"
                << kBlank10 << Degrees(a.negativeLimit_, 5) << "\n";
        return true;
    }
    // The words after a fraction are needed: ReadImbalance recognises option 1 by their D. Without
    // them a fraction of 0.0001 would read back as an absolute imbalance of that size.
    static void Imbalance(std::ostream& out, const char* heading, int option, double value) {
        out << kBlank5 << heading << "\n" << kBlank10;
        if (option == 1)
            out << analysis_text::ExactExponential(value, 4) << "  Decimal fraction\n";
        else
            out << Exact(value, analysis_settings::ForceDecimals()) << "\n";
    }
    // Kind and value are both compared, since a number equal to the default still differs when its
    // kind does.
    static bool ForceImbalance(const A& a, std::ostream& out) {
        const s_AnalysisImbalanceDefaults d = analysis_settings::ImbalanceDefaults();
        if (a.forceOption_ != d.forceOption || a.forceImbalance_ != d.forceImbalance)
            Imbalance(out, "FORce imbalance information follows:", a.forceOption_,
                      a.forceImbalance_);
        return true;
    }
    static bool MomentImbalance(const A& a, std::ostream& out) {
        const s_AnalysisImbalanceDefaults d = analysis_settings::ImbalanceDefaults();
        if (a.momentOption_ != d.momentOption || a.momentImbalance_ != d.momentImbalance)
            Imbalance(out, "MOMent imbalance information follows:", a.momentOption_,
                      a.momentImbalance_);
        return true;
    }
    // The count is kept in the data for other modes and for noncircular surfaces, but the file
    // gets it only for a type 1 search with circles, and then only when it is not 50.
    static bool TrialGrids(const A& a, std::ostream& out) {
        if (a.circular_ && a.mode_ == A::kSearchType1 && a.trialGrids_ != 50)
            out << kBlank5 << "TRIal grids maximum allowed follows:\n"
                << kBlank10 << Whole(a.trialGrids_) << "\n";
        return true;
    }
    // Unlike most rows this one has no omitted default: a type 1 search with circles gets either
    // the CRI or the STO line.
    static bool Continuation(const A& a, std::ostream& out) {
        if (a.circular_ && a.mode_ == A::kSearchType1)
            out << kBlank5
                << (a.continueToCritical_ ? "CRItical circle to be found"
                                          : "STOp after initial mode of search")
                << "\n";
        return true;
    }
    // A stored angle without its flag is not written, nor is one for a noncircular surface.
    static bool ExitAngle(const A& a, std::ostream& out) {
        if (a.circular_ && a.exitAngleLimited_)
            out << kBlank5 << "EXIt angle limited\n"
                << kBlank10 << Degrees(a.exitAngle_, Ad()) << "\n";
        return true;
    }
    // The counterpart of the trial grids for noncircular surfaces, here for both search types; 50
    // is left out.
    static bool Passes(const A& a, std::ostream& out) {
        if (!a.circular_ && (a.mode_ == A::kSearchType1 || a.mode_ == A::kSearchType2) &&
            a.passes_ != 50)
            out << kBlank5 << "PASses maximum allowed follows:\n"
                << kBlank10 << Whole(a.passes_) << "\n";
        return true;
    }
    // saveOption_ holds one choice, 1 for the most critical surfaces and 2 for a range, so at most
    // one of this row and the KEE row writes anything.
    static bool SaveCount(const A& a, std::ostream& out) {
        if (a.saveOption_ == 1)
            out << kBlank5 << "SAVe the following n-most critical shear surfaces:\n"
                << kBlank10 << Whole(a.saveCount_) << "\n";
        return true;
    }
    static bool KeepRange(const A& a, std::ostream& out) {
        if (a.saveOption_ == 2)
            out << kBlank5 << "KEEp the following slip surfaces with F less than:\n"
                << kBlank10 << Exact(a.saveFMin_, Sd()) << kBlank10 << Exact(a.saveFMax_, Sd())
                << "\n";
        return true;
    }
    // The crack, its water and the water's unit weight.
    static bool Crack(const A& a, std::ostream& out) {
        a.WriteCrack(out);
        return true;
    }
    // Each restriction that is set takes two lines, its name and its limits, in the order
    // ReadRestrictions takes them back. With none set the heading is left out too.
    static bool Restrictions(const A& a, std::ostream& out) {
        if (!a.HasRestrictions()) return true;
        out << kBlank5 << "REStriction information follows:\n";
        struct Row {
            int k;
            const char* name;
            int decimals;
        };
        // The names must keep their initials, A or R and then E or S, by which the reader tells
        // them apart. Absolute limits are x coordinates and relative ones distances from the
        // circle center, hence the different decimals.
        const Row rows[4] = {{A::kAbsoluteEntire, "Absolute Entire", Cd()},
                             {A::kAbsoluteSome, "Absolute Some", Cd()},
                             {A::kRelativeEntire, "Relative Entire", Ld()},
                             {A::kRelativeSome, "Relative Some", Ld()}};
        for (const Row& row : rows) {
            const auto& r = a.restrictions_[row.k];
            if (!r.set) continue;
            out << kBlank10 << row.name << "\n"
                << "               " << analysis_text::ExactField(r.minimum, 15, row.decimals)
                << " " << analysis_text::ExactField(r.maximum, 15, row.decimals) << "\n";
        }
        // ReadRestrictions reads names until a blank line; without this one it would take the next
        // sub-command for a restriction.
        out << "\n";
        return true;
    }
    // The values below only a dialog can change; they are written so that a saved document
    // keeps them.
    static bool ChangeTrialF(const A& a, std::ostream& out) {
        if (a.changeTrialF_) out << kBlank5 << "CHAnge trial factor of safety during search\n";
        return true;
    }
    static bool ShearForce(const A& a, std::ostream& out) {
        if (a.totalShear_) out << kBlank5 << "SHEar force on slip surface to be computed\n";
        return true;
    }
    static bool Sequence(const A& a, std::ostream& out) {
        if (a.saveSequence_)
            out << kBlank5 << "SEQuence of slip surfaces saved - interval follows:\n"
                << kBlank10 << Whole(a.sequenceInterval_) << "\n";
        return true;
    }
    // Only the unsorted case is written; for sorted radii the file has no line.
    static bool Sorting(const A& a, std::ostream& out) {
        if (!a.radiusDefinitions_.GetSortRadii()) out << kBlank5 << "UNSorted radii\n";
        return true;
    }
    static bool OutputForm(const A& a, std::ostream& out) {
        if (a.shortOutput_) out << kBlank5 << "SHOrt form of search output\n";
        return true;
    }
    // The order is the one ReadRefinement takes by index: refinements, subdivisions, initial
    // shift, final shift and toe steepness. Circles add the option and its value to make 7; a
    // noncircular line ends after 5.
    static bool Refinement(const A& a, std::ostream& out) {
        if (!a.refinement_.on) return true;
        const auto& r = a.refinement_;
        out << kBlank5 << "REFinement of search follows:\n"
            << kBlank10 << Whole(r.refinements) << " " << Whole(r.subdivisionsPerRefinement) << " "
            << Exact(r.initialShift, Ld()) << " " << Exact(r.finalShift, Ld()) << " "
            << Exact(r.maximumToeSteepness, Ad());
        // The option decides which one of the three values follows. Option 3 with 30 slices ends
        // the line with "3 30", and the angle and arc length held in the data do not reach the
        // file.
        if (a.circular_) {
            out << " " << Whole(r.subdivisionOption) << " ";
            if (r.subdivisionOption == 1)
                out << Exact(r.subtendedAngle, Ad());
            else if (r.subdivisionOption == 2)
                out << Exact(r.arcLength, Ld());
            else
                out << Whole(r.numberOfSlices);
        }
        out << "\n";
        return true;
    }
    // Left out only when there is neither a lower limit nor an x coordinate. The line after the
    // heading is read as the limit, so it has to be filled even without one: with x at 10 and 20
    // and no such line, the reader would take 10 as the lowest elevation.
    static bool PropertyLines(const A& a, std::ostream& out) {
        if (!a.propertyLineBottomGiven_ && a.propertyLineX_.empty()) return true;
        out << kBlank5 << "TABle of material properties at x coordinates follows:\n";
        if (a.propertyLineBottomGiven_)
            out << kBlank10 << Exact(a.propertyLineBottom_, Cd()) << "\n";
        else
            out << kBlank10 << "No_lower_limit\n";
        for (double x : a.propertyLineX_) out << kBlank10 << Exact(x, Cd()) << "\n";
        // The blank line ends the x coordinates; the reader goes on looking for numbers until it
        // meets one.
        out << "\n";
        return true;
    }
};

// ---------------------------------------------------------------- the optional data sheet

namespace {

// Fills the number of slices on the sheet while the base length is in use. It is stored only when
// the sheet comes back with the option for slices and this number unchanged.
constexpr double kOptionalSheetShownSlices = 111;
// Fills the base length on the sheet while a number of increments is in use.
constexpr double kOptionalSheetShownBaseLength = 333.333;

// The page of the crack (water false) or of its water, from the data's option 0 to 4.
s_CrackPageType OptionalSheetCrackPage(const Cpp_Crack& crack, bool water) {
    // The data's options 3 and 4 are the variable forms of 1 and 2, so the page keeps option 1 or
    // 2 and a flag: data option 4 becomes page option 2 with variable set. Option 0 leaves the
    // page as constructed.
    s_CrackPageType page;
    const int option = water ? crack.GetWaterOption() : crack.GetCrackOption();
    switch (option) {
    case 1:
        page.option = 1;
        page.value = water ? crack.WaterDepth(0.0) : crack.CrackDepth(0.0);
        break;
    case 2: {
        page.option = 2;
        double y = 0.0;
        // The value is taken over only when the crack can give an elevation; otherwise the page
        // keeps the one it was constructed with.
        if (water ? crack.WaterSurfaceElevation(0.0, y) : crack.CrackBottomElevation(0.0, y))
            page.value = y;
        break;
    }
    case 3:
    case 4: {
        page.option = option - 2;
        page.variable = true;
        const Cpp_CrackPointList& list = water ? crack.WaterPointList() : crack.CrackPointList();
        // Copies the linked list in its own order, with x and the depth or elevation as a point,
        // so the page does not refer to the crack's nodes.
        for (const Cpp_CrackPoint* p = list.Head(); p; p = p->Next())
            page.points.push_back({p->X(), p->Value()});
        break;
    }
    default: break;
    }
    return page;
}

// Stores the page into the crack or its water; true when it changed.
bool OptionalSheetStoreCrackPage(const s_CrackPageType& page, Cpp_Crack& crack, bool water) {
    // Read before setOption below overwrites it. This comparison counts for pages without a crack
    // and with a constant; a variable page returns true regardless of it.
    const int stored = water ? crack.GetWaterOption() : crack.GetCrackOption();
    bool changed = stored != page.option;
    auto setOption = [&](int option) {
        water ? crack.SetWaterOption(option) : crack.SetCrackOption(option);
    };
    if (page.option == 0) {
        setOption(0);
        return changed;
    }
    if (page.variable) {
        // The reverse of the reading side: page option 1 or 2 with variable set becomes data
        // option 3 or 4.
        setOption(page.option + 2);
        Cpp_CrackPointList& list = water ? crack.WaterPointList() : crack.CrackPointList();
        // The points are replaced as a whole. They are not compared with the old ones, so
        // confirming a variable page counts as a change even with the same points.
        list.DeleteAllPoints();
        for (const s_tagTypePointXY& p : page.points) list.AddPoint(p.x, p.y);
        return true;
    }
    setOption(page.option);
    // With the option unchanged, the old constant decides. It has to be fetched before the new one
    // is stored further down: a depth of 2 kept at 2 gives false, one raised to 3 gives true.
    if (!changed) {
        double old = 0.0;
        bool known = true;
        if (page.option == 1)
            old = water ? crack.WaterDepth(0.0) : crack.CrackDepth(0.0);
        else
            known = water ? crack.WaterSurfaceElevation(0.0, old)
                          : crack.CrackBottomElevation(0.0, old);
        // If the old elevation cannot be given there is nothing to compare with, and the page
        // counts as unchanged; the new constant is stored all the same.
        if (known) changed = page.value != old;
    }
    water ? crack.SetWaterConstant(page.value) : crack.SetCrackConstant(page.value);
    return changed;
}

}  // namespace

// Angles are shown in degrees. Values with defaults are stored through their setters only when
// they changed, so an untouched default stays one.
struct AnalysisOptionalFields::Sheet {
    using A = Cpp_AnalysisComputationData;
    using T = s_OptionalDataType;
    using C = s_OptionalSheetChanges;

    // The degrees that read back as the radians held (3, not 3.0000000000000004).
    static double Deg(double radians) { return analysis_text::ShownDegrees(radians); }
    static double Rad(double degrees) { return analysis_text::DegreesToRadians(degrees); }
    // An angle shown in degrees and kept keeps its radians exactly: degrees and back need not
    // give the same radians, and the file would then get a value it did not have.
    static void StoreDegrees(double& radians, double shown) {
        // Compares with the degrees that were shown, not with the radians. An angle shown as 3 and
        // returned as 3 is not touched; one returned as 4 is converted.
        if (shown != Deg(radians)) radians = Rad(shown);
    }

    // A procedure not offered by the sheet stays as it was.
    static void ToProcedure(const A& a, T& r) {
        // Procedures 0 to 2 go to the sheet as they are; 3 to 6 become -1, which the way back
        // takes as no choice made.
        r.procedure = a.procedure_ >= 0 && a.procedure_ <= 2 ? a.procedure_ : -1;
        r.specifiedInclination = Deg(a.corpsInclination_);
    }
    static void FromProcedure(A& a, const T& r, C&) {
        if (r.procedure >= 0) a.procedure_ = r.procedure;
        StoreDegrees(a.corpsInclination_, r.specifiedInclination);
    }
    static void ToSeismic(const A& a, T& r) {
        r.seismicCoefficient = a.seismic_;
        r.seismicLocation = a.seismicLocation_;
    }
    // A negative location means that none was chosen on the sheet and keeps the old one, while the
    // coefficient is taken over in either case.
    static void FromSeismic(A& a, const T& r, C&) {
        a.seismic_ = r.seismicCoefficient;
        if (r.seismicLocation >= 0) a.seismicLocation_ = r.seismicLocation;
    }
    // The two flags become one index: 0 single-stage, 1 two-stage, 2 three-stage.
    static void ToStages(const A& a, T& r) { r.stages = a.twoStage_ ? 1 : (a.threeStage_ ? 2 : 0); }
    // Both flags are derived from the one index, so storing the sheet cannot leave both of them
    // on.
    static void FromStages(A& a, const T& r, C&) {
        a.twoStage_ = r.stages == 1;
        a.threeStage_ = r.stages == 2;
    }
    static void ToSign(const A& a, T& r) { r.oppositeSign = a.oppositeSign_; }
    static void FromSign(A& a, const T& r, C&) { a.oppositeSign_ = r.oppositeSign; }
    static void ToFace(const A& a, T& r) { r.face = a.face_; }
    static void FromFace(A& a, const T& r, C&) {
        if (r.face >= 0) a.face_ = r.face;
    }
    static void ToMinimumWeight(const A& a, T& r) { r.minimumWeight = a.minimumWeight_; }
    static void FromMinimumWeight(A& a, const T& r, C&) {
        if (r.minimumWeight != a.minimumWeight_) a.SetMinimumWeight(r.minimumWeight);
    }
    // sliceValue has three meanings: degrees or an arc length for circles, a base length for
    // noncircular surfaces. The option next to it says which, and FromSubdivision must read it by
    // the same rule. A stored angle of 0 shows as option 1 with the arc length.
    static void ToSubdivision(const A& a, T& r) {
        if (a.circular_) {
            r.circleSliceOption = a.subtendedAngle_ > 0.0 ? 0 : 1;
            r.sliceValue = a.subtendedAngle_ > 0.0 ? Deg(a.subtendedAngle_) : a.maximumArcLength_;
        } else {
            r.noncircularSliceOption = a.increments_ >= 1 ? 0 : 1;
            r.numberOfSlices =
                a.increments_ >= 1 ? a.increments_ : static_cast<int>(kOptionalSheetShownSlices);
            r.sliceValue = a.increments_ >= 1 ? kOptionalSheetShownBaseLength : a.baseLength_;
        }
    }
    // Storing one of a pair sets the other to zero, since the writer and ToSubdivision tell by the
    // zero which one is in use. An option other than 0 and 1 changes nothing. With an arc length
    // in use before, the angle held is 0, so the degrees entered differ from it and are converted.
    static void FromSubdivision(A& a, const T& r, C&) {
        if (a.circular_) {
            if (r.circleSliceOption == 0) {
                StoreDegrees(a.subtendedAngle_, r.sliceValue);
                a.maximumArcLength_ = 0.0;
            } else if (r.circleSliceOption == 1) {
                a.maximumArcLength_ = r.sliceValue;
                a.subtendedAngle_ = 0.0;
            }
        } else if (r.noncircularSliceOption == 0) {
            a.increments_ = r.numberOfSlices;
            a.baseLength_ = 0.0;
        } else if (r.noncircularSliceOption == 1) {
            a.increments_ = 0;
            a.baseLength_ = r.sliceValue;
        }
    }
    static void ToTrialF(const A& a, T& r) { r.trialF = a.trialF_; }
    static void FromTrialF(A& a, const T& r, C&) { a.trialF_ = r.trialF; }
    static void ToSideForce(const A& a, T& r) {
        r.sideForceInclination = Deg(a.sideForceInclination_);
    }
    static void FromSideForce(A& a, const T& r, C&) {
        StoreDegrees(a.sideForceInclination_, r.sideForceInclination);
    }
    // The sheet carries the option and the trial value only. The minimum, maximum and increment
    // stay as they were read and are still written with the others.
    static void ToLambda(const A& a, T& r) {
        r.lambdaOption = a.lambdaOption_;
        r.lambdaValue = a.lambdaTrial_;
    }
    static void FromLambda(A& a, const T& r, C&) {
        a.lambdaOption_ = r.lambdaOption;
        a.lambdaTrial_ = r.lambdaValue;
    }
    static void ToIterations(const A& a, T& r) { r.iterationLimit = a.iterations_; }
    static void FromIterations(A& a, const T& r, C&) { a.iterations_ = r.iterationLimit; }
    // The default limit is shown rounded; a limit shown and kept keeps its radians exactly.
    static double ShownNegativeLimit(const A& a) {
        // A limit other than the default is shown in full. The default is rounded to 3 decimals,
        // and FromNegativeLimit has to compare with this same rounded number.
        return a.negativeLimit_ != A::kDefaultNegativeLimit
                   ? Deg(a.negativeLimit_)
                   : RoundToDecimals(Deg(A::kDefaultNegativeLimit), 3);
    }
    static void ToNegativeLimit(const A& a, T& r) {
        r.overrideLimit = a.negativeLimit_ != A::kDefaultNegativeLimit;
        r.mostNegativeInclination = ShownNegativeLimit(a);
    }
    // Without the override the exact default comes back. With it, a number equal to the one shown
    // leaves the radians alone, so switching the override on without editing the rounded default
    // still keeps the default, and the sheet next shows no override. Any other number is
    // converted.
    static void FromNegativeLimit(A& a, const T& r, C&) {
        if (!r.overrideLimit)
            a.negativeLimit_ = A::kDefaultNegativeLimit;
        else if (r.mostNegativeInclination != ShownNegativeLimit(a))
            a.negativeLimit_ = Rad(r.mostNegativeInclination);
    }
    // Every option but 1 is shown as kind 0, the absolute one.
    static void ToForce(const A& a, T& r) {
        r.forceImbalance = a.forceImbalance_;
        r.forceKind = a.forceOption_ == 1 ? 1 : 0;
    }
    // The old option is mapped in the same way as for showing before it is compared, so the setter
    // runs only when the kind or the value on the sheet differs from what was shown.
    static void FromForce(A& a, const T& r, C&) {
        if (r.forceKind != (a.forceOption_ == 1 ? 1 : 0) || r.forceImbalance != a.forceImbalance_)
            a.SetForceImbalance(r.forceKind, r.forceImbalance);
    }
    static void ToMoment(const A& a, T& r) {
        r.momentImbalance = a.momentImbalance_;
        r.momentKind = a.momentOption_ == 1 ? 1 : 0;
    }
    static void FromMoment(A& a, const T& r, C&) {
        if (r.momentKind != (a.momentOption_ == 1 ? 1 : 0) ||
            r.momentImbalance != a.momentImbalance_)
            a.SetMomentImbalance(r.momentKind, r.momentImbalance);
    }
    // One field of the sheet: trial grids for circles, passes for noncircular surfaces.
    static void ToTrialGrids(const A& a, T& r) {
        if (a.circular_) r.trialGridsOrPasses = a.trialGrids_;
    }
    static void FromTrialGrids(A& a, const T& r, C&) {
        if (a.circular_) a.trialGrids_ = r.trialGridsOrPasses;
    }
    static void ToPasses(const A& a, T& r) {
        if (!a.circular_) r.trialGridsOrPasses = a.passes_;
    }
    static void FromPasses(A& a, const T& r, C&) {
        if (!a.circular_) a.passes_ = r.trialGridsOrPasses;
    }
    // The sheet's index 0 is to go on to the critical circle and 1 to stop, the opposite of the
    // flag's own 0 and 1.
    static void ToContinuation(const A& a, T& r) {
        r.afterInitialMode = a.continueToCritical_ ? 0 : 1;
    }
    static void FromContinuation(A& a, const T& r, C&) {
        a.continueToCritical_ = r.afterInitialMode == 0;
    }
    // The count is shown as 0 while saving by count is not in use, even if the data hold one.
    static void ToSaveCount(const A& a, T& r) {
        r.saveMostCritical = a.saveOption_ == 1;
        r.numberToSave = a.saveOption_ == 1 ? a.saveCount_ : 0;
    }
    static void ToKeepRange(const A& a, T& r) {
        r.saveRange = a.saveOption_ == 2;
        r.rangeFrom = a.saveOption_ == 2 ? a.saveFMin_ : 0.0;
        r.rangeTo = a.saveOption_ == 2 ? a.saveFMax_ : 0.0;
    }
    // Stores for both saving rows, which is why the KEE row has no function of its own in the
    // table. If both boxes are set, saving the most critical surfaces wins. The count is cleared
    // in the other two cases; an old range stays in the data but is not written while the option
    // is not 2.
    static void FromSaving(A& a, const T& r, C&) {
        if (r.saveMostCritical) {
            a.saveOption_ = 1;
            a.saveCount_ = r.numberToSave;
        } else if (r.saveRange) {
            a.saveOption_ = 2;
            a.saveFMin_ = r.rangeFrom;
            a.saveFMax_ = r.rangeTo;
            a.saveCount_ = 0;
        } else {
            a.saveOption_ = 0;
            a.saveCount_ = 0;
        }
    }
    static void ToCrack(const A& a, T& r) { r.crack = OptionalSheetCrackPage(a.crack_, false); }
    // The result is also noted in changes, so that whoever stored the sheet can tell a changed
    // crack from a confirmed one. The water has its own flag.
    static void FromCrack(A& a, const T& r, C& changes) {
        changes.crack = OptionalSheetStoreCrackPage(r.crack, a.crack_, false);
    }
    static void ToWater(const A& a, T& r) { r.water = OptionalSheetCrackPage(a.crack_, true); }
    static void FromWater(A& a, const T& r, C& changes) {
        changes.water = OptionalSheetStoreCrackPage(r.water, a.crack_, true);
    }
    static void ToUnitWeight(const A& a, T& r) {
        r.unitWeightOfWater = a.crack_.GetUnitWeightOfWater();
    }
    static void FromUnitWeight(A& a, const T& r, C&) {
        a.crack_.SetUnitWeightOfWater(r.unitWeightOfWater);
    }
    static void ToRestrictions(const A& a, T& r) {
        for (int k = 0; k < 4; ++k) r.restrictions[k] = a.restrictions_[k];
    }
    // Switching a restriction off clears its flag and keeps its limits. That is harmless for the
    // file and the check, as both look at the flag first.
    static void FromRestrictions(A& a, const T& r, C&) {
        for (int k = 0; k < 4; ++k) {
            a.restrictions_[k].set = r.restrictions[k].set;
            if (r.restrictions[k].set) {
                a.restrictions_[k].minimum = r.restrictions[k].minimum;
                a.restrictions_[k].maximum = r.restrictions[k].maximum;
            }
        }
    }
    static void ToChangeTrialF(const A& a, T& r) { r.changeTrialF = a.changeTrialF_; }
    static void FromChangeTrialF(A& a, const T& r, C&) { a.changeTrialF_ = r.changeTrialF; }
    static void ToSorting(const A& a, T& r) { r.sortRadii = a.radiusDefinitions_.GetSortRadii(); }
    static void FromSorting(A& a, const T& r, C&) {
        a.radiusDefinitions_.SetSortRadii(r.sortRadii);
    }
    static void ToOutputForm(const A& a, T& r) { r.shortOutput = a.shortOutput_; }
    static void FromOutputForm(A& a, const T& r, C&) { a.shortOutput_ = r.shortOutput; }
    // The sheet counts its lists from 0 and the data from 1: 2 subdivisions give index 1, and
    // option 3 gives basis index 2. basisValue holds the arc length for option 2 and otherwise the
    // angle, which is kept in degrees here and so needs no conversion; the slices have their own
    // field.
    static void ToRefinement(const A& a, T& r) {
        const s_SearchRefinementType& f = a.refinement_;
        r.refine = f.on;
        r.refinements = f.refinements;
        r.subdivisionsIndex = f.subdivisionsPerRefinement - 1;
        r.basisIndex = f.subdivisionOption - 1;
        r.basisValue = f.subdivisionOption == 2 ? f.arcLength : f.subtendedAngle;
        r.basisSlices = f.numberOfSlices;
        r.initialShift = f.initialShift;
        r.finalShift = f.finalShift;
        r.maximumSteepness = f.maximumToeSteepness;
    }
    // With refinement switched off only the flag changes, so the other values are still there when
    // it is switched on again. For noncircular surfaces the basis is left alone, as it has no
    // place in their input line either.
    static void FromRefinement(A& a, const T& r, C&) {
        s_SearchRefinementType& g = a.refinement_;
        g.on = r.refine;
        if (!r.refine) return;
        g.refinements = r.refinements;
        g.subdivisionsPerRefinement = r.subdivisionsIndex + 1;
        if (a.circular_) {
            // The new option is set first, because it decides which one of the three basis values
            // is stored; the other two keep what they had.
            g.subdivisionOption = r.basisIndex + 1;
            if (g.subdivisionOption == 1) g.subtendedAngle = r.basisValue;
            if (g.subdivisionOption == 2) g.arcLength = r.basisValue;
            if (g.subdivisionOption == 3) g.numberOfSlices = r.basisSlices;
        }
        g.initialShift = r.initialShift;
        g.finalShift = r.finalShift;
        g.maximumToeSteepness = r.maximumSteepness;
    }
};

// ---------------------------------------------------------------- limits

struct AnalysisOptionalFields::Checking {
    using A = Cpp_AnalysisComputationData;
    using E = Cpp_AnalysisDataErrors;

    // The minimum weight takes part in both kinds. The tests of one kind do not exclude each
    // other, so two messages can come from one call, and ok turns false with the first.
    static bool ForceImbalance(const A& a) {
        bool ok = true;
        switch (a.forceOption_) {
        case 0:
            if (a.forceImbalance_ <= 0.0) ok = (E::Error7450(true), false);
            // An absolute imbalance may be at most a thousandth of the minimum weight: with 1 the
            // quotient is 1000, so a weight of 100 is refused and one of 1000 passes. A weight of
            // 0 or less skips this test.
            if (a.minimumWeight_ > 0.0 && a.forceImbalance_ / 0.001 > a.minimumWeight_)
                ok = (E::Error7200(a.minimumWeight_, 0.001), false);
            break;
        case 1:
            if (a.forceImbalance_ <= 0.0) ok = (E::Error7450(false), false);
            // A fraction needs a positive minimum weight, unlike an absolute imbalance.
            if (a.minimumWeight_ <= 0.0) ok = (E::Error7470(a.minimumWeight_), false);
            break;
        // Options other than 0 and 1 raise an exception instead of a message for the user.
        default: throw Cpp_TextException("EXCEPTION: Cpp_AnalysisComputationData::Check");
        }
        return ok;
    }
    // An absolute value must be above 0, a fraction strictly between 0 and 1, so 1.0 itself is
    // refused. The minimum weight plays no part here.
    static bool MomentImbalance(const A& a) {
        switch (a.momentOption_) {
        case 0:
            if (a.momentImbalance_ <= 0.0) return E::Error7480(true), false;
            return true;
        case 1:
            if (a.momentImbalance_ <= 0.0 || a.momentImbalance_ >= 1.0)
                return E::Error7480(false), false;
            return true;
        default: throw Cpp_TextException("EXCEPTION: Cpp_AnalysisComputationData::Check");
        }
    }
    // Only the absolute restrictions have limits that can cross.
    static bool Restrictions(const A& a) {
        // Both pairs are tested even if the first one fails, so both messages can appear. Equal
        // limits pass.
        bool ok = true;
        const auto& entire = a.restrictions_[A::kAbsoluteEntire];
        if (entire.set && entire.minimum > entire.maximum)
            ok = (E::Error7000(true, entire.minimum, entire.maximum), false);
        const auto& some = a.restrictions_[A::kAbsoluteSome];
        if (some.set && some.minimum > some.maximum)
            ok = (E::Error7000(false, some.minimum, some.maximum), false);
        return ok;
    }
};

// ---------------------------------------------------------------- rows

std::span<const s_AnalysisOptionalField> AnalysisOptionalFields::Rows() {
    using G = e_AnalysisGroup;
    using R = Reading;
    using W = Writing;
    using S = Sheet;
    using C = Checking;
    // clang-format off
    static const s_AnalysisOptionalField rows[] = {
        // words                          digits   group                    read                    write                    toSheet / fromSheet                       check
        {{"PRO"},                         nullptr, G::Procedure,            R::Procedure,           W::Procedure,            S::ToProcedure, S::FromProcedure,         nullptr},
        {{"SEI"},                         nullptr, G::Seismic,              R::Seismic,             W::Seismic,              S::ToSeismic, S::FromSeismic,             nullptr},
        {{"SIN", "TWO", "THR"},           "123",   G::Stages,               R::Stages,              W::Stages,               S::ToStages, S::FromStages,               nullptr},
        {{"OPP"},                         nullptr, G::SignConvention,       R::SignConvention,      W::SignConvention,       S::ToSign, S::FromSign,                   nullptr},
        {{"LEF", "RIG"},                  nullptr, G::Face,                 R::Face,                W::Face,                 S::ToFace, S::FromFace,                   nullptr},
        {{"MIN"},                         nullptr, G::MinimumWeight,        R::MinimumWeight,       W::MinimumWeight,        S::ToMinimumWeight, S::FromMinimumWeight, nullptr},
        {{"SUB", "ARC", "INC", "BAS"},    nullptr, G::Subdivision,          R::Subdivision,         W::Subdivision,          S::ToSubdivision, S::FromSubdivision,     nullptr},
        {{"FAC"},                         nullptr, G::TrialF,               R::TrialF,              W::TrialF,               S::ToTrialF, S::FromTrialF,               nullptr},
        {{"SID"},                         nullptr, G::SideForceInclination, R::SideForceInclination, W::SideForceInclination, S::ToSideForce, S::FromSideForce,         nullptr},
        {{"LAM"},                         nullptr, G::Lambda,               R::Lambda,              W::Lambda,               S::ToLambda, S::FromLambda,               nullptr},
        {{"ITE"},                         nullptr, G::IterationLimit,       R::IterationLimit,      W::IterationLimit,       S::ToIterations, S::FromIterations,       nullptr},
        {{"NEG"},                         nullptr, G::NegativeLimit,        R::NegativeLimit,       W::NegativeLimit,        S::ToNegativeLimit, S::FromNegativeLimit, nullptr},
        {{"FOR"},                         nullptr, G::ForceImbalance,       R::ForceImbalance,      W::ForceImbalance,       S::ToForce, S::FromForce,                 C::ForceImbalance},
        {{"MOM"},                         nullptr, G::MomentImbalance,      R::MomentImbalance,     W::MomentImbalance,      S::ToMoment, S::FromMoment,               C::MomentImbalance},
        {{"TRI"},                         nullptr, G::TrialGrids,           R::TrialGrids,          W::TrialGrids,           S::ToTrialGrids, S::FromTrialGrids,       nullptr},
        {{"STO", "CRI"},                  nullptr, G::Continuation,         R::Continuation,        W::Continuation,         S::ToContinuation, S::FromContinuation,   nullptr},
        {{"EXI"},                         nullptr, G::ExitAngle,            R::ExitAngle,           W::ExitAngle,            nullptr, nullptr,                         nullptr},
        {{"PAS"},                         nullptr, G::Passes,               R::Passes,              W::Passes,               S::ToPasses, S::FromPasses,               nullptr},
        // The sheet offers one choice among saving the most critical surfaces and a range.
        {{"SAV"},                         nullptr, G::SaveCount,            R::SaveCount,           W::SaveCount,            S::ToSaveCount, S::FromSaving,            nullptr},
        {{"KEE"},                         nullptr, G::KeepRange,            R::KeepRange,           W::KeepRange,            S::ToKeepRange, nullptr,                  nullptr},
        // The crack row writes its water and the water's unit weight too.
        {{"CRA"},                         nullptr, G::Crack,                R::Crack,               W::Crack,                S::ToCrack, S::FromCrack,                 nullptr},
        {{"WAT"},                         nullptr, G::CrackWater,           R::CrackWater,          nullptr,                 S::ToWater, S::FromWater,                 nullptr},
        {{"UNI"},                         nullptr, G::UnitWeight,           R::UnitWeight,          nullptr,                 S::ToUnitWeight, S::FromUnitWeight,       nullptr},
        {{"RES"},                         nullptr, G::Restrictions,         R::Restrictions,        W::Restrictions,         S::ToRestrictions, S::FromRestrictions,   C::Restrictions},
        {{"CHA"},                         nullptr, G::ChangeTrialF,         R::ChangeTrialF,        W::ChangeTrialF,         S::ToChangeTrialF, S::FromChangeTrialF,   nullptr},
        {{"SHE"},                         nullptr, G::ShearForce,           R::ShearForce,          W::ShearForce,           nullptr, nullptr,                         nullptr},
        {{"SEQ"},                         nullptr, G::Sequence,             R::Sequence,            W::Sequence,             nullptr, nullptr,                         nullptr},
        {{"SOR", "UNS"},                  nullptr, G::Sorting,              R::Sorting,             W::Sorting,              S::ToSorting, S::FromSorting,             nullptr},
        {{"LON", "SHO"},                  nullptr, G::OutputForm,           R::OutputForm,          W::OutputForm,           S::ToOutputForm, S::FromOutputForm,       nullptr},
        {{"REF"},                         nullptr, G::Refinement,           R::Refinement,          W::Refinement,           S::ToRefinement, S::FromRefinement,       nullptr},
        {{"TAB"},                         nullptr, G::PropertyLines,        R::PropertyLines,       W::PropertyLines,        nullptr, nullptr,                         nullptr},
    };
    // clang-format on
    return rows;
}

// Two passes over the table: all full words first, then the digits of rows that have them. A word
// matching a row exactly is therefore never caught by a digit, and "2" still reaches the stages
// row. Rows list different numbers of words, so empty slots are skipped. Null means that the
// sub-command is unknown.
const s_AnalysisOptionalField* AnalysisOptionalFields::Find(const std::string& word) {
    for (const s_AnalysisOptionalField& row : Rows())
        for (const char* w : row.words)
            if (w && word == w) return &row;
    for (const s_AnalysisOptionalField& row : Rows())
        if (row.digits && word.find_first_of(row.digits) != std::string::npos) return &row;
    return nullptr;
}

// The flag also governs how the critical circles are listed, so each case echoes two lines.
void EchoRadiusSorting(bool sorted) {
    if (sorted) {
        echo::Line("Radii for each grid point will be sorted in the order of increasing radius.");
        echo::Line(
            "Critical circles for grid points will be output in the order of increasing factor of safety.");
    } else {
        echo::Line("Radii for each grid point will NOT be sorted in order of increasing radius.");
        echo::Line(
            "Critical circles for grid points will be output in the order they were calculated.");
    }
}
