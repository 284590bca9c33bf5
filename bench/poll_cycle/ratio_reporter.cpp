/*
 * Records each benchmark family's median as runs arrive and, once the console report is done,
 * prints every other family's median as a multiple of the base family's.
 */
#include "bench/poll_cycle/ratio_reporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs)
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            m_medians[run.family_index] = {run.run_name.function_name, run.GetAdjustedRealTime()};
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    double baseTime = 0;
    for (const auto& [index, median] : m_medians)
        if (median.first == m_base)
            baseTime = median.second;
    // A base that reported no median leaves nothing to divide by, so no ratios print.
    if (baseTime <= 0)
        return;
    std::printf("Median time as a multiple of %s's:\n", m_base.c_str());
    for (const auto& [index, median] : m_medians)
        if (median.first != m_base)
            std::printf("  %-36s %8.1f x\n", median.first.c_str(), median.second / baseTime);
}
