#pragma once
// The command line of a benchmark program that reports medians of 5 repetitions unless the
// user gives --benchmark_repetitions: the arguments with the two options added, then a null.

#include <string>
#include <vector>

namespace benchargs {

inline std::vector<char*> MediansOfFive(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    bool repetitions = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0) repetitions = true;
    static char fiveTimes[] = "--benchmark_repetitions=5";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    if (!repetitions) {
        args.push_back(fiveTimes);
        args.push_back(aggregates);
    }
    args.push_back(nullptr);
    return args;
}

}  // namespace benchargs
