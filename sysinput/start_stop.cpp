// Start and stop of input synthesis, and the helper window that lives between them.

#include <wx/app.h>
#include <wx/log.h>
#include <wx/window.h>

#include "platform/debug_output.h"
#include "platform/library.h"
#include "platform/thread.h"
#include "platform/window.h"
#include "sysinput/state.h"
#include "sysinput/sysinput.h"

SendInputProc s_sendInput = nullptr;
HMODULE s_user32 = nullptr;
IDirectInputA* s_directInput = nullptr;
IDirectInputDeviceA* s_keyboardDevice = nullptr;
int32_t s_keyboardAcquired = 0;
HWND s_helperWindow = nullptr;
wxWindow* s_hiddenWindow = nullptr;

namespace {

const char c_helperClassName[] = "TarnelHelperClass";
const DWORD c_directInputVersion = 0x500;

void RegisterHelperClass(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.style = 0;
    windowClass.lpfnWndProc = SysInputHelperWndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = SysInputLoadIcon();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = c_helperClassName;
    if (!RegisterClassA(&windowClass))
        OutputDebugStringA("TarnelHelper: RegisterClass() failed\n");
}

void LookUpSendInput()
{
    s_user32 = LoadLibraryA("USER32.DLL");
    if (!s_user32) {
        wxLogError("Failed to load USER32.DLL\n");
        return;
    }
    s_sendInput = reinterpret_cast<SendInputProc>(GetProcAddress(s_user32, "SendInput"));
    if (!s_sendInput)
        wxLogError("Failed to get the address of SendInput\n");
}

// The DirectInput keyboard is bound to the top window, which during the main dialog's
// construction is that dialog, the first top-level window.
HWND TopWindowHandle()
{
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return top ? reinterpret_cast<HWND>(top->GetHandle()) : nullptr;
}

// Without a usable keyboard device the pressed key comes from the keyboard state; the
// objects that were made are given back.
void FallBackToKeyboardState()
{
    if (s_keyboardDevice)
        s_keyboardDevice->Release();
    s_keyboardDevice = nullptr;
    s_directInput->Release();
    s_directInput = nullptr;
}

void SetUpDirectInputKeyboard(HINSTANCE instance)
{
    if (FAILED(DirectInputCreateA(instance, c_directInputVersion, &s_directInput, nullptr))) {
        wxLogDebug("DirectInput not available -- fallback to GetKeyboardState\n");
        s_directInput = nullptr;
        return;
    }
    if (FAILED(s_directInput->CreateDevice(GUID_SysKeyboard, &s_keyboardDevice, nullptr))) {
        wxLogDebug("Cannot create DirectInput keyboard device -- fallback to GetKeyboardState\n");
        s_keyboardDevice = nullptr;
        FallBackToKeyboardState();
        return;
    }
    if (FAILED(s_keyboardDevice->SetDataFormat(&c_dfDIKeyboard))) {
        wxLogDebug("Cannot set DirectInput keyboard data format -- fallback to GetKeyboardState\n");
        FallBackToKeyboardState();
        return;
    }
    if (FAILED(s_keyboardDevice->SetCooperativeLevel(TopWindowHandle(),
                                                     DISCL_NONEXCLUSIVE | DISCL_BACKGROUND))) {
        wxLogDebug("Cannot set DirectInput co-op level -- fallback to GetKeyboardState\n");
        FallBackToKeyboardState();
        return;
    }
    if (FAILED(s_keyboardDevice->Acquire())) {
        wxLogDebug("Cannot aquire DirectInput keyboard -- fallback to GetKeyboardState\n");
        FallBackToKeyboardState();
        return;
    }
    s_keyboardAcquired = 1;
}

}  // namespace

HICON SysInputLoadIcon()
{
    return reinterpret_cast<HICON>(
        LoadImageA(wxGetInstance(), MAKEINTRESOURCE(0), IMAGE_ICON, 16, 16, LR_DEFAULTSIZE));
}

LRESULT SysInputHelperWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        // Shut-down relies on this: the helper window goes last, and its end ends the loop.
        PostQuitMessage(0);
        return 0;
    case WM_USER:
        SysInputTrayCallback(lParam);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void SysInputInit()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);

    const HINSTANCE instance = wxGetInstance();
    RegisterHelperClass(instance);
    s_helperWindow = CreateWindowExA(0, c_helperClassName, "TarnelHelper", WS_OVERLAPPEDWINDOW,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                     nullptr, nullptr, instance, nullptr);
    if (!s_helperWindow)
        OutputDebugStringA("TarnelHelper: CreateWindow() failed\n");

    LookUpSendInput();
    SetUpDirectInputKeyboard(instance);
}

void SysInputExit()
{
    if (s_directInput) {
        if (s_keyboardDevice) {
            if (s_keyboardAcquired == 1)
                s_keyboardDevice->Unacquire();
            s_keyboardDevice->Release();
            s_keyboardDevice = nullptr;
        }
        s_directInput->Release();
        s_directInput = nullptr;
    }
    s_keyboardAcquired = 0;

    // The entry point lives in the library, so it goes with it.
    if (s_user32) {
        FreeLibrary(s_user32);
        s_user32 = nullptr;
    }
    s_sendInput = nullptr;

    // The hidden window is the main dialog, which is being destroyed.
    s_hiddenWindow = nullptr;

    if (s_helperWindow) {
        DestroyWindow(s_helperWindow);
        s_helperWindow = nullptr;
    }
}
