// The digest of what Save writes, which keeps the title's "*" true after every step: it changes
// exactly when the saved text changes, whichever way the interpolation points (whose digest is
// kept between steps) were edited; it only looks; and a step that changes no point measures no
// point, however many the problem holds.

#include "app/document.h"
#include "app/frame_on_example.h"
#include "core/command_ids.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/vertex.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::FrameOnExample;

struct s_PointEdit {
    const char* name;
    bool changesTheFile;
    std::function<void(Cpp_Kliven4DataSet&)> edit;
};

Cpp_InterpolationDataSet& Pressures(Cpp_Kliven4DataSet& dataSet) {
    return *dataSet.InterpolationData(1)->FindDataSet(1, 0);
}

Cpp_VERTEX* VertexOf(Cpp_InterpolationDataSet& set, int index) {
    Cpp_VERTEX* v = set.GetVertexList().First();
    for (int i = 0; i < index && v; ++i) v = v->Next();
    return v;
}

const auto kYes = [] { return true; };

// Every way the program changes interpolation points: through the triangulation's vertices (the
// point tool, the selection's moves, deletes and values), through the point list (tables,
// rescales, imports), through the data sets and the source records; and edits that come back to
// where they started.
std::vector<s_PointEdit> PointEdits() {
    return {
        {"a point added with the tool", true,
         [](Cpp_Kliven4DataSet& d) { Pressures(d).AddPoint(5.0, 5.0, 99.5); }},
        {"a vertex moved", true,
         [](Cpp_Kliven4DataSet& d) {
             Cpp_VERTEX* v = VertexOf(Pressures(d), 5);
             Pressures(d).MoveVertex(v, v->X() + 1.0, v->Y() + 0.5, kYes);
         }},
        {"a vertex deleted", true,
         [](Cpp_Kliven4DataSet& d) {
             Cpp_VERTEX* v = VertexOf(Pressures(d), 7);
             Pressures(d).DeleteVertex(v);
         }},
        {"a vertex given a value, the points following", true,
         [](Cpp_Kliven4DataSet& d) {
             Cpp_VERTEX* v = VertexOf(Pressures(d), 3);
             v->SetFirstValue(v->FirstValue() + 0.25);
             Pressures(d).PointsFollowVertices();
         }},
        {"a point given a value in the list", true,
         [](Cpp_Kliven4DataSet& d) { Pressures(d).EditablePoints()[2].SetValue(1.5); }},
        {"every point moved (a rescale)", true,
         [](Cpp_Kliven4DataSet& d) {
             for (Cpp_InterpolationPoint& p : Pressures(d).EditablePoints())
                 p.Transform(1.0, 10.0, 1.0, 0.0);
         }},
        {"a point left to the file it was imported from", true,
         [](Cpp_Kliven4DataSet& d) { Pressures(d).EditablePoints()[0].SetImported(true); }},
        {"the list's last point removed", true,
         [](Cpp_Kliven4DataSet& d) { Pressures(d).EditablePoints().pop_back(); }},
        {"the pressures named from a point file", true,
         [](Cpp_Kliven4DataSet& d) {
             d.InterpolationData(1)->Source(Cpp_InterpolationData::kPressure) = {1, "points.dat",
                                                                                 true, false};
         }},
        {"the pressures deleted", true,
         [](Cpp_Kliven4DataSet& d) { d.InterpolationData(1)->DeleteDataSetsOfKind(1); }},
        {"r-sub-u values begun", true,
         [](Cpp_Kliven4DataSet& d) {
             Cpp_InterpolationDataSet* receiving = nullptr;
             d.InterpolationData(1)->AddPointToDataSet(2, 0, 10.0, 10.0, 0.2, 0.0, 0.0, receiving);
         }},
        {"pressures of the second stage begun", true,
         [](Cpp_Kliven4DataSet& d) {
             Cpp_InterpolationDataSet* receiving = nullptr;
             d.InterpolationData(2)->AddPointToDataSet(1, 0, 10.0, 10.0, 500.0, 0.0, 0.0,
                                                       receiving);
         }},
        {"a vertex moved and moved back", false,
         [](Cpp_Kliven4DataSet& d) {
             Cpp_VERTEX* v = VertexOf(Pressures(d), 5);
             const double x = v->X(), y = v->Y();
             Pressures(d).MoveVertex(v, x + 1.0, y + 0.5, kYes);
             Pressures(d).MoveVertex(v, x, y, kYes);
         }},
        {"a point given the value it has", false,
         [](Cpp_Kliven4DataSet& d) {
             Cpp_InterpolationPoint& p = Pressures(d).EditablePoints()[2];
             p.SetValue(p.Value());
         }},
        {"the point list made again from the vertices", false,
         [](Cpp_Kliven4DataSet& d) { Pressures(d).RebuildPoints(); }},
    };
}

class DocumentDigest : public FrameOnExample {
protected:
    // Every reuse of the digest kept of the points is checked against a fresh one: none may
    // differ.
    void SetUp() override {
        Cpp_InterpolationData::SetKeptDigestCheck(true);
        mismatches_ = Cpp_InterpolationData::KeptDigestMismatches();
        OpenExample("interpolated_pressures.preinput-kliven");
    }
    void TearDown() override {
        EXPECT_EQ(Cpp_InterpolationData::KeptDigestMismatches(), mismatches_)
            << "a kept digest of the points differed from a fresh one";
        Cpp_InterpolationData::SetKeptDigestCheck(false);
        FrameOnExample::TearDown();
    }
    std::uint64_t mismatches_ = 0;
};

TEST_F(DocumentDigest, ChangesExactlyWhenTheSavedTextChangesWhicheverWayThePointsWereEdited) {
    for (const s_PointEdit& edit : PointEdits()) {
        SCOPED_TRACE(edit.name);
        // The example afresh: the edit before is dropped unasked.
        frame.Doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame.FileOpen(example));
        // Measured once before, as the step before the edit would have: the digest kept of the
        // points must not hide the edit.
        const std::optional<std::uint64_t> before = app::DocumentDigest();
        const std::string textBefore = app::SavedDocumentText();
        ASSERT_TRUE(before.has_value());
        edit.edit(DataSet());
        const std::optional<std::uint64_t> after = app::DocumentDigest();
        const std::string textAfter = app::SavedDocumentText();
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(textAfter != textBefore, edit.changesTheFile);
        EXPECT_EQ(*after != *before, textAfter != textBefore);
        // Measured again with nothing changed: the same.
        EXPECT_EQ(app::DocumentDigest(), after);
    }
}

TEST_F(DocumentDigest, OnlyLooksAsksNothingAndMakesNoDataSet) {
    // Points read with more decimals than the preferences give: a save asks whether to use
    // them, the digest does not.
    DataSet().InterpolationData(1)->NoteDecimalsSeen(12);
    const std::uint64_t pointEdits = interpolation_edits::Count();
    const std::uint64_t triangulationEdits = triangulation_edits::Count();
    const std::size_t boxes = fakes.messageBoxes.Texts().size();
    ASSERT_TRUE(app::DocumentDigest().has_value());
    EXPECT_EQ(fakes.messageBoxes.Texts().size(), boxes);
    EXPECT_EQ(interpolation_edits::Count(), pointEdits);
    EXPECT_EQ(triangulation_edits::Count(), triangulationEdits);

    // A new problem has no data set until a step makes one; measuring it makes none, and a
    // save (which makes one) writes what the digest measured.
    frame.Doc().OnNewDocument();
    Cpp_Kliven4DataSet::SetGraphicsOutputFlag(false);
    const std::optional<std::uint64_t> empty = app::DocumentDigest();
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(Cpp_Kliven4Data::NumberOfDataSets(), 0);
    EXPECT_EQ(Cpp_Kliven4Data::CurrentDataSetOrNull(), nullptr);
    EXPECT_FALSE(Cpp_Kliven4DataSet::GraphicsOutputFlag());
    Cpp_Kliven4Data::CurrentDataSet();
    EXPECT_EQ(app::DocumentDigest(), empty);
}

TEST_F(DocumentDigest, AStepThatChangesNoPointMeasuresNoPoint) {
    frame.resize(1000, 700);
    frame.show();
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QWidget* view = frame.View();
    const QPoint middle = view->rect().center();
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a wheel notch",
         [&] {
             QWheelEvent wheel(middle, view->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(view, &wheel);
         }},
        {"a Ctrl+wheel zoom notch",
         [&] {
             QWheelEvent wheel(middle, view->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton,
                               Qt::ControlModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(view, &wheel);
             QTest::keyRelease(view, Qt::Key_Control);
         }},
        {"Escape", [&] { QTest::keyClick(view, Qt::Key_Escape); }},
        {"a click on an empty spot",
         [&] { QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"a tool button and back",
         [&] {
             QTest::mouseClick(
                 frame.MainToolBar()->widgetForAction(frame.Action(ID_ENTER_PROFILE_LINES)),
                 Qt::LeftButton);
             QTest::mouseClick(frame.MainToolBar()->widgetForAction(frame.Action(ID_SELECT_ITEMS)),
                               Qt::LeftButton);
         }},
        {"a Ctrl tap", [&] { QTest::keyClick(view, Qt::Key_Control); }},
        {"a Shift tap", [&] { QTest::keyClick(view, Qt::Key_Shift); }},
    };
    // The open measured the points for the title; what the first paint makes is left behind.
    QApplication::processEvents();
    frame.Doc().SettleModifiedMark();
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        const std::uint64_t measured = Cpp_InterpolationData::DocumentDigestsMade();
        step();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(Cpp_InterpolationData::DocumentDigestsMade(), measured);
        EXPECT_FALSE(frame.Doc().IsModified());
    }
    // Every button of the tool bar that keeps the problem as it is (the tools, the data windows
    // cancelled, the stage switch and the zooms), each followed by Escape and the selection
    // tool: none measures a point. The buttons that open, store or print a problem are left out.
    const std::vector<QAction*> storing = {
        frame.Action(ID_FILE_NEW),   frame.Action(ID_FILE_OPEN),    frame.Action(ID_FILE_SAVE),
        frame.Action(ID_FILE_PRINT), frame.Action(ID_CONTEXT_HELP), frame.Action(ID_HELP),
        frame.Action(ID_APP_ABOUT)};
    // Every window a button opens is cancelled, and a menu closed.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    closer.start(10);
    int walked = 0;
    for (QAction* action : frame.MainToolBar()->actions()) {
        QWidget* button = frame.MainToolBar()->widgetForAction(action);
        if (!button || !action->isEnabled() || action->isSeparator() ||
            std::find(storing.begin(), storing.end(), action) != storing.end())
            continue;
        SCOPED_TRACE(action->text().toStdString());
        const std::uint64_t measured = Cpp_InterpolationData::DocumentDigestsMade();
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(view, Qt::Key_Escape);
        QTest::mouseClick(frame.MainToolBar()->widgetForAction(frame.Action(ID_SELECT_ITEMS)),
                          Qt::LeftButton);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(Cpp_InterpolationData::DocumentDigestsMade(), measured);
        // A slip-surface tool's first use gives the problem its defaults, which Save writes:
        // taken as stored, so that the next step starts from a clean title again.
        frame.Doc().SetModifiedFlag(false);
        ++walked;
    }
    closer.stop();
    EXPECT_GT(walked, 20);

    // A step that changes a point is measured, and marked.
    const std::uint64_t measured = Cpp_InterpolationData::DocumentDigestsMade();
    Pressures(DataSet()).AddPoint(5.0, 5.0, 99.5);
    frame.Doc().SettleModifiedMark();
    EXPECT_GT(Cpp_InterpolationData::DocumentDigestsMade(), measured);
    EXPECT_TRUE(frame.Doc().IsModified());
}

}  // namespace
