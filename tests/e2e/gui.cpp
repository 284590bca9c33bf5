/*
 * Reads the program's controls from the scenario thread. Each reader runs its lookup through OnGui
 * on the GUI thread and hands back a copy: labels as UTF-8 strings, positions as a ScreenRect. A
 * missing control yields a fixed fallback value instead of a crash.
 */
#include "tests/e2e/gui.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>

#include "mapper/layout/mapper_dialog_layout.h"

std::string ControlLabel(int id)
{
    return OnGui([id] {
        const wxWindow* window = wxWindow::FindWindowById(id);
        return window ? std::string(window->GetLabel().utf8_str()) : std::string("<no window>");
    });
}

bool CheckBoxTicked(int id)
{
    return OnGui([id] {
        // The dynamic cast makes an id that belongs to some other kind of window read as false.
        const wxCheckBox* box = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowById(id));
        return box && box->GetValue();
    });
}

std::string JoystickBoxLabel()
{
    return OnGui([] {
        // The box sizer is a global from the layout code; while it is null, the label reads "<no
        // box>".
        return g_joystickBoxSizer ? std::string(g_joystickBoxSizer->GetStaticBox()->GetLabel().utf8_str())
                                  : std::string("<no box>");
    });
}

ScreenRect ControlRect(int id)
{
    return OnGui([id] {
        const wxWindow* window = wxWindow::FindWindowById(id);
        const wxRect rect = window ? window->GetScreenRect() : wxRect();
        return ScreenRect{rect.x, rect.y, rect.width, rect.height};
    });
}

void DestroyEveryWindow()
{
    // This is only queued: each top-level window is destroyed later on the GUI thread, and the
    // caller does not wait for it.
    wxTheApp->CallAfter([] {
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
    });
}
