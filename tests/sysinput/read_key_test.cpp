// The pressed key: from the DirectInput keyboard while it is acquired, else from the
// keyboard state.

#include <vector>

#include "sysinput/state.h"
#include "tests/sysinput/sysinput_fixture.h"

namespace {

using Names = std::vector<std::string>;

class ReadKeyTest : public SysInputTest {
protected:
    void SetUp() override
    {
        SysInputTest::SetUp();
        Start();
    }
};

TEST_F(ReadKeyTest, HighestScanCodeWinsAndTheOthersAreReported)
{
    m_platform.HoldKey(0x2A);
    m_platform.HoldKey(0x1E);
    EXPECT_EQ(SysInputReadKey(), 0x2A);
    EXPECT_EQ(Logged(wxLOG_Debug), Names{"scancode 2a also had 1e active\n"});
    EXPECT_EQ(m_platform.CallNames(), Names{"IDirectInputDeviceA::GetDeviceState"});
    EXPECT_EQ(m_platform.Calls("IDirectInputDeviceA::GetDeviceState")[0].args, "256");
}

TEST_F(ReadKeyTest, EveryFurtherKeyIsReportedFromTheTopDown)
{
    m_platform.HoldKey(0x1E);
    m_platform.HoldKey(0xC8);
    m_platform.HoldKey(0x2A);
    EXPECT_EQ(SysInputReadKey(), 0xC8);
    EXPECT_EQ(Logged(wxLOG_Debug), (Names{"scancode c8 also had 2a active\n", "scancode c8 also had 1e active\n"}));
}

TEST_F(ReadKeyTest, OneKeyAtEitherEndOfTheState)
{
    m_platform.HoldKey(0xFF);
    EXPECT_EQ(SysInputReadKey(), 0xFF);
    m_platform.ReleaseAllKeys();
    m_platform.HoldKey(0x00);
    EXPECT_EQ(SysInputReadKey(), 0x00);
    EXPECT_TRUE(Logged(wxLOG_Debug).empty());
}

TEST_F(ReadKeyTest, NoKeyHeld)
{
    EXPECT_EQ(SysInputReadKey(), -1);
    EXPECT_TRUE(LogCapture::Instance().Messages().empty());
}

TEST_F(ReadKeyTest, FailedReadGivesNothingAndChangesNothing)
{
    m_platform.HoldKey(0x1E);
    m_platform.Fail(PlatformFailure::GetDeviceState);
    EXPECT_EQ(SysInputReadKey(), -1);
    EXPECT_EQ(m_platform.CallNames(), Names{"IDirectInputDeviceA::GetDeviceState"});
    EXPECT_TRUE(LogCapture::Instance().Messages().empty());

    m_platform.Fail(PlatformFailure::GetDeviceState, false);
    EXPECT_EQ(SysInputReadKey(), 0x1E);
}

TEST_F(ReadKeyTest, LostKeyboardTakenAgainReadsOnTheNextCall)
{
    m_platform.HoldKey(0x1E);
    m_platform.LoseKeyboard();
    EXPECT_EQ(SysInputReadKey(), -1);
    EXPECT_EQ(m_platform.CallNames(), (Names{"IDirectInputDeviceA::GetDeviceState", "IDirectInputDeviceA::Acquire"}));
    EXPECT_EQ(s_keyboardAcquired, 1);

    m_platform.ClearCalls();
    EXPECT_EQ(SysInputReadKey(), 0x1E);
    EXPECT_EQ(m_platform.CallNames(), Names{"IDirectInputDeviceA::GetDeviceState"});
    EXPECT_TRUE(LogCapture::Instance().Messages().empty());
}

TEST_F(ReadKeyTest, LostKeyboardGivenUpFallsBackForGood)
{
    m_platform.HoldKey(0x1E);
    m_platform.HoldVirtualKey('A');
    m_platform.LoseKeyboard();
    m_platform.Fail(PlatformFailure::Acquire);
    EXPECT_EQ(SysInputReadKey(), -1);
    EXPECT_EQ(Logged(wxLOG_Debug),
              Names{"Lost DirectInput keyboard, reaquire failed, falling back to GetKeyboardState()\n"});
    EXPECT_EQ(s_keyboardAcquired, 0);

    // Taking the device back would work now, but nothing tries any more.
    m_platform.Fail(PlatformFailure::Acquire, false);
    m_platform.ClearCalls();
    EXPECT_EQ(SysInputReadKey(), 0x1E);
    EXPECT_EQ(m_platform.CallNames(), (Names{"GetKeyboardState", "MapVirtualKeyA"}));
    EXPECT_EQ(SysInputReadKey(), 0x1E);
    EXPECT_EQ(m_platform.Count("IDirectInputDeviceA::GetDeviceState"), 0);
    EXPECT_EQ(m_platform.Count("IDirectInputDeviceA::Acquire"), 0);
}

// Without the DirectInput keyboard the lowest pressed virtual key is translated.
class ReadKeyStateTest : public SysInputTest {
protected:
    void SetUp() override
    {
        SysInputTest::SetUp();
        m_platform.Fail(PlatformFailure::DirectInputCreate);
        Start();
    }
};

TEST_F(ReadKeyStateTest, LowestVirtualKeyWinsAndTheOthersAreNotLookedAt)
{
    m_platform.HoldVirtualKey('A');
    m_platform.HoldVirtualKey(0x10);  // shift
    EXPECT_EQ(SysInputReadKey(), 0x2A);
    EXPECT_EQ(m_platform.CallNames(), (Names{"GetKeyboardState", "MapVirtualKeyA"}));
    EXPECT_EQ(m_platform.Calls("MapVirtualKeyA")[0].args, "16, 0");
    EXPECT_TRUE(LogCapture::Instance().Messages().empty());
}

TEST_F(ReadKeyStateTest, NoKeyHeld)
{
    EXPECT_EQ(SysInputReadKey(), -1);
    EXPECT_EQ(m_platform.CallNames(), Names{"GetKeyboardState"});
}

TEST_F(ReadKeyStateTest, VirtualKeyWithoutScanCodeGivesZero)
{
    m_platform.HoldVirtualKey(0xE8);
    EXPECT_EQ(SysInputReadKey(), 0);
}

class HeldMouseButtonTest : public ReadKeyStateTest, public testing::WithParamInterface<int> {};

TEST_P(HeldMouseButtonTest, ReadsAsZeroNamedBracketedZero)
{
    m_platform.HoldVirtualKey(GetParam());
    m_platform.HoldVirtualKey('A');
    const int key = SysInputReadKey();
    EXPECT_EQ(key, 0);
    char name[32];
    EXPECT_EQ(SysInputKeyName(key, name, sizeof name), 0);
    EXPECT_STREQ(name, "[0]");
}

INSTANTIATE_TEST_SUITE_P(Buttons, HeldMouseButtonTest, testing::Values(VK_LBUTTON, VK_RBUTTON, VK_MBUTTON));

}  // namespace
