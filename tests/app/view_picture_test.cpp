// The view's picture on the real frame (offscreen): a change of the data made with a tool is
// drawn whole at once, with everything that depends on it; a wheel zoom shows the kept picture
// scaled and the exact one right after; a wheel scroll moves the kept picture and draws what it
// uncovered, the exact picture following once the scrolling pauses; XOR figures over the kept
// picture erase when drawn twice.

#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "core/command_ids.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/tool_table.h"
#include "editing/input/view_navigation.h"
#include "editing/tools/profile_tool.h"
#include "frame_on_example.h"
#include "graphics/axes.h"
#include "graphics/graphics.h"
#include "graphics/print_page.h"
#include "model/data_set.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/triangulation_drawing.h"
#include "registry/display_selections.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <utility>

namespace {

// Pixels of the area that differ between two pictures, and those that are not white.
int Differing(const QImage& a, const QImage& b, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}
// Pixels of the area in a whose colour b has neither at the same place nor next to it.
int Unmatched(const QImage& a, const QImage& b, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = b.rect().contains(x + dx, y + dy) &&
                           b.pixel(x + dx, y + dy) == a.pixel(x, y);
            if (!near) ++n;
        }
    return n;
}
template <class Base>
class PictureOnFrame : public testsupport::FrameOn<Base> {
protected:
    using testsupport::FrameOn<Base>::frame;
    void SetUp() override { Open("embankment.preinput-kliven"); }
    void Open(const char* example) {
        app::InitializeView(view()->ViewWindow());
        this->OpenExample(example);
        frame.EnterSelectMode();
        frame.resize(900, 650);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        view()->Redraw();
        view()->repaint();
    }
    app::DrawingView* view() { return frame.View(); }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, at, view()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view(), &event);
    }
    void Wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(at, view()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view(), &event);
    }
    // What a full redraw of the view shows now.
    QImage Redrawn() {
        view()->Redraw();
        view()->repaint();
        return view()->Image().copy();
    }
};
using ViewPictureOnFrame = PictureOnFrame<::testing::Test>;

// A profile point dropped after a drag moves the material fills, the slope and its hatch with
// it at once: the view shows what a full redraw shows.
TEST_F(ViewPictureOnFrame, ADroppedProfilePointIsDrawnWithEverythingThatDependsOnIt) {
    Cpp_Kliven4DataSet& data = *Cpp_Kliven4Data::CurrentDataSet();
    ASSERT_FALSE(data.ProfileLines().IsEmpty());
    Cpp_Line* line = data.ProfileLines().LineAt(0);
    Cpp_PointXY* point = line->FirstPoint()->Next();
    ASSERT_NE(point, nullptr);
    const QImage before = view()->Image().copy();
    const double x = point->X(), y = point->Y();
    const QPoint from(Cpp_Graphics::XToPixel(point->X()), Cpp_Graphics::YToPixel(point->Y()));
    const QPoint to = from + QPoint(25, -40);
    ASSERT_TRUE(FindTool<ProfileTool>(AllTools())
                    .StartDragPoint(ToolContext(GetViewWindow()), line, LINEKIND_PROFILE, from.x(),
                                    from.y(), point, ProfileTool::GetDisplayAttributes()));
    Mouse(QEvent::MouseMove, to);
    Mouse(QEvent::MouseButtonPress, to, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton);
    EXPECT_GT(point->X(), x);
    EXPECT_GT(point->Y(), y);
    view()->repaint();
    const QImage dropped = view()->Image().copy();
    EXPECT_NE(dropped, before);
    EXPECT_EQ(dropped, Redrawn());
}

TEST_F(ViewPictureOnFrame, AWheelZoomShowsThePictureScaledAndTheExactOneRightAfter) {
    const QImage before = view()->Image().copy();
    Wheel({450, 320}, 120, Qt::ControlModifier);
    view()->repaint();
    const QImage scaled = view()->Image().copy();
    EXPECT_NE(scaled, before);
    QApplication::processEvents();
    view()->repaint();
    const QImage exact = view()->Image().copy();
    EXPECT_EQ(exact, Redrawn());
    const QRect inside(80, 80, view()->width() - 160, view()->height() - 160);
    EXPECT_LT(Differing(scaled, exact, inside), inside.width() * inside.height() / 4);
}

// Rubber bands and outlines are inverted on the picture shown: drawn twice over the kept picture
// they leave it as it was.
TEST_F(ViewPictureOnFrame, AnXorFigureDrawnTwiceOverTheKeptPictureErases) {
    view()->repaint();
    const QImage before = view()->Image().copy();
    const auto band = [](platform::DeviceContext& dc) {
        dc.SetPen({platform::PenStyle::Solid, 1, 0x808080});
        dc.Polyline({{100, 100}, {400, 100}, {400, 300}, {100, 300}, {100, 100}});
    };
    const QImage picture = view()->Picture().copy();
    ASSERT_TRUE(view()->DrawOverlay({90, 90, 410, 310}, band));
    EXPECT_NE(view()->Image(), before);
    // On what is shown, never on the kept picture (shown as it is while nothing is selected).
    EXPECT_EQ(view()->Picture(), picture);
    ASSERT_TRUE(view()->DrawOverlay({90, 90, 410, 310}, band));
    EXPECT_EQ(view()->Image(), before);
}

// Zoom All shows every item drawn: on the example with loads, in a view of about the data's
// shape and in one much wider than tall (where the fit is to the height), the crest load's
// arrows and diagram and the line load's arrow keep below the top of the axes' frame, which the
// data are clipped to: the row of pixels just inside it stays white. (Its sides hold the line
// numbers, placed against the frame where a line starts at the edge of the data, and its bottom
// the lowest material's fill.)
TEST_F(ViewPictureOnFrame, ZoomAllShowsTheLoadArrowsWhole) {
    Open("loaded_embankment.preinput-kliven");
    for (const QSize size : {QSize(900, 650), QSize(1300, 420)}) {
        SCOPED_TRACE(size.width());
        frame.resize(size);
        QApplication::processEvents();
        frame.OnCommand(ID_ZOOM_ALL);
        const QImage shown = Redrawn();
        const platform::DeviceRect f = Cpp_Axes::Frame().Normalized();
        const QRgb white = QColor(Qt::white).rgb();
        int inked = 0, drawn = 0;
        for (int x = f.left + 1; x <= f.right - 2; ++x) {
            inked += shown.pixel(x, f.top + 1) != white;
            for (int y = f.top + 1; y <= f.bottom - 2; ++y) drawn += shown.pixel(x, y) != white;
        }
        EXPECT_EQ(inked, 0);
        EXPECT_GT(drawn, 1000);  // the data are drawn
    }
}

// A wheel scroll (a notch up, down, or sideways with Shift): the moved picture with the strips it
// uncovered shows what a full drawing shows, but for what is placed for the visible window (a
// figure drawn only while its centre is in view, the material and contour labels, which the
// scroll cases leave out), which stays as it was until the exact picture follows once the
// scrolling pauses. A strip left undrawn, a picture moved by the wrong amount, axes or fill
// patterns that did not follow, points of a strip drawn out of the list's order would differ in
// a thousand pixels or more.
template <class Base>
class ScrollOnFrame : public PictureOnFrame<Base> {
protected:
    using PictureOnFrame<Base>::view;
    void OpenWithoutLabels(const char* example) {
        this->Open(example);
        if (Cpp_Kliven4DataSet* data = Cpp_Kliven4Data::CurrentDataSetOrNull()) {
            data->DisplayFlags().materialNumbers = false;
            for (int k = 0; k < 2; ++k) {
                data->DisplayFlags().triangles[k] = true;
                data->DisplayFlags().contours[k] = false;
            }
        }
        this->Redrawn();
    }
    void ScrollAndCompare(int notch, bool sideways) {
        SCOPED_TRACE(testing::Message() << "notch " << notch << (sideways ? " sideways" : ""));
        const QImage before = view()->Image().copy();
        QElapsedTimer sinceWheel;
        sinceWheel.start();
        this->Wheel({450, 320}, notch, sideways ? Qt::ShiftModifier : Qt::NoModifier);
        view()->repaint();
        const QImage moved = view()->Image().copy();
        EXPECT_NE(moved, before);
        // Nothing is drawn again before the pause (on a slow or busy machine the pause may have
        // passed already: then the exact picture is rightly there).
        QApplication::processEvents();
        view()->repaint();
        if (sinceWheel.elapsed() < app::DrawingView::kExactAfterScrollMs) {
            EXPECT_EQ(view()->Image(), moved);
        }
        this->WaitForTheExactPicture();
        view()->repaint();
        const QImage exact = view()->Image().copy();
        EXPECT_EQ(exact, this->Redrawn());
        // Lines and symbols cut at a strip's edge may set a pixel apart.
        EXPECT_LT(Differing(moved, exact, moved.rect()), moved.width() * moved.height() / 1000);
    }
};

class ViewScrollOnFrame
    : public ScrollOnFrame<::testing::TestWithParam<std::tuple<const char*, int, bool>>> {
protected:
    void SetUp() override { OpenWithoutLabels(std::get<0>(GetParam())); }
};

TEST_P(ViewScrollOnFrame, MovesThePictureAndDrawsTheExactOneOncePaused) {
    ScrollAndCompare(std::get<1>(GetParam()), std::get<2>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ViewScrollOnFrame,
    ::testing::Combine(::testing::Values("embankment.preinput-kliven",
                                         "interpolated_pressures.preinput-kliven",
                                         "loaded_embankment.preinput-kliven",
                                         "reinforced_embankment.preinput-kliven"),
                       ::testing::Values(120, -120), ::testing::Bool()),
    [](const auto& info) {
        std::string name = std::get<0>(info.param);
        name = name.substr(0, name.find('.'));
        return name + (std::get<1>(info.param) > 0 ? "_up" : "_down") +
               (std::get<2>(info.param) ? "_sideways" : "");
    });

// Points denser than the pixels: the strips draw the first point of each cell, as a whole
// drawing does, and the mesh at the detail a pixel shows.
class DenseScrollOnFrame : public ScrollOnFrame<::testing::Test> {
protected:
    void SetUp() override {
        OpenWithoutLabels("interpolated_pressures.preinput-kliven");
        Cpp_InterpolationData& data = *Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1);
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> x(0.0, 140.0), y(-10.0, 30.0);
        Cpp_InterpolationDataSet* set = nullptr;
        for (int i = 0; i < 20000; ++i) {
            const double px = x(random), py = y(random);
            data.AddPointToDataSet(1, 0, px, py, 9810.0 * (30.0 - py), 0, 0, set);
        }
        ASSERT_NE(set, nullptr);
        set->RebuildVertices();
        ASSERT_TRUE(set->Triangulate());
        set->ComputeBoundary();
        // The window of the data alone (Zoom All also takes in what is drawn around them), the
        // mapping the scrolls of these cases were chosen on.
        Cpp_Graphics::WindowToDataExtents();
        Redrawn();
    }
};

TEST_F(DenseScrollOnFrame, StripsShowTheSamePointsAndMeshAsAWholeDrawing) {
    for (int notch : {120, -120})
        for (bool sideways : {false, true}) ScrollAndCompare(notch, sideways);
}

// Scrolling one way, notch after notch, each notch a new mapping, over the mesh zoomed in: the
// strip each notch uncovers shows what a whole drawing at the new mapping shows there, the dense
// mesh and its points included, pixel for pixel but where a figure cut at the strip's border is
// set a pixel across or overlaps its neighbour the other way (such a pixel has its colour at or
// next to it in the other picture, but for a few, and they are few). A strip that missed the
// triangles or points along one of its sides, or drew the points of the wrong cells, differs in
// a row of pixels with no match near them.
TEST_F(DenseScrollOnFrame, EachStripOfAOneWayScrollIsTheWholeDrawingThere) {
    for (int notch : {120, -120}) {
        SCOPED_TRACE(notch);
        const platform::DevicePoint middle = Cpp_Graphics::WorldToPixel(70.0, 10.0);
        Cpp_Graphics::ZoomAtPixel(true, middle.x, middle.y);
        Cpp_Graphics::ZoomAtPixel(true, middle.x, middle.y);
        app::KeepShownWindow();
        Redrawn();
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const double before = Cpp_Graphics::YOffset();
            Wheel({450, 320}, notch, Qt::NoModifier);
            view()->repaint();
            const QImage moved = view()->Image().copy();
            const int dy = static_cast<int>(std::lround(Cpp_Graphics::YOffset() - before));
            ASSERT_NE(dy, 0);
            // The uncovered rows within the axes' frame (its borders are the axes').
            const platform::DeviceRect frame = Cpp_Axes::Frame().Normalized();
            const QRect strip =
                dy > 0 ? QRect(frame.left + 1, frame.top + 1, frame.Width() - 2, dy)
                       : QRect(frame.left + 1, frame.bottom + dy, frame.Width() - 2, -dy - 1);
            const QImage whole = Redrawn();
            QImage white(whole.size(), whole.format());
            white.fill(Qt::white);
            EXPECT_GT(Differing(whole, white, strip), strip.width() * strip.height() / 10);
            EXPECT_LT(Differing(moved, whole, strip), strip.width() * strip.height() / 40);
            EXPECT_LT(Unmatched(moved, whole, strip), strip.width() / 50);
            EXPECT_LT(Unmatched(whole, moved, strip), strip.width() / 50);
        }
        app::ZoomToExtents();
        Redrawn();
    }
}

// A scroll both ways at once uncovers an L along two sides of the frame: both arms (and the axes
// around them) are drawn in one pass, with one walk over the mesh, and show what a whole drawing at
// the new mapping shows there, pixel for pixel but for a mark placed for the window shown (a few
// pixels, placed again by the exact picture). An arm left undrawn or drawn on the wrong mapping,
// or the triangles or points near one arm missed, would differ in rows of pixels; a walk per
// rectangle would count more than one.
TEST_F(DenseScrollOnFrame, BothArmsOfADiagonalScrollAreDrawnInOneWalkAsTheWholeDrawingThere) {
    const platform::DevicePoint middle = Cpp_Graphics::WorldToPixel(70.0, 10.0);
    Cpp_Graphics::ZoomAtPixel(true, middle.x, middle.y);
    Cpp_Graphics::ZoomAtPixel(true, middle.x, middle.y);
    app::KeepShownWindow();
    Redrawn();
    const std::pair<int, int> moves[] = {{37, 23}, {-41, -19}, {29, -31}, {-23, 43}};
    for (const auto& [dx, dy] : moves) {
        SCOPED_TRACE(testing::Message() << dx << ", " << dy);
        const std::uint64_t walks = TriangleMeshWalks();
        view()->ScrollBy(dx, dy);
        view()->repaint();
        EXPECT_EQ(TriangleMeshWalks() - walks, 1u);
        const QImage moved = view()->Image().copy();
        // The uncovered rows and columns within the axes' frame (its borders are the axes').
        const platform::DeviceRect frame = Cpp_Axes::Frame().Normalized();
        const QRect rows =
            dy > 0 ? QRect(frame.left + 1, frame.top + 1, frame.Width() - 2, dy)
                   : QRect(frame.left + 1, frame.bottom + dy, frame.Width() - 2, -dy - 1);
        const QRect columns =
            dx > 0 ? QRect(frame.left + 1, frame.top + 1, dx, frame.Height() - 2)
                   : QRect(frame.right + dx, frame.top + 1, -dx - 1, frame.Height() - 2);
        const QImage whole = Redrawn();
        QImage white(whole.size(), whole.format());
        white.fill(Qt::white);
        for (const QRect& arm : {rows, columns}) {
            EXPECT_GT(Differing(whole, white, arm), arm.width() * arm.height() / 10);
            EXPECT_LE(Differing(moved, whole, arm), 16);
        }
    }
    app::ZoomToExtents();
    Redrawn();
}

}  // namespace

namespace {

// A problem opened over another, its triangles shown: the open draws the first picture (one
// walk over the mesh), and the problem put aside is freed once the open has returned. Freeing it
// edits none of the shown triangulation, so the pictures after it on the same mapping send the
// triangles walked for the first again (no second walk over the mesh), and show the same.
using OpenOverAnother = testsupport::FrameOn<::testing::Test>;
TEST_F(OpenOverAnother, ThePicturesAfterTheOpenSendTheTrianglesWalkedForTheFirst) {
    Cpp_DisplaySelections::Defaults().triangles[0] = true;
    app::InitializeView(frame.View()->ViewWindow());
    OpenExample("interpolated_pressures.preinput-kliven");
    frame.resize(900, 650);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const std::uint64_t before = TriangleMeshWalks();
    ASSERT_TRUE(frame.FileOpen(example));  // the first problem put aside
    Cpp_DisplaySelections::Defaults().triangles[0] = false;
    ASSERT_TRUE(Cpp_Kliven4Data::CurrentDataSet()->DisplayFlags().triangles[0]);
    EXPECT_EQ(TriangleMeshWalks() - before, 1u);
    const QImage first = frame.View()->Image().copy();
    ASSERT_TRUE(frame.Doc().HoldsDroppedProblem());
    frame.View()->Redraw();
    frame.View()->repaint();
    EXPECT_EQ(TriangleMeshWalks() - before, 1u);
    EXPECT_EQ(frame.View()->Image(), first);
    QCoreApplication::sendPostedEvents();  // the freeing
    ASSERT_FALSE(frame.Doc().HoldsDroppedProblem());
    frame.View()->Redraw();
    frame.View()->repaint();
    EXPECT_EQ(TriangleMeshWalks() - before, 1u);
    EXPECT_EQ(frame.View()->Image(), first);
}

}  // namespace

namespace {

// Regression: a horizontal tangent line of the radius is drawn across the whole view, and Zoom
// All counted the width it was drawn at: each press widened the view (a section 220 wide went
// -160..390, then -185..395) and the window fitted at an open followed the window's size. Zoom
// All takes the data's extent, a line without ends counting only the elevation it fixes: after
// the open, the first Zoom All and the second, from a small window and from a large one, the page
// prints the data's extent, and an item drawn at its size in the world beyond the data (a
// search's grid) whole. One case for each place such a line is drawn.
struct EdgeLineCase {
    const char* name;
    const char* analysis;  // the analysis block's lines after its heading
    double top = 0;        // the top of an item drawn above the data, 0 when none is
};

const EdgeLineCase kEdgeLines[] = {
    {"individual_circle", "Circle\n110 160\nTangent\n92\n"},
    // Its grid, 30 times its accuracy about the centre, lies within the data.
    {"circle_search", "Circle Search 1\n110 160 0.2 0.0\nTangent\n92\n"},
    // Its grid reaches 30 above the centre, above the data: the window takes it in, though the
    // view has room for it above the data, for the page shows the window alone.
    {"circle_search_grid_above", "Circle Search 1\n110 160 1.0 0.0\nTangent\n92\n", 190},
    {"fixed_grid", "Circle Search 2\n5 4\n100 150\n120 150\n120 170\n100 170\n10 1.0\n"
                   "Tangent\n92\n\n"},
};

void PrintTo(const EdgeLineCase& c, std::ostream* out) { *out << c.name; }

class EdgeLineZoomAll : public testsupport::FrameOn<::testing::TestWithParam<EdgeLineCase>> {};

TEST_P(EdgeLineZoomAll, ShowsTheDataWhateverTheWindowAndHowOftenPressed) {
    const std::filesystem::path file = dir.Path() / "tangent.preinput-kliven";
    testsupport::WriteFile(file, std::string("ENGlish units\n"
                                             "PROfile line data follow -\n"
                                             "1 1 Fill\n0 170\n80 170\n140 100\n220 100\n\n"
                                             "2 2 Foundation\n0 95\n220 95\n\n\n"
                                             "MATerial property data follow -\n"
                                             "1 Fill\n125 = unit weight\nVery Strong\n"
                                             "2 Foundation\n120 = unit weight\nVery Strong\n\n"
                                             "ANAlysis/computation data follow\n") +
                                     GetParam().analysis + "\nNO compute\n");
    app::InitializeView(frame.View()->ViewWindow());
    for (const QSize size : {QSize(1024, 768), QSize(1400, 900)}) {
        SCOPED_TRACE(size.width());
        frame.resize(size);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QApplication::processEvents();
        ASSERT_TRUE(frame.FileOpen(file));
        Cpp_Graphics::WorldRect data;
        ASSERT_TRUE(
            Cpp_Kliven4Data::ExtentsOfAllDataSets(data.xmin, data.xmax, data.ymin, data.ymax));
        ASSERT_EQ(data.xmax - data.xmin, 220.0);
        for (const char* after : {"open", "Zoom All", "Zoom All again"}) {
            SCOPED_TRACE(after);
            if (std::string(after) != "open") frame.OnCommand(ID_ZOOM_ALL);
            frame.View()->repaint();
            const Cpp_Graphics::WorldRect printed = PrintedWindow();
            EXPECT_NEAR(printed.xmin, data.xmin, 1e-6);
            EXPECT_NEAR(printed.xmax, data.xmax, 1e-6);
            EXPECT_NEAR(printed.ymin, data.ymin, 1e-6);
            if (GetParam().top == 0) {
                EXPECT_NEAR(printed.ymax, data.ymax, 1e-6);
            } else {  // to the pixel its line is drawn on
                EXPECT_GE(printed.ymax, GetParam().top);
                EXPECT_LT(printed.ymax, GetParam().top + 0.5);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Items, EdgeLineZoomAll, ::testing::ValuesIn(kEdgeLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
