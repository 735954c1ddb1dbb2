// Editing the selected items: deleting by the menu commands and the Delete key, joining lines,
// spacing points and the values typed into the selected item's bar, on small data sets that
// are checked afterwards.

#include "analysis/analysis_computation_data.h"
#include "analysis/noncircular_shear_surface.h"
#include "analysis/radius_definition.h"
#include "core/string_table.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/drawn_figures.h"
#include "editing/input/selection_edit_commands.h"
#include "editing/selection/selection_list.h"
#include "editing/view_input_fixture.h"
#include "loads/distributed_load_data.h"
#include "loads/reinforcement_line.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "profile/profile_line.h"
#include "profile/slope_geometry.h"

#include <string>
#include <vector>

namespace {

// Walks the line's linked points from the first and copies their coordinates, so the result can be
// compared without holding pointers into the line. A line without points gives an empty vector.
std::vector<s_tagTypePointXY> EditedPointsOf(const Cpp_Line& line) {
    std::vector<s_tagTypePointXY> points;
    for (const Cpp_PointXY* p = line.FirstPoint(); p; p = p->Next()) points.push_back(p->XY());
    return points;
}

// Compares count, order and coordinates. The count is asserted first because the loop indexes both
// vectors by the same i. A failed assertion leaves only this helper, so the calling test still
// runs on to its next statement.
void ExpectPoints(const Cpp_Line& line, const std::vector<s_tagTypePointXY>& expected) {
    const auto points = EditedPointsOf(line);
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(points[i].x, expected[i].x) << "point " << i;
        EXPECT_DOUBLE_EQ(points[i].y, expected[i].y) << "point " << i;
    }
}

using testsupport::NthPoint;

// A template so that the caller gets back the derived line type it passed in. Points are appended
// to whatever the line already holds, and numbering comes last so that it covers every point
// added. Reinforcement points need forces as well, which is why those lines have their own helper
// below.
template <class Line>
Line* Fill(Line* line, const std::vector<s_tagTypePointXY>& points) {
    for (const auto& p : points) line->AddPoint(p.x, p.y);
    line->NumberPoints();
    return line;
}

// Common ground for the editing tests: the helpers build small lines in the current data set and
// put their items into the current selection, on which the commands then act. The base class is
// set up first because the data set is fetched right after it, and both selection lists are
// emptied so that no record from elsewhere takes part.
class SelectionEditTest : public ViewInputTest {
protected:
    void SetUp() override {
        ViewInputTest::SetUp();
        ds = Cpp_Kliven4Data::CurrentDataSet();
        GetCurrentSelection().Clear();
        GetPickList().Clear();
    }
    Cpp_ProfileLine* Profile(int number, const std::vector<s_tagTypePointXY>& points,
                             int material = 1, const char* description = "") {
        return Fill(ds->ProfileLines().CreateLine(number, material, description), points);
    }
    // The line goes into the list of stage 1, so an item of it has to be selected with stage 1
    // too, not with the default 0 of Select.
    Cpp_PiezometricLine* Water(int number, const std::vector<s_tagTypePointXY>& points) {
        return Fill(ds->PiezometricLines(1)->CreateLine(number, 62.4, ""), points);
    }
    // Each inner vector must hold four values: x, y, longitudinal force and transverse force. They
    // are read by index without a length check.
    Cpp_ReinforcementLine* Reinforcement(int number,
                                         const std::vector<std::vector<double>>& points) {
        auto* line = ds->ReinforcementLines()->AddNewLine(number, "", 0, 1);
        for (const auto& p : points) line->AddPoint(p[0], p[1], p[2], p[3]);
        line->NumberPoints();
        return line;
    }
    // Adds an item of a line (kind, line, its n-th point) to the current selection.
    void Select(int kind, Cpp_Line* line, int n, int stage = 0) {
        Cpp_Selection s;
        // A segment is recorded by the point it starts at, so n = 1 means the segment from the
        // first point to the second. Points count from 1 as well.
        if (Cpp_Selection::IsSegmentKind(kind))
            s.SetSegmentItem(ds, stage, kind, line, NthPoint(*line, n));
        else
            s.SetPointItem(ds, stage, kind, line, NthPoint(*line, n));
        GetCurrentSelection().AddCopy(s);
    }
    // For items that are not points of a Cpp_Line, such as interpolation vertices or slip surface
    // points. The caller fills the references itself: the owner in ref1 and the entity in ref2.
    void SelectValues(int kind, const s_SelectionReferences& r, int stage = 0) {
        GetCurrentSelection().AddItem(ds, stage, kind, r);
    }

    Cpp_Kliven4DataSet* ds = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Deleting

TEST_F(SelectionEditTest, DeleteLineSegmentOfAThreePointLineDeletesTheLineAndMarksModified) {
    Cpp_ProfileLine* line = Profile(1, {{0, 0}, {5, 0}, {9, 1}});
    Profile(2, {{0, -5}, {9, -5}});
    Select(SEL_PROFILE_SEGMENT, line, 1);
    EXPECT_TRUE(DeleteSegmentOfSelection(Tools()));
    ASSERT_EQ(ds->ProfileLines().Count(), 1);
    EXPECT_EQ(ds->ProfileLines().LineAt(0)->GetNumber(), 2);
    EXPECT_TRUE(GetCurrentSelection().IsEmpty());
    EXPECT_EQ(host.dataChanges, std::vector<int>{2});  // the document is modified
    EXPECT_GE(host.barsHidden, 1);
}

TEST_F(SelectionEditTest, DeleteEntireLineRepaintsOnlyForReinforcement) {
    // The slope: emptied, the object stays, no repaint needed.
    Cpp_SlopeLine& slope = ds->SlopeGeometry().GetSlopeLine();
    Fill(&slope, {{0, 0}, {5, 5}, {10, 5}});
    Select(SEL_SLOPE_SEGMENT, &slope, 1);
    // Starts as true so that the check for false proves the call writes the flag. The
    // reinforcement part below then starts from that false and needs the call to set it to true.
    bool repaint = true;
    EXPECT_TRUE(GetCurrentSelection().DeleteEntireLines(repaint));
    EXPECT_FALSE(repaint);
    EXPECT_FALSE(slope.HasPoints());

    // Two reinforcement lines: both go, one repaint for the pair.
    GetCurrentSelection().Clear();
    Cpp_ReinforcementLine* a = Reinforcement(1, {{0, 0, 1, 0}, {5, 0, 1, 0}});
    Cpp_ReinforcementLine* b = Reinforcement(2, {{0, 2, 1, 0}, {5, 2, 1, 0}});
    // One line is selected by a point and the other by an interval, since either kind of item has
    // to lead to its whole line.
    Select(SEL_REINFORCEMENT_POINT, a, 1);
    Select(SEL_REINFORCEMENT_INTERVAL, b, 1);
    EXPECT_TRUE(GetCurrentSelection().DeleteEntireLines(repaint));
    EXPECT_TRUE(repaint);
    EXPECT_EQ(ds->ReinforcementLines()->Count(), 0);
}

// Records whose entity an earlier record removed are passed over: two points of one line and
// "Delete Entire Line" remove that line once (the neighbour stays); both points of a two-point
// slip surface and "Delete Point" delete the surface once (a surface of two points goes whole)
// and leave the other record alone.
TEST_F(SelectionEditTest, DestructiveWalksUseDistinctLiveTargetsOnly) {
    Cpp_ProfileLine* line = Profile(1, {{0, 0}, {5, 0}, {9, 1}});
    Profile(2, {{0, -5}, {9, -5}});
    Select(SEL_PROFILE_POINT, line, 1);
    Select(SEL_PROFILE_POINT, line, 3);
    EXPECT_TRUE(DeleteEntireLineOfSelection(Tools()));
    ASSERT_EQ(ds->ProfileLines().Count(), 1);
    EXPECT_EQ(ds->ProfileLines().LineAt(0)->GetNumber(), 2);

    Cpp_AnalysisComputationData& a = *ds->AnalysisComputationData();
    a.SetCircular(false);
    Cpp_NoncircularShearSurface& surface = a.GetNoncircularPointList();
    // Both points are added before any address is taken, because the records made below point
    // straight into the surface's own point storage.
    surface.AddPoint(0, 0, 0, false, false);
    surface.AddPoint(4, 0, 0, false, false);
    for (int i = 0; i < 2; ++i) {
        s_SelectionReferences r;
        r.ref1 = &surface;
        r.ref2 = &surface.Points()[static_cast<size_t>(i)];
        SelectValues(SEL_NONCIRCULAR_POINT, r);
    }
    EXPECT_TRUE(DeletePointOfSelection(Tools()));
    EXPECT_EQ(surface.NumberOfPoints(), 0);
    // A record of the model before the change is not live any more.
    EXPECT_TRUE(GetCurrentSelection().IsEmpty());
}

TEST_F(SelectionEditTest, DeleteAllOfAPorePressurePointKeepsTheOtherKinds) {
    // Builds three data sets: kind 1 for materials 1 and 2, and kind 2 for material 1. Only a
    // vertex of the kind 1 set for material 1 is selected, yet both kind 1 sets must go. The kind
    // 2 set shares that material and stays, so the kind decides and not the material.
    Cpp_InterpolationData& data = *ds->InterpolationData(1);
    Cpp_InterpolationDataSet* receiving = nullptr;
    for (int material : {1, 2})
        for (const s_tagTypePointXY p : {s_tagTypePointXY{0, 0}, {5, 0}, {0, 5}})
            data.AddPointToDataSet(1, material, p.x, p.y, 10, 0, 0, receiving);
    data.AddPointToDataSet(2, 1, 0, 0, 0.2, 0, 0, receiving);
    data.RebuildAllBackLinks();
    data.TriangulateAll(nullptr);
    // Looked up only after linking and triangulating, so that the selected vertex is one the
    // finished data set holds.
    Cpp_InterpolationDataSet* pressures = data.FindDataSet(1, 1);
    s_SelectionReferences r;
    r.ref1 = pressures;
    r.ref2 = pressures->GetVertexList().First();
    SelectValues(SEL_PRESSURE_POINT, r, 1);

    // The flag chooses the list whose item decides what is deleted: true is the current selection,
    // false the pick list.
    EXPECT_TRUE(DeleteAllForSelection(Tools(), true));
    ASSERT_EQ(data.DataSets().size(), 1u);
    EXPECT_EQ(data.DataSets()[0]->Kind(), 2);
}

TEST_F(SelectionEditTest, DeletePointOfAHorizontalTangentDefinitionDoesNothing) {
    Cpp_RadiusDefinitionList& list = ds->AnalysisComputationData()->GetRadiusDefinitionList();
    Cpp_RadiusDefinition* definition = list.AddTangentLine();
    // A horizontal tangent is set by its elevation alone, 3 here, so there is no point to take
    // away. DeletePoint must then return false and leave the definition in its list instead of
    // removing it whole.
    definition->GetTangentLine()->ChangeOption(Cpp_TangentLine::kHorizontal);
    definition->GetTangentLine()->SetElevation(3);
    s_SelectionReferences r;
    r.ref2 = definition;
    r.number1 = 1;
    Cpp_Selection item;
    item.SetFromValues(ds, 0, SEL_DEFINITION_HORIZONTAL_TANGENT, r);
    EXPECT_FALSE(item.DeletePoint());
    EXPECT_EQ(list.GetCount(), 1);
}

// The Delete key acts by the first item's kind: a segment first deletes segments only, so the
// point of the other line selected with it stays.
TEST_F(SelectionEditTest, DeleteKeyActsByTheFirstItemsKind) {
    Cpp_ProfileLine* a = Profile(1, {{0, 0}, {5, 0}, {9, 1}, {12, 1}});
    Cpp_ProfileLine* b = Profile(2, {{0, -5}, {5, -5}, {9, -5}});
    Select(SEL_PROFILE_SEGMENT, a, 1);
    Select(SEL_PROFILE_POINT, b, 2);
    // The prompt expected at the end is looked up in the string table, so its text has to be there
    // before the key is pressed.
    FillStringTable({{1308, "Select item to modify, etc."}});
    // Counted just before the key so that only the hiding caused by the deletion is measured.
    const int barsHidden = host.barsHidden;
    Key(ViewKeyDelete);
    ExpectPoints(*a, {{9, 1}, {12, 1}});
    ExpectPoints(*b, {{0, -5}, {5, -5}, {9, -5}});
    EXPECT_EQ(host.dataChanges, std::vector<int>{2});
    EXPECT_TRUE(GetCurrentSelection().IsEmpty());
    // The deleted items' prompt and bar go with them.
    EXPECT_EQ(host.barsHidden, barsHidden + 1);
    EXPECT_EQ(Status(), "Select item to modify, etc.");

    // Nothing selected: the key changes nothing and marks nothing.
    Key(ViewKeyDelete);
    // Still the single change recorded by the first key press.
    EXPECT_EQ(host.dataChanges.size(), 1u);
}

TEST_F(SelectionEditTest, DeleteAllAimedAtThePickListStillEmptiesTheCurrentList) {
    Cpp_ProfileLine* a = Profile(1, {{0, 0}, {5, 0}});
    Water(1, {{0, 2}, {5, 2}});
    // The two lists hold items of different kinds, which shows which one is obeyed: the
    // piezometric line from the pick list goes and the profile line from the current list stays.
    // Both lists end up empty even so.
    Select(SEL_PROFILE_POINT, a, 1);
    GetPickList().Add(ds, 1, SEL_PIEZOMETRIC_POINT, ds->PiezometricLines(1)->LineAt(0),
                      ds->PiezometricLines(1)->LineAt(0)->FirstPoint());
    EXPECT_TRUE(DeleteAllForSelection(Tools(), false));
    EXPECT_TRUE(ds->PiezometricLines(1)->IsEmpty());
    EXPECT_EQ(ds->ProfileLines().Count(), 1);
    EXPECT_TRUE(GetCurrentSelection().IsEmpty());
    EXPECT_TRUE(GetPickList().IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Joining

TEST_F(SelectionEditTest, EndToEndJoinKeepsTheFirstLinesNumberMaterialAndDescription) {
    Cpp_ProfileLine* three = Profile(3, {{0, 0}, {5, 0}}, 2, "Clay");
    Cpp_ProfileLine* seven = Profile(7, {{7, 0}, {9, 1}}, 4, "Sand");
    Select(SEL_PROFILE_POINT, three, 2);
    Select(SEL_PROFILE_POINT, seven, 1);
    ASSERT_TRUE(GetCurrentSelection().SelectedLinesAreJoinable());
    EXPECT_TRUE(JoinSelectedLines(Tools()));
    ASSERT_EQ(ds->ProfileLines().Count(), 1);
    const Cpp_ProfileLine* joined = ds->ProfileLines().ProfileLineAt(0);
    EXPECT_EQ(joined->GetNumber(), 3);
    EXPECT_EQ(joined->GetMaterialNumber(), 2);
    EXPECT_EQ(joined->Description(), "Clay");
    ExpectPoints(*joined, {{0, 0}, {5, 0}, {7, 0}, {9, 1}});
    EXPECT_EQ(NthPoint(*joined, 4)->Number(), 4);
    EXPECT_TRUE(GetCurrentSelection().IsEmpty());
    EXPECT_EQ(host.dataChanges, std::vector<int>{2});
}

TEST_F(SelectionEditTest, EndToEndJoinOrdersByTheSelectedEnds) {
    // The two selected ends must become neighbours in the result, and A keeps its direction in
    // each case here. With both first points chosen, (-3, 5) has to meet (0, 0), so B is reversed
    // to (-1, 5), (-3, 5) and placed before A.
    const struct {
        const char* name;
        // These values also serve as the point numbers passed to Select, which works because both
        // lines have exactly two points.
        int endA, endB;  // 1 the first point, 2 the last
        std::vector<s_tagTypePointXY> expected;
    } cases[] = {
        {"first and first: B reversed, then A", 1, 1, {{-1, 5}, {-3, 5}, {0, 0}, {5, 0}}},
        {"first and last: B, then A", 1, 2, {{-3, 5}, {-1, 5}, {0, 0}, {5, 0}}},
        {"last and last: A, then B reversed", 2, 2, {{0, 0}, {5, 0}, {-1, 5}, {-3, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ds->ProfileLines().Clear();
        GetCurrentSelection().Clear();
        Cpp_ProfileLine* a = Profile(1, {{0, 0}, {5, 0}});
        Cpp_ProfileLine* b = Profile(2, {{-3, 5}, {-1, 5}});
        Select(SEL_PROFILE_POINT, a, c.endA);
        Select(SEL_PROFILE_POINT, b, c.endB);
        ASSERT_TRUE(GetCurrentSelection().JoinLinesCommand());
        ASSERT_EQ(ds->ProfileLines().Count(), 1);
        ExpectPoints(*ds->ProfileLines().LineAt(0), c.expected);
    }
}

TEST_F(SelectionEditTest, CoincidingReinforcementEndsJoinOnceWithTheMeanForces) {
    Cpp_ReinforcementLine* a = Reinforcement(4, {{0, 0, 10, 2}, {5, 0, 20, 4}});
    Cpp_ReinforcementLine* b = Reinforcement(6, {{5, 0, 40, 8}, {9, 0, 30, 6}});
    // The selected ends share the place (5, 0), so the joined line has one point there instead of
    // two. Its forces are the means of the pair: (20 + 40) / 2 = 30 and (4 + 8) / 2 = 6.
    Select(SEL_REINFORCEMENT_POINT, a, 2);
    Select(SEL_REINFORCEMENT_POINT, b, 1);
    EXPECT_TRUE(GetCurrentSelection().JoinLinesCommand());
    ASSERT_EQ(ds->ReinforcementLines()->Count(), 1);
    const Cpp_ReinforcementLine* joined = ds->ReinforcementLines()->ReinforcementLineAt(0);
    EXPECT_EQ(joined->GetNumber(), 4);
    ExpectPoints(*joined, {{0, 0}, {5, 0}, {9, 0}});
    const Cpp_ReinforcementPoint* common = joined->FirstReinforcementPoint()->NextPoint();
    EXPECT_DOUBLE_EQ(common->longitudinalForce, 30);
    EXPECT_DOUBLE_EQ(common->transverseForce, 6);
}

TEST_F(SelectionEditTest, ThreeTouchingPiezometricLinesChainUnderTheFirstSelectedNumber) {
    // Here the lines are linked by coinciding end coordinates. The point selected on b, (0, 0), is
    // its free end, not the one touching a. The order becomes b, a, then c reversed so that its
    // (20, 0) meets the end of a. The number is still 5, because a was selected first.
    Cpp_PiezometricLine* a = Water(5, {{10, 0}, {20, 0}});
    Cpp_PiezometricLine* b = Water(2, {{0, 0}, {10, 0}});
    Cpp_PiezometricLine* c = Water(8, {{30, 1}, {20, 0}});
    Water(9, {{50, 0}, {60, 0}});
    Select(SEL_PIEZOMETRIC_SEGMENT, a, 1, 1);
    Select(SEL_PIEZOMETRIC_POINT, b, 1, 1);
    Select(SEL_PIEZOMETRIC_SEGMENT, c, 1, 1);
    EXPECT_TRUE(GetCurrentSelection().JoinLinesCommand());
    Cpp_PiezometricLineList& list = *ds->PiezometricLines(1);
    ASSERT_EQ(list.Count(), 2);
    const Cpp_PiezometricLine* joined = list.FindLine(5);
    ASSERT_NE(joined, nullptr);
    ExpectPoints(*joined, {{0, 0}, {10, 0}, {20, 0}, {30, 1}});
    EXPECT_EQ(list.FindLine(2), nullptr);
    EXPECT_EQ(list.FindLine(8), nullptr);
    EXPECT_NE(list.FindLine(9), nullptr);
    EXPECT_TRUE(GetCurrentSelection().IsEmpty());
}

// Chained reinforcement lines join as the end-to-end join does: the common points take the mean
// forces and the first selected line's number.
TEST_F(SelectionEditTest, ChainedReinforcementLinesJoinWithMeanForces) {
    // b runs from x = 9 back to x = 5 and is turned round to fit between a and c. The point at 5
    // gets (20 + 40) / 2 = 30 and the point at 9 gets (0 + 6) / 2 = 3, while the free ends keep 10
    // and 1.
    Cpp_ReinforcementLine* a = Reinforcement(1, {{0, 0, 10, 0}, {5, 0, 20, 0}});
    Cpp_ReinforcementLine* b = Reinforcement(2, {{9, 0, 0, 0}, {5, 0, 40, 0}});
    Cpp_ReinforcementLine* c = Reinforcement(3, {{9, 0, 6, 0}, {12, 0, 1, 0}});
    Select(SEL_REINFORCEMENT_INTERVAL, a, 1);
    Select(SEL_REINFORCEMENT_INTERVAL, b, 1);
    Select(SEL_REINFORCEMENT_INTERVAL, c, 1);
    EXPECT_TRUE(GetCurrentSelection().JoinLinesCommand());
    ASSERT_EQ(ds->ReinforcementLines()->Count(), 1);
    const Cpp_ReinforcementLine* joined = ds->ReinforcementLines()->ReinforcementLineAt(0);
    EXPECT_EQ(joined->GetNumber(), 1);
    ExpectPoints(*joined, {{0, 0}, {5, 0}, {9, 0}, {12, 0}});
    std::vector<double> forces;
    for (auto* p = joined->FirstReinforcementPoint(); p; p = p->NextPoint())
        forces.push_back(p->longitudinalForce);
    EXPECT_EQ(forces, (std::vector<double>{10, 30, 3, 1}));
}

// Nothing joins: ends that differ (by any amount), and the two ends of one line, which is not
// even offered.
TEST_F(SelectionEditTest, JoinsThatFindNothingChangeNothing) {
    Cpp_ProfileLine* a = Profile(1, {{0, 0}, {5, 0}});
    // This end misses the other line's (5, 0) by 1e-9 in y. Items selected as segments join only
    // where ends coincide exactly, with no tolerance, and a join that finds nothing leaves the
    // selection as it was.
    Cpp_ProfileLine* b = Profile(2, {{5, 1e-9}, {9, 0}});
    Select(SEL_PROFILE_SEGMENT, a, 1);
    Select(SEL_PROFILE_SEGMENT, b, 1);
    EXPECT_FALSE(GetCurrentSelection().JoinLinesCommand());
    EXPECT_EQ(ds->ProfileLines().Count(), 2);
    EXPECT_EQ(GetCurrentSelection().Count(), 2);

    GetCurrentSelection().Clear();
    Select(SEL_PROFILE_POINT, a, 1);
    Select(SEL_PROFILE_POINT, a, 2);
    EXPECT_FALSE(GetCurrentSelection().SelectedLinesAreJoinable());
    EXPECT_FALSE(JoinSelectedLines(Tools()));
    ExpectPoints(*a, {{0, 0}, {5, 0}});
    EXPECT_EQ(ds->ProfileLines().Count(), 2);
    EXPECT_TRUE(host.dataChanges.empty());
}

// ---------------------------------------------------------------------------------------------
// Spacing

TEST_F(SelectionEditTest, SpacingHorizontallySortsTheListAndKeepsEachY) {
    // The points are selected out of order on purpose. The outermost, x = 0 and x = 10, stay, and
    // the five points leave four gaps of 10 / 4 = 2.5. The argument 2 asks for horizontal spacing,
    // which changes x only.
    Cpp_ProfileLine* line = Profile(1, {{0, 1}, {1, 2}, {1.5, 3}, {7, 4}, {10, 5}});
    for (int n : {4, 1, 5, 2, 3}) Select(SEL_PROFILE_POINT, line, n);
    EXPECT_TRUE(SpacePointsEvenly(Tools(), 2));
    ExpectPoints(*line, {{0, 1}, {2.5, 2}, {5, 3}, {7.5, 4}, {10, 5}});
    // The n-th record must now be the n-th point by x, which shows that the selection list itself
    // was sorted and not just the points moved.
    for (int n = 1; n <= 5; ++n) {
        s_tagTypePointXY p;
        ASSERT_TRUE(GetCurrentSelection().GetNth(n)->GetPointXY(p));
        EXPECT_DOUBLE_EQ(p.x, 2.5 * (n - 1));
    }
}

TEST_F(SelectionEditTest, SpacingAlongTheLineBetweenTheFarthestPoints) {
    // The selected points farthest apart, (0, 0) and (10, 10), stay in place and the other three
    // are spread on the straight line between them, in steps of (2.5, 2.5).
    Cpp_ProfileLine* a = Profile(1, {{0, 0}, {10, 10}});
    Cpp_ProfileLine* b = Profile(2, {{6, 4}, {2, 3}, {7, 8}});
    Select(SEL_PROFILE_POINT, a, 1);
    Select(SEL_PROFILE_POINT, b, 1);
    Select(SEL_PROFILE_POINT, a, 2);
    Select(SEL_PROFILE_POINT, b, 2);
    Select(SEL_PROFILE_POINT, b, 3);
    EXPECT_TRUE(GetCurrentSelection().SpacePointsEvenly(1));
    ExpectPoints(*a, {{0, 0}, {10, 10}});
    // By distance from (0, 0): (2, 3), (6, 4), (7, 8).
    ExpectPoints(*b, {{5, 5}, {2.5, 2.5}, {7.5, 7.5}});
}

TEST_F(SelectionEditTest, SpacingSortsLoadPointsWithoutMovingThemAndNeedsThreeItems) {
    Cpp_DistributedLoadData& loads = *ds->DistributedLoads(1);
    loads.SetPoints({{9, 0, 1, 0}, {0, 0, 1, 0}, {1, 0, 1, 0}});
    for (auto* p = loads.GetFirstListItem(); p; p = p->NextPoint()) {
        Cpp_Selection s;
        s.SetLoadPointItem(ds, 1, SEL_LOAD_POINT, p);
        GetCurrentSelection().AddCopy(s);
    }
    EXPECT_TRUE(GetCurrentSelection().SpacePointsEvenly(2));
    std::vector<double> listed, stored;
    // GetNth returns null past the last item, which ends the loop.
    for (int n = 1; const Cpp_Selection* s = GetCurrentSelection().GetNth(n); ++n)
        listed.push_back(s->GetItemPosition().x);
    for (const auto& p : loads.GetPoints()) stored.push_back(p.x);
    EXPECT_EQ(listed, (std::vector<double>{0, 1, 9}));
    EXPECT_EQ(stored, (std::vector<double>{9, 0, 1}));

    // Two items: nothing is divided, nothing moves.
    Cpp_ProfileLine* line = Profile(1, {{0, 0}, {3, 0}});
    GetCurrentSelection().Clear();
    Select(SEL_PROFILE_POINT, line, 2);
    Select(SEL_PROFILE_POINT, line, 1);
    EXPECT_FALSE(SpacePointsEvenly(Tools(), 1));
    ExpectPoints(*line, {{0, 0}, {3, 0}});
    // The later point was selected first and is still the first record, so a refused command does
    // not sort the list either.
    EXPECT_EQ(GetCurrentSelection().GetNth(1)->GetItemReferences().ref2, NthPoint(*line, 2));
}

// ---------------------------------------------------------------------------------------------
// Typed values

struct s_DuplicateCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases and use only
    // letters, digits and underscores.
    const char* name;
    int kind;
    // The full text expected in the message box. It contains the number 7 because that is the
    // number of the second line and the one typed first.
    const char* message;
};

// Runs the same steps for each line family. The parameter's kind decides which lines are built,
// which bar is written and which bar is read back, so a new family needs a branch in all three
// helpers below.
class TypedLineNumberTest : public SelectionEditTest,
                            public ::testing::WithParamInterface<s_DuplicateCase> {
protected:
    // Two lines of the case's family, 1 and 7; the item of line 1 is selected with its bar
    // shown; the bar gets the number and (for points) the coordinates (50, 60).
    void SelectLineOne() {
        const int kind = GetParam().kind;
        if (kind == SEL_PROFILE_POINT || kind == SEL_PROFILE_SEGMENT) {
            line = Profile(1, {{0, 0}, {5, 0}});
            Profile(7, {{0, -5}, {5, -5}});
        } else if (kind == SEL_PIEZOMETRIC_POINT || kind == SEL_PIEZOMETRIC_SEGMENT) {
            line = Water(1, {{0, 0}, {5, 0}});
            Water(7, {{0, -5}, {5, -5}});
        } else {
            line = Reinforcement(1, {{0, 0, 1, 0}, {5, 0, 1, 0}});
            Reinforcement(7, {{0, -5, 1, 0}, {5, -5, 1, 0}});
        }
        // The comparison passes as the stage: true becomes 1 for piezometric items, whose lines
        // live in the stage 1 list, and false becomes 0 for the others.
        Select(kind, line, 1, kind == SEL_PIEZOMETRIC_POINT || kind == SEL_PIEZOMETRIC_SEGMENT);
        ASSERT_TRUE(GetCurrentSelection().GetNth(1)->UpdateToolBars(TheToolBars()));
    }
    // Writes the bar as a user would, without applying anything yet. Material, unit weight,
    // description and forces repeat the values the lines were created with, so the number and the
    // coordinates are the only things that can change an item.
    void Type(int number) {
        ToolDialogBars& bars = TheToolBars();
        switch (GetParam().kind) {
        case SEL_PROFILE_POINT:
        case SEL_PROFILE_SEGMENT:
            bars.profile.SetLineData(number, 1, "");
            bars.profile.SetPoint(50, 60);
            break;
        case SEL_PIEZOMETRIC_POINT:
        case SEL_PIEZOMETRIC_SEGMENT:
            bars.piezometric.SetLineData(number, 62.4, "");
            bars.piezometric.SetPoint(50, 60);
            break;
        default:
            bars.reinforcement.SetLineNumber(number);
            bars.reinforcement.SetPointData(50, 60, 1, 0);
            break;
        }
    }
    // The bars hand out their line data together, so the other values are read into locals and
    // dropped.
    int BarNumber() {
        ToolDialogBars& bars = TheToolBars();
        int number = 0, material = 0;
        double weight = 0;
        std::string description;
        switch (GetParam().kind) {
        case SEL_PROFILE_POINT:
        case SEL_PROFILE_SEGMENT: bars.profile.GetLineData(number, material, description); break;
        case SEL_PIEZOMETRIC_POINT:
        case SEL_PIEZOMETRIC_SEGMENT:
            bars.piezometric.GetLineData(number, weight, description);
            break;
        default: bars.reinforcement.GetLineNumber(number); break;
        }
        return number;
    }
    Cpp_Line* line = nullptr;
};

// Another line's number is refused with the family's message, the bar shows the line's own
// number again and the typed point is not applied; the line's own number is accepted and the
// point moves.
TEST_P(TypedLineNumberTest, AnotherLinesNumberIsRefusedTheOwnIsAccepted) {
    SelectLineOne();
    Type(7);
    bool redraw = false;
    // The refusal has to come before anything is stored: the first point stays at x = 0 and no
    // change is reported, although valid coordinates were typed along with the number.
    EnterKey(host, redraw);
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Error");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text, GetParam().message);
    EXPECT_EQ(fakes.messageBoxes.requests[0].icon, platform::BoxIcon::Stop);
    EXPECT_EQ(line->GetNumber(), 1);
    EXPECT_EQ(BarNumber(), 1);
    EXPECT_DOUBLE_EQ(line->FirstPoint()->X(), 0);
    EXPECT_TRUE(host.dataChanges.empty());

    Type(1);
    EnterKey(host, redraw);
    EXPECT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(line->GetNumber(), 1);
    const bool point = GetParam().kind == SEL_PROFILE_POINT ||
                       GetParam().kind == SEL_PIEZOMETRIC_POINT ||
                       GetParam().kind == SEL_REINFORCEMENT_POINT;
    // A segment item takes only the line's data from the bar. With its own number typed, those
    // data equal what the line already has, so the first point stays at 0 and no change is
    // recorded. A point item moves to x = 50 and records one.
    EXPECT_DOUBLE_EQ(line->FirstPoint()->X(), point ? 50 : 0);
    EXPECT_EQ(host.dataChanges.size(), point ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Families, TypedLineNumberTest,
    ::testing::Values(
        s_DuplicateCase{"ProfilePoint", SEL_PROFILE_POINT,
                        "Profile line number 7 is already assigned to another profile line."},
        s_DuplicateCase{"ProfileSegment", SEL_PROFILE_SEGMENT,
                        "Profile line number 7 is already assigned to another profile line."},
        s_DuplicateCase{
            "PiezometricPoint", SEL_PIEZOMETRIC_POINT,
            "Piezometric line number 7 is already assigned to another piezometric line."},
        s_DuplicateCase{
            "PiezometricSegment", SEL_PIEZOMETRIC_SEGMENT,
            "Piezometric line number 7 is already assigned to another piezometric line."},
        s_DuplicateCase{
            "ReinforcementPoint", SEL_REINFORCEMENT_POINT,
            "Reinforcement line number 7 is already assigned to another reinforcement line."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// An arrow key on an interpolation point whose step of a pixel reaches past its neighbours (a set
// dense at the view's scale, one unit a pixel): asked about the inverted triangles, No keeps the
// point, and the status line says why in place of the point's prompt; Yes moves it. A point at
// the new place keeps it too, unasked. A point kept is no change of the data.
TEST_F(SelectionEditTest, ANudgedInterpolationPointThatStaysSaysWhyOnTheStatusLine) {
    struct Case {
        const char* what;
        bool pointThere;  // another point one unit left of the selected one
        platform::BoxResult answer;
        // How many message boxes the key press must bring up, followed by the x the point must end
        // at.
        std::size_t asked;
        double x;
        std::string status;
    };
    const Case cases[] = {
        {"No to re-triangulating", false, platform::BoxResult::No, 1, 10.0,
         "Point not moved: its triangles would become inverted (No to re-triangulating)."},
        {"another point there", true, platform::BoxResult::Yes, 0, 10.0,
         "Point not moved: another interpolation point is at its new place."},
        {"Yes to re-triangulating", false, platform::BoxResult::Yes, 1, 9.0,
         "Interpolation Pt. 7 for Any Mat'l - Pressure: 3.00, X: 9.00, Y: 10.00 - Right-click for "
         "edit options"},
    };
    FillStringTable({{1309, "Right-click for edit options"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cpp_InterpolationData& data = *ds->InterpolationData(1);
        // The cases share one data set, so the points of the previous case are removed first,
        // along with the selection record that referred to them.
        data.DeleteDataSetsOfKind(1);
        GetCurrentSelection().Clear();
        fakes.messageBoxes.requests.clear();
        // The answer is prepared for every case. Where another point is in the way no question is
        // asked, so the Yes waiting there must have no effect.
        fakes.messageBoxes.answers = {c.answer};
        host.dataChanges.clear();
        fakes.statusLine.text.clear();
        // The selected point (10, 10) close to the edge from (9.5, 8) to (9.5, 12).
        std::vector<s_tagTypePointXY> points{{0, 0},  {20, 0},  {20, 20}, {0, 20},
                                             {0, 10}, {9.5, 8}, {10, 10}, {9.5, 12}};
        if (c.pointThere) points.push_back({9, 10});
        Cpp_InterpolationDataSet* set = nullptr;
        for (const s_tagTypePointXY& p : points)
            data.AddPointToDataSet(1, 0, p.x, p.y, 3.0, 0, 0, set);
        data.RebuildAllBackLinks();
        data.TriangulateAll(nullptr);
        // Material 0 is the set valid for any material, which is what the expected status text
        // calls it.
        set = data.FindDataSet(1, 0);
        ASSERT_NE(set, nullptr);
        // The vertex is found by its coordinates, so the test does not depend on the order of the
        // vertex list. The status text names it as point 7 because it was the seventh point added.
        Cpp_VERTEX* selected = nullptr;
        for (Cpp_VERTEX* v = set->GetVertexList().First(); v; v = v->Next())
            if (v->X() == 10 && v->Y() == 10) selected = v;
        ASSERT_NE(selected, nullptr);
        s_SelectionReferences r;
        r.ref1 = set;
        r.ref2 = selected;
        SelectValues(SEL_PRESSURE_POINT, r, 1);

        // The step takes the point from x = 10 to x = 9, across the edge at x = 9.5. Its triangles
        // would turn over, and that is what raises the question.
        Key(ViewKeyArrowLeft);
        EXPECT_EQ(fakes.messageBoxes.requests.size(), c.asked);
        EXPECT_EQ(selected->X(), c.x);
        EXPECT_EQ(selected->Y(), 10.0);
        EXPECT_EQ(Status(), c.status);
        // The data may be marked as changed only when the point really moved, so an x still at 10
        // must go with an empty list of changes.
        EXPECT_EQ(host.dataChanges.empty(), c.x == 10.0);
    }
}

}  // namespace
