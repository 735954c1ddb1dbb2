// One pressure interpolation point added to a set of 10,000, 100,000 and 1,000,000 points, as
// the interpolation tool adds it: inserted into the triangulation with the step-by-step redraw
// of the changed triangles and points on the view's picture (a 1600 x 1000 QImage) and the
// touched pixels copied to the shown image; beside it, in the same run, the point added without
// drawing and a full repaint of the triangles and point symbols of the set. Target: under 2 ms
// for one point added to 100,000 with its redraw.
//
//     build/bench/bench_interpolation_redraw_qt --benchmark_repetitions=5
//         --benchmark_report_aggregates_only=true

#include "app/application.h"
#include "app/drawing_view.h"
#include "app/main_frame.h"
#include "app/view_input_host.h"
#include "big_model_document.h"
#include "core/command_ids.h"
#include "editing/bars/edit_options_bar.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/kinds/families.h"
#include "editing/selection/selection_list.h"
#include "graphics/graphics.h"
#include "graphics/level_of_detail.h"
#include "graphics/render_context.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/porepressure_drawing_layers.h"
#include "platform/message_box.h"
#include "platform/qt/image_dc.h"
#include "platform/services.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/interpolation_drawing.h"
#include "porepressure/triangle.h"
#include "porepressure/triangulation_drawing.h"
#include "porepressure/triangulation_repair.h"
#include "registry/display_selections.h"
#include "run_once.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr double kSize = 1000.0;

// A data set of n random pressures, triangulated; triangles and points shown, no contours.
Cpp_Kliven4DataSet& TheData(int n) {
    static std::map<int, std::unique_ptr<Cpp_Kliven4DataSet>> made;
    std::unique_ptr<Cpp_Kliven4DataSet>& data = made[n];
    if (data) return *data;
    data = std::make_unique<Cpp_Kliven4DataSet>(1);
    Cpp_InterpolationData& d = *data->InterpolationData(1);
    Cpp_InterpolationDataSet* set = nullptr;
    std::mt19937_64 gen(5);
    std::uniform_real_distribution<double> u(0.0, kSize);
    for (int i = 0; i < n; ++i) {
        const double x = u(gen), y = u(gen) * 0.6;
        d.AddPointToDataSet(1, 0, x, y, 62.4 * (600 - y), 0, 0, set);
    }
    set->RebuildVertices();
    set->Triangulate();
    set->ComputeBoundary();
    s_DisplayFlagsType& flags = data->DisplayFlags();
    flags.triangles[0] = true;
    flags.contours[0] = false;
    flags.interpolationValues[0] = false;
    return *data;
}

Cpp_InterpolationDataSet& SetOf(Cpp_Kliven4DataSet& data) {
    return *data.InterpolationData(1)->DataSets().front();
}

void Fit() {
    Cpp_Graphics::Reset();
    Cpp_Graphics::SetWindow(0, kSize, 0, kSize * 0.6);
    Cpp_Graphics::InvalidateScale();
    Cpp_Graphics::SetScaleToFit(2, 0, kWidth, kHeight, 0, 96, 96);
}

// The whole picture of the set's triangles and points.
void Repaint(platform::DeviceContext& dc, Cpp_Kliven4DataSet& data) {
    Cpp_PixelDetail detail;
    dc.FillRect({0, 0, kWidth, kHeight}, 0xFFFFFF);
    const RenderContext rc(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen);
    DrawInterpolationFirstPass(rc, data);
    DrawInterpolationPointsAndContours(rc, data);
}

// Points added inside the set, one per iteration (each benchmark its own, so that none repeats
// a point of another).
struct NewPoints {
    explicit NewPoints(unsigned seed) : gen(seed) {}
    std::mt19937_64 gen;
    std::uniform_real_distribution<double> u{0.02 * kSize, 0.98 * kSize};
    void Next(double& x, double& y) {
        x = u(gen);
        y = u(gen) * 0.6;
    }
};

void BM_AddPointDrawnInPlace(benchmark::State& state) {
    Cpp_Kliven4DataSet& data = TheData(static_cast<int>(state.range(0)));
    Cpp_InterpolationDataSet& set = SetOf(data);
    QImage picture(kWidth, kHeight, QImage::Format_RGB32),
        shown(kWidth, kHeight, QImage::Format_RGB32);
    platform::qt::ImageDeviceContext dc(picture, 96, 96);
    Fit();
    Repaint(dc, data);
    shown = picture.copy();
    const TriangulationDrawOptions options = InterpolationDrawOptions(1, 1);
    NewPoints points(11);
    for (auto _ : state) {
        double x = 0, y = 0;
        points.Next(x, y);
        platform::DeviceRect touched;
        {
            Cpp_PixelDetail detail;
            Cpp_TriangulationRedrawer redraw(
                RenderContext(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen),
                options);
            set.AddPoint(x, y, 62.4 * (600 - y), &redraw);
            redraw.DrawVertex(*set.GetVertexList().Last());
            touched = redraw.Touched();
        }
        const QRect area(touched.left, touched.top, touched.Width(), touched.Height());
        QPainter painter(&shown);
        painter.drawImage(area.topLeft(), picture, area);
    }
    Cpp_Graphics::Reset();
}

void BM_AddPointWithoutDrawing(benchmark::State& state) {
    Cpp_InterpolationDataSet& set = SetOf(TheData(static_cast<int>(state.range(0))));
    NewPoints points(13);
    for (auto _ : state) {
        double x = 0, y = 0;
        points.Next(x, y);
        set.AddPoint(x, y, 62.4 * (600 - y));
    }
}

// The tool's edits of one point as the tool makes them (the triangulation repaired around the
// point with its step-by-step redraw, the point list and the numbers following): a move by a
// small step of the last point, a delete of the last point, and a delete of a point in the middle
// of the list (its followers numbered one less), at 1e5 and 1e6 points, medians of 5. Goal:
// each under 2 ms at 1e6.
struct DrawnEdits {
    explicit DrawnEdits(Cpp_Kliven4DataSet& data)
        : picture(kWidth, kHeight, QImage::Format_RGB32),
          shown(kWidth, kHeight, QImage::Format_RGB32), dc(picture, 96, 96),
          options(InterpolationDrawOptions(1, 1)) {
        Fit();
        Repaint(dc, data);
        shown = picture.copy();
    }
    template <class Edit>
    void Run(Edit edit) {
        platform::DeviceRect touched;
        {
            Cpp_PixelDetail detail;
            Cpp_TriangulationRedrawer redraw(
                RenderContext(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen),
                options);
            edit(&redraw);
            touched = redraw.Touched();
        }
        const QRect area(touched.left, touched.top, touched.Width(), touched.Height());
        QPainter painter(&shown);
        painter.drawImage(area.topLeft(), picture, area);
    }
    QImage picture, shown;
    platform::qt::ImageDeviceContext dc;
    TriangulationDrawOptions options;
};

void BM_ToolAddPoint(benchmark::State& state) {
    Cpp_Kliven4DataSet& data = TheData(static_cast<int>(state.range(0)));
    Cpp_InterpolationDataSet& set = SetOf(data);
    DrawnEdits edits(data);
    // Each run places points of its own: the points of an earlier run are in the set already,
    // and the tool would refuse them.
    static unsigned run = 0;
    NewPoints points(17 + 7919 * run++);
    std::int64_t refused = 0;
    for (auto _ : state) {
        double x = 0, y = 0;
        points.Next(x, y);
        if (!set.HasNoPointAt(x, y)) {
            ++refused;
            continue;
        }
        edits.Run([&](Cpp_TriangulationRedrawer* redraw) {
            set.AddPoint(x, y, 62.4 * (600 - y), redraw);
            redraw->DrawVertex(*set.GetVertexList().Last());
        });
    }
    state.counters["refused"] = static_cast<double>(refused);
    Cpp_Graphics::Reset();
}

void BM_ToolMovePoint(benchmark::State& state) {
    Cpp_Kliven4DataSet& data = TheData(static_cast<int>(state.range(0)));
    Cpp_InterpolationDataSet& set = SetOf(data);
    DrawnEdits edits(data);
    double step = 1e-4;
    for (auto _ : state) {
        Cpp_VERTEX* v = set.GetVertexList().Last();
        const double x = v->X() + step, y = v->Y();
        step = -step;
        edits.Run([&](Cpp_TriangulationRedrawer* redraw) {
            set.MoveVertex(
                v, x, y, [] { return true; }, redraw);
        });
    }
    Cpp_Graphics::Reset();
}

void BM_ToolDeletePoint(benchmark::State& state) {
    Cpp_Kliven4DataSet& data = TheData(static_cast<int>(state.range(0)));
    Cpp_InterpolationDataSet& set = SetOf(data);
    DrawnEdits edits(data);
    for (auto _ : state) {
        Cpp_VERTEX* v = set.GetVertexList().Last();
        edits.Run([&](Cpp_TriangulationRedrawer* redraw) { set.DeleteVertex(v, redraw); });
    }
    Cpp_Graphics::Reset();
}

void BM_ToolDeleteMiddlePoint(benchmark::State& state) {
    Cpp_Kliven4DataSet& data = TheData(static_cast<int>(state.range(0)));
    Cpp_InterpolationDataSet& set = SetOf(data);
    DrawnEdits edits(data);
    // Every seventh vertex from the middle of the list on, found before the clock runs.
    std::vector<Cpp_VERTEX*> doomed;
    int position = 0;
    const int middle = set.CountPoints() / 2;
    for (Cpp_VERTEX* v = set.GetVertexList().First(); v && doomed.size() < 1000; v = v->Next())
        if (++position >= middle && position % 7 == 0) doomed.push_back(v);
    std::size_t next = 0;
    for (auto _ : state) {
        Cpp_VERTEX* v = doomed[next++ % doomed.size()];
        edits.Run([&](Cpp_TriangulationRedrawer* redraw) { set.DeleteVertex(v, redraw); });
    }
    Cpp_Graphics::Reset();
}

// ---------------------------------------------------------------------------------------------
// The same edits made through the selection commands as a user makes them in the running
// program (the main frame offscreen, 1600 x 1000, the big document of bench_big_models_qt with
// n pressure points opened): mouse and key events sent to the view, and the events the step
// posted run at its end as the event loop runs them (a bar shown or hidden laid out, the view
// resized and painted where it changed). Each step is timed alone:
//   select:  a click (press and release) on a point, the point selected and highlighted;
//   delete:  the Delete key on the selected point;
//   arrow:   the arrow key on the selected point (a nudge);
//   drag:    a press on the selected point, a move after the drag delay and the release.

// The program's questions answered at once as the user answers them (a modal box would wait
// for one): Yes, so that a nudge that turns a triangle over triangulates the set again.
class AnsweredBoxes final : public platform::MessageBoxService {
public:
    platform::BoxResult Show(const platform::MessageBoxRequest& /*request*/) override {
        ++asked;
        return platform::BoxResult::Yes;
    }
    long asked = 0;
};

struct ProgramScene {
    AnsweredBoxes boxes;  // outlives the program, which may still ask when it goes
    std::unique_ptr<app::Application> program;
    long points = 0;
    std::int64_t now = 0;
    std::mt19937_64 random{23};
};

// The program of the program-level steps; ended in main while the application object lives.
ProgramScene& Scene() {
    static ProgramScene s;
    return s;
}

ProgramScene& ProgramWith(long n) {
    ProgramScene& s = Scene();
    if (!s.program) {
        s.program = std::make_unique<app::Application>(std::vector<std::string>{"dravonet"});
        app::MainFrame& frame = s.program->Frame();
        frame.resize(1600, 1000);
        frame.show();
        frame.InitialUpdate();
        frame.ViewInput().clock = [&now = s.now] { return now; };
        platform::Services().SetMessageBoxes(&s.boxes);
        QApplication::processEvents();
    }
    app::MainFrame& frame = s.program->Frame();
    if (s.points != n) {
        frame.Doc().SetModifiedFlag(false);
        if (!frame.FileOpen(bigmodel::Document(n))) std::abort();
        s.points = n;
    }
    frame.Doc().SetModifiedFlag(false);
    frame.EnterSelectMode();
    // "Select: Pressure points" on the editing bar: a click takes the point, with no menu of
    // the items under the cursor.
    TheToolBars().editingMain.Controls().SetIndex(CmDialogBarEditingMain::IdSelect, 7);
    frame.View()->Redraw();
    frame.View()->repaint();
    QApplication::processEvents();
    return s;
}

app::DrawingView& ViewOf(ProgramScene& s) { return *s.program->Frame().View(); }

// The pixel of a point of the document's pressure set chosen at random (the picking takes the
// nearest item there).
QPointF RandomPointPixel(ProgramScene& s) {
    std::uniform_real_distribution<double> x(0.05 * bigmodel::kWidth, 0.95 * bigmodel::kWidth);
    std::uniform_real_distribution<double> y(0.05 * bigmodel::kDepth, 0.95 * bigmodel::kDepth);
    const double px = x(s.random), py = y(s.random);
    Cpp_InterpolationDataSet& set =
        *Cpp_Kliven4Data::CurrentDataSet()->InterpolationData(1)->DataSets().front();
    Cpp_Triangle* start = nullptr;
    const Cpp_VERTEX* v =
        FindNearestVertex(px, py, set.GetTriangleList(), set.GetVertexList(), start);
    double wx = px, wy = py;
    if (v) wx = v->X(), wy = v->Y();
    const platform::DevicePoint p = Cpp_Graphics::WorldToPixel(wx, wy);
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

void Send(app::DrawingView& view, QEvent::Type type, QPointF at, Qt::MouseButton button,
          Qt::MouseButtons held) {
    QMouseEvent event(type, at, view.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

void Press(app::DrawingView& view, Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

// The events a step posted, run as the event loop runs them once the step returns to it: the
// layout of a bar that appeared or went, and the paint of what changed.
[[gnu::noinline]] void Settle() { QApplication::processEvents(); }

// The user looks before the next step: the event loop runs while the view pauses, long enough
// for what the view draws once it pauses (the exact picture after a bar's resize).
[[gnu::noinline]] void UserPause() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < app::DrawingView::kExactAfterScrollMs + 30) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    QApplication::processEvents();
}

// A click on the pixel: press, release, the events it posted.
[[gnu::noinline]] void ClickAt(ProgramScene& s, QPointF at) {
    app::DrawingView& view = ViewOf(s);
    s.now += 1000;
    Send(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    s.now += 50;
    Send(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    Settle();
}

bool PressurePointSelected() {
    Cpp_SelectionList& list = GetCurrentSelection();
    return !list.IsEmpty() && list.GetNth(1)->GetType() == SEL_PRESSURE_POINT;
}

void Picked(benchmark::State& state, long picked, long steps) {
    state.counters["picked"] = steps ? static_cast<double>(picked) / steps : 0.0;
}

void BM_SelectionClickPoint(benchmark::State& state) {
    ProgramScene& s = ProgramWith(state.range(0));
    long picked = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QPointF at = RandomPointPixel(s);
        state.ResumeTiming();
        ClickAt(s, at);
        ++steps;
        picked += PressurePointSelected();
    }
    Picked(state, picked, steps);
}

// Select chosen as a user chooses it (the tool bar's command, coming from a tool without a bar
// of its own), the event loop run, then a click on a point: the first click of the select mode.
// The click selects the point and shows the bar of the interpolation points, so the view gets
// shorter and is painted at its new size. Beside BM_SelectionClickPoint, the later clicks.
void BM_SelectionChooseSelectAndClick(benchmark::State& state) {
    ProgramScene& s = ProgramWith(state.range(0));
    app::MainFrame& frame = s.program->Frame();
    long picked = 0, steps = 0, shorter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frame.Action(ID_ENTER_MATERIAL_PROPERTIES)->trigger();
        QApplication::processEvents();
        ViewOf(s).repaint();
        const int before = ViewOf(s).height();
        state.ResumeTiming();
        frame.Action(ID_SELECT_ITEMS)->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        const QPointF at = RandomPointPixel(s);
        state.ResumeTiming();
        ClickAt(s, at);
        ++steps;
        picked += PressurePointSelected();
        shorter += ViewOf(s).height() < before;
    }
    Picked(state, picked, steps);
    // The share of the clicks after which the view was shorter (the bar shown).
    state.counters["shorter"] = steps ? static_cast<double>(shorter) / steps : 0.0;
}

void BM_SelectionDeleteKey(benchmark::State& state) {
    ProgramScene& s = ProgramWith(state.range(0));
    long picked = 0, steps = 0, taller = 0;
    double keyNs = 0;
    const int takenUp = ViewOf(s).PicturesTakenUp();
    for (auto _ : state) {
        state.PauseTiming();
        ClickAt(s, RandomPointPixel(s));
        UserPause();
        picked += PressurePointSelected();
        ++steps;
        const int before = ViewOf(s).height();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        Press(ViewOf(s), Qt::Key_Delete);
        keyNs += static_cast<double>(clock.nsecsElapsed());
        Settle();
        taller += ViewOf(s).height() > before;
    }
    Picked(state, picked, steps);
    // The share of the deletes after which the view was taller (the point's bar hidden), and of
    // those that took up the picture kept from that size.
    state.counters["taller"] = steps ? static_cast<double>(taller) / steps : 0.0;
    // The key's own handling (the edit and its repaint on the kept picture), before the events
    // it posted run (wall clock, ms).
    state.counters["keyMs"] = steps ? keyNs / 1e6 / static_cast<double>(steps) : 0.0;
    state.counters["takenUp"] =
        steps ? static_cast<double>(ViewOf(s).PicturesTakenUp() - takenUp) / steps : 0.0;
}

void BM_SelectionArrowKey(benchmark::State& state) {
    ProgramScene& s = ProgramWith(state.range(0));
    ClickAt(s, RandomPointPixel(s));
    UserPause();
    const long picked = PressurePointSelected();
    const long askedBefore = s.boxes.asked;
    long steps = 0;
    bool left = true;
    for (auto _ : state) {
        Press(ViewOf(s), left ? Qt::Key_Left : Qt::Key_Right);
        left = !left;
        Settle();
        ++steps;
    }
    Picked(state, picked, 1);
    // The share of the nudges that asked whether to triangulate again (and did).
    state.counters["asked"] =
        steps ? static_cast<double>(s.boxes.asked - askedBefore) / steps : 0.0;
}

void BM_SelectionDrag(benchmark::State& state) {
    ProgramScene& s = ProgramWith(state.range(0));
    long picked = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QPointF at = RandomPointPixel(s);
        ClickAt(s, at);
        UserPause();
        picked += PressurePointSelected();
        ++steps;
        app::DrawingView& view = ViewOf(s);
        state.ResumeTiming();
        s.now += 1000;
        Send(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        s.now += 1000;
        const QPointF to = at + QPointF(2, 1);
        Send(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        Settle();
    }
    Picked(state, picked, steps);
}

// The first steps after an open, each after a fresh open of the document and the pause that
// follows it (the picture drawn and the view idle): the first click on a point, then the first
// arrow nudge of it; the first picture of the problem opened with the triangles shown (and the
// open's own time, with the picture it draws as it ends), and the first after the triangles are
// switched on. Beside each, the same step once more (a steady one), processor time, and for the
// pictures the walks over the mesh each made (none: the mesh walked before was sent again).
// Goal: the first within a frame (16 ms) at 1e6.
struct FirstAndNext {
    double first = 0, next = 0;
    double firstWalks = 0, nextWalks = 0;  // the walks over a shown mesh (none: the one kept)
    long count = 0;
};

void Report(benchmark::State& state, const char* name, const FirstAndNext& f) {
    const double n = f.count ? static_cast<double>(f.count) : 1.0;
    state.counters[std::string(name) + "_first_ms"] = f.first * 1e3 / n;
    state.counters[std::string(name) + "_next_ms"] = f.next * 1e3 / n;
    if (f.firstWalks + f.nextWalks > 0) {
        state.counters[std::string(name) + "_first_walks"] = f.firstWalks / n;
        state.counters[std::string(name) + "_next_walks"] = f.nextWalks / n;
    }
}

// The processor time of the process: the machine's other work is not counted.
double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void OpenAfresh(ProgramScene& s, long n) {
    s.points = 0;
    ProgramWith(n);
    UserPause();
}

// A step timed twice: as the first after the open, then once more.
template <class Step>
void FirstThenNext(FirstAndNext& f, Step step) {
    for (auto [slot, walked] : {std::pair{&f.first, &f.firstWalks}, {&f.next, &f.nextWalks}}) {
        const std::uint64_t walks = TriangleMeshWalks();
        const double start = CpuNow();
        step();
        *slot += CpuNow() - start;
        *walked += static_cast<double>(TriangleMeshWalks() - walks);
        UserPause();
    }
    ++f.count;
}

void BM_FirstStepsAfterOpen(benchmark::State& state) {
    const long n = state.range(0);
    FirstAndNext click, arrow, triangles, switchedOn;
    double openWithTriangles = 0;
    for (auto _ : state) {
        ProgramScene& s = Scene();
        // The first click on a point, then the first nudge of the point selected.
        OpenAfresh(s, n);
        FirstThenNext(click, [&] { ClickAt(s, RandomPointPixel(s)); });
        bool left = true;
        FirstThenNext(arrow, [&] {
            Press(ViewOf(s), left ? Qt::Key_Left : Qt::Key_Right);
            left = !left;
            Settle();
        });
        // The first picture of the problem opened with the triangles shown (a new problem's
        // display as the user chose it), and the open itself.
        const auto picture = [&] {
            ViewOf(s).Redraw();
            ViewOf(s).repaint();
        };
        Cpp_DisplaySelections::Defaults().triangles[0] = true;
        app::MainFrame& frame = s.program->Frame();
        frame.Doc().SetModifiedFlag(false);
        const double start = CpuNow();
        if (!frame.FileOpen(bigmodel::Document(n))) std::abort();
        openWithTriangles += CpuNow() - start;
        s.points = n;
        FirstThenNext(triangles, picture);
        Cpp_DisplaySelections::Defaults().triangles[0] = false;
        // The triangles switched on after an open without them.
        OpenAfresh(s, n);
        s_DisplayFlagsType& flags = Cpp_Kliven4Data::CurrentDataSet()->DisplayFlags();
        flags.triangles[0] = true;
        FirstThenNext(switchedOn, picture);
        flags.triangles[0] = false;
    }
    Report(state, "click", click);
    Report(state, "arrow", arrow);
    Report(state, "triangles", triangles);
    Report(state, "triangles_switched_on", switchedOn);
    state.counters["open_with_triangles_ms"] =
        openWithTriangles * 1e3 / std::max(1.0, static_cast<double>(triangles.count));
    state.counters["goal_ms"] = 16;
}

// The repaint of one small rectangle (24 x 24 pixels) around a point of the big document's
// pressure set chosen at random, on the view's kept picture, as an edit of that point repaints
// what it changed (contours shown, the default look); beside it the whole picture drawn again.
// What the rectangle costs should follow what is in it, not what is in the whole view.
void BM_RepaintSmallRectangle(benchmark::State& state) {
    ProgramScene& s = ProgramWith(state.range(0));
    app::DrawingView& view = ViewOf(s);
    long kept = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QPointF at = RandomPointPixel(s);
        const int x = static_cast<int>(at.x()), y = static_cast<int>(at.y());
        const std::vector<platform::DeviceRect> rects{{x - 12, y - 12, x + 12, y + 12}};
        state.ResumeTiming();
        kept += view.RepaintOnPicture(rects);
        ++steps;
    }
    // The share of the repaints made on the kept picture (1: none fell back to a whole one).
    state.counters["kept"] = steps ? static_cast<double>(kept) / steps : 0.0;
}

void BM_RepaintWholePicture(benchmark::State& state) {
    ProgramScene& s = ProgramWith(state.range(0));
    app::DrawingView& view = ViewOf(s);
    for (auto _ : state) {
        view.Redraw();
        view.repaint();
    }
}

void BM_FullRepaint(benchmark::State& state) {
    Cpp_Kliven4DataSet& data = TheData(static_cast<int>(state.range(0)));
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    platform::qt::ImageDeviceContext dc(picture, 96, 96);
    Fit();
    for (auto _ : state) Repaint(dc, data);
    Cpp_Graphics::Reset();
}

}  // namespace

BENCHMARK(BM_AddPointDrawnInPlace)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddPointWithoutDrawing)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolAddPoint)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(benchonce::Times(5))
    ->ReportAggregatesOnly()
    ->Iterations(benchonce::Times(20))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolMovePoint)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(benchonce::Times(5))
    ->ReportAggregatesOnly()
    ->Iterations(benchonce::Times(20))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolDeletePoint)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(benchonce::Times(5))
    ->ReportAggregatesOnly()
    ->Iterations(benchonce::Times(20))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolDeleteMiddlePoint)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(benchonce::Times(5))
    ->ReportAggregatesOnly()
    ->Iterations(benchonce::Times(20))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionClickPoint)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(benchonce::Times(5))
    ->ReportAggregatesOnly()
    ->Iterations(benchonce::Times(5))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionChooseSelectAndClick)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(benchonce::Times(5))
    ->ReportAggregatesOnly()
    ->Iterations(benchonce::Times(5))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionDeleteKey)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(benchonce::Times(5))
    ->ReportAggregatesOnly()
    ->Iterations(benchonce::Times(5))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionArrowKey)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(benchonce::Times(5))
    ->ReportAggregatesOnly()
    ->Iterations(benchonce::Times(5))
    ->Unit(benchmark::kMicrosecond);
// The same steps many times over at 1e6, for a profile of the steady state (the open of the
// document done before the first of them): run alone, e.g. with
// --benchmark_filter=Steady under perf record.
void BM_SteadyDeleteKey(benchmark::State& state) { BM_SelectionDeleteKey(state); }
void BM_SteadyArrowKey(benchmark::State& state) { BM_SelectionArrowKey(state); }
BENCHMARK(BM_SteadyDeleteKey)
    ->Arg(1000000)
    ->Iterations(benchonce::Times(100))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyArrowKey)
    ->Arg(1000000)
    ->Iterations(benchonce::Times(300))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionDrag)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(benchonce::Times(5))
    ->ReportAggregatesOnly()
    ->Iterations(benchonce::Times(5))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintSmallRectangle)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(benchonce::Times(5))
    ->ReportAggregatesOnly()
    ->Iterations(benchonce::Times(20))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintWholePicture)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(benchonce::Times(5))
    ->ReportAggregatesOnly()
    ->Iterations(benchonce::Times(3))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstStepsAfterOpen)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Repetitions(benchonce::Times(5))
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
// The small rectangle's repaint many times over at 1e6, for a profile (as the steady steps above).
void BM_SteadyRepaintSmallRectangle(benchmark::State& state) { BM_RepaintSmallRectangle(state); }
BENCHMARK(BM_SteadyRepaintSmallRectangle)
    ->Arg(1000000)
    ->Iterations(benchonce::Times(2000))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaint)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

namespace {

// The offscreen platform's notices that it does without what a window system does (a size hint
// passed on at each bar's resize) are left out: written to the terminal at every step, they
// would be timed with it, where a window system passes the hint on without writing a line.
void DropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    qt_message_output(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(DropPlatformNotices);
    QApplication application(argc, argv);
    RegisterSelectionKinds();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Scene().program.reset();
    return 0;
}
