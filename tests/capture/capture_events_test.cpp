// The capture dialog handed its events one by one: the keyboard read before every event,
// the countdown, the time-out and the order in which the answers reach the main dialog.

#include <gtest/gtest.h>
#include <wx/weakref.h>

#include "mapper/ids.h"
#include "tests/capture/capture_fixture.h"

namespace {

class CaptureEventsTest : public CaptureFixture {
protected:
    void SetUp() override
    {
        AttachPad();
        OpenDialog();
    }
};

TEST_F(CaptureEventsTest, AKeyHeldAtTheFirstEventIsCapturedAndTheDialogClosesAtTheIdleStep)
{
    m_platform.HoldKey(0x1e);
    wxWeakRef<KeyCaptureDialog> dialog(MakeCaptureDialog(ID_BUTTON_MAP + 6));
    wxIdleEvent idle;
    dialog->ProcessEvent(idle);
    EXPECT_EQ(0x1e, dialog->m_scanCode);
    // Posted, not yet applied.
    EXPECT_EQ(MAPPING_NONE, Dialog().m_buttonMap[3].type);

    RunIdle();
    EXPECT_EQ(MAPPING_KEY, Dialog().m_buttonMap[3].type);
    EXPECT_EQ(0x1e, Dialog().m_buttonMap[3].code);
    EXPECT_EQ("A", Label(ID_BUTTON_MAP + 6));
    EXPECT_FALSE(dialog);
}

TEST_F(CaptureEventsTest, ScanCodeZeroIsAKeyLikeAnyOther)
{
    m_platform.HoldKey(0);
    MakeCaptureDialog(ID_HAT_MAP + 14);
    wxIdleEvent idle;
    CaptureDialog()->ProcessEvent(idle);
    RunIdle();
    EXPECT_EQ(MAPPING_KEY, Dialog().m_hatMap[7].type);
    EXPECT_EQ(0, Dialog().m_hatMap[7].code);
    EXPECT_EQ("[0]", Label(ID_HAT_MAP + 14));
}

TEST_F(CaptureEventsTest, OnlyTheFirstKeyCounts)
{
    KeyCaptureDialog* dialog = MakeCaptureDialog(ID_BUTTON_MAP);
    wxIdleEvent idle;
    dialog->ProcessEvent(idle);
    EXPECT_EQ(-1, dialog->m_scanCode);

    m_platform.HoldKey(0x10);
    dialog->ProcessEvent(idle);
    m_platform.HoldKey(0x10, false);
    m_platform.HoldKey(0x11);
    dialog->ProcessEvent(idle);
    TickAt(dialog, 500);
    EXPECT_EQ(0x10, dialog->m_scanCode);

    RunIdle();
    EXPECT_EQ(0x10, Dialog().m_buttonMap[0].code);
    EXPECT_EQ("Q", Label(ID_BUTTON_MAP));
    EXPECT_EQ(nullptr, CaptureDialog());
}

struct Countdown {
    long t;
    const char* text;
};

class CountdownTest : public CaptureEventsTest, public testing::WithParamInterface<Countdown> {};

TEST_P(CountdownTest, ShowsTheSecondsLeftTruncated)
{
    KeyCaptureDialog* dialog = MakeCaptureDialog(ID_BUTTON_MAP);
    TickAt(dialog, GetParam().t);
    EXPECT_EQ(std::string("This box will auto-cancel in ") + GetParam().text + " seconds", CountdownText());
}

INSTANTIATE_TEST_SUITE_P(Capture, CountdownTest,
                         testing::Values(Countdown{0, "10.0"}, Countdown{50, "9.9"}, Countdown{100, "9.9"},
                                         Countdown{150, "9.8"}, Countdown{9900, "0.1"},
                                         Countdown{9901, "0.0"}, Countdown{10000, "0.0"},
                                         Countdown{10099, "0.0"}, Countdown{10100, "0.-1"},
                                         Countdown{11000, "-1.0"}),
                         [](const testing::TestParamInfo<Countdown>& info) {
                             return "At" + std::to_string(info.param.t);
                         });

TEST_F(CaptureEventsTest, TheTimeOutComesOnlyAfterTenSecondsAndClearsTheMapping)
{
    Dialog().SetMapping(ID_HAT_MAP + 6, MAPPING_KEY, 0x1e);
    wxWeakRef<KeyCaptureDialog> dialog(MakeCaptureDialog(ID_HAT_MAP + 6));
    TickAt(dialog, 10000);
    RunIdle();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(MAPPING_KEY, Dialog().m_hatMap[3].type);
    EXPECT_TRUE(dialog->m_timer.IsRunning());

    TickAt(dialog, 10001);
    RunIdle();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(MAPPING_NONE, Dialog().m_hatMap[3].type);
    EXPECT_EQ("", Label(ID_HAT_MAP + 6));
}

TEST_F(CaptureEventsTest, AKeyReadOnTheTickThatTimesOutEndsWithNoMapping)
{
    Dialog().SetMapping(ID_BUTTON_MAP + 2, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_LEFT);
    wxWeakRef<KeyCaptureDialog> dialog(MakeCaptureDialog(ID_BUTTON_MAP + 2));
    m_platform.HoldKey(0x1e);
    TickAt(dialog, 10101);
    EXPECT_EQ(0x1e, dialog->m_scanCode);

    // The key is stored, the close runs, then the click on Cancel clears the mapping.
    RunIdle();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(MAPPING_NONE, Dialog().m_buttonMap[1].type);
    EXPECT_EQ("", Label(ID_BUTTON_MAP + 2));
}

struct Answer {
    const char* name;
    int button;
    Mapping mapping;
    const char* label;
};

class AnswerTest : public CaptureEventsTest, public testing::WithParamInterface<Answer> {};

TEST_P(AnswerTest, AKeyHeldWhileAButtonIsClickedLosesToTheButton)
{
    Dialog().SetMapping(ID_HAT_MAP, MAPPING_KEY, 0x2c);
    wxWeakRef<KeyCaptureDialog> dialog(MakeCaptureDialog(ID_HAT_MAP));
    m_platform.HoldKey(0x1e);
    ClickButton(GetParam().button);
    // The click's own event read the key first; the button's handler closed at once.
    EXPECT_EQ(0x1e, dialog->m_scanCode);
    EXPECT_FALSE(dialog->m_timer.IsRunning());

    RunIdle();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(GetParam().mapping.type, Dialog().m_hatMap[0].type);
    EXPECT_EQ(GetParam().mapping.code, Dialog().m_hatMap[0].code);
    EXPECT_EQ(GetParam().label, Label(ID_HAT_MAP));
}

INSTANTIATE_TEST_SUITE_P(
    Capture, AnswerTest,
    testing::Values(Answer{"Left", ID_CAPTURE_LEFT, {MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_LEFT}, "[left mouse]"},
                    Answer{"Middle", ID_CAPTURE_MIDDLE, {MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_MIDDLE}, "[middle mouse]"},
                    Answer{"Right", ID_CAPTURE_RIGHT, {MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT}, "[right mouse]"},
                    Answer{"Cancel", ID_CAPTURE_CANCEL, {MAPPING_NONE, 0}, ""}),
    [](const testing::TestParamInfo<Answer>& info) { return info.param.name; });

TEST_F(CaptureEventsTest, KeyMessagesAreConsumedAndAltCombinationsAreNot)
{
    KeyCaptureDialog* dialog = MakeCaptureDialog(ID_BUTTON_MAP);
    for (UINT message : {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSCHAR}) {
        MSG msg = {nullptr, message, 0, 0};
        EXPECT_TRUE(dialog->MSWProcessMessage(&msg)) << message;
    }
    for (UINT message : {WM_SYSKEYDOWN, WM_SYSKEYUP}) {
        MSG msg = {nullptr, message, 0, 0};
        EXPECT_FALSE(dialog->MSWProcessMessage(&msg)) << message;
    }
}

}  // namespace
