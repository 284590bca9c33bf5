// The notification area: wxTaskBarIcon in a real X11 system tray (Debian's trayer) under
// the test's display, clicked with XTest.

#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "platform/notify_icon.h"
#include "platform/window.h"
#include "tests/platform/loop_wait.h"
#include "tests/support/x_client.h"
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

// Passed to posix_spawnp so that trayer inherits the test's environment and starts under the same
// display.
extern char** environ;

namespace {

// One message as TrayProcedure received it.
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Filled by TrayProcedure and cleared in each SetUp; tests read it through Callbacks.
std::vector<Received> s_received;
// When true, the procedure deletes the icon from inside its own left-button-up callback.
bool s_removeOnLeftUp = false;

NOTIFYICONDATAA Record(HWND window);

LRESULT TrayProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    s_received.push_back({message, wParam, lParam});
    // WM_USER is the callback message that Record sets, and lParam carries the mouse message, so
    // this matches the end of a left click.
    if (message == WM_USER && lParam == WM_LBUTTONUP && s_removeOnLeftUp) {
        NOTIFYICONDATAA record = Record(window);
        EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &record));
    }
    return 0;
}

// Registered and created once, on the first call; later calls return the same window, so every
// record built from it names the same icon.
HWND HelperWindow()
{
    static HWND s_window = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = TrayProcedure;
        windowClass.hInstance = wxGetInstance();
        windowClass.lpszClassName = "NotifyIconTestHelper";
        RegisterClassA(&windowClass);
        return CreateWindowExA(0, "NotifyIconTestHelper", "", 0, 0, 0, 0, 0, nullptr, nullptr,
                               wxGetInstance(), nullptr);
    }();
    return s_window;
}

NOTIFYICONDATAA Record(HWND window)
{
    NOTIFYICONDATAA record = {};
    record.cbSize = 88;
    record.hWnd = window;
    // The same window and ID 0 in every record mean that each call refers to one icon, which is
    // why a second NIM_ADD fails.
    record.uID = 0;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    // Mouse activity on the icon comes back as WM_USER with the mouse message in lParam, which
    // Callbacks and TrayProcedure rely on.
    record.uCallbackMessage = WM_USER;
    record.hIcon = reinterpret_cast<HICON>(
        LoadImageA(wxGetInstance(), MAKEINTRESOURCE(0), IMAGE_ICON, 16, 16, LR_DEFAULTSIZE));
    std::strcpy(record.szTip, "Tarnel");
    return record;
}

// The X side of the tray: who owns it, and the windows docked in it.
class TrayView {
public:
    TrayView() : m_display(XOpenDisplay(nullptr)) {}
    ~TrayView() { XCloseDisplay(m_display); }

    Window Manager() const
    {
        // The tray manager owns the per-screen selection, for example _NET_SYSTEM_TRAY_S0 on
        // screen 0; the result is 0 when nothing owns it.
        const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(m_display));
        return XGetSelectionOwner(m_display, XInternAtom(m_display, name.c_str(), False));
    }

    // A viewable window that another client has embedded into the tray's windows: the
    // icon's own window. 0 when there is none.
    Window DockedIcon() const
    {
        const Window manager = Manager();
        if (!manager)
            return 0;
        // Masking off the server's part of the manager's XID leaves the ID base of the tray's
        // client, against which Find tells its windows apart from those of other clients.
        return Find(DefaultRootWindow(m_display), manager & ~s_resourceMask, false);
    }

    // The centre of a window in root coordinates.
    void Centre(Window window, int* x, int* y) const
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(m_display, window, &attributes);
        Window child;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), attributes.width / 2,
                              attributes.height / 2, x, y, &child);
    }

    void Click(Window window, unsigned button)
    {
        int x, y;
        Centre(window, &x, &y);
        // Moves the pointer first so that the press and the release land on the icon; XSync makes
        // sure the server has taken the events before Click returns.
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
        XSync(m_display, False);
    }

private:
    // With this mask, windows 0x1400005 and 0x1400010 both give 0x1400000 and so belong to the
    // same client.
    static constexpr XID s_resourceMask = 0x1FFFFF;  // the server's part of an XID

    // Depth first; inTray once below a window of the tray's client.
    Window Find(Window window, XID trayClient, bool inTray) const
    {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return 0;
        Window found = 0;
        // The search stops at the first window found, taking children in the order XQueryTree
        // returns them.
        for (unsigned i = 0; i < count && !found; ++i) {
            const Window child = children[i];
            const bool trays = (child & ~s_resourceMask) == trayClient;
            // A foreign window that is not viewable is searched further, with inTray kept, so an
            // icon nested below it can still be found.
            if (inTray && !trays && Viewable(child))
                found = child;
            else
                found = Find(child, trayClient, inTray || trays);
        }
        if (children)
            XFree(children);
        return found;
    }

    bool Viewable(Window window) const
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
    }

    Display* m_display;
};

TEST(NoNotificationArea, NothingIsAdded)
{
    // This test needs a display without a tray, so it skips when one is present.
    if (TrayView().Manager())
        GTEST_SKIP() << "the display has a system tray";
    EXPECT_FALSE(NotificationAreaAvailable());
    NOTIFYICONDATAA record = Record(HelperWindow());
    // With no tray, adding fails, and so does deleting the icon that was never added.
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &record));
    EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &record));
}

class NotifyIcon : public testing::Test {
protected:
    // Starts trayer at most once per suite, and only when nothing owns the tray selection yet;
    // s_trayer stays 0 when a tray already existed or the spawn failed, so TearDownTestSuite only
    // stops a process the suite started.
    static void SetUpTestSuite()
    {
        TrayView view;
        if (view.Manager())
            return;  // the display has a tray already
        const char* argv[] = {"trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel",
                              "--width", "120", "--heighttype", "pixel", "--height", "32", nullptr};
        if (posix_spawnp(&s_trayer, "trayer", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            s_trayer = 0;
            return;
        }
        // Waits until trayer owns the selection; whether the tests then run is decided by the
        // Manager check in SetUp.
        RunLoopUntil([&view] { return view.Manager() != 0; });
    }

    static void TearDownTestSuite()
    {
        if (s_trayer > 0) {
            kill(s_trayer, SIGTERM);
            // Reaps the stopped trayer so that no child process is left behind.
            waitpid(s_trayer, nullptr, 0);
            s_trayer = 0;
        }
    }

    void SetUp() override
    {
        if (!m_view.Manager())
            GTEST_SKIP() << "no X11 system tray: install trayer (Debian package \"trayer\")";
        ASSERT_TRUE(NotificationAreaAvailable());
        // Clears the shared state that an earlier test may have left.
        s_received.clear();
        s_removeOnLeftUp = false;
    }

    void TearDown() override
    {
        NOTIFYICONDATAA record = Record(HelperWindow());
        // The test may already have removed the icon, so the result is ignored; the wait that
        // follows keeps the next test's AddIcon from finding the old docked window.
        Shell_NotifyIconA(NIM_DELETE, &record);
        RunLoopUntil([this] { return m_view.DockedIcon() == 0; });
    }

    // Adds the icon and waits until the tray shows it.
    Window AddIcon()
    {
        NOTIFYICONDATAA record = Record(HelperWindow());
        EXPECT_TRUE(Shell_NotifyIconA(NIM_ADD, &record));
        Window icon = 0;
        // The icon is assigned inside the predicate, so the window that ended the wait is the one
        // returned; if none appeared, 0 is returned and the tests assert against it.
        RunLoopUntil([this, &icon] { return (icon = m_view.DockedIcon()) != 0; });
        return icon;
    }

    // The mouse messages that reached the procedure as the callback message.
    std::vector<LPARAM> Callbacks() const
    {
        std::vector<LPARAM> messages;
        for (const Received& received : s_received) {
            // Every message must be the callback message with wParam 0, the icon ID that Record
            // uses.
            EXPECT_EQ(static_cast<UINT>(WM_USER), received.message);
            EXPECT_EQ(0u, received.wParam);
            messages.push_back(received.lParam);
        }
        return messages;
    }

    static pid_t s_trayer;
    TrayView m_view;
};

pid_t NotifyIcon::s_trayer = 0;

TEST_F(NotifyIcon, LeftClickReachesTheWindowAsButtonDownAndUp)
{
    const Window icon = AddIcon();
    ASSERT_NE(0u, icon) << "the icon never appeared in the tray";
    m_view.Click(icon, 1);
    // A click gives two messages, one for the press and one for the release.
    ASSERT_TRUE(RunLoopUntil([] { return s_received.size() >= 2; }));
    EXPECT_EQ((std::vector<LPARAM>{WM_LBUTTONDOWN, WM_LBUTTONUP}), Callbacks());
}

TEST_F(NotifyIcon, RightClickIsNoLeftClick)
{
    const Window icon = AddIcon();
    ASSERT_NE(0u, icon);
    // Button 3 is the right mouse button under X.
    m_view.Click(icon, 3);
    ASSERT_TRUE(RunLoopUntil([] { return s_received.size() >= 2; }));
    EXPECT_EQ((std::vector<LPARAM>{WM_RBUTTONDOWN, WM_RBUTTONUP}), Callbacks());
}

TEST_F(NotifyIcon, ProcedureMayRemoveTheIconItIsCalledFor)
{
    s_removeOnLeftUp = true;
    const Window icon = AddIcon();
    ASSERT_NE(0u, icon);
    m_view.Click(icon, 1);
    ASSERT_TRUE(RunLoopUntil([] { return s_received.size() >= 2; }));
    // Removing the icon from inside the procedure takes effect: its docked window goes away.
    EXPECT_TRUE(RunLoopUntil([this] { return m_view.DockedIcon() == 0; }));
    NOTIFYICONDATAA record = Record(HelperWindow());
    EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &record));  // gone already
}

TEST_F(NotifyIcon, AddAndDeleteOnce)
{
    ASSERT_NE(0u, AddIcon());
    NOTIFYICONDATAA record = Record(HelperWindow());
    // The same window and ID are already in the tray.
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &record));  // that icon is there already
    // With only the tip flag set, the modify changes the tip alone.
    record.uFlags = NIF_TIP;
    std::strcpy(record.szTip, "Tarnel too");
    EXPECT_TRUE(Shell_NotifyIconA(NIM_MODIFY, &record));
    EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &record));
    EXPECT_TRUE(RunLoopUntil([this] { return m_view.DockedIcon() == 0; }));
    EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &record));
    EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &record));
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, nullptr));
}

TEST_F(NotifyIcon, TipWithoutTerminatorAndIconWithoutImage)
{
    NOTIFYICONDATAA record = Record(HelperWindow());
    // The tip fills the whole buffer with no terminating zero, and the icon has no image; the add
    // is still expected to succeed.
    std::memset(record.szTip, 'x', sizeof(record.szTip));
    record.hIcon = nullptr;
    EXPECT_TRUE(Shell_NotifyIconA(NIM_ADD, &record));
    EXPECT_TRUE(RunLoopUntil([this] { return m_view.DockedIcon() != 0; }));
}

}  // namespace
