// Interpolation points added with the tool, deleted and moved on the real frame (offscreen):
// only the triangles and points that change are drawn on the view's kept picture, which then
// shows what a full redraw of the same data shows.

#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "core/command_ids.h"
#include "editing/bars/edit_options_bar.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/selection/selection_list.h"
#include "editing/tools/interpolation_tool.h"
#include "frame_on_example.h"
#include "graphics/graphics.h"
#include "model/data_set.h"
#include "porepressure/contour_control_points.h"
#include "porepressure/interpolation_data.h"

#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Pixels that differ between two pictures of one size.
int Differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

class InterpolationRedraw : public testsupport::FrameOn<::testing::Test> {
public:
    void SetUp() override {
        app::InitializeView(view()->ViewWindow());
        frame.resize(900, 650);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        Cpp_Kliven4DataSet& data = *Cpp_Kliven4Data::CurrentDataSet();
        s_DisplayFlagsType& flags = data.DisplayFlags();
        flags.triangles[0] = true;
        flags.contours[0] = false;
        flags.interpolationValues[0] = false;
        // A grid of pressures, a little shaken so that no four points share a circle.
        Cpp_InterpolationData& pressures = *data.InterpolationData(1);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 5; ++j) {
                const double x = 10 + 16 * i + (j % 3) * 1.7, y = 10 + 18 * j + (i % 2) * 2.3;
                pressures.AddPointToDataSet(1, 0, x, y, x + y, 0, 0, set);
            }
        set->RebuildVertices();
        ASSERT_TRUE(set->Triangulate());
        set->ComputeBoundary();
        Cpp_Graphics::SetWindow(0, 110, 0, 110);
        Cpp_Graphics::InvalidateScale();
        frame.OnCommand(ID_ENTER_PRESSURE_INTERPOLATION_POINTS);
        Redrawn();
    }
    app::DrawingView* view() { return frame.View(); }

    void Click(double x, double y) {
        const QPoint at(Cpp_Graphics::XToPixel(x), Cpp_Graphics::YToPixel(y));
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, at, view()->mapToGlobal(at), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(view(), &event);
        }
        drawn = frame.Tools().Tool<InterpolationTool>().DrawnInPlace();
    }
    // A point deleted or moved as a selected point is; `drawn` says whether it was drawn in
    // place.
    bool Delete(Cpp_VERTEX* v) {
        return InterpolationTool::DeletePoint(*Cpp_Kliven4Data::CurrentDataSet(), *set, v, &drawn);
    }
    bool Move(Cpp_VERTEX* v, double x, double y) {
        return InterpolationTool::MovePoint(*Cpp_Kliven4Data::CurrentDataSet(), *set, v, x, y,
                                            &drawn);
    }
    Cpp_VERTEX* VertexNear(double x, double y) {
        Cpp_VERTEX* best = nullptr;
        for (Cpp_VERTEX* v = set->GetVertexList().First(); v; v = v->Next())
            if (!best || v->DistanceTo(x, y) < best->DistanceTo(x, y)) best = v;
        return best;
    }
    // What the view shows now, and what a full redraw of the same data shows.
    QImage Shown() {
        view()->repaint();
        return view()->Image().copy();
    }
    QImage Redrawn() {
        view()->Redraw();
        view()->repaint();
        return view()->Image().copy();
    }

    // The edit is drawn on the view's picture in place (with `onlyWhatChanged`, without a whole
    // picture), changes it, and leaves it as a whole redraw of the same data draws it.
    void ExpectDrawnInPlaceAsAWholeRedraw(const std::function<void(InterpolationRedraw&)>& edit,
                                          bool onlyWhatChanged) {
        Redrawn();
        const QImage before = Shown();
        const int whole = view()->WholePictures();
        drawn = false;
        edit(*this);
        EXPECT_TRUE(drawn);
        const QImage inPlace = Shown();
        if (onlyWhatChanged) {
            EXPECT_EQ(view()->WholePictures(), whole);
        }
        EXPECT_NE(inPlace, before);
        EXPECT_EQ(Differing(inPlace, Redrawn()), 0);
    }

    // The example with material numbers and contour labels (placed for the visible window)
    // open, contours shown, in the select mode picking pressure points.
    void SelectOnTheExample() {
        OpenExample("interpolated_pressures.preinput-kliven");
        Cpp_Kliven4DataSet& data = *Cpp_Kliven4Data::CurrentDataSet();
        data.DisplayFlags().contours[0] = true;
        ASSERT_TRUE(data.ProfileLines().GetShowMaterialNumbers());
        set = data.InterpolationData(1)->DataSets().front().get();
        frame.EnterSelectMode();
        TheToolBars().editingMain.Controls().SetIndex(CmDialogBarEditingMain::IdSelect, 7);
        // The bar of the fixture's tool goes with the tool.
        frame.DialogBar(BarInterpolation)->setVisible(false);
        Settle(false);
    }
    // The events posted run, with or without the pause after which the view draws its exact
    // picture, and the view painted.
    void Settle(bool pause) {
        QApplication::processEvents();
        if (pause) WaitForTheExactPicture();
        view()->repaint();
    }
    // The case of the tests of a picture taken up after the bar came back: with or without the
    // view's pause between the bar's going and coming back.
    void DeleteAsTheBarComesAndGoes(bool pausedBetween);
    void PressDelete() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(view(), &press);
    }

    Cpp_InterpolationDataSet* set = nullptr;
    double shift = 0.0;  // of the clicks of a second round
    bool drawn = false;  // the last edit's drawing in place
};

struct s_Edit {
    const char* name;
    std::function<void(InterpolationRedraw&)> run;
};

TEST_F(InterpolationRedraw, AddedDeletedAndMovedPointsAreDrawnInPlaceAsAFullRedrawDrawsThem) {
    const s_Edit edits[] = {
        {"a click inside a triangle",
         [](InterpolationRedraw& t) { t.Click(41.3 + t.shift, 47.9); }},
        {"a click outside the points",
         [](InterpolationRedraw& t) { t.Click(104.0, 60.0 + t.shift); }},
        {"a click below the points", [](InterpolationRedraw& t) { t.Click(55.0 + t.shift, 3.0); }},
        {"an inner point deleted",
         [](InterpolationRedraw& t) { ASSERT_TRUE(t.Delete(t.VertexNear(45, 46))); }},
        {"a corner point deleted",
         [](InterpolationRedraw& t) { ASSERT_TRUE(t.Delete(t.VertexNear(10, 10))); }},
        {"an inner point moved a little",
         [](InterpolationRedraw& t) {
             Cpp_VERTEX* v = t.VertexNear(60, 30);
             ASSERT_TRUE(t.Move(v, v->X() + 2.0, v->Y() - 1.5));
         }},
    };
    // With the triangles shown, and with the point symbols alone.
    for (const bool triangles : {true, false})
        for (const s_Edit& edit : edits) {
            SCOPED_TRACE(std::string(edit.name) + (triangles ? "" : ", triangles hidden"));
            Cpp_Kliven4Data::CurrentDataSet()->DisplayFlags().triangles[0] = triangles;
            shift = triangles ? 0.0 : 4.0;
            ExpectDrawnInPlaceAsAWholeRedraw(edit.run, false);
        }
}

// With contours shown an edit draws again only the rectangles it changed (the triangles, the
// contour lines and the labels that moved), each as a whole drawing draws it there.
TEST_F(InterpolationRedraw, WithContoursShownAnEditDrawsOnlyWhatChangedAsAFullRedrawDrawsIt) {
    const s_Edit edits[] = {
        {"a click inside a triangle",
         [](InterpolationRedraw& t) { t.Click(41.3 + t.shift, 47.9); }},
        {"a click outside the points",
         [](InterpolationRedraw& t) { t.Click(104.0, 60.0 + t.shift); }},
        {"an inner point deleted",
         [](InterpolationRedraw& t) { ASSERT_TRUE(t.Delete(t.VertexNear(45, 46))); }},
        {"a corner point deleted",
         [](InterpolationRedraw& t) { ASSERT_TRUE(t.Delete(t.VertexNear(10, 10))); }},
        {"an inner point moved a little",
         [](InterpolationRedraw& t) {
             Cpp_VERTEX* v = t.VertexNear(60, 30);
             ASSERT_TRUE(t.Move(v, v->X() + 2.0, v->Y() - 1.5));
         }},
    };
    Cpp_Kliven4Data::CurrentDataSet()->DisplayFlags().contours[0] = true;
    for (const bool triangles : {true, false})
        for (const s_Edit& edit : edits) {
            SCOPED_TRACE(std::string(edit.name) + (triangles ? "" : ", triangles hidden"));
            Cpp_Kliven4Data::CurrentDataSet()->DisplayFlags().triangles[0] = triangles;
            shift = triangles ? 0.0 : 4.0;
            Redrawn();
            ASSERT_FALSE(set->GetContours().Labels().empty());
            ExpectDrawnInPlaceAsAWholeRedraw(edit.run, true);
        }
}

// A point under a contour label moved across the line: the line bends there, its middle and so
// its label move, and the label's old place shows the line again.
TEST_F(InterpolationRedraw, WithContoursShownALabelMovedByAnEditIsDrawnWhereItGoes) {
    Cpp_Kliven4Data::CurrentDataSet()->DisplayFlags().contours[0] = true;
    Redrawn();
    const QImage before = Shown();
    const auto& labels = set->GetContours().Labels();
    ASSERT_FALSE(labels.empty());
    const double lx = labels.front()->X(), ly = labels.front()->Y();
    Cpp_VERTEX* v = VertexNear(lx, ly);
    const int whole = view()->WholePictures();
    ASSERT_TRUE(Move(v, v->X() + 1.2, v->Y() + 1.0));
    EXPECT_TRUE(drawn);
    const QImage inPlace = Shown();
    EXPECT_EQ(view()->WholePictures(), whole);
    ASSERT_FALSE(labels.empty());
    EXPECT_TRUE(labels.front()->X() != lx || labels.front()->Y() != ly);
    EXPECT_NE(inPlace, before);
    EXPECT_EQ(Differing(inPlace, Redrawn()), 0);
}

// What the view is asked to draw again on its picture, passed on to it.
class RepaintsKept : public Cpp_Graphics::ViewWindow {
public:
    explicit RepaintsKept(Cpp_Graphics::ViewWindow& view) : view_(view) {}
    platform::DeviceRect ClientRect() const override { return view_.ClientRect(); }
    int PixelsPerInchX() const override { return view_.PixelsPerInchX(); }
    int PixelsPerInchY() const override { return view_.PixelsPerInchY(); }
    bool DrawOverlay(const platform::DeviceRect& touched,
                     const Cpp_Graphics::OverlayDrawing& draw) override {
        return view_.DrawOverlay(touched, draw);
    }
    bool DrawOnPicture(const Cpp_Graphics::PictureDrawing& draw) override {
        return view_.DrawOnPicture(draw);
    }
    bool RepaintOnPicture(const std::vector<platform::DeviceRect>& rects) override {
        kept.insert(kept.end(), rects.begin(), rects.end());
        return view_.RepaintOnPicture(rects);
    }
    std::vector<platform::DeviceRect> kept;

private:
    Cpp_Graphics::ViewWindow& view_;
};

// Contour lines across the whole width, a point deleted in the middle of them: the lines are
// drawn again only near it (what changed of them), and the picture is what a whole redraw
// draws.
TEST_F(InterpolationRedraw, ADeleteAmongLongContourLinesDrawsAgainOnlyNearThePoint) {
    set->Clear();
    Cpp_InterpolationData& pressures = *Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1);
    for (int i = 0; i <= 50; ++i)
        for (int j = 0; j <= 25; ++j) {
            const double x = 5 + 2 * i + (j % 3) * 0.3, y = 5 + 4 * j + (i % 2) * 0.45;
            pressures.AddPointToDataSet(1, 0, x, y, 62.4 * (110 - y), 0, 0, set);
        }
    set->RebuildVertices();
    ASSERT_TRUE(set->Triangulate());
    set->ComputeBoundary();
    Cpp_Kliven4Data::CurrentDataSet()->DisplayFlags().contours[0] = true;
    Redrawn();
    const auto& lines = set->GetContours().Lines();
    ASSERT_GT(lines.size(), 10u);
    const double span = Cpp_Graphics::XToPixel(105.0) - Cpp_Graphics::XToPixel(5.0);
    const QImage before = Shown();
    // Each drawing of the view makes it the window again: the edit goes through the recorder.
    Cpp_Graphics::ViewWindow* window = Cpp_Graphics::WindowPointer();
    RepaintsKept kept(*window);
    Cpp_Graphics::SetWindowPointer(&kept);
    const int whole = view()->WholePictures();
    ASSERT_TRUE(Delete(VertexNear(53.1, 53.0)));
    Cpp_Graphics::SetWindowPointer(window);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(view()->WholePictures(), whole);
    const QImage inPlace = Shown();
    EXPECT_NE(inPlace, before);
    EXPECT_EQ(Differing(inPlace, Redrawn()), 0);
    ASSERT_FALSE(kept.kept.empty());
    int left = kept.kept.front().left, right = kept.kept.front().right;
    for (const platform::DeviceRect& r : kept.kept)
        left = std::min(left, r.left), right = std::max(right, r.right);
    EXPECT_LT(right - left, span / 4);
}

// On a problem with profile lines, material fills and labels under the contours, the
// rectangles drawn again show each layer as the whole picture does.
TEST_F(InterpolationRedraw, OnAProblemWithMaterialsAnEditDrawsOnlyWhatChangedAsAFullRedrawDrawsIt) {
    OpenExample("interpolated_pressures.preinput-kliven");
    s_DisplayFlagsType& flags = Cpp_Kliven4Data::CurrentDataSet()->DisplayFlags();
    flags.contours[0] = true;
    flags.triangles[0] = true;
    set = Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1)->DataSets().front().get();
    ASSERT_GT(set->GetTriangleList().CountTriangles(), 0);
    const s_Edit edits[] = {
        {"an inner point deleted",
         [](InterpolationRedraw& t) { ASSERT_TRUE(t.Delete(t.VertexNear(60, 16))); }},
        {"a point on the profile moved",
         [](InterpolationRedraw& t) {
             Cpp_VERTEX* v = t.VertexNear(100, 28);
             ASSERT_TRUE(t.Move(v, v->X() + 3.0, v->Y() + 1.0));
         }},
    };
    for (const s_Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        ExpectDrawnInPlaceAsAWholeRedraw(edit.run, true);
    }
}

// In select mode the Delete key on a selected point and an arrow key on one draw only what
// changed, the selection's highlight going with the point.
TEST_F(InterpolationRedraw, WithContoursShownTheSelectionsDeleteAndNudgeDrawOnlyWhatChanged) {
    Cpp_Kliven4Data::CurrentDataSet()->DisplayFlags().contours[0] = true;
    frame.EnterSelectMode();
    TheToolBars().editingMain.Controls().SetIndex(CmDialogBarEditingMain::IdSelect, 7);
    const struct {
        const char* name;
        Qt::Key key;
        int pointsGone;
    } keys[] = {{"the Delete key", Qt::Key_Delete, 1}, {"the right arrow", Qt::Key_Right, 0}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        Redrawn();
        const Cpp_VERTEX* v = VertexNear(45, 46);
        Click(v->X(), v->Y());
        ASSERT_EQ(GetCurrentSelection().Count(), 1);
        const QImage selected = Shown();
        const int points = set->CountPoints();
        const int whole = view()->WholePictures();
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier);
        QApplication::sendEvent(view(), &press);
        const QImage inPlace = Shown();
        EXPECT_EQ(view()->WholePictures(), whole);
        EXPECT_EQ(set->CountPoints(), points - k.pointsGone);
        EXPECT_NE(inPlace, selected);
        EXPECT_EQ(Differing(inPlace, Redrawn()), 0);
    }
}

// A click on a point shows the point's bar over the view, which gets shorter; the Delete key
// hides it again. The view keeps the exact picture of the size it leaves, and takes it up when it
// gets that size back, with the edits made since drawn on it: neither that picture nor the part
// the bar covered is drawn again, at once or once the view pauses. Each direction, on the example
// with material numbers and contour labels (placed for the visible window): the picture is what
// a whole redraw draws. A whole redraw in between (the data changed) leaves nothing to take up.
TEST_F(InterpolationRedraw, ABarThatGoesAsItCameTakesUpThePictureKeptAtThatSize) {
    SelectOnTheExample();
    const struct {
        const char* name;
        bool backToShorter;  // the next click's bar checked, not the Delete's
        bool redrawBetween;
    } rounds[] = {{"to the taller view", false, false},
                  {"back to the shorter view", true, false},
                  {"after a whole redraw", false, true}};
    const double xs[] = {60, 100, 140};
    for (std::size_t r = 0; r < std::size(rounds); ++r) {
        SCOPED_TRACE(rounds[r].name);
        Redrawn();
        const int taller = view()->height();
        const Cpp_VERTEX* v = VertexNear(xs[r], 16);
        Click(v->X(), v->Y());
        Settle(true);
        ASSERT_EQ(GetCurrentSelection().Count(), 1);
        ASSERT_LT(view()->height(), taller);
        if (rounds[r].redrawBetween) {
            view()->Redraw();
            Settle(false);
        }
        int taken = view()->PicturesTakenUp();
        int whole = view()->WholePictures();
        const int points = set->CountPoints();
        PressDelete();
        Settle(!rounds[r].backToShorter);
        EXPECT_EQ(set->CountPoints(), points - 1);
        EXPECT_EQ(view()->height(), taller);
        if (rounds[r].backToShorter) {
            const Cpp_VERTEX* w = VertexNear(xs[r], 28);
            Click(w->X(), w->Y());
            taken = view()->PicturesTakenUp();
            whole = view()->WholePictures();
            Settle(true);
            ASSERT_LT(view()->height(), taller);
        }
        EXPECT_EQ(view()->PicturesTakenUp(), taken + (rounds[r].redrawBetween ? 0 : 1));
        if (!rounds[r].redrawBetween) {
            EXPECT_EQ(view()->WholePictures(), whole);
        }
        const QImage shown = view()->Image().copy();
        EXPECT_EQ(Differing(shown, Redrawn()), 0);
        if (rounds[r].backToShorter) {
            PressDelete();  // and the bar goes with the point
            Settle(false);
        }
    }
}

// After a whole redraw there is no picture of the other size: the Delete key's resize draws the
// strip the bar uncovered, the exact picture to follow once the view pauses. A click before then
// brings the bar back; the picture left waiting is kept all the same, and the next Delete takes
// it up, waiting again: a bar that comes and goes quickly does not draw its strip at every
// resize. The deletion is drawn on the picture of the new size, and once the view pauses the
// picture is what a whole redraw draws. Where the view paused before the bar came back (as a busy
// machine may make it do at any time), the picture taken up is exact already: the deletion drawn
// on it, the labels it moves too, leaves it as a whole redraw draws it, with no exact drawing to
// wait for.
void InterpolationRedraw::DeleteAsTheBarComesAndGoes(bool pausedBetween) {
    const auto clickNear = [this](double x, double y) {
        const Cpp_VERTEX* v = VertexNear(x, y);
        Click(v->X(), v->Y());
    };
    SelectOnTheExample();
    Redrawn();
    const int taller = view()->height();
    clickNear(60, 16);
    Settle(true);
    ASSERT_LT(view()->height(), taller);
    view()->Redraw();
    Settle(false);
    PressDelete();
    Settle(pausedBetween);
    ASSERT_EQ(view()->height(), taller);
    // Left waiting unless the view paused (a busy machine may hold the test back that long).
    const bool leftWaiting = view()->ExactPictureToCome();
    if (pausedBetween) {
        EXPECT_FALSE(leftWaiting);
    }
    clickNear(100, 16);  // the bar back
    Settle(false);
    ASSERT_LT(view()->height(), taller);
    const int taken = view()->PicturesTakenUp();
    const int points = set->CountPoints();
    PressDelete();
    // The key's own handling resizes the view and draws the deletion on the picture taken up.
    EXPECT_EQ(view()->PicturesTakenUp(), taken + 1);
    EXPECT_EQ(set->CountPoints(), points - 1);
    EXPECT_EQ(view()->ExactPictureToCome(), leftWaiting);
    const int whole = view()->WholePictures();
    Settle(true);
    EXPECT_EQ(view()->height(), taller);
    // The exact picture, on the pause, where one was left waiting.
    EXPECT_EQ(view()->WholePictures(), whole + (leftWaiting ? 1 : 0));
    const QImage shown = view()->Image().copy();
    EXPECT_EQ(Differing(shown, Redrawn()), 0);
}

TEST_F(InterpolationRedraw, APictureLeftBeforeItsExactDrawingIsTakenUpAndMadeExactOnThePause) {
    DeleteAsTheBarComesAndGoes(false);
}

TEST_F(InterpolationRedraw, APictureMadeExactBeforeTheBarCameBackIsTakenUpExactWithTheChange) {
    DeleteAsTheBarComesAndGoes(true);
}

// Steep contour lines side by side, seen from far enough that their labels crowd and some are
// left out where they would overlap an earlier one.
class CrowdedContourLabels : public InterpolationRedraw {
public:
    void SetUp() override {
        InterpolationRedraw::SetUp();
        Cpp_Kliven4Data::CurrentDataSet()->DisplayFlags().contours[0] = true;
        Cpp_Graphics::SetWindow(-150, 250, -150, 250);
        Cpp_Graphics::InvalidateScale();
        Values([](double x, double y) { return 2.0 * x + 0.1 * y; });
    }
    void Values(double (*f)(double, double)) {
        for (Cpp_VERTEX* v = set->GetVertexList().First(); v; v = v->Next())
            v->SetFirstValue(f(v->X(), v->Y()));
        set->PointsFollowVertices();
        Redrawn();
    }
    int LabelledLines() const {
        int n = 0;
        for (const auto& line : set->GetContours().Lines()) n += line->IsLabelled() ? 1 : 0;
        return n;
    }
};

TEST_F(CrowdedContourLabels, AnEditRepaintsWhatItChangedAsAWholeDrawingDrawsIt) {
    ASSERT_GE(LabelledLines(), 10);
    ASSERT_GE(set->GetContours().Labels().size(), 3u);
    ASSERT_LT(set->GetContours().Labels().size(), static_cast<size_t>(LabelledLines()));
    const s_Edit edits[] = {
        {"a point under the labels moved",
         [](InterpolationRedraw& t) {
             Cpp_VERTEX* v = t.VertexNear(45, 46);
             ASSERT_TRUE(t.Move(v, v->X() + 3.0, v->Y() + 1.0));
         }},
        {"a point at the side deleted",
         [](InterpolationRedraw& t) { ASSERT_TRUE(t.Delete(t.VertexNear(90, 28))); }},
        {"a point added between lines", [](InterpolationRedraw& t) { t.Click(66.0, 53.0); }},
    };
    for (const s_Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        ExpectDrawnInPlaceAsAWholeRedraw(edit.run, true);
    }
}

// The labels of the lines far from the rectangles drawn again are still placed, to leave out
// the same later labels, but those lines are neither copied for drawing nor drawn. The lines
// crowd on the right; the edit is at the left edge, where none passes.
TEST_F(CrowdedContourLabels, AnEditBuildsForDrawingOnlyTheLinesNearWhatItChanged) {
    Values([](double x, double y) { return x * x * x / 1000.0 + 0.1 * y; });
    const std::int64_t beforeWhole = Cpp_ContourControlPointList::WorkingListsBegun();
    Redrawn();
    const std::int64_t wholeDrawing =
        Cpp_ContourControlPointList::WorkingListsBegun() - beforeWhole;
    ASSERT_GE(wholeDrawing, 10);
    const std::int64_t before = Cpp_ContourControlPointList::WorkingListsBegun();
    Cpp_VERTEX* v = VertexNear(10, 46);
    ASSERT_TRUE(Move(v, v->X() + 1.0, v->Y() + 0.5));
    ASSERT_TRUE(drawn);
    const QImage inPlace = Shown();
    const std::int64_t built = Cpp_ContourControlPointList::WorkingListsBegun() - before;
    EXPECT_LE(built, 4) << "of " << wholeDrawing << " lines";
    EXPECT_EQ(Differing(inPlace, Redrawn()), 0);
}

}  // namespace
