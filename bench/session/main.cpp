// The speed and cost of the running program: MapperApp with the real X11 backends, a
// virtual pad whose 16 buttons type Q W E R T Y U I O P A S D F G H, and an X client of
// its own holding the keyboard focus.
//
//     bench_session                 the latency from a pad change to the client's event
//                                   and the X traffic of injected batches
//     bench_session START SECONDS   the CPU time and memory of the program with its pad
//                                   at rest over that stretch (see bench/rest/at_rest.h)
//
// Both print the number of the main dialog's windows. Needs an X display; run it through
// scripts/bench.

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <wx/init.h>
#include <wx/log.h>

#include "bench/rest/at_rest.h"
#include "bench/session/session.h"
#include "bench/session/x_counters.h"
#include "mapper/mapper_app.h"
#include "mapper/mapper_dialog.h"
#include "platform/x11/x11_display.h"
#include "tests/support/log_capture.h"
#include "tests/support/virtual_joystick.h"
#include "tests/support/work_directory.h"
// Xlib's macros clash with other headers, so it comes last.
#include "tests/support/x_client.h"
#include <X11/keysym.h>

const int s_buttonKeys[16] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                              0x18, 0x19, 0x1e, 0x1f, 0x20, 0x21, 0x22, 0x23};

namespace {

// The dialog's descendants, every one a window that wxWidgets visits in its idle step.
int CountWindows(const wxWindow& window)
{
    int count = 0;
    for (const wxWindow* child : window.GetChildren())
        count += 1 + CountWindows(*child);
    return count;
}

const KeySym s_buttonKeysyms[16] = {XK_q, XK_w, XK_e, XK_r, XK_t, XK_y, XK_u, XK_i,
                                    XK_o, XK_p, XK_a, XK_s, XK_d, XK_f, XK_g, XK_h};

// The program as it starts, with the mappings set and the probe in front of its poll cycle.
class SessionApp : public MapperApp {
public:
    explicit SessionApp(Probe& probe) : m_probe(probe) {}
    bool OnInit() override
    {
        if (!MapperApp::OnInit())
            return false;
        MapperDialog* dialog = static_cast<MapperDialog*>(GetTopWindow());
        for (int k = 0; k < 16; ++k)
            dialog->SetMapping(s_buttonMapIds[k], MAPPING_KEY, s_buttonKeys[k]);
        dialog->Bind(wxEVT_JOY_MOVE, &Probe::OnJoystickMove, &m_probe);
        std::printf("The main dialog has %d windows\n", CountWindows(*dialog));
        WatchXConnection(X11Display());
        return true;
    }

private:
    Probe& m_probe;
};


}  // namespace

void Probe::OnJoystickMove(wxJoystickEvent& event)
{
    const int64_t now = NowNs();
    ++m_cycles;
    const bool down = (event.GetButtonState() & 1) != 0;
    if (down && !m_buttonDown) {
        m_pressNotifiedNs = now;
        m_pressNotifiedCpuNs = ThreadCpuNs();
    }
    m_buttonDown = down;
    // The main dialog's own handler runs the cycle.
    event.Skip();
}

int main(int argc, char** argv)
{
    RestStretch stretch;
    const bool atRest = argc > 1;
    if (atRest && !ParseRestStretch(argc, argv, &stretch)) {
        std::fprintf(stderr, "usage: bench_session [START SECONDS]\n");
        return 2;
    }
    XInitThreads();
    // Each figure shows as soon as it is measured.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        WorkDirectory directory;
        XClient client;
        VirtualJoystick pad;
        Probe probe;
        Session session{client, pad, probe, atRest ? &stretch : nullptr, {}};
        for (int k = 0; k < 16; ++k)
            session.keycodes[k] = XKeycode(s_buttonKeysyms[k]);

        wxApp::SetInstance(new SessionApp(probe));
        int one = 1;
        if (!wxEntryStart(one, argv)) {
            std::fprintf(stderr, "bench_session needs an X display.\n");
            return 1;
        }
        // Errors are recorded rather than shown in message boxes.
        wxLog::SetActiveTarget(&LogCapture::Instance());
        std::thread measurements([&session] { Measure(session); });
        int exitCode = -1;
        if (wxTheApp->CallOnInit())
            exitCode = wxTheApp->OnRun();
        measurements.join();
        wxTheApp->OnExit();
        for (const std::string& text : LogCapture::Instance().Texts(wxLOG_Error))
            std::fprintf(stderr, "logged error: %s\n", text.c_str());
        wxLog::SetActiveTarget(nullptr);
        wxEntryCleanup();
        return exitCode;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_session: %s\n", error.what());
        return 1;
    }
}
