// OK after a change in a data window keeps the view the user chose unless the data then lie
// outside it, OK with
// nothing changed changes nothing, and the analysis dialog asks before a change of shape discards
// the other shape's data.

#include "analysis/analysis_computation_data.h"
#include "analysis/analysis_dialogs.h"
#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "app/frame_on_example.h"
#include "core/data_entry_style.h"
#include "core/units.h"
#include "dialogs/analysis_main_dialog.h"
#include "model/data_set.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <ostream>
#include <string>
#include <vector>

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

// Replaces the text of a field of the dialog, as a user does.
void RetypeField(QDialog* d, const char* name, const QString& text) {
    auto* edit = d->findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    testsupport::Retype(edit, text);
}

class DataWindowView : public testsupport::FrameOn<::testing::TestWithParam<ViewCase>> {
protected:
    // Ctrl+A, OK in the main dialog at the data's own shape and type, then a change in the input
    // window of that name and OK.
    void ChangeInAnalysisWindow(const QString& name, const char* field, const QString& text) {
        bool mainReached = false, inputReached = false;
        WhenDataDialog(
            "analysisMainDialog",
            [&](QDialog* d) {
                WhenDataDialog(
                    name,
                    [this, field, text](QDialog* input) {
                        RetypeField(input, field, text);
                        Ok(input);
                    },
                    inputReached);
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

    const Cpp_Graphics::ViewMapping mapping = Cpp_Graphics::ViewMappingInUse();

    // A change inside the data's extents in each window.
    switch (c.window) {
    case Window::StageTwoPiezometricLines:
        RunCommand(ID_PIEZOMETRIC_LINES_STAGE2, [this](QDialog* d) {
            QTest::mouseClick(d->findChild<QPushButton*>("newLine"), Qt::LeftButton);
            Type(d, 1, 1, "0");
            Type(d, 1, 2, "20");
            Type(d, 2, 1, "160");
            Type(d, 2, 2, "25");
            Ok(d);
        });
        break;
    case Window::ProfileLines:
        RunCommand(ID_PROFILE_LINES, [this](QDialog* d) {
            RetypeField(d, "description", "Embankment fill, compacted");
            Ok(d);
        });
        break;
    case Window::NoncircularSearch:
        ChangeInAnalysisWindow("noncircularSearchDialog", "maximumSteepness", "44");
        break;
    case Window::FixedGrid: ChangeInAnalysisWindow("fixedGridSheet", "corner1x", "56"); break;
    }
    EXPECT_TRUE(frame.Doc().IsModified());
    frame.Redraw();
    QApplication::processEvents();

    const Cpp_Graphics::WorldRect now = Cpp_Graphics::GetWindow();
    if (c.part > 1) {
        // The drawing stays where it was on the screen, at its scale.
        const Cpp_Graphics::ViewMapping& kept = Cpp_Graphics::ViewMappingInUse();
        EXPECT_NEAR(kept.xScale, mapping.xScale, 1e-9 * mapping.xScale);
        EXPECT_NEAR(kept.xOffset, mapping.xOffset, 1e-6);
        EXPECT_NEAR(kept.yOffset, mapping.yOffset, 1e-6);
    } else {
        // Fitted again as Zoom All fits: the data, and what is drawn around them.
        EXPECT_LE(now.xmin, xmin);
        EXPECT_GE(now.xmax, xmax);
        EXPECT_LE(now.ymin, ymin);
        EXPECT_GE(now.ymax, ymax);
        app::ZoomToExtents();
        const Cpp_Graphics::WorldRect all = Cpp_Graphics::GetWindow();
        EXPECT_NEAR(now.xmin, all.xmin, 1e-9);
        EXPECT_NEAR(now.xmax, all.xmax, 1e-9);
        EXPECT_NEAR(now.ymin, all.ymin, 1e-9);
        EXPECT_NEAR(now.ymax, all.ymax, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DataWindowView, ::testing::ValuesIn(kViewCases),
                         [](const auto& info) { return std::string(info.param.name); });

// OK with nothing changed, in every data window: the document stays unmodified and the view
// keeps its mapping, after Set Display Bounds (an explicit window, which fills the view without
// the fit's margin) as after Zoom All. Every window that opens on the way is closed with OK.
struct UnchangedCase {
    const char* name;
    const char* example;
    int command;
    int style;  // the data-entry style: 2 the tables, 1 the list windows
};

void PrintTo(const UnchangedCase& c, std::ostream* os) { *os << c.name; }

const UnchangedCase kUnchangedCases[] = {
    {"Heading", "embankment.preinput-kliven", ID_HEADING, 2},
    {"ProfileTable", "embankment.preinput-kliven", ID_PROFILE_LINES, 2},
    {"ProfileList", "embankment.preinput-kliven", ID_PROFILE_LINES, 1},
    {"MaterialsStage1", "embankment.preinput-kliven", ID_MATERIALS_STAGE1, 2},
    {"MaterialsStage2", "embankment.preinput-kliven", ID_MATERIALS_STAGE2, 2},
    {"PiezometricTableStage1", "embankment.preinput-kliven", ID_PIEZOMETRIC_LINES_STAGE1, 2},
    {"PiezometricListStage1", "embankment.preinput-kliven", ID_PIEZOMETRIC_LINES_STAGE1, 1},
    {"PiezometricTableStage2", "embankment.preinput-kliven", ID_PIEZOMETRIC_LINES_STAGE2, 2},
    {"PressureTable", "interpolated_pressures.preinput-kliven", ID_PRESSURE_VALUES_STAGE1, 2},
    {"PressureList", "interpolated_pressures.preinput-kliven", ID_PRESSURE_VALUES_STAGE1, 1},
    {"RSubUTable", "interpolated_pressures.preinput-kliven", ID_RSUBU_VALUES_STAGE1, 2},
    {"StrengthTable", "interpolated_pressures.preinput-kliven", ID_STRENGTH_VALUES_STAGE2, 2},
    {"SlopeLine", "embankment.preinput-kliven", ID_SLOPE_LINE, 2},
    {"DistributedLoadTable", "loaded_embankment.preinput-kliven", ID_DISTRIBUTED_LOADS_STAGE1, 2},
    {"DistributedLoadList", "loaded_embankment.preinput-kliven", ID_DISTRIBUTED_LOADS_STAGE1, 1},
    {"LineLoadTable", "loaded_embankment.preinput-kliven", ID_LINE_LOADS_STAGE1, 2},
    {"LineLoadList", "loaded_embankment.preinput-kliven", ID_LINE_LOADS_STAGE1, 1},
    {"LineLoadStage2", "loaded_embankment.preinput-kliven", ID_LINE_LOADS_STAGE2, 2},
    {"ReinforcementTable", "reinforced_embankment.preinput-kliven", ID_REINFORCEMENT, 2},
    {"ReinforcementList", "reinforced_embankment.preinput-kliven", ID_REINFORCEMENT, 1},
    {"NailProperties", "reinforced_embankment.preinput-kliven", ID_DEFINE_NAIL_PROPERTIES, 2},
    {"NailLayouts", "reinforced_embankment.preinput-kliven", ID_NAIL_LAYOUTS, 2},
    {"GeogridProperties", "reinforced_embankment.preinput-kliven", ID_DEFINE_GEOGRID_PROPERTIES, 2},
    {"GeogridLayouts", "reinforced_embankment.preinput-kliven", ID_GEOGRID_LAYOUTS, 2},
    {"IndividualGeogrids", "reinforced_embankment.preinput-kliven", ID_INDIVIDUAL_GEOGRIDS, 2},
    {"AnalysisCircle", "embankment.preinput-kliven", ID_ANALYSIS_COMPUTATION, 2},
    {"AnalysisCircleSearch", "embankment_circle_search.preinput-kliven", ID_ANALYSIS_COMPUTATION,
     2},
    {"AnalysisFixedGrid", "embankment_fixed_grid.preinput-kliven", ID_ANALYSIS_COMPUTATION, 2},
    {"NoncircularSearchTable", "embankment_noncircular_search.preinput-kliven",
     ID_ANALYSIS_COMPUTATION, 2},
    {"NoncircularSearchList", "embankment_noncircular_search.preinput-kliven",
     ID_ANALYSIS_COMPUTATION, 1},
    {"OptionalAnalysisData", "embankment.preinput-kliven", ID_OPTIONAL_ANALYSIS_DATA, 2},
    {"OtherData", "embankment.preinput-kliven", ID_OTHER_DATA, 2},
};

class UnchangedDataWindow : public testsupport::FrameOn<::testing::TestWithParam<UnchangedCase>> {
protected:
    // Runs the command, pressing OK in every window that comes up; the windows' names.
    std::vector<QString> OkInEveryWindow(int command) {
        std::vector<QString> windows;
        QTimer okEach;
        QObject::connect(&okEach, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            windows.push_back(dialog->objectName());
            auto* box = dialog->findChild<QDialogButtonBox*>();
            QPushButton* ok = box ? box->button(QDialogButtonBox::Ok) : nullptr;
            // A window that stays open after its OK a few times is cancelled (and fails).
            if (!ok || windows.size() > 8) {
                ADD_FAILURE() << "no OK, or OK did not close "
                              << dialog->objectName().toStdString();
                dialog->reject();
                return;
            }
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        okEach.start(10);
        frame.OnCommand(command);
        okEach.stop();
        return windows;
    }
};

TEST_P(UnchangedDataWindow, OkChangesNeitherTheViewNorTheModifiedMark) {
    const UnchangedCase& c = GetParam();
    SetDataEntryStyle(c.style);
    OpenExample(c.example);
    frame.resize(800, 600);
    frame.show();
    app::InitializeView(frame.View()->ViewWindow());
    for (const bool explicitWindow : {false, true}) {
        SCOPED_TRACE(explicitWindow ? "Set Display Bounds" : "Zoom All");
        app::ZoomToExtents();
        frame.Redraw();
        QApplication::processEvents();
        if (explicitWindow) {
            // Bounds that hold every item, so that no change could need another view.
            double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
            Cpp_Graphics::GetDataExtents(xmin, xmax, ymin, ymax);
            const double cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
            const double hw = (xmax - xmin) * 0.8, hh = (ymax - ymin) * 0.8;
            ASSERT_TRUE(Cpp_Graphics::SetWindowCoordinates(
                frame.View()->ViewWindow(), cx - hw, cx + hw, cy - hh, cy + hh, GetUnitSystem()));
            frame.Redraw();
            QApplication::processEvents();
        }
        const Cpp_Graphics::ViewMapping before = Cpp_Graphics::ViewMappingInUse();
        ASSERT_FALSE(frame.Doc().IsModified());

        const std::vector<QString> windows = OkInEveryWindow(c.command);
        frame.View()->repaint();
        QApplication::processEvents();

        EXPECT_FALSE(windows.empty());
        EXPECT_FALSE(frame.Doc().IsModified())
            << testing::PrintToString(fakes.messageBoxes.Texts());
        const Cpp_Graphics::ViewMapping& now = Cpp_Graphics::ViewMappingInUse();
        EXPECT_FALSE(now.stale);
        EXPECT_EQ(now.xScale, before.xScale);
        EXPECT_EQ(now.xOffset, before.xOffset);
        EXPECT_EQ(now.yOffset, before.yOffset);
        EXPECT_EQ(now.visible, before.visible);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, UnchangedDataWindow, ::testing::ValuesIn(kUnchangedCases),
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
