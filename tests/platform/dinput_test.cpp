// The DirectInput keyboard of the X11 backend, read against keys held with XTest.

#include <gtest/gtest.h>
#include <vector>

#include "platform/dinput.h"
#include "platform/window.h"
#include "platform/x11/x11_display.h"
#include "tests/platform/held_input.h"
#include "tests/platform/keyboard_device.h"
#include <X11/keysym.h>

namespace {

// Each test gets a keyboard device from CreateKeyboard; a fatal failure in SetUp skips the test
// body. TearDown releases whatever was made, the device before the DirectInput object, and then
// lets the base release the held keys.
class DirectInputKeyboard : public HeldInput {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CreateKeyboard(&m_directInput, &m_device));
    }
    void TearDown() override
    {
        if (m_device)
            m_device->Release();
        if (m_directInput)
            m_directInput->Release();
        HeldInput::TearDown();
    }

    // Takes one snapshot and lists the held codes in ascending order, whatever order the keys were
    // held in; every byte must be either 0 or exactly 0x80.
    std::vector<int> Held()
    {
        BYTE state[256];
        EXPECT_EQ(DI_OK, m_device->GetDeviceState(sizeof(state), state));
        std::vector<int> held;
        for (int code = 0; code < 256; ++code) {
            EXPECT_TRUE(state[code] == 0 || state[code] == 0x80) << code;
            if (state[code])
                held.push_back(code);
        }
        return held;
    }

    IDirectInputA* m_directInput = nullptr;
    IDirectInputDeviceA* m_device = nullptr;
};

TEST_F(DirectInputKeyboard, NotReadableBeforeAcquire)
{
    BYTE state[256];
    // Reads fail before Acquire and fail again after Unacquire, with the same error both times.
    EXPECT_EQ(DIERR_NOTACQUIRED, m_device->GetDeviceState(sizeof(state), state));
    ASSERT_EQ(DI_OK, m_device->Acquire());
    EXPECT_EQ(DI_OK, m_device->GetDeviceState(sizeof(state), state));
    EXPECT_EQ(DI_OK, m_device->Unacquire());
    EXPECT_EQ(DIERR_NOTACQUIRED, m_device->GetDeviceState(sizeof(state), state));
}

TEST_F(DirectInputKeyboard, HeldKeysByScanCode)
{
    ASSERT_EQ(DI_OK, m_device->Acquire());
    EXPECT_EQ(std::vector<int>(), Held());
    HoldKey(XK_Shift_L);
    HoldKey(XK_a);
    HoldKey(XK_Up);
    HoldKey(XK_Control_R);
    HoldKey(XK_KP_Enter);
    // Held scans codes from 0 upward, so this list is sorted by code rather than in the order the
    // keys were held.
    EXPECT_EQ((std::vector<int>{0x1E, 0x2A, 0x9C, 0x9D, 0xC8}), Held());
}

TEST_F(DirectInputKeyboard, MouseButtonsAreNoKeys)
{
    ASSERT_EQ(DI_OK, m_device->Acquire());
    // The button is let go right after the one read, before the check, so a failing check does not
    // leave it down.
    XTestButton(1, true);
    const std::vector<int> held = Held();
    XTestButton(1, false);
    EXPECT_EQ(std::vector<int>(), held);
}

TEST_F(DirectInputKeyboard, BadArguments)
{
    ASSERT_EQ(DI_OK, m_device->Acquire());
    BYTE state[256];
    // 255 bytes is one short of the keyboard's 256-byte state.
    EXPECT_TRUE(FAILED(m_device->GetDeviceState(255, state)));
    EXPECT_TRUE(FAILED(m_device->GetDeviceState(256, nullptr)));
    const DIDATAFORMAT other = {sizeof(DIDATAFORMAT), 16};
    EXPECT_TRUE(FAILED(m_device->SetDataFormat(&other)));
    EXPECT_TRUE(FAILED(m_device->SetDataFormat(nullptr)));

    const GUID mouse = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    // Any non-null value will do, so that the next check shows a failed CreateDevice clears the
    // output.
    IDirectInputDeviceA* device = reinterpret_cast<IDirectInputDeviceA*>(this);
    EXPECT_EQ(DIERR_DEVICENOTREG, m_directInput->CreateDevice(mouse, &device, nullptr));
    EXPECT_EQ(nullptr, device);
    EXPECT_TRUE(FAILED(DirectInputCreateA(wxGetInstance(), 0x500, nullptr, nullptr)));
}

TEST_F(DirectInputKeyboard, AcquireNeedsTheDataFormat)
{
    IDirectInputDeviceA* device = nullptr;
    // This device has not been given a data format, so Acquire on it fails; a release count of 0
    // shows the test held its only reference.
    ASSERT_EQ(DI_OK, m_directInput->CreateDevice(GUID_SysKeyboard, &device, nullptr));
    EXPECT_TRUE(FAILED(device->Acquire()));
    EXPECT_EQ(0u, device->Release());
}

TEST_F(DirectInputKeyboard, ReferenceCounts)
{
    // The device keeps the DirectInput object alive: released first, the object is not
    // gone while the device still is used.
    EXPECT_EQ(1u, m_directInput->Release());
    // Cleared so that TearDown does not release it a second time; the same goes for the device
    // below.
    m_directInput = nullptr;
    ASSERT_EQ(DI_OK, m_device->Acquire());
    EXPECT_EQ(std::vector<int>(), Held());
    EXPECT_EQ(0u, m_device->Release());
    m_device = nullptr;
}

TEST_F(DirectInputKeyboard, LostConnectionIsLostInput)
{
    ASSERT_EQ(DI_OK, m_device->Acquire());
    Display* display = X11Display();
    ASSERT_NE(nullptr, display);
    // Another client has the server close the backends' connection, named by a
    // resource of the connection's own.
    const Pixmap resource = XCreatePixmap(display, DefaultRootWindow(display), 1, 1, 1);
    // The sync makes the pixmap exist on the server before another client names it.
    XSync(display, False);
    Display* killer = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, killer);
    // XKillClient closes the connection that owns the resource, here the backend's own.
    XKillClient(killer, resource);
    XSync(killer, False);
    XCloseDisplay(killer);

    BYTE state[256];
    // The first read after the loss reports it and drops the acquisition, so the second read
    // reports that the device is not acquired.
    EXPECT_EQ(DIERR_INPUTLOST, m_device->GetDeviceState(sizeof(state), state));
    EXPECT_EQ(DIERR_NOTACQUIRED, m_device->GetDeviceState(sizeof(state), state));
    // Taken again, it reads through a new connection.
    ASSERT_EQ(DI_OK, m_device->Acquire());
    HoldKey(XK_space);
    EXPECT_EQ(std::vector<int>{0x39}, Held());
}

}  // namespace
