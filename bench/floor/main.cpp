// The toolkit's own floor at rest: a bare wxWidgets dialog with as many child windows as
// the main dialog and a 20 ms timer whose handler does nothing. Measured over the same
// stretch as the running program with its pad at rest, it shows what of the program's cost
// at rest is wxWidgets and GTK waking up 50 times a second, and what is the program's.
//
//     bench_floor WINDOWS START SECONDS
//
// Needs an X display; scripts/bench runs it beside bench_session --rest.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "bench/rest/at_rest.h"

namespace {

constexpr int s_timerPeriodMs = 20;

class FloorApp : public wxApp {
public:
    explicit FloorApp(int windows) : m_windows(windows) {}

    bool OnInit() override
    {
        auto* dialog = new wxDialog(nullptr, wxID_ANY, wxT("Floor"), wxPoint(50, 50));
        auto* grid = new wxGridSizer(10);
        for (int i = 0; i < m_windows; ++i)
            grid->Add(new wxWindow(dialog, wxID_ANY, wxDefaultPosition, wxSize(24, 24)), 0, wxALL, 2);
        dialog->SetSizerAndFit(grid);
        m_timer.SetOwner(dialog);
        dialog->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ++m_ticks; });
        m_timer.Start(s_timerPeriodMs);
        dialog->Show();
        SetTopWindow(dialog);
        return true;
    }
    int OnExit() override
    {
        m_timer.Stop();
        return wxApp::OnExit();
    }

    const int m_windows;
    std::atomic<uint64_t> m_ticks{0};

private:
    wxTimer m_timer;
};

}  // namespace

int main(int argc, char** argv)
{
    RestStretch stretch;
    const int windows = argc > 1 ? std::atoi(argv[1]) : 0;
    if (windows <= 0 || !ParseRestStretch(argc - 1, argv + 1, &stretch)) {
        std::fprintf(stderr, "usage: bench_floor WINDOWS START SECONDS\n");
        return 2;
    }
    auto* app = new FloorApp(windows);
    wxApp::SetInstance(app);
    int one = 1;
    if (!wxEntryStart(one, argv)) {
        std::fprintf(stderr, "bench_floor needs an X display.\n");
        return 1;
    }
    if (!wxTheApp->CallOnInit())
        return 1;
    std::thread measurement([app, &stretch] {
        try {
            char heading[64];
            std::snprintf(heading, sizeof heading, "Floor: a dialog, %d windows, a 20 ms timer",
                          app->m_windows);
            MeasureAtRest(heading, stretch, app->m_ticks);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "bench_floor: %s\n", error.what());
        }
        std::fflush(stdout);
        app->CallAfter([app] { app->GetTopWindow()->Destroy(); });
    });
    const int exitCode = wxTheApp->OnRun();
    measurement.join();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return exitCode;
}
