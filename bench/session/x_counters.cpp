/*
 * Counts the traffic on one watched X connection by defining XFlush, XTestFakeKeyEvent, writev and
 * sendmsg here. Each wrapper looks up the next definition once, counts when its display or
 * descriptor is the watched one, and passes the call on. WatchXConnection picks the connection and
 * zeroes the counts, and the readers return them. The state is held in atomics, so one thread may
 * count while another reads.
 */
#include "bench/session/x_counters.h"

#include <X11/extensions/XTest.h>
#include <atomic>
#include <chrono>
#include <ctime>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/uio.h>

namespace {

// WatchXConnection sets these two together, and a descriptor of -1 watches nothing.
std::atomic<Display*> s_display{nullptr};
std::atomic<int> s_fd{-1};
std::atomic<uint64_t> s_flushes{0};
std::atomic<uint64_t> s_writes{0};
std::atomic<uint64_t> s_keyRequests{0};
// ResetXCounters leaves these two alone, so they keep the last write across resets.
std::atomic<int64_t> s_lastWriteNs{0};
std::atomic<int64_t> s_lastWriteCpuNs{0};

// The definition that the wrapper stands in front of.
template <typename Function>
Function Next(const char* name)
{
    // RTLD_NEXT finds the next definition of the name in lookup order after this object.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void CountWrite(int fd)
{
    // Without the fd >= 0 test, a call with -1 would be counted while no connection is watched.
    if (fd >= 0 && fd == s_fd.load()) {
        s_lastWriteNs = NowNs();
        s_lastWriteCpuNs = ThreadCpuNs();
        ++s_writes;
    }
}

}  // namespace

int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t ThreadCpuNs()
{
    timespec time;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    // For example, 2 s and 500 ns give 2000000500.
    return time.tv_sec * 1000000000LL + time.tv_nsec;
}

void WatchXConnection(Display* display)
{
    s_display = display;
    s_fd = display ? ConnectionNumber(display) : -1;
    ResetXCounters();
}

void ResetXCounters()
{
    s_flushes = 0;
    s_writes = 0;
    s_keyRequests = 0;
}

XCounters ReadXCounters() { return {s_flushes.load(), s_writes.load(), s_keyRequests.load()}; }

int64_t LastXWriteNs() { return s_lastWriteNs.load(); }
int64_t LastXWriteCpuNs() { return s_lastWriteCpuNs.load(); }

extern "C" {

int XFlush(Display* display)
{
    // As a function-local static, the lookup runs once, on the first call.
    static const auto s_next = Next<int (*)(Display*)>("XFlush");
    if (display && display == s_display.load())
        ++s_flushes;
    return s_next(display);
}

int XTestFakeKeyEvent(Display* display, unsigned int keycode, Bool press, unsigned long delay)
{
    static const auto s_next = Next<int (*)(Display*, unsigned int, Bool, unsigned long)>("XTestFakeKeyEvent");
    if (display && display == s_display.load())
        ++s_keyRequests;
    return s_next(display, keycode, press, delay);
}

ssize_t writev(int fd, const struct iovec* vector, int count)
{
    static const auto s_next = Next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    CountWrite(fd);
    return s_next(fd, vector, count);
}

ssize_t sendmsg(int fd, const struct msghdr* message, int flags)
{
    static const auto s_next = Next<ssize_t (*)(int, const struct msghdr*, int)>("sendmsg");
    CountWrite(fd);
    return s_next(fd, message, flags);
}

}  // extern "C"
