#pragma once
// The cost of a process that waits: its CPU time and resident memory over one stretch of
// wall-clock time. Two processes given the same stretch are measured side by side, under
// the same load of the machine.

#include <atomic>
#include <cstdint>
#include <ctime>

struct RestStretch {
    time_t start;  // Unix time, whole seconds
    int seconds;
};

// Reads a stretch from the arguments "START SECONDS"; false when they are not that.
bool ParseRestStretch(int argc, char** argv, RestStretch* stretch);

// Sleeps until the stretch starts, through it, and prints what the whole process used in
// it and how many cycles of its 20 ms clock ran, under the heading given. Call it from a
// thread that has nothing else to do; it fails when the stretch has begun already, since
// the figure would then cover less than the stretch.
void MeasureAtRest(const char* heading, const RestStretch& stretch, const std::atomic<uint64_t>& cycles);
