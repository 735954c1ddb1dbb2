#pragma once
// What the benchmarks of the running program measure of their own process: the processor time
// of all its threads, a line of /proc/self/status (VmRSS:, VmHWM: in kB), and a wait in which the
// event loop runs (timers fire, posted events are handled).

#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <time.h>

namespace benchmeasure {

inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

inline long StatusKilobytes(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + std::strlen(key), nullptr, 10);
    return 0;
}

inline void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace benchmeasure
