#pragma once
// Input synthesis: injects batches of input events, reads the pressed key, names scan
// codes, and hides a window to the notification area.

#include "sysinput/input_event.h"

class wxWindow;

// Starts input synthesis; once, from the main dialog's constructor.
void SysInputInit();
// Releases what start set up; destroying the helper window ends the event loop.
void SysInputExit();

// Injects count (0..64) events with one SendInput call; the number inserted.
int SysInputSend(InputEvent* events, int count);

// The scan code of a key held down now, or -1.
int SysInputReadKey();
// Writes the name of the scan code; 1 for a named code, 0 for the "[%x]" form.
int SysInputKeyName(int scanCode, char* buffer, int length);

// Hides the window and adds the notification-area icon.
void SysInputHideToTray(wxWindow* window);
// Removes the icon and shows the hidden window again.
void SysInputRestoreFromTray();
