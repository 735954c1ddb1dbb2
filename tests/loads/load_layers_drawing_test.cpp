// The loads of a data set painted through the whole-view routine: each kind at its layer
// (distributed loads, line loads, reinforcement, geogrids and nails, then the load labels), under
// its display flag, with the scales taken from the data when the view zooms to them.

#include "load_drawing_fixture.h"
#include "loads/loads_data.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/subsystem_registration.h"
#include "model/view_painting.h"
#include "registry/data_set_drawing.h"
#include "registry/display_selections.h"

#include <gtest/gtest.h>

namespace {

using platform::DcRecordKind;

// Builds a data set with one item of each load kind, at different depths so that they stay apart,
// and paints it into a recording device context. The tests then tell the kinds apart by pen colour
// and their layers by position in the record list.
class LoadLayersDrawingTest : public LoadDrawingFixture {
protected:
    void SetUp() override {
        // The base setup comes first: it resets the load scales and makes the palette on which the
        // painting and the colour lookups depend.
        LoadDrawingFixture::SetUp();
        Cpp_Kliven4Data::DeleteAllDataSets();
        ds = Cpp_Kliven4Data::CurrentDataSet();
        Cpp_LoadsData& loads = ds->Loads();
        loads.DistributedLoads(1).AddPoint(0, 0, 62.4, 0);
        loads.DistributedLoads(1).AddPoint(10, 0, 62.4, 0);
        loads.LineLoads(1).AddByComponents(1, 5, 0, 0, -1000);
        Cpp_ReinforcementLine* r = loads.reinforcement.AddEmptyLine();
        // The transverse force is 0 at both points, so only the longitudinal force of 100 gives a
        // band to fill.
        r->AddPoint(0, -2, 100, 0);
        r->AddPoint(10, -2, 100, 0);
        Cpp_IndividualNail* n = loads.nails.GetIndividualNailList().AddEmptyNail();
        n->headX = 0, n->headY = -4, n->endX = 5, n->endY = -6;
        loads.geogrids.GetIndividualGeogridList().AddEmptyGeogrid()->SetGeometry(0, -5, 8);
        InitializeViewDrawing();
        ds->DisplayFlags().loadCoordinates[0] = true;
        // The owners get the flags as they stand at this call, so the coordinate flag has to be
        // set before it.
        Cpp_DisplaySelections::ApplyToOwners(*ds, ds->DisplayFlags());
    }
    void TearDown() override {
        Cpp_Kliven4Data::DeleteAllDataSets();
        Cpp_DataSetDrawing::ResetRegistry();
        LoadDrawingFixture::TearDown();
    }
    void Paint() {
        // Clearing the records first makes indices and counts refer to this painting alone. The
        // extents enclose every load, which run from x = 0 to 10 and from y = -6 to 0.
        dc.Clear();
        ZoomToExtents(-1, 11, -7, 2);
        PaintProblemView(dc, {0, 0, 1000, 800}, ds, Cpp_Graphics::kOutputScreen, 1);
        EXPECT_TRUE(Cpp_DataSetDrawing::Reported().empty());
    }
    // Index of the first record drawn with a pen of this colour, or -1 if there is none. Text is
    // skipped because a label is told by its text colour, and the pen in its record says nothing
    // about it.
    int First(platform::ColorRef colour) const {
        const auto& r = dc.Records();
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].attributes.pen.color == colour && r[i].kind != DcRecordKind::Text)
                return static_cast<int>(i);
        return -1;
    }
    int Last(platform::ColorRef colour) const {
        const auto& r = dc.Records();
        // The test comes before the decrement, so the unsigned index stops at 0 without wrapping:
        // three records are visited as 2, 1, 0.
        for (size_t i = r.size(); i-- > 0;)
            if (r[i].attributes.pen.color == colour && r[i].kind != DcRecordKind::Text)
                return static_cast<int>(i);
        return -1;
    }
    Cpp_Kliven4DataSet* ds = nullptr;
};

TEST_F(LoadLayersDrawingTest, EveryKindIsDrawnAtItsLayer) {
    Paint();
    const platform::ColorRef blue = Cpp_WindowsPalette::RGBColor(13);
    const platform::ColorRef orange = Cpp_WindowsPalette::RGBColor(27);
    const platform::ColorRef reinforcement = Cpp_WindowsPalette::RGBColor(14);
    const platform::ColorRef geogrid = Cpp_WindowsPalette::RGBColor(15);
    // These must be fatal: a missing colour gives -1, which would pass as "earlier" in the
    // comparisons below.
    ASSERT_GE(First(blue), 0);
    ASSERT_GE(First(orange), 0);
    ASSERT_GE(First(reinforcement), 0);
    ASSERT_GE(First(geogrid), 0);
    // Distributed loads and nails share the blue pen. The first blue record therefore belongs to a
    // distributed load and the last to the nail, and Last(blue) cannot mark the end of the
    // distributed loads.
    EXPECT_LT(First(blue), First(orange));           // distributed loads first
    EXPECT_LT(Last(orange), First(reinforcement));   // then line loads
    EXPECT_LT(Last(reinforcement), First(geogrid));  // then reinforcement
    EXPECT_LT(Last(geogrid), Last(blue));            // geogrids, then nails
    // The force band got its width from the largest force of the data.
    EXPECT_EQ(dc.Count(DcRecordKind::FillPolygon), 1u);
    // The coordinate labels of the load points come last.
    const auto& r = dc.Records();
    int lastText = -1;
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i].kind == DcRecordKind::Text && r[i].attributes.textColor == blue)
            lastText = static_cast<int>(i);
    // Last(blue) is at least 0 here, so this also stops the test before a lastText of -1 could be
    // used as an index.
    ASSERT_GT(lastText, Last(blue));
    EXPECT_EQ(r[lastText].text, "Y:0.00");
}

TEST_F(LoadLayersDrawingTest, DisplayFlagsHideTheirKinds) {
    ASSERT_TRUE(ds->SetDisplayOption(29, false));  // line loads, stage 1
    ASSERT_TRUE(ds->SetDisplayOption(33, false));  // longitudinal forces
    // Geogrids are switched off through their own setter, while the other two kinds go through
    // numbered display options.
    ds->Loads().geogrids.SetDisplayGeogrids(false);
    Paint();
    // -1 from First means that no record other than text used the colour.
    EXPECT_EQ(First(Cpp_WindowsPalette::RGBColor(27)), -1);
    EXPECT_EQ(First(Cpp_WindowsPalette::RGBColor(15)), -1);
    EXPECT_EQ(dc.Count(DcRecordKind::FillPolygon), 0u);
    EXPECT_FALSE(ds->Loads().LineLoads(1).display);
}

TEST_F(LoadLayersDrawingTest, PaletteWithoutADataSetChangesTheDefaultsOfNewLists) {
    ASSERT_TRUE(Cpp_DisplaySelections::SetDefaultDisplayOption(30, false));  // line loads 2
    ASSERT_TRUE(Cpp_DisplaySelections::SetDefaultDisplayOption(34, false));  // transverse
    EXPECT_FALSE(Cpp_LineLoadList::GetDefaultDisplayFlag(2));
    // A new list takes the default of its stage when it is constructed, so the change shows
    // without any data set being involved.
    EXPECT_FALSE(Cpp_LineLoadList(2).display);
    EXPECT_FALSE(Cpp_ReinforcementLineList().displayTransverseForce);
    // The defaults are static and outlive the test, so they are switched back on for lists made
    // later.
    Cpp_DisplaySelections::SetDefaultDisplayOption(30, true);
    Cpp_DisplaySelections::SetDefaultDisplayOption(34, true);
    EXPECT_TRUE(Cpp_ReinforcementLineList().displayTransverseForce);
}

TEST_F(LoadLayersDrawingTest, PrintingKeepsTheScreenScales) {
    Paint();
    const double screen = Cpp_DistributedLoadData::ScaleValue(62.4);
    {
        // A page's own mapping, fitted at its drawing; the view's scales kept meanwhile.
        Cpp_Graphics::ViewMapping page = Cpp_Graphics::ViewMappingInUse();
        page.stale = true;
        Cpp_Graphics::SaveArrowScales();
        // This scale draws 31.2 with length 1, so 62.4 gets 62.4 / 31.2 = 2. The view had fitted
        // its largest load, 62.4, to length 1, hence twice the screen value below.
        loads::DistributedLoadScale().records[0] = {1, 31.2};
        dc.Clear();
        PaintProblemView(dc, page, {0, 0, 1000, 800}, ds, Cpp_Graphics::kOutputScreen, 1);
        EXPECT_DOUBLE_EQ(Cpp_DistributedLoadData::ScaleValue(62.4), 2 * screen);
        // The restore must undo the direct change to the scale record, so that the view again
        // measures 62.4 as it did before the page was painted.
        Cpp_Graphics::RestoreArrowScales();
    }
    EXPECT_DOUBLE_EQ(Cpp_DistributedLoadData::ScaleValue(62.4), screen);
}

TEST_F(LoadLayersDrawingTest, ScalingOfASelectedItemGoesToItsKindAndRefits) {
    Paint();
    // Only one answer is queued, so the first edit is accepted and the next two count as
    // cancelled; their requests are recorded all the same, which lets the titles be checked.
    fakes.loadScaling.answers.push_back(platform::LoadScaling{1, 31.2});
    EXPECT_TRUE(Cpp_Graphics::EditScaling(Cpp_Graphics::e_LoadScaling::DistributedLoads));
    EXPECT_TRUE(Cpp_Graphics::ScaleIsStale());
    EXPECT_EQ(fakes.loadScaling.requests.at(0).title, "Distributed Load Scale");
    EXPECT_FALSE(Cpp_Graphics::EditScaling(Cpp_Graphics::e_LoadScaling::LineLoads));  // cancelled
    EXPECT_EQ(fakes.loadScaling.requests.at(1).title, "Line Load Scale");
    EXPECT_FALSE(Cpp_Graphics::EditScaling(Cpp_Graphics::e_LoadScaling::ReinforcementForces));
    EXPECT_EQ(fakes.loadScaling.requests.at(2).title, "Reinforcement Force Scale");
    // The view is painted directly and not through Paint(), whose zoom to the extents would take
    // the scales from the data again and lose the edited one. The refit must keep 31.2 at length
    // 1.
    PaintProblemView(dc, {0, 0, 1000, 800}, ds, Cpp_Graphics::kOutputScreen, 1);
    EXPECT_DOUBLE_EQ(Cpp_DistributedLoadData::ScaleValue(31.2), 1.0);
}

}  // namespace

#include "model/read_input_file.h"
#include "registry/block_readers.h"
#include "support/test_support.h"

#include <filesystem>

namespace {

// No loads are built here because they come from a file. Reading it needs the block readers, so
// this teardown clears them in addition to the data sets and the drawing registry.
class LoadedExampleDrawingTest : public LoadDrawingFixture {
protected:
    void TearDown() override {
        Cpp_Kliven4Data::DeleteAllDataSets();
        Cpp_DataSetDrawing::ResetRegistry();
        ClearBlockReaders();
        LoadDrawingFixture::TearDown();
    }
};

TEST_F(LoadedExampleDrawingTest, TheLoadedExampleShowsEveryKindOfLoad) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "loaded_embankment.preinput-kliven";
    // The test reads a copy in a temporary directory, so nothing done during the read can touch
    // the shared example.
    std::filesystem::copy_file(testsupport::ExamplesDir() / "loaded_embankment.preinput-kliven",
                               file);
    // The working directory belongs to the whole process; it is kept and put back so that a change
    // made during the read does not last.
    const auto previous = std::filesystem::current_path();
    InitializeBlockReaders();
    ASSERT_TRUE(ReadInputDataFile(nullptr, file));
    std::filesystem::current_path(previous);
    Cpp_Kliven4DataSet* ds = Cpp_Kliven4Data::CurrentDataSet();
    const Cpp_LoadsData& loads = ds->Loads();
    // The counts are fatal checks, so a kind missing from the file is reported as missing data and
    // not as a drawing failure further down.
    ASSERT_EQ(loads.DistributedLoads(1).Count(), 5);
    ASSERT_EQ(loads.LineLoads(1).Count(), 1);
    ASSERT_EQ(loads.reinforcement.Count(), 1);
    ASSERT_EQ(loads.nails.GetIndividualNailList().Count(), 1);
    ASSERT_EQ(loads.geogrids.GetIndividualGeogridList().Count(), 1);

    InitializeViewDrawing();
    ZoomToExtents(0, 100, 4, 45);
    PaintProblemView(dc, {0, 0, 1000, 700}, ds, Cpp_Graphics::kOutputScreen, 1);
    EXPECT_TRUE(Cpp_DataSetDrawing::Reported().empty());
    // Counts every record whose pen has the colour, text included, unlike First and Last above.
    // The limits below are therefore lower bounds and not exact numbers.
    auto drawnIn = [&](int palette) {
        const platform::ColorRef c = Cpp_WindowsPalette::RGBColor(palette);
        return std::count_if(
            dc.Records().begin(), dc.Records().end(),
            [c](const platform::DcRecord& r) { return r.attributes.pen.color == c; });
    };
    EXPECT_GT(drawnIn(13), 20);  // load diagrams with their arrows, the nail
    EXPECT_GT(drawnIn(27), 0);   // the line load
    EXPECT_GT(drawnIn(14), 4);   // the anchor with its force bands
    EXPECT_GT(drawnIn(15), 4);   // the geogrid's dashes
}

}  // namespace
