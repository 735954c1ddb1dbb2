// The user's steps on a big problem in the real main window: the program's frame with its view,
// shown offscreen, the big document open (40 profile lines of 500 points, 1e5 and 1e6
// interpolation points: big_model_document.h), each step given as the input a user gives it
// (keys, clicks and the wheel sent to the real widgets, a command through its menu action or
// its key) and measured from the input until the program is idle again: the events it posted
// handled and every timer it started run (Settle), so that work the program leaves for after
// the step counts with it. Times are the processor time of the whole process (every thread,
// user and system); the wall clock of the waits is not.
//
// Each step twice: on a clean title (the problem as opened or saved, no "*"), and after a change
// (the heading changed through its data window, Data > Heading for Problem, so the title shows
// "*"):
//
//   Nothing          no input: what the wait for idleness costs by itself
//   Escape           Escape in the view, select mode, nothing selected
//   ClickEmpty       a click of select mode on an empty spot of the view (the corner, outside
//                    the data)
//   ClickPoint       a click of select mode on a point of a profile line in the middle of the
//                    problem (the view zoomed in on it 64 times, so that the point stands alone
//                    under the cursor): it is selected
//   Wheel            a wheel notch over the middle of the view, zoomed in twice: the view
//                    scrolls (up, then down at the next iteration)
//   CtrlWheelZoom    Ctrl pressed, a wheel notch over the middle (zoom in, then out at the next
//                    iteration), Ctrl released
//   ToolButtons      the profile-line tool's button of the main tool bar clicked, then the select
//                    button: two steps
//   CtrlTap          Ctrl pressed and released alone; ShiftTap: the same with Shift
//   Open             File > Open of a copy of the document until it is drawn and idle (after a
//                    change, "Save changes?" answered No)
//   Save             Ctrl+S over the document's own file
//   SaveAs           File > Save As to another file (two in turn)
//   DataWindowSame   Data > Heading for Problem, the real window driven offscreen, OK without a
//                    change; DataWindowChanged: the heading changed, then OK
//
// Counters: marked (the share of the steps after which the title showed "*"). PeakMemory, one
// case a size: the peak and resident growth per interpolation point over the program without a
// problem (VmHWM, VmRSS), after the open, after ten wheel notches and after three saves (Ctrl+S),
// each phase's own peak. The Time column is the measure; the CPU column is the main thread's over
// the whole iteration, the step's preparation with it. The frame stands as the program places it
// on the platform's screen (offscreen: a view of about 800 x 670 pixels).
//
// The program uses only what the program had before the title's mark was settled after every
// step (the frame, its document, view and actions, the services, the heading window), so that
// the same file builds in the tree of an older commit and the two builds compare:
//     bench/compare-builds OLD_BUILD/bench/bench_user_steps_qt build/bench/bench_user_steps_qt
// Every case fixes its iterations (1 under DRAVONET_BENCH_ONCE, run_once.h):
//     build/bench/bench_user_steps_qt [--benchmark_filter=/clean/]

#include "app/application.h"
#include "app/document.h"
#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "app/main_frame.h"
#include "big_model_document.h"
#include "core/command_ids.h"
#include "dialogs/text_dialogs.h"
#include "editing/base/cursor_modes.h"
#include "editing/base/edit_modes.h"
#include "editing/input/tool.h"
#include "editing/selection/selection_list.h"
#include "graphics/graphics.h"
#include "model/data_sets.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "porepressure/interpolation_data.h"
#include "process_measures.h"
#include "run_once.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <malloc.h>
#include <time.h>

namespace fs = std::filesystem;

namespace {

constexpr long kSizes[] = {100000, 1000000};

using benchmeasure::StatusKilobytes;
using benchmeasure::Wait;
constexpr auto CpuSeconds = benchmeasure::ProcessCpuSeconds;

// Until the program is idle: the posted events handled, then waits of kQuietMs (longer than any
// timer a step starts: the exact picture after a scroll or zoom, the settling of the title's
// mark) until one of them passes without work. Bounded: a program that never rests is measured
// for kQuietMs * kMostWaits at most.
constexpr int kQuietMs = app::DrawingView::kExactAfterScrollMs + 100;
constexpr int kMostWaits = 40;
constexpr double kIdleSeconds = 0.002;  // what a quiet wait may use

void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    for (int i = 0; i < kMostWaits; ++i) {
        const double start = CpuSeconds();
        Wait(kQuietMs);
        if (CpuSeconds() - start < kIdleSeconds) return;
    }
}

// The peak resident size (VmHWM) starts again from what is resident now.
void ResetPeak() {
    if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
}

// The questions of the program: "Save changes to ...?" is answered No; any other question is
// answered No (or Cancel, or OK where that is all) and noted, which ends the case in an error.
class Boxes final : public platform::MessageBoxService {
public:
    platform::BoxResult Show(const platform::MessageBoxRequest& request) override {
        using platform::BoxButtons;
        using platform::BoxResult;
        if (request.text.rfind("Save changes to ", 0) != 0) unexpected.push_back(request.text);
        switch (request.buttons) {
        case BoxButtons::Ok: return BoxResult::Ok;
        case BoxButtons::OkCancel: return BoxResult::Cancel;
        case BoxButtons::YesNo:
        case BoxButtons::YesNoCancel: return BoxResult::No;
        }
        return BoxResult::Cancel;
    }
    std::vector<std::string> unexpected;
};

// The file windows of Open and Save As answer the file set here.
class Files final : public platform::FileDialogService {
public:
    std::optional<fs::path> GetOpenFileName(const platform::FileDialogRequest&) override {
        return answer;
    }
    std::optional<fs::path> GetSaveFileName(const platform::FileDialogRequest&) override {
        return answer;
    }
    std::optional<fs::path> BrowseForFolder(const std::string&, const fs::path&) override {
        return std::nullopt;
    }
    std::optional<fs::path> answer;
};

// The windows that come up: the one a step expects is given its action (once it runs its own
// event loop); any other window or menu is closed and noted, which ends the case in an error.
class Windows final : public QObject {
public:
    Windows() { QCoreApplication::instance()->installEventFilter(this); }
    ~Windows() override { QCoreApplication::instance()->removeEventFilter(this); }
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    std::function<void(QDialog*)> expected;
    std::vector<std::string> unexpected;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && (widget->isModal() || widget->windowType() == Qt::Popup))
                QTimer::singleShot(0, this, [this] { Answer(); });
        }
        return false;
    }

private:
    void Answer() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            unexpected.push_back("a menu");
            popup->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog && expected) {
            const auto action = std::move(expected);
            expected = nullptr;
            action(dialog);
            return;
        }
        unexpected.push_back("the window \"" + modal->windowTitle().toStdString() + "\"");
        if (dialog)
            dialog->reject();
        else
            modal->close();
    }
};

enum class Mark { kClean, kChanged };
// How the view stands before the step: the whole problem (Zoom All), zoomed in twice over the
// middle, or zoomed in 64 times on the point that ClickPoint clicks.
enum class Shown { kAll, kZoomed, kPoint };

// The program, its frame shown and active, and the big document of the size open.
class Program {
public:
    Program() : program_({"dravonet"}) {
        platform::Services().SetMessageBoxes(&boxes_);
        platform::Services().SetFileDialogs(&files_);
        app::MainFrame& frame = Frame();
        frame.resize(1600, 1000);
        frame.show();
        frame.InitialUpdate();
        Activate();
        Settle();
    }
    ~Program() { Frame().Doc().SetModifiedFlag(false); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    app::MainFrame& Frame() { return program_.Frame(); }
    app::DrawingView& View() { return *Frame().View(); }

    static fs::path Workspace() {
        static const fs::path folder = [] {
            const fs::path f = fs::temp_directory_path() / "dravonet_bench_user_steps";
            fs::create_directories(f);
            return f;
        }();
        return folder;
    }
    // The document's own file (which Save writes), the file Open reads (never written), and the
    // two files of Save As.
    static fs::path OwnFile(long n) {
        return Workspace() / ("problem_" + std::to_string(n) + ".preinput-kliven");
    }
    static fs::path OpenedFile(long n) {
        return Workspace() / ("opened_" + std::to_string(n) + ".preinput-kliven");
    }
    static fs::path OtherFile(long n, int which) {
        return Workspace() /
               ("other_" + std::to_string(n) + "_" + std::to_string(which) + ".preinput-kliven");
    }

    // The frame's keys (Ctrl+S) reach it only while it is the active window, which a window
    // that came and went may have left without one.
    bool Activate() {
        app::MainFrame& frame = Frame();
        if (QApplication::activeWindow() == &frame) return true;
        frame.activateWindow();
        QApplication::setActiveWindow(&frame);
        return QTest::qWaitForWindowActive(&frame);
    }

    // The document of n points opened, clean, unless it is open already.
    bool EnsureOpen(long n, std::string& error) {
        if (openSize_ == n) return true;
        const fs::path source = bigmodel::Document(n);
        for (const fs::path& copy : {OwnFile(n), OpenedFile(n)})
            fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
        app::MainFrame& frame = Frame();
        frame.Doc().SetModifiedFlag(false);
        openSize_ = -1;
        if (!frame.FileOpen(OwnFile(n))) {
            error = "the document of " + std::to_string(n) + " points was not opened";
            return false;
        }
        Settle();
        openSize_ = n;
        FindClickedPoint();
        return true;
    }
    // After a step that opened another document.
    void Opened(long n) { openSize_ = n; }
    void Forget() { openSize_ = -1; }

    // The frame made ready for a step: no step under way, nothing selected, select mode, the
    // view as asked, the keys in the view, the title as asked, the document's own file when
    // asked; then idle.
    bool Prepare(long n, Mark mark, Shown shown, bool ownFile, std::string& error) {
        app::MainFrame& frame = Frame();
        app::DrawingView& view = View();
        if (QGuiApplication::keyboardModifiers() != Qt::NoModifier)
            QTest::keyRelease(&view, Qt::Key_Control, Qt::NoModifier);
        for (int i = 0; i < 3 && (frame.Tools().CursorMode() != CursorModeNone ||
                                  !frame.Tools().Selection().IsEmpty());
             ++i)
            QTest::keyClick(&view, Qt::Key_Escape);
        if (frame.GetEditMode() != EditModeSelect) frame.EnterSelectMode();
        if (ownFile && frame.Doc().PathName() != OwnFile(n) && !frame.FileSaveAs(OwnFile(n))) {
            error = "the document was not saved as its own file again";
            return false;
        }
        view.setFocus(Qt::OtherFocusReason);
        // As Zoom All and the wheel's zoom do it: each zoom from the mapping the view painted.
        app::ZoomToExtents();
        frame.Redraw();
        view.repaint();
        const auto zoomIn = [&view](double x, double y) {
            Cpp_Graphics::ZoomAtPixel(true, x, y);
            app::KeepShownWindow();
            view.Redraw();
            view.repaint();
        };
        if (shown == Shown::kZoomed) zoomIn(view.width() / 2.0, view.height() / 2.0);
        for (int i = 0; shown == Shown::kPoint && i < 6; ++i) {
            const s_PixelPoint at = frame.Tools().Mapping().ToDevice({pointX_, pointY_});
            zoomIn(at.x, at.y);
        }
        if (mark == Mark::kClean && frame.Doc().IsModified()) frame.Doc().SetModifiedFlag(false);
        if (mark == Mark::kChanged && !frame.Doc().IsModified() && !EditHeading(true)) {
            error = "the heading was not changed";
            return false;
        }
        Settle();
        if (!Activate()) {
            error = "the main frame is not the active window";
            return false;
        }
        if (frame.Doc().IsModified() != (mark == Mark::kChanged)) {
            error = mark == Mark::kChanged ? "the change left the title without its mark"
                                           : "the title kept its mark";
            return false;
        }
        boxes_.unexpected.clear();
        windows_.unexpected.clear();
        return true;
    }

    // Data > Heading for Problem through its menu action, the window answered OK, the heading
    // changed first when asked. Not settled.
    bool EditHeading(bool change) {
        bool answered = false;
        const std::string text = "Heading changed " + std::to_string(++headings_);
        windows_.expected = [&](QDialog* window) {
            auto* heading = qobject_cast<dialogs::HeadingInputDialog*>(window);
            if (!heading) {
                window->reject();
                return;
            }
            if (change) heading->HeadingEdit()->setPlainText(QString::fromStdString(text));
            answered = true;
            auto* buttons = heading->findChild<QDialogButtonBox*>();
            QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
            if (ok)
                ok->click();
            else
                heading->accept();
        };
        Frame().Action(ID_HEADING)->trigger();
        windows_.expected = nullptr;
        return answered;
    }

    // What went wrong in the step: a question or a window nobody expected.
    std::string Unexpected() const {
        std::string what;
        for (const std::string& text : boxes_.unexpected) what += "a question \"" + text + "\"; ";
        for (const std::string& text : windows_.unexpected) what += text + "; ";
        return what;
    }

    void AnswerFile(const fs::path& file) { files_.answer = file; }
    // Where ClickPoint clicks.
    double PointX() const { return pointX_; }
    double PointY() const { return pointY_; }

private:
    // A point of profile line 20 in the middle of the problem (as big_model_document.h writes
    // it), the one of points 241 to 261 that lies farthest from the interpolation points.
    void FindClickedPoint() {
        constexpr int kLine = 20;
        std::vector<std::pair<double, double>> points;
        for (const auto& set : Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1)->DataSets())
            for (const auto& p : set->Points()) points.emplace_back(p.X(), p.Y());
        double farthest = -1;
        for (int i = 240; i <= 260; ++i) {
            const double x = 2.0 * i;
            const double y =
                bigmodel::kDepth + 5.0 - 10.0 * kLine + 3.0 * std::sin(x * 0.02 + kLine);
            double nearest = std::numeric_limits<double>::max();
            for (const auto& [px, py] : points)
                nearest = std::min(nearest, std::hypot(px - x, py - y));
            if (nearest > farthest) {
                farthest = nearest;
                pointX_ = x;
                pointY_ = y;
            }
        }
    }

    app::Application program_;
    Boxes boxes_;
    Files files_;
    Windows windows_;
    long openSize_ = -1;
    int headings_ = 0;
    double pointX_ = 0, pointY_ = 0;
};

Program* g_program = nullptr;

void SendWheel(app::DrawingView& view, QPointF at, bool up, Qt::KeyboardModifiers modifiers) {
    QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
}

QPointF Middle(const app::DrawingView& view) { return {view.width() / 2.0, view.height() / 2.0}; }

bool ClickToolButton(app::MainFrame& frame, int id) {
    QAction* action = frame.Action(id);
    QWidget* button = action ? frame.MainToolBar()->widgetForAction(action) : nullptr;
    if (!button) return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// A step: the input, given at iteration i of the case; false (with why) when it did not do
// what the user meant.
using Step = std::function<bool(long n, int i, std::string& error)>;

struct s_StepCase {
    const char* name;
    Shown shown;
    bool ownFile;  // the document must be its own file (Save)
    int iterations, bigIterations;
    Step step;
};

bool Escape(long, int, std::string&) {
    QTest::keyClick(&g_program->View(), Qt::Key_Escape);
    return true;
}

bool ClickEmpty(long, int, std::string& error) {
    QTest::mouseClick(&g_program->View(), Qt::LeftButton, {}, QPoint(8, 8));
    if (!g_program->Frame().Tools().Selection().IsEmpty()) error = "the corner selected something";
    return error.empty();
}

bool ClickPoint(long, int, std::string& error) {
    app::MainFrame& frame = g_program->Frame();
    const s_PixelPoint at =
        frame.Tools().Mapping().ToDevice({g_program->PointX(), g_program->PointY()});
    QTest::mouseClick(&g_program->View(), Qt::LeftButton, {}, QPoint(at.x, at.y));
    if (frame.Tools().Selection().Count() != 1)
        error = "the click selected " + std::to_string(frame.Tools().Selection().Count()) +
                " items, not the point";
    return error.empty();
}

// The world point under the middle of the view: a scroll or a zoom moves it.
s_tagTypePointXY WorldAtMiddle() {
    const app::DrawingView& view = g_program->View();
    return g_program->Frame().Tools().Mapping().ToWorld({view.width() / 4, view.height() / 4});
}

bool Moved(const s_tagTypePointXY& before) {
    const s_tagTypePointXY now = WorldAtMiddle();
    return now.x != before.x || now.y != before.y;
}

bool Wheel(long, int i, std::string& error) {
    app::DrawingView& view = g_program->View();
    const s_tagTypePointXY before = WorldAtMiddle();
    SendWheel(view, Middle(view), i % 2 == 0, Qt::NoModifier);
    if (!Moved(before)) error = "the wheel did not scroll the view";
    return error.empty();
}

bool CtrlWheelZoom(long, int i, std::string& error) {
    app::DrawingView& view = g_program->View();
    const s_tagTypePointXY before = WorldAtMiddle();
    QTest::keyPress(&view, Qt::Key_Control, Qt::ControlModifier);
    SendWheel(view, Middle(view), i % 2 == 0, Qt::ControlModifier);
    QTest::keyRelease(&view, Qt::Key_Control, Qt::NoModifier);
    if (!Moved(before)) error = "Ctrl and the wheel did not zoom the view";
    return error.empty();
}

bool ToolButtons(long, int, std::string& error) {
    app::MainFrame& frame = g_program->Frame();
    if (!ClickToolButton(frame, ID_ENTER_PROFILE_LINES)) error = "no profile-line button";
    Settle();
    if (error.empty() && frame.GetEditMode() == EditModeSelect) error = "no profile-line tool";
    if (error.empty() && !ClickToolButton(frame, ID_SELECT_ITEMS)) error = "no select button";
    if (error.empty() && frame.GetEditMode() != EditModeSelect) error = "not back in select mode";
    return error.empty();
}

bool CtrlTap(long, int, std::string&) {
    QTest::keyClick(&g_program->View(), Qt::Key_Control);
    return true;
}

bool ShiftTap(long, int, std::string&) {
    QTest::keyClick(&g_program->View(), Qt::Key_Shift);
    return true;
}

bool Open(long n, int, std::string& error) {
    app::MainFrame& frame = g_program->Frame();
    g_program->AnswerFile(Program::OpenedFile(n));
    g_program->Forget();
    frame.Action(ID_FILE_OPEN)->trigger();
    if (frame.Doc().PathName() != Program::OpenedFile(n) || frame.Doc().IsModified())
        error = "the document was not opened";
    else
        g_program->Opened(n);
    return error.empty();
}

bool Save(long n, int, std::string& error) {
    app::MainFrame& frame = g_program->Frame();
    const auto before = fs::last_write_time(Program::OwnFile(n));
    QTest::keyClick(&g_program->View(), Qt::Key_S, Qt::ControlModifier);
    if (frame.Doc().IsModified() || fs::last_write_time(Program::OwnFile(n)) == before)
        error = "Ctrl+S did not save";
    return error.empty();
}

bool SaveAs(long n, int i, std::string& error) {
    app::MainFrame& frame = g_program->Frame();
    const fs::path target = Program::OtherFile(n, i % 2);
    g_program->AnswerFile(target);
    frame.Action(ID_FILE_SAVE_AS)->trigger();
    if (frame.Doc().PathName() != target || frame.Doc().IsModified())
        error = "Save As did not save";
    return error.empty();
}

bool DataWindowSame(long, int, std::string& error) {
    if (!g_program->EditHeading(false)) error = "the heading window did not come up";
    return error.empty();
}

bool DataWindowChanged(long, int, std::string& error) {
    if (!g_program->EditHeading(true)) error = "the heading window did not come up";
    return error.empty();
}

bool Nothing(long, int, std::string&) { return true; }

void RunStep(benchmark::State& state, const s_StepCase& c, Mark mark) {
    const long n = state.range(0);
    std::string error;
    if (!g_program->EnsureOpen(n, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int i = 0, marked = 0;
    for (auto _ : state) {
        if (!g_program->Prepare(n, mark, c.shown, c.ownFile, error)) break;
        const double start = CpuSeconds();
        const bool done = c.step(n, i, error);
        Settle();
        state.SetIterationTime(CpuSeconds() - start);
        if (!done) break;
        error = g_program->Unexpected();
        if (!error.empty()) break;
        if (g_program->Frame().isWindowModified()) ++marked;
        ++i;
    }
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["marked"] = i > 0 ? static_cast<double>(marked) / i : 0.0;
}

// The peaks of an open, of ten wheel notches and of three saves (Ctrl+S), each over the
// program without a problem.
void BM_PeakMemory(benchmark::State& state) {
    const long n = state.range(0);
    std::string error;
    double peaks[3] = {}, resident[3] = {};
    for (auto _ : state) {
        if (!g_program->EnsureOpen(n, error)) break;
        app::MainFrame& frame = g_program->Frame();
        frame.Doc().SetModifiedFlag(false);
        frame.FileNew();
        g_program->Forget();
        Settle();
        malloc_trim(0);
        const long base = StatusKilobytes("VmRSS:");
        const double start = CpuSeconds();
        const auto phase = [&](int k, const std::function<bool()>& steps) {
            ResetPeak();
            if (!steps()) return false;
            peaks[k] = static_cast<double>(StatusKilobytes("VmHWM:") - base) * 1024.0 / n;
            resident[k] = static_cast<double>(StatusKilobytes("VmRSS:") - base) * 1024.0 / n;
            return true;
        };
        const bool ok =
            phase(0,
                  [&] {
                      fs::copy_file(bigmodel::Document(n), Program::OwnFile(n),
                                    fs::copy_options::overwrite_existing);
                      g_program->AnswerFile(Program::OwnFile(n));
                      frame.Action(ID_FILE_OPEN)->trigger();
                      Settle();
                      if (frame.Doc().PathName() != Program::OwnFile(n)) {
                          error = "the document was not opened";
                          return false;
                      }
                      g_program->Opened(n);
                      return true;
                  }) &&
            phase(1,
                  [&] {
                      if (!g_program->Prepare(n, Mark::kClean, Shown::kZoomed, true, error))
                          return false;
                      for (int i = 0; i < 10; ++i) {
                          Wheel(n, i, error);
                          Settle();
                      }
                      return true;
                  }) &&
            phase(2, [&] {
                for (int i = 0; i < 3; ++i) {
                    if (!Save(n, i, error)) return false;
                    Settle();
                }
                return true;
            });
        state.SetIterationTime(CpuSeconds() - start);
        if (!ok) break;
        if (error = g_program->Unexpected(); !error.empty()) break;
    }
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const char* names[] = {"open", "wheel", "saves"};
    for (int k = 0; k < 3; ++k) {
        state.counters[std::string(names[k]) + "_peak_B_per_point"] = peaks[k];
        state.counters[std::string(names[k]) + "_rss_B_per_point"] = resident[k];
    }
}

void RegisterCases() {
    static const s_StepCase cases[] = {
        {"Nothing", Shown::kAll, false, 6, 2, Nothing},
        {"Escape", Shown::kAll, false, 6, 2, Escape},
        {"ClickEmpty", Shown::kAll, false, 6, 2, ClickEmpty},
        {"ClickPoint", Shown::kPoint, false, 6, 2, ClickPoint},
        {"Wheel", Shown::kZoomed, false, 6, 2, Wheel},
        {"CtrlWheelZoom", Shown::kAll, false, 6, 2, CtrlWheelZoom},
        {"ToolButtons", Shown::kAll, false, 6, 2, ToolButtons},
        {"CtrlTap", Shown::kAll, false, 6, 2, CtrlTap},
        {"ShiftTap", Shown::kAll, false, 6, 2, ShiftTap},
        {"Open", Shown::kAll, false, 3, 1, Open},
        {"Save", Shown::kAll, true, 3, 1, Save},
        {"SaveAs", Shown::kAll, false, 3, 1, SaveAs},
        {"DataWindowSame", Shown::kAll, false, 4, 2, DataWindowSame},
        {"DataWindowChanged", Shown::kAll, false, 4, 2, DataWindowChanged},
    };
    // Size by size, so that each document is opened once for all its cases.
    for (const long n : kSizes) {
        for (const s_StepCase& c : cases)
            for (const Mark mark : {Mark::kClean, Mark::kChanged}) {
                const std::string name =
                    std::string("BM_") + c.name + (mark == Mark::kClean ? "/clean" : "/changed");
                benchmark::RegisterBenchmark(
                    name.c_str(), [&c, mark](benchmark::State& s) { RunStep(s, c, mark); })
                    ->Arg(n)
                    ->UseManualTime()
                    ->Iterations(benchonce::Times(n >= 1000000 ? c.bigIterations : c.iterations))
                    ->Unit(benchmark::kMillisecond);
            }
        benchmark::RegisterBenchmark("BM_PeakMemory", BM_PeakMemory)
            ->Arg(n)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Settings of its own: the recent files of the runs stay out of the user's.
    setenv("XDG_CONFIG_HOME", (Program::Workspace() / "config").c_str(), 1);
    QApplication application(argc, argv);
    app::StartPaintingThreads();
    RegisterCases();
    benchmark::Initialize(&argc, argv);
    {
        Program program;
        g_program = &program;
        benchmark::RunSpecifiedBenchmarks();
        g_program = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
