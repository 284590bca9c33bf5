/*
 * Parses a stretch from the command line and measures the process over it. The calling thread
 * sleeps to the stretch's start and samples getrusage and the cycle counter. It then sleeps to the
 * stretch's end, samples again and prints the differences, with resident memory read from
 * /proc/self/status.
 */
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

double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

// Reads a line such as "VmRSS:    1234 kB" and returns its number; std::stol skips the leading
// blanks and stops at the unit. Returns -1 when the key is absent.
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
    // Rejects trailing text and an empty number: "12x" leaves end on 'x', and "" leaves end at the
    // start.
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
    rusage before, after;
    // RUSAGE_SELF counts every thread of the process, so the other threads' CPU time during the
    // stretch is included.
    getrusage(RUSAGE_SELF, &before);
    const uint64_t cyclesBefore = cycles;
    std::this_thread::sleep_until(start + std::chrono::seconds(stretch.seconds));
    getrusage(RUSAGE_SELF, &after);
    const uint64_t ran = cycles - cyclesBefore;
    const double user = Seconds(after.ru_utime) - Seconds(before.ru_utime);
    const double system = Seconds(after.ru_stime) - Seconds(before.ru_stime);
    const double cpu = user + system;

    std::printf("%s, %d s from %lld:\n", heading, stretch.seconds, static_cast<long long>(stretch.start));
    std::printf("  cycles     %llu (%.1f per second)\n", static_cast<unsigned long long>(ran),
                double(ran) / stretch.seconds);
    std::printf("  CPU        %.3f s = %.2f %% of one core (user %.3f s, system %.3f s)\n", cpu,
                100 * cpu / stretch.seconds, user, system);
    std::printf("  switches   %ld voluntary, %ld involuntary\n", after.ru_nvcsw - before.ru_nvcsw,
                after.ru_nivcsw - before.ru_nivcsw);
    std::printf("  resident   %ld KiB (peak %ld KiB)\n", StatusKilobytes("VmRSS"), StatusKilobytes("VmHWM"));
}
