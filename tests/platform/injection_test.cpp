// Injection through the X11 backend, seen by a real X client on the server.

#include <gtest/gtest.h>
#include <vector>

#include "tests/platform/injection_fixture.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using EventType = XClient::EventType;

TEST_F(Injection, BatchArrivesInOrder)
{
    const unsigned a = XKeycode(XK_a), b = XKeycode(XK_b);
    EXPECT_EQ(4u, Send({Key(0x1E, true), Key(0x30, true), Key(0x30, false), Key(0x1E, false)}));
    ASSERT_TRUE(m_client.WaitForEvents(4));
    const auto& events = m_client.Events();
    ASSERT_EQ(4u, events.size());
    EXPECT_EQ(EventType::KeyDown, events[0].type);
    EXPECT_EQ(a, events[0].detail);
    EXPECT_EQ(EventType::KeyDown, events[1].type);
    EXPECT_EQ(b, events[1].detail);
    EXPECT_EQ(EventType::KeyUp, events[2].type);
    EXPECT_EQ(b, events[2].detail);
    EXPECT_EQ(EventType::KeyUp, events[3].type);
    EXPECT_EQ(a, events[3].detail);
}

TEST_F(Injection, ScanCodeWithoutKeyIsNotInserted)
{
    // 0x54 names no key; the records around it still go through.
    EXPECT_EQ(2u, Send({Key(0x39, true), Key(0x54, true), Key(0x39, false)}));
    ASSERT_TRUE(m_client.WaitForEvents(2));
    EXPECT_EQ(XKeycode(XK_space), m_client.Events()[0].detail);
    EXPECT_EQ(XKeycode(XK_space), m_client.Events()[1].detail);
}

struct ButtonCase {
    DWORD down, up;
    unsigned button;
};

class InjectedButton : public Injection, public testing::WithParamInterface<ButtonCase> {};

TEST_P(InjectedButton, PressAndRelease)
{
    const ButtonCase& c = GetParam();
    EXPECT_EQ(2u, Send({Mouse(c.down), Mouse(c.up)}));
    ASSERT_TRUE(m_client.WaitForEvents(2));
    const auto& events = m_client.Events();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(EventType::ButtonDown, events[0].type);
    EXPECT_EQ(c.button, events[0].detail);
    EXPECT_EQ(EventType::ButtonUp, events[1].type);
    EXPECT_EQ(c.button, events[1].detail);
}

INSTANTIATE_TEST_SUITE_P(Buttons, InjectedButton,
                         testing::Values(ButtonCase{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1},
                                         ButtonCase{MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 2},
                                         ButtonCase{MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 3}));

TEST_F(Injection, RelativeMovesByPixels)
{
    EXPECT_EQ(2u, Send({Mouse(MOUSEEVENTF_MOVE, 30, -20), Mouse(MOUSEEVENTF_MOVE, -5, 7)}));
    ASSERT_TRUE(m_client.WaitForEvents(2));
    const auto& events = m_client.Events();
    EXPECT_EQ(EventType::Motion, events[0].type);
    EXPECT_EQ(m_startX + 30, events[0].x);
    EXPECT_EQ(m_startY - 20, events[0].y);
    int x, y;
    m_client.PointerPosition(&x, &y);
    EXPECT_EQ(m_startX + 25, x);
    EXPECT_EQ(m_startY - 13, y);
}

// Where an absolute move puts the pointer on one coordinate.
enum class Edge { First, Last };

struct AbsoluteCase {
    const char* name;
    LONG dx, dy;
    Edge x, y;
};

class AbsoluteMove : public Injection, public testing::WithParamInterface<AbsoluteCase> {
protected:
    int Pixel(Edge edge, int size) const { return edge == Edge::First ? 0 : size - 1; }
};

TEST_P(AbsoluteMove, SpansThePrimaryScreen)
{
    const AbsoluteCase& c = GetParam();
    EXPECT_EQ(1u, Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, c.dx, c.dy)}));
    ASSERT_TRUE(m_client.WaitForEvents(1));
    int x, y;
    m_client.PointerPosition(&x, &y);
    EXPECT_EQ(Pixel(c.x, ScreenWidth()), x);
    EXPECT_EQ(Pixel(c.y, ScreenHeight()), y);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, AbsoluteMove,
    testing::Values(AbsoluteCase{"Start", 0, 0, Edge::First, Edge::First},
                    AbsoluteCase{"End", 65535, 65535, Edge::Last, Edge::Last},
                    AbsoluteCase{"StartAndEnd", 0, 65535, Edge::First, Edge::Last},
                    // The screen's edges hold the pointer.
                    AbsoluteCase{"BeyondTheEnd", 65536, 70000, Edge::Last, Edge::Last},
                    AbsoluteCase{"BeforeTheStart", -100, -1, Edge::First, Edge::First}),
    [](const testing::TestParamInfo<AbsoluteCase>& info) { return info.param.name; });

// A coordinate that input synthesis keeps is filled from the pointer as pixel * 65536 /
// size, rounded down, on every move: the pointer must come back to the same pixel each
// time, whatever the screen's size. The pixels come from the size, so that all lie on any
// screen: the corners, where the scale ends, and the pixels beside them, whose fill is
// whole only on sizes that divide 65536; odd pixels a third and two thirds across; and the
// middle.
TEST_F(Injection, CoordinatesFilledFromThePointerKeepItsPixel)
{
    Display* display = m_client.GetDisplay();
    const int width = ScreenWidth(), height = ScreenHeight();
    const struct {
        int x, y;
    } pixels[] = {{0, 0},
                  {width - 1, 0},
                  {0, height - 1},
                  {width - 1, height - 1},
                  {1, height - 2},
                  {width - 2, 1},
                  {width / 3 | 1, height / 3 | 1},
                  {2 * width / 3 | 1, 2 * height / 3 | 1},
                  {width / 2, height / 2}};
    for (const auto& pixel : pixels) {
        SCOPED_TRACE(testing::Message() << "from " << pixel.x << ", " << pixel.y
                                        << " on a screen of " << width << " x " << height);
        XTestFakeMotionEvent(display, DefaultScreen(display), pixel.x, pixel.y, CurrentTime);
        XSync(display, False);
        int x = pixel.x, y = pixel.y;
        for (int move = 0; move < 5; ++move) {
            const LONG dx = static_cast<LONG>(static_cast<long long>(x) * 65536 / width);
            const LONG dy = static_cast<LONG>(static_cast<long long>(y) * 65536 / height);
            EXPECT_EQ(1u, Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy)}));
            XSync(X11Display(), False);
            m_client.PointerPosition(&x, &y);
        }
        EXPECT_EQ(pixel.x, x);
        EXPECT_EQ(pixel.y, y);
    }
}

TEST_F(Injection, MixedBatchInOrder)
{
    const unsigned space = XKeycode(XK_space);
    EXPECT_EQ(4u, Send({Key(0x39, true), Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_MOVE, 10, 0),
                        Mouse(MOUSEEVENTF_LEFTUP)}));
    ASSERT_TRUE(m_client.WaitForEvents(4));
    const auto& events = m_client.Events();
    EXPECT_EQ(EventType::KeyDown, events[0].type);
    EXPECT_EQ(space, events[0].detail);
    EXPECT_EQ(EventType::ButtonDown, events[1].type);
    EXPECT_EQ(EventType::Motion, events[2].type);
    EXPECT_EQ(m_startX + 10, events[2].x);
    EXPECT_EQ(EventType::ButtonUp, events[3].type);
    Send({Key(0x39, false)});
    ASSERT_TRUE(m_client.WaitForEvents(5));
}

TEST_F(Injection, NothingForBadArguments)
{
    std::vector<INPUT> inputs = {Key(0x39, true)};
    EXPECT_EQ(0u, SendInput(0, inputs.data(), sizeof(INPUT)));
    EXPECT_EQ(0u, SendInput(1, inputs.data(), sizeof(INPUT) - 1));
    EXPECT_EQ(0u, SendInput(1, nullptr, sizeof(INPUT)));
    INPUT unknown = Key(0x39, true);
    unknown.type = 7;
    EXPECT_EQ(0u, SendInput(1, &unknown, sizeof(INPUT)));
    // A flush of nothing: the server saw no input at all.
    Send({Mouse(MOUSEEVENTF_MOVE, 1, 0)});
    ASSERT_TRUE(m_client.WaitForEvents(1));
    EXPECT_EQ(EventType::Motion, m_client.Events()[0].type);
    EXPECT_EQ(1u, m_client.Events().size());
}

}  // namespace
