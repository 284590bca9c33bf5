#pragma once
// The program as a user runs it once: started in this process with the real X11 backends,
// and closed with a click on "&Close" as soon as the "Joystick" box names the pad.
// wxWidgets starts once per process, so each run needs a process of its own: a death test
// whose child ends with std::_Exit once it has checked what the run left behind.

#include <string>

// Runs the program from start to close; the problems seen on the way, "" when there were
// none: wxWidgets assertions, errors logged, GTK's, Pango's or GLib's warnings, a box that
// never named the pad, a dialog that stayed after "&Close".
std::string RunUntilClosed(const std::string& padName);
