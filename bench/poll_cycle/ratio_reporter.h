#pragma once
// The console report of Google Benchmark, followed by each benchmark's median time as a
// multiple of one benchmark's median. With interleaved repetitions the runs that are
// compared took turns on the machine, so a load that comes and goes weighs on all of them.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the report goes to a terminal and into a file alike.
    explicit RatioReporter(std::string base) : ConsoleReporter(OO_Tabular), m_base(std::move(base)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::string m_base;
    // Name and median time per iteration, by the order in which the benchmarks were
    // registered.
    std::map<int64_t, std::pair<std::string, double>> m_medians;
};
