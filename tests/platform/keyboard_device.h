#pragma once
// The X11 backend's DirectInput keyboard, made and set up the way input synthesis sets up
// its own, not acquired yet. A fixture calls this in SetUp under ASSERT_NO_FATAL_FAILURE
// and releases both objects in TearDown.

#include <gtest/gtest.h>

#include "platform/dinput.h"
#include "platform/window.h"

inline void CreateKeyboard(IDirectInputA** directInput, IDirectInputDeviceA** device)
{
    ASSERT_EQ(DI_OK, DirectInputCreateA(wxGetInstance(), 0x500, directInput, nullptr));
    ASSERT_EQ(DI_OK, (*directInput)->CreateDevice(GUID_SysKeyboard, device, nullptr));
    ASSERT_EQ(DI_OK, (*device)->SetDataFormat(&c_dfDIKeyboard));
    ASSERT_EQ(DI_OK, (*device)->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND));
}
