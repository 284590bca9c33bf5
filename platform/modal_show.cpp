#include "platform/modal_show.h"

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

void ShowModalUntilDeleted(wxDialog* dialog)
{
    wxWindowDisabler disabler(dialog);
    wxGUIEventLoop loop;
    bool deleted = false;
    bool running = false;
    // The destruction of a child climbs to the dialog too: only its own ends the loop.
    dialog->Bind(wxEVT_DESTROY, [dialog, &loop, &deleted, &running](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == dialog) {
            deleted = true;
            if (running)
                loop.ScheduleExit();
        }
        event.Skip();
    });
    dialog->Show();
    // Timers, idle steps, posted events and deferred deletions all go on in this loop.
    // Whoever ends it early, it runs again: the dialog's handler refers to it.
    running = true;
    while (!deleted)
        loop.Run();
}
