#pragma once
// The scenario's thread reads the program's controls only through calls queued to the GUI
// thread: each runs there between two events, and its result comes back here.

#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <wx/app.h>

#include "tests/e2e/desktop.h"
#include "tests/e2e/wait.h"

// Runs f on the GUI thread and gives its result; throws std::runtime_error when the GUI
// thread does not come to it within the time-out (its event loop has ended or hangs).
template <typename F>
auto OnGui(F f) -> decltype(f())
{
    using Result = decltype(f());
    // Shared, since the call may still run after a time-out here.
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> future = promise->get_future();
    wxTheApp->CallAfter([promise, f]() { promise->set_value(f()); });
    if (future.wait_for(s_waitTimeout) != std::future_status::ready)
        throw std::runtime_error("the GUI thread did not answer");
    return future.get();
}

// The label of the window with this id; "<no window>" when there is none.
std::string ControlLabel(int id);
// Whether the check box with this id is ticked; false when there is none.
bool CheckBoxTicked(int id);
// The label of the main dialog's "Joystick" box.
std::string JoystickBoxLabel();
// Where the window with this id is on the screen; a zero rectangle when there is none.
ScreenRect ControlRect(int id);
// Asks every top-level window to go, without waiting: the way out of a failed scenario.
void DestroyEveryWindow();
