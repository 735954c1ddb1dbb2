// OK in a data window keeps the view the user chose unless the data then lie outside it, and
// the analysis dialog asks before a change of shape discards the other shape's data.

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_dialogs.h"
#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "app/frame_on_example.h"
#include "core/units.h"
#include "dialogs/analysis_main_dialog.h"
#include "model/data_set.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

namespace {

using A = Cpp_AnalysisComputationData;

// Runs the action once the modal dialog of that object name is up.
void WhenDataDialog(const QString& name, std::function<void(QDialog*)> action, bool& reached) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, name, action, &reached] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || modal->objectName() != name) return;
        timer->stop();
        timer->deleteLater();
        reached = true;
        action(modal);
    });
    timer->start(10);
}

// Chooses an item of a combo box with the arrow keys, as a user does.
void ChooseIn(QWidget* d, const char* combo, int index) {
    auto* box = d->findChild<QComboBox*>(combo);
    while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
}

enum class Window { StageTwoPiezometricLines, ProfileLines, NoncircularSearch, FixedGrid };

struct ViewCase {
    const char* name;
    const char* example;
    Window window;
    // The bounds set, as a part of the data extents about their centre: above 1 they hold
    // every item and stay; below 1 items lie outside and the view is fitted to the data.
    double part;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

const ViewCase kViewCases[] = {
    {"StageTwoPiezometricTableKeeps", "embankment.preinput-kliven",
     Window::StageTwoPiezometricLines, 1.6},
    {"ProfileTableKeeps", "embankment.preinput-kliven", Window::ProfileLines, 1.6},
    {"NoncircularSearchKeeps", "embankment_noncircular_search.preinput-kliven",
     Window::NoncircularSearch, 1.6},
    {"FixedGridKeeps", "embankment_fixed_grid.preinput-kliven", Window::FixedGrid, 1.6},
    {"FixedGridFitsDataOutside", "embankment_fixed_grid.preinput-kliven", Window::FixedGrid, 0.5},
    {"StageTwoPiezometricTableFitsDataOutside", "embankment.preinput-kliven",
     Window::StageTwoPiezometricLines, 0.5},
};

class DataWindowView : public testsupport::FrameOn<::testing::TestWithParam<ViewCase>> {
protected:
    // Ctrl+A, OK in the main dialog at the data's own shape and type, then OK in the input
    // window of that name.
    void OkInAnalysisWindow(const QString& name) {
        bool mainReached = false, inputReached = false;
        WhenDataDialog(
            "analysisMainDialog",
            [&](QDialog* d) {
                WhenDataDialog(
                    name, [this](QDialog* input) { Ok(input); }, inputReached);
                testsupport::PressButton(d, QDialogButtonBox::Ok);
            },
            mainReached);
        frame.OnCommand(ID_ANALYSIS_COMPUTATION);
        EXPECT_TRUE(mainReached);
        EXPECT_TRUE(inputReached);
    }
};

TEST_P(DataWindowView, OkKeepsTheBoundsSetUnlessTheDataLieOutside) {
    const ViewCase& c = GetParam();
    OpenExample(c.example);
    frame.resize(800, 600);
    frame.show();
    app::InitializeView(frame.View()->ViewWindow());
    app::ZoomToExtents();
    frame.Redraw();
    QApplication::processEvents();
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    Cpp_Graphics::GetDataExtents(xmin, xmax, ymin, ymax);
    const double cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
    const double hw = (xmax - xmin) / 2 * c.part, hh = (ymax - ymin) / 2 * c.part;
    // Window > Set Display Bounds.
    ASSERT_TRUE(Cpp_Graphics::SetWindowCoordinates(frame.View()->ViewWindow(), cx - hw, cx + hw,
                                                   cy - hh, cy + hh, GetUnitSystem()));
    frame.Redraw();
    QApplication::processEvents();
    const Cpp_Graphics::WorldRect shown = Cpp_Graphics::GetVisibleWindow();

    switch (c.window) {
    case Window::StageTwoPiezometricLines:
        RunCommand(ID_PIEZOMETRIC_LINES_STAGE2, [this](QDialog* d) { Ok(d); });
        break;
    case Window::ProfileLines: RunCommand(ID_PROFILE_LINES, [this](QDialog* d) { Ok(d); }); break;
    case Window::NoncircularSearch: OkInAnalysisWindow("noncircularSearchDialog"); break;
    case Window::FixedGrid: OkInAnalysisWindow("fixedGridSheet"); break;
    }
    frame.Redraw();
    QApplication::processEvents();

    const Cpp_Graphics::WorldRect now = Cpp_Graphics::GetWindow();
    if (c.part > 1) {
        EXPECT_NEAR(now.xmin, shown.xmin, 1e-9);
        EXPECT_NEAR(now.xmax, shown.xmax, 1e-9);
        EXPECT_NEAR(now.ymin, shown.ymin, 1e-9);
        EXPECT_NEAR(now.ymax, shown.ymax, 1e-9);
    } else {
        EXPECT_NEAR(now.xmin, xmin, 1e-9);
        EXPECT_NEAR(now.xmax, xmax, 1e-9);
        EXPECT_NEAR(now.ymin, ymin, 1e-9);
        EXPECT_NEAR(now.ymax, ymax, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DataWindowView, ::testing::ValuesIn(kViewCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ShapeChange = testsupport::FrameOnExample;

const char* const kDiscardNoncircular =
    "The noncircular slip surface data entered are discarded when the shape of the slip "
    "surfaces becomes circles.  Do you want to change the shape?";

// Circle chosen over a noncircular search: No keeps the points and the dialog open.
TEST_F(ShapeChange, NoKeepsTheOtherShapesDataAndTheDialogOpen) {
    OpenExample("embankment_noncircular_search.preinput-kliven");
    A& data = *DataSet().AnalysisComputationData();
    ASSERT_FALSE(data.IsCircular());
    const int points = data.GetNoncircularPointList().NumberOfPoints();
    ASSERT_GT(points, 0);
    fakes.messageBoxes.answers.push_back(platform::BoxResult::No);
    bool reached = false, stayed = false;
    WhenDataDialog(
        "analysisMainDialog",
        [&](QDialog* d) {
            ChooseIn(d, "shape", 0);
            testsupport::PressButton(d, QDialogButtonBox::Ok);
            stayed = d->isVisible();
            Cancel(d);
        },
        reached);
    frame.OnCommand(ID_ANALYSIS_COMPUTATION);
    ASSERT_TRUE(reached);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(fakes.messageBoxes.Texts(), std::vector<std::string>{kDiscardNoncircular});
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Notice");
    EXPECT_FALSE(data.IsCircular());
    EXPECT_EQ(data.GetNoncircularPointList().NumberOfPoints(), points);
    EXPECT_FALSE(frame.Doc().IsModified());
}

// The dialog itself: Yes takes the other shape; the same shape, or no data, asks nothing.
TEST_F(ShapeChange, YesTakesTheOtherShapeAndWithoutDataNothingIsAsked) {
    struct Case {
        bool hasData;
        int choose;
        bool asked;
    };
    for (const Case& k : {Case{true, 0, true}, Case{true, 1, false}, Case{false, 0, false}}) {
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::Yes};
        dialogs::QtAnalysisMainDialogs dialog(&frame);
        int shape = 1, type = 1;
        bool reached = false;
        WhenDataDialog(
            "analysisMainDialog",
            [&](QDialog* d) {
                ChooseIn(d, "shape", k.choose);
                testsupport::PressButton(d, QDialogButtonBox::Ok);
                if (d->isVisible()) Cancel(d);
            },
            reached);
        EXPECT_TRUE(dialog.MainInput(shape, type, k.hasData));
        EXPECT_TRUE(reached);
        EXPECT_EQ(shape, k.choose);
        EXPECT_EQ(fakes.messageBoxes.Texts(), k.asked
                                                  ? std::vector<std::string>{kDiscardNoncircular}
                                                  : std::vector<std::string>{});
    }
}

}  // namespace
