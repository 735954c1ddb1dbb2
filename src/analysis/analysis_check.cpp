// The data check of the analysis/computation data.

#include <cmath>

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_messages.h"
#include "analysis/analysis_optional_fields.h"
#include "analysis/number_text.h"
#include "core/data_error_output.h"
#include "core/geometry.h"
#include "profile/crack.h"
#include "profile/slope_geometry.h"

using E = Cpp_AnalysisDataErrors;

namespace {

// The crack and the water in it: no negative depth or unit weight, and a crack bottom given by
// elevations that does not cross the slope. True when nothing was reported.
bool CheckCrack(const Cpp_Crack& crack, const std::vector<s_tagTypePointXY>& slope) {
    bool ok = true;
    // Option 1 tests a single constant and option 3 each point of a list. A value of exactly 0
    // passes; only negative ones are reported.
    if (crack.GetCrackOption() == 1 && crack.GetCrackConstant() < 0.0) {
        E::Error7220(crack.GetCrackConstant());
        ok = false;
    }
    if (crack.GetCrackOption() == 3) {
        // Each negative value in the crack list gets its own message, while the water loop below
        // stops at its first one.
        for (const Cpp_CrackPoint* p = crack.CrackPointList().Head(); p; p = p->Next()) {
            if (p->Value() < 0.0) {
                E::Error7220(p->Value());
                ok = false;
            }
        }
    }
    // The slope needs two points to form a segment, so a shorter one skips the crossing test
    // without a message.
    if (crack.GetCrackOption() == 4 && slope.size() >= 2) {
        // The tolerance follows the size of the slope: ends at (0, 0) and (300, 400) are 500
        // apart, which gives 5e-6.
        const double tol =
            1e-8 * std::hypot(slope.back().x - slope.front().x, slope.back().y - slope.front().y);
        for (const Cpp_CrackPoint* p = crack.CrackPointList().Head(); p && p->Next();
             p = p->Next()) {
            // Neighbouring crack points form a segment that is tried against every slope segment,
            // so one crack bottom can report several crossings.
            const Cpp_PointXY a(p->X(), p->Value()), b(p->Next()->X(), p->Next()->Value());
            for (size_t k = 0; k + 1 < slope.size(); ++k) {
                Cpp_PointXY x;
                if (SegmentsIntersect(a, b, Cpp_PointXY(slope[k]), Cpp_PointXY(slope[k + 1]), tol,
                                      x)) {
                    E::Error7100(x.X(), x.Y());
                    ok = false;
                }
            }
        }
    }
    if (crack.GetWaterOption() == 1 && crack.GetWaterConstant() < 0.0) {
        E::Error7230(crack.GetWaterConstant());
        ok = false;
    }
    if (crack.GetWaterOption() == 3) {
        for (const Cpp_CrackPoint* p = crack.WaterPointList().Head(); p; p = p->Next()) {
            if (p->Value() < 0.0) {
                E::Error7230(p->Value());
                ok = false;
                // One message is enough for the water list, however many of its values are
                // negative.
                break;
            }
        }
    }
    // Tested whatever the water option is, so a negative unit weight fails even when no water
    // constant or list is in use.
    if (crack.GetUnitWeightOfWater() < 0.0) {
        E::Error7240(crack.GetUnitWeightOfWater());
        ok = false;
    }
    return ok;
}

}  // namespace

// One pass of the check over one data object, held by reference. The helpers report what they find
// and call Fail, which only lowers ok_, so a pass goes on and gathers the messages of the later
// groups too. Since ok_ is never raised again, each pass needs a new object.
class AnalysisDataCheck {
public:
    explicit AnalysisDataCheck(Cpp_AnalysisComputationData& a) : a_(a) {}
    bool Run(const Cpp_SlopeGeometry* slope, const s_SlopeLinesType& lines, double tolerance,
             std::FILE* errorFile);

private:
    using A = Cpp_AnalysisComputationData;
    void Circles();
    bool InitialRadius(double& r) const;
    void RadiusDefinitions();
    void Noncircular(const s_SlopeLinesType& lines, double tolerance, std::FILE* errorFile);
    void SideForceFunctions(std::FILE* errorFile);
    void Fail() { ok_ = false; }

    Cpp_AnalysisComputationData& a_;
    bool ok_ = true;
};

// The checker is a temporary made for this call, so every check starts with a clean result.
bool Cpp_AnalysisComputationData::Check(const Cpp_SlopeGeometry* slope,
                                        const s_SlopeLinesType& lines, double tolerance,
                                        std::FILE* errorFile) {
    return AnalysisDataCheck(*this).Run(slope, lines, tolerance, errorFile);
}

// Copies the slope and the crack bottom into point arrays and goes on to the overload above. The
// slope pointer it passes is not null, so the crack is checked too.
bool Cpp_AnalysisComputationData::Check(const Cpp_SlopeGeometry& slope, double tolerance,
                                        std::FILE* errorFile) {
    s_SlopeLinesType lines;
    slope.GetSlopeLine().CopyToXYArray(lines.slope);
    slope.GetCrackBottomLine().CopyToXYArray(lines.crackBottom);
    return Check(&slope, lines, tolerance, errorFile);
}

bool AnalysisDataCheck::Run(const Cpp_SlopeGeometry* slope, const s_SlopeLinesType& lines,
                            double tolerance, std::FILE* errorFile) {
    // Set before the groups run, because Circles fetches this file again with GetErrorFile for the
    // grid check.
    Cpp_DataErrorOutput::SetErrorFile(errorFile);
    // The comma reports first and then yields false. Without data there is nothing else worth
    // checking, so this is the one early end of the pass.
    if (!a_.hasData_) return E::Error7250(), false;
    if (a_.circular_) {
        Circles();
        RadiusDefinitions();
        // Either limit is enough, as SetSliceSubdivision zeroes the one not chosen: an angle of 0
        // with an arc length of 5 passes, and both at 0 fail.
        if (a_.subtendedAngle_ <= 0.0 && a_.maximumArcLength_ <= 0.0) {
            E::Error7260(analysis_text::RadiansToDegrees(a_.subtendedAngle_), a_.maximumArcLength_);
            Fail();
        }
    } else {
        Noncircular(lines, tolerance, errorFile);
    }
    // A null slope skips the crack check only; the noncircular check above has already used the
    // lines.
    if (slope) {
        if (!CheckCrack(a_.crack_, lines.slope)) Fail();
    }
    SideForceFunctions(errorFile);
    // Rows without a check function are passed over, and a failing row does not stop the ones
    // after it.
    for (const s_AnalysisOptionalField& row : AnalysisOptionalFields::Rows())
        if (row.check && !row.check(a_)) Fail();
    return ok_;
}

// Gives false when the rule defines no radius, as with option 3. InitialCenter throws in modes
// other than individual circle, search type 1 and search 6, so call this only in those.
bool AnalysisDataCheck::InitialRadius(double& r) const {
    switch (a_.radiusOption_) {
    case 0:
    case 1: return a_.RadiusForCenter(a_.InitialCenter(), r);
    case 2:
        // An undefined tangent line counts as a radius of 0 here, where RadiusForCenter would
        // return false. The type 1 search therefore reports it with Error7030 and not with
        // Error7040.
        if (a_.tangent_.GetOption() == Cpp_TangentLine::kUndefined) {
            r = 0.0;
            return true;
        }
        return a_.RadiusForCenter(a_.InitialCenter(), r);
    default: return false;
    }
}

void AnalysisDataCheck::Circles() {
    switch (a_.mode_) {
    case A::kNone:
        E::Error7210();
        Fail();
        return;
    case A::kIndividual: {
        // A radius rule that gives no radius (no tangent line) counts as a radius of 0.
        double r = 0.0;
        if (!InitialRadius(r)) r = 0.0;
        if (r <= 0.0) {
            E::Error7050(a_.radiusOption_ == 0 ? a_.radius_ : r);
            Fail();
        }
        return;
    }
    case A::kSearchType1:
    case A::kSearch6:
        if (a_.requiredAccuracy_ <= 0.0) {
            E::Error7060(a_.requiredAccuracy_);
            Fail();
        }
        // The limit counts only when it was given, and a start exactly on it passes. A start at y
        // = 50 with a limit of 60 fails.
        if (a_.lowestCentreGiven_ && a_.lowestCentre_ > a_.startCentre_.y) {
            E::Error7090(a_.startCentre_.y, a_.lowestCentre_);
            Fail();
        }
        // Only search type 1 needs a radius from its start centre. Search 6 shares the tests
        // above, but its radii come from the definitions checked in RadiusDefinitions.
        if (a_.mode_ == A::kSearchType1) {
            double r = 0.0;
            if (!InitialRadius(r)) {
                E::Error7040();
                Fail();
            } else if (r <= 0.0) {
                E::Error7030(r);
                Fail();
            }
        }
        return;
    case A::kSearchType2:
        if (a_.grid_.Compare()) {
            // The grid was never entered.
            E::Error7210();
            Fail();
        }
        if (!a_.grid_.Check(Cpp_DataErrorOutput::GetErrorFile())) Fail();
        return;
    case A::kInteractive:
        // Interactive circles are not a mode the computation can run.
        E::Error7040Interactive();
        Fail();
        return;
    // A list of centres ends here without a message; RadiusDefinitions looks at its radii.
    default: return;
    }
}

// Checks the radius definitions only where the computation draws on them: the grid search, search
// 6, and a centre list that leaves a radius open.
void AnalysisDataCheck::RadiusDefinitions() {
    bool check = a_.mode_ == A::kSearchType2 || a_.mode_ == A::kSearch6;
    // Under option 3 a listed radius of 0 stands for one to be taken from the definitions. Radii
    // of 12 and 0 make the check necessary; 12 and 15 do not.
    if (a_.mode_ == A::kCentreList && a_.radiusOption_ == 3) {
        for (const auto& c : a_.centreList_)
            if (c.Radius() == 0.0) check = true;
    }
    if (!check) return;
    if (a_.radiusDefinitions_.IsEmpty()) {
        E::Error7210();
        Fail();
    }
    if (!a_.radiusDefinitions_.Check()) Fail();
    // A tangent line that cannot give a radius leaves the definition incomplete.
    for (int n = 1; n <= a_.radiusDefinitions_.GetCount(); ++n) {
        // The definitions are counted from 1, hence the loop runs up to and including GetCount.
        const Cpp_RadiusDefinition* d = a_.radiusDefinitions_.GetNth(n);
        if (d->GetOption() != Cpp_RadiusDefinition::kTangentLine) continue;
        const Cpp_TangentLine& t = *d->GetTangentLine();
        // A horizontal line is complete as it is, while an irregular one needs two points.
        // Whatever is left over is reported once per definition.
        if (t.GetOption() == Cpp_TangentLine::kHorizontal) continue;
        if (t.GetOption() == Cpp_TangentLine::kIrregular && t.NumberOfPoints() >= 2) continue;
        E::Error7210();
        Fail();
    }
}

void AnalysisDataCheck::Noncircular(const s_SlopeLinesType& lines, double tolerance,
                                    std::FILE* errorFile) {
    const bool search = a_.mode_ == A::kSearchType1 || a_.mode_ == A::kSearchType2;
    if (!a_.noncircular_.Check(lines, search, tolerance, errorFile)) Fail();
    Cpp_DataErrorOutput::SetErrorFile(errorFile);
    switch (a_.mode_) {
    case A::kNone:
        E::Error7210();
        Fail();
        break;
    case A::kSearchType1:
    case A::kSearchType2:
    case A::kSearch6: {
        if (a_.initialShift_ <= 0.0) {
            E::Error7070(true, a_.initialShift_);
            Fail();
        }
        if (a_.finalShift_ <= 0.0) {
            E::Error7070(false, a_.finalShift_);
            Fail();
        }
        // Equal shifts pass. The defaults of 1.0 and 0.1 pass as well, but a final shift of 2.0
        // after an initial 1.0 fails.
        if (a_.finalShift_ > a_.initialShift_) {
            E::Error7160(a_.finalShift_, a_.initialShift_);
            Fail();
        }
        const double steep = a_.maximumSteepnessDegrees_;
        // Only values outside 0 up to, but not including, 90 fail. Below 45 or above 60 a message
        // is written without Fail: 50 is silent, 40 is reported yet passes, 90 fails.
        if (steep < 0.0 || steep >= 90.0) {
            E::Error7170(steep);
            Fail();
        } else if (steep < 45.0) {
            E::Error7180(true, steep, 45.0);
        } else if (steep > 60.0) {
            E::Error7180(false, steep, 60.0);
        }
        break;
    }
    default: break;
    }
    // These two procedures work with circular surfaces, so they fail here in every mode.
    if (a_.procedure_ == A::kBishop || a_.procedure_ == A::kOrdinary) {
        E::Error7150();
        Fail();
    }
}

void AnalysisDataCheck::SideForceFunctions(std::FILE* errorFile) {
    const Cpp_SideForceFunctions& f = a_.sideForce_;
    if (a_.procedure_ == A::kChenMorgenstern) {
        // A negative option means that the function was not chosen. The return keeps the function
        // check from running on an incomplete pair.
        if (f.ChenFOption() < 0 || f.ChenGOption() < 0) {
            // Without its functions the procedure cannot be written.
            E::Error7210();
            Fail();
            return;
        }
        if (!f.Check(errorFile)) Fail();
    }
    if (a_.procedure_ == A::kMorgensternPrice && f.PriceFOption() < 0) {
        E::Error7210();
        Fail();
    }
}
