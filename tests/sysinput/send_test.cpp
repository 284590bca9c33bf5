// Injection: the record each input event becomes, and what one batch sends.

#include <vector>

#include "platform/x11/screen_pixel.h"
#include "tests/sysinput/sysinput_fixture.h"

namespace {

std::vector<std::string> Described(const std::vector<INPUT>& records)
{
    std::vector<std::string> texts;
    for (const INPUT& record : records)
        texts.push_back(Describe(record));
    return texts;
}

class SendTest : public SysInputTest {
protected:
    void SetUp() override
    {
        SysInputTest::SetUp();
        Start();
    }

    // Sends the batch and gives the records of the one SendInput call it made.
    std::vector<std::string> Send(std::vector<InputEvent> events)
    {
        m_result = SysInputSend(events.data(), static_cast<int>(events.size()));
        const auto batches = m_platform.SentBatches();
        EXPECT_EQ(batches.size(), 1u);
        return batches.empty() ? std::vector<std::string>() : Described(batches.back());
    }

    int m_result = -1;
};

struct RecordCase {
    const char* name;
    InputEvent event;
    std::string record;
};

class RecordTableTest : public SendTest, public testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTableTest, OneEventMakesItsRecord)
{
    EXPECT_EQ(Send({GetParam().event}), std::vector<std::string>{GetParam().record});
    EXPECT_EQ(m_result, 1);
    EXPECT_TRUE(Logged(wxLOG_Debug).empty());
}

// The test backend's US table gives 'A' (0x41) for 0x1E; 0xC8 has no entry and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Events, RecordTableTest,
    testing::Values(
        RecordCase{"KeyPress", {INPUT_EVENT_KEY, 0x1E, 1}, KeyRecord(0x41, 0x1E, 0)},
        RecordCase{"KeyRelease", {INPUT_EVENT_KEY, 0x1E, 0}, KeyRecord(0x41, 0x1E, KEYEVENTF_KEYUP)},
        RecordCase{"KeyAnyNonZeroIsPress", {INPUT_EVENT_KEY, 0x1E, -7}, KeyRecord(0x41, 0x1E, 0)},
        RecordCase{"ExtendedKeyHasNoExtendedFlag", {INPUT_EVENT_KEY, 0xC8, 1}, KeyRecord(0, 0xC8, 0)},
        RecordCase{"KeyScanCodeLow16Bits", {INPUT_EVENT_KEY, 0x1001E, 0}, KeyRecord(0, 0x1E, KEYEVENTF_KEYUP)},
        RecordCase{"LeftDown", {INPUT_EVENT_MOUSE_BUTTON, MOUSE_BUTTON_LEFT, 1}, MouseRecord(0, 0, MOUSEEVENTF_LEFTDOWN)},
        RecordCase{"LeftUp", {INPUT_EVENT_MOUSE_BUTTON, MOUSE_BUTTON_LEFT, 0}, MouseRecord(0, 0, MOUSEEVENTF_LEFTUP)},
        RecordCase{"MiddleDown", {INPUT_EVENT_MOUSE_BUTTON, MOUSE_BUTTON_MIDDLE, 1}, MouseRecord(0, 0, MOUSEEVENTF_MIDDLEDOWN)},
        RecordCase{"MiddleUp", {INPUT_EVENT_MOUSE_BUTTON, MOUSE_BUTTON_MIDDLE, 0}, MouseRecord(0, 0, MOUSEEVENTF_MIDDLEUP)},
        RecordCase{"RightDown", {INPUT_EVENT_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT, 2}, MouseRecord(0, 0, MOUSEEVENTF_RIGHTDOWN)},
        RecordCase{"RightUp", {INPUT_EVENT_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT, 0}, MouseRecord(0, 0, MOUSEEVENTF_RIGHTUP)},
        RecordCase{"RelativeMove", {INPUT_EVENT_MOVE_RELATIVE, 5, -3}, MouseRecord(5, -3, MOUSEEVENTF_MOVE)},
        RecordCase{"RelativeMoveOfNothing", {INPUT_EVENT_MOVE_RELATIVE, 0, 0}, MouseRecord(0, 0, MOUSEEVENTF_MOVE)},
        RecordCase{"AbsoluteMove", {INPUT_EVENT_MOVE_ABSOLUTE, 100, 65535},
                   MouseRecord(100, 65535, MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE)},
        RecordCase{"AbsoluteMoveNotClamped", {INPUT_EVENT_MOVE_ABSOLUTE, 70000, -2},
                   MouseRecord(70000, -2, MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE)}),
    [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

TEST_F(SendTest, KeyCarriesTheVirtualKeyOfItsScanCodeAsMapped)
{
    m_platform.SetVirtualKeyOfScanCode(0xC8, 0x10026);
    EXPECT_EQ(Send({{INPUT_EVENT_KEY, 0xC8, 1}}), std::vector<std::string>{KeyRecord(0x26, 0xC8, 0)});
    ASSERT_EQ(m_platform.Count("MapVirtualKeyA"), 1);
    EXPECT_EQ(m_platform.Calls("MapVirtualKeyA")[0].args, "200, 1");
}

TEST_F(SendTest, WholeBatchGoesInOneCallInOrder)
{
    EXPECT_EQ(Send({{INPUT_EVENT_KEY, 0x2A, 1},
                    {INPUT_EVENT_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT, 1},
                    {INPUT_EVENT_MOVE_RELATIVE, -4, 9},
                    {INPUT_EVENT_KEY, 0x2A, 0}}),
              (std::vector<std::string>{KeyRecord(0x10, 0x2A, 0), MouseRecord(0, 0, MOUSEEVENTF_RIGHTDOWN),
                                        MouseRecord(-4, 9, MOUSEEVENTF_MOVE),
                                        KeyRecord(0x10, 0x2A, KEYEVENTF_KEYUP)}));
    EXPECT_EQ(m_result, 4);
    EXPECT_EQ(m_platform.Calls("SendInput")[0].args, "4, " + std::to_string(sizeof(INPUT)));
}

TEST_F(SendTest, EmptyBatchStillCallsSendInput)
{
    EXPECT_TRUE(Send({}).empty());
    EXPECT_EQ(m_platform.Calls("SendInput")[0].args, "0, " + std::to_string(sizeof(INPUT)));
    EXPECT_EQ(m_result, 0);
    EXPECT_TRUE(LogCapture::Instance().Messages().empty());
}

TEST_F(SendTest, EventsWithoutARecordArePassedOver)
{
    EXPECT_EQ(Send({{INPUT_EVENT_KEY, 0x1E, 1},
                    {INPUT_EVENT_MOUSE_BUTTON, 3, 1},
                    {0, 1, 1},
                    {INPUT_EVENT_MOUSE_BUTTON, -1, 0},
                    {5, 1, 1},
                    {INPUT_EVENT_MOVE_RELATIVE, 1, 2}}),
              (std::vector<std::string>{KeyRecord(0x41, 0x1E, 0), MouseRecord(1, 2, MOUSEEVENTF_MOVE)}));
    EXPECT_EQ(m_result, 2);
    EXPECT_TRUE(Logged(wxLOG_Debug).empty());
}

TEST_F(SendTest, AbsoluteFillOfXAsksForTheWidthOnly)
{
    m_platform.SetPointer(960, 700);
    m_platform.SetScreenSize(1920, 1080);
    EXPECT_EQ(Send({{INPUT_EVENT_MOVE_ABSOLUTE, -1, 1000}}),
              std::vector<std::string>{MouseRecord(32768, 1000, MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE)});
    EXPECT_EQ(m_platform.Count("GetCursorPos"), 1);
    ASSERT_EQ(m_platform.Count("GetSystemMetrics"), 1);
    EXPECT_EQ(m_platform.Calls("GetSystemMetrics")[0].args, "0");
}

TEST_F(SendTest, AbsoluteFillOfYAsksForTheHeightOnly)
{
    m_platform.SetPointer(960, 540);
    m_platform.SetScreenSize(1920, 1080);
    EXPECT_EQ(Send({{INPUT_EVENT_MOVE_ABSOLUTE, 1000, -1}}),
              std::vector<std::string>{MouseRecord(1000, 32768, MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE)});
    ASSERT_EQ(m_platform.Count("GetSystemMetrics"), 1);
    EXPECT_EQ(m_platform.Calls("GetSystemMetrics")[0].args, "1");
}

TEST_F(SendTest, AbsoluteFillOfBothUsesOnePointerReading)
{
    m_platform.SetPointer(480, 270);
    m_platform.SetScreenSize(1920, 1080);
    EXPECT_EQ(Send({{INPUT_EVENT_MOVE_ABSOLUTE, -1, -1}}),
              std::vector<std::string>{MouseRecord(16384, 16384, MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE)});
    EXPECT_EQ(m_platform.Count("GetCursorPos"), 1);
    EXPECT_EQ(m_platform.Count("GetSystemMetrics"), 2);
}

TEST_F(SendTest, AbsoluteFillTruncatesTowardZero)
{
    // Left of the primary screen: -100 * 65536 / 1920 is -3413.3.
    m_platform.SetPointer(-100, 1);
    m_platform.SetScreenSize(1920, 1080);
    EXPECT_EQ(Send({{INPUT_EVENT_MOVE_ABSOLUTE, -1, -1}}),
              std::vector<std::string>{MouseRecord(-3413, 60, MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE)});
}

// The fill and the X11 backend's way back to pixels together: kept coordinates land on the
// pixel the pointer is on, on screens whose sizes do not divide the normalised scale.
TEST_F(SendTest, AbsoluteFillComesBackAsThePointersPixel)
{
    const struct {
        int width, height, x, y;
    } cases[] = {{1920, 1080, 333, 501}, {1366, 768, 333, 405}, {1366, 768, 1365, 767}, {1280, 1024, 7, 1}};
    for (const auto& c : cases) {
        m_platform.ClearCalls();
        m_platform.SetScreenSize(c.width, c.height);
        m_platform.SetPointer(c.x, c.y);
        InputEvent move = {INPUT_EVENT_MOVE_ABSOLUTE, -1, -1};
        SysInputSend(&move, 1);
        const auto batches = m_platform.SentBatches();
        ASSERT_EQ(1u, batches.size());
        ASSERT_EQ(1u, batches[0].size());
        EXPECT_EQ(c.x, ScreenPixel(batches[0][0].mi.dx, c.width)) << c.width << " wide";
        EXPECT_EQ(c.y, ScreenPixel(batches[0][0].mi.dy, c.height)) << c.height << " high";
    }
}

TEST_F(SendTest, AbsoluteMoveWithBothGivenReadsNoPointer)
{
    Send({{INPUT_EVENT_MOVE_ABSOLUTE, 0, 0}});
    EXPECT_EQ(m_platform.Count("GetCursorPos"), 0);
    EXPECT_EQ(m_platform.Count("GetSystemMetrics"), 0);
}

TEST_F(SendTest, AbsoluteFillOnAScreenOfNoSizeDoesNotDivide)
{
    m_platform.SetPointer(480, 270);
    m_platform.SetScreenSize(0, 0);
    EXPECT_EQ(Send({{INPUT_EVENT_MOVE_ABSOLUTE, -1, -1}}),
              std::vector<std::string>{MouseRecord(0, 0, MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE)});
}

TEST_F(SendTest, ShortInsertIsOnlyReported)
{
    m_platform.LimitInserts(2);
    EXPECT_EQ(Send({{INPUT_EVENT_KEY, 0x1E, 1}, {INPUT_EVENT_KEY, 0x1E, 0}, {INPUT_EVENT_MOVE_RELATIVE, 1, 1}}).size(),
              3u);
    EXPECT_EQ(m_result, 2);
    EXPECT_EQ(Logged(wxLOG_Debug), std::vector<std::string>{"Failed to insert 1 of 3 input events\n"});
    EXPECT_TRUE(Logged(wxLOG_Error).empty());
}

TEST_F(SendTest, NothingInsertedIsReportedWithTheWholeBatch)
{
    m_platform.LimitInserts(0);
    Send({{INPUT_EVENT_KEY, 0x1E, 1}, {INPUT_EVENT_KEY, 0x1E, 0}});
    EXPECT_EQ(m_result, 0);
    EXPECT_EQ(Logged(wxLOG_Debug), std::vector<std::string>{"Failed to insert 2 of 2 input events\n"});
}

TEST_F(SendTest, BatchIsCutAtSixtyFourEvents)
{
    std::vector<InputEvent> events(65, InputEvent{INPUT_EVENT_MOVE_RELATIVE, 1, 0});
    EXPECT_EQ(Send(events).size(), 64u);
    EXPECT_EQ(m_result, 64);
}

// Without the entry point a batch is built and dropped in silence.
class SendWithoutEntryPointTest : public SysInputTest,
                                  public testing::WithParamInterface<PlatformFailure> {};

TEST_P(SendWithoutEntryPointTest, BatchIsDroppedSilently)
{
    m_platform.Fail(GetParam());
    Start();
    std::vector<InputEvent> events = {{INPUT_EVENT_KEY, 0x1E, 1},
                                      {INPUT_EVENT_KEY, 0x1E, 0},
                                      {INPUT_EVENT_MOUSE_BUTTON, MOUSE_BUTTON_LEFT, 1},
                                      {INPUT_EVENT_MOVE_RELATIVE, 3, 3},
                                      {INPUT_EVENT_MOVE_ABSOLUTE, 5, 5}};
    EXPECT_EQ(SysInputSend(events.data(), 5), 5);
    EXPECT_EQ(m_platform.Count("SendInput"), 0);
    EXPECT_TRUE(LogCapture::Instance().Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Start, SendWithoutEntryPointTest,
                         testing::Values(PlatformFailure::LoadLibrary, PlatformFailure::GetProcAddress),
                         [](const testing::TestParamInfo<PlatformFailure>& info) {
                             return info.param == PlatformFailure::LoadLibrary ? "NoLibrary" : "NoExport";
                         });

}  // namespace
