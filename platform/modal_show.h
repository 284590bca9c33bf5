#pragma once
// The modal show that the toolkit's dialog style flag once gave.

class wxDialog;

// Shows the dialog and returns only after it has been deleted. Meanwhile every other
// top-level window is disabled, and the event loop runs on: timers, idle steps, posted
// events, deferred deletions and joystick notifications.
void ShowModalUntilDeleted(wxDialog* dialog);
