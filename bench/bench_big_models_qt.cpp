// Big models: a document of 40 profile lines of 500 points with 10,000, 100,000 and 1,000,000
// interpolation points (pressures on a jittered grid, as seepage exports bring them), generated
// here. Each measure runs beside its reference in the same iteration and reports the ratio:
//
//   Open            the program's open (read with its echo listing, derived data, duplicates,
//                   triangulation, hulls, zoom) / a getline + from_chars pass over the same file
//   OpenPhases      the phases of an open, each in ms (counters), and the INT block read with and
//                   without its echo listing
//   SaveAs          Save As of the document / a cat-speed copy of the written file (MB/s too)
//   SaveAsOverAFile Save As over a file that is there (a copy of the document) / the same Save
//                   As to a new name
//   Save            Save (Ctrl+S) of the document over its own file, as the program saves it
//                   (whether the file holds other data sets, whether another program changed
//                   it, the write) / the same copy
//   CreateKliven    the computation input (without the check) / a cat-speed copy of it
//                   Each write alone, right after a repaint of the real view and right after a
//                   zoom of it (a wheel notch, the exact picture drawn): what the drawing leaves
//                   in the processor must not slow the write. Goal: within 5x of the copy.
//   ZoomAll         Zoom All in the real view with the picture it shows (the window widened for
//                   what is drawn around the data: arrows, diagrams, labels) / the same view
//                   drawn again whole at that window
//   CheckData       Check Data / sorting the interpolation points' coordinates
//   PeakMemory      peak resident growth of an open per interpolation point / 24 B (x, y, value)
//
// Medians of 5 repetitions unless --benchmark_repetitions is given:
//     build/bench/bench_big_models_qt [--benchmark_filter=Save]

#include "app/document.h"
#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "big_model_document.h"
#include "core/data_error_output.h"
#include "core/file_io.h"
#include "core/text_formats.h"
#include "medians_of_five.h"
#include "model/data_check.h"
#include "model/data_sets.h"
#include "model/read_input_file.h"
#include "model/subsystem_registration.h"
#include "model/writer.h"
#include "porepressure/interpolation_data.h"
#include "porepressure/vertex.h"
#include "process_measures.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <cpuid.h>
#include <fcntl.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Times are the processor time of the process (user and system, so writing into the page cache
// counts): on a machine busy with other work the wall clock would measure the others too. On an
// idle machine the two agree for this single-threaded work.
struct Clock {
    using time_point = double;
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }
};

double Seconds(double from) { return Clock::now() - from; }

class ImageWindow final : public Cpp_Graphics::ViewWindow {
public:
    platform::DeviceRect ClientRect() const override { return {0, 0, 1600, 1000}; }
    int PixelsPerInchX() const override { return 96; }
    int PixelsPerInchY() const override { return 96; }
};

using bigmodel::Document;
using bigmodel::Folder;
using bigmodel::WritePoints;

fs::path IntBlockFile(long n) {
    const fs::path file = Folder() / ("points_" + std::to_string(n) + ".txt");
    if (fs::exists(file)) return file;
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fputs("Pressure values\n", f);
    WritePoints(f, n);
    std::fputs("\n\n", f);
    std::fclose(f);
    return file;
}

// The references.
void CatCopy(const fs::path& from, const fs::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n <= 0) break;
        if (::write(out, buffer.data(), static_cast<size_t>(n)) != n) break;
    }
    ::close(in);
    ::close(out);
}

using bigmodel::GetlineFromChars;

void ClearModel() {
    ResetTriangulationGlobals();
    Cpp_Kliven4Data::DeleteAllDataSets();
}

bool Open(const fs::path& file) {
    ClearModel();
    return app::ReadProblemFile(nullptr, file);
}

// The document opened once for the benchmarks that work on an open problem.
Cpp_Kliven4DataSet* Opened(long n) {
    static long openedSize = -1;
    if (openedSize != n) {
        if (!Open(Document(n))) return nullptr;
        openedSize = n;
    }
    return Cpp_Kliven4Data::CurrentDataSet();
}

void Ratio(benchmark::State& state, double measured, double reference) {
    state.counters["ref_ms"] =
        benchmark::Counter(reference * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = reference > 0 ? measured / reference : 0.0;
}

void BM_Open(benchmark::State& state) {
    const fs::path file = Document(state.range(0));
    double measured = 0, reference = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!Open(file)) state.SkipWithError("the document was not read");
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        measured += seconds;
        start = Clock::now();
        benchmark::DoNotOptimize(GetlineFromChars(file));
        reference += Seconds(start);
    }
    Ratio(state, measured, reference);
}

void BM_OpenPhases(benchmark::State& state) {
    const long n = state.range(0);
    const fs::path file = Document(n);
    const fs::path points = IntBlockFile(n);
    std::vector<double> phase(8, 0.0);
    double total = 0;
    for (auto _ : state) {
        ClearModel();
        auto start = Clock::now();
        auto step = start;
        auto lap = [&](int i) {
            phase[static_cast<size_t>(i)] += Seconds(step);
            step = Clock::now();
        };
        bool ok = ReadInputDataFile(nullptr, file, false);
        lap(0);
        Cpp_Kliven4DataSet* dataSet = Cpp_Kliven4Data::CurrentDataSet();
        Cpp_InterpolationData& data = *dataSet->InterpolationData(1);
        std::FILE* listing = Cpp_FileIO::OutputFile();
        ok = ok && data.ReportDuplicatePoints(listing);
        lap(1);
        ok = ok && data.RebuildAllBackLinks();
        lap(2);
        ok = ok && data.TriangulateAll(listing);
        lap(3);
        ok = ok && data.ComputeAllBoundaries();
        lap(4);
        Cpp_FileIO::CloseOutputFile();
        lap(5);
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
        if (!ok) state.SkipWithError("the document was not prepared");
        // The INT block alone, with and without its echo listing.
        for (bool echo : {false, true}) {
            ResetTriangulationGlobals();
            std::FILE* in = std::fopen(points.c_str(), "r");
            std::FILE* out = std::tmpfile();
            Cpp_InterpolationData block;
            block.SetStage(1);
            step = Clock::now();
            if (!block.ReadInput(in, out, echo)) state.SkipWithError("INT block not read");
            lap(echo ? 7 : 6);
            std::fclose(out);
            std::fclose(in);
        }
        Cpp_DataErrorOutput::ResetForTests();
    }
    const char* names[] = {"read_echo", "duplicates",    "vertex_lists", "triangulation",
                           "hulls",     "close_listing", "int_read",     "int_read_echo"};
    for (size_t i = 0; i < phase.size(); ++i)
        state.counters[std::string(names[i]) + "_ms"] =
            benchmark::Counter(phase[i] * 1e3, benchmark::Counter::kAvgIterations);
    auto start = Clock::now();
    benchmark::DoNotOptimize(GetlineFromChars(points));
    state.counters["int_getline_from_chars_ms"] = Seconds(start) * 1e3;
    (void)total;
}

// What the user did just before the write.
enum class Before { kNothing, kRepaint, kZoom };

// The real view widget, the problem drawn in it; made at the first write after a repaint and
// kept. The benchmarks' image window is the view again when the write is done.
std::unique_ptr<app::DrawingView> g_view;

app::DrawingView& RealView() {
    if (!g_view) {
        g_view = std::make_unique<app::DrawingView>();
        g_view->resize(1600, 1000);
        g_view->show();
    }
    return *g_view;
}

void RunEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void UserStep(Before before, Cpp_Graphics::ViewWindow* window) {
    if (before == Before::kNothing) return;
    app::DrawingView& view = RealView();
    app::InitializeView(view.ViewWindow());
    app::ZoomToExtents();
    view.Redraw();
    view.repaint();
    if (before == Before::kZoom) {
        // One wheel notch in over the middle, the exact picture drawn after it.
        const QPointF at(800, 500);
        QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
        view.repaint();
        RunEventLoop(app::DrawingView::kExactAfterScrollMs + 60);
    }
    app::InitializeView(window);
}

Cpp_Graphics::ViewWindow* g_imageWindow = nullptr;

// Whether the upper halves of the vector registers are in use (the processor's XINUSE bits of
// the 256- and 512-bit state), as code that used them and did not clear them leaves them; -1
// where the processor cannot tell.
int UpperVectorStateInUse() {
#if defined(__x86_64__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    __cpuid_count(0xD, 1, a, b, c, d);
    if (!(a & 4u)) return -1;
    unsigned low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & ((1u << 2) | (1u << 6))) != 0 ? 1 : 0;
#else
    return -1;
#endif
}

// The write measured: the document under a name (Save As), over its own file (Save), or the
// computation input (Create KLIVEN Data File).
enum class Write { kSaveAs, kSave, kComputationInput };

// The document of the program, which a Save writes over its own file; made at the first Save.
std::unique_ptr<app::CDravonetDoc> g_document;

bool Save(const fs::path& target) {
    if (!g_document) g_document = std::make_unique<app::CDravonetDoc>();
    app::CDravonetDoc& doc = *g_document;
    if (doc.PathName() != target && !doc.OnSaveDocument(target)) return false;
    return doc.MayReplaceDataSets(doc.PathName()) && doc.OnSaveDocument(doc.PathName());
}

void Writing(benchmark::State& state, Write write, Before before) {
    const long n = state.range(0);
    Cpp_Kliven4DataSet* dataSet = Opened(n);
    if (dataSet == nullptr) {
        state.SkipWithError("the document was not read");
        return;
    }
    const char* names[] = {"saved.preinput-kliven", "saved_again.preinput-kliven", "saved.kliven"};
    const fs::path target = Folder() / names[static_cast<int>(write)];
    if (write == Write::kSave && !Save(target)) state.SkipWithError("not saved");
    const fs::path copy = Folder() / "copy.txt";
    double measured = 0, reference = 0, dirty = 0;
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UserStep(before, g_imageWindow);
        dirty += UpperVectorStateInUse();
        state.ResumeTiming();
        auto start = Clock::now();
        bool ok = false;
        fs::path written;
        switch (write) {
        case Write::kSaveAs:
            ok = app::SavePreprocessorDataFile(target, ".preinput-kliven", written);
            break;
        case Write::kSave: ok = Save(target); break;
        case Write::kComputationInput: ok = WriteInputFileTo(*dataSet, false, target); break;
        }
        const double seconds = Seconds(start);
        if (!ok) state.SkipWithError("not written");
        state.SetIterationTime(seconds);
        measured += seconds;
        bytes = fs::file_size(target);
        start = Clock::now();
        CatCopy(target, copy);
        reference += Seconds(start);
    }
    Ratio(state, measured, reference);
    state.counters["goal_ratio"] = 5.0;
    // The share of the writes that found the vector registers' upper halves in use.
    state.counters["upper_in_use"] = dirty / std::max<double>(1.0, state.iterations());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

void BM_SaveAs(benchmark::State& state) { Writing(state, Write::kSaveAs, Before::kNothing); }
void BM_SaveAsAfterRepaint(benchmark::State& state) {
    Writing(state, Write::kSaveAs, Before::kRepaint);
}
void BM_SaveAsAfterZoom(benchmark::State& state) { Writing(state, Write::kSaveAs, Before::kZoom); }
void BM_Save(benchmark::State& state) { Writing(state, Write::kSave, Before::kNothing); }
void BM_SaveAfterRepaint(benchmark::State& state) {
    Writing(state, Write::kSave, Before::kRepaint);
}
void BM_SaveAfterZoom(benchmark::State& state) { Writing(state, Write::kSave, Before::kZoom); }
void BM_CreateKlivenDataFile(benchmark::State& state) {
    Writing(state, Write::kComputationInput, Before::kNothing);
}
void BM_CreateKlivenDataFileAfterRepaint(benchmark::State& state) {
    Writing(state, Write::kComputationInput, Before::kRepaint);
}
void BM_CreateKlivenDataFileAfterZoom(benchmark::State& state) {
    Writing(state, Write::kComputationInput, Before::kZoom);
}

// Zoom All as the user gives it, the view shown: the measure of what is drawn around the data,
// the fit and the picture; beside it, the same view drawn again whole at that window.
void BM_ZoomAll(benchmark::State& state) {
    if (Opened(state.range(0)) == nullptr) {
        state.SkipWithError("the document was not read");
        return;
    }
    app::DrawingView& view = RealView();
    app::InitializeView(view.ViewWindow());
    RunEventLoop(50);  // the view exposed, so that a repaint paints
    const int pictures = view.WholePictures();
    double measured = 0, reference = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        app::ZoomToExtents();
        view.Redraw();
        view.repaint();
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        measured += seconds;
        start = Clock::now();
        view.Redraw();
        view.repaint();
        reference += Seconds(start);
    }
    app::InitializeView(g_imageWindow);
    Ratio(state, measured, reference);
    // Two whole pictures an iteration, or the repaints measured nothing.
    state.counters["pictures"] =
        benchmark::Counter(view.WholePictures() - pictures, benchmark::Counter::kAvgIterations);
}

// Save As as the program makes it (whether the file holds other data sets, whether another
// program changed it, the write) over a file that is there and is not the document's own: a
// copy of the document, as another problem saved before is; beside it, in the same iteration,
// the same Save As to a new name.
void BM_SaveAsOverAFile(benchmark::State& state) {
    if (Opened(state.range(0)) == nullptr) {
        state.SkipWithError("the document was not read");
        return;
    }
    app::CDravonetDoc doc;
    const fs::path there = Folder() / "there.preinput-kliven";
    const fs::path fresh = Folder() / "fresh.preinput-kliven";
    const auto saveAs = [&doc](const fs::path& file) {
        return doc.MayReplaceDataSets(file) && doc.OnSaveDocument(file);
    };
    double measured = 0, reference = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(Document(state.range(0)), there, fs::copy_options::overwrite_existing);
        fs::remove(fresh);
        state.ResumeTiming();
        auto start = Clock::now();
        if (!saveAs(there)) state.SkipWithError("not saved over the file");
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        measured += seconds;
        start = Clock::now();
        if (!saveAs(fresh)) state.SkipWithError("not saved to a new name");
        reference += Seconds(start);
    }
    Ratio(state, measured, reference);
}

void BM_CheckData(benchmark::State& state) {
    const long n = state.range(0);
    Cpp_Kliven4DataSet* dataSet = Opened(n);
    if (dataSet == nullptr) {
        state.SkipWithError("the document was not read");
        return;
    }
    std::vector<std::pair<double, double>> points;
    for (const auto& set : dataSet->InterpolationData(1)->DataSets())
        for (const auto& p : set->Points()) points.emplace_back(p.X(), p.Y());
    double measured = 0, reference = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        Cpp_DataErrorOutput::OpenErrorLog();
        benchmark::DoNotOptimize(CheckDataSet(*dataSet, 1, nullptr));
        Cpp_DataErrorOutput::CloseErrorLog();
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        measured += seconds;
        auto copy = points;
        start = Clock::now();
        std::sort(copy.begin(), copy.end());
        reference += Seconds(start);
        benchmark::DoNotOptimize(copy.data());
    }
    Ratio(state, measured, reference);
}

// The settling of the title's mark after a step of the user while the problem is unmarked: the
// digest of what a save writes, the interpolation points' kept while none changed (ratio: to one
// write of the whole problem into memory, as the mark was once settled).
void BM_SettleModifiedMark(benchmark::State& state) {
    const long n = state.range(0);
    if (Opened(n) == nullptr) {
        state.SkipWithError("the document was not read");
        return;
    }
    double measured = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(app::DocumentDigest());
        const double took = Seconds(start);
        measured += took;
        state.SetIterationTime(took);
    }
    const auto start = Clock::now();
    benchmark::DoNotOptimize(app::SavedDocumentText().size());
    const double text = Seconds(start);
    const double digest = measured / static_cast<double>(state.iterations());
    state.counters["text_ms"] = text * 1e3;
    state.counters["ratio"] = text > 0 ? digest / text : 0.0;
}

using benchmeasure::StatusKilobytes;

void BM_PeakMemory(benchmark::State& state) {
    const long n = state.range(0);
    const fs::path file = Document(n);
    double perPoint = 0;
    for (auto _ : state) {
        ClearModel();
        malloc_trim(0);  // what the model held goes back to the system, so the open faults anew
        std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
        if (clear) {
            std::fputs("5", clear);  // resets the peak to what is resident now
            std::fclose(clear);
        }
        const long before = StatusKilobytes("VmRSS:");
        if (!Open(file)) state.SkipWithError("the document was not read");
        const long peak = StatusKilobytes("VmHWM:");
        perPoint = static_cast<double>(peak - before) * 1024.0 / static_cast<double>(n);
        state.SetIterationTime(1.0);
    }
    state.counters["B_per_point"] = perPoint;
    state.counters["ratio"] = perPoint / 24.0;
}

#define SIZES Arg(10000)->Arg(100000)->Arg(1000000)
BENCHMARK(BM_Open)->SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettleModifiedMark)->SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPhases)->SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAs)->SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAsAfterRepaint)->SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAsAfterZoom)->SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAsOverAFile)->SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAfterRepaint)->SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAfterZoom)->SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateKlivenDataFile)->SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateKlivenDataFileAfterRepaint)
    ->SIZES->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateKlivenDataFileAfterZoom)->SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomAll)->SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckData)->SIZES->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory)->SIZES->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<char*> args = benchargs::MediansOfFive(argc, argv);
    int count = static_cast<int>(args.size()) - 1;
    QApplication application(count, args.data());
    RegisterSubsystems();
    ImageWindow window;
    g_imageWindow = &window;
    app::InitializeView(&window);
    SetRunTimeText("bench");
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    g_view.reset();
    g_document.reset();
    benchmark::Shutdown();
    ClearModel();
    Cpp_FileIO::ResetForTests();
    return 0;
}
