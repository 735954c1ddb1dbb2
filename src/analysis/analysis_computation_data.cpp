/*
 * Keeps the settings of a slope-stability computation: the slip surface or search, the procedure,
 * its limits, the crack and the output choices. Reset supplies the defaults; after that circular_
 * and mode_ decide which members count, and most queries about circles and bounds branch on them
 * first. A radius may be a stored number or follow from a point or tangent line, so
 * RadiusForCenter works it out for a given centre. The slice angle and the Corps inclination are
 * held in radians but exchanged in degrees. Display defaults, selection filters and tool flags are
 * shared by all objects and restored by a registered reset function.
 */
#include "analysis/analysis_computation_data.h"

#include <cmath>

#include "analysis/analysis_settings.h"
#include "analysis/number_text.h"
#include "core/text_exception.h"
#include "core/world_rect.h"
#include "platform/state_reset.h"

namespace {

// The flags stand for slip surface, points, centre, noncircular, radius and grid, in that order.
// Being local to the function, the array is built on first use and does not depend on the order in
// which globals are initialised.
std::array<bool, 6>& DefaultDisplayFlags() {
    static std::array<bool, 6> flags{true, true, true, true, true, true};
    return flags;
}

std::array<bool, 5>& SelectionFilters() {
    static std::array<bool, 5> filters{true, true, true, true, true};
    return filters;
}

// Restores only what all objects share. An existing object keeps its own copy of the display flags
// until InitDisplayFlags is called on it.
void ResetAnalysisDisplayDefaults() {
    DefaultDisplayFlags().fill(true);
    SelectionFilters().fill(true);
    Cpp_AnalysisComputationData::ToolFlags().fill(false);
    // The noncircular tool's snapping, as its options window last left it.
    Cpp_AnalysisComputationData::NoncircularToolSnapOption() = 0;
    Cpp_AnalysisComputationData::NoncircularToolSnapTolerance() = 1.0;
}
// Registers the function above at program start, for the Analysis phase of the reset; nothing else
// in this file calls it.
const platform::StateReset g_analysisComputationDataReset(platform::ResetPhase::Analysis,
                                                          &ResetAnalysisDisplayDefaults);

}  // namespace

// The position in the table is the procedure number, so the order must stay: 1 gives "Simplified
// Bishop". Outside 0 to 6 the result is null, which a caller has to test before using it as text.
const char* Cpp_AnalysisComputationData::ProcedureName(int procedure) {
    static const char* const kNames[7] = {"Spencer",
                                          "Simplified Bishop",
                                          "Corps of Engineers' Modified Swedish",
                                          "Lowe and Karafiath",
                                          "Chen and Morgenstern",
                                          "Morgenstern and Price",
                                          "Ordinary Method of Slices"};
    return procedure >= 0 && procedure <= 6 ? kNames[procedure] : nullptr;
}

// The display flags are copied here and not in Reset, so resetting the data leaves the object's
// display choices as they are.
Cpp_AnalysisComputationData::Cpp_AnalysisComputationData() {
    display_ = DefaultDisplayFlags();
    grid_.Clear();
    Reset();
}

// Puts the object back to the state without data. The order matters at the end: SetCircular(true)
// repeats some of the defaults and clears the grid and the centre list.
void Cpp_AnalysisComputationData::Reset() {
    hasData_ = false;
    textBeforeBarChoice_.clear();
    mode_ = kNone;
    typeOfProblem_ = 0;
    face_ = 0;
    twoStage_ = threeStage_ = false;
    continueToCritical_ = true;
    shortOutput_ = false;
    procedure_ = kSpencer;
    propertyLineX_.clear();
    sideForce_.ForgetPointLists();
    specifiedF_ = 1.0;
    corpsInclination_ = 0.0;
    trialF_ = 3.0;
    lambdaOption_ = 0;
    lambdaTrial_ = 0.1;
    lambdaMinimum_ = -1.0;
    lambdaMaximum_ = 1.0;
    lambdaIncrement_ = 0.1;
    sideForceInclination_ = kDefaultSideForceInclination;
    negativeLimit_ = kDefaultNegativeLimit;
    // Marks the three limits as untouched by the user, which lets RefreshDefaultImbalances replace
    // them when the program settings change.
    forceIsDefault_ = momentIsDefault_ = minimumWeightIsDefault_ = true;
    const s_AnalysisImbalanceDefaults defaults = analysis_settings::ImbalanceDefaults();
    forceImbalance_ = defaults.forceImbalance;
    forceOption_ = defaults.forceOption;
    momentImbalance_ = defaults.momentImbalance;
    momentOption_ = defaults.momentOption;
    minimumWeight_ = defaults.minimumWeight;
    maximumRadius_ = defaults.maximumRadius;
    iterations_ = 100;
    oppositeSign_ = false;
    changeTrialF_ = false;
    seismic_ = 0.0;
    seismicLocation_ = 0;
    crack_.Initialize();
    restrictions_.fill({});
    totalShear_ = false;
    saveOption_ = 0;
    saveFMin_ = 1.0;
    saveCount_ = 0;
    saveSequence_ = false;
    sequenceInterval_ = 1;
    trialGrids_ = 50;
    passes_ = 50;
    maximumArcLength_ = 0.0;
    // The default subdivision is by angle, so the arc length above is 0; the data check needs one
    // of the two to be positive.
    subtendedAngle_ = analysis_text::DegreesToRadians(3.0);
    increments_ = 30;
    baseLength_ = 0.0;
    initialShift_ = 1.0;
    finalShift_ = 0.1;
    // Goes through the setter so that the values in degrees and radians agree.
    SetMaximumSteepness(50.0);
    exitAngleLimited_ = false;
    exitAngle_ = 0.0;
    startCentre_ = {};
    circleCentre_ = {};
    radius_ = 0.0;
    throughPoint_ = {};
    requiredAccuracy_ = 1.0;
    lowestSlipSurface_ = 0.0;
    lowestCentre_ = 0.0;
    lowestCentreGiven_ = false;
    noInverted_ = false;
    radiusOption_ = 0;
    toolSet_ = 0;
    SetCircular(true);
    ClearOptionalDataFlags();
    // These flags belong to all objects, so resetting one object, or constructing a new one,
    // clears them for the whole program.
    ToolFlags().fill(false);
}

// Switches the shape and puts the settings of the new shape back to their defaults. This happens
// even when the shape stays the same, so call it before filling in the grid, the centre list or
// the noncircular surface.
void Cpp_AnalysisComputationData::SetCircular(bool circular) {
    circular_ = circular;
    grid_.Clear();
    if (circular) {
        maximumArcLength_ = 0.0;
        subtendedAngle_ = analysis_text::DegreesToRadians(3.0);
        centreList_.clear();
        requiredAccuracy_ = 1.0;
        lowestSlipSurface_ = 0.0;
        lowestCentre_ = 0.0;
        lowestCentreGiven_ = false;
        noInverted_ = false;
    } else {
        baseLength_ = 0.0;
        increments_ = 30;
        SetMaximumSteepness(50.0);
        // Assigning a new surface drops the points and settings of the old one.
        noncircular_ = Cpp_NoncircularShearSurface();
    }
}

// Empties the lists that the current options use, leaving the numbers, the mode and hasData_
// alone. The options pick the lists, so call this before changing them: after a switch of shape
// the other branch would run.
void Cpp_AnalysisComputationData::Clear() {
    sideForce_.Clear();
    // Options 3 and 4 are the ones that keep the crack or the water as a list of points.
    if (crack_.GetCrackOption() == 3 || crack_.GetCrackOption() == 4)
        crack_.CrackPointList().DeleteAllPoints();
    if (crack_.GetWaterOption() == 3 || crack_.GetWaterOption() == 4)
        crack_.WaterPointList().DeleteAllPoints();
    if (circular_) {
        if (tangent_.GetOption() == Cpp_TangentLine::kIrregular) tangent_.DeleteAllPoints();
        if (mode_ == kCentreList) centreList_.clear();
        // The same modes as in the data check: the grid search, search 6, and a centre list whose
        // option 3 refers to the definitions.
        if (mode_ == kSearchType2 || mode_ == kSearch6 ||
            (mode_ == kCentreList && radiusOption_ == 3))
            radiusDefinitions_.DeleteAll();
    } else {
        noncircular_.DeleteAllPoints();
    }
}

// Returns an empty point where there is no single centre, so unlike InitialCenter it can be called
// in any mode. For the grid search it gives the centre of the grid.
s_tagTypePointXY Cpp_AnalysisComputationData::CurrentCenter() const {
    if (!circular_) return {};
    switch (mode_) {
    case kIndividual: return circleCentre_;
    case kSearchType1: return startCentre_;
    case kSearchType2: return grid_.Center();
    default: return {};
    }
}

// Throws for a circular mode without one starting centre, such as a grid or a centre list, so a
// caller must look at the mode first. Noncircular data gives an empty point and no exception.
s_tagTypePointXY Cpp_AnalysisComputationData::InitialCenter() const {
    if (!circular_) return {};
    if (mode_ == kIndividual) return circleCentre_;
    if (mode_ == kSearchType1 || mode_ == kSearch6) return startCentre_;
    throw Cpp_TextException("EXCEPTION: Cpp_AnalysisComputationData::InitialCenter");
}

// Turns the radius rule into a number for the given centre. When it returns false, radius is left
// as it was, so callers set it beforehand or replace it afterwards.
bool Cpp_AnalysisComputationData::RadiusForCenter(const s_tagTypePointXY& centre,
                                                  double& radius) const {
    if (!circular_) return false;
    switch (radiusOption_) {
    // A fixed radius ignores the centre.
    case 0: radius = radius_; return true;
    case 1:
        // The circle has to pass through the point: a centre at (30, 50) and a point at (0, 10)
        // give a radius of 50.
        radius = std::hypot(centre.x - throughPoint_.x, centre.y - throughPoint_.y);
        return true;
    case 2:
        if (tangent_.GetOption() == Cpp_TangentLine::kUndefined) return false;
        radius = tangent_.GetRadius(centre);
        return true;
    default: return false;
    }
}

// The circle a computation starts from. A grid search has no single one and gives a circle of
// zeros, while other modes without a starting centre give a default circle.
Cpp_Circle Cpp_AnalysisComputationData::InitialCircle() const {
    if (!circular_) return {};
    s_tagTypePointXY centre;
    if (mode_ == kIndividual)
        centre = circleCentre_;
    else if (mode_ == kSearchType1)
        centre = startCentre_;
    else if (mode_ == kSearchType2)
        return Cpp_Circle(0.0, 0.0, 0.0);
    else
        return {};
    double r = 0.0;
    // Without a usable rule the centre is still returned, with a radius of 0.
    if (!RadiusForCenter(centre, r)) r = 0.0;
    return Cpp_Circle(centre.x, centre.y, r);
}

// Returns true in every case, noncircular data included, so the result does not tell whether there
// is a circle.
bool Cpp_AnalysisComputationData::GetInitialCircleValue(double& x, double& y,
                                                        double& radius) const {
    const Cpp_Circle c = InitialCircle();
    x = c.CenterX();
    y = c.CenterY();
    radius = c.Radius();
    return true;
}

// Keeps radius_ in step with the new point: a circle centre at (10, 20) and a point at (13, 16)
// give 5. The radius option is not changed, and in modes other than these three radius_ stays as
// it was.
void Cpp_AnalysisComputationData::SetThroughPoint(double x, double y) {
    throughPoint_ = {x, y};
    if (mode_ == kIndividual)
        radius_ = std::hypot(circleCentre_.x - x, circleCentre_.y - y);
    else if (mode_ == kSearchType1 || mode_ == kSearchType2)
        radius_ = std::hypot(startCentre_.x - x, startCentre_.y - y);
}

// Keeps the two points picked with the tool apart from the data of the computation. They count as
// set until the next Reset.
void Cpp_AnalysisComputationData::SetRadiusDefinitionFromTool(const s_tagTypePointXY& first,
                                                              const s_tagTypePointXY& second) {
    if (!circular_) throw Exc_AccessedCircleDataWhenNoncircular();
    toolFirst_ = first;
    toolSecond_ = second;
    toolSet_ = 1;
}

// Both points are written even when the result is false, so test the result before using them.
bool Cpp_AnalysisComputationData::GetToolRadiusDefinition(s_tagTypePointXY& first,
                                                          s_tagTypePointXY& second) const {
    first = toolFirst_;
    second = toolSecond_;
    return toolSet_ != 0;
}

// Bounds of the circle centres only, not of the circles around them.
bool Cpp_AnalysisComputationData::GetCircleBounds(double& xMin, double& xMax, double& yMin,
                                                  double& yMax) const {
    if (!hasData_ || !circular_) return false;
    if (mode_ == kCentreList) {
        Cpp_Extents extents;
        for (const auto& c : centreList_) extents.Add(c.CenterX(), c.CenterY());
        return extents.Get(xMin, xMax, yMin, yMax);
    }
    if (mode_ == kSearchType2) return GetFixedGridBounds(xMin, xMax, yMin, yMax);
    if (mode_ == kIndividual || mode_ == kSearchType1) {
        const s_tagTypePointXY c = InitialCenter();
        // A single centre gives a box without width or height, so code that scales by its size
        // must allow for 0.
        xMin = xMax = c.x;
        yMin = yMax = c.y;
        return true;
    }
    return false;
}

// Repeats the tests of its caller above because it can also be called on its own.
bool Cpp_AnalysisComputationData::GetFixedGridBounds(double& xMin, double& xMax, double& yMin,
                                                     double& yMax) const {
    if (!hasData_ || !circular_ || mode_ != kSearchType2) return false;
    return grid_.GetBounds(xMin, xMax, yMin, yMax);
}

bool Cpp_AnalysisComputationData::GetNoncircularBounds(double& xMin, double& xMax, double& yMin,
                                                       double& yMax) const {
    if (!hasData_ || circular_ || (mode_ != kIndividual && mode_ != kSearchType1)) return false;
    return noncircular_.GetExtents(xMin, xMax, yMin, yMax);
}

// Bounds of whatever fixes the radius: the lowest point of the circle, the through point, the
// tangent line or the radius definitions. GetCircleBounds covers the centres.
bool Cpp_AnalysisComputationData::GetRadiusItemBounds(double& xMin, double& xMax, double& yMin,
                                                      double& yMax) const {
    if (!hasData_ || !circular_) return false;
    if (mode_ == kIndividual || mode_ == kSearchType1) {
        const s_tagTypePointXY c = InitialCenter();
        switch (radiusOption_) {
        case 0:
            xMin = xMax = c.x;
            // The point straight below the centre: a centre at y = 80 with a radius of 30 gives
            // 50.
            yMin = yMax = c.y - radius_;
            return true;
        case 1:
            xMin = xMax = throughPoint_.x;
            yMin = yMax = throughPoint_.y;
            return true;
        case 2:
            if (tangent_.GetOption() == Cpp_TangentLine::kIrregular)
                return tangent_.GetExtents(xMin, xMax, yMin, yMax);
            if (tangent_.GetOption() == Cpp_TangentLine::kHorizontal) {
                // A horizontal line has no ends, so the point on it directly under the centre
                // stands for it.
                xMin = xMax = c.x;
                yMin = yMax = tangent_.GetElevation();
                return true;
            }
            return false;
        default: return false;
        }
    }
    if (mode_ == kSearchType2) {
        // The definitions need a centre to be drawn from, and the middle of the grid serves for
        // all its points.
        const s_tagTypePointXY c = grid_.Center();
        return radiusDefinitions_.GetBounds(c.x, c.y, xMin, xMax, yMin, yMax);
    }
    return false;
}

// Maps every x to a * x + b and every y to c * y + d. Lengths such as radius_ are not touched
// here, since the two axes may have different factors; ScaleLengths handles them.
bool Cpp_AnalysisComputationData::Rescale(double a, double b, double c, double d) {
    if (!hasData_) return false;
    auto map = [&](s_tagTypePointXY& p) { p = {a * p.x + b, c * p.y + d}; };
    map(startCentre_);
    map(circleCentre_);
    map(throughPoint_);
    map(toolFirst_);
    map(toolSecond_);
    tangent_.Transform(a, b, c, d);
    grid_.Transform(a, b, c, d);
    radiusDefinitions_.Transform(a, b, c, d);
    for (auto& circle : centreList_)
        circle.SetCenter(a * circle.CenterX() + b, c * circle.CenterY() + d);
    noncircular_.Transform(a, b, c, d);
    lowestSlipSurface_ = c * lowestSlipSurface_ + d;
    // A limit that was not given is not a coordinate, so it keeps its value.
    if (lowestCentreGiven_) lowestCentre_ = c * lowestCentre_ + d;
    // Absolute restrictions are x coordinates and move with the x axis; the relative ones are left
    // alone.
    for (int k : {kAbsoluteEntire, kAbsoluteSome}) {
        auto& r = restrictions_[k];
        if (!r.set) continue;
        const double lo = a * r.minimum + b;
        const double hi = a * r.maximum + b;
        // A negative factor mirrors the range, so its ends are sorted again. With a = -1 and b =
        // 100, the range 20 to 40 becomes 80 and 60, stored as 60 to 80.
        r.minimum = std::min(lo, hi);
        r.maximum = std::max(lo, hi);
    }
    return true;
}

// The companion of Rescale for plain lengths, which take a factor but no offset.
bool Cpp_AnalysisComputationData::ScaleLengths(double factor) {
    if (!hasData_) return false;
    radius_ *= factor;
    radiusDefinitions_.ScaleLengths(factor);
    return true;
}

void Cpp_AnalysisComputationData::SetCorpsSideForceInclination(double degrees) {
    corpsInclination_ = analysis_text::DegreesToRadians(degrees);
}

double Cpp_AnalysisComputationData::GetCorpsSideForceInclination() const {
    return analysis_text::ShownDegrees(corpsInclination_);
}

void Cpp_AnalysisComputationData::GetImbalance(int& forceOption, double& force, int& momentOption,
                                               double& moment, double& minimumWeight) const {
    forceOption = forceOption_;
    force = forceImbalance_;
    momentOption = momentOption_;
    moment = momentImbalance_;
    minimumWeight = minimumWeight_;
}

// Clearing the mark keeps the user's value when RefreshDefaultImbalances runs later. The moment
// and weight setters below do the same.
void Cpp_AnalysisComputationData::SetForceImbalance(int option, double value) {
    forceOption_ = option;
    forceImbalance_ = value;
    forceIsDefault_ = false;
}

void Cpp_AnalysisComputationData::SetMomentImbalance(int option, double value) {
    momentOption_ = option;
    momentImbalance_ = value;
    momentIsDefault_ = false;
}

void Cpp_AnalysisComputationData::SetMinimumWeight(double value) {
    minimumWeight_ = value;
    minimumWeightIsDefault_ = false;
}

// Takes over the current program settings for those of the three limits the user has not set. Each
// has its own mark, so a chosen force limit does not hold back the moment limit.
void Cpp_AnalysisComputationData::RefreshDefaultImbalances() {
    const s_AnalysisImbalanceDefaults defaults = analysis_settings::ImbalanceDefaults();
    if (forceIsDefault_) {
        forceOption_ = defaults.forceOption;
        forceImbalance_ = defaults.forceImbalance;
    }
    if (momentIsDefault_) {
        momentOption_ = defaults.momentOption;
        momentImbalance_ = defaults.momentImbalance;
    }
    if (minimumWeightIsDefault_) minimumWeight_ = defaults.minimumWeight;
}

// Picks the slot from two capital letters, R or A and E or S. Any other pair, lower case included,
// is ignored without a message.
void Cpp_AnalysisComputationData::SetRestriction(char kind, char extent, double minimum,
                                                 double maximum) {
    int k = -1;
    if (kind == 'R' && extent == 'E') k = kRelativeEntire;
    if (kind == 'R' && extent == 'S') k = kRelativeSome;
    if (kind == 'A' && extent == 'E') k = kAbsoluteEntire;
    if (kind == 'A' && extent == 'S') k = kAbsoluteSome;
    if (k < 0) return;
    restrictions_[k] = {true, minimum, maximum};
}

// The result only says that k lies in 0 to 3; whether the restriction is in use is told by set.
// For other k the outputs are not written.
bool Cpp_AnalysisComputationData::GetRestriction(int k, bool& set, double& minimum,
                                                 double& maximum) const {
    if (k < 0 || k > 3) return false;
    set = restrictions_[k].set;
    minimum = restrictions_[k].minimum;
    maximum = restrictions_[k].maximum;
    return true;
}

bool Cpp_AnalysisComputationData::HasRestrictions() const {
    for (const auto& r : restrictions_)
        if (r.set) return true;
    return false;
}

// Saving by factor range needs both limits at 0 or above: 1.0 and 1.5 select option 2, while -1
// and 1.5 turn saving off. The count is cleared either way, as the two ways of saving exclude each
// other.
void Cpp_AnalysisComputationData::SetSaveFactorRange(double fmin, double fmax) {
    if (fmin >= 0.0 && fmax >= 0.0) {
        saveOption_ = 2;
        saveFMin_ = fmin;
        saveFMax_ = fmax;
    } else {
        saveOption_ = 0;
        saveFMin_ = saveFMax_ = 0.0;
    }
    saveCount_ = 0;
}

// Clears the factor range in every case; a count of 0 or less turns saving off.
void Cpp_AnalysisComputationData::SetSaveCount(int n) {
    saveFMin_ = saveFMax_ = 0.0;
    if (n > 0) {
        saveOption_ = 1;
        saveCount_ = n;
    } else {
        saveOption_ = 0;
        saveCount_ = 0;
    }
}

double Cpp_AnalysisComputationData::GetSubtendedAngleDegrees() const {
    return analysis_text::ShownDegrees(subtendedAngle_);
}

// A positive angle wins and the arc length is dropped: 3 and 5 keep 3 degrees, 0 and 5 keep the
// length 5. One of the two members is thus always 0.
void Cpp_AnalysisComputationData::SetSliceSubdivision(double angleDegrees, double arcLength) {
    if (angleDegrees > 0.0) {
        subtendedAngle_ = analysis_text::DegreesToRadians(angleDegrees);
        maximumArcLength_ = 0.0;
    } else {
        subtendedAngle_ = 0.0;
        maximumArcLength_ = arcLength;
    }
}

// The same choice for noncircular surfaces: a positive number of increments wins over the base
// length.
void Cpp_AnalysisComputationData::SetNoncircularSubdivision(int n, double baseLength) {
    if (n > 0) {
        increments_ = n;
        baseLength_ = 0.0;
    } else {
        increments_ = 0;
        baseLength_ = baseLength;
    }
}

// Both units are stored, and only this setter should change them so they stay equal. The data
// check compares the degrees, which spares its limits the rounding of a conversion.
void Cpp_AnalysisComputationData::SetMaximumSteepness(double degrees) {
    maximumSteepnessDegrees_ = degrees;
    maximumSteepness_ = analysis_text::DegreesToRadians(degrees);
}

// Throws for noncircular data, where a radius rule has no meaning, so test the shape first.
int Cpp_AnalysisComputationData::GetRadiusOption() const {
    if (!circular_) throw Exc_AccessedCircleDataWhenNoncircular();
    return radiusOption_;
}

// Hands out five of the six flags; index 3, the noncircular one, has no output here.
void Cpp_AnalysisComputationData::GetDefaultDisplayFlags(bool& slip, bool& points, bool& centre,
                                                         bool& radius, bool& grid) {
    const auto& f = DefaultDisplayFlags();
    slip = f[0];
    points = f[1];
    centre = f[2];
    radius = f[4];
    grid = f[5];
}

void Cpp_AnalysisComputationData::SetDefaultDisplayFlags(bool slip, bool points, bool centre,
                                                         bool noncircular, bool radius, bool grid) {
    DefaultDisplayFlags() = {slip, points, centre, noncircular, radius, grid};
}

// Takes the shared defaults into this object, except for index 3, which keeps its present value.
void Cpp_AnalysisComputationData::InitDisplayFlags() {
    const auto& f = DefaultDisplayFlags();
    display_[0] = f[0];
    display_[1] = f[1];
    display_[2] = f[2];
    display_[4] = f[4];
    display_[5] = f[5];
}

bool Cpp_AnalysisComputationData::GetSelectionFilterA() { return SelectionFilters()[0]; }
bool Cpp_AnalysisComputationData::GetSelectionFilterB() { return SelectionFilters()[1]; }
bool Cpp_AnalysisComputationData::GetSelectionFilterC() { return SelectionFilters()[2]; }
bool Cpp_AnalysisComputationData::GetSelectionFilterD() { return SelectionFilters()[3]; }
bool Cpp_AnalysisComputationData::GetSelectionFilterE() { return SelectionFilters()[4]; }
// The five values go in the order that the getters A to E read them, and they apply to the whole
// program.
void Cpp_AnalysisComputationData::SetSelectionFilters(bool a, bool b, bool c, bool d, bool e) {
    SelectionFilters() = {a, b, c, d, e};
}

// Returns a reference to flags shared by all objects, so writing through it takes effect
// everywhere. They start out false.
std::array<bool, 3>& Cpp_AnalysisComputationData::ToolFlags() {
    static std::array<bool, 3> flags{};
    return flags;
}
