// Repairing a triangulation of 20,000 random points around one vertex: 1,000 vertices deleted
// one by one, 1,000 others moved slightly, each iteration one repair. The reference in the same
// run is the triangulation of the same 20,000 points from scratch; the closing lines print the
// time of one repair over that of the whole triangulation.
// On 100,000 and 1,000,000 random points: a vertex moved across its triangles (just beyond one
// of its neighbours, as a nudge that turns a triangle over), answered Yes, beside the whole
// triangulation of those points.
//   build/bench/bench_triangulation_repair --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "porepressure/delaunay.h"
#include "porepressure/triangulation_repair.h"

namespace {

constexpr int kPoints = 20000;
constexpr int kRepairs = 1000;

// n random points in a square of 1000, the same on every call.
const std::vector<std::pair<double, double>>& Points(int n = kPoints) {
    static std::map<int, std::vector<std::pair<double, double>>> made;
    auto& points = made[n];
    if (points.empty()) {
        std::mt19937_64 gen(12345);
        std::uniform_real_distribution<double> d(0.0, 1000.0);
        for (int i = 0; i < n; ++i) points.emplace_back(d(gen), d(gen));
    }
    return points;
}

// A triangulated set with its vertices in a shuffled order to pick from.
struct Set {
    explicit Set(int n = kPoints) {
        ResetTriangulationGlobals();
        int number = 0;
        for (const auto& p : Points(n)) vertices.AddVertex(++number, p.first, p.second, 1.0);
        RegisterVertexList(&vertices);
        TriangulatePoints(1, triangles, vertices, false);
        for (Cpp_VERTEX* v = vertices.First(); v; v = v->Next()) order.push_back(v);
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
    }
    ~Set() { UnregisterVertexList(&vertices); }
    Cpp_VertexList vertices;
    Cpp_TriangleList triangles;
    std::vector<Cpp_VERTEX*> order;
};

void Triangulate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ResetTriangulationGlobals();
        auto vertices = std::make_unique<Cpp_VertexList>();
        auto triangles = std::make_unique<Cpp_TriangleList>();
        int number = 0;
        for (const auto& p : Points(n)) vertices->AddVertex(++number, p.first, p.second, 1.0);
        RegisterVertexList(vertices.get());
        state.ResumeTiming();
        if (!TriangulatePoints(1, *triangles, *vertices, false)) state.SkipWithError("failed");
        state.PauseTiming();
        UnregisterVertexList(vertices.get());
        triangles.reset();
        vertices.reset();
        state.ResumeTiming();
    }
}

void DeleteVertex(benchmark::State& state) {
    auto set = std::make_unique<Set>();
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == kRepairs) {
            state.PauseTiming();
            set = std::make_unique<Set>();
            next = 0;
            state.ResumeTiming();
        }
        Cpp_VERTEX* v = set->order[next++];
        DeleteVertexAndRetriangulate(set->vertices, set->triangles, v);
    }
    state.counters["triangles"] = set->triangles.CountTriangles();
}

void MoveVertex(benchmark::State& state) {
    Set set;
    std::size_t next = kRepairs;  // vertices the deletions do not take
    const auto never = [] { return false; };
    for (auto _ : state) {
        Cpp_VERTEX* v = set.order[next];
        next = next + 1 < set.order.size() ? next + 1 : kRepairs;
        CheckForInvertedTriangles(v->X() + 1e-3, v->Y() - 1e-3, set.triangles, set.vertices, v,
                                  never);
    }
}

// Each iteration a vertex of the shuffled order is moved just beyond one of its neighbours,
// across its triangles, and the question answered Yes.
void MoveAcrossTriangles(benchmark::State& state) {
    Set set(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    long asked = 0;
    const auto yes = [&asked] {
        ++asked;
        return true;
    };
    for (auto _ : state) {
        state.PauseTiming();
        Cpp_VERTEX* v = set.order[next];
        next = (next + 1) % set.order.size();
        const auto around = CollectTrianglesAroundVertex(set.triangles, v);
        const Cpp_Triangle* t = around.front().first;
        const Cpp_VERTEX* w =
            t->Vertex(static_cast<short>(Cpp_Triangle::NextIndex(around.front().second)));
        const double x = w->X() + 0.05 * (w->X() - v->X());
        const double y = w->Y() + 0.05 * (w->Y() - v->Y());
        state.ResumeTiming();
        CheckForInvertedTriangles(x, y, set.triangles, set.vertices, v, yes);
    }
    state.counters["asked"] =
        static_cast<double>(asked) / static_cast<double>(std::max<long>(1, state.iterations()));
}

BENCHMARK(Triangulate)->Arg(kPoints)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DeleteVertex)->Unit(benchmark::kMicrosecond)->Iterations(kRepairs);
BENCHMARK(MoveVertex)->Unit(benchmark::kMicrosecond)->Iterations(kRepairs);
BENCHMARK(Triangulate)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MoveAcrossTriangles)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kRepairs);

// The closing lines: one repair over the whole triangulation, by median where repetitions ran.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            seconds_[r.run_name.function_name +
                     (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] =
                r.GetAdjustedRealTime() / (r.time_unit == benchmark::kMillisecond ? 1e3 : 1e6);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const std::string whole = "Triangulate/" + std::to_string(kPoints);
        Ratio("DeleteVertex", whole, kPoints);
        Ratio("MoveVertex", whole, kPoints);
        Ratio("MoveAcrossTriangles/100000", "Triangulate/100000", 100000);
        Ratio("MoveAcrossTriangles/1000000", "Triangulate/1000000", 1000000);
    }

private:
    void Ratio(const std::string& name, const std::string& reference, int points) {
        const double whole = seconds_[reference];
        if (whole <= 0 || seconds_.count(name) == 0) return;
        std::printf("%s: one repair %.1f us, %.5f of triangulating all %d points (%.1f ms)\n",
                    name.c_str(), seconds_[name] * 1e6, seconds_[name] / whole, points,
                    whole * 1e3);
    }

    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
