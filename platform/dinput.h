#pragma once
// The DirectInput keyboard: the whole keyboard as 256 key-state bytes by scan code
// (DirectInput numbering, extended keys + 0x80), bit 0x80 set for a key held down.

#include "platform/win_types.h"

#define DI_OK 0
#define DIERR_INPUTLOST (static_cast<HRESULT>(0x8007001Eu))
#define DIERR_GENERIC (static_cast<HRESULT>(0x80004005u))
#define DIERR_NOTACQUIRED (static_cast<HRESULT>(0x8007000Cu))
#define DIERR_DEVICENOTREG (static_cast<HRESULT>(0x80040154u))
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)

#define DISCL_EXCLUSIVE 0x01
#define DISCL_NONEXCLUSIVE 0x02
#define DISCL_FOREGROUND 0x04
#define DISCL_BACKGROUND 0x08

struct DIDATAFORMAT {
    DWORD dwSize;
    DWORD dwDataSize;
};

// The standard keyboard format: 256 one-byte key states.
extern const DIDATAFORMAT c_dfDIKeyboard;
extern const GUID GUID_SysKeyboard;

struct IDirectInputDeviceA {
    virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    // Fills size bytes of key state; DIERR_NOTACQUIRED before Acquire, DIERR_INPUTLOST
    // when the device was taken away (it must then be acquired again).
    virtual HRESULT GetDeviceState(DWORD size, void* state) = 0;
    // Drops the reference; the object is deleted with the last one.
    virtual ULONG Release() = 0;

protected:
    ~IDirectInputDeviceA() = default;
};

struct IDirectInputA {
    // GUID_SysKeyboard is the one device there is (DIERR_DEVICENOTREG for another).
    virtual HRESULT CreateDevice(const GUID& guid, IDirectInputDeviceA** device, void* outer) = 0;
    virtual ULONG Release() = 0;

protected:
    ~IDirectInputA() = default;
};

HRESULT DirectInputCreateA(HINSTANCE instance, DWORD version, IDirectInputA** directInput,
                           void* outer);

struct DirectInputService {
    virtual ~DirectInputService() = default;
    virtual HRESULT DirectInputCreateA(HINSTANCE instance, DWORD version,
                                       IDirectInputA** directInput, void* outer) = 0;
};

DirectInputService& CurrentDirectInputService();
void SetDirectInputService(DirectInputService* service);
