// Triangle meshes drawn into an image at the detail a pixel shows (the view's picture) against
// the exact drawing (a printed page, the clipboard picture): the same lit pixels, to within the
// pixel that a dense edge may be set across from its exact line.

#include "graphics/level_of_detail.h"
#include "graphics/render_context.h"
#include "platform/qt/image_dc.h"
#include "platform/recording_dc.h"
#include "porepressure/pp_drawing_fixture.h"
#include "porepressure/triangulation_drawing.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// A mesh of random points over [0, 100] x [0, 100] (five pixels a unit).
struct RandomMesh {
    Cpp_VertexList vertices;
    Cpp_TriangleList triangles;
    explicit RandomMesh(int count) {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> u(0.0, 100.0);
        for (int i = 1; i <= count; ++i) vertices.AddVertex(i, u(random), u(random), 0.0);
        RegisterVertexList(&vertices);
        TriangulatePoints(1, triangles, vertices, false);
    }
};

// The lines (and runs) the mesh's drawing sends, each as its two ends, sorted. An edit is noted
// after, so that the next drawing walks the mesh again, not sending what it kept.
std::vector<std::vector<int>> SortedLinesSent(const Cpp_TriangleList& triangles,
                                              const Cpp_VertexList* vertices) {
    platform::RecordingDeviceContext dc(566, 566);
    const RenderContext rc(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen);
    Cpp_PixelDetail detail;
    EXPECT_TRUE(Cpp_TriangleDrawing::BeginDrawing(rc, TriangulationDrawOptions()));
    Cpp_TriangleDrawing::DrawAll(rc, triangles, vertices);
    Cpp_TriangleDrawing::EndDrawing();
    triangulation_edits::Note();
    std::vector<std::vector<int>> lines;
    for (const platform::DcRecord& r : dc.OfKind(platform::DcRecordKind::PolyPolyline))
        for (const auto& line : r.lines)
            lines.push_back({line[0].x, line[0].y, line[1].x, line[1].y});
    std::sort(lines.begin(), lines.end());
    return lines;
}

class TrianglePixelDetailTest : public PpDrawingFixture {
protected:
    // The mesh drawn into a white image of the view's size.
    static QImage Drawn(const Cpp_TriangleList& triangles, bool pixelDetail,
                        const Cpp_VertexList* vertices = nullptr, unsigned colour = 0x0000FF) {
        QImage image(566, 566, QImage::Format_RGB32);
        image.fill(Qt::white);
        platform::qt::ImageDeviceContext dc(image);
        const RenderContext rc(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen);
        std::optional<Cpp_PixelDetail> detail;
        if (pixelDetail) detail.emplace();
        TriangulationDrawOptions options;
        options.triangleColour = s_ColorType::FromRGB(colour);
        EXPECT_TRUE(Cpp_TriangleDrawing::BeginDrawing(rc, options));
        if (vertices)
            Cpp_TriangleDrawing::DrawAll(rc, triangles, vertices);
        else
            Cpp_TriangleDrawing::DrawAll(rc, triangles);
        Cpp_TriangleDrawing::EndDrawing();
        return image;
    }
    static bool Lit(const QImage& image, int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               image.pixel(x, y) != qRgb(255, 255, 255);
    }
    // Lit pixels of a with no lit pixel of b at or next to them.
    static int LitAwayFrom(const QImage& a, const QImage& b) {
        int away = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                if (!Lit(a, x, y)) continue;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) near = Lit(b, x + dx, y + dy);
                if (!near) ++away;
            }
        return away;
    }
    static int LitCount(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += Lit(image, x, y);
        return n;
    }
    static int Differing(const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += Lit(a, x, y) != Lit(b, x, y);
        return n;
    }
};

// Points a few pixels apart or more: every edge is drawn as a line. The exact drawing draws an
// edge shared by two triangles twice (once in each direction, within each closed outline) and
// the view once, so the lines agree but for a pixel here and there where a line runs halfway
// between two pixels: never a lit pixel without a lit one at or next to it in the other.
TEST_F(TrianglePixelDetailTest, SparseMeshIsDrawnAsTheExactLines) {
    for (int count : {40, 400}) {
        SCOPED_TRACE(count);
        RandomMesh mesh(count);
        const QImage exact = Drawn(mesh.triangles, false);
        const QImage detail = Drawn(mesh.triangles, true);
        const int lit = LitCount(exact);
        EXPECT_GT(lit, 1000);
        EXPECT_EQ(LitAwayFrom(exact, detail), 0);
        EXPECT_EQ(LitAwayFrom(detail, exact), 0);
        EXPECT_LT(Differing(exact, detail), lit / 200);
    }
}

// Points denser than the pixels (edges within a pixel, and so many edges that the image sets
// their pixels itself): every pixel the exact drawing lights has a lit pixel at or next to it in
// the view's picture and the other way round (an edge may be set a pixel across from its line,
// and an edge within a pixel lights its two end pixels), and only a small part of the pixels
// differ at all.
TEST_F(TrianglePixelDetailTest, DenseMeshLightsThePixelsOfTheExactDrawing) {
    for (int count : {20000, 100000}) {
        SCOPED_TRACE(count);
        RandomMesh mesh(count);
        const QImage exact = Drawn(mesh.triangles, false);
        const QImage detail = Drawn(mesh.triangles, true);
        EXPECT_EQ(LitAwayFrom(exact, detail), 0);
        EXPECT_EQ(LitAwayFrom(detail, exact), 0);
        const int lit = LitCount(exact);
        EXPECT_GT(lit, 50000);
        EXPECT_LT(Differing(exact, detail), lit / 20);
    }
}

// The pixels of the vertices read from a table made from their list light the same pixels as
// the vertices read one by one: sparse and dense, the whole mesh in view or a part of it, and
// with a list that holds none of the mesh's vertices (each is then read where it is met). The
// table is made again at each drawing, after the points moved and after the view changed.
TEST_F(TrianglePixelDetailTest, VertexTableLightsTheSamePixels) {
    struct Case {
        const char* what;
        int count;
        double xMin, xMax, yMin, yMax;
        bool otherList;
    };
    const Case cases[] = {
        {"sparse, whole", 400, 0, 100, 0, 100, false},
        {"dense, whole", 100000, 0, 100, 0, 100, false},
        {"dense, a part in view", 100000, 20, 70, 35, 85, false},
        {"sparse, a corner in view", 400, -40, 30, 60, 130, false},
        {"dense, vertices of another list", 20000, 0, 100, 0, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FitSquare(c.xMin, c.xMax, c.yMin, c.yMax);
        RandomMesh mesh(c.count);
        Cpp_VertexList other;
        other.AddVertex(1, 50, 50, 0.0);
        const Cpp_VertexList* list = c.otherList ? &other : &mesh.vertices;
        const QImage plain = Drawn(mesh.triangles, true);
        EXPECT_GT(LitCount(plain), 1000);
        EXPECT_EQ(Differing(Drawn(mesh.triangles, true, list), plain), 0);
        // Every point moved a little and the view moved: drawn again from the new places.
        for (Cpp_VERTEX* v = mesh.vertices.First(); v; v = v->Next())
            v->SetXY(v->X() * 0.9 + 3, v->Y() * 0.95 + 1);
        mesh.triangles.InvalidateBounds();
        FitSquare(c.xMin + 5, c.xMax + 5, c.yMin - 5, c.yMax - 5);
        const QImage moved = Drawn(mesh.triangles, true);
        EXPECT_GT(Differing(moved, plain), 1000);
        EXPECT_EQ(Differing(Drawn(mesh.triangles, true, list), moved), 0);
    }
}

// A part of the mesh in view (a view zoomed in, a strip a scroll uncovered) is drawn from the
// triangles near it, found through a grid over them: the same segments (each edge longer than a
// pixel once) and the same runs of pixels go to the device as from the walk over every triangle,
// only in another order, wherever the view's edges fall among the grid's buckets, and with a mesh
// much denser in one corner (triangles of very different sizes, some wider than a bucket).
TEST_F(TrianglePixelDetailTest, APartOfTheMeshSendsTheLinesOfTheWalkOverEveryTriangle) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> corner(-10.0, 90.0), size(3.0, 40.0);
    std::size_t lines = 0;
    for (bool uneven : {false, true}) {
        SCOPED_TRACE(uneven ? "uneven" : "even");
        RandomMesh mesh(20000);
        if (uneven)
            for (Cpp_VERTEX* v = mesh.vertices.First(); v; v = v->Next())
                v->SetXY(v->X() * v->X() / 100.0, v->Y() * v->Y() / 100.0);
        mesh.triangles.InvalidateBounds();
        for (int view = 0; view < 24; ++view) {
            SCOPED_TRACE(view);
            const double x = corner(random), y = corner(random), w = size(random);
            FitSquare(x, x + w, y, y + w);
            const auto walked = SortedLinesSent(mesh.triangles, nullptr);
            lines += walked.size();
            EXPECT_EQ(SortedLinesSent(mesh.triangles, &mesh.vertices), walked);
        }
    }
    EXPECT_GT(lines, 48u * 1000u);
}

// A context over an image that sets dense lines itself but does not say where: the walk sends
// every line longer than a pixel to it as a line.
class LinesSentAsLines final : public platform::qt::PainterDeviceContext {
public:
    explicit LinesSentAsLines(QImage& image) {
        Begin(&image, {0, 0, image.width(), image.height()}, 96, 96);
        SetDirectImage(&image);
    }
    ~LinesSentAsLines() override { End(); }
    bool DenseLinesArea(platform::DeviceRect&) const override { return false; }
};

// A mesh of many lines on a context that sets them itself: the lines inside where it does are
// marked with the pixels of the shorter edges and sent as runs, and light the pixels the
// context lights for them as lines, pixel for pixel, with the data clipped to a part of the
// page (lines across its border go to the painter either way) or not. A line stepped otherwise
// than the context steps it, or marked beyond where the context sets it, differs in its pixels.
TEST_F(TrianglePixelDetailTest, ManyLinesMarkedWithTheShortEdgesLightThePixelsOfTheLines) {
    const auto drawn = [](const Cpp_TriangleList& triangles, const Cpp_VertexList& vertices,
                          bool marked, const std::optional<platform::DeviceRect>& clip) {
        QImage image(566, 566, QImage::Format_RGB32);
        image.fill(Qt::white);
        std::optional<platform::qt::ImageDeviceContext> view;
        std::optional<LinesSentAsLines> plain;
        platform::qt::PainterDeviceContext& dc =
            marked ? static_cast<platform::qt::PainterDeviceContext&>(view.emplace(image))
                   : plain.emplace(image);
        if (clip) dc.SetClipRect(*clip);
        const RenderContext rc(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen);
        Cpp_PixelDetail detail;
        TriangulationDrawOptions options;
        options.triangleColour = s_ColorType::FromRGB(0x0000FF);
        EXPECT_TRUE(Cpp_TriangleDrawing::BeginDrawing(rc, options));
        Cpp_TriangleDrawing::DrawAll(rc, triangles, &vertices);
        Cpp_TriangleDrawing::EndDrawing();
        // (Drawn again next time, not sent as kept.)
        triangulation_edits::Note();
        return image;
    };
    for (int count : {20000, 100000}) {
        RandomMesh mesh(count);
        for (const auto& clip : {std::optional<platform::DeviceRect>{},
                                 std::optional<platform::DeviceRect>{{40, 70, 500, 430}}}) {
            SCOPED_TRACE(testing::Message() << count << (clip ? " clipped" : ""));
            const QImage marked = drawn(mesh.triangles, mesh.vertices, true, clip);
            const QImage lines = drawn(mesh.triangles, mesh.vertices, false, clip);
            EXPECT_GT(LitCount(lines), 566 * 566 / 4);
            EXPECT_EQ(marked, lines);
        }
    }
}

// Three points in four on a band half a unit high across the middle of [0, 100] x [0, 100], the
// rest over the whole square: the grid over the points holds the band in a row or two of its
// cells, so that a triangle from the band to a point above or below it has vertices far apart in
// the grid's order.
struct BandedMesh {
    Cpp_VertexList vertices;
    Cpp_TriangleList triangles;
    BandedMesh() {
        std::mt19937 random(5);
        std::uniform_real_distribution<double> u(0.0, 100.0), band(50.0, 50.5);
        for (int i = 1; i <= 80000; ++i)
            vertices.AddVertex(i, u(random), i <= 60000 ? band(random) : u(random), 0.0);
        RegisterVertexList(&vertices);
        TriangulatePoints(1, triangles, vertices, false);
    }
};

// Each walk (over the mesh's grid, given its vertex list, or over the list of triangles) lights
// the pixels of a context that sets every line itself, with the edges within a pixel or two, a
// few pixels long (marked with the short edges once there are many lines), or longer, and on a
// mesh whose triangles' vertices may lie far apart in the grid; and both send the same lines
// and runs.
TEST_F(TrianglePixelDetailTest, BothWalksLightThePixelsOfTheLinesSetOneByOneAndSendTheSame) {
    const auto drawn = [](const Cpp_TriangleList& triangles, const Cpp_VertexList* vertices,
                          bool linesOneByOne) {
        QImage image(566, 566, QImage::Format_RGB32);
        image.fill(Qt::white);
        std::optional<platform::qt::ImageDeviceContext> view;
        std::optional<LinesSentAsLines> plain;
        platform::qt::PainterDeviceContext& dc =
            linesOneByOne ? static_cast<platform::qt::PainterDeviceContext&>(plain.emplace(image))
                          : view.emplace(image);
        const RenderContext rc(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen);
        Cpp_PixelDetail detail;
        TriangulationDrawOptions options;
        options.triangleColour = s_ColorType::FromRGB(0x0000FF);
        EXPECT_TRUE(Cpp_TriangleDrawing::BeginDrawing(rc, options));
        const std::uint64_t walks = TriangleMeshWalks();
        Cpp_TriangleDrawing::DrawAll(rc, triangles, vertices);
        EXPECT_EQ(TriangleMeshWalks(), walks + 1);
        Cpp_TriangleDrawing::EndDrawing();
        triangulation_edits::Note();  // (walked again next time, not sent as kept)
        return image;
    };
    struct Case {
        const char* what;
        double x, y, size;
    };
    const Case cases[] = {
        {"whole", 0, 0, 100},
        {"edges of a few pixels", 20, 30, 50},
        {"longer edges", 40, 40, 12},
        {"around the band's end", 80, 40, 25},
    };
    for (bool banded : {false, true}) {
        std::optional<RandomMesh> even;
        std::optional<BandedMesh> band;
        const Cpp_VertexList& vertices =
            banded ? band.emplace().vertices : even.emplace(100000).vertices;
        const Cpp_TriangleList& triangles = banded ? band->triangles : even->triangles;
        for (const Case& c : cases) {
            FitSquare(c.x, c.x + c.size, c.y, c.y + c.size);
            for (const Cpp_VertexList* list :
                 {&vertices, static_cast<const Cpp_VertexList*>(nullptr)}) {
                SCOPED_TRACE(std::string(banded ? "banded, " : "even, ") + c.what +
                             (list ? ", grid" : ", list"));
                const QImage view = drawn(triangles, list, false);
                EXPECT_GT(LitCount(view), 566 * 566 / 20);
                EXPECT_EQ(drawn(triangles, list, true), view);
            }
            SCOPED_TRACE(std::string(banded ? "banded, " : "even, ") + c.what);
            const auto lines = SortedLinesSent(triangles, &vertices);
            EXPECT_GT(lines.size(), 5000u);
            EXPECT_EQ(SortedLinesSent(triangles, nullptr), lines);
        }
    }
}

// A page of more pixels than the view's marks can number gets the exact outlines.
TEST_F(TrianglePixelDetailTest, APageTooLargeForThePixelMarksGetsEveryTriangleOutline) {
    RandomMesh mesh(2000);
    platform::RecordingDeviceContext huge(20000, 20000);
    const RenderContext rc(huge, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen);
    Cpp_PixelDetail detail;
    ASSERT_TRUE(Cpp_TriangleDrawing::BeginDrawing(rc, TriangulationDrawOptions()));
    Cpp_TriangleDrawing::DrawAll(rc, mesh.triangles, &mesh.vertices);
    Cpp_TriangleDrawing::EndDrawing();
    const auto outlines = huge.OfKind(platform::DcRecordKind::PolyPolyline);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].lines.size(), static_cast<size_t>(mesh.triangles.CountTriangles()));
}

// The view's mesh is sent again as it was while nothing changed, and walked again after any
// edit of the triangulation, a change of the view or of the pen: each picture is the one a mesh
// not kept gives.
TEST_F(TrianglePixelDetailTest, AKeptMeshIsRedrawnAfterEveryChange) {
    struct Case {
        const char* what;
        std::function<void(RandomMesh&)> edit;
        bool moveView;
        unsigned colour;
    };
    const auto moveVertices = [](RandomMesh& m) {
        for (Cpp_VERTEX* v = m.vertices.First(); v; v = v->Next())
            v->SetXY(v->X() * 0.8 + 10, v->Y());
    };
    const auto dropHalf = [](RandomMesh& m) {
        std::vector<Cpp_Triangle*> doomed;
        int i = 0;
        for (Cpp_Triangle* t = m.triangles.First(); t; t = t->Next())
            if (i++ % 2 == 0) doomed.push_back(t);
        m.triangles.DeleteTriangles(doomed);
    };
    const auto turnCorner = [](RandomMesh& m) {
        for (Cpp_Triangle* t = m.triangles.First(); t; t = t->Next()) t->SetVertex(1, t->Vertex(2));
    };
    const Case cases[] = {
        {"nothing changed", [](RandomMesh&) {}, false, 0x0000FF},
        {"vertices moved", moveVertices, false, 0x0000FF},
        {"triangles deleted", dropHalf, false, 0x0000FF},
        {"corners set", turnCorner, false, 0x0000FF},
        {"view moved", [](RandomMesh&) {}, true, 0x0000FF},
        {"pen changed", [](RandomMesh&) {}, false, 0xFF0000},
    };
    for (int count : {400, 50000}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(count));
            FitSquare(0, 100, 0, 100);
            RandomMesh mesh(count);
            const QImage first = Drawn(mesh.triangles, true, &mesh.vertices);
            EXPECT_EQ(Differing(Drawn(mesh.triangles, true, &mesh.vertices), first), 0);
            c.edit(mesh);
            if (c.moveView) FitSquare(-20, 80, 10, 110);
            const QImage again = Drawn(mesh.triangles, true, &mesh.vertices, c.colour);
            triangulation_edits::Note();  // what a walk over the mesh gives now
            const QImage expected = Drawn(mesh.triangles, true, &mesh.vertices, c.colour);
            EXPECT_EQ(again, expected);
            if (std::string(c.what) != "nothing changed") {
                EXPECT_NE(again, first);
            }
        }
    }
}

// A printed page (and the clipboard picture, drawn without the view's detail) gets the closed
// outline of every triangle however dense the mesh.
TEST_F(TrianglePixelDetailTest, PrintedMeshHasEveryTriangleOutline) {
    RandomMesh mesh(20000);
    outputMode = Cpp_Graphics::kOutputPrinter;
    ASSERT_FALSE(DrawingAtPixelDetail());
    TriangulationDrawOptions options;
    ASSERT_TRUE(Cpp_TriangleDrawing::BeginDrawing(Rc(), options));
    Cpp_TriangleDrawing::DrawAll(Rc(), mesh.triangles);
    Cpp_TriangleDrawing::EndDrawing();
    const auto outlines = dc.OfKind(platform::DcRecordKind::PolyPolyline);
    ASSERT_EQ(outlines.size(), 1u);
    ASSERT_EQ(outlines[0].lines.size(), static_cast<size_t>(mesh.triangles.CountTriangles()));
    for (const auto& line : outlines[0].lines) {
        ASSERT_EQ(line.size(), 4u);
        EXPECT_EQ(line.front(), line.back());
    }
}

}  // namespace
