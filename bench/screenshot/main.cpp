// Takes the picture of the main dialog for the README: the real program with its X11
// backends, a virtual pad attached, a few mappings loaded from "default.kbm", one button
// held and the X axis off centre, photographed with the window manager's frame.
//
//     tarnel_screenshot FILE.png
//
// The virtual pad exists only inside the process that made it, so the program runs here,
// in this process. Needs an X display with a window manager; scripts/screenshot sets one up.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "bench/screenshot/frame_picture.h"
#include "mapper/layout/mapper_dialog_layout.h"
#include "mapper/mapper_app.h"
#include "mapper/mapper_dialog.h"
#include "tests/support/log_capture.h"
#include "tests/support/virtual_joystick.h"
#include "tests/support/work_directory.h"
#include <X11/Xlib.h>

namespace {

const char* const s_title = "Vendrel";
const char* const s_padName = "Virtual Game Pad";
constexpr int s_heldButton = 3;  // mapped to left shift, which changes nothing on the screen
constexpr int s_axisX = 52000;   // of 0..65535, right of centre
constexpr int s_axisY = 22000;   // above centre
constexpr int s_timeoutMs = 20000;

// The set-up the user would have saved: keys and mouse buttons on buttons 1 to 5, W A S D
// on the hat.
void WriteMappingFile()
{
    std::ofstream file("default.kbm");
    file << "joystick=" << s_padName << "\n"
         << "buttonmap0type=1\nbuttonmap0code=57\n"   // space
         << "buttonmap1type=2\nbuttonmap1code=0\n"    // [left mouse]
         << "buttonmap2type=2\nbuttonmap2code=2\n"    // [right mouse]
         << "buttonmap3type=1\nbuttonmap3code=42\n"   // left shift
         << "buttonmap4type=1\nbuttonmap4code=18\n"   // E
         << "povmap0type=1\npovmap0code=17\n"         // W
         << "povmap2type=1\npovmap2code=32\n"         // D
         << "povmap4type=1\npovmap4code=31\n"         // S
         << "povmap6type=1\npovmap6code=30\n";        // A
    if (!file)
        throw std::runtime_error("default.kbm could not be written");
}

// What the picture must show before it is taken; empty when it does.
std::string WhatIsMissing(MapperDialog& dialog)
{
    if (!dialog.m_joystick)
        return "the program opened no joystick";
    if (g_joystickBoxSizer->GetStaticBox()->GetLabel() != s_padName)
        return "the \"Joystick\" box does not name the pad";
    if (dialog.m_buttonMap[0].type != MAPPING_KEY)
        return "default.kbm was not loaded";
    if (!(dialog.m_lastButtons & (1 << s_heldButton)))
        return "the held button has not been polled";
    if (!dialog.m_gaugeX || dialog.m_gaugeX->GetValue() <= dialog.m_gaugeX->GetRange() / 2)
        return "the X gauge does not show the axis off centre";
    return {};
}

class ScreenshotApp : public MapperApp {
public:
    ScreenshotApp(VirtualJoystick& pad, std::string path) : m_pad(pad), m_path(std::move(path)) {}

    bool OnInit() override
    {
        if (!MapperApp::OnInit())
            return false;
        wxImage::AddHandler(new wxPNGHandler);
        m_photographer = std::thread([this] { Photograph(); });
        return true;
    }
    int OnExit() override
    {
        if (m_photographer.joinable())
            m_photographer.join();
        return MapperApp::OnExit();
    }

    std::atomic<bool> m_saved{false};

private:
    void Photograph()
    {
        wxRect frame;
        if (WaitForFramedWindow(s_title, s_timeoutMs, &frame)) {
            m_pad.SetButton(s_heldButton, true);
            m_pad.SetAxis(0, s_axisX);
            m_pad.SetAxis(1, s_axisY);
            // Enough poll cycles, and the repaints after them.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            std::atomic<bool> done{false};
            CallAfter([this, frame, &done] {
                Save(frame);
                done = true;
            });
            while (!done)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // The held key goes up before the program does.
            m_pad.SetButton(s_heldButton, false);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        } else {
            std::fprintf(stderr, "tarnel_screenshot: the dialog never showed in a window manager's frame\n");
        }
        CallAfter([this] {
            if (wxWindow* top = GetTopWindow())
                top->Close();
        });
    }

    // On the GUI thread, between two events, so nothing is half drawn.
    void Save(const wxRect& frame)
    {
        const std::string missing = WhatIsMissing(*static_cast<MapperDialog*>(GetTopWindow()));
        if (!missing.empty()) {
            std::fprintf(stderr, "tarnel_screenshot: %s\n", missing.c_str());
            return;
        }
        if (GrabScreen(frame).SaveFile(m_path, wxBITMAP_TYPE_PNG))
            m_saved = true;
        else
            std::fprintf(stderr, "tarnel_screenshot: %s could not be written\n", m_path.c_str());
    }

    VirtualJoystick& m_pad;
    std::string m_path;
    std::thread m_photographer;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarnel_screenshot FILE.png\n");
        return 2;
    }
    XInitThreads();
    try {
        const std::string path = argv[1];
        WorkDirectory directory;
        WriteMappingFile();
        VirtualJoystick::Spec spec;
        spec.name = s_padName;
        VirtualJoystick pad(spec);

        auto* app = new ScreenshotApp(pad, path);
        wxApp::SetInstance(app);
        int one = 1;
        if (!wxEntryStart(one, argv)) {
            std::fprintf(stderr, "tarnel_screenshot needs an X display.\n");
            return 1;
        }
        // Errors are recorded rather than shown in message boxes.
        wxLog::SetActiveTarget(&LogCapture::Instance());
        if (wxTheApp->CallOnInit())
            wxTheApp->OnRun();
        const bool saved = app->m_saved;
        wxTheApp->OnExit();
        for (const std::string& text : LogCapture::Instance().Texts(wxLOG_Error))
            std::fprintf(stderr, "logged error: %s\n", text.c_str());
        wxLog::SetActiveTarget(nullptr);
        wxEntryCleanup();
        return saved ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarnel_screenshot: %s\n", error.what());
        return 1;
    }
}
