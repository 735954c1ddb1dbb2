// The two hit tests of the selection lists: the full test (every candidate, kind by kind in the
// fixed order) and the point-oriented test (one candidate, points before segments). Each kind
// is found by its owner's hit test; this file only decides the order, the display and pick-flag
// conditions, the restriction classes and what the record holds.

#include "editing/selection/selection_list.h"

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_picking.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/radius_definition.h"
#include "analysis/results_display.h"
#include "analysis/slices.h"
#include "editing/base/construction_items.h"
#include "editing/selection/selection_kinds.h"
#include "graphics/line.h"
#include "graphics/pick.h"
#include "loads/distributed_load_data.h"
#include "loads/geogrid_data.h"
#include "loads/line_load.h"
#include "loads/nail_data.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/interpolation_drawing.h"
#include "porepressure/piezometric_drawing.h"
#include "porepressure/piezometric_line.h"
#include "profile/crack.h"
#include "profile/material_properties.h"
#include "profile/profile_line.h"
#include "profile/slope_geometry.h"
#include "registry/display_selections.h"

#include <functional>

namespace {

// Restriction classes: P point kinds, S segment kinds, O the others.
enum class e_Class { P, S, O };

// The nearest point of a point chain within the pick box (ranked against the record).
template <typename Node>
Node* NearestNode(Node* first, s_PickType& pick) {
    Node* best = nullptr;
    for (Node* p = first; p; p = static_cast<Node*>(p->Next()))
        if (IsInPickBox(pick, p->X(), p->Y()) &&
            AcceptNearerCandidate(pick, (p->X() - pick.x) * (p->X() - pick.x) +
                                            (p->Y() - pick.y) * (p->Y() - pick.y)))
            best = p;
    return best;
}

template <typename T>
T* NearestOf(const std::vector<std::unique_ptr<T>>& items, s_PickType& pick) {
    T* best = nullptr;
    for (const auto& p : items)
        if (IsInPickBox(pick, p->X(), p->Y()) &&
            AcceptNearerCandidate(pick, (p->X() - pick.x) * (p->X() - pick.x) +
                                            (p->Y() - pick.y) * (p->Y() - pick.y)))
            best = p.get();
    return best;
}

bool InterpolationPointsShown(const s_DisplayFlagsType& f, int kind, int stage) {
    switch (kind) {
    case 1: return f.pressurePoints[stage - 1];
    case 2: return f.ruPoints[stage - 1];
    case 3:
    case 4: return f.strengthPoints[stage - 1];
    default: return f.otherPoints[stage - 1];
    }
}

// Selection kinds of an interpolation data set's points and triangles (0: not picked).
int InterpolationPointKind(int kind) {
    switch (kind) {
    case 1: return SEL_PRESSURE_POINT;
    case 2: return SEL_RSUBU_POINT;
    case 3:
    case 4: return SEL_STRENGTH_POINT;
    case 5: return SEL_CP_POINT;
    default: return 0;
    }
}
int InterpolationTriangleKind(int kind) {
    switch (kind) {
    case 1: return SEL_PRESSURE_TRIANGLE;
    case 2: return SEL_RSUBU_TRIANGLE;
    case 3:
    case 4: return SEL_STRENGTH_TRIANGLE;
    case 5: return SEL_CP_TRIANGLE;
    default: return 0;
    }
}
// The record of a picked interpolation point: its set, its vertex and the set's removal count
// now, by which the edits know the vertex is still there without looking for it.
s_SelectionReferences PickedVertex(Cpp_InterpolationDataSet& set, Cpp_VERTEX* v) {
    s_SelectionReferences r;
    r.ref1 = &set;
    r.ref2 = v;
    r.removals = set.GetVertexList().RemovalCount();
    return r;
}

// First pass: pressures and r-sub-u values; second pass: strengths and c/p ratios.
bool InFirstPass(int kind) { return kind == 1 || kind == 2; }

// The pick flag of an analysis kind.
bool AnalysisPickFlag(int kind) {
    const s_SelectionKindRow* row = FindSelectionKind(kind);
    return !row || !row->pickFlag || row->pickFlag();
}

e_Class AnalysisClass(int kind) {
    const s_SelectionKindRow* row = FindSelectionKind(kind);
    switch (row ? row->pickClass : e_PickClass::Point) {
    case e_PickClass::Segment: return e_Class::S;
    case e_PickClass::Other: return e_Class::O;
    case e_PickClass::Point: break;
    }
    return e_Class::P;
}

// The record of an analysis candidate.
Cpp_Selection AnalysisRecord(Cpp_Kliven4DataSet* ds, const s_AnalysisHit& hit) {
    Cpp_AnalysisComputationData& a = *ds->AnalysisComputationData();
    s_SelectionReferences r;
    r.x = hit.point.x;
    r.y = hit.point.y;
    r.index = hit.index;
    if (const auto op = SelectionKindOps(hit.kind).analysisRecord) op(a, hit, r);
    Cpp_Selection s;
    s.SetFromValues(ds, 0, hit.kind, r);
    return s;
}

// The restriction kinds of the point-oriented test where a kind may follow others than itself
// (in add mode the first listed item's kind must be among them).
struct s_FollowedKinds {
    int kind;
    int follows[2];
};
constexpr s_FollowedKinds kFollowedKinds[] = {
    {SEL_PROFILE_POINT, {SEL_PROFILE_POINT_CLIPPED, SEL_PROFILE_POINT}},
    {SEL_PROFILE_SEGMENT, {SEL_PROFILE_SEGMENT_CLIPPED, SEL_PROFILE_SEGMENT}},
    // Slope points follow load points.
    {SEL_SLOPE_POINT, {SEL_LOAD_POINT, SEL_LOAD_POINT}},
};

// One run of a hit test over the data set. The full test lists every candidate, each test
// with a fresh pick record; the point-oriented test passes one record through all tests, so
// that a later candidate replaces an earlier one only when nearer, and keeps the last one
// accepted.
class HitRun {
public:
    HitRun(Cpp_SelectionList& list, Cpp_Kliven4DataSet* ds, double x, double y, bool pointsOnly,
           bool segmentsOnly, bool pointOriented = false)
        : list_(list), ds_(ds), pointsOnly_(pointsOnly), segmentsOnly_(segmentsOnly),
          pointOriented_(pointOriented), empty_(list.IsEmpty()),
          restrictTo_(empty_ ? 0 : list.GetNth(1)->GetType()) {
        pick_.x = x;
        pick_.y = y;
        pick_.tolerance = PickToleranceInWorld();
    }

    // The class and pick flag allow the kind; in the point-oriented test the pick flag and
    // the kind of the first listed item (the phases of the test take the classes), so that
    // the pickers it shares with the full test give their kind.
    bool Allowed(e_Class c, bool pickFlag, int kind = 0) const {
        if (pointOriented_) return Filtered(pickFlag) && Follows(kind);
        if (c == e_Class::P && segmentsOnly_) return false;
        if (c == e_Class::S && pointsOnly_) return false;
        if (c == e_Class::O && (pointsOnly_ || segmentsOnly_)) return false;
        return Filtered(pickFlag);
    }
    // The kind filter is off or the pick flag is set.
    bool Filtered(bool pickFlag) const { return !list_.GetKindFilter() || pickFlag; }
    // The list is empty, or its first item's kind is one the kind may follow.
    bool Follows(int kind) const {
        if (empty_) return true;
        for (const s_FollowedKinds& row : kFollowedKinds)
            if (row.kind == kind)
                return restrictTo_ == row.follows[0] || restrictTo_ == row.follows[1];
        return restrictTo_ == kind;
    }
    s_PickType& Fresh() {
        if (!pointOriented_) pick_.found = 0;
        return pick_;
    }
    void Take(const Cpp_Selection& s) {
        if (!pointOriented_) {
            list_.AddCopy(s);
            return;
        }
        found_ = s;
        any_ = true;
    }
    void TakePoint(int stage, int kind, SelectionRef line, SelectionRef point) {
        Cpp_Selection s;
        s.SetPointItem(ds_, stage, kind, line, point);
        Take(s);
    }
    void TakeSegment(int stage, int kind, SelectionRef line, SelectionRef first) {
        Cpp_Selection s;
        s.SetSegmentItem(ds_, stage, kind, line, first);
        Take(s);
    }
    void TakeValues(int stage, int kind, const s_SelectionReferences& r) {
        Cpp_Selection s;
        s.SetFromValues(ds_, stage, kind, r);
        Take(s);
    }

    s_PickType pick_;
    Cpp_SelectionList& list_;
    Cpp_Kliven4DataSet* ds_;
    const bool pointsOnly_, segmentsOnly_, pointOriented_;
    // The point-oriented test: the list's state before it, and what it found.
    const bool empty_;
    const int restrictTo_;
    Cpp_Selection found_;
    bool any_ = false;
};

// The construction points and segments, line by line (they need no data set).
void PickConstructionPoints(HitRun& run) {
    Cpp_ConstructionLineList& construction = GetConstructionLineList();
    if (construction.GetShowPoints() &&
        run.Allowed(e_Class::P, construction.GetSelectPoints(), SEL_CONSTRUCTION_POINT))
        for (const auto& line : construction.Lines())
            if (Cpp_PointXY* p = line->FindNearestPoint(run.Fresh()))
                run.TakePoint(0, SEL_CONSTRUCTION_POINT, line.get(), p);
}
void PickConstructionSegments(HitRun& run) {
    Cpp_ConstructionLineList& construction = GetConstructionLineList();
    if (construction.GetShowLines() &&
        run.Allowed(e_Class::S, construction.GetSelectLines(), SEL_CONSTRUCTION_SEGMENT))
        for (const auto& line : construction.Lines())
            if (Cpp_PointXY* p = line->FindNearestSegment(run.Fresh()))
                run.TakeSegment(0, SEL_CONSTRUCTION_SEGMENT, line.get(), p);
}

// The material property table of a stage where it is shown: a grid line (kind 70, with its
// column or row and whether it is a border) or else the inside of the table (kind 71).
bool PickMaterialTable(Cpp_Kliven4DataSet* ds, int stage, s_PickType& pick, Cpp_Selection& s) {
    Cpp_MaterialPropertyData& materials = ds->MaterialData();
    if (!materials.GetShowTable(stage)) return false;
    const Cpp_MaterialTableLayout& table = materials.TableLayout(stage);
    Cpp_MaterialTableLayout::s_GridLineHit line;
    s_SelectionReferences r;
    if (table.HitTestGridLines(pick, line)) {
        r.number1 = line.row;
        r.number2 = line.column;
        r.number3 = line.border ? 1 : 0;
        s.SetFromValues(ds, stage, SEL_TABLE_LINES, r);
        return true;
    }
    pick.found = 0;
    if (!table.HitTestBox(pick)) return false;
    s.SetFromValues(ds, stage, SEL_TABLE_TEXT, r);
    return true;
}

// The profile line whose placed material label is nearest the pick (later lines on ties).
Cpp_ProfileLine* HitTestMaterialLabel(const Cpp_ProfileLineList& profile, s_PickType& pick) {
    Cpp_ProfileLine* best = nullptr;
    for (const auto& line : profile.Lines()) {
        auto* p = static_cast<Cpp_ProfileLine*>(line.get());
        if (p->IsMaterialLabelPlaced() &&
            IsNearPick(p->MaterialLabelX(), p->MaterialLabelY(), pick))
            best = p;
    }
    return best;
}

std::vector<int> ActiveStages(const Cpp_Kliven4DataSet& ds) {
    return ds.IsMultiStage() ? std::vector<int>{1, 2} : std::vector<int>{1};
}

// Rows of the analysis items in the full test: the candidates of the owner's search, each
// taken at its place in the order.
class AnalysisRows {
public:
    AnalysisRows(HitRun& run) : run_(run) {
        const Cpp_AnalysisComputationData& a = *run.ds_->AnalysisComputationData();
        hits_ = FindAnalysisCandidates(a, run.pick_.x, run.pick_.y, run.pick_.tolerance,
                                       run.pointsOnly_, run.segmentsOnly_);
    }
    void Take(std::initializer_list<int> kinds) {
        for (const s_AnalysisHit& hit : hits_)
            for (int kind : kinds)
                if (hit.kind == kind && run_.Allowed(AnalysisClass(kind), AnalysisPickFlag(kind)))
                    run_.Take(AnalysisRecord(run_.ds_, hit));
    }

private:
    HitRun& run_;
    std::vector<s_AnalysisHit> hits_;
};

// The stress diagrams of the slices: kind, display switch, diagram segment and pick flag.
struct s_StressDiagram {
    int kind, switchNumber, segment;
    bool (*flag)();
};
constexpr s_StressDiagram kStressDiagrams[] = {
    {SEL_TOTAL_STRESS, 5, 0, &Cpp_Slices::GetSelectionFilterH},
    {SEL_PORE_PRESSURE, 6, 1, &Cpp_Slices::GetSelectionFilterB},
    {SEL_EFFECTIVE_STRESS, 7, 2, &Cpp_Slices::GetSelectionFilter}};

// Whether the critical circle may be picked: circular data in mode 3, 4 or 6.
bool CriticalCircleMode(const Cpp_AnalysisComputationData& a) {
    const int mode = a.GetMode();
    return a.IsCircular() && (mode == 3 || mode == 4 || mode == 6);
}

// The factor-of-safety triangulation of a search over the fixed grid (kinds 114 and 116):
// circular data in mode 4 and the pick inside the grid.
const Cpp_Triangle* SearchTriangleAt(const Cpp_Kliven4DataSet& ds, s_PickType& pick) {
    const Cpp_AnalysisComputationData& a = ds.Analysis();
    if (!a.IsCircular() || a.GetMode() != 4 || !HitTestCenter(a, pick)) return nullptr;
    return ds.ResultsDisplay().FindTriangleAt(pick.x, pick.y);
}

// The pickers of one hit test over a data set: one method for each group of kinds, run in the
// order of kPickers; each adds its candidates to the run's list.
class HitPicker {
public:
    HitPicker(HitRun& run, Cpp_Kliven4DataSet* ds, double x, double y)
        : run(run), ds(ds), x(x), y(y), flags(ds->DisplayFlags()), profile(ds->ProfileLines()),
          slope(ds->SlopeGeometry()), slopeLine(slope.GetSlopeLine()),
          analysis(*ds->AnalysisComputationData()), crack(analysis.GetCrack()),
          rein(*ds->ReinforcementLines()), geogrids(ds->Geogrids()->GetIndividualGeogridList()),
          nails(ds->SoilNails()->GetIndividualNailList()), active(ActiveStages(*ds)),
          analysisRows(run), crackBottom(slope.GetCrackBottomLine()),
          crackWater(slope.GetCrackWaterLine()), results(ds->ResultsDisplay()),
          slices(ds->Slices()), hasResults(results.HasResults()) {}

    void ProfilePoints() {
        if (profile.GetShowPoints() &&
            run.Allowed(e_Class::P, Cpp_ProfileLineList::GetPickFilter(1), SEL_PROFILE_POINT))
            for (const auto& line : profile.Lines())
                if (Cpp_PointXY* p = line->FindNearestPoint(run.Fresh()))
                    run.TakePoint(0, SEL_PROFILE_POINT, line.get(), p);
    }

    void PiezometricPoints() {
        for (int stage : {1, 2}) {
            Cpp_PiezometricLineList* list = ds->PiezometricLines(stage);
            if (list && list->GetShowPoints() &&
                run.Allowed(e_Class::P, PiezometricPickFlags(stage).points, SEL_PIEZOMETRIC_POINT))
                for (const auto& line : list->Lines())
                    if (Cpp_PointXY* p = line->FindNearestPoint(run.Fresh()))
                        run.TakePoint(stage, SEL_PIEZOMETRIC_POINT, line.get(), p);
        }
    }

    void InterpolationPoints() {
        for (int stage : active) {
            Cpp_InterpolationData* data = ds->InterpolationData(stage);
            if (!data) continue;
            for (bool first : {true, false})
                for (const auto& set : data->DataSets()) {
                    const int kind = InterpolationPointKind(set->Kind());
                    if (!kind || InFirstPass(set->Kind()) != first) continue;
                    if (!InterpolationPointsShown(flags, set->Kind(), stage) ||
                        !run.Allowed(e_Class::P,
                                     Cpp_InterpolationData::GetPickPoints(stage, set->Kind())))
                        continue;
                    if (Cpp_VERTEX* v = HitTestInterpolationPoint(*set, run.Fresh()))
                        run.TakeValues(stage, kind, PickedVertex(*set, v));
                }
        }
    }

    void SlopePoints() {
        if (slopeLine.GetShowSlopePoints() &&
            run.Allowed(e_Class::P, Cpp_SlopeLine::GetPickFilter(1), SEL_SLOPE_POINT))
            if (Cpp_PointXY* p = slopeLine.FindNearestPoint(run.Fresh()))
                run.TakePoint(0, SEL_SLOPE_POINT, &slopeLine, p);
    }

    void DistributedLoadPoints() {
        for (int stage : active) {
            Cpp_DistributedLoadData* loads = ds->DistributedLoads(stage);
            if (loads->ShowPoints() &&
                run.Allowed(e_Class::P, Cpp_DistributedLoadData::GetSelectionFilterA(stage),
                            SEL_LOAD_POINT))
                if (auto* p = NearestNode(loads->GetFirstListItem(), run.Fresh())) {
                    Cpp_Selection s;
                    s.SetLoadPointItem(ds, stage, SEL_LOAD_POINT, p);
                    run.Take(s);
                }
        }
    }

    void LineLoadPoints() {
        for (int stage : active) {
            Cpp_LineLoadList* lineLoads = ds->LineLoads(stage);
            if (lineLoads->GetDisplayFlag() &&
                run.Allowed(e_Class::P, Cpp_LineLoadList::GetSelectionFilter(stage)))
                if (Cpp_LineLoad* load = NearestOf(lineLoads->Loads(), run.Fresh())) {
                    Cpp_Selection s;
                    s.SetLoadPointItem(ds, stage, SEL_LINE_LOAD, load);
                    run.Take(s);
                }
        }
    }

    void LineLoadsAsDrawn() {
        for (int stage : active) {
            Cpp_LineLoadList* lineLoads = ds->LineLoads(stage);
            // Tested whatever the kind filter says.
            if (lineLoads->GetDisplayFlag() && run.Allowed(e_Class::O, true))
                if (Cpp_LineLoad* load = lineLoads->HitTestLoad(run.Fresh())) {
                    Cpp_Selection s;
                    s.SetLoadPointItem(ds, stage, SEL_LINE_LOAD_DRAWN, load);
                    run.Take(s);
                }
        }
    }

    void ReinforcementPoints() {
        if (rein.GetDisplayPoints() &&
            run.Allowed(e_Class::P, Cpp_ReinforcementLineList::GetSelectionFilterD(),
                        SEL_REINFORCEMENT_POINT)) {
            Cpp_Line* line = nullptr;
            if (Cpp_PointXY* p = rein.FindNearestLinePoint(run.Fresh(), line))
                run.TakePoint(0, SEL_REINFORCEMENT_POINT, line, p);
        }
    }

    void AnalysisPoints() {
        analysisRows.Take({SEL_CIRCLE_CENTRE, SEL_NONCIRCULAR_POINT, SEL_TANGENT_POINT});
    }

    void VariableCrackPoints() {
        if (crack.GetShowCrack() && run.Allowed(e_Class::P, Cpp_Crack::GetCrackPointsPickable()))
            if (Cpp_CrackPoint* p = crack.HitTestPoint(false, run.Fresh()))
                run.TakeValues(0, SEL_VARIABLE_CRACK_POINT, {p});
        if (crack.GetShowCrackWater() &&
            run.Allowed(e_Class::P, Cpp_Crack::GetWaterPointsPickable()))
            if (Cpp_CrackPoint* p = crack.HitTestPoint(true, run.Fresh()))
                run.TakeValues(0, SEL_VARIABLE_WATER_POINT, {p});
    }

    void CrackBottomPoints() {
        if (slope.GetShowTensionCrack() && crackBottom.HasPoints() &&
            run.Allowed(e_Class::P, true, SEL_CRACK_POINT))
            if (Cpp_PointXY* p = crackBottom.FindNearestPoint(run.Fresh()))
                run.TakeValues(0, SEL_CRACK_POINT, {p});
    }
    void CrackWaterPoints() {
        if (slope.GetShowCrackWater() && crackBottom.HasPoints() && run.Allowed(e_Class::P, true))
            if (Cpp_PointXY* p = crackWater.FindNearestPoint(run.Fresh()))
                run.TakeValues(0, SEL_CRACK_WATER_POINT, {p});
    }

    void AnalysisDefinitions() {
        analysisRows.Take({SEL_FIXED_POINT, SEL_HORIZONTAL_TANGENT, SEL_PRESCRIBED_RADIUS,
                           SEL_DEFINITION_RADIUS, SEL_DEFINITION_FIXED_POINT,
                           SEL_DEFINITION_HORIZONTAL_TANGENT, SEL_DEFINITION_TANGENT_POINT,
                           SEL_DEFINITION_TANGENT_SEGMENT, SEL_GRID_CORNER});
    }

    void CriticalPoints() {
        if (slices.GetDisplaySwitch(1) && hasResults &&
            run.Allowed(e_Class::P, Cpp_Slices::GetSelectionFilterC(), SEL_CRITICAL_POINT)) {
            double px = 0, py = 0;
            int index = 0;
            if (slices.HitTestSliceItemB(run.Fresh(), px, py, index)) {
                Cpp_Selection s;
                s.SetCircleItem(ds, SEL_CRITICAL_POINT, px, py, index);
                run.Take(s);
            }
        }
    }

    void CriticalCircle() {
        if (results.GetDisplaySwitch(1) && hasResults && CriticalCircleMode(analysis) &&
            run.Allowed(e_Class::O, Cpp_ResultsDisplay::GetSelectionFilterB())) {
            s_SelectionReferences r;
            if (results.HitTestCriticalCircle(run.Fresh(), r.x, r.y)) {
                r.radius = results.GetCriticalCircleRadius();
                run.TakeValues(0, SEL_CRITICAL_CENTRE, r);
            }
        }
    }

    void GeogridAndNailEnds() {
        if (ds->Geogrids()->GetDisplayGeogrids() &&
            run.Allowed(e_Class::P, Cpp_IndividualGeogridList::GetSelectionFilterB())) {
            bool head = false;
            if (Cpp_Geogrid* g = geogrids.HitTestB(run.Fresh(), head))
                run.TakeValues(0, head ? SEL_GEOGRID_HEAD : SEL_GEOGRID_END, {g});
        }
        if (ds->SoilNails()->GetDisplayNails() &&
            run.Allowed(e_Class::P, Cpp_IndividualNailList::GetSelectionFilterB())) {
            bool head = false;
            if (Cpp_IndividualNail* n = nails.HitTestB(run.Fresh(), head))
                run.TakeValues(0, head ? SEL_NAIL_HEAD : SEL_NAIL_END, {n});
        }
    }

    void ProfileSegments() {
        if (profile.GetShowLines() &&
            run.Allowed(e_Class::S, Cpp_ProfileLineList::GetPickFilter(2), SEL_PROFILE_SEGMENT)) {
            Cpp_Line* line = nullptr;
            if (Cpp_PointXY* p = profile.Cpp_LineList::FindNearestSegment(run.Fresh(), line))
                run.TakeSegment(0, SEL_PROFILE_SEGMENT, line, p);
        }
    }

    void PiezometricSegments() {
        for (int stage : {1, 2}) {
            Cpp_PiezometricLineList* list = ds->PiezometricLines(stage);
            Cpp_Line* line = nullptr;
            if (list && list->GetShowLines() &&
                run.Allowed(e_Class::S, PiezometricPickFlags(stage).segments,
                            SEL_PIEZOMETRIC_SEGMENT))
                if (Cpp_PointXY* p = list->FindNearestSegment(run.Fresh(), line))
                    run.TakeSegment(stage, SEL_PIEZOMETRIC_SEGMENT, line, p);
        }
    }

    void SlopeSegments() {
        if (slopeLine.GetShowSlopeLine() && slopeLine.HasPoints() &&
            run.Allowed(e_Class::S, Cpp_SlopeLine::GetPickFilter(2), SEL_SLOPE_SEGMENT))
            if (Cpp_PointXY* p = slopeLine.FindNearestSegment(run.Fresh()))
                run.TakeSegment(0, SEL_SLOPE_SEGMENT, &slopeLine, p);
    }

    void DistributedLoadSegments() {
        for (int stage : active) {
            Cpp_DistributedLoadData* loads = ds->DistributedLoads(stage);
            if ((loads->ShowNormalStress() || loads->ShowShearStress()) &&
                run.Allowed(e_Class::S, Cpp_DistributedLoadData::GetSelectionFilterD(stage)))
                if (auto* p = loads->HitTestSegment(run.Fresh())) {
                    Cpp_Selection s;
                    s.SetDistributedLoadItem(ds, stage, SEL_LOAD_SEGMENT, p);
                    run.Take(s);
                }
        }
    }

    void ReinforcementIntervals() {
        if (rein.GetDisplayLines() &&
            run.Allowed(e_Class::S, Cpp_ReinforcementLineList::GetSelectionFilterA(),
                        SEL_REINFORCEMENT_INTERVAL)) {
            Cpp_Line* line = nullptr;
            if (Cpp_PointXY* p = rein.FindNearestSegment(run.Fresh(), line))
                run.TakeSegment(0, SEL_REINFORCEMENT_INTERVAL, line, p);
        }
    }

    void VariableCrackSegments() {
        if (crack.GetShowCrack() && crackBottom.HasPoints() &&
            run.Allowed(e_Class::S, Cpp_Crack::GetCrackSegmentsPickable()))
            if (Cpp_CrackPoint* p = crack.HitTestSegment(false, run.Fresh()))
                run.TakeValues(0, SEL_VARIABLE_CRACK_SEGMENT, {p});
        if (crack.GetShowCrackWater() && crackBottom.HasPoints() &&
            run.Allowed(e_Class::S, Cpp_Crack::GetWaterSegmentsPickable()))
            if (Cpp_CrackPoint* p = crack.HitTestSegment(true, run.Fresh()))
                run.TakeValues(0, SEL_VARIABLE_WATER_SEGMENT, {p});
    }

    void ComputedCrackLines() {
        if (slope.GetShowTensionCrack() && crackBottom.HasPoints() &&
            run.Allowed(e_Class::S, true, SEL_CRACK_BOTTOM))
            if (Cpp_PointXY* p = crackBottom.FindNearestSegment(run.Fresh()))
                run.TakeSegment(0, SEL_CRACK_BOTTOM, nullptr, p);
        if (slope.GetShowCrackWater() && crackWater.HasPoints() &&
            run.Allowed(e_Class::S, true, SEL_CRACK_WATER_SURFACE))
            if (Cpp_PointXY* p = crackWater.FindNearestSegment(run.Fresh()))
                run.TakeSegment(0, SEL_CRACK_WATER_SURFACE, nullptr, p);
    }

    void AnalysisSegments() { analysisRows.Take({SEL_SLIP_SURFACE_SEGMENT, SEL_TANGENT_SEGMENT}); }

    void CriticalSurfaceSegments() {
        if (slices.GetDisplaySwitch(2) && hasResults &&
            run.Allowed(e_Class::S, Cpp_Slices::GetSelectionFilterG())) {
            int index = 0;
            if (slices.HitTestSliceItemC(run.Fresh(), index)) {
                Cpp_Selection s;
                s.SetTypedItem(ds, SEL_CRITICAL_SEGMENT, index);
                run.Take(s);
            }
        }
    }

    void GeogridAndNailBars() {
        if (ds->Geogrids()->GetDisplayGeogrids() &&
            run.Allowed(e_Class::S, Cpp_IndividualGeogridList::GetSelectionFilterA()))
            if (Cpp_Geogrid* g = geogrids.HitTestA(run.Fresh()))
                run.TakeValues(0, SEL_GEOGRID_LAYER, {g});
        if (ds->SoilNails()->GetDisplayNails() &&
            run.Allowed(e_Class::S, Cpp_IndividualNailList::GetSelectionFilterA()))
            if (Cpp_IndividualNail* n = nails.HitTestA(run.Fresh()))
                run.TakeValues(0, SEL_NAIL_BAR, {n});
    }

    void ConstructionCircles() {
        Cpp_ConstructionCircleList& circles = GetConstructionCircleList();
        if (circles.GetShowCircles() && run.Allowed(e_Class::O, circles.GetSelectable())) {
            int onCircumference = 0;
            if (Cpp_ConstructionCircle* c = circles.HitTest(run.Fresh(), onCircumference)) {
                s_SelectionReferences r;
                r.number1 = onCircumference;
                r.ref2 = c;
                run.TakeValues(0, SEL_CONSTRUCTION_CIRCLE, r);
            }
        }
    }

    void InterpolationTriangles() {
        for (int stage : active) {
            Cpp_InterpolationData* data = ds->InterpolationData(stage);
            if (!data || !flags.triangles[stage - 1]) continue;
            for (bool first : {true, false})
                for (const auto& set : data->DataSets()) {
                    const int kind = InterpolationTriangleKind(set->Kind());
                    if (!kind || InFirstPass(set->Kind()) != first) continue;
                    if (!run.Allowed(e_Class::O,
                                     Cpp_InterpolationData::GetPickTriangles(stage, set->Kind())))
                        continue;
                    if (Cpp_Triangle* t = HitTestInterpolationTriangle(*set, x, y))
                        run.TakeValues(stage, kind, {set.get(), nullptr, t});
                }
        }
    }

    void ProfileLabels() {
        if (profile.GetShowLineNumbers() &&
            run.Allowed(e_Class::O, Cpp_ProfileLineList::GetPickFilter(3)))
            if (Cpp_Line* line = profile.FindNearestLabel(run.Fresh()))
                run.TakeValues(0, SEL_PROFILE_LABEL, {line, line});
        if (profile.GetShowMaterialNumbers() &&
            run.Allowed(e_Class::O, Cpp_ProfileLineList::GetPickFilter(4)))
            if (Cpp_ProfileLine* line = HitTestMaterialLabel(profile, run.Fresh()))
                run.TakeValues(0, SEL_MATERIAL_LABEL, {line});
    }

    void PiezometricLabels() {
        for (int stage : active) {
            Cpp_PiezometricLineList* list = ds->PiezometricLines(stage);
            if (list && list->GetShowLineNumbers() &&
                run.Allowed(e_Class::O, PiezometricPickFlags(stage).numbers))
                if (Cpp_Line* line = list->FindNearestLabel(run.Fresh()))
                    run.TakeValues(stage, SEL_PIEZOMETRIC_LABEL, {line});
        }
    }

    void LoadDiagrams() {
        for (int kind : {SEL_NORMAL_LOAD_INTERVAL, SEL_SHEAR_LOAD_INTERVAL})
            for (int stage : active) {
                Cpp_DistributedLoadData* loads = ds->DistributedLoads(stage);
                const bool normal = kind == SEL_NORMAL_LOAD_INTERVAL;
                if ((normal ? loads->ShowNormalStress() : loads->ShowShearStress()) &&
                    run.Allowed(e_Class::O,
                                normal ? Cpp_DistributedLoadData::GetSelectionFilterB(stage)
                                       : Cpp_DistributedLoadData::GetSelectionFilterC(stage),
                                kind))
                    if (auto* p = loads->HitTestDiagramLine(run.Fresh(), normal)) {
                        Cpp_Selection s;
                        s.SetDistributedLoadItem(ds, stage, kind, p);
                        run.Take(s);
                    }
            }
    }

    void ReinforcementForces() {
        for (bool longitudinal : {true, false}) {
            const bool shown = longitudinal ? rein.GetDisplayLongitudinalForce()
                                            : rein.GetDisplayTransverseForce();
            const bool flag = longitudinal ? Cpp_ReinforcementLineList::GetSelectionFilterB()
                                           : Cpp_ReinforcementLineList::GetSelectionFilterC();
            const int kind = longitudinal ? SEL_LONGITUDINAL_FORCE : SEL_TRANSVERSE_FORCE;
            Cpp_ReinforcementLine* line = nullptr;
            if (shown && run.Allowed(e_Class::O, flag, kind))
                if (Cpp_ReinforcementPoint* p =
                        rein.HitTestDiagram(run.Fresh(), longitudinal, &line))
                    run.TakeSegment(0, kind, line, p);
        }
    }

    void SearchResults() {
        if (results.GetDisplaySwitch(0) &&
            run.Allowed(e_Class::O, Cpp_ResultsDisplay::GetSelectionFilterA()) &&
            results.IsInsideBox(x, y))
            run.TakeValues(0, SEL_RESULTS_FACTOR_TEXT, {});
        if (results.GetDisplaySwitch(7) &&
            run.Allowed(e_Class::O, Cpp_ResultsDisplay::GetSelectionFilterF()))
            if (const Cpp_Triangle* t = SearchTriangleAt(*ds, run.Fresh()))
                run.TakeValues(0, SEL_SEARCH_TRIANGLES, {const_cast<Cpp_Triangle*>(t)});
        if (results.GetDisplaySwitch(6) &&
            run.Allowed(e_Class::O, Cpp_ResultsDisplay::GetSelectionFilterE()) &&
            SearchTriangleAt(*ds, run.Fresh()))
            run.TakeValues(0, SEL_CONTOURS, {});
        if (results.GetDisplaySwitch(4) && hasResults &&
            run.Allowed(e_Class::O, Cpp_ResultsDisplay::GetSelectionFilterD()) &&
            results.HitTestPickGeometry(run.Fresh()))
            run.TakeValues(0, SEL_RESULTS_ITEM, {});
    }

    void StressDiagrams() {
        {
            for (const s_StressDiagram& d : kStressDiagrams) {
                int index = 0;
                if (slices.GetDisplaySwitch(d.switchNumber) && hasResults &&
                    run.Allowed(e_Class::O, d.flag()) &&
                    slices.HitTestSliceItemA(run.Fresh(), d.segment, index)) {
                    Cpp_Selection s;
                    s.SetTypedItem(ds, d.kind, index);
                    run.Take(s);
                }
            }
        }
    }

    void Slices() {
        const bool slicesShown = slices.GetDisplaySwitch(0) && hasResults;
        auto takeSlice = [&](int kind, int index) {
            s_SelectionReferences r;
            r.number1 = index;
            run.TakeValues(0, kind, r);
        };
        int sliceIndex = 0;
        if (slicesShown && run.Allowed(e_Class::O, Cpp_Slices::GetSelectionFilterI()) &&
            slices.FindSliceAtX(x, y, sliceIndex))
            takeSlice(SEL_SLICE, sliceIndex);
        if (slicesShown && run.Allowed(e_Class::O, Cpp_Slices::GetSelectionFilterF()) &&
            slices.HitTestSliceBoundary(run.Fresh(), sliceIndex))
            takeSlice(SEL_SLICE_BOUNDARY, sliceIndex);
        if (slicesShown && run.Allowed(e_Class::O, Cpp_Slices::GetSelectionFilterD()) &&
            slices.HitTestCrackWaterForce(run.Fresh()))
            run.TakeValues(0, SEL_CRACK_WATER_FORCE, {});
        if (results.GetDisplaySwitch(3) && (ds->AnalysisMode() == 4 || ds->AnalysisMode() == 5) &&
            hasResults && run.Allowed(e_Class::O, Cpp_ResultsDisplay::GetSelectionFilterC())) {
            const int stages = analysis.NumberOfStages();
            if (results.HitTestCorner(stages, x, y, run.pick_.tolerance))
                run.TakeValues(stages, SEL_EARTH_PRESSURE_FORCE, {});
        }
        if (slicesShown && run.Allowed(e_Class::O, Cpp_Slices::GetSelectionFilterE()) &&
            slices.HitTestLineOfThrust(run.Fresh(), sliceIndex))
            takeSlice(SEL_THRUST_LINE, sliceIndex);
    }

    void MaterialRegion() {
        if (profile.GetShowLines() &&
            run.Allowed(e_Class::O, Cpp_ProfileLineList::GetPickFilter(5)))
            if (Cpp_ProfileLine* line = profile.FindLineAbovePoint(x, y))
                run.TakeValues(1, SEL_MATERIAL_REGION, {line});
    }

    void MaterialTables() {
        if (!run.Allowed(e_Class::O, Cpp_MaterialTableLayout::GetMaterialTableSelectable())) return;
        for (int stage : active)
            if (Cpp_Selection s; PickMaterialTable(ds, stage, run.Fresh(), s)) run.Take(s);
    }

    void SearchGrid() { analysisRows.Take({SEL_SEARCH_GRID}); }

    void ConstructionPoints() { PickConstructionPoints(run); }
    void ConstructionSegments() { PickConstructionSegments(run); }

    // The pickers of the point-oriented test alone.

    // Interpolation points: both kinds of a pair once either is shown, pass by pass.
    void PointInterpolationPoints() {
        for (bool first : {true, false})
            for (int stage : active) {
                Cpp_InterpolationData* data = ds->InterpolationData(stage);
                if (!data) continue;
                const int a = first ? 1 : 3, b = first ? 2 : 5;
                const bool shownA = InterpolationPointsShown(flags, a, stage);
                const bool shownB = InterpolationPointsShown(flags, b, stage);
                const bool flagA = Cpp_InterpolationData::GetPickPoints(stage, a) ||
                                   Cpp_InterpolationData::GetPickPoints(stage, b);
                if (!((shownA && run.Filtered(flagA)) || shownB)) continue;
                const int r = run.restrictTo_;
                if (!run.empty_ && !(first ? (r == SEL_PRESSURE_NODE || r == SEL_RSUBU_NODE)
                                           : (r == SEL_STRENGTH_NODE || r == SEL_CP_NODE)))
                    continue;
                for (const auto& set : data->DataSets()) {
                    if (InFirstPass(set->Kind()) != first) continue;
                    const int kind = InterpolationPointKind(set->Kind());
                    if (!kind) continue;
                    if (Cpp_VERTEX* v = HitTestInterpolationPoint(*set, run.pick_))
                        run.TakeValues(stage, kind, PickedVertex(*set, v));
                }
            }
    }

    // Line loads and then their drawn positions, stage by stage, by the line loads' flag.
    void PointLineLoads() {
        for (int stage : active) {
            Cpp_LineLoadList* lineLoads = ds->LineLoads(stage);
            const bool may = lineLoads->GetDisplayFlag() &&
                             run.Filtered(Cpp_LineLoadList::GetSelectionFilter(stage)) &&
                             run.Follows(SEL_LINE_LOAD);
            if (may)
                if (Cpp_LineLoad* load = NearestOf(lineLoads->Loads(), run.pick_)) {
                    Cpp_Selection s;
                    s.SetLoadPointItem(ds, stage, SEL_LINE_LOAD, load);
                    run.Take(s);
                }
            if (may)
                if (Cpp_LineLoad* load = lineLoads->HitTestLoad(run.pick_)) {
                    Cpp_Selection s;
                    s.SetLoadPointItem(ds, stage, SEL_LINE_LOAD_DRAWN, load);
                    run.Take(s);
                }
        }
    }

    // The first analysis candidate of the kind, ranked against what was found so far (a test
    // that does not rank, the slip-surface arc and the search area, replaces it whenever it
    // hits).
    void PointAnalysisKind(int kind, bool ranked) {
        const double px = run.pick_.x, py = run.pick_.y;
        for (const s_AnalysisHit& hit : FindAnalysisCandidates(
                 analysis, px, py, run.pick_.tolerance, run.pointsOnly_, run.segmentsOnly_)) {
            if (hit.kind != kind) continue;
            const double d =
                (hit.point.x - px) * (hit.point.x - px) + (hit.point.y - py) * (hit.point.y - py);
            if (!ranked || AcceptNearerCandidate(run.pick_, d)) run.Take(AnalysisRecord(ds, hit));
            return;
        }
    }

    void PointAnalysisPoints() {
        if (run.empty_ && run.Filtered(AnalysisPickFlag(SEL_CIRCLE_CENTRE)))
            PointAnalysisKind(SEL_CIRCLE_CENTRE, true);
        if (run.Filtered(AnalysisPickFlag(SEL_NONCIRCULAR_POINT)))
            PointAnalysisKind(SEL_NONCIRCULAR_POINT, true);
        if (run.Follows(SEL_TANGENT_POINT) && run.Filtered(AnalysisPickFlag(SEL_TANGENT_POINT)))
            PointAnalysisKind(SEL_TANGENT_POINT, true);
    }

    // The fixed point, the radius, the horizontal tangent and a grid corner, into an empty
    // list only.
    void PointAnalysisDefinitions() {
        if (!run.empty_) return;
        if (run.Filtered(AnalysisPickFlag(SEL_FIXED_POINT)))
            PointAnalysisKind(SEL_FIXED_POINT, true);
        if (!run.pointsOnly_ && run.Filtered(AnalysisPickFlag(SEL_PRESCRIBED_RADIUS)))
            PointAnalysisKind(SEL_PRESCRIBED_RADIUS, true);
        if (!run.pointsOnly_ && run.Filtered(AnalysisPickFlag(SEL_HORIZONTAL_TANGENT)))
            PointAnalysisKind(SEL_HORIZONTAL_TANGENT, true);
        if (run.Filtered(AnalysisPickFlag(SEL_GRID_CORNER)))
            PointAnalysisKind(SEL_GRID_CORNER, true);
    }

    void PointTangentSegment() {
        if (run.Follows(SEL_TANGENT_SEGMENT) && run.Filtered(AnalysisPickFlag(SEL_TANGENT_SEGMENT)))
            PointAnalysisKind(SEL_TANGENT_SEGMENT, true);
    }

    // The slip-surface line of noncircular data, not ranked.
    void PointSlipSurface() {
        if (!analysis.IsCircular() && run.Filtered(AnalysisPickFlag(SEL_SLIP_SURFACE_SEGMENT)))
            PointAnalysisKind(SEL_SLIP_SURFACE_SEGMENT, false);
    }

    // Critical-surface segments, by the critical points' pick flag.
    void PointCriticalSegments() {
        int index = 0;
        if (slices.GetDisplaySwitch(2) && hasResults &&
            run.Allowed(e_Class::S, Cpp_Slices::GetSelectionFilterC(), SEL_CRITICAL_SEGMENT) &&
            slices.HitTestSliceItemC(run.pick_, index)) {
            Cpp_Selection s;
            s.SetTypedItem(ds, SEL_CRITICAL_SEGMENT, index);
            run.Take(s);
        }
    }

    // The stress diagrams, whether or not there are results.
    void PointStressDiagrams() {
        for (const s_StressDiagram& d : kStressDiagrams) {
            int index = 0;
            if (slices.GetDisplaySwitch(d.switchNumber) &&
                run.Allowed(e_Class::O, d.flag(), d.kind) &&
                slices.HitTestSliceItemA(run.pick_, d.segment, index)) {
                Cpp_Selection s;
                s.SetTypedItem(ds, d.kind, index);
                run.Take(s);
            }
        }
    }

    // The slice under the pick, only when nothing was found.
    void PointSlice() {
        int index = 0;
        if (!run.any_ && slices.GetDisplaySwitch(0) && hasResults &&
            run.Allowed(e_Class::O, Cpp_Slices::GetSelectionFilterI(), SEL_SLICE) &&
            slices.FindSliceAtX(x, y, index)) {
            s_SelectionReferences r;
            r.number1 = index;
            run.TakeValues(0, SEL_SLICE, r);
        }
    }

    // The material region, only when nothing was found (of whatever kind the list holds).
    void PointMaterialRegion() {
        if (!run.any_ && profile.GetShowLines() &&
            run.Filtered(Cpp_ProfileLineList::GetPickFilter(5)))
            if (Cpp_ProfileLine* region = profile.FindLineAbovePoint(x, y))
                run.TakeValues(1, SEL_MATERIAL_REGION, {region});
    }

    // The first material property table hit, only when nothing was found.
    void PointMaterialTables() {
        if (run.any_ || !run.Filtered(Cpp_MaterialTableLayout::GetMaterialTableSelectable()))
            return;
        for (int stage : active)
            if (Cpp_Selection s; PickMaterialTable(ds, stage, run.pick_, s)) {
                run.Take(s);
                break;
            }
    }

    // The search grid or area, into an empty list only, not ranked.
    void PointSearchGrid() {
        if (run.empty_ && run.Filtered(AnalysisPickFlag(SEL_SEARCH_GRID)))
            PointAnalysisKind(SEL_SEARCH_GRID, false);
    }

private:
    HitRun& run;
    Cpp_Kliven4DataSet* ds;
    const double x, y;
    const s_DisplayFlagsType& flags;
    Cpp_ProfileLineList& profile;
    Cpp_SlopeGeometry& slope;
    Cpp_SlopeLine& slopeLine;
    Cpp_AnalysisComputationData& analysis;
    const Cpp_Crack& crack;
    Cpp_ReinforcementLineList& rein;
    const Cpp_IndividualGeogridList& geogrids;
    const Cpp_IndividualNailList& nails;
    const std::vector<int> active;
    AnalysisRows analysisRows;
    const Cpp_Line& crackBottom;
    const Cpp_Line& crackWater;
    const Cpp_ResultsDisplay& results;
    const Cpp_Slices& slices;
    const bool hasResults;
};

// A row of the picker table: the family's picker in the full test and in the point-oriented
// test (the same one where the family is picked alike; none where the test leaves it out),
// and the phase of the point-oriented test it belongs to.
struct s_PickerRow {
    void (HitPicker::*full)();
    void (HitPicker::*point)();
    e_Class phase;
};

// The pickers in the order the candidates are listed. The full test takes the construction
// points and segments first, before these rows, as they need no data set. The point-oriented
// test first takes the points (P rows) unless segments only; then, when no point was found and
// not points only, the segments (S rows) and, unless segments only, the others (O rows).
constexpr s_PickerRow kPickers[] = {
    // 1: construction points, over all lines.
    {nullptr, &HitPicker::ConstructionPoints, e_Class::P},
    // 3: profile points, line by line (kind 84; the clipped lines are never made).
    {&HitPicker::ProfilePoints, &HitPicker::ProfilePoints, e_Class::P},
    // 4: piezometric points of both stages.
    {&HitPicker::PiezometricPoints, &HitPicker::PiezometricPoints, e_Class::P},
    // 5: interpolation points, data set by data set, in two passes.
    {&HitPicker::InterpolationPoints, &HitPicker::PointInterpolationPoints, e_Class::P},
    // 6: slope points.
    {&HitPicker::SlopePoints, &HitPicker::SlopePoints, e_Class::P},
    // 7 to 9: distributed-load points, line loads, line loads at their drawn position.
    {&HitPicker::DistributedLoadPoints, &HitPicker::DistributedLoadPoints, e_Class::P},
    {&HitPicker::LineLoadPoints, &HitPicker::PointLineLoads, e_Class::P},
    {&HitPicker::LineLoadsAsDrawn, nullptr, e_Class::P},
    // 10: reinforcement points over all lines.
    {&HitPicker::ReinforcementPoints, &HitPicker::ReinforcementPoints, e_Class::P},
    // 11 to 13: centre, noncircular points, tangent-line points.
    {&HitPicker::AnalysisPoints, &HitPicker::PointAnalysisPoints, e_Class::P},
    // 14, 15: the crack's points.
    {&HitPicker::VariableCrackPoints, nullptr, e_Class::P},
    // 16, 17: the computed crack lines' points (no pick flags of their own).
    {&HitPicker::CrackBottomPoints, &HitPicker::CrackBottomPoints, e_Class::P},
    {&HitPicker::CrackWaterPoints, nullptr, e_Class::P},
    // 18 to 21: fixed point, horizontal tangent, radius line, radius definitions, grid corner.
    {&HitPicker::AnalysisDefinitions, &HitPicker::PointAnalysisDefinitions, e_Class::P},
    // 22, 23: critical-surface points and the critical circle.
    {&HitPicker::CriticalPoints, &HitPicker::CriticalPoints, e_Class::P},
    {&HitPicker::CriticalCircle, nullptr, e_Class::P},
    // 24, 25: geogrid and nail ends.
    {&HitPicker::GeogridAndNailEnds, nullptr, e_Class::P},
    // 2: construction segments, over all lines.
    {nullptr, &HitPicker::ConstructionSegments, e_Class::S},
    // 26: profile segments over all lines, one candidate.
    {&HitPicker::ProfileSegments, &HitPicker::ProfileSegments, e_Class::S},
    // 27: piezometric segments of both stages.
    {&HitPicker::PiezometricSegments, &HitPicker::PiezometricSegments, e_Class::S},
    // 28: slope segments.
    {&HitPicker::SlopeSegments, &HitPicker::SlopeSegments, e_Class::S},
    // 29: distributed-load segments.
    {&HitPicker::DistributedLoadSegments, nullptr, e_Class::S},
    // 30: reinforcement intervals.
    {&HitPicker::ReinforcementIntervals, &HitPicker::ReinforcementIntervals, e_Class::S},
    // The point-oriented test takes the tangent-line segments here (in the full test with
    // the slip-surface line, below).
    {nullptr, &HitPicker::PointTangentSegment, e_Class::S},
    // 31, 32: the crack's segments.
    {&HitPicker::VariableCrackSegments, nullptr, e_Class::S},
    // 33, 34: the computed crack lines.
    {&HitPicker::ComputedCrackLines, &HitPicker::ComputedCrackLines, e_Class::S},
    // 35, 36: slip-surface line, tangent-line segments.
    {&HitPicker::AnalysisSegments, &HitPicker::PointSlipSurface, e_Class::S},
    // 37: critical-surface segments.
    {&HitPicker::CriticalSurfaceSegments, &HitPicker::PointCriticalSegments, e_Class::S},
    // 38, 39: geogrid and nail bars.
    {&HitPicker::GeogridAndNailBars, nullptr, e_Class::S},
    // 40: construction circles.
    {&HitPicker::ConstructionCircles, nullptr, e_Class::O},
    // 41: interpolation triangles, in two passes.
    {&HitPicker::InterpolationTriangles, nullptr, e_Class::O},
    // 42, 43: profile number labels and material labels.
    {&HitPicker::ProfileLabels, nullptr, e_Class::O},
    // 44: piezometric number labels.
    {&HitPicker::PiezometricLabels, nullptr, e_Class::O},
    // 45, 46: normal and shear load diagrams.
    {&HitPicker::LoadDiagrams, &HitPicker::LoadDiagrams, e_Class::O},
    // 47, 48: reinforcement force diagrams.
    {&HitPicker::ReinforcementForces, &HitPicker::ReinforcementForces, e_Class::O},
    // 49 to 52: the factor-of-safety text, triangles and contours, the surfaces of a search.
    {&HitPicker::SearchResults, nullptr, e_Class::O},
    // 53 to 55: the stress diagrams.
    {&HitPicker::StressDiagrams, &HitPicker::PointStressDiagrams, e_Class::O},
    // 56 to 60: slices, slice boundaries, crack water force, earth pressure, line of thrust.
    {&HitPicker::Slices, &HitPicker::PointSlice, e_Class::O},
    // 61: the material region under the pick.
    {&HitPicker::MaterialRegion, &HitPicker::PointMaterialRegion, e_Class::O},
    // 62: the material property table of each active stage.
    {&HitPicker::MaterialTables, &HitPicker::PointMaterialTables, e_Class::O},
    // 63: the search grid or area as a whole.
    {&HitPicker::SearchGrid, &HitPicker::PointSearchGrid, e_Class::O},
};

// A kind filter suspended for one test when asked, and in force again after it.
class FilterSuspension {
public:
    FilterSuspension(Cpp_SelectionList& list, bool on) : list_(list), on_(on) {
        if (on_) list_.SaveOption();
    }
    ~FilterSuspension() {
        if (on_) list_.RestoreOption();
    }
    FilterSuspension(const FilterSuspension&) = delete;
    FilterSuspension& operator=(const FilterSuspension&) = delete;

private:
    Cpp_SelectionList& list_;
    const bool on_;
};

}  // namespace

bool Cpp_SelectionList::SelectItemAtPoint(Cpp_Kliven4DataSet* ds, double x, double y,
                                          bool ignoreFilter, bool pointsOnly, bool segmentsOnly) {
    HitRun run(*this, ds, x, y, pointsOnly, segmentsOnly);
    const FilterSuspension suspension(*this, ignoreFilter);
    // 1, 2: construction points and segments, line by line.
    PickConstructionPoints(run);
    PickConstructionSegments(run);
    if (!ds) return false;

    HitPicker picker(run, ds, x, y);
    for (const s_PickerRow& row : kPickers)
        if (row.full) (picker.*row.full)();
    return !IsEmpty();
}

bool Cpp_SelectionList::SelectPointAtPoint(Cpp_Kliven4DataSet* ds, double x, double y,
                                           bool ignoreFilter, bool pointsOnly, bool segmentsOnly,
                                           bool skip) {
    if (skip) return false;
    if (!addMode_) ClearAndErase();
    if (!ds) return false;
    const FilterSuspension suspension(*this, ignoreFilter);
    HitRun run(*this, ds, x, y, pointsOnly, segmentsOnly, true);
    HitPicker picker(run, ds, x, y);
    // The segments and the others are tried when no point was found (decided once).
    bool laterPhases = false, decided = false;
    for (const s_PickerRow& row : kPickers) {
        if (row.phase != e_Class::P && !decided) {
            laterPhases = !run.any_ && !pointsOnly;
            decided = true;
        }
        const bool inPhase = row.phase == e_Class::P   ? !segmentsOnly
                             : row.phase == e_Class::S ? laterPhases
                                                       : laterPhases && !segmentsOnly;
        if (row.point && inPhase) (picker.*row.point)();
    }
    if (!run.any_) return false;
    PushFront(run.found_);
    return true;
}
