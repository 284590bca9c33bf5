#pragma once
// The key-message pre-processing hook: a window sees each key message addressed to one of
// its child controls before the control or the toolkit's dialog navigation does, and can
// consume it.

#include "platform/win_types.h"

class wxWindow;

#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
typedef MSG WXMSG;

// Mixed into a wxWindow class that wants to pre-process its children's key messages.
class MessagePreprocessor {
public:
    virtual ~MessagePreprocessor() = default;
    // TRUE consumes the message: it is neither translated nor dispatched. The default is
    // the standard handling, dialog navigation included.
    virtual bool MSWProcessMessage(WXMSG* msg);
};

// Offers the key messages of the window's descendants to its MessagePreprocessor (every
// ancestor of the addressed control that is one is asked, nearest first). Messages
// addressed to the window itself are not offered. Idempotent.
void InstallMessageHook();
