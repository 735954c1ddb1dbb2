// Triangulation of interpolation points: random points, an exact grid and the jittered grid of
// the big documents (big_model_document.h), measured beside
// CGAL's Delaunay_triangulation_2 on the same points (the outside reference), and value queries
// on 20,000 points beside CGAL's point location. The closing lines print our processor time over
// CGAL's for each case beside the goal (1.1), from the medians of 5 repetitions unless
// --benchmark_repetitions is given: processor time, as the wall clock of a busy machine counts
// the other work too. The repetitions of all cases run in a random interleaving, so that a
// change of the machine's load falls on ours and CGAL's alike.

#include <benchmark/benchmark.h>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "big_model_document.h"
#include "medians_of_five.h"
#include "porepressure/delaunay.h"
#include "porepressure/interpolation_data.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalDelaunay = CGAL::Delaunay_triangulation_2<Kernel>;

std::vector<std::pair<double, double>> RandomPoints(int n) {
    std::mt19937_64 gen(12345);
    std::uniform_real_distribution<double> d(0.0, 1000.0);
    std::vector<std::pair<double, double>> pts;
    pts.reserve(n);
    for (int i = 0; i < n; ++i) pts.emplace_back(d(gen), d(gen));
    return pts;
}

std::vector<std::pair<double, double>> GridPoints(int side) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) pts.emplace_back(i * 2.5, j * 2.5);
    return pts;
}

// The n points of a big document: a jittered grid over its profile, as written to the file
// (six decimals).
std::vector<std::pair<double, double>> JitteredGridPoints(int n) {
    const long columns =
        static_cast<long>(std::ceil(std::sqrt(n * bigmodel::kWidth / bigmodel::kDepth)));
    const long rows = (n + columns - 1) / columns;
    std::mt19937_64 gen(17);
    std::uniform_real_distribution<double> jitter(-0.4, 0.4);
    auto written = [](double v) { return std::round(v * 1e6) / 1e6; };
    std::vector<std::pair<double, double>> pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) {
        const long column = k % columns, row = k / columns;
        const double x = (static_cast<double>(column) + 0.5 + jitter(gen)) * bigmodel::kWidth /
                         static_cast<double>(columns);
        const double y = (static_cast<double>(row) + 0.5 + jitter(gen)) * bigmodel::kDepth /
                         static_cast<double>(rows);
        pts.emplace_back(written(x), written(y));
    }
    return pts;
}

const std::vector<std::pair<double, double>>& Points(int kind, int n) {
    static std::map<std::pair<int, int>, std::vector<std::pair<double, double>>> cache;
    auto& p = cache[{kind, n}];
    if (p.empty())
        p = kind == 0 ? RandomPoints(n) : (kind == 1 ? GridPoints(n) : JitteredGridPoints(n));
    return p;
}

void Ours(benchmark::State& state, int kind) {
    const auto& pts = Points(kind, static_cast<int>(state.range(0)));
    long triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetTriangulationGlobals();
        auto* vertices = new Cpp_VertexList;
        auto* list = new Cpp_TriangleList;
        int number = 0;
        for (const auto& p : pts) vertices->AddVertex(++number, p.first, p.second, p.first);
        RegisterVertexList(vertices);
        state.ResumeTiming();
        if (!TriangulatePoints(1, *list, *vertices, false)) state.SkipWithError("failed");
        triangles = list->CountTriangles();
        state.PauseTiming();
        delete list;
        delete vertices;
        state.ResumeTiming();
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}

void Cgal(benchmark::State& state, int kind) {
    const auto& pts = Points(kind, static_cast<int>(state.range(0)));
    std::vector<Kernel::Point_2> points;
    points.reserve(pts.size());
    for (const auto& p : pts) points.emplace_back(p.first, p.second);
    long faces = 0;
    for (auto _ : state) {
        CgalDelaunay dt(points.begin(), points.end());
        faces = static_cast<long>(dt.number_of_faces());
        benchmark::DoNotOptimize(faces);
    }
    state.counters["triangles"] = static_cast<double>(faces);
}

void BM_OursRandom(benchmark::State& s) { Ours(s, 0); }
void BM_CgalRandom(benchmark::State& s) { Cgal(s, 0); }
void BM_OursGrid(benchmark::State& s) { Ours(s, 1); }
void BM_CgalGrid(benchmark::State& s) { Cgal(s, 1); }
void BM_OursJitteredGrid(benchmark::State& s) { Ours(s, 2); }
void BM_CgalJitteredGrid(benchmark::State& s) { Cgal(s, 2); }

BENCHMARK(BM_OursRandom)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalRandom)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// Grids of 100 x 100, 316 x 316 and 1000 x 1000 points.
BENCHMARK(BM_OursGrid)->Arg(100)->Arg(316)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalGrid)->Arg(100)->Arg(316)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursJitteredGrid)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalJitteredGrid)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// 100,000 queries on the triangulation of 20,000 random points in a 1000 x 1000 square, half
// inside the square and half in the frame around it (outside the hull), one after the other
// with the previous answer as the start: ValueAt (location and the plane's value) against CGAL's
// locate with the previous face as hint. Time per query = time per iteration / 100,000.
const std::vector<std::pair<double, double>>& Queries() {
    static std::vector<std::pair<double, double>> queries;
    if (queries.empty()) {
        std::mt19937_64 gen(11);
        std::uniform_real_distribution<double> inside(0.0, 1000.0), frame(-1000.0, 2000.0);
        while (queries.size() < 100000) {
            if (queries.size() % 2 == 0) {
                queries.emplace_back(inside(gen), inside(gen));
            } else {
                const double x = frame(gen), y = frame(gen);
                if (x < 0 || x > 1000 || y < 0 || y > 1000) queries.emplace_back(x, y);
            }
        }
    }
    return queries;
}

void BM_OursValueAt(benchmark::State& state) {
    ResetTriangulationGlobals();
    Cpp_InterpolationData data;
    data.SetStage(1);
    Cpp_InterpolationDataSet* set = nullptr;
    for (const auto& p : Points(0, static_cast<int>(state.range(0))))
        data.AddPointToDataSet(1, 0, p.first, p.second, p.first + 2 * p.second, 0, 0, set);
    data.RebuildAllBackLinks();
    if (!data.TriangulateAll(nullptr)) state.SkipWithError("triangulation failed");
    const auto& queries = Queries();
    long found = 0;
    for (auto _ : state) {
        Cpp_Triangle* start = nullptr;
        found = 0;
        for (const auto& [x, y] : queries) {
            double v;
            if (set->ValueAt(x, y, v, start, false)) ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(static_cast<int64_t>(queries.size()) * state.iterations());
}

void BM_CgalValueAt(benchmark::State& state) {
    std::vector<Kernel::Point_2> points;
    for (const auto& p : Points(0, static_cast<int>(state.range(0))))
        points.emplace_back(p.first, p.second);
    CgalDelaunay dt(points.begin(), points.end());
    const auto& queries = Queries();
    long found = 0;
    for (auto _ : state) {
        CgalDelaunay::Face_handle hint;
        found = 0;
        for (const auto& [x, y] : queries) {
            hint = dt.locate(Kernel::Point_2(x, y), hint);
            if (!dt.is_infinite(hint)) ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(static_cast<int64_t>(queries.size()) * state.iterations());
}

BENCHMARK(BM_OursValueAt)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalValueAt)->Arg(20000)->Unit(benchmark::kMillisecond);

// Keeps each case's processor time per iteration (the median of the repetitions) so that the
// ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median ||
                (r.run_type == Run::RT_Iteration && r.repetitions <= 1 && r.iterations > 0))
                times[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedCPUTime();
        }
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args = benchargs::MediansOfFive(argc, argv);
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.end() - 1, interleaving);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nOurs / CGAL Delaunay_triangulation_2, processor time (goal 1.10):\n");
    std::printf("  %-28s %10s %10s %8s\n", "case", "ours ms", "CGAL ms", "ratio");
    for (const auto& [name, ours] : reporter.times) {
        if (name.rfind("BM_Ours", 0) != 0) continue;
        const std::string other = "BM_Cgal" + name.substr(7);
        auto it = reporter.times.find(other);
        if (it != reporter.times.end() && it->second > 0)
            std::printf("  %-28s %10.2f %10.2f %7.2fx\n", name.substr(7).c_str(), ours, it->second,
                        ours / it->second);
    }
    benchmark::Shutdown();
    return 0;
}
