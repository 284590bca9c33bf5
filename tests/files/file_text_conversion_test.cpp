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
        ReadCase{"ANul", StandIns({0x00}), wxString(wxUniChar(0))},
        ReadCase{"ALatinByte", "Caf" + StandIns({0xe9}), "Caf" + StandIns({0xe9})},
        ReadCase{"ACutSequence", StandIns({0xf4, 0x80, 0x80}), StandIns({0xf4, 0x80, 0x80})},
        ReadCase{"ASurrogate", StandIns({0xed, 0xa0, 0x80}), StandIns({0xed, 0xa0, 0x80})},
        ReadCase{"PastTheLastCharacter", StandIns({0xf4, 0x90, 0x80, 0x80}), StandIns({0xf4, 0x90, 0x80, 0x80})},
        ReadCase{"AnOverlongSlash", StandIns({0xc0, 0xaf}), StandIns({0xc0, 0xaf})},
        ReadCase{"ABadByteBeforeACharacter", StandIns({0xff, 0xf4, 0x80, 0x80, 0x80}),
                 StandIns({0xff}) + wxString(StandIn(0x00))}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(AsFileTextTest, EveryCharacterComesBack)
{
    wxString value = wxString::FromUTF8("Pad \xf0\x9f\x8e\xae ");
    value += wxUniChar(0);
    for (unsigned byte = 0; byte < 256; ++byte)
        value += StandIn(byte);
    const wxString text = AsFileText(value);
    EXPECT_EQ(CodePoints(value), CodePoints(FromFileText(text)));
    // What the file writes as lone bytes is stand-ins of whole UTF-8 sequences, and no NUL.
    for (const wxUniChar c : text) {
        EXPECT_NE(0u, c.GetValue());
    }
}

}  // namespace
