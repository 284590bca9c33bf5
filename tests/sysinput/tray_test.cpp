// Hiding to the notification area and the click on the icon that brings the window back.

#include <memory>
#include <vector>
#include <wx/dialog.h>

#include "sysinput/state.h"
#include "tests/sysinput/sysinput_fixture.h"
#include "tests/sysinput/x_map_state.h"

namespace {

using Names = std::vector<std::string>;

// A dialog that notes each Show: whether it shows, how many platform calls came before,
// and which window input synthesis held as hidden at that moment.
class WatchedDialog : public wxDialog {
public:
    // What one Show call saw. callsBefore is the number of platform calls recorded at that moment,
    // so a test can place the Show among those calls.
    struct ShowCall {
        bool show;
        size_t callsBefore;
        wxWindow* hiddenWindow;
    };

    WatchedDialog(const TestPlatform& platform, const wxString& title)
        : wxDialog(nullptr, wxID_ANY, title), m_platform(platform)
    {
    }

    bool Show(bool show = true) override
    {
        // The note is taken before the base Show runs, so it reflects the state just before the
        // window changes.
        m_shows.push_back({show, m_platform.Calls().size(), s_hiddenWindow});
        return wxDialog::Show(show);
    }

    std::vector<ShowCall> m_shows;

private:
    // Held by reference. The fixture's platform outlives the dialogs, because TearDown destroys
    // them while the fixture still exists.
    const TestPlatform& m_platform;
};

class TrayTest : public SysInputTest {
protected:
    void SetUp() override
    {
        SysInputTest::SetUp();
        // Start runs before the dialog is shown, and ShownDialog clears the recorded calls again,
        // so each test sees only its own platform calls.
        Start();
        m_dialog = ShownDialog();
    }

    void TearDown() override
    {
        SysInputTest::TearDown();
        // The module is stopped first, and only then are the dialogs it may still hold as hidden
        // destroyed.
        m_dialogs.clear();
    }

    // A shown dialog with a title of its own, so that the X server's window is found by it.
    WatchedDialog* ShownDialog()
    {
        // The counter runs across all tests, so every title differs. AwaitMapState finds the X
        // window by title alone, and a repeated title could match a dialog from an earlier test.
        static int s_count = 0;
        m_dialogs.push_back(std::make_unique<WatchedDialog>(
            m_platform, wxString::Format("Tray test dialog %d", ++s_count)));
        WatchedDialog* dialog = m_dialogs.back().get();
        dialog->Show(true);
        EXPECT_EQ(AwaitMapState(*dialog, MapState::Mapped), MapState::Mapped);
        // The Show and the calls made while showing are dropped once X reports the window mapped,
        // so tests see only what follows.
        dialog->m_shows.clear();
        m_platform.ClearCalls();
        return dialog;
    }

    std::vector<std::unique_ptr<WatchedDialog>> m_dialogs;
    WatchedDialog* m_dialog = nullptr;
};

TEST_F(TrayTest, HideHidesTheWindowAndAddsTheIcon)
{
    // The helper window that Start made; the icon is expected to be added on it.
    const HWND helper = s_helperWindow;
    SysInputHideToTray(m_dialog);

    EXPECT_FALSE(m_dialog->IsShown());
    EXPECT_EQ(AwaitMapState(*m_dialog, MapState::Unmapped), MapState::Unmapped);
    EXPECT_EQ(s_hiddenWindow, m_dialog);

    // The hide asks whether a notification area exists, then loads the icon, then adds it, in that
    // order.
    EXPECT_EQ(m_platform.CallNames(), (Names{"NotificationAreaAvailable", "LoadImageA", "Shell_NotifyIconA"}));
    EXPECT_EQ(m_platform.Calls("LoadImageA")[0].args, TestPlatform::Text(wxGetInstance()) + ", 0, 1, 16, 16, 0x40");
    const PlatformCall add = m_platform.Calls("Shell_NotifyIconA")[0];
    // 0x0 is NIM_ADD. uFlags 7 is NIF_MESSAGE | NIF_ICON | NIF_TIP, and callback 0x400 is WM_USER,
    // the message the helper is sent on clicks.
    EXPECT_EQ(add.args, "0x0");
    EXPECT_EQ(add.notifyIcon.cbSize, 88u);
    EXPECT_EQ(add.notifyIcon.hWnd, helper);
    EXPECT_EQ(add.notifyIcon.uID, 0u);
    EXPECT_EQ(add.notifyIcon.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(add.notifyIcon.uFlags, 7u);
    EXPECT_EQ(add.notifyIcon.uCallbackMessage, 0x400u);
    EXPECT_EQ(add.notifyIcon.hIcon, TestPlatform::ProgramIcon());
    EXPECT_STREQ(add.notifyIcon.szTip, "Tarnel");
    EXPECT_TRUE(m_platform.IconShown(helper, 0));
    // The hide logs nothing at any level.
    EXPECT_TRUE(LogCapture::Instance().Messages().empty());
}

TEST_F(TrayTest, LeftButtonReleaseRemovesTheIconThenShows)
{
    const HWND helper = s_helperWindow;
    SysInputHideToTray(m_dialog);
    m_platform.ClearCalls();
    m_dialog->m_shows.clear();

    // The click arrives as the shell's callback would: WM_USER to the helper, with WM_LBUTTONUP
    // (514) as lParam.
    ASSERT_TRUE(m_platform.MouseOverIcon(WM_LBUTTONUP));

    EXPECT_TRUE(m_dialog->IsShown());
    EXPECT_EQ(AwaitMapState(*m_dialog, MapState::Mapped), MapState::Mapped);
    EXPECT_EQ(s_hiddenWindow, nullptr);
    EXPECT_EQ(m_platform.IconCount(), 0);
    EXPECT_EQ(m_platform.CallNames(), (Names{"SendMessageA", "Shell_NotifyIconA"}));
    EXPECT_EQ(m_platform.Calls("SendMessageA")[0].args, TestPlatform::Text(helper) + ", 0x400, 0, 514");
    const PlatformCall remove = m_platform.Calls("Shell_NotifyIconA")[0];
    // 0x2 is NIM_DELETE, and the removal carries no flags.
    EXPECT_EQ(remove.args, "0x2");
    EXPECT_EQ(remove.notifyIcon.cbSize, 88u);
    EXPECT_EQ(remove.notifyIcon.hWnd, helper);
    EXPECT_EQ(remove.notifyIcon.uID, 0u);
    EXPECT_EQ(remove.notifyIcon.uFlags, 0u);

    // The icon goes before the window shows, and the window is forgotten after.
    ASSERT_EQ(m_dialog->m_shows.size(), 1u);
    EXPECT_TRUE(m_dialog->m_shows[0].show);
    // callsBefore of 2 means the SendMessageA and the Shell_NotifyIconA delete were both recorded
    // before Show. hiddenWindow still being the dialog means the module cleared it only after
    // showing.
    EXPECT_EQ(m_dialog->m_shows[0].callsBefore, 2u);
    EXPECT_EQ(m_dialog->m_shows[0].hiddenWindow, m_dialog);
}

TEST_F(TrayTest, SecondHideKeepsTheFirstWindowAndAddsTheIconAgain)
{
    const HWND helper = s_helperWindow;
    SysInputHideToTray(m_dialog);
    WatchedDialog* second = ShownDialog();
    // A window is already held, so the second dialog is left shown and the first is kept as
    // hidden. The icon is still added again, with the same three calls as a first hide, since
    // ShownDialog cleared the earlier ones.
    SysInputHideToTray(second);

    EXPECT_TRUE(second->IsShown());
    EXPECT_TRUE(second->m_shows.empty());
    EXPECT_EQ(s_hiddenWindow, m_dialog);
    EXPECT_EQ(m_platform.CallNames(), (Names{"NotificationAreaAvailable", "LoadImageA", "Shell_NotifyIconA"}));
    const PlatformCall add = m_platform.Calls("Shell_NotifyIconA")[0];
    EXPECT_EQ(add.args, "0x0");
    EXPECT_EQ(add.notifyIcon.hWnd, helper);
    EXPECT_EQ(add.notifyIcon.uID, 0u);

    // One click brings back the first dialog only.
    m_platform.MouseOverIcon(WM_LBUTTONUP);
    EXPECT_TRUE(m_dialog->IsShown());
    EXPECT_EQ(s_hiddenWindow, nullptr);
}

// Runs once for each listed mouse message and once for 0.
class OtherMouseMessageTest : public TrayTest, public testing::WithParamInterface<UINT> {};

TEST_P(OtherMouseMessageTest, DoesNothing)
{
    SysInputHideToTray(m_dialog);
    m_platform.ClearCalls();
    // Only WM_LBUTTONUP restores. Each of these messages returns 0 and makes no call beyond the
    // message itself, so the window stays hidden and the icon stays.
    EXPECT_EQ(SendMessageA(s_helperWindow, WM_USER, 0, GetParam()), 0);
    EXPECT_FALSE(m_dialog->IsShown());
    EXPECT_EQ(s_hiddenWindow, m_dialog);
    EXPECT_EQ(m_platform.CallNames(), Names{"SendMessageA"});
}

INSTANTIATE_TEST_SUITE_P(Icon, OtherMouseMessageTest,
                         testing::Values(WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                                         WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP, 0u));

TEST_F(TrayTest, DoubleClickRestoresAtItsFirstRelease)
{
    SysInputHideToTray(m_dialog);
    m_platform.ClearCalls();
    m_dialog->m_shows.clear();
    // Down, up, double-click: the first release restores and removes the icon.
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK})
        SendMessageA(s_helperWindow, WM_USER, 0, message);
    EXPECT_TRUE(m_dialog->IsShown());
    EXPECT_EQ(m_platform.Count("Shell_NotifyIconA"), 1);

    // A later release, with nothing hidden, neither shows the dialog again nor touches any icon.
    SendMessageA(s_helperWindow, WM_USER, 0, WM_LBUTTONUP);
    EXPECT_EQ(m_platform.Count("Shell_NotifyIconA"), 1);
    EXPECT_EQ(m_dialog->m_shows.size(), 1u);
}

TEST_F(TrayTest, StopLeavesTheIcon)
{
    SysInputHideToTray(m_dialog);
    m_platform.ClearCalls();
    Stop();
    // Stop makes no Shell_NotifyIconA call, so an icon added by a hide stays.
    EXPECT_EQ(m_platform.Count("Shell_NotifyIconA"), 0);
}

TEST_F(TrayTest, RestoreWithNothingHiddenOnlyRemovesTheIcon)
{
    SysInputRestoreFromTray();
    // With nothing hidden, a restore still sends the delete but shows no window.
    EXPECT_EQ(m_platform.CallNames(), Names{"Shell_NotifyIconA"});
    EXPECT_TRUE(m_dialog->m_shows.empty());
}

// There is nothing to bring a hidden window back without a notification area, so the
// window stays; the user hears of it once per run, which this one test covers.
TEST_F(TrayTest, WithoutNotificationAreaTheWindowStaysAndTheUserIsToldOnce)
{
    // Only the area check happens: no icon is loaded or added, and no Show is called.
    m_platform.SetNotificationAreaAvailable(false);
    SysInputHideToTray(m_dialog);

    EXPECT_TRUE(m_dialog->IsShown());
    EXPECT_TRUE(m_dialog->m_shows.empty());
    EXPECT_EQ(AwaitMapState(*m_dialog, MapState::Mapped), MapState::Mapped);
    EXPECT_EQ(s_hiddenWindow, nullptr);
    EXPECT_EQ(m_platform.CallNames(), Names{"NotificationAreaAvailable"});
    EXPECT_EQ(Logged(wxLOG_Error),
              Names{"There is no notification area on this desktop, so Tarnel stays in its window.\n"});

    SysInputHideToTray(m_dialog);
    EXPECT_TRUE(m_dialog->IsShown());
    // A second hide without a notification area adds no second error.
    EXPECT_EQ(Logged(wxLOG_Error).size(), 1u);

    // Once a notification area turns up, hiding works.
    m_platform.SetNotificationAreaAvailable(true);
    // The same hide, once the area exists, hides the window and adds one icon.
    SysInputHideToTray(m_dialog);
    EXPECT_FALSE(m_dialog->IsShown());
    EXPECT_EQ(m_platform.IconCount(), 1);
}

class TrayWithoutHelperTest : public TrayTest {
protected:
    void SetUp() override
    {
        // The failure is set before TrayTest::SetUp runs Start, so window creation fails there and
        // the helper is never made.
        m_platform.Fail(PlatformFailure::CreateWindow);
        TrayTest::SetUp();
    }
};

// Without the helper window the icon cannot be added; the window is hidden all the same.
TEST_F(TrayWithoutHelperTest, HidesButNoIconAppears)
{
    SysInputHideToTray(m_dialog);
    EXPECT_FALSE(m_dialog->IsShown());
    ASSERT_EQ(m_platform.Count("Shell_NotifyIconA"), 1);
    // The add is still attempted, with a null hWnd, and the platform refuses it.
    EXPECT_EQ(m_platform.Calls("Shell_NotifyIconA")[0].notifyIcon.hWnd, nullptr);
    EXPECT_EQ(m_platform.IconCount(), 0);
    EXPECT_FALSE(m_platform.MouseOverIcon(WM_LBUTTONUP));
}

}  // namespace
