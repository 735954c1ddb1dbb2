// Highlights of selected items drawn on a real image: each one changes the picture, drawing it a
// second time gives the picture back pixel for pixel, and marks never reach a printed page; on
// the view, the highlight stays in step with the selection.

#include "editing/selection/selection.h"

#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "editing/input/view_input.h"
#include "editing/selection/selection_list.h"
#include "frame_on_example.h"
#include "graphics/axes.h"
#include "graphics/graphics.h"
#include "graphics/line.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "platform/qt/image_dc.h"
#include "profile/profile_line.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

TEST(SelectionHighlight, DrawnTwiceLeavesTheImageAndNeverPrints) {
    Cpp_Graphics::SetScaleState(0, 100, 0, 100, 0, 10, 1000, -10, 0, 100, 0, 100);
    Cpp_Graphics::SetPrintRects(0, 0, 1000, 1000);
    Cpp_Kliven4DataSet ds{1};
    Cpp_ProfileLine* line = ds.ProfileLines().CreateLine(1, 1, "");
    line->AddPoint(20, 50);
    line->AddPoint(60, 40);
    line->NumberPoints();
    line->SetLabelFrame({400, 300, 420, 330});
    line->SetMaterialLabelFrame({600, 500, 620, 530});

    Cpp_Selection point, segment, label, material;
    point.SetPointItem(&ds, 0, SEL_PROFILE_POINT, line, line->FirstPoint());
    segment.SetSegmentItem(&ds, 0, SEL_PROFILE_SEGMENT, line, line->FirstPoint());
    s_SelectionReferences refs;
    refs.ref1 = line;
    label.SetFromValues(&ds, 0, SEL_PROFILE_LABEL, refs);
    material.SetFromValues(&ds, 0, SEL_MATERIAL_LABEL, refs);

    QImage image(1000, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 1000; y += 7) image.setPixel(y, y, qRgb(10, 200, 30));
    const QImage before = image.copy();
    for (const Cpp_Selection* s : {&point, &segment, &label, &material}) {
        SCOPED_TRACE(s->GetType());
        for (int mode : {Cpp_Graphics::kOutputScreen, Cpp_Graphics::kOutputPrinter}) {
            {
                platform::qt::ImageDeviceContext dc(image);
                s->DrawHighlighted(RenderContext(dc, Cpp_Graphics::ViewMappingInUse(), mode));
            }
            EXPECT_EQ(image == before, mode != Cpp_Graphics::kOutputScreen);
            {
                platform::qt::ImageDeviceContext dc(image);
                s->DrawHighlighted(RenderContext(dc, Cpp_Graphics::ViewMappingInUse(), mode));
            }
            EXPECT_EQ(image, before);
        }
    }
    // The point's mark: the four 4 x 4 squares around its pixel (200, 500).
    {
        platform::qt::ImageDeviceContext dc(image);
        point.DrawHighlighted(
            RenderContext(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen));
    }
    int inverted = 0;
    for (int y = 490; y < 510; ++y)
        for (int x = 190; x < 210; ++x) inverted += image.pixel(x, y) != before.pixel(x, y);
    EXPECT_EQ(inverted, 64);
    EXPECT_NE(image.pixel(197, 503), before.pixel(197, 503));
    EXPECT_EQ(image.pixel(200, 500), before.pixel(200, 500));
}

// A press held on a selected item whose kind starts no drag (a material region, the area of the
// fixed search grid), moved and released, leaves the highlight on; a click on empty space then
// clears the selection and its highlight, so the view is what a whole drawing shows.
struct HeldPressCase {
    const char* name;
    const char* example;
    double x, y;  // a point of the item, the only one there
    int kind;
};

void PrintTo(const HeldPressCase& c, std::ostream* os) { *os << c.name; }

// The pixels that differ between two pictures of one size.
int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

class HeldPressOnSelection : public testsupport::FrameOn<::testing::TestWithParam<HeldPressCase>> {
protected:
    void Mouse(QEvent::Type type, QPoint at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, at, frame.View()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(frame.View(), &event);
    }
    // A click; false when it showed a menu of the items under the cursor (closed unchosen).
    bool Click(QPoint at) {
        bool menu = false;
        QTimer close;
        QObject::connect(&close, &QTimer::timeout, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menu = true;
                popup->close();
            }
        });
        close.start(10);
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at);
        return !menu;
    }
    QImage Redrawn() {
        frame.View()->Redraw();
        frame.View()->repaint();
        return frame.View()->Image().copy();
    }
};

TEST_P(HeldPressOnSelection, LeavesTheHighlightInStepWithTheSelection) {
    const HeldPressCase& c = GetParam();
    app::InitializeView(frame.View()->ViewWindow());
    OpenExample(c.example);
    frame.EnterSelectMode();
    frame.resize(900, 650);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QImage nothingSelected = Redrawn();
    const platform::DevicePoint p = Cpp_Graphics::WorldToPixel(c.x, c.y);
    const QPoint at(p.x, p.y);
    ASSERT_TRUE(Click(at));
    ASSERT_TRUE(GetCurrentSelection().HasOneItem());
    ASSERT_EQ(GetCurrentSelection().GetNth(1)->GetType(), c.kind);
    const QImage selected = frame.View()->Image().copy();
    ASSERT_GT(DifferingPixels(selected, nothingSelected), 0);

    // Held past the drag delay, moved and released: still selected, still highlighted.
    Mouse(QEvent::MouseButtonPress, at);
    QTest::qWait(static_cast<int>(kDragDelayMilliseconds) + 50);
    Mouse(QEvent::MouseMove, at + QPoint(25, 15));
    Mouse(QEvent::MouseMove, at + QPoint(40, 30));
    Mouse(QEvent::MouseButtonRelease, at + QPoint(40, 30));
    EXPECT_TRUE(GetCurrentSelection().HasOneItem());
    EXPECT_FALSE(frame.Doc().IsModified());
    EXPECT_EQ(DifferingPixels(frame.View()->Image(), selected), 0);

    // A click on empty space: nothing selected, nothing highlighted.
    const platform::DeviceRect axes = Cpp_Axes::Frame();
    EXPECT_TRUE(Click(QPoint(axes.left + 12, axes.top + 12)));
    EXPECT_TRUE(GetCurrentSelection().IsEmpty());
    EXPECT_EQ(DifferingPixels(frame.View()->Image(), nothingSelected), 0);
}

const HeldPressCase kHeldPressCases[] = {
    {"MaterialRegion", "embankment.preinput-kliven", 150, 20, SEL_MATERIAL_REGION},
    {"SearchGridArea", "embankment_fixed_grid.preinput-kliven", 58, 68, SEL_SEARCH_GRID},
};

INSTANTIATE_TEST_SUITE_P(Kinds, HeldPressOnSelection, ::testing::ValuesIn(kHeldPressCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
