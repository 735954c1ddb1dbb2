// Distributed-load diagrams with the recording context: the outer line at the scaled stress on
// the upper side of the surface, the arrows filling the diagram with their heads on the surface,
// the resultant diagram, the arrow scale, picking, the tool tip and the information page.

#include "graphics/prompts.h"
#include "graphics/render_context.h"
#include "load_drawing_fixture.h"
#include "loads/distributed_load_data.h"
#include "loads/distributed_load_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::DcRecordKind;

// Common ground of the drawing tests: a stage 1 data set is drawn into the recording context dc,
// and a test then reads back either the recorded primitives or the diagram points stored in the
// load points. World coordinates map to pixels at 50 per unit, with Px giving the expected pixel.
// The load scale is fixed in SetUp, so diagram heights can be worked out by hand. Scale, selection
// filters and default display flags are static and outlive a test, which is why the tests that
// change filters or flags set them back at their end.
class DistributedLoadDrawingTest : public LoadDrawingFixture {
protected:
    void SetUp() override {
        LoadDrawingFixture::SetUp();
        data.InitForStage(1);
        // SI record: 9800 draws one world unit (50 px).
        Cpp_DistributedLoadData::SetLargestValue(9800.0);
        // The largest value is given before the scale is computed, because ScaleValue refuses to
        // work without either. From here on a load of 4900 draws 0.5 units, 9800 draws 1 and 19600
        // draws 2.
        Cpp_DistributedLoadData::ComputeLoadScale(2);
    }
    Cpp_DistributedLoadData data;
};

TEST_F(DistributedLoadDrawingTest, ScaleValueNeedsLargestValueThenScale) {
    // Drops the scale that SetUp computed, so that the two missing steps can be met one after the
    // other.
    loads::ResetLoadScales();
    // Option 1 does not use the largest value, yet it is tested first.
    EXPECT_THROW(Cpp_DistributedLoadData::ScaleValue(1.0), Cpp_Graphics::Exc_LargestValueNotSet);
    Cpp_DistributedLoadData::SetLargestValue(10.0);
    // With the largest value known, the next missing step is reported: the factor that
    // ComputeLoadScale supplies.
    EXPECT_THROW(Cpp_DistributedLoadData::ScaleValue(1.0), Cpp_Graphics::Exc_ScaleFactorNotSet);
    Cpp_DistributedLoadData::ComputeLoadScale(2);
    // Under option 1 the record itself holds the load that draws one unit, so the largest value of
    // 10 has no influence: 9800 / 9800 = 1.
    EXPECT_DOUBLE_EQ(Cpp_DistributedLoadData::ScaleValue(9800.0), 1.0);
    Cpp_DistributedLoadData::ComputeLoadScale(1);
    // Argument 1 selects the English record, where 62.4 draws one unit. Computing it replaces the
    // SI factor that ScaleValue used just before.
    EXPECT_DOUBLE_EQ(Cpp_DistributedLoadData::ScaleValue(62.4), 1.0);
    EXPECT_FALSE(Cpp_DistributedLoadData::ScaleNeedsLargestValue(1));
}

TEST_F(DistributedLoadDrawingTest, NormalDiagramLiesAboveTheSurfaceWithArrowsOntoIt) {
    data.AddPoint(2, 5, 9800, 0);
    data.AddPoint(6, 5, 19600, 0);
    ASSERT_TRUE(data.DrawDiagrams(Rc(), true, false));
    const Cpp_DistributedLoadPoint* p = data.GetFirstListItem();
    // The surface is at y = 5; 9800 adds 1 and 19600 adds 2, so the load line climbs from 6 to 7.
    EXPECT_DOUBLE_EQ(p->normalDiagram[0].y, 6.0);
    EXPECT_DOUBLE_EQ(p->normalDiagram[1].y, 7.0);
    // 200 px long, spacing 24 px: n = 9, ten arrows; each head is a filled polygon.
    const auto heads = dc.OfKind(DcRecordKind::Polygon);
    ASSERT_EQ(heads.size(), 10u);
    EXPECT_EQ(heads.front().points.front(), Px(2, 5));  // the tip touches the surface
    EXPECT_EQ(heads.back().points.front(), Px(6, 5));
    EXPECT_EQ(heads.front().attributes.brush.color, platform::MakeRgb(0, 0, 128));
    const auto outlines = ClosedPolylines();
    ASSERT_EQ(outlines.size(), 1u);
    // The outline runs along the surface to the second point, up 2 units to the load line, back
    // along it to 1 unit above the first point, and ends where it began, which makes it closed.
    EXPECT_EQ(outlines[0].points, (std::vector<platform::DevicePoint>{Px(2, 5), Px(6, 5), Px(6, 7),
                                                                      Px(2, 6), Px(2, 5)}));
    EXPECT_EQ(outlines[0].attributes.pen.color, platform::MakeRgb(0, 0, 128));
}

// A segment that is not vertical has its diagram above it whichever way it was entered. A vertical
// one has no upper side, so the order of its points decides: the diagram lies to the left hand
// when walking from the first point to the second.
TEST_F(DistributedLoadDrawingTest, PointsRightToLeftStillDrawAboveAndVerticalFollowsDirection) {
    data.AddPoint(6, 5, 9800, 0);
    data.AddPoint(2, 5, 9800, 0);
    data.AddPoint(2, 8, 9800, 0);  // rising vertical segment: left of it
    data.AddPoint(2, 6, 9800, 0);  // falling: right of it
    data.DrawDiagrams(Rc(), true, false);
    const Cpp_DistributedLoadPoint* p = data.GetFirstListItem();
    EXPECT_DOUBLE_EQ(p->normalDiagram[0].y, 6.0);
    EXPECT_DOUBLE_EQ(p->normalDiagram[1].y, 6.0);
    p = p->NextPoint();
    // From (2, 5) up to (2, 8) the left hand points to smaller x: 2 - 1 = 1.
    EXPECT_NEAR(p->normalDiagram[0].x, 1.0, 1e-12);
    p = p->NextPoint();
    // From (2, 8) down to (2, 6) the left hand points to larger x: 2 + 1 = 3.
    EXPECT_NEAR(p->normalDiagram[0].x, 3.0, 1e-12);
}

TEST_F(DistributedLoadDrawingTest, NormalAndShearTogetherDrawOneLeaningDiagramInNormalColour) {
    data.AddPoint(2, 5, 9800, 4900);
    data.AddPoint(6, 5, 9800, 4900);
    data.DrawDiagrams(Rc(), true, true);
    const Cpp_DistributedLoadPoint* p = data.GetFirstListItem();
    // The normal stress lifts the arrow tail by 9800 / 9800 = 1 and the shear moves it back by
    // 4900 / 9800 = 0.5, so the tail for the tip at (2, 5) is at (1.5, 6).
    EXPECT_DOUBLE_EQ(p->normalDiagram[0].x, 1.5);  // back along the segment by the shear
    EXPECT_DOUBLE_EQ(p->normalDiagram[0].y, 6.0);
    EXPECT_DOUBLE_EQ(p->shearDiagram[0].x, 2.0);  // the shear line is not drawn
    EXPECT_EQ(ClosedPolylines().size(), 1u);
    // Checks arrows and outline alike, so that no primitive slips through in the shear colour.
    for (const auto& r : dc.Records())
        EXPECT_EQ(r.attributes.pen.color, platform::MakeRgb(0, 0, 128))
            << platform::KindName(r.kind);
}

TEST_F(DistributedLoadDrawingTest, ShearAloneUsesShearColourAndZeroSegmentsDrawNothing) {
    data.AddPoint(0, 5, 0, 0);
    data.AddPoint(2, 5, 0, 0);
    data.AddPoint(4, 5, 0, 9800);
    data.DrawDiagrams(Rc(), false, true);
    const auto outlines = ClosedPolylines();
    ASSERT_EQ(outlines.size(), 1u);  // the first segment had both ends 0
    // The remaining outline belongs to the second segment. A load of 0 at one end is enough to
    // draw it; the diagram then starts from the surface at (2, 5) and grows to the other end.
    EXPECT_EQ(outlines[0].points[0], Px(2, 5));
    EXPECT_EQ(outlines[0].attributes.pen.color, platform::MakeRgb(255, 99, 1));
}

TEST_F(DistributedLoadDrawingTest, DiagramsOutOfSightDrawNothingButStayPickable) {
    data.AddPoint(100, 5, 9800, 0);
    data.AddPoint(104, 5, 9800, 0);
    data.DrawDiagrams(Rc(), true, false);
    EXPECT_TRUE(dc.Records().empty());
    // The pick holds x, y and radius. At 9800 the load line lies at y = 6, so this pick is right
    // on it. The diagram points are therefore computed even when drawing is skipped for lying
    // outside the view.
    s_PickType pick{102, 6, 0.5};
    EXPECT_NE(data.HitTestDiagramLine(pick, true), nullptr);
}

// Pixel length divided by the 24 pixel spacing and rounded up gives the number of gaps, with one
// arrow more than gaps. 1.1 inches are 105.6 px, 4.4 spacings, so 5 gaps and 6 arrows. 0.1 inches
// are 9.6 px and would give a single gap; the result is still three arrows, the least a segment
// gets.
TEST_F(DistributedLoadDrawingTest, ArrowCountFollowsTheScreenLengthOfTheSegment) {
    struct Case {
        double inches;
        size_t arrows;
    } cases[] = {{0.1, 3u}, {1.1, 6u}};
    for (const Case& c : cases) {
        dc.Clear();
        // Inches to pixels at 96 per inch, then to world units at 50 pixels per unit.
        const double length = c.inches * 96 / 50.0;
        DrawDistributedLoadSegment(Rc(), 1, 1, 9800, 0, 1 + length, 1, 9800, 0, true, false, true,
                                   false, nullptr, nullptr);
        EXPECT_EQ(dc.Count(DcRecordKind::Polygon), c.arrows) << c.inches;
    }
}

// Regression: the arrow count of a segment far longer than the view was converted to int
// unchecked (it came out negative and the diagram had three arrows). The visible part keeps the
// hatch spacing of a short segment, and what lies beyond the view is not drawn.
TEST_F(DistributedLoadDrawingTest, ASegmentFarLongerThanTheViewKeepsItsArrowSpacing) {
    // The segment is 1e9 units or 5e10 pixels long, more than a 32-bit int can hold, so the length
    // has to be cut to the view before it is turned into a count.
    DrawDistributedLoadSegment(Rc(), 1, 1, 9800, 0, 1e9, 1, 9800, 0, true, false, true, false,
                               nullptr, nullptr);
    const auto arrows = dc.OfKind(DcRecordKind::Polygon);
    ASSERT_GT(arrows.size(), 5u);
    // Without the cut there would be some two thousand million arrows at 24 pixel spacing; the
    // bound shows that just the visible stretch is filled.
    EXPECT_LT(arrows.size(), 1000u);
    const int spacing = arrows[1].points[0].x - arrows[0].points[0].x;
    EXPECT_NEAR(spacing, 24, 1);  // a quarter inch at 96 pixels per inch
    // Arrow positions are rounded to whole pixels, so neighbouring gaps may differ by one.
    for (size_t i = 1; i < arrows.size(); ++i)
        EXPECT_NEAR(arrows[i].points[0].x - arrows[i - 1].points[0].x, spacing, 1) << i;
}

TEST_F(DistributedLoadDrawingTest, RubberBandSegmentDrawsPlainOrLeftOfAVerticalSegment) {
    // Both rubber band calls below draw while these attributes are held, and they are released
    // afterwards so that later drawing does not inherit them.
    ASSERT_TRUE(Cpp_DistributedLoadPoint::SetDrawingAttributes(
        Rc(), s_LineWidthType(static_cast<short>(1)), s_ColorType(13, 7), 0.15, 0.25, true, false));
    DrawDistributedLoadSegment(Rc(), 1, 1, 0, 0, 3, 1, 0, 0, true, false, true, true, nullptr,
                               nullptr);
    // Both loads are 0, which draws nothing for an ordinary segment. The rubber band still gives
    // one plain line, so the user sees the segment being placed.
    ASSERT_EQ(dc.Records().size(), 1u);
    EXPECT_EQ(dc.Records()[0].points, (std::vector<platform::DevicePoint>{Px(1, 1), Px(3, 1)}));
    s_tagTypePointXY normalLine[2], shearLine[2] = {{-1, -1}, {-1, -1}};
    // Falling vertical segment: the rubber band still draws on the left.
    DrawDistributedLoadSegment(Rc(), 5, 3, 9800, 0, 5, 1, 9800, 0, true, false, false, true,
                               normalLine, shearLine);
    Cpp_DistributedLoadPoint::ReleaseDrawingAttributes();
    // An ordinary falling segment at x = 5 would have its load line at 6; here it is 5 - 1 = 4.
    EXPECT_NEAR(normalLine[0].x, 4.0, 1e-12);
    EXPECT_NEAR(normalLine[1].x, 4.0, 1e-12);
    // The shear diagram was not asked for, so the caller's array keeps the -1 it was filled with.
    // A caller must not read a line it did not request.
    EXPECT_EQ(shearLine[0].x, -1);
}

TEST_F(DistributedLoadDrawingTest, SegmentWithoutSuccessorThrows) {
    data.AddPoint(1, 1, 1, 1);
    // A segment is drawn from its first point, which needs a next point to run to. The last point
    // of a list has none, and a loop over the segments has to stop before it.
    EXPECT_THROW(data.GetFirstListItem()->DrawSegment(Rc(), true, false, true, true),
                 Cpp_DistributedLoadPoint::Exc_NotAValidSegment);
}

TEST_F(DistributedLoadDrawingTest, StageTwoAndSymbolsAndErasingDiagram) {
    Cpp_DistributedLoadData stage2;
    stage2.InitForStage(2);
    stage2.AddPoint(1, 1, 9800, 0);
    stage2.AddPoint(3, 1, 9800, 0);
    stage2.DrawPointSymbols(Rc());
    stage2.DrawDiagrams(Rc(), true, false);
    // Stage 2 has a colour of its own, shared by the point symbols, the outline and the arrows.
    for (const auto& r : dc.Records())
        EXPECT_EQ(r.attributes.pen.color, platform::MakeRgb(0, 255, 255))
            << platform::KindName(r.kind);
    dc.Clear();
    dc.SetBkColor(platform::MakeRgb(1, 2, 3));
    // The erasing form draws the same diagram with the pen in the context's background colour. 1,
    // 2, 3 matches no load colour, so the pen can have come from nowhere but SetBkColor.
    Cpp_DistributedLoadData::DrawSegmentDiagram(Rc(), {1, 1, 9800, 0}, {3, 1, 9800, 0}, 2, true,
                                                false, false);
    ASSERT_FALSE(dc.Records().empty());
    for (const auto& r : dc.Records())
        EXPECT_EQ(r.attributes.pen.color, platform::MakeRgb(1, 2, 3));
}

TEST_F(DistributedLoadDrawingTest, HitTestsRankByDistanceAndRefuseThePickRadius) {
    data.AddPoint(0, 0, 9800, 0);
    data.AddPoint(0, 0, 9800, 0);  // coincident ends: skipped, number 1 used up
    data.AddPoint(4, 0, 9800, 0);
    data.AddPoint(4, 4, 9800, 0);
    // Drawing fills in the diagram points that the diagram line tests further down measure
    // against.
    data.DrawDiagrams(Rc(), true, false);
    s_PickType pick{2, 0.3, 0.5};
    Cpp_DistributedLoadPoint* hit = data.HitTestSegment(pick);
    ASSERT_NE(hit, nullptr);
    // The coincident pair is segment 1, the bottom line segment 2 and the vertical one segment 3.
    // The pick is 0.3 above the bottom line, hence the squared distance 0.09.
    EXPECT_EQ(pick.segmentNumber, 2);
    EXPECT_DOUBLE_EQ(pick.bestDistanceSquared, 0.09);
    // The distance equals the radius of 0.5 exactly: a hit has to be strictly nearer than the
    // radius.
    s_PickType atRadius{2, 0.5, 0.5};
    EXPECT_EQ(data.HitTestSegment(atRadius), nullptr);
    // The diagram line of segment 2 lies at y = 1.
    s_PickType onDiagram{2, 0.9, 0.5};
    // The pick is 0.1 below the load line but 0.9 from the surface, so it is the diagram that is
    // hit. The result is the same point object that HitTestSegment returned for the segment.
    EXPECT_EQ(data.HitTestDiagramLine(onDiagram, true), hit);
    s_PickType onShear{2, 0.9, 0.5};
    EXPECT_EQ(data.HitTestDiagramLine(onShear, false), nullptr);
    // A nearer hit found before is kept.
    s_PickType held{2, 0.3, 0.5};
    // The pick carries the best hit so far, 0.01 against the 0.09 found here. One pick can thus be
    // passed through several hit tests and end with the nearest result.
    held.found = 1;
    held.bestDistanceSquared = 0.01;
    EXPECT_EQ(data.HitTestSegment(held), nullptr);
}

TEST_F(DistributedLoadDrawingTest, SelectionFiltersPerStage) {
    Cpp_DistributedLoadData::SetSelectionFilters(2, true, false, true, false);
    EXPECT_TRUE(Cpp_DistributedLoadData::GetSelectionFilterA(2));
    EXPECT_FALSE(Cpp_DistributedLoadData::GetSelectionFilterD(2));
    EXPECT_TRUE(Cpp_DistributedLoadData::GetSelectionFilterB(2));
    EXPECT_FALSE(Cpp_DistributedLoadData::GetSelectionFilterC(2));
    // Stage 1 keeps its own filters and is not touched by the call for stage 2.
    EXPECT_TRUE(Cpp_DistributedLoadData::GetSelectionFilterD(1));
    // The filters are static, so they are opened again for the tests that follow.
    Cpp_DistributedLoadData::SetSelectionFilters(2, true, true, true, true);
}

TEST_F(DistributedLoadDrawingTest, LabelsAreTwoLinesAtEachPoint) {
    data.AddPoint(2, 5, 1, 0);
    data.DrawPointLabels(Rc());
    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"X:2.00", "Y:5.00"}));
}

TEST_F(DistributedLoadDrawingTest, ToolTipAndInformationPageTexts) {
    // Coordinates have six fixed decimals, while stresses show the decimals they need but at least
    // one: 100 becomes 100.0 and -3.25 stays.
    EXPECT_EQ(Cpp_DistributedLoadData::ShowValuesToolTip(1.5, 2, 100, -3.25),
              "X: 1.500000  Y: 2.000000\nNormal: 100.0\nShear: -3.25");
    std::string shown;
    // The text just built is also kept, and GetToolTipText hands it out afterwards.
    ASSERT_TRUE(GetToolTipText(shown));
    EXPECT_EQ(shown.substr(0, 5), "X: 1.");

    data.AddPoint(0, 0, 10, 1);
    data.AddPoint(4, 0, 20, 2);
    data.AddPoint(8, 0, 30, 3);
    Cpp_DistributedLoadPoint* second = data.GetFirstListItem()->NextPoint();
    // A segment is named by its first point: the page pairs the given point with its successor and
    // marks both in the list of points.
    ASSERT_TRUE(data.AddInformation(fakes.infoWindow, 37, second, true));
    EXPECT_EQ(
        fakes.infoWindow.Dump(),
        "Distributed load segment selected (Stage 1 data)\n"
        "First point - X: 4.000000 , Y: 0.000000, Normal stress: 20.0, Shear stress: 2.0\n"
        "Second point - X: 8.000000 , Y: 0.000000, Normal stress: 30.0, Shear stress: 3.0\n"
        "Distributed load points:\n"
        "  X: 0.000000 , Y: 0.000000, Normal stress: 10.0, Shear stress: 1.0 \n"
        "  X: 4.000000 , Y: 0.000000, Normal stress: 20.0, Shear stress: 2.0  - First point selected\n"
        "  X: 8.000000 , Y: 0.000000, Normal stress: 30.0, Shear stress: 3.0  - Second point selected\n");
    ASSERT_TRUE(data.AddInformation(fakes.infoWindow, 36, second, false));
    const auto top = fakes.infoWindow.Children(platform::kInfoRoot);
    // The point page has replaced the segment page: its heading is now the first top-level line.
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0].text, "Distributed load point selected");
    EXPECT_EQ(top[1].text, "X: 4.000000 , Y: 0.000000");
    EXPECT_EQ(top[2].text, "Normal stress: 20.0, Shear stress: 2.0");
    fakes.infoWindow.initialized = false;
    fakes.infoWindow.lines.clear();
    // A window that is not initialized is no error: the call succeeds and adds no lines.
    EXPECT_TRUE(data.AddInformation(fakes.infoWindow, 36, second, false));
    EXPECT_TRUE(fakes.infoWindow.lines.empty());
}

TEST_F(DistributedLoadDrawingTest, ScaleDialogAndProfileSettings) {
    fakes.loadScaling.answers.push_back(platform::LoadScaling{4, 2.0});
    ASSERT_TRUE(Cpp_DistributedLoadData::ScaleDialog());
    ASSERT_EQ(fakes.loadScaling.requests.size(), 1u);
    EXPECT_EQ(fakes.loadScaling.requests[0].type, 2);
    EXPECT_EQ(fakes.loadScaling.requests[0].title, "Distributed Load Scale");
    // The dialog is offered the English record, although SetUp computed the SI scale last.
    EXPECT_EQ(fakes.loadScaling.requests[0].current, (platform::LoadScaling{1, 62.4}));
    // Option 4 scales by the largest value, so the answer turns from false under option 1 to true.
    EXPECT_TRUE(Cpp_DistributedLoadData::ScaleNeedsLargestValue(1));
    // Cancelled: nothing changes.
    EXPECT_FALSE(Cpp_DistributedLoadData::ScaleDialog());

    data.showShearStress = false;
    // Written with a data set for stage 1 and none for stage 2: the first takes its flags from the
    // data set, the second from the stage's defaults.
    Cpp_DistributedLoadData::ReadWriteProfileSettings(&data, nullptr, false);
    auto value = [&](const std::string& key) {
        return fakes.profile.values.at({"DISTRIBUTED LOAD", key});
    };
    EXPECT_EQ(value("Display Shear Stress 1"), "0");
    EXPECT_EQ(value("Display Shear Stress 2"), "1");
    EXPECT_EQ(value("Distributed Load English Scale"), "4 2");
    EXPECT_EQ(value("Distributed Load SI Scale"), "1 9800");
    fakes.profile.values[{"DISTRIBUTED LOAD", "Display Points 2"}] = "0";
    // Reading works without data sets too; the stored flags then land in the stage's defaults.
    Cpp_DistributedLoadData::ReadWriteProfileSettings(nullptr, nullptr, true);
    bool points, normal, shear;
    Cpp_DistributedLoadData::GetDefaultDisplayFlags(2, points, normal, shear);
    EXPECT_FALSE(points);
    // The defaults are static, so both stages are set back to showing everything.
    Cpp_DistributedLoadData::SetDefaultDisplayFlags(1, true, true, true);
    Cpp_DistributedLoadData::SetDefaultDisplayFlags(2, true, true, true);
}

TEST_F(DistributedLoadDrawingTest, EnsureLoadScaleAsksForTheLargestValueOnlyWhenNeeded) {
    loads::ResetLoadScales();
    EXPECT_TRUE(data.EnsureLoadScale());  // option 1: nothing asked
    loads::DistributedLoadScale().records[0] = {4, 1.0};
    // Drops the scale computed by the call above, which would otherwise satisfy EnsureLoadScale.
    // The option is entered again after the reset.
    loads::ResetLoadScales();
    loads::DistributedLoadScale().records[0] = {4, 1.0};
    EXPECT_FALSE(data.EnsureLoadScale());  // no dialog registered: cancelled
    struct Largest final : Cpp_Graphics::LargestValueDialog {
        bool Run(const std::string&, double& v) override {
            EXPECT_DOUBLE_EQ(v, 1000.0);
            v = 500.0;
            return true;
        }
    } largest;
    // The slot holds a pointer to a local object, so it has to be emptied before the test returns.
    Cpp_Graphics::LargestValueDialogSlot().Set(&largest);
    EXPECT_TRUE(data.EnsureLoadScale());
    Cpp_Graphics::LargestValueDialogSlot().Reset();
    // 72 px per 500 units at 50 px per unit.
    EXPECT_NEAR(Cpp_DistributedLoadData::ScaleValue(500.0), 72.0 / 50.0, 1e-12);
}

}  // namespace

namespace {

// What a primitive draws: its kind, points, lines and text, with the pen and brush colours.
struct DrawnPrimitive {
    platform::DcRecordKind kind;
    std::vector<platform::DevicePoint> points;
    std::vector<std::vector<platform::DevicePoint>> lines;
    std::string text;
    // Of the drawing attributes just these two colours are compared; a difference in pen width or
    // font would go unnoticed.
    platform::ColorRef pen, brush;
    bool operator==(const DrawnPrimitive&) const = default;
};

// Copies the records, so the result can still be compared after dc.Clear().
std::vector<DrawnPrimitive> Drawn(const platform::RecordingDeviceContext& dc) {
    std::vector<DrawnPrimitive> out;
    for (const auto& r : dc.Records())
        out.push_back(
            {r.kind, r.points, r.lines, r.text, r.attributes.pen.color, r.attributes.brush.color});
    return out;
}

// A load diagram drawn for a picture with a mapping of its own (a printed page, a clipboard
// picture) is the one drawn with that mapping in use, while the view keeps its own mapping:
// its arrows, outline, point symbols and coordinate labels all follow the picture's mapping.
TEST_F(DistributedLoadDrawingTest, APictureOnItsOwnMappingDrawsTheDiagramOfThatMapping) {
    data.AddPoint(2, 5, 9800, 4900);
    data.AddPoint(6, 5, 19600, 0);
    data.AddPoint(8, 3, 9800, 9800);
    // A copy of the mapping in use, halved and shifted; changing it leaves the view's mapping
    // alone.
    Cpp_Graphics::ViewMapping own = Cpp_Graphics::ViewMappingInUse();
    own.xScale *= 0.5;
    own.yScale *= 0.5;
    own.xOffset += 40.0;
    own.yOffset -= 25.0;
    // ASSERT_TRUE leaves just this lambda when it fails, not the test, so the checks that follow
    // still run.
    const auto drawAll = [&](const RenderContext& rc) {
        ASSERT_TRUE(data.DrawPointSymbols(rc));
        ASSERT_TRUE(data.DrawDiagrams(rc, true, true));
        ASSERT_TRUE(data.DrawPointLabels(rc));
    };
    drawAll(RenderContext(dc, own, Cpp_Graphics::kOutputScreen));
    const auto expected = Drawn(dc);
    dc.Clear();
    drawAll(Rc());
    const auto onTheView = Drawn(dc);
    // Guards against comparing two empty or nearly empty drawings, and the next check against a
    // mapping that makes no difference.
    ASSERT_GT(expected.size(), 10u);
    ASSERT_NE(onTheView, expected);

    dc.Clear();
    const Cpp_Graphics::ViewMapping inUse = Cpp_Graphics::ViewMappingInUse();
    // Drawn once more after the view's own drawing: nothing of the view's mapping may have been
    // carried over into this picture.
    drawAll(RenderContext(dc, own, Cpp_Graphics::kOutputScreen));
    EXPECT_EQ(Drawn(dc), expected);
    EXPECT_EQ(Cpp_Graphics::ViewMappingInUse(), inUse);
}

}  // namespace
