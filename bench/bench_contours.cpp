// Contours over a large triangulation: tracing 20 contour values through about 100,000
// triangles, and a repaint that finds the traced lines in the cache and only labels and draws.
// After the delete of one point of a big set (100,000 or 1,000,000 points on a jittered grid
// with a smooth field): the lines brought up to date near it (a point anywhere, or one on a
// line's triangles), and, for reference, every line traced again as a drawing after a whole
// retrace does it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/render_context.h"
#include "platform/recording_dc.h"
#include "porepressure/contours.h"
#include "porepressure/delaunay.h"
#include "porepressure/triangle.h"
#include "porepressure/triangulation_observer.h"
#include "porepressure/triangulation_repair.h"

namespace {

struct Mesh {
    Cpp_VertexList vertices;
    Cpp_TriangleList triangles;
};

// About 2 n triangles over random points with a smooth, hilly value.
Mesh& LargeMesh(int n) {
    static std::unique_ptr<Mesh> mesh;
    if (mesh) return *mesh;
    ResetTriangulationGlobals();
    mesh = std::make_unique<Mesh>();
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> d(0.0, 1000.0);
    for (int i = 0; i < n; ++i) {
        const double x = d(gen), y = d(gen);
        mesh->vertices.AddVertex(i + 1, x, y,
                                 100 * std::sin(x / 150) * std::cos(y / 200) + 0.1 * y);
    }
    RegisterVertexList(&mesh->vertices);
    TriangulatePoints(1, mesh->triangles, mesh->vertices, false);
    return *mesh;
}

// A context of the recording device context on the view's mapping, for the screen.
RenderContext ScreenContext(platform::DeviceContext& dc) {
    return RenderContext(dc, Cpp_Graphics::ViewMappingInUse(), Cpp_Graphics::kOutputScreen);
}

void SetUpView(platform::RecordingDeviceContext& dc) {
    Cpp_Graphics::Reset();
    Cpp_Graphics::SetWindow(0, 1000, 0, 1000);
    Cpp_Graphics::InvalidateScale();
    Cpp_Graphics::SetScaleToFit(2, 0, 1000, 800, 0, 96, 96);
    Cpp_Contours::SetDrawingAttributes(ScreenContext(dc), s_FontType("Arial", 8), 2,
                                       s_ColorType(12, 7), s_LineWidthType(static_cast<short>(1)),
                                       s_LineWidthType(static_cast<short>(3)), "Press_Interp_1");
}

void BM_TraceContours(benchmark::State& state) {
    Mesh& mesh = LargeMesh(50000);
    Cpp_Contours contours;
    contours.SetUpContourValues(mesh.vertices, false);
    for (auto _ : state) {
        contours.TraceContourLines(mesh.triangles);
        benchmark::DoNotOptimize(contours.Lines().size());
    }
    state.counters["triangles"] = mesh.triangles.CountTriangles();
    state.counters["lines"] = static_cast<double>(contours.Lines().size());
}
BENCHMARK(BM_TraceContours)->Unit(benchmark::kMillisecond);

void BM_RepaintCachedContours(benchmark::State& state) {
    Mesh& mesh = LargeMesh(50000);
    platform::RecordingDeviceContext dc(1000, 800);
    SetUpView(dc);
    Cpp_Contours contours;
    const RenderContext rc = ScreenContext(dc);
    contours.Draw(rc, mesh.vertices, mesh.triangles, false);
    for (auto _ : state) {
        dc.Clear();
        contours.Draw(rc, mesh.vertices, mesh.triangles, false);
        contours.DrawLabels(rc);
    }
    state.counters["traces"] = contours.TraceCount();
    Cpp_Contours::ReleaseDrawingAttributes();
    Cpp_Graphics::Reset();
}
BENCHMARK(BM_RepaintCachedContours)->Unit(benchmark::kMillisecond);

// n points on a jittered square grid over 1000 x 1000, valued as pressures under a level
// surface (62.4 per unit of depth), with the interior vertices to delete.
struct BigSet {
    Cpp_VertexList vertices{Cpp_VertexList::s_OwnStore{}};
    Cpp_TriangleList triangles{Cpp_TriangleList::s_OwnStore{}};
    std::vector<Cpp_VERTEX*> interior;
    std::mt19937_64 gen{17};
};

BigSet& BigJitteredSet(int n) {
    static std::map<int, std::unique_ptr<BigSet>> sets;
    auto& set = sets[n];
    if (set) return *set;
    set = std::make_unique<BigSet>();
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    const int side = static_cast<int>(std::lround(std::sqrt(n)));
    const double cell = 1000.0 / side;
    for (int i = 0; i < side * side; ++i) {
        const double x = (i % side + 0.5 + jitter(set->gen)) * cell;
        const double y = (i / side + 0.5 + jitter(set->gen)) * cell;
        Cpp_VERTEX* v = set->vertices.AddVertex(i + 1, x, y, 62.4 * (1000.0 - y));
        if (x > 100 && x < 900 && y > 100 && y < 900) set->interior.push_back(v);
    }
    RegisterVertexList(&set->vertices);
    TriangulatePoints(1, set->triangles, set->vertices, false);
    std::shuffle(set->interior.begin(), set->interior.end(), set->gen);
    return *set;
}

// The rectangle around the triangles that go and come with a delete.
class DeletedRegion : public TriangulationObserver {
public:
    Cpp_Extents box;
    void Add(const Cpp_Triangle* t) {
        for (short k = 1; k <= 3; ++k)
            if (const Cpp_VERTEX* v = t->Vertex(k)) box.Add(v->X(), v->Y());
    }
    void BeforeDeleteVertex(const Cpp_VERTEX&, const std::vector<const Cpp_Triangle*>& around,
                            bool) override {
        for (const Cpp_Triangle* t : around) Add(t);
    }
    void HoleFilled(const std::vector<const Cpp_Triangle*>& made) override {
        for (const Cpp_Triangle* t : made) Add(t);
    }
    void PocketTriangleAdded(const Cpp_Triangle& t) override { Add(&t); }
    void BeforeSwap(const Cpp_Triangle& a, const Cpp_Triangle& b, const Cpp_VERTEX&,
                    const Cpp_VERTEX&) override {
        Add(&a), Add(&b);
    }
    void AfterSwap(const Cpp_Triangle& a, const Cpp_Triangle& b) override { Add(&a), Add(&b); }
};

// Which point each step deletes, and how the lines are brought up to date after it.
enum class Retrace {
    Local,        // the next interior point, the lines retraced near it
    LocalOnLine,  // the interior vertex nearest a point of a traced line, retraced near it
    Whole,        // the next interior point, every line traced again
};

// The interior vertex nearest a point of one of the traced lines, picked at random; null when
// no pick in many lands on an interior vertex.
Cpp_VERTEX* VertexOnALine(BigSet& set, const Cpp_Contours& contours) {
    const auto& lines = contours.Lines();
    Cpp_Triangle* start = nullptr;
    for (int attempt = 0; attempt < 1000 && !lines.empty(); ++attempt) {
        const auto& points = lines[set.gen() % lines.size()]->Points();
        if (points.empty()) continue;
        const Cpp_ContourControlPoint& p = points[set.gen() % points.size()];
        if (p.x < 100 || p.x > 900 || p.y < 100 || p.y > 900) continue;
        if (Cpp_VERTEX* v = FindNearestVertex(p.x, p.y, set.triangles, set.vertices, start))
            return v;
    }
    return nullptr;
}

// Deletes a point (outside the timing) and tells the contours (timed, the local retrace) or
// traces every line again (timed, the reference).
void DeleteAndRetrace(benchmark::State& state, Retrace retrace) {
    BigSet& set = BigJitteredSet(static_cast<int>(state.range(0)));
    Cpp_Contours contours;
    contours.Prepare(set.vertices, set.triangles, false);
    const bool local = retrace != Retrace::Whole;
    std::int64_t visits = 0, damaged = 0, valuesWhole = 0;
    std::vector<double> times;  // of each retrace, for the median
    for (auto _ : state) {
        state.PauseTiming();
        Cpp_VERTEX* v = nullptr;
        if (retrace == Retrace::LocalOnLine) {
            v = VertexOnALine(set, contours);
        } else if (!set.interior.empty()) {
            v = set.interior.back();
            set.interior.pop_back();
        }
        if (!v) {
            state.SkipWithError("no interior points left");
            break;
        }
        const double gone[] = {v->Value()};
        DeletedRegion region;
        DeleteVertexAndRetriangulate(set.vertices, set.triangles, v, nullptr, &region);
        std::vector<s_WorldRect> damage;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (local) {
            contours.RetraceAfterLocalEdit(set.vertices, set.triangles, false, region.box.Rect(),
                                           gone, {}, damage);
        } else {
            contours.DeleteAll();
            contours.Prepare(set.vertices, set.triangles, false);
        }
        benchmark::DoNotOptimize(contours.Lines().size());
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        visits += contours.LocalVisits();
        // A value traced again over the whole list (a line met a vertex on its value).
        if (contours.LocalVisits() > set.triangles.CountTriangles()) ++valuesWhole;
        damaged += static_cast<std::int64_t>(damage.size());
    }
    state.counters["triangles"] = set.triangles.CountTriangles();
    state.counters["lines"] = static_cast<double>(contours.Lines().size());
    state.counters["traces"] = contours.TraceCount();
    state.counters["visits"] =
        benchmark::Counter(static_cast<double>(visits), benchmark::Counter::kAvgIterations);
    state.counters["damaged"] =
        benchmark::Counter(static_cast<double>(damaged), benchmark::Counter::kAvgIterations);
    state.counters["valuesWhole"] = static_cast<double>(valuesWhole);
    if (!times.empty()) {
        std::nth_element(times.begin(),
                         times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2),
                         times.end());
        state.counters["median_us"] = times[times.size() / 2];
    }
}

void BM_RetraceAfterLocalDelete(benchmark::State& state) {
    DeleteAndRetrace(state, Retrace::Local);
}
BENCHMARK(BM_RetraceAfterLocalDelete)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

// Every deleted point a vertex of a triangle a line runs through: each retrace follows a line.
void BM_RetraceAfterLocalDeleteOnALine(benchmark::State& state) {
    DeleteAndRetrace(state, Retrace::LocalOnLine);
}
BENCHMARK(BM_RetraceAfterLocalDeleteOnALine)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

void BM_WholeRetraceAfterDelete(benchmark::State& state) {
    DeleteAndRetrace(state, Retrace::Whole);
}
BENCHMARK(BM_WholeRetraceAfterDelete)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
