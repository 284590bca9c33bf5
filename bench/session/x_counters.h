#pragma once
// What reaches one X connection, counted by wrapping the calls that the program and Xlib
// make: XFlush and XTestFakeKeyEvent on that connection, and the socket writes (writev,
// sendmsg) on its descriptor. This executable's definitions take the place of the shared
// libraries' ones for every caller in the process, and each passes the call on.

#include <X11/Xlib.h>
#include <cstdint>

struct XCounters {
    uint64_t flushes;      // XFlush calls, whether or not anything was waiting
    uint64_t writes;       // writes of requests to the socket
    uint64_t keyRequests;  // XTest key presses and releases queued
};

// Counts from now on what goes through this connection (the platform backends' own).
void WatchXConnection(Display* display);
void ResetXCounters();
XCounters ReadXCounters();
// When the last socket write on the connection began: steady_clock time, and the CPU
// time of the thread that wrote, in nanoseconds.
int64_t LastXWriteNs();
int64_t LastXWriteCpuNs();

// steady_clock's time in nanoseconds, the clock of every timestamp here.
int64_t NowNs();
// The CPU time of the calling thread, in nanoseconds.
int64_t ThreadCpuNs();
