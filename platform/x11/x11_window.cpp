// Window classes and windows that only receive messages, kept in the process: nothing
// of them reaches the X server. Also the program's resources and stock objects.

#include <cstdint>
#include <map>
#include <string>
#include <strings.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include "platform/x11/x11_icons.h"
#include "platform/x11/x11_services.h"

namespace {

// Class names are not case-sensitive.
struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

struct MessageWindow {
    WNDPROC procedure;
    bool destroying;
};

// Handles that stand for the process itself, a cursor and a brush: never null.
char s_instance;
char s_arrowCursor;
char s_whiteBrush;

class X11Windows final : public WindowService {
public:
    ATOM RegisterClassA(const WNDCLASSA* windowClass) override
    {
        if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc ||
            m_classes.count(windowClass->lpszClassName) || m_nextAtom == 0)
            return 0;
        m_classes.emplace(windowClass->lpszClassName, windowClass->lpfnWndProc);
        return m_nextAtom++;
    }

    HWND CreateWindowExA(DWORD, const char* className, const char*, DWORD, int, int, int, int,
                         HWND, HMENU, HINSTANCE, void*) override
    {
        if (!className)
            return nullptr;
        const auto found = m_classes.find(className);
        if (found == m_classes.end())
            return nullptr;
        const uintptr_t id = m_nextWindow++;
        m_windows[id] = {found->second, false};
        return reinterpret_cast<HWND>(id);
    }

    BOOL DestroyWindow(HWND window) override
    {
        const auto found = m_windows.find(reinterpret_cast<uintptr_t>(window));
        if (found == m_windows.end() || found->second.destroying)
            return FALSE;
        found->second.destroying = true;
        const WNDPROC procedure = found->second.procedure;
        // The window still answers messages while it handles its own destruction.
        procedure(window, WM_DESTROY, 0, 0);
        m_windows.erase(reinterpret_cast<uintptr_t>(window));
        return TRUE;
    }

    LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const auto found = m_windows.find(reinterpret_cast<uintptr_t>(window));
        if (found == m_windows.end())
            return 0;
        return found->second.procedure(window, message, wParam, lParam);
    }

    LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) override { return 0; }

    // The program's main loop ends once control returns to it; while a nested loop runs,
    // that one goes on to its own end first. Outside any loop there is nothing to end.
    void PostQuitMessage(int exitCode) override
    {
        if (wxTheApp && wxApp::IsMainLoopRunning())
            wxTheApp->GetMainLoop()->ScheduleExit(exitCode);
        else if (wxEventLoopBase* active = wxEventLoopBase::GetActive())
            active->ScheduleExit(exitCode);
    }

    HANDLE LoadImageA(HINSTANCE instance, const char* name, UINT type, int cx, int cy,
                      UINT flags) override
    {
        if (instance != wxGetInstance() || name != MAKEINTRESOURCE(0) || type != IMAGE_ICON)
            return nullptr;
        int size = cx > cy ? cx : cy;
        if (size <= 0 && (flags & LR_DEFAULTSIZE))
            size = 32;  // the system's icon size
        return reinterpret_cast<HANDLE>(X11ProgramIcon(size));
    }

private:
    std::map<std::string, WNDPROC, NoCase> m_classes;  // the procedure of each class
    std::map<uintptr_t, MessageWindow> m_windows;
    ATOM m_nextAtom = 0xC000;  // where the system numbers registered classes
    uintptr_t m_nextWindow = 0x10000;
};

}  // namespace

WindowService& X11WindowService()
{
    static X11Windows s_service;
    return s_service;
}

HINSTANCE wxGetInstance() { return reinterpret_cast<HINSTANCE>(&s_instance); }

HCURSOR LoadCursorA(HINSTANCE instance, const char* name)
{
    return !instance && name == IDC_ARROW ? reinterpret_cast<HCURSOR>(&s_arrowCursor) : nullptr;
}

HGDIOBJ GetStockObject(int object) { return object == WHITE_BRUSH ? &s_whiteBrush : nullptr; }
