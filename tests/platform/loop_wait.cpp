/*
 * Returns at once if the condition already holds; otherwise a nested loop runs, with a 5 ms timer
 * retesting the condition and a one-shot timer ending the loop after timeoutMs.
 */
#include "tests/platform/loop_wait.h"

#include <wx/evtloop.h>
#include <wx/timer.h>

bool RunLoopUntil(const std::function<bool()>& condition, int timeoutMs)
{
    if (condition())
        return true;
    wxGUIEventLoop loop;
    bool met = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Once the condition is met, later ticks skip it.
        if (!met && condition()) {
            met = true;
            loop.ScheduleExit();
        }
    });
    wxTimer timeout;
    timeout.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
    poll.Start(5);
    timeout.StartOnce(timeoutMs);
    loop.Run();
    return met;
}
