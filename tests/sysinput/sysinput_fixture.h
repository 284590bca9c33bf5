#pragma once
// What the input-synthesis tests share: the test backend installed, input synthesis
// started on it, and a readable form of the records that reached SendInput.

#include <gtest/gtest.h>
#include <string>

#include "platform/test/test_platform.h"
#include "sysinput/sysinput.h"
#include "tests/support/log_capture.h"

// "key vk=0x41 scan=0x1e flags=0x0 time=0 extra=0" or
// "mouse dx=5 dy=-3 data=0 flags=0x1 time=0 extra=0".
std::string Describe(const INPUT& record);
std::string KeyRecord(unsigned virtualKey, unsigned scanCode, unsigned flags);
std::string MouseRecord(int dx, int dy, unsigned flags);

// The texts logged at a level since the last Clear.
std::vector<std::string> Logged(wxLogLevel level);

// The backend is set before start (to make a start step fail); the started module is
// stopped again after each test, so every test begins with nothing held.
class SysInputTest : public testing::Test {
protected:
    void SetUp() override { LogCapture::Instance().Clear(); }
    void TearDown() override
    {
        if (m_started)
            SysInputExit();
    }

    // Starts input synthesis and forgets what start did, so a test sees only its own calls.
    void Start()
    {
        SysInputInit();
        m_started = true;
        m_platform.ClearCalls();
        LogCapture::Instance().Clear();
    }
    void Stop()
    {
        SysInputExit();
        m_started = false;
    }

    TestPlatform m_platform;
    bool m_started = false;
};
