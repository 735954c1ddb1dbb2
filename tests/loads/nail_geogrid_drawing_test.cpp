// Nails drawn with a bar across the head, geogrids as thick and thin dashes, and their picking.

#include "load_drawing_fixture.h"
#include "loads/geogrid_data.h"
#include "loads/nail_data.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::DcRecordKind;

// The fixture keeps one nail store and one geogrid store per test, and its helpers add an element
// and hand back a pointer to it. Drawing tests render into the recording context and filter its
// records by kind, while the picking test queries the lists without drawing at all.
class NailGeogridDrawingTest : public LoadDrawingFixture {
protected:
    // The list keeps the nail; the returned pointer serves to compare with what a hit test finds.
    Cpp_IndividualNail* Nail(double hx, double hy, double ex, double ey) {
        Cpp_IndividualNail* n = nails.GetIndividualNailList().AddEmptyNail();
        n->headX = hx, n->headY = hy, n->endX = ex, n->endY = ey;
        return n;
    }
    // One y is enough because a geogrid is horizontal: head and end differ in x alone.
    Cpp_Geogrid* Grid(double hx, double y, double ex) {
        Cpp_Geogrid* g = grids.GetIndividualGeogridList().AddEmptyGeogrid();
        g->SetGeometry(hx, y, ex);
        return g;
    }
    Cpp_NailData nails;
    Cpp_GeogridData grids;
};

TEST_F(NailGeogridDrawingTest, NailIsALineWithABarAcrossTheHead) {
    Nail(2, 4, 4, 2);
    ASSERT_TRUE(nails.Draw(Rc()));
    const auto lines = dc.OfKind(DcRecordKind::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<platform::DevicePoint>{Px(2, 4), Px(4, 2)}));
    // The bar stands at right angles to the nail and reaches 9 px to either side of the head. The
    // nail runs (2, -2) in world units, with length 2.83.
    const platform::DevicePoint h = Px(2, 4);
    // 9 * (-2) / 2.83 and 9 * 2 / 2.83, truncated: (-6, 6).
    EXPECT_EQ(lines[1].points,
              (std::vector<platform::DevicePoint>{{h.x - 6, h.y + 6}, {h.x + 6, h.y - 6}}));
    EXPECT_EQ(lines[0].attributes.pen.color, platform::MakeRgb(0, 0, 128));
    EXPECT_EQ(lines[0].attributes.pen.width, 4);  // 3 points at 96 ppi
    dc.Clear();
    // The context was cleared just before, so an empty record list proves that DXF mode draws
    // nothing here.
    outputMode = Cpp_Graphics::kOutputDxf;
    nails.Draw(Rc());
    EXPECT_TRUE(dc.Records().empty());
}

TEST_F(NailGeogridDrawingTest, GeogridAlternatesThickAndThinPiecesCutAtTheEnd) {
    // Two inches at 96 ppi: 192 px = 3.84 world units.
    Grid(1, 5, 4.84);
    ASSERT_TRUE(grids.Draw(Rc()));
    const auto pieces = dc.OfKind(DcRecordKind::Polyline);
    // A thick and a thin piece together take 9 + 33 = 42 px. Four pairs cover 168 of the 192 px;
    // the remaining 24 px hold a thick piece of 9 and a thin one cut to 15, which makes ten.
    ASSERT_EQ(pieces.size(), 10u);
    int covered = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const int length = pieces[i].points[1].x - pieces[i].points[0].x;
        EXPECT_EQ(pieces[i].attributes.pen.width, i % 2 == 0 ? 5 : 3);
        // The last piece is cut at the end of the grid, so its length is left out of the check.
        if (i + 1 < pieces.size()) {
            EXPECT_NEAR(length, i % 2 == 0 ? 9 : 33, 1) << i;
        }
        covered += length;
    }
    EXPECT_NEAR(covered, 192, 1);
    EXPECT_EQ(pieces[0].points[0], Px(1, 5));
    // A grid running toward -x starts at its head too.
    dc.Clear();
    grids.DeleteAllGeogrids();
    Grid(4, 5, 2);
    grids.Draw(Rc());
    const auto back = dc.OfKind(DcRecordKind::Polyline);
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back[0].points[0], Px(4, 5));
    EXPECT_LT(back[0].points[1].x, back[0].points[0].x);
}

TEST_F(NailGeogridDrawingTest, PickingBySegmentAndByEnds) {
    Nail(1, 1, 5, 1);
    Cpp_IndividualNail* second = Nail(1, 2, 5, 2);
    // The point is 0.2 from the second nail and 0.8 from the first, so with radius 0.5 just the
    // second qualifies.
    s_PickType alongSegment{3, 1.8, 0.5};
    EXPECT_EQ(nails.GetIndividualNailList().HitTestA(alongSegment), second);
    // The end (5, 1) is about 0.14 away. The flag starts as true, so reading false afterwards
    // shows that the hit test wrote it.
    s_PickType ends{4.9, 1.1, 0.3};
    bool head = true;
    EXPECT_EQ(nails.GetIndividualNailList().HitTestB(ends, head),
              nails.GetIndividualNailList().Nails()[0].get());
    EXPECT_FALSE(head);
    s_PickType none{3, 1.5, 0.5};
    EXPECT_EQ(nails.GetIndividualNailList().HitTestA(none), nullptr);  // at the radius

    Grid(1, 3, 6);
    s_PickType onGrid{2, 3.1, 0.2};
    EXPECT_NE(grids.GetIndividualGeogridList().HitTestA(onGrid), nullptr);
    s_PickType atHead{1.1, 3, 0.2};
    EXPECT_NE(grids.GetIndividualGeogridList().HitTestB(atHead, head), nullptr);
    EXPECT_TRUE(head);
    double a, b, c, d;
    ASSERT_TRUE(nails.GetBounds(a, b, c, d));
    // The nails span y from 1 to 2. The geogrid at y = 3 lives in the other store and does not
    // widen these bounds.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(d, 2);
}

}  // namespace
