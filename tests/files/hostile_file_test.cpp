// Files that no save writes: loading them gives each key its value where the whole value
// is a 32-bit decimal integer and its default otherwise, and nothing worse than a report
// in the log (the test main turns wx assertions into failures; sanitizer builds catch
// the rest).

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <wx/toplevel.h>

#include "mapper/ids.h"
#include "tests/files/file_text.h"
#include "tests/support/log_capture.h"
#include "tests/support/mapper_fixture.h"

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// How the test puts the case at the path: Bytes writes the case's bytes, Directory creates a
// directory there and ignores the bytes, and Unreadable writes the bytes and then removes every
// permission.
enum class Kind { Bytes, Directory, Unreadable };

// One parameter case; name also becomes the test's name suffix through the lambda at 146, so it
// must stay a valid test name.
struct HostileFile {
    const char* name;
    std::string bytes;
    Values values;  // the settings that differ from the defaults after the load
    Kind kind = Kind::Bytes;
};

// Builds size pseudo-random bytes from a linear congruential generator with the fixed seed 12345,
// so every run loads the same 8192 bytes.
std::string Junk(size_t size)
{
    std::string bytes;
    uint32_t state = 12345;
    for (size_t i = 0; i < size; ++i) {
        // The unsigned arithmetic wraps modulo 2^32 by definition, and the cast keeps the low byte
        // of state >> 16, which is bits 16 to 23.
        state = state * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(state >> 16));
    }
    return bytes;
}

// Makes little-endian UTF-16 with its FF FE mark, correct only for ASCII input: "m=" becomes FF FE
// 6D 00 3D 00.
std::string Utf16(const std::string& ascii)
{
    std::string bytes = "\xff\xfe";
    for (char c : ascii) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

// The explicit size keeps embedded NUL bytes, where constructing from the pointer alone would stop
// at the first one; NulBytes passes 71 for this reason.
std::string Bytes(const char* text, size_t size) { return std::string(text, size); }

// 1 << 20 is 1048576 'x' bytes, reused for the key, the value and the bare line in MegabyteLines.
const std::string s_megabyte(1 << 20, 'x');

// Each case lists only the keys expected to differ from the defaults. HugeNumbers, for example,
// keeps 2147483647 for mousexdeadzone but leaves mousexspeed at its default, because 2147483648 is
// past the 32-bit maximum.
std::vector<HostileFile> HostileFiles()
{
    return {
        {"Empty", "", {}},
        {"OnlyLineEnds", "\r\n\n\r\r\n", {}},
        {"BinaryJunk", Junk(8192), {}},
        {"NulBytes",
         Bytes("junk\0key=1\r\nmousexspeed=45\r\n\0\0\0\r\nbuttonmap2type=1\r\nbuttonmap2code=3\r\n\0=\0\r\n",
               71),
         {{"mousexspeed", "45"}, {"buttonmap2type", "1"}, {"buttonmap2code", "3"}}},
        {"MegabyteLines",
         s_megabyte + "\r\nmousexdeadzone=33\r\nmouseyspeed=" + std::string(1 << 20, '9') + "\r\n" +
             s_megabyte + "=1\r\njoystick=" + s_megabyte + "\r\nmouseydeadzone=7",
         {{"mousexdeadzone", "33"}, {"mouseydeadzone", "7"}}},
        {"HugeNumbers",
         "mousexspeed=2147483648\r\nmousexdeadzone=2147483647\r\nmouseyspeed=-2147483649\r\n"
         "mouseydeadzone=-2147483648\r\nbuttonmap0type=4294967297\r\n"
         "buttonmap0code=99999999999999999999999\r\npovmap0code=2147483647\r\n",
         {{"mousexdeadzone", "2147483647"}, {"mouseydeadzone", "-2147483648"}, {"povmap0code", "2147483647"}}},
        {"NegativeNumbers",
         "mousexspeed=-40\r\ncontrolmousex=-1\r\ninvertmousey=-7\r\nbuttonmap5type=-1\r\n"
         "buttonmap5code=-5\r\npovmap7type=2\r\npovmap7code=-200\r\nmousexaxischoice=-1\r\n",
         {{"mousexspeed", "-40"}, {"controlmousex", "1"}, {"invertmousey", "1"}, {"buttonmap5type", "-1"},
          {"buttonmap5code", "-5"}, {"povmap7type", "2"}, {"povmap7code", "-200"}, {"mousexaxischoice", "-1"}}},
        {"NotDecimal",
         "buttonmap3type=1\r\nbuttonmap3code=0x1c\r\nmousexspeed=fast\r\nmousexdeadzone=1e3\r\n"
         "mouseyspeed=+12\r\nmouseydeadzone=   17   \r\nabsmousex=1.0\r\ninvertmousex=true\r\n"
         "controlmousey=1 2\r\nabsmousey=\r\npovmap1code=017\r\n",
         {{"buttonmap3type", "1"}, {"mouseyspeed", "12"}, {"mouseydeadzone", "17"}, {"povmap1code", "17"}}},
        {"MissingKeys", "mousexspeed=10\r\npovmap3type=2\r\npovmap3code=2\r\n",
         {{"mousexspeed", "10"}, {"povmap3type", "2"}, {"povmap3code", "2"}}},
        {"DuplicateKeys",
         "mousexspeed=10\r\nbuttonmap1type=1\r\nbuttonmap1code=30\r\nmousexspeed=20\r\nbuttonmap1code=31\r\n",
         {{"mousexspeed", "20"}, {"buttonmap1type", "1"}, {"buttonmap1code", "31"}}},
        {"StrangeName",
         "joystick=\"\\\"We\\ird\\\\\t\\tName\r\nmousexspeed=55\r\njoystick2=\"unterminated \\q\r\n",
         {{"mousexspeed", "55"}}},
        {"ByteOrderMark", "\xef\xbb\xbfmousexspeed=12\r\n", {{"mousexspeed", "12"}}},
        {"Utf16WithByteOrderMark", Utf16("mousexspeed=12\r\nabsmousey=1\r\n"),
         {{"mousexspeed", "12"}, {"absmousey", "1"}}},
        {"BrokenUtf16", Bytes("\xff\xfe\x00\xd8\x00\xd8m\0=\0" "1\0", 13), {}},
        {"BrokenGroupHeader", "[unterminated\r\nmousexspeed=5\r\n[group]\r\nmousexdeadzone=9\r\n",
         {{"mousexspeed", "5"}}},
        {"BlanksAroundTheKey", "mousexspeed = 45\r\n  mousexdeadzone=20\r\n",
         {{"mousexspeed", "45"}, {"mousexdeadzone", "20"}}},
        {"DirectoryInItsPlace", "", {}, Kind::Directory},
        {"Unreadable", "mousexspeed=10\r\n", {}, Kind::Unreadable},
    };
}

class HostileFileTest : public MapperFixture, public testing::WithParamInterface<HostileFile> {};

TEST_P(HostileFileTest, LoadsTheDefaultsAndTheValuesThatParse)
{
    const HostileFile& file = GetParam();
    // Root ignores the mode set at 131, so the Unreadable case would read the file.
    if (file.kind == Kind::Unreadable && geteuid() == 0)
        GTEST_SKIP() << "running as root, which reads a file whatever its mode; "
                        "DirectoryInItsPlace covers a file that cannot be read";

    AttachPad();
    MapperDialog& dialog = OpenDialog();
    // Away from every default, so that the defaults after the load are the load's.
    dialog.SetAxisSettings(0, 1, 1, 1, 1, 3, 4);
    dialog.SetAxisSettings(1, 1, 0, 1, 1, 5, 6);
    // A button mapping and a hat mapping are changed too, so a load that failed to reset mappings
    // would show in StateLines.
    dialog.SetMapping(ID_BUTTON_MAP + 18, MAPPING_KEY, 0x20);
    dialog.SetMapping(ID_HAT_MAP + 8, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_RIGHT);

    const std::string path = "hostile.kbm";
    if (file.kind == Kind::Directory) {
        // The load then opens a path that is a directory rather than a file.
        std::filesystem::create_directory(path);
    } else {
        WriteFileBytes(path, file.bytes);
        if (file.kind == Kind::Unreadable)
            chmod(path.c_str(), 0);
    }
    // Counted before the load, so the check at the end catches any window the load or its idle
    // step opens.
    const size_t windows = wxTopLevelWindows.GetCount();

    dialog.LoadConfig(wxString(path).wx_str());
    // Idle processing is when the log shows its reports, so a window opened then is counted.
    RunIdle();

    // Starts from the defaults for the "Twin Axis Pad" and overrides only the listed keys;
    // DuplicateKeys expects the last value read for each key, 20 and 31.
    Lines expected = DefaultLines("Twin Axis Pad");
    for (const auto& value : file.values)
        SetValue(expected, value.first, value.second);
    EXPECT_EQ(expected, StateLines(dialog));
    // Whatever went to the log, nothing opened a window.
    EXPECT_EQ(windows, wxTopLevelWindows.GetCount());
}

// The lambda names each instance after HostileFile::name, so failures read as
// Files/HostileFileTest.LoadsTheDefaultsAndTheValuesThatParse/Empty.
INSTANTIATE_TEST_SUITE_P(Files, HostileFileTest, testing::ValuesIn(HostileFiles()),
                         [](const testing::TestParamInfo<HostileFile>& info) { return info.param.name; });

class HostileFileReportTest : public MapperFixture {};

TEST_F(HostileFileReportTest, ALineThatDoesNotParseIsReportedAsAnError)
{
    // The user learns that the file is damaged: the log shows errors at the next idle
    // step (the test main records them instead of showing them).
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    // The first line has no '=', while the second parses, so the load must keep going past the bad
    // line.
    WriteFileBytes("damaged.kbm", "this line has no equals sign\r\nmousexspeed=30\r\n");
    // Clearing first makes the errors checked at 161 come only from this load.
    LogCapture::Instance().Clear();
    dialog.LoadConfig(wxT("damaged.kbm"));
    // The value after the bad line still arrives, so the error does not end the load.
    EXPECT_EQ(30, dialog.m_axis[0].speed);
    EXPECT_FALSE(LogCapture::Instance().Texts(wxLOG_Error).empty());
}

}  // namespace
