// The view of a big problem as a user meets it, in the real view widget (1600 x 1000, offscreen):
// 40 profile lines of 500 points over 40 materials and 1e4, 1e5 or 1e6 pore-pressure
// interpolation points, in random order or on the benchmarks' jittered grid, with the default
// look (contours on) and with the triangles shown too.
//
//   Scroll      the view zoomed in twice, then the wheel turned 20 notches one way (each notch a
//               tenth of the view, a new mapping): "strip" is the time of one notch (the kept
//               picture moved and the uncovered strip drawn), "exact" the exact picture the
//               view draws once the scrolling pauses (the event loop runs, so it is really drawn).
//   Zoom        one wheel notch in or out over a point of the view (a new mapping each time):
//               "shown" the scaled picture shown at once, "exact" the exact picture that follows.
//   Cached...   the measures of a repaint on mappings the view drew before: a full repaint on
//               the same mapping, scrolling up and down between two mappings, zooming in and out
//               over one point.
//
// Beside each, in the same iteration, the reference: plain QPainter drawing the same visible
// picture into an image with the same culling (found through a grid over the points and the
// edges made once, as the view's own are): the profile polylines, the contour polylines, one
// 6-pixel square per covered 3-pixel cell, and the triangle edges (each once; an edge within a
// pixel sets its end pixels). For a strip the reference moves its picture and draws the strip.
// Goals (processor medians, triangles shown): scroll step < 16 ms at 1e5 and < 33 ms at 1e6;
// exact picture after a zoom < 33 ms at 1e5 and < 60 ms at 1e6.
// Medians of 5 repetitions unless --benchmark_repetitions is given; the table at the end.
//
//     build/bench/bench_view_repaint_qt [--benchmark_filter=random/1000000]

#include "app/document.h"
#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "big_model_document.h"
#include "core/file_io.h"
#include "graphics/graphics.h"
#include "medians_of_five.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "model/subsystem_registration.h"
#include "porepressure/contours.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/triangle.h"
#include "porepressure/vertex.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPolygon>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kNotches = 20;

// Processor time of the process: a machine busy with other work does not inflate it.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The random document: the grid document's profile and materials (as it writes them), the
// points uniform over the same area in random order.
fs::path RandomDocument(long n) {
    const fs::path folder = fs::temp_directory_path() / "dravonet_bench_view";
    fs::create_directories(folder);
    const fs::path file = folder / ("random_" + std::to_string(n) + ".preinput-kliven");
    if (fs::exists(file)) return file;
    const fs::path part =
        folder / ("random_" + std::to_string(n) + "." + std::to_string(getpid()) + ".part");
    std::FILE* f = std::fopen(part.c_str(), "w");
    std::fprintf(f,
                 "ENGlish units\nHEAding follows -\n%d profile lines, %ld random points\n"
                 " \nPROfile line data follow -\n",
                 bigmodel::kLines, n);
    for (int line = 1; line <= bigmodel::kLines; ++line) {
        std::fprintf(f, "%6d%6d Layer %d\n", line, line, line);
        const double base = bigmodel::kDepth + 5.0 - 10.0 * line;
        for (int i = 0; i < bigmodel::kLinePoints; ++i) {
            const double x = i * 2.0;
            std::fprintf(f, "%20.6f%20.6f\n", x,
                         std::max(0.0, base + 3.0 * std::sin(x * 0.02 + line)));
        }
        std::fputs("\n", f);
    }
    std::fputs("\nMATerial property data follow -\n", f);
    for (int m = 1; m <= bigmodel::kLines; ++m)
        std::fprintf(f,
                     "%6d Layer %d\n          120\n          Conventional\n          100 30\n"
                     "          Interpolate Pressures NegativeOK\n",
                     m, m);
    std::fputs("\nINTerpolation data follow -\nPressure values\n", f);
    std::mt19937_64 gen(29);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (long k = 0; k < n; ++k) {
        const double x = bigmodel::kWidth * u(gen), y = bigmodel::kDepth * u(gen);
        std::fprintf(f, "     %15.6f%15.6f%15.1f%10d\n", x, y, 62.4 * (bigmodel::kDepth - y), 0);
    }
    std::fputs("\n\nNO compute\n", f);
    std::fclose(f);
    fs::rename(part, file);
    return file;
}

// ------------------------------------------------------------------------ the reference

// Items bucketed on a grid over the world (by the lower-left corner of their box); an item
// wider than a bucket goes to the list visited always.
template <class Item>
class Buckets {
public:
    void Make(std::vector<Item> items, double x0, double y0, double x1, double y1, int side) {
        side_ = side;
        x0_ = x0;
        y0_ = y0;
        w_ = (x1 - x0) / side;
        h_ = (y1 - y0) / side;
        std::vector<std::vector<Item>> cells(static_cast<std::size_t>(side) * side);
        wide_.clear();
        for (const Item& item : items) {
            const int c0 = Col(item.xmin()), c1 = Col(item.xmax());
            const int r0 = Row(item.ymin()), r1 = Row(item.ymax());
            if (c1 > c0 + 1 || r1 > r0 + 1)
                wide_.push_back(item);
            else
                cells[static_cast<std::size_t>(r0) * side + c0].push_back(item);
        }
        start_.assign(cells.size() + 1, 0);
        items_.clear();
        for (std::size_t k = 0; k < cells.size(); ++k) {
            items_.insert(items_.end(), cells[k].begin(), cells[k].end());
            start_[k + 1] = items_.size();
        }
    }
    template <class F>
    void Visit(double xmin, double ymin, double xmax, double ymax, F&& f) const {
        for (const Item& item : wide_) f(item);
        // An item starts at most one bucket left of / below the buckets the rectangle meets.
        const int c0 = std::max(0, Col(xmin) - 1), c1 = Col(xmax);
        for (int r = std::max(0, Row(ymin) - 1), r1 = Row(ymax); r <= r1; ++r)
            for (std::size_t k = start_[static_cast<std::size_t>(r) * side_ + c0],
                             e = start_[static_cast<std::size_t>(r) * side_ + c1 + 1];
                 k < e; ++k)
                f(items_[k]);
    }

private:
    int Col(double x) const { return std::clamp(static_cast<int>((x - x0_) / w_), 0, side_ - 1); }
    int Row(double y) const { return std::clamp(static_cast<int>((y - y0_) / h_), 0, side_ - 1); }
    int side_ = 1;
    double x0_ = 0, y0_ = 0, w_ = 1, h_ = 1;
    std::vector<std::size_t> start_;
    std::vector<Item> items_, wide_;
};

struct Point {
    double x, y;
    double xmin() const { return x; }
    double xmax() const { return x; }
    double ymin() const { return y; }
    double ymax() const { return y; }
};
struct Edge {
    double ax, ay, bx, by;
    double xmin() const { return std::min(ax, bx); }
    double xmax() const { return std::max(ax, bx); }
    double ymin() const { return std::min(ay, by); }
    double ymax() const { return std::max(ay, by); }
};
struct Polyline {
    std::vector<Point> points;
    double x0, y0, x1, y1;
};

struct Reference {
    std::vector<Polyline> profile, contours;
    Buckets<Point> points;
    Buckets<Edge> edges;
    QImage image{kWidth, kHeight, QImage::Format_RGB32};
    QPolygon polygon;
    std::vector<QLine> lines;
    std::vector<unsigned char> cells;

    void Make(Cpp_Kliven4DataSet& data, Cpp_InterpolationDataSet& set) {
        profile.clear();
        for (const auto& line : data.ProfileLines().Lines()) {
            Polyline p{};
            for (const Cpp_PointXY* q = line->FirstPoint(); q; q = q->Next())
                p.points.push_back({q->X(), q->Y()});
            profile.push_back(std::move(p));
        }
        contours.clear();
        for (const auto& line : set.GetContours().Lines()) {
            Polyline p{};
            for (const auto& q : line->Points()) p.points.push_back({q.x, q.y});
            contours.push_back(std::move(p));
        }
        for (auto* list : {&profile, &contours})
            for (Polyline& p : *list) {
                if (p.points.empty()) continue;
                p.x0 = p.x1 = p.points[0].x;
                p.y0 = p.y1 = p.points[0].y;
                for (const Point& q : p.points) {
                    p.x0 = std::min(p.x0, q.x), p.x1 = std::max(p.x1, q.x);
                    p.y0 = std::min(p.y0, q.y), p.y1 = std::max(p.y1, q.y);
                }
            }
        std::vector<Point> vs;
        for (const Cpp_VERTEX* v = set.GetVertexList().First(); v; v = v->Next())
            vs.push_back({v->X(), v->Y()});
        std::vector<Edge> es;
        for (const Cpp_Triangle* t = set.GetTriangleList().First(); t; t = t->Next())
            for (short i = 1; i <= 3; ++i) {
                const Cpp_Triangle* across = t->GetNeighbour(i);
                if (across && across < t) continue;  // drawn by the other
                const Cpp_VERTEX* a = t->Vertex(i);
                const Cpp_VERTEX* b = t->Vertex(static_cast<short>(i % 3 + 1));
                if (a && b) es.push_back({a->X(), a->Y(), b->X(), b->Y()});
            }
        const int side = std::max(1, static_cast<int>(std::sqrt(vs.size() / 8.0)));
        const double x1 = bigmodel::kWidth + 1, y1 = bigmodel::kDepth + 1;
        points.Make(std::move(vs), -1, -1, x1, y1, side);
        edges.Make(std::move(es), -1, -1, x1, y1, side);
    }

    void Polylines(QPainter& painter, const std::vector<Polyline>& list, const QRect& r, double wx0,
                   double wy0, double wx1, double wy1) {
        for (const Polyline& p : list) {
            if (p.points.empty() || p.x1 < wx0 || p.x0 > wx1 || p.y1 < wy0 || p.y0 > wy1) continue;
            polygon.resize(static_cast<int>(p.points.size()));
            for (std::size_t i = 0; i < p.points.size(); ++i)
                polygon[static_cast<int>(i)] = QPoint(Cpp_Graphics::XToPixel(p.points[i].x),
                                                      Cpp_Graphics::YToPixel(p.points[i].y));
            painter.drawPolyline(polygon);
        }
        (void)r;
    }

    // The picture within r (pixels) on the current mapping.
    void Draw(const QRect& r, bool triangles) {
        const double xs = Cpp_Graphics::XScale(), xo = Cpp_Graphics::XOffset();
        const double ys = Cpp_Graphics::YScale(), yo = Cpp_Graphics::YOffset();
        const int pad = 4;
        const double ax = (r.left() - pad - xo) / xs, bx = (r.right() + 1 + pad - xo) / xs;
        const double ay = (r.top() - pad - yo) / ys, by = (r.bottom() + 1 + pad - yo) / ys;
        const double wx0 = std::min(ax, bx), wx1 = std::max(ax, bx);
        const double wy0 = std::min(ay, by), wy1 = std::max(ay, by);
        QPainter painter(&image);
        painter.setClipRect(r);
        painter.fillRect(r, Qt::white);
        // The filled regions: each between a profile line and the next below it.
        painter.setPen(Qt::NoPen);
        for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
            const Polyline& a = profile[k];
            const Polyline& b = profile[k + 1];
            if (a.points.empty() || b.points.empty() || std::max(a.x1, b.x1) < wx0 ||
                std::min(a.x0, b.x0) > wx1 || a.y1 < wy0 || b.y0 > wy1)
                continue;
            polygon.resize(static_cast<int>(a.points.size() + b.points.size()));
            int i = 0;
            for (const Point& q : a.points)
                polygon[i++] = QPoint(Cpp_Graphics::XToPixel(q.x), Cpp_Graphics::YToPixel(q.y));
            for (auto q = b.points.rbegin(); q != b.points.rend(); ++q)
                polygon[i++] = QPoint(Cpp_Graphics::XToPixel(q->x), Cpp_Graphics::YToPixel(q->y));
            painter.setBrush(QColor::fromHsv(static_cast<int>(k * 37 % 360), 120, 220));
            painter.drawPolygon(polygon);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1));
        Polylines(painter, profile, r, wx0, wy0, wx1, wy1);
        if (triangles) {
            lines.clear();
            QRgb* bits = reinterpret_cast<QRgb*>(image.bits());
            const int stride = image.bytesPerLine() / 4;
            const auto dot = [&](int x, int y) {
                if (r.contains(x, y)) bits[y * stride + x] = qRgb(0, 0, 255);
            };
            edges.Visit(wx0, wy0, wx1, wy1, [&](const Edge& e) {
                if (e.xmax() < wx0 || e.xmin() > wx1 || e.ymax() < wy0 || e.ymin() > wy1) return;
                const int x0 = static_cast<int>(xs * e.ax + xo),
                          y0 = static_cast<int>(ys * e.ay + yo);
                const int x1 = static_cast<int>(xs * e.bx + xo),
                          y1 = static_cast<int>(ys * e.by + yo);
                if (std::abs(x0 - x1) <= 1 && std::abs(y0 - y1) <= 1) {
                    dot(x0, y0);
                    dot(x1, y1);
                } else {
                    lines.emplace_back(x0, y0, x1, y1);
                }
            });
            painter.setPen(QPen(Qt::blue, 1));
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        }
        painter.setPen(QPen(Qt::red, 1));
        Polylines(painter, contours, r, wx0, wy0, wx1, wy1);
        // One square per 3-pixel cell, the cells laid from the world's origin.
        const int cell = 3;
        const int columns = (r.width() + 2 * pad) / cell + 2,
                  rows = (r.height() + 2 * pad) / cell + 2;
        cells.assign(static_cast<std::size_t>(columns) * rows, 0);
        const double ox = std::floor(xo), oy = std::floor(yo);
        const double cx0 = std::floor((r.left() - pad - ox) / cell) * cell + ox;
        const double cy0 = std::floor((r.top() - pad - oy) / cell) * cell + oy;
        painter.setPen(QPen(Qt::darkGreen, 1));
        points.Visit(wx0, wy0, wx1, wy1, [&](const Point& p) {
            const double px = xs * p.x + xo, py = ys * p.y + yo;
            const int c = static_cast<int>((px - cx0) / cell),
                      w = static_cast<int>((py - cy0) / cell);
            if (c < 0 || w < 0 || c >= columns || w >= rows) return;
            unsigned char& taken = cells[static_cast<std::size_t>(w) * columns + c];
            if (taken) return;
            taken = 1;
            painter.drawRect(static_cast<int>(px) - 3, static_cast<int>(py) - 3, 6, 6);
        });
    }

    // The picture moved by dy pixels and the uncovered strip drawn.
    void Scroll(int dy, bool triangles) {
        const QRect all(0, 0, kWidth, kHeight);
        const QRect kept = all & all.translated(0, dy);
        {
            const QImage moving = image.copy(kept.translated(0, -dy));
            QPainter painter(&image);
            painter.drawImage(kept.topLeft(), moving);
        }
        const QRect strip = dy < 0 ? QRect(0, kHeight + dy, kWidth, -dy) : QRect(0, 0, kWidth, dy);
        Draw(strip, triangles);
    }
};

// ------------------------------------------------------------------------ the scene

struct Scene {
    std::unique_ptr<app::DrawingView> view;
    std::string document;
    Cpp_InterpolationDataSet* set = nullptr;
    Reference reference;
    std::mt19937_64 random{11};
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

Cpp_Kliven4DataSet& Data() { return *Cpp_Kliven4Data::CurrentDataSet(); }

// The event loop run for ms of wall time (an exact picture due is drawn in it).
void RunEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

Scene& SceneOf(bool random, long points, bool triangles) {
    Scene& s = TheScene();
    if (!s.view) {
        s.view = std::make_unique<app::DrawingView>();
        s.view->resize(kWidth, kHeight);
        app::InitializeView(s.view->ViewWindow());
        s.view->show();
        QApplication::processEvents();
    }
    const fs::path file = random ? RandomDocument(points) : bigmodel::Document(points);
    if (s.document != file.string()) {
        s.set = nullptr;
        ResetTriangulationGlobals();
        Cpp_Kliven4Data::DeleteAllDataSets();
        if (!app::ReadProblemFile(nullptr, file, true)) std::abort();
        s.set = Data().InterpolationData(1)->DataSets().front().get();
        s.document = file.string();
        app::ZoomToExtents();
        s.view->Redraw();
        s.view->repaint();  // traces the contours
        s.reference.Make(Data(), *s.set);
    }
    Data().DisplayFlags().triangles[0] = triangles;
    app::ZoomToExtents();
    s.view->Redraw();
    s.view->repaint();
    RunEventLoop(1);
    return s;
}

// The document, its size and the look of a case.
struct Case {
    bool random;
    long points;
    bool triangles;
};
Scene& SceneOf(const Case& c) { return SceneOf(c.random, c.points, c.triangles); }

void Counter(benchmark::State& state, const char* name, double seconds, double count) {
    state.counters[name] = seconds * 1e3 / std::max(1.0, count);
}

void Zoom(Scene& s, bool in, double px, double py) {
    const QPointF at(px, py);
    QWheelEvent wheel(at, s.view->mapToGlobal(at), QPoint(), QPoint(0, in ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(s.view.get(), &wheel);
}

// The whole model in the view (the fitted mapping is made by a paint).
void FitToExtents(Scene& s) {
    app::ZoomToExtents();
    s.view->Redraw();
    s.view->repaint();
}

// ------------------------------------------------------------------------ the user's steps

void BM_Scroll(benchmark::State& state, Case c) {
    Scene& s = SceneOf(c);
    const bool triangles = c.triangles;
    double strip = 0, exact = 0, refStrip = 0, refExact = 0, notches = 0, pauses = 0;
    for (auto _ : state) {
        // Zoomed in twice over the middle of the model's top, the model's top at the view's.
        state.PauseTiming();
        FitToExtents(s);
        Zoom(s, true, kWidth / 2.0, Cpp_Graphics::YToPixel(bigmodel::kDepth));
        Zoom(s, true, kWidth / 2.0, Cpp_Graphics::YToPixel(bigmodel::kDepth));
        Cpp_Graphics::ScrollPixels(0, -Cpp_Graphics::YToPixel(bigmodel::kDepth) + 40);
        s.view->Redraw();
        s.view->repaint();
        RunEventLoop(1);
        s.reference.Draw(QRect(0, 0, kWidth, kHeight), triangles);
        state.ResumeTiming();
        double t0 = CpuSeconds();
        double iteration = 0;
        for (int k = 0; k < kNotches; ++k) {
            const double y0 = Cpp_Graphics::YOffset();
            // The wheel turned down one notch: the view moves up a tenth of its height.
            const double t = CpuSeconds();
            if (!app::ScrollView(*s.view->ViewWindow(), 0, 255, 1))
                state.SkipWithError("no scroll");
            s.view->Scrolled();
            s.view->repaint();
            const double shown = CpuSeconds() - t;
            strip += shown;
            iteration += shown;
            const double r = CpuSeconds();
            s.reference.Scroll(static_cast<int>(std::lround(Cpp_Graphics::YOffset() - y0)),
                               triangles);
            refStrip += CpuSeconds() - r;
            ++notches;
        }
        // The pause: the exact picture is drawn in the event loop.
        double t = CpuSeconds();
        RunEventLoop(app::DrawingView::kExactAfterScrollMs + 80);
        exact += CpuSeconds() - t;
        t = CpuSeconds();
        s.reference.Draw(QRect(0, 0, kWidth, kHeight), triangles);
        refExact += CpuSeconds() - t;
        ++pauses;
        if (const char* dump = std::getenv("BENCH_VIEW_DUMP")) {
            s.view->Image().save(QString(dump) + "_view.png");
            s.reference.image.save(QString(dump) + "_reference.png");
        }
        state.SetIterationTime(iteration / kNotches);
        (void)t0;
    }
    Counter(state, "strip_ms", strip, notches);
    Counter(state, "ref_strip_ms", refStrip, notches);
    Counter(state, "exact_ms", exact, pauses);
    Counter(state, "ref_exact_ms", refExact, pauses);
}

void BM_Zoom(benchmark::State& state, Case c) {
    Scene& s = SceneOf(c);
    const bool triangles = c.triangles;
    std::uniform_real_distribution<double> x(0.3 * kWidth, 0.7 * kWidth);
    std::uniform_real_distribution<double> y(0.3 * kHeight, 0.7 * kHeight);
    double shown = 0, exact = 0, refExact = 0, steps = 0;
    double exactIn = 0, exactOut = 0, stepsIn = 0, stepsOut = 0, refIn = 0, refOut = 0;
    bool in = true;
    for (auto _ : state) {
        // From the model zoomed in once over a random point (never the same mapping twice),
        // one notch in or out over another.
        state.PauseTiming();
        FitToExtents(s);
        Zoom(s, true, x(s.random), y(s.random));
        s.view->Redraw();
        s.view->repaint();
        RunEventLoop(1);
        state.ResumeTiming();
        double t = CpuSeconds();
        Zoom(s, in, x(s.random), y(s.random));
        s.view->repaint();
        const double step = CpuSeconds() - t;
        shown += step;
        t = CpuSeconds();
        RunEventLoop(40);
        const double drawn = CpuSeconds() - t;
        exact += drawn;
        (in ? exactIn : exactOut) += drawn;
        (in ? stepsIn : stepsOut) += 1;
        state.SetIterationTime(step);
        t = CpuSeconds();
        s.reference.Draw(QRect(0, 0, kWidth, kHeight), triangles);
        const double ref = CpuSeconds() - t;
        refExact += ref;
        (in ? refIn : refOut) += ref;
        ++steps;
        in = !in;
    }
    Counter(state, "shown_ms", shown, steps);
    Counter(state, "exact_ms", exact, steps);
    Counter(state, "exact_in_ms", exactIn, stepsIn);
    Counter(state, "exact_out_ms", exactOut, stepsOut);
    Counter(state, "ref_in_ms", refIn, stepsIn);
    Counter(state, "ref_out_ms", refOut, stepsOut);
    Counter(state, "ref_exact_ms", refExact, steps);
}

// ------------------------------------------------------------------------ repaints on kept
// mappings

// A full repaint on the same mapping (the kept mesh sent again).
void BM_CachedFullRepaint(benchmark::State& state, Case c) {
    Scene& s = SceneOf(c);
    double view = 0, ref = 0, n = 0;
    for (auto _ : state) {
        double t = CpuSeconds();
        s.view->Redraw();
        s.view->repaint();
        const double step = CpuSeconds() - t;
        view += step;
        state.SetIterationTime(step);
        t = CpuSeconds();
        s.reference.Draw(QRect(0, 0, kWidth, kHeight), c.triangles);
        ref += CpuSeconds() - t;
        ++n;
    }
    Counter(state, "view_ms", view, n);
    Counter(state, "ref_ms", ref, n);
}

// Scrolling up and down between the same two mappings.
void BM_CachedScrollUpDown(benchmark::State& state, Case c) {
    Scene& s = SceneOf(c);
    int direction = 1;
    double view = 0, n = 0;
    for (auto _ : state) {
        const double t = CpuSeconds();
        s.view->ScrollBy(0, direction * kHeight / 20);
        s.view->repaint();
        const double step = CpuSeconds() - t;
        view += step;
        state.SetIterationTime(step);
        direction = -direction;
        ++n;
    }
    Counter(state, "view_ms", view, n);
    RunEventLoop(app::DrawingView::kExactAfterScrollMs + 50);
}

// Zooming in and out over the middle of the view (the same two mappings), exact picture not
// waited for.
void BM_CachedZoomInOut(benchmark::State& state, Case c) {
    Scene& s = SceneOf(c);
    int direction = 1;
    double view = 0, n = 0;
    for (auto _ : state) {
        const double t = CpuSeconds();
        Zoom(s, direction > 0, kWidth / 2.0, kHeight / 2.0);
        s.view->repaint();
        const double step = CpuSeconds() - t;
        view += step;
        state.SetIterationTime(step);
        direction = -direction;
        ++n;
    }
    Counter(state, "view_ms", view, n);
    RunEventLoop(20);
}

const char* DocumentName(long random) { return random == 0 ? "random" : "grid"; }

// In the order of the documents and sizes, so that each document is opened once.
void RegisterCases(bool huge) {
    const std::pair<const char*, void (*)(benchmark::State&, Case)> cases[] = {
        {"Scroll", BM_Scroll},
        {"Zoom", BM_Zoom},
        {"CachedFullRepaint", BM_CachedFullRepaint},
        {"CachedScrollUpDown", BM_CachedScrollUpDown},
        {"CachedZoomInOut", BM_CachedZoomInOut},
    };
    for (long random : {0, 1})
        for (long points : {10000L, 100000L, 1000000L}) {
            if (points > 100000 && !huge) continue;
            for (long triangles : {0, 1})
                for (const auto& [name, function] : cases) {
                    const std::string full = std::string(name) + "/" + DocumentName(random) + "/" +
                                             std::to_string(points) +
                                             (triangles ? "/triangles" : "/contours");
                    auto* b = benchmark::RegisterBenchmark(
                                  full.c_str(), function, Case{random == 0, points, triangles != 0})
                                  ->UseManualTime()
                                  ->Unit(benchmark::kMillisecond);
                    if (function == BM_Scroll) b->Iterations(1);
                    if (function == BM_Zoom) b->Iterations(4);
                }
        }
}

// Keeps the medians of every case and prints each step beside its reference.
class TableReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && !(run.run_type == Run::RT_Iteration && run.repetitions <= 1)) continue;
            auto& row = rows_[run.run_name.function_name];
            for (const auto& [name, counter] : run.counters) row[name] = counter.value;
        }
    }
    void PrintTable() const {
        std::printf("\nProcessor medians, ms (view / reference)\n");
        std::printf("%-44s %22s %22s %10s\n", "case", "at once", "exact picture", "shown");
        std::printf("(a zoom's exact picture after a step in and after a step out, each beside "
                    "the reference of the same pictures; goal with triangles < 33 ms at 1e5, "
                    "< 60 ms at 1e6)\n");
        for (const auto& [name, c] : rows_) {
            const auto get = [&](const char* key) {
                const auto it = c.find(key);
                return it == c.end() ? -1.0 : it->second;
            };
            char first[64] = "", second[64] = "", third[32] = "";
            if (name.rfind("Scroll/", 0) == 0) {
                std::snprintf(first, sizeof first, "%8.2f / %7.2f", get("strip_ms"),
                              get("ref_strip_ms"));
                std::snprintf(second, sizeof second, "%8.2f / %7.2f", get("exact_ms"),
                              get("ref_exact_ms"));
            } else if (name.rfind("Zoom/", 0) == 0) {
                // In, then out, each beside its reference.
                std::snprintf(first, sizeof first, "in %8.2f / %7.2f", get("exact_in_ms"),
                              get("ref_in_ms"));
                std::snprintf(second, sizeof second, "out %8.2f / %7.2f", get("exact_out_ms"),
                              get("ref_out_ms"));
                std::snprintf(third, sizeof third, "%8.2f", get("shown_ms"));
            } else if (get("ref_ms") >= 0) {
                std::snprintf(first, sizeof first, "%8.2f / %7.2f", get("view_ms"), get("ref_ms"));
            } else {
                std::snprintf(first, sizeof first, "%8.2f", get("view_ms"));
            }
            std::printf("%-44s %22s %22s %10s\n", name.c_str(), first, second, third);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> rows_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<char*> args = benchargs::MediansOfFive(argc, argv);
    int count = static_cast<int>(args.size()) - 1;
    QApplication application(count, args.data());
    RegisterSubsystems();
    RegisterCases(!std::getenv("BENCH_VIEW_NO_1E6"));
    benchmark::Initialize(&count, args.data());
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
    TheScene().view.reset();
    benchmark::Shutdown();
    Cpp_FileIO::ResetForTests();
    return 0;
}
