// The work that follows the read of a problem file (points, triangulation, boundaries,
// contours) shows its progress phase by phase in the frame's progress control, and Escape stops
// it in any phase: the open fails and the problem open before stays as it was.

#include "app/document.h"
#include "app/frame_on_example.h"
#include "app/main_frame.h"

#include "platform/progress.h"
#include "platform/qt/qt_progress.h"
#include "platform/services.h"

#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Three profile lines over three materials and n pore-pressure points in random order.
std::string ProblemWithPoints(int n) {
    std::string text = "ENGlish units\nHEAding follows -\nPoints\n \nPROfile line data follow -\n";
    char row[128];
    for (int line = 1; line <= 3; ++line) {
        std::snprintf(row, sizeof row, "%6d%6d Layer %d\n", line, line, line);
        text += row;
        for (int i = 0; i <= 10; ++i) {
            std::snprintf(row, sizeof row, "%20.6f%20.6f\n", i * 10.0, 40.0 - 10.0 * line);
            text += row;
        }
        text += "\n";
    }
    text += "\nMATerial property data follow -\n";
    for (int m = 1; m <= 3; ++m) {
        std::snprintf(row, sizeof row,
                      "%6d Layer %d\n          120\n          Conventional\n          100 30\n"
                      "          Interpolate Pressures NegativeOK\n",
                      m, m);
        text += row;
    }
    text += "\nINTerpolation data follow -\nPressure values\n";
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> x(0.0, 100.0), y(0.0, 40.0);
    for (int k = 0; k < n; ++k) {
        const double py = y(random);
        std::snprintf(row, sizeof row, "     %15.6f%15.6f%15.1f%10d\n", x(random), py,
                      62.4 * (40.0 - py), 0);
        text += row;
    }
    return text + "\n\nNO compute\n";
}

// The frame's own progress control, watched: the text of every task begun, and the value of
// the control at each change, by text. When a task of the text escapeAt begins, the user
// presses Escape on the frame, which reaches the control's own filter as any key does.
class WatchedProgress final : public platform::ProgressService {
public:
    WatchedProgress(platform::qt::QtProgress& real, QWidget& window)
        : real_(real), window_(window) {
        watch_ = QObject::connect(real.Control(), &QProgressBar::valueChanged, [this](int value) {
            if (!texts.empty()) values[texts.back()].push_back(value);
        });
    }
    ~WatchedProgress() override { QObject::disconnect(watch_); }
    WatchedProgress(const WatchedProgress&) = delete;
    WatchedProgress& operator=(const WatchedProgress&) = delete;
    void Begin(const std::string& text, std::int64_t total) override {
        texts.push_back(text);
        real_.Begin(text, total);
        if (text == escapeAt) QTest::keyClick(&window_, Qt::Key_Escape);
    }
    void Step(std::int64_t done) override { real_.Step(done); }
    void End() override { real_.End(); }
    bool CancelRequested() const override { return real_.CancelRequested(); }
    bool IsActive() const override { return real_.IsActive(); }

    std::string escapeAt;
    std::vector<std::string> texts;
    std::map<std::string, std::vector<int>> values;

private:
    platform::qt::QtProgress& real_;
    QWidget& window_;
    QMetaObject::Connection watch_;
};

class OpenProgress : public testsupport::FrameOn<::testing::Test> {
protected:
    void SetUp() override { frame.show(); }
    std::string Written() {
        fs::path written;
        EXPECT_TRUE(app::SavePreprocessorDataFile(dir.Path() / "written.preinput-kliven",
                                                  app::kDocumentExtension, written));
        return testsupport::ReadFile(written);
    }
};

const std::vector<std::string> kPhases = {"Checking points", "Building points", "Triangulating",
                                          "Boundaries", "Contours"};

// Escape in any phase after the read fails the open with no box but the question about the
// unsaved changes: the problem open before keeps its data, path, title and unsaved changes, and
// the control is hidden.
TEST_F(OpenProgress, EscapeInAnyPhaseAfterTheReadKeepsTheProblemOpenBefore) {
    OpenExample("layered_embankment.preinput-kliven");
    frame.Doc().SetModifiedFlag(true);
    const std::string before = Written();
    const QString title = frame.windowTitle();
    const fs::path points = dir.Path() / "points.preinput-kliven";
    testsupport::WriteFile(points, ProblemWithPoints(300));
    for (const std::string& phase : kPhases) {
        SCOPED_TRACE(phase);
        WatchedProgress progress(frame.Progress(), frame);
        progress.escapeAt = phase;
        platform::Services().SetProgress(&progress);
        fakes.messageBoxes.requests.clear();
        fakes.messageBoxes.answers = {platform::BoxResult::No};  // keep the changes unsaved
        const bool opened = frame.FileOpen(points);
        platform::Services().SetProgress(nullptr);
        EXPECT_FALSE(opened);
        // Stopped in the phase itself: none after it began.
        ASSERT_FALSE(progress.texts.empty());
        EXPECT_EQ(progress.texts.front(), "Reading");
        EXPECT_EQ(progress.texts.back(), phase);
        EXPECT_EQ(fakes.messageBoxes.Texts(),
                  std::vector<std::string>{"Save changes to layered_embankment.preinput-kliven?"});
        EXPECT_EQ(fakes.statusLine.Text(), "Opening cancelled.");
        EXPECT_FALSE(frame.Progress().IsActive());
        EXPECT_FALSE(frame.Progress().Control()->isVisible());
        EXPECT_EQ(frame.Doc().PathName(), example);
        EXPECT_TRUE(frame.Doc().IsModified());
        EXPECT_EQ(frame.windowTitle(), title);
        EXPECT_EQ(Written(), before);
    }
    // Without Escape the same file opens.
    WatchedProgress progress(frame.Progress(), frame);
    platform::Services().SetProgress(&progress);
    fakes.messageBoxes.answers = {platform::BoxResult::No};
    EXPECT_TRUE(frame.FileOpen(points));
    platform::Services().SetProgress(nullptr);
    EXPECT_EQ(frame.Doc().PathName(), points);
}

// After the read, each phase shows its own text and its value rises from 0 to 100; the long
// ones move on the way, so the window repaints and Escape is seen while they run.
TEST_F(OpenProgress, EachPhaseAfterTheReadRisesTo100) {
    const fs::path points = dir.Path() / "points.preinput-kliven";
    testsupport::WriteFile(points, ProblemWithPoints(150000));
    WatchedProgress progress(frame.Progress(), frame);
    platform::Services().SetProgress(&progress);
    const bool opened = frame.FileOpen(points);
    platform::Services().SetProgress(nullptr);
    ASSERT_TRUE(opened);
    std::vector<std::string> expected = {"Reading"};
    expected.insert(expected.end(), kPhases.begin(), kPhases.end());
    EXPECT_EQ(progress.texts, expected);
    for (const std::string& phase : kPhases) {
        SCOPED_TRACE(phase);
        const std::vector<int>& values = progress.values[phase];
        ASSERT_FALSE(values.empty());
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        EXPECT_EQ(values.back(), 100);
    }
    for (const char* phase : {"Building points", "Triangulating", "Contours"})
        EXPECT_GE(progress.values[phase].size(), 3u) << phase;
    EXPECT_FALSE(frame.Progress().IsActive());
    EXPECT_FALSE(frame.Progress().Control()->isVisible());
}

}  // namespace
