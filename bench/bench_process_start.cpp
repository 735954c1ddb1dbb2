// The real program in a fresh process, as a user starts it: `dravonet FILE` is executed under the
// offscreen platform, and followed from outside through /proc until its processor time stops
// growing (the window drawn and idle). Measured for each size, in the same run:
//
//   cpu_s          processor time (every thread, user and system) from exec to the last growth
//   peak_MB        the peak resident memory (VmHWM) of the process
//   B_per_point    the peak above the profile-only document's peak, per interpolation point
//
// The documents are those of big_model_document.h (40 profile lines of 500 points) with n
// interpolation points on a jittered grid (Grid) or at random places in random order (Random);
// the profile-only document is the same without its INT block. The program is run with a HOME
// of its own, so the user's settings and recovery files are neither read nor changed, and is
// ended by SIGKILL once idle (nothing of it is left behind).
// Goals: peak above the profile-only document <= 200 B a point at 1e6. Medians of 5:
//     build/bench/bench_process_start --benchmark_repetitions=5
//         --benchmark_report_aggregates_only=true

#include "big_model_document.h"
#include "run_once.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The program beside this one in the build folder (build/bench/.. -> build/src/dravonet).
fs::path Program() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "dravonet";
}

// The document of n points; n == 0 is the profile-only document; random places the points at
// random in random order instead of on the jittered grid.
fs::path Document(long n, bool random) {
    if (n > 0 && !random) return bigmodel::Document(n);
    const fs::path file =
        bigmodel::Folder() / (n == 0 ? std::string("profile_only.preinput-kliven")
                                     : "random_" + std::to_string(n) + ".preinput-kliven");
    if (fs::exists(file)) return file;
    // The profile and material blocks of the smallest grid document, then points of our own.
    std::ifstream in(bigmodel::Document(1000));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.resize(text.find("INTerpolation data follow -"));
    const fs::path part = file.string() + ".part";
    std::FILE* f = std::fopen(part.c_str(), "w");
    std::fputs(text.c_str(), f);
    if (n > 0) {
        std::fputs("INTerpolation data follow -\nPressure values\n", f);
        std::mt19937_64 gen(29);
        std::uniform_real_distribution<double> x(0.0, bigmodel::kWidth);
        std::uniform_real_distribution<double> y(0.0, bigmodel::kDepth);
        for (long k = 0; k < n; ++k) {
            const double py = y(gen);
            std::fprintf(f, "     %15.6f%15.6f%15.1f%10d\n", x(gen), py,
                         62.4 * (bigmodel::kDepth - py), 0);
        }
        std::fputs("\n", f);
    }
    std::fputs("\nNO compute\n", f);
    std::fclose(f);
    fs::rename(part, file);
    return file;
}

struct s_Run {
    double cpuSeconds = 0;
    long peakKilobytes = 0;
};

// Processor time of the process and all its threads, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    // Fields after the name start at the state (field 3); utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::stoull(field);
        if (i == 15) system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long PeakKilobytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Runs the program on file until its processor time has not grown for `quiet`.
s_Run RunToIdle(const fs::path& file) {
    static const fs::path home = bigmodel::Folder() / "home";
    fs::create_directories(home);
    const std::string program = Program().string();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / ".local").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
        std::freopen("/dev/null", "w", stderr);
        execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    using namespace std::chrono;
    // Cut short where the run only shows that the case runs (run_once.h).
    const auto quiet = milliseconds(benchonce::Once() ? 300 : 2000);
    s_Run run;
    double last = 0;
    auto lastGrowth = steady_clock::now();
    for (;;) {
        std::this_thread::sleep_for(milliseconds(20));
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return {-1, 0};  // ended by itself
        const double cpu = CpuSeconds(pid);
        const long peak = PeakKilobytes(pid);
        if (peak > run.peakKilobytes) run.peakKilobytes = peak;
        if (cpu > last) {
            last = cpu;
            lastGrowth = steady_clock::now();
        } else if (steady_clock::now() - lastGrowth > quiet) {
            break;
        }
    }
    run.cpuSeconds = last;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return run;
}

// The profile-only document's peak: the median of 5 runs, once per process.
long BasePeakKilobytes() {
    static const long base = [] {
        std::vector<long> peaks;
        for (int i = 0; i < benchonce::Times(5); ++i)
            peaks.push_back(RunToIdle(Document(0, false)).peakKilobytes);
        std::sort(peaks.begin(), peaks.end());
        return peaks[peaks.size() / 2];
    }();
    return base;
}

void StartToIdle(benchmark::State& state, bool random) {
    const long n = state.range(0);
    if (!fs::exists(Program())) {
        state.SkipWithError("the program is not built");
        return;
    }
    const fs::path file = Document(n, random);
    const long base = n > 0 ? BasePeakKilobytes() : 0;
    s_Run run;
    for (auto _ : state) {
        run = RunToIdle(file);
        if (run.cpuSeconds < 0) state.SkipWithError("the program ended by itself");
        state.SetIterationTime(run.cpuSeconds);
    }
    state.counters["cpu_s"] = run.cpuSeconds;
    state.counters["peak_MB"] = static_cast<double>(run.peakKilobytes) / 1024.0;
    if (n > 0) {
        state.counters["base_MB"] = static_cast<double>(base) / 1024.0;
        state.counters["B_per_point"] =
            static_cast<double>(run.peakKilobytes - base) * 1024.0 / static_cast<double>(n);
    }
}

void BM_StartToIdle_Grid(benchmark::State& state) { StartToIdle(state, false); }
void BM_StartToIdle_Random(benchmark::State& state) { StartToIdle(state, true); }

BENCHMARK(BM_StartToIdle_Grid)
    ->Arg(0)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToIdle_Random)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
