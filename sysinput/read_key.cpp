// The key held down now, from the DirectInput keyboard while it is acquired, else from
// the system keyboard state.

#include <wx/log.h>

#include "platform/dinput.h"
#include "platform/queries.h"
#include "sysinput/state.h"
#include "sysinput/sysinput.h"

namespace {

const int c_keyStates = 256;

bool Pressed(BYTE state) { return (state & 0x80) != 0; }

// The highest pressed scan code; the lower ones pressed with it are only reported.
int HighestPressedScanCode(const BYTE* state)
{
    int result = -1;
    for (int code = c_keyStates - 1; code >= 0; --code) {
        if (!Pressed(state[code]))
            continue;
        if (result == -1)
            result = code;
        else
            wxLogDebug("scancode %x also had %x active\n", result, code);
    }
    return result;
}

int ReadDirectInputKeyboard()
{
    BYTE state[c_keyStates] = {};
    const HRESULT result = s_keyboardDevice->GetDeviceState(sizeof state, state);
    if (SUCCEEDED(result))
        return HighestPressedScanCode(state);
    // A lost device gets one chance per read to come back; after that the keyboard state
    // serves for the rest of the run.
    if (result == DIERR_INPUTLOST && FAILED(s_keyboardDevice->Acquire())) {
        wxLogDebug("Lost DirectInput keyboard, reaquire failed, falling back to GetKeyboardState()\n");
        s_keyboardAcquired = 0;
    }
    return -1;
}

// The lowest pressed virtual key. Mouse buttons are virtual keys without a scan code, so
// a held button reads as 0.
int ReadKeyboardState()
{
    BYTE state[c_keyStates] = {};
    GetKeyboardState(state);
    for (int virtualKey = 0; virtualKey < c_keyStates; ++virtualKey)
        if (Pressed(state[virtualKey]))
            return static_cast<int>(MapVirtualKeyA(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC));
    return -1;
}

}  // namespace

int SysInputReadKey()
{
    return s_keyboardAcquired == 1 ? ReadDirectInputKeyboard() : ReadKeyboardState();
}
