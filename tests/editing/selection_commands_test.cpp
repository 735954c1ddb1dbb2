// Commands on the selection: "Clear Display for Selection" switches off exactly the selected
// items' kinds (each at its own stage) and the owners follow; the triangulation commands refuse
// a list without an interpolation item with the notice and still empty the list; the options
// dialog changes the nudge settings only on OK.

#include "editing/selection/selection_commands.h"

#include "core/dialog_slot.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/base/line_editing_dialogs.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/interpolation_value_edit.h"
#include "loads/distributed_load_data.h"
#include "model/data_set.h"
#include "model/subsystem_registration.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/piezometric_line.h"
#include "porepressure/vertex.h"
#include "profile/profile_line.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kNotice[] =
    "A valid interpolation data set (point or triangle) has not been selected.  Select an "
    "interpolation data set first.";

TEST(ClearDisplayForSelection, EveryItemSwitchesOffItsKindAtItsStage) {
    RegisterDrawingLayers();
    Cpp_Kliven4DataSet ds{1};
    ds.AnalysisComputationData()->SetStages(true, false);
    Cpp_ProfileLine* profile = ds.ProfileLines().CreateLine(1, 1, "");
    Cpp_PointXY* first = profile->AddPoint(0, 0);
    profile->AddPoint(10, 0);
    Cpp_PiezometricLine* water = ds.PiezometricLines(1)->CreateLine(1, 62.4, "");
    Cpp_PointXY* wp = water->AddPoint(0, 5);
    Cpp_DistributedLoadPoint* load = ds.DistributedLoads(2)->AddPoint(5, 0, 100, 0);

    Cpp_SelectionList list;
    Cpp_Selection s;
    s.SetLoadPointItem(&ds, 2, SEL_LOAD_POINT, load);
    list.AddCopy(s);
    s.SetSegmentItem(&ds, 0, SEL_PROFILE_SEGMENT, profile, first);
    list.AddCopy(s);
    list.Add(&ds, 1, SEL_PIEZOMETRIC_POINT, water, wp);
    list.Add(&ds, 0, SEL_CONSTRUCTION_POINT, nullptr, nullptr);  // a kind without a switch

    s_DisplayFlagsType expected = ds.DisplayFlags();
    expected.loadPoints[1] = false;
    expected.profileLines = false;
    expected.piezometricPoints[0] = false;
    EXPECT_TRUE(ClearDisplayFlags(list));
    EXPECT_TRUE(ds.DisplayFlags() == expected);
    EXPECT_FALSE(ds.ProfileLines().GetShowLines());
    EXPECT_TRUE(ds.ProfileLines().GetShowPoints());
    EXPECT_FALSE(ds.DistributedLoads(2)->ShowPoints());
    EXPECT_TRUE(ds.DistributedLoads(1)->ShowPoints());
    EXPECT_FALSE(ds.PiezometricLines(1)->GetShowPoints());
    EXPECT_TRUE(ds.PiezometricLines(2)->GetShowPoints());
    EXPECT_EQ(list.Count(), 4);  // the command empties the list, not this step
}

TEST(RetriangulateSelection, NeedsAnInterpolationItemAndEmptiesTheList) {
    testsupport::FakeServices fakes;
    Cpp_Kliven4DataSet ds{1};
    Cpp_ProfileLine* profile = ds.ProfileLines().CreateLine(1, 1, "");
    Cpp_PointXY* point = profile->AddPoint(0, 0);
    Cpp_InterpolationDataSet* set = ds.InterpolationData(1)->CreateDataSet(1, 0);
    Cpp_SelectionList list;

    EXPECT_FALSE(RetriangulateSelection(list));  // empty
    list.Add(&ds, 0, SEL_PROFILE_POINT, profile, point);
    EXPECT_FALSE(RetriangulateSelection(list));  // no interpolation item
    EXPECT_TRUE(list.IsEmpty());
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 2u);
    for (const auto& r : fakes.messageBoxes.requests) {
        EXPECT_EQ(r.caption, "Notice");
        EXPECT_EQ(r.text, kNotice);
        EXPECT_EQ(r.icon, platform::BoxIcon::Information);
    }

    // An interpolation item: its data set is triangulated again (no status text); one that is
    // not among the stage's data sets is refused with the notice.
    int n = 0;
    for (auto [x, y] : {std::pair{0.0, 10.0}, {10.0, 10.0}, {0.0, 20.0}})
        set->AppendPoint(++n, x, y, 1.0);
    set->RebuildVertices();
    ASSERT_EQ(set->GetTriangleList().CountTriangles(), 0);
    s_SelectionReferences refs;
    refs.ref1 = set;
    list.AddItem(&ds, 1, SEL_PRESSURE_TRIANGLE, refs);
    EXPECT_TRUE(RetriangulateSelection(list));
    EXPECT_EQ(set->GetTriangleList().CountTriangles(), 1);
    EXPECT_EQ(fakes.statusLine.text, "");
    EXPECT_TRUE(list.IsEmpty());
    Cpp_InterpolationDataSet stray(1, 0);
    s_SelectionReferences strayRefs;
    strayRefs.ref1 = &stray;
    list.AddItem(&ds, 1, SEL_PRESSURE_TRIANGLE, strayRefs);
    EXPECT_FALSE(RetriangulateSelection(list));
    EXPECT_EQ(fakes.messageBoxes.requests.size(), 3u);

    // Trimming: no notice; an empty list or a list without an interpolation item does nothing.
    // The triangle lies above every profile line, outside any material: it goes, and a second
    // trim finds nothing to delete.
    EXPECT_FALSE(DeleteTrianglesOutsideMaterial(list));
    list.Add(&ds, 0, SEL_PROFILE_POINT, profile, point);
    EXPECT_FALSE(DeleteTrianglesOutsideMaterial(list));
    EXPECT_TRUE(list.IsEmpty());
    list.AddItem(&ds, 1, SEL_PRESSURE_TRIANGLE, refs);
    EXPECT_TRUE(DeleteTrianglesOutsideMaterial(list));
    EXPECT_EQ(set->GetTriangleList().CountTriangles(), 0);
    EXPECT_TRUE(list.IsEmpty());
    list.AddItem(&ds, 1, SEL_PRESSURE_TRIANGLE, refs);
    EXPECT_FALSE(DeleteTrianglesOutsideMaterial(list));
    EXPECT_EQ(fakes.messageBoxes.requests.size(), 3u);
}

// "Edit Value" answered with the typed value (or cancelled); the other windows cancel.
struct TypedValue final : LineEditingDialogs {
    bool EditValue(const std::string& label, const s_EditValuePlacement&, double& value) override {
        labels.push_back(label);
        shown = value;
        if (!ok) return false;
        value = typed;
        return true;
    }
    bool EnterLength(double&) override { return false; }
    bool EnterSlope(int&, double&, int&) override { return false; }
    bool EnterMoveDistance(const std::string&, const std::string&, double&) override {
        return false;
    }
    bool ProfileSplit(s_ProfileSplitInformation&) override { return false; }
    bool PiezometricSplit(s_PiezometricSplitInformation&) override { return false; }
    std::vector<std::string> labels;
    double shown = 0, typed = 0;
    bool ok = true;
};

// "Edit Values" on a selected interpolation point at (0, 16) holding 8: the window's label names
// the value of the point's kind and shows it; OK stores the typed 30 (a pore pressure also as
// its total head, a total head also as its pressure), Cancel leaves the point.
TEST(EditSelectedValues, TheWindowNamesTheValueOfEachInterpolationKind) {
    testsupport::FakeServices fakes;
    const double gammaW = Cpp_InterpolationData::UnitWeightOfWater();
    struct Case {
        int kind, setKind;
        bool heads;
        const char* label;
        double shown, first, second;
    };
    const Case cases[] = {
        {SEL_CP_POINT, 5, false, "c/p ratio", 8, 30, 0},
        {SEL_PRESSURE_POINT, 1, false, "Pore water pressure (psf)", 8, 30, 16 + 30 / gammaW},
        {SEL_PRESSURE_POINT, 1, true, "Total hydraulic head (ft.)", 16 + 8 / gammaW, gammaW * 14,
         30},
        {SEL_RSUBU_POINT, 2, false, "Pore pressure coefficient (r-sub-u)", 8, 30, 0},
        {SEL_STRENGTH_POINT, 3, false, "Undrained strength (psf)", 8, 30, 0},
    };
    for (const Case& c : cases) {
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (ok ? ", OK" : ", Cancel"));
            Cpp_Kliven4DataSet ds{1};
            Cpp_InterpolationDataSet* set = ds.InterpolationData(1)->CreateDataSet(c.setKind, 0);
            set->AppendPoint(1, 0, 16, 8);
            set->AppendPoint(2, 10, 16, 8);
            set->AppendPoint(3, 0, 26, 8);
            set->RebuildVertices();
            if (c.heads) set->SetOptionFlag(true);
            Cpp_VERTEX* vertex = nullptr;
            for (Cpp_VERTEX* v = set->GetVertexList().First(); v; v = v->Next())
                if (v->X() == 0 && v->Y() == 16) vertex = v;
            ASSERT_NE(vertex, nullptr);
            const double firstBefore = vertex->FirstValue(), secondBefore = vertex->SecondValue();
            s_SelectionReferences refs;
            refs.ref1 = set;
            refs.ref2 = vertex;
            refs.x = 0;
            refs.y = 16;
            Cpp_SelectionList list;
            list.AddItem(&ds, 1, c.kind, refs);
            TypedValue dialogs;
            dialogs.ok = ok;
            dialogs.typed = 30;
            LineEditingDialogsSlot().Set(&dialogs);
            EXPECT_EQ(EditSelectedValues(list, TheToolBars(), {}), ok);
            LineEditingDialogsSlot().Reset();
            EXPECT_EQ(dialogs.labels, std::vector<std::string>{c.label});
            EXPECT_NEAR(dialogs.shown, c.shown, 1e-9);
            EXPECT_NEAR(vertex->FirstValue(), ok ? c.first : firstBefore, 1e-9);
            if (c.kind == SEL_PRESSURE_POINT)
                EXPECT_NEAR(vertex->SecondValue(), ok ? c.second : secondBefore, 1e-9);
            else
                EXPECT_EQ(vertex->SecondValue(), secondBefore);
        }
    }
}

// Items without an interpolation value open no window: a node, a triangle, a line point.
TEST(EditSelectedValues, AnItemWithoutAValueOpensNoWindow) {
    testsupport::FakeServices fakes;
    Cpp_Kliven4DataSet ds{1};
    Cpp_InterpolationDataSet* set = ds.InterpolationData(1)->CreateDataSet(1, 0);
    set->AppendPoint(1, 0, 16, 8);
    set->AppendPoint(2, 10, 16, 8);
    set->AppendPoint(3, 0, 26, 8);
    set->RebuildVertices();
    s_SelectionReferences refs;
    refs.ref1 = set;
    refs.ref2 = set->GetVertexList().First();
    Cpp_ProfileLine* profile = ds.ProfileLines().CreateLine(1, 1, "");
    Cpp_PointXY* point = profile->AddPoint(0, 0);
    TypedValue dialogs;
    LineEditingDialogsSlot().Set(&dialogs);
    for (const int kind : {SEL_PRESSURE_NODE, SEL_PRESSURE_TRIANGLE, SEL_PROFILE_POINT}) {
        SCOPED_TRACE(kind);
        Cpp_SelectionList list;
        if (kind == SEL_PROFILE_POINT)
            list.Add(&ds, 0, kind, profile, point);
        else
            list.AddItem(&ds, 1, kind, refs);
        EXPECT_FALSE(EditSelectedValues(list, TheToolBars(), {}));
    }
    LineEditingDialogsSlot().Reset();
    EXPECT_TRUE(dialogs.labels.empty());
}

class ScriptedOptions final : public SelectionOptionsDialog {
public:
    bool Run(s_NudgeOptions& options) override {
        seen = options;
        options = {2, 0.25};
        return ok;
    }
    s_NudgeOptions seen;
    bool ok = false;
};

TEST(SelectedItemOptions, OnlyOkStoresTheNudgeSettings) {
    ScriptedOptions dialog;
    SelectionOptionsDialogSlot().Set(&dialog);
    s_NudgeOptions options;
    EXPECT_FALSE(EditSelectedItemOptions(options));
    EXPECT_EQ(dialog.seen.mode, 1);
    EXPECT_EQ(dialog.seen.distance, 1.0);
    EXPECT_EQ(options.mode, 1);
    dialog.ok = true;
    EXPECT_TRUE(EditSelectedItemOptions(options));
    EXPECT_EQ(options.mode, 2);
    EXPECT_EQ(options.distance, 0.25);
}

}  // namespace
