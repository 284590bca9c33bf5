#include "bench/rest/at_rest.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

double CpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec / 1e6;
}

long StatusKilobytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::stol(line.substr(key.size() + 1));
    return -1;
}

}  // namespace

bool ParseRestStretch(int argc, char** argv, RestStretch* stretch)
{
    if (argc != 3)
        return false;
    char* end;
    stretch->start = std::strtoll(argv[1], &end, 10);
    if (*end || end == argv[1])
        return false;
    stretch->seconds = static_cast<int>(std::strtol(argv[2], &end, 10));
    return !*end && end != argv[2] && stretch->seconds > 0;
}

void MeasureAtRest(const char* heading, const RestStretch& stretch, const std::atomic<uint64_t>& cycles)
{
    const auto start = std::chrono::system_clock::from_time_t(stretch.start);
    if (std::chrono::system_clock::now() >= start)
        throw std::runtime_error("the stretch to measure began before the program was ready");
    std::this_thread::sleep_until(start);
    const double cpuBefore = CpuSeconds();
    const uint64_t cyclesBefore = cycles;
    std::this_thread::sleep_until(start + std::chrono::seconds(stretch.seconds));
    const double cpu = CpuSeconds() - cpuBefore;
    const uint64_t ran = cycles - cyclesBefore;

    std::printf("%s, %d s from %lld:\n", heading, stretch.seconds, static_cast<long long>(stretch.start));
    std::printf("  cycles     %llu (%.1f per second)\n", static_cast<unsigned long long>(ran),
                double(ran) / stretch.seconds);
    std::printf("  CPU        %.3f s = %.2f %% of one core\n", cpu, 100 * cpu / stretch.seconds);
    std::printf("  resident   %ld KiB (peak %ld KiB)\n", StatusKilobytes("VmRSS"), StatusKilobytes("VmHWM"));
}
