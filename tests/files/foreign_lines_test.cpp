// A line that is none of the program's keys survives a save byte for byte and on a line of
// its own, whatever bytes it holds: NUL and other control bytes, bytes that are not UTF-8,
// UTF-8 of the characters that stand in for such bytes, a very long line; also after a
// UTF-8 byte-order mark.

#include <algorithm>
#include <gtest/gtest.h>

#include "mapper/ids.h"
#include "tests/files/file_text.h"
#include "tests/files/save_checks.h"
#include "tests/support/mapper_fixture.h"

namespace {

struct ForeignLine {
    const char* name;
    std::string line;
};

void PrintTo(const ForeignLine& line, std::ostream* out) { *out << line.name; }

std::string Bytes(const char* text, size_t size) { return std::string(text, size); }

std::vector<ForeignLine> ForeignLines()
{
    return {
        {"NulInAComment", Bytes("# note\0x", 8)},
        {"OnlyNuls", Bytes("\0\0\0", 3)},
        {"NulBeforeAKey", Bytes("\0mousexspeed=7", 14)},
        {"NulInAKeyName", Bytes("mousex\0speed=7", 14)},
        {"ControlBytes", "\x01\x02\x03\x04\x05\x06\x07\x08\t\x0b\x0c\x0e\x0f\x10\x1b\x1f\x7f=x"},
        {"Latin1", "# caf\xe9 cr\xe8me"},
        {"LoneContinuationBytes", "\x80\xbf junk=1"},
        {"SequenceCutShortAtTheEnd", "# euro \xe2\x82"},
        {"OverlongNul", "# \xc0\x80"},
        {"EncodedSurrogate", "# \xed\xa0\x80"},
        {"PastTheLastCharacter", "# \xf4\x90\x80\x80"},
        {"FiveByteSequence", "# \xf8\x88\x80\x80\x80"},
        {"CharactersThatStandInForBytes", "# \xf4\x80\x80\x80 \xf4\x80\x83\xbf"},
        {"Utf8", "# Gr\xc3\xbc\xc3\x9f" "e \xe2\x9c\x93"},
        {"ByteOrderMarksInside", "# \xff\xfe \xef\xbb\xbf"},
        {"UnbalancedQuote", "other=\"abc"},
        {"BackslashAtTheEnd", "other=abc\\"},
        {"Blanks", " \t "},
        {"LongLine", "# " + std::string(200000, 'x')},
    };
}

// The lines of a file after a save of the dialog's set-up that changed none of them: the
// file's own lines in their places, then the keys it lacked.
Lines AfterASave(Lines fileLines, const Lines& state)
{
    for (const std::string& key : state)
        if (std::find(fileLines.begin(), fileLines.end(), key) == fileLines.end())
            fileLines.push_back(key);
    return fileLines;
}

class SavedLinesTest : public MapperFixture {
protected:
    // Changes button 0's mapping and saves over the file that holds these lines, which must
    // keep their places; the saved file then loads as saved.
    void ExpectKeptThroughASave(const std::string& path, const Lines& fileLines)
    {
        MapperDialog& dialog = Dialog();
        const wxString name(path);
        dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 30);
        dialog.SaveConfig(name.wx_str());
        const Lines state = StateLines(dialog);
        EXPECT_EQ(CrLf(AfterASave(fileLines, state)), ReadFileBytes(path));
        EXPECT_FALSE(ReportedUnsaved(path)) << ErrorTexts();

        dialog.SetMapping(ID_BUTTON_MAP, MAPPING_NONE, 0);
        dialog.LoadConfig(name.wx_str());
        EXPECT_EQ(state, StateLines(dialog));
    }
};

class ForeignLineTest : public SavedLinesTest, public testing::WithParamInterface<ForeignLine> {};

TEST_P(ForeignLineTest, SurvivesASaveByteForByteOnItsOwnLine)
{
    const std::string& line = GetParam().line;
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    WriteFileBytes("foreign.kbm", "buttonmap0type=1\r\n" + line + "\r\nmousexspeed=45\r\n");
    dialog.LoadConfig(wxT("foreign.kbm"));
    ASSERT_EQ(45, dialog.m_axis[0].speed);
    ASSERT_EQ(MAPPING_KEY, dialog.m_buttonMap[0].type);
    ExpectKeptThroughASave("foreign.kbm", {"buttonmap0type=1", line, "mousexspeed=45"});
}

INSTANTIATE_TEST_SUITE_P(Lines, ForeignLineTest, testing::ValuesIn(ForeignLines()),
                         [](const testing::TestParamInfo<ForeignLine>& info) { return info.param.name; });

using ByteOrderMarkTest = SavedLinesTest;

// After a UTF-8 byte-order mark the bytes read as they do without one, those outside UTF-8
// and the UTF-8 of the characters that stand in for bytes included, so every line survives
// a save byte for byte. The save writes no mark.
TEST_F(ByteOrderMarkTest, EveryLineAfterTheMarkSurvivesASave)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    // A Latin-1 byte, and U+10000A, the stand-in for a line feed.
    const Lines lines = {"; caf\xe9 au lait", "mousexspeed=45", "# \xf4\x80\x80\x8a plane 16", "buttonmap0type=1"};
    WriteFileBytes("marked.kbm", "\xef\xbb\xbf" + CrLf(lines));
    dialog.LoadConfig(wxT("marked.kbm"));
    EXPECT_EQ(45, dialog.m_axis[0].speed);
    EXPECT_EQ(MAPPING_KEY, dialog.m_buttonMap[0].type);
    ExpectKeptThroughASave("marked.kbm", lines);
}

}  // namespace
