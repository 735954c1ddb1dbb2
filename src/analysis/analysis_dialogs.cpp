// The slots of the analysis windows and the launchers that fill them from the analysis data
// and store them back after OK.

#include "analysis/analysis_dialogs.h"

#include "analysis/analysis_computation_data.h"
#include "core/data_entry_style.h"
#include "core/message_boxes.h"
#include "core/tool_option_dialogs.h"
#include "graphics/line_table_dialogs.h"

#include <memory>

namespace {

struct CancelMainDialogs final : AnalysisMainDialogs {
    bool MainInput(int&, int&, bool) override { return false; }
    bool ModeOfComputations(bool, int&) override { return false; }
};
struct CancelCircleDialogs final : CircleInputDialogs {
    bool IndividualCircle(s_CircleInputType&) override { return false; }
    bool SearchType1(s_CircleInputType&) override { return false; }
};
struct CancelFixedGridSheet final : FixedGridSearchSheet {
    bool Run(s_FixedGridPageType&, s_RadiusCriteriaType&) override { return false; }
};
struct CancelRadiusDefinitions final : RadiusDefinitionsDialog {
    bool Run(s_RadiusCriteriaType&) override { return false; }
};
struct CancelNoncircularSearch final : NoncircularSearchDialog {
    bool Run(s_NoncircularSearchType&) override { return false; }
};

// Mode 1, 3 or 4 for the type index 0, 1 or 2; none for another index.
bool ModeForType(int type, int& mode) {
    // The order must follow the positions in the windows' list of types, since the index is used
    // directly: 0 gives kIndividual and 2 gives kSearchType2.
    static const int kModes[] = {Cpp_AnalysisComputationData::kIndividual,
                                 Cpp_AnalysisComputationData::kSearchType1,
                                 Cpp_AnalysisComputationData::kSearchType2};
    // An index outside the table leaves mode as it was. Callers rely on this and ignore the
    // result, so -1 (none chosen) keeps the present mode.
    if (type < 0 || type > 2) return false;
    mode = kModes[type];
    return true;
}

// The radius criteria of the list, with its increments.
s_RadiusCriteriaType CriteriaOf(const Cpp_RadiusDefinitionList& list) {
    s_RadiusCriteriaType criteria;
    int count = 0;
    list.FindSingleTangentLineDefinitions(criteria.definitions, count);
    // The vector must hold exactly count entries, because StoreCriteria takes its size as the
    // number of definitions to store.
    criteria.definitions.resize(count);
    criteria.increments = list.GetSubdivisions();
    criteria.minimumIncrement = list.GetMinimumIncrement();
    return criteria;
}

// Replaces the whole list: definitions that are not in the record are gone afterwards. Call it
// only after OK, as the old list is deleted first.
void StoreCriteria(const s_RadiusCriteriaType& criteria, Cpp_RadiusDefinitionList& list) {
    list.DeleteAll();
    list.SetFromTable(criteria.definitions.data(), static_cast<int>(criteria.definitions.size()));
    list.SetIncrementControl(criteria.increments, criteria.minimumIncrement);
}

}  // namespace

// The slot is a local static, built on the first call, so it exists even for a caller that runs
// during the start-up of another source file. It is returned by reference, so all callers share
// the one slot. The other slot functions work the same way.
DialogSlot<AnalysisMainDialogs>& AnalysisMainDialogsSlot() {
    static DialogSlot<AnalysisMainDialogs> slot("main analysis/computation dialog",
                                                std::make_unique<CancelMainDialogs>());
    return slot;
}
DialogSlot<CircleInputDialogs>& CircleInputDialogsSlot() {
    static DialogSlot<CircleInputDialogs> slot("circle input dialogs",
                                               std::make_unique<CancelCircleDialogs>());
    return slot;
}
DialogSlot<FixedGridSearchSheet>& FixedGridSearchSheetSlot() {
    static DialogSlot<FixedGridSearchSheet> slot("fixed grid search sheet",
                                                 std::make_unique<CancelFixedGridSheet>());
    return slot;
}
DialogSlot<RadiusDefinitionsDialog>& RadiusDefinitionsDialogSlot() {
    static DialogSlot<RadiusDefinitionsDialog> slot("radius definitions dialog",
                                                    std::make_unique<CancelRadiusDefinitions>());
    return slot;
}
DialogSlot<NoncircularSearchDialog>& NoncircularSearchDialogSlot() {
    static DialogSlot<NoncircularSearchDialog> slot("noncircular search dialog",
                                                    std::make_unique<CancelNoncircularSearch>());
    return slot;
}

namespace {
class CancelAnalysisLists final : public AnalysisListDialogs {
public:
    bool NoncircularSearch(s_NoncircularSearchType&) override { return false; }
    bool XYLine(s_XYLineListType&) override { return false; }
};
}  // namespace

DialogSlot<AnalysisListDialogs>& AnalysisListDialogsSlot() {
    static DialogSlot<AnalysisListDialogs> slot("analysis list dialogs",
                                                std::make_unique<CancelAnalysisLists>());
    return slot;
}

// Asks for the type of computation and turns the answer into a mode. The present mode is offered
// where the shape has it. Noncircular surfaces have no second search type, so kSearchType2 with
// circular false is offered as type 0. Cancel leaves mode unchanged.
bool Cpp_AnalysisComputationData::AskModeAfterShapeChange(bool circular, int& mode) {
    int type = 0;
    if (mode == kSearchType1)
        type = 1;
    else if (circular && mode == kSearchType2)
        type = 2;
    if (!AnalysisMainDialogsSlot().Get().ModeOfComputations(circular, type)) return false;
    // For a noncircular shape only types 0 and 1 are taken. A 2 is passed over, keeping the mode,
    // and the result is still true.
    if (circular || type <= 1) ModeForType(type, mode);
    return true;
}

// Switches between circles and noncircular surfaces, then makes sure that a mode is chosen. With
// data present, a change needs a Yes, and No returns false with nothing changed. Without data
// there is no question.
bool Cpp_AnalysisComputationData::ChangeShape(void* parent, bool circular) {
    if (hasData_) {
        if (circular_ != circular) {
            const char* text =
                circular ? "Current shape of shear surfaces is noncircular.  Do you want to change "
                           "this?"
                         : "Current shape of shear surfaces is circles.  Do you want to change "
                           "this?";
            if (!AskYesNo(parent, "Notice", text)) return false;
            SetCircular(circular);
        }
    } else {
        if (circular_ != circular) SetCircular(circular);
        // Clearing the mode here makes the type window open below even when the shape stays the
        // same, as long as no data have been entered.
        mode_ = kNone;
    }
    // The mode is tested after SetCircular, so the value it left behind counts. If the type window
    // is then cancelled, the result is false but the new shape stays.
    if (mode_ != kNone) return true;
    return AskModeAfterShapeChange(circular_, mode_);
}

// Runs the main window and then, unless skipDetail is set, the input for the chosen shape and
// type. The shape and mode are stored as soon as the main window is accepted, so cancelling the
// second window does not bring the old ones back. searchEntered becomes true only when a
// noncircular search was accepted.
bool Cpp_AnalysisComputationData::EditPrimaryData(bool& searchEntered, bool skipDetail) {
    searchEntered = false;
    int shape = circular_ ? 0 : 1;
    // A mode not tested below keeps -1, no type chosen. kNone is offered as type 0, the individual
    // surface.
    int type = -1;
    if (mode_ == kNone || mode_ == kIndividual)
        type = 0;
    else if (mode_ == kSearchType1)
        type = 1;
    else if (mode_ == kSearchType2)
        type = 2;
    if (!AnalysisMainDialogsSlot().Get().MainInput(shape, type, hasData_)) return false;
    const bool circular = shape == 0;
    ModeForType(type, mode_);
    if (circular != circular_) SetCircular(circular);
    // Leaves before hasData_ is set: choosing a shape and type alone does not count as entered
    // data.
    if (skipDetail) return true;

    // The input of the combination.
    std::function<bool()> detail;
    // Must be the slot that the function in detail opens itself, so the two are always set
    // together. A new combination needs both.
    const DialogSlotBase* slot = nullptr;
    if (circular_) {
        if (mode_ == kIndividual) {
            detail = [this] { return EditIndividualCircle(); };
            slot = &CircleInputDialogsSlot();
        } else if (mode_ == kSearchType1) {
            detail = [this] { return EditSearchType1(); };
            slot = &CircleInputDialogsSlot();
        } else if (mode_ == kSearchType2) {
            detail = [this] { return EditSearchType2(); };
            slot = &FixedGridSearchSheetSlot();
        }
    } else if (mode_ == kIndividual) {
        // Data-entry style 1 opens the list-style windows instead of the tables.
        if (DataEntryStyle() == 1) {
            detail = [this] { return EditNoncircularPointsInDialog(); };
            slot = &AnalysisListDialogsSlot();
        } else {
            detail = [this] { return EditNoncircularPointsInTable(); };
            slot = &SimpleXYLineGridDialogSlot();
        }
    } else if (mode_ == kSearchType1) {
        if (DataEntryStyle() == 1) {
            // The lambda writes to the caller's searchEntered through a reference, so it must not
            // be kept beyond this call. The assignment is also the returned value, so both report
            // the same outcome.
            detail = [this, &searchEntered] {
                return searchEntered = EditNoncircularSearchInDialog();
            };
            slot = &AnalysisListDialogsSlot();
        } else {
            detail = [this, &searchEntered] {
                return searchEntered = EditNoncircularSearchInTable();
            };
            slot = &NoncircularSearchDialogSlot();
        }
    }
    // No input belongs to this combination, such as a noncircular surface with kSearchType2. The
    // choice still counts as accepted, but hasData_ is left alone.
    if (!detail) return true;
    if (!RunDialogCommand(*slot, detail)) return false;
    hasData_ = true;
    return true;
}

namespace {

// Builds the radius part of the record for both circle windows. Radius, point and elevation are
// filled whatever the option, so the window has values to show when the user changes it. The
// irregular points are copied only when the tangent line is the current option; otherwise the kind
// is 0 and the points stay empty.
s_RadiusFieldsType RadiusFieldsOf(int option, double radius, double x, double y,
                                  const Cpp_TangentLine& tangent) {
    s_RadiusFieldsType fields;
    fields.option = option;
    fields.radius = radius;
    fields.fixedX = x;
    fields.fixedY = y;
    fields.tangentElevation = tangent.GetElevation();
    fields.tangentKind = 0;
    if (option == Cpp_RadiusDefinition::kTangentLine &&
        tangent.GetOption() == Cpp_TangentLine::kIrregular) {
        fields.tangentKind = 1;
        fields.tangentPoints = tangent.Points();
    }
    return fields;
}

// The tangent line of the fields. An irregular line takes the points only when there are at
// least two (the dialogs refuse fewer), so no line is ever stored that cannot be read back.
void StoreTangentLine(const s_RadiusFieldsType& fields, Cpp_TangentLine& tangent) {
    // A kind other than 0 or 1, such as the -1 a new record starts with, matches no branch and
    // leaves the tangent line as it was. The same holds for kind 1 with a single point.
    if (fields.tangentKind == 0) {
        tangent.ChangeOption(Cpp_TangentLine::kHorizontal);
        tangent.SetElevation(fields.tangentElevation);
    } else if (fields.tangentKind == 1 && fields.tangentPoints.size() >= 2) {
        tangent.SetIrregularPoints(fields.tangentPoints.data(),
                                   static_cast<int>(fields.tangentPoints.size()));
    }
}

}  // namespace

// Edits the centre and radius of one circle. The radius option, radius, through point and tangent
// line are the same members that EditSearchType1 uses, so a change made here shows up there as
// well. The centres are separate.
bool Cpp_AnalysisComputationData::EditIndividualCircle() {
    s_CircleInputType record;
    record.centreX = circleCentre_.x;
    record.centreY = circleCentre_.y;
    record.radius =
        RadiusFieldsOf(radiusOption_, radius_, throughPoint_.x, throughPoint_.y, tangent_);
    if (!CircleInputDialogsSlot().Get().IndividualCircle(record)) return false;
    circleCentre_ = {record.centreX, record.centreY};
    // A negative option means none was chosen, and the earlier one is kept. The tangent test below
    // therefore looks at the member, not the record: with -1 returned and a tangent line already
    // in use, the tangent fields are still stored.
    if (record.radius.option >= 0) radiusOption_ = record.radius.option;
    radius_ = record.radius.radius;
    throughPoint_ = {record.radius.fixedX, record.radius.fixedY};
    if (radiusOption_ == Cpp_RadiusDefinition::kTangentLine)
        StoreTangentLine(record.radius, tangent_);
    return true;
}

// Edits the start centre, the shared radius members and the search limits in one window. The
// limits pass through SearchLimits and SetSearchLimits, as they do for
// EditCircleSearch1ToolOptions, so both windows work on the same values.
bool Cpp_AnalysisComputationData::EditSearchType1() {
    s_CircleInputType record;
    record.centreX = startCentre_.x;
    record.centreY = startCentre_.y;
    record.radius =
        RadiusFieldsOf(radiusOption_, radius_, throughPoint_.x, throughPoint_.y, tangent_);
    const s_CircleSearch1ToolOptions limits = SearchLimits();
    record.minimumSpacing = limits.minimumSpacing;
    record.minimumDepth = limits.minimumDepth;
    record.centreLimitOn = limits.limitCentres;
    record.centreLimitElevation = limits.limitElevation;
    record.rejectInverted = limits.rejectInverted;
    if (!CircleInputDialogsSlot().Get().SearchType1(record)) return false;
    startCentre_ = {record.centreX, record.centreY};
    if (record.radius.option >= 0) radiusOption_ = record.radius.option;
    radius_ = record.radius.radius;
    throughPoint_ = {record.radius.fixedX, record.radius.fixedY};
    if (radiusOption_ == Cpp_RadiusDefinition::kTangentLine)
        StoreTangentLine(record.radius, tangent_);
    // The values are matched by position, in the member order of s_CircleSearch1ToolOptions that
    // SearchLimits also follows. Swapping two of the same type would compile and store them in the
    // wrong members.
    SetSearchLimits({record.minimumSpacing, record.rejectInverted, record.centreLimitOn,
                     record.centreLimitElevation, record.minimumDepth});
    return true;
}

bool Cpp_AnalysisComputationData::EditSearchType2() {
    s_FixedGridPageType grid;
    // The flag gives the direction: true fills the page from the grid, false takes the page back
    // into it.
    grid_.ExchangeWithDialog(grid, true);
    s_RadiusCriteriaType criteria = CriteriaOf(radiusDefinitions_);
    // One sheet covers both the grid and the radii, so both are stored after OK and neither after
    // Cancel.
    if (!FixedGridSearchSheetSlot().Get().Run(grid, criteria)) return false;
    grid_.ExchangeWithDialog(grid, false);
    StoreCriteria(criteria, radiusDefinitions_);
    return true;
}

// Edits the same radius definitions as EditSearchType2, without the grid.
bool Cpp_AnalysisComputationData::EditRadiusDefinitions() {
    s_RadiusCriteriaType criteria = CriteriaOf(radiusDefinitions_);
    if (!RadiusDefinitionsDialogSlot().Get().Run(criteria)) return false;
    StoreCriteria(criteria, radiusDefinitions_);
    return true;
}

bool Cpp_AnalysisComputationData::EditNoncircularPointsInTable() {
    s_XYLineTable table{"Noncircular Slip Surface", {}, 0};
    for (const Cpp_NoncircularShearSurfacePoint& p : noncircular_.Points())
        table.points.push_back(p.XY());
    if (!SimpleXYLineGridDialogSlot().Get().Run(table)) return false;
    // The table holds only x and y, so each point is made anew with shift angle 0, moveable and
    // with a computed shift direction. A point held fixed in the search input is moveable again
    // after OK here.
    noncircular_.DeleteAllPoints();
    for (const s_tagTypePointXY& p : table.points) noncircular_.AddPoint(p.x, p.y, 0.0, true, true);
    return true;
}

bool Cpp_AnalysisComputationData::EditNoncircularPointsInDialog() {
    s_XYLineListType record;
    record.caption = "Noncircular Slip Surface";
    for (const Cpp_NoncircularShearSurfacePoint& p : noncircular_.Points())
        record.points.push_back(p.XY());
    // New and changed points are placed by x. The two flags that allow equal points or equal x
    // keep their default of false.
    record.sortByX = true;
    if (!AnalysisListDialogsSlot().Get().XYLine(record)) return false;
    // As in the table version, only x and y come back, and the shift settings of all points return
    // to the same defaults.
    noncircular_.DeleteAllPoints();
    for (const s_tagTypePointXY& p : record.points)
        noncircular_.AddPoint(p.x, p.y, 0.0, true, true);
    return true;
}

bool Cpp_AnalysisComputationData::EditNoncircularSearchInDialog() {
    return EditNoncircularSearch([](s_NoncircularSearchType& record) {
        return AnalysisListDialogsSlot().Get().NoncircularSearch(record);
    });
}

bool Cpp_AnalysisComputationData::EditNoncircularSearchInTable() {
    return EditNoncircularSearch([](s_NoncircularSearchType& record) {
        return NoncircularSearchDialogSlot().Get().Run(record);
    });
}

// The common part of both noncircular search windows. The caller passes a function that opens its
// own window on the record, so the list style and the table style fill and store the data in the
// same way.
bool Cpp_AnalysisComputationData::EditNoncircularSearch(
    const std::function<bool(s_NoncircularSearchType&)>& run) {
    s_NoncircularSearchType record;
    record.initialShift = initialShift_;
    record.finalShift = finalShift_;
    record.maximumSteepness = maximumSteepnessDegrees_;
    record.points = noncircular_.Points();
    if (!run(record)) return false;
    // The record has its own copies of the points, so the surface can be emptied before they are
    // added back. Unlike the plain point windows, this keeps each point's shift angle and its two
    // flags.
    noncircular_.DeleteAllPoints();
    for (const Cpp_NoncircularShearSurfacePoint& p : record.points)
        noncircular_.AddPoint(p.X(), p.Y(), p.GetShiftAngleDegrees(), p.IsMoveable(),
                              p.IsShiftDirectionComputed());
    SetShiftDistances(record.initialShift, record.finalShift);
    SetMaximumSteepness(record.maximumSteepness);
    return true;
}

s_CircleSearch1ToolOptions Cpp_AnalysisComputationData::SearchLimits() const {
    // The order here must match the members of the options type, since nothing is named: spacing,
    // inverted, limit on, limit elevation, depth.
    return {requiredAccuracy_, noInverted_, lowestCentreGiven_, lowestCentre_, lowestSlipSurface_};
}

void Cpp_AnalysisComputationData::SetSearchLimits(const s_CircleSearch1ToolOptions& limits) {
    // Names differ between the two sides: the minimum spacing is held as requiredAccuracy_ and the
    // minimum depth as lowestSlipSurface_. SearchLimits makes the same pairing in reverse.
    requiredAccuracy_ = limits.minimumSpacing;
    lowestSlipSurface_ = limits.minimumDepth;
    // The elevation is kept whether or not the limit is on.
    lowestCentreGiven_ = limits.limitCentres;
    lowestCentre_ = limits.limitElevation;
    noInverted_ = limits.rejectInverted;
}

bool Cpp_AnalysisComputationData::EditCircleSearch1ToolOptions() {
    s_CircleSearch1ToolOptions options = SearchLimits();
    if (!ToolOptionDialogsSlot().Get().CircleSearch1(options)) return false;
    SetSearchLimits(options);
    return true;
}

bool Cpp_AnalysisComputationData::EditFixedGridToolOptions() { return grid_.EditToolOptions(); }

// Holds one snap option for the whole program, starting at 0, rather than one for each set of
// analysis data. The reference lets EditNoncircularToolOptions write the new value straight into
// it.
int& Cpp_AnalysisComputationData::NoncircularToolSnapOption() {
    static int option = 0;
    return option;
}

// Shared in the same way as the snap option, and starts at 1.0.
double& Cpp_AnalysisComputationData::NoncircularToolSnapTolerance() {
    static double tolerance = 1.0;
    return tolerance;
}

// Edits two kinds of values in one window: the snap option and tolerance, shared by the whole
// program, and the shift distances and steepness (in degrees) of this analysis, which
// EditNoncircularSearch edits too. Cancel leaves both kinds unchanged.
bool Cpp_AnalysisComputationData::EditNoncircularToolOptions() {
    s_NoncircularToolOptions options;
    options.snap = NoncircularToolSnapOption();
    options.initialShift = initialShift_;
    options.finalShift = finalShift_;
    options.maximumSteepness = maximumSteepnessDegrees_;
    options.tolerance = NoncircularToolSnapTolerance();
    if (!ToolOptionDialogsSlot().Get().Noncircular(options)) return false;
    NoncircularToolSnapOption() = options.snap;
    initialShift_ = options.initialShift;
    finalShift_ = options.finalShift;
    maximumSteepnessDegrees_ = options.maximumSteepness;
    NoncircularToolSnapTolerance() = options.tolerance;
    return true;
}
