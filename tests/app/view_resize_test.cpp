// A bar that appears or goes inside a frame of the same size (the view shorter or taller at an
// edge, its corner moved for a bar above it) keeps the view's scale and what the drawing shows
// on the screen: the kept picture moves with it and only what the view uncovered, with the axes,
// is drawn at once; what is placed for the visible window (material numbers, contour labels)
// follows with the exact picture once the view pauses, as after a scroll.

#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "core/units.h"
#include "editing/bars/tool_dialog_bars.h"
#include "frame_on_example.h"
#include "graphics/graphics.h"
#include "model/data_set.h"

#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <string>
#include <tuple>

namespace {

// A mark on the kept picture that no drawing of the data makes: where it is found after a
// resize, the picture was kept, not drawn again.
constexpr QRgb kKeptMark = 0xFF13579B;

// The pixels that differ between two pictures of one size, outside the area left out.
int DifferingOutside(const QImage& a, const QImage& b, const QRect& leftOut) {
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!leftOut.contains(x, y) && a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

// How the view changes size: a tool's bar shown under the tool bar then hidden (the corner
// moves down and back), the same bar docked at the bottom by the user shown then hidden, or the
// edit options over the tool's bar hidden then shown (the corner moves up and back). The frame's
// bars dock only at the top and the bottom.
enum class ResizeBy { ToolBar, BottomBar, TopBar };

std::string ResizeName(ResizeBy by) {
    switch (by) {
    case ResizeBy::ToolBar: return "tool_bar";
    case ResizeBy::BottomBar: return "bottom_bar";
    case ResizeBy::TopBar: return "top_bar";
    }
    return {};
}

template <class Base>
class ResizeOnFrame : public testsupport::FrameOn<Base> {
protected:
    using testsupport::FrameOn<Base>::frame;
    void Open(const char* example, bool labels) {
        app::InitializeView(view()->ViewWindow());
        this->OpenExample(example);
        if (!labels) {
            Cpp_Kliven4DataSet& data = *Cpp_Kliven4Data::CurrentDataSet();
            data.DisplayFlags().materialNumbers = false;
            for (int k = 0; k < 2; ++k) data.DisplayFlags().contours[k] = false;
        }
        frame.EnterSelectMode();
        frame.resize(900, 650);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QApplication::processEvents();
        Redrawn();
    }
    app::DrawingView* view() { return frame.View(); }
    QImage Redrawn() {
        view()->Redraw();
        view()->repaint();
        return view()->Image().copy();
    }
    // The first change (smaller, or the corner moved up) or the second (back again).
    void Change(ResizeBy by, bool first) {
        switch (by) {
        case ResizeBy::ToolBar: frame.DialogBar(BarInterpolation)->setVisible(first); break;
        case ResizeBy::BottomBar: {
            QDockWidget* bar = frame.DialogBar(BarInterpolation);
            if (frame.dockWidgetArea(bar) != Qt::BottomDockWidgetArea)
                frame.addDockWidget(Qt::BottomDockWidgetArea, bar);
            bar->setVisible(first);
            break;
        }
        case ResizeBy::TopBar: frame.DialogBar(BarEditingMain)->setVisible(!first); break;
        }
        QApplication::processEvents();
        view()->repaint();
    }
    // Puts the mark on the kept picture at the middle of the view and changes the size; where
    // the mark is now.
    QRect MarkAndChange(ResizeBy by, bool first) {
        const QPoint middle(view()->width() / 2, view()->height() / 2);
        EXPECT_TRUE(view()->DrawOnPicture([&](platform::DeviceContext& dc) {
            dc.FillRect({middle.x(), middle.y(), middle.x() + 3, middle.y() + 3}, 0x9B5713);
            return platform::DeviceRect{middle.x(), middle.y(), middle.x() + 3, middle.y() + 3};
        }));
        const QSize before = view()->size();
        const QPoint corner = view()->mapTo(&frame, QPoint(0, 0));
        Change(by, first);
        EXPECT_NE(view()->size(), before);
        return {middle - (view()->mapTo(&frame, QPoint(0, 0)) - corner), QSize(3, 3)};
    }
};

class ViewResizeOnFrame
    : public ResizeOnFrame<::testing::TestWithParam<std::tuple<const char*, ResizeBy>>> {
protected:
    void SetUp() override { Open(std::get<0>(GetParam()), false); }
};

// The mark moved with the kept picture; the rest equals a whole drawing at the new size (the
// examples without figures placed for the visible window, such as loads' arrows). A
// picture drawn again whole loses the mark; a picture moved by the wrong amount, a strip left
// undrawn, axes or a frame border left where they were differ in hundreds of pixels.
TEST_P(ViewResizeOnFrame, KeepsThePictureAndDrawsWhatItUncoveredAsAWholeDrawing) {
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first change" : "change back");
        const QRect mark = MarkAndChange(std::get<1>(GetParam()), first);
        const QImage resized = view()->Image().copy();
        EXPECT_EQ(resized.pixel(mark.topLeft()), kKeptMark);
        EXPECT_EQ(resized.pixel(mark.bottomRight()), kKeptMark);
        EXPECT_EQ(DifferingOutside(resized, Redrawn(), mark), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ViewResizeOnFrame,
    ::testing::Combine(::testing::Values("embankment.preinput-kliven",
                                         "interpolated_pressures.preinput-kliven"),
                       ::testing::Values(ResizeBy::ToolBar, ResizeBy::BottomBar, ResizeBy::TopBar)),
    [](const auto& info) {
        std::string name = std::get<0>(info.param);
        name = name.substr(0, name.find('.'));
        return name + "_" + ResizeName(std::get<1>(info.param));
    });

class ExplicitWindowResize : public ResizeOnFrame<::testing::TestWithParam<ResizeBy>> {};

// After Set Display Bounds (an explicit window fills the view without the fit's margin), a bar
// that appears or goes keeps the scale and what the drawing shows where it is on the screen: the
// world point of every screen pixel stays, the moved corner aside.
TEST_P(ExplicitWindowResize, KeepsTheDrawingWhereItIsOnTheScreen) {
    Open("embankment.preinput-kliven", false);
    ASSERT_TRUE(
        Cpp_Graphics::SetWindowCoordinates(view()->ViewWindow(), -20, 180, 0, 60, GetUnitSystem()));
    Redrawn();
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first change" : "change back");
        const Cpp_Graphics::ViewMapping before = Cpp_Graphics::ViewMappingInUse();
        const QPoint corner = view()->mapTo(&frame, QPoint(0, 0));
        Change(GetParam(), first);
        const QPoint move = view()->mapTo(&frame, QPoint(0, 0)) - corner;
        const Cpp_Graphics::ViewMapping& now = Cpp_Graphics::ViewMappingInUse();
        ASSERT_FALSE(now.stale);
        EXPECT_NEAR(now.xScale, before.xScale, 1e-9 * before.xScale);
        EXPECT_NEAR(now.xOffset + move.x(), before.xOffset, 1e-6);
        EXPECT_NEAR(now.yOffset + move.y(), before.yOffset, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Bars, ExplicitWindowResize,
                         ::testing::Values(ResizeBy::ToolBar, ResizeBy::BottomBar,
                                           ResizeBy::TopBar),
                         [](const auto& info) { return ResizeName(info.param); });

using LabelledResizeOnFrame = ResizeOnFrame<::testing::Test>;

// With the material numbers and contour labels shown, the exact picture follows the kept one
// once the view pauses; until then the kept picture stays (on a slow or busy machine the pause
// may have passed already: then the exact picture is rightly there).
TEST_F(LabelledResizeOnFrame, TheExactPictureFollowsOnceTheViewPauses) {
    Open("interpolated_pressures.preinput-kliven", true);
    QElapsedTimer sinceResize;
    sinceResize.start();
    const QRect mark = MarkAndChange(ResizeBy::ToolBar, true);
    if (sinceResize.elapsed() < app::DrawingView::kExactAfterScrollMs) {
        EXPECT_EQ(view()->Image().pixel(mark.topLeft()), kKeptMark);
    }
    this->WaitForTheExactPicture();
    view()->repaint();
    const QImage exact = view()->Image().copy();
    EXPECT_NE(exact.pixel(mark.topLeft()), kKeptMark);
    EXPECT_EQ(exact, Redrawn());
}

}  // namespace
