// The processor time of an idle program, each run in a fresh process (this program started
// again with --idle-child): the main frame shown and active, left alone for the idle period,
// its processor time (every thread, user and system) measured over that period only, after a
// settling second. Two cases, in the same run:
//
//   FocusedBar   the profile tool chosen, the keyboard focus in its bar's first field (the
//                caret blinks there)
//   SelectMode   the reference: select mode, no tool's bar, the focus in the drawing
//
// Counters: cpu_ms (processor time over the period) and ms_per_s (the same per idle second).
// A blink repaints the field alone, and the caret rests (shown, not blinking) after 5 seconds
// without input. Goal: the focused bar well under 0.5 ms a second. A minute each:
//     build/bench/bench_idle_bar_qt
// a quick run of 5 seconds each (1 second with DRAVONET_BENCH_ONCE, run_once.h):
//     build/bench/bench_idle_bar_qt --idle-seconds=5
// The platform is the environment's QT_QPA_PLATFORM (offscreen when unset); under a display,
// QT_QPA_PLATFORM=xcb measures the window system's part too.

#include "app/application.h"
#include "app/drawing_view.h"
#include "app/main_frame.h"
#include "core/command_ids.h"
#include "dialogs/dialog_bar_widget.h"
#include "editing/bars/tool_dialog_bars.h"
#include "process_measures.h"
#include "run_once.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kChildFlag = "--idle-child=";
constexpr const char* kSecondsFlag = "--idle-seconds=";
int idleSeconds = benchonce::Once() ? 1 : 60;

using benchmeasure::ProcessCpuSeconds;
using benchmeasure::Wait;

// The child: the frame in the case's state, idle; prints the processor time of the period.
int IdleChild(int argc, char** argv, const std::string& mode, int seconds) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    app::Application program({"dravonet"});
    app::MainFrame& frame = program.Frame();
    frame.show();
    frame.InitialUpdate();
    frame.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!frame.isActiveWindow() && waited.elapsed() < 5000) Wait(10);
    if (mode == "bar") {
        frame.OnCommand(ID_ENTER_PROFILE_LINES);
        auto* field = frame.DialogBarWindow(BarProfile)->findChild<QLineEdit*>();
        if (!field) return 2;
        field->setFocus(Qt::OtherFocusReason);
        if (!field->hasFocus()) return 3;
    } else {
        frame.EnterSelectMode();
        frame.View()->setFocus(Qt::OtherFocusReason);
    }
    Wait(1000);
    const double start = ProcessCpuSeconds();
    Wait(seconds * 1000);
    std::printf("%.9f\n", ProcessCpuSeconds() - start);
    std::fflush(stdout);
    frame.Doc().SetModifiedFlag(false);
    return 0;
}

// Runs the child for the mode in a fresh process with settings of its own; its processor time
// over the idle period, or a negative number when it failed.
double RunChild(const std::string& mode) {
    static const fs::path home = fs::temp_directory_path() / "dravonet_bench_idle_home";
    fs::create_directories(home);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string flag = kChildFlag + mode + ":" + std::to_string(idleSeconds);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        execl(self.c_str(), self.c_str(), flag.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) return -1;
    return std::strtod(out.c_str(), nullptr);
}

void Idle(benchmark::State& state, const char* mode) {
    double cpu = 0;
    for (auto _ : state) {
        cpu = RunChild(mode);
        if (cpu < 0) {
            state.SkipWithError("the idle program failed");
            return;
        }
        state.SetIterationTime(cpu);
    }
    state.counters["idle_s"] = idleSeconds;
    state.counters["cpu_ms"] = cpu * 1e3;
    state.counters["ms_per_s"] = cpu * 1e3 / idleSeconds;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kChildFlag, std::strlen(kChildFlag)) == 0) {
            const std::string value = argv[i] + std::strlen(kChildFlag);
            const std::size_t colon = value.find(':');
            return IdleChild(1, argv, value.substr(0, colon), std::atoi(value.c_str() + colon + 1));
        }
    // --idle-seconds=N: a shorter (or longer) idle period than the minute.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kSecondsFlag, std::strlen(kSecondsFlag)) == 0)
            idleSeconds = std::max(1, std::atoi(argv[i] + std::strlen(kSecondsFlag)));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    for (const auto& [name, mode] :
         {std::pair{"BM_Idle_FocusedBar", "bar"}, std::pair{"BM_Idle_SelectMode", "select"}})
        benchmark::RegisterBenchmark(name, [mode = mode](benchmark::State& s) { Idle(s, mode); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
