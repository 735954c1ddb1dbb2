// The ending of a big document with unsaved changes: what a logout's SIGTERM costs the program
// before it may end, the recovery file made and streamed to the process of its place's writer,
// which writes it to a local folder beside the document
// (the document of bench_big_models_qt: 40 profile lines of 500 points with 1e5 or 1e6
// interpolation points). Each ending runs in a child process of its own, forked from the program
// with the document open, as an ending runs once in a process: the ending's memory
// (app/ending_memory.h) is fresh, its first room the memory set aside at the start. Beside it in
// the same iteration, the reference: a Save As of the same problem, in a child too.
//
//   Ending   the time from the ending's first step to the recovery listed (the wall clock: what
//            the watchdog of a fatal ending and a logout's grace count) / the same for the Save As;
//            cpu_ms is the processor time of the ending (every thread, user and system)
//
// The bar is the ending of the build before the ending made the whole text in memory, on a quiet
// core and on a core shared with four busy processes, e.g.:
//     taskset -c 3 build/bench/bench_recovery_ending_qt --benchmark_repetitions=7
//     for i in 1 2 3 4; do taskset -c 3 sh -c 'while :; do :; done' & done
// Medians of 5 repetitions unless --benchmark_repetitions is given.

#include "app/document.h"
#include "app/ending_home.h"
#include "app/ending_memory.h"
#include "app/place_writers.h"
#include "app/recovery_file.h"
#include "big_model_document.h"
#include "core/file_io.h"
#include "medians_of_five.h"
#include "model/data_sets.h"
#include "model/subsystem_registration.h"
#include "platform/ending_streams.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The benchmark's own folders: the documents' and the settings, data and private folders that an
// ending writes to. Made at the start, removed at the end.
fs::path g_folder;

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// What a child measured: its wall time and its processor time, in seconds; false when the child
// failed.
struct s_Measure {
    double wall = 0;
    double processor = 0;
};

// Runs step in a child process (after before, which is not measured) and gives back its times;
// the child ends with _exit, so nothing of the program is torn down there.
bool InChild(const std::function<bool()>& step, s_Measure& measure,
             const std::function<void()>& before = {}) {
    int ends[2];
    if (::pipe(ends) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(ends[0]);
        if (before) before();
        const double wall = WallSeconds();
        const double processor = ProcessorSeconds();
        const bool ok = step();
        const s_Measure taken{WallSeconds() - wall, ProcessorSeconds() - processor};
        const bool told = ::write(ends[1], &taken, sizeof taken) == sizeof taken;
        ::_exit(ok && told ? 0 : 1);
    }
    ::close(ends[1]);
    const bool read = ::read(ends[0], &measure, sizeof measure) == sizeof measure;
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The document of n points, a copy in the benchmark's folder, open with unsaved changes.
std::unique_ptr<app::CDravonetDoc> g_document;
long g_openedSize = -1;

app::CDravonetDoc* Opened(long n) {
    if (g_openedSize == n) return g_document.get();
    const fs::path document = g_folder / ("big_" + std::to_string(n) + ".preinput-kliven");
    std::error_code ec;
    fs::copy_file(bigmodel::Document(n), document, fs::copy_options::overwrite_existing, ec);
    Cpp_Kliven4Data::DeleteAllDataSets();
    if (ec || !app::ReadProblemFile(nullptr, document)) return nullptr;
    g_document = std::make_unique<app::CDravonetDoc>();
    g_document->SetPathName(document);
    g_document->SetModifiedFlag(true);
    g_openedSize = n;
    return g_document.get();
}

// What the ending and the save leave: the recovery files, the listings and the marks, the copy.
void RemoveWhatWasWritten(const fs::path& document) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(g_folder, ec))
        if (entry.path() != document && entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
    for (const char* folder : {"data", "local", "runtime"}) {
        fs::remove_all(g_folder / folder, ec);
        fs::create_directory(g_folder / folder, ec);
        fs::permissions(g_folder / folder, fs::perms::owner_all, ec);
    }
}

void BM_Ending(benchmark::State& state) {
    app::CDravonetDoc* doc = Opened(state.range(0));
    if (doc == nullptr) {
        state.SkipWithError("the document was not read");
        return;
    }
    const fs::path document = doc->PathName();
    double measured = 0, reference = 0, processor = 0;
    for (auto _ : state) {
        RemoveWhatWasWritten(document);
        s_Measure ending;
        // As a logout's SIGTERM ends the program: the ending's memory, its first room the memory
        // set aside at the start, and the helpers and the places' writers made at the start (the
        // document's folder is on a local disk: its writer writes it in its thread).
        const bool ended = InChild(
            [doc] {
                std::size_t bytes = 0;
                void* reserve = app::TakeRecoveryReserve(bytes);
                app::UseEndingMemoryInThisThread(reserve, bytes);
                bool listed = false;
                return !app::WriteRecoveryFile(*doc, "Ended by SIGTERM", &listed).empty() && listed;
            },
            ending,
            [] {
                app::KnowTheEndingsFolders();
                app::MakePlaceWriters();
            });
        if (!ended) state.SkipWithError("the ending kept nothing");
        state.SetIterationTime(ending.wall);
        measured += ending.wall;
        processor += ending.processor;
        RemoveWhatWasWritten(document);
        s_Measure save;
        const fs::path saved = g_folder / "saved.preinput-kliven";
        if (!InChild(
                [&saved] {
                    fs::path written;
                    return app::SavePreprocessorDataFile(saved, ".preinput-kliven", written);
                },
                save))
            state.SkipWithError("the save wrote nothing");
        reference += save.wall;
    }
    RemoveWhatWasWritten(document);
    state.counters["ref_ms"] =
        benchmark::Counter(reference * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] =
        benchmark::Counter(processor * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = reference > 0 ? measured / reference : 0.0;
}

BENCHMARK(BM_Ending)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Points the folders an ending writes to into the benchmark's own folder: the user's are left as
// they are.
void UseOwnFolders() {
    std::string made = (fs::temp_directory_path() / "dravonet_bench_ending.XXXXXX").string();
    if (::mkdtemp(made.data()) == nullptr) std::abort();
    g_folder = made;
    for (const char* folder : {"config", "data", "local", "runtime"})
        fs::create_directory(g_folder / folder);
    fs::permissions(g_folder / "runtime", fs::perms::owner_all);
    setenv("XDG_CONFIG_HOME", (g_folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_folder / "data").c_str(), 1);
    setenv("DRAVONET_LOCAL_ROOT", (g_folder / "local").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (g_folder / "runtime").c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    UseOwnFolders();
    std::vector<char*> args = benchargs::MediansOfFive(argc, argv);
    int count = static_cast<int>(args.size()) - 1;
    QApplication application(count, args.data());
    RegisterSubsystems();
    // As the program does at its start, before any ending.
    platform::MakeEndingStreams();
    app::SetAsideRecoveryReserve();
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    g_document.reset();
    benchmark::Shutdown();
    Cpp_Kliven4Data::DeleteAllDataSets();
    Cpp_FileIO::ResetForTests();
    std::error_code ec;
    fs::remove_all(g_folder, ec);
    return 0;
}
