// Loading a mapping file picks the joystick it names among the attached ones, and the
// name survives the file whatever characters it holds.

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "mapper/ids.h"
#include "mapper/layout/mapper_dialog_layout.h"
#include "platform/joystick.h"
#include "tests/files/file_text.h"
#include "tests/support/latin1.h"
#include "tests/support/mapper_fixture.h"

namespace {

const char* const s_marker = "before the load";

VirtualJoystick::Spec Named(const std::string& name, int axes = 2)
{
    VirtualJoystick::Spec spec;
    spec.name = name;
    spec.axes = axes;
    return spec;
}

class JoystickSearchTest : public MapperFixture {
protected:
    // Every switch relabels the "Joystick" box, so a label that stays shows that none ran.
    void MarkBox() { g_joystickBoxSizer->GetStaticBox()->SetLabel(s_marker); }
    bool Switched() const { return JoystickBoxLabel() != s_marker; }

    void Load(const std::string& text)
    {
        WriteFileBytes("search.kbm", text);
        MarkBox();
        Dialog().LoadConfig(wxT("search.kbm"));
    }
};

TEST_F(JoystickSearchTest, AFileNamingTheOpenJoystickSwitchesNothing)
{
    AttachPad(Named("First Pad"));
    AttachPad(Named("Second Pad"));
    MapperDialog& dialog = OpenDialog();
    Load("joystick=First Pad\r\nbuttonmap0type=1\r\nbuttonmap0code=57\r\n");
    EXPECT_FALSE(Switched());
    EXPECT_EQ(0, dialog.m_joystickIndex);
    EXPECT_EQ(57, dialog.m_buttonMap[0].code);
}

TEST_F(JoystickSearchTest, AFileNamingTheOtherJoystickSwitchesToIt)
{
    AttachPad(Named("First Pad"));
    AttachPad(Named("Second Pad", 3));
    MapperDialog& dialog = OpenDialog();
    // The axis choice is applied to the lists of the joystick the search ended on.
    Load("joystick=Second Pad\r\nmousexaxischoice=2\r\n");
    EXPECT_EQ(1, dialog.m_joystickIndex);
    EXPECT_EQ("Second Pad", JoystickBoxLabel());
    EXPECT_EQ("Z-axis", dialog.m_choiceX->GetStringSelection());
}

struct UnmatchedFile {
    const char* name;
    const char* text;
};

class UnmatchedTest : public JoystickSearchTest,
                      public testing::WithParamInterface<UnmatchedFile> {};

TEST_P(UnmatchedTest, WithOnePadTheSearchReopensIt)
{
    AttachPad(Named("Only Pad", 3));
    MapperDialog& dialog = OpenDialog();
    dialog.m_choiceX->SetSelection(2);
    Load(GetParam().text);
    EXPECT_TRUE(Switched());
    EXPECT_EQ(0, dialog.m_joystickIndex);
    ASSERT_NE(nullptr, dialog.m_joystick);
    EXPECT_EQ("Only Pad", dialog.m_joystick->GetProductName());
    // Rebuilt lists, then the file's settings on them.
    EXPECT_EQ(0, dialog.m_choiceX->GetSelection());
    EXPECT_EQ(3, dialog.m_choiceX->GetCount());
    EXPECT_EQ(12, dialog.m_axis[1].speed);
}

TEST_P(UnmatchedTest, WithTwoPadsTheSearchPassesOnceAndEndsOnTheFirst)
{
    AttachPad(Named("First Pad"));
    AttachPad(Named("Second Pad"));
    MapperDialog& dialog = OpenDialog();
    Load(GetParam().text);
    EXPECT_TRUE(Switched());
    EXPECT_EQ(0, dialog.m_joystickIndex);
    EXPECT_EQ("First Pad", JoystickBoxLabel());
    EXPECT_EQ(12, dialog.m_axis[1].speed);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnmatchedTest,
    testing::Values(UnmatchedFile{"NamedElsewhere", "joystick=Absent Pad\r\nmouseyspeed=12\r\n"},
                    UnmatchedFile{"Unnamed", "mouseyspeed=12\r\n"},
                    UnmatchedFile{"EmptyName", "joystick=\r\nmouseyspeed=12\r\n"},
                    UnmatchedFile{"OtherCase", "joystick=only pad\r\nmouseyspeed=12\r\n"}),
    [](const testing::TestParamInfo<UnmatchedFile>& info) { return info.param.name; });

TEST_F(JoystickSearchTest, AJoystickGoneBeforeTheLoadDoesNotKeepTheSearchGoing)
{
    // The open joystick's index no longer exists, so the search never comes back to it.
    AttachPad(Named("First Pad"));
    AttachPad(Named("Second Pad"));
    MapperDialog& dialog = OpenDialog();
    wxCommandEvent none(wxEVT_NULL, 0);
    dialog.OnSwitchJoystick(none);
    ASSERT_EQ(1, dialog.m_joystickIndex);
    Pad(1).Detach();

    Load("joystick=Absent Pad\r\nmouseyspeed=12\r\n");
    EXPECT_EQ(0, dialog.m_joystickIndex);
    EXPECT_EQ("First Pad", JoystickBoxLabel());
    EXPECT_EQ(12, dialog.m_axis[1].speed);
}

TEST_F(JoystickSearchTest, WithoutAJoystickNothingIsReadOrWritten)
{
    MapperDialog& dialog = OpenDialog();
    ASSERT_EQ(nullptr, dialog.m_joystick);
    dialog.SetMapping(ID_BUTTON_MAP + 4, MAPPING_KEY, 0x10);
    WriteFileBytes("search.kbm", "buttonmap2type=2\r\nbuttonmap2code=1\r\nmousexspeed=3\r\n");
    SetOldModificationTime("search.kbm");
    const long long old = ModificationTime("search.kbm");

    dialog.LoadConfig(wxT("search.kbm"));
    EXPECT_EQ(MAPPING_KEY, dialog.m_buttonMap[2].type);
    EXPECT_EQ(0x10, dialog.m_buttonMap[2].code);
    EXPECT_EQ(40, dialog.m_axis[0].speed);

    dialog.SaveConfig(wxT("search.kbm"));
    dialog.SaveConfig(wxT("new.kbm"));
    EXPECT_EQ(old, ModificationTime("search.kbm"));
    EXPECT_EQ(-1, ModificationTime("new.kbm"));
}

struct NameCase {
    const char* test;
    std::string name;  // the bytes the device gives
    std::string line;  // the first line of the file, as written
    std::string read = {};  // the name's UTF-8 as the program reads it, where that is not name
};

NameCase ReadAsLatin1(const char* test, const std::string& name)
{
    return {test, name, "joystick=" + Latin1AsUtf8(name), Latin1AsUtf8(name)};
}

// The keys of the lines, in their order.
std::vector<std::string> KeysOf(const Lines& lines)
{
    std::vector<std::string> keys;
    for (const std::string& line : lines)
        keys.push_back(line.substr(0, line.find('=')));
    return keys;
}

// The file's lines, which must each end with CR LF.
Lines CrLfLines(const std::string& text)
{
    Lines lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + " <no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void PrintTo(const NameCase& name, std::ostream* out) { *out << name.test; }

class ProductNameTest : public JoystickSearchTest, public testing::WithParamInterface<NameCase> {};

// Whatever the device calls itself, the file holds the 61 keys of the root group, a line
// each, and gives the name back whole, so that the load finds the pad and the set-up.
TEST_P(ProductNameTest, IsWrittenEscapedAndFindsItsJoystickAgain)
{
    AttachPad(Named("Other Pad"));
    AttachPad(Named(GetParam().name));
    MapperDialog& dialog = OpenDialog();
    wxCommandEvent none(wxEVT_NULL, 0);
    dialog.OnSwitchJoystick(none);
    ASSERT_EQ(1, dialog.m_joystickIndex);
    const std::string read = GetParam().read.empty() ? GetParam().name : GetParam().read;
    ASSERT_EQ(read, dialog.m_joystick->GetProductName().utf8_string());
    ASSERT_EQ(read, JoystickBoxLabel());
    dialog.SetMapping(ID_BUTTON_MAP + 3, MAPPING_KEY, 57);
    dialog.SetAxisSettings(1, 1, 0, 1, 0, 20, 70);
    const Lines state = StateLines(dialog);
    dialog.SaveConfig(wxT("name.kbm"));
    const Lines lines = CrLfLines(ReadFileBytes("name.kbm"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(GetParam().line, lines[0]);
    EXPECT_EQ(KeysOf(DefaultLines("")), KeysOf(lines));

    dialog.OnSwitchJoystick(none);
    ASSERT_EQ(0, dialog.m_joystickIndex);
    dialog.SetMapping(ID_BUTTON_MAP + 3, MAPPING_NONE, 0);
    MarkBox();
    dialog.LoadConfig(wxT("name.kbm"));
    EXPECT_EQ(1, dialog.m_joystickIndex);
    EXPECT_EQ(state, StateLines(dialog));
}

// The characters U+100000 to U+1000FF stand for single bytes in the files' own lines; in a
// name they are characters like any other.
INSTANTIATE_TEST_SUITE_P(
    Files, ProductNameTest,
    testing::Values(NameCase{"Spaces", "Twin Axis Pad", "joystick=Twin Axis Pad"},
                    NameCase{"LeadingSpace", " Lead Pad", "joystick=\" Lead Pad\""},
                    NameCase{"TrailingSpace", "Trail Pad ", "joystick=Trail Pad "},
                    NameCase{"Backslash", "Back\\Slash", "joystick=Back\\\\Slash"},
                    NameCase{"Tab", "Tab\tPad", "joystick=Tab\\tPad"},
                    NameCase{"LineEnds", "Line\nFeed\rPad", "joystick=Line\\nFeed\\rPad"},
                    NameCase{"QuoteInside", "The \"Pad\"", "joystick=The \"Pad\""},
                    NameCase{"LeadingQuote", "\"Pad\" X", "joystick=\"\\\"Pad\\\" X\""},
                    NameCase{"Dollar", "Pad $HOME", "joystick=Pad $HOME"},
                    NameCase{"Utf8", "Manette \xc3\xa9l\xc3\xa9gante \xe2\x98\x85",
                             "joystick=Manette \xc3\xa9l\xc3\xa9gante \xe2\x98\x85"},
                    NameCase{"ConfigSyntax", "[x] #y ;z =w", "joystick=[x] #y ;z =w"},
                    NameCase{"NonBmp", "Pad \xf0\x9f\x8e\xae", "joystick=Pad \xf0\x9f\x8e\xae"},
                    NameCase{"StandInForLineFeed", "Pad\xf4\x80\x80\x8a[x]", "joystick=Pad\xf4\x80\x80\x8a[x]"},
                    NameCase{"StandInForReturn", "Pad\xf4\x80\x80\x8d", "joystick=Pad\xf4\x80\x80\x8d"},
                    NameCase{"StandInForNul", "Pad\xf4\x80\x80\x80!", "joystick=Pad\xf4\x80\x80\x80!"},
                    NameCase{"StandInsForBracketAndEquals", "\xf4\x80\x81\x9bx\xf4\x80\x80\xbd",
                             "joystick=\xf4\x80\x81\x9bx\xf4\x80\x80\xbd"},
                    NameCase{"StandInForALatinByte", "Caf\xf4\x80\x83\xa9", "joystick=Caf\xf4\x80\x83\xa9"},
                    NameCase{"Controls", "Pad\x01\x1b\x7f", "joystick=Pad\x01\x1b\x7f"},
                    NameCase{"TheLastCharacter", "Pad\xf4\x8f\xbf\xbf", "joystick=Pad\xf4\x8f\xbf\xbf"},
                    // Bytes that are not strict UTF-8 are no text that a writer or a label
                    // takes, wherever they stand.
                    ReadAsLatin1("Latin1", "Caf\xe9 \xff"),
                    ReadAsLatin1("PastTheLastCharacter", "Pad\xf4\x90\x80\x80 one"),
                    ReadAsLatin1("EncodedSurrogate", "Pad\xed\xa0\x80 two"),
                    ReadAsLatin1("EncodedSurrogatePair", "Pad \xed\xa0\xbd\xed\xb3\x8e"),
                    ReadAsLatin1("OverlongSlash", "Pad\xc0\xaf"),
                    ReadAsLatin1("OverlongInThreeBytes", "Pad\xe0\x80\xaf"),
                    ReadAsLatin1("OverlongInFourBytes", "Pad\xf0\x80\x80\xaf"),
                    ReadAsLatin1("NoLeadByte", "Pad\xf5\x80\x80\x80\xfe\xff"),
                    ReadAsLatin1("LoneContinuationBytes", "Pad\x80\xbf"),
                    ReadAsLatin1("CutSequence", "Pad\xe2\x98"),
                    ReadAsLatin1("BesideUtf8AndAStandIn", "\xc3\xa9\xf4\x80\x80\x8a\xed\xa0\x80 \xe2\x98\x85")),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.test; });

}  // namespace
