// The program's own values through the mapping file's text: the characters that stand for
// single bytes are written as their UTF-8, and read back, a run of stand-ins turns into the
// characters it spells only where it spells whole characters.

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "mapper/lossless_utf8.h"

namespace {

// A byte as the file's reading shows it when the byte is not part of a character.
wxUniChar StandIn(unsigned byte) { return wxUniChar(0x100000 + byte); }

wxString StandIns(const std::vector<unsigned>& bytes)
{
    wxString text;
    for (const unsigned byte : bytes)
        text += StandIn(byte);
    return text;
}

std::vector<unsigned> CodePoints(const wxString& text)
{
    std::vector<unsigned> codes;
    for (const wxUniChar c : text)
        codes.push_back(c.GetValue());
    return codes;
}

struct ReadCase {
    const char* name;
    wxString text;   // as read from the file
    wxString value;  // as the program gets it
};
void PrintTo(const ReadCase& read, std::ostream* out) { *out << read.name; }

class FromFileTextTest : public testing::TestWithParam<ReadCase> {};

TEST_P(FromFileTextTest, SpellsOnlyWholeCharacters)
{
    EXPECT_EQ(CodePoints(GetParam().value), CodePoints(FromFileText(GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(
    Values, FromFileTextTest,
    testing::Values(
        ReadCase{"PlainText", wxString::FromUTF8("Pad \xc3\xa9"), wxString::FromUTF8("Pad \xc3\xa9")},
        ReadCase{"AStandInCharacter", "a" + StandIns({0xf4, 0x80, 0x80, 0x8a}) + "b",
                 "a" + wxString(StandIn(0x0a)) + "b"},
        // A NUL would cut the value short wherever it goes on as a C string.
        ReadCase{"ANul", "4" + StandIns({0x00}) + "5", "4" + StandIns({0x00}) + "5"},
        ReadCase{"ALatinByte", "Caf" + StandIns({0xe9}), "Caf" + StandIns({0xe9})},
        ReadCase{"ACutSequence", StandIns({0xf4, 0x80, 0x80}), StandIns({0xf4, 0x80, 0x80})},
        ReadCase{"ASurrogate", StandIns({0xed, 0xa0, 0x80}), StandIns({0xed, 0xa0, 0x80})},
        ReadCase{"PastTheLastCharacter", StandIns({0xf4, 0x90, 0x80, 0x80}), StandIns({0xf4, 0x90, 0x80, 0x80})},
        ReadCase{"AnOverlongSlash", StandIns({0xc0, 0xaf}), StandIns({0xc0, 0xaf})},
        ReadCase{"AnOverlongDigitInThreeBytes", "4" + StandIns({0xe0, 0x80, 0xb5}), "4" + StandIns({0xe0, 0x80, 0xb5})},
        ReadCase{"AnOverlongDigitInFourBytes", "4" + StandIns({0xf0, 0x80, 0x80, 0xb5}),
                 "4" + StandIns({0xf0, 0x80, 0x80, 0xb5})},
        ReadCase{"AnOverlongNul", StandIns({0xc0, 0x80}), StandIns({0xc0, 0x80})},
        ReadCase{"NoLeadByte", StandIns({0xf5, 0x80, 0x80, 0x80, 0xfe, 0xff}),
                 StandIns({0xf5, 0x80, 0x80, 0x80, 0xfe, 0xff})},
        ReadCase{"LoneContinuationBytes", "a" + StandIns({0x80, 0xbf}) + "b", "a" + StandIns({0x80, 0xbf}) + "b"},
        ReadCase{"TheLastCharacter", StandIns({0xf4, 0x8f, 0xbf, 0xbf}), wxString(wxUniChar(0x10ffff))},
        ReadCase{"CharactersAroundJunk", StandIns({0xc3, 0xa9, 0xed, 0xa0, 0x80, 0xe2, 0x98, 0x85}),
                 wxString::FromUTF8("\xc3\xa9") + StandIns({0xed, 0xa0, 0x80}) + wxString::FromUTF8("\xe2\x98\x85")},
        ReadCase{"ABadByteBeforeACharacter", StandIns({0xff, 0xf4, 0x80, 0x80, 0x80}),
                 StandIns({0xff}) + wxString(StandIn(0x00))}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(AsFileTextTest, EveryCharacterComesBack)
{
    wxString value = wxString::FromUTF8("Pad \xf0\x9f\x8e\xae ");
    for (unsigned byte = 0; byte < 256; ++byte)
        value += StandIn(byte);
    EXPECT_EQ(CodePoints(value), CodePoints(FromFileText(AsFileText(value))));
}

TEST(AsFileTextTest, ANulIsWrittenAsItsStandIn)
{
    // The writer would take a NUL for the end of its line.
    const wxString value = "a" + wxString(wxUniChar(0)) + "b";
    EXPECT_EQ(CodePoints("a" + StandIns({0x00}) + "b"), CodePoints(AsFileText(value)));
}

}  // namespace
