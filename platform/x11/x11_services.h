#pragma once
// The production backend of each platform service: X11 with XTest, wxWidgets for the
// notification area, the process itself for windows that only receive messages.

#include "platform/debug_output.h"
#include "platform/dinput.h"
#include "platform/injection.h"
#include "platform/library.h"
#include "platform/notify_icon.h"
#include "platform/queries.h"
#include "platform/thread.h"
#include "platform/window.h"

InjectionService& X11InjectionService();
QueryService& X11QueryService();
LibraryService& X11LibraryService();
DebugOutputService& X11DebugOutputService();
ThreadService& X11ThreadService();
WindowService& X11WindowService();
DirectInputService& X11DirectInputService();
NotifyIconService& X11NotifyIconService();
