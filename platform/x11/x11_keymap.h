#pragma once
// The whole keyboard as the X server holds it, by DirectInput scan code.

#include <X11/Xlib.h>

#include "platform/win_types.h"

// Fills 256 bytes, 0x80 for each key held down and 0 for the others; false (all 0) when
// the connection is missing or broke.
bool ReadKeyboard(Display* display, BYTE* keys);
