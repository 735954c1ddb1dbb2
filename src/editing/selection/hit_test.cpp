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

#include <algorithm>
#include <functional>
#include <span>
#include <utility>
#include <vector>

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

// The kind the point-oriented test takes after an item of any kind.
constexpr int kAnyKind = -1;

// One run of a hit test over the data set. The full test lists every candidate, each test
// with a fresh pick record; the point-oriented test passes one record through all tests, so
// that a later candidate replaces an earlier one only when nearer, and keeps the last one
// accepted.
class HitRun {
public:
    HitRun(Cpp_SelectionList& list, Cpp_Kliven4DataSet* ds, double x, double y,
           const RenderContext& conversions, bool pointsOnly, bool segmentsOnly,
           bool pointOriented = false)
        : list_(list), ds_(ds), conversions_(conversions), pointsOnly_(pointsOnly),
          segmentsOnly_(segmentsOnly), pointOriented_(pointOriented), empty_(list.IsEmpty()),
          restrictTo_(empty_ ? 0 : list.GetNth(1)->GetType()) {
        pick_.x = x;
        pick_.y = y;
        pick_.tolerance = PickToleranceInWorld(conversions);
    }
    // The view's conversions the pick was given.
    const RenderContext& Conversions() const { return conversions_; }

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
    // The list is empty, or its first item's kind is one the kind may follow (kAnyKind: any).
    bool Follows(int kind) const {
        if (empty_ || kind == kAnyKind) return true;
        for (const s_FollowedKinds& row : kFollowedKinds)
            if (row.kind == kind)
                return restrictTo_ == row.follows[0] || restrictTo_ == row.follows[1];
        return restrictTo_ == kind;
    }
    // A kind of last resort is taken: in the full test always, in the point-oriented test while
    // nothing was found.
    bool Vacant() const { return !pointOriented_ || !any_; }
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
    const RenderContext& conversions_;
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
bool PickMaterialTable(const RenderContext& conversions, Cpp_Kliven4DataSet* ds, int stage,
                       s_PickType& pick, Cpp_Selection& s) {
    Cpp_MaterialPropertyData& materials = ds->MaterialData();
    if (!materials.GetShowTable(stage)) return false;
    const Cpp_MaterialTableLayout& table = materials.TableLayout(stage);
    Cpp_MaterialTableLayout::s_GridLineHit line;
    s_SelectionReferences r;
    if (table.HitTestGridLines(conversions, pick, line)) {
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

// How the point-oriented test takes an analysis kind: not at all, into an empty list, after an
// item of its own kind, or always; the slip-surface line (of noncircular data only) and the
// search grid replace what was found whenever they are hit, the others only when nearer.
enum class e_PointPick {
    Never,
    IntoEmptyList,
    AfterItsKind,
    Always,
    NoncircularUnranked,
    IntoEmptyListUnranked
};

// An analysis kind of a row of the pick table, as the point-oriented test takes it.
struct s_AnalysisPick {
    int kind;
    e_PointPick point;
};

// The analysis items: the candidates of the owner's search, each taken at its place in the
// order. The full test takes every candidate of the row's kinds; the point-oriented test the
// first of each kind, kind by kind, as its rule says.
class AnalysisRows {
public:
    AnalysisRows(HitRun& run) : run_(run) {
        const Cpp_AnalysisComputationData& a = *run.ds_->AnalysisComputationData();
        circular_ = a.IsCircular();
        hits_ = FindAnalysisCandidates(a, run.pick_.x, run.pick_.y, run.pick_.tolerance,
                                       run.pointsOnly_, run.segmentsOnly_);
    }
    void Take(std::span<const s_AnalysisPick> kinds) {
        if (run_.pointOriented_) {
            for (const s_AnalysisPick& k : kinds)
                if (PointAllowed(k) && run_.Filtered(AnalysisPickFlag(k.kind))) TakeFirst(k);
            return;
        }
        for (const s_AnalysisHit& hit : hits_)
            for (const s_AnalysisPick& k : kinds)
                if (hit.kind == k.kind &&
                    run_.Allowed(AnalysisClass(k.kind), AnalysisPickFlag(k.kind)))
                    run_.Take(AnalysisRecord(run_.ds_, hit));
    }

private:
    bool PointAllowed(const s_AnalysisPick& k) const {
        switch (k.point) {
        case e_PointPick::Never: return false;
        case e_PointPick::IntoEmptyList:
        case e_PointPick::IntoEmptyListUnranked: return run_.empty_;
        case e_PointPick::AfterItsKind: return run_.Follows(k.kind);
        case e_PointPick::Always: return true;
        case e_PointPick::NoncircularUnranked: return !circular_;
        }
        return false;
    }
    // The first candidate of the kind, ranked against what was found so far unless the kind
    // replaces it whenever hit.
    void TakeFirst(const s_AnalysisPick& k) {
        const bool ranked = k.point != e_PointPick::NoncircularUnranked &&
                            k.point != e_PointPick::IntoEmptyListUnranked;
        const double px = run_.pick_.x, py = run_.pick_.y;
        for (const s_AnalysisHit& hit : hits_) {
            if (hit.kind != k.kind) continue;
            const double d =
                (hit.point.x - px) * (hit.point.x - px) + (hit.point.y - py) * (hit.point.y - py);
            if (!ranked || AcceptNearerCandidate(run_.pick_, d))
                run_.Take(AnalysisRecord(run_.ds_, hit));
            return;
        }
    }

    HitRun& run_;
    bool circular_ = false;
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

    // Interpolation points, data set by data set, in two passes: the full test stage by stage
    // takes each set shown and allowed by its pick flag; the point-oriented test pass by pass
    // takes both kinds of a pass once either is shown (the first by their pick flags), after
    // nodes of the pass alone.
    void InterpolationPoints() {
        std::vector<std::pair<int, bool>> order;
        for (int stage : active)
            for (bool first : {true, false}) order.emplace_back(stage, first);
        if (run.pointOriented_)
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [stage, first] : order) {
            Cpp_InterpolationData* data = ds->InterpolationData(stage);
            if (!data || (run.pointOriented_ && !PointPassOpen(stage, first))) continue;
            for (const auto& set : data->DataSets()) {
                const int kind = InterpolationPointKind(set->Kind());
                if (!kind || InFirstPass(set->Kind()) != first) continue;
                if (!run.pointOriented_ &&
                    (!InterpolationPointsShown(flags, set->Kind(), stage) ||
                     !run.Allowed(e_Class::P,
                                  Cpp_InterpolationData::GetPickPoints(stage, set->Kind()))))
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

    // Line loads and their drawn positions: the full test the loads of every stage and then the
    // drawn ones, whatever the kind filter says; the point-oriented test stage by stage, both
    // by the line loads' pick flag.
    void LineLoads() {
        const auto allowed = [&](int stage) {
            return ds->LineLoads(stage)->GetDisplayFlag() &&
                   run.Allowed(e_Class::P, Cpp_LineLoadList::GetSelectionFilter(stage),
                               SEL_LINE_LOAD);
        };
        const auto load = [&](int stage) {
            if (allowed(stage))
                if (Cpp_LineLoad* l = NearestOf(ds->LineLoads(stage)->Loads(), run.Fresh()))
                    TakeLineLoad(stage, SEL_LINE_LOAD, l);
        };
        const auto drawn = [&](int stage) {
            Cpp_LineLoadList* lineLoads = ds->LineLoads(stage);
            if (run.pointOriented_ ? allowed(stage)
                                   : lineLoads->GetDisplayFlag() && run.Allowed(e_Class::O, true))
                if (Cpp_LineLoad* l = lineLoads->HitTestLoad(run.Fresh()))
                    TakeLineLoad(stage, SEL_LINE_LOAD_DRAWN, l);
        };
        if (run.pointOriented_) {
            for (int stage : active) {
                load(stage);
                drawn(stage);
            }
            return;
        }
        for (int stage : active) load(stage);
        for (int stage : active) drawn(stage);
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

    // The analysis kinds of a row, found by the owner's search.
    void Analysis(std::span<const s_AnalysisPick> kinds) { analysisRows.Take(kinds); }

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

    // Critical-surface segments; the point-oriented test takes them by the critical points'
    // pick flag.
    void CriticalSurfaceSegments() {
        const bool flag = run.pointOriented_ ? Cpp_Slices::GetSelectionFilterC()
                                             : Cpp_Slices::GetSelectionFilterG();
        if (slices.GetDisplaySwitch(2) && hasResults &&
            run.Allowed(e_Class::S, flag, SEL_CRITICAL_SEGMENT)) {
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

    // The stress diagrams; the point-oriented test takes them whether or not there are results.
    void StressDiagrams() {
        for (const s_StressDiagram& d : kStressDiagrams) {
            int index = 0;
            if (slices.GetDisplaySwitch(d.switchNumber) && (hasResults || run.pointOriented_) &&
                run.Allowed(e_Class::O, d.flag(), d.kind) &&
                slices.HitTestSliceItemA(run.Fresh(), d.segment, index)) {
                Cpp_Selection s;
                s.SetTypedItem(ds, d.kind, index);
                run.Take(s);
            }
        }
    }

    // The slice under the pick, a kind of last resort.
    void Slice() {
        int index = 0;
        if (run.Vacant() && slices.GetDisplaySwitch(0) && hasResults &&
            run.Allowed(e_Class::O, Cpp_Slices::GetSelectionFilterI(), SEL_SLICE) &&
            slices.FindSliceAtX(x, y, index))
            TakeSlice(SEL_SLICE, index);
    }

    // Slice boundaries, crack water force, earth pressure and line of thrust.
    void SliceItems() {
        const bool slicesShown = slices.GetDisplaySwitch(0) && hasResults;
        int sliceIndex = 0;
        if (slicesShown && run.Allowed(e_Class::O, Cpp_Slices::GetSelectionFilterF()) &&
            slices.HitTestSliceBoundary(run.Fresh(), sliceIndex))
            TakeSlice(SEL_SLICE_BOUNDARY, sliceIndex);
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
            TakeSlice(SEL_THRUST_LINE, sliceIndex);
    }

    // The material region under the pick, a kind of last resort (after an item of any kind).
    void MaterialRegion() {
        if (run.Vacant() && profile.GetShowLines() &&
            run.Allowed(e_Class::O, Cpp_ProfileLineList::GetPickFilter(5), kAnyKind))
            if (Cpp_ProfileLine* line = profile.FindLineAbovePoint(x, y))
                run.TakeValues(1, SEL_MATERIAL_REGION, {line});
    }

    // The material property table of each active stage, a kind of last resort: the
    // point-oriented test takes the first one hit.
    void MaterialTables() {
        if (!run.Allowed(e_Class::O, Cpp_MaterialTableLayout::GetMaterialTableSelectable(),
                         kAnyKind))
            return;
        for (int stage : active)
            if (Cpp_Selection s;
                run.Vacant() && PickMaterialTable(run.Conversions(), ds, stage, run.Fresh(), s))
                run.Take(s);
    }

private:
    // Whether the point-oriented test looks at the interpolation points of the stage's pass:
    // either kind of the pass is shown (the first by their pick flags), and the list is empty or
    // holds nodes of the pass.
    bool PointPassOpen(int stage, bool first) const {
        const int a = first ? 1 : 3, b = first ? 2 : 5;
        const bool shownA = InterpolationPointsShown(flags, a, stage);
        const bool shownB = InterpolationPointsShown(flags, b, stage);
        const bool flagA = Cpp_InterpolationData::GetPickPoints(stage, a) ||
                           Cpp_InterpolationData::GetPickPoints(stage, b);
        if (!((shownA && run.Filtered(flagA)) || shownB)) return false;
        const int r = run.restrictTo_;
        return run.empty_ || (first ? (r == SEL_PRESSURE_NODE || r == SEL_RSUBU_NODE)
                                    : (r == SEL_STRENGTH_NODE || r == SEL_CP_NODE));
    }
    void TakeLineLoad(int stage, int kind, Cpp_LineLoad* load) {
        Cpp_Selection s;
        s.SetLoadPointItem(ds, stage, kind, load);
        run.Take(s);
    }
    void TakeSlice(int kind, int index) {
        s_SelectionReferences r;
        r.number1 = index;
        run.TakeValues(0, kind, r);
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

// The tests a row of the pick table runs in: both, or the full test alone.
enum class e_Tests { Both, Full };

// A row of the pick table: the phase of the point-oriented test it belongs to and the family's
// picker, one of: a picker of the data set, the analysis kinds found by the owner's search, or
// a picker that needs no data set.
struct s_PickRow {
    e_Class phase;
    void (HitPicker::*pick)() = nullptr;
    std::span<const s_AnalysisPick> analysis = {};
    void (*withoutDataSet)(HitRun&) = nullptr;
    e_Tests tests = e_Tests::Both;
};

using Pp = e_PointPick;
constexpr s_AnalysisPick kAnalysisPoints[] = {
    {SEL_CIRCLE_CENTRE, Pp::IntoEmptyList},
    {SEL_NONCIRCULAR_POINT, Pp::Always},
    {SEL_TANGENT_POINT, Pp::AfterItsKind},
};
constexpr s_AnalysisPick kAnalysisDefinitions[] = {
    {SEL_FIXED_POINT, Pp::IntoEmptyList},        {SEL_PRESCRIBED_RADIUS, Pp::IntoEmptyList},
    {SEL_HORIZONTAL_TANGENT, Pp::IntoEmptyList}, {SEL_DEFINITION_RADIUS, Pp::Never},
    {SEL_DEFINITION_FIXED_POINT, Pp::Never},     {SEL_DEFINITION_HORIZONTAL_TANGENT, Pp::Never},
    {SEL_DEFINITION_TANGENT_POINT, Pp::Never},   {SEL_DEFINITION_TANGENT_SEGMENT, Pp::Never},
    {SEL_GRID_CORNER, Pp::IntoEmptyList},
};
constexpr s_AnalysisPick kAnalysisSegments[] = {
    {SEL_TANGENT_SEGMENT, Pp::AfterItsKind},
    {SEL_SLIP_SURFACE_SEGMENT, Pp::NoncircularUnranked},
};
constexpr s_AnalysisPick kAnalysisSearchGrid[] = {
    {SEL_SEARCH_GRID, Pp::IntoEmptyListUnranked},
};

// The pick table, in the order the full test lists the candidates. The point-oriented test
// takes the rows phase by phase: first the points (P rows) unless segments only; then, when no
// point was found and not points only, the segments (S rows) and, unless segments only, the
// others (O rows). Without a data set the full test takes the construction rows alone.
using H = HitPicker;
constexpr s_PickRow kPicks[] = {
    // 1, 2: construction points and segments, over all lines.
    {.phase = e_Class::P, .withoutDataSet = PickConstructionPoints},
    {.phase = e_Class::S, .withoutDataSet = PickConstructionSegments},
    // 3: profile points, line by line (kind 84; the clipped lines are never made).
    {e_Class::P, &H::ProfilePoints},
    // 4: piezometric points of both stages.
    {e_Class::P, &H::PiezometricPoints},
    // 5: interpolation points, data set by data set, in two passes.
    {e_Class::P, &H::InterpolationPoints},
    // 6: slope points.
    {e_Class::P, &H::SlopePoints},
    // 7 to 9: distributed-load points, line loads, line loads at their drawn position.
    {e_Class::P, &H::DistributedLoadPoints},
    {e_Class::P, &H::LineLoads},
    // 10: reinforcement points over all lines.
    {e_Class::P, &H::ReinforcementPoints},
    // 11 to 13: centre, noncircular points, tangent-line points.
    {.phase = e_Class::P, .analysis = kAnalysisPoints},
    // 14, 15: the crack's points.
    {e_Class::P, &H::VariableCrackPoints, {}, nullptr, e_Tests::Full},
    // 16, 17: the computed crack lines' points (no pick flags of their own).
    {e_Class::P, &H::CrackBottomPoints},
    {e_Class::P, &H::CrackWaterPoints, {}, nullptr, e_Tests::Full},
    // 18 to 21: fixed point, horizontal tangent, radius line, radius definitions, grid corner.
    {.phase = e_Class::P, .analysis = kAnalysisDefinitions},
    // 22, 23: critical-surface points and the critical circle.
    {e_Class::P, &H::CriticalPoints},
    {e_Class::P, &H::CriticalCircle, {}, nullptr, e_Tests::Full},
    // 24, 25: geogrid and nail ends.
    {e_Class::P, &H::GeogridAndNailEnds, {}, nullptr, e_Tests::Full},
    // 26: profile segments over all lines, one candidate.
    {e_Class::S, &H::ProfileSegments},
    // 27: piezometric segments of both stages.
    {e_Class::S, &H::PiezometricSegments},
    // 28: slope segments.
    {e_Class::S, &H::SlopeSegments},
    // 29: distributed-load segments.
    {e_Class::S, &H::DistributedLoadSegments, {}, nullptr, e_Tests::Full},
    // 30: reinforcement intervals.
    {e_Class::S, &H::ReinforcementIntervals},
    // 31, 32: the crack's segments.
    {e_Class::S, &H::VariableCrackSegments, {}, nullptr, e_Tests::Full},
    // 33, 34: the computed crack lines.
    {e_Class::S, &H::ComputedCrackLines},
    // 35, 36: slip-surface line, tangent-line segments.
    {.phase = e_Class::S, .analysis = kAnalysisSegments},
    // 37: critical-surface segments.
    {e_Class::S, &H::CriticalSurfaceSegments},
    // 38, 39: geogrid and nail bars.
    {e_Class::S, &H::GeogridAndNailBars, {}, nullptr, e_Tests::Full},
    // 40: construction circles.
    {e_Class::O, &H::ConstructionCircles, {}, nullptr, e_Tests::Full},
    // 41: interpolation triangles, in two passes.
    {e_Class::O, &H::InterpolationTriangles, {}, nullptr, e_Tests::Full},
    // 42, 43: profile number labels and material labels.
    {e_Class::O, &H::ProfileLabels, {}, nullptr, e_Tests::Full},
    // 44: piezometric number labels.
    {e_Class::O, &H::PiezometricLabels, {}, nullptr, e_Tests::Full},
    // 45, 46: normal and shear load diagrams.
    {e_Class::O, &H::LoadDiagrams},
    // 47, 48: reinforcement force diagrams.
    {e_Class::O, &H::ReinforcementForces},
    // 49 to 52: the factor-of-safety text, triangles and contours, the surfaces of a search.
    {e_Class::O, &H::SearchResults, {}, nullptr, e_Tests::Full},
    // 53 to 55: the stress diagrams.
    {e_Class::O, &H::StressDiagrams},
    // 56 to 60: slices, slice boundaries, crack water force, earth pressure, line of thrust.
    {e_Class::O, &H::Slice},
    {e_Class::O, &H::SliceItems, {}, nullptr, e_Tests::Full},
    // 61: the material region under the pick.
    {e_Class::O, &H::MaterialRegion},
    // 62: the material property table of each active stage.
    {e_Class::O, &H::MaterialTables},
    // 63: the search grid or area as a whole.
    {.phase = e_Class::O, .analysis = kAnalysisSearchGrid},
};

// Runs the row's picker.
void RunPick(const s_PickRow& row, HitRun& run, HitPicker& picker) {
    if (row.withoutDataSet)
        row.withoutDataSet(run);
    else if (row.pick)
        (picker.*row.pick)();
    else
        picker.Analysis(row.analysis);
}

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

bool Cpp_SelectionList::SelectItemAtPoint(const RenderContext& conversions, Cpp_Kliven4DataSet* ds,
                                          double x, double y, bool ignoreFilter, bool pointsOnly,
                                          bool segmentsOnly) {
    HitRun run(*this, ds, x, y, conversions, pointsOnly, segmentsOnly);
    const FilterSuspension suspension(*this, ignoreFilter);
    if (!ds) {
        for (const s_PickRow& row : kPicks)
            if (row.withoutDataSet) row.withoutDataSet(run);
        return false;
    }
    HitPicker picker(run, ds, x, y);
    for (const s_PickRow& row : kPicks) RunPick(row, run, picker);
    return !IsEmpty();
}

bool Cpp_SelectionList::SelectPointAtPoint(const RenderContext& conversions, Cpp_Kliven4DataSet* ds,
                                           double x, double y, bool ignoreFilter, bool pointsOnly,
                                           bool segmentsOnly, bool skip) {
    if (skip) return false;
    if (!addMode_) ClearAndErase();
    if (!ds) return false;
    const FilterSuspension suspension(*this, ignoreFilter);
    HitRun run(*this, ds, x, y, conversions, pointsOnly, segmentsOnly, true);
    HitPicker picker(run, ds, x, y);
    // The segments and the others are tried when no point was found (decided once).
    bool laterPhases = false;
    for (const e_Class phase : {e_Class::P, e_Class::S, e_Class::O}) {
        if (phase == e_Class::S) laterPhases = !run.any_ && !pointsOnly;
        const bool inPhase = phase == e_Class::P   ? !segmentsOnly
                             : phase == e_Class::S ? laterPhases
                                                   : laterPhases && !segmentsOnly;
        if (!inPhase) continue;
        for (const s_PickRow& row : kPicks)
            if (row.phase == phase && row.tests == e_Tests::Both) RunPick(row, run, picker);
    }
    if (!run.any_) return false;
    PushFront(run.found_);
    return true;
}
