#pragma once
// Keyboard and pointer queries: key-code translation, keyboard state, pointer, screen size.

#include "platform/win_types.h"

#define MAPVK_VK_TO_VSC 0
#define MAPVK_VSC_TO_VK 1

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04

// MAPVK_VSC_TO_VK: the virtual key of a scan code; MAPVK_VK_TO_VSC: the scan code of a
// virtual key. US layout; 0 where there is none.
UINT MapVirtualKeyA(UINT code, UINT mapType);
// 256 bytes by virtual key, bit 0x80 set for a key or mouse button held down.
BOOL GetKeyboardState(BYTE* state);
// The pointer's position in screen pixels.
BOOL GetCursorPos(POINT* point);
// SM_CXSCREEN / SM_CYSCREEN: width / height of the primary screen in pixels.
int GetSystemMetrics(int index);

struct QueryService {
    virtual ~QueryService() = default;
    virtual UINT MapVirtualKeyA(UINT code, UINT mapType) = 0;
    virtual BOOL GetKeyboardState(BYTE* state) = 0;
    virtual BOOL GetCursorPos(POINT* point) = 0;
    virtual int GetSystemMetrics(int index) = 0;
};

QueryService& CurrentQueryService();
void SetQueryService(QueryService* service);
