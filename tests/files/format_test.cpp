// The text of mapping files: what a save writes, byte for byte, when it writes nothing,
// what it keeps of a file it replaces, and the line ends reading accepts.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>

#include "mapper/ids.h"
#include "tests/files/file_text.h"
#include "tests/support/log_capture.h"
#include "tests/support/mapper_fixture.h"

namespace {

// Fixture for the tests of the file format; each test attaches a pad and opens the dialog on it
// before touching any file.
class MappingFormatTest : public MapperFixture {};

TEST_F(MappingFormatTest, TheExampleSetUpIsWrittenByteForByteWithCrLf)
{
    AttachPad();  // "Twin Axis Pad"
    MapperDialog& dialog = OpenDialog();
    // Axis 0 gets the control flag 1, list item 0, both other flags 0, dead zone 15 and speed 40;
    // axis 1 the same on item 1. These are the values the expected text below spells out.
    dialog.SetAxisSettings(0, 1, 0, 0, 0, 15, 40);
    dialog.SetAxisSettings(1, 1, 1, 0, 0, 15, 40);
    dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 57);
    // Button ids go two to a button, so ID_BUTTON_MAP + 2 is button 1: it saves as type 2 with
    // code 0 for the left mouse button, while MAPPING_KEY saves as type 1.
    dialog.SetMapping(ID_BUTTON_MAP + 2, MAPPING_MOUSE_BUTTON, MOUSE_BUTTON_LEFT);
    dialog.SetMapping(ID_HAT_MAP, MAPPING_KEY, 200);

    dialog.SaveConfig(wxT("example.kbm"));

    // The expected text has 13 lines of joystick and axis keys, 32 for the 16 buttons and 16 for
    // the 8 hat directions: 61 lines, the same count as DefaultLines.
    std::string expected =
        "joystick=Twin Axis Pad\r\n"
        "mousexaxischoice=0\r\n"
        "mouseyaxischoice=1\r\n"
        "controlmousex=1\r\n"
        "controlmousey=1\r\n"
        "invertmousex=0\r\n"
        "invertmousey=0\r\n"
        "absmousex=0\r\n"
        "absmousey=0\r\n"
        "mousexspeed=40\r\n"
        "mousexdeadzone=15\r\n"
        "mouseyspeed=40\r\n"
        "mouseydeadzone=15\r\n"
        "buttonmap0type=1\r\n"
        "buttonmap0code=57\r\n"
        "buttonmap1type=2\r\n"
        "buttonmap1code=0\r\n";
    // Buttons 2 to 15 were never mapped, so each is written as type 0, code 0.
    for (int i = 2; i < 16; ++i)
        expected += "buttonmap" + std::to_string(i) + "type=0\r\nbuttonmap" + std::to_string(i) +
                    "code=0\r\n";
    expected += "povmap0type=1\r\npovmap0code=200\r\n";
    for (int j = 1; j < 8; ++j)
        expected += "povmap" + std::to_string(j) + "type=0\r\npovmap" + std::to_string(j) +
                    "code=0\r\n";
    EXPECT_EQ(expected, ReadFileBytes("example.kbm"));
    // A save that writes the file must log no error.
    EXPECT_TRUE(LogCapture::Instance().Texts(wxLOG_Error).empty());
}

// A save compares the set-up with what the file already holds and writes nothing when they match.
TEST_F(MappingFormatTest, SavingAnUnchangedSetUpLeavesTheFileUntouched)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    dialog.SetMapping(ID_BUTTON_MAP + 6, MAPPING_KEY, 0x1e);
    dialog.SaveConfig(wxT("twice.kbm"));
    const std::string first = ReadFileBytes("twice.kbm");
    // The time is set far back so that a rewrite shows up even when it falls within the same clock
    // tick as the first save.
    SetOldModificationTime("twice.kbm");
    const long long old = ModificationTime("twice.kbm");

    dialog.SaveConfig(wxT("twice.kbm"));
    EXPECT_EQ(first, ReadFileBytes("twice.kbm"));
    EXPECT_EQ(old, ModificationTime("twice.kbm"));

    // Loading never writes either.
    dialog.LoadConfig(wxT("twice.kbm"));
    EXPECT_EQ(old, ModificationTime("twice.kbm"));

    // One changed value rewrites it.
    dialog.SetMapping(ID_BUTTON_MAP + 6, MAPPING_KEY, 0x1f);
    dialog.SaveConfig(wxT("twice.kbm"));
    Lines lines = DefaultLines("Twin Axis Pad");
    SetValue(lines, "buttonmap3type", "1");
    SetValue(lines, "buttonmap3code", "31");
    EXPECT_EQ(CrLf(lines), ReadFileBytes("twice.kbm"));
    EXPECT_NE(old, ModificationTime("twice.kbm"));
}

// The values match and only the line ends differ, so the LF file is neither rewritten nor changed
// to CR LF.
TEST_F(MappingFormatTest, AnLfFileWithTheSameValuesIsNotRewritten)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    std::string lf;
    for (const std::string& line : DefaultLines("Twin Axis Pad"))
        lf += line + "\n";
    WriteFileBytes("unix.kbm", lf);
    SetOldModificationTime("unix.kbm");
    const long long old = ModificationTime("unix.kbm");

    dialog.SaveConfig(wxT("unix.kbm"));
    EXPECT_EQ(lf, ReadFileBytes("unix.kbm"));
    EXPECT_EQ(old, ModificationTime("unix.kbm"));
}

TEST_F(MappingFormatTest, ForeignLinesAndKeysSurviveASaveInTheirPlaces)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    WriteFileBytes("mixed.kbm",
                   "; my pads\r\n"
                   "joystick=Twin Axis Pad\r\n"
                   "# speeds\r\n"
                   "mousexspeed=25\r\n"
                   "otherkey=hello there\n"
                   "buttonmap0code=30\r"
                   "buttonmap0type=1\r\n"
                   "\r\n"
                   "[Other]\r\n"
                   "mousexspeed=99\r\n");
    dialog.LoadConfig(wxT("mixed.kbm"));
    // The speed of 99 sits under the [Other] header, so it belongs to that group and not to the
    // root.
    EXPECT_EQ(25, dialog.m_axis[0].speed);  // the root's, not the group's
    EXPECT_EQ(1, dialog.m_buttonMap[0].type);
    EXPECT_EQ(30, dialog.m_buttonMap[0].code);

    // Changing the code from 30 to 31 makes the save rewrite the file, and every line of it then
    // ends with CR LF.
    dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 31);
    dialog.SaveConfig(wxT("mixed.kbm"));

    // The keys the file had keep their lines; the missing ones follow the root's last entry.
    Lines expected = {"; my pads", "joystick=Twin Axis Pad", "# speeds", "mousexspeed=25",
                      "otherkey=hello there", "buttonmap0code=31", "buttonmap0type=1"};
    // The keys the file lacks come in DefaultLines order, right after buttonmap0type=1 and before
    // the blank line that opens the group.
    for (const std::string& line : DefaultLines("Twin Axis Pad")) {
        // The key is everything before the first '='.
        const std::string key = line.substr(0, line.find('='));
        if (key != "joystick" && key != "mousexspeed" && key != "buttonmap0type" &&
            key != "buttonmap0code")
            expected.push_back(line);
    }
    for (const char* line : {"", "[Other]", "mousexspeed=99"})
        expected.push_back(line);
    EXPECT_EQ(CrLf(expected), ReadFileBytes("mixed.kbm"));
}

struct LineEnds {
    const char* name;
    const char* end;
};

class LineEndTest : public MapperFixture, public testing::WithParamInterface<LineEnds> {};

TEST_P(LineEndTest, EveryLineEndReadsTheSame)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    const std::string end = GetParam().end;
    // The last line has no end at all.
    WriteFileBytes("ends.kbm", "joystick=Twin Axis Pad" + end + "mousexspeed=7" + end +
                                   "buttonmap15type=2" + end + "buttonmap15code=1" + end +
                                   "absmousey=1");
    dialog.LoadConfig(wxT("ends.kbm"));
    EXPECT_EQ(7, dialog.m_axis[0].speed);
    EXPECT_EQ(2, dialog.m_buttonMap[15].type);
    EXPECT_EQ(1, dialog.m_buttonMap[15].code);
    EXPECT_EQ(1, dialog.m_absolute[1]);
    EXPECT_TRUE(LogCapture::Instance().Texts(wxLOG_Error).empty());
}

// Each name becomes the suffix of its test's name.
INSTANTIATE_TEST_SUITE_P(Files, LineEndTest,
                         testing::Values(LineEnds{"CrLf", "\r\n"}, LineEnds{"Lf", "\n"},
                                         LineEnds{"Cr", "\r"}),
                         [](const testing::TestParamInfo<LineEnds>& info) { return info.param.name; });

TEST_F(MappingFormatTest, AbsoluteOneTicksTheBox)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    WriteFileBytes("abs.kbm", "absmousex=1\r\n");
    dialog.LoadConfig(wxT("abs.kbm"));
    EXPECT_EQ(1, dialog.m_absolute[0]);
    // absmousey is not in the file, so Y keeps its default of 0.
    EXPECT_EQ(0, dialog.m_absolute[1]);
    // The cast gives null when no window has that id or the window is not a check box; the ASSERT
    // then ends the test.
    const wxCheckBox* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(ID_MOUSEX_ABSOLUTE));
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(box->GetValue());
}

TEST_F(MappingFormatTest, AnAxisChoiceIsTheItemIndexInTheListOfTheJoystick)
{
    // With three axes the list reads X, Y, Z, so item 2 is the Z axis.
    VirtualJoystick::Spec withZ;
    withZ.axes = 3;
    AttachPad(withZ);
    MapperDialog& dialog = OpenDialog();
    WriteFileBytes("z.kbm", "joystick=Twin Axis Pad\r\nmousexaxischoice=2\r\nmouseyaxischoice=0\r\n");
    dialog.LoadConfig(wxT("z.kbm"));
    EXPECT_EQ("Z-axis", dialog.m_choiceX->GetStringSelection());
    EXPECT_EQ("X-axis", dialog.m_choiceY->GetStringSelection());

    // The save writes the selections back as the same item indices, 2 and 0.
    dialog.SaveConfig(wxT("z2.kbm"));
    Lines lines = DefaultLines("Twin Axis Pad");
    SetValue(lines, "mousexaxischoice", "2");
    SetValue(lines, "mouseyaxischoice", "0");
    EXPECT_EQ(CrLf(lines), ReadFileBytes("z2.kbm"));
}

}  // namespace
