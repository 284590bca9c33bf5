#pragma once
// What the X server says about a top-level window: whether it is mapped. Kept apart
// from the tests so that Xlib's macros stay out of them.

#include <string>

class wxTopLevelWindow;

enum class MapState { Missing, Unmapped, Mapped };

// Waits, running the toolkit's events, until the X window titled like the window is in
// the state, or a generous timeout passes; the state it found last.
MapState AwaitMapState(const wxTopLevelWindow& window, MapState wanted);
