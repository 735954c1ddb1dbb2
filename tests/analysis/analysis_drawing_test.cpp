// Drawing of the analysis items with the recording device context: the trial arc between its end
// points (the whole circle when they are not this circle's), dashed arcs, the floating search
// area, fixed grids, radius items and shift markers, under their display flags.

#include <cmath>
#include <numbers>
#include <sstream>

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_drawing.h"
#include "analysis/analysis_drawing_attributes.h"
#include "analysis/circle.h"
#include "core/text_exception.h"
#include "graphics/drawing_attributes.h"
#include "graphics/dxf_output.h"
#include "graphics/graphic_grid.h"
#include "graphics/graphics_fixture.h"
#include "graphics/line_styles.h"
#include "graphics/palette.h"
#include "graphics/render_context.h"
#include "model/analysis_layers.h"
#include "model/data_set.h"
#include "registry/data_set_drawing.h"

namespace {

using platform::DcRecordKind;
using A = Cpp_AnalysisComputationData;

// Draws into a recording device context and reads the records back. The data set is reset for
// every test, and the view maps 100 units to 500 pixels, so sizes in pixels can be worked out by
// hand.
class AnalysisDrawingTest : public GraphicsFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the palette, the line styles and the view are added
        // to what it prepares.
        GraphicsFixture::SetUp();
        Cpp_WindowsPalette::Create();
        Cpp_GraphicInit::InitializeLineStyles();
        FitSquare(0, 100, 0, 100);  // 5 pixels per unit
        ds.ResetForNewData();
        a().SetDataDefined(true);
    }
    // Fetched from the data set at each call, so no reference is kept across the reset in SetUp.
    A& a() { return *ds.AnalysisComputationData(); }
    void IndividualCircle(double x, double y, double r) {
        a().SetMode(A::kIndividual);
        a().SetCircleCenter(x, y);
        a().SetRadiusOption(0);
        a().SetRadius(r);
    }
    // Expected pixels go through the same mapping as the drawing, so the tests do not depend on
    // its rounding.
    static platform::DevicePoint Px(double x, double y) { return Cpp_Graphics::WorldToPixel(x, y); }

    Cpp_Kliven4DataSet ds{1};
};

TEST_F(AnalysisDrawingTest, ArcRunsBetweenEndPointsOnlyWhenTheyBelongToTheCircle) {
    IndividualCircle(50, 50, 20);
    // Both points are 20 from the centre (50,50), one straight left of it and one straight below,
    // so they belong to the circle and bound the arc.
    a().SetRadiusDefinitionFromTool({30, 50}, {50, 30});
    ASSERT_TRUE(DrawSlipSurface(Rc(), a()));
    auto arcs = dc.OfKind(DcRecordKind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].points[0], Px(30, 50));
    EXPECT_EQ(arcs[0].points[1], Px(50, 30));
    EXPECT_EQ(arcs[0].rect,
              (platform::DeviceRect{Px(30, 70).x, Px(30, 70).y, Px(70, 30).x, Px(70, 30).y}));

    // The circle moved; the stored points are those of the old one: the whole circle.
    dc.Clear();
    a().SetCircleCenter(55, 50);
    // From the new centre (55,50) the stored points are 25 and about 20.6 away, not 20, so they no
    // longer fit the circle.
    ASSERT_TRUE(DrawSlipSurface(Rc(), a()));
    arcs = dc.OfKind(DcRecordKind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    // Equal start and end points make the device draw the full circle.
    EXPECT_EQ(arcs[0].points[0], arcs[0].points[1]);

    // Radius 0: nothing at all.
    dc.Clear();
    a().SetRadius(0);
    // Nothing may be recorded, and the false result tells the caller that nothing was drawn.
    EXPECT_FALSE(DrawSlipSurface(Rc(), a()));
    EXPECT_FALSE(DrawCenter(Rc(), a()));
    EXPECT_TRUE(dc.Records().empty());
}

TEST_F(AnalysisDrawingTest, DashedArcIsWalkedThroughPositiveXAndAcrossFlatStretches) {
    // Line style 2 must have a dash pattern, or the counts of pieces below would mean nothing.
    ASSERT_GT(Cpp_GraphicInit::LineStyle(2).count, 0);
    const Cpp_Circle c(50, 50, 40);
    // The arc pen is shared by the circles drawn until DeleteArcPen; both circles below use it.
    ASSERT_TRUE(Cpp_Circle::CreateArcPen(Rc(), s_LineWidthType(static_cast<short>(0)), 2,
                                         s_ColorType(3, 7), ""));
    // From 350 to 10 degrees: across the positive x direction.
    const double d = std::numbers::pi / 18.0;
    // The ends are half of d, 5 degrees, below and above the positive x direction, so the angle
    // passes through zero on the way.
    const s_tagTypePointXY p1{50 + 40 * std::cos(-d / 2), 50 + 40 * std::sin(-d / 2)};
    const s_tagTypePointXY p2{50 + 40 * std::cos(d / 2), 50 + 40 * std::sin(d / 2)};
    ASSERT_TRUE(c.DrawArc(Rc(), p1, p2));
    auto arcs = dc.OfKind(DcRecordKind::Arc);
    ASSERT_GE(arcs.size(), 2u);
    // On the short way x stays above 50 + 40 * cos(5 degrees), about 89.8. A walk round the other
    // side would come down to x = 10.
    for (const auto& r : arcs) EXPECT_GE(r.points[0].x, Px(89, 0).x) << "pieces stay near 0 deg";
    EXPECT_EQ(arcs.front().points[0], Px(p1.x, p1.y));

    // The top of a large circle is nearly level: each dash moves less than a pixel in y, and
    // the dashes still show.
    dc.Clear();
    // The top of this circle is at (50,50). An arc of 0.03 radians to either side is about 24
    // units or 120 pixels wide, but drops just 0.18 units, less than a pixel.
    const Cpp_Circle big(50, -350, 400);
    const double h = std::numbers::pi / 2;
    ASSERT_TRUE(big.DrawArc(Rc(), {50 + 400 * std::cos(h - 0.03), -350 + 400 * std::sin(h - 0.03)},
                            {50 + 400 * std::cos(h + 0.03), -350 + 400 * std::sin(h + 0.03)}));
    arcs = dc.OfKind(DcRecordKind::Arc);
    EXPECT_GE(arcs.size(), 2u);
    for (const auto& r : arcs) EXPECT_LE(std::abs(r.points[0].y - r.points[1].y), 1);
    Cpp_Circle::DeleteArcPen();
    // With the pen deleted, drawing must throw instead of using a pen that is gone.
    EXPECT_THROW(c.DrawArc(Rc(), p1, p2), Cpp_TextException);
}

TEST_F(AnalysisDrawingTest, FloatingSearchAreaAndItsDisplayFlag) {
    // The registry is shared by the whole program, so it is emptied before the drawing functions
    // are registered and again at the end, to keep them out of other tests.
    Cpp_DataSetDrawing::ResetRegistry();
    RegisterAnalysisDrawing();
    a().SetMode(A::kSearchType1);
    a().SetStartCenter(50, 50);
    a().SetMinimumGridSpacing(1.0);
    a().SetRadiusOption(1);
    a().SetThroughPoint(50, 10);
    ds.Draw(Rc(), 0, false, 0, 0, 566, 566);
    // Twelve lines of the search area (30 and 1 units either side), a symbol at the fixed point
    // and one at the centre, an arc for the whole circle.
    int lines = 0;
    // Lines may be recorded singly or grouped, so both forms are counted. Symbols can add short
    // strokes of their own, hence at least twelve and not exactly.
    for (const auto& r : dc.OfKind(DcRecordKind::PolyPolyline)) lines += int(r.lines.size());
    for (const auto& r : dc.OfKind(DcRecordKind::Polyline)) lines += r.points.size() == 2;
    EXPECT_GE(lines, 12);
    EXPECT_EQ(dc.OfKind(DcRecordKind::Arc).size(), 1u);
    // Reported must be empty: a failure while drawing an item would otherwise go unnoticed here.
    EXPECT_TRUE(Cpp_DataSetDrawing::Reported().empty());

    dc.Clear();
    // With both options off, the same draw call must leave out the arc, and the search grid option
    // must have reached the analysis data.
    ds.SetDisplayOption(38, false);  // search grid
    ds.SetDisplayOption(36, false);  // slip surface
    ds.Draw(Rc(), 0, false, 0, 0, 566, 566);
    EXPECT_TRUE(dc.OfKind(DcRecordKind::Arc).empty());
    EXPECT_FALSE(a().GetDisplaySearchGrid());
    Cpp_DataSetDrawing::ResetRegistry();
}

TEST_F(AnalysisDrawingTest, FixedGridAsLineHasTicksAcrossIt) {
    Cpp_FixedSearchGrid g;
    g.Clear();
    g.SetLine(true);
    // Three points between x = 10 and x = 50 put the ticks at 10, 30 and 50.
    g.SetCounts(3, 3);
    g.SetCorner(1, 10, 10);
    g.SetCorner(2, 50, 10);
    ASSERT_TRUE(DrawFixedSearchGrid(Rc(), g, s_LinePenType{}));
    std::vector<platform::DcRecord> ticks;
    // Strokes of two points with equal x are the ticks; the grid line itself is horizontal and is
    // passed over.
    for (const auto& r : dc.OfKind(DcRecordKind::Polyline))
        if (r.points.size() == 2 && r.points[0].x == r.points[1].x) ticks.push_back(r);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[1].points[0].x, Px(30, 10).x);
    EXPECT_EQ(std::abs(ticks[1].points[0].y - ticks[1].points[1].y), 8);

    // A quadrilateral of 3 by 2 points: 3 + 2 grid lines.
    dc.Clear();
    // Corners 1 and 2 are kept from the line; 3 and 4 complete the rectangle.
    g.SetLine(false);
    g.SetCounts(3, 2);
    g.SetCorner(3, 50, 40);
    g.SetCorner(4, 10, 40);
    ASSERT_TRUE(DrawFixedSearchGrid(Rc(), g, s_LinePenType{}));
    int lines = 0;
    for (const auto& r : dc.OfKind(DcRecordKind::PolyPolyline)) lines += int(r.lines.size());
    lines += int(dc.OfKind(DcRecordKind::Polyline).size());
    EXPECT_EQ(lines, 5);
}

// The fixed grid of centres stands out from the display grid drawn at the same spacing: its
// lines have another colour and a heavier solid pen.
TEST_F(AnalysisDrawingTest, FixedGridStandsOutFromTheDisplayGrid) {
    s_GridSettingsType settings;
    // The spacing matches the search grid below, three points from 20 to 40, so the two sets of
    // lines fall on the same places.
    settings.spacing = 10;
    settings.displayPoints = false;
    settings.displayLines = true;
    ASSERT_TRUE(Cpp_GraphicGrid::ApplySettings(settings));
    ASSERT_TRUE(Cpp_GraphicGrid::ComputeGridPositions(Rc(), 0, 0, 566, 566));
    ASSERT_TRUE(Cpp_GraphicGrid::DrawGrid(Rc()));
    const auto displayLines = dc.OfKind(DcRecordKind::PolyPolyline);
    ASSERT_EQ(displayLines.size(), 1u);
    // The pen is copied out of the record, so it can still be compared after the context is
    // cleared.
    const platform::Pen display = displayLines[0].attributes.pen;

    Cpp_DataSetDrawing::ResetRegistry();
    RegisterAnalysisDrawing();
    a().SetMode(A::kSearchType2);
    Cpp_FixedSearchGrid& g = a().GetFixedSearchGrid();
    g.Clear();
    g.SetCounts(3, 3);
    g.SetCorner(1, 20, 20);
    g.SetCorner(2, 40, 20);
    g.SetCorner(3, 40, 40);
    g.SetCorner(4, 20, 40);
    // Removes the display grid, so the strokes collected below come from the data set alone.
    dc.Clear();
    ds.Draw(Rc(), 0, false, 0, 0, 566, 566);
    EXPECT_TRUE(Cpp_DataSetDrawing::Reported().empty());
    // Every stroke along a grid line of the search grid.
    std::vector<platform::Pen> pens;
    // Strokes starting at corner 1, (20,20), are taken as grid lines. Both recorded forms are
    // searched because the pen may be used in either.
    for (const auto& r : dc.OfKind(DcRecordKind::PolyPolyline))
        if (!r.lines.empty() && r.lines[0].front() == Px(20, 20)) pens.push_back(r.attributes.pen);
    for (const auto& r : dc.OfKind(DcRecordKind::Polyline))
        if (r.points.front() == Px(20, 20)) pens.push_back(r.attributes.pen);
    // Without a stroke the loop below would pass without testing anything.
    ASSERT_FALSE(pens.empty());
    for (const platform::Pen& pen : pens) {
        EXPECT_NE(pen.color, display.color);
        EXPECT_NE(pen.color, Cpp_WindowsPalette::RGBColor(analysis_look::kGrey));
        EXPECT_EQ(pen.style, platform::PenStyle::Solid);
        EXPECT_GE(pen.width, 2 * display.width);
    }
    Cpp_DataSetDrawing::ResetRegistry();
}

TEST_F(AnalysisDrawingTest, RadiusArrowAndTangentLine) {
    IndividualCircle(50, 60, 20);
    // The radius arrow runs from the centre (50,60) straight down by 20, so its tip is at (50,40).
    ASSERT_TRUE(DrawRadiusItems(Rc(), a()));
    EXPECT_FALSE(dc.Records().empty());
    bool reachesTip = false;
    // The points of all record kinds are searched, so the test does not depend on how the arrow
    // head is drawn.
    for (const auto& r : dc.Records())
        for (const auto& p : r.points) reachesTip |= p == Px(50, 40);
    EXPECT_TRUE(reachesTip);

    dc.Clear();
    a().SetRadiusOption(2);
    a().GetTangentLine()->ChangeOption(Cpp_TangentLine::kHorizontal);
    a().GetTangentLine()->SetElevation(30);
    ASSERT_TRUE(DrawRadiusItems(Rc(), a()));
    bool across = false;
    // The tangent line counts as found when a two-point stroke has both ends at elevation 30,
    // whether it was recorded singly or in a group.
    for (const auto& r : dc.Records())
        for (const auto& line : r.kind == DcRecordKind::PolyPolyline
                                    ? r.lines
                                    : std::vector<std::vector<platform::DevicePoint>>{r.points})
            if (line.size() == 2 && line[0].y == Px(0, 30).y && line[1].y == Px(0, 30).y)
                across = true;
    EXPECT_TRUE(across);
}

TEST_F(AnalysisDrawingTest, ShiftMarkersOnAVerticalSegmentAndFixedPoints) {
    a().SetCircular(false);
    a().SetMode(A::kSearchType1);
    auto& s = a().GetNoncircularPointList();
    s.AddPoint(10, 50, 0, false, false);  // fixed end: triangle
    s.AddPoint(30, 30, 0, true, true);    // computed direction, next segment vertical
    s.AddPoint(30, 20, 0, true, true);
    s.AddPoint(60, 20, 0, true, true);  // moveable end: nothing
    // Indexes start at 0, so points 1 and 2 share the vertical segment at x = 30. A direction
    // worked out from a plain quotient of dy and dx would divide by zero there.
    EXPECT_TRUE(std::isfinite(SurfaceNormalDirection(s, 2)));
    EXPECT_TRUE(std::isfinite(SurfaceNormalDirection(s, 1)));
    ASSERT_TRUE(DrawNoncircularSearchPoints(Rc(), a()));
    int triangles = 0;
    // The triangle is closed, so it has four points, and it starts at the fixed end (10,50). The
    // moveable points must not add another.
    for (const auto& r : dc.OfKind(DcRecordKind::Polyline))
        if (r.points.size() == 4 && r.points[0] == Px(10, 50)) ++triangles;
    EXPECT_EQ(triangles, 1);
    // A horizontal run: the marker stands straight up and down.
    Cpp_NoncircularShearSurface flat;
    flat.AddPoint(0, 0, 0, true, true);
    flat.AddPoint(10, 0, 0, true, true);
    flat.AddPoint(20, 0, 0, true, true);
    // The sign is free, because the marker runs to both sides of the point.
    EXPECT_NEAR(std::fabs(SurfaceNormalDirection(flat, 1)), std::numbers::pi / 2, 1e-12);
}

TEST_F(AnalysisDrawingTest, HighlightsAreDrawnInXorAndOnlyOnTheScreen) {
    a().SetMode(A::kSearchType1);
    a().SetStartCenter(50, 50);
    a().SetMinimumGridSpacing(0.5);
    ASSERT_TRUE(DrawSelectedItemA(Rc(), a(), dc));
    ASSERT_FALSE(dc.Records().empty());
    // Drawing in XOR a second time takes the highlight away again; a stroke in another mode would
    // stay on the screen.
    for (const auto& r : dc.Records())
        EXPECT_EQ(r.attributes.rop, platform::RasterOp::XorPen) << platform::KindName(r.kind);

    dc.Clear();
    a().SetMode(A::kSearchType2);
    Cpp_FixedSearchGrid& g = a().GetFixedSearchGrid();
    g.SetCorner(1, 10, 10);
    g.SetCorner(2, 40, 10);
    g.SetCorner(3, 40, 30);
    g.SetCorner(4, 10, 30);
    ASSERT_TRUE(DrawSelectedItemA(Rc(), a(), dc));
    // The fixed grid is highlighted as one patterned polygon through its four corners, also in
    // XOR.
    const auto fills = dc.OfKind(DcRecordKind::FillPolygon);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].points.size(), 4u);
    EXPECT_EQ(fills[0].attributes.rop, platform::RasterOp::XorPen);
    EXPECT_EQ(fills[0].attributes.brush.kind, platform::BrushKind::Pattern);

    IndividualCircle(50, 50, 20);
    a().SetRadiusDefinitionFromTool({30, 50}, {50, 30});
    dc.Clear();
    EXPECT_TRUE(DrawSelectedItemB(Rc(), a(), dc));
    EXPECT_FALSE(dc.Records().empty());
    dc.Clear();
    // XOR highlights belong on the screen. For a printer the call must return false and leave the
    // context untouched.
    outputMode = Cpp_Graphics::kOutputPrinter;
    EXPECT_FALSE(DrawSelectedItemB(Rc(), a(), dc));
    EXPECT_TRUE(dc.Records().empty());
}

TEST_F(AnalysisDrawingTest, ExchangeFileGetsOneArcOnItsLayer) {
    std::ostringstream out;
    Cpp_DxfFileOutput::Open(&out);
    // The output mode sends the arc to the open stream instead of the device context, which is why
    // no record may remain at the end.
    outputMode = Cpp_Graphics::kOutputDxf;
    IndividualCircle(50, 50, 20);
    a().SetRadiusDefinitionFromTool({30, 50}, {50, 30});
    EXPECT_TRUE(DrawSlipSurface(Rc(), a()));
    Cpp_DxfFileOutput::Close();
    const std::string text = out.str();
    EXPECT_NE(text.find("ARC"), std::string::npos);
    EXPECT_NE(text.find("Initial_Slip_Surface_Line"), std::string::npos) << text;
    // The arc starts at (30,50), 180 degrees from the centre, and ends at (50,30), 270 degrees.
    EXPECT_NE(text.find("180"), std::string::npos) << "start angle in degrees: " << text;
    EXPECT_NE(text.find("270"), std::string::npos) << text;
    EXPECT_TRUE(dc.Records().empty());
}

}  // namespace
