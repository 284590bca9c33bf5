// The measurements, on their own thread, one after another: latency and X traffic, or
// the program at rest.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include <wx/app.h>
#include <wx/toplevel.h>

#include "bench/rest/at_rest.h"
#include "bench/session/session.h"
#include "bench/session/x_counters.h"
#include "tests/support/virtual_joystick.h"
// Xlib's macros clash with other headers, so it comes last.
#include "tests/support/x_client.h"

namespace {

constexpr int s_presses = 500;
constexpr int s_capturePeriodUs = 20000;
constexpr int s_toggles = 200;
constexpr int s_timeoutMs = 10000;

using Type = XClient::EventType;

// Reads and drops what the client has been sent so far; the round trip brings in what is
// still on its way.
void ForgetReceived(XClient& client)
{
    XSync(client.GetDisplay(), False);
    client.Events();
    client.Clear();
}

void Expect(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// Waits until the client has received count events since it was last cleared; the last
// of them must be of the type given.
void WaitForKeys(XClient& client, std::size_t count, Type type)
{
    Expect(client.WaitForEvents(count, s_timeoutMs), "the X client did not receive the keys");
    Expect(client.Events().size() == count && client.Events().back().type == type,
           "the X client received something else");
}

struct Summary {
    double median;
    double p99;
    double maximum;
};

// Nearest-rank percentiles, in milliseconds.
Summary Summarise(std::vector<int64_t> ns)
{
    std::sort(ns.begin(), ns.end());
    const auto rank = [&ns](double share) {
        const std::size_t index = static_cast<std::size_t>(std::ceil(share * ns.size()));
        return ns[std::max<std::size_t>(index, 1) - 1] / 1e6;
    };
    return {rank(0.5), rank(0.99), ns.back() / 1e6};
}

void PrintSummary(const char* what, const std::vector<int64_t>& ns)
{
    const Summary summary = Summarise(ns);
    std::printf("  %-44s median %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", what, summary.median,
                summary.p99, summary.maximum);
}

void GiveClientFocus(XClient& client)
{
    Display* display = client.GetDisplay();
    XSetInputFocus(display, client.GetWindow(), RevertToParent, CurrentTime);
    Window focus;
    int revert;
    XGetInputFocus(display, &focus, &revert);
    Expect(focus == client.GetWindow(), "the X client did not get the focus");
    ForgetReceived(client);
}

void WaitForPolling(Probe& probe)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(30000);
    while (probe.m_cycles < 3) {
        Expect(std::chrono::steady_clock::now() < end, "the program never polled the joystick");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Button 0, pressed at a random moment of the capture period each time, so the wait for
// the next cycle is sampled evenly.
void Latency(Session& session)
{
    std::mt19937 random(20);
    std::uniform_int_distribution<int> phase(0, s_capturePeriodUs - 1);
    std::vector<int64_t> total, program, inProcess, inProcessCpu, server;
    for (int i = 0; i < s_presses; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
        ForgetReceived(session.client);
        const int64_t changed = NowNs();
        session.pad.SetButton(0, true);
        WaitForKeys(session.client, 1, Type::KeyDown);
        const int64_t received = NowNs();
        Expect(session.client.Events()[0].detail == session.keycodes[0], "a key other than Q came");
        const int64_t notified = session.probe.m_pressNotifiedNs;
        const int64_t written = LastXWriteNs();
        Expect(changed <= notified && notified <= written && written <= received,
               "the timestamps are out of order");
        total.push_back(received - changed);
        program.push_back(received - notified);
        inProcess.push_back(written - notified);
        inProcessCpu.push_back(LastXWriteCpuNs() - session.probe.m_pressNotifiedCpuNs);
        server.push_back(received - written);

        session.pad.SetButton(0, false);
        WaitForKeys(session.client, 2, Type::KeyUp);
    }
    std::printf("Latency, %d presses of a joystick button to the X client's KeyPress:\n", s_presses);
    PrintSummary("pad change -> client event (total)", total);
    PrintSummary("capture notification -> client event", program);
    PrintSummary("  of that, notification -> socket write", inProcess);
    PrintSummary("    the GUI thread's CPU time in it", inProcessCpu);
    PrintSummary("  of that, socket write -> client event", server);
}

// All 16 buttons down, then all up, again and again: 16 key events per batch.
void XTraffic(Session& session)
{
    ForgetReceived(session.client);
    const uint64_t cyclesBefore = session.probe.m_cycles;
    ResetXCounters();
    for (int i = 0; i < s_toggles; ++i) {
        const bool down = i % 2 == 0;
        session.pad.SetButtons(down ? 0xffffu : 0u);
        WaitForKeys(session.client, 16, down ? Type::KeyDown : Type::KeyUp);
        ForgetReceived(session.client);
    }
    const XCounters counters = ReadXCounters();
    const uint64_t cycles = session.probe.m_cycles - cyclesBefore;
    std::printf("X traffic, all 16 buttons pressed or released %d times (%d batches of 16 keys):\n",
                s_toggles, s_toggles);
    std::printf("  XTest key requests %llu, socket writes %llu (%.2f keys per write)\n",
                static_cast<unsigned long long>(counters.keyRequests),
                static_cast<unsigned long long>(counters.writes),
                counters.writes ? double(counters.keyRequests) / counters.writes : 0.0);
    std::printf("  XFlush calls %llu over %llu poll cycles (%.2f per cycle; a batch with nothing in it\n"
                "  writes nothing)\n",
                static_cast<unsigned long long>(counters.flushes), static_cast<unsigned long long>(cycles),
                cycles ? double(counters.flushes) / cycles : 0.0);
}

}  // namespace

void Measure(Session& session)
{
    try {
        WaitForPolling(session.probe);
        if (session.rest) {
            // The pad open and untouched, the client idle, this thread asleep.
            session.pad.SetButtons(0);
            MeasureAtRest("The program, its pad at rest", *session.rest, session.probe.m_cycles);
        } else {
            GiveClientFocus(session.client);
            Latency(session);
            XTraffic(session);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_session: %s\n", error.what());
    }
    std::fflush(stdout);
    // "&Close" as the user gives it: the close request to the main dialog.
    wxTheApp->CallAfter([] {
        if (wxWindow* top = wxTheApp->GetTopWindow())
            top->Close();
    });
}
