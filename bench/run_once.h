#pragma once
// The run of every benchmark program that shows it still runs, not how fast (scripts/check-bench,
// a step of scripts/test): with DRAVONET_BENCH_ONCE set in the environment, a case that fixes its
// own count of iterations or repetitions runs it once, and a fixed wait is cut short. The
// registrations read it, so it is an environment variable rather than a flag of the command line.
//
//     BENCHMARK(BM_ToolAddPoint)->Arg(100000)->Repetitions(benchonce::Times(5))
//         ->Iterations(benchonce::Times(20));

#include <cstdlib>

namespace benchonce {

inline bool Once() {
    static const bool once = std::getenv("DRAVONET_BENCH_ONCE") != nullptr;
    return once;
}

// n, or 1 in the run that only shows that every case runs.
inline int Times(int n) { return Once() ? 1 : n; }

}  // namespace benchonce
