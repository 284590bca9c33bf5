// The registry of window classes and message-only windows, and the program's resources.

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include "platform/window.h"
#include "platform/x11/x11_icons.h"

namespace {

// One message as a test procedure received it.
struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Cleared in SetUp, so each test starts with an empty record.
std::vector<Received> s_received;

LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    s_received.push_back({window, message, wParam, lParam});
    // WM_USER is answered with 42 so the tests can tell this procedure's answer from the default
    // one; every other message goes to DefWindowProcA.
    return message == WM_USER ? 42 : DefWindowProcA(window, message, wParam, lParam);
}

// Destroying itself again while it handles its destruction must not destroy it twice.
LRESULT SelfDestroyingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    s_received.push_back({window, message, wParam, lParam});
    if (message == WM_DESTROY) {
        // Inside WM_DESTROY, a second destroy must fail while the window still answers messages,
        // with 7 from WM_USER.
        EXPECT_FALSE(DestroyWindow(window));
        EXPECT_EQ(7, SendMessageA(window, WM_USER, 0, 0));
    }
    return message == WM_USER ? 7 : 0;
}

// Class names must be unique over the whole test program: the registry lives as long.
WNDCLASSA Class(const char* name, WNDPROC procedure = RecordingProcedure)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = wxGetInstance();
    // The cursor and the brush come from the stock objects that StockObjects checks below.
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = name;
    return windowClass;
}

HWND Create(const char* className)
{
    // Gives nullptr for an unknown class, a class without a procedure, or a null name, as
    // ClassRules shows.
    return CreateWindowExA(0, className, "helper", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, wxGetInstance(), nullptr);
}

class Windows : public testing::Test {
protected:
    void SetUp() override { s_received.clear(); }
};

TEST_F(Windows, MessagesReachTheProcedure)
{
    const WNDCLASSA windowClass = Class("WindowTestMessages");
    ASSERT_NE(0, RegisterClassA(&windowClass));
    HWND window = Create("WindowTestMessages");
    ASSERT_NE(nullptr, window);
    // 42 is the procedure's answer, and lParam reaches it unchanged.
    EXPECT_EQ(42, SendMessageA(window, WM_USER, 0, WM_LBUTTONUP));
    EXPECT_EQ(0, SendMessageA(window, WM_MOUSEMOVE, 3, 4));
    // Exactly the two sent messages were recorded, so creating the window sent none to the
    // procedure.
    ASSERT_EQ(2u, s_received.size());
    EXPECT_EQ(window, s_received[0].window);
    EXPECT_EQ(static_cast<UINT>(WM_USER), s_received[0].message);
    EXPECT_EQ(WM_LBUTTONUP, s_received[0].lParam);
    EXPECT_EQ(3u, s_received[1].wParam);
    EXPECT_TRUE(DestroyWindow(window));
}

TEST_F(Windows, DestroySendsWmDestroyThenForgets)
{
    const WNDCLASSA windowClass = Class("WindowTestDestroy");
    ASSERT_NE(0, RegisterClassA(&windowClass));
    HWND window = Create("WindowTestDestroy");
    // Class lookup ignores case, so this window is created from the class registered above.
    HWND other = Create("windowtestdestroy");  // class names are not case-sensitive
    ASSERT_NE(nullptr, other);
    EXPECT_NE(window, other);
    EXPECT_TRUE(DestroyWindow(window));
    // Destroying the window sends it exactly one message, WM_DESTROY.
    ASSERT_EQ(1u, s_received.size());
    EXPECT_EQ(window, s_received[0].window);
    EXPECT_EQ(static_cast<UINT>(WM_DESTROY), s_received[0].message);
    // Forgotten: nothing more reaches the procedure.
    EXPECT_FALSE(DestroyWindow(window));
    // Once destroyed, the handle is unknown: sending to it gives 0 and records nothing.
    EXPECT_EQ(0, SendMessageA(window, WM_USER, 0, 0));
    EXPECT_EQ(1u, s_received.size());
    // The other window of the same class is unaffected.
    EXPECT_EQ(42, SendMessageA(other, WM_USER, 0, 0));
    EXPECT_TRUE(DestroyWindow(other));
}

TEST_F(Windows, WindowAnswersWhileItIsDestroyed)
{
    const WNDCLASSA windowClass = Class("WindowTestSelfDestroying", SelfDestroyingProcedure);
    ASSERT_NE(0, RegisterClassA(&windowClass));
    HWND window = Create("WindowTestSelfDestroying");
    EXPECT_TRUE(DestroyWindow(window));
    // Only WM_DESTROY and the WM_USER sent from inside it were recorded; the failed inner destroy
    // sent nothing.
    ASSERT_EQ(2u, s_received.size());
    EXPECT_EQ(static_cast<UINT>(WM_DESTROY), s_received[0].message);
    EXPECT_EQ(static_cast<UINT>(WM_USER), s_received[1].message);
}

TEST_F(Windows, ClassRules)
{
    const WNDCLASSA windowClass = Class("WindowTestDuplicate");
    const ATOM atom = RegisterClassA(&windowClass);
    EXPECT_NE(0, atom);
    // A name registered once cannot be registered again, whatever its case.
    EXPECT_EQ(0, RegisterClassA(&windowClass));
    const WNDCLASSA sameNameOtherCase = Class("WINDOWTESTDUPLICATE");
    EXPECT_EQ(0, RegisterClassA(&sameNameOtherCase));
    const WNDCLASSA another = Class("WindowTestAnother");
    const ATOM second = RegisterClassA(&another);
    EXPECT_NE(0, second);
    EXPECT_NE(atom, second);

    EXPECT_EQ(0, RegisterClassA(nullptr));
    const WNDCLASSA noProcedure = Class("WindowTestNoProcedure", nullptr);
    // A class without a procedure is refused, so creating a window of that name fails as well.
    EXPECT_EQ(0, RegisterClassA(&noProcedure));
    EXPECT_EQ(nullptr, Create("WindowTestNoProcedure"));
    EXPECT_EQ(nullptr, Create("WindowTestUnknown"));
    EXPECT_EQ(nullptr, Create(nullptr));
    EXPECT_FALSE(DestroyWindow(nullptr));
    EXPECT_EQ(0, SendMessageA(nullptr, WM_USER, 0, 0));
    // With no window, the default procedure gives 0.
    EXPECT_EQ(0, DefWindowProcA(nullptr, WM_USER, 1, 2));
}

TEST(StockObjects, NeverNullForWhatTheProgramAsks)
{
    EXPECT_NE(nullptr, wxGetInstance());
    EXPECT_NE(nullptr, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_NE(nullptr, GetStockObject(WHITE_BRUSH));
}

TEST(ProgramIcon, ImagesBySize)
{
    const struct {
        int cx, cy;
        UINT flags;
        int size;
    } cases[] = {{16, 16, LR_DEFAULTSIZE, 16}, {32, 32, 0, 32}, {48, 48, 0, 48},
                 {0, 0, LR_DEFAULTSIZE, 32},   {20, 20, 0, 16}, {64, 64, 0, 48}};
    for (const auto& c : cases) {
        HANDLE image = LoadImageA(wxGetInstance(), MAKEINTRESOURCE(0), IMAGE_ICON, c.cx, c.cy, c.flags);
        ASSERT_NE(nullptr, image) << c.cx;
        const wxIcon* icon = X11IconOfHandle(reinterpret_cast<HICON>(image));
        ASSERT_NE(nullptr, icon) << c.cx;
        ASSERT_TRUE(icon->IsOk());
        EXPECT_EQ(c.size, icon->GetWidth()) << c.cx;
        EXPECT_EQ(c.size, icon->GetHeight()) << c.cx;
    }
    // Every call gives the same image: nothing to release after use.
    EXPECT_EQ(LoadImageA(wxGetInstance(), MAKEINTRESOURCE(0), IMAGE_ICON, 16, 16, LR_DEFAULTSIZE),
              LoadImageA(wxGetInstance(), MAKEINTRESOURCE(0), IMAGE_ICON, 16, 16, LR_DEFAULTSIZE));
}

TEST(ProgramIcon, NoOtherResource)
{
    // Only resource 0 loaded as IMAGE_ICON through the program's instance gives an image.
    EXPECT_EQ(nullptr, LoadImageA(wxGetInstance(), MAKEINTRESOURCE(1), IMAGE_ICON, 16, 16, 0));
    EXPECT_EQ(nullptr, LoadImageA(wxGetInstance(), MAKEINTRESOURCE(0), 0, 16, 16, 0));
    EXPECT_EQ(nullptr, LoadImageA(nullptr, MAKEINTRESOURCE(0), IMAGE_ICON, 16, 16, 0));
    EXPECT_EQ(nullptr, X11IconOfHandle(nullptr));
    // A handle value that did not come from LoadImageA gives no icon.
    EXPECT_EQ(nullptr, X11IconOfHandle(reinterpret_cast<HICON>(static_cast<uintptr_t>(4))));
}

// Called with no event loop running.
TEST(PostQuitMessage, HarmlessWithoutALoop) { PostQuitMessage(0); }

TEST(PostQuitMessage, EndsTheRunningLoopOnceControlReturns)
{
    wxGUIEventLoop loop;
    bool afterPost = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&afterPost](wxTimerEvent&) {
        // The quit does not leave the handler at once; afterPost being true shows the handler ran
        // to its end first.
        PostQuitMessage(0);
        afterPost = true;  // the handler runs to its end
    });
    wxTimer safety;
    // Ends the loop with 1 after ten seconds, so a quit that never arrives fails the check for 0
    // instead of hanging the test.
    safety.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(1); });
    timer.StartOnce(1);
    safety.StartOnce(10000);
    // 0 is the exit code given to PostQuitMessage.
    EXPECT_EQ(0, loop.Run());
    EXPECT_TRUE(afterPost);
}

}  // namespace
